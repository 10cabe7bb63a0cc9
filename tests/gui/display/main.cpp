// The display tests' program: the toolkit is started once, under the virtual
// X display that ctest runs the program in, and every test runs inside it.
// Without a display the program skips, except under CI, where it fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "programs/start.h"
#include "tests/gui/harness.h"

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  qorvexStart(nullptr);
  if (!guiTestStartToolkit(argc, argv)) {
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0 ? 1 : 0;
  }
  int status = RUN_ALL_TESTS();
  guiTestStopToolkit();
  return status;
}
