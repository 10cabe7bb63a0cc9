// The C/C++ text reports: the table of their files and titles, and the
// layouts of the rows only the C/C++ reports use. The date line heads only
// the first page header after begin, so of separate files only the first has it.
#include "publish/reports/c_report_text.h"

#include <string>

#include "analyse_c/host_callback.h"
#include "publish/reports/c_report_state.h"
#include "publish/reports/report_text.h"
#include "publish/text_format.h"

namespace {

// Lays out the C/C++ text reports and writes them through one shared TextReport. creporttextBegin
// sets where the output goes, creporttextOpen starts a report with the suffix and title found by
// its id, the row functions add blocks, and creporttextClose and creporttextEnd finish. Each
// metrics function builds its whole block as one string and hands it over in a single row call.
// The values arrive in the same order as for the HTML pages, but here the order of the format
// calls decides what is printed where.
struct TextReportRow {
  const char *suffix, *title;
};

// By report id.
const TextReportRow kRows[CREP_REPORTS] = {
    {"dic", "Data Dictionary Summary Report"},
    {"fil", "File Contents Report"},
    {"obx", "Object Cross Reference Report"},
    {"tyx", "Class/Type Cross Reference Report"},
    {"pux", "Function Cross Reference Report"},
    {"max", "Macro Cross Reference Report"},
    {"inc", "Include File Cross Reference Report"},
    {"inv", "Invocation Tree Report"},
    {"puc", "Function Complexity Report"},
    {"pme", "Function Metrics Report"},
    {"fme", "File Metrics Report"},
    {"fam", "File Average Metrics Report"},
    {"cme", "Class Metrics Report"},
    {"cmo", "Class OO Metrics Report"},
    {"jme", "Project Metrics Summary Report"},
    {"ufu", "Unused Functions Report"},
    {"uob", "Unused Objects Report"},
};

// These switches fit the shared text writer to the C/C++ reports. File errors go to the host's
// message function, so creporttextOpen itself only returns a failure code.
const TextReportLanguage kLanguage = {
    .dateOnEveryFile = false,
    .prefixTakesSuffix = false,
    .emptyDirIsPrefixPath = true,
    .placeIndent = "    ",
    .fileError = qorcMsgCreateFileError,
};

// Built at the first call and kept for the whole process. What creporttextBegin and
// creporttextOpen set up is thus still there for the rows that follow.
TextReport &writer() {
  static TextReport report(kLanguage);
  return report;
}

// Building a std::string from null is undefined, so a null name becomes an empty line.
std::string nameLine(const char *name) { return std::string(textOrEmpty(name)) + "\n"; }

// The nine line counts of a function or file block, after its name.
std::string countLines(const int v[9], double ratio) {
  // Unlike the HTML table, this prints the counts in array order, code before inactive. Width 6 is
  // a minimum: a longer number pushes its line out but is not cut. A ratio of 0.333 prints as
  // 0.33.
  return fmt("   Lines:                  %6d\n", v[0]) + fmt("   Comment Lines:          %6d\n", v[1]) +
         fmt("   Blank Lines:            %6d\n", v[2]) + fmt("   Code Lines:             %6d\n", v[3]) +
         fmt("   Inactive Lines:         %6d\n", v[4]) + fmt("   Executable Code Lines:  %6d\n", v[5]) +
         fmt("   Declarative Code Lines: %6d\n", v[6]) + fmt("   Executable Statements:  %6d\n", v[7]) +
         fmt("   Declarative Statements: %6d\n", v[8]) + fmt("   Ratio Comment/Code:     %6.2f\n", ratio);
}

}  // namespace

// Ids outside the table give null, here and for the title: 0 gives "dic", while CREP_REPORTS (17)
// is already one past the last row.
const char *creporttext_Suffix(int report) { return report >= 0 && report < CREP_REPORTS ? kRows[report].suffix : nullptr; }
const char *creporttext_Title(int report) { return report >= 0 && report < CREP_REPORTS ? kRows[report].title : nullptr; }

int creporttextBegin(const char *path, const char *directory, const char *prefix, int date) {
  return writer().begin(path, directory, prefix, date);
}

int creporttextEnd() { return writer().end(); }

