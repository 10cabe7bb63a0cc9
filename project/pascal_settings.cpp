// Pascal project settings. The plain accessors come from the key table in the
// header through the macros of project/c_key_access.h; what follows are the
// keys with rules of their own, the sources and the tool chain's folder.
#include "project/pascal_settings.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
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

// Shared by pasProjGetLanguage and pasProjSetLanguage, so both address the same key.
constexpr int kLanguageNumber = 68;
// Used twice in toolChainFolder: it cuts the part before "/bin", and it lets the suffix be added
// only while the sum stays below it.
constexpr size_t kFolderLimit = 2000;  // the longest folder text the PATH search builds

// The number and key serve a single-language project, the three functions a multi-language one.
// The initialiser goes by position, so it must follow the field order of SharedList.
const langunit::SharedList kDefines{72, "Defines", GetDefines, SetDefines, AddDefine};

bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

// Works byte by byte and keeps the length, so a position found in the lowered text also fits the
// original. The unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 can be as plain char.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(tolower(c)); });
  return text;
}

// One search of the tool chain: the first PATH entry holding the product text and, after it, "/bin"
// (both without case) whose folder before "/bin" with the suffix exists; empty when none.
std::string toolChainFolder(const char *product, const char *suffix) {
  const std::string wanted = lowered(product);
  for (const std::string &entry : langunit::pathEntries()) {
    const std::string lower = lowered(entry);
    const size_t at = lower.find(wanted);
    if (at == std::string::npos) continue;
    // Starts behind the product text so that an earlier "/bin" does not count. In
    // "/opt/bin/Borland/BDS/4.0/Bin" the product is found at 9 and is 11 long, the search starts
    // at 20 and finds "/Bin" at 24, which leaves "/opt/bin/Borland/BDS/4.0".
    const size_t bin = lower.find("/bin", at + wanted.size());
    if (bin == std::string::npos) continue;
    // Cut from the entry itself, not from its lowered copy, because the folder's case matters on a
    // file system that tells cases apart.
    std::string folder = entry.substr(0, std::min(bin, kFolderLimit));
    if (folder.size() + strlen(suffix) < kFolderLimit) folder += suffix;
    char *absolute = filMakeAbsFile(folder.c_str());
    const bool exists = absolute && filExistsDir(absolute);
    char *real = exists ? filMakeRealCase(absolute, nullptr) : nullptr;
    // Prefers the real-case path and falls back to the absolute one; a folder that does not exist
    // gives an empty text and the search goes on with the next entry. The text is copied here
    // because both buffers are freed next.
    const std::string found = real ? real : exists ? absolute : "";
    memFree(real, nullptr);
    memFree(absolute, nullptr);
    if (!found.empty()) return found;
  }
  return "";
}

}  // namespace

// Works as in the Jovial unit: the form of each row in PAS_PROJ_KEYS picks the macro that defines
// its accessors.
#define PAS_PROJ_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(pasProj, Name, number, key, fallback)
PAS_PROJ_KEYS(PAS_PROJ_ACCESSORS)

const ReportRow pasProjReportTable[] = {
    {"Data Dictionary", 30, "Rep_Datad", 1},
    {"Program Unit Cross Reference", 31, "Rep_Progunit", 1},
    {"Object Cross Reference", 32, "Rep_Obj", 1},
    {"Type Cross Reference", 33, "Rep_Type", 1},
    {"Namespace Cross Reference", 80, "Rep_NamespaceXref", 1},
    {"File Declaration Trees", 34, "Rep_DeclTree", 1},
    {"Namespace Declaration Trees", 79, "Rep_NamespaceTree", 1},
    {"Table Declaration Trees", 64, "Rep_TblDeclTree", 1},
    {"Invocation Tree", 36, "Rep_Inv", 1},
    {"Simple Invocation Tree", 37, "Rep_InvSimp", 1},
    {"Uses/Inherits Tree", 75, "UsesTree", 1},
    {"Simple Uses/Inherits Tree", 62, "Inherit", 1},
    {"Class Extend Tree", 76, "Rep_ExtendTree", 1},
    {"Program Unit Complexity", 38, "Rep_MetCplx", 1},
    {"Project Metrics", 29, "Rep_MetProj", 1},
    {"Class Metrics", 77, "Rep_MetClass", 1},
    {"Class OO Metrics", 78, "Rep_MetClassOO", 1},
    {"Program Unit Metrics", 39, "Rep_MetPU", 1},
    {"File Metrics", 40, "Rep_MetFile", 1},
    {"Unused Objects", 41, "Rep_UnusedObj", 1},
    {"Unused Types", 42, "Rep_UnusedType", 1},
    {"Unused Program Units", 44, "Rep_UnusedProgUnit", 1},
    {nullptr, 0, nullptr, 0},
};

// --- dialect ---

int pasProjGetLanguage() {
  // A multi-language project always gives Pascal its one code, which is dialect 2.
  if (multiLanguage()) return LanguageDefault(QDB_LANG_PASCAL) == QDB_CODE_PASCAL ? 2 : 0;
  int value = 2;
  // Any status other than 0 gives dialect 2, whatever the call may have left in value.
  return qdb_pGetInt(kLanguageNumber, "Language", nullptr, &value) == 0 ? value : 2;
}

// In a multi-language project the dialect passed in is ignored: Pascal's one code is set, in line
// with what the getter reports there.
void pasProjSetLanguage(int dialect) {
  if (multiLanguage())
    SetProjectLanguage(QDB_CODE_PASCAL);
  else
    qdb_pSetInt(kLanguageNumber, "Language", nullptr, dialect);
}

