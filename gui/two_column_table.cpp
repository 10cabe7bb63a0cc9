// The two-column table. The window covers the header and the body; rows are
// drawn from the scroll position on, as many as the body shows.
#include "gui/two_column_table.h"

#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include "gui/drawing_objects.h"
#include "gui/toolkit.h"

// Draws a table of two text columns and turns presses in its body into row numbers. The scroll
// bar's thumb position is the shared state: draw and rowAt read it afresh as the first row shown,
// so a scroll event needs nothing but a repaint. setRows and place change the row count or the
// page size, refit the scroll bar and then repaint. The row height is measured here because place
// and rowAt divide by it. Both cut functions must be callable, since draw calls them without a
// test.
TwoColumnTable::TwoColumnTable(wxWindow *parent, const char *firstTitle, const char *secondTitle,
                               const char *scrollName, const wxFont &font, Cut cutFirst, Cut cutSecond)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 170), wxFULL_REPAINT_ON_RESIZE, "table"),
      firstTitle_(firstTitle),
      secondTitle_(secondTitle),
      cutFirst_(std::move(cutFirst)),
      cutSecond_(std::move(cutSecond)) {
  SetFont(font);
  // With this style the paint handler has to fill the whole window itself, which draw does by
  // clearing it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  int w = 0;
  GetTextExtent("Definition: ", &w, &rowHeight_);
  // Keeps the later divisions by the row height from dividing by zero.
  rowHeight_ = std::max(rowHeight_, 1);
  // The bar is a child of the parent, not of the table, so place positions it in the parent's
  // coordinates.
  scroll_ = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxSize(20, 150), wxSB_VERTICAL, wxDefaultValidator,
                            scrollName);
  auto moved = [this](wxScrollEvent &) { Refresh(); };
  scroll_->Bind(wxEVT_SCROLL_CHANGED, moved);
  scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, moved);
  scroll_->Bind(wxEVT_SCROLL_LINEUP, moved);
  scroll_->Bind(wxEVT_SCROLL_LINEDOWN, moved);
  scroll_->Bind(wxEVT_SCROLL_PAGEUP, moved);
  scroll_->Bind(wxEVT_SCROLL_PAGEDOWN, moved);
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
    wxPaintDC dc(this);
    draw(dc);
  });
  auto press = [this](wxMouseEvent &event) {
    // Takes off the header: with rows 16 high the header is 18, so a press at 40 lies at 22 in the
    // body, one row below the first shown.
    const int y = event.GetY() - (rowHeight_ + 2);
    if (y < 0 || !clicked) return;
    clicked(rowAt(y), event.GetEventType() == wxEVT_LEFT_DCLICK);
  };
  Bind(wxEVT_LEFT_DOWN, press);
  Bind(wxEVT_LEFT_DCLICK, press);
}

void TwoColumnTable::setRows(std::vector<Row> rows) {
  rows_ = std::move(rows);
  // The selection is an index and does not follow a row's text: after new rows it stays on the
  // same number, or is dropped when that number no longer exists.
  if (selection >= int(rows_.size())) selection = -1;
  updateScrollbar();
  Refresh();
}

void TwoColumnTable::place(int left, int top, int firstWidth, int secondLeft, int secondWidth, int height) {
  firstWidth_ = std::max(firstWidth, 1);
  // From here on the second column is counted from the table's own left edge: left 10 and
  // secondLeft 150 give 140.
  secondOffset_ = secondLeft - left;
  secondWidth_ = std::max(secondWidth, 1);
  bodyHeight_ = std::max(height, 1);
  SetSize(left, top, secondOffset_ + secondWidth_ + 1, rowHeight_ + 2 + bodyHeight_ + 1);
  scroll_->SetSize(left + secondOffset_ + secondWidth_ + 1, top, 20, rowHeight_ + 2 + bodyHeight_ + 1);
  // Counts whole rows: a body of 150 with rows of 16 shows 9. This must be set before
  // updateScrollbar, which takes it as the page size.
  visibleRows_ = std::max(bodyHeight_ / rowHeight_, 1);
  updateScrollbar();
  Refresh();
}

void TwoColumnTable::updateScrollbar() {
  const int range = std::max(int(rows_.size()), 1);
  const int page = std::min(std::max(visibleRows_, 1), range);
  // Pulls the position back when the rows shrink: with 9 visible, going from 20 rows to 12 moves a
  // position of 11 to 3. An empty table has range 1, page 1 and position 0.
  guiScrollbarSet(scroll_, std::min(scroll_->GetThumbPosition(), range - page), page, range, page);
}

int TwoColumnTable::firstShown() const { return scroll_->GetThumbPosition(); }

int TwoColumnTable::rowAt(int y) const {
  const int row = firstShown() + y / rowHeight_;
  // The sign test is needed because division rounds toward zero, so a y of -5 would otherwise name
  // the first row.
  return y >= 0 && row < int(rows_.size()) ? row : -1;
}

void TwoColumnTable::draw(wxDC &dc) {
  dc.SetFont(GetFont());
  const int header = rowHeight_ + 2, width = secondOffset_ + secondWidth_;
  dc.SetBackground(GuiBrush("LIGHT GREY", wxBRUSHSTYLE_SOLID));
  dc.Clear();
  dc.SetPen(GuiPen("BLACK", 1, wxPENSTYLE_SOLID));
  dc.SetBrush(GuiBrush("WHITE", wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(0, header, width + 1, bodyHeight_ + 1);
  const int first = firstShown();
  // A selection of -1 or one scrolled out of view gets no bar.
  if (selection >= first && selection < first + visibleRows_) {
    dc.SetPen(GuiPen("NAVY", 1, wxPENSTYLE_SOLID));
    dc.SetBrush(GuiBrush("NAVY", wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(1, header + (selection - first) * rowHeight_, width - 1, rowHeight_);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  for (int row = first; row < int(rows_.size()) && row < first + visibleRows_; row++) {
    const Row &shown = rows_[size_t(row)];
    // The selected row is tested first, so a grey row turns white on navy while it is selected.
    dc.SetTextForeground(row == selection ? GuiColour("WHITE") : shown.grey ? GuiColour("LIGHT GREY")
                                                                             : GuiColour("BLACK"));
    const int y = header + (row - first) * rowHeight_ + 2;
    // The text starts 2 pixels inside the column, so the cut gets that much less width.
    dc.DrawText(wxString::FromUTF8(cutFirst_(shown.first, firstWidth_ - 2, this)), 2, y);
    dc.DrawText(wxString::FromUTF8(cutSecond_(shown.second, secondWidth_ - 2, this)), secondOffset_ + 2, y);
  }
  // The header: two dim grey cells with their titles, a white line between them.
  dc.SetPen(GuiPen("BLACK", 1, wxPENSTYLE_SOLID));
  dc.SetBrush(GuiBrush("DIM GREY", wxBRUSHSTYLE_SOLID));
  // One pixel higher than the header, so its bottom border falls on the body's top border.
  dc.DrawRectangle(0, 0, firstWidth_ + 1, header + 1);
  dc.DrawRectangle(secondOffset_, 0, secondWidth_ + 1, header + 1);
  dc.SetPen(GuiPen("WHITE", 1, wxPENSTYLE_SOLID));
  dc.DrawLine(secondOffset_, 1, secondOffset_, header);
  dc.SetTextForeground(GuiColour("BLACK"));
  dc.DrawText(wxString::FromUTF8(firstTitle_), 2, 1);
  dc.DrawText(wxString::FromUTF8(secondTitle_), secondOffset_ + 2, 1);
}
