// The C preprocessor through the analysis run (the declaration loop only
// drains the tokens): a generated 50,000-line file dense with object-like and
// function-like macros and a 20-level nested expansion, and the openvswitch
// sources (when /usr/src/openvswitch/openvswitch.tar.gz is installed) with the
// system compiler's predefined macros and include folders. Bytes count every
// file each time it is read; the compiler's own `cc -E` time over the same
// main files is printed beside ours, and peak memory is reported.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/db.h"

namespace {

constexpr int kLangCpp = 4;
namespace fs = std::filesystem;

std::string makeTemp() {
  std::string pattern = (fs::temp_directory_path() / "qorvex-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::map<std::string, int64_t> sizes;
int64_t bytesRead = 0;

void countOpens(int code, const char *file, int, float, const char *) {
  if ((code != 10 && code != 11) || !file) return;
  auto found = sizes.find(file);
  if (found == sizes.end()) {
    std::error_code ignored;
    found = sizes.emplace(file, int64_t(fs::file_size(file, ignored))).first;
  }
  bytesRead += found->second;
}

std::vector<const char *> pointers(const std::vector<std::string> &texts) {
  std::vector<const char *> p;
  for (const std::string &t : texts) p.push_back(t.c_str());
  p.push_back(nullptr);
  return p;
}

struct Project {
  std::string root = makeTemp();
  Project(const std::vector<std::string> &sources, const std::vector<std::string> &includes,
          const std::vector<std::string> &defines, const std::string &systemPaths) {
    qorvexStart(nullptr);
    std::string db = root + "/p.qdb";
    qdbDbCreate(db.c_str(), kLangCpp);
    qdbDbOpen(db.c_str());
    std::vector<const char *> p = pointers(sources);
    cProjSetSources(p.data(), int(sources.size()));
    p = pointers(includes);
    cProjSetIncludes(p.data(), int(includes.size()), nullptr);
    p = pointers(defines);
    cProjSetDefines(p.data(), int(defines.size()), nullptr);
    cProjSetCompilerInclude(systemPaths.empty() ? nullptr : systemPaths.c_str());
    cProjSetStoreMacroFinalExpansionRefs(1);
    cProjWrite();
  }
  ~Project() {
    qdbDbClose();
    fs::remove_all(root);
  }
};

// Tokens the run hands on, counted once by reading the main files directly.
int64_t countTokens(const std::vector<std::string> &mains) {
  int64_t tokens = 0;
  for (const std::string &m : mains) {
    inclInit();
    macroInit();
    pp_analyzeInit();
    if (pp_fileOpen(m.c_str(), 1, nullptr, 0) == 0) {
      int line, column, length;
      const char *text;
      DeclFile *file;
      while (ppToken(&line, &column, &text, &length, &file) != 0) tokens++;
      macroFileEnd();
      pp_onceFree();
    }
    macroFinish();
    inclFree();
  }
  return tokens;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void runProject(benchmark::State &state, const std::vector<std::string> &mains, const std::vector<std::string> &includes,
                const std::vector<std::string> &defines, const std::string &systemPaths) {
  Project project(mains, includes, defines, systemPaths);
  int64_t bytes = 0;
  for (auto _ : state) {
    bytesRead = 0;
    qorcParse(countOpens, 1, nullptr);
    bytes += bytesRead;
  }
  state.SetBytesProcessed(bytes);
  state.counters["peak_MB"] = peakMegabytes();
}

std::string generated(int lines) {
  std::string text =
      "#define ONE 1\n#define TWO (ONE + ONE)\n#define SQ(x) ((x) * (x))\n#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
      "#define CAT(a, b) a##b\n#define STR(a) #a\n#define CALL(f, ...) f(__VA_ARGS__)\n#define N0 value\n";
  for (int i = 1; i <= 20; i++)
    text += "#define N" + std::to_string(i) + "(x) N" + std::to_string(i - 1) + "(x) + x\n";
  text += "#define N0(x) x\n";
  int n = 0;
  while (n < lines) {
    text += "int CAT(v, " + std::to_string(n) + ") = MAX(SQ(TWO), ONE) + CALL(SQ, " + std::to_string(n) + ");\n";
    text += "const char *CAT(s, " + std::to_string(n) + ") = STR(TWO);\n";
    text += "#if TWO > ONE && defined(SQ)\nlong CAT(w, " + std::to_string(n) + ") = N20(" + std::to_string(n) +
            ");\n#else\nint never;\n#endif\n";
    n += 7;
  }
  return text;
}

void BM_GeneratedMacroDenseFile(benchmark::State &state) {
  std::string root = makeTemp();
  std::string main = root + "/dense.c";
  std::ofstream(main) << generated(50000);
  state.counters["tokens/s"] =
      benchmark::Counter(double(countTokens({main})), benchmark::Counter::kIsIterationInvariantRate);
  runProject(state, {main}, {}, {}, "");
  fs::remove_all(root);
}
BENCHMARK(BM_GeneratedMacroDenseFile)->Unit(benchmark::kMillisecond);

// Runs a program by its argument vector (never through a shell: the names come from the sources),
// standard output into the file given or discarded.
void runProgram(const std::vector<std::string> &args, const std::string &output = "/dev/null") {
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int null = open("/dev/null", O_WRONLY);
    if (out >= 0) dup2(out, 1);
    if (null >= 0) dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
}

std::string commandOutput(const std::string &command) {
  std::string out;
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

void BM_OpenvswitchSources(benchmark::State &state) {
  const std::string tarball = "/usr/src/openvswitch/openvswitch.tar.gz";
  if (!fs::exists(tarball)) {
    state.SkipWithError("openvswitch-source is not installed");
    return;
  }
  std::string root = makeTemp();
  runProgram({"tar", "-xzf", tarball, "-C", root});
  std::vector<std::string> mains, includes;
  std::map<std::string, bool> headerFolders;
  for (const auto &entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string ext = entry.path().extension().string();
    if (ext == ".c") mains.push_back(entry.path().string());
    if (ext == ".h") headerFolders[entry.path().parent_path().string()] = true;
  }
  for (const auto &[folder, yes] : headerFolders) includes.push_back(folder);
  std::string defs = root + "/cc.defs";
  runProgram({"cc", "-dM", "-E", "-x", "c", "/dev/null"}, defs);
  std::string systems, line;
  std::string probe = commandOutput("cc -E -v -x c /dev/null 2>&1");
  bool inside = false;
  for (size_t at = 0; at < probe.size();) {
    size_t end = probe.find('\n', at);
    line = probe.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? probe.size() : end + 1;
    if (line.rfind("#include <...>", 0) == 0) inside = true;
    else if (line.rfind("End of search", 0) == 0) inside = false;
    else if (inside && !line.empty() && line[0] == ' ') systems += (systems.empty() ? "" : ";") + line.substr(1);
  }
  // The compiler over the same main files, for comparison.
  std::vector<std::string> cc = {"cc", "-E", "-w"};
  for (const std::string &i : includes) cc.push_back("-I" + i);
  auto start = std::chrono::steady_clock::now();
  for (const std::string &m : mains) {
    cc.push_back(m);
    runProgram(cc);
    cc.pop_back();
  }
  double ccSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["cc_E_seconds"] = ccSeconds;
  state.counters["main_files"] = double(mains.size());
  runProject(state, mains, includes, {"@" + defs}, systems);
  fs::remove_all(root);
}
BENCHMARK(BM_OpenvswitchSources)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
