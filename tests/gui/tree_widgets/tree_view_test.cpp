// The item-line tree view on a frame, with the mouse events the toolkit
// sends it: building through the cursor, the visible range and the bars,
// drag selection and Copy, right-button menus (answered through the menu
// seam), icon clicks, row lines saved and printed, and caret keys.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/generic/printps.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/text_printout.h"
#include "gui/tree_view.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

// The menus the view asked for, answered with the queued ids (0 when none).
std::vector<std::vector<std::string>> shownMenus;
std::vector<int> menuAnswers;

// Stands in for the popup menu and returns at once, so no test waits for a user. Items with id 0
// are separators and are noted as "-". The labels are recorded before the answer is chosen, so a
// menu that gets no answer is still counted.
int answerMenu(wxWindow *, const std::vector<TreeViewMenuItem> &items, wxPoint) {
  std::vector<std::string> labels;
  for (const TreeViewMenuItem &item : items) labels.push_back(item.id ? item.label : "-");
  shownMenus.push_back(labels);
  if (menuAnswers.empty()) return 0;
  const int id = menuAnswers.front();
  menuAnswers.erase(menuAnswers.begin());
  return id;
}

// The two bracketed results tell a clipboard that would not open from one without text, so a
// failed comparison shows which step went wrong. The clipboard is closed before the text is
// returned, since an open one would stop the next Open.
std::string clipboardText() {
  guiTestYield();
  if (!wxTheClipboard->Open()) return "<closed>";
  wxTextDataObject text;
  const bool got = wxTheClipboard->GetData(text);
  wxTheClipboard->Close();
  return got ? text.GetText().utf8_string() : "<none>";
}

// The view and its two bars are siblings on one panel: the view takes 300 by 200 pixels, with the
// bars along its bottom and right edges. Tests build rows through the view's cursor, then send
// events to the view and read the model and the bars.
class TreeViewTest : public ::testing::Test {
 protected:
  wxFrame *frame = nullptr;
  TreeView *view = nullptr;
  wxScrollBar *horizontal = nullptr, *vertical = nullptr;

  // The recorded menus, the queued answers and the menu function outlive a single test, so they
  // are reset here and the function is taken out again in TearDown. Without this a leftover answer
  // could pick a command in the next test's menu.
  void SetUp() override {
    shownMenus.clear();
    menuAnswers.clear();
    guiTreeViewMenuSet(answerMenu);
    frame = new wxFrame(nullptr, wxID_ANY, "Tree", wxPoint(80, 60), wxSize(360, 260));  // apart from the check list
    auto *panel = new wxPanel(frame);
    view = new TreeView(panel, 0, 0, 300, 200, 0);
    horizontal = new wxScrollBar(panel, wxID_ANY, wxPoint(0, 200), wxSize(300, 16), wxSB_HORIZONTAL);
    vertical = new wxScrollBar(panel, wxID_ANY, wxPoint(300, 0), wxSize(16, 200), wxSB_VERTICAL);
    view->setScrollBars(horizontal, vertical);
    frame->Show();
    guiTestYield();
  }
  void TearDown() override {
    guiTreeViewMenuSet(nullptr);
    frame->Hide();
    frame->Destroy();
    guiTestYield();
  }
  TreeModel &model() { return view->model(); }

