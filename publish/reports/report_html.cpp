// The report directory's fixed pages and the page modes of its reports.
// Page keys are computed once per run (page mode 2) or are the 27 letter
// keys (page mode 1); entities reach the writers in report-name order, so a
// report's pages only move forward. Every text from the database is escaped,
// and an entity links to the dictionary only when the dictionary lists it.
#include "publish/reports/report_html.h"

#include <cstring>

#include "base/datetime.h"
#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/settings.h"
#include "publish/escape.h"
#include "publish/output_file.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Writes the fixed pages of a report directory and then, one report at a time, the text of the
// open page. begin must come first: it reads the settings, makes the index, title and glossary
// pages and leaves the contents page open until end. Between the two, a report runs through
// reportBegin, pageSwitch before an entity's text, put, and reportEnd. The page switch and the
// links both take their page number from pageOf, so a link meets its anchor as long as both pass
// the name the report is sorted by.
const char *const kLetters[HtmlReport::kLetterKeys] = {"Non-Alpha", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                       "J",         "K", "L", "M", "N", "O", "P", "Q", "R", "S",
                                                       "T",         "U", "V", "W", "X", "Y", "Z"};

const char *const kCharset = "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>";

std::string esc(const char *text) { return escHtml(text ? text : ""); }

// "16 December 2026 14:03:59"
std::string now() {
  // Both time texts are allocated by the time module and freed here after they are copied; a
  // missing one leaves its half of the result empty.
  TimeDate date;
  timeNow(&date);
  char *day = timeStrFixed1(&date), *time = timeStrFixed4(&date);
  std::string text = std::string(day ? day : "") + " " + (time ? time : "");
  memFree(day, "now");
  memFree(time, "now");
  return text;
}

// Copies the entity pointers into a vector and leaves the list as it was; a null list gives an
// empty vector.
std::vector<QdbEntity *> listed(LsList *list) {
  std::vector<QdbEntity *> entities;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) entities.push_back(static_cast<QdbEntity *>(e->datum));
  return entities;
}

}  // namespace

// Only closes the files. The closing tags and the entity index are written by end, which must run
// before the object goes away for complete pages.
HtmlReport::~HtmlReport() {
  if (page_) fclose(page_);
  if (toc_) fclose(toc_);
}

// The page is the last letter that does not sort after the name, without case: "apple" passes "A"
// but not "B" and gets 1, "9lives" passes none and stays at 0. Key 0 is left out of the loop
// because "Non-Alpha" is a label, not a bound. A null name counts as empty, and whatever sorts
// after "Z" lands on page 26.
int HtmlReport::letterPage(const char *name) {
  int page = 0;
  for (int k = 1; k < kLetterKeys; k++)
    if (strICmp(kLetters[k], name ? name : "") <= 0) page = k;
  return page;
}

const char *HtmlReport::letterKey(int page) { return page >= 0 && page < kLetterKeys ? kLetters[page] : kLetters[0]; }

// The row number in the page table is not the report number, so the table is searched. Null means
// the report has no pages, and open then refuses it.
const HtmlReportPages *HtmlReport::pagesOf(int report) const {
  for (int i = 0; i < language_.pageCount; i++)
    if (language_.pages[i].report == report) return &language_.pages[i];
  return nullptr;
}

void HtmlReport::fail(const std::string &path) {
  if (language_.fileError) language_.fileError(path.c_str());
}

FILE *HtmlReport::createPage(const std::string &name) {
  std::string path = directory_ + "/" + name;
  FILE *f = outputFileCreate(path.c_str());
  if (!f) fail(path);
  return f;
}

// Keeps the path only when the file was created, so pagePath never names a page that failed.
// Storing the returned file in page_ is left to the caller.
FILE *HtmlReport::openPage(const std::string &name) {
  FILE *f = createPage(name);
  pagePath_ = f ? directory_ + "/" + name : "";
  return f;
}

