// Whether a name or expression, given by its possible types, can be of an expected type, and
// which type it then takes; the common types of two or three operands; and the small predicates
// over resolutions, symbols and texts the resolution steps share.
#include <cstring>
#include <string>
#include <utility>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

ALDatabase *al() { return rslv_Store(); }

int16_t universalOf(AcDeclEntity *type) {
  // The preset value is what callers see if the store delivers nothing: the type then counts as
  // not universal.
  int16_t u = AL_UNIVERSAL_NONE;
  alUniversalKind(al(), type, &u);
  return u;
}

// The class of a type's type mark.
int16_t classOf(AcDeclEntity *type) {
  // The class is asked of the type mark, so a subtype answers with the class of the type it is
  // marked by. Class 0 remains if nothing is delivered.
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  int16_t cls = 0;
  alTypeClass(al(), mark, &cls);
  return cls;
}

AcDeclEntity *baseTypeOf(AcDeclEntity *type) {
  AcDeclEntity *base = nullptr;
  alBaseType(al(), type, &base);
  return base;
}

bool isInteger(int16_t cls) { return cls == AL_CLASS_INTEGER || cls == AL_CLASS_FORMAL_RANGE; }
// Fixed-point classes count as real too; isFixed picks out just those.
bool isReal(int16_t cls) {
  return cls == AL_CLASS_FLOAT || cls == AL_CLASS_FIXED || cls == AL_CLASS_FORMAL_DELTA || cls == AL_CLASS_FORMAL_DIGITS;
}
bool isFixed(int16_t cls) { return cls == AL_CLASS_FIXED || cls == AL_CLASS_FORMAL_DELTA; }

// Whether a candidate X of no universal kind fits T, a universal target.
bool fitsUniversalTarget(int16_t uT, int16_t cX) {
  // Universal fixed accepts fixed-point candidates alone, while universal float accepts each real
  // class. A candidate of class AL_CLASS_FIXED thus fits both, and one of class AL_CLASS_FLOAT
  // fits just the second.
  return (uT == AL_UNIVERSAL_INTEGER && isInteger(cX)) || (uT == AL_UNIVERSAL_FIXED && isFixed(cX)) ||
         (uT == AL_UNIVERSAL_FLOAT && isReal(cX));
}

// The test runs in both directions. A class-wide target accepts a candidate that has it as an
// ancestor, and a class-wide candidate is accepted where it is an ancestor of the target.
bool fitsClassWide(AcDeclEntity *x, AcDeclEntity *t, int16_t cX, int16_t cT) {
  if (cT == AL_CLASS_CLASS_WIDE && rslv_IsClassWideAncestor(t, x)) return true;
  if (cX != AL_CLASS_CLASS_WIDE) return false;
  if (rslv_IsClassWideAncestor(x, t)) return true;
  // The last step is for a specific target with a class-wide candidate: the target's own
  // class-wide type is looked up, and its declared type must be an ancestor of the candidate.
  if (cT == AL_CLASS_CLASS_WIDE) return false;
  AcDeclEntity *classWide = nullptr;
  alClassWideType(al(), t, &classWide);
  if (!classWide) return false;
  AcDeclEntity *declared = nullptr;
  alDeclType(al(), classWide, &declared);
  return rslv_IsClassWideAncestor(declared, x);
}

AcDeclEntity *designatedBase(AcDeclEntity *access) {
  AcDeclEntity *designated = nullptr;
  alAccessedType(al(), access, &designated);
  return baseTypeOf(designated);
}

