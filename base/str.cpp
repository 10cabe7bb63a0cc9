// Strings and string lists. Every operation accepts null texts, so callers
// never test before a call. Comparison loops of this module return differences
// of signed characters; the character classification calls of the C library
// get unsigned values, since a negative argument to them is undefined.
// The reused buffers of the Temp operations are process-wide and never freed.
#include "base/str.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/mem.h"

namespace {

// Plain char is unsigned on some platforms; the cast gives the same order on all of them. A byte
// of 0xE9 counts as -23 and sorts before the ASCII characters.
inline int sign(char c) { return static_cast<signed char>(c); }

// Case folds of the C library's default ("C") locale, done inline: they run in
// every no-case compare of the tables, and a later setlocale must not change them.
inline char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
inline char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// The lower-case fold as a signed character, as the comparisons take it.
inline int lower(char c) { return sign(lowerChar(c)); }

// Search results point into the caller's text and lose const here, as with the C library's strchr;
// writing through one is valid only when the text itself is writable.
inline char *mutableText(const char *p) { return const_cast<char *>(p); }

// Null-rule order of two texts of which at least one is null.
inline int nullOrder(const char *a, const char *b) { return (a != nullptr) - (b != nullptr); }

// Folds null and empty together for the callers that treat them alike; nullOrder keeps them apart,
// so strCmp of null and "" gives -1.
inline bool isEmpty(const char *text) { return text == nullptr || *text == '\0'; }

// Whether p points into the size bytes at base; the reused buffers check this
// so that a result of theirs may be passed back to them.
bool inside(const char *p, const char *base, size_t size) {
  if (p == nullptr || base == nullptr) return false;
  // Compared as integers because ordering pointers into unrelated arrays is not defined by the
  // language. Subtracting after the lower-bound test avoids computing an end address that might
  // wrap.
  auto at = reinterpret_cast<uintptr_t>(p), from = reinterpret_cast<uintptr_t>(base);
  return at >= from && at - from < size;
}

// Ignore rule: at a mismatch, skip a character of the ignore set in the first
// text, else in the second, taking the set's characters in order. Returns
// false when neither current character is in the set.
bool skipIgnored(const char *&a, const char *&b, const char *ignore) {
  // The set's NUL ends the loop before it is compared, so neither text is ever stepped past its
  // own terminator. Set characters are matched as written, without a case fold, even for the
  // folding comparisons.
  for (const char *i = ignore; *i; i++) {
    if (*a == *i) {
      a++;
      return true;
    }
    if (*b == *i) {
      b++;
      return true;
    }
  }
  return false;
}

template <bool fold>
int compareIgnore(const char *a, const char *b, const char *ignore) {
  // Runs until both texts end, so trailing ignored characters still count as equal: "ab_" against
  // "ab" with "_" gives 0. Equal characters advance together even when they are in the set. For
  // "a_b" and "ab" the underscore meets 'b', is skipped in the first text, and the rest matches.
  while (*a || *b) {
    int ca = fold ? lower(*a) : sign(*a), cb = fold ? lower(*b) : sign(*b);
    if (ca == cb) {
      a++, b++;
    } else if (!skipIgnored(a, b, ignore)) {
      return ca - cb;
    }
  }
  return 0;
}

template <bool fold>
int prefixIgnore(const char *prefix, const char *text, const char *ignore) {
  // The end of the prefix decides, whatever text follows. When the text ends first its NUL differs
  // from the prefix character, so the loop either skips an ignored prefix character or returns the
  // difference.
  while (*prefix) {
    int cp = fold ? lower(*prefix) : sign(*prefix), ct = fold ? lower(*text) : sign(*text);
    if (cp == ct) {
      prefix++, text++;
    } else if (!skipIgnored(prefix, text, ignore)) {
      return cp - ct;
    }
  }
  return 0;
}

template <bool fold>
int prefixCompare(const char *prefix, const char *text) {
  // An empty prefix matches any text, null included, so this test has to come before the one for
  // an empty text.
  if (isEmpty(prefix)) return 0;
  if (isEmpty(text)) return 1;
  for (; *prefix; prefix++, text++) {
    int cp = fold ? lower(*prefix) : sign(*prefix), ct = fold ? lower(*text) : sign(*text);
    // Also stops at the end of a shorter text, before anything past it is read: "abc" against "ab"
    // returns 'c' - 0, that is 99.
    if (cp != ct) return cp - ct;
  }
  return 0;
}

template <bool fold>
int commonPrefix(const char *a, const char *b, int n) {
  if (a == nullptr || b == nullptr) return 0;
  int count = 0;
  // The test of a[count] ends the loop at the end of a, and the end of b is a mismatch with a
  // character that is not NUL. An n of 0 or less gives 0.
  while (count < n && a[count] && (fold ? lower(a[count]) == lower(b[count]) : a[count] == b[count]))
    count++;
  return count;
}

// Folded comparison of at most n characters.
int foldCompare(const char *a, const char *b, int n) {
  for (int i = 0; i < n; i++) {
    int ca = lower(a[i]), cb = lower(b[i]);
    if (ca != cb) return ca - cb;
    // Both texts ended together here; going on would read past their terminators when n is larger
    // than their length.
    if (ca == 0) return 0;
  }
  return 0;
}

// Length of text, looking at no more than n characters.
size_t boundedLength(const char *text, int n) { return n > 0 ? strnlen(text, size_t(n)) : 0; }

// The extra byte is the terminator. The caller owns the block and releases it with memFree.
char *copyBlock(const std::string &text, const char *name) {
  return static_cast<char *>(memAllocCopy(text.c_str(), uint32_t(text.size() + 1), name));
}

char **newList(size_t slots, const char *name) {
  // Room for slots texts and the closing null. Slots after the first stay uninitialised, so
  // whoever fills the list has to close it again behind the last text.
  auto **list = static_cast<char **>(memAlloc(uint32_t((slots + 1) * sizeof(char *)), name));
  list[0] = nullptr;
  return list;
}

// Appends copies of the list's texts behind position *at.
void copyInto(char **list, size_t *at, const char *const *from, const char *name) {
  for (; from != nullptr && *from != nullptr; from++) list[(*at)++] = memString(*from, name);
  // Position *at stays on this null, so a second call overwrites it and continues the same list,
  // as strListAdd does.
  list[*at] = nullptr;
}

// The capacities are in bytes and include the terminator. The lower-case buffer only grows, while
// the upper-case one is resized to each request.
char *lowerBuffer;
size_t lowerCapacity;
char *upperBuffer;
size_t upperCapacity;
char *replaceResult;

}  // namespace

