// TrueType font files by family and style: the lookup the drawing devices
// and the image export use to turn a family name into a font file. The fonts
// of the install home live in conf/qorvex/fonts.
#pragma once

// The font file for a family (null: "") and style, or the family itself when no
// file is found (gd then searches its own font path). Valid until the next lookup.
const char *graphFontLocate(const char *family, int bold, int italic);
// The first style variant of a name that exists ("bi"; "b", "bd"; "i"; the name), or null.
const char *graphFontStyleVariant(const char *name, int bold, int italic);
// The first existing file for a name: as given, as ".ttf", below the install
// home, in conf/qorvex/fonts (also without case), in $windir/fonts; or null.
const char *graphFontFileFind(const char *name);
