// Tests that need something from outside the build (a package, a browser that starts) skip without
// it, saying what, on a developer's machine; in CI (the environment variable CI is "true"), which
// installs all of it (scripts/install-deps.sh), they fail instead, as a skip would pass unseen.
//
//   if (!fs::is_directory(kSources)) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline bool runningInCi() {
  const char *ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

#define SKIP_OR_FAIL_IN_CI(why)                                                             \
  do {                                                                                      \
    const std::string missing_ = (why);                                                     \
    if (runningInCi()) GTEST_FAIL() << missing_ << " (CI=true: the set-up must provide it)"; \
    GTEST_SKIP() << missing_;                                                               \
  } while (0)
