// With and use clauses of units from the model. When a unit's scope is made from the model, the
// context clauses the unit had in its source are put back, once per scope, from the relations of
// its declaration: with clauses become with links to the units' scopes (parents first), use
// clauses use links, use type clauses links to the type's operators.
#include <cstdio>
#include <cstring>
#include <string>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "ada/library/library_services.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// The state of one asym_With.
const char *expectedParent = nullptr;
ASYMHandle withContext{};
int privateUnitMet = 0;
int excludedUnitMet = 0;

std::string declName(AcDeclEntity *d, int longName) {
  char *text = nullptr;
  alDeclName(asymAl(), d, longName, &text);
  std::string s = text ? text : "";
  memFree(text, "asym_CBRestoreWithUse");
  return s;
}

// The unit a dotted prefix renames, when the prefix names a renaming of a library unit.
bool asym_WithRenamedParent(const std::string &prefix, std::string *renamed) {
  LsList *units = nullptr;
  asym_CompUnitsWithName(prefix.c_str(), &units);
  bool found = false;
  int32_t i = 0;
  for (LsElement *e = units->first; e && i < 2 && !found; e = e->next, i++) {
    const auto *h = static_cast<const ASYMHandle *>(e->datum);
    if (!symdb_is_alias(h->symbol)) continue;
    SymdbTable *home = nullptr;
    SymdbSymbol *owner = nullptr;
    symdb_alias_home(h->table, h->symbol, &home, &owner);
    if (!owner) continue;
    *renamed = declName(asym_SymbolId(owner), 1);
    found = true;
  }
  lsDestroy(units);
  return found;
}

int asym_CBIsPackageSpec(SymdbTable *, SymdbSymbol *symbol, int) { return asym_Kind(symbol) == ASYM_PACKAGE_SPEC ? 0 : 1; }

template <class Each>
void eachOf(int (*query)(ALDatabase *, AcDeclEntity *, LsList **), AcDeclEntity *d, Each each) {
  LsList *list = nullptr;
  query(asymAl(), d, &list);
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) each(static_cast<AcDeclEntity *>(e->datum));
  alListFree(asymAl(), list);
}

}  // namespace

bool asym_IsOperatorName(const char *name) {
  static const char *const kSymbols[] = {"=", "/=", "<", "<=", ">", ">=", "+", "-", "&", "*", "/", "**"};
  static const char *const kWords[] = {"rem", "mod", "abs", "not", "and", "or", "xor"};
  const std::string text = asym_Unquoted(name);
  for (const char *s : kSymbols)
    if (text == s) return true;
  for (const char *w : kWords)
    if (strICmp(text.c_str(), w) == 0) return true;
  return false;
}

int asym_CBIsLibUnit(SymdbTable *table, SymdbSymbol *symbol, int) {
  ALDatabase *al = asymAl();
  const int kind = asym_Kind(symbol);
  if (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) {
    if (symdb_joined_spec(symdb_scope_table(table, symbol, true))) return 1;
  } else if (kind != ASYM_PACKAGE_SPEC) {
    return 1;
  }
  char *text = symdb_lookup_sep_from_text(table, symbol);
  const bool sameParent = (!text && !expectedParent) || (text && expectedParent && strICmp(text, expectedParent) == 0);
  memFree(text, "asym_CBIsLibUnit");
  if (!sameParent) return 1;
  AcDeclEntity *declaration = asym_SymbolId(symbol);
  // A unit of that name that is out of date is passed over, and the caller is told why.
  if (alIsExcluded(al, declaration)) {
    excludedUnitMet = 1;
    return 1;
  }
  if (!asymHandleIsNull(withContext) && alIsPrivatePendingUnit(al, declaration) &&
      !alIsBody(al, withContext.declaration)) {
    SymdbTable *contextScope = nullptr;
    asym_HandleScope(withContext, 1, &contextScope);
    SymdbTable *parent = symdb_parent_unit(symdb_scope_table(table, symbol, true));
    if (!parent || !asym_IsInParentUnits(contextScope, parent)) {
      privateUnitMet = 1;
      return 2;
    }
  }
  if (withContext.declaration && withContext.declaration == declaration) return 2;  // a unit withing itself
  return 0;
}

