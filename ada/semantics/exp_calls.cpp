// A name followed by a parenthesised list: a subprogram or entry call, the index of an entry
// family, an indexed component or slice (also of a function's result), or a type conversion. The
// candidates of an overloaded name are matched against the list as calls and as indexed or sliced
// results, pruned by profile, and chosen when one is left or a dispatching call's candidates agree
// (narrowed to the primitive operations of the class-wide actual's type); otherwise the name stays
// an indexed component with its possible types, for an expected type to choose. The grammar's
// action owns the prefix and the list on every path; the resolver's rebuilding keeps them when the
// rebuilding fails (consume false).
#include <string>
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }
const char *textOf(const char *text) { return text ? text : ""; }

// Holds what a failing function must release. With consume set, failed frees the prefix and the
// list; otherwise both stay with the caller. Successful paths do not use it and take over both,
// whatever the flag says.
struct Inputs {
  RslvName *prefix;
  RslvAggr *aggregate;
  bool consume;
  // The error is set while the argument is evaluated, before anything is freed, so callers may
  // pass the prefix's own text to exp_ErrSet.
  int failed(int code) {
    if (consume) {
      rslvFreeName(prefix);
      rslvFreeAggr(aggregate);
    }
    return code;
  }
  // 127, 110 and the like: the code with the list's text.
  int failedWithListText(int code) {
    // The list has to be turned into text before failed may free it.
    char *text = rslvTextJoinAggr(aggregate);
    exp_ErrSet(code, text);
    memFree(text, "rslvTextJoinAggr");
    return failed(code);
  }
};

// The prefix's text directly followed by the list's.
std::string joined(RslvName *prefix, RslvAggr *aggregate) {
  // The prefix F and the list (X) give F(X), the text the resulting name then carries.
  char *text = rslvTextJoinAggr(aggregate);
  std::string s = std::string(textOf(prefix->text)) + textOf(text);
  memFree(text, "rslvTextJoinAggr");
  return s;
}

// The old text is freed first, so the new one must not point into it. Callers pass a finished
// string, which makes even a text built from the name's own one valid.
void textSet(RslvName *name, const std::string &text) {
  memFree(name->text, "exp_NameIdxed");
  name->text = memString(text.c_str(), "exp_NameIdxed");
}

// Type lists hold allocated cells that each contain a type pointer, not the types themselves, and
// readers dereference twice accordingly.
void addType(LsList *types, AcDeclEntity *type) {
  auto *cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "exp_NameIdxed"));
  *cell = type;
  lsAdd(types, LS_LAST, cell);
}

// The type mark's base is looked up first, because the component type is asked of that base and
// not of the given type. Null is returned when either query yields nothing.
AcDeclEntity *componentOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr, *component = nullptr;
  alTypeMarkBase(exp_Store(), type, &mark);
  alComponentType(exp_Store(), mark, &component);
  return component;
}

// A null type and a failed query both count as the class OTHER, so callers can compare the result
// directly.
int16_t classOf(AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(exp_Store(), type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

// An entry that has an index type is a family; a plain entry has none and gives false.
bool entryFamily(AcDeclEntity *d) {
  int16_t kind = 0;
  AcDeclEntity *index = nullptr;
  return d && alDeclKind(exp_Store(), d, &kind) == 0 && kind == AL_KIND_ENTRY &&
         alArrayIndexType(exp_Store(), d, &index) == 0 && index;
}

// Only an association of kind 1 with an empty part1 and a resolved expression qualifies. Null for
// anything else makes operatorValue leave the call not static.
RslvExpr *plainResolved(RslvCmponAsc *association) {
  auto *e = association && association->kind == 1 && !association->part1 ? static_cast<RslvExpr *>(association->part2)
                                                                          : nullptr;
  return e && e->resolution ? e : nullptr;
}

// The static value of a call written with an operator symbol as its name.
void operatorValue(RslvName *prefix, RslvAggr *aggregate, int16_t *kind, double *value) {
  *kind = RSLV_NOT_STATIC;
  *value = 0.0;
  // An ordinary function name has no operator text, so its call stays not static.
  char *op = rslvOperatorSymbolText(prefix->text);
  if (!op) return;
  LsList *list = aggregate->associations;
  const int32_t count = lsCount(list);
  int error = 0;
  // For "+" (2, 3) the first and last associations are the two operands, and the function found
  // for the operator writes the kind and value. A single association is looked up as a unary
  // operator; other counts keep the defaults set above.
  if (count == 2) {
    RslvExpr *a = plainResolved(static_cast<RslvCmponAsc *>(list->first->datum));
    RslvExpr *b = plainResolved(static_cast<RslvCmponAsc *>(list->last->datum));
    if (RslvStaticBinary f = rslvStaticBinaryOp(op); f && a && b) f(a, b, kind, value, &error);
  } else if (count == 1) {
    RslvExpr *a = plainResolved(static_cast<RslvCmponAsc *>(list->first->datum));
    if (RslvStaticUnary f = rslvStaticUnaryOp(op); f && a) f(a, kind, value, &error);
  }
  memFree(op, "rslvOperatorSymbolText");
}

void refFirst(RslvResolved *r, AcDeclRef *ref) {
  if (!r || !ref) return;
  auto *cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "exp_NameIdxedCmponSubprogCall"));
  *cell = ref;
  // The list is created on first use, with a callback that frees the cells. The new reference goes
  // to the front, ahead of those already recorded.
  if (!r->references) r->references = lsCBNew(lsCBFree);
  lsAdd(r->references, LS_FIRST, cell);
}

