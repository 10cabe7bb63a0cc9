// The C/C++ reports' own pages: the shared line forms (report_pages.h) with
// the C/C++ cross-reference categories, metrics tables and line ends. Places
// link into the annotated page of the file they name. The metrics rows hand
// their values over in the order the report code reads them; the tables
// below pick each column's value by index, so a value stands under its own
// heading even where the column order differs from the reading order.
#include <initializer_list>
#include <string>
#include <vector>

#include "publish/escape.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_reports.h"
#include "publish/reports/report_html.h"
#include "publish/reports/report_pages.h"
#include "publish/reports/source_pages.h"
#include "publish/text_format.h"

namespace {

// Passes the rows of each C/C++ report on to one shared ReportPages object, built on first use
// from the page writer and kForms. creporthtmlReportBegin takes the comment colour and starts a
// report, the row calls add to it, and creporthtmlReportEnd finishes it. Rows that name a place
// first have the writer make the link text. Metrics rows take another path: reals() turns their
// arrays into doubles, row() adds the report id, and the column tables below pick the cells by
// index. The arrays and the column indexes therefore have to change together.
const XrefCategory kCategories[] = {
    {"c function", CREP_FUNCTIONS, "function_xref", 1},
    {"c object,c parameter", CREP_OBJECTS, "object_xref", 2},
    {"c type ~unnamed", CREP_TYPES, "type_xref", 3},
    {"c macro", CREP_MACROS, "macro_xref", 4},
};

// The two openings differ only in the blank before the closing bracket, which a browser ignores.
// Merging them would change the bytes of the file tables but not their look. Both begin by ending
// a preformatted block.
const char *const kTableOpen = "</pre><p><table BORDER CELLPADDING=4>";
const char *const kFileTableOpen = "</pre><p><table BORDER CELLPADDING=4 >";

// Indexes 0 to 5 point into the six ints given to creporthtmlFunctionComplexity. Paths is the one
// column in these tables with its last flag set.
const MetricColumn kComplexity[] = {
    {"Cyclomatic", "Cyclomatic", 0, METRIC_INT, false}, {"Modified", "Modified", 1, METRIC_INT, false},
    {"Strict", "Strict", 2, METRIC_INT, false},         {"Essential", "Essential", 3, METRIC_INT, false},
    {"Nesting", "Nesting", 4, METRIC_INT, false},       {"Paths", "Paths", 5, METRIC_INT, true},
};

// Values: lines, comment, blank, code, inactive, exe, decl, stmt-exe, stmt-decl, ratio, functions.
#define LINE_COLUMNS                                                                                            \
  {"Lines", "Lines", 0, METRIC_UNSIGNED, false}, {"Comment", "Comment", 1, METRIC_UNSIGNED, false},             \
      {"Blank", "Blank", 2, METRIC_UNSIGNED, false}, {"Inactive", "Inactive", 4, METRIC_UNSIGNED, false},       \
      {"Code", "Code", 3, METRIC_UNSIGNED, false}, {"Lines-exe", "Lines-exe", 5, METRIC_UNSIGNED, false},       \
      {"Lines-decl", "Lines-decl", 6, METRIC_UNSIGNED, false}, {"Stmt-exe", "Stmt-exe", 7, METRIC_UNSIGNED, false}, \
      {"Stmt-decl", "Stmt-decl", 8, METRIC_UNSIGNED, false},                                                    \
      {"Ratio Comment/Code", "PComment", 9, METRIC_RATIO, false}

// Inactive (index 4) stands before Code (index 3). With 65 code lines and 5 inactive ones the row
// shows 5, then 65. Index 9 lies behind the nine counts and is the ratio that
// creporthtmlFunctionMetrics appends.
const MetricColumn kFunctionMetrics[] = {LINE_COLUMNS};
// Index 10 is the function count, so creporthtmlFileMetrics has to append the ratio first and the
// count second.
const MetricColumn kFileMetrics[] = {LINE_COLUMNS, {"Functions", nullptr, 10, METRIC_UNSIGNED, false}};

// Values: cyclomatic, modified, strict, essential, lines, blank, code, comment.
const MetricColumn kFileAverages[] = {
    {"Cyclomatic", "Cyclomatic", 0, METRIC_INT, false}, {"Modified", "Modified", 1, METRIC_INT, false},
    {"Strict", "Strict", 2, METRIC_INT, false},         {"Essential", "Essential", 3, METRIC_INT, false},
    {"Lines", "Lines", 4, METRIC_INT, false},           {"Code", "Code", 6, METRIC_INT, false},
    {"Comment", "Comment", 7, METRIC_INT, false},       {"Blank", "Blank", 5, METRIC_INT, false},
};

// Here index 1 is blank, 2 code and 3 comment, unlike the line columns above, where 1 is comment
// and 3 is code. Index 8 is the appended ratio.
const MetricColumn kClassMetrics[] = {
    {"Lines", "Lines", 0, METRIC_UNSIGNED, false},
    {"Lines Blank", "Blank", 1, METRIC_UNSIGNED, false},
    {"Lines Code", "Code", 2, METRIC_UNSIGNED, false},
    {"Lines Comment", nullptr, 3, METRIC_UNSIGNED, false},
    {"Average Lines", nullptr, 4, METRIC_UNSIGNED, false},
    {"Average Lines Comment", nullptr, 5, METRIC_UNSIGNED, false},
    {"Average Complexity", nullptr, 6, METRIC_UNSIGNED, false},
    {"Maximum Complexity", nullptr, 7, METRIC_UNSIGNED, false},
    {"Ratio Comment/Code", "PComment", 8, METRIC_RATIO, false},
};

// The line breaks stay inside the cells; a browser shows them as blanks.
const MetricColumn kClassOO[] = {
    {"LCOM   \n(Percent Lack of Cohesion)", nullptr, 0, METRIC_UNSIGNED, false},
    {"DIT    \n(Max Inheritance Tree)", nullptr, 1, METRIC_UNSIGNED, false},
    {"IFANIN \n(Count of Base Classes)", nullptr, 2, METRIC_UNSIGNED, false},
    {"CBO    \n(Count of Coupled Classes)", nullptr, 3, METRIC_UNSIGNED, false},
    {"NOC    \n(Count of Derived Classes)", nullptr, 4, METRIC_UNSIGNED, false},
    {"RFC    \n(Count of All Methods)", nullptr, 5, METRIC_UNSIGNED, false},
    {"NIM    \n(Count of Instance Methods)", nullptr, 6, METRIC_UNSIGNED, false},
    {"NIV    \n(Count of Instance Variables)", nullptr, 7, METRIC_UNSIGNED, false},
    {"WMC    \n(Count of Methods)", nullptr, 8, METRIC_UNSIGNED, false},
};

// The column array is taken by reference, so N comes from its declared size and the count can't
// drift from the columns: kComplexity gives 6. A plain pointer would not compile here.
template <size_t N>
constexpr MetricTable table(int report, const char *open, const char *first, const MetricColumn (&columns)[N],
                            bool fileRows) {
  return {report, open, first, columns, int(N), fileRows, "</tr>\n"};
}

// The project metrics have no entry, because they are one summary block and not a table of
// entities. The two file reports alone set fileRows.
const MetricTable kTables[] = {
    table(CREP_COMPLEXITY, kTableOpen, "<td>Function</td>", kComplexity, false),
    table(CREP_FUNCTION_METRICS, kTableOpen, "<td>Function</td>", kFunctionMetrics, false),
    table(CREP_FILE_METRICS, kFileTableOpen, "<td>File</td>", kFileMetrics, true),
    table(CREP_FILE_AVERAGE_METRICS, kFileTableOpen, "<td>File</td>", kFileAverages, true),
    table(CREP_CLASS_METRICS, kTableOpen, "<td>Class</td>", kClassMetrics, false),
    table(CREP_CLASS_OO_METRICS, kTableOpen, "<td>Class</td>", kClassOO, false),
};

// Both counts come from the array sizes, so a new category or table needs no second edit. The
// comment font is a format whose one %s has to stay.
const ReportPageForms kForms = {
    .commentFont = "<font color=\"#%s\">",
    .categories = kCategories,
    .categoryCount = int(sizeof kCategories / sizeof kCategories[0]),
    .tables = kTables,
    .tableCount = int(sizeof kTables / sizeof kTables[0]),
};

// commentColour is empty until creporthtmlReportBegin fills it, so dictionary rows belong after
// that call.
struct Pages {
  ReportPages pages{creporthtml_Writer(), kForms};
  std::string commentColour;
};

// The local static is built at the first call and not while the program loads, so the writer isn't
// asked for before it is needed. The same object serves every report, which is how a begun report
// is still known when its rows arrive.
Pages &state() {
  static Pages p;
  return p;
}

ReportPages &pages() { return state().pages; }

// The values as the table's cells read them, ints, counts and ratios alike; more values follow them.
template <typename Value>
std::vector<double> reals(const Value *values, int count, std::initializer_list<double> more = {}) {
  // Appended values follow directly after the array: nine counts with {ratio, functions} give 11
  // doubles, the ratio at index 9 and the functions at 10. count must not exceed the array's
  // length. An int converts exactly; an unsigned long above 2^53 would be rounded.
  std::vector<double> v(values, values + count);
  v.insert(v.end(), more);
  return v;
}

// Only the data pointer goes on, without a length. The vector must therefore hold a value for the
// highest index in the report's columns.
int row(int report, QdbEntity *entity, const char *name, const std::vector<double> &values) {
  return pages().tableRow(report, entity, name, values.data());
}

}  // namespace