// Page starts, used letters, the dictionary set and inList are all built from this one list, so
// they agree on what a report holds. The language's replacement list is asked for once per run and
// kept.
LsList *HtmlReport::listOf(int report) {
  LsList *list = language_.entities(report);
  if (!language_.pageList || report < 0 || size_t(report) >= pageLists_.size()) return list;
  // The flag is separate from the pointer because null is a valid answer, meaning the report's own
  // list, and is remembered as well.
  if (!pageListMade_[size_t(report)]) {
    pageLists_[size_t(report)] = language_.pageList(report, list);
    pageListMade_[size_t(report)] = true;
  }
  return pageLists_[size_t(report)] ? pageLists_[size_t(report)] : list;
}

const char *HtmlReport::nameOf(int report, QdbEntity *entity) const {
  const char *name = language_.reportName(report, entity);
  return name ? name : "";
}

// Text is dropped when no page is open, so writers need not test for one.
void HtmlReport::put(const std::string &text) {
  if (page_) fwrite(text.data(), 1, text.size(), page_);
}

// The steps depend on each other: the switches decide whether the dictionary set is filled, listOf
// needs the page list vectors sized, and the index page needs the name of the title page. The
// result depends on the contents page alone; other pages that fail are reported through fail.
int HtmlReport::begin(const char *directory, int pageMode, int splitSize, int date) {
  // A run still open is finished first, so its contents page gets its foot and its page lists are
  // freed before the vectors are reset.
  end();
  pageLists_.assign(size_t(language_.reportCount), nullptr);
  pageListMade_.assign(size_t(language_.reportCount), false);
  // An unknown page mode falls back to 0, one page per report.
  pageMode_ = pageMode >= 0 && pageMode <= 2 ? pageMode : 0;
  splitSize_ = splitSize;
  date_ = date;
  allowScripts_ = language_.allowScripts ? language_.allowScripts() : 1;
  tabWidth_ = language_.tabWidth ? language_.tabWidth() : 8;
  if (tabWidth_ < 1) tabWidth_ = 1;
  switches_.assign(size_t(language_.switchCount), false);
  for (int i = 0; i < language_.switchCount; i++)
    switches_[size_t(i)] = language_.reportEnabled && language_.reportEnabled(language_.switchTitles[i]);
  dictionaryOn_ = switchedOn(0);
  listedSets_.assign(size_t(language_.reportCount), {});
  listedMade_.assign(size_t(language_.reportCount), false);
  dictionary_.clear();
  // Filled before any page is written, since isLinkable looks entities up here.
  if (dictionaryOn_)
    for (QdbEntity *e : listed(listOf(0))) dictionary_.insert(e);
  int32_t files = 0;
  qdbListFile(nullptr, &files);
  loaded_.init(files);
  directory_ = directory && *directory ? directory : ".";  // an empty folder is the current one, never the root
  // titlePage returns "title.html" only when no other title page is configured; only then is the
  // built-in page written below.
  std::string titleSource = titlePage();
  writeIndex(titleSource.c_str());
  if (titleSource == "title.html") writeTitle();
  writeGlossary();
  starts_.assign(size_t(language_.reportCount), {});
  // Start names are worked out for every report up front, because a link may point into a report
  // whose pages are not written yet.
  if (pageMode_ == 2) pageStarts();
  toc_ = createPage("table_of_contents.html");
  if (!toc_) return 0;
  std::string product = language_.product;
  std::string head = "<html><head>" + std::string(kCharset) + "<title>" + product + " Table of Contents</title></head>" +
                     "<body bgcolor=\"#ffffff\"><center><h1>" + product + "</h1><p>" +
                     (dictionaryOn_ ? language_.tocHeadingIndexed : language_.tocHeadingPlain);
  fputs(head.c_str(), toc_);
  return 1;
}

// Calling this again does no harm: the files are already null and the vectors empty.
void HtmlReport::end() {
  close();
  // Must come before the clearing below. It writes the entity index, whose links still need the
  // dictionary set, the page lists and the page starts.
  tocClose();
  starts_.clear();
  dictionary_.clear();
  listedSets_.clear();
  listedMade_.clear();
  // These are only the lists made by pageList, which belong to this object; the lists returned by
  // entities are not destroyed here.
  for (LsList *list : pageLists_) lsDestroy(list);
  pageLists_.clear();
  pageListMade_.clear();
  loaded_.clear();
  current_ = nullptr;
  report_ = -1;
}

