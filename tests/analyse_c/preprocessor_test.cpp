/*
 * Drives the real preprocessor, macro table and include search over small files in a temporary
 * folder and checks the tokens, inactive ranges, references and host events that come out. Most
 * tests write main.c and read it to its end through ppRun; what the preprocessor hands the
 * recorder collects in PpDouble's static lists, and messages to the host collect in HostLog. Both
 * keep growing over several runs within one test, so a test that compares them exactly clears them
 * first or expects the sum. Tests that need debug output or other credentials run in a child
 * process.
 */
#include "analyse_c/pp/preprocessor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "analyse_c/host_callback.h"
#include "analyse_c/pp/eval.h"
#include "base/debug.h"
#include "base/mem.h"
#include "tests/analyse_c/pp_double.h"
#include "tests/base/test_support.h"

namespace {

using Tokens = std::vector<PpDouble::Token>;

// The folder is new for each test, while the preprocessor's state is global: SetUp builds it and
// TearDown takes it down, so no test sees another's macros or search paths.
class Preprocessor : public ::testing::Test {
 protected:
  TempDir dir;

  // The doubles and the message function go in before the parts start up, so nothing reaches the
  // real recorder. Expansions are delivered as tokens and references in inactive text are off
  // unless a test switches them.
  void SetUp() override {
    HostLog::clear();
    PpDouble::reset();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    inclInit();
    macroInit();
    pp_analyzeInit();
    ppReset();
    ppSetStoreMacroFinalExpansionRefs(1);
    ppSetStoreInactiveRefs(0);
  }
  // Files can still be open when a test leaves a reading early; they are closed before the macro
  // table and the search paths go.
  void TearDown() override {
    while (pp_currentFileName()) pp_fileDestroy();
    macroFinish();
    inclFree();
    qorcClearMsgFunc();
    HostLog::clear();
  }
  // Creates the folders in the name too, so "inc/sub/other.h" needs no preparation.
  std::string file(const std::string &name, const std::string &text) {
    std::string path = dir.at(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFile(path, text);
    return path;
  }
  // Rewrites main.c on each call while the other files, macros and search paths stay. Language 1
  // reads as C and 2 as C++.
  Tokens run(const std::string &text, int language = 1) { return ppRun(file("main.c", text), language); }
  static std::string texts(const Tokens &tokens) {
    std::string all;
    for (const PpDouble::Token &t : tokens) all += (all.empty() ? "" : " ") + t.text;
    return all;
  }
  // Clears the list first, so that several calls in one test each see their own ranges only.
  std::vector<PpDouble::Range> ranges(const std::string &text) {
    PpDouble::inactive.clear();
    std::string path = file("main.c", text);
    ppRun(path);
    return PpDouble::inactive;
  }
};

TEST_F(Preprocessor, TokenCodesOfShortTexts) {
  struct Case {
    std::string text;
    std::vector<int> codes;
  };
  // Operators take the longest match: "<<=" is one token, not "<<" and "=". Comments come out as
  // tokens as well, a prefix L does not change a literal's code, and a character that fits nothing
  // gives 113 instead of ending the reading.
  const Case cases[] = {
      {"->* ... <<= >>= -> .* ::", {5, 31, 63, 52, 4, 32, 21}},
      {"! != % %= & && &= ( ) * *= + ++ +=", {39, 73, 75, 76, 1, 2, 3, 65, 88, 96, 97, 77, 79, 78}},
      {", - -- -= . / /= : ; < << <= = ==", {22, 67, 69, 68, 30, 94, 95, 20, 90, 59, 62, 61, 37, 38}},
      {"> >> >= ? [ ] ^ ^= { | || |= } ~", {49, 51, 50, 83, 66, 89, 13, 14, 58, 8, 9, 10, 84, 106}},
      {"\\ @ `", {113, 113, 113}},
      {"\x80", {113}},
      {"1.5e+3f 0x1FuL 0b101 .5 42 7UL", {45, 57, 57, 45, 57, 57}},
      {"'a' L'b' \"s\" L\"t\" name _x $y", {18, 18, 100, 100, 53, 53, 53}},
      {"/* c */ // d", {23, 23}},
  };
  for (const Case &c : cases) {
    std::vector<int> codes;
    for (const PpDouble::Token &t : run(c.text)) codes.push_back(t.code);
    EXPECT_EQ(codes, c.codes) << c.text;
  }
}

// With no closing quote the literal runs over newlines to the end of the file, so only two tokens
// come out.
TEST_F(Preprocessor, UnclosedStringSwallowsTheRest) {
  Tokens t = run("a \"open\nb c\n");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].code, 100);
  EXPECT_EQ(t[1].text, "\"open\nb c\n");
}

