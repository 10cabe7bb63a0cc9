/*
 * Picks recorded messages by code, counts the database's update events and prepares the folder
 * that each test of an Ada run starts from.
 */
#include "tests/ada/front/run_messages.h"

#include <filesystem>

#include "ada/front/front_services.h"
#include "project/database_services.h"
#include "qdb/index/db.h"

// The code must be followed by a space or be the whole message, so asking for 5 does not pick "50
// ...". The order of the messages is kept.
std::vector<std::string> messagesOfCodes(const std::vector<std::string> &all, std::initializer_list<int> codes) {
  std::vector<std::string> out;
  for (const std::string &m : all)
    for (int code : codes)
      if (m.rfind(std::to_string(code) + " ", 0) == 0 || m == std::to_string(code)) out.push_back(m);
  return out;
}

// One count for the whole process, which nothing in the fixture sets back to zero between tests.
UpdateEvents updateEvents;

void updateEventsListener(int event) {
  if (event == 4) updateEvents.begun++;
  if (event == 5) updateEvents.ended++;
}

// The services are supplied before qdb_Init, and the listener is added once the database layer is
// up.
void AdaRunTest::SetUpTestSuite() {
  qdb_pServicesSupply();
  adafront_ServicesSupply();
  qdb_Init(nullptr);
  qdbListenerAdd(updateEventsListener);
}

void AdaRunTest::SetUp() {
  std::filesystem::create_directories(dir.at("std"));
  writeOldFile(dir.at("std/standard.ads"), "package Standard is type Integer is range -100 .. 100; end Standard;\n");
  // Called last, so an override finds the Standard folder already written.
  reset();
}
