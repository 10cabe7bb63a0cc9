// The drawing-file layer, driven through the automation interface alone: a
// drawing written and read back (with expat, and with libvisio's tools), the
// formulas it takes, its geometry and connection-point rows, its errors and
// the lifecycle of applications and documents.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qgraph/visio_automation.h"
#include "tests/base/test_support.h"
#include "tests/qgraph/vdx_reader.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

// An application with one document and its page, on a layer of its own.
class VisioFileLayer : public ::testing::Test {
 protected:
  // Each test gets a layer of its own, so applications, documents and handles do not carry over
  // from one test to the next.
  std::unique_ptr<VisioAutomation> v{visioFileLayerNew()};
  VisioHandle app, doc, page, window;
  // The error is shared by the helpers and the test bodies. Tests that look at its fields after a
  // failure in a loop reset it first, so that an earlier error cannot pass for the new one.
  VisioError error;
  TempDir dir;

  // The order matters: the document needs the application's handle and the page needs the
  // document's. Pages are counted from 1.
  void SetUp() override {
    ASSERT_EQ(v->Start("Visio.Application", &app, &error), 0);
    ASSERT_EQ(v->DocumentsAdd(app, "", &doc, &error), 0);
    ASSERT_EQ(v->PagesItem(doc, 1, &page, &error), 0);
    ASSERT_EQ(v->ActiveWindow(app, &window, &error), 0);
  }

  // It draws on whatever the page member holds at the time, so a test that replaces doc and page
  // also redirects this helper, Count and Saved.
  VisioHandle Rectangle(double x1, double y1, double x2, double y2) {
    VisioHandle shape;
    EXPECT_EQ(v->DrawRectangle(page, x1, y1, x2, y2, &shape, &error), 0);
    return shape;
  }
  VisioHandle Cell(VisioHandle shape, int section, int row, int column) {
    VisioHandle cell;
    EXPECT_EQ(v->CellsSRC(shape, section, row, column, &cell, &error), 0) << error.description;
    return cell;
  }
  // Returns the status of setting the formula, nonzero when it is refused. The cell must exist,
  // since Cell reports a failure of its own otherwise.
  int Set(VisioHandle shape, int section, int row, int column, const char *formula) {
    return v->FormulaU(Cell(shape, section, row, column), formula, &error);
  }
  std::string FormulaOf(VisioHandle shape, int section, int row, int column) {
    std::string formula;
    EXPECT_EQ(v->FormulaOf(Cell(shape, section, row, column), &formula, &error), 0);
    return formula;
  }
  // Asking about a missing cell is not an error: the call succeeds and answers 0. The start at -1
  // shows up an answer that was never written.
  int Exists(VisioHandle shape, int section, int row, int column) {
    int exists = -1;
    EXPECT_EQ(v->CellsSRCExists(shape, section, row, column, &exists, &error), 0);
    return exists;
  }
  int Count() {
    int count = -1;
    EXPECT_EQ(v->ShapesCount(page, &count, &error), 0);
    return count;
  }
  // Saves and reads back the current state; a test may call it again after further changes, and
  // the later save replaces the file.
  VdxDocument Saved(const std::string &name = "x.vsd") {
    EXPECT_EQ(v->SaveAs(doc, dir.at(name).c_str(), &error), 0) << error.message << ": " << error.description;
    return vdxRead(dir.at(name));
  }
};

