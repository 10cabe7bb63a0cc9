// Tree layout with the test host (6 units per character, 12 per line) and
// the property defaults: boxes, markers, connectors and sizes of the
// crossing and non-crossing layouts in each orientation; placement edges
// (a parent taller than its children, connectors snapped straight, the
// spare room of a level, sorting, the thick form of a highlighted
// relation); labels and text rectangles; levels hidden and shown again
// without a rebuild; and the guards (no build yet, a very long call chain,
// an abort, negative lengths).
#include "qgraph/tree_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qgraph/diagram.h"
#include "qgraph/text_fit.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_interaction.h"
#include "qgraph/view_options.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Options = std::vector<std::pair<const char *, const char *>>;

// Views with an option for every setting a case changes; the first value of each is the default.
const char *const kLayoutViews =
    "OPTION \"Layout\" = \"NonCrossing\" { Layout: NonCrossing; }\n"
    "OPTION \"Layout\" = \"Crossing\" { Layout: Crossing; }\n"
    "OPTION \"Layout\" = \"Vert\" { Layout: VertNonCrossing; }\n"
    "OPTION \"Orientation\" = \"None\";\n"
    "OPTION \"Orientation\" = \"LeftToRight\" { Orientation: LeftToRight; }\n"
    "OPTION \"Orientation\" = \"RightToLeft\" { Orientation: RightToLeft; }\n"
    "OPTION \"Orientation\" = \"TopToBottom\" { Orientation: TopToBottom; }\n"
    "OPTION \"Orientation\" = \"BottomToTop\" { Orientation: BottomToTop; }\n"
    "OPTION \"Level\" [Relayout] = \"All Levels\" { Level: 0; }\n"
    "OPTION \"Level\" [Relayout] = \"2 Levels\" { Level: 2; }\n"
    "OPTION \"Level\" [Relayout] = \"3 Levels\" { Level: 3; }\n"
    "OPTION \"Short\" = \"Off\";\n"
    "OPTION \"Short\" = \"On\" { NameLength: 5; }\n"
    "OPTION \"Seg2\" = \"60\";\n"
    "OPTION \"Seg2\" = \"0\" { DrawSeg2: 0; }\n"
    "OPTION \"Sort\" = \"Off\";\n"
    "OPTION \"Sort\" = \"On\" { Sort: True; }\n"
    "OPTION \"Shape\" = \"Rectangle\";\n"
    "OPTION \"Shape\" = \"Oval\" { Shape: Oval; }\n"
    "OPTION \"Shape\" = \"Double\" { Size: Double; }\n"
    "OPTION \"Filename\" = \"Off\";\n"
    "OPTION \"Filename\" = \"On\" { Filename: \"  [name]\"; }\n"
    "OPTION \"Title\" = \"Plain\";\n"
    "OPTION \"Title\" = \"Lines\" { Title: \"Calls  of\n[name]\"; }\n"
    "OPTION \"Negative\" = \"Off\";\n"
    "OPTION \"Negative\" = \"On\" { DrawBorder: -10; DrawNodeX: -15; DrawSib: -40; DrawSeg2: -100;\n"
    "  DrawRow: -200; DrawDouble: -3; ExpandSize: -7; Size: Double; }\n"
    "OPTION \"Huge\" = \"Off\";\n"
    "OPTION \"Huge\" = \"On\" { DrawBorder: 2000000000; DrawSeg2: 2000000000; DrawSib: 2000000000;\n"
    "  FontSize: 2000000000; Shape: Oval; }\n"
    "OPTION \"Virtual\" = \"Off\" { VirtualCall: False; }\n"
    "OPTION \"Virtual\" = \"On\" { VirtualCall: True; }\n"
    "OPTION \"VirtualShape\" = \"Default\";\n"
    "OPTION \"VirtualShape\" = \"Oval\" { VirtualCallShape: Oval; }\n"
    "Tree VIEW \"Calls\" { StartEntity: c function; Relation: c call; Entity: c function; }\n"
    "Tree VIEW \"Members\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
    "  SUBVIEW { Relation: c define; Entity: c function; } }\n";

class LayoutFixture : public TreeFixture {
 public:
  // Differs from TreeFixture in the view text alone. The default language is C; cases with virtual
  // calls pass 4 for C++.
  LayoutFixture(const std::vector<std::string> &functions, const std::vector<Call> &calls, int language = 3)
      : TreeFixture(functions, calls, language, kLayoutViews) {}
};

// The corners as x1,y1,x2,y2 in diagram coordinates, with y growing downwards.
std::string box(TreeDiagNode *n) {
  return std::to_string(n->x1) + "," + std::to_string(n->y1) + "," + std::to_string(n->x2) + "," +
         std::to_string(n->y2);
}

