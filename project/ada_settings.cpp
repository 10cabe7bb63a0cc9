// Ada project settings. The plain accessors come from the key table in the
// header through the macros of project/c_key_access.h; what follows are the
// keys with rules of their own and the predefined library.
//
// The predefined library's folders are compared in one form (absolute, no
// trailing separator): the default folder comes from the install home in
// folder form while the library's folder is taken from a file name, and
// comparing them as they come would replace the whole library on every run.
#include "project/ada_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/directory.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/zothome.h"
#include "project/c_key_access.h"
#include "project/held_values.h"
#include "project/language_unit.h"
#include "project/metric_choice.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/store/language.h"
#include "qdb/index/open_database.h"

namespace {

// The library name that marks a source as part of the predefined library. It is written in this
// form but compared without regard to case.
constexpr const char *kStandard = "Standard";
// The number and the key name address one stored value and must be passed together in every read
// and write of the folder.
constexpr int kStandardDirNumber = 62;
constexpr const char *kStandardDirKey = "Ada_StandardDir";
// The defines go through the shared list functions with this description, so reading, setting and
// appending all use the same key.
const langunit::SharedList kDefines{70, "Defines", GetDefines, SetDefines, AddDefine};

// Decides between two ways of storing the same setting. A getter and its setter must both branch
// on it, or one would read what the other did not write.
bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

// Keeps 1 for Ada 83 and 2 for Ada 95 and turns every other code into 0, no Ada version.
int versionOf(int code) { return code == 1 || code == 2 ? code : 0; }

// A folder without its trailing separators (the root stays "/").
std::string folderForm(const char *path) {
  // For example "/opt/ada//" becomes "/opt/ada", and a null path becomes the empty string.
  std::string folder = path ? path : "";
  while (folder.size() > 1 && folder.back() == filSeparator()) folder.pop_back();
  return folder;
}

// Just version 1 leads to the Ada 83 folder; every other value, 0 included, leads to Ada 95. The
// result is empty when no path could be built.
std::string defaultFolder(int version) {
  char *built = nullptr;
  zothomeBuildDir(version == 1 ? "conf/qorvex/ada/ada83" : "conf/qorvex/ada/ada95", &built);
  std::string folder = built ? built : "";
  memFree(built, nullptr);
  return folder;
}

bool isRegularFile(const char *path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts as one, while folders and
  // names that cannot be read do not.
  return path && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// The regular files of a folder as full paths, in name order; none when it cannot be read.
std::vector<std::string> folderFiles(const char *folder) {
  std::vector<std::string> files;
  DirListing *listing = dirOpen(folder, 0);
  if (!listing) return files;
  while (const char *entry = dirRead(listing, 1))
    if (isRegularFile(entry)) files.emplace_back(entry);
  dirClose(listing);
  // A folder is read in no fixed order; sorting makes the sources join the project in the same
  // order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

bool isStandardLibrary(const char *library) { return library && strICmp(library, kStandard) == 0; }

// The project's sources in source-list order, with absolute names.
std::vector<std::string> sourceNames() {
  // The names are copied because adaProjGetSources keeps its result in one static holder that the
  // next call uses again. Callers can therefore change the project while they walk this list.
  const char **names = nullptr;
  const int n = adaProjGetSources(&names, nullptr, 1);
  std::vector<std::string> list;
  for (int i = 0; names && i < n; i++)
    if (names[i]) list.emplace_back(names[i]);
  return list;
}

std::vector<std::string> standardSources() {
  std::vector<std::string> found;
  for (const std::string &name : sourceNames())
    if (isStandardLibrary(qdb_pGetFileLibrary(name.c_str()))) found.push_back(name);
  return found;
}

// A stored number wins, even zero, and the result is 0. With nothing stored the limit follows the
// matching repeat setting, 100 when repeating is on and 1 when it is off, and the result is 1 to
// say that the value is a default. The value pointer may be null.
int maxSubtrees(int number, const char *key, int (*repeating)(int *), int *value) {
  int stored = 0;
  if (qdb_pGetInt(number, key, nullptr, &stored) == 0) {
    if (value) *value = stored;
    return 0;
  }
  int repeat = 0;
  repeating(&repeat);
  if (value) *value = repeat ? 100 : 1;
  return 1;
}

}  // namespace

// Plain accessors (project/c_key_access.h).
#define ADA_PROJ_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(adaProj, Name, number, key, fallback)
// The form in each row of the key table picks the macro that writes its accessors, by pasting it
// to the end of PROJ_KEY_; a new plain setting therefore needs a row, not a function here.
ADA_PROJ_KEYS(ADA_PROJ_ACCESSORS)

const ReportRow adaProjReportTable[] = {
    {"Data Dictionary", 19, "Rep_Datad", 1},
    {"Program Unit Cross Reference", 30, "Rep_Progunit", 1},
    {"Object Cross Reference", 31, "Rep_Obj", 1},
    {"Type Cross Reference", 32, "Rep_Type", 1},
    {"Declaration Tree", 33, "Rep_DeclTree", 1},
    {"Invocation Tree", 34, "Rep_Inv", 1},
    {"Simple Invocation Tree", 35, "Rep_InvSimp", 1},
    {"With Tree", 36, "Rep_With", 1},
    {"Simple With Tree", 37, "Rep_WithSimp", 1},
    {"Generic Instantiation Report", 39, "Rep_Instan", 1},
    {"Exception Cross Reference", 40, "Rep_Except", 1},
    {"Renames Report", 41, "Rep_Renames", 1},
    {"Program Unit Complexity", 42, "Rep_MetCplx", 1},
    {"Project Metrics", 56, "Rep_MetProj", 1},
    {"Program Unit Metrics", 43, "Rep_MetPU", 1},
    {"File Metrics", 45, "Rep_MetFile", 1},
    {"Unused Objects", 47, "Rep_UnusedObj", 1},
    {"Unused Types", 48, "Rep_UnusedType", 1},
    {"Unused Program Units", 49, "Rep_UnusedProg", 1},
    {"Withs Not Needed", 50, "Rep_UnusedWith", 1},
    {"Uses Not Needed", 91, "Rep_UnusedUse", 1},
    {nullptr, 0, nullptr, 0},
};

// --- version ---

int adaProjGetLanguage(const char *file) {
  // In a multi-language database the version is the file's own, or the project's default for a
  // null file. Otherwise the file plays no part: the stored version is returned as it is, and
  // without one the version follows from the language the database was made with.
  if (multiLanguage()) return versionOf(file ? FileLanguage(file) : LanguageDefault(QDB_LANG_ADA));
  int stored = 0;
  if (qdb_pGetInt(76, "Language", nullptr, &stored) == 0) return stored;
  return versionOf(qdb_pDatabaseLanguage());
}

void adaProjSetLanguage(int version) {
  // A stored folder that is the old version's default stops being one (a stored null), so that the
  // library follows the new version's default.
  const char *stored = nullptr;
  // This has to run before the new version is stored below, because adaProjGetLanguage must still
  // give the old one. Comparing in folder form keeps a trailing separator from making the default
  // look like a folder of the user's own.
  if (qdb_pGetString(kStandardDirNumber, kStandardDirKey, nullptr, &stored) == 0 && stored &&
      folderForm(stored) == folderForm(defaultFolder(adaProjGetLanguage(nullptr)).c_str()))
    qdb_pSetString(kStandardDirNumber, kStandardDirKey, nullptr, nullptr);
  // The multi-language form stores 1 for anything but 2, while the single-language form stores the
  // number as given.
  if (multiLanguage())
    SetProjectLanguage(version == 2 ? 2 : 1);
  else
    qdb_pSetInt(76, "Language", nullptr, version);
}

// --- keys with rules of their own ---

int adaProjGetDisplayCase(int *value) {
  // The same key holds a number in a single-language database and a name in a multi-language one,
  // so the name is turned back into its index here. The result is 0 for a stored value and 1 for
  // none.
  if (!multiLanguage()) return ckeys::flagOf(57, "DisplayCase", nullptr, 0, value);
  const char *text = nullptr;
  const int status = qdb_pGetString(57, "DisplayCase", nullptr, &text) == 0 ? 0 : 1;
  if (value) *value = langunit::displayCaseIndex(text);
  return status;
}

// A mode outside 0 to 4 is stored as the first name in a multi-language database, which keeps the
// index inside the table; the other form stores the number unchecked.
void adaProjSetDisplayCase(int mode) {
  if (!multiLanguage())
    qdb_pSetByte(57, "DisplayCase", nullptr, mode);
  else
    qdb_pSetString(57, "DisplayCase", nullptr, langunit::kDisplayCaseNames[mode >= 0 && mode <= 4 ? mode : 0]);
}

int adaProjGetCommentCollect(int *mode) { return ckeys::commentModeOf(61, mode); }
void adaProjSetCommentCollect(int mode) { ckeys::storeCommentMode(61, mode); }

int adaProjGetRepMaxInvSubtrees(int *value) {
  return maxSubtrees(93, "RepMaxInvSubtrees", adaProjGetRepRepeatInvSubtrees, value);
}
int adaProjGetRepMaxWithSubtrees(int *value) {
  return maxSubtrees(92, "RepMaxWithSubtrees", adaProjGetRepRepeatWithSubtrees, value);
}
void adaProjSetRepMaxInvSubtrees(int value) { qdb_pSetInt(93, "RepMaxInvSubtrees", nullptr, value); }
void adaProjSetRepMaxWithSubtrees(int value) { qdb_pSetInt(92, "RepMaxWithSubtrees", nullptr, value); }

int adaProjGetMetrics(const char ***names, int *count) {
  // The static holder keeps the names alive after the return, so the caller does not free them;
  // the next call uses the same holder.
  static HeldList held;
  return metricChoice(63, "ExportMetrics", QDB_LANG_ADA, held, names, count);
}
void adaProjSetMetrics(const char *const *names, int count) {
  qdb_pSetStringList(63, "ExportMetrics", nullptr, names, count);
}

int adaProjGetDefines(const char ***list, int *count) {
  static HeldList held;
  return langunit::sharedListOf(kDefines, held, list, count);
}
void adaProjSetDefines(const char *const *list, int count) { langunit::storeSharedList(kDefines, list, count); }
void adaProjDefineAdd(const char *definition) { langunit::appendSharedList(kDefines, definition); }

// --- reports ---

PROJ_REPORT_OPERATIONS(adaProj, adaProjReportTable)

// --- the predefined library ---

int adaProjGetDefaultStandardDir(int version, const char **directory) {
  // This holder is apart from the one in adaProjGetStandardDir, so the default and the configured
  // folder can be held side by side.
  static HeldText held;
  const char *kept = held.Keep(defaultFolder(version).c_str());
  if (directory) *directory = kept;
  return 0;
}

int adaProjGetStandardDir(const char **directory) {
  static HeldText held;
  const char *stored = nullptr;
  // A stored null counts as stored and gives 0, so a caller must be ready for a null or empty
  // folder, as adaProjStandardFilesUpdate is. The result 1 means that the folder is the version's
  // default.
  if (qdb_pGetString(kStandardDirNumber, kStandardDirKey, nullptr, &stored) == 0) {
    const char *kept = held.Keep(stored);
    if (directory) *directory = kept;
    return 0;
  }
  const char *kept = held.Keep(defaultFolder(adaProjGetLanguage(nullptr)).c_str());
  if (directory) *directory = kept;
  return 1;
}
int adaProjGetStandardDirectory(const char **directory) { return adaProjGetStandardDir(directory); }

int adaProjStandardDirIsDefault() {
  const char *stored = nullptr;
  // Asks just whether the key is stored, not what it holds: a stored folder equal to the default
  // still gives 0.
  return qdb_pGetString(kStandardDirNumber, kStandardDirKey, nullptr, &stored) == 0 ? 0 : 1;
}

void adaProjSetStandardDir(const char *directory) {
  qdb_pSetString(kStandardDirNumber, kStandardDirKey, nullptr, directory);
}
void adaProjSetStandardDirectory(const char *directory) { adaProjSetStandardDir(directory); }

void adaproj_AddStandardFiles(int version, const char *directory) {
  // A given folder is used whatever the version; a null one means the default folder of that
  // version.
  const std::string folder = directory ? std::string(directory) : defaultFolder(version);
  for (const std::string &file : folderFiles(folder.c_str())) {
    char *absolute = filMakeAbsFile(file.c_str());
    char *real = absolute ? filMakeRealCase(absolute, nullptr) : nullptr;
    // The best name at hand is used: the absolute one in its real case, else the absolute one,
    // else the name as read. The buffers are freed after the add, which still reads them.
    adaProjSourceAdd(real ? real : absolute ? absolute : file.c_str(), kStandard);
    memFree(real, nullptr);
    memFree(absolute, nullptr);
  }
  // Just a folder named by the caller is stored. With the default nothing is written, so the
  // project goes on following its version.
  if (directory) adaProjSetStandardDir(directory);
}

int adaProjStandardFilesAdd(const char *directory) {
  const size_t before = standardSources().size();
  adaproj_AddStandardFiles(adaProjGetLanguage(nullptr), directory);
  // Success is judged by the number of library sources, not by the add itself: 40 before and 40
  // after gives 0, even if every file was added once more.
  return standardSources().size() > before ? 1 : 0;
}

void adaProjStandardFilesReplace(const char *directory) {
  // The old library goes first, so that files from two folders are never mixed, and the count in
  // adaProjStandardFilesAdd then starts without them.
  for (const std::string &name : standardSources()) adaProjSourceRemove(name.c_str());
  adaProjStandardFilesAdd(directory);
}

char *adaProjStandardFilesDir() {
  const std::vector<std::string> sources = standardSources();
  if (sources.empty()) return nullptr;
  char *folder = nullptr;
  // The first library source stands for all of them. The caller owns the returned folder and frees
  // it with memFree; null means that there is no such source or that its name could not be split.
  if (filNameBase(sources.front().c_str(), &folder) != 0) return nullptr;
  return folder;
}

int adaProjStandardFilesExist() {
  // An empty library gives 1, since no file of it is missing.
  for (const std::string &name : standardSources())
    if (!filExists(name.c_str())) return 0;
  return 1;
}

void adaProjStandardFilesUpdate() {
  const char *configured = nullptr;
  adaProjGetStandardDirectory(&configured);
  // A stored null or empty folder follows the version's default, as after a change of version.
  std::string folder = configured && *configured ? configured : defaultFolder(adaProjGetLanguage(nullptr));
  // The library's folder comes from absolute source names, so a relative setting would never equal
  // it and the library would be replaced each time.
  if (!filNameIsAbs(folder.c_str())) {
    char *absolute = filMakeAbsFile(folder.c_str());
    folder = absolute ? absolute : folder;
    memFree(absolute, nullptr);
  }
  char *current = adaProjStandardFilesDir();
  // Without library sources current is null, which counts as different, so the files are added for
  // the first time. "/opt/ada95/" and "/opt/ada95" count as the same folder.
  const bool same = current && folderForm(current) == folderForm(folder.c_str());
  memFree(current, nullptr);
  // A folder that does not exist leaves the present library in place instead of emptying it. The
  // replacement stores the folder even when it is the default, and adaProjSetLanguage undoes that
  // when the version changes.
  if (!same && filExistsDir(folder.c_str())) adaProjStandardFilesReplace(folder.c_str());
}

void adaproj_SetStandardLibrary() {
  // Marks the files of the version's default folder as library files without adding them as
  // sources; a stored folder is not looked at.
  for (const std::string &file : folderFiles(defaultFolder(adaProjGetLanguage(nullptr)).c_str()))
    adaProjSetFileLibrary(file.c_str(), kStandard);
}

// --- sources ---

PROJ_SOURCE_OPERATIONS(adaProj)

void adaProjSourceAdd(const char *name, const char *library) {
  // The source is added before its library is set. A null library leaves the library unset here.
  qdb_pSourceAdd(name);
  if (library) adaProjSetFileLibrary(name, library);
}

int adaProjGetSources(const char ***names, int *count, int absolute) {
  static HeldList held;
  return langunit::sourcesOf(QDB_LANG_ADA, held, names, count, absolute);
}

int adaProjSourceStates(const char ***names, int **states, int *count, int absolute) {
  // Names and states have holders of their own, apart from the one in adaProjGetSources, so a call
  // there leaves these lists alone.
  static HeldList heldNames;
  static std::vector<int> heldStates;
  return langunit::sourceStatesOf(QDB_LANG_ADA, heldNames, heldStates, names, states, count, absolute);
}

PROJ_FILE_LIBRARY_OPERATIONS(adaProj)

int adaProjGetOpenFiles(const char ***names, int *lists[6]) { return qdb_pGetOpenfiles(15, names, lists); }
void adaProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(15, names, lists, count);
}

// --- database ---

int adaProjDbCreate(const char *path, int version, const char *directory) {
  // Every version but 1 makes an Ada 95 database, in step with defaultFolder. The library is added
  // through the callback, and a folder given here is also stored as the project's setting.
  return langunit::createDatabase(path, version == 1 ? QDB_CODE_ADA83 : QDB_CODE_ADA95,
                                  [&] { adaproj_AddStandardFiles(version, directory); });
}