// --- keys with rules of their own ---

int pasProjGetNestedComments(int *value, int *missing) {
  // The one status is handed out twice, as the result and through missing; the flag itself falls
  // back to 0.
  const int status = ckeys::flagOf(67, "NestedComments", nullptr, 0, value);
  if (missing) *missing = status;
  return status;
}
void pasProjSetNestedComments(int value) { qdb_pSetByte(67, "NestedComments", nullptr, value); }

// Returns 0 with the stored path, or 1 with a default built for the current dialect, so a caller
// can tell the two apart while getting a path either way.
int pasProjGetPredeclaredsFile(const char **path) {
  static HeldText held;
  const char *stored = nullptr;
  if (qdb_pGetString(63, "PredeclaredsFile", nullptr, &stored) == 0) {
    const char *kept = held.Keep(stored);
    if (path) *path = kept;
    return 0;
  }
  // Only dialect 1 takes predeclared.txt. A project without a stored dialect reads as 2 and so
  // gets predeclareddelphi.txt, and the default changes with pasProjSetLanguage as long as no path
  // is stored.
  const std::string name =
      std::string("conf/qorvex/pascal/") + (pasProjGetLanguage() == 1 ? "predeclared.txt" : "predeclareddelphi.txt");
  char *built = nullptr;
  zothomeBuildFile(name.c_str(), &built);
  // Kept before the built buffer is freed; the caller gets the held text, which stays until the
  // next call.
  const char *kept = held.Keep(built);
  memFree(built, nullptr);
  if (path) *path = kept;
  return 1;
}
void pasProjSetPredeclaredsFile(const char *path) { qdb_pSetString(63, "PredeclaredsFile", nullptr, path); }

int pasProjGetMetrics(const char ***names, int *count) {
  static HeldList held;
  return metricChoice(19, "ExportMetrics", QDB_LANG_PASCAL, held, names, count);
}
// Stores without checking; pasProjGetMetrics drops the names that are no entity metric of Pascal.
void pasProjSetMetrics(const char *const *names, int count) {
  qdb_pSetStringList(19, "ExportMetrics", nullptr, names, count);
}

// --- defines and list adders ---

int pasProjGetDefines(const char ***list, int *count) {
  // Passed down so that the list outlives the call for either kind of project; the next call
  // refills it.
  static HeldList held;
  return langunit::sharedListOf(kDefines, held, list, count);
}
void pasProjSetDefines(const char *const *list, int count) { langunit::storeSharedList(kDefines, list, count); }
void pasProjDefineAdd(const char *symbol) { langunit::appendSharedList(kDefines, symbol); }
// Appends without looking for duplicates, so a second call on the same project stores both symbols
// twice. It needs an open database, which createDatabase provides when it runs this as its first
// settings.
void pasProjAddDefaultDefines() {
  pasProjDefineAdd("LINUX");
  pasProjDefineAdd("CPU386");
}
// This adder and the two below name their key by number and text. Both must match the key the list
// is read by, or the entry lands in another list.
void pasProjIncludepathAdd(const char *entry) { ckeys::appendText(18, "IncludePaths", nullptr, entry); }
void pasProjNamespaceAdd(const char *entry) { ckeys::appendText(73, "Namespaces", nullptr, entry); }
void pasProjStandardDirAdd(const char *entry) { ckeys::appendText(74, "StandardDirs", nullptr, entry); }

void pasProjGetBorlandSourceDirs(const char ***list, int *count) {
  static HeldList held;
  // BDS goes first, and the Delphi layout is tried only when no PATH entry leads to an existing
  // BDS source folder. The result is thus one folder or none.
  std::string folder = toolChainFolder("Borland/BDS", "/source/win32");
  if (folder.empty()) folder = toolChainFolder("Borland/Delphi", "/source");
  held.clear();
  if (!folder.empty()) held.add(folder);
  const int n = held.count();
  if (list) *list = held.finish();
  if (count) *count = n;
}

// --- reports ---

PROJ_REPORT_OPERATIONS(pasProj, pasProjReportTable)

// --- sources ---

PROJ_SOURCE_OPERATIONS(pasProj)

PROJ_FILE_LIBRARY_OPERATIONS(pasProj)
int pasProjGetSources(const char ***names, int *count, int absolute) {
  static HeldList held;
  return langunit::sourcesOf(QDB_LANG_PASCAL, held, names, count, absolute);
}
void pasProjSourceAdd(const char *file, const char *library) {
  // The file is added first, so that it is already a source when its library is set. A null
  // library leaves the library setting alone.
  qdb_pSourceAdd(file);
  if (library) pasProjSetFileLibrary(file, library);
}
int pasProjSourceStates(const char ***names, int **states, int *count, int absolute) {
  // Static for the same reason as in the other getters, and refilled together so that state i
  // stays with name i.
  static HeldList heldNames;
  static std::vector<int> heldStates;
  return langunit::sourceStatesOf(QDB_LANG_PASCAL, heldNames, heldStates, names, states, count, absolute);
}
int pasProjGetOpenFiles(const char ***names, int *lists[6], int *count) {
  // The key number appears again in pasProjSetOpenFiles and has to match it; the Jovial unit uses
  // a different one.
  const int n = qdb_pGetOpenfiles(24, names, lists);
  if (count) *count = n;
  return n;
}
void pasProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(24, names, lists, count);
}

// --- database ---

int pasProjDbCreate(const char *path) {
  // The default defines are appended while the new database is open and before its first write, so
  // they are part of what that write saves and its status reports.
  return langunit::createDatabase(path, QDB_CODE_PASCAL, pasProjAddDefaultDefines);
}

