// Options by view number. The handed-out arrays hold copies, so they stay
// readable when options change before the next call.
#include "qgraph/view_option_settings.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "base/text_array.h"
#include "qgraph/view_options.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

namespace {

// The option list of the n-th view, and whether there is an n-th view at all.
bool viewOptions(int n, OptionList **options) {
  // Must come before the count is asked for. View numbers start at 1: with 3 views, 0 and 4 give
  // false and leave *options as it was.
  configInit();
  if (n < 1 || n > viewlogCount()) return false;
  *options = viewlogOptions(n);
  // True vouches only for the number; the list itself may still be null, which
  // configFileOptionSetValues checks for.
  return true;
}

void setValue(OptionList *options, const char *name, const char *value) {
  if (!name || !value) return;
  OptionValue wanted{const_cast<char *>(name), const_cast<char *>(value)};
  optionApplyValue(options, &wanted, nullptr);
}

}  // namespace

void configFileOptionNames(int n, const char *const **names, const char *const **currents, int *count) {
  OptionList *options = nullptr;
  // For a bad view number no output is written, so callers should preset them.
  if (!viewOptions(n, &options)) return;
  // One pair of arrays serves all views: asking for view 2 replaces what was handed out for view
  // 1.
  static TextArray nameArray, currentArray;
  std::vector<std::string> found, values;
  LsList *items = optionListItems(options);
  for (LsElement *e = items ? items->first : nullptr; e; e = e->next) {
    auto *option = static_cast<ViewOption *>(e->datum);
    if (option->hidden) continue;
    found.emplace_back(option->name);
    // An option without a current value gets an empty text, so that both arrays keep the same
    // length and index i means the same option in each.
    values.emplace_back(option->current ? option->current : "");
  }
  if (count) *count = static_cast<int>(found.size());
  if (names) *names = nameArray.assign(found);
  if (currents) *currents = currentArray.assign(values);
}

void configFileOptionNameValues(int n, const char *name, const char *const **values, int *count,
                                const char **current) {
  OptionList *options = nullptr;
  if (!viewOptions(n, &options)) return;
  static TextArray valueArray;
  static std::string currentText;
  // An unknown option name is no error: the count becomes 0 and the array of values is empty.
  ViewOption *option = optionListFind(options, name);
  std::vector<std::string> found;
  for (LsElement *e = option ? option->values->first : nullptr; e; e = e->next)
    found.emplace_back(static_cast<char *>(e->datum));
  if (count) *count = static_cast<int>(found.size());
  // *current stays unwritten when the option is unknown or has no values. Past this test option
  // cannot be null, since a value was found in it.
  if (current && !found.empty()) {
    currentText = option->current ? option->current : "";
    *current = option->current ? currentText.c_str() : nullptr;
  }
  if (values) *values = valueArray.assign(found);
}

void configFileOptionSetValues(int n, const char *const *names, const char *const *values, int count) {
  OptionList *options = nullptr;
  if (!viewOptions(n, &options) || !options) return;
  // A pair with a null name or value is skipped by setValue; the others still apply.
  for (int i = 0; names && values && i < count; i++) setValue(options, names[i], values[i]);
}

void configFileOptionSetAll(const char *name, const char *value) {
  if (!name || !value) return;
  // The comma makes configInit run before the views are counted.
  int views = (configInit(), viewlogCount());
  for (int n = 1; n <= views; n++) configFileOptionSetValues(n, &name, &value, 1);
}

void configOverRideFileDefaultsByPreferenceString(const char *preferences) {
  if (!preferences) return;
  const char *const *names = nullptr;
  const int *flags = nullptr;
  int count = 0;
  viewListGetNameStrs(&names, &flags, &count);
  const char *start = preferences;
  // An entry counts only once a ';' ends it. From "[Calls]Depth=3;[Uses]Depth=4" the first entry
  // is applied and the second is not.
  for (const char *end = strChr(start, ';'); end; start = end + 1, end = strChr(start, ';')) {
    std::string entry(start, end);
    size_t open = entry.find('[');
    if (open == std::string::npos) continue;
    size_t close = entry.find(']', open + 1);
    // Without a closing bracket the option stays empty, and the entry is dropped by the test for
    // empty parts below.
    std::string view = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    std::string option, value;
    if (close != std::string::npos) {
      // The search starts after the bracket, so a view name may itself contain '='. The first '='
      // found splits the entry: "A=B=C" sets A to "B=C".
      size_t equals = entry.find('=', close + 1);
      option = entry.substr(close + 1, equals == std::string::npos ? std::string::npos : equals - close - 1);
      if (equals != std::string::npos) value = entry.substr(equals + 1);
    }
    if (view.empty() || option.empty() || value.empty()) continue;
    // Relies on the name array being in view number order: names[0] belongs to view 1. The first
    // view with the name wins.
    for (int n = 1; n <= count; n++)
      if (strCmp(names[n - 1], view.c_str()) == 0) {
        const char *name = option.c_str(), *text = value.c_str();
        configFileOptionSetValues(n, &name, &text, 1);
        break;
      }
  }
}

void configFileOptionSetByName(const char *viewName, const char *name, const char *value) {
  const char *const *names = nullptr;
  const int *flags = nullptr;
  int count = 0;
  viewListGetNameStrs(&names, &flags, &count);
  // An unknown view name changes nothing.
  for (int n = 1; n <= count; n++)
    if (strCmp(names[n - 1], viewName) == 0) {
      configFileOptionSetValues(n, &name, &value, 1);
      return;
    }
}

int configFileOptionValueIndex(int n, const char *name) {
  OptionList *options = nullptr;
  if (!viewOptions(n, &options)) return 0;
  ViewOption *option = optionListFind(options, name);
  // Positions count from 1, which leaves 0 for an unknown view or option or a current value not in
  // the list. The match is by pointer and not by text: current has to be the very text the list
  // holds.
  int position = 1;
  for (LsElement *e = option ? option->values->first : nullptr; e; e = e->next, position++)
    if (e->datum == option->current) return position;
  return 0;
}

int configScale(int n) {
  OptionList *options = nullptr;
  viewOptions(n, &options);
  ViewOption *option = optionListFind(options, "Scale");
  if (!option || lsEmpty(option->values) || !option->current) return 10;
  const char *p = option->current;
  while (*p == ' ') p++;
  // Takes at most two characters and leaves out a second one that is 'p': "8pt" gives 8, "12pt"
  // gives 12. A current value of blanks only gives 0, not the default 10.
  std::string digits;
  if (*p) digits += *p;
  if (*p && p[1] && p[1] != 'p') digits += p[1];
  return std::atoi(digits.c_str());
}
