// Publisher messages and progress: the percent arithmetic, the step count of
// a run, the message routines' fields and the log lines they write.
#include "publish/html.h"
#include "tests/publish/publish_fixture.h"

namespace {

// A step begun counts as a full share for each step before it plus its own progress within its
// share.
TEST(Percent, Arithmetic) {
  struct Case {
    int total, begun;
    std::vector<int> progress;  // fvStepProgress calls on the last step begun
    int percent;
  };
  // Fractions are dropped from the sum, not from each part: with 3 steps, all begun and the last
  // at 100, 200 / 3 + 100 / 3 is 100, where cutting each part first would give 66 + 33 = 99. In
  // the {60, 30} row the later 30 is ignored, leaving 60 / 4 = 15.
  const Case cases[] = {
      {4, 2, {50}, 37},        // (2 - 1) * 100 / 4 + 50 / 4
      {0, 2, {50}, 0},         // no total
      {4, 0, {}, 0},           // nothing begun
      {4, 1, {150}, 25},       // clamped to 100
      {4, 1, {-20}, 0},        // clamped to 0
      {4, 1, {60, 30}, 15},    // never lowered
      {3, 3, {100}, 100},
      {2, 5, {100}, 100},      // more steps than counted: clamped
  };
  for (const Case &c : cases) {
    // Steps begun and progress are shared state, so each case starts by clearing them; otherwise
    // the row with nothing begun would still see the steps of the rows above.
    fv_MessagesReset(recordingHost);
    fv_StepTotalSet(c.total);
    for (int i = 0; i < c.begun; i++) fvStepBegin();
    for (int p : c.progress) fvStepProgress(p);
    EXPECT_EQ(fvPercent(), c.percent) << c.total << " " << c.begun;
  }
  fv_MessagesReset(nullptr);
}

TEST(Percent, FractionsOfAnalysersAndSubSteps) {
  // 0.999 gives 99, so the fraction is cut and not rounded, and 100 appears only at 1.0 or above.
  // A NaN needs its own answer, since converting it to int is undefined in C++.
  const std::pair<float, int> cases[] = {{0.5f, 50}, {0.999f, 99}, {1.0f, 100}, {-1.0f, 0}, {7.0f, 100},
                                         {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [fraction, percent] : cases) EXPECT_EQ(fv_FractionPercent(fraction), percent) << fraction;
}

using StepCount = PublishTest;

TEST_F(StepCount, OfTheRows) {
  struct Case {
    std::vector<int> rows;
    bool apidocEnv;
    int collectionsAll;       // -1: unset
    int selected;             // names in Fv_CollectionsSelected
    const char *chm;          // Apidoc_ChmCreateOutput, null: unset
    int steps;
  };
  // One step is there without any row. Rows other than 1 and 3 add one each. Row 1 adds one, or
  // one per selected name when the all-collections key is 0: 1 + 3 = 4. Row 3 counts only with
  // ZOT_APIDOC set, adding two, or one when the chm key is "0". All seven rows give 1 + 6 + 2 = 9.
  const Case cases[] = {
      {{}, false, -1, 0, nullptr, 1},
      {{0, 2}, false, -1, 0, nullptr, 3},
      {{1}, false, -1, 0, nullptr, 2},
      {{1}, false, 1, 3, nullptr, 2},
      {{1}, false, 0, 3, nullptr, 4},
      {{3}, false, -1, 0, nullptr, 1},
      {{3}, true, -1, 0, nullptr, 3},
      {{3}, true, -1, 0, "1", 3},
      {{3}, true, -1, 0, "0", 2},
      {{4}, false, -1, 0, nullptr, 2},
      {{5}, false, -1, 0, nullptr, 2},
      {{6}, false, -1, 0, nullptr, 2},
      {{0, 1, 2, 3, 4, 5, 6}, true, -1, 0, nullptr, 9},
  };
  for (const Case &c : cases) {
    // Opened anew for each case, because the keys below are set only where the case gives a value
    // and must otherwise be at their defaults.
    open(4);
    rowsOn({});
    for (int row : c.rows) cProjSetFvReportEnabled(fvRowTitle(row), 1);
    if (c.apidocEnv) {
      setenv("ZOT_APIDOC", "yes", 1);
    } else {
      // The environment belongs to the whole process, so a case without the variable has to remove
      // what an earlier one set.
      unsetenv("ZOT_APIDOC");
    }
    if (c.collectionsAll >= 0) cProjSetFvCollectionsAll(c.collectionsAll);
    const char *const names[] = {"core", "gui", "net"};
    if (c.selected) cProjSetFvCollectionsSelected(names, c.selected);
    if (c.chm) cProjSetApidocChmCreateOutput(c.chm);
    fvCountSteps();
    EXPECT_EQ(fv_StepTotal(), c.steps) << "case " << (&c - cases);
  }
}

using Routines = PublishTest;

TEST_F(Routines, FieldsOfEachRoutine) {
  fv_MessagesReset(recordingHost);
  // The expected list is compared by position, so whatever was recorded before these calls has to
  // go first.
  host().messages.clear();
  fvError(1, "Error: %s", "e");
  fvMessage(2, "plain %s", "m");
  fvMessagef(3, "%d of %s", 3, "n");
  fvIncludeMessage(3, "a.c", 4, "x.h", "missing %s", "x.h");
  fvSourceMessage(4, "b.c", 5, "at %s", "b.c");
  fvAnalysisError(2, "Order Error: %s", "t");
  fvMessage(4, nullptr, nullptr);
  // The text is formatted once: "%%" becomes one percent sign, and the "%s" inside the argument
  // comes through untouched.
  fvMessage(2, "100%% of %s", "50%s");
  const Sent expected[] = {
      {1, 1, 0, 0, std::nullopt, std::nullopt, "Error: e"},
      {2, 2, 0, 0, std::nullopt, std::nullopt, "plain m"},
      {2, 3, 0, 0, std::nullopt, std::nullopt, "3 of n"},
      {3, 3, 4, 0, "a.c", "x.h", "missing x.h"},
      {4, 4, 5, 0, "b.c", std::nullopt, "at b.c"},
      {5, 2, 0, 0, std::nullopt, std::nullopt, "Order Error: t"},
      {2, 4, 0, 0, std::nullopt, std::nullopt, std::nullopt},
      {2, 2, 0, 0, std::nullopt, std::nullopt, "100% of 50%s"},
  };
  // An assertion and not an expectation, as the loop below indexes the recorded messages by the
  // expected count.
  ASSERT_EQ(host().messages.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); i++) {
    const Sent &got = host().messages[i], &want = expected[i];
    EXPECT_EQ(got.type, want.type) << i;
    EXPECT_EQ(got.level, want.level) << i;
    EXPECT_EQ(got.line, want.line) << i;
    EXPECT_EQ(got.file, want.file) << i;
    EXPECT_EQ(got.secondFile, want.secondFile) << i;
    EXPECT_EQ(got.text, want.text) << i;
  }
  EXPECT_EQ(fvStopped(), 1);  // the error
}

// A real log is set, so the empty file shows that a missing callback silences the log as well as
// the host.
TEST_F(Routines, NothingIsSentOrLoggedWithoutACallback) {
  fv_MessagesReset(nullptr);
  Html log("%s", db->path("log.html").c_str());
  fv_LogSet(&log);
  host().messages.clear();
  fvMessage(1, "lost", nullptr);
  fvMessagef(1, "lost %d", 1);
  // The log is a local object, so the messages must let go of it before it is destroyed.
  fv_LogSet(nullptr);
  log.flush();
  EXPECT_TRUE(host().messages.empty());
  EXPECT_EQ(readFile(db->path("log.html")), "");
}

// The second cancel sends nothing, and the stop flag stays set. The notice is of the plain message
// type, so stopping does not depend on an error having been sent.
TEST_F(Routines, CancelSaysSoOnceAndStops) {
  fv_MessagesReset(recordingHost);
  host().messages.clear();
  fvCancel();
  fvCancel();
  ASSERT_EQ(host().messages.size(), 1u);
  EXPECT_EQ(*host().messages[0].text, "Report generation canceled by user");
  EXPECT_EQ(host().messages[0].level, 1);
  EXPECT_EQ(host().messages[0].type, FV_TYPE_MESSAGE);
  EXPECT_EQ(fvStopped(), 1);
}

// With one of two steps begun, a fraction of 0.5 gives 50 / 2 = 25 percent and 0.8 gives 40. The
// text is not a format, so its "%s" survives, and a null text is sent as no text. The four
// messages are the two pages, the cancel notice and "late", which is still sent although its call
// answers 1.
TEST_F(Routines, ProgressCallbacksSendTheirTextAtLevelThreeAndAnswerTheStopFlag) {
  fv_MessagesReset(recordingHost);
  fv_StepTotalSet(2);
  fvStepBegin();
  host().messages.clear();
  EXPECT_EQ(fvMetricsProgressCB("page %s.html", 0.5f), 0);
  EXPECT_EQ(fvReportsProgressCB(nullptr, 0.8f), 0);
  fvCancel();
  EXPECT_EQ(fvReportsProgressCB("late", 0.9f), 1);
  ASSERT_EQ(host().messages.size(), 4u);
  EXPECT_EQ(*host().messages[0].text, "page %s.html");
  EXPECT_EQ(host().messages[0].level, 3);
  EXPECT_EQ(host().messages[0].percent, 25);
  EXPECT_FALSE(host().messages[1].text);
  EXPECT_EQ(host().messages[1].percent, 40);
}

}  // namespace
