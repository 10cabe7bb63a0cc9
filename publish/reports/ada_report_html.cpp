// The Ada report site: the shared HTML report framework and source pages
// with the Ada reports' page sets, title-page metrics, glossary, linkable
// entities and colours (ReportAnnotationColors; without them the pages'
// own role colours). An identifier on an annotated page links only where
// the database has its reference, and a dotted-name reference only when
// HtmlLinkDotRef is on. A page that cannot be created is told as code 18
// and aborts the report run, which stops after the current report.
#include "publish/reports/ada_report_html.h"

#include <algorithm>
#include <unordered_set>

#include "ada/front/host_messages.h"
#include "base/list.h"
#include "base/str.h"
#include "project/ada_settings.h"
#include "publish/reports/ada_report_files.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/report_entities.h"
#include "publish/reports/report_html.h"
#include "publish/reports/source_pages.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lexer.h"
#include "qdb/index/library.h"
#include "qdb/index/reference.h"

namespace {

// The page count in kLanguage is computed from this table's size, so a row can be added or removed
// here without touching a number elsewhere.
const HtmlReportPages kPages[] = {
    {REP_DICTIONARY, "dictionary", "Data Dictionary", "Data Dictionary", "Data Dictionary", false, false},
    {REP_PROGRAM_UNITS, "progunit_xref", "Program Unit Cross Reference", "Program Unit Cross Reference",
     "Program Unit Cross Reference", false, false},
    {REP_OBJECTS, "object_xref", "Object Cross Reference", "Object Cross Reference", "Object Cross Reference", false,
     false},
    {REP_TYPES, "type_xref", "Type Cross Reference", "Type Cross Reference Report", "Type Cross Reference Report",
     false, false},
    {REP_DECLARATION_TREE, "decltree", "Declaration Tree", "Declaration Tree", "Declaration Tree", false, false},
    {REP_INVOCATION_TREE, "invtree", "Invocation Tree", "Invocation Tree", "Invocation Tree", false, false},
    {REP_SIMPLE_INVOCATION_TREE, "simpleinvtree", "Simple Invocation Tree", "Simple Invocation Tree",
     "Simple Invocation Tree", false, false},
    {REP_WITH_TREE, "withtree", "With Tree", "With Tree", "With Tree", false, false},
    {REP_SIMPLE_WITH_TREE, "simplewithtree", "Simple With Tree", "Simple With Tree", "Simple With Tree", false, false},
    {REP_INSTANCES, "Gen_inst", "Generic Instantiation", "Generic Instantiation", "Generic Instantiation", false,
     false},
    {REP_EXCEPTIONS, "exception_xref", "Exception Cross Reference", "Exception Cross Reference",
     "Exception Cross Reference", false, false},
    {REP_RENAMES, "renames", "Renames Report", "Renames Report", "Renames Report", false, false},
    {REP_COMPLEXITY, "progunitcomp_metrics", "Program Unit Complexity", "Program Unit Complexity",
     "Program Unit Complexity", true, false},
    {REP_PROJECT_METRICS, "projmetrics", "Project Metrics Report", "Project Metrics Report", "Project Metrics Report",
     false, true},
    {REP_UNIT_METRICS, "progunit_metrics", "Program Unit Metrics", "Program Unit Metrics", "Program Unit Metrics",
     true, false},
    {REP_FILE_METRICS, "file_metrics", "File Metrics", "File Metrics", "File Metrics", true, false},
    {REP_UNUSED_OBJECTS, "unusedobj", "Unused Objects", "Unused Objects", "Unused Objects", false, false},
    {REP_UNUSED_TYPES, "unusedtype", "Unused Types", "Unused Types", "Unused Types", false, false},
    {REP_UNUSED_UNITS, "unusedprogunit", "Unused Program Units", "Unused Program Units", "Unused Program Units", false,
     false},
    {REP_WITHS_NOT_NEEDED, "withsnotneeded", "Withs Not Needed", "Withs Not Needed", "Withs Not Needed", false, false},
    {REP_USES_NOT_NEEDED, "usesnotneeded", "Uses Not Needed", "Uses Not Needed", "Uses Not Needed", false, false},
};

// Each switch title is spelled like the first title of its row in kPages. For the types that is
// "Type Cross Reference", not the longer "Type Cross Reference Report" that follows it there, so a
// changed title has to be changed in both tables.
const char *const kSwitches[] = {"Data Dictionary", "Program Unit Cross Reference", "Object Cross Reference",
                                 "Type Cross Reference", "Exception Cross Reference"};

const HtmlTitleRow kTitleRows[] = {
    {"Files:", 14},       {"Library Units:", 18}, {"Lines:", 22},
    {"Blank Lines:", 23}, {"Code Lines:", 24},    {"Comment Lines:", 27},
    {"Declarative Statements:", 33}, {"Executable Statements:", 34}, {"Ratio Comment/Code:", 44},
};

const HtmlGlossaryRow kGlossary[] = {
    {"Cyclomatic", "Cyclomatic",
     "The measure of the complexity of a function's decision structure. The cyclomatic complexity is also the number "
     "of basis, or independent, paths through a module. Sometimes also called the \"McCabe Complexity\" after its "
     "originator."},
    {"Decls", "Declarations", "total number of declarations"},
    {"Lines", "Lines", "total lines (in a function or file or project)"},
    {"Blank", "Lines Blank", "total lines without any code/comment "},
    {"Code", "Lines Code", "total lines that have any code on them"},
    {"Comment", "Lines Comment", "total lines that have comments on them"},
    {"Lines-dec", "Lines Declarative", "total lines that have declarative Ada code on them"},
    {"Lines-exe", "Lines Executable", "total lines that have executable Ada code on them"},
    {"PComment", "Ratio Comment/Code", "comment lines / code lines"},
    {"Modified", "Modified", "cyclomatic except each case statement is not counted;the entire switch counts as 1 "},
    {"Strict", "Strict", "Cyclomatic complexity except each short-circuit operator adds 1 to the complexity."},
    {"Essential", "Essential",
     "Essential complexity of a program unit. Measures amount of unstructured code in a module"},
    {"Stmt-exe", "Statements executable", "total statements in executable Ada code"},
    {"Stmt-dec", "Statements declarative", "total statements in declarative Ada code"},
};

// The kinds whose instance copies kindLinkable accepts only when something calls, withs,
// references or uses them.
const char *const kUnitKinds = "ada entry,ada function,ada package,ada procedure,ada protected,ada task";

// Entities of the predefined library, and instance copies nothing refers to, have no dictionary anchor.
int kindLinkable(QdbEntity *entity) {
  // An entity without a library name passes this test; the name "standard" is matched without
  // regard to case.
  const char *library = qdbLibraryName(qdbEntityLibrary(entity));
  if (library && strICmp(library, "standard") == 0) return 0;
  if (!qdbEntityKindCheck(entity,
                          "ada component,ada constant,ada entry,ada exception,ada function,ada object,ada package,"
                          "ada parameter,ada procedure,ada protected,ada task,ada type"))
    return 0;
  // An entity that is no instance copy is decided here. For copies the order of the tests below
  // matters: a parameter copy is refused outright, a unit copy needs an incoming reference, and a
  // copy of another accepted kind, such as an object or a type, links without being asked for one.
  if (!reportHasRef(entity, "instanceof copy")) return 1;
  if (qdbEntityKindCheck(entity, "ada parameter")) return 0;
  if (qdbEntityKindCheck(entity, kUnitKinds)) return reportHasRef(entity, "callby,withby,refby,usepackageby");
  return 1;
}

// Null outside a run. For rows 18 to 22 the list holds files instead of the row's entities, and it
// is the one kept until report_FileListsReset, so it must be neither destroyed nor reordered by
// who receives it.
LsList *entitiesOf(int report) {
  LsList *list = nullptr;
  reportGetEntities(report, &list);
  return list;
}

// Makes a new list in the vector's order and keeps no hold on it, so it passes to the caller. An
// empty vector gives an empty list, not null.
LsList *listOf(const std::vector<QdbEntity *> &entities) {
  LsList *list = lsNew();
  for (QdbEntity *e : entities) lsAdd(list, LS_LAST, e);
  return list;
}

// Copies the list's pointers, so that callers can sort or filter without changing the list itself.
// A null list gives an empty vector, which spares the callers a test of their own.
std::vector<QdbEntity *> members(LsList *list) {
  std::vector<QdbEntity *> entities;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) entities.push_back(static_cast<QdbEntity *>(e->datum));
  return entities;
}

