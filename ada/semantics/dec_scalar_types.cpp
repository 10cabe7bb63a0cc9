// Enumeration, signed and modular integer, floating and fixed point type definitions: the type
// made of that kind with its text and operators, the literals of an enumeration, the operators of
// the root and universal types that wait for Standard's integer, and the arrays that waited for
// the type being defined.
#include <strings.h>

#include <initializer_list>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

namespace {

// The scope that declares the type and the type's name; false when either cannot be read.
bool enclosing(ASYMHandle type, ASYMHandle *scope, const char **name) {
  *name = nullptr;
  // The name is asked for only after the scope was found, so a failed scope lookup leaves the name
  // null.
  return asymContextParent(type, scope) == 0 && asymSymName(type, name) == 0;
}

// Both tests must hold: a type called Boolean declared in any other package fails the scope test,
// and a null name fails before strcasecmp could read it. Case is ignored, so "BOOLEAN" matches
// "boolean".
bool isStandardType(ASYMHandle scope, const char *name, const char *predefined) {
  return asymIsPackageStandard(scope.table, scope.symbol, nullptr) && name && strcasecmp(name, predefined) == 0;
}

// A bound or modulus resolved as some integer type, else without an expected type; else the
// resolver's error taken into dec.
int integerOperand(RslvExpr *e) {
  // A null expression counts as success here; callers notice it through isStatic, which answers
  // false for it.
  if (!e || rslvResolveExprInteger(e) == 0) return 0;
  // The failed integer attempt leaves its error behind; it is dropped so that just the second
  // attempt's error can be reported.
  rslvErrClear();
  const int status = rslvResolveExpr(e);
  if (status == 0) return 0;
  // When the resolver fails by status alone, the status becomes the code, so that dec has
  // something to take.
  if (rslvErrCode() == 0) rslv_ErrSet(status, e->text);
  return dec_RslvErrTake();
}

// An operand left without a resolution counts as not static, so it ends in code 112 like any other
// non-static one.
bool isStatic(const RslvExpr *e) { return e && e->resolution && e->resolution->staticKind != RSLV_NOT_STATIC; }

}  // namespace

// Called by the type definitions below once the type's own operators exist, because the waiting
// arrays' operators are made from its base type and class. Both are read once and serve for every
// array in the list.
int decIncompleteArraysComplete(ASYMHandle type, uint32_t line, int32_t column) {
  LsList *pending = dec_IncompleteArrays();
  if (lsEmpty(pending)) return 0;
  ALDatabase *store = dec_Store();
  AcDeclEntity *declared = nullptr, *base = nullptr;
  int16_t typeClass = AL_CLASS_OTHER;
  if (const int code = alDeclType(store, asymDeclHandle(type), &declared)) return code;
  if (const int code = alTypeMarkBase(store, declared, &base)) return code;
  if (const int code = alTypeClass(store, base, &typeClass)) return code;
  for (LsElement *e = pending->first; e; e = e->next) {
    const ASYMHandle array = *static_cast<const ASYMHandle *>(e->datum);
    if (const int code = decArrayTypeOps(array, asymDeclHandle(type), base, typeClass, line, column)) return code;
  }
  // Reached only when each waiting array got its operators; a failure above returns with the list
  // still pending.
  dec_IncompleteArraysSet(nullptr);
  return 0;
}

// ---- enumerations ----

int decEnumTyDef(ASYMHandle type, uint32_t line, int32_t column, AcDeclEntity **out) {
  *out = nullptr;
  AcDeclEntity *d = asymDeclHandle(type);
  // Without a declaration there is nothing to define: the result is success with a null *out,
  // which expEnumTyDef turns into a null component region.
  if (!d) return 0;
  ASYMHandle scope{};
  const char *name = nullptr;
  if (!enclosing(type, &scope, &name)) return dec_ErrSet(139, "");
  if (acTySpecEnum(dec_Store(), d, nullptr, nullptr) != 0) return dec_ErrSet(139, "");
  *out = d;
  // *out is already set here, so a failure from this point on returns a nonzero code together with
  // a declaration; expEnumTyDef then ignores the declaration.
  if (const int code = decEnumTypeOps(type, line, column)) return code;
  if (isStandardType(scope, name, "boolean"))
    if (const int code = decLogicalOps(type, line, column)) return code;
  return decIncompleteArraysComplete(type, line, column);
}

int expEnumTyDef(ASYMHandle type, uint32_t line, uint16_t column, ASYMHandle *componentRegion) {
  *componentRegion = ASYMHandle{};
  AcDeclEntity *d = nullptr;
  if (decEnumTyDef(type, line, column, &d) != 0) return exp_DecErrTake();
  // The region is known by its declaration alone; the other two parts of the handle stay null.
  if (d) *componentRegion = ASYMHandle{nullptr, nullptr, d};
  return exp_ErrSet(0, "");
}

