// Libraries. The table holds one record per distinct library name of the
// project (compared without case) and the default library under the null key;
// it is built from the project settings on first use and destroyed whenever
// the settings are read again, at every open and close. File records keep
// their library in their library list (one element, the table's record),
// looked up once; the table owns the records.
#include "qdb/index/library.h"

#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "qdb/index/db_state.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/index/lookup.h"
#include "qdb/index/services.h"

namespace {

constexpr int kLibraryAttribute = 255;
constexpr const char *kLibraryKey = "Library";

TblTable *libraries = nullptr;  // name (owned, null for the default) -> QdbLibrary
int changed = 0;
int32_t generation = 0;  // qdb_lProjectGeneration
bool listening = false;

// The key is the record's own name.
void libraryFree(void *, void *data) {
  auto *library = (QdbLibrary *)data;
  memFree(library->name, "qdb_lProjectClear");
  memFree(library, "qdb_lProjectClear");
}

QdbLibrary *newLibrary(const char *name, const char *op) {
  auto *library = (QdbLibrary *)memAlloc(sizeof(QdbLibrary), op);
  library->name = memString(name, op);
  return library;
}

// An empty value counts as none.
const char *nonEmpty(const char *name) { return name && *name ? name : nullptr; }

QdbLibrary *enter(const char *name) {
  name = nonEmpty(name);
  if (auto *found = (QdbLibrary *)tblFind(libraries, name)) return found;
  QdbLibrary *library = newLibrary(name, "qdb_lTableEnter");
  tblInsert(libraries, library->name, library);
  return library;
}

// The Library value of a single-language project file (null name: the project's).
const char *attributeOf(const char *fileName) {
  const char *value = nullptr;
  return qdb_Project().qdb_pGetString(kLibraryAttribute, kLibraryKey, fileName, &value) == 0 ? nonEmpty(value) : nullptr;
}

void onDatabaseEvent(int event) {
  // The settings reader clears at open and close; this covers databases whose reader does not.
  if (event == QDB_EVENT_OPEN || event == QDB_EVENT_CLOSE) qdb_lProjectClear();
}

TblTable *table() {
  if (libraries) return libraries;
  if (!listening) {
    listening = true;
    qdbListenerAdd(onDatabaseEvent);
  }
  libraries = tblCreate(1, tblCBCompareICase, libraryFree);
  enter(nullptr);
  if (qdbDbIsML()) {
    const char **names = nullptr;
    int n = qdb_Project().projectSourcesList(&names, 63, 0);
    std::vector<std::string> copies(names, names + (names ? n : 0));  // FileLibrary may reuse the buffer
    for (const std::string &name : copies)
      if (const char *library = nonEmpty(qdb_Project().FileLibrary(name.c_str()))) enter(library);
  } else {
    qdb_pFile **entries = nullptr;
    int n = 0;
    qdb_Project().qdb_pGetPFileList(&entries, &n);
    std::vector<std::string> names;
    for (int i = 0; entries && i < n && entries[i]; i++) names.push_back(entries[i]->name ? entries[i]->name : "");
    for (const std::string &name : names)
      if (const char *library = attributeOf(name.c_str())) enter(library);
    // The project's own value names the library of files without an entry.
    if (const char *library = attributeOf(nullptr)) enter(library);
  }
  return libraries;
}

// The library a record's settings name; the default one when none; null when the table lacks it.
QdbLibrary *lookupRecordLibrary(QdbFile *file) {
  table();
  const char *name = nullptr;
  if (qdbDbIsML()) {
    name = nonEmpty(qdb_Project().FileLibrary(file->storedName));
  } else if (qdb_pFile *entry = qdb_fFileProject(file)) {
    name = attributeOf(entry->name);
  }
  return (QdbLibrary *)tblFind(libraries, name);
}

void addWord(std::vector<std::string> &words, const char *begin, const char *end) {
  if (end > begin) words.emplace_back(begin, size_t(end - begin));
}

}  // namespace