// The colour is copied once per report, so a palette change shows from the next begin on.
int creporthtmlReportBegin(int report) {
  state().commentColour = creporthtml_Colours().roles().comment;
  return pages().begin(report);
}

int creporthtmlReportEnd(int) { return pages().end(); }

// A null file means the entity has no known place; the dictionary then gets a null place instead
// of an empty link.
int creporthtmlDD(QdbEntity *entity, const char *name, const char *kind, const char *file, QdbEntity *fileEntity,
                  const char *line, const char *comment) {
  std::string place;
  // Without a file entity the link falls back to the entry's own entity.
  if (file) place = creporthtml_Writer().fileLink(file, line, fileEntity ? fileEntity : entity);
  return pages().dictionary(entity, name, kind, comment, state().commentColour.c_str(), file ? &place : nullptr);
}

int creporthtmlFile(QdbEntity *file, const char *name) { return pages().contentsFile(file, name); }
int creporthtmlSection(const char *title) { return pages().section(title); }
int creporthtmlSectionItem(QdbEntity *entity, const char *name) { return pages().sectionItem(entity, name); }
int creporthtmlSectionEnd() { return 0; }

int creporthtmlEntity(int report, QdbEntity *entity, const char *name, const char *kind, const char *type) {
  return pages().crossReference(entity, name, kind, type, report == CREP_FUNCTIONS ? 2 : 3);
}

