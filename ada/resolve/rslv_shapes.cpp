// Cheap tests of what a parenthesised list after a name can be (indices, an entry family's index)
// and of array shapes, and the discriminants of a discriminant part read by position or by name.
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

ALDatabase *al() { return rslv_Store(); }

// The index types of an array type mark, or of the array an access type designates; null when T is
// neither.
LsList *indexTypesOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  int16_t cls = 0;
  alTypeClass(al(), mark, &cls);
  if (cls == AL_CLASS_ACCESS) {
    AcDeclEntity *designated = nullptr, *full = nullptr;
    alAccessedType(al(), mark, &designated);
    alFullTypeMark(al(), designated, &full);
    mark = full;
    alTypeClass(al(), mark, &cls);
  }
  if (cls != AL_CLASS_ARRAY) return nullptr;
  LsList *indices = nullptr;
  alIndexBaseType(al(), mark, &indices);
  return indices;
}

RslvExpr *positionalValue(RslvCmponAsc *association) {
  return association && association->kind == 1 && !association->part1 ? static_cast<RslvExpr *>(association->part2)
                                                                       : nullptr;
}

bool fits(RslvExpr *e, AcDeclEntity *type) { return rslv_TypesCompatible(e->context, e->possibleTypes, type, nullptr); }

RslvDiscrim *discrimAt(LsList *list, int32_t position) {
  return static_cast<RslvDiscrim *>(lsGetData(list, position));
}

void deliver(RslvDiscrim *d, AcDeclEntity **identifier, AcDeclEntity **declaration, AcDeclEntity **baseType,
             int *hasDefault) {
  if (identifier) *identifier = d ? d->identifier : nullptr;
  if (declaration) *declaration = d ? d->declaration : nullptr;
  if (baseType) *baseType = d ? d->baseType : nullptr;
  if (hasDefault) *hasDefault = d ? d->hasDefault : 0;
}

}  // namespace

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

int rslv_NameInList(LsList *texts, const char *text) {
  for (LsElement *e = texts ? texts->first : nullptr; e; e = e->next)
    if (strICmp(static_cast<const char *>(e->datum), text) == 0) return 1;
  return 0;
}

int rslvAggrIsIndices(AcDeclEntity *type, RslvAggr *list) {
  if (!type) return 0;
  LsList *indices = indexTypesOf(type);
  if (!indices) return 0;
  LsList *associations = list ? list->associations : nullptr;
  int answer = 1;
  if (lsCount(indices) > 0) {
    if (lsCount(associations) != lsCount(indices)) answer = 0;
    LsElement *index = indices->first;
    for (LsElement *e = associations ? associations->first : nullptr; answer && e; e = e->next, index = index->next) {
      RslvExpr *value = positionalValue(static_cast<RslvCmponAsc *>(e->datum));
      AcDeclEntity *indexType = *static_cast<AcDeclEntity **>(index->datum);
      const bool denotesType = value && value->resolution && rslv_SymKind(value->resolution->entity) == ASYM_TYPE;
      const bool rangeAttribute = value && value->kind == 8 && rslvAttrIsRange(static_cast<RslvAttr *>(value->operand));
      if (!value || denotesType || rangeAttribute || !fits(value, indexType)) answer = 0;
    }
  }
  lsDestroy(indices);
  return answer;
}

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

int rslvDiscrimAtPosition(LsList *discriminants, int32_t position, char **name, AcDeclEntity **identifier,
                          AcDeclEntity **declaration, AcDeclEntity **baseType, int *hasDefault) {
  RslvDiscrim *d = discrimAt(discriminants, position);
  // Always a new copy: a text the caller passes is never written into, its size being unknown.
  if (name) *name = memString(d ? d->name : nullptr, "rslvDiscrimAtPosition");
  deliver(d, identifier, declaration, baseType, hasDefault);
  return 0;
}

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
