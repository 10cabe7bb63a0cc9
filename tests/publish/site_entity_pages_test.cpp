// Entity pages of the site against hand-made information trees: the page of
// one function as a whole, the token table, the graphics and Globals Used
// lists, entities without place or tree, folder pages and the loop.
#include <filesystem>

#include "publish/site/entity_pages.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_browse_double.h"
#include "tests/publish/site_fixture.h"

namespace {

// Writes entity and folder pages for the sample project and compares them with the expected HTML
// and script text. A test writes the project to the database, calls prepare, gives chosen entities
// hand-made trees through the browse double, runs the page writer and reads the page back from the
// navigation folder by entity id. The double is shared by the whole program and counts the views
// it hands out and gets back; the fixture clears it after each test. Folder pages take their ids
// from the directory list, which must live as long as its nodes are used.
class SiteEntityPages : public SiteBrowseTest {
 protected:
  std::string page(QdbEntity *entity) {
    unsigned id = unsigned(qdbEntityId(entity));
    return readFile(nav + "/html" + std::to_string(id / 1000) + "/ib" + std::to_string(id) + ".html");
  }

  // The tree part of a page: from the wrappers' end to the lists.
  static std::string treeOf(const std::string &page) {
    size_t from = page.find("  function op() {}\n");
    size_t to = page.find("var ioreports");
    size_t graphics = page.find("var graphics");
    if (graphics != std::string::npos && graphics < to) to = graphics;
    return from == std::string::npos || to == std::string::npos ? page : page.substr(from + 19, to - from - 19);
  }

