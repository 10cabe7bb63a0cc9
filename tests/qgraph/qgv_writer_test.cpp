// The Visio view writer, its passes and the export's entry points: diagrams
// laid out on small C databases and view files of the test's own, written
// over the recording double (its log is checked) and, at the end, onto the
// drawing-file layer.
#include "qgraph/qgv_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/option_string.h"
#include "qgraph/view_options.h"
#include "tests/qgraph/decl_fixture.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/tree_fixture.h"
#include "tests/qgraph/vdx_reader.h"
#include "tests/qgraph/visio_double.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

// The four sizes are worked into the expected points of the outline test: on a box whose left edge
// is 10, DrawHex puts the hexagon's corner at 16, DrawOct the octagon's at 15, DrawPara shifts the
// parallelogram's left corners to 2 and 18, and DrawDouble sets the inner outline 3 further in.
const std::string kShapes = "DrawHex: 6; DrawOct: 5; DrawPara: 8; DrawDouble: 3;";

// Adds a tree view named Shapes to the stock views, so a test can change its drawing properties
// and leave the other views alone.
std::string treeViews(const std::string &properties = kShapes) {
  return std::string(kTreeViews) +
         "Tree VIEW \"Shapes\" { StartEntity: c function; Relation: c call; Entity: c function; " + properties +
         " }\n";
}

// The double in force for one test, and the process's writer gone before and after it.
class Writer : public BuildHome {
 protected:
  // The automation layer keeps a pointer to this member, so it must be unset in TearDown, before
  // the fixture object goes.
  VisioDouble d;
  // The old writer goes before the double is put in force. Freed later, its Quit would be logged
  // on this test's double.
  void SetUp() override {
    BuildHome::SetUp();
    qgvWriterFree();
    visioAutomationSet(&d);
  }
  // The writer is freed while the double is still set, because freeing a started writer calls Quit
  // on it.
  void TearDown() override {
    qgvWriterFree();
    qgvMessageBoxSet(nullptr);
    visioAutomationSet(nullptr);
  }
  int Count(const std::string &prefix) const { return int(d.LogOf(prefix).size()); }
};

TEST_F(Writer, OptionsGiveTheFontFaceAndSize) {
  struct Case {
    const char *options, *face;
    int size;
  };
  // Leading digits are enough, so "12pt" gives 12. A missing, empty or non-numeric Scale falls
  // back to 10, but a written 0 is kept as 0 and does not count as missing.
  const Case cases[] = {
      {"Scale=12pt", "Times New Roman", 12}, {"Scale=", "Times New Roman", 10}, {"Scale=x", "Times New Roman", 10},
      {"Scale=0", "Times New Roman", 0},     {"Level=2", "Times New Roman", 10}, {"Font=Arial;Scale=9", "Arial", 9},
      {nullptr, "Times New Roman", 10},
  };
  for (const Case &c : cases) {
    Qgv_Writer writer;
    writer.ParseOptions(c.options);
    EXPECT_EQ(writer.font.set, 1);
    EXPECT_EQ(writer.font.face, c.face) << (c.options ? c.options : "null");
    EXPECT_EQ(writer.font.size, c.size) << (c.options ? c.options : "null");
  }
  // A font record is copied and the options are not read.
  Qgv_Writer writer;
  // The record's size 14 competes with Scale=30 in the option list; seeing 14 afterwards shows
  // which of the two was used.
  const Qgv_FontSpec spec{"Courier New", 14, 1, 0, 1};
  OptionList *options = qgr_optionConvertFromString("Scale=30", nullptr, nullptr);
  // Even without a diagram the call stores the font, the save flag and the path in the writer, and
  // these are what the checks read. The option list stays the test's to destroy.
  qgvWriteView(&writer, nullptr, options, &spec, 1, nullptr, nullptr);
  optionListDestroy(options);
  EXPECT_EQ(writer.font.face, "Courier New");
  EXPECT_EQ(writer.font.size, 14);
  EXPECT_EQ(writer.font.bold + writer.font.underline, 2);
  EXPECT_EQ(writer.save, 1);
}