// Start, a red dashed rectangle with a text, a line glued at both ends, a group, SaveAs.
struct Sample {
  VisioHandle first, second, line, group;
};
// Statuses are not checked here; a failed step shows in what the tests read from the file. The
// cell parameter is only scratch space for the cell being set.
Sample drawSample(VisioAutomation *v, VisioHandle app, VisioHandle page, VisioHandle window, VisioHandle *cell) {
  Sample s;
  VisioError e;
  v->DrawRectangle(page, 1, 1, 3, 2, &s.first, &e);
  v->CellsSRC(s.first, 1, 3, 0, cell, &e);
  v->FormulaU(*cell, "RGB(255, 0, 0)", &e);
  v->CellsSRC(s.first, 1, 2, 2, cell, &e);
  v->FormulaU(*cell, "2", &e);
  // The text mixes characters that XML must escape with a byte that is not valid UTF-8.
  v->Text(s.first, "a<b&\"c\xff", &e);
  v->DrawLine(page, 4, 4, 7, 5, &s.line, &e);
  VisioHandle begin, end, point;
  v->CellsSRC(s.line, 1, 4, 0, &begin, &e);
  // The position is given in fractions of the shape's width and height from its lower left corner.
  // On the rectangle (1, 1) to (3, 2), 0.5 and 0 give the point (2, 1).
  v->GlueToPos(begin, s.first, 0.5, 0, &e);
  v->DrawRectangle(page, 5, 1, 6, 3, &s.second, &e);
  // The connection row has to be added before its cells can be addressed. Its formulas put the
  // point at the full width and half the height of (5, 1) to (6, 3), which is (6, 2) on the page.
  v->AddRow(s.second, 7, 0, 0, &e);
  v->CellsSRC(s.second, 7, 0, 0, &point, &e);
  v->FormulaU(point, "Width*1", &e);
  v->CellsSRC(s.second, 7, 0, 1, cell, &e);
  v->FormulaU(*cell, "Height*0.5", &e);
  v->CellsSRC(s.line, 1, 4, 2, &end, &e);
  v->GlueTo(end, point, &e);
  // The selection is emptied first so that the group takes just these two shapes, and the order of
  // selecting is the order of the members in the file.
  v->DeselectAll(window, &e);
  v->Select(window, s.first, 2, &e);
  v->Select(window, s.second, 2, &e);
  v->Group(window, &e);
  int count = 0;
  // The new group is the last shape on the page, so the count, which is also the highest index
  // counting from 1, finds it.
  v->ShapesCount(page, &count, &e);
  v->ShapesItem(page, count, &s.group, &e);
  (void)app;
  return s;
}

TEST_F(VisioFileLayer, ADrawingIsWrittenWithItsCellsGroupAndGlue) {
  VisioHandle cell;
  const Sample s = drawSample(v.get(), app, page, window, &cell);
  const VdxDocument file = Saved();
  ASSERT_TRUE(file.wellFormed) << file.error;
  EXPECT_EQ(file.root, "VisioDocument");
  EXPECT_EQ(file.pages, 1);

  const VdxShape *first = file.Find(s.first.id);
  ASSERT_NE(first, nullptr);
  // The pin is the rectangle's centre: (1 + 3) / 2 = 2 and (1 + 2) / 2 = 1.5. It is compared in
  // page coordinates, although the shape now sits in a group.
  EXPECT_DOUBLE_EQ(first->PagePinX(), 2);
  EXPECT_DOUBLE_EQ(first->PagePinY(), 1.5);
  EXPECT_DOUBLE_EQ(first->Cell("XForm.Width"), 2);
  EXPECT_DOUBLE_EQ(first->Cell("XForm.Height"), 1);
  EXPECT_EQ(first->cells.at("Fill.FillForegnd"), "#ff0000");
  EXPECT_EQ(first->cells.at("Line.LinePattern"), "2");
  EXPECT_EQ(first->text, "a<b&\"c?");  // the byte that is not UTF-8 replaced, as the SVG device does

  // The page holds the group and the line; the group both rectangles.
  ASSERT_EQ(file.shapes.size(), 2u);
  const VdxShape *group = file.Find(s.group.id);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, "Group");
  ASSERT_EQ(group->shapes.size(), 2u);
  EXPECT_EQ(group->shapes[0].id, s.first.id);
  EXPECT_EQ(group->shapes[1].id, s.second.id);

  ASSERT_EQ(file.connects.size(), 2u);
  EXPECT_EQ(file.connects[0].fromSheet, s.line.id);
  EXPECT_EQ(file.connects[0].fromCell, "BeginX");
  EXPECT_EQ(file.connects[0].toSheet, s.first.id);
  EXPECT_EQ(file.connects[1].fromCell, "EndX");
  EXPECT_EQ(file.connects[1].toSheet, s.second.id);
  // Row 0 of the connection section is called X1 in the file, since the names there count from 1.
  EXPECT_EQ(file.connects[1].toCell, "Connections.X1");

  // The line's ends lie where they were glued: the first rectangle's bottom middle, the
  // second's right middle.
  const VdxShape *line = file.Find(s.line.id);
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->Cell("XForm1D.BeginX"), 2);
  EXPECT_DOUBLE_EQ(line->Cell("XForm1D.BeginY"), 1);
  EXPECT_DOUBLE_EQ(line->Cell("XForm1D.EndX"), 6);
  EXPECT_DOUBLE_EQ(line->Cell("XForm1D.EndY"), 2);
  // The line was drawn from (4, 4) to (7, 5), but gluing moved both ends. Its width is the length
  // between the new ends, 4 across and 1 up, about 4.12, and not the length it was drawn with.
  EXPECT_DOUBLE_EQ(line->Cell("XForm.Width"), std::hypot(4, 1));
}

