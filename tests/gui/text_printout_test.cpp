// The text printout's pagination and page texts, without a printer.
#include "gui/text_printout.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; i++) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Two lines of each page go to the header, so 80 lines a page leave 78 for text: 78 lines fill one
// page and a 79th starts a second. No lines at all give no pages.
TEST(TextPrintout, PagesAndHeaders) {
  const struct {
    int lines, linesPerPage, pages;
  } cases[] = {{0, 80, 0}, {1, 80, 1}, {78, 80, 1}, {79, 80, 2}, {250, 102, 3}, {200, 102, 2}};
  for (const auto &c : cases) {
    TextPrintout printout(numbered(c.lines), "Log");
    TextPrintLayout layout;
    layout.linesPerPage = c.linesPerPage;
    printout.setLayout(layout);
    EXPECT_EQ(printout.pageCount(), c.pages) << c.lines << " lines";
  }
  TextPrintout titled(numbered(250), "Log");
  TextPrintLayout layout;
  layout.linesPerPage = 102;
  titled.setLayout(layout);
  EXPECT_EQ(titled.textLinesPerPage(), 100);
  EXPECT_EQ(titled.header(2), "Page: 2  of 3   Log");
  // A null title is accepted; the header then ends with one space after the page total.
  TextPrintout untitled(numbered(250), nullptr);
  untitled.setLayout(layout);
  EXPECT_EQ(untitled.header(2), "Page: 2  of 3 ");
}

TEST(TextPrintout, LinesAsPrinted) {
  // Tab stops lie 8 columns apart: after one character a tab fills 7 spaces, after eight it fills
  // a whole 8.
  EXPECT_EQ(TextPrintout::expanded("a\tb"), "a       b");
  EXPECT_EQ(TextPrintout::expanded("12345678\tx"), "12345678        x");
  EXPECT_EQ(TextPrintout::expanded("first\nsecond"), "first");
  EXPECT_EQ(TextPrintout::expanded(std::string(2000, 'x')), std::string(1024, 'x'));
  // 1020 is 4 past a tab stop, so the tab fills up to 1024, where the limit cuts off "yz".
  EXPECT_EQ(TextPrintout::expanded(std::string(1020, 'x') + "\tyz").size(), 1024u);
}

TEST(TextPrintout, Layout) {
  const struct {
    const char *name;
    int screen, printer, pageHeight, lineHeight;
    double scale;
    int linesPerPage;
  } cases[] = {
      {"600-dpi printer", 96, 600, 6600, 13, 6.25, 77},  // 6600 / 6.25 = 1056, less two margins of 24 = 1008
      {"72-dpi printer against a 96-dpi screen", 96, 72, 792, 13, 0.75, 77},
      {"printer not measured", 96, 0, 792, 13, 1, 80},
      {"screen not measured", 0, 600, 6600, 13, 1, 80},
      {"no page size", 96, 600, 0, 13, 6.25, 80},
  };
  // Without both resolutions the scale falls back to 1 and the page to 80 lines; without a page
  // height only the line count does. Otherwise 1008 / 13 is rounded down to 77.
  for (const auto &c : cases) {
    TextPrintLayout layout = textPrintLayout(c.screen, c.screen, c.printer, c.printer, c.pageHeight, c.lineHeight);
    EXPECT_DOUBLE_EQ(layout.scale, c.scale) << c.name;
    EXPECT_EQ(layout.linesPerPage, c.linesPerPage) << c.name;
  }
  TextPrintLayout layout = textPrintLayout(96, 96, 72, 72, 792, 13);
  // The margin stays 24 at a scale of 0.75, so it is in unscaled units.
  EXPECT_DOUBLE_EQ(layout.marginX, 24);
}

}  // namespace
