// C/C++ project settings. A plain accessor is one call of the settings
// interface with the key's legacy number and key text, plus its default; the
// macros of project/c_key_access.h write those out. Every text and list getter
// copies its result into a buffer of its own, because the settings interface
// reuses one buffer per typed operation and callers hold several of these
// results at once (the file-language test keeps all four extension lists).
//
// In a multi-language database the typed operations reach that store by key;
// the include, define, undefine and auto-include lists are the project's own
// (the file is not used), the dependencies and file languages those of its
// sources, and the include search/replace pairs do not exist.
#include "project/c_settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "project/c_key_access.h"
#include "project/compiler_config.h"
#include "project/language_unit.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/index/open_database.h"

namespace {

// The source list and the source state calls take this same mask, so cProjGetSources and
// cProjSourceStates select by one rule.
constexpr int kLanguageMask = QDB_LANG_C;
// Getter and setter of the include search/replace pairs share these two key numbers, so a pair is
// read back from where it was stored.
constexpr langunit::IncludePairs kIncludePairs{78, 79};

// Asked anew on each call and not remembered, so the accessors follow whichever database is open
// at that moment.
bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

// The plain reads and their held results are shared with the other key families.
using ckeys::flagOf;
using ckeys::listOf;
using ckeys::storeTexts;
using ckeys::textOf;

// Gives the "nothing stored" result: the held list is emptied too, so texts of an earlier call do
// not linger. Either output may be null. The status is left to the caller.
void nothing(HeldList &held, const char ***list, int *count) {
  held.clear();
  if (list) *list = nullptr;
  if (count) *count = 0;
}

// A list as texts, for the adders and the filters.
std::vector<std::string> textsOf(const char *const *list, int count) {
  std::vector<std::string> texts;
  // A null list gives no texts whatever the count says, and a null entry becomes an empty text.
  // The copies let a caller go on using the texts after the settings interface has reused its
  // buffer.
  for (int i = 0; list && i < count; i++) texts.emplace_back(list[i] ? list[i] : "");
  return texts;
}

// Leaves out of the held list every entry of the Visual C++ list, compared exactly; order kept.
void leaveOutSynced(HeldList &held, int syncNumber, const char *syncKey, const char *file) {
  const char **synced = nullptr;
  int syncedCount = 0;
  // Without a readable Visual C++ list nothing is removed and the held list stays as it was, not
  // yet finished; callers therefore call finish themselves.
  if (qdb_pGetStringList(syncNumber, syncKey, file, &synced, &syncedCount) != 0 || !synced) return;
  const std::vector<std::string> texts = textsOf(synced, syncedCount);
  const std::unordered_set<std::string> remove(texts.begin(), texts.end());
  // The entries are copied out before the clear below, because held.at refers to texts the held
  // list owns. The optional keeps a null entry distinct from an empty text.
  std::vector<std::optional<std::string>> copy;
  for (int i = 0; i < held.count(); i++)
    copy.push_back(held.at(i) ? std::optional<std::string>(held.at(i)) : std::nullopt);
  // Rebuilds the list from the copy. With a, b, a, C held and a in the Visual C++ list, both a
  // entries go and b, C remain. Null entries are kept, even where the Visual C++ list has an empty
  // text.
  held.clear();
  for (const auto &t : copy)
    if (!t || !remove.count(*t)) held.add(t ? t->c_str() : nullptr);
  held.finish();  // an empty result is still a list
}

// A project-level list of the multi-language sources, in list form.
int sourcesList(int (*get)(const char ***), HeldList &held, const char ***list, int *count) {
  const char **values = nullptr;
  const int n = get(&values);
  // The null list, not the count, decides that nothing is stored: a list that is there but empty
  // still gives status 0 with count 0.
  if (!values) {
    nothing(held, list, count);
    return 1;
  }
  const char **kept = held.assign(values, n);
  if (list) *list = kept;
  if (count) *count = n;
  return 0;
}

// Includes, Defines and AutoIncludes: the stored list, less the Visual C++ entries when synchronised.
int syncedList(int number, const char *key, int syncNumber, const char *syncKey, HeldList &held, const char ***list,
               int *count, const char *file, int all, int (*sources)(const char ***)) {
  // In this branch file, all and the synchronisation switch have no effect: the project's own list
  // is returned whole.
  if (multiLanguage()) return sourcesList(sources, held, list, count);
  // The outputs are passed as null here because the filter below may still rebuild the held list;
  // a pointer handed out now could be stale by the return.
  if (listOf(number, key, file, held, nullptr, nullptr) != 0) {
    nothing(held, list, count);
    return 1;
  }
  // The Visual C++ list is read for the same file as the stored list, so entries of a source file
  // are compared with that file's own entries and not with those of the project.
  if (!all && cProjGetMSVCSync()) leaveOutSynced(held, syncNumber, syncKey, file);
  // The pointer and the count are taken after the filter. If it removed every entry, the caller
  // gets an empty list and status 0, not the null of an unset key.
  if (list) *list = held.finish();
  if (count) *count = held.count();
  return 0;
}


}  // namespace

