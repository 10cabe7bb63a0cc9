// The colour table's row texts and layout arithmetic, the report options'
// descriptors and the rows the report colour table starts from, without a
// display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/colour_table.h"
#include "gui/config_window.h"
#include "gui/reports_config.h"

namespace {

using Texts = std::vector<std::string>;

TEST(ColourRows, ParsedAndWrittenBack) {
  // A name this long shows that parsing and writing do not cut it at a small fixed length.
  const std::string longName(2000, 'n');
  // Fields count by position: in "x,1,,5" the empty one makes red 0 and 5 stays green. Missing
  // numbers become 0, fields past the fifth are dropped, and 300 is kept as it stands. Even an
  // empty text makes a row.
  struct Case {
    std::string text, name;
    int flag, red, green, blue;
    std::string back;
  } cases[] = {
      {"Source file background,1,255,255,255", "Source file background", 1, 255, 255, 255,
       "Source file background,1,255,255,255"},
      {"x,1,300,0,0", "x", 1, 300, 0, 0, "x,1,300,0,0"},
      {"x", "x", 0, 0, 0, 0, "x,0,0,0,0"},
      {"x,1,,5", "x", 1, 0, 5, 0, "x,1,0,5,0"},
      {"x,0,1,2,3,extra,9", "x", 0, 1, 2, 3, "x,0,1,2,3"},
      {"", "", 0, 0, 0, 0, ",0,0,0,0"},
      {longName + ",0,9,8,7", longName, 0, 9, 8, 7, longName + ",0,9,8,7"},
  };
  for (const Case &c : cases) {
    Texts names;
    std::vector<int> flags, reds, greens, blues;
    guiParseColourRows({c.text}, names, flags, reds, greens, blues);
    // The five lists run in parallel, one entry per row; without this stop the [0] reads below
    // could touch an empty list.
    ASSERT_EQ(names.size(), 1u) << c.text;
    EXPECT_EQ(names[0], c.name);
    EXPECT_EQ(flags[0], c.flag) << c.text;
    EXPECT_EQ(reds[0], c.red) << c.text;
    EXPECT_EQ(greens[0], c.green) << c.text;
    EXPECT_EQ(blues[0], c.blue) << c.text;
    EXPECT_EQ(guiColourRowText(names[0], flags[0], reds[0], greens[0], blues[0]), c.back);
  }
}

TEST(ColourRows, LayoutOfTheTable) {
  // For 300 by 400 the canvas is 300 - 5 - 5 - 16 = 274 wide and 400 - 5 - 16 = 379 high. Only
  // whole rows and characters count: 379 / 25 gives 15, 274 / 7 gives 39. The horizontal range is
  // the longest text plus one, 41 for 40. An empty table sets views and ranges to 1, and with 3
  // rows the view of 8 exceeds the range.
  struct Case {
    int width, height, rowHeight, charWidth, rows, longest;
    GuiRect canvas, vertical, horizontal;
    int visibleRows, visibleChars, vView, vRange, hView, hRange;
  } cases[] = {
      {300, 400, 25, 7, 30, 40, {5, 5, 274, 379}, {279, 5, 16, 395}, {5, 384, 274, 16}, 15, 39, 15, 30, 39, 41},
      {300, 400, 25, 7, 0, 0, {5, 5, 274, 379}, {279, 5, 16, 395}, {5, 384, 274, 16}, 15, 39, 1, 1, 1, 1},
      {234, 250, 27, 8, 3, 22, {5, 5, 208, 229}, {213, 5, 16, 245}, {5, 234, 208, 16}, 8, 26, 8, 3, 26, 23},
  };
  for (const Case &c : cases) {
    const ColourTableLayout made = guiColourTableLayout(c.width, c.height, c.rowHeight, c.charWidth, c.rows, c.longest);
    EXPECT_EQ(made.canvas, c.canvas) << c.width;
    EXPECT_EQ(made.vertical, c.vertical) << c.width;
    EXPECT_EQ(made.horizontal, c.horizontal) << c.width;
    EXPECT_EQ(made.visibleRows, c.visibleRows) << c.width;
    EXPECT_EQ(made.visibleChars, c.visibleChars) << c.width;
    // The first two cases share a width, so these messages name the rows instead.
    EXPECT_EQ(made.verticalView, c.vView) << c.rows;
    EXPECT_EQ(made.verticalRange, c.vRange) << c.rows;
    EXPECT_EQ(made.horizontalView, c.hView) << c.rows;
    EXPECT_EQ(made.horizontalRange, c.hRange) << c.rows;
  }
  // The table takes 0.6 of the parent's width and all its height, truncated.
  int w = 0, h = 0;
  guiColourTableArea(500, 400, w, h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 400);
  // 390 * 0.6 = 234, which gives the size used by the third layout case above.
  guiColourTableArea(390, 250, w, h);
  EXPECT_EQ(w, 234);
  EXPECT_EQ(h, 250);
}

TEST(ReportOptionDescriptors, ThreeForms) {
  using K = ReportOptionDescriptor;
  // The first character picks the form: ':' a text, '|' a choice, anything else a check. In a
  // choice the label starts after the first colon that follows the last bar: "|a:x|b:c" keeps
  // "a:x" as an item and takes "c" as label, while "|a|b:c:d" has the label "c:d".
  struct Case {
    std::string text;
    K::Kind kind;
    std::string label;
    Texts items;
  } cases[] = {
      {":Count", K::Text, "Count", {}},
      {"|Single|Alpha|Every:Split", K::Choice, "Split", {"Single", "Alpha", "Every"}},
      {"|a|b:c:d", K::Choice, "c:d", {"a", "b"}},
      {"|a:x|b:c", K::Choice, "c", {"a:x", "b"}},
      {"Plain", K::Check, "Plain", {}},
      {"Write generation time on report", K::Check, "Write generation time on report", {}},
  };
  for (const Case &c : cases) {
    const ReportOptionDescriptor made = guiParseOptionDescriptor(c.text);
    EXPECT_EQ(made.kind, c.kind) << c.text;
    EXPECT_EQ(made.label, c.label) << c.text;
    EXPECT_EQ(made.items, c.items) << c.text;
  }
}

TEST(ReportOptionDescriptors, FieldNumbersAndTrimming) {
  // Leading spaces and a minus sign are accepted, reading stops at the first character that is no
  // digit, and a text without a number gives 0.
  const std::pair<std::string, int> numbers[] = {{"", 0}, {"   ", 0}, {"12", 12}, {"12abc", 12}, {"abc", 0},
                                                 {" 42", 42}, {"-5", -5}, {"007", 7}};
  for (const auto &[text, value] : numbers) EXPECT_EQ(guiDecimalOrZero(text), value) << text;
  EXPECT_EQ(guiTrimmed("  /t/logo.html "), "/t/logo.html");
  EXPECT_EQ(guiTrimmed(" \t "), "");
  EXPECT_EQ(guiTrimmed("a b"), "a b");
}

// The order counts, since the tests compare whole lists.
const Texts kDefaults = {"Source file text,0,0,0,0",    "Keywords,0,0,111,221", "String and char,0,255,0,255",
                         "Comments,0,255,0,0",          "Line Number:,0,0,0,0", "Preprocessor,0,35,142,35",
                         "Source file background,1,255,255,255"};

TEST(ReportColourRows, DefaultsStoredRowsAndAdditions) {
  const Texts categories = {"Functions", "Macros", "Types"};
  const std::vector<GuiClassColour> classes = {{"Register", 0, 0, 128}, {"Opcode", 128, 0, 0}};
  Texts expected = kDefaults;
  expected.push_back("Inactive Line Number:,1,255,240,240");
  for (const char *row : {"Functions,0,0,0,0", "Macros,0,0,0,0", "Types,0,0,0,0"}) expected.push_back(row);
  // With nothing stored the list is the defaults, the extra row for kind 1, then a black row per
  // category.
  EXPECT_EQ(guiReportColourRows({}, categories, {}, 1), expected);
  // Class colours come last, their names prefixed with "Assembly ".
  expected.push_back("Assembly Register,0,0,0,128");
  expected.push_back("Assembly Opcode,0,128,0,0");
  EXPECT_EQ(guiReportColourRows({}, categories, classes, 1), expected);
  Texts other = kDefaults;
  other.push_back("Functions,0,0,0,0");
  EXPECT_EQ(guiReportColourRows({}, {"Functions"}, {}, 2), other);  // "Inactive Line Number:" is C/C++'s

  // Stored rows keep their order; what they do not name (exactly) follows.
  const Texts stored = {"Types,0,1,2,3", "Keywords,0,9,9,9", "macros,0,4,4,4", "Assembly Opcode,0,5,5,5"};
  // Stored rows take the place of the defaults: Comments, for one, is not added back, while
  // categories and classes are. "macros" differs in case from "Macros", so both appear, and the
  // stored Assembly Opcode keeps 5,5,5 over the class's 128,0,0.
  EXPECT_EQ(guiReportColourRows(stored, categories, classes, 1),
            (Texts{"Types,0,1,2,3", "Keywords,0,9,9,9", "macros,0,4,4,4", "Assembly Opcode,0,5,5,5",
                   "Functions,0,0,0,0", "Macros,0,0,0,0", "Assembly Register,0,0,0,128"}));
}

}  // namespace
