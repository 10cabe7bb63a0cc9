// Diagram attributes. Two tables keyed by name without case: the system
// table, made once for the process, and the entity attribute table, made
// anew whenever the view definitions are loaded. Expansion is one left to
// right pass over the pattern that never reads past its end, also when the
// pattern ends in a backslash or an open bracket.
#include "qgraph/attributes.h"

#include <string>

#include "base/mem.h"
#include "base/list.h"
#include "base/symtab.h"
#include "qgraph/graph_access.h"

namespace {

struct AttribEntry {
  int number;               // attribute kind of the graph access; 0 for system attributes
  char *name;               // owned; also the table key
  AttribCallback callback;  // system attributes
  char *value;              // a fixed value, or null
};

SymTable *systemTable = nullptr;
SymTable *userTable = nullptr;

void attrib_CBsymDestroy(void *, void *data) {
  auto *entry = static_cast<AttribEntry *>(data);
  memFree(entry->name, "attrib_CBsymDestroy");
  memFree(entry->value, "attrib_CBsymDestroy");
  memFree(entry, "attrib_CBsymDestroy");
}

void define(SymTable *table, int number, const char *name, AttribCallback callback) {
  if (!table || !name) return;
  auto *entry = static_cast<AttribEntry *>(memAllocZero(sizeof(AttribEntry), "attrib_define"));
  entry->number = number;
  entry->name = memString(name, "attrib_define");
  entry->callback = callback;
  if (symInsert(table, entry->name, entry) != 0) attrib_CBsymDestroy(nullptr, entry);  // the first one stays
}

AttribEntry *find(SymTable *table, const char *name) {
  void *data = nullptr;
  return table && symLookup(table, name, &data) == 0 ? static_cast<AttribEntry *>(data) : nullptr;
}

}  // namespace

void attribSignalDbOpen() {
  if (!systemTable) {
    systemTable = symCMPNew(symCBCompareNoCase, attrib_CBsymDestroy);
    attrib_defineSystem("library", attrib_lookupLibrary);
  }
  symDestroy(userTable);
  userTable = symCMPNew(symCBCompareNoCase, attrib_CBsymDestroy);
  LsList *numbers = nullptr;
  dgAttribkindList(&numbers);
  for (LsElement *e = numbers->first; e; e = e->next) {
    int number = dgKindListId(e->datum);
    char *name = nullptr;
    dgAttribkindInfo(number, &name, nullptr);
    attrib_defineUser(number, name);
    memFree(name, "attribSignalDbOpen");
  }
  lsDestroy(numbers);
}

void attrib_defineUser(int number, const char *name) { define(userTable, number, name, nullptr); }
void attrib_defineSystem(const char *name, AttribCallback callback) { define(systemTable, 0, name, callback); }

char *attrib_lookup(const char *name, void *arg, QdbEntity *entity) {
  AttribEntry *entry = find(userTable, name);
  if (!entry) entry = find(systemTable, name);
  if (!entry) return nullptr;
  if (entry->callback) return entry->callback(arg, entity);
  if (entry->value) return memString(entry->value, "attrib_lookup");
  char *text = nullptr;
  if (entity) dgAttribLookup(entity, entry->number, &text);
  return text;
}

char *attrib_lookupLibrary(void *arg, QdbEntity *) {
  if (!arg) return memString("** all **", "attrib_lookupLibrary");
  char *name = nullptr;
  dgLibraryInfo(static_cast<QdbEntity *>(arg), &name, nullptr);
  return name;
}

char *attrib_expand(const char *pattern, void *arg, QdbEntity *entity) {
  std::string out;
  for (const char *p = pattern; p && *p;) {
    if (*p == '\\') {
      char next = p[1];
      if (next == '[' || next == ']') {
        out += next;
        p += 2;
      } else if (next == 'n') {
        out += '\n';
        p += 2;
      } else {
        out += '\\';  // the character after it, NUL included, is handled normally
        p++;
      }
      continue;
    }
    if (*p != '[') {
      out += *p++;
      continue;
    }
    const char *name = ++p;
    while (*p && *p != ' ' && *p != ']') p++;
    const char *close = p;
    while (*close && *close != ']') close++;
    if (!*close) break;  // an unclosed bracket ends the pattern
    std::string key(name, p);
    char *value = attrib_lookup(key.c_str(), arg, entity);
    if (value) {
      out += value;
      out.append(p, close);  // the suffix
      memFree(value, "attrib_expand");
    }
    p = close + 1;
  }
  return memStringN(out.c_str(), static_cast<uint32_t>(out.size()), "attrib_expand");
}

char *attribExpand(const char *pattern, void *arg, QdbEntity *entity) { return attrib_expand(pattern, arg, entity); }

void diagEntityLookup(const char *name, const char *fileName, int line, int column, int exact, QdbEntity **entity,
                      int *foundLine) {
  dgEntityLookup(name, fileName, line, column, exact, entity, foundLine);
}
