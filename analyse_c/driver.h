// C/C++ analysis driver: the runs a host starts on the open database (the
// analysis run and the report run), the host's message callback and cancel.
#pragma once

// The host's message callback: code, file, line, share done (0.0..1.0; -1.0 ends), text.
typedef void (*QorcMsgFunc)(int code, const char *file, int line, float fraction, const char *text);

// Host message codes the hosts tell apart.
enum {
  QORC_MSG_INCLUDE_PATH = 0,      // text: an include path that is not readable
  QORC_MSG_MACRO_FILE = 1,        // text: a macro list file that cannot be opened
  QORC_MSG_DB_ERROR = 3,          // the database cannot be accessed or updated
  QORC_MSG_MISSING_INCLUDE = 7,   // file, line, text: the include name
  QORC_MSG_IGNORED_INCLUDE = 8,   // the same, named in the ignored missing includes
  QORC_MSG_ANALYZE = 11,          // file, line: a file is being analysed
  QORC_MSG_OPEN_ERROR = 15,       // file: cannot be opened
};

// Updates the open database: every project file on a rebuild, the one named
// file, or the new, changed and dependent files. 0 or a database status (32 cancelled).
int qorcParse(QorcMsgFunc callback, int rebuild, const char *file);
// Runs the project's C/C++ reports: 0, 29, 31 or 32.
int qorcReport(QorcMsgFunc callback);
// Stops the running operation; returns its mode (0 outside a run).
int qorcCancel();
