// Diagram colour registry. The table holds the handful of colours that view
// properties name, so lookup is a plain linear search.
#include "qgraph/diagram_colors.h"

#include <cstddef>
#include <vector>

#include "base/str.h"

namespace {

struct Rgb {
  int red, green, blue;
};

std::vector<Rgb> &colors() {
  static std::vector<Rgb> table;
  return table;
}

struct NamedColor {
  const char *name;
  Rgb rgb;
};

// "gray" is the same as "silver"; "grey" is not a name here.
const NamedColor kNames[] = {
    {"black", {0, 0, 0}},       {"silver", {192, 192, 192}}, {"gray", {192, 192, 192}}, {"white", {255, 255, 255}},
    {"maroon", {128, 0, 0}},    {"red", {255, 0, 0}},        {"purple", {128, 0, 128}}, {"fuchsia", {255, 0, 255}},
    {"green", {0, 128, 0}},     {"lime", {0, 255, 0}},       {"olive", {128, 128, 0}},  {"yellow", {255, 255, 0}},
    {"navy", {0, 0, 128}},      {"blue", {0, 0, 255}},       {"teal", {0, 128, 128}},   {"aqua", {0, 255, 255}},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int drawColorFind(int red, int green, int blue) {
  const std::vector<Rgb> &table = colors();
  for (size_t i = 0; i < table.size(); i++)
    if (table[i].red == red && table[i].green == green && table[i].blue == blue) return static_cast<int>(i) + 1;
  return 0;
}

int drawColorRegister(int red, int green, int blue) {
  int number = drawColorFind(red, green, blue);
  if (number) return number;
  colors().push_back({red, green, blue});
  return drawColorCount();
}

int drawColorCount() { return static_cast<int>(colors().size()); }

void drawColorGet(int number, int *red, int *green, int *blue) {
  Rgb rgb{0, 0, 0};
  if (number >= 1 && number <= drawColorCount()) rgb = colors()[number - 1];
  if (red) *red = rgb.red;
  if (green) *green = rgb.green;
  if (blue) *blue = rgb.blue;
}

int drawColorHexByte(const char *digits) {
  int high = hexDigit(digits[0]);
  if (high < 0) return -1;
  int low = hexDigit(digits[1]);
  return low < 0 ? -1 : high * 16 + low;
}

int drawColorParse(const char *text) {
  if (!text) return 0;
  for (const NamedColor &named : kNames)
    if (strICmp(named.name, text) == 0) return drawColorRegister(named.rgb.red, named.rgb.green, named.rgb.blue);
  int bytes[3];
  for (int i = 0; i < 3; i++) {
    // A NUL is no hex digit, so a short text stops here and nothing past it is read.
    bytes[i] = drawColorHexByte(text + 2 * i);
    if (bytes[i] < 0) return 0;
  }
  return drawColorRegister(bytes[0], bytes[1], bytes[2]);
}
