// qorc over real code: libxcrypt's sources (Debian's libxcrypt-source), the
// progress of a long run as a user sees it through a pipe, and the files a
// changed header makes dependent, beside what gcc says they include.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"
#include "tests/base/ci_skip.h"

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
    if (!fs::is_directory(kLibxcrypt / "lib")) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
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

// The project files whose "gcc -MM -MG" line names the header, other than the header itself.
// -MG: the package lacks the headers its configure step generates.
std::set<std::string> gccDependents(const std::string &folder, const std::vector<std::string> &files,
                                    const std::string &header) {
  std::set<std::string> result;
  for (const std::string &file : files) {
    if (file == header) continue;
    ChildOutput gcc = runInChild([&] {
      if (chdir(folder.c_str()) != 0) _exit(126);
      if (!freopen("/dev/null", "w", stderr)) _exit(126);  // its complaints about the unconfigured tree
      execlp("gcc", "gcc", "-MM", "-MG", "-Ilib", "-Itest", file.c_str(), (char *)nullptr);
      _exit(125);
    });
    // "target: source prerequisites..." continued over lines ending in a backslash.
    std::istringstream words(gcc.out);
    std::string word;
    words >> word >> word;  // the target and the source itself
    while (words >> word)
      if (word == header) result.insert(file);
  }
  return result;
}

std::set<std::string> marked(const std::string &listing, const std::string &mark) {
  std::set<std::string> result;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);)
    if (line.size() > mark.size() + 4 && line.compare(line.size() - mark.size(), mark.size(), mark) == 0)
      result.insert(line.substr(2, line.size() - mark.size() - 4));
  return result;
}

std::set<std::string> announced(const std::string &output) {
  std::set<std::string> result;
  for (const std::string &line : lines(output, '\n'))
    if (line.rfind("Analyze ", 0) == 0) result.insert(line.substr(8));
  return result;
}

TEST(QorcLibxcrypt, ATouchedHeaderMakesItsIncludersDependent) {
  if (!fs::is_directory(kLibxcrypt / "lib")) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
  TempDir dir;
  std::vector<std::string> files;  // names relative to the folder, as gcc is given them
  std::string list;
  for (const char *folder : {"lib", "test"}) {
    fs::copy(kLibxcrypt / folder, dir.at(folder), fs::copy_options::recursive);
    for (const auto &entry : fs::directory_iterator(dir.at(folder)))
      if (entry.path().extension() == ".c" || entry.path().extension() == ".h")
        files.push_back(fs::relative(entry.path(), dir.path()).string());
  }
  std::sort(files.begin(), files.end());
  // Copied just now: a file as new as the update that reads it is read again by the next one (an edit in
  // that second must not be lost), so they are dated back, as sources left alone for a while are.
  for (const std::string &file : files) backdate(dir.at(file), 30);
  for (const std::string &file : files) list += file + "\n";
  writeFile(dir.at("sources.lst"), list);
  ASSERT_EQ(qorc(dir.path(), {"x", "-create", "-reladd", "@sources.lst", "-i", "lib", "test"}).code, 0);
  QorcResult first = qorc(dir.path(), {"x"});
  ASSERT_EQ(first.code, 0);
  EXPECT_EQ(announced(first.out).size(), files.size());
  EXPECT_EQ(qorc(dir.path(), {"x"}).out, "");  // nothing changed, nothing analysed

  // A header few files read, one read through another header, and the one nearly every file reads.
  for (const char *header : {"lib/alg-des.h", "lib/alg-sha1.h", "lib/crypt-port.h"}) {
    fs::path touched = dir.at(header);
    fs::last_write_time(touched, fs::last_write_time(touched) + std::chrono::seconds(5));
    std::set<std::string> expected = gccDependents(dir.path(), files, header);
    ASSERT_FALSE(expected.empty()) << header;
    std::string states = qorc(dir.path(), {"x", "-list_relstates"}).out;
    EXPECT_EQ(marked(states, "[Dependent]"), expected) << header;
    EXPECT_EQ(marked(states, "[Changed]"), std::set<std::string>{header});
    if (std::string(header) == "lib/crypt-port.h") break;  // analysing nearly every file again adds nothing
    std::set<std::string> analysed;
    for (const std::string &name : announced(qorc(dir.path(), {"x"}).out))
      analysed.insert(fs::relative(name, dir.path()).string());
    expected.insert(header);
    EXPECT_EQ(analysed, expected) << header;
  }
}

}  // namespace
