// Java project settings. The plain accessors come from the key table in the
// header through the macros of project/c_key_access.h; what follows are the
// keys with rules of their own, the sources and the default class path.
#include "project/java_settings.h"

#include <cctype>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "project/c_key_access.h"
#include "project/language_unit.h"
#include "project/metric_choice.h"
#include "project/settings.h"
#include "qdb/store/language.h"

namespace {

// Most accessors are generated by expanding the header's key table; the hand-written ones forward
// to the shared settings helpers with Java's key numbers and language code. Getters that build a
// list keep it in a static held value of their own, so a result lasts until the next call of that
// same getter. Class path detection runs from database creation through the "sdk" and "jdk"
// searches to appended entries of the class path setting.
constexpr int kCommentNumber = 74;
// Number and key repeat the Classpath row of the header's table; if they differed, appended
// entries would not show up in the generated Classpath accessors.
constexpr int kClasspathNumber = 57;
constexpr const char *kClasspathKey = "Java_Classpath";
constexpr size_t kEntryLimit = 1998;  // the longest PATH entry text taken

// The real-case absolute name of a file below a folder, or empty when it does not exist.
std::string existingFile(const std::string &folder, const char *relative) {
  const std::string path = folder + "/" + relative;
  if (!filExists(path.c_str())) return "";
  char *real = filMakeRealCase(path.c_str(), nullptr);
  // Copied into a string before the buffer is freed; the path as built stands in when no real-case
  // name comes back.
  std::string found = real ? real : path;
  memFree(real, nullptr);
  return found;
}

// A PATH entry without a trailing "/bin" or "\bin" (any case), when longer than four characters.
std::string installationFolder(std::string entry) {
  const size_t n = entry.size();
  // For "/opt/jdk/bin" n is 12, the separator is at index 8 and the result is "/opt/jdk". An entry
  // ending in "/bin/" stays whole, since the character tested is then the "b".
  if (n > 4 && (entry[n - 4] == '/' || entry[n - 4] == '\\')) {
    std::string ending = entry.substr(n - 3);
    for (char &c : ending) c = char(tolower(static_cast<unsigned char>(c)));
    if (ending == "bin") entry.resize(n - 4);
  }
  return entry;
}

}  // namespace

// A row's form picks the macro: X(FLAG_V, Tabsize, 71, "Tabsize", 8) becomes
// PROJ_KEY_FLAG_V(javaProj, Tabsize, 71, "Tabsize", 8). The header expands the same rows into
// declarations, so a new form needs a PROJ_DECLARE_ macro as well.
#define JAVA_PROJ_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(javaProj, Name, number, key, fallback)
JAVA_PROJ_KEYS(JAVA_PROJ_ACCESSORS)

const ReportRow javaProjReportTable[] = {
    {"Data Dictionary", 17, "Rep_Datad", 1},
    {"Program Unit Cross Reference", 28, "Rep_Progunit", 1},
    {"Object Cross Reference", 29, "Rep_Obj", 1},
    {"Class and Interface Type Cross Reference", 30, "Rep_Type", 1},
    {"Package and File Declaration Trees", 31, "Rep_DeclTree", 1},
    {"Class Extend Tree", 60, "Rep_ExtendTree", 1},
    {"Invocation Tree", 33, "Rep_Inv", 1},
    {"Simple Invocation Tree", 34, "Rep_InvSimp", 1},
    {"Import", 32, "Rep_Import", 1},
    {"Program Unit Complexity", 35, "Rep_MetCplx", 1},
    {"Project Metrics", 46, "Rep_MetProj", 1},
    {"Class Metrics", 61, "Rep_MetClass", 1},
    {"Class OO Metrics", 63, "Rep_MetClassOO", 1},
    {"Method Metrics", 36, "Rep_MetPU", 1},
    {"File Metrics", 37, "Rep_MetFile", 1},
    {"Unused Objects", 38, "Rep_UnusedObj", 1},
    {"Unused Types", 39, "Rep_UnusedType", 1},
    {"Unused Methods", 40, "Rep_UnusedMethod", 1},
    {nullptr, 0, nullptr, 0},
};

// --- keys with rules of their own ---

