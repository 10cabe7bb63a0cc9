// The plain-text form of the analysis reports, shared by the C/C++ and the Ada
// reports: either every report in one file cut into numbered pages of 60
// lines with a form feed between pages, or each report in a file of its own
// named after the report's suffix. What differs between the languages (when
// the date line is written, how a report file is named, how a failure to
// create one is told) is data of the language; the layouts of the rows that
// both languages use live here, the others with the language's reports.
// Every line is built in a growing string, so names of any length go out whole.
#pragma once

#include <cstdio>
#include <string>

struct TextReportLanguage {
  bool dateOnEveryFile;     // separate files: each begins with the date line (else only the first header)
  bool prefixTakesSuffix;   // a prefix holding "%s" takes the suffix in its place
  bool emptyDirIsPrefixPath;  // an empty directory: the prefix is a path whose extension becomes the suffix
  const char *placeIndent;  // before "[file, line]" of a dictionary entry
  void (*fileError)(const char *path);  // a report file cannot be created; null: not told
};

class TextReport {
 public:
  static constexpr int kPageWidth = 80;
  static constexpr int kPageLength = 60;
  static constexpr int kNoCheck = -1;  // a row that never breaks a page and is not counted on it

  explicit TextReport(const TextReportLanguage &language) : language_(language) {}
  ~TextReport();
  TextReport(const TextReport &) = delete;
  TextReport &operator=(const TextReport &) = delete;

  // One file (path) or one file per report (directory, also empty, and prefix); 1 when the file cannot be created.
  int begin(const char *path, const char *directory, const char *prefix, int date);
  int end();  // closes what is open; the close result
  // A report: its own file in separate mode, then a page header; the header's lines, or -1 when its
  // file cannot be created (the language's file error has been told).
  int open(const char *suffix, const char *title, const char *subtitle);
  void close();  // closes the report's own file in separate mode
  // Writes text after a page check for check lines (kNoCheck: none); the lines written.
  int row(int check, const std::string &text);

  bool separate() const { return separate_; }
  int pageNumber() const { return page_; }
  int linesUsed() const { return lines_; }

  // Rows both languages use; each returns the lines it wrote.
  int dictionaryEntry(const char *name, const char *kind, const char *comment, const char *file, const char *line);
  int entityHeading(const char *name, const char *kind, const char *type);
  int referenceRow(const char *kind, const char *file, const char *line, int fill, const char *entity);
  int groupHeading(const char *name);
  int unusedEntry(const char *name, int fill, const char *place);
  std::string treeIndent(int depth) const;  // "\n" at depth 0, else depth times "| "
  static std::string declaredAs(const char *type);  // the "Declared as:" line, empty for no type

 private:
  int header();
  std::string reportPath(const char *suffix) const;
  void put(const std::string &text);

  const TextReportLanguage &language_;
  FILE *file_ = nullptr;
  bool separate_ = false;
  std::string directory_, prefix_;
  int date_ = 0;
  bool firstHeader_ = false;
  int page_ = 0;
  int lines_ = 0;
  std::string title_, subtitle_;
};

// A text as a row prints it: null is the empty text.
inline const char *textOrEmpty(const char *text) { return text ? text : ""; }
