// Ada host messages and cancel: the one callback through which the Ada
// analysis, reports and metrics export talk to their host, and the host's
// cancel of all of them. One set of state per process (one thread); cancel
// only sets flags that the running loops test.
#pragma once

// code, file, line, share done of the phase (0.0..1.0; -1.0 ends), text.
typedef void (*QoradaMsgFunc)(int code, const char *file, int line, float fraction, const char *text);
// A user's own stop (the reports', the export's), which cancel calls in that user's phase.
typedef void (*QoradaStopFunc)();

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

// Who is using the callback; cancel acts by phase.
enum {
  QORADA_PHASE_NONE = 0,
  QORADA_PHASE_METRICS = 1,
  QORADA_PHASE_SETUP = 2,
  QORADA_PHASE_ANALYSIS = 3,
  QORADA_PHASE_REPORTS = 4,
};

// Resets the current text, then registers callback (null drops messages) and phase.
void qorada_SetCallbacks(QoradaMsgFunc callback, int phase);
// Replaces the current text with an empty text.
void qorada_Init();
// The host's cancel, called from inside its callback: stops what the current phase runs.
void qorada_Abort();
// Registers the stop that a cancel in phase calls after setting its flags (null: none; phase 0 has none).
void qorada_SetCancelHook(int phase, QoradaStopFunc stop);

// Flags the loops test; qorada_ClearStop clears all three (a new analysis, export or report run).
int qorada_Stopped();
int qorada_ParseAborted();
int qorada_OrderStopped();
void qorada_ClearStop();
// 0, or 32 once a circular dependency or a missing package Standard was reported.
int qorada_RunStatus();
void qorada_ClearRunStatus();
// File name of the file being analysed ("" after qorada_Init, null after a null file).
const char *qorada_CurrentText();

// Senders; none sends without a callback, and all but codes 2, 3 and 16 send nothing once stopped.
void qorada_MsgDbError(int line, float fraction, const char *text);
void qorada_MsgOpenError(const char *file, int line, float fraction, const char *text);
void qorada_MsgBadStandardLib();
void qorada_MsgProgress(int line, float fraction);
void qorada_MsgCircular(const char *file, int line, float fraction, const char *text);
void qorada_MsgOrderError(const char *file, int line, float fraction, const char *text);
void qorada_MsgNoStandard(const char *file, int line, float fraction, const char *text);
void qorada_MsgOrderFile(const char *file, int line, float fraction);
void qorada_MsgOrderStandardFile(const char *file, int line, float fraction);
void qorada_MsgOrderDone(float fraction);
void qorada_MsgParse(const char *file, int line, float fraction);
void qorada_MsgParseStandard(const char *file, int line, float fraction);
void qorada_MsgError(int line, float fraction, const char *text);
void qorada_MsgWarning(int line, float fraction, const char *text);
void qorada_MsgLibUnitMissing(const char *file, int line, float fraction, const char *text);
void qorada_MsgInfo(int line, float fraction, const char *text);
void qorada_MsgReportStatus(const char *file, int line, float fraction);
void qorada_MsgReportText(const char *file, int line, float fraction);
void qorada_MsgFileError(const char *file);
