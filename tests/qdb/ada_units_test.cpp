#include "qdb/index/ada_units.h"

#include <gtest/gtest.h>

#include <string>

#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity_attributes.h"
#include "tests/qdb/db_fixture.h"

namespace {

std::string nameOf(QdbEntity *entity) {
  const char *name = qdbEntityNameSimple(entity);
  return name ? name : "(null)";
}

// A declaration lookup's answer as "file:line:column", or "none".
std::string place(int (*lookup)(QdbEntity *, QdbEntity **, int32_t *, int32_t *), QdbEntity *entity) {
  QdbEntity *file = reinterpret_cast<QdbEntity *>(1);
  int32_t line = -1, column = -1;
  int status = lookup(entity, &file, &line, &column);
  if (status) {
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 0);
    return "none";
  }
  return nameOf(file) + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Package P holds procedure Q, which holds variable V; P is declared in its file.
class AdaUnits : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("p.adb", "ada file");
    QdbWEntity *p = db.entity("P", "ada package");
    QdbWEntity *q = db.entity("Q", "ada procedure", p, "P.Q");
    QdbWEntity *v = db.entity("V", "ada object local", q, "P.Q.V");
    QdbWEntity *x = db.entity("X", "ada object");
    db.entity("Y", "ada object");
    db.entity("Z", "ada unknown");
    QdbWEntity *a = db.entity("A", "ada package");
    QdbWEntity *b = db.entity("B", "ada package");
    db.ref(p, file, "ada declarein spec file", 1, 9);
    db.ref(q, p, "ada declarein spec", 3, 14);
    db.ref(q, p, "ada declarein body", 20, 14);
    db.ref(v, q, "ada declarein", 21, 7);
    db.ref(x, p, "ada declarein private", 30, 4);
    // A crafted cycle: A is declared in B and B in A.
    db.ref(a, b, "ada declarein", 40, 1);
    db.ref(b, a, "ada declarein", 41, 1);
    db.endFile();
    db.end();
  }
};

TEST_F(AdaUnits, LibraryAndProgramUnits) {
  struct Case {
    const char *entity;
    const char *library, *program;
  } cases[] = {
      {"V", "P", "Q"}, {"Q", "P", "Q"}, {"P", "P", "P"},
      {"X", "P", "P"},
      {"Y", "Y", nullptr},  // no enclosing level: itself, and no program unit
      {"A", "B", "A"},      // the cycle ends where it comes back
  };
  for (const Case &c : cases) {
    QdbEntity *e = dbEntity(c.entity);
    ASSERT_NE(e, nullptr) << c.entity;
    QdbEntity *unit = reinterpret_cast<QdbEntity *>(1);
    EXPECT_EQ(adaEntityLibraryUnit(e, &unit), 0) << c.entity;
    EXPECT_EQ(nameOf(unit), c.library) << c.entity;
    EXPECT_EQ(adaEntityProgramUnit(e, &unit), c.program ? 0 : 1) << c.entity;
    EXPECT_EQ(nameOf(unit), c.program ? c.program : "(null)") << c.entity;
  }
  QdbEntity *unit = reinterpret_cast<QdbEntity *>(1);
  EXPECT_EQ(adaEntityLibraryUnit(nullptr, &unit), 1);
  EXPECT_EQ(unit, nullptr);
  EXPECT_EQ(adaEntityProgramUnit(nullptr, nullptr), 1);
}

TEST_F(AdaUnits, DeclarationLookups) {
  QdbEntity *q = dbEntity("Q"), *v = dbEntity("V"), *x = dbEntity("X");
  using Lookup = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);
  struct Case {
    Lookup lookup;
    QdbEntity *entity;
    const char *expected;
  } cases[] = {
      {adaEntitySpec, q, "p.adb:3:14"},  {adaEntityBody, q, "p.adb:20:14"},  {adaEntityDeclare, q, "none"},
      {adaEntityDeclare, v, "p.adb:21:7"}, {adaEntitySpec, v, "none"},        {adaEntityPrivate, x, "p.adb:30:4"},
      {adaEntityStub, q, "none"},          {adaEntityIncomplete, q, "none"},  {adaEntityInstance, q, "none"},
      {adaEntityDeclare, nullptr, "none"}, {adaEntityInstanceSpec, q, "none"},  // no "instanceof" reference
  };
  for (const Case &c : cases) EXPECT_EQ(place(c.lookup, c.entity), c.expected) << nameOf(c.entity);
  // Every out argument may be null.
  EXPECT_EQ(adaEntitySpec(q, nullptr, nullptr, nullptr), 0);
}

