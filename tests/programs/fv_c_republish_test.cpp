// fv_c publishing the bundled sample project with its graph images: one
// worker and several write the same site, byte for byte; a run with nothing
// changed rewrites no file; after one source file changed, the images that
// are written again are exactly those whose bytes changed, and most are not.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <thread>

#include "tests/publish/site_checks.h"

namespace {

namespace fs = std::filesystem;

const std::string kFvC = std::string(QORVEX_BIN_DIR) + "/fv_c";
const std::string kQorc = std::string(QORVEX_BIN_DIR) + "/qorc";

struct FileState {
  std::string bytes;
  long long modified;  // nanoseconds
};

// Every file below the root by its path within it.
std::map<std::string, FileState> snapshot(const std::string &root) {
  std::map<std::string, FileState> files;
  for (const auto &entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), root).string()] = {readFile(entry.path().string()),
                                                         fileModifiedNs(entry.path().string())};
  }
  return files;
}

std::vector<std::string> names(const std::map<std::string, FileState> &files) {
  std::vector<std::string> found;
  for (const auto &[name, file] : files) found.push_back(name);
  return found;
}

bool isImage(const std::string &name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0; }

// The about page carries the time of its run.
const char kAbout[] = "nav/fvAbout.html";
// The image index carries the times of the files it knows; the rest of each line must agree.
const char kIndex[] = "nav/graphics/images.idx";

std::string withoutTimes(const std::string &index) {
  return std::regex_replace(index, std::regex(" ([0-9]+) [0-9]+ [0-9]+ "), " $1 ");
}

class FvCRepublish : public ::testing::Test {
 protected:
  TempDir parent;
  std::string project = parent.at("project"), database = parent.at("project/sample.qdc"),
              out = parent.at("project/site");

  void SetUp() override {
    fs::create_directories(project);
    std::vector<std::string> arguments{kQorc, database, "-create"};
    for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc")) {
      std::string ext = entry.path().extension().string();
      if (ext != ".c" && ext != ".cpp" && ext != ".h") continue;
      fs::copy_file(entry.path(), project + "/" + entry.path().filename().string());
      backdate(project + "/" + entry.path().filename().string());  // not taken for a file changed meanwhile
      arguments.push_back(project + "/" + entry.path().filename().string());
    }
    site_checks::ProgramRun run = site_checks::runProgram(arguments, parent.at("qorc.out"));
    ASSERT_EQ(run.status, 0) << run.output;
  }

  void publish(const std::vector<std::string> &more = {}) {
    std::vector<std::string> arguments{kFvC, database, "-q", "-out", out};
    arguments.insert(arguments.end(), more.begin(), more.end());
    site_checks::ProgramRun run = site_checks::runProgram(arguments, parent.at("fv_c.out"));
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.output.find("Error"), std::string::npos) << run.output;
  }

  // A later run's times differ from an earlier one's even on a file system with coarse times.
  static void nextSecond() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }
};

TEST_F(FvCRepublish, OneWorkerAndManyWriteTheSameSite) {
  publish();  // the first run analyses the sources: its log says so, and later runs' logs do not
  fs::remove_all(out);
  publish({"-j", "1"});
  std::map<std::string, FileState> one = snapshot(out);
  fs::remove_all(out);
  publish({"-j", "4"});
  std::map<std::string, FileState> many = snapshot(out);
  ASSERT_EQ(names(many), names(one));
  int images = 0;
  for (const auto &[name, file] : one) {
    images += isImage(name);
    if (name == kAbout) continue;
    if (name == kIndex) {
      EXPECT_EQ(withoutTimes(many[name].bytes), withoutTimes(file.bytes));
    } else {
      EXPECT_TRUE(many[name].bytes == file.bytes) << name;
    }
  }
  EXPECT_GT(images, 20);  // the sample's functions and files have their call, include and declaration views
}

// The log page says what its run did: after the first run, which analysed the sources and made the
// folders, only it and the about page change; after a run that did the same, only the about page.
TEST_F(FvCRepublish, NothingChangedRewritesNoFile) {
  const char kLog[] = "genlog.html";
  std::map<std::string, FileState> before;
  for (int run = 0; run < 3; run++) {
    publish();
    std::map<std::string, FileState> now = snapshot(out);
    if (run > 0) {
      ASSERT_EQ(names(now), names(before));
      for (const auto &[name, file] : before) {
        bool mayChange = name == kAbout || (run == 1 && name == kLog);
        if (!mayChange) {
          EXPECT_EQ(now[name].modified, file.modified) << name << " written again in run " << run;
        }
      }
      EXPECT_NE(now[kAbout].bytes, before[kAbout].bytes);  // it says when it was made
    }
    before = now;
    nextSecond();
  }
}

TEST_F(FvCRepublish, AfterOneFileChangedOnlyChangedImagesAreWritten) {
  publish();
  std::map<std::string, FileState> first = snapshot(out);
  nextSecond();
  // One function of eval.c calls one more function: its call tree changes, and the trees of those that call it.
  std::ofstream(project + "/eval.c", std::ios::app) << "\nint republish_probe(void) { return 0; }\n";
  backdate(project + "/eval.c", 5);
  publish();
  std::map<std::string, FileState> second = snapshot(out);
  int images = 0, written = 0;
  for (const auto &[name, file] : second) {
    if (!isImage(name)) continue;
    images++;
    auto before = first.find(name);
    bool rewritten = before == first.end() || before->second.modified != file.modified;
    written += rewritten;
    if (before != first.end()) {
      EXPECT_EQ(rewritten, before->second.bytes != file.bytes) << name;  // written again exactly when changed
    }
  }
  std::cout << written << " of " << images << " images written again\n";
  EXPECT_GT(images, 20);
  EXPECT_LT(written, images / 2) << written << " of " << images << " images written again";
}

}  // namespace