// The call of the chosen subprogram F with the actuals (null: none): resolved against its profile,
// or, when they do not fit, recorded all the same. The call's resolution.
RslvResolved *call(RslvName *f, RslvAggr *actuals, int dispatching) {
  RslvResolved *r = nullptr;
  // Success alone is not enough: without a resolution the call is recorded by the fallback below.
  if (rslvResolveParams(f, actuals, dispatching, &r) == 0 && r) return r;
  rslvErrClear();
  rslvFreeResolved(r);
  AcDeclRef *ref = nullptr;
  // The profile did not accept the actuals, so the reference to the subprogram is made by hand;
  // otherwise the call would leave no trace in the library.
  decCallRef(f->context, f->resolution->entity, actuals, f->line, f->column, dispatching,
             rslvNamePrefixText(f->text), &ref);
  r = rslvCreateResolvedFromCallWithParams(f, actuals);
  refFirst(r, ref);
  return r;
}

// Dispatching on a class-wide actual: the candidates that are no primitive operation of its type,
// or are copies never written, go until one is left.
void narrowDispatching(LsList *candidates, AcDeclEntity *classWide) {
  ALDatabase *al = exp_Store();
  // An access actual dispatches on what it points to, so the designated type replaces it before
  // the primitive operations are tested.
  if (classOf(classWide) == AL_CLASS_ACCESS) {
    AcDeclEntity *designated = nullptr;
    alDesignatedType(al, classWide, &designated);
    if (designated) classWide = designated;
  }
  // Counts from 1 and advances only past candidates that stay. With three candidates and the
  // second removed, the third is tested at position 2 as well, which is where it then stands.
  int32_t position = 1;
  // The loop stops at one remaining candidate, so the list is never emptied and the last one stays
  // even if it is not primitive. The successor is read before the removal can take the element
  // away.
  for (LsElement *e = candidates->first; e && lsCount(candidates) > 1;) {
    LsElement *next = e->next;
    const auto *c = static_cast<const RslvSubprogram *>(e->datum);
    int16_t origin = 0;
    alDeclOrigin(al, c->symbol.declaration, &origin);
    if (!alIsPrimitiveOf(al, c->symbol.declaration, classWide) || origin == AL_ORIGIN_HIDDEN_COPY)
      lsRemove(candidates, position);
    else
      position++;
    e = next;
  }
}

