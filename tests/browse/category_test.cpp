/*
 * Checks how categories are chosen for the languages of the open database, how tables join the
 * entity kinds of a category, and which category an identifier at a place gets. The list from
 * Categories follows the database open at the time of the call, while tables are built straight
 * from a language mask and must be destroyed by the caller. CategorySet looks up identifiers in
 * one file, here the one written by the category fixture.
 */
#include "browse/category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/table.h"
#include "qdb/index/lookup.h"
#include "tests/browse/category_fixture.h"

namespace {

std::vector<std::string> categories() {
  const char **names = nullptr;
  int count = Categories(&names);
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.push_back(names[i]);
  // The list ends with a null besides having a count, so even an empty one must point to a
  // terminator.
  EXPECT_EQ(names[count], nullptr);
  return out;
}

TEST(Categories, TheCategoriesOfTheDatabasesLanguages) {
  struct Case {
    const char *what;
    int code;
    uint32_t mask;
    std::vector<std::string> names;
  };
  // A mask joins languages and names a shared category once: C++ alone has six, and Ada adds
  // Package Names and Subprogram Names but shares Type Names, which makes eight.
  const Case cases[] = {
      {"C++", 4, 0,
       {"Class Names", "Enumerator Names", "Function Names", "Macro Names", "Namespace Names", "Type Names"}},
      {"Ada with C/C++", 0, 3,
       {"Class Names", "Enumerator Names", "Function Names", "Macro Names", "Namespace Names", "Package Names",
        "Subprogram Names", "Type Names"}},
      {"Pascal", 10, 0, {"Module Names", "Routine Names", "Type Names"}},
      {"all six", 0, 63,
       {"Block Names", "Class Names", "Compool Names", "Enumerator Names", "Function Names", "Interface Names",
        "Macro Names", "Method Names", "Module Names", "Namespace Names", "Package Names", "Routine Names",
        "Subprogram Names", "Subroutine Names", "Type Names"}},
  };
  for (const Case &c : cases) {
    // Lives for one pass of the loop, so each case sees its own database and none is left open
    // after the last.
    DbFixture db(c.code, c.mask);
    EXPECT_EQ(categories(), c.names) << c.what;
  }
  EXPECT_EQ(categories(), std::vector<std::string>()) << "no database open";
}

TEST(Categories, RowsOfSeveralLanguagesJoinTheirKinds) {
  struct Case {
    int mask;
    const char *name, *kinds;
  };
  // Kinds of several languages are joined by commas, as with mask 3, which puts the Ada type
  // before the C kinds. The lower-case name shows that case is ignored, and a category that no
  // chosen language has gives null.
  const Case cases[] = {
      {3, "Type Names", "ada type,c typedef,c struct,c union,c enum"},
      {2, "type names", "c typedef,c struct,c union,c enum"},
      {40, "Class Names", "java class ~anonymous"},
      {63, "Subprogram Names",
       "ada function,ada procedure,fortran block data,fortran entry,fortran function,fortran main,fortran "
       "subroutine"},
      {1, "Class Names", nullptr},
  };
  for (const Case &c : cases) {
    TblTable *table = categoryTableForLanguages(c.mask);
    void *found = nullptr;
    tblLookup(table, c.name, &found);
    EXPECT_EQ(shown(found ? static_cast<Category *>(found)->kinds() : nullptr), shown(c.kinds)) << c.name;
    tblDestroy(table);
  }
  TblTable *table = categoryTableForLanguages(0);
  EXPECT_EQ(tblCount(table), 0);
  categoryAddKinds(table, "Mine", "c function");
  // Differs from the first name only in case, so its kind is appended to the same entry and the
  // count stays 1.
  categoryAddKinds(table, "MINE", "c macro");
  void *found = nullptr;
  ASSERT_EQ(tblLookup(table, "mine", &found), 0);
  EXPECT_STREQ(static_cast<Category *>(found)->kinds(), "c function,c macro");
  EXPECT_EQ(tblCount(table), 1);
  tblDestroy(table);
  table = categoryTableForLanguages(63);
  EXPECT_EQ(tblCount(table), 15);
  tblDestroy(table);
}

TEST(Categories, TheCategoryOfAnIdentifierAtAPlace) {
  DbFixture db(4);
  QdbEntity *file = writeCategoryFile(db);
  ASSERT_NE(file, nullptr);
  CategorySet set(file);
  EXPECT_EQ(lookUpAll(set), expectedLookups());
  // Must start at 11 and follow the order of the names, as the fixture wrote them. Finding each
  // entity here proves that the null answers above are due to the names, not to missing entities.
  int32_t line = 11;
  for (const char *name : categoryNeverLookedUp())  // the database knows them
    EXPECT_NE(qdbLookupCompool(file, name, line++, 1, nullptr), nullptr) << name;
  // A set without a file can still be asked, and gives null even for K, which has a category in
  // the real file.
  CategorySet none(nullptr);
  EXPECT_EQ(none.Lookup("K", 3, 7), nullptr);
}

}  // namespace
