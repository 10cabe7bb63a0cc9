// Analysis report settings: one table of plain keys, the report table and
// the metrics export's choice of metrics.
#include "project/c_report_settings.h"

#include <vector>

#include "project/c_key_access.h"
#include "project/metric_choice.h"
#include "project/report_table.h"
#include "qdb/kinds/metric.h"

namespace {

// The plain keys: X(form, accessor name, legacy number, key, default).
#define REPORT_KEYS(X)                                                                   \
  X(FLAG_S, Html, 7, "Html", 1)                                                          \
  X(TEXT_S, HtmlDir, 8, "HtmlDir", nullptr)                                              \
  X(FLAG_S, HtmlOption, 9, "HtmlOption", 1)                                              \
  X(INT_S, HtmlSplit, 10, "HtmlSplit", 250)                                              \
  X(TEXT_S, ExportMetricsFile, 15, "ExportMetricsFile", nullptr)                         \
  X(FLAG_S, ExportMetricsFullFilenames, 16, "ExportMetricsFullFilenames", 0)             \
  X(FLAG_S, ExportMetricsTitles, 17, "ExportMetricsTitles", 1)                           \
  X(FLAG_S, Report, 20, "Report", 0)                                                     \
  X(FLAG_S, Sep, 36, "Sep", 0)                                                           \
  X(TEXT_S, SepPrefix, 37, "SepPrefix", nullptr)                                         \
  X(FLAG_S, Text, 39, "Text", 1)                                                         \
  X(TEXT_V, TextFile, 40, "TextFile", nullptr)                                           \
  X(TEXT_S, ClassesHtml, 46, "ClassesHtml", nullptr)                                     \
  X(FLAG_S, ClassesHtmlStatus, 47, "ClassesHtmlStatus", 0)                               \
  X(TEXT_S, ClassesText, 48, "ClassesText", nullptr)                                     \
  X(FLAG_S, ClassesTextStatus, 49, "ClassesTextStatus", 0)                               \
  X(FLAG_S, HtmlAllowScripts, 70, "HtmlAllowScripts", 1)                                 \
  X(FLAG_S, RepDate, 73, "RepDate", 1)                                                   \
  X(FLAG_V, RepHideUnresolved, 88, "RepHideUnresolved", 0)                               \
  X(FLAG_S, ExportMetricsFuncFilenames, 91, "ExportMetricsFuncFilenames", 0)             \
  X(FLAG_V, RepFullFilenames, 94, "RepFullFilenames", 0)                                 \
  X(LIST_N, RepColors, 97, "RepColors", nullptr)                                         \
  X(FLAG_V, RepEmptyInv, 105, "RepEmptyInv", 1)                                          \
  X(FLAG_V, RepHideInactive, 108, "RepHideInactive", 1)

// Kept out of REPORT_KEYS because its getter goes through metricChoice instead of one of the plain
// forms. The getter, the setter and the key list all read this one row, so key and number cannot
// drift apart.
constexpr cProjKeyRow kExportMetrics{"ExportMetrics", 56};

// The reports in the order callers list them (not the order of their numbers).
const ReportRow kReports[] = {
    {"Data Dictionary", 21, "Rep_Datad", 1},
    {"File Contents", 54, "Rep_File", 1},
    {"Object Cross Reference", 22, "Rep_Obj", 1},
    {"Class/Type Cross Reference", 23, "Rep_Type", 1},
    {"Function Cross Reference", 24, "Rep_Func", 1},
    {"Macro Cross Reference", 25, "Rep_Macro", 1},
    {"Include File Cross Reference", 26, "Rep_Incl", 1},
    {"Invocation Tree", 27, "Rep_Inv", 1},
    {"Function Complexity", 28, "Rep_Cplx", 1},
    {"Function Metrics", 29, "Rep_FuncMet", 1},
    {"File Metrics", 30, "Rep_FileMet", 1},
    {"File Average Metrics", 31, "Rep_FileAvgMet", 1},
    {"Class Metrics", 57, "Rep_ClassMet", 1},
    {"Class OO Metrics", 58, "Rep_ClassOOMet", 1},
    {"Project Metrics", 32, "Rep_ProjMet", 1},
    {"Unused Functions", 33, "Rep_UnusedFunc", 1},
    {"Unused Objects", 34, "Rep_UnusedObj", 1},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

// Expanded after the unnamed namespace closes, so the accessors get the external linkage the
// header's declarations need. The form in each row must agree with the header: FLAG_S on Html goes
// with cProjGetHtml(int *value), FLAG_V on RepEmptyInv with cProjGetRepEmptyInv(), which returns
// the value itself.
REPORT_KEYS(C_KEY_ACCESSORS)

int cProj_ReportKeyRows(const cProjKeyRow **rows) {
  // Built on the first call and never changed afterwards, so the pointer handed out stays good for
  // the rest of the run.
  static const std::vector<cProjKeyRow> all = [] {
    // C_KEY_ROW has to bring its own trailing comma, which is why none stands before
    // kExportMetrics.
    std::vector<cProjKeyRow> r = {REPORT_KEYS(C_KEY_ROW) kExportMetrics};
    // The row with the null title ends the walk, so it must stay last in kReports. ReportRow holds
    // the number before the key and cProjKeyRow the other way round, hence the swapped order here.
    for (const ReportRow *report = kReports; report->title; report++) r.push_back({report->key, report->number});
    return r;
  }();
  // A caller that wants only the count may pass null.
  if (rows) *rows = all.data();
  return int(all.size());
}

// The language is fixed to C/C++ here, whereas cProjGetFvMetrics switches to Ada for an Ada
// database.
int cProjGetMetrics(const char ***names, int *count) {
  // One holder serves every call, so treat a result as good only until the next call.
  static HeldList held;
  return metricChoice(kExportMetrics.number, kExportMetrics.key, QDB_LANG_C, held, names, count);
}
// Names are handed on unchecked; the choice by language is made on reading, in metricChoice.
void cProjSetMetrics(const char *const *list, int count) {
  qdb_pSetStringList(kExportMetrics.number, kExportMetrics.key, nullptr, list, count);
}

// Defines what PROJ_REPORT_DECLARATIONS(cProj) declares in the header, so both must be given the
// same prefix.
PROJ_REPORT_OPERATIONS(cProj, kReports)
