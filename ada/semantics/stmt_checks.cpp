// The checks of the statement semantics: assignments (their sides brought to one type, the target
// a variable whose references become sets), procedure and entry calls, case statements and their
// choices, returns against the enclosing unit's result type, raises, requeues, delays and aborts.
#include <string>

#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"

namespace {

// Null and empty texts count alike as "no text", so callers need not tell them apart.
bool hasText(const char *text) { return text && *text; }
const char *textOf(const RslvExpr *e) { return e && e->text ? e->text : ""; }
const char *textOf(const RslvName *n) { return n && n->text ? n->text : ""; }

// Drops whatever the resolver still holds, so its error does not linger beside the stmt one. The
// text is rebuilt from both sides: target "A" and value "B + 1" give "A := B + 1".
int assignmentError(int code, RslvExpr *target, RslvExpr *value) {
  rslvErrClear();
  const std::string text = std::string(textOf(target)) + " := " + textOf(value);
  return stmt_ErrSet(code, text.c_str());
}

// Null stands for "no resolution"; in a case record this later switches off the checking of the
// choices.
AcDeclEntity *typeOf(const RslvExpr *e) { return e && e->resolution ? e->resolution->type : nullptr; }

// Neither side is resolved: the one type both can take, each resolved to it.
int assignmentCommonType(RslvExpr *target, RslvExpr *value) {
  // The count and the single type are read before the list is destroyed. No common type gives 108,
  // two or more give 102 as ambiguous, and exactly one is then imposed on both sides.
  LsList *common = nullptr;
  rslvCommonTypes2(target->context, target->possibleTypes, value->possibleTypes, &common);
  const int32_t count = lsCount(common);
  AcDeclEntity *type = count == 1 ? *static_cast<AcDeclEntity **>(common->first->datum) : nullptr;
  lsDestroy(common);
  if (count == 0) return assignmentError(108, target, value);
  if (count > 1) return assignmentError(102, target, value);
  // The value is tried only once the target has resolved. A failure of either is 106 whatever the
  // resolver's code was, without the renumbering of stmt_RslvErrTake: a resolver 103 gives 106
  // here, not 102. The text is taken over before the clear.
  if (rslvResolveExprToType(target, type) != 0 || rslvResolveExprToType(value, type) != 0) {
    const int code = stmt_ErrSet(106, rslvErrText());
    rslvErrClear();
    return code;
  }
  return 0;
}

// Decides whether the target may be assigned to. A target without a resolution or declaration
// fails first; one with a prefix, or one that was rematched, passes without a look at its
// declaration. For the rest the declaration must be a variable or a function, and a kind that
// cannot be read counts as AL_KIND_OTHER, leaving the answer to alIsVariable.
bool isVariable(const RslvExpr *target, bool rematched) {
  const RslvResolved *r = target->resolution;
  if (!r || !r->entity.declaration) return false;
  if (!asymHandleIsNull(r->prefix) || rematched) return true;
  int16_t kind = AL_KIND_OTHER;
  if (alDeclKind(stmt_Store(), r->entity.declaration, &kind) != 0) kind = AL_KIND_OTHER;
  return kind == AL_KIND_FUNCTION || alIsVariable(stmt_Store(), r->entity.declaration);
}

// Brings one choice to the selector's type. Kind 3 holds two expressions, and the second is
// resolved only if the first succeeds. Other kinds have nothing to resolve and give 0; kind 4 is
// dealt with by stmtCaseWhen before it gets here.
int resolveChoice(RslvChoice *choice, AcDeclEntity *type) {
  switch (choice->kind) {
    case 1:
      return rslvResolveExprToType(static_cast<RslvExpr *>(choice->part1), type);
    case 2:
      return rslvResolveNameToType(static_cast<RslvName *>(choice->part1), type);
    case 3:
      if (const int code = rslvResolveExprToType(static_cast<RslvExpr *>(choice->part1), type); code != 0)
        return code;
      return rslvResolveExprToType(static_cast<RslvExpr *>(choice->part2), type);
    default:
      return 0;
  }
}

}  // namespace

