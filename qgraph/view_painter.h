// Painting laid-out view diagrams on a drawing device, for the view display:
// node shapes, connectors, arrowheads, texts and expand markers, with the hit
// regions and, on devices that build objects, the node and edge objects of
// the drawing. Coordinates are drawing units; the device applies the zoom.
// Painting stops between regions, nodes and relations once the view state is
// aborted.
#pragma once

#include <vector>

#include "qgraph/device.h"

struct Diagram;
class RegionList;
class ViewState;

// The registry colours of one tree drawing on the device, with their width-1 pens made once
// per colour and style. A number outside the registry has no colour and no pen.
class ViewColorPens {
 public:
  explicit ViewColorPens(Graph::Device *device);
  Graph::Device::Color *Color(int number);
  Graph::Device::Pen *Pen(int number, int style, int width);  // style 0 solid, 1 dashed, 2 dotted

 private:
  struct Entry {
    Graph::Device::Color *color = nullptr;
    Graph::Device::Pen *pens[3] = {};
  };
  Graph::Device *device;
  std::vector<Entry> entries;  // by colour number; entry 0 unused
};

// The whole drawing of a declaration or tree diagram, from Begin; regions (or null) receive a
// region per drawn node and marker.
void viewDrawDecl(ViewState *state, RegionList *regions);
void viewDrawTree(ViewState *state, RegionList *regions);

// A node outline (shapes 1 hexagon, 3 octagon, 5 oval, 6 parallelogram, 7 rectangle; 0 and
// others nothing). Size 2 adds an inner outline "DrawDouble" device pixels inside, at zooms of
// 50 and above, when the box leaves room for it.
void viewDrawShape(Graph::Device *device, Diagram *diagram, int shape, int size, int slash, double x1, double y1,
                   double x2, double y2, Graph::Device::Pen *pen, Graph::Device::Color *fill,
                   Graph::Device::Font *font);
// A filled arrowhead with its tip at (x, y): direction 1 up, 2 right, 3 down, 4 left; others nothing.
void viewDrawArrowHead(Graph::Device *device, Diagram *diagram, int x, int y, Graph::Device::Pen *pen,
                       int direction);
void viewDrawText(Graph::Device *device, Graph::Device::Font *font, const char *text, int x, int y,
                  Graph::Device::Color *color, Graph::Device::Color *background);  // (x, y) top-left
