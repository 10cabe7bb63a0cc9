// The GNAT runtime's Ada 95 part as an Ada 95 project for the Ada benchmarks: a
// database in a folder of its own, a Standard folder holding a small package
// Standard, the runtime's files as sources in place; and each file's record
// written as an analysis writes it, so that a later update finds it unchanged.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ada/front/front_services.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"
#include "tests/ada/ada_sources.h"
#include "tests/base/test_support.h"

// The services supplied and the database layer started, once per process; then a new folder.
inline std::string adaBenchFolder() {
  static bool started = false;
  if (!started) {
    qdb_pServicesSupply();
    adafront_ServicesSupply();
    qdb_Init(nullptr);
    started = true;
  }
  char pattern[] = "/tmp/qorvex-bench-XXXXXX";
  return mkdtemp(pattern);
}

struct AdaRuntimeProject {
  std::string folder;
  AdaRuntimeProject() {
    folder = adaBenchFolder();
    std::filesystem::create_directories(folder + "/std");
    // Older than any update: a file written in the second an update begins is stored as changed.
    writeOldFile(folder + "/std/standard.ads", "package Standard is type Integer is range -10 .. 10; end Standard;\n");
    const std::string db = folder + "/runtime.qdb";
    adaProjDbCreate(db.c_str(), 2, (folder + "/std").c_str());
    qdbDbOpen(db.c_str());
    for (const std::string &path : adaRuntimeAda95Files()) adaProjSourceAdd(path.c_str(), nullptr);
  }
  ~AdaRuntimeProject() {
    qdbDbClose();
    qdb_pProjectRelease();
    std::filesystem::remove_all(folder);
  }
  AdaRuntimeProject(const AdaRuntimeProject &) = delete;
  AdaRuntimeProject &operator=(const AdaRuntimeProject &) = delete;
  // The records of every source (the Standard package's among them) and the settings (the ordering's
  // stored lists) written in an update of their own; then the database closed and opened again, as
  // by the next process.
  void writeRecords() {
    if (qdbDbUpdateBegin() != 0) return;
    const char **sources = nullptr;
    const int count = adaProjGetSources(&sources, nullptr, 1);
    for (int i = 0; i < count; i++)
      if (qdbWriteFileBegin(sources[i], nullptr, 260, 2)) qdbWriteFileEnd();
    adaProjWrite();
    qdbDbUpdateEnd();
    qdbDbClose();
    qdb_pProjectRelease();
    qdbDbOpen((folder + "/runtime.qdb").c_str());
  }
};
