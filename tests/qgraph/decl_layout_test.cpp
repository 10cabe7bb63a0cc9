// Declaration diagram layout with the test host (6 units a character, 12 a
// line) and the property defaults: a region of three callers worked through
// in full, the placement of each outer region with its connector, the inner
// columns, region titles, node shapes and positions, and view values that
// are negative.
#include "qgraph/decl_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "tests/qgraph/decl_fixture.h"

namespace {

using Points = std::vector<int>;

// Each test writes a view text and a small C database through DeclFixture, lays out the diagram at
// function f and compares coordinates read back from the regions with fixed numbers. These numbers
// depend on each other: the character size of the test host sets the node size, which in turn
// moves the central node, the connectors and the outer size, so one changed default shows up in
// many expectations. Where a test switches an option, it calls diagRelayout before it reads the
// geometry again.
const std::vector<DeclEntity> kCalled = {{"f"}, {"a"}, {"b"}, {"c"}};
// Seen from f, the callby relation turns these three references round, so a, b and c become the
// nodes of the region.
const std::vector<DeclRef> kCallers = {{"a", "f"}, {"b", "f"}, {"c", "f"}};
// Put in front of a view, these let a test choose the end of the connector that carries the
// arrowhead. The tests expect Out to be in force until diagOptionSet selects In.
const char *const kDirections = "OPTION \"Direction\" = \"Out\" { Direction: Out; }\n"
                                "OPTION \"Direction\" = \"In\" { Direction: In; }\n";

TEST(DeclLayout, ThreeCallersLeftOfTheCentralNode) {
  DeclFixture t((kDirections + declView("SUBVIEW OuterLeft { Relation: c callby; Entity: c function; }")).c_str(),
                kCalled, kCallers);
  Diagram *d = t.diagram("f");
  ASSERT_NE(d->decl, nullptr);
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), (std::vector<std::string>{"a", "b", "c"}));
  // A one-letter text is 6 by 12, and a margin of 15 on every side makes the node 36 by 42.
  // Siblings stand 12 apart: the first ends at 79 and the second starts at 91.
  EXPECT_EQ(nodeBoxes(d, DECL_OUTER_LEFT), (Boxes{{10, 37, 46, 79}, {10, 91, 46, 133}, {10, 145, 46, 187}}));
  // The base point of a left region is at the right edge of its nodes, so their own x values run
  // from -36 to 0.
  EXPECT_EQ(region(d, DECL_OUTER_LEFT).baseX, 46);
  EXPECT_EQ(region(d, DECL_OUTER_LEFT).baseY, 37);
  EXPECT_EQ(centralBox(d), (Box{97, 10, 133, 52}));
  // Text offsets count from the node's own corner, not from the diagram's, which is why they are
  // 15 and not 112.
  EXPECT_EQ(textBox(d->decl->central), (Box{15, 15, 21, 27}));
  EXPECT_STREQ(d->decl->central->text, "f");
  // The line leaves the central node 4 below its top (10 + 4), turns at x 66, which is 20 from the
  // nodes, and ends 4 above the bottom of the last node (187 - 4). With Out the arrowhead sits at
  // the region's end.
  EXPECT_EQ(connector(d, DECL_OUTER_LEFT), (Points{97, 14, 66, 14, 66, 183, 46, 183, 46, 183, DECL_HEAD_LEFT}));
  // The border of 10 is added to the furthest edges: 133 + 10 to the right and 187 + 10 below.
  EXPECT_EQ(sizeOf(d), std::make_pair(143, 197));
  EXPECT_NE(diagOptionSet(d, "Direction", "In"), 0);
  diagRelayout(d);
  // In leaves all four points as they were and only moves the arrowhead to the central node,
  // pointing the other way.
  EXPECT_EQ(connector(d, DECL_OUTER_LEFT), (Points{97, 14, 66, 14, 66, 183, 46, 183, 97, 14, DECL_HEAD_RIGHT}));
}

TEST(DeclLayout, WithoutOuterRegionsTheCentralNodeStartsAtTheBorder) {
  DeclFixture t(declView("").c_str(), kCalled, kCallers);
  Diagram *d = t.diagram("f");
  EXPECT_EQ(centralBox(d), (Box{10, 10, 46, 52}));
  for (int i = 0; i < DECL_REGION_COUNT; i++) {
    EXPECT_EQ(region(d, i).present, 0) << i;
    // Eleven zeros, for eight coordinates and three arrowhead values: an absent region must leave
    // its connector blank.
    EXPECT_EQ(connector(d, i), Points(11, 0)) << i;
  }
  EXPECT_EQ(sizeOf(d), std::make_pair(56, 62));
}

