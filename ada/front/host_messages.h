// Ada host messages and cancel: the one callback through which the Ada
// analysis, reports and metrics export talk to their host, and the host's
// cancel of all of them.
#pragma once

// code, file, line, share done of the phase (0.0..1.0; -1.0 ends), text.
typedef void (*QoradaMsgFunc)(int code, const char *file, int line, float fraction, const char *text);

enum {
  QORADA_MSG_DB_ERROR = 0,
  QORADA_MSG_OPEN_ERROR = 1,
  QORADA_MSG_BAD_STANDARD_LIB = 2,
  QORADA_MSG_PROGRESS = 3,
  QORADA_MSG_CIRCULAR = 4,
  QORADA_MSG_ORDER_ERROR = 5,
  QORADA_MSG_NO_STANDARD = 6,
  QORADA_MSG_ORDER_FILE = 7,
  QORADA_MSG_ORDER_STANDARD_FILE = 8,
  QORADA_MSG_ORDER_DONE = 9,
  QORADA_MSG_PARSE = 10,
  QORADA_MSG_PARSE_STANDARD = 11,
  QORADA_MSG_ERROR = 12,
  QORADA_MSG_WARNING = 13,
  QORADA_MSG_LIB_UNIT_MISSING = 14,
  QORADA_MSG_INFO = 15,
  QORADA_MSG_REPORT_STATUS = 16,
  QORADA_MSG_REPORT_TEXT = 17,
  QORADA_MSG_FILE_ERROR = 18,
};

// The host's cancel, called from inside its callback: stops what the current phase runs.
void qorada_Abort();
