// Annotated source pages: colour lines, a C page with tabs, a comment over
// three lines, inactive blocks and linked identifiers, a file without
// lexemes, frame files, assembler pages, and the checks every page of a
// published report folder passes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "project/c_report_settings.h"
#include "project/c_settings.h"
#include "publish/escape.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/source_pages.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/publish/c_report_fixture.h"
#include "tests/publish/site_checks.h"
#include "tests/publish/sample_project.h"
#include "tests/base/ci_skip.h"

namespace {

bool has(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// A page with its temporary folder named DIR, against its golden copy; QORVEX_UPDATE_GOLDEN=1 writes the copy.
void expectGolden(std::string text, const std::string &folder, const char *name) {
  for (const std::string &shown : {folder, escHtml(folder), std::filesystem::path(folder).filename().string()})
    for (size_t at; (at = text.find(shown)) != std::string::npos;) text.replace(at, shown.size(), "DIR");
  std::string golden = std::string(QORVEX_TEST_FIXTURES) + "/reports/" + name;
  if (getenv("QORVEX_UPDATE_GOLDEN")) writeFile(golden, text);
  EXPECT_EQ(text, readFile(golden)) << name;
}

TEST(ReportColourList, LinesAndRoles) {
  EXPECT_EQ(ReportColours::value("Keywords,1,0,111,221"), "006FDD");
  EXPECT_EQ(ReportColours::value("Short,1,255"), "FF0000");
  EXPECT_EQ(ReportColours::value("Name"), "000000");
  ReportColours colours;
  const char *lines[] = {"Keywords,1,0,111,221", "Class Names,0,1,2,3", "Keywords,0,9,9,9"};
  colours.load(lines, 3);
  EXPECT_STREQ(colours.byName("Keywords"), "006FDD");
  EXPECT_EQ(colours.index("Class Names"), 2);
  EXPECT_EQ(colours.index("Other"), 0);
  ReportColours::Roles roles = colours.roles();
  EXPECT_EQ(roles.keyword, "006FDD");
  EXPECT_EQ(roles.comment, "FF0000");
  EXPECT_EQ(roles.inactive, "FF8080");
  EXPECT_TRUE(has(colours.classes(), "font.2 { color: #010203;} <!-- Class Names -->\n"));
}

class SourcePages : public CReportTest {
 protected:
  std::string site() { return out("html"); }
  int id(const char *name) { return qdbEntityId(dbEntity(name)); }
  std::string page(QdbEntity *file) { return readFile(site() + "/" + std::to_string(qdbEntityId(file)) + ".html"); }

  // c.c on disk: a tab at column 5 and at column 8, a comment over three lines, an inactive block in
  // mid-file and one at its end; x is defined on line 1 and used on line 6.
  QdbEntity *cFile() {
    const std::string text =
        "int\tx;\n"            // 1
        "int abcdefg\t;\n"     // 2
        "/* one\n"             // 3
        "two\n"                // 4
        "three */\n"           // 5
        "int y = x;\n"         // 6
        "#if 0\n"              // 7
        "int dead;\n"          // 8
        "#endif\n"             // 9
        "int fz;\n"           // 10
        "#if 0\n"              // 11
        "int gone;\n";         // 12
    writeFile(db.path("c.c"), text);
    db.begin();
    QdbWEntity *file = db.file("c.c", "c code file");
    QdbWEntity *x = db.entity("x", "c object global");
    db.ref(file, x, "c define", 1, 5);
    QdbWEntity *y = db.entity("y", "c object global");
    db.ref(file, y, "c define", 6, 5);
    db.ref(y, x, "c use", 6, 9);
    db.ref(file, db.entity("fz", "c function"), "c define", 10, 5);
    qdbWriteInactive(8, 8);
    qdbWriteInactive(12, 12);
    db.endFile();
    db.end();
    return dbEntity("c.c");
  }
  void generate(int pageMode = 0) {
    selectAll();
    creportSetHtml(site().c_str(), pageMode, 250);
    ASSERT_EQ(creportGenerate(), 0);
  }
};

TEST_F(SourcePages, ACPage) {
  const char *colours[] = {"Keywords,1,0,111,221", "Function Names,0,1,2,3"};
  cProjSetRepColors(colours, 2);
  QdbEntity *file = cFile();
  generate();
  std::string text = page(file);
  expectGolden(text, db.dir(), "page_c.html");
  // Tabs: to column 8 from column 3 after "int", from column 11 to 16. A linked identifier without category
  // has class 0, one of a listed category that colour's position.
  EXPECT_TRUE(has(text, "int     <a class=\"0\" href=\"dictionary.html#" + std::to_string(id("x")) + "\">x</a>"))
      << text;
  EXPECT_TRUE(has(text, "<a class=\"2\" href=\"dictionary.html#" + std::to_string(id("fz")) + "\">fz</a>")) << text;
  EXPECT_TRUE(has(text, "abcdefg     "));  // column 11: 5 blanks to 16
  // The comment keeps its colour over its lines, which keep their anchors.
  size_t comment = text.find("/* one");
  ASSERT_NE(comment, std::string::npos);
  EXPECT_TRUE(has(text.substr(comment), "<a name=\"4\">")) << text;
  EXPECT_TRUE(has(text, "<a name=\"4\"><font  color=\"#000000\" size=-1>    4</font></a> <font color=\"#FF0000\">two"));
  // The inactive block in mid-file, and the one that ends the file.
  EXPECT_TRUE(has(text, "</font>\n<div class=\"i\"><a name=\"8\">")) << text;
  EXPECT_TRUE(has(text, "</font></div><a name=\"9\">")) << text;
  EXPECT_TRUE(has(text, "gone;</font></div>")) << text;
  EXPECT_TRUE(has(text, "div.i { background: #FF8080; }"));
  // The frame file under the file's own folder.
  std::string relative = qdbEntityNameRelative(file);
  std::string folder = relative.substr(0, relative.rfind('/'));
  EXPECT_TRUE(has(readFile(site() + "/" + folder + "/c_c.html"),
                  "<FRAME SRC=\"../" + std::to_string(qdbEntityId(file)) + ".html\">"))
      << relative;
}

// The categories are read once per process: the switch is tried in a fresh run of this test program.
TEST_F(SourcePages, WithHighlightSwitchedOffIdentifiersHaveClassZero) {
  if (!getenv("ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT")) {
    ChildOutput child = runInChild(
        [] {
          setenv("ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT", "1", 1);
          execl("/proc/self/exe", "source_pages_test",
                "--gtest_filter=SourcePages.WithHighlightSwitchedOffIdentifiersHaveClassZero", (char *)nullptr);
        },
        true);
    EXPECT_EQ(child.status, 0) << child.out;
    EXPECT_TRUE(has(child.out, "[  PASSED  ] 1 test")) << child.out;
    return;
  }
  const char *colours[] = {"Keywords,1,0,111,221", "Function Names,0,1,2,3"};
  cProjSetRepColors(colours, 2);
  QdbEntity *file = cFile();
  generate();
  std::string text = page(file);
  EXPECT_TRUE(has(text, "<a class=\"0\" href=\"dictionary.html#" + std::to_string(id("fz")) + "\">fz</a>")) << text;
}

TEST_F(SourcePages, AFileWithoutLexemes) {
  db.oneFile("gone.c", "c code file", {{"f", "c function"}});
  QdbEntity *file = dbEntity("gone.c");
  creportSetHtml(site().c_str(), 0, 250);
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_TRUE(has(page(file), "No information found for file in project database."));
  std::filesystem::create_directories(site());
  EXPECT_EQ(creporthtmlSourceAnnotate(file, db.path("gone.c").c_str()), 0);
}

TEST_F(SourcePages, FrameFilesStayBelowTheReportFolder) {
  db.begin();
  for (const char *path : {"x/y/a.b.c", "x/../../up.c"}) {
    db.file(path, "c code file");
    db.endFile();
  }
  db.end();
  generate();
  int frames = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(db.dir())) {
    std::string path = entry.path().string(), name = entry.path().filename().string();
    if (name != "a_b_c.html" && name != "up_c.html") continue;
    frames++;
    ASSERT_EQ(path.rfind(site() + "/", 0), 0u) << path;  // below the report folder
    std::string below = path.substr(site().size() + 1), up;
    for (char c : below)
      if (c == '/') up += "../";
    std::string file = name == "a_b_c.html" ? "a.b.c" : "up.c";
    EXPECT_TRUE(has(readFile(path), "<FRAME SRC=\"" + up + std::to_string(id(file.c_str())) + ".html\">")) << path;
  }
  EXPECT_EQ(frames, 2);
  EXPECT_TRUE(filExists((site() + "/x/y/a_b_c.html").c_str()) || frames == 2);
}

TEST_F(SourcePages, AssemblerPages) {
  writeFile(db.path("s.asm"), "mov eax, 1 % 2 ; a < b\nret\n");
  db.oneFile("s.asm", "c asm file", {});
  QdbEntity *file = dbEntity("s.asm");
  std::filesystem::create_directories(site());
  creporthtmlBegin(site().c_str(), 0, 250, 0);  // no assembler chosen: the text escaped, without anchors
  EXPECT_EQ(creporthtml_AsmAnnotate(file, db.path("s.asm").c_str()), 1);
  creporthtmlEnd();
  std::string plain = page(file);
  EXPECT_TRUE(has(plain, "mov eax, 1 % 2 ; a &lt; b\nret\n")) << plain;
  EXPECT_FALSE(has(plain, "<a name=\"1\">"));
  cProjSetAssembler("MASM IA32");
  cProjSetExtAsm("asm s");
  generate();
  std::string lexed = page(file);
  expectGolden(lexed, db.dir(), "page_asm.html");
  EXPECT_TRUE(has(lexed, "<a name=\"1\">")) << lexed;
  EXPECT_TRUE(has(lexed, "<a name=\"2\">")) << lexed;
  EXPECT_TRUE(has(lexed, "%")) << lexed;
  EXPECT_TRUE(has(lexed, "&lt;")) << lexed;
}

// The report folder of a publishing run in each page mode passes the HTML check, and its fixed pages
// and source pages hold no dead link (the dictionary is off: its pages come with the report pages).
class ReportFolderChecks : public PublishTest {};

TEST_F(ReportFolderChecks, CleanInEveryPageMode) {
  SampleProject(*db).write();
  static const FvAnalysers withReports = {cParseDouble,     qorcReport,      qorcCancel,
                                          adaAnalyzeDouble, adaReportDouble, adaAbortDouble};
  cProjSetReportEnabled("Data Dictionary", 0);
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    fv_AnalysersSet(&withReports);
    rowsOn({FV_ROW_QORREPORTS});
    cProjSetHtmlOption(mode);
    publish();
    std::string root = out + "/qorreports";
    ASSERT_TRUE(filIsDir(root.c_str()));
    EXPECT_EQ(site_checks::xmllintMessages(root), std::vector<std::string>{});
    EXPECT_EQ(site_checks::deadLinks(root), std::vector<std::string>{});
  }
  // A browser opens the frameset and an annotated page without a console error.
  std::string root = out + "/qorreports", annotated;
  for (const std::string &page : site_checks::pages(root))
    if (annotated.empty() && std::isdigit(static_cast<unsigned char>(std::filesystem::path(page).filename().string()[0])))
      annotated = page;
  ASSERT_FALSE(annotated.empty());
  for (const std::string &page : {root + "/index.html", annotated}) {
    site_checks::BrowserRun browser = site_checks::browserCheck(page, db->path("shot.png"));
    if (browser.skipped) SKIP_OR_FAIL_IN_CI(*browser.skipped);
    EXPECT_EQ(browser.errors, std::vector<std::string>()) << page;
  }
}

}  // namespace
