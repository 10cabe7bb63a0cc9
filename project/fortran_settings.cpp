// Fortran project settings. The plain accessors come from the key table in
// the header through the macros of project/c_key_access.h; what follows are
// the keys whose single- and multi-language forms differ, the lists, reports
// and sources.
#include "project/fortran_settings.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/mem.h"
#include "base/zothome.h"
#include "project/c_key_access.h"
#include "project/language_unit.h"
#include "project/metric_choice.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/store/language.h"
#include "qdb/index/library.h"
#include "qdb/index/open_database.h"

namespace {

constexpr int kNoNumber = -1;  // a key that only the multi-language store knows
// In a multi-language project this one key holds both the project's form (null file) and a file's
// own form. A single-language project uses it for files only, as number 59, and keeps its
// project-wide form under "Format", number 7.
constexpr const char *kFormKey = "Fortran_Format";
// The index is the form number, so the order is part of the stored meaning: formName and formOf
// both rely on it, and both have the size of three written in.
const char *const kFormNames[] = {"Fixed", "Free", "Auto"};

// The read, store and append operations below all take the same descriptor, so they cannot
// disagree about a list's key number, name or project functions.
const langunit::SharedList kDefines{69, "Defines", GetDefines, SetDefines, AddDefine};
const langunit::SharedList kIncludes{51, "Includes", GetIncludes, SetIncludes, AddInclude};
constexpr langunit::IncludePairs kIncludePairs{65, 66};

bool multiLanguage() { return qdb_pDatabaseIsML() != 0; }

// A form's text, "Auto" for any number but 0 and 1.
const char *formName(int form) { return kFormNames[form == 0 || form == 1 ? form : 2]; }
// A form text's number, or -1 for any other text.
int formOf(const char *text) {
  // The match is exact, so "fixed" gives -1 where "Fixed" gives 0. A null text skips the loop and
  // gives -1 too, which lets callers pass on a text that was never filled in.
  for (int i = 0; text && i < 3; i++)
    if (strcmp(text, kFormNames[i]) == 0) return i;
  return -1;
}

// Fortran 77, 90 and 95 are the versions 1, 2 and 3; any other language code 0.
int versionOf(int code) {
  // The subtraction needs the three Fortran codes to be consecutive and in this order:
  // QDB_CODE_FORTRAN77 gives 0 + 1 = 1, QDB_CODE_FORTRAN95 gives 2 + 1 = 3.
  return code >= QDB_CODE_FORTRAN77 && code <= QDB_CODE_FORTRAN95 ? code - QDB_CODE_FORTRAN77 + 1 : 0;
}
// The way back from versionOf, except that version 0 or any other unknown number becomes Fortran
// 77.
int codeOf(int version) {
  return version == 2 ? QDB_CODE_FORTRAN90 : version == 3 ? QDB_CODE_FORTRAN95 : QDB_CODE_FORTRAN77;
}

}  // namespace

// Each row of the key table becomes one macro call: X(INT_S, HtmlSplit, 11, "HtmlSplit", 250)
// turns into PROJ_KEY_INT_S(ftnProj, HtmlSplit, 11, "HtmlSplit", 250). The header expands the same
// rows into declarations, so a new key needs only a new row, with a form that has both a PROJ_KEY_
// and a PROJ_DECLARE_ macro.
#define FTN_PROJ_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(ftnProj, Name, number, key, fallback)
FTN_PROJ_KEYS(FTN_PROJ_ACCESSORS)

const ReportRow ftnProjReportTable[] = {
    {"Data Dictionary", 18, "Rep_Datad", 1},
    {"Program Unit Cross Reference", 30, "Rep_Progunit", 1},
    {"Object Cross Reference", 31, "Rep_Obj", 1},
    {"Type Cross Reference", 32, "Rep_Type", 1},
    {"Declaration Tree", 33, "Rep_DeclTree", 1},
    {"Invocation Tree", 34, "Rep_Inv", 1},
    {"Simple Invocation Tree", 35, "Rep_InvSimp", 1},
    {"Include", 49, "Rep_Inc", 1},
    {"Program Unit Complexity", 36, "Rep_MetCplx", 1},
    {"Project Metrics", 47, "Rep_MetProj", 1},
    {"Program Unit Metrics", 37, "Rep_MetPU", 1},
    {"File Metrics", 38, "Rep_MetFile", 1},
    {"Fortran Extension Usage", 52, "Rep_ExtUsage", 1},
    {"Implicitly Declared Objects", 53, "Rep_ImplicitObj", 1},
    {"Unused Objects", 39, "Rep_UnusedObj", 1},
    {"Unused Types", 40, "Rep_UnusedType", 1},
    {"Unused Program Units", 41, "Rep_UnusedProg", 1},
    {nullptr, 0, nullptr, 0},
};

