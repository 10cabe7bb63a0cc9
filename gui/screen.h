// The screen as the GUI places windows on it: the display's size, the task
// bar (the strip between the display and the work area the desktop reports),
// the monitors' rectangles and the virtual screen that holds them all. Read
// from the toolkit's display list, or a screen a test injects.
#pragma once

#include <vector>

struct GuiRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GuiRect &other) const = default;
};

struct ScreenInfo {
  int displayWidth = 640, displayHeight = 480;
  GuiRect taskBar;                // empty when the work area is the whole display
  std::vector<GuiRect> monitors;  // the primary first
  GuiRect virtualScreen;          // the smallest rectangle holding every monitor
};

ScreenInfo guiScreenInfo();                    // the injected screen, else the toolkit's
void guiScreenInject(const ScreenInfo *screen);  // null returns to the toolkit's

int guiMonitorCount();
int guiMonitorAt(int x, int y);  // the monitor holding the point (edges included), -1 for none
