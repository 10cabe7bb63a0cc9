// Fitting diagram texts into boxes: long names cut to a maximum, truncated or
// wrapped at a line length, texts of several lines measured through a
// callback, and the extra room a node's shape needs around its text.
// The fitting operations consume their input and return memory of base/mem.
#pragma once

enum { FMT_POLICY_WRAP = 1, FMT_POLICY_TRUNCATE = 2 };

char *fmt_oneLine(char *text);  // line breaks become blanks, runs of blanks one
// Cuts a text longer than maxLength (above 2) to maxLength characters ending in "...", then
// wraps or truncates it at length by the policy. Lengths of 0 or less switch a step off;
// a negative tolerance counts as 0.
char *fmt_fit(char *text, int policy, int length, int maxLength, int tolerance, const char *wrapCharacters);
// Keeps whole lines while they fit in n characters; the first longer line is cut to n and ends
// the text. n of 0 or less gives the text unchanged.
char *fmt_truncate(char *text, int n);
// Breaks lines longer than n after their last comma within n, else after a wrap character found
// within tolerance characters back from the n-th, else after the n-th. No break is added after
// the last line. n of 0 or less gives the text unchanged.
char *fmt_wrap(char *text, int n, int tolerance, const char *wrapCharacters);

using FmtLineMeasure = void (*)(const char *line, int *width, int *height);
void fmt_setLineMeasure(FmtLineMeasure measure);  // process-wide; none at start
// Widest line and summed line heights; an empty line adds the height of the line before it.
// 0, 0 without a callback.
void fmt_linesSize(const char *text, int *width, int *height);

// Node shapes of the views.
enum { DIAG_SHAPE_NONE = 0, DIAG_SHAPE_HEXAGON = 1, DIAG_SHAPE_OCTAGON = 3, DIAG_SHAPE_OVAL = 5,
       DIAG_SHAPE_PARALLELOGRAM = 6, DIAG_SHAPE_RECTANGLE = 7 };
// The box a text of that size needs in the shape: wider for hexagons, parallelograms,
// octagons and ovals; the height stays.
void diagShapeSize(int shape, int fontSize, int *width, int *height);
// The same for a text rectangle: moves its far corner (x2, y2).
void diagShapeSizeRect(int shape, int fontSize, int x1, int y1, int *x2, int *y2);
// A node's text rectangle from its top-left corner: the text inset by the margins and by inset
// more (a double border), moved in further by half of what the shape adds to the text's size.
void diagTextBox(int shape, int fontSize, int width, int height, int marginX, int marginY, int inset, int *left,
                 int *top, int *right, int *bottom);