  // A node per row: the depth and the tokens; directories are opened as they get children.
  void build(const std::vector<std::pair<int, std::vector<const char *>>> &rows) {
    // Depth -1 means that no row has been added yet. After that the cursor is on the latest row,
    // and depth is that row's depth. For depths 0, 1, 2, 1 the third row becomes a child of the
    // second; for the fourth the cursor goes up once, back to the second row, and gets a sibling
    // there. Depth may grow by just one from row to row, because a single child is added however
    // large the step is; it may shrink by more.
    int depth = -1;
    for (const auto &[d, tokens] : rows) {
      if (depth < 0) {
        view->addChild(nullptr);
      } else if (d > depth) {
        view->openCursor();
        view->addChild(nullptr);
      } else {
        for (; depth > d; depth--) view->up();
        view->addSibling(nullptr);
      }
      depth = d;
      for (const char *text : tokens) view->appendToken(new ItemToken(text), 0);
    }
    // Brings the bars and the view's first and last rows up to date with the new row count; on()
    // and iconOf() measure from firstRow.
    view->updateScrollbars();
  }
  // The mouse on character `column` of a row (its middle), as the view measures: selections stand 8 pixels
  // left of the mouse.
  wxPoint on(int row, int column) {
    // Column counts from 0 and may be at most the length of the row's text, since substr throws
    // beyond that. With 14 pixels of text before the character and a width of 8, x is the text's
    // origin + 2 + 14 + 4 + 8. The text before it is measured as a whole, so fonts with uneven
    // widths work too. Points go stale once the view scrolls.
    const std::string text = model().rowInfo(row).node->itemLine->text();
    GuiTextMetrics *m = view->metrics();
    const int before = m->textWidth(text.substr(0, size_t(column)), &view->font());
    const int width = m->textWidth(text.substr(size_t(column), 1), &view->font());
    const int y = 2 + (row - view->firstRow()) * model().rowHeight + model().rowHeight / 2;
    return wxPoint(model().textOrigin(row) + 2 + before + width / 2 + 8, y);
  }
  // Unlike the text's position, the icon's is worked out here from the margin, the horizontal
  // scroll and one indent for each level of depth, then moved 4 pixels inside the icon.
  wxPoint iconOf(int row) {
    const TreeRow info = model().rowInfo(row);
    return wxPoint(model().leftMargin - model().charWidth * model().horizontalOffset + model().indent * info.depth + 4,
                   2 + (row - view->firstRow()) * model().rowHeight + model().rowHeight / 2);
  }
  // leftDown is the button's state during the event, which is how a motion with the button held
  // differs from plain movement.
  void mouse(wxEventType type, wxPoint at, bool leftDown = false) {
    wxMouseEvent event(type);
    event.SetEventObject(view);
    event.m_x = at.x, event.m_y = at.y;
    event.m_leftDown = leftDown;
    view->ProcessWindowEvent(event);
  }
  // A press alone leaves anchorRow at -1, so a motion at the starting point comes before the one
  // to the end. The release carries no button state, as the button is up by then.
  void drag(wxPoint from, wxPoint to) {
    mouse(wxEVT_LEFT_DOWN, from, true);
    mouse(wxEVT_MOTION, from, true);
    mouse(wxEVT_MOTION, to, true);
    mouse(wxEVT_LEFT_UP, to);
  }
  // The event goes to the view and not to a bar; the view is expected to move the vertical bar's
  // thumb itself.
  void scroll(wxEventType type) {
    wxScrollWinEvent event(type);
    event.SetEventObject(view);
    view->ProcessWindowEvent(event);
  }
};

