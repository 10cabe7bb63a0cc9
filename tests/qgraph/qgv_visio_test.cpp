// The view writer's automation session, over the recording double (its call
// log is what is checked) and, at the end, over the drawing-file layer.
#include "qgraph/qgv_visio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/qgraph/vdx_reader.h"
#include "tests/qgraph/visio_double.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

// These tests drive a drawing session and compare the calls it makes on a recording double with
// expected log lines. The fixture installs the double, and Open() starts a session for a given
// version and language and then empties the log, so that a test sees its own calls. Positions go
// in at 72 units to the inch with y running down, and come out in inches with y running up from
// the page's bottom. Shape numbers in the log follow the order of creation, so an extra drawing
// call shifts the later ones. Errors are flattened by outOf() for comparison, and the last test
// replaces the double with the layer that writes a real file.
std::string g(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

const Qgv_Color kRed(255, 0, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

// A session over a double of the given version and language, started and set up.
class Session : public ::testing::Test {
 public:
  VisioDouble d;
  std::unique_ptr<Qgv_Visio> s;

  void SetUp() override { visioAutomationSet(&d); }
  void TearDown() override {
    // The session is destroyed while its double is still installed, so it never outlasts the
    // interface it was started on.
    s.reset();
    visioAutomationSet(nullptr);
  }
  // Version and language are set on the double before Start and Setup, which read them.
  void Open(const char *version = "6.0", int language = 0x409) {
    d.version = version;
    d.language = language;
    s = std::make_unique<Qgv_Visio>();
    s->Start();
    s->Setup();
    // This empties the log but not the counts behind Calls(), so a Start made here is still
    // counted afterwards.
    d.ClearLog();
  }
  // Gives a handle by number without drawing, so that a cell writer can be tested on a shape that
  // was never created.
  VisioHandle Shape(int id) const { return VisioHandle{VisioKind::Shape, 1, id}; }
  // A rectangle drawn through the session, with its outline.
  std::unique_ptr<Qgv_PageShape> Box(double left, double top, double right, double bottom) {
    Qgv_PageShape *shape = nullptr;
    // Line code 9 has no pattern, so none is written. The new shape comes back through the
    // pointer, and the caller owns it.
    s->DrawRectangle(left, top, right, bottom, kBlack, kWhite, 9, &shape);
    return std::unique_ptr<Qgv_PageShape>(shape);
  }
  // Gives an empty string when nothing matches, so a test can also state that a call was not made.
  std::string Last(const std::string &prefix) const {
    const std::vector<std::string> lines = d.LogOf(prefix);
    return lines.empty() ? "" : lines.back();
  }
};

TEST_F(Session, TheVersionTextGivesMajorAndMinor) {
  struct Case {
    const char *text;
    int major, minor;
  };
  // A point or a comma separates the two numbers; text without a separator, such as "11", gives 0
  // and 0.
  for (const Case &c : {Case{"10.0", 10, 0}, Case{"5,0", 5, 0}, Case{"6.2", 6, 2}, Case{"11", 0, 0}}) {
    Open(c.text);
    EXPECT_EQ(s->Major(), c.major) << c.text;
    EXPECT_EQ(s->Minor(), c.minor) << c.text;
    EXPECT_EQ(s->IsStarted(), 1);
  }
}

TEST_F(Session, TheLanguageIdentifierGivesTheClass) {
  struct Case {
    int id, language;
  };
  // 0x407 and 0x807 share the low byte 07 and both give class 4, while 0x409, 0x809 and 0xC09
  // share 09 and are still told apart as 1, 2 and 3.
  for (const Case &c : {Case{0x407, 4}, Case{0x807, 4}, Case{0, 0}, Case{0x409, 1}, Case{0x809, 2}, Case{0xC09, 3},
                        Case{0x40C, 5}}) {
    Open("6.0", c.id);
    EXPECT_EQ(s->LanguageClass(), c.language) << std::hex << c.id;
  }
  // A language whose forms the test line refuses falls back to class 0.
  d.FailFormula("RGB(0; 0; 0)", 5, "msg", "desc");
  // Version 5.0 is needed here, because from 6.0 on no test line is drawn. The refusal is set
  // before Open, as Setup runs the test.
  Open("5.0", 0x407);
  EXPECT_EQ(s->LanguageClass(), 0);
}

TEST_F(Session, StartCreatesANewInstanceAndQuitEndsOnlyThatOne) {
  // With another instance already running, the session must still start its own and not attach to
  // it.
  d.foreignRunning = true;
  Open();
  EXPECT_EQ(d.Calls("Attach"), 0);
  EXPECT_EQ(d.Calls("Start"), 1);
  s->Quit();
  // A second Quit makes no call, and neither does Quit on a session that was never started, so the
  // count stays at 1.
  s->Quit();
  EXPECT_EQ(d.LogOf("Quit("), std::vector<std::string>{"Quit(app1)"});
  Qgv_Visio never;
  never.Quit();
  EXPECT_EQ(d.Calls("Quit"), 1);

  int alive = -1;
  s->IsAlive(&alive);
  EXPECT_EQ(alive, 1);
  // Failures are set by absolute call number, so one more than the present count means the next
  // call. IsAlive goes by whether the Version call answers, and turns its failure into 0 without
  // letting the error out.
  d.FailCall("Version", d.Calls("Version") + 1, 5, "gone", "");
  s->IsAlive(&alive);
  EXPECT_EQ(alive, 0);
}

TEST_F(Session, AStartThatFailsIsFatalEightWhoseReportIsItsTextAlone) {
  d.FailCall("Start", 1, 5, "msg", "desc");
  // The session is made by hand, because Open would throw outside the try block.
  Qgv_Visio session;
  try {
    session.Start();
    FAIL() << "no error";
  } catch (const Qgv_FatalExcept &e) {
    EXPECT_EQ(e.Code(), 8);
    std::string report;
    e.Report("Unable to save to Visio", &report);
    EXPECT_EQ(report, "Unable to start up Visio; is Visio 5.0 or later installed?");
  }
}

// From version 6 the universal forms are written whatever the language. Before it the local forms
// are used: 0x407 takes semicolons, a decimal comma and German cell names, while 0x40C takes the
// semicolons and the comma but keeps the English names.
TEST_F(Session, FormulasTakeTheFormsOfTheVersionAndLanguage) {
  struct Case {
    const char *version;
    int language;
    std::string colour, size, width, height;
  };
  // The two escaped bytes are the UTF-8 form of an o with umlaut. The second escape ends at "h",
  // which is no hexadecimal digit.
  const std::string german = "H\xc3\xb6he*0,500000";
  const Case cases[] = {
      {"6.0", 0x409, "FormulaU(shape9[1,3,0], \"RGB(255, 0, 0)\")", "FormulaU(shape9[3,0,7], \"12 pt\")",
       "FormulaU(shape9[7,0,0], \"Width*0.500000\")", "FormulaU(shape9[7,0,1], \"Height*0.500000\")"},
      {"6.0", 0x407, "FormulaU(shape9[1,3,0], \"RGB(255, 0, 0)\")", "FormulaU(shape9[3,0,7], \"12 pt\")",
       "FormulaU(shape9[7,0,0], \"Width*0.500000\")", "FormulaU(shape9[7,0,1], \"Height*0.500000\")"},
      {"5.0", 0x409, "Formula(shape9[1,3,0], \"RGB(255, 0, 0)\")", "Formula(shape9[3,0,7], \"12 pt.\")",
       "Formula(shape9[7,0,0], \"Width*0.500000\")", "Formula(shape9[7,0,1], \"Height*0.500000\")"},
      {"5.0", 0x407, "Formula(shape9[1,3,0], \"RGB(255; 0; 0)\")", "Formula(shape9[3,0,7], \"12 pt.\")",
       "Formula(shape9[7,0,0], \"Breit*0,500000\")", "Formula(shape9[7,0,1], \"" + german + "\")"},
      {"5.0", 0x40C, "Formula(shape9[1,3,0], \"RGB(255; 0; 0)\")", "Formula(shape9[3,0,7], \"12 pt.\")",
       "Formula(shape9[7,0,0], \"Width*0,500000\")", "Formula(shape9[7,0,1], \"Height*0,500000\")"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + std::to_string(c.language));
    // Assigning in place clears log, counts and set failures but keeps the address that SetUp
    // installed.
    d = VisioDouble();
    Open(c.version, c.language);
    s->PutColor(Shape(9), 1, 3, 0, kRed);
    EXPECT_EQ(d.Log().back(), c.colour);
    s->PutFontSize(Shape(9), 12);
    EXPECT_EQ(d.Log().back(), c.size);
    s->PutWidthFormula(Shape(9), 7, 0, 0, 0.5);
    EXPECT_EQ(d.Log().back(), c.width);
    s->PutHeightFormula(Shape(9), 7, 0, 1, 0.5);
    EXPECT_EQ(d.Log().back(), c.height);
    s->PutFontStyle(Shape(9), 7);
    // The style is a plain number that reads alike in any language, and it goes through Formula in
    // version 6 too.
    EXPECT_EQ(d.Log().back(), "Formula(shape9[3,0,2], \"7\")");
    s->PutFontName(Shape(9), "MS Sans Serif");
    // The old font name is replaced before the lookup. The cell then takes a number one below the
    // font's handle, so font4 is written as 3.
    EXPECT_EQ(Last("FontsItemByName("), "FontsItemByName(doc1, \"Microsoft Sans Serif\") -> font4");
    EXPECT_EQ(d.Log().back(), "Formula(shape9[3,0,0], \"3\")");
  }
}

TEST_F(Session, TheFormulaTestDrawsAndDeletesALineBeforeVersionSix) {
  Open("6.0", 0x407);
  EXPECT_EQ(s->TestFormulas(), 1);
  EXPECT_TRUE(d.Log().empty());
  d = VisioDouble();
  // Setup has already run the test once and used up shape1, so the explicit call below draws
  // shape2.
  Open("5.0", 0x409);
  EXPECT_EQ(s->TestFormulas(), 1);
  EXPECT_EQ(d.LogText(),
            "Batch(app1, 1)\n"
            "ScreenUpdating(app1, 0)\n"
            "DrawLine(page1, 0, 0, 0.0001, 0.0001) -> shape2\n"
            "CellsSRC(shape2, 3, 0, 1) -> shape2[3,0,1]\n"
            "Formula(shape2[3,0,1], \"RGB(0, 0, 0)\")\n"
            "CellsSRC(shape2, 10, 1, 1) -> shape2[10,1,1]\n"
            "Formula(shape2[10,1,1], \"Height*0.001000\")\n"
            "Delete(shape2)\n");
}

TEST_F(Session, ThePageGrowsPastLetterSize) {
  Open();
  // Half an inch is added to each side: 600 / 72 + 0.5 = 8.833333, which is over the letter width
  // of 8.5. The height, 700 / 72 + 0.5 = 10.22, stays below 11 and is not written. In the second
  // call 900 / 72 + 0.5 = 13, so the height is written as well.
  s->SetPageSize(600, 700);
  EXPECT_EQ(d.LogOf("FormulaU("), std::vector<std::string>{"FormulaU(sheet1[1,10,0], \"8.833333 in\")"});
  EXPECT_DOUBLE_EQ(s->PageHeight(), 11);
  d.ClearLog();
  s->SetPageSize(600, 900);
  EXPECT_EQ(d.LogOf("FormulaU("), (std::vector<std::string>{"FormulaU(sheet1[1,10,0], \"8.833333 in\")",
                                                             "FormulaU(sheet1[1,10,1], \"13.000000 in\")"}));
  Box(0, 0, 72, 72);
  // The new page height takes effect at once: y 0 now lies at 13 inches and y 72 at 12.
  EXPECT_EQ(Last("DrawRectangle("), "DrawRectangle(page1, 0, 13, 1, 12) -> shape1");
}

TEST_F(Session, RectanglesWriteTheirColoursAndLinePattern) {
  Open();
  Box(72, 72, 144, 108);
  // 72 / 72 = 1 and 144 / 72 = 2 across; down the page 11 - 72 / 72 = 10 and 11 - 108 / 72 = 9.5.
  EXPECT_EQ(Last("DrawRectangle("), "DrawRectangle(page1, 1, 10, 2, 9.5) -> shape1");
  struct Case {
    int code;
    const char *formula;
  };
  // Line codes are translated and not passed on: 1 becomes pattern 10 and 3 becomes 1. An unknown
  // code such as 9 leaves the cell alone.
  for (const Case &c : {Case{0, "0"}, Case{1, "10"}, Case{2, "2"}, Case{3, "1"}, Case{9, nullptr}}) {
    d.ClearLog();
    Qgv_PageShape *shape = nullptr;
    s->DrawRectangle(0, 0, 10, 10, kBlack, kWhite, c.code, &shape);
    // The number is read before the shape is deleted, and it rises with each round because the
    // session goes on.
    const int id = shape->Shape().id;
    delete shape;
    const std::string cell = "FormulaU(shape" + std::to_string(id) + "[1,2,2], ";
    EXPECT_EQ(Last(cell), c.formula ? cell + "\"" + c.formula + "\")" : "") << c.code;
    EXPECT_EQ(Last("FormulaU(shape" + std::to_string(id) + "[1,3,0]"),
              "FormulaU(shape" + std::to_string(id) + "[1,3,0], \"RGB(255, 255, 255)\")");
  }
}

TEST_F(Session, APolygonIsAUnitRectangleCutAndGivenARowPerVertex) {
  Open();
  Qgv_Shape hexagon(Qgv_Shape::Polygon);
  for (const Qgv_Point &p : {Qgv_Point{0, 36}, Qgv_Point{18, 0}, Qgv_Point{54, 0}, Qgv_Point{72, 36},
                             Qgv_Point{54, 72}, Qgv_Point{18, 72}})
    hexagon.AddPoint(p);
  Qgv_PageShape *shape = nullptr;
  s->DrawPolygon(hexagon, kBlack, kWhite, 9, &shape);
  delete shape;
  const std::vector<std::string> log = d.Log();
  EXPECT_EQ(log[0], "DrawRectangle(page1, 0, 0, 1, 1) -> shape1");
  // Rows are deleted from the highest down, since removing a low one first would renumber those
  // above it. Row 1 stays and takes vertex 0, so the six vertices need five new rows.
  EXPECT_EQ(d.LogOf("DeleteRow("), (std::vector<std::string>{"DeleteRow(shape1, 10, 4)", "DeleteRow(shape1, 10, 3)",
                                                              "DeleteRow(shape1, 10, 2)"}));
  // Cells 0 and 1 hold the centre, 36 / 72 = 0.5 and 11 - 0.5 = 10.5 inches; cells 2 and 3 hold
  // width and height.
  EXPECT_EQ(d.FormulaAt(1, 1, 1, 0), "0.500000");
  EXPECT_EQ(d.FormulaAt(1, 1, 1, 1), "10.500000");
  EXPECT_EQ(d.FormulaAt(1, 1, 1, 2), "1.000000");
  EXPECT_EQ(d.FormulaAt(1, 1, 1, 3), "1.000000");
  EXPECT_EQ(d.FormulaAt(1, 10, 1, 0), "Width*0.000000");  // vertex 0: the left, half way up
  EXPECT_EQ(d.FormulaAt(1, 10, 1, 1), "Height*0.500000");
  // Vertex 1 lies at (18, 0) in a box 72 wide, so it is written as 18 / 72 = 0.25 of the width.
  EXPECT_EQ(d.FormulaAt(1, 10, 2, 0), "Width*0.250000");
  EXPECT_EQ(d.FormulaAt(1, 10, 2, 1), "Height*1.000000");  // y 0 is the top
  EXPECT_EQ(d.LogOf("AddRow("),
            (std::vector<std::string>{"AddRow(shape1, 10, 2, 139)", "AddRow(shape1, 10, 3, 139)",
                                      "AddRow(shape1, 10, 4, 139)", "AddRow(shape1, 10, 5, 139)",
                                      "AddRow(shape1, 10, 6, 139)"}));
}

TEST_F(Session, TextsWriteFontAlignmentColourAndLines) {
  Open();
  auto box = Box(0, 0, 72, 72);
  Qgv_Font font{1, "Times New Roman", 10, 1, 1, 0};
  d.ClearLog();
  // A carriage return becomes a line feed on the way out. Alignment code 9 is unknown, so neither
  // alignment cell is written.
  s->FormatText(box.get(), "a\rb", 9, 9, kRed, font);
  EXPECT_EQ(d.Log().back(), "Text(shape1, \"a\nb\")");
  EXPECT_EQ(d.FormulaAt(1, 3, 0, 0), "1");
  EXPECT_EQ(d.FormulaAt(1, 3, 0, 7), "10 pt");
  // Both style flags set to 1 are added up as 1 + 2.
  EXPECT_EQ(d.FormulaAt(1, 3, 0, 2), "3");
  EXPECT_EQ(d.FormulaAt(1, 3, 0, 1), "RGB(255, 0, 0)");
  EXPECT_EQ(d.LogOf("FormulaU(shape1[4,0,6]").size(), 0u);
  EXPECT_EQ(d.LogOf("FormulaU(shape1[1,11,4]").size(), 0u);
  struct Case {
    int code;
    const char *horizontal, *vertical;
  };
  // Codes 3 and 4 act across only, 1 and 5 down only, and 2 centres both ways. An empty
  // expectation means that the cell must not be written at all.
  for (const Case &c : {Case{1, "", "2"}, Case{2, "1", "1"}, Case{3, "0", ""}, Case{4, "2", ""}, Case{5, "", "0"}}) {
    d.ClearLog();
    s->FormatText(box.get(), "t", c.code, c.code, kRed, font);
    const std::string across = Last("FormulaU(shape1[4,0,6]"), down = Last("FormulaU(shape1[1,11,4]");
    EXPECT_EQ(across, *c.horizontal ? "FormulaU(shape1[4,0,6], \"" + std::string(c.horizontal) + "\")" : "") << c.code;
    EXPECT_EQ(down, *c.vertical ? "FormulaU(shape1[1,11,4], \"" + std::string(c.vertical) + "\")" : "") << c.code;
  }
}

TEST_F(Session, EndsAreOrientedByTheNearerOrder) {
  Open();
  auto a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
  struct Case {
    double x1, y1, x2, y2;
    int swapped;
  };
  // The ends are exchanged in place when the other order lies nearer to the two boxes. Given 200
  // to 100, the first end belongs to the second box, so the result runs from 100 to 200 and 1 is
  // returned.
  for (const Case &c : {Case{100, 25, 200, 25, 0}, Case{200, 25, 100, 25, 1}}) {
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    EXPECT_EQ(s->OrientEnds(*a, *b, &x1, &y1, &x2, &y2), c.swapped);
    EXPECT_DOUBLE_EQ(x1, 100);
    EXPECT_DOUBLE_EQ(x2, 200);
  }
  // Orientation 2: the end is reversed when nothing was swapped; any other flag when it was.
  struct Arrow {
    double x1, x2;
    int orientation;
    bool beginArrow, tailArrow;
  };
  for (const Arrow &c : {Arrow{100, 200, 2, false, true}, Arrow{200, 100, 2, true, false},
                         Arrow{100, 200, 0, true, false}, Arrow{200, 100, 0, false, true}}) {
    // A new session is opened for each row, so the boxes are drawn again in it and replace those
    // of the former one.
    Open();
    a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
    d.ClearLog();
    s->DrawConnector(a.get(), b.get(), c.x1, 25, c.x2, 25, kBlack, 0, 1, c.orientation, nullptr);
    EXPECT_EQ(d.LogOf("FormulaU(").size() > 0, true);
    bool begin = false, tail = false;
    for (const std::string &line : d.LogOf("FormulaU(")) {
      // Cell 5 of the line row holds the arrow at the beginning and cell 6 the one at the end.
      // Both are searched for, so an arrow on the wrong end is noticed too.
      begin = begin || line.find("[1,2,5], \"5\"") != std::string::npos;
      tail = tail || line.find("[1,2,6], \"5\"") != std::string::npos;
    }
    EXPECT_EQ(begin, c.beginArrow) << c.x1 << " " << c.orientation;
    EXPECT_EQ(tail, c.tailArrow) << c.x1 << " " << c.orientation;
  }
}

TEST_F(Session, AModeZeroConnectorEndsAtATailOnTheNearestSide) {
  struct Case {
    double x, y;  // the end on the to box (200, 0)-(300, 50)
    double dx, dy;  // where the tail's outer end lies from the site, inches
    const char *fx, *fy;
  };
  // The tail stands out from the nearest side by a tenth of an inch. Since y runs up in the log,
  // the top side gives +0.1 and the bottom side -0.1.
  const Case cases[] = {
      {200, 25, -0.1, 0, "Width*0", "Height*0.5"},
      {300, 25, 0.1, 0, "Width*0", "Height*0.5"},
      {250, 0, 0, 0.1, "Width*0.5", "Height*0"},
      {250, 50, 0, -0.1, "Width*0.5", "Height*0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    d = VisioDouble();
    Open();
    auto a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
    d.ClearLog();
    s->DrawConnector(a.get(), b.get(), 100, 25, c.x, c.y, kBlack, 0, 1, 2, nullptr);
    const double x = c.x / 72, y = 11 - c.y / 72;
    // The tail is drawn from its outer end to the site, before the connector. The boxes are shapes
    // 1 and 2, which makes it shape3.
    EXPECT_EQ(d.LogOf("DrawLine(").at(0),
              "DrawLine(page1, " + g(x + c.dx) + ", " + g(y + c.dy) + ", " + g(x) + ", " + g(y) + ") -> shape3");
    EXPECT_EQ(Last("AddRow(shape3"), "AddRow(shape3, 7, 3, 0)");
    EXPECT_EQ(d.FormulaAt(3, 7, 0, 0), c.fx);
    EXPECT_EQ(d.FormulaAt(3, 7, 0, 1), c.fy);
    // The box and its new tail are selected and grouped. The group takes number 4, so the
    // connector becomes shape5.
    EXPECT_EQ(d.LogOf("Select("), (std::vector<std::string>{"Select(window1, shape2, 2)", "Select(window1, shape3, 2)"}));
    EXPECT_EQ(d.Calls("Group"), 1);
    EXPECT_EQ(b->HasTails(), 1);
    // The connector's end is glued to the tail's connection point and not to the box itself.
    EXPECT_EQ(Last("GlueTo("), "GlueTo(shape5[1,4,2], shape3[7,0,0])");
    // A second connector to the same site shares the tail.
    s->DrawConnector(a.get(), b.get(), 100, 25, c.x, c.y, kBlack, 0, 1, 2, nullptr);
    // Three lines in all: one tail and two connectors. The second connector finds the tail
    // recorded on the box, so it neither draws nor groups again.
    EXPECT_EQ(d.Calls("DrawLine"), 3);
    EXPECT_EQ(d.Calls("Group"), 1);
  }
}

TEST_F(Session, TailFormulasTakeTheGermanFormsBeforeVersionSix) {
  Open("5.0", 0x407);
  auto a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
  s->DrawConnector(a.get(), b.get(), 100, 25, 200, 25, kBlack, 0, 1, 2, nullptr);
  // Shape 1 was the formula test's line.
  EXPECT_EQ(d.FormulaAt(4, 7, 0, 0), "Breit*0");
  EXPECT_EQ(d.FormulaAt(4, 7, 0, 1), "H\xc3\xb6he*0,5");
}

TEST_F(Session, AModeOneConnectorIsGluedToNewConnectionPointsAndAGroupedNodeIsSelectedThroughItsGroup) {
  Open();
  auto a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
  // The 1 after the colour is the mode and the 0 after it asks for no arrow. No tail is drawn in
  // this mode: each box gets a connection point at the end's own position.
  s->DrawConnector(a.get(), b.get(), 100, 25, 200, 0, kBlack, 1, 0, 2, nullptr);
  EXPECT_EQ(d.LogOf("AddRow("), (std::vector<std::string>{"AddRow(shape1, 7, 0, 0)", "AddRow(shape2, 7, 0, 0)"}));
  // The end (100, 25) is at the right edge of the first box and half way up, which gives 1 and
  // 0.5. The end (200, 0) is at the top of the second box, so its height factor is 1.
  EXPECT_EQ(d.FormulaAt(1, 7, 0, 0), "Width*1.000000");
  EXPECT_EQ(d.FormulaAt(1, 7, 0, 1), "Height*0.500000");
  EXPECT_EQ(d.FormulaAt(2, 7, 0, 1), "Height*1.000000");
  EXPECT_EQ(d.LogOf("GlueTo("), (std::vector<std::string>{"GlueTo(shape3[1,4,0], shape1[7,0,0])",
                                                           "GlueTo(shape3[1,4,2], shape2[7,0,0])"}));
  EXPECT_EQ(d.LogOf("FormulaU(shape3[1,2,5]").size(), 0u);  // no arrow asked

  // The final 1 asks for grouping, so the slash becomes shape4 and the group shape5.
  s->DrawSlash(b.get(), 200, 50, 300, 0, 1);  // b is now inside a group (shape5)
  d.ClearLog();
  s->DrawConnector(a.get(), b.get(), 100, 25, 200, 25, kBlack, 0, 1, 2, nullptr);
  // Once grouped, the box can be joined to a new tail only by way of its group, and its slash is
  // selected along with it.
  EXPECT_EQ(d.LogOf("Select(").at(0), "Select(window1, shape5, 2)");
  EXPECT_EQ(d.LogOf("Select(").at(2), "Select(window1, shape4, 2)");  // the slash
}

TEST_F(Session, RegionLinksSlashesAndGrouping) {
  Open();
  auto central = Box(0, 0, 100, 50);
  Qgv_PageShape *link = nullptr;
  d.ClearLog();
  // The link bends at (150, 25): a straight line runs from the central box to the bend, and a
  // second shape goes on to (150, 100). The second one is handed back, and the caller owns it.
  s->DrawRegionLink(central.get(), 100, 25, 150, 25, 150, 100, kRed, 1, &link);
  ASSERT_NE(link, nullptr);
  std::unique_ptr<Qgv_PageShape> owned(link);
  EXPECT_EQ(d.Log().at(0), "DrawLine(page1, " + g(100 / 72.0) + ", " + g(11 - 25 / 72.0) + ", " + g(150 / 72.0) +
                               ", " + g(11 - 25 / 72.0) + ") -> shape2");
  // The arrow is at the beginning of the first line, which is the central box's end.
  EXPECT_EQ(d.FormulaAt(2, 1, 2, 5), "5");
  EXPECT_EQ(link->Shape().id, 3);
  EXPECT_EQ(d.LogOf("AddRow(shape3, 10"), std::vector<std::string>{"AddRow(shape3, 10, 2, 139)"});
  EXPECT_EQ(d.FormulaAt(3, 1, 2, 1), "RGB(255, 0, 0)");
  // The first line is glued at both ends, to the central box and to the second part, so the pieces
  // stay joined when either is moved.
  EXPECT_EQ(d.LogOf("GlueTo("), (std::vector<std::string>{"GlueTo(shape2[1,4,0], shape1[7,0,0])",
                                                           "GlueTo(shape2[1,4,2], shape3[7,0,0])"}));

  auto node = Box(0, 100, 50, 150);
  d.ClearLog();
  // A final 0 draws the slash and records it on the node, but leaves the grouping to a later
  // GroupNode.
  s->DrawSlash(node.get(), 0, 150, 50, 100, 0);
  EXPECT_EQ(node->HasSlash(), 1);
  EXPECT_EQ(d.Calls("Group"), 0);
  // An inner shape is set by hand, so that the grouping has to select three parts: the node, the
  // inner shape and the slash, in that order.
  node->SetInner(Shape(2));
  d.ClearLog();
  s->GroupNode(node.get());
  EXPECT_EQ(d.LogText(), "ActiveWindow(app1) -> window1\n"
                         "DeselectAll(window1)\n"
                         "Select(window1, shape4, 2)\n"
                         "Select(window1, shape2, 2)\n"
                         "Select(window1, shape5, 2)\n"
                         "Group(window1) -> shape6\n");
  d.ClearLog();
  s->DrawSlash(node.get(), 0, 150, 50, 100, 1);
  // The second slash is shape7, since the group made above took number 6.
  EXPECT_EQ(d.LogOf("Select("), (std::vector<std::string>{"Select(window1, shape4, 2)", "Select(window1, shape7, 2)"}));
  EXPECT_EQ(d.Calls("Group"), 2);
}

TEST_F(Session, SavingCreatesTheFoldersOfTheGivenPath) {
  Open();
  TempDir dir;
  // The paths below are relative, so the working directory is moved into the temporary folder
  // first.
  Cwd cwd(dir.path());
  s->SaveAs("out/sub/diagram.vsd");
  EXPECT_TRUE(fs::is_directory(dir.at("out/sub")));
  EXPECT_EQ(d.Log().back(), "SaveAs(doc1, \"out/sub/diagram.vsd\")");
  // A bare file name needs no folder. The double writes no file, so "out" is still the only entry.
  s->SaveAs("diagram.vsd");
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"out"});
}

// What an operation lets out: (kind, code, module, detail), kind "automation" for an automation error.
struct Out {
  std::string kind;
  int code = 0;
  std::string module = "", detail = "";
  // The line comes last so that the automation result can leave it out; such an error carries its
  // source in the module field.
  int line = 0;
};
Out outOf(const std::function<void()> &operation) {
  try {
    operation();
  } catch (const Qgv_RecoverableExcept &e) {
    return Out{"recoverable", e.Code(), e.File(), e.Detail(), e.Line()};
  } catch (const Qgv_FatalExcept &e) {
    return Out{"fatal", e.Code(), e.File(), e.Detail(), e.Line()};
  } catch (const Qgv_AutomationError &e) {
    return Out{"automation", e.Number(), e.Source(), e.Detail()};
  } catch (...) {
    return Out{"other"};
  }
  return Out{"none"};
}

// The document, page and formula steps make a failed call fatal. Drawing and grouping make it
// recoverable 18, so that the caller can go on, though a failed tail line is fatal 20. Saving,
// quitting, freezing and minimizing let the automation error out as it is. A standard exception
// gives fatal 24 with its text, and anything else gives fatal 25 without one.
TEST_F(Session, FailuresAreConvertedByOperation) {
  const std::string com = "(5):\nmsg:\n\n\tdesc";
  // Fail is an error of the interface itself, Standard a standard exception, and Odd a thrown
  // value of some other kind, which has no text to report.
  enum Inject { Fail, Standard, Odd };
  struct Case {
    const char *what;
    const char *version;
    const char *operation;  // the interface call that fails
    int nth;                // counted after the session is open
    Inject inject;
    std::function<void(Session &)> run;
    const char *kind;
    int code;
    std::string detail;
  };
  auto newDocument = [](Session &t) { t.s->NewDocument(); };
  auto pageSize = [](Session &t) { t.s->SetPageSize(800, 900); };
  auto testFormulas = [](Session &t) { t.s->TestFormulas(); };
  auto rectangle = [](Session &t) { t.Box(0, 0, 10, 10); };
  auto oval = [](Session &t) {
    Qgv_PageShape *shape = nullptr;
    t.s->DrawOval(0, 0, 10, 10, kBlack, kWhite, 0, &shape);
    delete shape;
  };
  auto polygon = [](Session &t) {
    Qgv_Shape outline(Qgv_Shape::Polygon);
    outline.AddPoint(0, 0);
    outline.AddPoint(10, 10);
    outline.AddPoint(0, 10);
    Qgv_PageShape *shape = nullptr;
    t.s->DrawPolygon(outline, kBlack, kWhite, 0, &shape);
    delete shape;
  };
  auto groupNode = [](Session &t) {
    Qgv_PageShape shape(t.Shape(1));
    t.s->GroupNode(&shape);
  };
  auto connectionPoint = [](Session &t) {
    Qgv_PageShape shape(t.Shape(1));
    // The outline has to be set, because a connection point is written as a fraction of the
    // shape's width and height.
    shape.Geometry().SetRect(0, 0, 10, 10);
    t.s->AddConnectionPoint(&shape, Qgv_Point{5, 5});
  };
  auto connector = [](Session &t) {
    Qgv_PageShape a(t.Shape(1)), b(t.Shape(2));
    a.Geometry().SetRect(0, 0, 100, 50);
    b.Geometry().SetRect(200, 0, 300, 50);
    t.s->DrawConnector(&a, &b, 100, 25, 200, 25, kBlack, 0, 1, 2, nullptr);
  };
  auto save = [](Session &t) { t.s->SaveAs("/nonexistent/x.vsd"); };
  auto quit = [](Session &t) { t.s->Quit(); };
  auto freeze = [](Session &t) { t.s->Freeze(); };
  auto minimize = [](Session &t) { t.s->Minimize(); };
  const Case cases[] = {
      {"new document", "6.0", "DocumentsAdd", 1, Fail, newDocument, "fatal", 18, com},
      {"new document", "6.0", "DocumentsAdd", 1, Standard, newDocument, "fatal", 24, "boom"},
      {"new document", "6.0", "DocumentsAdd", 1, Odd, newDocument, "fatal", 25, ""},
      {"page size", "6.0", "PageSheet", 1, Fail, pageSize, "fatal", 18, com},
      {"page size", "6.0", "PageSheet", 1, Standard, pageSize, "fatal", 24, "boom"},
      {"page size", "6.0", "PageSheet", 1, Odd, pageSize, "fatal", 25, ""},
      {"formula test", "5.0", "DrawLine", 1, Fail, testFormulas, "fatal", 18, com},
      {"formula test", "5.0", "DrawLine", 1, Standard, testFormulas, "fatal", 24, "boom"},
      {"formula test", "5.0", "DrawLine", 1, Odd, testFormulas, "fatal", 25, ""},
      {"rectangle", "6.0", "DrawRectangle", 1, Fail, rectangle, "recoverable", 18, com},
      {"rectangle", "6.0", "DrawRectangle", 1, Standard, rectangle, "fatal", 24, "boom"},
      {"oval", "6.0", "DrawOval", 1, Fail, oval, "recoverable", 18, com},
      {"polygon", "6.0", "DeleteRow", 2, Fail, polygon, "recoverable", 18, com},
      {"group", "6.0", "Group", 1, Fail, groupNode, "recoverable", 18, com},
      {"connection point", "6.0", "AddRow", 1, Fail, connectionPoint, "recoverable", 18, com},
      {"connection point", "6.0", "AddRow", 1, Odd, connectionPoint, "fatal", 25, ""},
      {"tail line", "6.0", "CellsSRCExists", 1, Fail, connector, "fatal", 20, com},
      {"save", "6.0", "SaveAs", 1, Fail, save, "automation", 5, com},
      {"quit", "6.0", "Quit", 1, Fail, quit, "automation", 5, com},
      {"freeze", "6.0", "Batch", 1, Fail, freeze, "automation", 5, com},
      {"minimize", "6.0", "Minimize", 1, Fail, minimize, "automation", 5, com},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.inject));
    // A fresh double for each row keeps a failure set for one row from reaching the next.
    d = VisioDouble();
    Open(c.version);
    // Opening the session may already have made the same call. In version 5.0 Setup draws one test
    // line, so the first DrawLine from here is number 2.
    const int nth = d.Calls(c.operation) + c.nth;  // the nth call from now
    if (c.inject == Fail)
      d.FailCall(c.operation, nth, 5, "msg", "desc");
    else
      d.ThrowCall(c.operation, nth, c.inject == Standard, "boom");
    const Out out = outOf([&] { c.run(*this); });
    EXPECT_EQ(out.kind, c.kind);
    EXPECT_EQ(out.code, c.code);
    EXPECT_EQ(out.detail, c.detail);
    // An automation error carries the source of the failed call in this field, so the module name
    // is checked for the converted kinds only.
    if (out.kind != "automation") {
      EXPECT_EQ(out.module, "qgv_visio");
    }
  }
}

