/*
 * Runs a colour choice through the handler set by guiColourHandlerSet() or, when that is empty,
 * through wxColourDialog. Both branches fill local answers, and the caller's pointers are written
 * only after an OK, so a cancel leaves them untouched. The colours in guiProgramColours() are
 * neither read nor updated here; passing them in and storing them back is the caller's work.
 */
#include "gui/colour_dialog.h"

#include <wx/colordlg.h>
#include <wx/cmndata.h>

namespace {

GuiColourHandler &handler() {
  static GuiColourHandler current;
  return current;
}

wxColour toolkitColour(const GuiRgb &rgb) {
  return wxColour(static_cast<unsigned char>(rgb.red), static_cast<unsigned char>(rgb.green),
                  static_cast<unsigned char>(rgb.blue));
}

}  // namespace

void guiColourHandlerSet(GuiColourHandler given) { handler() = std::move(given); }

GuiProgramColours &guiProgramColours() {
  static GuiProgramColours colours;
  return colours;
}

bool guiChooseColour(wxWindow *parent, const GuiColourRequest &request, GuiRgb *chosen, GuiCustomColours *custom) {
  GuiRgb answer;
  // A handler that leaves the custom colours alone thus returns the ones it was asked with.
  GuiCustomColours answered = request.custom;
  bool ok = false;
  if (handler()) {
    ok = handler()(request, &answer, &answered);
  } else {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(toolkitColour(request.start));
    if (request.customGiven)
      for (int i = 0; i < 16; i++) data.SetCustomColour(i, toolkitColour(request.custom[size_t(i)]));
    wxColourDialog dialog(parent, &data);
    ok = dialog.ShowModal() == wxID_OK;
    if (ok) {
      const wxColourData &result = dialog.GetColourData();
      const wxColour colour = result.GetColour();
      answer = {colour.Red(), colour.Green(), colour.Blue()};
      for (int i = 0; i < 16; i++) {
        const wxColour own = result.GetCustomColour(i);
        // A slot without a valid colour becomes white.
        answered[size_t(i)] = own.IsOk() ? GuiRgb{own.Red(), own.Green(), own.Blue()} : GuiRgb{255, 255, 255};
      }
    }
  }
  if (!ok) return false;
  if (chosen) *chosen = answer;
  if (custom) *custom = answered;
  return true;
}
