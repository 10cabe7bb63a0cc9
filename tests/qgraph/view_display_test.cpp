// The view display on the recording device: declaration connectors and
// arrowheads, node shapes and double outlines by zoom, trees on devices that
// route edges or build objects, the status text, progress, abort and clones.
#include "qgraph/view_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/hit_region.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_menu.h"
#include "qgraph/view_painter.h"
#include "tests/qgraph/decl_fixture.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

// Draws declaration diagrams and trees on a recording device and compares the recorded call
// strings with expected ones. A test first builds a fixture with a small call graph, then either
// lets a ViewDisplay lay out and paint it or calls a drawing function directly with a diagram.
// Options are set before Redraw, and the laid-out diagram is read from State() after it. Where a
// test redraws, it clears the recorded calls in between if only the later drawing is to be judged.
const char *const kDeclOptions =
    "OPTION \"Direction\" = \"Out\" { Direction: Out; }\n"
    "OPTION \"Direction\" = \"In\" { Direction: In; }\n"
    "OPTION \"Arrows\" = \"Many\" { Arrows: Many; }\n"
    "OPTION \"Arrows\" = \"One\" { Arrows: One; }\n";

std::string declViews() {
  return kDeclOptions + declView("SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; Entity: c function; }");
}

// f is called by a, b and c.
struct DeclCase : DeclFixture {
  // The string from declViews() is a temporary, so its c_str() is valid only while the DeclFixture
  // constructor runs.
  DeclCase() : DeclFixture(declViews().c_str(), {{"f"}, {"a"}, {"b"}, {"c"}}, {{"a", "f"}, {"b", "f"}, {"c", "f"}}) {}
};

// The tests tell connector lines and arrowheads from the other recorded calls by this pen text.
const std::string kRedBrown = "pen(#8C2020,0,1)";

std::string point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// With three callers, Arrows=Many must give a line and a head for each of them, while Arrows=One
// gives a single shared line and head.
TEST(ViewDisplay, DeclarationConnectorsByArrowsAndDirection) {
  struct Case {
    const char *options;
    int polylines, heads;
    bool perNode;   // a line to each node's middle
    bool atRegion;  // every arrowhead at the region's arrowhead point
  };
  for (const Case &c : {Case{"Arrows=Many;Direction=In", 3, 3, true, true},
                        Case{"Arrows=Many;Direction=Out", 3, 3, true, false},
                        Case{"Arrows=One;Direction=In", 1, 1, false, true}}) {
    DeclCase t;
    auto *device = new RecordingDevice;
    ViewDisplay display("Decl", dbEntity("f"), device);
    // SetString returns null on success.
    ASSERT_EQ(display.OwnOptions()->SetString(c.options), nullptr);
    display.Redraw();
    Diagram *d = display.State()->diagram;
    ASSERT_NE(d, nullptr);
    const DeclRegion &r = d->decl->regions[DECL_OUTER_LEFT];
    ASSERT_EQ(lsCount(r.nodes), 3);
    std::vector<std::string> lines, heads;
    for (const std::string &call : device->Calls("Polyline"))
      if (call.find(kRedBrown) != std::string::npos) lines.push_back(call);
    for (const std::string &call : device->Calls("Polygon"))
      if (call.find(kRedBrown) != std::string::npos) heads.push_back(call);
    // These two checks are assertions because the vectors are indexed below without a further
    // check.
    ASSERT_EQ(int(lines.size()), c.polylines) << c.options;
    ASSERT_EQ(int(heads.size()), c.heads) << c.options;
    // The first two points are common to every connector; the text is left open so that the last
    // two can be appended.
    const std::string trunk = "Polyline 4 [" + point(r.connectorX[0], r.connectorY[0]) + " " +
                              point(r.connectorX[1], r.connectorY[1]) + " ";
    int i = 0;
    for (LsElement *e = r.nodes->first; e && c.perNode; e = e->next, i++) {
      auto *node = static_cast<DeclNode *>(e->datum);
      // Node coordinates are relative to the region's baseY: y1 10, y2 30 and baseY 100 give 10 +
      // 10 + 100 = 120.
      const int middle = node->y1 + (node->y2 - node->y1) / 2 + r.baseY;
      EXPECT_EQ(lines[size_t(i)], trunk + point(r.connectorX[2], middle) + " " + point(r.connectorX[3], middle) +
                                      "] " + kRedBrown)
          << c.options;
      // With Direction=In the heads lie on one shared point although each node has its own line;
      // with Direction=Out each head sits where its line ends at the node.
      const std::string tip = c.atRegion ? point(r.headX, r.headY) : point(r.connectorX[3], middle);
      // rfind with position 0 is a prefix test, so only the tip of the head is compared and its
      // other corners are left open.
      EXPECT_EQ(heads[size_t(i)].rfind("Polygon 4 [" + tip + " ", 0), 0u) << heads[size_t(i)];
    }
    if (!c.perNode) {
      EXPECT_EQ(lines[0], trunk + point(r.connectorX[2], r.connectorY[2]) + " " +
                              point(r.connectorX[3], r.connectorY[3]) + "] " + kRedBrown);
      EXPECT_EQ(heads[0].rfind("Polygon 4 [" + point(r.headX, r.headY) + " ", 0), 0u) << heads[0];
    }
    // The status text comes last in the drawing and is empty because no entity is filtered.
    EXPECT_EQ(device->calls.back(), "StatusText ");
  }
}

