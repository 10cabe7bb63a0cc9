// Window placement on an injected screen: the screen rectangle from the
// preferences or the monitors, clamping, the work area beside a task bar,
// records applied only on the monitors, and the window types kept in the
// preferences.
#include "gui/window_manager.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "gui/settings_file.h"

namespace {

// Without a bar argument the rectangle is all zero, which stands for no task bar. The virtual
// screen equals the single monitor.
ScreenInfo oneMonitor(int width, int height, GuiRect bar = {}) {
  ScreenInfo screen;
  screen.displayWidth = width;
  screen.displayHeight = height;
  screen.taskBar = bar;
  screen.monitors = {{0, 0, width, height}};
  screen.virtualScreen = {0, 0, width, height};
  return screen;
}

// The second monitor lies to the right of the first. displayWidth stays 1024 while the virtual
// screen is 2048 wide, so the tests can tell which of them a function uses.
ScreenInfo twoMonitors() {
  ScreenInfo screen = oneMonitor(1024, 768);
  screen.monitors.push_back({1024, 0, 1024, 768});
  screen.virtualScreen = {0, 0, 2048, 768};
  return screen;
}

std::unique_ptr<SettingsFile> preferences(const std::string &text) {
  auto file = std::make_unique<SettingsFile>();
  const char *lines[] = {text.c_str()};
  file->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
  return file;
}

// The manager and the injected screen are both global to the process, so each test has to undo
// them or the next would start with its values.
class Placement : public ::testing::Test {
 protected:
  void TearDown() override {
    WindowManager::destroyForTests();
    guiScreenInject(nullptr);
  }
  WindowManager *manager(const ScreenInfo &screen, SettingsFile *prefs) {
    // The screen has to be injected before create, and the former manager destroyed, so that the
    // new one starts from this screen and these preferences.
    guiScreenInject(&screen);
    WindowManager::destroyForTests();
    return WindowManager::create(prefs);
  }
};

TEST_F(Placement, StoredScreenClampsADialog) {
  auto prefs = preferences("[SCREEN]\nxstart=10\nystart=20\nwidth=800\nheight=600\n");
  WindowManager *wm = manager(oneMonitor(1280, 1024), prefs.get());
  EXPECT_EQ(wm->screen(), (GuiRect{10, 20, 800, 600}));
  // A dialog of 1000 x 700 is larger than the stored 800 x 600 screen, so it is cut to that size
  // and moved to the screen's origin 10, 20.
  EXPECT_EQ(wm->placedDialog({0, 0, 1000, 700}, nullptr), (GuiRect{10, 20, 800, 600}));
  const GuiRect parent{100, 100, 400, 300};
  // The dialog is centred on its parent: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100)
  // / 2 = 200 down.
  EXPECT_EQ(wm->placedDialog({0, 0, 200, 100}, &parent), (GuiRect{200, 200, 200, 100}));
  EXPECT_EQ(wm->placedDialog({-1, -1, 300, 200}, nullptr).width, 300);
}

TEST_F(Placement, UnplacedGeometry) {
  auto prefs = preferences("");
  WindowManager *wm = manager(oneMonitor(1024, 768), prefs.get());
  EXPECT_EQ(wm->screen(), (GuiRect{0, 0, 1024, 768}));
  // The placement rule raises an unplaced window to the origin; the stored geometry's rule keeps it.
  int x = -1, y = -1, w = 300, h = 200;
  guiClampToScreen(x, y, w, h, nullptr);
  EXPECT_EQ((GuiRect{x, y, w, h}), (GuiRect{-1, -1, 300, 200}));
  GuiRect placed{-1, -1, 300, 200};
  wm->rememberRect("T", placed);
  EXPECT_EQ(wm->savedRect("T", &placed), 0);  // off every monitor
  EXPECT_EQ(wm->clampedRect(placed), (GuiRect{0, 0, 300, 200}));
  // For a dialog -1, -1 means not placed yet, and without a parent it is centred on the screen:
  // (1024 - 300) / 2 = 362 and (768 - 200) / 2 = 284.
  EXPECT_EQ(wm->placedDialog(placed, nullptr), (GuiRect{362, 284, 300, 200}));
}

// A window past the right edge is moved left until it fits: 1024 - 400 = 624, or 800 - 400 = 400
// with the stored screen. Width and height differ when too large: the width 2000 is kept, the
// height 900 is cut to 768.
TEST_F(Placement, ClampToScreen) {
  const struct {
    const char *name;
    std::string prefs;
    GuiRect in, out;
  } cases[] = {
      {"wider than the screen: at its left edge with its width", "", {300, 10, 2000, 400}, {0, 10, 1024, 400}},
      {"stored screen", "[SCREEN]\nwidth=800\nheight=600\n", {700, 50, 400, 300}, {400, 50, 400, 300}},
      {"a stored zero width is no screen", "[SCREEN]\nwidth=0\nheight=600\n", {700, 50, 400, 300}, {624, 50, 400, 300}},
      {"only y unplaced", "", {20, -1, 100, 100}, {20, 0, 100, 100}},
      {"taller than the screen", "", {5, 5, 100, 900}, {5, 0, 100, 768}},
  };
  // Called only to inject the screen; each case passes its own preferences to the clamp.
  manager(oneMonitor(1024, 768), nullptr);
  for (const auto &c : cases) {
    auto prefs = preferences(c.prefs);
    GuiRect r = c.in;
    guiClampToScreen(r.x, r.y, r.width, r.height, prefs.get());
    EXPECT_EQ(r, c.out) << c.name;
  }
}

// The bar is taken off the side it lies along: 768 - 30 = 738 in height for one at the bottom,
// 1024 - 60 = 964 in width for one at the left.
TEST_F(Placement, WorkAreaBesideTheTaskBar) {
  const struct {
    GuiRect bar;
    int width, height;
  } cases[] = {
      {{0, 738, 1024, 30}, 1024, 738},
      {{0, 0, 60, 768}, 964, 768},
      {{}, 1024, 768},
  };
  for (const auto &c : cases) {
    ScreenInfo screen = oneMonitor(1024, 768, c.bar);
    guiScreenInject(&screen);
    int width = 0, height = 0;
    guiScreenWorkArea(width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    guiScreenSize(width, height);
    EXPECT_EQ(width, c.width);
  }
  ScreenInfo screen = oneMonitor(1024, 768, {0, 738, 1024, 30});
  guiScreenInject(&screen);
  // Centring uses the work area and not the full monitor: the width is cut to 1024, and y is (738
  // - 100) / 2 = 319.
  EXPECT_EQ(guiCenteredRect({0, 0, 2000, 100}), (GuiRect{0, 319, 1024, 100}));
  int x = 2000, y = -5;
  // An origin beyond the right edge goes back to 0, not to the edge, and a negative one is raised
  // to 0.
  guiOriginIntoScreen(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(Placement, SavedRecordsOnTwoMonitors) {
  auto prefs = preferences("");
  WindowManager *wm = manager(twoMonitors(), prefs.get());
  EXPECT_EQ(wm->screen(), (GuiRect{0, 0, 2048, 768}));
  int width, height;
  guiScreenSize(width, height);
  EXPECT_EQ(width, 2048);
  // This rectangle ends at 1500 + 600 = 2100, beyond the 2048 of both monitors. The next ends at
  // 600 + 168 = 768, exactly on the lower edge, and is still accepted.
  wm->rememberRect("Past", {1500, 100, 600, 300});
  wm->rememberRect("Left", {100, 600, 300, 168});
  GuiRect r{1, 2, 3, 4};
  EXPECT_EQ(wm->savedRect("Past", &r), 0);
  // A refused record leaves the caller's rectangle as it was, so a default can be set beforehand.
  EXPECT_EQ(r, (GuiRect{1, 2, 3, 4}));
  EXPECT_EQ(wm->savedRect("Left", &r), 1);
  EXPECT_EQ(r, (GuiRect{100, 600, 300, 168}));
  EXPECT_EQ(wm->savedRect("", &r), 0);
  EXPECT_EQ(wm->savedRect("Never", &r), 0);
}

TEST_F(Placement, WindowTypesInThePreferences) {
  auto prefs = preferences(
      "[WINDOW_MANAGER]\nuselast=1\n[Window Types]\n0=PromptFortext\n1=Project Configuration\n3=Lost\n"
      "[PromptFortext]\nstart_x=10\nstart_y=20\nstart_w=300\nstart_h=100\n"
      "[Project Configuration]\nstart_x=5\n");
  WindowManager *wm = manager(oneMonitor(1024, 768), prefs.get());
  // Key 2 is missing, which ends the list, so Lost is not read.
  ASSERT_EQ(wm->records().size(), 2u);
  EXPECT_EQ(wm->records()[0].name, "PromptFortext");
  EXPECT_EQ(wm->records()[0].rect, (GuiRect{10, 20, 300, 100}));
  // Values missing from a section get defaults: 0 for the position and 640 x 480 for the size.
  EXPECT_EQ(wm->records()[1].rect, (GuiRect{5, 0, 640, 480}));
  // A null name is recorded too, and is saved as "unknown" below.
  wm->rememberRect(nullptr, {1, 1, 2, 2});
  wm->rememberFrameRect("PromptFortext", {0, 0, 1024, 768}, true);  // maximised: the record stays
  EXPECT_EQ(wm->records()[0].rect, (GuiRect{10, 20, 300, 100}));
  // Only the position changes; the saved text still has the size 300 x 100.
  wm->setPosition("PromptFortext", 50, 60);
  SettingsFile out;
  wm->saveTypes(&out);
  char *text = out.toText();
  EXPECT_STREQ(text,
               "[Window Types]\n0 = PromptFortext\n1 = Project Configuration\n2 = unknown\n"
               "[PromptFortext]\nstart_x = 50\nstart_y = 60\nstart_w = 300\nstart_h = 100\n"
               "[Project Configuration]\nstart_x = 5\nstart_y = 0\nstart_w = 640\nstart_h = 480\n"
               "[unknown]\nstart_x = 1\nstart_y = 1\nstart_w = 2\nstart_h = 2\n");
  memFree(text, "test");
  // With uselast off the listed types are not loaded at all.
  auto off = preferences("[WINDOW_MANAGER]\nuselast=0\n[Window Types]\n0=PromptFortext\n");
  EXPECT_TRUE(manager(oneMonitor(1024, 768), off.get())->records().empty());
}

}  // namespace
