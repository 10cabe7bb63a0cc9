// The drawing operations of the image export on gd palette images: node
// shapes with their single or double outlines, arrowheads, texts and expand
// markers. Dashed and dotted outlines use gd's styled colour, whose pattern
// alternates the pen and the fill colour. A double outline needs room
// inside the shape: a box no higher than twice "DrawDouble" gets its outer
// outline only, which also keeps the slanted shapes from dividing by a
// height of 0.
#include "qgraph/image_paint.h"

#include <gd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "qgraph/diagram.h"
#include "qgraph/glyph_text.h"
#include "qgraph/image_host.h"

namespace {

// As gd's filled rectangle, which sets each pixel through its general pixel call: a palette
// colour fills each row at once, within the image's clipping rectangle as gd clips.
void filledRectangle(gdImagePtr image, int x1, int y1, int x2, int y2, int colour) {
  // Only palette indexes 0 to 255 can be written as single bytes into the pixel rows. True colour
  // images and gd's special negative colours such as gdStyled go to gd itself.
  if (image->trueColor || colour < 0 || colour > 255) {
    gdImageFilledRectangle(image, x1, y1, x2, y2, colour);
    return;
  }
  // The corners may come in either order. They are sorted before clipping, since the loop and the
  // byte count below both need x1 <= x2 and y1 <= y2.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  gdImageGetClip(image, &cx1, &cy1, &cx2, &cy2);
  x1 = std::max(x1, cx1), y1 = std::max(y1, cy1), x2 = std::min(x2, cx2), y2 = std::min(y2, cy2);
  // A rectangle wholly left or right of the clip would give memset a negative count, which size_t
  // turns into a huge one. One above or below needs no test, because the row loop then does not
  // run.
  if (x1 > x2) return;
  for (int y = y1; y <= y2; y++) std::memset(image->pixels[y] + x1, colour, size_t(x2 - x1 + 1));
}

// The copy holds 10 points and nothing checks the count. The longest caller, the octagon, passes 9
// with its first corner repeated at the end, so a longer shape needs a larger array.
void polygon(gdImagePtr image, std::initializer_list<gdPoint> points, int colour, bool filled) {
  gdPoint copy[10];
  int n = 0;
  for (const gdPoint &p : points) copy[n++] = p;
  if (filled)
    gdImageFilledPolygon(image, copy, n, colour);
  else
    gdImagePolygon(image, copy, n, colour);
}

void hexagon(Diagram *diagram, gdImagePtr image, bool twice, int x1, int y1, int x2, int y2, int line, int fill) {
  const int t = diagPropertyInt(diagram, "DrawHex");
  const int ym = y1 + (y2 - y1) / 2;
  // The fill goes first, so that the outline drawn over it stays whole along the edge.
  for (bool filled : {true, false})
    polygon(image, {{x1, ym}, {x1 + t, y1}, {x2 - t, y1}, {x2, ym}, {x2 - t, y2}, {x1 + t, y2}, {x1, ym}},
            filled ? fill : line, filled);
  if (!twice) return;
  const int d = diagPropertyInt(diagram, "DrawDouble");
  const double h = (y2 - y1) / 2.0;
  // k shifts the inner top and bottom corners so that the inner slants run parallel to the outer
  // ones. With height 40 (h = 20), t = 10 and d = 4, the inner slant runs 16 * 10 / 20 = 8 across,
  // so k = 8 - 10 + 4 = 2 and the inner corner lies at x1 + 12, which is 8 right of the inner tip
  // at x1 + 4.
  const int k = int((h - d) * t / h - t + d);
  polygon(image,
          {{x1 + d, ym}, {x1 + t + k, y1 + d}, {x2 - t - k, y1 + d}, {x2 - d, ym}, {x2 - t - k, y2 - d},
           {x1 + t + k, y2 - d}, {x1 + d, ym}},
          line, false);
}

void octagon(Diagram *diagram, gdImagePtr image, bool twice, int x1, int y1, int x2, int y2, int line, int fill) {
  const int t = diagPropertyInt(diagram, "DrawOct");
  for (bool filled : {true, false})
    polygon(image,
            {{x1 + t, y1}, {x2 - t, y1}, {x2, y1 + t}, {x2, y2 - t}, {x2 - t, y2}, {x1 + t, y2}, {x1, y2 - t},
             {x1, y1 + t}, {x1 + t, y1}},
            filled ? fill : line, filled);
  if (!twice) return;
  const int d = diagPropertyInt(diagram, "DrawDouble");
  // w is how much further the inner edges start from the corners than the outer ones. For d = 4 it
  // is int(4 - 1.656) = 2, so the inner top edge starts at x1 + t + 2, four rows down. Using the
  // same w across and down keeps the inner slants at 45 degrees.
  const int w = int(d - d * 0.414);
  polygon(image,
          {{x1 + t + w, y1 + d}, {x2 - t - w, y1 + d}, {x2 - d, y1 + t + w}, {x2 - d, y2 - t - w},
           {x2 - t - w, y2 - d}, {x1 + t + w, y2 - d}, {x1 + d, y2 - t - w}, {x1 + d, y1 + t + w},
           {x1 + t + w, y1 + d}},
          line, false);
}

// Four edges and four quarter arcs of radius a, clockwise from the top left.
void roundedOutline(gdImagePtr image, int x1, int y1, int x2, int y2, int a, int line) {
  gdImageLine(image, x1 + a, y1, x2 - a, y1, line);
  gdImageLine(image, x2, y1 + a, x2, y2 - a, line);
  gdImageLine(image, x1 + a, y2, x2 - a, y2, line);
  gdImageLine(image, x1, y1 + a, x1, y2 - a, line);
  // gd measures angles clockwise from three o'clock, so 180 to 270 is the top left quarter. It
  // takes diameters rather than radii, hence 2 * a.
  gdImageArc(image, x1 + a, y1 + a, 2 * a, 2 * a, 180, 270, line);
  gdImageArc(image, x2 - a, y1 + a, 2 * a, 2 * a, 270, 360, line);
  gdImageArc(image, x2 - a, y2 - a, 2 * a, 2 * a, 0, 90, line);
  gdImageArc(image, x1 + a, y2 - a, 2 * a, 2 * a, 90, 180, line);
}

void oval(Diagram *diagram, gdImagePtr image, bool twice, int x1, int y1, int x2, int y2, int line, int fill) {
  // The corner radius is a quarter of the shorter side: a box of 100 by 40 gets 10. The inner
  // outline keeps this radius.
  const int a = std::min(x2 - x1, y2 - y1) / 4;
  filledRectangle(image, x1, y1, x2, y2, fill);
  roundedOutline(image, x1, y1, x2, y2, a, line);
  if (!twice) return;
  const int d = diagPropertyInt(diagram, "DrawDouble");
  roundedOutline(image, x1 + d, y1 + d, x2 - d, y2 - d, a, line);
}

void parallelogram(Diagram *diagram, gdImagePtr image, bool twice, int x1, int y1, int x2, int y2, int line,
                   int fill) {
  // The slant leans t to each side of the box: the bottom edge moves left by t and the top edge
  // right by t, so the shape reaches t beyond x1 and x2.
  const int t = diagPropertyInt(diagram, "DrawPara");
  for (bool filled : {true, false})
    polygon(image, {{x1 - t, y2}, {x1 + t, y1}, {x2 + t, y1}, {x2 - t, y2}, {x1 - t, y2}}, filled ? fill : line,
            filled);
  if (!twice) return;
  const int d = diagPropertyInt(diagram, "DrawDouble");
  const double h = y2 - y1;
  // w is minus the distance a slanted side moves across within d rows. With h = 40, t = 10 and d =
  // 4 it is 32 * 10 / 40 - 10 = -2, so less = 6 and more = 2. The inner bottom left corner is then
  // x1 - 4, four to the right of the outer side, which is at x1 - 8 on that row.
  const double w = (h - 2 * d) * t / h - t;
  const int less = int(d - w), more = int(d + w);
  polygon(image,
          {{x1 - t + less, y2 - d}, {x1 + t + more, y1 + d}, {x2 + t - less, y1 + d}, {x2 - t - more, y2 - d},
           {x1 - t + less, y2 - d}},
          line, false);
}

void rectangle(Diagram *diagram, gdImagePtr image, bool twice, int x1, int y1, int x2, int y2, int line, int fill) {
  filledRectangle(image, x1, y1, x2, y2, fill);
  gdImageRectangle(image, x1, y1, x2, y2, line);
  if (!twice) return;
  const int d = diagPropertyInt(diagram, "DrawDouble");
  gdImageRectangle(image, x1 + d, y1 + d, x2 - d, y2 - d, line);
}

}  // namespace