// Returns 0 on success and 1 on failure. The lines written by the opening are added to *count, not
// stored in it, so the caller has to initialise it: with 10 in it and 4 lines written it becomes
// 14. On failure it stays unchanged, and a null count is accepted.
int creporttextOpen(int report, int *count) {
  // This has to come before the table access below, since the id is used directly as an index.
  if (report < 0 || report >= CREP_REPORTS) return 1;
  int lines = writer().open(kRows[report].suffix, kRows[report].title, nullptr);
  // A negative result is the writer's sign of failure; zero or more is a line count.
  if (lines < 0) return 1;
  if (count) *count += lines;
  return 0;
}

int creporttextClose() {
  writer().close();
  return 0;
}

// A nonzero keepOpen leaves the file open, so that what follows goes on in the same one.
int creporttextTreeClose(int keepOpen) {
  if (!keepOpen) writer().close();
  return 0;
}

// An entity without a known place comes with a null file, as crep_EntityDefWhere returns it; file
// and line are turned into empty texts before they reach the writer.
int creporttextDD(const char *name, const char *kind, const char *comment, const char *file, const char *line) {
  return writer().dictionaryEntry(name, kind, comment, textOrEmpty(file), textOrEmpty(line));
}

int creporttextEntity(const char *name, const char *kind, const char *type) {
  return writer().entityHeading(name, kind, type);
}

// The leading line break sets the macro apart from the block before it, so nothing has to be
// written after a block.
int creporttextMacro(const char *name, const char *type) {
  return writer().row(3, "\n" + nameLine(name) + TextReport::declaredAs(type));
}

int creporttextInclude(const char *name) { return writer().row(2, "\n" + nameLine(name)); }

int creporttextRef(const char *kind, const char *file, const char *line, int fill, const char *entity) {
  return writer().referenceRow(kind, file, line, fill, entity);
}

// Writes nothing, but gives the text reports the same end call as the HTML ones.
int creporttextEntityEnd() { return 0; }

// A file's contents are nested by indent alone: the file name at column 0 after an empty line,
// section titles two blanks in, and items four. All three pass kNoCheck where other rows pass a
// number.
int creporttextFile(const char *name) { return writer().row(TextReport::kNoCheck, "\n" + nameLine(name)); }
int creporttextSection(const char *title) { return writer().row(TextReport::kNoCheck, "  " + nameLine(title)); }
int creporttextSectionItem(const char *name) { return writer().row(TextReport::kNoCheck, "    " + nameLine(name)); }
int creporttextSectionEnd() { return 0; }

// The indent comes from the writer and depends on depth. With a note the line reads like "main
// (note)"; without one it is just the name. Both branches accept a null name.
int creporttextTreeNode(int depth, const char *name, const char *note) {
  std::string text = writer().treeIndent(depth);
  text += note ? fmt("%s  (%s)\n", textOrEmpty(name), note) : nameLine(name);
  return writer().row(2, text);
}

int creporttextGroup(const char *name) { return writer().groupHeading(name); }
int creporttextUnused(const char *name, int fill, const char *line) { return writer().unusedEntry(name, fill, line); }
int creporttextGroupEnd() { return 0; }

// The 8 equals the lines of the block: the empty line, the name and six values. Values are
// cyclomatic, modified, strict, essential, nesting and paths.
int creporttextFunctionComplexity(const char *name, const int v[6]) {
  return writer().row(8, "\n" + nameLine(name) + fmt("   Cyclomatic:          %6d\n", v[0]) +
                             fmt("   Modified Cyclomatic: %6d\n", v[1]) + fmt("   Strict Cyclomatic:   %6d\n", v[2]) +
                             fmt("   Essential:           %6d\n", v[3]) + fmt("   Max Nesting:         %6d\n", v[4]) +
                             fmt("   Count Path:          %6d\n", v[5]));
}

// The 12 is made up of the empty line, the name and the ten lines of countLines, so a line added
// there affects this number and the one for files.
int creporttextFunctionMetrics(const char *name, const int v[9], double ratio) {
  return writer().row(12, "\n" + nameLine(name) + countLines(v, ratio));
}

