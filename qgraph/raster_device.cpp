// The raster image device over gd. Colours are packed true colours, so
// nothing is allocated in a palette.
// Texts are measured and drawn with gd's FreeType text functions in the font
// file the lookup found, and the font's own metrics give their heights.
//
// The image is made at BeginDrawing and written, whole, at EndDrawing; a
// size beyond the shared image limits makes no image, so a script cannot
// make the process allocate gigabytes.
#include "qgraph/raster_device.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
  // Row by row: gd fills a rectangle pixel by pixel, which costs as much as the whole drawing
  // of a tall tree.
  for (int y = 0; y < gdImageSY(image); ++y) std::fill_n(image->tpixels[y], gdImageSX(image), fill);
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
        gdImagePngEx(image, out, 1);  // the fastest level: drawings are flat colours, which it packs well
      std::fclose(out);
    }
  }
  gdImageDestroy(image);
  image = nullptr;
}

// Outlines. gd's styled colour steps its pattern once per pixel it sets, so a
// line two pixels thick would take two pattern steps per column; patterned
// pens are therefore walked here, one step per pixel along the line, and each
// run of the pattern's colour is drawn as a solid segment of the pen's width.

bool File::SetPen(Pen *pen) {
  stroke = pen ? dynamic_cast<FilePen *>(pen) : nullptr;
  strokeColor = pen ? colorValue(pen->GetColor()) : 0;
  strokeStep = 0;
  if (pen == nullptr) return false;
  gdImageSetThickness(image, pen->GetWidth() < 1 ? 1 : pen->GetWidth());
  return true;
}

void File::StrokeLine(int x1, int y1, int x2, int y2) {
  if (stroke == nullptr || stroke->GetPatternLength() == 0) {
    gdImageLine(image, x1, y1, x2, y2, strokeColor);
    return;
  }
  const int *pattern = stroke->GetPattern();
  const int length = stroke->GetPatternLength();
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  auto at = [&](int64_t i, int *x, int *y) {
    *x = int(x1 + (steps ? (2 * dx * i + (dx < 0 ? -steps : steps)) / (2 * steps) : 0));
    *y = int(y1 + (steps ? (2 * dy * i + (dy < 0 ? -steps : steps)) / (2 * steps) : 0));
  };
  // Pixel i takes pattern step strokeStep + i; the end point is the next line's first.
  int64_t runStart = -1;
  for (int64_t i = 0; i <= steps; ++i) {
    const bool on = pattern[(strokeStep + i) % length] != gdTransparent;
    if (on && runStart < 0) runStart = i;
    if (runStart >= 0 && (!on || i == steps)) {
      int ax, ay, bx, by;
      at(runStart, &ax, &ay);
      at(on ? i : i - 1, &bx, &by);
      gdImageLine(image, ax, ay, bx, by, strokeColor);
      runStart = -1;
    }
  }
  strokeStep = int((strokeStep + steps) % length);
}

void File::StrokeArc(int cx, int cy, int width, int height, int from, int to) {
  if (stroke == nullptr || stroke->GetPatternLength() == 0) {
    gdImageArc(image, cx, cy, width, height, from, to, strokeColor);
    return;
  }
  // One chord per degree, as gd draws its arcs.
  int px = 0, py = 0;
  for (int degree = from; degree <= to; ++degree) {
    const double a = degree * M_PI / 180.0;
    const int x = cx + int(std::lround(std::cos(a) * width / 2.0));
    const int y = cy + int(std::lround(std::sin(a) * height / 2.0));
    if (degree > from) StrokeLine(px, py, x, y);
    px = x, py = y;
  }
}

void File::Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) {
  if (image == nullptr) return;
  if (fill) gdImageFilledEllipse(image, cx, cy, 2 * rx, 2 * ry, colorValue(fill));
  if (SetPen(pen)) StrokeArc(cx, cy, 2 * rx, 2 * ry, 0, 360);
}

void File::Polyline(const Point *points, int count, Pen *pen) {
  if (image == nullptr || points == nullptr || count < 2 || !SetPen(pen)) return;
  for (int i = 1; i < count; ++i) StrokeLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void File::Polygon(const Point *points, int count, Pen *pen, Color *fill) {
  if (image == nullptr || points == nullptr || count < 1) return;
  polygon.resize(size_t(count));
  for (int i = 0; i < count; ++i) polygon[size_t(i)] = {points[i].x, points[i].y};
  if (fill) gdImageFilledPolygon(image, polygon.data(), count, colorValue(fill));
  if (!SetPen(pen)) return;
  if (stroke == nullptr || stroke->GetPatternLength() == 0) {
    gdImagePolygon(image, polygon.data(), count, strokeColor);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const Point &a = points[i], &b = points[(i + 1) % count];  // gd closes the outline
    StrokeLine(a.x, a.y, b.x, b.y);
  }
}

void File::Rectangle(int x1, int y1, int x2, int y2, int r, Pen *pen, Color *fill) {
  if (image == nullptr) return;
  if (r <= 0) {
    if (fill) gdImageFilledRectangle(image, x1, y1, x2, y2, colorValue(fill));
    if (!SetPen(pen)) return;
    if (stroke == nullptr || stroke->GetPatternLength() == 0) {
      gdImageRectangle(image, x1, y1, x2, y2, strokeColor);
      return;
    }
    StrokeLine(x1, y1, x2, y1);
    StrokeLine(x2, y1, x2, y2);
    StrokeLine(x2, y2, x1, y2);
    StrokeLine(x1, y2, x1, y1);
    return;
  }
  const bool outline = SetPen(pen);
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
    StrokeArc(corners[i].x, corners[i].y, d, d, corners[i].from, corners[i].to);
    StrokeLine(edges[i][0], edges[i][1], edges[i][2], edges[i][3]);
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
