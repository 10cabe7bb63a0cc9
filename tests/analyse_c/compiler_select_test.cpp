// Compiler configurations as the analyser reads and applies them: the fixture
// home's folder (the settings side's tests list it exactly) and homes made on
// the spot, applied directly and through analysis runs of the driver.
#include "analyse_c/compiler_select.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "analyse_c/driver.h"
#include "analyse_c/file_language.h"
#include "analyse_c/pp/pp_state.h"
#include "base/zothome.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/front_end_fixture.h"
#include "tests/qdb/db_fixture.h"
#include "tests/base/ci_skip.h"

namespace {

using Strings = std::vector<std::string>;
// The fixture home every test starts from; a test that switches to another home has it put back by
// Home's destructor or by the next SetUp().
const std::string kHome = QORVEX_TEST_FIXTURES "/home";

// Asks compList() for the names and copies them out. The count starts at -1, so a call that left
// it alone would not pass for an empty list, and the entry after the last name must be null:
// callers may walk the array by count or by terminator.
Strings listed() {
  const char **names = nullptr;
  int count = -1;
  compList(&names, &count);
  Strings out(names, names + count);
  EXPECT_EQ(names[count], nullptr);
  return out;
}

// An install home with these configuration files.
struct Home {
  // The destructor body runs before the members are destroyed, so the home already points back at
  // the fixture's folder when this directory goes.
  TempDir dir;
  // Each pair is a file name and its whole text. The files are written before zothomeSet() makes
  // the home current, so nothing reads a half-filled folder.
  explicit Home(std::initializer_list<std::pair<const char *, const char *>> files) {
    std::string folder = dir.at("conf/qorvex/compilers");
    std::filesystem::create_directories(folder);
    for (const auto &[name, text] : files) writeFile(folder + "/" + name, text);
    zothomeSet(dir.path().c_str());
  }
  // A Home lasts for its scope only; leaving the scope selects the fixture home again, even when
  // an ASSERT ends the test early.
  ~Home() { zothomeSet(kHome.c_str()); }
};

// Front-end fixture for configurations applied directly with compSelect(): a test selects one,
// then looks at what the lexer delivers for a short text. The home and the regex ignores are
// process-wide, so they are set at the start of each test instead of being taken over from the
// last one.
class CompilerSelect : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    zothomeSet(kHome.c_str());
    fileRegexIgnoreClear();
  }
  void TearDown() override {
    // Regex ignores are cleared on the way out too, so a configuration selected here does not drop
    // names in suites that use another fixture.
    fileRegexIgnoreClear();
    FrontEnd::TearDown();
  }
  // Whether a main file sees the macro defined.
  bool defined(const std::string &name) { return texts("#ifdef " + name + "\nyes\n#endif\n") == "yes"; }
};

// Shows the difference between a configuration file and a listed name: no_name.cfg loads, yet its
// definition has no name and so the list does not show it.
TEST_F(CompilerSelect, ListingTheFixtureHome) {
  EXPECT_EQ(listed(), (Strings{"GNU C", "Keil C51", "Microsoft Visual C++"}));
  // Five entries in the folder against three listed names, so the two counts must not be used for
  // one another.
  EXPECT_EQ(comp_dirList().size(), 5u);
  // A loaded definition belongs to the caller, who gives it back with comp_defnFree().
  CompDefn *keil = comp_defnLoad((kHome + "/conf/qorvex/compilers/keil.cfg").c_str());
  ASSERT_NE(keil, nullptr);
  EXPECT_EQ(keil->name, "Keil C51");
  EXPECT_EQ(keil->macros, Strings{"__C51__"});
  EXPECT_TRUE(keil->ignores.empty());
  comp_defnFree(keil);
  // A path without a file gives null, while a file without a name gives a definition with hasName
  // false; callers have to tell the two apart.
  EXPECT_EQ(comp_defnLoad((kHome + "/conf/qorvex/compilers/none.cfg").c_str()), nullptr);
  CompDefn *unnamed = comp_defnLoad((kHome + "/conf/qorvex/compilers/no_name.cfg").c_str());
  ASSERT_NE(unnamed, nullptr);
  EXPECT_FALSE(unnamed->hasName);
  comp_defnFree(unnamed);
}

