// Tree layout. The level pass gives every node its level (in the crossing
// layout the length of its longest path from the root, since nodes are
// shared; otherwise its build depth), hides what lies beyond the "Level"
// limit and sets the expand markers from what is drawn. The text pass fits
// and measures each drawn node's label once. The non-crossing placement
// centres each parent on its children and keeps, per level, where the last
// node placed there ends; it is written once for both directions, with the
// level axis and the sibling axis as parameters. Every walk over the tree
// uses an explicit work list in the order a recursion would take: a call
// chain can be as long as the database is big.
#include "qgraph/tree_layout.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/language.h"
#include "qgraph/attributes.h"
#include "qgraph/diagram_model.h"
#include "qgraph/graph_access.h"
#include "qgraph/text_fit.h"
#include "qgraph/tree_model.h"
#include "qgraph/view_properties.h"

namespace {

// Longest path from the root: a node reached again by a longer path is raised, with its subtree.
void assignLevels(TreeDiagram *tree) {
  std::vector<std::pair<TreeDiagNode *, int>> work{{tree->root, 1}};
  while (!work.empty()) {
    auto [node, depth] = work.back();
    work.pop_back();
    if (node->level >= depth) continue;
    node->level = depth;
    if (depth > tree->levelCount) tree->levelCount = depth;
    for (LsElement *e = node->relations->first; e; e = e->next) {
      auto *relation = static_cast<TreeDiagRelation *>(e->datum);
      if (relation->from == node) work.emplace_back(relation->to, depth + 1);
    }
  }
}

int expandStateOf(TreeDiagNode *node) {
  if (node->duplicateOf || node->stopped) return TREE_COLLAPSED;
  int state = TREE_NO_MARKER;
  for (LsElement *e = node->relations->first; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (relation->from != node) continue;
    if (tree_nodeIsDrawn(relation->to)) return TREE_EXPANDED;
    state = TREE_COLLAPSED;
  }
  return state;
}

// Lengths and the font size come from view files; bounded (view_properties.h).
int bounded(int value) { return propertyLengthBound(value); }

int lengthSetting(TreeDiagram *tree, const char *name) {
  return propertyLength(tree->diagram->view, name, tree->diagram->options);
}

template <typename T>
void kindLookup(TreeDiagram *tree, ViewConfig *view, QdbEntity *entity, const char *name, T *value) {
  propertyLookup(view, entity ? dgEntityKindId(entity) : 0, name, tree->diagram->options, value);
}

// How labels are fitted: the five name settings of a view.
struct NameFit {
  int length = 0, maxLength = 0, policy = 0, tolerance = 0;
  const char *wrapCharacters = nullptr;
};

NameFit nameFitOf(TreeDiagram *tree, ViewConfig *view) {
  NameFit fit;
  OptionList *options = tree->diagram->options;
  propertyLookup(view, 0, "NameLength", options, &fit.length);
  propertyLookup(view, 0, "NameMaxLength", options, &fit.maxLength);
  propertyLookup(view, 0, "NameLongpolicy", options, &fit.policy);
  propertyLookup(view, 0, "NameWrapchars", options, &fit.wrapCharacters);
  propertyLookup(view, 0, "NameWraptolerance", options, &fit.tolerance);
  return fit;
}

// The view's "Name" for the entity's kind, expanded and fitted; a new text.
char *fittedName(TreeDiagram *tree, ViewConfig *view, QdbEntity *entity, const NameFit &fit) {
  const char *pattern = nullptr;
  kindLookup(tree, view, entity, "Name", &pattern);
  return fmt_fit(attribExpand(pattern, entity, entity), fit.policy, fit.length, fit.maxLength, fit.tolerance,
                 fit.wrapCharacters);
}

const char *dispatchLabel(QdbEntity *entity) {
  switch (qdbEntityLanguage(entity)) {
    case QDB_LANG_ADA: return "DISPATCH";
    case QDB_LANG_C: return "VIRTUAL";
    case QDB_LANG_JAVA: return "DYNAMIC";
    default: return nullptr;
  }
}

void measure(DiagHost *host, const char *text, TreeDiagNode *node, int *width, int *height) {
  *width = *height = 0;
  if (host) host->TextSize(text, width, height, node->textColour, node->shape ? node->background : 0);
}

void replaceText(char **slot, char *text) {
  memFree(*slot, "tree_diagLayoutText");
  *slot = text;
}

// Label and text rectangle of one drawn node.
void layoutNodeText(TreeDiagram *tree, TreeDiagNode *node, const NameFit &fit, int doubleWidth, int nodeX,
                    int nodeY) {
  ViewConfig *view = tree->diagram->view;
  DiagHost *host = tree->diagram->host;
  std::string label;
  char *name = fittedName(tree, view, node->entity, fit);
  if (name) label = name;
  memFree(name, "tree_diagLayoutText");
  const char *filename = nullptr;
  kindLookup(tree, view, node->entity, "Filename", &filename);
  if (filename && *filename) {
    QdbEntity *container = qdbEntityContainer(node->entity);
    char *expanded = attribExpand(filename, container, container);
    if (expanded) label += expanded;
    memFree(expanded, "tree_diagLayoutText");
  }
  const char *dispatch = node->dispatchKind ? dispatchLabel(node->entity) : nullptr;
  if (dispatch) {
    label = dispatch;
    node->shape = 0;
    kindLookup(tree, view, node->entity, "VirtualCallShape", &node->shape);
  }
  replaceText(&node->label, memString(label.c_str(), "tree_diagLayoutText"));
  int w = 0, h = 0;
  measure(host, node->label, node, &w, &h);
  diagTextBox(node->shape, host ? bounded(host->FontSize()) : 0, w, h, nodeX, nodeY,
              node->size == 2 ? doubleWidth : 0, &node->textLeft, &node->textTop, &node->textRight,
              &node->textBottom);
}

// The sub-entity lines below a node's label: each as wide as its text, the node around them.
void layoutSubLines(TreeDiagram *tree, TreeDiagNode *node, const NameFit &fit, int doubleWidth, int nodeX, int nodeY) {
  int d = node->size == 2 ? doubleWidth : 0;
  node->textBottom += nodeY;
  for (LsElement *e = node->subs->first; e; e = e->next) {
    auto *sub = static_cast<TreeDiagSub *>(e->datum);
    replaceText(&sub->text, fittedName(tree, tree->subview, sub->entity, fit));
    int w = 0, h = 0;
    measure(tree->diagram->host, sub->text, node, &w, &h);
    sub->left = node->textLeft;
    sub->right = sub->left + w;
    sub->top = node->textBottom;
    sub->bottom = sub->top + h;
    node->textRight = std::max(node->textRight, sub->right + nodeX + d);
    node->textBottom += h;
  }
  node->textBottom += nodeY + d;
}

bool hasMarker(TreeDiagNode *node) { return node->expandState != TREE_NO_MARKER; }

// The node's box size: its text rectangle in its shape, with the margins and the double border.
void boxSize(const TreeLayoutPass *pass, TreeDiagNode *node, int *width, int *height) {
  int w = node->textRight - node->textLeft, h = node->textBottom - node->textTop;
  diagShapeSize(node->shape, pass->fontSize, &w, &h);
  w += 2 * pass->nodeX;
  h += 2 * pass->nodeY;
  if (node->size == 2) {
    w += 2 * pass->doubleWidth;
    h += 2 * pass->doubleWidth;
  }
  *width = w;
  *height = h;
}

// The to nodes of the drawn relations from the node, in its relation order.
template <typename Visit>
void forDrawnChildren(TreeDiagNode *node, Visit visit) {
  for (LsElement *e = node->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    if (r->from == node && tree_relationIsDrawn(r)) visit(r);
  }
}

const char *labelOf(TreeDiagNode *node) { return node->label ? node->label : ""; }

// Equal labels keep their order.
void sortByLabel(std::vector<TreeDiagNode *> *nodes) {
  std::stable_sort(nodes->begin(), nodes->end(),
                   [](TreeDiagNode *a, TreeDiagNode *b) { return strICmp(labelOf(a), labelOf(b)) < 0; });
}

// One axis of the drawing: a box's two edges on it, the marker's coordinate, the relation points'
// coordinates, the tree's extent and the per-level positions along it.
struct Axis {
  int TreeDiagNode::*low;
  int TreeDiagNode::*high;
  int TreeDiagNode::*marker;
  int (TreeDiagRelation::*points)[4];
  int TreeDiagram::*extent;
  int *TreeLayoutPass::*positions;
};

const Axis kAxisX{&TreeDiagNode::x1, &TreeDiagNode::x2, &TreeDiagNode::markerX, &TreeDiagRelation::x,
                  &TreeDiagram::width, &TreeLayoutPass::levelX};
const Axis kAxisY{&TreeDiagNode::y1, &TreeDiagNode::y2, &TreeDiagNode::markerY, &TreeDiagRelation::y,
                  &TreeDiagram::height, &TreeLayoutPass::levelY};

// The node's entry in the per-level positions along the axis; the arrays cover every level.
int &position(TreeLayoutPass *pass, const Axis &axis, TreeDiagNode *node) {
  return (pass->*axis.positions)[node->level];
}

// Moves the node's drawn subtree along the axis.
void shift(TreeLayoutPass *pass, const Axis &axis, TreeDiagNode *start, int delta) {
  std::vector<TreeDiagNode *> work{start};
  while (!work.empty()) {
    TreeDiagNode *node = work.back();
    work.pop_back();
    node->*axis.low += delta;
    node->*axis.high += delta;
    node->*axis.marker += delta;
    int &extent = pass->tree->*axis.extent;
    extent = std::max(extent, node->*axis.high + pass->border);
    int &end = position(pass, axis, node);
    end = std::max(end, node->*axis.high);
    forDrawnChildren(node, [&](TreeDiagRelation *r) {
      for (int &p : r->*axis.points) p += delta;
      work.push_back(r->to);
    });
  }
}

// A relation's points mirrored on the axis against the extent and reversed.
void mirrorRelation(TreeDiagRelation *r, const Axis &axis, int extent) {
  int (&along)[4] = r->*axis.points;
  int(&across)[4] = r->*(axis.points == &TreeDiagRelation::x ? &TreeDiagRelation::y : &TreeDiagRelation::x);
  std::reverse(std::begin(along), std::end(along));
  std::reverse(std::begin(across), std::end(across));
  for (int &p : along) p = extent - p;
}

void mirrorNode(TreeDiagNode *node, const Axis &axis, int extent) {
  int low = node->*axis.low;
  node->*axis.low = extent - node->*axis.high;
  node->*axis.high = extent - low;
  node->*axis.marker = extent - node->*axis.marker;
}

// One node of the non-crossing placement while its children are placed.
struct PlaceFrame {
  TreeDiagNode *node;
  std::vector<TreeDiagNode *> children;
  size_t next;     // the next child to place
  int minimum;     // where the next child may start
  int low;         // the node's position on the sibling axis so far
  int lowest;      // the least it may take
  int firstLow;    // the first child's start
  int levelSize, siblingSize;
};

// The non-crossing placement of one subtree, the level axis and the sibling axis given.
class Placement {
 public:
  // Vertical: levels are rows (the level axis is y); else columns.
  Placement(TreeLayoutPass *pass, bool vertical)
      : pass_(pass),
        tree_(pass->tree),
        level_(vertical ? kAxisY : kAxisX),
        sibling_(vertical ? kAxisX : kAxisY),
        vertical_(vertical),
        forward_(pass->tree->orientation == (vertical ? 4 : 2)) {}

