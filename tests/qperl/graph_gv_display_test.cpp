// Graphviz plug-ins on the recording device: abort states, which plug-ins
// the graph list is offered, the options a plug-in defines, clones, the
// graph a plug-in loads, its deaths, and objects kept past their call.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qgraph/graph_display.h"
#include "qperl/graph_gv_display.h"
#include "qperl/script_catalog.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qperl/perl_test.h"

namespace {

// A plug-in "Callers" whose init and do_load run the code in $main::init and $main::load with the
// plug-in object in $self (and the entity in $ent); every call of the program is logged in @main::log.
const char kCallers[] =
    "package GvTestCallers;\n"
    "our @ISA = ('Qorvex::Graph::Gv');\n"
    "sub name { 'Callers' } sub kind { 'Graph::Gv' } sub base { 'Graph' } sub description { 'd' }\n"
    "sub default_active { 1 }\n"
    "sub support_abort { $main::abortable }\n"
    "sub test_global { push @main::log, 'test_global ' . ref($_[0]); $main::global }\n"
    "sub test_entity { $main::ent }\n"
    "sub init { my $self = shift; push @main::log, 'init'; eval $main::init; die $@ if $@ }\n"
    "sub do_load { my ($self, $ent) = @_; push @main::log, 'do_load ' . (ref($ent) || 'none');"
    " eval $main::load; die $@ if $@ }\n"
    "sub abort { push @main::log, 'abort' }\n"
    "1;\n";

// Searching backwards from position 0 can match at the very start alone, which makes rfind a
// prefix test.
bool has(const std::vector<std::string> &calls, const std::string &prefix) {
  for (const std::string &call : calls)
    if (call.rfind(prefix, 0) == 0) return true;
  return false;
}

// Tests steer the Callers plug-in through Perl globals and read back what it logged: display()
// sets the init code and creates the display, load() sets the code that the next do_load runs, and
// log() returns the entries.
class GvPlugins : public PerlTest {
 protected:
  TempDir dir;
  void SetUp() override {
    PerlTest::SetUp();
    writeFile(dir.at("callers.qpl"), kCallers);
    const char *dirs[] = {dir.path().c_str()};
    ScriptDirsSet(1, dirs);
    // Perl globals live as long as the interpreter, not the test, so the switches and the log are
    // put back to known values here. The defaults mean an empty init and load, no abort support,
    // and a plug-in that applies.
    perl("@main::log = (); $main::init = ''; $main::load = ''; $main::abortable = 0; $main::global = 1; 1");
  }
  void TearDown() override {
    ScriptList(nullptr, 0, 0, nullptr);
    ScriptDirsSet(0, nullptr);
  }

