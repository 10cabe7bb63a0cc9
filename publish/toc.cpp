// The table of contents. Every link is relative to the output root and opens
// a new window. A part is linked only when its row is on and its file exists
// as the pages are written: the report scripts live outside the system and
// may have written nothing, and a dead link helps nobody. Names from the
// database and the settings are escaped in the text and, as path components,
// in the links, as the folders module names them.
#include "publish/toc.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/file.h"
#include "base/file_same.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "project/code_sets.h"
#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/html_help.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/text_format.h"
#include "qdb/index/db.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Writes the frameset and its three frames into the output root, all from the Toc constructor.
// WriteToc builds the body from blocks, one for the project and one per selected code set, each
// with links on the left and counts on the right. Every link passes through LinkOrText, which
// looks at the disk, so this has to run after the steps that produce the linked parts. Names take
// two forms: fileName for the disk check and hrefName for the link.
const char *const kBlockBackground = "#eeeeee";
const char *const kHeaderBackground = "#000061";

// The counts table's labels; a null label hides the metric.
struct CountLabel {
  const char *metric;
  const char *label;
};
const CountLabel kCountLabels[] = {
    {"CountDeclClass", "Classes"},     {"CountDeclFile", "Files"},
    {"CountDeclFunction", "Functions"}, {"CountDeclLibunit", "Libunits"},
    {"CountDeclMethodAll", "Methods"}, {"CountDeclModule", "Module"},
    {"CountDeclSubprogram", "Subprogram"}, {"CountLine", "Total lines"},
    {"CountLineBlank", "Blank lines"}, {"CountLineCode", "Code lines"},
    {"CountLineComment", "Comment lines"}, {"PercentComment", "Comments"},
    {"CountLineCodeDecl", nullptr},    {"CountLineCodeExe", nullptr},
    {"CountLineInactive", nullptr},    {"CountStmtDecl", nullptr},
    {"CountStmtExe", nullptr},
};

// The label of a metric: its own name unless the table names it; null when hidden.
const char *countLabel(const char *metric) {
  // A null result means hidden and is not the same as an unlisted metric, which shows under its
  // own name. Callers must test for null before using the label.
  for (const CountLabel &row : kCountLabels)
    if (std::string_view(row.metric) == metric) return row.label;
  return metric;
}

// A null setting counts as not one.
bool isOne(const char *value) { return value && std::string_view(value) == "1"; }

// A name as the file or folder the site gives it, and as it stands in an href.
std::string fileName(const std::string &name) { return escPathComponent(name); }
std::string hrefName(const std::string &name) { return escHref(escPathComponent(name)); }

// The grey italic heading of a block.
void heading(Html &page, const std::string &text) {
  page.printf("<i><font face=\"Arial, Helvetica, sans-serif\" size=\"2\" color=\"%s\">", "#808080");
  page.put("<font size=\"+1\">");
  page.put("<b>");
  page.text(text.c_str());
  page.put("</b>");
  page.put("</font>");
  page.put("</font>");
  page.put("</i>");
}

// Opens a block that blockMiddle and blockEnd must complete in that order. The list opened here
// stays open for the left column's items, and blockMiddle closes it before starting the right
// column.
void blockBegin(Html &page, const std::string &title) {
  page.center(1);
  page.line("<table width=\"80%\" border=\"0\" cellpadding=\"0\">");
  page.line("<tr>");
  page.line("  <td width=\"40%\">");
  page.line("    <div align=\"left\">");
  heading(page, title);
  page.ul(1);
}

void blockMiddle(Html &page) {
  page.ul(0);
  page.line("    </div>");
  page.line("  </td>");
  page.line("  <td width=\"40%\">");
  page.line("    <div align=\"center\">");
}

void blockEnd(Html &page) {
  page.put("      </div>");
  page.line("  </td>");
  page.line("</tr>");
  page.line("</table>");
  page.center(0);
  page.br();
}

void pageHead(Html &page) {
  page.html(1);
  page.head(1);
  page.metaCharset();
  page.head(0);
}

// A page of the header's colours with one line of content (none when empty).
void writeBannerPage(const std::string &path, const std::string &content) {
  Html page("%s", path.c_str());
  if (page.error()) return;
  pageHead(page);
  page.line(fmt("<body bgcolor=\"%s\" text=\"%s\">", kHeaderBackground, "#000000").c_str());
  if (!content.empty()) page.line(content.c_str());
  page.line("</body>");
  page.html(0);
}

