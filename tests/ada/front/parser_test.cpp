// The Ada parser: the automaton bison made from the grammar (read back from
// its report), and the engine over small sources through the real scanner,
// counters and comment hooks, with the recording double in place of the
// semantic analysis: results, syntax messages, recovery and stack overflow.
#include "ada/front/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/front/source_file.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

// ---- the automaton ----

TEST(ParserAutomaton, StatesRulesTokensAndTheOneConflict) {
  const std::string report = readFile(ADA_GRAMMAR_REPORT);
  ASSERT_FALSE(report.empty());
  int states = 0, lastRule = -1;
  std::map<std::string, int> codes;
  std::smatch m;
  const std::regex stateLine(R"(^State (\d+)$)"), ruleLine(R"(^ +(\d+) )"), tokenLine(R"(^    ([A-Za-z_]+) \((\d+)\))");
  std::string section;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] != ' ' && line.find("conflicts") == std::string::npos) section = line;
    if (std::regex_match(line, m, stateLine)) states++;
    else if (section == "Grammar" && std::regex_search(line, m, ruleLine)) lastRule = std::max(lastRule, std::stoi(m[1]));
    else if (section.starts_with("Terminals") && std::regex_search(line, m, tokenLine)) codes[m[1]] = std::stoi(m[2]);
  }
  // The grammar's 575 rules and its 101 action points, with bison's start rule; bison's states
  // include the one after the end of input.
  EXPECT_EQ(lastRule + 1, 677);
  EXPECT_EQ(states, 1193);
  // The 93 named tokens and error.
  EXPECT_EQ(codes.size(), 93u + 1u);
  const std::map<std::string, int> some = {{"error", 256},       {"ARRAY_", 257},   {"WITH_", 282},
                                           {"numeric_literal", 283}, {"XOR_", 314}, {"ABORT", 315},
                                           {"semicolon", 344},   {"tick_ident", 345}, {"R_LBL_", 349}};
  for (const auto &[name, code] : some) EXPECT_EQ(codes[name], code) << name;
  // One shift/reduce conflict, in state 0 on error: shifting it (compilation ::= error semicolon)
  // wins over reducing the empty pragma list.
  EXPECT_NE(report.find("State 0 conflicts: 1 shift/reduce\n"), std::string::npos);
  EXPECT_EQ(report.find("conflicts:", report.find("State 0 conflicts:") + 18), std::string::npos);
  EXPECT_EQ(report.find("reduce/reduce"), std::string::npos);
  const std::string state0 = report.substr(report.find("\nState 0\n"), report.find("\nState 1\n") - report.find("\nState 0\n"));
  EXPECT_NE(state0.find("    error  shift, and go to state 1\n"), std::string::npos);
  EXPECT_TRUE(std::regex_search(state0, std::regex(R"(error +\[reduce using rule \d+ \(pragma_list\)\])")));
}

// ---- the engine ----

struct Message {
  int code;
  std::string text;
  bool operator==(const Message &) const = default;
};
std::vector<Message> messages;
void recordMessage(int code, const char *, int, float, const char *text) {
  if (code == QORADA_MSG_ERROR || code == QORADA_MSG_WARNING) messages.push_back({code, text ? text : ""});
}
std::vector<CntRecord> records;
void recordEnd(const CntRecord *r) { records.push_back(*r); }

struct Parsed {
  int result;
  std::vector<Message> messages;
  std::vector<std::string> log;  // the double's calls after the file's reset
  int statements;                // the file's record: declarative and executable
};

class ParserEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    qorada_SetCallbacks(recordMessage, QORADA_PHASE_ANALYSIS);
    cntInit(recordEnd);
    lexInit(1);
    expDoubleReset();
    fileInit();
    yaccInit();
  }
  void TearDown() override {
    yaccFinish();
    fileFinish();
    cntFinish();
    lexFileStackDestroy();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  }

  Parsed parse(const std::string &source) {
    const std::string path = dir_.at("f" + std::to_string(++files_) + ".ada");
    writeFile(path, source);
    messages.clear();
    records.clear();
    ASYMHandle unit{};
    EXPECT_EQ(fileOpen(ASYMHandle{}, path.c_str(), &unit), 0);
    yaccReset();
    expDouble.log.clear();
    Parsed p;
    p.result = yyparse();
    cnt_EndFile(unit, lexLine());
    fileClose();
    p.messages = messages;
    p.log = expDouble.log;
    p.statements = records.empty() ? -1 : records.back().declStatements + records.back().exeStatements;
    return p;
  }

  TempDir dir_;
  int files_ = 0;
};

Message syntaxError(const std::string &token) { return {QORADA_MSG_ERROR, "syntax error - at token " + token}; }

// Each of expected appears in log, in this order (calls not named are not checked).
bool inOrder(const std::vector<std::string> &log, const std::vector<std::string> &expected) {
  size_t i = 0;
  for (const std::string &call : log)
    if (i < expected.size() && call == expected[i]) i++;
  return i == expected.size();
}

const std::vector<std::string> kRecovery = {"expCallMatchOn", "expUnknownEntitiesOn", "expRefsOn", "expTypeRefSet"};

