// The display tests' program: the toolkit is started once, under the virtual
// X display that ctest runs the program in, and every test runs inside it.
// Without a display the program skips, except under CI, where it fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "programs/start.h"
#include "tests/gui/harness.h"

namespace {

// After every test the screen is covered once, so no test reads the pixels of another's closed windows.
class ClearScreen : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo &) override { guiTestClearScreen(); }
};

}  // namespace

int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  qorvexStart(nullptr);
  if (!guiTestStartToolkit(argc, argv)) {
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0 ? 1 : 0;
  }
  testing::UnitTest::GetInstance()->listeners().Append(new ClearScreen);
  int status = RUN_ALL_TESTS();
  guiTestStopToolkit();
  return status;
}
