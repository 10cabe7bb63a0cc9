// The whole C/C++ analysis (qorcParse: preprocessor, lexer, parser, recorder
// and writer) on one core: a generated C project of about 300,000 lines with
// the include cache on and off, an update after touching one of its files,
// libxcrypt's sources and openvswitch's (when installed, and configured in
// the build tree by the real-code test), and one large C++ unit with deep
// template arguments and long expression lists. Each reports lines per
// second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/project_generator.h"
#include "tests/analyse_c/analysis_project.h"

namespace {

namespace fs = std::filesystem;

long linesOf(const std::vector<std::string> &files) {
  long lines = 0;
  for (const std::string &f : files) {
    std::ifstream in(f);
    lines += std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
  }
  return lines;
}

void report(benchmark::State &state, long lines) {
  state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The generated project's sources (its own database is not used), made once.
struct Generated {
  std::unique_ptr<GeneratedProject> project = std::make_unique<GeneratedProject>();
  std::vector<std::string> files = project->files;
  std::string include = project->root + "/include";
  long lines = linesOf(files);
};

Generated &generated() {
  static Generated g;
  return g;
}

void analyseAll(benchmark::State &state, const std::vector<std::string> &files, const std::vector<std::string> &includes,
                int cacheInclude) {
  long lines = linesOf(files);
  for (auto _ : state) {
    state.PauseTiming();
    {
      AnalysisProject run;
      run.project(files, includes, {}, cacheInclude, QORVEX_BUILD_HOME);
      state.ResumeTiming();
      if (run.analyse() != 0) state.SkipWithError("the analysis failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  report(state, lines);
}

void BM_GeneratedProject(benchmark::State &state) {
  Generated &g = generated();
  analyseAll(state, g.files, {g.include}, int(state.range(0)));
}
BENCHMARK(BM_GeneratedProject)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kSecond)->Iterations(1);

void BM_GeneratedProjectUpdate(benchmark::State &state) {
  Generated &g = generated();
  AnalysisProject run;
  run.project(g.files, {g.include}, {}, 1, QORVEX_BUILD_HOME);
  if (run.analyse() != 0) state.SkipWithError("the analysis failed");
  const std::string &touched = g.files.back();
  for (auto _ : state) {
    state.PauseTiming();
    fs::last_write_time(touched, fs::file_time_type::clock::now());
    state.ResumeTiming();
    if (run.analyse(0) != 0) state.SkipWithError("the update failed");
  }
  report(state, linesOf({touched}));
}
BENCHMARK(BM_GeneratedProjectUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Libxcrypt(benchmark::State &state) {
  const std::string root = "/usr/src/libxcrypt";
  if (!fs::is_directory(root + "/lib")) {
    state.SkipWithError("libxcrypt-source is not installed");
    return;
  }
  analyseAll(state, AnalysisProject::sourcesOf({root + "/lib", root + "/test"}, {".c", ".h"}),
             {root + "/lib", root + "/test"}, 1);
}
BENCHMARK(BM_Libxcrypt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Openvswitch(benchmark::State &state) {
  // Configured by the real-code test in the sanitizer tree, or by hand: QORVEX_OVS names the tree.
  const char *named = getenv("QORVEX_OVS");
  std::string tree = named ? named : std::string(QORVEX_BUILD_HOME) + "/openvswitch/openvswitch";
  if (!fs::exists(tree + "/include/odp-netlink.h")) {
    state.SkipWithError("no configured openvswitch tree (QORVEX_OVS)");
    return;
  }
  analyseAll(state, AnalysisProject::sourcesOf({tree}, {".c", ".h"}), {tree, tree + "/include", tree + "/lib"},
             int(state.range(0)));
}
BENCHMARK(BM_Openvswitch)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kSecond)->Iterations(1);

// One C++ unit: classes with member templates used through deep template arguments, and functions
// whose statements are long expression lists with casts and calls (look-ahead and node recycling).
void BM_LargeCxxUnit(benchmark::State &state) {
  std::string dir = (fs::temp_directory_path() / "qorvex-cxx-XXXXXX").string();
  if (!mkdtemp(dir.data())) std::abort();
  std::string path = dir + "/unit.cpp";
  {
    std::ofstream out(path);
    out << "template <class A, class B> class Pair { public: A first; B second; };\n";
    for (int c = 0; c < 400; c++) {
      out << "class C" << c << " { public: int v" << c << "; C" << c << "(int a) : v" << c
          << "(a) { }\n  int get() const { return v" << c << " + later" << c << "; }\n  int later" << c
          << ";\n};\n";
      out << "Pair<Pair<Pair<Pair<C" << c << ", int>, Pair<int, C" << c << "> >, int>, Pair<int, int> > p" << c
          << ";\n";
      out << "int f" << c << "(C" << c << " *x, int n) {\n  int s = 0;\n";
      for (int l = 0; l < 20; l++) {
        out << "  s += (int)x->get() * n";
        for (int t = 0; t < 30; t++) out << " + static_cast<int>(n << " << t << ") - f" << (c ? c - 1 : 0) << "(x, n)";
        out << ";\n";
      }
      out << "  return s;\n}\n";
    }
  }
  analyseAll(state, {path}, {}, 1);
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
BENCHMARK(BM_LargeCxxUnit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
