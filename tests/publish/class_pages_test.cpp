// The class documentation pages on a C++ database with three classes, a
// struct, a union, a class vector<int> and a class a/b, two more classes that
// share a short name with others, and an information view double whose trees
// hold every kind of title the pages tell apart: goldens of a text file, a
// page and the contents, the HTML Help files, either output alone, progress
// and cancel, folders that cannot be made, and the site checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/host_callback.h"
#include "base/list.h"
#include "browse/info.h"
#include "project/c_report_settings.h"
#include "publish/escape.h"
#include "publish/export/class_pages.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "tests/analyse_c/host_log.h"
#include "tests/publish/site_checks.h"
#include "tests/qdb/db_fixture.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

// Runs the class page generator over a small database and checks the files it leaves on disk and
// the events the host receives. The database decides which classes get a page, under what name and
// in what order, while classTree supplies the content through a view builder registered before the
// first test runs. SetUp fills the database and installs the recording callback, and a test then
// calls repc_Generate with explicit folders or qorcClassPages with the folders from the project
// settings. HostLog and the message callback are shared by the whole process, so both are cleared
// around each test.
const std::string kGoldens = std::string(QORVEX_TEST_FIXTURES) + "/export/";

// --- the information view double ---

InfoField *line(InfoField *parent, const char *fullName, std::initializer_list<const char *> tokens) {
  // The parent is only recorded in the new field here; the parent does not list it until
  // withChildren or the returned top-level list names it. A null fullName makes a field without a
  // defined name, as the plain rows are.
  InfoField *field = infoFieldNew(fullName, parent, nullptr);
  for (const char *token : tokens) infoTokenAdd(field, InfoTokenText, token, nullptr);
  return field;
}

// The append takes the address of the list pointer because the list starts out as null and comes
// into being with the first field. The order of the braces is the order of the fields.
InfoField **list(std::initializer_list<InfoField *> fields) {
  LsList *items = nullptr;
  for (InfoField *field : fields) infoFieldsListAppend(&items, field);
  return infoFieldsList(items);
}

// This sets the downward link, the counterpart of the parent given to infoFieldNew. A child must
// therefore be created with this field as its parent and also be named here.
InfoField *withChildren(InfoField *field, std::initializer_list<InfoField *> children) {
  infoFieldChildrenSet(field, list(children));
  return field;
}

// A class: its title, two lines the pages leave out, the member groups with their lists, and a list at the
// top level. A union: only its title.
InfoField **classTree(InfoField *root) {
  QdbEntity *entity = infoFieldEntity(root, 0);
  InfoField *title = infoFieldNew("Dbl Title", root, nullptr);
  // Three tokens form one title line: kind name, blank, entity name. For the union this has to
  // come out as "Union Cell".
  infoTokenAdd(title, InfoTokenTitle, qdbKindName(qdbEntityKind(entity)), nullptr);
  infoTokenAdd(title, InfoTokenText, " ", nullptr);
  infoTokenAdd(title, InfoTokenEntity, qdbEntityName(entity), entity);
  // Leaving here gives the smallest possible page, a heading with no groups, which the Cell checks
  // spell out in full.
  if (qdbKindCheck(qdbEntityKind(entity), "c union")) return list({title});

  InfoField *fullname = line(root, "Dbl Fullname", {"Full: ns::", qdbEntityName(entity)});
  // Unlike the line before it, this one has no defined name at all, so the pages meet both a named
  // and an unnamed field that they must leave out.
  InfoField *loose = line(root, nullptr, {"loose"});
  InfoField *members = line(root, "Dbl Members", {"Members"});
  InfoField *publicMembers = line(members, "Dbl Public Members", {"Public"});
  InfoField *functions = line(publicMembers, "Dbl Public Functions", {"Functions"});
  // The first row is split over two tokens and the second is a single one, so joining the tokens
  // of a row is covered too.
  withChildren(functions, {line(functions, nullptr, {"draw", "()"}), line(functions, nullptr, {"size() const"})});
  InfoField *objects = line(publicMembers, "Dbl Public Objects", {"Objects"});
  withChildren(objects, {line(objects, nullptr, {"int width"})});
  withChildren(publicMembers, {functions, objects});
  InfoField *privateMembers = line(members, "Dbl Private Members", {"Private"});
  InfoField *hidden = line(privateMembers, "Dbl Private Objects", {"Objects"});
  // This row carries angle brackets, an ampersand and quotes, which HTML output has to escape.
  withChildren(hidden, {line(hidden, nullptr, {"std::map<K,V> index_ & \"q\""})});
  withChildren(privateMembers, {hidden});
  withChildren(members, {publicMembers, privateMembers});
  InfoField *types = line(root, "Dbl Protected Types", {"Types"});
  withChildren(types, {line(types, nullptr, {"enum Kind"})});
  return list({title, fullname, loose, members, types});
}

