// Tree diagrams: an entity and, level by level, the entities related to it
// by the view's relation kinds (call trees, include trees, class trees). This
// module holds the records of a tree layout, builds them breadth first from
// the database through the graph access, copies them for another host and
// destroys them. tree_layout.h turns a built tree into geometry.
#pragma once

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

TreeDiagram *tree_diagNew(Diagram *diagram);  // empty; becomes the diagram's layout
void tree_diagCreate(Diagram *diagram, int build);
void tree_diagLoad(TreeDiagram *tree);    // builds nodes and relations
void tree_diagReload(TreeDiagram *tree);  // builds and lays out
// keepExpansion 1 collapses again the entities that were collapsed; highlights and selection go.
void tree_diagRebuild(Diagram *diagram, int keepExpansion);
void tree_diagRelayout(Diagram *diagram);
void tree_diagAbortRequest(Diagram *diagram);
int tree_diagAborted(Diagram *diagram);
void tree_diagAbort(TreeDiagram *tree);    // frees all it holds and leaves it empty
void tree_diagDestroy(TreeDiagram *tree);  // the same, and frees the record
Diagram *treeCopy(Diagram *diagram, Diagram *copy, int relayout);

TreeDiagNode *tree_nodeNew(TreeDiagram *tree, QdbEntity *entity, int depth, int withSubs);
TreeDiagRelation *tree_relationNew(TreeDiagram *tree, int kind, TreeDiagNode *from, TreeDiagNode *to);
void tree_subNew(TreeDiagNode *node, QdbEntity *entity);
void tree_nodeCopyShape(TreeDiagNode *node, TreeDiagNode *from);  // shape, size, slash, style, sub lines
void tree_nodeDestroy(void *node);
void tree_relationDestroy(void *relation);
void tree_subDestroy(void *sub);
// Expands a node into the queue of nodes still to expand (a list of TreeDiagNodes, or null:
// the new nodes stay unexpanded).
void tree_nodeExpand(TreeDiagram *tree, TreeDiagNode *node, LsList *queue, int reexpand);
// Extends the entity list through the relations to entities of the kinds; 1 when it added some.
int tree_skipExpand(LsList *entities, LsList *visited, LsList *entityKinds, LsList *relationKinds);
void tree_relationAdd(TreeDiagram *tree, TreeDiagNode *node, QdbEntity *target, int kind, LsList *queue,
                      int reexpand, int dispatchChild);
// 1 when the entity is the node's own or that of a node it is reached from.
int tree_nodeIsAncestor(TreeDiagNode *node, QdbEntity *entity);

int tree_nodeIsDrawn(TreeDiagNode *node);
int tree_relationIsDrawn(TreeDiagRelation *relation);
int tree_nodeExpandState(TreeDiagNode *node);  // 0 for null

// Trees whose host keeps the current layout: the registered ones and the current one.
void tree_registryAdd(TreeDiagram *tree);
TreeDiagram *tree_registryCurrent();
int tree_registryCount();
TreeDiagram *tree_registryAt(int index);  // from 0 in registration order; null out of range
int tree_registrySetCurrent(int index);   // 1 when the index named a layout, which is now current
void tree_registryDestroyCurrent();       // destroys the current layout's diagram; none is current then
