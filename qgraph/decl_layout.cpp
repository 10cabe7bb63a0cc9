// Declaration diagram layout. Every size comes from the host's text
// measurements and the view's integer properties; nothing is drawn here.
// A region first lays its nodes out around its own base point; the layout
// then moves the base points: the upper row aligned at its bottom, the
// left and right outer regions beside the central node, the inner regions
// down its two columns. The properties are signed and a view may give any
// value, so each is held within a range in which no sum can overflow; odd
// values give odd (even empty or negative) sizes, never a fault.
#include "qgraph/decl_layout.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/list.h"
#include "base/mem.h"
#include "qgraph/attributes.h"
#include "qgraph/decl_model.h"
#include "qgraph/diagram_model.h"
#include "qgraph/graph_access.h"
#include "qgraph/text_fit.h"
#include "qgraph/view_properties.h"

namespace {

int integer(DeclDiagram *layout, ViewConfig *view, const char *name) {
  return propertyLength(view, name, layout->diagram->options);
}

template <typename T>
void lookup(DeclDiagram *layout, ViewConfig *view, int kind, const char *name, T *value) {
  propertyLookup(view, kind, name, layout->diagram->options, value);
}

void measure(DiagHost *host, const char *text, int *width, int *height) {
  *width = *height = 0;
  if (host) host->TextSize(text ? text : "", width, height, 0, 0);
}

void setFont(DeclDiagram *layout, ViewConfig *view) {
  DiagHost *host = layout->diagram->host;
  if (!host) return;
  const char *font = nullptr;
  lookup(layout, view, 0, "Font", &font);
  host->SetFont(font, integer(layout, view, "FontSize"));
}

// What a region reads once for all its nodes.
struct RegionMetrics {
  int nodeX, nodeY, offset, sibling, dbl;
  int length, maxLength, policy, tolerance;
  const char *wrapCharacters;
};

RegionMetrics regionMetrics(DeclDiagram *layout, ViewConfig *config) {
  RegionMetrics m{integer(layout, config, "DrawNodeX"), integer(layout, config, "DrawNodeY"),
                  integer(layout, config, "DrawOffset"), integer(layout, config, "DrawSib"),
                  integer(layout, config, "DrawDouble"), integer(layout, config, "NameLength"),
                  integer(layout, config, "NameMaxLength"), 0, integer(layout, config, "NameWraptolerance"),
                  nullptr};
  lookup(layout, config, 0, "NameLongpolicy", &m.policy);
  lookup(layout, config, 0, "NameWrapchars", &m.wrapCharacters);
  return m;
}

// The node's text: "Name" expanded and fitted, then "Filename" expanded for its container.
char *nodeText(DeclDiagram *layout, DeclNode *node, int kind, const RegionMetrics &m) {
  const char *name = nullptr, *fileName = nullptr;
  lookup(layout, node->config, kind, "Name", &name);
  lookup(layout, node->config, kind, "Filename", &fileName);
  char *text = fmt_fit(attribExpand(name, nullptr, node->entity), m.policy, m.length, m.maxLength, m.tolerance,
                       m.wrapCharacters);
  if (!fileName || !*fileName) return text;
  char *file = attribExpand(fileName, nullptr, dgEntityContainer(node->entity));
  std::string joined = std::string(text ? text : "") + file;
  memFree(file, "decl_regionLayout");
  memFree(text, "decl_regionLayout");
  return memString(joined.c_str(), "decl_regionLayout");
}

// Text box, box and extent of one node; the box is placed horizontally, y is left to the caller.
// Gives the node's width with its "Position" shift.
int nodeLayout(DeclDiagram *layout, DeclRegion *region, DeclNode *node, const RegionMetrics &m) {
  DiagHost *host = layout->diagram->host;
  int kind = dgEntityKindId(node->entity);
  lookup(layout, node->config, kind, "Shape", &node->shape);
  lookup(layout, node->config, kind, "Size", &node->size);
  lookup(layout, node->config, kind, "Position", &node->position);
  memFree(node->text, "decl_regionLayout");
  node->text = nodeText(layout, node, kind, m);
  int w = 0, h = 0;
  measure(host, node->text, &w, &h);
  diagTextBox(node->shape, host ? propertyLengthBound(host->FontSize()) : 0, w, h, m.nodeX, m.nodeY,
              node->size == 2 ? m.dbl : 0, &node->textLeft, &node->textTop, &node->textRight, &node->textBottom);
  int width = w + 2 * node->textLeft;
  node->y2 = h + 2 * node->textTop;  // the height, until the caller places the box
  int shift = node->position == DECL_INSIDE_LINE ? m.offset : node->position == DECL_OVER_LINE ? -m.offset : 0;
  if (region->right) {
    node->x1 = shift;
    node->x2 = node->x1 + width;
  } else {
    node->x2 = -shift;
    node->x1 = node->x2 - width;
  }
  return width + shift;
}

// Connector points and arrowhead of one outer region: from (startX, y) on the central node to
// elbow, along it to the region's first node (its last with bottom), and to endX beside it.
void connect(DeclRegion &region, int startX, int y, int elbow, int endX, bool bottom, int arrowWidth, int headAtStart,
             int headAtEnd) {
  int endY = bottom ? region.baseY + region.height - arrowWidth : region.baseY + arrowWidth;
  const int xs[4] = {startX, elbow, elbow, endX}, ys[4] = {y, y, endY, endY};
  std::copy(xs, xs + 4, region.connectorX);
  std::copy(ys, ys + 4, region.connectorY);
  region.headDirection = DECL_HEAD_NONE;
  region.headX = region.headY = 0;
  if (region.direction == DECL_IN) {
    region.headDirection = headAtStart;
    region.headX = startX;
    region.headY = y;
  } else if (region.direction == DECL_OUT) {
    region.headDirection = headAtEnd;
    region.headX = endX;
    region.headY = endY;
  }
}

int greatest(DeclRegion *regions, std::initializer_list<int> indexes, int (*value)(const DeclRegion &)) {
  int most = 0;
  bool first = true;
  for (int i : indexes) {
    most = first ? value(regions[i]) : std::max(most, value(regions[i]));
    first = false;
  }
  return most;
}

int heightOf(const DeclRegion &r) { return r.height; }
int nodeWidthOf(const DeclRegion &r) { return r.nodeWidth; }
int overhangOf(const DeclRegion &r) { return r.width - r.nodeWidth; }

}  // namespace

