// The SVG device: writes a drawing as an SVG 1.1 file, one element per
// primitive, colours by name, texts as text elements measured by bitmaps.
#pragma once
#include "qgraph/text_image.h"

namespace Graph {

class SvgWriter;

class Svg : public TextImage {
 public:
  explicit Svg(const char *path);  // a path that cannot be opened makes a device that writes nothing
  ~Svg() override;

  Color *DefaultBackground() override;  // "white"
  void BeginDrawing(int width, int height, Color *background, int originX, int originY) override;
  void EndDrawing() override;
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override;
  void Polyline(const Point *points, int count, Pen *pen) override;
  void Polygon(const Point *points, int count, Pen *pen, Color *fill) override;
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override;
  void TextOut(int x, int y, Text *text, Color *background) override;

 private:
  SvgWriter *writer;
};

}  // namespace Graph