// Registered before anything starts the registries: the first builder of a kind holds.
class ViewDouble : public ::testing::Environment {
 public:
  // The prefix and the title are given apart here but joined in the tree: "Dbl" with "Public
  // Functions" is the field that classTree creates as "Dbl Public Functions". A new field name in
  // the tree needs its title in this list as well.
  void SetUp() override {
    for (const char *title : {"Title", "Fullname", "Members", "Public Members", "Private Members", "Public Functions",
                              "Public Objects", "Private Objects", "Protected Types"})
      infoFieldDefine("Dbl", title, 0, 0, 0, 0);
    // One builder serves the three kinds that the fixture creates; classTree itself tells the
    // union from the others.
    infoViewRegister("c class,c struct,c union", classTree);
  }
};
::testing::Environment *const viewDouble = ::testing::AddGlobalTestEnvironment(new ViewDouble);

// --- the pages ---

class ClassPages : public ::testing::Test {
 protected:
  DbFixture db{4};
  // Both paths are computed from db, so db has to be declared before them. The folders do not
  // exist yet; the generator has to make them, and some tests rely on their absence.
  std::string txt = db.path("out/txt"), html = db.path("out/html");

  void SetUp() override {
    HostLog::clear();
    // repc_Generate takes no callback of its own, so it must be installed beforehand. The mode
    // given here is also what qorcCancel returns during a run.
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_CLASS_PAGES);
    db.begin();
    QdbWEntity *file = db.file("shapes.h", "c header file");
    int at = 1;
    // The classes are entered in an order that differs from the order of the pages, so a run that
    // merely followed the database would fail the order checks. The counter gives each definition
    // a line of its own.
    for (auto [name, kind] : {std::pair{"Widget", "c class type"}, {"Gadget", "c class type"},
                              {"vector<int>", "c class type"}, {"a/b", "c class type"}, {"Point", "c struct type"},
                              {"Cell", "c union type"}})
      db.ref(file, db.entity(name, kind), "c define", at++);
    db.endFile();
    // Later in database order: one page for each name.
    file = db.file("other.h", "c header file");
    // This name differs from "Widget" in case only, and the next entity shares just its short name
    // with the first Gadget. Neither gets a page, so eight entities lead to six pages.
    db.ref(file, db.entity("widget", "c class type"), "c define", 1);
    db.ref(file, db.entity("Gadget", "c struct type", nullptr, "ns::Gadget"), "c define", 2);
    db.endFile();
    db.end();
  }
  void TearDown() override {
    qorcClearMsgFunc();
    HostLog::clear();
  }

  static std::vector<HostEvent> events(int code) {
    std::vector<HostEvent> found;
    for (const HostEvent &e : HostLog::events)
      if (e.code == code) found.push_back(e);
    return found;
  }
  // Returns the regular files below dir as sorted relative paths, and an empty list if dir is
  // missing, where the iterator would throw. The cut removes dir and one separator, so dir must be
  // passed without a trailing slash. Sorting is needed because directory iteration has no fixed
  // order.
  static std::vector<std::string> filesBelow(const std::string &dir) {
    std::vector<std::string> found;
    if (!fs::exists(dir)) return found;
    for (const auto &entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) found.push_back(entry.path().string().substr(dir.size() + 1));
    std::sort(found.begin(), found.end());
    return found;
  }
  // The HTML Help files name their pages by absolute path, so the expected text needs the same
  // form.
  std::string absolute(const std::string &relative) const { return fs::absolute(db.path(relative)).string(); }
};

