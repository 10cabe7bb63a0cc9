// The Ada text reports: the table of their files and titles, and the layouts
// of the rows only the Ada reports use. In separate files every file's
// header carries the date line; in one file only the first page's does. A
// report file that cannot be created is told with code 18 and its path, and
// that report is skipped; the run goes on.
#include "publish/reports/ada_report_text.h"

#include <string>

#include "ada/front/host_messages.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/report_text.h"
#include "publish/text_format.h"

namespace {

// One table row, indexed by report id. A null suffix marks an id without a report, and rowOf tests
// for exactly that, so a row with a report needs a suffix. The subtitle may stay null, as only the
// complexity report has column headings.
struct TextReportRow {
  const char *suffix, *title, *subtitle;
};

// By report id; rows 9 and 17 have no report.
const TextReportRow kRows[REP_REPORTS + 1] = {
    {"dic", "Data Dictionary Summary Report", nullptr},
    {"pux", "Program Unit Cross Reference Report", nullptr},
    {"obx", "Object Cross Reference Report", nullptr},
    {"tyx", "Type Cross Reference Report", nullptr},
    {"dct", "Declaration Tree Report", nullptr},
    {"nvt", "Invocation Tree Report", nullptr},
    {"sit", "Simple Invocation Tree Report", nullptr},
    {"wit", "With Tree Report", nullptr},
    {"swt", "Simple With Tree Report", nullptr},
    {nullptr, nullptr, nullptr},
    {"gnx", "Generic Instantiation Report", nullptr},
    {"exx", "Exception Cross Reference Report", nullptr},
    {"rnx", "Renames Report", nullptr},
    {"cmx", "Program Unit Complexity Report",
     "                       Cyclomatic  Modified  Strict  Essential  Nesting Paths"},
    {"jme", "Project Metrics Summary Report", nullptr},
    {"pmx", "Program Unit Metrics", nullptr},
    {"fmx", "File Metrics", nullptr},
    {nullptr, nullptr, nullptr},
    {"qno", "Unused Objects Report", nullptr},
    {"qnt", "Unused Types Report", nullptr},
    {"qnu", "Unused Program Units Report", nullptr},
    {"qwn", "Withs Not Needed", nullptr},
    {"qun", "Uses Not Needed", nullptr},
    {"pcn", "Program Unit Index", nullptr},
};

// The settings handed to the one TextReport below; file errors go out through the
// qorada_MsgFileError callback.
const TextReportLanguage kLanguage = {
    .dateOnEveryFile = true,
    .prefixTakesSuffix = true,
    .emptyDirIsPrefixPath = false,
    .placeIndent = "   ",
    .fileError = qorada_MsgFileError,
};

// The single writer behind all the functions here, built on the first call and kept until the
// program ends. Whatever one call leaves open in it is what the next row goes into, so reports are
// written one after another, not side by side.
TextReport &writer() {
  static TextReport report(kLanguage);
  return report;
}

// The range test must come before the index. REP_REPORTS itself is a valid id, the program unit
// index, which is why the table has one element more: 23 gives "pcn", while -1, 9 and 24 give
// null.
const TextReportRow *rowOf(int report) {
  return report >= 0 && report <= REP_REPORTS && kRows[report].suffix ? &kRows[report] : nullptr;
}

// A std::string must not be built from a null pointer, so optional parts of a row go through here
// before they are joined.
std::string text(const char *t) { return textOrEmpty(t); }

// The nine lines of a file's or a unit's counts; a unit's values go out in columns of six.
std::string countLines(const unsigned long v[8], double ratio, bool columns) {
  // The order of the labels is the order the caller must fill v in; nothing checks it.
  static const char *const kLabels[8] = {"Lines:", "Comment Lines:", "Blank Lines:", "Code Lines:",
                                         "Execution Code Lines:", "Declaration Code Lines:",
                                         "Execution Statements:", "Declaration Statements:"};
  std::string lines;
  // With columns, 42 goes out as "    42", else as "42"; a value of more than six digits is not
  // cut but widens its line.
  for (int i = 0; i < 8; i++) lines += fmt("   %-25s", kLabels[i]) + fmt(columns ? "%6lu" : "%lu", v[i]) + "\n";
  return lines + fmt("   %-25s", "Ratio Comment/Code:") + fmt(columns ? "%6.2f" : "%.2f", ratio) + "\n";
}

// Recursion wins over repetition, and neither gives "". The result points into a static buffer
// that the next call overwrites, so callers copy it into their row at once.
const char *repeatMark(int recursive, int repeated, unsigned long page) {
  static std::string mark;
  mark.clear();
  if (recursive) {
    mark = "   *** RECURSIVE ***";
  } else if (repeated) {
    // A page number is given only when all reports share one file: page 12 gives "   *** REPEAT
    // SUBTREE - PAGE 12 ***".
    mark = writer().separate() ? "   *** REPEAT SUBTREE ***" : fmt("   *** REPEAT SUBTREE - PAGE %lu ***", page);
  }
  return mark.c_str();
}

}  // namespace

