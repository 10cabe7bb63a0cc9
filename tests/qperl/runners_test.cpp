// The runners: script files through Qorvex::Script::run with their words and
// data, errors and exits, plug-in loading, package functions and methods,
// entities and the database as Perl objects, and ZOTFile below Perl/ZOT.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "base/mem.h"
#include "base/zothome.h"
#include "publish/script_host.h"
#include "qperl/runners.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

// Calls each runner from C++ and reads back what the script did through perl(), mostly from
// package variables, because both use the same interpreter. Those variables outlive a run, so each
// test uses names of its own or sets them anew. Results come back either as pointers that the
// tests only read or as char texts that they release with memFree. The last test stands outside
// the fixture because it needs a process in which Perl was never started.
class Runners : public PerlTest {
 protected:
  TempDir dir;

  // A script file in the test's folder.
  std::string script(const std::string &name, const std::string &text) const {
    writeFile(dir.at(name), text);
    return dir.at(name);
  }
};

TEST_F(Runners, ArgumentTextBecomesTheScriptsWords) {
  const std::string words = script("words.pl", "$main::words = join '|', @ARGV; $main::count = @ARGV;\n");
  struct WordCase {
    const char *text, *words;
    int count;
  };
  // Quotes group words only at the start of a word: in x"y z" they stay in the text, though the
  // blank between them still does not split. Two blanks in a row give an empty word between them,
  // while leading white space and one trailing blank give none. A backslash keeps a quote from
  // closing the word and itself stays in the text. The count is compared too, since one empty word
  // and no words both join to "".
  const WordCase cases[] = {
      {"a \"b c\" d", "a|b c|d", 3}, {"x\"y z\"", "x\"y z\"", 1}, {"a  b", "a||b", 3},
      {"a ", "a", 1},               {"\"\"", "", 1},            {"\"a\\\" b\"", "a\\\" b", 1},
      {"\t\t a", "a", 1},           {"", "", 0},
  };
  for (const WordCase &c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(ScriptRunFile(words.c_str(), c.text, nullptr, nullptr), 0);
    EXPECT_EQ(perl("$main::words, $main::count"), std::string(c.words) + "|" + std::to_string(c.count));
  }
}

