// The Perl start of the benchmarks that embed Perl, once per process, with the
// build tree as install home (where the object layer Qorvex.pm is installed).
#pragma once

#include "base/zothome.h"
#include "programs/start.h"

inline void benchPerlStart() {
  static bool started = false;
  if (started) return;
  started = true;
  zothomeSet(QORVEX_BUILD_HOME);
  static char name[] = "qorvex_bench";
  static char *arguments[] = {name, nullptr};
  static char *environment[] = {nullptr};
  int argc = 1;
  char **argv = arguments;
  char **env = environment;
  qorvexStartPerl(&argc, &argv, &env);
}
