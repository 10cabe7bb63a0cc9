// The flag timer: one toolkit timer, made on first use, holding the flag
// pointer between a start and its expiry or stop.
#include "gui/flag_timer.h"

#include <wx/timer.h>

namespace {

class FlagTimer : public wxTimer {
 public:
  void Notify() override {
    if (flag) *flag = 1;
  }
  int *flag = nullptr;
};

FlagTimer &theTimer() {
  static FlagTimer *timer = new FlagTimer;  // lives to the end of the program
  return *timer;
}

}  // namespace

void guiFlagTimerStart(int *flag, int milliseconds) {
  FlagTimer &timer = theTimer();
  timer.flag = flag;
  timer.StartOnce(milliseconds);
}

void guiFlagTimerStop() {
  FlagTimer &timer = theTimer();
  if (timer.flag) *timer.flag = 1;
  timer.Stop();
  timer.flag = nullptr;
}