// The device numbers objects in the order they are created, so the expected order also fixes the
// numbers in the Connect calls. Those calls name an edge and its two end nodes; they come after
// all the objects because the edges are created before the nodes they lead to.
TEST(ViewDisplay, DeclarationObjectsConnectTheCentralNodeToEachNode) {
  DeclCase t;
  auto *device = new RecordingDevice;
  device->hasObjects = 1;
  ViewDisplay display("Decl", dbEntity("f"), device);
  ASSERT_EQ(display.OwnOptions()->SetString("Arrows=Many"), nullptr);
  display.Redraw();
  std::vector<std::string> structure;
  // Text objects are dropped, as only nodes, edges, connections and the end of the drawing matter
  // here.
  for (const std::string &call : device->calls)
    if (call.rfind("New", 0) == 0 && call != "NewText" && call.rfind("NewText ", 0) != 0) structure.push_back(call);
    else if (call.rfind("End", 0) == 0 || call.rfind("Connect", 0) == 0) structure.push_back(call);
  // The central node (1), three edges (2, 3, 4), three nodes (5, 6, 7), then the connections.
  EXPECT_EQ(structure, (std::vector<std::string>{"NewNode", "EndNode", "NewEdge", "EndEdge", "NewEdge", "EndEdge",
                                                 "NewEdge", "EndEdge", "NewNode", "EndNode", "NewNode", "EndNode",
                                                 "NewNode", "EndNode", "Connect 2 1 5", "Connect 3 1 6",
                                                 "Connect 4 1 7", "EndDrawing"}));
}

