// The raster device: drawings written as PNG or JPEG and read back with gd,
// the image limits, and texts measured on the build tree's fonts.
#include <gd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qgraph/image_size.h"
#include "qgraph/raster_device.h"
#include "tests/base/test_support.h"
#include "tests/qgraph/font_fixture.h"

using Graph::Point;

namespace {

// Drives Graph::File through Begin, drawing calls and End, then checks what is left on disk.
// Finished drawings are loaded again with gd and compared by pixel, while the format and size
// cases look only at leading bytes or at whether a file exists. Pens, colours, fonts and texts
// come from the device and are passed back to it. The read-back tests keep the device in an inner
// block, so it is destroyed before its file is opened. Dash patterns are compared as lists of run
// lengths taken along one pixel row.
struct ImageDeleter {
  void operator()(gdImagePtr image) const { gdImageDestroy(image); }
};
using Image = std::unique_ptr<gdImage, ImageDeleter>;

// gd picks the decoder by the file name's extension and returns null on failure, so callers assert
// the result before using it.
Image readBack(const std::string &path) { return Image(gdImageCreateFromFile(path.c_str())); }

// The packed value has alpha 0, which gd treats as opaque, so an equal pixel must also be fully
// opaque.
int rgb(int r, int g, int b) { return gdTrueColor(r, g, b); }

// The lengths of the alternating runs of the colour and of other colours along a row.
std::vector<int> runs(gdImagePtr image, int y, int x1, int x2, int color) {
  std::vector<int> out;
  // The first run takes its state from the pixel at x1, and the result does not say which kind
  // that is; callers start where they know the colour.
  bool on = gdImageGetTrueColorPixel(image, x1, y) == color;
  int length = 0;
  for (int x = x1; x <= x2; ++x) {
    const bool here = gdImageGetTrueColorPixel(image, x, y) == color;
    if (here != on) {
      out.push_back(length);
      length = 0;
      on = here;
    }
    ++length;
  }
  // No change follows the last run, so it is added here; a row without changes gives one entry of
  // x2 - x1 + 1.
  out.push_back(length);
  return out;
}

using RasterDevice = BuildHome;

TEST_F(RasterDevice, ADrawingReadsBackPixelForPixel) {
  const std::string path = dir.at("drawing.png");
  {
    Graph::File device(path.c_str());
    // The null background comes out white, which the corner pixels below confirm.
    device.Begin(200, 100, nullptr);
    device.DrawRectangle(20, 20, 60, 50, 0, device.GetPen(device.GetColor("black"), 0, 1), device.GetColor("red"));
    const Point line[] = {{10, 80}, {190, 80}};
    device.DrawPolyline(line, 2, device.GetPen(device.GetColor("blue"), 1, 2));
    device.DrawEllipse(150, 40, 20, 10, nullptr, device.GetColor("green"));
    device.DrawText(100, 5, device.GetText("Ag", device.GetFont("default", 12, 0), device.GetColor("black"), nullptr));
    device.End();
  }
  Image image = readBack(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(gdImageSX(image.get()), 200);
  EXPECT_EQ(gdImageSY(image.get()), 100);
  // The rectangle's far edge is part of it: x 60 is still pen colour and x 61 is already
  // background.
  const struct {
    int x, y, color;
  } pixels[] = {{0, 0, rgb(255, 255, 255)}, {40, 35, rgb(255, 0, 0)}, {20, 35, rgb(0, 0, 0)},
                {60, 20, rgb(0, 0, 0)},     {61, 35, rgb(255, 255, 255)}, {150, 40, rgb(0, 128, 0)},
                {199, 99, rgb(255, 255, 255)}};
  for (const auto &p : pixels)
    EXPECT_EQ(gdImageGetTrueColorPixel(image.get(), p.x, p.y), p.color) << p.x << "," << p.y;

  // Dashes of 5 on and 3 off, two pixels thick, from the line's start.
  const int blue = rgb(0, 0, 255);
  std::vector<int> dashes = runs(image.get(), 80, 10, 189, blue);
  ASSERT_EQ(dashes.size(), 45u);  // 22 whole periods in 180 pixels, then 4 of a dash
  // Even runs are dashes and odd runs are gaps; run 44 is short because the sample stops there,
  // after 22 * 8 = 176 pixels.
  for (size_t i = 0; i < dashes.size(); ++i) EXPECT_EQ(dashes[i], i == 44 ? 4 : i % 2 ? 3 : 5) << "run " << i;
  EXPECT_EQ(runs(image.get(), 79, 10, 189, blue), dashes) << "the second row of the line";
  // The two-pixel line at y 80 covers rows 79 and 80, so its neighbours do not change along the
  // sample: 189 - 10 + 1 = 180.
  EXPECT_EQ(runs(image.get(), 78, 10, 189, blue), std::vector<int>{180});
  EXPECT_EQ(runs(image.get(), 81, 10, 189, blue), std::vector<int>{180});

  // Counts pixels that differ from white at all, so blended glyph edges count too; no other shape
  // reaches this box.
  int ink = 0;  // the text is drawn at its place
  for (int y = 5; y < 25; ++y)
    for (int x = 100; x < 130; ++x) ink += gdImageGetTrueColorPixel(image.get(), x, y) != rgb(255, 255, 255);
  EXPECT_GT(ink, 20);
}

TEST_F(RasterDevice, ARoundedRectangleWithADottedPenIsFilledAndDotted) {
  const std::string path = dir.at("rounded.png");
  {
    Graph::File device(path.c_str());
    device.Begin(140, 100, nullptr);
    device.DrawRectangle(20, 20, 120, 80, 10, device.GetPen(device.GetColor("black"), 2, 1), device.GetColor("yellow"));
    device.End();
  }
  Image image = readBack(path);
  ASSERT_TRUE(image);
  const int white = rgb(255, 255, 255), black = rgb(0, 0, 0), yellow = rgb(255, 255, 0);
  // The corner arc is centred at 30,30 with radius 10: 24,24 lies about 8.5 away and is inside,
  // 21,21 about 12.7 away and is outside.
  const struct {
    int x, y;
    bool inside;
  } points[] = {{70, 50, true},  {22, 50, true},  {70, 22, true},  {115, 75, true},
                {24, 24, true},  {116, 76, true}, {21, 21, false}, {119, 79, false},
                {10, 50, false}, {70, 90, false}};
  for (const auto &p : points) {
    const int c = gdImageGetTrueColorPixel(image.get(), p.x, p.y);
    // An inside point may fall on a dot of the outline, so both pen and fill colour are accepted.
    if (p.inside)
      EXPECT_TRUE(c == yellow || c == black) << p.x << "," << p.y;
    else
      EXPECT_EQ(c, white) << p.x << "," << p.y;
  }
  // The top edge between the corners: dots of 2 in the pen's colour, 2 of the fill between.
  std::vector<int> dots = runs(image.get(), 20, 30, 109, black);
  // Columns 30 to 109 are 80 pixels, which runs of 2 divide into 40.
  ASSERT_EQ(dots.size(), 40u);
  for (int length : dots) EXPECT_EQ(length, 2);
  EXPECT_EQ(gdImageGetTrueColorPixel(image.get(), 32, 20), yellow);
}

TEST_F(RasterDevice, TheExtensionChoosesTheFormat) {
  // Case does not matter and only the last extension counts, so i.png.txt gives no file; e.jpeg
  // gives none either.
  const struct {
    const char *name;
    const char *signature;  // null: no file is written
    bool existing;          // a file of that name is there before and stays untouched
  } cases[] = {
      {"a.PNG", "\x89PNG", false},  {"b.png", "\x89PNG", true},  {"c.jpg", "\xff\xd8\xff", false},
      {"d.JPG", "\xff\xd8\xff", false}, {"e.jpeg", nullptr, false}, {"f.gif", nullptr, false},
      {"g", nullptr, false},        {"h.gif", nullptr, true},    {"i.png.txt", nullptr, false},
  };
  for (const auto &c : cases) {
    const std::string path = dir.at(c.name);
    if (c.existing) writeFile(path, "before");
    {
      Graph::File device(path.c_str());
      device.Begin(10, 10, device.GetColor("navy"));
      device.End();
    }
    // The signature is tested first, so b.png, which exists beforehand, must have its old content
    // replaced.
    if (c.signature) {
      EXPECT_EQ(readFile(path).substr(0, std::string(c.signature).size()), c.signature) << c.name;
    } else if (c.existing) {
      EXPECT_EQ(readFile(path), "before") << c.name;
    } else {
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
    }
  }
}

TEST_F(RasterDevice, ImagesBeyondTheLimitsAreNotMade) {
  const struct {
    // The first two and the last have a side below 1, 70000 is too long a side, and 20000 x 20000
    // has too many pixels.
    int width, height;
  } sizes[] = {{0, 0}, {-5, 10}, {70000, 10}, {20000, 20000}, {10, -1}};
  for (const auto &s : sizes) {
    const std::string path = dir.at("big.png");
    Graph::File device(path.c_str());
    device.Begin(s.width, s.height, nullptr);
    // With no image made, each kind of drawing call must still be harmless, including those with a
    // null pen or null colour.
    const Point line[] = {{0, 0}, {5, 5}};
    device.DrawPolyline(line, 2, device.GetPen(nullptr, 0, 1));
    device.DrawPolygon(line, 2, nullptr, device.GetColor("red"));
    device.DrawRectangle(0, 0, 5, 5, 2, device.GetPen(nullptr, 1, 1), device.GetColor("red"));
    device.DrawEllipse(3, 3, 2, 2, nullptr, device.GetColor("red"));
    device.DrawText(0, 0, device.GetText("x", device.GetFont("default", 12, 0), nullptr, nullptr));
    device.End();
    EXPECT_FALSE(std::filesystem::exists(path)) << s.width << " x " << s.height;
  }
  // A side may reach 65500 and the area 8192 * 8192 = 67108864; one more row is refused. 65500 x
  // 65500 fails on area, at 4290250000 pixels.
  const struct {
    int64_t width, height;
    int allowed;
  } limits[] = {{1, 1, 1},         {65500, 1, 1},     {65501, 1, 0},   {1, 65501, 0},
                {8192, 8192, 1},   {8192, 8193, 0},   {0, 5, 0},       {5, -1, 0},
                {65500, 65500, 0}, {1LL << 40, 1, 0}};
  for (const auto &l : limits)
    EXPECT_EQ(qgrImageSizeAllowed(l.width, l.height), l.allowed) << l.width << " x " << l.height;
}

TEST_F(RasterDevice, TextsMeasureWithTheFontsLineHeight) {
  const FaceMetrics m = faceMetrics(Font("default.ttf"), 12);
  ASSERT_GT(m.lineHeight, 0);
  // Texts are measured without Begin, so no image is needed for it.
  Graph::File device(dir.at("t.png").c_str());
  Graph::Device::Font *font = device.GetFont("default", 12, 0);
  // Canonical paths make two spellings of the same file compare equal.
  EXPECT_EQ(std::filesystem::canonical(font->GetName()), std::filesystem::canonical(Font("default.ttf")));
  Graph::Device::Color *black = device.GetColor("black");
  Graph::Device::Text *one = device.GetText("Ag", font, black, nullptr);
  // Adding 0.5 before the cut to int rounds to nearest: a line height of 14 gives 14.7, then 15.
  EXPECT_EQ(one->GetHeight(), int(m.lineHeight * 1.05 + 0.5));
  EXPECT_EQ(one->GetBaseline(), m.ascent);
  EXPECT_GT(one->GetWidth(), 0);
  // Rounding happens once, on the total: with a line height of 14, three lines give 44.1 and so
  // 44, not 3 * 15 = 45.
  EXPECT_EQ(device.GetText("A\ng\nx", font, black, nullptr)->GetHeight(), int(3 * m.lineHeight * 1.05 + 0.5));
  EXPECT_LT(device.GetText("iiii", font, black, nullptr)->GetWidth(),
            device.GetText("WWWW", font, black, nullptr)->GetWidth());
  // An empty text has no width but keeps the height of one line.
  Graph::Device::Text *empty = device.GetText("", font, black, nullptr);
  EXPECT_EQ(empty->GetWidth(), 0);
  EXPECT_EQ(empty->GetHeight(), int(m.lineHeight * 1.05 + 0.5));
}

TEST_F(RasterDevice, AFamilyFoundNowhereMeasuresNothingAndDrawsNothing) {
  TempDir home;  // an install home without fonts
  zothomeSet(home.path().c_str());
  const std::string path = dir.at("nofont.png");
  {
    Graph::File device(path.c_str());
    Graph::Device::Text *text =
        device.GetText("Ag", device.GetFont("NoSuchFamily", 12, 0), device.GetColor("black"), nullptr);
    // A font that is not found answers with the family name asked for, where a found one gives its
    // file's path.
    EXPECT_STREQ(text->GetFont()->GetName(), "NoSuchFamily");
    EXPECT_EQ(text->GetWidth(), 0);
    EXPECT_EQ(text->GetHeight(), 0);
    EXPECT_EQ(text->GetBaseline(), 0);
    device.Begin(50, 30, nullptr);
    device.DrawText(0, 0, text);
    device.End();
  }
  Image image = readBack(path);
  ASSERT_TRUE(image);
  // ASSERT stops at the first wrong pixel instead of reporting up to 1500 of them.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(gdImageGetTrueColorPixel(image.get(), x, y), rgb(255, 255, 255));
}

}  // namespace