int strLen(const char *text) { return text ? int(std::strlen(text)) : 0; }

char *strEnd(const char *text) { return text ? mutableText(text + std::strlen(text)) : nullptr; }

char *strCpy(char *destination, const char *source) {
  if (destination == nullptr || source == nullptr) return nullptr;
  return std::strcpy(destination, source);
}

// As strncpy does, fills the rest of the n bytes with NULs when source is shorter, and writes no
// terminator when source has n or more characters.
char *strNCpy(char *destination, const char *source, int n) {
  if (destination == nullptr || source == nullptr || n < 1) return nullptr;
  return std::strncpy(destination, source, size_t(n));
}

char *strCat(char *destination, const char *source) {
  if (destination == nullptr || source == nullptr) return nullptr;
  return std::strcat(destination, source);
}

// Up to n characters and a NUL are written behind the existing text, so destination needs
// strLen(destination) + n + 1 bytes.
char *strNCat(char *destination, const char *source, int n) {
  if (destination == nullptr || source == nullptr || n < 1) return nullptr;
  return std::strncat(destination, source, size_t(n));
}

int strCmp(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return nullOrder(a, b);
  // strcmp orders bytes as unsigned, so 0xE9 comes after 'z' here, while the loops built on sign
  // place it before 'a'.
  return std::strcmp(a, b);
}

int strNCmp(const char *a, const char *b, int n) {
  // The null rule comes before the count: null against a text gives -1 even for n 0.
  if (a == nullptr || b == nullptr) return nullOrder(a, b);
  return n > 0 ? std::strncmp(a, b, size_t(n)) : 0;
}

int strICmp(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return nullOrder(a, b);
  for (;; a++, b++) {
    int ca = lower(*a), cb = lower(*b);
    if (ca != cb) return ca - cb;
    if (ca == 0) return 0;
  }
}

int strCmpNoCase(const char *a, const char *b) { return strICmp(a, b); }

int strNICmp(const char *a, const char *b, int n) {
  if (a == nullptr || b == nullptr) return nullOrder(a, b);
  return foldCompare(a, b, n);
}

int strNCmpNoCase(const char *a, const char *b, int n) { return strNICmp(a, b, n); }

