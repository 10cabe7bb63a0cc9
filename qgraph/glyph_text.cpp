// Glyph rasters kept per font file, size and character, and texts laid out
// from them as gd lays out its TrueType texts.
//
// gd places the glyphs of a text at pen positions it adds up at 300 dots per
// inch from hinted advances and the face's kerning, and draws each glyph,
// hinted at 96 dots per inch, at the pixel that position falls on. A glyph's
// raster depends on nothing but the glyph, so gd itself draws each character
// once onto a scratch image and the pixels it sets are kept; a text then
// copies those pixels at the positions gd would reach. Only the pen
// positions are this module's own, read from the same face with FreeType.
// Texts gd would read differently (entities, UTF-8, line breaks) are left to
// gd, as is a font gd would look for on its own font path.
#include "qgraph/glyph_text.h"

#include <gd.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kLayoutDpi = 300;  // gd's resolution for pen positions
constexpr int kDrawDpi = 96;     // gd's resolution for drawing
constexpr int kMaxSize = 200;    // larger texts are rare enough to leave to gd
constexpr size_t kMaxFonts = 64;
constexpr double kLineSpacing = 1.05;  // gd's, for a text drawn without extra settings

struct Ink {
  int16_t dx, dy;  // from the pen's pixel and the baseline
};

struct Glyph {
  enum State : uint8_t { UNREAD, READY, NEEDS_GD } state = UNREAD;
  FT_UInt index = 0;
  FT_Pos advance = 0;  // hinted, 26.6 at the layout resolution
  int left = 0, top = 0;  // the raster's edges from the pen's pixel and the baseline
  std::vector<Ink> ink;
};

// One face at one size: FreeType's for pen positions and raster edges, gd's rasters.
struct SizedFont {
  std::string file;
  int size = 0;
  FT_Face face = nullptr;
  FT_Size layout = nullptr, draw = nullptr;
  bool kerning = false;
  std::array<Glyph, 128> glyphs;
  std::unordered_map<uint32_t, FT_Pos> kerns;  // by the pair of glyph indexes
  gdImagePtr scratch = nullptr;

  ~SizedFont() {
    if (scratch) gdImageDestroy(scratch);
    if (face) FT_Done_Face(face);  // its sizes with it
  }
};

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

// A path gd opens as it stands: one with a slash and no list separator.
bool directPath(const char *file) {
  return std::strchr(file, '/') != nullptr && std::strpbrk(file, ";,:") == nullptr;
}

std::unique_ptr<SizedFont> open(const char *file, int size) {
  auto font = std::make_unique<SizedFont>();
  font->file = file;
  font->size = size;
  FT_Library lib = library();
  if (lib == nullptr || FT_New_Face(lib, file, 0, &font->face) != 0) {
    font->face = nullptr;
    return font;
  }
  FT_Face face = font->face;
  const bool ok = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 && FT_New_Size(face, &font->draw) == 0 &&
                  FT_Activate_Size(font->draw) == 0 &&
                  FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, kDrawDpi, kDrawDpi) == 0 &&
                  FT_New_Size(face, &font->layout) == 0 && FT_Activate_Size(font->layout) == 0 &&
                  FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, kLayoutDpi, kLayoutDpi) == 0;
  const int side = 8 * size + 64;  // room for any sane glyph around the origin
  font->scratch = ok ? gdImageCreate(side, side) : nullptr;
  if (font->scratch == nullptr) {
    FT_Done_Face(face);
    font->face = nullptr;
    return font;
  }
  gdImageColorAllocate(font->scratch, 255, 255, 255);
  gdImageColorAllocate(font->scratch, 0, 0, 0);
  font->kerning = !FT_IS_FIXED_WIDTH(face) && FT_HAS_KERNING(face);
  return font;
}

SizedFont *fontFor(const char *file, int size) {
  static std::unordered_map<std::string, std::unique_ptr<SizedFont>> fonts;
  static SizedFont *last = nullptr;
  if (last && last->size == size && last->file == file) return last;
  std::string key = std::string(file) + '\0' + std::to_string(size);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    if (fonts.size() >= kMaxFonts) fonts.clear();
    it = fonts.emplace(std::move(key), open(file, size)).first;
  }
  return last = it->second.get();
}

// The raster's edges as gd finds them: the glyph hinted for a monochrome drawing.
bool readEdges(SizedFont &font, Glyph &g) {
  FT_Activate_Size(font.draw);
  FT_Glyph image = nullptr;
  bool ok = FT_Load_Glyph(font.face, g.index, FT_LOAD_DEFAULT | FT_LOAD_MONOCHROME) == 0 &&
            FT_Get_Glyph(font.face->glyph, &image) == 0;
  if (ok && image->format != FT_GLYPH_FORMAT_BITMAP) ok = FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
  if (ok) {
    g.left = reinterpret_cast<FT_BitmapGlyph>(image)->left;
    g.top = reinterpret_cast<FT_BitmapGlyph>(image)->top;
  }
  if (image) FT_Done_Glyph(image);
  FT_Activate_Size(font.layout);
  return ok;
}

