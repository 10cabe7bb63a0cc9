/*
 * Checks C string helpers for comparison, searching, rewriting and null-terminated string lists,
 * mostly through tables whose rows pair a call with its expected answer. Macros store the source
 * text of a call beside its result, so a failing row names itself. The calls run while a table is
 * being built, and the loop after it just compares, so a crash inside a call happens before any
 * row is reported. Results made on the heap are released with memFree or strListFree, whereas the
 * Temp functions hand out a shared buffer that their next call overwrites.
 */
#include "base/str.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, because strcmp promises a sign and not a particular
// number.
int signOf(int value) { return (value > 0) - (value < 0); }

// One evaluated call: its source text, its result and what the result must be.
struct Result {
  const char *call;
  int got;
  int want;
  bool exact;  // else only the sign of want counts
};
// The # operator takes the argument as written, so the call is evaluated once and its text costs
// no second evaluation.
#define SIGN(call, want) {#call, call, want, false}
#define EXACT(call, want) {#call, call, want, true}

void check(const std::vector<Result> &rows) {
  for (const auto &r : rows) {
    if (r.exact)
      EXPECT_EQ(r.got, r.want) << r.call;
    else
      EXPECT_EQ(signOf(r.got), signOf(r.want)) << r.call << " gave " << r.got;
  }
}

