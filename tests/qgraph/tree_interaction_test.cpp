// Tree interaction: collapsing and expanding nodes and subtrees, nodes cut by
// the level limit and duplicates that get their children on request, the
// bound on duplicates expanded by one command, highlighted paths and the
// selection, and a rebuild that keeps what was collapsed.
#include "qgraph/tree_interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Options = std::vector<std::pair<const char *, const char *>>;

// One call of tree_setExpansion. As in nodeOf, skip picks among the nodes of one entity: {"c", 1,
// ...} means the second c created. With recursive 1 the nodes below take the state too, with 0
// they keep their own.
struct Step {
  const char *node;
  int skip;
  int state;
  int recursive;
};

// Each case builds its own database and tree, applies its steps in order and compares the whole
// tree as text, so a step that also changes an unrelated node fails the case.
TEST(TreeInteraction, ExpandAndCollapse) {
  struct Case {
    const char *name;
    std::vector<std::string> functions;
    std::vector<Call> calls;
    Options options;
    std::vector<Step> steps;
    // The expected treeLines after the last step, in creation order: nodes that a step adds come
    // at the end, whatever their depth.
    Lines nodes;
  };
  // A hidden node keeps its own marker, which is how b stays "-" while main is closed and opened
  // again. In the duplicate case the tree starts with a second c that is a duplicate with no
  // children. Expanding it makes it an ordinary node and appends one copy of d at depth 4. That
  // copy is itself a duplicate marked "-", because d has a child; e is not copied.
  const Case cases[] = {
      {"collapsing the root hides all; expanding keeps collapsed subtrees",
       {"main", "a", "b", "c", "d"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "d"}},
       {{"Layout", "NonCrossing"}},
       {{"b", 0, TREE_COLLAPSED, 0}, {"main", 0, TREE_COLLAPSED, 0}},
       {"main 1 -", "a 2 hidden +", "b 2 hidden -", "c 3 hidden", "d 3 hidden"}},
      {"and expanded again",
       {"main", "a", "b", "c", "d"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "d"}},
       {{"Layout", "NonCrossing"}},
       {{"b", 0, TREE_COLLAPSED, 0}, {"main", 0, TREE_COLLAPSED, 0}, {"main", 0, TREE_EXPANDED, 0}},
       {"main 1 +", "a 2 +", "b 2 -", "c 3", "d 3 hidden"}},
      {"crossing: collapsing the root hides a shared node too",
       {"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}},
       {{"Layout", "Crossing"}},
       {{"main", 0, TREE_COLLAPSED, 0}},
       {"main 1 -", "a 2 hidden +", "b 2 hidden +", "c 3 hidden"}},
      {"crossing: and expanded again", {"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}},
       {{"Layout", "Crossing"}},
       {{"main", 0, TREE_COLLAPSED, 0}, {"main", 0, TREE_EXPANDED, 0}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3"}},
      {"crossing: expanding a node the level stopped",
       {"main", "a", "b", "c", "x"}, {{"main", "a"}, {"a", "b"}, {"a", "c"}, {"b", "x"}},
       {{"Level", "1 Level"}, {"Layout", "Crossing"}},
       {{"a", 0, TREE_EXPANDED, 0}},
       {"main 1 +", "a 2 +", "b 3 stopped -", "c 3"}},
      {"a shared node stays while another parent shows it",
       {"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}},
       {{"Layout", "Crossing"}},
       {{"a", 0, TREE_COLLAPSED, 0}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3"}},
      {"expanding a node the level stopped",
       {"main", "a", "b", "c", "x"}, {{"main", "a"}, {"a", "b"}, {"a", "c"}, {"b", "x"}},
       {{"Level", "1 Level"}, {"Layout", "NonCrossing"}},
       {{"a", 0, TREE_EXPANDED, 0}},
       {"main 1 +", "a 2 +", "b 3 stopped -", "c 3"}},
      {"expanding a duplicate copies the children",
       {"main", "a", "b", "c", "d", "e"},
       {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}, {"c", "d"}, {"d", "e"}},
       {{"Layout", "NonCrossing"}, {"Duplicates", "Off"}},
       {{"c", 1, TREE_EXPANDED, 0}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3 +", "c 3 +", "d 4 +", "e 5", "d 4 dup=d -"}},
      {"closing all nodes", {"main", "a", "b"}, {{"main", "a"}, {"a", "b"}}, {{"Layout", "NonCrossing"}},
       {{"main", 0, TREE_COLLAPSED, 1}},
       {"main 1 -", "a 2 hidden -", "b 3 hidden"}},
      {"opening all nodes", {"main", "a", "b"}, {{"main", "a"}, {"a", "b"}}, {{"Layout", "NonCrossing"}},
       {{"main", 0, TREE_COLLAPSED, 1}, {"main", 0, TREE_EXPANDED, 1}},
       {"main 1 +", "a 2 +", "b 3"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture t(c.functions, c.calls);
    Diagram *d = t.diagram(c.functions[0].c_str(), c.options);
    // The node is looked up again for every step, since a step can add nodes and so change what a
    // name and skip refer to.
    for (const Step &s : c.steps) tree_setExpansion(d->tree, nodeOf(d, s.node, s.skip), s.state, s.recursive);
    EXPECT_EQ(treeLines(d), c.nodes);
  }
}

// A toggle goes from "+" to "-" and back. Node b has no children and so no marker, and toggling it
// must change nothing, even while it is hidden under a. The calls with null arguments pass by
// returning.
TEST(TreeInteraction, ToggleFollowsTheMarker) {
  TreeFixture t({"main", "a", "b"}, {{"main", "a"}, {"a", "b"}});
  Diagram *d = t.diagram("main", {{"Layout", "NonCrossing"}});
  tree_nodeToggle(d->tree, nodeOf(d, "a"));
  EXPECT_EQ(treeLines(d), (Lines{"main 1 +", "a 2 -", "b 3 hidden"}));
  tree_nodeToggle(d->tree, nodeOf(d, "b"));  // no marker
  tree_nodeToggle(d->tree, nodeOf(d, "a"));
  EXPECT_EQ(treeLines(d), (Lines{"main 1 +", "a 2 +", "b 3"}));
  tree_nodeToggle(nullptr, nullptr);
  tree_setExpansion(nullptr, nullptr, TREE_EXPANDED, 1);
}

TEST(TreeInteraction, OpeningAllNodesBoundsTheDuplicatesExpanded) {
  // main calls x (which calls y) and 600 functions that call x: 600 duplicates of x,
  // made after 603 other nodes, 1,203 nodes in all.
  std::vector<std::string> functions{"main", "x", "y"};
  // Every name is added before any call is made: Call keeps plain pointers to the characters, and
  // a growing vector would move the strings away from them.
  for (int i = 0; i < 600; i++) functions.push_back("a" + std::to_string(i));
  std::vector<Call> calls{{"main", "x"}, {"x", "y"}};
  // Index 3 skips main, x and y. The call from main to x is written first, so the x directly under
  // main is the original and the 600 later ones are its duplicates.
  for (size_t i = 3; i < functions.size(); i++) calls.push_back({"main", functions[i].c_str()});
  for (size_t i = 3; i < functions.size(); i++) calls.push_back({functions[i].c_str(), "x"});
  TreeFixture t(functions, calls);
  Diagram *d = t.diagram("main", {{"Layout", "NonCrossing"}, {"Duplicates", "Off"}});
  // Walks the list anew at each call, because the expansion below appends to it.
  auto duplicates = [&] {
    int n = 0;
    for (LsElement *e = d->tree->nodes->first; e; e = e->next) n += static_cast<TreeDiagNode *>(e->datum)->duplicateOf != nullptr;
    return n;
  };
  ASSERT_EQ(duplicates(), 600);
  // A null node with recursive set stands for the whole tree.
  tree_setExpansion(d->tree, nullptr, TREE_EXPANDED, 1);
  // Nodes 604 to 1000 of the list are handled before the bound: 397 duplicates expand.
  EXPECT_EQ(duplicates(), 203);
  // Each expanded duplicate adds one copy of y. As y calls nothing, its copies are not duplicates,
  // so the count above falls by exactly 397.
  EXPECT_EQ(lsCount(d->tree->nodes), 1203 + 397);
}

TEST(TreeInteraction, HighlightAndSelect) {
  TreeFixture t({"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}});
  Diagram *d = t.diagram("main", {{"Layout", "NonCrossing"}});
  TreeDiagram *tree = d->tree;
  // One digit per node, then the width of each relation, both in creation order. Nodes show 3 for
  // the selected one, 2 for others on its paths and 1 for the rest; relations are 5 wide on a path
  // and 1 off it.
  auto codes = [&] {
    std::string s;
    for (LsElement *e = tree->nodes->first; e; e = e->next)
      s += std::to_string(tree_nodeHighlightCode(1, static_cast<TreeDiagNode *>(e->datum)));
    s += " ";
    for (LsElement *e = tree->relations->first; e; e = e->next)
      s += std::to_string(static_cast<TreeDiagRelation *>(e->datum)->width);
    return s;
  };
  TreeDiagNode *a = nodeOf(d, "a"), *b = nodeOf(d, "b");
  tree_highlightPaths(tree, a);
  EXPECT_EQ(codes(), "2312 515");  // main a b c; main>a main>b a>c
  EXPECT_EQ(a->background, tree->colorNodeSelectedBackground);
  EXPECT_EQ(nodeOf(d, "c")->background, tree->colorNodeHighlightBackground);
  // Moving the highlight must first clear the old one: a and c go back to 1 and their relations to
  // width 1, while main stays at 2 as the caller of b.
  tree_highlightPaths(tree, b);
  EXPECT_EQ(codes(), "2131 151");
  EXPECT_EQ(a->background, tree->colorNodeBackground);
  EXPECT_EQ(tree->selected, b);
  tree_select(tree, b);  // selected with its paths: the highlight goes
  EXPECT_EQ(codes(), "1111 111");
  EXPECT_EQ(tree->selected, b);
  tree_select(tree, b);  // already the plain selection
  EXPECT_EQ(tree->selected, b);
  // A plain selection shows in the background colour alone; the highlight code of b is 1, like its
  // neighbours.
  EXPECT_EQ(b->background, tree->colorNodeSelectedBackground);
  EXPECT_EQ(tree_nodeHighlightCode(0, b), 0);
  EXPECT_EQ(tree_nodeHighlightCode(1, nullptr), 0);
  // Collapsed, a's child is not drawn and stays out of the paths.
  tree_setExpansion(tree, a, TREE_COLLAPSED, 0);
  tree_highlightPaths(tree, a);
  EXPECT_EQ(codes(), "2311 511");
  // A null node clears both the highlight and the selection.
  tree_highlightPaths(tree, nullptr);
  EXPECT_EQ(codes(), "1111 111");
  EXPECT_EQ(tree->selected, nullptr);
}

TEST(TreeInteraction, RebuildKeepsTheCollapsedEntities) {
  TreeFixture t({"main", "a", "b", "c", "d"}, {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "d"}});
  Diagram *d = t.diagram("main", {{"Layout", "NonCrossing"}});
  tree_setExpansion(d->tree, nodeOf(d, "b"), TREE_COLLAPSED, 0);
  tree_highlightPaths(d->tree, nodeOf(d, "a"));
  // With 1 the rebuild carries the collapsed state over by entity, so b is closed again and d
  // hidden. The selection and the highlight are not carried over.
  diagReload(d, 1);
  EXPECT_EQ(treeLines(d), (Lines{"main 1 +", "a 2 +", "b 2 -", "c 3", "d 3 hidden"}));
  EXPECT_EQ(d->tree->selected, nullptr);
  for (LsElement *e = d->tree->nodes->first; e; e = e->next)
    EXPECT_EQ(static_cast<TreeDiagNode *>(e->datum)->highlight, 0);
  // With 0 the rebuild starts fresh and b is open again.
  diagReload(d, 0);
  EXPECT_EQ(treeLines(d), (Lines{"main 1 +", "a 2 +", "b 2 +", "c 3", "d 3"}));
}

}  // namespace
