// The line and program-unit counters, driven by their hooks as the scanner and
// the parser call them: the records that reach the end hook.
#include "ada/front/counters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The end hook is a plain function with no state of its own, so the records land in this list,
// which every test shares. It has to be cleared before each run, or records of an earlier one
// would shift the indexes.
std::vector<CntRecord> ended;
void endHook(const CntRecord *r) { ended.push_back(*r); }

// The number only becomes a distinct pointer value. The tests compare the table pointer and must
// not dereference it, as nothing lies at that address.
ASYMHandle handle(uintptr_t n) { return {reinterpret_cast<SymdbTable *>(n), nullptr, nullptr}; }

class Counters : public ::testing::Test {
 protected:
  // Also called by hand inside the loop of Complexities. The options set here are the baseline
  // that the expected numbers rely on, and cntFileStart leaves the file's record open beneath the
  // units.
  void SetUp() override {
    ended.clear();
    cntInit(endHook);
    cntOptCountForLoops(1);
    cntOptCountConditions(0);
    cntOptCountExcpHandlers(1);
    cntFileStart();
  }
  void TearDown() override { cntFinish(); }
  // Ends the file and gives the records in the order they ended (the file's last).
  static std::vector<CntRecord> endFile(uint32_t lastLine = 99) {
    cnt_EndFile(handle(0xF11E), lastLine);
    return ended;
  }
  // A procedure opened, its body begun on line 1: complexities 1, executable.
  static void procedureBody() {
    cntUnitStart(1);
    cntExecBegin(1);
  }
};

// Gathers the four results so that one comparison checks them all. The field order is the order of
// the numbers in the expected braces.
struct Complexity {
  int cyclomatic, modified, strict, maxNesting;
  bool operator==(const Complexity &) const = default;
};
Complexity complexityOf(const CntRecord &r) {
  return {r.cyclomatic, r.modifiedCyclomatic, r.strictCyclomatic, r.maxNesting};
}

TEST_F(Counters, Complexities) {
  struct Case {
    const char *name;
    std::function<void()> body;  // inside a procedure's executable part
    Complexity expected;
  };
  // Complexities start at 1 and each decision adds to them: if, elsif and while give 1 + 3 = 4,
  // and the while inside the if gives nesting 2. Three case alternatives give a cyclomatic of 3,
  // not 4, while the modified count takes the whole case as one decision and gives 2.
  const std::vector<Case> cases = {
      {"if with elsif and a while loop inside", [] { cntIf(); cntElsif(); cntWhileLoop(); cntLoopEnd(); cntIfEnd(); }, {4, 4, 4, 2}},
      {"case of three alternatives", [] { cntCase(); cntCaseAlternative(); cntCaseAlternative(); cntCaseAlternative(); cntCaseEnd(); }, {3, 2, 3, 1}},
      {"for loop, counted", [] { cntForLoop(); cntLoopEnd(); }, {2, 2, 2, 1}},
      {"plain loop and exit when", [] { cntLoop(); cntExitWhen(); cntLoopEnd(); }, {2, 2, 2, 1}},
      {"logical operator, not counted", [] { cntLogicalOp(); }, {1, 1, 1, 0}},
      {"short circuit", [] { cntShortCircuit(); }, {1, 1, 2, 0}},
      {"handler, counted", [] { cntHandler(); }, {2, 2, 2, 0}},
      {"select with or, else and then abort", [] { cntSelect(); cntSelectOr(); cntSelectElse(); cntThenAbort(); cntSelectEnd(); }, {5, 5, 5, 1}},
      {"block and accept nest", [] { cntBlock(); cntAcceptDo(); cntAcceptEnd(); cntBlockNestEnd(); }, {1, 1, 1, 2}},
      {"nest out below 0 stays 0", [] { cntIfEnd(); cntIf(); }, {2, 2, 2, 1}},
  };
  for (const Case &c : cases) {
    // The fixture has already been set up once; a new start per case keeps one record in the list
    // and stops counts carrying over.
    SetUp();
    procedureBody();
    c.body();
    cnt_EndPu();
    ASSERT_EQ(ended.size(), 1u) << c.name;
    EXPECT_EQ(complexityOf(ended[0]), c.expected) << c.name;
    TearDown();
  }
}

