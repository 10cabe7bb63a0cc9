// The raster image device: draws into a true-colour gd image and writes it as
// PNG or JPEG, by the extension of its path, when the drawing ends.
#pragma once
#include <gd.h>

#include <vector>

#include "qgraph/device.h"

namespace Graph {

class FileColor : public Device::Color {
 public:
  FileColor(const char *name, int red, int green, int blue);
  int GetValue() const { return value; }  // red × 65536 + green × 256 + blue, each 0 to 255

 private:
  int value;
};

class FilePen : public Device::Pen {
 public:
  FilePen(Device::Color *color, int style, int width);
  // Per pixel along an outline: the pen's colour or gd's transparent colour.
  const int *GetPattern() const { return pattern; }
  int GetPatternLength() const { return length; }

 private:
  int pattern[8];
  int length;
};

class File : public Device {
 public:
  explicit File(const char *path);
  ~File() override;  // an image still open is not written

  Color *DefaultBackground() override;  // "white"
  Color *NewColor(const char *name, int red, int green, int blue) override;
  Font *NewFont(const char *name, int size, int style) override;  // the font file as its name
  Pen *NewPen(Color *color, int style, int width) override;
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override;
  // A size beyond the image limits makes no image: nothing is drawn or written.
  void BeginDrawing(int width, int height, Color *background, int originX, int originY) override;
  // Writes ".png" or ".jpg" (any case); other names leave no file.
  void EndDrawing() override;
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override;
  void Polyline(const Point *points, int count, Pen *pen) override;
  void Polygon(const Point *points, int count, Pen *pen, Color *fill) override;
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override;
  void TextOut(int x, int y, Text *text, Color *background) override;

 private:
  char *path;
  gdImagePtr image = nullptr;
  std::vector<gdPoint> polygon;  // reused

  FilePen *stroke = nullptr;  // the pen of the outline being drawn
  int strokeColor = 0;
  int strokeStep = 0;  // the pattern step of the next pixel

  bool SetPen(Pen *pen);  // false without a pen: no outline
  void StrokeLine(int x1, int y1, int x2, int y2);
  void StrokeArc(int cx, int cy, int width, int height, int from, int to);
};

}  // namespace Graph