TEST_F(TreeViewTest, BuildingThroughTheCursor) {
  EXPECT_EQ(view->addSibling(nullptr), nullptr);  // no cursor
  EXPECT_EQ(view->GetName(), "canvas");
  // The style token lives on the stack and is still the test's own: the new line takes over its
  // bold and its colour, and leaves its text out.
  ItemToken style("style");
  style.setBold(1);
  style.setTextColour(10, 20, 30);
  TreeNode *root = view->addChild(&style);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(model().root(), root);
  EXPECT_EQ(view->cursor(), root);
  EXPECT_EQ(root->itemLine->defaultToken()->bold, 1);
  EXPECT_EQ(root->itemLine->defaultToken()->textBlue, 30);
  EXPECT_EQ(root->itemLine->defaultToken()->text, "");  // the style only
  // The second argument decides whether the token takes the line's default style: with 1 "styled"
  // becomes bold, with 0 "plain" stays as it was made.
  view->appendToken(new ItemToken("styled"), 1);
  view->appendToken(new ItemToken("plain"), 0);
  EXPECT_EQ(root->itemLine->text(), "styledplain");
  EXPECT_EQ(root->itemLine->tokens()[0]->bold, 1);
  EXPECT_EQ(root->itemLine->tokens()[1]->bold, 0);

  // Adding a node moves the cursor onto it, so the next addSibling puts its node beside this child
  // and not beside the root.
  TreeNode *child = view->addChild(nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent, root);
  EXPECT_EQ(root->firstChild, child);
  TreeNode *sibling = view->addSibling(nullptr);
  ASSERT_NE(sibling, nullptr);
  EXPECT_EQ(sibling->parent, root);
  EXPECT_EQ(child->next, sibling);
  EXPECT_NE(view->addSibling(nullptr), nullptr);  // the new cursor has no next yet
  view->up();
  EXPECT_EQ(view->cursor(), root);
  EXPECT_EQ(view->addChild(nullptr), nullptr);  // the root has children already
  view->lockCursor();
  EXPECT_EQ(root->locked, 1);
  view->updateScrollbars();
  // The root was never opened while it was built, so its open flag starts at 0 and a toggle would
  // show as 1.
  mouse(wxEVT_LEFT_DOWN, iconOf(1), true);  // a locked node's icon does not toggle
  mouse(wxEVT_LEFT_UP, iconOf(1));
  EXPECT_EQ(root->open, 0);
  // With no cursor, addChild would make the root, and it refuses because there is one already. The
  // null cursor also sets up the call to cursorToFirstChild below.
  view->up();
  EXPECT_EQ(view->cursor(), nullptr);  // up from the root
  EXPECT_EQ(view->addChild(nullptr), nullptr);  // the tree has its root
  auto *given = new TreeNode;
  EXPECT_EQ(view->addChild(nullptr, given), nullptr);  // refused: still the caller's
  delete given;

  std::vector<std::unique_ptr<ItemToken>> tokens = tokenizeText("a->b");
  view->cursorToFirstChild();  // no cursor: nothing
  EXPECT_EQ(view->cursor(), nullptr);
  // Leaves an empty tree, so addChild without a cursor can make a root again.
  view->replaceModel();
  view->addChild(nullptr);
  view->appendTokens(tokens, 0);
  EXPECT_EQ(model().root()->itemLine->text(), "a->b");
  EXPECT_EQ(tokens.size(), 4u);  // copied, not taken
}

