// The C/C++ reports' own pages: one golden page per family in page mode 0,
// the links across split pages ([xref] pages, trees on their root's page,
// split tables), the unused pages' file and line links, escaping in every
// family, and the text and HTML reports of one run in the same order. The
// publishing fixture's sample project gets one more file here, whose names,
// type text and comment need escaping and whose two objects are unused.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "project/c_report_settings.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_reports.h"
#include "publish/reports/report_html.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/writer.h"
#include "tests/publish/c_report_fixture.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_checks.h"

namespace {

namespace fs = std::filesystem;

// Writes a sample C/C++ database, produces the HTML reports from it and checks the pages as text.
// The usual path is generate, which clears the site folder, selects the reports, sets the page
// mode and runs them; helpers then find the written pages by base name or by anchor. Two tests
// drive the page writer directly instead, in the order begin, source pages, report begin, entries,
// report end, end. Expected links are built from entity ids, because an id is both the anchor on a
// report page and the file name of a source page.
bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

std::string id(QdbEntity *entity) { return std::to_string(qdbEntityId(entity)); }

// A missing name is recorded as a failure but does not stop the test: the null pointer is returned
// to the caller.
QdbEntity *named(const char *name) {
  QdbEntity *found = dbEntity(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The entity of a name read from a file: the sample writes one operator< in each of three files.
QdbEntity *namedIn(const char *name, const char *file) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++) {
    QdbEntity *container = qdbEntityContainer(all[i]);
    // An entity without a container is passed over before the container's name is asked for. The
    // first match wins, so the name has to be unique within the file.
    if (strcmp(qdbEntityName(all[i]), name) == 0 && container && strcmp(qdbEntityName(container), file) == 0)
      return all[i];
  }
  ADD_FAILURE() << "no " << name << " in " << file;
  return nullptr;
}

// The file whose comment, type text and names need escaping; both its objects are unused.
const char *const kEscapeSource =
    "map<int, char*> table;\n"
    "/* keeps <b>bold</b> & more */\n"
    "int other;\n";

class CReportPages : public CReportTest {
 protected:
  void SetUp() override {
    // The base class puts the report options back to their defaults and registers the callback, so
    // it runs before anything is written.
    CReportTest::SetUp();
    SampleProject(db).write();
    writeFile(db.path("src/esc.c"), kEscapeSource);
    db.begin();
    // Comment association is on just while this file is written, so that the comment above other
    // is stored with it and the dictionary has marked-up text to escape.
    qdbWriteCommentAssociation(1);
    QdbWEntity *file = db.file("src/esc.c", "c code file");
    db.ref(file, db.entity("table", "c object global", nullptr, nullptr, "map<int, char*>"), "c define", 1, 17);
    db.ref(file, db.entity("other", "c object global"), "c define", 3, 5);
    db.endFile();
    qdbWriteCommentAssociation(0);
    db.end();
  }

  std::string site() const { return out("html"); }
  std::string page(const std::string &name) const { return readFile(site() + "/" + name); }
  bool exists(const std::string &name) const { return fs::exists(site() + "/" + name); }

  // Every report on (or the given ones) into the site; the run's result.
  int generate(int pageMode, int splitSize = 250, std::vector<const char *> titles = {}) {
    // Some tests generate more than once. Pages left from an earlier mode or split size could
    // satisfy a check or hide a missing page.
    fs::remove_all(site());
    // An empty list stands for all reports, so a run without any report cannot be asked for here.
    if (titles.empty()) selectAll();
    else creportSelect(int(titles.size()), titles.data());
    // Mode 0 gives one page per report, mode 1 a page per letter such as invocation_B.html, and
    // mode 2 numbered pages such as dictionary_0.html, divided by the split size.
    creportSetHtml(site().c_str(), pageMode, splitSize);
    return creportGenerate();
  }

