// Measures and reduction of the control-flow graph: path counts, cyclomatic
// number, knots and essential knots of graphs built through the analysers'
// events, the reduction to essential complexity, its trace and dump lines, and
// routines large and deep enough to break any walk that recurses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "qdb/metrics/flowgraph.h"
#include "qdb/metrics/flowgraph_internal.h"
#include "tests/base/child_output.h"

namespace {

using F = FlowGraph;
using Node = FlowGraphNode;

struct Event {
  int32_t kind;
  const char *statementLabels = nullptr;
  const char *gotoLabels = nullptr;
};
using Events = std::vector<Event>;

std::unique_ptr<FlowGraph> build(const Events &events) {
  auto g = std::make_unique<FlowGraph>();
  for (const Event &e : events) g->AddNode(e.kind, e.statementLabels, e.gotoLabels, nullptr);
  return g;
}

Node *rootOf(const FlowGraph &g) { return static_cast<Node *>(g.roots->first->datum); }

Node *nodeWithSequence(const FlowGraph &g, int32_t sequence) {
  for (LsElement *e = g.nodes->first; e; e = e->next)
    if (static_cast<Node *>(e->datum)->sequence == sequence) return static_cast<Node *>(e->datum);
  return nullptr;
}

std::vector<int32_t> sequencesOf(const LsList *list) {
  std::vector<int32_t> s;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    s.push_back(static_cast<Node *>(e->datum)->sequence);
  return s;
}

std::string dumpOf(Node *root) { return captureStdout([&] { flowgraph::Dump(root); }); }

// Runs body with standard output thrown away (the dumps of the large routines).
void quietly(const std::function<void()> &body) {
  std::fflush(stdout);
  const int saved = dup(1);
  FILE *null = std::fopen("/dev/null", "w");
  dup2(fileno(null), 1);
  body();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::fclose(null);
}

// Everything the C/C++ analyser stores, plus the full graph's complexity and
// essential knots as the Ada analysis computes them first.
struct Measures {
  int32_t paths, complexity, knots, minKnots, maxKnots, essential, minEssential, maxEssential;
  bool operator==(const Measures &) const = default;
};

void PrintTo(const Measures &m, std::ostream *os) {
  *os << "paths " << m.paths << " complexity " << m.complexity << " knots " << m.knots << " (" << m.minKnots << "/"
      << m.maxKnots << ") essential " << m.essential << " (" << m.minEssential << "/" << m.maxEssential << ")";
}

Measures measure(FlowGraph &g) {
  Measures m{};
  m.paths = g.GetPathCount();
  m.complexity = g.GetComplexity();
  m.knots = g.GetKnots();
  g.GetEssentialKnots(&m.minKnots, &m.maxKnots);
  g.RemovePrimitives();
  m.essential = g.GetComplexity();
  g.GetEssentialKnots(&m.minEssential, &m.maxEssential);
  return m;
}

Events repeat(int n, const Events &piece) {
  Events all;
  for (int i = 0; i < n; i++) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// C events.
const Event If{F::IfNode}, Else{F::ElseNode}, EndIf{F::EndIfNode}, Loop{F::WhileForNode}, EndLoop{F::EndLoopNode},
    Do{F::DoWhileNode}, EndDo{F::EndDoWhileNode}, Switch{F::SwitchNode}, Case{F::SwitchCaseNode},
    Default{F::SwitchDefaultNode}, EndSwitch{F::EndSwitchNode}, Break{F::BreakNode}, Continue{F::ContinueNode},
    Return{F::ReturnNode}, Statement{F::PassiveNode};

struct MeasureCase {
  const char *name;
  Events events;
  Measures expected;
};

// Cases from the shapes the measures are defined on, checked by hand against
// the walks: paths of branches multiply and add, knots count crossing jumps.
TEST(FlowGraphMeasure, ShapesOfControlFlow) {
  const MeasureCase cases[] = {
      {"no control flow", {}, {1, 1, 0, 0, 0, 1, 0, 0}},
      {"statements only", {Statement, Statement}, {1, 1, 0, 0, 0, 1, 0, 0}},
      {"if without else", {If, EndIf}, {2, 2, 0, 0, 0, 1, 0, 0}},
      // The else branch jumps over the then branch's join: one crossing.
      {"if with else", {If, Else, EndIf}, {2, 2, 1, 1, 1, 1, 0, 0}},
      {"three ifs in sequence", repeat(3, {If, EndIf}), {8, 4, 0, 0, 0, 1, 0, 0}},
      {"return in a branch", {If, Return, EndIf}, {2, 2, 1, 1, 1, 1, 0, 0}},
      {"while adds the skipped body", {Loop, If, EndIf, EndLoop}, {3, 3, 0, 0, 2, 1, 0, 0}},
      {"do-while keeps its body's paths", {Do, If, EndIf, EndDo}, {2, 3, 0, 0, 0, 1, 0, 0}},
      {"exit when doubles the rest", {{F::LoopNode}, {F::ExitWhenNode}, If, EndIf, EndLoop},
       {4, 3, 1, 1, 1, 1, 0, 0}},
      {"switch with breaks", {Switch, Case, Break, Case, Break, Default, Break, EndSwitch},
       {3, 3, 3, 3, 3, 1, 0, 0}},
      // A continue climbing from the if to the while head stays: the loop
      // has two ways back to its head.
      {"continue in an if in a while", {Loop, If, Continue, EndIf, EndLoop}, {3, 3, 1, 1, 5, 3, 0, 2}},
      {"continue in an if in a do-while", {Do, If, Continue, EndIf, EndDo}, {2, 3, 1, 1, 1, 3, 0, 0}},
      // The first case falls into the second: the switch does not reduce.
      {"fall-through case", {Switch, Case, Case, Break, EndSwitch}, {3, 3, 0, 0, 0, 3, 0, 0}},
      {"fall-through after a statement", {Switch, Case, Statement, Case, Break, EndSwitch},
       {3, 3, 0, 0, 0, 3, 0, 0}},
      // The loop is entered through a statement that collapses before it.
      {"statement before a while", {Statement, Loop, Statement, EndLoop}, {2, 2, 0, 0, 2, 1, 0, 0}},
      // L0: ; if (a) L1: goto L0; goto L1;  -- the backward goto's own parent
      // lies after it.
      {"backward gotos", {{F::PassiveNode, "L0"}, If, {F::GotoNode, "L1", "L0"}, EndIf, {F::GotoNode, nullptr, "L1"}},
       {2, 2, 2, 2, 4, 1, 0, 0}},
      // Continues with no loop to take them end nowhere: the if is a dead end
      // and the reduction leaves the entry node alone.
      {"dead ends", {If, Continue, Else, Continue, EndIf}, {2, 2, 0, 0, 0, 1, 0, 0}},
      // if (a) goto A; if (b) goto B; A: ; B: ;
      {"two forward gotos into one another's span",
       {If, {F::GotoNode, nullptr, "A"}, EndIf, If, {F::GotoNode, nullptr, "B"}, EndIf, {F::PassiveNode, "A"},
        {F::PassiveNode, "B"}},
       {4, 3, 3, 3, 3, 3, 1, 1}},
  };
  for (const MeasureCase &c : cases) {
    SCOPED_TRACE(c.name);
    auto g = build(c.events);
    EXPECT_EQ(measure(*g), c.expected);
  }
}

// Straight statements in a loop change no measure: the walks meet the loop head again from nodes of
// high sequence numbers, past the marks a walk keeps in place, as from a short body.
TEST(FlowGraphMeasure, ALongLoopBodyMeasuresAsAShortOne) {
  auto loop = [](int statements) {
    Events events{Statement, Loop};
    events.insert(events.end(), size_t(statements), Statement);
    events.insert(events.end(), {If, Continue, EndIf, Statement, EndLoop, Statement});
    return events;
  };
  auto shortBody = build(loop(1));
  const Measures expected = measure(*shortBody);
  EXPECT_EQ(expected.paths, 3);
  for (int statements : {126, 127, 128, 300, 1000}) {
    SCOPED_TRACE(statements);
    auto g = build(loop(statements));
    EXPECT_EQ(measure(*g), expected);
  }
}

TEST(FlowGraphMeasure, PathCountStopsAtTheCap) {
  for (int ifs : {29, 30, 100}) {
    SCOPED_TRACE(ifs);
    auto g = build(repeat(ifs, {If, EndIf}));
    EXPECT_EQ(g->GetPathCount(), ifs == 29 ? 536870912 : 999999999);
    EXPECT_EQ(g->GetComplexity(), ifs + 1);
  }
  // Nested: the branch sums reach the cap inside and the product stays there.
  Events nested;
  for (int i = 0; i < 40; i++) nested.insert(nested.end(), {Loop, If, EndIf, If, EndIf});
  nested.insert(nested.end(), 40, EndLoop);
  EXPECT_EQ(build(nested)->GetPathCount(), 999999999);
}

// Two gotos that jump into one another's span: goto A; B: ; A: ; goto B;
TEST(FlowGraphMeasure, CrossingGotosAndPendingOnes) {
  const Events events{
      {F::GotoNode, nullptr, "A"}, {F::PassiveNode, "B"}, {F::PassiveNode, "a"}, {F::GotoNode, nullptr, "b"}};
  auto g = build(events);
  // Still open: the forward goto has no edge yet, so nothing is reached past it.
  EXPECT_EQ(g->GetKnots(), 0);
  int32_t minimum = -1, maximum = -1;
  g->GetEssentialKnots(&minimum, &maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);
  EXPECT_EQ(g->exitNode, nullptr);

  EXPECT_EQ(g->GetComplexity(), 1);  // closes the graph
  EXPECT_EQ(g->GetKnots(), 1);
  g->GetEssentialKnots(&minimum, &maximum);
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(maximum, 1);

  // A goto that only waits (its label comes later) adds its edge at the end.
  auto pending = build({If, {F::GotoNode, nullptr, "L"}, EndIf, If, EndIf, {F::PassiveNode, "L"}, If, EndIf});
  const int32_t open = pending->GetKnots();
  pending->EndRoutine();
  EXPECT_LT(open, pending->GetKnots());
}

TEST(FlowGraphMeasure, StructuredCodeReducesToEntryAndFinalNode) {
  // if (a) { while (b) if (c) ; } else switch (d) { case: break; case: break; default: break; }
  // do { if (e) ; } while (f); if (g) return; return;
  const Events events{If,     Loop,  If,     EndIf,   EndLoop, Else, Switch, Case, Break,  Case,   Break, Default,
                      Break,  EndSwitch, EndIf, Do,    If,      EndIf, EndDo,  If,   Return, EndIf, Return};
  auto g = build(events);
  const Measures m = measure(*g);
  EXPECT_EQ(m.essential, 1);
  EXPECT_EQ(m.minEssential, 0);
  EXPECT_EQ(m.maxEssential, 0);
  EXPECT_EQ(sequencesOf(rootOf(*g)->children), std::vector<int32_t>{g->exitNode->sequence});
  EXPECT_EQ(rootOf(*g)->order, 1);
  EXPECT_EQ(g->exitNode->order, 2);
}

TEST(FlowGraphMeasure, SecondReductionChangesNothing) {
  const Events events{Loop, If, Continue, EndIf, EndLoop, Switch, Case, Case, Break, EndSwitch, If,
                      {F::GotoNode, nullptr, "x"}, EndIf, {F::PassiveNode, "x"}};
  auto g = build(events);
  g->GetPathCount();
  g->RemovePrimitives();
  const std::string once = dumpOf(rootOf(*g));
  const int32_t essential = g->GetComplexity();
  g->RemovePrimitives();
  EXPECT_EQ(dumpOf(rootOf(*g)), once);
  EXPECT_EQ(g->GetComplexity(), essential);
  EXPECT_GT(essential, 1);
}

TEST(FlowGraphMeasure, ReductionKeepsThePositionsOfBranches) {
  // The first case collapses into the second in the switch head's first place.
  auto g = build({Switch, Case, Case, Break, EndSwitch});
  g->GetPathCount();
  g->RemovePrimitives();
  EXPECT_EQ(dumpOf(rootOf(*g)),
            "1 (1) PassiveImplicitNode\n   children:\n      2 (2)\n   parents:\n"
            "2 (2) SwitchNode\n   children:\n      4 (3)\n      4 (3)\n      6 (4)\n   parents:\n      1 (1)\n"
            "4 (3) SwitchCaseNode\n   children:\n      6 (4)\n   parents:\n      2 (2)\n      2 (2)\n"
            "6 (4) EndSwitchNode\n   children:\n      7 (5)\n   parents:\n      2 (2)\n      4 (3)\n"
            "7 (5) PassiveImplicitNode\n   children:\n   parents:\n      6 (4)\n");
}

TEST(FlowGraphMeasure, DeadCodeIsCutBeforeTheReduction) {
  // goto L; dead: ; L: ;  -- the dead statement is a second root leading to L.
  auto g = build({{F::GotoNode, nullptr, "L"}, {F::PassiveNode, "dead"}, {F::PassiveNode, "L"}});
  EXPECT_EQ(g->GetComplexity(), 1);
  EXPECT_EQ(g->GetPathCount(), 1);
  Node *label = nodeWithSequence(*g, 4);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(sequencesOf(label->parents), (std::vector<int32_t>{3, 2}));
  g->RemovePrimitives();
  EXPECT_EQ(sequencesOf(g->roots), std::vector<int32_t>{1});
  EXPECT_EQ(sequencesOf(nodeWithSequence(*g, 3)->children), std::vector<int32_t>{});
  EXPECT_EQ(g->GetComplexity(), 1);
  // The unreachable node keeps its old order; the reached ones are renumbered.
  EXPECT_EQ(nodeWithSequence(*g, 3)->order, 3);
  EXPECT_EQ(g->exitNode->order, 2);
}

TEST(FlowGraphMeasure, DumpListsEachNodeOnceDepthFirst) {
  // while (a) { L: ; } -- the loop's back edge leads to a node already dumped.
  auto g = build({Loop, {F::PassiveNode, "L M"}, EndLoop});
  g->EndRoutine();
  EXPECT_EQ(dumpOf(rootOf(*g)),
            "1 (1) PassiveImplicitNode\n   children:\n      2 (2)\n   parents:\n"
            "2 (2) WhileForNode\n   children:\n      3 (3)\n      5 (5)\n   parents:\n      1 (1)\n      4 (4)\n"
            "3 (3) PassiveNode label L\n   children:\n      4 (4)\n   parents:\n      2 (2)\n"
            "4 (4) EndLoopNode\n   children:\n      2 (2)\n   parents:\n      3 (3)\n"
            "5 (5) PassiveImplicitNode\n   children:\n      6 (6)\n   parents:\n      2 (2)\n"
            "6 (6) PassiveImplicitNode\n   children:\n   parents:\n      5 (5)\n");
}

// The count as the recursion describes it, to hold the explicit stack to the
// same visiting order (the shared visited set makes the order matter).
class RecursivePaths {
 public:
  int64_t Count(Node *start, Node *stop1, Node *stop2) {
    static const std::unordered_set<int32_t> heads{0,  2,  5,  9,  10, 11, 12, 16, 21, 25,
                                                   39, 46, 50, 51, 52, 53, 54, 55, 58};
    static const std::unordered_set<int32_t> ends{1, 4, 8, 15, 20, 24, 27, 49};
    static const std::unordered_set<int32_t> jumps{13, 28, 29, 30, 31, 32, 33, 59, 60, 61, 62};
    if (!start || visited_.count(start) || ends.count(start->kind)) return 1;
    visited_.insert(start);
    int64_t product = 1;
    Node *node = start;
    while (node && node != stop1 && node != stop2 && product < cap) {
      std::unordered_set<Node *> local{node};
      while (node && node != stop1 && node != stop2 && !heads.count(node->kind) && !jumps.count(node->kind) &&
             node->kind != F::ExitWhenNode) {
        node = lsCount(node->children) == 1 ? static_cast<Node *>(node->children->first->datum) : nullptr;
        if (node && !local.insert(node).second) node = nullptr;
      }
      int64_t factor = 0;
      if (node && heads.count(node->kind) && node->construct && node->construct->continueTarget) {
        for (LsElement *e = node->children ? node->children->first : nullptr; e && factor < cap; e = e->next)
          factor += Count(static_cast<Node *>(e->datum), node->construct->continueTarget, node->construct->exitTarget);
        node = node->construct->exitTarget;
      } else if (node && node->kind == F::ExitWhenNode) {
        factor = 2;
        node = node->children ? static_cast<Node *>(node->children->first->datum) : nullptr;
      } else {
        node = nullptr;
      }
      if (factor) product = std::min(product * std::min(factor, cap), cap);
    }
    return product;
  }

 private:
  static constexpr int64_t cap = 999999999;
  std::unordered_set<Node *> visited_;
};

// Knots by the definition: every pair of collected jumps compared.
int64_t knotsByPairs(Node *root) {
  std::vector<std::pair<int32_t, int32_t>> jumps;
  std::vector<Node *> queue{root};
  std::unordered_set<Node *> visited{root};
  for (size_t i = 0; i < queue.size(); i++) {
    Node *n = queue[i];
    for (LsElement *e = n->children ? n->children->first : nullptr; e; e = e->next) {
      auto *t = static_cast<Node *>(e->datum);
      if (visited.insert(t).second) queue.push_back(t);
      if (t->kind == F::PassiveImplicitNode && lsCount(t->children) == 1)
        t = static_cast<Node *>(t->children->first->datum);
      if (t->order != n->order + 1 && n->order != t->order + 1)
        jumps.emplace_back(std::min(n->order, t->order), std::max(n->order, t->order));
    }
  }
  int64_t knots = 0;
  for (size_t p = 0; p < jumps.size(); p++)
    for (size_t q = p + 1; q < jumps.size(); q++) {
      auto [lp, hp] = jumps[p];
      auto [lq, hq] = jumps[q];
      knots += (lp < lq && lq < hp && hp < hq) || (lq < lp && lp < hq && hq < hp);
    }
  return knots;
}

// Random routines of nested constructs, jumps and gotos to labels either side.
Events randomRoutine(std::mt19937 &random, int length) {
  static const char *const labels[] = {"a", "b", "c", "d", "e", "f"};
  Events events;
  std::vector<Event> open;  // the end event of each open construct
  for (int i = 0; i < length; i++) {
    switch (random() % 11) {
      case 0: events.push_back(If); open.push_back(EndIf); break;
      case 1: events.push_back(Loop); open.push_back(EndLoop); break;
      case 2: events.push_back(Do); open.push_back(EndDo); break;
      case 3: events.push_back({F::LoopNode}); open.push_back(EndLoop); break;
      case 4: events.push_back({F::ExitWhenNode}); break;
      case 5: events.push_back(random() % 2 ? Break : Continue); break;
      case 6: events.push_back({F::GotoNode, nullptr, labels[random() % 6]}); break;
      case 7: events.push_back({F::PassiveNode, labels[random() % 6]}); break;
      case 8: if (!open.empty() && open.back().kind == F::EndIfNode) events.push_back(Else); break;
      case 9: if (random() % 4 == 0) events.push_back(Return); break;
      default:
        if (!open.empty()) {
          events.push_back(open.back());
          open.pop_back();
        }
    }
  }
  for (; !open.empty(); open.pop_back()) events.push_back(open.back());
  return events;
}

TEST(FlowGraphMeasure, RandomRoutinesAgainstTheDefinitions) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 300; round++) {
    auto g = build(randomRoutine(random, 10 + round % 60));
    g->EndRoutine();
    const int64_t expected = RecursivePaths().Count(rootOf(*g), g->exitNode, g->exitNode);
    ASSERT_EQ(g->GetPathCount(), expected) << "round " << round;
    ASSERT_EQ(g->GetKnots(), knotsByPairs(rootOf(*g))) << "round " << round;
    // Whatever the reduction leaves, a second one leaves alone.
    g->RemovePrimitives();
    const std::string reduced = dumpOf(rootOf(*g));
    g->RemovePrimitives();
    ASSERT_EQ(dumpOf(rootOf(*g)), reduced) << "round " << round;
    ASSERT_EQ(g->GetKnots(), knotsByPairs(rootOf(*g))) << "round " << round;
  }
}

