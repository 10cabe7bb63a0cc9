// The process-wide colour registry: one number per colour however it is
// named or registered, nothing registered for texts that do not parse.
#include "qgraph/diagram_colors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registering 1, 2, 3 in between shows that later colours do not move a number already given.
// Numbers start above 0 because 0 is drawColorFind's answer for a colour that is not there; 140,
// 32, 33 differs in blue alone and must stay unregistered.
TEST(DiagramColors, RegisteringAColourAgainGivesItsNumber) {
  int first = drawColorRegister(140, 32, 32);
  EXPECT_GT(first, 0);
  EXPECT_EQ(drawColorRegister(140, 32, 32), first);
  drawColorRegister(1, 2, 3);
  EXPECT_EQ(drawColorRegister(140, 32, 32), first);
  EXPECT_EQ(drawColorFind(140, 32, 32), first);
  EXPECT_EQ(drawColorFind(140, 32, 33), 0);
}

TEST(DiagramColors, TextsParseToOneNumberPerColour) {
  struct Case {
    const char *text, *same;  // same: another text of that colour, or null when the text gives 0
  } cases[] = {
      {"8C2020", "8c2020"},      {"8C2020", "8C2020 and more"}, {"gray", "GRAY"},   {"gray", "Gray"},
      {"gray", "silver"},        {"navy", "000080"},          {"white", "FFFFFF"}, {"#8C2020", nullptr},
      {"8C20", nullptr},         {"8G2020", nullptr},         {"grey", nullptr},   {"", nullptr},
      {"8C202", nullptr},        {nullptr, nullptr},
  };
  for (const Case &c : cases) {
    std::string row = c.text ? c.text : "(null)";
    // The registry may already hold colours from earlier tests, so a rejected text is judged by
    // the count before and after it.
    int count = drawColorCount();
    int number = drawColorParse(c.text);
    if (!c.same) {
      EXPECT_EQ(number, 0) << row;
      EXPECT_EQ(drawColorCount(), count) << row << ": nothing registered";
      continue;
    }
    EXPECT_GT(number, 0) << row;
    EXPECT_EQ(drawColorParse(c.same), number) << row << " / " << c.same;
  }
  int r = -1, g = -1, b = -1;
  drawColorGet(drawColorParse("8c2020"), &r, &g, &b);
  // Packing the parts into one number checks three values at once: 140, 32, 32 gives 9183264,
  // which is hexadecimal 8C2020.
  EXPECT_EQ(r * 65536 + g * 256 + b, 140 * 65536 + 32 * 256 + 32);
  drawColorGet(drawColorParse("gray"), &r, &g, &b);
  EXPECT_EQ(r * 65536 + g * 256 + b, 192 * 65536 + 192 * 256 + 192);
}

TEST(DiagramColors, NumbersOutsideTheTableGiveBlack) {
  drawColorRegister(10, 20, 30);
  // Valid numbers run from 1 to the count, so these are the nearest values outside either end.
  for (int number : {0, -1, drawColorCount() + 1}) {
    int r = 9, g = 9, b = 9;
    drawColorGet(number, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0) << number;
  }
}

}  // namespace
