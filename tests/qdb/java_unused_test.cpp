// The unused-type pass: predefined Java types (library "Standard") that no
// project type derives from, directly or through other types, and that no
// reference in a project file touches, are re-kinded "Java Unused" in memory
// after a load of a database with Java; project types never are.
#include "qdb/index/java_unused.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "qdb/index/entity_attributes.h"
#include "qdb/index/file_table.h"
#include "qdb/index/library.h"
#include "tests/qdb/db_fixture.h"

namespace {

constexpr int32_t kUnused = 16479;

std::string kindOf(const char *name) {
  QdbEntity *e = dbEntity(name);
  EXPECT_NE(e, nullptr) << name;
  const char *kind = qdbKindNameLong(qdbEntityKind(e));
  return kind ? kind : "(none)";
}

// A predefined library in std/ and a project in app/, written in one update:
//   std: Object; Base extends Object; Iface; Cyclic1 <-> Cyclic2; Lonely; Helper
//        (used only by std code); Used (used by project code); Far extends Iface.
//   app: App extends Base, implements Iface and Cyclic1; App uses Used; Own is never referred to.
class JavaUnused : public ::testing::Test {
 protected:
  DbFixture db;
  explicit JavaUnused(int languageCode = 8, uint32_t mask = 0) : db(languageCode, mask) {}

  void write() {
    db.begin();
    QdbWEntity *std = db.file("std/Lang.java", "java file");
    QdbWEntity *object = type("Object"), *base = type("Base"), *iface = type("Iface", "java interface type public");
    QdbWEntity *c1 = type("Cyclic1"), *c2 = type("Cyclic2"), *far = type("Far");
    type("Lonely");
    QdbWEntity *helper = type("Helper"), *used = type("Used");
    for (QdbWEntity *t : {object, base, iface, c1, c2, far, helper, used}) db.ref(std, t, "java define", 1);
    db.ref(base, object, "java extend couple", 2);
    db.ref(c1, c2, "java extend couple", 3);
    db.ref(c2, c1, "java extend couple", 4);
    db.ref(far, iface, "java implement couple", 5);
    db.ref(base, helper, "java use", 6);
    db.endFile();

    QdbWEntity *file = db.file("app/App.java", "java file");
    QdbWEntity *app = type("App"), *own = type("Own");
    db.ref(file, app, "java define", 1);
    db.ref(file, own, "java define", 2);
    // The project's file knows the predefined types as unresolved ones of the same name.
    db.ref(app, type("Base", "java unresolved type"), "java extend couple", 3);
    db.ref(app, type("Iface", "java unresolved type"), "java implement couple", 4);
    db.ref(app, type("Cyclic1", "java unresolved type"), "java implement couple", 5);
    db.ref(app, type("Used", "java unresolved type"), "java use", 6);
    db.endFile();
    db.end();
  }
  QdbWEntity *type(const char *name, const char *kind = "java class type public member") {
    std::string longName = "lang." + std::string(name);
    return db.entity(name, kind, nullptr, longName.c_str(), nullptr, longName.c_str());
  }
  void standardLibrary() { ASSERT_NE(qdb_lProjectSetLibrary(db.path("std/Lang.java").c_str(), "Standard"), nullptr); }
};

TEST_F(JavaUnused, MarksOnlyPredefinedTypesTheProjectLeavesAlone) {
  write();
  standardLibrary();
  javaMarkUnused();
  const struct {
    const char *name;
    bool unused;
  } cases[] = {
      {"Object", false},   // App extends Base extends Object
      {"Base", false},     {"Iface", false},  {"Cyclic1", false}, {"Cyclic2", false},  // through the cycle
      {"Used", false},     // a project file refers to it
      {"Lonely", true},    {"Helper", true},  // used only inside the library
      {"Far", true},       // derives from a used type, but nothing derives from it
      {"App", false},      {"Own", false},    // project types never are
  };
  for (const auto &c : cases)
    EXPECT_EQ(qdbEntityKind(dbEntity(c.name)) == kUnused, c.unused) << c.name << " " << kindOf(c.name);
  EXPECT_EQ(kindOf("Lonely"), "Java Unused");
  EXPECT_EQ(kindOf("Object"), "Java Class Type Public Member");
  javaMarkUnused();  // again: the marked are no longer types, nothing else changes
  EXPECT_EQ(kindOf("Lonely"), "Java Unused");
  EXPECT_EQ(kindOf("Used"), "Java Class Type Public Member");
}

TEST_F(JavaUnused, WithoutAStandardLibraryEveryTypeIsTheProjects) {
  write();
  javaMarkUnused();
  for (const char *name : {"Lonely", "Helper", "Far", "Object"}) EXPECT_NE(qdbEntityKind(dbEntity(name)), kUnused) << name;
}

TEST_F(JavaUnused, TheLoadRunsItAndTheRecordsKeepTheirKinds) {
  write();
  standardLibrary();
  EXPECT_NE(qdbEntityKind(dbEntity("Lonely")), kUnused);  // the load ran before the library was set
  db.begin();  // the end of an update loads again, and runs the pass
  db.end();
  EXPECT_EQ(qdbEntityKind(dbEntity("Lonely")), kUnused);
  EXPECT_NE(qdbEntityKind(dbEntity("Used")), kUnused);
  // Only the entity in memory changed: opened afresh, without the library, the kind is back.
  db.reopen();
  EXPECT_EQ(kindOf("Lonely"), "Java Class Type Public Member");
}

// Entities of that name in the index, and how many of them are marked.
std::pair<int, int> entitiesNamed(const char *name) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::pair<int, int> found{0, 0};
  for (int32_t i = 0; i < count; i++) {
    if (all[i]->fentityCount == 0 || strCmp(all[i]->fentities[0]->name, name) != 0) continue;
    found.first++;
    found.second += qdbEntityKind(all[i]) == kUnused;
  }
  return found;
}

