// Ada host messages and cancel. The message state is one set per process:
// the callback, the phase of the user that registered it, the flags that
// cancel sets and the run status. Guarded messages stop reaching the host
// once cancelled, so a cancelled run goes quiet at once, before its loops
// notice the flags; the export's and the reports' progress and the warning
// about the standard library still pass, so the host can close its display.
#include "ada/front/host_messages.h"

#include <optional>
#include <string>

namespace {

constexpr int stoppedStatus = 32;

struct MessageState {
  QoradaMsgFunc callback = nullptr;
  int phase = QORADA_PHASE_NONE;
  bool stopped = false;
  bool parseAborted = false;
  bool orderStopped = false;
  int runStatus = 0;
  std::optional<std::string> currentText = std::string();
  // The users above this layer (the reports, the export) keep their own stop flags.
  QoradaStopFunc cancelHooks[QORADA_PHASE_REPORTS + 1] = {};
};

MessageState state;

void send(int code, const char *file, int line, float fraction, const char *text) {
  if (state.callback) state.callback(code, file, line, fraction, text);
}

void sendGuarded(int code, const char *file, int line, float fraction, const char *text) {
  if (!state.stopped) send(code, file, line, fraction, text);
}

const char *currentFile() { return state.currentText ? state.currentText->c_str() : nullptr; }

void setCurrentText(const char *file) {
  if (file)
    state.currentText = std::string(file);
  else
    state.currentText.reset();
}

}  // namespace

void qorada_SetCallbacks(QoradaMsgFunc callback, int phase) {
  qorada_Init();
  state.callback = callback;
  state.phase = phase;
}

void qorada_Init() { state.currentText = std::string(); }

void qorada_Abort() {
  switch (state.phase) {
    case QORADA_PHASE_METRICS:
      // A host that cancels expects the export to stop too.
      state.stopped = true;
      break;
    case QORADA_PHASE_SETUP:
      state.stopped = true;
      state.parseAborted = true;
      break;
    case QORADA_PHASE_ANALYSIS:
      state.stopped = true;
      state.orderStopped = true;
      state.parseAborted = true;
      break;
    case QORADA_PHASE_REPORTS:
      state.stopped = true;
      break;
    default: return;  // no user: nothing runs
  }
  if (QoradaStopFunc hook = state.cancelHooks[state.phase]) hook();
}

void qorada_SetCancelHook(int phase, QoradaStopFunc stop) {
  if (phase > QORADA_PHASE_NONE && phase <= QORADA_PHASE_REPORTS) state.cancelHooks[phase] = stop;
}

int qorada_Stopped() { return state.stopped; }
int qorada_ParseAborted() { return state.parseAborted; }
int qorada_OrderStopped() { return state.orderStopped; }

void qorada_ClearStop() {
  state.stopped = false;
  state.parseAborted = false;
  state.orderStopped = false;
}

int qorada_RunStatus() { return state.runStatus; }
void qorada_ClearRunStatus() { state.runStatus = 0; }
const char *qorada_CurrentText() { return currentFile(); }

void qorada_MsgDbError(int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_DB_ERROR, nullptr, line, fraction, text);
}

void qorada_MsgOpenError(const char *file, int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_OPEN_ERROR, file, line, fraction, text);
}

void qorada_MsgBadStandardLib() { send(QORADA_MSG_BAD_STANDARD_LIB, nullptr, 0, 0.0f, nullptr); }

void qorada_MsgProgress(int line, float fraction) { send(QORADA_MSG_PROGRESS, nullptr, line, fraction, nullptr); }

void qorada_MsgCircular(const char *file, int line, float fraction, const char *text) {
  state.runStatus = stoppedStatus;
  sendGuarded(QORADA_MSG_CIRCULAR, file, line, fraction, text);
}

void qorada_MsgOrderError(const char *file, int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_ORDER_ERROR, file, line, fraction, text);
}

void qorada_MsgNoStandard(const char *file, int line, float fraction, const char *text) {
  state.runStatus = stoppedStatus;
  sendGuarded(QORADA_MSG_NO_STANDARD, file, line, fraction, text);
}

void qorada_MsgOrderFile(const char *file, int line, float fraction) {
  sendGuarded(QORADA_MSG_ORDER_FILE, file, line, fraction, nullptr);
}

void qorada_MsgOrderStandardFile(const char *file, int line, float fraction) {
  sendGuarded(QORADA_MSG_ORDER_STANDARD_FILE, file, line, fraction, "");
}

void qorada_MsgOrderDone(float fraction) { sendGuarded(QORADA_MSG_ORDER_DONE, nullptr, 0, fraction, nullptr); }

void qorada_MsgParse(const char *file, int line, float fraction) {
  setCurrentText(file);
  sendGuarded(QORADA_MSG_PARSE, file, line, fraction, "");
}

void qorada_MsgParseStandard(const char *file, int line, float fraction) {
  setCurrentText(file);
  sendGuarded(QORADA_MSG_PARSE_STANDARD, file, line, fraction, "");
}

void qorada_MsgError(int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_ERROR, currentFile(), line, fraction, text);
}

void qorada_MsgWarning(int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_WARNING, currentFile(), line, fraction, text);
}

void qorada_MsgLibUnitMissing(const char *file, int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_LIB_UNIT_MISSING, file, line, fraction, text);
}

void qorada_MsgInfo(int line, float fraction, const char *text) {
  sendGuarded(QORADA_MSG_INFO, currentFile(), line, fraction, text);
}

void qorada_MsgReportStatus(const char *file, int line, float fraction) {
  send(QORADA_MSG_REPORT_STATUS, file, line, fraction, nullptr);
}

void qorada_MsgReportText(const char *file, int line, float fraction) {
  sendGuarded(QORADA_MSG_REPORT_TEXT, file, line, fraction, nullptr);
}

void qorada_MsgFileError(const char *file) { sendGuarded(QORADA_MSG_FILE_ERROR, file, 0, 0.0f, nullptr); }
