// The Visio drawing device: every primitive of a drawing becomes a shape on
// page 1 of a new drawing of the drawing program, reached only through the
// automation interface (qgraph/visio_automation.h). The shapes drawn while a
// node is open are grouped into the node's one shape, an edge's first line
// becomes its connector, and Connect glues every connector to its two nodes,
// so the drawing stays connected when it is edited. The end of the drawing
// saves it under the device's path. Failing automation calls are dropped and
// the drawing goes on; only the first failure to start the program or to
// save is kept, for the caller to report.
#pragma once

#include <string>

#include "qgraph/device.h"
#include "qgraph/visio_automation.h"

namespace Graph {

class VisioFont : public Device::Font {
 public:
  VisioFont(const char *name, int size, int style, int fontIndex, const std::string &face)
      : Font(name, size, style), fontIndex(fontIndex), face(face) {}
  int fontIndex;     // position in the drawing's font collection, from 0; 0 also when none matched
  std::string face;  // the font file its texts are measured with (a bare family when none was found)
};

// The first and last point of an edge's connector, or the least and greatest x and y of what was
// drawn into a node (device coordinates, -1 while unset), and its one shape.
class VisioEdge : public Device::Edge {
 public:
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  VisioHandle shape;
};
class VisioNode : public Device::Node {
 public:
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
  VisioHandle shape;
};

struct VisioSession;

class Visio : public Device {
 public:
  explicit Visio(const char *path);  // the drawing file (null: none, the drawing stays shown)
  ~Visio() override;

  // The first failure: "Unable to start Visio" when no application or drawing was obtained,
  // "Unable to save <absolute path>: <message>" when saving failed; null when none.
  const char *Failure() const;

  Color *DefaultBackground() override;  // "white"
  int RoutesEdges() override { return 1; }
  Font *NewFont(const char *name, int size, int style) override;
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override;
  void BeginDrawing(int width, int height, Color *background, int originX, int originY) override;
  void EndDrawing() override;
  void Ellipse(int cx, int cy, int rx, int ry, Pen *pen, Color *fill) override;
  void Polyline(const Point *points, int count, Pen *pen) override;
  void Polygon(const Point *points, int count, Pen *pen, Color *fill) override;
  void Rectangle(int x1, int y1, int x2, int y2, int radius, Pen *pen, Color *fill) override;
  void TextOut(int x, int y, Text *text, Color *background) override;
  Edge *NewEdge() override;
  void EndEdge() override;
  Node *NewNode() override;
  void EndNode() override;
  void Connect(Edge *edge, Node *from, Node *to) override;
  int HasObjects() override { return 1; }

 private:
  VisioSession *session;
};

}  // namespace Graph