// One line longer than the function block, hence 13: the function count follows the ratio.
int creporttextFileMetrics(const char *name, const int v[9], double ratio, int functions) {
  return writer().row(13, "\n" + nameLine(name) + countLines(v, ratio) +
                              fmt("   Number of Functions:    %6d\n", functions));
}

// Values: cyclomatic, modified, strict, essential, lines, blank, code, comment.
int creporttextFileAverageMetrics(const char *name, const int v[8]) {
  // Blank lines are printed last though they arrive at index 5, before code (6) and comment (7).
  // Moving a line here means taking its index along.
  return writer().row(9, "\n" + nameLine(name) + fmt("   Cyclomatic:            %6d\n", v[0]) +
                             fmt("   Cyclomatic (Modified): %6d\n", v[1]) + fmt("   Cyclomatic (Strict):   %6d\n", v[2]) +
                             fmt("   Essential:             %6d\n", v[3]) + fmt("   Lines:                 %6d\n", v[4]) +
                             fmt("   Code Lines:            %6d\n", v[6]) + fmt("   Comment Lines:         %6d\n", v[7]) +
                             fmt("   Blank Lines:           %6d\n", v[5]));
}

// A class block starts with its name and a colon and ends with an empty line, where function and
// file blocks start with one. Name, nine values and the empty line make 11.
int creporttextClassMetrics(const char *name, const int v[8], double ratio) {
  return writer().row(11, std::string(textOrEmpty(name)) + ":\n" + fmt("  Lines                 %6d\n", v[0]) +
                              fmt("  Lines Blank           %6d\n", v[1]) + fmt("  Lines Code            %6d\n", v[2]) +
                              fmt("  Lines Comment         %6d\n", v[3]) + fmt("  Average Lines         %6d\n", v[4]) +
                              fmt("  Average Lines Comment %6d\n", v[5]) + fmt("  Average Complexity    %6d\n", v[6]) +
                              fmt("  Maximum Complexity    %6d\n", v[7]) + fmt("  Ratio Comment/Code    %6.2f\n", ratio) +
                              "\n");
}

// The values are unsigned long and need %lu; with %d the argument would not match the format,
// which is undefined. The layout is that of the class metrics, so the count is again 11.
int creporttextClassOOMetrics(const char *name, const unsigned long v[9]) {
  return writer().row(11, std::string(textOrEmpty(name)) + ":\n" +
                              fmt("  LCOM   (Percent Lack of Cohesion)    %6lu\n", v[0]) +
                              fmt("  DIT    (Max Inheritance Tree)        %6lu\n", v[1]) +
                              fmt("  IFANIN (Count of Base Classes)       %6lu\n", v[2]) +
                              fmt("  CBO    (Count of Coupled Classes)    %6lu\n", v[3]) +
                              fmt("  NOC    (Count of Derived Classes)    %6lu\n", v[4]) +
                              fmt("  RFC    (Count of All Methods)        %6lu\n", v[5]) +
                              fmt("  NIM    (Count of Instance Methods)   %6lu\n", v[6]) +
                              fmt("  NIV    (Count of Instance Variables) %6lu\n", v[7]) +
                              fmt("  WMC    (Count of Methods)            %6lu\n", v[8]) + "\n");
}

// Has no name line, since the block covers the whole project. Executable statements (v[8]) come
// before declarative ones (v[9]), the reverse of the HTML summary, though both read the same
// array.
int creporttextProjectMetrics(const int v[10], double ratio) {
  return writer().row(10, fmt("Classes:                %7d\n", v[0]) + fmt("Files:                  %7d\n", v[1]) +
                              fmt("Functions:              %7d\n", v[2]) + fmt("Lines:                  %7d\n", v[3]) +
                              fmt("Lines Blank:            %7d\n", v[4]) + fmt("Lines Code:             %7d\n", v[5]) +
                              fmt("Lines Comment:          %7d\n", v[6]) + fmt("Lines Inactive:         %7d\n", v[7]) +
                              fmt("Executable Statements:  %7d\n", v[8]) + fmt("Declarative Statements: %7d\n", v[9]) +
                              fmt("Ratio Comment/Code:     %7.2f\n", ratio));
}
