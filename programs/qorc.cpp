// qorc: the console front end of the C/C++ analyser.
#include <cstdio>
#include <cstring>

#include "base/crash.h"
#include "base/debug.h"
#include "base/zothome.h"
#include "programs/qorc.h"
#include "programs/start.h"

int main(int argc, char **argv) {
  debugArgs(&argc, argv);
  Kestrup::ProcessArgs(&argc, &argv, 1);
  zothomeInit(argv[0]);
  qorvexStart(argv[0]);
  if (argc > 1 && strcmp(argv[1], "-qdb") == 0) test_commands(argc - 2, argv + 2);
  parse_args(argc, argv);
  return qorc_main_run();
}
