// Source pages of the site: the style sheet, a nine-line page as a golden,
// the settings that change it, escaping, files without a lexer, and the
// progress messages that can stop a page.
#include <filesystem>

#include "qdb/index/writer.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_fixture.h"

namespace {

// Nine lines: a comment over three lines with UTF-8 bytes, linked names, a local, a tab at
// column 3, and an inactive line.
const char *const kNine =
    "/* on\xc3\xa9\n"
    "   two\n"
    "   three */\n"
    "int f(int a) {\n"
    "  if (a<b && c>\"d'\") g();\n"
    "xy;\tb = 2;\n"
    "#if 0\n"
    "dead();\n"
    "#endif\n";

// A page is made from two things, the source text on disk and the references in the database, so
// writeNine() provides both. Tests call it first, then prepare(), then one of the page writers,
// and read the result with page().
class SiteSource : public SiteTest {
 protected:
  // Set by writeNine() and null before it.
  QdbEntity *nine = nullptr;

  // Another text may be passed, but the references, the inactive line and the line count stay
  // those of kNine.
  void writeNine(const char *text = kNine) {
    std::string path = db->path("src/nine.c");
    std::filesystem::create_directories(db->path("src"));
    writeFile(path, text);
    db->begin();
    QdbWEntity *file = db->file("src/nine.c", "c code file");
    QdbWEntity *f = db->entity("f", "c function");
    // Lines and columns count from 1: in "int f(int a) {" the f is at column 5 and the a at column
    // 11.
    db->ref(file, f, "c define", 4, 5);
    QdbWEntity *a = db->entity("a", "c parameter", f);
    db->ref(f, a, "c define", 4, 11);
    db->ref(f, a, "c use", 5, 7);
    QdbWEntity *b = db->entity("b", "c object local", f);
    db->ref(f, b, "c use", 5, 9);
    QdbWEntity *c = db->entity("c", "c object global");
    db->ref(f, c, "c use", 5, 14);
    QdbWEntity *g = db->entity("g", "c unresolved function");
    db->ref(f, g, "c call", 5, 22);
    qdbWriteInactive(8, 8);
    // Nothing here analyses the file, so its line count is written by hand.
    qdbWriteMetric(file, qdbMetricLookup("CountLine"), 9);
    db->endFile();
    db->end();
    nine = dbEntity("nine.c", "c code file");
    // A failed ASSERT leaves only this helper; the calling test would go on.
    ASSERT_NE(nine, nullptr);
  }

  // Builds the path from the id, a folder for each thousand: id 1 is html0/s1.html.
  std::string page(QdbEntity *file) {
    int32_t id = qdbEntityId(file);
    return readFile(nav + "/html" + std::to_string(id / 1000) + "/s" + std::to_string(id) + ".html");
  }
};

TEST_F(SiteSource, StyleSheetWithTheDefaultColours) {
  prepare();
  EXPECT_EQ(putSourceStyles(), 0);
  EXPECT_EQ(readFile(nav + "/srcStyles.css"),
            "  body { color:black; background:white; }\n"
            "  div { white-space:pre; font-family:monospace; font-size:9pt; }\n"
            "  a { text-decoration:underline; }\n"
            "  font.de { color:#000000; }\n"
            "  div.de { background:#ffffff; }\n"
            "  font.kw { color:#000000; }\n"
            "  font.st { color:#ff00ff; }\n"
            "  font.cm { color:#ff0000; }\n"
            "  font.id { color:#000080; }\n"
            "  div.ia { background:#fff0f5 ;}\n"
            "  font.li { color:#006400; }\n"
            "  font.op { color:#000000; }\n"
            "  font.pp { color:#228b22; }\n"
            "  font.pu { color:#000000; }\n"
            "  a.ln { color:#000000; }\n");
  std::filesystem::remove(nav + "/srcStyles.css");
  // A folder with the file's name makes the opening fail.
  std::filesystem::create_directories(nav + "/srcStyles.css");  // in the way of the file
  int result = 0;
  EXPECT_EQ(capturedStdout([&] { result = putSourceStyles(); }), "unable to open file " + nav + "/srcStyles.css\n");
  EXPECT_EQ(result, 1);
  std::filesystem::remove(nav + "/srcStyles.css");
  // /dev/full can be opened but refuses data, so this failure shows only when the text is written
  // out. The folder had to go first, because it held the name.
  std::filesystem::create_symlink("/dev/full", nav + "/srcStyles.css");  // a full disk
  EXPECT_EQ(capturedStdout([&] { result = putSourceStyles(); }),
            "unable to write file " + nav + "/srcStyles.css: No space left on device\n");
  EXPECT_EQ(result, 1);
}

TEST_F(SiteSource, ClassNames) {
  struct Case {
    int token;
    const char *style;
  } cases[] = {{0, "de"}, {1, "cm"}, {2, "de"}, {3, "de"}, {4, "id"},  {5, "kw"}, {6, "de"},
               {7, "li"}, {8, "de"}, {9, "op"}, {10, "pp"}, {11, "pu"}, {12, "st"}, {13, "de"}};
  // Two steps: the token number gives a class name, and that gives the two-letter style used in
  // the sheet. Unknown names and null fall back to "de", the default style.
  for (const Case &c : cases) EXPECT_STREQ(sourceClassName(sourceTokenClassName(c.token)), c.style) << c.token;
  EXPECT_STREQ(sourceClassName("linenumber"), "ln");
  EXPECT_STREQ(sourceClassName("inactive"), "ia");
  EXPECT_STREQ(sourceClassName("other"), "de");
  EXPECT_STREQ(sourceClassName(nullptr), "de");
}

TEST_F(SiteSource, NineLinePage) {
  writeNine();
  prepare();
  EXPECT_EQ(putSourcePage(nine), 0);
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"Processing src/nine.c"});
  // Compares the whole page, so any change in the markup means a new fixture.
  EXPECT_EQ(page(nine), readFile(std::string(QORVEX_TEST_FIXTURES) + "/site/nine_page.html"));
}