// Large routines: every walk runs to the end without exhausting the stack.
struct LargeCase {
  const char *name;
  std::function<Events()> events;
};

Events nestedLoopsAndIfs(int depth) {
  Events events;
  for (int i = 0; i < depth; i++) events.insert(events.end(), {Loop, If});
  events.push_back(Statement);
  for (int i = 0; i < depth; i++) events.insert(events.end(), {EndIf, EndLoop});
  return events;
}

Events straightStatements(int n) { return Events(size_t(n), Statement); }

// Gotos in both directions among labelled statements, each goto in an if.
std::vector<std::string> gotoLabels(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; i++) texts.push_back(std::string("L").append(std::to_string(i)));
  return texts;
}

Events crossingGotos(int n, const std::vector<std::string> &labels) {
  Events events;
  for (int i = 0; i < n; i++) {
    events.insert(events.end(), {If, {F::GotoNode, nullptr, labels[size_t(i * 7919 % n)].c_str()}, EndIf});
    events.push_back({F::PassiveNode, labels[size_t(i)].c_str()});
  }
  return events;
}

TEST(FlowGraphMeasure, LargeAndDeepRoutines) {
  const std::vector<std::string> labels = gotoLabels(5000);
  const LargeCase cases[] = {
      {"100000 statements", [] { return straightStatements(100000); }},
      {"nesting depth 1000", [] { return nestedLoopsAndIfs(1000); }},
      {"5000 gotos", [&] { return crossingGotos(5000, labels); }},
  };
  for (const LargeCase &c : cases) {
    SCOPED_TRACE(c.name);
    auto g = build(c.events());
    const int32_t paths = g->GetPathCount();
    const int32_t complexity = g->GetComplexity();
    const int32_t knots = g->GetKnots();
    int32_t minimum, maximum;
    g->GetEssentialKnots(&minimum, &maximum);
    quietly([&] { flowgraph::Dump(rootOf(*g)); });
    g->RemovePrimitives();
    const int32_t essential = g->GetComplexity();
    quietly([&] { flowgraph::Dump(rootOf(*g)); });
    EXPECT_GE(paths, 1);
    EXPECT_GE(complexity, essential);
    EXPECT_GE(maximum, minimum);
    EXPECT_EQ(minimum, knots);
    if (std::string(c.name) == "100000 statements") {
      EXPECT_EQ(paths, 1);
      EXPECT_EQ(complexity, 1);
      EXPECT_EQ(knots, 0);
      EXPECT_EQ(essential, 1);
      EXPECT_EQ(g->exitNode->order, 2);  // renumbered: entry, final node
    } else if (std::string(c.name) == "nesting depth 1000") {
      EXPECT_EQ(paths, 2001);  // each level: its inner paths plus the skipped if, plus the skipped loop
      EXPECT_EQ(complexity, 2001);
      EXPECT_EQ(essential, 1);
    } else {
      EXPECT_EQ(complexity, 5001);
      EXPECT_GT(knots, 0);
      EXPECT_GT(essential, 1);
    }
  }
}

