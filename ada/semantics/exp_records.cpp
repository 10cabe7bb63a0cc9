// Record types and what their component lists hold: the record type definition, the null component
// list, component declarations with their defaults, and variant parts with their variants. The
// parser keeps the declaration that receives the next components (the record, a variant part or a
// variant) as the current record part, {null, null, declaration}.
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

// A null declaration gives a null handle. The component actions test exactly this field to see
// whether there is a record part to fill.
ASYMHandle part(AcDeclEntity *declaration) { return ASYMHandle{nullptr, nullptr, declaration}; }

// The resolver records of a component declaration, released on every path.
struct ComponentInputs {
  LsList *components;
  RslvSubtyInd *indication;
  RslvExpr *initialization;
  // Runs at each return of expCmponDTypeInit, so no path there frees these three itself. The
  // struct owns raw pointers, and a copy of it would free them twice.
  ~ComponentInputs() {
    lsDestroy(components);
    rslvFreeSubtyInd(indication);
    rslvFreeExpr(initialization);
  }
};

// The first choice's kinds: 1 expression, 2 name with an optional range, 3 L .. R, 4 others.
int choiceResolve(RslvChoice *choice, AcDeclEntity *base) {
  // Resolves one choice against the discriminant's base type and records a value for some kinds. A
  // choice that fails to resolve still returns 0; 187 is kept for a choice of no known kind or a
  // failing store.
  ALDatabase *store = exp_Store();
  void *value = nullptr;
  AcDeclEntity *none = nullptr;
  // A null choice is treated as kind 0 and so ends in the default case with 187.
  switch (choice ? choice->kind : 0) {
    case 1: {
      auto *expression = static_cast<RslvExpr *>(choice->part1);
      // Only a static expression of the right type has its text recorded as a value; others are
      // passed over without an error.
      if (rslvResolveExprToType(expression, base) == 0 && expression->resolution &&
          expression->resolution->staticKind != RSLV_NOT_STATIC)
        acValueNone(store, expression->text, nullptr, nullptr, nullptr, nullptr, &value);
      return 0;
    }
    case 2: {
      auto *name = static_cast<RslvName *>(choice->part1);
      // A name is recorded only if it denotes a type. One that resolves to something else is
      // passed over.
      if (name && rslvResolveNameToType(name, base) == 0 && rslvResolvedIsType(name->resolution))
        acValueNone(store, name->text, nullptr, nullptr, nullptr, nullptr, &value);
      return 0;
    }
    case 3:
      // Both bounds are resolved but no value is recorded. Errors left by these calls are cleared
      // by expVariant after each choice.
      rslvResolveExprToType(static_cast<RslvExpr *>(choice->part1), base);
      rslvResolveExprToType(static_cast<RslvExpr *>(choice->part2), base);
      return 0;
    case 4: return acNullDecl(store, &none) == 0 ? 0 : 187;
    default: return 187;
  }
}

}  // namespace

// Gives the type its record specification and then the declarations that go with it. *out is
// filled only at the very end, so a failure in a later step leaves the caller without a record
// although one was created.
int decRecTyDef(ASYMHandle type, uint32_t line, int32_t column, int isAbstract, int tagged, int limited,
                AcDeclEntity **out) {
  *out = nullptr;
  // Without a type there is nothing to define: code 0 and a null record.
  if (!type.declaration) return dec_ErrSet(0, "");
  // Ada allows "abstract" only on a tagged type.
  if (isAbstract && !tagged) return dec_ErrSet(114, "");
  AcDeclEntity *record = nullptr;
  // A call that succeeds but delivers no record counts as a failure too.
  if (acTySpecRecord(dec_Store(), type.declaration, isAbstract, tagged, limited, nullptr, &record) != 0 || !record)
    return dec_ErrSet(139, "");
  // Only a tagged type has a class-wide type. It is created before the type's operations are
  // declared.
  if (tagged) decCreateClassType(type, line, column, nullptr);
  if (int code = decRecordTypeOps(type, line, column)) return code;
  if (int code = decIncompleteArraysComplete(type, line, column)) return code;
  *out = record;
  return dec_ErrSet(0, "");
}

// Runs decRecTyDef and turns its record into the region that receives the components. If that
// region stays null, expCmponD, expCmponDTypeInit and expVariantPart return 0 and declare nothing.
int expRecTyDef(ASYMHandle type, uint32_t line, uint16_t column, int isAbstract, int tagged, int limited,
                ASYMHandle *componentRegion) {
  *componentRegion = ASYMHandle{};
  AcDeclEntity *record = nullptr;
  // The declaration layer keeps its own error state, so its error is carried over into that of the
  // expression actions.
  if (decRecTyDef(type, line, column, isAbstract, tagged, limited, &record) != 0) return exp_DecErrTake();
  *componentRegion = part(record);
  return exp_ErrSet(0, "");
}