TEST_F(VisioFileLayer, LibvisiosToolsReadTheFile) {
  VisioHandle cell;
  drawSample(v.get(), app, page, window, &cell);
  Saved();
  const VdxToolRun text = vdxTool("vsd2text", dir.at("x.vsd"));
  // A tool that could not be run ends the test here, as a skip or, in CI, a failure, before its
  // status is taken for an answer about the file.
  if (text.skipped) SKIP_OR_FAIL_IN_CI(text.reason);
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("a<b&\"c?"), std::string::npos) << text.out;
  const VdxToolRun xhtml = vdxTool("vsd2xhtml", dir.at("x.vsd"));
  EXPECT_EQ(xhtml.status, 0);
  EXPECT_TRUE(vdxParse(xhtml.out).wellFormed) << xhtml.out;
  // The tools read the content: an XML file of another root is refused whatever its name.
  writeFile(dir.at("other.vsd"), "<?xml version=\"1.0\"?><svg/>");
  EXPECT_EQ(vdxTool("vsd2text", dir.at("other.vsd")).status, 1);
}

// Each formula into a cell of a 2 x 1 rectangle, and what the file holds for it.
TEST_F(VisioFileLayer, FormulasAreCheckedWhenSetAndValuedWhenWritten) {
  struct Case {
    int section, row, column;
    const char *formula;
    bool kept;
    const char *element;  // the cell in the file; "" the connection row's X
    double value;
  };
  // Kept rows give the value expected in the file, in inches for lengths: 10 points are 10 / 72,
  // about 0.139. Refused rows cover a wrong separator, an unknown name, an unfinished expression,
  // a wrong type of value and a width that refers to itself.
  const Case cases[] = {
      {1, 1, 0, "12.25 in", true, "XForm.PinX", 12.25},
      {3, 0, 7, "10 pt.", true, "Char.Size", 10.0 / 72},  // the format keeps character sizes in inches
      {3, 0, 7, "10 pt", true, "Char.Size", 10.0 / 72},
      {1, 2, 2, "0", true, "Line.LinePattern", 0},
      {1, 2, 2, "5", true, "Line.LinePattern", 5},
      {1, 2, 2, "-3", true, "Line.LinePattern", -3},
      {7, 0, 0, "Width*0.500000", true, "", 1},  // of the width written after it
      {1, 3, 0, "RGB(1; 2; 3)", false, "", 0},
      {7, 0, 0, "Breit*0,500000", false, "", 0},
      {7, 0, 0, "Width*", false, "", 0},
      {1, 2, 2, "abc", false, "", 0},
      {1, 2, 2, "1.5", false, "", 0},      // a pattern is a whole number
      {1, 2, 1, "5", false, "", 0},        // a colour is RGB(r, g, b)
      {1, 1, 2, "Width*2", false, "", 0},  // a width cannot be its own
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.formula);
    // Each row starts on a new document, so the file holds one shape only and no formula from the
    // row before. The members are overwritten because the helpers work on them.
    v->Close(doc, &error);
    v->DocumentsAdd(app, "", &doc, &error);
    v->PagesItem(doc, 1, &page, &error);
    const VisioHandle shape = Rectangle(0, 0, 1, 1);
    v->Text(shape, "t", &error);
    // Without this row the address 7, 0, 0 would not exist, and Cell would fail before any formula
    // was tried.
    v->AddRow(shape, 7, 0, 0, &error);
    // Remembered to show that a refused formula leaves the cell's former one in place.
    const std::string before = FormulaOf(shape, c.section, c.row, c.column);
    const int failed = Set(shape, c.section, c.row, c.column, c.formula);
    if (!c.kept) {
      EXPECT_NE(failed, 0);
      EXPECT_FALSE(error.message.empty());
      EXPECT_NE(error.description.find(c.formula), std::string::npos) << error.description;
      EXPECT_EQ(FormulaOf(shape, c.section, c.row, c.column), before);
      continue;
    }
    EXPECT_EQ(failed, 0) << error.description;
    EXPECT_EQ(FormulaOf(shape, c.section, c.row, c.column), c.formula);
    // The rectangle was drawn 1 wide and becomes 2 wide only now. "Width*0.500000" must therefore
    // give 1 in the file; a value worked out when the formula was set would be 0.5.
    EXPECT_EQ(Set(shape, 1, 1, 2, "2"), 0);  // the width, written after
    const VdxDocument file = Saved();
    ASSERT_EQ(file.shapes.size(), 1u);
    const VdxShape &written = file.shapes[0];
    if (*c.element)
      EXPECT_NEAR(written.Cell(c.element), c.value, 1e-9);
    else
      EXPECT_NEAR(written.connections.at(0).x, c.value, 1e-9);
  }
}

