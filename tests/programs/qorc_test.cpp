// qorc as users run it: the built program in a temporary folder, its output
// and exit code, and the project settings it leaves in the database.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "programs/qorc_option_table.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/store/storage.h"
#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"

namespace {

using Result = QorcResult;

// The second line of errors found while reading the command line, and of the missing-database
// error. Errors about an assembler, a compiler, an msvc target or opening a database come without
// it, so those tests compare against the bare text.
const char *const kUse = "  use 'qorc -help' to see available options\n";

// A later modification time than the file had, so that the change is seen within the same second.
// Later than the time the analysis recorded, and still in the past after a touch in each round (the
// fixture's files are ten seconds old): a file whose time is the analysing run's own second counts as changed.
void touchLater(const std::string &file) {
  // The step counts from the file's own time, not from now. Two touches move a fixture file from
  // ten seconds old to no less than six, so it never reaches the second in which an analysis runs.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
}

class Qorc : public ::testing::Test {
 protected:
  // Needed once for the whole suite, because some tests call the library in this process, to look
  // up options or to open a database, besides running the program.
  static void SetUpTestSuite() { qorvexStart(nullptr); }
  // The files are written with old times so that an analysis straight afterwards records them as
  // unchanged. With a current time they would count as changed on the next run, and the tests that
  // expect silence would fail.
  void SetUp() override {
    writeOldFile(dir.at("a.c"), "#include \"h.h\"\nint fa(void) { return X; }\n");
    writeOldFile(dir.at("b.cpp"), "class C { int f() { return 1; } };\n");
    writeOldFile(dir.at("h.h"), "#define X 1\n");
  }
  // The folder is the program's working folder, so the tests can pass plain names such as "a.c"
  // and "proj".
  Result run(const std::vector<std::string> &args) { return qorc(dir.path(), args); }
  // Plain file names after "-create" are analysed in the same run. A failed ASSERT here leaves
  // this helper but not the test that called it, so the test goes on and reports further failures.
  void create() { ASSERT_EQ(run({"proj", "-create", "a.c", "b.cpp", "h.h"}).code, 0); }
  // Opens the database in this process to read what the run stored.
  void open() { ASSERT_EQ(qdbDbOpenNoIndex(dir.at("proj.qdc").c_str()), 0); }
  // Closes here so that a test which stops at a failed ASSERT does not leave its database open for
  // the next one. It also runs after tests that opened nothing or have already closed.
  void TearDown() override { qdbDbClose(); }
  TempDir dir;
};

TEST_F(Qorc, UsageVersionAndMissingDatabase) {
  Result help = run({"-h"});
  EXPECT_EQ(help.code, 0);
  std::vector<std::string> lines;
  std::stringstream in(help.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "version: 1.4 (Build 337)");
  EXPECT_EQ(lines[1], "usage: qorc [-db] db [files] [Options]");
  EXPECT_EQ(lines[3], "    -add                  {files}");
  EXPECT_EQ(lines[14], "    -list_asm             ");
  EXPECT_EQ(lines[29], "    -verbose");
  EXPECT_EQ(lines[30], "");
  // After valid options "-h" still ends the run at once; what follows it is not read.
  Result late = run({"-v", "-lazy", "-HELP", "-bogus"});
  EXPECT_EQ(late.code, 0);
  EXPECT_EQ(late.out, help.out);
  EXPECT_EQ(run({"-version"}).out, "1.4 (Build 337)\n");
  // The name is given without an extension and the message shows ".qdc" added to it.
  Result missing = run({"nosuch"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out,
            std::string("Error: specified database 'nosuch.qdc' doesn't exist -- use '-create' option\n") + kUse);
}

// Errors in the command line, each compared with the whole output, so a run that printed or did
// anything visible before failing is caught too.
TEST_F(Qorc, ScanErrorsAndChecks) {
  // The database must exist, or the rows that name "proj" could fail for its absence instead of
  // for the option under test.
  create();
  // The message is the part between "Error: " and the hint. It repeats an option as typed, as
  // "-DB" shows, but some checks use a fixed name: "-hide_undefined_macro" is reported as
  // "-no_warn_undefined_macro", and "-norefresh" before "-rebuild" as "-refresh".
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"proj", "-bogus"}, "unknown option '-bogus'"},
      {{"proj", "-db", "other"}, "duplicate specification of database"},
      {{"proj", "-db"}, "database not specified after '-db'"},
      {{"-DB"}, "database not specified after '-DB'"},
      {{"proj", "-asm_ext"}, "nothing specified for '-asm_ext' (eg, -asm_ext .s)"},
      {{"proj", "-tabsize", "-v"}, "missing value after '-tabsize'"},
      {{"proj", "-msvc_add"}, "must specify msvc project"},
      {{"proj", "-msvc", "-v"}, "must specify msvc project"},
      {{"proj", "-msvc_sync", "nosuch.dsp", "T"}, "unable to open msvc project file 'nosuch.dsp'"},
      {{"proj", "-list_files", "-states"}, "only one -list option allowed at a time"},
      {{"proj", "-refresh", "-rebuild"}, "incompatible specification of '-rebuild' with '-refresh'"},
      {{"proj", "-norefresh", "-rebuild"}, "incompatible specification of '-rebuild' with '-refresh'"},
      {{"proj", "-rebuild", "-refresh"}, "incompatible specification of '-refresh' with '-rebuild'"},
      {{"-v"}, "no database specified"},
      {{"proj", "-old_count_line_code"}, "cannot specify -old_count_line_code without -create or -rebuild"},
      {{"proj", "-no_old_count_line_code"}, "cannot specify -no_old_count_line_code without -create or -rebuild"},
      {{"proj", "-warn_undefined_macro"}, "cannot specify -warn_undefined_macro without -create or -rebuild"},
      {{"proj", "-hide_undefined_macro"}, "cannot specify -no_warn_undefined_macro without -create or -rebuild"},
      {{"proj", "-absconvert", "-rel_convert"}, "cannot specify -absconvert and -relconvert"},
      {{"proj", "-add", "@nolist"}, "unable to open listfile 'nolist'"},
  };
  for (const Case &c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_EQ(r.out, "Error: " + c.message + "\n" + kUse);
  }
  // Order matters: "-norefresh" before "-rebuild" is refused in the table above, but after it the
  // pair is accepted.
  EXPECT_EQ(run({"proj", "-rebuild", "-norefresh"}).code, 0);
  // "-set" also satisfies the check, though the error text names just "-create" and "-rebuild".
  EXPECT_EQ(run({"proj", "-warn_undefined_macro", "-set"}).code, 0);
}