// Bytes 0xC9 and 0xE9 are É and é in Latin-1: above 0x7F, negative as signed
// characters, and not letters to the C locale's case folding.
TEST(Str, Comparisons) {
  // EXACT rows pin the difference of the two deciding bytes, read as signed and, where case is
  // ignored, folded to lower case: strICmp of "\xE9" and "a" gives -23 - 97 = -120, and of "ab"
  // and "ABC" gives 0 - 'c' = -99. When texts differ just in case, strDictCmp lets the first such
  // difference decide, so "abC" sorts after "aBc" because 'b' is above 'B'. Ignored characters are
  // skipped on both sides. A prefix test against an empty second text yields 1, not the first
  // byte, while "abc" against "ab" yields 'c'.
  check({
      // The C library's strcmp orders by unsigned bytes; the module's own loops
      // by signed ones, so the high byte sorts after 'a' in one and before it in the other.
      SIGN(strCmp("a", "b"), -1),
      SIGN(strCmp("\xE9", "a"), 1),
      SIGN(strNCmp("abc", "abd", 2), 0),
      SIGN(strNCmp("abc", "abd", 3), -1),
      SIGN(strNCmp("a", "b", 0), 0),
      EXACT(strICmp("ABC", "abc"), 0),
      EXACT(strICmp("abc", "ABD"), 'c' - 'd'),
      EXACT(strICmp("ab", "ABC"), -'c'),
      EXACT(strICmp("\xE9", "a"), -23 - 'a'),
      EXACT(strICmp("\xC9", "\xE9"), -55 - -23),
      EXACT(strCmpNoCase("Zz", "zZ"), 0),
      EXACT(strNICmp("abcX", "ABCy", 3), 0),
      EXACT(strNICmp("abcX", "ABCy", 4), 'x' - 'y'),
      EXACT(strNCmpNoCase("ab", "AB", 10), 0),
      EXACT(strNICmp("ab", "xy", 0), 0),

      // Dictionary order: 'Abc' < 'abc' < 'ABD'.
      SIGN(strDictCmp("Abc", "abc"), -1),
      SIGN(strDictCmp("abc", "Abc"), 1),
      SIGN(strDictCmp("abc", "ABD"), -1),
      SIGN(strDictCmp("ABD", "abc"), 1),
      SIGN(strDictCmp("abC", "aBc"), 1),
      EXACT(strDictCmp("abc", "abc"), 0),
      SIGN(strDictCmp("\xE9", "a"), -1),
      SIGN(strDictCmp("a\xE9", "A\xE9"), 1),

      // Ignore rule.
      EXACT(strCmpIgnore("a-b", "ab", "-"), 0),
      EXACT(strCmpIgnore("ab", "a-b", "-"), 0),
      EXACT(strCmpIgnore("a_b-c", "a-bc_", "-_"), 0),
      EXACT(strCmpIgnore("a-", "a", "-"), 0),
      EXACT(strCmpIgnore(nullptr, "--", "-"), 0),
      EXACT(strCmpIgnore("abd", "a-bc", "-"), 'd' - 'c'),
      EXACT(strCmpIgnore("ab", "abc", "-"), -'c'),
      EXACT(strCmpIgnore("a\xE9" "b", "ab", "\xE9"), 0),
      EXACT(strCmpIgnore("\xE9", "a", "-"), -23 - 'a'),
      SIGN(strCmpIgnore("a-b", "ab", ""), '-' - 'b'),
      SIGN(strCmpIgnore("a-b", "ab", nullptr), '-' - 'b'),

      // Prefix tests.
      EXACT(strPrefixCmp("", "xyz"), 0),
      EXACT(strPrefixCmp("a", ""), 1),
      EXACT(strPrefixCmp("ab", "abc"), 0),
      EXACT(strPrefixCmp("abc", "ab"), 'c'),
      EXACT(strPrefixCmp("abd", "abc"), 'd' - 'c'),
      EXACT(strPrefixCmp("\xE9", "a"), -23 - 'a'),
      EXACT(strPrefixCmpNoCase("AB", "abc"), 0),
      EXACT(strPrefixCmpNoCase("ABD", "abc"), 'd' - 'c'),
      EXACT(strPrefixCmpNoCase("", ""), 0),
      EXACT(strPrefixCmpNoCase("a", ""), 1),
      EXACT(strPrefixCmpIgnore("a-b", "abc", "-"), 0),
      EXACT(strPrefixCmpIgnore("ab", "a--bc", "-"), 0),
      EXACT(strPrefixCmpIgnore("ab", nullptr, "-"), 'a'),
      EXACT(strPrefixCmpIgnore("a-b", "abc", nullptr), '-' - 'b'),
      EXACT(strPrefixCmpNoCaseIgnore("A_B", "abx", "_"), 0),
      EXACT(strPrefixCmpNoCaseIgnore("A_C", "abx", "_"), 'c' - 'b'),
      EXACT(strPrefixCmpNoCaseIgnore("AB", "abc", ""), 0),

      // Common prefixes.
      EXACT(strCommonPrefix("abcd", "abxy"), 2),
      EXACT(strCommonPrefix("abc", "abc"), 3),
      EXACT(strCommonPrefix("abc", "Abc"), 0),
      EXACT(strCommonPrefix("\xE9x", "\xE9y"), 1),
      EXACT(strCommonPrefixNoCase("ABc", "abd"), 2),
      EXACT(strCommonPrefixNoCase("\xC9", "\xE9"), 0),
      EXACT(strCommonPrefixN("abcd", "abcd", 2), 2),
      EXACT(strCommonPrefixN("abcd", "abcd", 0), 0),
      EXACT(strCommonPrefixNoCaseN("ABCD", "abcd", 3), 3),
      EXACT(strCommonPrefixNoCaseN("AB", "abcd", 3), 2),
  });
}

// Offset of a found position from the text searched; -1 for none.
struct Found {
  const char *call;
  const char *got;
  // May be null in a row that expects no match, because the offset is computed just for a non-null
  // result.
  const char *base;
  long want;
};
#define FIND(call, base, want) {#call, call, base, want}

