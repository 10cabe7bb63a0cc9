// The one way the GUI shows a message box, a file selector or a folder
// browser. Each goes through a handler that a test may set, to read what
// would be shown and answer it; without one the toolkit's own dialog runs.
#pragma once

#include <functional>
#include <string>

class wxWindow;

struct GuiMessage {
  std::string text, title;
  long style;  // the toolkit's button and icon flags (wxYES_NO, wxICON_INFORMATION ...)
};
using GuiMessageHandler = std::function<int(const GuiMessage &)>;  // answers wxYES, wxNO, wxOK, wxCANCEL
void guiMessageHandlerSet(GuiMessageHandler handler);               // empty: the toolkit's boxes
int guiMessageBox(const char *text, const char *title, long style, wxWindow *parent);

struct GuiSelector {
  bool folder;  // a folder browser, else a file selector
  std::string title, directory, file, pattern;
  long style;
};
// Answers with a path, or false for a cancel.
using GuiSelectorHandler = std::function<bool(const GuiSelector &, std::string *chosen)>;
void guiSelectorHandlerSet(GuiSelectorHandler handler);
// A new text (memFree) with the chosen file, null when cancelled.
char *guiFileSelector(wxWindow *parent, const char *title, const char *directory, const char *file,
                      const char *pattern, long style);
// "Select a folder", only directories, the start directory selected; a new text or null.
char *guiBrowseForFolder(wxWindow *parent, const char *start);