// The order is that of the pages and ignores case: "a_b" stands before "Cell", which plain byte
// order would reverse. The entries are file names, hence "a_b" for the class "a/b".
const std::vector<std::string> kPages = {"a_b", "Cell", "Gadget", "Point", "vector<int>", "Widget"};

TEST_F(ClassPages, GoldensOfATextFileAPageAndTheContents) {
  ASSERT_EQ(repc_Generate(txt.c_str(), html.c_str()), 0);
  std::vector<std::string> texts, pages;
  for (const std::string &name : kPages) {
    texts.push_back(name + ".txt");
    pages.push_back("cl/" + name + ".html");
  }
  // filesBelow sorts by bytes, which puts "Widget.txt" before "a_b.txt", so the expected names
  // have to be sorted the same way before comparing.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(filesBelow(txt), texts);
  std::vector<std::string> site = pages;
  for (const char *name : {"classes_title.html", "contents.html", "htmlhelp.hhc", "htmlhelp.hhp", "index.html",
                           "style.css", "title.html"})
    site.push_back(name);
  std::sort(site.begin(), site.end());
  // The complete list is compared, so a stray extra file fails the test just as a missing one
  // does.
  EXPECT_EQ(filesBelow(html), site);
  EXPECT_EQ(readFile(txt + "/Widget.txt"), readFile(kGoldens + "Widget.txt"));
  EXPECT_EQ(readFile(html + "/cl/Widget.html"), readFile(kGoldens + "Widget.html"));
  EXPECT_EQ(readFile(html + "/contents.html"), readFile(kGoldens + "contents.html"));
  EXPECT_EQ(readFile(txt + "/Cell.txt"), "Union Cell\n");
  // The style sheet is linked one level up because class pages lie in cl while style.css lies in
  // the site's top folder.
  EXPECT_EQ(readFile(html + "/cl/Cell.html"),
            "<html><head><title>Cell</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"../style.css\">\n"
            "</head><body>\n<h1>Union Cell</h1>\n</body></html>\n");
  // Of two classes of one short name, the first in database order.
  EXPECT_EQ(readFile(txt + "/Gadget.txt").substr(0, 12), "Class Gadget");
}

TEST_F(ClassPages, TheFixedFiles) {
  ASSERT_EQ(repc_Generate(nullptr, html.c_str()), 0);
  EXPECT_EQ(readFile(html + "/style.css"),
            "pre {font-family: monospace; }\n"
            "h1   {margin-left: -8%; font-style: italic; color: navy; }\n"
            "h2   {margin-left: -4%; margin-bottom: 0; }\n"
            "p    {margin-top: 0; margin-bottom: 0; }\n"
            "body {margin-left: 10%; margin-right: 10%; }\n");
  // The right-hand frame starts with title.html, which is why that page must exist although it is
  // empty.
  EXPECT_EQ(readFile(html + "/index.html"),
            "<html><head><title>TOC</title></head><FRAMESET COLS=\"25%,*\">\n"
            "<NOFRAMES><body>For a non-frames browser, click <a href=\"contents.html\">here</a></body></NOFRAMES>\n"
            "<FRAME SRC=\"contents.html\" SCROLLING=\"auto\" NAME=\"contents\">\n"
            "<FRAME SRC=\"title.html\" SCROLLING=\"auto\" NAME=\"data\">\n"
            "</FRAMESET></html>\n");
  EXPECT_EQ(readFile(html + "/title.html"), "<html></html>\n");
  EXPECT_EQ(readFile(html + "/classes_title.html"), "<html></html>\n");
}

