// Cell formulas of the drawing-file layer. The layer reports the drawing
// program's version 6 in US English, so its callers send the universal forms
// only: numbers, numbers in "in", "pt" or "pt.", "RGB(r, g, b)" with ","
// separators, and "Width*f" / "Height*f" of the same shape. A formula is
// checked when it is set and valued when the file is written, so the order
// in which a shape's cells are set does not matter.
#pragma once

#include <string>

// What a cell holds, which decides the formulas it takes.
enum class VsdValueType : unsigned char {
  Length,   // inches: a number, "in" or "pt", Width*f, Height*f
  Extent,   // a shape's own width or height: a length that cannot refer to Width or Height
  Integer,  // a whole number without unit
  Colour,   // RGB(r, g, b)
  Size,     // a character size in points: "pt", "pt." or a plain number of points
};

struct VsdFormula {
  enum Form : unsigned char { Number, Inches, Points, Rgb, WidthTimes, HeightTimes, MoveRowX, MoveRowY };
  Form form = Number;
  double number = 0;  // the number, or the factor of Width* and Height*
  int red = 0, green = 0, blue = 0;
};

// 0 and the parsed formula, or -1 and why it is refused (naming the formula).
int vsdFormulaParse(const char *text, VsdValueType type, VsdFormula *formula, std::string *why);
// The value of a Length, Extent or Size formula: inches (points for Size), given the shape's extent
// and its move row's point.
double vsdFormulaValue(const VsdFormula &formula, VsdValueType type, double width, double height, double moveX,
                       double moveY);
// The shortest text that reads back as the same double ("0.5", "2", "1e-05").
std::string vsdNumberText(double value);