TEST_F(Qorc, EveryOptionWordInAnyCase) {
  int words = 0;
  // Walks the table itself, so a new option is covered without a change here. Unused word slots
  // are null and are skipped.
  for (int i = 0; i < kQorcOptionCount; i++)
    for (const char *word : kQorcOptions[i].words)
      if (word) {
        words++;
        std::string upper = word;
        // The cast keeps the argument in the range toupper accepts; a negative char would be
        // undefined behaviour.
        for (char &c : upper) c = (char)toupper((unsigned char)c);
        // Comparing addresses, not contents, shows that the lookup lands on this very entry. A
        // word listed under two options would fail for one of them.
        EXPECT_EQ(qorcOptionLookup(upper.c_str()), &kQorcOptions[i]) << word;
      }
  // Fixed totals catch an entry or a word lost from the table by accident. Whoever adds an option
  // has to raise both numbers.
  EXPECT_EQ(kQorcOptionCount, 86);
  EXPECT_EQ(words, 224);
}

TEST_F(Qorc, CreateAddDeleteAndStates) {
  create();
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.at("proj.qdc")));
  writeFile(dir.at("c.c"), "int fc;\n");
  // Names that cannot be used bring a warning and do not stop the run: the exit code stays 0 and
  // the other changes are made.
  Result added = run({"proj", "-add", "c.c", "nosuch.c", "-c", "nosuch.h", "-delete", "b.cpp", "-v"});
  EXPECT_EQ(added.code, 0);
  // Both warnings come before the "add" line although c.c was named first: the changes are
  // reported after all names have been looked at.
  EXPECT_EQ(added.out, "Warning: unable to add file 'nosuch.c'\nWarning: unable to read file 'nosuch.h'\n  add " +
                           dir.at("c.c") + "\n  delete " + dir.at("b.cpp") + "\n");
  EXPECT_EQ(run({"proj", "-l"}).out, dir.at("a.c") + "\n" + dir.at("c.c") + "\n" + dir.at("h.h") + "\n");
  writeFile(dir.at("d.c"), "int fd;\n");
  run({"proj", "-norefresh", "d.c"});
  // c.c was added but never analysed, so it would show as new. Removing it checks that a missing
  // file is reported as "[Not Found]" instead.
  std::filesystem::remove(dir.at("c.c"));
  // a.c and h.h were analysed when the project was made; d.c was named alone and never refreshed.
  EXPECT_EQ(run({"proj", "-states"}).out, "  " + dir.at("a.c") + "  \n  " + dir.at("c.c") +
                                              "  [Not Found]\n  " + dir.at("d.c") + "  [New]\n  " +
                                              dir.at("h.h") + "  \n");
  // Files added by name are stored under their absolute names.
  EXPECT_EQ(run({"proj", "-relstates"}).out, run({"proj", "-states"}).out);
  // "-create" over the database starts an empty one.
  ASSERT_EQ(run({"proj", "-create"}).code, 0);
  // The earlier files are gone, so "-create" does not merge with the database it finds.
  EXPECT_EQ(run({"proj", "-l"}).out, "");
}

