// Access and array type definitions: access-to-object types with their designated subtype,
// access-to-subprogram types whose profile is declared in them, constrained array definitions
// (their index types, texts and element counts), constrained and unconstrained array types with
// the operators that depend on their component type, and the index types of discrete ranges.
#include <cmath>
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Both helpers below append these texts to a std::string, which must not be built from or extended
// with a null pointer, so a null text becomes an empty one.
const char *textOr(const char *text) { return text ? text : ""; }

// "array (...) of [aliased ]component"
std::string arrayText(const char *indexText, int aliased, const RslvSubtyInd *component) {
  return std::string("array ") + textOr(indexText) + " of " + (aliased ? "aliased " : "") + textOr(component->text);
}

// The component type's class through its full type mark; "other" when a model call fails.
int16_t componentClass(AcDeclEntity *componentMark, AcDeclEntity **fullMark) {
  // Gets from the mark to its type, then to the full type mark, then to its class, each step
  // feeding the next. When an early step fails, *fullMark can stay null, and arrayOps passes it on
  // together with the class "other".
  ALDatabase *store = dec_Store();
  AcDeclEntity *type = nullptr;
  *fullMark = nullptr;
  int16_t c = AL_CLASS_OTHER;
  if (alDeclType(store, componentMark, &type) != 0 || alFullTypeMark(store, type, fullMark) != 0 ||
      alTypeClass(store, *fullMark, &c) != 0)
    return AL_CLASS_OTHER;
  return c;
}

// The operators of an array type: those that depend on the component type wait when it is a
// private type without full view yet.
int arrayOps(ASYMHandle type, const RslvSubtyInd *component, uint32_t line, int32_t column) {
  AcDeclEntity *mark = component->typeMark.declaration, *fullMark = nullptr;
  const int16_t c = componentClass(mark, &fullMark);
  // A private component may still receive a full view that changes which operators the array has,
  // so only equality is declared now and the array is registered to wait. A formal type gets no
  // full view later, so it takes the complete path at once.
  if ((c == AL_CLASS_PRIVATE || c == AL_CLASS_LIMITED_PRIVATE) && !alIsFormal(dec_Store(), mark)) {
    if (asymIncompleteArray(type, component->typeMark) != 0) return dec_ErrSet(139, "");
    return decArrayEqualityOps(type, line, column);
  }
  // Equality comes first and its failure code ends the work, so decArrayTypeOps runs only on a
  // type that already has its equality operators.
  if (const int code = decArrayEqualityOps(type, line, column)) return code;
  return decArrayTypeOps(type, mark, fullMark, c, line, column);
}

// A static bound truncated toward zero, when it fits 64 bits.
bool bound64(const RslvExpr *e, __int128 *value) {
  if (!e || !e->resolution || e->resolution->staticKind == RSLV_NOT_STATIC) return false;
  // The static value is a double: 2.9 becomes 2 and -2.9 becomes -2.
  const double v = std::trunc(e->resolution->staticValue);
  // The upper limit is excluded because 2^63 itself is a double but does not fit int64_t, and
  // converting a double outside the range is undefined. NaN needs its own test since every ordered
  // comparison with it is false.
  if (std::isnan(v) || v < -9223372036854775808.0 || v >= 9223372036854775808.0) return false;
  *value = static_cast<__int128>(static_cast<int64_t>(v));
  return true;
}

// Expects n >= 0: a negative number would skip the loop and give an empty text. Digits are put in
// front from the lowest up, so 120 grows as "0", "20", "120".
std::string decimal(__int128 n) {
  if (n == 0) return "0";
  std::string digits;
  for (; n > 0; n /= 10) digits.insert(digits.begin(), char('0' + int(n % 10)));
  return digits;
}

