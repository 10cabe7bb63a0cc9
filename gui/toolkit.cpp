// The toolkit mapping. The font codes are the older toolkit's numbers, which
// the preferences store; wx 3.2 gives some of them other meanings (its weight
// 90 is not "normal"), so each is mapped explicitly.
#include "gui/toolkit.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/scrolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <map>
#include <memory>

// guiFont runs stored codes through the three mappers, so 74, 93 and 92 come out as swiss, italic
// and bold. GUI_FONT_DEFAULT has no case of its own and takes the default branch, as an unknown
// code does.
wxFontFamily guiFontFamily(int code) {
  switch (code) {
    case GUI_FONT_DECORATIVE: return wxFONTFAMILY_DECORATIVE;
    case GUI_FONT_ROMAN: return wxFONTFAMILY_ROMAN;
    case GUI_FONT_SCRIPT: return wxFONTFAMILY_SCRIPT;
    case GUI_FONT_SWISS: return wxFONTFAMILY_SWISS;
    case GUI_FONT_MODERN: return wxFONTFAMILY_MODERN;
    case GUI_FONT_TELETYPE: return wxFONTFAMILY_TELETYPE;
    default: return wxFONTFAMILY_DEFAULT;
  }
}

wxFontStyle guiFontStyle(int code) {
  switch (code) {
    case GUI_FONT_ITALIC: return wxFONTSTYLE_ITALIC;
    case GUI_FONT_SLANT: return wxFONTSTYLE_SLANT;
    default: return wxFONTSTYLE_NORMAL;
  }
}

wxFontWeight guiFontWeight(int code) {
  switch (code) {
    case GUI_FONT_LIGHT: return wxFONTWEIGHT_LIGHT;
    case GUI_FONT_BOLD: return wxFONTWEIGHT_BOLD;
    default: return wxFONTWEIGHT_NORMAL;
  }
}

wxFont guiFont(int points, int family, int style, int weight) {
  return wxFont(wxFontInfo(points).Family(guiFontFamily(family)).Style(guiFontStyle(style))
                    .Weight(guiFontWeight(weight)));
}

void guiScrollbarSet(wxScrollBar *bar, int position, int viewLength, int objectLength, int pageLength) {
  if (bar) bar->SetScrollbar(position, viewLength, objectLength, pageLength);
}

namespace {

// The disablers of the frames made modal; each lives until its frame releases it or goes.
std::map<wxTopLevelWindow *, std::unique_ptr<wxWindowDisabler>> &modalFrames() {
  static std::map<wxTopLevelWindow *, std::unique_ptr<wxWindowDisabler>> frames;
  return frames;
}

}  // namespace

void guiFrameModal(wxTopLevelWindow *frame, bool modal) {
  if (!frame) return;
  auto &frames = modalFrames();
  if (!modal) {
    frames.erase(frame);
    return;
  }
  // A second disabler for the same frame would disable the other windows twice, so a repeated call
  // changes nothing.
  if (frames.count(frame)) return;
  frames[frame] = std::make_unique<wxWindowDisabler>(frame);
  frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent &event) {
    // Destroy events of child windows propagate up to the frame too; only the frame's own may drop
    // the disabler, or closing a child would end the modal state.
    if (event.GetEventObject() == frame) modalFrames().erase(frame);
    event.Skip();
  });
}

void guiYield() {
  // Handlers run by Yield may call guiYield again; the flag turns such a nested call into a
  // return.
  static bool yielding = false;
  if (yielding || !wxTheApp) return;
  yielding = true;
  wxTheApp->Yield(true);
  yielding = false;
}

wxStaticText *guiLabel(wxWindow *parent, const char *text, wxPoint at) {
  // Without automatic resizing the label keeps the size set below even when its text changes
  // later.
  auto *made = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text), at, wxDefaultSize, wxST_NO_AUTORESIZE);
  wxClientDC dc(made);
  dc.SetFont(made->GetFont());
  const wxSize extent = dc.GetTextExtent(wxString::FromUTF8(text));
  // Eight pixels are added to the measured width, so a text 100 wide gets a label of 108; the
  // height is the larger of the text's and the control's best.
  made->SetSize(extent.GetWidth() + 8, std::max(extent.GetHeight(), made->GetBestSize().GetHeight()));
  return made;
}
