// The table of named colours the report configuration windows show: rows of
// a name, a background flag and a colour, kept as the texts
// "%s,%d,%d,%d,%d" in the project and the preferences; a canvas with its
// own two scroll bars where the user selects a row and changes its colour
// through the colour dialog. The row texts and the layout arithmetic are
// plain functions.
#pragma once

#include <wx/scrolbar.h>
#include <wx/window.h>

#include <string>
#include <vector>

#include "gui/drawing_objects.h"
#include "gui/screen.h"

class wxDC;

// Reads each text's five fields (name up to the first comma, then flag, red, green and blue; a missing
// or empty number is 0, text after the fifth field is dropped) into five new arrays of the given count.
void guiParseColourRows(const std::vector<std::string> &texts, std::vector<std::string> &names,
                        std::vector<int> &flags, std::vector<int> &reds, std::vector<int> &greens,
                        std::vector<int> &blues);
std::string guiColourRowText(const std::string &name, int flag, int red, int green, int blue);

// Where canvas and bars go in the part (w by h) of the parent's client area that they take.
struct ColourTableLayout {
  GuiRect canvas, vertical, horizontal;
  int visibleRows = 0, visibleChars = 0;
  int verticalView = 1, verticalRange = 1, horizontalView = 1, horizontalRange = 1;  // the pages are the views
};
ColourTableLayout guiColourTableLayout(int width, int height, int rowHeight, int charWidth, int rows,
                                       int longestName);
// The part of a parent client area the table takes: 0.6 of the width and the whole height.
void guiColourTableArea(int clientWidth, int clientHeight, int &width, int &height);

class ColourTableCanvas;

class ColourTableScrollBar : public wxScrollBar {
 public:
  ColourTableScrollBar(wxWindow *parent, ColourTableCanvas *canvas, long style);

 private:
  ColourTableCanvas *canvas_;
};

class ColourTableCanvas : public wxWindow {
 public:
  ColourTableCanvas(wxWindow *parent, const wxFont *font);  // at (5, 5) of the parent, with no rows

  void setRows(const std::vector<std::string> &texts);
  std::vector<std::string> rowsAsText() const;
  void layout();          // from the parent's client size, then the scroll ranges
  void updateScrolls();   // the ranges from the last layout and the rows
  void editSelectedColour();  // "Change Color"
  // The selected row's colour; false with none selected.
  bool selectedColour(GuiColour *colour) const;
  void setSelectedColour(int red, int green, int blue);
  int selectedFlag() const;
  int getRow(int index, std::string *name, int *flag, int *red, int *green, int *blue) const;
  void setBackgroundRowName(const char *name);
  void setTextRowName(const char *name);

  int selected = 0;  // -1 for none
  int rowCount() const { return int(names_.size()); }
  int rowHeight() const { return rowHeight_; }
  ColourTableScrollBar *verticalBar() const { return vertical_; }
  ColourTableScrollBar *horizontalBar() const { return horizontal_; }
  void draw(wxDC &dc, int clientWidth, int clientHeight);  // the paint, into any device context
  void click(int y, bool twice);                          // a left press or double click at y

 private:
  void applySpecialRows();
  wxFont font_;
  int rowHeight_ = 20, charWidth_ = 8, longest_ = 0;
  int areaWidth_ = 0, areaHeight_ = 0;  // of the last layout
  ColourTableScrollBar *vertical_, *horizontal_;
  std::vector<std::string> names_;
  std::vector<int> flags_, reds_, greens_, blues_;
  ColourTableLayout layout_;
  std::string backgroundName_ = "Source file background", textName_ = "Source file text";
  GuiPen selectionPen_{"FIREBRICK", 1, wxPENSTYLE_SOLID}, rowPen_{"WHITE", 1, wxPENSTYLE_SOLID};
  GuiPen framePen_{"BLACK", 1, wxPENSTYLE_SOLID};
  GuiColour background_{"WHITE"}, text_{"BLACK"};
  GuiBrush backgroundBrush_{"WHITE", wxBRUSHSTYLE_SOLID};
};
