// The HTML form of the analysis reports, shared by the C/C++ and the Ada
// reports: a report directory with a two-frame index page, a title page, a
// metrics glossary, a table of contents, an index of the dictionary's
// entities, and the pages of each report, one page, one page per initial
// letter (page mode 1) or pages of a number of entities (page mode 2). The
// report page writers go through Open, the table-of-contents entry, the page
// switch before each entity and Close; links point at an entity's dictionary
// anchor and at a line of a file's annotated page. What differs between the
// languages (product line, page sets, title and glossary rows, which entities
// have a dictionary anchor, how a file error is told) is data of the language;
// each language keeps one HtmlReport. Texts from the database are escaped.
#pragma once

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "publish/reports/loaded_files.h"

struct LsList;
struct QdbEntity;

struct HtmlReportPages {
  int report;              // the row of the language's report table
  const char *base;        // page base name
  const char *tocTitle;    // table-of-contents entry, split page titles
  const char *title;       // unsplit page title
  const char *heading;     // unsplit page heading
  bool table;              // a metrics table
  bool neverSplit;         // Project Metrics
};

struct HtmlTitleRow {
  const char *label;
  int metric;  // metric id
};

struct HtmlGlossaryRow {
  const char *anchor, *term, *text;
};

struct HtmlReportLanguage {
  const char *product;                // "Qorvex for C++"
  const char *tocHeadingIndexed;      // with the "(Index)" link (Data Dictionary on)
  const char *tocHeadingPlain;
  const HtmlReportPages *pages;
  int pageCount;
  const char *const *switchTitles;    // the Data Dictionary first, then the cross references
  int switchCount;
  const HtmlTitleRow *titleRows;
  int titleRowCount;
  const HtmlGlossaryRow *glossary;
  int glossaryCount;
  int reportCount;                    // rows of the report table
  int (*kindLinkable)(QdbEntity *entity);  // the language's rule, before the dictionary's own list
  const char *(*reportName)(int report, QdbEntity *entity);  // the name a report sorts and splits by
  LsList *(*entities)(int report);    // the row's list during the run
  // The entities a report's pages hold where they differ from its list (what its writer writes): a new
  // list, kept until end; null: the list itself. May be null.
  LsList *(*pageList)(int report, LsList *entities);
  int (*reportEnabled)(const char *title);
  int (*allowScripts)();
  int (*tabWidth)();
  void (*fileError)(const char *path);  // told, and the running report operation cancelled
};

class HtmlReport {
 public:
  static constexpr int kLetterKeys = 27;

  explicit HtmlReport(const HtmlReportLanguage &language) : language_(language) {}
  ~HtmlReport();
  HtmlReport(const HtmlReport &) = delete;
  HtmlReport &operator=(const HtmlReport &) = delete;

  int begin(const char *directory, int pageMode, int splitSize, int date);  // 1, or 0 when a page failed
  void end();

  // One report's pages: make report current (its list, keys), open its single page unless split.
  int open(int report);  // 1 when split or its page is open, 0 when the page cannot be created
  void tocEntry(const char *firstPage, const char *title);
  void close();
  int pageSwitch(const char *reportName);  // 1 a new page, 0 the same page, -1 the page cannot be created
  int pageOf(int report, const char *name) const;
  // The pattern of a report's Begin and End: open, the TOC entry, the head of an unsplit page.
  int reportBegin(int report);
  int reportEnd();

  int isLinkable(QdbEntity *entity) const;
  bool switchedOn(int index) const;  // the language's report switch (0 the Data Dictionary), read at begin
  bool inList(int report, QdbEntity *entity);  // the report's entity list holds it (a set made on first ask)
  std::string entityLink(const char *text, QdbEntity *entity, int cssClass = -1) const;  // text escaped
  std::string refEntity(QdbEntity *entity, const char *name, int width) const;
  std::string fileLink(const char *text, const char *line, QdbEntity *entity);  // into the entity's file
  // The same into a known file's page, showing path without its folder.
  std::string fileLinkFromFileEntity(const char *path, const char *line, QdbEntity *file);
  bool pageExists(const std::string &pageName);  // a page of the report directory, by the loaded-files list
  void put(const std::string &text);  // to the open page
  FILE *createPage(const std::string &name);  // below the report directory; a failure is told
  void fail(const std::string &path);         // tells the language's file error

  const std::string &directory() const { return directory_; }
  const std::string &pagePath() const { return pagePath_; }  // the open page, "" when none
  int pageMode() const { return pageMode_; }
  int tabWidth() const { return tabWidth_; }
  bool split() const { return split_; }
  bool isEmpty() const { return empty_; }
  void setEmpty(bool empty) { empty_ = empty; }
  FILE *page() const { return page_; }
  LoadedFiles &loadedFiles() { return loaded_; }
  const std::string &pageKey(int index) const;  // in page mode 1 the letter key, else the start name

  static int letterPage(const char *name);  // 0 "Non-Alpha" .. 26 "Z"
  static const char *letterKey(int page);

 private:
  const HtmlReportPages *pagesOf(int report) const;
  LsList *listOf(int report);  // the entities of the report's pages
  const char *nameOf(int report, QdbEntity *entity) const;
  std::string placeLink(const char *text, const char *line, QdbEntity *file);
  FILE *openPage(const std::string &name);  // the current page, its path kept
  const std::vector<std::string> &keysOf(int report) const;
  void pageStarts();
  void writeIndex(const char *titleSource);
  std::string titlePage();
  void writeTitle();
  void writeGlossary();
  void writeEntityIndex();
  void tocClose();
  void pageIndex();
  void pageFoot();

  const HtmlReportLanguage &language_;
  std::string directory_;
  int pageMode_ = 0, splitSize_ = 1000, date_ = 0, allowScripts_ = 1, tabWidth_ = 8;
  bool dictionaryOn_ = false;
  std::vector<bool> switches_;
  std::vector<std::unordered_set<QdbEntity *>> listedSets_;  // by report, made on first ask
  std::vector<bool> listedMade_;
  std::vector<std::vector<std::string>> starts_;  // page mode 2: per report
  std::vector<LsList *> pageLists_;               // by report, made on first ask
  std::vector<bool> pageListMade_;
  std::unordered_set<QdbEntity *> dictionary_;   // entities with a dictionary anchor
  FILE *toc_ = nullptr;
  // The current report.
  const HtmlReportPages *current_ = nullptr;
  int report_ = -1;
  bool split_ = false, empty_ = true;
  std::vector<std::string> keys_;
  bool letterUsed_[kLetterKeys] = {};
  int pageIndex_ = -1;
  FILE *page_ = nullptr;
  std::string pagePath_;
  std::string tocTitle_;
  LoadedFiles loaded_;
};