// Returns nothing: success or 187 shows only in the error state, which stays untouched when there
// is no region.
void expIncompleteTyD(ASYMHandle componentRegion) {
  if (!componentRegion.declaration) return;
  void *value = nullptr;
  exp_ErrSet(acZeroValue(exp_Store(), componentRegion.declaration, &value) == 0 ? 0 : 187, "");
}

// Creates one component per identifier and passes the list on as *head, cast to a node, for
// expCmponDTypeInit to complete and destroy. The identifier list is freed on each path.
int expCmponD(ASYMHandle, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head) {
  *head = nullptr;
  if (!componentRegion.declaration) {
    lsDestroy(identifiers);
    return exp_ErrSet(0, "");
  }
  if (!identifiers || lsCount(identifiers) == 0) {
    lsDestroy(identifiers);
    return exp_ErrSet(135, "");
  }
  ALDatabase *store = exp_Store();
  LsList *components = al_CellListNew();
  for (LsElement *e = identifiers->first; e; e = e->next) {
    const auto *identifier = static_cast<const ExpStringRef *>(e->datum);
    AcDeclEntity *component = nullptr;
    // A failure midway, say at the second of A, B, C, still hands over the list with A in it, so
    // that the list keeps an owner.
    if (acCmponDecl(store, componentRegion.declaration, nullptr, identifier->text, &component) != 0 || !component ||
        acDeclPosition(store, component, identifier->line, identifier->column) != 0) {
      lsDestroy(identifiers);
      *head = reinterpret_cast<ExpNode *>(components);
      return exp_ErrSet(187, "");
    }
    al_CellListAppend(components, component);
  }
  lsDestroy(identifiers);
  *head = reinterpret_cast<ExpNode *>(components);
  return exp_ErrSet(0, "");
}

// Gives the components made by expCmponD their type, default and symbol. The same type and default
// apply to the whole list, so they are checked once before the loop.
int expCmponDTypeInit(ASYMHandle type, ASYMHandle componentRegion, ExpNode *head, int aliased,
                      ExpNode *subtypeDefinition, ExpNode *initialization, LsList **declared) {
  ComponentInputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvSubtyInd *>(subtypeDefinition),
                     reinterpret_cast<RslvExpr *>(initialization)};
  // The list is handed out before any check, so the caller receives one on the failure paths too,
  // possibly empty.
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  // Without a record part (its definition failed and was reported) there is nothing to complete.
  if (!componentRegion.declaration) return exp_ErrSet(0, "");
  if (!in.components || lsCount(in.components) == 0) return exp_ErrSet(135, "");
  ALDatabase *store = exp_Store();
  ASYMHandle mark{};
  const char *indicationText = "";
  uint32_t line = 0;
  int32_t column = 0;
  // Without an indication the undefined type steps in, with an empty text and position 0, 0.
  if (in.indication) {
    mark = in.indication->typeMark;
    indicationText = in.indication->text ? in.indication->text : "";
    line = in.indication->line;
    column = in.indication->column;
  } else {
    asymLookupUndefinedType(&mark);
  }
  AcDeclEntity *componentType = nullptr;
  alDeclType(store, mark.declaration, &componentType);
  if (!componentType) return exp_ErrSet(143, indicationText);
  if (alIsAbstract(store, mark.declaration)) return exp_ErrSet(170, indicationText);
  // The default is checked against the base type; a type that yields no base serves as its own.
  AcDeclEntity *base = nullptr;
  alBaseDecl(store, componentType, &base);
  if (!base) base = componentType;

  // A default that does not fit is not fatal. Its code and text are saved, as later calls may
  // overwrite the error state, and are reported once the components are declared.
  int status = 0;
  std::string statusText;
  bool resolved = false;
  if (in.initialization) {
    status = exp_ExprToType(in.initialization, base);
    if (status) statusText = expErrText();
    resolved = status == 0;
  }
  // One text serves all components of the list. It is owned here, so each return after this point
  // has to free it.
  char *text = exp_DefaultText(indicationText, in.initialization);
  for (LsElement *e = in.components->first; e; e = e->next) {
    AcDeclEntity *component = exp_DeclOf(e);
    if (!component) continue;
    acCmponDeclInfo(store, component, aliased, text);
    if (resolved) {
      const RslvResolved *r = in.initialization->resolution;
      // The static value counts only together with the flag before it; without a resolution it is
      // passed as 0.0 and not static.
      acInitValue(store, component, in.initialization->text, r && r->staticKind != RSLV_NOT_STATIC,
                  r ? r->staticValue : 0.0, r ? r->type : nullptr);
    }
    if (in.indication && in.indication->constraint) {
      decConstrtApply(in.indication->constraint, in.indication->list, nullptr);
      // Applying the constraint may leave an error, which is reset here so that it does not affect
      // this component or the next.
      dec_ErrSet(0, "");
    }
    // Each component gets its own relation to the type mark at the same position: A, B : T makes
    // two.
    acTypedRelAdd(store, component, mark.declaration, line, column);
    char *name = nullptr;
    alDeclName(store, component, 0, &name);
    ASYMHandle symbol{};
    // The outcome is kept in a variable so that the name can be freed before it is tested.
    const int entered = asymObjectSymAdd(type, name, component, base, &symbol);
    memFree(name, "expCmponDTypeInit");
    if (entered != 0) {
      memFree(text, "expCmponDTypeInit");
      return exp_ErrSet(187, "");
    }
    exp_AddToHandleList(handles, symbol);
    if (in.initialization && exp_DeclRefAtTarget(type.declaration, component, 2) != 0) {
      memFree(text, "expCmponDTypeInit");
      return exp_ErrSet(187, "");
    }
  }
  memFree(text, "expCmponDTypeInit");
  // Reports the saved error of the default, or 0, after all components have been entered.
  return exp_ErrSet(status, statusText.c_str());
}