TEST_F(AdaUnits, ContainerIsTheFileOfTheFirstLookupThatFinds) {
  for (const char *name : {"Q", "V", "X", "Y"}) EXPECT_EQ(nameOf(qdbEntityContainer(dbEntity(name))), "p.adb") << name;
  EXPECT_EQ(qdbEntityContainer(dbEntity("Z")), nullptr);  // unknown: no page shows it
  EXPECT_EQ(qdbEntityContainer(nullptr), nullptr);
}

// The scope at a line: the level whose "declarein ... file" reference in the
// file lies last on or before the line; an outer level wins only with a
// strictly greater line.
TEST(AdaScopeAt, StrictlyGreaterLineReplaces) {
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = db.file("s.adb", "ada file");
  QdbWEntity *p = db.entity("P", "ada package");
  QdbWEntity *q = db.entity("Q", "ada procedure", p, "P.Q");
  QdbWEntity *v = db.entity("V", "ada object local", q, "P.Q.V");
  db.ref(q, p, "ada declarein body", 2, 1);
  db.ref(v, q, "ada declarein", 3, 1);
  db.ref(q, file, "ada declarein body file", 5, 1);
  db.ref(p, file, "ada declarein spec file", 5, 1);  // equal line: Q, the inner level, stays
  db.ref(p, file, "ada declarein body file", 8, 1);
  db.endFile();
  db.file("other.adb", "ada file");
  db.endFile();
  db.end();

  QdbEntity *fileEntity = dbEntity("s.adb");
  QdbEntity *other = dbEntity("other.adb");
  ASSERT_NE(fileEntity, nullptr);
  struct Case {
    QdbEntity *file;
    int32_t line;
    const char *scope;
  } cases[] = {
      {fileEntity, 4, nullptr}, {fileEntity, 5, "Q"}, {fileEntity, 7, "Q"},
      {fileEntity, 8, "P"},     {fileEntity, 100, "P"}, {other, 100, nullptr}, {nullptr, 100, nullptr},
  };
  for (const Case &c : cases) {
    QdbEntity *scope = reinterpret_cast<QdbEntity *>(1);
    EXPECT_EQ(adaEntityScopeAt(dbEntity("V"), c.file, c.line, &scope), c.scope ? 0 : 1) << c.line;
    EXPECT_EQ(nameOf(scope), c.scope ? c.scope : "(null)") << c.line;
  }
  QdbEntity *scope = nullptr;
  EXPECT_EQ(adaEntityScopeAt(nullptr, fileEntity, 8, &scope), 1);
}

// An instance is shown, and its spec and body found, where its generic unit is.
TEST(AdaInstances, SpecOfTheGenericUnit) {
  DbFixture db(2);
  db.begin();
  QdbWEntity *gFile = db.file("g.ads", "ada file");
  // Both files name G by one external name, so the two pieces make one entity.
  QdbWEntity *g = db.entity("G", "ada generic package", nullptr, nullptr, nullptr, "7");
  db.ref(g, gFile, "ada declarein spec file", 2, 9);
  db.endFile();
  QdbWEntity *iFile = db.file("i.ads", "ada file");
  QdbWEntity *i = db.entity("I", "ada package");
  QdbWEntity *gThere = db.entity("G", "ada generic package", nullptr, nullptr, nullptr, "7");
  db.ref(i, gThere, "ada instanceof", 4, 3);
  db.ref(i, iFile, "ada declarein", 4, 3);
  QdbWEntity *j = db.entity("J", "ada package");
  db.ref(j, gThere, "ada instanceof", 6, 3);
  db.endFile();
  db.end();

  QdbEntity *instance = dbEntity("I");
  QdbEntity *bare = dbEntity("J");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(place(adaEntityInstanceSpec, instance), "g.ads:2:9");
  EXPECT_EQ(place(adaEntityInstanceDeclare, instance), "none");
  EXPECT_EQ(place(adaEntityInstanceBody, instance), "none");
  // I has a plain declaration, which comes first; J has none, so the generic's spec places it.
  EXPECT_EQ(nameOf(qdbEntityContainer(instance)), "i.ads");
  EXPECT_EQ(nameOf(qdbEntityContainer(bare)), "g.ads");
}

}  // namespace
