// Script graphs laid out by graphviz and drawn on a recording device: names
// and defaults, the coordinate transform, fonts, texts, node and edge objects,
// the hit regions of the first render, and the refused nested render.
#include <graphviz/cgraph.h>
#include <graphviz/types.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/reference.h"
#include "qgraph/graphviz_bridge.h"
#include "qgraph/graphviz_graph.h"
#include "qgraph/gv_graph.h"
#include "qgraph/hit_region.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/recording_device.h"

namespace {

char *text(const char *value) { return const_cast<char *>(value); }
// agget gives null for an attribute that was never declared, which "(undeclared)" keeps apart from
// one that is declared but empty.
std::string attr(void *object, const char *name) {
  const char *value = agget(object, text(name));
  return value ? value : "(undeclared)";
}

// Logs the fonts it makes and the colours of the texts it draws.
class GvDevice : public RecordingDevice {
 public:
  // Called in the middle of a render, right after BeginDrawing is logged; the nested render test
  // uses it to start a second render from there.
  std::function<void()> onBegin;
  Font *NewFont(const char *name, int size, int style) override {
    calls.push_back("NewFont " + std::string(name) + Numbers({size, style}));
    return RecordingDevice::NewFont(name, size, style);
  }
  // Does not pass the call on to the base class. The two names after the string are the text's
  // colour and its background, "null" when there is no background.
  void TextOut(int x, int y, Text *t, Color *background) override {
    calls.push_back("TextOut" + Numbers({x, y}) + " " + t->GetString() + " " + Name(t->GetColor()) + " " +
                    Name(background));
  }
  void BeginDrawing(int width, int height, Color *background, int x, int y) override {
    RecordingDevice::BeginDrawing(width, height, background, x, y);
    if (onBegin) onBegin();
  }
};

// A C++ database with a file a.c holding f ("ns::f"), defined at line 12, column 3.
class GvGraphTest : public testing::Test {
 protected:
  // The entities are looked up only after end(), when the database has been written completely.
  void SetUp() override {
    db.begin();
    QdbWEntity *a = db.file("a.c", "c code file");
    QdbWEntity *fw = db.entity("f", "c function", nullptr, "ns::f");
    db.ref(a, fw, "c define", 12, 3);
    db.endFile();
    db.end();
    file = dbEntity("a.c");
    f = dbEntity("f");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(f, nullptr);
    QdbReference **refs = nullptr;
    qdbEntityRefs(file, &refs, nullptr);
    // The references go when the list is freed, so the definition is copied first. The copy lives
    // until TearDown frees it.
    for (int i = 0; refs && refs[i]; ++i)
      if (qdbReferenceEntity(refs[i]) == f) define = qdbReferenceCopy(refs[i]);
    qdbListReferenceFree(refs);
    ASSERT_NE(define, nullptr);
  }
  void TearDown() override { qdbReferenceCopyFree(define); }

  std::string id(QdbEntity *e) const { return std::to_string(qdbEntityId(e)); }

