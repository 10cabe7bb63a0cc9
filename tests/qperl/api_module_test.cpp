// The Api extension module in perls of their own: the install layout and
// what it links, loading under /usr/bin/perl and under qperl (never into the
// programs' own interpreter), scripts on a fixture database under both, and
// the sample script on the analysed sample project.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "qperl/interpreter.h"
#include "qperl/runners.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = std::string(QORVEX_BIN_DIR);
const std::string kZot = kBin + "/Perl/ZOT";
const std::string kModule = kZot + "/auto/Qorvex/Api/Api.so";
const std::string kSource = fs::path(QORVEX_TEST_FIXTURES).parent_path().parent_path().string();

struct ProgramRun {
  int status;
  std::string out;
};

// A program run with an argument vector; in the sanitized tree the stock perl gets the sanitizer's
// runtime preloaded, as an instrumented module loads only into an instrumented process. Perl frees
// nothing at its exit, by design, so leak checking is off for these processes.
// With a working folder (empty: the test's) and ZOTHOME unset or set (null: unset; empty: kept).
ProgramRun runProgram(std::vector<std::string> argv, const std::string &folder = "", const char *zothome = "") {
  ChildOutput child = runInChild([&] {
    if (!folder.empty() && chdir(folder.c_str()) != 0) std::_Exit(126);
    if (!zothome) unsetenv("ZOTHOME");
    else if (*zothome) setenv("ZOTHOME", zothome, 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#ifdef QORVEX_ASAN_RUNTIME
    if (argv[0] == "/usr/bin/perl") setenv("LD_PRELOAD", QORVEX_ASAN_RUNTIME, 1);
#endif
    std::vector<char *> args;
    for (std::string &a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    std::_Exit(127);
  });
  return {WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1, child.out};
}

// The same Perl arguments under the stock perl (with the layout on -I) and under qperl.
std::vector<ProgramRun> bothPerls(const std::vector<std::string> &arguments) {
  std::vector<std::string> stock = {"/usr/bin/perl", "-I" + kZot}, own = {kBin + "/qperl"};
  stock.insert(stock.end(), arguments.begin(), arguments.end());
  own.insert(own.end(), arguments.begin(), arguments.end());
  return {runProgram(stock), runProgram(own)};
}

TEST(ApiModule, LayoutAndLinking) {
  for (const std::string &file : {kModule, kZot + "/Qorvex.pm", kZot + "/Qorvex/Api.pm"})
    EXPECT_TRUE(fs::exists(file)) << file;
  ProgramRun nm = runProgram({"/usr/bin/nm", "-D", "--defined-only", kModule});
  ASSERT_EQ(nm.status, 0) << nm.out;
  std::istringstream lines(nm.out);
  std::vector<std::string> functions;
  for (std::string line; std::getline(lines, line);)
    if (line.find(" T ") != std::string::npos) functions.push_back(line.substr(line.rfind(' ') + 1));
  EXPECT_EQ(functions, std::vector<std::string>{"boot_Qorvex__Api"});
  ProgramRun ldd = runProgram({"/usr/bin/ldd", kModule});
  EXPECT_EQ(ldd.out.find("libperl"), std::string::npos) << ldd.out;
  // Nothing lies where the stale-file cleanup deletes.
  for (const char *stale : {"Qorvex.pm", "Qorvex.html", "auto/Qorvex", "ZOT/Qorvex/Graph.pm"})
    EXPECT_FALSE(fs::exists(kBin + "/Perl/" + stale)) << stale;
}

TEST(ApiModule, LoadsIntoPerlsOfTheirOwn) {
  const std::string probe =
      "use Qorvex; print defined(&Qorvex::Api::db_open) ? 1 : 0, defined(&Qorvex::Api::object) ? 1 : 0;"
      "my $n = @DynaLoader::dl_shared_objects; delete $INC{'Qorvex/Api.pm'}; require Qorvex::Api;"
      "print @DynaLoader::dl_shared_objects == $n ? '' : ' loaded again'";
  for (const ProgramRun &r : bothPerls({"-e", probe})) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "10");
  }
}

bool moduleMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string text((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  return text.find("/Api.so") != std::string::npos;
}

class ApiModuleEmbedded : public PerlTest {};

TEST_F(ApiModuleEmbedded, TheProgramsInterpreterNeverMapsIt) {
  ASSERT_NE(ScriptInterpreter(), nullptr);
  EXPECT_FALSE(moduleMapped());
  TempDir dir;
  writeFile(dir.at("s.pl"), "use Qorvex::Api; $main::api = defined &Qorvex::Api::db_open ? 1 : 0;\n");
  EXPECT_EQ(ScriptRunFile(dir.at("s.pl").c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(perl("$main::api"), "1");
  EXPECT_FALSE(moduleMapped());
}

TEST(ApiModuleScripts, BothPerlsPrintTheSameCalls) {
  TempDir dir;
  const std::string path = writeCallsDatabase(dir.at("calls.qdb"));
  const std::string calls = kSource + "/samples/scripts/calls.pl";
  std::vector<ProgramRun> runs = bothPerls({calls, path});
  for (const ProgramRun &r : runs) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "f: \ng: \nmain: f, g\n");
  }
  const std::string closes =
      "use Qorvex; my ($db, $s) = Qorvex::Api::db_open($ARGV[0]); Qorvex::Api::db_close($db);"
      "print defined Qorvex::Api::db_name($db) ? 'open' : 'closed', ' ', (Qorvex::Api::db_open($ARGV[0]))[1]";
  for (const ProgramRun &r : bothPerls({"-e", closes, path})) EXPECT_EQ(r.out, "closed 0") << r.status;
}

TEST(ApiModuleScripts, TheSampleScriptOnTheAnalysedSample) {
  TempDir dir;
  const std::string db = dir.at("calc.qdc");
  ChildOutput qorc = runInChild([&] {
    if (chdir((kSource + "/samples/calc").c_str()) != 0) std::_Exit(126);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string program = kBin + "/qorc";
    execl(program.c_str(), program.c_str(), db.c_str(), "-create", "-files", "@calc.lst",
          static_cast<char *>(nullptr));
    std::_Exit(127);
  });
  ASSERT_EQ(qorc.status, 0) << qorc.out;
  ProgramRun r = runProgram({kBin + "/qperl", kSource + "/samples/scripts/calls.pl", db});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("evaluate: advance, expr, lexer_init\n"), std::string::npos) << r.out;
  std::istringstream lines(r.out);
  bool mainCallsEvaluate = false;
  for (std::string line; std::getline(lines, line);)
    mainCallsEvaluate |= line.rfind("main: ", 0) == 0 && line.find("evaluate") != std::string::npos;
  EXPECT_TRUE(mainCallsEvaluate) << r.out;
}

