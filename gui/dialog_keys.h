// Small operations the dialogs share: the empty hook every modal dialog calls
// after its modal run, TAB focus cycling, and a scroll bar's step.
#pragma once

class wxKeyEvent;
class wxScrollBar;
class wxWindow;

void guiDialogShown(wxWindow *dialog);  // does nothing
int guiHandleTabKey(wxWindow *window, const wxKeyEvent &event);  // 1 when it was TAB, after moving the focus
// The focus to the next enabled child that is not a label, wrapping round; 1 when it moved on from a
// child that held it.
int guiFocusNextControl(wxWindow *window);
// direction != amount: position + amount; equal: one page forward (direction <= 0) or back. 1 when moved.
int guiScrollBy(wxScrollBar *bar, int direction, int amount);
