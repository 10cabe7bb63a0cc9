// Install home. The search runs once per process unless a later program path
// asks for it again; candidates derived from the program path or from PATH
// must have a conf folder, values given by the user (zothomeSet, $ZOTHOME) are
// taken as they are. Paths are composed in growable strings and normalised by
// the file module, which also decides the separator.
//
// There is no registry here, and no "program in the current folder" step: a
// bare program name was found through PATH, never in the current folder, so
// the PATH search below covers it.
#include "base/zothome.h"

#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/debug.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

constexpr char kArch[] = "linux-x86_64";
constexpr char kDefaultHome[] = "/opt/zot";

char *home;          // null until found
char *explicitHome;  // last zothomeSet value
bool initialised;
bool programGiven;
int traceSwitch;
bool tracing;

void trace(const char *format, ...) {
  if (!tracing) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fflush(stdout);
}

void setHome(const std::string &value, const char *op) {
  memFree(home, op);
  home = memString(value.c_str(), op);
}

void dropHome(const char *op) {
  memFree(home, op);
  home = nullptr;
}

std::string normal(const std::string &path, int fileForm) {
  char *text = filNameStd(path.c_str(), fileForm, nullptr);
  std::string result = text ? text : "";
  memFree(text, "zothomeInit");
  return result;
}

std::string realFile(const std::string &path) {
  char *text = fiMakeRealFile(path.c_str(), nullptr);
  std::string result = text ? text : "";
  memFree(text, "zothomeInit");
  return result;
}

// Cuts n trailing components, as filNameStripLast does one.
void stripLast(std::string &path, int n) {
  while (n-- > 0) {
    filNameStripLast(path.data());
    path.resize(std::strlen(path.c_str()));
  }
}

std::string joined(const std::string &dir, const std::string &name) {
  return dir + filSeparator() + name;
}

bool hasSeparator(const char *path) {
  return std::strchr(path, '/') || std::strchr(path, filSeparator());
}

std::string currentDir() {
  const char *cwd = filCwd();
  return cwd && *cwd ? cwd : ".";
}

