/*
 * Checks name, file and position lookups and the entity and kind lists against small databases
 * that the tests write themselves. Records go in between begin and end, a file's references before
 * its endFile, and queries come only after end. Results are mostly reduced to vectors of names, so
 * one comparison covers content, order and length. The list tests near the end pin down which
 * arrays a call consumes, copies or leaves shared.
 */
#include "qdb/index/lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A null entity and one without fentities both come out as "null", so a failed lookup shows up as
// a readable mismatch.
std::string nameOf(QdbEntity *entity) {
  return entity && entity->fentityCount ? entity->fentities[0]->name : "null";
}

// Walks to the null entry without a count, so it relies on the array being terminated. It frees
// nothing, which lets a test list a shared array repeatedly.
std::vector<std::string> names(QdbEntity **array) {
  std::vector<std::string> out;
  for (int32_t i = 0; array && array[i]; i++) out.push_back(nameOf(array[i]));
  return out;
}

std::string longNameOf(QdbEntity *entity) {
  if (!entity || !entity->fentityCount) return "null";
  QdbFEntity *fe = entity->fentities[0];
  return fe->longName ? fe->longName : fe->name;
}

// Every name the lookup finds, with or without display names, as long names.
std::vector<std::string> lookup(const char *name, const char *kinds = nullptr, int display = 0) {
  QdbEntity **found = nullptr;
  // No result size can be -1, so a lookup that finds nothing must still write 0 to pass the check
  // below.
  int32_t count = -1;
  qdbLookupEntity(name, kinds, display, &found, &count);
  std::vector<std::string> out;
  for (int32_t i = 0; found && found[i]; i++) out.push_back(longNameOf(found[i]));
  EXPECT_EQ(count, int32_t(out.size()));
  qdbListEntityFree(found);
  return out;
}

using Names = std::vector<std::string>;

TEST(LookupEntity, CNamesCompareWithCase) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  db.ref(file, db.entity("foo", "c function"), "c define", 1);
  db.ref(file, db.entity("Foo", "c function"), "c define", 2);
  db.ref(file, db.entity("m", "c public member function", nullptr, "S::m"), "c define", 3);
  db.endFile();
  db.end();
  EXPECT_EQ(lookup("foo"), Names{"foo"});
  EXPECT_EQ(lookup("Foo"), Names{"Foo"});
  EXPECT_EQ(lookup("FOO"), Names{});
  EXPECT_EQ(lookup("S::m"), Names{"S::m"});  // by long name
  EXPECT_EQ(lookup("m"), Names{});
  EXPECT_EQ(lookup("foo", "c function"), Names{"foo"});
  // The kind string narrows the match: foo exists, but not as a macro. An unknown kind, on the
  // next line, also gives an empty result and does not switch the filter off.
  EXPECT_EQ(lookup("foo", "c macro"), Names{});
  EXPECT_EQ(lookup("foo", "no such kind"), Names{});
  EXPECT_EQ(lookup(nullptr), Names{});
}

TEST(LookupEntity, AdaNamesCompareWithoutCase) {
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = db.file("p.adb", "ada file");
  QdbWEntity *p = db.entity("P", "ada package");
  db.ref(file, p, "ada declare", 1);
  db.ref(p, db.entity("Foo", "ada procedure", p, "P.Foo"), "ada declare", 2);
  db.ref(p, db.entity("FOO", "ada object", p, "P.FOO"), "ada declare", 3);
  db.endFile();
  db.end();
  // Both long names fold to "p.foo", so both are found, in the order they were declared. The
  // parentheses keep the comma in the list from splitting the macro's arguments.
  EXPECT_EQ(lookup("p.foo"), (Names{"P.Foo", "P.FOO"}));
  EXPECT_EQ(lookup("P.FOO", "ada object"), Names{"P.FOO"});
  EXPECT_EQ(lookup("foo"), Names{});  // the simple name is not the long name
}