// Finds the discriminant that governs the variant part and creates the part under the current
// record part. *variantRegion stays null on each earlier exit, and expVariant then skips the
// variants inside.
int expVariantPart(ASYMHandle type, ASYMHandle componentRegion, const char *discriminant, uint32_t line,
                   uint16_t column, ASYMHandle *variantRegion) {
  *variantRegion = ASYMHandle{};
  if (!type.declaration || !componentRegion.declaration) return exp_ErrSet(0, "");
  ALDatabase *store = exp_Store();
  AcDeclEntity *declarationType = nullptr, *governing = nullptr;
  if (alDeclType(store, type.declaration, &declarationType) != 0) return exp_ErrSet(187, "");
  if (!declarationType) return exp_ErrSet(0, "");
  // The lookup searches the discriminants of the record type itself. A name that is not among them
  // gives 139.
  if (alDiscriminantByName(store, declarationType, discriminant, &governing) != 0) return exp_ErrSet(187, "");
  if (!governing) return exp_ErrSet(139, discriminant);
  ASYMHandle enclosing{};
  asymContextParent(type, &enclosing);
  // The reference to the discriminant is recorded as made from the scope around the type, not from
  // the type.
  decRefAdd(enclosing, governing, line, column, 3, nullptr);
  AcDeclEntity *variantPart = nullptr;
  if (acVariantPart(store, componentRegion.declaration, governing, &variantPart) != 0 || !variantPart ||
      acDeclPosition(store, variantPart, line, column) != 0)
    return exp_ErrSet(187, "");
  *variantRegion = part(variantPart);
  return exp_ErrSet(0, "");
}

// Here componentRegion is the variant part, and *variantRegion becomes the part that receives the
// variant's own components. The choices are freed on each path.
int expVariant(ASYMHandle componentRegion, LsList *choices, ASYMHandle *variantRegion) {
  *variantRegion = ASYMHandle{};
  if (!componentRegion.declaration || !choices || lsCount(choices) == 0) {
    lsDestroy(choices);
    return exp_ErrSet(0, "");
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *governing = nullptr, *governingType = nullptr, *base = nullptr;
  // The calls build on each other, from variant part to discriminant, to its type, to the base
  // type, so the first failure has to stop the chain.
  if (alVariantDiscriminant(store, componentRegion.declaration, &governing) != 0 ||
      alDeclType(store, governing, &governingType) != 0 || alBaseDecl(store, governingType, &base) != 0) {
    lsDestroy(choices);
    return exp_ErrSet(187, "");
  }
  if (!base) base = governingType;
  for (LsElement *e = choices->first; e; e = e->next) {
    // A choice that does not resolve is no error of the variant: its value is not kept.
    const int code = choiceResolve(static_cast<RslvChoice *>(e->datum), base);
    // Cleared after each choice so that one choice's resolver error does not carry over to the
    // next.
    rslvErrClear();
    if (code != 0) {
      lsDestroy(choices);
      return exp_ErrSet(code, "");
    }
  }
  lsDestroy(choices);
  AcDeclEntity *variant = nullptr;
  // The variant is created only after all choices have gone through, so a 187 from one of them
  // leaves no variant behind.
  if (acVariant(store, componentRegion.declaration, nullptr, &variant) != 0 || !variant ||
      acDeclPosition(store, variant, 0, 0) != 0)
    return exp_ErrSet(187, "");
  *variantRegion = part(variant);
  return exp_ErrSet(0, "");
}
