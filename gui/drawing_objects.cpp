// Colours by name from the toolkit's colour table, and the shared drawing
// objects. They are made once and live to the end of the run.
#include "gui/drawing_objects.h"

#include <wx/gdicmn.h>

GuiColour *guiBlackColour, *guiLightGreyColour, *guiWhiteColour;
GuiPen *guiBlackPen, *guiNavyPen, *guiWhitePen;
GuiBrush *guiWhiteBrush, *guiDimGreyBrush, *guiNavyBrush;

GuiColour::GuiColour(const char *name) {
  wxColour found = wxTheColourDatabase ? wxTheColourDatabase->Find(name) : wxNullColour;
  if (found.IsOk()) initRgb(found.Red(), found.Green(), found.Blue());
}

void guiCreateStockColours() {
  if (guiBlackColour) return;
  guiBlackColour = new GuiColour("BLACK");
  guiLightGreyColour = new GuiColour("LIGHT GREY");
  guiBlackPen = new GuiPen("BLACK", 1, wxPENSTYLE_SOLID);
  guiWhiteBrush = new GuiBrush("WHITE", wxBRUSHSTYLE_SOLID);
  guiNavyPen = new GuiPen("NAVY", 1, wxPENSTYLE_SOLID);
  guiWhiteColour = new GuiColour("WHITE");
  guiDimGreyBrush = new GuiBrush("DIM GREY", wxBRUSHSTYLE_TRANSPARENT);
  guiWhitePen = new GuiPen("WHITE", 1, wxPENSTYLE_SOLID);
  guiNavyBrush = new GuiBrush("NAVY", wxBRUSHSTYLE_SOLID);
}
