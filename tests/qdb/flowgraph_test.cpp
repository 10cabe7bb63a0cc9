// Construction of the control-flow graph: nodes and edges per event, the
// construct stack, jumps, labels and gotos, EndRoutine, the trace lines and
// the dump. The switches cgraph/disable and cgraph/trace are read once per
// process, so the cases that set them run in re-executed children.
#include "qdb/metrics/flowgraph.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/debug.h"
#include "qdb/metrics/flowgraph_internal.h"
#include "tests/base/child_output.h"

namespace {

using F = FlowGraph;

// The members stand in the order of AddNode's parameters, so a brace list maps straight onto one
// call. Members left out at the end are null: {F::IfNode} feeds a kind with no texts at all.
struct Event {
  int32_t kind;
  const char *statementLabels = nullptr;
  const char *gotoLabels = nullptr;
  const char *terminalLabel = nullptr;
};

// Feeding does not close the graph. Unless the list itself holds an EndRoutineNode, the caller
// sees the open state, with unresolved forward gotos still waiting and no exit node. The entry
// node already exists, so the first event that makes a node gets sequence number 2.
void feed(FlowGraph &g, std::initializer_list<Event> events) {
  for (const Event &e : events) g.AddNode(e.kind, e.statementLabels, e.gotoLabels, e.terminalLabel);
}

// Positions count from 1, like the sequence numbers, so on g.nodes position n gives the node with
// sequence n. A null list or a position past the end yields null.
FlowGraphNode *nodeAt(const LsList *list, int32_t position) {
  LsElement *e = list ? list->first : nullptr;
  for (int32_t i = 1; e && i < position; ++i) e = e->next;
  return e ? static_cast<FlowGraphNode *>(e->datum) : nullptr;
}

// "1>2 2>3,5 3>" : every node in creation order with its children's sequence numbers.
std::string edges(const FlowGraph &g) {
  // Nodes without children are still printed, so a comparison of two such strings also notices an
  // added node that has no edges.
  std::string s;
  for (LsElement *e = g.nodes->first; e; e = e->next) {
    auto *n = static_cast<FlowGraphNode *>(e->datum);
    if (!s.empty()) s += ' ';
    s += std::to_string(n->sequence) + '>';
    for (LsElement *c = n->children ? n->children->first : nullptr; c; c = c->next) {
      // The comma test compares list elements, not nodes. A child entered twice is therefore
      // printed twice, as in "2>3,3" for a computed goto that reaches the same statement by
      // falling through and by label.
      if (c != n->children->first) s += ',';
      s += std::to_string(static_cast<FlowGraphNode *>(c->datum)->sequence);
    }
  }
  return s;
}

// A null list gives the same empty text as an empty one.
std::string sequences(const LsList *list) {
  std::string s;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    s += (s.empty() ? "" : " ") + std::to_string(static_cast<FlowGraphNode *>(e->datum)->sequence);
  return s;
}

// Prints the kind kept in the node, which can differ from the kind of the event: a ThrowNode event
// leaves a node of kind 29.
std::string kinds(const FlowGraph &g) {
  std::string s;
  for (LsElement *e = g.nodes->first; e; e = e->next)
    s += (s.empty() ? "" : " ") + std::to_string(static_cast<FlowGraphNode *>(e->datum)->kind);
  return s;
}

// The separator is a bar, so "A|B" shows two labels, while a blank left inside one label would
// still be visible.
std::string texts(const LsList *list) {
  std::string s;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    s += (s.empty() ? "" : "|") + std::string(static_cast<const char *>(e->datum));
  return s;
}

// Every child entry has its parent entry and the other way round (duplicates included).
void expectEdgesMirrored(const FlowGraph &g) {
  // Compares how often the two nodes list each other, not just whether they do. For the edges
  // "2>3,3" node 3 must hold node 2 twice among its parents. A duplicated child is met twice and
  // merely checked twice.
  for (LsElement *e = g.nodes->first; e; e = e->next) {
    auto *n = static_cast<FlowGraphNode *>(e->datum);
    for (LsElement *c = n->children ? n->children->first : nullptr; c; c = c->next) {
      auto *child = static_cast<FlowGraphNode *>(c->datum);
      int asChild = 0, asParent = 0;
      for (LsElement *x = n->children->first; x; x = x->next) asChild += x->datum == child;
      for (LsElement *x = child->parents ? child->parents->first : nullptr; x; x = x->next)
        asParent += x->datum == n;
      EXPECT_EQ(asChild, asParent) << n->sequence << " -> " << child->sequence;
    }
  }
}

// One routine and the graph expected once it is closed. The events hold no EndRoutineNode, because
// expectShape adds it.
struct Shape {
  const char *name;
  std::vector<Event> events;
  const char *edges;  // after EndRoutine
  const char *roots;
};

// Builds the routine, closes it through the event rather than by calling EndRoutine, and then
// checks what holds for each shape: no construct left open, the exit node being the current one,
// and edges that agree from both ends.
void expectShape(const Shape &c) {
  SCOPED_TRACE(c.name);
  FlowGraph g;
  for (const Event &e : c.events) g.AddNode(e.kind, e.statementLabels, e.gotoLabels, e.terminalLabel);
  g.AddNode(F::EndRoutineNode, nullptr, nullptr, nullptr);
  EXPECT_EQ(edges(g), c.edges);
  // Roots are compared in list order. A node that starts without a parent stays in the list even
  // when an edge reaches it later: a forward goto gives "1>2 2>3 3>4 4>" with roots "1 3", though
  // node 3 has a parent by then.
  EXPECT_EQ(sequences(g.roots), c.roots);
  EXPECT_EQ(stkCount(g.constructs), 0);
  EXPECT_EQ(g.exitNode, g.current);
  expectEdgesMirrored(g);
}

// The constructor alone makes the entry node, which is why the count is 1 before any event and why
// expected edge strings start with node 1.
TEST(FlowGraphBuild, EntryAndEndRoutine) {
  FlowGraph g;
  // Stops the test here on failure, since the entry node is dereferenced below.
  ASSERT_EQ(g.nodeCounter, 1);
  FlowGraphNode *entry = nodeAt(g.nodes, 1);
  EXPECT_EQ(entry->kind, F::PassiveImplicitNode);
  EXPECT_EQ(entry->sequence, 1);
  EXPECT_EQ(entry->order, 1);
  EXPECT_EQ(g.current, entry);
  EXPECT_EQ(nodeAt(g.roots, 1), entry);
  EXPECT_EQ(g.exitNode, nullptr);

  // With nothing but the entry node, closing adds a single final node below it. It has one parent,
  // so no second passive node follows.
  g.EndRoutine();
  EXPECT_EQ(edges(g), "1>2 2>");
  EXPECT_EQ(g.exitNode, nodeAt(g.nodes, 2));
  EXPECT_EQ(g.exitNode->kind, F::PassiveImplicitNode);
  EXPECT_EQ(sequences(g.roots), "1");
}

// In the edge strings node 1 is the entry and the first event makes node 2. The last one or two
// nodes come from closing: a final node reached by two or more parents gets a further passive
// node, and that one is the exit. "return in the only branch" shows it: node 5 is reached from the
// return (3) and the end if (4), so node 6 is added.
TEST(FlowGraphBuild, StructuredConstructs) {
  // An empty branch gets a passive node only where no other node stands for it. In "empty else
  // branch" node 3 is the passive node of the empty then part, while the else itself is node 4 and
  // needs none. The parts of an elsif chain all hang off the if node, "2>3,4,5", and are not
  // nested. A head gets its own edge to the end node only in some constructs: the Fortran select
  // without default has "2>3,4" with 4 as its end, the Ada case has not.
  const Shape cases[] = {
      {"if without else: empty branch gets a passive node", {{F::IfNode}, {F::EndIfNode}}, "1>2 2>3,4 3>4 4>5 5>", "1"},
      {"if with else",
       {{F::IfNode}, {F::PassiveNode, "a"}, {F::ElseNode}, {F::PassiveNode, "b"}, {F::EndIfNode}},
       "1>2 2>3,4 3>6 4>5 5>6 6>7 7>",
       "1"},
      {"empty else branch", {{F::IfNode}, {F::ElseNode}, {F::EndIfNode}}, "1>2 2>3,4 3>5 4>5 5>6 6>", "1"},
      {"elsif chain",
       {{F::IfNode}, {F::ElsifNode}, {F::ElseNode}, {F::EndIfNode}},
       "1>2 2>3,4,5 3>6 4>6 5>6 6>7 7>",
       "1"},
      {"return in the only branch: final node gets a second passive node",
       {{F::IfNode}, {F::ReturnNode}, {F::EndIfNode}},
       "1>2 2>3,4 3>5 4>5 5>6 6>",
       "1"},
      {"both branches jump, end has an else: end is a root",
       {{F::IfNode}, {F::ReturnNode}, {F::ElseNode}, {F::ReturnNode}, {F::EndIfNode}},
       "1>2 2>3,4 3>7 4>5 5>7 6>7 7>8 8>",
       "1 6"},
      {"while", {{F::WhileForNode}, {F::EndLoopNode}}, "1>2 2>3,4 3>2 4>5 5>", "1"},
      {"do-while", {{F::DoWhileNode}, {F::EndDoWhileNode}}, "1>2 2>3 3>2,4 4>5 5>", "1"},
      {"plain loop without exit: exit node is a root", {{F::LoopNode}, {F::EndLoopNode}}, "1>2 2>3 3>2 4>5 5>", "1 4"},
      {"switch with breaks and default",
       {{F::SwitchNode},
        {F::SwitchCaseNode},
        {F::BreakNode},
        {F::SwitchDefaultNode},
        {F::BreakNode},
        {F::EndSwitchNode}},
       "1>2 2>3,5 3>4 4>7 5>6 6>7 7>8 8>",
       "1"},
      {"case fall-through and default falling off the end",
       {{F::SwitchNode},
        {F::SwitchCaseNode},
        {F::SwitchCaseNode},
        {F::BreakNode},
        {F::SwitchDefaultNode},
        {F::EndSwitchNode}},
       "1>2 2>3,4,6 3>4 4>5 5>7 6>7 7>8 8>",
       "1"},
      {"Ada case",
       {{F::CaseNode}, {F::CaseWhenNode}, {F::CaseWhenNode}, {F::EndCaseNode}},
       "1>2 2>3,4 3>5 4>5 5>6 6>",
       "1"},
      {"question operator without colon",
       {{F::QuestionBeginNode}, {F::EndQuestionNode}},
       "1>2 2>3,4 3>4 4>5 5>",
       "1"},
      {"try with catch", {{F::TryNode}, {F::TryCatchNode}, {F::EndTryNode}}, "1>2 2>3,4 3>5 4>5 5>6 6>", "1"},
      {"Ada block with handler",
       {{F::AdaBlockBeginNode}, {F::PassiveNode, "s"}, {F::ExceptionWhenNode}, {F::EndAdaBlockNode}},
       "1>2 2>3,4 3>5 4>5 5>6 6>",
       "1"},
      {"Ada block without handler", {{F::AdaBlockBeginNode}, {F::EndAdaBlockNode}}, "1>2 2>3 3>4 4>", "1"},
      {"select then abort leads to the triggering alternative",
       {{F::SelectNode}, {F::PassiveNode, "t"}, {F::SelectThenAbortNode}, {F::EndSelectNode}},
       "1>2 2>3,4 3>5 4>3,5 5>6 6>",
       "1"},
      {"Java block", {{F::JavaBlockBeginNode}, {F::EndJavaBlockNode}}, "1>2 2>3 3>4 4>", "1"},
      {"Fortran select without default",
       {{F::FortranSelectCaseNode}, {F::FortranCaseNode}, {F::FortranEndSelectNode}},
       "1>2 2>3,4 3>4 4>5 5>",
       "1"},
      {"Fortran where/elsewhere",
       {{F::FortranWhereNode}, {F::FortranElsewhereNode}, {F::FortranEndWhereNode}},
       "1>2 2>3,4 3>5 4>5 5>6 6>",
       "1"},
      {"Fortran DO and END DO", {{F::FortranDoNode}, {F::FortranEndDoNode}}, "1>2 2>3,4 3>2 4>5 5>", "1"},
      {"Fortran DO ... UNTIL", {{F::FortranDoInfiniteNode}, {F::FortranUntilNode}}, "1>2 2>3 3>2,4 4>5 5>", "1"},
      {"exit-when stays current",
       {{F::LoopNode}, {F::ExitWhenNode}, {F::EndLoopNode}},
       "1>2 2>3 3>4,5 4>2 5>6 6>",
       "1"},
      {"computed goto falls through", {{F::FortranComputedGotoNode, nullptr, "99"}, {F::PassiveNode, "99"}},
       "1>2 2>3,3 3>4 4>", "1"},
      {"throw makes a raise node", {{F::ThrowNode}}, "1>2 2>3 3>", "1 3"},
  };
  for (const Shape &c : cases) expectShape(c);
}

TEST(FlowGraphBuild, Jumps) {
  // Loops closed by an end event make two nodes, the end node and then the exit node. In the first
  // case the while is 2, the if 3, the break 4, the end if 5, the end loop 6 and the exit 7, so
  // the break shows as "4>7". A statement after a jump has no predecessor and becomes a root, as
  // node 4 does in "break in a do-while". In the arithmetic if, label 10 is known and gives node 2
  // at once, 20 is found on closing as node 4, and 30 is never defined and falls to the final node
  // 5.
  const Shape cases[] = {
      {"break in an if in a while goes to the loop's exit",
       {{F::WhileForNode}, {F::IfNode}, {F::BreakNode}, {F::EndIfNode}, {F::EndLoopNode}},
       "1>2 2>3,7 3>4,5 4>7 5>6 6>2 7>8 8>",
       "1"},
      {"continue in an if in a while climbs to the loop head",
       {{F::WhileForNode}, {F::IfNode}, {F::ContinueNode}, {F::EndIfNode}, {F::EndLoopNode}},
       "1>2 2>3,7 3>4,5 4>2 5>6 6>2 7>8 8>",
       "1"},
      {"continue in a do-while goes to the loop's end node",
       {{F::DoWhileNode}, {F::IfNode}, {F::ContinueNode}, {F::EndIfNode}, {F::EndDoWhileNode}},
       "1>2 2>3 3>4,5 4>6 5>6 6>2,7 7>8 8>",
       "1"},
      {"continue whose innermost construct is a switch ends the switch",
       {{F::WhileForNode}, {F::SwitchNode}, {F::SwitchCaseNode}, {F::ContinueNode}, {F::EndSwitchNode},
        {F::EndLoopNode}},
       "1>2 2>3,8 3>4,6 4>5 5>6 6>7 7>2 8>9 9>",
       "1"},
      {"break in a do-while",
       {{F::DoWhileNode}, {F::BreakNode}, {F::EndDoWhileNode}},
       "1>2 2>3 3>5 4>2,5 5>6 6>",
       "1 4"},
      {"Ada exit naming the outer loop climbs through the inner one",
       {{F::LoopNode, "Outer:"}, {F::LoopNode, "Inner:"}, {F::ExitNode, nullptr, "outer"}, {F::EndLoopNode},
        {F::EndLoopNode}},
       "1>2 2>3 3>4 4>8 5>3 6>7 7>2 8>9 9>",
       "1 5 6"},
      {"exit naming no loop ends at the outermost construct's break target",
       {{F::LoopNode, "Outer:"}, {F::LoopNode, "Inner:"}, {F::ExitNode, nullptr, "Nowhere"}, {F::EndLoopNode},
        {F::EndLoopNode}},
       "1>2 2>3 3>4 4>8 5>3 6>7 7>2 8>9 9>",
       "1 5 6"},
      {"exit without a loop keeps only its incoming edge", {{F::ExitNode}, {F::PassiveNode, "x"}},
       "1>2 2> 3>4 4>", "1 3"},
      {"break with a goto-labels text starts at the top construct",
       {{F::WhileForNode}, {F::IfNode}, {F::BreakNode, nullptr, ""}, {F::EndIfNode}, {F::EndLoopNode}},
       "1>2 2>3,7 3>4,5 4>5 5>6 6>2 7>8 8>",
       "1"},
      {"labelled break climbs to the loop of that name",
       {{F::WhileForNode, "Outer:"}, {F::IfNode}, {F::BreakNode, nullptr, "outer"}, {F::EndIfNode},
        {F::EndLoopNode}},
       "1>2 2>3,7 3>4,5 4>7 5>6 6>2 7>8 8>",
       "1"},
      {"backward goto is resolved at once",
       {{F::PassiveNode, "L1"}, {F::GotoNode, nullptr, "l1"}},
       "1>2 2>3 3>2 4>",
       "1 4"},
      {"forward goto waits for EndRoutine",
       {{F::GotoNode, nullptr, "L2"}, {F::PassiveNode, "L2"}},
       "1>2 2>3 3>4 4>",
       "1 3"},
      {"goto to an undefined label goes to the final node",
       {{F::IfNode}, {F::GotoNode, nullptr, "Nowhere"}, {F::EndIfNode}},
       "1>2 2>3,4 3>5 4>5 5>6 6>",
       "1"},
      {"labels match without case; the first definition wins",
       {{F::PassiveNode, "Lab"}, {F::PassiveNode, "LAB"}, {F::GotoNode, nullptr, "lab"}},
       "1>2 2>3 3>4 4>2 5>",
       "1 5"},
      {"arithmetic if with known and unknown labels",
       {{F::PassiveNode, "10"}, {F::FortranArithIfNode, nullptr, "10 20 30"}, {F::PassiveNode, "20"}},
       "1>2 2>3 3>2,4,5 4>5 5>6 6>",
       "1 4"},
  };
  for (const Shape &c : cases) expectShape(c);
}

// Each of these events leaves no current node, so the next one starts as a root.
TEST(FlowGraphBuild, ExitsJoinTheFinalNode) {
  FlowGraph g;
  feed(g, {{F::ThrowNode}, {F::RaiseNode}, {F::ReturnNode}, {F::TerminateNode}, {F::FortranStopNode}});
  // The five nodes are only collected here; their edges to the final node come with EndRoutine.
  EXPECT_EQ(sequences(g.exits), "2 3 4 5 6");
  EXPECT_EQ(sequences(g.roots), "1 3 4 5 6");
  g.EndRoutine();
  // The first event was a ThrowNode (34), yet its node has kind 29, the same as the RaiseNode
  // after it.
  EXPECT_EQ(kinds(g), "36 29 29 30 31 62 36 36");
  // Node 7 is the final node with five parents, so node 8 is added below it and becomes the exit.
  // Node 7 was made with nothing current, hence its place among the roots.
  EXPECT_EQ(edges(g), "1>2 2>7 3>7 4>7 5>7 6>7 7>8 8>");
  EXPECT_EQ(sequences(g.roots), "1 3 4 5 6 7");
  EXPECT_EQ(g.exitNode->sequence, 8);
}

// Looks at the graph before it is closed, while gotos are half resolved. A label already defined
// gives its edge at once and leaves the goto's list; a goto with labels left over waits among the
// pending ones.
TEST(FlowGraphBuild, GotoLabelsAndPendingGotos) {
  FlowGraph g;
  feed(g, {{F::PassiveNode, "back"}, {F::GotoNode, nullptr, "back"}, {F::FortranAssignedGotoNode, nullptr, "Back Fwd"}});
  FlowGraphNode *backward = nodeAt(g.nodes, 3);
  FlowGraphNode *assigned = nodeAt(g.nodes, 4);
  EXPECT_EQ(lsCount(backward->gotoLabels), 0);
  // "Back" is gone because it matched the earlier "back" without regard to case; only the label
  // still to come remains.
  EXPECT_EQ(texts(assigned->gotoLabels), "Fwd");
  EXPECT_EQ(sequences(g.pendingGotos), "4");
  // A jump ends the flow, so the next statement would have no predecessor.
  EXPECT_EQ(g.current, nullptr);
}

// A node is named only when its statement text holds one label; with "A" and "B" the name stays
// null. On a loop, a word ending in a colon becomes the name instead, without the colon, and is
// not kept as a statement label. With two such words the last one wins.
TEST(FlowGraphBuild, LabelTexts) {
  struct Case {
    int32_t kind;
    const char *statement, *gotoText;
    const char *name, *statementLabels, *gotoLabels;
  };
  const Case cases[] = {
      {F::PassiveNode, "L1", nullptr, "L1", "L1", ""},  // one label names the node
      {F::PassiveNode, "  \tA   B ", nullptr, nullptr, "A|B", ""},
      {F::LoopNode, "lbl Outer:", nullptr, "Outer", "lbl", ""},
      {F::LoopNode, "First: Second:", nullptr, "Second", "", ""},
      {F::ExitNode, nullptr, "Outer Skip: x", nullptr, "", "Outer|x"},  // names in goto texts are ignored
      {F::GotoNode, "here", "there", "here", "here", "there"},
      {F::IfNode, "s", "ignored", "s", "s", ""},          // heads do not read goto labels
      {F::QuestionBeginNode, "s", "g", nullptr, "", ""},  // nor do conditional operators read any
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.statement ? c.statement : "(null)");
    FlowGraph g;
    // The graph is left open and no earlier node carries a label, so goto labels are still
    // unresolved and can be read from the node.
    g.AddNode(c.kind, c.statement, c.gotoText, nullptr);
    FlowGraphNode *n = nodeAt(g.nodes, 2);
    ASSERT_NE(n, nullptr);
    // EXPECT_STREQ treats two null pointers as equal, which lets the table expect null for a node
    // without a name.
    EXPECT_STREQ(n->name, c.name);
    EXPECT_EQ(texts(n->statementLabels), c.statementLabels);
    EXPECT_EQ(texts(n->gotoLabels), c.gotoLabels);
  }
}

