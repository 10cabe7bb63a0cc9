// The host the image export lays views out on, and the font it draws them in: the font is one state of
// the whole process, shared by every ImageDiagHost, so that the painters (qgraph/image_paint.h) draw in
// the font the layout measured with.
#pragma once

#include "qgraph/diagram.h"

// The first existing file for a font name (as given, as ".ttf", below the install home, in
// conf/qorvex/fonts, in $windir/fonts), or null. Valid until the next lookup.
const char *qgr_FontLocate(const char *name);
// qgr_FontLocate of the name, else of "default.ttf", "times.ttf", "cetus.ttf"; or null.
const char *qgr_FontFind(const char *name);
// The text's extent in the current font; 0 × 0 without a text or a font.
void qgr_TextSize(const char *text, int *width, int *height);

// The host of the image export. Its font is one state of the whole process, shared by every
// ImageDiagHost: the last set-font call of a layout chooses the font its image is drawn in.
class ImageDiagHost : public DiagHost {
 public:
  int FontSize() override;
  void SetFont(const char *family, int size) override;  // size 0 or less: 10
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override;

  static const char *CurrentFontFile();  // null when no font file was found
  static int CurrentFontSize();
};
