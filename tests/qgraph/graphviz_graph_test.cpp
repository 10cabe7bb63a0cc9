// Graphs laid out by graphviz: the file form with graphviz's drivers, the
// node and entity under a point, and the target form with its context stack.
#include <expat.h>
#include <graphviz/cgraph.h>
#include <graphviz/types.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdb/index/entity.h"
#include "qgraph/graphviz_bridge.h"
#include "qgraph/graphviz_graph.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/font_fixture.h"

namespace {

bool wellFormed(const std::string &content) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  // The final argument 1 marks the end of the input, so a document that stops early fails. Empty
  // content fails before the parser sees it.
  const bool ok = !content.empty() && XML_Parse(parser, content.data(), int(content.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

using GraphFile = BuildHome;

// a -> b, made on a graph.
void twoNodes(Graph::Graph &graph) {
  // C++ leaves open which NewNode runs first, so no test may rely on the order of the two nodes.
  graph.NewEdge(graph.NewNode("a"), graph.NewNode("b"));
}

TEST_F(GraphFile, RendersThroughGraphvizDriversChosenByExtension) {
  // steps runs while the graph is alive and check after its destructor, so a check sees the
  // finished files.
  struct Row {
    const char *what;
    const char *file;  // the graph's own output, below the temporary folder
    std::function<void(Graph::Graph &, const std::string &dir)> steps;  // after the nodes are made
    std::function<void(const std::string &dir)> check;
  };
  const Row rows[] = {
      {"svg at Layout", "g.svg", [](Graph::Graph &g, const std::string &) { g.Layout(); },
       [](const std::string &dir) {
         const std::string svg = readFile(dir + "/g.svg");
         EXPECT_TRUE(wellFormed(svg));
         EXPECT_TRUE(contains(svg, ">a</text>"));
         EXPECT_TRUE(contains(svg, ">b</text>"));
       }},
      {"no extension: png", "g", [](Graph::Graph &g, const std::string &) { g.Layout(); },
       [](const std::string &dir) { EXPECT_EQ(readFile(dir + "/g").substr(0, 8), "\x89PNG\r\n\x1a\n"); }},
      {"a second output as dot", "g.svg",
       [](Graph::Graph &g, const std::string &dir) {
         // Layout alone writes the graph's own output. Render to a second name takes the format
         // from that name's extension and must leave the first file as it was.
         g.Layout();
         const std::string before = readFile(dir + "/g.svg");
         g.Render((dir + "/g.dot").c_str());
         EXPECT_EQ(readFile(dir + "/g.svg"), before);
       },
       [](const std::string &dir) { EXPECT_TRUE(contains(readFile(dir + "/g.dot"), "a -> b")); }},
      {"render before layout", "g.svg",
       [](Graph::Graph &g, const std::string &dir) {
         // Neither call may create a file: not the graph's own for the null name, and not the
         // named one.
         g.Render(nullptr);
         g.Render((dir + "/g.dot").c_str());
       },
       [](const std::string &dir) {
         EXPECT_FALSE(std::filesystem::exists(dir + "/g.svg"));
         EXPECT_FALSE(std::filesystem::exists(dir + "/g.dot"));
       }},
      {"an unknown language", "g.xyz",
       [](Graph::Graph &g, const std::string &dir) {
         // Both names end in an extension that has no driver; even an empty file left behind would
         // fail the check.
         g.Layout();
         g.Render((dir + "/h.xyz").c_str());
       },
       [](const std::string &dir) { EXPECT_TRUE(std::filesystem::is_empty(dir)); }},
      {"attributes need a declared default", "g.dot",
       [](Graph::Graph &g, const std::string &) {
         // The last argument 0 makes agnode look the node up without creating it.
         Agnode_t *a = agnode(g.Agraph(), const_cast<char *>("a"), 0);
         g.SetNodeAttr("color", "red", a);   // undeclared: nothing
         g.SetNodeAttr("shape", "box", a);
         // A null object sets the default for the whole kind, and that is what declares the
         // attribute. So the first "box" above is lost, while the one after the "ellipse" default
         // takes effect.
         g.SetEdgeAttr("style", "", nullptr);
         g.SetNodeAttr("shape", "ellipse", nullptr);
         g.SetNodeAttr("shape", "box", a);  // declared now
         g.Layout();
       },
       [](const std::string &dir) {
         const std::string dot = readFile(dir + "/g.dot");
         EXPECT_FALSE(contains(dot, "red"));
         EXPECT_TRUE(contains(dot, "shape=box"));
       }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    TempDir out;
    {
      Graph::Graph graph(out.at(row.file).c_str());
      EXPECT_TRUE(graph.HasFile());
      twoNodes(graph);
      row.steps(graph, out.path());
    }
    row.check(out.path());
  }
}

TEST_F(GraphFile, SubgraphsAreKeptByTheirParentAndRendered) {
  Graph::Graph graph(dir.at("s.dot").c_str());
  // The parent keeps its subgraphs, so the test never deletes sub or deeper; they are valid only
  // as long as graph is.
  Graph::Graph *sub = graph.NewSubgraph("cluster_x");
  sub->NewNode("inside");
  sub->SetGraphAttr("label", "X", nullptr);
  Graph::Graph *deeper = sub->NewSubgraph("cluster_y");
  deeper->NewNode("deep");
  graph.Layout();
  const std::string dot = readFile(dir.at("s.dot"));
  EXPECT_TRUE(contains(dot, "subgraph cluster_x"));
  EXPECT_TRUE(contains(dot, "subgraph cluster_y"));
  EXPECT_TRUE(contains(dot, "label=X"));
}

// The centre of a laid-out node.
Graph::Point centre(Agnode_t *node) {
  // Cutting off the fraction moves the point by less than one unit, which keeps it inside the
  // node.
  return Graph::Point(int(ND_coord(node).x), int(ND_coord(node).y));
}

TEST(GraphPoints, NodeAndEntityUnderAPoint) {
  DbFixture db(QDB_CODE_CPP);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  QdbEntity *f = dbEntity("f");
  ASSERT_NE(f, nullptr);
  TempDir out;
  struct Row {
    std::string entity;  // the "entity" attribute of node a
    bool found;
  };
  // Only the exact id finds f. An unused id, a word, an empty value, a negative number, a number
  // too large for 64 bits and an id followed by a space must each give null.
  const Row rows[] = {{std::to_string(qdbEntityId(f)), true}, {"999999", false}, {"abc", false}, {"", false},
                      {"-1", false}, {"99999999999999999999", false}, {std::to_string(qdbEntityId(f)) + " ", false}};
  for (const Row &row : rows) {
    SCOPED_TRACE("entity \"" + row.entity + "\"");
    Graph::Graph graph(out.at("p.svg").c_str());
    Agnode_t *a = graph.NewNode("a");
    graph.NewEdge(a, graph.NewNode("b"));
    // This takes effect without a default being set first, so the graph must have declared
    // "entity" for its nodes already.
    graph.SetNodeAttr("entity", row.entity.c_str(), a);
    EXPECT_EQ(graph.NodeAt(0, 0), nullptr);  // before the layout
    graph.Layout();
    const Graph::Point c = centre(a);
    // NodeAt takes graphviz's own coordinates, with no turning over and no margin.
    EXPECT_EQ(graph.NodeAt(c.x, c.y), a);
    EXPECT_EQ(graph.NodeAt(-1000, -1000), nullptr);
    EXPECT_EQ(graph.EntityAt(-1000, -1000), nullptr);
    EXPECT_EQ(graph.EntityAt(c.x, c.y), row.found ? f : nullptr);
  }
}

TEST(GraphPoints, NodeBoxesRoundHalvesAwayFromZero) {
  TempDir out;
  Graph::Graph graph(out.at("r.svg").c_str());
  Agnode_t *a = graph.NewNode("a");
  graph.Layout();
  // Set after Layout, which would overwrite them. The half-widths are 1 and the full height is 2,
  // so the box runs from 10.5 - 1 = 9.5 to 11.5 and from -2.5 - 1 = -3.5 to -1.5. The negative
  // values matter: adding 0.5 and cutting off would give -3 and -1 instead of -4 and -2.
  ND_coord(a).x = 10.5, ND_coord(a).y = -2.5;
  ND_lw(a) = 1, ND_rw(a) = 1, ND_ht(a) = 2;
  Graph::Point ll, ur;
  graph_NodeBox(a, &ll, &ur);
  EXPECT_EQ(ll.x, 10);  // 9.5
  EXPECT_EQ(ll.y, -4);  // -3.5
  EXPECT_EQ(ur.x, 12);  // 11.5
  EXPECT_EQ(ur.y, -2);  // -1.5
}

// A target that logs what reaches it and measures texts 7 units a character, 14 high.
class RecordingTarget : public GraphTarget {
 public:
  std::vector<std::string> calls;
  static std::string n(int v) { return " " + std::to_string(v); }
  void Ellipse(int x, int y, int rx, int ry, int filled) override {
    calls.push_back("Ellipse" + n(x) + n(y) + n(rx) + n(ry) + n(filled));
  }
  void Polyline(const Graph::Point *, int count) override { calls.push_back("Polyline" + n(count)); }
  void Polygon(const Graph::Point *, int count, int filled) override {
    calls.push_back("Polygon" + n(count) + n(filled));
  }
  void Text(int x, int y, const char *text) override { calls.push_back("Text" + n(x) + n(y) + " " + text); }
  void TextSize(const char *text, const char *, double, int *width, int *height) override {
    calls.push_back(std::string("TextSize ") + text);
    *width = 7 * int(std::string(text).size());
    *height = 14;
  }
  void Begin(int width, int height) override { calls.push_back("Begin" + n(width) + n(height)); }
  void End() override { calls.push_back("End"); }
  void PenColor(int r, int g, int b) override { calls.push_back("Pen" + n(r) + n(g) + n(b)); }
  void Font(const char *name, double size) override {
    // Ten times the size keeps one decimal in an int: 14 is logged as 140.
    calls.push_back(std::string("Font ") + name + n(int(size * 10)));
  }
  void FillColor(int r, int g, int b) override { calls.push_back("Fill" + n(r) + n(g) + n(b)); }
};

TEST(GraphTarget, TheContextStackPassesOnlyChanges) {
  // One target serves all rows, so each starts from the pen, font, fill and stack depth that the
  // rows before it left. They can't be reordered.
  RecordingTarget target;
  struct Row {
    const char *what;
    std::function<void(RecordingTarget &)> step;
    std::vector<std::string> expected;  // what reaches the target
  };
  const Row rows[] = {
      {"a first pen", [](RecordingTarget &t) { t.SetPen(1, 2, 3); }, {"Pen 1 2 3"}},
      {"the same pen", [](RecordingTarget &t) { t.SetPen(1, 2, 3); }, {}},
      {"a font and a fill",
       [](RecordingTarget &t) {
         t.SetFont("Times", 14);
         t.SetFill(9, 9, 9);
       },
       {"Font Times 140", "Fill 9 9 9"}},
      {"the same font", [](RecordingTarget &t) { t.SetFont("Times", 14); }, {}},
      {"a push keeps the values", [](RecordingTarget &t) {
         // The new level starts with the values of the outer one, so setting the same pen and font
         // again sends nothing.
         t.ContextBegin();
         t.SetPen(1, 2, 3);
         t.SetFont("Times", 14);
       },
       {}},
      {"changes inside", [](RecordingTarget &t) {
         // These change the inner level only. On the pop, pen and font differ from the outer level
         // and are sent again, while the fill, 9 9 9 on both levels, is not.
         t.SetPen(4, 5, 6);
         t.SetFont("Times", 10);
       },
       {"Pen 4 5 6", "Font Times 100"}},
      {"a pop re-applies what differs", [](RecordingTarget &t) { t.ContextEnd(); }, {"Pen 1 2 3", "Font Times 140"}},
      {"a pop of the last level does nothing", [](RecordingTarget &t) { t.ContextEnd(); }, {}},
      {"the outer level is current again", [](RecordingTarget &t) { t.SetFill(9, 9, 9); }, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    target.calls.clear();
    row.step(target);
    EXPECT_EQ(target.calls, row.expected);
  }
}

TEST(GraphTarget, AGraphDrawsOnItsTargetThroughTheStack) {
  auto *target = new RecordingTarget;
  Graph::Graph graph(target);
  EXPECT_FALSE(graph.HasFile());
  twoNodes(graph);
  // Layout also draws on the target: the calls from Begin to End checked below come without a call
  // of Render.
  graph.Layout();
  const std::vector<std::string> &calls = target->calls;
  ASSERT_FALSE(calls.empty());
  std::vector<std::string> drawing, measured;
  for (const std::string &c : calls)
    (c.rfind("TextSize", 0) == 0 ? measured : drawing).push_back(c);
  // Sorted because the test does not fix the order in which labels are measured, only that each is
  // measured once.
  std::sort(measured.begin(), measured.end());
  EXPECT_EQ(measured, (std::vector<std::string>{"TextSize a", "TextSize b"}));  // the layout measures there
  ASSERT_GE(drawing.size(), 2u);
  EXPECT_EQ(drawing.front().rfind("Begin ", 0), 0u);
  EXPECT_EQ(drawing.back(), "End");
  int texts = 0;
  std::string pen;
  for (const std::string &c : drawing) {
    texts += c.rfind("Text ", 0) == 0;
    if (c.rfind("Pen ", 0) != 0) continue;
    // pen starts empty, so the first colour passes. After that two equal pens in a row fail, while
    // going back to an earlier colour is fine.
    EXPECT_NE(c, pen);  // only changes reach the target
    pen = c;
  }
  EXPECT_EQ(texts, 2);
  // The edge's curve arrives flattened: ten two-point pieces for each cubic segment.
  int pieces = 0;
  for (const std::string &c : drawing)
    if (c.rfind("Polyline", 0) == 0) {
      EXPECT_EQ(c, "Polyline 2");
      ++pieces;
    }
  EXPECT_GT(pieces, 0);
  // A curve of 3n + 1 control points has n cubic segments, so 4 points give 10 pieces and 7 points
  // give 20.
  EXPECT_EQ(pieces % 10, 0);
  // After a render the stack is one fresh level again.
  EXPECT_EQ(target->Top()->previous, nullptr);
  // -1 can't match a real colour component, so the first pen of the next render reaches the
  // target.
  EXPECT_EQ(target->Top()->pen[0], -1);
}

}  // namespace