TEST_F(ClassPages, HtmlHelpContentsAndProject) {
  ASSERT_EQ(repc_Generate(nullptr, html.c_str()), 0);
  const std::string root = absolute("out/html") + "/";
  std::string contents =
      "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
      "<meta name=\"GENERATOR\" content=\"Qorvex class documentation pages\">\n<!-- Sitemap 1.0 -->\n"
      "</HEAD><BODY>\n<OBJECT type=\"text/site properties\">\n\t<param name=\"ImageType\" value=\"Folder\">\n"
      "</OBJECT>\n<UL>\n\t<LI> <OBJECT type=\"text/sitemap\">\n\t\t<param name=\"Name\" value=\"Classes\">\n"
      "\t\t<param name=\"Local\" value=\"" +
      escHtml(root + "classes_title.html") + "\">\n\t\t</OBJECT>\n\t<UL>\n";
  // Each pair holds the name as shown and the file name as written in the attribute. They differ
  // for "a/b": its slash is escaped in the shown name but replaced by an underscore in the file
  // name.
  const std::vector<std::pair<std::string, std::string>> shown = {
      {"a&#47;b", "a_b"},     {"Cell", "Cell"},   {"Gadget", "Gadget"},
      {"Point", "Point"},     {"vector&lt;int&gt;", "vector&lt;int&gt;"}, {"Widget", "Widget"}};
  for (const auto &[name, file] : shown)
    contents += "\t\t<LI> <OBJECT type=\"text/sitemap\">\n\t\t\t<param name=\"Name\" value=\"" + name +
                "\">\n\t\t\t<param name=\"Local\" value=\"" + escHtml(root + "cl/") + file +
                ".html\">\n\t\t\t</OBJECT>\n";
  contents += "\t</UL>\n</UL>\n</BODY></HTML>\n";
  EXPECT_EQ(readFile(html + "/htmlhelp.hhc"), contents);

  // The project file is plain text and not markup, so its paths stay unescaped: the same page is
  // "vector<int>.html" here and "vector&lt;int&gt;.html" in the contents file.
  std::string project = "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=" + root + "htmlhelp.chm\n" +
                        "Contents file=" + root + "htmlhelp.hhc\nDefault topic=" + root + "title.html\n" +
                        "Display compile progress=Yes\nLanguage=0x409 English (United States)\n\n[FILES]\n";
  for (const std::string &page : kPages) project += root + "cl/" + page + ".html\n";
  project += "\n[INFOTYPES]\n\n";
  EXPECT_EQ(readFile(html + "/htmlhelp.hhp"), project);
}

TEST_F(ClassPages, EitherOutputAlone) {
  ASSERT_EQ(repc_Generate(txt.c_str(), nullptr), 0);
  EXPECT_EQ(filesBelow(txt).size(), kPages.size());
  EXPECT_FALSE(fs::exists(html));
  // The text folder of the first run is removed so that its absence after the second run proves
  // that an HTML run does not create it.
  fs::remove_all(txt);
  ASSERT_EQ(repc_Generate(nullptr, html.c_str()), 0);
  EXPECT_FALSE(fs::exists(txt));
  for (const std::string &file : filesBelow(html)) EXPECT_EQ(file.find(".txt"), std::string::npos) << file;
  HostLog::clear();
  ASSERT_EQ(repc_Generate("", ""), 0);  // an empty name is none: nothing lands in the root folder
  EXPECT_TRUE(events(QORC_MSG_CREATE_FILE_ERROR).empty());
  EXPECT_FALSE(fs::exists("/Widget.txt"));
}

TEST_F(ClassPages, ProgressPerClassThenTheEnd) {
  ASSERT_EQ(repc_Generate(txt.c_str(), nullptr), 0);
  std::vector<HostEvent> progress = events(QORC_MSG_CLASS_PROGRESS);
  // Seven events are due: one for each of the six pages and a closing one that names no class.
  ASSERT_EQ(progress.size(), kPages.size() + 1);
  // Progress reports the class name itself, so the first is "a/b" and not its file name "a_b".
  const char *names[] = {"a/b", "Cell", "Gadget", "Point", "vector<int>", "Widget"};
  for (size_t i = 0; i < kPages.size(); i++) {
    EXPECT_EQ(progress[i].file, names[i]);
    // The last class, Widget, reports 5/8 = 0.625, and the closing event then jumps to 1. The two
    // entities without a page count in the divisor only.
    EXPECT_FLOAT_EQ(progress[i].fraction, float(i) / 8.0f);  // of the eight entities of the kind filter
  }
  EXPECT_FALSE(progress.back().hasFile);
  EXPECT_EQ(progress.back().fraction, 1.0f);
  EXPECT_TRUE(events(QORC_MSG_CREATE_FILE_ERROR).empty());
}

