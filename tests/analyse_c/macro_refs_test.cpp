// Macro references the preprocessor records: uses of macros read and
// expanded, argument identifiers handed on by name, names tested in
// conditionals (with event 16), names in definitions, and saved expansion
// texts with their positions. The recorder is a recording double.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/pp/preprocessor.h"
#include "base/debug.h"
#include "tests/analyse_c/pp_double.h"
#include "tests/base/child_output.h"
#include "tests/base/test_support.h"

namespace {

// Compares whole entries, so kind, position and flags must match as well as the name.
bool holds(const std::vector<std::string> &list, const std::string &item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class MacroRefs : public ::testing::Test {
 protected:
  TempDir dir;

  // The switches set here outlive a test, so each one is put back to a known value: expansion and
  // inactive references on, saved texts and undefined-macro warnings off.
  void SetUp() override {
    HostLog::clear();
    PpDouble::reset();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    inclInit();
    macroInit();
    pp_analyzeInit();
    ppReset();
    ppSetStoreMacroFinalExpansionRefs(1);
    ppSetStoreMacroExpansionRefs(1);
    ppSetStoreInactiveRefs(1);
    ppSetSaveMacroExpansionText(0);
    qorcSetWarnUndefinedMacro(0);
  }
  void TearDown() override {
    while (pp_currentFileName()) pp_fileDestroy();
    // Files still open are closed first, before the macro and include tables are freed.
    macroFinish();
    inclFree();
    qorcClearMsgFunc();
    qorcSetWarnUndefinedMacro(0);
    HostLog::clear();
  }
  void run(const std::string &text) {
    std::string path = dir.at("main.c");
    writeFile(path, text);
    ppRun(path);
  }
  // Counts over all runs since SetUp, as run() does not clear the log.
  int undefinedEvents() {
    int n = 0;
    for (const HostEvent &e : HostLog::events) n += e.code == QORC_MSG_UNDEFINED_MACRO;
    return n;
  }
};

// Kinds: 84 Use, 77 MacroExpand; "kind name line:column create project inactive".
TEST_F(MacroRefs, UsesOfMacrosAndArgumentsHandedOnByName) {
  // SQ passes n on into its expansion, so n needs no reference by name. IGNORE throws m away, and
  // m would otherwise leave no trace; it is recorded at the macro's position, 4:8, not at its own
  // column 15.
  run("#define SQ(x) ((x)*(x))\n#define IGNORE(x)\nint y = SQ(n);\nint z = IGNORE(m);\n");
  EXPECT_TRUE(holds(PpDouble::macroRefs, "84 SQ 3:8 1 0 0"));
  EXPECT_TRUE(holds(PpDouble::macroRefs, "84 IGNORE 4:8 1 0 0"));
  EXPECT_TRUE(holds(PpDouble::namedRefs, "84 m 4:8"));
  EXPECT_FALSE(holds(PpDouble::namedRefs, "84 n 3:8"));
}

// INNER is never written in the code, only reached through OUTER. Its reference therefore has kind
// 77 and the place where OUTER is used, 3:8, and is left out when expansion references are off.
TEST_F(MacroRefs, MacroInsideAnotherMacrosValueNeedsExpansionReferences) {
  ppSetStoreMacroExpansionRefs(0);
  run("#define INNER 1\n#define OUTER (INNER + 1)\nint y = OUTER;\n");
  EXPECT_TRUE(holds(PpDouble::macroRefs, "84 OUTER 3:8 1 0 0"));
  for (const std::string &r : PpDouble::macroRefs) EXPECT_EQ(r.find(" INNER "), std::string::npos) << r;
  PpDouble::reset();
  ppSetStoreMacroExpansionRefs(1);
  run("#define INNER 1\n#define OUTER (INNER + 1)\nint y = OUTER;\n");
  EXPECT_TRUE(holds(PpDouble::macroRefs, "77 INNER 3:8 1 0 0"));
}

// The use is placed at column 0 of the directive, although FOO stands in column 4. It is recorded
// with or without the warning, which only adds the event.
TEST_F(MacroRefs, UndefinedNameTestedQueuesAUseAndWarnsOnlyWhenAsked) {
  run("#if FOO\n#endif\n");
  EXPECT_TRUE(holds(PpDouble::macroRefs, "84 FOO 1:0 1 0 0"));
  EXPECT_EQ(undefinedEvents(), 0);
  qorcSetWarnUndefinedMacro(1);
  run("#if FOO\n#endif\n");
  EXPECT_EQ(undefinedEvents(), 1);
}

}  // namespace

namespace {

// Names in a macro's value are placed at the line of its definition, column 0. The third
// definition holds what must not be taken for a name: a quoted z, a w in a comment and the x1f
// inside the number 0x1f.
TEST_F(MacroRefs, NamesInDefinitionsOtherThanParameters) {
  run("#define A B + C\n#define F(x) x + y\n#define S \"quoted z\" /* w */ 0x1f\n");
  EXPECT_TRUE(holds(PpDouble::defineRefs, "B 1:0 0"));
  EXPECT_TRUE(holds(PpDouble::defineRefs, "C 1:0 0"));
  EXPECT_TRUE(holds(PpDouble::defineRefs, "y 2:0 0"));
  EXPECT_FALSE(holds(PpDouble::defineRefs, "x 2:0 0"));
  for (const std::string &r : PpDouble::defineRefs)
    EXPECT_TRUE(r.rfind("z ", 0) != 0 && r.rfind("w ", 0) != 0 && r.rfind("x1f ", 0) != 0) << r;
}

}  // namespace
