// View options: the options a view offers (how many levels a tree shows, the
// scale, which subview), each with its allowed text values in declaration
// order and one current value. OPTION statements of the view files build the
// lists; views, files being read and diagrams each own one list; option
// values (name, value) are the conditions of properties and subviews. Names
// and values compare without case everywhere.
#pragma once

struct LsList;

enum { OPTION_REDRAW = 1, OPTION_RELAYOUT = 2, OPTION_RELOAD = 3 };  // update levels

struct ViewOption {
  char *name;       // as first declared
  int global;       // the "Global" flag, only reported
  int hidden;       // left out of settings and displays; never satisfies a condition
  int updateLevel;  // OPTION_REDRAW, OPTION_RELAYOUT or OPTION_RELOAD (the default)
  LsList *values;   // owned texts, in declaration order
  char *current;    // one of the values, or null
};

struct OptionList {
  LsList *options;  // owned ViewOptions, in the order last declared
};

struct OptionValue {
  char *name;   // owned
  char *value;  // owned, may be null
};

// An OPTION statement: name, value (or null) and the flag words (a list of texts, or null)
// are all taken. Returns a new option value of the name and the value added or found.
OptionValue *optionListAdd(OptionList *list, char *name, char *value, LsList *flags);
OptionList *optionListNew();
void optionListDuplicate(OptionList *list, OptionList **copy);  // deep; an empty list for null
void optionListDestroy(OptionList *list);
void optionDestroy(ViewOption *option);
ViewOption *optionCopy(ViewOption *option);  // deep; the current value points into the copy's values
void optionCBDestroyOption(void *option);    // as an LsList free callback
LsList *optionListItems(OptionList *list);  // null for null

void optionGet(ViewOption *option, char **name, int *global, int *hidden, int *updateLevel, LsList **values,
               char **current);  // outs optional
const char *optionName(ViewOption *option);
const char *optionCurrent(ViewOption *option);  // null for null
void optionSetHidden(ViewOption *option, int hidden);
ViewOption *optionListFind(OptionList *list, const char *name);
ViewOption *optionListFindValue(OptionList *list, OptionValue *value);
ViewOption *optionFind(LsList *options, const char *name);
const char *optionCurrentByName(LsList *options, const char *name);

OptionValue *optionValueNew(ViewOption *option, const char *value);
void optionValueDuplicate(OptionValue *value, OptionValue **copy);  // null for null
void optionValueDestroy(OptionValue *value);
// 1 when the list's first option of the value's name has the value as current (and is not
// hidden, unless hidden options count); 1 for no value, 0 for no list.
int optionValueHolds(OptionValue *value, OptionList *list, int countHidden);
// Makes the value current when it is allowed and not current yet: 1, else 0. found gets the option.
int optionApplyValue(OptionList *list, OptionValue *value, ViewOption **found);
// The first option whose name begins with namePrefix gets its first value beginning with
// valuePrefix; with create, a missing option or value is added. 1 when a value was set.
int optionSetValuePartial(OptionList *list, const char *namePrefix, const char *valuePrefix, int create);

// Arrays ending with null that belong to this module until the same function is called again.
// Names of the options that are not hidden, once each, sorted; "Scale" only with includeScale.
const char *const *optionNames(LsList *options, int includeScale);
const char *const *optionValues(LsList *options, const char *name);  // allowed values; empty when none
