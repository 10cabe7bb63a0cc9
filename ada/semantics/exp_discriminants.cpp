// Discriminant specifications: the identifiers of one specification become discriminants of the
// type (tied to the same discriminants of the type's other view), then the subtype mark or the
// access definition and the default complete them and enter them as the type's symbols.
#include <strings.h>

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

// The records a discriminant specification hands over, released on every path.
struct DiscriminantInputs {
  LsList *discriminants;
  RslvExpr *initialization;
  RslvName *mark;
  ~DiscriminantInputs() {
    lsDestroy(discriminants);
    rslvFreeExpr(initialization);
    rslvFreeName(mark);
  }
};

bool declaredBefore(ALDatabase *store, AcDeclEntity *type, const char *name) {
  LsList *existing = nullptr;
  alDiscriminants(store, type, &existing);
  bool found = false;
  for (LsElement *e = existing ? existing->first : nullptr; e && !found; e = e->next) {
    const auto *d = static_cast<const AcDeclEntity *>(e->datum);  // a list of the declarations themselves
    found = d && d->name && name && strcasecmp(d->name, name) == 0;
  }
  lsDestroy(existing);
  return found;
}

// The checks both kinds of specification make of their subtype mark; 0 or the exp code.
int markChecked(const RslvName *mark, bool typed) {
  const char *text = mark->text ? mark->text : "";
  if (!mark->resolution) return exp_ErrSet(105, text);
  if (!rslvResolvedIsType(mark->resolution)) return exp_ErrSet(117, text);
  if (!typed) return 0;
  if (!mark->resolution->type) return exp_ErrSet(143, text);
  if (alIsAbstract(exp_Store(), mark->resolution->type)) return exp_ErrSet(170, text);
  return 0;
}

// The checks both kinds of specification start with: true to go on, else *code is the answer.
bool started(ASYMHandle type, const DiscriminantInputs &in, bool typed, int *code) {
  if (!in.discriminants)
    *code = exp_ErrSet(0, "");
  else if (lsCount(in.discriminants) == 0)
    *code = exp_ErrSet(135, "");
  else if (!in.mark || !type.declaration)
    *code = exp_ErrSet(0, "");
  else
    return (*code = markChecked(in.mark, typed)) == 0;
  return false;
}

// Steps shared by plain and access discriminants once their type is known: text, typed relation,
// default, symbol and the reference from the type (refKind 2 set init, 1 set).
int discriminantsComplete(ASYMHandle type, DiscriminantInputs &in, AcDeclEntity *typedBy, uint32_t line,
                          int32_t column, AcDeclEntity *base, const std::string &head, int refKind,
                          LsList *handles) {
  ALDatabase *store = exp_Store();
  char *text = exp_DefaultText(head.c_str(), in.initialization);
  const RslvResolved *r = in.initialization ? in.initialization->resolution : nullptr;
  int status = 0;
  for (LsElement *e = in.discriminants->first; e && status == 0; e = e->next) {
    AcDeclEntity *discriminant = exp_DeclOf(e);
    if (!discriminant) continue;
    acDiscrimDeclInfo(store, discriminant, typedBy, line, column, text);
    if (in.initialization)
      acInitValue(store, discriminant, in.initialization->text, r && r->staticKind != RSLV_NOT_STATIC,
                  r ? r->staticValue : 0.0, r ? r->type : nullptr);
    ASYMHandle symbol{};
    if (asymAddDiscrim(type, discriminant->name, discriminant, base, &symbol) != 0) {
      status = 187;
      break;
    }
    exp_AddToHandleList(handles, symbol);
    if (in.initialization) status = exp_DeclRefAtTarget(type.declaration, discriminant, refKind);
  }
  memFree(text, "discriminantsComplete");
  return exp_ErrSet(status, "");
}

}  // namespace

