// Drawing-device plug-ins on the recording device: what the package's
// functions hand the device, how they refuse bad arguments, which plug-ins
// the graph list is offered, and objects kept past their device.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qperl/graph_device_display.h"
#include "qperl/script_catalog.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qperl/perl_test.h"

namespace {

// Also logs the font of every text: family, size and style flags.
class FontRecordingDevice : public RecordingDevice {
 public:
  // Each text leaves two entries, the font first and then the base class's own TextOut entry, so a
  // case with one text expects a pair such as "Font arial 10 3", "TextOut 1 2 x null".
  void TextOut(int x, int y, Text *text, Color *background) override {
    Font *font = text->GetFont();
    calls.push_back("Font " + std::string(font->GetName()) + Numbers({font->GetSize(), font->GetStyle()}));
    RecordingDevice::TextOut(x, y, text, background);
  }
};

// A plug-in named "Box" whose do_draw runs $main::code with the device in $d and keeps what died in
// $main::died; its tests answer $main::global and $main::ent.
const char kBox[] =
    "package DeviceTestBox;\n"
    "sub name { 'Box' } sub kind { 'Graph::Device' } sub base { 'Graph' } sub description { 'd' }\n"
    "sub default_active { 1 }\n"
    "sub test_global { $main::global } sub test_entity { $main::ent }\n"
    "sub do_draw { my $d = shift; $main::died = ''; eval $main::code; $main::died = $@ }\n"
    "1;\n";

// Each test gets a temporary folder as its script directory, with box.qpl in it. Tests add further
// plug-ins to the same folder, and draw() runs a piece of Perl through Box and hands back what the
// device saw.
class DevicePlugins : public PerlTest {
 protected:
  TempDir dir;
  void SetUp() override {
    PerlTest::SetUp();
    writeFile(dir.at("box.qpl"), kBox);
    const char *dirs[] = {dir.path().c_str()};
    ScriptDirsSet(1, dirs);
  }
  // The script directory is a process-wide setting while the folder belongs to the fixture, so it
  // has to be withdrawn here, before the folder goes with the fixture.
  void TearDown() override {
    ScriptList(nullptr, 0, 0, nullptr);
    ScriptDirsSet(0, nullptr);
  }

