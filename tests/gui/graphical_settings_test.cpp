// The filter list's row text and the Filters page's button rule, without a display.
#include "gui/graphical_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterRows, TextCriterionAndAction) {
  struct Case {
    int criterion;
    const char *text;
    int action;
    const char *row;
  };
  const Case cases[] = {
      {1, "main*", 1, "main* - Long Name - Hide Node"},
      {2, "*.h", 2, "*.h - Definition File - Hide Sub Nodes"},
      {3, "int", 3, "int - Type Text - Collapse Sub Nodes"},
      {0, "x", 1, "x - Hide Node"},        // a criterion outside 1 to 3 adds nothing
      {1, "x", 4, "x - Long Name"},        // nor an action
      {4, "", -1, ""},
  };
  for (const Case &c : cases) EXPECT_EQ(guiFilterRowText(c.criterion, c.text, c.action), c.row) << c.row;
}

TEST(FilterRows, WhichButtonsAreEnabled) {
  struct Case {
    bool enabled, selected;
    int rows;
    FilterButtons buttons;  // list, new, modify, remove, remove all
  };
  const Case cases[] = {
      {false, true, 3, {false, false, false, false, false}},
      {true, false, 0, {true, true, false, false, false}},
      {true, false, 2, {true, true, false, false, true}},
      {true, true, 2, {true, true, true, true, true}},
  };
  for (const Case &c : cases) EXPECT_EQ(guiFilterButtons(c.enabled, c.selected, c.rows), c.buttons) << c.rows;
}

}  // namespace
