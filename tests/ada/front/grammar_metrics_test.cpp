// The unit metrics the grammar drives: small sources through the real
// scanner, parser and counters, with the recording double of the semantic
// analysis giving every unit a distinct handle; the end hook keeps each
// finished record by the handle it was given, and the counts are compared
// with the figures counted by hand from the source's lines and statements.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/scanner.h"
#include "ada/front/source_file.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

std::vector<std::pair<std::string, CntRecord>> ended;  // in the order the records ended, by handle
void endHook(const CntRecord *r) { ended.emplace_back(expHandleShown(r->unit), *r); }
void quiet(int, const char *, int, float, const char *) {}

struct Complexity {
  int cyclomatic, modified, strict, maxNesting;
  bool operator==(const Complexity &) const = default;
};
std::ostream &operator<<(std::ostream &out, const Complexity &c) {
  return out << "{" << c.cyclomatic << ", " << c.modified << ", " << c.strict << ", " << c.maxNesting << "}";
}
Complexity complexityOf(const CntRecord &r) {
  return {r.cyclomatic, r.modifiedCyclomatic, r.strictCyclomatic, r.maxNesting};
}

struct Options {
  int forLoops = 1, conditions = 0, handlers = 1;
};

class GrammarMetrics : public ::testing::Test {
 protected:
  void SetUp() override {
    qorada_SetCallbacks(quiet, QORADA_PHASE_ANALYSIS);
    cntInit(endHook);
    lexInit(1);
    expDoubleReset();
    expDouble.recording = false;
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

  // The records of the source's units in the order they ended, the file's last (by the
  // compilation's handle, compilation_).
  std::vector<std::pair<std::string, CntRecord>> parse(const std::string &source, Options options = {}) {
    cntOptCountForLoops(options.forLoops);
    cntOptCountConditions(options.conditions);
    cntOptCountExcpHandlers(options.handlers);
    const std::string path = dir_.at("m" + std::to_string(++files_) + ".ada");
    writeFile(path, source);
    ended.clear();
    ASYMHandle unit{};
    EXPECT_EQ(fileOpen(ASYMHandle{}, path.c_str(), &unit), 0);
    compilation_ = expHandleShown(unit);
    yaccReset();
    EXPECT_EQ(yyparse(), 0) << source;
    cnt_EndFile(unit, lexLine());
    fileClose();
    return ended;
  }

  TempDir dir_;
  int files_ = 0;
  std::string compilation_;
};

TEST_F(GrammarMetrics, Complexities) {
  struct Case {
    const char *name;
    const char *statements;  // the body of a library procedure
    Options options;
    Complexity expected;     // of the procedure
  };
  const Case cases[] = {
      {"an if with one elsif and a while loop inside the if",
       "  if X = 1 then\n    X := 2;\n  elsif X = 2 then\n    while X < 10 loop\n      X := X + 1;\n    end loop;\n"
       "  end if;\n",
       {}, {4, 4, 4, 2}},
      {"a case of three alternatives adds 2, 1, 2",
       "  case X is\n    when 1 => null;\n    when 2 => null;\n    when others => null;\n  end case;\n", {},
       {3, 2, 3, 1}},
      {"and then adds 1 to strict", "  if A and then B then\n    null;\n  end if;\n", {}, {2, 2, 3, 1}},
      {"or else adds 1 to strict", "  if A or else B then\n    null;\n  end if;\n", {}, {2, 2, 3, 1}},
      {"and, conditions not counted", "  if A and B then\n    null;\n  end if;\n", {}, {2, 2, 2, 1}},
      {"and, conditions counted", "  if A and B then\n    null;\n  end if;\n", {1, 1, 1}, {2, 2, 3, 1}},
      {"and outside a condition, counted or not", "  X := A and B;\n", {1, 1, 1}, {1, 1, 1, 0}},
      {"a for loop counted", "  for I in 1 .. 10 loop\n    null;\n  end loop;\n", {}, {2, 2, 2, 1}},
      {"a for loop, for loops not counted", "  for I in 1 .. 10 loop\n    null;\n  end loop;\n", {0, 0, 1},
       {1, 1, 1, 1}},
      {"a handler counted", "  null;\nexception\n  when others => null;\n", {}, {2, 2, 2, 0}},
      {"a handler, handlers not counted", "  null;\nexception\n  when others => null;\n", {1, 0, 0},
       {1, 1, 1, 0}},
      {"a selective accept with an or and an else adds 2",
       "  select\n    accept A;\n  or\n    accept B;\n  else\n    null;\n  end select;\n", {}, {3, 3, 3, 1}},
      {"then abort adds 2", "  select\n    E;\n  then abort\n    null;\n  end select;\n", {}, {3, 3, 3, 1}},
      {"exit when adds 1", "  loop\n    exit when X;\n  end loop;\n", {}, {2, 2, 2, 1}},
  };
  for (const Case &c : cases) {
    const auto records = parse(std::string("procedure P is\nbegin\n") + c.statements + "end P;\n", c.options);
    ASSERT_EQ(records.size(), 2u) << c.name;
    EXPECT_NE(records[0].first, "null") << c.name;
    EXPECT_EQ(complexityOf(records[0].second), c.expected) << c.name;
    EXPECT_EQ(records[1].first, compilation_) << c.name;
  }
}

TEST_F(GrammarMetrics, PackageBodies) {
  // A package's complexities start at 0, its body's statements at 1.
  auto records = parse("package body B is\n  X : Integer;\nend B;\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(complexityOf(records[0].second), (Complexity{0, 0, 0, 0}));
  records = parse("package body B is\nbegin\n  null;\nend B;\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(complexityOf(records[0].second), (Complexity{1, 1, 1, 0}));
  records = parse("package body B is\nbegin\n  if C then\n    null;\n  end if;\nend B;\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(complexityOf(records[0].second), (Complexity{2, 2, 2, 1}));
  // A procedure body inside starts at 1 on its own and leaves the package's figures alone.
  records = parse("package body B is\n  procedure Q is\n  begin\n    while C loop\n      null;\n    end loop;\n"
                  "  end Q;\nend B;\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(complexityOf(records[0].second), (Complexity{2, 2, 2, 1}));
  EXPECT_EQ(complexityOf(records[1].second), (Complexity{0, 0, 0, 0}));
}

TEST_F(GrammarMetrics, LineAndStatementCounts) {
  // Counted by hand: 12 lines, line 9 blank, line 10 a comment, the other 10 code lines. The
  // declarative code lines are the head, the two declarations, the begin line (the line the
  // executable part begins on) and the end line (the executable part ends at its END_): 5; the
  // executable code lines are 5, 6, 7, 8 and 11. The executable statements are the two on line 5,
  // the if statement, the assignments on lines 7 and 11: 5; the declarative statements the two
  // declarations and the body itself, whose end still counts into its own record: 3.
  const auto records = parse(
      "procedure Count is\n"        // 1
      "  A : Integer := 1;\n"       // 2
      "  B, C : Integer;\n"         // 3
      "begin\n"                     // 4
      "  A := 2; B := 3;\n"         // 5
      "  if A = B then\n"           // 6
      "    C := A;\n"               // 7
      "  end if;\n"                 // 8
      "\n"                          // 9
      "  -- a note\n"               // 10
      "  C := C + 1;\n"             // 11
      "end Count;\n");              // 12
  ASSERT_EQ(records.size(), 2u);
  for (const auto &[handle, r] : records) {
    SCOPED_TRACE(handle);
    EXPECT_EQ(r.lines, 12);
    EXPECT_EQ(r.blankLines, 1);
    EXPECT_EQ(r.commentLines, 1);
    EXPECT_EQ(r.codeLines, 10);
    EXPECT_EQ(r.declCodeLines, 5);
    EXPECT_EQ(r.exeCodeLines, 5);
    EXPECT_EQ(r.exeStatements, 5);
    EXPECT_EQ(r.declStatements, 3);
  }
  // The unit's own counts are its cumulative ones (nothing nested); the file's own lines are none.
  const CntRecord &unit = records[0].second;
  EXPECT_EQ(unit.ownLines, 12);
  EXPECT_EQ(unit.ownCodeLines, 10);
  EXPECT_EQ(unit.ownExeStatements, 5);
  EXPECT_EQ(unit.ownDeclStatements, 3);
  EXPECT_EQ(records[1].second.ownLines, 0);
}

TEST_F(GrammarMetrics, CommentLinesOfNestedUnits) {
  const auto records = parse(
      "package body Outer is\n"     // 1
      "  procedure Inner is\n"      // 2
      "    -- inside Inner\n"       // 3
      "  begin\n"                   // 4
      "    null;\n"                 // 5
      "  end Inner;\n"              // 6
      "  X : Integer;\n"            // 7
      "begin\n"                     // 8
      "  null;\n"                   // 9
      "end Outer;\n");              // 10
  ASSERT_EQ(records.size(), 3u);
  const CntRecord &inner = records[0].second, &outer = records[1].second, &file = records[2].second;
  EXPECT_EQ(inner.ownCommentLines, 1);
  EXPECT_EQ(inner.commentLines, 1);
  EXPECT_EQ(outer.ownCommentLines, 0);
  EXPECT_EQ(outer.commentLines, 1);
  EXPECT_EQ(file.commentLines, 1);
  EXPECT_EQ(file.lines, 10);
  EXPECT_EQ(outer.lines, 10);
  // Inner holds lines 2 to 6 (its declaration completes before line 6 ends); a body is not
  // merged, so Outer's own lines are the other five.
  EXPECT_EQ(inner.lines, 5);
  EXPECT_EQ(inner.ownLines, 5);
  EXPECT_EQ(outer.ownLines, 5);
}

}  // namespace
