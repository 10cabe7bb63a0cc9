// The Visio drawing device over the recording double: page set-up, each
// primitive inside and outside nodes and edges, pens, gluing, fonts and
// measuring, the end of a drawing, the start and quitting; then end to end
// on the drawing-file layer, the view "Invocation" of a small C fixture.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/graph_list.h"
#include "qgraph/visio_device.h"
#include "qgraph/visio_quit.h"
#include "tests/base/ci_skip.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/vdx_reader.h"
#include "tests/qgraph/visio_double.h"

namespace {

class VisioDevice : public ::testing::Test {
 protected:
  VisioDouble visio;
  void SetUp() override {
    zothomeSet(QORVEX_BUILD_HOME);
    visioAutomationSet(&visio);
  }
  void TearDown() override { visioAutomationSet(nullptr); }

  // A device on the path, its drawing begun at the size; the log cleared after the page set-up.
  std::unique_ptr<Graph::Visio> begun(int width = 500, int height = 700, const char *path = "x.vsd") {
    auto device = std::make_unique<Graph::Visio>(path);
    device->Begin(width, height, nullptr);
    visio.ClearLog();
    return device;
  }
  std::vector<std::string> log() {
    std::vector<std::string> lines = visio.Log();
    visio.ClearLog();
    return lines;
  }
};

bool has(const std::vector<std::string> &lines, const std::string &prefix) {
  for (const std::string &line : lines)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

int count(const std::vector<std::string> &lines, const std::string &prefix) {
  int n = 0;
  for (const std::string &line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

TEST_F(VisioDevice, PageSetUp) {
  struct Case {
    int width, height;
    std::vector<std::string> formulas;
  };
  const Case cases[] = {
      {500, 700, {}},
      {800, 700, {"FormulaU(sheet1[1,10,0], \"11.6111 in\")"}},
      {500, 800, {"FormulaU(sheet1[1,10,1], \"11.6111 in\")"}},
  };
  for (const Case &c : cases) {
    visio = VisioDouble();
    Graph::Visio device("x.vsd");
    visio.ClearLog();
    device.Begin(c.width, c.height, nullptr);
    EXPECT_EQ(visio.LogOf("FormulaU("), c.formulas) << c.width << "x" << c.height;
    const std::vector<std::string> &lines = visio.Log();
    ASSERT_GE(lines.size(), 4u);
    // The window is hidden again before the page is taken.
    EXPECT_EQ(lines[0], "Minimize(app1)");
    EXPECT_EQ(lines[1], "Batch(app1, 1)");
    EXPECT_EQ(lines[2], "ScreenUpdating(app1, 0)");
    EXPECT_EQ(lines[3], "PagesItem(doc1, 1) -> page1");
  }
}

TEST_F(VisioDevice, PrimitivesOutsideNodesAndEdges) {
  auto device = begun();
  Graph::Device::Pen *pen = device->GetPen(device->GetColor("red"), 0, 1);
  Graph::Device::Color *fill = device->GetColor("blue");
  device->DrawEllipse(10, 10, 5, 5, pen, fill);
  device->DrawRectangle(0, 0, 10, 10, 0, pen, fill);
  EXPECT_EQ(log(), std::vector<std::string>{});  // neither is drawn outside a node
  const Graph::Point open[] = {{0, 0}, {72, 0}, {72, 72}};
  device->Polygon(open, 3, pen, fill);  // the device itself: the points as given, not closed
  EXPECT_EQ(log(), (std::vector<std::string>{"DrawPolyline(page1, [0.25, 9.97222, 1.25, 9.97222, 1.25, 8.97222], 0) -> shape1",
                                             "CellsSRC(shape1, 1, 2, 1) -> shape1[1,2,1]",
                                             "FormulaU(shape1[1,2,1], \"RGB(255,0,0)\")",
                                             "CellsSRC(shape1, 1, 3, 0) -> shape1[1,3,0]",
                                             "FormulaU(shape1[1,3,0], \"RGB(0,0,255)\")"}));
}

TEST_F(VisioDevice, PrimitivesInsideNodesAndEdges) {
  auto device = begun();
  Graph::Device::Pen *pen = device->GetPen(device->GetColor("black"), 0, 1);
  int key = 0;
  // A rectangle in a node: one polyline through five corners; the box takes in both corners.
  device->BeginNode(&key);
  device->DrawRectangle(0, 0, 100, 50, 0, pen, nullptr);
  std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "DrawPolyline(page1, [0.25, 9.97222, 1.63889, 9.97222, 1.63889, 9.27778, 0.25, 9.27778, 0.25, "
                      "9.97222], 0) -> shape1");
  // A second shape in the node is grouped with the first.
  device->DrawEllipse(50, 25, 10, 10, pen, nullptr);
  lines = log();
  EXPECT_TRUE(has(lines, "DrawOval(page1"));
  EXPECT_TRUE(has(lines, "DeselectAll(window1)"));
  EXPECT_EQ(count(lines, "Select(window1, "), 2);
  EXPECT_TRUE(has(lines, "Group(window1) -> shape3"));
  EXPECT_TRUE(has(lines, "ShapesItem(page1, 1) -> shape3"));
  // A text in the node is joined too.
  device->DrawText(10, 10, device->GetText("n", device->GetFont("arial", 10, 0), device->GetColor("black"), nullptr));
  EXPECT_TRUE(has(log(), "Group(window1)"));
  device->FinishNode();

  // In an edge: the first line is the connector, the second draws nothing, an arrow head joins it.
  int edgeKey = 0;
  device->BeginEdge(&edgeKey);
  const Graph::Point line[] = {{0, 50}, {0, 100}};
  device->DrawPolyline(line, 2, pen);
  lines = log();
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], "DrawPolyline(page1, [0.25, 9.27778, 0.25, 8.58333], 8) -> shape6");
  EXPECT_EQ(count(lines, "MarkConnector(shape6)"), 1);
  EXPECT_TRUE(has(lines, "FormulaU(shape6[1,2,1]"));
  device->DrawPolyline(line, 2, pen);
  EXPECT_EQ(log(), std::vector<std::string>{});
  device->DrawEllipse(1, 1, 1, 1, pen, nullptr);  // nor an ellipse or rectangle in an edge
  device->DrawRectangle(0, 0, 1, 1, 0, pen, nullptr);
  EXPECT_EQ(log(), std::vector<std::string>{});
  const Graph::Point head[] = {{-3, 95}, {3, 95}, {0, 100}, {-3, 95}};
  device->DrawPolygon(head, 4, pen, nullptr);
  lines = log();
  EXPECT_TRUE(has(lines, "DrawPolyline(page1"));
  EXPECT_TRUE(has(lines, "Select(window1, shape6, 2)"));
  EXPECT_TRUE(has(lines, "Group(window1)"));
  device->FinishEdge();
}

TEST_F(VisioDevice, ATextsShapeAndCells) {
  auto device = begun(500, 720);
  Graph::Device::Font *font = device->GetFont("arial", 10, 3);
  Graph::Device::Text *text = device->GetText("ab\ncd", font, device->GetColor("red"), nullptr);
  visio.ClearLog();
  device->DrawText(72, 72, text);
  std::vector<std::string> lines = log();
  ASSERT_FALSE(lines.empty());
  char rectangle[160];
  std::snprintf(rectangle, sizeof rectangle, "DrawRectangle(page1, 1.25, 9.25, %g, %g) -> shape1",
                1.25 + text->GetWidth() / 72.0, 9.25 - 20 / 72.0);
  EXPECT_EQ(lines[0], rectangle);
  const auto fontIndex = static_cast<Graph::VisioFont *>(font)->fontIndex;
  std::vector<std::string> formulas;
  for (const std::string &line : lines)
    if (line.rfind("FormulaU(", 0) == 0) formulas.push_back(line);
  EXPECT_EQ(formulas,
            (std::vector<std::string>{"FormulaU(shape1[1,2,2], \"0\")", "FormulaU(shape1[1,3,2], \"0\")",
                                      "FormulaU(shape1[3,0,0], \"" + std::to_string(fontIndex) + "\")",
                                      "FormulaU(shape1[3,0,1], \"RGB(255,0,0)\")", "FormulaU(shape1[3,0,2], \"3\")",
                                      "FormulaU(shape1[3,0,7], \"10 pt.\")"}));
  EXPECT_TRUE(has(lines, "Text(shape1, \"ab\ncd\")"));
}

TEST_F(VisioDevice, Pens) {
  struct Case {
    int style;
    std::vector<std::string> formulas;
    bool readsPattern;
  };
  const Case cases[] = {
      {0, {"FormulaU(shape1[1,2,1], \"RGB(0,0,0)\")"}, false},
      {1, {"FormulaU(shape1[1,2,1], \"RGB(0,0,0)\")", "FormulaU(shape1[1,2,2], \"2\")"}, false},
      {2, {"FormulaU(shape1[1,2,1], \"RGB(0,0,0)\")", "FormulaU(shape1[1,2,2], \"10\")"}, false},
      {7, {"FormulaU(shape1[1,2,1], \"RGB(0,0,0)\")"}, true},
  };
  for (const Case &c : cases) {
    visio = VisioDouble();
    auto device = begun();
    const Graph::Point points[] = {{0, 0}, {1, 1}};
    device->Polyline(points, 2, device->GetPen(device->GetColor("black"), c.style, 1));
    EXPECT_EQ(visio.LogOf("FormulaU("), c.formulas) << c.style;
    EXPECT_EQ(has(visio.Log(), "FormulaOf(shape1[1,2,2])"), c.readsPattern) << c.style;
  }
  visio = VisioDouble();
  auto device = begun();
  const Graph::Point points[] = {{0, 0}, {1, 1}, {2, 0}};
  device->Polygon(points, 3, nullptr, nullptr);  // neither pen nor fill: no cell
  EXPECT_EQ(visio.LogOf("FormulaU("), std::vector<std::string>{});
}

TEST_F(VisioDevice, Connecting) {
  auto device = begun();
  Graph::Device::Pen *pen = device->GetPen(device->GetColor("black"), 0, 1);
  auto *from = static_cast<Graph::VisioNode *>(device->NewNode());
  device->Rectangle(0, 0, 100, 50, 0, pen, nullptr);
  device->EndNode();
  auto *to = static_cast<Graph::VisioNode *>(device->NewNode());
  device->Rectangle(0, 100, 100, 150, 0, pen, nullptr);
  device->EndNode();
  auto *edge = static_cast<Graph::VisioEdge *>(device->NewEdge());
  const Graph::Point line[] = {{50, 50}, {100, 125}};
  device->Polyline(line, 2, pen);
  device->EndEdge();
  visio.ClearLog();
  device->Connect(edge, from, to);
  EXPECT_EQ(visio.LogOf("GlueToPos("), (std::vector<std::string>{"GlueToPos(shape3[1,4,0], shape1, 0.5, 0)",
                                                                  "GlueToPos(shape3[1,4,2], shape2, 1, 0.5)"}));
  // A node of no extent, or never set, is glued at 0 that way, never at a division by nothing (the
  // begin lies below the flat node: -1 up).
  auto *flat = static_cast<Graph::VisioNode *>(device->NewNode());
  device->Rectangle(10, 10, 10, 30, 0, pen, nullptr);
  device->EndNode();
  auto *unset = static_cast<Graph::VisioNode *>(device->NewNode());
  device->Polyline(line, 2, pen);  // a line gives the node a shape and no box
  device->EndNode();
  visio.ClearLog();
  device->Connect(edge, flat, unset);
  EXPECT_EQ(visio.LogOf("GlueToPos("), (std::vector<std::string>{"GlueToPos(shape3[1,4,0], shape4, 0, -1)",
                                                                  "GlueToPos(shape3[1,4,2], shape5, 0, 1)"}));
  // Objects of another device, or a missing one, glue nothing.
  Graph::Device::Node other;
  visio.ClearLog();
  device->Connect(edge, &other, to);
  device->Connect(edge, nullptr, to);
  auto *bare = static_cast<Graph::VisioEdge *>(device->NewEdge());  // no connector drawn
  device->EndEdge();
  device->Connect(bare, from, to);
  EXPECT_EQ(visio.LogOf("GlueToPos("), std::vector<std::string>{});
  delete from;
  delete to;
  delete edge;
  delete flat;
  delete unset;
  delete bare;
}

TEST_F(VisioDevice, FontsAndMeasuring) {
  struct Case {
    std::vector<std::string> collection;
    const char *family;
    int index;
  };
  const Case cases[] = {
      {{"Arial", "Times New Roman", "Courier New"}, "Times", 1},
      {{"Courier New", "Times New Roman", "arial"}, "arial", 2},
      {{"Courier New", "Times New Roman", "Arial"}, "Nothing Like It", 2},  // falls back to arial
      {{"Courier New", "Times New Roman"}, "Nothing Like It", 0},
      {{"Courier New", "Times New Roman"}, "courier new", 0},  // found first: as none, then no arial
  };
  for (const Case &c : cases) {
    visio = VisioDouble();
    visio.fonts = c.collection;
    auto device = begun();
    auto *font = static_cast<Graph::VisioFont *>(device->NewFont(c.family, 10, 0));
    EXPECT_EQ(font->fontIndex, c.index) << c.family;
    delete font;
  }
  // Two lines measure twice the size high, a line feed at the end one more line; the width is the
  // widest line's pixel width plus the size.
  visio = VisioDouble();
  auto device = begun();
  Graph::Device::Font *font = device->GetFont("arial", 10, 0);
  const std::string face = graphFontLocate("arial", 0, 0);
  QgrTextExtent ab{}, cd{};
  ASSERT_EQ(qgrTextMeasure(face.c_str(), 10, "ab", &ab), 0);
  ASSERT_EQ(qgrTextMeasure(face.c_str(), 10, "cdef", &cd), 0);
  Graph::Device::Text *two = device->GetText("ab\ncdef", font, nullptr, nullptr);
  EXPECT_EQ(two->GetHeight(), 20);
  EXPECT_EQ(two->GetWidth(), std::max(ab.width, cd.width) + 10);
  EXPECT_EQ(device->GetText("ab\n", font, nullptr, nullptr)->GetHeight(), 20);
}

TEST_F(VisioDevice, TheEndOfADrawing) {
  {
    auto device = begun(500, 700, "out/x.vsd");
    device->End();
    char *absolute = filMakeAbsFile("out/x.vsd");
    EXPECT_EQ(visio.LogOf("SaveAs("), std::vector<std::string>{"SaveAs(doc1, \"" + std::string(absolute) + "\")"});
    memFree(absolute, "test");
    EXPECT_TRUE(has(visio.Log(), "Close(doc1)"));
    EXPECT_FALSE(has(visio.Log(), "Restore("));  // the window stays hidden
    EXPECT_EQ(device->Failure(), nullptr);
  }
  visio = VisioDouble();
  {
    auto device = begun(500, 700, nullptr);
    device->End();
    EXPECT_EQ(log(), (std::vector<std::string>{"Batch(app1, 0)", "ScreenUpdating(app1, 1)", "Restore(app1)"}));
  }
  visio = VisioDouble();
  visio.FailCall("SaveAs", 1, 5, "disk full", "d");
  {
    auto device = begun(500, 700, "/no/such/x.vsd");
    device->End();
    EXPECT_STREQ(device->Failure(), "Unable to save /no/such/x.vsd: disk full");
  }
}

TEST_F(VisioDevice, StartAndQuit) {
  visio.FailCall("Attach", 1, 1, "none running", "");
  visio.FailCall("Start", 1, 2, "no program", "");
  {
    auto device = std::make_unique<Graph::Visio>("x.vsd");
    device->Begin(100, 100, nullptr);
    const Graph::Point points[] = {{0, 0}, {1, 1}};
    device->Polyline(points, 2, nullptr);
    device->End();
    EXPECT_STREQ(device->Failure(), "Unable to start Visio");
    EXPECT_FALSE(has(visio.Log(), "DrawPolyline("));
    EXPECT_FALSE(has(visio.Log(), "SaveAs("));
  }
  // Nothing running: nothing quit. After a drawing: the application this process started, once.
  visio = VisioDouble();
  VisioQuit();
  EXPECT_EQ(visio.Calls("Quit"), 0);
  begun()->End();
  VisioQuit();
  VisioQuit();
  EXPECT_EQ(visio.Calls("Quit"), 1);
  // An instance the user had opened is drawn into but never quit.
  visio = VisioDouble();
  visio.foreignRunning = true;
  begun()->End();
  VisioQuit();
  EXPECT_EQ(visio.Calls("Quit"), 0);
}

// On the drawing-file layer: the view "Invocation" of main, which calls f and g.
TEST(VisioDeviceFile, TheInvocationViewEndToEnd) {
  zothomeSet(QORVEX_BUILD_HOME);
  DbFixture db(4);
  db.mainCallsFAndG();
  const std::string path = db.path("x.vsd");
  {
    GraphList list(dbEntity("main"));
    auto *device = new Graph::Visio(path.c_str());
    std::unique_ptr<GraphDisplay> display(list.Create("Invocation", device));
    ASSERT_NE(display, nullptr);
    display->Redraw();
    EXPECT_EQ(device->Failure(), nullptr);
  }
  const VdxDocument drawing = vdxRead(path);
  ASSERT_TRUE(drawing.wellFormed) << drawing.error;
  std::vector<std::string> texts;
  for (const VdxShape *shape : drawing.All())
    if (shape->hasText) texts.push_back(shape->text);
  for (const char *name : {"main", "f", "g"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), name), 1) << name;
  // Two connectors, each glued at both ends to the shapes of its nodes.
  std::map<int, int> glues;
  for (const VdxConnect &c : drawing.connects) glues[c.fromSheet]++;
  EXPECT_EQ(glues.size(), 2u);
  for (const auto &[connector, ends] : glues) EXPECT_EQ(ends, 2) << connector;
  const VdxToolRun text = vdxTool("vsd2text", path);
  if (text.skipped) SKIP_OR_FAIL_IN_CI(text.reason);
  for (const char *name : {"main", "f", "g"}) EXPECT_NE(text.out.find(name), std::string::npos) << text.out;
}

}  // namespace
