// The semantic error reporter: which pending errors reach the host, with
// which code and text, and which stay pending, by gate and report mode.
#include "ada/front/semantic_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/scanner.h"
#include "tests/ada/front/exp_double.h"

namespace {

// Drives yacc_SemErrReport through global state and watches what comes out at the host callback. A
// row sets the gate, mode and use type flag in yaccState and plants a pending error in expDouble;
// record then collects the messages in the global sent, and the test compares them and the code
// left pending. Two smaller tests cover the switch to semantic mode and the shape of the message
// tables.
struct Sent {
  int code;
  int line;
  std::string text;
  bool operator==(const Sent &) const = default;
};
std::vector<Sent> sent;
// Copies the text into a string, so the comparison after the report does not depend on the
// reporter's buffer.
void record(int code, const char *, int line, float, const char *text) { sent.push_back({code, line, text}); }

// No messages give the empty string, which is how a row expects silence.
std::string shown(const std::vector<Sent> &all) {
  std::string s;
  for (const Sent &m : all) s += std::to_string(m.code) + " \"" + m.text + "\"; ";
  return s;
}

struct Case {
  int gate, mode, code;
  std::string text;
  std::string expected;  // shown messages
  int pendingAfter;      // the code still pending, 0 when cleared
  int useType = 0;
};

TEST(SemanticErrors, Reports) {
  const std::string long138(3000, 'x');
  // Mode 2 reports library errors as 12 and leaves 105 pending; mode 4 also reports the others, as
  // 13. Being reported and being cleared are separate: 161, 162, 138 and 171 are sent yet stay
  // pending, while 122 and 124 are cleared without a message. The "%s %d" row shows that the
  // error's own text is not read as a format.
  const std::vector<Case> cases = {
      {1, 2, 115, "", "12 \"Package 'standard' not found.\"; ", 0},
      {1, 4, 115, "", "12 \"Package 'standard' not found.\"; ", 0},
      {1, 2, 150, "", "12 \"Predefined type 'string' not found.\"; ", 0},
      {1, 2, 168, "P.Q", "12 \"Parent unit for subunit out of date: P.Q\"; ", 0},
      {1, 2, 161, "P", "12 \"Parent unit not found: P\"; ", 161},
      {1, 2, 162, "S", "12 \"Stub for subunit not found: S\"; ", 162},
      {1, 2, 140, "", "12 \"Predefined type 'integer' not found.\"; ", 0},
      {1, 4, 141, "", "12 \"Predefined type 'boolean' not found.\"; ", 0},
      {1, 2, 105, "X", "", 105},
      {1, 4, 105, "X", "13 \"Unknown entity: X\"; ", 0},
      {1, 4, 106, "X", "13 \"Unknown EXP module error.\"; ", 0},
      {1, 4, 200, "X", "13 \"Unknown EXP module error.\"; ", 0},
      {1, 4, 122, "X", "", 0},
      {1, 4, 124, "X", "", 0},
      {1, 4, 138, "raw text", "13 \"raw text\"; ", 138},
      {1, 4, 138, long138, "13 \"" + long138.substr(0, 1023) + "\"; ", 138},
      {1, 4, 154, "D", "13 \"Given expression is not of type 'duration': D (LRM - 9.6)\"; ", 0},
      {1, 4, 171, "P", "13 \"Parent unit not valid: P\"; ", 171},
      {1, 4, 160, "T", "13 \"Name in use type clause not a visible type: T\"; ", 0, 1},
      {1, 4, 160, "P", "13 \"Name in use clause not a visible package: P\"; ", 0, 0},
      {1, 4, 126, "", "13 \"Body of subprogram already declared.\"; ", 0},
      {1, 4, 102, "%s %d", "13 \"Expression must be of some integer type: %s %d (LRM - 13.2)\"; ", 0},
      {0, 2, 115, "", "", 115},
      {0, 4, 105, "X", "", 105},
  };
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  for (const Case &c : cases) {
    sent.clear();
    yaccState.errorGate = c.gate;
    yaccState.reportMode = c.mode;
    yaccState.useTypeFlag = c.useType;
    // Set anew for each row, because several rows leave their code pending.
    expDouble.errorCode = c.code;
    expDouble.errorText = c.text;
    yacc_SemErrReport();
    EXPECT_EQ(shown(sent), c.expected) << c.code << " mode " << c.mode << " gate " << c.gate;
    EXPECT_EQ(expDouble.errorCode, c.pendingAfter) << c.code << " mode " << c.mode;
    for (const Sent &m : sent) EXPECT_EQ(m.line, int(lexLine()));
  }
  // The callback and yaccState outlive this test, so they are put back; useTypeFlag is already 0
  // from the last row.
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  yaccState.errorGate = 1;
  yaccState.reportMode = 2;
}

TEST(SemanticErrors, SemanticModeIsSwitchedOn) {
  yaccState.reportMode = 2;
  // Mode 4 is the one in which the rows above get their code 13 messages.
  yaccSemErrorsOn();
  EXPECT_EQ(yaccState.reportMode, 4);
  yaccState.reportMode = 2;
}

TEST(SemanticErrors, Tables) {
  EXPECT_EQ(kSemLibraryErrorCount, 14);
  EXPECT_EQ(kSemErrorCount, 65);
  int silent = 0;
  for (int i = 0; i < kSemErrorCount; i++) {
    // The range holds 88 codes for 65 rows, so it has gaps: 106 lies inside it and still reads as
    // an unknown error, as 200 does outside it.
    EXPECT_TRUE(kSemErrors[i].code >= 100 && kSemErrors[i].code <= 187) << kSemErrors[i].code;
    silent += kSemErrors[i].text == nullptr;
  }
  EXPECT_EQ(silent, 3);  // 122, 124 and 138 (its text is the error's own)
  EXPECT_STREQ(kSemErrors[kSemErrorCount - 1].text, "Not a procedure or entry: %s");
}

}  // namespace