TEST_F(Writer, TheOutputPathIsAbsoluteOrJoinsTheWorkingDirectory) {
  TempDir dir;
  Cwd cwd(dir.path());
  // Read back after the change of directory instead of taken from dir, as the system may report a
  // temporary directory under another spelling, for instance when it is reached through a symbolic
  // link.
  const std::string here = fs::current_path().string();
  const Qgv_FontSpec spec{"Arial", 10, 0, 0, 0};
  struct Case {
    const char *name;
    std::string path;
  };
  // Only a leading slash makes a name absolute. A drive letter or a backslash counts as part of an
  // ordinary name, so "c:x.vsd" is joined like "x.vsd". Null and empty names give an empty path
  // and are not joined.
  for (const Case &c : {Case{nullptr, ""}, Case{"", ""}, Case{"/a/b.vsd", "/a/b.vsd"}, Case{"x.vsd", here + "/x.vsd"},
                        Case{"c:x.vsd", here + "/c:x.vsd"}, Case{"\\x.vsd", here + "/\\x.vsd"}}) {
    Qgv_Writer writer;
    qgvWriteView(&writer, nullptr, nullptr, &spec, 0, c.name, nullptr);
    EXPECT_EQ(writer.path, c.path) << (c.name ? c.name : "null");
  }
}

TEST_F(Writer, TextsAreMeasuredInTheFacesPixels) {
  Qgv_Writer writer;
  // Starting from -1 proves that the call writes zeros when no font is set, and does not just
  // leave the values alone.
  int width = -1, height = -1;
  writer.GetTextSize("ab\ncd", &width, &height);
  EXPECT_EQ(width, 0);  // no font set
  EXPECT_EQ(height, 0);
  writer.ParseOptions("Font=Arial;Scale=10");
  // The width is that of the widest line, here "cdef", and the height is the number of lines times
  // the face's line height, hence the factor 2 below.
  writer.GetTextSize("ab\ncdef", &width, &height);
  const std::string file = graphFontLocate("Arial", 0, 0);
  QgrTextExtent wide{};
  ASSERT_EQ(qgrTextMeasure(file.c_str(), 10, "cdef", &wide), 0);
  EXPECT_EQ(width, wide.width);
  EXPECT_EQ(height, 2 * faceMetrics(file, 10).lineHeight);
  writer.ParseOptions("Font=Arial;Scale=0");
  writer.GetTextSize("ab", &width, &height);
  EXPECT_EQ(width + height, 0);

  // The host starts at size 12 and takes the size from SetFont. For measuring it looks to the
  // process's writer, not to the local one above, and SetUp has freed that writer.
  auto *host = new VisioDiagHost();
  EXPECT_EQ(host->FontSize(), 12);
  host->SetFont("ignored", 9);
  EXPECT_EQ(host->FontSize(), 9);
  EXPECT_EQ(host->KeepsCurrent(), 0);
  host->TextSize("abc", &width, &height, 0, 0);
  EXPECT_EQ(width + height, 0);  // no writer in the process
  delete host;
}

TEST_F(Writer, ProgressReportsTheShareDoneAndTheEnd) {
  // The callback is a plain function pointer, so its lambda can't capture; what it records and
  // answers must be static. Statics outlive the test, which is why they are set afresh here and at
  // the end.
  static std::vector<double> heard;
  static int answer = 0;
  heard.clear();
  Qgv_Writer writer;
  EXPECT_EQ(writer.Tick(), 0);  // no callback: nothing is called
  writer.Done();
  // The second argument is expected to be 1. With another value -99 is recorded, which makes the
  // comparison of the whole list fail.
  writer.progress = [](double fraction, int one) {
    heard.push_back(one == 1 ? fraction : -99);
    return answer;
  };
  writer.SetTotal(4);
  // Each tick reports the share done before it: with a total of 4 the first gives 0, the second
  // 1/4 and the fifth 4/4. The sixth is past the total and is held at 1. Done then reports -1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(writer.Tick(), 0);
  writer.Done();
  EXPECT_EQ(heard, (std::vector<double>{0, 0.25, 0.5, 0.75, 1, 1, -1}));
  // What the callback returns comes back from Tick unchanged; the drawing pass uses a non-zero
  // answer as the request to stop.
  answer = 3;
  EXPECT_EQ(writer.Tick(), 3);
  answer = 0;
}