// The opposite of the options in SetUp, set after the file was started. The uncounted for loop
// still nests, hence 1 at the end, the logical operator raises only the strict count to 2, and the
// handler adds nothing.
TEST_F(Counters, Options) {
  cntOptCountForLoops(0);
  cntOptCountConditions(1);
  cntOptCountExcpHandlers(0);
  procedureBody();
  cntForLoop();
  cntLoopEnd();
  cntLogicalOp();
  cntHandler();
  cnt_EndPu();
  EXPECT_EQ(complexityOf(ended.at(0)), (Complexity{1, 1, 2, 1}));
}

TEST_F(Counters, UnitStartsAndPackages) {
  cntUnitStart(0);  // a package: 0
  cnt_EndPu();
  cntUnitPending();
  cntUnitStart(0);  // claims the pending record: 0
  cnt_EndPu();
  cntUnitPending();
  cntUnitStart(1);  // claims it, keeps 1
  cnt_EndPu();
  cntUnitStart(0);
  cntInitPart();    // a package body's statements: 1
  cnt_EndPu();
  ASSERT_EQ(ended.size(), 4u);
  EXPECT_EQ(ended[0].cyclomatic, 0);
  EXPECT_EQ(ended[1].cyclomatic, 0);
  EXPECT_EQ(ended[1].pending, 0);
  EXPECT_EQ(ended[2].cyclomatic, 1);
  EXPECT_EQ(ended[3].strictCyclomatic, 1);
  // Only the file's record is left, so a claimed pending record was reused and not doubled by the
  // unit start.
  EXPECT_EQ(cntRecordCount(), 1);
}

TEST_F(Counters, BeginLineIsDeclarativeTheNextExecutable) {
  cntUnitStart(1);
  cntLineCode(1);    // procedure P is
  cntExecBegin(2);   // begin
  cntLineCode(2);
  cntLineCode(3);    // null;
  cntStatement(0);
  cntExecEnd();
  cntLineCode(4);    // end P;
  cnt_EndPu();
  const CntRecord &p = ended.at(0);
  EXPECT_EQ(p.ownDeclCodeLines, 3);
  EXPECT_EQ(p.ownExeCodeLines, 1);
  EXPECT_EQ(p.exeCodeLines, 1);
  EXPECT_EQ(p.ownExeStatements, 1);
  const CntRecord file = endFile().back();
  EXPECT_EQ(file.exeCodeLines, 1);  // below the top: the same kind
  EXPECT_EQ(file.declCodeLines, 3);
  EXPECT_EQ(file.ownCodeLines, 0);
  EXPECT_EQ(file.codeLines, 4);
}

TEST_F(Counters, APendingEndWaitsForACommentOrCodeLine) {
  cntUnitStart(1);
  cntLineCode(1);
  cntUnitName(handle(1));
  cntLineBlank();  // blank lines never end a unit
  cntLineBlank();
  EXPECT_TRUE(ended.empty());
  cntLineComment();  // counts to the unit, then ends it
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].unit.table, handle(1).table);
  EXPECT_EQ(ended[0].lines, 4);
  EXPECT_EQ(ended[0].blankLines, 2);
  EXPECT_EQ(ended[0].commentLines, 1);
  cntLineCode(5);
  const CntRecord file = endFile().back();
  EXPECT_EQ(file.lines, 5);
  EXPECT_EQ(file.ownLines, 1);
  EXPECT_EQ(file.unit.table, handle(0xF11E).table);
}

// Records end innermost first: procedure, package, file. A line with both code and comment counts
// once in each kind, and the outer totals take in the procedure's 2 comment lines while their own
// counts stay 0.
TEST_F(Counters, CommentLinesInANestedUnit) {
  cntUnitStart(0);  // package
  cntUnitStart(1);  // procedure inside
  cntLineComment();
  cntLineCodeComment(2);
  cnt_EndPu();
  cnt_EndPu();
  const std::vector<CntRecord> all = endFile();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].ownCommentLines, 2);
  EXPECT_EQ(all[0].commentLines, 2);
  EXPECT_EQ(all[0].ownCodeLines, 1);
  EXPECT_EQ(all[1].ownCommentLines, 0);
  EXPECT_EQ(all[1].commentLines, 2);
  EXPECT_EQ(all[2].commentLines, 2);
  EXPECT_EQ(all[2].ownCommentLines, 0);
}

