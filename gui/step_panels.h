// Stand-in until the report and generate steps: two empty wizard panels with the operations the main frame calls.
// Step 1 chooses code sets and reports, step 2 sets the output and generates.
#pragma once

#include <wx/panel.h>

class GuiProject;

class ReportPanel : public wxPanel {
 public:
  explicit ReportPanel(wxWindow *parent) : wxPanel(parent) {}
  void buildReportList(GuiProject *) {}
  void storeReportChoices() {}
  int anyReportChosen() const { return 0; }
  void updateButtons() {}
};

class GeneratePanel : public wxPanel {
 public:
  explicit GeneratePanel(wxWindow *parent) : wxPanel(parent) {}
  void loadOutputDirectory(GuiProject *) {}
  void updateButtons() {}
};