int expDiscrSpec(ASYMHandle type, LsList *identifiers, ExpNode **head) {
  *head = nullptr;
  if (!identifiers) return exp_ErrSet(0, "");
  if (!type.declaration) {
    lsDestroy(identifiers);
    return exp_ErrSet(0, "");
  }
  ALDatabase *store = exp_Store();
  // Only the discriminants of earlier specifications count: D, D : Integer declares both.
  for (LsElement *e = identifiers->first; e; e = e->next) {
    const auto *identifier = static_cast<const ExpStringRef *>(e->datum);
    if (declaredBefore(store, type.declaration, identifier->text)) {
      const int code = exp_ErrSet(123, identifier->text);
      lsDestroy(identifiers);
      return code;
    }
  }
  AcDeclEntity *otherView = nullptr;
  alFullView(store, type.declaration, &otherView);
  LsList *discriminants = al_CellListNew();
  int status = 0;
  for (LsElement *e = identifiers->first; e && status == 0; e = e->next) {
    const auto *identifier = static_cast<const ExpStringRef *>(e->datum);
    AcDeclEntity *prior = nullptr, *discriminant = nullptr;
    if (otherView) alDiscriminantByName(store, otherView, identifier->text, &prior);
    if (acDiscrimDecl(store, type.declaration, identifier->text, prior, &discriminant) != 0 || !discriminant ||
        acDeclPosition(store, discriminant, identifier->line, identifier->column) != 0)
      status = 187;
    else
      al_CellListAppend(discriminants, discriminant);
  }
  lsDestroy(identifiers);
  *head = reinterpret_cast<ExpNode *>(discriminants);
  return exp_ErrSet(status, "");
}

int expDiscrSpecTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                         LsList **declared) {
  DiscriminantInputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvExpr *>(initialization),
                        reinterpret_cast<RslvName *>(subtypeMark)};
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (int code = 0; !started(type, in, true, &code)) return code;
  ALDatabase *store = exp_Store();
  AcDeclEntity *markType = in.mark->resolution->type, *base = nullptr;
  alBaseDecl(store, markType, &base);
  if (!base) base = markType;
  if (in.initialization)
    if (int code = exp_ExprToType(in.initialization, base)) return code;
  AcDeclEntity *typedBy = in.mark->resolution->entity.declaration ? in.mark->resolution->entity.declaration : markType;
  return discriminantsComplete(type, in, typedBy, in.mark->line, in.mark->column, base,
                               in.mark->text ? in.mark->text : "", 2, handles);
}

int expDiscrSpecAccessTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                               LsList **declared) {
  DiscriminantInputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvExpr *>(initialization),
                        reinterpret_cast<RslvName *>(subtypeMark)};
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (int code = 0; !started(type, in, false, &code)) return code;
  const std::string accessText = std::string("access ") + (in.mark->text ? in.mark->text : "");
  const uint32_t line = in.mark->line;
  const int32_t column = in.mark->column;
  // The access type is anonymous and belongs to the scope that declares the record type.
  ASYMHandle enclosing{}, anonymous{};
  asymContextParent(type, &enclosing);
  if (decAnonymousTypeCreate(enclosing, line, column, &anonymous) != 0) return exp_DecErrTake();
  ExpNode *indication = nullptr;
  RslvName *mark = in.mark;
  in.mark = nullptr;  // the subtype indication takes it
  if (int code = expSubtyIndTyMkConstrt(reinterpret_cast<ExpNode *>(mark), nullptr, &indication)) {
    rslvFreeSubtyInd(reinterpret_cast<RslvSubtyInd *>(indication));
    return code;
  }
  expAccessTyDef(anonymous, 0, indication);
  ALDatabase *store = exp_Store();
  AcDeclEntity *base = nullptr;
  alBaseDecl(store, anonymous.declaration, &base);
  if (!base) base = anonymous.declaration;
  if (in.initialization)
    if (int code = exp_ExprToType(in.initialization, base)) return code;
  return discriminantsComplete(type, in, anonymous.declaration, line, column, base, accessText, 1, handles);
}