int javaProjGetCommentCollect(int *mode) { return ckeys::commentModeOf(kCommentNumber, mode, 1, true); }
void javaProjSetCommentCollect(int mode) { ckeys::storeCommentMode(kCommentNumber, mode); }

int javaProjGetMetrics(const char ***names, int *count) {
  static HeldList held;
  return metricChoice(53, "ExportMetrics", QDB_LANG_JAVA, held, names, count);
}
void javaProjSetMetrics(const char *const *names, int count) {
  // Must use the same number and key as the getter, or a stored choice would not be read back.
  qdb_pSetStringList(53, "ExportMetrics", nullptr, names, count);
}

// --- reports ---

PROJ_REPORT_OPERATIONS(javaProj, javaProjReportTable)

// --- sources ---

PROJ_SOURCE_OPERATIONS(javaProj)

PROJ_FILE_LIBRARY_OPERATIONS(javaProj)

int javaProjGetSources(int keepLibraries, const char ***names, int *count, int absolute) {
  static HeldList held;
  // A null predicate keeps every source; otherwise only files accepted by hasNoLibrary are listed.
  return langunit::sourcesOf(QDB_LANG_JAVA, held, names, count, absolute,
                             keepLibraries ? nullptr : langunit::hasNoLibrary);
}
void javaProjSourceAdd(const char *file, const char *library) {
  qdb_pSourceAdd(file);
  // A null library leaves the file's library setting untouched rather than clearing it.
  if (library) javaProjSetFileLibrary(file, library);
}
int javaProjSourceStates(int keepLibraries, const char ***names, int **states, int *count, int absolute) {
  // Separate from the holder in javaProjGetSources, so a caller can use both results at once.
  static HeldList heldNames;
  static std::vector<int> heldStates;
  return langunit::sourceStatesOf(QDB_LANG_JAVA, heldNames, heldStates, names, states, count, absolute,
                                  keepLibraries ? nullptr : langunit::hasNoLibrary);
}
// No held copy is made here: the caller gets the settings layer's own result.
int javaProjGetOpenFiles(const char ***names, int *lists[6]) { return qdb_pGetOpenfiles(13, names, lists); }
void javaProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(13, names, lists, count);
}

// --- class path ---

void javaProjClasspathAdd(const char *entry) { ckeys::appendText(kClasspathNumber, kClasspathKey, nullptr, entry); }

int javaProjAddDefaultClasspath(const char *kind) {
  if (!kind || !*kind) return 0;
  for (const std::string &entry : langunit::pathEntries()) {
    // A case-sensitive search anywhere in the entry, so "/opt/jdk8/bin" matches "jdk" but
    // "/opt/JDK8/bin" does not.
    if (entry.find(kind) == std::string::npos) continue;
    char *absolute = filMakeAbsFile(installationFolder(entry.substr(0, kEntryLimit)).c_str());
    const std::string folder = absolute ? absolute : "";
    memFree(absolute, nullptr);
    if (folder.empty()) continue;
    bool added = false;
    std::string sources = existingFile(folder, "src.jar");
    // src.zip is tried only when src.jar is absent, so at most one source archive is added, ahead
    // of the runtime.
    if (sources.empty()) sources = existingFile(folder, "src.zip");
    if (!sources.empty()) {
      javaProjClasspathAdd(sources.c_str());
      added = true;
    }
    const std::string runtime = existingFile(folder, "jre/lib/rt.jar");
    if (!runtime.empty()) {
      javaProjClasspathAdd(runtime.c_str());
      added = true;
    }
    // The first folder that supplies sources or a runtime ends the search; a matching folder with
    // neither passes the turn to the next entry.
    if (added) return 1;
  }
  return 0;
}

// The whole PATH is searched for "sdk" before "jdk" is tried, so a usable "sdk" folder wins even
// when it comes later on PATH.
int javaProjFindDefaultClasspath() { return javaProjAddDefaultClasspath("sdk") || javaProjAddDefaultClasspath("jdk"); }

// --- database ---

int javaProjDbCreate(const char *path) {
  // The lambda drops the search's result, so finding no Java installation is not reported through
  // it.
  return langunit::createDatabase(path, QDB_CODE_JAVA, [] { javaProjFindDefaultClasspath(); });
}

