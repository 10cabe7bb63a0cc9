// The shared test helpers' bodies, compiled once for every test that uses them.
#include "tests/base/test_support.h"

#include <sys/stat.h>

// The name mkdtemp picks overwrites the X's in place, so the pattern must be a writable string and
// not a literal. A failure aborts, as no test could go on without its folder.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  // Symbolic links in the temporary path are resolved, so that path_ can equal a path reported by
  // the system for the same folder.
  path_ = std::filesystem::canonical(pattern).string();
  live().insert(path_);
}

TempDir::~TempDir() {
  remove(path_);
  live().erase(path_);
}

void TempDir::removeAllOfThisProcess() {
  for (const std::string &path : live()) remove(path);
}

std::set<std::string> &TempDir::live() {
  static std::set<std::string> paths;
  return paths;
}

void TempDir::remove(const std::string &path) {
  // With an error code remove_all does not throw, which matters because the destructor calls this.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

Cwd::Cwd(const std::string &dir) : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir); }

Cwd::~Cwd() { std::filesystem::current_path(old_); }

ScopedEnv::ScopedEnv(const char *name, const std::string &value) : name_(name) {
  // The old value is copied before setenv, which may invalidate the pointer from getenv. The name
  // is kept as a pointer only and must outlive the object.
  if (const char *old = getenv(name)) old_ = old;
  setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    setenv(name_, old_->c_str(), 1);
  else
    unsetenv(name_);
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

long long fileModifiedNs(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

void writeFile(const std::string &path, const std::string &content) {
  std::ofstream(path, std::ios::binary) << content;
}

void backdate(const std::string &path, int seconds) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(seconds));
}

void writeOldFile(const std::string &path, const std::string &content) {
  writeFile(path, content);
  backdate(path);
}

std::string shown(const char *text) {
  if (!text) return "null";
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

std::string withFolder(const std::string &text, const std::string &folder) {
  std::string r;
  for (char c : text) r += c == '@' ? folder : std::string(1, c);
  return r;
}

ChildOutput runInChild(const std::function<void()> &body, bool alsoStderr) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // Text still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    if (alsoStderr) dup2(fds[1], 2);
    close(fds[1]);
    body();
    _exit(127);
  }
  // While the parent held this write end open, its read loop would never see the end of the pipe.
  close(fds[1]);
  std::string out;
  char buf[4096];
  // Reading comes before waitpid: a child that fills the pipe blocks until someone reads, and
  // would never end.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {pid, status, out};
}
