// The device base on the recording device: caches, the zoom rule, the
// normalised drawing operations, pointer events and structured drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qgraph/hit_region.h"
#include "tests/qgraph/recording_device.h"

using Graph::Point;
using Color = Graph::Device::Color;

namespace {

// Calls the public operations of the device base on a recording device and checks both the objects
// returned and the text log of the calls that reach the device layer. Colours, pens, fonts and
// texts come from caches, so many checks compare pointers: the same key must give the same object.
// Drawing coordinates are multiplied by the zoom on their way out and pointer coordinates divided
// by it on their way in, so a test sets the zoom before the call it checks. The log keeps growing
// until a test clears it, which is done between steps that compare it whole.
struct ColorCase {
  const char *name;  // null with rgb set: GetColorRGB
  int rgb[3];
  // Tells the two kinds of null name apart: without this flag the null goes to GetColor, which
  // answers with black.
  bool byComponents;
  const char *expectName;
  int red, green, blue;
  int sameAs;  // index of an earlier case that gives the same resource, or -1
};

TEST(Device, ColoursByNameAndComponents) {
  // A lookup ignores case and the entry keeps its first spelling: BLACK returns the object named
  // black, and the components 255, 0, 0 find the earlier "#ff0000". Gray and grey have equal
  // components but stay two resources, since the name is the key.
  const ColorCase cases[] = {
      {nullptr, {}, false, "black", 0, 0, 0, -1},
      {"black", {}, false, "black", 0, 0, 0, 0},
      {"BLACK", {}, false, "black", 0, 0, 0, 0},
      {"#ff0000", {}, false, "#ff0000", 255, 0, 0, -1},
      {nullptr, {255, 0, 0}, true, "#ff0000", 255, 0, 0, 3},
      {"#GG0000", {}, false, "#GG0000", 0, 0, 0, -1},  // a bad red makes all three 0
      {"#00GG00", {}, false, "#00GG00", 0, -1, 0, -1},  // a bad green stays -1
      {"#12345", {}, false, "#12345", 0, 0, 0, -1},    // too short to be read
      {"Bogus", {}, false, "Bogus", 0, 0, 0, -1},
      {"Gray", {}, false, "Gray", 192, 192, 192, -1},
      {"grey", {}, false, "grey", 192, 192, 192, -1},
      {nullptr, {0x1ab, 2, 3}, true, "#AB0203", 0xab, 2, 3, -1},  // the low 8 bits count
      {"#ab0203", {}, false, "#AB0203", 0xab, 2, 3, 11},
  };
  RecordingDevice device;
  std::vector<Color *> got;
  for (const ColorCase &c : cases) {
    SCOPED_TRACE(c.expectName);
    Color *color = c.byComponents ? device.GetColorRGB(c.rgb[0], c.rgb[1], c.rgb[2]) : device.GetColor(c.name);
    ASSERT_NE(color, nullptr);
    EXPECT_STREQ(color->GetName(), c.expectName);
    EXPECT_EQ(color->GetRed(), c.red);
    EXPECT_EQ(color->GetGreen(), c.green);
    EXPECT_EQ(color->GetBlue(), c.blue);
    if (c.sameAs >= 0) {
      // The list holds one entry for each earlier row, so sameAs counts rows from 0 and can only
      // point backwards.
      EXPECT_EQ(color, got[size_t(c.sameAs)]);
    } else {
      // A row with -1 must give a resource that differs from all the earlier ones, even where the
      // components are equal.
      for (Color *earlier : got) EXPECT_NE(color, earlier);
    }
    got.push_back(color);
  }
  EXPECT_EQ(device.DefaultBackground(), device.GetColor("GREY"));
}

TEST(Device, PenWidthsFollowTheZoomOnlyOutsideOneToFourTimes) {
  const struct {
    // From 100 to 400 the width stays as asked. Outside that range it is scaled and rounded: 2 at
    // 401 gives 8.02, so 8, and 3 at 99 gives 2.97, so 3.
    int zoom, width, expect;
  } cases[] = {{100, 2, 2}, {250, 2, 2}, {400, 2, 2}, {50, 2, 1}, {500, 2, 10}, {401, 2, 8}, {99, 3, 3}};
  for (const auto &c : cases) {
    RecordingDevice device;
    device.SetZoom(c.zoom);
    Graph::Device::Pen *pen = device.GetPen(device.GetColor("red"), 1, c.width);
    EXPECT_EQ(pen->GetWidth(), c.expect) << "zoom " << c.zoom;
    EXPECT_EQ(pen->GetStyle(), 1);
    // The second request passes the unscaled width again and must still find the pen that was
    // stored with the scaled one.
    EXPECT_EQ(device.GetPen(device.GetColor("RED"), 1, c.width), pen) << "cached";
  }
}

TEST(Device, FontsAreKeyedByFamilySizeAndStyle) {
  RecordingDevice device;
  // A null family and a size of -1 ask for the defaults, Times at 12.
  Graph::Device::Font *times = device.GetFont(nullptr, -1, 0);
  EXPECT_STREQ(times->GetName(), "Times");
  EXPECT_EQ(times->GetSize(), 12);
  EXPECT_EQ(device.GetFont("Times", 12, 0), times);
  EXPECT_EQ(device.GetFont("TIMES", 11.6, 0), times) << "rounded, family without case";
  Graph::Device::Font *bold = device.GetFont("Times", 12, 1);
  EXPECT_NE(bold, times);
  EXPECT_EQ(bold->GetStyle(), 1);
  // Style is compared as a whole number, so 3 is a font of its own although it shares a bit with
  // 1.
  EXPECT_NE(device.GetFont("Times", 12, 3), bold);
  device.SetZoom(150);
  Graph::Device::Font *zoomed = device.GetFont(nullptr, -1, 0);
  // The zoom is part of the size that is looked up: 12 at 150 gives 18, a different font from the
  // one made at 100. UnscaledFontSize divides it out again.
  EXPECT_EQ(zoomed->GetSize(), 18);
  EXPECT_DOUBLE_EQ(device.UnscaledFontSize(zoomed), 12.0);
}

TEST(Device, TextsAreMeasuredOncePerStringFontAndColours) {
  RecordingDevice device;
  Graph::Device::Text *a = device.GetText("ab\ncde", nullptr, device.GetColor("red"), nullptr);
  // The width is that of the longest line, 3 characters of 6, and the height that of two lines of
  // 12.
  EXPECT_EQ(a->GetWidth(), 18);
  EXPECT_EQ(a->GetHeight(), 24);
  EXPECT_EQ(a->GetFont(), device.GetFont(nullptr, -1, 0));
  EXPECT_EQ(device.GetText("ab\ncde", nullptr, device.GetColor("RED"), nullptr), a);
  EXPECT_NE(device.GetText("AB\ncde", nullptr, device.GetColor("red"), nullptr), a) << "strings keep their case";
  EXPECT_NE(device.GetText("ab\ncde", nullptr, device.GetColor("red"), device.GetColor("white")), a);
  EXPECT_STREQ(device.GetText(nullptr, nullptr, nullptr, nullptr)->GetString(), "");
  // Five texts were asked for and the repeat with RED came from the cache, so only four were
  // created and measured.
  EXPECT_EQ(device.Calls("NewText").size(), 4u);
  device.SetZoom(200);
  // The text was measured at zoom 100 and keeps its 18 by 24. The unscaled values divide by the
  // zoom in force now, so at 200 they are halved.
  EXPECT_DOUBLE_EQ(device.UnscaledTextWidth(a), 9.0);
  EXPECT_DOUBLE_EQ(device.UnscaledTextHeight(a), 12.0);
}

TEST(Device, ZoomRuleAndItsInverse) {
  RecordingDevice device;
  device.SetZoom(200);
  EXPECT_DOUBLE_EQ(device.Unscale(10), 5.0);
  EXPECT_DOUBLE_EQ(device.Unscale(3.0), 1.5);
  // Zero and negative zooms are ignored and the last good value stays, which also keeps the
  // division in Unscale away from zero.
  for (int bad : {0, -50}) {
    device.SetZoom(bad);
    EXPECT_EQ(device.GetZoom(), 200) << bad;
  }
  device.SetZoom(100);
  EXPECT_DOUBLE_EQ(device.Unscale(7), 7.0);
}

// One drawing call at a zoom and the device call it must reach.
struct DrawCase {
  const char *what;
  int zoom;
  // Gets the device as an argument because each case runs on a new one. Lambdas that capture by
  // reference use the point arrays of the test, which outlive the loop.
  std::function<void(RecordingDevice &)> draw;
  std::string expect;  // the first call the device logs
};

TEST(Device, DrawingReachesTheDeviceScaledAndNormalised) {
  const Point open[] = {{0, 0}, {10, 0}, {10, 10}};
  const Point closed[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  // These points show that scaling comes before rounding: at 200, 0.4 becomes 0.8 and then 1,
  // whereas rounding first would give 0.
  const Graph::RealPoint reals[] = {{0.4, 0.6}, {10.5, 0}, {10, 10}};
  // Halves round up: 21 at 150 is 31.5 and becomes 32. In the limited cases the corner radius
  // comes out as half the shorter side less one, taken after scaling: a side of 4 gives 1, and 4.0
  // at 200 is 8 and gives 3, although 2.6 was asked for. For a side of 1 it is held at 0.
  const DrawCase cases[] = {
      {"corners swapped, then scaled", 150, [](RecordingDevice &d) { d.DrawRectangle(21, 21, 10, 10, 0, nullptr, nullptr); },
       "Rectangle 15 15 32 32 0 null null"},
      {"radius limited by the height", 100, [](RecordingDevice &d) { d.DrawRectangle(0, 0, 10, 4, 5, nullptr, nullptr); },
       "Rectangle 0 0 10 4 1 null null"},
      {"radius limited by the width", 100, [](RecordingDevice &d) { d.DrawRectangle(0, 0, 4, 40, 5, nullptr, nullptr); },
       "Rectangle 0 0 4 40 1 null null"},
      {"radius never negative", 100, [](RecordingDevice &d) { d.DrawRectangle(0, 0, 1, 1, 5, nullptr, nullptr); },
       "Rectangle 0 0 1 1 0 null null"},
      {"real corners, no radius", 100, [](RecordingDevice &d) { d.DrawRectangle(9.6, 1.4, 0.5, 2.5, nullptr, nullptr); },
       "Rectangle 1 1 10 3 0 null null"},
      {"real corners and radius", 200, [](RecordingDevice &d) { d.DrawRectangle(0.0, 0.0, 10.0, 4.0, 2.6, nullptr, nullptr); },
       "Rectangle 0 0 20 8 3 null null"},
      {"an open polygon is closed", 100,
       [&](RecordingDevice &d) { d.DrawPolygon(open, 3, nullptr, d.GetColor("red")); },
       "Polygon 4 [0,0 10,0 10,10 0,0] null red"},
      {"a closed polygon is not closed twice", 100, [&](RecordingDevice &d) { d.DrawPolygon(closed, 4, nullptr, nullptr); },
       "Polygon 4 [0,0 10,0 10,10 0,0] null null"},
      {"real polygon points", 200, [&](RecordingDevice &d) { d.DrawPolygon(reals, 3, nullptr, nullptr); },
       "Polygon 4 [1,1 21,0 20,20 1,1] null null"},
      {"polyline scaled", 50, [&](RecordingDevice &d) { d.DrawPolyline(open, 3, nullptr); },
       "Polyline 3 [0,0 5,0 5,5] null"},
      {"ellipse scaled", 150, [](RecordingDevice &d) { d.DrawEllipse(10, 10, 3, 5, nullptr, nullptr); },
       "Ellipse 15 15 5 8 null null"},
      {"real radii rounded", 100, [](RecordingDevice &d) { d.DrawEllipse(10, 10, 2.5, 2.4, nullptr, nullptr); },
       "Ellipse 10 10 3 2 null null"},
      {"real centre", 200, [](RecordingDevice &d) { d.DrawEllipse(1.3, 1.2, 2.0, 2.0, nullptr, nullptr); },
       "Ellipse 3 2 4 4 null null"},
      {"background by default", 50, [](RecordingDevice &d) { d.Begin(200, 101, nullptr); },
       "BeginDrawing 100 51 grey 0 0"},
      {"origin scaled", 200, [](RecordingDevice &d) { d.Begin(10, 10, d.GetColor("red"), Point(3, 4)); },
       "BeginDrawing 20 20 red 6 8"},
      {"text at the scaled point with its background", 200,
       [](RecordingDevice &d) { d.DrawText(5, 6, d.GetText("x", nullptr, nullptr, d.GetColor("white"))); },
       "TextOut 10 12 x white"},
      {"progress below 0 is 0", 100, [](RecordingDevice &d) { d.Progress(-5, "p"); }, "ReportProgress 0 p"},
      {"tip placed at the scaled point", 200, [](RecordingDevice &d) { d.PlaceTip(3, 4); }, "TipAt 6 8"},
      {"entity menu at the scaled point", 200, [](RecordingDevice &d) { d.OpenEntityMenu(3, 4, nullptr, nullptr); },
       "EntityMenu 6 8 null"},
      {"filter edit", 100, [](RecordingDevice &d) { d.RequestFilterEdit(2, "a.c"); }, "EditFilters 2 a.c"},
      {"source position", 100, [](RecordingDevice &d) { d.ShowSource(1, 2, 3); }, "SyncFile 1 2 3"},
  };
  for (const DrawCase &c : cases) {
    RecordingDevice device;
    device.SetZoom(c.zoom);
    c.draw(device);
    std::vector<std::string> drawn;
    // Text measurements are left out because the text case builds its text inside the lambda,
    // which logs NewText before the drawing call under test.
    for (const std::string &call : device.calls)
      if (call.compare(0, 7, "NewText") != 0) drawn.push_back(call);
    // Stops here when nothing was drawn, since the next line reads the first entry.
    ASSERT_FALSE(drawn.empty()) << c.what;
    EXPECT_EQ(drawn[0], c.expect) << c.what;
  }
}

TEST(Device, BezierFlattensEachCompleteGroupIntoTenPoints) {
  const Point points[] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}};
  const struct {
    int count, expect;
  } cases[] = {{1, 1}, {3, 1}, {4, 11}, {5, 11}, {6, 11}, {7, 21}, {8, 21}};
  // The first point is followed by ten more for each complete group of three, so 4 points give 11
  // and 7 give 21. Points left over, as in 5, 6 or 8, are dropped, and fewer than 4 leave the
  // start point alone.
  for (const auto &c : cases) {
    RecordingDevice device;
    device.DrawBezier(points, c.count, nullptr);
    ASSERT_EQ(device.calls.size(), 1u);
    // The word Polyline and its space take 9 characters, so the search from 9 finds the space
    // behind the count and the comparison leaves the coordinates out.
    EXPECT_EQ(device.calls[0].substr(0, device.calls[0].find(' ', 9)), "Polyline " + std::to_string(c.expect))
        << c.count << " points";
  }
  RecordingDevice device;
  // The curve parameter advances in tenths. At 0.5 the point is (15, 22.5), logged as 15,23.
  device.DrawBezier(points, 4, nullptr);
  // x = 30 t² (3 - 2 t), y = 90 t (1 - t) on the curve (0,0) (0,30) (30,30) (30,0).
  EXPECT_EQ(device.calls[0],
            "Polyline 11 [0,0 1,8 3,14 6,19 11,22 15,23 19,22 24,19 27,14 29,8 30,0] null");
}