// The targets in a construct's record are read after the construct was closed and popped, so the
// record must stay reachable through its head node. For an if both targets are its end node, for a
// loop they differ.
TEST(FlowGraphBuild, ConstructRecords) {
  FlowGraph g;
  feed(g, {{F::WhileForNode}, {F::IfNode}});
  FlowGraphNode *loop = nodeAt(g.nodes, 2), *cond = nodeAt(g.nodes, 3);
  // The enclosing link names the construct directly around a node's own, and is null for an
  // outermost one.
  EXPECT_EQ(cond->enclosing, loop);
  EXPECT_EQ(loop->enclosing, nullptr);
  EXPECT_EQ(stkTop(g.constructs), cond);
  feed(g, {{F::EndIfNode}, {F::EndLoopNode}});
  // if: passive 4, end 5; loop: end 6, exit 7
  EXPECT_EQ(cond->construct->exitTarget, nodeAt(g.nodes, 5));
  EXPECT_EQ(cond->construct->continueTarget, nodeAt(g.nodes, 5));
  EXPECT_EQ(loop->construct->continueTarget, nodeAt(g.nodes, 6));
  EXPECT_EQ(loop->construct->exitTarget, nodeAt(g.nodes, 7));
  EXPECT_EQ(stkCount(g.constructs), 0);

  // This DO is left open on purpose: the count of labelled loops falls only when the loop is
  // closed.
  FlowGraph d;
  feed(d, {{F::FortranDoNode, nullptr, nullptr, "10"}});
  EXPECT_STREQ(nodeAt(d.nodes, 2)->construct->terminalLabel, "10");
  EXPECT_EQ(d.openLabelledDoLoops, 1);
}