// The element count of one dimension, or 0 when it is no static range L .. R of positive length.
__int128 elementCount(const RslvDscrRng *range) {
  // Only a discrete range of kind 1 whose inner range has kind 2 carries two bound expressions.
  // For the other kinds part1 is read as a name elsewhere in these functions, so the kinds must be
  // tested before the casts.
  const auto *r = range && range->kind == 1 ? static_cast<const RslvRng *>(range->part1) : nullptr;
  __int128 low = 0, high = 0;
  if (!r || r->kind != 2 || !bound64(static_cast<const RslvExpr *>(r->part1), &low) ||
      !bound64(static_cast<const RslvExpr *>(r->part2), &high))
    return 0;
  // 1 .. 10 gives 10 and the null range 5 .. 4 gives 0. The 128-bit type matters because -2^63 ..
  // 0 already holds 2^63 + 1 elements, more than int64_t can express.
  return high < low ? 0 : high - low + 1;
}

// A missing resolution or a failed model call counts as "not universal", which sends indexBounds
// to its search for a common type.
bool universalInteger(const RslvExpr *e) {
  int16_t kind = AL_UNIVERSAL_NONE;
  return e && e->resolution && alUniversalKind(exp_Store(), e->resolution->type, &kind) == 0 &&
         kind == AL_UNIVERSAL_INTEGER;
}

// The bounds of a range L .. R of an index constraint resolved to the index type: the predefined
// integer when both are universal integers, else their one common discrete type.
int indexBounds(RslvRng *range) {
  auto *low = static_cast<RslvExpr *>(range->part1), *high = static_cast<RslvExpr *>(range->part2);
  const bool lowResolved = rslvExprIsResolved(low), highResolved = rslvExprIsResolved(high);
  // With one bound a universal integer and the other still open, the open one is first resolved on
  // its own, so that a pair of universal bounds can be recognised below. An error here is dropped,
  // because the final resolution to the index type decides.
  if (lowResolved != highResolved && universalInteger(lowResolved ? low : high)) {
    rslvResolveExpr(lowResolved ? high : low);
    rslvErrClear();
  }
  AcDeclEntity *index = nullptr;
  // Bounds such as 1 .. 10 name no specific type, and Ada gives such an index constraint the
  // predefined type Integer.
  if (universalInteger(low) && universalInteger(high)) {
    ASYMHandle integer{};
    if (asymLookupInteger(&integer) != 0) {
      // The scope module's code is read before it is cleared, then translated: 115 without
      // Standard, 140 without Integer, 187 for anything else.
      const int scopeCode = asymErrGet();
      asymErrClear();
      return exp_ErrSet(scopeCode == ASYM_ERR_NO_STANDARD ? 115 : scopeCode == ASYM_ERR_NO_INTEGER ? 140 : 187, "");
    }
    alDeclType(exp_Store(), integer.declaration, &index);
    if (!index) index = integer.declaration;
  } else {
    // Errors of these two attempts are discarded; what counts is the possible types they leave for
    // the search below.
    rslvResolveExprDiscrete(low);
    rslvResolveExprDiscrete(high);
    rslvErrClear();
    LsList *common = nullptr;
    rslvCommonTypes2(low->context, low->possibleTypes, high->possibleTypes, &common);
    // Exactly one common type settles the index type. None or several leave index null, which ends
    // in error 183 with the range's text. The pointer is copied out before the list is destroyed.
    if (lsCount(common) == 1) index = *static_cast<AcDeclEntity **>(common->first->datum);
    lsDestroy(common);
    if (!index) return exp_ErrSet(183, range->text);
  }
  // Both bounds end up resolved to the same type, which dec_RangeType relies on when it returns
  // the type of the low bound alone. A failure of the low bound skips the high one.
  if (rslvResolveExprToType(low, index) != 0 || rslvResolveExprToType(high, index) != 0) return exp_RslvErrTake();
  return 0;
}

}  // namespace

// ---- access types ----

