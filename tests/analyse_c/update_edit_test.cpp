// An edit is never missed: a source edited again within the second of its analysis, to the same size,
// is analysed again by the next update (the stored times have whole seconds).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analyse_c/driver.h"
#include "project/c_settings.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

namespace fs = std::filesystem;

// The file's time is set a little ahead, so that its writing, its analysis and the edit fall in one
// second of the file system's clock however long the analysis takes: the worst case, an edit with
// the same size and the very same time.
TEST(UpdateEdit, AnEditInTheSecondOfTheAnalysisIsSeen) {
  DbFixture db{4};
  const std::string file = db.path("a.c");
  const auto second = fs::file_time_type::clock::now() + std::chrono::seconds(3);
  writeFile(file, "int name_0(void) { return 1; }\n");
  fs::last_write_time(file, second);
  const char *sources[] = {file.c_str(), nullptr};
  cProjSetSources(sources, 1);
  ASSERT_EQ(cProjWrite(), 0);
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  ASSERT_NE(dbEntity("name_0", "c function"), nullptr);
  for (int trial = 1; trial <= 20; trial++) {
    const std::string before = "name_" + std::to_string(trial - 1), after = "name_" + std::to_string(trial % 10);
    writeFile(file, "int " + after + "(void) { return 1; }\n");
    fs::last_write_time(file, second);
    int state = -1;
    EXPECT_EQ(cProjSourceState(file.c_str(), &state), QDB_P_CHANGED) << trial;
    ASSERT_EQ(qorcParse(HostLog::callback, 0, nullptr), 0);
    EXPECT_NE(dbEntity(after.c_str(), "c function"), nullptr) << trial;
    if (before != after) {
      EXPECT_EQ(dbEntity(before.c_str(), "c function"), nullptr) << trial;
    }
  }
  HostLog::clear();
}

}  // namespace
