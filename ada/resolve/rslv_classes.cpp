// Expressions required to be of a class of types rather than of one type: integer (ranges, numbers
// of digits), real (deltas), scalar (range bounds), discrete (case selectors, loop ranges), Boolean
// (conditions), Duration (delays) and access (the target of an assignment of null). One procedure
// with a row of differences per member.
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"

namespace {

// Decides whether an expression fits a context that asks for a class of types, and resolves it
// when it does. The public entries hand resolveToClass a constant row that supplies the class test
// and the error codes. An existing resolution is judged by its type; otherwise the expression's
// kind decides, and names pass to nameToClass, which narrows the name's possible types in place. A
// one-value aggregate and a statically converted operand go back through the row's self entry.
// Results are codes, with 0 for success.
enum class Several { Ambiguous, StaticInteger, StaticReal };

struct Member {
  // 1 when the type is of the class, 0 when not; 115 when package Standard is missing.
  int (*accepts)(AcDeclEntity *type, int *yes);
  bool (*stays)(AcDeclEntity *type);  // kept in a name's list of possible types
  int wrong;                          // the code of a resolved expression of another class
  int nameFails;                      // the code when the one possible type does not resolve the name
  bool nameText;                      // that error names the name (else the expression)
  // Used when more than one possible type is accepted: Ambiguous fails with RSLV_ERR_UNRESOLVED,
  // while the static choices first try to convert the operand as an integer or a real value.
  Several several;
  int unresolved;   // null, strings and allocators without a resolution
  int other;        // any other kind
  int shortCircuit; // kind 6
  bool rebuildsPossibleTypes;
  int (*self)(RslvExpr *e);
};

int16_t markClass(AcDeclEntity *type) { return rslv_TypeMarkClass(type); }

bool in(int16_t cls, std::initializer_list<int16_t> classes) {
  for (int16_t c : classes)
    if (c == cls) return true;
  return false;
}

int integerClass(AcDeclEntity *t, int *yes) {
  *yes = in(markClass(t), {AL_CLASS_INTEGER, AL_CLASS_FORMAL_RANGE});
  return 0;
}
int realClass(AcDeclEntity *t, int *yes) {
  *yes = in(markClass(t), {AL_CLASS_FLOAT, AL_CLASS_FIXED, AL_CLASS_FORMAL_DIGITS, AL_CLASS_FORMAL_DELTA});
  return 0;
}
int scalarClass(AcDeclEntity *t, int *yes) {
  *yes = t && in(markClass(t), {AL_CLASS_INTEGER, AL_CLASS_FLOAT, AL_CLASS_FIXED, AL_CLASS_ENUMERATION,
                                AL_CLASS_FORMAL_RANGE, AL_CLASS_FORMAL_DIGITS, AL_CLASS_FORMAL_DELTA,
                                AL_CLASS_FORMAL_DISCRETE});
  return 0;
}
int discreteClass(AcDeclEntity *t, int *yes) {
  *yes = in(markClass(t), {AL_CLASS_INTEGER, AL_CLASS_ENUMERATION, AL_CLASS_FORMAL_RANGE, AL_CLASS_FORMAL_DISCRETE});
  return 0;
}
int accessClass(AcDeclEntity *t, int *yes) {
  *yes = markClass(t) == AL_CLASS_ACCESS;
  return 0;
}
int booleanType(AcDeclEntity *t, int *yes) { return rslv_IsBooleanType(t, yes); }
int durationType(AcDeclEntity *t, int *yes) { return rslv_IsDurationType(t, yes); }

// Narrower than integerClass: a formal range type is accepted and counted, yet taken out of the
// possible types. With one integer type and one formal range type in the list, nameToClass counts
// 2 and keeps 1.
bool staysInteger(AcDeclEntity *t) { return markClass(t) == AL_CLASS_INTEGER; }
bool staysReal(AcDeclEntity *t) {
  int yes = 0;
  realClass(t, &yes);
  return yes;
}
bool staysScalar(AcDeclEntity *t) {
  return in(markClass(t), {AL_CLASS_INTEGER, AL_CLASS_FLOAT, AL_CLASS_FIXED, AL_CLASS_ENUMERATION});
}
bool staysDiscrete(AcDeclEntity *t) { return in(markClass(t), {AL_CLASS_INTEGER, AL_CLASS_ENUMERATION}); }
bool staysAccess(AcDeclEntity *t) { return markClass(t) == AL_CLASS_ACCESS; }
bool staysBoolean(AcDeclEntity *t) {
  int yes = 0;
  return rslv_IsBooleanType(t, &yes) == 0 && yes;
}
// A failed lookup reads as not being Duration; the answer is taken before the error it may have
// recorded is cleared.
bool staysDuration(AcDeclEntity *t) {
  int yes = 0;
  const bool is = rslv_IsDurationType(t, &yes) == 0 && yes;
  rslvErrClear();
  return is;
}

// 0 or 1 for the class test; the code 115 when package Standard is missing.
int test(const Member &m, AcDeclEntity *type, bool *yes) {
  int answer = 0;
  const int code = m.accepts(type, &answer);
  *yes = answer != 0;
  return code;
}

int accepted(const Member &m, RslvExpr *e) {
  if (m.rebuildsPossibleTypes) rslv_PossibleTypesExprFromResolved(e);
  return rslv_ErrSet(0, "");
}

int resolveToClass(const Member &m, RslvExpr *e);

int nameToClass(const Member &m, RslvExpr *e, RslvName *name) {
  AcDeclEntity *last = nullptr;
  int counted = 0;
  LsList *types = name->possibleTypes;
  // The index advances past an entry that stays, since a removal brings the next entry to the same
  // position. From A, B, C with B removed at 2, C is read next at 2 and the count has become 2.
  for (int32_t i = 1; i <= lsCount(types);) {
    AcDeclEntity *t = *static_cast<AcDeclEntity **>(lsGetData(types, i));
    bool yes = false;
    if (const int code = test(m, t, &yes); code != 0) return rslv_ErrSet(code, "");
    if (yes) {
      counted++;
      last = t;
    }
    // Counting and keeping are separate questions, so last may point to a type that has just left
    // the list.
    if (m.stays(t))
      i++;
    else
      lsRemove(types, i);
  }
  if (counted == 0) {
    lsDestroy(e->possibleTypes);
    e->possibleTypes = rslv_TypeListNew();
    return rslv_ErrSet(m.wrong, rslv_ExprText(e));
  }
  if (counted == 1) {
    if (rslvResolveNameToType(name, last) != 0)
      return rslv_ErrSet(m.nameFails, m.nameText ? (name->text ? name->text : "") : rslv_ExprText(e));
    if (const int code = rslvExprResolvedToType(e); code != 0) return code;
    return accepted(m, e);
  }
  lsDestroy(e->possibleTypes);
  e->possibleTypes = rslv_TypeListNew();
  rslvHandleListCopy(e->possibleTypes, types);
  if (m.several == Several::Ambiguous) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, rslv_ExprText(e));
  if (rslv_ConversionOperandStatic(e, m.several == Several::StaticInteger ? 1 : 0) != 0)
    return rslv_ErrSet(RSLV_ERR_UNRESOLVED, rslv_ExprText(e));
  // The converted expression goes through the row's entry again, and a failure there is reported
  // under this row's wrong code.
  if (m.self(e) != 0) return rslv_ErrSet(m.wrong, rslv_ExprText(e));
  return accepted(m, e);
}

