// The counter records form a stack: the file's record at the bottom, one per
// open program unit above it. Cumulative counts go into every record, own
// counts only into the top one; a unit ends at the first comment or code line
// end after its declaration is complete, so that line still counts to it.
#include "ada/front/counters.h"

#include <vector>

#include "ada/front/analysis_stage.h"

namespace {

// One state serves the whole process. The three options at the end are not touched by cntInit,
// cntFileStart or cntFinish, so they can be set before a run's counters are initialised.
struct CntState {
  std::vector<CntRecord> stack;  // top = back
  CntEndHook hook = nullptr;
  int16_t pendingEnds = 0;
  uint32_t beginLine = 0;
  bool blockEnd = false;
  int countForLoops = 1, countConditions = 0, countHandlers = 1;
};
CntState cnt;

CntRecord *top() { return cnt.stack.empty() ? nullptr : &cnt.stack.back(); }

// The empty braces zero the whole record, so its unit handle and flags start out unset and only
// the complexities need a value.
CntRecord fresh(int complexity) {
  CntRecord r{};
  r.cyclomatic = r.modifiedCyclomatic = r.strictCyclomatic = complexity;
  return r;
}

// Only the top record changes, so a decision in a nested unit does not raise the complexity of the
// unit around it.
void allThree(int by) {
  if (CntRecord *t = top()) {
    t->cyclomatic += by;
    t->modifiedCyclomatic += by;
    t->strictCyclomatic += by;
  }
}

void nestIn() {
  if (CntRecord *t = top())
    if (++t->nesting > t->maxNesting) t->maxNesting = t->nesting;
}

void nestOut() {
  if (CntRecord *t = top())
    if (t->nesting > 0) t->nesting--;
}

// The number is taken and reset before the loop, and the loop also stops at an empty stack, so a
// surplus of pending ends pops nothing further.
void pendingEnds() {
  const int n = cnt.pendingEnds;
  cnt.pendingEnds = 0;
  for (int i = 0; i < n && !cnt.stack.empty(); i++) cnt_EndPu();
}

enum Kind { kBlank, kComment, kCode, kCodeComment };

// One line into every record: own counts on top, cumulative counts everywhere.
void countLine(Kind kind, uint32_t line) {
  CntRecord *t = top();
  if (!t) return;
  const bool comment = kind == kComment || kind == kCodeComment;
  const bool code = kind == kCode || kind == kCodeComment;
  // The top record alone decides between executable and declarative, and the answer holds for the
  // whole stack. The line of the "begin" itself still counts as declarative.
  const bool exe = t->executable && line != cnt.beginLine;
  t->ownLines++;
  if (kind == kBlank) t->ownBlankLines++;
  if (comment) t->ownCommentLines++;
  if (code) {
    t->ownCodeLines++;
    (exe ? t->ownExeCodeLines : t->ownDeclCodeLines)++;
  }
  for (CntRecord &r : cnt.stack) {
    r.lines++;
    if (kind == kBlank) r.blankLines++;
    if (comment) r.commentLines++;
    if (code) {
      r.codeLines++;
      (exe ? r.exeCodeLines : r.declCodeLines)++;
    }
  }
}

// Only own counts move. The cumulative ones went into the enclosing record as each line and
// statement was counted, so adding them here would count them twice.
void addOwn(CntRecord &to, const CntRecord &from) {
  to.ownLines += from.ownLines;
  to.ownCommentLines += from.ownCommentLines;
  to.ownBlankLines += from.ownBlankLines;
  to.ownCodeLines += from.ownCodeLines;
  to.ownDeclCodeLines += from.ownDeclCodeLines;
  to.ownExeCodeLines += from.ownExeCodeLines;
  to.ownDeclItems += from.ownDeclItems;
  to.ownExeStatements += from.ownExeStatements;
  to.ownDeclStatements += from.ownDeclStatements;
}

void finish(const CntRecord &r) {
  if (cnt.hook) cnt.hook(&r);
}

}  // namespace

void cntInit(CntEndHook hook) {
  cnt.stack.clear();
  cnt.hook = hook;
  cnt.pendingEnds = 0;
  cnt.blockEnd = false;
  cnt.beginLine = 0;
}

void cntFinish() {
  cnt.stack.clear();
  cnt.stack.shrink_to_fit();
  cnt.hook = nullptr;
}

void cntFileStart() {
  cnt.stack.clear();
  cnt.pendingEnds = 0;
  cnt.blockEnd = false;
  cnt.stack.push_back(fresh(1));
}

// A last line without a line end leaves units pending. Counting it as a code line closes them
// first, so that the record popped below is the file's and not a unit's.
void cnt_EndFile(ASYMHandle compilation, uint32_t lastLine) {
  if (cnt.pendingEnds > 0) cntLineCode(lastLine);
  if (cnt.stack.empty()) return;
  CntRecord r = cnt.stack.back();
  cnt.stack.pop_back();
  r.unit = compilation;
  finish(r);
}

void cnt_EndPu() {
  if (cnt.stack.empty()) return;
  // The record is copied before the pop because the hook and the merge need it afterwards. A
  // merged record is still passed to the hook.
  const CntRecord r = cnt.stack.back();
  cnt.stack.pop_back();
  if (r.merge && !cnt.stack.empty()) addOwn(cnt.stack.back(), r);
  finish(r);
}

void cntOptCountForLoops(int on) { cnt.countForLoops = on != 0; }
void cntOptCountConditions(int on) { cnt.countConditions = on != 0; }
void cntOptCountExcpHandlers(int on) { cnt.countHandlers = on != 0; }
int cntRecordCount() { return int(cnt.stack.size()); }

void cntLineBlank() {
  const AdaStageScope stage(ADA_STAGE_COUNTERS);
  countLine(kBlank, 0);
}

