// Sources of a multi-language project. The store's Sources resource is the
// lasting form; the two tables are its in-memory index, rebuilt after every
// read of the store and written back at the start of every write when a source
// came or went. File names compare byte for byte (a.c and A.c are two
// sources); extensions in the extension map compare with case first, then
// without.
#include "project/sources.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "base/text_array.h"
#include "project/resource_store.h"
#include "qdb/index/db.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/index/open_database.h"

namespace {

constexpr int kOwn = 1;  // the mode of this module's store accesses

// Owns the records: deleting an entry here runs sourceFree on its record. byAbsolute has no free
// callback and its keys are strings inside those same records, so an entry must leave byAbsolute
// before it leaves byName.
TblTable *byName = nullptr;      // kept name -> ProjectSource (owning)
TblTable *byAbsolute = nullptr;  // absolute name -> the same sources
// Set by AddSource and by sourceFree, cleared by SourcesRead and SourcesWrite: nonzero means the
// tables hold something the Sources resource does not yet.
int changed = 0;

char *absoluteBuffer = nullptr;

// Results that the next call of their operation replaces.
TextArray listResult, stateNames;
// Holds one more element than there are sources, a closing 0. That is also the value of
// RAW_CHANGED, so a reader must stop at the count and not at the 0.
std::vector<int> stateResult;

// The free callback of byName. It marks the tables changed for a single removal and for a teardown
// alike, which is why SourcesRead resets the flag at its end.
void sourceFree(void *, void *data) {
  memFree(data, "RemoveSource");
  changed = 1;
}

// byAbsolute goes first because its keys lie in the records that destroying byName frees.
void tablesFree() {
  tblDestroy(byAbsolute);
  tblDestroy(byName);
  byName = byAbsolute = nullptr;
}

// A project-level list: the count, 0 when missing.
int listGet(const char *key, const char ***values) {
  const int count = ProjectGet(key, values, nullptr, kOwn);
  if (count < 0 && values) *values = nullptr;
  // A missing resource gives a negative count; callers of the list functions get 0 and a null
  // array instead, so they can loop without a test.
  return count < 0 ? 0 : count;
}

// One spelling of a language. A negative code is the negated mask bit of a family, which codeOf
// turns round and hands to LanguageDefault.
struct Alias {
  const char *name;
  int code;  // -1: the Ada default, -4: the Fortran default
};
const Alias kAliases[] = {
    {"ada83", 1},      {"ada_83", 1},      {"ada95", 2},      {"ada_95", 2},     {"c", 3},           {"c++", 4},
    {"cpp", 4},        {"fortran77", 5},   {"fortran_77", 5}, {"ftn77", 5},      {"ftn_77", 5},      {"f77", 5},
    {"f_77", 5},       {"fortran90", 6},   {"fortran_90", 6}, {"ftn90", 6},      {"ftn_90", 6},      {"f90", 6},
    {"f_90", 6},       {"fortran95", 7},   {"fortran_95", 7}, {"ftn95", 7},      {"ftn_95", 7},      {"f95", 7},
    {"f_95", 7},       {"java", 8},        {"jovial", 9},     {"pascal", 10},    {"ada", -1},        {"ftn", -4},
    {"fortran", -4},
};

// The code of a name; a family name gives the family's default, or 0 when a
// project version names the family again (which would never end).
int codeOf(const char *name, bool families) {
  // With families, "ftn" yields -4 and so LanguageDefault(4), which may read Fortran_Language and
  // come back here without families. There a family name gives 0, so the two functions recurse one
  // level at most.
  for (const Alias &a : kAliases)
    if (strICmp(a.name, name) == 0) return a.code > 0 ? a.code : families ? LanguageDefault(-a.code) : 0;
  return 0;
}

// The language text a walk of Extensions finds for an extension, or null.
const char *mappedLanguage(const char **values, int count, const std::string &extension, bool withCase) {
  const int length = int(extension.size());
  for (int i = 0; i < count; i++) {
    const char *v = values[i];
    // The extension carries its dot, and "=" must follow it directly: for ".c" the entry ".c=C++"
    // fits, while ".cpp=C++" has "p" at index 2 and is passed over. The length test comes first so
    // that v[length] stays inside the string.
    if (!v || (int)strlen(v) <= length || v[length] != '=') continue;
    const int differs = withCase ? strNCmp(v, extension.c_str(), length) : strNICmp(v, extension.c_str(), length);
    if (differs == 0) return v + length + 1;
  }
  return nullptr;
}

// Orders extensions without case, so ".c" and ".C" are one key in the map of AddExtension.
struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

// The file record of a source: stored under its kept name, else under its absolute name.
QdbFile *recordOf(QdbDb *db, const ProjectSource *s) {
  if (!db) return nullptr;
  QdbFile *record = qdb_fFileFind(db, s->name);
  return record ? record : qdb_fFileFind(db, s->absoluteName);
}

// The sources of a language mask (63: all), in table order.
std::vector<ProjectSource *> sourcesOf(int languageMask) {
  std::vector<ProjectSource *> taken;
  for (TblNode *n = byName ? byName->first : nullptr; n; n = n->next) {
    auto *s = (ProjectSource *)n->data;
    // Mask 63 takes a source without asking for its language, so it also lists those whose
    // language is unknown. Such a source has mask bit 0 and appears under no narrower mask.
    if (languageMask == 63 || (LanguageMaskBit(FileLanguage(s->name)) & languageMask)) taken.push_back(s);
  }
  return taken;
}

// The order of the tests decides: a source without a file record is new even when the file is
// absent from disk, and only a recorded one can be not found.
int rawState(const ProjectSource *s) {
  QdbFile *record = recordOf(qdbDbCurrent(), s);
  if (!record) return RAW_NEW;
  const int64_t onDisk = filModTime(s->absoluteName);
  if (onDisk == 0) return RAW_NOT_FOUND;
  // The record keeps 32 bits of the time, so the time on disk is cut to the same width before
  // comparing. Any difference counts as a change, an older file included.
  return qdb_fFileModtime(record) == uint32_t(onDisk) ? RAW_UNCHANGED : RAW_CHANGED;
}

}  // namespace

