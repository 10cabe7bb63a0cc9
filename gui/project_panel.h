// Step 0 of the main wizard: the recent projects, and creating, opening,
// configuring and closing the one open project. The panel owns the
// preferences from its construction on; its destructor deletes them, which
// writes the preferences file.
#pragma once

#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class SettingsFile;
class wxButton;
class wxListBox;
class wxStaticText;

// What the panel asks of the frame that holds it.
class ProjectPanelHost {
 public:
  virtual ~ProjectPanelHost() = default;
  virtual void projectOpened() = 0;  // recent list, output folder, report list, title
  virtual void updateStep() = 0;
  virtual void nextStep() = 0;       // a double click in the list
  virtual wxFrame *frame() = 0;
  virtual const wxFont &applicationFont() const = 0;
};

class ProjectPanel : public wxPanel {
 public:
  ProjectPanel(wxWindow *parent, ProjectPanelHost *host, SettingsFile *preferences);  // takes the preferences
  ~ProjectPanel() override;

  void openProject(const char *path, int isNew);
  void createProject(const char *path);
  void closeProject();
  void addRecent(const char *path);  // null: refill only
  void rememberRecent();
  GuiProject *currentProject() const { return project_; }
  const std::vector<std::string> &recent() const { return recent_; }  // oldest first
  std::string selected() const;  // the list box's selection, "" for none
  void updateButtons();
  void newProject();  // the "New" button
  void configure();   // the "Configure..." button
  void browse();      // the "Browse" button
  void remove();      // the "Remove" button
  void closeConfigDialog();  // as its Cancel
  SettingsFile *preferences() const { return preferences_; }
  wxListBox *list() const { return list_; }

 private:
  void layOut();
  void fill();
  void carryColours();
  void openConfigDialog();

  SettingsFile *preferences_;
  GuiProject *project_ = nullptr;
  ProjectPanelHost *host_;
  wxStaticText *prompt_ = nullptr, *selection_ = nullptr;
  std::vector<std::string> recent_;
  wxListBox *list_ = nullptr;
  wxButton *remove_ = nullptr, *new_ = nullptr, *browse_ = nullptr, *configure_ = nullptr;
};
