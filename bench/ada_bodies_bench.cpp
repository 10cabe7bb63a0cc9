// Statement analysis: the semantic bench parsing 50,000 lines of generated bodies (procedures with
// if and case statements, loops with exits, handlers, calls and assignments), and the driver's run
// over the GNAT runtime's Ada 95 part beside gcc -c -gnatc over the same files in the same run, one
// process per file as gcc works.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "bench/ada_runtime_project.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/semantics/analysis_fixture.h"

extern char **environ;

namespace {

void peak(benchmark::State &state) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

size_t linesOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) lines++;
  return lines;
}

// One package body of procedures, each with the statements of an ordinary body: 45 lines a
// procedure.
std::string generatedBodies(int procedures) {
  std::string text = "package body Gen is\n   Failed : exception;\n   Total : Integer := 0;\n";
  for (int p = 0; p < procedures; p++) {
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
    if (p > 0) text += "      Step" + std::to_string(p - 1) + " (X, Y);\n";
    text += "      R := Y;\n   exception\n      when Failed => R := -1;\n      when others => raise;\n"
            "   end Step" + n + ";\n\n";
  }
  return text + "end Gen;\n";
}

void BM_ParseGeneratedBodies(benchmark::State &state) {
  const std::string text = generatedBodies(1112);
  const size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
  for (auto _ : state) {
    AdaAnalysis a;
    a.parse({{"gen.ads", "package Gen is end Gen;\n"}, {"gen.adb", text}});
  }
  peak(state);
  state.counters["lines"] = double(lines);
  state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseGeneratedBodies)->Unit(benchmark::kMillisecond);

// gcc -c -gnatc on one file in folder, as its own process; true when gcc accepted it.
bool gccChecks(const std::string &file, const std::string &folder) {
  std::vector<std::string> words = {"gcc", "-c", "-gnatc", "-gnat95", "-gnatg", file};
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, "gcc", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The driver's rebuild of the runtime's Ada 95 part as a project, then gcc over the same files.
void BM_AnalyzeRuntimeBesideGcc(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  const std::vector<std::string> &files = adaRuntimeAda95Files();
  size_t lines = 0;
  for (const std::string &f : files) lines += linesOf(f);
  AdaRuntimeProject project;
  double analysis = 0.0, gcc = 0.0;
  int accepted = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 1, 0));
    analysis = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    const std::string scratch = project.folder + "/gcc";
    std::filesystem::create_directories(scratch);
    accepted = 0;
    start = std::chrono::steady_clock::now();
    for (const std::string &f : files) accepted += gccChecks(f, scratch) ? 1 : 0;
    gcc = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  peak(state);
  state.counters["files"] = double(files.size());
  state.counters["lines"] = double(lines);
  state.counters["lines/s"] = double(lines) / analysis;
  state.counters["gcc lines/s"] = double(lines) / gcc;
  state.counters["gcc accepted"] = accepted;
}
BENCHMARK(BM_AnalyzeRuntimeBesideGcc)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
