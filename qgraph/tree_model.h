// The records of a tree layout: nodes, the relations between them and the
// sub-entity lines inside them, what frees them, and whether one is drawn.
// The build (tree_diagram.h), the layout (tree_layout.h) and the interaction
// (tree_interaction.h) all work on them.
#pragma once

#include <unordered_map>

struct Diagram;
struct LsList;
struct QdbEntity;
struct QdbKindList;
struct ViewConfig;
class GraphicFilterSet;
struct TreeSeenTables;

enum { TREE_CROSSING = 1, TREE_NONCROSSING = 2, TREE_VERT_NONCROSSING = 3 };  // layouts
enum { TREE_NO_MARKER = 0, TREE_EXPANDED = 1, TREE_COLLAPSED = 2 };            // expand states

struct TreeDiagNode;

struct TreeDiagRelation {
  int kind;  // reference kind id
  TreeDiagNode *from, *to;
  int arrow;
  int x[4], y[4];  // polyline
  int colour;
  int width;  // 1, or the highlight width while highlighted
};

struct TreeDiagSub {  // a sub-entity line inside a node
  QdbEntity *entity;
  char *text;  // owned
  int left, top, right, bottom;
};

struct TreeDiagNode {
  QdbEntity *entity;
  TreeDiagNode *duplicateOf;  // the node this one repeats without its subtree
  int level;                  // layout level; 0 not placed
  int depth;                  // build depth: root 1
  int stopped;                // expansion was cut (level limit or a collapsing filter)
  LsList *relations;          // every relation from or to the node, in creation order (not owned)
  LsList *subs;               // owned TreeDiagSubs, or null
  char *label;                // owned
  int shape, size, slash, style;
  int x1, y1, x2, y2;                       // box
  int textLeft, textTop, textRight, textBottom;  // relative to the box's top-left corner
  int expandState;                          // TREE_NO_MARKER, TREE_EXPANDED, TREE_COLLAPSED
  int dispatchKind;                         // the virtual call's reference kind for a dispatch node
  int hidden;
  int markerX, markerY;
  int copyIndex;
  int background, markerColour, outlineColour, textColour;
  int highlight;  // 0 none, 1 on a highlighted path, 2 selected
};

struct TreeDiagram {
  Diagram *diagram;  // owner
  TreeDiagNode *root;
  TreeDiagNode *selected;
  char *title;       // owned
  LsList *nodes;     // owned, in creation order
  LsList *relations; // owned, in creation order
  TreeSeenTables *seen;  // first node per entity, plain and dispatch
  LsList *entityKinds, *relationKinds;                // kind id lists
  QdbKindList *secondRelationKinds;
  LsList *skipEntityKinds, *skipRelationKinds, *skipEntityKinds2, *skipRelationKinds2;
  LsList *subEntityKinds, *subRelationKinds;
  ViewConfig *subview;
  int layout, orientation, arrowDir;
  int virtualCall, virtualCallby;
  int arrowLength, arrowWidth;
  int expandNodeGap, expandRelationGap, expandSize;
  int layoutLevel, lastLayoutLevel;
  int buildLevel;  // 0: no limit
  int width, height;
  int levelCount;
  int duplicateSubtrees, duplicateSubtreesLimit;
  int nodeCount;
  int filteredCount;
  int colorNode, colorNodeBackground, colorNodeExpand, colorNodeHighlightBackground,
      colorNodeSelectedBackground, colorNodeText, colorNodeTopText, colorRelation, colorRelationHighlight;
  int relationWidth, highlightWidth;
  GraphicFilterSet *filters;  // owned
  int aborted;
};

// The first node made for an entity, plain and dispatch: whether a related entity gets a node of
// its own, shares one or repeats one.
struct TreeSeenTables {
  std::unordered_map<QdbEntity *, TreeDiagNode *> plain;
  std::unordered_map<QdbEntity *, TreeDiagNode *> dispatch;
};

void tree_nodeDestroy(void *node);
void tree_relationDestroy(void *relation);
void tree_subDestroy(void *sub);
// Frees the nodes, relations, seen tables and kind lists of the last build; the settings stay.
void tree_buildFree(TreeDiagram *tree);
void tree_diagAbort(TreeDiagram *tree);  // frees all it holds and leaves it empty

int tree_nodeIsDrawn(TreeDiagNode *node);
int tree_relationIsDrawn(TreeDiagRelation *relation);
int tree_nodeExpandState(TreeDiagNode *node);  // 0 for null