const char *reporttext_Suffix(int report) { return rowOf(report) ? rowOf(report)->suffix : nullptr; }
const char *reporttext_Title(int report) { return rowOf(report) ? rowOf(report)->title : nullptr; }

int reporttextBegin(const char *path, const char *directory, const char *prefix, int date) {
  return writer().begin(path, directory, prefix, date);
}

int reporttextEnd() { return writer().end(); }

// An id without a report returns -1 before the writer is touched, so a report already open stays
// as it was.
int reporttext_Open(int report) {
  const TextReportRow *row = rowOf(report);
  if (!row) return -1;
  return writer().open(row->suffix, row->title, row->subtitle);
}

int reporttextClose() {
  writer().close();
  return 0;
}

// Meant to be called as each level of a tree ends: only level 0, the root, closes the report, and
// deeper levels leave it open for the nodes still to come.
int reporttextTreeClose(int level) {
  if (level == 0) writer().close();
  return 0;
}

// Has the type of the page parameter of the tree nodes, whose repeat mark prints it.
unsigned long reporttext_PageNumber() { return (unsigned long)writer().pageNumber(); }

int reporttextDD(const char *name, const char *kind, const char *comment, const char *file, const char *line) {
  return writer().dictionaryEntry(name, kind, comment, textOrEmpty(file), textOrEmpty(line));
}

int reporttextEntity(const char *name, const char *kind, const char *type) {
  return writer().entityHeading(name, kind, type);
}

int reporttextRef(const char *kind, const char *file, const char *line, int fill, const char *entity) {
  return writer().referenceRow(kind, file, line, fill, entity);
}

int reporttextEntityEnd() { return 0; }

// The part is optional: kind "package" with part "body" ends the row in "   (package body)", and a
// null part leaves "   (package)".
int reporttextDeclNode(int depth, const char *name, const char *profile, const char *kind, const char *part) {
  std::string line = writer().treeIndent(depth) + text(name) + text(profile);
  line += part ? fmt("   (%s %s)\n", textOrEmpty(kind), part) : fmt("   (%s)\n", textOrEmpty(kind));
  return writer().row(2, line);
}

int reporttextInvNode(int depth, const char *name, const char *profile, int recursive, int instance, int repeated,
                      unsigned long page) {
  std::string line = writer().treeIndent(depth) + text(name) + text(profile);
  // A node gets one mark at most: recursion first, then instantiation, then repetition. A repeated
  // instance therefore shows only INSTANTIATION, without a page.
  line += !recursive && instance ? "   *** INSTANTIATION ***" : repeatMark(recursive, repeated, page);
  return writer().row(2, line + "\n");
}