// Page start names: a page ends after S entities, but not inside a run of equal names.
void HtmlReport::pageStarts() {
  for (int report = 0; report < language_.reportCount; report++) {
    std::vector<QdbEntity *> entities = listed(listOf(report));
    std::vector<std::string> &starts = starts_[size_t(report)];
    // With a split size of 2 and the names a, b, B, c, page 0 starts at "a". B would be the third
    // entity but equals b without case, so it stays; c starts page 1. The starts are "a" and "c".
    // A split size below 1 keeps everything on one page.
    int onPage = 0;
    const char *previous = nullptr;
    for (QdbEntity *e : entities) {
      const char *name = nameOf(report, e);
      // This branch takes the first entity, so previous is set by the time the comparison below
      // uses it.
      if (starts.empty()) {
        starts.push_back(name);
        onPage = 1;
      } else if (onPage >= splitSize_ && splitSize_ >= 1 && strICmp(name, previous) != 0) {
        starts.push_back(name);
        onPage = 1;
      } else {
        onPage++;
      }
      previous = name;
    }
  }
}

// A report without start names of its own is looked up by the keys of the current report.
const std::vector<std::string> &HtmlReport::keysOf(int report) const {
  if (report >= 0 && size_t(report) < starts_.size() && !starts_[size_t(report)].empty())
    return starts_[size_t(report)];
  return keys_;
}

// In page mode 2 the page is the last one whose start name does not sort after the name. With the
// starts "a" and "c", "b" gives 0, while "c" and "d" give 1. Fewer than two keys mean a single
// page, 0.
int HtmlReport::pageOf(int report, const char *name) const {
  if (pageMode_ == 1) return letterPage(name);
  if (pageMode_ != 2) return 0;
  const std::vector<std::string> &keys = keysOf(report);
  if (keys.size() < 2) return 0;
  size_t page = 0;
  while (page + 1 < keys.size() && strICmp(name ? name : "", keys[page + 1].c_str()) >= 0) page++;
  return int(page);
}

// The empty string is static because the result is a reference and must outlive the call.
const std::string &HtmlReport::pageKey(int index) const {
  static const std::string none;
  return index >= 0 && size_t(index) < keys_.size() ? keys_[size_t(index)] : none;
}

// Makes the report current. A split report opens no file here; its first page is created by the
// first pageSwitch.
int HtmlReport::open(int report) {
  // Has to run while current_ and split_ still describe the previous report, since they choose the
  // closing tags of its page.
  close();
  current_ = pagesOf(report);
  report_ = report;
  std::vector<QdbEntity *> entities = listed(listOf(report));
  empty_ = entities.empty();
  split_ = pageMode_ != 0 && current_ && !current_->neverSplit;
  keys_.clear();
  // Minus one differs from every page number, so the first entity of a split report always opens a
  // page.
  pageIndex_ = -1;
  std::fill(std::begin(letterUsed_), std::end(letterUsed_), false);
  // Marks the letters that hold at least one entity; the contents entry and the letter index link
  // only to those.
  if (pageMode_ == 1) {
    keys_.assign(kLetters, kLetters + kLetterKeys);
    for (QdbEntity *e : entities) letterUsed_[letterPage(nameOf(report, e))] = true;
  } else if (pageMode_ == 2 && size_t(report) < starts_.size()) {
    keys_ = starts_[size_t(report)];
  }
  if (split_ || !current_) return current_ ? 1 : 0;
  page_ = openPage(std::string(current_->base) + ".html");
  return page_ ? 1 : 0;
}

// firstPage comes without the ".html" ending. An empty report gets its title as plain text,
// because there is no page to link to.
void HtmlReport::tocEntry(const char *firstPage, const char *title) {
  // Kept even when the contents page is not open: pageSwitch uses it for the title and heading of
  // split pages.
  tocTitle_ = title ? title : "";
  if (!toc_) return;
  std::string entry = empty_ ? "<br><p>" + esc(title) + "\n"
                             : fmt("<br><p><a TARGET=\"zot\" href=\"%s.html\">", escHtml(firstPage).c_str()) + esc(title) +
                                   "</a>\n";
  fputs(entry.c_str(), toc_);
}

