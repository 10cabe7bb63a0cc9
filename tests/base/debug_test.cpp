#include "base/debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// Runs debugArgs over a command line; returns what is left, checking the null behind it.
std::vector<std::string> scan(std::vector<const char *> args) {
  std::vector<char *> argv;
  for (const char *a : args) argv.push_back(const_cast<char *>(a));
  argv.push_back(const_cast<char *>("sentinel"));
  int argc = static_cast<int>(args.size());
  debugArgs(&argc, argv.data());
  std::vector<std::string> left(argv.begin(), argv.begin() + argc);
  if (argc < static_cast<int>(args.size())) {
    EXPECT_EQ(argv[argc], nullptr);
  }
  return left;
}

int bound(const char *module, const char *name, int initial = 0) {
  static auto *variables = new std::deque<int>;  // bound variables live as long as the table
  int &v = variables->emplace_back(initial);
  debugSwitch(module, name, DEBUG_BOOL, &v);
  return v;
}

// The table is process-wide: each case uses module names of its own.

TEST(DebugArgs, RemovesSettingsAndKeepsTheRest) {
  using V = std::vector<std::string>;
  EXPECT_EQ(scan({"prog", "-debug", "mem:trace", "file.c"}), (V{"prog", "file.c"}));
  EXPECT_EQ(bound("mem", "trace"), 1);
  EXPECT_EQ(scan({"prog", "-ZotDebug", "a1:x", "-DEBUG", "a1:y=off", "f"}), (V{"prog", "f"}));
  EXPECT_EQ(scan({"prog", "a", "-DEBUG"}), (V{"prog", "a"}));  // a lone last flag records nothing
  EXPECT_EQ(scan({"prog", "-DEBUGX", "a"}), (V{"prog", "-DEBUGX", "a"}));
  EXPECT_EQ(scan({"-DEBUG", "a2:z"}), (V{"-DEBUG", "a2:z"}));  // the program name is never a flag
  EXPECT_EQ(bound("a2", "z"), 0);
}

TEST(DebugArgs, ValuesAndBooleanWords) {
  struct Case {
    const char *setting;
    const char *module;
    const char *name;
    int initial;
    int expected;
  };
  const Case cases[] = {
      {"b1:s", "b1", "s", 0, 1},            // no value means on
      {"b1:t=YES", "b1", "t", 0, 1},        {"b1:u=true", "b1", "u", 0, 1},
      {"b1:v=1", "b1", "v", 0, 1},          {"b1:w=Off", "b1", "w", 1, 0},
      {"b1:x=no", "b1", "x", 1, 0},         {"b1:y=FALSE", "b1", "y", 1, 0},
      {"b1:z=0", "b1", "z", 1, 0},          {"b1:stats=maybe", "b1", "stats", 5, 5},
      {"B1:MixedCase", "b1", "mixedcase", 0, 1},  // names match without regard to case
      {"nocolon", "nocolon", "", 0, 0},     // no ":" records nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.setting);
    scan({"prog", "-DEBUG", c.setting});
    EXPECT_EQ(bound(c.module, c.name, c.initial), c.expected);
  }
}

TEST(DebugSwitch, LateSettingsReachBoundVariables) {
  static int v = 0;
  debugSwitch("c1", "late", DEBUG_BOOL, &v);
  EXPECT_EQ(v, 0);
  scan({"p", "-debug", "c1:late"});
  EXPECT_EQ(v, 1);
  scan({"p", "-debug", "c1:late=off"});
  EXPECT_EQ(v, 0);
  // A second binding moves the switch to the new variable.
  static int w = 0;
  debugSwitch("c1", "late", DEBUG_BOOL, &w);
  scan({"p", "-debug", "c1:late=on"});
  EXPECT_EQ(w, 1);
  EXPECT_EQ(v, 0);
}

TEST(DebugSwitch, AllReachesBoundAndLaterModules) {
  static int before = 0;
  debugSwitch("d1", "dtrace", DEBUG_BOOL, &before);
  scan({"p", "-debug", "ALL:dtrace"});
  EXPECT_EQ(before, 1);
  EXPECT_EQ(bound("d2", "dtrace"), 1);
  EXPECT_EQ(bound("d2", "other"), 0);
  // A second ALL setting reaches every module again.
  scan({"p", "-debug", "all:dtrace=off"});
  EXPECT_EQ(before, 0);
  EXPECT_EQ(bound("d3", "dtrace", 1), 0);
  // "ALL" is never bound.
  EXPECT_EQ(bound("all", "dtrace", 7), 7);
  EXPECT_EQ(bound("Alpha", "all", 7), 7);
}

TEST(DebugSwitch, EnvironmentSetsUnboundSwitches) {
  setenv("DEBUG_e1_trace", "0", 1);  // the value is not read: existence turns it on
  EXPECT_EQ(bound("e1", "trace"), 1);
  setenv("DEBUG_E2_TRACE", "", 1);  // looked up as spelled, then in upper case
  EXPECT_EQ(bound("e2", "trace"), 1);
  // A recorded setting comes first.
  setenv("DEBUG_e3_trace", "1", 1);
  scan({"p", "-debug", "e3:trace=off"});
  EXPECT_EQ(bound("e3", "trace", 1), 0);
  EXPECT_EQ(bound("e4", "trace"), 0);
}

TEST(DebugSwitch, ManySettingsAndLongNamesStayInBounds) {
  std::vector<std::string> settings;
  for (int i = 0; i < 500; ++i) settings.push_back("unknown" + std::to_string(i) + ":sw=on");
  for (const std::string &s : settings) scan({"p", "-debug", s.c_str()});
  const std::string longModule(300, 'm');
  const std::string setting = longModule + ":" + std::string(400, 's') + "=" + std::string(300, 'v');
  scan({"p", "-debug", setting.c_str()});
  scan({"p", "-debug", "f1:after"});
  EXPECT_EQ(bound("f1", "after"), 1);
  // Names are cut to 250 characters before they are compared.
  const std::string cutModule = std::string(250, 'm') + "different tail";
  const std::string cutSwitch = std::string(250, 's') + "x";
  scan({"p", "-debug", (longModule + ":" + std::string(400, 's') + "=on").c_str()});
  EXPECT_EQ(bound(cutModule.c_str(), cutSwitch.c_str()), 1);
}

}  // namespace
