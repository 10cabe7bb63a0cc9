// The host messages: one sender per message code, each passing its message to
// the registered callback. Which of codes 7 and 8 a missing include gets, and
// whether code 16 is sent at all, is decided here from the driver's ignore
// table and warning flag.
#include "analyse_c/host_messages.h"

#include "analyse_c/file_language.h"

namespace {

// Null stands for no run: send then drops the message, so the senders below need no check of their
// own.
QorcMsgFunc registered = nullptr;
int runMode = QORC_MODE_NONE;
// Not tied to a run: qorcClearMsgFunc leaves it alone, so a value holds until the next
// qorcSetWarnUndefinedMacro.
int warnUndefinedMacro = 0;

// The one place the callback is called. File and text are passed on as the sender got them,
// without a copy being made here.
void send(int code, const char *file, int line, float fraction, const char *text) {
  if (registered) registered(code, file, line, fraction, text);
}

}  // namespace

void qorcMsgRegister(QorcMsgFunc callback, int mode) {
  registered = callback;
  runMode = mode;
}

// The mode goes together with the callback, so a qorcCancel after the run reaches its default case
// and stops nothing.
void qorcClearMsgFunc() {
  registered = nullptr;
  runMode = QORC_MODE_NONE;
}

int qorcMsgMode() { return runMode; }

void qorcSetWarnUndefinedMacro(int on) { warnUndefinedMacro = on; }

// The path travels as text with a null file, whereas the create and open errors further down put
// theirs in the file argument.
void qorcMsgBadIncludePath(const char *path) { send(QORC_MSG_BAD_INCLUDE_PATH, nullptr, 0, 0.0f, path); }
void qorcMsgMacroFileError(const char *file) { send(QORC_MSG_MACRO_FILE_ERROR, nullptr, 0, 0.0f, file); }
// The class name takes the file argument's place; the host tells the two uses apart by the code.
void qorcMsgClassProgress(const char *className, float fraction) {
  send(QORC_MSG_CLASS_PROGRESS, className, 0, fraction, nullptr);
}

void qorcMsgFileLanguage(const char *file, int language) {
  send(QORC_MSG_FILE_LANGUAGE, file, 0, 0.0f, language == 1 ? "C" : language == 2 ? "C++" : "unknown");
}

void qorcMsgIncludeNotInPath(const char *projectFile) {
  send(QORC_MSG_INCLUDE_NOT_IN_PATH, nullptr, 0, 0.0f, projectFile);
}
// The entity count takes the line argument's place, as it does in the two report senders.
void qorcMsgProgress(int entities, float fraction) { send(QORC_MSG_PROGRESS, nullptr, entities, fraction, nullptr); }

void qorcMsgMissingInclude(const char *includingFile, int line, const char *includeName) {
  // Tested here as well as in send, so that the ignore table is not asked when no callback would
  // receive the answer.
  if (!registered) return;
  int code = qorcIncludeIgnored(includeName) ? QORC_MSG_MISSING_INCLUDE_IGNORED : QORC_MSG_MISSING_INCLUDE;
  send(code, includingFile, line, 0.0f, includeName);
}

void qorcMsgParseLine(const char *file, int line, float fraction) {
  send(QORC_MSG_PARSE_LINE, file, line, fraction, nullptr);
}
void qorcMsgInclude(const char *file, int line, float fraction) { send(QORC_MSG_INCLUDE, file, line, fraction, nullptr); }
void qorcMsgAnalyzeFile(const char *file, int line, float fraction) {
  send(QORC_MSG_ANALYZE_FILE, file, line, fraction, nullptr);
}
void qorcMsgReportProgress(const char *title, int entities, float fraction) {
  send(QORC_MSG_REPORT_PROGRESS, title, entities, fraction, nullptr);
}
void qorcMsgReportEntity(const char *name, int entities, float fraction) {
  send(QORC_MSG_REPORT_ENTITY, name, entities, fraction, nullptr);
}
void qorcMsgCreateFileError(const char *path) { send(QORC_MSG_CREATE_FILE_ERROR, path, 0, 0.0f, nullptr); }
void qorcMsgOpenFileError(const char *path) { send(QORC_MSG_OPEN_FILE_ERROR, path, 0, 0.0f, nullptr); }

void qorcMsgUnitStopped(const char *file, int line, const char *why) {
  send(QORC_MSG_UNIT_STOPPED, file, line, 0.0f, why);
}

void qorcMsgBadSetting(const char *what) { send(QORC_MSG_BAD_SETTING, nullptr, 0, 0.0f, what); }

// Needs both the flag and, through send, a registered callback; with either missing the macro goes
// unreported.
void qorcMsgUndefinedMacro(const char *file, int line, const char *name) {
  if (warnUndefinedMacro) send(QORC_MSG_UNDEFINED_MACRO, file, line, 0.0f, name);
}
