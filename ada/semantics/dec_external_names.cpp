// The external names that pragmas Import, Import_Object, Interface_Name and Export give
// declarations, kept for the whole analysis run by declaration id, so that the database writer
// can name each imported or exported entity's link name and a body can copy its spec's.
#include <string>
#include <strings.h>
#include <unordered_map>

#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// One entry per declaration; the first name given stays.
std::unordered_map<int32_t, std::string> *externalNames = nullptr;

bool insertName(AcDeclEntity *declaration, const char *name) {
  if (!declaration || !name || !externalNames) return false;
  return externalNames->emplace(alDeclId(dec_Store(), declaration), name).second;
}

// The formal name of a pragma argument: its first choice when that is a simple name.
const char *formalName(const RslvCmponAsc *argument) {
  auto *choices = static_cast<LsList *>(argument->part1);
  if (!choices || !choices->first) return nullptr;
  auto *choice = static_cast<RslvChoice *>(choices->first->datum);
  if (!choice || choice->kind != 1) return nullptr;
  auto *e = static_cast<RslvExpr *>(choice->part1);
  if (!e || e->kind != 7) return nullptr;
  auto *name = static_cast<RslvName *>(e->operand);
  return name && name->kind == 7 ? name->text : nullptr;
}

bool named(const char *formal, const char *expected) { return formal && strcasecmp(formal, expected) == 0; }

// Import (Convention, Entity, External_Name) or Import_Object (Entity, External_Name), positional or
// named; an argument plays one role only, the entity first.
void pragmaImport(LsList *arguments, int entityAt, bool objectsOnly) {
  if (!arguments) return;
  AcDeclEntity *entity = nullptr;
  char *external = nullptr;
  int position = 0;
  for (LsElement *e = arguments->first; e; e = e->next) {
    position++;
    auto *argument = static_cast<RslvCmponAsc *>(e->datum);
    if (!argument || argument->kind != 1) continue;
    const char *formal = formalName(argument);
    auto *value = static_cast<RslvExpr *>(argument->part2);
    if ((!formal && position == entityAt) || named(formal, "Entity")) {
      RslvResolved *r = value ? value->resolution : nullptr;
      int16_t kind = ASYM_NONE;
      if (r && !asymHandleIsNull(r->entity) && r->references && asymSymKind(r->entity, &kind) == 0 &&
          (kind == ASYM_OBJECT || (!objectsOnly && (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION)))) {
        decRefLastImport(r->references);
        entity = r->entity.declaration;
      }
      asymErrClear();
    } else if ((!formal && position == entityAt + 1) || named(formal, "External_Name")) {
      if (value && value->text) {
        memFree(external, "decPragmaImport");
        external = rslvRemoveQuotes(value->text);
      }
    }
  }
  if (entity) {
    if (!external) {
      char *name = nullptr;
      alDeclName(dec_Store(), entity, 0, &name);
      external = name ? strLower(name) : nullptr;
    }
    decExternalSubprogAdd(entity, external);
  }
  memFree(external, "decPragmaImport");
}

}  // namespace

void dec_ExternalNamesStart() {
  delete externalNames;
  externalNames = new std::unordered_map<int32_t, std::string>();
}

void dec_ExternalNamesEnd() {
  delete externalNames;
  externalNames = nullptr;
}

void decPragmaImport(LsList *arguments) { pragmaImport(arguments, 2, false); }
void decPragmaImportObject(LsList *arguments) { pragmaImport(arguments, 1, true); }

void decExternalSubprogAdd(AcDeclEntity *declaration, const char *name) {
  if (!insertName(declaration, name)) return;
  ALDatabase *al = dec_Store();
  acUnresolvedExternalSet(al, declaration);
  LsList *params = nullptr;
  if (alParamList(al, declaration, 1, &params) == 0 && params) {
    int32_t count = 0;
    alListCount(al, params, &count);
    for (int32_t i = 1; i <= count; i++) {
      AcDeclEntity *p = nullptr;
      alListItem(al, params, i, &p);
      if (p) acUnresolvedExternalSet(al, p);
    }
  }
  alListFree(al, params);
}

void decExternalNameAdd(AcDeclEntity *declaration, const char *name) {
  if (insertName(declaration, name)) acExternalSet(dec_Store(), declaration);
}

const char *decExternalNameGet(AcDeclEntity *declaration) {
  if (!declaration || !externalNames) return nullptr;
  const auto found = externalNames->find(alDeclId(dec_Store(), declaration));
  return found == externalNames->end() ? nullptr : found->second.c_str();
}