void decAccessTyDef(ASYMHandle type, int mode, RslvSubtyInd *indication) {
  AcDeclEntity *d = asymDeclHandle(type);
  // The indication belongs to this function, so it is released on this early exit as well as at
  // the end.
  if (!indication || !d) {
    rslvFreeSubtyInd(indication);
    return;
  }
  ALDatabase *store = dec_Store();
  std::string constraintText;
  if (indication->constraint) {
    int applied = 0;
    // The status is not tested because decConstrtApply returns 0 even on failure and leaves the
    // error in the dec state; the type is still made, with the constraint in its text.
    decConstrtApply(indication->constraint, indication->list, &applied);
    constraintText = std::string(" ") + textOr(indication->constraint->text);
  }
  // Mode 2 yields "access all T", mode 3 "access constant T", and other modes plain "access T".
  const char *modeWord = mode == 2 ? "all " : mode == 3 ? "constant " : "";
  const std::string text = std::string("access ") + modeWord + textOr(indication->typeMarkText) + constraintText;
  const uint32_t line = indication->line;
  const int32_t column = indication->column;
  // Each step runs only when the one before returned 0, so waiting arrays are completed only after
  // the access type has its designated type and its own operators.
  if (acTySpecAccess(store, d, nullptr, text.c_str(), nullptr) == 0 &&
      acTypedRelAdd(store, d, indication->typeMark.declaration, line, column) == 0 &&
      decAccessTypeOps(type, line, column) == 0)
    decIncompleteArraysComplete(type, line, column);
  rslvFreeSubtyInd(indication);
}

// The designated type's definition returns no status, so the exp error state is 0 afterwards
// whatever happened; a dec failure has to be looked up in the dec state.
void expAccessTyDef(ASYMHandle type, int generalAccess, ExpNode *subtypeIndication) {
  decAccessTyDef(type, generalAccess, reinterpret_cast<RslvSubtyInd *>(subtypeIndication));
  exp_ErrSet(0, "");
}

namespace {

using AccessSubprogramSpec = int (*)(ALDatabase *, AcDeclEntity *, int, AcDeclEntity **);

// The model call is a parameter, so procedures and functions share the same order of steps. A null
// *out means that there is no declaration to put a profile in.
void accessToSubprogram(AccessSubprogramSpec spec, ASYMHandle type, int isProtected, uint32_t line, int32_t column,
                        AcDeclEntity **out) {
  *out = nullptr;
  AcDeclEntity *d = asymDeclHandle(type);
  if (!d || spec(dec_Store(), d, isProtected, nullptr) != 0) return;
  *out = d;  // the profile is declared in it whatever its operators do
  // An array declared earlier may have this type as its component and be waiting for its
  // operators.
  if (decAccessTypeOps(type, line, column) == 0) decIncompleteArraysComplete(type, line, column);
}

}  // namespace

void decAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, int32_t column, AcDeclEntity **out) {
  accessToSubprogram(acTySpecAccessProc, type, isProtected, line, column, out);
}

void decAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, int32_t column, AcDeclEntity **out) {
  accessToSubprogram(acTySpecAccessFunc, type, isProtected, line, column, out);
}

int expAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                            ASYMHandle *componentRegion) {
  // The returned code is 0 even on failure, so the caller has to look at *componentRegion: it
  // carries the type's declaration as the region for the profile, or is an empty handle.
  AcDeclEntity *d = nullptr;
  decAccessTyDefProcedure(type, isProtected, line, column, &d);
  *componentRegion = d ? ASYMHandle{nullptr, nullptr, d} : ASYMHandle{};
  return exp_ErrSet(0, "");
}

int expAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                           ASYMHandle *componentRegion) {
  AcDeclEntity *d = nullptr;
  decAccessTyDefFunction(type, isProtected, line, column, &d);
  *componentRegion = d ? ASYMHandle{nullptr, nullptr, d} : ASYMHandle{};
  return exp_ErrSet(0, "");
}

// ---- index types of discrete ranges ----

AcDeclEntity *dec_RangeType(RslvRng *range) {
  if (!range) return nullptr;
  if (range->kind == 2) {
    auto *low = static_cast<RslvExpr *>(range->part1), *high = static_cast<RslvExpr *>(range->part2);
    // Both bounds must have a type, although only the low one's is returned; a half-resolved range
    // gives null.
    if (low && high && low->resolution && high->resolution && low->resolution->type && high->resolution->type)
      return low->resolution->type;
    return nullptr;
  }
  const auto *name = static_cast<RslvName *>(range->part1);
  if (!name || !name->resolution) return nullptr;
  // A name that has a type of its own yields that type; otherwise the declaration it denotes
  // stands in for it.
  return name->resolution->type ? name->resolution->type : name->resolution->entity.declaration;
}