int reporttextSimpleInvNode(int depth, const char *name, const char *profile) {
  return writer().row(2, writer().treeIndent(depth) + text(name) + text(profile) + "\n");
}

int reporttextWithNode(int depth, const char *name, int recursive, int repeated, unsigned long page) {
  return writer().row(2, writer().treeIndent(depth) + text(name) + repeatMark(recursive, repeated, page) + "\n");
}

int reporttextSimpleWithNode(int depth, const char *name) {
  return writer().row(2, writer().treeIndent(depth) + text(name) + "\n");
}

int reporttextGroup(const char *name) { return writer().groupHeading(name); }
int reporttextUnused(const char *name, int fill, const char *line) { return writer().unusedEntry(name, fill, line); }
int reporttextGroupEnd() { return 0; }

// Here fill is the number of blanks after the name, not a column width: "Lists" with fill 3 and
// line "12" gives "Lists    12 ", the fourth blank coming from the format.
int reporttextNotNeeded(int nested, const char *name, int fill, const char *line, const char *note) {
  std::string row = nested ? "      " : "";
  // A negative width would make printf pad to its absolute value, so fill is held at 0 or more.
  row += fmt("%s%*s %s %s\n", textOrEmpty(name), fill > 0 ? fill : 0, "", textOrEmpty(line), textOrEmpty(note));
  return writer().row(2, row);
}

int reporttextNotNeededDetail(const char *detail) {
  return writer().row(TextReport::kNoCheck, "   " + text(detail) + "\n");
}

// Each unit takes two lines, the second holding its place in brackets. The profile follows the
// name without a blank, so it must bring its own parentheses.
int reporttextProgramUnitIndex(const char *name, const char *kind, const char *profile, const char *file,
                               const char *line) {
  std::string row = profile && *profile ? fmt("%s %s%s\n", textOrEmpty(kind), textOrEmpty(name), profile)
                                        : fmt("%s %s\n", textOrEmpty(kind), textOrEmpty(name));
  return writer().row(2, row + fmt("   [%s %s]\n", textOrEmpty(file), textOrEmpty(line)));
}

// The six values must come in the order of the subtitle in the report's table row: cyclomatic,
// modified, strict, essential, nesting, paths. The widths below set them under those headings, so
// change both together.
int reporttextComplexity(const char *name, const char *profile, const char *kind, const unsigned long v[6]) {
  std::string row = text(name) + text(profile) + (kind ? fmt(" %s", kind) : std::string()) + "\n";
  row += fmt("%-24s", "") + fmt("%5lu %10lu %8lu %9lu %9lu %7lu\n", v[0], v[1], v[2], v[3], v[4], v[5]);
  return writer().row(2, row);
}

int reporttextUnitMetrics(const char *name, const char *profile, const char *kind, const unsigned long v[8],
                          double ratio) {
  std::string head = "\n" + text(name) + text(profile) + fmt(" (%s)", textOrEmpty(kind)) + "\n";
  return writer().row(10, head + countLines(v, ratio, true));
}

// Shares countLines with the unit metrics, so v has the same order, but the numbers are not
// aligned in columns.
int reporttextFileMetrics(const char *name, const unsigned long v[8], double ratio) {
  return writer().row(11, "\n" + text(name) + "\n" + countLines(v, ratio, false));
}

// The order of v differs from that in countLines: files and library units come first, and blank
// and code lines precede comment lines, so one array cannot serve both.
int reporttextProjectMetrics(const unsigned long v[8], double ratio) {
  static const char *const kLabels[8] = {"Files:", "Library Units:", "Lines:", "Lines Blank:", "Lines Code:",
                                         "Lines Comment:", "Declarative Statements:", "Executable Statements:"};
  std::string block;
  for (int i = 0; i < 8; i++) block += fmt("%-30s%lu\n", kLabels[i], v[i]);
  return writer().row(8, block + fmt("%-30s%.2f\n", "Ratio Comment/Code:", ratio));
}
