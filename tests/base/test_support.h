// Small helpers shared by the tests: a temporary folder that removes itself,
// whole-file reads and writes, a printable form of a possibly-null text, and
// running code in a forked child whose output the parent collects.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "base/file.h"

// A fresh folder below the system's temporary folder (created atomically),
// removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = std::filesystem::canonical(pattern).string();
    live().insert(path_);
  }
  ~TempDir() {
    remove(path_);
    live().erase(path_);
  }
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  std::string at(const std::string &relative) const { return path_ + "/" + relative; }

  // Removes every folder this process made and still holds: a re-executed
  // child that ends with _Exit runs no destructor, and would leave its own
  // copy of the test's folders behind. Never from a merely forked child,
  // whose folders are its parent's.
  static void removeAllOfThisProcess() {
    for (const std::string &path : live()) remove(path);
  }

 private:
  static std::set<std::string> &live() {
    static std::set<std::string> paths;
    return paths;
  }
  static void remove(const std::string &path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path_;
};

// Chooses a file-name style for one scope and restores the default '/' style.
class FileNameStyle {
 public:
  explicit FileNameStyle(int style) { filNameStyleSet(style); }
  ~FileNameStyle() { filNameStyleSet(FIL_STYLE_SLASH); }
};

// Makes a folder the current directory for one scope.
class Cwd {
 public:
  explicit Cwd(const std::string &dir) : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir); }
  ~Cwd() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// Sets an environment variable for one scope and puts back what it was (or its absence).
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    if (const char *old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

inline std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::string &path, const std::string &content) {
  std::ofstream(path, std::ios::binary) << content;
}

// "null" or the text in double quotes. Built by appending: "\"" + std::string(...)
// trips a false -Wrestrict in GCC 12.
inline std::string shown(const char *text) {
  if (!text) return "null";
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

// The text with every "@" replaced by the folder (a fixture folder, in tables of cases).
inline std::string withFolder(const std::string &text, const std::string &folder) {
  std::string r;
  for (char c : text) r += c == '@' ? folder : std::string(1, c);
  return r;
}

// A finished child: its process id, its wait status and all it wrote.
struct ChildOutput {
  pid_t pid;
  int status;
  std::string out;
};

// Runs body in a forked child whose standard output (and, with alsoStderr,
// standard error) goes into a pipe, and waits for the child. The body ends the
// child itself (_exit or exec); one that returns ends it with status 127.
inline ChildOutput runInChild(const std::function<void()> &body, bool alsoStderr = false) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    if (alsoStderr) dup2(fds[1], 2);
    close(fds[1]);
    body();
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {pid, status, out};
}