int idxedCmponOfPossibleTypes(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume, int16_t kind) {
  *out = nullptr;
  Inputs in{prefix, aggregate, consume};
  // The expected kind comes from the two wrappers, 3 for an indexed and 4 for a selected
  // component. A name of another kind or without possible types is an internal error.
  if (prefix->kind != kind || !prefix->possibleTypes) return in.failed(exp_ErrSet(187, ""));
  LsList *types = rslv_TypeListNew();
  AcDeclEntity *last = nullptr;
  bool indexed = false;
  int32_t position = 1;
  for (LsElement *e = prefix->possibleTypes->first; e;) {
    LsElement *next = e->next;
    AcDeclEntity *type = *static_cast<AcDeclEntity **>(e->datum);
    // Indexing yields the array's component type, a slice yields the array type again. A type that
    // fits neither is removed from the prefix, so its possible types stay in step with the result
    // list.
    if (rslvAggrIsIndices(type, aggregate)) {
      addType(types, componentOf(type));
      last = type;
      indexed = true;
      position++;
    } else if (rslvAggrIsSlice(type, aggregate)) {
      addType(types, type);
      last = type;
      indexed = false;
      position++;
    } else {
      lsRemove(prefix->possibleTypes, position);
    }
    e = next;
  }
  if (lsCount(types) == 0) {
    lsDestroy(types);
    return in.failedWithListText(127);
  }
  const std::string text = joined(prefix, aggregate);
  // Several readings remain, so the choice is left to an expected type. The new name takes the
  // type list, the prefix and the list of indices, and nothing is freed here.
  if (lsCount(types) > 1) {
    *out = rslvCreateNameIdxedCmpon(text.c_str(), prefix->context, prefix->line, prefix->column, types, prefix,
                                    aggregate);
    return exp_ErrSet(0, "");
  }
  lsDestroy(types);
  // Exactly one type fits, and last and indexed describe it. If the prefix does not resolve to
  // that type in the normal way, the type is set on it directly.
  if (rslvResolveNameToType(prefix, last) != 0) {
    rslvErrClear();
    rslvNameSetType(prefix, last);
  }
  if (indexed) {
    // Indices that do not resolve still make the indexed component.
    if (rslvResolveIndices(prefix, aggregate) != 0) {
      rslvErrClear();
      rslvMakeResolvedFromIndexedCmpon(prefix, aggregate);
    }
    textSet(prefix, text);
    rslvFreeAggr(aggregate);
    *out = prefix;
    return exp_ErrSet(0, "");
  }
  RslvResolved *slice = nullptr;
  // A slice that does not resolve falls back on the prefix's own resolution, so a name is still
  // produced.
  if (rslvResolveSlice(prefix, aggregate, &slice) != 0) {
    rslvErrClear();
    slice = rslvCreateResolvedFromName(prefix);
  }
  *out = rslvCreateNameResolved(text.c_str(), prefix->context, prefix->line, prefix->column, slice);
  // The slice lives in a new name with a text of its own, so the prefix and the list are no longer
  // needed.
  rslvFreeName(prefix);
  rslvFreeAggr(aggregate);
  return exp_ErrSet(0, "");
}

}  // namespace

// exp_NameIdxed asks this before trying the list as parameters, because the first list after a
// family's name is its index. Only a single candidate qualifies.
bool exp_NameIsEntryFamilyCall(RslvName *prefix) {
  auto *candidates = prefix && prefix->kind == 2 ? static_cast<LsList *>(prefix->part1) : nullptr;
  if (lsCount(candidates) != 1) return false;
  const auto *c = static_cast<const RslvSubprogram *>(candidates->first->datum);
  return rslv_SymKind(c->symbol) == ASYM_ENTRY && entryFamily(c->symbol.declaration) && !c->name;
}

int exp_NameIdxedCmponEntryFamily(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, aggregate, consume};
  auto *candidates = prefix->kind == 2 ? static_cast<LsList *>(prefix->part1) : nullptr;
  if (lsCount(candidates) == 0) return in.failed(exp_ErrSet(187, ""));
  AcDeclEntity *entry = static_cast<RslvSubprogram *>(candidates->first->datum)->symbol.declaration;
  // The list is tested against the first candidate alone, which is enough when exp_NameIdxed has
  // checked that there is just one.
  if (!entryFamily(entry) || !rslvIsEntryFamilyIndex(entry, aggregate)) return in.failedWithListText(127);
  // The shape of the index is already accepted, so errors from resolving its expression are
  // dropped.
  rslvResolveEntryFamilyIndex(prefix, aggregate, nullptr);
  rslvErrClear();
  // E(I)(X): the name reads E(I) and stays a call whose parameters come next.
  textSet(prefix, joined(prefix, aggregate));
  rslvFreeAggr(aggregate);
  *out = prefix;
  return exp_ErrSet(0, "");
}