  // Draws "Box" running the code on a recording device at the zoom: the drawing calls and what died.
  std::pair<std::vector<std::string>, std::string> draw(const std::string &code, int zoom = 100) {
    // The code travels as a quoted Perl string and is compiled later by the eval in do_draw, so
    // even a syntax error ends up in $main::died. The closing 1 keeps the code itself from being
    // the value of the statement.
    perl("$main::code = " + perlQuoted(code) + "; 1");
    auto *device = new FontRecordingDevice;
    std::unique_ptr<GraphDisplay> display(GraphDeviceDisplayCreate(device, "Box", nullptr));
    display->SetZoom(zoom);
    display->Draw();
    // The log is copied while the display is still alive, since the test has no hold of its own on
    // the device. NewText entries are left out, so the cases need not list them.
    std::vector<std::string> calls;
    for (const std::string &call : device->calls)
      if (call.rfind("NewText", 0) != 0) calls.push_back(call);
    // do_draw clears $main::died before it runs the code, so this is the death of the present
    // drawing, or an empty string when nothing died.
    return {calls, perl("$main::died")};
  }
};

TEST_F(DevicePlugins, ResourcesAndPrimitivesReachTheDevice) {
  const std::string red = "my $c = $d->color('red'); my $p = $d->pen($c);";
  struct Case {
    std::string code;
    std::vector<std::string> calls;
  };
  // The rows also fix the defaults: a font without a size gets 12, a pen without style and width
  // is logged as 0 and 1. An unknown style word such as 'Underline' counts as no style instead of
  // dying. A rectangle's radius may be left out before the pen and is then 0. Three polygon points
  // arrive as four, because the first is repeated at the end to close the shape.
  const Case cases[] = {
      {"my $f = $d->font('arial', 10, 'bolditalic'); $d->text(1, 2, 'x', $f, $d->color('red'));",
       {"Font arial 10 3", "TextOut 1 2 x null"}},
      {"my $f = $d->font('arial', 10, 'Underline'); $d->text(1, 2, 'x', $f, $d->color('red'));",
       {"Font arial 10 0", "TextOut 1 2 x null"}},
      {"my $f = $d->font('arial'); $d->text(1, 2, 'x', $f, $d->color('red'));", {"Font arial 12 0", "TextOut 1 2 x null"}},
      {red + "$d->line([0, 0, 5, 5], $p);", {"Polyline 2 [0,0 5,5] pen(red,0,1)"}},
      {"my $p = $d->pen($d->color(0, 0, 255), 'DOTTED', 3); $d->line([1, 2, 3, 4], $p);",
       {"Polyline 2 [1,2 3,4] pen(#0000FF,2,3)"}},
      {red + "$d->rectangle(0, 0, 10, 10, 4, $p);", {"Rectangle 0 0 10 10 4 pen(red,0,1) null"}},
      {red + "$d->rectangle(0, 0, 10, 10, $p, $d->color('blue'));", {"Rectangle 0 0 10 10 0 pen(red,0,1) blue"}},
      {red + "$d->rectangle(0, 0, 10, 10, 4, $p, $d->color('blue'));", {"Rectangle 0 0 10 10 4 pen(red,0,1) blue"}},
      {red + "$d->ellipse(5, 6, 2, 3, $p);", {"Ellipse 5 6 2 3 pen(red,0,1) null"}},
      {red + "$d->polygon([0, 0, 4, 0, 4, 4], $p, $d->color('green'));",
       {"Polygon 4 [0,0 4,0 4,4 0,0] pen(red,0,1) green"}},
  };
  for (const Case &c : cases) {
    auto [calls, died] = draw(c.code);
    EXPECT_EQ(died, "") << c.code;
    EXPECT_EQ(calls, c.calls) << c.code;
  }
}

TEST_F(DevicePlugins, WrongArgumentsDieWithTheUsage) {
  const std::string red = "my $c = $d->color('red'); my $p = $d->pen($c);";
  const char kRectangle[] = "Usage: rectangle(device,x1,y1,x2,y2[,radius],pen [,bgcolor])";
  const char kLine[] = "Usage: line(device,array (x,y),pen)";
  const char kPolygon[] = "Usage: polygon(device,array (x,y),pen [,bgcolor])";
  struct Case {
    std::string code, died;
  };
  // Coordinates must be an array reference of even length: three or five numbers, a plain 7 and a
  // hash are refused alike. An argument of the wrong class gets another message, "invalid pen"
  // instead of the usage, and the last row calls end as a plain function to pass something that is
  // no device.
  const Case cases[] = {
      {"$d->color(1, 2);", "Usage: color(device,name or r,g,b)"},
      {red + "$d->rectangle(0, 0, 10, 10, 4);", kRectangle},
      {red + "$d->line([0, 0, 5], $p);", kLine},
      {red + "$d->line(7, $p);", kLine},
      {red + "$d->polygon([0, 0, 5, 5, 1], $p);", kPolygon},
      {red + "$d->polygon({}, $p);", kPolygon},
      {"$d->begin(1);", "Usage: begin(device,width,height)"},
      {"$d->end(1);", "Usage: end(device)"},
      {"$d->line([0, 0, 1, 1], $d->color('red'));", "Qorvex::Graph::Device::line: invalid pen"},
      {"Qorvex::Graph::Device::end(\\1);", "Qorvex::Graph::Device::end: invalid device"},
  };
  for (const Case &c : cases) {
    auto [calls, died] = draw(c.code);
    // Perl adds the place to the message, so the comparison covers just the length of the expected
    // text.
    EXPECT_EQ(died.substr(0, c.died.size()), c.died) << c.code;
    // Making the colour and pen leaves no entry in the log, so an empty list proves that the
    // refused call drew nothing.
    EXPECT_EQ(calls, std::vector<std::string>{}) << c.code;
  }
}

TEST_F(DevicePlugins, ADrawingIsScaledByTheZoomInItsOrder) {
  auto [calls, died] = draw(
      "$d->begin(200, 100); my $c = $d->color('red');"
      "$d->rectangle(10, 10, 50, 30, $d->pen($c), $d->color('blue'));"
      "$d->line([0, 0, 100, 50], $d->pen($c, 'dashed'));"
      "$d->text(20, 40, 'hi', $d->font('arial', 10), $c); $d->end;",
      200);
  EXPECT_EQ(died, "");
  // At zoom 200 coordinates double, and so does the font size, 10 to 20, while the pen width stays
  // 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"BeginDrawing 400 200 grey 0 0", "Rectangle 20 20 100 60 0 pen(red,0,1) blue",
                                             "Polyline 2 [0,0 200,100] pen(red,1,1)", "Font arial 20 0",
                                             "TextOut 40 80 hi null", "EndDrawing"}));
}

