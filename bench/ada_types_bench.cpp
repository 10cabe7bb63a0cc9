// Type declarations made with the grammar actions in the parser's order, in one package after the
// bench's Standard: enumerations, signed and modular integers, floating and fixed point, access
// and private types in turn, every fifth an array of the type before it. Each type enters its
// predefined operators into the package's scope, so the scope grows by about 20 symbols a type;
// the time and the memory in use per type should not grow with the number of types.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "ada/library/asym.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

struct Package {
  AdaAnalysis a;
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
  uint32_t line = 2;

  ExpNode *value(const char *text) {
    ExpNode *e = nullptr;
    expPriNumericLiteral(hp, text, &e);
    return e;
  }
  ExpNode *range(const char *low, const char *high) {
    ExpNode *r = nullptr;
    expRngSimExprSimExpr(value(low), value(high), &r);
    return r;
  }
  ExpNode *indication(const std::string &mark) {
    ExpNode *n = nullptr, *m = nullptr, *r = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 20, mark.c_str(), &n);
    expTyMkResolve(n, &m);
    expSubtyIndTyMkConstrt(m, nullptr, &r);
    return r;
  }

  // type T<i> is ...; of the i-th class; false when an action failed.
  bool declare(int i) {
    const std::string name = "T" + std::to_string(i);
    ASYMHandle t{};
    if (expTyD(hp, 0, name.c_str(), ++line, 6, &t) != 0) return false;
    int code = 0;
    ExpNode *c = nullptr;
    switch (i % 5 == 4 ? 7 : i % 7) {
      case 0: {
        ASYMHandle region{}, literal{};
        code = expEnumTyDef(t, line, 6, &region);
        for (const char *l : {"A", "B", "C"})
          code |= expEnumLitSpec(t, region, (name + "_" + l).c_str(), line, 12, &literal);
        break;
      }
      case 1: expRngCRANGERng(range("1", "1000"), &c); code = expIntegerTyDef(t, c, line, 6); break;
      case 2: code = expModularTyDef(t, value("256"), line, 6); break;
      case 3:
        code = expFltgPointC(value("6"), nullptr, &c);
        expFltgTyDef(t, c, line, 6);
        break;
      case 4:
        code = expFixedPointC(value("0.01"), nullptr, nullptr, &c);
        expFixedTyDef(t, c, line, 6);
        break;
      case 5: expAccessTyDef(t, 2, indication("Integer")); break;
      case 6: code = expPrivTyDef(t, 1, 0, 0, 0, line, 6); break;
      default: {  // an array of the type before
        LsList *index = nullptr;
        ExpNode *d = nullptr, *definition = nullptr;
        expIdxCCreate(&index);
        expDscrRngRng(range("1", "10"), &d);
        expIdxCAdd(index, d);
        code = expCArrDef(index, 0, indication("T" + std::to_string(i - 1)), &definition);
        expArrayTyDefCnstrnd(t, definition, line, 6);
      }
    }
    return code == 0 && expErrCode() == 0;
  }
};

void BM_TypeDeclarations(benchmark::State &state) {
  const int count = int(state.range(0));
  int failed = 0;
  double bytes = 0;
  int64_t symbols = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto package = std::make_unique<Package>();
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int i = 0; i < count; i++) failed += !package->declare(i);
    state.PauseTiming();
    bytes = double(mallinfo2().uordblks - before);
    LsList *all = nullptr;
    asymScopeSymbolsList(package->hp, &all);
    symbols = lsCount(all);
    lsDestroy(all);
    expErrClear();
    asymLookupCacheFree();
    package.reset();
    state.ResumeTiming();
  }
  state.counters["time/type"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes/type"] = bytes / count;
  state.counters["MB"] = bytes / 1e6;
  state.counters["symbols/type"] = double(symbols) / count;
  state.counters["failed"] = failed;
}
BENCHMARK(BM_TypeDeclarations)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
