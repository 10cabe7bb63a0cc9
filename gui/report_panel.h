// Step 1 of the main wizard: the code sets to publish (chosen in the "Code
// Sets" dialog) and the publisher's reports, each with the window that
// configures it. The choices are project settings, written with the others.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "gui/report_configure.h"

class GuiProject;
class ProjectPanelHost;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticText;

enum { GUI_REPORT_ROWS = 7, GUI_REPORT_APIDOC_ROW = 3 };

class ReportPanel : public wxPanel {
 public:
  ReportPanel(wxWindow *parent, ProjectPanelHost *host);
  void buildReportList(GuiProject *project);
  void storeReportChoices();
  int anyReportChosen() const;
  void configureRow(int row);  // a report's "Configure..."
  void configureToc();
  void configureCodeSets();

  const std::vector<wxCheckBox *> &checkBoxes() const { return checks_; }
  const std::vector<wxButton *> &configureButtons() const { return buttons_; }  // null: none
  // What each "Configure..." opens, by report row; tests put recorders here.
  GuiConfigureFunc openers[GUI_REPORT_ROWS] = {guiConfigureSourceView, guiConfigureCodeReview, guiConfigureMetrics,
                                               guiConfigureApiDoc,     guiConfigureReports,    guiConfigureGlobalsUsed,
                                               nullptr};
  GuiConfigureFunc tocOpener = guiConfigureToc;

 private:
  void layOut();

  ProjectPanelHost *host_;
  GuiProject *project_ = nullptr;
  wxStaticText *codeSetsLabel_, *reportsLabel_, *tocLabel_;
  wxButton *codeSets_, *toc_;
  std::vector<wxCheckBox *> checks_;
  std::vector<wxButton *> buttons_;
};

// The "Select Code Sets" page: "All Source", the available and the selected code sets, and the buttons
// that move, create, modify, rename and delete them. Every change runs changed (the frame's step update).
class CodeSetChoicePanel : public wxPanel {
 public:
  CodeSetChoicePanel(wxWindow *parent, GuiProject *project, const wxFont &font, void (*changed)(void *), void *data);
  int store();  // the choice into the settings; 1 when all sources or at least one set are chosen
  void fill();
  void updateButtons();
  void add();
  void removeSelected();
  void newSet();
  void modify();
  void rename();
  void remove();
  std::string current() const;  // the available list's selection, else the selected list's; "" for none
  void click(wxListBox *list, int row);  // a click in a list: the only selection of the two
  int neededHeight() const { return height_; }

  wxCheckBox *allSources() const { return all_; }
  wxListBox *available() const { return available_; }
  wxListBox *selected() const { return selected_; }
  wxButton *button(const char *label) const;

 private:
  void layOut();
  std::vector<std::string> selectedNames() const;

  GuiProject *project_;
  wxFont font_;
  void (*changed_)(void *);
  void *data_;
  wxCheckBox *all_;
  wxListBox *available_, *selected_;
  wxStaticText *availableLabel_, *selectedLabel_;
  std::vector<wxButton *> buttons_;  // Add, Remove, New, Modify, Rename, Delete
  int height_ = 0;
};

// "Configure: Code Sets": modal over the other windows while open; no close box.
class CodeSetsFrame : public wxFrame {
 public:
  CodeSetsFrame(wxFrame *parent, GuiProject *project, const wxFont *font, void (*changed)(void *), void *data);
  void save();    // stores; closes only when something is chosen
  void cancel();  // closes; what was stored stays stored
  CodeSetChoicePanel *choice() const { return choice_; }
  static CodeSetsFrame *open();  // the open one, or null

 private:
  void layOut();
  wxPanel *panel_;
  CodeSetChoicePanel *choice_;
  wxButton *save_, *cancel_;
};
