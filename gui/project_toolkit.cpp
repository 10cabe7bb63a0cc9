// The project object's toolkit seam. The windowed form shows the progress in
// the shared status window, parented to the application's main window.
#include "gui/project_toolkit.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "gui/status_dialog.h"
#include "gui/toolkit.h"

namespace {

// Stand in for unset operations, so callers can call through the table without testing for null.
void nothing() {}
void nothingWith(const char *) {}
void nothingAt(float) {}

const GuiProjectToolkit kSilent = {nothing, nothing, nothing, nothingWith, nothingAt, nothing};
GuiProjectToolkit current = kSilent;

// The status window now open, or null. Progress updates without an open window are ignored.
StatusDialog *progress = nullptr;

void windowsProgressOpen(const char *message) {
  // At most one window is tracked, so one still open is finished before its pointer is replaced.
  if (progress) progress->finish();
  // wxDynamicCast yields null when the top window is missing or is not a wxFrame; the status
  // window then has no parent.
  wxFrame *parent = wxTheApp ? wxDynamicCast(wxTheApp->GetTopWindow(), wxFrame) : nullptr;
  progress = new StatusDialog(parent, message, nullptr, 0, 0);
}

void windowsProgressSet(float fraction) {
  if (progress) progress->gauge()->setFraction(fraction);
}

void windowsProgressClose() {
  if (progress) progress->finish();
  progress = nullptr;
}

}  // namespace

const GuiProjectToolkit &guiProjectToolkit() { return current; }

void guiProjectToolkitSet(const GuiProjectToolkit *toolkit) {
  // Starting from the silent table means a null field does nothing instead of keeping the previous
  // toolkit's operation. The pointers are copied, so the caller's struct need not outlive the
  // call.
  current = kSilent;
  if (!toolkit) return;
  if (toolkit->busyBegin) current.busyBegin = toolkit->busyBegin;
  if (toolkit->busyEnd) current.busyEnd = toolkit->busyEnd;
  if (toolkit->yield) current.yield = toolkit->yield;
  if (toolkit->progressOpen) current.progressOpen = toolkit->progressOpen;
  if (toolkit->progressSet) current.progressSet = toolkit->progressSet;
  if (toolkit->progressClose) current.progressClose = toolkit->progressClose;
}

void guiProjectToolkitUseWindows() {
  static const GuiProjectToolkit windows = {
      [] { wxBeginBusyCursor(); }, [] { wxEndBusyCursor(); }, guiYield,
      windowsProgressOpen,         windowsProgressSet,        windowsProgressClose};
  guiProjectToolkitSet(&windows);
}