TEST_F(CompilerSelect, ExactTrimmedNamesSelect) {
  compSelect("keil c51");  // letter case counts for analysis
  EXPECT_FALSE(defined("__C51__"));
  compSelect("Keil C51");  // found without its blanks
  EXPECT_TRUE(defined("__C51__"));
  compSelect("Microsoft Visual C++");
  EXPECT_TRUE(defined("_MSC_VER"));
  EXPECT_TRUE(defined("_WIN32"));
  // Neither call has a result to compare: the test asks only that a null name and a name no file
  // carries are accepted and return.
  compSelect(nullptr);
  compSelect("Nothing");
}

// The two lookups treat letter case differently: compSelect() wants the exact name,
// cCompilerFile() does not. The SELECTED macro is defined by nothing but this configuration, so
// seeing it proves the selection took place.
TEST_F(CompilerSelect, GnuCInAnotherCaseSelectsNothing) {
  Home home({{"gnu.cfg", "Compiler:GNU C\nMacro:SELECTED=1\n"}});
  compSelect("gnu c");
  EXPECT_FALSE(defined("SELECTED"));
  EXPECT_NE(cCompilerFile("gnu c"), nullptr);  // the settings side still finds it
  compSelect("GNU C");
  EXPECT_TRUE(defined("SELECTED"));
}

// The home exists but has no conf/qorvex/compilers below it. Listing then gives zero names, still
// with the closing null that listed() checks, and the default falls back to the Visual C++ name.
TEST_F(CompilerSelect, MissingFolderGivesNothing) {
  TempDir empty;
  zothomeSet(empty.path().c_str());
  EXPECT_EQ(listed(), Strings{});
  EXPECT_TRUE(comp_dirList().empty());
  compSelect("GNU C");
  EXPECT_STREQ(cCompilerDefault(), "Microsoft Visual C++");
}

// The same answer comes from a home with only the Visual C++ file and from one with no folder; it
// is the presence of a GNU C file that changes it. The default is worked out from the current
// home, not kept from the first question.
TEST_F(CompilerSelect, DefaultIsGnuCWhenInstalled) {
  {
    // The inner scope ends this home before the second is made; otherwise its destructor would run
    // later and the two would overlap.
    Home home({{"msvc.cfg", "Compiler:Microsoft Visual C++\n"}});
    EXPECT_STREQ(cCompilerDefault(), "Microsoft Visual C++");
  }
  Home home({{"msvc.cfg", "Compiler:Microsoft Visual C++\n"}, {"gnu_c.cfg", "Compiler:GNU C\n"}});
  EXPECT_STREQ(cCompilerDefault(), "GNU C");
}

// Of the three values in a.cfg, 0, x and 11, the setting ends as 11. The blank after the colon in
// b.cfg does no harm. The value decides which spelling is a keyword: under 11 both words come back
// as 53, the code of a plain name, while under 4 __interrupt becomes 125 and interrupt stays a
// name.
TEST_F(CompilerSelect, InterruptValues) {
  Home home({{"a.cfg", "Compiler:A\nInterrupt:0\nInterrupt:x\nInterrupt:11\n"},
             {"b.cfg", "Compiler:B\nInterrupt: 4\n"}});
  compSelect("A");
  EXPECT_EQ(ppSettings.interrupt, 11);
  EXPECT_EQ(codes("__interrupt interrupt"), (std::vector<int>{53, 53}));
  lexReset();
  compSelect("B");
  EXPECT_EQ(ppSettings.interrupt, 4);
  EXPECT_EQ(codes("__interrupt interrupt"), (std::vector<int>{125, 53}));
}

