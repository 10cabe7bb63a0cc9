// The preprocessor's symbol tables: parsing of definition texts, replacement
// of entries, the IFDEF questions and the expansion of Ada-style and C-style
// conditions, over texts of any length.
#include "ada/front/preprocessor_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ada/front/preprocessor_eval.h"
#include "base/mem.h"

namespace {

// A C-style analysis has all four tables; the file tables as ppAnalyze opens them.
class Macros : public ::testing::Test {
 protected:
  // The tables that last for the whole analysis are made before the per-file ones, and TearDown
  // ends the file tables first. Tests that leave out this fixture find null tables.
  void SetUp() override {
    macroCInit();
    ppMacroInit();
    ppMacroFileBegin();
    macroCFileBegin();
  }
  void TearDown() override {
    macroCFileEnd();
    ppMacroFileEnd();
    macroTerm();
    macroCTerm();
  }
  // Each text goes to both families, so one list serves adaExpand and cExpand alike. The 1 admits
  // the NAME=value form.
  static void project(const std::vector<std::string> &definitions) {
    for (const std::string &d : definitions) {
      macroDefineText(d.c_str(), 1);
      macroCDefineText(d.c_str(), 1);
    }
  }
};

// Takes over the text: copies it, frees it and returns the copy. A null result shows as "<null>",
// because a std::string must not be built from a null pointer.
std::string take(char *text) {
  std::string s = text ? text : "<null>";
  memFree(text, "test");
  return s;
}
std::string adaExpand(const std::string &text) { return take(ppMacroExpandLine(text.c_str())); }
std::string cExpand(const std::string &text, int definedOn = 1) { return take(macroCExpandLine(text.c_str(), definedOn)); }

// The symbol still belongs to the table, so callers read it and free nothing.
const MacroSymbol *entry(TblTable *table, const char *name) {
  void *data = nullptr;
  return tblLookup(table, name, &data) == TBL_OK ? static_cast<const MacroSymbol *>(data) : nullptr;
}
// Tells a missing name from one entered without a value, which the tables hold as an entry with a
// null value.
std::string valueOf(TblTable *table, const char *name) {
  const MacroSymbol *s = entry(table, name);
  if (!s) return "<undefined>";
  return s->value ? s->value : "<no value>";
}

TEST_F(Macros, DefinitionTexts) {
  struct Case {
    const char *text;
    int equalsAllowed;
    const char *name;
    const char *value;
  };
  // The rows share the same tables, so each LEVEL row also replaces the entry of the row before:
  // "=3" overwrites an earlier "3".
  const Case cases[] = {
      {"LEVEL 3", 1, "LEVEL", "3"},
      {"LEVEL = 3", 1, "LEVEL", "3"},
      {"LEVEL=3", 1, "LEVEL", "3"},
      {"  LEVEL\t=\t3", 1, "LEVEL", "3"},
      {"LEVEL=3 extra", 1, "LEVEL", "3"},
      {"LEVEL=3", 0, "LEVEL", "=3"},  // no '=' form: the value begins at '='
      {"DEBUG", 1, "DEBUG", "<no value>"},
      {"DEBUG=", 1, "DEBUG", "<no value>"},
      {"", 1, "", "<no value>"},
  };
  for (const Case &c : cases) {
    macroDefineText(c.text, c.equalsAllowed);
    macroCDefineText(c.text, c.equalsAllowed);
    EXPECT_EQ(valueOf(macroState.global, c.name), c.value) << c.text;
    EXPECT_EQ(valueOf(macroState.cGlobal, c.name), c.value) << c.text;
  }
}

TEST_F(Macros, ALaterDefinitionReplacesTheEarlierIgnoringCase) {
  project({"DEBUG=1", "debug=2"});
  EXPECT_EQ(tblCount(macroState.global), 1);
  EXPECT_EQ(valueOf(macroState.global, "DEBUG"), "2");
  const std::string expanded = adaExpand(" Debug = 2;\n");
  EXPECT_EQ(expanded, " 2 = 2;\n");
  // eval needs its own bracket, which the fixture does not open. Expansion turns the second
  // condition into " 2 = 1;", hence 0.
  evalInit();
  EXPECT_EQ(eval(ppMacroExpandLine(" Debug = 2;\n")), 1);
  EXPECT_EQ(eval(ppMacroExpandLine(" Debug = 1;\n")), 0);
  evalTerm();
}

TEST_F(Macros, AdaStyleExpansion) {
  project({"X=5", "EMPTY", "Y 7"});
  // Both strings are made for the call and handed over; the test does not free them. The blank in
  // " 9" belongs to the value and comes back in the expansion of F.
  macroFileDefine(memString("F", "test"), memString(" 9", "test"));
  macroFileDefine(memString("Y", "test"), nullptr);  // hides the project's Y
  struct Case {
    const char *text;
    const char *expanded;
  };
  // X comes from the project and F from the file, so the row with both 'defined questions shows
  // that either table answers. Quoted texts, character literals and comments are copied as they
  // stand, while a name between the '#' signs of a based number is still replaced.
  const Case cases[] = {
      {"X", "5"},
      {" x + 1;\n", " 5 + 1;\n"},
      {"EMPTY", "1"},  // defined without a value
      {"Y", "1"},
      {"F", " 9"},
      {"UNKNOWN", "UNKNOWN"},
      {"X'defined", "1"},
      {"X'DEFINED AND F'Defined", "1 AND 1"},
      {"NOPE'defined", "0"},
      {"X'defined_2", "X'defined_2"},  // only at the end of the name
      {"X'First", "X'First"},
      {"X -- X is a comment", "5 -- X is a comment"},
      {"\"X\" & X", "\"X\" & 5"},
      {"\"a\"\"X\" X", "\"a\"\"X\" 5"},
      {"'X' X", "'X' 5"},
      {"16#X#", "16#5#"},
      {"X&X", "5&X"},  // "&X" is one run: its X is no name
      {"(X)=X", "(5)=5"},
      {"_X", "_X"},
      {"", ""},
  };
  for (const Case &c : cases) EXPECT_EQ(adaExpand(c.text), c.expanded) << c.text;
}

TEST_F(Macros, CStyleExpansion) {
  project({"A=1", "B=2", "FLAG"});
  struct Case {
    const char *text;
    const char *expanded;
  };
  // Comments are dropped here, where the Ada style keeps them; the blanks on both sides of a block
  // comment stay, hence the two in "1  + 2 ". Extra blanks around the name keep defined from being
  // answered: the word remains and A is expanded as usual. Letters inside a number such as 0xA are
  // no name.
  const Case cases[] = {
      {"defined(A)", "1"},
      {"defined A", "1"},
      {"DEFINED(Z)", "0"},
      {"defined Z || B", "0 || 2"},
      {"defined ( A )", "defined ( 1 )"},
      {"defined  A", "defined  1"},
      {"A && B", "1 && 2"},
      {"A&&B", "1&&B"},
      {"FLAG", "1"},
      {"A /* A */ + B // B", "1  + 2 "},
      {"\"A\" 'B' A", "\"A\" 'B' 1"},
      {"0xA + 1uL + 1.5e3f + A", "0xA + 1uL + 1.5e3f + 1"},
      {"$A", "$A"},
      {"UNKNOWN", "UNKNOWN"},
  };
  for (const Case &c : cases) EXPECT_EQ(cExpand(c.text), c.expanded) << c.text;
  // With definedOn 0 the word defined is ordinary text, so only the name inside the parentheses is
  // replaced.
  EXPECT_EQ(cExpand("defined(A)", 0), "defined(1)");
}

TEST_F(Macros, IfdefAsksTheFirstNameOfTheFamily) {
  project({"DEBUG"});
  macroFileDefine(memString("LOCAL", "test"), nullptr);
  // The question is whether an entry exists, so DEBUG without a value counts. Blanks and tabs
  // before the name are skipped, but a parenthesis is not, and names after the first do not
  // matter.
  EXPECT_EQ(macroIsDefined(" DEBUG;\n"), 1);
  EXPECT_EQ(macroIsDefined("\tdebug"), 1);
  EXPECT_EQ(macroIsDefined(" LOCAL;"), 1);
  EXPECT_EQ(macroIsDefined(" OTHER DEBUG"), 0);
  EXPECT_EQ(macroIsDefined(" (DEBUG)"), 0);
  EXPECT_EQ(macroIsDefined(""), 0);
  EXPECT_EQ(macroCIsDefined(" DEBUG\n"), 1);
  EXPECT_EQ(macroCIsDefined(" LOCAL"), 0);  // the Ada file table is not the C family's
}

TEST(MacroTables, WithoutTheCStyleTableNothingIsEnteredThere) {
  // Opens the Ada-style project table alone, outside the fixture, so the C-style and file calls
  // below meet null tables.
  ppMacroInit();
  macroCDefineText("DEBUG=1", 1);
  EXPECT_EQ(macroState.cGlobal, nullptr);
  macroCDefineAdd(nullptr, memString("X", "test"), memString("1", "test"));  // freed, not kept
  macroFileDefine(memString("X", "test"), nullptr);  // no file table: freed
  EXPECT_EQ(macroCIsDefined("DEBUG"), 0);
  EXPECT_EQ(macroIsDefined("X"), 0);
  macroDefineText("DEBUG=1", 1);
  EXPECT_EQ(macroIsDefined("DEBUG"), 1);
  macroTerm();
  EXPECT_EQ(macroState.global, nullptr);
  EXPECT_EQ(macroIsDefined("DEBUG"), 0);
}

TEST_F(Macros, PerFileCStyleOperations) {
  project({"G=4"});
  macroCFileDefineText("LOCAL 3");
  EXPECT_EQ(valueOf(macroState.cFile, "LOCAL"), "3");
  macroCFileDefineText("EQ=3");  // no '=' form: the value begins at '='
  EXPECT_EQ(valueOf(macroState.cFile, "EQ"), "=3");
  const char *text = "LOCAL + G + NONE";
  const char *cursor = text;
  // On a known name the cursor moves past it, here by the five letters of LOCAL, and the caller
  // owns the returned text. On an unknown name the result is null and the cursor stays. G, at
  // offset 8, is found in the project's table.
  EXPECT_EQ(take(macroCExpand(&cursor)), "3");
  EXPECT_EQ(cursor, text + 5);
  cursor = text + 8;
  EXPECT_EQ(take(macroCExpand(&cursor)), "4");
  cursor = text + 12;
  EXPECT_EQ(macroCExpand(&cursor), nullptr);
  EXPECT_EQ(cursor, text + 12);
  macroCFileUndefine("local");
  EXPECT_EQ(valueOf(macroState.cFile, "LOCAL"), "<undefined>");
  EXPECT_EQ(cExpand("LOCAL"), "LOCAL");
}

TEST_F(Macros, LongTextsAreHandledWhole) {
  const std::string name(5000, 'N'), value(5000, '7');
  project({name + "=" + value});
  EXPECT_EQ(valueOf(macroState.global, name.c_str()), value);
  EXPECT_EQ(adaExpand(name), value);
  EXPECT_EQ(cExpand(name), value);
  EXPECT_EQ(macroIsDefined(name.c_str()), 1);
  // A condition of 10,000 characters keeps every token.
  std::string condition, expected;
  // The short name is the first ten letters of the long one but is not defined, so it must stay
  // while the long one is replaced. Each round adds 10 + 3 + 5000 + 3 = 5016 characters, so two
  // rounds pass the limit.
  while (condition.size() < 10000) {
    condition += name.substr(0, 10) + " + " + name + " + ";
    expected += name.substr(0, 10) + " + " + value + " + ";
  }
  condition += "1";
  expected += "1";
  EXPECT_EQ(adaExpand(condition), expected);
  EXPECT_EQ(cExpand(condition), expected);
}

}  // namespace