int HtmlReport::reportBegin(int report) {
  if (!open(report)) return 0;
  if (current_->neverSplit) empty_ = false;  // the project summary has no list and is always linked
  std::string base = current_->base;
  if (split_) {
    std::string key = "0";
    if (pageMode_ == 1) {
      // "Z" is both the mark for not found yet and the right answer when the loop runs out. With
      // only C and F in use the loop stops at "C"; with only Z in use the key stays "Z".
      key = "Z";
      for (int k = 0; k < kLetterKeys - 1 && key == "Z"; k++)
        if (letterUsed_[k]) key = kLetters[k];
    }
    tocEntry((base + "_" + key).c_str(), current_->tocTitle);
  } else {
    tocEntry(base.c_str(), current_->tocTitle);
    put("<html><head>" + std::string(kCharset) + "<title>" + esc(current_->title) + "</title></head>" +
        "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>" + esc(current_->heading) + "</h2><hr><pre>\n");
  }
  return 1;
}

int HtmlReport::reportEnd() {
  close();
  return 1;
}

// Ends the open page, if there is one. Split pages end in pageFoot, which also repeats the page
// index; an unsplit page gets just its closing tags.
void HtmlReport::close() {
  if (!page_) return;
  bool table = current_ && current_->table;
  if (split_) {
    pageFoot();
    return;
  }
  put(table ? "</table></body></html>" : "</pre></body></html>");
  fclose(page_);
  page_ = nullptr;
  pagePath_.clear();
}

// Expects an open page, which both callers check, and leaves page_ null so that the next page can
// be opened.
void HtmlReport::pageFoot() {
  put(current_ && current_->table ? "</table><p><hr>\n" : "</pre><hr>\n");
  pageIndex();
  put("</body></html>");
  fclose(page_);
  page_ = nullptr;
  pagePath_.clear();
}

// Written at the head and foot of a split page in one of three forms: a selection list, a row of
// start names when scripts are not allowed, or the row of letters. With fewer than two keys there
// is nothing to choose and nothing is written.
void HtmlReport::pageIndex() {
  if (keys_.size() < 2 || !current_) return;
  std::string base = current_->base, out;
  if (pageMode_ == 2 && allowScripts_) {
    // The choice moves this page's own frame, which works also where the frameset's script is out of reach.
    out = "<FORM NAME=\"Splitindex\" onSubmit=\"return false;\">"
          "Page Start Index : <SELECT NAME=\"findA\" onChange=\"location.href=this.options[this.selectedIndex].value\">";
    for (size_t i = 0; i < keys_.size(); i++)
      out += fmt("<OPTION %sVALUE=\"%s_%d.html\">", int(i) == pageIndex_ ? "SELECTED " : "", escHtml(base).c_str(),
                 int(i)) +
             esc(keys_[i].c_str()) + "\n";
    out += "</SELECT></form>";
  } else if (pageMode_ == 2) {
    out = "<table BORDER CELLPADDING=4><tr>";
    for (size_t i = 0; i < keys_.size(); i++)
      out += fmt("<td><a href=\"%s_%d.html\">", escHtml(base).c_str(), int(i)) + escHtml(keys_[i].substr(0, 2)) +
             "</a></td>";
    out += "</tr></table>";
  } else {
    out = "<table BORDER CELLPADDING=4><tr>";
    // A letter without entities is shown as plain text, since no page is created for it.
    for (int k = 0; k < kLetterKeys; k++)
      out += letterUsed_[k] ? fmt("<td><a href=\"%s_%s.html\">%s</a></td>", escHtml(base).c_str(), kLetters[k], kLetters[k])
                            : fmt("<td>%s</td>", kLetters[k]);
    out += "</tr></table>";
  }
  put(out);
}

