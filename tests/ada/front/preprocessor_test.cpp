// The Ada source preprocessor: which lines pass, which become a lone "\n", in
// each directive style, with definitions of the project and of the file, over
// long lines and Windows line ends, and over the GNAT runtime's sources.
#include "ada/front/preprocessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "base/mem.h"
#include "tests/ada/ada_sources.h"
#include "tests/base/test_support.h"

namespace {

// One analysis's set-up and finish around the preprocessor, as the driver does them.
class Analysis {
 public:
  // The state behind these calls is global, so one Analysis should live at a time. The tables must
  // exist before the definitions are entered. Outside style C there is no C-style table, and
  // macroCDefineText then enters nothing.
  Analysis(int style, const std::vector<std::string> &definitions) : style_(style) {
    ppKindSet(style);
    if (style == PP_STYLE_C) {
      macroCInit();
      evalCInit();
    }
    ppMacroInit();
    evalInit();
    for (const std::string &d : definitions) {
      macroDefineText(d.c_str(), 1);
      macroCDefineText(d.c_str(), 1);
    }
  }
  // Undoes what the constructor opened, using the remembered style_ because the C-style tables and
  // evaluator were opened for that style alone. Resetting the style keeps it from reaching the
  // next analysis.
  ~Analysis() {
    if (style_ == PP_STYLE_C) {
      macroCTerm();
      evalCTerm();
    }
    macroTerm();
    evalTerm();
    ppKindSet(PP_STYLE_NONE);
  }