// The outlines viewDrawShape draws, on a diagram whose "DrawDouble" is the default 3.
TEST(ViewDisplay, ShapesCornersAndDoubleOutlines) {
  DeclCase t;
  Diagram *d = t.diagram("f");
  struct Case {
    int shape, size, zoom;
    double x1, y1, x2, y2;
    int outlines;
    const char *first;  // the first outline's call, when given
  };
  // The first rows bracket the zoom limit: with size 2, zoom 49 gives one outline and zoom 50
  // gives two, while size 1 stays single even at 100. The rows for shape 3 show its corners
  // shrinking with the height, from 8 at height 30 to 4 at height 12. Shapes 0 and 2 draw no
  // outline.
  const std::vector<Case> cases = {
      {7, 2, 40, 0, 0, 100, 40, 1, nullptr},
      {7, 2, 49, 0, 0, 100, 40, 1, nullptr},
      {7, 2, 50, 0, 0, 100, 40, 2, nullptr},
      {7, 2, 100, 0, 0, 100, 40, 2, "Rectangle 0 0 100 40 0 null null"},
      {7, 1, 100, 0, 0, 100, 40, 1, nullptr},
      {1, 1, 100, 0, 0, 60, 6, 1, "Polygon 7 [0,3 3,0 57,0 60,3 57,6 3,6 0,3] null null"},
      {3, 1, 100, 0, 0, 60, 30, 1, "Polygon 9 [8,0 52,0 60,8 60,22 52,30 8,30 0,22 0,8 8,0] null null"},
      {3, 1, 100, 0, 0, 60, 12, 1, "Polygon 9 [4,0 56,0 60,4 60,8 56,12 4,12 0,8 0,4 4,0] null null"},
      {6, 1, 100, 0, 0, 60, 20, 1, "Polygon 5 [5,0 60,0 55,20 0,20 5,0] null null"},
      {5, 2, 100, 0, 0, 60, 20, 2, nullptr},
      {1, 2, 100, 0, 0, 60, 20, 2, nullptr},
      {3, 2, 100, 0, 0, 60, 30, 2, nullptr},
      {6, 2, 100, 0, 0, 60, 20, 2, nullptr},
      {1, 2, 100, 0, 10, 60, 10, 1, nullptr},  // no height: no room for the inset
      {6, 2, 100, 0, 10, 60, 10, 1, nullptr},
      {3, 2, 100, 0, 10, 60, 10, 1, nullptr},
      {5, 2, 100, 0, 10, 60, 10, 1, nullptr},
      {1, 2, 100, 0, 0, 4, 20, 1, nullptr},  // too narrow
      {0, 2, 100, 0, 0, 60, 20, 0, nullptr},
      {2, 1, 100, 0, 0, 60, 20, 0, nullptr},
  };
  for (const Case &c : cases) {
    // A new device for each case keeps the outlines of earlier cases out of the count.
    RecordingDevice device;
    // The zoom has to be set before drawing, since it decides whether the second outline appears.
    device.SetZoom(c.zoom);
    viewDrawShape(&device, d, c.shape, c.size, 0, c.x1, c.y1, c.x2, c.y2, nullptr, nullptr, nullptr);
    std::vector<std::string> outlines = device.Calls("Polygon");
    for (const std::string &r : device.Calls("Rectangle")) outlines.push_back(r);
    const std::string label = "shape " + std::to_string(c.shape) + " size " + std::to_string(c.size) + " zoom " +
                              std::to_string(c.zoom) + " height " + std::to_string(int(c.y2 - c.y1));
    EXPECT_EQ(int(outlines.size()), c.outlines) << label;
    // The count above is only an expectation, so the test goes on after a mismatch and must not
    // index an empty list.
    if (c.first && !outlines.empty()) {
      EXPECT_EQ(outlines[0], c.first) << label;
    }
  }
}

TEST(ViewDisplay, SlashAndArrowheads) {
  DeclCase t;
  Diagram *d = t.diagram("f");
  RecordingDevice device;
  Graph::Device::Pen *pen = device.GetPen(device.GetColor("red"), 1, 3);
  viewDrawShape(&device, d, 7, 1, 1, 0, 0, 20, 10, pen, nullptr, nullptr);
  // The slash joins the corners 0,10 and 20,0 of the box. It takes the colour of the given pen but
  // not its other settings, so pen(red,1,3) becomes pen(red,0,1).
  EXPECT_EQ(device.Calls("Polyline"), std::vector<std::string>{"Polyline 2 [0,10 20,0] pen(red,0,1)"});
  struct Case {
    int direction;
    const char *call;  // "DrawArrowLength" 8, "DrawArrowWidth" 4
  };
  // Each head starts and ends at the tip 50,50. Its base lies 8 away and reaches 4 to either side,
  // so direction 1 has the base corners 46,58 and 54,58. Directions 0 and 5 lie outside the four
  // known ones and draw nothing.
  for (const Case &c : {Case{1, "Polygon 4 [50,50 46,58 54,58 50,50] pen(red,1,3) red"},
                        Case{2, "Polygon 4 [50,50 42,46 42,54 50,50] pen(red,1,3) red"},
                        Case{3, "Polygon 4 [50,50 46,42 54,42 50,50] pen(red,1,3) red"},
                        Case{4, "Polygon 4 [50,50 58,46 58,54 50,50] pen(red,1,3) red"}, Case{0, nullptr},
                        Case{5, nullptr}}) {
    RecordingDevice heads;
    Graph::Device::Pen *headPen = heads.GetPen(heads.GetColor("red"), 1, 3);
    viewDrawArrowHead(&heads, d, 50, 50, headPen, c.direction);
    EXPECT_EQ(heads.Calls("Polygon"), c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{})
        << c.direction;
  }
}

