// qorc end to end, as a user runs it: the built program over a real source
// tree copied into a temporary folder. "-create" with every .c and .h file
// (its rate counted in bytes of preprocessed text, beside "gcc -E" over the
// same files), a run with nothing changed, a run after touching one .c file
// and a run after touching the header that most files read; each with its
// wall time and the program's peak memory.
//
// The tree is openvswitch's, unpacked and configured in the build tree by the
// real-code test of the analysis (or named by QORVEX_OVS), with the include
// folders ".", "include" and "lib" and the header "config.h"; without it,
// Debian's libxcrypt-source with "lib" and "test" and "lib/crypt-port.h".
// QORC_BENCH_SOURCES, QORC_BENCH_INCLUDES (':'-separated, relative to the
// tree) and QORC_BENCH_HEADER name another tree.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string setting(const char *name, const char *fallback) {
  const char *value = getenv(name);
  return value && *value ? value : fallback;
}

struct Outcome {
  double seconds = 0;
  long peakKb = 0;
  size_t outputBytes = 0;
};

// Runs the program in the folder, its output counted and dropped.
Outcome runProgram(const std::string &folder, const std::vector<std::string> &args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    close(fds[1]);
    if (!freopen("/dev/null", "w", stderr)) _exit(126);  // gcc's complaints about an unconfigured tree
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char *> argv;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(125);
  }
  close(fds[1]);
  Outcome outcome;
  char buffer[65536];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) outcome.outputBytes += size_t(n);
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.peakKb = usage.ru_maxrss;
  return outcome;
}

// The tree copied once per process, with its list of .c files.
struct Tree {
  std::string root, qorc = std::string(QORVEX_BUILD_HOME) + "/bin/linux-x86_64/qorc";
  std::vector<std::string> sources, headers;  // the .c files, the .h files
  std::string header;                          // the one most files read, relative to the tree
  std::vector<std::string> includeArgs{"-i"};
  bool ok = false;

  Tree() {
    std::string ovs = setting("QORVEX_OVS", (std::string(QORVEX_BUILD_HOME) + "/openvswitch/openvswitch").c_str());
    bool openvswitch = fs::exists(ovs + "/include/odp-netlink.h");
    fs::path from = setting("QORC_BENCH_SOURCES", openvswitch ? ovs.c_str() : "/usr/src/libxcrypt");
    header = setting("QORC_BENCH_HEADER", openvswitch ? "config.h" : "lib/crypt-port.h");
    if (!fs::is_directory(from) || !fs::exists(qorc)) return;
    std::string pattern = (fs::temp_directory_path() / "qorc-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root = pattern;
    fs::copy(from, root + "/src", fs::copy_options::recursive | fs::copy_options::skip_symlinks);
    std::ofstream list(root + "/sources.lst");
    for (const auto &entry : fs::recursive_directory_iterator(root + "/src"))
      if (entry.is_regular_file() && (entry.path().extension() == ".c" || entry.path().extension() == ".h")) {
        (entry.path().extension() == ".c" ? sources : headers).push_back(entry.path().string());
        list << entry.path().string() << "\n";
      }
    std::string includes = setting("QORC_BENCH_INCLUDES", openvswitch ? ".:include:lib" : "lib:test");
    for (size_t at = 0; at <= includes.size();) {
      size_t end = includes.find(':', at);
      if (end == std::string::npos) end = includes.size();
      if (end > at) includeArgs.push_back(fs::path(root + "/src/" + includes.substr(at, end - at)).lexically_normal().string());
      at = end + 1;
    }
    ok = !sources.empty();
  }
  ~Tree() {
    if (!root.empty()) fs::remove_all(root);
  }
  std::vector<std::string> args(std::vector<std::string> rest) const {
    rest.insert(rest.begin(), {qorc, "bench"});
    return rest;
  }
  void create() const {
    std::vector<std::string> a = args({"-create", "-files", "@sources.lst"});
    a.insert(a.end(), includeArgs.begin(), includeArgs.end());
    runProgram(root, a);
  }
  // The bytes of preprocessed text of every file, and the time gcc -E takes for them.
  Outcome gccPreprocessed() const {
    Outcome total;
    std::vector<std::string> every = sources;
    every.insert(every.end(), headers.begin(), headers.end());
    for (const std::string &source : every) {
      std::vector<std::string> a{"gcc", "-E"};
      for (size_t i = 1; i < includeArgs.size(); i++) a.push_back("-I" + includeArgs[i]);
      a.push_back(source);
      Outcome one = runProgram(root, a);
      total.seconds += one.seconds;
      total.outputBytes += one.outputBytes;
    }
    return total;
  }
};

Tree &tree() {
  static Tree shared;
  return shared;
}

void report(benchmark::State &state, const Outcome &outcome) {
  state.SetIterationTime(outcome.seconds);
  state.counters["peak_MB"] = double(outcome.peakKb) / 1024;
}

void touch(const std::string &file) {
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
}

void BM_GccPreprocess(benchmark::State &state) {
  if (!tree().ok) return state.SkipWithError("no source tree or no qorc");
  Outcome outcome;
  for (auto _ : state) {
    outcome = tree().gccPreprocessed();
    state.SetIterationTime(outcome.seconds);
  }
  state.SetBytesProcessed(int64_t(outcome.outputBytes) * state.iterations());
  state.counters["files"] = double(tree().sources.size() + tree().headers.size());
}
BENCHMARK(BM_GccPreprocess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CreateEveryFile(benchmark::State &state) {
  if (!tree().ok) return state.SkipWithError("no source tree or no qorc");
  size_t preprocessed = tree().gccPreprocessed().outputBytes;
  for (auto _ : state) {
    std::vector<std::string> a = tree().args({"-create", "-files", "@sources.lst"});
    a.insert(a.end(), tree().includeArgs.begin(), tree().includeArgs.end());
    report(state, runProgram(tree().root, a));
  }
  // The rate in the same bytes as gcc -E's: the preprocessed text of every source.
  state.SetBytesProcessed(int64_t(preprocessed) * state.iterations());
}
BENCHMARK(BM_CreateEveryFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NothingChanged(benchmark::State &state) {
  if (!tree().ok) return state.SkipWithError("no source tree or no qorc");
  tree().create();
  runProgram(tree().root, tree().args({}));
  for (auto _ : state) report(state, runProgram(tree().root, tree().args({})));
}
BENCHMARK(BM_NothingChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OneSourceTouched(benchmark::State &state) {
  if (!tree().ok) return state.SkipWithError("no source tree or no qorc");
  tree().create();
  for (auto _ : state) {
    touch(tree().sources[tree().sources.size() / 2]);
    report(state, runProgram(tree().root, tree().args({})));
  }
}
BENCHMARK(BM_OneSourceTouched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommonHeaderTouched(benchmark::State &state) {
  if (!tree().ok) return state.SkipWithError("no source tree or no qorc");
  std::string header = tree().root + "/src/" + tree().header;
  if (!fs::exists(header)) return state.SkipWithError("no such header");
  tree().create();
  // A header that is no project file (config.h is made by configure) joins it, so that its change is seen.
  runProgram(tree().root, tree().args({"-add", header}));
  runProgram(tree().root, tree().args({}));
  for (auto _ : state) {
    touch(header);
    report(state, runProgram(tree().root, tree().args({})));
  }
}
BENCHMARK(BM_CommonHeaderTouched)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
