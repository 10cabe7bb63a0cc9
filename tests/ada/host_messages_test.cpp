// Ada host messages and cancel: each sender's fields, the guard, the current
// text, registration by phase and what a cancel stops in each phase.
#include "ada/front/host_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Tests the host message functions through a callback that stores each call as a Message, so whole
// messages can be compared at once. Its texts are optional copies: they outlive the call and keep
// null apart from empty. The fixture resets the library's global state around each test. One table
// of senders drives the tests of fields, of silence after a cancel and of silence without a
// callback; the others follow the current text, the run status and the phases.
struct Message {
  int code;
  std::optional<std::string> file;
  int line;
  float fraction;
  std::optional<std::string> text;
  bool operator==(const Message &) const = default;
};

// Global because the callback signature has no context argument to carry a destination.
std::vector<Message> received;

// Building a std::string from null is undefined, so null becomes nullopt. The table relies on the
// difference: "order file" expects no text, "order standard file" an empty one.
std::optional<std::string> maybe(const char *s) { return s ? std::optional<std::string>(s) : std::nullopt; }

void record(int code, const char *file, int line, float fraction, const char *text) {
  received.push_back({code, maybe(file), line, fraction, maybe(text)});
}

// The host's callback that cancels at the first message it sees.
void cancelling(int code, const char *file, int line, float fraction, const char *text) {
  // Recorded before the cancel, so the message that triggers it is among those received.
  record(code, file, line, fraction, text);
  qorada_Abort();
}

// Counters for the cancel hooks, which are plain function pointers; exportStops belongs to the
// metrics phase.
int reportsStops = 0, exportStops = 0;
void reportsStop() { reportsStops++; }
void exportStop() { exportStops++; }

class HostMessages : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Runs before and after each test, since callback, hooks, stop flags and run status outlive the
  // fixture object. The stop needs its own call, as registering a callback does not clear it.
  static void reset() {
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    qorada_SetCancelHook(QORADA_PHASE_REPORTS, nullptr);
    qorada_SetCancelHook(QORADA_PHASE_METRICS, nullptr);
    qorada_ClearStop();
    qorada_ClearRunStatus();
    received.clear();
    reportsStops = exportStops = 0;
  }
};

const std::string cur = "cur.adb";  // the current text the table's cases run with
const auto none = std::nullopt;

// One sender with the message it must produce. The guarded flag means that the message must not
// arrive once a cancel has happened.
struct SendCase {
  const char *name;
  void (*send)();
  Message expected;
  bool guarded;
};

// The table copies cur during start-up, and objects in one source file are initialised in order of
// definition, so cur must stay above it. Codes 10 and 11, the parse messages, are left to
// CurrentTextFollowsTheParsedFile because they change the current text. Fractions can be compared
// exactly, as the same literal stands on both sides.
const SendCase sendCases[] = {
    {"db error", [] { qorada_MsgDbError(3, 0.25f, "t"); }, {0, none, 3, 0.25f, "t"}, true},
    {"open error", [] { qorada_MsgOpenError("a.ads", 4, 0.5f, "t"); }, {1, "a.ads", 4, 0.5f, "t"}, true},
    {"bad standard lib", [] { qorada_MsgBadStandardLib(); }, {2, none, 0, 0.0f, none}, false},
    {"progress", [] { qorada_MsgProgress(7, 0.75f); }, {3, none, 7, 0.75f, none}, false},
    {"circular", [] { qorada_MsgCircular("a.ads", 1, 0.1f, "t"); }, {4, "a.ads", 1, 0.1f, "t"}, true},
    {"order error", [] { qorada_MsgOrderError("a.ads", 2, 0.2f, "t"); }, {5, "a.ads", 2, 0.2f, "t"}, true},
    {"no standard", [] { qorada_MsgNoStandard("a.ads", 0, 0.3f, "t"); }, {6, "a.ads", 0, 0.3f, "t"}, true},
    {"order file", [] { qorada_MsgOrderFile("a.ads", 5, 0.4f); }, {7, "a.ads", 5, 0.4f, none}, true},
    {"order standard file", [] { qorada_MsgOrderStandardFile("s.ads", 6, 0.5f); }, {8, "s.ads", 6, 0.5f, ""}, true},
    {"order done", [] { qorada_MsgOrderDone(1.0f); }, {9, none, 0, 1.0f, none}, true},
    {"error", [] { qorada_MsgError(12, 0.6f, "t"); }, {12, cur, 12, 0.6f, "t"}, true},
    {"warning", [] { qorada_MsgWarning(13, 0.7f, "t"); }, {13, cur, 13, 0.7f, "t"}, true},
    {"lib unit missing", [] { qorada_MsgLibUnitMissing("a.adb", 8, 0.8f, "t"); }, {14, "a.adb", 8, 0.8f, "t"}, true},
    {"info", [] { qorada_MsgInfo(15, 0.9f, "t"); }, {15, cur, 15, 0.9f, "t"}, true},
    {"report status", [] { qorada_MsgReportStatus("r.txt", 16, 0.5f); }, {16, "r.txt", 16, 0.5f, none}, false},
    {"report text", [] { qorada_MsgReportText("line", 17, 0.5f); }, {17, "line", 17, 0.5f, none}, true},
    {"file error", [] { qorada_MsgFileError("r.txt"); }, {18, "r.txt", 0, 0.0f, none}, true},
};

