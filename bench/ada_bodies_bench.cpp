// Statement analysis: the semantic bench parsing 50,000 lines of generated bodies (procedures with
// if and case statements, loops with exits, handlers, calls and assignments). The driver's run over
// real code beside gcc is bench/ada_realcode_bench.cpp.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Records the resident high-water mark of the whole process. It never falls, so it also covers the
// generated text and whatever ran earlier in the same process.
void peak(benchmark::State &state) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, so 51200 is shown as 50 MB.
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

// One package body of procedures, each with the statements of an ordinary body: 45 lines a
// procedure.
std::string generatedBodies(int procedures) {
  std::string text = "package body Gen is\n   Failed : exception;\n   Total : Integer := 0;\n";
  for (int p = 0; p < procedures; p++) {
    // The number goes into the procedure's name, so no two procedures in the package are
    // homographs.
    const std::string n = std::to_string(p);
    text += "   procedure Step" + n + " (N : in Integer; R : out Integer) is\n"
            "      X : Integer := N;\n      Y : Integer := 0;\n      Flag : Boolean := False;\n"
            "   begin\n"
            "      if X > 10 then\n         Y := X - 10;\n      elsif X > 5 then\n         Y := X - 5;\n"
            "      else\n         Y := 0;\n      end if;\n"
            "      case X is\n         when 0 => Y := 1;\n         when 1 .. 9 => Y := 2;\n"
            "         when others => Y := 3;\n      end case;\n"
            "      Outer : for I in 1 .. N loop\n         Y := Y + I;\n         exit Outer when Y > 100;\n"
            "         while Flag loop\n            Flag := Y > 50;\n            exit when X = 0;\n"
            "         end loop;\n      end loop Outer;\n"
            "      loop\n         X := X - 1;\n         exit when X <= 0;\n      end loop;\n"
            "      declare\n         Z : Integer := Y;\n      begin\n         Z := Z * 2;\n"
            "         Total := Total + Z;\n      exception\n         when Constraint_Error => Z := 0;\n"
            "         when others => raise Failed;\n      end;\n";
    // Each procedure calls the one before it, which is already declared at that point. Step0 has
    // none to call and is one line shorter, 44 instead of 45.
    if (p > 0) text += "      Step" + std::to_string(p - 1) + " (X, Y);\n";
    text += "      R := Y;\n   exception\n      when Failed => R := -1;\n      when others => raise;\n"
            "   end Step" + n + ";\n\n";
  }
  return text + "end Gen;\n";
}

void BM_ParseGeneratedBodies(benchmark::State &state) {
  // 3 opening lines, 44 for Step0, 1111 * 45 for the rest and the closing line make 50,043.
  const std::string text = generatedBodies(1112);
  const size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
  for (auto _ : state) {
    // A new analysis each round keeps declarations from piling up; its construction and
    // destruction are part of the time.
    AdaAnalysis a;
    a.parse({{"gen.ads", "package Gen is end Gen;\n"}, {"gen.adb", text}});
  }
  peak(state);
  state.counters["lines"] = double(lines);
  // The library multiplies the count by the iterations before dividing by the time: 10 rounds in 2
  // s give 250,215 lines/s.
  state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseGeneratedBodies)->Unit(benchmark::kMillisecond);

}  // namespace