void decl_regionLayout(DeclDiagram *layout, DeclRegion *region) {
  region->width = region->height = region->baseX = region->baseY = region->nodeWidth = 0;
  region->titleLeft = region->titleTop = region->titleRight = region->titleBottom = 0;
  std::fill(region->connectorX, region->connectorX + 4, 0);
  std::fill(region->connectorY, region->connectorY + 4, 0);
  if (!region->present) return;
  DiagHost *host = layout->diagram->host;
  ViewConfig *config = region->config;
  lookup(layout, config, 0, "Arrow", &region->arrow);
  lookup(layout, config, 0, "Arrows", &region->arrows);
  RegionMetrics m = regionMetrics(layout, config);
  int titleGap = integer(layout, config, "DrawRegionTitleY");
  setFont(layout, config);
  bool first = true;
  int minLeft = 0, maxRight = 0;
  int y = region->height;
  if (region->title) {
    int w = 0, h = 0;
    measure(host, region->title, &w, &h);
    if (region->right) region->titleRight = w;
    else region->titleLeft = -w;
    region->titleBottom = h;
    y = h + titleGap - m.sibling;
    region->nodeWidth = w;
    first = false;
    if (region->right) maxRight = w;
    else minLeft = -w;
  }
  for (LsElement *e = region->nodes->first; e && !layout->aborted; e = e->next) {
    if (host) host->Tick();
    auto *node = static_cast<DeclNode *>(e->datum);
    int width = nodeLayout(layout, region, node, m);
    int height = node->y2;
    if (first || node->x1 < minLeft) minLeft = node->x1;
    if (first || node->x2 > maxRight) maxRight = node->x2;
    region->nodeWidth = std::max(region->nodeWidth, width);
    if (!first) y += m.sibling;
    first = false;
    node->y1 = y;
    y += height;
    node->y2 = y;
  }
  region->height = y;
  region->width = maxRight - minLeft;
  if (!region->right) region->baseX = region->nodeWidth;
}

