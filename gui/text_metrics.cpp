// Text measured on a toolkit device context or through a window.
#include "gui/text_metrics.h"

#include <wx/dc.h>
#include <wx/window.h>

// Measures UTF-8 text through the toolkit and fills in only the results whose pointers are not
// null; a missing device context gives sizes of 0, whereas the window measurer uses its window
// unchecked and so must have one.
void GuiDcMetrics::textExtent(const std::string &text, const wxFont *font, int *width, int *height) {
  wxCoord w = 0, h = 0;
  if (dc_) dc_->GetTextExtent(wxString::FromUTF8(text.c_str()), &w, &h, nullptr, nullptr, font);
  if (width) *width = w;
  if (height) *height = h;
}

int GuiDcMetrics::charWidth() { return dc_ ? int(dc_->GetCharWidth()) : 0; }

void GuiWindowMetrics::textExtent(const std::string &text, const wxFont *font, int *width, int *height) {
  int w = 0, h = 0;
  window_->GetTextExtent(wxString::FromUTF8(text.c_str()), &w, &h, nullptr, nullptr, font);
  if (width) *width = w;
  if (height) *height = h;
}

int GuiWindowMetrics::charWidth() { return window_->GetCharWidth(); }
