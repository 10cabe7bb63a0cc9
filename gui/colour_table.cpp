/*
 * Turns row texts into parallel arrays, paints them as a scrolling list and lets a double click
 * change a row's colour through guiChooseColour(). setRows() fills the arrays, layout() then
 * places the canvas and its bars and sets the scroll ranges, and draw() and click() both start
 * from the vertical thumb position. One index means the same row in all five arrays, so they must
 * change together. Colour changes go through applySpecialRows() before the repaint, because two of
 * the rows also supply the table's own background and text colours.
 */
#include "gui/colour_table.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gui/colour_dialog.h"
#include "gui/toolkit.h"

namespace {

constexpr int kBar = 16, kMargin = 5;

// A decimal number as the row reads it: leading digits with an optional sign, 0 when there are none.
int fieldNumber(const std::string &field) { return int(std::strtol(field.c_str(), nullptr, 10)); }

// Clamps before the cast, which would otherwise wrap: 300 becomes 255, not 44.
unsigned char component(int value) { return static_cast<unsigned char>(std::clamp(value, 0, 255)); }

}  // namespace

// Each text gives one entry in every array, however few fields it has: "Text,0,10,20" gives flag
// 0, red 10, green 20 and blue 0. A trailing comma leaves start equal to the text's size, which
// substr() still accepts and answers with an empty field.
void guiParseColourRows(const std::vector<std::string> &texts, std::vector<std::string> &names,
                        std::vector<int> &flags, std::vector<int> &reds, std::vector<int> &greens,
                        std::vector<int> &blues) {
  names.clear(), flags.clear(), reds.clear(), greens.clear(), blues.clear();
  for (const std::string &text : texts) {
    std::string fields[5];
    size_t start = 0;
    for (int f = 0; f < 5 && start <= text.size(); f++) {
      const size_t comma = text.find(',', start);
      fields[f] = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    names.push_back(fields[0]);
    flags.push_back(fieldNumber(fields[1]));
    reds.push_back(fieldNumber(fields[2]));
    greens.push_back(fieldNumber(fields[3]));
    blues.push_back(fieldNumber(fields[4]));
  }
}

// The name must hold no comma, as guiParseColourRows() ends it at the first one. Four commas, four
// 32-bit numbers and the end mark need at most 49 bytes, so the buffer suffices.
std::string guiColourRowText(const std::string &name, int flag, int red, int green, int blue) {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d", flag, red, green, blue);
  return name + numbers;
}

void guiColourTableArea(int clientWidth, int clientHeight, int &width, int &height) {
  width = int(clientWidth * 0.6);
  height = int(clientHeight * 1.0);
}

// With w 300, h 200, rows 20 high and characters 8 wide, the canvas is 274 by 179 at (5, 5), the
// vertical bar starts at x 279 and the horizontal one at y 184, both touching the canvas. That
// shows 179 / 20 = 8 whole rows and 274 / 8 = 34 characters. Without rows the views and ranges
// keep their default of 1.
ColourTableLayout guiColourTableLayout(int w, int h, int rowHeight, int charWidth, int rows, int longestName) {
  ColourTableLayout made;
  made.canvas = {kMargin, kMargin, w - 2 * kMargin - kBar, h - kMargin - kBar};
  made.vertical = {w - kMargin - kBar, kMargin, kBar, h - kMargin};
  made.horizontal = {kMargin, h - kBar, w - 2 * kMargin - kBar, kBar};
  made.visibleRows = rowHeight > 0 ? (h - kMargin - kBar) / rowHeight : 0;
  made.visibleChars = charWidth > 0 ? (w - 2 * kMargin - kBar) / charWidth : 0;
  if (rows > 0) {
    made.verticalView = made.visibleRows;
    made.verticalRange = rows;
    made.horizontalView = made.visibleChars;
    made.horizontalRange = longestName + 1;
  }
  return made;
}

// The bars hold no link to the rows; any scroll event just makes the canvas repaint, and draw()
// reads the thumb positions afresh.
ColourTableScrollBar::ColourTableScrollBar(wxWindow *parent, ColourTableCanvas *canvas, long style)
    : wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), canvas_(canvas) {
  for (const auto &type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                           wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    Bind(type, [this](wxScrollEvent &) {
      canvas_->updateScrolls();
      canvas_->Refresh();
    });
}

ColourTableCanvas::ColourTableCanvas(wxWindow *parent, const wxFont *font)
    : wxWindow(parent, wxID_ANY, wxPoint(kMargin, kMargin), wxSize(100, 100)),
      font_(font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL)) {
  SetFont(font_);
  // draw() paints the background itself, so the toolkit must not erase it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  {
    wxClientDC dc(this);
    dc.SetFont(font_);
    // The added 10 also keeps the height above zero, which click() needs for its division.
    rowHeight_ = dc.GetTextExtent("jJyXgW").GetHeight() + 10;
    charWidth_ = std::max(1, dc.GetCharWidth());
  }
  // The bars are children of the parent, not of the canvas, so they lie beside it and layout() has
  // to place all three.
  vertical_ = new ColourTableScrollBar(parent, this, wxSB_VERTICAL);
  horizontal_ = new ColourTableScrollBar(parent, this, wxSB_HORIZONTAL);
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    draw(dc, size.GetWidth(), size.GetHeight());
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent &event) {
    click(event.GetY(), false);
    // Skipping lets the toolkit do its own handling of the press, such as giving the canvas the
    // focus.
    event.Skip();
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent &event) {
    click(event.GetY(), true);
    event.Skip();
  });
}