  // The pages of a report's base name (base.html or base_<key>.html).
  std::vector<std::string> pagesOf(const std::string &base) const {
    std::vector<std::string> found;
    for (const std::string &path : site_checks::pages(site())) {
      // The underscore belongs to the match: dictionary finds dictionary.html and
      // dictionary_0.html, but no report whose name merely begins with the same letters.
      std::string name = fs::path(path).filename().string();
      if (name == base + ".html" || name.rfind(base + "_", 0) == 0) found.push_back(name);
    }
    return found;
  }
  // The page of a report that holds an anchor.
  std::string pageWithAnchor(const std::string &base, const std::string &anchor) const {
    for (const std::string &name : pagesOf(base))
      if (site_checks::anchors(site() + "/" + name).count(anchor)) return name;
    return "";
  }
};

// Regenerate with QORVEX_UPDATE_GOLDEN=1 after a deliberate change, and read the diff.
TEST_F(CReportPages, OnePagePerFamilyMatchesItsGoldenCopy) {
  ASSERT_EQ(generate(0), 0);
  for (const char *name : {"dictionary.html", "function_xref.html", "funccpx.html", "projmr.html",
                           "function_unused.html", "invocation.html", "contents_file.html", "inc_xref.html"}) {
    std::string golden = std::string(QORVEX_TEST_FIXTURES) + "/reports/pages_" + name;
    // In an update run the comparison that follows reads back what was just written and so passes.
    // The explicit checks further down do not depend on the golden files and still test the
    // content.
    if (getenv("QORVEX_UPDATE_GOLDEN")) writeFile(golden, page(name));
    EXPECT_EQ(page(name), readFile(golden)) << name;
  }
  QdbEntity *compare = namedIn("operator<", "a.c"), *called = namedIn("operator<", "B.c"), *a = named("a.c");
  QdbEntity *table = named("table");
  std::string dictionary = page("dictionary.html");
  EXPECT_TRUE(has(dictionary, "\n<a name=\"" + id(compare) + "\"><b>operator&lt;</b></a>   (Function)<a href=\"function_xref.html#" +
                                  id(compare) + "\">[xref]</a>\n   [<a href=\"" + id(a) + ".html#4\">a.c, 4</a>]\n"))
      << dictionary;
  // The slash of a closing tag is escaped as well, as &#47;, not just the angle brackets and the
  // ampersand.
  EXPECT_TRUE(has(dictionary, "<font color=\"#FF0000\">keeps &lt;b&gt;bold&lt;&#47;b&gt; &amp; more</font>\n"));
  EXPECT_TRUE(has(dictionary, "<a href=\"object_xref.html#" + id(table) + "\">[xref]</a>"));

  std::string xref = page("function_xref.html");
  EXPECT_TRUE(has(xref, "\n<a href=\"dictionary.html#" + id(compare) + "\">operator&lt;</a><a name=\"" + id(compare) +
                            "\"> </a>   (Function)\n"));
  EXPECT_TRUE(has(page("funccpx.html"), "<td>Paths</td></tr>\n"));
  EXPECT_TRUE(has(page("funccpx.html"), "</pre><p><table BORDER CELLPADDING=4><tr><td>Function</td>"));
  EXPECT_TRUE(has(page("invocation.html"), "| <a href=\"dictionary.html#" + id(called) + "\">operator&lt;</a>\n"));
  // The file added in SetUp is among these six, so another file written there changes this number.
  EXPECT_TRUE(has(page("projmr.html"), "<b>Files:</b>                        6\n"));
  // Values stand under their own headings: Inactive before Code, as the head has them.
  EXPECT_TRUE(has(page("funcm.html"), "<td><a href=\"glossary.html#Inactive\">Inactive</a></td><td><a "
                                      "href=\"glossary.html#Code\">Code</a></td>"));
  EXPECT_TRUE(has(page("funcm.html"), ">operator&lt;</a></td><td>5</td><td>0</td><td>0</td><td>0</td><td>5</td>"));
}

TEST_F(CReportPages, UnlinkableEntitiesAndReferencesWithoutOtherEnd) {
  // Without a dictionary in the run there is no page for the name to link to. It is written in
  // bold instead, and the anchor stays for links from elsewhere.
  ASSERT_EQ(generate(0, 250, {"Function Cross Reference"}), 0);
  QdbEntity *compare = namedIn("operator<", "a.c");
  EXPECT_TRUE(has(page("function_xref.html"),
                  "\n<b>operator&lt;</b><a name=\"" + id(compare) + "\"> </a>   (Function)\n"));

  // A reference line whose other end has no name ends right after its place.
  fs::remove_all(site());
  fs::create_directories(site());
  ASSERT_EQ(creporthtmlBegin(site().c_str(), 0, 250, 0), 1);
  EXPECT_EQ(creporthtmlReportBegin(CREP_MACROS), 1);
  // The results match the lines written: an empty line, the name and the declared type make 3, and
  // each reference below adds 1.
  EXPECT_EQ(creporthtmlEntity(CREP_MACROS, named("LIMIT"), "LIMIT", nullptr, "10"), 3);
  // With no entity and an empty name the line ends at the bracket, without trailing blanks. The
  // next reference has a name and gets three blanks and the escaped text after its place.
  EXPECT_EQ(creporthtmlRef("Define", "x.h", "1", named("x.h"), 4, nullptr, ""), 1);
  EXPECT_EQ(creporthtmlRef("Use", "a.c", "2", named("a.c"), 2, named("a&b"), "a&b"), 1);
  EXPECT_EQ(creporthtmlReportEnd(CREP_MACROS), 1);
  creporthtmlEnd();
  std::string macros = page("macro_xref.html");
  EXPECT_TRUE(has(macros, "\n<b>LIMIT</b><a name=\"" + id(named("LIMIT")) + "\"> </a>\n  Declared as: 10\n")) << macros;
  EXPECT_TRUE(has(macros, "    Define   [x.h, 1]\n    Use   [a.c, 2]   a&amp;b\n")) << macros;
}

TEST_F(CReportPages, XrefLinksNameThePageThatHoldsTheEntity) {
  ASSERT_EQ(generate(2, 2), 0);
  QdbEntity *compare = namedIn("operator<", "a.c");
  // Both pages are looked up by the entity's anchor, so the test need not know on which numbered
  // page the split puts it.
  std::string dictionaryPage = pageWithAnchor("dictionary", id(compare));
  std::string xrefPage = pageWithAnchor("function_xref", id(compare));
  ASSERT_FALSE(dictionaryPage.empty());
  ASSERT_FALSE(xrefPage.empty());
  EXPECT_NE(dictionaryPage.substr(dictionaryPage.find('_')), xrefPage.substr(xrefPage.find('_')));
  EXPECT_TRUE(has(page(dictionaryPage), "<a href=\"" + xrefPage + "#" + id(compare) + "\">[xref]</a>"));
  EXPECT_EQ(site_checks::deadLinks(site()), std::vector<std::string>{});
}

TEST_F(CReportPages, NoXrefLinkWhereTheCrossReferenceLeavesTheEntityOut) {
  // Switched off in the project's selection, or left out of the run: no link either way.
  cProjSetReportEnabled("Function Cross Reference", 0);
  ASSERT_EQ(generate(0), 0);
  EXPECT_FALSE(has(page("dictionary.html"), "function_xref"));
  // The project's switch goes back on before the second run. Left off, it would be enough to
  // suppress the link, and the check could not show that leaving the report out of the run does
  // the same.
  cProjSetReportEnabled("Function Cross Reference", 1);
  ASSERT_EQ(generate(0, 250, {"Data Dictionary", "Object Cross Reference"}), 0);
  std::string dictionary = page("dictionary.html");
  EXPECT_FALSE(has(dictionary, "function_xref"));
  // The object report is both switched on and part of the run, so its links have to be there; this
  // shows that cross reference links have not vanished altogether.
  EXPECT_TRUE(has(dictionary, "object_xref.html#"));
  // Unresolved entities are left out of the object report when hidden, and so is their link.
  EXPECT_EQ(site_checks::deadLinks(site()), std::vector<std::string>{});
}

TEST_F(CReportPages, ATreeStaysOnItsRootsPage) {
  ASSERT_EQ(generate(1), 0);
  // The root decides the page: b_main lies under B, and the operator it calls is printed below it
  // there, though its link leads to the dictionary page for O.
  std::string b = page("invocation_B.html");
  EXPECT_TRUE(has(b, "\n<a href=\"dictionary_B.html#" + id(named("b_main")) + "\">b_main</a>\n| <a href=\"dictionary_O.html#" +
                         id(namedIn("operator<", "B.c")) + "\">operator&lt;</a>\n"))
      << b;
  EXPECT_FALSE(has(page("invocation_O.html"), "b_main"));
  // Without empty trees, the letters of functions that call nothing get no page and no link.
  creportSetEmptyInv(0);
  ASSERT_EQ(generate(1), 0);
  EXPECT_FALSE(exists("invocation_M.html"));
  EXPECT_EQ(site_checks::deadLinks(site()), std::vector<std::string>{});
}

TEST_F(CReportPages, SplitTablesRepeatTheirHeadAndLinkPaths) {
  ASSERT_EQ(generate(2, 1), 0);
  std::vector<std::string> pages = pagesOf("funccpx");
  ASSERT_EQ(pages.size(), 2u);
  for (const std::string &name : pages) {
    std::string text = page(name);
    size_t head = text.find("</pre><p><table BORDER CELLPADDING=4><tr><td>Function</td>");
    EXPECT_NE(head, std::string::npos) << name;
    // The second search starts one character behind the first hit, so it finds a second head and
    // not the same one again.
    EXPECT_EQ(text.find("</pre><p><table", head + 1), std::string::npos) << name;
    EXPECT_TRUE(has(text, "<td><a href=\"glossary.html#Paths\">Paths</a></td></tr>\n")) << name;
    size_t end = text.find("</table><p><hr>\n");
    ASSERT_NE(end, std::string::npos) << name;
    // The search begins at the end of the table, so the split index has to follow it and cannot
    // lie inside it.
    EXPECT_NE(text.find("<FORM NAME=\"Splitindex\"", end), std::string::npos) << name;
  }
  std::vector<std::string> files = pagesOf("filem");
  ASSERT_FALSE(files.empty());
  // This head has a blank after CELLPADDING=4 that the function table lacks, and the comparison is
  // exact.
  EXPECT_TRUE(has(page(files[0]), "</pre><p><table BORDER CELLPADDING=4 ><tr><td>File</td>"));
}

TEST_F(CReportPages, UnusedPagesLinkLinesOnlyIntoPagesThatExist) {
  fs::create_directories(site());
  QdbEntity *a = named("a.c"), *b = named("B.c");
  ASSERT_EQ(creporthtmlBegin(site().c_str(), 0, 250, 0), 1);
  // Only a.c gets a source page, and it is written before the report because the report links a
  // file and its lines only where such a page exists. B.c below therefore stays plain bold text.
  ASSERT_GT(creporthtmlSourceAnnotate(a, qdbEntityNameLong(a)), 0);
  EXPECT_EQ(creporthtmlReportBegin(CREP_UNUSED_FUNCTIONS), 1);
  // The result is again the number of lines, here an empty one and the file name. Closing the
  // file's group writes none and gives 0.
  EXPECT_EQ(creporthtmlUnusedFile(b, "B.c"), 2);
  EXPECT_EQ(creporthtmlUnusedItem(named("b_main"), "b_main", "1", 3), 1);
  EXPECT_EQ(creporthtmlUnusedFileEnd(), 0);
  EXPECT_EQ(creporthtmlUnusedFile(a, "a.c"), 2);
  EXPECT_EQ(creporthtmlUnusedItem(named("count"), "count", "5", 1), 1);
  EXPECT_EQ(creporthtmlUnusedItem(named("b_main"), "b_main", "0", 1), 1);  // no definition place
  EXPECT_EQ(creporthtmlUnusedFileEnd(), 0);
  EXPECT_EQ(creporthtmlReportEnd(CREP_UNUSED_FUNCTIONS), 1);
  creporthtmlEnd();
  std::string text = page("function_unused.html");
  EXPECT_TRUE(has(text, "\n<b>B.c</b>\n    b_main   <b>1</b>\n")) << text;
  EXPECT_TRUE(has(text, "\n<a href=\"" + id(a) + ".html\"><b>a.c</b></a>\n    count  <a href=\"" + id(a) + ".html#5\"><b>5</b></a>\n"))
      << text;
  EXPECT_FALSE(has(text, "#0\"")) << text;
  EXPECT_TRUE(has(text, "    b_main <b>0</b>\n")) << text;
}

TEST_F(CReportPages, AllItemsOfAFileStayOnItsPage) {
  // A split size of 1 asks for a break as early as possible, and in mode 1 other and table begin
  // with different letters. They still share a page because the file's group is kept whole.
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(generate(mode, 1), 0);
    bool found = false;
    for (const std::string &name : pagesOf("object_unused")) {
      std::string text = page(name);
      if (!has(text, "<b>esc.c</b>")) continue;
      found = true;
      EXPECT_TRUE(has(text, ">other</a>")) << name;
      EXPECT_TRUE(has(text, ">table</a>")) << name;
    }
    // Without this, a run in which no page names esc.c would pass, since the loop would have
    // checked nothing.
    EXPECT_TRUE(found);
    EXPECT_EQ(site_checks::deadLinks(site()), std::vector<std::string>{});
  }
}

