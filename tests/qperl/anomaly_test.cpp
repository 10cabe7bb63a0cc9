// Anomaly plug-ins through a test host that serves a small C fixture (a.c:
// main calls f and g) and records what the plug-in warns and dies of: the
// tests and languages a plug-in answers, its options, warn's forms, the
// references, lexer and entities it is served, deaths, abort, the list of
// plug-ins and run objects kept past their run.
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qdb/index/entity_attributes.h"
#include "qdb/index/lexer.h"
#include "qdb/index/reference.h"
#include "qperl/anomaly.h"
#include "qperl/handles.h"
#include "qperl/script_catalog.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// Plug-in texts are written to a temporary folder, loaded as Anomaly objects and run against one
// small indexed file. The code under test travels as Perl text: load puts it in $main::init and
// check in $main::check, and the generated plug-in evals it with the run object in $self. What the
// code pushes on @main::log comes back joined by commas, while warnings and deaths come back
// through the host's Warn and RunError. These Perl globals are shared by a test's plug-ins, so
// they must be set before the load or check that reads them. A null entity is recorded as "none".
std::string nameOf(QdbEntity *entity) { return entity ? qdbEntityName(entity) : "none"; }

// Serves main of the fixture with its file, the file's references and a lexer of it; records warnings
// and run errors.
class TestHost : public AnomalyHost {
 public:
  // These pointers are filled by the fixture's SetUp and released in its TearDown; the host itself
  // frees nothing. A host made apart from the fixture keeps them null.
  QdbEntity *entity = nullptr, *file = nullptr;
  QdbLexer *lexer = nullptr;
  QdbReference **fileRefs = nullptr, **entityRefs = nullptr;
  std::vector<std::string> warnings, errors;

  QdbEntity *CheckEntity() override { return entity; }
  QdbEntity *CheckFile() override { return file; }
  QdbLexer *CheckLexer() override { return lexer; }
  int CheckFileRefs(QdbReference ***references) override { return counted(fileRefs, references); }
  int CheckRefs(QdbReference ***references) override { return counted(entityRefs, references); }
  void RunError(const char *text) override { errors.push_back(text); }
  // One warning becomes one string, so a test can compare whole lists: text two on main with no
  // file gives "two|main|none|0|0".
  void Warn(const char *text, QdbEntity *e, QdbEntity *f, int line, int column) override {
    warnings.push_back(std::string(text) + "|" + nameOf(e) + "|" + nameOf(f) + "|" + std::to_string(line) + "|" +
                       std::to_string(column));
  }

 private:
  // The arrays end in a null pointer, so the count is found by walking them. A null array is
  // handed on as it is, with count 0.
  static int counted(QdbReference **array, QdbReference ***out) {
    *out = array;
    int n = 0;
    while (array && array[n]) ++n;
    return n;
  }
};

// A plug-in whose init and check run $main::init and $main::check with the run object in $self.
std::string plugin(const char *package, const char *name, const std::string &more = "") {
  // The evals catch a death in the test's code, and die $@ raises it again so that it leaves init
  // or check as the plug-in's own. The text in more follows the standard subs, which lets a test
  // add answers such as test_entity, and the closing 1 gives the file a true value.
  return std::string("package ") + package + "; our @ISA = ('Qorvex::Anomaly');\n" +
         "sub name { '" + name + "' } sub kind { 'Anomaly' } sub base { 'Anomaly' } sub description { 'd' }\n"
         "sub default_active { 1 }\n"
         "sub init { my $self = shift; eval $main::init; die $@ if $@ }\n"
         "sub check { my $self = shift; eval $main::check; die $@ if $@ }\n"
         "sub abort { push @main::log, 'abort' }\n" + more + "1;\n";
}

class Anomalies : public PerlTest {
 protected:
  DbFixture db{4};
  TempDir plugins;
  TestHost host;
  // Owned by the fixture: load adds to it and TearDown deletes the objects.
  std::vector<Anomaly *> made;