// Neither the selection nor the scroll ranges change here; call layout() or updateScrolls()
// afterwards so that the bars fit the new rows.
void ColourTableCanvas::setRows(const std::vector<std::string> &texts) {
  guiParseColourRows(texts, names_, flags_, reds_, greens_, blues_);
  longest_ = 0;
  for (const std::string &name : names_) longest_ = std::max(longest_, int(name.size()));
  applySpecialRows();
}

// The arrays keep numbers as read and are clamped only for display, so a red of 300 is painted as
// 255 but written back as 300.
std::vector<std::string> ColourTableCanvas::rowsAsText() const {
  std::vector<std::string> texts;
  for (size_t i = 0; i < names_.size(); i++)
    texts.push_back(guiColourRowText(names_[i], flags_[i], reds_[i], greens_[i], blues_[i]));
  return texts;
}

void ColourTableCanvas::layout() {
  const wxSize client = GetParent()->GetClientSize();
  guiColourTableArea(client.GetWidth(), client.GetHeight(), areaWidth_, areaHeight_);
  layout_ = guiColourTableLayout(areaWidth_, areaHeight_, rowHeight_, charWidth_, rowCount(), longest_);
  auto place = [](wxWindow *window, const GuiRect &rect) {
    // A very small parent makes the computed sizes negative, and wxWidgets gives -1 a meaning of
    // its own, hence the minimum of 1.
    window->SetSize(rect.x, rect.y, std::max(rect.width, 1), std::max(rect.height, 1));
  };
  place(this, layout_.canvas);
  place(vertical_, layout_.vertical);
  place(horizontal_, layout_.horizontal);
  updateScrolls();
}

void ColourTableCanvas::updateScrolls() {
  // Computed anew instead of taken from layout_, so rows set since the last layout count.
  const ColourTableLayout ranges =
      guiColourTableLayout(areaWidth_, areaHeight_, rowHeight_, charWidth_, rowCount(), longest_);
  guiScrollbarSet(vertical_, vertical_->GetThumbPosition(), ranges.verticalView, ranges.verticalRange,
                  ranges.verticalView);
  guiScrollbarSet(horizontal_, horizontal_->GetThumbPosition(), ranges.horizontalView, ranges.horizontalRange,
                  ranges.horizontalView);
}