TEST(Str, Searches) {
  // Indices: x 0, y 1, c 2, / 3, a 4, b 5, / 6, c 7, terminator 8. The repeated 'c' and '/' tell
  // first-match searches from last-match ones.
  const char *t = "xyc/ab/c";
  const long end = 8;
  // 'b' sits at index 2 behind the NUL: strChrRange reaches it, but strStrRange stops at the NUL
  // and finds nothing.
  static const char gap[] = "a\0b";  // ranges look past a NUL
  // The high byte fills indices 1 and 2, so a forward search must answer 1 and a backward one 2.
  // In the mixed text both "Ab" at 1 and "ab" at 3 match "aB" without case, and the first wins.
  const char *high = "a\xE9\xE9x", *mixed = "xAbab";

  // Two conventions for a limit meet here. The single-character searches include the end position:
  // strChrN with 2 finds the 'c' at index 2, and so does strChrRange up to t + 2. strStrRange
  // excludes its end: "ab" fills indices 4 and 5, so t + 6 finds it and t + 5 does not. On a miss
  // the End variants answer the terminator's position, 8, where the plain ones answer null. An
  // empty pattern finds nothing, unlike strstr in the C library, and strSkip answers null when no
  // character is left after skipping.
  const Found rows[] = {
      FIND(strChr(t, 'c'), t, 2),
      FIND(strChr(t, 'q'), t, -1),
      FIND(strChr(high, '\xE9'), high, 1),
      FIND(strChrEnd(t, '/'), t, 3),
      FIND(strChrEnd(t, 'q'), t, end),
      FIND(strChrN(t, 'c', 2), t, 2),
      FIND(strChrN(t, 'c', 1), t, -1),
      FIND(strChrN(t, 'x', 0), t, 0),
      FIND(strChrN(t, 'x', -1), t, -1),
      FIND(strChrN(t, '\0', 20), t, -1),
      FIND(strChrRange(t, t + 2, 'c'), t, 2),
      FIND(strChrRange(t, t + 1, 'c'), t, -1),
      FIND(strChrRange(gap, gap + 2, 'b'), gap, 2),
      FIND(strRChr(t, '/'), t, 6),
      FIND(strRChr(t, 'q'), t, -1),
      FIND(strRChrEnd(t, 'c'), t, 7),
      FIND(strRChrEnd(t, 'q'), t, end),
      FIND(strRChrRange(t, t + 5, '/'), t, 3),
      FIND(strRChrRange(t, t + 2, '/'), t, -1),
      FIND(strRChrRange(t, t, 'x'), t, 0),
      FIND(strRChrRange(gap, gap + 2, 'a'), gap, 0),
      FIND(strPBrk(t, "/b"), t, 3),
      FIND(strPBrk(t, "q"), t, -1),
      FIND(strPBrkEnd(t, "ba"), t, 4),
      FIND(strPBrkEnd(t, "q"), t, end),
      FIND(strPBrkEnd(t, nullptr), t, end),
      FIND(strRPBrk(t, "xa"), t, 4),
      FIND(strRPBrk(t, "q"), t, -1),
      FIND(strRPBrk(t + end, "c"), t, -1),
      FIND(strRPBrk(high, "\xE9"), high, 2),
      FIND(strSkip("   ", " "), nullptr, -1),
      FIND(strSkip("", " "), nullptr, -1),
      FIND(strSkip(t, "xy"), t, 2),
      FIND(strSkip(t, nullptr), t, 0),
      FIND(strSkip(high + 1, "\xE9"), high, 3),
      FIND(strStr(t, "ab"), t, 4),
      FIND(strStr(t, ""), t, -1),
      FIND(strStrNoCase(mixed, "aB"), mixed, 1),
      FIND(strStrNoCase(t, "AB/"), t, 4),
      FIND(strStrNoCase("a", "ab"), nullptr, -1),
      FIND(strStrNoCase(t, ""), t, -1),
      FIND(strStrRange(t, t + 6, "ab"), t, 4),
      FIND(strStrRange(t, t + 5, "ab"), t, -1),
      FIND(strStrRange(gap, gap + 3, "b"), gap, -1),
      FIND(strStrRange(t, t + end, ""), t, -1),
  };
  for (const auto &r : rows) {
    // Null is tested before the subtraction, since a difference between a null pointer and the
    // text has no meaning.
    long offset = r.got ? long(r.got - r.base) : -1;
    EXPECT_EQ(offset, r.want) << r.call;
  }
}

TEST(Str, CountsAndMembership) {
  // The terminator does not count as a character of the text, so looking for '\0' gives 0, where
  // strchr in the C library would find it. Number parsing stops at the first character that does
  // not fit: "42x" gives 42. The int casts are there because the braces of a Result refuse a
  // narrowing conversion.
  check({
      EXACT(strLen("abc"), 3),
      EXACT(strCharIn('a', "abc"), 1),
      EXACT(strCharIn('d', "abc"), 0),
      EXACT(strCharIn('\0', "abc"), 0),
      EXACT(strCharIn('\xE9', "x\xE9"), 1),
      EXACT(strCharCount("a/b//c", '/'), 3),
      EXACT(strCharCount("abc", '\0'), 0),
      EXACT(int(strToLong("42x")), 42),
      EXACT(int(strToLong("-7")), -7),
  });
  const char *text = "abc";
  EXPECT_EQ(strEnd(text), text + 3);
  EXPECT_DOUBLE_EQ(strToDouble("2.5e1"), 25.0);
}

