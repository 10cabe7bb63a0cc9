// Stand-in until the Visio export: a drawing device for Visio drawings that
// reaches no Visio. It draws nothing and its failure query answers that no
// application could be started, so that a script is told no file was written.
#pragma once

#include "qgraph/device.h"

namespace Graph {

class Visio : public Device {
 public:
  explicit Visio(const char *path);  // the drawing file
  ~Visio() override;

  // The first failure of the drawing: "Unable to start Visio", or null when none.
  const char *Failure() const;

  Text *NewText(const char *string, Font *font, Color *color, Color *background) override;
  void BeginDrawing(int width, int height, Color *background, int originX, int originY) override;
  void EndDrawing() override;
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override;
  void Polyline(const Point *points, int count, Pen *pen) override;
  void Polygon(const Point *points, int count, Pen *pen, Color *fill) override;
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override;
  void TextOut(int x, int y, Text *text, Color *background) override;

 private:
  char *path;
};

}  // namespace Graph
