// Text measuring by bitmaps. Every text is measured when it is made; its
// bitmap is rendered only when a host first acquires it, since most devices
// (the SVG writer among them) need the size alone. Released bitmaps keep
// their images in a bounded cache, newest first, and the oldest image goes
// when the cache is full; such a text is rendered again when acquired.
#include "qgraph/text_image.h"

#include "base/mem.h"
#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/image_size.h"

namespace Graph {

TextImage::FamilyFont::FamilyFont(const char *file, const char *family_, int size, int style)
    : Font(file, size, style), family(memString(family_ ? family_ : "", "Graph::TextImage")) {}
TextImage::FamilyFont::~FamilyFont() { memFree(family, "Graph::TextImage"); }

TextImage::Bitmap::Bitmap(const char *string, Font *font, int width, int height, Color *color,
                          Color *background, int antiAliased_, int left_, int ascent_)
    : Text(string, font, width, height, color, background),
      antiAliased(antiAliased_),
      left(left_),
      ascent(ascent_) {}

TextImage::Bitmap::~Bitmap() {
  if (image) gdImageDestroy(image);
}

TextImage::TextImage(int antiAliasing_) : antiAliasing(antiAliasing_) {}

// The bitmaps themselves, with their images, go with the device's text cache.
TextImage::~TextImage() = default;

Device::Font *TextImage::NewFont(const char *name, int size, int style) {
  return new FamilyFont(graphFontLocate(name, style & 1, style & 2), name, size, style);
}

Device::Text *TextImage::NewText(const char *string, Font *font, Color *color, Color *background) {
  const int antiAliased = antiAliasing && background != nullptr;
  QgrTextExtent e;
  if (font == nullptr || qgrTextMeasure(font->GetName(), font->GetSize(), string, &e) != 0)
    return new Bitmap(string, font, 0, 0, color, background, antiAliased, 0, 0);
  const int breaks = e.lines - 1;
  const int height = int(e.lines * e.lineHeight + breaks * e.lineHeight * 0.05);
  return new Bitmap(string, font, e.width, height, color, background, antiAliased, e.left, e.ascent);
}

void TextImage::Render(Bitmap *b) {
  if (!qgrImageSizeAllowed(b->GetWidth(), b->GetHeight()) || b->GetFont() == nullptr) return;
  gdImagePtr image = gdImageCreate(b->GetWidth(), b->GetHeight());
  if (image == nullptr) return;
  // The first colour allocated fills the image.
  Color *back = b->GetBackground();
  if (back)
    gdImageColorAllocate(image, back->GetRed(), back->GetGreen(), back->GetBlue());
  else
    gdImageColorAllocate(image, 255, 255, 255);
  Color *fore = b->GetColor();
  const int ink = fore ? gdImageColorAllocate(image, fore->GetRed(), fore->GetGreen(), fore->GetBlue())
                       : gdImageColorAllocate(image, 0, 0, 0);
  int box[8];
  gdFTStringExtra extra{};
  extra.flags = gdFTEX_LINESPACE;
  extra.linespacing = QGR_LINE_SPACING;
  gdImageStringFTEx(image, box, b->antiAliased ? ink : -ink, const_cast<char *>(b->GetFont()->GetName()),
                    b->GetFont()->GetSize(), 0.0, -b->left, b->ascent, const_cast<char *>(b->GetString()),
                    &extra);
  b->image = image;
  b->colorTable.clear();
}

TextImage::Bitmap *TextImage::AcquireBitmap(Text *text) {
  auto *b = dynamic_cast<Bitmap *>(text);
  if (b == nullptr) return nullptr;
  if (b->cached) {
    cache.erase(b->place);
    b->cached = false;
  } else if (b->useCount == 0 && b->image == nullptr) {
    Render(b);
  }
  ++b->useCount;
  return b;
}

void TextImage::ReleaseBitmap(Bitmap *b) {
  if (b == nullptr || b->useCount <= 0 || --b->useCount > 0 || b->image == nullptr) return;
  cache.push_front(b);
  b->place = cache.begin();
  b->cached = true;
  if (int(cache.size()) > kBitmapCacheSize) {
    Bitmap *oldest = cache.back();
    cache.pop_back();
    oldest->cached = false;
    gdImageDestroy(oldest->image);
    oldest->image = nullptr;
    oldest->colorTable.clear();
  }
}

Device::Color *Device::BitmapPixel(Text *text, int column, int row) {
  auto *b = dynamic_cast<TextImage::Bitmap *>(text);
  if (b == nullptr || b->image == nullptr || !gdImageBoundsSafe(b->image, column, row)) return nullptr;
  const int entry = gdImagePalettePixel(b->image, column, row);
  if (entry == 0) return nullptr;  // the background
  if (!b->antiAliased) return b->GetColor();
  if (b->colorTable.empty()) b->colorTable.assign(size_t(gdImageColorsTotal(b->image)), nullptr);
  if (entry >= int(b->colorTable.size())) return nullptr;
  Color *&c = b->colorTable[size_t(entry)];
  if (c == nullptr)
    c = GetColorRGB(gdImageRed(b->image, entry), gdImageGreen(b->image, entry), gdImageBlue(b->image, entry));
  return c;
}

}  // namespace Graph