// Operations that change a text in place or make a new one.
TEST(Str, Transformations) {
  struct Case {
    const char *name;
    // A plain function pointer, which the two lambdas below can become because they capture
    // nothing.
    char *(*apply)(char *text);
    std::string input;
    std::string want;
  };
  auto squeezeSlash = [](char *text) { return strSqueeze(text, '/'); };
  auto squeezeHigh = [](char *text) { return strSqueeze(text, '\xE9'); };
  // Squeezing shortens a run of the chosen character to one and does not remove it, so "//a//"
  // becomes "/a/". The literal "\xE9" "b" is split because b is a hex digit and would otherwise be
  // read as part of the escape.
  const Case inPlace[] = {
      {"strLower", strLower, "AbC\xC9z", "abc\xC9z"},  // 'A'..'Z' only
      {"strUpper", strUpper, "aBc\xE9Z", "ABC\xE9Z"},
      {"strSqueeze", squeezeSlash, "a//b///c", "a/b/c"},
      {"strSqueeze", squeezeSlash, "//a//", "/a/"},
      {"strSqueeze", squeezeSlash, "abc", "abc"},
      {"strSqueeze", squeezeHigh, "a\xE9\xE9\xE9" "b", "a\xE9" "b"},
  };
  for (const auto &c : inPlace) {
    // Each case gets its own writable copy, since the operation changes the bytes it is given and
    // must return the same pointer.
    std::string buffer = c.input;
    char *text = buffer.data();
    EXPECT_EQ(c.apply(text), text) << c.name;
    EXPECT_STREQ(text, c.want.c_str()) << c.name << " of " << c.input;
  }

  struct Replace {
    const char *text, *pattern, *replacement, *want;
  };
  // Matches are taken from the left without overlap: in "aaa" the pattern "aa" matches at 0, the
  // search goes on at 2, and the single 'a' left there gives "ba". An empty or null pattern
  // matches nothing, while a null replacement deletes what was matched.
  const Replace replaces[] = {
      {"aaa", "aa", "b", "ba"},
      {"abab", "a", "xyz", "xyzbxyzb"},
      {"a.b.c", ".", "..", "a..b..c"},  // a replacement is never rescanned
      {"abc", "", "x", "abc"},
      {"abc", nullptr, "x", "abc"},
      {"abc", "b", nullptr, "ac"},
      {"abc", "abcd", "x", "abc"},
      {"", "a", "b", ""},
      {"\xE9t\xE9", "\xE9", "e", "ete"},
  };
  for (const auto &r : replaces) {
    char *got = strReplace(r.text, r.pattern, r.replacement);
    EXPECT_STREQ(got, r.want) << r.text << " / " << (r.pattern ? r.pattern : "null");
    // The result belongs to the caller even when nothing was replaced, so rows that leave the text
    // unchanged are freed too.
    memFree(got, "test");
  }

  struct Remove {
    const char *text, *set, *want;
  };
  // An empty or null set removes nothing, and removing every character leaves an empty text, not
  // null.
  const Remove removes[] = {
      {"a-b_c", "-_", "abc"}, {"abc", nullptr, "abc"}, {"abc", "", "abc"},
      {"---", "-", ""},       {"\xE9" "a\xE9", "\xE9", "a"},
  };
  for (const auto &r : removes) {
    char *got = strRemove(r.text, r.set);
    EXPECT_STREQ(got, r.want) << r.text;
    memFree(got, "test");
  }

  char *owned = memString("a.b", "test");
  // The pointer in owned must not be used after this call.
  char *replaced = strReplaceFree(owned, ".", "::");  // frees owned; a leak would show
  EXPECT_STREQ(replaced, "a::b");
  memFree(replaced, "test");
}