// A stock perl has no home of ours: the module takes the one it is installed in, unless ZOTHOME names one.
TEST(ApiModuleScripts, TheModuleFindsItsHomeInAStockPerl) {
  TempDir dir;
  const std::string path = writeCallsDatabase(dir.at("calls.qdb"));
  const std::string draw =
      "use Qorvex; Qorvex::Api::db_open($ARGV[0]); my ($main) = grep { Qorvex::Api::ent_name($_) eq 'main' }"
      " Qorvex::Api::db_ents(42); print Qorvex::Api::ent_draw($main, 'Invocation', $ARGV[1]) // 'drawn'";
  const std::vector<std::string> perl = {"/usr/bin/perl", "-I" + kZot, "-e", draw, path, dir.at("x.svg")};
  ProgramRun found = runProgram(perl, "/", nullptr);
  EXPECT_EQ(found.out, "drawn") << found.status;
  EXPECT_TRUE(fs::exists(dir.at("x.svg")));
  TempDir empty;
  ProgramRun named = runProgram(perl, "/", empty.path().c_str());
  EXPECT_EQ(named.out, "unknown graph") << named.status;
}

// Graphs of graphviz plug-ins drawn by name from an outside perl run in the module's own interpreter;
// the outer script's interpreter is given back after each call, and an exit in a plug-in ends that call.
TEST(ApiModuleScripts, PluginGraphsInAnOutsidePerl) {
  TempDir dir, plugins;
  const std::string path = writeCallsDatabase(dir.at("calls.qdb"));
  writeFile(plugins.at("callers.qpl"),
            "package OutsideCallers; our @ISA = ('Qorvex::Graph::Gv');\n"
            "sub name { 'Callers' } sub kind { 'Graph::Gv' } sub base { 'Graph' } sub description { 'd' }\n"
            "sub default_active { 1 } sub test_entity { 1 }\n"
            "sub do_load { my ($self, $ent) = @_; my $me = $self->node($ent);\n"
            "  for my $h ($ent->refs('callby')) { $self->edge($self->node(Qorvex::Ent->new(Qorvex::Api::ref_ent($h))), $me) } }\n"
            "1;\n");
  writeFile(plugins.at("quits.qpl"),
            "package OutsideQuits; our @ISA = ('Qorvex::Graph::Gv');\n"
            "sub name { 'Quits' } sub kind { 'Graph::Gv' } sub base { 'Graph' } sub description { 'd' }\n"
            "sub default_active { 1 } sub test_entity { 1 } sub do_load { exit 5 }\n1;\n");
  const std::string script =
      "use Qorvex; Qorvex::Api::db_open($ARGV[0]);"
      "my ($f) = grep { Qorvex::Api::ent_name($_) eq 'f' } Qorvex::Api::db_ents(42);"
      "print Qorvex::Api::ent_draw($f, 'Callers', $ARGV[1]) // 'drawn', ' ';"
      "require POSIX; print POSIX::floor(2.5), ' ', join(',', sort { $a <=> $b } 10, 9, 100), ' ';"
      "eval { die \"inner\\n\" }; print $@ eq \"inner\\n\" ? 'eval ' : 'no eval ';"
      "print Qorvex::Api::ent_draw($f, 'Quits', $ARGV[2]) // 'drawn', ' ';"
      "print Qorvex::Api::ent_draw($f, 'Callers', $ARGV[3]) // 'drawn', ' ';"
      "print defined(&Qorvex::Api::object) ? 'object' : 'no object', \"\\n\"";
  setenv("ZOT_SCRIPT_DIR", plugins.path().c_str(), 1);
  for (const std::vector<std::string> &perl :
       {std::vector<std::string>{"/usr/bin/perl", "-I" + kZot}, std::vector<std::string>{kBin + "/qperl"}}) {
    TempDir out;
    std::vector<std::string> argv = perl;
    for (const std::string &a : {std::string("-e"), script, path, out.at("c.svg"), out.at("q.svg"), out.at("again.svg")})
      argv.push_back(a);
    ProgramRun r = runProgram(argv);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "drawn 2 9,10,100 eval drawn drawn no object\n") << perl[0];
    std::ifstream in(out.at("c.svg"));
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find(">main<"), std::string::npos) << perl[0];  // f's caller
    EXPECT_NE(svg.find(">f<"), std::string::npos) << perl[0];
    EXPECT_TRUE(fs::exists(out.at("again.svg"))) << perl[0];
  }
  unsetenv("ZOT_SCRIPT_DIR");
}

}  // namespace
