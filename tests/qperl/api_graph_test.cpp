// The graph functions and ent_draw in the embedded interpreter: an entity
// node's name, label and entity attribute; the host's graph drawn on its
// target and left to the host; ent_draw's devices, failures and files (SVG
// parsed with expat, PNG and JPEG decoded with gd); the Visio stand-in,
// which draws nothing and counts no drawing for visio_quit.
#include <expat.h>
#include <gd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "publish/script_host.h"
#include "qgraph/graph_list.h"
#include "qgraph/graphviz_graph.h"
#include "qgraph/visio_automation.h"
#include "qgraph/visio_quit.h"
#include "qperl/api_util.h"
#include "qperl/handles.h"
#include "qperl/script_catalog.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/visio_double.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

// Perl snippets are run in the embedded interpreter and judged by their answer text, where <undef>
// stands for success in the drawing calls, and by the files they leave in a temporary folder.
// Those files are read back whole and handed to a parser or decoder of their format, so a drawing
// must be readable and not merely present. The tests also change state shared by the process,
// namely the script context, the automation double, the Visio flag and the plug-in folders. They
// put back or clear what they install before the objects behind it go out of scope.
std::string head(const std::string &answer) {
  // The last match is taken, so only the place Perl appended is cut off. An answer without one
  // comes back unchanged.
  size_t at = answer.rfind(" at (eval");
  return at == std::string::npos ? answer : answer.substr(0, at);
}

// Read in binary, as images would be damaged by newline translation. A file that cannot be opened
// gives an empty string, which then fails the format checks.
std::string bytesOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool wellFormedXml(const std::string &text) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The final 1 marks this as the last piece of input, so a document that breaks off with open
  // elements is an error and not a wait for more.
  const bool ok = XML_Parse(parser, text.data(), int(text.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok;
}

// 1 when gd decodes the bytes as that format.
bool decodes(const std::string &bytes, bool png) {
  // gd's functions take a pointer to non-const data, hence the cast.
  void *data = const_cast<char *>(bytes.data());
  gdImagePtr image = png ? gdImageCreateFromPngPtr(int(bytes.size()), data) : gdImageCreateFromJpegPtr(int(bytes.size()), data);
  if (image) gdImageDestroy(image);
  return image != nullptr;
}

// main calls f and g; a function whose long name holds a backslash.
class ApiGraph : public PerlTest {
 protected:
  DbFixture db{4};
  TempDir out;
  void SetUp() override {
    PerlTest::SetUp();
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *g = db.entity("g", "c function");
    // The C++ literal stands for a, two backslashes and b.
    db.entity("odd", "c function", nullptr, "a\\\\b");
    db.ref(file, main, "c define", 1, 5);
    db.ref(main, f, "c call", 4, 3);
    db.ref(main, g, "c call", 5, 3);
    db.endFile();
    db.end();
    // The two ids stay in undeclared Perl package variables, which is why the snippets begin with
    // no strict. Later snippets of a test read $main and $odd from there.
    ASSERT_EQ(perl("no strict; ($main, $odd) = (" + id("main") + ", " + id("odd") + "); 1"), "1");
  }
  static std::string id(const char *name) { return std::to_string(qdbEntityId(dbEntity(name))); }
};

TEST_F(ApiGraph, AnEntityNode) {
  const std::string dot = out.at("e.dot");
  ASSERT_EQ(perl("no strict; my $g = Qorvex::Api::graph_new('" + dot + "');"
                 "Qorvex::Api::graph_node($g, Qorvex::Ent->new($odd)); Qorvex::Api::graph_render($g);"
                 "Qorvex::Api::graph_destroy($g); 1"),
            "1");
  const std::string text = bytesOf(dot);
  // The node is named by the entity's id behind "@E" and not by its label, so entities that share
  // a name would still be separate nodes.
  EXPECT_NE(text.find("\"@E" + id("odd") + "\""), std::string::npos) << text;
  EXPECT_NE(text.find("entity=" + id("odd")), std::string::npos) << text;
  EXPECT_NE(text.find("label=\"a\\\\\\\\b\""), std::string::npos) << text;  // a\\b doubled: a\\\\b
  // The script destroyed just the graph, and the handle of its node went with it.
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_GRAPH) + scriptHandleCount(SCRIPT_HANDLE_NODE), 0);
}

