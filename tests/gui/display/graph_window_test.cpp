// The interactive drawing device: its primitives on a device context at two
// zooms, and a frame showing "Invocation" of main answering the pointer with
// menus (answered through the presenter seam), repaints, tooltips and
// selections; a screenshot of the canvas.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "gui/graph_window.h"
#include "gui/graphical_settings.h"
#include "project/graphic_filters.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/graph_display.h"
#include "qgraph/hit_region.h"
#include "qgraph/view_menu.h"
#include "tests/gui/display/start_up.h"
#include "tests/gui/harness.h"
#include "tests/qgraph/browser_fixture.h"
#include "tests/qgraph/recording_device.h"

namespace {

// Each channel may differ by up to 8, so a slightly different shade still passes: (248, 6, 0)
// counts as red. The point must lie inside the image.
bool near(const wxImage &image, int x, int y, const wxColour &colour) {
  const int tolerance = 8;
  return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
         std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
         std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

// Counts the pixels whose three channels are all below 100, so pure red or blue is not dark. The
// rectangle is clipped to the image, and because GetRight() and GetBottom() name the last column
// and row, those two are left out.
int darkIn(const wxImage &image, const wxRect &rect) {
  int dark = 0;
  for (int y = std::max(0, rect.y); y < std::min(image.GetHeight(), rect.GetBottom()); y++)
    for (int x = std::max(0, rect.x); x < std::min(image.GetWidth(), rect.GetRight()); x++)
      dark += image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
  return dark;
}

class GraphWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Away from the middle of the screen, where the other tests' dialogs open and are photographed.
    frame = new wxFrame(nullptr, wxID_ANY, "Graph", wxPoint(0, 0), wxSize(400, 300));
  }
  void TearDown() override {
    // Taken away first, so that no event handled while the frame goes can reach the test's
    // presenter.
    graphWindowMenuPresenterSet(nullptr);
    // Hidden first, so that the screen under it is drawn again before the next test's screenshots.
    frame->Hide();
    guiTestYield();
    // A frame's Destroy() only marks it for deletion; the yield after it gives wxWidgets the
    // chance to delete it before the next test.
    frame->Destroy();
    guiTestYield();
  }
  // Each test decides when to show it, after its canvas is made. The frame owns that canvas, so no
  // test deletes one.
  wxFrame *frame = nullptr;
};