int resolveToClass(const Member &m, RslvExpr *e) {
  if (!e) return rslv_ErrSet(m.other, "");
  // Has to come before the look at the resolution, because a call without parameters may gain one
  // here.
  rslv_ResolveCallCandidate(e);
  // Kind 9 is refused through the switch even when it carries a resolution.
  if (e->resolution && e->kind != 9) {
    bool yes = false;
    if (const int code = test(m, e->resolution->type, &yes); code != 0) return rslv_ErrSet(code, "");
    return yes ? accepted(m, e) : rslv_ErrSet(m.wrong, rslv_ExprText(e));
  }
  switch (e->kind) {
    case 4: {
      LsList *associations = static_cast<RslvAggr *>(e->operand)->associations;
      // An empty list ends here too, so code 0 does not prove that the expression has a
      // resolution.
      if (lsCount(associations) != 1) return rslv_ErrSet(0, "");  // accepted without a resolution
      RslvCmponAsc *only = static_cast<RslvCmponAsc *>(associations->first->datum);
      // A single value without a choice is treated like a parenthesised expression: the inner
      // value is resolved for the class, then the outer one takes its resolution from it.
      if (only->kind != 1 || only->part1) return rslv_ErrSet(m.wrong, rslv_ExprText(e));
      if (const int code = m.self(static_cast<RslvExpr *>(only->part2)); code != 0) return code;
      rslvExprResolvedFrom(e);
      return accepted(m, e);
    }
    case 7: return nameToClass(m, e, static_cast<RslvName *>(e->operand));
    case 3:
    case 5:
    case 9: return rslv_ErrSet(m.unresolved, rslv_ExprText(e));
    case 6: return rslv_ErrSet(m.shortCircuit, rslv_ExprText(e));
    default: return rslv_ErrSet(m.other, rslv_ExprText(e));
  }
}