TEST_F(CReportPages, TextFromTheDatabaseIsEscapedInEveryFamily) {
  ASSERT_EQ(generate(0), 0);
  // Each page has to show the escaped text, so the search for raw text below cannot pass merely
  // because a name is missing. The plain name table does the same for the unused objects page.
  std::map<std::string, std::vector<std::string>> shown = {
      {"dictionary.html", {"operator&lt;", "vector&lt;int&gt;", "a&amp;b", "keeps &lt;b&gt;bold&lt;&#47;b&gt; &amp; more"}},
      {"object_xref.html", {"a&amp;b", "Declared as: map&lt;int, char*&gt;"}},
      {"type_xref.html", {"vector&lt;int&gt;"}},
      {"function_xref.html", {"operator&lt;"}},
      {"contents_file.html", {"operator&lt;", "vector&lt;int&gt;", "a&amp;b"}},
      {"invocation.html", {"operator&lt;"}},
      {"funccpx.html", {"operator&lt;"}},
      {"classm.html", {"vector&lt;int&gt;"}},
      {"object_unused.html", {"table"}},
  };
  for (const auto &[name, texts] : shown)
    for (const std::string &text : texts) EXPECT_TRUE(has(page(name), text)) << name << ": " << text;
  for (const std::string &path : site_checks::pages(site())) {
    // Source pages are named by entity id and so begin with a digit. The cast is needed because
    // isdigit is undefined for negative char values.
    if (isdigit(static_cast<unsigned char>(fs::path(path).filename().string()[0]))) continue;  // source pages
    std::string text = readFile(path);
    for (const char *raw : {"operator<", "vector<int>", "a&b", "map<int", "<b>bold"}) {
      size_t at = text.find(raw);
      // The message is evaluated only when the check fails. That matters, because with nothing
      // found the start passed to substr would lie far beyond the end of the text and throw.
      EXPECT_EQ(at, std::string::npos) << path << ": " << text.substr(at < 40 ? 0 : at - 40, 80);
    }
  }
}

