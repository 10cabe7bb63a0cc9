// The raster image device over gd. Colours are packed true colours, so
// nothing is allocated in a palette; patterned pens use gd's line styles.
// Texts are measured and drawn with gd's FreeType text functions in the font
// file the lookup found, and the font's own metrics give their heights.
//
// The image is made at BeginDrawing and written, whole, at EndDrawing; a
// size beyond the shared image limits makes no image, so a script cannot
// make the process allocate gigabytes.
#include "qgraph/raster_device.h"

#include <cstdio>
#include <cstring>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/font_file.h"
#include "qgraph/font_metrics.h"
#include "qgraph/image_size.h"

namespace Graph {

namespace {

int component(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

int colorValue(Device::Color *color) {
  if (auto *c = dynamic_cast<FileColor *>(color)) return c->GetValue();
  if (color == nullptr) return 0;
  return gdTrueColor(component(color->GetRed()), component(color->GetGreen()),
                     component(color->GetBlue()));
}

// The extension after the last '.' of the path's file name, or "".
const char *extensionOf(const char *path) {
  const char *name = filNameShort(path);
  const char *dot = name ? std::strrchr(name, '.') : nullptr;
  return dot ? dot : "";
}

}  // namespace

FileColor::FileColor(const char *name, int red, int green, int blue)
    : Color(name, red, green, blue),
      value(gdTrueColor(component(GetRed()), component(GetGreen()), component(GetBlue()))) {}

FilePen::FilePen(Device::Color *color, int style, int width) : Pen(color, style, width), pattern{} {
  const int c = colorValue(color);
  int on = 0, off = 0;
  if (style == 1) on = 5, off = 3;  // dashed
  if (style == 2) on = 2, off = 2;  // dotted
  length = on + off;
  for (int i = 0; i < length; ++i) pattern[i] = i < on ? c : gdTransparent;
  drawColor = length ? gdStyled : c;
}

File::File(const char *path_) : path(memString(path_ ? path_ : "", "Graph::File")) {}

File::~File() {
  if (image) gdImageDestroy(image);
  memFree(path, "Graph::File");
}

Device::Color *File::DefaultBackground() { return GetColor("white"); }

Device::Color *File::NewColor(const char *name, int red, int green, int blue) {
  return new FileColor(name, red, green, blue);
}

Device::Font *File::NewFont(const char *name, int size, int style) {
  return new Font(graphFontLocate(name, style & 1, style & 2), size, style);
}

Device::Pen *File::NewPen(Color *color, int style, int width) {
  return new FilePen(color, style, width);
}

Device::Text *File::NewText(const char *string, Font *font, Color *color, Color *background) {
  QgrTextExtent e;
  // A font that is found nowhere measures 0 × 0 and is not drawn.
  if (font == nullptr || qgrTextMeasure(font->GetName(), font->GetSize(), string, &e) != 0)
    return new Text(string, font, 0, 0, 0, color, background);
  const int height = int(e.lines * e.lineHeight * QGR_LINE_SPACING + 0.5);
  return new Text(string, font, e.ascent, e.width, height, color, background);
}

void File::BeginDrawing(int width, int height, Color *background, int, int) {
  if (image) gdImageDestroy(image);
  image = nullptr;
  if (!qgrImageSizeAllowed(width, height)) return;
  image = gdImageCreateTrueColor(width, height);
  if (image == nullptr) return;
  const int fill = background ? colorValue(background) : gdTrueColor(255, 255, 255);
  gdImageFilledRectangle(image, 0, 0, width, height, fill);
}

void File::EndDrawing() {
  if (image == nullptr) return;
  const char *extension = extensionOf(path);
  const bool jpeg = strICmp(extension, ".jpg") == 0, png = strICmp(extension, ".png") == 0;
  // Any other name gets no file: an empty one would look like a drawing written.
  if (jpeg || png) {
    if (FILE *out = std::fopen(path, "wb")) {
      if (jpeg)
        gdImageJpeg(image, out, -1);
      else
        gdImagePng(image, out);
      std::fclose(out);
    }
  }
  gdImageDestroy(image);
  image = nullptr;
}

bool File::SetPen(Pen *pen, int *color) {
  if (pen == nullptr) return false;
  if (auto *p = dynamic_cast<FilePen *>(pen)) {
    if (p->GetPatternLength()) gdImageSetStyle(image, const_cast<int *>(p->GetPattern()), p->GetPatternLength());
    *color = p->GetDrawColor();
  } else {
    *color = colorValue(pen->GetColor());
  }
  gdImageSetThickness(image, pen->GetWidth() < 1 ? 1 : pen->GetWidth());
  return true;
}

void File::Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  if (image == nullptr) return;
  if (fill) gdImageFilledEllipse(image, cx, cy, 2 * rx, 2 * ry, colorValue(fill));
  int color;
  if (SetPen(pen, &color)) gdImageArc(image, cx, cy, 2 * rx, 2 * ry, 0, 360, color);
}

void File::Polyline(const Point *points, int count, Pen *pen) {
  int color;
  if (image == nullptr || points == nullptr || count < 2 || !SetPen(pen, &color)) return;
  for (int i = 1; i < count; ++i)
    gdImageLine(image, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, color);
}

void File::Polygon(const Point *points, int count, Pen *pen, Color *fill) {
  if (image == nullptr || points == nullptr || count < 1) return;
  polygon.resize(size_t(count));
  for (int i = 0; i < count; ++i) polygon[size_t(i)] = {points[i].x, points[i].y};
  if (fill) gdImageFilledPolygon(image, polygon.data(), count, colorValue(fill));
  int color;
  if (SetPen(pen, &color)) gdImagePolygon(image, polygon.data(), count, color);
}

void File::Rectangle(int x1, int y1, int x2, int y2, int r, Pen *pen, Color *fill) {
  if (image == nullptr) return;
  int color;
  if (r <= 0) {
    if (fill) gdImageFilledRectangle(image, x1, y1, x2, y2, colorValue(fill));
    if (SetPen(pen, &color)) gdImageRectangle(image, x1, y1, x2, y2, color);
    return;
  }
  const bool outline = SetPen(pen, &color);
  const int d = 2 * r;
  // Corner centres clockwise from the top left, with the quarter each one draws.
  const struct {
    int x, y, from, to;
  } corners[4] = {{x1 + r, y1 + r, 180, 270}, {x2 - r, y1 + r, 270, 360},
                  {x2 - r, y2 - r, 0, 90}, {x1 + r, y2 - r, 90, 180}};
  if (fill) {
    const int f = colorValue(fill);
    for (const auto &c : corners) gdImageFilledArc(image, c.x, c.y, d, d, c.from, c.to, f, gdPie);
    gdImageFilledRectangle(image, x1 + r, y1, x2 - r, y2, f);
    gdImageFilledRectangle(image, x1, y1 + r, x1 + r, y2 - r, f);
    gdImageFilledRectangle(image, x2 - r, y1 + r, x2, y2 - r, f);
  }
  if (!outline) return;
  const int edges[4][4] = {{x1 + r, y1, x2 - r, y1}, {x2, y1 + r, x2, y2 - r},
                           {x2 - r, y2, x1 + r, y2}, {x1, y2 - r, x1, y1 + r}};
  for (int i = 0; i < 4; ++i) {
    gdImageArc(image, corners[i].x, corners[i].y, d, d, corners[i].from, corners[i].to, color);
    gdImageLine(image, edges[i][0], edges[i][1], edges[i][2], edges[i][3], color);
  }
}

void File::TextOut(int x, int y, Text *text, Color *) {
  // A text without height was not measured: its font is found nowhere.
  if (image == nullptr || text == nullptr || text->GetHeight() == 0 || text->GetFont() == nullptr) return;
  int box[8];
  gdFTStringExtra extra{};
  extra.flags = gdFTEX_LINESPACE;
  extra.linespacing = QGR_LINE_SPACING;
  gdImageStringFTEx(image, box, colorValue(text->GetColor()), const_cast<char *>(text->GetFont()->GetName()),
                    text->GetFont()->GetSize(), 0.0, x, y + text->GetBaseline(),
                    const_cast<char *>(text->GetString()), &extra);
}

}  // namespace Graph
