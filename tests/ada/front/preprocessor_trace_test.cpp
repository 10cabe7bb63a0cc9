// The trace lines of the preprocessor and its evaluators. Debug switches are
// read once per process, so every case runs in a child of a parent that never
// binds them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "base/mem.h"
#include "tests/base/test_support.h"

namespace {

// Preprocesses the text in a Ada-style analysis (with the C style also set up when asked) in a
// child and gives what it printed.
std::string traced(const std::string &text, int style) {
  // The switch a test puts in the environment is already set when the child starts, so the child
  // reads it on first use. Trace lines and the result both go to the child's output, which makes
  // their order testable too.
  const ChildOutput child = runInChild([&] {
    ppKindSet(style);
    macroCInit();
    evalCInit();
    ppMacroInit();
    evalInit();
    // LEVEL is given to both evaluators, so a condition of either style that names it is traced
    // with 2 in its place.
    macroDefineText("LEVEL=2", 1);
    macroCDefineText("LEVEL=2", 1);
    FILE *file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    std::printf("[result]%s[end]\n", ppAnalyze(file));
    // _exit ends the process without flushing stdio, so text still in the buffer would be lost
    // without this call.
    std::fflush(stdout);
    _exit(0);
  });
  // WEXITSTATUS means something only when WIFEXITED holds, since a child killed by a signal has no
  // exit status. The child's output is the failure text.
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.out;
  return child.out;
}

bool has(const std::string &out, const std::string &part) { return out.find(part) != std::string::npos; }

TEST(PreprocessorTrace, EvalPrintsEachCondition) {
  ScopedEnv env("DEBUG_eval_trace", "1");
  const std::string out = traced("pragma IF LEVEL + 1 = 3;\npragma ENDIF;\n", PP_STYLE_ADA);
  // The trace shows the condition after macro replacement, with the blank before it and the
  // semicolon and line feed after it. LEVEL became 2, and 2 + 1 = 3 holds, hence 1.
  EXPECT_TRUE(has(out, "Eval: ' 2 + 1 = 3;\n' -> 1\n")) << out;
  EXPECT_TRUE(has(out, "Eval: Number 2\nEval: value 2\n")) << out;
  EXPECT_FALSE(has(out, "EvalC:")) << out;
}

TEST(PreprocessorTrace, EvalPrintsTokens) {
  ScopedEnv env("DEBUG_eval_trace", "1");
  const std::string out = traced("pragma IF 'A' AND SOME_NAME;\npragma ENDIF;\n", PP_STYLE_NONE);
  // A character literal counts as its character code, 65 for 'A'.
  EXPECT_TRUE(has(out, "Eval: Character\nEval: value 65\n")) << out;
  EXPECT_TRUE(has(out, "Eval: Operator AND\n")) << out;
  EXPECT_TRUE(has(out, "Eval: Enumeration SOME_NAME\n")) << out;
}

TEST(PreprocessorTrace, ANestedIfInASkippedBranchIsNotEvaluated) {
  ScopedEnv env("DEBUG_eval_trace", "1");
  // The inner IF still has to be paired with its own ENDIF, or the first ENDIF would close the
  // outer branch. Its two conditions must not show up in the trace at all.
  const std::string out = traced(
      "pragma IF FALSE;\npragma IF NESTED_CONDITION;\npragma ELSIF OTHER_CONDITION;\npragma ENDIF;\npragma ENDIF;\n",
      PP_STYLE_NONE);
  EXPECT_TRUE(has(out, "Eval: ' FALSE;\n' -> 0\n")) << out;
  EXPECT_FALSE(has(out, "NESTED_CONDITION")) << out;
  EXPECT_FALSE(has(out, "OTHER_CONDITION")) << out;
}

TEST(PreprocessorTrace, EvalCPrintsEachCondition) {
  ScopedEnv env("DEBUG_evalC_trace", "1");
  const std::string out = traced("#if LEVEL << 1\n#endif\n", PP_STYLE_C);
  // The traced value is the number itself and not a truth value: 2 << 1 gives 4.
  EXPECT_TRUE(has(out, "EvalC: ' 2 << 1\n' -> 4\n")) << out;
  EXPECT_FALSE(has(out, "Eval: ")) << out;
}

TEST(PreprocessorTrace, PreprocPrintsEachOutputText) {
  ScopedEnv env("DEBUG_preproc_trace", "1");
  const std::string out = traced("a\npragma IF FALSE;\nb\npragma ENDIF;\nc", PP_STYLE_NONE);
  EXPECT_TRUE(has(out, "a\n\n\n\n\n\n\n\nc\n[result]a\n\n\n\nc[end]\n")) << out;
}

TEST(PreprocessorTrace, NoTraceWithoutTheSwitches) {
  const std::string out = traced("pragma IF TRUE;\na\npragma ENDIF;\n", PP_STYLE_NONE);
  EXPECT_EQ(out, "[result]\na\n\n[end]\n");
}

}  // namespace
