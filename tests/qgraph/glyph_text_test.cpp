// Texts drawn from kept glyph rasters: the very pixels gd's TrueType call
// sets without anti-aliasing, at any position (off the image's edges too),
// in each shipped face and at sizes a view uses, of one line or several; and
// the texts left to gd.
#include "qgraph/glyph_text.h"

#include <gd.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/qgraph/font_fixture.h"

namespace {

constexpr int kWidth = 160, kHeight = 64;

struct Canvas {
  Canvas() {
    image = gdImageCreate(kWidth, kHeight);
    gdImageColorAllocate(image, 255, 255, 255);
    gdImageColorAllocate(image, 32, 32, 140);
    gdImageColorAllocate(image, 140, 32, 32);
  }
  ~Canvas() { gdImageDestroy(image); }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;
  int inked() const {
    int n = 0;
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) n += gdImageGetPixel(image, x, y) != 0;
    return n;
  }
  gdImagePtr image;
};

// Pixels where the kept rasters and gd differ; -1 when the text was left to gd.
int differences(const std::string &font, int size, int x, int y, const char *text) {
  Canvas ours, gds;
  // A pixel already set stays unless the text covers it, as with gd.
  for (Canvas *c : {&ours, &gds}) gdImageFilledRectangle(c->image, 0, 0, kWidth / 3, kHeight / 2, 2);
  if (!qgrGlyphTextDraw(ours.image, font.c_str(), size, x, y, text, 1)) return -1;
  int box[8];
  if (gdImageStringFT(gds.image, box, -1, const_cast<char *>(font.c_str()), size, 0.0, x, y,
                      const_cast<char *>(text)) != nullptr)
    return -2;
  int n = 0;
  for (int row = 0; row < kHeight; row++)
    for (int col = 0; col < kWidth; col++)
      n += gdImageGetPixel(ours.image, col, row) != gdImageGetPixel(gds.image, col, row);
  return n;
}

class GlyphText : public BuildHome {};

TEST_F(GlyphText, DrawsGdsPixels) {
  const char *texts[] = {"main", "bt_gatt_client_read_value", "AVAWATVoTaYo", "struct sockaddr *",
                         "int (*)(void *, size_t)", "Te Ty LT P. r, fi ffl", "[Called By]", "j_q|g{y}~`@%$#!",
                         "bt_gatt_client_\nread_value", "a\n\nb\nTo\n"};
  struct Position {
    int x, y;
  } positions[] = {{4, 20}, {0, 12}, {-7, 30}, {-33, 8}, {120, 46}, {60, 52}, {17, -1}};
  for (const char *face : {"default.ttf", "defaultbd.ttf", "times.ttf", "cour.ttf"})
    for (int size : {7, 8, 10, 12, 15})
      for (const char *text : texts)
        for (Position p : positions)
          EXPECT_EQ(differences(Font(face), size, p.x, p.y, text), 0)
              << face << " " << size << " (" << p.x << ", " << p.y << ") " << text;
}

TEST_F(GlyphText, TheSameGlyphDrawsAlikeAgain) {
  Canvas once, twice;
  ASSERT_TRUE(qgrGlyphTextDraw(once.image, Font("default.ttf").c_str(), 10, 3, 20, "abcabc", 1));
  ASSERT_TRUE(qgrGlyphTextDraw(twice.image, Font("default.ttf").c_str(), 10, 3, 20, "abcabc", 1));
  EXPECT_GT(once.inked(), 20);
  EXPECT_EQ(once.inked(), twice.inked());
  EXPECT_EQ(differences(Font("default.ttf"), 10, 3, 20, "abcabc"), 0);
}

TEST_F(GlyphText, LeavesToGdWhatGdReadsOtherwise) {
  const std::string font = Font("default.ttf");
  struct Case {
    const char *font;
    int size;
    const char *text;
  } cases[] = {
      {font.c_str(), 10, "a &amp; b"},       // gd reads entities
      {font.c_str(), 10, "carriage\rreturn"},
      {font.c_str(), 10, "caf\xc3\xa9"},     // UTF-8
      {font.c_str(), 10, "tab\there"},
      {"default.ttf", 10, "relative"},       // gd looks for it on its font path
      {nullptr, 10, "no font"},
      {font.c_str(), 0, "no size"},
      {font.c_str(), 500, "huge"},
      {"/no/such/font.ttf", 10, "missing"},
  };
  for (const Case &k : cases) {
    Canvas c;
    EXPECT_EQ(qgrGlyphTextDraw(c.image, k.font, k.size, 4, 20, k.text, 1), 0) << k.text;
    EXPECT_EQ(c.inked(), 0) << k.text;
  }
  Canvas c;
  EXPECT_EQ(qgrGlyphTextDraw(c.image, font.c_str(), 10, 4, 20, "", 1), 1);  // nothing to draw
  EXPECT_EQ(c.inked(), 0);
}

}  // namespace