int strDictCmp(const char *a, const char *b) {
  int result = strICmp(a, b);
  // When exactly one text is null the result is already nonzero, so the null tests matter for two
  // nulls, which the loop below could not read.
  if (result != 0 || a == nullptr || b == nullptr) return result;
  // Equal but for case: the first difference decides, and upper-case letters
  // have the smaller codes.
  while (*a && *a == *b) a++, b++;
  // For "abc" and "aBc" the fold finds no difference, then 'b' - 'B' gives 32, so "aBc" sorts
  // first. Identical texts reach both terminators and give 0.
  return sign(*a) - sign(*b);
}

int strCmpIgnore(const char *a, const char *b, const char *ignore) {
  // Without a set the null rule of strCmp applies. With one, null is read as an empty text, so
  // null and "" are equal there.
  if (isEmpty(ignore)) return strCmp(a, b);
  return compareIgnore<false>(a ? a : "", b ? b : "", ignore);
}

int strPrefixCmp(const char *prefix, const char *text) { return prefixCompare<false>(prefix, text); }

int strPrefixCmpNoCase(const char *prefix, const char *text) {
  return prefixCompare<true>(prefix, text);
}

int strPrefixCmpIgnore(const char *prefix, const char *text, const char *ignore) {
  if (isEmpty(ignore)) return strPrefixCmp(prefix, text);
  return prefixIgnore<false>(prefix ? prefix : "", text ? text : "", ignore);
}

int strPrefixCmpNoCaseIgnore(const char *prefix, const char *text, const char *ignore) {
  if (isEmpty(ignore)) return strPrefixCmpNoCase(prefix, text);
  return prefixIgnore<true>(prefix ? prefix : "", text ? text : "", ignore);
}

int strCommonPrefix(const char *a, const char *b) { return commonPrefix<false>(a, b, INT32_MAX); }

int strCommonPrefixNoCase(const char *a, const char *b) {
  return commonPrefix<true>(a, b, INT32_MAX);
}

int strCommonPrefixN(const char *a, const char *b, int n) { return commonPrefix<false>(a, b, n); }

int strCommonPrefixNoCaseN(const char *a, const char *b, int n) {
  return commonPrefix<true>(a, b, n);
}

// A c of NUL finds the terminator, as strchr does; strChrN stops at the terminator without
// matching it.
char *strChr(const char *text, char c) {
  return text ? mutableText(std::strchr(text, c)) : nullptr;
}

char *strChrEnd(const char *text, char c) {
  if (text == nullptr) return nullptr;
  while (*text && *text != c) text++;
  return mutableText(text);
}

char *strChrN(const char *text, char c, int n) {
  if (text == nullptr) return nullptr;
  // Position n itself is examined, so n 2 covers the characters at 0, 1 and 2 unless the text ends
  // earlier.
  for (int i = 0; i <= n && text[i]; i++)
    if (text[i] == c) return mutableText(text + i);
  return nullptr;
}

char *strChrRange(const char *start, const char *end, char c) {
  if (start == nullptr || end == nullptr) return nullptr;
  // The character at end belongs to the range, and a NUL does not stop the search, so everything
  // from start through end must be readable.
  for (const char *p = start; p <= end; p++)
    if (*p == c) return mutableText(p);
  return nullptr;
}

char *strRChr(const char *text, char c) {
  return text ? mutableText(std::strrchr(text, c)) : nullptr;
}

char *strRChrEnd(const char *text, char c) {
  if (text == nullptr) return nullptr;
  char *found = strRChr(text, c);
  return found ? found : strEnd(text);
}

char *strRChrRange(const char *start, const char *end, char c) {
  if (start == nullptr || end == nullptr || end < start) return nullptr;
  // The start is tested before the step back, so no pointer before it is formed. This also
  // explains the end < start test above: such a loop would never meet start.
  for (const char *p = end;; p--) {
    if (*p == c) return mutableText(p);
    if (p == start) return nullptr;
  }
}

char *strPBrk(const char *text, const char *set) {
  if (text == nullptr || set == nullptr) return nullptr;
  return mutableText(std::strpbrk(text, set));
}

char *strPBrkEnd(const char *text, const char *set) {
  if (text == nullptr) return nullptr;
  while (*text && !strCharIn(*text, set)) text++;
  return mutableText(text);
}

char *strRPBrk(const char *text, const char *set) {
  // An empty text has no last character, and strEnd(text) - 1 would point before it.
  if (isEmpty(text) || set == nullptr) return nullptr;
  for (const char *p = strEnd(text) - 1;; p--) {
    if (strCharIn(*p, set)) return mutableText(p);
    if (p == text) return nullptr;
  }
}

