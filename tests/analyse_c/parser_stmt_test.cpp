// Statements and expressions through the real front end into the recorder:
// the references derived from expressions, the local scopes, the metric
// events (read from the function's values) and the flow-graph nodes (read
// from the flow graph's trace lines, in a child process of its own).
#include <gtest/gtest.h>

#include <sstream>

#include "base/list.h"
#include "base/table.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/kinds/metric.h"
#include "tests/analyse_c/parser_fixture.h"
#include "tests/base/child_output.h"

namespace {

// Parses small C and C++ functions and checks what they leave behind: references written as "Kind
// from -> to", thrown and allowed type texts, metric values and the flow graph. Most tests call
// parse() and then read the entities and references in the same process. The flow-node tests run
// parse() in a child process with a trace switched on and compare what it prints. The goto test
// walks the graph itself and has to call EndRoutine() before the forward jump is linked.
struct RefCase {
  const char *title;
  const char *source;
  bool cpp;
  std::vector<std::string> refs;    // each must be there
  std::vector<std::string> absent;  // none of these
};

class ExpressionRefs : public Parsed, public ::testing::WithParamInterface<RefCase> {};

// Only presence is checked: neither the order of the references nor an extra one named in neither
// list fails a case. A reference that must not appear has to be listed in absent.
TEST_P(ExpressionRefs, Derived) {
  const RefCase &c = GetParam();
  parse(c.source, c.cpp);
  for (const std::string &want : c.refs) EXPECT_TRUE(hasRef(want)) << want << "\nrefs:\n" << allRefs();
  for (const std::string &gone : c.absent) EXPECT_FALSE(hasRef(gone)) << gone << "\nrefs:\n" << allRefs();
}

// In "p->next->val = x + f(y)" the last member is Set, what the arrows pass through (p and
// N::next) is DerefSet, and the right side gives Use of x and y and Call of f. The called f must
// not count as Use as well. With a dot instead of an arrow, "o.x = 1" sets both the member and the
// object.
const RefCase kRefCases[] = {
    {"MultiplicationStatementDeclares", "typedef int a;\nvoid g() { a * b; b = 0; }", false, {"Set g -> b"}, {}},
    {"ArrowChainSetAndCall",
     "struct N { struct N *next; int val; };\nint f(int);\nvoid g(struct N *p, int x, int y) { p->next->val = x + "
     "f(y); }",
     false, {"Use g -> x", "Call g -> f", "Use g -> y", "DerefSet g -> p", "DerefSet g -> N::next", "Set g -> N::val"},
     {"Set g -> x", "Use g -> f", "Use g -> val"}},
    {"ChainedAssignment", "void g() { int x, y, z; x = y = z; }", false, {"Set g -> x", "Set g -> y", "Use g -> z"},
     {"Use g -> x", "Set g -> z"}},
    {"IncrementAlone", "void g() { int i; i++; }", false, {"Modify g -> i"}, {"Use g -> i"}},
    {"IncrementInAnExpression", "void g() { int i, j; j = i++; }", false, {"Modify g -> i", "Use g -> i",
     "Set g -> j"}, {}},
    {"ReturnOfASum", "int g(int a, int b) { return a + b; }", false, {"Return g -> a", "Return g -> b"}, {}},
    {"SubscriptSet", "void g() { int a[3], i; a[i] = 0; }", false, {"DerefSet g -> a", "Use g -> i"}, {"Use g -> a"}},
    {"CompoundAssignment", "void g() { int s, i; s += i; }", false, {"Modify g -> s", "Use g -> i"}, {}},
    {"ForLoopScope", "void g(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; }", true,
     {"Use g -> n", "Modify g -> i", "Modify g -> s", "Use g -> i", "Definition g -> i"}, {}},
    {"CastOfAKnownType", "typedef struct T { int m; } T;\nvoid g(void *p) { int v = ((T *)p)->m; }", false,
     {"Cast g -> T", "Use g -> p"}, {}},
    {"CallOfAFunctionPointerParameter", "void g(int (*cb)(int)) { cb(1); }", false, {"Call g -> cb"}, {}},
    {"SizeofType", "struct S { int a; };\nint g(void) { return sizeof(struct S); }", false, {"Use g -> S"}, {}},
    {"ConditionDeclaration", "struct Node { int v; };\nvoid g(Node *head) { if (Node *n = head) { } }", true,
     {"Init g -> n", "Use g -> head"}, {}},
    {"NewOfAClass", "class W { public: W(int); };\nvoid g() { W *w = new W(3); }", true, {"Call g -> W"}, {}},
    {"CatchDeclaration", "class E { };\nvoid g() { try { } catch (E &e) { } }", true, {"Catch g -> E"}, {}},
    {"CastInParenthesesLooksUpInTheCastType",
     "struct T { int m; };\nstruct U { int m; };\nvoid g(U *p) { int a = ((T)p)->m; }", true,
     {"Cast g -> T", "Use g -> T::m"}, {"Use g -> U::m"}},
    {"CastOfAMemberLooksUpInTheOperand",
     "struct T { int m; };\nstruct U { int m; };\nvoid g(U *p) { int b = (T)p->m; }", true,
     {"Cast g -> T", "Use g -> U::m"}, {"Use g -> T::m"}},
    {"SubscriptCallsTheMemberOperator",
     "struct A { int operator[](int); };\nvoid g(A *a, int i) { a[i] = 0; }", true,
     {"DerefSet g -> a", "Call g -> A::operator[]", "Use g -> i"}, {"Set g -> i"}},
    {"ThrowOfAConstructedObject", "class MyError { public: MyError(int); };\nvoid g() { throw MyError(3); }", true,
     {"Call g -> MyError::MyError"}, {}},
    {"DeleteCallsTheDestructor", "class W { public: ~W(); };\nvoid g(W *p) { delete p; }", true,
     {"Call g -> W::~W", "Use g -> p"}, {}},
    {"LocalObjectConstructed", "class W { public: W(); };\nvoid g() { W w; W *p; }", true,
     {"Call g -> W::W"}, {}},
    {"MemberCallThroughAPointer", "class W { public: int get(); };\nint g(W *w) { return w->get(); }", true,
     {"Call g -> W::get", "DerefReturn g -> w"}, {}},
    {"MemberOfAnObjectSetsBoth", "struct P { int x; };\nvoid g() { struct P o; o.x = 1; }", false,
     {"Set g -> P::x", "Set g -> o"}, {"Use g -> o"}},
    {"UsingDeclarationFindsTheNamespaceMember",
     "namespace N { int v; }\nusing N::v;\nvoid g() { v = 1; }", true, {"Set g -> N::v"}, {}},
    {"UsingDirectiveFindsTheNamespaceMember",
     "namespace N { int w; }\nusing namespace N;\nvoid g() { w = 1; }", true, {"Set g -> N::w"}, {}},
    {"CaughtObjectUsedInItsHandler",
     "class E { public: int code() const; };\nvoid g() { try { } catch (E &e) { e.code(); } }", true,
     {"Catch g -> E", "Use g -> e", "Call g -> E::code"}, {}},
    {"CaughtObjectUsedInAConditionOfItsHandler",
     "class E { public: int code() const; };\nvoid g() { try { } catch (E &e) { if (e.code() > 1) throw; } }", true,
     {"Use g -> e", "Call g -> E::code"}, {}},
    {"FunctionTryBlock", "class E { };\nvoid h();\nvoid g() try { h(); } catch (E &) { }", true,
     {"Call g -> h", "Catch g -> E"}, {}},
    {"StatementExpressionInside", "int g(int x) { return ({ int y = x; y; }); }", false, {"Use g -> x"}, {}},
};

// The title becomes part of the test's name, so it must be unique in the table and hold no spaces
// or punctuation, which gtest rejects.
INSTANTIATE_TEST_SUITE_P(Parser, ExpressionRefs, ::testing::ValuesIn(kRefCases),
                         [](const ::testing::TestParamInfo<RefCase> &info) { return info.param.title; });

// Both lists are compared whole and in order, so an extra or swapped type fails the case, unlike
// the lists of RefCase.
struct ThrownCase {
  const char *source;
  std::vector<std::string> thrown;   // the function g's thrown type texts
  std::vector<std::string> allowed;  // and the ones its exception specification allows
};

TEST_F(Parsed, ThrownAndAllowedTypeTexts) {
  // A thrown expression is recorded by its type: "throw e" gives E, not e, and 2.5f gives float.
  // The specification throw(E, F) fills only the allowed list, as nothing in that body throws.
  const ThrownCase cases[] = {
      {"class MyError { public: MyError(int); };\nvoid g() { throw MyError(3); }", {"MyError"}, {}},
      {"void g() { throw 2.5f; }", {"float"}, {}},
      {"class E { };\nvoid g() { E e; throw e; }", {"E"}, {}},
      {"class E { };\nclass F { };\nvoid g() throw(E, F) { }", {}, {"E", "F"}},
  };
  for (const ThrownCase &c : cases) {
    parse(c.source, true);
    DeclEntity *g = the(DK_FUNCTION, "g");
    // g is dereferenced below, so a missing g ends the whole test here, with the remaining cases
    // not run.
    ASSERT_NE(g, nullptr) << c.source;
    EXPECT_EQ(g->thrown, c.thrown) << c.source;
    EXPECT_EQ(g->allowed, c.allowed) << c.source;
  }
}

// Gives -1 when the entity, its metrics or the metric name is not found. The tests expect positive
// values, so a failed lookup shows up as a failed comparison instead of a null dereference.
int metricOf(DeclEntity *e, const char *name) {
  QdbMetric *m = qdbMetricLookup(name);
  return e && e->metrics && m ? metValue(e->metrics, m) : -1;
}

// The second if is grammatically inside the first one's else, which would make two levels; the
// chain is counted as one.
TEST_F(Parsed, ElseIfChainNestsOneLevel) {
  parse("void x(); void y(); void z();\nvoid g(int a, int b) {\n  if (a) x(); else if (b) y(); else z();\n}\n");
  DeclEntity *g = the(DK_FUNCTION, "g");
  EXPECT_EQ(metricOf(g, "MaxNesting"), 1);
  EXPECT_EQ(metricOf(g, "CountStmtExe"), 5);  // two if statements and three calls
}

// The inner loop counts although its body is empty: while is level 1, for is level 2.
TEST_F(Parsed, NestedLoopsNestTwoLevels) {
  parse("void g(int n) {\n  while (n) {\n    for (;;) { }\n  }\n}\n");
  EXPECT_EQ(metricOf(the(DK_FUNCTION, "g"), "MaxNesting"), 2);
}

// Cyclomatic is 1 plus the if, so 2; the strict form also counts the &&, so 3. The executable
// statements are the if and the two returns. CountLine runs from the line of f to its closing
// brace, 4 lines, without the "int b;" before it.
TEST_F(Parsed, FunctionMetricsFromTheStatements) {
  parse("int b;\nint f(int a) {\n  if (a && b) return 1;\n  return 0;\n}\n");
  DeclEntity *f = the(DK_FUNCTION, "f");
  EXPECT_EQ(metricOf(f, "Cyclomatic"), 2);
  EXPECT_EQ(metricOf(f, "CyclomaticStrict"), 3);
  EXPECT_EQ(metricOf(f, "CountStmtExe"), 3);
  EXPECT_EQ(metricOf(f, "CountLine"), 4);
}

// The class text spans 12 lines and get() takes 5 of them, from its header to its closing brace,
// which leaves 7 for the class.
TEST_F(Parsed, InlineMemberFunctionLinesLeaveTheClass) {
  parse("class C {\n public:\n  int a;\n  int get() {\n    int x = a;\n    x++;\n    return x;\n  }\n"
        "  int b;\n  int c;\n  int d;\n};\n",
        true);
  EXPECT_EQ(metricOf(the(DK_FUNCTION, "get"), "CountLine"), 5);
  EXPECT_EQ(metricOf(the(DK_CLASS, "C"), "CountLine"), 7);
}

struct ComplexityCase {
  const char *body;
  int cyclomatic, modified, strict;
};

// The three case labels give 1 + 3 = 4 and default adds nothing. The modified form counts the
// whole switch once, so 1 + 1 = 2. The strict value equals the plain one because neither body has
// && or ||. The do loop adds one decision in each form.
TEST_F(Parsed, ComplexityOfSwitchAndDoStatements) {
  const ComplexityCase cases[] = {
      {"switch (a) { case 1: a++; break; case 2: a--; break; case 3: break; default: a = 0; }", 4, 2, 4},
      {"do a--; while (a);", 2, 2, 2},
  };
  for (const ComplexityCase &c : cases) {
    parse(std::string("void f(int a) {\n") + c.body + "\n}\n");
    DeclEntity *f = the(DK_FUNCTION, "f");
    EXPECT_EQ(metricOf(f, "Cyclomatic"), c.cyclomatic) << c.body;
    EXPECT_EQ(metricOf(f, "CyclomaticModified"), c.modified) << c.body;
    EXPECT_EQ(metricOf(f, "CyclomaticStrict"), c.strict) << c.body;
  }
}

TEST_F(Parsed, LoopVariableLivesInTheLoopScope) {
  parse("void g(int n) {\n  for (int i = 0; i < n; i++) { }\n  i = 2;\n}\n", true);
  std::vector<DeclEntity *> locals = parsedEntities(DK_LOCAL, "i");
  ASSERT_EQ(locals.size(), 1u);
  // The i after the loop is not the loop's: it is another, unknown entity.
  int sets = 0;
  // The comparison adds 1 for a set of some other i and 0 for a set of the loop's variable. A
  // total of 1 therefore means that "i = 2" did not resolve to the variable whose scope has ended.
  for (const DeclRef &r : main->refs)
    if (r.kind == DR_SET && r.to && r.to->name && std::string(r.to->name) == "i") sets += r.to != locals[0];
  EXPECT_EQ(sets, 1);
}

// The node kinds a function's statements add, from the flow graph's trace.
std::string flowNodes(const std::string &source) {
  // The parameter holds trace text, not C code; it is read line by line.
  std::istringstream lines(source);
  std::string out;
  // 15 is the length of "AddNode Start: ", so "AddNode Start: IfNode" becomes "IfNode ". Label
  // lines are kept whole in brackets, and other lines are dropped. Each item ends with a space,
  // which is why the expected strings do too.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("AddNode Start: ", 0) == 0) out += line.substr(15) + " ";
    else if (line.rfind("stmt_labels", 0) == 0 || line.rfind("goto_labels", 0) == 0) out += "[" + line + "] ";
  return out;
}

class FlowNodes : public Parsed {
 protected:
  // Compares the complete node list in order, so an added, missing or moved node fails the test.
  void expectNodes(const std::string &source, const std::string &expected, bool cpp = false) {
    expectChildOutput(
        {"cgraph:trace"},
        [&] {
          // The raw trace is captured inside the child first, so that only the filtered list is
          // printed for the comparison. It goes through "%s" so that a percent sign in the text is
          // not taken as a format.
          std::string trace = captureStdout([&] { parse(source, cpp); });
          std::printf("%s", flowNodes(trace).c_str());
        },
        expected);
  }
};

// The element lists of the "pars"/"expr" trace: a cast in parentheses becomes one parenthesis element, so a
// member after it is looked up in the cast's type; without them the member follows the operand's name.
TEST_F(FlowNodes, CastInParenthesesWrapsItsOperand) {
  // This trace is compared unfiltered, so the expected text needs both lines in source order, with
  // the space before each line end.
  expectChildOutput(
      {"pars:expr"},
      [&] { parse("typedef struct T { int m; } T;\nvoid g(void *p) { int a = ((T *)p)->m; int b = (T *)p->m; }"); },
      "Pars Expr: ( cast ( ) 'p' ) -> 'm' \nPars Expr: cast ( ) 'p' -> 'm' \n");
}

// The loop gives one opening and one closing node. The declarations and "s += i" add none of their
// own.
TEST_F(FlowNodes, ForLoop) {
  expectNodes("void g(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; }",
              "PassiveImplicitNode "
              "WhileForNode EndLoopNode ");
}

// "case 1: case 2:" share a single SwitchCaseNode, as no statement stands between them. The call
// of x() and the empty statement after default add no node.
TEST_F(FlowNodes, SwitchWithTwoLabelsAndADefault) {
  expectNodes("void x(); void g(int c) { switch (c) { case 1: case 2: x(); break; default: ; } }",
              "PassiveImplicitNode "
              "SwitchNode SwitchCaseNode BreakNode SwitchDefaultNode EndSwitchNode ");
}

// The two assignments and "a--" leave no trace, so only the control statements appear, in source
// order, with each End node placed before the next statement.
TEST_F(FlowNodes, IfElse) {
  expectNodes("void g(int a) { if (a) a = 1; else a = 2; do a--; while (a); return; }",
              "PassiveImplicitNode "
              "IfNode ElseNode EndIfNode DoWhileNode EndDoWhileNode ReturnNode ");
}

// A label line follows the node it belongs to: PassiveNode for a label, GotoNode for a jump. The
// if has no else, so no ElseNode comes before EndIfNode.
TEST_F(FlowNodes, GotoLabelsWithoutTheColon) {
  expectNodes("void g(int a) { back: if (a) goto out; goto back; out: return; }",
              "PassiveImplicitNode "
              "PassiveNode [stmt_labels  : back] IfNode GotoNode [goto_labels   : out] EndIfNode GotoNode "
              "[goto_labels   : back] PassiveNode [stmt_labels  : out] ReturnNode ");
}

TEST_F(Parsed, ForwardAndBackwardGotosReachTheirLabels) {
  parse("void g(int a) { back: if (a) goto out; goto back; out: return; }");
  DeclEntity *g = the(DK_FUNCTION, "g");
  // Both are needed: the graph is reached through g and dereferenced right after.
  ASSERT_TRUE(g && g->flowGraph);
  FlowGraph *graph = g->flowGraph;
  auto *back = static_cast<FlowGraphNode *>(tblFind(graph->labels, "back"));
  auto *out = static_cast<FlowGraphNode *>(tblFind(graph->labels, "out"));
  ASSERT_TRUE(back && out);
  // The backward goto was linked when it came; the forward one is linked when the routine ends.
  ASSERT_EQ(lsCount(graph->pendingGotos), 1);
  // Taken from the list before EndRoutine() runs, so the check does not depend on what that call
  // leaves in the list.
  auto *forward = static_cast<FlowGraphNode *>(graph->pendingGotos->first->datum);
  // parse() alone leaves the forward goto pending, as the count above shows; without this call it
  // would have no link to "out" to check.
  graph->EndRoutine();
  std::vector<FlowGraphNode *> targets;
  // A node without a child list leaves targets empty, which fails the comparison below instead of
  // crashing here.
  for (LsElement *e = forward->children ? forward->children->first : nullptr; e; e = e->next)
    targets.push_back(static_cast<FlowGraphNode *>(e->datum));
  // Exactly one child is expected: the goto leads to its label and has no second edge to the
  // statement after it.
  EXPECT_EQ(targets, std::vector<FlowGraphNode *>{out});
  EXPECT_EQ(lsCount(back->parents), 2);  // the entry and the backward goto
}

}  // namespace