// --- languages ---

const char *LanguageName(int code) {
  static const char *const names[] = {"Ada83",     "Ada95",     "C",    "C++",    "Fortran77",
                                      "Fortran90", "Fortran95", "Java", "Jovial", "Pascal"};
  return code >= 1 && code <= 10 ? names[code - 1] : nullptr;
}

int LanguageMaskBit(int code) {
  // Indexed by language code, with 0 for no language: codes 1 and 2 share bit 1, 3 and 4 share bit
  // 2, and 5 to 7 share bit 4.
  static const int bits[] = {0, 1, 1, 2, 2, 4, 4, 4, 8, 16, 32};
  return code >= 0 && code <= 10 ? bits[code] : 0;
}

int LanguageCode(const char *name) { return name ? codeOf(name, true) : 0; }

int LanguageDefault(int languageBit) {
  const char *version = languageBit == 1 ? ProjectGetFirst("Ada_Language", kOwn)
                        : languageBit == 4 ? ProjectGetFirst("Fortran_Language", kOwn)
                                           : nullptr;
  // A version that is set decides alone: "Ada95" gives 2, and a text codeOf does not know gives 0,
  // not the built-in default below.
  if (version) return codeOf(version, false);
  switch (languageBit) {
    case 1: return 1;
    case 2: return 4;
    case 4: return 5;
    case 8: return 8;
    case 16: return 9;
    case 32: return 10;
    default: return 0;
  }
}

// --- the tables ---

ProjectSource *AddSource(const char *name) {
  if (!name || !*name || !byName || FindSource(name)) return nullptr;
  const char *absolute = qdb_pAbsoluteName(name);  // ConvertRELtoABS without its copy
  // FindSource looked in only one table, chosen by the form of the name. Testing both here also
  // refuses a file already kept under its other form, relative or absolute.
  if (!absolute || tblFind(byName, name) || tblFind(byAbsolute, absolute)) return nullptr;
  // The record and both names in one block.
  const size_t nameSize = strlen(name) + 1, absoluteSize = strlen(absolute) + 1;
  // The names sit directly behind the struct, name first, so the single memFree in sourceFree
  // releases everything, and neither name may be freed or reallocated alone.
  auto *s = (ProjectSource *)memAlloc(uint32_t(sizeof(ProjectSource) + nameSize + absoluteSize), "AddSource");
  s->name = (char *)(s + 1);
  s->absoluteName = s->name + nameSize;
  memcpy(s->name, name, nameSize);
  memcpy(s->absoluteName, absolute, absoluteSize);
  tblInsert(byName, s->name, s);
  tblInsert(byAbsolute, s->absoluteName, s);
  changed = 1;
  return s;
}

