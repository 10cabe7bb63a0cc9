// The statement semantics (STMT) as the grammar actions see it: the module's start and end and its
// error state (codes 100 to 113).
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"
#include "base/list.h"

struct ALDatabase;

using StmtMsgFunc = void (*)(int code, const char *file, int line, float fraction, const char *text);

void stmtInit(ALDatabase *store);
void stmt_Finish();
void stmtMsgCallbackSet(StmtMsgFunc callback);  // kept, never called

int stmtErrCode();
void stmtErrClear();
const char *stmtErrText();
void stmtErrPrint(const char *prefix, char **text);  // always a new text in *text

// ---- statement checks and the nodes of a body's control-flow graph ----
// Each operation takes the declaration of the current handle (the handle's third word; the
// return statement takes the handle itself) and adds its node to the graph of the nearest
// enclosing declaration that has one (none without a graph: the statement is still checked).
// Labels is the statement's label text, or null. Nothing given is taken: the caller frees the
// names and expressions. The result is the stmt code (0, or 100 to 113 with its text).

struct RslvExpr;
struct RslvName;
struct RslvIterScheme;

// The bookkeeping of one case statement, from its head to its end.
struct StmtCaseRecord {
  AcDeclEntity *selectorType;  // null when the selector has no resolution
  int othersSeen;
  LsList *choices;
};
void stmt_FreeCase(StmtCaseRecord *record);  // null is allowed

// The flow-graph node of a statement (kinds of FlowGraph); goto is the jump's target text or null.
void stmt_Node(AcDeclEntity *declaration, int32_t kind, const char *labels, const char *gotoText);

int stmtPassive(AcDeclEntity *declaration, const char *labels);
int stmtAssignment(RslvExpr *target, RslvExpr *value);
int stmtProcCall(AcDeclEntity *declaration, const char *labels, RslvName *name);
int stmtIf(AcDeclEntity *declaration, const char *labels, RslvExpr *condition);
int stmtElsif(AcDeclEntity *declaration, RslvExpr *condition);
int stmtElse(AcDeclEntity *declaration);
int stmtIfEnd(AcDeclEntity *declaration);
int stmtCASE(AcDeclEntity *declaration, const char *labels, RslvExpr *selector, StmtCaseRecord **record);
int stmtCaseWhen(AcDeclEntity *declaration, StmtCaseRecord *record, LsList *choices);
int stmtCaseEnd(AcDeclEntity *declaration, StmtCaseRecord *record);  // frees the record
int stmtExit(AcDeclEntity *declaration, const char *labels, const char *loopName);
int stmtExitWhen(AcDeclEntity *declaration, const char *labels, const char *loopName, RslvExpr *condition);
int stmtGoto(AcDeclEntity *declaration, const char *labels, const char *label);
int stmtReturn(ASYMHandle region, const char *labels, RslvExpr *expression);
int stmtRaise(AcDeclEntity *declaration, const char *labels, RslvName *name);
int stmtReraise(AcDeclEntity *declaration, const char *labels);
int stmtRequeue(AcDeclEntity *declaration, const char *labels, RslvName *name);
int stmtDelay(AcDeclEntity *declaration, const char *labels, RslvExpr *expression);
int stmtAbort(AcDeclEntity *declaration, const char *labels, LsList *names);  // RslvName elements
int stmtSelect(AcDeclEntity *declaration, const char *labels);
int stmtSelectGuard(AcDeclEntity *declaration, RslvExpr *condition);
int stmtSelectOr(AcDeclEntity *declaration);
int stmtSelectElse(AcDeclEntity *declaration);
int stmtSelectThenAbort(AcDeclEntity *declaration);
int stmtSelectEnd(AcDeclEntity *declaration);
int stmtTerminate(AcDeclEntity *declaration, const char *labels);
int stmtBlockBegin(AcDeclEntity *declaration, const char *labels);
int stmtBlockEnd(AcDeclEntity *declaration);
int stmtBodyEnd(AcDeclEntity *declaration);
int stmtBlock(AcDeclEntity *declaration);
int stmtLabel(AcDeclEntity *declaration, const char *name);
int stmtAccept(AcDeclEntity *declaration, const char *labels);
int stmtAcceptProfile(AcDeclEntity *declaration);
int stmtExcptHandler(AcDeclEntity *declaration);
// The node text of a loop: "labels name:", the labels alone, "name:", or null; a new text.
char *stmt_LoopLabelText(const char *labels, const char *name);
int stmtLoop(AcDeclEntity *declaration, const char *labels, const char *name, RslvIterScheme *scheme);
int stmtLoopEnd(AcDeclEntity *declaration);