// One line per drawn node in list order: name, box and the marker when it has one.
Lines boxes(Diagram *d) {
  Lines lines;
  for (LsElement *e = d->tree->nodes->first; e; e = e->next) {
    auto *n = static_cast<TreeDiagNode *>(e->datum);
    if (!tree_nodeIsDrawn(n)) continue;
    std::string line = nodeName(n) + " " + box(n);
    // The marker lies just outside the box, on the side of the children: 4 units past the edge in
    // the cases below, as 68 for a box that ends at 64.
    if (n->expandState != TREE_NO_MARKER) line += " m" + std::to_string(n->markerX) + "," + std::to_string(n->markerY);
    lines.push_back(line);
  }
  return lines;
}

std::string pointList(const int *x, const int *y, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += (i ? " " : "") + std::to_string(x[i]) + "," + std::to_string(y[i]);
  return s;
}

// The four stored points of every drawn relation.
Lines points(Diagram *d) {
  Lines lines;
  for (LsElement *e = d->tree->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    // These are the raw points, always four, so a segment of length 0 shows as a repeated point.
    // tree_relationPoints drops such repeats.
    if (tree_relationIsDrawn(r)) lines.push_back(pointList(r->x, r->y, 4));
  }
  return lines;
}

std::string size(Diagram *d) {
  // Starting from -1 tells a size that was not set from a real size of 0x0.
  int w = -1, h = -1;
  diagSize(d, &w, &h);
  return std::to_string(w) + "x" + std::to_string(h);
}

// The tree must have a relation. Relations are in creation order, so for kMainABCalls this is main
// to a.
TreeDiagRelation *firstRelation(Diagram *d) { return static_cast<TreeDiagRelation *>(d->tree->relations->first->datum); }

// The two children differ in width, 36 against 42, so a layout that aligns the wrong edge gives
// other numbers: from right to left both end at x 52 but start at 16 and 10.
const std::vector<std::string> kMainAB = {"main", "a", "bb"};
const std::vector<Call> kMainABCalls = {{"main", "a"}, {"main", "bb"}};