void cntLineComment() {
  const AdaStageScope stage(ADA_STAGE_COUNTERS);
  if (!top()) return;
  countLine(kComment, 0);
  pendingEnds();
}

void cntLineCode(uint32_t line) {
  const AdaStageScope stage(ADA_STAGE_COUNTERS);
  CntRecord *t = top();
  if (!t) return;
  countLine(kCode, line);
  // A block's closing line has just been counted as declarative, and executable counting resumes
  // with the next line. This must come before pendingEnds, which may pop the record that t points
  // to.
  if (cnt.blockEnd) {
    t->executable = 1;
    cnt.blockEnd = false;
  }
  pendingEnds();
}

void cntLineCodeComment(uint32_t line) {
  const AdaStageScope stage(ADA_STAGE_COUNTERS);
  if (!top()) return;
  countLine(kCodeComment, line);
  pendingEnds();
}

void cntCommentLine() {
  if (CntRecord *t = top()) {
    t->ownLines++;
    t->ownCommentLines++;
    t->lines++;
    t->commentLines++;
  }
}

// Moves a comment line from the record below to the top one. The lower record loses it from its
// own counts but keeps it in its cumulative counts, which include nested units.
void cntCommentLineMoved() {
  if (!top()) return;
  cntCommentLine();
  if (cnt.stack.size() > 1) {
    CntRecord &below = cnt.stack[cnt.stack.size() - 2];
    below.ownLines--;
    below.ownCommentLines--;
  }
}

void cntUnitPending() {
  if (!top()) return;
  CntRecord r = fresh(1);
  r.pending = 1;
  cnt.stack.push_back(r);
}

// A record opened by cntUnitPending is claimed here instead of pushing a second one. It began with
// complexity 1, so flag 0 has to lower it to 0.
void cntUnitStart(int flag) {
  CntRecord *t = top();
  if (!t) return;
  if (t->pending) {
    t->pending = 0;
    if (flag == 0) t->cyclomatic = t->modifiedCyclomatic = t->strictCyclomatic = 0;
    return;
  }
  cnt.stack.push_back(fresh(flag ? 1 : 0));
}

void cntUnitName(ASYMHandle unit) {
  if (!top()) return;
  cnt.pendingEnds++;
  // The search runs from the top down because ended units stay on the stack until the line ends.
  // With two units ending on one line, the inner one is named first and the outer name then passes
  // over it to the record below.
  for (auto r = cnt.stack.rbegin(); r != cnt.stack.rend(); ++r)
    if (asymHandleIsNull(r->unit)) {
      r->unit = unit;
      return;
    }
}

void cntUnitMerge() {
  if (CntRecord *t = top()) t->merge = 1;
}

void cntExecBegin(uint32_t line) {
  if (CntRecord *t = top()) {
    cnt.beginLine = line;
    t->executable = 1;
  }
}

void cntExecEnd() {
  if (CntRecord *t = top()) t->executable = 0;
}

void cntBlockEnd() {
  if (CntRecord *t = top()) {
    t->executable = 0;
    cnt.blockEnd = true;
  }
}

// Assigns rather than adds: a record started with flag 0 has complexity 0 and gets the base value
// of 1 here.
void cntInitPart() {
  if (CntRecord *t = top()) t->cyclomatic = t->modifiedCyclomatic = t->strictCyclomatic = 1;
}

// A non-zero flag counts the item but not a statement, and only outside an executable part. Inside
// one the flag has no effect.
void cntStatement(int flag) {
  CntRecord *t = top();
  if (!t) return;
  const bool exe = t->executable != 0;
  if (exe) {
    t->ownExeStatements++;
  } else {
    t->ownDeclItems++;
    if (flag == 0) t->ownDeclStatements++;
  }
  for (CntRecord &r : cnt.stack) {
    if (exe) {
      r.exeStatements++;
    } else {
      r.declItems++;
      if (flag == 0) r.declStatements++;
    }
  }
}

void cntIf() {
  allThree(1);
  nestIn();
}
void cntElsif() { allThree(1); }
void cntIfEnd() { nestOut(); }

// The decrement offsets one alternative. A case with three alternatives thus adds 3 - 1 = 2 to the
// cyclomatic and strict values, while the modified value rises by 1 however many there are.
void cntCase() {
  if (CntRecord *t = top()) {
    t->modifiedCyclomatic++;
    t->cyclomatic--;
    t->strictCyclomatic--;
  }
  nestIn();
}

void cntCaseAlternative() {
  if (CntRecord *t = top()) {
    t->cyclomatic++;
    t->strictCyclomatic++;
  }
}

void cntCaseEnd() { nestOut(); }
void cntLoop() { nestIn(); }

void cntWhileLoop() {
  allThree(1);
  nestIn();
}

void cntForLoop() {
  if (cnt.countForLoops) allThree(1);
  nestIn();
}

void cntLoopEnd() { nestOut(); }
void cntExitWhen() { allThree(1); }
void cntBlock() { nestIn(); }
void cntBlockNestEnd() { nestOut(); }
void cntSelect() { nestIn(); }
void cntSelectOr() { allThree(1); }
void cntSelectElse() { allThree(1); }
void cntThenAbort() { allThree(2); }
void cntSelectEnd() { nestOut(); }
void cntAcceptDo() { nestIn(); }
void cntAcceptEnd() { nestOut(); }

// Touches the strict value only, and only with the conditions option on; cntShortCircuit raises it
// regardless of the option.
void cntLogicalOp() {
  if (CntRecord *t = top())
    if (cnt.countConditions) t->strictCyclomatic++;
}

void cntShortCircuit() {
  if (CntRecord *t = top()) t->strictCyclomatic++;
}

void cntHandler() {
  if (cnt.countHandlers) allThree(1);
}
