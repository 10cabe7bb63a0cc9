// A C/C++ project of 10,000 existing sources in 200 folders (current Version,
// so nothing is rewritten when it opens), made once per program in a
// temporary folder that is removed when the program ends.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"

namespace gui_bench_project {

constexpr int kFolders = 200, kFilesPerFolder = 50;

// The temporary folder, removed when the program ends.
struct Folder {
  std::string path;
  ~Folder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};

// A project <tmp>/p.qdc whose sources exist on disk; made once.
inline const std::string &project() {
  static std::string path;
  static Folder made;
  if (!path.empty()) return path;
  qorvexStart(nullptr);
  char folder[] = "/tmp/qorvex-bench-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  made.path = folder;
  path = std::string(folder) + "/p.qdc";
  std::vector<std::string> names;
  for (int d = 0; d < kFolders; d++) {
    const std::string dir = std::string(folder) + "/src" + std::to_string(d);
    mkdir(dir.c_str(), 0755);
    for (int f = 0; f < kFilesPerFolder; f++) {
      names.push_back(dir + "/file" + std::to_string(f) + ".c");
      if (FILE *file = std::fopen(names.back().c_str(), "w")) std::fclose(file);
    }
  }
  std::vector<const char *> pointers;
  for (const std::string &name : names) pointers.push_back(name.c_str());
  if (cProjDbCreate(path.c_str()) != 0 || qdbDbOpenNoIndex(path.c_str()) != 0) std::abort();
  cProjSetSources(pointers.data(), int(pointers.size()));
  cProjSetVersion("1.4 (Build 337)");
  if (cProjWrite() != 0) std::abort();
  qdbDbClose();
  qdb_pProjectRelease();
  return path;
}

}  // namespace gui_bench_project
