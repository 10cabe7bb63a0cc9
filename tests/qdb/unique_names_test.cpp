#include "qdb/index/unique_names.h"

#include <gtest/gtest.h>

#include <string>

#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "tests/qdb/db_fixture.h"

namespace {

std::string str(const char *text) { return text ? text : "(null)"; }

struct Case {
  const char *entity;     // simple name
  const char *kind;       // its kind, to tell it from others of the name
  const char *unique;
};

// Each entity has the unique name, and the name finds that entity again.
void expectRoundTrip(const Case &c) {
  QdbEntity *e = dbEntity(c.entity, c.kind);
  ASSERT_NE(e, nullptr) << c.entity;
  EXPECT_EQ(str(qdbEntityNameUnique(e)), c.unique);
  EXPECT_EQ(qdbLookupUniquename(c.unique), e) << c.unique;
}

// A file's unique name is "@L" and its long name, the absolute name of the file.
void expectFileRoundTrip(DbFixture &db, const char *file) {
  std::string unique = "@L" + db.path(file);
  expectRoundTrip({file, nullptr, unique.c_str()});
}

TEST(UniqueNames, Pascal) {
  DbFixture db(10);
  db.begin();
  db.file("a.pas", "pascal file");
  db.entities({{"Count", "pascal variable global", nullptr, "Count", "X1"},
               {"Proc", "pascal routine procedure global", nullptr, "Unit1.Proc", "P_1"},
               {"N", "pascal parameter value local", "Proc", "Unit1.Proc.N"},
               {"Q", "pascal routine procedure global"},
               {"M", "pascal parameter var local", "Q"}});
  db.endFile();
  db.file("b.pas", "pascal file");
  db.entities({{"Count", "pascal variable global", nullptr, "Count"}});
  db.endFile();
  db.end();

  for (const Case &c : {
           Case{"Count", nullptr, "count@Lcount@XX1"},
           Case{"Proc", nullptr, "proc@Lunit1.proc@XP_1"},
           Case{"N", nullptr, "n@Lunit1.proc.n@PP_1"},
           Case{"M", nullptr, "m@Lm"},  // a parent without external name gives no parent part
       })
    expectRoundTrip(c);
  expectFileRoundTrip(db, "a.pas");
  // The one without an external name is found without the "@X" part, the other only with it.
  QdbEntity *plain = qdbLookupUniquename("count@Lcount");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(qdbEntityExtname(plain), nullptr);
  EXPECT_EQ(str(qdbEntityExtname(qdbLookupUniquename("COUNT@LCount@Xx1"))), "X1");  // without case
  EXPECT_EQ(qdbLookupUniquename("count@Lcount@XX2"), nullptr);
  EXPECT_EQ(qdbLookupUniquename("n@Lunit1.proc.n@Pother"), nullptr);
  EXPECT_EQ(qdbLookupUniquename("nothing@Lnothing"), nullptr);
  EXPECT_EQ(qdbLookupUniquename(nullptr), nullptr);
}

TEST(UniqueNames, PascalWithoutExternalNameIsNotFoundWithOne) {
  DbFixture db(10);
  db.oneFile("a.pas", "pascal file", {{"Count", "pascal variable global", nullptr, "Count", "X1"}});
  EXPECT_NE(pasEntityLookupByUnique("count@Lcount@XX1"), nullptr);
  EXPECT_EQ(pasEntityLookupByUnique("count@Lcount"), nullptr);
}

TEST(UniqueNames, Fortran) {
  DbFixture db(6);
  db.oneFile("solve.f90", "fortran file",
             {{"solve", "fortran subroutine"},
              {"n", "fortran dummy argument", "solve"},
              {"Total", "fortran variable", "solve", "Total"},
              {"a@b", "fortran variable"},  // "@" doubled in the name and found again
              {"Ext", "fortran function", nullptr, "Ext", "ext_@1"}});

  for (const Case &c : {
           Case{"n", nullptr, "n@Ln@Psolve"},
           Case{"Total", nullptr, "total@Ltotal@Psolve"},
           Case{"solve", nullptr, "solve@Lsolve"},
           Case{"a@b", nullptr, "a@@b@La@@b"},
           Case{"Ext", nullptr, "ext@Lext@Xext_@@1"},
       })
    expectRoundTrip(c);
  expectFileRoundTrip(db, "solve.f90");
  EXPECT_NE(ftnEntityLookupByUnique("N@LN@PSOLVE"), nullptr);  // names compare without case
  EXPECT_EQ(ftnEntityLookupByUnique("n@Ln@Pother"), nullptr);
}

// In a multi-language database Fortran names are filed with "_" appended; the
// lookup builds its key the same way.
TEST(UniqueNames, FortranInMultiLanguageDatabase) {
  DbFixture db(0, 4);
  db.oneFile("solve.f90", "fortran file", {{"SOLVE", "fortran subroutine"}, {"n", "fortran dummy argument", "SOLVE"}});
  EXPECT_STREQ(qdb_eEntityResolvename(dbEntity("SOLVE")), "solve_");
  for (const Case &c : {Case{"SOLVE", nullptr, "solve@Lsolve"}, Case{"n", nullptr, "n@Ln@PSOLVE"}})
    expectRoundTrip(c);
}

TEST(UniqueNames, SeveralLanguagesGiveNoLookup) {
  DbFixture db(0, 2 | 4);
  db.oneFile("solve.f90", "fortran file", {{"solve", "fortran subroutine"}});
  EXPECT_EQ(str(qdbEntityNameUnique(dbEntity("solve"))), "solve@Lsolve");
  EXPECT_EQ(qdbLookupUniquename("solve@Lsolve"), nullptr);
}

TEST(UniqueNames, Jovial) {
  DbFixture db(9);
  db.oneFile("prog.jov", "jovial file",
             {{"Sub", "jovial local procedure subroutine", nullptr, "Sub", "SUB_1"},
              {"In1", "jovial parameter in", "Sub"},
              {"T", "jovial local procedure subroutine"},
              {"Out1", "jovial parameter out", "T"},
              {"Item", "jovial local variable item", nullptr, "Prog.Item"}});

  for (const Case &c : {
           Case{"Sub", nullptr, "Sub@LSub@XSUB_1"},
           Case{"In1", nullptr, "In1@LIn1@PSUB_1"},
           Case{"Out1", nullptr, "Out1@LOut1@P"},  // the parent has no external name
           Case{"Item", nullptr, "Item@LProg.Item"},  // case kept
       })
    expectRoundTrip(c);
  expectFileRoundTrip(db, "prog.jov");
  EXPECT_EQ(jovEntityLookupByUnique("In1@LIn1@POTHER"), nullptr);
}

TEST(UniqueNames, AdaAndJava) {
  {
    DbFixture db(2);
    db.oneFile("text_io.ads", "ada file", {{"Put", "ada procedure", nullptr, "Ada.Text_IO.Put", "2"}});
    expectRoundTrip({"Put", nullptr, "ada.text_io.put@2"});
  }
  DbFixture db(8);
  db.oneFile("A.java", "java file", {{"m", "java method public member", nullptr, "pkg.A.m", "(I)V"}});
  expectRoundTrip({"m", nullptr, "pkg.A.m@(I)V"});
  EXPECT_EQ(qdbLookupUniquename("PKG.A.M@(I)V"), nullptr);  // Java keeps its case
}

TEST(UniqueNames, NoDatabaseNoLookup) {
  qdbDbClose();
  EXPECT_EQ(qdbLookupUniquename("x"), nullptr);
  EXPECT_EQ(ftnEntityNameUnique(nullptr), nullptr);
  EXPECT_EQ(jovEntityNameUnique(nullptr), nullptr);
  EXPECT_EQ(pasEntityNameUnique(nullptr), nullptr);
  EXPECT_EQ(ftnEntityLookupByUnique(nullptr), nullptr);
}

}  // namespace