  void run(TreeDiagNode *root, int minimum, int first) {
    if (!enter(root, minimum, first)) return;
    while (!frames_.empty()) {
      PlaceFrame &frame = frames_.back();
      if (frame.next < frame.children.size()) {
        TreeDiagNode *child = frame.children[frame.next];
        int childFirst = frame.next == 0;
        frame.next++;
        if (!enter(child, frame.minimum, childFirst)) childPlaced(&frames_.back(), child);
        continue;
      }
      TreeDiagNode *node = frame.node;
      finish(&frame);
      frames_.pop_back();
      if (!frames_.empty()) childPlaced(&frames_.back(), node);
    }
  }

 private:
  bool enter(TreeDiagNode *node, int minimum, int first) {
    if (!tree_nodeIsDrawn(node) || tree_->aborted) return false;
    PlaceFrame frame{node, {}, 0, 0, 0, 0, 0, 0, 0};
    int w = 0, h = 0;
    boxSize(pass_, node, &w, &h);
    frame.levelSize = vertical_ ? h : w;
    frame.siblingSize = vertical_ ? w : h;
    int last = position(pass_, sibling_, node);
    frame.low = last == 0 ? pass_->border : last + (first ? pass_->nonsib : pass_->sib);
    frame.low = std::max(frame.low, minimum);
    frame.lowest = frame.low;
    frame.minimum = frame.low;
    forDrawnChildren(node, [&](TreeDiagRelation *r) { frame.children.push_back(r->to); });
    if (pass_->sort) sortByLabel(&frame.children);
    frames_.push_back(std::move(frame));
    return true;
  }

