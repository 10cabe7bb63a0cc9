// The C/C++ report site: the shared HTML report framework and source pages
// with the C/C++ reports' page sets, title-page metrics, glossary, linkable
// kinds and colours (RepColors), and the assembler pages of the project's
// assembler. A page that cannot be created is told as event 14 and cancels
// the report run, which stops after the current report.
#include "publish/reports/c_report_html.h"

#include <memory>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/file_language.h"
#include "analyse_c/host_callback.h"
#include "base/list.h"
#include "project/c_report_settings.h"
#include "project/c_settings.h"
#include "publish/reports/c_report_queries.h"
#include "publish/reports/c_report_state.h"
#include "publish/reports/c_report_writers.h"
#include "publish/reports/report_html.h"
#include "publish/reports/source_pages.h"
#include "qdb/index/entity_attributes.h"

namespace {

// One row per report id, with its page name and titles. The first flag is set for the six metric
// reports that write a row of figures per function, file or class, the second only for the project
// metrics. Trailing blanks in titles such as "Class Metrics " are part of the strings, so trimming
// one changes the text the framework receives.
const HtmlReportPages kPages[] = {
    {CREP_DICTIONARY, "dictionary", "Data Dictionary Summary Report", "Data Dictionary Summary Report",
     "Data Dictionary Summary Report", false, false},
    {CREP_FILE_CONTENTS, "contents_file", "File Contents Report", "File Contents Report", "File Contents Report", false,
     false},
    {CREP_OBJECTS, "object_xref", "Object Cross Reference Report", "Object Cross Reference Report",
     "Object Cross Reference Report", false, false},
    {CREP_TYPES, "type_xref", "Class/Type Cross Reference Report", "Class/Type Cross Reference Report",
     "Class/Type Cross Reference Report", false, false},
    {CREP_FUNCTIONS, "function_xref", "Function Cross Reference Report", "Function Cross Reference Report",
     "Function Cross Reference Report", false, false},
    {CREP_MACROS, "macro_xref", "Macro Cross Reference Report", "Macro Cross Reference Report",
     "Macro Cross Reference Report", false, false},
    {CREP_INCLUDES, "inc_xref", "Include File Cross Reference Report", "Include File Cross Reference Report",
     "Include File Cross Reference Report", false, false},
    {CREP_INVOCATION, "invocation", "Invocation Tree Report", "Invocation Tree Report", "Invocation Tree Report", false,
     false},
    {CREP_COMPLEXITY, "funccpx", "Function Complexity", "Function Complexity", "Function Complexity", true, false},
    {CREP_FUNCTION_METRICS, "funcm", "Function Metrics", "Function Metrics", "Function Metrics", true, false},
    {CREP_FILE_METRICS, "filem", "File Metrics", "File Metrics", "File Metrics", true, false},
    {CREP_FILE_AVERAGE_METRICS, "fileam", "File Average Metrics", "File Average Metrics", "File Average Metrics", true,
     false},
    {CREP_CLASS_METRICS, "classm", "Class Metrics ", "Class Metrics", "Class Metrics", true, false},
    {CREP_CLASS_OO_METRICS, "classoom", "Class OO Metrics ", "Class OO Metrics", "Class OO Metrics ", true, false},
    {CREP_PROJECT_METRICS, "projmr", "Project Metrics ", "Project Metrics ", "Project Metrics ", false, true},
    {CREP_UNUSED_FUNCTIONS, "function_unused", "Unused Function Report", "Unused Function Report",
     "Unused Function Report", false, false},
    {CREP_UNUSED_OBJECTS, "object_unused", "Unused Objects Report", "Unused Objects Report", "Unused Objects Report",
     false, false},
};

// These titles lack the word "Report" that kPages carries: "Object Cross Reference" here is
// "Object Cross Reference Report" there. The two sets cannot stand in for each other where a title
// is compared.
const char *const kSwitches[] = {"Data Dictionary", "Function Cross Reference", "Object Cross Reference",
                                 "Class/Type Cross Reference", "Macro Cross Reference"};

// The numbers are metric ids, the same ones that MetricId names in c_report_metrics.cpp: 13 is
// COUNT_DECL_CLASS, 22 is COUNT_LINE and 44 is RATIO_COMMENT_TO_CODE. A change of numbering has to
// reach both places.
const HtmlTitleRow kTitleRows[] = {
    {"Classes:", 13},        {"Files:", 14},      {"Functions:", 17},     {"Lines:", 22},
    {"Lines Blank:", 23},    {"Lines Code:", 24}, {"Lines Comment:", 27}, {"Declarative Statements:", 33},
    {"Executable Statements:", 34}, {"Ratio Comment/Code:", 44},
};

// The explanations are already HTML, with italic tags and escaped ampersands, so a new row must
// escape its own special characters.
const HtmlGlossaryRow kGlossary[] = {
    {"Cyclomatic", "Cyclomatic",
     "The measure of the complexity of a function's decision structure. The cyclomatic complexity is also the number "
     "of basis, or independent, paths through a module. Also sometimes called the <i>McCabe Complexity</i> after its "
     "originator."},
    {"Lines", "Lines", "total lines (in a function or file or project)"},
    {"Code", "Lines Code", "total lines that have any code on them"},
    {"Lines-decl", "Lines Declarative", "total lines of code that have declaration on them"},
    {"Lines-exe", "Lines Executable", "total lines of code that have no declaration on them"},
    {"Stmt-decl", "Statements Declarative", "number of declarative statements"},
    {"Stmt-exe", "Statements Executable", "number of executable statements"},
    {"Comment", "Lines Comment", "total lines that have comments on them"},
    {"Blank", "Lines Blank", "total lines without any code/comment"},
    {"Inactive", "Lines Inactive", "total inactive lines, due to #if clauses"},
    {"PComment", "Ratio Comment/Code", "comment lines / code lines"},
    {"Modified", "Modified", "cyclomatic except each case statement is not counted;the entire switch counts as 1 "},
    {"Strict", "Strict", "cyclomatic except &amp;&amp; and || also count as 1"},
    {"Essential", "Essential", "Measure of the amount of unstructured code in a function"},
    {"Nesting", "Nesting", "maximum nesting level of control constructs"},
    {"Paths", "Paths", "Number of possible paths, not counting abnormal exits or gotos"},
};

// The filter is a comma-separated list of kinds, and the tilde takes unnamed types out of the C
// types. Files are not among the kinds, so this check does not make them linkable.
int kindLinkable(QdbEntity *entity) {
  return qdbEntityKindCheck(entity, "c type ~unnamed,c object,c function,c macro,c parameter");
}

// The list starts as null, so a query that stores nothing hands back null and not an indeterminate
// pointer.
LsList *entitiesOf(int report) {
  LsList *list = nullptr;
  creportGetEntities(report, &list);
  return list;
}

// A report's pages hold what its writer writes: the invocation tree only the functions it gives a tree,
// the unused reports their entities' files, so that page keys, letters and page indexes name pages
// that exist.
LsList *pageListOf(int report, LsList *list) {
  // The null at the end means that the report has no page list of its own. The other lists come
  // from the functions that the report side uses too: unusedReport takes its groups from
  // creport_UnusedFiles, so pages and groups follow the same order. A change of grouping there
  // must stay inside that shared function.
  if (report == CREP_INVOCATION) return creport_InvocationRoots(list);
  if (report == CREP_UNUSED_FUNCTIONS || report == CREP_UNUSED_OBJECTS) return creport_UnusedFiles(list);
  return nullptr;
}

// The report id is ignored, so an entity has the same name in every report. The metrics writers
// and the sort of the unused reports' files use the same text, which keeps page keys in step with
// the written names.
const char *nameOf(int, QdbEntity *entity) { return crep_EntityNameText(entity); }

// The flag starts at 1, so a report counts as enabled when the project stores no answer for its
// title.
int reportEnabled(const char *title) {
  int flag = 1;
  cProjGetReportEnabled(title, &flag);
  return flag;
}

// Scripts are likewise allowed unless the project setting overwrites the 1.
int allowScripts() {
  int flag = 1;
  cProjGetHtmlAllowScripts(&flag);
  return flag;
}

// The host gets the path before the cancel is raised, so the reason is known by the time the run
// winds down.
void fileError(const char *path) {
  qorcMsgCreateFileError(path);
  qorcCancel();
}

// The row counts come from sizeof, so a row added to a table above needs no second edit here. The
// initializers must keep the order in which HtmlReportLanguage declares its members, as C++
// requires for designated initializers.
const HtmlReportLanguage kLanguage = {
    .product = "Qorvex for C++",
    .tocHeadingIndexed = "<h2>Table of Contents</h2><font size=-1><a TARGET=\"zot\" href=\"entity_index.html\">(Index)"
                         "</a></font></center><hr><p>\n",
    .tocHeadingPlain = "<h2>Table of Contents</h2><font size=-1></font></center><hr><p>\n",
    .pages = kPages,
    .pageCount = int(sizeof kPages / sizeof kPages[0]),
    .switchTitles = kSwitches,
    .switchCount = int(sizeof kSwitches / sizeof kSwitches[0]),
    .titleRows = kTitleRows,
    .titleRowCount = int(sizeof kTitleRows / sizeof kTitleRows[0]),
    .glossary = kGlossary,
    .glossaryCount = int(sizeof kGlossary / sizeof kGlossary[0]),
    .reportCount = CREP_REPORTS,
    .kindLinkable = kindLinkable,
    .reportName = nameOf,
    .entities = entitiesOf,
    .pageList = pageListOf,
    .reportEnabled = reportEnabled,
    .allowScripts = allowScripts,
    .tabWidth = cProjGetTabsize,
    .fileError = fileError,
};

const SourcePageLanguage kSourcePages = {.inactiveBlocks = true, .identifierLinks = nullptr};

// The framework object is bound to kLanguage for its whole life, while the colours and the
// assembler belong to one run: creporthtmlBegin fills them and creporthtmlEnd empties them.
struct Writer {
  HtmlReport html{kLanguage};
  ReportColours colours;
  std::unique_ptr<Assembler> assembler;
};

// The one instance is built on the first call and shared by every creporthtml function in this
// file, so two sites cannot be written side by side.
Writer &writer() {
  static Writer w;
  return w;
}

}  // namespace

