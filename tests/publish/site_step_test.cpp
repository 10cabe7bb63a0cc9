// The site step in a publishing run: the files of a whole site, the two entry
// pages, the order of its messages, the failures that end it before any page,
// a cancel during the entity pages, a site published again, and names that would write outside the
// output root. The support files come from a home of stand-in files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "project/code_sets.h"
#include "publish/site/site_step.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_browse_double.h"
#include "tests/publish/site_checks.h"
#include "tests/publish/site_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNavSupport = {
    "blank.html",       "fvMenuHelp.html",  "root.js",          "fvNoSrc.html",   "next-on.png",    "next-off.png",
    "prev-on.png",      "prev-off.png",     "new-win.png",      "clientSniffer.js", "fvFuncs.js",   "fvLocalSearch.html",
    "fvNetSearch.html", "fvSearchApp.html", "srcFrames.html",   "infoFrames.html", "ZOT_Logo.gif",  "jdb.html"};

const char *const kFailPage = "<html><body>the site stopped</body></html>\n";

class SiteStep : public SiteTest {
 protected:
  TempDir homeDir;
  std::string home, conf;

  void SetUp() override {
    SiteTest::SetUp();
    home = homeDir.path();
    fs::copy(kPublishHome, home, fs::copy_options::recursive);
    conf = home + "/conf/fv";
    for (const std::string &name : kNavSupport)
      writeFile(conf + "/" + name, name.find(".html") != std::string::npos
                                       ? "<html><head><title>" + name + "</title></head><body></body></html>\n"
                                       : "/* " + name + " */\n");
    // These three stay out of kNavSupport because they are checked separately: the first two land
    // in the graphics and index folders and not at the top of nav, and the script has its file
    // mode tested.
    for (const char *name : {"fvGraphics.html", "fvIndex.html", "fvSearch.pl"}) writeFile(conf + "/" + name, name);
    writeFile(conf + "/fvFail.html", kFailPage);
    zothomeSet(home.c_str());
    rowsOn({0});
    cProjSetFvGraphics(0);
  }
  // The filters given to the browse double hold entity pointers from the test's database, so the
  // service table is reset and the double emptied before the base class takes down its own part.
  void TearDown() override {
    siteBrowseServicesSet(nullptr);
    browseDouble().clear();
    SiteTest::TearDown();
  }

  std::string navFile(const std::string &name) const { return out + "/nav/" + name; }
  bool exists(const std::string &name) const { return fs::exists(navFile(name)); }

  // Gives the index of the first message that begins with the text, or of the last one when last
  // is true, and -1 when there is none. With "Processing a", "Processing b", "writing filters",
  // the text "Processing " gives 0, or 1 with last set.
  static int position(const std::vector<std::string> &texts, const std::string &text, bool last = false) {
    int found = -1;
    for (int i = 0; i < int(texts.size()); i++)
      if (texts[i].rfind(text, 0) == 0) {
        found = i;
        if (!last) break;
      }
    return found;
  }
};

