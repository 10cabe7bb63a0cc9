// Instantiations of one generic package, made with the instantiation action in one package after the
// bench's Standard: the generic has three formals (an object, a private type and a box function)
// and 200 declarations (procedures on the formal type and objects of it); each instance binds the
// formals, copies the 200 declarations and enters their symbols. The time per instance should not
// grow with the number of instances.
// Then the fixed cost of an Ada analysis: the driver's run over a new project holding only the
// predefined library (the language-defined units, most of them generic or holding generics, now
// among it), beside the run over Standard alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ada/front/driver.h"
#include "ada/library/asym.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "bench/ada_library_project.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

constexpr int kDeclarations = 200;

struct Package : AdaPackageP {
  uint32_t line = 1000;
  AcDeclEntity *last = nullptr;  // the latest instance

  Package() {
    AcDeclEntity *less = m.functionSpec(p, "Less", std.boolean, {2, 13});
    m.param(less, "L", std.integer);
    m.param(less, "R", std.integer);
    s.subprogram(hp, less, ASYM_FUNCTION);
    AcDeclEntity *g = m.generic(p, {3, 1});
    m.formalObject(g, "A", std.integer, {4, 3});
    AcDeclEntity *item = m.formalPrivateType(g, "Item", {5, 8});
    AcDeclEntity *formal = m.formalFunction(g, "Less", std.boolean, 3, {6, 17});
    m.param(formal, "L", item);
    m.param(formal, "R", item);
    AcDeclEntity *spec = m.packageSpec(g, "G", {7, 9});
    m.closeFormals(spec);
    ASYMHandle hg = s.scope(hp, spec, ASYM_PACKAGE_SPEC);
    for (int i = 0; i < kDeclarations; i++) {
      const std::string name = (i % 2 ? "V" : "Put") + std::to_string(i);
      if (i % 2) {
        s.symbol(hg, m.object(spec, name.c_str(), item, {uint32_t(8 + i), 4}), ASYM_OBJECT);
      } else {
        AcDeclEntity *put = m.procedureSpec(spec, name.c_str(), {uint32_t(8 + i), 14});
        m.param(put, "X", item);
        s.subprogram(hg, put, ASYM_PROCEDURE);
      }
    }
  }

  ExpNode *value(const char *text) {
    ExpNode *n = nullptr, *e = nullptr;
    if (text[0] >= '0' && text[0] <= '9') {
      expPriNumericLiteral(hp, text, &e);
      return e;
    }
    exp_NameSimN(hp, ASYMHandle{}, line, 30, text, &n);
    expPriName(n, &e);
    return e;
  }

  // package I<i> is new G (1, Item => Integer); false when an action failed.
  bool instantiate(int i) {
    const std::string name = "I" + std::to_string(i);
    AcDeclEntity *d = m.packageSpec(p, name.c_str(), {++line, 9});
    ASYMHandle h = s.scope(hp, d, ASYM_PACKAGE_SPEC);
    LsList *associations = nullptr, *generic = nullptr;
    expGenAscListCreate(&associations);
    ExpNode *made = nullptr;
    expGenAsc(nullptr, line, 30, value("1"), &made);
    lsAdd(associations, LS_LAST, made);
    expGenAsc("Item", line, 33, value("Integer"), &made);
    lsAdd(associations, LS_LAST, made);
    expStringRefListCreate(&generic);
    expStringRefListAdd(generic, LS_LAST, expStringRefCreate("G", line, 22));
    last = d;
    return expGenInstan(h, 0, generic, associations) == 0;
  }
};

void BM_Instantiations(benchmark::State &state) {
  const int count = int(state.range(0));
  int failed = 0;
  double copies = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto package = std::make_unique<Package>();
    state.ResumeTiming();
    for (int i = 0; i < count; i++) failed += !package->instantiate(i);
    state.PauseTiming();
    copies = 0;
    for (AcDeclRef *r = package->last && package->last->declaredItems ? package->last->declaredItems->first : nullptr; r;
         r = r->next)
      copies++;
    expErrClear();
    asymLookupCacheFree();
    package.reset();
    state.ResumeTiming();
  }
  state.counters["time/instance"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["failed"] = failed;
  state.counters["declarations/instance"] = copies;
}
BENCHMARK(BM_Instantiations)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument: 2 the Ada 95 library, 1 the Ada 83 one, 0 an Ada 95 project whose library folder holds only
// the build tree's Standard.
void BM_AnalyzeLibraryOnly(benchmark::State &state) {
  const int which = int(state.range(0));
  std::string standardOnly;
  if (which == 0) {
    standardOnly = adaBenchFolder();
    const std::string copy = standardOnly + "/standard.ads";
    std::filesystem::copy_file(adaLibraryFiles(2)[0], copy);
    // Older than any update: a file written in the second an update begins is stored as changed.
    std::filesystem::last_write_time(copy, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  {
    AdaLibraryProject project(which == 0 ? 2 : which, which == 0 ? standardOnly.c_str() : nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 1, 0));
    state.counters["files"] = double(project.files);
  }
  if (!standardOnly.empty()) std::filesystem::remove_all(standardOnly);
}
BENCHMARK(BM_AnalyzeLibraryOnly)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