// A region that logs its action on the device.
class LoggingRegion : public HitRegion {
 public:
  LoggingRegion(const char *name_, int mask, int x1, int y1, int x2, int y2)
      : HitRegion(mask, x1, y1, x2, y2), name(name_) {}
  // Writes into the same log as the drawing calls, so a test sees which region was chosen, for
  // which event and at which converted point.
  void Action(Graph::Device *device, int event, int x, int y) override {
    static_cast<RecordingDevice *>(device)->calls.push_back(std::string("Action ") + name +
                                                              RecordingDevice::Numbers({event, x, y}));
  }
  // Only the pointer is kept, so the string must live as long as the region; the tests pass
  // literals.
  const char *name;
};

TEST(Device, PointerEventsGoToTheRegionsInDrawingUnits) {
  RecordingDevice device;
  device.SetZoom(150);
  device.MouseMenu(31, 31);  // no regions: the background menu at (20, 20), scaled again
  device.MouseMove(31, 31);
  device.MouseDouble(31, 31);
  // With no regions only the menu event leaves a trace; the move and the double click are ignored.
  EXPECT_EQ(device.calls, std::vector<std::string>{"BackgroundMenu 30 30 null null"});

  device.calls.clear();
  auto *regions = new RegionList(&device);
  // The mask names the events a region answers, and the last argument sets its rank: a region
  // added with 1 is asked before those added with 0, whatever the order of the calls.
  regions->Add(new LoggingRegion("node", HIT_MOVE | HIT_HOVER, 0, 0, 10, 10), 0);
  regions->Add(new LoggingRegion("first", HIT_MENU, 0, 0, 100, 100), 0);
  regions->Add(new LoggingRegion("second", HIT_MENU | HIT_DOUBLE, 0, 0, 100, 100), 0);
  regions->Add(new LoggingRegion("front", HIT_DOUBLE, 50, 50, 60, 60), 1);
  device.SetRegions(regions);
  // Pointer positions are cut to whole units, not rounded: 31 / 1.5 is 20.67 and gives 20. At (20,
  // 20) both first and second accept the menu, and the one added earlier wins. At (53, 53) second
  // and front both accept the double click, and front wins by its rank. Once regions are set, a
  // menu click that misses them all, as at (200, 200), no longer opens the background menu.
  const struct {
    std::function<void()> event;
    std::vector<std::string> expect;
  } cases[] = {
      {[&] { device.MouseMenu(31, 31); }, {"Action first 4 20 20"}},
      {[&] { device.MouseMove(15, 15); }, {"Action node 1 10 10"}},
      {[&] { device.MouseHover(16, 16); }, {"Action node 2 10 10"}},
      {[&] { device.MouseMove(31, 31); }, {}},
      {[&] { device.MouseDouble(31, 31); }, {"Action second 8 20 20"}},
      {[&] { device.MouseDouble(80, 80); }, {"Action front 8 53 53"}},
      {[&] { device.MouseMenu(300, 300); }, {}},
  };
  for (const auto &c : cases) {
    device.calls.clear();
    c.event();
    EXPECT_EQ(device.calls, c.expect);
  }
  device.SetRegions(nullptr);
  device.calls.clear();
  // Taking the regions away must also stop the dispatch: the same double click reached second a
  // moment ago.
  device.MouseDouble(31, 31);
  EXPECT_TRUE(device.calls.empty());
}

