// View options. An option's values list owns its texts and `current` points
// at one of them, so copies re-point the current value into the copied list.
// The arrays handed out by optionNames and optionValues hold copies of the
// texts, so they stay readable when the options change before the next call.
#include "qgraph/view_options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/text_array.h"

namespace {

// The zeroed memory leaves a new option with no current value and both flags clear, so only the
// name, the update level and the empty list need setting. The name is copied and the caller keeps
// its own text. The caller must put the option into a list or destroy it.
ViewOption *optionNew(const char *name) {
  auto *option = static_cast<ViewOption *>(memAllocZero(sizeof(ViewOption), "optionNew"));
  option->name = memString(name ? name : "", "optionNew");
  option->updateLevel = OPTION_RELOAD;
  option->values = lsCBNew(lsCBFree);
  return option;
}

// The allowed value equal to the text without case, or null.
char *allowedValue(ViewOption *option, const char *value) {
  for (LsElement *e = option->values->first; e; e = e->next)
    if (strICmp(static_cast<char *>(e->datum), value) == 0) return static_cast<char *>(e->datum);
  return nullptr;
}

// Flags apply in list order, so of two that contradict each other the later wins: "Hidden" then
// "Nohidden" ends visible. Unknown words are ignored. isDefault is only ever set to true, so the
// caller has to start it as false.
void applyFlags(ViewOption *option, LsList *flags, bool *isDefault) {
  for (LsElement *e = flags ? flags->first : nullptr; e; e = e->next) {
    const char *flag = static_cast<const char *>(e->datum);
    if (strICmp(flag, "Global") == 0) option->global = 1;
    else if (strICmp(flag, "Noglobal") == 0) option->global = 0;
    else if (strICmp(flag, "Hidden") == 0) option->hidden = 1;
    else if (strICmp(flag, "Nohidden") == 0) option->hidden = 0;
    else if (strICmp(flag, "Default") == 0) *isDefault = true;
    else if (strICmp(flag, "Reload") == 0) option->updateLevel = OPTION_RELOAD;
    else if (strICmp(flag, "Relayout") == 0) option->updateLevel = OPTION_RELAYOUT;
    else if (strICmp(flag, "Redraw") == 0) option->updateLevel = OPTION_REDRAW;
  }
}

}  // namespace

OptionList *optionListNew() {
  auto *list = static_cast<OptionList *>(memAlloc(sizeof(OptionList), "optionListNew"));
  // The callback lets lsDestroy free each option with its name and values, so destroying the list
  // is enough.
  list->options = lsCBNew(optionCBDestroyOption);
  return list;
}

// Finds or creates the option, puts it at the end of the list, applies the flags and then adds or
// reuses the value. The caller owns the returned option value and releases it with
// optionValueDestroy.
OptionValue *optionListAdd(OptionList *list, char *name, char *value, LsList *flags) {
  // The three arguments are freed here too, because callers give them away on every path.
  if (!list) {
    memFree(name, "optionListAdd");
    memFree(value, "optionListAdd");
    lsDestroy(flags);
    return nullptr;
  }
  ViewOption *option = optionListFind(list, name);
  if (option) {
    int32_t position = 1;  // a redeclared option moves to the end
    // The loop needs no end test: the option was just found in this same list.
    for (LsElement *e = list->options->first; e->datum != option; e = e->next) position++;
    // Removed without a free callback, since the same option is appended again below.
    lsCBRemove(list->options, position, nullptr);
  } else {
    option = optionNew(name);
  }
  lsAdd(list->options, LS_LAST, option);
  // Freed only now, after the lookup and optionNew have read it. A redeclared option keeps the
  // spelling of its first declaration.
  memFree(name, "optionListAdd");

  // Visibility starts afresh with each statement, whereas global and updateLevel keep what earlier
  // statements gave them unless a flag changes them.
  option->hidden = 0;
  bool isDefault = false;
  applyFlags(option, flags, &isDefault);
  lsDestroy(flags);

  // Without a value, and with values already listed, the statement adds none and the result
  // carries the current one.
  const char *chosen = option->current;
  if (value || lsEmpty(option->values)) {
    // The inner call has a value and so goes no deeper. It adds "Off", which becomes current
    // because nothing was, and its result is not needed. "On" follows below: current stays "Off"
    // unless the flags held "Default", yet the returned value is "On".
    if (!value) {
      // A bare OPTION offers "Off" and "On", "Off" first.
      optionValueDestroy(optionListAdd(list, memString(option->name, "optionListAdd"),
                                       memString("Off", "optionListAdd"), nullptr));
      value = memString("On", "optionListAdd");
    }
    char *stored = allowedValue(option, value);
    if (stored) {
      memFree(value, "optionListAdd");
    } else {
      stored = value;
      lsAdd(option->values, LS_LAST, stored);
    }
    // The first value becomes current by itself, a later one only with "Default". After "2" and
    // then "3" without the flag, current is "2" while the returned value says "3".
    if (isDefault || !option->current) option->current = stored;
    chosen = stored;
  }
  return optionValueNew(option, chosen);
}