// One caller "a" in one outer region: its node, the connector for Out and In, and the size.
TEST(DeclLayout, EachOuterRegionAloneWithItsConnector) {
  struct Case {
    int index;
    Box node;
    Box central;
    Points out, in;  // P0..P3 and the arrowhead
    int width, height;
  };
  // The side regions join 4 above the bottom of the node (79 - 4 = 75), while the upper ones join
  // 4 below its top (10 + 4 = 14). The upper center line has to go round the left side of both
  // nodes, at x 11, so there the two nodes move right to 31.
  const Case cases[] = {
      {DECL_OUTER_UPPER_LEFT, {10, 10, 46, 52}, {97, 82, 133, 124},
       {97, 86, 66, 86, 66, 14, 46, 14, 46, 14, DECL_HEAD_LEFT},
       {97, 86, 66, 86, 66, 14, 46, 14, 97, 86, DECL_HEAD_RIGHT}, 143, 134},
      {DECL_OUTER_UPPER_CENTER, {31, 10, 67, 52}, {31, 82, 67, 124},
       {31, 86, 11, 86, 11, 14, 31, 14, 31, 14, DECL_HEAD_RIGHT},
       {31, 86, 11, 86, 11, 14, 31, 14, 31, 86, DECL_HEAD_RIGHT}, 77, 134},
      {DECL_OUTER_UPPER_RIGHT, {97, 10, 133, 52}, {10, 82, 46, 124},
       {46, 86, 77, 86, 77, 14, 97, 14, 97, 14, DECL_HEAD_RIGHT},
       {46, 86, 77, 86, 77, 14, 97, 14, 46, 86, DECL_HEAD_LEFT}, 143, 134},
      {DECL_OUTER_LEFT, {10, 37, 46, 79}, {97, 10, 133, 52},
       {97, 14, 66, 14, 66, 75, 46, 75, 46, 75, DECL_HEAD_LEFT},
       {97, 14, 66, 14, 66, 75, 46, 75, 97, 14, DECL_HEAD_RIGHT}, 143, 89},
      {DECL_OUTER_RIGHT, {97, 37, 133, 79}, {10, 10, 46, 52},
       {46, 14, 77, 14, 77, 75, 97, 75, 97, 75, DECL_HEAD_RIGHT},
       {46, 14, 77, 14, 77, 75, 97, 75, 46, 14, DECL_HEAD_LEFT}, 143, 89},
  };
  for (const Case &c : cases) {
    const std::string name = decl_regionName(c.index);
    SCOPED_TRACE(name);
    // The region's name doubles as the sub-view's name, so one view text serves all five cases.
    DeclFixture t((kDirections + declView("SUBVIEW " + name + " { Relation: c callby; }")).c_str(), {{"f"}, {"a"}},
                  {{"a", "f"}});
    Diagram *d = t.diagram("f");
    EXPECT_EQ(nodeBoxes(d, c.index), Boxes{c.node});
    EXPECT_EQ(centralBox(d), c.central);
    EXPECT_EQ(connector(d, c.index), c.out);
    EXPECT_EQ(sizeOf(d), std::make_pair(c.width, c.height));
    diagOptionSet(d, "Direction", "In");
    diagRelayout(d);
    EXPECT_EQ(connector(d, c.index), c.in);
  }
}

TEST(DeclLayout, TwoLeftRegionsAttachTwoArrowWidthsApart) {
  DeclFixture t(declView("SUBVIEW OuterUpperLeft { Relation: c callby; }\n"
                         "SUBVIEW OuterLeft { Relation: c call; }")
                    .c_str(),
                {{"f"}, {"a"}, {"g"}}, {{"a", "f"}, {"f", "g"}});
  Diagram *d = t.diagram("f");
  DeclRegion &upper = region(d, DECL_OUTER_UPPER_LEFT), &left = region(d, DECL_OUTER_LEFT);
  EXPECT_EQ(upper.connectorY[0], d->decl->central->y1 + 4);
  // The upper region takes the first place, 4 below the top of the central node, and the left one
  // follows at 12, so the two lines do not run over each other.
  EXPECT_EQ(left.connectorY[0] - upper.connectorY[0], 8);
  EXPECT_EQ(left.connectorX[0], d->decl->central->x1);
}

TEST(DeclLayout, InnerRegionsStackInTheirColumnsInsideTheCentralNode) {
  DeclFixture t(declView("SUBVIEW UpperLeft { Relation: c callby; }\n"
                         "SUBVIEW LowerLeft { Relation: c callby; }\n"
                         "SUBVIEW MiddleRight { Relation: c callby; }")
                    .c_str(),
                {{"f"}, {"a"}}, {{"a", "f"}});
  Diagram *d = t.diagram("f");
  // nodeBoxes adds the central node's corner for inner regions. The column starts 30 below the
  // central text, which ends at 10 + 27 = 37.
  EXPECT_EQ(nodeBoxes(d, DECL_UPPER_LEFT), (Boxes{{10, 67, 46, 109}}));
  EXPECT_EQ(nodeBoxes(d, DECL_LOWER_LEFT), (Boxes{{10, 139, 46, 181}}));  // "DrawNonsib" below
  // Each column stacks on its own: with no upper right region, the middle right one starts as high
  // as the upper left one, and at 46 + 30 across.
  EXPECT_EQ(nodeBoxes(d, DECL_MIDDLE_RIGHT), (Boxes{{76, 67, 112, 109}}));
  EXPECT_EQ(centralBox(d), (Box{10, 10, 112, 196}));  // both columns side by side, "DrawNonsib" apart
  for (int i : {DECL_UPPER_LEFT, DECL_LOWER_LEFT, DECL_MIDDLE_RIGHT})
    EXPECT_EQ(connector(d, i), Points(11, 0)) << i;
  EXPECT_EQ(sizeOf(d), std::make_pair(122, 206));
}

