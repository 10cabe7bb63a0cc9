// folivant_c from the build tree shows its main window, "Folivant", on the
// display the tests run on. Alone it shows in under 4 seconds in the
// sanitized build; the check allows more, as the tests may share a loaded
// machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

extern char **environ;

namespace {

std::string windowTree() {
  std::string out;
  FILE *pipe = popen("xwininfo -root -tree 2>/dev/null", "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST(FolivantC, ShowsItsMainWindow) {
  pid_t pid;
  char *args[] = {const_cast<char *>(FOLIVANT_C), nullptr};
  ASSERT_EQ(posix_spawn(&pid, FOLIVANT_C, nullptr, nullptr, args, environ), 0);
  bool shown = false;
  for (auto start = std::chrono::steady_clock::now();
       !shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(20);) {
    shown = windowTree().find("\"Folivant\": (\"folivant_c\"") != std::string::npos;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(shown) << windowTree();
}

}  // namespace
