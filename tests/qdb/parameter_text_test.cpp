#include "qdb/parameter_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/qdb/db_fixture.h"

namespace {

std::string str(const char *text) { return text ? text : "(null)"; }

// A parameter written into the current file: an entity of the kind and type,
// defined by the subprogram with a reference of the kind.
struct Param {
  const char *name, *kind, *type;
};

void subprogram(DbFixture &db, const char *name, const char *kind, const char *defineKind,
                std::initializer_list<Param> params) {
  QdbWEntity *sub = db.entity(name, kind);
  int32_t line = 1;
  for (const Param &p : params) db.ref(sub, db.entity(p.name, p.kind, sub, nullptr, p.type), defineKind, line++);
}

void expectTexts(const char *name, const char *withoutNames, const char *withNames) {
  QdbEntity *e = dbEntity(name);
  ASSERT_NE(e, nullptr) << name;
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(qdb_eParameters(e, &text, 0), 1) << name;
  EXPECT_EQ(str(text), withoutNames) << name;
  EXPECT_EQ(qdbEntityParameters(e, &text, 1), 1) << name;
  EXPECT_EQ(str(text), withNames) << name;
  EXPECT_EQ(qdb_eParameters(e, nullptr, 1), 1) << name;  // only answers
}

TEST(ParameterText, Ada) {
  DbFixture db(2);
  db.begin();
  db.file("p.adb", "ada file");
  QdbWEntity *put = db.entity("Put", "ada procedure");
  QdbWEntity *x = db.entity("X", "ada parameter", put, nullptr, "Integer");
  QdbWEntity *y = db.entity("Y", "ada parameter", put, nullptr, "Float");
  db.ref(put, x, "ada declare", 1);
  db.ref(put, y, "ada declare", 1);
  db.ref(put, x, "ada declare", 2);  // each parameter once
  db.entity("Pkg", "ada package");
  db.endFile();
  db.end();
  expectTexts("Put", "Integer;Float", "X: Integer;Y: Float");
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(qdb_eParameters(dbEntity("Pkg"), &text, 1), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(qdb_eParameters(nullptr, &text, 1), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(ParameterText, FortranAndJava) {
  {
    DbFixture db(6);
    db.begin();
    db.file("s.f90", "fortran file");
    subprogram(db, "s", "fortran subroutine", "fortran define",
               {{"x", "fortran dummy argument", "real"}, {"n", "fortran dummy argument", "integer"},
                {"tmp", "fortran variable", "real"}});
    db.endFile();
    db.end();
    expectTexts("s", "real,integer", "real x,integer n");
  }
  DbFixture db(8);
  db.begin();
  db.file("A.java", "java file");
  subprogram(db, "m", "java method public member", "java define",
             {{"a", "java parameter", "int"}, {"e", "java catch parameter", "Exception"}, {"b", "java parameter", "String"}});
  db.endFile();
  db.end();
  expectTexts("m", "int,String", "int a,String b");  // catch parameters are no parameters
}

// Jovial and Pascal: the in (value) list, ":", then a blank and the out (var) list.
TEST(ParameterText, JovialAndPascalTwoLists) {
  {
    DbFixture db(9);
    db.begin();
    db.file("p.jov", "jovial file");
    subprogram(db, "Empty", "jovial local procedure subroutine", "jovial define", {});
    subprogram(db, "Both", "jovial local procedure subroutine", "jovial define",
               {{"a", "jovial parameter in", "U 16"}, {"b", "jovial parameter out", "F"}});
    subprogram(db, "InOnly", "jovial local procedure subroutine", "jovial define", {{"a", "jovial parameter in", "S"}});
    db.endFile();
    db.end();
    expectTexts("Empty", ":", ":");
    expectTexts("Both", "U 16: F", "a U 16: b F");
    expectTexts("InOnly", "S:", "a S:");
  }
  DbFixture db(10);
  db.begin();
  db.file("p.pas", "pascal file");
  subprogram(db, "P", "pascal routine procedure global", "pascal define",
             {{"a", "pascal parameter value local", "integer"}, {"c", "pascal parameter var local", "real"},
              {"b", "pascal parameter value local", "integer"}});
  db.endFile();
  db.end();
  expectTexts("P", "integer,integer: real", "a integer,b integer: c real");
}

TEST(ParameterText, CIsTheFormalParameterText) {
  DbFixture db(4);
  db.begin();
  db.file("a.c", "c code file");
  subprogram(db, "f", "c function", "c define", {{"s", "c parameter", "char *"}, {"...", "c parameter", nullptr}});
  db.endFile();
  db.end();
  expectTexts("f", "char *,...", "char *s,...");
}

}  // namespace
