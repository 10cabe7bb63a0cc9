// Where the site is published and two small configuration windows: the
// dialog "Configure output options" with its output directory check,
// "Configure: Globals Used" and "Configure: Table Of Contents" with its
// header size check. The two checks are plain functions.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>

#include "gui/config_window.h"

class GuiProject;
class SettingsFile;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

// A field checked before it is stored: the trimmed text, or the message box to show.
struct GuiFieldCheck {
  bool ok = false;
  std::string value;             // the text without leading and trailing blanks
  std::string message, caption;  // when refused
};
// The output directory must be given and absolute (it begins with "/").
GuiFieldCheck guiCheckOutputDirectory(const std::string &text);
// The header size must be decimal digits only, not empty and not zeros only.
GuiFieldCheck guiCheckHeaderSize(const std::string &text);

class OutputOptionsPanel : public wxPanel {
 public:
  OutputOptionsPanel(wxWindow *parent, wxPoint at, GuiProject *project, const wxFont &font);
  int check();  // 1 when the directory is acceptable, else the message was shown
  int save();   // 0 without storing when the check fails
  void browse();
  void updateServer();
  wxTextCtrl *directory() const { return directory_; }
  wxCheckBox *purge() const { return purge_; }
  wxCheckBox *server() const { return server_; }
  wxTextCtrl *cgiBin() const { return cgiBin_; }
  wxTextCtrl *publish() const { return publish_; }
  wxButton *browseButton() const { return browse_; }

 private:
  GuiProject *project_;
  wxTextCtrl *directory_, *cgiBin_, *publish_;
  wxCheckBox *purge_, *server_;
  wxButton *browse_;
};

class OutputOptionsDialog : public wxDialog {
 public:
  OutputOptionsDialog(wxWindow *parent, GuiProject *project, const wxFont *font);  // runs modally
  OutputOptionsPanel *page() const { return page_; }

 private:
  OutputOptionsPanel *page_;
};

class GlobalsUsedPanel : public wxPanel {
 public:
  GlobalsUsedPanel(wxWindow *parent, GuiProject *project, const wxFont &font);
  int save();
  wxCheckBox *comments() const { return comments_; }

 private:
  wxCheckBox *comments_;
};

class GlobalsUsedConfigDialog : public ConfigWindow {
 public:
  GlobalsUsedConfigDialog(wxWindow *parent, SettingsFile *preferences, GuiProject *project, const wxFont *font);
  ~GlobalsUsedConfigDialog() override;
  static GlobalsUsedConfigDialog *open();
  GlobalsUsedPanel *optionsPage() const { return page_; }

 private:
  bool savePages() override;
  GlobalsUsedPanel *page_ = nullptr;
};

class TocPanel : public wxPanel {
 public:
  TocPanel(wxWindow *parent, SettingsFile *preferences, GuiProject *project, const wxFont &font);
  int save();  // 0 when the size was refused
  void browse();
  void layOut();
  wxTextCtrl *headerFile() const { return file_; }
  wxTextCtrl *headerSize() const { return size_; }
  wxButton *browseButton() const { return browse_; }

 private:
  SettingsFile *preferences_;
  wxTextCtrl *file_, *size_;
  wxButton *browse_;
  wxWindow *sizeLabel_;
};

class TocConfigDialog : public ConfigWindow {
 public:
  TocConfigDialog(wxWindow *parent, SettingsFile *preferences, GuiProject *project, const wxFont *font);
  ~TocConfigDialog() override;
  static TocConfigDialog *open();
  TocPanel *optionsPage() const { return page_; }

 private:
  bool savePages() override;
  TocPanel *page_ = nullptr;
};
