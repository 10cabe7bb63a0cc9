// "Configure: ApiDoc": which entities the API documentation documents, how
// comments are associated, what the descriptions show and whether an HTML
// Help file is compiled, with the name of its compiler for the program's
// run; and a "Formatting" page whose controls stay hidden while their
// loaded values are stored back.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "gui/config_window.h"

class GuiProject;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxTextCtrl;

class ApiDocOptionsPanel : public wxPanel {
 public:
  ApiDocOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  void updateStates();
  // In the order shown: classes, derivations, protected members, global functions, global objects,
  // namespaces, types, parameter details, parameter names, HTML Help output.
  const std::vector<wxCheckBox *> &boxes() const { return boxes_; }
  wxChoice *association() const { return association_; }
  wxTextCtrl *compiler() const { return compiler_; }

 private:
  std::vector<wxCheckBox *> boxes_;
  wxChoice *association_;
  wxTextCtrl *compiler_;
};

class ApiDocFormattingPanel : public wxPanel {
 public:
  ApiDocFormattingPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  wxChoice *pageSize() const { return pageSize_; }
  wxRadioBox *orientation() const { return orientation_; }
  const std::vector<wxTextCtrl *> &fields() const { return fields_; }  // top, bottom, left, right, tab size

 private:
  wxChoice *pageSize_;
  wxRadioBox *orientation_;
  std::vector<wxTextCtrl *> fields_;
};

class ApiDocConfigDialog : public ConfigWindow {
 public:
  ApiDocConfigDialog(wxWindow *parent, int initialTab, GuiProject *project, const wxFont *font);
  ~ApiDocConfigDialog() override;
  static ApiDocConfigDialog *open();  // the registered open window, or null
  ApiDocOptionsPanel *optionsPage() const { return options_; }
  ApiDocFormattingPanel *formattingPage() const { return formatting_; }

 private:
  bool savePages() override;
  ApiDocOptionsPanel *options_ = nullptr;
  ApiDocFormattingPanel *formatting_ = nullptr;
};