// The files in which the units' clauses that are not needed lie: the files the report writes.
LsList *notNeededFiles(LsList *units, bool uses) {
  // The set answers whether a file was met before, while the vector holds the files in a sequence
  // that can be sorted. Two clauses of one unit in the same file add it once; clauses of one unit
  // in two files add both.
  std::vector<QdbEntity *> files;
  std::unordered_set<QdbEntity *> seen;
  for (QdbEntity *unit : members(units)) {
    // The array ends with a null reference and may itself be null. It belongs to this loop, which
    // frees it once the files have been read from its references.
    QdbReference **clauses = uses ? report_listUsesNotNeededReferences(unit, nullptr)
                                  : report_listWithsNotNeededReferences(unit, nullptr);
    for (int i = 0; clauses && clauses[i]; i++) {
      QdbEntity *file = qdbReferenceFile(clauses[i]);
      if (file && seen.insert(file).second) files.push_back(file);
    }
    qdbListReferenceFree(clauses);
  }
  // Two sorts on purpose: the second one is stable, so files whose names are equal without regard
  // to case keep the order this comparison gives them. Without the first sort their order would
  // depend on which unit happened to name them first.
  std::sort(files.begin(), files.end(), [](QdbEntity *a, QdbEntity *b) { return report_CBCompareFile(a, b) < 0; });
  reporthtmlPageOrder(files);
  return listOf(files);
}