// ---- trees ----

const std::string kOrientedViews =
    std::string(kTreeViews) +
    "OPTION \"Orientation\" = \"LeftToRight\" { Orientation: LeftToRight; }\n"
    "OPTION \"Orientation\" = \"RightToLeft\" { Orientation: RightToLeft; }\n"
    "OPTION \"Orientation\" = \"TopToBottom\" { Orientation: TopToBottom; }\n"
    "OPTION \"Orientation\" = \"BottomToTop\" { Orientation: BottomToTop; }\n"
    "OPTION \"Layout\" = \"Vertical\" { Layout: VertNonCrossing; }\n"
    "Tree VIEW \"Oriented\" { StartEntity: c function; Relation: c call; Entity: c function; }\n";

// Four functions and three calls: the tests below rely on exactly four node rectangles, three
// relation lines and two functions that call others, main and b.
struct TreeCase : TreeFixture {
  TreeCase() : TreeFixture({"main", "a", "b", "c"}, {{"main", "a"}, {"main", "b"}, {"b", "c"}}, 3, kOrientedViews.c_str()) {}
};

// main calls f1 to f150: the tree engine reports its loading every 100 nodes.
std::vector<std::string> wideFunctions() {
  std::vector<std::string> names{"main"};
  for (int i = 1; i <= 150; i++) names.push_back("f" + std::to_string(i));
  return names;
}
std::vector<Call> wideCalls() {
  // The vector is static because the calls receive c_str() pointers into it, which must stay valid
  // after this function returns.
  static std::vector<std::string> names = wideFunctions();
  std::vector<Call> calls;
  // Index 0 is main itself, so the loop starts at 1 and yields 150 calls.
  for (size_t i = 1; i < names.size(); i++) calls.push_back({"main", names[i].c_str()});
  return calls;
}
struct WideTree : TreeFixture {
  WideTree() : TreeFixture(wideFunctions(), wideCalls()) {}
};

std::vector<std::string> polylines(RecordingDevice *device) { return device->Calls("Polyline"); }

// Draws the same tree twice, first on a plain device and then on one that routes edges itself. The
// second should receive only the two ends of each bent line and leave the bends to the device.
TEST(ViewDisplay, TreeRelationsOnADeviceThatRoutesEdges) {
  TreeCase t;
  std::vector<std::string> routed[2];
  for (int routes = 0; routes < 2; routes++) {
    auto *device = new RecordingDevice;
    device->routesEdges = routes;
    ViewDisplay display("Calls", dbEntity("main"), device);
    ASSERT_EQ(display.OwnOptions()->SetString("Layout=NonCrossing"), nullptr);
    display.Redraw();
    routed[routes] = polylines(device);
  }
  ASSERT_EQ(routed[0].size(), 3u);
  ASSERT_EQ(routed[1].size(), 3u);
  int fourPoints = 0;
  for (size_t i = 0; i < 3; i++) {
    const std::string &plain = routed[0][i];
    // A line without the two middle points has nothing to leave out and must be the same on both
    // devices.
    if (plain.rfind("Polyline 4 [", 0) != 0) {
      EXPECT_EQ(routed[1][i], plain);
      continue;
    }
    fourPoints++;
    // "Polyline 4 [p0 p1 p2 p3] pen" becomes "Polyline 2 [p0 p3] pen".
    const size_t open = plain.find('['), close = plain.find(']');
    std::vector<std::string> points;
    std::string list = plain.substr(open + 1, close - open - 1);
    // Splits the list at its spaces. For "1,2 3,4", which is 7 long, from takes the values 0 and 4
    // and then 8, which ends the loop after the last point.
    for (size_t from = 0, to; from <= list.size(); from = to + 1) {
      to = list.find(' ', from);
      if (to == std::string::npos) to = list.size();
      points.push_back(list.substr(from, to - from));
    }
    EXPECT_EQ(routed[1][i], "Polyline 2 [" + points.front() + " " + points.back() + "]" + plain.substr(close + 1));
  }
  // Without this check the test would also pass if no line had four points and the shortening was
  // never exercised.
  EXPECT_GT(fourPoints, 0);
}

