/*
 * Builds small C databases and checks the names drawn from their entities: the unique text of an
 * entity, the lookup from that text back to it, parameter lists, overloads, and the predicates
 * that sort functions by name and parent. Apart from the last test, which parses plain text, a
 * test first writes files, entities and references through DbFixture, in one oneFile call or
 * between begin and end, and then queries. QdbWEntity handles serve the writing half; the reading
 * half finds QdbEntity objects anew by name, unique name or list. Most expected values sit in case
 * tables that one loop runs through.
 */
#include "qdb/index/c_names.h"

#include <gtest/gtest.h>

#include <string>

#include "base/md5.h"
#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/file_table.h"
#include "qdb/index/unique_names.h"
#include "qdb/index/writer.h"
#include "tests/qdb/db_fixture.h"

namespace {

// Null turns into "(null)", which keeps it apart from an empty string and lets it be compared and
// printed like other text.
std::string str(const char *text) { return text ? text : "(null)"; }

// The buffer holds 16 hex digits and the NUL. With "#" in front the result is 17 characters long,
// the size HashingBoundary checks.
std::string hashed(const std::string &text) {
  char digits[17];
  md5Hex16(text.c_str(), int(text.size()), digits);
  return "#" + std::string(digits);
}

// The caller owns the returned text: it is copied into the result first and then released with
// memFree, so the case loops need not keep track of it.
std::string formal(QdbEntity *entity, int showNames) {
  char *text = cEntityFormalParameters(entity, showNames);
  std::string result = str(text);
  memFree(text, "formal");
  return result;
}

// Names are checked in both directions: the entity yields the text, and both lookups lead back to
// the same pointer. What follows the name depends on the kind: a file part for f, a bare "@X" for
// the static g, and "@T@Y" with the text "int" for the typedef.
TEST(CNames, UniqueNamesOfGlobalStaticAndTypedefFindTheirEntity) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file",
             {{"f", "c function"},
              {"g", "c function static"},
              {"T", "c typedef type", nullptr, nullptr, nullptr, "int"}});

  struct Case {
    const char *name;
    std::string unique;
  } cases[] = {
      {"f", "f@file=" + db.path("a.c")},
      {"g", "g@X"},  // static: no file part
      {"T", "T@T@Yint"},
  };
  for (const Case &c : cases) {
    QdbEntity *e = dbEntity(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(str(qdbEntityNameUnique(e)), c.unique);
    EXPECT_EQ(cEntityLookupUnique(c.unique.c_str()), e) << c.unique;
    EXPECT_EQ(qdbLookupUniquename(c.unique.c_str()), e) << c.unique;
  }
  EXPECT_EQ(cEntityLookupUnique(nullptr), nullptr);
  EXPECT_EQ(cEntityLookupUnique("nothing"), nullptr);
  // An f exists, but in a.c. A file part that names another file must give null and not settle for
  // the lone f.
  EXPECT_EQ(cEntityLookupUnique(("f@file=" + db.path("other.c")).c_str()), nullptr);
}

// A global function defined in two files is two entities of one ring; the
// file part of the unique name picks the right one.
TEST(CNames, NameFoundAgainWhenAnotherFileHasTheSameName) {
  DbFixture db(4);
  db.begin();
  for (const char *file : {"a.c", "b.c"}) {
    db.file(file, "c code file");
    db.entities({{"f", "c function"}});
    db.endFile();
  }
  db.end();

  // Without a file part the lookup still lands on an f; which of the two is left open. A ring of
  // one would point to itself, so a different ringNext shows that the second f was linked in.
  QdbEntity *ring = cEntityLookupUnique("f");
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(ring->ringNext, ring);
  for (const char *file : {"a.c", "b.c"}) {
    std::string unique = "f@file=" + db.path(file);
    // Sharing a name must not blur the two: the entity found by a path has to give back that same
    // unique name and a file with that very path.
    QdbEntity *e = qdbLookupUniquename(unique.c_str());
    ASSERT_NE(e, nullptr) << file;
    EXPECT_EQ(str(qdbEntityNameUnique(e)), unique);
    EXPECT_EQ(str(qdb_eEntityFile(e)->absoluteName), db.path(file));
  }
  // Byte-exact first; a name that differs only in case is a fallback.
  std::string upper = db.path("B.C");
  // No file is stored as B.C, so the exact comparison fails and the one that ignores case settles
  // on b.c.
  QdbEntity *fallback = cEntityLookupUnique(("f@file=" + upper).c_str());
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(str(qdb_eEntityFile(fallback)->absoluteName), db.path("b.c"));

  // Each is the other's overload.
  QdbEntity *fa = qdbLookupUniquename(("f@file=" + db.path("a.c")).c_str());
  QdbEntity *fb = qdbLookupUniquename(("f@file=" + db.path("b.c")).c_str());
  QdbEntity **others = nullptr;
  // The count leaves out fa itself, and the list carries a null entry after the last overload:
  // count 1, others[0] is fb, others[1] is null.
  ASSERT_EQ(cEntityOverloads(fa, &others), 1);
  EXPECT_EQ(others[0], fb);
  EXPECT_EQ(others[1], nullptr);
}