// A report's pages hold what its writer writes: the declaration tree only the units it gives a tree, the
// file-grouped reports the files of their groups in page order, so that page keys, letters and page
// indexes name pages that exist.
LsList *pageListOf(int report, LsList *list) {
  // A unit with neither kind of reference gets no page. Units with one keep the order of the row's
  // list, as nothing is sorted here.
  if (report == REP_DECLARATION_TREE) {
    std::vector<QdbEntity *> roots;
    for (QdbEntity *unit : members(list))
      if (reportHasRef(unit, "spec declarein, declare instance") || reportHasRef(unit, "body declarein"))
        roots.push_back(unit);
    return listOf(roots);
  }
  if (report == REP_WITHS_NOT_NEEDED || report == REP_USES_NOT_NEEDED) {
    LsList *units = report_RunEntities(report);  // the row's units; the list given holds files
    return notNeededFiles(units, report == REP_USES_NOT_NEEDED);
  }
  // The files are sorted in a copy, because the list given is the one reportGetEntities keeps and
  // hands out again for the same row.
  if (report >= REP_UNUSED_OBJECTS && report <= REP_UNUSED_UNITS) {
    std::vector<QdbEntity *> files = members(list);
    reporthtmlPageOrder(files);
    return listOf(files);
  }
  // Null, unlike an empty list, means that the report has no page list of its own.
  return nullptr;
}

// A report counts as enabled when the settings call leaves the flag alone, the opposite of
// fvRowEnabled, which starts from 0.
int reportEnabled(const char *title) {
  int flag = 1;
  adaProjGetReportEnabled(title, &flag);
  return flag;
}

int allowScripts() { return projValue(adaProjGetHtmlAllowScripts); }

void fileError(const char *path) {
  qorada_MsgFileError(path);
  qorada_Abort();
}

// Everything the shared framework learns about the Ada reports goes through this one table: the
// texts, the page sets and the functions it calls back. The designated initializers must stay in
// the order in which the structure declares its fields, and a field left out here takes its
// default, so a callback that is dropped by mistake need not stop the build.
const HtmlReportLanguage kLanguage = {
    .product = "Qorvex for Ada",
    .tocHeadingIndexed = "<h2>Table of Contents</h2><font size=-1> <a TARGET=\"zot\" href=\"entity_index.html\">"
                         "(Index)</a></font></center><hr><p>\n",
    .tocHeadingPlain = "<h2>Table of Contents</h2></center><hr><p>\n",
    .pages = kPages,
    .pageCount = int(sizeof kPages / sizeof kPages[0]),
    .switchTitles = kSwitches,
    .switchCount = int(sizeof kSwitches / sizeof kSwitches[0]),
    .titleRows = kTitleRows,
    .titleRowCount = int(sizeof kTitleRows / sizeof kTitleRows[0]),
    .glossary = kGlossary,
    .glossaryCount = int(sizeof kGlossary / sizeof kGlossary[0]),
    .reportCount = REP_REPORTS,
    .kindLinkable = kindLinkable,
    .reportName = rep_EntityNameForReport,
    .entities = entitiesOf,
    .pageList = pageListOf,
    .reportEnabled = reportEnabled,
    .allowScripts = allowScripts,
    .tabWidth = adaProjGetTabsize,
    .fileError = fileError,
};

