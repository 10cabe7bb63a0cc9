#include "base/zothome.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/debug.h"
#include "base/mem.h"
#include "tests/base/test_support.h"

namespace fs = std::filesystem;

namespace {

// The module keeps one home per process, so every case runs in a forked child
// that starts from a clean module, in the fixture folder, with PATH as given.
// The parent gets the child's standard output (trace lines, then "HOME=...").
class ZothomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char *d : {"inst/conf", "inst/bin/linux-x86_64", "inst/bin/other", "inst2/conf",
                          "inst2/bin/linux-x86_64", "noconf/bin/linux-x86_64", "links", "exe", "empty"})
      fs::create_directories(root_.at(d));
    for (const char *p : {"inst/bin/linux-x86_64/prog", "inst/bin/other/prog", "noconf/bin/linux-x86_64/prog",
                          "exe/prog.exe"})
      makeProgram(p);
    fs::create_symlink(root_.at("inst/bin/linux-x86_64/prog"), root_.at("links/abs"));
    fs::create_symlink("../inst/bin/linux-x86_64/prog", root_.at("links/rel"));
    fs::create_symlink("abs", root_.at("links/chain"));
  }
  // "@" in a text stands for the fixture folder.
  std::string sub(const std::string &text) const { return withFolder(text, root_.path()); }

  void makeProgram(const char *rel) {
    writeFile(root_.at(rel), "#!/bin/sh\n");
    fs::permissions(root_.at(rel), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }

  struct Env {
    const char *path = "@/empty";
    const char *zothome = nullptr;
    bool traceEnv = false;
  };

  std::string inChild(const Env &env, const std::function<void()> &body) {
    ChildOutput child = runInChild([&] {
      if (chdir(root_.path().c_str()) != 0) _exit(90);
      unsetenv("ZOTHOME");
      unsetenv("DEBUG_ZOTHOME_TRACE");
      unsetenv("DEBUG_zothome_trace");
      setenv("PATH", sub(env.path).c_str(), 1);
      if (env.zothome) setenv("ZOTHOME", sub(env.zothome).c_str(), 1);
      if (env.traceEnv) setenv("DEBUG_ZOTHOME_TRACE", "0", 1);  // its presence counts, not its value
      body();
      std::printf("HOME=%s\n", zothomeGet(nullptr));
      std::fflush(stdout);
      _exit(0);  // no exit-time work: the leak checker would see the module's texts
    });
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.out;
    return child.out;
  }

  // The home after the body ran.
  std::string homeAfter(const Env &env, const std::function<void()> &body) {
    std::string out = inChild(env, body);
    size_t k = out.rfind("HOME=");
    return k == std::string::npos ? "<none>" : out.substr(k + 5, out.size() - k - 6);
  }

  TempDir root_;
};

TEST_F(ZothomeTest, FoundFromTheProgramPath) {
  struct Case {
    const char *argv0;  // "@" is the fixture folder, which is also the current folder
    const char *path;
    const char *home;
  } cases[] = {
      {"@/inst/bin/linux-x86_64/prog", "@/empty", "@/inst/"},
      {"@/inst/bin/other/../linux-x86_64/./prog", "@/empty", "@/inst/"},
      {"inst/bin/linux-x86_64/prog", "@/empty", "@/inst/"},
      {"./inst//bin/linux-x86_64/prog", "@/empty", "@/inst/"},
      // Started through a symbolic link: absolute, relative and chained targets.
      {"@/links/abs", "@/empty", "@/inst/"},
      {"@/links/rel", "@/empty", "@/inst/"},
      {"links/rel", "@/empty", "@/inst/"},
      {"@/links/chain", "@/empty", "@/inst/"},
      // Not in an architecture folder: on to the PATH folders, then the default.
      {"@/inst/bin/other/prog", "@/empty", "/opt/zot"},
      {"@/inst/bin/other/prog", "@/empty:@/inst2/bin/linux-x86_64", "@/inst2/"},
      {"@/inst/bin/other/prog", "@/inst2/bin/linux-x86_64/", "@/inst2/"},
      {"@/inst/bin/other/prog", "@/inst2/bin/linux-x86_64/:/usr/bin", "@/inst2/"},
      // No conf folder: the candidate is rejected.
      {"@/noconf/bin/linux-x86_64/prog", "@/empty", "/opt/zot"},
      // A bare name is looked up on PATH (split at ':'), where the architecture folder is not required.
      {"prog", "@/empty:@/inst/bin/other", "@/inst/"},
      {"prog", "@/empty/:@/inst/bin/linux-x86_64/", "@/inst/"},
      {"prog", "@/inst/bin/other/:@/inst2/bin/linux-x86_64", "@/inst/"},
      // The first PATH folder holding the program decides, even when rejected;
      // so does the first architecture folder on PATH.
      {"prog", "@/noconf/bin/linux-x86_64:@/inst2/bin/linux-x86_64", "/opt/zot"},
      // There is no ".exe" to try.
      {"prog", "@/exe", "/opt/zot"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.argv0) + " PATH=" + c.path);
    const std::string argv0 = sub(c.argv0);
    EXPECT_EQ(homeAfter({.path = c.path}, [&] { zothomeInit(argv0.c_str()); }), sub(c.home));
  }
}