// Every graph here is small enough to check by hand. A one-line box is the text plus 15 on each
// side, so main is 24 + 30 = 54 wide and 12 + 30 = 42 high, and with a border of 10 around it the
// diagram is 74x62.
TEST(TreeLayout, Geometry) {
  struct Case {
    const char *name;
    std::vector<std::string> functions;
    std::vector<Call> calls;
    Options options;
    Lines boxes, points;
    std::string size;
  };
  // Non-crossing, left to right: a and bb are 42 high and 12 apart, so they cover y 10 to 106 with
  // the middle at 58, and main is centred there at 37 to 79. The connector has segments of 15, 60
  // and 15, which puts the children at 64 + 90 = 154. Without an orientation the segments are 25,
  // 60 and 5, with the same total. The reversed orientations mirror the boxes in the full size,
  // 206 - 64 = 142, and list the points from the child to the parent.
  const Case cases[] = {
      {"main alone, non-crossing", {"main"}, {}, {}, {"main 10,10,64,52"}, {}, "74x62"},
      {"main alone, crossing", {"main"}, {}, {{"Layout", "Crossing"}}, {"main 10,10,64,52"}, {}, "74x62"},
      {"non-crossing, left to right", kMainAB, kMainABCalls, {{"Orientation", "LeftToRight"}},
       {"main 10,37,64,79 m68,58", "a 154,10,190,52", "bb 154,64,196,106"},
       {"64,58 79,58 139,31 154,31", "64,58 79,58 139,85 154,85"}, "206x116"},
      {"non-crossing without orientation: the third segment first", kMainAB, kMainABCalls, {},
       {"main 10,37,64,79 m68,58", "a 154,10,190,52", "bb 154,64,196,106"},
       {"64,58 89,58 149,31 154,31", "64,58 89,58 149,85 154,85"}, "206x116"},
      {"crossing, left to right", kMainAB, kMainABCalls, {{"Layout", "Crossing"}, {"Orientation", "LeftToRight"}},
       {"main 10,37,64,79 m68,58", "a 148,10,184,52", "bb 148,64,190,106"},
       {"64,58 68,58 148,31 148,31", "64,58 68,58 148,85 148,85"}, "200x116"},
      {"crossing, right to left", kMainAB, kMainABCalls, {{"Layout", "Crossing"}, {"Orientation", "RightToLeft"}},
       {"main 136,37,190,79 m132,58", "a 16,10,52,52", "bb 10,64,52,106"},
       {"52,31 52,31 132,58 136,58", "52,85 52,85 132,58 136,58"}, "200x116"},
      {"crossing, bottom to top is right to left", kMainAB, kMainABCalls,
       {{"Layout", "Crossing"}, {"Orientation", "BottomToTop"}},
       {"main 136,37,190,79 m132,58", "a 16,10,52,52", "bb 10,64,52,106"},
       {"52,31 52,31 132,58 136,58", "52,85 52,85 132,58 136,58"}, "200x116"},
      {"non-crossing, right to left", kMainAB, kMainABCalls, {{"Orientation", "RightToLeft"}},
       {"main 142,37,196,79 m138,58", "a 16,10,52,52", "bb 10,64,52,106"},
       {"52,31 57,31 117,58 142,58", "52,85 57,85 117,58 142,58"}, "206x116"},
      {"vertical, top to bottom", kMainAB, kMainABCalls, {{"Layout", "Vert"}, {"Orientation", "TopToBottom"}},
       {"main 28,10,82,52 m55,56", "a 10,142,46,184", "bb 58,142,100,184"},
       {"55,52 55,67 28,127 28,142", "55,52 55,67 79,127 79,142"}, "110x194"},
      {"vertical, bottom to top", kMainAB, kMainABCalls, {{"Layout", "Vert"}, {"Orientation", "BottomToTop"}},
       {"main 28,142,82,184 m55,138", "a 10,10,46,52", "bb 58,10,100,52"},
       {"28,52 28,57 55,117 55,142", "79,52 79,57 55,117 55,142"}, "110x194"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LayoutFixture t(c.functions, c.calls);
    Diagram *d = t.diagram(c.functions[0].c_str(), c.options);
    EXPECT_EQ(boxes(d), c.boxes);
    // An empty list is a real expectation here: a lone function has no connectors.
    EXPECT_EQ(points(d), c.points);
    EXPECT_EQ(size(d), c.size);
    // The text rectangle is relative to the corner of the box, so it is the same in every case,
    // wherever the root is placed: 15 + 24 = 39 across and 15 + 12 = 27 down.
    TreeDiagNode *root = d->tree->root;
    EXPECT_EQ(std::to_string(root->textLeft) + "," + std::to_string(root->textTop) + "," +
                  std::to_string(root->textRight) + "," + std::to_string(root->textBottom),
              "15,15,39,27");
  }
}

// Crossing from left to right has a last segment of length 0: its third and fourth points are both
// 148,31, which leaves three. Non-crossing has four distinct points and keeps them all.
TEST(TreeLayout, RelationPointsDropRepeatedPoints) {
  struct Case {
    const char *layout;
    int count;
  };
  for (const Case &c : {Case{"Crossing", 3}, Case{"NonCrossing", 4}}) {
    SCOPED_TRACE(c.layout);
    LayoutFixture t(kMainAB, kMainABCalls);
    Diagram *d = t.diagram("main", {{"Layout", c.layout}, {"Orientation", "LeftToRight"}});
    int *x = nullptr, *y = nullptr;
    // The last argument asks for the thick form, which needs a width above 1; this relation is not
    // highlighted, so both calls give the same count.
    EXPECT_EQ(tree_relationPoints(d->tree, firstRelation(d), &x, &y, 1), c.count);  // width 1: no band
    EXPECT_EQ(tree_relationPoints(d->tree, firstRelation(d), &x, &y, 0), c.count);
    EXPECT_EQ(tree_relationPoints(nullptr, nullptr, &x, &y, 0), 0);
  }
}

// A width of 5 is drawn as five parallel strands in one continuous line: the middle, then +1
// backwards, -1 forwards, +2 backwards and -2 forwards. Going back and forth keeps the line from
// jumping between strands. Four points therefore give 20 and three give 15. The strands are
// shifted in y when the tree runs sideways and in x when it is vertical.
TEST(TreeLayout, ThickFormOfAHighlightedRelation) {
  struct Case {
    const char *name;
    Options options;
    std::string points;
  };
  const Case cases[] = {
      {"across y", {{"Orientation", "LeftToRight"}},
       "64,58 79,58 139,31 154,31 "
       "154,32 139,32 79,59 64,59 64,57 79,57 139,30 154,30 154,33 139,33 79,60 64,60 64,56 79,56 139,29 154,29"},
      {"across x when vertical", {{"Layout", "Vert"}, {"Orientation", "TopToBottom"}},
       "55,52 55,67 28,127 28,142 "
       "29,142 29,127 56,67 56,52 54,52 54,67 27,127 27,142 30,142 30,127 57,67 57,52 53,52 53,67 26,127 26,142"},
      {"three points give fifteen", {{"Layout", "Crossing"}, {"Orientation", "LeftToRight"}},
       "64,58 68,58 148,31 148,32 68,59 64,59 64,57 68,57 148,30 148,33 68,60 64,60 64,56 68,56 148,29"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LayoutFixture t(kMainAB, kMainABCalls);
    Diagram *d = t.diagram("main", c.options);
    // The highlight must come before the points are read, as it sets the width that the thick form
    // depends on.
    tree_highlightPaths(d->tree, nodeOf(d, "a"));
    TreeDiagRelation *r = firstRelation(d);
    EXPECT_EQ(r->width, 5);
    int *x = nullptr, *y = nullptr;
    int n = tree_relationPoints(d->tree, r, &x, &y, 1);
    EXPECT_EQ(pointList(x, y, n), c.points);
  }
}

// Line height 13: odd heights, so that centring a parent on its child can come out one unit off.
class OddLineHost : public RecordingHost {
 public:
  // The base host returns 12 for each line, so height / 12 is the number of lines and each line
  // gains one unit: two lines give 24 + 2 = 26.
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override {
    RecordingHost::TextSize(text, width, height, textColor, backgroundColor);
    *height += *height / 12;
  }
};

// These cases cover placement that the small trees of Geometry do not reach: parents larger than
// their children, levels with boxes of unequal width, and sorting.
TEST(TreeLayout, PlacementEdges) {
  struct Case {
    const char *name;
    std::vector<std::string> functions;
    std::vector<Call> calls;
    Options options;
    bool oddHost;
    // Empty points mean here that the connectors are not compared; the sorting cases leave them
    // out because the boxes already show the order.
    Lines boxes, points;
    std::string size;
  };
  // Sorted without case this gives a, b, B, C: b and B compare equal and keep the order of their
  // calls. The boxes are listed in creation order, so the sorting shows in y: a at 10, b at 64, B
  // at 118 and C at 172.
  const std::vector<std::string> sorted = {"main", "b", "C", "B", "a"};
  const std::vector<Call> sortedCalls = {{"main", "b"}, {"main", "C"}, {"main", "B"}, {"main", "a"}};
  // Three lines make the first parent 36 + 30 = 66 high, y 10 to 76 with the middle at 43, so its
  // child of height 42 moves down to 22. With the odd host the parent's middle is 38 and the
  // child's 37, and the connector stays at 38 all the way. For spare room, bb is 6 wider than a
  // and sets where the next level starts, so the connector of a is 6 longer: its middle segment is
  // 66 instead of 60, or, with DrawSeg2 at 0, its first is 21 instead of 15.
  const Case cases[] = {
      {"a parent taller than its children pushes them down", {"aaaaabbbbbccccc", "a", "b"},
       {{"aaaaabbbbbccccc", "a"}, {"a", "b"}}, {{"Short", "On"}, {"Orientation", "LeftToRight"}}, false,
       {"aaaaabbbbbccccc 10,10,70,76 m74,43", "a 160,22,196,64 m200,43", "b 286,22,322,64"},
       {"70,43 85,43 145,43 160,43", "196,43 211,43 271,43 286,43"}, "332x86"},
      {"the same parent on one line", {"aaaaabbbbbccccc", "a", "b"}, {{"aaaaabbbbbccccc", "a"}, {"a", "b"}},
       {{"Orientation", "LeftToRight"}}, false,
       {"aaaaabbbbbccccc 10,10,130,52 m134,31", "a 220,10,256,52 m260,31", "b 346,10,382,52"},
       {"130,31 145,31 205,31 220,31", "256,31 271,31 331,31 346,31"}, "392x62"},
      {"vertical: a parent wider than its children pushes them right", {"aaaaabbbbbccccc", "a", "b"},
       {{"aaaaabbbbbccccc", "a"}, {"a", "b"}}, {{"Layout", "Vert"}, {"Orientation", "TopToBottom"}}, false,
       {"aaaaabbbbbccccc 10,10,130,52 m70,56", "a 52,142,88,184 m70,188", "b 52,274,88,316"},
       {"70,52 70,67 70,127 70,142", "70,184 70,199 70,259 70,274"}, "140x326"},
      {"a child one unit off its parent's middle gets a straight connector", {"aaaaabbbbb", "a"},
       {{"aaaaabbbbb", "a"}}, {{"Short", "On"}, {"Orientation", "LeftToRight"}}, true,
       {"aaaaabbbbb 10,10,70,66 m74,38", "a 160,16,196,59"}, {"70,38 85,38 145,38 160,38"}, "206x76"},
      {"spare room of a level goes into the middle segment", {"main", "a", "bb", "x", "y"},
       {{"main", "a"}, {"main", "bb"}, {"a", "x"}, {"bb", "y"}}, {{"Orientation", "LeftToRight"}}, false,
       {"main 10,46,64,88 m68,67", "a 154,10,190,52 m194,31", "bb 154,82,196,124 m200,103", "x 286,10,322,52",
        "y 286,82,322,124"},
       {"64,67 79,67 139,31 154,31", "64,67 79,67 139,103 154,103", "190,31 205,31 271,31 286,31",
        "196,103 211,103 271,103 286,103"},
       "332x134"},
      {"without a middle segment, into the first", {"main", "a", "bb", "x", "y"},
       {{"main", "a"}, {"main", "bb"}, {"a", "x"}, {"bb", "y"}}, {{"Orientation", "LeftToRight"}, {"Seg2", "0"}},
       false,
       {"main 10,46,64,88 m68,67", "a 94,10,130,52 m134,31", "bb 94,82,136,124 m140,103", "x 166,10,202,52",
        "y 166,82,202,124"},
       {"64,67 79,67 79,31 94,31", "64,67 79,67 79,103 94,103", "130,31 151,31 151,31 166,31",
        "136,103 151,103 151,103 166,103"},
       "212x134"},
      {"sorted by label without case, equal labels in relation order", sorted, sortedCalls, {{"Sort", "On"}}, false,
       {"main 10,91,64,133 m68,112", "b 154,64,190,106", "C 154,172,190,214", "B 154,118,190,160",
        "a 154,10,190,52"},
       {}, "200x224"},
      {"unsorted: relation order", sorted, sortedCalls, {}, false,
       {"main 10,91,64,133 m68,112", "b 154,10,190,52", "C 154,64,190,106", "B 154,118,190,160",
        "a 154,172,190,214"},
       {}, "200x224"},
      {"crossing sorted", sorted, sortedCalls, {{"Sort", "On"}, {"Layout", "Crossing"}}, false,
       {"main 10,91,64,133 m68,112", "b 148,64,184,106", "C 148,172,184,214", "B 148,118,184,160",
        "a 148,10,184,52"},
       {}, "194x224"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LayoutFixture t(c.functions, c.calls);
    // A null host makes the fixture use a plain RecordingHost.
    Diagram *d = t.diagram(c.functions[0].c_str(), c.options, "Calls", c.oddHost ? new OddLineHost : nullptr);
    EXPECT_EQ(boxes(d), c.boxes);
    if (!c.points.empty()) {
      EXPECT_EQ(points(d), c.points);
    }
    EXPECT_EQ(size(d), c.size);
  }
}

// The text rectangle as left, top, right, bottom, measured from the corner of the box.
std::string offsets(TreeDiagNode *n) {
  return std::to_string(n->textLeft) + "," + std::to_string(n->textTop) + "," + std::to_string(n->textRight) + "," +
         std::to_string(n->textBottom);
}

// Follows a label from its text to its rectangle and then to its box, since each size is derived
// from the one before it.
TEST(TreeLayout, Texts) {
  struct Case {
    const char *name;
    std::vector<std::string> functions;
    std::vector<Call> calls;
    Options options;
    const char *node;
    std::string label, offsets, box;
    int shape;
  };
  // With the file name the label has 13 characters, 78 units, so the text ends at 15 + 78 = 93 and
  // the box is 108 wide. An oval moves the text in by 7 and widens the box by 15. A double border
  // adds 3 on each side: the text starts at 18 and the box is 60 by 48. A dispatch node shows
  // VIRTUAL instead of its entity's name and by default has no shape, yet its box has the usual
  // margins: 42 + 30 = 72.
  const Case cases[] = {
      {"one line", {"aaaaabbbbbccccc"}, {}, {}, "aaaaabbbbbccccc", "aaaaabbbbbccccc", "15,15,105,27",
       "10,10,130,52", DIAG_SHAPE_RECTANGLE},
      {"wrapped into three lines", {"aaaaabbbbbccccc"}, {}, {{"Short", "On"}}, "aaaaabbbbbccccc",
       "aaaaa\nbbbbb\nccccc", "15,15,45,51", "10,10,70,76", DIAG_SHAPE_RECTANGLE},
      {"the container's name appended", {"main"}, {}, {{"Filename", "On"}}, "main", "main  calls.c",
       "15,15,93,27", "10,10,118,52", DIAG_SHAPE_RECTANGLE},
      {"an oval moves the text in", {"main"}, {}, {{"Shape", "Oval"}}, "main", "main", "22,15,46,27",
       "10,10,79,52", DIAG_SHAPE_OVAL},
      {"a double border", {"main"}, {}, {{"Shape", "Double"}}, "main", "main", "18,18,42,30", "10,10,70,58",
       DIAG_SHAPE_RECTANGLE},
      {"a dispatch node of C++", {"x", "B::m", "D::m"},
       {{"D::m", "B::m", "c overrides"}, {"x", "B::m", "c call virtual"}}, {{"Virtual", "On"}}, "B::m", "VIRTUAL",
       "15,15,57,27", "136,37,208,79", DIAG_SHAPE_NONE},
      {"a dispatch node's shape", {"x", "B::m", "D::m"},
       {{"D::m", "B::m", "c overrides"}, {"x", "B::m", "c call virtual"}}, {{"Virtual", "On"}, {"VirtualShape", "Oval"}},
       "B::m", "VIRTUAL", "22,15,64,27", "136,37,223,79", DIAG_SHAPE_OVAL},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Language 4 is C++, which the override and virtual call cases need; the plain cases give the
    // same numbers in it.
    LayoutFixture t(c.functions, c.calls, 4);
    Diagram *d = t.diagram(c.functions[0].c_str(), c.options);
    // Without a skip this is the first node created for the entity; for B::m that is the dispatch
    // node, which the VIRTUAL label confirms.
    TreeDiagNode *n = nodeOf(d, c.node);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->label, c.label);
    EXPECT_EQ(offsets(n), c.offsets);
    EXPECT_EQ(box(n), c.box);
    EXPECT_EQ(n->shape, c.shape);
  }
}

// Entities found by the SUBVIEW are lines inside the box of main, not nodes of their own. They
// start at y 42, 15 below the label that ends at 27, and follow each other 12 apart without a gap.
// The text rectangle ends at 81, 15 below the last line, and the box adds its usual margin of 15
// to that: 10 + 81 + 15 = 106.
TEST(TreeLayout, SubEntityLines) {
  LayoutFixture t({"main", "x", "yy"}, {{"main", "x", "c define"}, {"main", "yy", "c define"}});
  Diagram *d = t.diagram("main", {}, "Members");
  TreeDiagNode *main = d->tree->root;
  // Stops here if the list is not as expected, because the loop below reads it directly.
  ASSERT_EQ(lsCount(main->subs), 2);
  Lines lines;
  for (LsElement *e = main->subs->first; e; e = e->next) {
    auto *sub = static_cast<TreeDiagSub *>(e->datum);
    lines.push_back(std::string(sub->text) + " " + std::to_string(sub->left) + "," + std::to_string(sub->top) + "," +
                    std::to_string(sub->right) + "," + std::to_string(sub->bottom));
  }
  EXPECT_EQ(lines, (Lines{"x 15,42,21,54", "yy 15,54,27,66"}));
  EXPECT_EQ(offsets(main), "15,15,42,81");
  EXPECT_EQ(box(main), "10,10,67,106");
}

// Without a Title setting the title is the entity's name. In a Title text [name] is replaced, and
// the two spaces and the line break each become a single space.
TEST(TreeLayout, Title) {
  struct Case {
    const char *option;
    const char *title;
  };
  for (const Case &c : {Case{"Plain", "main"}, Case{"Lines", "Calls of main"}}) {
    LayoutFixture t({"main"}, {});
    Diagram *d = t.diagram("main", {{"Title", c.option}});
    EXPECT_STREQ(d->tree->title, c.title);
  }
}

// A dispatch node's label names the dispatch of its entity's language.
TEST(TreeLayout, DispatchLabelsOfEachLanguage) {
  // One row per language: its source file, a method in it, and the view file that has to supply a
  // "Calls" view for that kind of entity.
  struct Case {
    const char *file, *fileKind, *method, *kind, *config;
    const char *label;
  };
  const Case cases[] = {
      {"m.c", "c code file", "cm", "c function", "c.cfg", "VIRTUAL"},
      {"m.adb", "ada file", "am", "ada procedure", "ada.cfg", "DISPATCH"},
      {"M.java", "java file", "jm", "java method public member", "java.cfg", "DYNAMIC"},
  };
  ViewHome home;
  // The same view name goes into each language's own file, so the lookup by entity below must find
  // the one that fits the entity.
  for (const Case &c : cases)
    home.write(c.config, std::string("Tree VIEW \"Calls\" { StartEntity: ") + c.kind + "; }\n");
  DbFixture db(0, QDB_LANG_ADA | QDB_LANG_C | QDB_LANG_JAVA);
  db.begin();
  for (const Case &c : cases) {
    db.file(c.file, c.fileKind);
    db.entity(c.method, c.kind);
    db.endFile();
  }
  db.end();
  // The same order as in TreeFixture: the database is filled, its opening is signalled, and then
  // the view files are loaded.
  kindSignalDbOpen();
  ASSERT_EQ(home.reload(), 0);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    QdbEntity *entity = dbEntity(c.method);
    ASSERT_NE(entity, nullptr);
    Diagram *d = diagNew(viewlogConfigForEntity(viewlogLookup("Calls"), entity), entity, nullptr, new RecordingHost, 0);
    ASSERT_NE(d, nullptr);
    diagReload(d, 0);
    EXPECT_STREQ(d->tree->root->label, c.method);
    // None of these entities has a virtual call, so the node is turned into a dispatch node by
    // hand. A relayout is enough to show it, as labels and shapes are worked out again in each
    // layout; a reload would build new nodes and lose the mark.
    d->tree->root->dispatchKind = 1;
    diagRelayout(d);
    EXPECT_STREQ(d->tree->root->label, c.label);
    EXPECT_EQ(d->tree->root->shape, DIAG_SHAPE_NONE);
  }
  // There is no TreeFixture here to do this in its destructor. The diagrams must go before db and
  // home, which are destroyed at the end of the test.
  diagListClear();
}

// A chain of five functions makes the depth limit easy to read. The level counts calls below the
// root, so "2 Levels" draws depths 1 to 3, and b at depth 3 gets "-" because its child is now
// hidden.
TEST(TreeLayout, LevelsHiddenAndShownWithoutARebuild) {
  LayoutFixture t({"main", "a", "b", "c", "d"}, {{"main", "a"}, {"a", "b"}, {"b", "c"}, {"c", "d"}});
  Diagram *d = t.diagram("main", {{"Level", "All Levels"}});
  EXPECT_EQ(treeLines(d), (Lines{"main 1 +", "a 2 +", "b 3 +", "c 4 +", "d 5"}));
  // The root is kept to prove that no rebuild happens: the same node must still be there after
  // every step.
  TreeDiagNode *first = d->tree->root;
  struct Step {
    const char *level;
    Lines nodes;
    int drawn;
  };
  // The steps run on one diagram, each starting from what the last one left. Going from 2 to 3
  // levels must show c again, and the last step must bring back the markers and nodes of the first
  // layout.
  const Step steps[] = {
      {"2 Levels", {"main 1 +", "a 2 +", "b 3 -", "c 4 hidden -", "d 5 hidden"}, 3},
      {"3 Levels", {"main 1 +", "a 2 +", "b 3 +", "c 4 -", "d 5 hidden"}, 4},
      {"All Levels", {"main 1 +", "a 2 +", "b 3 +", "c 4 +", "d 5"}, 5},
  };
  for (const Step &s : steps) {
    SCOPED_TRACE(s.level);
    // The result comes from the [Relayout] tag on the option in the view text and tells the caller
    // that a new layout will do.
    EXPECT_EQ(diagOptionSet(d, "Level", s.level), OPTION_RELAYOUT);
    diagRelayout(d);
    EXPECT_EQ(d->tree->root, first);
    EXPECT_EQ(treeLines(d), s.nodes);
    EXPECT_EQ(static_cast<int>(boxes(d).size()), s.drawn);
  }
}

// The diagram is made without diagReload, so there is a tree object but no nodes. A relayout must
// then leave size and title unset and report no progress to the host.
TEST(TreeLayout, LayoutBeforeAnyBuild) {
  LayoutFixture t({"main"}, {});
  QdbEntity *main = dbEntity("main");
  auto *host = new RecordingHost;
  Diagram *d = diagNew(t.view("Calls", main), main, nullptr, host, 0);
  ASSERT_NE(d, nullptr);
  diagRelayout(d);
  EXPECT_EQ(size(d), "0x0");
  EXPECT_EQ(d->tree->title, nullptr);
  EXPECT_TRUE(host->reports.empty());
}

// The graph is wide rather than deep, one root with 299 children, so that the text pass has enough
// nodes to report progress more than once.
TEST(TreeLayout, AbortDuringTheTextPassEmptiesTheTree) {
  std::vector<std::string> functions{"main"};
  std::vector<Call> calls;
  for (int i = 1; i < 300; i++) functions.push_back("f" + std::to_string(i));
  for (size_t i = 1; i < functions.size(); i++) calls.push_back({"main", functions[i].c_str()});
  LayoutFixture t(functions, calls);
  auto *host = new RecordingHost;
  Diagram *d = t.diagram("main", {}, "Calls", host);
  ASSERT_EQ(lsCount(d->tree->nodes), 300);
  // Drops the reports of the build, so that the count for the abort starts with the relayout.
  host->reports.clear();
  host->abortTarget = d;
  host->abortAtReport = 3;  // "Layout Graph" at 0%, then the second step of the text pass
  diagRelayout(d);
  // Exactly three reports: once the abort is seen, the layout must not go on to report further
  // steps.
  EXPECT_EQ(host->reports.size(), 3u);
  EXPECT_EQ(host->reports[0].second, "Layout Graph");
  EXPECT_EQ(diagAborted(d), 1);
  // An aborted layout leaves no half-placed nodes behind: the root, the nodes and the size are all
  // cleared, while the diagram itself remains and can be asked for its state.
  EXPECT_EQ(d->tree->root, nullptr);
  EXPECT_EQ(lsCount(d->tree->nodes), 0);
  EXPECT_EQ(size(d), "0x0");
}

// Lengths from a view file that are negative or far too large lay out without a fault.
TEST(TreeLayout, OddLengthsDoNotBreakTheLayout) {
  // All three layouts run with both sets of lengths, and right to left so that the mirroring also
  // works on them. The exact positions are not compared, just that all three nodes are still there
  // and drawn.
  for (const char *layout : {"Crossing", "NonCrossing", "Vert"}) {
    for (const char *option : {"Negative", "Huge"}) {
      SCOPED_TRACE(std::string(layout) + " " + option);
      LayoutFixture t(kMainAB, kMainABCalls);
      Diagram *d = t.diagram("main", {{"Layout", layout}, {option, "On"}, {"Orientation", "RightToLeft"}});
      EXPECT_EQ(lsCount(d->tree->nodes), 3);
      EXPECT_EQ(boxes(d).size(), 3u);
      int *x = nullptr, *y = nullptr;
      // Highlighting the root puts both of its calls on the path, so the first relation has a
      // width of 5. The thick form then has five strands, whose total is a multiple of 5 however
      // many repeated points were dropped.
      tree_highlightPaths(d->tree, d->tree->root);
      EXPECT_EQ(tree_relationPoints(d->tree, firstRelation(d), &x, &y, 1) % 5, 0);
    }
  }
}

// A chain of 20,000 calls: every walk of the layout goes as deep as the chain. The root's long name
// makes the non-crossing layouts move the whole chain once; the others fit in five characters.
TEST(TreeLayout, LongCallChainAtAllLevels) {
  const int length = 20000;
  std::vector<std::string> functions{"aaaaabbbbbccccc"};
  char name[16];
  for (int i = 1; i < length; i++) {
    // Hexadecimal keeps the names short: the last number, 19999, is 4e1f, so its name is x4e1f
    // with five characters. In decimal it would have six and be wrapped when NameLength is 5,
    // which would change the heights expected below.
    snprintf(name, sizeof name, "x%x", i);
    functions.push_back(name);
  }
  std::vector<Call> calls;
  // The names are complete by now, so the pointers stored in the calls stay valid until the
  // fixture has written them.
  for (int i = 0; i + 1 < length; i++) calls.push_back({functions[i].c_str(), functions[i + 1].c_str()});
  LayoutFixture t(functions, calls);
  // The layout must be the first option of each case, because the loop below reads it from there
  // to choose its checks.
  const Options cases[] = {
      {{"Layout", "Crossing"}},
      {{"Layout", "NonCrossing"}, {"Short", "On"}, {"Orientation", "LeftToRight"}},
      {{"Layout", "Vert"}, {"Orientation", "BottomToTop"}},
  };
  for (const Options &c : cases) {
    std::string layout = c[0].second;
    SCOPED_TRACE(layout);
    Options options = c;
    options.emplace_back("Level", "All Levels");
    Diagram *d = t.diagram(functions[0].c_str(), options);
    ASSERT_EQ(lsCount(d->tree->nodes), length);
    TreeDiagNode *root = d->tree->root;
    // Creation order follows the chain here, so the second and the last node of the list are the
    // callee of the root and the deepest function.
    auto *second = static_cast<TreeDiagNode *>(d->tree->nodes->first->next->datum);
    auto *last = static_cast<TreeDiagNode *>(d->tree->nodes->last->datum);
    EXPECT_TRUE(tree_nodeIsDrawn(last));
    if (layout == "Crossing") {
      EXPECT_EQ(last->y1, 10);
      // The diagram ends 10 units after the deepest box, so the width takes in the whole chain.
      EXPECT_EQ(d->tree->width, last->x2 + 10);
    } else if (layout == "NonCrossing") {  // pushed down by the root's three lines
      EXPECT_EQ(root->y1, 10);
      // The root is 36 + 30 = 66 high with its middle at 43, and a one-line box of 42 centred on
      // it starts at 22. The last node must have moved by the same amount as the second.
      EXPECT_EQ(second->y1, 22);
      EXPECT_EQ(last->y1, 22);
      EXPECT_EQ(d->tree->width, last->x2 + 10);
    } else {  // bottom to top: the deepest level at the top, the root at the bottom
      EXPECT_EQ(last->y1, 10);
      EXPECT_EQ(root->y2, d->tree->height - 10);
      // The root is the widest box, so it keeps the left border and the narrower chain is moved to
      // the right to sit under its middle.
      EXPECT_EQ(root->x1, 10);
    }
    // Removes this tree of 20,000 nodes before the next case builds its own, instead of keeping
    // all three until the fixture ends.
    diagListRemove(d);
  }
}

}  // namespace