// A copy that is there already keeps its time.
int copyUnlessSame(const char *source, const char *target) {
  return filSameFiles(source, target) ? 0 : filCopy(source, target);
}

}  // namespace

Toc::Toc(const char *projectName, const char *root, const char *conf)
    : project_(projectName ? projectName : ""), root_(root ? root : "."), conf_(conf ? conf : "") {
  // The third image depends on the database's language and may be null, in which case only two are
  // copied. AddAdditionalInfo makes the same choice, so the two must stay in step.
  const char *images[] = {"ZOT_Logo.gif", "topbar.jpg", isDuvAz() ? "cr_ada_explained.jpg"
                                                        : isCDb() ? "cr_c_explained.jpg"
                                                                  : nullptr};
  // The images must be in the root before WriteToc runs, because the link to the help image is
  // made only when the file exists there.
  for (const char *image : images)
    if (image) copyUnlessSame((conf_ + "/" + image).c_str(), (root_ + "/" + image).c_str());
  WriteIndex();
  WriteHeader();
  WriteFooter();
  WriteToc();
}

// The path is taken from the output root, the same base the links use.
bool Toc::Exists(const std::string &relative) const { return filIsFile((root_ + "/" + relative).c_str()); }

void Toc::LinkOrText(Html &page, int on, const std::string &file, const std::string &href, const char *text,
                     int plainLine) {
  // The file is the name on disk and the href its escaped form; testing the href instead would
  // miss names that escaping changes. A part whose row is off stays plain text even if an earlier
  // run left its file behind.
  if (on && Exists(file)) {
    page.linkNew(href.c_str(), text);
    return;
  }
  page.text(text);
  if (plainLine) page.newline();
}

// Serves parts with fixed names, where the path on disk and the href are the same string.
void Toc::Item(Html &page, int on, const std::string &relative, const char *title) {
  page.li(1);
  LinkOrText(page, on, relative, relative, title, 1);
  page.li(0);
}

// Passes 0 for plainLine, so an unlinked "(csv)" stays on the same line as its neighbours.
void Toc::SmallLink(Html &page, int on, const std::string &file, const std::string &href, const char *text) {
  page.put("<font size=\"-1\">");
  LinkOrText(page, on, file, href, text, 0);
  page.put("</font>");
}

void Toc::WriteIndex() {
  Html page("%s/index.html", root_.c_str());
  if (page.error()) return;
  page.html(1);
  page.head(1);
  page.title("Folivant Table of Contents");
  page.metaCharset();
  page.head(0);
  // The height setting counts only together with a header file of the user's own; the standard
  // header keeps 100. The value goes into the rows attribute as text, giving "100,*,60" by
  // default, and is escaped for that reason.
  std::string height = "100";
  const char *header = nullptr;
  if (cProjGetFvTocHeader(&header) == 0 && header && *header) {
    const char *value = nullptr;
    if (cProjGetFvTocHeaderHeight(&value) == 0 && value && *value) height = value;
  }
  page.printf(
      "<frameset rows=\"%s,*,60\" cols=\"*\" frameborder=\"no\" border=\"1\" framespacing=\"0\" bgcolor=\"%s\">\n",
      escHtml(height).c_str(), kHeaderBackground);
  page.line("<frame name=\"header\" scrolling=\"no\" resize  src=\"header.html\">");
  page.line("<frame name=\"toc\"   scrolling=\"yes\" resize src=\"toc.html\">");
  page.line("<frame name=\"footer\" scrolling=\"no\" resize src=\"footer.html\">");
  page.line("</frameset>");
  page.line("<noframes>");
  page.line(fmt("<body bgcolor=\"%s\" text=\"%s\">", kBlockBackground, "#FFFFFF").c_str());
  page.line("Sorry your browser doesn't support frames.");
  page.line("</body>");
  page.line("</noframes> ");
  page.html(0);
}

void Toc::WriteHeader() {
  std::string target = root_ + "/header.html";
  const char *header = nullptr;
  // A header file of the user's own; when it cannot be copied the standard header stands in.
  if (cProjGetFvTocHeader(&header) == 0 && header && *header && copyUnlessSame(header, target.c_str()) == 0) return;
  writeBannerPage(target, fmt("<div align=\"center\"><b><img src=\"%s\" width=\"800\" height=\"76\"></b></div>",
                               "topbar.jpg"));
}