// Texts of 18 characters or more are hashed unless the entity is plain.
TEST(CNames, HashingBoundary) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file",
             {{"ABCDEFGHIJKLMNO", "c class type"},                       // 15 + "@T" = 17
              {"ABCDEFGHIJKLMNOP", "c class type"},                      // 16 + "@T" = 18
              {"abcdefghijklmnopq", "c object global"},                  // 17, plain
              {"abcdefghijklmnopqr", "c object global"},                 // 18, plain
              {"a_function_name_well_beyond_the_limit", "c function"},  // plain at any length
              {"s23456789012345", "c function static"},                  // 15 + "@X" = 17
              {"s234567890123456", "c function static"}});               // 16 + "@X" = 18

  struct Case {
    const char *name;
    std::string text;
  } cases[] = {
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO@T"},
      {"ABCDEFGHIJKLMNOP", hashed("ABCDEFGHIJKLMNOP@T")},
      {"abcdefghijklmnopq", "abcdefghijklmnopq"},
      {"abcdefghijklmnopqr", "abcdefghijklmnopqr"},
      {"a_function_name_well_beyond_the_limit", "a_function_name_well_beyond_the_limit"},
      {"s23456789012345", "s23456789012345@X"},
      {"s234567890123456", hashed("s234567890123456@X")},
  };
  for (const Case &c : cases) {
    QdbEntity *e = dbEntity(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    // The text is asked for through the entity's first per-file piece and through the entity
    // itself, and both must agree. It has no file part: a global function yields its bare name
    // here, while qdbEntityNameUnique adds "@file=" and the path.
    EXPECT_EQ(str(cEntityNameUniqueText(e->fentities[0])), c.text) << c.name;
    EXPECT_EQ(str(qdb_eEntityResolvename(e)), c.text) << c.name;
    if (c.text[0] == '#') {
      EXPECT_EQ(c.text.size(), 17u);
    }
    // The text finds the entity again, hashed or not.
    EXPECT_EQ(qdbLookupUniquename(str(qdbEntityNameUnique(e)).c_str()), e) << c.name;
  }
}

