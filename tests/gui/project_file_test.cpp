// The edition's identity, the database status texts and the New Project
// file, its selector and questions answered by script.
#include "gui/project_file.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <filesystem>

#include "base/mem.h"
#include "gui/edition.h"
#include "qdb/index/db.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

// Creating a database returns 0 on success and does not make missing parent folders, so the last
// path fails.
TEST(Edition, Identity) {
  EXPECT_STREQ(appEditionTitle(), "Folivant for C++");
  EXPECT_STREQ(appBaseName(), "folivant_c");
  EXPECT_STREQ(appProjectExtension(), ".qdc");
  EXPECT_STREQ(appProjectWildcard(), "*.qdc");
  TempDir dir;
  EXPECT_EQ(appProjectDbCreate(dir.at("p.qdc").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.at("p.qdc")));
  EXPECT_NE(appProjectDbCreate(dir.at("missing/p.qdc").c_str()), 0);
}

// Statuses without a text give null and not an empty string, so a caller has to test the pointer.
// The rows with null sit at the edges of the ranges that have texts: 1, 12, 28, 33 and -1.
TEST(DatabaseStatus, Texts) {
  const struct {
    int status;
    const char *text;
  } cases[] = {
      {0, "Completed Successfully"},
      {2, "Database is Busy"},
      {3, "Unable to save project\nAnother application has modified the open database, write access limited to one "
          "application"},
      {4, "Database is Corrupt"},
      {5, "Database Version is Older that current parser"},
      {6, "Unknown Databse Version"},
      {7, "Could not create the database"},
      {8, "Unable to delete the database"},
      {9, "Unable to modify the database"},
      {10, "Unable to open the database"},
      {11, "Unable to write to the database"},
      {29, "Could not create the report"},
      {30, "Unable to delete the report"},
      {31, "Unable to write the report"},
      {32, "Parse has been aborted"},
      {1, nullptr},
      {12, nullptr},
      {28, nullptr},
      {33, nullptr},
      {-1, nullptr},
  };
  for (const auto &c : cases) {
    if (c.text) {
      EXPECT_STREQ(guiDatabaseStatusMessage(c.status), c.text) << c.status;
    } else {
      EXPECT_EQ(guiDatabaseStatusMessage(c.status), nullptr) << c.status;
    }
  }
  // Counts over a wider range to catch a text given to a status that the table does not list: 1
  // for status 0, 10 for 2 to 11 and 4 for 29 to 32 make 15.
  int withText = 0;
  for (int status = -5; status < 100; status++) withText += guiDatabaseStatusMessage(status) != nullptr;
  EXPECT_EQ(withText, 15);  // 0, 2 to 11, 29 to 32
}

// The extension is added before the file is looked for: choosing "kept" asks about kept.qdc.
// Capitals count as the extension, but x.qdc.bak does not end in it and becomes x.qdc.bak.qdc.
TEST(NewProjectFile, NamesAndQuestions) {
  TempDir dir;
  writeFile(dir.at("old.qdc"), "x");
  writeFile(dir.at("kept.qdc"), "x");
  // The inner folder keeps folder.qdc from being empty, so a plain delete fails after Yes and the
  // second message appears.
  std::filesystem::create_directories(dir.at("folder.qdc/inside"));
  const struct {
    const char *name;
    std::string chosen;
    int answer;  // to the question whether to over-write, 0 when none is asked
    std::string result;
    std::vector<std::string> titles;  // of the messages shown
  } cases[] = {
      {"the extension is appended", dir.at("x"), 0, dir.at("x.qdc"), {}},
      {"an extension in capitals is kept", dir.at("A.QDC"), 0, dir.at("A.QDC"), {}},
      {"another extension behind it is no project file", dir.at("x.qdc.bak"), 0, dir.at("x.qdc.bak.qdc"), {}},
      {"an existing file is deleted after Yes", dir.at("old.qdc"), wxYES, dir.at("old.qdc"), {"Project Already Exists"}},
      {"No keeps it", dir.at("kept"), wxNO, "<none>", {"Project Already Exists"}},
      {"a folder cannot be deleted", dir.at("folder.qdc"), wxYES, "<none>", {"Project Already Exists", ""}},
      {"cancelled", "", 0, "<none>", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MessageCatcher catcher;
    // The selector answers with this path; the empty one stands for a cancelled dialog.
    catcher.paths.push_back(c.chosen);
    // An answer is queued only where a question is expected.
    if (c.answer) catcher.answers.push_back(c.answer);
    EXPECT_EQ(takenText(guiNewProjectFile(nullptr)), c.result);
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "New Project");
    // Comparing the whole list fixes the number and order of the messages too; the one about a
    // failed delete has an empty title.
    std::vector<std::string> titles;
    for (const GuiMessage &message : catcher.messages) titles.push_back(message.title);
    EXPECT_EQ(titles, c.titles);
    if (!catcher.messages.empty()) {
      EXPECT_EQ(catcher.messages[0].text, "That Project File Already Exists\nOver-write and delete the old Project?");
    }
    if (catcher.messages.size() == 2) {
      EXPECT_EQ(catcher.messages[1].text, "Unable to delete old Project File");
    }
  }
  // After Yes the old file is gone and nothing has taken its place: the function only returns the
  // name, and creating the database is left to the caller.
  EXPECT_FALSE(std::filesystem::exists(dir.at("old.qdc")));
  EXPECT_TRUE(std::filesystem::exists(dir.at("kept.qdc")));
}

}  // namespace
