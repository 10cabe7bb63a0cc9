// "Configure: Code Review": the cover sheet and classification of the PDF
// code review, one PDF per file, the page format, the colours of the
// printed sources and the structure bars beside them.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "gui/config_window.h"
#include "gui/source_view_config.h"

class GuiProject;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// Reads the settings once, when constructed, so later changes to them from elsewhere don't show in
// its fields. browse() changes the text field alone, and save() is what stores it.
class CodeReviewOptionsPanel : public wxPanel {
 public:
  CodeReviewOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  void browse();
  wxTextCtrl *cover() const { return cover_; }
  wxTextCtrl *classification() const { return classification_; }
  wxCheckBox *pdfPerFile() const { return perFile_; }
  wxButton *browseButton() const { return browse_; }

 private:
  // Not owned. save() reads its preferences, so the project must outlive the page.
  GuiProject *project_;
  wxTextCtrl *cover_, *classification_;
  wxCheckBox *perFile_;
  wxButton *browse_;
};

class CodeReviewFormattingPanel : public wxPanel {
 public:
  CodeReviewFormattingPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  wxChoice *pageSize() const { return pageSize_; }
  wxRadioBox *orientation() const { return orientation_; }
  const std::vector<wxTextCtrl *> &fields() const { return fields_; }  // top, bottom, left, right, tab size
  // Known only after the constructor has placed the last field; the window reads it to choose its
  // height.
  int contentHeight = 0;

 private:
  wxChoice *pageSize_;
  wxRadioBox *orientation_;
  // The order is part of the contract, because save() matches the fields to their setters by
  // index.
  std::vector<wxTextCtrl *> fields_;
};

class StructureBarsPanel : public wxPanel {
 public:
  StructureBarsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  // Enables or disables the other four controls to follow the check box. Call it after setting the
  // box from code, as that sends no event.
  void updateStates();
  wxCheckBox *show() const { return show_; }
  wxChoice *horizontal() const { return horizontal_; }
  wxChoice *colour() const { return colour_; }
  wxTextCtrl *width() const { return width_; }
  wxTextCtrl *separation() const { return separation_; }

 private:
  wxCheckBox *show_;
  wxChoice *horizontal_, *colour_;
  wxTextCtrl *width_, *separation_;
};

class CodeReviewConfigDialog : public ConfigWindow {
 public:
  CodeReviewConfigDialog(wxWindow *parent, int initialTab, GuiProject *project, const wxFont *font);
  ~CodeReviewConfigDialog() override;
  // The window now open, or null.
  static CodeReviewConfigDialog *open();
  CodeReviewOptionsPanel *optionsPage() const { return options_; }
  CodeReviewFormattingPanel *formattingPage() const { return formatting_; }
  CodeReviewColorsPanel *coloursPage() const { return colours_; }
  StructureBarsPanel *barsPage() const { return bars_; }

 private:
  bool savePages() override;
  void pagesResized() override;
  // These four stay null when the tabs could not be added, so check for null before using the
  // accessors on such a window.
  CodeReviewOptionsPanel *options_ = nullptr;
  CodeReviewFormattingPanel *formatting_ = nullptr;
  CodeReviewColorsPanel *colours_ = nullptr;
  StructureBarsPanel *bars_ = nullptr;
};
