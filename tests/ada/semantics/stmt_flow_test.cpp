// The control-flow graph a body's statements build: the nodes each statement action adds, in the
// parser's order, with their label and jump texts, and the measures the database receives for the
// body, against a graph built from the expected events and measured as the writer measures one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qdb/kinds/metric.h"
#include "qdb/index/entity_attributes.h"
#include "tests/ada/semantics/statement_fixture.h"

namespace {

using F = FlowGraph;

// One event as a statement hands it to the graph.
struct Step {
  int kind;
  // Null means no label or no jump. Several label words share one string, as in "M Outer:". The
  // split into name and further labels is not spelled out here, because expected steps also go
  // through AddNode and flowEvents before they are compared.
  const char *labels = nullptr, *target = nullptr;
};

// The field order matters: written() fills the fields by position, and since all five are int,
// swapping two of them would still compile and compare the wrong measures.
struct Measures {
  int essential, paths, knots, minimum, maximum;
  bool operator==(const Measures &) const = default;
};
// Lets a failed EXPECT_EQ on two Measures print named figures instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const Measures &m) {
  return out << "essential " << m.essential << " paths " << m.paths << " knots " << m.knots << " essential knots "
             << m.minimum << ".." << m.maximum;
}

// What the writer computes of a body's graph, in its order.
Measures measured(FlowGraph &graph) {
  // The result is dropped; the call is here to keep the sequence of calls the same as the
  // writer's.
  graph.GetComplexity();
  Measures m{};
  m.paths = graph.GetPathCount();
  m.knots = graph.GetKnots();
  // The same two fields are handed over again after the reduction below, so the caller sees what
  // the second call leaves in them.
  graph.GetEssentialKnots(&m.minimum, &m.maximum);
  // Changes the graph in place. Paths and knots must be taken before it, and essential complexity
  // is the complexity of what remains: 1 when a structured body collapses completely. A caller
  // that also wants the graph's events has to read them before calling measured().
  graph.RemovePrimitives();
  m.essential = graph.GetComplexity();
  graph.GetEssentialKnots(&m.minimum, &m.maximum);
  return m;
}

// Reads the measures back from the database by the entity's name, so the analysis must have been
// written first. EXPECT_NE does not stop the test, so a missing entity yields -1 for each measure
// and the caller's comparison fails without a null being dereferenced.
Measures written(const char *entity) {
  QdbEntity *e = dbEntity(entity);
  EXPECT_NE(e, nullptr) << entity;
  auto metric = [e](int id) { return e ? int(qdb_eEntityMetricValue(e, qdbMetricById(id))) : -1; };
  return {metric(QDB_METRIC_ESSENTIAL), metric(QDB_METRIC_COUNT_PATH), metric(QDB_METRIC_KNOTS),
          metric(QDB_METRIC_MIN_ESSENTIAL_KNOTS), metric(QDB_METRIC_MAX_ESSENTIAL_KNOTS)};
}

// Builds a graph straight from node kinds and texts, without any statement action, which gives the
// tests a reference independent of the code under test.
void replay(FlowGraph &graph, const std::vector<Step> &steps) {
  for (const Step &s : steps) graph.AddNode(s.kind, s.labels, s.target, nullptr);
}