// The file carries both forms of a colour: the value as hexadecimal digits, the same for either
// spacing, and the formula with the spacing it was given.
TEST_F(VisioFileLayer, ColoursAreWrittenAsTheyWereGivenInEitherSpacing) {
  const VisioHandle shape = Rectangle(0, 0, 1, 1);
  EXPECT_EQ(Set(shape, 1, 2, 1, "RGB(1,2,3)"), 0);
  EXPECT_EQ(Set(shape, 1, 3, 0, "RGB(1, 2, 3)"), 0);
  const VdxDocument file = Saved();
  EXPECT_EQ(file.shapes.at(0).cells.at("Line.LineColor"), "#010203");
  EXPECT_EQ(file.shapes.at(0).cells.at("Fill.FillForegnd"), "#010203");
  EXPECT_EQ(file.shapes.at(0).formulas.at("Line.LineColor"), "RGB(1,2,3)");
}

TEST_F(VisioFileLayer, ARectanglesGeometryRowsCanBeCutAndAddedTo) {
  const VisioHandle shape = Rectangle(0, 0, 2, 1);
  // A properties row, a move row and four line rows, the last closing at the move row's point.
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(Exists(shape, 10, row, 0), 1) << row;
  EXPECT_EQ(Exists(shape, 10, 6, 0), 0);
  EXPECT_EQ(FormulaOf(shape, 10, 5, 0), "Geometry1.X1");
  // The geometry counts the move row and four line rows; the properties row is read as the cell
  // Geom.NoFill instead.
  VdxDocument file = Saved();
  ASSERT_EQ(file.shapes.at(0).geometry.size(), 5u);
  EXPECT_EQ(file.shapes.at(0).cells.count("Geom.NoFill"), 1u);

  // Rows after a deleted one move down by one, so the closing row goes from 5 to 4, 3 and at last
  // 2. Deleting from the highest number down keeps the numbers still to be deleted valid.
  for (int row : {4, 3, 2}) EXPECT_EQ(v->DeleteRow(shape, 10, row, &error), 0);
  EXPECT_EQ(Exists(shape, 10, 3, 0), 0);
  EXPECT_EQ(FormulaOf(shape, 10, 2, 1), "Geometry1.Y1");
  // A row added at 2 goes in front of the closing row, which becomes row 3. The outline is then a
  // move, one line to (2, 1) and the closing line.
  EXPECT_EQ(v->AddRow(shape, 10, 2, 139, &error), 0);
  EXPECT_EQ(Set(shape, 10, 2, 0, "Width*1"), 0);
  EXPECT_EQ(Set(shape, 10, 2, 1, "Height*1"), 0);
  // Moving the start to half the width, 1, must carry the closing row along, because that row
  // refers to Geometry1.X1 and holds no number of its own.
  EXPECT_EQ(Set(shape, 10, 1, 0, "Width*0.5"), 0);
  file = Saved();
  const std::vector<VdxRow> &rows = file.shapes.at(0).geometry;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, "MoveTo");
  EXPECT_EQ(rows[1].kind, "LineTo");
  EXPECT_DOUBLE_EQ(rows[1].x, 2);
  EXPECT_DOUBLE_EQ(rows[1].y, 1);
  EXPECT_EQ(rows[2].xFormula, "Geometry1.X1");
  EXPECT_DOUBLE_EQ(rows[2].x, 1);  // the move row's point, wherever that was written
}

