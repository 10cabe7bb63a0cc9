// Cheap tests of what a parenthesised list after a name can be (indices, an entry family's index)
// and of array shapes, and the discriminants of a discriminant part read by position or by name.
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Answers yes-or-no questions about how a parenthesised list or an attribute fits a type, and
// reads single discriminants out of a list. The index and slice tests first reduce the type to a
// mark, step through an access type to what it designates, then compare the associations with
// index types fetched from the library store. Those fetched lists are destroyed before the tests
// return, while entities and expressions are only borrowed. A shape that does not fit is simply 0;
// the discriminant lookups are the ones that call rslv_ErrSet.
ALDatabase *al() { return rslv_Store(); }

// The index types of an array type mark, or of the array an access type designates; null when T is
// neither.
LsList *indexTypesOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  int16_t cls = 0;
  alTypeClass(al(), mark, &cls);
  // One access level is followed and no more: an access type that designates another access type
  // is still not an array below and gives null.
  if (cls == AL_CLASS_ACCESS) {
    AcDeclEntity *designated = nullptr, *full = nullptr;
    alAccessedType(al(), mark, &designated);
    alFullTypeMark(al(), designated, &full);
    mark = full;
    alTypeClass(al(), mark, &cls);
  }
  if (cls != AL_CLASS_ARRAY) return nullptr;
  // This list passes to the caller, which has to lsDestroy it as rslvAggrIsIndices does.
  LsList *indices = nullptr;
  alIndexBaseType(al(), mark, &indices);
  return indices;
}

// Gives part2 only for an association of kind 1 without a part1. A null result therefore covers
// both a missing association and one of another shape, and callers take it as "not an index".
RslvExpr *positionalValue(RslvCmponAsc *association) {
  return association && association->kind == 1 && !association->part1 ? static_cast<RslvExpr *>(association->part2)
                                                                       : nullptr;
}

bool fits(RslvExpr *e, AcDeclEntity *type) { return rslv_TypesCompatible(e->context, e->possibleTypes, type, nullptr); }

RslvDiscrim *discrimAt(LsList *list, int32_t position) {
  return static_cast<RslvDiscrim *>(lsGetData(list, position));
}

// Each out pointer is optional. A null d clears those given, so a failed lookup leaves no old
// value behind; otherwise they receive the record's own entity pointers.
void deliver(RslvDiscrim *d, AcDeclEntity **identifier, AcDeclEntity **declaration, AcDeclEntity **baseType,
             int *hasDefault) {
  if (identifier) *identifier = d ? d->identifier : nullptr;
  if (declaration) *declaration = d ? d->declaration : nullptr;
  if (baseType) *baseType = d ? d->baseType : nullptr;
  if (hasDefault) *hasDefault = d ? d->hasDefault : 0;
}

}  // namespace

// Looks at the type exactly as passed: unlike indexTypesOf it neither reduces it to a base mark
// nor steps through an access type.
int rslv_IsOneDimArray(AcDeclEntity *type) {
  int16_t cls = 0;
  alTypeClass(al(), type, &cls);
  if (cls != AL_CLASS_ARRAY) return 0;
  LsList *indices = nullptr;
  alIndexBaseType(al(), type, &indices);
  const int one = lsCount(indices) == 1;
  lsDestroy(indices);
  return one;
}

// A null or empty list gives 0; the scan stops at the first text that strICmp finds equal.
int rslv_NameInList(LsList *texts, const char *text) {
  for (LsElement *e = texts ? texts->first : nullptr; e; e = e->next)
    if (strICmp(static_cast<const char *>(e->datum), text) == 0) return 1;
  return 0;
}

// Holds when there is one positional value per index type, in order, and each value fits. For an
// array with two indices, (I, J) can pass while (I) and (I, J, K) fail on the count.
int rslvAggrIsIndices(AcDeclEntity *type, RslvAggr *list) {
  if (!type) return 0;
  LsList *indices = indexTypesOf(type);
  if (!indices) return 0;
  LsList *associations = list ? list->associations : nullptr;
  int answer = 1;
  if (lsCount(indices) > 0) {
    // Equal counts keep the two lists in step below. On a mismatch the loop must not start, which
    // is why its condition tests answer before anything is read through index.
    if (lsCount(associations) != lsCount(indices)) answer = 0;
    LsElement *index = indices->first;
    for (LsElement *e = associations ? associations->first : nullptr; answer && e; e = e->next, index = index->next) {
      RslvExpr *value = positionalValue(static_cast<RslvCmponAsc *>(e->datum));
      AcDeclEntity *indexType = *static_cast<AcDeclEntity **>(index->datum);
      // A type name or a range attribute selects a range of components rather than one, so it is
      // refused here even if its type would fit; rslvAggrIsSlice accepts such forms.
      const bool denotesType = value && value->resolution && rslv_SymKind(value->resolution->entity) == ASYM_TYPE;
      const bool rangeAttribute = value && value->kind == 8 && rslvAttrIsRange(static_cast<RslvAttr *>(value->operand));
      if (!value || denotesType || rangeAttribute || !fits(value, indexType)) answer = 0;
    }
  }
  lsDestroy(indices);
  return answer;
}

