// The check list on a frame: its items and checks, clicks on icons and text,
// its layout and bars, items replaced with hints and lock marks, the
// selection dialog answered by the modal driver, and a screenshot of the
// analysis reports' titles.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "gui/check_list.h"
#include "gui/icons.h"
#include "gui/tree_view.h"
#include "tests/gui/harness.h"

namespace {

// No test starts with a window: the test calls make with the names it needs, and until then frame
// and list are null. The helpers below send events straight to the view's or a bar's handlers, so
// the outcome can be read on the next line, without waiting for the display server.
class CheckList : public ::testing::Test {
 protected:
  wxFrame *frame = nullptr;
  CheckListPanel *list = nullptr;

  // Expects to be called once in a test, since TearDown destroys just the frame last stored. The
  // list is a child of the panel and the panel of the frame, so destroying the frame takes the
  // whole chain with it and list must not be deleted by hand.
  void make(const std::vector<std::string> &names, wxSize size = wxSize(300, 200)) {
    frame = new wxFrame(nullptr, wxID_ANY, "Check list", wxPoint(500, 300), wxSize(400, 320));
    auto *panel = new wxPanel(frame);
    frame->Show();
    guiTestYield();
    list = new CheckListPanel(panel, names, nullptr, 0, 0, size.GetWidth(), size.GetHeight(), 0);
    guiTestYield();
  }
  // Destroy on a top-level window puts the deletion off, so the yield after it gives the event
  // loop a turn before the next test opens its own frame.
  void TearDown() override {
    if (frame) {
      frame->Hide();
      frame->Destroy();
    }
    guiTestYield();
  }
  TreeModel &model() { return list->view()->model(); }
  TreeView *view() { return list->view(); }
  // The vertical middle of a row in view coordinates. Rows count from 1 and the first shown row
  // starts 2 pixels down: with firstRow 1 and a row height of 18, row 3 gives 2 + 2 * 18 + 9 = 47.
  // The answer depends on the current scroll position, so it has to be taken after scrolling.
  wxPoint rowPoint(int row, int x) {
    return wxPoint(x, 2 + (row - view()->firstRow()) * model().rowHeight + model().rowHeight / 2);
  }
  // Four pixels inside the icon column, moved left by the horizontal scroll. No indent for depth
  // is added, which fits the check list because its items are all siblings at the top level.
  wxPoint icon(int row) { return rowPoint(row, model().leftMargin - model().charWidth * model().horizontalOffset + 4); }
  wxPoint text(int row) { return rowPoint(row, model().textOrigin(row) + 12); }
  // The press carries m_leftDown as true and the release as false, the state a real mouse would
  // report with those events.
  void click(wxPoint at) {
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent event(type);
      event.SetEventObject(view());
      event.m_x = at.x, event.m_y = at.y;
      event.m_leftDown = type == wxEVT_LEFT_DOWN;
      view()->ProcessWindowEvent(event);
    }
  }
  // SetThumbPosition sends no event by itself, so the scroll event is made by hand. The thumb
  // moves first, so a handler finds the same value in the bar and in the event.
  void moveBar(wxScrollBar *bar, int value) {
    bar->SetThumbPosition(value);
    wxScrollEvent event(wxEVT_SCROLL_CHANGED, bar->GetId(), value, bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
    event.SetEventObject(bar);
    bar->ProcessWindowEvent(event);
  }
};

TEST_F(CheckList, NoNames) {
  make({});
  EXPECT_EQ(model().root(), nullptr);
  EXPECT_EQ(model().rowCount, 0);
  EXPECT_TRUE(list->allItems().empty());
  EXPECT_TRUE(list->checkedItems().empty());
  list->checkAll();
  EXPECT_TRUE(list->checkedItems().empty());
  EXPECT_EQ(list->GetName(), "panel");
}

TEST_F(CheckList, ChecksAndClicks) {
  make({"a", "b", "c"});
  EXPECT_EQ(list->allItems(), (GuiPaths{"a", "b", "c"}));
  EXPECT_TRUE(list->checkedItems().empty());
  EXPECT_EQ(view()->cursor(), nullptr);
  // The steps build on one another: each one starts from the checks the step before it left, so
  // their order matters. Rows count from 1, so a click on row 2 concerns "b".
  const struct {
    const char *what;
    std::function<void()> act;
    GuiPaths checked;
  } steps[] = {
      {"check all", [&] { list->checkAll(); }, {"a", "b", "c"}},
      {"a name not in the list", [&] { list->checkItem("z"); }, {"a", "b", "c"}},
      {"uncheck b", [&] { list->uncheckItem("b"); }, {"a", "c"}},
      {"check b again", [&] { list->checkItem("b"); }, {"a", "b", "c"}},
      {"uncheck all", [&] { list->uncheckAll(); }, {}},
      {"a click on an item's text", [&] { click(text(2)); }, {}},
      {"a click on its icon", [&] { click(icon(2)); }, {"b"}},
      {"a click on another icon", [&] { click(icon(3)); }, {"b", "c"}},
      {"the first icon clicked twice", [&] { click(icon(1)), click(icon(1)); }, {"b", "c"}},
  };
  for (const auto &step : steps) {
    step.act();
    EXPECT_EQ(list->checkedItems(), step.checked) << step.what;
  }
  // The last step leaves "b" and "c" checked, so row 1 must show the unchecked icon and row 2 the
  // checked one.
  EXPECT_EQ(std::string(model().rowInfo(1).icon), "TREE_FILE_OFF");
  EXPECT_EQ(std::string(model().rowInfo(2).icon), "TREE_FILE_ON");
}

TEST_F(CheckList, SizeAndBars) {
  std::vector<std::string> names;
  // Forty rows of more than 80 characters overflow the list both ways, so both bars have room to
  // move.
  for (int i = 0; i < 40; i++) names.push_back("item " + std::to_string(i) + " " + std::string(80, 'x'));
  make(names, wxSize(200, 100));
  list->SetSize(300, 200);
  guiTestYield();
  // Both bars are 16 thick: 300 - 16 = 284 is the view's width and 200 - 16 = 184 its height. The
  // vertical bar runs on beside the horizontal one, to 198.
  EXPECT_EQ(list->verticalBar()->GetRect(), wxRect(284, 0, 16, 198));
  EXPECT_EQ(list->horizontalBar()->GetRect(), wxRect(0, 184, 284, 16));
  EXPECT_EQ(view()->GetRect(), wxRect(0, 0, 284, 184));
  // Bar positions count from 0 and the view's positions from 1, hence 3 on the bar and 4 in the
  // view and the model.
  moveBar(list->horizontalBar(), 3);
  EXPECT_EQ(view()->horizontalPosition(), 4);
  EXPECT_EQ(model().horizontalOffset, 4);
  const int thumb = list->verticalBar()->GetThumbSize();
  // A thumb of 0 means that not even one row fits, and the last row would then follow another rule
  // than the one checked below.
  ASSERT_GT(thumb, 0);
  // Down, back to the top, then further down. With a thumb of 10, position 5 shows rows 6 to 17.
  for (int v : {5, 0, 12}) {
    moveBar(list->verticalBar(), v);
    EXPECT_EQ(view()->firstRow(), v + 1) << v;
    EXPECT_EQ(view()->lastRow(), v + thumb + 2) << v;
    EXPECT_EQ(model().topRow, v + 1) << v;
  }
}

TEST_F(CheckList, ReplacedItemsWithHintsAndLocks) {
  make({"old"});
  // Hints and locks go with the names by index. The hints may be fewer than the names, and an
  // empty string means no hint or no lock, so just "b" and "d" are locked here.
  list->replaceItems({"a", "b", "c", "d"}, {"hint of a", ""}, {"", "locked", "", "x"});
  EXPECT_EQ(list->allItems(), (GuiPaths{"a", "b", "c", "d"}));
  std::vector<int> locked;
  for (const TreeNode *n = model().root(); n; n = n->next) locked.push_back(n->locked);
  EXPECT_EQ(locked, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(model().root()->itemLine->firstToken()->tipText.value_or("<none>"), "hint of a");
  EXPECT_FALSE(model().root()->next->itemLine->firstToken()->tipText);
  // A lock stops clicks but not checkItem: "d" is locked and still becomes checked, which gives
  // the fourth icon below.
  list->checkItem("d");
  const struct {
    int row;
    const char *icon;
  } icons[] = {{1, "TREE_FILE_OFF"}, {2, "TREE_CHECK_OFF_LOCK"}, {3, "TREE_FILE_OFF"}, {4, "TREE_CHECK_ON_LOCK"}};
  for (const auto &c : icons) {
    EXPECT_EQ(std::string(model().rowInfo(c.row).icon), c.icon) << c.row;
    EXPECT_TRUE(guiIcon(c.icon).IsOk()) << c.icon;
  }
  click(icon(2));  // locked: stays
  click(icon(4));
  EXPECT_EQ(list->checkedItems(), GuiPaths{"d"});
}

// The dialog runs inside its constructor, so the driver must know its steps before the dialog is
// made, and the result is ready on the line after. Okay appends the checked names to the vector,
// as the kept "before" shows, and Cancel leaves it alone.
TEST(CheckListDialog, OkayAndCancel) {
  const std::vector<std::string> names = {"a", "b", "c"};
  const struct {
    const char *what;
    std::vector<ModalStep> steps;
    GuiPaths chosen;
  } cases[] = {
      {"Okay: every name, checked at first", {press("Okay")}, {"before", "a", "b", "c"}},
      {"Okay after unchecking one",
       {check([](wxDialog *dialog) {
          auto *select = dynamic_cast<CheckListSelectDialog *>(dialog);
          ASSERT_NE(select, nullptr);
          EXPECT_EQ(dialog->GetSize(), wxSize(500, 480));
          select->selector()->list()->uncheckItem("b");
        }),
        press("Okay")},
       {"before", "a", "c"}},
      {"None, then All, then Okay", {press("None"), press("All"), press("Okay")}, {"before", "a", "b", "c"}},
      {"None, then Okay", {press("None"), press("Okay")}, {"before"}},
      {"Cancel", {press("Cancel")}, {"before"}},
  };
  for (const auto &c : cases) {
    ModalDriver driver;
    driver.expect("CheckListSelectDialog", "Choose", c.steps);
    GuiPaths chosen = {"before"};
    CheckListSelectDialog dialog(nullptr, "Choose", names, &chosen);
    EXPECT_EQ(chosen, c.chosen) << c.what;
  }
}

TEST_F(CheckList, ScreenshotOfTheReportTitles) {
  const std::vector<std::string> titles = {
      "Data Dictionary",       "File Contents",        "Object Cross Reference", "Class/Type Cross Reference",
      "Function Cross Reference", "Macro Cross Reference", "Include File Cross Reference", "Invocation Tree",
      "Function Complexity",   "Function Metrics",     "File Metrics",           "File Average Metrics",
      "Class Metrics",         "Class OO Metrics",     "Project Metrics",        "Unused Functions",
      "Unused Objects"};
  make(titles, wxSize(320, 300));
  // Every other title, from index 0, so the first row is ticked for the check of green pixels at
  // the end.
  for (size_t i = 0; i < titles.size(); i += 2) list->checkItem(titles[i]);
  list->updateScrollbars();
  view()->redraw();
  for (int i = 0; i < 10; i++) {  // the repaint reaches the server over some rounds
    wxMilliSleep(20);
    guiTestYield();
  }
  const wxBitmap shot = guiTestScreenshot(list, "check_list");
  EXPECT_EQ(shot.GetWidth(), 320);
  EXPECT_EQ(shot.GetHeight(), 300);
  EXPECT_FALSE(guiTestOneColour(shot));
  // The first title's text: the row's box right of its icon, as wide as the title.
  const int textWidth = view()->metrics()->textWidth(titles[0], &view()->font());
  const wxRect first(model().textOrigin(1) + 2, 2, textWidth, model().rowHeight);
  const wxImage image = shot.ConvertToImage();
  int dark = 0;
  for (int y = first.y; y < first.GetBottom(); y++)
    for (int x = first.x; x < first.GetRight(); x++)
      dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
  EXPECT_GT(dark, textWidth);  // about a sixth of a text's box is ink
  // The first row's check box is ticked: green in the icon's square.
  int green = 0;
  // The left edge of the icon, as in icon() but without its 4 pixels inwards; the loops then cover
  // a square of 16 by 16.
  const int iconX = model().leftMargin - model().charWidth * model().horizontalOffset;
  for (int y = 2; y < 18; y++)
    for (int x = iconX; x < iconX + 16; x++) green += image.GetGreen(x, y) > 100 && image.GetRed(x, y) < 60;
  EXPECT_GT(green, 5);
}

}  // namespace
