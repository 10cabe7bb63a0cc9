// The script API's core on a small C++ database: the frame (counts, usage
// texts, kind filters, cancel), bad input of every kind in every position,
// the database, entity, reference, kind and metric functions, reference
// handles that die with the database, and the object layer over them.
#include <cstdio>
#include <filesystem>

#include "project/c_settings.h"
#include "project/code_sets.h"
#include "publish/script_host.h"
#include "project/c_review_settings.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/store/storage.h"
#include "qdb/index/unique_names.h"
#include "qdb/index/writer.h"
#include "qperl/api_db.h"
#include "qperl/api_table.h"
#include "qperl/handles.h"
#include "qperl/script_gui.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const char *const kSource =
    "#include \"b.h\"\n/* f gives x */\ninline int f(void) { return x; }\nint main(void) {\n  f();\n  g();\n"
    "  f();\n  return 0;\n}\nint x;\n#define M 1\nvoid g(void) { x = 1; }\n";

// The C++ fixture: src/a.c and src/b.h; main calls f at 5:3, g at 6:3 and f again at 7:3; f (inline)
// uses x, g sets x; a comment before f; CountLine of f; a code set "core" holding a.c.
class Api : public PerlTest {
 protected:
  DbFixture db{4};

  // The order matters: the source files exist on disk before the database records them, and the
  // settings are written before any Perl code runs. The last step hands the entity ids to the
  // interpreter, so it needs the finished database.
  void SetUp() override {
    PerlTest::SetUp();
    fs::create_directories(db.path("src"));
    writeFile(db.path("src/b.h"), "\n");
    writeFile(db.path("src/a.c"), kSource);
    // Switched on only while this database is written and back to 0 after db.end(), so databases
    // written later do not inherit it.
    qdbWriteCommentAssociation(1);
    db.begin();
    db.file("src/b.h", "c header file");
    db.endFile();
    QdbWEntity *source = db.file("src/a.c", "c code file");
    QdbWEntity *header = db.entity("b.h", "c header file", nullptr, db.path("src/b.h").c_str());
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *g = db.entity("g", "c function");
    QdbWEntity *x = db.entity("x", "c object global");
    QdbWEntity *macro = db.entity("M", "c macro");
    db.ref(source, header, "c include", 1, 1);
    db.ref(source, f, "c define", 3, 12);
    db.ref(source, main, "c define", 4, 5);
    db.ref(main, f, "c call", 5, 3);
    db.ref(main, g, "c call", 6, 3);
    db.ref(main, f, "c call", 7, 3);
    db.ref(f, x, "c use", 3, 29);
    db.ref(source, x, "c define", 10, 5);
    db.ref(source, macro, "c define", 11, 9);
    db.ref(source, g, "c define", 12, 6);
    db.ref(g, x, "c set", 12, 16);
    qdbWriteFreetext(f, 3, "Inline");
    // The three counts are written by hand and need not match the text above.
    // RealMetricsInTheirFormats needs code and comment counts that give a ratio other than zero.
    qdbWriteMetric(f, qdbMetricLookup("CountLine"), 1);
    qdbWriteMetric(f, qdbMetricLookup("CountLineCode"), 4);
    qdbWriteMetric(f, qdbMetricLookup("CountLineComment"), 5);
    db.endFile();
    db.end();
    qdbWriteCommentAssociation(0);
    Collection::AddFile("core", db.path("src/a.c").c_str());
    Collection::Write();
    ASSERT_EQ(cProjWrite(), 0);
    ASSERT_EQ(perl(globals()), "1");
  }
  // The ids sit in package variables that outlive a single perl() call, so they are dropped here
  // before another test can use them with a different database.
  void TearDown() override { perl("no strict; undef $_ for ($main, $f, $g, $x, $M, $a_c, $b_h); 1"); }

