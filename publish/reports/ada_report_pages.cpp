// The Ada reports' own pages: the shared line forms (report_pages.h) with
// the Ada cross-reference categories, metrics tables and line ends, and the
// few lines only Ada has: the tree nodes with their subtree anchors and
// REPEATSUBTREE links, the project summary table and the not-needed units.
// Places show the declaring or referring file's name without its folder and
// link into that file's annotated page. A subtree's anchor is written closed
// before its name, so the name's own link never nests inside it.
#include <string>
#include <vector>

#include "base/file.h"
#include "publish/escape.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_reports.h"
#include "publish/reports/report_html.h"
#include "publish/reports/report_pages.h"
#include "publish/reports/source_pages.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"

namespace {

// Switch indexes follow the Ada writer's switch titles: dictionary, program units, objects, types, exceptions.
const XrefCategory kCategories[] = {
    {"ada component,ada constant,ada object,ada parameter", REP_OBJECTS, "object_xref", 2},
    {"ada type,ada subtype", REP_TYPES, "type_xref", 3},
    {"ada entry,ada function,ada package,ada procedure,ada protected,ada task", REP_PROGRAM_UNITS, "progunit_xref", 1},
    {"ada exception", REP_EXCEPTIONS, "exception_xref", 4},
};

const char *const kTableOpen = "</pre><p><table BORDER CELLPADDING=4>";

const MetricColumn kComplexity[] = {
    {"Cyclomatic", "Cyclomatic", 0, METRIC_INT, false},    {"Modified", "Modified", 1, METRIC_INT, false},
    {"Strict", "Strict", 2, METRIC_INT, false},            {"Essential", "Essential", 3, METRIC_INT, false},
    {"Max Nesting Level", nullptr, 4, METRIC_INT, false},  {"Paths", nullptr, 5, METRIC_INT, false},
};

// Values: lines, comment, blank, code, lines-exe, lines-decl, stmt-exe, stmt-decl, ratio.
const MetricColumn kCounts[] = {
    {"Lines", "Lines", 0, METRIC_UNSIGNED, false},         {"Comments", "Comment", 1, METRIC_UNSIGNED, false},
    {"Blanks", "Blank", 2, METRIC_UNSIGNED, false},        {"Code", "Code", 3, METRIC_UNSIGNED, false},
    {"Lines-exe", "Lines-exe", 4, METRIC_UNSIGNED, false}, {"Lines-dec", "Lines-dec", 5, METRIC_UNSIGNED, false},
    {"Stmt-exe", "Stmt-exe", 6, METRIC_UNSIGNED, false},   {"Stmt-dec", "Stmt-dec", 7, METRIC_UNSIGNED, false},
    {"Ratio Comment/Code", "PComment", 8, METRIC_RATIO, false},
};

template <size_t N>
constexpr MetricTable table(int report, const MetricColumn (&columns)[N], bool fileRows) {
  return {report, kTableOpen, "<td></td>", columns, int(N), fileRows, "</tr>"};
}

const MetricTable kTables[] = {
    table(REP_COMPLEXITY, kComplexity, false),
    table(REP_UNIT_METRICS, kCounts, false),
    table(REP_FILE_METRICS, kCounts, true),
};

const ReportPageForms kForms = {
    .commentFont = "<font color=#%s>",
    .categories = kCategories,
    .categoryCount = int(sizeof kCategories / sizeof kCategories[0]),
    .tables = kTables,
    .tableCount = int(sizeof kTables / sizeof kTables[0]),
};

struct Pages {
  ReportPages pages{reporthtml_Writer(), kForms};
  std::string commentColour;
  int report = -1;
};

Pages &state() {
  static Pages p;
  return p;
}

ReportPages &pages() { return state().pages; }
HtmlReport &html() { return reporthtml_Writer(); }

std::string esc(const char *text) { return escHtml(text ? text : ""); }
bool given(const char *text) { return text && *text; }
std::string word(const char *text) { return given(text) ? " " + esc(text) : ""; }

// A place in a file: the known file's page, else the page of the entity's file.
std::string place(const char *file, const char *line, QdbEntity *fileEntity, QdbEntity *entity) {
  return fileEntity ? html().fileLinkFromFileEntity(file, line, fileEntity) : html().fileLink(file, line, entity);
}

// " *** REPEATSUBTREE ***" linked to the first expansion's page and anchor; unlinked where none was written.
std::string repeatMark(const SubtreeRecord *record) {
  if (!record || !record->htmlPage || !record->htmlAnchor) return " *** REPEATSUBTREE ***";
  const char *page = filNameShort(record->htmlPage->c_str());
  std::string href = std::string(page ? page : "") + "#" + *record->htmlAnchor;
  return " *** <a href=\"" + escHtml(href) + "\">REPEATSUBTREE</a> ***";
}

// A node whose subtree follows: anchored by its id, and the page it stands on kept for the repeats.
int subtree(int level, QdbEntity *entity, const char *name, const std::string &tail, SubtreeRecord *record) {
  std::string anchor = std::to_string(qdbEntityId(entity));
  int count = pages().treeNode(level, entity, name, tail, "<a name=\"" + anchor + "\"></a>");
  if (record && html().page() && !html().pagePath().empty()) {
    record->htmlPage = html().pagePath();
    record->htmlAnchor = anchor;
  }
  return count;
}

std::vector<double> reals(const unsigned long *values, int count, double ratio) {
  std::vector<double> v(values, values + count);
  v.push_back(ratio);
  return v;
}

}  // namespace