// --- records and lists ---

const char *qdbLibraryName(QdbLibrary *library) { return library ? library->name : nullptr; }

int qdbLibraryCompare(QdbLibrary *a, QdbLibrary *b) {
  if (a == b) return 0;
  return strICmp(qdbLibraryName(a), qdbLibraryName(b));
}

void qdbLibraryList(const char *filter, QdbLibrary ***list, int32_t *count) {
  TblTable *all = table();
  const char *text = filter;
  while (text && (*text == ' ' || *text == '\t')) text++;
  bool exclude = !text || *text == '~';
  std::vector<std::string> words;  // names chosen (include) or removed (exclude)
  const char *p = text;
  while (p && *p) {
    if (exclude) {
      if (*p != '~') {
        p++;
        continue;
      }
      const char *begin = ++p;
      while (*p && *p != '~' && *p != ' ' && *p != '\t' && *p != ',') p++;
      addWord(words, begin, p);
    } else {
      while (*p == ' ' || *p == '\t' || *p == ',') p++;
      const char *begin = p;
      while (*p && *p != ' ' && *p != '\t' && *p != ',') p++;
      addWord(words, begin, p);
    }
  }
  auto named = [&](const char *name) {
    for (const std::string &word : words)
      if (name && strICmp(word.c_str(), name) == 0) return true;
    return false;
  };
  std::vector<QdbLibrary *> chosen;
  for (TblNode *node = all->first; node; node = node->next) {
    auto *library = (QdbLibrary *)node->data;
    if (named(library->name) != exclude) chosen.push_back(library);
  }
  auto **result = (QdbLibrary **)memAlloc(uint32_t(chosen.size() + 1) * sizeof(QdbLibrary *), "qdbLibraryList");
  for (size_t i = 0; i < chosen.size(); i++) result[i] = newLibrary(chosen[i]->name, "qdbLibraryList");
  result[chosen.size()] = nullptr;
  if (list) *list = result;
  else qdbLibraryListFree(result);
  if (count) *count = int32_t(chosen.size());
}

void qdbLibraryListFree(QdbLibrary **list) {
  for (int32_t i = 0; list && list[i]; i++) {
    memFree(list[i]->name, "qdbLibraryListFree");
    memFree(list[i], "qdbLibraryListFree");
  }
  memFree(list, "qdbLibraryListFree");
}

int qdbLibraryCheck(QdbEntity *entity, QdbLibrary **list) {
  if (!list) return 0;
  QdbLibrary *library = qdbEntityLibrary(entity);
  if (!library) return 0;
  for (int32_t i = 0; list[i]; i++)
    if (qdbLibraryCompare(library, list[i]) == 0) return 1;
  return 0;
}

void qdbListEntityLibrary(QdbEntity **array, const char *filter, QdbEntity ***result, int32_t *count) {
  if (result) *result = nullptr;
  if (count) *count = 0;
  if (!array) return;
  QdbLibrary **list = nullptr;
  qdbLibraryList(filter, &list, nullptr);
  std::vector<QdbEntity *> kept;
  for (int32_t i = 0; array[i]; i++)
    if (qdbLibraryCheck(array[i], list)) kept.push_back(array[i]);
  qdbLibraryListFree(list);
  qdbListEntityFree(array);
  auto **out = (QdbEntity **)memAlloc(uint32_t(kept.size() + 1) * sizeof(QdbEntity *), "qdbListEntityLibrary");
  for (size_t i = 0; i < kept.size(); i++) out[i] = kept[i];
  out[kept.size()] = nullptr;
  if (result) *result = out;
  else memFree(out, "qdbListEntityLibrary");
  if (count) *count = int32_t(kept.size());
}

