// Grammar actions of statements: each statement goes to its semantic operation
// with the region, its labels (one text, freed after each statement) and the
// positions of its keywords; loops, blocks, accept bodies and exception
// handlers open regions of their own; the counters hear every statement,
// nesting and decision.
#include <cstdint>
#include <cstring>

#include "ada/front/action_values.h"
#include "ada/front/actions.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/parse_state.h"

namespace {

// Turns reductions of the statement grammar into calls on the semantic layer (exp), the metrics
// counters (cnt) and the comment hooks (cmmt), all working on the one shared parser state S. A
// compound statement is spread over several actions: the opening one saves what it replaces, such
// as the region in S.context or the case in S.caseStmt, in its grammar value, and a later one puts
// that back, so they must run in source order. S.labels gathers label texts until the statement
// they stand before has received them. Switches such as S.inCondition, call matching and end
// references are set by one action and undone by a later one.
enum : int { kWhile = 343, kFor = 328 };

YaccState &S = yaccState;

// Must run after the semantic call that receives S.labels. The null matters as much as the free:
// actLabelAdd tests the pointer to choose between starting a new text and extending the old one.
void labelsDone() {
  memFree(S.labels, "yyparse");
  S.labels = nullptr;
}

// Closing step of simple statements. Compound ones call labelsDone when they open and count
// themselves when they end, so an if with two assignments inside is counted after both of them.
void statementDone() {
  labelsDone();
  cntStatement(0);
}

// A choice (when there is one) first in a list of choices.
void choiceFirst(const AdaValue &choice, const AdaValue &choices) {
  if (choice.pointer && choices.pointer) lsAdd(actList(choices), LS_FIRST, choice.pointer);
}

}  // namespace

// A failed conversion is not reported here; the null pointer in the value is the sole sign of it.
void actLoopRange(AdaValue &value, const AdaValue &range) {
  ExpNode *result = nullptr;
  const int status = expDscrRngRng(actNode(range), &result);
  actSetPointer(value, status == 0 ? result : nullptr);
}

void actLoopRangeName(AdaValue &value, const AdaValue &name, const AdaValue &rangeConstraint) {
  // Starts as null so that the value holds a defined pointer even if the call fails without
  // setting a result.
  ExpNode *result = nullptr;
  actReport(expDscrRngNameRngC(actNode(name), actNode(rangeConstraint), &result));
  actSetPointer(value, result);
}

// Puts exception references back to plain use, the state that actHandlerWhen and actRaiseStart
// change for the names that follow them.
void actStatement() { expExcptnRefUse(); }

void actProcedureCall(const AdaValue &name, const AdaValue &semicolon) {
  actReport(expStmtProcCall(S.context, S.labels, actNode(name), semicolon.line, semicolon.column));
  statementDone();
}

void actLabel(AdaValue &value, const AdaValue &name) {
  expStmtLabel(S.context, name.text, name.line, name.column);
  // The value takes over the name's text pointer, so the text must not be freed here; actLabelAdd
  // frees it once it has joined it to S.labels.
  value = name;
}

void actNullStatement(const AdaValue &nullToken, const AdaValue &semicolon) {
  expStmtPassive(S.context, S.labels, nullToken.line, nullToken.column, semicolon.line, semicolon.column);
  // This token carries a text of its own that no later action receives, so it is released here.
  actTextFree(nullToken);
  statementDone();
}

void actAssignment(const AdaValue &name, const AdaValue &expression, const AdaValue &semicolon) {
  actReport(expStmtAssignment(S.context, S.labels, actNode(name), actNode(expression), semicolon.line,
                              semicolon.column));
  statementDone();
}

// Raises the flag for conditions that need no counter call at their start. The action that
// receives the finished condition has to lower it again, as actWhileScheme, actWhenCondition and
// actSelectGuard do.
void actConditionStart() { S.inCondition = 1; }

void actIfStart() {
  cntIf();
  S.inCondition = 1;
}

void actIfThen(const AdaValue &ifToken, const AdaValue &condition, const AdaValue &thenToken) {
  // The condition has been parsed in full by now, so the flag falls before the statements of the
  // branch are read.
  S.inCondition = 0;
  actReport(expStmtIf(S.context, S.labels, actNode(condition), ifToken.line, ifToken.column, thenToken.line,
                      thenToken.column));
  // The labels belong to the if itself; left in place they would pass to the first statement of
  // its branch. The count waits for actIfEnd.
  labelsDone();
}

void actIfEnd(const AdaValue &end, const AdaValue &semicolon) {
  expStmtIfEnd(S.context, end.line, end.column, semicolon.line, semicolon.column);
  cntIfEnd();
  cntStatement(0);
}

