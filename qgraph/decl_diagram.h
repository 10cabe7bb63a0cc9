// Declaration diagrams: one entity as the central node with up to eleven
// regions of related entities around and inside it. Each region is the
// view's sub-view of the region's name; its properties say which relations
// of the central entity it shows and how. This module holds the records,
// loads the related entities through the graph access and manages the
// layout's life; decl_layout.h gives them geometry and connectors.
#pragma once

struct Diagram;
struct DgRelation;
struct LsList;
struct QdbEntity;
struct ViewConfig;
class GraphicFilterSet;

enum {
  DECL_OUTER_UPPER_LEFT = 0, DECL_OUTER_UPPER_CENTER, DECL_OUTER_UPPER_RIGHT, DECL_OUTER_LEFT, DECL_OUTER_RIGHT,
  DECL_UPPER_LEFT, DECL_UPPER_RIGHT, DECL_MIDDLE_LEFT, DECL_MIDDLE_RIGHT, DECL_LOWER_LEFT, DECL_LOWER_RIGHT,
  DECL_REGION_COUNT
};
enum { DECL_INSIDE_LINE = 1, DECL_ON_LINE = 2, DECL_OVER_LINE = 3 };  // "Position"
enum { DECL_IN = 1, DECL_OUT = 2 };                                     // "Direction"
enum { DECL_HEAD_NONE = 0, DECL_HEAD_RIGHT = 2, DECL_HEAD_LEFT = 4 };   // arrowhead directions

struct DeclNode {
  ViewConfig *config;    // the region's sub-view; the view's definition for the central node
  DgRelation *relation;  // owned; null for the central node
  QdbEntity *entity;
  char *text;            // owned
  int shape, size, slash, style;
  int position;          // DECL_INSIDE_LINE, DECL_ON_LINE, DECL_OVER_LINE
  int x1, y1, x2, y2;    // relative to the region's base point; absolute for the central node
  int textLeft, textTop, textRight, textBottom;  // relative to the box's top-left corner
  int arrow;             // "Arrow" under the relation's kind
};

struct DeclRegion {
  int present;         // related entities were found (even if the filters then hid them all)
  char *title;         // owned; outer regions only
  ViewConfig *config;  // the sub-view of the region's name, or null
  int right;           // nodes extend to the right of the base point
  int outer;
  LsList *nodes;       // owned DeclNodes, in the order of the relations
  int width, height;
  int baseX, baseY;    // absolute for outer regions; from the central box's top-left for inner ones
  int nodeWidth;       // the widest node, its "Position" shift included
  int titleLeft, titleTop, titleRight, titleBottom;  // from the base point
  int connectorX[4], connectorY[4];                  // P0..P3, absolute
  int direction, arrow, arrows;
  int headDirection, headX, headY;
};

struct DeclDiagram {
  Diagram *diagram;  // owner
  DeclNode *central; // owned
  int width, height;
  char *title;       // owned
  int filtered;      // related entities the graphic filters left out
  GraphicFilterSet *filters;  // owned
  int aborted;
  DeclRegion regions[DECL_REGION_COUNT];
};

// The sub-view name of a region index, and whether it is outer and extends to the right.
const char *decl_regionName(int index);
int decl_regionOuter(int index);
int decl_regionRight(int index);

DeclDiagram *decl_diagNew(Diagram *diagram);  // empty regions; becomes the diagram's layout
void decl_diagCreate(Diagram *diagram, int layout);  // loads and lays out when asked
// The copy's own layout, loaded and laid out afresh on its host; nothing is taken from the source.
void decl_diagCopy(Diagram *diagram, Diagram *copy);
void decl_reload(DeclDiagram *layout);    // clean regions, then load and lay out
void decl_reLayout(DeclDiagram *layout);  // lays out the loaded nodes again
void decl_diagAbortRequest(Diagram *diagram);
int decl_diagAborted(Diagram *diagram);
void decl_diagAbort(DeclDiagram *layout);    // frees all it holds; the record stays
void decl_diagDestroy(DeclDiagram *layout);  // the same, and frees the record

// Counts one unit of progress unless aborted; the entity defaults to the relation's target.
// Takes the relation.
DeclNode *decl_nodeNew(DeclDiagram *layout, ViewConfig *config, DgRelation *relation, QdbEntity *entity);
void decl_nodeDestroy(DeclNode *node);
void decl_regionInit(DeclRegion *region);
void decl_regionDestroy(DeclRegion *region);  // frees its nodes and title and makes it initial again
void decl_load(DeclDiagram *layout);
void decl_regionLoad(DeclDiagram *layout, int index, const char *name, int outer, int right);

// Layouts whose host keeps the current one: the registered ones and the current one.
void decl_registryAdd(DeclDiagram *layout);
DeclDiagram *decl_registryCurrent();
int decl_registryCount();
DeclDiagram *decl_registryAt(int index);  // from 0 in registration order; null out of range
int decl_registrySetCurrent(int index);   // 1 when the index named a layout, which is now current
void decl_registryDestroyCurrent();       // destroys the current layout's diagram; none is current then
