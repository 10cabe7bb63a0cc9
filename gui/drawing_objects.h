// Named colours, brushes and pens, and the drawing objects the windows share,
// made once at start-up (before any window) and kept for the whole run.
#pragma once

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

class GuiColour : public wxColour {
 public:
  explicit GuiColour(const char *name);  // a name of the toolkit's colour table: "BLACK", "NAVY" ...
  GuiColour(unsigned char red, unsigned char green, unsigned char blue) { initRgb(red, green, blue); }
  void initRgb(unsigned char red, unsigned char green, unsigned char blue) { Set(red, green, blue); }
};

class GuiBrush : public wxBrush {
 public:
  GuiBrush(const char *colour, wxBrushStyle style) : wxBrush(GuiColour(colour), style) {}
  GuiBrush(const GuiColour &colour, wxBrushStyle style) : wxBrush(colour, style) {}
};

class GuiPen : public wxPen {
 public:
  GuiPen(const char *colour, int width, wxPenStyle style) : wxPen(GuiColour(colour), width, style) {}
  GuiPen(const GuiColour &colour, int width, wxPenStyle style) : wxPen(colour, width, style) {}
};

extern GuiColour *guiBlackColour, *guiLightGreyColour, *guiWhiteColour;
extern GuiPen *guiBlackPen, *guiNavyPen, *guiWhitePen;
extern GuiBrush *guiWhiteBrush, *guiDimGreyBrush, *guiNavyBrush;

void guiCreateStockColours();  // once; a second call changes nothing
