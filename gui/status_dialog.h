// The "Status" window of long jobs: a message, a progress bar and an optional
// Cancel, shown while the job runs on the GUI's thread. The job's callbacks
// let pending events run and read the gauge's cancel flag; only the job ends
// the window (finish), the user cannot close it. While the job runs the
// parent's title shows the whole percent done.
#pragma once

#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

class StatusDialog;
class wxButton;
class wxDC;
class wxStaticText;

// Shared by every status dialog of the run: where they open and the last percent put in a title.
struct StatusShared {
  bool positionSet = false;
  int x = 0, y = 0;
  int lastPercent = 0;
};
StatusShared &guiStatusShared();  // tests reset it

class StatusGauge : public wxPanel {
 public:
  StatusGauge(StatusDialog *owner, wxWindow *parent, const wxPoint &position, const wxSize &size);
  void setFraction(float fraction);  // moves the bar and the titles
  void setPercent(int percent) { setFraction(float(percent) / 100); }
  float fraction() const { return fraction_; }
  void paint(wxDC &dc);  // the edge lines, the empty part and the bar
  int cancel = 0;        // set by Cancel, read by the job's callbacks

 private:
  float fraction_ = 0;
  StatusDialog *owner_;
};

class StatusDialog : public wxFrame {
 public:
  // Shown at once; a null font is 10 points roman. modal: every other window is disabled until finish.
  StatusDialog(wxFrame *parent, const char *message, const wxFont *font, int withCancel, int modal);
  void setMessage(const char *text);
  char *getMessage() const;  // a new text (memFree), null when empty
  void finish();             // restores the parent's title and destroys the window
  StatusGauge *gauge() const { return gauge_; }
  wxButton *cancelButton() const { return cancel_; }
  void showPause();
  void hidePause();
  void waitWhilePaused();  // the job's callback stays here, letting events run, while paused
  int paused = 0, closed = 0;

 private:
  friend class StatusGauge;
  void percentDone(int percent);
  void rememberPosition();
  void layOutButtons();
  void onClose(wxCloseEvent &event);
  void onCancel(wxCommandEvent &event);
  void onPause(wxCommandEvent &event);
  void togglePause();

  wxStaticText *message_ = nullptr;
  wxFrame *parent_;
  bool hasSavedTitle_ = false;
  std::string savedTitle_;
  wxPanel *panel_ = nullptr;
  StatusGauge *gauge_ = nullptr;
  wxButton *cancel_ = nullptr, *pause_ = nullptr;
  bool modal_ = false;
};
