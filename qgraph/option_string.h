// Graph option strings: a view's options as one text of items separated by
// ";", each "[condition] name = value" with the condition optional
// ("[Call Tree] Level=2; Scale=12pt"). A value may hold "..." sections in
// which ";" does not end it; a backslash escapes a double quote; quotes and
// backslashes stay part of the value. Names compare without case and match
// only at full length.
#pragma once

struct OptionList;

// One item as ranges of the string.
struct QgrOptionItem {
  const char *condition;  // null when the item has none
  int conditionLength;
  const char *name;       // where the name begins (also of an empty name)
  int nameLength;
  const char *value;
  int valueLength;
  const char *next;       // after the item's ";", or the string's end
};

// Reads the item at the position: 1, or 0 when only blanks and tabs are left.
int qgr_optionNext(const char *position, QgrOptionItem *item);
// Applies the unconditional items and then those of the condition word (without case) by
// prefix, creating missing options and values; returns the list.
OptionList *qgr_optionConvertFromString(const char *string, const char *condition, OptionList *list);
// The value of the first item of that name: of the condition word (with case) when one is
// given and found, else without condition. A buffer of this module until the next call.
const char *qgr_optionLookup(const char *string, const char *name, const char *condition);
char *qgr_optionConvertToString(OptionList *list);  // new text; null when no option has a value
// Replaces or adds one unconditional item; the string (base/mem, or null) is reallocated.
char *qgr_optionSet(char *string, const char *name, const char *value);
char *qgr_optionRemove(char *string, const char *name);  // cuts the unconditional items of the name