TEST_F(VisioFileLayer, ConnectionRowsAppendAndAnswerWhetherTheyAreThere) {
  const VisioHandle shape = Rectangle(0, 0, 2, 1);
  EXPECT_EQ(Exists(shape, 7, 0, 0), 0);
  EXPECT_EQ(v->AddRow(shape, 7, 3, 0, &error), 0);  // at or past the last row: appended
  // Index 3 on a shape without rows became row 0; index 1 now equals the number of rows and
  // becomes row 1. Rows 0 and 1 therefore exist and row 2 does not.
  EXPECT_EQ(v->AddRow(shape, 7, 1, 0, &error), 0);
  EXPECT_EQ(Exists(shape, 7, 0, 0), 1);
  EXPECT_EQ(Exists(shape, 7, 1, 1), 1);
  EXPECT_EQ(Exists(shape, 7, 2, 0), 0);
  EXPECT_EQ(Saved().shapes.at(0).connections.size(), 2u);
}

TEST_F(VisioFileLayer, AnAddressOutsideTheCellTableIsAnError) {
  const VisioHandle shape = Rectangle(0, 0, 2, 1);
  VisioHandle sheet, line, cell;
  v->PageSheet(page, &sheet, &error);
  v->DrawLine(page, 0, 0, 1, 1, &line, &error);
  struct Case {
    VisioHandle shape;
    int section, row, column;
  };
  // Whether an address is valid depends on the kind of shape and on the rows it has now, not on
  // the numbers alone: 1, 4, 0 is refused for a rectangle but belongs to a line.
  const Case refused[] = {
      {shape, 1, 2, 3},    // a cell of the line row that nobody writes
      {shape, 7, 0, 0},    // no connection point yet
      {shape, 10, 0, 0},   // the properties row has no point
      {shape, 10, 6, 1},   // past the closing row
      {shape, 1, 10, 0},   // a page's cell
      {shape, 1, 4, 0},    // a line's begin
      {sheet, 1, 1, 0},    // a shape's cell on the page's sheet
      {line, 1, 1, 2},     // a line's width follows its ends
      {shape, 12, 0, 0},
  };
  for (const Case &c : refused) {
    SCOPED_TRACE(std::to_string(c.section) + "," + std::to_string(c.row) + "," + std::to_string(c.column));
    error = VisioError();
    EXPECT_NE(v->CellsSRC(c.shape, c.section, c.row, c.column, &cell, &error), 0);
    EXPECT_EQ(error.source, "CellsSRC");
    EXPECT_FALSE(error.description.empty());
    // The question and the access must agree: what CellsSRC refuses, CellsSRCExists reports as
    // absent without failing.
    EXPECT_EQ(Exists(c.shape, c.section, c.row, c.column), 0);
  }
  // The page's sheet does have its own cells, so the refusals above are not a refusal of the sheet
  // as such.
  EXPECT_EQ(v->CellsSRC(sheet, 1, 10, 1, &cell, &error), 0);
  EXPECT_EQ(v->FormulaU(cell, "12 in", &error), 0);
  EXPECT_EQ(Saved().page.at("PageHeight"), "12");
}