TEST_F(ParserEngine, ResultsAndMessages) {
  struct Case {
    const char *source;
    int result;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"", 0, {}},
      {"pragma Ada_95;\npragma Warnings (Off, \"x\");\n", 0, {}},
      {"with Ada.Text_IO; use Ada.Text_IO;\nprocedure Hello is\nbegin\n  Put_Line (\"Hello\");\nend Hello;\n", 0, {}},
      // Only the final state's end of input is accepted: the rest goes one semicolon at a time.
      {"end P;\npackage Q is\n  X : Integer;\nend Q;\n", 0, {syntaxError("end")}},
      {"task T;\npackage Q is end Q;\nX : Integer;\n", 0, {syntaxError("task")}},
      // Fewer than three tokens shifted between two errors: one message; more: two.
      {"package P is\n  X : ; : ;\n  Y : Integer;\nend P;\n", 0, {syntaxError(";")}},
      {"package P is\n  X : ;\n  Y : Integer;\n  Z : ;\nend P;\n", 0, {syntaxError(";"), syntaxError(";")}},
      // No state left that shifts error: abandoned.
      {"package P is\n  X : Integer;\nend P;\nend", 1, {syntaxError("end")}},
      // Ada 95 and later words as names are errors in Ada 95 ...
      {"package P is\n  tagged : Integer;\nend P;\n", 0, {syntaxError("tagged")}},
      // ... and a pragma among generic formal parameters is none.
      {"generic\n  pragma Warnings (Off);\n  type T is private;\npackage G is end G;\n", 0, {}},
  };
  for (const Case &c : cases) {
    const Parsed p = parse(c.source);
    EXPECT_EQ(p.result, c.result) << c.source;
    EXPECT_EQ(p.messages, c.messages) << c.source;
  }
}

TEST_F(ParserEngine, Ada83TakesTheLaterWordsAsNames) {
  lexInit(0);
  const Parsed p = parse(
      "package P is\n  abstract : Integer;\n  aliased : Integer;\n  protected : Integer;\n"
      "  requeue : Integer;\n  tagged : Integer;\nend P;\n");
  EXPECT_EQ(p.result, 0);
  EXPECT_EQ(p.messages, std::vector<Message>{});
}

TEST_F(ParserEngine, RecoveryProductions) {
  struct Case {
    const char *source;
    std::string token;                  // of the one message
    std::vector<std::string> recovery;  // the recovering production's calls
    int statements;                     // the recovery's one, and one per unit declared or ended
  };
  std::vector<std::string> withExceptions = kRecovery;
  withExceptions.push_back("expExcptnRefUse");
  const Case cases[] = {
      {"package P is\n  X : ;\n  Y : Integer;\nend P;\n", ";", kRecovery, 3},
      {"package body P is\n  procedure Q is\n  begin\n    X := ;\n    Y := 1;\n  end Q;\nend P;\n", ";",
       withExceptions, 4},
      {"package P is\n  procedure Q (X : ; Y : Integer);\nend P;\n", ";", kRecovery, 2},
      {"generic\n  X : ;\n  type T is private;\npackage G is end G;\n", ";", kRecovery, 3},
      {"procedure ;\npackage Q is end Q;\n", ";", withExceptions, 2},
  };
  for (const Case &c : cases) {
    yaccState.errorGate = 0;  // as a pragma cut short leaves it
    yaccState.parenDepth = 3;
    yaccState.inFormalSubprogram = 1;
    const Parsed p = parse(c.source);
    EXPECT_EQ(p.result, 0) << c.source;
    EXPECT_EQ(p.messages, std::vector<Message>{syntaxError(c.token)}) << c.source;
    EXPECT_TRUE(inOrder(p.log, c.recovery)) << c.source;
    EXPECT_EQ(p.statements, c.statements) << c.source;
    EXPECT_EQ(yaccState.errorGate, 1) << c.source;
    EXPECT_EQ(yaccState.parenDepth, 0) << c.source;
    EXPECT_EQ(yaccState.inFormalSubprogram, 0) << c.source;
    // The open gate lets a library error through.
    messages.clear();
    expDouble.errorCode = 115;
    yacc_SemErrReport();
    EXPECT_EQ(messages, (std::vector<Message>{{QORADA_MSG_ERROR, "Package 'standard' not found."}})) << c.source;
  }
}

TEST_F(ParserEngine, StackOverflowAbandonsTheFileAndTheNextParses) {
  const std::string deep = "package P is\n  X : Integer := " + std::string(600, '(') + "1" + std::string(600, ')') + ";\nend P;\n";
  yaccState.errorGate = 0;
  Parsed p = parse(deep);
  EXPECT_EQ(p.result, 1);
  ASSERT_EQ(p.messages.size(), 1u);
  EXPECT_EQ(p.messages[0].code, QORADA_MSG_ERROR);
  EXPECT_EQ(p.messages[0].text, "yacc stack overflow - at token (");
  // The next file starts from state 0 with the error gate open.
  p = parse("package Q is\n  Y : Integer := ((1));\nend Q;\n");
  EXPECT_EQ(p.result, 0);
  EXPECT_EQ(p.messages, std::vector<Message>{});
  EXPECT_EQ(yaccState.errorGate, 1);
}

TEST_F(ParserEngine, AParseAbandonedInsideAPragmaLeavesTheGateOpenForTheNextFile) {
  Parsed p = parse("pragma Inline (F");
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(yaccState.errorGate, 0);  // closed by the pragma, never reopened
  p = parse("package Q is end Q;\n");
  EXPECT_EQ(p.result, 0);
  messages.clear();
  expDouble.errorCode = 115;
  yacc_SemErrReport();
  EXPECT_EQ(messages, (std::vector<Message>{{QORADA_MSG_ERROR, "Package 'standard' not found."}}));
}

TEST_F(ParserEngine, DroppedTokensAreFreed) {
  // Texts on the stack and discarded lookaheads at recovery and at an abandoned parse: the leak
  // check of the sanitizer build would name them.
  const Parsed p = parse("package P is\n  X : constant String := \"a\" & B & C (D, E) 'bad ;\n  Y : ;\nend P;\nend");
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.messages.size(), 2u);
}

}  // namespace