TEST(Str, CopyAndConcatenate) {
  char buffer[16] = "k";
  EXPECT_EQ(strCpy(buffer, "ab"), buffer);
  EXPECT_EQ(strCat(buffer, "cd"), buffer);
  // The count limits the characters taken from the source: 2 of "efg" turn "abcd" into "abcdef".
  EXPECT_EQ(strNCat(buffer, "efg", 2), buffer);
  EXPECT_STREQ(buffer, "abcdef");
  // A count of 3 has room for "xy" and its terminator, which cuts off the longer text already in
  // the buffer.
  EXPECT_EQ(strNCpy(buffer, "xy", 3), buffer);
  EXPECT_STREQ(buffer, "xy");
  // A count of 0 for copying and a negative one for appending are refused with null, and the
  // buffer keeps "xy".
  EXPECT_EQ(strNCpy(buffer, "zz", 0), nullptr);
  EXPECT_EQ(strNCat(buffer, "zz", -1), nullptr);
  EXPECT_STREQ(buffer, "xy");
}

TEST(Str, TempBuffersAreReused) {
  const char *first = strLowerTemp("ABC");
  // The copy must be taken before the next strLowerTemp call, because first points into the buffer
  // which that call rewrites.
  std::string kept = first;
  const char *second = strLowerTemp("X\xC9Z");
  EXPECT_EQ(kept, "abc");
  EXPECT_STREQ(first, "x\xC9z");  // the second call overwrote the first result
  EXPECT_EQ(first, second);
  // The argument points into the shared buffer itself, two characters into "hello", so the
  // function must cope with source and destination overlapping.
  EXPECT_STREQ(strLowerTemp(strLowerTemp("HELLO") + 2), "llo");
  // A text far longer than the earlier ones must come back whole, which a small fixed buffer would
  // cut.
  std::string longText(300, 'Q');
  EXPECT_EQ(strLowerTemp(longText.c_str()), std::string(300, 'q'));

  // The count is an upper limit: 3 cuts "abcdef" to "ABC", 5 stops at the end of a shorter text,
  // and 0 gives an empty text.
  EXPECT_STREQ(strNUpperTemp("abcdef", 3), "ABC");
  EXPECT_STREQ(strNUpperTemp("ab\xE9", 5), "AB\xE9");
  EXPECT_STREQ(strNUpperTemp("abc", 0), "");
  // Its own earlier result, while the buffer shrinks to 4 bytes.
  EXPECT_STREQ(strNUpperTemp(strNUpperTemp("hello world", 11) + 6, 3), "WOR");

  const char *replaced = strReplaceTemp("aXb", "X", "-");
  EXPECT_STREQ(replaced, "a-b");
  // After this call replaced is no longer valid, so its content is checked beforehand.
  EXPECT_STREQ(strReplaceTemp(replaced, "-", "+"), "a+b");  // input is the freed result
  EXPECT_EQ(strReplaceTemp(nullptr, "a", "b"), nullptr);
}

// Copies a null-terminated list into a vector for comparison. A null list and an empty one both
// give an empty vector, so tests that care about the difference check the pointer separately.
std::vector<std::string> texts(char **list) {
  std::vector<std::string> out;
  for (char **p = list; p && *p; p++) out.push_back(*p);
  return out;
}

using Texts = std::vector<std::string>;

