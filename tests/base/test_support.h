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
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  std::string at(const std::string &relative) const { return path_ + "/" + relative; }

  // Removes every folder this process made and still holds: a re-executed
  // child that ends with _Exit runs no destructor, and would leave its own
  // copy of the test's folders behind. Never from a merely forked child,
  // whose folders are its parent's.
  static void removeAllOfThisProcess();

 private:
  static std::set<std::string> &live();
  static void remove(const std::string &path);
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
  explicit Cwd(const std::string &dir);
  ~Cwd();

 private:
  std::filesystem::path old_;
};

// Sets an environment variable for one scope and puts back what it was (or its absence).
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

std::string readFile(const std::string &path);

void writeFile(const std::string &path, const std::string &content);

// A file's modification time in nanoseconds since 1970; -1 when it cannot be read.
long long fileModifiedNs(const std::string &path);

// Moves a file's modification time some seconds back. An analysis keeps a file whose time is not
// before the second its update began as changed (an edit within that second could not be told from
// it), so a test that expects a file written just before to stay unchanged dates it back first.
void backdate(const std::string &path, int seconds = 10);
// writeFile, then backdate.
void writeOldFile(const std::string &path, const std::string &content);

// "null" or the text in double quotes. Built by appending: "\"" + std::string(...)
// trips a false -Wrestrict in GCC 12.
std::string shown(const char *text);

// The text with every "@" replaced by the folder (a fixture folder, in tables of cases).
std::string withFolder(const std::string &text, const std::string &folder);

// A finished child: its process id, its wait status and all it wrote.
struct ChildOutput {
  pid_t pid;
  int status;
  std::string out;
};

// Runs body in a forked child whose standard output (and, with alsoStderr,
// standard error) goes into a pipe, and waits for the child. The body ends the
// child itself (_exit or exec); one that returns ends it with status 127.
ChildOutput runInChild(const std::function<void()> &body, bool alsoStderr = false);
