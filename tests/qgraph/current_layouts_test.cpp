// Reads of the current tree and declaration layouts that the browser's
// diagrams register, and the registry operations beside them: switching the
// current layout, destroying its diagram, and what every read answers when
// none is current.
#include "qgraph/current_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/text_diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_options.h"
#include "tests/qgraph/browser_fixture.h"

namespace {

// One line of the option menu. value is 1 for a choice and 0 for the heading above it. The
// defaulted comparison goes member by member, so a whole menu can be checked with one EXPECT_EQ.
struct Item {
  std::string text;
  int value, checked;
  bool operator==(const Item &) const = default;
};

std::vector<Item> treeOptions() {
  std::vector<Item> items;
  for (int i = 0; i < tree_optionCount(); i++) items.push_back({tree_optionText(i), tree_optionIsValue(i), tree_optionChecked(i)});
  return items;
}

// Copies the texts, so that lists compare by content and not by pointer. A count of 0 gives an
// empty list even when texts is null.
std::vector<std::string> views(int count, const char *const *texts) {
  return std::vector<std::string>(texts, texts + count);
}

// Index of the first item with this text. A missing item fails the test without stopping it, and
// the caller goes on with -1.
int itemOf(const char *text, int (*count)(), const char *(*textOf)(int)) {
  for (int i = 0; i < count(); i++)
    if (std::string(textOf(i)) == text) return i;
  ADD_FAILURE() << "no item " << text;
  return -1;
}

// Every read of the current tree when there is none.
void expectNoTree() {
  EXPECT_EQ(tree_registryCurrent(), nullptr);
  // taken turns null into "none", so "" here means that an empty text came back and not a null
  // one.
  EXPECT_EQ(taken(get_TreelDrawingTitle()), "");
  // Both start at -1: a call that left them alone would make the sum -2.
  int left = -1, top = -1;
  EXPECT_EQ(taken(GetTreename(&left, &top)), "");
  EXPECT_EQ(left + top, 0);
  // Summing keeps this to one check, which a single nonzero answer is enough to fail.
  EXPECT_EQ(tree_nodeCount() + tree_relationCount() + tree_relationTotal() + tree_filteredCount(), 0);
  EXPECT_EQ(tree_orientation() + tree_arrowDirection() + tree_expandSize() + tree_arrowLength() + tree_drawDouble(), 0);
  EXPECT_EQ(tree_nodeLabel(0), nullptr);
  EXPECT_EQ(tree_nodeEntity(0), nullptr);
  int x[4], y[4];
  // The arrays are uninitialised and the call answers -1, so nothing may read them afterwards.
  EXPECT_EQ(tree_relationPoints(0, x, y), -1);
  EXPECT_EQ(tree_optionCount(), 0);
  EXPECT_EQ(tree_optionChoose(0), 0);
  const char *const *texts = nullptr;
  EXPECT_EQ(tree_nodeViews(0, &texts, nullptr), 0);
}

// Two trees of one view are registered, main's with three nodes and f's with two, so the node
// count tells which of them the reads answer for. The steps build on each other: switching,
// choosing options, then removing the trees one by one.
TEST(CurrentLayouts, TreeReadsFollowTheCurrentTree) {
  BrowserFixture w;
  mainiHistoryClear();
  const int invocation = mainiViewNumber("Invocation");
  Diagram *first = mainiMakeDiagram(invocation, mainiHistoryAdd(dbEntity("main")));
  Diagram *second = mainiMakeDiagram(invocation, mainiHistoryAdd(dbEntity("f")));
  ASSERT_TRUE(first && second);
  ASSERT_EQ(tree_registryCount(), 2);
  EXPECT_EQ(tree_registryAt(0), first->tree);
  EXPECT_EQ(tree_registryAt(1), second->tree);
  EXPECT_EQ(tree_registryAt(2), nullptr);
  // The diagram made last is the current one.
  EXPECT_EQ(tree_registryCurrent(), second->tree);
  EXPECT_EQ(taken(GetTreename(nullptr, nullptr)), "f");
  EXPECT_EQ(tree_nodeCount(), 2);  // f, g
  // An index beyond the registry is refused with 0 and leaves the current tree as it was.
  EXPECT_EQ(tree_registrySetCurrent(5), 0);
  EXPECT_EQ(tree_registryCurrent(), second->tree);

  ASSERT_EQ(tree_registrySetCurrent(0), 1);
  // The tree's own title may be null, while the read answers "" for that.
  EXPECT_EQ(taken(get_TreelDrawingTitle()), first->tree->title ? first->tree->title : "");
  int left = 0, top = 0;
  EXPECT_EQ(taken(GetTreename(&left, &top)), "main");
  EXPECT_EQ(left, first->tree->root->textLeft);
  EXPECT_EQ(top, first->tree->root->textTop);
  EXPECT_EQ(tree_nodeCount(), 3);
  EXPECT_EQ(tree_relationCount(), 2);
  int x1, y1, x2, y2;
  tree_rootBox(&x1, &y1, &x2, &y2);
  EXPECT_LT(x1, x2);
  EXPECT_LT(y1, y2);
  int width = 0, height = 0;
  tree_size(&width, &height);
  // x2 and y2 still hold the root's box here. The loop below overwrites them, so this check has to
  // come first.
  EXPECT_GE(width, x2);
  EXPECT_GE(height, y2);
  std::vector<std::string> labels;
  for (int i = 0; i < tree_nodeCount(); i++) {
    labels.emplace_back(tree_nodeLabel(i));
    tree_nodeBox(i, &x1, &y1, &x2, &y2);
    EXPECT_LT(x1, x2) << i;
    EXPECT_EQ(tree_nodeShape(i), first->tree->root->shape) << i;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"main", "f", "g"}));
  EXPECT_EQ(tree_nodeLabel(3), nullptr);
  int x[4], y[4];
  ASSERT_EQ(tree_relationPoints(0, x, y), 0);  // main to f: from main's box to f's
  tree_nodeBox(0, &x1, &y1, &x2, &y2);
  EXPECT_TRUE(x[0] >= x1 && x[0] <= x2 && y[0] >= y1 && y[0] <= y2) << x[0] << "," << y[0];
  tree_nodeBox(1, &x1, &y1, &x2, &y2);
  // x[3] and y[3] are the end of the line. It may miss f's box by one unit sideways, but not in
  // height.
  EXPECT_TRUE(x[3] >= x1 - 1 && x[3] <= x2 + 1 && y[3] >= y1 && y[3] <= y2) << x[3] << "," << y[3];
  // The two relations are numbered 0 and 1, so 2 is past the end.
  EXPECT_EQ(tree_relationPoints(2, x, y), -1);
  // 7 and 5 are the DrawArrowLength and DrawDouble of the "Invocation" view in the fixture.
  EXPECT_EQ(tree_arrowLength(), 7);
  EXPECT_EQ(tree_drawDouble(), 5);
  EXPECT_EQ(tree_arrowWidth(), 4);  // the property's default

  // "Layout" comes before "Level" although the view file names "Level" first, while the values of
  // each keep the file's order. The first value of each starts out checked, and the [Hidden]
  // option "Secret" is not listed.
  EXPECT_EQ(treeOptions(), (std::vector<Item>{{"Layout", 0, 0},
                                              {"Crossing", 1, 1},
                                              {"NonCrossing", 1, 0},
                                              {"Level", 0, 0},
                                              {"All Levels", 1, 1},
                                              {"1 Level", 1, 0}}));
  EXPECT_EQ(tree_optionChoose(itemOf("Layout", tree_optionCount, tree_optionText)), 0);  // not a value
  EXPECT_EQ(tree_optionChoose(itemOf("Crossing", tree_optionCount, tree_optionText)), 0);  // already current
  // "Layout" is not marked [Relayout] in the view file, so a new value loads the tree again.
  // "Level" below is marked, and only lays it out again.
  EXPECT_EQ(tree_optionChoose(itemOf("NonCrossing", tree_optionCount, tree_optionText)), OPTION_RELOAD);
  // Read through first and not through a tree pointer saved earlier, so the check holds even if
  // the reload replaces the tree.
  EXPECT_EQ(first->tree->layout, TREE_NONCROSSING);  // rebuilt with it
  EXPECT_EQ(tree_optionChecked(itemOf("NonCrossing", tree_optionCount, tree_optionText)), 1);
  EXPECT_EQ(tree_optionChecked(itemOf("Crossing", tree_optionCount, tree_optionText)), 0);
  EXPECT_EQ(tree_nodeCount(), 3);
  EXPECT_EQ(tree_optionChoose(itemOf("1 Level", tree_optionCount, tree_optionText)), OPTION_RELAYOUT);
  // Calls run main to f to g. Level 1 keeps main and f, so three nodes become two.
  EXPECT_EQ(tree_nodeCount(), 2);  // laid out again, g lies beyond the level now
  EXPECT_EQ(tree_relationCount(), 1);
  // The total still counts both loaded relations, while tree_relationCount counts just the drawn
  // one.
  EXPECT_EQ(tree_relationTotal(), 2);
  EXPECT_EQ(tree_relationPoints(1, x, y), -1);  // f to g is not drawn
  EXPECT_EQ(tree_registryCurrent(), first->tree);

  const char *const *texts = nullptr;
  const int *numbers = nullptr;
  const int count = tree_nodeViews(0, &texts, &numbers);
  // "Includes" is left out because it starts from a file and main is a function. numbers runs
  // parallel to texts, so entry 2 below belongs to "View Invocation".
  EXPECT_EQ(views(count, texts), (std::vector<std::string>{"View Callby", "View Declaration", "View Invocation"}));
  EXPECT_EQ(numbers[2], invocation);

  // Removing the diagram of the current tree leaves none current, though f's tree is still
  // registered. first must not be used after this.
  diagListRemove(first);
  expectNoTree();
  EXPECT_EQ(tree_registryCount(), 1);
  // f's tree has moved up from index 1 to 0.
  ASSERT_EQ(tree_registrySetCurrent(0), 1);
  EXPECT_EQ(taken(GetTreename(nullptr, nullptr)), "f");
  // This takes the diagram out of the list along with its tree, so second is gone too.
  tree_registryDestroyCurrent();
  expectNoTree();
  EXPECT_EQ(diagListCount(), 0);

  mainiMakeDiagram(invocation, 0);
  // Three nodes show that history number 0 gave main, since f's tree would have two.
  EXPECT_EQ(tree_nodeCount(), 3);
  // The fixture's destructor closes the database once more, so closing has to work when it is
  // already closed.
  mainiDbClose();
  expectNoTree();
  EXPECT_EQ(tree_registryCount(), 0);
}

