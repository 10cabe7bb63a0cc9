// The view display's painters. They read the same layouts as the image
// export (qgraph/image_*.cpp) but draw through the device: shapes use fixed
// corner sizes and the real-valued drawing forms so that the zoom applies to
// every point, texts are placed at the top-left corner of their boxes (they
// were measured on this device), every declaration node gets a connector of
// its own, and progress, regions and objects are reported to the device.
#include "qgraph/view_painter.h"

#include <algorithm>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_layout.h"
#include "qgraph/view_menu.h"
#include "qgraph/view_registry.h"
#include "qgraph/view_state.h"

using Graph::Device;
using Graph::RealPoint;

namespace {

enum { SHAPE_NONE = 0, HEXAGON = 1, OCTAGON = 3, OVAL = 5, PARALLELOGRAM = 6, RECTANGLE = 7 };
// These numbers also index DeclPaint::outline and the pens cached by ViewColorPens, so they have
// to stay 0 to 2.
enum { PEN_SOLID = 0, PEN_DASHED = 1, PEN_DOTTED = 2 };
enum { ARROWS_NONE = 0, ARROWS_ONE = 1, ARROWS_MANY = 2 };
enum { LEFT_TO_RIGHT = 2, TOP_TO_BOTTOM = 4 };

const char *const kProgressText = "Draw Graph";

// Node styles 1 dashed and 2 dotted; anything else solid.
int penStyle(int style) { return style == 1 ? PEN_DASHED : style == 2 ? PEN_DOTTED : PEN_SOLID; }

// The points exist only until this call returns, so they are meant for immediate drawing. Callers
// repeat the first point at the end to close the outline.
void polygon(Device *device, std::initializer_list<RealPoint> points, Device::Pen *pen, Device::Color *fill) {
  device->DrawPolygon(points.begin(), int(points.size()), pen, fill);
}

// Draws the outer outline within the box. radius matters to the oval alone, and a shape number
// without a case draws nothing.
void drawOutline(Device *device, int shape, double x1, double y1, double x2, double y2, double radius,
                 Device::Pen *pen, Device::Color *fill) {
  const double h = y2 - y1;
  switch (shape) {
    case HEXAGON: {
      // Half the height limits the corner depth, so that the slanted sides of a flat box do not
      // become longer than it is high: height 6 gives 3, height 20 gives 5.
      const double c = std::min(5.0, h / 2), ym = y1 + h / 2;
      polygon(device, {{x1, ym}, {x1 + c, y1}, {x2 - c, y1}, {x2, ym}, {x2 - c, y2}, {x1 + c, y2}, {x1, ym}}, pen,
              fill);
      break;
    }
    case OCTAGON: {
      // A third of the height at most is cut from each corner, which leaves a straight piece on
      // the left and right sides: height 12 gives 4, and from height 24 on it is 8.
      const double c = std::min(8.0, h / 3);
      polygon(device,
              {{x1 + c, y1}, {x2 - c, y1}, {x2, y1 + c}, {x2, y2 - c}, {x2 - c, y2}, {x1 + c, y2}, {x1, y2 - c},
               {x1, y1 + c}, {x1 + c, y1}},
              pen, fill);
      break;
    }
    case OVAL: device->DrawRectangle(x1, y1, x2, y2, radius, pen, fill); break;
    case PARALLELOGRAM: {
      const double c = 5;
      polygon(device, {{x1 + c, y1}, {x2, y1}, {x2 - c, y2}, {x1, y2}, {x1 + c, y1}}, pen, fill);
      break;
    }
    case RECTANGLE: device->DrawRectangle(x1, y1, x2, y2, pen, fill); break;
    default: break;
  }
}

// The inner outline of a double node, d inside the outer one, without fill. The caller has
// made sure that the box leaves room for it (the corner formulas divide by the height).
void drawInnerOutline(Device *device, int shape, double x1, double y1, double x2, double y2, double d,
                      double radius, Device::Pen *pen) {
  const double h = y2 - y1;
  switch (shape) {
    case HEXAGON: {
      const double c = std::min(5.0, h / 2), ym = y1 + h / 2;
      // k moves the inner corners so that the slanted sides stay parallel to the outer ones. With
      // height 20, c 5 and d 2, k is 8 * 5 / 10 - 5 + 2 = 1: the inner side runs from x1 + 2 to x1
      // + 6 while rising 8, the same slope as 5 over 10 outside.
      const double k = (h / 2 - d) * c / (h / 2) - c + d;
      polygon(device,
              {{x1 + d, ym}, {x1 + c + k, y1 + d}, {x2 - c - k, y1 + d}, {x2 - d, ym}, {x2 - c - k, y2 - d},
               {x1 + c + k, y2 - d}, {x1 + d, ym}},
              pen, nullptr);
      break;
    }
    case OCTAGON: {
      const double c = std::min(8.0, h / 3), a = c + (d - d * 0.4142);
      polygon(device,
              {{x1 + a, y1 + d}, {x2 - a, y1 + d}, {x2 - d, y1 + a}, {x2 - d, y2 - a}, {x2 - a, y2 - d},
               {x1 + a, y2 - d}, {x1 + d, y2 - a}, {x1 + d, y1 + a}, {x1 + a, y1 + d}},
              pen, nullptr);
      break;
    }
    // Taking d off the radius as well keeps the inner and outer corner arcs around the same
    // centres.
    case OVAL: device->DrawRectangle(x1 + d, y1 + d, x2 - d, y2 - d, radius - d, pen, nullptr); break;
    case PARALLELOGRAM: {
      // k follows the slant of the sides. With height 20 and d 2 it is 18 * 5 / 20 - 5 = -0.5, so
      // the inner left side runs from x1 + 6.5 at the top to x1 + 2.5 at the bottom, 2 to the
      // right of the outer side at both heights.
      const double c = 5, k = (h - d) * c / h - c;
      polygon(device,
              {{x1 + c + d + k, y1 + d}, {x2 - d + k, y1 + d}, {x2 - c - d - k, y2 - d}, {x1 + d - k, y2 - d},
               {x1 + c + d + k, y1 + d}},
              pen, nullptr);
      break;
    }
    case RECTANGLE: device->DrawRectangle(x1 + d, y1 + d, x2 - d, y2 - d, pen, nullptr); break;
    default: break;
  }
}

void drawExpandMarker(ViewState *state, RegionList *regions, TreeDiagNode *node, Device::Pen *pen, int size, int x,
                      int y) {
  Device *device = state->device;
  double r = size / 2.0;
  r = std::min(r, device->Unscale(r));  // above 100 percent the marker keeps r device pixels
  // The marker is filled with the colour of its own pen; without a pen there is no fill either.
  device->DrawEllipse(double(x), double(y), r, r, pen, pen ? pen->GetColor() : nullptr);
  if (regions) {
    // The region needs whole numbers, so the radius is rounded: 4.5 gives 5 and a square reaching
    // 5 to each side of the centre.
    const int f = int(r + 0.5);
    regions->Add(new ExpandMarkerRegion(state, node, x - f, y - f, x + f, y + f), 0);
  }
}

// ---- declaration diagrams ----

struct DeclPaint {
  ViewState *state = nullptr;
  Device *device = nullptr;
  Diagram *diagram = nullptr;
  // Null when the caller wants no regions; the drawing itself is the same.
  RegionList *regions = nullptr;
  Device::Font *font = nullptr;
  Device::Color *white = nullptr, *black = nullptr, *redBrown = nullptr, *background = nullptr;
  Device::Pen *connector = nullptr;
  // Indexed by what penStyle returns.
  Device::Pen *outline[3] = {};  // blue: solid, dashed, dotted
  // Set when the device builds objects. Drawing is then enclosed in Begin and Finish calls, which
  // must stay paired.
  bool objects = false;
};

// Draws the lines between the central box and an outer region: one line for the whole region, or
// one for each node. The connector's x values are used as they are, while node positions still
// need baseY.
void paintDeclConnector(DeclPaint &p, const DeclRegion &region, int baseY) {
  const int *x = region.connectorX, *y = region.connectorY;
  if (region.arrows == ARROWS_NONE || region.arrows == ARROWS_ONE) {
    const Graph::Point line[] = {{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}, {x[3], y[3]}};
    p.device->DrawPolyline(line, 4, p.connector);
    // This also runs for ARROWS_NONE. Whether a head appears depends on headDirection, since
    // viewDrawArrowHead ignores values outside 1 to 4.
    viewDrawArrowHead(p.device, p.diagram, region.headX, region.headY, p.connector, region.headDirection);
    return;
  }
  if (region.arrows != ARROWS_MANY) return;
  for (LsElement *e = region.nodes->first; e; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    // The node's address identifies its edge as well; viewDrawDecl passes the same address to
    // ConnectEdge.
    if (p.objects) p.device->BeginEdge(node);
    // The line shares its first two points with those of the other nodes and then turns to the
    // node's middle. A node from 10 to 31 with baseY 100 gives 10 + 10 + 100 = 120, the half being
    // cut off.
    const int middle = node->y1 + (node->y2 - node->y1) / 2 + baseY;
    const Graph::Point line[] = {{x[0], y[0]}, {x[1], y[1]}, {x[2], middle}, {x[3], middle}};
    p.device->DrawPolyline(line, 4, p.connector);
    // An outgoing connector has its head at the node, an incoming one at the region's common head
    // position. Other directions get none.
    if (region.direction == DECL_OUT)
      viewDrawArrowHead(p.device, p.diagram, x[3], middle, p.connector, region.headDirection);
    else if (region.direction == DECL_IN)
      viewDrawArrowHead(p.device, p.diagram, region.headX, region.headY, p.connector, region.headDirection);
    if (p.objects) p.device->FinishEdge();
  }
}

void paintDeclRegion(DeclPaint &p, const DeclNode &central, const DeclRegion &region) {
  // Regions inside the central box are placed relative to its corner, outer ones relative to the
  // drawing. With baseX 4 and the box at 50, an inner region starts at 54 and an outer one at 4.
  const int baseX = region.baseX + (region.outer ? 0 : central.x1);
  const int baseY = region.baseY + (region.outer ? 0 : central.y1);
  if (region.title)
    viewDrawText(p.device, p.font, region.title, baseX + region.titleLeft, baseY + region.titleTop, p.black,
                 region.outer ? p.background : p.white);
  // Connectors come before the nodes, so the filled shapes cover any line that reaches into them.
  if (region.outer) paintDeclConnector(p, region, baseY);
  // An abort takes effect between nodes, so a node that was begun is also finished.
  for (LsElement *e = region.nodes->first; e && !p.state->aborted; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    // One tick for each node, matching the total that viewDrawDecl has counted.
    p.state->Tick();
    const int x1 = baseX + node->x1, y1 = baseY + node->y1, x2 = baseX + node->x2, y2 = baseY + node->y2;
    if (p.objects) p.device->BeginNode(node);
    viewDrawShape(p.device, p.diagram, node->shape, node->size, node->slash, x1, y1, x2, y2,
                  p.outline[penStyle(node->style)], p.white, p.font);
    if (p.regions) p.regions->Add(new NodeRegion(p.state, node->entity, nullptr, x1, y1, x2, y2), 0);
    // A node without a shape has no white fill behind its text, so the text takes the drawing's
    // background.
    viewDrawText(p.device, p.font, node->text, x1 + node->textLeft, y1 + node->textTop, p.black,
                 node->shape == SHAPE_NONE ? p.background : p.white);
    if (p.objects) p.device->FinishNode();
  }
}

// ---- tree diagrams ----

void paintTreeRelation(ViewState *state, ViewColorPens &pens, TreeDiagRelation *relation, bool objects) {
  Device *device = state->device;
  TreeDiagram *tree = state->diagram->tree;
  if (objects) device->BeginEdge(relation);
  int *x = nullptr, *y = nullptr;
  int n = tree_relationPoints(tree, relation, &x, &y, 0);
  Graph::Point points[4];
  // A device that routes edges itself gets the two end points only. This has to be decided while n
  // is still the full number of points.
  const bool ends = n > 2 && device->RoutesEdges();
  // The array holds four points, so the count is limited before copying.
  n = std::min(n, 4);
  for (int i = 0; i < n; i++) points[i] = Graph::Point(x[i], y[i]);
  if (ends) {
    // With four points, the first and the fourth remain.
    points[1] = points[n - 1];
    n = 2;
  }
  Device::Pen *pen = pens.Pen(relation->colour, PEN_SOLID, relation->width);
  // The head sits on the last point and uses the direction common to the whole tree. A relation
  // without points draws nothing, but its edge is still begun and finished.
  if (n > 0) {
    device->DrawPolyline(points, n, pen);
    viewDrawArrowHead(device, state->diagram, points[n - 1].x, points[n - 1].y, pen, tree->arrowDir);
  }
  if (objects) device->FinishEdge();
}

void paintTreeNode(ViewState *state, RegionList *regions, ViewColorPens &pens, Device::Font *font,
                   TreeDiagNode *node, bool objects) {
  Device *device = state->device;
  TreeDiagram *tree = state->diagram->tree;
  if (objects) device->BeginNode(node);
  Device::Color *fill = pens.Color(node->background);
  viewDrawShape(device, state->diagram, node->shape, node->size, node->slash, node->x1, node->y1, node->x2,
                node->y2, pens.Pen(node->outlineColour, penStyle(node->style), 1), fill, font);
  // The region covers the node's box; the expand marker gets a region of its own in
  // drawExpandMarker.
  if (regions) regions->Add(new NodeRegion(state, node->entity, node, node->x1, node->y1, node->x2, node->y2), 0);
  const int left = node->x1 + node->textLeft, top = node->y1 + node->textTop;
  Device::Color *background = node->shape == SHAPE_NONE ? device->DefaultBackground() : fill;
  Device::Color *text = pens.Color(node->textColour);
  viewDrawText(device, font, node->label, left, top, text, background);
  // Subtexts are placed relative to the label's corner, not the box's, and are drawn only when the
  // tree has a subview.
  if (tree->subview)
    for (LsElement *e = node->subs ? node->subs->first : nullptr; e; e = e->next) {
      auto *sub = static_cast<TreeDiagSub *>(e->datum);
      viewDrawText(device, font, sub->text, left + sub->left, top + sub->top, text, background);
    }
  // The node's object ends before the marker is drawn, so the marker is not part of it.
  if (objects) device->FinishNode();
  if (node->expandState != TREE_NO_MARKER)
    drawExpandMarker(state, regions, node, pens.Pen(node->markerColour, PEN_SOLID, 1), tree->expandSize,
                     node->markerX, node->markerY);
}

}  // namespace

