// qorc over real code: libxcrypt's sources (Debian's libxcrypt-source), the
// progress of a long run as a user sees it through a pipe.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

namespace fs = std::filesystem;
const fs::path kLibxcrypt = "/usr/src/libxcrypt";

// What a run writes to a pipe: the first piece read, whether the program was
// still running when it arrived, and everything.
struct PipedRun {
  std::string first, all;
  bool runningAtFirst = false;
  int code = -1;
};

PipedRun runPiped(const std::string &folder, const std::vector<std::string> &args) {
  PipedRun run;
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    close(fds[1]);
    execQorc(folder, args);
  }
  close(fds[1]);
  char buffer[65536];
  bool firstRead = true;
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    if (firstRead) {
      int status = 0;
      run.runningAtFirst = waitpid(pid, &status, WNOHANG) == 0;
      run.first.assign(buffer, size_t(n));
      firstRead = false;
    }
    run.all.append(buffer, size_t(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> lines(const std::string &text, char end) {
  std::vector<std::string> result;
  size_t at = 0;
  for (size_t next; (next = text.find(end, at)) != std::string::npos; at = next + 1)
    result.push_back(text.substr(at, next - at));
  if (at < text.size()) result.push_back(text.substr(at));
  return result;
}

class QorcRealCode : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kLibxcrypt / "lib")) GTEST_SKIP() << "libxcrypt-source is not installed";
    for (const char *folder : {"lib", "test"})
      for (const auto &entry : fs::directory_iterator(kLibxcrypt / folder))
        if (entry.path().extension() == ".c") sources.push_back(entry.path().string());
    std::sort(sources.begin(), sources.end());
    std::string list;
    for (const std::string &name : sources) list += name + "\n";
    writeFile(dir.at("sources.lst"), list);
  }
  TempDir dir;
  std::vector<std::string> sources;
};

TEST_F(QorcRealCode, ProgressOfALongRun) {
  PipedRun plain = runPiped(dir.path(), {"x", "-create", "-files", "@sources.lst"});
  EXPECT_EQ(plain.code, 0);
  std::vector<std::string> announced = lines(plain.all, '\n');
  std::vector<std::string> expected;
  for (const std::string &name : sources) expected.push_back("Analyze " + name);
  std::sort(announced.begin(), announced.end());
  EXPECT_EQ(announced, expected);
  // Each line leaves the program as it is written, not when a buffer fills or the run ends.
  EXPECT_TRUE(plain.runningAtFirst);
  EXPECT_LT(plain.first.size(), 1024u) << plain.first;

  PipedRun percent = runPiped(dir.path(), {"x", "-rebuild", "-percent"});
  int last = 0;
  size_t analysed = 0;
  for (const std::string &line : lines(percent.all, '\n')) {
    if (line.rfind("Analyze ", 0) == 0) {
      analysed++;
      continue;
    }
    ASSERT_EQ(line.back(), '%') << line;
    int value = std::stoi(line);
    EXPECT_GT(value, last) << "after " << last;
    last = value;
  }
  EXPECT_EQ(analysed, sources.size());
  EXPECT_EQ(last, 100);

  PipedRun quiet = runPiped(dir.path(), {"x", "-rebuild", "-quiet", "-percent"});
  ASSERT_FALSE(quiet.all.empty());
  EXPECT_EQ(quiet.all.back(), '\r');
  last = 0;
  for (const std::string &piece : lines(quiet.all, '\r')) {
    ASSERT_EQ(piece.find_first_not_of("0123456789"), piece.size() - 1) << piece;
    ASSERT_EQ(piece.back(), '%');
    EXPECT_GT(std::stoi(piece), last);
    last = std::stoi(piece);
  }
}

}  // namespace