AcDeclEntity *dec_DiscreteRangeIndexType(RslvDscrRng *range) {
  if (!range) return nullptr;
  if (range->kind == 1) return dec_RangeType(static_cast<RslvRng *>(range->part1));
  const auto *name = static_cast<RslvName *>(range->part1);
  // A range given by a name yields the denoted declaration itself, so a subtype stays a subtype
  // here, whereas decArrayTyDefUnconstrnd goes on to its base.
  return name && name->resolution ? name->resolution->entity.declaration : nullptr;
}

// ---- arrays ----

int expCArrDef(LsList *indexConstraint, int aliased, ExpNode *subtypeIndication, ExpNode **result) {
  *result = nullptr;
  auto *component = reinterpret_cast<RslvSubtyInd *>(subtypeIndication);
  // For failure exits only: on success the list and the component are handed to the new definition
  // and must not be freed here.
  auto release = [&](int code) {
    lsDestroy(indexConstraint);
    rslvFreeSubtyInd(component);
    return code;
  };
  // A missing argument returns 0 with *result null, so a caller cannot tell from the code alone
  // that a definition exists.
  if (!indexConstraint || !component) return release(exp_ErrSet(0, ""));
  ALDatabase *store = exp_Store();
  AcDeclEntity *componentType = nullptr;
  if (alDeclType(store, component->typeMark.declaration, &componentType) != 0 || !componentType)
    return release(exp_ErrSet(143, component->text));
  // An incomplete type has no type for its components until its full declaration.
  AcDeclEntity *full = nullptr;
  if (alIsIncompleteType(store, componentType) && (alFullView(store, componentType, &full) != 0 || !full))
    return release(exp_ErrSet(143, component->text));
  if (alIsAbstract(store, componentType)) return release(exp_ErrSet(170, component->text));
  // A temporary wrapper that lends the list to the text join; the list keeps its owner.
  RslvIdxC ranges{indexConstraint};
  char *indexText = rslvTextJoinIdxC(&ranges);
  const std::string text = arrayText(indexText, aliased, component);
  std::string counts;
  // Counts are kept for all dimensions or for none: 1 .. 3, 1 .. 4 gives "3,4", while one
  // non-static or empty range clears the flag for good. The loop still goes on, since the
  // remaining bounds need resolving.
  bool counted = !lsEmpty(indexConstraint);
  for (LsElement *e = indexConstraint->first; e; e = e->next) {
    auto *range = static_cast<RslvDscrRng *>(e->datum);
    auto *r = range && range->kind == 1 ? static_cast<RslvRng *>(range->part1) : nullptr;
    if (r && r->kind == 2 && r->part1 && r->part2) {
      // Must come before elementCount, which reads the static values from the bounds' resolutions.
      if (const int code = indexBounds(r)) {
        // The release helper does not cover the index text, so it is freed separately on this
        // path.
        memFree(indexText, "expCArrDef");
        return release(code);
      }
    }
    const __int128 count = elementCount(range);
    if (count <= 0) counted = false;
    if (counted) counts += (counts.empty() ? "" : ",") + decimal(count);
  }
  *result = reinterpret_cast<ExpNode *>(
      rslvCreateCArrDef(memString(text.c_str(), "expCArrDef"), indexText,
                        counted ? memString(counts.c_str(), "expCArrDef") : nullptr, indexConstraint, aliased, component));
  return exp_ErrSet(0, "");
}

