// Object declarations: the identifier list makes one object per identifier (completing a deferred
// constant of the same name), then the subtype indication or the constrained array definition and
// the initial expression give each its type, text, initial value and symbol.
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// The records an object declaration hands over, released on every path.
struct ObjectInputs {
  LsList *objects;
  RslvSubtyInd *indication;
  RslvCArrDef *array;
  RslvExpr *initialization;
  ~ObjectInputs() {
    lsDestroy(objects);
    rslvFreeSubtyInd(indication);
    rslvFreeCArrDef(array);
    rslvFreeExpr(initialization);
  }
};

// What every object of one declaration shares.
struct ObjectForm {
  int isConstant, aliased;
  AcDeclEntity *typedBy;  // the type mark (or the anonymous array type)
  uint32_t line;          // of the subtype indication
  int32_t column;
  AcDeclEntity *base;     // the type of resolution and of the symbols
  RslvConstrt *constraint;
  LsList *discriminants;
};

// Each object completed in order; 187 stops at the object that failed.
int objectsComplete(ASYMHandle region, ObjectInputs &in, const ObjectForm &form, const char *definitionText,
                    bool resolved, LsList *handles) {
  ALDatabase *store = exp_Store();
  const std::string head = std::string(form.isConstant ? "constant " : "") + definitionText;
  char *text = exp_DefaultText(head.c_str(), in.initialization);
  const RslvResolved *r = resolved ? in.initialization->resolution : nullptr;
  int status = 0;
  for (LsElement *e = in.objects->first; e && status == 0; e = e->next) {
    AcDeclEntity *object = exp_DeclOf(e);
    if (!object) continue;
    acObjectDeclInfo(store, object, form.isConstant, form.aliased, text);
    if (resolved)
      acInitValue(store, object, in.initialization->text, r && r->staticKind != RSLV_NOT_STATIC,
                  r ? r->staticValue : 0.0, r ? r->type : nullptr);
    if (form.constraint) {
      decConstrtApply(form.constraint, form.discriminants, nullptr);
      dec_ErrSet(0, "");
    }
    acTypedRelAdd(store, object, form.typedBy, form.line, form.column);
    ASYMHandle symbol{};
    if (asymObjectSymDefine(region, object->name, object, form.base, &symbol) != 0) {
      status = 187;
      break;
    }
    exp_AddToHandleList(handles, symbol);
    if (in.initialization) status = exp_DeclRefAtTarget(region.declaration, object, 2);
  }
  memFree(text, "objectsComplete");
  return status;
}

// The initial expression resolved to the base; its failure is the declaration's code, kept with
// its text while the objects are completed all the same.
struct Resolution {
  int status = 0;
  std::string text;
  bool resolved = false;
};

Resolution initialResolved(RslvExpr *initialization, AcDeclEntity *base) {
  Resolution r;
  if (!initialization) return r;
  r.status = exp_ExprToType(initialization, base);
  if (r.status) r.text = expErrText();
  r.resolved = r.status == 0;
  return r;
}

int declarationEnd(int status, const Resolution &r) {
  if (status) return exp_ErrSet(status, "");
  return exp_ErrSet(r.status, r.text.c_str());
}

}  // namespace

int expObjectD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  *head = nullptr;
  exp_ErrSet(0, "");
  // Without a region (its unit failed and was reported) nothing is declared, and the rest of the
  // declaration reports nothing either.
  if (!region.declaration) {
    lsDestroy(identifiers);
    return 0;
  }
  LsList *objects = al_CellListNew();
  *head = reinterpret_cast<ExpNode *>(objects);
  if (!identifiers || lsCount(identifiers) == 0) {
    lsDestroy(identifiers);
    return exp_ErrSet(135, "");
  }
  ALDatabase *store = exp_Store();
  for (LsElement *e = identifiers->first; e; e = e->next) {
    const auto *identifier = static_cast<const ExpStringRef *>(e->datum);
    ASYMHandle deferred{};
    const int lookup = region.table ? asymLookupDeferredConstant(region, identifier->text, &deferred) : 0;
    if (lookup == ASYM_ERR_NAME_USED) {
      // Reported once all objects exist; the object is declared all the same.
      exp_ErrSet(123, identifier->text);
      deferred = ASYMHandle{};
    } else if (lookup != 0) {
      lsDestroy(identifiers);
      return exp_ErrSet(187, "");
    }
    AcDeclEntity *object = nullptr;
    if (acObjectDecl(store, region.declaration, identifier->text, deferred.declaration, &object) != 0 ||
        (object && acDeclPosition(store, object, identifier->line, identifier->column) != 0)) {
      lsDestroy(identifiers);
      return exp_ErrSet(187, "");
    }
    if (object) al_CellListAppend(objects, object);
  }
  lsDestroy(identifiers);
  return exp_ErrCode();
}