TEST(HitRegion, CornersInAnyOrderAndInclusiveBounds) {
  LoggingRegion region("r", HIT_MOVE | HIT_MENU, 10, 20, 0, 5);
  // The constructor was given the right and lower corner first and has to sort each axis by
  // itself.
  EXPECT_EQ(region.x1, 0);
  EXPECT_EQ(region.y1, 5);
  EXPECT_EQ(region.x2, 10);
  EXPECT_EQ(region.y2, 20);
  // The region answers events 1 and 4. The corners (0, 5) and (10, 20) still count as inside,
  // while one unit beyond an edge does not. Events 2 and 8 fail at a point that is inside because
  // the mask lacks them.
  const struct {
    int event, x, y, expect;
  } cases[] = {{1, 0, 5, 1},  {1, 10, 20, 1}, {4, 5, 10, 1}, {2, 5, 10, 0},
               {8, 5, 10, 0}, {1, -1, 5, 0},  {1, 10, 21, 0}, {5, 11, 10, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(region.Hit(c.event, c.x, c.y), c.expect) << c.event << " " << c.x << "," << c.y;
  // An empty list reports 0 and has no region to hand the null device to.
  RegionList empty(nullptr);
  EXPECT_EQ(empty.Dispatch(4, 0, 0), 0);
}

TEST(Device, StructuredDrawingKeepsObjectsByTheCallersKeys) {
  RecordingDevice device;
  device.hasObjects = 1;
  EXPECT_EQ(device.BuildsObjects(), 1);
  // Only the addresses serve as keys; the values are never set or read.
  int a, b, c, edge, never;
  device.BeginNode(&a);  // object 1
  device.FinishNode();
  device.BeginNode(&b);  // object 2
  device.BeginNode(&a);  // object 3 is dropped: a keeps 1
  device.BeginEdge(&edge);  // object 4
  device.FinishEdge();
  device.calls.clear();
  // Each key is turned into the object stored for it. The node c was never begun, so it arrives as
  // null, and the call is still passed on.
  device.ConnectEdge(&edge, &a, &b);
  device.ConnectEdge(&edge, &b, &c);
  device.ConnectEdge(&never, &never, &never);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"Connect 4 1 2", "Connect 4 2 null", "Connect null null null"}));

  RecordingDevice plain;
  EXPECT_EQ(plain.BuildsObjects(), 0);
  // Without object support the node call still reaches the device, but nothing is stored under the
  // key, so the connection below gets null for all three.
  plain.BeginNode(&a);
  plain.ConnectEdge(&edge, &a, &a);
  EXPECT_EQ(plain.calls, (std::vector<std::string>{"NewNode", "Connect null null null"}));
}

}  // namespace