TEST_F(Writer, OutlinesFollowTheShapeFormulas) {
  TreeFixture t({"main"}, {}, 3, treeViews().c_str());
  Diagram *diagram = t.diagram("main", {}, "Shapes");
  using P = std::vector<std::pair<double, double>>;
  struct Case {
    int shape;
    bool inner;
    P points;
  };
  // Corner shifts of the inner outlines for a box 100 wide and 40 high with a gap of 3. For the
  // hexagon e = 17*6/20 - 6 + 3 = 2.1, so its upper left corner is at 18.1. For the octagon k = 3
  // - 1.242 = 1.758, giving 16.758. For the parallelogram p = 34*8/40 - 8 = -1.2, giving 6.2 at
  // the lower left.
  const double e = ((20.0 - 3) * 6 / 20 - 6) + 3, k = 3 - 3 * 0.414, p = (40.0 - 6) * 8 / 40 - 8;
  // The box is 10, 20, 110, 60 with y growing downwards, so 20 is the top edge. Order and start of
  // the points matter, since they are compared one by one. The inner parallelogram repeats its
  // first point at the end, the other outlines do not. Shape 0 has no inner outline and adds no
  // point.
  const Case cases[] = {
      {1, false, {{10, 40}, {16, 20}, {104, 20}, {110, 40}, {104, 60}, {16, 60}}},
      {3, false, {{15, 20}, {105, 20}, {110, 25}, {110, 55}, {105, 60}, {15, 60}, {10, 55}, {10, 25}}},
      {6, false, {{2, 60}, {18, 20}, {118, 20}, {102, 60}}},
      {7, false, {{10, 20}, {110, 20}, {110, 60}, {10, 60}}},
      {1, true, {{13, 40}, {16 + e, 23}, {104 - e, 23}, {107, 40}, {104 - e, 57}, {16 + e, 57}}},
      {3, true,
       {{15 + k, 23}, {105 - k, 23}, {107, 25 + k}, {107, 55 - k}, {105 - k, 57}, {15 + k, 57}, {13, 55 - k},
        {13, 25 + k}}},
      {6, true, {{5 - p, 57}, {21 + p, 23}, {115 - p, 23}, {99 + p, 57}, {5 - p, 57}}},
      {7, true, {{13, 23}, {107, 23}, {107, 57}, {13, 57}}},
      {0, true, {}},
  };
  for (const Case &c : cases) {
    Qgv_Shape outline(Qgv_Shape::Polygon);
    if (c.inner)
      Qgv_Writer::MakeInnerOutline(diagram, c.shape, 10, 20, 110, 60, &outline);
    else
      Qgv_Writer::MakeOutline(diagram, c.shape, 10, 20, 110, 60, &outline);
    P got;
    for (const Qgv_Point &v : outline.Vertices()) got.emplace_back(v.x, v.y);
    ASSERT_EQ(got.size(), c.points.size()) << c.shape << (c.inner ? " inner" : "");
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.points[i].first, 1e-9) << c.shape << " " << i;
      EXPECT_NEAR(got[i].second, c.points[i].second, 1e-9) << c.shape << " " << i;
    }
  }
  EXPECT_EQ(Qgv_Writer::LinePatternCode(1), 2);  // Dashed
  EXPECT_EQ(Qgv_Writer::LinePatternCode(2), 1);  // Dotted
  EXPECT_EQ(Qgv_Writer::LinePatternCode(3), 3);  // Solid
}