TEST(Str, Lists) {
  const char *abac[] = {"a", "b", "a", "c", nullptr};
  const char *b[] = {"b", nullptr};
  const char *upperA[] = {"A", nullptr};
  const char *none[] = {nullptr};

  char **made = strListNew(4, abac);
  EXPECT_EQ(texts(made), (Texts{"a", "b", "a", "c"}));
  EXPECT_NE(made[0], abac[0]);  // copies, not the caller's texts
  // The count covers array slots, not texts: the null in the middle is skipped and does not end
  // the input, so 3 slots give "x" and "y".
  const char *withNull[] = {"x", nullptr, "y"};
  char **skipped = strListNew(3, withNull);
  EXPECT_EQ(texts(skipped), (Texts{"x", "y"}));

  char **empty = strListEmpty();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], nullptr);
  EXPECT_EQ(strListCount(empty), 0);

  char **copy = strListCopy(made);
  EXPECT_EQ(texts(copy), texts(made));
  EXPECT_NE(copy[1], made[1]);
  EXPECT_EQ(strListCount(copy), 4);

  struct Minus {
    const char *const *b;
    StrCompare compare;
    Texts want;
  };
  // A null compare function stands for a case-sensitive match: "A" then takes nothing away, but
  // with strICmp it removes both "a" entries. An empty or null second list leaves the first one as
  // it was.
  const Minus minus[] = {
      {b, nullptr, {"a", "a", "c"}},  // repeats of the first list stay
      {upperA, nullptr, {"a", "b", "a", "c"}},
      {upperA, strICmp, {"b", "c"}},
      {none, nullptr, {"a", "b", "a", "c"}},
      {nullptr, nullptr, {"a", "b", "a", "c"}},
  };
  for (const auto &m : minus) {
    char **rest = strListMinus(abac, m.b, m.compare);
    EXPECT_EQ(texts(rest), m.want);
    strListFree(rest);
  }

  char **sum = strListAdd(abac, b);
  EXPECT_EQ(texts(sum), (Texts{"a", "b", "a", "c", "b"}));
  // A null operand counts as an empty list, and two nulls still give a real empty list.
  // strListCopy and strListMinus differ: they answer null for a null first list.
  char **onlyB = strListAdd(nullptr, b);
  EXPECT_EQ(texts(onlyB), (Texts{"b"}));
  char **nothing = strListAdd(nullptr, nullptr);
  ASSERT_NE(nothing, nullptr);
  EXPECT_EQ(nothing[0], nullptr);

  for (char **list : {made, skipped, empty, copy, sum, onlyB, nothing})
    EXPECT_EQ(strListFree(list), nullptr);
}