  // A display of "Callers" on a recording device (kept in *device), with init running the code.
  std::unique_ptr<GraphDisplay> display(const std::string &init, RecordingDevice **device = nullptr,
                                        QdbEntity *entity = nullptr) {
    // This must come before the creation below, because init runs while the display is being
    // created, not at the first drawing.
    perl("$main::init = " + perlQuoted(init) + "; 1");
    auto *recording = new RecordingDevice;
    // The caller gets a plain pointer for reading the log, to be used while the display is alive.
    if (device) *device = recording;
    return std::unique_ptr<GraphDisplay>(GvDisplayCreate(recording, "Callers", entity));
  }
  // The code is read when do_load runs, so it can be set after the display was created and changed
  // between two drawings.
  void load(const std::string &code) { perl("$main::load = " + perlQuoted(code) + "; 1"); }
  // Reading also empties the log, so a check sees just what was logged since the previous call.
  // Tests call it without using the result to drop entries they don't care about.
  std::string log() {
    std::string out = perl("join(',', @main::log)");
    perl("@main::log = (); 1");
    return out;
  }
};

TEST_F(GvPlugins, AbortStatesAndASingleAbort) {
  struct Case {
    const char *answer;
    int state;
  };
  // Support takes an answer of 1, which gives state 0; a true value such as 'yes' counts as no
  // support, the same as 0 or undef, and gives -1.
  const Case cases[] = {{"1", 0}, {"0", -1}, {"undef", -1}, {"'yes'", -1}};
  for (const Case &c : cases) {
    perl(std::string("$main::abortable = ") + c.answer + "; 1");
    auto shown = display("");
    EXPECT_EQ(shown->AbortState(), c.state) << c.answer;
    // Drops the init entry, so that the check at the end of the loop sees the aborts alone.
    log();
    // The abort reaches the plug-in and moves the state to 1 even where the state was -1.
    shown->Abort();
    EXPECT_EQ(shown->AbortState(), 1) << c.answer;
    shown->Abort();
    EXPECT_EQ(log(), "abort") << c.answer;  // the second abort does not reach the plug-in
  }
}

// The listing rules match those of the device plug-ins: 1 and 0 are offered, -1 and a death are
// not, and names are compared without case.
TEST_F(GvPlugins, TheGraphListIsOfferedWhatTheTestsAnswer) {
  writeFile(dir.at("one.qpl"), testedPlugin("GvTestOne", "one", "Graph::Gv", "1"));
  writeFile(dir.at("zero.qpl"), testedPlugin("GvTestZero", "Zero", "Graph::Gv", "0"));
  writeFile(dir.at("never.qpl"), testedPlugin("GvTestNever", "never", "Graph::Gv", "-1"));
  writeFile(dir.at("dies.qpl"), testedPlugin("GvTestDies", "dies", "Graph::Gv", "die 'no'"));
  std::filesystem::create_directories(dir.at("sub"));
  writeFile(dir.at("sub/alpha.qpl"), testedPlugin("GvTestAlpha", "ONE", "Graph::Gv", "1"));
  std::vector<std::string> names;
  for (const char *const *n = GvDisplayList(nullptr); *n; ++n) names.push_back(*n);
  EXPECT_EQ(names, (std::vector<std::string>{"Callers", "ONE", "Zero"}));  // of equal names, the catalog's first
  // The expected text has 22 characters and the cut is at 23, so a second entry would show up as a
  // trailing comma and fail the check. It therefore also proves that listing asked Callers exactly
  // once.
  EXPECT_EQ(log().substr(0, 23), "test_global Qorvex::Db");  // asked with the database
  struct Case {
    const char *name;
    int applies;
  };
  const Case cases[] = {{"Callers", 1}, {"one", 1}, {"Zero", 0}, {"never", 0}, {"dies", 0}, {"missing", 0}};
  for (const Case &c : cases) EXPECT_EQ(GvDisplayTest(c.name, nullptr), c.applies) << c.name;
  const char *const *optionNames = nullptr;
  EXPECT_EQ(GvDisplayOptions(&optionNames, nullptr), 0);
  EXPECT_EQ(optionNames, nullptr);
}

TEST_F(GvPlugins, OptionsDefinedInInit) {
  RecordingDevice *device = nullptr;
  auto shown = display(
      "my $o = $self->options; $o->define('Depth', ['One', 'Two'], 'One'); $o->define('depth', ['x'], 'x');"
      "$o->define('Style', ['Dot', 'Box'], 'Dot');",
      &device);
  // The options belong to the display, and this pointer sees later changes, so it is used for the
  // rest of the test.
  GraphOptions *options = shown->OwnOptions();
  std::vector<std::string> names;
  for (const char *const *n = options->Names(); *n; ++n) names.push_back(*n);
  EXPECT_EQ(names, (std::vector<std::string>{"Depth", "Style"}));  // the first of two names equal without case
  EXPECT_STREQ(options->Value("DEPTH"), "One");
  EXPECT_STREQ(options->Values("depth")[1], "Two");
  EXPECT_EQ(options->Value("nothing"), nullptr);

  // lookup ignores case, as Value does, and gives undef for an unknown name. The last statement
  // tries to add an option too late; it must neither die nor have an effect.
  load("push @main::log, 'depth=' . $self->options->lookup('depth');"
       "push @main::log, 'unknown=' . (defined $self->options->lookup('nothing') ? 'defined' : 'undef');"
       "$self->options->define('Late', ['a'], 'a');");
  shown->Draw();
  // The log was not read since creation, so init still leads it. "none" stands for the entity, as
  // the display was made without one.
  EXPECT_EQ(log(), "init,do_load none,depth=One,unknown=undef");
  EXPECT_EQ(options->Value("Late"), nullptr);  // defined after init: nothing

  options->Set("depth", "two", 0);  // an allowed value in another case: the list's spelling
  EXPECT_STREQ(options->Value("Depth"), "Two");
  // With 0 as the last argument, Set changes the value and does not run do_load; the next call
  // passes 1 and does.
  EXPECT_EQ(log(), "");
  options->Set("Depth", "three", 1);  // not allowed: unchanged, yet loaded again
  EXPECT_STREQ(options->Value("Depth"), "Two");
  EXPECT_EQ(log(), "do_load none,depth=Two,unknown=undef");
  options->Set("missing", "x", 1);  // no such option: nothing at all
  EXPECT_EQ(log(), "");
}

TEST_F(GvPlugins, AClonedDisplayHasItsOwnOptions) {
  auto shown = display("$self->options->define('Depth', ['One', 'Two'], 'One');");
  // Moves the value away from its default before cloning, so that a clone starting from the
  // defaults would be noticed below.
  shown->OwnOptions()->Set("Depth", "Two", 0);
  log();
  std::unique_ptr<GraphDisplay> clone(shown->Clone(new RecordingDevice));
  EXPECT_EQ(log(), "");  // neither support_abort nor init runs again
  load("push @main::log, $self->options->lookup('Depth');");
  clone->Draw();
  // Two shows that the clone took over the current value of the original, not the One that init
  // defined.
  EXPECT_EQ(log(), "do_load none,Two");
  // The change on the clone must leave the original at Two; shared options would make both read
  // One.
  clone->OwnOptions()->Set("Depth", "One", 0);
  EXPECT_STREQ(shown->OwnOptions()->Value("Depth"), "Two");
  EXPECT_STREQ(clone->OwnOptions()->Value("Depth"), "One");
}

TEST_F(GvPlugins, TheLoadedGraphReachesTheDevice) {
  TempDir dbDir;
  ASSERT_EQ(qdbDbOpen(writeCallsDatabase(dbDir.at("calls.qdb")).c_str()), 0);
  QdbEntity *main = nullptr;
  // Ids are tried upwards from 1 until one has no entity.
  for (int id = 1; QdbEntity *e = qdbEntityFromId(id); ++id)
    if (std::string(qdbEntityName(e)) == "main") main = e;
  ASSERT_NE(main, nullptr);
  RecordingDevice *device = nullptr;
  auto shown = display("", &device, main);
  // Builds a node from the entity alone, which takes its label from the entity's name, another
  // inside a subgraph of a cluster, and a third with a reference in the entity's place. $$ent
  // unwraps the object to the raw value that the Api function takes, and the parentheses around $r
  // keep the first call reference of the list. The closing ref() calls log the classes of the
  // objects.
  load("my $c = $self->cluster('outer', 'Outer'); my $s = $c->subgraph;"
       "my $a = $self->node($ent); my $b = $s->node('b', 'Bee');"
       "my ($r) = map { Qorvex::Ref->new($_) } Qorvex::Api::ent_refs($$ent, 'call');"
       "my $c2 = $self->node('c', 'Sea', $r); $self->edge($a, $b, 'calls');"
       "$b->set('color', 'red'); $self->set('label', 'Top');"
       "$b->sync(Qorvex::Ent->new(1), 4, 3);"
       "push @main::log, ref($c), ref($a), ref($self->edge($b, $c2));");
  shown->Draw();
  EXPECT_EQ(log(), "init,do_load Qorvex::Ent,Qorvex::Graph::Gv,Qorvex::Graph::Gv::Node,Qorvex::Graph::Gv::Edge");
  const std::vector<std::string> &calls = device->calls;
  // Stops here when nothing was drawn, as the checks below would then say little.
  ASSERT_TRUE(has(calls, "BeginDrawing"));
  EXPECT_FALSE(has(calls, "Error"));
  // The search for a space starts at 8, just behind "TextOut ", and so finds the one after x.
  // "TextOut 40 80 hi null" becomes " 80 hi null", which leaves a space on both sides of the
  // label; the labels below are searched with those spaces so that a part of a longer word doesn't
  // match.
  std::string texts;
  for (const std::string &call : calls)
    if (call.rfind("TextOut", 0) == 0) texts += call.substr(call.find(' ', 8)) + ";";
  for (const char *label : {" main ", " Bee ", " Sea ", " Outer ", " Top ", " calls "})
    EXPECT_NE(texts.find(label), std::string::npos) << label << " in " << texts;
  // Only the node whose colour was set is drawn in red.
  int red = 0;
  for (const std::string &call : calls)
    if (call.rfind("Ellipse", 0) == 0 && call.find("pen(#FF0000") != std::string::npos) ++red;
  EXPECT_EQ(red, 1);
  // The display was made on an entity of this database, so it goes before the database is closed.
  shown.reset();
  qdbDbClose();
}

TEST_F(GvPlugins, DeathsAndMisusedObjects) {
  struct Case {
    std::string code, died;
  };
  // The first three rows pass objects or arguments of the wrong kind, including a reference
  // blessed into a foreign class and sent to sync by its full name. The others break the argument
  // counts, or give define a string where it needs an array of values.
  const Case cases[] = {
      {"my $n = $self->node('a'); $n->sync('a.c', 1);", "File must be specified as an entity to sync()"},
      {"Qorvex::Graph::Gv::set(\\1, 'color', 'red');", "Must specify graph, node or edge for set()"},
      {"my $x = 1; bless(\\$x, 'Other')->Qorvex::Graph::Gv::Node::sync(Qorvex::Ent->new(1));",
       "Must specify node or edge for sync()"},
      {"$self->node(1, 2, 3, 4, 5);", "Usage: node([name],[label],[entity],[ref])"},
      {"$self->edge($self->node('a'));", "Usage: edge(node1,node2[,label[,ref]])"},
      {"$self->options->define('x', 'notalist', 'v');", "Usage: define(name,values,value)"},
      {"$self->progress;", "Usage: progress(value [,text])"},
  };
  for (const Case &c : cases) {
    RecordingDevice *device = nullptr;
    auto shown = display("", &device);
    // The node comes first so that there is something to draw when the code after it dies.
    load("$self->node('before');" + c.code);
    shown->Draw();
    std::string error;
    // The death is not thrown at the caller of Draw; it arrives as an "Error " entry on the
    // device, whose 6 leading characters are cut off.
    for (const std::string &call : device->calls)
      if (call.rfind("Error ", 0) == 0) error = call.substr(6);
    EXPECT_EQ(error.substr(0, c.died.size()), c.died) << c.code;
    EXPECT_TRUE(has(device->calls, "TextOut")) << c.code;  // what was built before the death is drawn
  }
}

TEST_F(GvPlugins, GraphFunctionsDuringInitAndObjectsKeptPastTheirCall) {
  // The evals keep init alive after each refusal, and s///r returns the message without its place.
  // The database is available during init although the graph is not.
  auto shown = display(
      "eval { $self->node('a') }; push @main::log, $@ =~ s/ at .*//sr;"
      "eval { $self->set('label', 'x') }; push @main::log, $@ =~ s/ at .*//sr;"
      "push @main::log, ref($self->db);");
  EXPECT_EQ(log(), "init,node: no graph while init runs,set: no graph while init runs,Qorvex::Db");
  // Keeps three objects with different lifetimes: the graph and subgraph objects end with the
  // do_load call, the node with the graph itself.
  load("$main::kept = $self; $main::node = $self->node('a'); $main::sub = $self->subgraph;");
  shown->Draw();
  log();
  struct Case {
    const char *code, *died;
  };
  const Case cases[] = {
      {"$main::kept->node('b')", "Qorvex::Graph::Gv::node: invalid graph"},
      {"$main::sub->node('b')", "Qorvex::Graph::Gv::node: invalid graph"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(perl(std::string("eval { ") + c.code + " }; $@ =~ s/ at .*//s; $@"), c.died) << c.code;
  // A node lives as long as its graph: a reload drops it.
  EXPECT_EQ(perl("eval { $main::node->set('color', 'red') }; $@"), "");
  // With the old code still set, the reload would store a new, valid node in $main::node and the
  // check below would no longer be testing the dropped one.
  load("");
  // Reload is reached through GvDisplay, so the pointer is cast down; that holds because
  // GvDisplayCreate made the object.
  static_cast<GvDisplay *>(shown.get())->Reload();
  EXPECT_EQ(perl("eval { $main::node->set('color', 'red') }; $@ =~ s/ at .*//s; $@"),
            "Qorvex::Graph::Gv::set: invalid node");
  // Without the display there is no graph left, and the kept node must still be refused by
  // message.
  shown.reset();
  EXPECT_EQ(perl("eval { $main::node->set('color', 'red') }; $@ =~ s/ at .*//s; $@"),
            "Qorvex::Graph::Gv::set: invalid node");
}

}  // namespace