TEST_F(GraphWindowTest, PrimitivesOnADeviceContextAtTwoZooms) {
  auto *canvas = new GraphCanvas(frame);
  frame->Show();
  guiTestYield();
  Graph::Window device(canvas);
  for (int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    // Drawing uses unscaled coordinates and the probes use pixels: at zoom 200 the point (25, 20)
    // is looked up at (50, 40).
    const int s = zoom / 100;
    // Large enough for the 150 by 150 drawing at the larger zoom, which needs 300 pixels each way.
    wxBitmap bitmap(320, 320, 24);
    Graph::Device::Text *text = nullptr;
    wxSize measured;
    {
      wxMemoryDC dc(bitmap);
      // Sends the drawing to the bitmap instead of the canvas's window, so the result does not
      // depend on what the screen shows.
      device.SetTarget(&dc);
      device.SetZoom(zoom);
      Graph::Device::Color *grey = device.GetColorRGB(200, 200, 200), *red = device.GetColorRGB(255, 0, 0),
                           *blue = device.GetColorRGB(0, 0, 255), *black = device.GetColor("black");
      device.Begin(150, 150, grey);
      device.DrawRectangle(10, 10, 40, 30, 0, device.GetPen(black, 0, 1), red);
      device.DrawEllipse(80, 20, 15, 10, device.GetPen(black, 0, 1), blue);
      const Graph::Point dashed[] = {{10, 60}, {140, 60}};
      device.DrawPolyline(dashed, 2, device.GetPen(black, 1, 1));
      Graph::Device::Font *font = device.GetFont("Sans", 12, 0);
      text = device.GetText("Mg", font, black, nullptr);
      device.DrawText(10, 90, text);
      device.End();
      // The expected size is measured separately, with the size the device's font reports at this
      // zoom and not the 12 that was asked for.
      dc.SetFont(wxFontInfo(font->GetSize()).FaceName("Sans"));
      measured = dc.GetTextExtent("Mg");
      // The device must let go of the context before it ends with this block. The bitmap in turn
      // has to be free of the context before it is turned into an image below.
      device.SetTarget(nullptr);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(near(image, 140 * s, 140 * s, wxColour(200, 200, 200)));  // Begin painted the background
    EXPECT_TRUE(near(image, 25 * s, 20 * s, *wxRED));
    EXPECT_TRUE(near(image, 80 * s, 20 * s, *wxBLUE));
    int ink = 0, gaps = 0;
    // Walks along the dashed line, staying 2 units clear of each end. A solid line would give no
    // gaps and a missing one no ink, so both counts must pass 10.
    for (int x = 12 * s; x < 138 * s; x++) (image.GetRed(x, 60 * s) < 100 ? ink : gaps)++;
    EXPECT_GT(ink, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(text->GetWidth(), measured.GetWidth());
    EXPECT_EQ(text->GetHeight(), measured.GetHeight());
    // Only the position is multiplied by the scale; the text's width and height were just shown to
    // be in pixels already.
    EXPECT_GT(darkIn(image, wxRect(10 * s, 90 * s, text->GetWidth(), text->GetHeight())), 5);
  }
}

// The menu's items as texts, "-" for a separator, "Name>" before a sub-menu's items and "<" after them;
// a checked option value ends in " *".
void itemTexts(Menu *menu, std::vector<std::string> &out) {
  int count = 0;
  Menu **items = menu->GetItems(&count);
  for (int i = 0; i < count; i++) {
    // An item is itself a menu, and its count of children tells a sub-menu from a command.
    int children = 0;
    items[i]->GetItems(&children);
    // Tested first, because a separator has a null text, from which no string may be built.
    if (!items[i]->GetText()) {
      out.emplace_back("-");
    } else if (children) {
      out.push_back(std::string(items[i]->GetText()) + ">");
      itemTexts(items[i], out);
      out.emplace_back("<");
    } else {
      // The cast gives null for an item that is not an option value, and such an item never gets
      // the mark.
      auto *value = dynamic_cast<OptionValueItem *>(items[i]);
      out.push_back(std::string(items[i]->GetText()) + (value && value->checked ? " *" : ""));
    }
  }
}

// Searches depth first and returns the first match, so "1 Level" is found inside "Level". A
// sub-menu's heading can match too. Null means that no item has the text.
Menu *findItem(Menu *menu, const std::string &text) {
  int count = 0;
  Menu **items = menu->GetItems(&count);
  for (int i = 0; i < count; i++) {
    if (items[i]->GetText() && text == items[i]->GetText()) return items[i];
    if (Menu *inner = findItem(items[i], text)) return inner;
  }
  return nullptr;
}

// The presenter of the tests: records each menu and answers with the next queued text ("": dismissed).
struct Presented {
  std::vector<std::vector<std::string>> menus;
  std::deque<std::string> answers;
};
// The presenter is a plain function and finds its record through this pointer. It must be set
// before a menu can open and cleared before the record goes.
Presented *presented = nullptr;

Menu *testPresenter(wxWindow *, Menu *menu, int, int) {
  // The texts are copied while the menu exists, so a test can compare them after the menu has
  // gone.
  presented->menus.emplace_back();
  itemTexts(menu, presented->menus.back());
  std::string answer;
  if (!presented->answers.empty()) {
    answer = presented->answers.front();
    presented->answers.pop_front();
  }
  // An empty queue, an empty answer and a text that is not in the menu all give null, which the
  // window takes as a dismissal.
  return answer.empty() ? nullptr : findItem(menu, answer);
}

// The install home as the display program had it: the fixture's view home replaces it for a test.
std::string homeBefore() {
  const char *home = zothomeGet(nullptr);
  return home ? home : "";
}

class ShownGraph : public GraphWindowTest {
 protected:
  void SetUp() override {
    GraphWindowTest::SetUp();
    presented = &menus;
    graphWindowMenuPresenterSet(testPresenter);
    GraphWindowHost host;
    // The host's calls are only recorded here, in the order they come; the tests compare the lists
    // afterwards.
    host.selectEntity = [this](QdbEntity *entity) { selected.push_back(entity); };
    host.editFilters = [this](int criterion, const char *text) {
      filterEdits.push_back(std::to_string(criterion) + ":" + (text ? text : "none"));
    };
    canvas = new GraphCanvas(frame, host);
    frame->Show();
    ASSERT_TRUE(canvas->ShowGraph(dbEntity("main"), "Invocation"));
    // The first paint has to be over before the checks below and the tests ask for the regions.
    settle();
    ASSERT_NE(canvas->Device(), nullptr);
    ASSERT_NE(canvas->Device()->GetRegions(), nullptr);
  }
  void TearDown() override {
    // The frame and its canvas go first, while the record behind the presenter and the fixture's
    // database still exist.
    GraphWindowTest::TearDown();
    presented = nullptr;
    if (!home.empty()) zothomeSet(home.c_str());
  }
  void settle() {
    // Update() paints at once what is already marked for repainting; the yields then handle what
    // is still queued.
    canvas->Update();
    guiTestYield(10);
    // A new window's first paint waits for its expose from the server, more rounds on a busy machine.
    for (int round = 0; round < 100 && canvas->Device() && canvas->Device()->Paints() == 0; round++) {
      // At most 100 rounds of 10 ms, about a second. Once the device has painted, later calls skip
      // the loop altogether.
      wxMilliSleep(10);
      guiTestYield();
    }
  }
  // The drawn node of an entity, in window units (the zoom is 100).
  wxRect nodeOf(const char *name) {
    // The region list counts from 1 up to and including Count(), here and in nodes().
    RegionList *regions = canvas->Device()->GetRegions();
    for (int i = 1; regions && i <= regions->Count(); i++)
      if (auto *node = dynamic_cast<NodeRegion *>(regions->At(i)))
        if (node->entity && std::string(qdbEntityName(node->entity)) == name)
          return wxRect(wxPoint(node->x1, node->y1), wxPoint(node->x2, node->y2));
    // An empty rectangle says that the entity is not drawn, which a test can check before it aims
    // a click.
    return wxRect();
  }
  int nodes() {
    int count = 0;
    RegionList *regions = canvas->Device()->GetRegions();
    for (int i = 1; regions && i <= regions->Count(); i++) count += dynamic_cast<NodeRegion *>(regions->At(i)) != nullptr;
    return count;
  }
  void post(wxEventType type, wxPoint at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(canvas);
    // QueueEvent takes ownership of its event, hence the clone. The event is then handled in the
    // yield below, as one from a real pointer would be, so its effects are there when post()
    // returns.
    canvas->GetEventHandler()->QueueEvent(event.Clone());
    guiTestYield();
  }

  // Declared before world on purpose: members are initialised in this order, so the old home is
  // noted before the fixture puts its own in place.
  std::string home = homeBefore();
  BrowserFixture world;
  Presented menus;
  std::vector<QdbEntity *> selected;
  std::vector<std::string> filterEdits;
  GraphCanvas *canvas = nullptr;
};

TEST_F(ShownGraph, NodeMenuCloseNodeRepaintsOnce) {
  const wxRect main = nodeOf("main");
  ASSERT_FALSE(main.IsEmpty());
  EXPECT_EQ(nodes(), 3);
  menus.answers = {"Close Node"};
  // The count taken before the click is the base for the claim that closing the node repaints
  // exactly once.
  const int paints = canvas->Device()->Paints();
  // Three units in from the node's corner, so the click lands on the node and not on the
  // background.
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  settle();
  ASSERT_EQ(menus.menus.size(), 1u);
  const std::vector<std::string> &items = menus.menus[0];
  // The checks below look at the first six items and the last four; with at least ten items the
  // two groups cannot overlap.
  ASSERT_GE(items.size(), 10u);
  EXPECT_EQ(items[0], "Select Entity");
  EXPECT_EQ(items[1], "Highlight Path");
  EXPECT_EQ(items[2], "-");
  EXPECT_TRUE(items[3] == "Enable Graphic Filters" || items[3] == "Disable Graphic Filters") << items[3];
  EXPECT_EQ(items[4], "Edit Graphic Filters");
  EXPECT_EQ(items[5], "Filter Entities Named 'main'");
  EXPECT_EQ(std::vector<std::string>(items.end() - 4, items.end()),
            (std::vector<std::string>{"-", "Open Node", "Open All Nodes", "Close Node"}));
  EXPECT_EQ(canvas->Device()->Paints(), paints + 1);
  EXPECT_EQ(nodes(), 1);  // main closed

  menus.answers = {""};  // dismissed: nothing runs, the menu goes all the same
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  settle();
  EXPECT_EQ(menus.menus.size(), 2u);
  EXPECT_EQ(canvas->Device()->Paints(), paints + 1);
}

TEST_F(ShownGraph, BackgroundMenuOffersTheOptions) {
  menus.answers = {"1 Level"};
  const wxSize size = canvas->GetClientSize();
  // The lower right corner of the window, where the small graph has no node, so the background's
  // menu opens.
  post(wxEVT_RIGHT_DOWN, wxPoint(size.x - 3, size.y - 3));
  settle();
  ASSERT_EQ(menus.menus.size(), 1u);
  const std::vector<std::string> &items = menus.menus[0];
  const std::vector<std::string> expected{"Edit Graphic Filters", "-", "Open All Nodes", "Close All Nodes",
                                          "Layout>", "Crossing *", "NonCrossing", "<",
                                          "Level>", "All Levels *", "1 Level", "<"};
  // One more than the expected list, since the first item depends on whether the filters are on
  // and is checked by itself.
  ASSERT_EQ(items.size(), expected.size() + 1);
  EXPECT_TRUE(items[0] == "Enable Graphic Filters" || items[0] == "Disable Graphic Filters") << items[0];
  EXPECT_EQ(std::vector<std::string>(items.begin() + 1, items.end()), expected);
  // With all levels shown the graph has three nodes, so the option took effect at once.
  EXPECT_EQ(nodes(), 2);  // redrawn at one level
}

TEST_F(ShownGraph, FilterCommandsOpenTheFilterEditor) {
  const wxRect main = nodeOf("main");
  menus.answers = {"Filter Entities Named 'main'"};
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  menus.answers = {"Edit Graphic Filters"};
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  // Filtering by name passes criterion 1 with the entity's name; the plain edit command passes 0
  // and a null text, recorded as "none".
  EXPECT_EQ(filterEdits, (std::vector<std::string>{"1:main", "0:none"}));
}

// With the filter editor as its host's, the window's filter commands open the dialogs; a filter added
// redraws the open graphs once.
TEST_F(ShownGraph, TheFilterCommandsWithTheFilterEditor) {
  GraphWindowHost host;
  host.editFilters = [this](int criterion, const char *text) {
    guiGraphicFilterEditor(frame, nullptr, nullptr, nullptr, criterion, text);
  };
  // The canvas from SetUp has a host that only records. It is replaced by one whose host opens the
  // real dialogs.
  canvas->Destroy();
  canvas = new GraphCanvas(frame, host);
  ASSERT_TRUE(canvas->ShowGraph(dbEntity("main"), "Invocation"));
  settle();
  int redraws = 0;
  CountingDisplay counter(&redraws);
  ModalDriver driver;
  // Both dialogs are announced before the first click, in the order they will open, because each
  // one runs and ends inside post().
  driver.expect("GraphicFilterDialog", "Add a Graphic Filter",
                {[](wxDialog *d) {
                   EXPECT_EQ(all<wxTextCtrl>(d)[0]->GetValue(), "main");
                   EXPECT_EQ(all<wxChoice>(d)[0]->GetStringSelection(), "Long Name");
                 },
                 press("Okay")});
  driver.expect("GraphicalSettingsDialog", "Graphical Settings",
                {[](wxDialog *d) { EXPECT_EQ(all<wxNotebook>(d)[0]->GetSelection(), 1); }, press("&Cancel")});
  const wxRect main = nodeOf("main");
  menus.answers = {"Filter Entities Named 'main'"};
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  // The single redraw comes from the filter added with "Okay"; the settings dialog has not been
  // opened yet.
  EXPECT_EQ(redraws, 1);
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  GraphicFilterSet filters;
  ASSERT_EQ(filters.List(&criteria, &texts, &actions), 1);
  EXPECT_STREQ(texts[0], "main");
  EXPECT_EQ(criteria[0], 1);
  menus.answers = {"Edit Graphic Filters"};
  post(wxEVT_RIGHT_DOWN, main.GetPosition() + wxPoint(3, 3));
  // Takes the test's filter out again, so it cannot hide nodes in a later test.
  filters.remove(criteria[0], "main", actions[0]);
}

TEST_F(ShownGraph, RestShowsTheLongNameAndAMoveHidesIt) {
  const wxRect main = nodeOf("main");
  post(wxEVT_MOTION, main.GetPosition() + wxPoint(4, 4));
  // The tip comes after a rest of the pointer, so the loop looks every 50 ms, for 3 seconds at
  // most, and stops as soon as it is there.
  for (int i = 0; i < 60 && canvas->Device()->TipShown().empty(); i++) {
    wxMilliSleep(50);
    guiTestYield();
  }
  EXPECT_EQ(canvas->Device()->TipShown(), "main");
  // One unit further and still on the same node: the movement alone hides the tip.
  post(wxEVT_MOTION, main.GetPosition() + wxPoint(5, 5));
  EXPECT_EQ(canvas->Device()->TipShown(), "");
}

TEST_F(ShownGraph, DoubleClickSelectsTheEntity) {
  post(wxEVT_LEFT_DCLICK, nodeOf("f").GetPosition() + wxPoint(3, 3));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0], dbEntity("f"));
}

