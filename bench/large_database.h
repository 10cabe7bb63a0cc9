// The database of the main road at full size: 1000 files, 200k entities and 2M
// stored references (1M written, each with its inverse), generated through the
// writer once per process in a child (so its memory stays out of the process's
// peak) into a temporary folder removed at exit.
//
//   large_database::generate();   // then open large_database::path
#pragma once

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "tests/qdb/writer_file.h"

namespace large_database {

inline constexpr int kLangCpp = 4;
inline constexpr int kFiles = 1000, kEntitiesPerFile = 200, kReferencesPerFile = 2000;  // stored, inverses included

inline std::string dir, path;

inline std::string fileName(int k) {
  char name[32];
  snprintf(name, sizeof name, "/f%04d.c", k);
  return dir + name;
}

// One code file: its own entity, functions <prefix><k>_<i> each defined by the
// file, and calls among them up to the reference count.
inline int writeFile(int k, const char *prefix) {
  const int functions = kEntitiesPerFile - 1;
  return writeFunctions(fileName(k), prefix + std::to_string(k) + "_", functions, kReferencesPerFile / 2 - functions);
}

inline void removeDatabase() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

inline void generate() {
  if (!dir.empty()) return;
  qorvexStart(nullptr);
  char pattern[] = "/tmp/qdbdbbenchXXXXXX";
  if (!mkdtemp(pattern)) abort();
  dir = pattern;
  path = dir + "/large.qdb";
  atexit(removeDatabase);
  pid_t pid = fork();
  if (pid < 0) abort();
  if (pid == 0) {
    int status = qdbDbCreate(path.c_str(), kLangCpp);
    if (!status) status = qdbDbOpenNoIndex(path.c_str());
    if (!status) status = qdbDbUpdateBegin();
    for (int k = 0; k < kFiles && !status; k++) status = writeFile(k, "f");
    qdbDbUpdateEnd();
    qdbDbClose();
    _exit(status ? 1 : 0);
  }
  int wstatus = 0;
  if (waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) abort();
}

}  // namespace large_database
