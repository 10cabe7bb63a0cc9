// The declaration recorder's output and its queue. decl_filesWrite: a unit
// of 10,000 entities (functions of one file) and 100,000 references written
// through the writer inside an open update, comment association off and on;
// the writer's own share is measured by writing the same shape directly.
// decl_delayCheck: 10,000 references queued inside a function, resolved by
// checks at each later position (a check must stop at the first entry past
// its position). pp_saveMacroExpansion: a 10,000-line file dense with macro
// calls preprocessed with saved expansion texts off and on.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/mem.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"

namespace {

constexpr int kEntities = 10000, kReferences = 100000;

std::string dir;

void removeDirectory() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool openDatabase() {
  if (!dir.empty()) return true;
  qorvexStart(nullptr);
  char pattern[] = "/tmp/qdbrecorderbenchXXXXXX";
  if (!mkdtemp(pattern)) return false;
  dir = pattern;
  atexit(removeDirectory);
  const std::string path = dir + "/bench.qdb";
  return qdbDbCreate(path.c_str(), 4) == 0 && qdbDbOpen(path.c_str()) == 0;
}

Id name(DeclFile *file, int line, const char *text, int column = 1) {
  int code = TOK_IDENTIFIER;
  for (int k = 0; k < TOK_CODE_COUNT; k++)
    if (!lexCodeHasText(k) && strcmp(text, lexClassTexts[k]) == 0) code = k;
  return id_Alloc(code == TOK_IDENTIFIER ? text : nullptr, code, line, column, file, nullptr);
}

// The main file's source on disk (comment association lexes it): a function per line.
std::string source() {
  std::string path = dir + "/unit.c";
  std::ofstream out(path);
  for (int k = 0; k < kEntities; k++) out << "/* f" << k << " */ int f" << k << "(void) { return 0; }\n";
  return path;
}

// Records the unit: kEntities functions, each calling the functions before it until kReferences.
void recordUnit(const std::string &path) {
  DeclFile *m = declCodeFileBegin(path.c_str(), kEntities, 0);
  int calls = kReferences / kEntities - 3;  // definition, end and file-level references come with each
  for (int k = 0; k < kEntities; k++) {
    std::string fn = "f" + std::to_string(k);
    declEntityFunctionBegin(name(m, k + 1, fn.c_str(), 15), name(m, k + 1, "int", 11), memString("void", "decl"), 0, 0,
                            0, 0, 0);
    for (int c = 1; c <= calls && c <= k; c++) {
      std::string callee = "f" + std::to_string(k - c);
      declRefId(52, 0, name(m, k + 1, callee.c_str(), 30 + c), nullptr, 0, 0);
    }
    declEntityFunctionEnd(k + 1, 60);
  }
}

void BM_filesWrite(benchmark::State &state) {
  if (!openDatabase()) {
    state.SkipWithError("no database");
    return;
  }
  std::string path = source();
  qdbWriteCommentAssociation(int(state.range(0)));
  macroInit();
  declInit();
  declSetCacheInclude(0);
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbUpdateBegin();
    metReset();
    recordUnit(path);
    state.ResumeTiming();
    benchmark::DoNotOptimize(declCodeFileEnd());
    state.PauseTiming();
    qdbDbUpdateEnd();
    state.ResumeTiming();
  }
  declReset();
  macroFinish();
  qdbWriteCommentAssociation(0);
}
BENCHMARK(BM_filesWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The writer alone with the same shape: what of decl_filesWrite is the writer's.
void BM_writerAlone(benchmark::State &state) {
  if (!openDatabase()) {
    state.SkipWithError("no database");
    return;
  }
  std::string path = source();
  qdbWriteCommentAssociation(int(state.range(0)));
  int calls = kReferences / kEntities - 3;
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbUpdateBegin();
    state.ResumeTiming();
    QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, 260, 4);
    std::vector<QdbWEntity *> fns;
    for (int k = 0; k < kEntities; k++) {
      std::string fn = "f" + std::to_string(k);
      fns.push_back(qdbWriteEntity(fn.c_str(), nullptr, nullptr, "int", 263, file));
      qdbWriteReference(file, fns.back(), 533, k + 1, 15, nullptr, 0);
      for (int c = 1; c <= calls && c <= k; c++) qdbWriteReference(fns.back(), fns[size_t(k - c)], 519, k + 1, 30 + c, nullptr, 0);
    }
    benchmark::DoNotOptimize(qdbWriteFileEnd());
    state.PauseTiming();
    qdbDbUpdateEnd();
    state.ResumeTiming();
  }
  qdbWriteCommentAssociation(0);
}
BENCHMARK(BM_writerAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_delayCheck(benchmark::State &state) {
  macroInit();
  declInit();
  for (auto _ : state) {
    state.PauseTiming();
    metReset();
    DeclFile *m = declCodeFileBegin("/bench/m.c", 20000, 0);
    declMacroDefine("M", nullptr, "1", 1, 1, 8, m);
    declEntityFunctionBegin(name(m, 2, "f", 5), name(m, 2, "int", 1), memString("void", "decl"), 0, 0, 0, 0, 0);
    for (int k = 0; k < 10000; k++) declRefMacro(77, "M", 3 + k, 4, m, 1, 0, nullptr, 0);
    state.ResumeTiming();
    for (int k = 0; k < 10000; k++) decl_delayCheck(3 + k, 5, m);  // one entry due at each
    state.PauseTiming();
    declEntityFunctionEnd(20000, 0);
    declCodeFileEnd();
    state.ResumeTiming();
  }
  declReset();
  macroFinish();
}
BENCHMARK(BM_delayCheck)->Unit(benchmark::kMillisecond);

void BM_saveMacroExpansion(benchmark::State &state) {
  if (!openDatabase()) {
    state.SkipWithError("no database");
    return;
  }
  std::string path = dir + "/macros.c";
  {
    std::ofstream out(path);
    out << "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n#define MIN(a, b) ((a) < (b) ? (a) : (b))\n#define K 3\n";
    for (int k = 0; k < 10000; k++) out << "x = MAX(a, MIN(b, K)) + MIN(K, c);\n";
  }
  inclInit();
  macroInit();
  parsServicesSupply();
  pp_analyzeInit();
  declInit();
  for (auto _ : state) {
    ppReset();
    ppSetSaveMacroExpansionText(int(state.range(0)));
    metReset();
    if (pp_fileOpen(path.c_str(), 1, nullptr, 0) != 0) {
      state.SkipWithError("no file");
      break;
    }
    int line, column, length;
    const char *text;
    DeclFile *file;
    while (ppToken(&line, &column, &text, &length, &file) != 0) {
    }
    declCodeFileEnd();
    macroFileEnd();
    inclFilePathsFree();
    pp_onceFree();
  }
  declReset();
  pp_analyzeReset();
  macroFinish();
  inclFree();
}
BENCHMARK(BM_saveMacroExpansion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
