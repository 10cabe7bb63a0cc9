// The "Include" page of the project configuration: the ordered include
// directories (the "!Copy" directories of a Jovial project), the C/C++
// include switches, and three modal sub-dialogs that store into the project
// at once: "Ignore Includes", "Auto Includes" and "Include Replace". The
// page itself reaches the project only through apply.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class IncludeReplacePage;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

// A list of texts with a field, "...", "Add", "Remove" and optionally "Move Up" and "Move Down": the
// shape of the directory list and of the two sub-dialogs' lists.
class IncludeListPage : public wxPanel {
 public:
  struct Shape {
    const char *listLabel, *fieldLabel;
    bool moves;           // "Move Up" and "Move Down"
    bool sorted;          // the list kept in plain character order
    bool fileNames;       // an entry is the file-name part of the text
    bool clearOnAdd;      // the field is cleared when an entry is added
    bool removeDisabled;  // "Remove" disabled until a removable entry is selected
  };
  IncludeListPage(wxWindow *parent, GuiProject *project, const wxFont &font, const Shape &shape);
  void onSelect();
  void onAdd();
  void onRemove();
  void onMove(bool up);
  virtual void onBrowse() = 0;
  void setEntries(const std::vector<std::string> &entries);
  virtual void layOut();
  void layOutList(int width, int height);  // the list, its field and buttons in the top part of the page

  const std::vector<std::string> &entries() const { return entries_; }
  wxListBox *list() const { return list_; }
  wxTextCtrl *field() const { return field_; }
  wxButton *addButton() const { return add_; }
  wxButton *removeButton() const { return remove_; }
  wxButton *moveUpButton() const { return up_; }
  wxButton *moveDownButton() const { return down_; }
  int modified = 0;

 protected:
  virtual bool removable(const std::string &) const { return true; }
  void select(int row);  // -1: none
  std::string startEntry() const;  // the field's text, else the selected (or first) entry
  void refill();
  GuiProject *project_;
  Shape shape_;
  std::vector<std::string> entries_;
  wxStaticText *listLabel_, *fieldLabel_;
  wxListBox *list_;
  wxTextCtrl *field_;
  wxButton *browse_, *add_, *remove_, *up_ = nullptr, *down_ = nullptr;
};

class IncludePage : public IncludeListPage {
 public:
  IncludePage(wxWindow *parent, GuiProject *project, const wxFont &font);
  void apply(GuiProject *project);
  void reload(GuiProject *project);
  void onBrowse() override;
  void openIncludeReplace();
  void openIgnoreIncludes();
  void openAutoIncludes();
  void layOut() override;
  // The six C/C++ switches in the table's order; empty for other languages.
  const std::vector<wxCheckBox *> &switches() const { return switches_; }
  wxCheckBox *copyRelations() const { return copyRelations_; }
  wxButton *button(const char *label) const;  // a configure button, null when this language has none

 protected:
  bool removable(const std::string &entry) const override;

 private:
  wxPoint subDialogPosition() const;
  wxFont font_;
  std::vector<wxCheckBox *> switches_;
  wxCheckBox *copyRelations_ = nullptr;
  wxButton *ignored_ = nullptr, *autos_ = nullptr, *replace_ = nullptr;
};

class IgnoreIncludesPage : public IncludeListPage {
 public:
  IgnoreIncludesPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  void apply(GuiProject *project);
  void onBrowse() override;
};

class AutoIncludesPage : public IncludeListPage {
 public:
  AutoIncludesPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  void apply(GuiProject *project);
  void onBrowse() override;
};

// The sub-dialogs' shape: 450 by 300 at the given place, a page over "Okay" and "Cancel"; run modally
// inside the constructor. "Okay" stores the page, marks the open configuration changed and asks for a full
// re-analysis, whether or not anything changed; "Cancel" and the close box store nothing.
class IncludeSubDialog : public wxDialog {
 public:
  wxWindow *page() const { return page_; }

 protected:
  IncludeSubDialog(wxWindow *parent, const char *title, const wxFont *font, int x, int y);
  void run(wxWindow *page);
  virtual void store() = 0;
  wxPanel *panel() const { return panel_; }  // the page's parent, in the dialog font
  GuiProject *project_ = nullptr;

 private:
  void layOut();
  wxPanel *panel_;
  wxWindow *page_ = nullptr;
  wxButton *okay_, *cancel_;
};

class IgnoreIncludesDialog : public IncludeSubDialog {
 public:
  IgnoreIncludesDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y);

 private:
  void store() override;
};

class AutoIncludesDialog : public IncludeSubDialog {
 public:
  AutoIncludesDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y);

 private:
  void store() override;
};

class IncludeReplaceDialog : public IncludeSubDialog {
 public:
  IncludeReplaceDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y);

 private:
  void store() override;
};
