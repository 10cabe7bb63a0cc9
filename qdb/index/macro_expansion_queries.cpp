// Queries over the macro expansions a file's record holds: every use, the use
// nearest a position, and the entities a use's expansion refers to.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/table.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/macro_expansion.h"
#include "qdb/index/record.h"
#include "qdb/index/reference.h"

namespace {

// The buffers the queries hand out, reused by the next call of each.
struct ListResult {
  // Both run parallel to uses: index i in each belongs to the same use.
  std::vector<std::string> names, texts;
  std::vector<MacroExpansionUse> uses;
};
ListResult listResult;
std::string lookupText;
std::vector<QdbEntity *> entsResult;

}  // namespace

MacroExpansions *macroExpansionsLoad(QdbEntity *file) {
  QdbFile *record = file ? qdb_eEntityFile(file) : nullptr;
  if (!record) return nullptr;
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  if (qdb_rMacroSection(record, &bytes, &size) != 0 || !bytes) return nullptr;
  MacroExpansions *table = macroExpansionsDecode(bytes, size);
  // The decoded table holds its own copies, so the section's bytes can go at once.
  memFree(bytes, "qdb_rMacroSection");
  return table;
}

int32_t MacroExpansions::List(QdbEntity *file, MacroExpansionUse **uses) {
  // Replacing the result ends the life of the pointers handed out by the previous call, even when
  // this call finds nothing.
  listResult = ListResult{};
  MacroExpansions *table = macroExpansionsLoad(file);
  if (table) {
    void *key = nullptr, *data = nullptr;
    // Copies first, pointers after: the vectors must not move under the records.
    for (int s = tblSetCurrent(table->names, TBL_FIRST); s == 0 && tblCurrent(table->names, &key, &data) == 0;
         s = tblNext(table->names)) {
      auto *name = static_cast<Name *>(data);
      for (LsElement *e = name->entries->first; e; e = e->next) {
        auto *entry = static_cast<MacroExpansionEntry *>(e->datum);
        listResult.names.emplace_back(name->text);
        listResult.texts.emplace_back(entry->text ? entry->text->text : "");
        // The empty string only marks that the use has a text; the loop below swaps in the real
        // pointer. A null stays null, so a use without a text differs from one with an empty text.
        listResult.uses.push_back(MacroExpansionUse{nullptr, entry->text ? "" : nullptr, entry->line, entry->column});
      }
    }
    macroExpansionsFree(table);
  }
  // Pointers are taken only once the vectors have stopped growing: a short std::string may keep
  // its characters inside itself, so moving it would change its address.
  for (size_t i = 0; i < listResult.uses.size(); i++) {
    listResult.uses[i].name = listResult.names[i].c_str();
    if (listResult.uses[i].text) listResult.uses[i].text = listResult.texts[i].c_str();
  }
  if (uses) *uses = listResult.uses.empty() ? nullptr : listResult.uses.data();
  return static_cast<int32_t>(listResult.uses.size());
}

int MacroExpansions::Lookup(QdbEntity *file, const char *name, int32_t line, int32_t column, const char **text) {
  if (text) *text = nullptr;
  MacroExpansions *table = macroExpansionsLoad(file);
  // A null table or name gives null here, so a file without a section ends as not found.
  const MacroExpansionEntry *entry = macroExpansionsLookupEntry(table, name, line, column);
  int found = entry ? 1 : 0;
  if (entry && entry->text) {
    // The text belongs to the table freed below, so it is copied to the reused buffer first. A use
    // without a text still returns 1, with *text left null.
    lookupText = entry->text->text;
    if (text) *text = lookupText.c_str();
  }
  macroExpansionsFree(table);
  return found;
}

int32_t MacroExpansions::Ents(QdbEntity *file, QdbEntity *macro, int32_t line, int32_t column,
                              QdbEntity ***entities) {
  entsResult.clear();
  if (entities) *entities = nullptr;
  if (!file || !macro || !qdbKindCheck(qdbEntityKind(macro), "macro")) return 0;
  QdbReference **refs = nullptr;
  qdbEntityFileRefsAt(file, &refs, line, column);
  for (QdbReference **r = refs; r && *r; r++) {
    QdbEntity *target = qdbReferenceEntity(*r);
    // The macro's own reference at this position is skipped, as are references of kinds other than
    // use and call.
    if (!target || target == macro || !qdbReferenceKindCheck(*r, "use, call")) continue;
    if (std::find(entsResult.begin(), entsResult.end(), target) == entsResult.end()) entsResult.push_back(target);
  }
  // Only the reference list is released; the collected entities belong to the index and stay
  // valid.
  qdbListReferenceFree(refs);
  // Different entities can share a long name; comparing their pointers then gives a strict order,
  // though not necessarily the same one in another run.
  std::sort(entsResult.begin(), entsResult.end(), [](QdbEntity *a, QdbEntity *b) {
    int order = strcmp(qdbEntityNameLong(a), qdbEntityNameLong(b));
    return order != 0 ? order < 0 : a < b;
  });
  // The count is taken before the terminator is added, so it leaves the null out. With no matches
  // the caller gets 0 and an array holding just the null, whereas the early return above gives a
  // null array.
  int32_t count = static_cast<int32_t>(entsResult.size());
  entsResult.push_back(nullptr);
  if (entities) *entities = entsResult.data();
  return count;
}