  void childPlaced(PlaceFrame *parent, TreeDiagNode *child) {
    if (parent->next == 1) parent->firstLow = child->*sibling_.low;
    parent->minimum = child->*sibling_.high + pass_->sib;
  }

  // Centres the node on its children, or pushes them down where it cannot move up; then its box,
  // its marker and its connectors.
  void finish(PlaceFrame *frame) {
    TreeDiagNode *node = frame->node;
    int low = frame->low;
    if (!frame->children.empty()) {
      int span = frame->children.back()->*sibling_.high - frame->firstLow;
      low = frame->firstLow + (span - frame->siblingSize) / 2;
      if (low < frame->lowest) {
        for (TreeDiagNode *child : frame->children) shift(pass_, sibling_, child, frame->lowest - low);
        low = frame->lowest;
      }
    }
    int levelStart = position(pass_, level_, node);
    node->*level_.low = levelStart;
    node->*level_.high = levelStart + frame->levelSize;
    node->*sibling_.low = low;
    node->*sibling_.high = low + frame->siblingSize;
    node->*level_.marker = node->*level_.high + pass_->markerOffset;
    node->*sibling_.marker = low + frame->siblingSize / 2;
    position(pass_, sibling_, node) = node->*sibling_.high;
    forDrawnChildren(node, [&](TreeDiagRelation *r) { connect(r, frame->siblingSize); });
    int &levelExtent = tree_->*level_.extent;
    int &siblingExtent = tree_->*sibling_.extent;
    levelExtent = std::max(levelExtent, node->*level_.high + pass_->border);
    siblingExtent = std::max(siblingExtent, node->*sibling_.high + pass_->border);
    if (hasMarker(node)) levelExtent = std::max(levelExtent, node->*level_.high + pass_->border + pass_->markerGap);
  }

