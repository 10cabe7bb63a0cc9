// Status codes of the database layer (and of the lexer and report layers above
// it). 0 is success; qdbStatusText gives the names ("Okay", "DBChanged" ...).
#pragma once

enum QdbStatus {
  QDB_OK = 0,                          // "Okay"
  QDB_DB_ALREADY_OPEN = 1,             // "DBAlreadyOpen"
  QDB_DB_BUSY = 2,                     // "DBBusy": another program holds the file's lock
  QDB_DB_CHANGED = 3,                  // "DBChanged": modification counter mismatch
  QDB_DB_CORRUPT = 4,                  // "DBCorrupt"
  QDB_DB_OLD_VERSION = 5,              // "DBOldVersion"
  QDB_DB_UNKNOWN_VERSION = 6,          // "DBUnknownVersion"
  QDB_DB_UNABLE_CREATE = 7,            // "DBUnableCreate"
  QDB_DB_UNABLE_DELETE = 8,            // "DBUnableDelete"
  QDB_DB_UNABLE_MODIFY = 9,            // "DBUnableModify"
  QDB_DB_UNABLE_OPEN = 10,             // "DBUnableOpen"
  QDB_DB_UNABLE_WRITE = 11,            // "DBUnableWrite"
  QDB_DRAW_NO_FONT = 14,               // "DrawNoFont"
  QDB_DRAW_NO_IMAGE = 15,              // "DrawNoImage"
  QDB_DRAW_TOO_BIG = 16,               // "DrawTooBig"
  QDB_DRAW_UNABLE_CREATE_FILE = 17,    // "DrawUnableCreateFile"
  QDB_DRAW_UNSUPPORTED_FILE = 18,      // "DrawUnsupportedFile"
  QDB_LEXER_FILE_MODIFIED = 19,        // "LexerFileModified" (named only)
  QDB_LEXER_FILE_UNREADABLE = 20,      // "LexerFileUnreadable"
  QDB_LEXER_UNSUPPORTED_LANGUAGE = 21, // "LexerUnsupportedLanguage"
  QDB_REPORT_UNABLE_CREATE = 29,       // "ReportUnableCreate"
  QDB_REPORT_UNABLE_DELETE = 30,       // "ReportUnableDelete"
  QDB_REPORT_UNABLE_WRITE = 31,        // "ReportUnableWrite"
  QDB_USER_ABORT = 32,                 // "UserAbort"
};