// The footer holds nothing but the header's colours.
void Toc::WriteFooter() { writeBannerPage(root_ + "/footer.html", ""); }

void Toc::WriteToc() {
  Html page("%s/toc.html", root_.c_str());
  if (page.error()) return;
  pageHead(page);
  page.line(fmt("<body bgcolor=\"%s\" text=\"%s\">", kBlockBackground, "#000000").c_str());
  page.center(1);
  page.line("<p>&nbsp;</p>");
  page.line(
      "<p><font size=\"5\"><b><strong><u><font size=\"+3\">Folivant Reports</font></u></strong></b></font></p>");
  page.center(0);
  page.br();
  // The project's block comes first, then the code sets, which add nothing when all collections
  // are on.
  AddProjectLinks(page);
  AddCodesetLinks(page);
  AddAdditionalInfo(page);
  page.line("</body>");
  page.html(0);
}

void Toc::AddProjectLinks(Html &page) {
  blockBegin(page, "Project: " + project_ + "\n");
  Item(page, fvRowEnabled(FV_ROW_SITE), "nav/index.html", fvRowTitle(FV_ROW_SITE));
  if (fvApidocRequested()) AddApidocLinks(page);
  Item(page, fvRowEnabled(FV_ROW_QORREPORTS), "qorreports/index.html", fvRowTitle(FV_ROW_QORREPORTS));
  Item(page, fvRowEnabled(FV_ROW_GLOBALS_USED), "ioreports/ioreports.html", fvRowTitle(FV_ROW_GLOBALS_USED));
  Item(page, fvRowEnabled(FV_ROW_GLOBALS_REPORT), "globalreports/globalreports.html",
       fvRowTitle(FV_ROW_GLOBALS_REPORT));
  // A null code set stands for the whole project, here and in AddCounts.
  CodesetLinks(page, nullptr);
  blockMiddle(page);
  AddCounts(page, nullptr);
  blockEnd(page);
}

void Toc::AddApidocLinks(Html &page) {
  int on = fvRowEnabled(FV_ROW_APIDOC);
  const char *chm = nullptr;
  // An unreadable or null setting counts as "1", so the chm link is then decided by the row, the
  // compiler and the file.
  if (cProjGetApidocChmCreateOutput(&chm) != 0 || !chm) chm = "1";
  page.li(1);
  page.text(fvRowTitle(FV_ROW_APIDOC));
  page.put(" ");
  // The compiler is asked about only when the row is on and the setting is "1". Without a usable
  // compiler, a chm file left in the folder is not linked.
  SmallLink(page, on && isOne(chm) && fvChmCompilerUsable(), "apidoc/apidoc.chm", "apidoc/apidoc.chm", "(chm)");
  page.put(" ");
  SmallLink(page, on, "apidoc/index.html", "apidoc/index.html", "(html)");
  page.li(0);
}

void Toc::CodesetLinks(Html &page, const char *codeSet) {
  // The project's own name takes the code set's place in the file names, so both kinds of block
  // follow the same naming.
  std::string name = codeSet ? codeSet : project_;
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  const char *perFile = nullptr;
  if (cProjGetCrPdfPerFile(&perFile) != 0 || !perFile) perFile = "0";
  // The review's form decides the file to look for: for a project named Demo, "1" gives
  // cr/Demo.html and anything else cr/Demo.pdf.
  const char *extension = isOne(perFile) ? ".html" : ".pdf";
  // A code set's review depends on the row alone. The project's review also needs all collections
  // to be on; otherwise its title appears without a link.
  int review = fvRowEnabled(FV_ROW_CODE_REVIEW) && (codeSet || all);
  page.li(1);
  LinkOrText(page, review, "cr/" + fileName(name) + extension, "cr/" + hrefName(name) + extension,
             fvRowTitle(FV_ROW_CODE_REVIEW), 1);
  page.br();
  page.li(0);
  AddMetricsLinks(page, name);
}

void Toc::AddMetricsLinks(Html &page, const std::string &name) {
  int on = fvRowEnabled(FV_ROW_METRICS);
  page.li(1);
  page.text(fvRowTitle(FV_ROW_METRICS));
  page.put(" ");
  // The two metrics forms are checked separately, so one can be a link while the other is plain
  // text.
  SmallLink(page, on, "metrics/" + fileName(name) + ".csv", "metrics/" + hrefName(name) + ".csv", "(csv)");
  page.put(" ");
  SmallLink(page, on, "metrics/" + fileName(name) + "/index.html", "metrics/" + hrefName(name) + "/index.html",
            "(html)");
  page.br();
  page.li(0);
  page.br();
}