void actCaseIs(AdaValue &value, const AdaValue &caseToken, const AdaValue &expression, const AdaValue &isToken) {
  // Saving must come before the call below, which overwrites S.caseStmt. With case B inside case
  // A, the value keeps A while S.caseStmt becomes B, and actCaseEnd then brings A back.
  actSetPointer(value, S.caseStmt);  // the enclosing case statement, back at the end
  actReport(expStmtCASE(S.context, S.labels, actNode(expression), caseToken.line, caseToken.column, isToken.line,
                        isToken.column, &S.caseStmt));
  // openCases holds the cases that have begun and not yet ended; a null statement is not entered.
  if (S.caseStmt) S.openCases.push_back(S.caseStmt);
  labelsDone();
}

void actCaseEnd(const AdaValue &saved, const AdaValue &end, const AdaValue &semicolon) {
  cntCaseEnd();
  expStmtCaseEnd(S.context, S.caseStmt, end.line, end.column, semicolon.line, semicolon.column);
  // The finished case leaves openCases while S.caseStmt still points to it; after the next line
  // the pointer would name the enclosing case instead.
  std::erase(S.openCases, S.caseStmt);
  S.caseStmt = saved.pointer;
  statementDone();
}

void actCaseWhen(const AdaValue &when, const AdaValue &choice, const AdaValue &choices, const AdaValue &arrow) {
  // The list has to be complete before the alternative is built from it.
  choiceFirst(choice, choices);
  actReport(expStmtCaseWhen(S.context, S.caseStmt, actList(choices), when.line, when.column, arrow.line,
                            arrow.column));
}

