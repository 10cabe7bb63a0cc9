// Graph displays and option strings: the option-string parser over an option
// set of the test's own (with "Level" beside "Levels"), the live list with its
// redraw guard, and SaveAs choosing the device by the extension.
#include "qgraph/graph_display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qgraph/raster_device.h"
#include "qgraph/svg_device.h"
#include "tests/base/test_support.h"
#include "tests/qgraph/recording_device.h"

namespace {

// Options with fixed value lists; Set records the values it was given.
class TableOptions : public GraphOptions {
 public:
  // names_ holds pointers into the strings of table_, so they are taken from the member after the
  // move and not from the parameter. table_ must not change afterwards, or the pointers would
  // dangle.
  explicit TableOptions(std::vector<std::pair<std::string, std::vector<std::string>>> table) : table_(std::move(table)) {
    for (auto &[name, values] : table_) names_.push_back(name.c_str());
    // Names returns a bare array without a count, so this null is what ends it for the reader.
    names_.push_back(nullptr);
  }
  // An option that was never set has no value, not an empty one. The pointer is good only until
  // the option is set again.
  const char *Value(const char *name) override {
    auto found = set.find(name);
    return found == set.end() ? nullptr : found->second.c_str();
  }
  void Set(const char *name, const char *value, int redraw) override {
    set[name] = value;
    // Adds up the redraw flags, so a single option set with a redraw during SetString would show
    // in the total.
    redraws += redraw;
  }
  const char *const *Names() override { return names_.data(); }
  // The list is rebuilt in a shared vector, so the result of one call is no longer valid after the
  // next. An unknown option and one without values both give a list holding just the closing null.
  const char *const *Values(const char *name) override {
    values_.clear();
    for (auto &[option, values] : table_)
      if (option == name)
        for (auto &v : values) values_.push_back(v.c_str());
    values_.push_back(nullptr);
    return values_.data();
  }

  std::map<std::string, std::string> set;
  int redraws = 0;

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> table_;
  std::vector<const char *> names_, values_;
};

TEST(GraphOptions, OptionStrings) {
  struct Case {
    const char *string;
    const char *error;  // null: applied
    std::map<std::string, std::string> set;
  };
  const std::vector<Case> cases = {
      {"lev=2", "non-unique option: lev", {}},
      {"level=2", nullptr, {{"Level", "2"}}},  // an exact name wins over the longer one it begins
      {"levels=3", nullptr, {{"Levels", "3"}}},
      {"LEVELS=1", nullptr, {{"Levels", "1"}}},
      {"x=1", "unknown option: x", {}},
      {"level", "no value for option: level", {}},
      {"level=", "no value for option: level", {}},
      {"level=9", "unknown value: 9", {}},
      {"level=2;;levels=3", "non-unique option: ", {{"Level", "2"}}},
      {" Level = 2 ; Levels = 3 ", nullptr, {{"Level", "2"}, {"Levels", "3"}}},
      {"Level=2;", nullptr, {{"Level", "2"}}},
      {" \t ", nullptr, {}},
      {";", "non-unique option: ", {}},  // the empty name begins every name
      {nullptr, nullptr, {}},
      {"mode=on", nullptr, {{"Mode", "On"}}},  // values too: the exact one wins
      {"mode=onl", nullptr, {{"Mode", "Only"}}},
      {"mode=o", "non-unique value: o", {}},
      {"mo=Off", nullptr, {{"Mode", "Off"}}},
      {"empty=x", "unknown value: x", {}},  // no value list: never set
      {"level=2;x=1;levels=3", "unknown option: x", {{"Level", "2"}}},
  };
  // Fresh options for each row, since SetString leaves its mark on them even when it fails.
  for (const Case &c : cases) {
    TableOptions options({{"Level", {"1", "2", "3"}},
                          {"Levels", {"1", "2", "3"}},
                          {"Mode", {"On", "Only", "Off"}},
                          {"Empty", {}}});
    // Null means the whole string was applied, and EXPECT_STREQ takes two nulls as equal.
    // Otherwise the text names the part at fault as it was typed, such as "lev", and not the
    // option it might have meant.
    const char *error = options.SetString(c.string);
    EXPECT_STREQ(error, c.error) << (c.string ? c.string : "null");
    // Settings are applied one by one and stop at the first error without being undone.
    // "level=2;x=1;levels=3" keeps Level at 2, fails on x and never reaches Levels.
    EXPECT_EQ(options.set, c.set) << (c.string ? c.string : "null");
    EXPECT_EQ(options.redraws, 0);
  }
}

TEST(GraphOptions, ProxyForwardsAndAnswersNullWithoutTarget) {
  TableOptions target({{"Level", {"1", "2"}}});
  GraphOptionsProxy proxy(&target);
  // "lev" is ambiguous in the table above but unique here, where Level stands alone. The value
  // ends up under the full name, which is how it is read back.
  EXPECT_EQ(proxy.SetString("lev=2"), nullptr);
  EXPECT_STREQ(proxy.Value("Level"), "2");
  EXPECT_STREQ(proxy.Names()[0], "Level");
  EXPECT_STREQ(proxy.Values("Level")[1], "2");
  // Without a target, Set does nothing and the queries give null. SetString must cope with the
  // null name list too, and reports the option as unknown.
  GraphOptionsProxy empty(nullptr);
  empty.Set("Level", "1", 1);
  EXPECT_EQ(empty.Value("Level"), nullptr);
  EXPECT_EQ(empty.Names(), nullptr);
  EXPECT_EQ(empty.Values("Level"), nullptr);
  EXPECT_STREQ(empty.SetString("Level=1"), "unknown option: Level");
}

// A display that logs its drawings and option changes; its drawing reports progress.
class LoggingDisplay : public GraphDisplay {
 public:
  LoggingDisplay(Graph::Device *device, std::string name, std::vector<std::string> *log)
      : GraphDisplay(device), name_(std::move(name)), log_(log) {}
  void Abort() override {}
  int AbortState() override { return -1; }
  // The clone writes to the same log under its own name, "a'" for "a", so its entries can be told
  // apart. The log has to outlive every display that shares it.
  GraphDisplay *Clone(Graph::Device *device) override { return new LoggingDisplay(device, name_ + "'", log_); }
  void Draw() override {
    log_->push_back("draw " + name_);
    // Gives a test a point inside the drawing: whatever a device hooks onto its progress runs
    // before Draw returns.
    device->Progress(50, "Draw Graph");
  }
  void OptionsChanged() override { log_->push_back("changed " + name_); }
  GraphOptions *OwnOptions() override { return nullptr; }

