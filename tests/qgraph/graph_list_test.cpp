// The graph list with plug-ins supplied through registered doubles, the view
// option sets for the settings dialog, and views drawn by name end to end on
// the shipped view files into PNG and SVG files.
#include "qgraph/graph_list.h"

#include <expat.h>
#include <gd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "qgraph/view_display.h"
#include "qgraph/view_reader.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

// ---- plug-in doubles ----

class PluginOptions : public GraphOptions {
 public:
  // Answers "On" whatever the name and, with Set doing nothing, stays the same, so the tests tell
  // one set from another by its address alone.
  const char *Value(const char *) override { return "On"; }
  void Set(const char *, const char *, int) override {}
  const char *const *Names() override {
    static const char *const names[] = {"Flat", nullptr};
    return names;
  }
  const char *const *Values(const char *) override {
    static const char *const values[] = {"On", "Off", nullptr};
    return values;
  }
};

// Draws nothing and only remembers the name it was made with. The log is written by createDevice
// and createGv, so a Clone leaves no entry in Plugins::created.
class PluginDisplay : public GraphDisplay {
 public:
  PluginDisplay(Graph::Device *device, std::string name_) : GraphDisplay(device), name(std::move(name_)) {}
  void Abort() override {}
  int AbortState() override { return -1; }
  GraphDisplay *Clone(Graph::Device *device) override { return new PluginDisplay(device, name); }
  void Draw() override {}
  GraphOptions *OwnOptions() override { return nullptr; }
  std::string name;
};

// The functions in kDoubles take no context argument, so what they answer and what they log sits
// here and is reached through the plugins pointer.
struct Plugins {
  std::vector<const char *> device = {nullptr}, gv = {nullptr};  // null-terminated names
  std::vector<std::string> created;                               // "<kind> <name>"
  std::vector<const char *> optionNames;
  std::vector<GraphOptions *> optionSets;
  PluginOptions gvOptions[2];
};
// Set only while a WithPlugins lives; the doubles use it without a null check.
Plugins *plugins = nullptr;

GraphDisplay *createDevice(Graph::Device *device, const char *name, QdbEntity *) {
  plugins->created.push_back(std::string("device ") + name);
  return new PluginDisplay(device, name);
}
GraphDisplay *createGv(Graph::Device *device, const char *name, QdbEntity *) {
  plugins->created.push_back(std::string("gv ") + name);
  return new PluginDisplay(device, name);
}
const char *const *listDevice(QdbEntity *) { return plugins->device.data(); }
const char *const *listGv(QdbEntity *) { return plugins->gv.data(); }
// Leaves both output pointers as they are, so the caller has to go by the count of 0.
int noOptions(const char *const **, GraphOptions *const **) { return 0; }
int gvOptions(const char *const **names, GraphOptions *const **sets) {
  *names = plugins->optionNames.data();
  *sets = plugins->optionSets.data();
  // The terminator is not counted: {"Gv Graph", "Calls", nullptr} gives 3 - 1 = 2. The vector must
  // hold at least that terminator, or the result is -1.
  return int(plugins->optionNames.size()) - 1;
}
int testDevice(const char *, QdbEntity *) { return 1; }
// Unlike testDevice, this depends on the entity, so a test can see whether the list passes its
// entity on.
int testGv(const char *, QdbEntity *entity) { return entity ? 1 : 0; }

const GraphPluginDisplays kDoubles = {createDevice, listDevice, noOptions, testDevice,
                                      createGv,     listGv,     gvOptions, testGv};

// Registers the doubles with the names given for the test's length.
class WithPlugins {
 public:
  // The caller gives bare names and the terminators are added here, so an empty list becomes
  // {nullptr}. The vectors must not grow afterwards, since the doubles hand out their data()
  // pointers.
  WithPlugins(std::vector<const char *> device, std::vector<const char *> gv) {
    state.device = std::move(device);
    state.device.push_back(nullptr);
    state.gv = std::move(gv);
    state.gv.push_back(nullptr);
    // Entry i of optionNames belongs to entry i of optionSets. The names are not in alphabetical
    // order, so AllOptions has to move each set along with its name.
    state.optionNames = {"Gv Graph", "Calls", nullptr};
    state.optionSets = {&state.gvOptions[0], &state.gvOptions[1], nullptr};
    plugins = &state;
    graphPluginDisplaysSet(&kDoubles);
  }
  ~WithPlugins() {
    // Unregister first: once plugins is null, a call into a registered double would dereference
    // null.
    graphPluginDisplaysSet(nullptr);
    plugins = nullptr;
  }
  Plugins state;
};

std::vector<std::string> namesOf(const GraphList &list) {
  std::vector<std::string> out;
  for (const char *const *n = list.Names(); n && *n; n++) out.push_back(*n);
  return out;
}

// main calls a; the test views "Calls" and "Callers" start at functions.
struct Graphs : TreeFixture {
  Graphs() : TreeFixture({"main", "a"}, {{"main", "a"}}) {}
};

