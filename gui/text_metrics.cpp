// Text measured on a toolkit device context.
#include "gui/text_metrics.h"

#include <wx/dc.h>

void GuiDcMetrics::textExtent(const std::string &text, const wxFont *font, int *width, int *height) {
  wxCoord w = 0, h = 0;
  if (dc_) dc_->GetTextExtent(wxString::FromUTF8(text.c_str()), &w, &h, nullptr, nullptr, font);
  if (width) *width = w;
  if (height) *height = h;
}

int GuiDcMetrics::charWidth() { return dc_ ? int(dc_->GetCharWidth()) : 0; }