TEST_F(ZothomeTest, FoundWithoutAProgramPath) {
  struct Case {
    const char *path;
    const char *home;
  } cases[] = {
      {"@/empty", "/opt/zot"},
      {"", "/opt/zot"},
      {"@/empty:@/inst2/bin/linux-x86_64", "@/inst2/"},
      {"inst2/bin/linux-x86_64", "@/inst2/"},  // relative entries give an absolute home
      {"@/inst2/bin/Linux-x86_64", "/opt/zot"},  // names compare byte-exact
      {"@/inst2/bin/linux-x86_64x", "/opt/zot"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(homeAfter({.path = c.path}, [] { zothomeInit(nullptr); }), sub(c.home));
  }
}

TEST_F(ZothomeTest, EnvironmentValueIsTakenUnverified) {
  const std::string prog = sub("@/inst/bin/linux-x86_64/prog");
  EXPECT_EQ(homeAfter({.zothome = "@/noconf"}, [&] { zothomeInit(prog.c_str()); }), sub("@/noconf"));
  EXPECT_EQ(homeAfter({.zothome = "/no/such/folder"}, [] { zothomeInit(nullptr); }), "/no/such/folder");
  // An empty value counts as unset.
  EXPECT_EQ(homeAfter({.zothome = ""}, [&] { zothomeInit(prog.c_str()); }), sub("@/inst/"));
}

TEST_F(ZothomeTest, SetValueWinsForEveryLaterSearch) {
  const std::string prog = sub("@/inst/bin/linux-x86_64/prog");
  EXPECT_EQ(homeAfter({.zothome = "@/inst2"},
                      [&] {
                        zothomeSet("/fixed");
                        zothomeInit(prog.c_str());
                        zothomeInit(nullptr);
                        zothomeInitArgv(prog.c_str());
                      }),
            "/fixed");
  // After a search, the set value replaces the home at once.
  EXPECT_EQ(homeAfter({},
                      [&] {
                        zothomeInit(prog.c_str());
                        zothomeSet("/later");
                        zothomeSet(nullptr);
                      }),
            "/later");
}

TEST_F(ZothomeTest, ProgramPathSearchesAgainButInitArgvOnlyOnce) {
  const std::string first = sub("@/inst/bin/linux-x86_64/prog");
  const std::string second = sub("@/inst2/bin/linux-x86_64/prog");
  EXPECT_EQ(homeAfter({},
                      [&] {
                        zothomeInit(first.c_str());
                        zothomeInit(second.c_str());
                      }),
            sub("@/inst2/"));
  std::string out = inChild({.traceEnv = true}, [&] {
    zothomeInitArgv(nullptr);  // no program path: does not count
    zothomeInitArgv(first.c_str());
    zothomeInitArgv(second.c_str());
  });
  EXPECT_NE(out.find("HOME=" + sub("@/inst/\n")), std::string::npos) << out;
  EXPECT_EQ(out.find("ZOTHOME: ["), out.rfind("ZOTHOME: [")) << "searched more than once:\n" << out;
  // A search without a program path (a builder's) leaves zothomeInitArgv its search.
  EXPECT_EQ(homeAfter({},
                      [&] {
                        char *bin = zothomeBuildBin("x", nullptr);
                        memFree(bin, "test");
                        zothomeInitArgv(first.c_str());
                      }),
            sub("@/inst/"));
}

TEST_F(ZothomeTest, TraceLines) {
  const std::string prog = sub("@/inst/bin/linux-x86_64/prog");
  const std::string expectAbs = sub("ZOTHOME: [@/inst/] from abs argv0 '@/inst/bin/linux-x86_64/prog'\n");
  // Off: nothing is printed.
  EXPECT_EQ(inChild({}, [&] { zothomeInit(prog.c_str()); }), sub("HOME=@/inst/\n"));
  // On through the debug switch, and through the environment.
  std::string out = inChild({}, [&] {
    char a0[] = "prog", a1[] = "-DEBUG", a2[] = "zothome:trace";
    char *argv[] = {a0, a1, a2, nullptr};
    int argc = 3;
    debugArgs(&argc, argv);
    zothomeInit(prog.c_str());
  });
  EXPECT_EQ(out, expectAbs + sub("HOME=@/inst/\n"));
  EXPECT_EQ(inChild({.traceEnv = true}, [&] { zothomeInit(prog.c_str()); }), expectAbs + sub("HOME=@/inst/\n"));

  struct Case {
    Env env;
    const char *argv0;  // null: no program path
    const char *lines;
  } cases[] = {
      {{.traceEnv = true}, "@/links/rel",
       "ZOTHOME: sym link '../inst/bin/linux-x86_64/prog' from argv0\n"
       "ZOTHOME: convert rel sym from '../inst/bin/linux-x86_64/prog' to '@/inst/bin/linux-x86_64/prog'\n"
       "ZOTHOME: [@/inst/]\n"},
      {{.traceEnv = true}, "inst/bin/linux-x86_64/prog",
       "ZOTHOME: [@/inst/] from rel argv0 'inst/bin/linux-x86_64/prog'\n"},
      {{.path = "@/inst/bin/other", .traceEnv = true}, "prog", "ZOTHOME: [@/inst/] from argv0 'prog' on PATH\n"},
      {{.traceEnv = true}, "@/noconf/bin/linux-x86_64/prog",
       "ZOTHOME: [@/noconf/] from abs argv0 '@/noconf/bin/linux-x86_64/prog'\n"
       "ZOTHOME: reject path for no '@/noconf/conf'\n"
       "ZOTHOME: [/opt/zot] hardcoded\n"},
      {{.path = "@/inst2/bin/linux-x86_64", .traceEnv = true}, nullptr, "ZOTHOME: [@/inst2/] from PATH\n"},
      {{.zothome = "/z", .traceEnv = true}, nullptr, "ZOTHOME: [/z] from $ZOTHOME variable\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string argv0 = c.argv0 ? sub(c.argv0) : "";
    std::string lines = inChild(c.env, [&] { zothomeInit(c.argv0 ? argv0.c_str() : nullptr); });
    EXPECT_EQ(lines.substr(0, lines.rfind("HOME=")), sub(c.lines));
  }
  // The set value is the first candidate once a program path has discarded the home.
  out = inChild({.traceEnv = true}, [&] {
    zothomeSet("/s");
    zothomeInit(prog.c_str());
  });
  EXPECT_EQ(out, "ZOTHOME: [/s] from zothomeSet()\nHOME=/s\n");
}

TEST_F(ZothomeTest, Builders) {
  std::string out = inChild({.zothome = "/h"}, [] {
    // The first builder searches ($ZOTHOME here); every home form composes the same.
    for (const char *home : {"", "/h/", "/h//"}) {
      if (*home) zothomeSet(home);
      char *texts[] = {
          zothomeBuildBin("kestrup", nullptr),
          zothomeBuildArchDir("fonts", nullptr),
          zothomeBuildDir("conf", nullptr),
          zothomeBuildDir("conf/./a/../b", nullptr),
          zothomeBuildFile("conf/x.cfg", nullptr),
          zothomeBuildName("conf", "x.cfg", nullptr),
      };
      for (char *t : texts) {
        std::printf("%s|", t);
        memFree(t, "test");
      }
      std::printf("\n");
    }
    char *out = nullptr;
    char *result = zothomeBuildFile("a", &out);
    std::printf("%d\n", result == out);
    memFree(out, "test");
  });
  const std::string line =
      "/h/bin/linux-x86_64/kestrup|/h/bin/linux-x86_64/fonts/|/h/conf/|/h/conf/b/|/h/conf/x.cfg|/h/conf/x.cfg|\n";
  EXPECT_EQ(out, line + line + line + "1\nHOME=/h//\n");
}

TEST_F(ZothomeTest, LongPathsAreNotCut) {
  const std::string name(6000, 'n');
  std::string out = inChild({}, [&] {
    zothomeSet("/h");
    char *file = zothomeBuildName("conf", name.c_str(), nullptr);
    std::printf("%zu\n", std::string(file).size());
    memFree(file, "test");
  });
  EXPECT_EQ(out, std::to_string(std::string("/h/conf/").size() + name.size()) + "\nHOME=/h\n");
}

}  // namespace