TEST_F(Preprocessor, PositionsTabToTheNextMultipleOfEight) {
  Tokens t = run("\tx+\n  y");
  ASSERT_EQ(t.size(), 3u);
  // Columns count from 0: the tab leads to column 8, where x stands, and + follows at 9.
  EXPECT_EQ(t[1].column, 9);
  EXPECT_EQ(t[2].line, 2);
  EXPECT_EQ(t[2].column, 2);
}

// A comment's end and the position behind it: a backslash-newline continues a line comment, a block comment
// ends at its first "*/", and the column counts the comment's last line only, tabs included.
TEST_F(Preprocessor, CommentsThatSpanLines) {
  Tokens t = run("/* one\n* / two\t*/x // a \\\n b\ny /* *\n/ */ /**/z\n/* open");
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[0].text, "/* one\n* / two\t*/");
  EXPECT_EQ(t[1].text, "x");
  EXPECT_EQ(t[1].line, 2);
  EXPECT_EQ(t[1].column, 10);
  EXPECT_EQ(t[2].text, "// a \\\n b");
  EXPECT_EQ(t[3].text, "y");
  EXPECT_EQ(t[3].line, 4);
  EXPECT_EQ(t[4].text, "/* *\n/ */");
  EXPECT_EQ(t[6].text, "z");
  EXPECT_EQ(t[6].line, 5);
  EXPECT_EQ(t[6].column, 9);
  // The source ends without a newline, yet the token has one: the reader completes the last line.
  EXPECT_EQ(t[7].text, "/* open\n");
  EXPECT_EQ(t[7].line, 6);
}

TEST_F(Preprocessor, DirectiveLinesStartOnlyAfterBlanksAndComments) {
  EXPECT_EQ(texts(run("a/**/#define X 1\nX\n")), "a /**/ # define X 1 X");
  EXPECT_EQ(texts(run("/* c */ #define X 1\nX\n")), "/* c */ 1");
  EXPECT_EQ(texts(run("# define X 1\nX\n")), "1");
  // A # that comes out of a macro starts no directive, even at the start of a line, so Y stays
  // undefined.
  EXPECT_EQ(texts(run("#define H # define Y 2\nH\nY\n")), "# define Y 2 Y");
}

// With the switch off, an invocation is a single identifier token with its arguments in the text.
// With it on, each token of the expansion carries the position where the invocation starts.
TEST_F(Preprocessor, InvocationAsOneIdentifierOrAsItsExpansion) {
  ppSetStoreMacroFinalExpansionRefs(0);
  Tokens off = run("#define FOO(a) a + 1\n  FOO(1) bar");
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off[0].code, 53);
  EXPECT_EQ(off[0].text, "FOO(1)");
  EXPECT_EQ(off[1].text, "bar");
  ppSetStoreMacroFinalExpansionRefs(1);
  Tokens on = run("#define FOO(a) a + 1\n  FOO(1) bar");
  ASSERT_EQ(on.size(), 4u);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(on[size_t(i)].line, 2);
    EXPECT_EQ(on[size_t(i)].column, 2);
  }
  EXPECT_EQ(texts(on), "1 + 1 bar");
  // Two blanks and the six characters of "FOO(1)" end at column 8, and a blank puts bar at 9: the
  // source column goes on behind the invocation, not behind its expansion.
  EXPECT_EQ(on[3].column, 9);
}