int creporthtmlInclude(QdbEntity *file, const char *name) { return pages().includeFile(file, name); }

// Unlike creporthtmlDD, this makes the link without testing file, so a reference has to come with
// a file text.
int creporthtmlRef(const char *kind, const char *file, const char *line, QdbEntity *fileEntity, int fill,
                   QdbEntity *other, const char *otherName) {
  std::string place = creporthtml_Writer().fileLink(file, line, fileEntity);
  return pages().reference(kind, place, other, otherName, fill);
}

int creporthtmlEntityEnd() { return 0; }

int creporthtmlTreeNode(int depth, QdbEntity *entity, const char *name, const char *note) {
  // The note goes into ready-made markup and so is escaped here. Without a note the tail is just
  // the line break that ends the node.
  std::string tail = note ? "  <i>(" + escHtml(note) + ")</i>\n" : "\n";
  return pages().treeNode(depth, entity, name, tail);
}

int creporthtmlTreeEnd(int level) { return pages().treeEnd(level); }

int creporthtmlFunctionComplexity(QdbEntity *function, const char *name, const int values[6]) {
  return row(CREP_COMPLEXITY, function, name, reals(values, 6));
}

int creporthtmlFunctionMetrics(QdbEntity *function, const char *name, const int values[9], double ratio) {
  return row(CREP_FUNCTION_METRICS, function, name, reals(values, 9, {ratio}));
}

int creporthtmlFileMetrics(QdbEntity *file, const char *name, const int values[9], double ratio, int functions) {
  return row(CREP_FILE_METRICS, file, name, reals(values, 9, {ratio, double(functions)}));
}

int creporthtmlFileAverageMetrics(QdbEntity *file, const char *name, const int values[8]) {
  return row(CREP_FILE_AVERAGE_METRICS, file, name, reals(values, 8));
}

int creporthtmlClassMetrics(QdbEntity *entity, const char *name, const int values[8], double ratio) {
  return row(CREP_CLASS_METRICS, entity, name, reals(values, 8, {ratio}));
}

// The values are unsigned long, unlike the int arrays of the other metrics; the reals() template
// takes either.
int creporthtmlClassOOMetrics(QdbEntity *entity, const char *name, const unsigned long values[9]) {
  return row(CREP_CLASS_OO_METRICS, entity, name, reals(values, 9));
}

// Values: classes, files, functions, lines, blank, code, comment, inactive, stmt-exe, stmt-decl.
int creporthtmlProjectMetrics(const int v[10], double ratio) {
  // Values are picked by index, and v[9] (declarative) is printed before v[8] (executable). Counts
  // and ratio share a width of 7, so a ratio of 0.5 prints as 0.50, right-aligned under the
  // counts.
  std::string body = "<pre>" + fmt("<b>Classes:</b>                %7d\n", v[0]) +
                     fmt("<b>Files:</b>                  %7d\n", v[1]) + fmt("<b>Functions:</b>              %7d\n", v[2]) +
                     fmt("<b>Lines:</b>                  %7d\n", v[3]) + fmt("<b>Lines Blank:</b>            %7d\n", v[4]) +
                     fmt("<b>Lines Code:</b>             %7d\n", v[5]) + fmt("<b>Lines Comment:</b>          %7d\n", v[6]) +
                     fmt("<b>Lines Inactive:</b>         %7d\n", v[7]) + fmt("<b>Declarative Statements:</b> %7d\n", v[9]) +
                     fmt("<b>Executable Statements:</b>  %7d\n", v[8]) +
                     fmt("<b>Ratio Comment/Code:</b>     %7.2f\n", ratio) + "</pre>";
  return pages().summary(body, 8);
}

int creporthtmlUnusedFile(QdbEntity *file, const char *name) { return pages().groupFile(file, name); }

int creporthtmlUnusedItem(QdbEntity *entity, const char *name, const char *line, int fill) {
  return pages().groupItem(entity, name, line, fill, "    ", "\n");
}

int creporthtmlUnusedFileEnd() { return pages().groupEnd(); }
