// Publisher messages and progress. The state of one publication lives in one
// record that each run resets. A message's text is built once, sent to the
// host and, escaped, written as one flushed line of the log page, so that a
// log survives a run that is killed.
#include "publish/messages.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "publish/escape.h"
#include "publish/html.h"
#include "publish/text_format.h"

namespace {

// Holds what the run's reporting shares: send() reads the callback and the log page, the step
// calls move stepsBegun and stepPercent, and fvPercent() turns those with stepTotal into the
// overall percent. The defaults are the idle state, in which nothing is sent and the percent is 0.
// The log page is borrowed, so whoever sets it must take it back before destroying it.
struct MessageState {
  FvMessageFunc callback = nullptr;
  int stop = 0;
  int stepTotal = 0;
  int stepsBegun = 0;
  int stepPercent = 0;
  Html *log = nullptr;
  std::string text;  // the text of the message being sent
};

MessageState state;

// The format with its one text argument in place of "%s"; "%%" is a percent sign,
// any other '%' stays as it is. The argument is never read as a format.
std::string buildText(const char *format, const char *argument) {
  std::string out;
  for (const char *p = format; *p; p++) {
    if (p[0] == '%' && p[1] == 's') {
      // A null argument leaves nothing in place of "%s". With "x", the format "50%% of %s" becomes
      // "50% of x".
      out += argument ? argument : "";
      p++;
    } else if (p[0] == '%' && p[1] == '%') {
      out += '%';
      p++;
    } else {
      out += *p;
    }
  }
  return out;
}

// The log line goes out before the host is called, so it is already written if the host's callback
// never comes back. Without a callback even the log line is skipped. A null text is progress only:
// the host gets it, the log does not.
void send(int type, int level, const char *file, int line, const char *secondFile, const char *text) {
  if (!state.callback) return;
  FvMessage m{file, type, line, secondFile, fvPercent(), text, level};
  if (state.log && text) {
    state.log->put(fmt("(%d%%) ", m.percent).c_str());
    state.log->text(text);
    state.log->newline();
    state.log->flush();
  }
  state.callback(m);
  // Tested after the callback, so the message itself is delivered before the error about the log.
  // fv_LogFailed() sends through this function again; it clears state.log first, which ends the
  // recursion.
  if (state.log && state.log->error()) fv_LogFailed(*state.log);
}

void sendFormat(int type, int level, const char *file, int line, const char *secondFile, const char *format,
                const char *argument) {
  if (!state.callback) return;
  // A null format becomes a null text, which send() treats as a progress-only message.
  if (!format) return send(type, level, file, line, secondFile, nullptr);
  std::string text = buildText(format, argument);
  send(type, level, file, line, secondFile, text.c_str());
}

int progressCB(const char *text, float fraction) {
  // The step's percent is raised first, so the message that follows already carries it.
  fvStepProgress(fv_FractionPercent(fraction));
  if (text) {
    fvMessage(3, "%s", text);
  } else {
    fvMessage(3, nullptr, nullptr);
  }
  // Read after the message, since the host may have cancelled from inside its callback.
  return state.stop;
}

}  // namespace

void fvError(int level, const char *format, const char *argument) {
  sendFormat(FV_TYPE_ERROR, level, nullptr, 0, nullptr, format, argument);
  // Set even when no callback is there to receive the text.
  state.stop = 1;
}

void fvMessage(int level, const char *format, const char *argument) {
  sendFormat(FV_TYPE_MESSAGE, level, nullptr, 0, nullptr, format, argument);
}

void fvMessagef(int level, const char *format, ...) {
  if (!state.callback) return;
  va_list args;
  va_start(args, format);
  std::string text = fmtV(format, args);
  va_end(args);
  // The finished text goes directly to send(), so a '%' that came in through an argument is not
  // read as a format again.
  send(FV_TYPE_MESSAGE, level, nullptr, 0, nullptr, format ? text.c_str() : nullptr);
}

void fvIncludeMessage(int level, const char *file, int line, const char *include, const char *format,
                      const char *argument) {
  sendFormat(FV_TYPE_INCLUDE, level, file, line, include, format, argument);
}

void fvSourceMessage(int level, const char *file, int line, const char *format, const char *argument) {
  sendFormat(FV_TYPE_SOURCE, level, file, line, nullptr, format, argument);
}

void fvAnalysisError(int level, const char *format, const char *argument) {
  sendFormat(FV_TYPE_ANALYSIS_ERROR, level, nullptr, 0, nullptr, format, argument);
}

void fvCancel() {
  if (state.stop) return;
  // Set before the message goes out, so a callback that cancels again returns at the test above
  // and the text is sent once.
  state.stop = 1;
  fvMessage(1, "Report generation canceled by user", nullptr);
}

int fvStopped() { return state.stop; }

void fvStepBegin() {
  state.stepsBegun++;
  state.stepPercent = 0;
}

void fvStepEnd() { state.stepPercent = 100; }

void fvStepProgress(int percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  if (percent > state.stepPercent) state.stepPercent = percent;
}

int fv_FractionPercent(float fraction) {
  if (!(fraction > 0)) return 0;  // also NaN
  if (fraction >= 1) return 100;
  return int(fraction * 100);
}

int fvPercent() {
  if (state.stepTotal <= 0 || state.stepsBegun <= 0) return 0;
  double total = state.stepTotal;
  // Finished steps count in full and the current one by its share. With 4 steps, the third begun
  // and at 50, this is 200 / 4 + 50 / 4 = 62.5, returned as 62. Beginning more steps than the
  // total would pass 100, hence the clamp below.
  double percent = (state.stepsBegun - 1) * 100.0 / total + state.stepPercent / total;
  int whole = int(percent);
  return whole < 0 ? 0 : whole > 100 ? 100 : whole;
}

int fvMetricsProgressCB(const char *text, float fraction) { return progressCB(text, fraction); }
int fvReportsProgressCB(const char *text, float fraction) { return progressCB(text, fraction); }

void fv_MessagesReset(FvMessageFunc callback) {
  // Replacing the whole record also forgets the log page, so fv_LogSet() has to come after this
  // call.
  state = MessageState();
  state.callback = callback;
}

void fv_StopSet() { state.stop = 1; }
void fv_StepTotalSet(int total) { state.stepTotal = total; }
int fv_StepTotal() { return state.stepTotal; }
void fv_LogSet(Html *log) { state.log = log; }

void fv_LogFailed(const Html &log) {
  if (state.log == &log) state.log = nullptr;
  // EIO stands in when the page recorded no errno, so the message still gives a reason.
  std::string what = std::string("\"") + log.fileName() + "\": " + strerror(log.errorNumber() ? log.errorNumber() : EIO);
  fvError(1, "Error: unable to write log page %s", what.c_str());
}
Html *fv_Log() { return state.log; }