void ColourTableCanvas::draw(wxDC &dc, int clientWidth, int clientHeight) {
  dc.SetFont(font_);
  dc.SetPen(framePen_);
  dc.SetBrush(backgroundBrush_);
  dc.DrawRectangle(0, 0, clientWidth + 1, clientHeight - 2);
  const int first = std::max(0, vertical_->GetThumbPosition());
  const size_t firstChar = size_t(std::max(0, horizontal_->GetThumbPosition()));
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  // The test is on a row's top edge, so a row cut off at the bottom is still drawn: at height 179
  // with rows of 20, the ninth starts at 160 and shows in part.
  for (int r = first; r < rowCount() && (r - first) * rowHeight_ < clientHeight; r++) {
    const GuiColour colour(component(reds_[size_t(r)]), component(greens_[size_t(r)]), component(blues_[size_t(r)]));
    GuiBrush bar(colour, wxBRUSHSTYLE_SOLID);
    // A flagged row shows its colour as the background under the common text colour; any other row
    // shows it as the text colour on the common background.
    if (flags_[size_t(r)] != 0) {
      dc.SetBrush(bar);
      dc.SetTextForeground(text_);
      dc.SetTextBackground(colour);
    } else {
      dc.SetBrush(backgroundBrush_);
      dc.SetTextForeground(colour);
      dc.SetTextBackground(background_);
    }
    dc.SetPen(r == selected ? selectionPen_ : rowPen_);
    dc.DrawRectangle(1, 2 + (r - first) * rowHeight_, clientWidth, rowHeight_);
    const std::string &name = names_[size_t(r)];
    if (name.size() > firstChar)
      dc.DrawText(wxString::FromUTF8(name.substr(firstChar)), kMargin + 3, (r - first) * rowHeight_ + 8);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void ColourTableCanvas::click(int y, bool twice) {
  if (y - 6 > 0) {
    // With rows of 20 and the thumb at 3, a press at y 50 gives (50 - 6) / 20 = 2, plus 3, so row
    // 5. A press below the last row keeps the selection.
    const int row = (y - kMargin - 1) / rowHeight_ + std::max(0, vertical_->GetThumbPosition());
    if (row < rowCount()) {
      selected = row;
      Refresh();
    }
  }
  if (twice) editSelectedColour();
}

void ColourTableCanvas::editSelectedColour() {
  if (selected < 0 || selected >= rowCount()) return;
  const size_t row = size_t(selected);
  GuiProgramColours &program = guiProgramColours();
  GuiColourRequest request;
  request.start = {component(reds_[row]), component(greens_[row]), component(blues_[row])};
  request.customGiven = program.filled;
  request.custom = program.colours;
  GuiRgb chosen;
  GuiCustomColours custom;
  if (guiChooseColour(GetParent(), request, &chosen, &custom)) {
    // The row index was taken before the dialog ran, so the rows must not be replaced while it is
    // open.
    reds_[row] = chosen.red, greens_[row] = chosen.green, blues_[row] = chosen.blue;
    program.colours = custom;
  }
  applySpecialRows();
  guiYield();
  Refresh();
  program.filled = true;
}

// A null pointer is allowed and turns the call into a plain test for a selection.
bool ColourTableCanvas::selectedColour(GuiColour *colour) const {
  if (selected < 0 || selected >= rowCount()) return false;
  const size_t row = size_t(selected);
  if (colour) colour->initRgb(component(reds_[row]), component(greens_[row]), component(blues_[row]));
  return true;
}

void ColourTableCanvas::setSelectedColour(int red, int green, int blue) {
  if (selected < 0 || selected >= rowCount()) return;
  const size_t row = size_t(selected);
  reds_[row] = red, greens_[row] = green, blues_[row] = blue;
  applySpecialRows();
  Refresh();
}

// 0 stands both for an unflagged row and for no selection.
int ColourTableCanvas::selectedFlag() const {
  return selected >= 0 && selected < rowCount() ? flags_[size_t(selected)] : 0;
}

// Any output may be null; for an index out of range the answer is 0 and no output is written.
int ColourTableCanvas::getRow(int index, std::string *name, int *flag, int *red, int *green, int *blue) const {
  if (index < 0 || index >= rowCount()) return 0;
  const size_t row = size_t(index);
  if (name) *name = names_[row];
  if (flag) *flag = flags_[row];
  if (red) *red = reds_[row];
  if (green) *green = greens_[row];
  if (blue) *blue = blues_[row];
  return 1;
}

// A new name takes effect at the next applySpecialRows(), so give it before setRows(). Null keeps
// the present name.
void ColourTableCanvas::setBackgroundRowName(const char *name) {
  if (name) backgroundName_ = name;
}

void ColourTableCanvas::setTextRowName(const char *name) {
  if (name) textName_ = name;
}

// Names must match exactly, including case. Of several matching rows the last wins, and without a
// match the earlier colours stay. The row pen takes the background colour too, so that the outline
// of an unselected, unflagged row does not show.
void ColourTableCanvas::applySpecialRows() {
  for (size_t i = 0; i < names_.size(); i++) {
    const GuiColour colour(component(reds_[i]), component(greens_[i]), component(blues_[i]));
    if (names_[i] == backgroundName_) {
      background_ = colour;
      backgroundBrush_ = GuiBrush(colour, wxBRUSHSTYLE_SOLID);
      rowPen_ = GuiPen(colour, 1, wxPENSTYLE_SOLID);
    }
    if (names_[i] == textName_) text_ = colour;
  }
}
