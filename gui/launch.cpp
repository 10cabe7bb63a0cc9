// The launch layer. A named program only has to start; the desktop opener is
// watched for a while, since it reports a missing file or a document
// without an associated program by its exit status.
#include "gui/launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gui/toolkit.h"

extern char **environ;

namespace {

constexpr auto kOpenerWait = std::chrono::seconds(2);

// Started programs still to be reaped; each launch reaps the finished ones.
std::vector<pid_t> &started() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapFinished() {
  auto &pids = started();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    if (waitpid(pids[i], &status, WNOHANG) != 0) {
      pids.erase(pids.begin() + long(i));
    } else {
      i++;
    }
  }
}

pid_t spawn(const char *program, const char *document) {
  std::string first = program, second = document ? document : "";
  char *argv[] = {first.data(), second.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 0;
  return pid;
}

}  // namespace

int guiLaunch(const char *program, const char *document) {
  reapFinished();
  while (program && *program == ' ') program++;
  if (program && *program) {
    const pid_t pid = spawn(program, document);
    if (!pid) return 0;
    started().push_back(pid);
    return 1;
  }
  const pid_t pid = spawn("xdg-open", document);
  if (!pid) return 0;
  const auto end = std::chrono::steady_clock::now() + kOpenerWait;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    guiYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  started().push_back(pid);  // still running: it started
  return 1;
}
