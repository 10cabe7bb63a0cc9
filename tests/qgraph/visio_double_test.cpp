// The recording double of the Visio automation interface: its log, its
// injected failures and the answers the later tests configure.
#include "tests/qgraph/visio_double.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first three tests start from the same small session on a fresh double, make further calls
// and then compare the log or the state the calls left; the last starts from Attach and configured
// answers instead. Drawing carries the four handles of that session between open and the test. Ids
// count from 1 in each double, so the expected texts rely on open's fixed call order and on the
// order of the drawing calls after it.
struct Drawing {
  VisioHandle app, doc, page, window;
};

// The results of the four calls are dropped, so a test injects failures only into operations that
// are not used here. The calls are logged like others and come first in LogText.
Drawing open(VisioDouble &d) {
  Drawing s;
  VisioError e;
  d.Start("Visio.Application", &s.app, &e);
  d.DocumentsAdd(s.app, "", &s.doc, &e);
  d.PagesItem(s.doc, 1, &s.page, &e);
  d.ActiveWindow(s.app, &s.window, &e);
  return s;
}

TEST(VisioDouble, LogsEveryCallWithItsArgumentsInOrder) {
  VisioDouble d;
  const Drawing s = open(d);
  VisioError e;
  VisioHandle first, second, line, cell, point;
  d.DrawRectangle(s.page, 1, 1, 3, 2, &first, &e);
  d.CellsSRC(first, 1, 3, 0, &cell, &e);
  d.FormulaU(cell, "RGB(255, 0, 0)", &e);
  d.Text(first, "a<b", &e);
  d.DrawLine(s.page, 4, 4, 7, 5, &line, &e);
  d.CellsSRC(line, 1, 4, 0, &cell, &e);
  d.GlueToPos(cell, first, 0.5, 0, &e);
  d.DrawRectangle(s.page, 5, 1, 6, 3, &second, &e);
  d.AddRow(second, 7, 0, 0, &e);
  d.CellsSRC(second, 7, 0, 0, &point, &e);
  d.CellsSRC(line, 1, 4, 2, &cell, &e);
  d.GlueTo(cell, point, &e);
  const double xy[] = {0, 0, 1, 0.5};
  // The count is of doubles, not points: 4 doubles make the two points (0, 0) and (1, 0.5). The
  // cell variable just takes the new shape's handle.
  d.DrawPolyline(s.page, xy, 4, 8, &cell, &e);
  d.DeselectAll(s.window, &e);
  d.Select(s.window, first, 2, &e);
  d.Select(s.window, second, 2, &e);
  // Group is given no shapes, only the window, so its members are what the Select calls since
  // DeselectAll picked: shape1 and shape3.
  d.Group(s.window, &e);
  d.SaveAs(s.doc, "/tmp/x.vsd", &e);
  EXPECT_EQ(d.LogText(),
            "Start(\"Visio.Application\") -> app1\n"
            "DocumentsAdd(app1, \"\") -> doc1\n"
            "PagesItem(doc1, 1) -> page1\n"
            "ActiveWindow(app1) -> window1\n"
            "DrawRectangle(page1, 1, 1, 3, 2) -> shape1\n"
            "CellsSRC(shape1, 1, 3, 0) -> shape1[1,3,0]\n"
            "FormulaU(shape1[1,3,0], \"RGB(255, 0, 0)\")\n"
            "Text(shape1, \"a<b\")\n"
            "DrawLine(page1, 4, 4, 7, 5) -> shape2\n"
            "CellsSRC(shape2, 1, 4, 0) -> shape2[1,4,0]\n"
            "GlueToPos(shape2[1,4,0], shape1, 0.5, 0)\n"
            "DrawRectangle(page1, 5, 1, 6, 3) -> shape3\n"
            "AddRow(shape3, 7, 0, 0)\n"
            "CellsSRC(shape3, 7, 0, 0) -> shape3[7,0,0]\n"
            "CellsSRC(shape2, 1, 4, 2) -> shape2[1,4,2]\n"
            "GlueTo(shape2[1,4,2], shape3[7,0,0])\n"
            "DrawPolyline(page1, [0, 0, 1, 0.5], 8) -> shape4\n"
            "DeselectAll(window1)\n"
            "Select(window1, shape1, 2)\n"
            "Select(window1, shape3, 2)\n"
            "Group(window1) -> shape5\n"
            "SaveAs(doc1, \"/tmp/x.vsd\")\n");
  // The group is the page's last shape and holds the selection.
  EXPECT_EQ(d.PageShapes(s.doc.id), (std::vector<int>{2, 4, 5}));
  // Grouping moved 1 and 3 off the page's list but kept their ids, and the group itself took the
  // next free id, 5.
  EXPECT_EQ(d.Members(5), (std::vector<int>{1, 3}));
  EXPECT_EQ(d.TextOf(1), "a<b");
  EXPECT_EQ(d.FormulaAt(1, 1, 3, 0), "RGB(255, 0, 0)");
  VisioHandle parent;
  d.Parent(first, &parent, &e);
  EXPECT_EQ(parent.id, 5);
}