// A range covers the skipped lines. The #if or #elif that starts the skipping stays outside it,
// but an #else that ends an active branch is its first line.
TEST_F(Preprocessor, ConditionalsGiveInactiveRanges) {
  std::string path = dir.at("main.c");
  using R = std::vector<PpDouble::Range>;
  std::string pad(9, '\n');  // the directive on line 10
  EXPECT_EQ(ranges(pad + "#if 0\nx\n#else\ny\n#endif\n"), (R{{path, 11, 11}}));
  EXPECT_EQ(ranges(pad + "#if 1\nx\n#else\ny\n#endif\n"), (R{{path, 12, 13}}));
  std::string fifty = "#if 0\n";
  for (int i = 2; i <= 50; i++) fifty += "x\n";
  // No #endif follows, so the end of the file closes the range at the last line, 50.
  EXPECT_EQ(ranges(fifty), (R{{path, 2, 50}}));
  // Conditionals inside skipped text are only counted to find the matching #endif; the inner #if 1
  // makes nothing active and the whole gives one range.
  EXPECT_EQ(ranges("#if 0\n#if 1\na\n#else\nb\n#endif\n#endif\nc\n"), (R{{path, 2, 6}}));
  EXPECT_EQ(ranges("#if 0\na\n#elsewhere\nb\n#endifx\n"), (R{{path, 2, 2}}));
  EXPECT_EQ(ranges("#endif\n#if 0\na\n#endif\n"), (R{{path, 3, 3}}));
  EXPECT_EQ(ranges("#if 1 +\na\n#endif\n"), (R{{path, 2, 2}}));  // invalid counts as 0
  EXPECT_EQ(ranges("#define A\n#ifdef A B\na\n#endif\n"), (R{{path, 3, 3}}));
  EXPECT_EQ(ranges("#define AB 1\n#if AB == 2\na\n#elif AB == 1\nb\n#else\nc\n#endif\n"),
            (R{{path, 3, 3}, {path, 6, 7}}));
}