TEST(CurrentLayouts, DeclarationReadsFollowTheCurrentLayout) {
  BrowserFixture w;
  mainiHistoryClear();
  // With no current layout the name is null, unlike the title, which is read as "" at the end of
  // this test.
  EXPECT_EQ(decl_centralName(), nullptr);
  EXPECT_EQ(decl_optionCount(), 0);
  Diagram *decl = mainiMakeDiagram(mainiViewNumber("Declaration"), mainiHistoryAdd(dbEntity("f")));
  ASSERT_NE(decl, nullptr);
  ASSERT_EQ(decl_registryCurrent(), decl->decl);
  EXPECT_EQ(taken(get_DeclDrawingTitle()), decl->decl->title ? decl->decl->title : "");
  EXPECT_STREQ(decl_centralName(), "f");
  int x1, y1, x2, y2;
  decl_centralBox(&x1, &y1, &x2, &y2);
  EXPECT_LT(x1, x2);
  EXPECT_LT(y1, y2);
  int width = 0, height = 0;
  decl_size(&width, &height);
  EXPECT_GE(width, x2);
  EXPECT_EQ(decl_filteredCount(), 0);

  struct Region {
    int index;
    // main calls f and f calls g, so each side of f holds exactly one node.
    const char *title, *node;
  } regions[] = {{DECL_OUTER_LEFT, "Called By", "main"}, {DECL_OUTER_RIGHT, "Calls", "g"}};
  for (const Region &r : regions) {
    SCOPED_TRACE(r.title);
    EXPECT_EQ(decl_regionShown(r.index), 1);
    EXPECT_STREQ(decl_regionTitle(r.index), r.title);
    ASSERT_EQ(decl_regionNodeCount(r.index), 1);
    EXPECT_STREQ(decl_nodeText(r.index, 0), r.node);
    EXPECT_STREQ(qdbEntityName(decl_nodeEntity(r.index, 0)), r.node);
    decl_nodeBox(r.index, 0, &x1, &y1, &x2, &y2);
    EXPECT_LT(x1, x2);
    const int points = decl_connectorCount(r.index);
    EXPECT_GE(points, 2);
    EXPECT_LE(points, 4);
    int x = -1, y = -1;
    EXPECT_EQ(decl_connectorPoint(r.index, 0, &x, &y), 0);
    EXPECT_EQ(x, decl->decl->regions[r.index].connectorX[0]);
    EXPECT_EQ(y, decl->decl->regions[r.index].connectorY[0]);
    // Valid points are 0 to points - 1, so the count itself is refused.
    EXPECT_EQ(decl_connectorPoint(r.index, points, &x, &y), -1);
    EXPECT_EQ(decl_regionArrows(r.index), decl->decl->regions[r.index].arrows);
  }
  // The view has no SUBVIEW for this region, so it is neither shown nor connected.
  EXPECT_EQ(decl_regionShown(DECL_UPPER_LEFT), 0);
  EXPECT_EQ(decl_connectorCount(DECL_UPPER_LEFT), 0);
  // DECL_REGION_COUNT is one past the last region and must be answered with 0.
  EXPECT_EQ(decl_regionNodeCount(DECL_REGION_COUNT), 0);
  EXPECT_EQ(decl_arrowLength(), 8);  // the defaults
  EXPECT_EQ(decl_arrowWidth(), 4);

  const char *const *texts = nullptr;
  const int count = decl_nodeViews(-1, 0, &texts, nullptr);  // the central node
  EXPECT_EQ(views(count, texts), (std::vector<std::string>{"View Callby", "View Declaration", "View Invocation"}));

  // Kept from before the choice, because "Left out" sets Arrows to None and the comparison below
  // needs the old value.
  const int arrows = decl_regionArrows(DECL_OUTER_LEFT);
  int item = -1;
  for (int i = 0; i < decl_optionCount(); i++)
    if (std::string(decl_optionText(i)) == "Left out") item = i;
  ASSERT_GE(item, 0);
  EXPECT_EQ(decl_optionIsValue(item), 1);
  EXPECT_EQ(decl_optionChecked(item), 0);
  // The option is not marked [Relayout], hence a reload. Its Arrows property stands at the level
  // of the view, yet it changes the region's arrows.
  EXPECT_EQ(decl_optionChoose(item), OPTION_RELOAD);
  EXPECT_EQ(decl_optionChecked(item), 1);
  EXPECT_NE(decl_regionArrows(DECL_OUTER_LEFT), arrows);

  // The diagram goes with its layout, so decl must not be used from here on.
  decl_registryDestroyCurrent();
  EXPECT_EQ(decl_registryCurrent(), nullptr);
  EXPECT_EQ(decl_centralName(), nullptr);
  EXPECT_EQ(decl_regionShown(DECL_OUTER_LEFT), 0);
  EXPECT_EQ(taken(get_DeclDrawingTitle()), "");
  EXPECT_EQ(diagListCount(), 0);
}

