// The site's message routine: whole texts, the stop answers, the route
// through the run's progress callback, the fraction, and the support-file
// copies that report through it.
#include "publish/html.h"
#include "tests/publish/publish_fixture.h"

namespace {

// Records what the site's messages hand to a callback and steers them by its answer. Most tests
// set siteCallback, which stores each text and fraction in siteCalls() and returns siteAnswer.
// Without it a message travels through the run's own messages to recordingHost and is read from
// host().messages. Both records are shared by all tests here, so SetUp empties them and resets
// both message routines.
struct SiteCall {
  std::optional<std::string> text;
  float fraction;
};

std::vector<SiteCall> &siteCalls() {
  static std::vector<SiteCall> calls;
  return calls;
}
// What the callback returns; anything but 0 asks for a stop.
int siteAnswer = 0;

int siteCallback(const char *text, float fraction) {
  // Keeps a copy of the text; a null text becomes an empty optional, as StopAnswerIsKept checks.
  siteCalls().push_back({copied(text), fraction});
  return siteAnswer;
}

class SiteMessages : public PublishTest {
 protected:
  void SetUp() override {
    PublishTest::SetUp();
    siteCalls().clear();
    siteAnswer = 0;
    site_MessagesReset();
    fv_MessagesReset(recordingHost);
    // Emptied last, so that nothing recorded during the set-up counts in a test.
    host().messages.clear();
  }
};

TEST_F(SiteMessages, LongTextsPassWhole) {
  siteCallbackSet(siteCallback);
  // Long enough that a text cut to a small fixed buffer would show.
  std::string name(10000, 'n');
  EXPECT_EQ(fvInfoMsg("writing %s", name.c_str()), 0);
  ASSERT_EQ(siteCalls().size(), 1u);
  EXPECT_EQ(*siteCalls()[0].text, "writing " + name);
}

TEST_F(SiteMessages, ErrorShowsTheNameAndStops) {
  siteCallbackSet(siteCallback);
  // The name itself holds format signs. They must come out unchanged, so the finished text may not
  // be used as a format again.
  EXPECT_EQ(siteError("Processing Terminated: Unable to create subdirectory: %s", "a%sb%n"), 1);
  ASSERT_EQ(siteCalls().size(), 1u);
  EXPECT_EQ(*siteCalls()[0].text, "Processing Terminated: Unable to create subdirectory: a%sb%n");
  EXPECT_EQ(siteStatusGet(), SITE_STATUS_STOP);
  // The stop state alone gives the 1, as siteAnswer is still 0. The message still reaches the
  // callback.
  EXPECT_EQ(fvInfoMsg("after"), 1);
  EXPECT_EQ(siteCalls().size(), 2u);
}

TEST_F(SiteMessages, StopAnswerIsKept) {
  siteCallbackSet(siteCallback);
  EXPECT_EQ(fvInfoMsg("one"), 0);
  siteAnswer = 1;
  EXPECT_EQ(fvInfoMsg("two"), 1);
  // The callback agrees to go on again, but one stop answer holds for the later messages, also for
  // one without text.
  siteAnswer = 0;
  EXPECT_EQ(fvInfoMsg("three"), 1);
  EXPECT_EQ(fvInfoMsg(nullptr), 1);
  EXPECT_FALSE(siteCalls().back().text);
}

TEST_F(SiteMessages, FractionIsUnitsDoneOverTheScale) {
  siteCallbackSet(siteCallback);
  // No total is set yet, and the fraction must be 0 and not a division by zero. Later 50 of 200
  // units give 0.25.
  fvInfoMsg("none yet");
  siteProgressTotal(200);
  siteProgressSet(50);
  fvInfoMsg("quarter");
  ASSERT_EQ(siteCalls().size(), 2u);
  EXPECT_FLOAT_EQ(siteCalls()[0].fraction, 0.0f);
  EXPECT_FLOAT_EQ(siteCalls()[1].fraction, 0.25f);
  EXPECT_FLOAT_EQ(siteProgressGet(), 0.25f);
}

TEST_F(SiteMessages, WithoutASiteCallbackTheRunsProgressCallbackLogsTheLine) {
  std::string path = db->path("log.html");
  {
    // The block ends the log's life before its file is read; the log is taken out of use first, so
    // no pointer to it is left behind.
    Html log("%s", path.c_str());
    fv_LogSet(&log);
    // With a single step the site's share is the whole run, so 1 of 4 units shows as 25 percent.
    fv_StepTotalSet(1);
    fvStepBegin();
    siteProgressTotal(4);
    siteProgressSet(1);
    EXPECT_EQ(fvInfoMsg("copying %s", "x.js"), 0);
    fv_LogSet(nullptr);
  }
  ASSERT_EQ(host().messages.size(), 1u);
  EXPECT_EQ(*host().messages[0].text, "copying x.js");
  EXPECT_EQ(host().messages[0].level, 3);
  EXPECT_EQ(host().messages[0].percent, 25);
  EXPECT_EQ(readFile(path), "(25%) copying x.js\n");
  // Cancelling the run also stops the site's messages.
  fvCancel();
  EXPECT_EQ(fvInfoMsg("stopped"), 1);
}

TEST_F(SiteMessages, SupportFileCopies) {
  siteCallbackSet(siteCallback);
  std::string dest = db->path("dest");
  std::filesystem::create_directories(dest);
  EXPECT_EQ(copyConfFile("ua.js", "conf/fv/treeview", "copy.js", dest.c_str()), 0);
  EXPECT_EQ(readFile(dest + "/copy.js"), "fixture ua.js\n");
  EXPECT_TRUE(siteCalls().empty());

  EXPECT_EQ(copyConfFile("missing.js", "conf/fv", nullptr, dest.c_str()), 1);
  ASSERT_EQ(siteCalls().size(), 1u);
  EXPECT_EQ(*siteCalls()[0].text, "file " + kPublishHome + "/conf/fv/missing.js not found");

  // The source exists but the target folder does not, which gives another message than a missing
  // source.
  EXPECT_EQ(moveFile("treeview/ftiens4.js", "f.js", (dest + "/none").c_str()), 1);
  ASSERT_EQ(siteCalls().size(), 2u);
  EXPECT_EQ(*siteCalls()[1].text, "failure copying " + kPublishHome + "/conf/fv/treeview/ftiens4.js to " + dest +
                                      "/none/f.js");
}

TEST_F(SiteMessages, TreeviewFilesStopAtTheFirstFailure) {

  fv_MessagesReset(recordingHost);
  dirsInit();
  EXPECT_EQ(CopyTreeviewFiles(), 0);
  EXPECT_TRUE(filIsFile((out + "/treeview/diffDoc.gif").c_str()));
  EXPECT_TRUE(filIsFile((out + "/treeview/ua.js").c_str()));

  // This home holds the first file alone, so the copy must fail at diffFolder.gif; the single
  // message shows that no further file was tried.
  TempDir home;
  std::filesystem::create_directories(home.at("conf/fv/treeview"));
  writeFile(home.at("conf/fv/treeview/diffDoc.gif"), "x");
  zothomeSet(home.path().c_str());
  siteCallbackSet(siteCallback);
  std::filesystem::remove_all(out + "/treeview");
  EXPECT_EQ(CopyTreeviewFiles(), 1);
  ASSERT_EQ(siteCalls().size(), 1u);
  EXPECT_EQ(*siteCalls()[0].text, "file " + home.path() + "/conf/fv/treeview/diffFolder.gif not found");
  // The home folder is a global setting, so it is put back for the tests that follow.
  zothomeSet(kPublishHome.c_str());
}

}  // namespace