TEST_F(TreeViewTest, VisibleRangeAndBars) {
  std::vector<std::pair<int, std::vector<const char *>>> rows = {{0, {"top"}}};
  for (int i = 0; i < 40; i++) rows.push_back({1, {"a row with a long text"}});
  build(rows);
  // The count of redraws shows whether a call did any work: a range that is refused or unchanged
  // returns 0 and must not repaint, while a real change returns 1 and repaints once.
  const int redraws = view->redraws();
  // Rows count from 1, so a range starting at row 0 is refused.
  EXPECT_EQ(view->setVisibleRange(0, 5), 0);
  EXPECT_EQ(view->setVisibleRange(view->firstRow(), view->lastRow()), 0);
  EXPECT_EQ(view->redraws(), redraws);
  // Both ends belong to the range: rows 3 to 7 are 7 - 3 + 1 = 5 visible rows.
  EXPECT_EQ(view->setVisibleRange(3, 7), 1);
  EXPECT_EQ(model().topRow, 3);
  EXPECT_EQ(model().visibleRows, 5);
  EXPECT_EQ(view->redraws(), redraws + 1);
  // Horizontal positions start at 1 as well, so 1 is no change here. The position is put back to 1
  // after the change to 2, so the checks of the bars start unscrolled.
  EXPECT_EQ(view->setHorizontalPosition(1), 0);
  EXPECT_EQ(view->setHorizontalPosition(2), 1);
  EXPECT_EQ(model().horizontalOffset, 2);
  view->setHorizontalPosition(1);

  // The range was set by hand above. With the thumb at 0, updateScrollbars works it out from the
  // bar again, and the view is back at row 1.
  vertical->SetThumbPosition(0);
  view->updateScrollbars();
  // The width comes from a single "X" and the height from letters with descenders, the same
  // measures the bars are compared with. The variable unused takes whichever result is not wanted.
  int charWidth = 0, lineHeight = 0, unused = 0;
  view->metrics()->textExtent("X", &view->font(), &charWidth, &unused);
  view->metrics()->textExtent("XjyqY", &view->font(), &unused, &lineHeight);
  // Whole rows only, as the division drops the rest: 200 pixels at 18 a line give 11.
  const int rowsShown = view->GetClientSize().GetHeight() / lineHeight;
  const int columns = view->GetClientSize().GetWidth() / charWidth;
  ASSERT_GT(rowsShown, 3);
  EXPECT_EQ(vertical->GetThumbSize(), rowsShown);
  // The 41 rows are "top" and its 40 children, and the range is one more than that.
  EXPECT_EQ(vertical->GetRange(), 41 + 1);
  EXPECT_EQ(vertical->GetPageSize(), rowsShown);
  EXPECT_EQ(horizontal->GetThumbSize(), columns);
  EXPECT_EQ(horizontal->GetRange(), view->maxLineChars());
  EXPECT_EQ(horizontal->GetPageSize(), columns);
  EXPECT_EQ(view->firstRow(), 1);
  // One row beyond the whole ones, which covers a row cut off at the bottom: with 11 whole rows
  // the view shows 1 to 12.
  EXPECT_EQ(view->lastRow(), rowsShown + 1);

  // Starting at 0, the line steps go to 3, 6 and back to 3. The page steps move one row less than
  // a page, so a row stays in sight, and they cancel out, which leaves the thumb at 3. No step
  // runs into the top, where the change would be smaller than the table says.
  const struct {
    wxEventType type;
    int by;
  } steps[] = {
      {wxEVT_SCROLLWIN_LINEDOWN, 3}, {wxEVT_SCROLLWIN_LINEDOWN, 3},          {wxEVT_SCROLLWIN_LINEUP, -3},
      {wxEVT_SCROLLWIN_PAGEDOWN, rowsShown - 1}, {wxEVT_SCROLLWIN_PAGEUP, -(rowsShown - 1)},
  };
  for (const auto &step : steps) {
    const int before = vertical->GetThumbPosition();
    scroll(step.type);
    EXPECT_EQ(vertical->GetThumbPosition(), before + step.by);
    EXPECT_EQ(view->firstRow(), before + step.by + 1);
  }
  // The wheel: a turn forward scrolls up, three lines a notch.
  const int before = vertical->GetThumbPosition();
  // The thumb stands at 3, so one notch of three lines reaches 0 exactly. The two notches back
  // below move six lines, to 6, which is 3 more than before.
  view->onWheel(1, 3, false);
  EXPECT_EQ(vertical->GetThumbPosition(), before - 3);
  EXPECT_EQ(view->firstRow(), before - 3 + 1);
  EXPECT_EQ(view->lastRow(), before - 3 + rowsShown + 1);
  view->onWheel(-2, 3, false);
  EXPECT_EQ(vertical->GetThumbPosition(), before + 3);

  // Too small for one row.
  view->SetSize(300, lineHeight / 2);
  view->updateScrollbars();
  EXPECT_EQ(vertical->GetThumbSize(), 0);
  const int value = vertical->GetThumbPosition();
  EXPECT_EQ(view->firstRow(), value + 1);
  EXPECT_EQ(view->lastRow(), value + 1);
}

TEST_F(TreeViewTest, DragSelectionAndCopy) {
  build({{0, {"top"}}, {1, {"alpha", " ", "beta"}}, {1, {"gamma", " ", "delta"}}});
  ASSERT_EQ(model().rowCount, 3);
  // Checks that the points worked out by on() agree with the view's own idea of its rows before
  // the drags rely on them.
  ASSERT_EQ(view->rowAtY(on(2, 0).y), 2);
  // A point on the middle of a character stands for the place just after it. In "alpha beta" a
  // drag from column 1 to column 3 therefore selects columns 2 and 3, "ph", and equal points
  // select nothing. Dragging upwards gives the same text as dragging down, so the ends are put in
  // order.
  const struct {
    const char *what;
    wxPoint from, to;
    const char *text;  // null: none
  } drags[] = {
      {"middle of row 2 to middle of row 3", on(2, 2), on(3, 1), "  ha beta\nga"},
      {"upwards", on(3, 1), on(2, 2), "  ha beta\nga"},
      {"within one row", on(2, 1), on(2, 3), "ph"},
      {"start and end at one point", on(2, 2), on(2, 2), nullptr},
  };
  for (const auto &d : drags) {
    drag(d.from, d.to);
    const std::optional<std::string> text = view->selectedText();
    if (d.text) {
      EXPECT_EQ(text.value_or("<none>"), d.text) << d.what;
    } else {
      EXPECT_FALSE(text) << d.what;
    }
  }
  // The last case left nothing selected, so a selection is made again. The first right click finds
  // no queued answer and just records the menu; the second one picks Copy.
  drag(on(2, 2), on(3, 1));
  mouse(wxEVT_RIGHT_DOWN, on(2, 4));
  ASSERT_EQ(shownMenus.size(), 1u);
  EXPECT_EQ(shownMenus[0], std::vector<std::string>{"Copy"});
  menuAnswers = {TREE_VIEW_COPY};
  mouse(wxEVT_RIGHT_DOWN, on(2, 4));
  EXPECT_EQ(clipboardText(), "  ha beta\nga");
  EXPECT_TRUE(view->selectedText());  // Copy keeps the selection
  mouse(wxEVT_LEFT_DOWN, on(3, 3), true);
  EXPECT_FALSE(view->selectedText());
  // -1 means that no selection has been started: the press dropped the old one, and no motion has
  // followed yet.
  EXPECT_EQ(view->anchorRow, -1);
  mouse(wxEVT_LEFT_UP, on(3, 3));
}

