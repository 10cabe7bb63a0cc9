// "Configure: Navigational/Maintenance view of Source (HTML)": how the site's
// source pages are written, the entity filter it opens with, which graph
// views are drawn, in which file type and size limits, and the syntax
// colours; the colours page also serves the code review over its own
// settings. The view-box placement and the tab size reader are plain
// functions.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <string>
#include <vector>

#include "gui/config_window.h"

class ColourTableCanvas;
class GuiProject;
class SettingsFile;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// Where view box i stands: column i mod 4 at x (i mod 4) * (widest + 10) + 15, rows rowHeight + 5 apart.
wxPoint guiViewBoxPosition(int index, int widest, int rowHeight, int top);
// The tab size field: its decimal value, 8 when empty or blank.
int guiTabSizeValue(const std::string &text);

class OptionsPanel : public wxPanel {
 public:
  OptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  static std::vector<std::string> createFilterChoices();
  void save();
  wxCheckBox *localVars() const { return localVars_; }
  wxCheckBox *colour() const { return colour_; }
  wxCheckBox *lineNumbers() const { return lineNumbers_; }
  wxTextCtrl *tabSize() const { return tabSize_; }
  wxChoice *startFilter() const { return start_; }

 private:
  wxCheckBox *localVars_, *colour_, *lineNumbers_;
  wxTextCtrl *tabSize_;
  wxChoice *start_;
};

class GraphicsPanel : public wxPanel {
 public:
  GraphicsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  void save();
  void updateStates();
  void advanced();  // the Graphical Settings dialog over the window
  wxCheckBox *generate() const { return generate_; }
  const std::vector<wxCheckBox *> &viewBoxes() const { return views_; }
  wxWindow *viewArea() const { return area_; }
  wxChoice *fileType() const { return fileType_; }
  const std::vector<wxTextCtrl *> &limits() const { return limits_; }  // X, Y, area
  wxButton *advancedButton() const { return advanced_; }
  int fittedHeight = 0;

 private:
  GuiProject *project_;
  wxFont font_;
  wxCheckBox *generate_;
  std::vector<std::string> names_;
  std::vector<wxCheckBox *> views_;
  wxScrolledWindow *area_;
  wxChoice *fileType_;
  std::vector<wxTextCtrl *> limits_;
  std::vector<wxWindow *> governed_;
  wxButton *advanced_;
};

// Where a colours page keeps its rows: the project setting (with its built-in rows) and the
// preferences section.
struct GuiColourSetting {
  int (*get)(const char ***list, int *count, int defaults);
  void (*set)(const char *const *list, int count);
  const char *section;
};
extern const GuiColourSetting guiSourceColours;  // Fv_Colors, FVSYNTAX_COLORS
extern const GuiColourSetting guiReviewColours;  // Cr_Colors, CRSYNTAX_COLORS

class SourceColorsPanel : public wxPanel {
 public:
  SourceColorsPanel(wxWindow *parent, GuiProject *project, const wxFont &font, const GuiColourSetting &setting);
  void save();
  void resetToDefaults();
  void layOut();
  ColourTableCanvas *canvas() const { return canvas_; }
  wxButton *changeButton() const { return change_; }
  wxButton *resetButton() const { return reset_; }

 private:
  GuiProject *project_;
  const GuiColourSetting &setting_;
  ColourTableCanvas *canvas_;
  wxButton *change_, *reset_;
};
using CodeReviewColorsPanel = SourceColorsPanel;

class SourceHtmlConfigDialog : public ConfigWindow {
 public:
  SourceHtmlConfigDialog(wxWindow *parent, int initialTab, GuiProject *project, const wxFont *font);
  ~SourceHtmlConfigDialog() override;
  static SourceHtmlConfigDialog *open();
  OptionsPanel *optionsPage() const { return options_; }
  GraphicsPanel *graphicsPage() const { return graphics_; }
  SourceColorsPanel *coloursPage() const { return colours_; }

 private:
  bool savePages() override;
  void pagesResized() override;
  OptionsPanel *options_ = nullptr;
  GraphicsPanel *graphics_ = nullptr;
  SourceColorsPanel *colours_ = nullptr;
};