// Logs the kinds of what reaches it; texts measure 7 units a character, 14 high.
struct LoggingTarget : GraphTarget {
  std::vector<std::string> calls;
  void Ellipse(int, int, int, int, int) override { calls.push_back("Ellipse"); }
  void Polyline(const Graph::Point *, int) override { calls.push_back("Polyline"); }
  void Polygon(const Graph::Point *, int, int) override { calls.push_back("Polygon"); }
  void Text(int, int, const char *text) override { calls.push_back(std::string("Text ") + text); }
  void TextSize(const char *text, const char *, double, int *width, int *height) override {
    *width = 7 * int(std::string(text).size());
    *height = 14;
  }
  void Begin(int, int) override { calls.push_back("Begin"); }
  void End() override { calls.push_back("End"); }
  // The colour and font setters record nothing, so the log holds drawn items between Begin and
  // End.
  void PenColor(int, int, int) override {}
  void Font(const char *, double) override {}
  void FillColor(int, int, int) override {}
};

// Makes a graph of the test the one that graph_new hands out when it is called without a file
// name.
struct GraphContext : ScriptContext {
  Graph::Graph *graph = nullptr;
  Graph::Graph *hostGraph() override { return graph; }
};

TEST_F(ApiGraph, TheHostsGraph) {
  // The test keeps the pointer to read the log while the graph draws on the target.
  auto *target = new LoggingTarget;
  Graph::Graph graph(target);
  GraphContext context;
  context.graph = &graph;
  ScriptContext *previous = SetScriptContext(&context);
  // The script's handle is the graph's address as a number, which shows that graph_new passed on
  // the host's object and made no new one.
  EXPECT_EQ(perl("no strict; $h = Qorvex::Api::graph_new(); $h == " + std::to_string((long long)&graph) + " ? 1 : 0"),
            "1");
  EXPECT_EQ(perl("no strict; my $a = Qorvex::Api::graph_node($h, 'alpha'); my $b = Qorvex::Api::graph_node($h, 'beta');"
                 "Qorvex::Api::graph_edge($h, $a, $b); Qorvex::Api::graph_render($h); Qorvex::Api::graph_destroy($h); 1"),
            "1");
  EXPECT_NE(std::find(target->calls.begin(), target->calls.end(), "Text alpha"), target->calls.end());
  EXPECT_EQ(target->calls.back(), "End");
  // Emptied so that "Text beta" can come only from the second rendering, after the script's
  // graph_destroy.
  target->calls.clear();
  graph.Render(nullptr);  // still the host's, and drawable
  EXPECT_NE(std::find(target->calls.begin(), target->calls.end(), "Text beta"), target->calls.end());
  // From here hostGraph no longer leads to this graph, although $h still holds its address in
  // Perl.
  SetScriptContext(previous);
  // Once it is not the current context's graph, its handles are dead.
  EXPECT_EQ(head(perl("no strict; Qorvex::Api::graph_node($h, 'x')")),
            "error: Qorvex::Api::graph_node: invalid graph handle");
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_GRAPH) + scriptHandleCount(SCRIPT_HANDLE_NODE), 0);
}

