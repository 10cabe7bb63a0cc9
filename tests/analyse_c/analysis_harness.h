// A whole analysis over a folder of sources, started as the test fixtures
// start the layers: a C++ database in a temporary folder, every source of
// the folder (by extension) as the project's files, include directories and
// definitions, the GNU C configuration the build wrote, then qorcParse with
// a rebuild. The qorc program takes this place for users.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "base/zothome.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

struct AnalysisHarness {
  DbFixture db{4};

  // The build tree, an install home: two folders above the test program.
  static std::string buildHome() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
  }

  // Every file below each folder with one of the extensions, sorted.
  static std::vector<std::string> sourcesOf(const std::vector<std::string> &folders,
                                            const std::vector<std::string> &extensions) {
    std::vector<std::string> out;
    for (const std::string &folder : folders)
      for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), entry.path().extension().string()) != extensions.end())
          out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The project's settings: its files, include directories and definitions ("NAME" or "NAME=value").
  void project(const std::vector<std::string> &sources, const std::vector<std::string> &includes,
               const std::vector<std::string> &defines = {}, int cacheInclude = 1) {
    zothomeSet(buildHome().c_str());
    auto pointers = [](const std::vector<std::string> &texts) {
      std::vector<const char *> p;
      for (const std::string &t : texts) p.push_back(t.c_str());
      p.push_back(nullptr);
      return p;
    };
    std::vector<const char *> s = pointers(sources), i = pointers(includes), d = pointers(defines);
    cProjSetSources(s.data(), int(sources.size()));
    cProjSetIncludes(i.data(), int(includes.size()), nullptr);
    cProjSetDefines(d.data(), int(defines.size()), nullptr);
    cProjSetCacheInclude(cacheInclude);
    ASSERT_EQ(cProjWrite(), 0);
  }

  // One rebuild; its status. The host's messages stay in HostLog::events.
  int analyse() {
    HostLog::clear();
    return qorcParse(HostLog::callback, 1, nullptr);
  }

  // The messages of one code, as "file:line text".
  static std::vector<std::string> messages(int code) {
    std::vector<std::string> out;
    for (const HostEvent &e : HostLog::events)
      if (e.code == code) out.push_back(e.file + ":" + std::to_string(e.line) + " " + e.text);
    return out;
  }
};