TEST(CNames, FormalParametersOfFunctions) {
  DbFixture db(4);
  db.begin();
  db.file("a.c", "c code file");
  QdbWEntity *f = db.entity("printf_like", "c function");
  QdbWEntity *s = db.entity("s", "c parameter", f, nullptr, "char *");
  // The ellipsis is a parameter entity without a type. Its name stands in for the type, so "..."
  // appears even when names are left out.
  QdbWEntity *dots = db.entity("...", "c parameter", f);
  db.ref(f, s, "c define", 1, 20);
  db.ref(f, dots, "c define", 1, 30);
  db.ref(f, s, "c define", 1, 40);  // once per parameter entity
  QdbWEntity *g = db.entity("g", "c function");
  QdbWEntity *unnamed = db.entity("p", "c unnamed parameter", g, nullptr, "int");
  // The stored type has a blank between the stars. The list closes it up, so "char * *" and pp
  // come out as "char **pp".
  QdbWEntity *pp = db.entity("pp", "c parameter", g, nullptr, "char * *");
  db.ref(g, unnamed, "c define", 2, 10);
  db.ref(g, pp, "c define", 2, 20);
  // A function without parameters gives an empty string; the null entity at the end of the test
  // gives null instead.
  db.entity("none", "c function");
  QdbWEntity *macro = db.entity("MAX", "c macro functional");
  qdbWriteFreetext(macro, QDB_FREETEXT_PARAMETERS, "a,b");
  db.entity("EMPTY", "c macro functional");  // no Parameters field
  QdbWEntity *unresolved = db.entity("u", "c unresolved function");
  // There are no parameter entities here, so the list comes from this field. Commas part the
  // items, ";" parts type from name and "=" marks a default: "int;a=" prints as "int" or "int a",
  // without the mark.
  qdbWriteFreetext(unresolved, QDB_FREETEXT_PARAMETERS, "int;a=,char * ;b,long");
  db.endFile();
  db.end();

  struct Case {
    const char *name;
    const char *withoutNames, *withNames;
  } cases[] = {
      {"printf_like", "char *,...", "char *s,..."},  // the blank after the star goes
      {"g", "int,char **", "int,char **pp"},          // unnamed parameters show no name
      {"none", "", ""},
      {"MAX", "a,b", "a,b"},
      {"EMPTY", "", ""},
      {"u", "int,char *,long", "int a,char *b,long"},
  };
  for (const Case &c : cases) {
    QdbEntity *e = dbEntity(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(formal(e, 0), c.withoutNames) << c.name;
    EXPECT_EQ(formal(e, 1), c.withNames) << c.name;
  }
  EXPECT_EQ(cEntityFormalParameters(nullptr, 1), nullptr);
}

TEST(CNames, OperatorsConstructorsAndDestructors) {
  DbFixture db(4);
  db.begin();
  db.file("a.cpp", "c code file");
  QdbWEntity *cls = db.entity("S", "c class type");
  const char *members[] = {"S", "~S", "operator+", "operator", "operator_x", "operator$", "operator2",
                           "operator int", "operator new", "operator new[]", "operator new []",
                           "operator delete", "operator delete[]", "operator delete []", "operator newer",
                           "method"};
  // With S as parent, the member S bears its parent's name and ~S the same name after a tilde,
  // which is what makes them constructor and destructor.
  for (const char *name : members) db.entity(name, "c public member function", cls, (std::string("S::") + name).c_str());
  db.entity("free", "c function");
  db.entity("Fake", "c function");  // named like a class, but no member
  db.entity("label", "c asm function global");
  db.endFile();
  db.end();

  // After "operator", the end of the name, a sign, a blank or a digit makes an operator, while "_"
  // and "$" continue the identifier. A blank followed by something other than new or delete makes
  // a conversion, which is not ordinary: "operator int" gives 1, 1 and ordinary 0, "operator new
  // []" gives 1, 0 and ordinary 1.
  struct Case {
    const char *name;
    int op, conversion, constructor, destructor, ordinary;
  } cases[] = {
      {"S", 0, 0, 1, 0, 0},
      {"~S", 0, 0, 0, 1, 0},
      {"operator+", 1, 0, 0, 0, 1},
      {"operator", 1, 0, 0, 0, 1},  // the end of the name ends the word
      {"operator_x", 0, 0, 0, 0, 1},
      {"operator$", 0, 0, 0, 0, 1},
      {"operator2", 1, 0, 0, 0, 1},
      {"operator int", 1, 1, 0, 0, 0},
      {"operator new", 1, 0, 0, 0, 1},
      {"operator new[]", 1, 0, 0, 0, 1},
      {"operator new []", 1, 0, 0, 0, 1},
      {"operator delete", 1, 0, 0, 0, 1},
      {"operator delete[]", 1, 0, 0, 0, 1},
      {"operator delete []", 1, 0, 0, 0, 1},
      {"operator newer", 1, 1, 0, 0, 0},  // only new and delete themselves are excluded
      {"method", 0, 0, 0, 0, 1},
      {"free", 0, 0, 0, 0, 1},
      {"Fake", 0, 0, 0, 0, 1},
      {"label", 0, 0, 0, 0, 0},  // asm functions are not ordinary ones
  };
  for (const Case &c : cases) {
    // The class and its constructor are both called S, so the kind is asked for first. Names such
    // as free have no member function and are then found by name alone.
    QdbEntity *e = dbEntity(c.name, "c public member function");
    if (!e) e = dbEntity(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(cEntityIsOperator(e), c.op) << c.name;
    EXPECT_EQ(cEntityIsConversionOperator(e), c.conversion) << c.name;
    EXPECT_EQ(cEntityIsConstructor(e), c.constructor) << c.name;
    EXPECT_EQ(cEntityIsDestructor(e), c.destructor) << c.name;
    EXPECT_EQ(cEntityIsOrdinaryFunction(e), c.ordinary) << c.name;
    EXPECT_EQ(cEntityIsImplicit(e), 0) << c.name;
  }
  // A null entity must be answered with 0, so the result of a failed lookup can be passed straight
  // to these predicates.
  for (auto predicate : {cEntityIsOperator, cEntityIsConversionOperator, cEntityIsConstructor, cEntityIsDestructor,
                         cEntityIsOrdinaryFunction, cEntityIsImplicit})
    EXPECT_EQ(predicate(nullptr), 0);
}

// Static functions overload only functions of their own parent.
TEST(CNames, OverloadsOfStaticFunctionsKeepTheirParent) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *fileA = db.file("a.c", "c code file");
  // Here h gets its file as parent and k gets none. The two files are otherwise alike, so a
  // difference between the overload counts comes from the parent alone.
  db.entity("h", "c function static", fileA);
  db.entity("k", "c function static");
  db.endFile();
  QdbWEntity *fileB = db.file("b.c", "c code file");
  db.entity("h", "c function static", fileB);
  db.entity("k", "c function static");
  db.endFile();
  db.end();

  QdbEntity **all = nullptr;
  int32_t count = 0;
  // Two entities share each name and a lookup by name returns a single one, so the whole entity
  // list is walked to collect both.
  qdbListEntity(&all, &count);
  std::vector<QdbEntity *> hs, ks;
  for (int32_t i = 0; i < count; i++) {
    if (str(qdbEntityName(all[i])) == "h") hs.push_back(all[i]);
    if (str(qdbEntityName(all[i])) == "k") ks.push_back(all[i]);
  }
  ASSERT_EQ(hs.size(), 2u);
  ASSERT_EQ(ks.size(), 2u);
  QdbEntity **others = nullptr;
  EXPECT_EQ(cEntityOverloads(hs[0], &others), 0);  // the other h has another parent
  // Even with no overloads a list is set, consisting of the closing null entry, so a caller can
  // loop over it without looking at the count.
  ASSERT_NE(others, nullptr);
  EXPECT_EQ(others[0], nullptr);
  ASSERT_EQ(cEntityOverloads(ks[0], &others), 1);  // both without parent
  EXPECT_EQ(others[0], ks[1]);
  EXPECT_EQ(cEntityOverloads(nullptr, &others), 0);
}

TEST(CParameterItems, TypeNameAndDefaultMark) {
  struct Case {
    const char *text;
    std::string items;  // type/name/named/defaulted per item, "|" between
  };
  // In "int;a=,char" the comma gives two items: type int, name a and both flags set, then the bare
  // type char. "int;" shows that ";" sets named even when the name is empty. "char * ;b" keeps the
  // blank after the star, which the printed parameter lists drop.
  const Case cases[] = {
      {"int;a=,char", "int/a/1/1|char//0/0"},
      {"void", "void//0/0"},
      {"char * ;b,long", "char * /b/1/0|long//0/0"},
      {"x=", "x//0/1"},
      {"int;", "int//1/0"},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case &c : cases) {
    std::string got;
    // Empty and null text give no items, so got stays empty; "void" counts as one item of that
    // type.
    for (const CParameterItem &item : cParameterItems(c.text)) {
      if (!got.empty()) got += "|";
      got += item.type + "/" + item.name + "/" + (item.named ? "1" : "0") + "/" + (item.defaulted ? "1" : "0");
    }
    EXPECT_EQ(got, c.items) << (c.text ? c.text : "(null)");
  }
}

}  // namespace