  void SetUp() override {
    PerlTest::SetUp();
    writeFile(db.path("a.c"), "int f(void);\nint g(void);\nint main(void) {\n  f();\n  g();\n  return f();\n}\n");
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *g = db.entity("g", "c function");
    QdbWEntity *x = db.entity("x", "c object global");
    db.ref(file, main, "c define", 3, 5);
    db.ref(file, f, "c declare", 1, 5);
    db.ref(file, g, "c declare", 2, 5);
    db.ref(main, f, "c call", 4, 3);
    db.ref(main, g, "c call", 5, 3);
    // x does not occur in the source text. The reference exists just in the database, to give the
    // kind filters a use and an object to tell from the calls to functions.
    db.ref(main, x, "c use", 5, 3);
    db.ref(main, f, "c call", 6, 10);
    db.endFile();
    db.end();
    // The entities are looked up again after db.end, because the host needs the reading type
    // QdbEntity and not the QdbWEntity used while writing.
    host.entity = dbEntity("main");
    host.file = dbEntity("a.c");
    int32_t count = 0;
    // The count is not kept, since the host counts up to the closing null itself.
    qdbEntityFileRefs(host.file, &host.fileRefs, &count);
    qdbEntityRefs(host.entity, &host.entityRefs, &count);
    qdbLexerNewDefault(host.file, 1, &host.lexer);
    const char *dirs[] = {plugins.path().c_str()};
    ScriptDirsSet(1, dirs);
    perl("@main::log = (); $main::init = ''; $main::check = ''; 1");
  }
  void TearDown() override {
    for (Anomaly *a : made) delete a;
    qdbListReferenceFree(host.fileRefs);
    qdbListReferenceFree(host.entityRefs);
    if (host.lexer) qdbLexerDelete(host.lexer);
    ScriptList(nullptr, 0, 0, nullptr);
    ScriptDirsSet(0, nullptr);
  }

  // The anomaly of a plug-in file's text, loaded with init running the code.
  Anomaly *load(const std::string &text, const std::string &init = "") {
    // This must come before the load, because the plug-in's init has already run when load
    // returns.
    perl("$main::init = " + perlQuoted(init) + "; 1");
    // The number of plug-ins made so far keeps file names apart: p0.qpl, then p1.qpl for a second
    // load in the same test.
    const std::string path = plugins.at("p" + std::to_string(made.size()) + ".qpl");
    writeFile(path, text);
    ScriptRef *ref = ScriptRefByPath(path.c_str());
    // An EXPECT is used because an ASSERT returns without a value and cannot stand in a function
    // that returns a pointer.
    EXPECT_NE(ref, nullptr);
    made.push_back(new Anomaly(ref));
    return made.back();
  }
  // Runs the check code on the anomaly: the log of the plug-in.
  std::string check(Anomaly *anomaly, const std::string &code) {
    // Emptying the log first means the answer holds what this check pushed and nothing from init
    // or an earlier check.
    perl("@main::log = (); $main::check = " + perlQuoted(code) + "; 1");
    host.Check(anomaly);
    return perl("join(',', @main::log)");
  }
};

TEST_F(Anomalies, TestsAndLanguages) {
  // The answers are strings on purpose: they are read as Perl numbers, so '2' gives 2 and '1x'
  // gives 1.
  Anomaly *a = load(plugin("AnomalyTests", "Tests",
                           "sub test_entity { '2' } sub test_file { '1x' } sub test_language { $_[0] eq 'C' ? 1 : 0 }\n"));
  EXPECT_STREQ(a->Name(), "Tests");
  EXPECT_STREQ(a->Package(), "AnomalyTests");
  EXPECT_EQ(a->TestEntity(), 2);
  EXPECT_EQ(a->TestFile(), 1);
  EXPECT_EQ(a->TestGlobal(), 0);  // no answer
  // The argument is a set of language bits, and the answer keeps those whose name the plug-in
  // accepts. This one says yes to 'C' alone, so asking for Ada and Java below leaves 0.
  EXPECT_EQ(a->TestLanguage(63), ANOMALY_C);
  EXPECT_EQ(a->TestLanguage(ANOMALY_ADA | ANOMALY_JAVA), 0);
}