// Steps of the compatibility test; markOnly compares type marks in the first step.
int compatible(ASYMHandle context, LsList *types, AcDeclEntity *target, AcDeclEntity **chosen, bool markOnly) {
  // Walks the possible types in list order and stops at the first that fits, so the order decides
  // what is chosen. The chosen type is the candidate itself, except that a universal candidate
  // gives way to the target: universal integer against Integer yields Integer.
  if (chosen) *chosen = nullptr;
  if (!target) return 0;
  const int16_t uT = universalOf(target);
  const int16_t cT = classOf(target);
  AcDeclEntity *targetMark = nullptr;
  if (markOnly) alTypeMarkBase(al(), target, &targetMark);
  for (LsElement *e = types ? types->first : nullptr; e; e = e->next) {
    AcDeclEntity *x = *static_cast<AcDeclEntity **>(e->datum);
    if (!x) continue;
    bool same = x == target;
    if (markOnly) {
      AcDeclEntity *xMark = nullptr;
      alTypeMarkBase(al(), x, &xMark);
      // Two subtypes with the same type mark count as the same type here. A missing mark matches
      // nothing, so two unknown marks are not taken for equal.
      same = xMark && xMark == targetMark;
    }
    AcDeclEntity *taken = x;
    bool fits = same;
    if (!fits) {
      const int16_t uX = universalOf(x);
      const int16_t cX = classOf(x);
      if (uX == AL_UNIVERSAL_NONE && uT != AL_UNIVERSAL_NONE) {
        // With a universal target the candidate stays the chosen type, so the caller receives the
        // specific type and not the universal one.
        fits = fitsUniversalTarget(uT, cX);
      } else if (uX == AL_UNIVERSAL_NONE) {
        if (cT == AL_CLASS_CLASS_WIDE || cX == AL_CLASS_CLASS_WIDE) {
          fits = fitsClassWide(x, target, cX, cT);
        } else {
          AcDeclEntity *bX = baseTypeOf(x), *bT = baseTypeOf(target);
          // The first test keeps two missing base types from passing as equal.
          if (bX && bX == bT) {
            fits = true;
          } else if (cT == AL_CLASS_ACCESS && cX == AL_CLASS_ACCESS &&
                     (alIsAnonymous(al(), bX) || alIsAnonymous(al(), bT))) {
            fits = rslvTypePairCompatible(designatedBase(bX), designatedBase(bT));
          }
        }
      } else if (uX == AL_UNIVERSAL_INTEGER) {
        // A universal value fits a numeric type declared in a private part just where that part is
        // visible from the context; elsewhere the type must not appear numeric.
        fits = isInteger(cT) && rslv_PrivateTypeVisible(context, target);
        taken = target;
      } else if (uX == AL_UNIVERSAL_FIXED || uX == AL_UNIVERSAL_FLOAT) {
        fits = isReal(cT) && rslv_PrivateTypeVisible(context, target);
        taken = target;
      }
    }
    if (fits) {
      if (chosen) *chosen = taken;
      return 1;
    }
  }
  return 0;
}

// Adds without looking for duplicates, unlike addTypeOnce in rslv_texts.cpp, so a result list can
// name a type more than once.
void appendType(LsList *list, AcDeclEntity *type) {
  AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "rslvCommonTypes"));
  *cell = type;
  lsAdd(list, LS_LAST, cell);
}

AcDeclEntity *firstType(LsList *list) {
  return lsCount(list) > 0 ? *static_cast<AcDeclEntity **>(list->first->datum) : nullptr;
}


}  // namespace

int16_t rslv_SymKind(ASYMHandle handle) {
  if (asymHandleIsNull(handle)) return ASYM_NONE;
  // As asymSymKind answers, read in place.
  asym_ErrSet(0);
  return handle.table && handle.symbol ? int16_t(symdb_kind(handle.symbol)) : int16_t(ASYM_NONE);
}

int16_t rslv_TypeMarkClass(AcDeclEntity *type) { return classOf(type); }

int rslv_TypesCompatible(ASYMHandle context, LsList *possibleTypes, AcDeclEntity *target, AcDeclEntity **chosen) {
  return compatible(context, possibleTypes, target, chosen, false);
}

// Differs from rslv_TypesCompatible in the first step alone: equal type marks are enough there,
// where the other asks for the same entity. The later steps are shared.
int rslv_TypeMarksCompatible(ASYMHandle context, LsList *possibleTypes, AcDeclEntity *target,
                             AcDeclEntity **chosen) {
  return compatible(context, possibleTypes, target, chosen, true);
}