TEST(DeclLayout, OuterRegionTitles) {
  struct Case {
    const char *name;
    std::string views;
    const char *title;  // null: none
    Box titleBox;
    int firstY, nodeWidth;
  };
  // The title is 9 characters of 6 units, so 54 wide, and it ends at the base point like the
  // nodes. It widens the node column from 36 to 54 and pushes the first node down to 32, which is
  // 20 below the title. A title given to the whole view is not passed on to its regions.
  const Case cases[] = {
      {"own title", declView("SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; }"), "Called By",
       {-54, 0, 0, 12}, 32, 54},
      {"title of the view only", declView("SUBVIEW OuterLeft { Relation: c callby; }", "Title: \"Whole\";"), nullptr,
       {0, 0, 0, 0}, 0, 36},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    DeclFixture t(c.views.c_str(), {{"f"}, {"a"}}, {{"a", "f"}});
    Diagram *d = t.diagram("f");
    DeclRegion &r = region(d, DECL_OUTER_LEFT);
    if (c.title) EXPECT_STREQ(r.title, c.title);
    else EXPECT_EQ(r.title, nullptr);
    EXPECT_EQ((Box{r.titleLeft, r.titleTop, r.titleRight, r.titleBottom}), c.titleBox);
    EXPECT_EQ(firstNode(d, DECL_OUTER_LEFT)->y1, c.firstY);
    EXPECT_EQ(r.nodeWidth, c.nodeWidth);
  }
}

// The same text "a" (6 × 12) in a right region under each shape, size and position.
TEST(DeclLayout, NodeGeometryByShapeSizeAndPosition) {
  struct Case {
    const char *properties;
    Box box;      // relative to the base point
    Box text;     // text offsets
  };
  // The slanted or round shapes add width on both sides but no height: 5 each for Hexagon, 8 for
  // Octagon and 7 for Oval. Double adds 3 on every side. In this right region InsideLine moves the
  // box 15 away from the base point and OverLine 15 towards the central node, with the text
  // offsets unchanged. An empty text still leaves a box of 30 by 30, the margins alone.
  const Case cases[] = {
      {"", {0, 0, 36, 42}, {15, 15, 21, 27}},
      {"Shape: Hexagon;", {0, 0, 46, 42}, {20, 15, 26, 27}},
      {"Shape: Octagon;", {0, 0, 52, 42}, {23, 15, 29, 27}},
      {"Shape: Oval;", {0, 0, 50, 42}, {22, 15, 28, 27}},
      {"Position: InsideLine;", {15, 0, 51, 42}, {15, 15, 21, 27}},
      {"Position: OverLine;", {-15, 0, 21, 42}, {15, 15, 21, 27}},
      {"Size: Double;", {0, 0, 42, 48}, {18, 18, 24, 30}},
      {"Name: \"[type]\";", {0, 0, 30, 30}, {15, 15, 15, 15}},  // a function without a type: nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.properties);
    DeclFixture t(declView(std::string("SUBVIEW OuterRight { Relation: c callby; ") + c.properties + " }").c_str(),
                  {{"f"}, {"a"}}, {{"a", "f"}});
    Diagram *d = t.diagram("f");
    DeclNode *node = firstNode(d, DECL_OUTER_RIGHT);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ((Box{node->x1, node->y1, node->x2, node->y2}), c.box);
    EXPECT_EQ(textBox(node), c.text);
  }
}

// Negative borders, gaps and offsets give odd sizes, never a fault.
TEST(DeclLayout, NegativeViewValues) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; DrawSib: -50; DrawNodeX: -40; DrawOffset: -9; "
                         "Position: InsideLine; }\n"
                         "SUBVIEW MiddleLeft { Relation: c callby; DrawNodeY: -30; }",
                         "DrawBorder: -100; DrawNonsib: -500; DrawArrowLength: -7; DrawArrowWidth: -3; "
                         "FontSize: -12; NameLength: -1; NameMaxLength: -5;")
                    .c_str(),
                kCalled, kCallers);
  Diagram *d = t.diagram("f");
  // The bound is the width that the same three callers get with the default values; the exact
  // boxes are left open.
  EXPECT_LT(sizeOf(d).first, 143);
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), (std::vector<std::string>{"a", "b", "c"}));
  // A second layout starts from a diagram that already holds geometry made from these values.
  diagRelayout(d);
  EXPECT_LT(sizeOf(d).first, 143);
}

}  // namespace