  // Gives the id as decimal text, ready to paste into Perl code. A kind is needed only when the
  // name alone would not pick the right entity.
  static std::string id(const char *name, const char *kind = nullptr) {
    return std::to_string(qdbEntityId(dbEntity(name, kind)));
  }
  // Builds one list assignment from the ids. "no strict" permits the undeclared package variables,
  // and the final 1 is the answer SetUp checks for. Tests that use these variables repeat "no
  // strict" because each perl() call is its own piece of code.
  std::string globals() const {
    return "no strict; ($main, $f, $g, $x, $M, $a_c, $b_h) = (" + id("main") + ", " + id("f") + ", " + id("g") +
           ", " + id("x") + ", " + id("M") + ", " + id("a.c") + ", " + id("b.h") + "); 1";
  }
};

// What a call answers before Perl's " at FILE line N." tail.
std::string head(const std::string &answer) {
  size_t at = answer.rfind(" at (eval");
  return at == std::string::npos ? answer : answer.substr(0, at);
}

// Calls each function that has a usage text with one argument too few and one too many, and
// expects exactly that text as the error. Any function added to the table with a usage text is
// covered without a change here.
TEST_F(Api, CountsDieWithTheUsageText) {
  // With a GUI host and a script context, as gui_do_command and gui_progress_bar answer undef without them.
  ScriptGui gui;
  struct QuietContext : ScriptContext {} context;
  // The context is a local object, so the previous one must be put back before the test ends.
  ScriptContext *previous = SetScriptContext(&context);
  int count = 0;
  const ApiFunction *rows = apiFunctions(&count);
  // Guards against a table that is empty or cut short, with which the loop would pass without
  // testing much.
  ASSERT_GT(count, 50);
  for (int i = 0; i < count; i++) {
    const ApiFunction &row = rows[i];
    if (!row.usage) continue;
    std::vector<int> wrong;
    // A negative maxArgs means there is no upper limit, and a minArgs of 0 leaves nothing below it
    // to try. A row with limits 1 and 3 is called with 0 and with 4 arguments.
    if (row.minArgs > 0) wrong.push_back(row.minArgs - 1);
    if (row.maxArgs >= 0) wrong.push_back(row.maxArgs + 1);
    for (int n : wrong) {
      std::string call = std::string("Qorvex::Api::") + row.name + "(";
      for (int a = 0; a < n; a++) call += a ? ", 42" : "42";
      EXPECT_EQ(head(perl(call + ")")), std::string("error: ") + row.usage) << call;
    }
  }
  SetScriptContext(previous);
  // The surplus argument must stop the call before it does its work, which the open database on
  // the next line confirms.
  EXPECT_EQ(head(perl("Qorvex::Api::db_close(42, 42)")), "error: Usage: Qorvex::Api::db_close(db)");
  EXPECT_TRUE(qdbDbIsOpen());
  // Assigning to an empty list and taking the scalar counts the returned values, so "0" means an
  // empty list and not a single undef. The numbers are no live handles, yet the call neither dies
  // nor answers anything.
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::ref_destroy(1, 2, 3))"), "0");
  // An unknown kind filter answers one undef, which a script can tell apart from a filter that
  // matches nothing.
  EXPECT_EQ(perl("Qorvex::Api::db_ents(42, 'nosuch')"), "<undef>");
  EXPECT_EQ(perl("Qorvex::Api::ent_refs($main, 'nosuch')"), "<undef>");
}

