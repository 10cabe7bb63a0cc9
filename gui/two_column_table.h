// The self-drawn two-column table of the Macros and Include Replace pages:
// a header row with two titles, rows of two texts, the selected row in navy
// with white text, rows of another colour on request, and a vertical scroll
// bar on the parent page whose position is the first row shown. How a text
// is cut to its column is the page's rule.
#pragma once

#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

class wxDC;
class wxScrollBar;

class TwoColumnTable : public wxWindow {
 public:
  struct Row {
    std::string first, second;
    bool grey = false;  // drawn light grey (a definition from the Visual C++ synchronisation)
  };
  using Cut = std::function<std::string(const std::string &text, int width, wxWindow *measurer)>;

  // The scroll bar, named scrollName, is made on the parent beside the table.
  TwoColumnTable(wxWindow *parent, const char *firstTitle, const char *secondTitle, const char *scrollName,
                 const wxFont &font, Cut cutFirst, Cut cutSecond);
  void setRows(std::vector<Row> rows);
  const std::vector<Row> &rows() const { return rows_; }
  // Columns in the page's coordinates: the first at (left, top), the second from secondLeft; height below
  // the header.
  void place(int left, int top, int firstWidth, int secondLeft, int secondWidth, int height);
  void updateScrollbar();
  int rowAt(int y) const;  // the row under a y of the table's own body, -1 below the last
  int firstShown() const;
  int visibleRows() const { return visibleRows_; }
  int rowHeight() const { return rowHeight_; }
  int selection = -1;
  wxScrollBar *scrollBar() const { return scroll_; }
  std::function<void(int row, bool doubleClick)> clicked;  // a press in the body; row -1 below the last
  void draw(wxDC &dc);  // what a paint draws, from the table's top left corner

 private:
  std::string firstTitle_, secondTitle_;
  Cut cutFirst_, cutSecond_;
  std::vector<Row> rows_;
  wxScrollBar *scroll_;
  int rowHeight_ = 16, visibleRows_ = 1, firstWidth_ = 100, secondOffset_ = 99, secondWidth_ = 100, bodyHeight_ = 150;
};