TEST_F(TreeViewTest, DraggingAboveTheFirstRowScrollsUp) {
  std::vector<std::pair<int, std::vector<const char *>>> rows = {{0, {"top"}}};
  for (int i = 0; i < 40; i++) rows.push_back({1, {"row"}});
  build(rows);
  // Moves the top to row 4, so there are rows above the view to scroll to and row 5 is in sight
  // for the press.
  scroll(wxEVT_SCROLLWIN_LINEDOWN);
  ASSERT_EQ(vertical->GetThumbPosition(), 3);
  mouse(wxEVT_LEFT_DOWN, on(5, 1), true);
  mouse(wxEVT_MOTION, on(5, 1), true);
  // A height of -5 lies above the view. One such motion scrolls a single row up: the thumb goes
  // from 3 to 2, and the first row from 4 to 3.
  mouse(wxEVT_MOTION, wxPoint(on(5, 1).x, -5), true);
  EXPECT_EQ(vertical->GetThumbPosition(), 2);
  EXPECT_EQ(view->firstRow(), 3);
  mouse(wxEVT_LEFT_UP, wxPoint(on(5, 1).x, -5));
  // Holds even though the button was let go outside the view; a capture left behind would keep
  // sending the mouse to this view.
  EXPECT_FALSE(view->HasCapture());
}