// Compares two types without a context, so private parts are not considered. Equal base types are
// not enough either: two specific types fit when they are the same entity or are related through a
// class-wide type.
int rslvTypePairCompatible(AcDeclEntity *a, AcDeclEntity *b) {
  if (!a || !b) return 0;
  const int16_t uA = universalOf(a), uB = universalOf(b);
  if (a == b || (uA != AL_UNIVERSAL_NONE && uA == uB)) return 1;
  const int16_t cA = classOf(a), cB = classOf(b);
  bool fits = false;
  // The universal side decides what the other must be. With b specific, a must be universal and of
  // the matching family; otherwise b is universal and the class of a is tested. Two specific types
  // leave fits false and go on to the class-wide tests.
  if (uB == AL_UNIVERSAL_NONE) {
    fits = (uA == AL_UNIVERSAL_INTEGER && isInteger(cB)) ||
           ((uA == AL_UNIVERSAL_FIXED || uA == AL_UNIVERSAL_FLOAT) && isReal(cB));
  } else if (uB == AL_UNIVERSAL_INTEGER) {
    fits = isInteger(cA);
  } else {
    fits = isReal(cA);
  }
  if (fits) return 1;
  // If both are class-wide, just a is tried as the ancestor of b, so the order of the arguments
  // matters in that case.
  if (cA == AL_CLASS_CLASS_WIDE) return rslv_IsClassWideAncestor(a, b);
  if (cB == AL_CLASS_CLASS_WIDE) return rslv_IsClassWideAncestor(b, a);
  return 0;
}

// Asks whether p is among the class-wide ancestors of q. The list is made for this call, so the
// answer is taken before the list is freed.
int rslv_IsClassWideAncestor(AcDeclEntity *p, AcDeclEntity *q) {
  if (!p || !q) return 0;
  LsList *ancestors = nullptr;
  alClassWideAncestors(al(), q, &ancestors);
  const int found = lsMember(ancestors, p);
  alListFree(al(), ancestors);
  return found ? 1 : 0;
}

int rslv_PrivateTypeVisible(ASYMHandle context, AcDeclEntity *type) {
  // No context means no restriction, and a type outside a private part is visible. For a type in
  // the private part of package P, the context's declaration must lie within P; from another
  // package the answer is 0.
  if (asymHandleIsNull(context) || !alIsInPrivatePart(al(), type)) return 1;
  AcDeclEntity *parent = nullptr;
  alDeclParent(al(), type, &parent);
  if (!parent) return 1;
  return alIsEnclosedBy(al(), context.declaration, parent) ? 1 : 0;
}

// Answers whether an access target designates a type that fits the expression. The expression must
// already be resolved, otherwise the answer is 0.
int rslv_TypeOfAccessed(AcDeclEntity *target, RslvExpr *expression) {
  if (!target || classOf(target) != AL_CLASS_ACCESS) return 0;
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), target, &mark);
  AcDeclEntity *designated = designatedBase(mark);
  if (!designated || !expression || !expression->resolution) return 0;
  return rslvTypePairCompatible(designated, expression->resolution->type);
}

void rslvCommonTypes2(ASYMHandle context, LsList *a, LsList *b, LsList **out) {
  // An existing list is added to and not cleared, so start with a null pointer to get just these
  // common types.
  if (!*out) *out = rslv_TypeListNew();
  if (!a || !b) return;
  // Each type of the first list yields at most one result. With {universal integer} against
  // {Integer, Long_Integer}, looping over the universal side would stop at Integer. After the swap
  // both specific types are tried against universal integer, and both are added.
  if (lsCount(a) == 1 && universalOf(firstType(a)) != AL_UNIVERSAL_NONE) std::swap(a, b);
  for (LsElement *e = a->first; e; e = e->next) {
    AcDeclEntity *x = *static_cast<AcDeclEntity **>(e->datum);
    AcDeclEntity *chosen = nullptr;
    if (!rslv_TypesCompatible(context, b, x, &chosen)) continue;
    // The specific type of a pair is recorded. When both sides are universal nothing is added,
    // unlike in rslvCommonTypes3.
    if (universalOf(x) == AL_UNIVERSAL_NONE)
      appendType(*out, x);
    else if (chosen && universalOf(chosen) == AL_UNIVERSAL_NONE)
      appendType(*out, chosen);
  }
}