// ---- colours and pens ----

ViewColorPens::ViewColorPens(Device *device_) : device(device_), entries(size_t(drawColorCount()) + 1) {
  for (size_t i = 1; i < entries.size(); i++) {
    int red = 0, green = 0, blue = 0;
    drawColorGet(int(i), &red, &green, &blue);
    entries[i].color = device->GetColorRGB(red, green, blue);
  }
}

Device::Color *ViewColorPens::Color(int number) {
  // Numbers out of range, 0 included, give null, which Pen passes on as a missing pen.
  return number >= 1 && size_t(number) < entries.size() ? entries[size_t(number)].color : nullptr;
}

Device::Pen *ViewColorPens::Pen(int number, int style, int width) {
  Device::Color *color = Color(number);
  if (!color) return nullptr;
  // Only pens of width 1 are cached, so wider ones are requested from the device each time and
  // must leave before the cache is used.
  if (width > 1) return device->GetPen(color, style, width);
  style = std::clamp(style, 0, 2);
  // A reference into the entry, so that the assignment below fills the cache for later calls.
  Device::Pen *&pen = entries[size_t(number)].pens[style];
  if (!pen) pen = device->GetPen(color, style, 1);
  return pen;
}

// ---- primitives ----

void viewDrawShape(Device *device, Diagram *diagram, int shape, int size, int slash, double x1, double y1, double x2,
                   double y2, Device::Pen *pen, Device::Color *fill, Device::Font *font) {
  if (shape == SHAPE_NONE) return;
  const double h = y2 - y1;
  // Three quarters of the font size, but never more than half the height: size 12 gives 9, reduced
  // to 7 in a box 14 high.
  const double radius = std::min(0.75 * device->UnscaledFontSize(font), h / 2);
  drawOutline(device, shape, x1, y1, x2, y2, radius, pen, fill);
  // The second outline belongs to size 2 alone and is left out below 50 percent zoom.
  if (size == 2 && device->GetZoom() >= 50) {
    const double d = device->Unscale(diagPropertyInt(diagram, "DrawDouble"));
    // Without room for the inset (a flat or narrow box) only the outer outline shows.
    if (d > 0 && h > 2 * d && x2 - x1 > 2 * d) drawInnerOutline(device, shape, x1, y1, x2, y2, d, radius, pen);
  }
  // The slash runs from the bottom left to the top right corner, solid even when the outline is
  // dashed or dotted. It borrows the outline's colour and so needs a pen.
  if (slash && pen) {
    const Graph::Point line[] = {{int(x1), int(y2)}, {int(x2), int(y1)}};
    device->DrawPolyline(line, 2, device->GetPen(pen->GetColor(), PEN_SOLID, 1));
  }
}

