// Site names of entities; see entity_name.h. Stored relative names may hold
// '\' from projects made on Windows; the site always uses '/'.
#include "publish/site/entity_name.h"

#include "base/mem.h"
#include "qdb/entity_attributes.h"

char *entityName(QdbEntity *entity) {
  if (!entity) return nullptr;
  const char *relative = qdbEntityIsFile(entity) ? qdbEntityNameRelative(entity) : nullptr;
  char *name = memString(relative ? relative : qdbEntityNameLong(entity), "entityName");
  if (relative)
    for (char *c = name; c && *c; c++)
      if (*c == '\\') *c = '/';
  return name;
}

std::string entityNameString(QdbEntity *entity) {
  char *name = entityName(entity);
  std::string text = name ? name : "";
  memFree(name, "entityName");
  return text;
}