TEST_F(ApiGraph, DrawingsOfTheGraphList) {
  struct Case {
    std::string call, answer;
    const char *file;  // the file the call makes, or none
  };
  // Builds the Perl call as text with the file placed in the temporary folder. The options
  // argument is left out altogether when null, so calls with and without it are both tried.
  auto draw = [&](const char *function, const char *graph, const char *file, const char *options = nullptr) {
    return std::string("no strict; Qorvex::Api::") + function + "($main, '" + graph + "', '" + out.at(file) + "'" +
           (options ? std::string(", '") + options + "'" : "") + ")";
  };
  // The counter may already have moved in this process, so the test compares the difference.
  const int quits = visioQuitCalls();
  // The extension chooses the device without regard to case, as .SVG and .JPG show, while .jpeg is
  // refused. The refused calls use file names of their own or names that must not appear in the
  // listing below.
  const Case cases[] = {
      {draw("ent_draw", "Invocation", "x"), "unsupported file type", nullptr},
      {draw("ent_draw", "Invocation", "x.jpeg"), "unsupported file type", nullptr},
      {draw("ent_draw", "Invocation", "x.gif"), "unsupported file type", nullptr},
      {draw("ent_draw", "nosuch", "n.png"), "unknown graph", nullptr},
      {draw("ent_draw", "Callby", "c.png", "bogus=1"), "unknown option: bogus", nullptr},
      {draw("ent_draw", "Invocation", "x.png", "Level=2"), "<undef>", "x.png"},
      {draw("ent_draw", "Invocation", "x.SVG"), "<undef>", "x.SVG"},
      {draw("ent_draw", "Invocation", "x.JPG"), "<undef>", "x.JPG"},
      {draw("ent_draw", "Invocation", "x.vsd"), "<undef>", "x.vsd"},
      {draw("visio_draw", "Invocation", "v.vdx"), "<undef>", "v.vdx"},
      {draw("visio_draw", "nosuch", "v.png"), "unknown graph", nullptr},
  };
  for (const Case &c : cases) EXPECT_EQ(perl(c.call), c.answer) << c.call;
  std::vector<std::string> made;
  for (const auto &entry : fs::directory_iterator(out.path())) made.push_back(entry.path().filename().string());
  // Directory order is not specified, so the names are sorted. Sorting goes by byte value, which
  // puts x.JPG and x.SVG before x.png. The exact list also shows that refused calls left no file.
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"v.vdx", "x.JPG", "x.SVG", "x.png", "x.vsd"}));
  EXPECT_TRUE(decodes(bytesOf(out.at("x.png")), true));
  EXPECT_TRUE(decodes(bytesOf(out.at("x.JPG")), false));
  const std::string svg = bytesOf(out.at("x.SVG"));
  EXPECT_TRUE(wellFormedXml(svg));
  // The names are looked for between tags, so they must be drawn text and not just part of an
  // attribute.
  EXPECT_NE(svg.find(">f<"), std::string::npos);
  EXPECT_NE(svg.find(">g<"), std::string::npos);
  for (const char *drawing : {"x.vsd", "v.vdx"}) {
    const std::string xml = bytesOf(out.at(drawing));
    EXPECT_TRUE(wellFormedXml(xml)) << drawing;
    EXPECT_NE(xml.find(">f<"), std::string::npos) << drawing;
    EXPECT_NE(xml.find(">g<"), std::string::npos) << drawing;
  }
  EXPECT_EQ(apiVisioUsed(), 1);
  // Assigning to an empty list counts the values returned, so this shows that visio_quit returns
  // none. The call still reaches the quit function once, as the next line checks.
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::visio_quit())"), "0");
  EXPECT_EQ(visioQuitCalls(), quits + 1);
}

// With no drawing program to be had, or a folder that does not exist, the script is told so.
TEST_F(ApiGraph, VisioDrawingsThatCannotBeMade) {
  // An earlier drawing in the same process may have set the flag, which would hide whether this
  // test sets it.
  apiVisioUsedSet(0);
  {
    VisioDouble visio;
    // Both ways to an application have to fail: with Attach alone refused, Start could still
    // supply one. The script gets neither injected message, just the general text.
    visio.FailCall("Attach", 1, 1, "none running", "");
    visio.FailCall("Start", 1, 2, "no program", "");
    visioAutomationSet(&visio);
    EXPECT_EQ(perl("no strict; Qorvex::Api::ent_draw($main, 'Invocation', '" + out.at("x.vsd") + "')"),
              "Unable to start Visio");
    // The double is a local of this block, so it must be unset before the block ends and leaves a
    // dangling pointer.
    visioAutomationSet(nullptr);
  }
  EXPECT_FALSE(fs::exists(out.at("x.vsd")));
  EXPECT_EQ(apiVisioUsed(), 0);
  const std::string missing = out.at("no/such/x.vsd");
  const std::string answer = perl("no strict; Qorvex::Api::ent_draw($main, 'Invocation', '" + missing + "')");
  // Searching backwards from position 0 tests for a beginning. The reason after the colon is left
  // open.
  EXPECT_EQ(answer.rfind("Unable to save " + missing + ": ", 0), 0u) << answer;
}

