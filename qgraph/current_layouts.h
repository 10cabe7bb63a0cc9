// Plain reads of the current tree and declaration layouts, for an
// interactive host whose diagrams become current as they are made (the
// browser services' MainiDiagHost). They read fields and nothing more; the
// options menu is the one place that acts: choosing an option value sets it
// and lays the diagram out again or rebuilds it, as the option asks.
// Without a current layout, or for an index out of range, every read gives
// 0, null, -1 where it says so, or leaves its outputs at 0. Indexes count
// from 0. Texts without "new" belong to the layout or to this module and
// live until the layout changes or the same read is made again.
#pragma once

struct Diagram;
struct QdbEntity;

// ---- the current tree ----
char *get_TreelDrawingTitle();               // new copy (memFree); "" without a tree
char *GetTreename(int *left, int *top);      // new copy of the root's label, its text offsets
int tree_nodeCount();                        // drawn nodes
int tree_relationCount();                    // drawn relations
int tree_relationTotal();                    // every relation, drawn or not
int tree_filteredCount();
void tree_size(int *width, int *height);
void tree_rootBox(int *x1, int *y1, int *x2, int *y2);
int tree_orientation();
int tree_arrowDirection();
int tree_expandSize();
// The drawn node of an index.
void tree_nodeBox(int node, int *x1, int *y1, int *x2, int *y2);
void tree_nodeTextBox(int node, int *left, int *top, int *right, int *bottom);  // from the box's corner
const char *tree_nodeLabel(int node);
int tree_nodeShape(int node);
int tree_nodeDouble(int node);  // 1 for a double size
int tree_nodeSlash(int node);
int tree_nodeStyle(int node);
QdbEntity *tree_nodeEntity(int node);
int tree_nodeSubCount(int node);  // sub-entity lines
const char *tree_nodeSubText(int node, int sub, int *left, int *top, int *right, int *bottom);
// A relation of an index among all relations in creation order: its kind (0 past the end) and,
// when it is drawn, 0 and its four points; -1 when it is not drawn or not there.
int tree_relationKind(int relation);
int tree_relationPoints(int relation, int x[4], int y[4]);
// The view's arrow and shape settings.
int tree_arrowLength();
int tree_arrowWidth();
int tree_drawDouble();
int tree_drawHex();
int tree_drawOct();
int tree_drawPara();
// The options flattened: each option that is not hidden, then its values, the current one checked.
int tree_optionCount();
const char *tree_optionText(int item);
int tree_optionIsValue(int item);
int tree_optionChecked(int item);
// Sets the value of the item: 0 when nothing changed, else the option's update level after laying
// out again (2) or rebuilding (3).
int tree_optionChoose(int item);
// "View <name>" for every view that starts at the drawn node's entity; the count. Arrays of the
// browser services' until their next menu.
int tree_nodeViews(int node, const char *const **texts, const int **views);

// ---- the current declaration layout ----
char *get_DeclDrawingTitle();  // new copy; "" without a layout
void decl_size(int *width, int *height);
int decl_filteredCount();
int decl_arrowLength();
int decl_arrowWidth();
int decl_drawDouble();
int decl_drawHex();
int decl_drawOct();
int decl_drawPara();
// The central node.
void decl_centralBox(int *x1, int *y1, int *x2, int *y2);
void decl_centralTextBox(int *left, int *top, int *right, int *bottom);
const char *decl_centralName();
// Regions 0 .. DECL_REGION_COUNT - 1 (decl_diagram.h).
int decl_regionShown(int region);
const char *decl_regionTitle(int region);         // outer regions; null for others
void decl_regionBase(int region, int *x, int *y);  // the base point the nodes lie around
void decl_regionSize(int region, int *width, int *height);
int decl_regionNodeCount(int region);
// A node's box relative to its region's base point, its text box from the box's corner.
void decl_nodeBox(int region, int node, int *x1, int *y1, int *x2, int *y2);
void decl_nodeTextBox(int region, int node, int *left, int *top, int *right, int *bottom);
const char *decl_nodeText(int region, int node);
int decl_nodeShape(int region, int node);
int decl_nodeSize(int region, int node);
int decl_nodeStyle(int region, int node);
int decl_nodeSlash(int region, int node);
QdbEntity *decl_nodeEntity(int region, int node);
// An outer region's connector: its points with repeated ones merged (2 to 4; 0 for a region
// without a connector), a point (0, or -1 past the count) and the "Arrows" mode.
int decl_connectorCount(int region);
int decl_connectorPoint(int region, int point, int *x, int *y);
int decl_regionArrows(int region);
// Node -1 is the central node.
int decl_nodeViews(int region, int node, const char *const **texts, const int **views);
int decl_optionCount();
const char *decl_optionText(int item);
int decl_optionIsValue(int item);
int decl_optionChecked(int item);
int decl_optionChoose(int item);

// ---- shared by both: the options menu of a diagram, kept by this module ----
int layoutOptionCount(Diagram *diagram);  // builds the menu anew
const char *layoutOptionText(Diagram *diagram, int item);
int layoutOptionIsValue(Diagram *diagram, int item);
int layoutOptionChecked(Diagram *diagram, int item);
int layoutOptionChoose(Diagram *diagram, int item);
