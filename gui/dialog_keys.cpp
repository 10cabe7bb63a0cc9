// Focus cycling and the scroll step.
#include "gui/dialog_keys.h"

#include <wx/event.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <vector>

// Moves the keyboard focus among a window's direct children and steps a scroll bar, with results
// of 1 or 0. A TAB press goes on to the focus cycling, which looks up the focused child afresh, so
// nothing is remembered between calls.
void guiDialogShown(wxWindow *) {}

int guiHandleTabKey(wxWindow *window, const wxKeyEvent &event) {
  if (event.GetKeyCode() != WXK_TAB) return 0;
  guiFocusNextControl(window);
  return 1;
}

namespace {

bool eligible(wxWindow *child) { return !dynamic_cast<wxStaticText *>(child) && child->IsEnabled(); }

}  // namespace

int guiFocusNextControl(wxWindow *window) {
  if (!window || !window->GetHandle()) return 0;
  std::vector<wxWindow *> children(window->GetChildren().begin(), window->GetChildren().end());
  if (children.empty()) return 0;
  wxWindow *focus = wxWindow::FindFocus();
  int holder = -1;
  // A focus one level inside a child counts as that child's, so controls built of several windows
  // still have a place in the order.
  for (size_t i = 0; focus && i < children.size(); i++)
    if (children[i] == focus || children[i] == focus->GetParent()) holder = int(i);
  if (holder < 0) {
    for (wxWindow *child : children)
      if (eligible(child)) {
        child->SetFocus();
        break;
      }
    return 0;
  }
  // The last step comes back to the holder itself: with 3 children and holder 2 the order is 0, 1,
  // 2.
  for (size_t step = 1; step <= children.size(); step++) {
    wxWindow *next = children[(size_t(holder) + step) % children.size()];
    if (eligible(next)) {
      next->SetFocus();
      return 1;
    }
  }
  return 0;
}

int guiScrollBy(wxScrollBar *bar, int direction, int amount) {
  if (!bar) return 0;
  const int before = bar->GetThumbPosition();
  int position = before + amount;
  // From 10 with a thumb of 5, (0, 0) gives 15 and (1, 1) gives 5; the amount itself is not used.
  if (direction == amount) position = direction <= 0 ? before + bar->GetThumbSize() : before - bar->GetThumbSize();  // a page is the view length
  const int last = bar->GetRange() - bar->GetThumbSize();
  if (position > last) position = last;
  // This limit comes second because last is negative when the thumb is longer than the range.
  if (position < 0) position = 0;
  bar->SetThumbPosition(position);
  return bar->GetThumbPosition() != before;
}