TEST(GraphList, PluginsAndViewsMergeByNameWithoutCase) {
  Graphs t;
  // Seven names come in and five remain: the gv "CALLS" replaces the view "Calls", and the device
  // "Shape" beats the gv "shape". Ignoring case puts "Callers" before "CALLS", as e sorts before
  // s; by character code "CALLS" would come first.
  WithPlugins with({"Shape", "zeta"}, {"CALLS", "shape", "Gv Graph"});
  GraphList list(dbEntity("main"));
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Callers", "CALLS", "Gv Graph", "Shape", "zeta"}));
  EXPECT_EQ(list.Count(), 5);
  struct Case {
    const char *name;
    int kind;
  };
  for (const Case &c : {Case{"calls", GRAPH_KIND_GV_PLUGIN}, Case{"Calls", GRAPH_KIND_GV_PLUGIN},
                        Case{"callers", GRAPH_KIND_VIEW}, Case{"SHAPE", GRAPH_KIND_DEVICE_PLUGIN},
                        Case{"Gv Graph", GRAPH_KIND_GV_PLUGIN}, Case{"nothing", 0}, Case{nullptr, 0}})
    EXPECT_EQ(list.KindOf(c.name), c.kind) << (c.name ? c.name : "null");
  EXPECT_EQ(list.Test("callers"), 1);
  EXPECT_EQ(list.Test("calls"), 1);
  EXPECT_EQ(list.Test("nothing"), 0);
  // The lookup ignores case, and the plug-in gets the name as it was asked for: "calls" is logged,
  // not the listed "CALLS".
  std::unique_ptr<GraphDisplay> gv(list.Create("calls", new RecordingDevice));
  std::unique_ptr<GraphDisplay> device(list.Create("shape", new RecordingDevice));
  EXPECT_EQ(with.state.created, (std::vector<std::string>{"gv calls", "device shape"}));
  std::unique_ptr<GraphDisplay> view(list.Create("CALLERS", new RecordingDevice));
  EXPECT_NE(dynamic_cast<ViewDisplay *>(view.get()), nullptr);
}

TEST(GraphList, WithoutAnEntityOnlyPlugins) {
  Graphs t;
  WithPlugins with({"Shape"}, {"Gv Graph"});
  GraphList list(nullptr);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Gv Graph", "Shape"}));
  EXPECT_EQ(list.Test("Gv Graph"), 0);  // the double applies only to entities
  // No entity gives an array holding just the terminator, not a null pointer, so it may be indexed
  // at once.
  EXPECT_EQ(graphListViewNames(nullptr)[0], nullptr);
}

TEST(GraphList, UnregisteredPluginsAreNone) {
  Graphs t;
  GraphList list(dbEntity("main"));
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Callers", "Calls"}));
  EXPECT_TRUE(namesOf(GraphList(nullptr)).empty());
  const char *const *names = nullptr;
  GraphOptions *const *sets = nullptr;
  EXPECT_EQ(GraphList::AllOptions(&names, &sets), 2);
}

TEST(GraphList, CreateOfAnUnknownNameDeletesTheDevice) {
  Graphs t;
  WithPlugins with({}, {"Gv Graph"});
  GraphList list(dbEntity("main"));
  // The counter belongs to the test, so it can still be read after the device is gone. Both
  // devices add to it: 1 after the first refusal, 2 after the second.
  int ended = 0;
  auto *device = new RecordingDevice;
  device->ended = &ended;
  EXPECT_EQ(list.Create("Unknown", device), nullptr);
  EXPECT_EQ(ended, 1);
  // Takes the table away while the WithPlugins still lives; its destructor then unregisters a
  // second time. The list made next no longer knows "Gv Graph", so Create refuses it like an
  // unknown name.
  graphPluginDisplaysSet(nullptr);
  GraphList plain(dbEntity("main"));
  device = new RecordingDevice;
  device->ended = &ended;
  EXPECT_EQ(plain.Create("Gv Graph", device), nullptr);
  EXPECT_EQ(ended, 2);
}