int asym_With(SymdbTable *table, const char *unitName, SymdbSymbol **symbol, SymdbTable **unitTable) {
  if (symbol) *symbol = nullptr;
  if (unitTable) *unitTable = nullptr;
  const std::string full = unitName ? unitName : "";
  const size_t dot = full.rfind('.');
  std::string parent, name = full;
  if (dot != std::string::npos) {
    name = full.substr(dot + 1);
    if (!asym_WithRenamedParent(full.substr(0, dot), &parent)) parent = full.substr(0, dot);
  }
  const char *savedParent = expectedParent;
  const ASYMHandle savedContext = withContext;
  expectedParent = dot == std::string::npos ? nullptr : parent.c_str();
  asym_TableHandle(table, &withContext);
  LsList *libraries = asymState().libraries;
  for (LsElement *e = libraries ? libraries->first : nullptr; e; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    SymdbSymbol *found = nullptr;
    SymdbTable *unit = nullptr;
    if (!library->table) continue;
    symdb_with_table(library->table, table, name.c_str(), asym_CBIsLibUnit, &found, &unit);
    if (unit) {
      if (symbol) *symbol = found;
      if (unitTable) *unitTable = unit;
      break;
    }
  }
  expectedParent = savedParent;
  withContext = savedContext;
  return asym_ErrSet(0);
}

int asym_WithFlags(int *privateUnit, int *excludedUnit) {
  if (privateUnit) *privateUnit = privateUnitMet;
  if (excludedUnit) *excludedUnit = excludedUnitMet;
  return 0;
}

void asym_WithFlagsClear() { privateUnitMet = excludedUnitMet = 0; }

int asymUseClause(SymdbTable *table, const char *packageName, SymdbTable **used) {
  if (used) *used = nullptr;
  ASYMHandle standard{};
  SymdbTable *fallback = nullptr;
  if (asymLookupStandard(&standard) == 0) asym_HandleScope(standard, 1, &fallback);
  SymdbTable *found = nullptr;
  const int code = symdb_use_table(table, fallback, packageName, asym_CBIsPackageSpec, &found);
  if (used) *used = found;
  return asym_ErrSet(code == SYMDB_OK ? 0 : code);
}

int asymUseTypeClause(ASYMHandle context, const char *typeName, ASYMHandle *typeHandle) {
  *typeHandle = ASYMHandle{};
  SymdbTable *scope = nullptr;
  asym_HandleScope(context, 1, &scope);
  if (!scope) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  LsList *matches = nullptr;
  if (int code = asym_Lookup(context, 1, typeName, &matches, nullptr)) {
    lsDestroy(matches);
    return code;
  }
  asymPruneSupersededViews(matches);
  if (lsCount(matches) == 1) {
    const ASYMHandle type = *static_cast<ASYMHandle *>(matches->first->datum);
    const int kind = asym_Kind(type.symbol);
    if (kind == ASYM_TYPE || kind == ASYM_TASK_TYPE || kind == ASYM_PROTECTED_TYPE) {
      *typeHandle = type;
      LsList *subprograms = nullptr;
      asymDerivableSubs(type, &subprograms, 1);  // the predefined operators are what use type is for
      for (LsElement *e = subprograms->first; e; e = e->next) {
        const auto *op = static_cast<const ASYMHandle *>(e->datum);
        if (asym_IsOperatorName(op->symbol->name)) symdb_use_typeop_link(scope, op->table, op->symbol);
      }
      lsDestroy(subprograms);
    }
  }
  lsDestroy(matches);
  return asym_ErrSet(0);
}

