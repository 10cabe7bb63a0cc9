// Placing windows on the screen: the main window's stored geometry kept on
// the screen, dialogs centred over their parent and inside the screen, and
// windows of a named type reopening where the user last had them. One
// WindowManager for the run knows the usable screen rectangle (from the
// preferences' SCREEN section, else the screen) and the geometry remembered
// per type name. A geometry at x -1 and y -1 is not placed yet.
//
// The rules work on rectangles (placedDialog, rememberRect, savedRect) and
// the window operations apply them, so they run without a display.
#pragma once

#include <string>
#include <vector>

#include "gui/screen.h"

class SettingsFile;
class wxTopLevelWindow;
class wxWindow;

struct WindowGeometry {
  std::string name;  // "unknown" when none was given
  GuiRect rect{0, 0, 640, 480};
};

class WindowManager {
 public:
  static WindowManager *create(SettingsFile *preferences);  // the one instance, made once
  static WindowManager *instance();                         // null before create
  static void destroyForTests();

  void placeDialog(wxWindow *dialog, wxWindow *parent);
  void rememberFrame(const char *type, wxTopLevelWindow *frame);  // not when iconised or maximised
  void rememberDialog(const char *type, wxWindow *window);
  int applySaved(const char *type, wxWindow *window);  // 1 when a record on the monitors was applied
  int applySavedPosition(const char *type, wxWindow *window);  // the same, keeping the window's size
  void setPosition(const char *type, int x, int y);
  int isOnScreen(wxWindow *window);
  void loadType(SettingsFile *preferences, const char *type);  // when its start_x is stored
  void saveTypes(SettingsFile *preferences);

  GuiRect placedDialog(GuiRect dialog, const GuiRect *parent) const;
  GuiRect clampedRect(GuiRect rect) const {  // into the screen rectangle; an unplaced one to its origin
    clamp(rect);
    return rect;
  }
  void rememberRect(const char *type, GuiRect rect);
  void rememberFrameRect(const char *type, GuiRect rect, bool iconisedOrMaximised);  // the frame rule
  int savedRect(const char *type, GuiRect *rect) const;  // clamped; 0 unless on the monitors
  const GuiRect &screen() const { return screen_; }
  const std::vector<WindowGeometry> &records() const { return records_; }

 private:
  explicit WindowManager(SettingsFile *preferences);
  WindowGeometry &record(const char *type);
  const WindowGeometry *find(const char *type) const;
  void clamp(GuiRect &rect) const;

  GuiRect screen_{0, 0, 640, 480};
  SettingsFile *preferences_;
  std::vector<WindowGeometry> records_;
};

int guiRectOnMonitors(const GuiRect &rect);  // each corner on some monitor
void guiScreenWorkArea(int &width, int &height);  // the display less the task bar, from (0, 0)
void guiScreenSize(int &width, int &height);      // the virtual screen with two monitors, else the work area
void guiCenterWindow(wxWindow *window);           // shrunk to the work area and centred on it
GuiRect guiCenteredRect(GuiRect rect);
void guiWindowOrigin(wxWindow *window, int &x, int &y);  // the window's position moved into the screen
void guiOriginIntoScreen(int &x, int &y);
// A stored geometry clamped into the screen (SCREEN width and height of the preferences when both are
// stored and nonzero); an unplaced geometry stays unplaced.
void guiClampToScreen(int &x, int &y, int &width, int &height, SettingsFile *preferences);
