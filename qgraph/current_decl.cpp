// Reads of the current declaration layout: the central node, the regions
// with their nodes and connectors, the view's settings and its options.
#include "base/list.h"
#include "base/mem.h"
#include "qgraph/current_layouts.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "qgraph/view_services.h"

namespace {

// Fetched from the registry at each call and not kept here, so after another layout becomes
// current the same index may name a different node. The helpers below turn a missing layout into
// null, and the public reads turn that null into 0 or null.
DeclDiagram *layout() { return decl_registryCurrent(); }

Diagram *declDiagram() { return layout() ? layout()->diagram : nullptr; }

// The result points into the layout's own region array, so it must not outlive the layout. An
// index outside 0 to DECL_REGION_COUNT - 1 gives null, as does a missing layout.
DeclRegion *region(int index) {
  return layout() && index >= 0 && index < DECL_REGION_COUNT ? &layout()->regions[index] : nullptr;
}

// Region -1 stands for the central node, and the node index is then ignored. Callers for which -1
// is not a valid region must refuse it themselves before they come here.
DeclNode *node(int regionIndex, int index) {
  if (regionIndex == -1) return layout() ? layout()->central : nullptr;
  DeclRegion *r = region(regionIndex);
  if (!r || index < 0 || index >= lsCount(r->nodes)) return nullptr;
  // Indexes here count from 0 but lsGetData counts from 1: with three nodes, indexes 0 to 2 become
  // positions 1 to 3.
  return static_cast<DeclNode *>(lsGetData(r->nodes, index + 1));
}

// A null output is skipped, so a caller can ask for just some of the four values.
void four(int *a, int *b, int *c, int *d, const int values[4]) {
  if (a) *a = values[0];
  if (b) *b = values[1];
  if (c) *c = values[2];
  if (d) *d = values[3];
}

// With no node the outputs are still written, as 0, so a caller does not go on with coordinates
// left from an earlier read.
void box(DeclNode *n, int *x1, int *y1, int *x2, int *y2) {
  const int none[4] = {0, 0, 0, 0};
  const int values[4] = {n ? n->x1 : 0, n ? n->y1 : 0, n ? n->x2 : 0, n ? n->y2 : 0};
  four(x1, y1, x2, y2, n ? values : none);
}

void textBox(DeclNode *n, int *left, int *top, int *right, int *bottom) {
  const int values[4] = {n ? n->textLeft : 0, n ? n->textTop : 0, n ? n->textRight : 0, n ? n->textBottom : 0};
  four(left, top, right, bottom, values);
}

// The connector's points with each repeat of the point before it left out.
int connector(int regionIndex, int x[4], int y[4]) {
  DeclRegion *r = region(regionIndex);
  // Inner regions and regions that are not present count as having no connector, whatever their
  // point fields hold.
  if (!r || !r->present || !r->outer) return 0;
  int count = 0;
  for (int i = 0; i < 4; i++) {
    // The comparison is with the last point kept. The points (0,0), (10,0), (10,0), (10,20) come
    // out as three, the second (10,0) being dropped. A point that returns later, after a different
    // one, is kept.
    if (count > 0 && x[count - 1] == r->connectorX[i] && y[count - 1] == r->connectorY[i]) continue;
    x[count] = r->connectorX[i];
    y[count] = r->connectorY[i];
    count++;
  }
  // Four equal points shrink to one, which makes no line, so the answer is 0. Callers therefore
  // see 0, 2, 3 or 4.
  return count < 2 ? 0 : count;
}

// These settings are properties of the current layout's diagram, not fields of the layout; without
// a layout the answer is 0.
int declProperty(const char *name) { return declDiagram() ? diagPropertyInt(declDiagram(), name) : 0; }

}  // namespace

char *get_DeclDrawingTitle() {
  return memString(layout() && layout()->title ? layout()->title : "", "get_DeclDrawingTitle");
}

void decl_size(int *width, int *height) {
  if (width) *width = layout() ? layout()->width : 0;
  if (height) *height = layout() ? layout()->height : 0;
}

int decl_filteredCount() { return layout() ? layout()->filtered : 0; }