// Statements of the body Run as the parser hands them over.
struct Body : StatementBody {
  ASYMHandle loop{};
  // Opens the statement part and has to come before the other statements; the expected lists all
  // start with the AdaBlockBeginNode it gives.
  void begin(const char *labels = nullptr) { EXPECT_EQ(expStmtBlockBegin(hb, labels, 10, 1), 0); }
  // Takes the body's declaration, not its scope handle as the statement actions do.
  void end() { EXPECT_EQ(stmtBodyEnd(body), 0); }
  // The scope is a parameter because a null may stand in a loop or a handler as well as in the
  // body. Without a label it shows up in no expected list; with one it appears as a PassiveNode
  // carrying the label.
  void nul(ASYMHandle at, const char *labels = nullptr) { expStmtPassive(at, labels, 11, 3, 11, 7); }
  // Works in the body's own scope only. An if nested in a loop has to call expStmtIf with the
  // loop's handle, as the case with the label Back does.
  void ifThen(const char *cond = "Flag") { EXPECT_EQ(expStmtIf(hb, nullptr, condition(cond), 12, 3, 12, 11), 0); }
  void elsif() { EXPECT_EQ(expStmtElsif(hb, condition("Flag"), 13, 3, 13, 14), 0); }
  void els() { expStmtElse(hb, 14, 3); }
  void endIf() { expStmtIfEnd(hb, 15, 3, 15, 9); }
  void ifStatement() {
    ifThen();
    nul(hb);
    endIf();
  }
  // Opens a loop in two steps: expStmtLoopId yields the loop's scope, and expStmtLoop is then
  // called in that new scope, not in the body's. A null scheme is a bare loop and gives a
  // LoopNode; a while or for scheme gives a WhileForNode. The returned handle is needed for the
  // statements inside and for loopEnd.
  ASYMHandle loopHead(const char *labels, const char *name, ExpNode *scheme) {
    ASYMHandle h{};
    EXPECT_EQ(expStmtLoopId(hb, labels, name, 16, 3, 16, 3, &h), 0);
    expStmtLoop(h, labels, name, 16, 3, scheme, 16, 20);
    return h;
  }
  // The closing name is looked up from inside the loop, so it must be made before
  // expEndLoopContext ends that context. Pass null for a loop without a name.
  void loopEnd(ASYMHandle h, const char *name = nullptr) {
    expStmtLoopEnd(h, 18, 3, 18, 12);
    // The parameter hides the method of the same name, hence this->.
    EXPECT_EQ(expEndLoopContext(h, name ? this->name(name, h) : nullptr), 0);
  }
  // The condition is made in the body's scope, because the scheme is an argument of loopHead and
  // so exists before the loop's scope does.
  ExpNode *whileScheme() {
    ExpNode *scheme = nullptr;
    EXPECT_EQ(expIterSchemeWhile(16, 10, condition("Flag"), &scheme), 0);
    return scheme;
  }
};

struct FlowCase {
  // Not parsed here: it labels the failure trace, and MeasuresOfTypicalBodies finds a case by this
  // exact text, so a change must be made in both places.
  const char *statements;
  // Makes the calls on a fresh Body, including begin() and end().
  std::function<void(Body &)> run;
  std::vector<Step> expected;
};