TEST(GraphList, AllOptionsGivesFreshArraysEachCall) {
  TreeFixture t({"main"}, {}, 3,
                (std::string(kTreeViews) + "OPTION \"Secret\" [Hidden] = \"On\";\n"
                                           "OPTION \"Scale\" = \"10pt\" { FontSize: 10; }\n"
                                           "OPTION \"Scale\" = \"12pt\" { FontSize: 12; }\n"
                                           "Tree VIEW \"Hidden\" { StartEntity: c function; Relation: c call; }\n")
                    .c_str());
  WithPlugins with({"Shape"}, {});
  const char *const *names = nullptr;
  GraphOptions *const *sets = nullptr;
  // The second round must give the same result as the first, so nothing may pile up between calls.
  for (int call = 0; call < 2; call++) {
    const int count = GraphList::AllOptions(&names, &sets);
    std::vector<std::string> got;
    for (int i = 0; i < count; i++) got.push_back(names[i]);
    // "Shape" is missing because the device plug-ins offer no option sets here.
    EXPECT_EQ(got, (std::vector<std::string>{"Callers", "Calls", "Gv Graph", "Hidden"}));
    EXPECT_EQ(names[count], nullptr);
    EXPECT_EQ(sets[count], nullptr);
    EXPECT_EQ(sets[1], &with.state.gvOptions[1]);  // the plug-in's "Calls" hides the view's
    EXPECT_EQ(sets[2], &with.state.gvOptions[0]);
    GraphOptions *hidden = sets[3];
    std::vector<std::string> optionNames;
    for (const char *const *n = hidden->Names(); n && *n; n++) optionNames.push_back(*n);
    // Neither "Secret", marked hidden, nor "Scale" is listed, yet Value still answers for "Scale"
    // with the first of its two settings.
    EXPECT_EQ(optionNames, (std::vector<std::string>{"Duplicates", "Layout", "Level", "Virtual"}));
    EXPECT_STREQ(hidden->Value("Scale"), "10pt");
    hidden->Set("Scale", "12pt", 1);  // defaults are edited elsewhere
    EXPECT_STREQ(hidden->Value("Scale"), "10pt");
    std::vector<std::string> values;
    for (const char *const *v = hidden->Values("Level"); v && *v; v++) values.push_back(*v);
    EXPECT_EQ(values, (std::vector<std::string>{"All Levels", "1 Level", "2 Levels"}));
    EXPECT_EQ(hidden->Values("Nothing")[0], nullptr);
  }
}

// ---- end to end on the shipped views ----

std::string svgText(const std::string &path, bool *wellFormed) {
  struct Reader {
    std::string text;
  } reader;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &reader);
  // Expat may deliver one text in several pieces, so the handler appends. It captures nothing, as
  // a C callback needs, and gets the Reader through the user data.
  XML_SetCharacterDataHandler(parser, [](void *user, const XML_Char *s, int n) {
    static_cast<Reader *>(user)->text.append(s, size_t(n));
  });
  std::string content;
  // A file that can't be opened leaves content empty, which the check below reports as not
  // well-formed without calling the parser.
  if (FILE *f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
    std::fclose(f);
  }
  *wellFormed = !content.empty() && XML_Parse(parser, content.data(), int(content.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return reader.text;
}

TEST(GraphList, ShippedViewsDrawnByNameIntoPngAndSvg) {
  zothomeSet(QORVEX_BUILD_HOME);
  DbFixture db(3);
  db.begin();
  db.file("calls.c", "c code file");
  QdbWEntity *f = db.entity("compute", "c function");
  QdbWEntity *callee = db.entity("helper", "c function");
  std::vector<std::string> callers = {"caller_one", "caller_two", "caller_three"};
  for (size_t i = 0; i < callers.size(); i++) db.ref(db.entity(callers[i].c_str(), "c function"), f, "c call", int(i) + 1);
  db.ref(f, callee, "c call", 10);
  db.endFile();
  db.end();
  kindSignalDbOpen();
  configForgetLanguages();
  ASSERT_EQ(configLoadForLanguages(), 0);

  GraphList list(dbEntity("compute"));
  EXPECT_EQ(list.KindOf("Callby"), GRAPH_KIND_VIEW);
  EXPECT_EQ(list.KindOf("Invocation"), GRAPH_KIND_VIEW);

  TempDir out;
  const std::string png = out.at("x.png"), svg = out.at("x.svg");
  std::unique_ptr<GraphDisplay> display(list.CreateOnFile("Callby", png.c_str()));
  ASSERT_NE(display, nullptr);
  std::unique_ptr<GraphOptions> options(display->Options());
  // A null result means the setting was taken. The short "2" selects the full value "2 Levels".
  EXPECT_EQ(options->SetString("Level=2"), nullptr);
  EXPECT_STREQ(options->Value("Level"), "2 Levels");
  display->Redraw();
  int width = 0, height = 0;
  diagSize(static_cast<ViewDisplay *>(display.get())->State()->diagram, &width, &height);
  // The display is still open here, so Redraw alone must have completed the PNG.
  FILE *file = std::fopen(png.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  gdImagePtr image = gdImageCreateFromPng(file);
  std::fclose(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(gdImageSX(image), width);
  EXPECT_EQ(gdImageSY(image), height);
  gdImageDestroy(image);

  std::unique_ptr<GraphDisplay> clone(display->SaveAs(svg.c_str()));
  ASSERT_NE(clone, nullptr);
  clone->Redraw();
  clone.reset();  // closes the file
  bool wellFormed = false;
  const std::string text = svgText(svg, &wellFormed);
  EXPECT_TRUE(wellFormed);
  for (const std::string &caller : callers) EXPECT_NE(text.find(caller), std::string::npos) << caller << " in " << text;
  // The display refers to a diagram, so it goes before the diagram list is cleared.
  display.reset();
  diagListClear();
  configForgetLanguages();
}

}  // namespace