int expObjectDTypeInit(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *subtypeIndication,
                       ExpNode *initialization, LsList **declared) {
  ObjectInputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvSubtyInd *>(subtypeIndication), nullptr,
                  reinterpret_cast<RslvExpr *>(initialization)};
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (!in.objects) return exp_ErrSet(0, "");
  if (lsCount(in.objects) == 0) return exp_ErrSet(135, "");
  ALDatabase *store = exp_Store();
  ObjectForm form{isConstant, aliased, nullptr, 0, 0, nullptr, nullptr, nullptr};
  ASYMHandle mark{};
  const char *indicationText = "";
  if (in.indication) {
    mark = in.indication->typeMark;
    indicationText = in.indication->text ? in.indication->text : "";
    form.line = in.indication->line;
    form.column = in.indication->column;
    form.constraint = in.indication->constraint;
    form.discriminants = in.indication->list;
  } else {
    asymLookupUndefinedType(&mark);
  }
  form.typedBy = mark.declaration;
  AcDeclEntity *type = nullptr, *fullView = nullptr;
  alDeclType(store, mark.declaration, &type);
  // An incomplete type declares no object before its full declaration.
  if (alIsIncompleteType(store, type)) alFullView(store, type, &fullView);
  if (!type || (alIsIncompleteType(store, type) && !fullView)) return exp_ErrSet(143, indicationText);
  if (alIsAbstract(store, mark.declaration)) return exp_ErrSet(170, indicationText);
  alBaseDecl(store, type, &form.base);
  if (!form.base) form.base = type;
  const Resolution r = initialResolved(in.initialization, form.base);
  return declarationEnd(objectsComplete(region, in, form, indicationText, r.resolved, handles), r);
}

int expObjectDArray(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *arrayDefinition,
                    ExpNode *initialization, LsList **declared) {
  ObjectInputs in{reinterpret_cast<LsList *>(head), nullptr, reinterpret_cast<RslvCArrDef *>(arrayDefinition),
                  reinterpret_cast<RslvExpr *>(initialization)};
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (!in.array || !in.objects) return exp_ErrSet(0, "");
  if (lsCount(in.objects) == 0) return exp_ErrSet(135, "");
  ALDatabase *store = exp_Store();
  const RslvSubtyInd *component = in.array->component;
  ASYMHandle mark{};
  uint32_t line = 0;
  int32_t column = 0;
  if (component) {
    mark = component->typeMark;
    line = component->line;
    column = component->column;
  } else {
    asymLookupUndefinedType(&mark);
  }
  AcDeclEntity *componentType = nullptr, *componentBase = nullptr;
  int16_t componentClass = AL_CLASS_OTHER;
  alDeclType(store, mark.declaration, &componentType);
  alTypeMarkBase(store, componentType ? componentType : mark.declaration, &componentBase);
  if (componentBase) alTypeClass(store, componentBase, &componentClass);

  ASYMHandle anonymous{};
  AcDeclEntity *array = nullptr;
  if (decAnonymousArrayTypeCreate(region, line, column, &anonymous) != 0 ||
      decCArrDefCreate(anonymous, in.array, &array) != 0 || decArrayEqualityOps(anonymous, line, column) != 0)
    return exp_DecErrTake();
  if (decArrayTypeOps(anonymous, mark.declaration, componentBase, componentClass, line, column) != 0) {
    decErrClear();
    return exp_ErrSet(187, "");
  }
  ObjectForm form{isConstant, aliased, anonymous.declaration, line, column, nullptr, nullptr, nullptr};
  alBaseDecl(store, anonymous.declaration, &form.base);
  if (!form.base) form.base = anonymous.declaration;
  const Resolution r = initialResolved(in.initialization, form.base);
  return declarationEnd(
      objectsComplete(region, in, form, in.array->text ? in.array->text : "", r.resolved, handles), r);
}