// --- source form and truncate column ---

int ftnProjGetFormat(int *form) {
  if (!multiLanguage()) return ckeys::flagOf(7, "Format", nullptr, 2, form);
  const char *text = nullptr;
  const int status = qdb_pGetString(kNoNumber, kFormKey, nullptr, &text) == 0 ? 0 : 1;
  const int stored = formOf(text);
  // Status and form are settled separately: a stored text that is none of the three names still
  // returns 0, with form 2.
  if (form) *form = stored < 0 ? 2 : stored;
  return status;
}

// A multi-language project stores the name, so a form of 7 is written as "Auto" and reads back as
// 2. A single-language project passes the number on as given.
void ftnProjSetFormat(int form) {
  if (multiLanguage())
    qdb_pSetString(kNoNumber, kFormKey, nullptr, formName(form));
  else
    qdb_pSetByte(7, "Format", nullptr, form);
}

int ftnProjGetFileFormat(const char *file, int *format, int *stored) {
  if (!multiLanguage()) {
    const int status = ckeys::flagOf(59, kFormKey, file, 2, format);
    if (stored) *stored = status == 0 ? 1 : 0;
    return status;
  }
  // The file's value, or the project's when the file has none; an unknown text leaves the caller's form.
  const char *text = nullptr;
  // The status is not looked at; whether the text is a known form name decides the result, the
  // stored flag and the return value together.
  qdb_pGetString(kNoNumber, kFormKey, file, &text);
  const int form = formOf(text);
  if (form >= 0 && format) *format = form;
  if (stored) *stored = form >= 0 ? 1 : 0;
  return form >= 0 ? 0 : 1;
}

void ftnProjSetFileFormat(const char *file, int form) {
  if (multiLanguage())
    qdb_pSetString(kNoNumber, kFormKey, file, formName(form));
  else
    qdb_pSetByte(59, kFormKey, file, form);
}

// Both kinds of project take this path, as the value is a number in either. The key shares its
// name with the project-wide TruncateColumn but has its own number, 60 against 23.
int ftnProjGetFileTruncateColumn(const char *file, int *column) {
  int stored = 0;
  const int status = qdb_pGetInt(60, "Fortran_TruncateColumn", file, &stored) == 0 ? 0 : 1;
  if (column) *column = status ? 72 : stored;
  return status;
}
void ftnProjSetFileTruncateColumn(const char *file, int column) {
  qdb_pSetInt(60, "Fortran_TruncateColumn", file, column);
}

// --- version, display case, intrinsics ---

int ftnProjGetLanguage(const char *file) {
  // Here the version follows the file's own language, or the project's default Fortran when file
  // is null. Below, a single-language project ignores file: a stored number is returned unchecked,
  // and without one the version comes from the database's language.
  if (multiLanguage()) return versionOf(file ? FileLanguage(file) : LanguageDefault(QDB_LANG_FORTRAN));
  int stored = 0;
  if (qdb_pGetInt(75, "Language", nullptr, &stored) == 0) return stored;
  return versionOf(qdb_pDatabaseLanguage());
}

void ftnProjSetLanguage(int version) {
  if (multiLanguage())
    SetProjectLanguage(codeOf(version));
  else
    qdb_pSetInt(75, "Language", nullptr, version);
}

int ftnProjGetDisplayCase(int *value) {
  if (!multiLanguage()) return ckeys::flagOf(48, "DisplayCase", nullptr, 1, value);
  const char *text = nullptr;
  const int status = qdb_pGetString(48, "DisplayCase", nullptr, &text) == 0 ? 0 : 1;
  // Callers count the cases from 1, the name table from 0. Value 3 is stored as
  // kDisplayCaseNames[2] and comes back as index 2 + 1 = 3; the setter turns a value outside 1 to
  // 5 into the first name.
  if (value) *value = langunit::displayCaseIndex(text) + 1;
  return status;
}

void ftnProjSetDisplayCase(int value) {
  if (multiLanguage())
    qdb_pSetString(48, "DisplayCase", nullptr, langunit::kDisplayCaseNames[value >= 1 && value <= 5 ? value - 1 : 0]);
  else
    qdb_pSetByte(48, "DisplayCase", nullptr, value);
}

