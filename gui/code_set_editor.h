// The code set editor: creating a code set under a typed name, and the one
// window that ticks which of the project's sources belong to a set. The
// changes go into the project's code set table in memory; they reach the
// file with the project's next settings write.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

class FileTreeCanvas;
class GuiProject;
class wxButton;

// Asks for a name and creates that empty set, then opens the editor on it; 1 when a set was created.
int guiCodeSetCreate(wxWindow *parent, GuiProject *project, const wxFont *font);
// Opens the editor on a set; when it is open already, it is shown again on its own set.
void guiCodeSetEdit(wxWindow *parent, GuiProject *project, const char *name, const wxFont *font);
void guiCodeSetEditorClose();  // as "Cancel"
// A typed name clashes with an existing set when it is equal without regard to case (leading blanks count),
// as the code set table compares names.
bool guiCodeSetExists(const std::string &name);

class CodeSetPanel : public wxPanel {
 public:
  CodeSetPanel(wxWindow *parent, GuiProject *project, const char *name, const wxFont &font);
  FileTreeCanvas *tree() const { return tree_; }
  const std::string &name() const { return name_; }
  void layOut();

 private:
  std::string name_;
  GuiProject *project_;
  FileTreeCanvas *tree_;
};

class CodeSetEditorFrame : public wxFrame {
 public:
  CodeSetEditorFrame(wxWindow *parent, GuiProject *project, const char *name, const wxFont *font);
  static CodeSetEditorFrame *open();  // the open editor, or null
  void save();
  void cancel();
  CodeSetPanel *codeSet() const { return codeSet_; }

 private:
  void layOut();
  void closeEditor();
  wxPanel *panel_, *inner_;
  CodeSetPanel *codeSet_;
  wxButton *save_, *cancel_;
};
