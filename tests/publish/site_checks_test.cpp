// The site checks themselves, on a tiny site: sound as written, and each
// fault put into it is found (a dead href, a missing anchor, a dead script
// link or index row, a bare "&" in text, an unclosed <font>; in the browser a
// script that throws, a console error, a failed load, a blocked frame access),
// and the browser check tells where the scripts and a click sent the frames.
#include "tests/publish/site_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "tests/base/ci_skip.h"

namespace {

using namespace site_checks;

// Builds a small site in a temporary folder and runs the link, xmllint and browser checks on it.
// The fixture's site has no faults, and a test adds or replaces one page at a time, so that what a
// check reports can be put down to that page. Page bodies are written behind this common head,
// which leaves the body and closing tags to the caller. The browser tests first make a run that
// may be skipped, and later runs in the same test build on its having worked.
const char *const kHead = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head><title>t</title></head>\n";

class SiteChecks : public ::testing::Test {
 protected:
  TempDir site;
  void SetUp() override {
    std::filesystem::create_directories(site.at("nav/html0"));
    std::filesystem::create_directories(site.at("sub dir"));
    // Holds one link of each kind the checks tell apart: encoded path with fragment, external,
    // mail, foreign script, image, empty action, own anchor, the two site scripts, and a script
    // string with escaped markup.
    page("index.html",
         "<body><a href='sub%20dir/b.html#top'>b</a> <a href=\"http://example.org/x\">x</a>"
         " <a href='mailto:a@b'>m</a> <a href='javascript:history.back()'>back</a>"
         " <img src='logo.gif'> <form action=''></form> <a href='#here' name='here'>here</a>"
         " <a href='javascript:Xroot.ibLoad(7);'>e</a> <a href='javascript:Xroot.viewSource(9,2);'>s</a>"
         "<script>foldersTree=gFld(\"<a href=\\'javascript:Xroot.viewSource(9,2);\\'>s<\\/a>\",\"\");</script>"
         "</body></html>\n");
    page("sub dir/b.html", "<body><a name='top'></a><a href='../index.html'>up</a></body></html>\n");
    page("nav/html0/ib7.html", "<body><script>parent.iE(7,'e','Function',9,'a.c');</script></body></html>\n");
    // The tag and attribute are in upper case, so the anchor is found just if names are compared
    // in lower case.
    page("nav/html0/s9.html", "<body><A NAME='2'>2</A></body></html>\n");
    // The link check asks whether the file is there, not whether it is a whole image.
    writeFile(site.at("logo.gif"), "GIF89a");
  }
  // Writing a name again replaces the page, which the loops below use to swap one fault for the
  // next.
  void page(const std::string &name, const std::string &body) { writeFile(site.at(name), kHead + body); }
};

// Comparing with an empty list, instead of testing for emptiness, makes a failure print the
// messages found.
TEST_F(SiteChecks, ASoundSitePasses) {
  EXPECT_EQ(deadLinks(site.path()), std::vector<std::string>());
  EXPECT_EQ(xmllintMessages(site.path()), std::vector<std::string>());
}

TEST_F(SiteChecks, EachDeadLinkIsReportedWithItsPageAndTarget) {
  struct DeadCase {
    const char *body;
    const char *reported;  // a part of the one report
  };
  // Most cases name a file that is not there. Others reach an existing page but not its anchor, as
  // viewSource(9,3) does, since s9.html has the anchor 2. The row with file id 0 must report its
  // entity page alone, and the row for entity 7 its source page alone, because ib7.html exists.
  const DeadCase cases[] = {
      {"<body><a href='missing.html'>x</a></body></html>\n", "/extra.html: missing.html (no such file)"},
      {"<body><a href='sub%20dir/b.html#bottom'>x</a></body></html>\n", "(no anchor bottom)"},
      {"<body><img src='nav/none.gif'></body></html>\n", "nav/none.gif (no such file)"},
      {"<body><frameset><frame src='gone.html'></frameset></body></html>\n", "gone.html"},
      {"<body><a href='../outside.html'>x</a></body></html>\n", "(outside the root)"},
      {"<body><a href='javascript:Xroot.ibLoad(1007);'>x</a></body></html>\n", "nav/html1/ib1007.html"},
      {"<body><a href='javascript:Xroot.viewSource(9,3);'>x</a></body></html>\n", "(no anchor 3)"},
      {"<body><script>parent.iE(8,'f','Function',0,'');</script></body></html>\n", "nav/html0/ib8.html"},
      {"<body><script>insDocX(p,gLnk(\"S\",\"<a href=\\'javascript:Xroot.ibLoad(1007);\\'>x<\\/a>\",\"\"));</script>"
       "</body></html>\n",
       "nav/html1/ib1007.html"},
      {"<body><script>parent.iE(7,'e','Function',10,'b.c');</script></body></html>\n", "nav/html0/s10.html"},
      {"<head><link rel='stylesheet' href='style.css'></head></html>\n", "style.css"},
  };
  for (const DeadCase &c : cases) {
    SCOPED_TRACE(c.body);
    page("extra.html", c.body);
    std::vector<std::string> dead = deadLinks(site.path());
    // Exactly one report also shows that the unchanged pages of the site stay without findings.
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_NE(dead[0].find(c.reported), std::string::npos) << dead[0];
  }
}

TEST_F(SiteChecks, XmllintMessagesFailTheCheck) {
  // A bare & and an unclosed font are faults that xmllint prints a message for, so the check has
  // to go by the output as well as the exit status.
  for (const char *body : {"<body><p>a & b</p></body></html>\n", "<body><font size='2'>x</body></html>\n"}) {
    SCOPED_TRACE(body);
    page("extra.html", body);
    std::vector<std::string> messages = xmllintMessages(site.path());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("/extra.html: ", 0), 0u) << messages[0];
  }
}

