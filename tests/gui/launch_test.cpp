// Opening documents: a named program gets the document as its one argument,
// and without one the desktop opener does; recording scripts stand in for
// both.
#include "gui/launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// A script that writes its arguments, one a line, to <name>.args and exits with the status. It runs
// with the tests' PATH, so it names mv by its path.
std::string recorder(const TempDir &dir, const std::string &name, int status) {
  const std::string path = dir.at("bin/" + name);
  fs::create_directories(dir.at("bin"));
  const std::string args = dir.at(name + ".args");  // written aside, then moved: read whole or not at all
  writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + args + ".new\"\n/bin/mv \"" +
                      args + ".new\" \"" + args + "\"\nexit " + std::to_string(status) + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

// The arguments a script recorded, waiting a little for a program started and not waited for.
std::string recorded(const TempDir &dir, const std::string &name) {
  for (int i = 0; i < 1000 && !fs::exists(dir.at(name + ".args")); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(dir.at(name + ".args")) ? readFile(dir.at(name + ".args")) : "<none>";
}

TEST(Launch, NamedProgramsAndTheOpener) {
  TempDir dir;
  const std::string browser = recorder(dir, "browser", 0);
  recorder(dir, "xdg-open", 0);
  ScopedEnv path("PATH", dir.at("bin") + ":/usr/bin:/bin");

  EXPECT_EQ(guiLaunch(browser.c_str(), "/site/index.html; touch x"), 1);
  EXPECT_EQ(recorded(dir, "browser"), "/site/index.html; touch x\n");
  EXPECT_FALSE(fs::exists(dir.at("x")));
  EXPECT_FALSE(fs::exists("x"));
  fs::remove(dir.at("browser.args"));
  EXPECT_EQ(guiLaunch("  browser", "http://example.org/a b"), 1);  // a name on PATH, leading blanks skipped
  EXPECT_EQ(recorded(dir, "browser"), "http://example.org/a b\n");

  EXPECT_EQ(guiLaunch(dir.at("bin/missing").c_str(), "doc"), 0);
  EXPECT_EQ(guiLaunch("no-such-program-here", "doc"), 0);

  for (const char *document : {"http://example.org/", "/tmp/a file.pdf"}) {
    fs::remove(dir.at("xdg-open.args"));
    for (const char *program : {static_cast<const char *>(nullptr), "", "   "}) {
      fs::remove(dir.at("xdg-open.args"));
      EXPECT_EQ(guiLaunch(program, document), 1) << document;
      EXPECT_EQ(recorded(dir, "xdg-open"), std::string(document) + "\n") << document;
    }
  }
}

TEST(Launch, TheOpenersFailure) {
  TempDir dir;
  recorder(dir, "xdg-open", 4);
  {
    ScopedEnv path("PATH", dir.at("bin"));
    EXPECT_EQ(guiLaunch(nullptr, "/no/such/file"), 0);
  }
  fs::remove(dir.at("bin/xdg-open"));
  ScopedEnv path("PATH", dir.at("bin"));
  EXPECT_EQ(guiLaunch(nullptr, "/tmp"), 0);  // no opener
}

}  // namespace