// The analyser's report run alone writes the pages and the separate text files.
TEST_F(CReportPages, TheAnalysersReportRunWritesPagesAndSeparateFiles) {
  // Everything is set through the project here and not through the creport functions, since
  // qorcReport is expected to take its settings from there.
  cProjSetHtml(1);
  cProjSetHtmlDir(site().c_str());
  cProjSetHtmlOption(2);
  cProjSetReport(1);
  cProjSetSep(1);
  // The prefix contains a folder, so the separate files land in out/text, where they can be
  // counted: one for each report.
  cProjSetSepPrefix(out("text/rep").c_str());
  EXPECT_EQ(qorcReport(HostLog::callback), 0);
  for (const char *name : {"index.html", "table_of_contents.html", "dictionary_0.html", "funccpx_0.html", "projmr.html"})
    EXPECT_TRUE(exists(name)) << name;
  std::vector<std::string> texts;
  for (const auto &entry : fs::directory_iterator(out("text"))) texts.push_back(entry.path().filename().string());
  EXPECT_EQ(texts.size(), size_t(CREP_REPORTS));
  EXPECT_EQ(site_checks::deadLinks(site()), std::vector<std::string>{});
}

// The dictionary's names in the text file and on the HTML pages, in the order each shows them.
TEST_F(CReportPages, TextAndHtmlListTheEntitiesInOneOrder) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    creportSetText(out("all.txt").c_str());
    ASSERT_EQ(generate(mode, 3), 0);
    std::string text = readFile(out("all.txt"));
    std::vector<std::string> fromText, fromHtml;
    // The text file holds all reports one after another. Cutting it from the dictionary's title to
    // the next report's title keeps names from other reports out of the list.
    size_t start = text.find("Data Dictionary Summary Report"), stop = text.find("File Contents Report");
    static const std::regex textLine(R"(\n\n([^\n]+)   \([^\n]*\)\n)");
    std::string part = text.substr(start, stop - start);
    for (std::sregex_iterator m(part.begin(), part.end(), textLine), end; m != end; ++m) fromText.push_back((*m)[1]);
    std::vector<std::string> pages = pagesOf("dictionary");
    if (mode == 1) {  // letter pages in key order: Non-Alpha first, then A to Z
      std::sort(pages.begin(), pages.end(), [](const std::string &x, const std::string &y) {
        bool nx = has(x, "Non-Alpha"), ny = has(y, "Non-Alpha");
        return nx != ny ? nx : x < y;
      });
    } else if (mode == 2) {
      // The page numbers are compared as numbers, because as text dictionary_10 would come before
      // dictionary_2. The conversion stops at the dot of the file extension.
      std::sort(pages.begin(), pages.end(), [](const std::string &x, const std::string &y) {
        return std::stoi(x.substr(x.find('_') + 1)) < std::stoi(y.substr(y.find('_') + 1));
      });
    }
    static const std::regex htmlLine(R"(<a name="\d+"><b>([^<]*)</b></a>)");
    for (const std::string &name : pages) {
      std::string html = page(name);
      // Names on the pages are escaped while the text file has them raw, so operator&lt; is turned
      // back into operator< before the lists are compared.
      for (std::sregex_iterator m(html.begin(), html.end(), htmlLine), end; m != end; ++m)
        fromHtml.push_back(site_checks::unescapeHtml((*m)[1]));
    }
    // Two empty lists would be equal, so a pattern that no longer matches anything has to fail
    // here.
    EXPECT_FALSE(fromText.empty());
    EXPECT_EQ(fromHtml, fromText);
  }
}

}  // namespace