// Plain accessors (project/c_key_access.h).
C_FLAG_S(CacheInclude, 11, "C_CacheInclude", 1)
C_FLAG_S(StoreLocalObjectRefs, 14, "C_StoreLocalObjectRefs", 1)
C_FLAG_S(StoreParameterRefs, 19, "C_StoreParameterRefs", 1)
C_FLAG_S(WarnMissingInclude, 44, "C_WarnMissingInclude", 1)
C_FLAG_S(ReparseAll, 53, "ReparseAll", 0)
C_FLAG_S(Subdirs, 59, "Subdirs", 1)
C_FLAG_S(NestedComment, 65, "C_NestedComment", 0)
C_FLAG_S(AddFoundInclude, 67, "C_AddFoundInclude", 0)
C_FLAG_S(EditorReadonly, 68, "EditorReadonly", 0)
C_FLAG_S(GraphicsHideEnable, 75, "GraphicsHideEnable", 1)
C_FLAG_S(AddFoundSysInclude, 99, "C_AddFoundSysInclude", 0)

C_FLAG_V(MSVCSync, 66, "C_MSVCSync", 0)
C_FLAG_V(StoreMacroExpansionRefs, 69, "C_StoreMacroExpansionRefs", 0)
C_FLAG_V(LazyInclude, 72, "C_LazyInclude", 1)
C_FLAG_V(SystemAsUserInclude, 82, "C_SystemAsUserInclude", 1)
C_FLAG_V(NoCaseInclude, 83, "C_NoCaseInclude", 0)
C_FLAG_V(MSVCImportDefines, 84, "C_MSVCImportDefines", 1)
C_FLAG_V(MSVCImportIncludes, 85, "C_MSVCImportIncludes", 1)
C_FLAG_V(MSVCImportSources, 86, "C_MSVCImportSources", 1)
C_FLAG_V(MetricOldCountLineCode, 92, "C_MetricOldCountLineCode", 0)
C_FLAG_V(WarnUndefinedMacro, 93, "C_WarnUndefinedMacro", 0)
C_FLAG_V(SaveMacroExpansionText, 95, "C_SaveMacroExpansionText", 0)
C_FLAG_V(StoreInactiveRefs, 96, "C_StoreInactiveRefs", 1)
C_FLAG_V(CreateSpecialMembers, 98, "C_CreateSpecialMembers", 0)
C_FLAG_V(Tabsize, 102, "Tabsize", 8)
C_FLAG_V(SaveDuplRefs, 104, "SaveDuplRefs", 0)
C_FLAG_V(StoreMacroFinalExpansionRefs, 106, "C_StoreMacroFinalExpansionRefs", 1)
C_FLAG_V(AssociatedCommentsCountMetric, 107, "C_AssociatedCommentsCountMetric", 0)

C_TEXT_V(ExtC, 5, "ExtC", "c")
C_TEXT_V(ExtCpp, 6, "ExtCpp", "cpp cc cxx")
C_TEXT_V(ExtHeader, 50, "ExtHeader", "h hpp hxx H")
C_TEXT_V(ExtAsm, 101, "ExtAsm", "s")
C_TEXT_V(CppStandard, 110, "C_CppStandard", nullptr)

C_TEXT_S(Version, 41, "Version", "1.2.4")
C_TEXT_S(Wildcard, 42, "Wildcard", nullptr)
C_TEXT_S(WildcardExclude, 51, "WildcardExclude", nullptr)
C_TEXT_S(Filter, 52, "Filter", "Files")
C_TEXT_S(MSVCProject, 62, "C_MSVCProject", nullptr)
C_TEXT_S(GraphicsPreferenceString, 77, "GraphicsPreferenceString", nullptr)