// A labelled DO has no end event of its own here: the statement carrying its terminal label closes
// it, and one statement can close several loops.
TEST(FlowGraphBuild, LabelledDoLoopsCloseOnTheirTerminalStatement) {
  // Two DO loops sharing label 10, closed innermost first, both leaving to one exit node.
  FlowGraph g;
  // The nodes are DO 2, DO WHILE 3, CYCLE 4, the labelled statement 5 and the shared exit 6.
  feed(g, {{F::FortranDoNode, nullptr, nullptr, "10"},
           {F::FortranDoWhileNode, nullptr, nullptr, "10"},
           {F::FortranCycleNode},
           {F::PassiveNode, "10"}});
  EXPECT_EQ(g.openLabelledDoLoops, 0);
  EXPECT_EQ(stkCount(g.constructs), 0);
  // The graph is not closed here, so the current node is the loops' exit, ready to be the parent
  // of whatever follows.
  EXPECT_EQ(g.current, nodeAt(g.nodes, 6));
  // Every DO and DO WHILE closed by the check gets the edge to the exit (loop not entered).
  EXPECT_EQ(edges(g), "1>2 2>3,6 3>4,6 4>3 5>3,2 6>");
  // The cycle left nothing current, so statement 5 starts as a root. Its back edges "5>3,2" show
  // the inner loop being closed first.
  EXPECT_EQ(sequences(g.roots), "1 5");

  // END DO of a labelled DO lowers the count when its labels carry the terminal label.
  FlowGraph e;
  // The loop is closed by its own end event here, so end node 3 and exit node 4 are made and the
  // head gets its edge "2>3,4".
  feed(e, {{F::FortranDoNode, nullptr, nullptr, "20"}, {F::FortranEndDoNode, "20"}});
  EXPECT_EQ(e.openLabelledDoLoops, 0);
  EXPECT_EQ(edges(e), "1>2 2>3,4 3>2 4>");

  // A DO INFINITE closed by the check gets no such edge; a statement with another label closes nothing.
  FlowGraph i;
  // The statement labelled 31 simply joins the body as node 3; only 30 closes the loop, giving the
  // back edge "4>2". Node 5, the exit, stays without a parent.
  feed(i, {{F::FortranDoInfiniteNode, nullptr, nullptr, "30"}, {F::PassiveNode, "31"}, {F::PassiveNode, "30"}});
  EXPECT_EQ(edges(i), "1>2 2>3 3>4 4>2 5>");
  EXPECT_EQ(i.current, nodeAt(i.nodes, 5));
}

