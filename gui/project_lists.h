// Copies between the settings layer's text arrays and the project object's
// lists, for the project object's own files.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> guiTextsOf(const char *const *list, int count) {
  std::vector<std::string> texts;
  for (int i = 0; list && i < count; i++) texts.emplace_back(list[i] ? list[i] : "");
  return texts;
}

// Pointers into the texts, valid while they are unchanged.
inline std::vector<const char *> guiPointersOf(const std::vector<std::string> &texts) {
  std::vector<const char *> pointers;
  for (const std::string &text : texts) pointers.push_back(text.c_str());
  return pointers;
}