// Resolves in a fixed order: first the target's name, then whichever side is still open against
// the side that is known, and only if both are open through their common types. The variable check
// comes last because it reads the resolution these steps leave in the target.
int stmtAssignment(RslvExpr *target, RslvExpr *value) {
  stmt_ErrSet(0, "");
  if (!target || !value) return 0;
  const bool rematched = rslvResolveTargetName(target, nullptr) != 0;
  if (value->kind == 3 && !rematched) {
    if (const int code = rslvResolveExprToTypes(target); code != 0) {
      if (code != RSLV_ERR_TYPE) return stmt_RslvErrTake();
      rslvErrClear();  // a mismatch is not reported (the variable check decides)
    }
  }
  if (rslvExprIsResolved(target)) {
    // A resolved target dictates the type. A value that does not fit it is no error: the mismatch
    // is cleared and the value simply gets the target's type. Other resolver errors end the check.
    AcDeclEntity *type = typeOf(target);
    if (const int code = rslvResolveExprToType(value, type); code != 0) {
      if (code != RSLV_ERR_TYPE) return stmt_RslvErrTake();
      rslvErrClear();
      rslvExprSetType(value, type);
    }
  } else if (rslvExprIsResolved(value)) {
    // In this direction a mismatch is reported, as 108 with the text of both sides, unlike the
    // case above.
    if (const int code = rslvResolveExprToType(target, typeOf(value)); code != 0) {
      if (code == RSLV_ERR_TYPE) return assignmentError(108, target, value);
      return stmt_RslvErrTake();
    }
  } else if (const int code = assignmentCommonType(target, value); code != 0) {
    return code;
  }
  if (!isVariable(target, rematched)) return stmt_ErrSet(109, textOf(target));
  // isVariable has already turned away a target without a resolution, so the pointer can be
  // followed here. A rematched target leaves its references as they are.
  if (!rematched) decRefsSet(target->resolution->references, 0);
  return stmt_ErrSet(0, "");
}

// Only a labelled call gets a node, a passive one carrying the label; an unlabelled call leaves
// the graph as it was.
int stmtProcCall(AcDeclEntity *declaration, const char *labels, RslvName *name) {
  stmt_ErrSet(0, "");
  if (hasText(labels)) stmt_Node(declaration, FlowGraph::PassiveNode, labels, nullptr);
  if (!name) return 0;
  if (const int code = rslvResolveNameToType(name, nullptr); code != 0) {
    if (code != RSLV_ERR_TYPE) return stmt_RslvErrTake();
    rslvErrClear();  // a call whose value is of another type is still a call
  }
  return 0;
}

// Frees the choice list and the record but not selectorType, which is a borrowed pointer to a
// declaration.
void stmt_FreeCase(StmtCaseRecord *record) {
  if (!record) return;
  lsDestroy(record->choices);
  memFree(record, "stmt_FreeCase");
}

int stmtCASE(AcDeclEntity *declaration, const char *labels, RslvExpr *selector, StmtCaseRecord **record) {
  // Cleared first, so every early return leaves null, which stmtCaseWhen and stmtCaseEnd both
  // accept. A selector that fails to resolve therefore still lets the rest of the statement be
  // processed.
  if (record) *record = nullptr;
  stmt_ErrSet(0, "");
  stmt_Node(declaration, FlowGraph::CaseNode, labels, nullptr);
  if (!selector) return 0;
  if (rslvResolveExprDiscrete(selector) != 0) return stmt_RslvErrTake();
  // The zeroed memory is what starts othersSeen at 0.
  auto *made = static_cast<StmtCaseRecord *>(memAllocZero(sizeof(StmtCaseRecord), "stmtCASE"));
  made->selectorType = typeOf(selector);
  made->choices = rslvChoiceListNew();
  // Without a place to hand the record to, it is freed at once, as nobody could free it later.
  if (record)
    *record = made;
  else
    stmt_FreeCase(made);
  return 0;
}

