// Read-only text windows: TextWindowFrame, a top-level frame showing lines
// (closing only hides it and remembers its geometry under "ShowTextInWindow"),
// and TextPane, the multi-line text control that copies its selection on
// Ctrl+C.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

class TextWindowFrame : public wxFrame {
 public:
  // Shown at once, not modal; each line is followed by "\n".
  TextWindowFrame(wxWindow *parent, const wxFont *font, const char *const *lines, int count, const char *title);
  wxTextCtrl *text() const { return text_; }

 private:
  void onClose(wxCloseEvent &event);
  wxTextCtrl *text_;
};

class TextPane : public wxTextCtrl {
 public:
  TextPane(wxWindow *parent, int x, int y, int width, int height, long style);
};

void guiCopySelection(wxTextCtrl *text);  // the selection onto the clipboard as plain text
