// What the tests of an Ada run share: the messages a recording callback kept
// ("<code> ..."), picked by their codes, the database's update events counted
// by a listener, and a fixture that starts the layers once for a suite and
// writes a Standard folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/base/test_support.h"

std::vector<std::string> messagesOfCodes(const std::vector<std::string> &all, std::initializer_list<int> codes);

struct UpdateEvents {
  int begun = 0, ended = 0;
};
extern UpdateEvents updateEvents;
void updateEventsListener(int event);  // for qdbListenerAdd

// Before each test: std/standard.ads (a small package Standard) in the test's folder, then reset().
class AdaRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();  // the services supplied, the database layer started, the listener added
  void SetUp() override;
  virtual void reset() {}
  TempDir dir;
  std::string db = dir.at("ada.qdb");
};