void rslvCommonTypes3(ASYMHandle context, LsList *a, LsList *b, LsList *c, LsList **out) {
  if (!*out) *out = rslv_TypeListNew();
  if (!a || !b || !c) return;
  for (LsElement *e = a->first; e; e = e->next) {
    AcDeclEntity *x = *static_cast<AcDeclEntity **>(e->datum);
    AcDeclEntity *y = nullptr, *z = nullptr;
    if (!rslv_TypesCompatible(context, b, x, &y) || !rslv_TypesCompatible(context, c, x, &z)) continue;
    // The first specific type among the three is taken, in the order a, b, c. If all three are
    // universal the one from a is added, so three operands of universal integer still have a
    // common type.
    if (universalOf(x) == AL_UNIVERSAL_NONE)
      appendType(*out, x);
    else if (y && universalOf(y) == AL_UNIVERSAL_NONE)
      appendType(*out, y);
    else if (z && universalOf(z) == AL_UNIVERSAL_NONE)
      appendType(*out, z);
    else
      appendType(*out, x);
  }
}

int rslvTypesAllMatch(LsList *handles) {
  // No handles or a single one count as matching. Otherwise each is compared with the first, not
  // with its neighbour.
  if (lsCount(handles) < 2) return 1;
  ASYMHandle first = *static_cast<ASYMHandle *>(handles->first->datum);
  for (LsElement *e = handles->first->next; e; e = e->next)
    if (!asymTypesMatch(first, *static_cast<ASYMHandle *>(e->datum))) return 0;
  return 1;
}

int rslvHasRootTypeParam(RslvName *name) {
  if (!name || name->kind != 2 || !name->part1) return 0;
  ASYMHandle rootInteger{}, rootReal{};
  // Without the root types there is nothing to compare with: the lookup's error is cleared and the
  // answer is no, so the question leaves no error behind.
  if (asymLookupRootInteger(&rootInteger) != 0 || asymLookupRootReal(&rootReal) != 0) {
    asymErrClear();
    return 0;
  }
  for (LsElement *e = static_cast<LsList *>(name->part1)->first; e; e = e->next) {
    RslvSubprogram *candidate = static_cast<RslvSubprogram *>(e->datum);
    LsList *params = nullptr;
    // A candidate whose parameters cannot be read ends the search with 0, even if a later
    // candidate would have matched.
    if (asymParamList(candidate->symbol, &params) != 0) return 0;
    const int32_t count = lsCount(params);
    for (int32_t i = 1; i <= count; i++) {
      AcDeclEntity *type = nullptr;
      if (asymParamAtPosition(params, i, nullptr, nullptr, nullptr, &type, nullptr, nullptr) != 0) return 0;
      // Parameter positions count from 1. One parameter of a root type in one candidate is enough,
      // and a parameter without a type is passed over.
      if (type && (type == rootInteger.declaration || type == rootReal.declaration)) return 1;
    }
  }
  return 0;
}

int rslv_IsBooleanType(AcDeclEntity *type, int *yes) {
  *yes = 0;
  ASYMHandle boolean{};
  const int status = asymLookupBoolean(&boolean);
  // A missing Standard or Boolean is reported as an error. Other lookup failures go on with a null
  // handle, and the declared type then decides the answer.
  if (status == ASYM_ERR_NO_STANDARD || status == ASYM_ERR_NO_BOOLEAN) {
    asymErrClear();
    return rslv_ErrSet(RSLV_ERR_NO_STANDARD, nullptr);
  }
  if (status != 0) boolean = rslv_NullHandle;
  AcDeclEntity *declared = nullptr;
  alDeclType(al(), boolean.declaration, &declared);
  *yes = declared && declared == type;
  return 0;
}