int stmtCaseWhen(AcDeclEntity *declaration, StmtCaseRecord *record, LsList *choices) {
  stmt_ErrSet(0, "");
  stmt_Node(declaration, FlowGraph::CaseWhenNode, nullptr, nullptr);
  if (!record || !choices) return 0;
  // Stops at the first error, so later choices of the same alternative stay unresolved. othersSeen
  // lives in the record and spans all alternatives: the first kind 4 choice sets it, and a second
  // one, even in a later alternative, gives 113.
  for (LsElement *e = choices->first; e; e = e->next) {
    auto *choice = static_cast<RslvChoice *>(e->datum);
    if (!choice) continue;
    if (choice->kind == 4) {
      if (record->othersSeen) return stmt_ErrSet(113, "");
      record->othersSeen = 1;
      continue;
    }
    // Without a selector type there is nothing to check the choices against.
    if (record->selectorType && resolveChoice(choice, record->selectorType) != 0) return stmt_RslvErrTake();
  }
  return 0;
}

// The node is added even for a null record, so the graph's case is closed after a failed selector
// too. The record must not be used afterwards.
int stmtCaseEnd(AcDeclEntity *declaration, StmtCaseRecord *record) {
  stmt_Node(declaration, FlowGraph::EndCaseNode, nullptr, nullptr);
  stmt_FreeCase(record);
  return stmt_ErrSet(0, "");
}

int stmtReturn(ASYMHandle region, const char *labels, RslvExpr *expression) {
  stmt_ErrSet(0, "");
  stmt_Node(region.declaration, FlowGraph::ReturnNode, labels, nullptr);
  if (!expression) return 0;
  int16_t kind = ASYM_NONE;
  if (asymSymKind(region, &kind) != 0) kind = ASYM_NONE;
  ASYMHandle unit = region;
  // An entry, a block or an exception region has no result type of its own to check against, so
  // the enclosing unit's is used: a return within a block is checked against the unit around that
  // block. Any other kind, including one that could not be read, is taken as the unit itself.
  if (kind == ASYM_ENTRY || kind == ASYM_BLOCK || kind == ASYM_EXCEPTION) {
    if (asymEnclosingUnit(region, &unit) != 0) {
      asymErrClear();
      return stmt_ErrSet(100, "");
    }
  }
  if (rslvResolveExprToType(expression, asymSymType(unit)) != 0) return stmt_RslvErrTake();
  return 0;
}

// The name must come in already resolved; nothing is resolved here, and an unresolved one is 105
// with its text. A null name passes.
int stmtRaise(AcDeclEntity *declaration, const char *labels, RslvName *name) {
  stmt_ErrSet(0, "");
  stmt_Node(declaration, FlowGraph::RaiseNode, labels, nullptr);
  if (name && !rslvNameIsResolved(name)) return stmt_ErrSet(105, textOf(name));
  return 0;
}

int stmtReraise(AcDeclEntity *declaration, const char *labels) {
  stmt_Node(declaration, FlowGraph::RaiseNode, labels, nullptr);
  return stmt_ErrSet(0, "");
}

// Checks the name as stmtRaise does, but adds a node only when there is a label to carry.
int stmtRequeue(AcDeclEntity *declaration, const char *labels, RslvName *name) {
  stmt_ErrSet(0, "");
  if (hasText(labels)) stmt_Node(declaration, FlowGraph::PassiveNode, labels, nullptr);
  if (name && !rslvNameIsResolved(name)) return stmt_ErrSet(105, textOf(name));
  return 0;
}

int stmtDelay(AcDeclEntity *declaration, const char *labels, RslvExpr *expression) {
  if (hasText(labels)) stmt_Node(declaration, FlowGraph::PassiveNode, labels, nullptr);
  // A delay whose expression is no duration is not reported.
  if (expression && rslvResolveExprDuration(expression) != 0) rslvErrClear();
  return stmt_ErrSet(0, "");
}

// Adds no node. Each name with a resolution has its references passed to decRefLastAbort; empty
// elements and unresolved names are skipped, and the result is 0 even for a null list.
int stmtAbort(AcDeclEntity *, const char *, LsList *names) {
  for (LsElement *e = names ? names->first : nullptr; e; e = e->next) {
    auto *name = static_cast<RslvName *>(e->datum);
    if (name && name->resolution) decRefLastAbort(name->resolution->references);
  }
  return stmt_ErrSet(0, "");
}