  // One field holding one token.
  static InfoField *child(InfoField *parent, int type, const char *text, QdbEntity *entity = nullptr) {
    // The token goes on a new field below parent, so calling this twice with one parent makes two
    // lines in the tree, not one line with two tokens.
    InfoField *f = infoFieldChild(parent);
    infoTokenAdd(f, type, text, entity);
    return f;
  }
};

// Compares the page byte by byte, so a change to the head, the styles or the tree script has to be
// made in the expected text too. The tree's four roots cover a heading with links, a folder of
// entities, a heading whose child is dropped, and plain text.
TEST_F(SiteEntityPages, PageOfOneFunction) {
  SampleProject(*db).write();
  prepare();
  QdbEntity *function = dbEntity("operator<", "c function");
  QdbEntity *a = dbEntity("a.c");
  QdbEntity *header = dbEntity("x.h");  // the function's first declaration: it has none of its own
  QdbEntity *red = dbEntity("red");
  QdbEntity *local = dbEntity("count");  // a local object: no page while Fv_LocalVars is off
  BrowseDouble &d = browseDouble();
  InfoField *root = d.tree(function);
  infoTokenAdd(root, 7, "Function: ", nullptr);
  infoTokenAdd(root, 1, "operator<", function);
  InfoField *place = child(root, 3, "a.c");
  infoFieldIsReferenceSet(place, 1);
  infoFieldReferenceSet(place, a, function, nullptr, 0, 4, 6, nullptr);
  infoTokenAdd(place, 6, " ", nullptr);
  infoTokenAdd(place, 4, "Define", nullptr);
  infoTokenAdd(place, 5, "4", nullptr);
  InfoField *calls = d.tree(function);
  // The three children show three outcomes: red has a page and becomes a link, count has none and
  // stays plain text, and the last one has its angle brackets and slash escaped so that it cannot
  // end a tag in the label.
  infoTokenAdd(calls, 7, "Calls", nullptr);
  child(calls, 1, "red", red);
  child(calls, 2, "count", local);
  child(calls, 9, "vector<int> </b>", nullptr);
  InfoField *notes = d.tree(function);
  infoTokenAdd(notes, 8, "notes", nullptr);
  // Must not appear in the page: the expected text has the notes heading and nothing below it.
  child(notes, 6, "hidden child");
  InfoField *last = d.tree(function);
  infoTokenAdd(last, 6, "it's last", nullptr);
  // This token's text is missing from the expected page as well, which ends that line after "it's
  // last".
  infoTokenAdd(last, 10, "never", nullptr);
  // With graphics off the page has no graphics array, which is why the expected text goes straight
  // from the tree to ioreports.
  cProjSetFvGraphics(0);

  ASSERT_EQ(putEntityPage(function, {}), 0);
  // The ids are read from the database and put into the expected text, so the test does not depend
  // on the order in which the sample is written.
  int id = qdbEntityId(function), aid = qdbEntityId(a), rid = qdbEntityId(red);
  // The four roots come in one view, and that view is given back once.
  EXPECT_EQ(d.views, 1);
  EXPECT_EQ(d.destroyed, 1);
  std::string text = page(function);
  // The same name is escaped by where it stands. The title has operator&lt; as HTML, the script
  // variables keep operator< as it is, and the tree labels are HTML inside a script string: the
  // name is escaped as HTML, and the markup's quotes and closing slashes get a backslash.
  std::string expected =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
      "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
      "\n<title>operator&lt;</title>\n"
      "<script language='JavaScript' src='../root.js'></script>\n"
      "<style>\n   BODY {background-color: white}\n   TD {font-size: 10pt; \n"
      "       font-family: verdana,helvetica; \n           text-decoration: none;\n"
      "           white-space:nowrap;}\n   A  {text-decoration: underline;\n      color: black}\n</style>\n\n"
      "<script language='JavaScript' src='../../treeview/ua.js'></script>\n"
      "<script language='JavaScript' src='../../treeview/ftiens4.js'></script>\n"
      "\n<script language='JavaScript'>\n\n"
      "var id = " + std::to_string(id) + ";\n"
      "var shortname = 'operator<';\n"
      "var longname = 'operator<';\n"
      "var kindname = 'Function';\n"
      "var srcid = " + std::to_string(qdbEntityId(header)) + ";\n"
      "var srcline = 4;\n"
      "var srcname = 'inc/x.h';\n\n"
      "  USETEXTLINKS=0;\n  STARTALLOPEN=0;\n  PERSERVESTATE = 1;\n  USEICONS = 0;\n  HIGHLIGHT = 1;\n"
      "  ICONPATH = '../../treeview/';\n  var counterI = 0;\n"
      "  function insFldX(parentOb, childOb) {\n    childOb.xID = 'X' + counterI;\n    counterI--;\n"
      "    return insFld(parentOb, childOb);\n  }\n"
      "  function insDocX(parentOb, childOb) {\n    childOb.xID = 'Y' + counterI;\n    counterI--;\n"
      "    return insDoc(parentOb, childOb);\n  }\n"
      "  function op() {}\n"
      "foldersTree=gFld(\"<b>Function: <\\/b><a href=\\'javascript:Xroot.ibLoad(" + std::to_string(id) +
      ");\\'><font color=\\'#DC143C\\'>operator&lt;<\\/font><\\/a>\",\"\");\n"
      "foldersTree.treeID = \"" + std::to_string(id) + "\";\nfoldersTree.xID = 'X0';\ncounterI--;\n"
      "insDocX(foldersTree,gLnk(\"S\",\"<a href=\\'javascript:Xroot.viewSource(" + std::to_string(aid) +
      ",1);\\'>a.c<\\/a> <a href=\\'javascript:Xroot.viewSource(" + std::to_string(aid) +
      ",4);\\'>Define<\\/a><a href=\\'javascript:Xroot.viewSource(" + std::to_string(aid) + ",4);\\'>4<\\/a>\",\"\"));\n"
      "ent_" + std::to_string(id) + "_0_0=insFldX(foldersTree,gFld(\"<b>Calls<\\/b>\",\"\"));\n"
      "insDocX(ent_" + std::to_string(id) + "_0_0,gLnk(\"S\",\"<a href=\\'javascript:Xroot.ibLoad(" +
      std::to_string(rid) + ");\\'><font color=\\'#0000ff\\'>red<\\/font><\\/a>\",\"\"));\n"
      "insDocX(ent_" + std::to_string(id) + "_0_0,gLnk(\"S\",\"count\",\"\"));\n"
      "insDocX(ent_" + std::to_string(id) + "_0_0,gLnk(\"S\",\"vector&lt;int&gt; &lt;&#47;b&gt;\",\"\"));\n"
      "ent_" + std::to_string(id) + "_1_0=insFldX(ent_" + std::to_string(id) +
      "_0_0,gFld(\"<i>notes<\\/i>\",\"\"));\n"
      "insDocX(ent_" + std::to_string(id) + "_0_0,gLnk(\"S\",\"it&#39;s last\",\"\"));\n"
      "var ioreports = new Array();\n\n"
      "</script>\n</head>\n"
      "<body bgcolor=#ffffff topmargin=16 marginheight=16 onLoad='Xroot.ibOnLoad(this)'>\n"
      "<script language='JavaScript'>\ninitializeDocument();\n</script>\n"
      "<noscript>\nA tree for site navigation will open here if you enable JavaScript in your browser.\n"
      "</noscript>\n</body></html>\n";
  // The whole text is compared, so stray output between the known parts fails too.
  EXPECT_EQ(text, expected);
}

TEST_F(SiteEntityPages, GraphicsAndGlobalsUsedLists) {
  SampleProject(*db).write();
  QdbEntity *main = dbEntity("b_main");
  QdbEntity *red = dbEntity("red");
  unsigned id = unsigned(qdbEntityId(main));
  // The second image belongs to another entity and has an apostrophe in its name and file: the
  // list is expected in the page as handed over, with the apostrophe escaped for the script.
  GraphList images = {{main, "e" + std::to_string(id) + ".Calls.png", "", "Calls", "ok", 0},
                      {red, "e" + std::to_string(qdbEntityId(red)) + ".it's.png", "", "it's", "ok", 0}};
  // The first case leaves a Globals Used page on disk with its report off, and no entry may
  // appear. The second has both report and page and gets the entry. The third has the report on
  // but no page, and again gets none.
  struct Case {
    int graphics, globalsUsed;
    bool pageOfGlobals;
    bool graphicsArray, ioEntry;
  } cases[] = {
      {1, 0, true, true, false},
      {0, 1, true, false, true},
      {0, 1, false, false, false},
  };
  for (const Case &c : cases) {
    cProjSetFvGraphics(c.graphics);
    prepare();
    if (c.globalsUsed) rowsOn({0, 5});
    std::string io = out + "/ioreports/io0/io" + std::to_string(id) + ".html";
    // The cases share one output folder, so the file is removed first; the third case must not
    // meet the one made for the second.
    std::filesystem::remove(io);
    if (c.pageOfGlobals) {
      std::filesystem::create_directories(out + "/ioreports/io0");
      // An empty file is enough, as the entry depends on the page being there and not on what it
      // holds.
      writeFile(io, "");
    }
    ASSERT_EQ(putEntityPage(main, images), 0);
    std::string text = page(main);
    std::string array = "var graphics = new Array();\n"
                        "graphics[0]={eid:'" + std::to_string(id) + "',vname:'Calls',file:'e" + std::to_string(id) +
                        ".Calls.png'};\n"
                        "graphics[1]={eid:'" + std::to_string(qdbEntityId(red)) + "',vname:'it\\'s',file:'e" +
                        std::to_string(qdbEntityId(red)) + ".it\\'s.png'};\n\n";
    EXPECT_EQ(text.find(array) != std::string::npos, c.graphicsArray) << text;
    // Looks for the bare name too, so that with graphics off a differently filled array would also
    // be noticed.
    EXPECT_EQ(text.find("var graphics") != std::string::npos, c.graphicsArray);
    std::string entry = "var ioreports = new Array();\nioreports[0]={eid:'" + std::to_string(id) +
                        "',name:'Globals Used',file:'io0/io" + std::to_string(id) + ".html'};\n\n";
    EXPECT_EQ(text.find(entry) != std::string::npos, c.ioEntry) << text;
    // The ioreports array is declared in all three cases, even when it stays empty.
    EXPECT_NE(text.find("var ioreports = new Array();\n"), std::string::npos);
  }
}

TEST_F(SiteEntityPages, NoPlaceAndNoTree) {
  SampleProject(*db).write();
  prepare();
  // An entity without a place in the sources: id and line fall back to 0 and the file name to an
  // empty string, so the page's script still finds its variables set.
  QdbEntity *missing = dbEntity("missing");
  ASSERT_EQ(putEntityPage(missing, {}), 0);
  std::string text = page(missing);
  EXPECT_NE(text.find("var srcid = 0;\nvar srcline = 0;\nvar srcname = '';\n"), std::string::npos) << text;
  // Without a tree the page still carries the name as its one field.
  EXPECT_NE(text.find("foldersTree=gFld(\"missing\",\"\");\nfoldersTree.treeID = \"" +
                      std::to_string(qdbEntityId(missing)) + "\";\n"),
            std::string::npos)
      << text;
  // The double returns null for an entity without a tree and does not count it as a view.
  EXPECT_EQ(browseDouble().views, 0);

  // Names as script text: the file in the folder "it's & <odd>".
  QdbEntity *q = dbEntity("q");
  ASSERT_EQ(putEntityPage(q, {}), 0);
  // In a script string the apostrophe gets a backslash, while & and the angle brackets stay as
  // they are, unlike in the title of a page.
  EXPECT_NE(page(q).find("var srcname = 'src/it\\'s & <odd>/q.c';\n"), std::string::npos) << page(q);
  EXPECT_NE(page(q).find("<title>q</title>"), std::string::npos);
  // A null entity is answered with 1, the same result as for a page that cannot be made.
  EXPECT_EQ(putEntityPage(nullptr, {}), 1);
}

TEST_F(SiteEntityPages, FolderPage) {
  SampleProject(*db).write();
  prepare();
  DirList *tree = nullptr;
  buildProjectDirList(&tree, nullptr);
  const DirEntity *odd = nullptr;
  // The folder may lie at any depth, so the tree is walked with a list of levels still to visit.
  // The walk stores addresses of the nodes' own child lists, which stay valid because the tree is
  // not changed meanwhile.
  std::vector<const DirList *> lists = {tree};
  while (!lists.empty() && !odd) {
    const DirList *list = lists.back();
    lists.pop_back();
    for (const DirEntity *node : list->nodes) {
      if (dirNodeIsFolder(node) && node->name == "it's & <odd>") odd = node;
      lists.push_back(&node->children);
    }
  }
  // Stops the test here if the folder was not found, since the lines below read through the
  // pointer.
  ASSERT_NE(odd, nullptr);
  // Makes the numbered folders up to the highest directory id before the page is written into one
  // of them.
  ASSERT_EQ(createHTMLSubDirs(nav.c_str(), dirEntityMaxId()), 0);
  ASSERT_EQ(putDirEntityPage(odd), 0);
  std::string id = std::to_string(odd->id);
  std::string text = readFile(nav + "/html" + std::to_string(odd->id / 1000) + "/ib" + id + ".html");
  // The title and longname carry the folder's path with a closing slash, the heading just its own
  // name. The title escapes slash, apostrophe, & and angle brackets as HTML; longname, a script
  // string, escapes the apostrophe alone.
  EXPECT_EQ(text,
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
            "\n<title>src&#47;it&#39;s &amp; &lt;odd&gt;&#47;</title>\n"
            "<script language='JavaScript' src='../root.js'></script>\n"
            "<script language='JavaScript'>\n\nvar id = " + id + ";\n"
            "var longname = 'src/it\\'s & <odd>/';\n"
            "var kindname = 'Directory'\n</script>\n</head>\n"
            "<body onLoad=Xroot.ibOnLoad(this);>\n"
            "<EM>directory:</EM>&nbsp;&nbsp; <FONT SIZE=\"+2\" COLOR=#DC143C>it&#39;s &amp; &lt;odd&gt;</FONT><BR>\n"
            "</body></html>\n");
  EXPECT_EQ(putDirEntityPage(nullptr), 1);
  // The node found above belongs to this tree, so the tree is freed after its last use.
  freeDirEntities(tree);
}

TEST_F(SiteEntityPages, LoopWritesEveryPage) {
  SampleProject(*db).write();
  prepare();
  QdbEntity **set = nullptr;
  int count = 0;
  siteEntityList(&set, &count);
  DirList *tree = nullptr;
  buildProjectDirList(&tree, nullptr);
  ASSERT_EQ(createHTMLSubDirs(nav.c_str(), dirEntityMaxId()), 0);
  // Relies on the sample having at least one entity in the list.
  browseDouble().tree(set[0]);  // one entity has a tree, the others none: every one gets its page
  EXPECT_EQ(putEntityPages(set, count, tree), 0);
  for (int i = 0; i < count; i++) EXPECT_FALSE(page(set[i]).empty()) << qdbEntityName(set[i]);
  // The highest directory id is looked for in html0, which holds as long as the sample's ids stay
  // below 1000.
  EXPECT_TRUE(std::filesystem::exists(nav + "/html0/ib" + std::to_string(dirEntityMaxId()) + ".html"));
  std::vector<std::string> texts = siteTexts();
  ASSERT_FALSE(texts.empty());
  // The number in the closing message is that of the entities; the folder pages written in the
  // same run are not part of it.
  EXPECT_EQ(texts.back(), "Generation finished for " + std::to_string(count) + " entities");
  // One entity had a tree, so one view was opened, and it was given back although the loop went on
  // to others.
  EXPECT_EQ(browseDouble().views, 1);
  EXPECT_EQ(browseDouble().destroyed, 1);

  // A stop answered on the way ends the loop before the last entity.
  siteRecord() = SiteCallbackRecord();
  // The record was emptied just before, so the texts checked below come from this second run; the
  // first run's closing message would otherwise be found there.
  siteRecord().stopAfter = 2;
  EXPECT_NE(putEntityPages(set, count, tree), 0);
  for (const std::string &t : siteTexts()) EXPECT_EQ(t.find("Generation finished"), std::string::npos);
  freeDirEntities(tree);
  // The list and the directory tree are used by both runs, so they are freed here at the end.
  qdbListEntityFree(set);
}

TEST_F(SiteEntityPages, PageThatCannotBeMade) {
  SampleProject(*db).write();
  prepare();
  QdbEntity *main = dbEntity("b_main");
  std::string path = nav + "/html0/ib" + std::to_string(qdbEntityId(main)) + ".html";
  // A folder standing at the page's own path makes opening it for writing fail, whatever the
  // user's rights are.
  std::filesystem::create_directories(path);
  // The result is checked inside the lambda because capturedStdout returns the printed text, which
  // names both the path and the entity.
  std::string printed = capturedStdout([&] { EXPECT_EQ(putEntityPage(main, {}), 1); });
  EXPECT_EQ(printed, "unable to open file " + path + " for entity b_main\n");
}

// A page on a full disk (a link to /dev/full, which fails every write) counts as one that cannot
// be made: the loop ends, and the site gets no "Generation finished".
TEST_F(SiteEntityPages, PageThatCannotBeWrittenWhole) {
  SampleProject(*db).write();
  prepare();
  QdbEntity *main = dbEntity("b_main");
  std::string path = nav + "/html0/ib" + std::to_string(qdbEntityId(main)) + ".html";
  // The link needs its folder to exist already. Opening the path then works, and the failure comes
  // with the writing, which gives a different message from the test above.
  std::filesystem::create_directories(nav + "/html0");
  std::filesystem::create_symlink("/dev/full", path);
  std::string printed = capturedStdout([&] { EXPECT_EQ(putEntityPage(main, {}), 1); });
  // The reason at the end is the system's text for a full device, so it has to be read before
  // another call changes the error.
  EXPECT_EQ(printed, "unable to write file " + path + " for entity b_main: No space left on device\n");

  QdbEntity **set = nullptr;
  int count = 0;
  siteEntityList(&set, &count);
  DirList *tree = nullptr;
  ASSERT_EQ(buildProjectDirList(&tree, nullptr), 0);
  int result = 0;
  // The loop meets the same link when it comes to b_main. Its result is carried out of the lambda
  // by reference, as the capture hands back just the output.
  printed = capturedStdout([&] { result = putEntityPages(set, count, tree); });
  EXPECT_EQ(result, 1);
  // Searches for the start of the message instead of comparing everything, since the loop may
  // print other text as well.
  EXPECT_NE(printed.find("unable to write file " + path), std::string::npos) << printed;
  for (const std::string &t : siteTexts()) EXPECT_EQ(t.find("Generation finished"), std::string::npos);
  // Tree and list were handed to the test by the calls above, so it frees both, each with its own
  // function.
  freeDirEntities(tree);
  qdbListEntityFree(set);
}

}  // namespace