int qgr_ColorResolve(gdImagePtr image, int red, int green, int blue) {
  // An existing entry is reused first, so asking for the same colour repeatedly does not use up
  // the palette.
  const int exact = gdImageColorExact(image, red, green, blue);
  if (exact >= 0) return exact;
  const int made = gdImageColorAllocate(image, red, green, blue);
  return made >= 0 ? made : gdImageColorClosest(image, red, green, blue);
}

void qgr_DrawShape(Diagram *diagram, gdImagePtr image, int shape, int size, int slash, int style, int x1, int y1,
                   int x2, int y2, int pen, int fill) {
  if (shape == QGR_SHAPE_NONE) return;
  int line = pen;
  // gdStyled makes gd take each outline pixel from the style set on the image. gd copies the
  // pattern, so the local arrays may go out of scope. Only the outline uses it; the fill keeps its
  // plain colour.
  if (style == QGR_DASHED || style == QGR_DOTTED) {
    int dashed[] = {pen, pen, pen, pen, fill, fill}, dotted[] = {pen, fill};
    if (style == QGR_DASHED)
      gdImageSetStyle(image, dashed, 6);
    else
      gdImageSetStyle(image, dotted, 2);
    line = gdStyled;
  }
  bool twice = size == QGR_DOUBLE;
  if (twice) {
    const int d = diagPropertyInt(diagram, "DrawDouble");
    // With "DrawDouble" 4, a height of 8 gets one outline and 9 gets two. The test against 0
    // matters for a negative "DrawDouble", where a flat box would pass the second test and reach
    // the divisions by height.
    twice = y2 - y1 > 0 && y2 - y1 > 2 * d;  // no room for the inner outline otherwise
  }
  switch (shape) {
    case QGR_HEXAGON: hexagon(diagram, image, twice, x1, y1, x2, y2, line, fill); break;
    case QGR_OCTAGON: octagon(diagram, image, twice, x1, y1, x2, y2, line, fill); break;
    case QGR_OVAL: oval(diagram, image, twice, x1, y1, x2, y2, line, fill); break;
    case QGR_PARALLELOGRAM: parallelogram(diagram, image, twice, x1, y1, x2, y2, line, fill); break;
    case QGR_RECTANGLE: rectangle(diagram, image, twice, x1, y1, x2, y2, line, fill); break;
    default: break;
  }
  // The slash uses the plain pen even when the outline is dashed or dotted. An unknown shape code
  // still gets its slash, while QGR_SHAPE_NONE has already returned.
  if (slash) gdImageLine(image, x1, y2, x2, y1, pen);
}

