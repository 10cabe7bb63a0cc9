// View kind lists. The word table maps each lower-cased word of a long kind
// name to the ascending ids of the kinds whose names hold it, so an
// expression costs one table lookup per word and a few merges of sorted id
// runs instead of a scan over every kind. The table is made from every kind
// the database layer registers, not only the kinds in use, so an expression
// means the same for every database of the same languages.
#include "qgraph/view_kinds.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/graph_access.h"

namespace {

using KindIds = std::vector<int>;  // ascending, each once

std::unordered_map<std::string, KindIds> &wordTable() {
  static std::unordered_map<std::string, KindIds> table;
  return table;
}

std::string lowered(const char *word) { return word ? strLowerTemp(word) : ""; }

const KindIds *lookupWord(const char *word) {
  auto &table = wordTable();
  auto found = table.find(lowered(word));
  return found == table.end() ? nullptr : &found->second;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void addKindWords(LsList *kinds, void (*info)(int, char **)) {
  for (LsElement *e = kinds->first; e; e = e->next) {
    int kind = dgKindListId(e->datum);
    char *name = nullptr;
    info(kind, &name);
    LsList *words = nullptr;
    kind_listParse(name, &words);
    for (LsElement *w = words->first; w; w = w->next) wordTable()[lowered(static_cast<char *>(w->datum))].push_back(kind);
    lsDestroy(words);
    memFree(name, "kindSignalDbOpen");
  }
}

// A kind id list of a sorted set; the id 0 alone when the set is empty.
LsList *idList(const KindIds &ids) {
  LsList *list = lsNew();
  for (int id : ids) dgKindListAdd(list, id);
  if (ids.empty()) dgKindListAdd(list, 0);
  return list;
}

KindIds evalAlternative(LsList *words) {
  KindIds set;
  bool started = false;
  for (LsElement *e = words ? words->first : nullptr; e; e = e->next) {
    const char *word = static_cast<const char *>(e->datum);
    if (!word) continue;
    if (word[0] == '~') {
      const KindIds *kinds = lookupWord(word + 1);
      if (!kinds || !started) continue;
      KindIds rest;
      std::set_difference(set.begin(), set.end(), kinds->begin(), kinds->end(), std::back_inserter(rest));
      set.swap(rest);
      continue;
    }
    const KindIds *kinds = lookupWord(word);
    if (!kinds) return {};
    if (!started) {
      set = *kinds;
      started = true;
    } else {
      KindIds both;
      std::set_intersection(set.begin(), set.end(), kinds->begin(), kinds->end(), std::back_inserter(both));
      set.swap(both);
    }
  }
  return set;
}

}  // namespace

void kindSignalDbOpen() {
  wordTable().clear();
  LsList *kinds = nullptr;
  dgEntitykindList(&kinds);
  addKindWords(kinds, dgEntitykindInfo);
  lsDestroy(kinds);
  dgRelationkindList(&kinds);
  addKindWords(kinds, dgRelationkindInfo);
  lsDestroy(kinds);
  for (auto &entry : wordTable()) {
    KindIds &ids = entry.second;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  }
}

void kind_listParse(const char *text, LsList **list) {
  LsList *words = lsCBNew(lsCBFree);
  for (const char *p = text; p && *p;) {
    while (isBlank(*p)) p++;
    const char *start = p;
    while (*p && !isBlank(*p)) p++;
    if (p > start) lsAdd(words, LS_LAST, memStringN(start, static_cast<uint32_t>(p - start), "kind_listParse"));
  }
  *list = words;
}

void kindParse(const char *text, LsList **list) {
  LsList *alternatives = lsCBNew([](void *words) { lsDestroy(static_cast<LsList *>(words)); });
  std::string all(text ? text : "");
  size_t start = 0;
  while (true) {
    size_t comma = all.find(',', start);
    LsList *words = nullptr;
    kind_listParse(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start).c_str(), &words);
    lsAdd(alternatives, LS_LAST, words);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  kindExprEval(alternatives, list);
  lsDestroy(alternatives);
}

void kindExprEval(LsList *alternatives, LsList **list) {
  KindIds result;
  for (LsElement *e = alternatives ? alternatives->first : nullptr; e; e = e->next) {
    KindIds set = evalAlternative(static_cast<LsList *>(e->datum));
    KindIds united;
    std::set_union(result.begin(), result.end(), set.begin(), set.end(), std::back_inserter(united));
    result.swap(united);
  }
  *list = idList(result);
}

void kindListMinus(LsList *a, LsList *b, LsList **list) {
  if (!a) {
    *list = lsNew();
    return;
  }
  LsList *result = lsNew();
  for (LsElement *e = a->first; e; e = e->next) {
    int kind = dgKindListId(e->datum);
    if (kind != 0 && (lsEmpty(b) || !dgKindIn(kind, b))) dgKindListAdd(result, kind);
  }
  // A given list of which nothing is left selects nothing, not everything.
  if (lsEmpty(result) && !lsEmpty(a)) dgKindListAdd(result, 0);
  lsDestroy(a);
  *list = result;
}

int listContains(void *element, LsList *list) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    if (e->datum == element) return 1;
  return 0;
}