  DbFixture db{QDB_CODE_CPP};
  QdbEntity *file = nullptr, *f = nullptr;
  QdbReference *define = nullptr;
  GvDevice device;
};

TEST_F(GvGraphTest, NamesLabelsAndDefaults) {
  GvGraph gv(&device, nullptr);
  Agraph_t *g = gv.Agraph();
  struct Row {
    const char *what;
    std::function<void()> check;
  };
  // The rows share one graph and run in order, so the nodes and defaults made by one are still
  // there for the next.
  const Row rows[] = {
      {"one node per nameless entity",
       [&] {
         // With no name given, the node's name is made from the entity's id, so the second call
         // finds the first node. An entity with id 7 would give "__7".
         Agnode_t *first = gv.NewNode(g, nullptr, nullptr, f, nullptr);
         EXPECT_EQ(gv.NewNode(g, nullptr, nullptr, f, nullptr), first);
         EXPECT_EQ(std::string(agnameof(first)), "__" + id(f));
         EXPECT_EQ(attr(first, "label"), "ns::f");  // only an entity: its long name
         EXPECT_EQ(attr(first, "_entity"), id(f));
       }},
      {"generated names share one counter",
       [&] {
         const std::string first = agnameof(gv.NewNode(g, nullptr, nullptr, nullptr, nullptr));
         ASSERT_EQ(first[0], '_');
         // The counter's start is read from the first name, not assumed, as names made earlier may
         // have moved it. From n = 5 the names are "_5", "_6", "cluster__7" and "_8"; in the
         // cluster's name one underscore belongs to the prefix "cluster_" and the other to the
         // generated name.
         const int n = std::stoi(first.substr(1));
         EXPECT_EQ(std::string(agnameof(gv.NewSubgraph(g, nullptr))), "_" + std::to_string(n + 1));
         Agraph_t *cluster = gv.NewCluster(g, nullptr, "Lib");
         EXPECT_EQ(std::string(agnameof(cluster)), "cluster__" + std::to_string(n + 2));
         EXPECT_EQ(attr(cluster, "label"), "Lib");
         EXPECT_EQ(std::string(agnameof(gv.NewNode(g, nullptr, nullptr, nullptr, nullptr))),
                   "_" + std::to_string(n + 3));
       }},
      {"a named cluster is labelled with its name",
       [&] {
         // The label falls back to the name as given, without the "cluster_" put before it.
         Agraph_t *cluster = gv.NewCluster(g, "lib", nullptr);
         EXPECT_EQ(std::string(agnameof(cluster)), "cluster_lib");
         EXPECT_EQ(attr(cluster, "label"), "lib");
       }},
      {"a name and a label win over the entity",
       [&] {
         // The label is the first of these that is given: the label, the name, the entity's long
         // name. The source position is written as file id, line and column.
         Agnode_t *node = gv.NewNode(g, "n1", "shown", f, define);
         EXPECT_EQ(std::string(agnameof(node)), "n1");
         EXPECT_EQ(attr(node, "label"), "shown");
         EXPECT_EQ(attr(node, "_sync"), id(file) + ",12,3");
         EXPECT_EQ(attr(gv.NewNode(g, "n2", nullptr, f, nullptr), "label"), "n2");
       }},
      {"edges get their label and source position",
       [&] {
         Agedge_t *e = gv.NewEdge(g, gv.NewNode(g, "t", nullptr, nullptr, nullptr),
                                  gv.NewNode(g, "h", nullptr, nullptr, nullptr), "calls", define);
         EXPECT_EQ(attr(e, "label"), "calls");
         EXPECT_EQ(attr(e, "_sync"), id(file) + ",12,3");
         // An edge without ends is refused with a null result.
         EXPECT_EQ(gv.NewEdge(g, nullptr, nullptr, nullptr, nullptr), nullptr);
       }},
      {"edge and node defaults, not the graph's",
       [&] {
         // One comma-separated list names the kinds. A null value makes agattr only ask, so the
         // check of the graph's own attribute doesn't itself declare it.
         gv.SetDefault(g, "color", "red", "edge,node");
         EXPECT_EQ(std::string(agattr(g, AGNODE, text("color"), nullptr)->defval), "red");
         EXPECT_EQ(std::string(agattr(g, AGEDGE, text("color"), nullptr)->defval), "red");
         EXPECT_EQ(agattr(g, AGRAPH, text("color"), nullptr), nullptr);
       }},
      {"undeclared attributes are not set",
       [&] {
         Agnode_t *node = gv.NewNode(g, "u", nullptr, nullptr, nullptr);
         // "peripheries" has no default here, so the value is dropped. "_entity" below takes its
         // number, as text, because the graph has declared it.
         gv.SetNodeAttr(node, "peripheries", "2");
         EXPECT_EQ(attr(node, "peripheries"), "(undeclared)");
         gv.SetNodeAttrInt(node, "_entity", 42);
         EXPECT_EQ(attr(node, "_entity"), "42");
       }},
      {"the construction's defaults",
       [&] {
         EXPECT_EQ(attr(g, "bgcolor"), "grey");  // the device's default background
         EXPECT_EQ(std::string(agattr(g, AGNODE, text("fillcolor"), nullptr)->defval), "white");
         EXPECT_EQ(std::string(agattr(g, AGNODE, text("style"), nullptr)->defval), "filled");
         EXPECT_EQ(std::string(agattr(g, AGEDGE, text("_sync"), nullptr)->defval), "");
       }},
      {"source positions as text",
       [&] {
         EXPECT_EQ(std::string(GvGraph::SyncString(file, 12, 3)), id(file) + ",12,3");
         EXPECT_EQ(std::string(GvGraph::RefSync(define)), id(file) + ",12,3");
         EXPECT_EQ(std::string(GvGraph::ValueOrEmpty(nullptr)), "");
         EXPECT_EQ(std::string(GvGraph::UniqueName("given")), "given");
       }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    row.check();
  }
}

// The drawing's height as graphviz gives it, and a point of graphviz turned into the device's.
int heightOf(Agraph_t *g) { return int(std::lround(GD_bb(g).UR.y - GD_bb(g).LL.y)); }
// Graphviz counts y upwards from the bottom, the device downwards from the top. With a height of
// 100 the point (10, 18) becomes (14, 86). The lower-left corner is not subtracted, so the drawing
// has to start at 0,0.
Graph::Point onDevice(Agraph_t *g, double x, double y) {
  return Graph::Point(int(std::lround(x)) + 4, heightOf(g) - int(std::lround(y)) + 4);
}

TEST_F(GvGraphTest, PointsAreTurnedOverWithAMarginAndTheBackgroundIsSkippedOnce) {
  GvGraph gv(&device, nullptr);
  Agraph_t *g = gv.Agraph();
  Agnode_t *a = gv.NewNode(g, "a", nullptr, nullptr, nullptr);
  Agnode_t *b = gv.NewNode(g, "b", nullptr, nullptr, nullptr);
  gv.NewEdge(g, a, b, nullptr, nullptr);
  gv.Render();
  const int width = int(std::lround(GD_bb(g).UR.x - GD_bb(g).LL.x)), height = heightOf(g);
  EXPECT_EQ(device.Calls("BeginDrawing"),
            std::vector<std::string>{"BeginDrawing" + RecordingDevice::Numbers({width + 8, height + 8}) + " grey 0 0"});
  for (Agnode_t *node : {a, b}) {
    const Graph::Point c = onDevice(g, ND_coord(node).x, ND_coord(node).y);
    // Only the centre is matched, as the start of the logged call; the radii are left open.
    const auto ellipse = "Ellipse" + RecordingDevice::Numbers({c.x, c.y});
    bool found = false;
    for (const std::string &call : device.Calls(ellipse)) found = true, (void)call;
    EXPECT_TRUE(found) << ellipse;
  }
  EXPECT_EQ(device.Calls("Polygon").size(), 1u);  // the arrowhead; the background is skipped
  device.calls.clear();
  gv.Render();
  ASSERT_EQ(device.Calls("Polygon").size(), 2u);  // a second render draws the background
  // The outline starts at the lower left and goes up the left side first. At a height of 100, (0,
  // 0) becomes 4,104 and (0, 100) becomes 4,4.
  const std::string background = "Polygon 5 [4," + std::to_string(height + 4) + " 4,4 " +
                                 std::to_string(width + 4) + ",4 ";
  // The background has to be the first polygon, or it would cover the arrowhead.
  EXPECT_EQ(device.Calls("Polygon")[0].rfind(background, 0), 0u) << device.Calls("Polygon")[0];
  EXPECT_EQ(device.calls[1].rfind("Polygon", 0), 0u);  // right after BeginDrawing
}

TEST_F(GvGraphTest, FontsTextsAndTheirColours) {
  GvGraph gv(&device, nullptr);
  Agraph_t *g = gv.Agraph();
  // The attribute has to be declared before the nodes and the edge below can set it; "fillcolor"
  // already has a default from the construction.
  gv.SetDefault(g, "fontcolor", "black", "node,edge");
  Agnode_t *a = gv.NewNode(g, "a", nullptr, nullptr, nullptr);
  Agnode_t *b = gv.NewNode(g, "b", nullptr, nullptr, nullptr);
  gv.SetNodeAttr(a, "fontcolor", "red");
  gv.SetNodeAttr(a, "fillcolor", "yellow");
  Agedge_t *e = gv.NewEdge(g, a, b, "lab", nullptr);
  gv.SetEdgeAttr(e, "fontcolor", "blue");
  gv.Render();
  const std::vector<std::string> fonts = device.Calls("NewFont");
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), "NewFont Times 13 0"), fonts.end());  // Times-Roman 14
  for (const std::string &font : fonts) EXPECT_EQ(font.find("Roman"), std::string::npos);

  // Where graphviz puts the baselines: the same graph through a target measuring as the device does.
  struct Baselines : GraphTarget {
    std::vector<std::string> texts;
    void Ellipse(int, int, int, int, int) override {}
    void Polyline(const Graph::Point *, int) override {}
    void Polygon(const Graph::Point *, int, int) override {}
    void Text(int x, int y, const char *t) override {
      texts.push_back(std::string(t) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // The device's measure has to be repeated here. Otherwise the two layouts would differ and
    // their coordinates couldn't be compared.
    void TextSize(const char *t, const char *, double, int *w, int *h) override {
      *w = 6 * int(std::string(t).size()), *h = 12;
    }
    void Begin(int, int) override {}
    void End() override {}
    void PenColor(int, int, int) override {}
    void Font(const char *, double) override {}
    void FillColor(int, int, int) override {}
  };
  auto *baselines = new Baselines;
  {
    Graph::Graph same(baselines);
    Agnode_t *sa = same.NewNode("a");
    // An undeclared edge attribute is ignored, so "label" gets an empty default before the edge
    // can take "lab".
    same.SetEdgeAttr("label", "", nullptr);
    same.SetNodeAttr("style", "filled", nullptr);
    Agedge_t *se = same.NewEdge(sa, same.NewNode("b"));
    same.SetEdgeAttr("label", "lab", se);
    same.Layout();
    ASSERT_EQ(heightOf(same.Agraph()), heightOf(g));
    // Text colour and background: the pen's, on the fill outside edges, on nothing inside them.
    const std::map<std::string, std::string> colours = {
        {"a", "#FF0000 #FFFF00"}, {"b", "#000000 #FFFFFF"}, {"lab", "#0000FF null"}};
    ASSERT_EQ(baselines->texts.size(), 3u);
    for (const std::string &line : baselines->texts) {
      char t[8];
      int x = 0, y = 0;
      ASSERT_EQ(sscanf(line.c_str(), "%7s %d %d", t, &x, &y), 3);
      // Adds the margin, turns y over and goes 13 units up from the baseline: at a height of 100 a
      // baseline of 20 is drawn at 100 - 20 + 4 - 13 = 71.
      const std::string drawn = "TextOut" + RecordingDevice::Numbers({x + 4, heightOf(g) - y + 4 - 13}) + " " + t;
      EXPECT_EQ(device.Calls(drawn + " "), std::vector<std::string>{drawn + " " + colours.at(t)});
    }
  }
}

TEST_F(GvGraphTest, TextSizesAreTheDevicesUnscaledAndRounded) {
  device.SetZoom(400);  // 6 units a character and 12 a line become 1.5 and 3
  GvGraph gv(&device, nullptr);
  Agnode_t *a = gv.NewNode(gv.Agraph(), "a", nullptr, nullptr, nullptr);
  gv.Render();
  // 6 / 4 = 1.5 rounds up to 2, where cutting off would give 1. The layout works in unzoomed
  // units.
  EXPECT_EQ(ND_label(a)->dimen.x, 2);
  EXPECT_EQ(ND_label(a)->dimen.y, 3);
}

TEST_F(GvGraphTest, ADeviceWithObjectsGetsNodesFirstAndConnectedEdges) {
  device.hasObjects = 1;
  GvGraph gv(&device, nullptr);
  Agraph_t *g = gv.Agraph();
  Agnode_t *a = gv.NewNode(g, "a", nullptr, nullptr, nullptr);
  Agnode_t *b = gv.NewNode(g, "b", nullptr, nullptr, nullptr);
  Agnode_t *c = gv.NewNode(g, "c", nullptr, nullptr, nullptr);
  gv.NewEdge(g, a, b, nullptr, nullptr);
  gv.NewEdge(g, b, c, nullptr, nullptr);
  gv.NewEdge(g, a, c, nullptr, nullptr);
  gv.Render();
  int nodes = 0, edges = 0;
  // Two orders are checked: no node object after the first edge object, and a Connect directly
  // after each EndEdge, with neither "null" nor "?" in place of an end.
  for (size_t i = 0; i < device.calls.size(); ++i) {
    const std::string &call = device.calls[i];
    if (call == "NewNode") {
      EXPECT_EQ(edges, 0) << "a node after an edge";
      ++nodes;
    } else if (call == "NewEdge") {
      ++edges;
    } else if (call == "EndEdge") {
      ASSERT_LT(i + 1, device.calls.size());
      EXPECT_EQ(device.calls[i + 1].rfind("Connect", 0), 0u);
      EXPECT_EQ(device.calls[i + 1].find("null"), std::string::npos) << device.calls[i + 1];
      EXPECT_EQ(device.calls[i + 1].find('?'), std::string::npos) << device.calls[i + 1];
    }
  }
  EXPECT_EQ(nodes, 3);
  EXPECT_EQ(edges, 3);
  EXPECT_EQ(device.Calls("Connect").size(), 3u);
}

// The regions of a render, by mask and rectangle.
std::vector<HitRegion *> regionsOf(Graph::Device &device) {
  std::vector<HitRegion *> out;
  // A device without a region list gives an empty vector. The list counts from 1.
  if (RegionList *list = device.GetRegions())
    for (int i = 1; i <= list->Count(); ++i) out.push_back(list->At(i));
  return out;
}

TEST_F(GvGraphTest, TheFirstRenderLeavesRegions) {
  // Region support has to be on before the first render, the one that collects the regions.
  device.hasRegions = 1;
  GvGraph gv(&device, nullptr);
  Agraph_t *g = gv.Agraph();
  Agnode_t *a = gv.NewNode(g, "a", nullptr, f, nullptr);     // entity only
  Agnode_t *b = gv.NewNode(g, "b", nullptr, f, define);      // entity and source
  Agnode_t *c = gv.NewNode(g, "c", nullptr, nullptr, nullptr);
  gv.SetNodeAttr(c, "_sync", id(file).c_str());              // no line, no column
  Agnode_t *d = gv.NewNode(g, "d", nullptr, nullptr, nullptr);
  gv.SetNodeAttr(d, "_sync", "999999,5,6");                  // no such file entity
  Agnode_t *e = gv.NewNode(g, "e", nullptr, nullptr, nullptr);
  gv.SetNodeAttr(e, "_entity", "abc");                       // no entity: no node region
  gv.NewEdge(g, a, b, "lab", define);
  gv.Render();
  const std::vector<HitRegion *> regions = regionsOf(device);
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions.back()->mask, HIT_MENU);  // the background, last
  // A point far outside the drawing still hits, so the background region reaches beyond the
  // picture.
  EXPECT_EQ(regions.back()->Hit(HIT_MENU, -500, 9999), 1);

  // Turning y over puts the lower-left corner at the larger y of the device, so the corners are
  // sorted again into left, top, right and bottom.
  auto boxOf = [&](Agnode_t *node) {
    Graph::Point ll, ur;
    graph_NodeBox(node, &ll, &ur);
    const Graph::Point p = onDevice(g, ll.x, ll.y), q = onDevice(g, ur.x, ur.y);
    return std::vector<int>{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  };
  // Compares mask and rectangle exactly, so a region of mask 15 doesn't count as one of mask 8. In
  // this test 15 goes with an entity and 8 with a source position, and node b has one of each over
  // the same box.
  auto over = [&](int mask, const std::vector<int> &box) {
    std::vector<HitRegion *> out;
    for (HitRegion *r : regions)
      if (r->mask == mask && std::vector<int>{r->x1, r->y1, r->x2, r->y2} == box) out.push_back(r);
    return out;
  };
  EXPECT_EQ(over(15, boxOf(a)).size(), 1u);
  EXPECT_EQ(over(8, boxOf(a)).size(), 0u);
  EXPECT_EQ(over(15, boxOf(b)).size(), 1u);
  // ASSERT, because the clicks below take element 0 of this result.
  ASSERT_EQ(over(8, boxOf(b)).size(), 1u);
  EXPECT_EQ(over(15, boxOf(e)).size(), 0u);
  ASSERT_EQ(over(8, boxOf(c)).size(), 1u);
  // The region is made although its file id names no entity; that shows only at the click, which
  // then does nothing.
  ASSERT_EQ(over(8, boxOf(d)).size(), 1u);

  struct Click {
    HitRegion *region;
    std::vector<std::string> expected;
  };
  const Click clicks[] = {
      {over(8, boxOf(b))[0], {"SyncFile " + id(file) + " 12 3"}},
      {over(8, boxOf(c))[0], {"SyncFile " + id(file) + " 0 0"}},
      {over(8, boxOf(d))[0], {}},  // a region without entity shows nothing
      {over(15, boxOf(a))[0], {"SelectEntity entity"}},
  };
  for (const Click &click : clicks) {
    device.calls.clear();
    click.region->Action(&device, HIT_DOUBLE, 0, 0);
    // Collects only these two kinds of call, SyncFile first; whatever else the action logs is
    // ignored.
    std::vector<std::string> shown = device.Calls("SyncFile");
    for (const std::string &s : device.Calls("SelectEntity")) shown.push_back(s);
    EXPECT_EQ(shown, click.expected);
  }

  // The edge label's region covers its text.
  int labels = 0;
  // "lab" is 3 characters of 6 units, so 18 wide, and one line is 12 high.
  for (HitRegion *r : regions)
    if (r->mask == HIT_DOUBLE && r->x2 - r->x1 == 18 && r->y2 - r->y1 == 12) ++labels;
  EXPECT_EQ(labels, 1);

  device.calls.clear();
  regions.back()->Action(&device, HIT_MENU, 7, 8);
  EXPECT_EQ(device.calls, std::vector<std::string>{"BackgroundMenu 7 8 null null"});

  RegionList *first = device.GetRegions();
  const int count = first->Count();
  gv.Render();
  // The second render keeps the same list and adds nothing to it; otherwise the regions would
  // double with each redraw.
  EXPECT_EQ(device.GetRegions(), first);
  EXPECT_EQ(first->Count(), count);
}

TEST_F(GvGraphTest, ARenderFromInsideARenderIsRefused) {
  // A device of its own, so that a call from the nested render can't be mixed up with the outer
  // one's.
  GvDevice inner;
  GvGraph nested(&inner, nullptr);
  nested.NewNode(nested.Agraph(), "x", nullptr, nullptr, nullptr);
  GvGraph gv(&device, nullptr);
  gv.NewEdge(gv.Agraph(), gv.NewNode(gv.Agraph(), "a", nullptr, nullptr, nullptr),
             gv.NewNode(gv.Agraph(), "b", nullptr, nullptr, nullptr), nullptr, nullptr);
  device.onBegin = [&] { nested.Render(); };
  gv.Render();
  // Not even BeginDrawing arrives. The outer render goes on undisturbed, with its two nodes and a
  // single EndDrawing.
  EXPECT_TRUE(inner.calls.empty());
  EXPECT_EQ(device.Calls("Ellipse").size(), 2u);
  EXPECT_EQ(device.Calls("EndDrawing").size(), 1u);
  // The hook refers to nested, a local, while the device belongs to the fixture and outlives it.
  device.onBegin = nullptr;
  nested.Render();  // on its own it draws
  EXPECT_EQ(inner.Calls("Ellipse").size(), 1u);
}

}  // namespace