// An entry without an index type is not a family, so a list after it cannot be a family index. The
// single value has to be positional and fit that index type.
int rslvIsEntryFamilyIndex(AcDeclEntity *declaration, RslvAggr *list) {
  int16_t kind = 0;
  alDeclKind(al(), declaration, &kind);
  AcDeclEntity *index = nullptr;
  alArrayIndexType(al(), declaration, &index);
  LsList *associations = list ? list->associations : nullptr;
  if (kind != AL_KIND_ENTRY || !index || lsCount(associations) != 1) return 0;
  RslvExpr *value = positionalValue(static_cast<RslvCmponAsc *>(associations->first->datum));
  return value && fits(value, index) ? 1 : 0;
}

// Success returns 0 without going through rslv_ErrSet, whereas rslvDiscrimByName also sets status
// 0 there. The name copy belongs to the caller; the other outs point at the record's own entities.
int rslvDiscrimAtPosition(LsList *discriminants, int32_t position, char **name, AcDeclEntity **identifier,
                          AcDeclEntity **declaration, AcDeclEntity **baseType, int *hasDefault) {
  RslvDiscrim *d = discrimAt(discriminants, position);
  // Always a new copy: a text the caller passes is never written into, its size being unknown.
  if (name) *name = memString(d ? d->name : nullptr, "rslvDiscrimAtPosition");
  deliver(d, identifier, declaration, baseType, hasDefault);
  // Outside 1 .. n the outs are left cleared; the error names no discriminant.
  return d ? 0 : rslv_ErrSet(118, "");
}

// The first name equal under strICmp wins. With no match the outs are cleared and error 118
// carries the name that was sought.
int rslvDiscrimByName(LsList *discriminants, const char *name, AcDeclEntity **identifier,
                      AcDeclEntity **declaration, AcDeclEntity **baseType, int *hasDefault) {
  for (LsElement *e = discriminants ? discriminants->first : nullptr; e; e = e->next) {
    RslvDiscrim *d = static_cast<RslvDiscrim *>(e->datum);
    if (strICmp(d->name, name) == 0) {
      deliver(d, identifier, declaration, baseType, hasDefault);
      return rslv_ErrSet(0, "");
    }
  }
  deliver(nullptr, identifier, declaration, baseType, hasDefault);
  return rslv_ErrSet(118, name ? name : "");
}

// Accepts three association shapes: a lone type name or range, a pair of bounds, and a name that
// denotes a type. The array must have exactly one index, since only one-dimensional arrays have
// slices.
int rslvAggrIsSlice(AcDeclEntity *type, RslvAggr *list) {
  LsList *associations = list ? list->associations : nullptr;
  if (!type || lsCount(associations) != 1) return 0;
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  int16_t cls = 0;
  alTypeClass(al(), mark, &cls);
  if (cls == AL_CLASS_ACCESS) {
    AcDeclEntity *designated = nullptr;
    alAccessedType(al(), mark, &designated);
    alBaseType(al(), designated, &mark);
    alTypeClass(al(), mark, &cls);
  }
  if (cls != AL_CLASS_ARRAY) return 0;
  LsList *indices = nullptr;
  alIndexBaseType(al(), mark, &indices);
  // The index type is copied out of the list before lsDestroy, because the datum is not to be read
  // afterwards.
  AcDeclEntity *index = lsCount(indices) == 1 ? *static_cast<AcDeclEntity **>(indices->first->datum) : nullptr;
  lsDestroy(indices);
  if (!index) return 0;
  RslvCmponAsc *association = static_cast<RslvCmponAsc *>(associations->first->datum);
  if (association->kind == 1 && !association->part1) {
    RslvExpr *value = static_cast<RslvExpr *>(association->part2);
    RslvResolved *r = value ? value->resolution : nullptr;
    // The resolved type must be this very index entity; the bounds of a pair further down need
    // only be compatible with it.
    if (!r || r->type != index) return 0;
    const bool isAttribute = value->kind == 8;
    // With no entity to inspect, only an attribute that rslvAttrIsRange accepts can still be a
    // range.
    if (asymHandleIsNull(r->entity)) return isAttribute && rslvAttrIsRange(static_cast<RslvAttr *>(value->operand));
    return rslv_SymKind(r->entity) == ASYM_TYPE || isAttribute;
  }
  if (association->kind == 2) {
    RslvExpr *low = static_cast<RslvExpr *>(association->part1), *high = static_cast<RslvExpr *>(association->part2);
    return low && high && fits(low, index) && fits(high, index);
  }
  if (association->kind == 3) {
    RslvName *name = static_cast<RslvName *>(association->part1);
    RslvResolved *r = name ? name->resolution : nullptr;
    return r && r->type == index && rslv_SymKind(r->entity) == ASYM_TYPE;
  }
  return 0;
}