// Without the merge the file's own counts would stay 0, as they do for an ordinary unit.
TEST_F(Counters, AMergedRecordGivesItsOwnCountsBelow) {
  cntUnitStart(1);
  cntUnitMerge();
  cntLineCode(1);
  cntStatement(0);
  cnt_EndPu();
  const CntRecord file = endFile().back();
  EXPECT_EQ(file.ownCodeLines, 1);
  EXPECT_EQ(file.ownDeclStatements, 1);
  EXPECT_EQ(file.codeLines, 1);  // counted once
}

TEST_F(Counters, StatementsAndDeclarativeItems) {
  cntUnitStart(1);
  cntStatement(1);  // a separator of a formal part: an item, no statement
  cntStatement(0);
  cnt_EndPu();
  const CntRecord &p = ended.at(0);
  EXPECT_EQ(p.ownDeclItems, 2);
  EXPECT_EQ(p.ownDeclStatements, 1);
  EXPECT_EQ(p.declItems, 2);
  const CntRecord file = endFile().back();
  EXPECT_EQ(file.declItems, 2);
  EXPECT_EQ(file.declStatements, 1);
  EXPECT_EQ(file.ownDeclItems, 0);
}

TEST_F(Counters, BlockEndMakesTheNextLineExecutableAgain) {
  procedureBody();
  cntBlock();
  cntExecEnd();  // declare of the block
  cntBlockEnd();
  cntLineCode(5);  // the block's end line: declarative, then re-armed
  cntLineCode(6);
  cnt_EndPu();
  EXPECT_EQ(ended.at(0).ownDeclCodeLines, 1);
  EXPECT_EQ(ended.at(0).ownExeCodeLines, 1);
}

// No line hook is called here, so the 1 comes from ending the file while a unit's end still waits.
// The file's total takes it over once.
TEST_F(Counters, EndOfFileWithPendingEndsCountsOneMoreCodeLine) {
  cntUnitStart(1);
  cntUnitName(handle(7));
  const std::vector<CntRecord> all = endFile(12);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].codeLines, 1);
  EXPECT_EQ(all[1].codeLines, 1);
}

TEST_F(Counters, UnitNameGoesToTheNearestRecordWithoutOne) {
  cntUnitStart(0);
  cntUnitStart(1);
  cntUnitName(handle(1));  // the procedure
  cntUnitName(handle(2));  // the package: the top has one already
  // One code line releases both waiting ends, the inner unit first.
  cntLineCode(1);          // two pending ends
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].unit.table, handle(1).table);
  EXPECT_EQ(ended[1].unit.table, handle(2).table);
}

TEST_F(Counters, FileStartDropsLeftoversWithoutTheHook) {
  cntUnitStart(1);
  cntUnitStart(1);
  cntFileStart();
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(cntRecordCount(), 1);
}

TEST_F(Counters, CommentLineHooks) {
  cntUnitStart(1);
  cntCommentLine();
  cntCommentLineMoved();
  cnt_EndPu();
  EXPECT_EQ(ended.at(0).ownCommentLines, 2);
  const CntRecord file = endFile().back();
  // The file had no comment line of its own, so moving one away takes its count below zero. The
  // field must stay signed and unclamped.
  EXPECT_EQ(file.ownCommentLines, -1);
}

// Uses no fixture, because cntFileStart must not have run: without the file's record even
// cntUnitStart opens nothing. The list and the counters are therefore cleared and finished by
// hand.
TEST(CountersClosed, HooksDoNothingWithoutARecord) {
  ended.clear();
  cntInit(endHook);
  cntLineCode(1);
  cntIf();
  cntUnitStart(1);
  cntUnitName(handle(1));
  cnt_EndPu();
  cnt_EndFile(handle(1), 1);
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(cntRecordCount(), 0);
  cntFinish();
}

}  // namespace