TEST_F(Preprocessor, StateTraces) {
  std::string path = file("main.c", "#if 0\na\n#endif\n");
  // A child keeps the debug switches out of the other tests and lets the trace be captured. The
  // arguments have to be set before pp_debugInit, and stdout flushed by hand because _exit does
  // not do it.
  ChildOutput out = runInChild([&] {
    int argc = 3;
    char a0[] = "test", a1[] = "-DEBUG", a2[] = "pp:state=1";
    char *argv[] = {a0, a1, a2, nullptr};
    debugArgs(&argc, argv);
    pp_debugInit();
    ppRun(path);
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_NE(out.out.find("PP: Push State -> Active  [main.c, 1]\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("PP: Set State -> False  [main.c, 1]\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("PP: Pop State -> False  [main.c, 3]\n"), std::string::npos) << out.out;
}

TEST_F(Preprocessor, IncludesThroughTheSearch) {
  file("inc/my.h", "int my;\n");
  file("a.h", "#include \"a.h\"\nint a;\n");
  file("b.h", "#pragma once\nint b;\n");
  inclAddProjectPath(dir.at("inc").c_str());
  EXPECT_EQ(texts(run("#define MYHDR \"my.h\"\n#include MYHDR\n")), "int my ;");
  EXPECT_EQ(texts(run("#define NOTHING\n#include NOTHING\nx\n")), "x");
  EXPECT_EQ(texts(run("#include \"a.h\"\n")), "int a ;");
  EXPECT_EQ(texts(run("#include \"b.h\"\n#include \"b.h\"\n")), "int b ;");
  EXPECT_EQ(texts(run("#include \"b.h\"\n")), "int b ;");  // the next main file reads it again
}

// A header that is found is referenced by its full path, a missing one by the name as written with
// unknown set to 1. Includes in skipped text give neither a reference nor a miss event until
// inactive references are switched on.
TEST_F(Preprocessor, IncludeReferencesAndMisses) {
  file("found.h", "\n");
  PpDouble::includeRefs.clear();
  run("#include \"missing.h\"\n#include \"found.h\"\n#if 0\n#include \"gone.h\"\n#endif\n");
  EXPECT_EQ(PpDouble::includeRefs, (std::vector<std::string>{"missing.h 1 0", dir.at("found.h") + " 0 0"}));
  int misses = 0;
  for (const HostEvent &e : HostLog::events) misses += e.code == QORC_MSG_MISSING_INCLUDE;
  EXPECT_EQ(misses, 1);
  ppSetStoreInactiveRefs(1);
  PpDouble::includeRefs.clear();
  run("#if 0\n#include \"gone.h\"\n#endif\n");
  EXPECT_EQ(PpDouble::includeRefs, (std::vector<std::string>{"gone.h 1 1"}));
}

// Only a header put in the queue is opened for recording, and only once: the second main file
// reads queued.h again with record 0. In the events a file read for recording gives 11 and a
// header merely read gives 10.
TEST_F(Preprocessor, RecordFlagsAndProgressEventsFollowTheQueue) {
  std::string queued = file("queued.h", "\n"), other = file("other.h", "\n");
  pp_analyzeAdd(queued.c_str(), 1);
  // Drops what came before, so that the list below holds the two runs alone.
  HostLog::events.clear();
  run("#include \"queued.h\"\n#include \"other.h\"\n");
  run("#include \"queued.h\"\n");
  std::vector<std::string> opened;
  for (const PpDouble::Opened &o : PpDouble::opened) opened.push_back(o.name + " " + std::to_string(o.record));
  EXPECT_EQ(opened, (std::vector<std::string>{queued + " 1", other + " 0", queued + " 0"}));
  std::vector<std::string> events;
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_ANALYZE_FILE || e.code == QORC_MSG_INCLUDE) events.push_back(std::to_string(e.code) + " " + e.file);
  std::string main = dir.at("main.c");
  EXPECT_EQ(events, (std::vector<std::string>{"11 " + main, "11 " + queued, "10 " + other, "11 " + main, "10 " + queued}));
}

// lim.h was found in inc, so #include_next searches from the folder behind it: inc/sub has no
// lim.h and sys has one. Its text comes first because the directive stands above "first".
TEST_F(Preprocessor, IncludeNextGoesOnAfterTheFolderOfTheCurrentFile) {
  file("inc/lim.h", "#include_next <lim.h>\nfirst\n");
  file("inc/sub/other.h", "\n");
  file("sys/lim.h", "second\n");
  inclAddSystemPath(dir.at("inc").c_str());
  inclAddSystemPath(dir.at("inc/sub").c_str());
  inclAddSystemPath(dir.at("sys").c_str());
  // main.c lies in none of the search folders, and from there __has_include_next still finds a
  // lim.h.
  EXPECT_EQ(texts(run("#include <lim.h>\n#if __has_include_next(<lim.h>)\nnot_from_main\n#endif\n")),
            "second first not_from_main");
}

TEST_F(Preprocessor, IncludeNameReplacementsInListOrder) {
  file("new.h", "int n;\n");
  const char *s[] = {"old", "mid"}, *r[] = {"mid", "new"};
  // Each pair works on the result of the one before: "old.h" becomes "mid.h" and then "new.h". In
  // the reverse order the name would stop at "mid.h".
  ppSetIncludeReplaces(2, s, r);
  EXPECT_EQ(texts(run("#include \"old.h\"\n")), "int n ;");
}

// A header that exists but cannot be read: mode 0, read by a child that drops to an unprivileged user
// when it runs as root (as CI does), whom the mode would not stop.
TEST_F(Preprocessor, UnreadableIncludeGivesEvent15AndReadingGoesOn) {
  std::string h = file("locked.h", "int x;\n");
  std::string main = file("main.c", "#include \"locked.h\"\ny\n");
  chmod(h.c_str(), 0);
  // Dropping the user cannot be undone in the process, so a child does it. Its events stay in its
  // own memory, and the result comes back as printed text.
  ChildOutput child = runInChild([&] {
    if (geteuid() == 0) {
      const uid_t nobody = 65534;
      // The folder and main.c have to be opened to other users first, or the child could not reach
      // them. The group goes before the user, because after setuid there is no right left to
      // change it.
      if (chmod(dir.path().c_str(), 0755) != 0 || chmod(main.c_str(), 0644) != 0 || setgid(nobody) != 0 ||
          setuid(nobody) != 0)
        _exit(3);
    }
    // If the mode does not keep this user out, the test would prove nothing; the code 4 tells that
    // apart from a wrong result.
    if (access(h.c_str(), R_OK) == 0) _exit(4);
    std::string read = texts(ppRun(main, 1));
    bool seen = false;
    for (const HostEvent &e : HostLog::events) seen |= e.code == QORC_MSG_OPEN_FILE_ERROR && e.file == h;
    printf("%s %s\n", read.c_str(), seen ? "event 15" : "no event");
    fflush(stdout);
    _exit(0);  // a child with other credentials ends without the leak check, which could not trace it
  });
  ASSERT_TRUE(WIFEXITED(child.status));
  ASSERT_EQ(WEXITSTATUS(child.status), 0) << "3: cannot drop to an unprivileged user, 4: the header is readable";
  EXPECT_EQ(child.out, "y event 15\n");
}

TEST_F(Preprocessor, NestingStopsAtTwoHundredOpenFiles) {
  // Each header includes the next before its own word, so the words come out innermost first. 205
  // files reach past the limit, and the missing h206.h is never asked for.
  for (int i = 1; i <= 205; i++)
    file("h" + std::to_string(i) + ".h", "#include \"h" + std::to_string(i + 1) + ".h\"\nh" + std::to_string(i) + "\n");
  Tokens t = run("#include \"h1.h\"\nend\n");
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front().text, "h199");  // the main file and 199 headers are open
  EXPECT_EQ(t.back().text, "end");
  std::vector<std::string> errors;
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_OPEN_FILE_ERROR) errors.push_back(e.file);
  // h200.h would be the 201st open file. Its refusal is reported once, and the reading goes back
  // through all the open headers to main.c.
  EXPECT_EQ(errors, std::vector<std::string>{dir.at("h200.h")});
}

