// A getter's own copy of what it hands out. The settings interface reuses one
// buffer per typed operation, and callers hold several getters' results at
// once, so each getter keeps its result in a held value of its own that its
// next call replaces.
#pragma once

#include <string>
#include <vector>

#include "base/text_array.h"

// One getter's copy of a text; a null text stays null.
struct HeldText {
  std::string text;
  bool held = false;  // a text, not null (a std::optional here made GCC 12 warn falsely when inlined)
  const char *Keep(const char *value) {
    held = value != nullptr;
    text = value ? value : "";
    return held ? text.c_str() : nullptr;
  }
};

// One getter's copy of a list, NULL-terminated; null entries stay null.
using HeldList = TextArray;