C_LIST_L(DirDisabled, 3, "DirDisabled")
C_LIST_L(DirEnabled, 4, "DirEnabled")
C_LIST_L(Search, 35, "Search")
C_LIST_L(SourcesDisabled, 38, "SourcesDisabled")
C_LIST_L(IgnoredMissingIncludes, 43, "C_IgnoredMissingIncludes")
C_LIST_L(MSVCSources, 63, "C_MSVCSources")
C_LIST_L(GraphicsHide, 71, "GraphicsHide")
C_LIST_L(Scripts, 74, "Scripts")
C_LIST_L(Collections, 76, "Collections")
C_LIST_L(ScriptOptions, 80, "ScriptOptions")

C_LIST_LF(MSVCDefines, 60, "C_MSVCDefines")
C_LIST_LF(MSVCIncludes, 61, "C_MSVCIncludes")
C_LIST_LF(MSVCAutoIncludes, 109, "C_MSVCAutoIncludes")

// --- comment collection ---

int cProjGetCommentCollect() {
  int mode = 0;
  ckeys::commentModeOf(55, &mode);
  return mode;
}

void cProjSetCommentCollect(int mode) { ckeys::storeCommentMode(55, mode); }

// --- texts with a rule of their own ---

const char *cProjGetAssembler() {
  static HeldText held;
  const char *value = nullptr;
  textOf(100, "Assembler", nullptr, held, &value);
  // Unset and "none" look the same to the caller. The comparison is exact, so another spelling
  // such as "None" comes back as a name.
  return strCmp(value, "none") == 0 ? nullptr : value;
}
void cProjSetAssembler(const char *value) { qdb_pSetString(100, "Assembler", nullptr, value); }

int cProjGetMSVCTarget(const char **value) {
  static HeldText held;
  const char *target = nullptr;
  const int status = textOf(64, "C_MSVCTarget", nullptr, held, &target);
  // "Project - Debug" names the configuration after the first " - "; "Debug|Win32" stays whole.
  if (target && !strChr(target, '|'))
    if (const char *dash = strStr(target, " - ")) target = dash + 3;
  // The result may point into the middle of the held text, so it must not be taken for the start
  // of a buffer. "App - Debug" gives "Debug", "App - x - Debug" gives "x - Debug". The status
  // still tells whether a text was stored, whatever was cut off.
  if (value) *value = target;
  return status;
}
// Stores the text whole; the project part is dropped on reading.
void cProjSetMSVCTarget(const char *value) { qdb_pSetString(64, "C_MSVCTarget", nullptr, value); }

int cProjGetMSVCUseDefaultTarget() {
  int value = 0;
  // A stored byte wins, 0 included. The target is looked at when the key has no value, and then
  // having no target means 1.
  if (qdb_pGetByte(90, "C_MSVCUseDefaultTarget", nullptr, &value) == 0) return value;
  const char *target = nullptr;
  cProjGetMSVCTarget(&target);
  return target == nullptr;
}
void cProjSetMSVCUseDefaultTarget(int value) { qdb_pSetByte(90, "C_MSVCUseDefaultTarget", nullptr, value); }

// --- compiler ---

int cProjGetCompiler(const char **name) {
  static HeldText held;
  const char *stored = nullptr;
  // A stored null names no compiler: the default stands in, as when unset.
  if (textOf(1, "C_Compiler", cCompilerDefault(), held, &stored) == 0 && stored) {
    if (name) *name = stored;
    return 0;
  }
  // Drops the text of an earlier call. The default is handed out directly from cCompilerDefault
  // and needs no held copy.
  held.Keep(nullptr);
  if (name) *name = cCompilerDefault();
  return 1;
}

void cProjSetCompiler(const char *name) {
  qdb_pSetString(1, "C_Compiler", nullptr, name);
  // Name and include path are two keys that must change together. This replaces a path set earlier
  // with cProjSetCompilerInclude, so a path of one's own has to be set after the compiler.
  qdb_pSetString(45, "C_CompilerInclude", nullptr, cCompilerInclude(name));
}