// A changed header marks the file that includes it, whether the project keeps absolute or relative names.
TEST_F(Qorc, ChangedHeaderAndItsDependents) {
  for (const char *add : {"-add", "-reladd"}) {
    // With "-add" or "-reladd" the files are recorded but still await analysis, which is why the
    // plain run on the next line has something to announce. The second round creates over the
    // first round's database.
    ASSERT_EQ(run({"proj", "-create", add, "a.c", "b.cpp", "h.h"}).code, 0);
    ASSERT_EQ(run({"proj"}).out.find("Analyze "), 0u) << add;
    EXPECT_EQ(run({"proj"}).out, "") << add;  // nothing changed
    // Touches the header alone. Any mark on a.c must therefore come from the recorded include,
    // since a.c itself keeps its time.
    touchLater(dir.at("h.h"));
    bool relative = std::string(add) == "-reladd";
    // The relative listing shows names as stored, so the expected text differs between the rounds.
    // "@" stands for the test folder.
    EXPECT_EQ(run({"proj", "-list_relstates"}).out,
              withFolder(relative ? "  a.c  [Dependent]\n  b.cpp  \n  h.h  [Changed]\n"
                                  : "  @/a.c  [Dependent]\n  @/b.cpp  \n  @/h.h  [Changed]\n",
                         dir.path()))
        << add;
    // This listing gives absolute names whichever way they are stored, so one expected text serves
    // both rounds.
    EXPECT_EQ(run({"proj", "-list_states"}).out,
              withFolder("  @/a.c  [Dependent]\n  @/b.cpp  \n  @/h.h  [Changed]\n", dir.path()))
        << add;
    // The next run analyses those two and no other.
    std::string analysed = run({"proj"}).out;
    EXPECT_NE(analysed.find("Analyze " + dir.at("a.c") + "\n"), std::string::npos) << analysed;
    EXPECT_EQ(analysed.find(dir.at("b.cpp")), std::string::npos) << analysed;
    // All marks are gone, so the analysis recorded the header's new time and cleared the dependent
    // file as well.
    EXPECT_EQ(run({"proj", "-list_states"}).out,
              withFolder("  @/a.c  \n  @/b.cpp  \n  @/h.h  \n", dir.path()))
        << add;
  }
}

TEST_F(Qorc, ReadOnlyDatabase) {
  create();
  chmod(dir.at("proj.qdc").c_str(), 0444);
  Result info = run({"proj", "-info"});
  EXPECT_EQ(info.code, 0);
  EXPECT_EQ(info.out, "Version: 1.4 (Build 337)\n");  // the creating run analysed
  // The refusal does not depend on there being work: the creating run analysed everything, yet a
  // plain run still demands a writable database.
  Result plain = run({"proj"});
  EXPECT_EQ(plain.code, 1);
  EXPECT_EQ(plain.out, "Error: unable to modify database\n");
}

