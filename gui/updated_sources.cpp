// The updated-files view.
#include "gui/updated_sources.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "gui/project.h"
#include "gui/toolkit.h"

// Shows a project's changed source files in a frame that is made modal while it is open. The
// constructor builds the controls and shows the frame; the list stays empty until check fills it
// from the project's change summary. While check runs, busy holds back closing.
UpdatedSourcesFrame::UpdatedSourcesFrame(wxWindow *showAgain, GuiProject *project, const wxFont *font)
    : wxFrame(nullptr, wxID_ANY, "Updated Project Source Files", wxPoint(300, 300), wxSize(500, 300)),
      showAgain_(showAgain),
      project_(project) {
  guiFrameModal(this, true);
  panel_ = new wxPanel(this);
  if (font) panel_->SetFont(*font);
  heading_ = new wxStaticText(panel_, wxID_ANY, "", wxPoint(10, 2));
  label_ = new wxStaticText(panel_, wxID_ANY, "Checking files.....", wxPoint(10, 20));
  list_ = new wxListBox(panel_, wxID_ANY, wxPoint(10, 40), wxSize(450, 160));
  close_ = new wxButton(panel_, wxID_ANY, "Close", wxPoint(260, 230));
  close_->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { Close(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &event) {
    // A close that cannot be vetoed goes through even while busy.
    if (busy && event.CanVeto()) {
      event.Veto();
      return;
    }
    guiFrameModal(this, false);
    if (showAgain_) showAgain_->Show();
    Destroy();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  Show();
}

void UpdatedSourcesFrame::layOut() {
  const wxSize size = GetClientSize();
  panel_->SetSize(size);
  // Too small a window keeps the old layout; at a width of 50 the list would be 0 wide.
  if (size.GetWidth() <= 50 || size.GetHeight() <= 140) return;
  list_->SetSize(10, 40, size.GetWidth() - 50, size.GetHeight() - 110);
  close_->SetSize(size.GetWidth() / 2 - 40, size.GetHeight() - 35, 80, 25);
}

void UpdatedSourcesFrame::check() {
  busy = 1;
  close_->Disable();
  wxBusyCursor cursor;
  // busy is set and the button disabled before yielding, so a close handled here is vetoed.
  guiYield();
  // The project's change summary: the changed files' lines, then the heading and the count line.
  const GuiTexts lines = project_->changeSummary();
  list_->Clear();
  const size_t changed = project_->changedFiles.size();
  for (size_t i = 0; changed && i < changed && i < lines.size(); i++) list_->Append(wxString::FromUTF8(lines[i]));
  if (changed && lines.size() >= 2) heading_->SetLabel(wxString::FromUTF8(lines[lines.size() - 2]));
  if (!lines.empty()) label_->SetLabel(wxString::FromUTF8(lines.back()));
  close_->Enable();
  busy = 0;
}