// Expects the entities in report-name order and must be called before an entity's text is put. The
// return value 1 tells a writer that it stands at the top of a fresh page.
int HtmlReport::pageSwitch(const char *reportName) {
  if (!split_ || !current_) return 0;
  // True on the last page, where no switch can follow, and for a report without keys.
  if (size_t(pageIndex_ + 1) >= keys_.size()) return 0;
  int page = pageOf(report_, reportName);
  if (page == pageIndex_) return 0;
  // The old page is finished while pageIndex_ still holds its number, so its index marks the right
  // entry as selected.
  if (page_) pageFoot();
  // Set before pageIndex is called below, which selects the entry of this number.
  pageIndex_ = page;
  std::string key = pageMode_ == 1 ? kLetters[page] : std::to_string(page);
  page_ = openPage(std::string(current_->base) + "_" + key + ".html");
  if (!page_) return -1;
  // File names carry the page number in page mode 2, while the reader sees the name the page
  // starts with.
  std::string shown = pageMode_ == 1 ? key : keys_[size_t(page)];
  put("<html><head>" + std::string(kCharset) + "<title>" + esc(tocTitle_.c_str()) + " [" + esc(shown.c_str()) +
      "]</title></head>" + "<body bgcolor=\"#ffffff\" TEXT=\"#000000\"><h2>" + esc(tocTitle_.c_str()) + "</h2><hr>\n");
  pageIndex();
  put("<pre>\n");
  return 1;
}

bool HtmlReport::switchedOn(int index) const {
  return index >= 0 && size_t(index) < switches_.size() && switches_[size_t(index)];
}

// Builds the set on the first question about a report, so later ones cost a lookup rather than a
// walk through the list. The flag tells an empty set from one not yet built.
bool HtmlReport::inList(int report, QdbEntity *entity) {
  if (report < 0 || size_t(report) >= listedSets_.size() || !entity) return false;
  std::unordered_set<QdbEntity *> &set = listedSets_[size_t(report)];
  if (!listedMade_[size_t(report)]) {
    for (QdbEntity *e : listed(listOf(report))) set.insert(e);
    listedMade_[size_t(report)] = true;
  }
  return set.count(entity) > 0;
}

// Needs the language's rule and the dictionary's own list to agree; otherwise a link could point
// at an anchor that is not written.
int HtmlReport::isLinkable(QdbEntity *entity) const {
  if (!dictionaryOn_ || !entity) return 0;
  return language_.kindLinkable(entity) && dictionary_.count(entity) ? 1 : 0;
}

// Callers check isLinkable first; nothing is tested here. In page mode 1 an entity named "main"
// with id 12 leads to dictionary_M.html#12.
std::string HtmlReport::entityLink(const char *text, QdbEntity *entity, int cssClass) const {
  // The page follows from the dictionary's name for the entity, not from the text shown, which may
  // differ.
  int page = pageOf(0, nameOf(0, entity));
  std::string href = pageMode_ == 1   ? fmt("dictionary_%s.html", kLetters[page])
                     : pageMode_ == 2 ? fmt("dictionary_%d.html", page)
                                      : std::string("dictionary.html");
  std::string cls = cssClass >= 0 ? fmt(" class=\"%d\"", cssClass) : "";
  return fmt("<a%s href=\"%s#%d\">", cls.c_str(), href.c_str(), qdbEntityId(entity)) + esc(text) + "</a>";
}

std::string HtmlReport::refEntity(QdbEntity *entity, const char *name, int width) const {
  if (!name) return "\n";
  // Gives width blanks and one more, so width 3 yields four. A negative width is taken as 0,
  // because the format would otherwise pad to its absolute value.
  std::string lead = fmt("%*s ", width > 0 ? width : 0, "");
  return lead + (isLinkable(entity) ? entityLink(name, entity) : esc(name)) + "\n";
}

std::string HtmlReport::fileLink(const char *text, const char *line, QdbEntity *entity) {
  return placeLink(text, line, qdbEntityContainer(entity));
}

std::string HtmlReport::fileLinkFromFileEntity(const char *path, const char *line, QdbEntity *file) {
  const char *base = filNameShort(path ? path : "");
  std::string shown = base ? base : "";  // the buffer is the file module's
  return placeLink(shown.c_str(), line, file);
}