  // Three segments: out of the parent (past its marker), across to the child's row, into the child.
  // The spare room of a level narrower than its widest node goes into the middle segment.
  void connect(TreeDiagRelation *r, int siblingSize) {
    TreeDiagNode *from = r->from, *to = r->to;
    int marker = hasMarker(from) ? pass_->markerGap : 0;
    int gap = to->*level_.low - from->*level_.high - pass_->seg1 - pass_->seg2 - pass_->seg3 - marker;
    int s1 = forward_ ? pass_->seg1 : pass_->seg3;
    int s3 = forward_ ? pass_->seg3 : pass_->seg1;
    int(&a)[4] = r->*level_.points;
    int(&b)[4] = r->*sibling_.points;
    b[0] = b[1] = from->*sibling_.low + siblingSize / 2;
    int middle = (to->*sibling_.low + to->*sibling_.high) / 2;
    b[2] = b[3] = std::abs(middle - b[0]) == 1 ? b[0] : middle;
    a[0] = from->*level_.high;
    a[1] = a[0] + s1 + marker + (pass_->seg2 == 0 ? gap : 0);
    a[2] = a[1] + pass_->seg2 + (pass_->seg2 != 0 ? gap : 0);
    a[3] = a[2] + s3;
  }

  TreeLayoutPass *pass_;
  TreeDiagram *tree_;
  const Axis &level_;
  const Axis &sibling_;
  bool vertical_;
  bool forward_;
  std::vector<PlaceFrame> frames_;
};

template <typename Visit>
void forEachNode(TreeDiagram *tree, Visit visit) {
  for (LsElement *e = tree->nodes->first; e; e = e->next) visit(static_cast<TreeDiagNode *>(e->datum));
}

// Entries for every level a node has, from 0.
int levelSlots(TreeDiagram *tree) {
  int highest = tree->levelCount;
  forEachNode(tree, [&](TreeDiagNode *node) { highest = std::max(highest, node->level); });
  return highest + 1;
}

TreeLayoutPass readPass(TreeDiagram *tree) {
  TreeLayoutPass pass{};
  pass.tree = tree;
  pass.border = lengthSetting(tree, "DrawBorder");
  pass.doubleWidth = lengthSetting(tree, "DrawDouble");
  pass.nodeX = lengthSetting(tree, "DrawNodeX");
  pass.nodeY = lengthSetting(tree, "DrawNodeY");
  pass.nonsib = lengthSetting(tree, "DrawNonsib");
  pass.sib = lengthSetting(tree, "DrawSib");
  pass.seg1 = lengthSetting(tree, "DrawSeg1");
  pass.seg2 = lengthSetting(tree, "DrawSeg2");
  pass.seg3 = lengthSetting(tree, "DrawSeg3");
  pass.row = tree->layout == TREE_CROSSING ? lengthSetting(tree, "DrawRow") : 0;
  propertyLookup(tree->diagram->view, 0, "Sort", tree->diagram->options, &pass.sort);
  int expandNodeGap = bounded(tree->expandNodeGap), expandSize = bounded(tree->expandSize);
  pass.markerOffset = expandNodeGap + expandSize / 2;
  pass.markerGap = expandNodeGap + expandSize + bounded(tree->expandRelationGap);
  return pass;
}

}  // namespace

