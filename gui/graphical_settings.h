// The "Graphical Settings" dialog: the tab "View Options" (the graph views'
// default options) and the tab "Filters" (the project's graphic filters,
// listed, added, modified, removed and switched on and off), and the dialog
// that adds or modifies one filter. Every filter change reaches the project
// settings at once through the filter set; only "&Cancel" takes it back.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "qgraph/view_menu.h"

class GuiProject;
class SettingsFile;
class ViewOptionsPanel;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxTextCtrl;

// A row of the filter list: the text, " - " and the criterion's label, " - " and the action's (a number
// outside 1 to 3 adds nothing).
std::string guiFilterRowText(int criterion, const char *text, int action);

// Which of the Filters page's controls are enabled.
struct FilterButtons {
  bool list, add, modify, remove, removeAll;
  bool operator==(const FilterButtons &) const = default;
};
FilterButtons guiFilterButtons(bool enabled, bool rowSelected, int rows);

class FiltersPanel : public wxPanel {
 public:
  FiltersPanel(wxWindow *parent, const wxRect &rect, GuiProject *project, const wxFont *font);

  void takeSnapshot();
  void fillList();
  void updateButtons();
  void removeSelected();
  void removeAll();
  void saveEnabled();
  void restoreSnapshot();
  void openFilter(int index);  // the filter dialog for the filter at that row, or -1 for a new one

  int modified() const { return modified_; }
  wxCheckBox *enableBox() const { return enable_; }
  wxListBox *list() const { return list_; }
  wxButton *button(const char *label) const;  // "New", "Modify", "Remove", "Remove All"

 private:
  void placeControls();
  void removeEvery();

  ViewFilterSet filters_;
  const wxFont *font_;
  int modified_ = 0;
  std::vector<int> criteria_, actions_;
  std::vector<std::string> texts_;
  wxCheckBox *enable_;
  wxListBox *list_;
  wxButton *new_, *modify_, *remove_, *removeAll_;
};

class GraphicalSettingsDialog : public wxDialog {
 public:
  using Applied = void (*)(GraphicalSettingsDialog *dialog);
  // Builds and runs the dialog; returns when it is closed. tab: 1 "View Options", 2 "Filters".
  GraphicalSettingsDialog(wxWindow *parent, GuiProject *project, const wxFont *font, SettingsFile *preferences,
                          const char *viewName, int tab, Applied applied);

  int apply();  // stores both pages; 1
  ViewOptionsPanel *viewOptions() const { return viewOptions_; }
  FiltersPanel *filters() const { return filters_; }

 private:
  void finish(bool cancelled);

  GuiProject *project_;
  wxNotebook *tabs_;
  ViewOptionsPanel *viewOptions_ = nullptr;
  FiltersPanel *filters_ = nullptr;
  Applied applied_;
  bool closed_ = false;
};

class GraphicFilterDialog : public wxDialog {
 public:
  // Builds and runs the dialog; returns when it is closed. index: the filter's row, or -1 for a new one,
  // whose action, criterion (0: the last chosen) and text may be given.
  GraphicFilterDialog(wxWindow *parent, FiltersPanel *owner, const wxFont *font, int index, int action,
                      int criterion, const char *text);

  int apply();  // 1 when the filter was stored, 0 when the text is empty

 private:
  FiltersPanel *owner_;
  ViewFilterSet filters_;
  int index_;
  wxTextCtrl *text_;
  wxChoice *criteria_, *actions_;
};

// The graphic-filter editor a graph window's host opens: criterion 0 "Graphical Settings" on "Filters",
// else "Add a Graphic Filter" with the criterion and text. The project and preferences may be none.
void guiGraphicFilterEditor(wxWindow *parent, GuiProject *project, SettingsFile *preferences, const wxFont *font,
                            int criterion, const char *text);