TEST_F(ClassPages, CancelFromTheCallbackStopsBeforeTheNextClass) {
  // The reaction runs inside the callback, while repc_Generate is still at work, so the cancel
  // request arrives in the middle of the run.
  HostLog::reaction = [](const HostEvent &e) {
    if (e.code == QORC_MSG_CLASS_PROGRESS && e.file == "Gadget") {
      EXPECT_EQ(qorcCancel(), QORC_MODE_CLASS_PAGES);
    }
  };
  EXPECT_EQ(repc_Generate(txt.c_str(), html.c_str()), 1);
  // Gadget's own file is present: its progress event comes before its page is written, and the
  // request takes effect only ahead of the next class, Point.
  EXPECT_EQ(filesBelow(txt), (std::vector<std::string>{"Cell.txt", "Gadget.txt", "a_b.txt"}));
  std::vector<HostEvent> progress = events(QORC_MSG_CLASS_PROGRESS);
  ASSERT_EQ(progress.size(), 3u);  // no end
  EXPECT_EQ(progress.back().file, "Gadget");
  // The contents list only the pages written.
  std::string contents = readFile(html + "/contents.html");
  EXPECT_NE(contents.find("cl/Gadget.html"), std::string::npos);
  EXPECT_EQ(contents.find("cl/Point.html"), std::string::npos);
  EXPECT_TRUE(site_checks::deadLinks(html).empty());
  // The reaction is static and would cancel the following run at Gadget again if it stayed in
  // place.
  HostLog::reaction = nullptr;
  EXPECT_EQ(repc_Generate(txt.c_str(), nullptr), 0);  // the next run starts afresh
}

TEST_F(ClassPages, NamesWithMarkupAndSlashes) {
  ASSERT_EQ(repc_Generate(txt.c_str(), html.c_str()), 0);
  EXPECT_TRUE(fs::exists(txt + "/vector<int>.txt"));
  EXPECT_TRUE(fs::exists(txt + "/a_b.txt"));
  EXPECT_FALSE(fs::exists(txt + "/a"));
  std::string page = readFile(html + "/cl/vector<int>.html");
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(page.rfind("<html><head><title>vector&lt;int&gt;</title>\n", 0), 0u) << page;
  EXPECT_NE(page.find("<h1>Class vector&lt;int&gt;</h1>"), std::string::npos);
  std::string contents = readFile(html + "/contents.html");
  // The same name is encoded in two ways: percent codes inside the link, where it is part of a
  // URL, and character entities in the visible text.
  EXPECT_NE(contents.find("href=\"cl/vector%3Cint%3E.html\">vector&lt;int&gt;</a>"), std::string::npos);
  EXPECT_NE(contents.find("href=\"cl/a_b.html\">a&#47;b</a>"), std::string::npos);
  EXPECT_EQ(readFile(html + "/cl/a_b.html").rfind("<html><head><title>a&#47;b</title>", 0), 0u);
}

// "a/b" and "a_b" make one file name: the second class gets a name of its own, and neither page is lost.
TEST_F(ClassPages, TwoClassesOfOneFileNameKeepTheirPages) {
  // SetUp has already closed its round of writing, so the extra class goes into a second begin and
  // end. It follows "a/b" in the run, which therefore keeps the plain file name.
  db.begin();
  QdbWEntity *file = db.file("more.h", "c header file");
  db.ref(file, db.entity("a_b", "c class type"), "c define", 1);
  db.endFile();
  db.end();
  ASSERT_EQ(repc_Generate(txt.c_str(), html.c_str()), 0);
  EXPECT_EQ(readFile(html + "/cl/a_b.html").rfind("<html><head><title>a&#47;b</title>", 0), 0u);
  EXPECT_EQ(readFile(html + "/cl/a_b~2.html").rfind("<html><head><title>a_b</title>", 0), 0u);
  // The text files receive the same suffix as the pages. Their contents must differ, since equal
  // ones would mean that one class had been written twice.
  EXPECT_NE(readFile(txt + "/a_b.txt"), readFile(txt + "/a_b~2.txt"));
  std::string contents = readFile(html + "/contents.html");
  EXPECT_NE(contents.find("href=\"cl/a_b.html\">a&#47;b</a>"), std::string::npos);
  EXPECT_NE(contents.find("href=\"cl/a_b~2.html\">a_b</a>"), std::string::npos);
  EXPECT_TRUE(site_checks::deadLinks(html).empty());
}