// Every function, position by position, with values of every sort: an answer or a Perl error, never a
// crash (the sanitizers watch). The other arguments are valid ones.
TEST_F(Api, BadInputAnswersOrDies) {
  // The two ent_ref calls on the same entity give separate handles, so destroying $dead leaves
  // $live usable. The lexer, lexeme and graph made here are the valid first arguments for their
  // groups of functions.
  ASSERT_EQ(perl("no strict; $live = Qorvex::Api::ent_ref($main); $dead = Qorvex::Api::ent_ref($main);"
                 "Qorvex::Api::ref_destroy($dead); ($lx) = Qorvex::Api::ent_lexer($a_c);"
                 "$lm = Qorvex::Api::lexer_first($lx); $gr = Qorvex::Api::graph_new('" + db.path("bad.dot") + "'); 1"),
            "1");
  // These are Perl expressions, evaluated afresh in each call. 2**40 does not fit in 32 bits, and
  // $live and $dead are real variables that are wrong for most positions.
  const std::vector<std::string> bad = {"undef", "0",  "-1",  "2**40", "'abc'", "''", "[]", "{}",
                                        "Qorvex::Ent->new($main)", "sub {}", "$live", "$dead"};
  int count = 0;
  const ApiFunction *rows = apiFunctions(&count);
  for (int i = 0; i < count; i++) {
    const std::string name = rows[i].name;
    if (name == "db_close") continue;  // would close the fixture's database
    // The default arguments suit functions that take the database first. The name tests below
    // replace them by prefix, and ent_freetext must come after the general "ent_" rule to override
    // it.
    std::vector<std::string> valid = {"42", "'core'", "'CountLine'", "'c function'"};
    if (name.rfind("ent_", 0) == 0) valid = {"$main", "'call'", "'c function'", "1"};
    if (name == "ent_freetext") valid = {"$f", "'Inline'"};
    if (name.rfind("ref_", 0) == 0) valid = {"$live"};
    if (name.rfind("lexer_", 0) == 0) valid = {"$lx", "5", "3"};
    if (name.rfind("lexeme_", 0) == 0) valid = {"$lm"};
    if (name.rfind("graph_", 0) == 0) valid = {"$gr", "'node'", "'color'", "'red'"};
    if (name.rfind("kind_", 0) == 0) valid = {"Qorvex::Api::ent_kind($main)", "'c function'"};
    if (name.rfind("metric_", 0) == 0 || name == "project_lookup") valid = {"'CountLine'", "'x'"};
    // Without an upper limit the minimum count is used. The loops also stop at the end of the
    // valid list, so a "ref_" function has only its first position varied.
    const int n = rows[i].maxArgs >= 0 ? rows[i].maxArgs : rows[i].minArgs;
    for (int position = 0; position < n && position < int(valid.size()); position++) {
      for (const std::string &value : bad) {
        // The brackets call the function in list context and make an array reference, which is
        // true even when empty. With "? 1 : 1" a call that returns gives "1" whatever it answered,
        // and only a Perl error gives something else.
        std::string call = "no strict; [Qorvex::Api::" + name + "(";
        for (int a = 0; a < n && a < int(valid.size()); a++) call += (a ? ", " : "") + (a == position ? value : valid[a]);
        // A graph made here goes again, as a script's own graphs live until it destroys them.
        const std::string answer =
            name == "graph_new"
                ? perl("no strict; my $made = " + call.substr(std::string("no strict; ").size()) +
                       ")]; Qorvex::Api::graph_destroy($_) for grep { $_ } @$made; 1")
                : perl(call + ")] ? 1 : 1");
        // Only these two outcomes are accepted; which of them a given value causes is left open,
        // except for the exact cases listed below the loops.
        EXPECT_TRUE(answer == "1" || answer.rfind("error: ", 0) == 0) << call << " → " << answer;
      }
    }
  }
  // None of the calls may have closed the database as a side effect.
  EXPECT_TRUE(qdbDbIsOpen());
  struct Named {
    const char *code, *answer;
  };
  // A handle that was never issued and one already destroyed give the same error, while
  // ref_destroy accepts a dead handle silently. Unknown entity ids answer undef instead of dying.
  const Named named[] = {
      {"Qorvex::Api::ref_line(12345)", "error: Qorvex::Api::ref_line: invalid reference handle"},
      {"no strict; Qorvex::Api::ref_line($dead)", "error: Qorvex::Api::ref_line: invalid reference handle"},
      {"no strict; scalar(() = Qorvex::Api::ref_destroy($dead))", "0"},
      {"Qorvex::Api::ent_name(999999), Qorvex::Api::ent_name(-1), Qorvex::Api::ent_name('abc')",
       "<undef>|<undef>|<undef>"},
      {"Qorvex::Api::ent_parent(0)", "0"},
  };
  for (const Named &c : named) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
  // Releases what the first step made, so that the counts below show whether any call in the loops
  // left a graph or lexer behind.
  perl("no strict; Qorvex::Api::ref_destroy($live); Qorvex::Api::lexer_destroy($lx); Qorvex::Api::graph_destroy($gr); 1");
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_GRAPH), 0);
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXER), 0);
}

