// The metrics the published metrics pages show, in their order, and how
// their files are labelled: the rules of the two lists, and the dialog that
// edits them in its configuration mode ("Metrics Configuration") or its
// export mode ("Export Metrics", which also asks for an output file).
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

// The available and the selected metrics. Rows move into the other list before its first row that
// compares greater than or equal (byte-wise), or at its end; neither list is ever re-sorted.
struct MetricLists {
  MetricLists(const std::vector<std::string> &all, const std::vector<std::string> &chosen);
  std::vector<std::string> available, selected;
  int add(const std::vector<int> &rows);     // the available row to select afterwards, -1 for none
  int remove(const std::vector<int> &rows);  // the selected row to select afterwards, -1 for none
  int moveUp(int row);                       // the row's new place
  int moveDown(int row);
};
void guiMetricInsert(std::vector<std::string> &rows, const std::string &name);

struct MetricButtons {
  bool add = false, remove = false, up = false, down = false;
};
MetricButtons guiMetricButtons(int availableChosen, const std::vector<int> &selectedRows, int selectedCount);

class MetricsOptionsPanel : public wxPanel {
 public:
  MetricsOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont *font, int exportMode);
  void store();
  void add();
  void remove();
  void moveUp();
  void moveDown();
  void chose(wxListBox *list);  // rows chosen in a list: the other's cleared, the buttons updated
  void updateButtons();
  void browse();

  wxListBox *availableList() const { return available_; }
  wxListBox *selectedList() const { return selected_; }
  wxCheckBox *declaredInFile() const { return declaredIn_; }
  wxCheckBox *declaredFileLine() const { return declaredLine_; }
  wxTextCtrl *saveAs() const { return saveAs_; }
  int fittedWidth = 600, fittedHeight = 300;

 private:
  void show();
  std::vector<int> rowsChosen(wxListBox *list) const;

  GuiProject *project_;
  int exportMode_;
  MetricLists lists_;
  wxTextCtrl *saveAs_ = nullptr;
  wxCheckBox *titles_ = nullptr, *longNames_ = nullptr, *declaredIn_ = nullptr, *declaredLine_ = nullptr;
  wxListBox *available_ = nullptr, *selected_ = nullptr;
  wxButton *add_ = nullptr, *remove_ = nullptr, *up_ = nullptr, *down_ = nullptr;
};

class MetricsExportDialog : public wxDialog {
 public:
  // Runs modally inside the constructor. mode 0: configuration, 1: export, whose operation (or null) runs
  // after "Generate".
  MetricsExportDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int mode, void (*operation)());

 private:
  void finish(bool store, bool generate);
  MetricsOptionsPanel *panel_;
  void (*operation_)();
};
