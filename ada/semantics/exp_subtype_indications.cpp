// Subtype indications with their constraints checked against the type mark, the constraint and
// discrete-range builders, floating and fixed point constraints, index subtype definitions and
// index constraints.
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Builds constraint, discrete range and index nodes for the grammar and checks them against the
// types they apply to. The actions take ownership of the nodes they are given, free them on
// failure and report through an exp error code, with the new node in *result. Constraints are
// wrapped first, because expSubtyIndTyMkConstrt reads the wrapper's kind: it finds the designated
// type, tests whether that type's class accepts the kind, then resolves the bounds or values. A
// constraint that fails is dropped and the type mark survives. expIdxCRangeAttr turns a list of
// index subtype definitions into an index constraint.
ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }
RslvName *nameOf(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
RslvExpr *expr(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }
RslvRng *rangeOf(ExpNode *n) { return reinterpret_cast<RslvRng *>(n); }
const char *textOr(const char *text) { return text ? text : ""; }

// Adapts the typed release function to the untyped callback of a list.
void freeDscrRng(void *range) { rslvFreeDscrRng(static_cast<RslvDscrRng *>(range)); }

// A null type and a failed model call both give AL_CLASS_OTHER, so callers cannot tell them from a
// type that really has that class.
int16_t classOf(AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(exp_Store(), type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

// The range part of a constraint of kind 1, 2 or 3 (null when there is none).
RslvRng *rangePart(RslvConstrt *constraint) {
  // Null is also a normal answer for kinds 2 and 3, whose range is optional; the caller then has
  // no bounds to check and keeps the constraint.
  switch (constraint->kind) {
    case 1: return static_cast<RslvRng *>(constraint->node);
    case 2: return static_cast<RslvFltgPointC *>(constraint->node)->range;
    case 3: return static_cast<RslvFixedPointC *>(constraint->node)->range;
    default: return nullptr;
  }
}

// The constraint kinds a class of designated type accepts: a bit per kind.
unsigned acceptedKinds(int16_t c) {
  // The caller tests the result against 1 << kind. An integer type gives 2, so a digits constraint
  // (kind 2, bit 4) is refused, while a float gives 2 | 4 = 6 and takes it. Access types reach the
  // default and accept nothing.
  switch (c) {
    case AL_CLASS_ENUMERATION:
    case AL_CLASS_INTEGER:
    case AL_CLASS_FORMAL_DISCRETE:
    case AL_CLASS_FORMAL_RANGE: return 1u << 1;
    case AL_CLASS_FLOAT:
    case AL_CLASS_FORMAL_DIGITS: return 1u << 1 | 1u << 2;
    case AL_CLASS_FIXED:
    case AL_CLASS_FORMAL_DELTA: return 1u << 1 | 1u << 3;
    case AL_CLASS_ARRAY:
    case AL_CLASS_RECORD:
    case AL_CLASS_TASK:
    case AL_CLASS_PROTECTED:
    case AL_CLASS_PRIVATE:
    case AL_CLASS_LIMITED_PRIVATE:
    // This is also the class of a type that could not be determined, so a discriminant constraint
    // on one still goes on to resolution.
    case AL_CLASS_OTHER: return 1u << 4;
    default: return 0;
  }
}

struct Designated {
  AcDeclEntity *type = nullptr;   // what the constraint constrains
  AcDeclEntity *owner = nullptr;  // whose discriminants a discriminant constraint names
  int16_t typeClass = AL_CLASS_OTHER;
};

// Through the access chain of an access type mark to the designated type; false when a model
// call fails. A chain that comes back to a type it passed (type A is access A) ends as "other".
bool designatedOf(AcDeclEntity *type, AcDeclEntity *owner, int constraintKind, Designated *out) {
  ALDatabase *al = exp_Store();
  out->type = type;
  out->owner = owner;
  int16_t c = classOf(type);
  AcDeclEntity *walked = type;
  if (c == AL_CLASS_ACCESS) {
    out->typeClass = c;
    // The access class stays in out, and since acceptedKinds gives 0 for it the caller refuses the
    // constraint.
    if (constraintKind != 4) return true;  // an access type takes no other constraint
    std::unordered_set<const AcDeclEntity *> seen{type};
    while (c == AL_CLASS_ACCESS) {
      AcDeclEntity *accessed = nullptr, *accessedType = nullptr, *base = nullptr;
      if (alAccessedTypeOf(al, walked, &accessed) != 0 || alDeclType(al, accessed, &accessedType) != 0) return false;
      // Without a type the walk cannot go on. The accessed entity itself becomes the owner, so its
      // discriminants are the ones tried.
      if (!accessedType) {
        out->owner = accessed;
        out->typeClass = AL_CLASS_OTHER;
        return true;
      }
      // The walk steps over base types, so a subtype of an access type in the chain is recognised
      // as the type already passed.
      if (alBaseType(al, accessedType, &base) != 0) return false;
      walked = base ? base : accessedType;
      if (!seen.insert(walked).second) {
        out->typeClass = AL_CLASS_OTHER;
        return true;
      }
      c = classOf(walked);
    }
    // A discriminant constraint through an access type names the designated type's discriminants.
    out->owner = walked;
  }
  AcDeclEntity *designated = nullptr;
  // Types that are not access types come straight here too, with walked still the type given. A
  // null answer is no failure and leaves the class at AL_CLASS_OTHER.
  if (alDesignatedType(al, walked, &designated) != 0) return false;
  out->type = designated;
  out->typeClass = designated ? classOf(designated) : int16_t(AL_CLASS_OTHER);
  return true;
}

// A failed range check of a constraint: its exp code, or -1 for a failure that ends the action.
int rangeCheckCode(RslvConstrt *constraint) {
  switch (rslvErrCode()) {
    case RSLV_ERR_TYPE: return exp_ErrSet(119, constraint->text);
    case RSLV_ERR_UNRESOLVED: {
      // Copied first, because exp_ErrSet replaces the error text that this pointer may refer to.
      const std::string current = textOr(expErrText());
      return exp_ErrSet(100, current.c_str());
    }
    case RSLV_ERR_NOT_VISIBLE: return exp_RslvErrTake();
    default: return -1;
  }
}

}  // namespace

// A nonzero code does not mean a null result: when only the constraint is wrong, *result holds the
// bare type mark so that the declaration can go on. It stays null when the mark is missing or
// unresolved, or when a model call fails.
int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *constraintNode, ExpNode **result) {
  *result = nullptr;
  RslvName *mark = nameOf(subtypeMark);
  auto *constraint = reinterpret_cast<RslvConstrt *>(constraintNode);
  if (!mark) {
    rslvFreeConstrt(constraint);
    return exp_ErrSet(0, "");
  }
  if (!mark->resolution) {
    // The error is set before the mark is freed because it reads the mark's text.
    const int code = exp_ErrSet(117, mark->text);
    rslvFreeConstrt(constraint);
    rslvFreeName(mark);
    return code;
  }
  ALDatabase *al = exp_Store();
  // Frees both operands, so it may be used only while the constraint has neither been dropped nor
  // passed to the result.
  auto fail = [&] {
    rslvFreeConstrt(constraint);
    rslvFreeName(mark);
    return exp_ErrSet(187, "");
  };
  if (!rslvResolvedIsType(mark->resolution)) {
    // Something that is no type stands where a type mark belongs: a placeholder of that name.
    ASYMHandle unknown{};
    // Gives the mark a type to continue with; this path sets no error code of its own.
    decUnknownEntity(mark->context, ASYMHandle{}, memString(textOr(mark->text), "decUnknownEntity"), &unknown);
    AcDeclRef *ref = nullptr;
    decRefAdd(mark->context, unknown.declaration, mark->line, mark->column, 3, &ref);
    AcDeclEntity *type = nullptr;
    if (alDeclType(al, unknown.declaration, &type) != 0) return fail();
    rslvMakeNameResolved(mark, rslvCreateResolved(type, unknown, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0));
  }
  // May be null, in which case the declaration itself serves as owner and the class comes out as
  // AL_CLASS_OTHER.
  AcDeclEntity *constrained = mark->resolution->type;
  AcDeclEntity *owner = constrained ? constrained : mark->resolution->entity.declaration;
  LsList *discriminants = nullptr;
  int code = 0;
  if (constraint) {
    Designated d;
    if (!designatedOf(constrained, owner, constraint->kind, &d)) return fail();
    const bool accepted = acceptedKinds(d.typeClass) & (1u << constraint->kind);
    bool dropped = false;
    if (!accepted) {
      code = exp_ErrSet(119, constraint->text);
      dropped = true;
    } else if (constraint->kind == 4 && d.typeClass == AL_CLASS_ARRAY) {
      // Resolves against the designated type: for a mark that is an access to an array, the index
      // constraint applies to the array.
      if (rslvResolveIndexConstraintToType(static_cast<RslvAggr *>(constraint->node), d.type) != 0) {
        code = exp_RslvErrTake();
        dropped = true;
      }
    } else if (constraint->kind == 4) {
      // The list is kept beyond the check because the result node needs it; it is destroyed below
      // only if the constraint is dropped.
      discriminants = exp_DiscriminantList(d.owner);
      if (rslvResolveDiscrimConstraintToType(static_cast<RslvAggr *>(constraint->node), discriminants) != 0) {
        code = exp_RslvErrTake();
        dropped = true;
      }
    } else if (RslvRng *range = rangePart(constraint)) {
      if (rslvResolveDscrRngNameToType(range, d.type) != 0) {
        code = rangeCheckCode(constraint);
        // A negative code is an internal failure, not a wrong constraint, so it ends the action
        // without a result.
        if (code < 0) {
          rslvErrClear();
          return fail();
        }
        dropped = true;
      }
    }
    // Clearing both pointers makes the creation below build an unconstrained indication and
    // prevents the freed constraint from being used.
    if (dropped) {
      rslvErrClear();
      rslvFreeConstrt(constraint);
      constraint = nullptr;
      lsDestroy(discriminants);
      discriminants = nullptr;
    }
  }
  *result = node(rslvCreateSubtyIndTyMkConstrt(mark, constraint, discriminants));
  // Only the mark is released here; the constraint and the discriminant list go with the result.
  rslvFreeName(mark);
  return code;
}

// In this and the next three wrappers a null operand gives a null result and code 0, so an absent
// or already rejected part raises no second error.
int expConstrtRngC(ExpNode *range, ExpNode **result) {
  *result = range ? node(rslvConstrtRngC(rangeOf(range))) : nullptr;
  return exp_ErrSet(0, "");
}

int expConstrtFltgPointC(ExpNode *constraint, ExpNode **result) {
  *result = constraint ? node(rslvCreateConstrtFltgPointC(reinterpret_cast<RslvFltgPointC *>(constraint))) : nullptr;
  return exp_ErrSet(0, "");
}

int expConstrtFixedPointC(ExpNode *constraint, ExpNode **result) {
  *result =
      constraint ? node(rslvCreateConstrtFixedPointC(reinterpret_cast<RslvFixedPointC *>(constraint))) : nullptr;
  return exp_ErrSet(0, "");
}

int expConstrtAggr(ExpNode *aggregate, ExpNode **result) {
  *result = aggregate ? node(rslvCreateConstrtAggr(reinterpret_cast<RslvAggr *>(aggregate))) : nullptr;
  return exp_ErrSet(0, "");
}

namespace {

// A real range's bounds resolved to some real type; failures leave them as they are.
void realBounds(RslvRng *range) {
  // Only kind 2 is treated as having two bound expressions in part1 and part2; other forms are
  // left alone.
  if (!range || range->kind != 2) return;
  for (void *bound : {range->part1, range->part2}) {
    rslvResolveExprReal(static_cast<RslvExpr *>(bound));
    // Cleared after each bound so that a failure here is not taken for the result of a later
    // resolution.
    rslvErrClear();
  }
}

// The digits of a floating or decimal fixed point constraint: integer, static and positive.
int digitsCheck(RslvExpr *digits) {
  if (rslvResolveExprInteger(digits) != 0) return exp_RslvErrTake();
  // The static test comes before the value is read, since staticValue counts only for a static
  // expression. Digits 6 passes, a variable gives 133, and a static 0 gives 134.
  if (!digits->resolution || digits->resolution->staticKind == RSLV_NOT_STATIC)
    return exp_ErrSet(133, digits->text);
  if (digits->resolution->staticValue <= 0) return exp_ErrSet(134, digits->text);
  return 0;
}

}  // namespace

int expFltgPointC(ExpNode *digitsNode, ExpNode *rangeConstraint, ExpNode **result) {
  *result = nullptr;
  RslvExpr *digits = expr(digitsNode);
  RslvRng *range = rangeOf(rangeConstraint);
  int code = digits ? digitsCheck(digits) : 0;
  // Missing digits release the range and return 0 without a result; rejected digits return their
  // own code.
  if (!digits || code != 0) {
    rslvFreeExpr(digits);
    rslvFreeRng(range);
    return code;
  }
  realBounds(range);
  *result = node(rslvCreateFltgPointC(digits, range));
  return exp_ErrSet(0, "");
}

int expFixedPointC(ExpNode *deltaNode, ExpNode *digitsNode, ExpNode *rangeConstraint, ExpNode **result) {
  *result = nullptr;
  RslvExpr *delta = expr(deltaNode), *digits = expr(digitsNode);
  RslvRng *range = rangeOf(rangeConstraint);
  int code = 0;
  // The digits are checked only after the delta has passed, so one constraint reports at most one
  // of the two errors. Null digits are normal here and mean a constraint without a digits part.
  if (delta) {
    if (rslvResolveExprReal(delta) != 0)
      code = exp_RslvErrTake();
    else if (!delta->resolution || delta->resolution->staticKind == RSLV_NOT_STATIC)
      code = exp_ErrSet(133, delta->text);
    else if (digits)
      code = digitsCheck(digits);
  }
  if (!delta || code != 0) {
    rslvFreeExpr(delta);
    rslvFreeExpr(digits);
    rslvFreeRng(range);
    return code;
  }
  // The bounds are resolved only for a constraint that will be kept, and a bound that does not
  // resolve does not reject it.
  realBounds(range);
  *result = node(rslvCreateFixedPointC(delta, digits, range));
  return exp_ErrSet(0, "");
}

int expDscrRngRng(ExpNode *range, ExpNode **result) {
  *result = range ? node(rslvCreateDscrRngRng(rangeOf(range))) : nullptr;
  return exp_ErrSet(0, "");
}

int expDscrRngNameRngC(ExpNode *nameNode, ExpNode *rangeConstraint, ExpNode **result) {
  *result = nullptr;
  RslvName *name = nameOf(nameNode);
  RslvRng *range = rangeOf(rangeConstraint);
  // The code is passed as an argument, so exp_ErrSet has read the name's or range's text before
  // either is freed here.
  auto release = [&](int code) {
    rslvFreeName(name);
    rslvFreeRng(range);
    return code;
  };
  if (!name || !range) return release(exp_ErrSet(0, ""));
  if (!name->resolution || !rslvResolvedIsType(name->resolution)) return release(exp_ErrSet(117, name->text));
  ALDatabase *al = exp_Store();
  AcDeclEntity *type = nullptr, *base = nullptr;
  if (alDeclType(al, name->resolution->entity.declaration, &type) != 0 || !type)
    return release(exp_ErrSet(143, name->text));
  // The bounds are checked against the base type; if the base cannot be found, the type itself is
  // used and no error is raised.
  if (alBaseDecl(al, type, &base) != 0 || !base) base = type;
  if (rslvResolveDscrRngNameToType(range, base) != 0) {
    // The resolver's own error is discarded and replaced by 131 with the text of the range.
    rslvErrClear();
    return release(exp_ErrSet(131, range->text));
  }
  *result = node(rslvDscrRngNameRngC(name, range));
  return exp_ErrSet(0, "");
}

// The tests run from the cheapest to the most dependent, each relying on the one before: a
// resolution, a type mark, a type entity, not abstract, and finally a discrete class. On success
// the same node comes back with its text changed.
int expIdxSubtyDef(ExpNode *nameNode, ExpNode **result) {
  *result = nullptr;
  RslvName *name = nameOf(nameNode);
  if (!name) return exp_ErrSet(0, "");
  ALDatabase *al = exp_Store();
  AcDeclEntity *type = nullptr, *base = nullptr;
  int code = 0;
  if (!name->resolution) {
    code = exp_ErrSet(105, name->text);
  } else if (!rslvResolvedIsType(name->resolution)) {
    code = exp_ErrSet(117, name->text);
  } else if (alDeclType(al, name->resolution->entity.declaration, &type) != 0) {
    code = exp_ErrSet(187, "");
  } else if (!type) {
    code = exp_ErrSet(143, name->text);
  } else if (alIsAbstract(al, type)) {
    code = exp_ErrSet(170, name->text);
  } else if (alTypeMarkBase(al, type, &base) != 0) {
    code = exp_ErrSet(187, "");
  } else {
    // The class is taken from the base when there is one, so a subtype of an integer type counts
    // as an integer.
    const int16_t c = classOf(base ? base : type);
    if (c != AL_CLASS_ENUMERATION && c != AL_CLASS_INTEGER && c != AL_CLASS_FORMAL_DISCRETE &&
        c != AL_CLASS_FORMAL_RANGE)
      code = exp_ErrSet(117, name->text);
  }
  if (code != 0) {
    rslvFreeName(name);
    return code;
  }
  // For a mark named Index the text becomes "Index range <>". It is built before the old text is
  // freed because it reads from it.
  const std::string text = std::string(textOr(name->text)) + " range <>";
  memFree(name->text, "expIdxSubtyDef");
  name->text = memString(text.c_str(), "expIdxSubtyDef");
  *result = nameNode;
  return exp_ErrSet(0, "");
}

// The list owns its ranges: destroying it frees each one through the callback.
void expIdxCCreate(LsList **constraint) { *constraint = lsCBNew(freeDscrRng); }

void expIdxCAdd(LsList *constraint, ExpNode *discreteRange) {
  auto *range = reinterpret_cast<RslvDscrRng *>(discreteRange);
  // The range is taken in every case: a missing list or a failed insertion frees it, so the caller
  // has nothing to release.
  if (range && (!constraint || lsAdd(constraint, LS_LAST, range) != 0)) rslvFreeDscrRng(range);
}

namespace {

// The discrete range Index range Index'range of an index subtype definition (which it takes), or
// null when a step fails.
RslvDscrRng *wholeIndexRange(RslvName *definition) {
  RslvResolved *r = definition->resolution;
  // The attribute needs a name of its own, because the definition itself ends up as the type name
  // in the discrete range and one node cannot have two owners.
  RslvName *prefix = rslvCreateNameResolved(
      definition->text, definition->context, definition->line, definition->column,
      rslvCreateResolved(r->type, r->entity, r->prefix, nullptr, nullptr, RSLV_NOT_STATIC, 0.0));
  ExpNode *designator = nullptr, *attribute = nullptr, *attributeName = nullptr, *range = nullptr;
  // Frees the definition only. Once expAttr has been called the prefix is no longer held here, so
  // just the step before it frees the prefix by hand.
  auto failed = [&]() -> RslvDscrRng * {
    rslvFreeName(definition);
    return nullptr;
  };
  if (expAttrDsgSimN("range", definition->line, uint16_t(definition->column), &designator) != 0 || !designator) {
    rslvFreeName(prefix);
    return failed();
  }
  // Each action takes what it is given, also when it fails.
  if (expAttr(node(prefix), designator, &attribute) != 0 || !attribute) return failed();
  if (expNameAttr(attribute, &attributeName) != 0 || !attributeName) return failed();
  if (expRngName(attributeName, &range) != 0 || !range) return failed();
  RslvRng *whole = rangeOf(range);
  memFree(whole->text, "expIdxCRangeAttr");
  whole->text = memString("", "expIdxCRangeAttr");
  return rslvDscrRngNameRngC(definition, whole);
}

}  // namespace

// Takes the list of type marks and gives back a new constraint, or null if no index came out.
// Having no return value, it reports failure through exp_ErrSet.
void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint) {
  *constraint = nullptr;
  if (lsEmpty(typeMarks)) {
    lsDestroy(typeMarks);
    return;
  }
  expIdxCCreate(constraint);
  int code = 0;
  for (LsElement *e = typeMarks->first; e; e = e->next) {
    auto *definition = static_cast<RslvName *>(e->datum);
    e->datum = nullptr;  // the definition goes into its discrete range, or is freed here
    // After the first failure the remaining definitions are only freed. With three marks of which
    // the second fails, the constraint keeps one range and the code is 187. An unresolved
    // definition is skipped without an error.
    if (!definition || !definition->resolution || !rslvResolvedIsType(definition->resolution) || code != 0) {
      rslvFreeName(definition);
      continue;
    }
    RslvDscrRng *range = wholeIndexRange(definition);
    // wholeIndexRange has already freed the definition here, so freeing it again would be a double
    // release.
    if (!range) {
      code = 187;
      continue;
    }
    expIdxCAdd(*constraint, node(range));
  }
  // The entries have all been moved out or freed, so the callback is removed before the list
  // itself is destroyed.
  lsCBSet(typeMarks, nullptr);
  lsDestroy(typeMarks);
  if (lsEmpty(*constraint)) {  // no array without an index
    lsDestroy(*constraint);
    *constraint = nullptr;
  }
  exp_ErrSet(code, "");
}