int reporthtmlReportBegin(int report) {
  state().commentColour = reporthtml_Colours().roles().comment;
  state().report = report;
  return pages().begin(report);
}

int reporthtmlReportEnd(int) { return pages().end(); }

int reporthtmlDD(QdbEntity *entity, const char *name, const char *kind, const char *file, QdbEntity *fileEntity,
                 const char *line, const char *comment) {
  bool placed = fileEntity || given(file);
  std::string at = placed ? place(file, line, fileEntity, entity) : "";
  return pages().dictionary(entity, name, kind, comment, state().commentColour.c_str(), placed ? &at : nullptr);
}

int reporthtmlEntity(int, QdbEntity *entity, const char *name, const char *kind, const char *type) {
  return pages().crossReference(entity, name, kind, type, 3);
}

int reporthtmlRef(const char *kind, const char *file, const char *line, QdbEntity *fileEntity, int fill,
                  QdbEntity *other, const char *otherName) {
  return pages().reference(kind, place(file, line, fileEntity, other), other, otherName, fill);
}

int reporthtmlEntityEnd() { return 0; }

int reporthtmlDeclNode(int level, QdbEntity *entity, const char *name, const char *, const char *kind,
                       const char *part) {
  return pages().treeNode(level, entity, name, word(kind) + word(part) + "\n");
}

int reporthtmlInvLeaf(int level, QdbEntity *entity, const char *name, const char *profile, int recursive,
                      int instance, int repeated, const SubtreeRecord *record) {
  std::string tail = word(profile) + (recursive ? " recursive" : "") + (instance ? " instantiation" : "") +
                     (repeated ? repeatMark(record) : "") + "\n";
  return pages().treeNode(level, entity, name, tail);
}

int reporthtmlInvSubtree(int level, QdbEntity *entity, const char *name, const char *profile, int instance,
                         SubtreeRecord *record) {
  return subtree(level, entity, name, word(profile) + (instance ? " instantiation" : "") + "\n", record);
}

int reporthtmlWithLeaf(int level, QdbEntity *entity, const char *name, int recursive, int repeated,
                       const SubtreeRecord *record) {
  std::string tail = std::string(recursive ? " recursive " : "") + (repeated ? repeatMark(record) : "") + "\n";
  return pages().treeNode(level, entity, name, tail);
}

int reporthtmlWithSubtree(int level, QdbEntity *entity, const char *name, SubtreeRecord *record) {
  return subtree(level, entity, name, "\n", record);
}

int reporthtmlSimpleNode(int level, QdbEntity *entity, const char *name, const char *profile) {
  return pages().treeNode(level, entity, name, word(profile) + "\n");
}

int reporthtmlTreeEnd(int level) { return pages().treeEnd(level); }

int reporthtmlComplexity(QdbEntity *unit, const char *name, const unsigned long values[6]) {
  std::vector<double> v(values, values + 6);
  return pages().tableRow(REP_COMPLEXITY, unit, name, v.data());
}

int reporthtmlUnitMetrics(QdbEntity *unit, const char *name, const unsigned long values[8], double ratio) {
  return pages().tableRow(REP_UNIT_METRICS, unit, name, reals(values, 8, ratio).data());
}

int reporthtmlFileMetrics(QdbEntity *file, const char *name, const unsigned long values[8], double ratio) {
  return pages().tableRow(REP_FILE_METRICS, file, name, reals(values, 8, ratio).data());
}

// The table stands outside the page's preformatted block, which opens again after it.
int reporthtmlProjectMetrics(const unsigned long v[8], double ratio) {
  static const char *const kLabels[8] = {"Files",       "Library Units", "Lines",
                                         "Blank Lines", "Code Lines",    "Comment Lines",
                                         "Declarative Statements", "Executable Statements"};
  std::string body = "</pre><table>";
  for (int i = 0; i < 8; i++) body += fmt("<tr><td><b>%s</b>:</td><td align=right>%lu</td></tr>", kLabels[i], v[i]);
  body += fmt("<tr><td><b>Ratio Comment/Code</b>:</td><td align=right>%.2f</td></tr>", ratio);
  body += "</table><p><pre>";
  return pages().summary(body, 1);
}

// Unused Objects and Program Units count two for a file line, the others one.
int reporthtmlGroup(QdbEntity *file, const char *name) {
  int written = pages().groupFile(file, name);
  int report = state().report;
  return written && report != REP_UNUSED_OBJECTS && report != REP_UNUSED_UNITS ? 1 : written;
}

int reporthtmlUnused(QdbEntity *entity, const char *name, const char *line, int fill) {
  return pages().groupItem(entity, name, line, fill, "    ", "\n");
}

int reporthtmlGroupEnd() { return pages().groupEnd(); }

int reporthtmlNotNeededUnit(QdbEntity *unit, const char *name) {
  html().put("   " + pages().nameOrLink(unit, name) + "\n");
  return 1;
}

int reporthtmlNotNeeded(QdbEntity *entity, const char *name, const char *line, int fill, const char *note) {
  return pages().groupItem(entity, name, line, fill, "      ", word(note) + "\n") + 1;
}

int reporthtmlNotNeededUnitEnd() { return 0; }