TEST_F(Writer, NodesDrawTheirOutlinesTextsAndSlash) {
  TreeFixture t({"main"}, {}, 3, treeViews().c_str());
  Diagram *diagram = t.diagram("main", {}, "Shapes");
  Qgv_Writer writer;
  writer.ParseOptions("Font=Arial");
  writer.session->Start();
  const Qgv_Color black(0, 0, 0), white(255, 255, 255);
  struct Case {
    int shape, size, slash, style;
    int shapes;               // drawn (rectangles and ovals)
    const char *pattern;      // written line pattern, "" for none
    bool inner;
  };
  // The style goes through LinePatternCode before it is written: style 1 becomes code 2 and
  // pattern "2", style 2 becomes code 1 and "10", style 3 stays 3 and gives "1". Size 2 asks for
  // the second outline, which shape 0 does not get.
  const Case cases[] = {
      {1, 2, 0, 1, 2, "2", true},   // a Double hexagon: two shapes, the text in the inner one
      {0, 2, 0, 3, 1, "", false},   // None: a rectangle without line pattern, never an inner outline
      {7, 1, 0, 2, 1, "10", false},  // Dotted: code 1
      {7, 1, 1, 3, 1, "1", false},   // Solid: code 3, with a slash
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + "/" + std::to_string(c.size));
    // Cleared for each case, so that the counts below cover one node only.
    d.ClearLog();
    Qgv_PageShape *shape = nullptr;
    // The node's shape is handed back through the last argument and belongs to the caller, who
    // deletes it at the end of the loop.
    writer.DrawNode(diagram, c.shape, c.size, c.slash, c.style, 10, 20, 110, 60, "n", 2, 2, black, white, black, 1,
                    &shape);
    ASSERT_NE(shape, nullptr);
    // A hexagon is counted here too: each of its two outlines begins as a rectangle or oval call,
    // so the first case expects 2.
    EXPECT_EQ(Count("DrawRectangle(") + Count("DrawOval("), c.shapes);
    // The three numbers are Visio's section, row and cell; 1, 2, 2 is the line pattern.
    EXPECT_EQ(d.FormulaAt(shape->Shape().id, 1, 2, 2), c.pattern);
    EXPECT_EQ(shape->HasInner(), c.inner ? 1 : 0);
    const int texted = c.inner ? shape->Inner().id : shape->Shape().id;
    EXPECT_EQ(d.LogOf("Text(").back(), "Text(shape" + std::to_string(texted) + ", \"n\")");
    // Diagram units become inches by dividing by 72, and y is turned over on a page 11 inches
    // high: x 10 gives 0.138889, y 60 gives 11 - 0.8333 = 10.1667. The comparison stops at 45
    // characters, after the first digit of the end's y.
    if (c.slash) {
      // From the bottom-left to the top-right corner, grouped with the node.
      EXPECT_EQ(d.LogOf("DrawLine(").back().substr(0, 45), "DrawLine(page1, 0.138889, 10.1667, 1.52778, 1");
      EXPECT_EQ(Count("Group("), 1);
    }
    delete shape;
  }
}

// A tree over main -> f, main -> g on the double.
class TreePass : public Writer {
 protected:
  TreeFixture t{{"main", "f", "g"}, {{"main", "f"}, {"main", "g"}}, 3, treeViews().c_str()};
  Diagram *diagram = nullptr;
  Qgv_Writer writer;
  // The colour table of the pass. Nodes hold indexes into it, so background 1 means RGB(1, 2, 3).
  std::vector<Qgv_Color> colours{Qgv_Color(255, 255, 255), Qgv_Color(1, 2, 3), Qgv_Color(4, 5, 6)};
  void SetUp() override {
    Writer::SetUp();
    diagram = t.diagram("main", {}, "Shapes");
    writer.ParseOptions("Font=Arial");
  }
  // Cuts each log line at its first quote. The closing parenthesis of the call stays, which is why
  // the expected texts end in one.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string &line : d.LogOf("Text(")) texts.push_back(line.substr(line.find('"')));
    return texts;
  }
};

TEST_F(TreePass, NodesThenRelationsEndingAtTailsOfTheFirstNode) {
  TreeDiagNode *main = nodeOf(diagram, "main");
  main->background = 1;
  main->outlineColour = 2;
  nodeOf(diagram, "f")->background = 0;  // index 0: white
  EXPECT_EQ(writer.DrawTree(diagram, colours), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"\"main\")", "\"f\")", "\"g\")"}));
  EXPECT_EQ(d.FormulaAt(1, 1, 3, 0), "RGB(1, 2, 3)");  // main's fill, index 1 of the table
  EXPECT_EQ(d.FormulaAt(1, 1, 2, 1), "RGB(4, 5, 6)");
  EXPECT_EQ(d.FormulaAt(2, 1, 3, 0), "RGB(255, 255, 255)");
  // Both relations end at main: one tail per site, four glued ends.
  EXPECT_EQ(Count("GlueTo("), 4);
  EXPECT_GE(Count("Group("), 1);
  // The window is minimised once for the whole pass and restored once after it, not per node.
  EXPECT_EQ(Count("Minimize("), 1);
  EXPECT_EQ(Count("Restore("), 1);
  // The writer's save flag was not set, so the drawing stays open and unsaved.
  EXPECT_EQ(Count("SaveAs("), 0);
  // The map from nodes to their shapes is emptied by the pass itself, so the writer can be used
  // for another diagram.
  EXPECT_EQ(writer.nodes.Count(), 0);
}

TEST_F(TreePass, RelationsToUndrawnNodesAreSkipped) {
  // With both called functions hidden, main's two relations have no shape at their other end. They
  // must be passed over without an error.
  nodeOf(diagram, "f")->hidden = 1;
  nodeOf(diagram, "g")->hidden = 1;
  EXPECT_EQ(writer.DrawTree(diagram, colours), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"\"main\")"});
  EXPECT_EQ(Count("GlueTo("), 0);
}

