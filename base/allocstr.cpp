// Growable strings. The text block is only terminated when handed out, so an
// append is a copy behind the length. Growth adds a tenth of the need (at
// least 10 bytes), which keeps reallocations logarithmic for long texts.
// Appending or prepending a piece of the string's own text is allowed: the
// piece's address is re-derived after the block moves.
#include "base/allocstr.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/mem.h"

namespace {

int32_t grownCapacity(int32_t need) { return need + std::max(10, need / 10); }

// Offset of p within the size bytes at base, or -1 when it lies elsewhere.
ptrdiff_t offsetIn(const char *p, const char *base, size_t size) {
  if (p == nullptr || base == nullptr) return -1;
  auto at = reinterpret_cast<uintptr_t>(p), from = reinterpret_cast<uintptr_t>(base);
  return at >= from && at - from < size ? ptrdiff_t(at - from) : -1;
}

// Appends added bytes: copied bytes from source, then NUL characters.
Allocstr *append(Allocstr *s, const char *source, int32_t copied, int32_t added,
                 const char *name) {
  int32_t need = s->length + added + 1;
  if (s->capacity < need) {
    ptrdiff_t offset = offsetIn(source, s->text, size_t(s->capacity));
    s->capacity = grownCapacity(need);
    s->text = static_cast<char *>(memRealloc(s->text, uint32_t(s->capacity), name));
    if (offset >= 0) source = s->text + offset;
  }
  if (copied > 0) std::memmove(s->text + s->length, source, size_t(copied));
  if (added > copied) std::memset(s->text + s->length + copied, 0, size_t(added - copied));
  s->length += added;
  return s;
}

Allocstr *prepend(Allocstr *s, const char *source, int32_t added, const char *name) {
  int32_t need = s->length + added + 1;
  if (s->capacity < need) {
    // A fresh block takes the old characters at their final place at once.
    int32_t capacity = grownCapacity(need);
    auto *text = static_cast<char *>(memAlloc(uint32_t(capacity), name));
    std::memcpy(text + added, s->text, size_t(s->length));
    std::memcpy(text, source, size_t(added));
    memFree(s->text, name);
    s->text = text;
    s->capacity = capacity;
  } else {
    ptrdiff_t offset = offsetIn(source, s->text, size_t(s->capacity));
    memMove(s->text + added, s->text, uint32_t(s->length));
    // A piece of the own text moved up with the old characters.
    const char *from = offset >= 0 ? s->text + offset + added : source;
    std::memmove(s->text, from, size_t(added));
  }
  s->length += added;
  return s;
}

// Resizes the text in *variable to hold added more characters, copying from
// text (which may lie inside the old block) and filling up with NULs.
void textAppend(char **variable, const char *text, size_t copied, size_t added,
                const char *name) {
  size_t length = *variable ? std::strlen(*variable) : 0;
  ptrdiff_t offset = offsetIn(text, *variable, length + 1);
  auto *block = static_cast<char *>(memRealloc(*variable, uint32_t(length + added + 1), name));
  if (offset >= 0) text = block + offset;
  std::memmove(block + length, text, copied);
  std::memset(block + length + copied, 0, added - copied + 1);
  *variable = block;
}

char numberBuffer[40];

}  // namespace

Allocstr *allocstrNewMin(int32_t minimum) {
  auto *s = static_cast<Allocstr *>(memAlloc(sizeof(Allocstr), "allocstrNewMin"));
  s->capacity = std::max(minimum, 10);
  s->length = 0;
  s->text = static_cast<char *>(memAlloc(uint32_t(s->capacity), "allocstrNewMin"));
  return s;
}

Allocstr *allocstrNew() { return allocstrNewMin(0); }

Allocstr *allocstrClear(Allocstr *string) {
  if (string == nullptr) return allocstrNew();
  string->length = 0;
  return string;
}

Allocstr *allocstrAppend(Allocstr *string, const char *text) {
  if (string == nullptr || text == nullptr) return string;
  auto length = int32_t(std::strlen(text));
  return append(string, text, length, length, "allocstrAppend");
}

