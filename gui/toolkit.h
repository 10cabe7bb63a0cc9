// The one place that maps the GUI's stored numbers and older toolkit notions
// onto wxWidgets 3.2: font codes (as the preferences and the windows keep
// them), scroll bars given as view, object and page lengths, a frame made
// modal over the other windows, and the event yield. No other file hands
// these numbers to the toolkit.
#pragma once

#include <wx/font.h>

class wxScrollBar;
class wxStaticText;
class wxWindow;
class wxTopLevelWindow;

// Font codes: family 70 default, 71 decorative, 72 roman, 73 script, 74 swiss, 75 modern,
// 76 teletype; style 90 normal, 93 italic, 94 slant; weight 90 normal, 91 light, 92 bold.
// Unknown codes give the default family, normal style or weight.
enum {
  GUI_FONT_DEFAULT = 70, GUI_FONT_DECORATIVE, GUI_FONT_ROMAN, GUI_FONT_SCRIPT, GUI_FONT_SWISS, GUI_FONT_MODERN,
  GUI_FONT_TELETYPE,
  GUI_FONT_NORMAL = 90, GUI_FONT_LIGHT = 91, GUI_FONT_BOLD = 92, GUI_FONT_ITALIC = 93, GUI_FONT_SLANT = 94,
};
wxFontFamily guiFontFamily(int code);
wxFontStyle guiFontStyle(int code);
wxFontWeight guiFontWeight(int code);
wxFont guiFont(int points, int family, int style, int weight);  // sizes stay in points

// A scroll bar's view length is the thumb, the object length the range.
void guiScrollbarSet(wxScrollBar *bar, int position, int viewLength, int objectLength, int pageLength);

// A frame made modal: every other top-level window is disabled until guiFrameModal(frame, false)
// or the frame's destruction.
void guiFrameModal(wxTopLevelWindow *frame, bool modal);

// Lets pending window events run; a call from inside an event run does nothing.
void guiYield();

// A label at a point, as wide as its text in the font it has from its parent: GTK wraps a label
// sized before its parent's font reached it, and shows its first line only.
wxStaticText *guiLabel(wxWindow *parent, const char *text, wxPoint at);
