/*
 * Writes one-file databases, each in one language, and compares the parameter text of their
 * subprograms with the expected strings, both without and with names. Most tests describe
 * subprograms as nested brace lists, which subprogramFile turns into a complete update before
 * expectTexts looks each one up by name. The Ada test writes its update by hand, because it needs
 * a repeated reference and an entity without parameters.
 */
#include "qdb/index/parameter_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/qdb/db_fixture.h"

namespace {

// Building a std::string from null is undefined, so a null text becomes a visible "(null)" in the
// failure message.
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

// The brace lists' arrays last only until the end of the call they are written in, so a Subprogram
// must not be kept after it.
struct Subprogram {
  const char *name, *kind;
  std::initializer_list<Param> params;
};

// A whole update of one file that holds the subprograms.
void subprogramFile(DbFixture &db, const char *file, const char *fileKind, const char *defineKind,
                    std::initializer_list<Subprogram> subprograms) {
  db.begin();
  db.file(file, fileKind);
  for (const Subprogram &s : subprograms) subprogram(db, s.name, s.kind, defineKind, s.params);
  db.endFile();
  db.end();
}

// ASSERT_NE leaves only this helper, so after a missing entity the calling test goes on with its
// next name.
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
  // The odd start value shows that a refused call itself sets the text to null.
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(qdb_eParameters(dbEntity("Pkg"), &text, 1), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(qdb_eParameters(nullptr, &text, 1), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(ParameterText, FortranAndJava) {
  {
    // The inner scope destroys this fixture before the next one is made, so two databases are
    // never open together.
    DbFixture db(6);
    subprogramFile(db, "s.f90", "fortran file", "fortran define",
                   {{"s", "fortran subroutine",
                     {{"x", "fortran dummy argument", "real"}, {"n", "fortran dummy argument", "integer"},
                      {"tmp", "fortran variable", "real"}}}});
    // The subroutine defines tmp with the same reference kind, but a variable is not a dummy
    // argument and is left out.
    expectTexts("s", "real,integer", "real x,integer n");
  }
  DbFixture db(8);
  subprogramFile(db, "A.java", "java file", "java define",
                 {{"m", "java method public member",
                   {{"a", "java parameter", "int"}, {"e", "java catch parameter", "Exception"},
                    {"b", "java parameter", "String"}}}});
  expectTexts("m", "int,String", "int a,String b");  // catch parameters are no parameters
}

// Jovial and Pascal: the in (value) list, ":", then a blank and the out (var) list.
TEST(ParameterText, JovialAndPascalTwoLists) {
  {
    DbFixture db(9);
    const char *procedure = "jovial local procedure subroutine";
    subprogramFile(db, "p.jov", "jovial file", "jovial define",
                   {{"Empty", procedure, {}},
                    {"Both", procedure, {{"a", "jovial parameter in", "U 16"}, {"b", "jovial parameter out", "F"}}},
                    {"InOnly", procedure, {{"a", "jovial parameter in", "S"}}}});
    // The colon stays even when both lists are empty, but the blank after it appears only with an
    // out list.
    expectTexts("Empty", ":", ":");
    expectTexts("Both", "U 16: F", "a U 16: b F");
    expectTexts("InOnly", "S:", "a S:");
  }
  DbFixture db(10);
  subprogramFile(db, "p.pas", "pascal file", "pascal define",
                 {{"P", "pascal routine procedure global",
                   {{"a", "pascal parameter value local", "integer"}, {"c", "pascal parameter var local", "real"},
                    {"b", "pascal parameter value local", "integer"}}}});
  // Written between a and b, c still moves behind the colon, because the two lists are gathered by
  // kind.
  expectTexts("P", "integer,integer: real", "a integer,b integer: c real");
}

TEST(ParameterText, CIsTheFormalParameterText) {
  DbFixture db(4);
  subprogramFile(db, "a.c", "c code file", "c define",
                 {{"f", "c function", {{"s", "c parameter", "char *"}, {"...", "c parameter", nullptr}}}});
  // The "..." parameter has no type, so its name stands in both forms.
  expectTexts("f", "char *,...", "char *s,...");
}

}  // namespace