// The rows are filled by position in the field order of Member, so a new or moved field has to be
// matched in all seven.
const Member kInteger = {integerClass, staysInteger, 102, 102, true, Several::StaticInteger, 102, 102, 102, false,
                         rslvResolveExprInteger};
const Member kReal = {realClass, staysReal, 130, 130, true, Several::StaticReal, 130, 130, 130, false,
                      rslvResolveExprReal};
const Member kScalar = {scalarClass, staysScalar, 104, 104, true, Several::Ambiguous, 104, 104, 103, false,
                        rslvResolveExprScalar};
// The one row that rebuilds the possible types. A resolved expression of another class gives 131,
// while a name that cannot be resolved to its one candidate gives 103.
const Member kDiscrete = {discreteClass, staysDiscrete, 131, 103, false, Several::Ambiguous, 131, 103, 103, true,
                          rslvResolveExprDiscrete};
const Member kBoolean = {booleanType, staysBoolean, 129, 103, true, Several::Ambiguous, 129, 103, 103, false,
                         rslvResolveExprBoolean};
const Member kDuration = {durationType, staysDuration, 132, 103, false, Several::Ambiguous, 132, 103, 103, false,
                          rslvResolveExprDuration};
const Member kAccess = {accessClass, staysAccess, 101, 101, true, Several::Ambiguous, 101, 101, 101, false,
                        rslvResolveExprToTypes};

}  // namespace

// Tries to read a name of kind 2 as a call without parameters. It returns no result, so the caller
// has to look at the expression's resolution afterwards.
void rslv_ResolveCallCandidate(RslvExpr *expression) {
  RslvName *name = expression && expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  if (!name || name->kind != 2) return;
  LsList *candidates = static_cast<LsList *>(name->part1);
  // Goes from the end so that a removal does not shift the entries still to be looked at.
  for (int32_t i = lsCount(candidates); i >= 1; i--)
    if (!rslvCheckParams(static_cast<RslvSubprogram *>(lsGetData(candidates, i))->symbol, nullptr))
      lsRemove(candidates, i);
  // None or several left means no decision, but the removals above remain in the name's list.
  if (lsCount(candidates) != 1) return;
  rslvNameFromSingleCandidate(name);
  RslvResolved *call = nullptr;
  if (rslvResolveParams(name, nullptr, 0, &call) == 0 && call) {
    rslvMakeNameResolved(name, call);
    rslvExprResolvedToType(expression);
  }
}

int rslvResolveExprInteger(RslvExpr *expression) { return resolveToClass(kInteger, expression); }
int rslvResolveExprReal(RslvExpr *expression) { return resolveToClass(kReal, expression); }
int rslvResolveExprScalar(RslvExpr *expression) { return resolveToClass(kScalar, expression); }
int rslvResolveExprDiscrete(RslvExpr *expression) { return resolveToClass(kDiscrete, expression); }
int rslvResolveExprBoolean(RslvExpr *expression) { return resolveToClass(kBoolean, expression); }
int rslvResolveExprDuration(RslvExpr *expression) { return resolveToClass(kDuration, expression); }
int rslvResolveExprToTypes(RslvExpr *expression) { return resolveToClass(kAccess, expression); }

// Compares entities by identity, so a different type that merely resembles Duration gets 0.
int rslv_IsDurationType(AcDeclEntity *type, int *yes) {
  *yes = 0;
  ASYMHandle duration{};
  if (const int code = asymLookupDuration(&duration); code != 0) {
    asymErrClear();
    if (code == ASYM_ERR_NO_STANDARD || code == ASYM_ERR_NO_BOOLEAN) return rslv_ErrSet(RSLV_ERR_NO_STANDARD, "");
    // Other lookup failures count as a plain no: the handle is emptied, and the final test
    // requires a declared type, so a null type cannot match a missing Duration.
    duration = ASYMHandle{};
  }
  AcDeclEntity *declared = nullptr;
  alDeclType(rslv_Al(), duration.declaration, &declared);
  *yes = declared && declared == type ? 1 : 0;
  return 0;
}