 private:
  int style_;
};

// Runs one text through ppAnalyze as a file. tmpfile opens in binary mode, so CR LF pairs arrive
// unchanged, and the rewind is needed because writing leaves the position at the end. The result
// is the caller's to free with memFree; null becomes nullopt.
std::optional<std::string> preprocess(const std::string &text) {
  FILE *file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  char *out = ppAnalyze(file);
  std::fclose(file);
  if (!out) return std::nullopt;
  std::string s = out;
  memFree(out, "test");
  return s;
}

// The quotes keep a null result apart from an empty text and from the word null, and make line
// ends at the edges of a text visible in a failure message.
std::string shownText(const std::optional<std::string> &text) { return text ? "\"" + *text + "\"" : "null"; }

struct Case {
  const char *name;
  int style;
  std::vector<std::string> definitions;
  std::string input;
  // nullopt expects ppAnalyze to return null, as it does for an empty file.
  std::optional<std::string> output;
};

// Serves as a skipped line, as a passed line and as the tail of a directive, where an unknown name
// after FALSE must not change the outcome.
const std::string kLong(4000, 'x');

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      {"empty file", 0, {}, "", std::nullopt},
      {"one empty line", 0, {}, "\n", "\n"},
      {"no directives", 2, {}, "with P;\nprocedure Q is\nbegin\n\tnull; -- #if\nend Q;", "with P;\nprocedure Q is\nbegin\n\tnull; -- #if\nend Q;"},
      {"if false, elsif true, else", 0, {},
       "pragma IF FALSE;\na\npragma ELSIF TRUE;\nb\npragma ELSE;\nc\npragma ENDIF;\nd\n", "\n\n\nb\n\n\n\nd\n"},
      {"if true, elsif true", 0, {}, "pragma IF TRUE;\na\npragma ELSIF TRUE;\nb\npragma ENDIF;\nc\n", "\na\n\n\n\nc\n"},
      {"if false, else", 0, {}, "pragma IF 1 = 2;\na\npragma ELSE;\nb\npragma ENDIF;\n", "\n\n\nb\n\n"},
      {"nested if in a skipped branch: its else activates nothing", 0, {},
       "pragma IF FALSE;\npragma IF TRUE;\na\npragma ELSE;\nb\npragma ENDIF;\nc\npragma ENDIF;\nd\n",
       "\n\n\n\n\n\n\n\nd\n"},
      {"nested if in an active branch", 0, {},
       "pragma IF TRUE;\npragma IF FALSE;\na\npragma ELSE;\nb\npragma ENDIF;\nc\npragma ENDIF;\n",
       "\n\n\n\nb\n\nc\n\n"},
      {"end if with an empty stack activates", 0, {}, "pragma ELSE;\na\npragma ENDIF;\nb\n", "\n\n\nb\n"},
      {"if left open at the end", 0, {}, "pragma IF FALSE;\na\n", "\n\n"},
      {"style 0: #if is an ordinary line", 0, {}, "#if FALSE\na\n#end if\n", "#if FALSE\na\n#end if\n"},
      {"style 0: pragma IF is a directive", 0, {}, "#if X\npragma IF FALSE;\na\npragma ENDIF;\n", "#if X\n\n\n\n"},
      {"lower case pragma after blanks", 0, {"DEBUG=0"}, "  pragma if (DEBUG);\na\n\tPragma  EndIf ;\n", "\n\n\n"},
      {"#if after a blank is no directive", 1, {"DEBUG=0"}, " #if DEBUG\na\n #endif\n", " #if DEBUG\na\n #endif\n"},
      {"pragma IF at the end without a line feed", 0, {}, "a\npragma IF", "a\npragma IF"},
      {"pragma without a blank", 0, {}, "pragmaIF FALSE;\na\n", "pragmaIF FALSE;\na\n"},
      {"pragma IFDEF is not pragma IF", 0, {}, "pragma IFDEF X;\na\npragma ENDIF;\n", "\n\n\n"},
      {"pragma IFX is no directive", 0, {}, "pragma IFX;\n", "pragma IFX;\n"},
      {"pragma ifdef of a project name", 0, {"X"}, "pragma IFDEF X;\na\npragma ENDIF;\n", "\na\n\n"},
      {"a definition without a value is 1", 0, {"DEBUG"},
       "pragma IF DEBUG;\na\npragma ENDIF;\npragma IFDEF DEBUG;\nb\npragma ENDIF;\n", "\na\n\n\nb\n\n"},
      {"project value compared", 0, {"DEBUG=1", "debug=2"}, "pragma IF Debug = 2;\na\npragma ENDIF;\n", "\na\n\n"},
      {"one level for AND and OR", 0, {"A=1", "B=0", "C=0"}, "pragma IF A OR B AND C;\na\npragma ENDIF;\n", "\n\n\n"},
      {"lone = is equality (true)", 0, {"X=1"}, "pragma IF X = 1;\na\npragma ENDIF;\n", "\na\n\n"},
      {"lone = is equality (false)", 0, {"X=2"}, "pragma IF X = 1;\na\npragma ENDIF;\n", "\n\n\n"},
      {"X'defined", 0, {"X=0"}, "pragma IF X'Defined AND NOT Y'defined;\na\npragma ENDIF;\n", "\na\n\n"},
      {"pragma if closed by #end if", 2, {}, "pragma IF FALSE;\na\n#end if\nb\n", "\n\n\nb\n"},
      {"pragma if closed by #END  IF", 2, {}, "pragma IF FALSE;\na\n#END  IF;\nb\n", "\n\n\nb\n"},
      {"pragma if closed by #endif", 1, {}, "pragma IF FALSE;\na\n#endif\nb\n", "\n\n\nb\n"},
      {"#if closed by pragma ENDIF", 1, {}, "#if 0\na\npragma ENDIF;\nb\n", "\n\n\nb\n"},
      {"#ifdef in style 1", 1, {"X"}, "#ifdef X\na\n#else\nb\n#endif\n", "\na\n\n\n\n"},
      {"#ifdef of an unknown name", 1, {}, "#ifdef X\na\n#else\nb\n#endif\n", "\n\n\nb\n\n"},
      {"#ifdef in style 2 is an ordinary line", 2, {"X"}, "#ifdef X\na\n", "#ifdef X\na\n"},
      {"#elif in style 1", 1, {"LEVEL=2"}, "#if LEVEL == 1\na\n#elif LEVEL == 2\nb\n#elsif 1\nc\n#endif\n",
       "\n\n\nb\n\n\n\n"},
      {"#elif in style 2 is an ordinary line", 2, {}, "#if FALSE\n#elif TRUE\n#end if\n", "\n\n\n"},
      {"C-style defined", 1, {"A", "B=3"}, "#if defined(A) && B > 2 && !defined C\na\n#endif\n", "\na\n\n"},
      {"style 2: Ada-style #if", 2, {"B=3"}, "#if B = 3 and then TRUE then\na\n#elsif TRUE then\nb\n#end if;\n",
       "\na\n\n\n\n"},
      {"definition line with a type", 2, {"X=1"}, "#X : Integer := 2;\npragma IF X = 2;\na\npragma ENDIF;\n",
       "\n\na\n\n"},
      {"#X; is an ordinary line", 2, {}, "#X;\n", "#X;\n"},
      {"#X := V; gives ' V'", 2, {}, "#X := 3;\npragma IF X = 3;\na\npragma ENDIF;\n", "\n\na\n\n"},
      {"definition without a value", 2, {}, "#X : Boolean;\npragma IF X;\na\npragma ENDIF;\n", "\n\na\n\n"},
      {"definition in an inactive region enters nothing", 2, {},
       "pragma IF FALSE;\n#X := 3;\npragma ENDIF;\npragma IFDEF X;\na\npragma ENDIF;\n", "\n\n\n\n\n\n"},
      {"definition lines in style 1 are ordinary", 1, {}, "#X : Integer := 2;\n", "#X : Integer := 2;\n"},
      {"long inactive line", 0, {}, "pragma IF FALSE;\n" + kLong + "\npragma ENDIF;\nb\n", "\n\n\nb\n"},
      {"long active line", 0, {}, "a\n" + kLong + "\nb\n", "a\n" + kLong + "\nb\n"},
      {"long directive line", 0, {}, "pragma IF FALSE " + kLong + ";\na\npragma ENDIF;\nb\n", "\n\n\nb\n"},
      {"CR LF lines", 0, {}, "pragma IF FALSE;\r\na\r\npragma ELSE;\r\nb\r\npragma ENDIF;\r\nc\r\n",
       "\n\n\nb\r\n\nc\r\n"},
      {"CR LF right after the keyword", 1, {}, "#if 0\r\na\r\n#else\r\nb\r\n#endif\r\n", "\n\n\nb\r\n\n"},
      {"CR LF definition value ends before the CR", 2, {}, "#X := 3\r\npragma IF X = 3;\r\na\r\npragma ENDIF;\r\n",
       "\n\na\r\n\n"},
  };
  return all;
}