TEST_F(VisioFileLayer, SavingWhereNoFileCanBeIsTheSystemsError) {
  Rectangle(0, 0, 1, 1);
  // A regular file used as a directory gives ENOTDIR, while a directory that is not there gives
  // ENOENT. The message must be the system's own text for each.
  writeFile(dir.at("file"), "x");
  struct Case {
    const char *path;
    int errnum;
  };
  const Case cases[] = {{"missing/x.vsd", ENOENT}, {"file/x.vsd", ENOTDIR}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    error = VisioError();
    EXPECT_NE(v->SaveAs(doc, dir.at(c.path).c_str(), &error), 0);
    EXPECT_EQ(error.message, std::strerror(c.errnum));
    EXPECT_EQ(error.source, "SaveAs");
    EXPECT_NE(error.description.find(dir.at(c.path)), std::string::npos);
  }
  // Nothing was left behind, temporary files included.
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"file"});
}

TEST_F(VisioFileLayer, SavingOverAFileReplacesItWhole) {
  // The old content is much longer than the new drawing. Writing over it without cutting it off
  // would leave a tail of x's, and the file would be neither well formed nor shorter than 100000
  // bytes.
  writeFile(dir.at("x.vsd"), std::string(100000, 'x'));
  Rectangle(0, 0, 1, 1);
  EXPECT_TRUE(Saved().wellFormed);
  EXPECT_LT(fs::file_size(dir.at("x.vsd")), 100000u);
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"x.vsd"});
}