// A drawing-device plug-in "Box" and a graphviz plug-in "Calls" are graphs of every entity's list
// beside the views, drawn by ent_draw.
TEST_F(ApiGraph, PluginGraphsOfTheGraphList) {
  TempDir plugins;
  // This plug-in draws with fixed coordinates on whatever device it is given, so the size in
  // begin, 200 by 100, can be checked in the PNG below.
  writeFile(plugins.at("box.qpl"),
            "package GraphListBox;\n"
            "sub name { 'Box' } sub kind { 'Graph::Device' } sub base { 'Graph' } sub description { 'd' }\n"
            "sub default_active { 1 } sub test_entity { 1 }\n"
            "sub do_draw { my $d = shift; $d->begin(200, 100); my $c = $d->color('red');\n"
            "  $d->rectangle(10, 10, 190, 90, $d->pen($c), $d->color('yellow'));\n"
            "  $d->text(20, 40, 'boxed', $d->font('arial', 10), $c); $d->end }\n"
            "1;\n");
  // This plug-in draws nothing itself: it makes a node for the entity and an edge to each entity
  // it calls, so main should lead to f and g.
  writeFile(plugins.at("callers.qpl"),
            "package GraphListCalls; our @ISA = ('Qorvex::Graph::Gv');\n"
            "sub name { 'Calls' } sub kind { 'Graph::Gv' } sub base { 'Graph' } sub description { 'd' }\n"
            "sub default_active { 1 } sub test_entity { 1 }\n"
            "sub do_load { my ($self, $ent) = @_; my $me = $self->node($ent);\n"
            "  $self->edge($me, $self->node(Qorvex::Ent->new(Qorvex::Api::ref_ent($_)))) for $ent->refs('call') }\n"
            "1;\n");
  const char *dirs[] = {plugins.path().c_str()};
  // The folder has to be set before GraphList is built, since the list is expected to hold the
  // plug-ins' names.
  ScriptDirsSet(1, dirs);
  {
    // The block ends the list before the script draws, so the drawings below do not depend on this
    // one.
    GraphList list(dbEntity("main"));
    std::vector<std::string> names(list.Names(), list.Names() + list.Count());
    for (const char *name : {"Box", "Calls", "Invocation"})
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(list.KindOf("Calls"), GRAPH_KIND_GV_PLUGIN);
    EXPECT_EQ(list.KindOf("Box"), GRAPH_KIND_DEVICE_PLUGIN);
  }
  EXPECT_EQ(perl("no strict; Qorvex::Api::ent_draw($main, 'Calls', '" + out.at("c.svg") + "')"), "<undef>");
  const std::string callers = bytesOf(out.at("c.svg"));
  EXPECT_TRUE(wellFormedXml(callers));
  for (const char *name : {">main<", ">f<", ">g<"}) EXPECT_NE(callers.find(name), std::string::npos) << name;
  // The same plug-in is drawn to a bitmap and to SVG, which shows that its drawing code is
  // independent of the device.
  EXPECT_EQ(perl("no strict; Qorvex::Api::ent_draw($main, 'Box', '" + out.at("b.png") + "')"), "<undef>");
  EXPECT_EQ(perl("no strict; Qorvex::Api::ent_draw($main, 'Box', '" + out.at("b.svg") + "')"), "<undef>");
  const std::string png = bytesOf(out.at("b.png"));
  gdImagePtr image = gdImageCreateFromPngPtr(int(png.size()), const_cast<char *>(png.data()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(gdImageSX(image), 200);
  EXPECT_EQ(gdImageSY(image), 100);
  gdImageDestroy(image);
  const std::string svg = bytesOf(out.at("b.svg"));
  EXPECT_TRUE(wellFormedXml(svg));
  EXPECT_NE(svg.find(">boxed<"), std::string::npos);
  ScriptList(nullptr, 0, 0, nullptr);
  // The plug-in folder is temporary and goes at the end of the test, so the search path must not
  // keep naming it.
  ScriptDirsSet(0, nullptr);
}

}  // namespace