TEST(LookupEntity, FilesMatchByteForByteBeforeWithoutCase) {
  DbFixture db(4);
  db.begin();
  for (const char *name : {"inc/a.h", "inc/A.h"}) {
    db.file(name, "c header file");
    db.endFile();
  }
  db.end();
  std::string lower = db.path("inc/a.h"), upper = db.path("inc/A.h");
  EXPECT_EQ(lookup(lower.c_str()), Names{lower});
  EXPECT_EQ(lookup(upper.c_str()), Names{upper});
  EXPECT_EQ(lookup("a.h", nullptr, 1), Names{lower});  // display name, exact
  EXPECT_EQ(lookup("a.h", nullptr, 0), Names{});       // not without display names
  // Without case only as the fallback, when no file matches exactly: then both.
  Names both = {lower, upper};
  EXPECT_EQ(lookup("A.H", nullptr, 1), both);
}

// Four files, written and closed in turn. "x.c" exists in two directories, so a short name can be
// ambiguous, and "Y.c" has a capital, so "y.c" reaches it only through the fallback.
class Files : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    for (const char *name : {"one/x.c", "two/x.c", "two/Y.c", "one/z.c"}) {
      db.file(name, "c code file");
      db.endFile();
    }
    db.end();
  }
};

TEST_F(Files, FileListIsInOrderOfAddition) {
  QdbEntity **files = nullptr;
  int32_t count = 0;
  qdbListFile(&files, &count);
  // Fatal on a mismatch, because the code below indexes the array by this count.
  ASSERT_EQ(count, 4);
  std::vector<std::string> got;
  for (int32_t i = 0; i < count; i++) got.push_back(longNameOf(files[i]));
  EXPECT_EQ(got, (Names{db.path("one/x.c"), db.path("two/x.c"), db.path("two/Y.c"), db.path("one/z.c")}));
  EXPECT_EQ(files[count], nullptr);
}

TEST_F(Files, LookupFileTakesTheLastMatchOfTheWalk) {
  struct Case {
    std::string name, expected;
  } cases[] = {
      // The walk starts at the record added last (one/z.c), then goes from the oldest on:
      // one/x.c, two/x.c, two/Y.c. The last short match met is two/x.c.
      {"x.c", "two/x.c"},
      {db.path("one/x.c"), "one/x.c"},  // a full path gives that file
      {db.path("two/x.c"), "two/x.c"},
      {"Y.c", "two/Y.c"},
      {"y.c", "two/Y.c"},               // no exact match: the stated fallback without case
      {db.path("ONE/X.C"), "one/x.c"},
      {"w.c", ""},
  };
  for (const Case &c : cases) {
    QdbEntity *found = qdbLookupFile(c.name.c_str());
    EXPECT_EQ(found ? longNameOf(found) : "", c.expected.empty() ? "" : db.path(c.expected)) << c.name;
  }
  EXPECT_EQ(qdbLookupFile(nullptr), nullptr);
}

TEST(LookupFileOrder, ExactMatchesWinOverFallbacks) {
  DbFixture db(4);
  db.begin();
  // two/m.c comes last in the walk and matches "M.c" only without case, so it must not displace
  // the exact match met before it.
  for (const char *name : {"one/M.c", "two/m.c", "three/M.c"}) {
    db.file(name, "c code file");
    db.endFile();
  }
  db.end();
  // "m.c" matches two/m.c byte for byte, so the case-folded matches never count.
  EXPECT_EQ(longNameOf(qdbLookupFile("m.c")), db.path("two/m.c"));
  // "M.c": walk three/M.c (last added), one/M.c, two/m.c: the last exact match is one/M.c.
  EXPECT_EQ(longNameOf(qdbLookupFile("M.c")), db.path("one/M.c"));
}