// Fills a triangle whose tip is at x, y. Directions 1 to 4 point up, right, down and left; other
// values draw nothing. For direction 2 with length 8 and width 3, a tip at 100, 50 has its base
// corners at 92, 47 and 92, 53, so the base is twice the width property.
void viewDrawArrowHead(Device *device, Diagram *diagram, int x, int y, Device::Pen *pen, int direction) {
  if (direction < 1 || direction > 4) return;
  const int l = diagPropertyInt(diagram, "DrawArrowLength"), w = diagPropertyInt(diagram, "DrawArrowWidth");
  Graph::Point a, b;
  switch (direction) {
    case 1: a = Graph::Point(x - w, y + l), b = Graph::Point(x + w, y + l); break;
    case 2: a = Graph::Point(x - l, y - w), b = Graph::Point(x - l, y + w); break;
    case 3: a = Graph::Point(x - w, y - l), b = Graph::Point(x + w, y - l); break;
    // Only direction 4 gets here, thanks to the range test above.
    default: a = Graph::Point(x + l, y - w), b = Graph::Point(x + l, y + w); break;
  }
  const Graph::Point head[] = {{x, y}, a, b, {x, y}};
  device->DrawPolygon(head, 4, pen, pen ? pen->GetColor() : nullptr);
}

void viewDrawText(Device *device, Device::Font *font, const char *text, int x, int y, Device::Color *color,
                  Device::Color *background) {
  device->DrawText(x, y, device->GetText(text, font, color, background));
}

