// The Ada parser's shared parse state: what the grammar actions carry from
// production to production (the current region, the context clause, the
// pending declarations offered for comment association, the statement labels
// ...), with its life cycle per analysis run and per file. One per process.
#pragma once

#include <cstdint>
#include <vector>

#include "ada/library/asym.h"
#include "base/list.h"

struct YaccStatementId {
  char *text;  // the loop's or block's name, or null
  uint32_t line;
  uint16_t column;
};

struct YaccState {
  ASYMHandle context;           // the region declarations and references are made in
  ASYMHandle genericUnit;       // declared by the last generic formal part
  int genericPending;           // from a generic formal part to the unit that completes it
  int inFormalSubprogram;
  LsList *contextItems;         // the with and use items of the context clause
  LsList *subunitParent;        // the parent name of a subunit
  int privateUnit;
  ASYMHandle typeDecl;
  int32_t typeNameLine, typeNameColumn;
  ASYMHandle componentContext;
  LsList *pendingDecls;         // ASYMHandle copies, for comment association; owned
  char *labels;                 // the statement's labels, blank-separated; owned
  YaccStatementId statementId;
  int loopKind;                 // WHILE_ 343, FOR_ 328 or 0
  void *caseStmt;
  std::vector<void *> openCases;  // case records begun and not ended: an error may escape a case
  ASYMHandle repType;
  int taskTypeFlag;
  int32_t taskEndLine, taskEndColumn;
  int16_t parenDepth;
  int inCondition;
  int useTypeFlag;              // the last use clause was a use-type clause
  int paramCountOff;
  int errorGate = 1;            // 0 while a pragma is parsed: no semantic error is reported
  int reportMode = 2;           // 2 library errors only, 4 also semantic errors
};
extern YaccState yaccState;

void yaccInit();    // once per run: forgets pendingDecls and labels without freeing them
void yaccReset();   // before each file: context from the file module; opens the error gate
void yaccFinish();  // after the last file
void yaccContextGet(ASYMHandle *context);
LsList *yaccDeclListGet();  // still owned by the parser
void yaccParamCountOff(int flag);
LsList *yacc_HandleToList(ASYMHandle handle);  // a new list of one copy

// After a syntax error, the state of the recovering production: no open parentheses, no formal
// subprogram; the component region and the type declaration forgotten as asked; call matching,
// unknown entities, references and type references on again; the error gate open.
void yaccRecoveryReset(int componentContext, int typeDecl);
void yaccPendingDeclsSet(ASYMHandle handle);  // pendingDecls := {handle}, the old list freed
