// The SVG device: golden text of a small drawing, well-formedness checked
// with expat, texts measured by bitmaps and the bitmap cache.
#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qgraph/svg_device.h"
#include "tests/base/test_support.h"
#include "tests/qgraph/font_fixture.h"

using Graph::Point;

namespace {

// What expat reads back: whether the file is well-formed, the root elements,
// the character data of each text element and every attribute value.
struct Parsed {
  // Stays false unless expat accepts the complete content; an empty file fails too, as it has no
  // root element.
  bool wellFormed = false;
  // depth counts the elements that are open at the moment and returns to 0 at the end of a
  // well-formed file; roots goes up when an element starts at depth 0.
  int roots = 0, depth = 0;
  // One entry per text element. The data of a tspan inside it joins the same entry, since inText
  // changes only at the tags of text itself.
  std::vector<std::string> texts;
  // Collected from all elements into one flat list, with expat having already resolved the escapes
  // in the values.
  std::vector<std::string> attributes;  // name=value
  bool inText = false;
};

// Reads the content back through expat. The callbacks run inside XML_Parse and write to the local
// p through the user data pointer, so p must outlive the parser, which is freed before the return.
Parsed parse(const std::string &content) {
  Parsed p;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &p);
  XML_SetElementHandler(
      parser,
      [](void *data, const XML_Char *name, const XML_Char **atts) {
        auto *p = static_cast<Parsed *>(data);
        // The depth is tested before it is raised, so children of the root find 1 or more and are
        // not counted as roots.
        if (p->depth++ == 0) ++p->roots;
        if (std::string(name) == "text") {
          p->inText = true;
          // The empty entry is added at the start tag, which gives a text without characters its
          // place and makes back() valid for the character handler.
          p->texts.emplace_back();
        }
        // expat passes names and values alternately in one array that ends with a null pointer,
        // hence the step of 2.
        for (int i = 0; atts[i]; i += 2) p->attributes.push_back(std::string(atts[i]) + "=" + atts[i + 1]);
      },
      [](void *data, const XML_Char *name) {
        auto *p = static_cast<Parsed *>(data);
        --p->depth;
        if (std::string(name) == "text") p->inText = false;
      });
  // One run of text may arrive in several calls, and s has no terminating null. The data is
  // therefore appended by its length instead of being assigned.
  XML_SetCharacterDataHandler(parser, [](void *data, const XML_Char *s, int len) {
    auto *p = static_cast<Parsed *>(data);
    if (p->inText) p->texts.back().append(s, size_t(len));
  });
  // The final 1 says that nothing follows this buffer, so an element left open counts as an error.
  p.wellFormed = XML_Parse(parser, content.data(), int(content.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return p;
}

using SvgDevice = BuildHome;

TEST_F(SvgDevice, ADrawingIsWrittenElementByElement) {
  const std::string path = dir.at("drawing.svg");
  {
    Graph::Svg device(path.c_str());
    device.Begin(200, 100, nullptr);
    const Point line[] = {{10, 10}, {20, 20}, {30, 10}};
    // Width 1 leaves no stroke-width in the expected text, while the widths 3 and 2 of the next
    // shapes are written.
    device.DrawPolyline(line, 3, device.GetPen(device.GetColor("Red"), 1, 1));
    // The corners are given in reverse: 50,30 and 10,10 must come out as x 10, y 10, width 40 and
    // height 20. A colour made from RGB is written as hex digits, one made from a name keeps the
    // name's spelling.
    device.DrawRectangle(50, 30, 10, 10, 4, device.GetPen(device.GetColor("black"), 0, 3), device.GetColorRGB(255, 0, 0));
    device.DrawEllipse(100, 50, 20, 10, device.GetPen(device.GetColor("#00ff00"), 2, 2), nullptr);
    const Point triangle[] = {{0, 0}, {5, 0}, {5, 5}};
    // Three points give four in the file, as the first is repeated to close the outline. The null
    // pen becomes stroke "none", and an unknown colour name is passed on unchanged.
    device.DrawPolygon(triangle, 3, nullptr, device.GetColor("Bogus"));
    // The y in the file is the given y plus the font size: 20 + 12 = 32 for the first line and 32
    // + 12 = 44 for the second, whose tspan repeats x to return to the left edge. The null colour
    // becomes black.
    device.DrawText(10, 20, device.GetText("one\ntwo", device.GetFont("default", 12, 0), nullptr, nullptr));
    device.DrawText(0, 0, device.GetText("b", device.GetFont("Times", 10, 3), device.GetColor("navy"), nullptr));
    device.End();
  }
  EXPECT_EQ(readFile(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg width=\"200\" height=\"100\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\">\n"
            " <polyline points=\"10,10 20,20 30,10\" stroke=\"Red\" fill=\"none\"/>\n"
            " <rect x=\"10\" y=\"10\" width=\"40\" height=\"20\" stroke=\"black\" stroke-width=\"3\" fill=\"#FF0000\"/>\n"
            " <ellipse cx=\"100\" cy=\"50\" rx=\"20\" ry=\"10\" stroke=\"#00ff00\" stroke-width=\"2\" fill=\"none\"/>\n"
            " <polygon points=\"0,0 5,0 5,5 0,0\" stroke=\"none\" fill=\"Bogus\"/>\n"
            " <text x=\"10\" y=\"32\" fill=\"black\" font-family=\"default\" font-size=\"12\">one"
            "<tspan x=\"10\" y=\"44\">two</tspan></text>\n"
            " <text x=\"0\" y=\"10\" fill=\"navy\" font-family=\"Times\" font-size=\"10\" font-weight=\"bold\" "
            "font-style=\"italic\">b</text>\n"
            "</svg>\n");
  EXPECT_TRUE(parse(readFile(path)).wellFormed);
}

TEST_F(SvgDevice, NamesAndTextsStayWellFormed) {
  const std::string path = dir.at("escaped.svg");
  {
    Graph::Svg device(path.c_str());
    device.Begin(200, 100, nullptr);
    // The literal is split after \xff and \x01 because a hex escape would swallow the letters e
    // and f that follow. The valid characters have two, three and four bytes; the last two
    // sequences are an overlong form and a surrogate, and each of their bytes gives one '?'.
    device.DrawText(0, 0,
                    device.GetText("a<b&c\"d>\xff" "e\x01" "f\tg \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc0\xaf \xed\xa0\x80",
                                   device.GetFont("Fa\"mi<ly", 12, 0), device.GetColor("x&y"), nullptr));
    device.End();
  }
  Parsed p = parse(readFile(path));
  ASSERT_TRUE(p.wellFormed) << readFile(path);
  ASSERT_EQ(p.texts.size(), 1u);
  // Valid UTF-8 stays; bytes that are not, and control characters but tab, become '?'.
  EXPECT_EQ(p.texts[0], "a<b&c\"d>?e?f\tg \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 ?? ???");
  // The search is for the unescaped name, because a quote or "<" written raw into the attribute
  // would already have failed the parse above.
  EXPECT_NE(std::find(p.attributes.begin(), p.attributes.end(), "font-family=Fa\"mi<ly"), p.attributes.end());
  EXPECT_NE(std::find(p.attributes.begin(), p.attributes.end(), "fill=x&y"), p.attributes.end());
}

TEST_F(SvgDevice, EachDrawingWritesTheFileFromItsStart) {
  const std::string path = dir.at("twice.svg");
  Graph::Svg device(path.c_str());
  device.DrawRectangle(0, 0, 5, 5, 0, nullptr, nullptr);  // outside a drawing: not written
  // The smaller drawing comes second, so anything left from the first would show as a width of 300
  // or as content after the root element.
  for (int width : {300, 20}) {
    device.Begin(width, 10, nullptr);
    device.DrawRectangle(0, 0, 5, 5, 0, nullptr, nullptr);
    device.End();
  }
  // An End without a Begin must add nothing, or a second closing tag would break the parse below.
  device.End();
  const std::string content = readFile(path);
  Parsed p = parse(content);
  EXPECT_TRUE(p.wellFormed) << content;
  EXPECT_EQ(p.roots, 1);
  EXPECT_NE(content.find("width=\"20\""), std::string::npos);
  EXPECT_EQ(content.find("width=\"300\""), std::string::npos);
}

TEST_F(SvgDevice, APathThatCannotBeOpenedWritesNothing) {
  // The parent folders do not exist, so the file cannot be created. The calls below must still run
  // through, also with a null pen colour, font and text colour.
  const std::string path = dir.at("missing/folder/x.svg");
  Graph::Svg device(path.c_str());
  device.Begin(10, 10, nullptr);
  const Point line[] = {{0, 0}, {1, 1}};
  device.DrawPolyline(line, 2, device.GetPen(nullptr, 0, 1));
  device.DrawText(0, 0, device.GetText("x", nullptr, nullptr, nullptr));
  device.End();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(device.DefaultBackground(), device.GetColor("white"));
}

TEST_F(SvgDevice, TextsMeasureByLinesWithoutTheRasterSpacing) {
  const FaceMetrics m = faceMetrics(Font("default.ttf"), 12);
  ASSERT_GT(m.lineHeight, 0);
  Graph::Svg device(dir.at("m.svg").c_str());
  Graph::Device::Font *font = device.GetFont("default", 12, 0);
  Graph::Device::Text *one = device.GetText("Ag", font, nullptr, nullptr);
  EXPECT_EQ(one->GetHeight(), m.lineHeight);
  EXPECT_EQ(one->GetBaseline(), 0);
  // Three line heights plus two gaps of 5 percent, cut to an integer once at the end: a line
  // height of 14 gives 42 + 1.4, so 43.
  EXPECT_EQ(device.GetText("A\ng\nx", font, nullptr, nullptr)->GetHeight(), int(3 * m.lineHeight + 2 * m.lineHeight * 0.05));
  EXPECT_LT(device.GetText("iiii", font, nullptr, nullptr)->GetWidth(), device.GetText("WWWW", font, nullptr, nullptr)->GetWidth());
  EXPECT_EQ(device.GetText("", font, nullptr, nullptr)->GetWidth(), 0);
}

TEST_F(SvgDevice, TheBitmapCacheKeepsTheNewestThousand) {
  Graph::Svg device(dir.at("b.svg").c_str());
  Graph::Device::Font *font = device.GetFont("default", 10, 0);
  std::vector<Graph::TextImage::Bitmap *> bitmaps;
  // The loop includes the limit itself and so makes one bitmap more than the cache holds. Each
  // number is a different text, and releasing the bitmaps in turn makes "0" the oldest.
  for (int i = 0; i <= Graph::TextImage::kBitmapCacheSize; ++i) {
    Graph::TextImage::Bitmap *b = device.AcquireBitmap(device.GetText(std::to_string(i).c_str(), font, nullptr, nullptr));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->GetImage(), nullptr) << i;
    EXPECT_EQ(b->GetUseCount(), 1);
    device.ReleaseBitmap(b);
    bitmaps.push_back(b);
  }
  EXPECT_EQ(device.CachedBitmaps(), 1000);
  // The bitmap pushed out loses its image, but the object stays usable through its pointer, as the
  // last check needs.
  EXPECT_EQ(bitmaps.front()->GetImage(), nullptr);
  EXPECT_NE(bitmaps[1]->GetImage(), nullptr);
  // Taken out of the cache while in use; the first is rendered again.
  EXPECT_EQ(device.AcquireBitmap(bitmaps[1]), bitmaps[1]);
  EXPECT_EQ(device.CachedBitmaps(), 999);
  EXPECT_NE(device.AcquireBitmap(bitmaps.front())->GetImage(), nullptr);
}

TEST_F(SvgDevice, BitmapPixelsAreTheBackgroundOrTheTextsColour) {
  Graph::Svg device(dir.at("p.svg").c_str());
  Graph::Device::Font *font = device.GetFont("default", 20, 1);
  Graph::Device::Color *red = device.GetColor("red");
  // The cast gives both list elements the same type; a bare nullptr would keep the loop's list
  // from being deduced.
  for (Graph::Device::Color *background : {device.GetColor("white"), static_cast<Graph::Device::Color *>(nullptr)}) {
    Graph::Device::Text *text = device.GetText("Ag", font, red, background);
    EXPECT_EQ(device.BitmapPixel(text, 0, 0), nullptr) << "not rendered yet";
    Graph::TextImage::Bitmap *b = device.AcquireBitmap(text);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsAntiAliased(), background != nullptr);
    // A null pixel means background, as here in the corner, and is also the answer for coordinates
    // just outside the bitmap on either side.
    EXPECT_EQ(device.BitmapPixel(b, 0, 0), nullptr);
    EXPECT_EQ(device.BitmapPixel(b, -1, 0), nullptr);
    EXPECT_EQ(device.BitmapPixel(b, b->GetWidth(), 0), nullptr);
    int inked = 0, full = 0;
    for (int y = 0; y < b->GetHeight(); ++y)
      for (int x = 0; x < b->GetWidth(); ++x)
        if (Graph::Device::Color *c = device.BitmapPixel(b, x, y)) {
          ++inked;
          // Counts the pixels in pure red; with a background, the other inked pixels are the
          // blends at the edges.
          full += c->GetRed() == 255 && c->GetGreen() == 0 && c->GetBlue() == 0;
          if (!background) {
            // Without a background there is no blending, so every inked pixel must be the very
            // colour object given to the text.
            EXPECT_EQ(c, red);
          }
        }
    EXPECT_GT(full, 10);
    if (background) {
      EXPECT_GT(inked, full) << "anti-aliased edges";
    }
    device.ReleaseBitmap(b);
  }
}

}  // namespace