// The order matters: registering empties the current text, the parse message then sets it to
// cur.adb, and clearing received removes that parse message, so only the case's own message is
// counted.
void enterAnalysis(QoradaMsgFunc callback) {
  qorada_SetCallbacks(callback, QORADA_PHASE_ANALYSIS);
  qorada_MsgParse(cur.c_str(), 0, 0.0f);
  received.clear();
}

TEST_F(HostMessages, EachSenderFillsItsFields) {
  for (const SendCase &c : sendCases) {
    enterAnalysis(record);
    c.send();
    // Must stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(received.size(), 1u) << c.name;
    EXPECT_EQ(received[0], c.expected) << c.name;
  }
}

TEST_F(HostMessages, OnlyUnguardedSendersPassAfterCancel) {
  for (const SendCase &c : sendCases) {
    enterAnalysis(record);
    qorada_Abort();
    c.send();
    EXPECT_EQ(received.size(), c.guarded ? 0u : 1u) << c.name;
    // Without this the stop would last into the next case and swallow its message, guarded or not
    // by its own merit.
    qorada_ClearStop();
  }
}

TEST_F(HostMessages, NothingIsSentWithoutCallback) {
  for (const SendCase &c : sendCases) {
    // A real callback is registered first and then removed, so a sender still using the old one
    // would show up in received.
    qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    c.send();
    EXPECT_TRUE(received.empty()) << c.name;
  }
}

TEST_F(HostMessages, CircularAndNoStandardSetTheRunStatusEvenUnheard) {
  const std::pair<const char *, void (*)()> cases[] = {
      {"circular", [] { qorada_MsgCircular("a", 1, 0, "t"); }},
      {"no standard", [] { qorada_MsgNoStandard("a", 1, 0, "t"); }},
  };
  for (auto [name, send] : cases) {
    // Cleared for each case, so the second cannot pass on the 32 left by the first.
    qorada_ClearRunStatus();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    send();
    EXPECT_EQ(qorada_RunStatus(), 32) << name;
  }
  // The counterpart: an order error and a plain error must leave the status at 0.
  qorada_ClearRunStatus();
  qorada_MsgOrderError("a", 1, 0, "t");
  qorada_MsgError(1, 0, "t");
  EXPECT_EQ(qorada_RunStatus(), 0);
}

TEST_F(HostMessages, CurrentTextFollowsTheParsedFile) {
  EXPECT_STREQ(qorada_CurrentText(), "");
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  qorada_MsgParse("a.adb", 1, 0.1f);
  qorada_MsgError(2, 0.1f, "e");
  qorada_MsgParseStandard("standard.ads", 1, 0.2f);
  qorada_MsgWarning(3, 0.2f, "w");
  // The null file also empties the current text, which is why the info message after it is
  // expected without a file.
  qorada_MsgParse(nullptr, 1, 1.0f);  // the final progress carries no file
  qorada_MsgInfo(0, 1.0f, "Parsing completed successfully.");
  const std::vector<Message> expected = {
      {10, "a.adb", 1, 0.1f, ""},
      {12, "a.adb", 2, 0.1f, "e"},
      {11, "standard.ads", 1, 0.2f, ""},
      {13, "standard.ads", 3, 0.2f, "w"},
      {10, none, 1, 1.0f, ""},
      {15, none, 0, 1.0f, "Parsing completed successfully."},
  };
  EXPECT_EQ(received, expected);
  // A copy: the caller's buffer may go.
  std::string name = "b.adb";
  qorada_MsgParse(name.c_str(), 1, 0.5f);
  // Overwrites the caller's string after the call; a kept pointer would no longer read "b.adb".
  name = "xxxxx";
  EXPECT_STREQ(qorada_CurrentText(), "b.adb");
  // Registering again, and qorada_Init, leave an empty current text.
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  EXPECT_STREQ(qorada_CurrentText(), "");
  qorada_MsgParse("c.adb", 1, 0.5f);
  qorada_Init();
  EXPECT_STREQ(qorada_CurrentText(), "");
}