// An event that does not fit the construct on top of the stack, or whose kind lies outside 0 to
// 73, must leave no mark: no node, no edge, no change of the current node or the stack.
TEST(FlowGraphBuild, IgnoredEvents) {
  struct Case {
    const char *name;
    std::vector<Event> setup;
    Event event;
  };
  const Case cases[] = {
      {"kind below 0", {}, {-1, "L"}},
      {"kind above 73", {}, {74, "L", "G"}},
      {"else on an empty stack", {}, {F::ElseNode}},
      {"end if with a loop on top", {{F::WhileForNode}}, {F::EndIfNode}},
      {"end loop with an if on top", {{F::WhileForNode}, {F::IfNode}}, {F::EndLoopNode}},
      {"switch case with an if on top", {{F::IfNode}}, {F::SwitchCaseNode}},
      {"case when under an if", {{F::IfNode}}, {F::CaseWhenNode}},
      {"until on a counted DO", {{F::FortranDoNode}}, {F::FortranUntilNode}},
      {"end do-while on a while", {{F::WhileForNode}}, {F::EndDoWhileNode}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    FlowGraph g;
    for (const Event &e : c.setup) g.AddNode(e.kind, e.statementLabels, e.gotoLabels, e.terminalLabel);
    const std::string before = edges(g);
    FlowGraphNode *current = g.current;
    const int32_t stacked = stkCount(g.constructs);
    g.AddNode(c.event.kind, c.event.statementLabels, c.event.gotoLabels, c.event.terminalLabel);
    EXPECT_EQ(edges(g), before);
    EXPECT_EQ(g.current, current);
    EXPECT_EQ(stkCount(g.constructs), stacked);
    // The setup events carry no labels, so an entry here could only come from the ignored event,
    // whose label would then wrongly be a goto target.
    EXPECT_EQ(tblCount(g.labels), 0);
  }
}

// EndRoutine is not guarded against a second call and leaves the pending gotos in their list, so
// each run adds to the graph. The measuring methods close a graph only once.
TEST(FlowGraphBuild, SecondEndRoutineRunsAgain) {
  FlowGraph g;
  feed(g, {{F::GotoNode, nullptr, "Z"}, {F::EndRoutineNode}});
  // Label Z is never defined, so the goto leads to the final node 3. That node has one parent, so
  // it is the exit itself.
  EXPECT_EQ(edges(g), "1>2 2>3 3>");
  EXPECT_EQ(g.exitNode, nodeAt(g.nodes, 3));
  g.AddNode(F::EndRoutineNode, nullptr, nullptr, nullptr);
  // A new final node after current; the pending goto joined again; two parents give a second node.
  EXPECT_EQ(edges(g), "1>2 2>3,4 3>4 4>5 5>");
  EXPECT_EQ(g.exitNode, nodeAt(g.nodes, 5));
  EXPECT_EQ(g.current, g.exitNode);

  // Events after EndRoutine still add nodes, but the exit node stays.
  FlowGraph h;
  feed(h, {{F::EndRoutineNode}, {F::PassiveNode, "late"}});
  // The late statement hangs below the old exit node, so the exit node can have children.
  EXPECT_EQ(edges(h), "1>2 2>3 3>");
  EXPECT_EQ(h.exitNode, nodeAt(h.nodes, 2));
}

// The names cover kinds 0 to 73, and anything outside gets a fixed text instead of reading past
// the table. Kinds 47 and 48 share one name, so a printed name does not always tell the kind.
TEST(FlowGraphBuild, NodeKindNames) {
  const std::pair<int32_t, const char *> cases[] = {
      {0, "DoWhileNode"},          {8, "EndIfNode"},          {34, "ThrowNode"},
      {36, "PassiveImplicitNode"}, {47, "FortranCaseNode"},   {48, "FortranCaseNode"},
      {72, "FortranExitWhileIfNode"}, {73, "EndRoutineNode"}, {-1, "Unknown Node Kind"},
      {74, "Unknown Node Kind"},
  };
  for (const auto &[kind, name] : cases) EXPECT_STREQ(FlowGraph::NodeKindName(kind), name) << kind;
}

// ---- Measures as the construction shapes them ----

struct Measured {
  const char *name;
  std::vector<Event> events;
  // Complexity stands first and paths second in the rows below.
  int32_t complexity, paths;
};

// The complexity can be checked by hand as edges minus nodes plus two over the reached part of the
// closed graph. The while around an if has 9 edges and 8 nodes: 9 - 8 + 2 = 3. Its paths are the
// two of the body plus one for skipping it.
TEST(FlowGraphMeasure, ComplexityAndPaths) {
  // Thirty ifs in a row give 2 to the power 30, or 1073741824 paths, just above the limit of
  // 999999999 where the count stops. The complexity has no such limit and is 31.
  std::vector<Event> thirtyIfs;
  for (int i = 0; i < 30; ++i) {
    thirtyIfs.push_back({F::IfNode});
    thirtyIfs.push_back({F::EndIfNode});
  }
  const Measured cases[] = {
      {"no control flow", {}, 1, 1},
      {"if without else", {{F::IfNode}, {F::EndIfNode}}, 2, 2},
      {"if with else", {{F::IfNode}, {F::ElseNode}, {F::EndIfNode}}, 2, 2},
      {"30 ifs in sequence", thirtyIfs, 31, 999999999},
      {"while adds one path to its body", {{F::WhileForNode}, {F::IfNode}, {F::EndIfNode}, {F::EndLoopNode}}, 3, 3},
      {"do-while gives the paths of its body",
       {{F::DoWhileNode}, {F::IfNode}, {F::EndIfNode}, {F::EndDoWhileNode}},
       3,
       2},
      {"exit-when doubles the rest of its walk", {{F::LoopNode}, {F::ExitWhenNode}, {F::EndLoopNode}}, 2, 2},
      {"return in a branch counts 1 for it", {{F::IfNode}, {F::ReturnNode}, {F::EndIfNode}}, 2, 2},
      {"dead code after a return is not measured",
       {{F::ReturnNode}, {F::IfNode}, {F::EndIfNode}, {F::WhileForNode}, {F::EndLoopNode}},
       1,
       1},
  };
  for (const Measured &c : cases) {
    SCOPED_TRACE(c.name);
    FlowGraph g;
    for (const Event &e : c.events) g.AddNode(e.kind, e.statementLabels, e.gotoLabels, e.terminalLabel);
    // This call must come first: no event closes the graph, and the exit node checked next exists
    // only because measuring closed it.
    EXPECT_EQ(g.GetComplexity(), c.complexity);  // closes the graph
    EXPECT_NE(g.exitNode, nullptr);
    EXPECT_EQ(g.GetPathCount(), c.paths);
  }
}

// Here the path count is the first measure and does the closing. The same exit node and node count
// afterwards show that the next measure did not close the graph again, which would have added
// nodes.
TEST(FlowGraphMeasure, PathCountClosesTheGraphOnce) {
  FlowGraph g;
  feed(g, {{F::IfNode}, {F::EndIfNode}});
  EXPECT_EQ(g.GetPathCount(), 2);
  FlowGraphNode *exit = g.exitNode;
  const int32_t counted = g.nodeCounter;
  EXPECT_EQ(g.GetComplexity(), 2);
  EXPECT_EQ(g.exitNode, exit);
  EXPECT_EQ(g.nodeCounter, counted);
}

// ---- Large routines: built and dumped without deep recursion ----

struct StdoutToNull {
  // Flushing first sends text already buffered to the real output. Descriptor 1 keeps the null
  // device open after dup2, so the stream can be closed at once.
  StdoutToNull() {
    std::fflush(stdout);
    saved = dup(1);
    FILE *null = std::fopen("/dev/null", "w");
    dup2(fileno(null), 1);
    std::fclose(null);
  }
  // The flush has to come before the descriptor is restored, or the dump text still buffered would
  // appear on the real output.
  ~StdoutToNull() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }
  // A duplicate of the original standard output, owned by this object and closed when it is
  // destroyed.
  int saved;
};

