// The line forms of the report pages, one design for the C/C++ and the Ada
// reports: dictionary lines with their [xref] links, cross-reference and
// reference lines, the File Contents lines, tree nodes, metrics tables and
// grouped (unused, not-needed) lines. Each writes through the language's
// HtmlReport, which opens and splits the pages; what differs between the
// languages (the cross-reference categories, the metrics tables, the comment
// font, place links and line ends) is data here or text the language's
// pages hand in. Every text from the database is escaped. Each line
// operation returns the count it adds to the run's progress count.
#pragma once

#include <string>

class HtmlReport;
struct QdbEntity;

// A dictionary entity links to the cross reference of the first category its kind matches.
struct XrefCategory {
  const char *kinds;  // kind filter
  int report;         // the cross-reference report
  const char *base;   // its page base name
  int switchIndex;    // the report's switch in the language's switch titles
};

enum MetricForm { METRIC_INT, METRIC_UNSIGNED, METRIC_RATIO };  // "%d", "%lu", "%.2f"

struct MetricColumn {
  const char *heading;
  const char *anchor;  // in glossary.html; null: a plain heading
  int value;           // index into the row's values
  MetricForm form;
  bool splitOnly;      // the heading links only on split pages
};

struct MetricTable {
  int report;
  const char *open;       // "</pre><p><table BORDER CELLPADDING=4>"
  const char *firstCell;  // "<td>Function</td>"
  const MetricColumn *columns;
  int columnCount;
  bool fileRows;          // the first cell links the file's annotated page, else the dictionary
  const char *headEnd;    // after the head's cells: "</tr>\n" or "</tr>"
};

struct ReportPageForms {
  const char *commentFont;  // printf form of the comment's font tag, with the colour
  const XrefCategory *categories;
  int categoryCount;
  const MetricTable *tables;
  int tableCount;
};

class ReportPages {
 public:
  ReportPages(HtmlReport &html, const ReportPageForms &forms) : html_(html), forms_(forms) {}

  // A report's Begin: page set, TOC entry and the head of an unsplit page (with its table head).
  int begin(int report);  // 1, or 0 when the page cannot be created
  int end();

  // place: the already written place link, or null for none. 1 when a place was written.
  int dictionary(QdbEntity *entity, const char *name, const char *kind, const char *comment,
                 const char *commentColour, const std::string *place);
  // A cross reference's entity: kind null for a line without kind; count is what the report counts.
  int crossReference(QdbEntity *entity, const char *name, const char *kind, const char *declaredAs, int count);
  int includeFile(QdbEntity *file, const char *name);
  // "    kind", the place, then the other end (linked when it has an anchor) padded by width.
  int reference(const char *kind, const std::string &place, QdbEntity *other, const char *otherName, int width);
  int contentsFile(QdbEntity *file, const char *name);
  int section(const char *title);
  int sectionItem(QdbEntity *entity, const char *name);

  // A tree node: a root switches the page, a node below is indented by "| "; mark stands before the name,
  // tail ends the line.
  int treeNode(int depth, QdbEntity *entity, const char *name, const std::string &tail,
               const std::string &mark = std::string());
  int treeEnd(int flag);  // 0 ends the report: 1; any other flag keeps the page open: 0

  // One row of the report's table; the values by the columns' indexes.
  int tableRow(int report, QdbEntity *entity, const char *name, const double *values);
  int summary(const std::string &body, int count);  // a project summary into its one page

  // Grouped reports: a file line makes the file current; items link their lines into its page.
  int groupFile(QdbEntity *file, const char *name);
  int groupItem(QdbEntity *entity, const char *name, const char *line, int width, const char *lead,
                const std::string &tail);
  int groupEnd();

  std::string nameOrLink(QdbEntity *entity, const char *name) const;  // the dictionary link, else the name
  static std::string cell(MetricForm form, double value);

 private:
  const MetricTable *tableOf(int report) const;
  void tableHead(const MetricTable &table);
  std::string xrefLink(QdbEntity *entity, const char *name);

  HtmlReport &html_;
  const ReportPageForms &forms_;
  QdbEntity *groupFile_ = nullptr;
};
