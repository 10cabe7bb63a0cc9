/*
 * Checks how calendar dates in a TimeDate are read from text, printed and converted to and from
 * seconds. Texts go through timeParse and its two single-form readers, TimeDate values through the
 * fixed print forms, and the conversions are compared with known second counts. The local time
 * zone is state of the whole process, so the fixture sets UTC before a test starts, and a test
 * that needs another zone sets it after that.
 */
#include "base/datetime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

// The 1 lets setenv replace a TZ that is already there. tzset then makes the C library read the
// variable again, which later conversions depend on.
void setZone(const char *zone) {
  setenv("TZ", zone, 1);
  tzset();
}

class Time : public ::testing::Test {
 protected:
  void SetUp() override { setZone("UTC"); }
};

// Built by appending: "\"" + std::string(...) trips a false -Wrestrict in GCC 12.
std::string shown(const char *text) {
  if (!text) return "null";
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

TEST_F(Time, ParseAcceptsBothForms) {
  struct Case {
    const char *text;
    uint32_t year, month, day;
  };
  const std::vector<Case> cases = {
      {"5 March 2006", 2006, 3, 5},
      {"March 5, 2006", 2006, 3, 5},
      {"march5,2006", 2006, 3, 5},
      {"  5 \tMARCH  \t2006", 2006, 3, 5},
      {"\tMarch\t5\t2006", 2006, 3, 5},    // the comma is not required
      {"31 december 1999", 1999, 12, 31},
      {"5 March 2006 trailing", 2006, 3, 5},  // numbers are their leading digits
      {"February 29,,, 2004", 2004, 2, 29},
  };
  for (const auto &c : cases) {
    // All six fields start at 9, a value no case expects, so a field that timeParse leaves alone
    // shows up. The time of day must come back as zero.
    TimeDate date{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(timeParse(c.text, &date), 0) << shown(c.text);
    EXPECT_EQ(date.year, c.year) << shown(c.text);
    EXPECT_EQ(date.month, c.month) << shown(c.text);
    EXPECT_EQ(date.day, c.day) << shown(c.text);
    EXPECT_EQ(date.hour + date.minute + date.second, 0u) << shown(c.text);
  }
}

TEST_F(Time, ParseRefuses) {
  const std::vector<const char *> texts = {
      "5 March",  "5 March ",       "0 March 2006",  "5 Mars 2006", "5 March 0", "March 5",
      "March 5,", "March 0, 2006",  "March, 2006",   "Marchh 5, 2006", "", "   ", nullptr,
      "5  2006",  "Mar 5, 2006",    "5 Mar 2006",
  };
  for (const char *text : texts) {
    TimeDate date;
    EXPECT_EQ(timeParse(text, &date), 1) << shown(text);
  }
}

TEST_F(Time, EachReaderTakesOnlyItsForm) {
  TimeDate date;
  EXPECT_EQ(timeParseDayMonth("5 March 2006", &date), 0);
  EXPECT_EQ(timeParseMonthDay("5 March 2006", &date), 1);
  EXPECT_EQ(timeParseMonthDay("March 5, 2006", &date), 0);
  EXPECT_EQ(timeParseDayMonth("March 5, 2006", &date), 1);
}

TEST_F(Time, FixedForms) {
  using Format = char *(*)(const TimeDate *);
  struct Case {
    Format format;
    TimeDate date;
    const char *want;
  };
  const TimeDate march{2006, 3, 5, 14, 3, 7};
  // Year 987 tells padded from unpadded years: timeStrFixed1 writes 987, the other date forms
  // 0987. Months 0 and 13 have no name and leave its place empty, hence the two spaces in "05
  // 2006".
  const TimeDate christmas{987, 12, 25, 0, 0, 0};
  const TimeDate noMonth{2006, 0, 5, 1, 2, 3};
  const TimeDate badMonth{2006, 13, 5, 1, 2, 3};
  const std::vector<Case> cases = {
      {timeStrFixed1, march, "05 March 2006"},
      {timeStrFixed2, march, "March 05, 2006"},
      {timeStrFixed3, march, "Mar  5 2006"},
      {timeStrFixed4, march, "14:03:07"},
      {timeStrFixed5, march, "03/05/2006:14:03"},
      {timeStrFixed1, christmas, "25 December 987"},
      {timeStrFixed2, christmas, "December 25, 0987"},
      {timeStrFixed3, christmas, "Dec 25 0987"},
      {timeStrFixed4, christmas, "00:00:00"},
      {timeStrFixed5, christmas, "12/25/0987:00:00"},
      {timeStrFixed1, noMonth, "05  2006"},
      {timeStrFixed3, badMonth, "  5 2006"},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    char *text = cases[i].format(&cases[i].date);
    EXPECT_STREQ(text, cases[i].want) << "case " << i;
    memFree(text, "test");
  }
}

TEST_F(Time, SecondsRoundTrip) {
  TimeDate date{2006, 3, 5, 14, 3, 7};
  int64_t seconds = 0;
  timeToSeconds(&date, &seconds);
  // 1 January 2006 starts at 1136073600 in UTC. Adding 63 days of 86400 seconds and 50587 seconds
  // for 14:03:07 gives this value.
  EXPECT_EQ(seconds, 1141567387);
  TimeDate back{};
  timeFromSeconds(seconds, &back);
  EXPECT_EQ(back.year, 2006u);
  EXPECT_EQ(back.month, 3u);
  EXPECT_EQ(back.day, 5u);
  EXPECT_EQ(back.hour, 14u);
  EXPECT_EQ(back.minute, 3u);
  EXPECT_EQ(back.second, 7u);
}

TEST_F(Time, DaylightSavingIsTheLibrarysChoice) {
  setZone("CET-1CEST,M3.5.0,M10.5.0/3");  // +1 in winter, +2 in summer
  struct Case {
    TimeDate date;
    // Noon on 1 July is 10:00 UTC at +2, noon on 1 January is 11:00 UTC at +1. The six date fields
    // carry no daylight flag, so the offset has to come from the date.
    int64_t want;
  };
  const std::vector<Case> cases = {
      {{2006, 7, 1, 12, 0, 0}, 1151748000},
      {{2006, 1, 1, 12, 0, 0}, 1136113200},
  };
  for (const auto &c : cases) {
    int64_t seconds = 0;
    timeToSeconds(&c.date, &seconds);
    EXPECT_EQ(seconds, c.want) << "month " << c.date.month;
    TimeDate back{};
    timeFromSeconds(c.want, &back);
    EXPECT_EQ(back.hour, 12u) << "month " << c.date.month;
  }
}

TEST_F(Time, NowAgreesWithSeconds) {
  // Two clock readings enclose timeNow, so a second that passes between the calls does not fail
  // the test.
  int64_t before = timeSeconds();
  TimeDate now;
  timeNow(&now);
  int64_t after = timeSeconds();
  int64_t seconds = 0;
  timeToSeconds(&now, &seconds);
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
  EXPECT_GE(now.year, 2024u);
}

}  // namespace