// d/loop leads back to d, so each round finds the same header under a longer path, and comparing
// paths as text would never see a repeat.
TEST_F(Preprocessor, SelfIncludeThroughALinkEnds) {
  file("d/self.h", "#include \"loop/self.h\"\n");
  std::filesystem::create_directory_symlink(dir.at("d"), dir.at("d/loop"));
  EXPECT_EQ(texts(run("#include \"d/self.h\"\nend\n")), "end");
}

// ppRun adds the automatic includes after main.c is opened and before the first token is read,
// which puts their tokens in front.
TEST_F(Preprocessor, AutoIncludesComeFirst) {
  file("auto.h", "int a;\n");
  ppSetAutoInclude("auto.h");
  EXPECT_EQ(texts(run("int m;\n")), "int a ; int m ;");
}

TEST_F(Preprocessor, ProgressAfterALongInclude) {
  std::string lines;
  for (int i = 0; i < 250; i++) lines += "x\n";
  file("long.h", lines);
  std::string main = "#include \"long.h\"\n";
  for (int i = 0; i < 320; i++) main += "y\n";
  HostLog::events.clear();
  run(main);
  std::vector<int> mainLines;
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_PARSE_LINE && e.file == dir.at("main.c")) mainLines.push_back(e.line);
  EXPECT_EQ(mainLines, (std::vector<int>{300}));
}

// A cancel from the host's progress dialog ends the reading at the next token, not at the file's end.
TEST_F(Preprocessor, CancelInAProgressEventEndsTheReadingAtTheNextToken) {
  // Line i holds the token t followed by i, so the last token read tells the line where the
  // reading stopped.
  std::string main;
  for (int i = 1; i <= 250; i++) main += "t" + std::to_string(i) + "\n";
  int cancelledAt = 0;
  HostLog::reaction = [&](const HostEvent &e) {
    // Only the first progress event cancels, and cancelledAt keeps its line for the check below.
    if (e.code == QORC_MSG_PARSE_LINE && !cancelledAt) {
      cancelledAt = e.line;
      qorcCancel();
    }
  };
  Tokens tokens = run(main);
  // The event comes while the newline behind t99 is read, before t100 becomes a token, which
  // leaves exactly 99.
  ASSERT_EQ(cancelledAt, 100);  // sent on the newline that begins line 100
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.back().text, "t99");
  EXPECT_EQ(tokens.size(), 99u);
}

TEST_F(Preprocessor, LineKinds) {
  PpDouble::metLines.clear();
  run("a; // c\n#define X 1\n/* one\ntwo */ b\n");
  using L = std::vector<std::pair<int, int>>;
  EXPECT_EQ(PpDouble::metLines, (L{{1, 3}, {1, 6}, {2, 12}, {3, 6}, {4, 3}, {4, 6}}));
}

TEST_F(Preprocessor, LanguageSwitchAndPredefinedMacros) {
  Tokens c = run("__STDC__ __cplusplus __QORC__ __LINE__ __FILE__\n#if defined(__LINE__)\nyes\n#endif\n");
  // In C __cplusplus is no macro and comes through as a plain name; in C++ the same happens to
  // __STDC__. Predefined names also count as defined in #if.
  EXPECT_EQ(texts(c), "1 __cplusplus 1 1 \"" + dir.at("main.c") + "\" yes");
  EXPECT_EQ(PpDouble::cplusplus, 0);
  Tokens cpp = run("__STDC__ __cplusplus\n", 2);
  EXPECT_EQ(texts(cpp), "__STDC__ 1");
  EXPECT_EQ(PpDouble::cplusplus, 1);
  Tokens date = run("__DATE__\n");
  ASSERT_EQ(date.size(), 1u);
  // The date has eleven characters, and the token includes the two quotes.
  EXPECT_EQ(date[0].text.size(), 13u);  // "Mar  5 2006"
}