// Text layouts do not come with the diagram: text_diagCreateCurrent adds one to each, and they are
// numbered in the order of creation.
TEST(CurrentLayouts, TextLayoutsSwitchAndGo) {
  BrowserFixture w;
  mainiHistoryClear();
  Diagram *first = mainiMakeDiagram(mainiViewNumber("Invocation"), mainiHistoryAdd(dbEntity("main")));
  Diagram *second = mainiMakeDiagram(mainiViewNumber("Invocation"), mainiHistoryAdd(dbEntity("f")));
  text_diagCreateCurrent(first);
  text_diagCreateCurrent(second);
  ASSERT_EQ(text_registryCount(), 2);
  EXPECT_EQ(text_registryAt(0), first->text);
  ASSERT_EQ(text_registrySetCurrent(0), 1);
  EXPECT_EQ(text_registryCurrent(), first->text);
  // Destroys first's diagram as well. second stays registered at index 0 without becoming current,
  // so index 1 is refused below.
  text_registryDestroyCurrent();
  EXPECT_EQ(text_registryCurrent(), nullptr);
  EXPECT_EQ(text_registryCount(), 1);
  EXPECT_EQ(diagListCount(), 1);
  EXPECT_EQ(text_registrySetCurrent(1), 0);
}

}  // namespace
