/*
 * Checks the messages the analyser sends to its host: which code a missing include gets, what a
 * host can change from inside the callback, and that nothing arrives once the callback is removed.
 * The fixture registers HostLog's recorder before each test, and the tests read the recorded
 * events. Ignored names go through the project settings first and the table is then built, so a
 * test changes both through one helper.
 */
#include "analyse_c/host_callback.h"

#include <gtest/gtest.h>

#include "analyse_c/file_language.h"
#include "project/c_settings.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

class HostCallback : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    HostLog::clear();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
  }
  void TearDown() override {
    qorcIncludeIgnoreTableFree();
    qorcClearMsgFunc();
    HostLog::clear();
  }
  void ignore(std::vector<const char *> names) {
    names.push_back(nullptr);
    // The closing null is not part of the count, so an empty list passes 0.
    cProjSetIgnoredMissingIncludes(names.data(), int(names.size()) - 1);
    qorcIncludeIgnoreTableBuild();
  }
  int missing(const char *name) {
    // Only the events are dropped here. HostLog::clear would also remove the reaction that the
    // next test keeps across several calls.
    HostLog::events.clear();
    qorcMsgMissingInclude("/p/x.c", 3, name);
    return HostLog::events.empty() ? -1 : HostLog::events.back().code;
  }
};

TEST_F(HostCallback, MissingIncludesAreSevenOrEightByTheIgnoreTable) {
  // Code 8 marks an ignored name and 7 any other. With a '*' the name is matched as a pattern,
  // again without regard to case.
  ignore({"foo.h", "sys/*.h"});
  EXPECT_EQ(missing("SYS/Types.H"), 8);
  EXPECT_EQ(missing("bar.h"), 7);
  EXPECT_EQ(missing("FOO.H"), 8);
  ignore({"foo.h", "a?c.h"});  // no '*': compared literally, case ignored
  EXPECT_EQ(missing("FOO.H"), 8);
  EXPECT_EQ(missing("A?C.H"), 8);
  EXPECT_EQ(missing("abc.h"), 7);
  ASSERT_EQ(HostLog::events.size(), 1u);
  EXPECT_EQ(HostLog::events[0].file, "/p/x.c");
  EXPECT_EQ(HostLog::events[0].line, 3);
  EXPECT_EQ(HostLog::events[0].text, "abc.h");
}

TEST_F(HostCallback, TheHostIgnoresANameOrSwitchesTheWarningOff) {
  ignore({});
  EXPECT_EQ(missing("bar.h"), 7);
  HostLog::reaction = [](const HostEvent &e) {
    if (e.code == 7) qorcIncludeIgnoreFile(e.text.c_str());
  };
  // The reaction runs while this message is being delivered, so the name is ignored only from the
  // next call on.
  EXPECT_EQ(missing("bar.h"), 7);
  EXPECT_EQ(missing("bar.h"), 8);
  HostLog::reaction = [](const HostEvent &) { qorcWarnMissingIncludeOff(); };
  EXPECT_EQ(missing("other.h"), 7);
  EXPECT_EQ(missing("other.h"), 7);  // still sent: honouring the setting is the host's part
  // Reopening the database shows that both changes made inside the callback were stored.
  db.reopen();
  const char **names = nullptr;
  int count = 0;
  ASSERT_EQ(cProjGetIgnoredMissingIncludes(&names, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], "bar.h");
  int warn = -1;
  EXPECT_EQ(cProjGetWarnMissingInclude(&warn), 0);
  EXPECT_EQ(warn, 0);
}

TEST_F(HostCallback, UndefinedMacroOnlyWhileTheWarningIsOn) {
  qorcSetWarnUndefinedMacro(0);
  qorcMsgUndefinedMacro("/p/x.c", 4, "FOO");
  EXPECT_TRUE(HostLog::events.empty());
  qorcSetWarnUndefinedMacro(1);
  qorcMsgUndefinedMacro("/p/x.c", 4, "FOO");
  ASSERT_EQ(HostLog::codes(), (std::vector<int>{16}));
  EXPECT_EQ(HostLog::events[0].text, "FOO");
  // TearDown does not touch this switch, so the test turns it off again itself.
  qorcSetWarnUndefinedMacro(0);
}

TEST_F(HostCallback, NothingOutsideARunAndCancelByMode) {
  qorcMsgFileLanguage("/p/x.h", 2);
  // A language number without a name, such as 7, is sent as "unknown".
  qorcMsgFileLanguage("/p/y.h", 7);
  ASSERT_EQ(HostLog::events.size(), 2u);
  EXPECT_EQ(HostLog::events[0].text, "C++");
  EXPECT_EQ(HostLog::events[1].text, "unknown");
  // The cancel call returns the mode given at registration, and QORC_MODE_NONE once the callback
  // is gone.
  EXPECT_EQ(qorcCancel(), QORC_MODE_ANALYSIS);
  qorcClearMsgFunc();
  qorcMsgOpenFileError("/p/z.c");
  EXPECT_EQ(HostLog::events.size(), 2u);
  EXPECT_EQ(qorcCancel(), QORC_MODE_NONE);
}

}  // namespace