// In each block the expectations come before the StdoutToNull object, because a failure message
// printed while it lives would be thrown away. It is declared last and ends with the block, so
// output is back before the next graph is built.
TEST(FlowGraphLarge, DeepWideAndTangledRoutines) {
  {
    FlowGraph g;  // 100k straight nodes
    for (int i = 0; i < 100000; ++i) g.AddNode(F::PassiveNode, nullptr, nullptr, nullptr);
    g.EndRoutine();
    // The 100000 statements plus the entry and one final node.
    EXPECT_EQ(g.nodeCounter, 100002);
    StdoutToNull quiet;
    flowgraph::Dump(nodeAt(g.roots, 1));
  }
  {
    FlowGraph g;  // nesting depth 1000
    for (int i = 0; i < 1000; ++i) g.AddNode(i % 2 ? F::IfNode : F::WhileForNode, nullptr, nullptr, nullptr);
    EXPECT_EQ(stkCount(g.constructs), 1000);
    // The ends run backwards so that each one fits the construct on top of the stack: i = 999
    // opened an if and is closed first. An end in the wrong order would be ignored and leave the
    // stack filled.
    for (int i = 999; i >= 0; --i) g.AddNode(i % 2 ? F::EndIfNode : F::EndLoopNode, nullptr, nullptr, nullptr);
    EXPECT_EQ(stkCount(g.constructs), 0);
    g.EndRoutine();
    StdoutToNull quiet;
    flowgraph::Dump(nodeAt(g.roots, 1));
  }
  {
    FlowGraph g;  // 5000 gotos, forward and backward, crossing
    // The buffer is overwritten between calls, so each text holds only for the call it is passed
    // to.
    char label[32];
    for (int i = 0; i < 5000; ++i) {
      std::snprintf(label, sizeof label, "L%d", i);
      g.AddNode(F::PassiveNode, label, nullptr, nullptr);
      g.AddNode(F::IfNode, nullptr, nullptr, nullptr);
      // Odd steps jump back and even ones ahead: step 5 goes to L2, step 4 to L7. Step 4998 names
      // L5001, which is never defined, so that goto ends at the final node.
      std::snprintf(label, sizeof label, "L%d", i % 2 ? i / 2 : i + 3);
      g.AddNode(F::GotoNode, nullptr, label, nullptr);
      g.AddNode(F::EndIfNode, nullptr, nullptr, nullptr);
    }
    g.EndRoutine();
    // Only the 2500 gotos of the even steps had to wait. They are still listed after EndRoutine,
    // which joins them without emptying the list.
    EXPECT_EQ(lsCount(g.pendingGotos), 2500);
    expectEdgesMirrored(g);
    StdoutToNull quiet;
    flowgraph::Dump(nodeAt(g.roots, 1));
  }
}

