// The checks of the statement actions and the references they retype: assignment targets set,
// calls with out and in out actuals, returns against the enclosing function, raises and re-raises,
// case choices, conditions, aborts, requeues and delays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ada/semantics/statement_fixture.h"

namespace {

using Kinds = std::vector<std::string>;

struct Statements : StatementTest {
  // Functions Pick (N : Integer) return Color and Tone (N : Integer) return Shade; function body
  // Fn return Integer.
  AcDeclEntity *pick = m.functionSpec(body, "Pick", color, {32, 3});
  AcDeclEntity *tone = m.functionSpec(body, "Tone", shade, {33, 3});
  AcDeclEntity *fn = m.functionBody(body, "Fn", std.integer, nullptr, {34, 3});
  ASYMHandle hfn{};

  Statements() {
    m.param(pick, "N", std.integer);
    m.param(tone, "N", std.integer);
    for (AcDeclEntity *f : {pick, tone}) s.subprogram(hb, f, ASYM_FUNCTION);
    hfn = s.subprogram(hb, fn, ASYM_FUNCTION);
  }
  // The call P (actual) as the indexed-component action hands it over.
  ExpNode *call(const char *procedure, const char *actual) {
    RslvName *prefix = reinterpret_cast<RslvName *>(name(procedure));
    RslvAggr *actuals = exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(expr(actual, {}, 20, 10)));
    const std::string text = std::string(procedure) + " (" + actual + ")";
    return reinterpret_cast<ExpNode *>(rslvCreateNameIdxedCmpon(text.c_str(), hb, 20, 4, nullptr, prefix, actuals));
  }
  ExpNode *nullValue() {
    ExpNode *e = nullptr;
    expPriNULL(hb, "null", &e);
    return e;
  }
  int assign(ExpNode *target, ExpNode *value) { return expStmtAssignment(hb, nullptr, target, value, 20, 12); }
  std::string errorText() const { return expErrText(); }
};

TEST_F(Statements, Assignments) {
  EXPECT_EQ(assign(name("Ptr"), nullValue()), 0);
  EXPECT_EQ(refKindsTo(body, "Run.Ptr"), Kinds{"Ada Set"});

  EXPECT_EQ(assign(name("C"), literal("1")), 137);
  EXPECT_EQ(errorText(), "C");
  EXPECT_EQ(refKindsTo(body, "Run.C"), Kinds{"Ada Use"});  // not a variable: not set

  EXPECT_EQ(assign(name("X"), expr("Flag")), 0);  // a mismatch of resolved sides is not reported
  EXPECT_EQ(refKindsTo(body, "Run.X"), Kinds{"Ada Set"});

  // Neither side resolved and no type both can take: both texts.
  EXPECT_EQ(assign(name("Pick"), expr("Tone")), 132);
  EXPECT_EQ(errorText(), "Pick := Tone");
}

TEST_F(Statements, AnUndeclaredTargetIsStillSet) {
  // Made a placeholder by the name's lookup, or by the assignment when lookups make none.
  for (bool lookupMakesOne : {true, false}) {
    SCOPED_TRACE(lookupMakesOne);
    const char *undeclared = lookupMakesOne ? "Undeclared" : "Unheard_Of";
    if (!lookupMakesOne) expUnknownEntitiesOff();
    ExpNode *target = name(undeclared);
    expUnknownEntitiesOn();
    EXPECT_EQ(assign(target, literal("1")), 0);
    AcDeclEntity *placeholder = a.decl((std::string("Run.") + undeclared).c_str());
    if (!placeholder) placeholder = a.decl(undeclared);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(alIsUnknown(a.al, placeholder));
    EXPECT_EQ(refKindsTo(body, placeholder->longName), Kinds{"Ada Set"});
  }
}

// A value of another type than a resolved target's is given the target's type.
TEST_F(Statements, AMismatchedValueTakesTheTargetsType) {
  RslvExpr *target = rslvCreateExprName(reinterpret_cast<RslvName *>(name("X")));
  RslvExpr *value = reinterpret_cast<RslvExpr *>(expr("Flag"));
  EXPECT_EQ(stmtAssignment(target, value), 0);
  ASSERT_NE(value->resolution, nullptr);
  EXPECT_EQ(value->resolution->type, std.integer);
  rslvFreeExpr(target);
  rslvFreeExpr(value);
}

