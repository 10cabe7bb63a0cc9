// Real Ada code for the tests: the GNAT runtime's sources (Debian's gnat-12), read
// in place from the folder the system compiler names for them, never copied.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The runtime's .ads and .adb files, sorted by path; empty when gnat-12 is not installed.
const std::vector<std::string> &adaRuntimeFiles();

// Those of the runtime's Ada 95 part (the list tests/fixtures/ada/runtime_ada95.txt keeps), in the same order.
const std::vector<std::string> &adaRuntimeAda95Files();

// 1 under CI (CI=true), where a missing package is a failure rather than a skip.
bool adaRuntimeRequired();

// In a test body: skips the test when the runtime's sources are missing, fails it under CI.
#define ADA_RUNTIME_OR_SKIP()                                                          \
  do {                                                                                 \
    if (adaRuntimeFiles().empty()) {                                                   \
      if (adaRuntimeRequired()) FAIL() << "gnat-12 is not installed (the Ada runtime"  \
                                          " sources are missing)";                     \
      GTEST_SKIP() << "gnat-12 is not installed (the Ada runtime sources are missing)"; \
    }                                                                                  \
  } while (0)
