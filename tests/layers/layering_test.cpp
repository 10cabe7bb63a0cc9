// The layer order of the code folders: a file includes only its own folder and
// folders to its left, so that the database never depends on the project
// settings, the settings never on an analyser, and so on up to the programs.
// Tests and benchmarks stand outside the order and may include anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each code folder with its place; folders on one place are siblings and do not include each other.
const std::map<std::string, int> kLayers = {
    {"base", 0},    {"qdb", 1},    {"project", 2}, {"analyse_c", 3}, {"ada", 3},      {"browse", 4},
    {"qgraph", 4},  {"publish", 5}, {"qperl", 6},  {"gui", 6},       {"programs", 7},
};
// Folders outside the order: never included by code.
const std::vector<std::string> kOutside = {"tests", "bench"};
// Code folders whose subfolders keep an order of their own, left to right.
const std::map<std::string, std::vector<std::string>> kInnerLayers = {
    {"ada", {"library", "resolve", "semantics", "front"}},
};

// The place of a subfolder in its folder's inner order, or -1 outside it.
int innerPlace(const std::string &folder, const std::string &subfolder) {
  const auto order = kInnerLayers.find(folder);
  if (order == kInnerLayers.end()) return -1;
  const auto found = std::find(order->second.begin(), order->second.end(), subfolder);
  return found == order->second.end() ? -1 : static_cast<int>(found - order->second.begin());
}

bool isSource(const fs::path &file) {
  static const std::vector<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"};
  return std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end();
}

// "file:line: includes "x/y.h", ..." for every include of a folder the file's folder may not include,
// in path order. Files below a code folder's subfolders belong to the code folder, except where the
// folder orders its subfolders: there a file includes only its own subfolder and those to its left.
std::vector<std::string> layeringFaults(const fs::path &root) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/(([^"/]+)/)?[^"]*")");
  std::vector<std::string> faults;
  for (const auto &[folder, place] : kLayers) {
    if (!fs::is_directory(root / folder)) continue;
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file() && isSource(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
      const fs::path inFolder = fs::relative(file, root / folder);
      const std::string subfolder = std::next(inFolder.begin()) == inFolder.end() ? "" : inFolder.begin()->string();
      const int subPlace = innerPlace(folder, subfolder);
      std::ifstream in(file);
      std::string line;
      for (int number = 1; std::getline(in, line); number++) {
        if (line.find("include") == std::string::npos) continue;  // the regular expression is slow
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        const auto layer = kLayers.find(target);
        std::string why;
        if (layer != kLayers.end() && target != folder && layer->second >= place)
          why = target + " is not to the left of " + folder;
        else if (std::find(kOutside.begin(), kOutside.end(), target) != kOutside.end())
          why = "code never includes " + target + "/";
        else if (target == folder && subPlace >= 0 && innerPlace(folder, match[3]) > subPlace)
          why = folder + "/" + std::string(match[3]) + " is not to the left of " + folder + "/" + subfolder;
        if (!why.empty())
          faults.push_back(fs::relative(file, root).string() + ":" + std::to_string(number) + ": includes \"" +
                           std::string(match[0]).substr(line.find('"') + 1) + ", " + why);
      }
    }
  }
  return faults;
}

std::string listed(const std::vector<std::string> &faults) {
  std::string text;
  for (const std::string &fault : faults) text += fault + "\n";
  return text;
}

TEST(Layering, EveryCodeFolderIncludesOnlyFoldersToItsLeft) {
  const fs::path root = fs::path(QORVEX_TEST_FIXTURES).parent_path().parent_path();
  ASSERT_TRUE(fs::is_directory(root / "qdb")) << root;
  const std::vector<std::string> faults = layeringFaults(root);
  EXPECT_TRUE(faults.empty()) << listed(faults);
}

// A small tree with one include to the right (qdb/db.cpp, line 4), one to the right inside ada/
// (ada/library/store.cpp, line 4), includes to the left, within a folder and from a subfolder, and
// tests and benchmarks that include the programs.
TEST(Layering, TheCheckNamesTheFileAndLineOfAnIncludeToTheRight) {
  const std::vector<std::string> faults = layeringFaults(fs::path(QORVEX_TEST_FIXTURES) / "layering");
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "ada/library/store.cpp:4: includes \"ada/semantics/actions.h\", ada/semantics is not to "
                        "the left of ada/library",
                        "qdb/db.cpp:4: includes \"project/settings.h\", project is not to the left of qdb"}))
      << listed(faults);
}

TEST(Layering, SiblingsAndTheFoldersOutsideTheOrderAreRefused) {
  TempDir temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "qgraph");
  fs::create_directories(root / "ada/library");
  std::ofstream(root / "qgraph/view.cpp") << "#include \"qgraph/view.h\"\n#include \"browse/fields.h\"\n";
  std::ofstream(root / "ada/library/unit.h") << "// an Ada unit\n  #  include \"analyse_c/parser.h\"\n"
                                             << "#include \"tests/base/test_support.h\"\n";
  const std::vector<std::string> faults = layeringFaults(root);
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "ada/library/unit.h:2: includes \"analyse_c/parser.h\", analyse_c is not to the left of ada",
                        "ada/library/unit.h:3: includes \"tests/base/test_support.h\", code never includes tests/",
                        "qgraph/view.cpp:2: includes \"browse/fields.h\", browse is not to the left of qgraph",
                    }))
      << listed(faults);
}

}  // namespace
