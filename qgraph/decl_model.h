// The records of a declaration diagram: the central node, the eleven regions
// of related entities around and inside it, and what frees them. Both the
// loading (decl_diagram.h) and the geometry (decl_layout.h) work on them.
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

void decl_nodeDestroy(DeclNode *node);
void decl_regionInit(DeclRegion *region);
void decl_regionDestroy(DeclRegion *region);  // frees its nodes and title and makes it initial again
void decl_diagAbort(DeclDiagram *layout);     // frees all it holds; the record stays