// Each case creates the project anew with some options, then reads the stored values through the
// library, so it tests what was saved and not what the program printed.
TEST_F(Qorc, SettingsReadBack) {
  // Values not touched by a row show the defaults: lazy 1, old count 0, comment 2, tab size 8.
  // "-no_lazy" wins in either order, "-old_count_line_code" holds against a later
  // "-no_old_count_line_code", and a tab size of 0 leaves 8 in place.
  struct Case {
    std::vector<std::string> args;
    int lazy, oldCount, comment, tabsize;
  } cases[] = {
      {{"-no_lazy", "-lazy"}, 0, 0, 2, 8},
      {{"-lazy", "-NOLAZY"}, 0, 0, 2, 8},
      {{"-old_count_line_code", "-no_old_count_line_code", "-rebuild"}, 1, 1, 2, 8},
      {{"-no_old_count_line_code", "-rebuild"}, 1, 0, 2, 8},
      {{"-comment"}, 1, 0, 2, 8},
      {{"-comment", "h.h"}, 1, 0, 2, 8},
      {{"-comment", "BEFORE"}, 1, 0, 1, 8},
      {{"-comments", "off", "-tabsize", "0"}, 1, 0, 0, 8},
      {{"-tab", "4"}, 1, 0, 2, 4},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args{"proj", "-create", "a.c"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // args[3] is the first option of the case, after "proj", "-create" and "a.c", and labels the
    // failures.
    ASSERT_EQ(run(args).code, 0) << args[3];
    open();
    EXPECT_EQ(cProjGetLazyInclude(), c.lazy) << args[3];
    EXPECT_EQ(cProjGetMetricOldCountLineCode(), c.oldCount) << args[3];
    EXPECT_EQ(cProjGetCommentCollect(), c.comment) << args[3];
    EXPECT_EQ(cProjGetTabsize(), c.tabsize) << args[3];
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, 0);
    // "-comment" takes the next word only if it is one of its values. "h.h" is not, so it becomes
    // a second source beside a.c and the comment setting stays 2. The other rows leave a.c alone,
    // a count of 1.
    EXPECT_EQ(count, c.args[0] == "-comment" && c.args.size() == 2 && c.args[1] == "h.h" ? 2 : 1) << args[3];
    // Closed inside the loop because the next round creates the same database file again in
    // another process.
    qdbDbClose();
  }
  // Settings of a run that neither creates, sets nor analyses are not kept.
  create();
  // The option is accepted and the run succeeds, but the value read back below is still 8.
  ASSERT_EQ(run({"proj", "-tabsize", "3", "-info"}).code, 0);
  open();
  EXPECT_EQ(cProjGetTabsize(), 8);
  qdbDbClose();
  // "-set" makes the same tab size stick. The assembler name "none" is no error: it clears the
  // setting, which reads back as a null pointer.
  ASSERT_EQ(run({"proj", "-tabsize", "3", "-set", "-asm", "none", "-d", "FOO=1"}).code, 0);
  open();
  EXPECT_EQ(cProjGetTabsize(), 3);
  EXPECT_EQ(cProjGetAssembler(), nullptr);
  const char **defines = nullptr;
  int count = 0;
  cProjGetDefines(&defines, &count, nullptr, 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(defines[0], "FOO=1");
}

// A wrong or absent name lists the valid choices in place of the usual hint.
TEST_F(Qorc, UnknownAssemblerAndCompiler) {
  create();
  Result a = run({"proj", "-asm", "bogus"});
  EXPECT_EQ(a.code, 1);
  EXPECT_EQ(a.out, "Error: unknown assembler 'bogus'\n Choose from:\n   Intel IA64\n");
  Result none = run({"proj", "-assembler"});
  EXPECT_EQ(none.out, "Error: no assembler specified\n Choose from:\n   Intel IA64\n");
  // rfind with position 0 tests for a prefix, so this check does not depend on which compilers are
  // listed.
  Result c = run({"proj", "-compiler", "bogus"});
  EXPECT_EQ(c.code, 1);
  EXPECT_EQ(c.out.rfind("Error: unknown compiler 'bogus'\n Choose from:\n", 0), 0u);
  EXPECT_EQ(run({"-list_asm"}).out, "Available assemblers:\n  Intel IA64\n");
  // The name is matched without regard to case and shown in its own spelling. The listing already
  // reflects the assembler set in the same run.
  EXPECT_EQ(run({"proj", "-list_asm", "-asm", "intel ia64", "-set"}).out,
            "Current assembler: Intel IA64\nAssembler extensions: s\n\nAvailable assemblers:\n  Intel IA64\n");
  EXPECT_EQ(run({"-list_comp"}).out.rfind("Available compilers:\n", 0), 0u);
}

TEST_F(Qorc, VisualCppImport) {
  create();
  std::filesystem::create_directories(dir.at("vc"));
  // The two configurations carry different defines. Importing "Win32 Debug" must take _DEBUG and
  // inc from its own branch and leave NDEBUG out.
  writeFile(dir.at("vc/hello.dsp"),
            "# Microsoft Developer Studio Project File - Name=\"hello\" - Package Owner=<4>\n"
            "CFG=hello - Win32 Debug\n"
            "!IF  \"$(CFG)\" == \"hello - Win32 Release\"\n"
            "# ADD CPP /nologo /D \"NDEBUG\"\n"
            "!ELSEIF  \"$(CFG)\" == \"hello - Win32 Debug\"\n"
            "# ADD CPP /nologo /I \"inc\" /D \"_DEBUG\"\n"
            "!ENDIF \n"
            "# Begin Target\n# Name \"hello - Win32 Release\"\n# Name \"hello - Win32 Debug\"\n"
            "# Begin Source File\nSOURCE=.\\hello.c\n# End Source File\n# End Target\n");
  writeFile(dir.at("vc/hello.c"), "int main(void) { return 0; }\n");
  // The valid targets are offered without the project's "hello - " prefix and in sorted order,
  // although the file names Release first.
  Result missing = run({"proj", "-msvc_add", "vc/hello.dsp"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.out, "Error: missing msvc target\nvalid targets:\n  \"Win32 Debug\"\n  \"Win32 Release\"\n");
  // Target names are compared with case, unlike option words and assembler names.
  Result invalid = run({"proj", "-msvc_add", "vc/hello.dsp", "win32 debug"});
  EXPECT_EQ(invalid.out,
            "Error: invalid msvc target 'win32 debug'\nvalid targets:\n  \"Win32 Debug\"\n  \"Win32 Release\"\n");
  ASSERT_EQ(run({"proj", "-msvc_add", "vc/hello.dsp", "Win32 Debug", "-set"}).code, 0);
  // The source is written as ".\hello.c", so finding it under vc shows that the path is resolved
  // against the project file's folder, not the folder of the run, and that the backslash is taken
  // as a separator. The include folder below is resolved the same way.
  EXPECT_NE(run({"proj", "-l"}).out.find(dir.at("vc/hello.c")), std::string::npos);
  EXPECT_EQ(run({"proj", "-list_defines"}).out, "  _DEBUG\n");
  EXPECT_EQ(run({"proj", "-list_includes"}).out, "  " + dir.at("vc/inc") + "\n");
}

TEST_F(Qorc, BuildScript) {
  create();
  std::filesystem::create_directories(dir.at("rel"));
  writeFile(dir.at("rel/x.c"), "int x;\n");
  writeFile(dir.at("rel/y.c"), "int y;\n");
  // Comments and blank lines count towards line numbers, so the bad line is number 6. It also
  // shows "-I" joined to its value and "-D" separated from it.
  writeFile(dir.at("build.txt"), "# sources\n\n   \nrel/x.c -Iinc -D FOO=1\n  # more\nrel/y.c -O2 -Ilost\n");
  Result r = run({"proj", "-build_script", "build.txt", "-set"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Warning: syntax error in build script 'build.txt' at line 6\n");
  // y.c is in the project despite the syntax error on its line. What is lost is its settings:
  // "lost" does not appear in the include listing below.
  std::string states = run({"proj", "-relstates"}).out;
  EXPECT_NE(states.find("  rel/x.c  [New]\n  rel/y.c  [New]\n"), std::string::npos) << states;
  EXPECT_EQ(run({"proj", "-list_defines"}).out, "  File: " + dir.at("rel/x.c") + "\n    FOO=1\n");
  // The include folder stays as the script wrote it, unlike one imported from an msvc project.
  EXPECT_EQ(run({"proj", "-list_includes"}).out, "  File: " + dir.at("rel/x.c") + "\n    inc\n");
  // Run from another folder the line's settings still reach the file added.
  std::filesystem::create_directories(dir.at("sub/rel"));
  writeFile(dir.at("sub/rel/z.c"), "int z;\n");
  writeFile(dir.at("sub/b2.txt"), "rel/z.c -DZED\n");
  // The script's names are relative to sub while the database lies one level up. If the settings
  // were filed under a name differing from the added file's, ZED would not be listed for it.
  ASSERT_EQ(qorc(dir.at("sub"), {"../proj", "-build", "b2.txt", "-set"}).code, 0);
  EXPECT_NE(run({"proj", "-list_defines"}).out.find("  File: " + dir.at("sub/rel/z.c") + "\n    ZED\n"),
            std::string::npos);
  // An unreadable script imports nothing and says nothing.
  Result none = run({"proj", "-build_script", "nosuch.txt", "-set"});
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "");
}

TEST_F(Qorc, ListFiles) {
  create();
  // Covers an indented comment, an empty line and a leading tab, all of which must be ignored. The
  // second list is the same text with CRLF line ends.
  writeFile(dir.at("lf.lst"), "a.c\nb.cpp\n   # comment\n\n\th.h\n");
  writeFile(dir.at("crlf.lst"), "a.c\r\nb.cpp\r\n   # comment\r\n\r\n\th.h\r\n");
  writeFile(dir.at("trail.lst"), "a.c  \n");
  Result lf = run({"proj", "-v", "-delete", "@lf.lst"});
  // The first run has already removed these files, yet the output must match: "-v" names a
  // deletion whether or not the file was still there.
  Result crlf = run({"proj", "-v", "-delete", "@crlf.lst"});
  EXPECT_EQ(lf.out, crlf.out);
  EXPECT_EQ(lf.out, "  delete " + dir.at("a.c") + "\n  delete " + dir.at("b.cpp") + "\n  delete " + dir.at("h.h") + "\n");
  // Trailing blanks stay part of the name: no such file.
  EXPECT_EQ(run({"proj", "-add", "@trail.lst"}).out, "Warning: unable to add file 'a.c  '\n");
  // Two lists that name each other, so the cycle is closed one level down and not by a list naming
  // itself directly. The error gives the list that was entered twice.
  writeFile(dir.at("one.lst"), "@two.lst\n");
  writeFile(dir.at("two.lst"), "@one.lst\n");
  Result cycle = run({"proj", "-add", "@one.lst"});
  EXPECT_EQ(cycle.code, 1);
  EXPECT_EQ(cycle.out, std::string("Error: listfile 'one.lst' names itself\n") + kUse);
}

TEST_F(Qorc, RelativeConversions) {
  // A second temporary folder, so that o.c does not lie below the folder of the database.
  TempDir outside;
  writeFile(outside.at("o.c"), "int o;\n");
  ASSERT_EQ(run({"proj", "-create", "a.c", outside.at("o.c")}).code, 0);
  ASSERT_EQ(run({"proj", "-relconvert"}).code, 0);
  std::string relative = run({"proj", "-rellist"}).out;
  EXPECT_NE(relative.find("a.c\n"), std::string::npos);
  // This check is the one that proves the conversion, since "a.c\n" would also be found at the end
  // of the absolute name.
  EXPECT_EQ(relative.find(dir.at("a.c")), std::string::npos);
  // Converting leaves a file outside the folder under its absolute name. Adding it with "-reladd",
  // further down, does store a relative name that climbs with "../".
  EXPECT_NE(relative.find(outside.at("o.c") + "\n"), std::string::npos);
  ASSERT_EQ(run({"proj", "-absconvert"}).code, 0);
  std::string absolute = run({"proj", "-rellist"}).out;
  EXPECT_NE(absolute.find(dir.at("a.c") + "\n"), std::string::npos);
  EXPECT_NE(absolute.find(outside.at("o.c") + "\n"), std::string::npos);
  ASSERT_EQ(run({"proj", "-create", "-reladd", outside.at("o.c")}).code, 0);
  std::string climbed = run({"proj", "-rellist"}).out;
  EXPECT_EQ(climbed.rfind("../", 0), 0u) << climbed;
  EXPECT_NE(climbed.find("/o.c\n"), std::string::npos);
}

TEST_F(Qorc, BadDatabasesAndFiles) {
  std::string junk(3000, '\0');
  // Junk by formula, so every run tests the same bytes: 13, then (7919 + 13) % 251 = 151, and so
  // on.
  for (size_t i = 0; i < junk.size(); i++) junk[i] = char((i * 7919 + 13) % 251);
  writeFile(dir.at("db.qdc"), junk);
  Result corrupt = run({"db"});
  EXPECT_EQ(corrupt.code, 1);
  EXPECT_EQ(corrupt.out, "Error: database is corrupt\n");
  // A file refused as corrupt must be left byte for byte as it was.
  EXPECT_EQ(readFile(dir.at("db.qdc")), junk);
  std::filesystem::remove(dir.at("db.qdc"));
  std::filesystem::create_directory(dir.at("db.qdc"));
  EXPECT_EQ(run({"db"}).out, "Error: unable to open database\n");
  // Opening a FIFO for reading normally waits for a writer. The program has to refuse it, or this
  // run would hang.
  ASSERT_EQ(mkfifo(dir.at("fifo.qdc").c_str(), 0600), 0);
  Result fifo = run({"fifo"});
  EXPECT_EQ(fifo.code, 1);
  EXPECT_EQ(fifo.out, "Error: unable to open database\n");
  // A real database cut at random points: an error line or a normal run, never a crash.
  create();
  std::string whole = readFile(dir.at("proj.qdc"));
  // A fixed seed gives the same sequence of numbers each time. The cut is below the full size, so
  // the file is always shortened, possibly to nothing.
  std::mt19937 random(20);
  for (int i = 0; i < 20; i++) {
    size_t cut = random() % whole.size();
    writeFile(dir.at("cut.qdc"), whole.substr(0, cut));
    // The refresh works on the same cut file after the listing has run on it, and unlike the
    // listing it may try to write.
    for (const char *listing : {"-list_states", "-refresh"}) {
      Result r = run({"cut", listing});
      // An error ends the output; a refresh may have announced files before it.
      size_t last = r.out.rfind('\n', r.out.size() >= 2 ? r.out.size() - 2 : 0);
      last = last == std::string::npos ? 0 : last + 1;
      EXPECT_TRUE(r.code == 0 || (r.code == 1 && r.out.compare(last, 7, "Error: ") == 0))
          << cut << " " << listing << ": " << r.out;
    }
  }
}

// Checks the commands behind "-qdb", which have their own option scanning, messages and exit
// codes.
TEST_F(Qorc, TestCommandErrors) {
  create();
  // Exit code 1 is for an absent or unknown command and for a database that cannot be opened;
  // other mistakes, such as a missing file or a wrong option, print a message and exit with 0.
  // Command names are matched with case, so "CONTEXT" is unknown.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
  } cases[] = {
      {{"CONTEXT"}, 1, "Options: \n  context\n  ib\n  load\n"},
      {{}, 1, "Options: \n  context\n  ib\n  load\n"},
      {{"context"}, 0, "Error: db required\n\n\n"},
      {{"ib"}, 0, "db required\n"},
      {{"load", "-v"}, 0, "db required\n"},
      {{"context", "proj.qdc"}, 0, "Error: file required\n\n\n"},
      {{"context", "-db", "proj.qdc", "-file", "zz.c"}, 0, "Error: file 'zz.c' not found\n\n"},
      {{"context", "proj.qdc", "-x"}, 0,
       "Error: unknown option '-x'\n\ncontext [db] [file] [options]:\n -db db\n -file file\n -tree\n"},
      {{"ib", "-Help"}, 0,
       "Error: unknown option '-Help'\n\nib [db] [entity(s)] [options]:\n -db db\n -entity entity(s)\n -full\n "
       "-quiet\n -verbose\n"},
      {{"load", "-h"}, 0, "load [db] [options]:\n -close\n -db db\n -filter\n -resolve\n -verbose\n"},
      {{"load", "proj.qdc"}, 0, ""},
      {{"load", "proj.qdc", "-filter", "-q", "-close"}, 0, ""},
      {{"ib", "proj.qdc", "-q"}, 0, ""},
      {{"load", "nosuch.qdc"}, 1, "Error: DBUnableOpen\n"},
      {{"context", "old.qdc", "a.c"}, 1, "Error: DBOldVersion\n"},
      {{"ib", "old.qdc"}, 1, "Error: DBOldVersion\n"},
      {{"load", "-db", "old.qdc"}, 1, "Error: DBOldVersion\n"},
  };
  // A database of the format before this one.
  ASSERT_EQ(qdb_sDbCreate(dir.at("old.qdc").c_str(), qdbVersionLanguage(qdb_LanguageMask(4)) - 1, 4), 0);
  for (const Case &c : cases) {
    std::vector<std::string> args{"-qdb"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = run(args);
    EXPECT_EQ(r.code, c.code) << c.out;
    EXPECT_EQ(r.out, c.out);
  }
}

// "-filter" computes every entity filter; "-v" names each filter's entities below it, in its order.
TEST_F(Qorc, LoadWithFiltersListsTheirEntities) {
  create();
  // The tree filter shows names starting at the project's folder, whose name differs from run to
  // run, so the expected text has to be built.
  const std::string folder = std::filesystem::path(dir.path()).filename().string();
  // The filters come in name order, and one without entities still prints its own line. fa and
  // C::f count as unused because neither is called.
  const std::string expected =
      "Filter Classes:\n  C\nFilter Code Files:\n  a.c\n  b.cpp\nFilter Enumerators:\n"
      "Filter Files:\n  a.c\n  b.cpp\n  h.h\nFilter Files Tree:\n  " +
      folder + "/a.c\n  " + folder + "/b.cpp\n  " + folder +
      "/h.h\nFilter Functions:\n  C::f\n  fa\nFilter Global Functions:\n  fa\nFilter Global Objects:\n"
      "Filter Header Files:\n  h.h\nFilter Interrupt Functions:\nFilter Macros:\n  X\nFilter Main Functions:\n"
      "Filter Namespaces:\nFilter Root Callbys:\nFilter Root Calls:\nFilter Root Classes:\n  C\n"
      "Filter Root Includebys:\n  h.h\nFilter Types:\nFilter Unused Functions:\n  C::f\n  fa\n";
  Result verbose = run({"-qdb", "load", "proj.qdc", "-filter", "-v"});
  EXPECT_EQ(verbose.code, 0);
  EXPECT_EQ(verbose.out, expected);
  // Without "-v" only the filters' names.
  std::string names;
  std::stringstream lines(expected);
  // Derives the short listing from the long one: entity lines are indented, so the prefix test
  // drops them and the two expectations cannot drift apart.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Filter ", 0) == 0) names += line + "\n";
  EXPECT_EQ(run({"-qdb", "load", "proj.qdc", "-filter"}).out, names);
}

// A header of the project, stored as unresolved in its includer's record, shows the kind of its own
// record there; a header found but outside the project stays unresolved.
TEST_F(Qorc, TheDumpShowsAProjectHeaderAsAHeaderInItsIncluders) {
  // The header exists on disk and can be found, but create() does not name it, so it stays outside
  // the project.
  writeFile(dir.at("other.h"), "int o;\n");
  writeFile(dir.at("a.c"), "#include \"h.h\"\n#include \"other.h\"\nint fa(void) { return X; }\n");
  create();
  Result r = run({"proj", "-dump", "a.c"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\n  " + dir.at("h.h") + "  [C Header File] ("), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  " + dir.at("other.h") + "  [C Unresolved Header File] ("), std::string::npos) << r.out;
}

TEST_F(Qorc, AnalysisAnnouncesEachSource) {
  // Runs the command itself instead of create(), which discards the output needed here.
  Result r = run({"proj", "-create", "a.c", "b.cpp", "h.h"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("Analyze " + dir.at("a.c") + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Analyze " + dir.at("b.cpp") + "\n"), std::string::npos) << r.out;
  // Adding and deleting in one run changes the project without analysing; "-refresh" analyses too.
  writeFile(dir.at("c.c"), "int fc;\n");
  EXPECT_EQ(run({"proj", "-add", "c.c", "-delete", "b.cpp"}).out, "");
  // Reverses the change made just before, so the file set differs again and there is something to
  // analyse.
  EXPECT_EQ(run({"proj", "-add", "b.cpp", "-delete", "c.c", "-refresh"}).out.find("Analyze "), 0u);
}

TEST_F(Qorc, UnreadableAndMissingSources) {
  // A directory named like a source exists but cannot be read as a file, whatever rights the user
  // running the test has.
  std::filesystem::create_directory(dir.at("x.c"));
  Result r = run({"proj", "-create", "a.c", "x.c", "nosuch.c"});
  // One source that cannot be opened and one that is missing do not fail the run, and a.c is still
  // analysed. The missing one stays in the project, as its state shows below.
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("Analyze " + dir.at("a.c") + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Error: unable to open file '" + dir.at("x.c") + "'\n"), std::string::npos) << r.out;
  EXPECT_NE(run({"proj", "-states"}).out.find("  " + dir.at("nosuch.c") + "  [Not Found]\n"), std::string::npos);
}

TEST_F(Qorc, ProgressPercentages) {
  writeFile(dir.at("c.c"), "int fc;\n");
  // With two files each is worth 50%, and the figure is printed ahead of the file it counts.
  EXPECT_EQ(run({"proj", "-create", "a.c", "c.c", "-percent"}).out,
            "50%\nAnalyze " + dir.at("a.c") + "\n100%\nAnalyze " + dir.at("c.c") + "\n");
  // "-quiet" drops the file names, and the figures then end in a carriage return so that each
  // overwrites the last on a terminal.
  EXPECT_EQ(run({"proj", "-rebuild", "-quiet", "-percent"}).out, "50%\r100%\r");
}

TEST_F(Qorc, Listings) {
  // Per-file values from a build script; ".h" is both a C and a C++ extension, so a header's language
  // is decided by its content.
  std::filesystem::create_directories(dir.at("inc"));
  writeFile(dir.at("build.txt"), "a.c -Iinc -DONE=1\n");
  // Gives every kind of setting at once. a.c comes in through the build script alone and is stored
  // under its relative name, the others under absolute ones. "-norefresh" keeps all three files
  // new and without dependencies for the table below.
  ASSERT_EQ(run({"proj", "-create", "b.cpp", "h.h", "-d", "A", "B=2", "-u", "U", "-i", "inc", "-relinc", "rel",
                 "$HOME", "-build_script", "build.txt", "-ext_c", "c", "-ext_c", "h", "-ext_cpp", "cpp",
                 "-ext_cpp", "h", "-asm", "intel ia64", "-norefresh"})
                .code,
            0);
  // An "-i" folder is listed as absolute with a trailing slash, while "-relinc" values, "$HOME"
  // among them, stay as given. Values for one file follow the project's own under a "File:" line.
  struct Case {
    const char *option;
    std::string out;
  } cases[] = {
      {"-list_asm",
       "Current assembler: Intel IA64\nAssembler extensions: s\n\nAvailable assemblers:\n  Intel IA64\n"},
      {"-list_comp", "Current compiler: GNU C\n\nAvailable compilers:\n  GNU C\n  Microsoft Visual C++\n"},
      // The project's order: by stored name, and an absolute name sorts before "a.c".
      {"-list_files", "@/b.cpp\n@/h.h\n@/a.c\n"},
      {"-list_defines", "  A\n  B=2\n  File: @/a.c\n    ONE=1\n"},
      {"-list_macros", "  A\n  B=2\n  File: @/a.c\n    ONE=1\n"},
      {"-list_depends", "  @/b.cpp\n  @/h.h\n  @/a.c\n"},  // nothing analysed yet
      {"-list_includes", "  @/inc/\n  rel\n  $HOME\n  File: @/a.c\n    inc\n"},
      {"-list_languages", "@/h.h  (C)\n"},
      {"-rellist_files", "@/b.cpp\n@/h.h\na.c\n"},
      {"-list_relstates", "  @/b.cpp  [New]\n  @/h.h  [New]\n  a.c  [New]\n"},
      {"-list_states", "  @/b.cpp  [New]\n  @/h.h  [New]\n  @/a.c  [New]\n"},
      {"-list_undefines", "  U\n"},
  };
  for (const Case &c : cases) EXPECT_EQ(run({"proj", c.option}).out, withFolder(c.out, dir.path())) << c.option;
  // Without "-v" just h.h was listed, the file whose extension both languages claim; with it every
  // file appears.
  EXPECT_EQ(run({"proj", "-list_languages", "-v"}).out,
            withFolder("@/b.cpp  (C++)\n@/h.h  (C)\n@/a.c  (C)\n", dir.path()));
  // "-unix_format" changes nothing: a backslash is part of a name here.
  writeFile(dir.at("back\\slash.c"), "int s;\n");
  ASSERT_EQ(run({"proj", "-add", "back\\slash.c"}).code, 0);
  EXPECT_EQ(run({"proj", "-list_files", "-unix_format"}).out,
            withFolder("@/b.cpp\n@/back\\slash.c\n@/h.h\n@/a.c\n", dir.path()));
  // Takes the extra file out again, so the dependency listing below covers just the three sources.
  ASSERT_EQ(run({"proj", "-delete", "back\\slash.c"}).code, 0);
  // An analysis records what each file read.
  ASSERT_EQ(run({"proj"}).code, 0);
  // The header now appears under a.c, the file that includes it; before the analysis the same
  // listing showed bare file names.
  EXPECT_EQ(run({"proj", "-list_depends"}).out, withFolder("  @/b.cpp\n  @/h.h\n  @/a.c\n    @/h.h\n", dir.path()));
}

}  // namespace
