// The links a unit analysed earlier had, put back when its scope is made from the model: a body's
// scope joined to the scope of the declaration it completes, a subunit's scope linked to its
// parent body, a child unit's scope linked to its parent's declaration. The declarations this
// needs are found (and their scopes made and filled) on the way.
#include <string>

#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"

namespace {

SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

}  // namespace

std::string asym_ParentUnitName(AcDeclEntity *d) {
  ALDatabase *al = asymAl();
  AcDeclEntity *unit = nullptr, *parent = nullptr;
  alLibUnitOf(al, d, &unit);
  if (unit) alSeparateParent(al, unit, &parent);
  return parent ? asym_DeclName(parent, 1) : "";
}

void asym_RestoreContext(SymdbTable *table, AcDeclEntity *d) {
  SymdbSymbol *owner = table ? table->owner : nullptr;
  if (!owner || !d) return;
  SymdbTable *holder = table->parent;
  const ASYMHandle handle{holder, owner, asym_SymbolId(owner)};
  const ASYMHandle context = asym_HandleContext(handle);
  const int kind = asym_Kind(owner);
  ASYMHandle spec{}, parent{};
  // Stubs are completed by subunits found later through this body: it must stay.
  if (alHasBodyStubs(asymAl(), d)) asymScopeKeep(handle);
  std::string parentName;
  if (asym_TableIsRoot(holder)) {
    parentName = asym_ParentUnitName(d);
    if (alIsSubunit(asymAl(), d) && !parentName.empty()) {
      asym_LibUnitBodyFind(owner->name, parentName.c_str(), kind, &parent, nullptr, &spec);
    } else {
      // The declaration is looked up by the body's full name, under the same parent.
      const std::string full = parentName.empty() ? owner->name : parentName + "." + owner->name;
      int outOfDate = 0;
      asymLookupGlobalSpecForBody(full.c_str(), parentName.empty() ? nullptr : parentName.c_str(), kind, &spec,
                                  &outOfDate);
    }
  } else if (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) {
    asymLookupSubprogSpec(handle, &spec);
  } else if (kind == ASYM_TASK_BODY) {
    asymLookupTaskSpec(context, owner->name, &spec);
  } else if (kind == ASYM_PACKAGE_BODY) {
    asymLookupPackageSpec(context, owner->name, &spec);
  } else if (kind == ASYM_PROTECTED_BODY) {
    asymLookupProtectedSpec(context, owner->name, &spec);
  }
  if (!asymHandleIsNull(spec))
    if (SymdbTable *specTable = scopeOf(spec); specTable && specTable != table) symdb_join_specbody(specTable, table);
  if (!asymHandleIsNull(parent) && !parentName.empty())
    symdb_separate_from(holder, owner, parentName.c_str(), scopeOf(parent));
}

void asym_RestoreContextChildUnit(SymdbTable *table, AcDeclEntity *d) {
  SymdbSymbol *owner = table ? table->owner : nullptr;
  if (!owner || !d) return;
  const std::string parentName = asym_ParentUnitName(d);
  if (parentName.empty()) return;
  ASYMHandle parent{};
  if (asym_LibUnitSpecFind(parentName.c_str(), alIsGeneric(asymAl(), d), &parent) != 0) parent = ASYMHandle{};
  if (!asymHandleIsNull(parent)) symdb_separate_from(table->parent, owner, parentName.c_str(), scopeOf(parent));
}
