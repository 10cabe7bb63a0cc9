// Growable strings: build a text piece by piece with amortised growth, then
// take it over (allocstrDecode) or drop it (allocstrDelete). Also: growing a
// plain allocated text held in a variable, and number texts in a shared buffer.
// When a string must grow to hold need bytes (length plus one), its capacity
// becomes need + max(10, need / 10). A null string gives null and does nothing.
// Appended or prepended texts may lie inside the string's own text.
#pragma once
#include <cstdint>

struct Allocstr {
  char *text;        // not terminated between operations
  int32_t capacity;  // at least 10, and at least length + 1
  int32_t length;
};

Allocstr *allocstrNewMin(int32_t minimum);  // capacity max(minimum, 10)
Allocstr *allocstrNew();
Allocstr *allocstrClear(Allocstr *string);  // empties it; null gives a new string
Allocstr *allocstrAppend(Allocstr *string, const char *text);  // null text: no change
// Appends exactly n characters, NUL characters filling up behind a shorter text.
Allocstr *allocstrAppendN(Allocstr *string, const char *text, int32_t n);
Allocstr *allocstrAppendChar(Allocstr *string, char c);
Allocstr *allocstrAppendInt(Allocstr *string, int32_t value);  // "%d"
Allocstr *allocstrAppendAllocstr(Allocstr *string, Allocstr *other);  // deletes other
Allocstr *allocstrPrepend(Allocstr *string, const char *text);  // null text: no change
Allocstr *allocstrPrependChar(Allocstr *string, char c);
char *allocstrText(Allocstr *string);  // terminated; still owned, valid until it grows
int32_t allocstrLength(const Allocstr *string);
char *allocstrDecode(Allocstr *string);      // frees the record; the caller owns the text
Allocstr *allocstrDelete(Allocstr *string);  // returns null

// The variable holds an allocated text or null (empty) and receives the new block.
void allocstrTextAppend(char **variable, const char *text);
void allocstrTextAppendChar(char **variable, char c);
void allocstrTextAppendN(char **variable, const char *text, int32_t n);  // NUL-filled like AppendN
void allocstrTextPrepend(char **variable, const char *text);

// One buffer shared by these four, valid until the next call of any of them.
const char *strBinaryTemp(uint32_t value);  // "0b101"; 0 gives "0b0"
const char *strDoubleTemp(double value);    // "%g"
const char *strHexTemp(int32_t value);      // "0x%x"
const char *strDecimalTemp(int32_t value);  // "%d"