void tree_layoutLevels(TreeDiagram *tree, int hideLevels) {
  tree->lastLayoutLevel = tree->layoutLevel;
  tree->levelCount = 0;
  if (tree->layout == TREE_CROSSING) {
    for (LsElement *e = tree->nodes->first; e; e = e->next) static_cast<TreeDiagNode *>(e->datum)->level = 0;
    if (tree->root) assignLevels(tree);
  } else {
    for (LsElement *e = tree->nodes->first; e; e = e->next) {
      auto *node = static_cast<TreeDiagNode *>(e->datum);
      node->level = node->depth;
      if (node->level > tree->levelCount) tree->levelCount = node->level;
    }
  }
  if (hideLevels) {
    for (LsElement *e = tree->nodes->first; e; e = e->next) {
      auto *node = static_cast<TreeDiagNode *>(e->datum);
      node->hidden = tree->layoutLevel != 0 && node->level > tree->layoutLevel + 1;
    }
  }
  // After an expansion command a hidden node keeps its state, so that showing it again also shows
  // what was expanded below it.
  for (LsElement *e = tree->nodes->first; e; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (hideLevels || !node->hidden) node->expandState = expandStateOf(node);
  }
}


void tree_diagLayoutText(TreeDiagram *tree) {
  if (!tree || !tree->nodes) return;
  ViewConfig *view = tree->diagram->view;
  OptionList *options = tree->diagram->options;
  DiagHost *host = tree->diagram->host;
  const char *font = nullptr;
  int fontSize = 0;
  propertyLookup(view, 0, "Font", options, &font);
  propertyLookup(view, 0, "FontSize", options, &fontSize);
  if (host) host->SetFont(font, fontSize);
  int doubleWidth = lengthSetting(tree, "DrawDouble");
  int nodeX = lengthSetting(tree, "DrawNodeX"), nodeY = lengthSetting(tree, "DrawNodeY");
  NameFit fit = nameFitOf(tree, view);
  for (LsElement *e = tree->nodes->first; e && !tree->aborted; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (host) host->Tick();
    if (tree_nodeIsDrawn(node)) layoutNodeText(tree, node, fit, doubleWidth, nodeX, nodeY);
  }
  if (!tree->subview) return;
  NameFit subFit = nameFitOf(tree, tree->subview);
  for (LsElement *e = tree->nodes->first; e && !tree->aborted; e = e->next) {
    auto *node = static_cast<TreeDiagNode *>(e->datum);
    if (tree_nodeIsDrawn(node) && !lsEmpty(node->subs)) layoutSubLines(tree, node, subFit, doubleWidth, nodeX, nodeY);
  }
}

