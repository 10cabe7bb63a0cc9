// The source view window's view-box placement and its tab size reader,
// without a display.
#include <gtest/gtest.h>

#include "gui/source_view_config.h"

namespace {

TEST(ViewBoxes, RowsOfFour) {
  const int widest = 90, rowHeight = 17, top = 0;
  const int xs[] = {15, 115, 215, 315, 15, 115, 215, 315, 15};
  for (int i = 0; i < 9; i++) {
    const wxPoint at = guiViewBoxPosition(i, widest, rowHeight, top);
    EXPECT_EQ(at.x, xs[i]) << i;
    EXPECT_EQ(at.y, (i / 4) * 22) << i;  // rows of 4, 4 and 1
  }
  EXPECT_EQ(guiViewBoxPosition(19, 50, 10, 30), wxPoint(3 * 60 + 15, 30 + 4 * 15));  // a fifth row
}

TEST(ViewBoxes, TabSizeReader) {
  const std::pair<const char *, int> cases[] = {{"", 8}, {"   ", 8}, {"12abc", 12}, {"abc", 0}, {" 4 ", 4}, {"0", 0}};
  for (const auto &[text, value] : cases) EXPECT_EQ(guiTabSizeValue(text), value) << text;
}

}  // namespace