// ---- whole drawings ----

void viewDrawDecl(ViewState *state, RegionList *regions) {
  Diagram *diagram = state->diagram;
  DeclDiagram *layout = diagram->decl;
  // Without a central node the device is not even begun, so nothing at all is drawn.
  if (!layout || !layout->central) return;
  Device *device = state->device;
  const DeclNode &central = *layout->central;
  device->Begin(layout->width, layout->height, device->DefaultBackground(), Graph::Point(central.x1, central.y1));
  DeclPaint p;
  p.state = state;
  p.device = device;
  p.diagram = diagram;
  p.regions = regions;
  p.font = state->host ? state->host->Font() : nullptr;
  p.white = device->GetColor("white");
  p.black = device->GetColor("black");
  p.redBrown = device->GetColorRGB(140, 32, 32);
  p.background = device->DefaultBackground();
  Device::Color *blue = device->GetColorRGB(32, 32, 140);
  p.connector = device->GetPen(p.redBrown, PEN_SOLID, 1);
  for (int style = PEN_SOLID; style <= PEN_DOTTED; style++) p.outline[style] = device->GetPen(blue, style, 1);
  p.objects = device->BuildsObjects() != 0;

  // Counts the nodes of the regions that are present, as these are the ones painted. The central
  // box neither counts nor ticks.
  int nodes = 0;
  for (const DeclRegion &region : layout->regions)
    if (region.present) nodes += lsCount(region.nodes);
  state->SetTotal(nodes, kProgressText);

  // The central box is identified by the diagram's address, which the edges below name as their
  // other end.
  if (p.objects) device->BeginNode(diagram);
  // Painted before the regions, because the inner ones lie on top of its white fill.
  viewDrawShape(device, diagram, RECTANGLE, 1, 0, central.x1, central.y1, central.x2, central.y2,
                p.outline[PEN_SOLID], p.white, p.font);
  viewDrawText(device, p.font, central.text, central.x1 + central.textLeft, central.y1 + central.textTop, p.redBrown,
               p.white);
  if (p.objects) device->FinishNode();
  for (const DeclRegion &region : layout->regions) {
    if (state->aborted) break;
    if (region.present && !lsEmpty(region.nodes)) paintDeclRegion(p, central, region);
  }
  // Edges are connected after the painting, when the objects at both ends have been built. Only
  // regions with one connector for each node have edges to connect; a shared line was drawn
  // without an edge object.
  if (p.objects)
    for (const DeclRegion &region : layout->regions)
      if (region.present && region.outer && region.arrows == ARROWS_MANY)
        for (LsElement *e = region.nodes ? region.nodes->first : nullptr; e; e = e->next)
          device->ConnectEdge(e->datum, diagram, e->datum);
  if (regions)
    regions->Add(new NodeRegion(state, central.entity, nullptr, central.x1, central.y1, central.x2, central.y2), 0);
}

