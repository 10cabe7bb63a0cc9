// Texts drawn as gd's TrueType call draws them without anti-aliasing (a
// negated colour index), from glyph rasters kept per font file, size and
// character: gd hints every glyph of every text it draws, which made the
// texts most of the cost of a published site's graphics.
#pragma once

struct gdImageStruct;

// Draws the text with its baseline origin at (x, y) in the palette colour. 0 when the text needs
// gd itself (no font, a character other than printable ASCII, an entity, a line break): the
// caller then draws it with gd. The rasters are the ones gd makes, so the pixels are gd's.
int qgrGlyphTextDraw(gdImageStruct *image, const char *fontFile, int size, int x, int y, const char *text,
                     int colour);
