// Text windows. The frame is never destroyed by its close box: the program
// keeps it to the end and shows it again.
#include "gui/text_window.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>

#include "gui/icons.h"
#include "gui/window_manager.h"

namespace {

// Shows read-only text in a frame that outlives its closing, and provides a text pane with a copy
// key. The menu's Close and the close box both lead to onClose, which hides the frame, has the
// window manager remember it and refuses the close, so the same object can be shown again. Frame
// and pane copy through the same function.
enum { ID_COPY = 998, ID_CLOSE = 999 };

}  // namespace

void guiCopySelection(wxTextCtrl *text) {
  // If the clipboard cannot be opened, nothing is copied and nothing is reported.
  if (!text || !wxTheClipboard->Open()) return;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(text->GetStringSelection()));
  wxTheClipboard->Close();
}

TextWindowFrame::TextWindowFrame(wxWindow *parent, const wxFont *font, const char *const *lines, int count,
                                 const char *title)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title ? title : ""), wxPoint(300, 300), wxSize(800, 600)) {
  (void)parent;  // a top-level frame of its own
  SetIcon(guiIcon("wxSTD_FRAME"));
  text_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
  if (font) text_->SetFont(*font);
  // A null array leaves the window empty, and a null entry becomes an empty line.
  for (int i = 0; lines && i < count; i++) text_->AppendText(wxString::FromUTF8(lines[i] ? lines[i] : "") + "\n");
  auto *file = new wxMenu;
  file->Append(ID_CLOSE, "&Close");
  auto *edit = new wxMenu;
  edit->Append(ID_COPY, "&Copy");
  auto *bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(edit, "&Edit");
  SetMenuBar(bar);
  Bind(wxEVT_MENU, [this](wxCommandEvent &) { guiCopySelection(text_); }, ID_COPY);
  Bind(wxEVT_MENU, [this](wxCommandEvent &) {
    Hide();
    Close();
  }, ID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, &TextWindowFrame::onClose, this);
  Show();
}

void TextWindowFrame::onClose(wxCloseEvent &event) {
  Hide();
  if (WindowManager::instance()) WindowManager::instance()->rememberFrame("ShowTextInWindow", this);
  // The toolkit allows a veto only when CanVeto is true, which it is not for a forced close.
  if (event.CanVeto()) event.Veto();
}

TextPane::TextPane(wxWindow *parent, int x, int y, int width, int height, long style)
    : wxTextCtrl(parent, wxID_ANY, "", wxPoint(x, y), wxSize(width, height), style | wxTE_MULTILINE, wxDefaultValidator,
                 "textWindow") {
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent &event) {
    // With Ctrl held, key codes 1 to 26 stand for the letters.
    const int code = event.GetKeyCode();
    if (event.ControlDown() && (code == 'C' || code == 'c' || code == 3)) guiCopySelection(this);
    // Passes the key on, so that the control still handles typing and cursor movement.
    event.Skip();
  });
}
