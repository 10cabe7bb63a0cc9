// The status dialog. Its gauge paints the whole state each time (edges,
// empty part, bar) rather than drawing over what the screen holds, so a bar
// that goes back is cleared first as a matter of course. The titles change
// only when the whole percent does.
#include "gui/status_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>

#include "base/mem.h"
#include "gui/drawing_objects.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

namespace {

// Shows a job's progress in a small frame and keeps the window titles in step with it. The job
// moves the gauge, which repaints its bar when needed and reports the whole percent to the dialog,
// and the dialog writes the titles. The opening position and the last percent are shared by all
// dialogs, so a later one opens where an earlier one was left. Cancel and Pause only set flags for
// the job to read, and the window ends through finish, since onClose vetoes a close before that.
enum { ID_CANCEL = wxID_HIGHEST + 1, ID_PAUSE };

// The title is appended after formatting, so its length is not bound by the buffer and a percent
// sign in it is not read as a format.
std::string format(const char *pattern, int percent, const std::string &title = "") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, percent);
  return buffer + title;
}

}  // namespace

StatusShared &guiStatusShared() {
  static StatusShared shared;
  return shared;
}

StatusGauge::StatusGauge(StatusDialog *owner, wxWindow *parent, const wxPoint &position, const wxSize &size)
    : wxPanel(parent, wxID_ANY, position, size, wxBORDER_NONE), owner_(owner) {
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) {
    wxPaintDC dc(this);
    paint(dc);
  });
}

void StatusGauge::paint(wxDC &dc) {
  const wxSize size = GetClientSize();
  // One pixel on each side is left to the edge lines.
  const int innerWidth = size.x - 2, innerHeight = size.y - 2;
  dc.SetPen(GuiPen("GREY", 1, wxPENSTYLE_SOLID));
  dc.DrawLine(0, 0, size.x - 1, 0);
  dc.DrawLine(0, 0, 0, size.y - 1);
  dc.SetPen(GuiPen("WHITE", 1, wxPENSTYLE_SOLID));
  dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
  dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
  // Filled without an outline: the toolkit's cairo drawing would blend a pen's edge into the next pixel.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(GuiBrush("LIGHT GREY", wxBRUSHSTYLE_SOLID));
  if (innerWidth > 0 && innerHeight > 0) dc.DrawRectangle(1, 1, innerWidth, innerHeight);
  // Half of an inner width of 178 gives a bar of 89 pixels. A fraction above 1 fills the gauge and
  // no more.
  const int bar = int(float(innerWidth) * (fraction_ > 1 ? 1 : fraction_));
  dc.SetBrush(GuiBrush("NAVY", wxBRUSHSTYLE_SOLID));
  if (bar > 0 && innerHeight > 0) dc.DrawRectangle(1, 1, bar, innerHeight);
}

void StatusGauge::setFraction(float fraction) {
  const float before = fraction_;
  // Only negative values are corrected here; one above 1 is stored as given and capped where the
  // bar is computed.
  fraction_ = fraction < 0 ? 0 : fraction;
  // Drawn again only when the bar's width in pixels changes (the database reports once per file).
  const int inner = GetClientSize().x - 2;
  // With 178 inner pixels, going from 0.500 to 0.503 stays at 89 and paints nothing, while 0.506
  // gives 90 and does.
  if (int(float(inner) * std::min(before, 1.0f)) != int(float(inner) * std::min(fraction_, 1.0f))) {
    Refresh(false);
    // Paints at once: the job holds the GUI's thread, so a pending paint would wait until events
    // run again.
    Update();
  }
  if (owner_) {
    owner_->percentDone(int(fraction_ * 100));
    if (fraction_ >= 1) owner_->rememberPosition();
  }
}

StatusDialog::StatusDialog(wxFrame *parent, const char *message, const wxFont *font, int withCancel, int modal)
    : wxFrame(parent, wxID_ANY, "Status", wxDefaultPosition, wxSize(200, 75),
              wxCAPTION | (parent ? wxFRAME_FLOAT_ON_PARENT : 0)),
      parent_(parent) {
  if (parent) {
    std::string title = parent->GetTitle().utf8_string();
    if (!title.empty()) {
      // Keeps the part before " - [", so "Tool - [a]" is saved as "Tool". Without that mark find
      // returns npos and the whole title is kept.
      savedTitle_ = title.substr(0, title.find(" - ["));
      hasSavedTitle_ = true;
    }
  }
  if (modal) {
    guiFrameModal(this, true);
    modal_ = true;
  }
  int w = GetClientSize().x;
  panel_ = new wxPanel(this, wxID_ANY);
  panel_->SetFont(font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL));
  // The height taken by the message, or 6 without one; the rest is placed from it. A message 20
  // pixels high puts the gauge at 24 and Cancel at 54.
  int l = 6;
  if (message) {
    // Not resized by the toolkit: GTK wraps the last word of an auto-sized label measured a little short.
    message_ = new wxStaticText(panel_, wxID_ANY, wxString::FromUTF8(message), wxPoint(5, 2), wxDefaultSize,
                                wxST_NO_AUTORESIZE);
    const wxSize size = message_->GetSize();
    if (size.x + 10 > w) w = size.x + 10;
    l = size.y;
  }
  gauge_ = new StatusGauge(this, panel_, wxPoint(10, l + 4), wxSize(w - 20, 20));
  int buttonHeight = 0;
  if (withCancel) {
    const wxSize text = panel_->GetTextExtent(" Cancel ");
    cancel_ = new wxButton(panel_, ID_CANCEL, "Cancel", wxPoint((w - text.x) / 2, l + 34),
                           wxSize(text.x + 10, text.y + 6));
    buttonHeight = cancel_->GetSize().y;
  }
  int x0 = 0, y0 = 0, width, height;
  if (parent) {
    guiWindowOrigin(parent, x0, y0);
    parent->GetSize(&width, &height);
  } else {
    guiScreenWorkArea(width, height);
  }
  StatusShared &shared = guiStatusShared();
  // Only the first dialog is centred, with 200 by 100 as its assumed size: over a parent at x 100
  // that is 800 wide, x becomes 300 + 100 = 400.
  if (!shared.positionSet) {
    shared.x = (width - 200) / 2 + x0;
    shared.y = (height - 100) / 2 + y0;
    shared.positionSet = true;
  }
  SetClientSize(w + 10, withCancel ? l + 44 + buttonHeight : l + 34);
  panel_->SetSize(GetClientSize());
  Move(shared.x, shared.y);
  Bind(wxEVT_CLOSE_WINDOW, &StatusDialog::onClose, this);
  Bind(wxEVT_BUTTON, &StatusDialog::onCancel, this, ID_CANCEL);
  Bind(wxEVT_BUTTON, &StatusDialog::onPause, this, ID_PAUSE);
  Show();
  // Lets the new window appear before the job takes the thread.
  guiYield();
}