TEST_F(VisioFileLayer, HandlesOfObjectsThatAreGoneOrElsewhereAreErrors) {
  const VisioHandle shape = Rectangle(0, 0, 1, 1), deleted = Rectangle(2, 2, 3, 3);
  VisioHandle other, otherPage, otherShape, line, begin, cell;
  ASSERT_EQ(v->Delete(deleted, &error), 0);
  ASSERT_EQ(v->DocumentsAdd(app, "", &other, &error), 0);
  ASSERT_EQ(v->PagesItem(other, 1, &otherPage, &error), 0);
  ASSERT_EQ(v->DrawRectangle(otherPage, 0, 0, 1, 1, &otherShape, &error), 0);
  ASSERT_EQ(v->DrawLine(page, 0, 0, 1, 1, &line, &error), 0);
  ASSERT_EQ(v->CellsSRC(line, 1, 4, 0, &begin, &error), 0);
  ASSERT_EQ(v->Close(other, &error), 0);
  // A new document with a page and a rectangle is made after the other was closed, in the same
  // order of calls. Handles of the closed document must not reach these new objects by having the
  // same place or number.
  VisioHandle reopened, reopenedShape;
  ASSERT_EQ(v->DocumentsAdd(app, "", &reopened, &error), 0);
  VisioHandle reopenedPage;
  ASSERT_EQ(v->PagesItem(reopened, 1, &reopenedPage, &error), 0);
  ASSERT_EQ(v->DrawRectangle(reopenedPage, 0, 0, 1, 1, &reopenedShape, &error), 0);

  struct Case {
    const char *what;
    std::function<int()> call;
  };
  // The window refuses the fixture's own shape here because documents have been added since; the
  // cell begin, in contrast, is still valid, and only its target lies in another document.
  const Case cases[] = {
      {"a deleted shape's text", [&] { return v->Text(deleted, "x", &error); }},
      {"a deleted shape's cell", [&] { return v->CellsSRC(deleted, 1, 1, 0, &cell, &error); }},
      {"a closed document's page", [&] { return v->DrawLine(otherPage, 0, 0, 1, 1, &cell, &error); }},
      {"a closed document's shape", [&] { return v->Delete(otherShape, &error); }},
      {"a closed document", [&] { return v->SaveAs(other, dir.at("y.vsd").c_str(), &error); }},
      {"glue to another document", [&] { return v->GlueToPos(begin, reopenedShape, 0, 0, &error); }},
      {"a shape of another document selected", [&] { return v->Select(window, shape, 2, &error); }},
      {"a value-initialised handle", [&] { return v->Text(VisioHandle(), "x", &error); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    error = VisioError();
    EXPECT_NE(c.call(), 0);
    EXPECT_NE(error.number, 0);
    EXPECT_FALSE(error.message.empty());
  }
  // The refused save must not have created a file either.
  EXPECT_FALSE(fs::exists(dir.at("y.vsd")));
}

TEST(VisioFileLayerApplications, AttachFindsOnlyAnApplicationThisProcessStartedAndHasNotQuit) {
  std::unique_ptr<VisioAutomation> v(visioFileLayerNew());
  VisioHandle first, second, attached;
  VisioError error;
  EXPECT_NE(v->Attach(&attached, &error), 0);
  EXPECT_EQ(error.source, "Attach");
  ASSERT_EQ(v->Start("Visio.Application", &first, &error), 0);
  // An empty program name is accepted, and each start makes a separate application.
  ASSERT_EQ(v->Start("", &second, &error), 0);
  EXPECT_NE(first, second);
  ASSERT_EQ(v->Attach(&attached, &error), 0);
  EXPECT_EQ(attached, second);
  ASSERT_EQ(v->Quit(second, &error), 0);
  // Attach answers with the application started last that is still running, so quitting the second
  // brings back the first. Once both have quit it fails again, and the old handle no longer works.
  ASSERT_EQ(v->Attach(&attached, &error), 0);
  EXPECT_EQ(attached, first);
  std::string version;
  int language = 0;
  EXPECT_EQ(v->Version(first, &version, &error), 0);
  EXPECT_EQ(version, "6.0");
  EXPECT_EQ(v->Language(first, &language, &error), 0);
  EXPECT_EQ(language, 0x409);
  ASSERT_EQ(v->Quit(first, &error), 0);
  EXPECT_NE(v->Attach(&attached, &error), 0);
  EXPECT_NE(v->Version(first, &version, &error), 0);
}

TEST_F(VisioFileLayer, GroupingTakesTheSelectionAndNeedsOne) {
  const VisioHandle a = Rectangle(0, 0, 1, 1);
  // With nothing selected, grouping fails and leaves the page as it was. A single selected shape
  // is enough for a group.
  EXPECT_NE(v->Group(window, &error), 0);
  EXPECT_EQ(error.source, "Group");
  EXPECT_EQ(Count(), 1);
  ASSERT_EQ(v->Select(window, a, 2, &error), 0);
  ASSERT_EQ(v->Group(window, &error), 0);
  // The count stays at 1 because the group takes the rectangle's place on the page; the rectangle
  // is now reached through its parent.
  ASSERT_EQ(Count(), 1);
  VisioHandle group, parent;
  ASSERT_EQ(v->ShapesItem(page, 1, &group, &error), 0);
  EXPECT_NE(group, a);
  ASSERT_EQ(v->Parent(a, &parent, &error), 0);
  EXPECT_EQ(parent, group);
  // A member selected again stands for its group: grouping nests the group.
  const VisioHandle b = Rectangle(2, 2, 3, 3);
  v->DeselectAll(window, &error);
  v->Select(window, a, 2, &error);
  v->Select(window, b, 2, &error);
  ASSERT_EQ(v->Group(window, &error), 0);
  ASSERT_EQ(Count(), 1);
  const VdxDocument file = Saved();
  ASSERT_EQ(file.shapes.size(), 1u);
  ASSERT_EQ(file.shapes[0].shapes.size(), 2u);
  EXPECT_EQ(file.shapes[0].shapes[0].id, group.id);
  // Two levels of grouping do not move the rectangle: its centre is still at 0.5 on the page.
  EXPECT_DOUBLE_EQ(file.shapes[0].shapes[0].shapes.at(0).PagePinX(), 0.5);
  VisioHandle sheet;
  v->PageSheet(page, &sheet, &error);
  VisioHandle top;
  v->ShapesItem(page, 1, &top, &error);
  ASSERT_EQ(v->Parent(top, &parent, &error), 0);
  // A shape directly on the page has the page's sheet as its parent, so the chain of parents ends
  // in a shape handle and not in the page's handle.
  EXPECT_EQ(parent, sheet);
}

TEST_F(VisioFileLayer, DeletingAGroupTakesItsMembersAndTheLastMemberTakesItsGroup) {
  const VisioHandle a = Rectangle(0, 0, 1, 1), b = Rectangle(2, 2, 3, 3), c = Rectangle(4, 4, 5, 5);
  VisioHandle group, line, end, cell;
  v->Select(window, a, 2, &error);
  v->Select(window, b, 2, &error);
  ASSERT_EQ(v->Group(window, &error), 0);
  v->ShapesItem(page, Count(), &group, &error);
  v->DrawLine(page, 0, 0, 1, 1, &line, &error);
  v->CellsSRC(line, 1, 4, 2, &end, &error);
  // The line is glued to a member that is deleted next, which must remove the glue but keep the
  // line.
  ASSERT_EQ(v->GlueToPos(end, a, 0.5, 0.5, &error), 0);
  ASSERT_EQ(v->Delete(a, &error), 0);  // a member: its group stays with the other
  EXPECT_EQ(v->Text(group, "g", &error), 0);
  ASSERT_EQ(v->Delete(b, &error), 0);  // the last member: the group goes too
  EXPECT_NE(v->Text(group, "g", &error), 0);
  // The selection is cleared so that the next group holds c alone; deleting that group must then
  // make c's handle invalid.
  v->DeselectAll(window, &error);
  v->Select(window, c, 2, &error);
  v->Group(window, &error);
  v->ShapesItem(page, Count(), &group, &error);
  ASSERT_EQ(v->Delete(group, &error), 0);  // a group: its members go with it
  EXPECT_NE(v->CellsSRC(c, 1, 1, 0, &cell, &error), 0);
  const VdxDocument file = Saved();
  ASSERT_EQ(file.shapes.size(), 1u);  // the line, no longer glued
  EXPECT_EQ(file.shapes[0].id, line.id);
  EXPECT_TRUE(file.connects.empty());
}

// Items count from 1 and font IDs from 0, so item 1 has ID 0 and the fourth face has ID 3. Names
// match whatever their case, but a similar name is not enough.
TEST_F(VisioFileLayer, FontsAreTheFixedCollection) {
  int count = 0, id = -1;
  VisioHandle font;
  std::string name;
  EXPECT_EQ(v->FontsCount(doc, &count, &error), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(v->FontsItem(doc, 1, &font, &error), 0);
  EXPECT_EQ(v->FontName(font, &name, &error), 0);
  EXPECT_EQ(name, "Arial");
  EXPECT_EQ(v->FontID(font, &id, &error), 0);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(v->FontsItemByName(doc, "microsoft sans serif", &font, &error), 0);
  EXPECT_EQ(v->FontID(font, &id, &error), 0);
  EXPECT_EQ(id, 3);
  EXPECT_NE(v->FontsItemByName(doc, "MS Sans Serif", &font, &error), 0);
  EXPECT_NE(v->FontsItem(doc, 5, &font, &error), 0);
  const VisioHandle shape = Rectangle(0, 0, 1, 1);
  EXPECT_EQ(Set(shape, 3, 0, 0, "1"), 0);
  EXPECT_NE(Set(shape, 3, 0, 0, "4"), 0);  // no face with that ID
  v->Text(shape, "t", &error);
  const VdxDocument file = Saved();
  EXPECT_EQ(file.faces, (std::vector<std::string>{"Arial", "Times New Roman", "Courier New", "Microsoft Sans Serif"}));
  // The cell holds a font ID, so "1" is Times New Roman. It also shows that the refused "4" did
  // not replace it.
  EXPECT_EQ(file.shapes.at(0).cells.at("Char.Font"), "1");
}

TEST(VisioAutomationInForce, TheDefaultIsTheDrawingFileLayerAndASetterReplacesIt) {
  VisioAutomation *fileLayer = visioAutomation();
  ASSERT_NE(fileLayer, nullptr);
  std::unique_ptr<VisioAutomation> other(visioFileLayerNew());
  visioAutomationSet(other.get());
  EXPECT_EQ(visioAutomation(), other.get());
  // The setter takes a plain pointer and the test still owns the layer, so null is set before that
  // layer is destroyed. Null brings back the same default object as before, not a new one.
  visioAutomationSet(nullptr);
  EXPECT_EQ(visioAutomation(), fileLayer);
  std::string version;
  VisioHandle app;
  VisioError error;
  ASSERT_EQ(fileLayer->Start("Visio.Application", &app, &error), 0);
  EXPECT_EQ(fileLayer->Version(app, &version, &error), 0);
  EXPECT_EQ(version, "6.0");
  // The default layer outlives this test, and an application left running in it could be found by
  // a later Attach.
  fileLayer->Quit(app, &error);
}

}  // namespace
