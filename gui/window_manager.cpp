// The window manager and the screen measures. The clamping rules treat the
// screen rectangle's width and height as its right and bottom limits, as the
// stored preferences always have; a record is applied only when all four of
// its corners lie on a monitor, so a window never reopens on a monitor that
// has gone.
#include "gui/window_manager.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <cstdlib>

#include "gui/settings_file.h"

namespace {

// Keeps windows within the screen and reopens them where they were. The manager settles screen_
// once, in its constructor, which may also load records_; the remember methods and setPosition
// change the records, savedRect checks one and clamps a copy, and nothing reaches the preferences
// until saveTypes. create has to run before instance gives a manager. The measures at the end need
// no manager and ask about the screen when called.
WindowManager *theManager = nullptr;

GuiRect rectOf(wxWindow *window) {
  wxRect r = window->GetRect();
  return {r.x, r.y, r.width, r.height};
}

void setRect(wxWindow *window, const GuiRect &r) { window->SetSize(r.x, r.y, r.width, r.height); }

// One direction of clamping: the size into the limit, else the position so that the window ends inside it;
// either change puts an unplaced window's other coordinate at the area's origin.
void clampAxis(int &position, int &size, int origin, int limit, int &other, int otherOrigin, bool unplaced) {
  // With limit 1920, position 1800 and size 400 move to 1520. An unplaced window at -1 that is
  // exactly 1920 wide is moved too, since 1 + 1920 exceeds the limit: it goes to 0, and the other
  // coordinate to its origin.
  if (size > limit) {
    size = limit;
    position = origin;
  } else if (std::abs(position) + size > limit) {
    position = limit - size;
  } else {
    return;
  }
  if (unplaced) other = otherOrigin;
}

// Steps 1 to 3 of clamping: width and height into the area; says whether the rectangle was unplaced.
bool clampSize(GuiRect &r, const GuiRect &area) {
  // Taken before the first clampAxis call, which may change both x and y, so that the two
  // directions go by the same answer.
  const bool unplaced = r.x == -1 && r.y == -1;
  clampAxis(r.x, r.width, area.x, area.width, r.y, area.y, unplaced);
  clampAxis(r.y, r.height, area.y, area.height, r.x, area.x, unplaced);
  return unplaced;
}

// Without preferences this gives 0 and leaves the value alone, so callers preset their defaults.
int stored(SettingsFile *preferences, const char *section, const char *key, int *value) {
  return preferences ? preferences->getInt(section, key, *value) : 0;
}

}  // namespace

WindowManager::WindowManager(SettingsFile *preferences) : preferences_(preferences) {
  int x = 0, y = 0, width = 0, height = 480;
  const bool hasX = stored(preferences, "SCREEN", "xstart", &x);
  stored(preferences, "SCREEN", "ystart", &y);
  if (stored(preferences, "SCREEN", "width", &width)) {
    stored(preferences, "SCREEN", "height", &height);
    screen_ = {x, y, width, height};
  } else {
    guiScreenSize(screen_.width, screen_.height);
    // Reached when no width is stored: a stored xstart still sets the origin, and ystart counts
    // only along with it.
    if (hasX) {
      screen_.x = x;
      screen_.y = y;
    } else if (guiMonitorCount() >= 2) {
      const ScreenInfo info = guiScreenInfo();
      screen_.x = info.virtualScreen.x;
      screen_.y = info.virtualScreen.y;
    }
  }
  int useLast = 0;
  // Null preferences end here too, as stored then gives 0, so the loop can use the pointer
  // unchecked.
  if (!stored(preferences, "WINDOW_MANAGER", "uselast", &useLast) || !useLast) return;
  char name[4096];
  for (int n = 0; preferences->getString("Window Types", std::to_string(n).c_str(), name, sizeof name); n++) {
    // record may grow records_ and move its elements, so this reference is good only until the
    // next new type is added.
    WindowGeometry &geometry = record(name);
    GuiRect &r = geometry.rect;
    r = {0, 0, 640, 480};
    preferences->getInt(name, "start_x", r.x);
    preferences->getInt(name, "start_y", r.y);
    preferences->getInt(name, "start_w", r.width);
    preferences->getInt(name, "start_h", r.height);
  }
}

WindowManager *WindowManager::create(SettingsFile *preferences) {
  if (!theManager) theManager = new WindowManager(preferences);
  return theManager;
}

WindowManager *WindowManager::instance() { return theManager; }