// (The calls with actuals, P (X), reach the statement resolved by the indexed-component action.)
TEST_F(Statements, ProcedureCalls) {
  AcDeclEntity *q = m.procedureSpec(body, "Q", {35, 3});
  s.subprogram(hb, q, ASYM_PROCEDURE);
  EXPECT_EQ(expStmtProcCall(hb, nullptr, name("Q"), 20, 5), 0);
  EXPECT_EQ(refKindsTo(body, "Run.Q"), Kinds{"Ada Call"});
  // A labelled call is a passive node of its label.
  EXPECT_EQ(expStmtProcCall(hb, "Again", name("Q"), 21, 5), 0);
  EXPECT_EQ(events().back(), (FlowEvent{FlowGraph::PassiveNode, "Again", "Again", ""}));

  // A name resolving to a value of another type is still taken as the call it stands for.
  EXPECT_EQ(expStmtProcCall(hb, nullptr, call("Pick", "X"), 22, 12), 0);
  EXPECT_EQ(expErrCode(), 0);
}

TEST_F(Statements, ReturnsResolveToTheEnclosingFunctionsResultType) {
  ASYMHandle block{};
  ASSERT_EQ(expStmtBlockId(hfn, nullptr, nullptr, 0, 0, 35, 5, &block), 0);
  EXPECT_EQ(expStmtReturn(block, nullptr, expr("X", block), 36, 7, 36, 15), 0);
  EXPECT_EQ(expStmtReturn(block, nullptr, expr("Flag", block), 37, 7, 37, 18), 101);
  EXPECT_EQ(errorText(), "Flag");
  EXPECT_EQ(expStmtReturn(hfn, nullptr, expr("Flag", hfn), 38, 7, 38, 18), 101);
}

TEST_F(Statements, RaisesAndReRaises) {
  expExcptnRefRaise();
  ExpNode *raised = name("E1");
  expExcptnRefUse();
  EXPECT_EQ(expStmtRaise(hb, nullptr, raised, 20, 3, 20, 12), 0);
  EXPECT_EQ(refKindsTo(body, "Run.E1"), Kinds{"Ada Raise"});

  // raise; inside a handler of E1 and E2 raises both again; outside any handler it only jumps.
  expExcptnRefHandle();
  LsList *handled = choices({exceptionChoice("E1"), exceptionChoice("E2")});
  expExcptnRefUse();
  ASYMHandle handler{};
  ASSERT_EQ(expStmtExcptHandler(hb, 21, 3, nullptr, handled, &handler), 0);
  EXPECT_EQ(expStmtRaise(handler, nullptr, nullptr, 22, 5, 22, 10), 0);
  Kinds implicit;
  for (const AdaPendingRef &r : refs(handler.declaration))
    if (r.kind == "Ada Raise Implicit") implicit.push_back(r.to);
  EXPECT_EQ(implicit, (Kinds{"Run.E1", "Run.E2"}));

  const size_t before = events().size();
  EXPECT_EQ(expStmtRaise(hb, nullptr, nullptr, 23, 3, 23, 8), 0);
  EXPECT_EQ(events().size(), before + 1);
  EXPECT_EQ(events().back().kind, FlowGraph::RaiseNode);
  for (const AdaPendingRef &r : refs(body)) EXPECT_NE(r.kind, "Ada Raise Implicit") << r;
}

TEST_F(Statements, CaseChoicesAndConditions) {
  void *cs = nullptr;
  ASSERT_EQ(expStmtCASE(hb, nullptr, expr("X"), 20, 3, 20, 10, &cs), 0);
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(static_cast<StmtCaseRecord *>(cs)->selectorType, std.integer);
  EXPECT_EQ(expStmtCaseWhen(hb, cs, choices({rslvCreateChoiceOthers()}), 21, 3, 21, 15), 0);
  EXPECT_EQ(expStmtCaseWhen(hb, cs, choices({choiceOf("Y"), rslvCreateChoiceOthers()}), 22, 3, 22, 20), 166);
  expStmtCaseEnd(hb, cs, 23, 3, 23, 11);

  ExpNode *result = nullptr;
  EXPECT_EQ(expCondition(expr("X"), &result), 129);
  EXPECT_EQ(errorText(), "X");
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(expCondition(expr("Flag"), &result), 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvExpr *>(result)->resolution->type, std.boolean);
  rslvFreeExpr(reinterpret_cast<RslvExpr *>(result));
  // One that cannot be resolved is handed on as it stands.
  RslvExpr *unknown = rslvCreateExprShortCircuitOp(reinterpret_cast<RslvExpr *>(unresolved("P1")),
                                                   reinterpret_cast<RslvExpr *>(unresolved("P2")), 2, nullptr);
  EXPECT_EQ(expCondition(reinterpret_cast<ExpNode *>(unknown), &result), 0);
  EXPECT_EQ(result, reinterpret_cast<ExpNode *>(unknown));
  rslvFreeExpr(unknown);
}

