// The grammar actions of compilation units, subprograms, packages, names and
// expressions: small sources through the real scanner and parser, with the
// recording double of the semantic analysis, and recording counter and
// comment hooks defined here that log into the same list; each case names the
// calls that must appear, in this order (others are not checked).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/generics.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/front/source_file.h"
#include "base/mem.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

// ---- recording counter and comment hooks: the grammar's points, logged ----
#define LOGGED(name) \
  void name() { expDouble.log.push_back(#name); }
#define LOGGED_INT(name, type) \
  void name(type n) { expDouble.log.push_back(std::string(#name " ") + std::to_string(n)); }
LOGGED(cntUnitPending) LOGGED_INT(cntUnitStart, int) LOGGED(cntUnitMerge) LOGGED_INT(cntExecBegin, uint32_t)
LOGGED(cntExecEnd) LOGGED(cntBlockEnd) LOGGED(cntInitPart) LOGGED_INT(cntStatement, int) LOGGED(cntIf)
LOGGED(cntElsif) LOGGED(cntIfEnd) LOGGED(cntCase) LOGGED(cntCaseAlternative) LOGGED(cntCaseEnd) LOGGED(cntLoop)
LOGGED(cntWhileLoop) LOGGED(cntForLoop) LOGGED(cntLoopEnd) LOGGED(cntExitWhen) LOGGED(cntBlock)
LOGGED(cntBlockNestEnd) LOGGED(cntSelect) LOGGED(cntSelectOr) LOGGED(cntSelectElse) LOGGED(cntThenAbort)
LOGGED(cntSelectEnd) LOGGED(cntAcceptDo) LOGGED(cntAcceptEnd) LOGGED(cntLogicalOp) LOGGED(cntShortCircuit)
LOGGED(cntHandler) LOGGED(cmmtDeclNew) LOGGED(cmmtDeclContext) LOGGED(cmmtDeclClear) LOGGED(cmmtDeclClearAll)
void cntUnitName(ASYMHandle unit) { expDouble.log.push_back("cntUnitName " + expHandleShown(unit)); }
// Not points of the grammar.
void cntInit(CntEndHook) {}
void cntFinish() {}
void cntFileStart() {}
void cnt_EndFile(ASYMHandle, uint32_t) {}
void cnt_EndPu() {}
void cntOptCountForLoops(int) {}
void cntOptCountConditions(int) {}
void cntOptCountExcpHandlers(int) {}
int cntRecordCount() { return 0; }
void cntLineBlank() {}
void cntLineComment() {}
void cntLineCode(uint32_t) {}
void cntLineCodeComment(uint32_t) {}
void cntCommentLine() {}
void cntCommentLineMoved() {}
void cmmtInit() {}
void cmmtParse(char *text, unsigned, unsigned) { memFree(text, "test"); }
void cmmtDeclStart() {}
void cmmtReinit() {}
void cmmtFinish() {}

namespace {

std::vector<std::string> messages;
void recordMessage(int code, const char *, int, float, const char *text) {
  if (code == QORADA_MSG_ERROR || code == QORADA_MSG_WARNING) messages.push_back(text ? text : "");
}

class Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    qorada_SetCallbacks(recordMessage, QORADA_PHASE_ANALYSIS);
    lexInit(1);
    expDoubleReset();
    fileInit();
    yaccInit();
    messages.clear();
  }
  void TearDown() override {
    yaccFinish();
    fileFinish();
    lexFileStackDestroy();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    yaccParamCountOff(0);
    yaccState.reportMode = 2;
  }

  // The calls logged while the source is parsed (after the file's reset); its compilation is h<n>.
  // beforeParse runs once the file is open (its generic-unit pre-pass done).
  std::vector<std::string> parse(const std::string &source, const std::function<void()> &beforeParse = {}) {
    const std::string path = dir_.at("f" + std::to_string(++files_) + ".ada");
    writeFile(path, source);
    ASYMHandle unit{};
    EXPECT_EQ(fileOpen(ASYMHandle{}, path.c_str(), &unit), 0);
    compilation_ = expHandleShown(unit);
    if (beforeParse) beforeParse();
    yaccReset();
    expDouble.log.clear();
    EXPECT_EQ(yyparse(), 0) << source;
    std::vector<std::string> log = expDouble.log;
    fileClose();
    return log;
  }

  TempDir dir_;
  int files_ = 0;
  std::string compilation_;
};

// A call as expected: the whole entry, or its operation's name alone when that is all expected says.
bool matches(const std::string &call, const std::string &expected) {
  if (expected.find(' ') == std::string::npos) return call.substr(0, call.find(' ')) == expected;
  return call == expected;
}

// Each of expected appears in log, in this order; on failure the log is shown.
::testing::AssertionResult inOrder(const std::vector<std::string> &log, const std::vector<std::string> &expected) {
  size_t i = 0;
  for (const std::string &call : log)
    if (i < expected.size() && matches(call, expected[i])) i++;
  if (i == expected.size()) return ::testing::AssertionSuccess();
  std::string shown;
  for (const std::string &call : log) shown += "  " + call + "\n";
  return ::testing::AssertionFailure() << "missing \"" << expected[i] << "\" (after " << i << " found) in\n" << shown;
}

int count(const std::vector<std::string> &log, const std::string &call) {
  int n = 0;
  for (const std::string &c : log) n += c == call;
  return n;
}

TEST_F(Actions, ContextClauses) {
  auto log = parse("with A, B; use A;\npackage P is\nend P;\n");
  // A is inserted before the list of the names after it.
  EXPECT_TRUE(inOrder(log, {"cntUnitPending", "expContextItemListCreate", "expListCreate", "expListAdd {} [B@1:9]",
                            "expListAdd {[B@1:9]} [A@1:6]", "expContextItemWith list/0 {[A@1:6] [B@1:9]}",
                            "cntStatement 0", "cntStatement 0", "expContextItemUse list/0 {[A@1:16]} 0", "expCompUnit " + compilation_,
                            "cntUnitStart 0", "expPackageSpec h1001 [P@2:9] list/0 0 0", "cmmtDeclNew",
                            "expEndRefOn", "expEndRefOff", "expEndContext h1002 3 1 [P@3:5]", "cmmtDeclClear",
                            "cntStatement 0", "cntUnitName h1002"}));
  // The unit's end restores the file's compilation, not the context clause's placeholder unit.
  ASYMHandle context{};
  yaccContextGet(&context);
  EXPECT_EQ(expHandleShown(context), compilation_);

  // Each compilation unit has its own context clause and placeholder unit.
  log = parse("with A;\npackage P is end P;\nwith B;\nprivate package Q is end Q;\n");
  EXPECT_EQ(count(log, "expContextItemListCreate"), 2);
  EXPECT_TRUE(inOrder(log, {"expCompUnit " + compilation_, "expPackageSpec h1003 [P@2:9] list/0 0 0",
                            "expEndContext h1004 2 14 [P@2:18]", "expCompUnit " + compilation_,
                            "expPackageSpec h1005 [Q@4:17] list/0 1 0"}));
}

TEST_F(Actions, UseTypeInAContextClause) {
  const auto log = parse("with A; use type A.T;\nprocedure P is begin null; end P;\n");
  EXPECT_TRUE(inOrder(log, {"expContextItemUse list/0 {[A@1:18 T@1:20]} 1"}));
}

TEST_F(Actions, Pragmas) {
  auto log = parse("pragma Inline (F);\n");
  EXPECT_TRUE(inOrder(log, {"expCallMatchOff", "expUnknownEntitiesOff", "exp_NameSimN " + compilation_ + " null 1 16 F",
                            "expCmponAscChoiceExpr <null> n7", "expPragma " + compilation_ + " Inline 1 8 list/1",
                            "expCallMatchOn", "expUnknownEntitiesOn", "cntStatement 0"}));
  // The gate is closed inside the pragma: F's failure is not reported in the semantic mode.
  yaccSemErrorsOn();
  expDouble.failing["exp_NameSimN"] = 105;
  expDouble.errorText = "F";
  log = parse("pragma Inline (F);\npragma Pack (G);\n");
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(count(log, "expPragma " + compilation_ + " Inline 1 8 list/1"), 1);
  EXPECT_EQ(count(log, "expPragma " + compilation_ + " Pack 2 8 list/1"), 1);
  expDouble.failing.clear();
  expDouble.errorCode = 0;
  // Named arguments keep their name as the association's choice.
  log = parse("pragma Import (C, F, External_Name => \"f_c\");\n");
  EXPECT_TRUE(inOrder(log, {"exp_NameSimN " + compilation_ + " null 1 16 C", "expCmponAscChoiceExpr <null> n29",
                            "exp_NameSimN " + compilation_ + " null 1 19 F", "expCmponAscChoiceExpr <null> n37",
                            "expNameOpSymbol " + compilation_ + " 1 39 \"f_c\"", "expExprPass n44",
                            "expChoiceListCreate", "expNameSimNArrow " + compilation_ + " 1 22 External_Name",
                            "expPriName n46", "expFactorPri n47", "expTermPass n48", "expSimExprTerm n49",
                            "expChoiceSimExpr n50", "expCmponAscChoiceExpr list/1 n45",
                            "expPragma " + compilation_ + " Import 1 8 list/3"}));
}

TEST_F(Actions, SubprogramsAndPackages) {
  // The declaring operations work in the context clause's placeholder unit (h1001); the unit's end
  // restores the file's compilation.
  auto log = parse("procedure P (X : in out Integer; Y : Float := 1.0) is\nbegin\n  null;\nend P;\n");
  EXPECT_TRUE(inOrder(log, {"cntUnitStart 1", "expProcedureId h1001 [P@1:11] list/0 <null> 0 0", "cmmtDeclNew",
                            "cmmtDeclClearAll", "expPrmSpec h1002 null null [X@1:14]", "expRefOriginSet n1",
                            "expPrmSpecTypeInit h1002 null null n1 <null> n3 3", "expRefOriginClear",
                            "expPrmSpec h1002 null null [Y@1:34]", "expPriNumericLiteral h1002 1.0",
                            "expPrmSpecTypeInit h1002 null null n4 n12 n6 1", "cntStatement 1",
                            "cmmtDeclContext", "expDeclComplete h1002", "expSubprogBody h1002 0",
                            "expStmtBlockBegin h1002 <null> 2 1", "cntExecBegin 2", "expCallMatchOff", "expEndRefOn",
                            "cntExecEnd", "cntStatement 0", "expCallMatchOn", "expEndRefOff", "expStmtBodyEnd h1002",
                            "expEndContext h1002 4 1 [P@4:5]", "cmmtDeclClear", "cntUnitName h1002"}));
  ASYMHandle context{};
  yaccContextGet(&context);
  EXPECT_EQ(expHandleShown(context), compilation_);
  // Modes: none 1, in 2, in out 3 (above), out 4; no separator counted after yaccParamCountOff(1).
  yaccParamCountOff(1);
  log = parse("procedure P (A : T; B : in T; C : out T);\n");
  EXPECT_EQ(count(log, "cntStatement 1"), 0);
  EXPECT_TRUE(inOrder(log, {"expPrmSpecTypeInit h1004 null null n13 <null> n15 1",
                            "expPrmSpecTypeInit h1004 null null n16 <null> n18 2",
                            "expPrmSpecTypeInit h1004 null null n19 <null> n21 4", "expDeclComplete h1004",
                            "expSubprogD h1004 0", "cntStatement 0", "cntUnitMerge", "cntUnitName h1004"}));
  yaccParamCountOff(0);

  // A declaration's value is the declared subprogram's region, an abstract one's the saved region.
  log = parse("package K is\n  function F (A : T) return T;\n  function G return T is abstract;\nend K;\n");
  EXPECT_TRUE(inOrder(log, {"expPackageSpec h1005 [K@1:9] list/0 0 0", "cntUnitStart 1",
                            "expFunctionDesignator h1006 [F@2:12] <null> <null> <null> <null> 0 0",
                            "expFunctionReturnType h1007 null n26", "expDeclComplete h1007",
                            "expSubprogD h1007 0", "cntUnitMerge", "cntUnitName h1007", "cntUnitStart 1",
                            "expFunctionDesignator h1006 [G@3:12] <null> <null> <null> <null> 0 0",
                            "expSubprogD h1008 1", "cntUnitMerge", "cntUnitName h1006", "expEndContext h1006 4 1 [K@4:5]",
                            "cntUnitName h1006"}));

  // Body stubs restore the region at once; a subunit hands its parent's name to its body.
  log = parse("package body B is\n  procedure Q is separate;\n  package body C is separate;\nbegin\n  null;\nend B;\n"
              "separate (Parent.Child)\npackage body X is\nend X;\n");
  EXPECT_TRUE(inOrder(log, {"expPackageBody h1009 [B@1:14] list/0 <null>", "expSubprogBody h1011 1",
                            "cntStatement 0", "cntUnitMerge", "cntUnitName h1011",
                            "expPackageBody h1010 [C@3:16] <null> <null>", "expBodyStub h1012", "cntUnitMerge",
                            "cntInitPart", "expStmtBlockBegin h1010 <null> 4 1", "cntExecBegin 4", "cntExecEnd",
                            "expStmtBodyEnd h1010", "expEndContext h1010 6 1 [B@6:5]", "cntUnitName h1010",
                            "expPackageBody h1013 [X@8:14] list/0 [Parent@7:11 Child@7:18]"}));
  // Without statements the executable part begins at the body's end.
  log = parse("package body E is\n  X : Integer;\nend E;\n");
  EXPECT_TRUE(inOrder(log, {"expPackageBody h1015 [E@1:14] list/0 <null>", "cntExecBegin 3", "cntExecEnd",
                            "expStmtBodyEnd h1016"}));

  // A package renaming's value is the renaming package's region.
  log = parse("package N renames Ada.Text_IO;\nprocedure R renames P;\n");
  EXPECT_TRUE(inOrder(log, {"expPackageSpec h1017 [N@1:9] list/0 0 0", "expRenamePackage h1018 [Ada@1:19 Text_IO@1:23]",
                            "cntStatement 0", "expEnd h1018 1 30", "cntUnitName h1018",
                            "expProcedureId h1019 [R@2:11] list/0 <null> 0 0", "expRenamingModeOn h1020",
                            "exp_NameSimN h1020 null 2 21 P", "expRenameSubprog h1020 n33", "expRenamingModeOff",
                            "cntStatement 0", "cntUnitName h1020"}));
}

TEST_F(Actions, NamesAndExpressions) {
  struct Case {
    const char *expression;  // in "X := <expression>;" inside a procedure body
    std::vector<std::string> calls;
  };
  // The target X at a statement's start is reduced with the lookahead the parser read (":" could
  // follow a statement name); a name inside parentheses reads it in its own action.
  const Case cases[] = {
      {"F (X => 1)", {"exp_NameSimN h1002 null 3 3 X", "expNameSimNArrow h1002 3 11 X"}},
      {"F (X)", {"exp_NameSimN h1002 null 3 11 X"}},
      {"(A | B => 0)", {"expNameSimNArrow h1002 3 9 A", "expNameSimNArrow h1002 3 13 B"}},
      {"(P with C => 1)", {"exp_NameSimN h1002 null 3 9 P", "expNameSimNArrow h1002 3 16 C"}},
      {"T'First", {"expCallMatchOff", "exp_NameSimN h1002 null 3 8 T", "expCallMatchOn", "expAttrDsgSimN First 3 10",
                   "expAttr", "expNameAttr"}},
      {"T'(1)", {"expCallMatchOff", "exp_NameSimN h1002 null 3 8 T", "expCallMatchOn", "expQualifiedExprPrefixAggr"}},
      {"not A = B", {"expFactorNOTPri", "expRelSimExprRelOpSimExpr"}},
      {"-X ** 2", {"expFactorPriEXPPri", "expSimExprUnaryAddOpTerm h1002 3 8 - n"}},
      {"A * B mod C", {"expTermTermMulOpFactor h1002 3 10 n * n", "expTermTermMulOpFactor h1002 3 14 n mod n"}},
      {"A and then B", {"exp_ExprExprANDTHENRel h1002 3 10 n n"}},
      {"X in 1 .. 10", {"expRelSimExprINRng n 0 n"}},
      {"X not in T", {"expRelSimExprINRng n 1 n"}},
      {"(E with null record)", {"exp_NameSimN h1002 null 3 9 E", "expAggrCreate n list/0"}},
      {"new T'(1)", {"expAllocNewQualifiedExpr"}},
      {"new T (5)", {"expAllocNEWSubtype h1002 n n"}},
      {"P.Q.R (1).S", {"exp_NameSimN h1002 null 3 8 P", "expDesignator", "expSelectorSimN Q 3 10",
                       "expNameSelectedCmpon", "expSelectorSimN R 3 12", "expNameIdxedCmpon", "expSelectorSimN S 3 18",
                       "expNameSelectedCmpon"}},
      {"\"+\" (A, B)", {"expNameOpSymbol h1002 3 8 \"+\""}},
      {"'a'", {"expNameSimN h1002 3 8 'a'"}},
      {"X.all", {"expSelectorALL all 3 10"}},
  };
  for (const Case &c : cases) {
    expDoubleReset();
    std::vector<std::string> log = parse(std::string("procedure Q is\nbegin\n  X := ") + c.expression + ";\nend Q;\n");
    // Node arguments are shown as "n" followed by a number; the cases name only that a node is there.
    for (std::string &call : log) call = std::regex_replace(call, std::regex(" n[0-9]+\\b"), " n");
    EXPECT_TRUE(inOrder(log, c.calls)) << c.expression;
  }
}

// Choices of a case alternative are no named associations: no aggregate is open.
TEST_F(Actions, CaseChoicesAreResolved) {
  const auto log = parse("procedure Q is\nbegin\n  case V is\n    when A | B => null;\n  end case;\nend Q;\n");
  EXPECT_TRUE(inOrder(log, {"exp_NameSimN h1002 null 4 10 A", "exp_NameSimN h1002 null 4 14 B"}));
  EXPECT_EQ(count(log, "expNameSimNArrow"), 0);
}

TEST_F(Actions, AggregateWithAFailedAssociation) {
  expDouble.failing["expCmponAscChoiceExpr"] = 110;
  const auto log = parse("procedure Q is\nbegin\n  X := (1, 2);\nend Q;\n");
  EXPECT_TRUE(inOrder(log, {"expAggrCreate <null> list/0"}));
}

TEST_F(Actions, LogicalOperatorsNeedParentheses) {
  const std::string path = dir_.at("mixed.ada");
  writeFile(path, "procedure Q is\nbegin\n  X := A and B or C;\nend Q;\n");
  ASSERT_EQ(fileOpen(ASYMHandle{}, path.c_str(), nullptr), 0);
  yaccReset();
  yyparse();
  fileClose();
  EXPECT_EQ(messages, std::vector<std::string>{"syntax error - at token or"});
}

TEST_F(Actions, ExpandedNamesAreStringReferences) {
  const auto log = parse("with A.B.C;\nprocedure P is begin null; end P;\n");
  EXPECT_TRUE(inOrder(log, {"expContextItemWith list/0 {[A@1:6 B@1:8 C@1:10]}"}));
}

TEST_F(Actions, Statements) {
  struct Case {
    const char *body;  // the statements of a procedure Q; the procedure's region is h1002
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // Labels as one text, freed after their statement.
      {"  <<A>> <<B>> null;\n",
       {"expStmtLabel h1002 A 3 5", "expStmtLabel h1002 B 3 11", "expStmtPassive h1002 A B 3 15 3 19", "cntStatement 0",
        "expCallMatchOff", "expStmtBodyEnd h1002"}},
      // A named loop's region, the exit's condition, the loop's end.
      {"  L : loop\n    exit L when X;\n  end loop L;\n",
       {"expStmtLoopId h1002 <null> L 3 3 3 3", "cntLoop", "expStmtLoop h1003 <null> L 3 3 <null> 3 7",
        "exp_NameSimN h1003 null 4 10 L", "exp_NameSimN h1003 null 4 17 X", "expCondition", "cntExitWhen",
        "expStmtExitWhen", "exp_NameSimN h1003 null 5 12 L", "expStmtLoopEnd h1003 5 3 5 13", "expEndLoopContext",
        "cntLoopEnd", "cntStatement 0", "expStmtBodyEnd h1002"}},
      // A labelled loop's labels reach its node, after the iteration scheme.
      {"  <<M>> while C loop null; end loop;\n",
       {"expStmtLabel h1002 M 3 5", "expStmtLoopId h1002 M <null> 3 14 3 14", "expIterSchemeWhile", "cntWhileLoop",
        "expStmtLoop h1003 M <null> 3 14 n9 3 17"}},
      // The iteration schemes: the loop's kind chooses the counter.
      {"  for I in reverse 1 .. 10 loop\n    null;\n  end loop;\n  while C loop null; end loop;\n",
       {"expStmtLoopId h1002 <null> <null> 3 6 3 6", "expTypeRefClear", "expTypeRefSet",
        "expIterSchemeFor h1003 3 3 I 3 7 1 n10", "cntForLoop", "expStmtLoop h1003 <null> <null> 3 6 n11 3 28",
        "cntLoopEnd", "expStmtLoopId h1002 <null> <null> 6 8 6 8", "expIterSchemeWhile 6 3 n19", "cntWhileLoop",
        "expStmtLoop h1004 <null> <null> 6 8 n20 6 11"}},
      // Conditions count their logical operators; an assignment's do not.
      {"  if A and B then null;\n  elsif C or else D then null;\n  else null;\n  end if;\n  X := A and B;\n",
       {"cntIf", "expExprExprANDRel", "cntLogicalOp", "expStmtIf h1002 <null> n14 3 3 3 14", "cntElsif",
        "exp_ExprExprORELSERel", "cntShortCircuit", "expStmtElsif h1002 n28 4 3 4 21", "expStmtElse h1002 5 3",
        "expStmtIfEnd h1002 6 3 6 9", "cntIfEnd", "expExprExprANDRel", "expStmtAssignment", "cntStatement 0"}},
      // A nested case statement gives the outer one back to the outer end.
      {"  case X is\n    when 1 => null;\n    when 2 | 3 => case Y is when others => null; end case;\n"
       "    when others => null;\n  end case;\n",
       {"cntCase", "expStmtCASE h1002 <null> n7 3 3 3 10", "cntCaseAlternative",
        "expStmtCaseWhen h1002 p8 list/1 4 5 4 12", "cntCaseAlternative", "expStmtCaseWhen h1002 p8 list/2 5 5 5 16",
        "cntCase", "expStmtCASE h1002 <null> n30 5 19 5 26", "expStmtCaseWhen h1002 p31 list/1 5 29 5 41",
        "cntCaseEnd", "expStmtCaseEnd h1002 p31 5 50 5 58", "cntCaseAlternative",
        "expStmtCaseWhen h1002 p8 list/1 6 5 6 17", "cntCaseEnd", "expStmtCaseEnd h1002 p8 7 3 7 11"}},
      // A block's region: at DECLARE_, or at the scanner's position when BEGIN_ is reached.
      {"  declare\n    X : Integer;\n  begin\n    null;\n  end;\n  B : begin\n    null;\n  end B;\n",
       {"expStmtBlockId h1002 <null> <null> 3 10 3 3", "cntBlock", "expStmtBlockBegin h1003 <null> 5 3",
        "cntExecBegin 5", "cntBlockEnd", "cntBlockNestEnd", "expEndContext h1003 7 3 <null>",
        "expStmtBlockEnd h1002", "expStmtBlockId h1002 <null> B 8 3 8 12", "cntBlock",
        "expStmtBlockBegin h1004 <null> 8 7", "expEndContext h1004 10 3 [B@10:7]", "expStmtBlockEnd h1002"}},
      // An accept statement with an entry index and a body; a selective accept.
      {"  accept E (I) (X : Integer) do\n    null;\n  end E;\n  select\n    accept A;\n  or\n    delay 1.0;\n"
       "  end select;\n",
       {"expCallMatchOff", "expCallMatchOn", "expStmtAccept h1002 <null> E 3 10 3 3",
        "expStmtExprOnly h1003 <null> n7", "cntAcceptDo", "expStmtAcceptDo h1003 <null> 1", "cntAcceptEnd",
        "expCallMatchOff", "expEndRefOn", "expEndContext h1003 5 3 [E@5:7]", "expCallMatchOn", "expEndRefOff",
        "expStmtBlockEnd h1003", "expStmtAcceptProfile h1002 <null> 1 5 8", "expStmtSelect h1002 <null> 6 3",
        "cntSelect", "expStmtAccept h1002 <null> A 7 12 7 5", "expStmtAcceptDo h1004 <null> 0",
        "expStmtAcceptProfile h1002 <null> 0 7 13", "cntSelectOr", "expStmtSelectOr h1002 8 3", "expStmtDelay",
        "expStmtSelectEnd h1002 10 3 10 13", "cntSelectEnd"}},
      // Raise and handler references; the handler's region, its choice parameter as a string reference.
      {"  raise E;\nexception\n  when E : Constraint_Error => null;\n",
       {"expExcptnRefRaise", "exp_NameSimN h1002 null 3 9 E", "expStmtRaise h1002 <null> n1 3 3 3 10",
        "expExcptnRefUse", "cntHandler", "expExcptnRefHandle", "expExptnChoiceName n2", "expChoiceListCreate",
        "expStmtExcptHandler h1002 5 3 E@5:8 list/1", "expExcptnRefUse", "expStmtPassive h1003 <null> 5 32 5 36",
        "expStmtBodyEnd h1002"}},
      // The simple statements.
      {"  goto L;\n  P (X);\n  T'(X);\n  delay until T;\n  delay T;\n  requeue E with abort;\n  abort T1, T2;\n"
       "  return X;\n",
       {"expUnknownEntitiesOff", "exp_NameSimN h1002 null 3 8 L", "expUnknownEntitiesOn",
        "expStmtGoto h1002 <null> n1 3 3 3 9", "expStmtProcCall h1002 <null> n13 4 8",
        "expStmtKeywordExpr h1002 <null> n25 5 8", "expStmtDelay h1002 <null> n30 6 3 6 16",
        "expStmtDelay h1002 <null> n35 7 3 7 10", "expCallMatchOff", "expStmtRequeue h1002 <null> n36 8 3 8 23",
        "expCallMatchOn", "expNameListAdd list/1 -2 n37", "expStmtAbort h1002 <null> list/2 9 3 9 15",
        "expStmtReturn h1002 <null> n45 10 3 10 11"}},
      // The conditional, timed and asynchronous select.
      {"  select\n    E;\n  else\n    null;\n  end select;\n  select\n    E;\n  or\n    delay 1.0;\n  end select;\n"
       "  select\n    E;\n  then abort\n    null;\n  end select;\n",
       {"expStmtSelect h1002 <null> 3 3", "cntSelect", "cntSelectElse", "expStmtSelectElse h1002 5 3",
        "expStmtSelectEnd h1002 7 3 7 13", "cntSelectEnd", "cntSelect", "cntSelectOr", "expStmtSelectOr h1002 10 3",
        "expStmtSelectEnd h1002 12 3 12 13", "cntSelect", "cntThenAbort", "expStmtSelectThenAbort h1002 15 3 15 8",
        "expStmtSelectEnd h1002 17 3 17 13"}},
  };
  for (const Case &c : cases) {
    expDoubleReset();
    const auto log = parse(std::string("procedure Q is\nbegin\n") + c.body + "end Q;\n");
    EXPECT_TRUE(inOrder(log, c.calls)) << c.body;
    EXPECT_EQ(yaccState.labels, nullptr) << c.body;
    EXPECT_EQ(yaccState.inCondition, 0) << c.body;
    EXPECT_EQ(yaccState.loopKind, 0) << c.body;
  }
}

TEST_F(Actions, Declarations) {
  struct Case {
    const char *declarations;  // in package K (region h1002)
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // The head declares, the declaration completes; constant and aliased flags.
      {"  X, Y : constant Integer := 1;\n  Z : aliased T;\n",
       {"cmmtDeclNew", "expObjectD h1002 [X@2:3 Y@2:6]", "expRefOriginSet n1",
        "expExpandedNameResolve h1002 [Integer@2:19]", "expTyMkResolve n2", "expSubtyIndTyMkConstrt n3 <null>",
        "expObjectDTypeInit h1002 n1 1 0 n4 n10", "expRefOriginClear", "cmmtDeclNew", "cntStatement 0",
        "expObjectDTypeInit h1002 n11 0 1 n14 <null>"}},
      // An enumeration type's literals in its region; the type's end frees the pending incomplete types.
      {"  type T is (A, B, 'c');\n",
       {"expTyD h1002 0 T 2 8", "expRefOriginSetEntity h1003", "expEnumTyDef h1003 2 8",
        "expEnumLitSpec h1003 h1004 A 2 14", "expEnumLitSpec h1003 h1004 B 2 17",
        "expEnumLitSpec h1003 h1004 'c' 2 20", "expRefOriginClear", "cntStatement 0", "expCompUnitIncompleteFree"}},
      // Components of a variant in the variant's region; the record's region after the variant part.
      {"  type R (D : Boolean) is record\n    case D is\n      when True => X : Integer;\n"
       "      when False => null;\n    end case;\n  end record;\n  type Q is record\n    Y : Integer;\n  end record;\n",
       {"expDiscrSpec h1003 [D@2:11]", "expDiscrSpecTypeInit h1003 n1 <null> n3", "expRecTyDef h1003 2 8 0 0 0",
        "expVariantPart h1003 h1004 D 3 10", "expVariant h1005 list/1", "expCmponD h1003 h1006 [X@4:20]",
        "expVariant h1005 list/1", "expIncompleteTyD h1007", "expRecTyDef h1008 8 8 0 0 0",
        "expCmponD h1008 h1009 [Y@9:5]"}},
      // An access-to-subprogram type's parameters in its region.
      {"  type P is access procedure (X : Integer);\n  V : Integer;\n",
       {"expAccessTyDefProcedure h1003 0 2 8", "expPrmSpec h1002 h1003 h1004 [X@2:31]",
        "expPrmSpecTypeInit h1002 h1003 h1004 n1 <null> n3 1", "expCompUnitIncompleteFree", "expObjectD h1002 [V@3:3]"}},
      // A record extension: a region only when the derived type made none; a private extension of one.
      {"  type D is new T with null record;\n  type E is new T with private;\n",
       {"expDerivedTyDef h1003 0 n3 2 8", "expRefOriginClear", "expDerivedTyDef h1005 0 n6 3 8",
        "expRecordExtension h1006"}},
      {"  subtype S is Integer range 1 .. 10;\n",
       {"expSubtyDId h1002 S 2 11", "expRefOriginSetEntity h1003", "expExpandedNameResolve h1002 [Integer@2:16]",
        "expRngCRANGERng n11", "expConstrtRngC n12", "expSubtyIndTyMkConstrt n2 n13", "expSubtyDDef h1002 h1003 n14",
        "expRefOriginClear", "cntStatement 0"}},
      {"  A : array (1 .. 10) of Integer;\n  B : array (Idx range <>) of Integer := C;\n",
       {"expIdxCCreate", "expIdxCAdd list/0 n11", "expCArrDef list/0 0 n14", "expObjectDArray h1002 n1 0 0 n15 <null>",
        "expIdxSubtyDef n17", "expNameListCreate", "expNameListAdd list/0 -2 n18", "expIdxCRangeAttr list/1",
        "expCArrDef list/0 0 n21", "expObjectDArray h1002 n16 0 0 n22 n29"}},
      {"  N : constant := 10;\n  E : exception;\n  F : exception renames P.E;\n  O : T renames X;\n"
       "  type L is limited private;\n  type U (<>) is private;\n  null;\n",
       {"expNumberD h1002 n1 0 n7", "expExptnD h1002 n8", "expException h1002 n9 n13", "expRenameObject h1002 n14 n16 n17",
        "expPrivTyDef h1003 1 0 0 1 6 8", "expPrivTyDef h1004 0 0 0 0 7 8", "cntStatement 0"}},
      {"  type I is range 1 .. 10;\n  type M is mod 256;\n  type F is digits 6;\n"
       "  type X is delta 0.1 range 0.0 .. 1.0;\n  type Y is delta 0.01 digits 10;\n",
       {"expIntegerTyDef h1003 n10 2 8", "expModularTyDef h1004 n16 3 8", "expFltgTyDef h1005 n21 4 8",
        "expFixedPointC n25 <null> n35", "expFixedTyDef h1006 n36 5 8", "expFixedPointC n40 n44 <null>",
        "expFixedTyDef h1007 n45 6 8"}},
      // Representation clauses: the component names resolved with references off.
      {"  for T'Size use 32;\n  for E use (A => 1, B => 2);\n  for R use record at mod 8;\n    X at 0 range 0 .. 7;\n"
       "  end record;\n  for V use at A;\n",
       {"expLengthClause n4 n8", "expCallMatchOff", "exp_NameSimN h1002 null 3 7 E", "expCallMatchOn",
        "expEnumRepClause n9 n36", "expRepClauseName n37", "expRecordRepClause h1003 n41", "expUnknownEntitiesOff",
        "expRefsOff", "expCallMatchOff", "exp_NameSimN h1002 null 5 5 X", "expUnknownEntitiesOn", "expRefsOn",
        "expCallMatchOn", "expCmponClause h1003 n42 n46 n55", "expUnknownEntitiesOff", "expRefsOff", "expCallMatchOff",
        "expUnknownEntitiesOn", "expRefsOn", "expCallMatchOn", "exp_NameSimN h1002 null 7 7 V",
        "expAddressClause n61 n60"}},
  };
  for (const Case &c : cases) {
    expDoubleReset();
    const auto log = parse(std::string("package K is\n") + c.declarations + "end K;\n");
    EXPECT_TRUE(inOrder(log, c.calls)) << c.declarations;
    EXPECT_TRUE(asymHandleIsNull(yaccState.typeDecl)) << c.declarations;
    EXPECT_TRUE(asymHandleIsNull(yaccState.componentContext)) << c.declarations;
    EXPECT_TRUE(asymHandleIsNull(yaccState.repType)) << c.declarations;
  }
}

TEST_F(Actions, GenericsTasksAndProtectedUnits) {
  struct Case {
    const char *source;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // The generic unit is declared before its formals under the pre-pass's kind and name, in the
      // generic region; the specification then takes it over instead of declaring a second unit.
      {"generic\n  type T is private;\npackage G is\n  X : T;\nend G;\n",
       {"cntUnitStart 0", "expGenUnitD h1001 list/0", "expPackageSpec h1002 [G@3:9] <null> 0 0", "expTyD h1003 1 T 2 8",
        "expGenFormalPartEnd h1003", "expObjectD h1003 [X@4:3]", "expEndContext h1003 5 1 [G@5:5]", "cntUnitName h1003"}},
      {"generic\n  type T is private;\nprocedure Sort (A : in out T);\n",
       {"expGenUnitD h1001 list/0", "expProcedureId h1002 [Sort@3:11] <null> <null> 0 0", "expGenFormalPartEnd h1003",
        "expPrmSpec h1003 null null [A@3:17]", "expSubprogD h1003 0", "cntUnitMerge", "cntUnitName h1003"}},
      {"generic package GR renames P;\n",
       {"expGenUnitD h1001 list/0", "expPackageSpec h1002 [GR@1:17] <null> 0 0", "expGenFormalPartEnd h1003",
        "expRenamePackage h1003 [P@1:28]", "cntUnitMerge", "cntUnitName h1003"}},
      // Formal objects, types, subprograms (declared as new units) and packages; instantiations.
      {"package K is\n  generic\n    X : in out T := D;\n    type E is (<>);\n    type R is range <>;\n"
       "    type D is delta <> digits <>;\n    with procedure P (X : T) is <>;\n    with function F return T is Default;\n"
       "    with procedure Q;\n    with package Z is new G (<>);\n    with package W is new G (A, B);\n    use P;\n"
       "  package H is end H;\n  package I is new G (Integer);\n  procedure J is new G (X => 1);\n  function L is new G;\n"
       "end K;\n",
       {"expGenUnitD h1002 <null>", "expPackageSpec h1003 [H@13:11] <null> 0 0", "expGenPrmD h1004 [X@3:5]",
        "expGenPrmDObject h1004 n1 n10 n3 3", "expGenFormalTyDef h1005 4 16 1", "expGenFormalTyDef h1006 5 15 2",
        "expGenFormalTyDef h1007 6 15 3", "expProcedureId h1004 [P@7:20] <null> <null> 0 1", "expFormalSubprogBox h1008",
        "expSubprogD h1008 0", "expFormalSubprogDefault h1009 n16", "expFormalSubprog h1010",
        "expPackageSpec h1004 [Z@10:18] <null> 0 1", "expGenInstan h1011 1 [G@10:27] <null>",
        "expGenInstan h1012 1 [G@11:27] list/2", "expDeclUseCl h1004 1 {[P@12:9]} 0", "expGenFormalPartEnd h1004",
        "expEndContext h1004 13 16 [H@13:20]", "expPackageSpec h1002 [I@14:11] <null> 0 0", "expGenAsc <null> 14 31 n39",
        "expGenInstan h1013 0 [G@14:20] list/1", "cntUnitMerge", "cntUnitName h1013",
        "expProcedureId h1002 [J@15:13] <null> <null> 0 0", "expGenAsc X 15 25 n46",
        "expGenInstan h1014 0 [G@15:22] list/1", "expGenInstan h1015 0 [G@16:21] list/0"}},
      // Task and protected specifications: the type is typeDecl for the discriminants; entries and families.
      {"package K is\n  task type T (D : Integer) is\n    entry E;\n  end T;\n  task W;\n  protected type P is\n"
       "    procedure S;\n    entry E (1 .. 3) (X : Integer);\n  private\n    V : Integer;\n  end P;\nend K;\n",
       {"expTaskSpec h1002 T 2 13 1", "expDiscrSpec h1003 [D@2:16]", "expEntryD h1003 E 3 11", "expEntryIndexSpec h1004",
        "expEndContext h1003 4 3 [T@4:7]", "cntUnitName h1003", "expTaskSpec h1002 W 5 8 0",
        "expProtectedSpec h1002 P 6 18 1", "expProcedureId h1006 [S@7:15] <null> <null> 0 0", "expEntryD h1006 E 8 11",
        "expEntryFamilyDscrRng h1008 n13", "expObjectD h1006 [V@10:5]", "expEndContext h1006 11 3 [P@11:7]"}},
      // Bodies: task, protected with an entry body and its barrier, a task body stub.
      {"package body K is\n  task body T is\n  begin\n    accept E;\n  end T;\n  protected body P is\n"
       "    entry E when Ready is\n    begin\n      null;\n    end E;\n  end P;\n  task body U is separate;\nend K;\n",
       {"cntUnitStart 1", "expTaskBody h1002 T 2 13 <null> <null>", "expStmtBlockBegin h1003 <null> 3 3",
        "expEndContext h1003 5 3 [T@5:7]", "cntUnitStart 0", "expProtectedBody h1002 P 6 18 <null> <null>",
        "cntUnitStart 1", "expEntryBodyId h1005 E 7 11", "expEntryBarrier h1006 n8", "expCallMatchOff", "expEndRefOn",
        "expEndContext h1006 10 5 [E@10:9]", "expEndContext h1005 11 3 [P@11:7]",
        "expTaskBody h1002 U 12 13 <null> <null>", "expBodyStub h1007"}},
  };
  for (const Case &c : cases) {
    expDoubleReset();
    const auto log = parse(c.source);
    EXPECT_TRUE(inOrder(log, c.calls)) << c.source;
    EXPECT_EQ(yaccState.genericPending, 0) << c.source;
    EXPECT_TRUE(asymHandleIsNull(yaccState.genericUnit) || yaccState.genericPending == 0) << c.source;
    EXPECT_EQ(yaccState.inFormalSubprogram, 0) << c.source;
    EXPECT_TRUE(asymHandleIsNull(yaccState.typeDecl)) << c.source;
  }
}

// The generic-unit pre-pass's record of a GENERIC_'s line, missing or already taken.
TEST_F(Actions, GenericsWithoutTheirPrePassRecord) {
  // A line without a record declares a package named unknown_generic at GENERIC_'s position.
  auto log = parse("with A;\n  generic\n  type T is private;\nprocedure G;\n", [] {
    const uint32_t line = 2;
    ASSERT_EQ(symRemove(fileGenerics(), &line), 0);
  });
  EXPECT_TRUE(inOrder(log, {"expGenUnitD h1001 list/0", "expPackageSpec h1002 [unknown_generic@2:3] <null> 0 0",
                            "expTyD h1003 1 T 3 8", "expGenFormalPartEnd h1003", "expSubprogD h1003 0"}));
  EXPECT_EQ(count(log, "expProcedureId"), 0);
  // Two generics on one line: the record covers the first; the second gets its kind, and no names.
  expDoubleReset();
  log = parse("package K is\n  generic procedure P; generic procedure Q;\nend K;\n");
  EXPECT_TRUE(inOrder(log, {"expGenUnitD h1002 <null>", "expProcedureId h1003 [P@2:21] <null> <null> 0 0",
                            "expGenFormalPartEnd h1004", "expGenUnitD h1002 <null>",
                            "expProcedureId h1005 <null> <null> <null> 0 0", "expGenFormalPartEnd h1006",
                            "expEndContext h1002 3 1 [K@3:5]"}));
  EXPECT_EQ(yaccState.genericPending, 0);
}

// Recovery: the declaration, statement or generic formal in error is skipped to its semicolon and
// what follows is analysed as usual.
TEST_F(Actions, Recovery) {
  // X's head is declared before the error; the declaration is not completed.
  auto log = parse("package P is\n  X : ;\n  Y : Integer;\nend P;\n");
  EXPECT_EQ(messages, std::vector<std::string>{"syntax error - at token ;"});
  EXPECT_TRUE(inOrder(log, {"expPackageSpec h1001 [P@1:9] list/0 0 0", "expObjectD h1002 [Y@3:3]",
                            "expObjectDTypeInit", "expEndContext h1002 4 1 [P@4:5]"}));
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string &c) { return c.starts_with("expObjectDTypeInit"); }),
            1);
  messages.clear();
  log = parse("procedure Q is\nbegin\n  X := ;\n  Y := 1;\nend Q;\n");
  EXPECT_EQ(messages, std::vector<std::string>{"syntax error - at token ;"});
  EXPECT_TRUE(inOrder(log, {"expStmtBlockBegin", "exp_NameSimN h1004 null 4 3 Y", "expStmtAssignment",
                            "expStmtBodyEnd h1004"}));
  // A bad formal inside a formal type keeps the type as the lookup context of the names after it.
  messages.clear();
  expDoubleReset();
  log = parse("generic\n  type T (D : ) is private;\n  X : Integer := Y;\n  pragma Warnings (Off);\n"
              "package G is end G;\n");
  EXPECT_EQ(messages, std::vector<std::string>{"syntax error - at token )"});
  EXPECT_TRUE(inOrder(log, {"expTyD h1003 1 T 2 8", "expGenPrmD h1003 [X@3:3]", "exp_NameSimN h1003 h1004 3 18 Y",
                            "expPragma h1003 Warnings 4 10 list/1", "expGenFormalPartEnd h1003"}));
}

// The rows whose double answers differ from the others': failed operations and the remaining forms.
TEST_F(Actions, FailedOperationsAndRemainingForms) {
  // A pragma argument that fails leaves an empty argument list (the others are freed).
  expDouble.failing["expCmponAscChoiceExpr"] = 110;
  auto log = parse("pragma Inline (F, G);\n");
  EXPECT_TRUE(inOrder(log, {"expPragma " + compilation_ + " Inline 1 8 list/0", "expCallMatchOn"}));
  expDouble.failing.clear();
  expDouble.errorCode = 0;

  // A record extension whose derived type made no region makes the record's region; a private
  // extension then does the same.
  expDoubleReset();
  log = parse("package K is\n  type D is new T with null record;\n  type E is new T with private;\nend K;\n");
  EXPECT_EQ(count(log, "expRecTyDef h1003 2 8 0 1 0"), 0);
  EXPECT_TRUE(inOrder(log, {"expDerivedTyDef h1003 0 n3 2 8", "expDerivedTyDef h1005 0 n6 3 8", "expRecordExtension h1006"}));
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string &c) { return c.starts_with("expRecTyDef"); }), 0);
  expDoubleReset();
  expDouble.failing["expDerivedTyDef"] = 110;
  log = parse("package K is\n  type D is new T with null record;\n  type E is new T with private;\nend K;\n");
  EXPECT_TRUE(inOrder(log, {"expDerivedTyDef h1003 0 n3 2 8", "expRecTyDef h1003 2 8 0 1 0",
                            "expDerivedTyDef h1005 0 n6 3 8", "expRecTyDef h1005 3 8 0 1 0"}));
  EXPECT_EQ(count(log, "expRecordExtension"), 0);
  expDouble.failing.clear();
  expDouble.errorCode = 0;

  // The formal types' codes; stubs of protected and task bodies; a task body as a subunit.
  expDoubleReset();
  log = parse("generic\n  type M is mod <>;\n  type F is digits <>;\n  type X is delta <>;\npackage G is end G;\n"
              "package body B is\n  protected body P is separate;\n  task body T is separate;\nend B;\n"
              "separate (Q)\ntask body T is\nbegin\n  null;\nend T;\n");
  EXPECT_TRUE(inOrder(log, {"expGenFormalTyDef h1004 2 13 2", "expGenFormalTyDef h1005 3 13 4",
                            "expGenFormalTyDef h1006 4 13 3", "expProtectedBody h1008 P 7 18 <null> <null>",
                            "expBodyStub", "expTaskBody h1008 T 8 13 <null> <null>", "expBodyStub",
                            "expTaskBody h1011 T 11 11 list/0 [Q@10:11]"}));
}

}  // namespace