int decl_arrowLength() { return declProperty("DrawArrowLength"); }
int decl_arrowWidth() { return declProperty("DrawArrowWidth"); }
int decl_drawDouble() { return declProperty("DrawDouble"); }
int decl_drawHex() { return declProperty("DrawHex"); }
int decl_drawOct() { return declProperty("DrawOct"); }
int decl_drawPara() { return declProperty("DrawPara"); }

void decl_centralBox(int *x1, int *y1, int *x2, int *y2) { box(node(-1, 0), x1, y1, x2, y2); }

void decl_centralTextBox(int *left, int *top, int *right, int *bottom) {
  textBox(node(-1, 0), left, top, right, bottom);
}

// The text is the layout's own, not a copy as in get_DeclDrawingTitle, so the caller must not free
// it.
const char *decl_centralName() { return node(-1, 0) ? node(-1, 0)->text : nullptr; }

int decl_regionShown(int index) { return region(index) ? region(index)->present : 0; }

const char *decl_regionTitle(int index) { return region(index) ? region(index)->title : nullptr; }

void decl_regionBase(int index, int *x, int *y) {
  if (x) *x = region(index) ? region(index)->baseX : 0;
  if (y) *y = region(index) ? region(index)->baseY : 0;
}

void decl_regionSize(int index, int *width, int *height) {
  if (width) *width = region(index) ? region(index)->width : 0;
  if (height) *height = region(index) ? region(index)->height : 0;
}

// Counts the nodes that loading put in the list. Those hidden by the graphic filters were left out
// then and show up in decl_filteredCount instead.
int decl_regionNodeCount(int index) { return region(index) ? lsCount(region(index)->nodes) : 0; }

void decl_nodeBox(int regionIndex, int index, int *x1, int *y1, int *x2, int *y2) {
  // The test on the region keeps -1 from reaching node(), which would answer with the central
  // node; that one has its own read, decl_centralBox. The node reads below guard themselves in the
  // same way.
  box(regionIndex >= 0 ? node(regionIndex, index) : nullptr, x1, y1, x2, y2);
}

void decl_nodeTextBox(int regionIndex, int index, int *left, int *top, int *right, int *bottom) {
  textBox(regionIndex >= 0 ? node(regionIndex, index) : nullptr, left, top, right, bottom);
}

const char *decl_nodeText(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->text : nullptr;
}

int decl_nodeShape(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->shape : 0;
}

int decl_nodeSize(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->size : 0;
}

int decl_nodeStyle(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->style : 0;
}

int decl_nodeSlash(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->slash : 0;
}

QdbEntity *decl_nodeEntity(int regionIndex, int index) {
  DeclNode *n = regionIndex >= 0 ? node(regionIndex, index) : nullptr;
  return n ? n->entity : nullptr;
}

int decl_connectorCount(int index) {
  // The points are thrown away; only the count after merging matters. It is the bound for the
  // point index of decl_connectorPoint.
  int x[4], y[4];
  return connector(index, x, y);
}

int decl_connectorPoint(int index, int point, int *x, int *y) {
  int xs[4], ys[4];
  const int count = connector(index, xs, ys);
  // connector() fills only the first count entries, so the arrays may be read only below that
  // bound. With three merged points, point 3 gives 0, 0 and the result -1.
  const bool there = point >= 0 && point < count;
  if (x) *x = there ? xs[point] : 0;
  if (y) *y = there ? ys[point] : 0;
  return there ? 0 : -1;
}

int decl_regionArrows(int index) { return region(index) ? region(index)->arrows : 0; }

int decl_nodeViews(int regionIndex, int index, const char *const **texts, const int **views) {
  // Unlike the reads above, this one lets region -1 through, so the central node can have a views
  // menu too.
  DeclNode *n = node(regionIndex, index);
  return mainiEntityViews(n ? n->entity : nullptr, 0, texts, views, nullptr);
}

// The menu behind these five reads is the one the tree reads use. A text from decl_optionText is
// therefore lost when either side next reads an option.
int decl_optionCount() { return layoutOptionCount(declDiagram()); }
const char *decl_optionText(int item) { return layoutOptionText(declDiagram(), item); }
int decl_optionIsValue(int item) { return layoutOptionIsValue(declDiagram(), item); }
int decl_optionChecked(int item) { return layoutOptionChecked(declDiagram(), item); }
int decl_optionChoose(int item) { return layoutOptionChoose(declDiagram(), item); }