void actLoopId(AdaValue &value, const AdaValue &id) {
  // The enclosing region is saved before expStmtLoopId replaces S.context with the loop's own;
  // actLoopEnd restores it from this value.
  actSetHandle(value, S.context);
  // The labels stay for the loop's own node (expStmtLoop), after the iteration scheme.
  actReport(expStmtLoopId(S.context, S.labels, id.text, id.line, id.column, id.line, id.column, &S.context));
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

void actLoopStart(const AdaValue &id, const AdaValue &scheme, const AdaValue &loop) {
  // loopKind was left by the iteration scheme: actWhileScheme and actForScheme set their constant
  // and actSchemeNone sets 0, which falls through to the plain loop.
  if (S.loopKind == kWhile) cntWhileLoop();
  else if (S.loopKind == kFor) cntForLoop();
  else cntLoop();
  // Cleared once used, so that the kind of this loop does not carry over to a later one.
  S.loopKind = 0;
  expStmtLoop(S.context, S.labels, id.text, id.line, id.column, actNode(scheme), loop.line, loop.column);
  labelsDone();
}

void actLoopEnd(const AdaValue &saved, const AdaValue &id, const AdaValue &end, const AdaValue &name,
                const AdaValue &semicolon) {
  // Both closing calls need the loop's region, so S.context goes back to the saved one after them.
  // The loop's identifier text is freed here because actLoopStart still needed it.
  expStmtLoopEnd(S.context, end.line, end.column, semicolon.line, semicolon.column);
  actReport(expEndLoopContext(S.context, actNode(name)));
  S.context = saved.handle;
  actTextFree(id);
  cntLoopEnd();
  cntStatement(0);
}

void actWhileScheme(AdaValue &value, const AdaValue &whileToken, const AdaValue &condition) {
  // Ends the condition before the loop body is read; the kind set below is what actLoopStart
  // counts by.
  S.inCondition = 0;
  ExpNode *result = nullptr;
  actReport(expIterSchemeWhile(whileToken.line, whileToken.column, actNode(condition), &result));
  S.loopKind = kWhile;
  actSetPointer(value, result);
}

// Type references are cleared before the range of the for scheme and set again by actForScheme, so
// the two must stay paired.
void actForStart() { expTypeRefClear(); }

void actForScheme(AdaValue &value, const AdaValue &forToken, const AdaValue &identifier, const AdaValue &reverse,
                  const AdaValue &range) {
  expTypeRefSet();
  ExpNode *result = nullptr;
  actReport(expIterSchemeFor(S.context, forToken.line, forToken.column, identifier.text, identifier.line,
                             identifier.column, reverse.integer, actNode(range), &result));
  // The identifier's text is an argument of the call above and can go only after it.
  actTextFree(identifier);
  actSetPointer(value, result);
  S.loopKind = kFor;
}

void actBlockBegin(const AdaValue &begin) {
  cntBlock();
  // After actDeclare the labels are already gone, but actDeclarePartNone leaves them, so a block
  // without declarations hands them over here as well. They are freed before the first inner
  // statement.
  actReport(expStmtBlockBegin(S.context, S.labels, begin.line, begin.column));
  labelsDone();
  cntExecBegin(lexLine());
}

void actBlockEnd(const AdaValue &id, const AdaValue &saved, const AdaValue &end, const AdaValue &designator) {
  cntBlockEnd();
  cntBlockNestEnd();
  expEndRefOff();
  // The end name is checked against the block's region, so this precedes the restore;
  // expStmtBlockEnd below then gets the enclosing region.
  actReport(expEndContext(S.context, end.line, end.column, actList(designator)));
  S.context = saved.handle;
  actReport(expStmtBlockEnd(S.context));
  actTextFree(id);
  cmmtDeclClear();
  cntStatement(0);
}

void actExit(const AdaValue &exitToken, const AdaValue &name, const AdaValue &semicolon) {
  actReport(expStmtExit(S.context, S.labels, actNode(name), exitToken.line, exitToken.column, semicolon.line,
                        semicolon.column));
  statementDone();
}

void actExitWhen(const AdaValue &exitToken, const AdaValue &name, const AdaValue &condition,
                 const AdaValue &semicolon) {
  actReport(expStmtExitWhen(S.context, S.labels, actNode(name), actNode(condition), exitToken.line,
                            exitToken.column, semicolon.line, semicolon.column));
  statementDone();
}

void actReturn(const AdaValue &returnToken, const AdaValue &expression, const AdaValue &semicolon) {
  actReport(expStmtReturn(S.context, S.labels, actNode(expression), returnToken.line, returnToken.column,
                          semicolon.line, semicolon.column));
  statementDone();
}

// Unknown entities are switched off while the target name is parsed; actGoto switches them on
// again before it builds the statement.
void actGotoStart() { expUnknownEntitiesOff(); }

void actGoto(const AdaValue &gotoToken, const AdaValue &target, const AdaValue &semicolon) {
  expUnknownEntitiesOn();
  actReport(expStmtGoto(S.context, S.labels, actNode(target), gotoToken.line, gotoToken.column, semicolon.line,
                        semicolon.column));
  statementDone();
}

// Turned off ahead of a name that is not to be matched as a call; actAcceptName turns it on again
// once the accept's entry name is read.
void actCallMatchOff() { expCallMatchOff(); }

void actAcceptName(AdaValue &value, const AdaValue &acceptToken, const AdaValue &name) {
  expCallMatchOn();
  // Saves the region around the accept, which actAccept restores. The entry name's text stays
  // alive until then too.
  actSetHandle(value, S.context);
  actReport(expStmtAccept(S.context, S.labels, name.text, name.line, name.column, acceptToken.line,
                          acceptToken.column, &S.context));
  labelsDone();
  cmmtDeclClearAll();
}

void actAccept(const AdaValue &name, const AdaValue &saved, const AdaValue &body, const AdaValue &semicolon) {
  actTextFree(name);
  S.context = saved.handle;
  // Runs in the enclosing region, hence after the restore. The integer is 1 when actAcceptBody
  // closed a body and 0 when actAcceptNoBody found none.
  actReport(expStmtAcceptProfile(S.context, S.labels, body.integer, semicolon.line, semicolon.column));
  statementDone();
}

void actRequeue(const AdaValue &requeueToken, const AdaValue &name, const AdaValue &semicolon) {
  // The name is already parsed, so off and on enclose just the semantic call.
  expCallMatchOff();
  actReport(expStmtRequeue(S.context, S.labels, actNode(name), requeueToken.line, requeueToken.column,
                           semicolon.line, semicolon.column));
  expCallMatchOn();
  statementDone();
}

void actDelay(const AdaValue &delayToken, const AdaValue &expression, const AdaValue &semicolon) {
  actReport(expStmtDelay(S.context, S.labels, actNode(expression), delayToken.line, delayToken.column,
                         semicolon.line, semicolon.column));
  statementDone();
}

// The labels were handed over by actSelectStart; the caller decides through clearDecls whether the
// pending comment declarations are dropped too. The select is counted here, at its end.
void actSelectEnd(const AdaValue &end, const AdaValue &semicolon, int clearDecls) {
  expStmtSelectEnd(S.context, end.line, end.column, semicolon.line, semicolon.column);
  labelsDone();
  if (clearDecls) cmmtDeclClear();
  cntSelectEnd();
  cntStatement(0);
}

void actSelectStart(const AdaValue &selectToken) {
  expStmtSelect(S.context, S.labels, selectToken.line, selectToken.column);
  labelsDone();
  cntSelect();
}

void actSelectElse(const AdaValue &elseToken) {
  cntSelectElse();
  expStmtSelectElse(S.context, elseToken.line, elseToken.column);
}

void actSelectOr(const AdaValue &orToken) {
  cntSelectOr();
  expStmtSelectOr(S.context, orToken.line, orToken.column);
}

void actThenAbort(const AdaValue &thenToken, const AdaValue &abortToken) {
  cntThenAbort();
  expStmtSelectThenAbort(S.context, thenToken.line, thenToken.column, abortToken.line, abortToken.column);
}

void actAbort(const AdaValue &abortToken, const AdaValue &name, const AdaValue &names, const AdaValue &semicolon) {
  // The first name arrives apart from the rest and goes to the front: T1 with the list T2, T3
  // becomes T1, T2, T3.
  expNameListAdd(actList(names), LS_FIRST, actNode(name));
  actReport(expStmtAbort(S.context, S.labels, actList(names), abortToken.line, abortToken.column, semicolon.line,
                         semicolon.column));
  statementDone();
}

void actHandlerWhen() {
  cntHandler();
  // Names read from here on are references that handle an exception; actHandler returns to plain
  // use once the choices are complete.
  expExcptnRefHandle();
}

void actHandler(AdaValue &value, const AdaValue &when, const AdaValue *identifier, const AdaValue &choice,
                const AdaValue &choices) {
  // The parameter is optional: a null identifier means a handler without one, and nothing is then
  // freed at the end.
  ExpStringRef *parameter =
      identifier ? expStringRefCreate(identifier->text, identifier->line, identifier->column) : nullptr;
  choiceFirst(choice, choices);
  // The handler opens a region of its own through the call below; the saved one can be put back by
  // actRestoreContext.
  actSetHandle(value, S.context);
  actReport(expStmtExcptHandler(S.context, when.line, when.column, parameter, actList(choices), &S.context));
  expExcptnRefUse();
  if (identifier) actTextFree(*identifier);
}

void actRestoreContext(const AdaValue &saved) { S.context = saved.handle; }

void actExceptionChoice(AdaValue &value, const AdaValue &name) {
  ExpNode *result = nullptr;
  actReport(expExptnChoiceName(actNode(name), &result));
  actSetPointer(value, result);
}

void actOthersChoice(AdaValue &value) {
  // As in actLoopRange, failure shows as a null pointer and is not reported.
  ExpNode *result = nullptr;
  const int status = expChoiceOthers(&result);
  actSetPointer(value, status == 0 ? result : nullptr);
}

void actRaiseStart() { expExcptnRefRaise(); }

void actRaise(const AdaValue &raiseToken, const AdaValue &name, const AdaValue &semicolon) {
  actReport(expStmtRaise(S.context, S.labels, actNode(name), raiseToken.line, raiseToken.column, semicolon.line,
                         semicolon.column));
  labelsDone();
  // Undoes actRaiseStart after the raise has been built, so later names count as plain uses.
  expExcptnRefUse();
  cntStatement(0);
}

void actLabelsNone() { labelsDone(); }  // a statement cut short by a syntax error may have left its labels

void actLabelAdd(const AdaValue &label) {
  if (!S.labels) {
    S.labels = memString(label.text, "yyparse");
  } else {
    // Room for both texts, the blank and the closing zero: "L1" and "L2" need 2 + 1 + 2 + 1 = 6
    // bytes for "L1 L2". The old text is freed only after it has been copied.
    char *joined = static_cast<char *>(memAlloc(uint32_t(std::strlen(S.labels) + 1 + std::strlen(label.text) + 1), "yyparse"));
    std::strcpy(joined, S.labels);
    std::strcat(joined, " ");
    std::strcat(joined, label.text);
    memFree(S.labels, "yyparse");
    S.labels = joined;
  }
  actTextFree(label);
}

void actElsifStart() {
  S.inCondition = 1;
  cntElsif();
}

// Takes no labels, since an elsif is a part of an if whose labels actIfThen has already handed
// over.
void actElsifThen(const AdaValue &elsifToken, const AdaValue &condition, const AdaValue &thenToken) {
  S.inCondition = 0;
  actReport(expStmtElsif(S.context, actNode(condition), elsifToken.line, elsifToken.column, thenToken.line,
                         thenToken.column));
}

void actElse(const AdaValue &elseToken) { expStmtElse(S.context, elseToken.line, elseToken.column); }

void actStatementIdNone(AdaValue &value) {
  value = AdaValue{};
  // With no identifier the lexer's current position stands in, so that the region opened later
  // still has a place in the source.
  value.line = lexLine();
  value.column = lexColumn();
  S.statementId = YaccStatementId{nullptr, value.line, value.column};
}

// Shares the name's text and does not copy it, so the text has to live until the block's region
// has been opened with it.
void actStatementId(const AdaValue &name) { S.statementId = YaccStatementId{name.text, name.line, name.column}; }

void actSchemeNone(AdaValue &value) {
  value = AdaValue{};
  S.loopKind = 0;
}

void actFlag(AdaValue &value, int flag) { actSetInteger(value, flag); }

// Opens the block's region when no declare keyword gives a position, using the lexer's instead.
// The labels are deliberately not released, as actBlockBegin passes them on again.
void actDeclarePartNone(AdaValue &value) {
  actSetHandle(value, S.context);
  const LexPosition at = lexPosition();
  actReport(expStmtBlockId(S.context, S.labels, S.statementId.text, S.statementId.line, S.statementId.column,
                           at.line, at.column, &S.context));
  yaccPendingDeclsSet(S.context);
  cmmtDeclClear();
}

void actDeclare(AdaValue &value, const AdaValue &declareToken) {
  // Executable counting pauses for the declarations and resumes with cntExecBegin in
  // actBlockBegin.
  cntExecEnd();
  actSetHandle(value, S.context);
  actReport(expStmtBlockId(S.context, S.labels, S.statementId.text, S.statementId.line, S.statementId.column,
                           declareToken.line, declareToken.column, &S.context));
  // A body among the declarations would otherwise receive the block's labels at its own begin, in
  // actBodyBegin.
  labelsDone();
  yaccPendingDeclsSet(S.context);
  cmmtDeclNew();
}

void actWhenCondition(AdaValue &value, const AdaValue &condition) {
  S.inCondition = 0;
  cntExitWhen();
  actSetPointer(value, condition.pointer);
}

void actEntryIndex(const AdaValue &index) { expStmtExprOnly(S.context, S.labels, actNode(index)); }

// The 0 passed on and stored in the value says that the accept has no body; actAccept reads it as
// body.integer.
void actAcceptNoBody(AdaValue &value) {
  actReport(expStmtAcceptDo(S.context, S.labels, 0));
  labelsDone();
  actSetInteger(value, 0);
}

void actAcceptDo() {
  cntAcceptDo();
  actReport(expStmtAcceptDo(S.context, S.labels, 1));
  labelsDone();
}

// Prepares for the name after end: call matching goes off and end references on, and actAcceptBody
// reverses both.
void actAcceptEndStart() {
  cntAcceptEnd();
  expCallMatchOff();
  expEndRefOn();
}

void actAcceptBody(AdaValue &value, const AdaValue &end, const AdaValue &designator) {
  actReport(expEndContext(S.context, end.line, end.column, actList(designator)));
  expCallMatchOn();
  expEndRefOff();
  // Still given the accept's own region, unlike in actBlockEnd; the enclosing one comes back later
  // in actAccept.
  actReport(expStmtBlockEnd(S.context));
  cmmtDeclClear();
  actSetInteger(value, 1);
}

void actSelectGuard(const AdaValue &when, const AdaValue &condition, const AdaValue &arrow) {
  S.inCondition = 0;
  actReport(expStmtSelectGuard(S.context, actNode(condition), when.line, when.column, arrow.line, arrow.column));
}

void actTerminate(const AdaValue &terminateToken, const AdaValue &semicolon) {
  expStmtTerminate(S.context, S.labels, terminateToken.line, terminateToken.column, semicolon.line,
                   semicolon.column);
  statementDone();
}

void actChoicesCreate(AdaValue &value) {
  LsList *choices = nullptr;
  // Failure leaves a null list, which choiceFirst and actChoicesAppend accept by adding nothing.
  if (expChoiceListCreate(&choices) != 0) choices = nullptr;
  actSetPointer(value, choices);
}

void actChoicesAppend(AdaValue &value, const AdaValue &choices, const AdaValue &choice) {
  // A choice that could not be built is skipped and the list goes on with the others.
  if (choice.pointer && choices.pointer) lsAdd(actList(choices), LS_LAST, choice.pointer);
  actSetPointer(value, choices.pointer);
}

void actCodeStatement(const AdaValue &expression, const AdaValue &semicolon) {
  expStmtKeywordExpr(S.context, S.labels, actNode(expression), semicolon.line, semicolon.column);
  statementDone();
}