TEST(VisioDouble, AFailureInjectedIntoTheSecondCallFailsThatCallAlone) {
  VisioDouble d;
  // The count runs over DrawLine calls alone, so the calls that open makes afterwards do not shift
  // it.
  d.FailCall("DrawLine", 2, 5, "msg", "desc");
  const Drawing s = open(d);
  VisioHandle shape;
  struct Row {
    int failed;
    VisioError error;
  } rows[3];
  // Each call gets its own error object, so the details of the second failure can still be read
  // after the third call.
  for (Row &row : rows) row.failed = d.DrawLine(s.page, 0, 0, 1, 1, &shape, &row.error);
  EXPECT_EQ(rows[0].failed, 0);
  EXPECT_EQ(rows[1].failed, 5);
  EXPECT_EQ(rows[1].error.number, 5);
  EXPECT_EQ(rows[1].error.message, "msg");
  EXPECT_EQ(rows[1].error.description, "desc");
  // The source is not part of the injected triple; the double fills in the operation's name.
  EXPECT_EQ(rows[1].error.source, "DrawLine");
  EXPECT_EQ(rows[2].failed, 0);
  // A failed call uses up no id: the third call makes shape2, not shape3.
  EXPECT_EQ(d.LogOf("DrawLine("), (std::vector<std::string>{"DrawLine(page1, 0, 0, 1, 1) -> shape1",
                                                             "DrawLine(page1, 0, 0, 1, 1) failed 5",
                                                             "DrawLine(page1, 0, 0, 1, 1) -> shape2"}));
}

TEST(VisioDouble, AFormulaOfAGivenTextFailsWhereverItIsSet) {
  VisioDouble d;
  // The failure hangs on the exact text, here with semicolons, so the comma form of the same
  // colour passes below.
  d.FailFormula("RGB(255; 0; 0)", 7, "bad", "refused");
  const Drawing s = open(d);
  VisioHandle shape, cell;
  VisioError e;
  d.DrawRectangle(s.page, 0, 0, 1, 1, &shape, &e);
  d.CellsSRC(shape, 1, 3, 0, &cell, &e);
  EXPECT_EQ(d.FormulaU(cell, "RGB(255, 0, 0)", &e), 0);
  EXPECT_EQ(d.Formula(cell, "RGB(255; 0; 0)", &e), 7);
  EXPECT_EQ(e.source, "Formula");
  // The refused formula did not replace the one set before it.
  EXPECT_EQ(d.FormulaAt(shape.id, 1, 3, 0), "RGB(255, 0, 0)");
}

TEST(VisioDouble, AnswersWhatTheTestConfigures) {
  VisioDouble d;
  d.version = "5,0";
  d.language = 0x407;
  d.fonts = {"Times New Roman", "Symbol", "arial"};
  d.foreignRunning = true;
  VisioHandle app, doc, font;
  VisioError e;
  ASSERT_EQ(d.Attach(&app, &e), 0);
  EXPECT_EQ(app.id, VisioDouble::kForeignApp);
  std::string text;
  int id = 0, count = 0;
  d.Version(app, &text, &e);
  d.Language(app, &id, &e);
  EXPECT_EQ(text, "5,0");
  EXPECT_EQ(id, 0x407);
  d.DocumentsAdd(app, "", &doc, &e);
  d.FontsCount(doc, &count, &e);
  EXPECT_EQ(count, 3);
  d.FontsItem(doc, 3, &font, &e);
  d.FontName(font, &text, &e);
  EXPECT_EQ(text, "arial");
  // Assigning fonts replaced the default list, which had held Courier New.
  EXPECT_NE(d.FontsItemByName(doc, "Courier New", &font, &e), 0);
  d.Quit(app, &e);
  // foreignRunning is still true, but quitting app100 ended the instance that Attach would find.
  EXPECT_NE(d.Attach(&app, &e), 0);  // nothing of this process runs either
  EXPECT_EQ(d.LogOf("Attach(").back(), "Attach() failed 1");
}

}  // namespace