void tree_diagLayoutNodesC(TreeLayoutPass *pass) {
  TreeDiagram *tree = pass->tree;
  int slots = levelSlots(tree);
  std::vector<std::vector<TreeDiagNode *>> columns(slots);
  std::vector<int> columnWidth(slots), columnHeight(slots);
  forEachNode(tree, [&](TreeDiagNode *node) {
    if (!tree_nodeIsDrawn(node)) return;
    int w = 0, h = 0;
    boxSize(pass, node, &w, &h);
    columns[node->level].push_back(node);
    columnWidth[node->level] = std::max(columnWidth[node->level], w + (hasMarker(node) ? pass->markerOffset : 0));
    int &height = columnHeight[node->level];
    if (height != 0) height += pass->sib;
    height += h;
  });
  if (pass->sort)
    for (auto &column : columns) sortByLabel(&column);
  int width = (tree->levelCount - 1) * pass->row + 2 * pass->border, height = 0;
  for (int level = 1; level <= tree->levelCount; level++) {
    width += columnWidth[level];
    height = std::max(height, columnHeight[level]);
  }
  tree->width = width;
  tree->height = height + 2 * pass->border;
  int x = pass->border;
  for (int level = 1; level <= tree->levelCount; level++) {
    int y = (tree->height - columnHeight[level]) / 2;
    for (TreeDiagNode *node : columns[level]) {
      int w = 0, h = 0;
      boxSize(pass, node, &w, &h);
      node->x1 = x;
      node->x2 = x + w;
      node->y1 = y;
      node->y2 = y + h;
      y += h + pass->sib;
      node->markerX = node->x2 + pass->markerOffset;
      node->markerY = node->y1 + h / 2;
    }
    x += pass->row + columnWidth[level];
  }
  for (LsElement *e = tree->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    if (!tree_relationIsDrawn(r)) continue;
    r->x[0] = r->from->x2;
    r->x[1] = r->x[0] + pass->markerOffset;
    r->x[2] = r->x[3] = r->to->x1;
    r->y[0] = r->y[1] = (r->from->y1 + r->from->y2) / 2;
    r->y[2] = r->y[3] = (r->to->y1 + r->to->y2) / 2;
  }
  if (tree->orientation == 3 || tree->orientation == 1) tree_layoutMirrorX(tree);
}

void tree_diagLayoutRowsNC(TreeLayoutPass *pass) {
  TreeDiagram *tree = pass->tree;
  bool vertical = tree->layout == TREE_VERT_NONCROSSING;
  std::vector<int> extent(pass->levelSlots);
  forEachNode(tree, [&](TreeDiagNode *node) {
    if (!tree_nodeIsDrawn(node)) return;
    int size = vertical ? node->textBottom - node->textTop + 2 * pass->nodeY
                        : node->textRight - node->textLeft + 2 * pass->nodeX;
    if (hasMarker(node)) size += pass->markerGap;
    extent[node->level] = std::max(extent[node->level], size);
  });
  int *levelStart = vertical ? pass->levelY : pass->levelX;
  int *other = vertical ? pass->levelX : pass->levelY;
  int pos = pass->border;
  for (int level = 0; level < pass->levelSlots; level++) {
    other[level] = 0;
    levelStart[level] = 0;
    if (level == 0) continue;
    levelStart[level] = pos;
    pos += extent[level] + pass->seg1 + pass->seg2 + pass->seg3;
  }
}

void tree_layoutPlaceNC(TreeLayoutPass *pass, TreeDiagNode *node, int minimum, int first) {
  Placement(pass, pass->tree->layout == TREE_VERT_NONCROSSING).run(node, minimum, first);
}