TEST_F(Session, RefusedFormulasGiveTheCellWritersTexts) {
  Open();
  // Only the fill is red, so the black outline is accepted and the refusal comes from the fill
  // cell.
  d.FailFormula("RGB(255, 0, 0)", 5, "msg", "desc");
  const Out rectangle = outOf([&] {
    Qgv_PageShape *shape = nullptr;
    s->DrawRectangle(0, 0, 10, 10, kBlack, kRed, 0, &shape);
  });
  EXPECT_EQ(rectangle.kind, "recoverable");
  // The rectangle reports 23 in place of the cell writer's own 18, which the oval below lets
  // through, but keeps the writer's detail and line.
  EXPECT_EQ(rectangle.code, 23);
  // The number in brackets is the language identifier in hexadecimal, 0x409 here.
  EXPECT_EQ(rectangle.detail, "Error in PutColor.  USED PutFormulaU().  Sent to Visio:\nRGB(255, 0, 0)  [409]");
  // The line is the cell writer's: the oval, which does not convert, reports the same.
  const Out oval = outOf([&] {
    Qgv_PageShape *shape = nullptr;
    s->DrawOval(0, 0, 10, 10, kBlack, kRed, 0, &shape);
  });
  EXPECT_EQ(oval.code, 18);
  EXPECT_EQ(oval.line, rectangle.line);

  d = VisioDouble();
  Open();
  // The box is drawn before the refusal is set, so that only FormatText can meet it. The font's
  // number is 0, which makes "0" the refused text.
  auto box = Box(0, 0, 10, 10);
  d.FailFormula("0", 5, "msg", "desc");
  const Out text = outOf([&] { s->FormatText(box.get(), "t", 2, 2, kBlack, Qgv_Font{1, "Arial", 10}); });
  EXPECT_EQ(text.kind, "recoverable");
  EXPECT_EQ(text.code, 22);
  EXPECT_EQ(text.detail, "Error in PutFontName.  \nFont name: Arial\nSent to Visio: 0");

  d = VisioDouble();
  Open();
  // The end (200, 25) lies on the second box's left side, where the tail's connection point is
  // written as "Width*0".
  d.FailFormula("Width*0", 5, "msg", "desc");
  auto a = Box(0, 0, 100, 50), b = Box(200, 0, 300, 50);
  const Out tail = outOf([&] { s->DrawConnector(a.get(), b.get(), 100, 25, 200, 25, kBlack, 0, 1, 2, nullptr); });
  EXPECT_EQ(tail.kind, "fatal");
  EXPECT_EQ(tail.code, 20);
  EXPECT_EQ(tail.detail,
            "Error in DrawTailLine.  \nUSED PutFormulaU().  \nMajor version=6.  \nSent to Visio:\nWidth*0  [409]");

  d = VisioDouble();
  Open();
  d.FailFormula("8.833333 in", 5, "msg", "desc");
  const Out page = outOf([&] { s->SetPageSize(600, 700); });
  EXPECT_EQ(page.kind, "fatal");
  // A refused size formula gives 25, unlike a failed PageSheet call in the same operation, which
  // gives 18.
  EXPECT_EQ(page.code, 25);
  EXPECT_EQ(page.detail, "Error in PutFloat:\nmsg:\n\tdesc\nUSED PutFormulaU().  Sent to Visio:\n8.833333 in  [409]");
}

