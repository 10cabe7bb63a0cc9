// The software preferences and their dialog. The tab labels use the bold
// variant of the dialog's font; the browser fields follow the page's width.
#include "gui/software_preferences.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "base/mem.h"
#include "gui/launch.h"
#include "gui/message_box.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

namespace {

// Borrowed, not owned. The object must stay alive until guiSoftwarePreferencesUse replaces it or
// sets it to null; while it is null both getters below return null.
SettingsFile *softwarePreferences = nullptr;

// The value is copied into the caller's string and the result points into it, so the pointer lasts
// only until that string changes. A missing key gives null, which callers can tell apart from an
// empty value.
const char *optionText(const char *key, std::string &kept) {
  if (!softwarePreferences || !softwarePreferences->getText("OPTIONS", key, &kept)) return nullptr;
  return kept.c_str();
}

// Only spaces at the front are dropped: "  viewer " becomes "viewer ". Text made of spaces alone
// has no first non-blank, so the whole of it is erased, and save() takes the empty result as a
// wish to remove the key.
std::string withoutLeadingBlanks(const wxString &value) {
  std::string text = value.utf8_string();
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return text;
}

enum { kHtmlBrowse = 1001, kPdfBrowse, kOkay, kCancel };

}  // namespace

void guiSoftwarePreferencesUse(SettingsFile *preferences) { softwarePreferences = preferences; }

// Each getter has a static string of its own, so asking for one browser leaves the pointer
// returned for the other intact.
const char *appHtmlBrowser() {
  static std::string kept;
  return optionText("HTML_BROWSER", kept);
}

const char *appPdfBrowser() {
  static std::string kept;
  return optionText("PDF_BROWSER", kept);
}

// The modal loop runs as the last step here, so the dialog is already closed when construction
// ends. Null preferences are accepted: the fields then show their defaults and save() does
// nothing.
SoftwarePreferencesDialog::SoftwarePreferencesDialog(wxWindow *parent, SettingsFile *preferences, const wxFont *font)
    : wxDialog(parent, wxID_ANY, "Software Preferences", wxDefaultPosition, wxSize(460, 230)),
      preferences_(preferences) {
  const wxFont base = font ? *font : guiFont(10, GUI_FONT_SWISS, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  wxFont bold = base;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  auto *notebook = new wxNotebook(this, wxID_ANY, wxPoint(5, 5), wxSize(440, 150));
  notebook->SetFont(bold);

  std::string value;
  browsers_ = new wxPanel(notebook);
  // The notebook carries the bold font for its tab labels, so each page is set back to the base
  // font before its controls are created.
  browsers_->SetFont(base);
  new wxStaticText(browsers_, wxID_ANY, "Html Browser:", wxPoint(10, 10));
  html_ = new wxTextCtrl(browsers_, wxID_ANY, "", wxPoint(10, 30), wxSize(300, -1));
  if (preferences_ && preferences_->getText("OPTIONS", "HTML_BROWSER", &value)) html_->SetValue(wxString::FromUTF8(value));
  htmlBrowse_ = new wxButton(browsers_, kHtmlBrowse, "...", wxDefaultPosition, wxSize(30, -1));
  new wxStaticText(browsers_, wxID_ANY, "Pdf  Browser:", wxPoint(10, 65));
  pdf_ = new wxTextCtrl(browsers_, wxID_ANY, "", wxPoint(10, 85), wxSize(300, -1));
  if (preferences_ && preferences_->getText("OPTIONS", "PDF_BROWSER", &value)) pdf_->SetValue(wxString::FromUTF8(value));
  pdfBrowse_ = new wxButton(browsers_, kPdfBrowse, "...", wxDefaultPosition, wxSize(30, -1));
  // Bound only after both fields and both buttons exist, because layOutBrowsers() uses all four.
  // Skip() lets the panel's normal size handling run as well.
  browsers_->Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOutBrowsers();
    event.Skip();
  });
  notebook->AddPage(browsers_, "Browsers");

  auto *options = new wxPanel(notebook);
  options->SetFont(base);
  autoLaunch_ = new wxCheckBox(options, wxID_ANY, "Automatically launch report on completion", wxPoint(10, 10));
  // getInt leaves its variable alone when the key is missing, so these are the defaults: launch
  // on, level "normal".
  int launch = 1, level = 1;
  if (preferences_) {
    preferences_->getInt("OPTIONS", "AUTO_LAUNCH", launch);
    preferences_->getInt("OPTIONS", "LOG_LEVEL", level);
  }
  autoLaunch_->SetValue(launch != 0);
  new wxStaticText(options, wxID_ANY, "Logging level of detail: ", wxPoint(10, 45));
  const wxString levels[] = {"verbose", "normal", "quiet"};
  logLevel_ = new wxChoice(options, wxID_ANY, wxPoint(180, 40), wxDefaultSize, 3, levels);
  // The stored number is the index into the list above (0 verbose, 1 normal, 2 quiet), so the
  // order of the names must not change. A value outside it, such as 7, shows as "normal", and Okay
  // then stores 1.
  logLevel_->SetSelection(level >= 0 && level <= 2 ? level : 1);
  notebook->AddPage(options, "Options");

  new wxButton(this, kOkay, "&Okay", wxPoint(120, 165));
  new wxButton(this, kCancel, "&Cancel", wxPoint(250, 165));
  // Button clicks are command events and travel up from the page to the dialog, so the browse
  // buttons can be handled here by their ids.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(html_, "Select Browser"); }, kHtmlBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(pdf_, "Select Pdf Browser"); }, kPdfBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    save();
    EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  // The Cancel button has its own id instead of wxID_CANCEL, so the close box is bound to end the
  // modal loop itself.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { EndModal(wxID_CANCEL); });
  layOutBrowsers();
  if (WindowManager::instance())
    WindowManager::instance()->placeDialog(this, parent);
  else
    CentreOnParent();
  ShowModal();
}