int cProjGetCompilerInclude(const char **include) {
  static HeldText held;
  // A stored null is no include path: as when unset.
  const char *path = nullptr;
  // The first read suffices when a path is stored. Otherwise this getter writes: it stores the
  // compiler with its include path and reads again. Afterwards a compiler that was merely the
  // default counts as stored, and cProjGetCompiler returns 0 for it.
  if (textOf(45, "C_CompilerInclude", nullptr, held, &path) != 0 || !path) {
    const char *name = nullptr;
    cProjGetCompiler(&name);
    // The name belongs to the getter or the configuration, while the setter is about to change the
    // stored compiler, so it works from a copy.
    const std::string compiler = name ? name : "";
    cProjSetCompiler(name ? compiler.c_str() : nullptr);
    if (textOf(45, "C_CompilerInclude", nullptr, held, &path) != 0 || !path) {
      // The compiler's configuration has no include path either. As the stored path is still null,
      // the next call goes through the same store and reread again.
      held.Keep(nullptr);
      if (include) *include = nullptr;
      return 1;
    }
  }
  if (include) *include = path;
  return 0;
}
void cProjSetCompilerInclude(const char *include) { qdb_pSetString(45, "C_CompilerInclude", nullptr, include); }

void cProjCompilerInclude(const char *name, const char **include) {
  // Looks up the named configuration without reading or changing the project's settings.
  const char *found = cCompilerInclude(name);
  if (include) *include = found;
}

void cProjCompilerList(const char ***names, int *count) { cCompilerList(names, count); }

// --- lists with a multi-language form of their own ---

int cProjGetUndefines(const char ***list, int *count) {
  static HeldList held;
  if (multiLanguage()) return sourcesList(GetUndefines, held, list, count);
  return listOf(81, "Undefines", nullptr, held, list, count);
}
void cProjSetUndefines(const char *const *list, int count) {
  if (multiLanguage())
    SetUndefines(list, count);
  else
    qdb_pSetStringList(81, "Undefines", nullptr, list, count);
}

int cProjGetSearchCriteria(const char ***list) {
  static HeldList held;
  int count = 0;
  // The status is not needed: with nothing stored the count stays 0, which is what the count form
  // reports.
  listOf(103, "SearchCriteria", nullptr, held, list, &count);
  return count;
}
void cProjSetSearchCriteria(const char *const *list, int count) {
  qdb_pSetStringList(103, "SearchCriteria", nullptr, list, count);
}

int cProjGetParseDepends(const char *file, const char ***list) {
  static HeldList held;
  int count = 0;
  if (multiLanguage()) {
    const char **values = nullptr;
    // A negative result is taken as no dependencies, so the count returned and the length copied
    // below cannot fall under 0.
    count = std::max(GetDepends(file, &values), 0);
    const char **kept = held.assign(count ? values : nullptr, count);
    if (list) *list = kept;
  } else {
    listOf(89, "Parse_Depends", file, held, list, &count);
  }
  return count;
}
void cProjSetParseDepends(const char *file, const char *const *list, int count) {
  if (multiLanguage())
    SetDepends(file, list, count);
  else
    qdb_pSetStringList(89, "Parse_Depends", file, list, count);
}

// --- lists shared with the Visual C++ synchronisation ---

int cProjGetSources(const char ***names, int *count, int absolute, int all) {
  static HeldList held;
  const char **files = nullptr;
  int n = 0;
  if (multiLanguage()) {
    n = ProjectSources::List(&files, kLanguageMask, absolute);
  } else {
    qdb_pGetFileList(&files, &n, kLanguageMask, absolute);
  }
  // A null file list is held as empty whatever count came with it, so the count returned agrees
  // with the list.
  held.assign(files, files ? n : 0);
  // Names are compared as spelled, so the absolute argument also decides which entries of
  // C_MSVCSources match. That list is read at project level.
  if (files && !multiLanguage() && !all && cProjGetMSVCSync()) leaveOutSynced(held, 63, "C_MSVCSources", nullptr);
  // Null means there was no file list at all; a list emptied by the filter is still handed out as
  // a list. The count is read after the filter in both cases.
  if (names) *names = files ? held.finish() : nullptr;
  if (count) *count = held.count();
  return held.count();
}
void cProjSetSources(const char *const *names, int count) { qdb_pSetFileList(names, count); }