TEST_F(Statements, AbortsRequeuesAndDelays) {
  AcDeclEntity *task = m.taskSpec(body, "Worker", true, {40, 3});
  s.scope(hb, task, ASYM_TASK_TYPE);
  for (const char *t : {"T1", "T2"}) s.symbol(hb, m.object(body, t, task, {41, 3}), ASYM_OBJECT);
  LsList *names = nullptr;
  expNameListCreate(&names);
  expNameListAdd(names, LS_LAST, name("T1"));
  expNameListAdd(names, LS_LAST, name("T2", {}, 20, 12));
  EXPECT_EQ(expStmtAbort(hb, nullptr, names, 20, 3, 20, 15), 0);
  EXPECT_EQ(refKindsTo(body, "Run.T1"), Kinds{"Ada Abort Use"});
  EXPECT_EQ(refKindsTo(body, "Run.T2"), Kinds{"Ada Abort Use"});

  ExpNode *nowhere = reinterpret_cast<ExpNode *>(rslvCreateNameSimN("Nowhere", hb, 21, 11));
  EXPECT_EQ(expStmtRequeue(hb, nullptr, nowhere, 21, 3, 21, 19), 105);
  EXPECT_EQ(errorText(), "Nowhere");

  EXPECT_EQ(expStmtDelay(hb, nullptr, literal("1.0"), 22, 3, 22, 12), 0);
  EXPECT_EQ(expStmtDelay(hb, nullptr, expr("Flag"), 23, 3, 23, 13), 0);  // no duration: not reported
  EXPECT_EQ(rslvErrCode(), 0);
}


// Statements as the parser hands them over, on the bench's mini Standard.
struct ParsedStatements : testing::Test {
  AdaAnalysis a;
  // The semantic messages of a text.
  std::vector<AdaMessage> parse(const std::string &text, const char *file) {
    a.messages.clear();
    a.parse({{file, text}});
    return adaSemanticMessages(a);
  }
  std::vector<AdaPendingRef> refsTo(const char *from, const std::string &to) const {
    std::vector<AdaPendingRef> out;
    for (const AdaPendingRef &r : a.pendingRefs(a.decl(from)))
      if (r.to == to) out.push_back(r);
    return out;
  }
};

// An actual of an out formal is set by the call, of an in out formal used and set; of an in formal
// only used.
TEST_F(ParsedStatements, ActualsOfOutAndInOutFormals) {
  EXPECT_EQ(parse("procedure Run is\n"
                  "   X, Y, Z : Integer;\n"
                  "   procedure Get (V : out Integer) is begin V := 1; end Get;\n"
                  "   procedure Bump (V : in out Integer) is begin V := 2; end Bump;\n"
                  "   procedure Show (V : Integer) is begin null; end Show;\n"
                  "begin\n"
                  "   Get (X);\n"
                  "   Bump (Y);\n"
                  "   Show (Z);\n"
                  "end Run;\n",
                  "run.adb"),
            std::vector<AdaMessage>{});
  const struct {
    const char *callee, *actual;
    int line, column;
    std::vector<std::string> written;  // the database's reference kinds from Run to the actual
  } cases[] = {
      {"Run.Get", "Run.X", 7, 9, {"Ada Set"}},
      {"Run.Bump", "Run.Y", 8, 10, {"Ada Set", "Ada Use"}},
      {"Run.Show", "Run.Z", 9, 10, {"Ada Use"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(refsTo("Run", c.callee), (std::vector<AdaPendingRef>{{"Ada Call", "Run", c.callee, c.line, 4}}));
  a.write();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.actual);
    std::vector<std::string> written;
    for (const AdaDbRef &r : dbRefs("Run"))
      if (r.to == c.actual && r.kind != "Ada Declare") {
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column - 1);
        written.push_back(r.kind);
      }
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, c.written);
  }
}

// Rows of the checks through the real parser: a constant as target, a condition that is no Boolean,
// two others in a case, raises; the body's graph still gets every node.
TEST_F(ParsedStatements, ChecksOfParsedStatements) {
  EXPECT_EQ(parse("procedure Run is\n"
                  "   type Acc is access Integer;\n"
                  "   Ptr : Acc;\n"
                  "   C : constant Integer := 1;\n"
                  "   X : Integer := 0;\n"
                  "   E1 : exception;\n"
                  "begin\n"
                  "   Ptr := null;\n"
                  "   C := 2;\n"
                  "   if X then null; end if;\n"
                  "   case X is when others => null; when 1 | others => null; end case;\n"
                  "   raise E1;\n"
                  "exception\n"
                  "   when E1 => raise;\n"
                  "end Run;\n",
                  "run.adb"),
            (std::vector<AdaMessage>{{13, "Name is not a variable: C", 9},
                                     {13, "Expression is not of a boolean type: X", 10},
                                     {13, "Others choice given more than once.", 11}}));
  EXPECT_EQ(refsTo("Run", "Run.Ptr"), (std::vector<AdaPendingRef>{{"Ada Set", "Run", "Run.Ptr", 8, 4}}));
  EXPECT_EQ(refsTo("Run", "Run.E1").front(), (AdaPendingRef{"Ada Raise", "Run", "Run.E1", 12, 10}));
}

}  // namespace