void WindowManager::destroyForTests() {
  delete theManager;
  theManager = nullptr;
}

const WindowGeometry *WindowManager::find(const char *type) const {
  const std::string name = type ? type : "unknown";
  for (const WindowGeometry &geometry : records_)
    if (geometry.name == name) return &geometry;
  return nullptr;
}

WindowGeometry &WindowManager::record(const char *type) {
  if (const WindowGeometry *found = find(type)) return const_cast<WindowGeometry &>(*found);
  records_.push_back({type ? type : "unknown"});
  return records_.back();
}

void WindowManager::clamp(GuiRect &r) const {
  // The size is fitted first, then the origin raised. A rectangle still at (-1, -1) takes the else
  // branch, so on a screen from (0, 0) it ends there.
  clampSize(r, screen_);
  if (r.y == -1 && r.x != -1) {
    r.y = screen_.y;
  } else {
    if (r.x < screen_.x) r.x = screen_.x;
    if (r.y < screen_.y) r.y = screen_.y;
  }
}

GuiRect WindowManager::placedDialog(GuiRect dialog, const GuiRect *parent) const {
  if (parent) {
    // A parent at 100 and 800 wide puts a dialog 300 wide at 100 + 250 = 350. A dialog wider than
    // its parent starts left of it.
    dialog.x = parent->x + (parent->width - dialog.width) / 2;
    dialog.y = parent->y + (parent->height - dialog.height) / 2;
  } else {
    dialog.x = screen_.x + (screen_.width - dialog.width) / 2;
    dialog.y = screen_.y + (screen_.height - dialog.height) / 2;
  }
  clamp(dialog);
  return dialog;
}

void WindowManager::placeDialog(wxWindow *dialog, wxWindow *parent) {
  if (!dialog) return;
  GuiRect parentRect;
  if (parent) parentRect = rectOf(parent);
  setRect(dialog, placedDialog(rectOf(dialog), parent ? &parentRect : nullptr));
}

void WindowManager::rememberRect(const char *type, GuiRect rect) { record(type).rect = rect; }

void WindowManager::rememberFrameRect(const char *type, GuiRect rect, bool iconisedOrMaximised) {
  // Skipping these states keeps the last normal rectangle as the one to reopen with.
  if (!iconisedOrMaximised) rememberRect(type, rect);
}

void WindowManager::rememberFrame(const char *type, wxTopLevelWindow *frame) {
  if (frame) rememberFrameRect(type, rectOf(frame), frame->IsIconized() || frame->IsMaximized());
}

void WindowManager::rememberDialog(const char *type, wxWindow *window) {
  if (window) rememberRect(type, rectOf(window));
}

int WindowManager::savedRect(const char *type, GuiRect *rect) const {
  if (!type || !*type) return 0;
  const WindowGeometry *found = find(type);
  // The rectangle is tested as remembered, before clamp could pull it back onto the screen. On 0
  // the caller's rect is untouched.
  if (!found || !guiRectOnMonitors(found->rect)) return 0;
  *rect = found->rect;
  clamp(*rect);
  return 1;
}

int WindowManager::applySaved(const char *type, wxWindow *window) {
  GuiRect r;
  if (!window || !savedRect(type, &r)) return 0;
  setRect(window, r);
  return 1;
}

int WindowManager::applySavedPosition(const char *type, wxWindow *window) {
  GuiRect r;
  if (!window || !savedRect(type, &r)) return 0;
  window->Move(r.x, r.y);
  return 1;
}

void WindowManager::setPosition(const char *type, int x, int y) {
  WindowGeometry &geometry = record(type);
  geometry.rect.x = x;
  geometry.rect.y = y;
}

int WindowManager::isOnScreen(wxWindow *window) { return window && guiRectOnMonitors(rectOf(window)); }

void WindowManager::loadType(SettingsFile *preferences, const char *type) {
  int x = 0;
  // start_x goes into a local first, so that a type which is not stored gets no record.
  if (!preferences || !type || !preferences->getInt(type, "start_x", x)) return;
  GuiRect &r = record(type).rect;
  r.x = x;
  preferences->getInt(type, "start_y", r.y);
  preferences->getInt(type, "start_w", r.width);
  preferences->getInt(type, "start_h", r.height);
}