std::string HtmlReport::placeLink(const char *text, const char *line, QdbEntity *container) {
  std::string pageName = std::to_string(qdbEntityId(container)) + ".html";
  bool exists = container && pageExists(pageName);
  // No line, or one that begins with 0, means the file as a whole; writers pass "0" to get the
  // bold name without brackets.
  bool wholeFile = !line || line[0] == '0';
  if (exists && wholeFile) return "<a href=\"" + pageName + "\"><b>" + esc(text) + "</b></a>";
  if (exists) return "   [<a href=\"" + pageName + "#" + esc(line) + "\">" + esc(text) + ", " + esc(line) + "</a>]";
  if (wholeFile) return "<b>" + esc(text) + "</b>";
  return "   [" + esc(text) + ", " + esc(line) + "]";
}

// Asks the loaded-files list, not the disk, so a page counts only once it is recorded there.
bool HtmlReport::pageExists(const std::string &pageName) {
  char *path = filNameStd((directory_ + "/" + pageName).c_str(), 1, nullptr);
  bool exists = loaded_.found(path);
  memFree(path, "pageExists");
  return exists;
}

// The right frame's page: title.html, a copy of the configured title page, or the configured address.
std::string HtmlReport::titlePage() {
  const char *logo = qdb_pGetQorHtmlReportLogo();
  // A setting of fewer than nine characters counts as none: "logo.htm" has eight and gives the
  // built-in page.
  if (!logo || strlen(logo) < 9) return "title.html";
  FILE *in = fopen(logo, "rb");
  // What cannot be opened as a file is returned unchanged and becomes the address of the right
  // frame.
  if (!in) return logo;
  // The prefix keeps the copy's name different from "title.html", so begin does not write the
  // built-in page as well.
  std::string copy = "TITLEPAGE" + escPathComponent(filNameShort(logo) ? filNameShort(logo) : "title");
  FILE *out = createPage(copy);
  char buffer[8192];
  for (size_t n; out && (n = fread(buffer, 1, sizeof buffer, in)) > 0;) fwrite(buffer, 1, n, out);
  if (out) fclose(out);
  fclose(in);
  return copy;
}

// The frame name "zot" must match the TARGET of the contents entries, or their links would not
// open in the right frame.
void HtmlReport::writeIndex(const char *titleSource) {
  FILE *f = createPage("index.html");
  if (!f) return;
  std::string product = language_.product;
  std::string text = "<html><head>" + std::string(kCharset) + "<title>" + product + " Results</title>";
  if (pageMode_ == 2 && allowScripts_)
    text += "<SCRIPT LANGUAGE=\"JavaScript\">\n<!-- hide\nfunction show_index (index_toc)\n{\nzot.location = index_toc\n}\n\n"
            "function showThisIndex (form)\n{\nvar indType = form.findA.options[form.findA.selectedIndex].value\n"
            "show_index (indType)\n}\n\n// end hide --> \n</SCRIPT>\n";
  text += "</head><FRAMESET COLS=\"30%,*\"><NOFRAMES><body>You don't seem to have frames capability, go to"
          "<a href= \"table_of_contents.html\">" +
          product + " Table of Contents</a></body></NOFRAMES>" +
          "<FRAME SRC=\"table_of_contents.html\" SCROLLING=\"auto\" NAME=\"contents\" >" + "<FRAME SRC=\"" +
          esc(titleSource) + "\" SCROLLING=\"auto\" NAME=\"zot\" ></FRAMESET></html>";
  fputs(text.c_str(), f);
  fclose(f);
}

