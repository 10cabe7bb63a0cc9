// The whole site of the C++ sample project and of a small Ada project,
// published with the installed support files: no dead link (the entity
// pages and source lines that Xroot.ibLoad and Xroot.viewSource load
// included), no HTML-check message; headless Chromium with its default
// security opens the frameset by its file:// URL, and an entity page, a
// source page, an index letter page and a filter page each also alone, with
// no console error, leaving screenshots; the frameset's frames hold what its
// onLoad put there, and a click on a filter's entity brings the entity's page
// and its source at the entity's line; an entity named <b id=pwn>x</b>
// shows as text on its entity page, its index page and a filter page.
// The browser checks skip, saying so, where Chromium is not installed (in CI they fail).
#include <filesystem>
#include <map>
#include <regex>

#include "qdb/index/entity.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

const char *const kPwn = "<b id=pwn>x</b>";

class SiteBrowser : public PublishTest {
 protected:
  std::string nav;

  void SetUp() override {
    PublishTest::SetUp();
    zothomeSet(QORVEX_BUILD_HOME);  // the support files as installed
  }

  // Publishes the site; false when the site step writes no site.
  bool publishSite() {
    rowsOn({0});
    cProjSetFvGraphics(0);
    publish();
    nav = out + "/nav";
    return fs::exists(nav + "/index.html") && fs::exists(nav + "/index/fullindex.html");
  }

  static std::string page(const char *prefix, QdbEntity *entity) {
    long id = qdbEntityId(entity);
    return "/html" + std::to_string(id / 1000) + "/" + prefix + std::to_string(id) + ".html";
  }

  void checkLinksAndHtml() {
    EXPECT_EQ(site_checks::deadLinks(out), std::vector<std::string>());
    EXPECT_EQ(site_checks::xmllintMessages(nav), std::vector<std::string>());
  }

  // Each page opened in Chromium, the frameset first; false when the browser checks skip. The
  // frameset's frames must hold what indexOnLoad put there, and a click on the first entity of the
  // filter list must bring that entity's page into info and its source into view; a link clicked
  // on a page opened alone must open its entity or source line in a frameset of its own.
  bool checkInBrowser(const std::string &name, const std::vector<std::string> &pages) {
    for (size_t i = 0; i < pages.size(); i++) {
      SCOPED_TRACE(pages[i]);
      std::string shot = fs::absolute("site_" + name + "_" + std::to_string(i) + ".png");
      // In the frameset the first entity of the filter list; alone, on the entity page a source
      // line of its tree, on the others the first entity.
      std::string call = i == 1 ? "viewSource" : "ibLoad";
      site_checks::BrowserAsk ask{false, i == 0 ? "fltrList" : "_top", "a[href^='javascript:Xroot." + call + "(']"};
      site_checks::BrowserRun run = site_checks::browserCheck(nav + pages[i], shot, ask);
      if (run.skipped) {
        std::cout << *run.skipped << "\n";
        return false;
      }
      EXPECT_EQ(run.errors, std::vector<std::string>());
      if (i == 0) {
        checkFrames(run);
      } else {
        EXPECT_EQ(inNav(run.frames, "_top"), std::regex_replace(pages[i].substr(1), std::regex(" "), "%20"));
        checkServedAlone(run);
      }
    }
    return true;
  }

  // A page opened alone serves its call itself: the entity or the source line in a frameset of its own.
  void checkServedAlone(const site_checks::BrowserRun &run) {
    std::string top = inNav(run.framesAfterClick, "_top");
    std::smatch call;
    if (std::regex_match(top, call, std::regex("infoFrames\\.html\\?id=(\\d+)"))) {
      EXPECT_TRUE(std::regex_match(inNav(run.framesAfterClick, "info"),
                                   std::regex("html\\d+/ib" + std::string(call[1]) + "\\.html")));
    } else if (std::regex_match(top, call, std::regex("srcFrames\\.html\\?id=(\\d+)&line=(\\d+)"))) {
      EXPECT_TRUE(std::regex_match(inNav(run.framesAfterClick, "view"),
                                   std::regex("html\\d+/s" + std::string(call[1]) + "\\.html#" + std::string(call[2]))));
    } else {
      ADD_FAILURE() << "the click went to " << top;
    }
  }

