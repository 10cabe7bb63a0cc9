// The "Project Configuration" window: a modeless frame over the open
// project with a row of tabs, one page per tab, a one-field status line and
// "Save" and "Cancel". The frame and its "Sources" page (tab 1) are shared by
// every edition; an edition adds its tabs and pages and overrides the apply
// step. There is at most one such window in the process.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class ProjectConfigDialog;
class SourcesPage;
class wxButton;
class wxFont;
class wxKeyEvent;
class wxNotebook;

using ProjectConfigChanged = void (*)(ProjectConfigDialog *dialog);  // after a Save that changed something
// The window of this edition over the project, opened at a tab. While one is open it is brought to the
// front and returned, and nothing is built.
ProjectConfigDialog *guiProjectConfigDialogCreate(wxFrame *parent, int initialTab, GuiProject *project,
                                                  ProjectConfigChanged changed, const wxFont *font);
int guiProjectConfigDialogBuilt();  // 1 while an open dialog has finished building

// The panel every tabbed window puts under its tabs.
class TabPanel : public wxPanel {
 public:
  TabPanel(wxWindow *parent, const wxPoint &position, const wxSize &size);
};

class ProjectConfigDialog : public wxFrame {
 public:
  struct Tab {
    int id;
    std::string label;
    wxWindow *page;
  };

  ProjectConfigDialog(wxFrame *parent, int initialTab, GuiProject *project, ProjectConfigChanged changed,
                      const wxFont *font);
  ~ProjectConfigDialog() override;
  static ProjectConfigDialog *open();  // the open dialog, or null

  // The edition's apply step: every page into the project. False when a page refused its values;
  // *reparse set when the changes need a full re-analysis.
  virtual bool applyPages(int *reparse);
  void onSave();
  void onCancel();
  bool onKey(const wxKeyEvent &event);  // TAB moves the focus through the selected page
  void layOut();

  // Tabs: a page made on tabView() is attached under an id; the first attached is shown first.
  bool addTab(int id, const char *label, wxWindow *page);
  void selectTab(int id);
  int selectedTab() const;
  wxWindow *pageOf(int id) const;
  const std::vector<Tab> &tabs() const { return tabs_; }
  void setStatus(const char *text);
  std::string statusText() const;

  wxNotebook *tabView() const { return tabView_; }
  SourcesPage *sourcesPage() const { return sourcesPage_; }
  wxButton *saveButton() const { return save_; }
  wxButton *cancelButton() const { return cancel_; }
  const wxFont &font() const { return font_; }

  GuiProject *project;
  ProjectConfigChanged changedCallback;
  int changed = 0, built = 0;

 private:
  void closeDialog();
  wxFont font_;
  TabPanel *panel_ = nullptr;
  wxNotebook *tabView_ = nullptr;
  wxButton *save_ = nullptr, *cancel_ = nullptr;
  SourcesPage *sourcesPage_ = nullptr;
  std::vector<Tab> tabs_;
  bool closing_ = false;
};
