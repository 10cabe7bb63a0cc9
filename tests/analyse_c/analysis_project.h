// A whole C/C++ analysis over sources on disk, for tests and benchmarks: the
// layers started as the test fixtures start them, a C++ database made in a
// temporary folder, the sources as the project's files with include
// directories and definitions, the GNU C configuration the build wrote, then
// qorcParse. The qorc program takes this place for users.
//
//   AnalysisProject run;                                     // an empty, open database
//   run.project(AnalysisProject::sourcesOf({dir}, {".c", ".h"}), {dir});
//   int status = run.analyse();                              // a rebuild; messages in AnalysisProject::events
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"

struct AnalysisEvent {
  int code;
  std::string file;
  int line;
  std::string text;
};

class AnalysisProject {
 public:
  static inline std::vector<AnalysisEvent> events;

  AnalysisProject() {
    qorvexStart(nullptr);
    dir_ = (std::filesystem::temp_directory_path() / "qorvex-analysis-XXXXXX").string();
    if (!mkdtemp(dir_.data())) std::abort();
    dbPath_ = dir_ + "/project.qdb";
    qdbDbClose();  // a database a failed test left open
    if (qdbDbCreate(dbPath_.c_str(), 4) != 0 || qdbDbOpen(dbPath_.c_str()) != 0) std::abort();
  }
  ~AnalysisProject() {
    if (qdbDbIsUpdating()) qdbDbUpdateEnd();
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  AnalysisProject(const AnalysisProject &) = delete;
  AnalysisProject &operator=(const AnalysisProject &) = delete;

  const std::string &dir() const { return dir_; }
  const std::string &dbPath() const { return dbPath_; }

  // The build tree, an install home: two folders above the running program.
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

  // The project's settings: its files, include directories and definitions ("NAME" or "NAME=value"),
  // with the include cache on or off; cProjWrite's status.
  int project(const std::vector<std::string> &sources, const std::vector<std::string> &includes,
              const std::vector<std::string> &defines = {}, int cacheInclude = 1, const char *home = nullptr) {
    zothomeSet(home ? home : buildHome().c_str());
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
    return cProjWrite();
  }

  // One run (a rebuild, or only the new, changed and dependent files); qorcParse's status.
  int analyse(int rebuild = 1) {
    events.clear();
    return qorcParse(record, rebuild, nullptr);
  }

  // The messages of one code, as "file:line text".
  static std::vector<std::string> messages(int code) {
    std::vector<std::string> out;
    for (const AnalysisEvent &e : events)
      if (e.code == code) out.push_back(e.file + ":" + std::to_string(e.line) + " " + e.text);
    return out;
  }

 private:
  static void record(int code, const char *file, int line, float, const char *text) {
    events.push_back({code, file ? file : "", line, text ? text : ""});
  }

  std::string dir_, dbPath_;
};
