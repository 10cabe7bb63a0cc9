// Dates and times: the local date and time as a six-number record, converted
// to and from seconds since 1970, two written date forms read ("5 March 2006",
// "March 5, 2006") and five fixed forms printed for report headers.
// Conversions use the C library's local time (TZ).
#pragma once
#include <cstdint>

struct TimeDate {
  uint32_t year;    // four digits
  uint32_t month;   // 1 to 12
  uint32_t day;     // 1 to 31
  uint32_t hour;    // 0 to 23
  uint32_t minute;
  uint32_t second;
};

void timeNow(TimeDate *date);
int64_t timeSeconds();  // now, in seconds since 1970
void timeFromSeconds(int64_t seconds, TimeDate *date);
// Daylight saving is decided by the C library; -1 when the date cannot be represented.
void timeToSeconds(const TimeDate *date, int64_t *seconds);

// 0 when read, 1 when not; the record is cleared first and may be partly filled on failure.
int timeParse(const char *text, TimeDate *date);  // either form below
int timeParseDayMonth(const char *text, TimeDate *date);  // "5 March 2006"
int timeParseMonthDay(const char *text, TimeDate *date);  // "March 5, 2006", "march5,2006"

// New texts (memFree). A month outside 1 to 12 has the empty name.
char *timeStrFixed1(const TimeDate *date);  // "05 March 2006"
char *timeStrFixed2(const TimeDate *date);  // "March 05, 2006"
char *timeStrFixed3(const TimeDate *date);  // "Mar  5 2006"
char *timeStrFixed4(const TimeDate *date);  // "14:03:07"
char *timeStrFixed5(const TimeDate *date);  // "03/05/2006:14:03"
