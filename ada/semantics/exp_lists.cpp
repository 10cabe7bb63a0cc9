// The small records and lists that the grammar actions pass between rules (string references, lists
// of lists, names, context items, associations, handles) and the reading of numeric literals.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "base/str.h"

// Provides the lists that grammar rules hand to each other and turns numeric literals into a type,
// a kind and a value. The lists created here are given a free callback for their elements; for a
// list of lists the callback is lsDestroy again, so inner lists go with the outer one. The add
// functions take over the element passed in and free it at once if it can't be added, so callers
// must not free it themselves. exp_NumericLiteral sends literals with a delimiter through
// basedValue and handles plain ones itself.
void exp_CBStringRefFree(void *datum) {
  auto *reference = static_cast<ExpStringRef *>(datum);
  if (!reference) return;
  memFree(reference->text, "exp_CBStringRefFree");
  memFree(reference, "exp_CBStringRefFree");
}

void exp_CBListFree(void *list) { lsDestroy(static_cast<LsList *>(list)); }
void exp_CBNameFree(void *name) { rslvFreeName(static_cast<RslvName *>(name)); }
void exp_CBContextItemFree(void *item) { rslvFreeContextItem(static_cast<RslvContextItem *>(item)); }
void exp_CBCmponAscFree(void *association) { rslvFreeCmponAsc(static_cast<RslvCmponAsc *>(association)); }

// The front end's name for the association lists' callback.
void expCBFreeCmponAsc(void *association) { exp_CBCmponAscFree(association); }
void expFreeCmponAsc(ExpNode *association) { exp_CBCmponAscFree(association); }

LsList *exp_HandleListNew() { return asym_HandleListNew(); }

void exp_AddToHandleList(LsList *list, ASYMHandle handle) {
  if (list) asym_HandleListAdd(list, handle);
}

ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column) {
  // The record and its text are separate allocations, released together by exp_CBStringRefFree. A
  // null text is stored as an empty string, so readers needn't test for null.
  auto *reference = static_cast<ExpStringRef *>(memAlloc(sizeof(ExpStringRef), "expStringRefCreate"));
  *reference = {memString(text ? text : "", "expStringRefCreate"), line, column};
  return reference;
}

void expStringRefListCreate(LsList **list) {
  if (list) *list = lsCBNew(exp_CBStringRefFree);
}

int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference) {
  // A null list counts as a failed add: the reference is freed, and the function still reports 0.
  if (reference && (!list || lsAdd(list, position, reference) != 0)) exp_CBStringRefFree(reference);
  return exp_ErrSet(0, "");
}

void expListCreate(LsList **list) {
  if (list) *list = lsCBNew(exp_CBListFree);
  exp_ErrSet(0, "");
}

void expListAdd(LsList *list, int32_t position, LsList *element) {
  if (!list || lsAdd(list, position, element) != 0) lsDestroy(element);
  exp_ErrSet(0, "");
}

void expNameListCreate(LsList **list) {
  if (list) *list = lsCBNew(exp_CBNameFree);
}

void expNameListAdd(LsList *list, int32_t position, ExpNode *name) {
  auto *n = reinterpret_cast<RslvName *>(name);
  if (n && (!list || lsAdd(list, position, n) != 0)) rslvFreeName(n);
  exp_ErrSet(0, "");
}

void expContextItemListCreate(LsList **list) {
  if (list) *list = lsCBNew(exp_CBContextItemFree);
  exp_ErrSet(0, "");
}

namespace {

// Gives -1 for anything that isn't a hexadecimal digit. The letter e counts as 14, so inside a
// mantissa it is a digit and not an exponent mark.
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// base#mantissa#[exponent] (or with ':'): the mantissa's digits in the base, the exponent a power
// of the base. real: a point in the mantissa.
double basedValue(const char *text, char delimiter, bool *real) {
  // The caller has already found the delimiter in text, so open is never null here.
  const char *open = std::strchr(text, delimiter);
  int base = 0;
  // Skips everything but digits, so a base written 1_6 reads as 16.
  for (const char *p = text; p < open; p++)
    if (std::isdigit(static_cast<unsigned char>(*p))) base = base * 10 + (*p - '0');
  // Null when the closing delimiter is missing; the mantissa then runs to the end of the text and
  // no exponent is read.
  const char *close = std::strchr(open + 1, delimiter);
  if (base < 2 || base > 16) return 0.0;
  double whole = 0.0, fraction = 0.0, scale = 1.0;
  bool afterPoint = false;
  for (const char *p = open + 1; *p && p != close; p++) {
    if (*p == '.') {
      afterPoint = *real = true;
      continue;
    }
    const int digit = digitValue(*p);
    if (digit < 0 || digit >= base) continue;  // '_' and stray characters
    if (afterPoint) {
      // The scale shrinks before it is used, so the first digit after the point counts 1/base. For
      // 16#F.8#E1 the whole part is 15, the fraction 8/16 = 0.5, and the exponent makes it 15.5 *
      // 16 = 248.
      scale /= base;
      fraction += digit * scale;
    } else {
      whole = whole * base + digit;
    }
  }
  double value = whole + fraction;
  if (close && (close[1] == 'e' || close[1] == 'E')) {
    const char *p = close + 2;
    int sign = 1;
    // Steps over the sign while testing it, so the loop below starts at the first digit.
    if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
    long exponent = 0;
    for (; *p; p++)
      if (std::isdigit(static_cast<unsigned char>(*p))) exponent = exponent * 10 + (*p - '0');
    // The exponent scales by the literal's base, not by ten: 2#1#E8 is 256.
    value *= std::pow(double(base), double(sign * exponent));
  }
  return value;
}

}  // namespace

// Reports 0 for whatever text it gets. Each output may be null if the caller doesn't want it, and
// without a store the type is null.
int exp_NumericLiteral(const char *text, AcDeclEntity **type, int16_t *kind, double *value) {
  ALDatabase *store = exp_Store();
  AcDeclEntity *universalInteger = store ? store->universalInteger : nullptr;
  AcDeclEntity *universalFloat = store ? store->universalFloat : nullptr;
  AcDeclEntity *t = universalInteger;
  // Kind 3 goes with the universal integer and kind 1 with the universal float. Only a point
  // switches between them, so 1E3 keeps the integer type.
  int16_t k = 3;
  double v = 0.0;
  const char *literal = text ? text : "";
  const char delimiter = std::strchr(literal, '#') ? '#' : std::strchr(literal, ':') ? ':' : '\0';
  if (delimiter) {
    bool real = false;
    v = basedValue(literal, delimiter, &real);
    if (real) {
      t = universalFloat;
      k = 1;
    }
  } else {
    std::string copy;
    for (const char *p = literal; *p; p++) {
      // Underscores are dropped before the conversion: 1_000.5 is converted as 1000.5.
      if (*p == '_') continue;
      if (*p == '.') {
        t = universalFloat;
        k = 1;
      }
      copy += *p;
    }
    v = strToDouble(copy.c_str());
  }
  if (type) *type = t;
  if (kind) *kind = k;
  if (value) *value = v;
  return 0;
}
