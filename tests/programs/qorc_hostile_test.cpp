// qorc over hostile sources: each finishes in bounded time and memory, a file that reaches a limit is
// named with its line and kept as analysed, and the files after it are analysed in the same run. The
// test's own limits are its guards: ctest's timeout, and the run killed when its memory passes 2 GB.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

constexpr long kMemoryGuardKb = 2L * 1024 * 1024;

std::string repeated(const std::string &piece, int times) {
  std::string out;
  out.reserve(piece.size() * size_t(times));
  for (int i = 0; i < times; i++) out += piece;
  return out;
}

// A macro that doubles its text `levels` times.
std::string doubling(int levels) {
  std::string text = "#define A0 x\n";
  for (int k = 1; k <= levels; k++) {
    std::string below = "A" + std::to_string(k - 1);
    text += "#define A" + std::to_string(k) + " " + below + " " + below + "\n";
  }
  return text + "int A" + std::to_string(levels) + ";\n";
}

std::string nestedCalls(int depth) {
  return "#define F(x) x\nint a = " + repeated("F(", depth) + "1" + repeated(")", depth) + ";\n";
}

std::string names(int count, const char *separator) {
  std::string text = "int ";
  for (int i = 0; i < count; i++) text += (i ? separator : "") + ("n" + std::to_string(i));
  return text + ";\n";
}

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

struct GuardedRun {
  int code = -1;
  bool memoryExceeded = false;
  std::string out;
};

// qorc in the folder, its resident memory watched; killed past the guard.
GuardedRun guardedQorc(const TempDir &dir, const std::vector<std::string> &args) {
  GuardedRun result;
  std::string log = dir.at("run.log");
  pid_t pid = fork();
  if (pid == 0) {
    FILE *out = freopen(log.c_str(), "w", stdout);
    if (!out || dup2(fileno(stdout), 2) < 0) _exit(124);
    execQorc(dir.path(), args);
  }
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (residentKb(pid) > kMemoryGuardKb) {
      result.memoryExceeded = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  result.out = text.str();
  return result;
}

struct Case {
  const char *file;
  std::string text;
  int stoppedAtLine;  // 0: analysed whole
};

TEST(QorcHostile, EveryFileEndsBoundedAndTheRunGoesOn) {
  const Case cases[] = {
      {"if_parentheses.c", "#if " + repeated("(", 37500) + "1" + repeated(")", 37500) + "\nint yes;\n#endif\n", 0},
      {"if_minus.c", "#if " + repeated("-", 100001) + "1 < 0\nint neg;\n#endif\n", 0},
      {"calls_2000.c", nestedCalls(2000), 0},
      {"calls_4000.c", nestedCalls(4000), 2},
      {"calls_20000.c", nestedCalls(20000), 2},
      {"doubling_18.c", doubling(18), 0},
      {"doubling_30.c", doubling(30), 32},
      {"names.c", names(131072, " "), 0},
      {"declarators.c", names(150000, ", "), 0},
  };
  TempDir dir;
  std::vector<std::string> args{"x.qdc", "-create", "-files"};
  // Written in an earlier second than the analysis: a file as new as its update counts as changed again.
  for (const Case &c : cases) {
    writeOldFile(dir.at(c.file), c.text);
    args.push_back(c.file);
  }
  writeOldFile(dir.at("zz_plain.c"), "int plain(void) { return 1; }\n");
  args.push_back("zz_plain.c");

  GuardedRun first = guardedQorc(dir, args);
  ASSERT_FALSE(first.memoryExceeded) << first.out;
  EXPECT_EQ(first.code, 0) << first.out;
  for (const Case &c : cases) {
    std::string where = "(" + dir.at(c.file) + ", line " + std::to_string(c.stoppedAtLine) + ")";
    std::string path = "(" + dir.at(c.file) + ", line ";
    EXPECT_NE(first.out.find("Analyze " + dir.at(c.file)), std::string::npos) << c.file << "\n" << first.out;
    if (c.stoppedAtLine) {
      EXPECT_NE(first.out.find("  Error: macro expansion stopped: "), std::string::npos) << c.file;
      EXPECT_NE(first.out.find(where), std::string::npos) << c.file << "\n" << first.out;
    } else {
      EXPECT_EQ(first.out.find(path), std::string::npos) << c.file << "\n" << first.out;
    }
  }
  EXPECT_NE(first.out.find("Analyze " + dir.at("zz_plain.c")), std::string::npos) << first.out;

  // Every file counts as analysed, the stopped ones too: the next run has nothing to do.
  QorcResult states = qorc(dir.path(), {"x.qdc", "-list_states"});
  EXPECT_EQ(states.out.find("[New]"), std::string::npos) << states.out;
  GuardedRun again = guardedQorc(dir, {"x.qdc"});
  EXPECT_EQ(again.code, 0) << again.out;
  EXPECT_EQ(again.out.find("Analyze "), std::string::npos) << again.out;

  QorcResult dump = qorc(dir.path(), {"x.qdc", "-dump"});
  for (const char *name : {"yes", "neg", "plain", "n131071", "n149999"})
    EXPECT_NE(dump.out.find(std::string("  ") + name + "  ["), std::string::npos) << name;
}

// A disk that fills during the analysis (a file size limit stands in for it): the run says why it could not
// write, and the next run completes.
TEST(QorcHostile, ADiskThatFillsIsSaidAndTheNextRunCompletes) {
  TempDir dir;
  writeFile(dir.at("plain.c"), "int plain(void) { return 1; }\n");
  ASSERT_EQ(qorc(dir.path(), {"x.qdc", "-create", "-files", "plain.c"}).code, 0);
  writeFile(dir.at("big.c"), names(20000, ",\n"));
  ASSERT_EQ(qorc(dir.path(), {"x.qdc", "-add", "big.c"}).code, 0);
  struct stat st;
  ASSERT_EQ(stat(dir.at("x.qdc").c_str(), &st), 0);
  ChildOutput full = runInChild(
      [&] {
        struct rlimit limit = {rlim_t(st.st_size) + 4096, rlim_t(st.st_size) + 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        execQorc(dir.path(), {"x.qdc"});
      },
      true);
  ASSERT_TRUE(WIFEXITED(full.status)) << full.out;
  EXPECT_EQ(WEXITSTATUS(full.status), 1) << full.out;
  EXPECT_NE(full.out.find("Error: unable to write database: File too large; the database keeps what earlier "
                          "updates committed\n"),
            std::string::npos)
      << full.out;
  QorcResult again = qorc(dir.path(), {"x.qdc"});
  EXPECT_EQ(again.code, 0) << again.out;
  EXPECT_NE(again.out.find("Analyze " + dir.at("big.c")), std::string::npos) << again.out;
  QorcResult dump = qorc(dir.path(), {"x.qdc", "-dump"});
  EXPECT_NE(dump.out.find("  n19999  ["), std::string::npos);
}

}  // namespace
