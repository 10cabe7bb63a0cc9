// Painting a laid-out tree diagram: relations first, so that the nodes
// cover their ends, then each drawn node with its shape, its expand marker
// when collapsed, its label and its sub-entity lines. Colour numbers of the
// layout index a palette made from the diagram colour registry; the
// registry only grows, so a palette that is full takes the closest colour.
#include <gd.h>

#include <vector>

#include "base/list.h"
#include "qgraph/diagram.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/image_paint.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_layout.h"
#include "qgraph/view_registry.h"

namespace {

// Palette indexes by colour number: entry 0 is white, the background; entry i the registry's
// colour i. A number outside the registry (none should be) draws as the background.
class Palette {
 public:
  explicit Palette(gdImagePtr image) : entries_(size_t(drawColorCount()) + 1) {
    entries_[0] = qgr_ColorResolve(image, 255, 255, 255);
    for (size_t i = 1; i < entries_.size(); i++) {
      int red = 0, green = 0, blue = 0;
      drawColorGet(int(i), &red, &green, &blue);
      entries_[i] = qgr_ColorResolve(image, red, green, blue);
    }
  }
  int operator()(int number) const {
    return number >= 0 && size_t(number) < entries_.size() ? entries_[size_t(number)] : entries_[0];
  }

 private:
  std::vector<int> entries_;
};

void paintRelation(Diagram *diagram, gdImagePtr image, const Palette &colour, TreeDiagRelation *relation) {
  TreeDiagram *tree = diagram->tree;
  int *x = nullptr, *y = nullptr;
  const int n = tree_relationPoints(tree, relation, &x, &y, 1);
  if (n < 1) return;
  const int pen = colour(relation->colour);
  for (int i = 1; i < n; i++) gdImageLine(image, x[i - 1], y[i - 1], x[i], y[i], pen);
  qgr_DrawArrowHead(diagram, image, x[n - 1], y[n - 1], pen, tree->arrowDir);
}

void paintNode(Diagram *diagram, gdImagePtr image, const Palette &colour, TreeDiagNode *node) {
  TreeDiagram *tree = diagram->tree;
  qgr_DrawShape(diagram, image, node->shape, node->size, node->slash, node->style, node->x1, node->y1, node->x2,
                node->y2, colour(node->outlineColour), colour(node->background));
  if (tree_nodeExpandState(node) == TREE_COLLAPSED)
    qgr_DrawExpandMarker(image, colour(node->markerColour), tree->expandSize, node->markerX, node->markerY);
  const int left = node->x1 + node->textLeft, top = node->y1 + node->textTop;
  const int right = node->x1 + node->textRight, bottom = node->y1 + node->textBottom;
  const int text = colour(node->textColour);
  if (tree->subview == nullptr) {
    qgr_DrawText(image, node->label, QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, left, top, right, bottom, text);
    return;
  }
  qgr_DrawText(image, node->label, QGR_ALIGN_LEFT, QGR_ALIGN_TOP, left, top, right, bottom, text);
  for (LsElement *e = node->subs ? node->subs->first : nullptr; e; e = e->next) {
    auto *sub = static_cast<TreeDiagSub *>(e->datum);
    qgr_DrawText(image, sub->text, QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, left + sub->left, top + sub->top,
                 left + sub->right, top + sub->bottom, text);
  }
}

}  // namespace

gdImagePtr qgr_FileDrawTree(Diagram *diagram) {
  TreeDiagram *tree = diagram && diagram->kind == VIEW_TREE ? diagram->tree : nullptr;
  if (tree == nullptr || tree->width < 1 || tree->height < 1) return nullptr;
  gdImagePtr image = gdImageCreate(tree->width, tree->height);
  if (image == nullptr) return nullptr;
  const Palette colours(image);
  for (LsElement *e = tree->relations ? tree->relations->first : nullptr; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (tree_relationIsDrawn(relation)) paintRelation(diagram, image, colours, relation);
  }
  for (LsElement *e = tree->nodes ? tree->nodes->first : nullptr; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (tree_nodeIsDrawn(node)) paintNode(diagram, image, colours, node);
  }
  return image;
}