// The resources go first, while s->name is still valid, and byName last, since that deletion frees
// the record that s points to.
void RemoveSource(const char *name) {
  ProjectSource *s = FindSource(name);
  if (!s) return;
  ProjectDelete(nullptr, s->name, kOwn);
  tblDelete(byAbsolute, s->absoluteName);
  tblDelete(byName, s->name);  // frees it
}

ProjectSource *FindSource(const char *name) {
  if (!name || !*name || !byName) return nullptr;
  return (ProjectSource *)tblFind(filNameIsAbs(name) ? byAbsolute : byName, name);
}

// The result points into the source's record and lasts until that source is removed or SourcesRead
// rebuilds the tables.
const char *SourceName(const char *name, int absolute) {
  ProjectSource *s = FindSource(name);
  return !s ? nullptr : absolute ? s->absoluteName : s->name;
}

void SourcesRead() {
  tablesFree();
  byName = tblCreate(1, tblCBCompare, sourceFree);
  byAbsolute = tblCreate(1, tblCBCompare, nullptr);
  const char **values = nullptr;
  const int count = ProjectGet("Sources", &values, nullptr, kOwn);
  for (int i = 0; i < count; i++) AddSource(values[i]);
  // Both the teardown and each AddSource set the flag; without this reset the next SourcesWrite
  // would store a list that was only just read.
  changed = 0;
}

void SourcesWrite() {
  if (!byName || !changed) return;
  std::vector<const char *> names;
  for (TblNode *n = byName->first; n; n = n->next) names.push_back(((ProjectSource *)n->data)->name);
  ProjectSetValues("Sources", int(names.size()), names.data(), nullptr, kOwn);
  changed = 0;
}

// With the stored time at 0, rawState finds a difference from the time on disk and reports the
// source as changed. A name that is no source is looked up directly among the file records.
void TouchSource(const char *name) {
  ProjectSource *s = FindSource(name);
  QdbDb *db = qdbDbCurrent();
  QdbFile *record = s ? recordOf(db, s) : db && name ? qdb_fFileLookup(db, name) : nullptr;
  if (record) qdb_fFileModtimeSet(record, 0);
}

int ProjectSources::List(const char ***names, int languageMask, int absolute) {
  const std::vector<ProjectSource *> sources = sourcesOf(languageMask);
  if (names) {
    std::vector<const char *> taken;
    for (ProjectSource *s : sources) taken.push_back(absolute ? s->absoluteName : s->name);
    *names = listResult.assign(taken);
  }
  return int(sources.size());
}

// --- per-file settings ---

int FileLanguage(const char *name) {
  // The language is settled in steps: the file's own Language value, its extension in the map with
  // case, then without, and last the database's single language. All lookups use the kept name, so
  // either form of a name gives the same answer.
  const char *kept = SourceName(name, 0);
  if (!kept) return 0;
  const std::string file = kept;  // lookups below may trace, never change the tables
  std::string text;
  if (const char *language = ProjectGetValue("Language", file.c_str(), kOwn)) {
    text = language;
  } else {
    // The extension: from the last "." of the file's own name on.
    const char *base = strRChr(file.c_str(), filSeparator());
    // Searching only behind the last separator keeps a dot in a directory from counting:
    // "src.d/main.c" gives ".c", and "src.d/makefile" has no extension.
    const char *dot = strRChr(base ? base + 1 : file.c_str(), '.');
    const char **map = nullptr;
    const int count = dot ? ProjectGet("Extensions", &map, nullptr, 0) : 0;
    const char *found = nullptr;
    if (dot) {
      // The whole map is walked with case before case is ignored, so with ".c=C" listed ahead of
      // ".C=C++" a file x.C still becomes C++.
      found = mappedLanguage(map, count, dot, true);
      if (!found) found = mappedLanguage(map, count, dot, false);
    }
    if (!found) {
      const int single = qdbDbLanguageSingle();
      return single ? LanguageDefault(single) : 0;
    }
    text = found;
  }
  if (text == "Ada") return LanguageDefault(1);
  if (text == "Fortran") return LanguageDefault(4);
  return LanguageCode(text.c_str());
}

