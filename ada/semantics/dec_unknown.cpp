// Entities for names the library does not hold: unknown entities inside their prefix or beside an
// unknown prefix, placeholder library units for context clauses naming missing units, and the
// placeholder that each compilation unit starts as.
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/symdb.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/semantic_services.h"
#include "base/mem.h"

namespace {

// Enters an unknown entity made inside parent under its name into the scope of at; the handle, or
// the null handle when the scope refuses it.
ASYMHandle enter(ASYMHandle at, AcDeclEntity *entity) {
  ASYMHandle handle{};
  if (!entity) return handle;
  // A scope of its own, so that a selection from it has somewhere to look.
  asymSymScopeAdd(at, entity->name, entity, entity, SYMDB_SCOPE_OPEN, ASYM_PACKAGE_SPEC, &handle);
  acDeclNoPosition(dec_Store(), entity);
  return handle;
}

// An unknown entity of that name already entered in the scope of at, or the null handle: a name the
// library does not hold stands for one entity per scope, however often it is written.
ASYMHandle already(ASYMHandle at, const char *name) {
  LsList *found = nullptr;
  asymLookupInScope(at, name, ASYMHandle{}, &found);
  asymErrClear();
  ASYMHandle same{};
  for (LsElement *e = found ? found->first : nullptr; e && asymHandleIsNull(same); e = e->next) {
    const ASYMHandle h = *static_cast<const ASYMHandle *>(e->datum);
    if (alIsUnknownAny(dec_Store(), h.declaration)) same = h;
  }
  lsDestroy(found);
  return same;
}

}  // namespace

void decCompUnit(AcDeclEntity *compilation, AcDeclEntity **unit) {
  acLibUnitStart(dec_Store(), compilation, unit);
  if (unit) dec_PlaceholderNote(*unit);
}

void decUnknownEntity(ASYMHandle context, ASYMHandle parent, char *name, ASYMHandle *out) {
  if (out) *out = ASYMHandle{};
  ALDatabase *store = dec_Store();
  if (parent.declaration && !alIsUnknown(store, parent.declaration)) {
    AcDeclEntity *inside = parent.declaration;
    AcDeclEntity *renamed = nullptr;
    if (alRenamedEntity(store, inside, &renamed) == 0 && renamed) inside = renamed;
    ASYMHandle handle = already(parent, name);
    if (!asymHandleIsNull(handle)) {
      memFree(name, "decUnknownEntity");
    } else {
      AcDeclEntity *entity = nullptr;
      acUnknownEntity(store, inside, name, 1, &entity);
      handle = enter(parent, entity);
    }
    if (out) *out = handle;
    return;
  }
  ASYMHandle enclosing{};
  if (asymContextParent(context, &enclosing) != 0) enclosing = ASYMHandle{};
  if (!asymHandleIsNull(enclosing) || !asymHandleIsNull(context)) {
    // Beside an unknown prefix, not inside it: its long name is the name alone.
    ASYMHandle at{};
    if (asymContextOrSelf(context, &at) != 0 || asymHandleIsNull(at)) at = context;
    ASYMHandle handle = already(at, name);
    if (!asymHandleIsNull(handle)) {
      memFree(name, "decUnknownEntity");
    } else {
      AcDeclEntity *entity = nullptr;
      acUnknownEntity(store, asymDeclHandle(at), name, 0, &entity);
      handle = enter(at, entity);
    }
    if (out) *out = handle;
    return;
  }
  ASYMHandle compilation{};
  adaSemanticServices()->fileCurrentUnit(&compilation);
  decUnknownLibUnit(compilation, name, 0, 0, out);
  memFree(name, "decUnknownEntity");
}

void decUnknownLibUnit(ASYMHandle compilation, const char *name, uint32_t line, int32_t column, ASYMHandle *out) {
  if (out) *out = ASYMHandle{};
  if (asymHandleIsNull(compilation) || !name) return;
  ALDatabase *store = dec_Store();
  const std::string whole = name;
  const size_t dot = whole.rfind('.');
  const std::string parentName = dot == std::string::npos ? "" : whole.substr(0, dot);
  const std::string simple = dot == std::string::npos ? whole : whole.substr(dot + 1);
  // A missing unit already given its placeholder keeps it.
  ASYMHandle earlier{};
  if (asymLookupLibUnit(whole.c_str(), 0, &earlier, nullptr) == 0 && earlier.declaration &&
      earlier.declaration->kind == AC_UNKNOWN_UNIT) {
    if (out) *out = earlier;
    return;
  }
  asymErrClear();
  ASYMHandle parent{};
  if (!parentName.empty() && asymLookupLibUnit(parentName.c_str(), 0, &parent, nullptr) != 0) {
    const int error = asymErrGet();
    asymErrClear();
    if (error != ASYM_ERR_NO_UNIT && error != ASYM_ERR_NOT_PACKAGE) return;
    parent = ASYMHandle{};
  }
  AcDeclEntity *placeholder = nullptr;
  acUnknownLibUnit(store, compilation.declaration, whole.c_str(), &placeholder);
  if (!placeholder) return;
  acDeclPosition(store, placeholder, line, column);
  ASYMHandle handle{};
  if (!asymHandleIsNull(parent)) {
    if (asymLibUnitAdd(compilation, parentName.c_str(), simple.c_str(), placeholder, placeholder, ASYM_PACKAGE_SPEC,
                       parent, &handle) != 0)
      return;
    if (acChildLibUnit(store, nullptr, placeholder, parent.declaration, line, column) != 0) return;
  } else if (asymSymScopeAdd(compilation, simple.c_str(), placeholder, placeholder, SYMDB_SCOPE_OPEN,
                             ASYM_PACKAGE_SPEC, &handle) != 0) {
    return;
  }
  if (out) *out = handle;
}
