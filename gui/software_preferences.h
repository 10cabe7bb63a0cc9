// The software preferences (section OPTIONS of the preferences file): the
// programs that open web pages and PDF documents, whether a finished
// generation opens its site, and how much of the publisher's messages the
// report log shows; with the dialog that edits them and a clickable label.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>

class SettingsFile;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

void guiSoftwarePreferencesUse(SettingsFile *preferences);  // the start-up's preferences; borrowed
const char *appHtmlBrowser();  // HTML_BROWSER, null when unset; valid until the next call
const char *appPdfBrowser();   // PDF_BROWSER

// "Software Preferences": runs modally inside the constructor; "&Okay" stores, "&Cancel" and the close box
// store nothing.
class SoftwarePreferencesDialog : public wxDialog {
 public:
  SoftwarePreferencesDialog(wxWindow *parent, SettingsFile *preferences, const wxFont *font);

 private:
  void save();
  void browse(wxTextCtrl *field, const char *title);
  void layOutBrowsers();

  SettingsFile *preferences_;
  wxPanel *browsers_ = nullptr;
  wxTextCtrl *html_ = nullptr, *pdf_ = nullptr;
  wxWindow *htmlBrowse_ = nullptr, *pdfBrowse_ = nullptr;
  wxCheckBox *autoLaunch_ = nullptr;
  wxChoice *logLevel_ = nullptr;
};

// A label in blue that opens its target with the program (guiLaunch) when clicked.
class HyperlinkLabel : public wxPanel {
 public:
  HyperlinkLabel(wxWindow *parent, const char *program, const char *label, const char *target, int x, int y,
                 const wxFont *font);

 private:
  std::string program_, label_, target_;
  wxFont font_;
};
