/*
 * Checks two helpers for information rows: one writes a metric's value and name into a caller's
 * buffer, the other orders reference kinds by a given list and then by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "browse/info_rows.h"
#include "programs/start.h"
#include "tests/qdb/db_fixture.h"

namespace {

TEST(InfoMetricText, ValueCutTowardZeroInFourColumns) {
  struct Case {
    double value;
    const char *name, *text;
  };
  // The number is padded to four columns and followed by a space, so 33.9 becomes "33", two pads
  // and the space; 12345 simply runs over. Values beyond the int range stop at its limits, and NaN
  // counts as 0.
  const Case cases[] = {
      {3, "CountLine", "3    (CountLine)"},
      {12345, "CountLine", "12345 (CountLine)"},
      {33.9, "PercentComment", "33   (PercentComment)"},
      {-2.7, "X", "-2   (X)"},
      {1e12, "X", "2147483647 (X)"},
      {-1e12, "X", "-2147483648 (X)"},
      {NAN, "X", "0    (X)"},
      {0, nullptr, "0    ()"},
  };
  for (const Case &c : cases) {
    char text[64];
    infoMetricText(text, int(sizeof text), c.value, c.name);
    EXPECT_STREQ(text, c.text) << c.value;
  }
  char small[8];
  infoMetricText(small, int(sizeof small), 12345, "CountLine");
  // Eight bytes hold seven characters and the terminator, so the text is cut after the
  // parenthesis.
  EXPECT_STREQ(small, "12345 (");
}

TEST(InfoKindOrder, ListedKindsFirstThenByName) {
  // Must come before the kind lookups below.
  qorvexStart(nullptr);
  const char *const order[] = {"Define", "Declare", nullptr};
  int32_t define = kindId("c define"), declare = kindId("c declare"), call = kindId("c call"),
          use = kindId("c use"), callVirtual = kindId("c call virtual");
  EXPECT_LT(infoKindOrderCompare(define, declare, order), 0);
  EXPECT_LT(infoKindOrderCompare(declare, call, order), 0);
  EXPECT_LT(infoKindOrderCompare(call, use, order), 0);
  EXPECT_GT(infoKindOrderCompare(use, define, order), 0);
  EXPECT_EQ(infoKindOrderCompare(call, callVirtual, order), 0);  // one short name
  EXPECT_LT(infoKindOrderCompare(call, define, nullptr), 0);      // no order: by name
}

}  // namespace
