/*
 * Checks a growable string record and the plain-text and number helpers that go with it, comparing
 * capacity, length and bytes with values worked out by hand. Several tests mirror each operation
 * on a std::string and compare the two at the end, so NULs inside the text count as well. The
 * steps within a test run on one record and later expectations depend on the capacity that earlier
 * steps left. The tests also fix ownership: who frees the text, when the record is gone, and which
 * results share one buffer.
 */
#include "base/allocstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

// Takes the size from the length field, so NULs inside the text stay part of the result. It reads
// that field directly, so s must not be null.
std::string textOf(Allocstr *s) { return std::string(allocstrText(s), size_t(s->length)); }

// One step of building a string: append, prepend, or single characters.
struct Step {
  char op;  // 'a' allocstrAppend, 'n' allocstrAppendN, 'p' allocstrPrepend,
            // 'c' allocstrAppendChar, 'q' allocstrPrependChar (count times)
  int count;
};

// The need is the new length plus one for the closing NUL. A block that is too small is replaced
// by one of need plus the larger of 10 and a tenth of the need: need 26 gives 36, need 109 gives
// 109 + 10 = 119, need 111 gives 111 + 11 = 122, need 250 gives 275.
TEST(Allocstr, GrowthRule) {
  struct Case {
    const char *what;
    // Zero selects allocstrNew, whose capacity is 10; another value goes to allocstrNewMin.
    int32_t minimum;
    std::vector<Step> steps;
    int32_t capacity;
  };
  const Case cases[] = {
      {"minimum below 10", 3, {}, 10},
      {"minimum above 10", 50, {}, 50},
      {"need 10 fits capacity 10", 0, {{'a', 9}}, 10},
      {"length 9 plus one char: need 11", 0, {{'a', 9}, {'c', 1}}, 21},
      {"25 chars to empty: need 26", 0, {{'a', 25}}, 36},
      {"need 250", 0, {{'a', 249}}, 275},
      {"need 109 adds 10", 0, {{'a', 108}}, 119},
      {"need 111 adds 11", 0, {{'a', 110}}, 122},
      {"prepend grows alike", 0, {{'p', 25}}, 36},
      {"prepend char past 10", 0, {{'q', 10}}, 21},
      {"appendN grows alike", 0, {{'n', 249}}, 275},
      {"char by char: need 11, then need 22", 0, {{'c', 22}}, 32},
  };
  for (const auto &c : cases) {
    Allocstr *s = c.minimum ? allocstrNewMin(c.minimum) : allocstrNew();
    std::string want;
    // Stays 'a' throughout, so each step's piece starts again at 'a': nine appended characters and
    // then one give "abcdefghia".
    char next = 'a';
    for (const auto &step : c.steps) {
      std::string piece;
      for (int i = 0; i < step.count; i++) piece += char(next + i % 26);
      switch (step.op) {
        case 'a': allocstrAppend(s, piece.c_str()); want += piece; break;
        case 'n': allocstrAppendN(s, piece.c_str(), step.count); want += piece; break;
        case 'p': allocstrPrepend(s, piece.c_str()); want = piece + want; break;
        case 'c':
          for (char ch : piece) allocstrAppendChar(s, ch);
          want += piece;
          break;
        case 'q':
          for (char ch : piece) allocstrPrependChar(s, ch);
          // Each character lands in front of the one before it, so the piece ends up reversed:
          // 'a', 'b', 'c' prepended in turn read "cba".
          want = std::string(piece.rbegin(), piece.rend()) + want;
          break;
      }
    }
    // Capacity is compared exactly, not as a lower bound, so a change to the growth formula shows
    // here even when the text is still right.
    EXPECT_EQ(s->capacity, c.capacity) << c.what;
    EXPECT_EQ(allocstrLength(s), int32_t(want.size())) << c.what;
    EXPECT_EQ(textOf(s), want) << c.what;
    allocstrDelete(s);
  }
}

// Takes one record through handing over its text, clearing, padding, cutting and absorbing another
// record.
TEST(Allocstr, BuildAndHandOver) {
  Allocstr *s = allocstrNew();
  EXPECT_STREQ(allocstrText(s), "");
  allocstrAppendInt(s, -5);
  char *text = allocstrDecode(s);  // record freed, text now ours
  EXPECT_STREQ(text, "-5");
  EXPECT_EQ(std::strlen(text), 2u);
  // allocstrDecode released only the record, so the text has to be freed separately, through the
  // mem module.
  memFree(text, "test");

  // The one int32_t whose magnitude does not fit in int32_t, so its digits cannot come from simply
  // negating it.
  s = allocstrAppendInt(allocstrNew(), INT32_MIN);
  EXPECT_STREQ(allocstrText(s), "-2147483648");
  EXPECT_EQ(allocstrClear(s), s);
  EXPECT_EQ(allocstrLength(s), 0);
  EXPECT_STREQ(allocstrText(s), "");
  EXPECT_EQ(s->capacity, 22);  // eleven characters: need 12; clearing keeps the block

  allocstrAppendN(s, "ab", 4);  // NUL characters fill up
  EXPECT_EQ(allocstrLength(s), 4);
  // The explicit size 4 is needed on both sides: without it std::string would stop at the first
  // NUL and the padding would go unchecked.
  EXPECT_EQ(std::string(allocstrText(s), 4), std::string("ab\0\0", 4));
  // A count below the text's length cuts it: only "abc" of "abcdef" is taken.
  allocstrAppendN(allocstrClear(s), "abcdef", 3);
  EXPECT_EQ(textOf(s), "abc");

  Allocstr *other = allocstrAppend(allocstrNew(), "-tail");
  EXPECT_EQ(allocstrAppendAllocstr(s, other), s);  // other is gone: ASan reports a leak otherwise
  EXPECT_EQ(textOf(s), "abc-tail");
  // The null result lets a caller delete a record and reset its variable in one assignment.
  EXPECT_EQ(allocstrDelete(s), nullptr);
}

