// Graph option strings. One scanner reads items for every operation; it
// stops at the terminating null wherever an item is cut short (a final
// backslash, an open quote or an open bracket), so malformed strings never
// fail and never read past their end.
#include "qgraph/option_string.h"

#include <string>

#include "base/allocstr.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/view_options.h"

namespace {

// Reads, edits and builds option text through one scanner, qgr_optionNext, which gives each item
// as pointer ranges into the text and the position of the next. The conversion to a list, the
// lookup and the removal are loops over that scanner, comparing names with sameName. Setting an
// option first removes the old item and then appends the new one.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A blank belongs to a name, so a name may have several words; a tab ends it.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == ' ';
}

const char *skipBlanks(const char *p) {
  while (isBlank(*p)) p++;
  return p;
}

// Equal at full length, without case (or with case).
bool sameName(const char *range, int length, const char *name, bool withCase = false) {
  // Comparing lengths first keeps a prefix from matching: "Lev" does not find "Level".
  if (!name || strLen(name) != length) return false;
  return (withCase ? strNCmp(range, name, length) : strNICmp(range, name, length)) == 0;
}

std::string text(const char *range, int length) { return std::string(range, static_cast<size_t>(length)); }

// The ranges have no terminating null of their own, so they are copied before the call.
void apply(OptionList *list, const QgrOptionItem &item) {
  std::string name = text(item.name, item.nameLength);
  std::string value = text(item.value, item.valueLength);
  optionSetValuePartial(list, name.c_str(), value.c_str(), 1);
}

}  // namespace

// The ranges stay valid only while the string is neither changed nor freed. For "[Call Tree]
// Level=2; Scale=12pt" the first call gives a condition of length 9, the name "Level", the value
// "2" and a next that points at the blank before "Scale".
int qgr_optionNext(const char *position, QgrOptionItem *item) {
  if (!position) return 0;
  const char *p = skipBlanks(position);
  if (!*p) return 0;
  *item = {};
  if (*p == '[') {
    p = skipBlanks(p + 1);
    // Set even for "[]", so an item with an empty condition still counts as conditional.
    item->condition = p;
    while (*p && *p != ']') p++;
    item->conditionLength = static_cast<int>(p - item->condition);
    if (*p) p++;
    p = skipBlanks(p);
  }
  item->name = p;
  while (isNameChar(*p)) p++;
  // The loop above also took the blanks after the name: in "Level = 2" it passes six characters,
  // and the name is five long.
  const char *nameEnd = p;
  while (nameEnd > item->name && nameEnd[-1] == ' ') nameEnd--;
  item->nameLength = static_cast<int>(nameEnd - item->name);
  p = skipBlanks(p);
  item->value = p;
  if (*p == '=') {
    p = skipBlanks(p + 1);
    item->value = p;
    bool quoted = false;
    while (*p && (quoted || *p != ';')) {
      // Steps over the backslash here and over the quote below, so the quote does not switch the
      // quoted state.
      if (*p == '\\' && p[1] == '"') p++;  // an escaped quote
      else if (*p == '"') quoted = !quoted;
      p++;
    }
    const char *valueEnd = p;
    while (valueEnd > item->value && isBlank(valueEnd[-1])) valueEnd--;
    item->valueLength = static_cast<int>(valueEnd - item->value);
  }
  while (*p && *p != ';') p++;
  item->next = *p ? p + 1 : p;
  return 1;
}

OptionList *qgr_optionConvertFromString(const char *string, const char *condition, OptionList *list) {
  QgrOptionItem item;
  // Two passes make the order in the text irrelevant between the groups: "[X] Level=3; Level=2"
  // with condition X applies 2 and then 3.
  for (const char *p = string; qgr_optionNext(p, &item); p = item.next)
    if (!item.condition) apply(list, item);
  if (condition)
    for (const char *p = string; qgr_optionNext(p, &item); p = item.next)
      if (item.condition && sameName(item.condition, item.conditionLength, condition)) apply(list, item);
  return list;
}

const char *qgr_optionLookup(const char *string, const char *name, const char *condition) {
  static char *result = nullptr;
  // The previous result ends here, before the arguments are read, so none of them may point into
  // it.
  memFree(result, "qgr_optionLookup");
  result = nullptr;
  if (!name || !*name) return nullptr;
  QgrOptionItem item;
  const QgrOptionItem *found = nullptr;
  if (condition)
    for (const char *p = string; !found && qgr_optionNext(p, &item); p = item.next)
      if (item.condition && sameName(item.condition, item.conditionLength, condition, true) &&
          sameName(item.name, item.nameLength, name))
        found = &item;
  // The found pointer refers to the one shared item. Testing it before the scanner runs again
  // keeps the match from being overwritten.
  for (const char *p = string; !found && qgr_optionNext(p, &item); p = item.next)
    if (!item.condition && sameName(item.name, item.nameLength, name)) found = &item;
  if (found) result = memStringN(found->value, static_cast<uint32_t>(found->valueLength), "qgr_optionLookup");
  return result;
}

char *qgr_optionConvertToString(OptionList *list) {
  char *string = nullptr;
  LsList *options = optionListItems(list);
  for (LsElement *e = options ? options->first : nullptr; e; e = e->next) {
    auto *option = static_cast<ViewOption *>(e->datum);
    if (option->current) string = qgr_optionSet(string, option->name, option->current);
  }
  return string;
}

char *qgr_optionSet(char *string, const char *name, const char *value) {
  if (!name) return string;
  // The option moves to the end: setting Level to 4 in "Level=2; Scale=3" gives "
  // Scale=3;Level=4".
  string = qgr_optionRemove(string, name);
  // A string that already ends in ";" (the last item was cut) gets no second one: an empty
  // item would set the first option of a list.
  if (string && *string && strEnd(string)[-1] != ';') allocstrTextAppendChar(&string, ';');
  allocstrTextAppend(&string, name);
  if (value && *value) {
    allocstrTextAppendChar(&string, '=');
    allocstrTextAppend(&string, value);
  }
  return string;
}

char *qgr_optionRemove(char *string, const char *name) {
  if (!string || !name) return string;
  QgrOptionItem item;
  for (const char *p = string; qgr_optionNext(p, &item);) {
    if (item.condition || !sameName(item.name, item.nameLength, name)) {
      p = item.next;
      continue;
    }
    char *from = string + (item.name - string);
    // One more than the length, so that the terminating null moves along.
    size_t rest = strLen(item.next) + 1;
    memMove(from, item.next, static_cast<uint32_t>(rest));
    // The following item has slid into this place, so scanning resumes here and repeated names are
    // cut too.
    p = from;
  }
  return string;
}
