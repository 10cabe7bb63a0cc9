// The heads of type declarations (with the partial view a full declaration completes), private
// type definitions and subtype declarations.
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

// Makes the type's entity and symbol. An earlier partial view is handed to acType to be completed.
// A name used otherwise still yields a type, so *out can be set although 110 is returned.
int decTyD(ASYMHandle context, int generic, const char *name, uint32_t line, int32_t column, ASYMHandle *out) {
  *out = ASYMHandle{};
  ALDatabase *store = dec_Store();
  AcDeclEntity *parent = asymDeclHandle(context);
  if (generic) {
    // The entity is placed under the generic unit if there is one, else under the context's own
    // declaration. The symbol goes into the context either way.
    AcDeclEntity *genericUnit = nullptr;
    if (alGenericOf(store, parent, &genericUnit) == 0 && genericUnit) parent = genericUnit;
  }
  ASYMHandle earlier{};
  bool declaredOtherwise = false;
  if (asymLookupPartialView(context, name, &earlier) != 0) {
    if (asymErrGet() != ASYM_ERR_NAME_USED) return dec_ErrSet(139, "");
    asymErrClear();
    declaredOtherwise = true;  // the type is still made, so that later references find it
    earlier = ASYMHandle{};
  }
  if (earlier.declaration) {
    // Completing a partial view may affect arrays declared while the type was incomplete, so they
    // are looked up and set before the type is made.
    LsList *arrays = nullptr;
    if (asymLookupIncompleteArrays(nullptr, nullptr, earlier.declaration, &arrays) != 0) return dec_ErrSet(139, "");
    dec_IncompleteArraysSet(arrays);
  } else {
    // Set to null so that no list from an earlier declaration is applied to this type.
    dec_IncompleteArraysSet(nullptr);
  }
  AcDeclEntity *type = nullptr;
  if (acType(store, generic, parent, name, earlier.declaration, &type, nullptr) != 0 || !type)
    return dec_ErrSet(139, "");
  if (asymSymAdd(context, name, type, type, ASYM_TYPE, out) != 0) return dec_ErrSet(139, "");
  if (acDeclPosition(store, type, line, column) != 0) return dec_ErrSet(139, "");
  return declaredOtherwise ? dec_ErrSet(110, name) : 0;
}

// Passes on the code of decTyD. On any nonzero code *type stays null, even for 110, where a type
// was in fact made.
int expTyD(ASYMHandle region, int generic, const char *name, uint32_t line, uint16_t column, ASYMHandle *type) {
  *type = ASYMHandle{};
  ASYMHandle made{};
  if (decTyD(region, generic, name, line, column, &made) != 0) return exp_DecErrTake();
  *type = made;
  return exp_ErrSet(0, "");
}

// Completes a type whose head was made before; a null type is skipped without error, its head
// having failed.
int expPrivTyDef(ASYMHandle type, int definite, int isAbstract, int tagged, int limited, uint32_t line,
                 uint16_t column) {
  AcDeclEntity *d = asymDeclHandle(type);
  if (!d) return exp_ErrSet(0, "");
  // Tested before anything is stored: abstract without tagged gives 169 and leaves the type
  // untouched.
  if (isAbstract && !tagged) return exp_ErrSet(169, "");
  if (acTySpecPrivate(exp_Store(), d, definite, isAbstract, tagged, limited, nullptr, nullptr) != 0)
    return exp_ErrSet(187, "");
  // The class type is created before the type's operations are made.
  if (tagged) decCreateClassType(type, line, column, nullptr);
  if (decPrivateTypeOps(type, line, column) != 0) return exp_ErrSet(187, "");
  return exp_ErrSet(0, "");
}

// Makes only the entity, position and symbol; the type mark and constraint come later through
// expSubtyDDef, which needs the handle given here.
int expSubtyDId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *subtype) {
  *subtype = ASYMHandle{};
  ALDatabase *store = exp_Store();
  AcDeclEntity *d = nullptr;
  if (acSubtype(store, asymDeclHandle(region), name, &d) != 0 || !d || acDeclPosition(store, d, line, column) != 0)
    return exp_ErrSet(187, "");
  ASYMHandle made{};
  if (asymSymAdd(region, name, d, d, ASYM_TYPE, &made) != 0) return exp_ErrSet(187, "");
  *subtype = made;
  return exp_ErrSet(0, "");
}

// Ties the subtype to its type mark and applies the constraint. It owns the indication and frees
// it on both ways out, also when the subtype itself was not made.
int expSubtyDDef(ASYMHandle, ASYMHandle subtype, ExpNode *indicationNode) {
  auto *indication = reinterpret_cast<RslvSubtyInd *>(indicationNode);
  AcDeclEntity *d = asymDeclHandle(subtype);
  if (!indication || !d) {
    rslvFreeSubtyInd(indication);
    return exp_ErrSet(0, "");
  }
  ALDatabase *store = exp_Store();
  AcDeclEntity *mark = indication->typeMark.declaration;
  const uint32_t line = indication->line;
  const int32_t column = indication->column;
  int code = 0;
  if (acSubtypeInfo(store, d, indication->text, mark, line, column) != 0) {
    code = 187;
  } else {
    int applied = 0;
    // The constraint is optional: a plain renaming such as subtype S is T skips this step and only
    // gets its relation to the mark.
    if (indication->constraint) decConstrtApply(indication->constraint, indication->list, &applied);
    if (acTypedRelAdd(store, d, mark, line, column) != 0) {
      code = 187;
    } else {
      // A subtype of a tagged type gets a class type too, made with the mark as its source.
      if (mark && alIsTagged(store, mark)) decCreateClassType(subtype, line, column, mark);
      // Selections through the subtype reach the type mark's scope and components.
      if (asymSymRedirect(subtype, indication->typeMark) != 0) code = 187;
    }
  }
  rslvFreeSubtyInd(indication);
  return exp_ErrSet(code, "");
}