void decl_layout(DeclDiagram *layout) {
  if (!layout || layout->aborted) return;
  Diagram *diagram = layout->diagram;
  DiagHost *host = diagram->host;
  DeclRegion *r = layout->regions;
  if (host) {
    int total = 0;
    for (DeclRegion &region : layout->regions)
      if (region.present) total += lsCount(region.nodes);
    host->SetText("Layout Graph");
    host->SetTotal(total);
  }
  layout->width = layout->height = 0;
  DeclNode *central = layout->central;
  if (central) central->x1 = central->y1 = central->x2 = central->y2 = 0;
  const char *titlePattern = nullptr;
  lookup(layout, diagram->view, 0, "Title", &titlePattern);
  char *title = fmt_oneLine(attribExpand(titlePattern, nullptr, diagram->entity));
  memFree(layout->title, "decl_layout");
  layout->title = title;
  for (DeclRegion &region : layout->regions) decl_regionLayout(layout, &region);

  ViewConfig *view = diagram->view;
  int arrowLength = integer(layout, view, "DrawArrowLength"), arrowLine = integer(layout, view, "DrawArrowLine");
  int arrowWidth = integer(layout, view, "DrawArrowWidth"), border = integer(layout, view, "DrawBorder");
  int nodeX = integer(layout, view, "DrawNodeX"), nodeY = integer(layout, view, "DrawNodeY");
  int nonsib = integer(layout, view, "DrawNonsib");
  int connector = arrowLine + 2 * arrowLength;  // the room a connector takes beside a region
  setFont(layout, view);

  // The upper row, aligned at its bottom.
  int upper = greatest(r, {0, 1, 2}, heightOf);
  int y = border + upper;
  for (int i : {0, 1, 2}) r[i].baseY += y - r[i].height;
  if (upper != 0) y += nonsib;
  r[DECL_OUTER_LEFT].baseY += y;
  r[DECL_OUTER_RIGHT].baseY += y;
  int cy1 = y;

  // The central name; each connector attached to a side takes 2 × the arrow width.
  int tw = 0, th = 0;
  measure(host, central ? central->text : nullptr, &tw, &th);
  if (central) {
    central->textTop = nodeY;
    central->textBottom = nodeY + th;
  }
  int c = th + nodeY;
  int onLeft = (r[0].width != 0) + (r[1].width != 0) + (r[3].width != 0);
  int onRight = (r[2].width != 0) + (r[4].width != 0);
  c = std::max({c, 2 * arrowWidth * onLeft, 2 * arrowWidth * onRight});
  r[DECL_OUTER_LEFT].baseY += c;
  r[DECL_OUTER_RIGHT].baseY += c;

  // The inner columns.
  auto column = [&](std::initializer_list<int> indexes) {
    int value = th > 0 ? c + nonsib : c + nodeY;
    for (int i : indexes) {
      if (r[i].height == 0) continue;
      r[i].baseY += value;
      value += r[i].height + nonsib;
    }
    if (th > 0) value -= nonsib;
    return value + nodeY;
  };
  int leftColumn = column({5, 7, 9}), rightColumn = column({6, 8, 10});
  int cy2 = cy1 + std::max(leftColumn, rightColumn);
  int height = cy2;

  // The left side.
  int widest = std::max(r[0].width, r[3].width);
  int x = widest + border;
  for (int i : {0, 3}) r[i].baseX += x - r[i].width;
  if (widest != 0) x += nonsib + connector;
  if (r[DECL_OUTER_UPPER_CENTER].width != 0) x += connector;
  int cx1 = x + greatest(r, {5, 7, 9}, overhangOf);
  r[DECL_OUTER_UPPER_CENTER].baseX += cx1;

  // The central width: its name, the upper centre region, and both inner columns side by side.
  if (central) {
    central->textLeft = nodeX;
    central->textRight = nodeX + tw;
  }
  int cw = std::max({tw + 2 * nodeX, r[DECL_OUTER_UPPER_CENTER].width,
                     greatest(r, {5, 7, 9}, nodeWidthOf) + nonsib + greatest(r, {6, 8, 10}, nodeWidthOf)});
  int cx2 = cx1 + cw;
  for (int i : {6, 8, 10}) r[i].baseX += cw - r[i].nodeWidth;

  // The right side.
  x = cx2 + greatest(r, {6, 8, 10}, overhangOf);
  widest = std::max(r[2].width, r[4].width);
  if (widest != 0) {
    x += nonsib + connector;
    r[DECL_OUTER_UPPER_RIGHT].baseX += x;
    r[DECL_OUTER_RIGHT].baseX += x;
    x += widest;
  }

  for (int i : {0, 3, 2, 4}) height = std::max(height, r[i].baseY + r[i].height);
  layout->width = x + border;
  layout->height = height + border;
  if (central) {
    central->x1 = cx1;
    central->y1 = cy1;
    central->x2 = cx2;
    central->y2 = cy2;
  }
  decl_connect(layout);
  if (layout->aborted) decl_diagAbort(layout);
}

void decl_connect(DeclDiagram *layout) {
  ViewConfig *view = layout->diagram->view;
  int length = integer(layout, view, "DrawArrowLength");
  int half = integer(layout, view, "DrawArrowLength") / 2;
  int width = integer(layout, view, "DrawArrowWidth");
  DeclNode *central = layout->central;
  int cx1 = central ? central->x1 : 0, cy1 = central ? central->y1 : 0, cx2 = central ? central->x2 : 0;
  DeclRegion *r = layout->regions;
  auto readDirection = [&](DeclRegion &region) {
    lookup(layout, region.config, 0, "Direction", &region.direction);
  };

  int y = cy1 + width;
  for (int i : {DECL_OUTER_UPPER_CENTER, DECL_OUTER_UPPER_LEFT, DECL_OUTER_LEFT}) {
    DeclRegion &region = r[i];
    if (!region.present) continue;
    readDirection(region);
    if (i == DECL_OUTER_UPPER_CENTER)
      connect(region, cx1, y, region.baseX - 2 * length - half, cx1, false, width, DECL_HEAD_RIGHT, DECL_HEAD_RIGHT);
    else
      connect(region, cx1, y, region.baseX + 2 * length + half, region.baseX, i == DECL_OUTER_LEFT, width,
              DECL_HEAD_RIGHT, DECL_HEAD_LEFT);
    y += 2 * width;
  }
  y = cy1 + width;
  for (int i : {DECL_OUTER_UPPER_RIGHT, DECL_OUTER_RIGHT}) {
    DeclRegion &region = r[i];
    if (!region.present) continue;
    readDirection(region);
    connect(region, cx2, y, region.baseX - 2 * length - half, region.baseX, i == DECL_OUTER_RIGHT, width,
            DECL_HEAD_LEFT, DECL_HEAD_RIGHT);
    y += 2 * width;
  }
}
