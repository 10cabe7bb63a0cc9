// Message boxes and selectors, each through its handler or the toolkit.
#include "gui/message_box.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "base/mem.h"

namespace {

// Both start empty, and an empty function tests as false; that is how the calls below know to run
// the toolkit's dialog.
GuiMessageHandler messageHandler;
GuiSelectorHandler selectorHandler;

char *chosen(const std::string &path) { return memString(path.c_str(), "guiSelector"); }

char *select(const GuiSelector &selector, wxWindow *parent) {
  std::string path;
  // A set handler replaces the dialog completely, and a path it wrote is ignored when it answers
  // false.
  if (selectorHandler) return selectorHandler(selector, &path) ? chosen(path) : nullptr;
  if (selector.folder) {
    wxDirDialog dialog(parent, selector.title, selector.directory, selector.style);
    if (dialog.ShowModal() != wxID_OK) return nullptr;
    return chosen(dialog.GetPath().utf8_string());
  }
  wxString picked = wxFileSelector(selector.title, selector.directory, selector.file, wxEmptyString,
                                   selector.pattern, selector.style, parent);
  // The toolkit reports a cancel as an empty string, which becomes null here; otherwise the caller
  // owns the new text and frees it with memFree.
  return picked.empty() ? nullptr : chosen(picked.utf8_string());
}

}  // namespace

void guiMessageHandlerSet(GuiMessageHandler handler) { messageHandler = std::move(handler); }

int guiMessageBox(const char *text, const char *title, long style, wxWindow *parent) {
  // Null texts become empty ones, as a std::string can't be built from null. The handler sees the
  // same texts and style as the toolkit's box, but no parent.
  GuiMessage message{text ? text : "", title ? title : "", style};
  if (messageHandler) return messageHandler(message);
  return wxMessageBox(wxString::FromUTF8(message.text), wxString::FromUTF8(message.title), style, parent);
}

void guiSelectorHandlerSet(GuiSelectorHandler handler) { selectorHandler = std::move(handler); }

char *guiFileSelector(wxWindow *parent, const char *title, const char *directory, const char *file,
                      const char *pattern, long style) {
  return select({false, title ? title : "", directory ? directory : "", file ? file : "",
                 pattern ? pattern : "", style},
                parent);
}

char *guiBrowseForFolder(wxWindow *parent, const char *start) {
  // The true picks the folder branch of select, which doesn't use the empty file and pattern.
  return select({true, "Select a folder", start ? start : "", "", "", wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST},
                parent);
}
