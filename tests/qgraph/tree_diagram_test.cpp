// Tree building: nodes and relations made from call graphs in each layout,
// duplicates and leaves that end recursions, the build level, graphic
// filters, virtual calls with their dispatch nodes, an abort during a build
// and a call chain too long for recursion.
#include "qgraph/tree_diagram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/graphic_filters.h"
#include "qgraph/diagram.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Options = std::vector<std::pair<const char *, const char *>>;

// main reaches c on two paths, through a and through b, so the layouts can differ in whether c is
// shared or repeated, and with it the d below.
const std::vector<std::string> kDiamond = {"main", "a", "b", "c", "d"};
const std::vector<Call> kDiamondCalls = {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}, {"c", "d"}};

// In the expected nodes the number after a name is the level. In a relation such as "b>c#5" the
// number is the target's place in the node list, counted from 1, which tells two nodes of the same
// name apart.
TEST(TreeBuild, NodesAndRelationsOfCallGraphs) {
  struct Case {
    const char *name;
    std::vector<std::string> functions;
    std::vector<Call> calls;
    const char *root;
    Options options;
    Lines nodes, relations;
  };
  // Nodes are listed level by level. With duplicates off, the diamond gives c twice on level 3,
  // but the second is marked as a duplicate and gets no children, so d appears once, as node 6. If
  // c calls nothing, no mark is made because no subtree is left out. A recursion shows the
  // repeated function once more as a leaf: "r 1 +", then "r 2".
  const Case cases[] = {
      {"crossing shares c", kDiamond, kDiamondCalls, "main", {{"Layout", "Crossing"}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3 +", "d 4"},
       {"main>a#2", "main>b#3", "a>c#4", "b>c#4", "c>d#5"}},
      {"non-crossing builds duplicate subtrees", kDiamond, kDiamondCalls, "main",
       {{"Layout", "NonCrossing"}, {"Duplicates", "On"}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3 +", "c 3 +", "d 4", "d 4"},
       {"main>a#2", "main>b#3", "a>c#4", "b>c#5", "c>d#6", "c>d#7"}},
      {"non-crossing without duplicate subtrees", kDiamond, kDiamondCalls, "main",
       {{"Layout", "NonCrossing"}, {"Duplicates", "Off"}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3 +", "c 3 dup=c -", "d 4"},
       {"main>a#2", "main>b#3", "a>c#4", "b>c#5", "c>d#6"}},
      {"a duplicate of a leaf is no duplicate", {"main", "a", "b", "c"},
       {{"main", "a"}, {"main", "b"}, {"a", "c"}, {"b", "c"}}, "main", {{"Layout", "NonCrossing"}, {"Duplicates", "Off"}},
       {"main 1 +", "a 2 +", "b 2 +", "c 3", "c 3"},
       {"main>a#2", "main>b#3", "a>c#4", "b>c#5"}},
      {"recursion ends in a leaf", {"r"}, {{"r", "r"}}, "r", {}, {"r 1 +", "r 2"}, {"r>r#2"}},
      {"a cycle ends at all levels", {"a", "b"}, {{"a", "b"}, {"b", "a"}}, "a", {{"Level", "All Levels"}},
       {"a 1 +", "b 2 +", "a 3"}, {"a>b#2", "b>a#3"}},
      {"level 1 stops children that call something", {"main", "a", "b", "c"},
       {{"main", "a"}, {"main", "b"}, {"a", "c"}}, "main", {{"Level", "1 Level"}},
       {"main 1 +", "a 2 stopped -", "b 2"}, {"main>a#2", "main>b#3"}},
      {"children in database order, one per function", {"main", "a", "z"},
       {{"main", "z"}, {"main", "a"}, {"main", "z"}, {"main", "z"}}, "main", {},
       {"main 1 +", "z 2", "a 2"}, {"main>z#2", "main>a#3"}},
      {"a function that calls nothing", {"f"}, {}, "f", {}, {"f 1"}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own fixture, so functions and calls of one case cannot show up in the
    // next.
    TreeFixture t(c.functions, c.calls);
    Diagram *d = t.diagram(c.root, c.options);
    // A failure here leaves the whole test, since the lines below dereference d.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(treeLines(d), c.nodes);
    EXPECT_EQ(relationLines(d), c.relations);
    EXPECT_EQ(nodeName(d->tree->root), c.root);
  }
}

TEST(TreeBuild, GraphicFiltersHideAndCollapse) {
  struct Case {
    const char *name;
    int action;  // 0: no filter
    int enabled;
    Lines nodes;
    int filtered;
  };
  // b is called by main and a, and only b calls c, so hiding b removes c as well. Hiding its sub
  // nodes leaves b as a plain leaf and counts one filtered node; collapsing them marks b as
  // stopped and counts none.
  const Case cases[] = {
      {"no filter", 0, 1, {"main 1 +", "a 2 +", "b 2 +", "c 3"}, 0},
      {"hide node", FILTER_HIDE_NODE, 1, {"main 1 +", "a 2"}, 2},
      {"hide sub nodes", FILTER_HIDE_SUB_NODES, 1, {"main 1 +", "a 2 +", "b 2"}, 1},
      {"collapse sub nodes", FILTER_COLLAPSE_SUB_NODES, 1, {"main 1 +", "a 2 +", "b 2 stopped -"}, 0},
      {"switched off", FILTER_HIDE_NODE, 0, {"main 1 +", "a 2 +", "b 2 +", "c 3"}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture t({"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"a", "b"}, {"b", "c"}});
    GraphicFilterSet filters;
    if (c.action) filters.add(FILTER_LONG_NAME, "b", c.action);
    filters.setEnabled(c.enabled);
    Diagram *d = t.diagram("main", {{"Layout", "Crossing"}});
    EXPECT_EQ(treeLines(d), c.nodes);
    EXPECT_EQ(diagFilteredCount(d), c.filtered);
    filters.setEnabled(0);
  }
}

// x calls B::m virtually; D::m and E::m override B::m.
struct VirtualCase {
  const char *name;
  std::vector<Call> calls;
  const char *root;
  const char *view;
  Lines nodes;
};

TEST(TreeBuild, VirtualCallsGiveDispatchNodes) {
  const std::vector<Call> overrides = {{"D::m", "B::m", "c overrides"}, {"E::m", "B::m", "c overrides"}};
  // Puts the two overrides in front of the calls of a case. The cycle cases do without it and list
  // their own overrides.
  auto with = [&](std::vector<Call> more) {
    std::vector<Call> all = overrides;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // A virtual call leads to a dispatch node named after the called function, and the functions
  // that may run hang one level below: B::m itself, then D::m and E::m. A plain call to B::m keeps
  // a separate node beside it. In the cycle, B::m and D::m override each other, yet each is listed
  // once. Seen from D::m, x appears directly on level 2, without a dispatch node.
  const VirtualCase cases[] = {
      {"dispatch node", with({{"x", "B::m", "c call virtual"}}), "x", "Calls",
       {"x 1 +", "B::m 2 dispatch +", "B::m 3", "D::m 3", "E::m 3"}},
      {"a plain call beside the virtual one", with({{"x", "B::m"}, {"x", "B::m", "c call virtual"}}), "x", "Calls",
       {"x 1 +", "B::m 2", "B::m 2 dispatch +", "B::m 3", "D::m 3", "E::m 3"}},
      {"callers through virtual calls", with({{"x", "B::m", "c call virtual"}}), "D::m", "Callers",
       {"D::m 1 +", "x 2"}},
      {"an override cycle ends", {{"D::m", "B::m", "c overrides"}, {"B::m", "D::m", "c overrides"},
                                  {"x", "B::m", "c call virtual"}}, "x", "Calls",
       {"x 1 +", "B::m 2 dispatch +", "B::m 3", "D::m 3"}},
      {"callers across an override cycle", {{"D::m", "B::m", "c overrides"}, {"B::m", "D::m", "c overrides"},
                                            {"x", "B::m", "c call virtual"}}, "D::m", "Callers",
       {"D::m 1 +", "x 2"}},
  };
  for (const VirtualCase &c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture t({"x", "B::m", "D::m", "E::m"}, c.calls, 4);
    // The callers' view follows virtual callers by itself; virtual calls of the callers stay out.
    Options options{{"Layout", "NonCrossing"}};
    if (std::string(c.view) == "Calls") options.emplace_back("Virtual", "On");
    Diagram *d = t.diagram(c.root, options, c.view);
    EXPECT_EQ(treeLines(d), c.nodes);
    int virtualCall = kindId("c call virtual");
    for (LsElement *e = d->tree->relations->first; e; e = e->next) {
      auto *r = static_cast<TreeDiagRelation *>(e->datum);
      // dispatchKind is 0 for an ordinary node and otherwise holds the kind of the call it stands
      // for. The relations from a dispatch node to its targets must carry the virtual kind as
      // well.
      if (r->from->dispatchKind) {
        EXPECT_EQ(r->kind, virtualCall);
      }
      if (r->to->dispatchKind) {
        EXPECT_EQ(r->to->dispatchKind, virtualCall);
      }
    }
  }
}

TEST(TreeBuild, AbortDuringAReloadEmptiesTheTree) {
  std::vector<std::string> functions{"main"};
  std::vector<Call> calls;
  std::vector<std::string> names;
  // Gives main 499 direct children, enough work for the build to reach its third progress report.
  for (int i = 1; i < 500; i++) functions.push_back("f" + std::to_string(i));
  // functions is complete before the first c_str() is taken, so no later push_back can move the
  // strings.
  for (size_t i = 1; i < functions.size(); i++) calls.push_back({"main", functions[i].c_str()});
  TreeFixture t(functions, calls);
  auto *host = new RecordingHost;
  QdbEntity *main = dbEntity("main");
  Diagram *d = diagNew(t.view("Calls", main), main, nullptr, host, 0);
  ASSERT_NE(d, nullptr);
  // diagNew leaves the tree empty; building starts with diagReload, which gives the host time to
  // be armed with the abort.
  EXPECT_EQ(d->tree->root, nullptr);
  host->abortTarget = d;
  host->abortAtReport = 3;
  diagReload(d, 0);
  // No report comes after the one that aborts, so the build stops there. What was built until then
  // is thrown away, as the checks for a null root and no nodes show.
  EXPECT_EQ(host->reports.size(), 3u);
  EXPECT_EQ(host->reports[0], std::make_pair(-1, std::string("Load Graph")));
  EXPECT_EQ(d->tree->root, nullptr);
  EXPECT_EQ(lsCount(d->tree->nodes), 0);
  EXPECT_EQ(diagAborted(d), 1);
  // Starting from -1 proves that diagSize writes the zeros itself for an empty tree.
  int width = -1, height = -1;
  diagSize(d, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  // The abort is lasting: another reload builds nothing and reports nothing, so the count stays at
  // 3.
  diagReload(d, 0);
  EXPECT_EQ(d->tree->root, nullptr);
  EXPECT_EQ(host->reports.size(), 3u);
  EXPECT_EQ(diagAborted(d), 1);
}

TEST(TreeBuild, LongCallChainAtAllLevels) {
  // A build that called itself for each level would need 20000 nested calls here, one for every
  // function of the chain.
  const int length = 20000;
  std::vector<std::string> functions;
  for (int i = 0; i < length; i++) functions.push_back("f" + std::to_string(i));
  std::vector<Call> calls;
  // The bound i + 1 < length leaves the last function without a call, which gives 19999 calls for
  // 20000 functions.
  for (int i = 0; i + 1 < length; i++) calls.push_back({functions[i].c_str(), functions[i + 1].c_str()});
  TreeFixture t(functions, calls);
  for (const char *layout : {"Crossing", "NonCrossing"}) {
    SCOPED_TRACE(layout);
    Diagram *d = t.diagram("f0", {{"Level", "All Levels"}, {"Layout", layout}});
    // Each function has one caller at most, so both layouts must give the same chain with one node
    // per level. It is an ASSERT because the last list element is read next.
    ASSERT_EQ(lsCount(d->tree->nodes), length);
    EXPECT_EQ(d->tree->levelCount, length);
    auto *last = static_cast<TreeDiagNode *>(d->tree->nodes->last->datum);
    EXPECT_EQ(last->level, length);
    // f0 is at the far end of the chain, so the search has to climb from level 20000 to the root.
    EXPECT_EQ(tree_nodeIsAncestor(last, dbEntity("f0")), 1);
    // The last function calls nothing, so there is nothing to expand and no marker.
    EXPECT_EQ(last->expandState, TREE_NO_MARKER);
    diagListRemove(d);
  }
}

}  // namespace