// Built once and kept for the whole run, so pointers to its elements stay valid after the call
// returns.
const std::vector<FlowCase> &flowCases() {
  static const std::vector<FlowCase> cases = {
      {"begin null; end;",
       [](Body &b) {
         b.begin();
         b.nul(b.hb);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::EndAdaBlockNode}}},
      {"if with elsif and else",
       [](Body &b) {
         b.begin();
         b.ifThen();
         b.nul(b.hb);
         b.elsif();
         b.nul(b.hb);
         b.els();
         b.nul(b.hb);
         b.endIf();
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::IfNode}, {F::ElsifNode}, {F::ElseNode}, {F::EndIfNode}, {F::EndAdaBlockNode}}},
      {"case X is when 1 => null; when others => null; end case;",
       [](Body &b) {
         b.begin();
         // Filled in by expStmtCASE and passed on to each when and to the end of the case, which
         // ties the alternatives to their case statement.
         void *cs = nullptr;
         EXPECT_EQ(expStmtCASE(b.hb, nullptr, b.expr("X"), 12, 3, 12, 10, &cs), 0);
         EXPECT_EQ(expStmtCaseWhen(b.hb, cs, b.choices({rslvCreateChoiceSimExpr(reinterpret_cast<RslvExpr *>(
                                                  b.literal("1")))}),
                                   13, 3, 13, 10),
                   0);
         b.nul(b.hb);
         EXPECT_EQ(expStmtCaseWhen(b.hb, cs, b.choices({rslvCreateChoiceOthers()}), 14, 3, 14, 15), 0);
         b.nul(b.hb);
         expStmtCaseEnd(b.hb, cs, 15, 3, 15, 11);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::CaseNode}, {F::CaseWhenNode}, {F::CaseWhenNode}, {F::EndCaseNode},
        {F::EndAdaBlockNode}}},
      {"<<L>> X := 1; goto L;",
       [](Body &b) {
         b.begin();
         // The label is announced first and then given again to the statement it stands on. Only
         // one node results, the PassiveNode "L" that the assignment needs to carry its label.
         expStmtLabel(b.hb, "L", 12, 3);
         EXPECT_EQ(expStmtAssignment(b.hb, "L", b.name("X"), b.literal("1"), 12, 14), 0);
         // The switch takes no argument, so it is not tied to this Body. Each case that turns it
         // off turns it on again before ending, or later cases would run with a different setting.
         expUnknownEntitiesOff();
         ExpNode *label = b.name("L");
         expUnknownEntitiesOn();
         EXPECT_EQ(expStmtGoto(b.hb, nullptr, label, 13, 3, 13, 10), 0);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::PassiveNode, "L"}, {F::GotoNode, nullptr, "L"}, {F::EndAdaBlockNode}}},
      {"Outer : loop exit Outer when Flag; end loop Outer;",
       [](Body &b) {
         b.begin();
         const ASYMHandle h = b.loopHead(nullptr, "Outer", nullptr);
         // Both names are looked up from the loop's scope: Outer names the loop itself, while Flag
         // is declared in the enclosing body.
         EXPECT_EQ(expStmtExitWhen(h, nullptr, b.name("Outer", h), b.condition("Flag", h), 17, 5, 17, 30), 0);
         b.loopEnd(h, "Outer");
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::LoopNode, "Outer:"}, {F::ExitWhenNode, nullptr, "Outer"}, {F::EndLoopNode},
        {F::EndAdaBlockNode}}},
      {"<<M>> while Flag loop null; end loop;",
       [](Body &b) {
         b.begin();
         expStmtLabel(b.hb, "M", 16, 3);
         // A labelled loop needs no passive node: the WhileForNode carries "M" itself.
         const ASYMHandle h = b.loopHead("M", nullptr, b.whileScheme());
         b.nul(h);
         b.loopEnd(h);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::WhileForNode, "M"}, {F::EndLoopNode}, {F::EndAdaBlockNode}}},
      {"<<M>> Outer : for I in 1 .. 3 loop exit; end loop Outer;",
       [](Body &b) {
         b.begin();
         expStmtLabel(b.hb, "M", 16, 3);
         ASYMHandle h{};
         EXPECT_EQ(expStmtLoopId(b.hb, "M", "Outer", 16, 9, 16, 9, &h), 0);
         ExpNode *scheme = nullptr;
         EXPECT_EQ(expIterSchemeFor(h, 16, 17, "I", 16, 21, 0, b.range(b.literal("1"), b.literal("3")), &scheme), 0);
         expStmtLoop(h, "M", "Outer", 16, 9, scheme, 16, 35);
         // With neither name nor condition this is an ExitNode without a target, unlike the
         // ExitWhenNode of the case with Outer.
         EXPECT_EQ(expStmtExit(h, nullptr, nullptr, 17, 5, 17, 9), 0);
         b.loopEnd(h, "Outer");
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::WhileForNode, "M Outer:"}, {F::ExitNode}, {F::EndLoopNode}, {F::EndAdaBlockNode}}},
      {"return; raise E1; terminate;",
       [](Body &b) {
         b.begin();
         EXPECT_EQ(expStmtReturn(b.hb, nullptr, nullptr, 12, 3, 12, 9), 0);
         EXPECT_EQ(expStmtRaise(b.hb, nullptr, b.name("E1"), 13, 3, 13, 11), 0);
         expStmtTerminate(b.hb, nullptr, 14, 3, 14, 12);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::ReturnNode}, {F::RaiseNode}, {F::TerminateNode}, {F::EndAdaBlockNode}}},
      {"begin null; exception when others => null; end;",
       [](Body &b) {
         b.begin();
         b.nul(b.hb);
         ASYMHandle handler{};
         // The handler has a scope of its own, and the statements after it use that handle instead
         // of the body's.
         EXPECT_EQ(expStmtExcptHandler(b.hb, 12, 3, nullptr, b.choices({rslvCreateChoiceOthers()}), &handler), 0);
         b.nul(handler);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::ExceptionWhenNode}, {F::EndAdaBlockNode}}},
      {"select accept E; or delay 1.0; else null; end select;",
       [](Body &b) {
         b.begin();
         expStmtSelect(b.hb, nullptr, 12, 3);
         expStmtSelectOr(b.hb, 13, 3);
         // The delay leaves no event: the expected list goes from SelectOrNode directly to
         // SelectElseNode.
         EXPECT_EQ(expStmtDelay(b.hb, nullptr, b.literal("1.0"), 13, 6, 13, 15), 0);
         expStmtSelectElse(b.hb, 14, 3);
         b.nul(b.hb);
         expStmtSelectEnd(b.hb, 15, 3, 15, 13);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::SelectNode}, {F::SelectOrNode}, {F::SelectElseNode}, {F::EndSelectNode},
        {F::EndAdaBlockNode}}},
      {"select delay 1.0; then abort null; end select;",
       [](Body &b) {
         b.begin();
         expStmtSelect(b.hb, nullptr, 12, 3);
         EXPECT_EQ(expStmtDelay(b.hb, nullptr, b.literal("1.0"), 12, 10, 12, 19), 0);
         expStmtSelectThenAbort(b.hb, 13, 3, 13, 8);
         b.nul(b.hb);
         expStmtSelectEnd(b.hb, 15, 3, 15, 13);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::SelectNode}, {F::SelectThenAbortNode}, {F::EndSelectNode}, {F::EndAdaBlockNode}}},
      {"if Nothing_Known and then Or_Else then goto Nowhere; end if; (names unresolved)",
       [](Body &b) {
         b.begin();
         expUnknownEntitiesOff();
         ExpNode *cond = nullptr;
         ExpNode *either = reinterpret_cast<ExpNode *>(
             rslvCreateExprShortCircuitOp(reinterpret_cast<RslvExpr *>(b.unresolved("Nothing_Known")),
                                          reinterpret_cast<RslvExpr *>(b.unresolved("Or_Else")), 1, nullptr));
         EXPECT_EQ(expCondition(either, &cond), 0);  // accepted as it stands
         ExpNode *label = b.name("Nowhere");
         // The condition is refused with 100 and the error text spells it out, yet the IfNode is
         // still expected. Were it left out, the goto and the end if that follow would have no if
         // to belong to.
         EXPECT_EQ(expStmtIf(b.hb, nullptr, cond, 12, 3, 12, 20), 100);
         EXPECT_EQ(std::string(expErrText()), "Nothing_Known and then Or_Else");
         expErrClear();
         expUnknownEntitiesOn();
         // No label Nowhere exists in the body; the GotoNode still keeps the text as its target.
         EXPECT_EQ(expStmtGoto(b.hb, nullptr, label, 13, 3, 13, 16), 0);
         b.endIf();
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::IfNode}, {F::GotoNode, nullptr, "Nowhere"}, {F::EndIfNode}, {F::EndAdaBlockNode}}},
      {"three ifs in sequence",
       [](Body &b) {
         b.begin();
         for (int i = 0; i < 3; i++) b.ifStatement();
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::IfNode}, {F::EndIfNode}, {F::IfNode}, {F::EndIfNode}, {F::IfNode}, {F::EndIfNode},
        {F::EndAdaBlockNode}}},
      {"<<Back>> null; while Flag loop if Flag then goto Back; end if; end loop;",
       [](Body &b) {
         b.begin();
         expStmtLabel(b.hb, "Back", 12, 3);
         b.nul(b.hb, "Back");
         const ASYMHandle h = b.loopHead(nullptr, nullptr, b.whileScheme());
         EXPECT_EQ(expStmtIf(h, nullptr, b.condition("Flag", h), 14, 5, 14, 13), 0);
         expUnknownEntitiesOff();
         // Jumps from an if inside the loop to a statement before the loop, which is what keeps
         // this body from being structured.
         EXPECT_EQ(expStmtGoto(h, nullptr, b.name("Back", h), 15, 7, 15, 16), 0);
         expUnknownEntitiesOn();
         expStmtIfEnd(h, 16, 5, 16, 11);
         b.loopEnd(h);
         b.end();
       },
       {{F::AdaBlockBeginNode}, {F::PassiveNode, "Back"}, {F::WhileForNode}, {F::IfNode}, {F::GotoNode, nullptr, "Back"},
        {F::EndIfNode}, {F::EndLoopNode}, {F::EndAdaBlockNode}}},
  };
  return cases;
}