class Positions : public ::testing::Test {
 protected:
  DbFixture db{4};
  QdbEntity *file = nullptr;
  void SetUp() override {
    db.begin();
    QdbWEntity *own = db.file("o.cpp", "c code file");
    QdbWEntity *f1 = db.entity("f", "c function", nullptr, nullptr, nullptr, "f(int)");
    QdbWEntity *f2 = db.entity("f", "c function", nullptr, nullptr, nullptr, "f(double)");
    QdbWEntity *g = db.entity("g", "c function");
    db.ref(own, f1, "c define", 10, 6);
    db.ref(own, f2, "c define", 20, 6);
    db.ref(own, g, "c define", 30, 6);
    // The calls run in the reverse order of the definitions, so always taking the overload defined
    // first would fail at column 3. They start at g, not at the file, yet a lookup from the file
    // must find them.
    db.ref(g, f2, "c call", 31, 3);
    db.ref(g, f1, "c call", 31, 12);
    // Both ends are inclusive: 40 to 45 covers six lines, 50 to 50 a single one.
    qdbWriteInactive(40, 45);
    qdbWriteInactive(50, 50);
    qdbWriteExtension(1, 300);
    qdbWriteExtension(2, 7);
    db.endFile();
    db.end();
    file = dbEntity("o.cpp");
    ASSERT_NE(file, nullptr);
  }
  std::string externalOf(QdbEntity *entity) {
    return entity && entity->fentities[0]->externalName ? entity->fentities[0]->externalName : "null";
  }
};

TEST_F(Positions, TheNearestReferenceTellsOverloadsApart) {
  struct Case {
    int32_t line, column;
    const char *expected;
    int32_t foundLine;
  } cases[] = {
      {10, 6, "f(int)", 10},
      {20, 6, "f(double)", 20},
      {19, 1, "f(double)", 20},
      {12, 1, "f(int)", 10},
      {31, 3, "f(double)", 31},   // one line, two calls: the column decides
      {31, 12, "f(int)", 31},
  };
  for (const Case &c : cases) {
    int32_t line = -1;
    QdbEntity *found = qdbLookupCompool(file, "f", c.line, c.column, &line);
    EXPECT_EQ(externalOf(found), c.expected) << c.line << "." << c.column;
    EXPECT_EQ(line, c.foundLine) << c.line << "." << c.column;
  }
  // Line 0: the first candidate; a single candidate needs no line.
  EXPECT_EQ(externalOf(qdbLookupCompool(file, "f", 0, 0, nullptr)), "f(int)");
  EXPECT_EQ(nameOf(qdbLookupCompool(file, "g", 99, 1, nullptr)), "g");
  EXPECT_EQ(qdbLookupCompool(file, "nothing", 10, 1, nullptr), nullptr);
  EXPECT_EQ(qdbLookupCompool(nullptr, "f", 10, 1, nullptr), nullptr);
}

TEST_F(Positions, InactiveLinesAndExtensionPairs) {
  int32_t *begins = nullptr, *ends = nullptr;
  ASSERT_EQ(qdbLookupInactiveLines(file, &begins, &ends), 2);
  EXPECT_EQ(begins[0], 40);
  EXPECT_EQ(ends[0], 45);
  EXPECT_EQ(begins[1], 50);
  EXPECT_EQ(ends[1], 50);
  struct {
    int32_t line;
    int active;
  } lines[] = {{39, 1}, {40, 0}, {45, 0}, {46, 1}, {50, 0}, {51, 1}};
  for (auto l : lines) EXPECT_EQ(qdbFileLineActive(file, l.line), l.active) << l.line;
  QdbEntity *g = dbEntity("g");
  EXPECT_EQ(qdbFileLineActive(g, 40), 1);  // not a file: every line is active
  EXPECT_EQ(qdbFileLineActive(nullptr, 40), 1);
  EXPECT_EQ(qdbLookupInactiveLines(nullptr, &begins, &ends), 0);
  // The pointer still held the earlier array, so null shows that the call resets its output even
  // without a file.
  EXPECT_EQ(begins, nullptr);

  int32_t *first = nullptr, *second = nullptr;
  ASSERT_EQ(qdbLookupExtList(g, &first, &second), 2);  // of the record that holds g
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(second[0], 300);
  EXPECT_EQ(first[1], 2);
  EXPECT_EQ(second[1], 7);
  EXPECT_EQ(first[2], 0);
}