TEST(Allocstr, PrependMovesOldCharacters) {
  // "hello world" needs 12 bytes, so the minimum of 20 leaves room and the first two prepends stay
  // in the same block.
  Allocstr *s = allocstrAppend(allocstrNewMin(20), "world");
  allocstrPrepend(s, "hello ");  // fits: overlapping move up within the block
  EXPECT_EQ(s->capacity, 20);
  EXPECT_EQ(textOf(s), "hello world");
  allocstrPrependChar(s, '>');
  EXPECT_EQ(textOf(s), ">hello world");
  allocstrPrepend(s, "0123456789");  // need 23: a new block of 33
  EXPECT_EQ(s->capacity, 33);
  EXPECT_EQ(textOf(s), "0123456789>hello world");
  allocstrDelete(s);
}

// A piece of the string's own text, passed back while the block moves.
TEST(Allocstr, OwnTextAsPiece) {
  // Five bytes are needed, so the capacity is still 10 when the first self-append comes. That
  // append overwrites the NUL that ended its own source, so the piece cannot be read up to a NUL
  // while it is being copied.
  Allocstr *s = allocstrAppend(allocstrNew(), "abcd");
  allocstrAppend(s, allocstrText(s));  // need 9: no growth
  EXPECT_EQ(textOf(s), "abcdabcd");
  // The piece is the second "abcd". Its address lies in the old block, so its characters must be
  // taken before that block is given up; the capacity becomes 23.
  allocstrAppend(s, allocstrText(s) + 4);  // need 13: the block moves
  EXPECT_EQ(textOf(s), "abcdabcdabcd");
  // The piece is the final "cd" at offset 10. Need 15 fits in 23, but shifting the old text up by
  // two changes what lies at that address.
  allocstrPrepend(s, allocstrText(s) + 10);  // room left: old characters move under it
  EXPECT_EQ(textOf(s), "cdabcdabcdabcd");
  allocstrPrepend(s, allocstrText(s) + 4);  // need 25: a new block
  EXPECT_EQ(textOf(s), "cdabcdabcdcdabcdabcdabcd");
  // The text is 24 characters long, so 24 are copied and 16 NULs follow, which makes 64.
  allocstrAppendN(s, allocstrText(s), 40);  // beyond its end: NULs
  EXPECT_EQ(allocstrLength(s), 64);
  // Reads from the old end up to the first NUL, which shows that the whole old text was copied
  // before the padding began.
  EXPECT_EQ(std::string(allocstrText(s) + 24), "cdabcdabcdcdabcdabcdabcd");
  allocstrDelete(s);
}

// These helpers work on a char pointer that the caller owns and may replace it, which is why they
// take its address. A null variable counts as empty text.
TEST(Allocstr, PlainTextVariable) {
  struct Case {
    const char *what;
    const char *start;  // null: the variable holds null
    void (*apply)(char **variable);
    std::string want;  // including NULs that AppendN fills in
  };
  const Case cases[] = {
      {"append", "ab", [](char **v) { allocstrTextAppend(v, "cd"); }, "abcd"},
      {"append to null", nullptr, [](char **v) { allocstrTextAppend(v, "cd"); }, "cd"},
      {"append null", "ab", [](char **v) { allocstrTextAppend(v, nullptr); }, "ab"},
      {"append own text", "ab", [](char **v) { allocstrTextAppend(v, *v); }, "abab"},
      {"append char", "ab", [](char **v) { allocstrTextAppendChar(v, 'c'); }, "abc"},
      {"append char to null", nullptr, [](char **v) { allocstrTextAppendChar(v, '\xE9'); }, "\xE9"},
      {"appendN", "ab", [](char **v) { allocstrTextAppendN(v, "xyz", 2); }, "abxy"},
      {"appendN past end", "ab", [](char **v) { allocstrTextAppendN(v, "x", 3); },
       std::string("abx\0\0", 5)},
      {"appendN own text", "abc", [](char **v) { allocstrTextAppendN(v, *v + 1, 2); }, "abcbc"},
      {"prepend", "ab", [](char **v) { allocstrTextPrepend(v, "pre"); }, "preab"},
      {"prepend to null", nullptr, [](char **v) { allocstrTextPrepend(v, "pre"); }, "pre"},
      {"prepend null", "ab", [](char **v) { allocstrTextPrepend(v, nullptr); }, "ab"},
      {"prepend own text", "ab", [](char **v) { allocstrTextPrepend(v, *v); }, "abab"},
  };
  for (const auto &c : cases) {
    // The start text is a mem block because whatever the variable holds at the end goes to
    // memFree.
    char *variable = c.start ? memString(c.start, "test") : nullptr;
    c.apply(&variable);
    // Stops the test here, since the next checks read through the pointer.
    ASSERT_NE(variable, nullptr) << c.what;
    EXPECT_EQ(std::string(variable, c.want.size()), c.want) << c.what;
    // The NUL must follow the counted length, padding included: for "abx" with two NULs it is the
    // byte at index 5.
    EXPECT_EQ(variable[c.want.size()], '\0') << c.what;
    memFree(variable, "test");
  }
}

