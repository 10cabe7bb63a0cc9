// The generated project of the query benchmarks: 200 C files, each with 400
// functions and 100 objects, 2,000 calls and about 667 sets, so 100,000
// entities and a million stored references (each reference with its inverse).
// Written into the open database within an update that the caller began.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qdb/index/writer.h"

namespace generated_project {

constexpr int32_t kCodeFile = 260, kFunction = 263, kObject = 273, kCall = 519, kDefine = 533, kSet = 575;
constexpr int kLangCpp = 4;
constexpr int kFiles = 200, kFunctionsPerFile = 400, kObjectsPerFile = 100, kCallsPerFile = 2000;

}  // namespace generated_project

// The files are named <folder>/pNNN.c.
inline void writeGeneratedProject(const std::string &folder) {
  using namespace generated_project;
  for (int k = 0; k < kFiles; k++) {
    char name[32];
    std::snprintf(name, sizeof name, "/p%03d.c", k);
    QdbWEntity *own = qdbWriteFileBegin((folder + name).c_str(), nullptr, kCodeFile, kLangCpp);
    std::vector<QdbWEntity *> functions, objects;
    for (int i = 0; i < kFunctionsPerFile; i++) {
      std::string f = "f" + std::to_string(k) + "_" + std::to_string(i);
      functions.push_back(qdbWriteEntity(f.c_str(), nullptr, nullptr, nullptr, kFunction, nullptr));
      qdbWriteReference(own, functions.back(), kDefine, i + 1, 5, nullptr, 0);
    }
    for (int i = 0; i < kObjectsPerFile; i++) {
      std::string o = "o" + std::to_string(k) + "_" + std::to_string(i);
      objects.push_back(qdbWriteEntity(o.c_str(), nullptr, nullptr, nullptr, kObject, nullptr));
    }
    for (int j = 0; j < kCallsPerFile; j++) {
      // Every fourth function calls; a third of the callers also set an object.
      QdbWEntity *caller = functions[size_t((j * 4) % kFunctionsPerFile)];
      qdbWriteReference(caller, functions[size_t((j * 7 + 1) % kFunctionsPerFile)], kCall, j + 1, 9, nullptr, 0);
      if (j % 3 == 0) qdbWriteReference(caller, objects[size_t(j % kObjectsPerFile)], kSet, j + 1, 3, nullptr, 0);
    }
    if (qdbWriteFileEnd()) std::abort();
  }
}