// A #define hides the predefined value, and #undef removes only that definition, so the 1 shows
// again.
TEST_F(Preprocessor, PredefinedNamesYieldToDefinitions) {
  EXPECT_EQ(texts(run("#define __QORC__ 7\n__QORC__\n#undef __QORC__\n__QORC__\n")), "7 1");
}

// P belongs to the project and is there for both files; L comes from the first main file and ends
// with it, so the second reads it as a plain name.
TEST_F(Preprocessor, EachMainFileStartsFromTheProjectDefinitions) {
  macroDefine("P=2", 1, 1);
  EXPECT_EQ(texts(run("#define L 1\nP L\n")), "2 1");
  EXPECT_EQ(texts(run("P L\n")), "2 L");
}

// The project's definitions change between main files: each main file starts from the definitions in force
// when it begins, in its own language, and what a main file defines or removes stays in that file.
TEST_F(Preprocessor, ProjectDefinitionsChangedBetweenMainFilesSeedTheNext) {
  // The steps share one macro table and build on each other, so their order matters. The third
  // removes Q and redefines P inside its file, and the fourth gets "2 3" again. L is defined for
  // language 2 alone, so the C files around that step leave it as a name.
  const struct {
    std::function<void()> change;  // before the main file
    const char *text;
    int language;
    const char *expected;
  } steps[] = {
      {[] { macroDefine("P=2", 1, 1); }, "P Q\n", 1, "2 Q"},
      {[] { macroDefine("Q=3", 1, 1); }, "P Q\n", 1, "2 3"},
      {nullptr, "#undef Q\n#define P 5\nP Q\n", 1, "5 Q"},
      {nullptr, "P Q\n", 1, "2 3"},
      {[] { macroUndefine("P"); }, "P Q\n", 1, "P 3"},
      {[] { macroDefineLanguage("L=1", 2); }, "L Q\n", 1, "L 3"},
      {nullptr, "L Q\n", 2, "1 3"},
      {nullptr, "L Q\n", 1, "L 3"},
  };
  for (const auto &step : steps) {
    SCOPED_TRACE(step.text);
    // An empty function marks a step that leaves the project's definitions as they are.
    if (step.change) step.change();
    EXPECT_EQ(texts(run(step.text, step.language)), step.expected);
  }
}

struct ExpandCase {
  std::string definitions, text, expected;
};