ViewOption *optionCopy(ViewOption *option) {
  if (!option) return nullptr;
  ViewOption *twin = optionNew(option->name);
  twin->global = option->global;
  twin->hidden = option->hidden;
  twin->updateLevel = option->updateLevel;
  for (LsElement *v = option->values->first; v; v = v->next) {
    char *text = memString(static_cast<char *>(v->datum), "optionCopy");
    lsAdd(twin->values, LS_LAST, text);
    // Compared by address, since current is one of the list's own texts. Without a current value
    // nothing matches and the twin's stays null.
    if (v->datum == option->current) twin->current = text;
  }
  return twin;
}

void optionCBDestroyOption(void *option) { optionDestroy(static_cast<ViewOption *>(option)); }

void optionListDuplicate(OptionList *list, OptionList **copy) {
  OptionList *result = optionListNew();
  for (LsElement *e = list ? list->options->first : nullptr; e; e = e->next)
    lsAdd(result->options, LS_LAST, optionCopy(static_cast<ViewOption *>(e->datum)));
  *copy = result;
}

void optionListDestroy(OptionList *list) {
  if (!list) return;
  lsDestroy(list->options);
  memFree(list, "optionListDestroy");
}

void optionDestroy(ViewOption *option) {
  if (!option) return;
  // This frees the current value as well, which is one of these texts and must not be freed
  // separately.
  lsDestroy(option->values);
  memFree(option->name, "optionDestroy");
  memFree(option, "optionDestroy");
}

LsList *optionListItems(OptionList *list) { return list ? list->options : nullptr; }

void optionGet(ViewOption *option, char **name, int *global, int *hidden, int *updateLevel, LsList **values,
               char **current) {
  // With no option the outs stay untouched, so callers have to preset them. The texts and the list
  // handed out still belong to the option.
  if (!option) return;
  if (name) *name = option->name;
  if (global) *global = option->global;
  if (hidden) *hidden = option->hidden;
  if (updateLevel) *updateLevel = option->updateLevel;
  if (values) *values = option->values;
  if (current) *current = option->current;
}

const char *optionName(ViewOption *option) { return option ? option->name : nullptr; }
const char *optionCurrent(ViewOption *option) { return option ? option->current : nullptr; }

void optionSetHidden(ViewOption *option, int hidden) {
  if (option) option->hidden = hidden ? 1 : 0;
}

ViewOption *optionFind(LsList *options, const char *name) {
  for (LsElement *e = options ? options->first : nullptr; e; e = e->next)
    if (strICmp(static_cast<ViewOption *>(e->datum)->name, name) == 0) return static_cast<ViewOption *>(e->datum);
  return nullptr;
}

ViewOption *optionListFind(OptionList *list, const char *name) { return optionFind(optionListItems(list), name); }

ViewOption *optionListFindValue(OptionList *list, OptionValue *value) {
  return value ? optionListFind(list, value->name) : nullptr;
}

const char *optionCurrentByName(LsList *options, const char *name) { return optionCurrent(optionFind(options, name)); }

OptionValue *optionValueNew(ViewOption *option, const char *value) {
  auto *result = static_cast<OptionValue *>(memAlloc(sizeof(OptionValue), "optionValueNew"));
  result->name = memString(option ? option->name : "", "optionValueNew");
  result->value = memString(value, "optionValueNew");
  return result;
}