// ---- Dump lines ----

TEST(FlowGraphDump, LinesAndVisitingOrder) {
  FlowGraph g;
  // The goto leaves nothing current, so the final node 6 made by closing has no parent. The dump
  // starts at the entry and follows children, which is why node 6 is missing from the text below.
  feed(g, {{F::IfNode, "top"}, {F::EndIfNode}, {F::GotoNode, nullptr, "top"}, {F::EndRoutineNode}});
  nodeAt(g.nodes, 3)->order = 7;  // the dump prints orders beside sequence numbers
  const std::string out = captureStdout([&] { flowgraph::Dump(nodeAt(g.roots, 1)); });
  EXPECT_EQ(out,
            "1 (1) PassiveImplicitNode\n"
            "   children:\n"
            "      2 (2)\n"
            "   parents:\n"
            "2 (2) IfNode label top\n"
            "   children:\n"
            "      3 (7)\n"
            "      4 (4)\n"
            "   parents:\n"
            "      1 (1)\n"
            "      5 (5)\n"
            "3 (7) PassiveNode\n"
            "   children:\n"
            "      4 (4)\n"
            "   parents:\n"
            "      2 (2)\n"
            "4 (4) EndIfNode\n"
            "   children:\n"
            "      5 (5)\n"
            "   parents:\n"
            "      3 (7)\n"
            "      2 (2)\n"
            "5 (5) GotoNode\n"
            "   children:\n"
            "      2 (2)\n"
            "   parents:\n"
            "      4 (4)\n");
  EXPECT_EQ(captureStdout([] { flowgraph::Dump(nullptr); }), "");
}

