// What the GUI's project object asks of the window toolkit while it works
// through the sources: the busy cursor, letting pending events run, and the
// progress window of a long verification. The program's start-up fills in
// the windowed form; until then (and in tests that fill in a recorder) the
// project works without a display.
#pragma once

struct GuiProjectToolkit {
  void (*busyBegin)();
  void (*busyEnd)();
  void (*yield)();                              // lets pending window events run once
  void (*progressOpen)(const char *message);   // a status window without Cancel
  void (*progressSet)(float fraction);          // 0 to 1
  void (*progressClose)();
};

// The operations in use; every one is callable (the unset ones do nothing).
const GuiProjectToolkit &guiProjectToolkit();
void guiProjectToolkitSet(const GuiProjectToolkit *toolkit);  // null: nothing shown again
void guiProjectToolkitUseWindows();  // the busy cursor, the event yield and a StatusDialog