// In the two reversed orientations the ends of each connection are swapped, so "Connect 1 4 5"
// becomes "Connect 1 5 4". The order in which nodes and edges are created stays the same in all
// four cases.
TEST(ViewDisplay, TreeObjectsAndConnectionsByOrientation) {
  struct Case {
    const char *options;
    bool forward;
  };
  for (const Case &c : {Case{"Orientation=LeftToRight", true}, Case{"Orientation=RightToLeft", false},
                        Case{"Layout=Vertical;Orientation=TopToBottom", true},
                        Case{"Layout=Vertical;Orientation=BottomToTop", false}}) {
    TreeCase t;
    auto *device = new RecordingDevice;
    device->hasObjects = 1;
    ViewDisplay display("Oriented", dbEntity("main"), device);
    ASSERT_EQ(display.OwnOptions()->SetString(c.options), nullptr) << c.options;
    display.Redraw();
    std::vector<std::string> structure;
    // Polylines are reduced to their bare name because their coordinates depend on the
    // orientation; what counts is that each lies between NewEdge and EndEdge.
    for (const std::string &call : device->calls)
      if (call == "NewNode" || call == "NewEdge" || call == "EndNode" || call == "EndEdge" ||
          call.rfind("Connect", 0) == 0 || call.rfind("Polyline", 0) == 0)
        structure.push_back(call.rfind("Polyline", 0) == 0 ? "Polyline" : call);
    // Edges 1 to 3 (main>a, main>b, b>c), then nodes main 4, a 5, b 6, c 7.
    std::vector<std::string> expected;
    for (int i = 0; i < 3; i++) expected.insert(expected.end(), {"NewEdge", "Polyline", "EndEdge"});
    for (int i = 0; i < 4; i++) expected.insert(expected.end(), {"NewNode", "EndNode"});
    if (c.forward) expected.insert(expected.end(), {"Connect 1 4 5", "Connect 2 4 6", "Connect 3 6 7"});
    else expected.insert(expected.end(), {"Connect 1 5 4", "Connect 2 6 4", "Connect 3 7 6"});
    EXPECT_EQ(structure, expected) << c.options;
  }
}

TEST(ViewDisplay, StatusTextCountsTheFilteredEntities) {
  struct Case {
    const char *pattern;  // a long-name filter hiding nodes, or null
    const char *status;
  };
  for (const Case &c : {Case{nullptr, "StatusText "}, Case{"a", "StatusText 1 entity filtered from view"},
                        Case{"a*", "StatusText 3 entities filtered from view"}}) {
    TreeFixture t({"main", "a1", "a2", "a3", "b"}, {{"main", "a1"}, {"main", "a2"}, {"main", "a3"}, {"main", "b"}});
    ViewFilterSet filters;
    // The pattern "a" is only a label for the single name "a1"; "a*" is used as written and hides
    // a1, a2 and a3. The two cases cover the singular and the plural wording.
    if (c.pattern) filters.add(FILTER_LONG_NAME, strcmp(c.pattern, "a") == 0 ? "a1" : c.pattern, FILTER_HIDE_NODE);
    filters.setEnabled(1);
    auto *device = new RecordingDevice;
    ViewDisplay display("Calls", dbEntity("main"), device);
    display.Redraw();
    EXPECT_EQ(device->Calls("StatusText"), std::vector<std::string>{c.status}) << (c.pattern ? c.pattern : "none");
    // The display is never handed this filter set and yet obeys it, so a filter left in place
    // could also affect the next case.
    if (c.pattern) filters.remove(FILTER_LONG_NAME, strcmp(c.pattern, "a") == 0 ? "a1" : c.pattern, FILTER_HIDE_NODE);
  }
}

