// The drawing operations of the image export on small palette images: the
// pixels each one sets, in the view's drawing properties.
#include <gd.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qgraph/diagram.h"
#include "qgraph/image_export.h"
#include "qgraph/image_paint.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/font_fixture.h"
#include "tests/qgraph/recording_host.h"
#include "tests/qgraph/view_files.h"

namespace {

using Pixel = std::pair<int, int>;

// These are palette indexes, so they hold only while Canvas allocates its colours in this same
// order.
enum { WHITE = 0, PEN = 1, FILL = 2 };

// A 60 × 60 image whose palette is white (the background), the pen and the fill colour.
struct Canvas {
  // gdImageCreate makes a palette image whose pixels all start at index 0, which is why white has
  // to be allocated first.
  Canvas() {
    image = gdImageCreate(60, 60);
    gdImageColorAllocate(image, 255, 255, 255);
    gdImageColorAllocate(image, 32, 32, 140);
    gdImageColorAllocate(image, 255, 255, 204);
  }
  ~Canvas() { gdImageDestroy(image); }
  // The image is an owned raw pointer; a copy would have it destroyed twice.
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  int at(int x, int y) const { return gdImageGetPixel(image, x, y); }
  std::set<Pixel> all(int colour) const {
    std::set<Pixel> found;
    for (int y = 0; y < 60; y++)
      for (int x = 0; x < 60; x++)
        if (at(x, y) == colour) found.insert({x, y});
    return found;
  }
  bool blank() const { return all(WHITE).size() == 60 * 60; }
  // Comparing indexes is enough, since every canvas allocates the same colours in the same order.
  bool same(const Canvas &other) const {
    for (int y = 0; y < 60; y++)
      for (int x = 0; x < 60; x++)
        if (at(x, y) != other.at(x, y)) return false;
    return true;
  }
  // The colours along a row from x, one character per pixel: P pen, F fill, W white.
  std::string run(int x, int y, int n) const {
    std::string s;
    // The palette index picks the letter, so this works for the three colours above and no others.
    for (int i = 0; i < n; i++) s += "WPF"[at(x + i, y)];
    return s;
  }

  gdImagePtr image;
};

// A diagram whose view sets the drawing properties; it is never built.
class Paint : public testing::Test {
 protected:
  void SetUp() override {
    // The expected pixels in the tests below are worked out from these numbers, for example an
    // inner outline at 10 + 3 = 13; change both together.
    home.write("c.cfg",
               "Tree VIEW \"Paint\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
               "  DrawDouble: 3; DrawHex: 5; DrawOct: 8; DrawPara: 5; DrawArrowLength: 8; DrawArrowWidth: 4; }\n");
    db.oneFile("a.c", "c code file", {{"f", "c function"}});
    ASSERT_EQ(home.reload(), 0);
    QdbEntity *f = dbEntity("f");
    // The reload has to come first, or the lookup would not find the view. The final 0 leaves the
    // diagram without a layout; the paint functions get it for its drawing options.
    diagram = diagNew(viewlogConfigForEntity(viewlogLookup("Paint"), f), f, nullptr, new RecordingHost, 0);
    ASSERT_NE(diagram, nullptr);
  }
  // Clears the diagrams while the database and the view home, both members of the fixture, still
  // exist.
  void TearDown() override { diagListClear(); }

  void shape(Canvas &c, int shape, int size, int slash, int style, int x1, int y1, int x2, int y2) {
    qgr_DrawShape(diagram, c.image, shape, size, slash, style, x1, y1, x2, y2, PEN, FILL);
  }