TEST_F(SiteStep, WholeSite) {
  SampleProject(*db).write();
  publish();
  std::vector<std::string> log = texts();
  EXPECT_EQ(position(log, "Processing Terminated"), -1) << log.size();

  std::set<std::string> top;
  for (const auto &entry : fs::directory_iterator(out + "/nav")) top.insert(entry.path().filename().string());
  std::set<std::string> expected(kNavSupport.begin(), kNavSupport.end());
  for (const char *name : {"index.html", "fvSearch.pl", "options.js", "srcStyles.css", "fvAbout.html", "projdata.js",
                           "proj.data", "netSearch.html", "html0", "index", "filters", "graphics"})
    expected.insert(name);
  // Comparing whole sets catches an extra file as well as a missing one. fvGraphics.html,
  // fvIndex.html and fvFail.html are not expected at this level, so a copy left there fails the
  // test.
  EXPECT_EQ(top, expected);
  EXPECT_TRUE(exists("graphics/fvGraphics.html"));
  EXPECT_TRUE(exists("index/fvIndex.html"));
  struct stat st;
  ASSERT_EQ(stat(navFile("fvSearch.pl").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);

  // A page for every site entity and folder, a source page for every file and folder.
  QdbEntity **set = nullptr;
  int count = 0;
  // The list is handed to the caller, who frees it with qdbListEntityFree below. The count stays
  // in use after that, for the "Generation finished" message.
  siteEntityList(&set, &count);
  for (int i = 0; i < count; i++) {
    std::string id = std::to_string(qdbEntityId(set[i]));
    // Looking only in html0 relies on the sample project being small: pages are grouped by id /
    // 1000, so an id of 42 gives html0/ib42.html, while 1042 would be in html1.
    EXPECT_TRUE(exists("html0/ib" + id + ".html")) << qdbEntityName(set[i]);
    if (qdbEntityIsFile(set[i])) {
      EXPECT_TRUE(exists("html0/s" + id + ".html")) << qdbEntityName(set[i]);
    }
  }
  qdbListEntityFree(set);
  // Folder pages: each folder's own page (its kind "Directory") and its contents page.
  int folders = 0;
  for (const auto &entry : fs::directory_iterator(navFile("html0"))) {
    std::string name = entry.path().filename().string();
    if (name.rfind("ib", 0) != 0 || readFile(entry.path().string()).find("var kindname = 'Directory'") == std::string::npos)
      continue;
    folders++;
    // Dropping the two letters "ib" leaves the id and extension, so ib57.html asks for s57.html.
    EXPECT_TRUE(exists("html0/s" + name.substr(2))) << name;
  }
  EXPECT_EQ(folders, 4);  // inc, lib, src and its folder "it's & <odd>"
  EXPECT_TRUE(exists("index/fullindex.html"));
  EXPECT_TRUE(exists("index/classindexTOC.html"));
  EXPECT_TRUE(exists("filters/frames.html"));
  EXPECT_TRUE(exists("filters/All entities.html"));

  // "Generation finished" after the last entity's source page and before the filters.
  int finished = position(log, "Generation finished for " + std::to_string(count) + " entities");
  // This has to stop the test when the message is absent, since the two comparisons below mean
  // nothing against -1.
  ASSERT_GE(finished, 0);
  // Taking the last "Processing " message covers the earlier ones too. In the next check a missing
  // "writing filters" gives -1, which cannot be greater than finished, so it fails as well.
  EXPECT_LT(position(log, "Processing ", true), finished);
  EXPECT_GT(position(log, "writing filters"), finished);

  // Thirteen spaces line the attributes up under src: six of indentation plus the seven characters
  // of "<frame ".
  std::string frames(13, ' ');
  // Builds one frame element as the page must hold it. The arguments carry their own trailing
  // spaces, present in some calls and absent in others, and the comparison is byte for byte, so
  // they must not be tidied.
  auto frame = [&](const char *name, const char *scrolling, const char *height, const char *width) {
    return "      <frame src='blank.html' \n" + frames + name + "\n" + frames + scrolling + "\n" + frames + height +
           "\n" + frames + width + "\n" + frames + ">\n";
  };
  EXPECT_EQ(readFile(navFile("index.html")),
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
            "\n<title>Folivant - test</title>\n"
            "<script language='JavaScript' src='root.js'></script>\n"
            "<script language='JavaScript' src='fvFuncs.js'></script>\n"
            "<script language='JavaScript' src='options.js'></script>\n"
            "</head>\n\n"
            "  <noframes>Folivant requires a browser with frames capability.</noframes>\n\n"
            "  <frameset cols='350,*' onLoad='Xroot.indexOnLoad()' onUnload='Xroot.indexOnUnload()' >\n\n"
            "    <!-- left column -->\n    <frameset rows='35,30%,*'>\n\n" +
                frame("name='jdb' ", "scrolling=no ", "marginheight=0 ", "marginwidth=0 ") +
                frame("name='filters' ", "scrolling=auto ", "marginheight=2 ", "marginwidth=0 ") +
                frame("name='info'", "scrolling=auto ", "marginheight=2 ", "marginwidth=0") +
                "    </frameset>\n\n    <!-- right column -->\n    <frameset rows='*'>\n" +
                frame("name='view'", "scrolling=0 ", "marginheight=0 ", "marginwidth=2") +
                "    </frameset>\n  </frameset>\n</html>\n");
  EXPECT_EQ(site_checks::xmllintMessages(out + "/nav"), std::vector<std::string>{});
  // Links of the site's own pages (the table of contents' banner is not in this home).
  std::vector<std::string> dead;
  for (const std::string &link : site_checks::deadLinks(out))
    if (link.rfind("/nav/", 0) == 0) dead.push_back(link);
  EXPECT_EQ(dead, std::vector<std::string>{});
  std::string search = readFile(navFile("index/fvIndexSearch.html"));
  // The page lies one folder below nav, hence ../root.js. After "any entity" the options are the
  // index kinds of a C project; AdaIndexSearch checks the different list of an Ada one.
  EXPECT_EQ(search,
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<html><head><meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"
            "\n<title>Search Index</title>\n"
            "<script language='JavaScript' src='../root.js'></script>\n"
            "</head>\n"
            "<BODY BGCOLOR=#fff8dc>\n<FORM NAME='indexSearch' onSubmit='return false;'>\nFind ...\n"
            "<SELECT NAME='findA' onChange='parent.showThisIndex(this.form)'>\n"
            "<OPTION SELECTED VALUE='fullindex'>any entity...\n"
            "<OPTION VALUE='classindex'>class...\n<OPTION VALUE='fileindex'>file...\n"
            "<OPTION VALUE='funcindex'>function...\n<OPTION VALUE='macroindex'>macro...\n"
            "<OPTION VALUE='objindex'>object...\n<OPTION VALUE='typeindex'>typedef/struct/enum...\n"
            "</SELECT>\nwith entity name beginning with \n"
            "<INPUT TYPE='text' NAME='search_string' SIZE='1' VALUE='*' \n"
            "    MAXLENGTH='1' onChange='parent.showThisIndex(this.form)'>\n"
            "<INPUT TYPE='button' NAME='search' VALUE='Search Index' \n"
            "    onClick='parent.showThisIndex(this.form)'>\n</FORM>\n</body></html>\n");
}

TEST_F(SiteStep, GraphicsOnListsTheImages) {
  SampleProject(*db).write();
  cProjSetFvGraphics(1);
  // A graph service table that offers no views and no images, so the test needs no real drawing.
  // The entries are positional and must follow the order of the SiteGraphServices fields; the
  // table is static so that the pointer passed on outlives the test body.
  static const SiteGraphServices none = {
      [](const char *, const char *) {}, [](const char *) {}, [] { return std::vector<Viewlog *>(); },
      [](Viewlog *, QdbEntity *) -> ViewConfig * { return nullptr; },
      [](ViewConfig *, QdbEntity *, int *starts, int *applies) { *starts = *applies = 0; },
      [](ViewConfig *) { return 0; }, [](ViewConfig *) -> const char * { return nullptr; },
      [](ViewConfig *) -> const char * { return nullptr; },
      [](ViewConfig *, QdbEntity *, QdbEntity **) -> ViewConfig * { return nullptr; },
      [](const char *, QdbEntity *, const char *, const char *, int, int, int, int) { return 0; },
      [](cProjGraphicsChoice **pairs, int *count) {
        *pairs = nullptr;
        *count = 0;
      },
      nullptr};
  siteGraphServicesSet(&none);
  publish();
  std::string page = readFile(navFile("html0/ib" + std::to_string(qdbEntityId(dbEntity("b_main"))) + ".html"));
  // The text runs from the array's declaration straight on to ioreports, so it matches only when
  // no image entry stands between them.
  EXPECT_NE(page.find("var graphics = new Array();\n\nvar ioreports"), std::string::npos) << page;
  EXPECT_TRUE(exists("index/fvIndexSearch.html"));
}

TEST_F(SiteStep, AdaIndexSearch) {
  // The home, row and graphics settings of SetUp are made again after this call, so that they hold
  // for the project opened here.
  open(2);
  zothomeSet(home.c_str());
  rowsOn({0});
  cProjSetFvGraphics(0);
  writeFile(db->path("p.ads"), "package P is\nend P;\n");
  db->oneFile("p.ads", "ada file", {{"P", "ada package"}});
  publish();
  std::string search = readFile(navFile("index/fvIndexSearch.html"));
  // The expected text reaches up to the closing SELECT tag, so a C-only choice such as class or
  // macro would break the match wherever it appeared in the list.
  EXPECT_NE(search.find("<OPTION SELECTED VALUE='fullindex'>any entity...\n"
                        "<OPTION VALUE='fileindex'>file...\n<OPTION VALUE='objindex'>object...\n"
                        "<OPTION VALUE='packageindex'>package...\n<OPTION VALUE='programindex'>program unit...\n"
                        "<OPTION VALUE='subprogramindex'>subprogram...\n<OPTION VALUE='typeindex'>type...\n"
                        "</SELECT>\n"),
            std::string::npos)
      << search;
  EXPECT_TRUE(exists("index/subprogramindexTOC.html"));
  EXPECT_FALSE(exists("index/funcindex.html"));
}

TEST_F(SiteStep, MissingSupportFile) {
  SampleProject(*db).write();
  fs::remove(conf + "/fvNoSrc.html");
  publish();
  std::vector<std::string> log = texts();
  int missing = position(log, "file " + conf + "/fvNoSrc.html not found");
  ASSERT_GE(missing, 0);
  // The end of the run must be reported directly after the missing file, with no other message
  // between them.
  EXPECT_EQ(log[size_t(missing) + 1], "Processing Terminated: file copy failed.  See log file for details.");
  // Copying stops at the missing file: what was copied before it stays, and what follows in the
  // list is never reached.
  EXPECT_TRUE(exists("root.js"));
  EXPECT_FALSE(exists("next-on.png"));
  EXPECT_FALSE(exists("fvSearch.pl"));
  EXPECT_EQ(readFile(navFile("index.html")), kFailPage);
  EXPECT_FALSE(exists("html0"));
}

TEST_F(SiteStep, ProjectWithoutFiles) {
  publish();
  std::vector<std::string> log = texts();
  EXPECT_GE(position(log, "Processing Terminated: No files defined in project"), 0);
  EXPECT_EQ(readFile(navFile("index.html")), kFailPage);
  // The support files are already in place when the run finds the project empty, so the script is
  // there although no entity page was started.
  EXPECT_TRUE(exists("fvSearch.pl"));
  EXPECT_FALSE(exists("html0"));
}

// An entry page on a full disk (a link to /dev/full, which fails every write) is a site error, as
// one that cannot be created.
TEST_F(SiteStep, EntryPageOnAFullDisk) {
  SampleProject(*db).write();
  fs::create_directories(navFile("index"));
  // The link is laid before publishing, so its folder has to be made by hand. Opening the page
  // through it succeeds and the write then fails, which gives the "No space left on device" text
  // expected below.
  fs::create_symlink("/dev/full", navFile("index/fvIndexSearch.html"));
  publish();
  std::vector<std::string> log = texts();
  EXPECT_GE(position(log, "Could not write html file " + navFile("index/fvIndexSearch.html") +
                              ": No space left on device"),
            0)
      << testing::PrintToString(log);
}

TEST_F(SiteStep, CancelDuringTheEntityPages) {
  SampleProject(*db).write();
  // The hook sees each message as it is sent, so the cancel arrives from inside the run, at the
  // first entity's message. Some messages have no text, hence the null check.
  host().hook = [](const Sent &s) {
    if (s.text && s.text->rfind("Processing ", 0) == 0) fvCancel();
  };
  publish();
  EXPECT_EQ(readFile(navFile("index.html")), kFailPage);
  EXPECT_FALSE(exists("index/fvIndexSearch.html"));
  EXPECT_FALSE(exists("index/fullindex.html"));
  std::vector<std::string> pages;
  for (const auto &entry : fs::directory_iterator(navFile("index"))) pages.push_back(entry.path().filename().string());
  // Only the copied support page is in the index folder: the run ended before any index page was
  // written.
  EXPECT_EQ(pages, std::vector<std::string>{"fvIndex.html"});
}

// Published again: a whole site keeps its frameset (not written again when it is the same), and a run
// that stops early leaves the failure page, as a first run does.
TEST_F(SiteStep, PublishedAgainTheFramesetStaysUnlessTheRunStops) {
  SampleProject(*db).write();
  publish();
  const std::string frameset = readFile(navFile("index.html"));
  // Without this check, a first run that failed would leave the failure page, and a second failure
  // would then pass as an unchanged frameset.
  ASSERT_NE(frameset, kFailPage);
  const long long written = fileModifiedNs(navFile("index.html"));
  // A pause of 20 ms lets a rewritten file get a later modification time, so that equal times show
  // the frameset was left alone.
  usleep(20000);
  publish();
  EXPECT_EQ(readFile(navFile("index.html")), frameset);
  EXPECT_EQ(fileModifiedNs(navFile("index.html")), written);
  host().hook = [](const Sent &s) {
    if (s.text && s.text->rfind("Processing ", 0) == 0) fvCancel();
  };
  publish();
  EXPECT_EQ(readFile(navFile("index.html")), kFailPage);
}

// Names that would leave their folder: a code set, a filter title and a class.
TEST_F(SiteStep, NothingOutsideTheOutputRoot) {
  SampleProject(*db).write();
  // The two source lines match the line numbers, 1 and 2, given to the references below.
  writeFile(db->path("src/slash.c"), "class a/b;\nvoid ../../c();\n");
  db->begin();
  QdbWEntity *file = db->file("src/slash.c", "c code file");
  db->ref(file, db->entity("a/b", "c class type"), "c define", 1);
  db->ref(file, db->entity("../../c", "c function"), "c define", 2);
  db->endFile();
  db->end();
  Collection::AddFile("../x", db->path("src/slash.c").c_str());
  cProjSetFvCollectionsAll(0);
  const char *sets[] = {"../x"};
  cProjSetFvCollectionsSelected(sets, 1);
  rowsOn({0, 2});
  const char *metrics[] = {"CountLine"};
  cProjSetFvMetrics(metrics, 1);
  // Takes the info view functions as they are and only the filters from the double, so the test
  // can choose the filter titles.
  static const SiteBrowseServices mixed = {infoView, infoViewFields, infoViewDestroy, kBrowseDouble.filters};
  browseDouble().filter("../../up/and away", {dbEntity("a/b")});
  browseDouble().filter("/abs", {dbEntity("a/b")});
  siteBrowseServicesSet(&mixed);
  // The output root three folders below the test's own folder, so every escape lands where it is seen.
  out = db->path("one/two/out");
  // navFile builds its paths from out while the run takes its folder from the project, so the two
  // must be changed together.
  cProjSetFvOutputDir(out.c_str());
  // Lists everything in the test's folder except what lies below the output root. The added slash
  // keeps a sibling such as "one/two/outside" in the list, and also the root folder itself, which
  // is why it is erased by name later.
  auto listing = [&] {
    std::set<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(db->dir())) {
      std::string path = entry.path().string();
      if (path.rfind(out + "/", 0) != 0) found.insert(path);
    }
    return found;
  };
  std::set<std::string> before = listing();
  publish();
  std::set<std::string> after = listing();
  for (const char *made : {"one", "one/two", "one/two/out"}) after.erase(db->path(made));  // the output root and its parents
  EXPECT_EQ(after, before);
  // Each slash in a title becomes an underscore while dots and spaces stay: "../../up/and away"
  // gives ".._.._up_and away", and "/abs" gives "_abs". These checks show that the pages were
  // written under such names and not simply left out.
  EXPECT_TRUE(exists("filters/.._.._up_and away.html"));
  EXPECT_TRUE(exists("filters/_abs.html"));
  EXPECT_TRUE(exists("index/fvIndexSearch.html"));
}

}  // namespace