TEST(ViewDisplay, ColourNumbersOutsideTheRegistryDrawWithoutPenOrFill) {
  TreeCase t;
  auto *device = new RecordingDevice;
  ViewDisplay display("Calls", dbEntity("main"), device);
  display.Redraw();
  TreeDiagram *tree = display.State()->diagram->tree;
  // The registry's size plus 5 is past its end however many colours it holds.
  const int outside = drawColorCount() + 5;
  // The numbers are written straight into the laid-out tree. The next Redraw uses them because
  // nothing is pending that would build the diagram again.
  for (LsElement *e = tree->nodes->first; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    node->outlineColour = node->background = node->markerColour = node->textColour = outside;
  }
  for (LsElement *e = tree->relations->first; e; e = e->next) static_cast<TreeDiagRelation *>(e->datum)->colour = outside;
  device->calls.clear();
  display.Redraw();
  const std::vector<std::string> rectangles = device->Calls("Rectangle");
  ASSERT_EQ(rectangles.size(), 4u);
  for (const std::string &r : rectangles) EXPECT_NE(r.find(" null null"), std::string::npos) << r;
  for (const std::string &l : device->Calls("Polyline")) EXPECT_NE(l.find("] null"), std::string::npos) << l;
  EXPECT_EQ(device->Calls("Ellipse").size(), 2u);  // main's and b's markers
  ViewColorPens pens(device);
  // Number 0 gives no colour either, just like a number past the end, while 1 is a usable one.
  EXPECT_EQ(pens.Color(0), nullptr);
  EXPECT_EQ(pens.Color(outside), nullptr);
  EXPECT_EQ(pens.Pen(outside, 0, 1), nullptr);
  EXPECT_NE(pens.Pen(1, 0, 1), nullptr);
  // Asking twice for the same pen must return the same object, not an equal second one.
  EXPECT_EQ(pens.Pen(1, 1, 1), pens.Pen(1, 1, 1));
}

// Painting reports its progress only on a device without regions, whereas loading reports on both
// kinds. The tree has 151 nodes because a small one would not reach the first loading report.
TEST(ViewDisplay, DrawGraphProgressOnlyWithoutRegions) {
  for (int hasRegions = 0; hasRegions < 2; hasRegions++) {
    WideTree t;
    auto *device = new RecordingDevice;
    device->hasRegions = hasRegions;
    ViewDisplay display("Calls", dbEntity("main"), device);
    display.Redraw();
    int draws = 0, loads = 0;
    for (const std::string &call : device->Calls("ReportProgress")) {
      draws += call.find("Draw Graph") != std::string::npos;
      loads += call.find("Load Graph") != std::string::npos;
    }
    // Compares two truth values, so it fails both when a report is missing and when one appears on
    // a device with regions.
    EXPECT_EQ(draws > 0, hasRegions == 0);
    EXPECT_GT(loads, 0);
    EXPECT_EQ(device->GetRegions() != nullptr, true);
  }
}

TEST(ViewDisplay, AbortDuringTheReloadStopsEveryLaterDrawing) {
  WideTree t;
  auto *device = new RecordingDevice;
  ViewDisplay display("Calls", dbEntity("main"), device);
  // The callback runs inside Redraw, so the abort arrives while the tree is still loading. It
  // expects state 0 on entry and leaves 1, so a second loading report would fail the test.
  device->onProgress = [&](int, const char *text) {
    if (std::string(text) == "Load Graph") {
      EXPECT_EQ(display.AbortState(), 0);
      display.Abort();
      EXPECT_EQ(display.AbortState(), 1);
    }
  };
  display.Redraw();
  EXPECT_TRUE(device->Calls("BeginDrawing").empty());
  EXPECT_TRUE(device->Calls("StatusText").empty());
  // The drawing never began, so the device was given no regions.
  EXPECT_EQ(device->GetRegions(), nullptr);
  device->onProgress = nullptr;
  device->calls.clear();
  // Changed options and a new zoom would otherwise call for new work, but after an abort during
  // loading both redraws must leave the device without a drawing or a progress report.
  display.OptionsChanged();
  display.Redraw();
  display.SetZoom(50);
  display.Redraw();
  EXPECT_TRUE(device->Calls("BeginDrawing").empty());
  EXPECT_TRUE(device->Calls("ReportProgress").empty());
}

// Unlike an abort during loading, one during painting leaves a finished diagram behind, so the
// next Redraw draws all four nodes.
TEST(ViewDisplay, AbortWhilePaintingStopsThatDrawingOnly) {
  TreeCase t;
  auto *device = new RecordingDevice;
  ViewDisplay display("Calls", dbEntity("main"), device);
  device->onProgress = [&](int, const char *text) {
    if (std::string(text) == "Draw Graph") display.Abort();
  };
  display.Redraw();
  EXPECT_EQ(device->Calls("Rectangle").size(), 0u);  // stopped at the first relation
  // The callback has to go first, or it would abort the second drawing too.
  device->onProgress = nullptr;
  device->calls.clear();
  display.Redraw();
  EXPECT_EQ(device->Calls("Rectangle").size(), 4u);
}