TEST_F(TreePass, ADoubleNodeIsGroupedWithItsInnerOutlineUnlessItCarriesTails) {
  // Size 2 is Double and shape 7 a rectangle, which together give both nodes an inner outline.
  for (TreeDiagNode *node : {nodeOf(diagram, "main"), nodeOf(diagram, "f")}) node->size = 2, node->shape = 7;
  writer.save = 1;
  writer.path = "/tmp/t.vsd";
  EXPECT_EQ(writer.DrawTree(diagram, colours), 0);
  // main carries the tails (grouped when they were made); f is grouped at the end with its inner outline.
  const std::vector<std::string> groups = d.LogOf("Group(");
  const std::vector<std::string> log = d.Log();
  // Searched backwards, so the iterator stands on the last Group call, and adding 1 or 2 goes to
  // the calls logged before it: first the outer shape was selected, then the inner one, then both
  // were grouped.
  const auto lastGroup = std::find(log.rbegin(), log.rend(), groups.back());
  const int fShape = 3;  // main's outer and inner shapes are 1 and 2
  EXPECT_EQ(*(lastGroup + 2), "Select(window1, shape" + std::to_string(fShape) + ", 2)");
  EXPECT_EQ(*(lastGroup + 1), "Select(window1, shape" + std::to_string(fShape + 1) + ", 2)");  // its inner outline
  EXPECT_EQ(d.LogOf("SaveAs(").back(), "SaveAs(doc1, \"/tmp/t.vsd\")");
}

TEST_F(TreePass, AStopAtTheFirstTickDrawsAndSavesNothing) {
  // A non-zero answer stops the pass. The stop is not an error: DrawTree still returns 0, but
  // skips the save even though it was asked for.
  writer.progress = [](double, int) { return 1; };
  writer.save = 1;
  EXPECT_EQ(writer.DrawTree(diagram, colours), 0);
  EXPECT_EQ(Count("DrawRectangle("), 0);
  EXPECT_EQ(Count("SaveAs("), 0);
  EXPECT_EQ(writer.nodes.Count(), 0);
}

TEST_F(TreePass, AFailedPassLeavesTheMapsEmpty) {
  // Makes the first GlueTo call fail with error number 5. By then the nodes have been drawn and
  // entered in the map, so the check at the end shows that it is emptied on the way out of an
  // exception as well.
  d.FailCall("GlueTo", 1, 5, "msg", "desc");
  try {
    writer.DrawTree(diagram, colours);
    FAIL() << "no error";
  } catch (const Qgv_FatalExcept &e) {
    EXPECT_EQ(e.Code(), 18);
    EXPECT_EQ(e.File(), "qgv_visio");
  }
  EXPECT_EQ(writer.nodes.Count(), 0);
}

TEST_F(Writer, TheDeclarationPassDrawsTheCentralNodeTitlesAndLinks) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; }").c_str(), {{"f"}, {"a"}},
                {{"a", "f"}});
  Diagram *diagram = t.diagram("f");
  Qgv_Writer writer;
  writer.ParseOptions("Font=Arial");
  DeclRegion &left = region(diagram, DECL_OUTER_LEFT);
  ASSERT_TRUE(left.present);
  ASSERT_NE(left.title, nullptr);
  // Central node, title, one entry and one link from the title (modes 0 and 1) or from each entry.
  left.arrows = 1;
  EXPECT_EQ(writer.CountDeclUnits(diagram->decl), 4);
  left.arrows = 2;
  EXPECT_EQ(writer.CountDeclUnits(diagram->decl), 4);
  left.arrows = 1;
  EXPECT_EQ(writer.DrawDecl(diagram), 0);
  // The central node: left and top text, dark blue line, dark red text.
  EXPECT_EQ(d.FormulaAt(1, 4, 0, 6), "0");
  // Section 4, row 0, cell 6 is the horizontal alignment of the paragraph, and section 1, row 11,
  // cell 4 the vertical alignment of the text block. Shape 1 is the central node and shape 2 the
  // title, after the order of drawing.
  EXPECT_EQ(d.FormulaAt(1, 1, 11, 4), "0");
  EXPECT_EQ(d.FormulaAt(1, 1, 2, 1), "RGB(32, 32, 140)");
  EXPECT_EQ(d.FormulaAt(1, 3, 0, 1), "RGB(140, 32, 32)");
  // The title: black line, white fill, text left and middle.
  EXPECT_EQ(d.FormulaAt(2, 1, 2, 1), "RGB(0, 0, 0)");
  EXPECT_EQ(d.FormulaAt(2, 1, 3, 0), "RGB(255, 255, 255)");
  EXPECT_EQ(d.FormulaAt(2, 4, 0, 6), "0");
  EXPECT_EQ(d.FormulaAt(2, 1, 11, 4), "1");
  EXPECT_EQ(d.TextOf(2), "Called By");
  EXPECT_EQ(Count("GlueTo("), 4);  // the region link and the title's connector

  // A linked region of mode 0 or 1 without a title shape stops with 9.
  d.ClearLog();
  // The title is only taken out for one call and then put back, so that the fixture gets its
  // diagram back whole.
  char *title = left.title;
  left.title = nullptr;
  EXPECT_EQ(writer.DrawDecl(diagram), 9);
  left.title = title;
  // The early return with 9 has to empty both maps too, just like a pass that runs to its end.
  EXPECT_EQ(writer.regions.Count() + writer.nodes.Count(), 0);
}

