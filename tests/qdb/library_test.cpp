#include "qdb/index/library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/settings.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Names = std::vector<std::string>;

std::string shownName(const char *name) { return name ? name : "(default)"; }

Names libraries(const char *filter) {
  QdbLibrary **list = nullptr;
  int32_t count = -1;
  qdbLibraryList(filter, &list, &count);
  Names out;
  for (int32_t i = 0; list && list[i]; i++) out.push_back(shownName(qdbLibraryName(list[i])));
  EXPECT_EQ(count, int32_t(out.size()));
  qdbLibraryListFree(list);
  return out;
}

// A single-language project whose settings give a.c to Lib1, b.c to LIB1 (the same library),
// s.c to Standard and nothing to d.c; each file defines one function named after it.
class Libraries : public ::testing::Test {
 protected:
  DbFixture db{4};
  const std::vector<std::pair<std::string, const char *>> files = {
      {"a.c", "Lib1"}, {"b.c", "LIB1"}, {"s.c", "Standard"}, {"d.c", nullptr}, {"e.c", ""}};

  void SetUp() override {
    for (const auto &[name, library] : files) {
      std::string path = db.path(name);
      ASSERT_NE(qdb_pFileAdd(path.c_str()), nullptr);
      if (library) qdb_pSetString(255, "Library", path.c_str(), library);
    }
    db.begin();
    for (const auto &[name, library] : files) {
      QdbWEntity *own = db.file(name, "c code file");
      db.ref(own, db.entity(("f_" + name.substr(0, 1)).c_str(), "c function"), "c define", 1);
      db.endFile();
    }
    db.end();
  }
  QdbLibrary *libraryOf(const char *function) { return qdbEntityLibrary(dbEntity(function)); }
};

TEST_F(Libraries, FilterTextsSelectAsWritten) {
  struct Case {
    const char *filter;
    Names expected;
  } cases[] = {
      {"~Standard", {"(default)", "Lib1"}},
      {"Standard", {"Standard"}},
      {nullptr, {"(default)", "Lib1", "Standard"}},
      {"", {}},
      {"lib1, Other", {"Lib1"}},              // names ignore case; unknown names are ignored
      {"  ~standard ~LIB1", {"(default)"}},
      {"~Standard, Lib1", {"(default)", "Lib1"}},  // a word without "~" after one is ignored
      {"Standard,Lib1 Standard", {"Lib1", "Standard"}},
      {"~", {"(default)", "Lib1", "Standard"}},
  };
  for (const Case &c : cases) EXPECT_EQ(libraries(c.filter), c.expected) << (c.filter ? c.filter : "null");

  const char **names = nullptr;
  int32_t count = 0;
  qdb_lProjectListLibrary(&names, &count);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names[0], "Lib1");
  EXPECT_STREQ(names[1], "Standard");
  EXPECT_EQ(names[2], nullptr);
}

TEST_F(Libraries, EntitiesBelongToTheLibraryOfTheirFile) {
  EXPECT_EQ(shownName(qdbLibraryName(libraryOf("f_a"))), "Lib1");
  EXPECT_EQ(libraryOf("f_a"), libraryOf("f_b"));  // Lib1 and LIB1 are one library
  EXPECT_EQ(shownName(qdbLibraryName(libraryOf("f_s"))), "Standard");
  ASSERT_NE(libraryOf("f_d"), nullptr);
  EXPECT_EQ(qdbLibraryName(libraryOf("f_d")), nullptr);  // the default library
  EXPECT_EQ(libraryOf("f_e"), libraryOf("f_d"));        // an empty name is none
  EXPECT_EQ(qdbEntityLibrary(nullptr), nullptr);

  QdbLibrary **notStandard = nullptr, **standard = nullptr;
  qdbLibraryList("~Standard", &notStandard, nullptr);
  qdbLibraryList("Standard", &standard, nullptr);
  EXPECT_EQ(qdbLibraryCheck(dbEntity("f_d"), notStandard), 1);  // the default library is in that list
  EXPECT_EQ(qdbLibraryCheck(dbEntity("f_b"), notStandard), 1);
  EXPECT_EQ(qdbLibraryCheck(dbEntity("f_s"), notStandard), 0);
  EXPECT_EQ(qdbLibraryCheck(dbEntity("f_s"), standard), 1);
  EXPECT_EQ(qdbLibraryCheck(dbEntity("f_s"), nullptr), 0);
  EXPECT_EQ(qdbLibraryCompare(notStandard[0], libraryOf("f_d")), 0);  // copies compare by name
  EXPECT_LT(qdbLibraryCompare(notStandard[0], notStandard[1]), 0);    // the default first
  qdbLibraryListFree(notStandard);
  qdbLibraryListFree(standard);

  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  QdbEntity **kept = nullptr;
  int32_t count = 0;
  qdbListEntityLibrary(qdbListEntityDuplicate(all), "~Standard", &kept, &count);  // the copy is consumed
  EXPECT_EQ(count, 8);  // ten entities (five files, five functions) less s.c and f_s
  for (int32_t i = 0; kept[i]; i++) EXPECT_NE(kept[i]->fentities[0]->file, dbEntity("f_s")->fentities[0]->file);
  qdbListEntityFree(kept);
  qdbListEntityLibrary(all, "Standard", &kept, &count);  // the shared array stays
  EXPECT_EQ(count, 2);
  qdbListEntityFree(kept);
  qdbListEntityLibrary(nullptr, "Standard", &kept, &count);
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(Libraries, FileLibraryNamesAlsoForProjectFilesWithoutRecord) {
  EXPECT_STREQ(qdbFileLibraryName(db.path("a.c").c_str()), "Lib1");
  EXPECT_STREQ(qdbFileLibraryName(db.path("b.c").c_str()), "Lib1");  // the table's spelling
  EXPECT_EQ(qdbFileLibraryName(db.path("d.c").c_str()), nullptr);
  std::string fresh = db.path("fresh.c");
  qdb_pFileAdd(fresh.c_str());
  qdb_pSetString(255, "Library", fresh.c_str(), "standard");
  EXPECT_STREQ(qdbFileLibraryName(fresh.c_str()), "Standard");
  EXPECT_EQ(qdbFileLibraryName(db.path("none.c").c_str()), nullptr);
  EXPECT_EQ(qdbFileLibraryName(nullptr), nullptr);
  // Assigned a library no file had before, a file without record names it at once.
  qdb_lProjectSetLibrary(fresh.c_str(), "Brand New");
  EXPECT_STREQ(qdbFileLibraryName(fresh.c_str()), "Brand New");
}

TEST_F(Libraries, AssigningAFileStoresTheNameAndUpdatesItsRecord) {
  EXPECT_EQ(qdb_lProjectChanged(), 0);
  std::string d = db.path("d.c");
  QdbFile *record = qdb_lProjectSetLibrary(d.c_str(), "Extra");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record, dbEntity("f_d")->fentities[0]->file);
  EXPECT_EQ(qdb_lProjectChanged(), 1);
  EXPECT_STREQ(qdbLibraryName(libraryOf("f_d")), "Extra");
  const char *stored = nullptr;
  ASSERT_EQ(qdb_pGetString(255, "Library", d.c_str(), &stored), 0);
  EXPECT_STREQ(stored, "Extra");
  EXPECT_EQ(libraries(nullptr), (Names{"(default)", "Extra", "Lib1", "Standard"}));
  EXPECT_EQ(qdb_lProjectSetLibrary(db.path("a.c").c_str(), "standard"), dbEntity("f_a")->fentities[0]->file);
  EXPECT_EQ(libraryOf("f_a"), libraryOf("f_s"));  // an existing library, whatever the case
  EXPECT_EQ(qdb_lProjectSetLibrary(db.path("gone.c").c_str(), "X"), nullptr);

  // Cleared, everything is built again from the settings.
  qdb_lProjectClear();
  EXPECT_EQ(qdb_lProjectChanged(), 0);
  EXPECT_STREQ(qdbLibraryName(libraryOf("f_d")), "Extra");
  EXPECT_EQ(libraryOf("f_a"), libraryOf("f_s"));  // spelled as the first project file that names it
}

