// The analyser's messages to its host: the callback registered for a run with
// the run's mode, and one sender per message code. A sender does nothing while
// no callback is registered. Every part of the analyser sends through these;
// registering a callback is the host callback's (host_callback.h).
#pragma once

// code 0..18, file or null, line, fraction of the work done (-1.0: finished), text or null.
typedef void (*QorcMsgFunc)(int code, const char *file, int line, float fraction, const char *text);

// Run modes: what qorcCancel stops.
enum {
  QORC_MODE_NONE = 0,
  QORC_MODE_CLASS_PAGES = 1,
  QORC_MODE_METRICS_EXPORT = 2,
  QORC_MODE_ANALYSIS = 3,
  QORC_MODE_REPORTS = 4,
};

// Message codes.
enum {
  QORC_MSG_BAD_INCLUDE_PATH = 0,
  QORC_MSG_MACRO_FILE_ERROR = 1,
  QORC_MSG_CLASS_PROGRESS = 2,
  QORC_MSG_DB_ERROR = 3,  // a host's own: the database cannot be accessed or updated
  QORC_MSG_FILE_LANGUAGE = 4,
  QORC_MSG_INCLUDE_NOT_IN_PATH = 5,
  QORC_MSG_PROGRESS = 6,
  QORC_MSG_MISSING_INCLUDE = 7,
  QORC_MSG_MISSING_INCLUDE_IGNORED = 8,
  QORC_MSG_PARSE_LINE = 9,
  QORC_MSG_INCLUDE = 10,
  QORC_MSG_ANALYZE_FILE = 11,
  QORC_MSG_REPORT_PROGRESS = 12,
  QORC_MSG_REPORT_ENTITY = 13,
  QORC_MSG_CREATE_FILE_ERROR = 14,
  QORC_MSG_OPEN_FILE_ERROR = 15,
  QORC_MSG_UNDEFINED_MACRO = 16,
  QORC_MSG_UNIT_STOPPED = 17,  // a file's analysis reached a limit and stopped there; the run goes on
  QORC_MSG_BAD_SETTING = 18,   // a setting's value is not understood; the run goes on without it
};

void qorcMsgRegister(QorcMsgFunc callback, int mode);  // the callback and mode of a run (qorcSetMsgFunc)
void qorcClearMsgFunc();
int qorcMsgMode();          // the registered mode, 0 outside a run

// The undefined-macro warning flag (a copy of C_WarnUndefinedMacro taken at set-up).
void qorcSetWarnUndefinedMacro(int on);

void qorcMsgBadIncludePath(const char *path);
void qorcMsgMacroFileError(const char *file);
void qorcMsgClassProgress(const char *className, float fraction);
void qorcMsgFileLanguage(const char *file, int language);  // 1 "C", 2 "C++", else "unknown"
void qorcMsgIncludeNotInPath(const char *projectFile);
void qorcMsgProgress(int entities, float fraction);
void qorcMsgMissingInclude(const char *includingFile, int line, const char *includeName);  // 7, or 8 when ignored
void qorcMsgParseLine(const char *file, int line, float fraction);
void qorcMsgInclude(const char *file, int line, float fraction);
void qorcMsgAnalyzeFile(const char *file, int line, float fraction);
void qorcMsgReportProgress(const char *title, int entities, float fraction);
void qorcMsgReportEntity(const char *name, int entities, float fraction);
void qorcMsgCreateFileError(const char *path);
void qorcMsgOpenFileError(const char *path);
void qorcMsgUndefinedMacro(const char *file, int line, const char *name);  // only while the warning flag is on
void qorcMsgUnitStopped(const char *file, int line, const char *why);
void qorcMsgBadSetting(const char *what);  // the text says which setting, its value and what is done instead
