// Real code through the whole C/C++ analysis: Debian's openvswitch-source,
// unpacked into the build tree and configured there as its own build does
// (its shipped configure, then the one generated header the sources need),
// kept for later runs. Every fourth .c and .h file (all of them with
// QORVEX_FULL_CORPUS=1, which takes minutes under the sanitizers) is analysed
// with the GNU C configuration and the include directories ".", "include"
// and "lib".
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/analyse_c/analysis_project.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;
const std::string kTarball = "/usr/src/openvswitch/openvswitch.tar.gz";

// Runs a program (an argument vector, no shell) in a folder with its output into a log file; its exit status.
int runIn(const std::string &folder, const std::vector<std::string> &args, const std::string &log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The configured source tree in the build tree; made on the first run. Empty when it cannot be made.
std::string configuredTree() {
  std::string folder = AnalysisProject::buildHome() + "/openvswitch";
  std::string tree = folder + "/openvswitch";
  std::string log = folder + "/configure.log";
  if (fs::exists(tree + "/include/odp-netlink.h")) return tree;
  fs::create_directories(folder);
  if (!fs::exists(tree + "/configure") && runIn(folder, {"tar", "xzf", kTarball}, log) != 0) return "";
  if (!fs::exists(tree + "/config.h") && runIn(tree, {"sh", "./configure"}, log) != 0) return "";
  if (runIn(tree, {"make", "include/odp-netlink.h"}, log) != 0) return "";
  return fs::exists(tree + "/include/odp-netlink.h") ? tree : "";
}

TEST(Openvswitch, EveryFileAnalyses) {
  if (!fs::exists(kTarball)) GTEST_SKIP() << "openvswitch-source is not installed";
  std::string tree = configuredTree();
  ASSERT_FALSE(tree.empty()) << "unpacking or configuring failed: see the build tree's openvswitch/configure.log";
  AnalysisProject run;
  std::vector<std::string> every = AnalysisProject::sourcesOf({tree}, {".c", ".h"});
  ASSERT_GT(every.size(), 500u);
  const char *full = getenv("QORVEX_FULL_CORPUS");
  size_t step = full && std::string(full) == "1" ? 1 : 4;
  std::vector<std::string> sources;
  for (size_t i = 0; i < every.size(); i += step) sources.push_back(every[i]);
  ASSERT_EQ(run.project(sources, {tree, tree + "/include", tree + "/lib"}), 0);
  EXPECT_EQ(run.analyse(), 0);
}

}  // namespace