TEST_F(JavaUnused, AnUpdateDecidesAfreshAndMatchesTheTypeByItsOwnKind) {
  write();
  standardLibrary();
  db.begin();
  db.end();
  ASSERT_EQ(qdbEntityKind(dbEntity("Lonely")), kUnused);
  ASSERT_EQ(qdbEntityKind(dbEntity("Helper")), kUnused);
  // A project file now refers to Lonely, through a type of the same name as the analyser knows it.
  db.begin();
  QdbWEntity *file = db.file("app/B.java", "java file");
  QdbWEntity *b = type("B");
  db.ref(file, b, "java define", 1);
  db.ref(b, type("Lonely", "java unresolved type"), "java use", 2);
  db.endFile();
  db.end();
  EXPECT_EQ(entitiesNamed("Lonely"), std::make_pair(1, 0));
  EXPECT_EQ(kindOf("Lonely"), "Java Class Type Public Member");
  EXPECT_EQ(entitiesNamed("Helper"), std::make_pair(1, 1));  // still unused: marked again
  // An update that changes nothing keeps both decisions and makes no second entity.
  db.begin();
  db.end();
  EXPECT_EQ(entitiesNamed("Lonely"), std::make_pair(1, 0));
  EXPECT_EQ(entitiesNamed("Helper"), std::make_pair(1, 1));
  // The file that used it goes: Lonely is unused again.
  db.begin();
  EXPECT_EQ(qdbEntityKind(dbEntity("Helper")), qdbEntityKind(dbEntity("Object")));  // unmarked while updating
  EXPECT_EQ(qdb_fFileDelete(qdb_fFileLookup(qdbDbCurrent(), db.path("app/B.java").c_str())), QDB_OK);
  db.end();
  EXPECT_EQ(entitiesNamed("Lonely"), std::make_pair(1, 1));
}

TEST_F(JavaUnused, ClosingForgetsTheMarks) {
  write();
  standardLibrary();
  javaMarkUnused();
  ASSERT_EQ(qdbEntityKind(dbEntity("Lonely")), kUnused);
  db.reopen();  // the records the marks were in are gone; an update must not reach for them
  db.begin();
  db.end();
  EXPECT_EQ(entitiesNamed("Lonely"), std::make_pair(1, 0));  // the library was not kept
  EXPECT_EQ(kindOf("Lonely"), "Java Class Type Public Member");
}

class JavaUnusedMultiLanguage : public JavaUnused {
 protected:
  JavaUnusedMultiLanguage() : JavaUnused(0, 2) {}  // C/C++ only: no Java bit
};

TEST_F(JavaUnusedMultiLanguage, ADatabaseWithoutJavaIsLeftAlone) {
  write();
  standardLibrary();
  db.begin();
  db.end();
  ASSERT_NE(dbEntity("Lonely"), nullptr);
  EXPECT_NE(qdbEntityKind(dbEntity("Lonely")), kUnused);
  javaMarkUnused();  // the pass itself would mark it: only the language kept the load from running it
  EXPECT_EQ(qdbEntityKind(dbEntity("Lonely")), kUnused);
}

TEST(JavaUnusedEmpty, NoTypesNoChange) {
  DbFixture db(8);
  db.begin();
  db.file("Empty.java", "java file");
  db.endFile();
  db.end();
  javaMarkUnused();
  EXPECT_EQ(kindOf("Empty.java"), "Java File");
}

}  // namespace
