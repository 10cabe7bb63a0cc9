// Graph view defaults from the preferences file.
#include "gui/graph_defaults.h"

#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "gui/settings_file.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_registry.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> viewNames() {
  const char *const *names = nullptr;
  const int *flags = nullptr;
  int count = 0;
  viewListGetNameStrs(&names, &flags, &count);
  std::vector<std::string> list;
  // A null name is kept as an empty entry, because guiGraphDefaultsApply derives the view's number
  // from its position in this list.
  for (int i = 0; names && i < count; i++) list.push_back(names[i] ? names[i] : "");
  return list;
}

// With name0=A, valu0=B, name1=C and name3=D the result is (A,B) and (C,C): name1 has no value,
// and the missing name2 ends the loop before name3.
Pairs pairsOf(SettingsFile *preferences, const std::string &view) {
  Pairs pairs;
  if (!preferences) return pairs;
  std::string name, value;
  for (int n = 0; preferences->getText(view.c_str(), ("name" + std::to_string(n)).c_str(), &name); n++) {
    if (!preferences->getText(view.c_str(), ("valu" + std::to_string(n)).c_str(), &value)) value = name;
    pairs.emplace_back(name, value);
  }
  return pairs;
}

}  // namespace

void guiGraphDefaultsApply(SettingsFile *preferences) {
  // This comes first so that a "Level" pair stored for a view can still replace it.
  configFileOptionSetAll("Level", "1 Level");
  const std::vector<std::string> views = viewNames();
  for (size_t i = 0; i < views.size(); i++) {
    const Pairs pairs = pairsOf(preferences, views[i]);
    if (pairs.empty()) continue;
    // These pointers lead into the strings of `pairs`, which must stay unchanged until the call
    // below returns.
    std::vector<const char *> names, values;
    for (const auto &[name, value] : pairs) {
      names.push_back(name.c_str());
      values.push_back(value.c_str());
    }
    // Views are numbered from 1 here, so list entry 0 is view 1.
    configFileOptionSetValues(int(i) + 1, names.data(), values.data(), int(pairs.size()));
  }
}

char *guiGraphDefaultsPreferenceString(SettingsFile *preferences) {
  std::string text;
  for (const std::string &view : viewNames())
    for (const auto &[name, value] : pairsOf(preferences, view)) text += "[" + view + "]" + name + "=" + value + ";";
  return text.empty() ? nullptr : memString(text.c_str(), "guiGraphDefaultsPreferenceString");
}
