// A record of the evaluated lines, kept by a small C++ class.
extern "C" {
#include "eval.h"
}

#define HISTORY_CAPACITY 16

class History {
 public:
  // Evaluates the line and keeps its value when it is valid.
  int record(const char *line) {
    double value = 0;
    int status = evaluate(line, &value);
    if (status == EVAL_OK && count_ < HISTORY_CAPACITY) values_[count_++] = value;
    return status;
  }
  int count() const { return count_; }

 private:
  double values_[HISTORY_CAPACITY];
  int count_ = 0;
};

#if 0
// Kept for reference: the history once also wrote itself to a file.
void history_save(const History &history, const char *fileName);
#endif

int history_demo(const char *line) {
  History history;
  history.record(line);
  return history.count();
}