// ---- Switches, each in a fresh process ----

TEST(FlowGraphSwitches, DisableCreatesNothingAndMeasuresZero) {
  // A switch named without a value counts as on.
  expectChildOutput(
      {"cgraph:disable"},
      [] {
        FlowGraph g;
        feed(g, {{F::IfNode, "a"}, {F::GotoNode, nullptr, "a"}, {F::EndIfNode}, {F::EndRoutineNode}});
        g.EndRoutine();
        // Starting at -1 shows that the disabled graph still writes zeros to both results.
        int32_t low = -1, high = -1;
        g.RemovePrimitives();
        g.GetEssentialKnots(&low, &high);
        std::printf("nodes %d roots %d labels %d exit %d\n", lsCount(g.nodes), lsCount(g.roots),
                    tblCount(g.labels), g.exitNode != nullptr);
        std::printf("%d %d %d %d %d\n", g.GetComplexity(), g.GetPathCount(), g.GetKnots(), low, high);
        // Read once: switching it off now changes nothing for later graphs.
        char setting[] = "cgraph:disable=off";
        // The argument count of 3 leaves out the closing null. The setting is a local array, so it
        // can be passed as a writable string.
        char *argv[] = {const_cast<char *>("test"), const_cast<char *>("-DEBUG"), setting, nullptr};
        int argc = 3;
        debugArgs(&argc, argv);
        FlowGraph later;
        // An enabled graph would print 1 here, for the entry node its constructor makes.
        std::printf("later %d\n", lsCount(later.nodes));
      },
      "nodes 0 roots 0 labels 0 exit 0\n0 0 0 0 0\nlater 0\n");
}