TEST_F(Anomalies, OptionsGettersAndSetters) {
  // The default 5 of the boolean and the second definition of n are deliberate: the first must
  // read back as 1, and the second must not hide the first n.
  Anomaly *a = load(plugin("AnomalyOptions", "Options"),
                    "$self->define_boolean_option('b', 5); $self->define_integer_option('n', 7);"
                    "$self->define_real_option('r', 2.5); $self->define_string_option('s', 'text');"
                    "$self->define_enum_option('e', 'Two', ['One', 'Two']); $self->define_integer_option('n', 9);");
  int count = 0;
  const char *const *names = a->Options(&count);
  std::vector<std::string> listed(names, names + count);
  EXPECT_EQ(listed, (std::vector<std::string>{"b", "n", "r", "s", "e", "n"}));  // a name defined twice is there twice
  unsigned char b = 0;
  long long n = 0;
  double r = 0;
  const char *s = nullptr, *e = nullptr;
  const char *const *choices = nullptr;
  int choiceCount = 0;
  EXPECT_EQ(a->BooleanOption("b", &b), 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a->IntegerOption("n", &n), 0);
  EXPECT_EQ(n, 7);  // the first of the name
  EXPECT_EQ(a->RealOption("r", &r), 0);
  EXPECT_EQ(r, 2.5);
  EXPECT_EQ(a->StringOption("s", &s), 0);
  EXPECT_STREQ(s, "text");
  EXPECT_EQ(a->EnumOption("e", &e, &choices, &choiceCount), 0);
  EXPECT_STREQ(e, "Two");
  EXPECT_EQ(choiceCount, 2);
  EXPECT_STREQ(choices[0], "One");
  EXPECT_EQ(a->OptionType("e"), ANOMALY_OPTION_ENUM);
  EXPECT_EQ(a->OptionType("missing"), 0);
  // A missing name or another type answers 1 and changes nothing.
  struct Case {
    const char *what;
    int status;
  };
  // The calls are made while this array is initialised, before the loop compares their results.
  // Choices are matched with regard to case, so "one" is refused although "One" is a choice.
  const Case cases[] = {
      {"get missing", a->IntegerOption("missing", &n)},  {"get other type", a->IntegerOption("s", &n)},
      {"set missing", a->SetStringOption("missing", "x")}, {"set other type", a->SetRealOption("n", 1.0)},
      {"enum not a choice", a->SetEnumOption("e", "Three")}, {"enum in another case", a->SetEnumOption("e", "one")},
  };
  for (const Case &c : cases) EXPECT_EQ(c.status, 1) << c.what;
  // The choices and their count may be left out by passing null. The value is still Two after the
  // two refused settings.
  EXPECT_EQ(a->EnumOption("e", &e, nullptr, nullptr), 0);
  EXPECT_STREQ(e, "Two");
  EXPECT_EQ(a->SetEnumOption("e", "One"), 0);
  EXPECT_EQ(a->SetIntegerOption("n", 3), 0);
  // The script sees the values set from C++, with the defaults for the rest. For n it gets 3, so
  // setter and script both use the first n of the two, and an unknown name gives undef instead of
  // a death.
  EXPECT_EQ(check(a, "push @main::log, $self->option('e'), $self->option('n'), $self->option('b'),"
                     " $self->option('r'), $self->option('s'), defined $self->option('none') ? 'def' : 'undef'"),
            "One,3,1,2.5,text,undef");
}