QdbLibrary *qdbEntityLibrary(QdbEntity *entity) {
  LsList *list = qdb_fFileLibraries(qdb_eEntityFile(entity));
  return list && list->first ? (QdbLibrary *)list->first->datum : nullptr;
}

const char *qdbFileLibraryName(const char *fileName) {
  if (!fileName) return nullptr;
  if (QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), fileName)) {
    LsList *list = qdb_fFileLibraries(file);
    return list && list->first ? qdbLibraryName((QdbLibrary *)list->first->datum) : nullptr;
  }
  if (qdbDbIsML()) return nullptr;
  qdb_pFile *entry = qdb_Project().qdb_pFileFind(fileName);
  // A copy: building the table reads other files' values into the settings' reused buffer.
  const char *value = attributeOf(entry ? entry->name : nullptr);
  const std::string name = value ? value : "";
  return qdbLibraryName((QdbLibrary *)tblFind(table(), value ? name.c_str() : nullptr));
}

// --- assignments ---

QdbFile *qdb_lProjectSetLibrary(const char *fileName, const char *libraryName) {
  if (!fileName) return nullptr;
  changed = 1;
  generation++;  // the common folder leaves out the files of "Standard"
  std::string name(libraryName ? libraryName : "");  // the settings may hand back their own buffer
  const QdbProjectServices &project = qdb_Project();
  project.qdb_pSetString(kLibraryAttribute, kLibraryKey, fileName, libraryName ? name.c_str() : nullptr);
  qdb_pFile *entry = project.qdb_pFileFind(fileName);
  QdbFile *file = nullptr;
  if (entry) {
    if (!entry->file) {
      if (QdbFile *record = qdb_fFileLookup(qdbDbCurrent(), fileName)) qdb_fFileProjectSet(record, entry);
    }
    file = entry->file;
  } else {
    file = qdb_fFileLookup(qdbDbCurrent(), fileName);
  }
  // The library is known at once, also for a project file not analysed yet: its name is looked up in the table.
  table();
  QdbLibrary *library = enter(libraryName ? name.c_str() : nullptr);
  if (!file) return nullptr;
  LsList *list = lsNew();
  lsAdd(list, LS_LAST, library);
  qdb_fFileLibrariesSet(file, list);
  return file;
}

void qdb_lProjectListLibrary(const char ***names, int32_t *count) {
  static std::vector<const char *> result;
  result.clear();
  for (TblNode *node = table()->first; node; node = node->next)
    if (auto *library = (QdbLibrary *)node->data; library->name) result.push_back(library->name);
  if (count) *count = int32_t(result.size());
  result.push_back(nullptr);
  if (names) *names = result.data();
}

void qdb_lProjectClear() {
  qdb_fDbLibrariesClear(qdbDbCurrent());
  tblDestroy(libraries);
  libraries = nullptr;
  changed = 0;
  generation++;  // the files of "Standard" may be others now
}

int qdb_lProjectChanged() { return changed; }

int32_t qdb_lProjectGeneration() { return generation; }

// --- the file records' caches ---

LsList *qdb_fFileLibraries(QdbFile *file) {
  if (!file) return nullptr;
  if (!file->librariesLooked) {
    LsList *list = lsNew();
    if (QdbLibrary *library = lookupRecordLibrary(file)) lsAdd(list, LS_LAST, library);
    qdb_fFileLibrariesSet(file, list);
  }
  return file->libraries;
}

void qdb_fFileLibrariesSet(QdbFile *file, LsList *list) {
  if (!file) {
    lsDestroy(list);
    return;
  }
  if (file->libraries != list) lsDestroy(file->libraries);
  file->libraries = list;
  file->librariesLooked = 1;
}

void qdb_fDbLibrariesClear(QdbDb *database) {
  if (!database || !database->last) return;
  QdbFile *file = database->last;
  do {
    lsDestroy(file->libraries);
    file->libraries = nullptr;
    file->librariesLooked = 0;
    file = file->next;
  } while (file != database->last);
}
