// The screen layer over wxDisplay. The task bar is not asked of the desktop
// (X has none to ask): it is the strip that the work area leaves of the
// display, horizontal when the work area spans the display's width.
#include "gui/screen.h"

#include <wx/display.h>

#include <algorithm>
#include <optional>

namespace {

std::optional<ScreenInfo> injected;

GuiRect fromWx(const wxRect &r) { return {r.x, r.y, r.width, r.height}; }

ScreenInfo fromToolkit() {
  ScreenInfo screen;
  unsigned count = wxDisplay::GetCount();
  if (count == 0) return screen;
  wxDisplay primary((unsigned)0);
  GuiRect display = fromWx(primary.GetGeometry());
  GuiRect work = fromWx(primary.GetClientArea());
  screen.displayWidth = display.width;
  screen.displayHeight = display.height;
  if (work.width == display.width && work.height < display.height)
    screen.taskBar = {0, 0, display.width, display.height - work.height};
  else if (work.width < display.width)
    screen.taskBar = {0, 0, display.width - work.width, display.height};
  for (unsigned i = 0; i < count; i++) screen.monitors.push_back(fromWx(wxDisplay(i).GetGeometry()));
  int left = display.x, top = display.y, right = display.x + display.width, bottom = display.y + display.height;
  for (const GuiRect &m : screen.monitors) {
    left = std::min(left, m.x);
    top = std::min(top, m.y);
    right = std::max(right, m.x + m.width);
    bottom = std::max(bottom, m.y + m.height);
  }
  screen.virtualScreen = {left, top, right - left, bottom - top};
  return screen;
}

}  // namespace

ScreenInfo guiScreenInfo() { return injected ? *injected : fromToolkit(); }

void guiScreenInject(const ScreenInfo *screen) {
  if (screen)
    injected = *screen;
  else
    injected.reset();
}

int guiMonitorCount() { return int(guiScreenInfo().monitors.size()); }

int guiMonitorAt(int x, int y) {
  const ScreenInfo screen = guiScreenInfo();
  for (size_t i = 0; i < screen.monitors.size(); i++) {
    const GuiRect &m = screen.monitors[i];
    if (x >= m.x && x <= m.x + m.width && y >= m.y && y <= m.y + m.height) return int(i);
  }
  return -1;
}
