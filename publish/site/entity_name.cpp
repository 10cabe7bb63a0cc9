// Site names of entities; see entity_name.h. Stored relative names may hold
// '\' from projects made on Windows; the site always uses '/'.
#include "publish/site/entity_name.h"

#include "base/mem.h"
#include "qdb/index/entity_attributes.h"

char *entityName(QdbEntity *entity) {
  if (!entity) return nullptr;
  std::string name;
  appendEntityName(name, entity);
  return memString(name.c_str(), "entityName");
}

std::string entityNameString(QdbEntity *entity) {
  std::string text;
  appendEntityName(text, entity);
  return text;
}

void appendEntityName(std::string &out, QdbEntity *entity) {
  if (!entity) return;
  const char *relative = qdbEntityIsFile(entity) ? qdbEntityNameRelative(entity) : nullptr;
  const char *name = relative ? relative : qdbEntityNameLong(entity);
  if (!name) return;
  size_t start = out.size();
  out += name;
  if (relative)
    for (size_t i = start; i < out.size(); i++)
      if (out[i] == '\\') out[i] = '/';
}