int cProjGetIncludes(const char ***list, int *count, const char *file, int all) {
  static HeldList held;
  return syncedList(12, "Includes", 61, "C_MSVCIncludes", held, list, count, file, all, GetIncludes);
}
void cProjSetIncludes(const char *const *list, int count, const char *file) {
  if (multiLanguage())
    SetIncludes(list, count);
  else
    qdb_pSetStringList(12, "Includes", file, list, count);
}

int cProjGetDefines(const char ***list, int *count, const char *file, int all) {
  static HeldList held;
  return syncedList(2, "Defines", 60, "C_MSVCDefines", held, list, count, file, all, GetDefines);
}
void cProjSetDefines(const char *const *list, int count, const char *file) {
  if (multiLanguage())
    SetDefines(list, count);
  else
    qdb_pSetStringList(2, "Defines", file, list, count);
}

int cProjGetAutoIncludes(const char ***list, int *count, const char *file, int all) {
  static HeldList held;
  return syncedList(87, "AutoIncludes", 109, "C_MSVCAutoIncludes", held, list, count, file, all, GetAutoIncludes);
}
void cProjSetAutoIncludes(const char *const *list, int count, const char *file) {
  if (multiLanguage())
    SetAutoIncludes(list, count);
  else
    qdb_pSetStringList(87, "AutoIncludes", file, list, count);
}

int cProjGetIncludeReplaces(const char ***searches, const char ***replaces, int *count) {
  // Searches and replacements need a held list each, since the caller reads both side by side.
  static HeldList heldSearches, heldReplaces;
  return langunit::includePairsOf(kIncludePairs, heldSearches, heldReplaces, searches, replaces, count);
}
void cProjSetIncludeReplaces(const char *const *searches, const char *const *replaces, int count) {
  langunit::storeIncludePairs(kIncludePairs, searches, replaces, count);
}

// --- language ---

int cProjGetLanguage(const char *file) {
  // Code 3 is C and gives 1; other codes, and a null file, give 0. The -1 for a file without a
  // language of its own does not occur in this branch.
  if (multiLanguage()) return file && FileLanguage(file) == 3 ? 1 : 0;  // the project's C/C++ default is C++
  int language = 0;
  if (qdb_pGetByte(13, "Language", file, &language) == 0) return language;
  // The -1 lets a caller tell a file without its own setting from one set to C++, and then fall
  // back on the project's language.
  return file ? -1 : 2;
}

void cProjSetLanguage(int language, const char *file) {
  // Maps to the codes of the multi-language store: 1 becomes 3, and every other value, 0 and 2
  // alike, becomes 4. The single-language branch stores the value as given.
  const int code = language == 1 ? 3 : 4;
  if (!multiLanguage())
    qdb_pSetByte(13, "Language", file, language);
  else if (file)
    SetFileLanguage(file, code);
  else
    SetProjectLanguage(code);  // nothing for C and C++
}

// --- open files ---

int cProjGetOpenFiles(const char ***names, int *lists[6]) { return qdb_pGetOpenfiles(18, names, lists); }
void cProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(18, names, lists, count);
}

// --- list adders ---

void cProjAutoIncludeAdd(const char *name) {
  if (multiLanguage())
    AddAutoInclude(name);
  else
    ckeys::appendText(87, "AutoIncludes", nullptr, name);
}

// A multi-language database keeps one include list for the project, so there the file argument is
// ignored.
void cProjIncludeAdd(const char *directory, const char *file) {
  if (multiLanguage())
    AddInclude(directory);
  else
    ckeys::appendText(12, "Includes", file, directory);
}

void cProjIncludeignoreAdd(const char *name) { ckeys::appendText(43, "C_IgnoredMissingIncludes", nullptr, name); }

