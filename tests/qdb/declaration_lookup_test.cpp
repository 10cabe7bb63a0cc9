/*
 * Checks where each language's lookups place an entity's declaration or definition. Both tests
 * write a small database through DbFixture, end it, and then fetch entities by name and compare
 * the text place() makes of the answer. The C test asks one database many questions, while the
 * other test builds a new database for each language. A nonzero result from a lookup means there
 * is no place to report.
 */
#include "qdb/index/declaration_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "qdb/index/entity_attributes.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Lookup = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);

// A lookup's answer as "file:line:column" (the file's simple name), or "none".
std::string place(Lookup lookup, QdbEntity *entity) {
  // The outputs start out as values that a cleared answer cannot have: a non-null pointer that is
  // never followed, and -1 twice. A lookup that reports nothing but leaves its outputs alone
  // therefore fails the check below.
  QdbEntity *file = reinterpret_cast<QdbEntity *>(1);
  int32_t line = -1, column = -1;
  if (lookup(entity, &file, &line, &column)) {
    EXPECT_TRUE(file == nullptr && line == 0 && column == 0);
    return "none";
  }
  const char *name = qdbEntityNameSimple(file);
  return std::string(name ? name : "(null)") + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// A multi-language database keeps long names as written, so an unknown header can carry an absolute one.
TEST(DeclarationLookup, C) {
  DbFixture db(0, 2);
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  QdbWEntity *f = db.entity("f", "c function");
  db.ref(f, file, "c declarein", 3, 5);
  db.ref(f, file, "c definein", 10, 5);
  db.ref(f, file, "c declarein", 12, 5);  // the first one counts
  QdbWEntity *s = db.entity("S", "c struct type");
  QdbWEntity *m = db.entity("m", "c public member object", s, "S::m");
  db.ref(m, s, "c declarein", 4, 7);
  db.entity("missing.h", "c unknown header file");
  db.entity("sys.h", "c unknown header file", nullptr, "/usr/include/sys.h");
  db.entity("gone.h", "c unresolved header file");
  db.endFile();
  db.end();

  QdbEntity *fe = dbEntity("f"), *me = dbEntity("m"), *code = dbEntity("a.c"), *missing = dbEntity("missing.h"),
            *sys = dbEntity("sys.h"), *gone = dbEntity("gone.h");
  struct Case {
    Lookup lookup;
    QdbEntity *entity;
    const char *expected;
  } cases[] = {
      {cEntityDeclare, fe, "a.c:3:5"},        {cEntityDefine, fe, "a.c:10:5"},
      {cEntityMemberDeclare, fe, "none"},     {cEntityMemberDeclare, me, "a.c:4:7"},
      {cEntityDeclare, me, "a.c:4:7"},        {cEntityDefine, me, "none"},
      {cEntityDeclare, code, "a.c:1:0"},      {cEntityDefine, code, "a.c:1:0"},  // a file is its own place
      {cEntityDeclare, missing, "none"},      {cEntityDefine, missing, "none"},
      {cEntityDeclare, sys, "none"},          {cEntityDefine, sys, "sys.h:1:0"},  // unknown, but an absolute name
      {cEntityDeclare, gone, "none"},         {cEntityDefine, gone, "gone.h:1:0"},
      {cEntityDeclare, nullptr, "none"},      {cEntityDefine, nullptr, "none"},
      {cEntityMemberDeclare, nullptr, "none"},
  };
  for (const Case &c : cases) EXPECT_EQ(place(c.lookup, c.entity), c.expected) << qdbEntityNameSimple(c.entity);
}

TEST(DeclarationLookup, DefinitionsOfOtherLanguages) {
  struct Case {
    int code;
    Lookup lookup;
    const char *fileKind, *unknownFileKind, *kind, *definein, *otherRef;
  } cases[] = {
      {8, javaEntityDefine, "java file", "java file jar", "java class type public member", "java definein", nullptr},
      {10, pasEntityDefine, "pascal file", nullptr, "pascal variable global", "pascal definein", nullptr},
      {9, jovEntityDefine, "jovial file", nullptr, "jovial local variable item", "jovial definein", nullptr},
      {6, ftnEntityDefine, "fortran file", "fortran unknown include file", "fortran variable", "fortran definein",
       "fortran definein inc"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    DbFixture db(c.code);
    db.begin();
    QdbWEntity *file = db.file("x.src", c.fileKind);
    QdbWEntity *v = db.entity("v", c.kind);
    // Written ahead of the real definition on purpose: a lookup that took the first reference of
    // whatever kind would answer 2:3 where 6:2 is expected.
    if (c.otherRef) db.ref(v, file, c.otherRef, 2, 3);  // an include's definition does not count
    db.ref(v, file, c.definein, 6, 2);
    QdbWEntity *w = db.entity("w", c.kind);
    // In the Fortran row w has the include's reference and nothing else; in the other rows it has
    // no reference at all. Both must come out as "none".
    if (c.otherRef) db.ref(w, file, c.otherRef, 2, 3);
    if (c.unknownFileKind) db.entity("u", c.unknownFileKind);
    db.endFile();
    db.end();
    EXPECT_EQ(place(c.lookup, dbEntity("v")), "x.src:6:2");
    EXPECT_EQ(place(c.lookup, dbEntity("w")), "none");
    EXPECT_EQ(place(c.lookup, dbEntity("x.src")), "x.src:1:0");
    // u is written whenever the row names a kind, but "none" is expected only if that kind counts
    // as unknown, so the kind tables are asked before the check is made.
    if (c.unknownFileKind && qdbKindIsUnknown(kindId(c.unknownFileKind))) {
      EXPECT_EQ(place(c.lookup, dbEntity("u")), "none");
    }
    EXPECT_EQ(place(c.lookup, nullptr), "none");
  }
}

}  // namespace
