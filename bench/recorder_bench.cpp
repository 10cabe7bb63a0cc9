// The declaration recorder: one unqualified lookup in a unit with 20,000
// global declarations and namespaces nested 20 deep; entities recorded per
// second; 1,000 units sharing one cached header set (time per unit, and the
// heap after the run beside the number of kept entities).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/macro.h"
#include "base/mem.h"

namespace {

Id identifier(DeclFile *file, int line, const std::string &name) {
  return id_Alloc(name.c_str(), TOK_IDENTIFIER, line, 1, file, nullptr);
}

// A keyword has no text of its own: the token code alone identifies it.
Id keyword(DeclFile *file, int line, int code) { return id_Alloc(nullptr, code, line, 0, file, nullptr); }

void start() {
  macroInit();
  metReset();
  declInit();
}

// Takes the parts down in the reverse order of start().
void stop() {
  declReset();
  metReset();
  macroFinish();
}

// Times decl_lookup alone: the unit is recorded before the loop and closed after it.
void BM_Lookup(benchmark::State &state) {
  start();
  DeclFile *f = declCodeFileBegin("/src/big.cpp", 30000, 1);
  for (int i = 0; i < 20000; i++)
    declEntityVariable(identifier(f, i + 1, "g" + std::to_string(i)), keyword(f, i + 1, 56), nullptr, 60, nullptr);
  // The namespaces are left open, so the lookups start inside N19 with all 20 levels around them.
  for (int depth = 0; depth < 20; depth++) declEntityNamespaceBegin(identifier(f, 20001 + depth, "N" + std::to_string(depth)));
  declEntityVariable(identifier(f, 20030, "inner"), keyword(f, 20030, 56), nullptr, 60, nullptr);
  // The first and last global, a name in the innermost namespace and one declared nowhere. The
  // loop takes them in turn, so the reported time is the mean of four different cases.
  const char *names[] = {"g0", "g19999", "inner", "missing"};
  size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(decl_lookup(nullptr, nullptr, names[n++ % 4], nullptr, DK_VARIABLE, 0));
  declCodeFileEnd();
  stop();
}
BENCHMARK(BM_Lookup);

void BM_Record(benchmark::State &state) {
  start();
  int line = 0;
  DeclFile *f = declCodeFileBegin("/src/many.cpp", 1000, 1);
  for (auto _ : state) {
    line++;
    // Closing the file now and then keeps one unit from growing with the number of iterations. The
    // first holds 9,999 functions, later ones up to 10,000. The cost of closing is timed and so
    // spreads over the records. f must be replaced here, because the next identifiers are made
    // with it.
    if (line % 10000 == 0) {
      declCodeFileEnd();
      f = declCodeFileBegin("/src/many.cpp", 1000, 1);
    }
    declEntityFunctionDeclare(identifier(f, line, "f" + std::to_string(line)), keyword(f, line, 56),
                              memString("int;a,const char *;b", "decl"), 0, 0, 0, 0);
  }
  state.SetItemsProcessed(state.iterations());
  declCodeFileEnd();
  stop();
}
BENCHMARK(BM_Record);

// Ten headers of 200 declarations each, included by every unit; each unit defines 50 functions.
void unit(int u) {
  DeclFile *m = declCodeFileBegin(("/src/m" + std::to_string(u) + ".cpp").c_str(), 200, 1);
  for (int h = 0; h < 10; h++) {
    std::string path = "/src/h" + std::to_string(h) + ".h";
    DeclEntity *fileEntity = declRefInclude(path.c_str(), h + 1, 0, m, 0, 0);
    // The include itself is recorded for each unit above; a zero answer here skips only the
    // header's declarations.
    if (!declIncludeCached(path.c_str())) continue;
    DeclFile *f = declIncludeFileBegin(fileEntity, path.c_str(), m, 300, 1);
    for (int i = 0; i < 200; i++) {
      std::string name = "h" + std::to_string(h) + "_" + std::to_string(i);
      declEntityFunctionDeclare(identifier(f, i + 1, name), keyword(f, i + 1, 56), memString("int", "decl"), 0, 0,
                                0, 0);
    }
    declIncludeFileEnd();
  }
  for (int i = 0; i < 50; i++) {
    declEntityFunctionBegin(identifier(m, 20 + i, "h" + std::to_string(i % 10) + "_" + std::to_string(i)),
                            keyword(m, 20 + i, 56), memString("int;x", "decl"), 0, 0, 0, 0, 0);
    declRefId(52, 0, identifier(m, 20 + i, "h0_" + std::to_string(i + 1)), nullptr, 0, 1);
    declEntityFunctionEnd(20 + i, 40);
  }
  declCodeFileEnd();
}

// One iteration is a full life of the recorder, from start() to stop(), with 1,000 units between.
void BM_CachedUnits(benchmark::State &state) {
  for (auto _ : state) {
    start();
    declSetCacheInclude(1);
    macroSetCacheInclude(1);
    for (int u = 0; u < 1000; u++) {
      unit(u);
      // u == 9 means ten units are done. Set against the values after 1,000 units, these counters
      // show what the other 990 added. The clock is paused so that reading the heap is not timed.
      if (u == 9) {
        state.PauseTiming();
        state.counters["heap_MB_after_10"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
        state.counters["kept_after_10"] = double(decl.kept.size());
        state.ResumeTiming();
      }
    }
    state.PauseTiming();
    // Read before stop() resets the recorder. Each iteration overwrites the counters, so the last
    // one's values are reported.
    state.counters["kept"] = double(decl.kept.size());
    state.counters["heap_MB_after"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    declSetCacheInclude(0);
    macroSetCacheInclude(0);
    stop();
    // Taken after stop(), to show how much heap stays in use once the recorder is reset.
    state.counters["heap_MB_reset"] = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    state.ResumeTiming();
  }
  // kIsRate divides by the measured time: two iterations count as 2,000 units.
  state.counters["units_per_s"] = benchmark::Counter(double(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CachedUnits)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