TblTable *cProjDefineAddTable(TblTable *table, const char *definition) {
  // The table may be created here, so the caller has to go on with the returned pointer. Even a
  // null definition yields a table, possibly empty.
  if (!table) table = tblCreate(1, tblCBCompare, tblCBFree);
  if (!definition) return table;
  while (*definition == ' ' || *definition == '\t') definition++;
  // The macro name runs up to the first '=' or, without one, to the end. " FOO=1" is entered as
  // "FOO=1" under the key "FOO"; plain "FOO" is both key and entry. In "F(x)=x" the key is "F(x)",
  // which does not replace an entry "F".
  const char *equals = strChrEnd(definition, '=');
  char *key = memStringN(definition, uint32_t(equals - definition), "cProjDefineAddTable");
  // The old entry is removed first so that the new one takes its place. Key and definition are
  // allocated separately and pass to the table, so they must not be freed here.
  tblDelete(table, key);
  tblInsert(table, key, memString(definition, "cProjDefineAddTable"));
  return table;
}

void cProjDefineAdd(const char *definition, const char *file) {
  if (multiLanguage()) return AddDefine(definition);
  const char **stored = nullptr;
  int n = 0;
  // An unreadable list counts as empty, and the new definition then becomes the whole list.
  if (qdb_pGetStringList(2, "Defines", file, &stored, &n) != 0) stored = nullptr;
  TblTable *table = nullptr;
  // Stored definitions go in first and the new one last, so the new one wins. Repeated names
  // already in the list collapse as well: B=1, A, B=2 with A=3 added gives A=3, B=2.
  for (const std::string &existing : textsOf(stored, n)) table = cProjDefineAddTable(table, existing.c_str());
  table = cProjDefineAddTable(table, definition);
  std::vector<std::string> merged;
  tblVisit(
      table,
      [](void *, void *data, void *user) {
        static_cast<std::vector<std::string> *>(user)->emplace_back(static_cast<const char *>(data));
      },
      &merged);
  // The visit above copied the definitions into merged; the table's own texts end here.
  tblDestroy(table);
  storeTexts(2, "Defines", file, merged);
}

void cProjUndefineAdd(const char *name) {
  if (multiLanguage()) return AddUndefine(name);
  const char **stored = nullptr;
  int n = 0;
  if (qdb_pGetStringList(81, "Undefines", nullptr, &stored, &n) != 0) stored = nullptr;
  std::vector<std::string> texts = textsOf(stored, n);
  // Leaves without writing when the name is already listed, so the stored list keeps its order.
  for (const std::string &t : texts)
    if (strCmp(t.c_str(), name) == 0) return;
  texts.emplace_back(name ? name : "");
  storeTexts(81, "Undefines", nullptr, texts);
}

// --- source files and states ---

void cProjSourceAdd(const char *name) { qdb_pSourceAdd(name); }
void cProjSourceRemove(const char *name) { qdb_pSourceRemove(name); }
void cProjSourcesPurge() { qdb_pSourcesPurge(); }
int cProjSourceState(const char *name, int *state) { return qdb_pSourceState(nullptr, name, state); }

int cProjSourceStates(const char ***names, int **states, int *count, int absolute) {
  const char **list = nullptr;
  int *codes = nullptr;
  int n = 0;
  // Parse_Depends names files absolutely, so the pass runs over the absolute
  // names; the names as stored then take the states it gave.
  qdb_pSourceStates(&list, &codes, kLanguageMask, &n, absolute || !multiLanguage());
  if (!multiLanguage()) {  // the multi-language store runs its own
    cProj_DependsPass(list, codes, n);
    if (!absolute) {
      // The states are copied because the next call supplies new lists. They are carried over by
      // position, which relies on both calls giving the sources in the same order; the second
      // bound in the loop guards against the lists differing in length.
      std::vector<int> passed(codes, codes + n);
      qdb_pSourceStates(&list, &codes, kLanguageMask, &n, 0);
      for (int i = 0; i < n && i < int(passed.size()); i++) codes[i] = passed[i];
    }
  }
  // Names and states are handed out as the settings interface supplied them, without a held copy,
  // so a caller should be done with them before asking for source states again.
  if (names) *names = list;
  if (states) *states = codes;
  if (count) *count = n;
  return n;
}

void cProj_DependsPass(const char *const *names, int *states, int count) {
  // The getter is passed as a callback and keeps one held list, so each call for a file overwrites
  // the dependencies returned for the file before it.
  DependsPass(names, states, count, QDB_P_UNCHANGED, QDB_P_DEPENDENT, cProjGetParseDepends);
}

// --- database ---

int cProjDbCreate(const char *path) { return qdbDbCreate(path, 3); }

int cProjWrite() { return qdb_pDbWrite(); }