// The state that one report run shares among its pages. It outlives the run, so reporthtmlBegin
// has to set the colours and the link switch anew each time; until the first begin, dotted names
// link and no colours are loaded.
struct Writer {
  HtmlReport html{kLanguage};
  ReportColours colours;
  bool linkDotRefs = true;
};

// Built at the first call instead of at program start, so it does not depend on the order in which
// other source files initialize their globals. Every function below works on this same object.
Writer &writer() {
  static Writer w;
  return w;
}

// A dotted-name reference links only when the project asks for it.
bool identifierLinks(SourceLexeme *lexeme) {
  // An identifier without a reference in the database never links. The callback receives only the
  // lexeme, so the project's choice comes from the shared writer; while dotted names may link, the
  // kind of the reference is not even looked at.
  QdbReference *reference = qdbLexemeReference(lexeme);
  if (!reference) return false;
  return writer().linkDotRefs || !qdbReferenceKindCheck(reference, "ada dotby");
}

const SourcePageLanguage kSourcePages = {.inactiveBlocks = false, .identifierLinks = identifierLinks};

}  // namespace

HtmlReport &reporthtml_Writer() { return writer().html; }
const ReportColours &reporthtml_Colours() { return writer().colours; }

// Sorts by name without regard to case and leaves equal names in the order they came in: b.ads,
// A.adb, B.ads becomes A.adb, b.ads, B.ads. The page lists above are ordered by this function, so
// another order in a report's writer would no longer match its pages.
void reporthtmlPageOrder(std::vector<QdbEntity *> &files) {
  std::stable_sort(files.begin(), files.end(), [](QdbEntity *a, QdbEntity *b) {
    return strICmp(rep_EntityNameText(a), rep_EntityNameText(b)) < 0;
  });
}

// The colours and the link switch are read before the framework begins, so that they already hold
// this run's settings when it starts. The clearing comes first, so colours of an earlier run
// cannot mix with the new ones even if that run never reached reporthtmlEnd. The result is the
// framework's own.
int reporthtmlBegin(const char *directory, int pageMode, int splitSize, int date) {
  Writer &w = writer();
  w.colours.clear();
  const char **lines = nullptr;
  int count = adaProjGetReportAnnotationColors(&lines);
  w.colours.load(lines, count);
  w.linkDotRefs = projValue(adaProjGetHtmlLinkDotRef) != 0;
  return w.html.begin(directory, pageMode, splitSize, date);
}

// Ends the framework's run before dropping the colours. The link switch is left as it is and keeps
// its value until the next begin reads it again.
void reporthtmlEnd() {
  Writer &w = writer();
  w.html.end();
  w.colours.clear();
}

// Belongs between reporthtmlBegin and reporthtmlEnd, as the project's colours are loaded only in
// that span. The page is written through the same HtmlReport as the reports, and the result is
// handed on unchanged.
int reporthtmlSourceAnnotate(QdbEntity *file, const char *longName) {
  Writer &w = writer();
  return sourcePageWrite(w.html, w.colours, kSourcePages, file, longName);
}

// These questions go to the shared writer too, so their answers come from the same object that
// reporthtmlBegin set up for the run.
int reporthtml_IsLinkable(QdbEntity *entity) { return writer().html.isLinkable(entity); }
int reporthtml_PageOf(int report, const char *name) { return writer().html.pageOf(report, name); }
int reporthtml_PageSwitch(const char *reportName) { return writer().html.pageSwitch(reportName); }
