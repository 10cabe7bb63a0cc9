// Comment association per written file. Timed: one C file written through the
// writer inside an open update (file begin, its functions and parameters with
// their defining references, file end with the record stored), with comment
// association off and on; the difference is what association costs a file
// (loading and lexing the source, marking the declarations, the walks and the
// larger record). Files of 1,000 and 10,000 lines, a function every 4 lines.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kParameter = 277, kDefine = 533;
constexpr int kLangCpp = 4;
constexpr int kLinesPerFunction = 4;

std::string dir;

void removeDirectory() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// A source of the given line count on disk, and its size in bytes.
std::string source(int lines, int64_t *bytes) {
  std::string name = dir;
  name.append("/s").append(std::to_string(lines)).append(".c");
  std::ofstream out(name);
  std::string text;
  for (int k = 0; k < lines / kLinesPerFunction; k++) {
    const std::string number = std::to_string(k);
    text.append("/* Function ").append(number).append(" does its part. */\n");
    text.append("int f").append(number).append("(int a /* first */, int b) /* after */ { return a + b; }\n");
    text += "// a trailing remark\n\n";
  }
  out << text;
  *bytes = int64_t(text.size());
  return name;
}

bool openDatabase() {
  if (!dir.empty()) return true;
  qorvexStart(nullptr);
  char pattern[] = "/tmp/qdbcommentbenchXXXXXX";
  if (!mkdtemp(pattern)) return false;
  dir = pattern;
  atexit(removeDirectory);
  const std::string path = dir + "/bench.qdb";
  return qdbDbCreate(path.c_str(), kLangCpp) == QDB_OK && qdbDbOpenNoIndex(path.c_str()) == QDB_OK &&
         qdbDbUpdateBegin() == QDB_OK;
}

int writeFile(const std::string &name, int lines) {
  QdbWEntity *own = qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
  for (int k = 0; k < lines / kLinesPerFunction; k++) {
    const int line = k * kLinesPerFunction + 2;
    std::string fname("f");
    fname += std::to_string(k);
    QdbWEntity *f = qdbWriteEntity(fname.c_str(), nullptr, nullptr, "int (int, int)", kFunction, nullptr);
    qdbWriteReference(own, f, kDefine, line, 4, nullptr, 0);
    const int parameterColumn = 4 + int(fname.size()) + 5;  // "int f<k>(int a"
    QdbWEntity *a = qdbWriteEntity("a", nullptr, nullptr, "int", kParameter, f);
    qdbWriteReference(f, a, kDefine, line, parameterColumn, nullptr, 0);
    QdbWEntity *b = qdbWriteEntity("b", nullptr, nullptr, "int", kParameter, f);
    qdbWriteReference(f, b, kDefine, line, parameterColumn + 19, nullptr, 0);
  }
  return qdbWriteFileEnd();
}

void BM_WriteFile(benchmark::State &state) {
  if (!openDatabase()) {
    state.SkipWithError("database not created");
    return;
  }
  const int lines = int(state.range(0));
  const bool associate = state.range(1) != 0;
  int64_t bytes = 0;
  const std::string name = source(lines, &bytes);
  qdbWriteCommentAssociation(associate ? 1 : 0);
  for (auto _ : state) {
    if (writeFile(name, lines) != QDB_OK) {
      state.SkipWithError("file not stored");
      break;
    }
  }
  qdbWriteCommentAssociation(0);
  state.SetItemsProcessed(state.iterations() * lines);  // source lines
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetLabel(associate ? "association on" : "association off");
}
BENCHMARK(BM_WriteFile)
    ->ArgNames({"lines", "associate"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