TEST(StatementFlow, EachStatementAddsItsNodesAndTheBodyItsMeasures) {
  for (const FlowCase &c : flowCases()) {
    SCOPED_TRACE(c.statements);
    FlowGraph expected;
    replay(expected, c.expected);
    // A new Body for each case, so that neither nodes nor declarations carry over from the one
    // before.
    Body b;
    c.run(b);
    // Compared before measured() runs, because that call reduces the expected graph.
    EXPECT_EQ(b.events(), flowEvents(&expected));
    b.a.write({b.body});
    EXPECT_EQ(written("Run"), measured(expected));
  }
}

// What the measures come to for a few shapes, whatever the graph computes (-1: not checked).
TEST(StatementFlow, MeasuresOfTypicalBodies) {
  const struct {
    // A std::string, so that the search below compares the text and not the addresses of two
    // literals.
    std::string statements;
    // Each if without an else can be taken or passed by, so three in sequence give 2 * 2 * 2 = 8
    // paths.
    int paths, knots;
    bool structured;  // essential complexity 1
  } expected[] = {
      {"begin null; end;", 1, 0, true},
      {"three ifs in sequence", 8, -1, true},
      {"<<Back>> null; while Flag loop if Flag then goto Back; end if; end loop;", -1, -1, false},
  };
  for (const auto &e : expected) {
    SCOPED_TRACE(e.statements);
    const FlowCase *c = nullptr;
    for (const FlowCase &each : flowCases())
      if (e.statements == each.statements) c = &each;
    // Fatal, because c is dereferenced below; it fails when a text here no longer matches one in
    // flowCases().
    ASSERT_NE(c, nullptr);
    Body b;
    c->run(b);
    b.a.write({b.body});
    const Measures m = written("Run");
    if (e.paths >= 0) {
      EXPECT_EQ(m.paths, e.paths);
    }
    if (e.knots >= 0) {
      EXPECT_EQ(m.knots, e.knots);
    }
    if (e.structured) {
      EXPECT_EQ(m.essential, 1);
    } else {
      EXPECT_GT(m.essential, 1);
    }
  }
}