TEST_F(Api, OpenAndItsStatusTexts) {
  TempDir dir;
  // db_open answers a pair, the database handle and a status text. The handle is 42 even on
  // failure, so a script has to look at the second value.
  EXPECT_EQ(perl("join ',', Qorvex::Api::db_open('" + db.dbPath() + "')"), "42,DBAlreadyOpen");
  EXPECT_TRUE(qdbDbIsOpen());
  // The cases that follow need a closed database, as an open one answers DBAlreadyOpen before the
  // path matters.
  qdbDbClose();
  EXPECT_EQ(perl("join(',', Qorvex::Api::db_open('" + dir.at("missing.qdb") + "')), Qorvex::Api::db_name(42)"),
            "42,DBUnableOpen|<undef>");
  const std::string old = dir.at("old.qdb");  // a database of an older format is closed again
  ASSERT_EQ(qdb_sDbCreate(old.c_str(), 0x100046u, 4), QDB_OK);
  EXPECT_EQ(perl("join ',', Qorvex::Api::db_open('" + old + "')"), "42,DBOldVersion");
  EXPECT_FALSE(qdbDbIsOpen());
  // The optional second argument is a display style for names, and a status of 0 means the open
  // succeeded.
  EXPECT_EQ(perl("join ',', Qorvex::Api::db_open('" + db.dbPath() + "', 'Upper')"), "42,0");
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::db_close(42))"), "0");
  EXPECT_FALSE(qdbDbIsOpen());
  // Returns the fixture to the open state it had at the start.
  db.reopen();
  struct StatusCase {
    int code;
    const char *text;
  };
  // Code 12 has no text of its own and falls back to a message with its number; 0 stays "0", which
  // is what a successful db_open shows.
  for (const StatusCase &c : {StatusCase{0, "0"}, StatusCase{3, "DbChanged"}, StatusCase{5, "DBOldVersion"},
                              StatusCase{12, "Unknown error #12"}, StatusCase{32, "UserAbort"}})
    EXPECT_STREQ(apiOpenStatusText(c.code), c.text) << c.code;
}