TEST_F(TreeViewTest, RightButtonMenus) {
  // row 1 "dir" open; row 2 "sub" closed, holding a directory; row 3 "leafdir" closed, holding a file
  build({{0, {"dir"}}, {1, {"sub"}}, {2, {"inner"}}, {3, {"deep"}}, {1, {"leafdir"}}, {2, {"file"}},
         {1, {"alpha", " ", "beta"}}});
  // With "sub" and "leafdir" closed, four rows are left: "dir", "sub", "leafdir" and "alpha beta",
  // so row 4 is the text used for the selections. The points in the table are worked out once,
  // after this, and nothing scrolls until they are used.
  model().setOpen(model().root()->firstChild, 0);
  model().setOpen(model().root()->firstChild->next, 0);
  view->updateScrollbars();
  ASSERT_EQ(model().rowCount, 4);
  // Dragging from column 5 to 9 selects "beta", a whole token and the whole selection, and a right
  // click on it gives no menu. From column 3 the selection is "a beta": the same token is then
  // just a part of it, and Copy is offered.
  const struct {
    const char *what;
    std::function<void()> before;
    wxPoint at;
    std::vector<std::string> menu;  // empty: no menu
    bool cleared;
  } cases[] = {
      {"unselected text clears the selection", [&] { drag(on(4, 1), on(4, 7)); }, on(4, 0), {}, true},
      {"selected text", [&] { drag(on(4, 1), on(4, 7)); }, on(4, 3), {"Copy"}, false},
      {"a wholly selected token that is the whole selection", [&] { drag(on(4, 5), on(4, 9)); }, on(4, 7), {}, false},
      {"a wholly selected token within the selection", [&] { drag(on(4, 3), on(4, 9)); }, on(4, 7), {"Copy"}, false},
      {"an open directory with a directory child", [] {}, iconOf(1), {"Close", "Close All", "-", "Open All"}, false},
      {"a closed directory with a directory child", [] {}, iconOf(2), {"Open", "Open All", "-", "Close All"}, false},
      {"a closed directory without one", [] {}, iconOf(3), {"Open"}, false},
  };
  for (const auto &c : cases) {
    shownMenus.clear();
    c.before();
    // The selection of the fourth case lasts through the icon cases, so these also check that a
    // right click on an icon does not clear it. No answer is queued here, so the menus change
    // nothing in the tree.
    const bool had = view->selectedText().has_value();
    mouse(wxEVT_RIGHT_DOWN, c.at);
    if (c.menu.empty()) {
      EXPECT_TRUE(shownMenus.empty()) << c.what;
    } else {
      ASSERT_EQ(shownMenus.size(), 1u) << c.what;
      EXPECT_EQ(shownMenus[0], c.menu) << c.what;
    }
    if (had) {
      EXPECT_EQ(!view->selectedText().has_value(), c.cleared) << c.what;
    }
  }
  // The last case clicked row 3, and the node its menu was opened for is still known afterwards.
  EXPECT_EQ(view->popupNode(), model().root()->firstChild->next);

  // The commands on row 1's directory.
  const struct {
    int id;
    std::vector<int> open;  // dir, sub, leafdir after it
    int rows;
  } commands[] = {
      {TREE_VIEW_OPEN_ALL, {1, 1, 1}, 7}, {TREE_VIEW_CLOSE, {0, 1, 1}, 1},     {TREE_VIEW_OPEN, {1, 1, 1}, 7},
      {TREE_VIEW_CLOSE_ALL, {0, 0, 0}, 1}, {TREE_VIEW_OPEN, {1, 0, 0}, 4},
  };
  TreeNode *dir = model().root(), *sub = dir->firstChild, *leafdir = sub->next;
  for (const auto &c : commands) {
    // One answer for one click: answerMenu takes it off the queue, so the next round starts with
    // its own.
    menuAnswers = {c.id};
    mouse(wxEVT_RIGHT_DOWN, iconOf(1));
    EXPECT_EQ((std::vector<int>{dir->open, sub->open, leafdir->open}), c.open) << c.id;
    EXPECT_EQ(model().rowCount, c.rows) << c.id;
    EXPECT_EQ(vertical->GetRange(), c.rows + 1) << c.id;
  }
}

TEST_F(TreeViewTest, IconClicksToggleChecks) {
  build({{0, {"first"}}, {0, {"second"}}, {0, {"third"}}});
  // These leaves have no children, and their open flag serves as the check, which is why the loop
  // below reads n->open.
  model().setIcon(TREE_ICON_CHECKED, "TREE_FILE_ON");
  model().setIcon(TREE_ICON_UNCHECKED, "TREE_FILE_OFF");
  TreeNode *second = model().root()->next;
  second->locked = 1;
  // The checks carry over from click to click: the second click on the first icon undoes the first
  // click, and the locked row and the text leave everything as it was.
  const struct {
    const char *what;
    wxPoint at;
    std::vector<int> checked;
  } clicks[] = {
      {"a file's icon", iconOf(1), {1, 0, 0}},
      {"again", iconOf(1), {0, 0, 0}},
      {"a locked file's icon", iconOf(2), {0, 0, 0}},
      {"an item's text", on(3, 2), {0, 0, 0}},
      {"the last icon", iconOf(3), {0, 0, 1}},
  };
  for (const auto &c : clicks) {
    mouse(wxEVT_LEFT_DOWN, c.at, true);
    mouse(wxEVT_LEFT_UP, c.at);
    std::vector<int> checked;
    for (const TreeNode *n = model().root(); n; n = n->next) checked.push_back(n->open);
    EXPECT_EQ(checked, c.checked) << c.what;
  }
}

// Carries the output from postScriptPrint to the test. The printing function is set as a plain
// function and has no other way to hand the text back.
std::string &printedFile() {
  static std::string text;
  return text;
}