void Toc::AddCodesetLinks(Html &page) {
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  // With all collections on, the project's block already covers everything and no code set gets
  // its own.
  if (all) return;
  const char **list = nullptr;
  int count = 0;
  cProjGetFvCollectionsSelected(&list, &count);
  std::vector<std::string> names;  // copied: the settings reuse their list
  // Null entries are dropped, and a null list yields no blocks.
  for (int i = 0; i < count; i++)
    if (list && list[i]) names.emplace_back(list[i]);
  for (const std::string &name : names) {
    blockBegin(page, "Codeset: " + name + "\n");
    CodesetLinks(page, name.c_str());
    blockMiddle(page);
    AddCounts(page, name.c_str());
    blockEnd(page);
  }
}

void Toc::AddCounts(Html &page, const char *codeSet) {
  page.put("<font size=\"-1\">");
  page.line("<div align=\"center\">");
  page.line("<table>");
  page.line("   <tr>");
  page.line("      <td colspan=2></td>");
  page.line("   </tr>");
  // Values are gathered first and written afterwards, so both branches share the same row output.
  // Rows keep the order in which the metrics were listed.
  std::vector<std::pair<std::string, double>> values;
  if (codeSet) {
    const char **names = nullptr;
    int count = Collection::ListMetrics(codeSet, &names);
    // The names are copied out before any value is computed, so the loop below does not depend on
    // the list ListMetrics handed out.
    std::vector<std::string> copied;
    for (int i = 0; i < count; i++)
      if (names && names[i]) copied.emplace_back(names[i]);
    // A hidden metric is never computed: each value reads every file of the set.
    for (const std::string &metric : copied)
      if (countLabel(metric.c_str())) values.emplace_back(metric, Collection::MetricValue(codeSet, metric.c_str()));
  } else {
    // The project's metrics come from the database's language. Hidden ones are filtered out here
    // too, before their values are asked for.
    QdbMetric **metrics = nullptr;
    int count = qdb_mListProject(qdbDbLanguage(), &metrics);
    for (int i = 0; i < count; i++)
      if (countLabel(qdb_mName(metrics[i]))) values.emplace_back(qdb_mName(metrics[i]), qdbMetricValueProject(metrics[i]));
  }
  // A metric whose value truncates to 0 adds an empty string, so it leaves no blank row.
  for (const auto &[metric, value] : values) page.put(tocCountRow(metric.c_str(), value).c_str());
  page.line("</table>");
  page.line("</div>");
  page.line("</font>");
}

void Toc::AddAdditionalInfo(Html &page) {
  const char *image = isDuvAz() ? "cr_ada_explained.jpg" : isCDb() ? "cr_c_explained.jpg" : nullptr;
  // Without a help image for this language the whole section is left out, heading included.
  if (!image) return;
  page.center(1);
  page.line("<p align=\"center\">");
  heading(page, "Additional Info");
  page.line("</p>");
  page.center(0);
  page.put("<font>");
  page.center(1);
  // The switch is fixed at 1, so only the presence of the image in the root decides between link
  // and text.
  LinkOrText(page, 1, image, image, "How to read Code Review output", 0);
  page.center(0);
  page.br();
  page.put("</font>");
}

std::string tocCountRow(const char *metric, double value) {
  const char *label = countLabel(metric);
  // Truncates instead of rounding: 12.9 for PercentComment prints as 12%, and 0.9 gives no row.
  double whole = std::trunc(value);
  // Written as a negated comparison so that a NaN, which fails every ordered comparison, is
  // dropped along with values below 1. The null label is caught here before it could reach
  // escHtml.
  if (!label || !(whole >= 1)) return "";
  bool percent = std::string_view(metric) == "PercentComment";
  return fmt("   <tr>\n      <td>%s:</td>\n      <td align=right>%lu%s</td>\n   </tr>\n", escHtml(label).c_str(),
             (unsigned long)whole, percent ? "%" : "");
}

void GenerateToc() {
  // A stopped run leaves the pages of an earlier run as they are.
  if (fvStopped()) return;
  // The constructor does all the work; the object is not used afterwards.
  Toc toc(dirsGetProjectName(), dirsGetRoot(), dirsGetConf());
}