void WindowManager::saveTypes(SettingsFile *preferences) {
  if (!preferences) return;
  // The constructor reads numbers until one is missing, so entries left from a longer list would
  // come back as types.
  preferences->removeSection("Window Types");
  for (size_t i = 0; i < records_.size(); i++) {
    const WindowGeometry &geometry = records_[i];
    const char *name = geometry.name.c_str();
    preferences->setString("Window Types", std::to_string(i).c_str(), name);
    preferences->setInt(name, "start_x", geometry.rect.x);
    preferences->setInt(name, "start_y", geometry.rect.y);
    preferences->setInt(name, "start_w", geometry.rect.width);
    preferences->setInt(name, "start_h", geometry.rect.height);
  }
}

int guiRectOnMonitors(const GuiRect &r) {
  // The far corners lie one pixel past the window: x 100 and width 200 cover 100 to 299, but 300
  // is tested.
  return guiMonitorAt(r.x, r.y) >= 0 && guiMonitorAt(r.x + r.width, r.y) >= 0 &&
         guiMonitorAt(r.x, r.y + r.height) >= 0 && guiMonitorAt(r.x + r.width, r.y + r.height) >= 0;
}

void guiScreenWorkArea(int &width, int &height) {
  const ScreenInfo screen = guiScreenInfo();
  width = screen.displayWidth;
  height = screen.displayHeight;
  const GuiRect &bar = screen.taskBar;
  if (bar.width <= 0 || bar.height <= 0) return;
  // A bar wider than tall takes height: 1920 by 1080 with a bar 1920 by 40 leaves 1920 by 1040.
  // Any other bar takes width.
  if (bar.height < bar.width)
    height -= bar.height;
  else
    width -= bar.width;
}

void guiScreenSize(int &width, int &height) {
  const ScreenInfo screen = guiScreenInfo();
  if (screen.monitors.size() >= 2) {
    width = screen.virtualScreen.width;
    height = screen.virtualScreen.height;
  } else {
    guiScreenWorkArea(width, height);
  }
}

GuiRect guiCenteredRect(GuiRect r) {
  int width, height;
  guiScreenWorkArea(width, height);
  // Shrinking first keeps x and y from going negative. In a work area of 1920 by 1040, 800 by 600
  // lands at (560, 220).
  if (r.width > width) r.width = width;
  if (r.height > height) r.height = height;
  r.x = (width - r.width) / 2;
  r.y = (height - r.height) / 2;
  return r;
}

void guiCenterWindow(wxWindow *window) {
  if (window) setRect(window, guiCenteredRect(rectOf(window)));
}

void guiOriginIntoScreen(int &x, int &y) {
  int left = 0, top = 0, width, height;
  const ScreenInfo screen = guiScreenInfo();
  if (screen.monitors.size() >= 2) {
    left = screen.virtualScreen.x;
    top = screen.virtualScreen.y;
    width = screen.virtualScreen.width;
    height = screen.virtualScreen.height;
  } else {
    guiScreenWorkArea(width, height);
  }
  // Judges the corner alone, not the window's size. A corner outside goes to the left or top edge,
  // not the nearer one: x 3000 on a single display 1920 wide becomes 0.
  if (x < left || x > left + width) x = left;
  if (y < top || y > top + height) y = top;
}

void guiWindowOrigin(wxWindow *window, int &x, int &y) {
  if (!window) return;
  window->GetPosition(&x, &y);
  guiOriginIntoScreen(x, y);
}

void guiClampToScreen(int &x, int &y, int &width, int &height, SettingsFile *preferences) {
  GuiRect area;
  int storedWidth = 0, storedHeight = 0;
  const ScreenInfo screen = guiScreenInfo();
  // Stored measures count only as a pair and start at (0, 0); xstart and ystart play no part here.
  if (stored(preferences, "SCREEN", "width", &storedWidth) && stored(preferences, "SCREEN", "height", &storedHeight) &&
      storedWidth && storedHeight)
    area = {0, 0, storedWidth, storedHeight};
  else if (screen.monitors.size() >= 2)
    area = screen.virtualScreen;
  else
    area = {0, 0, screen.displayWidth, screen.displayHeight};
  GuiRect r{x, y, width, height};
  clampSize(r, area);
  // A -1 in one coordinate alone is replaced by the area's origin, while -1 in both is kept as the
  // mark of an unplaced window.
  if (r.x == -1 && r.y != -1) r.x = area.x;
  else if (r.y == -1 && r.x != -1) r.y = area.y;
  x = r.x;
  y = r.y;
  width = r.width;
  height = r.height;
}