HtmlReport &creporthtml_Writer() { return writer().html; }
const ReportColours &creporthtml_Colours() { return writer().colours; }

int creporthtmlBegin(const char *directory, int pageMode, int splitSize, int date) {
  Writer &w = writer();
  // Clearing first drops colours left by a run that never reached creporthtmlEnd.
  w.colours.clear();
  const char **lines = nullptr;
  int count = cProjGetRepColors(&lines);
  w.colours.load(lines, count);
  // The writer owns the assembler, and the reset also frees one left from an earlier run. Colours
  // and assembler are both in place before the framework begins the site.
  w.assembler.reset(asmCreate(cProjGetAssembler()));
  return w.html.begin(directory, pageMode, splitSize, date);
}

void creporthtmlEnd() {
  Writer &w = writer();
  // The framework finishes while the colours and the assembler still exist. Afterwards
  // creporthtml_Colours gives an empty list and the assembler pointer is null.
  w.html.end();
  w.colours.clear();
  w.assembler.reset();
}

int creporthtmlSourceAnnotate(QdbEntity *file, const char *longName) {
  Writer &w = writer();
  // Language 0, found from the long name, sends the file to the assembler page writer. Every other
  // value takes the C/C++ source page with its inactive blocks.
  if (qorcFileLanguage(longName, nullptr) == 0) return creporthtml_AsmAnnotate(file, longName);
  return sourcePageWrite(w.html, w.colours, kSourcePages, file, longName);
}

int creporthtml_AsmAnnotate(QdbEntity *file, const char *longName) {
  Writer &w = writer();
  // The page writer only borrows the assembler, which exists between creporthtmlBegin and
  // creporthtmlEnd. A call outside that span would pass null.
  return sourcePageAssembler(w.html, w.colours, file, longName, w.assembler.get());
}

int creporthtml_IsLinkable(QdbEntity *entity) { return writer().html.isLinkable(entity); }
int creporthtml_PageOf(int report, const char *name) { return writer().html.pageOf(report, name); }
int creporthtml_PageSwitch(const char *reportName) { return writer().html.pageSwitch(reportName); }