int decCArrDefCreate(ASYMHandle type, RslvCArrDef *definition, AcDeclEntity **out) {
  *out = nullptr;
  AcDeclEntity *d = asymDeclHandle(type);
  // Nothing to define also returns 0, which is why decArrayTyDefCnstrnd tests d as well as the
  // code.
  if (!d || !definition || !definition->component) return 0;
  ALDatabase *store = dec_Store();
  LsList *indexes = lsNew();
  for (LsElement *e = definition->ranges ? definition->ranges->first : nullptr; e; e = e->next)
    if (AcDeclEntity *index = dec_DiscreteRangeIndexType(static_cast<RslvDscrRng *>(e->datum)))
      lsAdd(indexes, LS_LAST, index);
  RslvSubtyInd *component = definition->component;
  int applied = 0;
  if (component->constraint) decConstrtApply(component->constraint, component->list, &applied);
  // The 1 marks the constrained form; the unconstrained definition passes 0 in the same place.
  const int status = acTySpecArray(store, d, indexes, definition->aliased, nullptr, definition->furtherText,
                                   definition->text, 1, nullptr);
  // Destroyed before the status is examined, so that success and failure both release it.
  lsDestroy(indexes);
  if (status != 0 || acTypedRelAdd(store, d, component->typeMark.declaration, component->line, component->column) != 0)
    return dec_ErrSet(139, "");
  *out = d;
  return 0;
}

void decArrayTyDefCnstrnd(ASYMHandle type, RslvCArrDef *definition, uint32_t line, int32_t column) {
  AcDeclEntity *d = nullptr;
  // When d is set the definition and its component are known to be non-null, so reading
  // definition->component is valid here.
  if (decCArrDefCreate(type, definition, &d) == 0 && d && arrayOps(type, definition->component, line, column) == 0)
    decIncompleteArraysComplete(type, line, column);
  rslvFreeCArrDef(definition);
}

void expArrayTyDefCnstrnd(ASYMHandle type, ExpNode *arrayDefinition, uint32_t line, uint16_t column) {
  decArrayTyDefCnstrnd(type, reinterpret_cast<RslvCArrDef *>(arrayDefinition), line, column);
  exp_ErrSet(0, "");
}

int decArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, RslvSubtyInd *component,
                            uint32_t line, int32_t column) {
  AcDeclEntity *d = asymDeclHandle(type);
  LsList *indexes = nullptr;
  char *indexText = nullptr;
  // The captures are by reference, so the helper sees indexText and indexes as they are at the
  // exit taken, still null on the first one. Every return goes through it, because the two
  // arguments are consumed too.
  auto done = [&](int code) {
    memFree(indexText, "decArrayTyDefUnconstrnd");
    lsDestroy(indexes);
    lsDestroy(indexSubtypes);
    rslvFreeSubtyInd(component);
    return code;
  };
  if (!indexSubtypes || !component || !d) return done(0);
  ALDatabase *store = dec_Store();
  indexText = rslvTextJoinNameList(indexSubtypes);
  const std::string text = arrayText(indexText, aliased, component);
  indexes = lsNew();
  for (LsElement *e = indexSubtypes->first; e; e = e->next) {
    const auto *name = static_cast<RslvName *>(e->datum);
    AcDeclEntity *index = name && name->resolution ? name->resolution->entity.declaration : nullptr;
    if (!index) return done(dec_ErrSet(139, ""));
    AcDeclEntity *base = nullptr;
    // The index is recorded by its base declaration when there is one; a failed or empty lookup
    // keeps the named declaration.
    if (alBaseDecl(store, index, &base) == 0 && base) index = base;
    lsAdd(indexes, LS_LAST, index);
  }
  int applied = 0;
  if (component->constraint) decConstrtApply(component->constraint, component->list, &applied);
  if (acTySpecArray(store, d, indexes, aliased, nullptr, nullptr, text.c_str(), 0, nullptr) != 0 ||
      acTypedRelAdd(store, d, component->typeMark.declaration, line, column) != 0)
    return done(dec_ErrSet(139, ""));
  // Any failure code from the operators is replaced by 139.
  if (arrayOps(type, component, line, column) != 0) return done(dec_ErrSet(139, ""));
  return done(decIncompleteArraysComplete(type, line, column));
}

int expArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, ExpNode *subtypeIndication,
                            uint32_t line, uint16_t column) {
  // Unlike the constrained form, this one has a status, and a dec failure is carried over into the
  // exp error state.
  if (decArrayTyDefUnconstrnd(type, indexSubtypes, aliased, reinterpret_cast<RslvSubtyInd *>(subtypeIndication),
                              line, column) != 0)
    return exp_DecErrTake();
  return exp_ErrSet(0, "");
}
