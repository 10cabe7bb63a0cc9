// The interactive report object with a test report plug-in and a test host
// that records its output operations: the commands and their arguments, the
// options commands through the report, the list of reports that apply, the
// class methods asked, and the project written before "generate" runs.
#include <string>
#include <vector>

#include "project/c_review_settings.h"
#include "project/settings.h"
#include "qperl/ireport.h"
#include "qperl/script_catalog.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// Exercises a report from both sides. C++ calls such as Generate and SupportAbort go to the subs
// of a plug-in script, while Perl code passed to call() goes through Qorvex::Api::object and ends
// in the overrides here, which append one line per operation to calls. The fixture writes four
// plug-ins into a temporary folder and registers it before a report is made by name. Since call()
// addresses the Perl object stored last in $IReportTest::last, the report under test has to be
// constructed first.
class TestReport : public IReport {
 public:
  using IReport::IReport;
  std::vector<std::string> calls;
  // The leading space lets pieces be chained: "bg" + n(255) + n(128) + n(0) gives "bg 255 128 0".
  static std::string n(int v) { return " " + std::to_string(v); }
  void OptionError(const char *text) override { calls.push_back(std::string("error ") + text); }
  void BackgroundColor(int r, int g, int b) override { calls.push_back("bg" + n(r) + n(g) + n(b)); }
  void Bold(int on) override { calls.push_back("bold" + n(on)); }
  void Entity(QdbEntity *e) override { calls.push_back("entity" + n(qdbEntityId(e))); }
  void FontBackgroundColor(int r, int g, int b) override { calls.push_back("fontbg" + n(r) + n(g) + n(b)); }
  void FontColor(int r, int g, int b) override { calls.push_back("font" + n(r) + n(g) + n(b)); }
  void Hover(const char *t) override { calls.push_back(std::string("hover ") + (t ? t : "none")); }
  void Italic(int on) override { calls.push_back("italic" + n(on)); }
  // A null text is recorded as "none", because a std::string must not be built from a null
  // pointer; a progress command with only a number shows up this way.
  void Progress(int p, const char *t) override { calls.push_back("progress" + n(p) + " " + (t ? t : "none")); }
  void SyncFile(const char *f, int l, int c) override { calls.push_back(std::string("sync ") + (f ? f : "none") + n(l) + n(c)); }
  void Print(const char *t) override {
    // The project's modified state is sampled while the plug-in's generate is running, which is
    // what the last test needs; asking after Generate returned could not tell when the project was
    // written.
    calls.push_back(std::string("print ") + (t ? t : "none") + (qdb_pIsModified() ? " unsaved" : " saved"));
  }
  void Tree(int a, int b) override { calls.push_back("tree" + n(a) + n(b)); }
};

int packages = 0;

// A report plug-in; the object made last is $IReportTest::last.
std::string report(const char *name, const char *global, const char *abort = "1") {
  // A package of its own for each script (IReportTest1, IReportTest2 and so on) keeps one
  // plug-in's subs from redefining another's.
  const std::string package = "IReportTest" + std::to_string(++packages);
  return "package " + package + "; sub new { my ($c, $a) = @_; $IReportTest::last = bless \\$a, $c }\n"
         "sub name { '" + name + "' } sub base { 'Interactive Report' } sub kind { 'IReport' }\n"
         "sub description { 'd' } sub default_active { 1 } sub test_global { " + global + " }\n"
         "sub support_abort { " + abort + " } sub support_progress { 0 }\n"
         "sub generate { Qorvex::Api::object($_[0], 'IReport', 'print', 'generated') } 1;\n";
}

class IReports : public PerlTest {
 protected:
  TempDir dir;
  DbFixture db{4};
  void SetUp() override {
    PerlTest::SetUp();
    db.oneFile("a.c", "c code file", {{"f", "c function"}});
    // Only two of the four names may be listed: "delta" answers 0 from test_global, and "Alpha"
    // and "alpha" count as one. "Alpha" also answers 0 from support_abort, so the two listed
    // plug-ins can be told apart.
    writeFile(dir.at("b.qpl"), report("beta", "1"));
    writeFile(dir.at("a.qpl"), report("Alpha", "1", "0"));
    writeFile(dir.at("c.qpl"), report("alpha", "1"));  // the same name in another case: listed once
    writeFile(dir.at("d.qpl"), report("delta", "0"));
    const char *dirs[] = {dir.path().c_str()};
    ScriptDirsSet(1, dirs);
  }
  void TearDown() override {
    // The folder list is emptied again while dir still exists, so that no later test starts with
    // this test's folder registered.
    ScriptList(nullptr, 0, 0, nullptr);
    ScriptDirsSet(0, nullptr);
  }
  static std::string call(const std::string &arguments) {
    return perl("no strict; join ',', Qorvex::Api::object($IReportTest::last, " + arguments + ")");
  }
};