// The constructor's entry node is traced as well, before any event is fed. An event is traced even
// when it is then ignored, as kind 74 shows, and the final node made by closing has no lines of
// its own.
TEST(FlowGraphSwitches, TraceLines) {
  expectChildOutput(
      {"cgraph:trace"},
      [] {
        FlowGraph g;
        feed(g, {{F::IfNode, "top"},
                 {F::EndIfNode},
                 {F::GotoNode, nullptr, "top"},
                 {F::PassiveImplicitNode, "s", "g"},
                 {74},
                 {F::EndRoutineNode}});
      },
      "AddNode Start: PassiveImplicitNode\n"
      "AddNode End\n"
      "AddNode Start: IfNode\n"
      "stmt_labels  : top\n"
      "AddNode End\n"
      "AddNode Start: EndIfNode\n"
      "AddNode End\n"
      "AddNode Start: GotoNode\n"
      "goto_labels   : top\n"
      "AddNode End\n"
      "AddNode Start: PassiveImplicitNode\n"
      "stmt_labels  : s\n"
      "goto_labels   : g\n"
      "AddNode End\n"
      "AddNode Start: Unknown Node Kind\n"
      "AddNode End\n"
      "AddNode Start: EndRoutineNode\n"
      "AddNode End\n");
}

TEST(FlowGraphSwitches, ReadOnceAtTheFirstConstruction) {
  expectChildOutput(
      {},
      [] {
        { FlowGraph first; }
        // The first graph has already read the switches, so turning the trace on now comes too
        // late and the second graph must print nothing.
        char setting[] = "cgraph:trace";
        char *argv[] = {const_cast<char *>("test"), const_cast<char *>("-DEBUG"), setting, nullptr};
        int argc = 3;
        debugArgs(&argc, argv);
        FlowGraph second;
        second.AddNode(F::IfNode, nullptr, nullptr, nullptr);
      },
      "");
}

}  // namespace