TEST_F(Writer, InAttachModeTwoTheLinkEndsAtTheEntryFarthestAboveIt) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; }").c_str(),
                {{"f"}, {"a"}, {"b"}}, {{"a", "f"}, {"b", "f"}});
  Diagram *diagram = t.diagram("f");
  DeclRegion &left = region(diagram, DECL_OUTER_LEFT);
  ASSERT_EQ(nodeNames(diagram, DECL_OUTER_LEFT).size(), 2u);
  left.arrows = 2;
  // Y grows downwards, so the entry farthest above this point is the one with the smallest top
  // edge. The loop finds it and takes the middle of its height as the expected attach point.
  left.connectorY[1] = 5000;  // below every entry: all lie above it
  int farthest = 1 << 30, middle = 0;
  for (const Box &box : nodeBoxes(diagram, DECL_OUTER_LEFT))
    if (box[1] < farthest) farthest = box[1], middle = box[1] + (box[3] - box[1]) / 2;
  Qgv_Writer writer;
  writer.ParseOptions("Font=Arial");
  EXPECT_EQ(writer.DrawDecl(diagram), 0);
  // The link shape's height runs from y1 to the attach y.
  char height[32];
  // The height in inches, in the six-decimal form looked for in the log. Section 1, row 1, cell 3
  // is a shape's height.
  std::snprintf(height, sizeof height, "%f", (5000 - middle) / 72.0);
  bool found = false;
  for (const std::string &line : d.LogOf("FormulaU("))
    found = found || (line.find("[1,1,3]") != std::string::npos && line.find(height) != std::string::npos);
  EXPECT_TRUE(found) << height;
  EXPECT_EQ(Count("GlueTo("), 2 + 2 * 2);  // the region link, and one connector per entry
}

TEST_F(Writer, ErrorTextsOfCodes) {
  const char *text = "x";
  // Code 0 means no error and overwrites the caller's pointer with null.
  qgvErrorText(0, &text);
  EXPECT_EQ(text, nullptr);
  qgvErrorText(7, &text);
  EXPECT_STREQ(text, "Unspecified error when saving to Visio");
}

TEST_F(Writer, WriteFileWithoutAViewSaysSoAndStartsNothing) {
  TreeFixture t({"main", "f"}, {{"main", "f"}}, 3, treeViews().c_str());
  const char *text = nullptr;
  qgvWriteFile("No Such View", dbEntity("main"), "", "x.vsd", &text);
  EXPECT_STREQ(text, "No image to save");
  qgvWriteFile("Shapes", dbEntity("calls.c"), "", "x.vsd", &text);  // a file: no configuration accepts it
  EXPECT_STREQ(text, "No image to save");
  // Both refusals come before the writer touches Visio, so not even a Start is logged.
  EXPECT_TRUE(d.Log().empty());
  // A failing write, then one that succeeds: the second text is empty.
  d.FailCall("DrawRectangle", 1, 5, "msg", "desc");
  // Only the first DrawRectangle call is set to fail, so the same request goes through the second
  // time. The failure leaves the writer usable.
  qgvWriteFile("Shapes", dbEntity("main"), "", "/tmp/x.vsd", &text);
  EXPECT_NE(std::string(text), "");
  qgvWriteFile("Shapes", dbEntity("main"), "", "/tmp/x.vsd", &text);
  EXPECT_STREQ(text, "");
  // Both writes used one writer and its application.
  EXPECT_EQ(d.Calls("Start"), 1);
  // Freeing the writer quits the application it started. A second call finds no writer and does
  // nothing.
  qgvWriterFree();
  EXPECT_EQ(d.Calls("Quit"), 1);
  qgvWriterFree();
  EXPECT_EQ(d.Calls("Quit"), 1);
}

