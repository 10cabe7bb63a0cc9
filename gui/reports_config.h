// "Configure: Qorvex Reports": which analysis reports are written, the five
// report options, the colours of the annotated sources in the reports and
// how the HTML reports are split, over the open project; and the two
// stand-alone dialogs "Choose Reports" and "Report Options" made of its
// pages. The option descriptors and the colour rows are plain functions.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "gui/check_list.h"
#include "gui/config_window.h"

class ColourTableCanvas;
class GuiProject;
class SettingsFile;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// A descriptor: ":label" a text field, "|item|item...:label" a choice, anything else a check box.
struct ReportOptionDescriptor {
  enum Kind { Check, Text, Choice } kind = Check;
  std::string label;
  std::vector<std::string> items;
};
ReportOptionDescriptor guiParseOptionDescriptor(const std::string &text);

struct GuiClassColour {  // a coloured class of the project's assembler
  std::string name;
  int red = 0, green = 0, blue = 0;
};
// The rows the report colour table shows: the stored rows, else the defaults; then a row for every
// category and every coloured assembler class that no row names ("Assembly <class>").
std::vector<std::string> guiReportColourRows(const std::vector<std::string> &stored,
                                             const std::vector<std::string> &categories,
                                             const std::vector<GuiClassColour> &classes, int languageKind);
// The same for the open project: its stored rows, the database's categories and its assembler.
std::vector<std::string> guiProjectReportColourRows(const GuiProject *project);
// The rows into the project and the preferences section (keys "0" to "n-1" only).
void guiStoreColourRows(SettingsFile *preferences, const char *section, const std::vector<std::string> &rows);

class ReportOptionsPanel : public wxPanel {
 public:
  ReportOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  void save();
  struct Control {
    ReportOptionDescriptor descriptor;
    wxWindow *control;  // wxCheckBox, wxTextCtrl or wxChoice
  };
  const std::vector<Control> &controls() const { return controls_; }
  ColourTableCanvas *colours() const { return canvas_; }
  int fittedHeight = 0;

 private:
  GuiProject *project_;
  std::vector<Control> controls_;
  ColourTableCanvas *canvas_ = nullptr;
};

class ReportListPanel : public BasicPanel {
 public:
  ReportListPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  void save();
  CheckListPanel *list() const { return list_; }
  wxButton *allButton() const { return all_; }
  wxButton *noneButton() const { return none_; }

 private:
  void layOut();
  GuiProject *project_;
  CheckListPanel *list_;
  wxButton *all_, *none_;
};

class ReportHtmlPanel : public wxPanel {
 public:
  ReportHtmlPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  void save();
  void browse();  // "..."
  void updateSplit();
  wxRadioBox *option() const { return option_; }
  wxTextCtrl *split() const { return split_; }
  wxCheckBox *scripts() const { return scripts_; }
  wxTextCtrl *titlePage() const { return titlePage_; }
  wxButton *browseButton() const { return browse_; }

 private:
  GuiProject *project_;
  wxRadioBox *option_;
  wxTextCtrl *split_, *titlePage_;
  wxCheckBox *scripts_;
  wxButton *browse_;
};

class ReportsConfigDialog : public ConfigWindow {
 public:
  // The tab by its id; the report step opens the first.
  ReportsConfigDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int initialTab = 1);
  ~ReportsConfigDialog() override;
  static ReportsConfigDialog *open();  // the open window, or null
  ReportOptionsPanel *optionsPage() const { return options_; }
  ReportListPanel *listPage() const { return list_; }
  ReportHtmlPanel *htmlPage() const { return html_; }

 private:
  bool savePages() override;
  GuiProject *project_;
  ReportOptionsPanel *options_ = nullptr;
  ReportListPanel *list_ = nullptr;
  ReportHtmlPanel *html_ = nullptr;
};

// "Choose Reports" and "Report Options": modal inside their constructors.
class ChooseReportsDialog : public wxDialog {
 public:
  ChooseReportsDialog(wxWindow *parent, GuiProject *project, const wxFont *font);
  ReportListPanel *listPage() const { return list_; }

 private:
  ReportListPanel *list_;
};

class ReportOptionsDialog : public wxDialog {
 public:
  ReportOptionsDialog(wxWindow *parent, GuiProject *project, const wxFont *font);
  ReportOptionsPanel *optionsPage() const { return options_; }

 private:
  ReportOptionsPanel *options_;
};
