// Font metrics and text measuring. gd measures a text's extent exactly as it
// will draw it, but does not report the font's line height and ascent, which
// the devices need for the height of a text of several lines and for its
// baseline: those are read from FreeType, in the face file gd used, once per
// font file and size (failures too, since a drawing asks for the same few
// fonts again and again).
#include "qgraph/font_metrics.h"

#include <gd.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

struct Metrics {
  int status = -1, lineHeight = 0, ascent = 0;
};

// The library stays for the process, as gd keeps its own.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

Metrics read(const char *fontFile, int size) {
  Metrics m;
  FT_Library lib = library();
  FT_Face face = nullptr;
  if (lib == nullptr || size <= 0 || FT_New_Face(lib, fontFile, 0, &face) != 0) return m;
  // 96 dots per inch, gd's resolution; 26.6 fixed point to whole pixels.
  if (FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 96, 96) == 0)
    m = {0, int((face->size->metrics.height + 32) / 64), int((face->size->metrics.ascender + 32) / 64)};
  FT_Done_Face(face);
  return m;
}

}  // namespace

int qgrFontMetrics(const char *fontFile, int size, int *lineHeight, int *ascent) {
  static std::map<std::pair<std::string, int>, Metrics> cache;
  Metrics m;
  if (fontFile != nullptr) {
    auto key = std::make_pair(std::string(fontFile), size);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::move(key), read(fontFile, size)).first;
    m = it->second;
  }
  if (lineHeight) *lineHeight = m.lineHeight;
  if (ascent) *ascent = m.ascent;
  return m.status;
}

int qgrTextMeasure(const char *fontFile, int size, const char *text, QgrTextExtent *extent) {
  *extent = {0, 0, 0, 0, 0};
  if (fontFile == nullptr || text == nullptr) return -1;
  int box[8];
  gdFTStringExtra extra{};
  extra.flags = gdFTEX_LINESPACE | gdFTEX_RETURNFONTPATHNAME;
  extra.linespacing = QGR_LINE_SPACING;
  // gd may find a family on its own font path; the metrics come from the file gd chose.
  const char *error = gdImageStringFTEx(nullptr, box, 0, const_cast<char *>(fontFile), size, 0.0, 0, 0,
                                        const_cast<char *>(text), &extra);
  int lineHeight = 0, ascent = 0;
  const int status = error == nullptr && extra.fontpath != nullptr
                         ? qgrFontMetrics(extra.fontpath, size, &lineHeight, &ascent)
                         : -1;
  gdFree(extra.fontpath);
  if (status != 0) return -1;
  int lines = 1;
  for (const char *p = std::strchr(text, '\n'); p != nullptr; p = std::strchr(p + 1, '\n')) ++lines;
  const int width = box[2] - box[0] - 1;  // a width is never below 0
  *extent = {width < 0 ? 0 : width, box[0], lines, lineHeight, ascent};
  return 0;
}