void optionValueDuplicate(OptionValue *value, OptionValue **copy) {
  if (!copy) return;
  *copy = nullptr;
  if (!value) return;
  *copy = static_cast<OptionValue *>(memAlloc(sizeof(OptionValue), "optionValueDuplicate"));
  (*copy)->name = memString(value->name, "optionValueDuplicate");
  (*copy)->value = memString(value->value, "optionValueDuplicate");
}

void optionValueDestroy(OptionValue *value) {
  if (!value) return;
  memFree(value->name, "optionValueDestroy");
  memFree(value->value, "optionValueDestroy");
  memFree(value, "optionValueDestroy");
}

int optionValueHolds(OptionValue *value, OptionList *list, int countHidden) {
  // A missing condition holds even without a list, so this test has to come before the one for the
  // list.
  if (!value) return 1;
  if (!list) return 0;
  ViewOption *option = optionListFind(list, value->name);
  if (!option || !option->current || (option->hidden && !countHidden)) return 0;
  return strICmp(option->current, value->value) == 0 ? 1 : 0;
}

// The result 1 means that the current value really changed; 0 covers an unknown option, a refused
// value and one already current. Of these, found is null only for the unknown option.
int optionApplyValue(OptionList *list, OptionValue *value, ViewOption **found) {
  ViewOption *option = optionListFindValue(list, value);
  if (found) *found = option;
  if (!option || !value->value) return 0;
  if (option->current && strICmp(option->current, value->value) == 0) return 0;
  char *allowed = allowedValue(option, value->value);
  if (!allowed) return 0;
  // Points at the option's own text, not at the one in value, which has an owner and a lifetime of
  // its own.
  option->current = allowed;
  return 1;
}

// For an option "Scale" with the values "8pt" and "12pt", the prefixes "sc" and "1" make "12pt"
// current. Hidden options are searched too.
int optionSetValuePartial(OptionList *list, const char *namePrefix, const char *valuePrefix, int create) {
  if (!list) return 0;
  if (!namePrefix) namePrefix = "";
  if (!valuePrefix) valuePrefix = "";
  ViewOption *option = nullptr;
  for (LsElement *e = list->options->first; e && !option; e = e->next)
    if (strPrefixCmpNoCase(namePrefix, static_cast<ViewOption *>(e->datum)->name) == 0)
      option = static_cast<ViewOption *>(e->datum);
  if (!option) {
    if (!create) return 0;
    // The prefix becomes the full name. The new option has no values, so the search below finds
    // nothing and the value is added as well.
    option = optionNew(namePrefix);
    lsAdd(list->options, LS_LAST, option);
  }
  for (LsElement *e = option->values->first; e; e = e->next)
    if (strPrefixCmpNoCase(valuePrefix, static_cast<char *>(e->datum)) == 0) {
      // Reports 1 even when this value was already current, unlike optionApplyValue.
      option->current = static_cast<char *>(e->datum);
      return 1;
    }
  if (!create) return 0;
  char *value = memString(valuePrefix, "optionSetValuePartial");
  lsAdd(option->values, LS_LAST, value);
  option->current = value;
  return 1;
}

const char *const *optionNames(LsList *options, int includeScale) {
  static TextArray names;
  std::vector<std::string> found;
  for (LsElement *e = options ? options->first : nullptr; e; e = e->next) {
    auto *option = static_cast<ViewOption *>(e->datum);
    if (option->hidden || (!includeScale && strICmp(option->name, "Scale") == 0)) continue;
    // Names equal without case count once, in the spelling met first.
    bool seen = std::any_of(found.begin(), found.end(),
                            [&](const std::string &name) { return strICmp(name.c_str(), option->name) == 0; });
    if (!seen) found.emplace_back(option->name);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const std::string &a, const std::string &b) { return strICmp(a.c_str(), b.c_str()) < 0; });
  // The vector ends with this call, so the texts have to move into the static array, which
  // replaces the previous result.
  return names.assign(found);
}

const char *const *optionValues(LsList *options, const char *name) {
  static TextArray values;
  std::vector<std::string> found;
  // An unknown option leaves the vector empty. Values keep their declaration order, unlike the
  // sorted names.
  ViewOption *option = optionFind(options, name);
  for (LsElement *e = option ? option->values->first : nullptr; e; e = e->next)
    found.emplace_back(static_cast<char *>(e->datum));
  return values.assign(found);
}