// The pixels gd sets for the character alone, drawn at the scratch image's origin.
bool readInk(SizedFont &font, char c, Glyph &g) {
  gdImagePtr s = font.scratch;
  const int side = gdImageSX(s), ox = side / 4, oy = side * 5 / 8;
  const char text[2] = {c, '\0'};
  int box[8];
  if (gdImageStringFT(s, box, -1, const_cast<char *>(font.file.c_str()), font.size, 0.0, ox, oy,
                      const_cast<char *>(text)) != nullptr)
    return false;
  bool inside = true;
  for (int y = 0; y < side; y++) {
    unsigned char *row = s->pixels[y];
    for (int x = 0; x < side; x++) {
      if (row[x] == 0) continue;
      row[x] = 0;
      if (x == 0 || y == 0 || x == side - 1 || y == side - 1) inside = false;
      g.ink.push_back({int16_t(x - ox), int16_t(y - oy)});
    }
  }
  return inside;
}

Glyph &glyphOf(SizedFont &font, char c) {
  Glyph &g = font.glyphs[static_cast<unsigned char>(c)];
  if (g.state != Glyph::UNREAD) return g;
  g.state = Glyph::NEEDS_GD;
  g.index = FT_Get_Char_Index(font.face, static_cast<unsigned char>(c));
  if (FT_Load_Glyph(font.face, g.index, FT_LOAD_DEFAULT) != 0) return g;
  g.advance = font.face->glyph->metrics.horiAdvance;
  if (readEdges(font, g) && readInk(font, c, g)) g.state = Glyph::READY;
  return g;
}

FT_Pos kern(SizedFont &font, FT_UInt previous, FT_UInt index) {
  if (!font.kerning || previous == 0 || index == 0) return 0;
  const uint32_t key = (uint32_t(previous) << 16) ^ uint32_t(index);
  auto it = font.kerns.find(key);
  if (it != font.kerns.end()) return it->second;
  FT_Vector delta{0, 0};
  if (FT_Get_Kerning(font.face, previous, index, FT_KERNING_DEFAULT, &delta) != 0) delta.x = 0;
  font.kerns.emplace(key, delta.x);
  return delta.x;
}

}  // namespace

int qgrGlyphTextDraw(gdImagePtr image, const char *fontFile, int size, int x, int y, const char *text,
                     int colour) {
  if (image == nullptr || fontFile == nullptr || text == nullptr || size <= 0 || size > kMaxSize ||
      image->trueColor || !directPath(fontFile))
    return 0;
  for (const char *p = text; *p; p++)
    if ((*p < ' ' && *p != '\n') || *p > '~' || *p == '&') return 0;
  SizedFont *font = fontFor(fontFile, size);
  if (font->face == nullptr) return 0;
  // All glyphs first: a text that needs gd for one of them is drawn by gd whole. A line feed
  // has a glyph of its own, as gd looks one up for every character.
  Glyph *glyphs[256];
  std::vector<Glyph *> more;
  const size_t n = std::strlen(text);
  Glyph **row = n <= 256 ? glyphs : (more.resize(n), more.data());
  for (size_t i = 0; i < n; i++) {
    row[i] = &glyphOf(*font, text[i]);
    if (row[i]->state != Glyph::READY) return 0;
  }
  const int width = gdImageSX(image), height = gdImageSY(image);
  const double cosA = 1.0, sinA = 0.0;  // gd's rotation by an angle of 0
  FT_Pos penX = 0, penY = 0;
  for (size_t i = 0; i < n; i++) {
    if (text[i] == '\n') {  // gd's line spacing of 1.05, rounded down to its layout pixels
      penX = 0;
      penY = FT_Pos(double(penY) + kLineSpacing * size * 64 * kLayoutDpi / 72);
      penY &= ~FT_Pos(63);
      continue;
    }
    const Glyph &g = *row[i];
    // gd's own arithmetic: the pen scaled to the drawing resolution, truncated with the edges added.
    const int left = int(x + (double(penX) * cosA + double(penY) * sinA) * kDrawDpi / (kLayoutDpi * 64) + g.left);
    const int top = int(y - (double(penX) * sinA - double(penY) * cosA) * kDrawDpi / (kLayoutDpi * 64) - g.top);
    const int shiftX = left - g.left, shiftY = top + g.top;
    for (const Ink &k : g.ink) {
      const int px = shiftX + k.dx, py = shiftY + k.dy;
      if (px >= 0 && py >= 0 && px < width && py < height) image->pixels[py][px] = static_cast<unsigned char>(colour);
    }
    penX += g.advance;
    if (i + 1 < n) penX += kern(*font, g.index, row[i + 1]->index);
  }
  return 1;
}
