// Painting a laid-out declaration diagram: the central node, then each
// present region with its title, its nodes and, for an outer region, the
// connector to the central node. Four fixed colours, white first so that it
// is the background.
#include <gd.h>

#include "base/list.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/image_paint.h"
#include "qgraph/view_registry.h"

namespace {

// Paints a finished layout onto a new gd palette image. qgr_FileDrawDecl checks the diagram,
// allocates the colours, draws the central node and hands each present region to paintRegion. An
// outer region goes on to paintConnector, which leaves the form with one line per node to
// paintBranches. The layout stores node boxes relative to their region and text boxes relative to
// their node, so the offsets are added up on the way down.
enum { ARROWS_NONE = 0, ARROWS_ONE = 1, ARROWS_MANY = 2 };

struct DeclColours {
  int white, black, redBrown, blue;
};

// A connector with one line per node ("Arrows" Many): a branch at the middle of each node and a
// trunk from P1 that reaches the farthest branch.
void paintBranches(Diagram *diagram, gdImagePtr image, const DeclRegion &region, int colour) {
  const int *x = region.connectorX, *y = region.connectorY;
  int trunkEnd = y[1];
  for (LsElement *e = region.nodes ? region.nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    // Node boxes are relative to the region while the connector's points are used as they stand,
    // so baseY is added here: y1 20, y2 41 and baseY 100 give 130.
    const int middle = node->y1 + (node->y2 - node->y1) / 2 + region.baseY;
    gdImageLine(image, x[2], middle, x[3], middle, colour);
    // An outgoing connector gets a head at the end of each branch; an incoming one gets a single
    // head, drawn after the loop.
    if (region.direction == DECL_OUT) qgr_DrawArrowHead(diagram, image, x[3], middle, colour, region.headDirection);
    const int top = node->y1 + region.baseY;
    if ((top > y[1] && top > trunkEnd) || (top < y[1] && top < trunkEnd)) trunkEnd = middle;
  }
  gdImageLine(image, x[1], y[1], x[2], trunkEnd, colour);
  if (region.direction == DECL_IN)
    qgr_DrawArrowHead(diagram, image, region.headX, region.headY, colour, region.headDirection);
}

void paintConnector(Diagram *diagram, gdImagePtr image, const DeclRegion &region, int colour) {
  const int *x = region.connectorX, *y = region.connectorY;
  gdImageLine(image, x[0], y[0], x[1], y[1], colour);
  // Both values take the same three-segment path. With a value outside the enum, only the first
  // segment is drawn.
  if (region.arrows == ARROWS_NONE || region.arrows == ARROWS_ONE) {
    gdImageLine(image, x[1], y[1], x[2], y[2], colour);
    gdImageLine(image, x[2], y[2], x[3], y[3], colour);
    qgr_DrawArrowHead(diagram, image, region.headX, region.headY, colour, region.headDirection);
  } else if (region.arrows == ARROWS_MANY) {
    paintBranches(diagram, image, region, colour);
  }
}

void paintRegion(Diagram *diagram, gdImagePtr image, const DeclColours &c, const DeclNode &central,
                 const DeclRegion &region) {
  // An inner region is placed from the central node's top left corner, an outer one from the
  // image's origin. With baseX 10 and central.x1 50, an inner region starts at 60 and an outer one
  // at 10.
  const int baseX = region.baseX + (region.outer ? 0 : central.x1);
  const int baseY = region.baseY + (region.outer ? 0 : central.y1);
  if (region.title)
    qgr_DrawText(image, region.title, QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, baseX + region.titleLeft,
                 baseY + region.titleTop, baseX + region.titleRight, baseY + region.titleBottom, c.black);
  for (LsElement *e = region.nodes ? region.nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<DeclNode *>(e->datum);
    const int x1 = baseX + node->x1, y1 = baseY + node->y1;
    qgr_DrawShape(diagram, image, node->shape, node->size, node->slash, node->style, x1, y1, baseX + node->x2,
                  baseY + node->y2, c.blue, c.white);
    qgr_DrawText(image, node->text, QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, x1 + node->textLeft, y1 + node->textTop,
                 x1 + node->textRight, y1 + node->textBottom, c.black);
  }
  if (region.outer) paintConnector(diagram, image, region, c.redBrown);
}

}  // namespace

gdImagePtr qgr_FileDrawDecl(Diagram *diagram) {
  DeclDiagram *layout = diagram && diagram->kind == VIEW_DECL ? diagram->decl : nullptr;
  if (layout == nullptr || layout->central == nullptr || layout->width < 1 || layout->height < 1) return nullptr;
  gdImagePtr image = gdImageCreate(layout->width, layout->height);
  if (image == nullptr) return nullptr;
  // A braced list is evaluated from left to right, which guarantees that white is allocated first;
  // gd takes the first colour of a palette image as its background.
  const DeclColours c = {gdImageColorAllocate(image, 255, 255, 255), gdImageColorAllocate(image, 0, 0, 0),
                         gdImageColorAllocate(image, 140, 32, 32), gdImageColorAllocate(image, 32, 32, 140)};
  const DeclNode &central = *layout->central;
  qgr_DrawShape(diagram, image, QGR_RECTANGLE, QGR_SINGLE, 0, QGR_SOLID, central.x1, central.y1, central.x2,
                central.y2, c.blue, c.white);
  qgr_DrawText(image, central.text, QGR_ALIGN_LEFT, QGR_ALIGN_TOP, central.x1 + central.textLeft,
               central.y1 + central.textTop, central.x1 + central.textRight, central.y1 + central.textBottom,
               c.redBrown);
  for (const DeclRegion &region : layout->regions)
    if (region.present) paintRegion(diagram, image, c, central, region);
  // The caller owns the image and releases it with gdImageDestroy.
  return image;
}
