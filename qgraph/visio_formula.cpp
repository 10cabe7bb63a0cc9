// Cell formulas of the drawing-file layer: a strict reader of the few forms
// its callers write. Anything else (local forms with ";" or a decimal comma,
// other functions, references to other cells) is refused with a text that
// names the formula, and the cell keeps what it had.
#include "qgraph/visio_formula.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Reads a cell's formula into a form and a number, checks it against what the cell holds, and
// later turns it into a value. The small readers move the caller's pointer past what they accept,
// and the parsers demand that the text ends where the form does. vsdFormulaParse tries RGB first,
// then the other forms, and hands out a result only when fits agrees. Nothing is shared between
// calls.
void skipSpaces(const char *&p) {
  while (*p == ' ' || *p == '\t') ++p;
}

// A decimal number with '.' as its point, at p; advances past it.
bool readNumber(const char *&p, double *value) {
  const char *start = p;
  if (*p == '+' || *p == '-') ++p;
  const char *digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
  }
  // At least one digit is needed: ".5" and "5." pass, while "." and "+" do not.
  if (p == digits || (p == digits + 1 && *digits == '.')) {
    p = start;
    return false;
  }
  if (*p == 'e' || *p == 'E') {
    // The exponent is taken only when a digit follows. In "2e" the pointer stays at the "e", and
    // the caller refuses the text for what is left over.
    const char *exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (*exponent >= '0' && *exponent <= '9') {
      p = exponent;
      while (*p >= '0' && *p <= '9') ++p;
    }
  }
  // std::from_chars takes a leading minus but no plus, so the plus is stepped over.
  const char *first = *start == '+' ? start + 1 : start;
  const auto result = std::from_chars(first, p, *value);
  // A number too large for a double, such as "1e999", is refused here.
  if (result.ec != std::errc() || !std::isfinite(*value)) {
    p = start;
    return false;
  }
  return true;
}

// Matches a prefix, case included, and leaves p alone on failure; what follows the word is for the
// caller to check.
bool readWord(const char *&p, const char *word) {
  const size_t n = std::strlen(word);
  if (std::strncmp(p, word, n) != 0) return false;
  p += n;
  return true;
}

bool readByte(const char *&p, int *value) {
  skipSpaces(p);
  const char *start = p;
  while (*p >= '0' && *p <= '9') ++p;
  // Three digits at most, so the conversion cannot overflow an int; 256 to 999 fall to the last
  // test.
  if (p == start || p - start > 3) return false;
  std::from_chars(start, p, *value);
  skipSpaces(p);
  return *value <= 255;
}

bool parseRgb(const char *p, VsdFormula *f) {
  if (!readWord(p, "RGB(")) return false;
  if (!readByte(p, &f->red) || *p++ != ',') return false;
  if (!readByte(p, &f->green) || *p++ != ',') return false;
  if (!readByte(p, &f->blue) || *p++ != ')') return false;
  skipSpaces(p);
  f->form = VsdFormula::Rgb;
  return *p == '\0';
}

// Any form but RGB, by its text alone.
bool parseOther(const char *p, VsdFormula *f) {
  if (readWord(p, "Geometry1.X1") || readWord(p, "Geometry1.Y1")) {
    // p stands just past the final "1", so p[-2] is the axis letter.
    f->form = p[-2] == 'X' ? VsdFormula::MoveRowX : VsdFormula::MoveRowY;
    return *p == '\0';
  }
  // Height is tried only when Width was not read, or "WidthHeight*2" would pass.
  const bool width = readWord(p, "Width"), height = !width && readWord(p, "Height");
  if (width || height) {
    skipSpaces(p);
    if (*p++ != '*') return false;
    skipSpaces(p);
    if (!readNumber(p, &f->number)) return false;
    skipSpaces(p);
    f->form = width ? VsdFormula::WidthTimes : VsdFormula::HeightTimes;
    return *p == '\0';
  }
  if (!readNumber(p, &f->number)) return false;
  skipSpaces(p);
  f->form = VsdFormula::Number;
  if (readWord(p, "in")) {
    f->form = VsdFormula::Inches;
  } else if (readWord(p, "pt")) {
    f->form = VsdFormula::Points;
    if (*p == '.') ++p;
  }
  skipSpaces(p);
  return *p == '\0';
}