// Binary and hex texts carry a prefix and no leading zeros, with a single 0 for zero; hex shows a
// negative number as its 32-bit pattern. Doubles keep six significant digits, so 1234567 becomes
// 1.23457e+06.
TEST(Allocstr, NumberTexts) {
  // Each result is copied at once: the buffer is shared.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {strBinaryTemp(5), "0b101"},
      {strBinaryTemp(0), "0b0"},
      {strBinaryTemp(1), "0b1"},
      {strBinaryTemp(0x80000000u), "0b1" + std::string(31, '0')},
      {strBinaryTemp(0xFFFFFFFFu), "0b" + std::string(32, '1')},
      {strHexTemp(255), "0xff"},
      {strHexTemp(0), "0x0"},
      {strHexTemp(-1), "0xffffffff"},
      {strDecimalTemp(INT32_MIN), "-2147483648"},
      {strDecimalTemp(0), "0"},
      {strDoubleTemp(0.5), "0.5"},
      {strDoubleTemp(1234567.0), "1.23457e+06"},
      {strDoubleTemp(-1e-300), "-1e-300"},
  };
  for (const auto &[got, want] : cases) EXPECT_EQ(got, want);

  // Keeps the pointer rather than a copy, so the next call's effect on the shared buffer can be
  // seen.
  const char *decimal = strDecimalTemp(42);
  EXPECT_STREQ(decimal, "42");
  strHexTemp(255);
  EXPECT_STREQ(decimal, "0xff");  // overwritten by the later call
}

// A null record makes the append and prepend calls return null; a null piece leaves the record as
// it was and returns it.
TEST(Allocstr, NullArguments) {
  Allocstr *s = allocstrAppend(allocstrNew(), "ab");
  char *variable = nullptr;
  struct Row {
    const char *call;
    bool holds;
  };
// Keeps the expression's source text for the failure message beside its value. The rows that use
// the comma operator need their second pair of parentheses, or the macro would take the commas as
// separating its arguments.
#define HOLDS(call) {#call, bool(call)}
  // The calls run while this table is built, on the same record. Rows ending in "true" check only
  // that the void calls return.
  const Row rows[] = {
      HOLDS(allocstrAppend(s, nullptr) == s && allocstrAppend(nullptr, "a") == nullptr),
      HOLDS(allocstrAppendN(s, nullptr, 3) == s && allocstrAppendN(s, "x", 0) == s &&
            allocstrAppendN(nullptr, "a", 1) == nullptr),
      HOLDS(allocstrAppendChar(nullptr, 'a') == nullptr && allocstrAppendInt(nullptr, 1) == nullptr),
      HOLDS(allocstrAppendAllocstr(s, nullptr) == s && allocstrAppendAllocstr(nullptr, nullptr) == nullptr),
      HOLDS(allocstrPrepend(s, nullptr) == s && allocstrPrepend(nullptr, "a") == nullptr),
      HOLDS(allocstrPrependChar(nullptr, 'a') == nullptr),
      HOLDS(allocstrText(nullptr) == nullptr && allocstrLength(nullptr) == 0),
      HOLDS(allocstrDelete(nullptr) == nullptr),
      HOLDS((allocstrTextAppend(nullptr, "a"), allocstrTextAppendChar(nullptr, 'a'),
             allocstrTextAppendN(nullptr, "a", 1), allocstrTextPrepend(nullptr, "a"), true)),
      HOLDS((allocstrTextAppend(&variable, nullptr), allocstrTextAppendN(&variable, nullptr, 2),
             allocstrTextPrepend(&variable, nullptr), variable == nullptr)),
  };
#undef HOLDS
  for (const auto &r : rows) EXPECT_TRUE(r.holds) << r.call;
  // One check for the whole table: had a row with a null piece or a zero count changed the record,
  // the text would differ.
  EXPECT_EQ(textOf(s), "ab");
  allocstrDelete(s);

  // Clearing null creates an empty record, which the caller then owns.
  Allocstr *fresh = allocstrClear(nullptr);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->capacity, 10);
  EXPECT_EQ(allocstrLength(fresh), 0);
  allocstrDelete(fresh);
}

}  // namespace