TEST_F(DevicePlugins, ObjectsKeptPastTheirDeviceAreInvalid) {
  // The display and its device end when draw() returns, but the three Perl globals still hold
  // their objects.
  draw("$main::dev = $d; $main::pen = $d->pen($d->color('red')); $main::font = $d->font('arial');");
  struct Case {
    const char *code, *died;
  };
  // The pen in the first row is stale as well, yet the device is what gets reported: it is checked
  // first.
  const Case cases[] = {
      {"Qorvex::Graph::Device::line($main::dev, [0, 0, 1, 1], $main::pen)", "Qorvex::Graph::Device::line: invalid device"},
      {"Qorvex::Graph::Device::color($main::dev, 'red')", "Qorvex::Graph::Device::color: invalid device"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(perl(std::string("eval { ") + c.code + " }; $@ =~ s/ at .*//s; $@"), c.died) << c.code;
  // Kept resources are forgotten with the device: a new device's drawing refuses them.
  auto [calls, died] = draw("$d->line([0, 0, 1, 1], $main::pen);");
  // 40 is the length of the expected text; the rest of the message is the place Perl adds.
  EXPECT_EQ(died.substr(0, 40), "Qorvex::Graph::Device::line: invalid pen");
}

// Answers 1 and 0 both put a plug-in on the list, while -1 or a death keeps it off.
// GraphDeviceDisplayTest is stricter: it gives 1 for an answer of 1 and 0 for the others, a
// missing name included.
TEST_F(DevicePlugins, TheGraphListIsOfferedWhatTheTestsAnswer) {
  writeFile(dir.at("one.qpl"), testedPlugin("DeviceTestOne", "one", "Graph::Device", "1"));
  writeFile(dir.at("zero.qpl"), testedPlugin("DeviceTestZero", "Zero", "Graph::Device", "0"));
  writeFile(dir.at("never.qpl"), testedPlugin("DeviceTestNever", "never", "Graph::Device", "-1"));
  writeFile(dir.at("dies.qpl"), testedPlugin("DeviceTestDies", "dies", "Graph::Device", "die 'no'"));
  std::filesystem::create_directories(dir.at("sub"));
  // This name equals "one" but for its case and sits in a subfolder, so the test covers both the
  // search below the directory and the dropping of duplicates.
  writeFile(dir.at("sub/alpha.qpl"), testedPlugin("DeviceTestAlpha", "ONE", "Graph::Device", "1"));
  // Box answers with this global, so without it the plug-in would not give the 1 expected below.
  perl("$main::global = 1");
  std::vector<std::string> names;
  for (const char *const *n = GraphDeviceDisplayList(nullptr); *n; ++n) names.push_back(*n);
  EXPECT_EQ(names, (std::vector<std::string>{"Box", "ONE", "Zero"}));  // of equal names, the catalog list's first
  struct Case {
    const char *name;
    int applies;
  };
  const Case cases[] = {{"Box", 1}, {"one", 1}, {"Zero", 0}, {"never", 0}, {"dies", 0}, {"missing", 0}};
  for (const Case &c : cases) EXPECT_EQ(GraphDeviceDisplayTest(c.name, nullptr), c.applies) << c.name;
  const char *const *optionNames = nullptr;
  EXPECT_EQ(GraphDeviceDisplayOptions(&optionNames, nullptr), 0);
  EXPECT_EQ(optionNames, nullptr);
}

}  // namespace