  // A frame's address below nav/, checked to be there.
  std::string inNav(const std::map<std::string, std::string> &frames, const std::string &name) {
    std::string at = "file://" + nav + "/";
    auto found = frames.find(name);
    std::string url = found == frames.end() ? "" : found->second;
    EXPECT_EQ(url.rfind(at, 0), 0u) << name << ": " << url;
    return url.rfind(at, 0) == 0 ? url.substr(at.size()) : url;
  }

  void checkFrames(const site_checks::BrowserRun &run) {
    EXPECT_EQ(inNav(run.frames, "jdb"), "jdb.html");
    EXPECT_TRUE(std::regex_match(inNav(run.frames, "filters"), std::regex("filters/frames\\.html(\\?start=\\d+)?")));
    EXPECT_EQ(inNav(run.frames, "fltrSelect"), "filters/select.html");
    EXPECT_EQ(inNav(run.frames, "fltrList").rfind("filters/", 0), 0u);
    EXPECT_EQ(inNav(run.frames, "info"), "blank.html");
    EXPECT_EQ(inNav(run.frames, "view"), "fvMenuHelp.html");
    // The entity's page and its source at the line that page names.
    std::smatch source;
    std::string info = inNav(run.framesAfterClick, "info"), view = inNav(run.framesAfterClick, "view");
    ASSERT_TRUE(std::regex_match(info, std::regex("html\\d+/ib\\d+\\.html"))) << info;
    ASSERT_TRUE(std::regex_match(view, source, std::regex("html\\d+/s(\\d+)\\.html#(\\d+)"))) << view;
    std::string entityPage = readFile(nav + "/" + info);
    EXPECT_NE(entityPage.find("var srcid = " + std::string(source[1]) + ";"), std::string::npos) << info << view;
    EXPECT_NE(entityPage.find("var srcline = " + std::string(source[2]) + ";"), std::string::npos) << info << view;
  }
};

TEST_F(SiteBrowser, CSite) {
  SampleProject(*db).write();
  std::filesystem::create_directories(db->path("src"));
  writeFile(db->path("src/pwn.c"), std::string("int ") + kPwn + "(void) { return 0; }\n");
  db->begin();
  QdbWEntity *file = db->file("src/pwn.c", "c code file");
  db->ref(file, db->entity(kPwn, "c function"), "c define", 1, 5);
  db->endFile();
  db->end();
  ASSERT_TRUE(publishSite()) << "the site step writes no site";
  checkLinksAndHtml();

  QdbEntity *pwn = dbEntity(kPwn, "c function");
  ASSERT_NE(pwn, nullptr);
  std::vector<std::string> pages = {"/index.html", page("ib", pwn), page("s", dbEntity("a.c")),
                                    "/index/fullindex_non.html", "/filters/All entities.html"};
  for (const std::string &p : pages) ASSERT_TRUE(fs::exists(nav + p)) << p;
  if (!checkInBrowser("c", pages)) SKIP_OR_FAIL_IN_CI("chromium not installed or cannot start: browser checks skipped");
  for (const std::string &p : {page("ib", pwn), std::string("/index/fullindex_non.html"),
                               std::string("/filters/All entities.html")}) {
    SCOPED_TRACE(p);
    std::optional<std::string> dom = site_checks::dumpDom(nav + p);
    ASSERT_TRUE(dom.has_value());
    EXPECT_EQ(dom->find("id=\"pwn\""), std::string::npos) << *dom;
    EXPECT_NE(dom->find("&lt;b id=pwn&gt;x&lt;/b&gt;"), std::string::npos) << *dom;  // shown as its text
  }
}

TEST_F(SiteBrowser, AdaSite) {
  open(2);
  writeAdaSample(*db);
  ASSERT_TRUE(publishSite()) << "the site step writes no site";
  checkLinksAndHtml();

  std::vector<std::string> pages = {"/index.html", page("ib", dbEntity("Q", "ada procedure")),
                                    page("s", dbEntity("p.ads", "ada file")), "/index/fullindex_p.html",
                                    "/filters/All entities.html"};
  for (const std::string &p : pages) ASSERT_TRUE(fs::exists(nav + p)) << p;
  if (!checkInBrowser("ada", pages)) SKIP_OR_FAIL_IN_CI("chromium not installed or cannot start: browser checks skipped");
}

}  // namespace
