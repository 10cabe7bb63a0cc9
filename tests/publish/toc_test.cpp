// The table of contents on the sample project: the frameset, the header and
// footer, the contents page with its blocks, items and counts, the images,
// and escaping of the names written into the pages.
#include <sys/stat.h>

#include <filesystem>

#include "project/code_sets.h"
#include "publish/html_help.h"
#include "publish/toc.h"
#include "tests/publish/sample_project.h"

namespace {

// The source tree is an install home with the site's images below conf/fv.
const std::string kSourceHome = std::string(QORVEX_TEST_FIXTURES) + "/../..";

// Head shared by header.html, footer.html and toc.html. index.html has a title and a head of its
// own, spelled out in kIndex.
const char *const kPageHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
    "</head>\n";

class TocTest : public PublishTest {
 protected:
  void SetUp() override {
    // The base class comes first, because the sample project is written into the database it
    // provides.
    PublishTest::SetUp();
    zothomeSet(kSourceHome.c_str());
    SampleProject(*db).write();
  }
  void TearDown() override {
    // The compiler path is held outside the fixture and would outlive the test.
    // ChmCompiler.PathIsOnlyWhatWasSet expects to find none set, so it is cleared here.
    SetChmCompiler(nullptr);
    PublishTest::TearDown();
  }
  std::string page(const std::string &name) const { return readFile(out + "/" + name); }
  bool exists(const std::string &name) const { return std::filesystem::exists(out + "/" + name); }
  // Makes a file below the output root, as a publishing step would have.
  void touch(const std::string &name) const {
    std::filesystem::create_directories(std::filesystem::path(out + "/" + name).parent_path());
    writeFile(out + "/" + name, "x");
  }
  // Writes the table of contents alone into the output root, as the run's last step.
  void writeToc() {
    dirsInit();
    GenerateToc();
  }
};

// The "@" in the rows attribute stands for the height of the header frame. withFolder fills it in:
// 100 when no height is set, 140 in OwnHeaderFile.
const std::string kIndex =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
    "<html><head>\n<title>Folivant Table of Contents</title>\n"
    "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n</head>\n"
    "<frameset rows=\"@,*,60\" cols=\"*\" frameborder=\"no\" border=\"1\" framespacing=\"0\" bgcolor=\"#000061\">\n"
    "<frame name=\"header\" scrolling=\"no\" resize  src=\"header.html\">\n"
    "<frame name=\"toc\"   scrolling=\"yes\" resize src=\"toc.html\">\n"
    "<frame name=\"footer\" scrolling=\"no\" resize src=\"footer.html\">\n"
    "</frameset>\n<noframes>\n<body bgcolor=\"#eeeeee\" text=\"#FFFFFF\">\n"
    "Sorry your browser doesn't support frames.\n</body>\n</noframes> \n</html>\n";

const std::string kHeader = std::string(kPageHead) +
                            "<body bgcolor=\"#000061\" text=\"#000000\">\n"
                            "<div align=\"center\"><b><img src=\"topbar.jpg\" width=\"800\" height=\"76\"></b></div>\n"
                            "</body>\n</html>\n";

const std::string kFooter = std::string(kPageHead) + "<body bgcolor=\"#000061\" text=\"#000000\">\n</body>\n</html>\n";

// The text goes in as it is, so callers pass it already escaped, and with the line break that the
// page has after a block title.
std::string heading(const std::string &text) {
  return "<i><font face=\"Arial, Helvetica, sans-serif\" size=\"2\" color=\"#808080\"><font size=\"+1\"><b>" + text +
         "</b></font></font></i>";
}

// One line of the counts table. tocCountRow is checked against the same text, so the page and the
// single row cannot drift apart unnoticed.
std::string row(const std::string &label, const std::string &value) {
  return "   <tr>\n      <td>" + label + ":</td>\n      <td align=right>" + value + "</td>\n   </tr>\n";
}

std::string countsTable(const std::string &rows) {
  return "<font size=\"-1\"><div align=\"center\">\n<table>\n   <tr>\n      <td colspan=2></td>\n   </tr>\n" + rows +
         "</table>\n</div>\n</font>\n";
}

// The sample's project counts: CountLineCodeDecl and CountStmtDecl are hidden (CountStmt
// shows the statements they make), the
// comment-to-code ratio (1/19) truncates to 0.
const std::string kProjectCounts =
    countsTable(row("Classes", "1") + row("Files", "5") + row("CountDeclFileCode", "4") +
                row("CountDeclFileHeader", "1") + row("Functions", "4") + row("Total lines", "20") +
                row("Code lines", "19") + row("Comment lines", "1") + row("CountStmt", "5"));

// One block of the contents page, for the project or for a code set: the list of items on the
// left, the counts on the right. The line break added to the title is part of the page's text,
// which is why tests that search for a block heading add it too.
std::string block(const std::string &title, const std::string &items, const std::string &counts) {
  return "<div align='center'><table width=\"80%\" border=\"0\" cellpadding=\"0\">\n<tr>\n  <td width=\"40%\">\n"
         "    <div align=\"left\">\n" +
         heading(title + "\n") + "<ul>" + items + "</ul>    </div>\n  </td>\n  <td width=\"40%\">\n" +
         "    <div align=\"center\">\n" + counts + "      </div>  </td>\n</tr>\n</table>\n</div>\n<br>\n";
}

// An item without a link, as it stands when its row is off or its file is missing. It has a line
// break before the closing tag, which a linked item lacks; the tests tell the two forms apart by
// that as well.
std::string plainItem(const std::string &title) { return "<li>" + title + "\n</li>\n"; }

// The code review and metrics items that end each block. Each argument is either plain text or a
// finished link. A plain review title must bring its own line break, a linked one has none, so
// "Code Review (PDF)\n" and link(..., "Code Review (PDF)") are both right here.
std::string codesetItems(const std::string &review, const std::string &csv, const std::string &html) {
  return "<li>" + review + "<br>\n</li>\n<li>Metrics <font size=\"-1\">" + csv + "</font> <font size=\"-1\">" +
         html + "</font><br>\n</li>\n<br>\n";
}

const std::string kSiteTitle = "Navigational&#47;Maintenance view of Project (HTML)";
const std::string kPlainCodeset = codesetItems("Code Review (PDF)\n", "(csv)", "(html)");

// The whole contents page around the given blocks. The image defaults to the one for C, since the
// sample project is a C project.
std::string tocPage(const std::string &blocks, const char *image = "cr_c_explained.jpg") {
  return std::string(kPageHead) +
         "<body bgcolor=\"#eeeeee\" text=\"#000000\">\n<div align='center'><p>&nbsp;</p>\n"
         "<p><font size=\"5\"><b><strong><u><font size=\"+3\">Folivant Reports</font></u></strong></b></font></p>\n"
         "</div>\n<br>\n" +
         blocks + "<div align='center'><p align=\"center\">\n" + heading("Additional Info") +
         "</p>\n</div>\n<font><div align='center'><a href='" + image + "' target='_blank'>How to read Code Review " +
         "output</a></div>\n<br>\n</font></body>\n</html>\n";
}

// Neither argument is escaped here. Callers give the address in its encoded form, so a folder or
// file named x'y is passed as x%27y; a bare apostrophe would end the quoted attribute.
std::string link(const std::string &href, const std::string &text) {
  return "<a href='" + href + "' target='_blank'>" + text + "</a>";
}

TEST_F(TocTest, FramesHeaderAndFooter) {
  publish();
  EXPECT_EQ(page("index.html"), withFolder(kIndex, "100"));
  EXPECT_EQ(page("header.html"), kHeader);
  EXPECT_EQ(page("footer.html"), kFooter);
  for (const char *image : {"ZOT_Logo.gif", "topbar.jpg", "cr_c_explained.jpg"}) EXPECT_TRUE(exists(image)) << image;
  // Only the explanation image of the project's own language is copied; AdaDatabase checks the
  // opposite pair.
  EXPECT_FALSE(exists("cr_ada_explained.jpg"));
}

TEST_F(TocTest, EveryRowOff) {
  publish();
  std::string items = plainItem(kSiteTitle) + plainItem("Qorvex Reports and Analysis of Project") +
                      plainItem("Globals Used") + plainItem("Globals Report") + kPlainCodeset;
  // The page is compared as a whole, so an added, missing or reordered item fails here even if the
  // other tests, which search for parts, still pass.
  EXPECT_EQ(page("toc.html"), tocPage(block("Project: test", items, kProjectCounts)));
  // With ZOT_APIDOC the API documentation item stands second.
  setenv("ZOT_APIDOC", "", 1);
  // The variable was set to an empty value: that it exists is enough to bring the item in. The
  // item is still plain, since its row is off.
  writeToc();
  EXPECT_NE(page("toc.html").find(plainItem(kSiteTitle) +
                                  "<li>ApiDoc <font size=\"-1\">(chm)</font> <font size=\"-1\">(html)</font></li>\n" +
                                  plainItem("Qorvex Reports and Analysis of Project")),
            std::string::npos);
}

TEST_F(TocTest, ARowLinksOnlyToAFileThatExists) {
  // Row 3 is left out; it is the one that ChmLinkNeedsAnExecutableCompiler turns on for the API
  // documentation.
  rowsOn({0, 1, 2, 4, 5, 6});
  // First run with the rows on but none of their files made: the items must look the same as with
  // the rows off.
  writeToc();
  std::string toc = page("toc.html");
  EXPECT_NE(toc.find(plainItem(kSiteTitle) + plainItem("Qorvex Reports and Analysis of Project")), std::string::npos);
  EXPECT_NE(toc.find(kPlainCodeset), std::string::npos);
  for (const char *file : {"nav/index.html", "qorreports/index.html", "ioreports/ioreports.html",
                           "globalreports/globalreports.html", "cr/test.pdf", "metrics/test.csv",
                           "metrics/test/index.html"})
    touch(file);
  writeToc();
  toc = page("toc.html");
  EXPECT_NE(toc.find("<ul><li>" + link("nav/index.html", kSiteTitle) + "</li>\n<li>" +
                     link("qorreports/index.html", "Qorvex Reports and Analysis of Project") + "</li>\n<li>" +
                     link("ioreports/ioreports.html", "Globals Used") + "</li>\n<li>" +
                     link("globalreports/globalreports.html", "Globals Report") + "</li>\n" +
                     codesetItems(link("cr/test.pdf", "Code Review (PDF)"), link("metrics/test.csv", "(csv)"),
                                  link("metrics/test/index.html", "(html)"))),
            std::string::npos)
      << toc;
  // Cr_PdfPerFile "1": the code review is a page.
  cProjSetCrPdfPerFile("1");
  // cr/test.pdf is still there from the run before, yet it must no longer be linked. Once
  // cr/test.html exists the link goes to it, under the unchanged label "Code Review (PDF)".
  writeToc();
  EXPECT_EQ(page("toc.html").find("cr/test.pdf"), std::string::npos);
  touch("cr/test.html");
  writeToc();
  EXPECT_NE(page("toc.html").find(link("cr/test.html", "Code Review (PDF)")), std::string::npos);
}

// Two code sets are published one by one, each with some of its outputs present: x'y has a review
// and an HTML metrics page but no csv, core has a review and a csv but no HTML page. Each set's
// items must link to exactly its own files, and the apostrophe tests the escaping of a set's name.
TEST_F(TocTest, SelectedCodeSets) {
  rowsOn({1, 2});
  cProjSetFvCollectionsAll(0);
  const char *sets[] = {"x'y", "core"};
  // Deliberately not in alphabetical order, so the comparison of positions below shows that the
  // blocks follow the order of selection.
  cProjSetFvCollectionsSelected(sets, 2);
  Collection::AddFile("core", db->path("src/a.c").c_str());
  Collection::AddFile("x'y", db->path("src/B.c").c_str());
  for (const char *file : {"cr/test.pdf", "cr/x'y.pdf", "cr/core.pdf", "metrics/core.csv", "metrics/x'y/index.html"})
    touch(file);
  writeToc();
  std::string toc = page("toc.html");
  // The project's own code review is plain when the sets are published one by one.
  EXPECT_NE(toc.find(plainItem("Globals Report") + codesetItems("Code Review (PDF)\n", "(csv)", "(html)")),
            std::string::npos);
  size_t first = toc.find(heading("Codeset: x&#39;y\n"));
  size_t second = toc.find(heading("Codeset: core\n"));
  ASSERT_NE(first, std::string::npos) << toc;
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // The same name is written in two ways: &#39; in the heading, which is HTML text, and %27 in the
  // addresses.
  EXPECT_NE(toc.find(heading("Codeset: x&#39;y\n") + "<ul>" +
                     codesetItems(link("cr/x%27y.pdf", "Code Review (PDF)"), "(csv)",
                                  link("metrics/x%27y/index.html", "(html)")) +
                     "</ul>"),
            std::string::npos)
      << toc;
  EXPECT_NE(toc.find(heading("Codeset: core\n") + "<ul>" +
                     codesetItems(link("cr/core.pdf", "Code Review (PDF)"), link("metrics/core.csv", "(csv)"),
                                  "(html)") +
                     "</ul>"),
            std::string::npos);
  // Each set has its own counts: one file each.
  EXPECT_NE(toc.find(heading("Codeset: core\n")), std::string::npos);
  EXPECT_EQ(std::count(toc.begin(), toc.end(), '\v'), 0);
  // The search starts at the heading of core, the last block, so the counts found are not those of
  // the project or of x'y. The project has 20 lines in total; the 8 expected here can only be the
  // set's own.
  size_t countsOfCore = toc.find("<td colspan=2>", second);
  ASSERT_NE(countsOfCore, std::string::npos);
  EXPECT_NE(toc.find(row("Total lines", "8"), countsOfCore), std::string::npos);
}

TEST_F(TocTest, OwnHeaderFile) {
  writeFile(db->path("banner.html"), "<html><body>Our banner</body></html>\n");
  cProjSetFvTocHeader(db->path("banner.html").c_str());
  cProjSetFvTocHeaderHeight("140");
  writeToc();
  EXPECT_EQ(page("header.html"), "<html><body>Our banner</body></html>\n");
  // The height applies to the frameset in index.html, while the header file itself is taken over
  // unchanged.
  EXPECT_EQ(page("index.html"), withFolder(kIndex, "140"));
  // A header file that is not there: the standard header stands in.
  cProjSetFvTocHeader(db->path("gone.html").c_str());
  writeToc();
  EXPECT_EQ(page("header.html"), kHeader);
}

TEST_F(TocTest, ChmLinkNeedsAnExecutableCompiler) {
  setenv("ZOT_APIDOC", "1", 1);
  // Both outputs of the API documentation exist from the start, so within the cases only the
  // compiler decides whether the chm file is linked.
  rowsOn({3});
  touch("apidoc/apidoc.chm");
  touch("apidoc/index.html");
  std::string compiler = db->path("hhc");
  writeFile(compiler, "#!/bin/sh\n");
  const std::string chm = link("apidoc/apidoc.chm", "(chm)");
  struct ChmCase {
    const char *path;  // null: none set
    int mode;
    bool linked;
  };
  // No path, a file that may not be executed, the same file made executable, and a path with no
  // file behind it. Only the third gives a link.
  const ChmCase cases[] = {{nullptr, 0755, false}, {"hhc", 0644, false}, {"hhc", 0755, true}, {"none", 0755, false}};
  for (const ChmCase &c : cases) {
    SCOPED_TRACE(c.path ? c.path : "none set");
    // The mode is set on the real file in every case, also where the path names none or another
    // one. In the last case hhc is therefore executable, and the link is missing only because the
    // path leads elsewhere.
    chmod(compiler.c_str(), c.mode);
    SetChmCompiler(c.path ? db->path(c.path).c_str() : nullptr);
    writeToc();
    std::string toc = page("toc.html");
    EXPECT_EQ(toc.find(chm) != std::string::npos, c.linked) << toc;
    // The HTML form needs no compiler, so its link is there in every case.
    EXPECT_NE(toc.find(link("apidoc/index.html", "(html)")), std::string::npos);
  }
  cProjSetApidocChmCreateOutput("0");
  writeToc();
  EXPECT_EQ(page("toc.html").find(chm), std::string::npos);
}

TEST_F(TocTest, AdaDatabase) {
  open(2);
  // The images copied by the run lie below this home, so it is set again after the other database
  // is opened.
  zothomeSet(kSourceHome.c_str());
  publish();
  EXPECT_TRUE(exists("cr_ada_explained.jpg"));
  EXPECT_FALSE(exists("cr_c_explained.jpg"));
  EXPECT_NE(page("toc.html").find(link("cr_ada_explained.jpg", "How to read Code Review output")), std::string::npos);
}

TEST_F(TocTest, NamesAreEscaped) {
  std::filesystem::create_directories(out);
  // The constructor alone writes the contents page, so nothing further is called before reading
  // it. The output folder is made beforehand because no publishing run has created it.
  Toc toc("a&b<c>", out.c_str(), dirsGetConf());
  EXPECT_NE(page("toc.html").find(heading("Project: a&amp;b&lt;c&gt;\n")), std::string::npos);
}

TEST_F(TocTest, NothingAfterAStop) {
  // The stop is set before the run begins, so not even the first page may appear.
  fv_StopSet();
  writeToc();
  EXPECT_FALSE(exists("toc.html"));
  EXPECT_FALSE(exists("index.html"));
}

// Values are cut, not rounded: 12.9 shows as 12% and 1.99 as 1. A value that cuts to 0 gives no
// row, so 0.6 is dropped just as 0 is. Some metrics stay hidden whatever their value, such as
// CountStmtExe with 5, and a metric without a label of its own, such as MaxNesting, is shown by
// its name.
TEST(TocCounts, RowsOfTheCountsTable) {
  struct CountCase {
    const char *metric;
    double value;
    const char *label, *shown;  // null label: no row
  };
  const CountCase cases[] = {
      {"CountLine", 20, "Total lines", "20"},     {"PercentComment", 12.9, "Comments", "12%"},
      {"CountDeclFile", 0.6, nullptr, nullptr},   {"CountLineCode", 0, nullptr, nullptr},
      {"CountLineCodeDecl", 5, nullptr, nullptr}, {"CountStmtExe", 5, nullptr, nullptr},
      {"CountLineInactive", 5, nullptr, nullptr}, {"CountLineCodeExe", 5, nullptr, nullptr},
      {"CountStmtDecl", 5, nullptr, nullptr},     {"MaxNesting", 3, "MaxNesting", "3"},
      {"CountDeclLibunit", 2, "Libunits", "2"},   {"CountDeclSubprogram", 1.99, "Subprogram", "1"},
      {"CountDeclModule", 7, "Module", "7"},      {"CountDeclMethodAll", 3, "Methods", "3"},
      {"CountLineBlank", 4, "Blank lines", "4"},  {"CountLineComment", 4, "Comment lines", "4"},
      {"CountDeclClass", 1, "Classes", "1"},      {"CountDeclFunction", 2, "Functions", "2"},
  };
  for (const CountCase &c : cases) {
    SCOPED_TRACE(c.metric);
    // row is called only when a label is given, because a std::string must not be built from a
    // null pointer.
    EXPECT_EQ(tocCountRow(c.metric, c.value), c.label ? row(c.label, c.shown) : "");
  }
}

TEST(ChmCompiler, PathIsOnlyWhatWasSet) {
  EXPECT_EQ(GetChmCompiler(), nullptr);  // no file association to ask
  EXPECT_EQ(findChmCompiler(), nullptr);
  SetChmCompiler("/opt/hhc");
  EXPECT_STREQ(GetChmCompiler(), "/opt/hhc");
  // The getter hands back the path as it was set, without looking at the disk; whether the
  // compiler can be run is a separate question, and here the answer is no.
  EXPECT_EQ(fvChmCompilerUsable(), 0);
  SetChmCompiler(nullptr);
  EXPECT_EQ(GetChmCompiler(), nullptr);
}

}  // namespace
