// The generic part of a generic declaration: its start with a scope of its own, formal objects,
// formal scalar types, the kind and default of formal subprograms, and the end of the formal part.
// What is recorded here (the formals' kinds, modes, types, defaults and default names) is what an
// instantiation later reads to bind the formals to their actuals.
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Records a generic declaration's formal part in the library model and the symbol table.
// expGenUnitD opens the scope; for formal objects expGenPrmD then creates the declarations from
// their identifiers, and expGenPrmDObject completes that same list with type, mode and default and
// defines the symbols. Formal subprograms already have a declaration when one of three functions
// marks them, two of them without a default name. Lists and parsed nodes passed in are released
// here on success and failure alike, and outcomes are reported through exp_ErrSet.
std::string textOf(const char *text) { return text ? text : ""; }

// The formal subprogram a context stands for: 0 and the declaration (null when the head failed and
// was reported), or the code set.
int formalSubprogram(ASYMHandle region, AcDeclEntity **out) {
  *out = nullptr;
  AcDeclEntity *d = asymDeclHandle(region);
  // The result 0 alone doesn't mean there is a declaration, so callers have to test d as well.
  if (!d) return 0;
  int16_t kind = 0;
  if (alDeclKind(exp_Store(), d, &kind) != 0) return exp_ErrSet(187, "");
  if (kind != AL_KIND_PROCEDURE && kind != AL_KIND_FUNCTION) return exp_ErrSet(124, "");
  *out = d;
  return 0;
}

void declarationsFree(LsList *declarations) { lsDestroy(declarations); }

}  // namespace

// Takes over contextItems and destroys it on each path. The handle in generic stays null until the
// scope exists.
int expGenUnitD(ASYMHandle region, LsList *contextItems, ASYMHandle *generic) {
  *generic = ASYMHandle{};
  ALDatabase *store = exp_Store();
  AcDeclEntity *part = nullptr;
  if (acGeneric(store, asymDeclHandle(region), &part) != 0 || !part) {
    lsDestroy(contextItems);
    return exp_ErrSet(187, "");
  }
  // Kept until the file's end: a generic part that no unit head takes over is placed then.
  if (part != asymDeclHandle(region)) dec_PlaceholderNote(part);
  ASYMHandle scope{};
  if (asymBlockScopeAdd(region, part, &scope) != 0) {
    lsDestroy(contextItems);
    return exp_ErrSet(187, "");
  }
  *generic = scope;
  // A library-level generic unit: its context clause holds in the generic's own scope.
  if (contextItems) {
    const int code = exp_Context(scope, contextItems, part);
    lsDestroy(contextItems);
    // Returns at once so that the error set by exp_Context isn't overwritten with 0 below. The
    // scope has already been handed out in generic by then.
    if (code != 0) return code;
  }
  return exp_ErrSet(0, "");
}

void expGenFormalPartEnd(ASYMHandle generic) { acFormalPartClose(exp_Store(), asymDeclHandle(generic)); }

// The list of new declarations travels to expGenPrmDObject disguised as an ExpNode, and that
// function casts it back and frees it. Outside a generic unit head stays null and the code is 0.
int expGenPrmD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  *head = nullptr;
  ALDatabase *store = exp_Store();
  AcDeclEntity *genericUnit = nullptr;
  alGenericOf(store, asymDeclHandle(region), &genericUnit);
  if (!genericUnit) {
    lsDestroy(identifiers);  // released on this path too: nothing else takes the list
    return exp_ErrSet(0, "");
  }
  LsList *declared = al_CellListNew();
  int code = 0;
  for (LsElement *e = identifiers ? identifiers->first : nullptr; e; e = e->next) {
    const auto *id = static_cast<const ExpStringRef *>(e->datum);
    AcDeclEntity *formal = nullptr;
    // The position stored here is read back by expGenPrmDObject to place the reference for a
    // default value.
    if (acParamDecl(store, genericUnit, nullptr, id->text, &formal) != 0 || !formal ||
        acDeclPosition(store, formal, id->line, id->column) != 0) {
      // Stops at the first failure, but the formals made so far are still handed over in head, so
      // the caller has a list to pass on even with code 187.
      code = 187;
      break;
    }
    al_CellListAppend(declared, formal);
  }
  lsDestroy(identifiers);
  *head = reinterpret_cast<ExpNode *>(declared);
  return exp_ErrSet(code, "");
}