void tree_layoutShiftX(TreeLayoutPass *pass, TreeDiagNode *node, int delta) { shift(pass, kAxisX, node, delta); }
void tree_layoutShiftY(TreeLayoutPass *pass, TreeDiagNode *node, int delta) { shift(pass, kAxisY, node, delta); }

void tree_layoutMirrorX(TreeDiagram *tree) {
  forEachNode(tree, [&](TreeDiagNode *node) {
    if (tree_nodeIsDrawn(node)) mirrorNode(node, kAxisX, tree->width);
  });
  for (LsElement *e = tree->relations->first; e; e = e->next) {
    auto *r = static_cast<TreeDiagRelation *>(e->datum);
    if (tree_relationIsDrawn(r)) mirrorRelation(r, kAxisX, tree->width);
  }
}

void tree_layoutMirrorY(TreeDiagram *tree) {
  if (!tree_nodeIsDrawn(tree->root)) return;
  std::vector<TreeDiagNode *> work{tree->root};
  while (!work.empty()) {
    TreeDiagNode *node = work.back();
    work.pop_back();
    mirrorNode(node, kAxisY, tree->height);
    forDrawnChildren(node, [&](TreeDiagRelation *r) {
      mirrorRelation(r, kAxisY, tree->height);
      work.push_back(r->to);
    });
  }
}

void tree_diagLayout(TreeDiagram *tree, int hideLevels) {
  if (!tree || tree->aborted || !tree->root) return;
  DiagHost *host = tree->diagram->host;
  if (host) {
    host->SetText("Layout Graph");
    host->SetTotal(lsCount(tree->nodes));
  }
  TreeLayoutPass pass = readPass(tree);
  propertyLookup(tree->diagram->view, 0, "Level", tree->diagram->options, &tree->layoutLevel);
  const char *title = nullptr;
  propertyLookup(tree->diagram->view, 0, "Title", tree->diagram->options, &title);
  memFree(tree->title, "tree_diagLayout");
  tree->title = fmt_oneLine(attribExpand(title, tree->root->entity, tree->root->entity));
  if (tree->lastLayoutLevel == -1 || tree->lastLayoutLevel != tree->layoutLevel) tree_layoutLevels(tree, hideLevels);
  tree_diagLayoutText(tree);
  pass.fontSize = host ? bounded(host->FontSize()) : 0;
  tree->width = tree->height = 0;
  if (tree->layout == TREE_CROSSING) {
    tree_diagLayoutNodesC(&pass);
  } else {
    pass.levelSlots = levelSlots(tree);
    std::vector<int> levelX(pass.levelSlots), levelY(pass.levelSlots);
    pass.levelX = levelX.data();
    pass.levelY = levelY.data();
    tree_diagLayoutRowsNC(&pass);
    tree_layoutPlaceNC(&pass, tree->root, pass.border, 0);
    pass.levelX = pass.levelY = nullptr;
    if (tree->orientation == 1) tree_layoutMirrorY(tree);
    if (tree->orientation == 3) tree_layoutMirrorX(tree);
  }
  if (tree->aborted) tree_diagAbort(tree);
}

int tree_relationPoints(TreeDiagram *tree, TreeDiagRelation *relation, int **x, int **y, int thick) {
  static int px[20], py[20];
  if (x) *x = px;
  if (y) *y = py;
  if (!tree || !relation) return 0;
  int n = 0;
  auto add = [&](int i) {
    px[n] = relation->x[i];
    py[n] = relation->y[i];
    n++;
  };
  add(0);
  add(1);
  if (relation->x[2] != relation->x[1] || relation->y[2] != relation->y[1]) add(2);
  if (relation->x[3] != relation->x[2] || relation->y[3] != relation->y[2]) add(3);
  if (!thick || relation->width <= 1) return n;
  // A band five units wide of one-unit lines: back and forth at +1, -1, +2 and -2 across the line.
  int *across = tree->orientation == 1 || tree->orientation == 4 ? px : py;
  const int count = n;
  for (int offset : {1, -1, 2, -2}) {
    for (int k = 0; k < count; k++) {
      int i = offset > 0 ? count - 1 - k : k;
      px[n] = px[i];
      py[n] = py[i];
      across[n] += offset;
      n++;
    }
  }
  return n;
}
