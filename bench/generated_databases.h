// Databases that benchmarks generate through the writer once per process, in
// one temporary folder removed at exit, and open by name as they need them.
//
//   generatedDatabaseUse("calls", 2, writeCallGraph);  // an Ada 95 database, written on first use
//   std::string text = generatedDatabaseDir() + "/calls.txt";
//   QdbEntity *hub = generatedDatabaseEntity("hub");   // the open database's one entity of that name
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/lookup.h"
#include "qdb/store/status.h"

// The folder of the databases ("qorvex-bench-XXXXXX" below the temporary folder), made on first call.
inline const std::string &generatedDatabaseDir() {
  static std::string dir;
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    atexit([] {
      qdbDbClose();
      std::error_code ignored;
      std::filesystem::remove_all(generatedDatabaseDir(), ignored);
    });
  }
  return dir;
}

// Opens the named database of a language code, writing it within one update on first use.
inline void generatedDatabaseUse(const std::string &name, int languageCode, void (*write)()) {
  static std::string current;
  if (current == name) return;
  qorvexStart(nullptr);
  qdbDbClose();
  std::string path = generatedDatabaseDir() + "/" + name + ".qdb";
  if (!std::filesystem::exists(path)) {
    if (qdbDbCreate(path.c_str(), languageCode) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
    write();
    qdbDbUpdateEnd();
    qdbDbClose();
  }
  if (qdbDbOpen(path.c_str()) != QDB_OK) abort();
  current = name;
}

// The open database's one entity of that name; a benchmark without it measures nothing, so it aborts.
inline QdbEntity *generatedDatabaseEntity(const char *name) {
  QdbEntity **found = nullptr;
  int32_t count = 0;
  qdbLookupEntity(name, nullptr, 0, &found, &count);
  QdbEntity *entity = count == 1 ? found[0] : nullptr;
  qdbListEntityFree(found);
  if (!entity) abort();
  return entity;
}
