// A host for the analyser's tests: a callback that records every message, and
// an optional reaction run inside the callback (as a host's dialog would).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"

struct HostEvent {
  int code;
  std::string file;  // "" for null
  int line;
  float fraction;
  std::string text;  // "" for null
  bool hasFile, hasText;
};

struct HostLog {
  static inline std::vector<HostEvent> events;
  static inline std::function<void(const HostEvent &)> reaction;

  static void callback(int code, const char *file, int line, float fraction, const char *text) {
    events.push_back({code, file ? file : "", line, fraction, text ? text : "", file != nullptr, text != nullptr});
    if (reaction) reaction(events.back());
  }
  static void clear() {
    events.clear();
    reaction = nullptr;
  }
  static std::vector<int> codes() {
    std::vector<int> c;
    for (const HostEvent &e : events) c.push_back(e.code);
    return c;
  }
};
