// The whole C/C++ analysis (qorcParse: preprocessor, lexer, parser, recorder
// and writer) on one core: a generated C project of about 300,000 lines with
// the include cache on and off, an update after touching one of its files,
// libxcrypt's sources and openvswitch's (when installed, and configured in
// the build tree by the real-code test), and one large C++ unit with deep
// template arguments and long expression lists. Each reports lines per
// second, the process's peak memory and the shares of the preprocessor,
// parser, recorder and writer (sampled, bench/stage_sampler.h). Where gcc can
// preprocess the files, the rate is also given in MB/s of the text that
// "gcc -E" writes for them (one process per file, as a build runs it), beside
// gcc's own time and rate for that text.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "bench/project_generator.h"
#include "bench/stage_sampler.h"
#include "tests/analyse_c/analysis_project.h"

extern char **environ;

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
  stage_sampler::report(state);
}

// What "gcc -E" writes for the files and the time it takes, one process per file.
struct Preprocessed {
  size_t bytes = 0;
  double seconds = 0;
};

Preprocessed gccPreprocessOne(const std::string &file, const std::vector<std::string> &includes) {
  std::vector<std::string> args{"gcc", "-E"};
  for (const std::string &dir : includes) args.push_back("-I" + dir);
  args.push_back(file);
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const bool spawned = posix_spawnp(&pid, "gcc", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  Preprocessed out;
  char buffer[65536];
  for (ssize_t n; spawned && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.bytes += size_t(n);
  close(fds[0]);
  int status = 0;
  if (spawned) waitpid(pid, &status, 0);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return out;
}

// Measured once per set of files.
const Preprocessed &gccPreprocess(const std::vector<std::string> &files, const std::vector<std::string> &includes) {
  static std::map<std::vector<std::string>, Preprocessed> done;
  auto found = done.find(files);
  if (found != done.end()) return found->second;
  Preprocessed total;
  for (const std::string &file : files) {
    Preprocessed one = gccPreprocessOne(file, includes);
    total.bytes += one.bytes;
    total.seconds += one.seconds;
  }
  return done[files] = total;
}

// The analysis's rate in MB of gcc's preprocessed text per second, and gcc's own time and rate.
void reportPreprocessed(benchmark::State &state, const Preprocessed &gcc) {
  if (gcc.bytes == 0) return;
  const double mb = double(gcc.bytes) / 1e6;
  state.counters["pp MB/s"] = benchmark::Counter(mb, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["gcc -E s"] = gcc.seconds;
  state.counters["gcc -E MB/s"] = gcc.seconds > 0 ? mb / gcc.seconds : 0;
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
  stage_sampler::clear();
  for (auto _ : state) {
    state.PauseTiming();
    {
      AnalysisProject run;
      run.project(files, includes, {}, cacheInclude, QORVEX_BUILD_HOME);
      state.ResumeTiming();
      {
        stage_sampler::Sampler sampled;
        if (run.analyse() != 0) state.SkipWithError("the analysis failed");
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  report(state, lines);
}

void BM_GeneratedProject(benchmark::State &state) {
  Generated &g = generated();
  analyseAll(state, g.files, {g.include}, int(state.range(0)));
  reportPreprocessed(state, gccPreprocess(g.files, {g.include}));
}
BENCHMARK(BM_GeneratedProject)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kSecond)->Iterations(1);

void BM_GeneratedProjectUpdate(benchmark::State &state) {
  Generated &g = generated();
  AnalysisProject run;
  run.project(g.files, {g.include}, {}, 1, QORVEX_BUILD_HOME);
  if (run.analyse() != 0) state.SkipWithError("the analysis failed");
  const std::string &touched = g.files.back();
  stage_sampler::clear();
  for (auto _ : state) {
    state.PauseTiming();
    fs::last_write_time(touched, fs::file_time_type::clock::now());
    state.ResumeTiming();
    stage_sampler::Sampler sampled;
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
  std::vector<std::string> files = AnalysisProject::sourcesOf({tree}, {".c", ".h"});
  std::vector<std::string> includes{tree, tree + "/include", tree + "/lib"};
  analyseAll(state, files, includes, int(state.range(0)));
  reportPreprocessed(state, gccPreprocess(files, includes));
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
  reportPreprocessed(state, gccPreprocess({path}, {}));
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}
BENCHMARK(BM_LargeCxxUnit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
