// Progress goes to the host every 100 lines, the C preprocessor's step.
#include "analyse_c/asm/message.h"

#include "analyse_c/asm/trace.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/queue_services.h"

namespace {
// Turns file and line events into trace text, host messages and queue entries. InfoBeginFile and
// InfoEndFile keep a nesting depth, so they must come in pairs: the file begun at depth 1 is the
// one under analysis, and a file begun deeper is queued as its dependency. Line and InfoBeginFile
// both report through Progress and share one line mark.
constexpr int kProgressStep = 100;
}

void Message::ErrorBadDirectiveFormat(int line, const char *directive) {
  if (asmTrace.message)
    asmTracePrint(std::string("Message: ErrorBadDirectiveFormat '") + (directive ? directive : "") + "' at line " +
                  std::to_string(line) + "\n");
}

void Message::ErrorMissingInclude(const Position &position, const char *name) {
  if (!asmTrace.message) return;
  std::string line = std::string("Message: ErrorMissingInclude '") + (name ? name : "") + "'";
  if (position.file) line += " [" + position.file->path + ", " + std::to_string(position.line);
  asmTracePrint(line + "\n");
}

void Message::InfoBeginFile(const char *path) {
  if (asmTrace.message) asmTracePrint(std::string("Message: InfoBeginFile '") + (path ? path : "") + "'\n");
}

void Message::InfoEndFile(const char *previous) {
  if (!asmTrace.message) return;
  std::string line = "Message: InfoEndFile";
  if (previous) line += std::string(" previous file = '") + previous + "'";
  asmTracePrint(line + "\n");
}

void PP_AsmMessage::ErrorMissingInclude(const Position &position, const char *name) {
  Message::ErrorMissingInclude(position, name);
  qorcMsgMissingInclude(position.file ? position.file->path.c_str() : nullptr, position.line, name);
}

void PP_AsmMessage::InfoBeginFile(const char *path) {
  Message::InfoBeginFile(path);
  current_ = path ? path : "";
  hasCurrent_ = path != nullptr;
  lineMark_ = 0;
  depth_++;
  bool newFile = true;
  if (depth_ == 1) {
    top_ = current_;
  } else {
    // The dependency goes to the top file, not to the direct includer: if a includes b and b
    // includes c, both b and c are added to a.
    qorcQueue.dependencyAdd(top_.c_str(), current_.c_str());
    int record = 0, newlyAnalysed = 0;
    qorcQueue.includeOpen(current_.c_str(), 0, 0, 0, 0, &record, &newlyAnalysed);
    newFile = newlyAnalysed != 0;
  }
  Progress(newFile);
}

void PP_AsmMessage::InfoEndFile(const char *previous) {
  Message::InfoEndFile(previous);
  current_ = previous ? previous : "";
  hasCurrent_ = previous != nullptr;
  depth_--;
}

void PP_AsmMessage::Line(int line) {
  if (line < lineMark_ + kProgressStep) return;
  lineMark_ += kProgressStep;
  Progress(false);
}

void PP_AsmMessage::Progress(bool newFile) {
  if (qorcQueueStopped()) return;
  const char *file = hasCurrent_ ? current_.c_str() : nullptr;
  if (newFile)
    qorcMsgAnalyzeFile(file, lineMark_, qorcQueue.fraction());
  else
    qorcMsgParseLine(file, lineMark_, qorcQueue.fraction());
}
