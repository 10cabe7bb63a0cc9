// Dates and times over the C library's local time. The two date readers are
// deliberately lenient in the way report headers and project files need them:
// numbers are read as their leading digits and month names without case.
#include "base/datetime.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/mem.h"
#include "base/str.h"

namespace {

const char *const fullMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
// Used for printing only: monthNumber compares with fullMonths alone, so "Mar" is not read back as
// a month. Both tables must keep calendar order, since the index plus one is the month number.
const char *const shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Month 0 is tested before the subtraction, which would otherwise wrap to a huge unsigned index.
const char *monthName(uint32_t month, const char *const *names) {
  return month >= 1 && month <= 12 ? names[month - 1] : "";
}

// 1 to 12 for a full month name of exactly length characters, any letter case; else 0.
uint32_t monthNumber(const char *word, size_t length) {
  // The length test comes first because word is not terminated at length and strNICmp looks at no
  // more than that; without it "Mar" would pass as March.
  for (uint32_t i = 0; i < 12; i++)
    if (std::strlen(fullMonths[i]) == length && strNICmp(word, fullMonths[i], int(length)) == 0)
      return i + 1;
  return 0;
}

// The value of the leading digits (none gives 0), saturating rather than wrapping.
uint32_t leadingNumber(const char *text) {
  uint64_t value = 0;
  for (; *text >= '0' && *text <= '9'; text++) {
    value = value * 10 + uint64_t(*text - '0');
    // Tested after each digit, so value is at most UINT32_MAX before the next multiplication and
    // the 64-bit sum cannot wrap, however many digits follow.
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return uint32_t(value);
}

// strchr also finds the terminating zero of set, so *text has to be tested first or the scan would
// run past the end of text.
const char *skipAny(const char *text, const char *set) {
  while (*text && std::strchr(set, *text)) text++;
  return text;
}

// The first character of the set (or, with digits set, any digit); null when none comes.
const char *findAny(const char *text, const char *set, bool digits = false) {
  while (*text && !std::strchr(set, *text) && !(digits && *text >= '0' && *text <= '9')) text++;
  return *text ? text : nullptr;
}

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// each caller's arguments against its format.
char *printed(const char *operation, const char *format, ...) __attribute__((format(printf, 2, 3)));

char *printed(const char *operation, const char *format, ...) {
  char buffer[128];
  va_list arguments;
  va_start(arguments, format);
  // Cut to the buffer at worst; the longest caller, five numbers of up to ten digits and four
  // separators, needs 54 characters.
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return memString(buffer, operation);
}

}  // namespace

void timeFromSeconds(int64_t seconds, TimeDate *date) {
  std::time_t t = std::time_t(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // The C library counts years from 1900 and months from 0, so March 2006 arrives as 106 and 2.
  date->year = uint32_t(local.tm_year + 1900);
  date->month = uint32_t(local.tm_mon + 1);
  date->day = uint32_t(local.tm_mday);
  date->hour = uint32_t(local.tm_hour);
  date->minute = uint32_t(local.tm_min);
  date->second = uint32_t(local.tm_sec);
}

int64_t timeSeconds() { return int64_t(std::time(nullptr)); }

void timeNow(TimeDate *date) { timeFromSeconds(timeSeconds(), date); }

void timeToSeconds(const TimeDate *date, int64_t *seconds) {
  std::tm local{};
  local.tm_year = int(date->year) - 1900;
  local.tm_mon = int(date->month) - 1;
  local.tm_mday = int(date->day);
  local.tm_hour = int(date->hour);
  local.tm_min = int(date->minute);
  local.tm_sec = int(date->second);
  // The zero left by the initializer would declare standard time and shift summer dates by an hour
  // where daylight saving applies.
  local.tm_isdst = -1;
  *seconds = int64_t(std::mktime(&local));
}

int timeParseDayMonth(const char *text, TimeDate *date) {
  *date = TimeDate{};
  if (!text) return 1;
  const char *p = skipAny(text, " \t");
  // Only a space ends the day and the month, although tabs are skipped around them; "5th March
  // 2006" still gives day 5 because reading stops at the first non-digit.
  const char *blank = std::strchr(p, ' ');
  if (!blank) return 1;
  date->day = leadingNumber(p);
  if (date->day == 0) return 1;
  p = skipAny(blank, " \t");
  blank = std::strchr(p, ' ');
  if (!blank) return 1;
  date->month = monthNumber(p, size_t(blank - p));
  if (date->month == 0) return 1;
  date->year = leadingNumber(skipAny(blank, " \t"));
  return date->year == 0 ? 1 : 0;
}

int timeParseMonthDay(const char *text, TimeDate *date) {
  *date = TimeDate{};
  if (!text) return 1;
  const char *p = skipAny(text, " \t");
  // A digit also ends the month name: in "march5,2006" the word is the five characters before 5,
  // skipAny then moves nothing, and the comma ends the day.
  const char *end = findAny(p, " \t", true);
  if (!end) return 1;
  date->month = monthNumber(p, size_t(end - p));
  if (date->month == 0) return 1;
  p = skipAny(end, " \t");
  end = findAny(p, ", \t");
  if (!end) return 1;
  date->day = leadingNumber(p);
  if (date->day == 0) return 1;
  date->year = leadingNumber(skipAny(end, ", \t"));
  return date->year == 0 ? 1 : 0;
}

int timeParse(const char *text, TimeDate *date) {
  // The order does not affect the result: the first form needs a leading digit and the second a
  // leading month name. The second call clears the record again, so nothing from the failed
  // attempt remains.
  if (timeParseDayMonth(text, date) == 0) return 0;
  return timeParseMonthDay(text, date);
}

char *timeStrFixed1(const TimeDate *date) {
  return printed("timeStrFixed1", "%02u %s %u", date->day, monthName(date->month, fullMonths), date->year);
}

char *timeStrFixed2(const TimeDate *date) {
  return printed("timeStrFixed2", "%s %02u, %04u", monthName(date->month, fullMonths), date->day, date->year);
}

// The day is padded with a blank rather than a zero, which keeps the text 11 characters wide for
// valid months and four-digit years.
char *timeStrFixed3(const TimeDate *date) {
  return printed("timeStrFixed3", "%s %2u %04u", monthName(date->month, shortMonths), date->day, date->year);
}

char *timeStrFixed4(const TimeDate *date) {
  return printed("timeStrFixed4", "%02u:%02u:%02u", date->hour, date->minute, date->second);
}

char *timeStrFixed5(const TimeDate *date) {
  return printed("timeStrFixed5", "%02u/%02u/%04u:%02u:%02u", date->month, date->day, date->year, date->hour,
                 date->minute);
}
