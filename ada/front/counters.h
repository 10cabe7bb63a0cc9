// Line and program-unit counters: while an Ada file is scanned and parsed,
// the counts of lines by kind and of statements, the three cyclomatic
// complexities and the deepest nesting, for the file and for every program
// unit in it. The scanner reports each line's kind, the parser's actions the
// unit boundaries and branching constructs; a finished record goes to the end
// hook. Every hook but the life cycle does nothing while no record is open.
#pragma once

#include <cstdint>

#include "ada/library/asym.h"

struct CntRecord {
  ASYMHandle unit;  // the unit's declaration; null until named
  int32_t ownLines, ownCommentLines, ownBlankLines, ownCodeLines, ownDeclCodeLines, ownExeCodeLines;
  int32_t ownDeclItems, ownExeStatements, ownDeclStatements;  // counted only while on top
  int32_t lines, commentLines, blankLines, codeLines, declCodeLines, exeCodeLines;
  int32_t declItems, exeStatements, declStatements;  // nested units included
  int32_t cyclomatic, modifiedCyclomatic, strictCyclomatic;
  int32_t nesting, maxNesting;
  int32_t executable;  // inside the unit's executable part
  int32_t pending;     // opened at a compilation unit's start, not yet claimed by a header
  int32_t merge;       // own counts go to the enclosing record at the end
};

using CntEndHook = void (*)(const CntRecord *record);  // the record lives for the call only

void cntInit(CntEndHook hook);
void cntFinish();
void cntFileStart();                                   // drops records left open, opens the file's
void cnt_EndFile(ASYMHandle compilation, uint32_t lastLine);
void cnt_EndPu();
void cntOptCountForLoops(int on);       // default on
void cntOptCountConditions(int on);     // default off
void cntOptCountExcpHandlers(int on);   // default on
int cntRecordCount();                   // records open

// Line kinds, from the scanner at each line end.
void cntLineBlank();
void cntLineComment();
void cntLineCode(uint32_t line);
void cntLineCodeComment(uint32_t line);
// Comment lines a comment module attaches to a unit (nothing attaches any here).
void cntCommentLine();
void cntCommentLineMoved();

// The parser's hooks.
void cntUnitPending();
void cntUnitStart(int flag);  // 1 subprograms, task and entry bodies; 0 packages and the rest
void cntUnitName(ASYMHandle unit);
void cntUnitMerge();
void cntExecBegin(uint32_t line);
void cntExecEnd();
void cntBlockEnd();
void cntInitPart();
void cntStatement(int flag);  // 1 after a separator of a formal part
void cntIf();
void cntElsif();
void cntIfEnd();
void cntCase();
void cntCaseAlternative();
void cntCaseEnd();
void cntLoop();
void cntWhileLoop();
void cntForLoop();
void cntLoopEnd();
void cntExitWhen();
void cntBlock();
void cntBlockNestEnd();
void cntSelect();
void cntSelectOr();
void cntSelectElse();
void cntThenAbort();
void cntSelectEnd();
void cntAcceptDo();
void cntAcceptEnd();
void cntLogicalOp();
void cntShortCircuit();
void cntHandler();
