// The pragmas the analysis acts on: Elaborate_Body (a reference of the package to itself, or the
// named units' references retyped), Import, Import_Object, Interface_Name and Export (the external
// names of the dec module), Priority and Passive (the "priority" property of the enclosing
// unit). Every other pragma, and one with the wrong number of arguments, is passed over quietly.
#include <strings.h>

#include "ada/library/ac_records.h"
#include "ada/library/ac_references.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

RslvExpr *argumentAt(LsList *arguments, int position) {
  int i = 0;
  for (LsElement *e = arguments ? arguments->first : nullptr; e; e = e->next)
    if (++i == position) {
      auto *argument = static_cast<RslvCmponAsc *>(e->datum);
      return argument && argument->kind == 1 ? static_cast<RslvExpr *>(argument->part2) : nullptr;
    }
  return nullptr;
}

AcDeclEntity *declarationOf(const RslvExpr *e) {
  return e && e->resolution ? e->resolution->entity.declaration : nullptr;
}

// A copy of an argument's static string value, or null.
char *stringValue(const RslvExpr *e) {
  if (!e) return nullptr;
  if (e->resolution && e->resolution->stringValue) return memString(e->resolution->stringValue, "expPragma");
  return e->kind == 5 && e->text ? rslvRemoveQuotes(e->text) : nullptr;
}

// Interface_Name (entity, name) and Export (convention, entity, name).
void externalName(LsList *arguments, int count, void (*add)(AcDeclEntity *, const char *)) {
  if (lsCount(arguments) != count) return;
  AcDeclEntity *d = declarationOf(argumentAt(arguments, count - 1));
  char *name = stringValue(argumentAt(arguments, count));
  if (d && name) add(d, name);
  memFree(name, "expPragma");
}

void elaborateBody(ASYMHandle region, uint32_t line, uint16_t column, LsList *arguments) {
  if (lsCount(arguments) == 0) {
    AcDeclRef *ref = nullptr;
    acReference(exp_Store(), region.declaration, region.declaration, 19, &ref);
    acRefPositionSet(exp_Store(), ref, line, column);
    return;
  }
  for (LsElement *e = arguments->first; e; e = e->next) {
    auto *argument = static_cast<RslvCmponAsc *>(e->datum);
    auto *value = argument && argument->kind == 1 ? static_cast<RslvExpr *>(argument->part2) : nullptr;
    if (value && value->resolution && lsCount(value->resolution->references) > 0)
      decRefLastElaborate(value->resolution->references);
  }
}

}  // namespace

void expPragma(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *arguments) {
  if (name && region.declaration) {
    auto is = [name](const char *pragma) { return strcasecmp(name, pragma) == 0; };
    if (is("elaborate_body")) {
      elaborateBody(region, line, column, arguments);
    } else if (is("import")) {
      decPragmaImport(arguments);
    } else if (is("import_object")) {
      decPragmaImportObject(arguments);
    } else if (is("interface_name")) {
      externalName(arguments, 2, decExternalSubprogAdd);
    } else if (is("export")) {
      externalName(arguments, 3, decExternalNameAdd);
    } else if (is("priority")) {
      if (const RslvExpr *first = argumentAt(arguments, 1); first && first->text)
        acDeclPropertyAdd(region.declaration, "priority", first->text);
    } else if (is("passive")) {
      acDeclPropertyAdd(region.declaration, "priority", "passive");
    }
  }
  lsDestroy(arguments);
}