Allocstr *allocstrAppendN(Allocstr *string, const char *text, int32_t n) {
  if (string == nullptr || text == nullptr || n < 1) return string;
  auto copied = int32_t(strnlen(text, size_t(n)));
  return append(string, text, copied, n, "allocstrAppendN");
}

Allocstr *allocstrAppendChar(Allocstr *string, char c) {
  if (string == nullptr) return nullptr;
  return append(string, &c, 1, 1, "allocstrAppendChar");
}

Allocstr *allocstrAppendInt(Allocstr *string, int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", int(value));
  return allocstrAppend(string, digits);
}

Allocstr *allocstrAppendAllocstr(Allocstr *string, Allocstr *other) {
  if (string == nullptr || other == nullptr) return string;
  append(string, other->text, other->length, other->length, "allocstrAppend");
  allocstrDelete(other);
  return string;
}

Allocstr *allocstrPrepend(Allocstr *string, const char *text) {
  if (string == nullptr || text == nullptr) return string;
  return prepend(string, text, int32_t(std::strlen(text)), "allocstrPrepend");
}

Allocstr *allocstrPrependChar(Allocstr *string, char c) {
  if (string == nullptr) return nullptr;
  return prepend(string, &c, 1, "allocstrPrependChar");
}

char *allocstrText(Allocstr *string) {
  if (string == nullptr) return nullptr;
  string->text[string->length] = '\0';
  return string->text;
}

int32_t allocstrLength(const Allocstr *string) { return string ? string->length : 0; }

char *allocstrDecode(Allocstr *string) {
  char *text = allocstrText(string);
  memFree(string, "allocstrDecode");
  return text;
}

Allocstr *allocstrDelete(Allocstr *string) {
  if (string != nullptr) {
    memFree(string->text, "allocstrDelete");
    memFree(string, "allocstrDelete");
  }
  return nullptr;
}

void allocstrTextAppend(char **variable, const char *text) {
  if (variable == nullptr || text == nullptr) return;
  size_t length = std::strlen(text);
  textAppend(variable, text, length, length, "allocstrTextAppend");
}

void allocstrTextAppendChar(char **variable, char c) {
  if (variable == nullptr) return;
  textAppend(variable, &c, 1, 1, "allocstrTextAppend");
}

void allocstrTextAppendN(char **variable, const char *text, int32_t n) {
  if (variable == nullptr || text == nullptr || n < 1) return;
  textAppend(variable, text, strnlen(text, size_t(n)), size_t(n), "allocstrTextAppendN");
}

void allocstrTextPrepend(char **variable, const char *text) {
  if (variable == nullptr || text == nullptr) return;
  const char *old = *variable ? *variable : "";
  size_t front = std::strlen(text), back = std::strlen(old);
  auto *block = static_cast<char *>(memAlloc(uint32_t(front + back + 1), "allocstrTextPrepend"));
  std::memcpy(block, text, front);
  std::memcpy(block + front, old, back + 1);
  memFree(*variable, "allocstrTextPrepend");
  *variable = block;
}

const char *strBinaryTemp(uint32_t value) {
  char *p = numberBuffer;
  *p++ = '0';
  *p++ = 'b';
  int bit = 31;
  while (bit > 0 && !(value >> bit & 1)) bit--;
  for (; bit >= 0; bit--) *p++ = char('0' + (value >> bit & 1));
  *p = '\0';
  return numberBuffer;
}

const char *strDoubleTemp(double value) {
  std::snprintf(numberBuffer, sizeof numberBuffer, "%g", value);
  return numberBuffer;
}

const char *strHexTemp(int32_t value) {
  std::snprintf(numberBuffer, sizeof numberBuffer, "0x%x", unsigned(value));
  return numberBuffer;
}

const char *strDecimalTemp(int32_t value) {
  std::snprintf(numberBuffer, sizeof numberBuffer, "%d", int(value));
  return numberBuffer;
}