TEST_F(CompilerSelect, ExtensionsReachTheirModules) {
  // Values are written with blanks, a tab and another letter case around them on purpose, and frob
  // stands among the known extensions to show that an unknown one does not disturb the rest.
  Home home({{"a.cfg", "Compiler:A\nExtension: #ASSERT \nExtension:\tAT\nExtension:_endasm\nExtension:frob\n"
                       "Asm: asm(_) \nIgnore:near\nType:bit\n"}});
  compSelect("A");
  EXPECT_EQ(ppSettings.assertCheck, 1);
  // Three words give two codes: near is on an Ignore line and leaves no token at all, while at and
  // bit get codes of their own instead of 53.
  EXPECT_EQ(codes("at near bit"), (std::vector<int>{122, 126}));
  // Everything from asm to _endasm is swallowed together with the semicolon after it. With asm(_),
  // a name in the block counts as a C reference only when it starts with the underscore, which is
  // then taken off: _x is recorded as x, and y is not recorded.
  EXPECT_EQ(texts("asm mov _x, y _endasm; int z;"), "int z ;");
  EXPECT_EQ(RecordedRefs::names(RecordedRefs::asmRefs), Strings{"x"});
}

// __has_attribute and its kin answer 1 for the questions the configuration's "Has" lines list, with an
// attribute spelled either way (noreturn, __noreturn__), and 0 for every other one.
TEST_F(CompilerSelect, HasQuestionsAnswerAsTheConfiguration) {
  Home home({{"a.cfg", "Compiler:A\nHas:__has_attribute(noreturn)\nHas: __has_builtin( __builtin_expect )\n"
                       "Has:__has_c_attribute(gnu::packed)\n"}});
  compSelect("A");
  struct Case {
    const char *question;
    bool yes;
  };
  // The false rows mark the limits of the match. Only attributes may drop their double
  // underscores, so builtin_expect is not __builtin_expect; a prefix is part of the name, so
  // packed is not gnu::packed; and an answer listed for one operator does not serve another, as
  // __has_cpp_attribute(noreturn) shows.
  const Case cases[] = {
      {"__has_attribute(noreturn)", true},           {"__has_attribute(__noreturn__)", true},
      {"__has_attribute( noreturn )", true},         {"__has_attribute(unused)", false},
      {"__has_builtin(__builtin_expect)", true},     {"__has_builtin(__builtin_trap)", false},
      {"__has_builtin(builtin_expect)", false},      {"__has_c_attribute(gnu::packed)", true},
      {"__has_c_attribute(gnu::__packed__)", true},  {"__has_c_attribute(packed)", false},
      {"__has_cpp_attribute(noreturn)", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(texts(std::string("#if ") + c.question + "\nyes\n#else\nno\n#endif\n"), c.yes ? "yes" : "no")
        << c.question;
}

// The build's GNU C configuration holds the compilers' own answers: each question it lists answers 1
// when put to the system compiler of its side (cc for "Has", c++ for "CppHas").
TEST_F(CompilerSelect, TheGnuCConfigurationAnswersAsTheSystemCompilers) {
  // Goes from the running binary up two levels: with the program at build/tests/prog, the first
  // parent_path() gives build/tests and the second gives build. The link under /proc exists on
  // Linux.
  const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string config = (build / "conf/qorvex/compilers/gnu_c.cfg").string();
  if (!std::filesystem::exists(config)) SKIP_OR_FAIL_IN_CI("no system C compiler: GNU C is not configured");
  struct Side {
    std::string key;
    const char *compiler, *language;
  };
  for (const Side &side : {Side{"Has:", "cc", "c"}, Side{"CppHas:", "c++", "c++"}}) {
    std::string probe;
    int listed = 0;
    std::stringstream lines(readFile(config));
    // Turns each listed question into a block that prints "no" and the question when the compiler
    // answers 0, and nothing when it answers 1. Output without "no " therefore means that every
    // listed answer agrees, and any that does not is named in it.
    for (std::string line; std::getline(lines, line);) {
      // rfind() from position 0 is a prefix test. A line starting with CppHas: does not start with
      // Has:, so the two sides stay apart.
      if (line.rfind(side.key, 0) != 0) continue;
      std::string question = line.substr(side.key.size());
      probe += "#if " + question + "\n#else\nno " + question + "\n#endif\n";
      listed++;
    }
    // Without this check an empty probe would pass, since it prints no "no " either.
    EXPECT_GT(listed, 0) << side.key;  // glibc's and libstdc++'s headers ask about attributes and built-ins
    TempDir dir;
    writeFile(dir.at("probe.txt"), probe);
    ChildOutput cc = runInChild([&] {
      // -E stops after preprocessing and -P leaves out the line markers. The language has to be
      // given with -x because the .txt ending says nothing about it.
      execlp(side.compiler, side.compiler, "-E", "-P", "-x", side.language, dir.at("probe.txt").c_str(),
             static_cast<char *>(nullptr));
      // Reached only when execlp() fails, for example when the compiler is not on the path. The
      // status 127 then fails the check below, and _exit() keeps the child from running the test
      // program's own exit handlers.
      _exit(127);
    });
    EXPECT_EQ(cc.status, 0) << side.compiler;
    EXPECT_EQ(cc.out.find("no "), std::string::npos) << cc.out;
  }
}

// Analysis runs of the driver over a project database, the token stream reading every file.
class CompilerRuns : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    HostLog::clear();
    RecordedRefs::clear();
    RecordedRefs::supply();
    zothomeSet(kHome.c_str());
  }
  void TearDown() override {
    zothomeSet(kHome.c_str());
    HostLog::clear();
    // Puts the default record operations back, so that the recording set up for these runs does
    // not reach later suites.
    ppRecordOpsSet(ppRecordOpsDefault());
  }
  // Writes the files into the database's directory and makes them the project's sources, with the
  // compiler name stored beside them. ASSERT_EQ leaves only this helper on failure, not the test
  // that called it.
  void project(const std::string &compiler, std::initializer_list<std::pair<const char *, const char *>> files) {
    std::vector<std::string> paths;
    for (const auto &[name, text] : files) {
      paths.push_back(db.path(name));
      writeFile(paths.back(), text);
    }
    // The pointers are taken in a second pass, after paths has its final size: growing the vector
    // moves its strings, and a short string's characters move with it. The closing null is not
    // part of the count passed on.
    std::vector<const char *> p;
    for (const std::string &s : paths) p.push_back(s.c_str());
    p.push_back(nullptr);
    cProjSetSources(p.data(), int(paths.size()));
    cProjSetCompiler(compiler.c_str());
    ASSERT_EQ(cProjWrite(), 0);
  }
  // The texts the lexer delivers in a rebuild.
  std::string run() {
    // Collects the tokens from the lexer's trace on standard output. The trace goes on before the
    // capture and off after it, so later runs stay quiet.
    debugSet("lex:trace");
    testing::internal::CaptureStdout();
    int status = qorcParse(HostLog::callback, 1, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    debugSet("lex:trace=off");
    EXPECT_EQ(status, 0);
    std::string texts;
    // The marker "lex: '" is six characters long, so a token starts at at + 6 and runs to the next
    // quote. For "lex: 'yes_a'" at 0 the quote is at 11 and the length is 11 - 0 - 6 = 5. Each
    // token is followed by one blank, which is why expected texts end in a blank.
    for (size_t at = 0; (at = out.find("lex: '", at)) != std::string::npos; at += 6)
      texts += out.substr(at + 6, out.find('\'', at + 6) - at - 6) + " ";
    return texts;
  }
};

TEST_F(CompilerRuns, MacrosAndRegexIgnoresReachEveryFile) {
  Home home({{"m.cfg", "Compiler:M\nMacro:VALUE=2\nMacro:BARE\nRegexIgnore:SECRET[0-9]+\n"}});
  // The second file matters most: macros and regex ignores must be in force again after a.c is
  // finished. SECRET1 and SECRET22 both match the pattern and vanish, leaving the semicolon.
  project("M", {{"a.c", "#if VALUE == 2 && defined(BARE)\nyes_a SECRET1;\n#endif\n"},
                {"b.c", "#if VALUE == 2 && defined(BARE)\nyes_b SECRET22;\n#endif\n"}});
  EXPECT_EQ(run(), "yes_a ; yes_b ; ");
}

TEST_F(CompilerRuns, TheCppSideHoldsForCppUnitsOnly) {
  std::string library = db.path("cpp_library");
  std::filesystem::create_directories(library);
  writeFile(library + "/only_cpp.h", "from_library\n");
  // SIDE has a value on both sides and COMMON is defined on both, so the test sees the C++ value
  // replace the C one. The ignore entry ending in a parenthesis takes the argument with it:
  // noexcept(true) disappears as a whole, leaving f ( ) and the semicolon.
  std::string config = "Compiler:G\nMacro:SIDE=1\nMacro:COMMON\nCppMacro:SIDE=2\nCppMacro:COMMON\nCppInclude:" +
                       library + "\nCppIgnore:constexpr\nCppIgnore:noexcept(\nCppType:char8_t\n" +
                       "Has:__has_builtin(c_only)\nCppHas:__has_builtin(cpp_only)\n";
  Home home({{"g.cfg", config.c_str()}});
  const char *text = "#include <only_cpp.h>\n#if SIDE == 1 && defined(COMMON)\nc_side\n#elif SIDE == 2 && defined(COMMON)\n"
                     "cpp_side\n#endif\nconstexpr char8_t f() noexcept(true);\n"
                     "#if __has_builtin(c_only)\nhas_c\n#endif\n#if __has_builtin(cpp_only)\nhas_cpp\n#endif\n";
  // One text serves both units, so any difference in the tokens comes from the language chosen by
  // the file's ending.
  project("G", {{"a.c", text}, {"b.cpp", text}});
  EXPECT_EQ(run(), "c_side constexpr char8_t f ( ) noexcept ( true ) ; has_c from_library cpp_side char8_t f ( ) ; "
                   "has_cpp ");
  Strings missing;  // the C unit does not find the C++ library's header
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_MISSING_INCLUDE) missing.push_back(e.file);
  EXPECT_EQ(missing, Strings{db.path("a.c")});
}