TEST(QgvVisioOnTheFileLayer, AConnectorBetweenTwoRectanglesIsSavedWithItsTailGrouped) {
  // The layer is owned here and declared outside the inner block, so it outlives the session that
  // draws on it.
  std::unique_ptr<VisioAutomation> layer(visioFileLayerNew());
  visioAutomationSet(layer.get());
  TempDir dir;
  {
    // The session ends with this block, before the layer is uninstalled below.
    Qgv_Visio s;
    s.Start();
    s.Setup();
    Qgv_PageShape *a = nullptr, *b = nullptr;
    s.DrawRectangle(72, 72, 144, 108, kBlack, kWhite, 0, &a);
    s.DrawRectangle(288, 72, 360, 108, kBlack, kWhite, 0, &b);
    const Qgv_Font font{1, "Arial", 10};
    s.FormatText(a, "first", 2, 2, kBlack, font);
    s.FormatText(b, "second", 2, 2, kBlack, font);
    // Mode 0 with an arrow gives the second rectangle a tail, and this is what puts the two into a
    // group in the saved file.
    s.DrawConnector(a, b, 144, 90, 288, 90, kBlack, 0, 1, 2, nullptr);
    s.SaveAs(dir.at("x.vsd").c_str());
    s.Quit();
    delete a;
    delete b;
  }
  visioAutomationSet(nullptr);
  const VdxDocument file = vdxRead(dir.at("x.vsd"));
  ASSERT_TRUE(file.wellFormed) << file.error;
  const VdxShape *group = nullptr;
  for (const VdxShape &shape : file.shapes)
    if (shape.type == "Group") group = &shape;
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->shapes.size(), 2u);  // the second rectangle and its tail
  EXPECT_EQ(group->shapes[0].text, "second");
  // A begin point marks a line, so this is the tail and not the rectangle.
  EXPECT_EQ(group->shapes[1].cells.count("XForm1D.BeginX"), 1u);
  ASSERT_EQ(file.connects.size(), 2u);
  // The second connection is the connector's far end, and it must name the tail inside the group,
  // not the group or the rectangle.
  EXPECT_EQ(file.connects[1].toSheet, group->shapes[1].id);
  const VdxToolRun text = vdxTool("vsd2text", dir.at("x.vsd"));
  // The outside tool may be absent. Its check comes last, so that the structure of the file has
  // been tested even where this part is skipped.
  if (text.skipped) SKIP_OR_FAIL_IN_CI(text.reason);
  EXPECT_NE(text.out.find("first"), std::string::npos);
  EXPECT_NE(text.out.find("second"), std::string::npos);
}

}  // namespace