// Owns headNode, initialization and subtypeMark from the moment it is called, and every return
// goes through release to free them.
int expGenPrmDObject(ASYMHandle region, ExpNode *headNode, ExpNode *initialization, ExpNode *subtypeMark, int mode,
                     LsList **declared) {
  *declared = nullptr;
  auto *declarations = reinterpret_cast<LsList *>(headNode);
  auto *defaultValue = reinterpret_cast<RslvExpr *>(initialization);
  auto *mark = reinterpret_cast<RslvName *>(subtypeMark);
  // The nodes are freed before exp_ErrSet reads text, so text must not point into them. That is
  // why the mark's text is copied into markText first.
  auto release = [&](int code, const char *text) {
    declarationsFree(declarations);
    rslvFreeExpr(defaultValue);
    rslvFreeName(mark);
    return exp_ErrSet(code, text);
  };
  if (lsCount(declarations) == 0) return release(135, "");
  ALDatabase *store = exp_Store();
  AcDeclEntity *context = asymDeclHandle(region);
  AcDeclEntity *genericUnit = nullptr;
  alGenericOf(store, context, &genericUnit);
  // A missing mark or generic unit ends with code 0: nothing is declared and no new error is
  // raised.
  if (!mark || !genericUnit) return release(0, "");
  const std::string markText = textOf(mark->text);
  if (!mark->resolution || !rslvResolvedIsType(mark->resolution)) return release(117, markText.c_str());
  AcDeclEntity *markDecl = asymDeclHandle(mark->resolution->entity);
  // A resolved name whose entity carries no declaration still has its type, which then stands in
  // for it.
  if (!markDecl) markDecl = mark->resolution->type;
  AcDeclEntity *type = nullptr, *expected = nullptr;
  if (alDeclType(store, markDecl, &type) != 0) return release(187, "");
  if (!type) return release(143, markText.c_str());
  // Three declarations are kept apart: markDecl, as written, goes into the formal's record, type
  // is what it denotes, and expected, the base, is what the default is resolved against and what
  // the symbols get as their type.
  if (alBaseDecl(store, type, &expected) != 0) return release(187, "");
  if (alIsAbstract(store, markDecl) || alIsAbstract(store, type)) return release(170, markText.c_str());
  char *modeText = nullptr;
  alParamModeText(store, mode, &modeText);
  // Builds the text recorded for each formal. With a mode text of "in", a mark "Integer" and a
  // default "0" it ends up as "in Integer := 0".
  std::string text = textOf(modeText) + " " + markText;
  memFree(modeText, "alParamModeText");
  int16_t staticKind = RSLV_NOT_STATIC;
  double staticValue = 0.0;
  AcDeclEntity *defaultType = nullptr;
  if (defaultValue) {
    // Resolved once, ahead of the loop, so all formals of one declaration share the result. The
    // argument exp_RslvErrTake() is evaluated before release frees the expression, so the
    // resolver's error is picked up first.
    if (rslvResolveExprToType(defaultValue, expected) != 0) return release(exp_RslvErrTake(), nullptr);
    text += " := " + textOf(defaultValue->text);
    if (defaultValue->resolution) {
      staticKind = defaultValue->resolution->staticKind;
      staticValue = defaultValue->resolution->staticValue;
      defaultType = defaultValue->resolution->type;
    }
  }
  LsList *symbols = exp_HandleListNew();
  int code = 0;
  for (LsElement *e = declarations->first; e && code == 0; e = e->next) {
    AcDeclEntity *formal = al_CellHandle(e->datum);
    if (!formal) continue;
    if (acParamDeclInfo(store, genericUnit, formal, markDecl, mark->line, mark->column, mode, 0, text.c_str()) != 0) {
      code = 187;
      break;
    }
    if (defaultValue)
      acInitValue(store, formal, defaultValue->text, staticKind != RSLV_NOT_STATIC, staticValue, defaultType);
    ASYMHandle symbol{};
    if (asymObjectSymDefine(region, formal->name, formal, expected, &symbol) != 0) {
      code = 187;
      break;
    }
    exp_AddToHandleList(symbols, symbol);
    if (defaultValue) {
      AcDeclRef *set = nullptr;
      int32_t file = 0;
      uint32_t line = 0;
      int16_t column = 0;
      // Uses the formal's own position rather than the mark's, so with several identifiers each
      // reference lies at its own name. Failing to record the reference doesn't change the code.
      alDeclPosition(store, formal, &file, &line, &column);
      if (acReference(store, context, formal, 1, &set) == 0 && set) acRefPositionSet(store, set, line, column);
    }
  }
  *declared = symbols;
  // The symbols defined before a failure are handed over in declared too, together with code 187;
  // the earlier exits leave declared null.
  return release(code, "");
}