const char *expected(VsdValueType type) {
  switch (type) {
    case VsdValueType::Length: return "a length (a number, in \"in\" or \"pt\"), Width*f or Height*f";
    case VsdValueType::Extent: return "a length (a number, in \"in\" or \"pt\")";
    case VsdValueType::Integer: return "a whole number";
    case VsdValueType::Colour: return "RGB(r, g, b) with r, g and b from 0 to 255";
    case VsdValueType::Size: return "a size in \"pt\"";
  }
  return "";
}

bool fits(const VsdFormula &f, VsdValueType type) {
  switch (f.form) {
    case VsdFormula::Rgb: return type == VsdValueType::Colour;
    case VsdFormula::WidthTimes:
    case VsdFormula::HeightTimes:
    case VsdFormula::MoveRowX:
    case VsdFormula::MoveRowY: return type == VsdValueType::Length;
    case VsdFormula::Inches: return type == VsdValueType::Length || type == VsdValueType::Extent ||
                                    type == VsdValueType::Size;
    case VsdFormula::Points: return type != VsdValueType::Integer && type != VsdValueType::Colour;
    case VsdFormula::Number:
      // The bound keeps the number within an int, to which SetFormula casts it.
      if (type == VsdValueType::Integer) return f.number == std::floor(f.number) && std::fabs(f.number) < 1e9;
      return type != VsdValueType::Colour;
  }
  return false;
}

}  // namespace

int vsdFormulaParse(const char *text, VsdValueType type, VsdFormula *formula, std::string *why) {
  VsdFormula parsed;
  const char *p = text ? text : "";
  skipSpaces(p);
  // The reset clears what a broken RGB text may have left behind, such as red 10 from "RGB(10;".
  const bool read = parseRgb(p, &parsed) || (parsed = VsdFormula(), parseOther(p, &parsed));
  if (read && fits(parsed, type)) {
    *formula = parsed;
    return 0;
  }
  // formula has not been touched at this point, which SetFormula relies on to keep the old cell.
  if (why) {
    *why = "the formula \"";
    *why += text ? text : "";
    *why += read ? "\" does not suit the cell, which takes " : "\" is not understood; the cell takes ";
    *why += expected(type);
  }
  return -1;
}

double vsdFormulaValue(const VsdFormula &f, VsdValueType type, double width, double height, double moveX,
                       double moveY) {
  // Size is counted in points, the other lengths in inches: "0.5 in" is 36 as a Size, and "36 pt"
  // is 0.5 as a Length.
  const bool size = type == VsdValueType::Size;
  switch (f.form) {
    case VsdFormula::Number: return f.number;
    case VsdFormula::Inches: return size ? f.number * 72 : f.number;
    case VsdFormula::Points: return size ? f.number : f.number / 72;
    case VsdFormula::WidthTimes: return width * f.number;
    case VsdFormula::HeightTimes: return height * f.number;
    case VsdFormula::MoveRowX: return moveX;
    case VsdFormula::MoveRowY: return moveY;
    // Red takes the high byte: RGB(255, 128, 0) gives 16711680 + 32768 = 16744448.
    case VsdFormula::Rgb: return f.red << 16 | f.green << 8 | f.blue;
  }
  return 0;
}

std::string vsdNumberText(double value) {
  if (value == 0) value = 0;  // no "-0"
  char text[32];
  // std::to_chars writes no terminating zero, so the string is built up to result.ptr. The
  // shortest form of a double fits well within 32 characters.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}
