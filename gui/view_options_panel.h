// The "View Options" page: the user's default value of every option of each
// graph view, edited per view and saved into the preferences file's per-view
// sections, from which the preference string the project keeps is made. The
// pending values of a view reach the views when the user switches views, at
// save and, through the stored defaults, at revert.
#pragma once

#include <wx/panel.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class GraphOptions;
class GuiProject;
class SettingsFile;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxStaticText;

class ViewOptionsPanel : public wxPanel {
 public:
  ViewOptionsPanel(wxWindow *parent, const wxRect &rect, const wxFont *font, SettingsFile *preferences);

  void applyShownView();                      // the pending values of the view shown, to that view
  void showView(int n);                       // n from 1 in the view list's order
  void showChoices(const std::string &option);  // the option's allowed values, its pending one selected
  void chooseValue(const std::string &value);   // the selected option's pending value; modified
  void selectView(int item);                    // as the choice does: apply the shown view, show the item's
  void save(GuiProject *project);
  void revert();

  int modified() const { return modified_; }
  int shownView() const { return shown_; }
  wxCheckBox *resetBox() const { return reset_; }
  wxChoice *viewChoice() const { return views_; }
  wxListBox *optionList() const { return options_; }
  wxListBox *choiceList() const { return choices_; }

 private:
  void placeControls();

  SettingsFile *preferences_;
  int modified_ = 0, shown_ = 0;
  std::vector<std::string> viewNames_;
  std::vector<int> defined_;
  std::vector<std::string> names_, applied_, pending_, sorted_;
  std::string selectedOption_;
  wxCheckBox *reset_ = nullptr;
  wxChoice *views_ = nullptr;
  wxListBox *options_ = nullptr, *choices_ = nullptr;
  wxStaticText *choicesLabel_ = nullptr;
  int listTop_ = 0;
};

// The stored value of the option in the section (a view's or a graph kind's), or none.
std::optional<std::string> guiGraphDefaultValue(SettingsFile *preferences, const char *section, const char *option);

// The same page over every graph kind of the graph list (views and plug-in graphs), each with its
// default options; no command shows it.
class AllGraphOptionsPanel : public wxPanel {
 public:
  AllGraphOptionsPanel(wxWindow *parent, const wxRect &rect, const wxFont *font, SettingsFile *preferences);

  void showKind(int item);                      // from 0 in the graph list's order
  void showChoices(const std::string &option);  // recorded, else stored, else default value selected
  void chooseValue(const std::string &value);   // recorded for the option of the kind shown
  void save();                                  // the section of every kind with a recorded value

  int modified() const { return modified_; }
  wxListBox *optionList() const { return options_; }
  wxListBox *choiceList() const { return choices_; }

 private:
  SettingsFile *preferences_;
  int modified_ = 0, shown_ = 0;
  std::vector<std::string> kinds_;
  std::vector<GraphOptions *> sets_;  // the graph list's
  std::map<std::pair<std::string, std::string>, std::string> recorded_;  // (kind, option) -> value
  std::string selectedOption_;
  wxChoice *choice_ = nullptr;
  wxListBox *options_ = nullptr, *choices_ = nullptr;
};