 private:
  std::string name_;
  std::vector<std::string> *log_;
};

TEST(GraphDisplay, LiveListReachesEveryDisplayUntilItIsDeleted) {
  std::vector<std::string> log;
  int ended = 0;
  auto *device = new RecordingDevice;
  device->ended = &ended;
  auto *a = new LoggingDisplay(device, "a", &log);
  // Displays join the live list when constructed, and the expected log relies on that order: a, b,
  // c.
  auto *b = new LoggingDisplay(new RecordingDevice, "b", &log);
  auto *c = new LoggingDisplay(new RecordingDevice, "c", &log);
  EXPECT_EQ(a->zoom, 100);
  // RedrawAll calls OptionsChanged on the displays and does not draw them itself, hence "changed"
  // and no "draw" in the log.
  GraphDisplay::RedrawAll();
  EXPECT_EQ(log, (std::vector<std::string>{"changed a", "changed b", "changed c"}));
  // Deleting takes the display out of the live list and also ends its device, which raises ended
  // to 1. A display left in the list would be called after its deletion by the next RedrawAll.
  delete a;
  EXPECT_EQ(ended, 1);
  log.clear();
  GraphDisplay::RedrawAll();
  EXPECT_EQ(log, (std::vector<std::string>{"changed b", "changed c"}));
  delete b;
  delete c;
}

TEST(GraphDisplay, RedrawFromInsideADrawingIsDropped) {
  std::vector<std::string> log;
  auto *device = new RecordingDevice;
  LoggingDisplay display(device, "a", &log);
  LoggingDisplay other(new RecordingDevice, "b", &log);
  // Asks for redraws in the middle of a drawing, of the same display and of another. The guard is
  // shared by all displays, so neither is logged. Without it, display would draw again from within
  // its own progress report and never finish.
  device->onProgress = [&](int, const char *) {
    display.Redraw();
    other.Redraw();
  };
  display.Redraw();
  EXPECT_EQ(log, (std::vector<std::string>{"draw a"}));
  display.Redraw();  // the guard is down again
  // One more entry and not more: the hook runs again during the second drawing, and its two calls
  // are dropped as before.
  EXPECT_EQ(log.size(), 2u);
}

TEST(GraphDisplay, OptionsIsAProxyOverTheOwnOptions) {
  std::vector<std::string> log;
  LoggingDisplay display(new RecordingDevice, "a", &log);
  // The proxy is returned even though this display has no options of its own; it then answers
  // null, as in the proxy test. Each caller owns what it gets and deletes it.
  GraphOptions *options = display.Options();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->Names(), nullptr);
  delete options;
}

TEST(GraphDisplay, SaveAsClonesOntoTheDeviceOfTheExtension) {
  TempDir dir;
  std::vector<std::string> log;
  LoggingDisplay display(new RecordingDevice, "a", &log);
  // The zoom goes to the display and on to its device, and the clones below have to take it over
  // in both places.
  display.SetZoom(150);
  EXPECT_EQ(display.device->GetZoom(), 150);
  struct Case {
    const char *name;
    bool svg;
  };
  // The extension is compared without case, so x.SVG is an SVG too; png and jpg share the raster
  // file device.
  for (const Case &c : {Case{"x.svg", true}, Case{"x.SVG", true}, Case{"x.png", false}, Case{"x.jpg", false}}) {
    GraphDisplay *clone = display.SaveAs(dir.at(c.name).c_str());
    ASSERT_NE(clone, nullptr) << c.name;
    // Both casts are checked, so each name must give exactly the one device type and not merely
    // avoid the other.
    EXPECT_EQ(dynamic_cast<Graph::Svg *>(clone->device) != nullptr, c.svg) << c.name;
    EXPECT_EQ(dynamic_cast<Graph::File *>(clone->device) != nullptr, !c.svg) << c.name;
    EXPECT_EQ(clone->zoom, 150) << c.name;
    EXPECT_EQ(clone->device->GetZoom(), 150) << c.name;
    // The clone belongs to the caller. It is deleted inside the loop, while the temporary folder
    // its file lies in still exists.
    delete clone;
  }
}

}  // namespace