TEST_F(SiteSource, ColourAndLineNumbersOff) {
  writeNine();
  prepare();
  // The comma operator writes the page before it is read. The text is kept in a string because
  // each later call writes over the same file.
  std::string on = (putSourceFile(nine), page(nine));
  cProjSetFvColor(0);
  EXPECT_EQ(putSourceFile(nine), 0);
  std::string plain = page(nine);
  EXPECT_EQ(plain.find("<font"), std::string::npos);
  // The file was written first and has id 1, and f has id 2; these are the numbers in the two
  // links.
  EXPECT_NE(plain.find("<div class=de>  <A NAME='4' class=ln href='javascript:Xroot.viewSource(1,4);'>4</A>  int "
                       "<A HREF='javascript:Xroot.ibLoad(2);'>f</A>(int"),
            std::string::npos);
  // Colour goes back on first, so this page differs from the first one by a single setting.
  cProjSetFvColor(1);
  cProjSetFvLinenum(0);
  EXPECT_EQ(putSourceFile(nine), 0);
  std::string unnumbered = page(nine);
  EXPECT_NE(unnumbered.find("<div class=de><A NAME='4' class=ln href='javascript:Xroot.viewSource(1,4);'></A><font "
                            "class=cm></font><font class=kw>int</font>"),
            std::string::npos);
  // Only the anchors differ.
  std::regex numbered(R"( +<A NAME='(\d+)' class=ln href='([^']*)'>\d+</A>  )");
  // Takes the number and the spaces around the anchor out of the first page but keeps the anchor's
  // name and link; the rest must then match exactly.
  EXPECT_EQ(std::regex_replace(on, numbered, "<A NAME='$1' class=ln href='$2'></A>"), unnumbered);
}

TEST_F(SiteSource, TabsToTheTabWidth) {
  writeNine("a;\tb;\n\tc;\n");
  prepare();
  // With stops every 4 columns, the tab behind "a;" stands at column 2, counted from 0, and
  // becomes two spaces, while the one that starts a line becomes four.
  cProjSetFvTabsize(4);
  EXPECT_EQ(putSourceFile(nine), 0);
  std::string text = page(nine);
  EXPECT_NE(text.find("<font class=de>  </font><font class=id>b</font>"), std::string::npos) << text;
  EXPECT_NE(text.find("<font class=de>    </font><font class=id>c</font>"), std::string::npos) << text;
}

