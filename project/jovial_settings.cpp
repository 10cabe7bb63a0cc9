// Jovial project settings. The plain accessors come from the key table in the
// header through the macros of project/c_key_access.h; what follows are the
// copy paths, the metrics, the reports and the sources.
#include "project/jovial_settings.h"

#include <vector>

#include "project/c_key_access.h"
#include "project/language_unit.h"
#include "project/metric_choice.h"
#include "project/settings.h"
#include "qdb/store/language.h"

// Pasting the row's form onto PROJ_KEY_ picks the macro that defines its getter and setter, so a
// form without such a macro stops the build. The header expands the same table for the
// declarations, and a row edited there changes both together.
#define JOV_PROJ_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(jovProj, Name, number, key, fallback)
JOV_PROJ_KEYS(JOV_PROJ_ACCESSORS)

const ReportRow jovProjReportTable[] = {
    {"Data Dictionary", 15, "Rep_Datad", 1},
    {"Program Unit Cross Reference", 25, "Rep_Progunit", 1},
    {"Object Cross Reference", 26, "Rep_Obj", 1},
    {"Type Cross Reference", 27, "Rep_Type", 1},
    {"File Declaration Trees", 28, "Rep_DeclTree", 1},
    {"Invocation Tree", 29, "Rep_Inv", 1},
    {"Simple Invocation Tree", 30, "Rep_InvSimp", 1},
    {"Copy Directive", 61, "Rep_Copy", 1},
    {"Macro Cross Reference", 59, "Rep_Macro", 1},
    {"Program Unit Complexity", 31, "Rep_MetCplx", 1},
    {"Project Metrics", 41, "Rep_MetProj", 1},
    {"Program Unit Metrics", 32, "Rep_MetPU", 1},
    {"File Metrics", 33, "Rep_MetFile", 1},
    {"Unused Objects", 34, "Rep_UnusedObj", 1},
    {"Unused Types", 35, "Rep_UnusedType", 1},
    {"Unused Program Units", 37, "Rep_UnusedProgUnit", 1},
    {nullptr, 0, nullptr, 0},
};

// --- copy paths, metrics ---

void jovProjCopypathAdd(const char *directory) { ckeys::appendText(60, "CopyPaths", nullptr, directory); }

int jovProjGetMetrics(const char ***names, int *count) {
  // Static because the caller gets a pointer into this list: the names must outlive the call, and
  // the next call reuses the list.
  static HeldList held;
  return metricChoice(46, "ExportMetrics", QDB_LANG_JOVIAL, held, names, count);
}
// Names go in unchecked. The filter sits in jovProjGetMetrics, which leaves out stored names that
// are no entity metric of Jovial.
void jovProjSetMetrics(const char *const *names, int count) {
  qdb_pSetStringList(46, "ExportMetrics", nullptr, names, count);
}

// --- reports ---

PROJ_REPORT_OPERATIONS(jovProj, jovProjReportTable)

// --- sources ---

PROJ_SOURCE_OPERATIONS(jovProj)

int jovProjGetSources(const char ***names, int *count, int absolute) {
  static HeldList held;
  return langunit::sourcesOf(QDB_LANG_JOVIAL, held, names, count, absolute);
}
// Takes no language, whereas jovProjGetSources passes the Jovial bit and so picks by language on
// reading.
void jovProjSourceAdd(const char *file) { qdb_pSourceAdd(file); }
int jovProjSourceStates(const char ***names, int **states, int *count, int absolute) {
  // Both lists are static and refilled by the same call, which keeps state i beside name i until
  // the next call.
  static HeldList heldNames;
  static std::vector<int> heldStates;
  return langunit::sourceStatesOf(QDB_LANG_JOVIAL, heldNames, heldStates, names, states, count, absolute);
}
int jovProjGetOpenFiles(const char ***names, int *lists[6], int *count) {
  // The open files' key number, repeated in jovProjSetOpenFiles; the two must stay equal or the
  // getter no longer reads what the setter stored.
  const int n = qdb_pGetOpenfiles(11, names, lists);
  if (count) *count = n;
  return n;
}
void jovProjSetOpenFiles(const char *const *names, int *const lists[6], int count) {
  qdb_pSetOpenfiles(11, names, lists, count);
}

// --- database ---

int jovProjDbCreate(const char *path) { return langunit::createDatabase(path, QDB_CODE_JOVIAL, nullptr); }