TEST(Preprocessor, LinesAndDirectives) {
  for (const Case &c : cases()) {
    // A new bracket for each row: its destructor runs at the end of the round, so neither
    // definitions nor style carry over to the next row.
    Analysis analysis(c.style, c.definitions);
    EXPECT_EQ(shownText(preprocess(c.input)), shownText(c.output)) << c.name;
  }
}

// Counts line feeds, so a last line without one is not counted.
size_t lines(const std::string &text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

// A Windows file reads as its LF twin: the same lines pass, and the output has as many lines.
TEST(Preprocessor, CrLfFilesReadAsTheirLfTwins) {
  for (const Case &c : cases()) {
    // Rows that already hold a CR have no LF twin to compare with, and a null output has no text.
    if (c.input.find('\r') != std::string::npos || !c.output) continue;
    std::string windows;
    for (char ch : c.input) windows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    Analysis analysis(c.style, c.definitions);
    const std::optional<std::string> out = preprocess(windows);
    // Must stop the test here, since the lines below dereference out.
    ASSERT_TRUE(out) << c.name;
    EXPECT_EQ(lines(*out), lines(*c.output)) << c.name;
    // Passed lines keep their CR while blanked lines come out as a bare "\n", so the CRs are
    // removed before the texts are compared.
    std::string withoutCr;
    for (char ch : *out)
      if (ch != '\r') withoutCr += ch;
    EXPECT_EQ(withoutCr, *c.output) << c.name;
  }
}

TEST(Preprocessor, FileDefinitionsLastForTheirFileOnly) {
  Analysis analysis(PP_STYLE_ADA, {"X=1"});
  const std::string test = "pragma IF X = 1;\none\npragma ELSE;\nother\npragma ENDIF;\n";
  // The file's X = 2 hides the project's X = 1, so the else branch passes. The next call, in the
  // same analysis, sees 1 again and takes the first branch.
  EXPECT_EQ(preprocess("#X : Integer := 2;\n" + test), "\n\n\n\nother\n\n");
  EXPECT_EQ(preprocess(test), "\none\n\n\n\n");
  // A construct left open in one file does not reach the next.
  EXPECT_EQ(preprocess("pragma IF FALSE;\n"), "\n");
  // Were the state of the unclosed IF FALSE kept, this line would come out blank.
  EXPECT_EQ(preprocess("a\n"), "a\n");
}

TEST(Preprocessor, StateOperations) {
  ppStateSet(PP_SKIPPING);
  // A push saves the current state and sets the new one; a pop brings the saved one back. Here
  // SKIPPING lies under DONE, which lies under ACTIVE, so two pops return to SKIPPING, and a
  // third, with nothing saved, falls back to ACTIVE.
  ppStatePush(PP_DONE);
  EXPECT_EQ(ppState.state, PP_DONE);
  ppStatePush(PP_ACTIVE);
  ppStatePop();
  EXPECT_EQ(ppState.state, PP_DONE);
  ppStatePop();
  EXPECT_EQ(ppState.state, PP_SKIPPING);
  ppStatePop();  // empty
  EXPECT_EQ(ppState.state, PP_ACTIVE);
  ppStatePush(PP_SKIPPING);  // left behind: the next file starts afresh
  Analysis analysis(PP_STYLE_NONE, {});
  // The line a passes although the state was set to skipping, and the unmatched ENDIF finds an
  // empty stack instead of the entry pushed above.
  EXPECT_EQ(preprocess("a\npragma ENDIF;\nb\n"), "a\n\nb\n");
  EXPECT_EQ(ppState.stack, nullptr);
}

TEST(Preprocessor, StyleIsOneOfThree) {
  // Values outside the known styles select none instead of failing.
  for (int style : {-1, 0, 3, 7}) {
    ppKindSet(style);
    EXPECT_EQ(ppState.style, PP_STYLE_NONE) << style;
  }
  ppKindSet(1);
  EXPECT_EQ(ppState.style, PP_STYLE_C);
  ppKindSet(2);
  EXPECT_EQ(ppState.style, PP_STYLE_ADA);
  // The style is global, so it is put back for the tests that follow.
  ppKindSet(0);
}

// The analysis bracket releases every table (the sanitizer's leak check runs at the end).
TEST(Preprocessor, TheBracketFreesEverything) {
  {
    // The inner block ends the analysis before the checks below, which look at what its destructor
    // left.
    Analysis analysis(PP_STYLE_C, {"A=1", "B"});
    EXPECT_EQ(preprocess("#if A\na\n#endif\n"), "\na\n\n");
    // B has no value and so counts as 1, which makes the nested #if 0 a live directive. Both
    // constructs stay open at the end of the file, so the stack still holds entries that must be
    // released.
    EXPECT_EQ(preprocess("pragma IF B;\n#if 0\n"), "\n\n");
  }
  EXPECT_EQ(macroState.global, nullptr);
  EXPECT_EQ(macroState.file, nullptr);
  EXPECT_EQ(macroState.cGlobal, nullptr);
  EXPECT_EQ(macroState.cFile, nullptr);
  EXPECT_EQ(evalState.enumerations, nullptr);
  EXPECT_EQ(ppState.stack, nullptr);
}

// Runs outside any analysis, with no tables open.
TEST(Preprocessor, NullFileGivesNull) { EXPECT_EQ(ppAnalyze(nullptr), nullptr); }

// The runtime's sources hold no directive: each comes back byte for byte.
TEST(Preprocessor, GnatRuntimeSourcesPassUnchanged) {
  ADA_RUNTIME_OR_SKIP();
  // Uses the style that also reads definition lines. The names defined here must have no effect,
  // because macros are expanded in directives and not in ordinary lines.
  Analysis analysis(PP_STYLE_ADA, {"DEBUG", "LEVEL=3", "Target=Linux"});
  size_t checked = 0;
  for (const std::string &path : adaRuntimeFiles()) {
    FILE *file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr) << path;
    char *out = ppAnalyze(file);
    std::fclose(file);
    const std::string text = readFile(path);
    // Compared inside EXPECT_TRUE so that a failure prints the path and not two whole sources. A
    // null result stands for an empty file.
    EXPECT_TRUE((out ? std::string(out) : std::string()) == text) << path;
    memFree(out, "test");
    checked++;
  }
  // Without this a short or empty file list would let the test pass having checked next to
  // nothing.
  EXPECT_GT(checked, 1000u);
}

}  // namespace
