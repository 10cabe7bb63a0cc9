// Finds the GNAT runtime's sources through the compiler that ships them
// ("gcc -print-file-name=adainclude", run without a shell) and lists them.
#include "tests/ada/ada_sources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/base/test_support.h"

namespace {

std::string adaIncludeDir() {
  const ChildOutput child = runInChild([] {
    execlp("gcc", "gcc", "-print-file-name=adainclude", static_cast<char *>(nullptr));
    // Reached only when execlp fails; the nonzero status makes adaIncludeDir return an empty
    // string.
    _exit(127);
  });
  if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) return "";
  // gcc ends its output with a newline, which would otherwise become part of the path and fail the
  // directory test.
  std::string dir = child.out;
  while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
  // Without the package gcc echoes the bare name back.
  std::error_code error;
  if (dir.empty() || dir.front() != '/' || !std::filesystem::is_directory(dir, error)) return "";
  return dir;
}

std::vector<std::string> listSources() {
  std::vector<std::string> files;
  const std::string dir = adaIncludeDir();
  if (dir.empty()) return files;
  // With an error_code, a directory that cannot be opened gives an empty loop instead of an
  // exception.
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(dir, error)) {
    const std::string ext = entry.path().extension().string();
    if ((ext == ".ads" || ext == ".adb") && entry.is_regular_file(error)) files.push_back(entry.path().string());
  }
  // Directory iteration order is unspecified; sorting keeps the list repeatable between runs.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

const std::vector<std::string> &adaRuntimeFiles() {
  // Built on the first call, so gcc runs once per process; an empty result is kept too.
  static const std::vector<std::string> files = listSources();
  return files;
}

bool adaRuntimeRequired() {
  const char *ci = std::getenv("CI");
  // Only the exact text "true" counts: CI=1 or an unset CI gives false.
  return ci && std::string(ci) == "true";
}

const std::vector<std::string> &adaRuntimeAda95Files() {
  static const std::vector<std::string> files = [] {
    std::set<std::string> names;
    std::istringstream list(readFile(std::string(QORVEX_TEST_FIXTURES) + "/ada/runtime_ada95.txt"));
    std::string name;
    while (std::getline(list, name))
      if (!name.empty() && name[0] != '#') names.insert(name);
    std::vector<std::string> paths;
    // Walking the sorted runtime list keeps its order. Only the last path component is compared,
    // so /x/a.ads matches a listed a.ads, and listed names with no such file are dropped.
    for (const std::string &path : adaRuntimeFiles())
      if (names.count(std::filesystem::path(path).filename().string())) paths.push_back(path);
    return paths;
  }();
  return files;
}