// The switches are read once per process, at the first graph: these run in
// re-executed children, whatever the tests before them built.
TEST(FlowGraphMeasureDeathTest, TraceAndDumpLines) {
  const std::string full =
      "1 (1) PassiveImplicitNode\n   children:\n      2 (2)\n   parents:\n"
      "2 (2) IfNode\n   children:\n      3 (3)\n      4 (4)\n   parents:\n      1 (1)\n"
      "3 (3) PassiveNode label L1\n   children:\n      4 (4)\n   parents:\n      2 (2)\n"
      "4 (4) EndIfNode\n   children:\n      5 (5)\n   parents:\n      3 (3)\n      2 (2)\n"
      "5 (5) PassiveImplicitNode\n   children:\n   parents:\n      4 (4)\n";
  const std::string reduced =
      "1 (1) PassiveImplicitNode\n   children:\n      5 (2)\n   parents:\n"
      "5 (2) PassiveImplicitNode\n   children:\n   parents:\n      1 (1)\n";
  expectChildOutput(
      {"cgraph:trace=1"},
      [] {
        FlowGraph g;
        g.AddNode(F::IfNode, nullptr, nullptr, nullptr);
        g.AddNode(F::PassiveNode, "L1", nullptr, nullptr);
        g.AddNode(F::EndIfNode, nullptr, nullptr, nullptr);
        std::printf("complexity %d\n", g.GetComplexity());
        std::printf("paths %d\n", g.GetPathCount());
        std::printf("knots %d\n", g.GetKnots());
        g.RemovePrimitives();
        std::printf("essential %d\n", g.GetComplexity());
      },
      "AddNode Start: PassiveImplicitNode\nAddNode End\n"
      "AddNode Start: IfNode\nAddNode End\n"
      "AddNode Start: PassiveNode\nstmt_labels  : L1\nAddNode End\n"
      "AddNode Start: EndIfNode\nAddNode End\n"
      "GetComplexity Start\nGetComplexity End\ncomplexity 2\n"
      "GetPathCount Start\nGetPathCount End\npaths 2\n"
      "knots 0\n"
      "RemovePrimitives Start\n" +
          full + "\nAFTER REDUCTION\n" + reduced +
          "RemovePrimitives End\n"
          "GetComplexity Start\nGetComplexity End\nessential 1\n");
}

TEST(FlowGraphMeasureDeathTest, DisabledGraphMeasuresNothing) {
  expectChildOutput(
      {"cgraph:disable=1", "cgraph:trace=1"},
      [] {
        FlowGraph g;
        for (int i = 0; i < 30; i++) {
          g.AddNode(F::IfNode, nullptr, nullptr, nullptr);
          g.AddNode(F::EndIfNode, nullptr, nullptr, nullptr);
        }
        int32_t minimum = -1, maximum = -1;
        g.GetEssentialKnots(&minimum, &maximum);
        std::printf("%d %d %d %d %d", g.GetPathCount(), g.GetComplexity(), g.GetKnots(), minimum, maximum);
        g.RemovePrimitives();
        std::printf(" %d %d %d\n", lsCount(g.nodes), lsCount(g.roots), g.exitNode != nullptr);
      },
      "0 0 0 0 0 0 0 0\n");  // nothing traced either
}

}  // namespace