// "field" is the right edge of the text fields, not their width. A page 430 wide gives 385: the
// text runs from 10 to 385 and the button from 390 to 420. The floor of 40 keeps the text width
// positive on a very narrow page.
void SoftwarePreferencesDialog::layOutBrowsers() {
  const int width = browsers_->GetClientSize().GetWidth();
  const int field = std::max(width - 45, 40);
  for (auto [text, button] : {std::pair<wxTextCtrl *, wxWindow *>{html_, htmlBrowse_}, {pdf_, pdfBrowse_}}) {
    const wxRect at = text->GetRect();
    text->SetSize(at.x, at.y, field - at.x, -1);
    button->SetSize(field + 5, at.y, 30, at.height);
  }
}

// The returned path belongs to this method and is released with memFree once the field has its
// copy. A null result leaves the field as it was, and nothing is stored before save().
void SoftwarePreferencesDialog::browse(wxTextCtrl *field, const char *title) {
  if (char *chosen = guiFileSelector(this, title, nullptr, nullptr, "*.*", 0)) {
    field->SetValue(wxString::FromUTF8(chosen));
    memFree(chosen, "SoftwarePreferencesDialog::browse");
  }
}

void SoftwarePreferencesDialog::save() {
  if (!preferences_) return;
  const struct {
    wxTextCtrl *field;
    const char *key;
  } browsers[] = {{html_, "HTML_BROWSER"}, {pdf_, "PDF_BROWSER"}};
  for (const auto &b : browsers) {
    const std::string program = withoutLeadingBlanks(b.field->GetValue());
    // Removing the key, where an empty value could be stored, makes the matching getter return
    // null again.
    if (program.empty())
      preferences_->removeKey("OPTIONS", b.key);
    else
      preferences_->setString("OPTIONS", b.key, program.c_str());
  }
  preferences_->setInt("OPTIONS", "AUTO_LAUNCH", autoLaunch_->GetValue() ? 1 : 0);
  preferences_->setInt("OPTIONS", "LOG_LEVEL", logLevel_->GetSelection());
}

HyperlinkLabel::HyperlinkLabel(wxWindow *parent, const char *program, const char *label, const char *target, int x,
                               int y, const wxFont *font)
    : wxPanel(parent, wxID_ANY, wxPoint(x, y)),
      program_(program ? program : ""),
      label_(label ? label : ""),
      target_(target ? target : ""),
      font_(font ? *font : guiFont(12, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_BOLD)) {
  SetFont(font_);
  int w = 0, h = 0;
  // The extent is measured in the font set just above, the same one the paint handler uses, so the
  // panel is exactly as large as its text and the clickable area matches it.
  GetTextExtent(wxString::FromUTF8(label_), &w, &h);
  SetSize(w, h);
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
    wxPaintDC dc(this);
    dc.SetFont(font_);
    dc.SetTextForeground(wxColour(0, 0, 255));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(wxString::FromUTF8(label_), 0, 0);
  });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent &) {
    // Leading spaces are skipped at the click and target_ stays unchanged; a target of spaces
    // alone is passed on as an empty string.
    const size_t start = target_.find_first_not_of(' ');
    guiLaunch(program_.c_str(), start == std::string::npos ? "" : target_.c_str() + start);
  });
}
