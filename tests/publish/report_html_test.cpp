// The report site's framework: the fixed pages against golden copies, the
// title page setting, the page-mode rules on a report of chosen names, the
// loaded-files list, and a page that cannot be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/list.h"
#include "project/c_report_settings.h"
#include "project/settings.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/loaded_files.h"
#include "publish/reports/report_html.h"
#include "qdb/index/entity_attributes.h"
#include "tests/publish/c_report_fixture.h"
#include "tests/publish/sample_project.h"

namespace {

const std::string kGoldenDir = std::string(QORVEX_TEST_FIXTURES) + "/reports/";

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// Generates the C/C++ report site into the html folder and reads its pages back. A test makes its
// settings first, calls generate(), and then examines the text that page() returns.
class ReportSite : public CReportTest {
 protected:
  std::string site() { return out("html"); }
  std::string page(const std::string &name) { return readFile(site() + "/" + name); }
  // Fills the database, selects the reports and points the generator at site() before running it.
  // The result is the generator's status, 0 on success, so tests assert on it before they read a
  // page.
  int generate(int pageMode = 0, int splitSize = 250) {
    SampleProject(db).write();
    selectAll();
    creportSetHtml(site().c_str(), pageMode, splitSize);
    return creportGenerate();
  }
};

// Regenerate with QORVEX_UPDATE_GOLDEN=1 after a deliberate change, and read the diff.
TEST_F(ReportSite, FixedPagesMatchTheGoldenCopies) {
  ASSERT_EQ(generate(), 0);
  for (const char *name : {"index.html", "title.html", "glossary.html", "table_of_contents.html"}) {
    std::string golden = kGoldenDir + "site_" + name;
    // With the variable set the golden file is overwritten just before it is compared, so the
    // comparison below reads back the same text. Such a run can then fail only on the fixed
    // strings checked after the loop.
    if (getenv("QORVEX_UPDATE_GOLDEN")) writeFile(golden, page(name));
    EXPECT_EQ(page(name), readFile(golden)) << name;
  }
  EXPECT_TRUE(has(page("index.html"), "<FRAMESET COLS=\"30%,*\">"));
  EXPECT_TRUE(has(page("index.html"), "<FRAME SRC=\"title.html\" SCROLLING=\"auto\" NAME=\"zot\" >"));
  EXPECT_FALSE(has(page("index.html"), "<SCRIPT"));
  std::string toc = page("table_of_contents.html");
  EXPECT_TRUE(has(toc, "<h1>Qorvex for C++</h1>"));
  EXPECT_TRUE(has(toc, "(Index)"));
  // The date is off unless a test calls creportSetDate(1); a date in the page would make it differ
  // from its golden copy from one day to the next.
  EXPECT_FALSE(has(toc, "Generated on:"));
}

TEST_F(ReportSite, TitlePageRowsAndGlossaryOrder) {
  ASSERT_EQ(generate(), 0);
  std::string title = page("title.html");
  // Each search starts where the previous label was found, so a label that is present but out of
  // order is reported as missing.
  size_t at = 0;
  for (const char *label : {"Classes:", "Files:", "Functions:", "Lines:", "Lines Blank:", "Lines Code:", "Lines Comment:",
                            "Declarative Statements:", "Executable Statements:", "Ratio Comment/Code:"}) {
    size_t found = title.find(std::string("<tr><td>") + label + "</td>", at);
    ASSERT_NE(found, std::string::npos) << label;
    at = found;
  }
  std::string glossary = page("glossary.html");
  at = 0;
  for (const char *anchor : {"Cyclomatic", "Lines", "Code", "Lines-decl", "Lines-exe", "Stmt-decl", "Stmt-exe", "Comment",
                             "Blank", "Inactive", "PComment", "Modified", "Strict", "Essential", "Nesting", "Paths"}) {
    // The quotes on both sides make the match exact: "Lines" does not stop at "Lines-decl", nor
    // "Comment" at "PComment".
    size_t found = glossary.find(std::string("<a name=\"") + anchor + "\">", at);
    ASSERT_NE(found, std::string::npos) << anchor;
    at = found;
  }
}

TEST_F(ReportSite, TableOfContentsHeadingAndDate) {
  // This is set before generate(), whose selectAll() must not undo it: the checks below expect no
  // entity index page and an empty small-print element in the heading.
  cProjSetReportEnabled("Data Dictionary", 0);
  creportSetDate(1);
  ASSERT_EQ(generate(), 0);
  std::string toc = page("table_of_contents.html");
  EXPECT_TRUE(has(toc, "<h2>Table of Contents</h2><font size=-1></font></center><hr><p>\n"));
  EXPECT_TRUE(has(toc, "<b>Generated on:</b> "));
  EXPECT_FALSE(filExists((site() + "/entity_index.html").c_str()));
}

TEST_F(ReportSite, AnEmptyFolderIsTheCurrentOne) {
  std::filesystem::create_directories(site());
  // The folder has to exist before it can become the current directory. The empty path passed
  // below must then lead to an index.html in that directory.
  Cwd here(site());
  selectAll();
  creportSetHtml("", 0, 250);
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_TRUE(filExists((site() + "/index.html").c_str()));
}

TEST_F(ReportSite, PageModeTwoWithScriptsCarriesTheSelector) {
  ASSERT_EQ(generate(2), 0);
  EXPECT_TRUE(has(page("index.html"), "function showThisIndex (form)"));
}

TEST_F(ReportSite, ConfiguredTitlePages) {
  writeFile(db.path("cover.html"), "<html><body>cover</body></html>");
  struct Case {
    // A setting that is not taken as a title page leaves the frame on the generated title.html. An
    // existing file is framed under its name with TITLEPAGE in front. An address is framed as
    // given but escaped: "/" becomes "&#47;" and "&" becomes "&amp;", while ":", "?" and "=" stay.
    std::string logo, frameSource;
    bool titleWritten;
  } cases[] = {
      {"short.h", "title.html", true},
      {db.path("cover.html"), "TITLEPAGEcover.html", false},
      {"http://x.example/t.html?a=1&b=2", "http:&#47;&#47;x.example&#47;t.html?a=1&amp;b=2", false},
  };
  for (const Case &c : cases) {
    // The first case writes title.html and the other two expect none, so the site is removed
    // before each case; a left-over page would fail them.
    std::filesystem::remove_all(site());
    qdb_pSetQorHtmlReportLogo(c.logo.c_str());
    selectAll();
    creportSetHtml(site().c_str(), 0, 250);
    ASSERT_EQ(creportGenerate(), 0);
    EXPECT_TRUE(has(page("index.html"), "<FRAME SRC=\"" + c.frameSource + "\" SCROLLING")) << c.logo;
    EXPECT_EQ(filExists((site() + "/title.html").c_str()), c.titleWritten) << c.logo;
  }
}

TEST_F(ReportSite, APageThatCannotBeCreatedCancelsTheRun) {
  SampleProject(db).write();
  // A directory holding the page's name makes creating the file fail whatever rights the user
  // running the test has.
  std::filesystem::create_directories(db.path("qor/title.html"));
  cProjSetHtmlDir(db.path("qor").c_str());
  cProjSetHtml(1);
  cProjSetHtmlOption(5);  // any option but 0, 1, 2 is page mode 0
  EXPECT_EQ(qorcReport(HostLog::callback), QDB_USER_ABORT);
  std::vector<HostEvent> errors = events(QORC_MSG_CREATE_FILE_ERROR);
  // The failure must be reported once, with the full path of the page, although the run as a whole
  // ends as a user abort.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, db.path("qor/title.html"));
  EXPECT_TRUE(filExists(db.path("qor/glossary.html").c_str()));
}

TEST_F(ReportSite, PlacesLinkIntoAnnotatedPagesThatExist) {
  SampleProject(db).write();
  std::filesystem::create_directories(site());
  // The site is opened without a full report run, so that fileLink can be called directly on the
  // writer.
  ASSERT_EQ(creporthtmlBegin(site().c_str(), 0, 250, 0), 1);
  QdbEntity *header = dbEntity("x.h"), *other = dbEntity("B.c");
  // Annotating gives x.h a page of its own named after its entity id, while B.c gets none. That is
  // why the same calls below yield links for the header and plain text for the other file.
  EXPECT_GT(creporthtmlSourceAnnotate(header, qdbEntityNameLong(header)), 0);
  HtmlReport &html = creporthtml_Writer();
  std::string id = std::to_string(qdbEntityId(header));
  EXPECT_EQ(html.fileLink("x.h", "3", header), "   [<a href=\"" + id + ".html#3\">x.h, 3</a>]");
  // Line "0" stands for the file as a whole: the name is bold, with no brackets, line number or
  // anchor.
  EXPECT_EQ(html.fileLink("x.h", "0", header), "<a href=\"" + id + ".html\"><b>x.h</b></a>");
  EXPECT_EQ(html.fileLink("B.c", "2", other), "   [B.c, 2]");
  EXPECT_EQ(html.fileLink("B.c", "0", other), "<b>B.c</b>");
  // The first argument is only the text shown, and it is escaped; the entity decides whether there
  // is a link.
  EXPECT_EQ(html.fileLink("a&b", "1", other), "   [a&amp;b, 1]");
  creporthtmlEnd();
}

// A report of chosen names under a language of its own: entities are stand-in handles.
struct NamedReport {
  // The data are static because the language's callbacks receive just a report number and an
  // entity, with nothing that could lead back to an object.
  static inline std::vector<std::string> names;
  static inline std::vector<QdbEntity> entities;
  static inline LsList *list = nullptr;
  // Ids start at 1, so the entity with id 1 has names[0]. The pointer returned is good until the
  // next set().
  static const char *name(int, QdbEntity *e) { return names[size_t(e->id - 1)].c_str(); }
  static LsList *entitiesOf(int report) { return report == 1 ? list : nullptr; }
  static void set(const std::vector<std::string> &given) {
    // The old list goes first because it points into the vector refilled below. The vector gets
    // its full size before any address is taken; growing it afterwards could move the entities and
    // leave the new list dangling.
    lsDestroy(list);
    names = given;
    entities.assign(given.size(), QdbEntity{});
    list = lsNew();
    for (size_t i = 0; i < given.size(); i++) {
      entities[i].id = int32_t(i + 1);
      lsAdd(list, LS_LAST, &entities[i]);
    }
  }
};

const HtmlReportPages kNamedPages[] = {{1, "named", "Named", "Named", "Named", false, false},
                                       {2, "summary", "Summary", "Summary", "Summary", false, true}};

HtmlReportLanguage namedLanguage(int scripts) {
  HtmlReportLanguage l{};
  l.product = "Test";
  l.tocHeadingIndexed = l.tocHeadingPlain = "";
  l.pages = kNamedPages;
  l.pageCount = 2;
  l.reportCount = 3;
  l.kindLinkable = [](QdbEntity *) { return 0; };
  l.reportName = NamedReport::name;
  l.entities = NamedReport::entitiesOf;
  // The callback cannot capture the argument, so one of two captureless lambdas is chosen. The
  // unary plus turns both into the same function pointer type, which the conditional operator
  // needs.
  l.allowScripts = scripts ? +[] { return 1; } : +[] { return 0; };
  return l;
}

class PageModes : public ::testing::Test {
 protected:
  TempDir dir;
  std::string toc() { return readFile(dir.at("table_of_contents.html")); }
  // Writes report 1 of the names in a page mode; the page files made, in order.
  std::vector<std::string> pages(const std::vector<std::string> &names, int mode, int size, int scripts = 1) {
    // The names must be in place before the writer starts, since its callbacks read them.
    NamedReport::set(names);
    HtmlReportLanguage language = namedLanguage(scripts);
    HtmlReport html(language);
    html.begin(dir.path().c_str(), mode, size, 0);
    html.reportBegin(1);
    // pageSwitch answers 1 when a name opens a new page, so the size of this list is the number of
    // pages the names were spread over.
    std::vector<std::string> made;
    for (const std::string &name : names)
      if (html.pageSwitch(name.c_str()) == 1) made.push_back(std::to_string(html.pageOf(1, name.c_str())));
    html.reportEnd();
    // The summary has no entity list, but it is still begun and ended so that its page and its
    // link in the table of contents are made.
    html.reportBegin(2);
    html.reportEnd();
    html.end();
    return made;
  }
};

TEST_F(PageModes, LettersAndStartNames) {
  // Page 0 takes names starting with an underscore or digit. Letters of either case give 1 to 26,
  // and "~", which follows the letters in ASCII, is counted with Z.
  EXPECT_EQ(HtmlReport::letterPage("_x"), 0);
  EXPECT_EQ(HtmlReport::letterPage("9y"), 0);
  EXPECT_EQ(HtmlReport::letterPage("apple"), 1);
  EXPECT_EQ(HtmlReport::letterPage("Zed"), 26);
  EXPECT_EQ(HtmlReport::letterPage("~d"), 26);

  // Mode 1 makes a page per letter: the first two names share the Non-Alpha page and the last two
  // the Z page. The table of contents links to the first page the report has.
  pages({"_x", "9y", "Zed", "~d"}, 1, 0);
  EXPECT_TRUE(filExists(dir.at("named_Non-Alpha.html").c_str()));
  EXPECT_TRUE(filExists(dir.at("named_Z.html").c_str()));
  EXPECT_TRUE(has(toc(), "href=\"named_Non-Alpha.html\">Named</a>"));
  pages({"Zed", "zz"}, 1, 0);
  EXPECT_TRUE(has(toc(), "href=\"named_Z.html\">Named</a>"));
  EXPECT_TRUE(has(readFile(dir.at("named_Z.html")), "<td><a href=\"named_Z.html\">Z</a></td>"));

  struct Case {
    // With size 2, {a, b, b, b, c} keeps a and the three b on page 0, because a name equal to the
    // one before it does not open a page; c then opens page 1.
    std::vector<std::string> names;
    int size;
    size_t pages;
  } cases[] = {
      {{"a", "b", "c", "d", "e", "f"}, 2, 3},       // k·S different names: k pages
      {{"a", "b", "b", "b", "c"}, 2, 2},            // a run of equal names crossing S stays on its page
      {{"a", "b", "b", "b"}, 2, 1},                 // and one that runs to the end adds no page
      {{"a", "b"}, 2, 1},                           // at most S entities: one page
      {{"a", "b", "c"}, 0, 1},                      // a split size below 1: one page
  };
  for (const Case &c : cases) {
    // Cases with more pages come first, and their files would break the check that no page with
    // number c.pages exists.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    EXPECT_EQ(pages(c.names, 2, c.size).size(), c.pages) << c.names.size() << " " << c.size;
    std::string first = readFile(dir.at("named_0.html"));
    EXPECT_EQ(has(first, "Splitindex"), c.pages > 1);
    // Pages are numbered from 0: three pages are named_0 to named_2, so named_3.html must be
    // missing.
    EXPECT_FALSE(filExists(dir.at("named_" + std::to_string(c.pages) + ".html").c_str()));
  }
  // At size 1 each name has its own page: alpha on 0, beta on 1, gamma on 2. With scripts off,
  // page 1 links to page 2 by the start of its first name, "ga".
  pages({"alpha", "beta", "gamma"}, 2, 1, 0);
  EXPECT_TRUE(has(readFile(dir.at("named_1.html")), "<td><a href=\"named_2.html\">ga</a></td>"));
  // The summary is one page in every mode and always linked; an empty split report has no page.
  EXPECT_TRUE(has(toc(), "href=\"summary.html\">Summary</a>"));
  // The previous call left this page behind; without removing it, the check that an empty split
  // report makes no page would fail.
  std::filesystem::remove(dir.at("named_0.html"));
  pages({}, 2, 2);
  EXPECT_TRUE(has(toc(), "<br><p>Named\n"));
  EXPECT_FALSE(filExists(dir.at("named_0.html").c_str()));
  pages({}, 0, 2);
  // Position 0 means the file starts with the tag: in mode 0 even an empty report gets its page.
  EXPECT_EQ(readFile(dir.at("named.html")).find("<html>"), 0u);
}

TEST(LoadedFilesList, AnswersStayRightBeyondItsRoom) {
  TempDir dir;
  LoadedFiles list;
  // There is room for three answers, but ten paths are asked about, five of them existing.
  list.init(3);
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < 10; i++) {
      std::string path = dir.at(std::to_string(i) + ".html");
      // Files are created in the first pass, before the first question about each path. The second
      // pass must get the same answers, whether remembered or looked up again.
      if (pass == 0 && i % 2 == 0) writeFile(path, "");
      EXPECT_EQ(list.found(path.c_str()), i % 2 == 0) << path;
    }
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.found(nullptr), 0);
}

}  // namespace
