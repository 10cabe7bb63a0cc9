// Death-test support for the process-global base modules (mem, sysmem, debug):
// each case runs in a forked child with its own settings, inside a temporary
// folder that the parent reads afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "base/debug.h"
#include "tests/base/test_support.h"

class ChildSandbox {
 public:
  // In the child: work in the folder, send standard output to the death test's
  // stderr, and record "-DEBUG" settings as a program's command line would.
  void enter(std::initializer_list<const char *> settings) const {
    if (chdir(dir_.path().c_str()) != 0) std::_Exit(99);
    dup2(2, 1);
    std::vector<char *> argv{const_cast<char *>("test")};
    for (const char *s : settings) {
      argv.push_back(const_cast<char *>("-DEBUG"));
      argv.push_back(const_cast<char *>(s));
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(argv.size()) - 1;
    debugArgs(&argc, argv.data());
  }

  // In the child: remember a value for the parent (written at once, so it
  // survives a fatal stop that follows).
  static void note(unsigned long long value) {
    FILE *f = std::fopen("values.txt", "a");
    std::fprintf(f, "%llu\n", value);
    std::fclose(f);
  }
  static void note(const void *p) { note(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p))); }

  // In the child: end without exit-time work (the leak checker would report
  // the blocks a case leaves behind on purpose).
  [[noreturn]] static void leave(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
  }

  std::string read(const char *name) const { return readFile(dir_.at(name)); }

  std::vector<unsigned long long> values() const {
    std::vector<unsigned long long> v;
    std::istringstream in(read("values.txt"));
    for (unsigned long long x; in >> x;) v.push_back(x);
    return v;
  }

 private:
  TempDir dir_;
};

// "x" and the address in upper-case hex without padding, as trace lines print it.
inline std::string hexAddress(unsigned long long value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "x%llX", value);
  return buf;
}