int rslvIsBooleanType(AcDeclEntity *type) {
  int yes = 0;
  // For callers that want a plain yes or no: a failed lookup counts as no, and its error is
  // cleared so that it is not taken for one of theirs.
  if (rslv_IsBooleanType(type, &yes) != 0) {
    rslvErrClear();
    return 0;
  }
  return yes;
}

int rslvClassWideOperand(RslvAggr *associations, AcDeclEntity *target, AcDeclEntity **out) {
  *out = nullptr;
  // The target goes first and settles the question without a look at the operands. After it, the
  // first resolved operand that is class-wide wins; unresolved values and associations of another
  // kind are passed over.
  if (target && classOf(target) == AL_CLASS_CLASS_WIDE) {
    *out = target;
    return 1;
  }
  LsList *list = associations ? associations->associations : nullptr;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    RslvExpr *value = association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
    if (!value || !value->resolution) continue;
    AcDeclEntity *type = value->resolution->type;
    int16_t cls = classOf(type);
    // An access value counts by what it designates, so a pointer to a class-wide type qualifies.
    // The type handed out is still the access type.
    if (cls == AL_CLASS_ACCESS) {
      AcDeclEntity *designated = nullptr;
      alDesignatedType(al(), type, &designated);
      cls = classOf(designated);
    }
    if (cls == AL_CLASS_CLASS_WIDE) {
      *out = type;
      return 1;
    }
  }
  return 0;
}

int rslvNameIsConversionOrAccessCall(RslvName *name) {
  if (!name) return 0;
  // An unresolved subprogram name qualifies with exactly one candidate, which may be a type, as in
  // a conversion. Names of other kinds are judged by their resolved entity, and there a type does
  // not count.
  if (name->kind == 2) {
    LsList *candidates = static_cast<LsList *>(name->part1);
    if (lsCount(candidates) != 1) return 0;
    const int16_t kind = rslv_SymKind(static_cast<RslvSubprogram *>(candidates->first->datum)->symbol);
    return kind == ASYM_TYPE || kind == ASYM_ACCESS_FUNCTION || kind == ASYM_ACCESS_PROCEDURE;
  }
  if (!name->resolution) return 0;
  const int16_t kind = rslv_SymKind(name->resolution->entity);
  return kind == ASYM_ACCESS_FUNCTION || kind == ASYM_ACCESS_PROCEDURE;
}

int rslvResolvedIsType(RslvResolved *resolution) {
  if (!resolution || asymHandleIsNull(resolution->entity)) return 0;
  const int16_t kind = rslv_SymKind(resolution->entity);
  // An entity whose declaration is unknown to the library also counts as a type, so a yes does not
  // prove that the symbol has a type kind.
  return kind == ASYM_TYPE || kind == ASYM_TASK_TYPE || kind == ASYM_PROTECTED_TYPE ||
         alIsUnknown(al(), resolution->entity.declaration);
}

int rslvResolvedIsObject(RslvResolved *resolution) {
  if (!resolution) return 0;
  // A prefix makes it an object whatever the entity is, so this comes before the entity test; a
  // resolution with a prefix and a null entity still answers 1.
  if (!asymHandleIsNull(resolution->prefix)) return 1;
  if (asymHandleIsNull(resolution->entity)) return 0;
  const int16_t kind = rslv_SymKind(resolution->entity);
  return kind == ASYM_OBJECT || kind == ASYM_TASK_OBJECT || kind == ASYM_PROTECTED_OBJECT ||
         kind == ASYM_COMPOSITE_OBJECT;
}

int rslvResolvedIsException(RslvResolved *resolution) {
  return resolution && !asymHandleIsNull(resolution->entity) && rslv_SymKind(resolution->entity) == ASYM_EXCEPTION;
}