TEST_F(Libraries, ClosingForgetsTheTable) {
  EXPECT_EQ(libraries(nullptr).size(), 3u);
  qdbDbClose();
  EXPECT_EQ(libraries(nullptr), Names{"(default)"});  // no project: the default library alone
  db.reopen();  // built again from whatever settings the new open has
  const char *stored = nullptr;
  qdb_pGetString(255, "Library", db.path("a.c").c_str(), &stored);
  EXPECT_EQ(shownName(qdbLibraryName(libraryOf("f_a"))), shownName(stored));
}

// A file neither in the database nor in the project takes the project's own library,
// even when no project file names that library.
TEST(LibrariesProjectLevel, FileWithoutEntryTakesTheProjectLibrary) {
  DbFixture db(4);
  std::string a = db.path("a.c");
  ASSERT_NE(qdb_pFileAdd(a.c_str()), nullptr);
  qdb_pSetString(255, "Library", nullptr, "Vendor");
  qdb_lProjectClear();  // the settings were read again
  EXPECT_STREQ(qdbFileLibraryName(db.path("elsewhere.c").c_str()), "Vendor");
  EXPECT_EQ(qdbFileLibraryName(a.c_str()), nullptr);  // its entry names none
  EXPECT_EQ(libraries(nullptr), (Names{"(default)", "Vendor"}));
}

// Relative names leave out the files of "Standard", so moving a file into it,
// either by assignment or by settings read again, changes the common folder.
TEST(LibrariesProjectLevel, ChangingLibrariesChangesRelativeNames) {
  DbFixture db(4);
  const char *files[] = {"p/src/a.c", "p/src/b.c", "q/s.c"};
  for (const char *name : files) ASSERT_NE(qdb_pFileAdd(db.path(name).c_str()), nullptr);
  db.begin();
  for (const char *name : files) {
    db.file(name, "c code file");
    db.endFile();
  }
  db.end();
  auto relativeOfA = [] {
    const char *name = qdbEntityNameRelative(dbEntity("a.c"));
    return std::string(name ? name : "(null)");
  };
  EXPECT_EQ(relativeOfA(), "p/src/a.c");
  ASSERT_NE(qdb_lProjectSetLibrary(db.path("q/s.c").c_str(), "Standard"), nullptr);
  EXPECT_EQ(relativeOfA(), "src/a.c");

  qdb_pSetString(255, "Library", db.path("q/s.c").c_str(), nullptr);
  qdb_lProjectClear();
  EXPECT_EQ(relativeOfA(), "p/src/a.c");
}

TEST(LibrariesMultiLanguage, FilesWithoutALibraryResourceAreInTheDefaultLibrary) {
  DbFixture db(0, 2 | 4);
  db.begin();
  QdbWEntity *own = db.file("m.c", "c code file");
  db.ref(own, db.entity("g", "c function"), "c define", 1);
  db.endFile();
  db.end();
  QdbLibrary *library = qdbEntityLibrary(dbEntity("g"));
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(qdbLibraryName(library), nullptr);
  EXPECT_EQ(libraries("~Standard"), Names{"(default)"});
}

}  // namespace