TEST_F(Runners, ScriptFilesTheirErrorsAndExits) {
  struct RunCase {
    const char *text;
    int status;
    const char *error;  // null: none handed out
  };
  // The runner's status is only 0 or 1; the script's own exit status survives in the error text,
  // so exit 3 gives 1 and "script exited with status 3". Two dying scripts in a row show that the
  // second text replaces the first.
  const RunCase cases[] = {
      {"my $x = 1;\n", 0, nullptr},
      {"die \"boom\\n\";\n", 1, "boom\n"},
      {"die \"bang\\n\";\n", 1, "bang\n"},
      {"exit 3;\n", 1, "script exited with status 3\n"},
      {"exit 0; die \"not reached\\n\";\n", 0, nullptr},
      {"exit;\n", 0, nullptr},
      {"eval { exit 4 }; $main::trapped = 1;\n", 0, nullptr},  // a script's own eval catches its exit
      {"sub {\n", 1, "Missing right curly"},
  };
  for (const RunCase &c : cases) {
    SCOPED_TRACE(c.text);
    const char *error = nullptr;
    EXPECT_EQ(ScriptRunFile(script("run.pl", c.text).c_str(), nullptr, nullptr, &error), c.status);
    if (c.error)
      EXPECT_NE(std::string(error ? error : "").find(c.error), std::string::npos) << (error ? error : "null");
    else
      EXPECT_EQ(error, nullptr);
  }
  EXPECT_EQ(perl("$main::trapped"), "1");
  // A missing file, an empty name and a null name all answer 1, and the caller may pass null when
  // it does not want the error text.
  EXPECT_EQ(ScriptRunFile(dir.at("missing.pl").c_str(), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(ScriptRunFile("", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(ScriptRunFile(nullptr, nullptr, nullptr, nullptr), 1);
  // A relative name is taken from the current directory.
  Cwd cwd(dir.path());
  script("here.pl", "$main::here = 1;\n");
  EXPECT_EQ(ScriptRunFile("here.pl", nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(perl("$main::here"), "1");
}

TEST_F(Runners, DataIsTheIntegerZeroOrTheText) {
  // created_as_number tells the integer 0 from the text "0", which would look the same once joined
  // into the answer.
  const std::string data = script("data.pl",
                                  "no warnings; $main::data = $Qorvex::Script::data;"
                                  "$main::number = builtin::created_as_number($Qorvex::Script::data) ? 1 : 0;\n");
  ASSERT_EQ(ScriptRunFile(data.c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(perl("$main::data, $main::number"), "0|1");
  ASSERT_EQ(ScriptRunFile(data.c_str(), nullptr, "text", nullptr), 0);
  EXPECT_EQ(perl("$main::data, $main::number"), "text|0");
  EXPECT_EQ(perl("defined $Qorvex::Script::data ? 1 : 0"), "0");  // localised to the run
  ScriptContext context;
  // Run takes no data argument; the script finds the current directory there instead.
  ASSERT_EQ(context.Run(data.c_str(), "w", nullptr), 0);
  EXPECT_EQ(perl("$main::data"), fs::current_path().string());
}

// What a script printed on STDOUT is written out before the runner returns, also when it dies.
TEST_F(Runners, OutputIsFlushedBeforeTheRunnerReturns) {
  const std::string printing = script("print.pl", "print 'a'; print STDERR 'e'; die \"late\\n\";\n");
  const std::string out = dir.at("out.txt"), err = dir.at("err.txt");
  // Anything the test program itself has buffered must go out before the redirection, or it would
  // end up in the two files.
  fflush(stdout);
  fflush(stderr);
  int savedOut = dup(1), savedErr = dup(2);
  int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(outFile, 1);
  dup2(errFile, 2);
  const int status = ScriptRunFile(printing.c_str(), nullptr, nullptr, nullptr);
  // Read straight after the run and before anything else could flush, so the text is there only if
  // the runner wrote it out.
  const std::string printed = readFile(out), warned = readFile(err);
  // The descriptors are restored before the checks, so that a failure message reaches the real
  // output.
  dup2(savedOut, 1);
  dup2(savedErr, 2);
  for (int fd : {savedOut, savedErr, outFile, errFile}) close(fd);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(printed, "a");
  EXPECT_EQ(warned, "e");
}

TEST_F(Runners, PluginScriptsNameTheirPackage) {
  struct PluginCase {
    const char *text, *package, *error;
  };
  // The first package statement in the code counts, not the one in the comment and not the later
  // Q. A script that fails gives no package but an error; one without a package statement gives
  // neither.
  const PluginCase cases[] = {
      {"# package Not::This;\npackage P;\nsub name { 'p' }\npackage Q;\n1;\n", "P", nullptr},
      {"package Broken;\nsub {\n", nullptr, "Missing right curly"},
      {"package Dies;\ndie \"no\\n\";\n", nullptr, "no\n"},
      {"$main::x = 1;\n", nullptr, nullptr},
  };
  for (const PluginCase &c : cases) {
    SCOPED_TRACE(c.text);
    char *error = nullptr;
    char *package = ZOTScript(script("plugin.qpl", c.text).c_str(), &error);
    EXPECT_EQ(shown(package), shown(c.package));
    if (c.error)
      EXPECT_NE(std::string(error ? error : "").find(c.error), std::string::npos) << shown(error);
    else
      EXPECT_EQ(error, nullptr);
    // Both texts belong to the caller, and each may be null here.
    memFree(package, "test");
    memFree(error, "test");
  }
  // A relative name is taken from the current directory, not looked for along @INC.
  script("relative.qpl", "package R;\n1;\n");
  Cwd cwd(dir.path());
  char *package = ZOTScript("relative.qpl", nullptr);
  EXPECT_EQ(shown(package), shown("R"));
  memFree(package, "test");
}

TEST_F(Runners, PackageFunctionsAndMethods) {
  ASSERT_EQ(perl("package P; sub f { 'f:' . join(',', @_) . ':' . scalar(@_) } sub dies { die \"bad f\\n\" }"
                 "sub exits { exit 0 } sub fails { exit 2 } sub count { $P::count = @_; 'c' }"
                 "sub cm { die \"class dies\\n\" } sub name { \"$_[0]!\" } 1"),
            "1");
  const char *result = nullptr;
  EXPECT_EQ(PackageFunction("P", "f", &result, new Arg(7)), 0);
  // The sub shows its arguments and their number: one Arg of 7 gives "f:7:1".
  EXPECT_STREQ(result, "f:7:1");
  EXPECT_EQ(PackageFunction("P", "dies", &result, new Arg("x")), 1);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(PackageFunction("P", "count", nullptr), 0);
  EXPECT_EQ(perl("$P::count"), "0");  // no Arg: no argument
  // An exit inside the function ends the call and not the test program; status 0 counts as success
  // and any other as failure.
  EXPECT_EQ(PackageFunction("P", "exits", nullptr), 0);
  EXPECT_EQ(PackageFunction("P", "fails", nullptr), 1);
  EXPECT_EQ(PackageFunction("P", "nothing", nullptr), 1);

  // Here the return value is the error text, and null means success, unlike the 0 and 1 of
  // PackageFunction.
  EXPECT_EQ(CallPackageFunction("P", "f", &result, nullptr), nullptr);
  EXPECT_STREQ(result, "f::0");
  EXPECT_EQ(shown(CallPackageFunction("P", "dies", &result, nullptr)), shown("bad f\n"));
  EXPECT_EQ(shown(CallPackageFunction("P", "fails", nullptr, nullptr)), shown("script exited with status 2\n"));

  struct ExistsCase {
    const char *package, *function;
    int exists;
  };
  for (const ExistsCase &c : {ExistsCase{"P", "f", 1}, ExistsCase{"P", "undefined", 0}, ExistsCase{nullptr, "f", 0},
                              ExistsCase{"P", nullptr, 0}, ExistsCase{"Qorvex::Api", "object", 1}})
    EXPECT_EQ(Exists(c.package, c.function), c.exists) << shown(c.package) << "::" << shown(c.function);

  char *error = nullptr;
  // A method call passes the package name as the first argument, so "$_[0]!" gives "P!".
  char *name = CallPackageMethod("P", "name", &error);
  EXPECT_EQ(shown(name), shown("P!"));
  EXPECT_EQ(error, nullptr);
  memFree(name, "test");
  EXPECT_EQ(CallPackageMethod("P", "cm", &error), nullptr);
  EXPECT_EQ(shown(error), shown("class dies\n"));
  memFree(error, "test");

}

TEST_F(Runners, EntitiesAndTheDatabaseAsPerlObjects) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  QdbEntity *f = dbEntity("f");
  ASSERT_NE(f, nullptr);
  const std::string id = std::to_string(qdbEntityId(f));
  // perlWith releases the value it is given, so each converted object is used for one evaluation
  // only.
  EXPECT_EQ(perlWith(PerlEntity(f), "ref $v, $v->id"), "Qorvex::Ent|" + id);
  EXPECT_EQ(PerlEntity(nullptr), nullptr);
  EXPECT_EQ(perlWith(ArgToPerl(new Arg(f)), "ref $v, $v->id"), "Qorvex::Ent|" + id);
  // ref(\$v) is "SCALAR" for a plain value, and the float arrives as text with six decimals.
  EXPECT_EQ(perlWith(ArgToPerl(new Arg(1.5f)), "ref(\\$v), $v"), "SCALAR|1.500000");
  EXPECT_EQ(ArgToPerl(nullptr), nullptr);
  EXPECT_EQ(perlWith(CallPackageFunctionDb(), "ref $v, $$v == 0 ? 'none' : 'open'"), "Qorvex::Db|open");
}

TEST_F(Runners, ObjectMethods) {
  ASSERT_EQ(perl("sub Qorvex::Ent::keep { $main::kept = $_[1] // 'none' } sub Qorvex::Ent::boom { die \"boom\\n\" } 1"),
            "1");
  sv *object = ArgToPerl(new Arg(static_cast<QdbEntity *>(nullptr)));  // a Qorvex::Ent of id 0
  sv *value = ArgToPerl(new Arg("v"));
  ASSERT_NE(object, nullptr);
  // The call leaves object and value with the caller: object is used again below, and both are
  // released only at the end.
  EXPECT_EQ(CallObjectMethod(object, "keep", value), nullptr);
  EXPECT_EQ(perl("$main::kept"), "v");
  EXPECT_EQ(CallObjectMethod(object, "keep", nullptr), nullptr);
  EXPECT_EQ(perl("$main::kept"), "none");
  EXPECT_EQ(shown(CallObjectMethod(object, "boom", nullptr)), shown("boom\n"));
  // A null object gives the same text as a missing interpreter, although Perl is running here.
  EXPECT_EQ(shown(CallObjectMethod(nullptr, "keep", nullptr)), shown("no interpreter"));
  // Evaluating "1" has no purpose of its own; perlWith is called because it drops the reference to
  // its value.
  perlWith(object, "1");
  perlWith(value, "1");
}

TEST_F(Runners, ZOTFileRunsBelowTheInstallationsPerlZot) {
  TempDir home;
  const std::string zot = home.at("bin/linux-x86_64/Perl/ZOT/");
  fs::create_directories(zot + "Reports");
  writeFile(zot + "Reports/r.pl", "$main::zot = join '|', @ARGV;\n");
  zothomeSet(home.path().c_str());
  ScriptContext context;
  ScriptContext *previous = SetScriptContext(&context);
  const char *error = nullptr;
  const int status = ZOTFile("Reports/r.pl", "x y", nullptr, &error);
  SetScriptContext(previous);
  // The build tree is made the home again before the checks, because the home is shared by the
  // whole process and later tests need Qorvex.pm from there.
  zothomeSet(kBuildHome.c_str());
  EXPECT_EQ(status, 0) << shown(error);
  EXPECT_EQ(context.scriptPath, zot + "Reports/r.pl");
  EXPECT_EQ(perl("$main::zot"), "x|y");
  EXPECT_EQ(ZOTFile("Reports/missing.pl", nullptr, nullptr, &error), 1);
  EXPECT_NE(std::string(error).find("missing.pl"), std::string::npos) << error;
}

// Without the Perl start there is no interpreter, and every runner says so instead of crashing.
int withoutInterpreter() {
  // Starts as "x" so that the null expected below shows that the runner reset it.
  const char *result = "x";
  // Counts the answers that differ from the expected ones and becomes the exit status, so 0 means
  // that every runner answered as it should.
  int faults = 0;
  faults += shown(CallPackageFunction("P", "f", &result, nullptr)) != shown("no interpreter");
  faults += result != nullptr;
  faults += shown(CallObjectMethod(nullptr, "m", nullptr)) != shown("no interpreter");
  faults += ScriptRunFile("/dev/null", nullptr, nullptr, nullptr) != 1;
  faults += PackageFunction("P", "f", &result, new Arg(1)) != 1;
  faults += ZOTScript("/dev/null", nullptr) != nullptr;
  faults += ArgToPerl(new Arg(1)) != nullptr;
  faults += Exists("Qorvex::Api", "object") != 0;
  return faults;
}

TEST(RunnersWithoutPerl, AnswerNoInterpreter) {
  // The child has to be a freshly started program: a plain fork would inherit an interpreter that
  // an earlier test had already started.
  freshChildren();
  EXPECT_EXIT(std::_Exit(withoutInterpreter()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
