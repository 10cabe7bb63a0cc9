// The script API against the database layer on the generated project (200
// files, 100,000 entities, a million stored references): every entity's name
// and references with each reference's line and entity, in C++ and as the
// same loop in Perl in the embedded interpreter; the Perl loop again with a
// script context current whose cancel check answers no; names alone; and
// the handle registry's work in that loop alone (per reference copy: one
// registration, two checks by ref_line and ref_ent, a check and a removal
// by ref_destroy), whose time set beside the Perl loop's is its share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/generated_databases.h"
#include "bench/generated_project.h"
#include "bench/perl_start.h"
#include "publish/script_host.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qperl/handles.h"
#include "qperl/runners.h"

namespace {

void writeProject() { writeGeneratedProject(generatedDatabaseDir()); }

// The Perl start once, the loops defined, and the project open.
void setUp(benchmark::State &state) {
  static bool started = false;
  if (!started) {
    started = true;
    benchPerlStart();
    const std::string script = generatedDatabaseDir() + "/loops.pl";
    FILE *out = std::fopen(script.c_str(), "w");
    std::fputs(
        "package Bench; use Qorvex;\n"
        "sub walk { for my $e (Qorvex::Api::db_ents(42)) { Qorvex::Api::ent_name($e);"
        " my @r = Qorvex::Api::ent_refs($e); for (@r) { Qorvex::Api::ref_line($_); Qorvex::Api::ref_ent($_) }"
        " Qorvex::Api::ref_destroy(@r) } }\n"
        "sub names { Qorvex::Api::ent_name($_) for Qorvex::Api::db_ents(42) }\n1;\n",
        out);
    std::fclose(out);
    if (ScriptRunFile(script.c_str(), nullptr, nullptr, nullptr) != 0) state.SkipWithError("no interpreter");
  }
  generatedDatabaseUse("project", generated_project::kLangCpp, writeProject);
}

void BM_CppLoop(benchmark::State &state) {
  setUp(state);
  int64_t entities = 0, references = 0;
  for (auto _ : state) {
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++) {
      benchmark::DoNotOptimize(qdbEntityName(all[i]));
      QdbReference **refs = nullptr;
      int32_t n = 0;
      qdbEntityRefs(all[i], &refs, &n);
      for (int32_t r = 0; r < n; r++) {
        benchmark::DoNotOptimize(qdbReferenceLine(refs[r]));
        benchmark::DoNotOptimize(qdbReferenceEntity(refs[r]));
      }
      references += n;
      qdbListReferenceFree(refs);
    }
    entities += count;
  }
  state.counters["entities/s"] = benchmark::Counter(double(entities), benchmark::Counter::kIsRate);
  state.counters["references/s"] = benchmark::Counter(double(references), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CppLoop)->Unit(benchmark::kMillisecond);

void BM_PerlLoop(benchmark::State &state) {
  setUp(state);
  for (auto _ : state) PackageFunction("Bench", "walk", nullptr);
}
BENCHMARK(BM_PerlLoop)->Unit(benchmark::kMillisecond);

// A host that never cancels: each function asks it.
struct QuietHost : ScriptContext {
  int cancelRequested() override { return 0; }
};

void BM_PerlLoopWithContext(benchmark::State &state) {
  setUp(state);
  QuietHost host;
  ScriptContext *previous = SetScriptContext(&host);
  for (auto _ : state) PackageFunction("Bench", "walk", nullptr);
  SetScriptContext(previous);
}
BENCHMARK(BM_PerlLoopWithContext)->Unit(benchmark::kMillisecond);

void BM_PerlNames(benchmark::State &state) {
  setUp(state);
  for (auto _ : state) PackageFunction("Bench", "names", nullptr);
}
BENCHMARK(BM_PerlNames)->Unit(benchmark::kMillisecond);

// The registry's operations of BM_PerlLoop, entity by entity, on as many live addresses as the
// entity has references (the loop destroys each entity's copies before the next entity).
void BM_RegistryInPerlLoop(benchmark::State &state) {
  setUp(state);
  std::vector<int32_t> counts;
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  int32_t most = 0;
  for (int32_t i = 0; i < count; i++) {
    QdbReference **refs = nullptr;
    int32_t n = 0;
    qdbEntityRefs(all[i], &refs, &n);
    qdbListReferenceFree(refs);
    counts.push_back(n);
    most = std::max(most, n);
  }
  std::vector<long> copies(size_t(most) + 1);  // stand-ins for the copies' addresses
  int64_t references = 0;
  for (auto _ : state) {
    for (int32_t n : counts) {
      for (int32_t r = 0; r < n; r++) scriptHandleAdd(&copies[r], SCRIPT_HANDLE_REFERENCE);
      for (int32_t r = 0; r < n; r++) {
        benchmark::DoNotOptimize(scriptHandleIs(&copies[r], SCRIPT_HANDLE_REFERENCE));
        benchmark::DoNotOptimize(scriptHandleIs(&copies[r], SCRIPT_HANDLE_REFERENCE));
      }
      for (int32_t r = 0; r < n; r++)
        if (scriptHandleIs(&copies[r], SCRIPT_HANDLE_REFERENCE)) scriptHandleRemove(&copies[r]);
      references += n;
    }
  }
  state.counters["references/s"] = benchmark::Counter(double(references), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RegistryInPerlLoop)->Unit(benchmark::kMillisecond);

}  // namespace
