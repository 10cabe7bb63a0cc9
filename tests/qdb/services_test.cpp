// The database with and without the layers above it: started, a database
// written with real project settings reads them back through the database's
// own queries; with no project layer it answers as an empty project does.
#include "qdb/index/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "programs/start.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/library.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

namespace {

// What the database's queries give after the settings went to the file and the database was opened again.
struct Answers {
  std::string libraryOfA, libraries, relativeOfA;
  std::string displayStyles;  // Ada, Fortran, Jovial, Pascal
  int draw = -1;
};

std::string shown(const char *text) { return text ? text : "(null)"; }

// p/src/a.c, p/src/b.c and q/s.c beside a C++ database, a.c given the library Lib1 and s.c the library
// Standard through the database layer. With the project layer the three are project files and the
// settings are written.
Answers writeAndReadBack(bool projectLayer) {
  TempDir temp;
  const std::string path = temp.at("db/x.qdb"), a = temp.at("db/p/src/a.c"), s = temp.at("db/q/s.c");
  const std::string files[] = {a, temp.at("db/p/src/b.c"), s};
  std::filesystem::create_directories(temp.at("db"));
  Answers answers;
  EXPECT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  EXPECT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  for (const std::string &file : files) {
    if (projectLayer) {
      EXPECT_NE(qdb_pFileAdd(file.c_str()), nullptr);
    }
  }
  EXPECT_EQ(qdbDbUpdateBegin(), QDB_OK);
  for (const std::string &file : files) {
    EXPECT_NE(qdbWriteFileBegin(file.c_str(), nullptr, kindId("c code file"), 4), nullptr);
    EXPECT_EQ(qdbWriteFileEnd(), QDB_OK);
  }
  qdbDbUpdateEnd();
  qdb_lProjectSetLibrary(a.c_str(), "Lib1");
  qdb_lProjectSetLibrary(s.c_str(), "Standard");
  if (projectLayer) {
    EXPECT_EQ(qdb_pDbWrite(), QDB_OK);
  }
  qdbDbClose();

  EXPECT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  answers.libraryOfA = shown(qdbFileLibraryName(a.c_str()));
  QdbLibrary **list = nullptr;
  int32_t count = 0;
  qdbLibraryList(nullptr, &list, &count);
  for (int32_t i = 0; i < count; i++) answers.libraries += "[" + shown(qdbLibraryName(list[i])) + "]";
  qdbLibraryListFree(list);
  answers.relativeOfA = shown(qdbEntityNameRelative(dbEntity("a.c")));
  for (int language : {1, 4, 16, 32}) answers.displayStyles += std::to_string(qdb_eDisplayStyle(language, 0));
  answers.draw = qdbEntityDraw("Declaration", dbEntity("a.c"), "", temp.at("a.png").c_str());
  qdbDbClose();
  return answers;
}

TEST(Services, StartedTheDatabaseReadsTheProjectSettingsBack) {
  qorvexStart(nullptr);
  EXPECT_EQ(qdb_ProjectSupplied(), 1);
  const Answers answers = writeAndReadBack(true);
  EXPECT_EQ(answers.libraryOfA, "Lib1");
  EXPECT_EQ(answers.libraries, "[(null)][Lib1][Standard]");
  EXPECT_EQ(answers.relativeOfA, "src/a.c");  // the files of Standard do not count for the shared folder
  EXPECT_EQ(answers.displayStyles, "1111");   // every display case Original while nothing sets one
  EXPECT_EQ(answers.draw, QDB_DRAW_NO_IMAGE);  // no graph view has a definition yet
}

TEST(Services, WithoutTheProjectLayerTheDatabaseAnswersAsAnEmptyProject) {
  qdb_ProjectSupply(nullptr);
  qdb_GraphSupply(nullptr);
  EXPECT_EQ(qdb_ProjectSupplied(), 0);
  const Answers answers = writeAndReadBack(false);
  EXPECT_EQ(answers.libraryOfA, "(null)");  // nothing keeps the library
  EXPECT_EQ(answers.libraries, "[(null)]");
  EXPECT_EQ(answers.relativeOfA, "p/src/a.c");  // s.c counts: no file is in Standard
  EXPECT_EQ(answers.displayStyles, "1111");
  EXPECT_EQ(answers.draw, QDB_DRAW_NO_IMAGE);
  qorvexStart(nullptr);
}

}  // namespace
