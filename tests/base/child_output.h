// Output checks for tests of trace lines: standard output captured around a
// body, and a body run in a fresh process with debug settings recorded (a
// module that reads its switches once per process, such as the control-flow
// graph or the declaration recorder, needs a process of its own per setting).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/debug.h"
#include "tests/base/test_support.h"

// All that body writes to standard output.
inline std::string captureStdout(const std::function<void()> &body) {
  std::fflush(stdout);
  FILE *capture = std::tmpfile();
  const int saved = dup(1);
  dup2(fileno(capture), 1);
  body();
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::rewind(capture);
  std::string out;
  for (int c; (c = std::fgetc(capture)) != EOF;) out += static_cast<char>(c);
  std::fclose(capture);
  return out;
}

// Runs body in a re-executed child with the given debug settings recorded and
// its standard output captured; the child compares the output itself and
// exits 0 when it matches (else it writes both texts to stderr). Re-executed,
// not merely forked, so no switch the test process read before counts.
inline void expectChildOutput(std::initializer_list<const char *> settings, const std::function<void()> &body,
                              const std::string &expected) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::vector<char *> argv{const_cast<char *>("test")};
        for (const char *s : settings) {
          argv.push_back(const_cast<char *>("-DEBUG"));
          argv.push_back(const_cast<char *>(s));
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(argv.size()) - 1;
        debugArgs(&argc, argv.data());
        const std::string out = captureStdout(body);
        if (out != expected) {
          std::fprintf(stderr, "expected:\n%s\ngot:\n%s\n", expected.c_str(), out.c_str());
          std::fflush(stderr);
          TempDir::removeAllOfThisProcess();
          std::_Exit(1);
        }
        TempDir::removeAllOfThisProcess();
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}