TEST_F(IReports, CommandsReachTheHost) {
  TestReport r("beta", nullptr);
  const std::string f = std::to_string(qdbEntityId(dbEntity("f"))), a_c = std::to_string(qdbEntityId(dbEntity("a.c")));
  struct Case {
    std::string arguments, answer, host;
  };
  // Colours arrive as decimal parts: FF, 80 and 00 become 255, 128 and 0. Omitted line, column or
  // second tree numbers become 0. The rows share one report and depend on their order, as 'lookup'
  // finds the option that the row before it created.
  const Case cases[] = {
      {"'IReport', 'db'", "1", ""},
      {"'IReport', 'bold', 'false'", "", "bold 0"},
      {"'IReport', 'nobold'", "", "bold 0"},
      {"'IReport', 'italic', 'yes'", "", "italic 1"},
      {"'IReport', 'bgcolor', '#FF8000'", "", "bg 255 128 0"},
      {"'IReport', 'fontcolor', 'Navy'", "", "font 0 0 128"},
      {"'IReport', 'syncfile', Qorvex::Ent->new(" + a_c + "), 3, 4", "", "sync " + db.path("a.c") + " 3 4"},
      {"'IReport', 'syncfile', 'x.c'", "", "sync x.c 0 0"},
      {"'IReport', 'entity', Qorvex::Ent->new(" + f + ")", "", "entity " + f},
      {"'IReport', 'progress', 50", "", "progress 50 none"},
      {"'IReport', 'tree', 1", "", "tree 1 0"},
      {"'IReport', 'hover', 'h'", "", "hover h"},
      {"'IReport', 'x'", "", "error unknown report command 'x'"},
      {"'option', 'new', 'cb', 'o', 'O', '1'", "", ""},
      {"'option', 'lookup', 'o'", "1", ""},
  };
  for (const Case &c : cases) {
    r.calls.clear();
    EXPECT_EQ(call(c.arguments), c.answer) << c.arguments;
    // An empty host text means that no operation may have reached the host.
    EXPECT_EQ(r.calls, c.host.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.host}) << c.arguments;
  }
}

TEST_F(IReports, ListAndClassMethods) {
  const char *const *names = nullptr;
  // ASSERT rather than EXPECT, because names[0] and names[1] are read next.
  ASSERT_EQ(IReport::List(nullptr, &names), 2);
  EXPECT_STREQ(names[0], "Alpha");
  EXPECT_STREQ(names[1], "beta");
  TestReport alpha("Alpha", nullptr), beta("beta", nullptr);
  EXPECT_EQ(alpha.SupportAbort(), 0);
  EXPECT_EQ(beta.SupportAbort(), 1);
  EXPECT_EQ(beta.SupportProgress(), 0);
  // A name that no plug-in has still gives a usable object, which answers 0.
  TestReport none("nosuch", nullptr);
  EXPECT_EQ(none.SupportAbort(), 0);
}

// The options set before "generate" are in the database file when the report runs.
TEST_F(IReports, GenerateWritesTheProjectFirst) {
  TestReport r("beta", dbEntity("f"));
  r.SetHideInitialDisplay(1);
  r.SetText("shown", "yes");
  EXPECT_EQ(r.HideInitialDisplay(), 1);
  cProjSetCrPageSize("a4");  // a change the settings block has not stored yet
  ASSERT_EQ(r.Generate(), 0);
  // One entry only: setting the options caused no host operation, and the project was already
  // written when generate printed. Had the writing come later, the entry would end in "unsaved".
  EXPECT_EQ(r.calls, std::vector<std::string>{"print generated saved"});
}

}  // namespace
