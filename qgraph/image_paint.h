// Painting laid-out diagrams onto gd palette images, for the image export.
// Texts use the font of ImageDiagHost (qgraph/image_host.h) and are drawn
// without anti-aliasing, so an image holds only the colours it allocated.
// Colours are palette indexes of the image.
#pragma once

struct Diagram;
struct gdImageStruct;

enum { QGR_SHAPE_NONE = 0, QGR_HEXAGON = 1, QGR_OCTAGON = 3, QGR_OVAL = 5, QGR_PARALLELOGRAM = 6,
       QGR_RECTANGLE = 7 };
enum { QGR_SINGLE = 1, QGR_DOUBLE = 2 };
enum { QGR_DASHED = 1, QGR_DOTTED = 2, QGR_SOLID = 3 };
enum { QGR_ARROW_NONE = 0, QGR_ARROW_UP = 1, QGR_ARROW_RIGHT = 2, QGR_ARROW_DOWN = 3, QGR_ARROW_LEFT = 4 };
// Text alignment codes of qgr_DrawText; any other code centres.
enum { QGR_ALIGN_CENTRE = 2, QGR_ALIGN_LEFT = 3, QGR_ALIGN_RIGHT = 4, QGR_ALIGN_BOTTOM = 1, QGR_ALIGN_TOP = 5 };

// The painters: a new palette image (the caller destroys it), or null when the diagram has no
// layout of that kind or gd cannot make the image.
gdImageStruct *qgr_FileDrawDecl(Diagram *diagram);
gdImageStruct *qgr_FileDrawTree(Diagram *diagram);

// The palette index of a colour: a new entry while the palette has room, else the closest one.
int qgr_ColorResolve(gdImageStruct *image, int red, int green, int blue);

// Fills the shape with fill and outlines it with pen (dashed and dotted styles alternate pen and
// fill); "DrawDouble", "DrawHex", "DrawOct" and "DrawPara" come from the diagram's view.
void qgr_DrawShape(Diagram *diagram, gdImageStruct *image, int shape, int size, int slash, int style, int x1,
                   int y1, int x2, int y2, int pen, int fill);
// A filled arrowhead with its tip at (x, y), "DrawArrowLength" long and 2 × "DrawArrowWidth" wide.
void qgr_DrawArrowHead(Diagram *diagram, gdImageStruct *image, int x, int y, int colour, int direction);
void qgr_DrawText(gdImageStruct *image, const char *text, int horizontal, int vertical, int x1, int y1, int x2,
                  int y2, int colour);
// Nothing at a negative x or y; sizes 6 to 8 a square with four points, others a filled circle.
void qgr_DrawExpandMarker(gdImageStruct *image, int colour, int size, int x, int y);