// Every operation with null arguments: no fault, and the answer the rules give.
TEST(Str, NullArguments) {
  // The refused copy and append calls below are aimed at this buffer, and the check after the loop
  // proves that they left "k" untouched.
  char buffer[4] = "k";
  struct Row {
    const char *call;
    bool holds;
  };
// A whole && chain passes as one macro argument, because its commas all stand inside the
// parentheses of the calls.
#define HOLDS(call) {#call, bool(call)}
  // A null text sorts before an empty one, and this is settled before the count: strNCmp(nullptr,
  // "", 0) is negative, although a count of 0 makes "a" and "b" equal. Given an ignore set, null
  // instead counts as an empty text, so strCmpIgnore(nullptr, "", "-") is 0, while a null set
  // brings the first rule back. The End searches answer null here, since there is no terminator to
  // point at.
  const Row rows[] = {
      HOLDS(strLen(nullptr) == 0),
      HOLDS(strEnd(nullptr) == nullptr),
      HOLDS(strCpy(nullptr, "a") == nullptr && strCpy(buffer, nullptr) == nullptr),
      HOLDS(strNCpy(nullptr, "a", 1) == nullptr && strNCpy(buffer, nullptr, 1) == nullptr),
      HOLDS(strCat(nullptr, "a") == nullptr && strCat(buffer, nullptr) == nullptr),
      HOLDS(strNCat(nullptr, "a", 1) == nullptr && strNCat(buffer, nullptr, 1) == nullptr),
      HOLDS(strCmp(nullptr, "") < 0 && strCmp("", nullptr) > 0 && strCmp(nullptr, nullptr) == 0),
      HOLDS(strNCmp(nullptr, "", 0) < 0 && strNCmp("", nullptr, 1) > 0 &&
            strNCmp(nullptr, nullptr, 1) == 0),
      HOLDS(strICmp(nullptr, "") < 0 && strICmp("", nullptr) > 0 && strICmp(nullptr, nullptr) == 0),
      HOLDS(strCmpNoCase(nullptr, "") < 0 && strCmpNoCase(nullptr, nullptr) == 0),
      HOLDS(strNICmp(nullptr, "", 1) < 0 && strNICmp("", nullptr, 1) > 0 &&
            strNICmp(nullptr, nullptr, 1) == 0),
      HOLDS(strNCmpNoCase(nullptr, "", 1) < 0 && strNCmpNoCase(nullptr, nullptr, 1) == 0),
      HOLDS(strDictCmp(nullptr, "") < 0 && strDictCmp("", nullptr) > 0 &&
            strDictCmp(nullptr, nullptr) == 0),
      HOLDS(strCmpIgnore(nullptr, "", nullptr) < 0 && strCmpIgnore(nullptr, "", "-") == 0 &&
            strCmpIgnore(nullptr, nullptr, "-") == 0 && strCmpIgnore("a", nullptr, "-") > 0),
      HOLDS(strPrefixCmp(nullptr, "a") == 0 && strPrefixCmp("a", nullptr) == 1 &&
            strPrefixCmp(nullptr, nullptr) == 0),
      HOLDS(strPrefixCmpNoCase(nullptr, "a") == 0 && strPrefixCmpNoCase("a", nullptr) == 1),
      HOLDS(strPrefixCmpIgnore(nullptr, "a", "-") == 0 && strPrefixCmpIgnore("a", nullptr, nullptr) == 1),
      HOLDS(strPrefixCmpNoCaseIgnore(nullptr, nullptr, "-") == 0 &&
            strPrefixCmpNoCaseIgnore("-", nullptr, "-") == 0),
      HOLDS(strCommonPrefix(nullptr, "a") == 0 && strCommonPrefix("a", nullptr) == 0),
      HOLDS(strCommonPrefixNoCase(nullptr, "a") == 0 && strCommonPrefixNoCase("a", nullptr) == 0),
      HOLDS(strCommonPrefixN(nullptr, "a", 1) == 0 && strCommonPrefixNoCaseN("a", nullptr, 1) == 0),
      HOLDS(strChr(nullptr, 'a') == nullptr && strChrEnd(nullptr, 'a') == nullptr),
      HOLDS(strChrN(nullptr, 'a', 3) == nullptr),
      HOLDS(strChrRange(nullptr, buffer, 'k') == nullptr && strChrRange(buffer, nullptr, 'k') == nullptr),
      HOLDS(strRChr(nullptr, 'a') == nullptr && strRChrEnd(nullptr, 'a') == nullptr),
      HOLDS(strRChrRange(nullptr, buffer, 'k') == nullptr && strRChrRange(buffer, nullptr, 'k') == nullptr),
      HOLDS(strPBrk(nullptr, "a") == nullptr && strPBrk("a", nullptr) == nullptr),
      HOLDS(strPBrkEnd(nullptr, "a") == nullptr),
      HOLDS(strRPBrk(nullptr, "a") == nullptr && strRPBrk("a", nullptr) == nullptr),
      HOLDS(strCharIn('a', nullptr) == 0),
      HOLDS(strCharCount(nullptr, 'a') == 0),
      HOLDS(strSkip(nullptr, " ") == nullptr),
      HOLDS(strStr(nullptr, "a") == nullptr && strStr("a", nullptr) == nullptr),
      HOLDS(strStrNoCase(nullptr, "a") == nullptr && strStrNoCase("a", nullptr) == nullptr),
      HOLDS(strStrRange(nullptr, buffer, "k") == nullptr && strStrRange(buffer, nullptr, "k") == nullptr &&
            strStrRange(buffer, buffer + 1, nullptr) == nullptr),
      HOLDS(strLower(nullptr) == nullptr && strUpper(nullptr) == nullptr),
      HOLDS(strLowerTemp(nullptr) == nullptr && strNUpperTemp(nullptr, 3) == nullptr),
      HOLDS(strSqueeze(nullptr, '/') == nullptr),
      HOLDS(strRemove(nullptr, "a") == nullptr),
      HOLDS(strReplace(nullptr, "a", "b") == nullptr && strReplaceFree(nullptr, "a", "b") == nullptr),
      HOLDS(strReplaceTemp(nullptr, nullptr, nullptr) == nullptr),
      HOLDS(strToLong(nullptr) == 0 && strToDouble(nullptr) == 0.0),
      HOLDS(strListCopy(nullptr) == nullptr && strListMinus(nullptr, nullptr, nullptr) == nullptr),
      HOLDS(strListCount(nullptr) == 0 && strListFree(nullptr) == nullptr),
  };
#undef HOLDS
  for (const auto &r : rows) EXPECT_TRUE(r.holds) << r.call;
  EXPECT_STREQ(buffer, "k");

  char **fromNull = strListNew(2, nullptr);  // no texts: an empty list
  EXPECT_EQ(strListCount(fromNull), 0);
  strListFree(fromNull);
}

}  // namespace
