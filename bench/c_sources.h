// C sources for the analyser's benchmarks: a temporary C/C++ project in a
// database, the openvswitch sources (when /usr/src/openvswitch/openvswitch.tar.gz
// is installed) unpacked with their header folders, and the system compiler's
// predefined macros and include folders. Programs run by argument vector.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"

namespace bench_c {

namespace fs = std::filesystem;
constexpr int kLangCpp = 4;

inline std::string makeTemp() {
  std::string pattern = (fs::temp_directory_path() / "qorvex-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

inline std::vector<const char *> pointers(const std::vector<std::string> &texts) {
  std::vector<const char *> p;
  for (const std::string &t : texts) p.push_back(t.c_str());
  p.push_back(nullptr);
  return p;
}

// Bytes of every file the analysis opens (a main file or an include), each time it opens it:
// a host callback that adds their sizes to bytesRead.
inline std::map<std::string, int64_t> sizes;
inline int64_t bytesRead = 0;

inline void countOpens(int code, const char *file, int, float, const char *) {
  if ((code != 10 && code != 11) || !file) return;
  auto found = sizes.find(file);
  if (found == sizes.end()) {
    std::error_code ignored;
    found = sizes.emplace(file, int64_t(fs::file_size(file, ignored))).first;
  }
  bytesRead += found->second;
}

// A C/C++ project database in a temporary folder, open while the object lives.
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

// Runs a program by its argument vector (never through a shell: the names come from the sources),
// standard output into the file given or discarded.
inline void runProgram(const std::vector<std::string> &args, const std::string &output = "/dev/null") {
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

inline std::string commandOutput(const std::string &command) {
  std::string out;
  if (FILE *pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The openvswitch sources unpacked into a temporary folder (removed with the object): the main
// files, every folder holding a header, the compiler's definitions file and its include folders.
struct Openvswitch {
  std::string root;
  std::vector<std::string> mains, includes;
  std::string defs, systems;
  bool present = false;

  Openvswitch() {
    const std::string tarball = "/usr/src/openvswitch/openvswitch.tar.gz";
    if (!fs::exists(tarball)) return;
    present = true;
    root = makeTemp();
    runProgram({"tar", "-xzf", tarball, "-C", root});
    std::map<std::string, bool> headerFolders;
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::string ext = entry.path().extension().string();
      if (ext == ".c") mains.push_back(entry.path().string());
      if (ext == ".h") headerFolders[entry.path().parent_path().string()] = true;
    }
    for (const auto &[folder, yes] : headerFolders) includes.push_back(folder);
    defs = root + "/cc.defs";
    runProgram({"cc", "-dM", "-E", "-x", "c", "/dev/null"}, defs);
    std::string probe = commandOutput("cc -E -v -x c /dev/null 2>&1");
    bool inside = false;
    for (size_t at = 0; at < probe.size();) {
      size_t end = probe.find('\n', at);
      std::string line = probe.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? probe.size() : end + 1;
      if (line.rfind("#include <...>", 0) == 0) inside = true;
      else if (line.rfind("End of search", 0) == 0) inside = false;
      else if (inside && !line.empty() && line[0] == ' ') systems += (systems.empty() ? "" : ";") + line.substr(1);
    }
  }
  ~Openvswitch() {
    if (!root.empty()) fs::remove_all(root);
  }
};

}  // namespace bench_c
