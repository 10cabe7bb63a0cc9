// A new Ada project as a user makes one: the database in a folder of its own and the predefined
// library of the install home (the build tree), or of a folder given instead; no other source.
#pragma once

#include <filesystem>
#include <string>

#include "base/zothome.h"
#include "bench/ada_runtime_project.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"

struct AdaLibraryProject {
  std::string folder = adaBenchFolder();
  int files = 0;  // the library's sources in the project
  explicit AdaLibraryProject(int version, const char *library = nullptr) {
    qorvexStart(nullptr);
    zothomeSet(QORVEX_BUILD_HOME);
    const std::string db = folder + "/library.qdb";
    adaProjDbCreate(db.c_str(), version, library);
    qdbDbOpen(db.c_str());
    const char **sources = nullptr;
    files = adaProjGetSources(&sources, nullptr, 1);
  }
  ~AdaLibraryProject() {
    qdbDbClose();
    qdb_pProjectRelease();
    std::filesystem::remove_all(folder);
  }
  AdaLibraryProject(const AdaLibraryProject &) = delete;
  AdaLibraryProject &operator=(const AdaLibraryProject &) = delete;
};