TEST_F(Preprocessor, MacroExpansions) {
  // Results are scanned again: cat(x, 1) pastes x1, which is itself a macro and gives "done". A
  // macro is not expanded inside its own expansion, so A to B to A ends at A. A blank behind the
  // name makes "(x) x" the body instead of a parameter list, while the argument list of a call may
  // start on the next line. A variadic call without further arguments keeps the comma: log(1)
  // gives "f(1, )".
  const ExpandCase cases[] = {
      {"#define X X\n", "X", "X"},
      {"#define str(a) #a\n", "str( p = \"q\" )", "\" p = \\\"q\\\" \""},
      {"#define cat(a,b) a##b\n#define x1 done\n", "cat(x, 1)", "done"},
      {"#define cat(a,b) a##b\n#define x ex\n", "cat(1, x)", "1ex"},
      {"#define f(a) a\n", "f\n(2)", "2"},
      {"#define F (x) x\n", "F", "(x) x"},
      {"#define F(a, b) a+b\n", "F(1,2)", "1+2"},
      {"#define X=1\n", "X", "=1"},
      {"#define log(l, ...) f(l, __VA_ARGS__)\n", "log(1, a, b)", "f(1, a, b)"},
      {"#define log(l, ...) f(l, __VA_ARGS__)\n", "log(1)", "f(1, )"},
      {"#define s(...) #__VA_ARGS__\n", "s(a, b)", "\"a, b\""},
      {"#define A B\n#define B A\n", "A", "A"},
      {"#define g(x) x g\n", "g(1)(2)", "1 g(2)"},
      {"#define E\n", "[E]", "[]"},
      // Each argument expands where it stands: one that grows must not move a later one's text.
      {"#define A (1 + 2)\n#define B (3)\n#define D(x, y) x y y\n", "D(A, B)", "(1 + 2) (3) (3)"},
      {"#define A ((1))\n#define B (3 + 4 + 5)\n#define D(x, y) [x|y]\n", "D(A, B) D(B, A)",
       "[((1))|(3 + 4 + 5)] [(3 + 4 + 5)|((1))]"},
      {"#define p(a,b) a ## b\n", "p(,y) p(x,)", "y x"},
      // A '.' in a body starts a number only before a digit: before a letter or '_' it selects a
      // member, whose name may be a macro.
      {"#define Len dl.len\n#define L(t) t.Len\n", "L(a)", "a.dl.len"},
      {"#define Len dl.len\n#define O a.Len\n", "O", "a.dl.len"},
      {"#define Len dl.len\n#define emit(t, i) put(t[i].Len)\n", "emit(x, 1)", "put(x[1].dl.len)"},
      {"#define _n m\n#define U(t) t._n\n", "U(a)", "a.m"},
      {"#define _n m\n#define O a._n\n", "O", "a.m"},
      {"#define e5 no\n#define D(t) t+.5e5\n", "D(1)", "1+.5e5"},
      {"#define e5 no\n#define O 1+.5e5\n", "O", "1+.5e5"},
      {"#define f no\n#define D(t) t.5f\n", "D(1)", "1.5f"},
      {"#define E no\n#define O a.E\n", "O", "a.no"},
      {"#define F no\n#define D(t) t.F\n", "D(a)", "a.no"},
      // Texts that pasting and stringising make stay while the expansion goes on with them.
      {"#define cat(a,b) a##b\n#define str(a) #a\n#define xstr(a) str(a)\n",
       "xstr(cat(a_rather_long_name_, and_more)) str(cat(a_rather_long_name_, and_more))",
       "\"a_rather_long_name_and_more\" \"cat(a_rather_long_name_,and_more)\""},
      {"#define cat(a,b) a##b\n#define str(a) #a\n#define a_rather_long_name_and_more str(of_the_paste)\n",
       "cat(a_rather_long_name_, and_more)", "\"of_the_paste\""},
  };
  for (const ExpandCase &c : cases) {
    ppSetStoreMacroFinalExpansionRefs(1);
    std::string out;
    for (const PpDouble::Token &t : run(c.definitions + c.text + "\n")) out += t.text;
    // The expected text loses its blanks as well, so the table can be written readably; a case
    // fixes the characters of the result, not the blanks between them.
    std::string expected;
    for (char ch : c.expected)
      if (ch != ' ') expected += ch;
    // Compare without blanks: token texts lose the blanks between them.
    std::string got;
    for (char ch : out)
      if (ch != ' ' && ch != '\n') got += ch;
    EXPECT_EQ(got, expected) << c.definitions << c.text;
  }
}

struct LineCase {
  std::string definitions, line, expanded;
};

TEST_F(Preprocessor, DirectiveLineExpansions) {
  // These are the rules of #if lines: a macro without text counts as 1, defined gives 1 or 0 and
  // an unknown name stays. sizeof with parentheses becomes 1 and the comparison stays, while
  // without them the rest of the line goes too.
  const LineCase cases[] = {
      {"#define E\n", "E", "1"},
      {"#define E\n", "defined E && !defined(F)", "1 && !0"},
      {"", "sizeof(int) == 4", "1 == 4"},
      {"", "sizeof x == 4", "1"},
      {"#define V 3\n", "V + W", "3 + W"},
  };
  for (const LineCase &c : cases) {
    std::string path = file("main.c", c.definitions + "LAST\n");
    ASSERT_EQ(pp_fileOpen(path.c_str(), 1, nullptr, 0), 0);
    int line, column, length;
    const char *text;
    DeclFile *f;
    // Stopping at LAST leaves main.c open with its definitions in force, which macroExpandLine
    // needs; reading to the end through ppRun would drop them.
    while (ppToken(&line, &column, &text, &length, &f) != 0 && std::string(text, size_t(length)) != "LAST") {
    }
    char *out = macroExpandLine(c.line.c_str(), nullptr, 0);
    EXPECT_EQ(std::string(out), c.expanded) << c.line;
    // The caller owns the expanded line and frees it under the macro table's tag.
    memFree(out, "macro");
    while (pp_currentFileName()) pp_fileDestroy();
    // Ends the file's definitions, so that E from one case is not defined in the next.
    macroFileEnd();
  }
}

TEST_F(Preprocessor, ProjectDefinitionForms) {
  file("defs.txt", "#define D1 1\nD2=2\n\n  D3\n");
  // An empty value still defines the name: A vanishes from "[A]", but #ifdef A holds.
  macroDefine("A=", 1, 1);
  // In a definition file each line is one definition, with or without #define, with a blank or "="
  // before the value. Empty lines and leading blanks do not matter, and D3 without a value expands
  // to nothing.
  macroDefine(("@" + dir.at("defs.txt")).c_str(), 1, 1);
  EXPECT_EQ(texts(run("[A] D1 D2 D3\n#ifdef A\nyes\n#endif\n")), "[ ] 1 2 yes");
}