// A project's C++ standard gives C++ units that standard's macros (redefined, undefined, the default's
// others kept) and its words only (consteval is C++20's; the default standard is that of __cplusplus); C units and the default standard stay as they were; a standard the
// analyser does not know is said and the default used.
TEST_F(CompilerRuns, TheCppStandardChangesMacrosAndWordsOfCppUnits) {
  Home home({{"g.cfg", "Compiler:G\nMacro:SIDE=1\nCppMacro:__cplusplus=201703L\nCppMacro:__cpp_if_constexpr=201606L\n"
                       "CppMacro:KEPT\nCppType:char8_t\nCppIgnore:consteval\nCppIgnore:constexpr\n"
                       "CppStdMacro:C++11:__cplusplus=201103L\nCppStdUndef:C++11:__cpp_if_constexpr\n"
                       "CppStdMacro:C++20:__cplusplus=202002L\nCppStdMacro:C++20:__cpp_consteval=201811L\n"}});
  const char *text = "#if defined(KEPT)\nv __cplusplus\n#endif\n#ifdef __cpp_if_constexpr\nif_constexpr\n#endif\n"
                     "#ifdef __cpp_consteval\nconsteval_macro\n#endif\nconsteval constexpr char8_t f();\n";
  struct Case {
    const char *standard;
    std::string tokens;  // of the C++ unit
    bool warned;
  };
  const std::string c = "constexpr char8_t f ( ) ; ";  // the C unit: no C++ words, no C++ macros
  // Case does not matter in a standard's name, as c++20 shows. The C++11 row loses if_constexpr
  // through CppStdUndef, and only the C++20 row drops the word consteval, while constexpr is
  // dropped in all rows.
  const Case cases[] = {
      {nullptr, "v 201703L if_constexpr consteval char8_t f ( ) ; ", false},
      {"C++17", "v 201703L if_constexpr consteval char8_t f ( ) ; ", false},
      {"C++11", "v 201103L consteval char8_t f ( ) ; ", false},
      {"c++20", "v 202002L if_constexpr consteval_macro char8_t f ( ) ; ", false},
      {"C++98", "v 201703L if_constexpr consteval char8_t f ( ) ; ", true},
      {"gnu++17", "v 201703L if_constexpr consteval char8_t f ( ) ; ", true},
  };
  for (const Case &k : cases) {
    // Events add up over runs, so without clearing, a warning from one row would be counted again
    // in the next.
    HostLog::clear();
    project("G", {{"a.c", "#if SIDE == 1\nconstexpr char8_t f();\n#endif\n"}, {"b.cpp", text}});
    // project() has already written the settings, so the standard needs a second cProjWrite(). A
    // null standard asks for the default.
    cProjSetCppStandard(k.standard);
    ASSERT_EQ(cProjWrite(), 0);
    EXPECT_EQ(run(), c + k.tokens) << (k.standard ? k.standard : "default");
    Strings warnings;
    for (const HostEvent &e : HostLog::events)
      if (e.code == QORC_MSG_BAD_SETTING) warnings.push_back(e.text);
    EXPECT_EQ(warnings.size(), k.warned ? 1u : 0u) << (k.standard ? k.standard : "default");
    if (k.warned && !warnings.empty()) {
      EXPECT_NE(warnings[0].find(k.standard), std::string::npos);
    }
  }
}