// Takes the place of the usual printing and writes PostScript to a file; the false given to Print
// keeps the print dialog away. The file is read before returning, so the test can search its text
// as soon as view->print() is done.
bool postScriptPrint(wxWindow *, TextPrintout *printout) {
  static TempDir dir;
  wxPrintData data;
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(dir.at("tree.ps"));
  wxPrintDialogData dialogData(data);
  dialogData.SetFromPage(1);
  // An upper bound well beyond the single page this tree fills.
  dialogData.SetToPage(9999);
  wxPostScriptPrinter printer(&dialogData);
  const bool printed = printer.Print(nullptr, printout, false);
  printedFile() = readFile(dir.at("tree.ps"));
  return printed;
}

// Reports failure without touching the printout, which the view has to answer with a message.
bool refusedPrint(wxWindow *, TextPrintout *) { return false; }

int printCalls = 0;
bool countingPrint(wxWindow *, TextPrintout *) { return ++printCalls, true; }

TEST_F(TreeViewTest, RowLinesSavedAndPrinted) {
  build({{0, {"src"}}, {1, {"main.c"}}, {1, {"lib"}}, {2, {"list.c"}}});
  model().setOpen(model().root()->firstChild->next, 0);
  view->updateScrollbars();
  // Each level of depth adds three columns, and a file has three blanks where a directory has its
  // mark: "main.c" at depth 1 gets 3 + 3 = 6. "list.c" is missing because "lib" is closed.
  const std::vector<std::string> lines = {"[-]src\n", "      main.c\n", "   [+]lib\n"};
  EXPECT_EQ(model().rowLines(), lines);
  TempDir dir;
  // Collects the messages in place of showing them. They add up over the whole test, so each check
  // counts on from the earlier ones.
  MessageCatcher catcher;
  EXPECT_EQ(view->saveAsText(dir.at("tree.txt").c_str(), 0), 1);
  EXPECT_EQ(readFile(dir.at("tree.txt")), lines[0] + lines[1] + lines[2]);
  EXPECT_TRUE(catcher.messages.empty());
  const std::string nowhere = dir.at("no/such/folder/tree.txt");
  EXPECT_EQ(view->saveAsText(nowhere.c_str(), 0), 0);
  ASSERT_EQ(catcher.messages.size(), 1u);
  EXPECT_EQ(catcher.messages[0].text, "Could not save File as \"" + nowhere + "\"");
  EXPECT_EQ(catcher.messages[0].title, "Warning");
  // This device opens normally but refuses the data for lack of space, so it reaches the write
  // error and not the open error tested above.
  EXPECT_EQ(view->saveAsText("/dev/full", 0), 0);
  ASSERT_EQ(catcher.messages.size(), 2u);
  EXPECT_EQ(catcher.messages[1].text, "Error occurred while writing file");
  EXPECT_EQ(catcher.messages[1].title, "Write Error");

  guiPrintingSet(postScriptPrint);
  view->print();
  // PostScript puts strings in parentheses, so the search includes them and matches a whole
  // printed line with its leading blanks.
  EXPECT_NE(printedFile().find("([-]src)"), std::string::npos);
  EXPECT_NE(printedFile().find("(      main.c)"), std::string::npos);
  EXPECT_NE(printedFile().find("(Page: 1  of 1 )"), std::string::npos);  // no title
  guiPrintingSet(refusedPrint);
  view->print();
  ASSERT_EQ(catcher.messages.size(), 3u);
  EXPECT_EQ(catcher.messages[2].text, "Report Not Printed.");
  EXPECT_EQ(catcher.messages[2].title, "Printing Aborted");
  guiPrintingSet(countingPrint);
  // The count stays 0 because print returns before it gets to the printing function, and it gives
  // no message either.
  view->replaceModel();
  view->print();  // an empty tree: nothing
  EXPECT_EQ(printCalls, 0);
  EXPECT_EQ(catcher.messages.size(), 3u);
  // The function stays set after the test, so it is taken out here, before another test can print
  // through it.
  guiPrintingSet(nullptr);
}