TEST_F(ClassPages, AFolderThatCannotBeMade) {
  // A regular file takes the place of the parent folder, so creating anything beneath it fails
  // whatever rights the test runs with.
  std::ofstream(db.path("blocker")) << "a file where a folder should be";
  const std::string blocked = db.path("blocker/html");
  EXPECT_EQ(repc_Generate(nullptr, blocked.c_str()), 1);
  std::vector<HostEvent> errors = events(QORC_MSG_CREATE_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, blocked);
  // The folder is tried before the first class is handled, so a failure yields one error and no
  // progress.
  EXPECT_TRUE(events(QORC_MSG_CLASS_PROGRESS).empty());

  HostLog::clear();
  // With both outputs requested the text folder is made first; when that fails the run ends before
  // the HTML folder is touched.
  EXPECT_EQ(repc_Generate(db.path("blocker/txt").c_str(), html.c_str()), 1);
  errors = events(QORC_MSG_CREATE_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, db.path("blocker/txt"));
  EXPECT_FALSE(fs::exists(html));  // nothing follows the failure

  HostLog::clear();
  cProjSetClassesHtml(blocked.c_str());
  // Through qorcClassPages the same failure comes back as 29, where repc_Generate itself returns
  // 1.
  EXPECT_EQ(qorcClassPages(HostLog::callback), 29);
  EXPECT_EQ(events(QORC_MSG_CREATE_FILE_ERROR).size(), 1u);
}

TEST_F(ClassPages, TheRunTakesTheProjectsFolders) {
  cProjSetClassesText(txt.c_str());
  cProjSetClassesHtml(html.c_str());
  EXPECT_EQ(qorcClassPages(HostLog::callback), 0);
  EXPECT_EQ(filesBelow(txt).size(), kPages.size());
  EXPECT_TRUE(fs::exists(html + "/cl/Widget.html"));
  // The run installs the callback passed to it and has to leave no mode behind when it ends.
  EXPECT_EQ(qorcMsgMode(), QORC_MODE_NONE);
}

TEST_F(ClassPages, HtmlCheckLinksAndBrowser) {
  ASSERT_EQ(repc_Generate(nullptr, html.c_str()), 0);
  // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
  // offending links or messages.
  EXPECT_EQ(site_checks::deadLinks(html), std::vector<std::string>{});
  EXPECT_EQ(site_checks::xmllintMessages(html), std::vector<std::string>{});
  site_checks::BrowserRun run = site_checks::browserCheck(html + "/index.html", db.path("index.png"));
  // The browser check stands last because it may not be able to run; the link and xmllint results
  // are already in by then.
  if (run.skipped) SKIP_OR_FAIL_IN_CI(*run.skipped);
  EXPECT_EQ(run.errors, std::vector<std::string>{});
}

TEST(ClassPagesText, EscapedTextsLastUntilTheSecondFollowingCall) {
  const char *first = repc_htmlText("vector<int> & \"q\"");
  EXPECT_STREQ(first, "vector&lt;int&gt; &amp; &quot;q&quot;");
  const char *second = repc_htmlText("a<b");
  // The first result is read again after a second call to show that the two do not share a buffer.
  // A caller that needs a text for longer has to copy it.
  EXPECT_STREQ(first, "vector&lt;int&gt; &amp; &quot;q&quot;");
  EXPECT_STREQ(second, "a&lt;b");
  EXPECT_STREQ(repc_htmlText(nullptr), "");
}

}  // namespace