void asym_CBRestoreWithUse(SymdbTable *table) {
  if (!table || !table->owner) return;
  AcDeclEntity *d = asym_SymbolId(table->owner);
  eachOf(alWithList, d, [table](AcDeclEntity *unit) {
    asym_WithFlagsClear();
    asym_With(table, declName(unit, 1).c_str(), nullptr, nullptr);
    asym_WithFlagsClear();
  });
  eachOf(alUsePackageList, d, [table](AcDeclEntity *package) {
    asymUseClause(table, declName(package, 0).c_str(), nullptr);
  });
  ASYMHandle owner{};
  asym_TableHandle(table, &owner);
  eachOf(alUseTypeList, d, [&owner](AcDeclEntity *type) {
    ASYMHandle found{};
    if (owner.symbol) asymUseTypeClause(owner, declName(type, 1).c_str(), &found);
  });
}

// Context clauses of the source and scope bookkeeping, for the grammar actions.

int asymWithUnit(ASYMHandle context, const char *name, ASYMHandle *unit, AcDeclEntity **declaration,
                 int *excluded, int *privateChild) {
  if (unit) *unit = ASYMHandle{};
  if (declaration) *declaration = nullptr;
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  asym_WithFlagsClear();
  SymdbSymbol *symbol = nullptr;
  SymdbTable *linked = nullptr;
  if (table) asym_With(table, name, &symbol, &linked);
  int excludedMet = 0, privateMet = 0;
  asym_WithFlags(&privateMet, &excludedMet);
  if (linked && unit) {
    asym_TableHandle(linked, unit);
    excludedMet = 0;  // a unit that could be linked is never reported as excluded
  }
  if (symbol && declaration) *declaration = asym_SymbolId(symbol);
  if (excluded) *excluded = excludedMet;
  if (privateChild) *privateChild = privateMet;
  asym_WithFlagsClear();
  return asym_ErrSet(0);
}

int asymSymScopeTakeOver(ASYMHandle taker, ASYMHandle giver) {
  SymdbTable *given = nullptr;
  asym_HandleScope(giver, 1, &given);
  if (!taker.symbol || !giver.symbol) return asym_ErrSet(0);
  // The scope given up is freed: a nameless one (the region a unit head made before it was a renaming)
  // is on the list released at close, which must not release it again.
  SymdbTable *own = symdb_scope_table(taker.table, taker.symbol, false);
  symdb_take_over_scope(taker.table, taker.symbol, giver.symbol, asym_CBSymFree);
  if (own && symdb_scope_table(taker.table, taker.symbol, false) != own) asym_TableForget(own, true);
  return asym_ErrSet(0);
}

int asymUseLinkAdd(ASYMHandle context, ASYMHandle package) {
  SymdbTable *table = nullptr, *used = nullptr;
  asym_HandleScope(context, 1, &table);
  asym_HandleScope(package, 1, &used);
  if (table && used && package.symbol) symdb_use_link(table, used);
  return asym_ErrSet(0);
}

int asymUseTypeLinkAdd(ASYMHandle context, ASYMHandle type) {
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  if (!table) return asym_ErrSet(0);
  LsList *subprograms = nullptr;
  asymDerivableSubs(type, &subprograms, 1);
  AcDeclEntity *literalFunction = asymAl() ? asymAl()->predefEnum : nullptr;
  for (LsElement *e = subprograms->first; e; e = e->next) {
    const auto *op = static_cast<const ASYMHandle *>(e->datum);
    if (asym_IsOperatorName(op->symbol->name) || (literalFunction && op->declaration == literalFunction))
      symdb_use_typeop_link(table, op->table, op->symbol);
  }
  lsDestroy(subprograms);
  return asym_ErrSet(0);
}

void asymFreeUnneededSet(int on) {
  asymState().freeUnneeded = on;
  adaLibraryServices()->adadeclFreeModeSet(on);
  if (on) std::fputs("In Free Unneeeded Program Units Mode\n", stdout);  // spelled as the users know it
}

int asymScopeKeep(ASYMHandle context) {
  SymdbTable *table = nullptr;
  asym_HandleScope(context, 1, &table);
  if (table) symdb_keep(table);
  return asym_ErrSet(0);
}