// Declares one literal in the scope that declares the type, not in a scope of the type. A clash of
// names does not stop it: the literal is still made and entered, and the clash is reported at the
// end.
int expEnumLitSpec(ASYMHandle type, ASYMHandle current, const char *text, uint32_t line, uint16_t column,
                   ASYMHandle *literal) {
  *literal = ASYMHandle{};
  if (!type.declaration || !current.declaration) return exp_ErrSet(0, "");
  ASYMHandle scope{};
  if (asymContextParent(type, &scope) != 0) return exp_ErrSet(187, "");
  if (asymHandleIsNull(scope)) return exp_ErrSet(122, "");
  int kept = 0;
  if (asymCheckEnumLiteralClash(type, current, text) != 0) {
    // The code has to be read before asymErrClear wipes it. A used name goes on with 123, a bad
    // context stops with 124, and any other code stops with 187.
    const int scopeCode = asymErrGet();
    asymErrClear();
    if (scopeCode == ASYM_ERR_NAME_USED)
      kept = 123;  // declared all the same
    else
      return exp_ErrSet(scopeCode == ASYM_ERR_BAD_CONTEXT ? 124 : 187, "");
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  if (acEnumLit(store, nullptr, current.declaration, text, line, column, &d, nullptr) != 0 || !d)
    return exp_ErrSet(187, "");
  ASYMHandle symbol{};
  // The literal's function is made only if the scope accepted the symbol, and *literal stays null
  // unless both steps succeed.
  if (asymSymAdd(scope, text, d, d, ASYM_ENUM_LITERAL, &symbol) != 0 || decEnumLitFunc(type, text, d) != 0)
    return exp_ErrSet(187, "");
  *literal = symbol;
  acDeclPosition(store, d, line, column);
  // After a clash the caller gets 123 with the literal's text and a valid handle, so a nonzero
  // return does not mean that *literal is null.
  return exp_ErrSet(kept, kept ? text : "");
}

// ---- integer types ----

int decRootTypesOps(uint32_t line, int32_t column) {
  ASYMHandle rootInteger{}, rootReal{};
  asymLookupRootInteger(&rootInteger);
  asymLookupRootReal(&rootReal);
  // A root type that is not found is no failure: lookup errors are dropped, and only a handle with
  // a declaration gets operators.
  asymErrClear();
  if (rootInteger.declaration)
    if (const int code = decIntegerTypeOps(rootInteger, 1, line, column)) return code;
  if (rootReal.declaration) return decRootRealOps(rootReal, line, column);
  return 0;
}

// Owns the range and releases it on every return. Bounds that resolve but are not static do not
// stop the definition: for "range 1 .. N" with N not static, the type, its operators and the
// waiting arrays are completed, and then 112 is returned.
int decIntegerTyDef(ASYMHandle type, RslvRng *range, uint32_t line, int32_t column) {
  AcDeclEntity *d = asymDeclHandle(type);
  if (!d || !range) {
    rslvFreeRng(range);
    return 0;
  }
  auto done = [&](int code) {
    rslvFreeRng(range);
    return code;
  };
  ASYMHandle scope{};
  const char *name = nullptr;
  if (!enclosing(type, &scope, &name)) return done(dec_ErrSet(139, ""));
  bool notStatic = false;
  if (range->kind == 2) {
    for (void *bound : {range->part1, range->part2}) {
      auto *e = static_cast<RslvExpr *>(bound);
      if (const int code = integerOperand(e)) return done(code);
      if (!isStatic(e)) notStatic = true;
    }
  }
  // Bounds that already carry a resolution are passed over by this call.
  decConstrtRange(range);
  if (acTySpecIntegerSigned(dec_Store(), d, nullptr, range->text, nullptr) != 0) return done(dec_ErrSet(139, ""));
  if (const int code = decIntegerTypeOps(type, 0, line, column)) return done(code);
  if (isStandardType(scope, name, "integer")) {
    // Standard's Integer is what the universal_fixed and root operators take as their operands.
    ASYMHandle universalFixed{};
    asymLookupUniversalFixed(&universalFixed);
    if (const int code = decUniversalFixedImplicitOps(universalFixed, line, column)) return done(code);
    if (const int code = decRootTypesOps(line, column)) return done(code);
  }
  if (const int code = decIncompleteArraysComplete(type, line, column)) return done(code);
  // The argument of done is evaluated before its body runs, so the range's text is read before the
  // range is freed.
  return done(notStatic ? dec_ErrSet(112, range->text) : 0);
}

int expIntegerTyDef(ASYMHandle type, ExpNode *rangeConstraint, uint32_t line, uint16_t column) {
  // The node is the resolver's range under the grammar's type, and decIntegerTyDef frees it, so
  // the caller must not use it afterwards.
  if (decIntegerTyDef(type, reinterpret_cast<RslvRng *>(rangeConstraint), line, column) != 0)
    return exp_DecErrTake();
  return exp_ErrSet(0, "");
}

// Owns the modulus and releases it on every return. As with a signed range, a modulus that is not
// static gives 112 only after the type is complete.
int decModularTyDef(ASYMHandle type, RslvExpr *modulus, uint32_t line, int32_t column) {
  AcDeclEntity *d = asymDeclHandle(type);
  if (!d || !modulus) {
    rslvFreeExpr(modulus);
    return 0;
  }
  auto done = [&](int code) {
    rslvFreeExpr(modulus);
    return code;
  };
  ALDatabase *store = dec_Store();
  ASYMHandle scope{};
  if (asymContextParent(type, &scope) != 0) return done(dec_ErrSet(139, ""));
  if (const int code = integerOperand(modulus)) return done(code);
  const bool known = isStatic(modulus);
  if (acTySpecIntegerModular(store, d, modulus->text, nullptr) != 0) return done(dec_ErrSet(139, ""));
  const RslvResolved *r = modulus->resolution;
  // The modulus is stored with the type as text, static flag and value; without a resolution the
  // value is 0.0 and the flag false.
  if (acInitExprSet(store, d, modulus->text, known, r ? r->staticValue : 0.0, r ? r->type : nullptr) != 0)
    return done(dec_ErrSet(139, ""));
  if (const int code = decIntegerTypeOps(type, 1, line, column)) return done(code);
  if (const int code = decIncompleteArraysComplete(type, line, column)) return done(code);
  return done(known ? 0 : dec_ErrSet(112, modulus->text));
}

int expModularTyDef(ASYMHandle type, ExpNode *expression, uint32_t line, uint16_t column) {
  if (decModularTyDef(type, reinterpret_cast<RslvExpr *>(expression), line, column) != 0) return exp_DecErrTake();
  return exp_ErrSet(0, "");
}

// ---- real types ----

void decFltgRangeResolve(RslvFltgPointC *constraint) {
  // The range is resolved only after the digits expression has been; otherwise its bounds stay as
  // they are.
  if (constraint && rslvExprIsResolved(constraint->digits) && constraint->range) decConstrtRange(constraint->range);
}

void decFixedRangeResolve(RslvFixedPointC *constraint) {
  if (constraint && rslvExprIsResolved(constraint->delta) && constraint->range) decConstrtRange(constraint->range);
}

namespace {

using RealSpec = int (*)(ALDatabase *, AcDeclEntity *, const void *, const char *, AcDeclEntity **);
using TypeOps = int (*)(ASYMHandle, uint32_t, int32_t);

// A floating or fixed point type: its range part, its kind with the constraint's text, its operators.
template <typename Constraint>
int realTyDef(ASYMHandle type, Constraint *constraint, void (*resolve)(Constraint *), RealSpec spec, TypeOps ops,
              void (*release)(Constraint *), uint32_t line, int32_t column) {
  AcDeclEntity *d = asymDeclHandle(type);
  int code = 0;
  if (d && constraint) {
    resolve(constraint);
    if (spec(dec_Store(), d, nullptr, constraint->text, nullptr) != 0)
      code = dec_ErrSet(139, "");
    else if ((code = ops(type, line, column)) == 0)
      code = decIncompleteArraysComplete(type, line, column);
  }
  // Runs on every path, also when the declaration or the constraint is null, so the release
  // function has to accept null.
  release(constraint);
  return code;
}

}  // namespace

int decFltgTyDef(ASYMHandle type, RslvFltgPointC *constraint, uint32_t line, int32_t column) {
  return realTyDef(type, constraint, decFltgRangeResolve, acTySpecFloat, decFloatTypeOps, rslvFreeFltgPointC, line,
                   column);
}

int decFixedTyDef(ASYMHandle type, RslvFixedPointC *constraint, uint32_t line, int32_t column) {
  return realTyDef(type, constraint, decFixedRangeResolve, acTySpecFixed, decFixedTypeOps, rslvFreeFixedPointC, line,
                   column);
}

void expFltgTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  // The code from dec is not passed on: a 139, for instance, reaches exp as 187. With no return
  // value, the outcome can be read only from exp's error state.
  exp_ErrSet(decFltgTyDef(type, reinterpret_cast<RslvFltgPointC *>(constraint), line, column) ? 187 : 0, "");
}

void expFixedTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  exp_ErrSet(decFixedTyDef(type, reinterpret_cast<RslvFixedPointC *>(constraint), line, column) ? 187 : 0, "");
}