std::vector<std::string> labels(RecordingDevice *device) {
  std::vector<std::string> out;
  for (const std::string &call : device->Calls("TextOut")) {  // "TextOut x y label background"
    size_t from = 0;
    // Each pass moves just behind the next space. In "TextOut 10 20 main null" from becomes 8, 11
    // and 14, where the label starts. A label that contained a space would be cut there.
    for (int i = 0; i < 3; i++) from = call.find(' ', from) + 1;
    out.push_back(call.substr(from, call.find(' ', from) - from));
  }
  return out;
}

TEST(ViewDisplay, CloneIsLaidOutAgainNotRebuilt) {
  WideTree t;
  auto *device = new RecordingDevice;
  device->hasRegions = 1;
  ViewDisplay display("Calls", dbEntity("main"), device);
  display.Redraw();
  EXPECT_FALSE(device->Calls("ReportProgress 0 Load Graph").empty());  // no total: 0 percent
  auto *target = new RecordingDevice;
  // The caller owns the clone. It is declared after the display and so is destroyed before it.
  std::unique_ptr<GraphDisplay> clone(display.Clone(target));
  clone->Redraw();
  // Equal lists mean the same labels in the same order; 151 of them are main and its 150 callees.
  EXPECT_EQ(labels(target), labels(device));
  EXPECT_EQ(labels(target).size(), 151u);
  // A loading report on the second device would mean that the clone had collected its entities
  // again.
  for (const std::string &call : target->Calls("ReportProgress"))
    EXPECT_EQ(call.find("Load Graph"), std::string::npos) << call;
  EXPECT_EQ(target->GetRegions(), nullptr);
  // One side is made a std::string so that the texts are compared and not the two pointers.
  EXPECT_EQ(clone->OwnOptions()->Value("Layout"), std::string(display.OwnOptions()->Value("Layout")));
}

// Setting an option or the zoom only marks what is out of date. A new level calls for a rebuild, a
// new zoom for a new layout, and neither is carried out before the next Redraw.
TEST(ViewDisplay, OptionsAndTheirUpdateLevels) {
  TreeCase t;
  auto *device = new RecordingDevice;
  ViewDisplay display("Calls", dbEntity("main"), device);
  display.Redraw();
  ViewState *state = display.State();
  GraphOptions *options = display.OwnOptions();
  EXPECT_STREQ(options->Value("Level"), "All Levels");
  device->calls.clear();
  options->Set("Level", "All Levels", 1);  // unchanged: nothing at all
  EXPECT_EQ(state->rebuildPending, 0);
  EXPECT_TRUE(device->calls.empty());
  options->Set("Level", "1 Level", 1);
  EXPECT_EQ(state->rebuildPending, 1);
  // The change itself draws nothing; it only asks the device once to be repainted.
  EXPECT_EQ(device->calls, std::vector<std::string>{"Invalidate"});
  std::vector<std::string> names;
  // The names end with a null pointer, and the loop also copes with a null array.
  for (const char *const *n = options->Names(); n && *n; n++) names.push_back(*n);
  EXPECT_EQ(names, (std::vector<std::string>{"Duplicates", "Layout", "Level", "Virtual"}));
  display.SetZoom(200);
  EXPECT_EQ(state->relayoutPending, 1);
  EXPECT_EQ(device->GetZoom(), 200);
}

}  // namespace

namespace {

// Texts are measured once, during the layout, in the colours they are drawn in.
TEST(ViewDisplay, TextsMeasuredDuringTheLayoutAreNotMeasuredAgain) {
  TreeCase t;
  auto *device = new RecordingDevice;
  ViewDisplay display("Calls", dbEntity("main"), device);
  display.Redraw();
  // One text object for each of the four nodes serves both layout and painting; measuring again
  // while drawing would raise this count above the four TextOut calls.
  EXPECT_EQ(device->Calls("NewText").size(), 4u) << ::testing::PrintToString(device->Calls("NewText"));
  EXPECT_EQ(device->Calls("TextOut").size(), 4u);
}

}  // namespace