TEST_F(SiteSource, FileWithoutALexerGetsAPlaceholder) {
  writeNine();
  // The record stays in the database while its source is gone, so the page writer finds the entity
  // but no text.
  std::filesystem::remove(db->path("src/nine.c"));
  prepare();
  int result = -1;
  EXPECT_EQ(capturedStdout([&] { result = putSourcePage(nine); }),
            "can't create lexer for \"src/nine.c\", LexerFileUnreadable\n");
  // An unreadable source is no reason to stop: the call reports success and links to the page
  // still lead somewhere.
  EXPECT_EQ(result, 0);
  std::string text = page(nine);
  EXPECT_NE(text.find("<title>Source not available: src&#47;nine.c</title>"), std::string::npos) << text;
  EXPECT_NE(text.find("<A NAME='1' class=ln href='javascript:Xroot.viewSource(1,1);'></A>Source not available: "
                      "src&#47;nine.c</div>"),
            std::string::npos);
}

TEST_F(SiteSource, OnlyProjectFilesGetPages) {
  SampleProject(*db).write();
  prepare();
  // An entity that is no file, or null, is passed over with 0 and without a message, so callers
  // need not sort them out.
  EXPECT_EQ(putSourcePage(dbEntity("operator<", "c function")), 0);
  EXPECT_EQ(putSourcePage(nullptr), 0);
  EXPECT_TRUE(siteRecord().texts.empty());
  QdbEntity *odd = dbEntity("q.c", "c code file");
  EXPECT_EQ(putSourcePage(odd), 0);
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"Processing src/it's & <odd>/q.c"});
  std::string text = page(odd);
  // The same name is escaped in two ways: in the script string just the quote gets a backslash, in
  // the title the special characters become HTML entities.
  EXPECT_NE(text.find("Xroot.sname = 'src/it\\'s & <odd>/q.c';"), std::string::npos) << text;
  EXPECT_NE(text.find("<title>Source: src&#47;it&#39;s &amp; &lt;odd&gt;&#47;q.c</title>"), std::string::npos);
}

TEST_F(SiteSource, StopAnswers) {
  writeNine();
  prepare();
  // stopAfter is how many messages pass before the callback asks for a stop, so 0 stops at the
  // very first.
  siteRecord().stopAfter = 0;  // the "Processing" message already
  EXPECT_EQ(putSourcePage(nine), 1);
  EXPECT_EQ(siteStatusGet(), SITE_STATUS_STOP);
  // The stop came before the page was opened, so no file is left behind.
  EXPECT_FALSE(std::filesystem::exists(nav + "/html0/s1.html"));

  // A stop is kept until the reset, and the next page would otherwise begin already stopped. The
  // callback is set again after it, and the record starts empty.
  site_MessagesReset();
  siteCallbackSet(recordingSiteCallback);
  siteRecord() = SiteCallbackRecord();
  siteRecord().stopAfter = 1;  // the first progress report goes on, the second stops
  EXPECT_EQ(putSourceFile(nine), 1);
  EXPECT_EQ(siteRecord().texts.size(), 2u);
  std::string text = page(nine);
  EXPECT_EQ(text.find("NAME='5'"), std::string::npos) << "stopped within the first four lexemes";
  // A page that is cut short still gets its closing tags; that ending is 21 characters long with
  // its line break.
  EXPECT_EQ(text.substr(text.size() - 21), "</div></body></html>\n");

  site_MessagesReset();
  siteRecord() = SiteCallbackRecord();
  siteCallbackSet(recordingSiteCallback);
  std::filesystem::remove_all(nav + "/html0");
  // A folder stands where the page should go, so the page cannot be opened. Here the message goes
  // to the site callback, unlike that of the style sheet.
  std::filesystem::create_directories(nav + "/html0/s1.html");
  EXPECT_EQ(putSourceFile(nine), 1);
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"unable to open file " + nav + "/html0/s1.html for entity src/nine.c"});

  // On a full disk (a link to /dev/full) the page is as one that cannot be made.
  siteRecord() = SiteCallbackRecord();
  std::filesystem::remove_all(nav + "/html0");
  std::filesystem::create_directories(nav + "/html0");
  std::filesystem::create_symlink("/dev/full", nav + "/html0/s1.html");
  EXPECT_EQ(putSourceFile(nine), 1);
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"unable to write file " + nav +
                                                  "/html0/s1.html for entity src/nine.c: No space left on device"});
}

}  // namespace
