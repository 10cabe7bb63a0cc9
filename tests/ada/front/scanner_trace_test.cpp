// The scanner's trace lines. Debug switches are read once per process, so the
// scan runs in a child of a parent that never binds the switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ada/front/scanner.h"
#include "base/mem.h"
#include "tests/base/test_support.h"

namespace {

std::string traced(const std::string &text, int ada95) {
  const ChildOutput child = runInChild([&] {
    lexInit(ada95);
    FILE *file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    lexSetInput(file, 1);
    while (yylex() != 0) {
    }
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.out;
  return child.out;
}

TEST(ScannerTrace, EachTokenPrintsItsNameAndText) {
  ScopedEnv env("DEBUG_lex_trace", "1");
  EXPECT_EQ(traced("Begin X := T'(1); -- c\n", 1),
               "BEGIN_: Begin\nidentifier: X\nASSIGN_: :=\nidentifier: T\n\\: '\n(: (\nnumeric_literal: 1\n): )\n"
               "semicolon: ;\n");
  EXPECT_EQ(traced("tagged protected abstract", 0), "identifier_: tagged\nidentifier_: protected\nidentifier: abstract\n");
}

TEST(ScannerTrace, NothingWithoutTheSwitch) { EXPECT_EQ(traced("Begin X := 1;\n", 1), ""); }

}  // namespace
