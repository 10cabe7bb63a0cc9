// Strings and string lists: null-safe text operations used in place of the C
// library's. No operation faults on a null text: comparisons order null before
// every text, searches of null give null, lengths and counts of null are 0.
// Searches return pointers into their argument (non-const, as C's do).
// The module's own comparison loops return differences of characters taken as
// signed 8-bit values; those built on the C library return its result.
// Case folding is ASCII (C locale); strLower folds 'A'..'Z' only.
// A string list is a null-terminated array of texts; the array and every text
// are separate blocks owned by the list (freed with strListFree).
#pragma once

int strLen(const char *text);
char *strEnd(const char *text);  // the terminating NUL
char *strCpy(char *destination, const char *source);
char *strNCpy(char *destination, const char *source, int n);  // C strncpy; n < 1 does nothing
char *strCat(char *destination, const char *source);
char *strNCat(char *destination, const char *source, int n);  // C strncat; n < 1 does nothing

int strCmp(const char *a, const char *b);
int strNCmp(const char *a, const char *b, int n);
int strICmp(const char *a, const char *b);
int strCmpNoCase(const char *a, const char *b);  // same as strICmp
int strNICmp(const char *a, const char *b, int n);
int strNCmpNoCase(const char *a, const char *b, int n);  // same as strNICmp
// Case-insensitive order; texts equal without case put upper case first ("Abc" < "abc").
int strDictCmp(const char *a, const char *b);
// Skips characters of the ignore set where the texts differ; null texts count as empty.
int strCmpIgnore(const char *a, const char *b, const char *ignore);

// 0 when text begins with prefix (or prefix is empty); 1 for an empty text; else the mismatch.
int strPrefixCmp(const char *prefix, const char *text);
int strPrefixCmpNoCase(const char *prefix, const char *text);
int strPrefixCmpIgnore(const char *prefix, const char *text, const char *ignore);
int strPrefixCmpNoCaseIgnore(const char *prefix, const char *text, const char *ignore);

int strCommonPrefix(const char *a, const char *b);  // count of equal leading characters
int strCommonPrefixNoCase(const char *a, const char *b);
int strCommonPrefixN(const char *a, const char *b, int n);
int strCommonPrefixNoCaseN(const char *a, const char *b, int n);

char *strChr(const char *text, char c);
char *strChrEnd(const char *text, char c);  // else the terminating NUL
char *strChrN(const char *text, char c, int n);  // positions 0 to n inclusive, stops at NUL
char *strChrRange(const char *start, const char *end, char c);  // start..end inclusive
char *strRChr(const char *text, char c);
char *strRChrEnd(const char *text, char c);  // else the terminating NUL
char *strRChrRange(const char *start, const char *end, char c);
char *strPBrk(const char *text, const char *set);
char *strPBrkEnd(const char *text, const char *set);  // else the terminating NUL
char *strRPBrk(const char *text, const char *set);   // last character in the set
int strCharIn(char c, const char *set);              // 1 or 0; NUL is in no set
int strCharCount(const char *text, char c);
char *strSkip(const char *text, const char *set);  // null when every character is in the set

char *strStr(const char *text, const char *pattern);  // an empty pattern matches nowhere
char *strStrNoCase(const char *text, const char *pattern);
// First occurrence lying wholly before end; stops at a NUL.
char *strStrRange(const char *start, const char *end, const char *pattern);

char *strLower(char *text);  // in place
char *strUpper(char *text);  // in place
// Results of the Temp operations live in a buffer of each operation, reused by its next call.
const char *strLowerTemp(const char *text);
const char *strNUpperTemp(const char *text, int n);  // first n characters, upper-cased
char *strSqueeze(char *text, char c);               // collapses runs of c in place

// New texts owned by the caller (memFree).
char *strRemove(const char *text, const char *set);
char *strReplace(const char *text, const char *pattern, const char *replacement);
char *strReplaceFree(char *text, const char *pattern, const char *replacement);  // frees text
const char *strReplaceTemp(const char *text, const char *pattern, const char *replacement);

long strToLong(const char *text);
double strToDouble(const char *text);

using StrCompare = int (*)(const char *a, const char *b);  // 0 for equal

char **strListNew(int count, const char *const *texts);  // null texts are left out
char **strListEmpty();
char **strListCopy(const char *const *list);
char **strListAdd(const char *const *a, const char *const *b);
// Texts of a, in order and with repeats, that equal no text of b (compare null: strCmp).
char **strListMinus(const char *const *a, const char *const *b, StrCompare compare);
int strListCount(const char *const *list);
char **strListFree(char **list);  // returns null