TEST_F(Anomalies, WarnInItsFiveForms) {
  Anomaly *a = load(plugin("AnomalyWarn", "Warn"));
  check(a,
        "my $e = $self->entity; my $f = $self->file;"
        "$self->warn('one'); $self->warn('two', $e); $self->warn('three', $f, 4);"
        "$self->warn('four', $f, 5, 6); $self->warn('five', $f, 7, 8, $e);");
  EXPECT_EQ(host.warnings, (std::vector<std::string>{"one|none|none|0|0", "two|main|none|0|0", "three|none|a.c|4|0",
                                                     "four|none|a.c|5|6", "five|main|a.c|7|8"}));
  EXPECT_TRUE(host.errors.empty());
  const char kWarn[] = "Usage: warn(text [,file,line,column] [,entity])";
  const char kEnum[] = "Usage: define_enum_option(name,default,@choices)";
  struct Case {
    const char *code, *died;
  };
  // Wrong argument types die like missing ones: a name string is no entity or file object, and the
  // enum's choices must come as an array reference.
  const Case cases[] = {{"$self->warn('x', 'a.c');", kWarn},
                        {"$self->warn('x', $self->file, 1, 2, 'main');", kWarn},
                        {"$self->warn();", kWarn},
                        {"$self->define_enum_option('e', 'a', 'a');", kEnum},
                        {"$self->option();", "Usage: option(name)"}};
  for (const Case &c : cases) {
    // Cleared for each case, so the size of 1 below shows that this code died, and died once.
    host.errors.clear();
    check(a, c.code);
    ASSERT_EQ(host.errors.size(), 1u) << c.code;
    // Just the beginning is compared, because Perl appends the place of the death to the message.
    EXPECT_EQ(host.errors[0].substr(0, strlen(c.died)), c.died) << c.code;
  }
}

TEST_F(Anomalies, ReferencesLexerAndEntitiesServed) {
  Anomaly *a = load(plugin("AnomalyRefs", "Refs"));
  struct Case {
    const char *code, *log;
  };
  // The third argument of refs asks for each entity once, which turns f,g,f into f,g. A filter
  // that matches nothing gives an empty list, counted as 0, unlike the single undef of a host
  // without references further down.
  const Case cases[] = {
      {"push @main::log, map { Qorvex::Api::ent_name($_->ent) } $self->refs('call')", "f,g,f"},
      {"push @main::log, map { Qorvex::Api::ent_name($_->ent) } $self->refs('call', 'function', 1)", "f,g"},
      {"push @main::log, scalar(my @r = $self->refs('call', 'object'))", "0"},
      {"push @main::log, map { Qorvex::Api::ent_name($_->ent) } $self->refs('use')", "x"},
      {"my $l = $self->lexer; push @main::log, ref($l), $l->lines", "Qorvex::Lexer,7"},
      {"push @main::log, ref($self->db), $self->entity->name, $self->file->name", "Qorvex::Db,main,a.c"},
  };
  // Taken before the scripts run, as the baseline for finding reference handles that outlive their
  // Perl objects.
  const int references = scriptHandleCount(SCRIPT_HANDLE_REFERENCE);
  for (const Case &c : cases) EXPECT_EQ(check(a, c.code), c.log) << c.code;
  // The streamed errors[0] is evaluated only when the expectation fails, which is when the list
  // has an element.
  EXPECT_TRUE(host.errors.empty()) << host.errors[0];
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), references);  // the copies went with their objects
  // Every reference of the file, in the host's order.
  std::string lines;
  // The expected text is built from the host's own array, so it holds whatever order the database
  // returns.
  for (QdbReference **r = host.fileRefs; *r; ++r) lines += (lines.empty() ? "" : ",") + std::to_string(qdbReferenceLine(*r));
  EXPECT_EQ(check(a, "push @main::log, map { ref($_) eq 'Qorvex::Ref' ? $_->line : 'not a ref' } $self->filerefs"), lines);
  // The lexer the script was given was its own copy: the host's is still whole.
  EXPECT_EQ(qdbLexerLines(host.lexer), 7);
  // A host without references gives a single undef.
  QdbReference **none = nullptr;
  // The swap parks the real array in none. It must be swapped back before the test ends, as
  // TearDown frees what the host holds.
  std::swap(host.entityRefs, none);
  EXPECT_EQ(check(a, "my @r = $self->refs; push @main::log, scalar(@r), defined $r[0] ? 'def' : 'undef'"), "1,undef");
  std::swap(host.entityRefs, none);
}

