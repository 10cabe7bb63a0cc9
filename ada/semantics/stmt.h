// The statement semantics (STMT) as the grammar actions see it: the module's start and end and its
// error state (codes 100 to 113).
#pragma once

struct ALDatabase;

using StmtMsgFunc = void (*)(int code, const char *file, int line, float fraction, const char *text);

void stmtInit(ALDatabase *store);
void stmt_Finish();
void stmtMsgCallbackSet(StmtMsgFunc callback);  // kept, never called

int stmtErrCode();
void stmtErrClear();
const char *stmtErrText();
void stmtErrPrint(const char *prefix, char **text);  // always a new text in *text