// Whether the path (or, with takeDir, its folder) is <something>/bin/<arch>.
bool zothome_validBin(const std::string &path, bool takeDir) {
  std::string tested = path;
  if (takeDir) {
    char *base = nullptr;
    filNameBase(path.c_str(), &base);
    tested = base ? base : "";
    memFree(base, "zothomeInit");
  }
  if (!tested.empty() && tested.back() == filSeparator()) tested.pop_back();
  // Byte-exact, as the file system compares names.
  const std::string suffix = normal(std::string("/bin/") + kArch, 1);
  return tested.size() >= suffix.size() &&
         tested.compare(tested.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void zothome_verifyPath() {
  if (!home) return;
  const std::string conf = normal(joined(home, "conf"), 1);
  if (filExistsDir(conf.c_str())) return;
  trace("ZOTHOME: reject path for no '%s'\n", conf.c_str());
  dropHome("zothomeInit");
}

// The raw target of a link, for the trace lines only.
std::string linkText(const std::string &path) {
  char target[PATH_MAX];
  ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
  return std::string(target, n > 0 ? size_t(n) : 0);
}

// The final target of a link, with the trace lines of the step that followed it.
std::string followLink(const std::string &link, const char *from) {
  const std::string raw = linkText(link);
  const std::string target = realFile(link);
  trace("ZOTHOME: sym link '%s' from %s\n", raw.c_str(), from);
  if (!raw.empty() && !filNameIsAbs(raw.c_str()))
    trace("ZOTHOME: convert rel sym from '%s' to '%s'\n", raw.c_str(), target.c_str());
  return target;
}

// A program path that is a symbolic link: the link's target decides.
void fromLink(const std::string &program) {
  std::string target = followLink(program, "argv0");
  if (!zothome_validBin(target, true)) return;
  stripLast(target, 3);
  setHome(normal(target, 0), "zothomeInit");
  trace("ZOTHOME: [%s]\n", home);
  zothome_verifyPath();
}

// The PATH entries in order; an empty entry is the current folder.
template <class Visit>
void forEachPathEntry(Visit visit) {
  const char *path = std::getenv("PATH");
  if (!path) return;
  const std::string all = path;
  size_t start = 0;
  for (;;) {
    size_t end = all.find(':', start);
    std::string entry = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!visit(entry.empty() ? std::string(".") : entry)) return;
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

void fromProgramPath(const char *argv0, const std::string &program) {
  if (filNameIsAbs(program.c_str())) {
    // The folder as the system resolves it, so that linked folders give the real home.
    std::string dir = program;
    stripLast(dir, 1);
    if (char *real = realpath(dir.c_str(), nullptr)) {
      if (zothome_validBin(real, false)) setHome(normal(std::string(real) + "/../..", 0), "zothomeInit");
      std::free(real);
    }
    if (home) trace("ZOTHOME: [%s] from abs argv0 '%s'\n", home, program.c_str());
  } else if (hasSeparator(argv0)) {
    std::string r = normal(joined(currentDir(), program), 1);
    if (zothome_validBin(r, true)) {
      stripLast(r, 3);
      setHome(normal(r, 0), "zothomeInit");
      trace("ZOTHOME: [%s] from rel argv0 '%s'\n", home, program.c_str());
    }
  } else {
    forEachPathEntry([&](const std::string &entry) {
      std::string candidate = joined(entry, program);
      if (!filExistsProgram(candidate.c_str())) return true;
      if (!filNameIsAbs(candidate.c_str())) candidate = joined(currentDir(), candidate);
      if (filIsLink(candidate.c_str())) candidate = followLink(candidate, "PATH");
      candidate = normal(candidate, 1);
      stripLast(candidate, 3);
      setHome(normal(candidate, 0), "zothomeInit");
      trace("ZOTHOME: [%s] from argv0 '%s' on PATH\n", home, program.c_str());
      return false;
    });
  }
  zothome_verifyPath();
}

// A PATH entry that is an architecture folder; the first one decides.
void fromPathDirs() {
  forEachPathEntry([](std::string entry) {
    if (!zothome_validBin(entry, false)) return true;
    // A relative entry is made absolute: the home must not move with the current folder.
    if (!filNameIsAbs(entry.c_str())) entry = joined(currentDir(), entry);
    entry = normal(entry, 1);
    if (entry.size() > 1 && entry.back() == filSeparator()) entry.pop_back();
    stripLast(entry, 2);
    setHome(normal(entry, 0), "zothomeInit");
    trace("ZOTHOME: [%s] from PATH\n", home);
    zothome_verifyPath();
    return false;
  });
}

void ensureSearched() {
  if (!initialised) zothomeInit(nullptr);
}

char *deliver(const std::string &text, char **out, const char *op) {
  char *result = memString(text.c_str(), op);
  if (out) *out = result;
  return result;
}

}  // namespace

void zothomeInit(const char *argv0) {
  std::string program;
  if (argv0) {
    dropHome("zothomeInit");
    program = normal(argv0, 1);
    programGiven = true;
  }
  initialised = true;
  debugSwitch("zothome", "trace", DEBUG_BOOL, &traceSwitch);
  tracing = traceSwitch || std::getenv("DEBUG_ZOTHOME_TRACE");

  if (!home && explicitHome) {
    setHome(explicitHome, "zothomeInit");
    trace("ZOTHOME: [%s] from zothomeSet()\n", home);
  }
  if (!home) {
    const char *env = std::getenv("ZOTHOME");
    if (env && *env) {
      setHome(env, "zothomeInit");
      trace("ZOTHOME: [%s] from $ZOTHOME variable\n", home);
    }
  }
  if (!home && argv0 && hasSeparator(argv0) && filIsLink(program.c_str())) fromLink(program);
  if (!home && argv0) fromProgramPath(argv0, program);
  if (!home) fromPathDirs();
  if (!home) {
    setHome(kDefaultHome, "zothomeInit");
    trace("ZOTHOME: [%s] hardcoded\n", home);
  }
}

void zothomeInitArgv(const char *argv0) {
  if (argv0 && !programGiven) zothomeInit(argv0);
}

void zothomeSet(const char *path) {
  if (!path) return;
  memFree(explicitHome, "zothomeSet");
  explicitHome = memString(path, "zothomeSet");
  setHome(path, "zothomeSet");
}

const char *zothomeGet(const char **out) {
  ensureSearched();
  if (out) *out = home;
  return home;
}

char *zothomeBuildBin(const char *program, char **out) {
  ensureSearched();
  std::string dir = normal(std::string(home) + "/bin/" + kArch, 0);
  return deliver(dir + (program ? program : ""), out, "zothomeBuildBin");
}

char *zothomeBuildArchDir(const char *name, char **out) {
  ensureSearched();
  const std::string path = std::string(home) + "/bin/" + kArch + "/" + (name ? name : "");
  return deliver(normal(path, 0), out, "zothomeBuildArchDir");
}

char *zothomeBuildDir(const char *name, char **out) {
  ensureSearched();
  return deliver(normal(std::string(home) + "/" + (name ? name : ""), 0), out, "zothomeBuildDir");
}

char *zothomeBuildFile(const char *name, char **out) {
  ensureSearched();
  return deliver(normal(std::string(home) + "/" + (name ? name : ""), 1), out, "zothomeBuildFile");
}

char *zothomeBuildName(const char *dir, const char *name, char **out) {
  ensureSearched();
  const std::string path = std::string(home) + "/" + (dir ? dir : "") + "/" + (name ? name : "");
  return deliver(normal(path, 1), out, "zothomeBuildName");
}