void HtmlReport::writeTitle() {
  FILE *f = createPage("title.html");
  if (!f) return;
  std::string text =
      "<html><head>" + std::string(kCharset) + "<title>" + language_.product +
      " Html output</title></head><body bgcolor=\"#ffffff\" TEXT=\"#000000\">"
      "<center><table height=\"10%\" width=\"100%\"> <tr><TD BGCOLOR=\"#ffffff\"></TD></TABLE>"
      "<table height=\"20%\" width=\"37%\" border=2><tr><TD BGCOLOR=\"#0000aa\"><center>"
      "<font color=\"#ffffff\" size=7><b><i>ZOT</i></b></font><br>"
      "<font color=\"#ffffff\" size=5><i>Your sources, documented</i></font></center>"
      "</TD></TABLE><p><table height=\"5%\" width=\"100%\"> <tr><TD BGCOLOR=\"#ffffff\"></TD></TABLE>"
      "<table><tr><td colspan=2><B>Project Metrics</B></td></tr>";
  for (int i = 0; i < language_.titleRowCount; i++) {
    const HtmlTitleRow &row = language_.titleRows[i];
    QdbMetric *metric = qdbMetricById(row.metric);
    double value = metric ? qdbMetricValueProject(metric) : 0;
    // Metric 44 keeps two decimals; the others are cut to whole numbers, 2.9 to 2. Values that are
    // not positive print as 0, since converting a negative double to an unsigned type is
    // undefined.
    std::string cell = row.metric == 44 ? fmt("%.2f", value) : fmt("%lu", value > 0 ? (unsigned long)value : 0UL);
    text += fmt("<tr><td>%s</td><td align=right>%s</td></tr>", row.label, cell.c_str());
  }
  text += "</table><p><font size=5><b>Zotwerk, Inc.</b></font><br><font size=3>"
          "<a href=\"mailto:support@zotwerk.example\"><b>support@zotwerk.example</b></a><br>"
          "<a href=\"https://www.zotwerk.example/\">www.zotwerk.example</a></font></center></body></html>";
  fputs(text.c_str(), f);
  fclose(f);
}

// The anchors written here are the targets of the linked column headings in the metric tables.
void HtmlReport::writeGlossary() {
  FILE *f = createPage("glossary.html");
  if (!f) return;
  std::string text = "<html><head>" + std::string(kCharset) +
                     "<title>Metrics Glossary</title></head><body bgcolor=\"#ffffff\" TEXT=\"#000000\">"
                     "<h2>Metrics Glossary</h2><hr>";
  for (int i = 0; i < language_.glossaryCount; i++) {
    const HtmlGlossaryRow &row = language_.glossary[i];
    text += fmt("<p><a name=\"%s\"><b>%s</b></a>: %s", row.anchor, row.term, row.text);
    // The reference belongs to the first row, so the order of the language's glossary table
    // matters.
    if (i == 0)
      text += " See NIST Special Publication 500-235 Structured Testing:"
              " <a href=\"https://www.nist.gov/publications/structured-testing-testing-methodology-using-cyclomatic-"
              "complexity-metric\">A Testing Methodology Using the Cyclomatic Complexity Metric</a>";
    text += "\n";
  }
  text += "<p>Note, code+comment+blank != lines, as some lines might have both code and comment</body></html>";
  fputs(text.c_str(), f);
  fclose(f);
}

// Equal names, compared without case, are listed once, with the link of the first. Only neighbours
// are compared, which works because the list is sorted by that name.
void HtmlReport::writeEntityIndex() {
  FILE *f = createPage("entity_index.html");
  if (!f) return;
  std::string text = "<html><head>" + std::string(kCharset) +
                     "<title>Entity Index</title></head><body><h3>List of all Report Entities</h3><hr>";
  std::string last;
  // Without this flag a first entity with an empty name would equal the initial value of last and
  // be skipped.
  bool any = false;
  for (QdbEntity *e : listed(listOf(0))) {
    const char *name = nameOf(0, e);
    if (any && strICmp(name, last.c_str()) == 0) continue;
    text += (isLinkable(e) ? entityLink(name, e) : esc(name)) + "<br>\n";
    last = name ? name : "";
    any = true;
  }
  text += "</body></html>";
  fputs(text.c_str(), f);
  fclose(f);
}

// Does nothing when the contents page is not open, so the entity index is written at most once per
// run.
void HtmlReport::tocClose() {
  if (!toc_) return;
  if (dictionaryOn_) writeEntityIndex();
  std::string foot;
  if (date_) foot += "<p><hr>\n<FONT SIZE='-2'><b>Generated on:</b> " + now() + "</FONT>";
  foot += "</body></html>\n";
  fputs(foot.c_str(), toc_);
  fclose(toc_);
  toc_ = nullptr;
}