TEST_F(SiteChecks, BrowserFindsEachKindOfError) {
  // The faultless page comes first: it settles whether a browser can be used at all, and shows
  // that the errors found later come from the broken pages.
  BrowserRun sound = browserCheck(site.at("sub dir/b.html"), site.at("sound.png"));
  if (sound.skipped) SKIP_OR_FAIL_IN_CI(*sound.skipped);
  EXPECT_EQ(sound.errors, std::vector<std::string>());
  EXPECT_TRUE(std::filesystem::exists(site.at("sound.png")));
  // Needed by the iframe case, whose frame has to load before the script's access to it can be
  // refused.
  page("inner.html", "<body>inner</body></html>\n");
  struct BrokenCase {
    const char *body, *reported;
  };
  const BrokenCase cases[] = {
      {"<body><script>undefinedFunction();</script></body></html>\n", "undefinedFunction"},
      {"<body><script>console.error('went wrong');</script></body></html>\n", "went wrong"},
      {"<body><img src='missing.gif'></body></html>\n", "missing.gif"},
      // A frame of a page on disk is a stranger to its parent: reading into it fails.
      {"<body><iframe name='in' src='inner.html'></iframe>"
       "<script>window.onload = function () { frames['in'].document.title; };</script></body></html>\n",
       "SecurityError"},
  };
  for (const BrokenCase &c : cases) {
    SCOPED_TRACE(c.body);
    page("broken.html", c.body);
    BrowserRun broken = browserCheck(site.at("broken.html"), site.at("broken.png"));
    // The first run worked, so a skip from here on is a failure.
    ASSERT_FALSE(broken.skipped) << *broken.skipped;
    ASSERT_FALSE(broken.errors.empty());
    // One fault may give several error lines, so they are joined and searched as one text.
    std::string all;
    for (const std::string &e : broken.errors) all += e + "\n";
    EXPECT_NE(all.find(c.reported), std::string::npos) << all;
  }
}

TEST_F(SiteChecks, BrowserTellsWhereTheScriptsSentTheFramesAndAClickSendsThem) {
  // Written without the common head, because the script has to stand in this page's own head. The
  // right frame starts on inner.html, and fill then sends it to b.html.
  writeFile(site.at("frames.html"),
            "<html><head><script>function fill() { frames['right'].location = 'sub%20dir/b.html#top'; }</script>"
            "</head><frameset cols='50%,*' onLoad='fill()'><frame name='left' src='menu.html'>"
            "<frame name='right' src='inner.html'></frameset></html>\n");
  page("menu.html",
       "<body><a id='go' href='inner.html' target='right'>go</a> <a id='here' href='inner.html'>here</a></body></html>\n");
  page("inner.html", "<body>inner</body></html>\n");
  // The click on go in the left frame is aimed at the right one by its target, so left keeps
  // menu.html while right goes from b.html back to inner.html.
  BrowserRun run = browserCheck(site.at("frames.html"), site.at("frames.png"), BrowserAsk{true, "left", "#go"});
  if (run.skipped) SKIP_OR_FAIL_IN_CI(*run.skipped);
  EXPECT_EQ(run.errors, std::vector<std::string>());
  std::string base = "file://" + site.path() + "/";
  // The maps are compared whole, so an extra or missing frame fails as well as a wrong address.
  EXPECT_EQ(run.frames, (std::map<std::string, std::string>{{"_top", base + "frames.html"},
                                                            {"left", base + "menu.html"},
                                                            {"right", base + "sub%20dir/b.html#top"}}));
  EXPECT_EQ(run.framesAfterClick, (std::map<std::string, std::string>{{"_top", base + "frames.html"},
                                                                      {"left", base + "menu.html"},
                                                                      {"right", base + "inner.html"}}));
  // A click in the top document.
  BrowserRun top = browserCheck(site.at("menu.html"), site.at("menu.png"), BrowserAsk{false, "_top", "#here"});
  EXPECT_EQ(top.errors, std::vector<std::string>());
  EXPECT_EQ(top.frames, (std::map<std::string, std::string>{{"_top", base + "menu.html"}}));
  // The link here has no target, so the click replaces the top document itself.
  EXPECT_EQ(top.framesAfterClick, (std::map<std::string, std::string>{{"_top", base + "inner.html"}}));
  EXPECT_NE(run.dom.find("<frameset"), std::string::npos) << run.dom;
}

}  // namespace
