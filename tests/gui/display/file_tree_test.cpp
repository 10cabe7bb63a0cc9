// Item text drawn into a memory bitmap, and the checked file tree canvas on
// a frame: files, titles, removal, popup items and commands, clicks, scroll
// bars, and a screenshot.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "gui/file_tree_canvas.h"
#include "gui/item_text.h"
#include "gui/text_metrics.h"
#include "tests/gui/harness.h"

namespace {

// Pixels of exactly this colour inside the rectangle.
int pixelsOf(const wxImage &image, const wxRect &rect, const wxColour &colour) {
  int count = 0;
  // All three channels must match exactly, so smoothed letter edges don't count. That is why the
  // callers compare with half an area and not the whole. The rectangle must lie inside the image.
  for (int y = rect.y; y < rect.GetBottom(); y++)
    for (int x = rect.x; x < rect.GetRight(); x++)
      count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
               image.GetBlue(x, y) == colour.Blue();
  return count;
}

TEST(ItemDrawing, SelectionHighlightCaretAndFont) {
  wxBitmap bitmap(200, 40, 24);
  const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
  // Filled in while the DC can still measure text, then used after the block, when the pixels are
  // read.
  wxRect selectedBox, highlightBox;
  int caretX = 0, textHeight = 0;
  wxFont used;
  {
    // The block ends the DC's life, which releases the bitmap. A bitmap should not be read while
    // it is still selected into a memory DC.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    ItemToken selected("abc");
    // Slightly off white, so that it can be told from the cleared background of 255. Selecting the
    // token swaps its look: the box turns dark blue and the letters take this colour.
    selected.setBackgroundColour(250, 250, 250);
    selected.selectAll();
    selected.draw(dc, 10, 5, &font);
    const wxSize abc = dc.GetTextExtent("abc");
    textHeight = abc.GetHeight();
    selectedBox = wxRect(10, 5, abc.GetWidth(), abc.GetHeight());

    ItemToken highlighted("xyz");
    // The end is exclusive: 1 to 2 covers only the "y", so the expected box starts one "x" width
    // after 100.
    highlighted.highlightStart = 1, highlighted.highlightEnd = 2;
    highlighted.setCaret(3);
    highlighted.draw(dc, 100, 5, &font);
    const int x = dc.GetTextExtent("x").GetWidth(), y = dc.GetTextExtent("y").GetWidth();
    highlightBox = wxRect(100 + x, 5, y, abc.GetHeight());
    // A caret after the third character sits on the last pixel column of the text: if "xyz" is 24
    // wide, the column is 123.
    caretX = 100 + dc.GetTextExtent("xyz").GetWidth() - 1;

    // Drawn last, because draw() leaves its font set in the DC. The bold italic font would
    // otherwise change the text extents measured above.
    ItemToken both("b");
    both.setBold(1);
    both.setItalic(1);
    both.draw(dc, 60, 5, &font);
    used = dc.GetFont();
  }
  const wxImage image = bitmap.ConvertToImage();
  const int area = selectedBox.width * selectedBox.height;
  EXPECT_GT(pixelsOf(image, selectedBox, wxColour(35, 35, 117)), area / 2);
  EXPECT_GT(pixelsOf(image, selectedBox, wxColour(250, 250, 250)), 0);  // the text in the token's background
  EXPECT_GT(pixelsOf(image, highlightBox, wxColour(255, 255, 0)), highlightBox.width * highlightBox.height / 2);
  int dark = 0;
  // Counts the dark pixels down the caret's column. One row of the text height may be missing.
  for (int y = 5; y < 5 + textHeight; y++) dark += image.GetRed(caretX, y) < 100;
  EXPECT_GE(dark, textHeight - 1);
  EXPECT_EQ(used.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(used.GetStyle(), wxFONTSTYLE_ITALIC);
}

TEST(TreeDrawing, NoRowsDrawNothing) {
  wxBitmap bitmap(100, 60, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Metrics and model are declared after the DC they measure with, so they are destroyed before
    // it.
    GuiDcMetrics metrics(&dc);
    TreeModel model(&metrics);
    // There is room for three rows but no files, so an untouched bitmap shows that the drawing
    // stops at the rows that exist, not at the room available.
    model.visibleRows = 3;
    model.draw(dc);
  }
  EXPECT_TRUE(guiTestOneColour(bitmap));
}

// Fixture with a real frame, panel and canvas. Nothing exists until a test calls make(), which
// lets each one choose its title and size. Rows are numbered from 1 throughout.
class FileTree : public ::testing::Test {
 protected:
  wxFrame *frame = nullptr;
  wxPanel *panel = nullptr;
  FileTreeCanvas *canvas = nullptr;
  wxFont font{wxFontInfo(10).Family(wxFONTFAMILY_SWISS)};

  void make(const char *title = "Files", wxSize size = wxSize(400, 300)) {
    // The frame is shown and given a round of events before the canvas is built, so the panel has
    // its real size by then. The font is a member because the canvas gets its address; it outlives
    // the frame destroyed in TearDown.
    frame = new wxFrame(nullptr, wxID_ANY, "Files", wxPoint(600, 400), size);
    panel = new wxPanel(frame);
    frame->Show();
    guiTestYield();
    canvas = new FileTreeCanvas(panel, title, &font);
    guiTestYield();
  }
  void TearDown() override {
    if (frame) {
      // Destroy() only queues a top-level window for deletion, so Hide() takes it off the screen
      // first. The panel and the canvas are children and go with the frame.
      frame->Hide();
      frame->Destroy();
    }
    guiTestYield();
  }
  std::string label() const { return canvas->titleLabel()->GetLabel().utf8_string(); }
  TreeModel &model() { return canvas->model(); }
  // A point on a row's icon, and one on its text.
  wxPoint icon(int row) {
    // With margins of 4, an indent of 16 and a row height of 18, row 2 at depth 1 gives (22, 24).
    // The sum ignores the top row, so it holds only while the tree is not scrolled.
    const TreeRow info = model().rowInfo(row);
    return wxPoint(model().leftMargin + model().indent * info.depth + 2,
                   model().topMargin + (row - 1) * model().rowHeight + 2);
  }
  wxPoint text(int row) {
    return wxPoint(model().rowTextX(row) + 2, model().topMargin + (row - 1) * model().rowHeight + 2);
  }
  void click(wxPoint at) {
    // The handler is called directly, so its effect is there when click() returns, with no yield
    // needed.
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    event.m_x = at.x, event.m_y = at.y;
    canvas->onMouse(event);
  }
  std::vector<std::string> rows() {
    // Lists only the rows on show, so whatever lies in a closed directory is missing.
    std::vector<std::string> names;
    for (int r = 1; r <= model().rowCount; r++) names.push_back(model().nodePath(model().rowInfo(r).node));
    return names;
  }
};

TEST_F(FileTree, FilesTitleAndRemoval) {
  make();
  canvas->setFiles({"/p/a.c", "/p/sub/b.c"}, {"/p/a.c"});
  // The subdirectory comes before the file, and b.c is missing because /p/sub starts closed.
  EXPECT_EQ(rows(), (std::vector<std::string>{"/p", "/p/sub", "/p/a.c"}));
  EXPECT_EQ(model().findNode("/p/sub")->open, 0);
  EXPECT_EQ(label(), "Files (1 of 2 enabled)");
  EXPECT_EQ(canvas->checkedFiles(), GuiPaths{"/p/a.c"});
  // /p is left out because it has a subdirectory.
  EXPECT_EQ(canvas->leafDirectories(), GuiPaths{"/p/sub"});
  // Adding known paths again neither duplicates them nor clears a tick: a.c stays ticked although
  // the second list is empty, so adding c.c below gives 2 of 3.
  canvas->addFiles({"/p/a.c", "/p/sub/b.c"}, {});
  EXPECT_EQ(model().pathCount, 2);
  canvas->addFiles({"/p/c.c"}, {"/p/c.c"});
  EXPECT_EQ(label(), "Files (2 of 3 enabled)");
  EXPECT_TRUE(canvas->hasPath("/p/sub"));

  // b.c was the last file in /p/sub, so the directory goes with it. It was not ticked, so 2 of 3
  // becomes 2 of 2.
  canvas->removeFile("/p/sub/b.c");
  EXPECT_FALSE(canvas->hasPath("/p/sub"));
  EXPECT_TRUE(canvas->hasPath("/p"));
  EXPECT_EQ(label(), "Files (2 of 2 enabled)");
  // A path that isn't in the tree is ignored. Removing the very last file, further down, leaves no
  // root at all.
  canvas->removeFile("/p/none.c");
  canvas->removeFile("/p/a.c");
  EXPECT_EQ(model().allFilePaths(), GuiPaths{"/p/c.c"});
  canvas->removeFile("/p/c.c");
  EXPECT_EQ(model().root(), nullptr);
  EXPECT_EQ(label(), "Files (0 of 0 enabled)");
  canvas->setTitle("Other");
  EXPECT_EQ(label(), "Other");
}

TEST_F(FileTree, PopupItemsAndCommands) {
  make();
  canvas->setFiles({"/p/a.c", "/p/sub/b.c", "/p/sub/deep/c.c"}, {"/p/a.c"});
  // Turns each item into "id label", with "-" for a separator, which has id 0.
  auto labels = [&](const char *path) {
    std::vector<std::string> texts;
    for (const FileTreePopupItem &item : canvas->popupItems(model().findNode(path)))
      texts.push_back(item.id ? std::to_string(item.id) + " " + item.label : "-");
    return texts;
  };
  EXPECT_TRUE(labels("/p/a.c").empty());
  // This directory has no subdirectories, so the two "including sub dirs" items are left out.
  EXPECT_EQ(labels("/p/sub/deep"), (std::vector<std::string>{"111 Open", "-", "112 Select all", "114 Clear all"}));
  EXPECT_EQ(labels("/p/sub"), (std::vector<std::string>{"111 Open", "-", "112 Select all",
                                                         "113 Select all including sub dirs", "114 Clear all",
                                                         "115 Clear all including sub dirs"}));
  // Besides finding the node, this call sets the target of the commands below. The later hit on a
  // file returns null but leaves /p/sub as the target.
  ASSERT_EQ(canvas->popupNodeAt(icon(2).x, icon(2).y), model().findNode("/p/sub"));
  EXPECT_EQ(FileTreeCanvas::current(), canvas);
  EXPECT_EQ(canvas->popupNodeAt(icon(3).x, icon(3).y), nullptr);  // a file has no popup

  // The order matters, since each command starts from the state the one before it left. Opening
  // /p/sub adds deep and b.c to the 3 rows, making 5, and opening all below adds c.c, making 6.
  // "Select all" ticks b.c only, for 2 of 3; with subdirectories c.c joins in. The ticked a.c lies
  // outside /p/sub, so the count never drops below 1.
  const struct {
    int id;
    int rowCount;
    const char *title;
  } commands[] = {
      {FILE_TREE_OPEN, 5, "Files (1 of 3 enabled)"},
      {FILE_TREE_SELECT_ALL, 5, "Files (2 of 3 enabled)"},
      {FILE_TREE_CLEAR_ALL, 5, "Files (1 of 3 enabled)"},
      {FILE_TREE_SELECT_ALL_SUBDIRS, 5, "Files (3 of 3 enabled)"},
      {FILE_TREE_CLEAR_ALL_SUBDIRS, 5, "Files (1 of 3 enabled)"},
      {FILE_TREE_OPEN_ALL_BELOW, 6, "Files (1 of 3 enabled)"},
      {FILE_TREE_CLOSE_ALL_BELOW, 3, "Files (1 of 3 enabled)"},
      {FILE_TREE_OPEN, 5, "Files (1 of 3 enabled)"},  // the directories below stay closed
      {FILE_TREE_CLOSE, 3, "Files (1 of 3 enabled)"},
  };
  for (const auto &c : commands) {
    canvas->onPopupCommand(c.id);
    EXPECT_EQ(model().rowCount, c.rowCount) << c.id;
    EXPECT_EQ(label(), c.title) << c.id;
  }
}

TEST_F(FileTree, Clicks) {
  make();
  canvas->setFiles({"/p/a.c", "/p/b.c"}, {"/p/a.c"});
  // A locked file keeps its tick whether its icon or its text is clicked. For a file, the node's
  // `open` field holds the tick.
  model().setLocked({"/p/a.c"});
  click(icon(2));
  click(text(2));
  EXPECT_EQ(model().findNode("/p/a.c")->open, 1);
  // An unlocked file toggles from either spot: the text click ticks b.c for 2 of 2, and the icon
  // click takes it back to 1 of 2.
  click(text(3));
  EXPECT_EQ(model().findNode("/p/b.c")->open, 1);
  EXPECT_EQ(label(), "Files (2 of 2 enabled)");
  click(icon(3));
  EXPECT_EQ(label(), "Files (1 of 2 enabled)");
  // Clicking a directory's icon closes it, leaving only the root row. The next click lands where
  // there is no row and changes nothing.
  click(icon(1));
  EXPECT_EQ(model().rowCount, 1);
  click(wxPoint(300, 200));
  EXPECT_EQ(model().rowCount, 1);
}

TEST_F(FileTree, ScrollBars) {
  // Too small for even one row. The scroll bar's sizes must then stay at 1 and not fall to 0.
  make("Files", wxSize(60, 60));
  canvas->setFiles({"/p/a.c"}, {});
  EXPECT_LT(model().visibleRows, 1);
  EXPECT_EQ(canvas->verticalBar()->GetThumbSize(), 1);
  EXPECT_EQ(canvas->verticalBar()->GetRange(), 1);
  EXPECT_EQ(canvas->verticalBar()->GetPageSize(), 1);
  // make() overwrites the frame pointer and TearDown destroys only the latest frame, so the first
  // one has to be destroyed here.
  frame->Hide();
  frame->Destroy();

  make();
  GuiPaths paths;
  // Starting at 100 gives every name three digits, so name order and number order agree.
  for (int i = 0; i < 100; i++) paths.push_back("/p/f" + std::to_string(100 + i) + ".c");
  canvas->setFiles(paths, {});
  const int page = canvas->verticalBar()->GetPageSize();
  ASSERT_GT(page, 3);
  // 100 files and the row for /p.
  EXPECT_EQ(canvas->verticalBar()->GetRange(), 101);
  // A line step moves 3 rows. The thumb counts from 0 and topRow from 1, so thumb 3 means top row
  // 4.
  canvas->scrollBy(wxEVT_SCROLLWIN_LINEDOWN);
  EXPECT_EQ(canvas->verticalBar()->GetThumbPosition(), 3);
  EXPECT_EQ(model().topRow, 4);
  // A page step moves one row less than a page, keeping a row in view: with a page of 10 the thumb
  // goes from 3 to 12. A page up and a line up then lead back to 0.
  canvas->scrollBy(wxEVT_SCROLLWIN_PAGEDOWN);
  EXPECT_EQ(canvas->verticalBar()->GetThumbPosition(), 3 + page - 1);
  canvas->scrollBy(wxEVT_SCROLLWIN_PAGEUP);
  canvas->scrollBy(wxEVT_SCROLLWIN_LINEUP);
  EXPECT_EQ(canvas->verticalBar()->GetThumbPosition(), 0);
  EXPECT_EQ(canvas->scrollToPath("/p/f150.c"), 1);
  // /p is row 1 and f100.c row 2, so f150.c is row 52, and it is scrolled to the top.
  EXPECT_EQ(model().topRow, 52);
  EXPECT_EQ(canvas->scrollToPath("/p/none.c"), 0);
}

TEST_F(FileTree, LongTitle) {
  // Far longer than the label is wide, to show that the title is neither cut nor loses its count.
  const std::string title(2000, 'T');
  make(title.c_str());
  canvas->setFiles({"/p/a.c"}, {"/p/a.c"});
  EXPECT_EQ(label(), title + " (1 of 1 enabled)");
}

TEST_F(FileTree, Screenshot) {
  make();
  canvas->setFiles({"/p/top.c", "/p/src/main.c", "/p/src/util.c", "/p/src/lib/list.c", "/p/src/lib/hash.c",
                    "/p/doc/readme.txt"},
                   {"/p/top.c", "/p/src/main.c", "/p/src/lib/list.c"});
  // From here the model is changed directly, behind the canvas's back, so the scroll bars, title
  // and repaint have to be asked for explicitly afterwards.
  model().setLocked({"/p/src/main.c", "/p/src/util.c"});
  model().setFlagged({"/p/src/lib/list.c"});
  model().setAllOpen(1);
  canvas->updateScrollbars();
  canvas->updateTitle();
  canvas->Refresh();
  for (int i = 0; i < 10; i++) {  // the repaint after the changes reaches the server over some rounds
    wxMilliSleep(20);
    guiTestYield();
  }
  wxBitmap shot = guiTestScreenshot(panel, "file_tree");
  EXPECT_EQ(shot.GetWidth(), panel->GetScreenRect().width);
  EXPECT_EQ(shot.GetHeight(), panel->GetScreenRect().height);
  EXPECT_FALSE(guiTestOneColour(shot));
  // Title and tree are measured separately, so that one being drawn can't hide the other being
  // blank.
  EXPECT_GT(guiTestDarkPixels(shot, panel, canvas->titleLabel()), 50);
  EXPECT_GT(guiTestDarkPixels(shot, panel, canvas), 2000);  // the frame alone has some 1,300
}

}  // namespace