const char *FileLibrary(const char *name) { return name ? ProjectGetValue("Library", name, kOwn) : nullptr; }

// The name is used as given, with no look in the source tables, whereas SetFileLanguage stores
// under the kept name.
void SetFileLibrary(const char *name, const char *library) {
  if (!name) return;
  if (library)
    ProjectSetString("Library", library, name, kOwn);
  else
    ProjectDelete("Library", name, kOwn);
}

void SetFileLanguage(const char *name, int code) {
  if (const char *kept = SourceName(name, 0)) ProjectSetString("Language", LanguageName(code), kept, kOwn);
}

void SetProjectLanguage(int code) {
  if (code == 1 || code == 2) ProjectSetString("Ada_Language", LanguageName(code), nullptr, kOwn);
  if (code >= 5 && code <= 7) ProjectSetString("Fortran_Language", LanguageName(code), nullptr, kOwn);
}

// --- project-level lists ---

int GetAutoIncludes(const char ***values) { return listGet("AutoIncludes", values); }
int GetDefines(const char ***values) { return listGet("Defines", values); }
int GetExtensions(const char ***values) { return listGet("Extensions", values); }
int GetIncludes(const char ***values) { return listGet("Includes", values); }
int GetUndefines(const char ***values) { return listGet("Undefines", values); }

void SetAutoIncludes(const char *const *values, int count) { ProjectSetValues("AutoIncludes", count, values, nullptr, kOwn); }
void SetDefines(const char *const *values, int count) { ProjectSetValues("Defines", count, values, nullptr, kOwn); }
void SetIncludes(const char *const *values, int count) { ProjectSetValues("Includes", count, values, nullptr, kOwn); }
void SetUndefines(const char *const *values, int count) { ProjectSetValues("Undefines", count, values, nullptr, kOwn); }

void AddAutoInclude(const char *value) { Qdb::Project::Add("AutoIncludes", value, nullptr, kOwn); }
void AddDefine(const char *value) { Qdb::Project::Add("Defines", value, nullptr, kOwn); }
void AddInclude(const char *value) { Qdb::Project::Add("Includes", value, nullptr, kOwn); }
void AddUndefine(const char *value) { Qdb::Project::Add("Undefines", value, nullptr, kOwn); }

void AddExtension(const char *extension, int code) {
  if (!extension) return;
  const char **values = nullptr;
  const int count = listGet("Extensions", &values);
  // Holds copies of the entries, so the list written back does not rest on the store's own array.
  // Entries without "=" are not carried over.
  std::map<std::string, std::string, NoCaseLess> mapping;
  for (int i = 0; i < count; i++) {
    const char *equals = values[i] ? strChr(values[i], '=') : nullptr;
    if (equals) mapping.emplace(std::string(values[i], size_t(equals - values[i])), values[i]);  // the first stays
  }
  mapping.erase(extension);
  // Code 0, or a code without a name, adds nothing, so the erase above is then the whole effect.
  if (const char *language = code ? LanguageName(code) : nullptr)
    mapping[extension] = std::string(extension) + "=" + language;
  std::vector<const char *> kept;
  for (const auto &entry : mapping) kept.push_back(entry.second.c_str());
  ProjectSetValues("Extensions", int(kept.size()), kept.data(), nullptr, kOwn);
}

int GetDepends(const char *name, const char ***values) { return ProjectGet("Parse_Depends", values, name, kOwn); }