TEST_F(Api, Values) {
  struct ValueCase {
    std::string code, answer;
  };
  const std::string a_c = db.path("src/a.c");
  const ValueCase cases[] = {
      {"Qorvex::Api::db_language(42)", "C"},
      {"Qorvex::Api::db_lastid(42) == scalar(Qorvex::Api::db_ents(42)) ? 1 : 0", "1"},
      {"no strict; join ',', map { Qorvex::Api::ent_name($_) } Qorvex::Api::db_ents(42, 'c function')",
       "f,main,g"},  // id order
      {"no strict; Qorvex::Api::ent_comments($f, 'before')", "f gives x"},
      {"my @v = Qorvex::Api::db_metric(42, 'CountLine', 'nosuch'); @v == 2 && defined $v[0] && !defined $v[1]",
       "1"},
      {"Qorvex::Api::db_collections(42)", "core"},
      {"Qorvex::Api::db_collection_files(42, 'core')", a_c},
      {"no strict; Qorvex::Api::ent_name(Qorvex::Api::db_lookup_uniquename(42, Qorvex::Api::ent_uniquename($f)))",
       "f"},
      {"Qorvex::Api::db_check_comm_assoc(42)", "after"},
      {"no strict; my @r = Qorvex::Api::ent_refs($main, 'call'); my $l = join ',', map { Qorvex::Api::ref_line($_) } @r;"
       "Qorvex::Api::ref_destroy(@r); $l",
       "5,6,7"},
      {"no strict; my @r = Qorvex::Api::ent_refs($main, 'call', 'c function', 1); Qorvex::Api::ref_destroy(@r);"
       "scalar @r",
       "2"},
      {"no strict; join ',', sort map { Qorvex::Api::ent_name($_) } Qorvex::Api::ent_ents($main, 'call')", "f,g"},
      {"no strict; Qorvex::Api::ent_ref($M, 'call')", "<undef>"},
      {"no strict; my $r = Qorvex::Api::ent_ref($main, 'call'); my @v = (Qorvex::Api::ref_line($r),"
       "Qorvex::Api::ref_column($r), Qorvex::Api::kind_longname(Qorvex::Api::ref_kind($r)),"
       "Qorvex::Api::ent_name(Qorvex::Api::ref_ent($r)), Qorvex::Api::ent_name(Qorvex::Api::ref_file($r)),"
       "Qorvex::Api::ent_name(Qorvex::Api::ref_scope($r)),"
       "Qorvex::Api::kind_longname(Qorvex::Api::kind_inv(Qorvex::Api::ref_kind($r))));"
       "Qorvex::Api::ref_destroy($r); @v",
       "5|3|C Call|f|a.c|main|C Callby"},
      {"no strict; Qorvex::Api::ent_freetext($f, 'INLINE') == $f ? 1 : 0", "1"},
      {"no strict; Qorvex::Api::ent_freetext($f, 'AttrTypeSize')", "<undef>"},
      {"no strict; Qorvex::Api::ent_freetext($f, 'xyz')", "error: unknown freetext option 'xyz'"},
      {"no strict; scalar(() = Qorvex::Api::ent_comments($g, 'default', 'raw')), Qorvex::Api::ent_comments($g)",
       "0|<undef>"},
      {"no strict; Qorvex::Api::ent_parent($main)", "0"},
      {"no strict; Qorvex::Api::ent_language($f)", "C"},
      {"no strict; Qorvex::Api::ent_metric($f, 'CountLine', 'nosuch')", "1|<undef>"},
      {"Qorvex::Api::kind_list_entity('c call')", "<undef>"},
      {"Qorvex::Api::kind_list_reference('nosuch')", "<undef>"},
      {"Qorvex::Api::metric_description('nosuch')", "<undef>"},
      {"(grep { $_ eq 'CountLine' } Qorvex::Api::metric_list('c function')) ? 1 : 0", "1"},
      {"Qorvex::Api::project_lookup('Fv_IoreportsShowComments')", "0"},
      {"Qorvex::Api::project_lookup('Sources', 'ignored')", db.path("src/a.c") + "|" + db.path("src/b.h")},
      {"scalar(() = Qorvex::Api::project_lookup('NoSuchSetting'))", "0"},
      {"scalar(() = Qorvex::Api::project_lookup('Cr_Colors')) > 0 ? 1 : 0", "1"},
  };
  for (const ValueCase &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
  // Fails if any case above, or a function it calls, keeps a reference handle alive.
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
}

TEST_F(Api, MoreValues) {
  struct ValueCase {
    std::string code, answer;
  };
  QdbReference **located = nullptr;
  int32_t count = 0;
  // The expected number comes from the database layer, so the script function is compared with it
  // and not with a fixed figure. Only the count is used, so the list is freed at once.
  qdbEntityFileRefs(dbEntity("a.c"), &located, &count);
  qdbListReferenceFree(located);
  const ValueCase cases[] = {
      {"my @v = Qorvex::Api::db_collection_metric(42, 'core', 'nosuch', 'CountLine');"
       "scalar(@v), defined $v[0] ? 'defined' : 'undef', $v[1] =~ /^\\d+$/ ? 'integer' : $v[1]",
       "2|undef|integer"},
      {"no strict; my @r = Qorvex::Api::ent_filerefs($a_c); Qorvex::Api::ref_destroy(@r); scalar @r",
       std::to_string(count)},
      {"no strict; my @all = Qorvex::Api::ent_metrics($f); my @common = Qorvex::Api::ent_metrics($f, 1);"
       "(@common <= @all ? 1 : 0), (grep { $_ eq 'CountLine' } @common) ? 1 : 0",
       "1|1"},
      {"(grep { $_ eq 'C Function' } Qorvex::Api::kind_list_entity()) ? 1 : 0", "1"},
      {"(grep { $_ eq 'C Call' } Qorvex::Api::kind_list_reference()) ? 1 : 0", "1"},
      {"(Qorvex::Api::kind_list_entity('c function'))[0]", "C Function"},
      {"no strict; scalar(() = Qorvex::Api::ent_overloads($f))", "0"},  // C without overloads: the empty list
  };
  for (const ValueCase &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
  struct ModeCase {
    int mode;
    const char *answer;
  };
  // The answer follows the project setting: 1 reads "before", 2 reads "after" and 0 reads undef.
  // Changing the setting is enough; the database is not rewritten between the cases.
  for (const ModeCase &c : {ModeCase{1, "before"}, ModeCase{2, "after"}, ModeCase{0, "<undef>"}}) {
    cProjSetCommentCollect(c.mode);
    EXPECT_EQ(perl("Qorvex::Api::db_check_comm_assoc(42)"), c.answer) << c.mode;
  }
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
}

// Does not derive from Api because these tests build databases of their own, with other languages
// or files, and do not need the C fixture.
class ApiLanguages : public PerlTest {};

// A real metric reads as the database layer formats it: the project's value "%.2f", an entity's "%.2g".
TEST_F(Api, RealMetricsInTheirFormats) {
  QdbMetric *ratio = qdbMetricLookup("RatioCommentToCode");
  QdbEntity *f = dbEntity("f");
  // Without this check an undefined metric could go unnoticed, as the comparisons below would only
  // set one meaningless value against another.
  ASSERT_TRUE(qdbMetricIsDefined(ratio, f));
  char project[40], entity[40];
  std::snprintf(project, sizeof project, "%.2f", qdbMetricValueProject(ratio));
  // "%.2g" keeps two significant digits where "%.2f" keeps two decimals: 12.34 would read 12 for
  // an entity and 12.34 for the project.
  std::snprintf(entity, sizeof entity, "%.2g", qdbMetricValue(f, ratio));
  // A ratio of zero would make the test say little about the format.
  ASSERT_STRNE(entity, "0");
  EXPECT_EQ(perl("(Qorvex::Api::db_metric(42, 'RatioCommentToCode'))[0]"), project);
  EXPECT_EQ(perl("no strict; (Qorvex::Api::ent_metric($f, 'RatioCommentToCode'))[0]"), entity);
}

// Stored colour rows are answered instead of the defaults; a text setting reads its stored value.
TEST_F(Api, ProjectLookupReadsStoredSettings) {
  const char *rows[] = {"Keyword,1,0,0,255", "Comment,0,0,128,0"};
  // Each stored row comes back as one element of the answer, hence the "|" between the two below.
  cProjSetCrColors(rows, 2);
  cProjSetCrPageSize("a4");
  EXPECT_EQ(perl("Qorvex::Api::project_lookup('Cr_Colors')"), "Keyword,1,0,0,255|Comment,0,0,128,0");
  EXPECT_EQ(perl("Qorvex::Api::project_lookup('Cr_PageSize')"), "a4");
  EXPECT_EQ(perl("Qorvex::Api::project_lookup('cr_pagesize')"), "");  // keys are exact
}

// Entity ids are plain numbers: after another database is opened, an old id names what that one holds.
TEST_F(Api, OldIdsReadTheDatabaseOpenedSince) {
  // Id 1 is present in both databases, so it can show a changed meaning instead of a missing
  // entity.
  const std::string before = perl("Qorvex::Api::ent_name(1)");
  ASSERT_EQ(perl("scalar(() = Qorvex::Api::db_close(42))"), "0");
  {
    // The inner block ends the second fixture's life before the first database is opened again.
    DbFixture other(4);
    other.oneFile("z.c", "c code file", {{"zeta", "c function"}});
    const std::string path = other.dbPath();
    // The fixture leaves its database open, so it is closed here to let db_open do the opening.
    qdbDbClose();
    EXPECT_EQ(perl("join ',', Qorvex::Api::db_open('" + path + "')"), "42,0");
    ASSERT_NE(qdbEntityFromId(1), nullptr);
    const std::string now = qdbEntityName(qdbEntityFromId(1));
    // If both databases gave id 1 the same name, the next check could not tell which one was read.
    EXPECT_NE(now, before);
    EXPECT_EQ(perl("Qorvex::Api::ent_name(1)"), now);
    EXPECT_EQ(perl("no strict; Qorvex::Api::ent_name($g)"), "<undef>");  // beyond the other's entities
  }
  // With the first database back, the same number names the same entity as at the start.
  db.reopen();
  EXPECT_EQ(perl("Qorvex::Api::ent_name(1)"), before);
}

// A C function defined in two files: each answers the other as its overload.
TEST_F(ApiLanguages, OverloadsOfACFunction) {
  DbFixture db(4);
  db.begin();
  // Both files define a function with the same name and kind; only the file part of the unique
  // name, looked up below, keeps the two entities apart.
  for (const char *file : {"a.c", "b.c"}) {
    db.file(file, "c code file");
    db.entities({{"f", "c function"}});
    db.endFile();
  }
  db.end();
  QdbEntity *fa = qdbLookupUniquename(("f@file=" + db.path("a.c")).c_str());
  QdbEntity *fb = qdbLookupUniquename(("f@file=" + db.path("b.c")).c_str());
  ASSERT_TRUE(fa && fb);
  // The answer is a single id, so the function asked about is not listed among its own overloads.
  EXPECT_EQ(perl("Qorvex::Api::ent_overloads(" + std::to_string(qdbEntityId(fa)) + ")"),
            std::to_string(qdbEntityId(fb)));
}

// In a multi-language project the settings live among its named resources.
TEST_F(ApiLanguages, ProjectLookupInAMultiLanguageProject) {
  // The second argument selects two languages, and db_language answers "Ada|C" for the same
  // fixture in the next test.
  DbFixture multi(0, 1 | 2);
  EXPECT_EQ(perl("Qorvex::Api::project_lookup('Fv_IoreportsShowComments')"), "0");
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::project_lookup('Cr_Colors')) > 0 ? 1 : 0"), "1");
  cProjSetCrPageSize("a4");
  EXPECT_EQ(perl("Qorvex::Api::project_lookup('Cr_PageSize')"), "a4");
}


TEST_F(ApiLanguages, AdaDisplayStylesAndMultiLanguage) {
  {
    DbFixture ada(2);
    ada.oneFile("p.adb", "ada file", {{"Do_It", "ada procedure"}});
    // Taken as text while the database is open, and still valid later because the same database is
    // opened again each time.
    const std::string id = std::to_string(qdbEntityId(dbEntity("Do_It")));
    EXPECT_EQ(perl("Qorvex::Api::ent_overloads(" + id + ")"), "<undef>");
    EXPECT_EQ(perl("Qorvex::Api::db_language(42)"), "Ada");
    qdbDbClose();
    // The closing parenthesis is left off so that a style argument can be added before it.
    const std::string open = "Qorvex::Api::db_open('" + ada.dbPath() + "'";
    // Reads the name and closes the database again, so each style starts from a closed one and
    // takes effect on opening.
    const std::string name = "; my $n = Qorvex::Api::ent_name(" + id + "); Qorvex::Api::db_close(42); $n";
    const std::string plain = perl(open + ")" + name);
    struct DisplayCase {
      const char *style;
      std::string name;
    };
    // An unknown style such as "x" gives the same name as no style, and is not an error.
    for (const DisplayCase &c : {DisplayCase{"Upper", "DO_IT"}, DisplayCase{"lower", "do_it"}, DisplayCase{"x", plain}})
      EXPECT_EQ(perl(open + ", '" + c.style + "')" + name), c.name) << c.style;
    ada.reopen();
  }
  {
    DbFixture multi(0, 1 | 2);
    EXPECT_EQ(perl("Qorvex::Api::db_language(42)"), "Ada|C");
    // With more than one language there is no single setting to report, unlike the plain C
    // project, which answers "before" or "after".
    EXPECT_EQ(perl("Qorvex::Api::db_check_comm_assoc(42)"), "<undef>");
  }
}

// A host context that asks for a cancel and records what it is told.
struct CancellingContext : ScriptContext {
  int yields = 0, progresses = 0, stops = 0;
  int cancelRequested() override { return 1; }
  // Counts the call and returns 0; the comma discards the count itself.
  int progress(double, int, const char *) override { return ++progresses, 0; }
  void stop() override { stops++; }
  void yield() override { yields++; }
};

TEST_F(Api, Cancel) {
  {
    CancellingContext context;
    ScriptContext *previous = SetScriptContext(&context);
    // The message ends in a newline, so Perl adds no file and line to it and the text is compared
    // without head().
    EXPECT_EQ(perl("Qorvex::Api::db_lastid(42)"), "error: Canceled by user\n");
    // The cancel request still stands, but a context is made to die only once, so later calls go
    // through.
    EXPECT_NE(perl("Qorvex::Api::db_lastid(42)").rfind("error", 0), 0u);  // once per context
    EXPECT_EQ(perl("scalar(() = Qorvex::Api::db_ents(42))") != "0", true);
    // After three calls yield has run once, so the host is not asked again once the cancel has
    // been raised.
    EXPECT_EQ(context.yields, 1);
    // While a host context is set, a script cannot close the database: the call answers undef and
    // the database stays open.
    EXPECT_EQ(perl("Qorvex::Api::db_close(42)"), "<undef>");
    EXPECT_TRUE(qdbDbIsOpen());
    SetScriptContext(previous);
  }
  {
    CancellingContext context;
    // With progress showing, the same request takes another path: progress and stop are each
    // called once and the script function does not die.
    context.progressShown = 1;
    ScriptContext *previous = SetScriptContext(&context);
    EXPECT_NE(perl("Qorvex::Api::db_lastid(42)").rfind("error", 0), 0u);
    EXPECT_EQ(context.progresses, 1);
    EXPECT_EQ(context.stops, 1);
    SetScriptContext(previous);
  }
  // Without a context there is nobody to ask, and the call simply answers.
  EXPECT_NE(perl("Qorvex::Api::db_lastid(42)").rfind("error", 0), 0u);
}

TEST_F(Api, ReferenceHandlesDieWithTheDatabase) {
  // @kept is a package variable, so the handles outlive this piece of code and can be tried after
  // the database is closed.
  ASSERT_EQ(perl("no strict; @kept = Qorvex::Api::ent_refs($main); scalar @kept > 0 ? 1 : 0"), "1");
  EXPECT_GT(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::db_close(42))"), "0");
  // Closing drops the handles although the script still holds their numbers. Using one then gives
  // an error, while destroying one is accepted.
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
  EXPECT_EQ(head(perl("no strict; Qorvex::Api::ref_line($kept[0])")),
            "error: Qorvex::Api::ref_line: invalid reference handle");
  EXPECT_EQ(perl("no strict; scalar(() = Qorvex::Api::ref_destroy(@kept))"), "0");
  db.reopen();
  EXPECT_EQ(perl("no strict; Qorvex::Api::ent_name($main)"), "main");
  ASSERT_EQ(perl("no strict; @kept = Qorvex::Api::ent_refs($main); 1"), "1");
  // An empty write session is enough to drop the references, even though the database is open
  // again afterwards.
  db.begin();
  db.end();
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
  perl("no strict; @kept = (); 1");
}

TEST_F(Api, ObjectLayer) {
  EXPECT_EQ(perl("no strict; Qorvex::Ent->new($f)->name eq Qorvex::Api::ent_name($f) ? 1 : 0"), "1");
  // The Ref object lives only within the inner block, and leaving it must release the handle, as
  // the count below checks. $line is a package variable so that the value gets out of the block.
  EXPECT_EQ(perl("no strict; { my $r = Qorvex::Ref->new(Qorvex::Api::ent_ref($main, 'call')); $line = $r->line }"
                 "$line"),
            "5");
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
}

}  // namespace