  ViewHome home;
  DbFixture db{3};
  Diagram *diagram = nullptr;
};

TEST(ExpandMarker, SquareWithFourPointsOrACircle) {
  Canvas seven;
  qgr_DrawExpandMarker(seven.image, PEN, 7, 10, 10);
  // Size 7 reaches 7 / 2 = 3 pixels from the centre: four single points at distance 3 around a
  // full square from 8 to 12, which makes 25 + 4 = 29 pixels.
  std::set<Pixel> expected = {{10, 7}, {7, 10}, {13, 10}, {10, 13}};
  for (int y = 8; y <= 12; y++)
    for (int x = 8; x <= 12; x++) expected.insert({x, y});
  EXPECT_EQ(seven.all(PEN), expected);

  for (int size : {5, 9}) {
    Canvas circle;
    qgr_DrawExpandMarker(circle.image, PEN, size, 20, 20);
    // The check stops one pixel short of the radius, leaving the rounding of the outline to gd:
    // size 9 has r = 4 and tests distances below 3, while size 5 has r = 2 and tests the centre
    // alone.
    const int r = size / 2;
    for (int y = -r; y <= r; y++)  // filled inside the outline
      for (int x = -r; x <= r; x++)
        if (x * x + y * y < (r - 1) * (r - 1)) {
          EXPECT_EQ(circle.at(20 + x, 20 + y), PEN) << size << " " << x << "," << y;
        }
    EXPECT_EQ(circle.at(20 + r + 2, 20), WHITE) << size;
    EXPECT_NE(circle.all(PEN), expected) << size;
  }

  // A marker centred at -1 would still reach column 2, yet nothing is drawn: a centre off the
  // image drops the whole marker.
  for (Pixel at : std::vector<Pixel>{{-1, 10}, {10, -1}}) {
    Canvas outside;
    qgr_DrawExpandMarker(outside.image, PEN, 7, at.first, at.second);
    EXPECT_TRUE(outside.blank());
  }
}

TEST_F(Paint, DoubleRectangleHasASecondOutlineInside) {
  Canvas c;
  shape(c, QGR_RECTANGLE, QGR_DOUBLE, 0, QGR_SOLID, 10, 10, 40, 30);
  EXPECT_EQ(c.run(9, 20, 7), "WPFFPFF");  // outline at 10, the inner one at 13
  EXPECT_EQ(c.run(35, 20, 7), "FFPFFPW");  // the inner one at 37, the outline at 40
  // The inner outline's top and bottom lie at 10 + 3 and 30 - 3.
  EXPECT_EQ(c.at(25, 13), PEN);
  EXPECT_EQ(c.at(25, 27), PEN);
}

TEST_F(Paint, RectanglesAndOvalsFillAsGdFills) {
  // Reversed corners, boxes off every edge, and a clipping rectangle; gd's own calls are the reference.
  struct Case {
    int x1, y1, x2, y2;
    bool clipped;
  } cases[] = {{10, 10, 40, 30, false}, {40, 30, 10, 10, false}, {-20, -5, 20, 8, false}, {50, 50, 90, 70, false},
               {-10, 20, 70, 25, false}, {61, 0, 80, 10, false},  {10, 10, 40, 30, true},  {0, 0, 59, 59, true}};
  for (const Case &k : cases) {
    for (int kind : {QGR_RECTANGLE, QGR_OVAL}) {
      Canvas ours, gds;
      if (k.clipped) {
        // gd counts the clip's edges as inside, so drawing is confined to columns 15 to 35 and
        // rows 12 to 50 on both images.
        gdImageSetClip(ours.image, 15, 12, 35, 50);
        gdImageSetClip(gds.image, 15, 12, 35, 50);
      }
      shape(ours, kind, QGR_SINGLE, 0, QGR_SOLID, k.x1, k.y1, k.x2, k.y2);
      // The reference fills first and outlines second, because the fill covers the border pixels
      // as well and would erase an outline drawn before it.
      gdImageFilledRectangle(gds.image, k.x1, k.y1, k.x2, k.y2, FILL);
      if (kind == QGR_RECTANGLE) {
        gdImageRectangle(gds.image, k.x1, k.y1, k.x2, k.y2, PEN);
        EXPECT_TRUE(ours.same(gds)) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
      } else {  // the same box filled, under an outline of its own
        // An oval's outline differs from the box's, so equality cannot be asked for. Instead, our
        // fill must stay within gd's box, and each pixel gd filled must be fill or pen in ours.
        for (Pixel p : ours.all(FILL)) EXPECT_EQ(gds.at(p.first, p.second), FILL) << k.x1;
        for (Pixel p : gds.all(FILL)) EXPECT_NE(ours.at(p.first, p.second), WHITE) << k.x1;
      }
    }
  }
}

TEST_F(Paint, ShapesWithoutOutlineDrawOnlyTheirSlash) {
  struct Case {
    int shape, slash;
    bool slashDrawn, outlined;
  } cases[] = {{QGR_SHAPE_NONE, 1, false, false}, {2, 1, true, false}, {4, 1, true, false},
               {2, 0, false, false},              {QGR_RECTANGLE, 1, true, true}};
  for (const Case &k : cases) {
    Canvas c;
    shape(c, k.shape, QGR_SINGLE, k.slash, QGR_SOLID, 10, 10, 40, 40);
    // The centre of the box is (10 + 40) / 2 = 25, which the slash crosses. A filled rectangle
    // without a slash would show the fill there.
    EXPECT_EQ(c.at(25, 25) == PEN, k.slashDrawn) << k.shape << " " << k.slash;
    EXPECT_EQ(c.at(10, 10) == PEN, k.outlined) << k.shape;
    EXPECT_EQ(c.all(FILL).empty(), !k.outlined) << k.shape;
  }
}

TEST_F(Paint, DashedAndDottedOutlinesAlternatePenAndFill) {
  // Twelve pixels from the corner cover two dash periods of four pen and two fill, or six dot
  // periods of one and one. The gaps take the fill colour instead of showing the background.
  struct Case {
    int style;
    const char *top;
  } cases[] = {{QGR_DASHED, "PPPPFFPPPPFF"}, {QGR_DOTTED, "PFPFPFPFPFPF"}, {QGR_SOLID, "PPPPPPPPPPPP"}};
  for (const Case &k : cases) {
    Canvas c;
    shape(c, QGR_RECTANGLE, QGR_SINGLE, 0, k.style, 10, 10, 40, 30);
    EXPECT_EQ(c.run(10, 10, 12), k.top) << k.style;
  }
}

TEST_F(Paint, ArrowHeadsHaveTheirBasePointsWhereTheDirectionSays) {
  // The head is 8 long and spreads 4 to either side of its axis. Pointing up with the tip at (30,
  // 30), its base lies at y = 30 + 8 = 38 from x = 26 to 34, and 39 is clear.
  struct Case {
    int direction;
    std::vector<Pixel> corners;  // the tip and the two base points
    Pixel beyond;                // just past the base, outside the head
  } cases[] = {
      {QGR_ARROW_UP, {{30, 30}, {26, 38}, {34, 38}}, {30, 39}},
      {QGR_ARROW_RIGHT, {{30, 30}, {22, 26}, {22, 34}}, {21, 30}},
      {QGR_ARROW_DOWN, {{30, 30}, {26, 22}, {34, 22}}, {30, 21}},
      {QGR_ARROW_LEFT, {{30, 30}, {38, 26}, {38, 34}}, {39, 30}},
  };
  for (const Case &k : cases) {
    Canvas c;
    qgr_DrawArrowHead(diagram, c.image, 30, 30, PEN, k.direction);
    for (Pixel p : k.corners) EXPECT_EQ(c.at(p.first, p.second), PEN) << k.direction;
    EXPECT_EQ(c.at(k.beyond.first, k.beyond.second), WHITE) << k.direction;
  }
  Canvas none;
  qgr_DrawArrowHead(diagram, none.image, 30, 30, PEN, QGR_ARROW_NONE);
  EXPECT_TRUE(none.blank());
}

TEST_F(Paint, DoubleShapesWithoutRoomInsideDrawTheOuterOutlineOnly) {
  // "DrawDouble" is 3: boxes up to 6 high have no room for the inner outline, 20 has.
  for (int shape : {QGR_HEXAGON, QGR_PARALLELOGRAM, QGR_OCTAGON, QGR_OVAL, QGR_RECTANGLE}) {
    // At height 6 the inner top, 20 + 3 = 23, meets the inner bottom, 26 - 3 = 23, so no inner
    // outline is drawn. At height 20 they are 23 and 37.
    for (int height : {0, 5, 6}) {
      Canvas single, twice;
      // The loop variable hides the fixture's method of the same name, hence this->.
      this->shape(single, shape, QGR_SINGLE, 0, QGR_SOLID, 15, 20, 45, 20 + height);
      this->shape(twice, shape, QGR_DOUBLE, 0, QGR_SOLID, 15, 20, 45, 20 + height);
      EXPECT_TRUE(single.same(twice)) << shape << " " << height;
    }
    Canvas single, twice;
    this->shape(single, shape, QGR_SINGLE, 0, QGR_SOLID, 15, 20, 45, 40);
    this->shape(twice, shape, QGR_DOUBLE, 0, QGR_SOLID, 15, 20, 45, 40);
    EXPECT_FALSE(single.same(twice)) << shape;
  }
}

class Text : public BuildHome {
 protected:
  void SetUp() override {
    // The base class has to set up the home before SetFont looks for the font file. The text
    // functions take no host: they use the font state that SetFont leaves behind.
    BuildHome::SetUp();
    host.SetFont("default", 10);
  }
  ImageDiagHost host;
};

TEST_F(Text, MeasuredInTheHostsFontAndDrawnWithoutAntiAliasing) {
  int w = -1, h = -1;
  qgr_TextSize("", &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  qgr_TextSize("Wide", &w, &h);
  // A line break adds height but no width, as the widest line counts.
  int w2 = 0, h2 = 0;
  qgr_TextSize("Wide\nWide", &w2, &h2);
  EXPECT_GT(w, 20);
  EXPECT_GT(h, 5);
  EXPECT_EQ(w2, w);
  EXPECT_GT(h2, h + 5);

  Canvas c;
  qgr_DrawText(c.image, "Wide", QGR_ALIGN_LEFT, QGR_ALIGN_TOP, 5, 5, 55, 55, PEN);
  const std::set<Pixel> inked = c.all(PEN);
  EXPECT_FALSE(inked.empty());
  // Pen and white together account for each of the 3600 pixels, and the palette has not grown;
  // anti-aliased text would have needed blended shades.
  EXPECT_EQ(inked.size() + c.all(WHITE).size(), size_t(60 * 60));  // no blended colours
  EXPECT_EQ(gdImageColorsTotal(c.image), 3);
  for (Pixel p : inked) {
    EXPECT_GE(p.first, 5);
    EXPECT_LE(p.first, 5 + w);
    EXPECT_LE(p.second, 5 + 10);  // above the baseline at y1 + the font size
  }
}

TEST_F(Text, AlignmentCodesPlaceTheText) {
  int w = 0, h = 0;
  qgr_TextSize("ab", &w, &h);
  // The box is 50 wide. For a text 14 wide, right alignment starts at 55 - 14 = 41 and centring at
  // 5 + 36 / 2 = 23. The tolerance of 2 allows for ink that starts slightly off the measured edge.
  struct Case {
    int horizontal, vertical;
    int left;        // the expected left edge of the ink, about
  } cases[] = {{QGR_ALIGN_LEFT, QGR_ALIGN_TOP, 5}, {QGR_ALIGN_RIGHT, QGR_ALIGN_TOP, 55 - w},
               {QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, 5 + (50 - w) / 2}};
  for (const Case &k : cases) {
    Canvas c;
    qgr_DrawText(c.image, "ab", k.horizontal, k.vertical, 5, 5, 55, 55, PEN);
    const std::set<Pixel> inked = c.all(PEN);
    ASSERT_FALSE(inked.empty());
    // Starts at the image's width, beyond any column, so the first inked pixel replaces it.
    int left = 60;
    for (Pixel p : inked) left = std::min(left, p.first);
    EXPECT_NEAR(left, k.left, 2) << k.horizontal;
  }
}

}  // namespace
