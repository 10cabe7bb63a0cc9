/*
 * Provides the frame shared by configuration windows: a notebook with one holder panel per tab,
 * and Save and Cancel below it. Call addTabs() first, then attachPage() for the pages made on the
 * holders, and finish() last, which lays everything out, makes the frame modal and shows it. The
 * ids, holders and pages are parallel arrays, a page being null until attached. Save, Cancel and
 * the frame's close button all end in closeWindow().
 */
#include "gui/config_window.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "gui/toolkit.h"

namespace {

constexpr int kButtonWidth = 70;
// Numbered above wxID_HIGHEST to keep clear of the toolkit's own ids.
enum { kSave = wxID_HIGHEST + 301, kCancel };

}  // namespace

// Reads leading digits only: "12ab" gives 12 and "ab" gives 0.
int guiDecimalOrZero(const std::string &text) { return int(std::strtol(text.c_str(), nullptr, 10)); }

// Once a first character is found, the search from the end must succeed too, so the length is at
// least 1.
std::string guiTrimmed(const std::string &text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char *const guiPageSizes[19] = {"a0",        "a1",        "a2",        "a3",        "a4",
                                      "a5",        "a6",        "b5",        "broadsheet", "executive",
                                      "ledger",    "legal",     "letter",    "tabloid",   "us-a-size",
                                      "us-b-size", "us-c-size", "us-d-size", "us-e-size"};
const char *const guiUnsetPageSize = "letter";

// Below zero it has no effect. A value of 2 lets addTabs() add two tabs and makes it fail at the
// third.
int ConfigWindow::refuseTabFrom = -1;

ConfigWindow::ConfigWindow(wxWindow *parent, const std::string &subject, const wxFont *font)
    : wxFrame(parent, wxID_ANY, wxString::FromUTF8("Configure: " + subject), wxDefaultPosition, wxSize(640, 480)),
      font_(font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL)) {
  panel_ = new wxPanel(this);
  panel_->SetFont(font_);
  save_ = new wxButton(panel_, kSave, "Save");
  cancel_ = new wxButton(panel_, kCancel, "Cancel");
  for (wxButton *button : {save_, cancel_}) {
    button->SetFont(font_);
    button->SetSize(kButtonWidth, button->GetBestSize().GetHeight());
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { save(); }, kSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { cancel(); }, kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { closeWindow(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    // Size events can arrive before the pages are in place, so they are ignored until finish()
    // sets built.
    if (built) layOut();
    event.Skip();
  });
}

// Releases the modal state also when the frame is destroyed without passing through closeWindow().
ConfigWindow::~ConfigWindow() { guiFrameModal(this, false); }

int ConfigWindow::tabHeight() const {
  wxClientDC dc(panel_);
  dc.SetFont(panel_->GetFont());
  return dc.GetTextExtent("AaBbCcGgYyqQZj").GetHeight() + 5;
}

// On failure the tabs added so far stay, and the three arrays still match them.
bool ConfigWindow::addTabs(const std::vector<ConfigTab> &tabs) {
  tabs_ = new wxNotebook(panel_, wxID_ANY);
  tabs_->SetFont(font_.Bold());
  for (const ConfigTab &tab : tabs) {
    if (refuseTabFrom >= 0 && int(ids_.size()) >= refuseTabFrom) return false;
    auto *holder = new wxPanel(tabs_);
    holder->SetFont(font_);
    if (!tabs_->AddPage(holder, tab.label)) {
      // A refused holder is not a notebook page, so it is destroyed here.
      holder->Destroy();
      return false;
    }
    ids_.push_back(tab.id);
    holders_.push_back(holder);
    pages_.push_back(nullptr);
    // The notebook can resize a holder on its own, so its page is fitted here as well as in
    // layOut(). The index is looked up at the event, and a holder without a page is passed over.
    holder->Bind(wxEVT_SIZE, [this, holder](wxSizeEvent &event) {
      const size_t index = size_t(std::find(holders_.begin(), holders_.end(), holder) - holders_.begin());
      if (index < pages_.size() && pages_[index]) {
        const wxSize size = holder->GetClientSize();
        pages_[index]->SetSize(20, 10, std::max(size.GetWidth() - 40, 1), std::max(size.GetHeight() - 20, 1));
        pagesResized();
      }
      event.Skip();
    });
  }
  return true;
}

wxWindow *ConfigWindow::pageParent(int index) const {
  return index >= 0 && index < int(holders_.size()) ? holders_[size_t(index)] : nullptr;
}

wxPanel *ConfigWindow::page(int index) const {
  return index >= 0 && index < int(pages_.size()) ? pages_[size_t(index)] : nullptr;
}

// The page must not be null. It gets no size here; that comes from layOut() or the holder's next
// size event.
void ConfigWindow::attachPage(int index, wxPanel *page) {
  if (index < 0 || index >= int(pages_.size())) return;
  pages_[size_t(index)] = page;
  page->SetFont(font_);
}

// An index out of range leaves the notebook's own selection.
void ConfigWindow::finish(int initialIndex) {
  if (tabs_ && initialIndex >= 0 && initialIndex < int(tabs_->GetPageCount())) tabs_->SetSelection(size_t(initialIndex));
  built = 1;
  layOut();
  guiFrameModal(this, true);
  Show();
}

// The lowest 40 pixels belong to the buttons. In a client area of 600 by 440 with buttons 30 high,
// y is 400 + 5, Cancel starts at x 520 and Save at 440, and the notebook ends at y 400.
void ConfigWindow::layOut() {
  const wxSize client = GetClientSize();
  const int width = client.GetWidth(), height = client.GetHeight();
  panel_->SetSize(0, 0, width, height);
  const int buttonHeight = cancel_->GetSize().GetHeight();
  const int y = height - 40 + std::max(0, (40 - buttonHeight) / 2);
  cancel_->SetSize(width - 10 - kButtonWidth, y, kButtonWidth, buttonHeight);
  save_->SetSize(width - 20 - 2 * kButtonWidth, y, kButtonWidth, buttonHeight);
  if (tabs_) tabs_->SetSize(5, 5, std::max(width - 10, 1), std::max(height - 45, 1));
  for (size_t i = 0; i < holders_.size(); i++)
    if (pages_[i]) {
      const wxSize size = holders_[i]->GetClientSize();
      pages_[i]->SetSize(20, 10, std::max(size.GetWidth() - 40, 1), std::max(size.GetHeight() - 20, 1));
    }
  pagesResized();
}

void ConfigWindow::save() {
  // When savePages() answers false the window stays open with its entries.
  if (!savePages()) return;
  closeWindow();
}

void ConfigWindow::cancel() { closeWindow(); }

void ConfigWindow::closeWindow() {
  // Destroy() on a frame is deferred, so another close can still arrive; the flag makes it do
  // nothing.
  if (closing_) return;
  closing_ = true;
  Hide();
  guiFrameModal(this, false);
  Destroy();
}
