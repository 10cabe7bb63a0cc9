// Font metrics: a face's line height and ascent in whole pixels at a point
// size and 96 dots per inch, as gd lays its FreeType texts out.
#pragma once

// 0 and the two values, or -1 (both 0) when the file is not a face FreeType reads.
int qgrFontMetrics(const char *fontFile, int size, int *lineHeight, int *ascent);

// A text's extent in a font file at a point size, as gd lays it out with a
// line spacing of 1.05 (the devices' spacing); texts are UTF-8.
struct QgrTextExtent {
  int width;       // right edge - left edge - 1, never below 0
  int left;        // the left edge of gd's bounding box
  int lines;       // line feeds + 1
  int lineHeight;  // the font's, in pixels
  int ascent;
};
constexpr double QGR_LINE_SPACING = 1.05;
// 0, or -1 and an all-zero extent when gd or FreeType finds no face for the font.
int qgrTextMeasure(const char *fontFile, int size, const char *text, QgrTextExtent *extent);
