// The metrics dialog's list rules: rows move into the other list before its
// first row that compares greater or equal, the selection afterwards, and
// which buttons a selection enables.
#include "gui/metrics_dialog.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

// The chosen list need not be sorted: the scan stops at the first row that is not smaller.
// MaxNesting passes both Cyclomatic and CountLine and lands at the end, while CountDecl stops at
// Cyclomatic and becomes row 0.
TEST(MetricLists, RowsMoveBeforeTheFirstGreaterOrEqualRow) {
  const struct {
    const char *what;
    Names all, chosen;
    std::vector<int> rows;
    Names selected, available;
    // The row to select in the available list afterwards: taking rows 2 and 3 of four leaves A and
    // B with row 1 selected, and an emptied list gives -1.
    int next;
  } cases[] = {
      {"nothing greater: at the end", {"CountDecl", "MaxNesting"}, {"Cyclomatic", "CountLine"}, {1},
       {"Cyclomatic", "CountLine", "MaxNesting"}, {"CountDecl"}, 0},
      {"before the first greater row", {"CountDecl", "MaxNesting"}, {"Cyclomatic", "CountLine"}, {0},
       {"CountDecl", "Cyclomatic", "CountLine"}, {"MaxNesting"}, 0},
      {"two rows, the row above selected", {"A", "B", "C", "D"}, {}, {2, 3}, {"C", "D"}, {"A", "B"}, 1},
      {"the last row taken", {"A"}, {}, {0}, {"A"}, {}, -1},
  };
  for (const auto &c : cases) {
    MetricLists lists(c.all, c.chosen);
    EXPECT_EQ(lists.add(c.rows), c.next) << c.what;
    EXPECT_EQ(lists.selected, c.selected) << c.what;
    EXPECT_EQ(lists.available, c.available) << c.what;
  }
}

TEST(MetricLists, RemovingSelectsTheRowAtTheRemovedPlace) {
  const struct {
    Names chosen;
    std::vector<int> rows;
    Names selected;
    int next;
  } cases[] = {
      {{"A", "B", "C"}, {1}, {"A", "C"}, 1},
      {{"A", "B", "C"}, {2}, {"A", "B"}, 1},  // past the end: the last
      {{"A", "B", "C"}, {0, 2}, {"B"}, 0},
      {{"A"}, {0}, {}, -1},
  };
  for (const auto &c : cases) {
    // With the same names as all and chosen, the available list starts empty.
    MetricLists lists(c.chosen, c.chosen);
    EXPECT_EQ(lists.remove(c.rows), c.next);
    EXPECT_EQ(lists.selected, c.selected);
  }
  MetricLists lists({"B", "D", "A"}, {"A"});
  EXPECT_EQ(lists.available, (Names{"B", "D"}));  // the language's order
  // A returns by comparison, before B, and not to its old place behind D.
  lists.remove({0});
  EXPECT_EQ(lists.available, (Names{"A", "B", "D"}));
}

TEST(MetricLists, MovingAndTheButtons) {
  MetricLists lists({}, {"A", "B", "C"});
  // Both moves return the row's new place, which is the old one at either edge.
  EXPECT_EQ(lists.moveUp(0), 0);
  EXPECT_EQ(lists.moveDown(2), 2);  // the last stays last
  EXPECT_EQ(lists.moveUp(2), 1);
  EXPECT_EQ(lists.selected, (Names{"A", "C", "B"}));
  EXPECT_EQ(lists.moveDown(0), 1);
  EXPECT_EQ(lists.selected, (Names{"C", "A", "B"}));

  // The selected rows refer to a list of 3, the last argument of the call below. Up and down need
  // exactly one selected row, not already at that edge, while remove takes several and add depends
  // on the available selection alone.
  const struct {
    int available;
    std::vector<int> selected;
    bool add, remove, up, down;
  } cases[] = {
      {2, {}, true, false, false, false},
      {0, {0}, false, true, false, true},
      {0, {1}, false, true, true, true},
      {0, {2}, false, true, true, false},
      {0, {0, 1}, false, true, false, false},
      {0, {}, false, false, false, false},
  };
  for (const auto &c : cases) {
    const MetricButtons b = guiMetricButtons(c.available, c.selected, 3);
    EXPECT_EQ(b.add, c.add);
    EXPECT_EQ(b.remove, c.remove);
    EXPECT_EQ(b.up, c.up);
    EXPECT_EQ(b.down, c.down);
  }
}

}  // namespace