TEST_F(Writer, ADiagramOfAnotherKindDrawsNothing) {
  TreeFixture t({"main", "f"}, {{"main", "f"}}, 3,
                (treeViews() + "List VIEW \"Listed\" { StartEntity: c function; Relation: c call; }\n").c_str());
  // The view exists and accepts the entity, but its diagram is neither a tree nor a declaration.
  // That counts as success with nothing to do: result 0, and the text is not even cleared.
  ViewConfig *view = t.view("Listed", dbEntity("main"));
  ASSERT_NE(view, nullptr);
  std::string text = "untouched";
  EXPECT_EQ(qgvWrite(nullptr, view, dbEntity("main"), nullptr, nullptr, 1, "/tmp/x.vsd", &text, nullptr), 0);
  EXPECT_EQ(text, "untouched");
  EXPECT_TRUE(d.Log().empty());
}

TEST_F(Writer, WhatAPassThrowsBecomesTheTextAndResult) {
  TreeFixture t({"main", "f"}, {{"main", "f"}}, 3, treeViews().c_str());
  ViewConfig *view = t.view("Shapes", dbEntity("main"));
  std::string text;
  static std::vector<double> heard;
  heard.clear();
  Qgv_Progress progress = [](double fraction, int) {
    heard.push_back(fraction);
    return 0;
  };
  d.FailCall("GlueTo", 1, 5, "msg", "desc");
  // The same failure as in the tree pass, now seen from the entry point: the exception's code 18
  // becomes the result and its message the text. The line number is matched by a pattern, so that
  // edits to the source don't break the test.
  EXPECT_EQ(qgvWrite(nullptr, view, dbEntity("main"), nullptr, nullptr, 0, nullptr, &text, progress), 18);
  EXPECT_TRUE(std::regex_match(text, std::regex("Unable to save to Visio, because: Error communicating with Visio; "
                                                "\\(5\\):\nmsg:\n\n\tdesc\n\n in line [0-9]+ of file qgv_visio")))
      << text;
  // The closing -1 is reported after a failure too, so a progress display learns that the write is
  // over.
  EXPECT_EQ(heard.back(), -1);

  struct Case {
    bool standard;
    const char *text;
    int result;
  };
  for (const Case &c : {Case{true, "The following error was encountered while saving to Visio: \nboom", 24},
                        Case{false, "An inexplicable error was encountered while saving to Visio", 25}}) {
    // Thrown from outside every guard of the pass: its start.
    qgvWriterFree();
    // Assigning a new double in place keeps its address, so the pointer set in SetUp stays good,
    // while its log, call counts and planned failures start again. Call 1 of Start is thus the
    // next one, and it happens because the writer was just freed.
    d = VisioDouble();
    d.ThrowCall("Start", 1, c.standard, "boom");
    text.clear();
    const int result = qgvWrite(nullptr, view, dbEntity("main"), nullptr, nullptr, 0, nullptr, &text, nullptr);
    // The session's start turns what it caught into its own fatal errors 24 and 25.
    EXPECT_EQ(result, c.result);
    EXPECT_NE(text.find(c.standard ? "boom" : "Error when saving to Visio"), std::string::npos) << text;
  }
}