// The inner "@" line would read the same file again without end. It gives one error event instead,
// and the lines after it still count, so S is 1.
TEST_F(Preprocessor, DefinitionFileNamingItselfIsReportedOnce) {
  std::string defs = dir.at("self.txt");
  file("self.txt", "@" + defs + "\nS=1\n");
  macroDefine(("@" + defs).c_str(), 1, 1);
  int errors = 0;
  for (const HostEvent &e : HostLog::events) errors += e.code == QORC_MSG_MACRO_FILE_ERROR;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(texts(run("S\n")), "1");
}

TEST_F(Preprocessor, DefineTrace) {
  // Needs a child for the same reasons as the state trace. The parameters are printed without the
  // blank they were written with.
  ChildOutput out = runInChild([] {
    int argc = 3;
    char a0[] = "test", a1[] = "-DEBUG", a2[] = "macro:define=1";
    char *argv[] = {a0, a1, a2, nullptr};
    debugArgs(&argc, argv);
    pp_debugInit();
    macroDefine("F(a, b) a+b", 0, 0);
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_NE(out.out.find("Macro: Define 'F' (a,b) = 'a+b'\n"), std::string::npos) << out.out;
}

// While g.h and h.h are read, the double stores the macro table's record number for each path. A
// later main file can then take over the macros of g.h, including those from the h.h inside it,
// without reading either.
TEST_F(Preprocessor, CachedHeaderReplaysItsMacros) {
  macroSetCacheInclude(1);
  std::string h = file("h.h", "#define FROM_H 5\n");
  file("g.h", "#include \"h.h\"\n");
  run("#include \"g.h\"\n");
  // main2.c is never written: only its name is needed to begin an empty set of macros, which the
  // next check confirms.
  macroFileBegin(dir.at("main2.c").c_str(), 0);
  EXPECT_FALSE(macroCheckDefined("FROM_H"));
  std::vector<uint64_t> taken;
  EXPECT_EQ(macroFileTake(dir.at("g.h").c_str(), &taken), 1);
  // The records come in the order of the includes, the outer header before the nested one.
  EXPECT_EQ(taken, (std::vector<uint64_t>{PpDouble::kept.at(dir.at("g.h")), PpDouble::kept.at(h)}));
  EXPECT_TRUE(macroCheckDefined("FROM_H"));
  macroFileEnd();
}

// The one-lookup check answers as the two checks it stands for, for a macro of the project or of a file,
// a predefined name, an #if operator and a name never defined.
TEST_F(Preprocessor, DefinedAndProjectByOneLookup) {
  macroDefine("PROJ 7", 1, 1);
  // PROJ is defined before the file begins and OWN inside it, so the two differ in the project
  // flag.
  macroFileBegin(dir.at("main.c").c_str(), 0);
  macroDefine("OWN 3", 1, 0);
  for (const char *name : {"PROJ", "OWN", "__LINE__", "__has_include", "ABSENT", ""}) {
    const char *wantValue = nullptr;
    int wantDefined = macroCheckDefined(name), wantProject = macroCheckDefinedProj(name, &wantValue);
    // Start values that no check would return, so an output left unwritten shows up in the
    // comparison.
    int project = -1;
    const char *value = "unset";
    int defined = macroCheckDefinedAndProj(name, &project, &value);
    EXPECT_EQ(defined, wantDefined) << name;
    // For a name that is not defined only the answer itself is compared, not the two outputs.
    if (!defined) continue;
    EXPECT_EQ(project, wantProject) << name;
    EXPECT_STREQ(value, wantValue) << name;
  }
  macroFileEnd();
}

TEST_F(Preprocessor, HasIncludeAsksTheSearch) {
  file("here.h", "\n");
  // Both the quoted and the angle form ask the search. __has_include itself counts as defined, and
  // __has_attribute answers 0 here.
  EXPECT_EQ(texts(run("#if __has_include(\"here.h\") && !__has_include(<nowhere.h>)\nyes\n#endif\n"
                      "#if defined(__has_include) && !__has_attribute(x)\nalso\n#endif\n")),
            "yes also");
}

}  // namespace