int rslvSymIsSubprogram(ASYMHandle symbol) {
  const int16_t kind = rslv_SymKind(symbol);
  if (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) return 1;
  // An entry counts as a subprogram just when it has no index type. A member of an entry family
  // needs its index before it can be called.
  if (kind != ASYM_ENTRY) return 0;
  AcDeclEntity *index = nullptr;
  alArrayIndexType(al(), symbol.declaration, &index);
  return index ? 0 : 1;
}

// Entry families count here as well, in contrast to rslvSymIsSubprogram.
int rslvResolvedIsEntry(RslvName *name) {
  return name && name->resolution && rslv_SymKind(name->resolution->entity) == ASYM_ENTRY;
}

int rslvResolvedIsTask(RslvName *name) {
  if (!name || !name->resolution) return 0;
  const int16_t kind = rslv_SymKind(name->resolution->entity);
  // Relies on the order of the symbol kinds: whatever lies between the task body and the task type
  // counts as a task. A new kind placed in that range is included too.
  return kind >= ASYM_TASK_BODY && kind <= ASYM_TASK_TYPE;
}

int rslvNameDenotes(RslvName *name, ASYMHandle entity) {
  if (!name || !name->resolution) return 0;
  const ASYMHandle &own = name->resolution->entity;
  // All three parts of the handle must agree; the same declaration reached through another table
  // or symbol is not taken as equal.
  return own.table == entity.table && own.symbol == entity.symbol && own.declaration == entity.declaration;
}

int rslvAttrIsRange(RslvAttr *attribute) {
  return attribute && attribute->designator && attribute->designator->kind == 4;
}

// An unresolved expression gives 0 as well, so the answer does not tell a specific type from one
// still unknown.
int rslvExprIsUniversal(RslvExpr *expression) {
  return expression && expression->resolution && universalOf(expression->resolution->type) != AL_UNIVERSAL_NONE;
}

int rslvExprIsResolved(RslvExpr *expression) { return expression && expression->resolution; }
int rslvNameIsResolved(RslvName *name) { return name && name->resolution; }

int rslv_IsOperatorSymbol(const char *text) {
  if (!text) return 0;
  std::string bare = text;
  // Quotes are optional, so "+" with or without them is accepted. The length test keeps a lone
  // quote, which is both first and last character, from passing as a pair.
  if (bare.size() >= 2 && bare.front() == '"' && bare.back() == '"') bare = bare.substr(1, bare.size() - 2);
  static const char *const exact[] = {"=", "/=", "<", "<=", ">", ">=", "+", "-", "&", "*", "/", "**"};
  for (const char *op : exact)
    if (bare == op) return 1;
  // The word operators are compared without regard to case, so MOD and mod are the same.
  for (const char *op : {"rem", "mod", "abs"})
    if (strICmp(bare.c_str(), op) == 0) return 1;
  return 0;
}

char *rslvNamePrefixText(const char *text) {
  const char *dot = text ? strrchr(text, '.') : nullptr;
  if (!dot) return nullptr;
  // Cuts at the last dot: "A.B.C" gives the first 3 characters, "A.B". A text without a dot gives
  // null, while a leading dot gives an empty string.
  return memStringN(text, static_cast<uint32_t>(dot - text), "rslvNamePrefixText");
}

void rslvExprSetType(RslvExpr *expression, AcDeclEntity *type) {
  // An expression that already has this type keeps its resolution. Replacing it would lose the
  // entity and the static value, as the new record carries just the type.
  if (!expression || (expression->resolution && expression->resolution->type == type)) return;
  rslvMakeExprResolved(expression, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                      RSLV_NOT_STATIC, 0.0));
}

void rslvNameSetType(RslvName *name, AcDeclEntity *type) {
  if (!name) return;
  // There is no test for an equal type here, unlike in rslvExprSetType: the old resolution is
  // replaced even then, and its entity and static value go with it.
  rslvMakeNameResolved(name, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                RSLV_NOT_STATIC, 0.0));
}