int exp_NameIdxedCmponResolved(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, aggregate, consume};
  RslvResolved *r = prefix->resolution;
  if (!r) return in.failed(exp_ErrSet(187, ""));
  ALDatabase *al = exp_Store();
  AcDeclEntity *entity = r->entity.declaration;
  // An object, or an entity the library does not know, is tried as an array or entry family. Only
  // a known type leads to a conversion.
  if (!rslvResolvedIsType(r) || !entity || alIsUnknown(al, entity)) {
    // The order of the tests decides the reading: indices, then a slice, then the index of an
    // entry family; a list that fits none of them fails with 127.
    if (rslvAggrIsIndices(r->type, aggregate)) {
      if (rslvResolveIndices(prefix, aggregate) != 0) {
        rslvErrClear();
        rslvMakeResolvedFromIndexedCmpon(prefix, aggregate);
      }
    } else if (rslvAggrIsSlice(r->type, aggregate)) {
      RslvResolved *slice = nullptr;
      if (rslvResolveSlice(prefix, aggregate, &slice) != 0) {
        rslvErrClear();
        slice = rslvCreateResolvedFromName(prefix);
      }
      rslvMakeNameResolved(prefix, slice);
    } else if (entryFamily(entity) && rslvIsEntryFamilyIndex(entity, aggregate)) {
      RslvResolved *family = nullptr;
      rslvResolveEntryFamilyIndex(prefix, aggregate, &family);
      rslvErrClear();
      rslvMakeNameResolved(prefix, family);
    } else {
      return in.failedWithListText(127);
    }
  } else {
    // A type conversion.
    if (alIsIncompleteType(al, entity)) return in.failed(exp_ErrSet(143, prefix->text));
    decRefLastConvert(r->references);
    RslvResolved *converted = nullptr;
    if (rslvConvertType(prefix, aggregate, &converted) != 0) {
      rslvFreeResolved(converted);
      // The resolver's error becomes the exp code here, unlike the failed indices and slices
      // above, which are tolerated.
      return in.failed(exp_RslvErrTake());
    }
    rslvMakeNameResolved(prefix, converted);
  }
  // Only successful paths get here, so a prefix that the caller keeps after a failure still has
  // its old text.
  textSet(prefix, joined(prefix, aggregate));
  rslvFreeAggr(aggregate);
  *out = prefix;
  return exp_ErrSet(0, "");
}

int exp_NameIdxedCmponIdxedCmpon(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  return idxedCmponOfPossibleTypes(prefix, aggregate, out, consume, 3);
}

int exp_NameIdxedCmponSelectedCmpon(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  return idxedCmponOfPossibleTypes(prefix, aggregate, out, consume, 4);
}