int strCharIn(char c, const char *set) {
  // strchr counts the set's terminator as part of it, so without this test a NUL would be found in
  // every set.
  if (set == nullptr || c == '\0') return 0;
  return std::strchr(set, c) != nullptr;
}

int strCharCount(const char *text, char c) {
  int count = 0;
  for (const char *p = text; p && *p; p++) count += *p == c;
  return count;
}

char *strSkip(const char *text, const char *set) {
  if (text == nullptr) return nullptr;
  while (*text && strCharIn(*text, set)) text++;
  // Null when nothing but set characters was left, whereas strPBrkEnd answers the end of the text
  // in the like case. A null set skips nothing.
  return *text ? mutableText(text) : nullptr;
}

char *strStr(const char *text, const char *pattern) {
  // strstr would find an empty pattern at the start of text; here an empty pattern is found
  // nowhere.
  if (text == nullptr || isEmpty(pattern)) return nullptr;
  return mutableText(std::strstr(text, pattern));
}

char *strStrNoCase(const char *text, const char *pattern) {
  if (text == nullptr || isEmpty(pattern)) return nullptr;
  int length = strLen(pattern);
  for (const char *p = text; *p; p++)
    if (foldCompare(p, pattern, length) == 0) return mutableText(p);
  return nullptr;
}

char *strStrRange(const char *start, const char *end, const char *pattern) {
  if (start == nullptr || end == nullptr || isEmpty(pattern)) return nullptr;
  size_t length = std::strlen(pattern);
  for (const char *p = start; p < end && *p; p++) {
    // Unlike in strChrRange, end lies just past the range, and a match has to fit before it. In
    // the four characters "bcab" the pattern "abc" is given up at the 'a', where 2 characters
    // remain for a length of 3.
    if (size_t(end - p) < length) return nullptr;
    if (std::strncmp(p, pattern, length) == 0) return mutableText(p);
  }
  return nullptr;
}