// A declaration without a graph of its own or above it: its statements add nothing and are
// still checked.
TEST_F(StatementTest, StatementsWithoutAGraphAreStillChecked) {
  // Q is a unit of its own beside Run, so the graph the fixture gave Run is not above it.
  AcDeclEntity *spec = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  const ASYMHandle hq = s.unit(spec, ASYM_PACKAGE_SPEC);
  AcDeclEntity *k = m.constant(spec, "K", std.integer, {2, 3});
  s.symbol(hq, k, ASYM_OBJECT);
  EXPECT_EQ(alFlowGraph(a.al, spec), nullptr);
  // K is a constant, so the assignment is rejected with 137 and the error text names K. The label
  // "L" would call for a node if there were a graph.
  EXPECT_EQ(expStmtAssignment(hq, "L", name("K", hq), literal("1"), 3, 3), 137);
  EXPECT_EQ(std::string(expErrText()), "K");
  // Ends an if that was never opened, which must raise no error when there is no graph to close it
  // in.
  expStmtIfEnd(hq, 4, 3, 4, 9);
  EXPECT_EQ(expErrCode(), 0);
  // Reads Run's graph, to show that Q's statements did not land in it.
  EXPECT_TRUE(events().empty());
}

}  // namespace

namespace {

// Every statement form through the parser: whatever the statements' context, what the parser hands
// to their actions is released once (the leak checker watches it) and the parse reaches the end.
class ParsedStatements : public testing::TestWithParam<AdaStandardKind> {};

TEST_P(ParsedStatements, ReleaseWhatTheyAreGiven) {
  AdaAnalysis a(GetParam());
  // Counted before the parse, since the analysis may already hold compilations for its Standard;
  // the text must then add exactly one.
  const size_t library = a.compilations.size();
  a.parse({{"all_statements.adb",
            "procedure All_Statements is\n"
            "   X, Y : Integer := 0;\n   Flag : Boolean := True;\n   Failed : exception;\n"
            "   task type Worker is entry Start (N : Integer); entry Family (1 .. 3); end Worker;\n"
            "   protected type Lock is entry Seize; private Free : Boolean := True; end Lock;\n"
            "   task body Worker is\n   begin\n"
            "      select\n         accept Start (N : Integer) do X := N; end Start;\n"
            "      or\n         accept Family (2);\n      or\n         delay 1.0;\n      or\n         terminate;\n"
            "      end select;\n"
            "      select\n         delay 2.0;\n      then abort\n         null;\n      end select;\n"
            "   end Worker;\n"
            "   protected body Lock is\n"
            "      entry Seize when Free is begin Free := False; end Seize;\n   end Lock;\n"
            "begin\n"
            "   <<Top>> X := Y + 1;\n"
            "   if Flag then null; elsif X > 1 then Y := 2; else goto Top; end if;\n"
            "   case X is when 0 => null; when 1 | 2 => Y := 1; when others => null; end case;\n"
            "   Outer : for I in 1 .. 10 loop\n      exit Outer when I > X;\n"
            "      while Flag loop Flag := False; exit; end loop;\n   end loop Outer;\n"
            "   declare\n      Z : Integer := X;\n   begin\n      Z := Z * 2;\n"
            "   exception\n      when E : Failed => raise;\n      when others => return;\n   end;\n"
            "   raise Failed;\n"
            "end All_Statements;\n"}});
  EXPECT_EQ(a.compilations.size(), library + 1);
  // The made Standard declares no predefined operators and its literals are builders' functions,
  // so only the analysed one resolves every name of the text.
  if (GetParam() == AdaStandardKind::analysed) EXPECT_EQ(a.messages, std::vector<AdaMessage>{});
}

// Runs the test once for each kind of Standard; without an instantiation the parameterised test
// would have no parameters to run with.
INSTANTIATE_TEST_SUITE_P(Standards, ParsedStatements, adaBothStandards(), adaStandardParamName);

// Bodies through the parser: the events their graphs receive, and the measures written for them,
// which equal those of a graph built from the expected events.
TEST(StatementFlow, ParsedBodiesGiveTheirGraphsTheirEvents) {
  const struct {
    // Unlike the texts in flowCases(), this is real source, placed between "begin" and "end Run;".
    // It can use only X, Flag and Failed besides what it declares itself and the names of
    // Standard.
    const char *statements;
    // A label on an if stays on the IfNode, as "Top" does in the last case, whereas one on an
    // assignment needs a PassiveNode.
    std::vector<Step> expected;
  } cases[] = {
      {"null;", {{F::AdaBlockBeginNode}, {F::EndAdaBlockNode}}},
      {"if Flag then null; elsif Flag then null; else null; end if;",
       {{F::AdaBlockBeginNode}, {F::IfNode}, {F::ElsifNode}, {F::ElseNode}, {F::EndIfNode}, {F::EndAdaBlockNode}}},
      {"case X is when 1 => null; when others => null; end case;",
       {{F::AdaBlockBeginNode}, {F::CaseNode}, {F::CaseWhenNode}, {F::CaseWhenNode}, {F::EndCaseNode},
        {F::EndAdaBlockNode}}},
      {"<<L>> X := 1; goto L;",
       {{F::AdaBlockBeginNode}, {F::PassiveNode, "L"}, {F::GotoNode, nullptr, "L"}, {F::EndAdaBlockNode}}},
      {"Outer : loop exit Outer when Flag; end loop Outer;",
       {{F::AdaBlockBeginNode}, {F::LoopNode, "Outer:"}, {F::ExitWhenNode, nullptr, "Outer"}, {F::EndLoopNode},
        {F::EndAdaBlockNode}}},
      {"<<M>> while Flag loop null; end loop;",
       {{F::AdaBlockBeginNode}, {F::WhileForNode, "M"}, {F::EndLoopNode}, {F::EndAdaBlockNode}}},
      {"<<M>> Outer : for I in 1 .. 3 loop exit; end loop Outer;",
       {{F::AdaBlockBeginNode}, {F::WhileForNode, "M Outer:"}, {F::ExitNode}, {F::EndLoopNode}, {F::EndAdaBlockNode}}},
      {"return;", {{F::AdaBlockBeginNode}, {F::ReturnNode}, {F::EndAdaBlockNode}}},
      {"raise Failed;", {{F::AdaBlockBeginNode}, {F::RaiseNode}, {F::EndAdaBlockNode}}},
      {"null; exception when others => null;",
       {{F::AdaBlockBeginNode}, {F::ExceptionWhenNode}, {F::EndAdaBlockNode}}},
      {"<<Top>> if Flag then goto Top; end if; for I in 1 .. 3 loop if Flag then goto Top; end if; end loop;",
       {{F::AdaBlockBeginNode}, {F::IfNode, "Top"}, {F::GotoNode, nullptr, "Top"}, {F::EndIfNode},
        {F::WhileForNode}, {F::IfNode}, {F::GotoNode, nullptr, "Top"}, {F::EndIfNode}, {F::EndLoopNode},
        {F::EndAdaBlockNode}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.statements);
    AdaAnalysis a;
    a.parse({{"run.adb", std::string("procedure Run is\n   X : Integer := 0;\n   Flag : Boolean;\n"
                                     "   Failed : exception;\nbegin\n   ") +
                             c.statements + "\nend Run;\n"}});
    // The texts must analyse without semantic messages, so a graph that differs cannot be put down
    // to a faulty sample.
    EXPECT_EQ(adaSemanticMessages(a), std::vector<AdaMessage>{});
    AcDeclEntity *run = a.decl("Run");
    ASSERT_NE(run, nullptr);
    FlowGraph replayed;
    replay(replayed, c.expected);
    EXPECT_EQ(flowEvents(alFlowGraph(a.al, run)), flowEvents(&replayed));
    // Taken after the events are compared, since measuring reduces the replayed graph.
    const Measures wanted = measured(replayed);
    a.write();
    EXPECT_EQ(written("Run"), wanted);
  }
}

}  // namespace
