// Runs the built qorc in a folder and collects what it writes and its exit code.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <regex>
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

// qorc's dump of a project without entity numbers, which depend on the order the records were written in;
// the status of the run in *code.
inline std::string dumpWithoutNumbers(const std::string &folder, const std::string &project, int *code) {
  static const std::regex number(R"( \(\d+\)$)", std::regex::multiline);
  QorcResult r = qorc(folder, {project, "-norefresh", "-dump"});
  *code = r.code;
  return std::regex_replace(r.out, number, "");
}

// The first line where two dumps part, with a few lines of each from there.
inline std::string firstDifference(const std::string &a, const std::string &b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) at++;
  size_t line = a.rfind('\n', at);
  line = line == std::string::npos ? 0 : line + 1;
  return "update:\n" + a.substr(line, 600) + "\n---- full analysis:\n" + b.substr(line, 600);
}
