// The GUI's path searches where users wait: guiPathRealCase over 5,000 paths
// in 50 folders of 100 files (spelled as stored, and all in another letter
// case: the GUI project runs it over every source of an old project as it
// opens), and guiFindFiles on a folder of 20,000 files with the seven default
// C/C++ patterns.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mem.h"
#include "gui/file_search.h"

namespace {

namespace fs = std::filesystem;

std::string freshFolder(const char *name) {
  std::string pattern = (fs::temp_directory_path() / name).string() + "-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void touch(const std::string &path) {
  int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd >= 0) close(fd);
}

// Every path of the tree below root, with the part below root in upper case when asked.
std::vector<std::string> realCaseTree(const std::string &root, bool upper) {
  std::vector<std::string> paths;
  char name[64];
  for (int d = 0; d < 50; d++) {
    std::snprintf(name, sizeof name, "/Folder%d", d);
    fs::create_directories(root + name);
    for (int f = 0; f < 100; f++) {
      std::string relative = name + std::string("/Source") + std::to_string(f) + ".c";
      touch(root + relative);
      if (upper)
        for (char &c : relative) c = char(std::toupper(static_cast<unsigned char>(c)));
      paths.push_back(root + relative);
    }
  }
  return paths;
}

void BM_PathRealCase(benchmark::State &state) {
  std::string root = freshFolder("qorvex-realcase");
  std::vector<std::string> paths = realCaseTree(root, state.range(0) != 0);
  for (auto _ : state) {
    int changed = 0;
    for (const std::string &path : paths) {
      char *result = nullptr;
      changed += guiPathRealCase(path.c_str(), &result);
      memFree(result, "bench");
    }
    benchmark::DoNotOptimize(changed);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_PathRealCase)->Arg(0)->Arg(1)->ArgName("otherCase")->Unit(benchmark::kMillisecond);

void BM_FindFiles(benchmark::State &state) {
  std::string root = freshFolder("qorvex-findfiles");
  const char *extensions[] = {".c", ".h", ".cpp", ".txt", ".hpp"};
  for (int f = 0; f < 20000; f++) touch(root + "/file" + std::to_string(f) + extensions[f % 5]);
  const std::vector<std::string> patterns = {"*.c", "*.cpp", "*.cxx", "*.cc", "*.h", "*.hpp", "*.hxx"};
  for (auto _ : state) {
    std::vector<std::string> found;
    guiFindFiles(root.c_str(), found, patterns);
    benchmark::DoNotOptimize(found.data());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_FindFiles)->Unit(benchmark::kMillisecond);

}  // namespace