int exp_NameIdxedCmponSubprogCall(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, aggregate, consume};
  auto *candidates = prefix->kind == 2 ? static_cast<LsList *>(prefix->part1) : nullptr;
  if (!candidates) return in.failed(exp_ErrSet(187, ""));
  // Taken before the loop, because removals change the count. It makes the sole candidate of a
  // name stay in the list even when nothing fits.
  const bool single = lsCount(candidates) == 1;
  LsList *types = rslv_TypeListNew();
  bool asCall = false, asIndexed = false, lone = false;
  int32_t position = 1;
  // An actual naming an unknown entity fits no formal by type. When no candidate matches at all,
  // the ones whose profiles take the list with that actual fitting any formal are the call's
  // readings, rather than an error that blames the call for a name the library lacks.
  const bool unknownActual = !single && rslvAggrNamesUnknown(aggregate);
  LsList *unknownFitTypes = unknownActual ? rslv_TypeListNew() : nullptr;
  std::vector<int32_t> unknownFitPositions;
  for (LsElement *e = candidates->first; e;) {
    LsElement *next = e->next;
    const ASYMHandle c = static_cast<RslvSubprogram *>(e->datum)->symbol;
    AcDeclEntity *result = asymSymType(c);
    // The parameters are loaded before their list is read, and errors from either step are
    // cleared, so a candidate without a readable profile counts as having no parameters.
    asymParamsLoad(c);
    LsList *params = nullptr;
    asymParamList(c, &params);
    asymErrClear();
    const bool hasParams = lsCount(params) > 0;
    bool matched = false;
    if (hasParams && rslvCheckParams(c, aggregate)) {
      // The result is added without a check for null, so a candidate that returns nothing still
      // counts as a match; the indexed readings below do require a result.
      addType(types, result);
      asCall = matched = true;
    }
    // The candidate can also be called without actuals and its result indexed. If all its
    // parameters have defaults, F(1) can match both as a call and as an index; it then adds two
    // types but advances the position only once.
    if ((!hasParams || asymParamsAllDefault(c)) && result) {
      if (rslvAggrIsIndices(result, aggregate)) {
        addType(types, componentOf(result));
        asIndexed = matched = true;
      } else if (rslvAggrIsSlice(result, aggregate)) {
        // Neither flag is set for a slice, which is how the code after the choice recognises it.
        addType(types, result);
        matched = true;
      }
    }
    if (matched) {
      position++;
    } else if (unknownActual && hasParams && rslvCheckParamsUnknownFit(c, aggregate)) {
      addType(unknownFitTypes, result);
      // The candidate stays for now and its position is remembered, since whether it counts
      // depends on the candidates still to come.
      unknownFitPositions.push_back(position++);
    } else if (single) {
      lone = true;
    } else {
      lsRemove(candidates, position);
    }
    e = next;
  }
  if (unknownActual) {
    // No candidate matched in the ordinary way, so the ones kept for the unknown actual become the
    // readings, all of them as calls.
    if (lsCount(types) == 0 && !unknownFitPositions.empty()) {
      std::swap(types, unknownFitTypes);
      asCall = true;
    } else {
      // Ordinary matches exist, so the provisional ones go. They are removed from the back: with
      // positions 2 and 4, taking 2 first would shift the other to 3.
      for (auto at = unknownFitPositions.rbegin(); at != unknownFitPositions.rend(); ++at) lsRemove(candidates, *at);
    }
    lsDestroy(unknownFitTypes);
  }
  const int32_t matches = lsCount(types);
  if (matches == 0 && !lone) {
    lsDestroy(types);
    return in.failedWithListText(110);
  }
  if (lone) {
    // The only candidate takes no such list: its call is recorded and the list dropped.
    lsDestroy(types);
    if (rslvResolveCallName(prefix) != 0) {
      rslvErrClear();
      // The code is 0 but the result stays null, so the caller gets no name and no error is
      // reported.
      return in.failed(exp_ErrSet(0, ""));
    }
    rslvFreeAggr(aggregate);
    *out = prefix;
    return exp_ErrSet(0, "");
  }
  if (matches > 1) rslvPruneByProfile(candidates, 0);
  const std::string text = joined(prefix, aggregate);
  int16_t staticKind = RSLV_NOT_STATIC;
  double staticValue = 0.0;
  // Computed while the list is at hand and kept aside, because the resolution that will carry the
  // value is created only after a reading is chosen.
  operatorValue(prefix, aggregate, &staticKind, &staticValue);
  // Built in every case, as the answer when no reading can be chosen. It takes the type list, the
  // prefix and the list, so from here these are freed through it.
  RslvName *indexedName =
      rslvCreateNameIdxedCmpon(text.c_str(), prefix->context, prefix->line, prefix->column, types, prefix, aggregate);
  AcDeclEntity *classWide = nullptr;
  const int dispatching = rslvClassWideOperand(aggregate, nullptr, &classWide) ? 1 : 0;
  RslvName *result = indexedName;
  // A choice is possible with one candidate, or when the call dispatches and the candidates' types
  // all agree.
  if ((dispatching && rslvTypesAllMatch(candidates)) || lsCount(candidates) == 1) {
    if (dispatching) narrowDispatching(candidates, classWide);
    RslvName *f = nullptr;
    // The chosen subprogram gets a name of its own, since the prefix belongs to indexedName.
    rslvResolveNameFromCall(prefix, static_cast<RslvSubprogram *>(candidates->first->datum), &f);
    // When the candidate matched both as a call and as an indexed result, the call is preferred.
    if (asCall) {
      RslvResolved *r = call(f, aggregate, dispatching);
      r->staticKind = staticKind;
      r->staticValue = staticValue;
      result = rslvCreateNameResolved(text.c_str(), f->context, prefix->line, prefix->column, r);
      rslvFreeName(f);
    } else {
      // G(1), G(1 .. 2): G called without parameters, its result indexed or sliced.
      rslvFreeResolved(call(f, nullptr, dispatching));
      if (asIndexed) {
        if (rslvResolveIndices(f, aggregate) != 0) {
          rslvErrClear();
          rslvMakeResolvedFromIndexedCmpon(f, aggregate);
        }
        textSet(f, text);
        result = f;
      } else {
        RslvResolved *slice = nullptr;
        if (rslvResolveSlice(f, aggregate, &slice) != 0) {
          rslvErrClear();
          slice = rslvCreateResolvedFromName(f);
        }
        if (slice) {
          slice->staticKind = staticKind;
          slice->staticValue = staticValue;
        }
        result = rslvCreateNameResolved(text.c_str(), f->context, prefix->line, prefix->column, slice);
        rslvFreeName(f);
      }
    }
    // Releases the prefix and the list together with the name that was not chosen, so it has to
    // follow their last use above.
    rslvFreeName(indexedName);
  }
  // A call yielding an access-to-subprogram value: a further list is the designated subprogram's.
  AcDeclEntity *base = nullptr;
  if (result->resolution && alTypeMarkBase(exp_Store(), result->resolution->type, &base) == 0 &&
      (classOf(base) == AL_CLASS_ACCESS_FUNCTION || classOf(base) == AL_CLASS_ACCESS_PROCEDURE)) {
    const ASYMHandle access = asymLookupCompHandle(base);
    // Without a symbol for the access type the result stays the plain call.
    if (!asymHandleIsNull(access)) {
      // The result is replaced by a callable name, so that in F(1)(X) the second list is matched
      // against the profile of the designated subprogram.
      RslvName *callable = rslvMatchSymbol(access, ASYMHandle{}, 1, memString(result->text, "exp_NameIdxedCmpon"),
                                           result->context, result->line, result->column);
      rslvFreeName(result);
      result = callable;
    }
  }
  *out = result;
  return exp_ErrSet(0, "");
}

