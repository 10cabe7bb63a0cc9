// A getter's own copy of what it hands out. The settings interface reuses one
// buffer per typed operation, and callers hold several getters' results at
// once, so each getter keeps its result in a held value of its own that its
// next call replaces.
#pragma once

#include <optional>
#include <string>
#include <vector>

// One getter's copy of a text; a null text stays null.
struct HeldText {
  std::optional<std::string> text;
  const char *Keep(const char *value) {
    text.reset();
    if (value) text = value;
    return text ? text->c_str() : nullptr;
  }
};

// One getter's copy of a list, NULL-terminated; null entries stay null.
struct HeldList {
  std::vector<std::optional<std::string>> texts;
  std::vector<const char *> pointers;
  const char **Keep(const char *const *list, int count) {
    texts.clear();
    pointers.clear();
    if (!list) return nullptr;
    for (int i = 0; i < count; i++) texts.emplace_back(list[i] ? std::optional<std::string>(list[i]) : std::nullopt);
    for (const auto &t : texts) pointers.push_back(t ? t->c_str() : nullptr);
    pointers.push_back(nullptr);
    return pointers.data();
  }
  void Cut(int count) {  // keeps the first count entries
    if (count >= Count()) return;
    texts.resize(size_t(count));
    pointers.resize(size_t(count));
    pointers.push_back(nullptr);
  }
  int Count() const { return int(texts.size()); }
};