TEST_F(HostMessages, CancelActsByPhase) {
  struct Case {
    int phase;
    bool stopped, parseAborted, orderStopped;
    int reportsStops, exportStops;
  };
  // Columns after the phase: stopped, parse aborted, order stopped, then the calls of the reports
  // and metrics hooks. Setup aborts the parse but not the ordering, analysis stops both, and
  // reports and metrics each call just their own hook.
  const Case cases[] = {
      {QORADA_PHASE_NONE, false, false, false, 0, 0},
      {QORADA_PHASE_METRICS, true, false, false, 0, 1},
      {QORADA_PHASE_SETUP, true, true, false, 0, 0},
      {QORADA_PHASE_ANALYSIS, true, true, true, 0, 0},
      {QORADA_PHASE_REPORTS, true, false, false, 1, 0},
      {99, false, false, false, 0, 0},  // an unknown phase stops nothing
      {-1, false, false, false, 0, 0},
  };
  for (const Case &c : cases) {
    // SetUp runs once for the whole test, so each row has to clear the flags and counters of the
    // one before.
    reset();
    qorada_SetCancelHook(QORADA_PHASE_REPORTS, reportsStop);
    qorada_SetCancelHook(QORADA_PHASE_METRICS, exportStop);
    // Had either of these two registrations taken effect, the rows for phases 0 and 99 would count
    // an export stop instead of 0.
    qorada_SetCancelHook(QORADA_PHASE_NONE, exportStop);  // ignored: phase 0 has no user
    qorada_SetCancelHook(99, exportStop);                 // ignored
    qorada_SetCallbacks(cancelling, c.phase);
    qorada_MsgOrderDone(0.5f);  // the host cancels from inside its callback
    EXPECT_EQ(qorada_Stopped() != 0, c.stopped) << c.phase;
    EXPECT_EQ(qorada_ParseAborted() != 0, c.parseAborted) << c.phase;
    EXPECT_EQ(qorada_OrderStopped() != 0, c.orderStopped) << c.phase;
    EXPECT_EQ(reportsStops, c.reportsStops) << c.phase;
    EXPECT_EQ(exportStops, c.exportStops) << c.phase;
  }
}

// The parse message arrives and its callback cancels; the guarded error is then dropped, while the
// unguarded report status still gets through, leaving two messages.
TEST_F(HostMessages, CancelInAnalysisSilencesErrorsButNotReportStatus) {
  qorada_SetCallbacks(cancelling, QORADA_PHASE_ANALYSIS);
  qorada_MsgParse("a.adb", 1, 0.5f);
  qorada_MsgError(2, 0.5f, "lost");
  qorada_MsgReportStatus("r", 0, 0.5f);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].code, QORADA_MSG_PARSE);
  EXPECT_EQ(received[1].code, QORADA_MSG_REPORT_STATUS);
}

TEST_F(HostMessages, ClearStopLetsTheNextRunTalk) {
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  qorada_Abort();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  // Neither removing the callback nor registering under another phase may lift the stop made
  // during analysis.
  qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  qorada_MsgOrderDone(1.0f);
  EXPECT_TRUE(received.empty());  // registering alone clears nothing
  qorada_ClearStop();
  EXPECT_FALSE(qorada_Stopped() || qorada_ParseAborted() || qorada_OrderStopped());
  qorada_MsgOrderDone(1.0f);
  EXPECT_EQ(received.size(), 1u);
}

// The reset has set the reports hook to null, so the cancel must cope with no hook and still raise
// the flag.
TEST_F(HostMessages, CancelWithoutHookOnlySetsTheFlag) {
  qorada_SetCallbacks(record, QORADA_PHASE_REPORTS);
  qorada_Abort();
  EXPECT_TRUE(qorada_Stopped());
}

}  // namespace