int exp_NameIdxed(RslvName *prefix, RslvAggr *aggregate, RslvName **out, bool consume) {
  *out = nullptr;
  Inputs in{prefix, aggregate, consume};
  // There is no prefix to work on: the list is released if owned, and the result is null with code
  // 0.
  if (!prefix) return in.failed(exp_ErrSet(0, ""));
  if (!aggregate || lsCount(aggregate->associations) == 0) {
    // A call without parameters.
    if (rslvResolveCallName(prefix) != 0) {
      rslvErrClear();
      return in.failed(exp_ErrSet(0, ""));
    }
    rslvFreeAggr(aggregate);
    *out = prefix;
    return exp_ErrSet(0, "");
  }
  // A resolved prefix is handled before its kind is looked at; the cases below deal with names
  // that are still open between candidates or types.
  if (prefix->resolution) return exp_NameIdxedCmponResolved(prefix, aggregate, out, consume);
  switch (prefix->kind) {
    case 2:
      if (exp_NameIsEntryFamilyCall(prefix)) return exp_NameIdxedCmponEntryFamily(prefix, aggregate, out, consume);
      return exp_NameIdxedCmponSubprogCall(prefix, aggregate, out, consume);
    case 3: return exp_NameIdxedCmponIdxedCmpon(prefix, aggregate, out, consume);
    case 4: return exp_NameIdxedCmponSelectedCmpon(prefix, aggregate, out, consume);
    case 5: return exp_NameIdxedCmponAttr(prefix, aggregate, out, consume);
    // Names of these two kinds cannot take a list and are refused with their own text.
    case 7:
    case 8: return in.failed(exp_ErrSet(105, prefix->text));
    default: return in.failed(exp_ErrSet(187, ""));
  }
}

int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  RslvName *out = nullptr;
  // The grammar's action passes consume as true, so neither node may be used after the call. On
  // failure the result is null and the code tells why.
  const int code = exp_NameIdxed(reinterpret_cast<RslvName *>(prefix), reinterpret_cast<RslvAggr *>(aggregate), &out,
                                 true);
  *result = node(out);
  return code;
}