TEST_F(Anomalies, DeathsAndKeptRuns) {
  // A death in init does not make the plug-in unusable: the options defined before it remain, and
  // check still runs.
  Anomaly *a = load(plugin("AnomalyDies", "Dies"), "$self->define_integer_option('kept', 1); die 'in init';");
  EXPECT_EQ(a->OptionType("kept"), ANOMALY_OPTION_INTEGER);  // defined before init died
  check(a, "die \"broken\\n\"");
  // A message that ends in a newline gets no place appended by Perl, so it can be compared whole.
  // The list holds this error alone, so the death in init was not reported to this host.
  EXPECT_EQ(host.errors, std::vector<std::string>{"broken\n"});
  host.Abort();  // outside a check: the plug-in hears nothing
  EXPECT_EQ(perl("join(',', @main::log)"), "");
  // Storing the run object in a global keeps its Perl side alive after the check has returned.
  check(a, "$main::kept = $self;");
  // Kept past its run, the run object is refused.
  EXPECT_EQ(perl("eval { $main::kept->option('kept') }; $@ =~ s/ at .*//s; $@"), "Qorvex::Anomaly::option: invalid run");
  // While init runs there is no host.
  Anomaly *b = load(plugin("AnomalyInit", "Init"),
                    "push @main::log, defined $self->entity ? 'e' : 'no e', defined $self->file ? 'f' : 'no f',"
                    " defined $self->lexer ? 'l' : 'no l', scalar(my @r = $self->refs), defined $r[0] ? 'r' : 'no r';"
                    " $self->warn('ignored');");
  // The log holds only what init pushed, because the last check emptied it and pushed nothing. The
  // 1 is the length of the list that refs gave, whose one element is undef.
  EXPECT_EQ(perl("join(',', @main::log)"), "no e,no f,no l,1,no r");
  EXPECT_TRUE(host.warnings.empty());
  EXPECT_EQ(b->TestEntity(), 0);
}

// Abort reaches the plug-in's abort while its check runs.
class AbortingHost : public TestHost {
 public:
  // Abort is called from inside the running check, on the same call stack. This override records
  // no warnings.
  void Warn(const char *text, QdbEntity *, QdbEntity *, int, int) override {
    if (std::string(text) == "abort me") Abort();
  }
};

TEST_F(Anomalies, AnAbortDuringTheCheck) {
  Anomaly *a = load(plugin("AnomalyAborted", "Aborted"));
  AbortingHost aborting;
  // The fixture's check is not used here because it runs the plug-in on the fixture's own host.
  perl("@main::log = (); $main::check = " + perlQuoted("$self->warn('abort me'); push @main::log, 'after'") + "; 1");
  aborting.Check(a);
  // The plug-in's abort has finished by the time warn returns, and the check then goes on to its
  // next statement: an abort notifies the plug-in but does not stop its code.
  EXPECT_EQ(perl("join(',', @main::log)"), "abort,after") << (aborting.errors.empty() ? "" : aborting.errors[0]);
}

TEST_F(Anomalies, TheListOfActivePlugins) {
  writeFile(plugins.at("b.qpl"), plugin("AnomalyListB", "beta"));
  writeFile(plugins.at("a.qpl"), plugin("AnomalyListA", "Alpha"));
  writeFile(plugins.at("c.qpl"), plugin("AnomalyListC", "ALPHA"));  // a name taken already
  writeFile(plugins.at("d.qpl"), "package AnomalyListD; sub name { 'Off' } sub kind { 'Anomaly' } sub base { 'Anomaly' }"
                                 " sub description { 'd' } sub default_active { 0 }\n1;\n");
  writeFile(plugins.at("g.qpl"), testedPlugin("AnomalyListGraph", "Graph", "Graph::Gv", "1"));
  Anomaly **list = nullptr;
  // The list is both counted and closed by a null pointer. The loop below relies on the null, and
  // the count is compared on its own.
  const int count = AnomalyList(&list);
  std::vector<std::string> names;
  for (Anomaly **a = list; *a; ++a) names.push_back((*a)->Name());
  EXPECT_EQ(count, 2);
  ASSERT_EQ(names.size(), 2u);  // one of Alpha and ALPHA, in name order
  // Compared without case, because the test leaves open which of the two files with the same name
  // is kept.
  EXPECT_EQ(strcasecmp(names[0].c_str(), "alpha"), 0);
  EXPECT_EQ(names[1], "beta");
  // The names were copied into strings above, so nothing in the test points into the list when it
  // goes.
  AnomalyListFree(list);
}

}  // namespace
