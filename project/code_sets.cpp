// Code sets of the open project: one table keyed by name without regard to
// case, rebuilt from the language's Collections setting (the project-level
// Collections resource of a multi-language project) after every read of the
// settings and stored back before every write.
#include "project/code_sets.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/table.h"
#include "base/text_array.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/store/head.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/open_database.h"

namespace {

TblTable *sets = nullptr;
constexpr int kOwnAccess = 1;  // the system's own access to the multi-language store

TextArray nameArray, fileArray;  // ListCollections, ListFiles

void setFree(void *, void *data) {
  auto *set = (Collection *)data;
  lsDestroy(set->files);
  memFree(set->name, "Collection::Delete");
  memFree(set, "Collection::Delete");
}

TblTable *table() {
  if (!sets) sets = tblCreate(1, tblCBCompareICase, setFree);
  return sets;
}

Collection *setFind(const char *name) { return name && sets ? (Collection *)tblFind(sets, name) : nullptr; }

Collection *setMake(const char *name) {
  if (Collection *set = setFind(name)) return set;
  auto *set = (Collection *)memAllocZero(sizeof(Collection), "Collection::AddFile");
  set->name = memString(name, "Collection::AddFile");
  set->files = lsCBNew(lsCBFree);
  tblInsert(table(), set->name, set);
  return set;
}

// The Collections attribute of the open database's language; 0 for none.
int collectionsNumber() {
  switch (qdb_LanguageMask(qdb_pDatabaseLanguage())) {
    case QDB_LANG_ADA: return 81;
    case QDB_LANG_C: return 76;
    case QDB_LANG_FORTRAN: return 79;
    case QDB_LANG_JAVA: return 66;
    case QDB_LANG_JOVIAL: return 55;
    case QDB_LANG_PASCAL: return 1;
    default: return 0;
  }
}

}  // namespace

void Collection::AddFile(const char *name, const char *file) {
  if (!name || !file) return;
  lsAdd(setMake(name)->files, -3, memString(file, "Collection::AddFile"));
}

void Collection::SetFiles(const char *name, int count, const char *const *files) {
  if (!name) return;
  // Copied first: the files may be the set's own.
  std::vector<std::string> copies;
  for (int i = 0; files && i < count; i++)
    if (files[i]) copies.emplace_back(files[i]);
  Delete(name);
  Collection *set = setMake(name);
  for (const std::string &file : copies) lsAdd(set->files, -3, memString(file.c_str(), "Collection::SetFiles"));
}

void Collection::Delete(const char *name) {
  if (setFind(name)) tblDelete(sets, name);
}

int Collection::ListCollections(const char ***names) {
  nameArray.clear();
  if (sets)
    for (TblNode *n = sets->first; n; n = n->next) nameArray.add(((Collection *)n->data)->name);
  if (names) *names = nameArray.finish();
  return nameArray.count();
}

int Collection::ListFiles(const char *name, const char ***files, int absolute) {
  fileArray.clear();
  if (!name) {
    // Every source of the project: in a single-language project, its file list.
    const char **all = nullptr;
    int count = 0;
    if (qdb_pDatabaseIsML())
      count = ProjectSources::List(&all, 63, absolute);
    else
      qdb_pGetFileList(&all, &count, 63, absolute);
    for (int i = 0; all && i < count; i++) fileArray.add(all[i]);
  } else {
    Collection *set = setFind(name);
    if (!set) {
      if (files) *files = nullptr;
      return 0;
    }
    for (LsElement *e = set->files->first; e; e = e->next) {
      // A file that is no project source stays in the set but is not listed.
      const char *file = (const char *)e->datum;
      const char *kept = qdb_pDatabaseIsML() ? SourceName(file, absolute) : qdb_pFileByAbsName(file, absolute);
      if (kept) fileArray.add(kept);
    }
  }
  if (files) *files = fileArray.finish();
  return fileArray.count();
}

int Collection::ListMetrics(const char *, const char ***names) {
  QdbMetric **metrics = nullptr;
  int count = qdb_mListProject(qdb_LanguageMask(qdb_pDatabaseLanguage()), &metrics);
  const char **list = qdb_mNames(metrics, count);
  if (names) *names = list;
  return count;
}

double Collection::MetricValue(const char *name, const char *metric) {
  QdbMetric *found = metric ? qdbMetricLookup(metric) : nullptr;
  return found ? qdb_mValueProject(found, name) : 0;
}

void Collection::Read() {
  Clear();
  const char **values = nullptr;
  int count = 0;
  if (qdb_pDatabaseIsML()) {
    count = ProjectGet("Collections", &values, nullptr, kOwnAccess);
  } else {
    int number = collectionsNumber();
    if (!number || qdb_pGetStringList(number, "Collections", nullptr, &values, &count) != 0) return;
  }
  // Copied: adding files does not touch the settings, but the buffer is theirs.
  // A null entry or one without a set name is dropped.
  std::vector<std::string> copies;
  for (int i = 0; values && i < count; i++)
    if (values[i] && strchr(values[i], ';')) copies.emplace_back(values[i]);
  for (const std::string &value : copies) {
    size_t split = value.find(';');
    AddFile(value.substr(0, split).c_str(), value.c_str() + split + 1);
  }
}

void Collection::Write() {
  const int number = collectionsNumber();
  const bool multiLanguage = qdb_pDatabaseIsML();
  if (!number && !multiLanguage) return;
  std::vector<std::string> values;
  if (sets)
    for (TblNode *n = sets->first; n; n = n->next) {
      auto *set = (Collection *)n->data;
      std::string name;
      for (const char *c = set->name; *c; c++)
        if (*c != ';') name.push_back(*c);
      for (LsElement *e = set->files->first; e; e = e->next) values.push_back(name + ";" + (const char *)e->datum);
    }
  std::vector<const char *> items;
  for (const std::string &value : values) items.push_back(value.c_str());
  if (!multiLanguage) {
    qdb_pSetStringList(number, "Collections", nullptr, items.data(), int(items.size()));
  } else if (!items.empty() || ProjectGet("Collections", nullptr, nullptr, kOwnAccess) >= 0) {
    // A project that never had a code set gains no empty resource.
    ProjectSetValues("Collections", int(items.size()), items.data(), nullptr, kOwnAccess);
  }
}

void Collection::Clear() {
  tblDestroy(sets);
  sets = nullptr;
}