void SetDepends(const char *name, const char *const *names, int count) {
  if (count <= 0) {
    ProjectDelete("Parse_Depends", name, kOwn);
    return;
  }
  std::vector<std::string> kept;
  for (int i = 0; names && i < count; i++)
    if (const char *source = SourceName(names[i], 0)) kept.emplace_back(source);
  // Pointers are taken only once kept is complete, because a growing vector moves its strings and
  // would leave earlier pointers dangling.
  std::vector<const char *> items;
  for (const std::string &k : kept) items.push_back(k.c_str());
  ProjectSetValues("Parse_Depends", int(items.size()), items.data(), name, kOwn);
}

const char *ConvertRELtoABS(const char *name) {
  const char *absolute = qdb_pAbsoluteName(name);
  if (!absolute) return nullptr;
  // When name is an earlier result of this function, the absolute name might lie in absoluteBuffer
  // itself; the copy keeps the text whole while that buffer is reallocated.
  std::string copy = absolute;
  absoluteBuffer = memReallocString(absoluteBuffer, copy.c_str(), "ConvertRELtoABS");
  return absoluteBuffer;
}

// --- states ---

int SourceStateRaw(const char *name) {
  ProjectSource *s = FindSource(name);
  return s ? rawState(s) : RAW_NOT_SOURCE;
}

int CheckStates(const char ***names, int **states, int languageMask, int absolute) {
  const std::vector<ProjectSource *> sources = sourcesOf(languageMask);
  std::vector<const char *> taken;
  stateResult.clear();
  for (ProjectSource *s : sources) {
    taken.push_back(absolute ? s->absoluteName : s->name);
    stateResult.push_back(rawState(s));
  }
  const int count = int(sources.size());
  const char **kept = stateNames.assign(taken);
  // Works in place on stateResult and sees only the listed sources: a changed file outside the
  // language mask makes nothing dependent.
  DependsPass(kept, stateResult.data(), count, RAW_UNCHANGED, RAW_DEPENDENT, GetDepends);
  // Added after the pass so that it is not taken for a source, and before the pointer is handed
  // out, since growing the vector may move its data.
  stateResult.push_back(0);
  if (names) *names = kept;
  if (states) *states = stateResult.data();
  return count;
}

void DependsPass(const char *const *names, int *states, int count, int unchanged, int dependent,
                 DependsGetter depends) {
  if (!names || !states || !depends) return;
  bool allUnchanged = true;
  for (int i = 0; i < count; i++) allUnchanged = allUnchanged && states[i] == unchanged;
  if (allUnchanged) return;

  // One record per name (the first of a name that repeats), visited in name
  // order; a hash finds a dependency's record.
  struct Record {
    const char *name;
    int *state;
    std::vector<Record *> dependents;
  };
  std::vector<Record> records;
  records.reserve(size_t(count));
  // Local, and hides the source table of the same name. Its keys are views of the caller's names,
  // not copies.
  std::unordered_map<std::string_view, Record *> byName;
  byName.reserve(size_t(count));
  for (int i = 0; i < count; i++) {
    if (!names[i] || byName.count(names[i])) continue;
    records.push_back({names[i], &states[i], {}});
  }
  // Pointers to the records are taken only from here on, when the vector no longer grows.
  for (Record &r : records) byName.emplace(r.name, &r);
  std::vector<Record *> ordered;
  for (Record &r : records) ordered.push_back(&r);
  std::sort(ordered.begin(), ordered.end(), [](const Record *a, const Record *b) { return strcmp(a->name, b->name) < 0; });

  for (Record *record : ordered) {
    const char **on = nullptr;
    // The list is used up before the next call of depends, which may reuse the array behind it. A
    // count of -1 simply skips the loop.
    const int n = depends(record->name, &on);
    for (int i = 0; on && i < n; i++) {
      auto target = on[i] ? byName.find(on[i]) : byName.end();
      if (target != byName.end()) target->second->dependents.push_back(record);
    }
  }

  std::deque<Record *> work;
  for (Record *record : ordered)
    if (*record->state != unchanged) work.push_back(record);
  while (!work.empty()) {
    Record *record = work.front();
    work.pop_front();
    for (Record *x : record->dependents) {
      // A file leaves the state unchanged when it is queued, so it is queued once and files that
      // depend on each other in a circle still come to an end. This needs dependent and unchanged
      // to be different values.
      if (*x->state != unchanged) continue;
      *x->state = dependent;
      work.push_back(x);
    }
  }
}