TEST_F(TreeViewTest, CaretKeys) {
  build({{0, {"top"}}, {1, {"ab", "cd"}}, {1, {"efghij"}}, {1, {"k"}}});  // the clicks miss the icon column
  // Each case starts with the caret in row 2, "abcd", after its first character. Moving up or down
  // keeps column 1, and in "k" that is the end of the row. The tree is shorter than a page, so the
  // page keys stop at its first and last rows.
  const struct {
    std::vector<int> keys;
    int row, column;
  } cases[] = {
      {{WXK_HOME}, 2, 0},         {{WXK_END}, 2, 4},         {{WXK_LEFT}, 2, 0},
      {{WXK_RIGHT, WXK_RIGHT}, 2, 3},  // over the token boundary
      {{WXK_END, WXK_RIGHT}, 3, 0},    // over the row's end
      {{WXK_UP}, 1, 1},           {{WXK_DOWN}, 3, 1},        {{WXK_DOWN, WXK_DOWN, WXK_UP}, 3, 1},
      {{WXK_PAGEUP}, 1, 1},       {{WXK_PAGEDOWN}, 4, 1},
  };
  // Goes straight to the view's handler, so the view does not need the keyboard focus.
  auto press = [&](int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.SetEventObject(view);
    event.m_keyCode = code;
    view->ProcessWindowEvent(event);
  };
  view->caretMode = 0;
  mouse(wxEVT_LEFT_DOWN, on(2, 0), true);
  EXPECT_EQ(model().caretToken, nullptr);  // no caret outside caret mode
  press(WXK_END);
  EXPECT_EQ(model().caretToken, nullptr);
  view->caretMode = 1;
  for (const auto &c : cases) {
    mouse(wxEVT_LEFT_DOWN, on(2, 0), true);  // the caret after the character under x - 8
    mouse(wxEVT_LEFT_UP, on(2, 0));
    ASSERT_EQ(model().caretRow, 2);
    ASSERT_EQ(model().caretColumn(), 1);
    for (int code : c.keys) press(code);
    EXPECT_EQ(model().caretRow, c.row) << c.keys[0];
    EXPECT_EQ(model().caretColumn(), c.column) << c.keys[0];
  }
}

TEST_F(TreeViewTest, Screenshot) {
  build({{0, {"project"}}, {1, {"src"}}, {2, {"main", ".", "c"}}, {2, {"list", ".", "c"}}, {1, {"docs"}},
         {2, {"readme"}}, {1, {"notes", " ", "on", " ", "the", " ", "build"}}});
  // With "docs" closed the rows are "project", "src", "main.c", "list.c", "docs" and "notes on the
  // build", so row 4 is "list.c".
  model().setOpen(model().root()->firstChild->next, 0);
  // The third token of "main.c", its "c", which puts a token with a style of its own into the
  // picture.
  ItemToken *coloured = model().root()->firstChild->firstChild->itemLine->tokens()[2].get();
  coloured->setTextColour(200, 0, 0);
  coloured->setBold(1);
  view->updateScrollbars();
  // From row 3 to row 5, so that row 4 between them is selected from end to end, whatever the
  // font's widths are.
  drag(on(3, 2), on(5, 4));
  view->redraw();
  for (int i = 0; i < 10; i++) {  // the repaint reaches the server over some rounds
    wxMilliSleep(20);
    guiTestYield();
  }
  const wxBitmap shot = guiTestScreenshot(view, "tree_view");
  EXPECT_EQ(shot.GetWidth(), 300);
  EXPECT_FALSE(guiTestOneColour(shot));
  // The selection's colour behind the selected text of row 4, wholly selected.
  const wxImage image = shot.ConvertToImage();
  int selection = 0;
  // The middle of row 4, with three rows above it as the view is not scrolled: at a row height of
  // 18 this is 2 + 54 + 9 = 65.
  const int y = 2 + 3 * model().rowHeight + model().rowHeight / 2;
  // Looks at 28 pixels along that line for the exact background colour. Pixels covered by letters
  // do not match, so just a few hits are asked for.
  for (int x = model().textOrigin(4) + 2; x < model().textOrigin(4) + 30; x++)
    selection += image.GetRed(x, y) == 35 && image.GetGreen(x, y) == 35 && image.GetBlue(x, y) == 117;
  EXPECT_GT(selection, 5);
}

}  // namespace
