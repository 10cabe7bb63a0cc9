// A null-terminated array of texts that a module hands out and keeps until
// it hands out the next one. It holds copies, so the array stays readable
// while the records it was made from change.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct TextArray {
  std::vector<std::string> texts;
  std::vector<const char *> pointers;

  const char *const *set(std::vector<std::string> values) {
    texts = std::move(values);
    pointers.clear();
    for (const std::string &t : texts) pointers.push_back(t.c_str());
    pointers.push_back(nullptr);
    return pointers.data();
  }
};
