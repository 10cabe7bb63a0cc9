// The "Sources" page of the project configuration: directories searched
// for the files that match the filter patterns (optionally through every
// sub-directory, leaving out what the exclude patterns name), files dropped
// onto the page, and the tree in which the user ticks the files analysed.
// Paths are in the file module's form.
#pragma once

#include <wx/panel.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

class GuiProject;
class SourcesTree;
class StatusDialog;
class wxButton;
class wxFrame;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

// What a directory search keeps for the whole process: the depth question was asked, and answered No.
// The window the page stands in, as the page asks it: the Project Configuration window supplies it
// (unsupplied: no window, and status lines and button states go nowhere).
struct SourcesPageWindow {
  wxFrame *(*window)();                // the open window, or null
  void (*status)(const char *text);    // its status line
  void (*enableButtons)(bool enable);  // its Save and Cancel
};
void sourcesPageWindowSet(const SourcesPageWindow *window);

struct SourcesSearchState {
  int depthWarned = 0, searchStopped = 0;
};
SourcesSearchState &guiSourcesSearchState();
// The Ada, Java and Pascal sources of the "Standard" library, kept out of the tree and put back on apply.
std::vector<std::string> &guiStandardLibrarySources();

class SourcesPage : public wxPanel {
 public:
  SourcesPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  ~SourcesPage() override;
  static SourcesPage *current();  // the last one built, whose Filter and Exclude fields a search reads

  void refresh(GuiProject *project);
  void addDirectory(const char *path);
  // Directories entered once, by device and inode (a link back to an ancestor is not entered again).
  using Visited = std::set<std::pair<unsigned long, unsigned long>>;
  void runSearch(const std::string &directory, bool subdirs, Visited &visited);
  void searchDirectory(const std::string &directory, bool subdirs, Visited &visited, std::vector<std::string> &found);
  std::vector<std::string> filesInDirectory(const std::string &directory);
  void onDropFiles(const std::vector<std::string> &paths);
  void apply(GuiProject *project);
  void onBrowse();
  void onDirectoryEnter();
  void layOut();

  SourcesTree *tree() const { return tree_; }
  wxTextCtrl *directoryField() const { return directory_; }
  wxTextCtrl *filterField() const { return filter_; }
  wxTextCtrl *excludeField() const { return exclude_; }
  wxCheckBox *subdirsBox() const { return subdirs_; }
  wxButton *addButton() const { return add_; }
  wxButton *browseButton() const { return browse_; }
  StatusDialog *searchStatus() const { return searchStatus_; }
  int sourcesChanged = 0;

 private:
  void enableSearchControls(bool enable);
  void enableDialogButtons(bool enable);
  void setStatusLine(const char *text);
  GuiProject *project_;
  wxStaticText *directoryLabel_, *filterLabel_, *excludeLabel_;
  wxTextCtrl *directory_, *filter_, *exclude_;
  wxCheckBox *subdirs_;
  wxButton *add_, *browse_;
  wxPanel *treePanel_;
  SourcesTree *tree_;
  StatusDialog *searchStatus_ = nullptr;
  std::string aborted_;  // the cancelled search's text, kept in the title after the found files are added
};
