// A window listing the project's source files whose analysis state is not
// "unchanged", modal over the other windows while it is open. No command
// of the program opens it.
#pragma once

#include <wx/frame.h>

class GuiProject;
class wxButton;
class wxListBox;
class wxPanel;
class wxStaticText;

class UpdatedSourcesFrame : public wxFrame {
 public:
  // showAgain: the window shown again when this one closes (may be null).
  UpdatedSourcesFrame(wxWindow *showAgain, GuiProject *project, const wxFont *font);
  void check();
  void layOut();
  wxListBox *list() const { return list_; }
  wxStaticText *label() const { return label_; }
  wxStaticText *heading() const { return heading_; }
  wxButton *closeButton() const { return close_; }
  int busy = 0;

 private:
  wxWindow *showAgain_;
  GuiProject *project_;
  wxPanel *panel_;
  wxStaticText *label_, *heading_;
  wxListBox *list_;
  wxButton *close_;
};
