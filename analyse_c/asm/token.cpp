// Colour texts are read leniently: a short or broken "#" text gives what its
// hexadecimal pairs give, an unknown name black.
#include "analyse_c/asm/token.h"

#include "base/str.h"

namespace {

struct NamedColor {
  const char *name;
  int red, green, blue;
};

const NamedColor kHtmlColors[] = {
    {"black", 0, 0, 0},       {"silver", 192, 192, 192}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
    {"maroon", 128, 0, 0},    {"red", 255, 0, 0},        {"purple", 128, 0, 128}, {"fuchsia", 255, 0, 255},
    {"green", 0, 128, 0},     {"lime", 0, 255, 0},       {"olive", 128, 128, 0},  {"yellow", 255, 255, 0},
    {"navy", 0, 0, 128},      {"blue", 0, 0, 255},       {"teal", 0, 128, 128},   {"aqua", 0, 255, 255},
};

// The terminating zero also gives -1, which keeps readPair from running past the end of the text.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One pair: two digits, or one digit times 16, or 0 consuming nothing.
int readPair(const char **cursor) {
  // Nothing is consumed, so the remaining pairs stop here too: "#ff8" gives 255, 128, 0.
  int high = hexValue(**cursor);
  if (high < 0) return 0;
  (*cursor)++;
  int low = hexValue(**cursor);
  // The bad character stays unread: "#fg80" gives red 240, then green and blue 0, as both stop at
  // the g.
  if (low < 0) return high * 16;
  (*cursor)++;
  return high * 16 + low;
}

HtmlColor htmlColor(const char *name) {
  HtmlColor c;
  c.Set(name);
  return c;
}

}  // namespace

void HtmlColor::Set(const char *text) {
  // Set first, so that null and unknown names leave black and no earlier colour survives.
  red = green = blue = 0;
  if (!text) return;
  if (text[0] == '#') {
    const char *cursor = text + 1;
    red = readPair(&cursor);
    green = readPair(&cursor);
    blue = readPair(&cursor);
    return;
  }
  for (const NamedColor &c : kHtmlColors) {
    if (strICmp(c.name, text) == 0) {
      red = c.red;
      green = c.green;
      blue = c.blue;
      return;
    }
  }
}

// The colour stays black here, so HasColor must be asked before Color: Identifier is black as
// well, but by choice.
Token::Token(int id, const char *name) : id_(id), name_(name ? name : ""), hasColor_(0) {}

Token::Token(int id, const char *name, const HtmlColor &colour)
    : id_(id), name_(name ? name : ""), hasColor_(1), colour_(colour) {}

// Built on the first call and kept for the process, so pointers to entries stay valid. The ids
// must match the enum and run without gaps: class n is at index n - 1, so Label, 7, is at 6.
const Token *asmTokenClasses() {
  static const Token tokens[] = {
      Token(1, "Whitespace"),
      Token(2, "Newline"),
      Token(3, "Punctuation"),
      Token(4, "String", htmlColor("fuchsia")),
      Token(5, "Constant", htmlColor("fuchsia")),
      Token(6, "Comment", htmlColor("red")),
      Token(7, "Label", htmlColor("olive")),
      Token(8, "Directive", htmlColor("teal")),
      Token(9, "Mnemonic", htmlColor("purple")),
      Token(10, "Identifier", htmlColor("black")),
      Token(11, "Register", htmlColor("maroon")),
      Token(12, "Reserved", htmlColor("blue")),
  };
  return tokens;
}
