// Runs the built qorc in a folder and collects what it writes and its exit code.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/base/test_support.h"

struct QorcResult {
  int code;
  std::string out;  // standard output and standard error
};

// In a forked child: becomes qorc run in the folder with the arguments.
[[noreturn]] inline void execQorc(const std::string &folder, const std::vector<std::string> &args) {
  if (chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char *> argv{const_cast<char *>(QORC_PROGRAM)};
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execv(QORC_PROGRAM, argv.data());
  _exit(125);
}

inline QorcResult qorc(const std::string &folder, const std::vector<std::string> &args) {
  ChildOutput child = runInChild([&] { execQorc(folder, args); }, true);
  return {WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1, child.out};
}