void viewDrawTree(ViewState *state, RegionList *regions) {
  TreeDiagram *tree = state->diagram->tree;
  if (!tree || !tree->root) return;
  Device *device = state->device;
  device->Begin(tree->width, tree->height, device->DefaultBackground(), Graph::Point(tree->root->x1, tree->root->y1));
  // The colour and pen cache lives for this one drawing and belongs to this device.
  ViewColorPens pens(device);
  Device::Font *font = state->host ? state->host->Font() : nullptr;
  // The total includes relations and nodes that are not drawn. The loops below therefore tick
  // before they test for drawing, so that the progress can reach it.
  state->SetTotal(lsCount(tree->relations) + lsCount(tree->nodes), kProgressText);
  const bool objects = device->BuildsObjects() != 0;
  // Relations are painted first, so that node shapes cover the lines where they meet.
  for (LsElement *e = tree->relations ? tree->relations->first : nullptr; e && !state->aborted; e = e->next) {
    state->Tick();
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (tree_relationIsDrawn(relation)) paintTreeRelation(state, pens, relation, objects);
  }
  for (LsElement *e = tree->nodes ? tree->nodes->first : nullptr; e && !state->aborted; e = e->next) {
    state->Tick();
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (tree_nodeIsDrawn(node)) paintTreeNode(state, regions, pens, font, node, objects);
  }
  if (!objects) return;
  // For the other orientations the two ends are handed to the device in reverse order.
  const bool forward = tree->orientation == LEFT_TO_RIGHT || tree->orientation == TOP_TO_BOTTOM;
  for (LsElement *e = tree->relations ? tree->relations->first : nullptr; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    // The same test as in the painting loop, since a relation that was skipped there has no edge
    // object.
    if (!tree_relationIsDrawn(relation)) continue;
    if (forward) device->ConnectEdge(relation, relation->from, relation->to);
    else device->ConnectEdge(relation, relation->to, relation->from);
  }
}