int rslv_AttrNameMatchesType(RslvAttr *attribute, AcDeclEntity *type) {
  if (!attribute || !type) return 0;
  RslvResolved *r = attribute->prefix ? attribute->prefix->resolution : nullptr;
  const bool names = r && !asymHandleIsNull(r->entity);
  const int16_t cls = rslv_TypeMarkClass(type);
  // For an ordinary access type the prefix has to name something of the designated base type. A
  // class-wide designated type is tested with rslv_IsClassWideAncestor instead of by identity.
  if (cls == AL_CLASS_ACCESS) {
    if (!names) return 0;
    AcDeclEntity *designated = nullptr, *base = nullptr;
    alAccessedType(al(), type, &designated);
    alBaseType(al(), designated, &base);
    if (rslv_TypeMarkClass(base) == AL_CLASS_CLASS_WIDE) return rslv_IsClassWideAncestor(base, r->type);
    return base && base == r->type;
  }
  if (cls != AL_CLASS_ACCESS_FUNCTION && cls != AL_CLASS_ACCESS_PROCEDURE) return 0;
  // A prefix of kind 2 is accepted before its resolution is looked at, so the tests below do not
  // apply to it.
  if (attribute->prefix && attribute->prefix->kind == 2) return 1;
  if (!names) return 0;
  int16_t k = 0;
  alDeclKind(al(), r->entity.declaration, &k);
  if ((cls == AL_CLASS_ACCESS_FUNCTION && k == AL_KIND_FUNCTION) ||
      (cls == AL_CLASS_ACCESS_PROCEDURE && k == AL_KIND_PROCEDURE))
    return 1;
  if (attribute->designator && attribute->designator->kind == 1) {
    const int16_t symbol = rslv_SymKind(r->entity);
    return (symbol == ASYM_FUNCTION && k == AL_KIND_FUNCTION) || (symbol == ASYM_PROCEDURE && k == AL_KIND_PROCEDURE);
  }
  return 0;
}

// Compares entities by identity, so type should already be a base type. Names carrying an
// attribute are handed to rslv_AttrNameMatchesType.
int rslv_MatchesSubprogAccess(RslvExpr *expression, AcDeclEntity *type) {
  if (!expression) return 0;
  RslvName *name = expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  if (name && name->kind == 2) {
    LsList *candidates = static_cast<LsList *>(name->part1);
    // More than one candidate leaves the choice open, and none leaves nothing to compare, so both
    // give 0.
    if (lsCount(candidates) != 1) return 0;
    ASYMHandle h = static_cast<RslvSubprogram *>(candidates->first->datum)->symbol;
    const int16_t k = rslv_SymKind(h);
    if (k != ASYM_ACCESS_FUNCTION && k != ASYM_ACCESS_PROCEDURE && k != ASYM_TYPE) return 0;
    AcDeclEntity *declared = nullptr, *base = nullptr;
    alDeclType(al(), asymDeclHandle(h), &declared);
    alBaseDecl(al(), declared, &base);
    return base && base == type;
  }
  if (name && (name->kind == 5 || name->kind == 6))
    return rslv_AttrNameMatchesType(static_cast<RslvAttr *>(name->part1), type);
  if (expression->kind == 3) return 1;
  // For an expression that is not a name, only the kind of its entity is tested; type is not
  // compared.
  if (expression->kind != 7 && expression->resolution) {
    const int16_t k = rslv_SymKind(expression->resolution->entity);
    return k == ASYM_ACCESS_FUNCTION || k == ASYM_ACCESS_PROCEDURE;
  }
  return 0;
}