void StatusDialog::percentDone(int percent) {
  StatusShared &shared = guiStatusShared();
  // Fractions 0.501 and 0.509 both arrive as 50, so the second changes no title.
  if (percent == shared.lastPercent) return;
  if (parent_)
    parent_->SetTitle(wxString::FromUTF8(hasSavedTitle_ ? format("%d%% Completed - ", percent, savedTitle_)
                                                        : format("%d%% Completed", percent)));
  SetTitle(wxString::FromUTF8(format("Status: %d%%", percent)));
  shared.lastPercent = percent;
}

void StatusDialog::rememberPosition() {
  StatusShared &shared = guiStatusShared();
  guiWindowOrigin(this, shared.x, shared.y);
  shared.positionSet = true;
}

void StatusDialog::setMessage(const char *text) {
  // A dialog built without a message has no label, so later texts are ignored. Otherwise the label
  // is set only when the text differs, which spares needless redrawing.
  if (!message_) return;
  const wxString now = message_->GetLabel();
  if (!text) {
    if (!now.empty()) message_->SetLabel("");
  } else if (now != wxString::FromUTF8(text)) {
    message_->SetLabel(wxString::FromUTF8(text));
  }
}

char *StatusDialog::getMessage() const {
  if (!message_ || message_->GetLabel().empty()) return nullptr;
  return memString(message_->GetLabel().utf8_string().c_str(), "StatusDialog::getMessage");
}

// The closed flag must be set before Close, or onClose would veto it. Destroy only queues a frame
// for deletion and ProcessIdle deletes what is queued, so the caller must not use the dialog after
// this.
void StatusDialog::finish() {
  closed = 1;
  if (parent_ && hasSavedTitle_) parent_->SetTitle(wxString::FromUTF8(savedTitle_));
  hasSavedTitle_ = false;
  Close();
  if (wxTheApp) wxTheApp->ProcessIdle();
}

void StatusDialog::onClose(wxCloseEvent &event) {
  if (!closed) {
    event.Veto();
    return;
  }
  rememberPosition();
  // Enables the other windows again, which the constructor disabled; without this they would stay
  // dead to input.
  if (modal_) guiFrameModal(this, false);
  modal_ = false;
  Destroy();
}

void StatusDialog::onCancel(wxCommandEvent &) {
  gauge_->cancel = 1;
  // A paused job sits in waitWhilePaused and cannot read the cancel flag, so it is resumed first.
  if (paused) togglePause();
}

void StatusDialog::onPause(wxCommandEvent &) { togglePause(); }

void StatusDialog::togglePause() {
  if (!pause_) return;
  paused = !paused;
  pause_->SetLabel(paused ? "Resume" : "Pause  ");
  SetTitle(paused ? "Status: Paused" : "Status");
}

void StatusDialog::layOutButtons() {
  const int middle = panel_->GetClientSize().x / 2;
  const int y = panel_->GetClientSize().y - 10 - (pause_ ? pause_->GetSize().y : cancel_ ? cancel_->GetSize().y : 0);
  if (pause_ && cancel_) {
    // The two buttons stand 10 pixels apart around the middle: with the middle at 100 and a Pause
    // 60 wide, Pause starts at 35 and Cancel at 105.
    pause_->Move(middle - 5 - pause_->GetSize().x, y);
    cancel_->Move(middle + 5, y);
  } else if (pause_) {
    pause_->Move(middle - pause_->GetSize().x / 2, y);
  } else if (cancel_) {
    cancel_->Move(middle - cancel_->GetSize().x / 2, cancel_->GetPosition().y);
  }
}

void StatusDialog::showPause() {
  if (pause_) return;
  pause_ = new wxButton(panel_, ID_PAUSE, "Pause  ");
  layOutButtons();
}

void StatusDialog::hidePause() {
  if (!pause_) return;
  pause_->Destroy();
  pause_ = nullptr;
  // Without the button nobody could resume, so the flag is cleared and waitWhilePaused can return.
  paused = 0;
  layOutButtons();
}

// Sleeps in steps of a second, so a click on Resume or Cancel can take about that long to work.
// The flag changes only through the events that guiYield lets run.
void StatusDialog::waitWhilePaused() {
  while (paused) {
    wxSleep(1);
    guiYield();
  }
}