TEST_F(Writer, AFailingShowingWriteCallsTheMessageBoxOnce) {
  TreeFixture t({"main"}, {}, 3, treeViews().c_str());
  static std::vector<std::string> shown;
  shown.clear();
  // Title and text are joined with a bar, so one comparison checks both and also that there was
  // one box only.
  qgvMessageBoxSet([](const char *title, const char *text) { shown.push_back(std::string(title) + "|" + text); });
  d.FailCall("Start", 1, 5, "msg", "desc");
  EXPECT_EQ(qgvWriteViewEntity(t.view("Shapes", dbEntity("main")), dbEntity("main"), nullptr, nullptr, nullptr), 8);
  EXPECT_EQ(shown, std::vector<std::string>{"Qorvex/Visio Error|Unable to start up Visio; is Visio 5.0 or later installed?"});
  // The same for a diagram laid out by the caller, which stays the caller's.
  shown.clear();
  // The double goes on counting calls, so this is the second Start. It happens at all because a
  // failed start leaves no running session behind, and the next write tries again.
  d.FailCall("Start", 2, 5, "msg", "desc");
  Diagram *laid = t.diagram("main", {}, "Shapes");
  EXPECT_EQ(qgvWriteDiagram(laid, nullptr, nullptr), 8);
  EXPECT_EQ(shown.size(), 1u);
  // Reading the kind after the write relies on the diagram not having been destroyed by it.
  EXPECT_EQ(laid->kind, VIEW_TREE);
  // Without a hook the text goes to standard error.
  qgvMessageBoxSet(nullptr);
  d.FailCall("Start", 3, 5, "msg", "desc");
  testing::internal::CaptureStderr();
  qgvWriteViewEntity(t.view("Shapes", dbEntity("main")), dbEntity("main"), nullptr, nullptr, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to start up Visio"), std::string::npos);
}

TEST_F(BuildHome, ATreeViewIsWrittenOntoTheDrawingFileLayer) {
  TreeFixture t({"main", "f", "g"}, {{"main", "f"}, {"main", "g"}}, 3, treeViews().c_str());
  // From here on the real file layer takes the double's place. The test owns it, so the writer is
  // freed and the layer unset before the pointer goes out of scope.
  std::unique_ptr<VisioAutomation> layer(visioFileLayerNew());
  visioAutomationSet(layer.get());
  TempDir dir;
  const char *text = nullptr;
  {
    // The relative name is resolved against this directory during the write. Nothing here creates
    // "out", so the file can only be found there if the write makes the folder.
    Cwd cwd(dir.path());
    qgvWriteFile("Shapes", dbEntity("main"), "", "out/t.vsd", &text);
  }
  EXPECT_STREQ(text, "");
  qgvWriterFree();
  visioAutomationSet(nullptr);
  const VdxDocument file = vdxRead(dir.at("out/t.vsd"));
  ASSERT_TRUE(file.wellFormed) << file.error;
  // Each tail (a line with a connection point) lies in a group with its node.
  int tails = 0;
  // A tail is told from a connector by its connection point: both have a begin point, but only the
  // tail offers a place to glue to.
  for (const VdxShape *shape : file.All())
    if (shape->cells.count("XForm1D.BeginX") && !shape->connections.empty()) {
      ++tails;
      bool grouped = false;
      for (const VdxShape *group : file.All())
        for (const VdxShape &member : group->shapes) grouped = grouped || member.id == shape->id;
      EXPECT_TRUE(grouped) << shape->id;
    }
  EXPECT_GE(tails, 1);
  ASSERT_EQ(file.connects.size(), 4u);  // two connectors, glued at both ends
  // Neighbouring entries belong to one connector: its begin and its end come from the same sheet.
  EXPECT_EQ(file.connects[0].fromSheet, file.connects[1].fromSheet);
  const VdxToolRun run = vdxTool("vsd2text", dir.at("out/t.vsd"));
  // The external reader may not be installed. The checks on the file's own structure come before
  // it, so they run in either case.
  if (run.skipped) SKIP_OR_FAIL_IN_CI(run.reason);
  for (const char *name : {"main", "f", "g"}) EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
}

TEST_F(BuildHome, ADeclViewIsWrittenOntoTheDrawingFileLayer) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; }").c_str(), {{"f"}, {"a"}},
                {{"a", "f"}});
  std::unique_ptr<VisioAutomation> layer(visioFileLayerNew());
  visioAutomationSet(layer.get());
  TempDir dir;
  const char *text = nullptr;
  // An absolute path this time, so the working directory need not be changed.
  qgvWriteFile("Decl", dbEntity("f"), "", dir.at("d.vsd").c_str(), &text);
  EXPECT_STREQ(text, "");
  qgvWriterFree();
  visioAutomationSet(nullptr);
  EXPECT_TRUE(vdxRead(dir.at("d.vsd")).wellFormed);
  const VdxToolRun run = vdxTool("vsd2text", dir.at("d.vsd"));
  if (run.skipped) SKIP_OR_FAIL_IN_CI(run.reason);
  EXPECT_NE(run.out.find("f"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Called By"), std::string::npos) << run.out;
}

}  // namespace