TEST_F(CompilerRuns, ARunDependsOnlyOnItsOwnConfiguration) {
  // A has an extension and an asm prefix, B has neither. Running A first and then reading the same
  // text under B shows that both are gone again.
  Home home({{"a.cfg", "Compiler:A\nExtension:_atbit\nAsm:asm(_)\n"}, {"b.cfg", "Compiler:B\n"}});
  const char *text = "_atbit x; asm { _f }\n";
  project("A", {{"a.c", text}});
  run();
  EXPECT_EQ(RecordedRefs::names(RecordedRefs::asmRefs), Strings{"f"});
  cProjSetCompiler("B");
  cProjWrite();
  RecordedRefs::clear();
  // Takes the steps of a run by hand, since the test wants token codes and not the trace texts:
  // stage 1 sets up the configuration, the file is opened and read to its end, and
  // qorcParse_finish() closes the run.
  qorcParse_stage1(HostLog::callback);
  ASSERT_EQ(pp_fileOpen(db.path("a.c").c_str(), 1, nullptr, 0), 0);
  std::vector<int> codes;
  for (;;) {
    int line, column, length;
    const char *t;
    DeclFile *f;
    int code = lexToken(&line, &column, &t, &length, &f, nullptr);
    // Code 0 is the end of the input, not a token.
    if (!code) break;
    codes.push_back(code);
  }
  qorcParse_finish();
  // The codes belong to _atbit, x and the semicolon; the asm block yields none. Without asm(_) the
  // reference in the block keeps its underscore.
  EXPECT_EQ(codes, (std::vector<int>{53, 53, 90}));  // _atbit is a name again
  EXPECT_EQ(RecordedRefs::names(RecordedRefs::asmRefs), Strings{"_f"});
}

}  // namespace