// The return value tells the two cases apart: null means the name was stored by the project,
// non-null means it was built from the installation. A caller that wants the name in both cases
// must read it through the parameter.
const char *ftnProjGetIntrinsicsfilename(const char **name) {
  static HeldText held;
  const char *stored = nullptr;
  if (qdb_pGetString(54, "Fortran_IntrinsicsFile", nullptr, &stored) == 0) {
    const char *kept = held.Keep(stored);
    if (name) *name = kept;
    return nullptr;
  }
  // Any version but 1 and 2, including 0 for an unknown language, gets the Fortran 95 file.
  const int version = ftnProjGetLanguage(nullptr);
  const char *file = version == 1 ? "conf/qorvex/fortran/intrinsics77.txt"
                     : version == 2 ? "conf/qorvex/fortran/intrinsics90.txt"
                                    : "conf/qorvex/fortran/intrinsics95.txt";
  char *built = nullptr;
  zothomeBuildFile(file, &built);
  // The built path is freed on the next line, so what callers receive is the text held by the
  // static holder.
  const char *kept = held.Keep(built);
  memFree(built, nullptr);
  if (name) *name = kept;
  return kept;
}
void ftnProjSetIntrinsicsFile(const char *name) { qdb_pSetString(54, "Fortran_IntrinsicsFile", nullptr, name); }

int ftnProjGetIncludeIgnorePaths(int *value) {
  if (!multiLanguage()) return ckeys::flagOf(61, "IncludeIgnorePaths", nullptr, 1, value);
  if (value) *value = 1;
  return 0;
}
void ftnProjSetIncludeIgnorePaths(int value) { qdb_pSetByte(61, "IncludeIgnorePaths", nullptr, value); }

// --- defines, includes, include pairs, metrics ---

int ftnProjGetDefines(const char ***list, int *count) {
  // Each list getter has a static holder of its own, so the array outlives the call and reading
  // the includes does not replace the defines.
  static HeldList held;
  return langunit::sharedListOf(kDefines, held, list, count);
}
void ftnProjSetDefines(const char *const *list, int count) { langunit::storeSharedList(kDefines, list, count); }
void ftnProjDefineAdd(const char *text) { langunit::appendSharedList(kDefines, text); }
int ftnProjGetIncludes(const char ***list, int *count) {
  static HeldList held;
  return langunit::sharedListOf(kIncludes, held, list, count);
}
void ftnProjSetIncludes(const char *const *list, int count) { langunit::storeSharedList(kIncludes, list, count); }
void ftnProjIncludeAdd(const char *directory) { langunit::appendSharedList(kIncludes, directory); }

int ftnProjGetIncludeReplaces(const char ***searches, const char ***replaces, int *count) {
  static HeldList heldSearches, heldReplaces;
  return langunit::includePairsOf(kIncludePairs, heldSearches, heldReplaces, searches, replaces, count);
}
void ftnProjSetIncludeReplaces(const char *const *searches, const char *const *replaces, int count) {
  langunit::storeIncludePairs(kIncludePairs, searches, replaces, count);
}
void ftnProjIncludeReplaceAdd(const char *search, const char *replace) {
  langunit::addIncludePair(kIncludePairs, search, replace);
}

int ftnProjGetMetrics(const char ***names, int *count) {
  static HeldList held;
  return metricChoice(63, "ExportMetrics", QDB_LANG_FORTRAN, held, names, count);
}
void ftnProjSetMetrics(const char *const *names, int count) {
  qdb_pSetStringList(63, "ExportMetrics", nullptr, names, count);
}

// --- reports ---

PROJ_REPORT_OPERATIONS(ftnProj, ftnProjReportTable)

// --- sources and libraries ---

PROJ_SOURCE_OPERATIONS(ftnProj)

int ftnProjGetSources(const char ***names, int *count, int absolute) {
  static HeldList held;
  return langunit::sourcesOf(QDB_LANG_FORTRAN, held, names, count, absolute);
}
void ftnProjSourceAdd(const char *file) { qdb_pSourceAdd(file); }
int ftnProjSourceStates(const char ***names, int **states, int *count, int absolute) {
  static HeldList heldNames;
  static std::vector<int> heldStates;
  return langunit::sourceStatesOf(QDB_LANG_FORTRAN, heldNames, heldStates, names, states, count, absolute);
}
PROJ_FILE_LIBRARY_OPERATIONS(ftnProj)
void ftnProjGetLibraries(const char ***names, int *count) {
  // The library call counts in an int32_t, hence the local; starting at 0, it also lets callers
  // pass a null count.
  int32_t n = 0;
  qdb_lProjectListLibrary(names, &n);
  if (count) *count = int(n);
}
int ftnProjGetOpenFiles(const char ***names, int *lists[6]) { return qdb_pGetOpenfiles(14, names, lists); }
void ftnProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(14, names, lists, count);
}

// --- database ---

int ftnProjDbCreate(const char *path, int version) {
  // Unknown versions are turned into 3 before codeOf sees them, since codeOf alone would make them
  // Fortran 77: version 0 creates a Fortran 95 database here.
  return langunit::createDatabase(path, codeOf(version == 1 || version == 2 ? version : 3), nullptr);
}
