// The indexed component and the slice of a prefix known to denote an array, or an access value
// designating one: index expressions resolved to the index types, a slice's discrete range to the
// first index type.
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"

namespace {

int listError(int code, RslvAggr *list) { return rslv_ListError(code, list); }

AcDeclEntity *markOf(AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(rslv_Al(), type, &mark);
  return mark;
}

// The array a resolved prefix denotes (its type mark); a prefix of an access type is retyped to
// the designated array's base type. Null when there is no array.
AcDeclEntity *arrayOf(RslvName *prefix) {
  RslvResolved *r = prefix ? prefix->resolution : nullptr;
  if (!r) return nullptr;
  AcDeclEntity *mark = markOf(r->type);
  const int16_t cls = rslv_ClassOf(mark);
  if (cls == AL_CLASS_ARRAY) return mark;
  if (cls != AL_CLASS_ACCESS) return nullptr;
  AcDeclEntity *designated = nullptr, *base = nullptr;
  alAccessedType(rslv_Al(), mark, &designated);
  alBaseType(rslv_Al(), designated, &base);
  AcDeclEntity *array = markOf(base);
  if (rslv_ClassOf(array) != AL_CLASS_ARRAY) return nullptr;
  r->type = base;
  return array;
}

bool resolvesTo(RslvExpr *e, AcDeclEntity *type) { return e && rslvResolveExprToType(e, type) == 0; }

bool namesType(RslvResolved *r) { return r && !asymHandleIsNull(r->entity) && rslv_SymKind(r->entity) == ASYM_TYPE; }

}  // namespace

int rslvResolveIndices(RslvName *name, RslvAggr *list) {
  AcDeclEntity *array = arrayOf(name);
  if (!array) return rslv_ErrSet(RSLV_ERR_NOT_ARRAY, name && name->text ? name->text : "");
  LsList *indices = nullptr;
  alIndexBaseType(rslv_Al(), array, &indices);
  LsList *associations = list ? list->associations : nullptr;
  bool fits = true;
  if (lsCount(indices) > 0) {
    fits = lsCount(associations) == lsCount(indices);
    LsElement *index = indices->first;
    for (LsElement *e = fits ? associations->first : nullptr; fits && e; e = e->next, index = index->next) {
      RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
      fits = association->kind == 1 && !association->part1 &&
             resolvesTo(static_cast<RslvExpr *>(association->part2), *static_cast<AcDeclEntity **>(index->datum));
    }
  }
  lsDestroy(indices);
  if (!fits) return listError(108, list);
  rslvMakeResolvedFromIndexedCmpon(name, list);
  return rslv_ErrSet(0, "");
}

int rslvResolveSlice(RslvName *name, RslvAggr *list, RslvResolved **out) {
  *out = nullptr;
  AcDeclEntity *array = arrayOf(name);
  if (!array) return rslv_ErrSet(114, name && name->text ? name->text : "");
  LsList *associations = list ? list->associations : nullptr;
  AcDeclEntity *index = nullptr;
  alArrayIndexType(rslv_Al(), array, &index);
  LsList *indices = nullptr;
  alIndexBaseType(rslv_Al(), array, &indices);
  if (lsCount(indices) > 0) index = *static_cast<AcDeclEntity **>(indices->first->datum);
  lsDestroy(indices);
  bool slice = false;
  if (lsCount(associations) == 1 && index) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(associations->first->datum);
    switch (association->kind) {
      case 1: {
        RslvExpr *v = static_cast<RslvExpr *>(association->part2);
        // A subtype mark or an attribute (A'Range) stands for a range; a single value does not.
        slice = !association->part1 && resolvesTo(v, index) && (namesType(v->resolution) || v->kind == 8);
        break;
      }
      case 2:
        slice = resolvesTo(static_cast<RslvExpr *>(association->part1), index) &&
                resolvesTo(static_cast<RslvExpr *>(association->part2), index);
        break;
      case 3: {
        RslvName *mark = static_cast<RslvName *>(association->part1);
        slice = mark && mark->resolution && mark->resolution->type == index && namesType(mark->resolution);
        break;
      }
      default: slice = true; break;
    }
  }
  if (!slice) return listError(114, list);
  *out = rslvCreateResolvedFromName(name);
  return rslv_ErrSet(0, "");
}