// On success the error state is left as it was, unlike in the functions around it. On failure
// dec's own code is dropped in favour of 187.
void expGenFormalTyDef(ASYMHandle type, uint32_t line, uint16_t column, int kind) {
  if (decGenFormalTyDef(type, line, column, kind) != 0) {
    decErrClear();
    exp_ErrSet(187, "");
  }
}

int expFormalSubprog(ASYMHandle region) {
  AcDeclEntity *d = nullptr;
  if (const int code = formalSubprogram(region, &d); code != 0 || !d) return code ? code : exp_ErrSet(0, "");
  if (acFormalSubprog(exp_Store(), d, 1, nullptr) != 0) return exp_ErrSet(187, "");
  return exp_ErrSet(0, "");
}

int expFormalSubprogBox(ASYMHandle region) {
  AcDeclEntity *d = nullptr;
  if (const int code = formalSubprogram(region, &d); code != 0 || !d) return code ? code : exp_ErrSet(0, "");
  // Differs from expFormalSubprog only in the kind passed, 3 instead of 1.
  if (acFormalSubprog(exp_Store(), d, 3, nullptr) != 0) return exp_ErrSet(187, "");
  return exp_ErrSet(0, "");
}

int expFormalSubprogDefault(ASYMHandle region, ExpNode *nameNode) {
  auto *name = reinterpret_cast<RslvName *>(nameNode);
  // Without a name nothing is recorded for the subprogram, not even its kind.
  if (!name) return exp_ErrSet(0, "");
  // The default name is released on every path, the failures included.
  auto release = [name](int code, const char *text) {
    const int result = exp_ErrSet(code, text);
    rslvFreeName(name);
    return result;
  };
  AcDeclEntity *d = nullptr;
  if (const int code = formalSubprogram(region, &d); code != 0 || !d) {
    // Frees the name directly instead of calling release, because formalSubprogram has already set
    // its error and release would set it again with another text.
    rslvFreeName(name);
    return code ? code : exp_ErrSet(0, "");
  }
  ALDatabase *store = exp_Store();
  const std::string text = textOf(name->text);
  AcDeclEntity *defaultEntity = nullptr;
  if (name->kind == 5) {
    AcDeclEntity *matching = nullptr;
    const int code = adaattRenamingProfile(static_cast<RslvAttr *>(name->part1), region, &matching);
    // The result has been saved in code, so adaatt's error can be cleared before the code is
    // turned into 165 or 187.
    adaattErrClear();
    if (code == ADAATT_ERR_REPRESENTATION) return release(165, text.c_str());
    if (code != 0) return release(187, "");
  } else {
    rslvResolveRenamedSubprog(name, region);
    // The resolver's return value and error are both ignored. Whether the name now has a
    // resolution decides, and if it has none the error is 105.
    rslvErrClear();
    if (!name->resolution) return release(105, text.c_str());
    defaultEntity = asymDeclHandle(name->resolution->entity);
  }
  if (acFormalSubprog(store, d, 1, defaultEntity) != 0) return release(187, "");
  return release(0, "");
}