// Changes the caller's text in place, so it must be writable; strLowerTemp leaves its argument
// alone unless that lies in its own buffer.
char *strLower(char *text) {
  for (char *p = text; p && *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p = char(*p - 'A' + 'a');
  return text;
}

char *strUpper(char *text) {
  for (char *p = text; p && *p; p++) *p = upperChar(*p);
  return text;
}

// The result stays valid until the next call, which overwrites the buffer or moves it. Two results
// needed at once have to be copied.
const char *strLowerTemp(const char *text) {
  if (text == nullptr) return nullptr;
  size_t size = std::strlen(text) + 1;
  // A text inside the buffer fits it, so the buffer only moves for outside texts.
  if (size > lowerCapacity) {
    lowerBuffer = static_cast<char *>(memRealloc(lowerBuffer, uint32_t(size), "strLowerTemp"));
    lowerCapacity = size;
  }
  // Forward copy: a source inside the buffer never lies before its destination.
  for (size_t i = 0; i < size; i++) lowerBuffer[i] = lowerChar(text[i]);
  return lowerBuffer;
}

const char *strNUpperTemp(const char *text, int n) {
  if (text == nullptr) return nullptr;
  if (n < 0) n = 0;
  // Measured within n characters, so text needs no terminator if it has at least n. For "abcdef"
  // and n 3 the result is "ABC".
  size_t length = boundedLength(text, n);
  std::string saved;
  // The resize below may move or shrink the buffer, so a text inside it is copied out first. The
  // string is declared outside the branch to keep that copy alive until the loop has read it.
  if (inside(text, upperBuffer, upperCapacity)) text = saved.assign(text, length).c_str();
  upperBuffer = static_cast<char *>(memRealloc(upperBuffer, uint32_t(n) + 1, "strNUpperTemp"));
  upperCapacity = size_t(n) + 1;
  for (size_t i = 0; i < length; i++) upperBuffer[i] = upperChar(text[i]);
  upperBuffer[length] = '\0';
  return upperBuffer;
}

char *strSqueeze(char *text, char c) {
  if (text == nullptr) return nullptr;
  // The write position never overtakes the read position, so from[-1] still holds its original
  // character when it is compared. With '/', "a//b///c" becomes "a/b/c": the first of each run
  // stays.
  char *to = text;
  for (const char *from = text; *from; from++)
    if (*from != c || from == text || from[-1] != c) *to++ = *from;
  *to = '\0';
  return text;
}

char *strRemove(const char *text, const char *set) {
  if (text == nullptr) return nullptr;
  std::string kept;
  for (const char *p = text; *p; p++)
    if (!strCharIn(*p, set)) kept += *p;
  return copyBlock(kept, "strRemove");
}

char *strReplace(const char *text, const char *pattern, const char *replacement) {
  if (text == nullptr) return nullptr;
  if (replacement == nullptr) replacement = "";
  // A null or empty pattern has length 0 and matches nowhere, which makes the result a plain copy.
  size_t length = strLen(pattern);
  std::string result;
  result.reserve(std::strlen(text));
  while (*text) {
    if (length > 0 && std::strncmp(text, pattern, length) == 0) {
      result += replacement;
      // Matching resumes behind the pattern in the source, and inserted text is not searched
      // again. Replacing "aa" by "b" in "aaa" gives "ba".
      text += length;
    } else {
      result += *text++;
    }
  }
  return copyBlock(result, "strReplace");
}

// Takes over text, which must be a block of the memory module. It is freed after the result
// exists, so pattern and replacement may point into it.
char *strReplaceFree(char *text, const char *pattern, const char *replacement) {
  char *result = strReplace(text, pattern, replacement);
  memFree(text, "strReplaceFree");
  return result;
}

const char *strReplaceTemp(const char *text, const char *pattern, const char *replacement) {
  // The new result is made before the old one goes: text may be the old one.
  char *result = strReplace(text, pattern, replacement);
  // The previous result ends here, so a caller may hold one result at a time. A null text also
  // releases it and leaves null in its place.
  memFree(replaceResult, "strReplaceTemp");
  replaceResult = result;
  return result;
}

// Reads the leading number and ignores what follows it; a text without one gives 0, the same as
// "0".
long strToLong(const char *text) { return text ? std::atol(text) : 0; }

double strToDouble(const char *text) { return text ? std::atof(text) : 0.0; }

char **strListNew(int count, const char *const *texts) {
  // A null array or a count of 0 or less gives an empty list rather than null.
  size_t slots = texts && count > 0 ? size_t(count) : 0;
  char **list = newList(slots, "strListNew");
  size_t at = 0;
  // Null entries are left out, since a null inside the list would end it early. From "a", null,
  // "b" the list holds "a" and "b", and one slot stays unused.
  for (size_t i = 0; i < slots; i++)
    if (texts[i] != nullptr) list[at++] = memString(texts[i], "strListNew");
  list[at] = nullptr;
  return list;
}

char **strListEmpty() { return newList(0, "strListEmpty"); }

char **strListCopy(const char *const *list) {
  if (list == nullptr) return nullptr;
  char **copy = newList(size_t(strListCount(list)), "strListCopy");
  size_t at = 0;
  copyInto(copy, &at, list, "strListCopy");
  return copy;
}

char **strListAdd(const char *const *a, const char *const *b) {
  // A null list counts as empty, so two nulls give an empty list, whereas strListCopy answers null
  // for null. The texts are copied, and both inputs stay with their owners.
  char **sum = newList(size_t(strListCount(a)) + size_t(strListCount(b)), "strListAdd");
  size_t at = 0;
  copyInto(sum, &at, a, "strListAdd");
  copyInto(sum, &at, b, "strListAdd");
  return sum;
}

char **strListMinus(const char *const *a, const char *const *b, StrCompare compare) {
  if (a == nullptr) return nullptr;
  if (compare == nullptr) compare = strCmp;
  char **rest = newList(size_t(strListCount(a)), "strListMinus");
  size_t at = 0;
  for (; *a; a++) {
    // Each text of a is checked against b from the start, and a compare result of 0 drops it.
    // Repeated texts all go: "a", "b", "a" minus "a" leaves "b". The order of a is kept, and a
    // null b removes nothing.
    const char *const *other = b;
    while (other && *other && compare(*a, *other) != 0) other++;
    if (other == nullptr || *other == nullptr) rest[at++] = memString(*a, "strListMinus");
  }
  rest[at] = nullptr;
  return rest;
}

int strListCount(const char *const *list) {
  int count = 0;
  for (const char *const *p = list; p && *p; p++) count++;
  return count;
}

// Frees the texts before the array that holds their pointers. The null result lets a caller clear
// its variable in the same statement.
char **strListFree(char **list) {
  for (char **p = list; p && *p; p++) memFree(*p, "strListFree");
  memFree(list, "strListFree");
  return nullptr;
}