TEST(LookupCompool, CompoolFilesGiveTheCompoolTheyAccess) {
  DbFixture db(9);
  db.begin();
  QdbWEntity *own = db.file("m.jov", "jovial file");
  QdbWEntity *access = db.entity("CP", "jovial compoolfile");
  QdbWEntity *pool = db.entity("CP", "jovial compool module");
  QdbWEntity *lone = db.entity("LONE", "jovial compoolfile");
  db.ref(own, access, "jovial declare", 2);
  // This reference is what the lookup follows from the compoolfile to the compool. LONE has none,
  // so its lookup ends in null although the name itself exists.
  db.ref(access, pool, "jovial compoolfileaccess", 2);
  db.ref(own, lone, "jovial declare", 3);
  db.endFile();
  db.end();
  QdbEntity *file = dbEntity("m.jov");
  QdbEntity *found = qdbLookupCompool(file, "CP", 0, 0, nullptr);
  ASSERT_NE(found, nullptr);
  // Both entities are named CP, so only the kind tells which of them was returned.
  EXPECT_EQ(found->fentities[0]->kind, kindId("jovial compool module"));
  EXPECT_EQ(qdbLookupCompool(file, "LONE", 0, 0, nullptr), nullptr);  // accesses no compool
}

class EntityLists : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *own = db.file("l.c", "c code file");
    db.ref(own, db.entity("f", "c function"), "c define", 1);
    db.ref(own, db.entity("M", "c macro"), "c define", 2);
    db.ref(own, db.entity("g", "c function"), "c define", 3);
    db.endFile();
    db.end();
  }
};

TEST_F(EntityLists, FilterConsumesTheArrayAndLeavesTheKindList) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  ASSERT_EQ(count, 4);
  // Holds copies of the names, so the later comparisons reveal any change to the shared array.
  const Names everything = names(all);

  QdbKindList *functions = nullptr;  // a list of its own: freed here, so a consuming filter would free it twice
  qdbKindList(kindId("c function"), &functions);
  QdbEntity **kept = nullptr;
  int32_t n = 0;
  qdbListEntityFilter(qdbListEntityDuplicate(all), functions, &kept, &n);  // the copy is consumed
  // The file and the macro M drop out; the two functions keep their order.
  EXPECT_EQ(names(kept), (Names{"f", "g"}));
  EXPECT_EQ(n, 2);
  qdbListEntityFree(kept);

  qdbListEntityFilter(all, functions, &kept, &n);  // the shared array is left intact
  EXPECT_EQ(n, 2);
  EXPECT_EQ(names(all), everything);
  qdbListEntityFree(kept);
  qdbListEntityFree(all);  // does nothing to the shared array
  EXPECT_EQ(names(all), everything);

  qdbListEntityFilter(qdbListEntityDuplicate(all), nullptr, &kept, &n);  // no list: every entity
  EXPECT_EQ(names(kept), everything);
  qdbListEntityFree(kept);
  qdbKindListFree(functions);

  qdbListEntityFilter(nullptr, nullptr, &kept, &n);
  // The pointer still held the address of the array freed above, so null shows that the filter
  // writes its output for null input too.
  EXPECT_EQ(kept, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(qdbListEntityDuplicate(nullptr), nullptr);
}

TEST_F(EntityLists, KindListsHoldEveryKind) {
  int32_t *ids = nullptr, count = 0;
  qdbKindListEntity(&ids, &count);
  EXPECT_EQ(count, qdb_kEntityCount());
  EXPECT_NE(std::find(ids, ids + count, kindId("c function")), ids + count);
  // The caller owns the id array and must free it before the same pointer receives the next list.
  qdbListKindFree(ids);
  qdbKindListReference(&ids, &count);
  EXPECT_EQ(count, qdb_kReferenceCount());
  EXPECT_NE(std::find(ids, ids + count, kindId("c call")), ids + count);
  qdbListKindFree(ids);
}

}  // namespace