TEST_F(ShownGraph, ScreenshotShowsMain) {
  // Photographed through the canvas itself: what the X server holds of its window.
  canvas->Refresh();
  // Refresh only marks the canvas; Update paints it now, so the copy below has a finished picture
  // to take.
  canvas->Update();
  guiTestYield();
  const wxSize size = canvas->GetClientSize();
  wxBitmap shot(size.x, size.y, 24);
  {
    wxClientDC window(canvas);
    wxMemoryDC memory(shot);
    memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
  }
  const std::filesystem::path folder = "gui_screenshots";  // beside the harness's, in the working folder
  std::filesystem::create_directories(folder);
  shot.SaveFile((folder / "graph_window_invocation.png").string(), wxBITMAP_TYPE_PNG);
  EXPECT_FALSE(guiTestOneColour(shot));
  // The label is drawn in the root's own colour, darker than the node's white.
  const wxImage image = shot.ConvertToImage();
  // Three units are cut from each side to leave the node's border out, so the ink counted is the
  // label's.
  const wxRect main = nodeOf("main").Deflate(3);
  int ink = 0;
  // A pixel counts when its channels add up to less than 450. White gives 765 and does not count;
  // pure red gives 255 and does.
  for (int y = main.y; y < main.GetBottom(); y++)
    for (int x = main.x; x < main.GetRight(); x++)
      ink += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 450;
  EXPECT_GT(ink, 10);
}

TEST_F(GraphWindowTest, ADeviceWithoutRegionsShowsNoMenu) {
  Presented none;
  presented = &none;
  graphWindowMenuPresenterSet(testPresenter);
  auto *canvas = new GraphCanvas(frame);
  frame->Show();
  guiTestYield();
  Graph::Window device(canvas);
  // Called directly on a device that was given no graph, so there are no regions in which to look
  // up the point.
  device.MouseMenu(5, 5);
  EXPECT_TRUE(none.menus.empty());
  // The record is a local of this test, so the pointer is cleared before it goes out of scope.
  presented = nullptr;
}

}  // namespace