void qgr_DrawArrowHead(Diagram *diagram, gdImagePtr image, int x, int y, int colour, int direction) {
  const int l = diagPropertyInt(diagram, "DrawArrowLength");
  const int w = diagPropertyInt(diagram, "DrawArrowWidth");
  gdPoint base[2];
  // The base lies behind the tip, and y grows downwards, so an upward arrow has its base at y + l.
  // With l = 8 and w = 3, a right arrow at (100, 50) has base corners (92, 47) and (92, 53).
  switch (direction) {
    case QGR_ARROW_UP: base[0] = {x - w, y + l}, base[1] = {x + w, y + l}; break;
    case QGR_ARROW_RIGHT: base[0] = {x - l, y - w}, base[1] = {x - l, y + w}; break;
    case QGR_ARROW_DOWN: base[0] = {x - w, y - l}, base[1] = {x + w, y - l}; break;
    case QGR_ARROW_LEFT: base[0] = {x + l, y - w}, base[1] = {x + l, y + w}; break;
    default: return;
  }
  polygon(image, {{x, y}, base[0], base[1]}, colour, true);
}

void qgr_DrawText(gdImagePtr image, const char *text, int horizontal, int vertical, int x1, int y1, int x2, int y2,
                  int colour) {
  const char *font = ImageDiagHost::CurrentFontFile();
  if (text == nullptr || *text == '\0' || font == nullptr) return;
  int w = 0, h = 0;
  qgr_TextSize(text, &w, &h);
  const int s = ImageDiagHost::CurrentFontSize();
  // A text wider than its box gives a negative remainder when centred and sticks out on both
  // sides. In a box from 100 to 200, a width of 40 starts at 130 centred and at 160 aligned right.
  const int x = horizontal == QGR_ALIGN_LEFT ? x1 : horizontal == QGR_ALIGN_RIGHT ? x2 - w : x1 + (x2 - x1 - w) / 2;
  // gd places text by its baseline, so the font size is added to get from the top of the text to
  // the baseline. With y1 = 10, y2 = 50, s = 10 and h = 12, centring gives 10 + 10 + 14 = 34.
  // Bottom alignment puts the baseline itself on y2, with descenders below it.
  const int y = vertical == QGR_ALIGN_BOTTOM ? y2 : vertical == QGR_ALIGN_TOP ? y1 + s : y1 + s + (y2 - y1 - h) / 2;
  // Without anti-aliasing (gd's negated colour index): the palette keeps only its own colours.
  // The kept glyph rasters draw the pixels gd would; what they cannot draw, gd draws.
  if (qgrGlyphTextDraw(image, font, s, x, y, text, colour)) return;
  int box[8];
  gdImageStringFT(image, box, -colour, const_cast<char *>(font), s, 0.0, x, y, const_cast<char *>(text));
}

void qgr_DrawExpandMarker(gdImagePtr image, int colour, int size, int x, int y) {
  if (x < 0 || y < 0) return;
  if (size < 6 || size > 8) {
    gdImageArc(image, x, y, size, size, 0, 360, colour);
    // The fill spreads from the centre until it meets the circle just drawn, so both must use the
    // same colour.
    gdImageFillToBorder(image, x, y, colour, colour);
    return;
  }
  // Five by five pixels plus one point on each side make a marker 7 pixels across, whichever of
  // the sizes 6 to 8 was asked for.
  filledRectangle(image, x - 2, y - 2, x + 2, y + 2, colour);
  gdImageSetPixel(image, x, y - 3, colour);
  gdImageSetPixel(image, x - 3, y, colour);
  gdImageSetPixel(image, x + 3, y, colour);
  gdImageSetPixel(image, x, y + 3, colour);
}
