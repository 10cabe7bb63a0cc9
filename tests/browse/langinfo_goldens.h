// One routine per language of the Fortran, Java, Jovial and Pascal trees and
// the lines that "ib <db> -full -v" prints for it: the browser's tests and
// qorc's information-tree test read the same databases and the same lines.
#pragma once

#include <string>
#include <vector>

#include "tests/browse/cinfo_fixture.h"

struct LangGolden {
  int languageCode;
  void (*write)(DbFixture &db);
  const char *routine;                    // the routine's name as written
  const char *lookup;                     // the name ib is given (Java looks long names up)
  std::vector<std::string> head;          // the tree's first lines
  const char *metricsRest;                // the lines after the head begin with this (null: there are none)
};

// m.f defines subroutine S (line 1) with dummy argument N typed "INTEGER (implicit)"; S calls itself at 5
// and function F at 6; CountLine of S is 7.
inline void writeFortranGolden(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("m.f", "fortran file");
  QdbWEntity *s = db.entity("S", "fortran subroutine", nullptr, "S");
  QdbWEntity *n = db.entity("N", "fortran dummy argument", s, "N", "INTEGER (implicit)");
  QdbWEntity *f = db.entity("F", "fortran function", nullptr, "F", "INTEGER");
  db.ref(file, s, "fortran define", 1);
  db.ref(s, n, "fortran define", 1, 14);
  db.ref(s, s, "fortran call", 5);
  db.ref(s, f, "fortran call", 6);
  db.ref(file, f, "fortran define", 8);
  cinfoMetric(s, "CountLine", 7);
  db.endFile();
  db.end();
}

// A.java defines class A (line 1) with methods m (line 3, type "void") and n (line 10); n calls m at 12 and m
// calls itself at 14; CountLine of m is 13.
inline void writeJavaGolden(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("A.java", "java file");
  QdbWEntity *a = db.entity("A", "java class type public member", nullptr, "A");
  QdbWEntity *m = db.entity("m", "java method public member", a, "A.m", "void");
  QdbWEntity *n = db.entity("n", "java method public member", a, "A.n", "void");
  db.ref(file, a, "java define", 1);
  db.ref(a, m, "java define", 3);
  db.ref(a, n, "java define", 10);
  db.ref(n, m, "java call", 12);
  db.ref(m, m, "java call", 14);
  cinfoMetric(m, "CountLine", 13);
  db.endFile();
  db.end();
}

// x.jov defines procedure SUB (line 2) with input P1 ("U 16") and output P2 ("S 15"); SUB calls itself at 9
// and Q at 12.
inline void writeJovialGolden(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("x.jov", "jovial file");
  QdbWEntity *sub = db.entity("SUB", "jovial local procedure subroutine", nullptr, "SUB");
  QdbWEntity *p1 = db.entity("P1", "jovial parameter in", sub, "P1", "U 16");
  QdbWEntity *p2 = db.entity("P2", "jovial parameter out", sub, "P2", "S 15");
  QdbWEntity *q = db.entity("Q", "jovial local procedure subroutine", nullptr, "Q");
  db.ref(file, sub, "jovial define", 2);
  db.ref(sub, p1, "jovial define", 2, 11);
  db.ref(sub, p2, "jovial define", 2, 15);
  db.ref(file, q, "jovial define", 20);
  db.ref(sub, sub, "jovial call", 9);
  db.ref(sub, q, "jovial call", 12);
  db.endFile();
  db.end();
}

// u.pas defines procedure P (line 3) with parameter X ("Integer") and procedure Q (line 20); P calls itself at
// 5 and Q at 6; CountLine of P is 4.
inline void writePascalGolden(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("u.pas", "pascal file");
  QdbWEntity *p = db.entity("P", "pascal routine procedure global", nullptr, "P");
  QdbWEntity *x = db.entity("X", "pascal parameter value local", p, "P.X", "Integer");
  QdbWEntity *q = db.entity("Q", "pascal routine procedure global", nullptr, "Q");
  db.ref(file, p, "pascal define", 3);
  db.ref(p, x, "pascal define", 3, 13);
  db.ref(file, q, "pascal define", 20);
  db.ref(p, p, "pascal call", 5);
  db.ref(p, q, "pascal call", 6);
  cinfoMetric(p, "CountLine", 4);
  db.endFile();
  db.end();
}

inline const std::vector<LangGolden> &langGoldens() {
  static const std::vector<LangGolden> goldens = {
      {6, writeFortranGolden, "S", "S",
       {"Subroutine [S]", "Defined in: [m.f]", "Arguments", "  [N]: INTEGER", "Calls", "  [F]", "  [S]  recursive",
        "Callbys", "  [S]  recursive", "References", "  Define [m.f]  [m.f](1)", "  Call [S]  [m.f](5)  recursive",
        "Metrics", "  7    (CountLine)"},
       "  "},
      {8, writeJavaGolden, "m", "A.m",
       {"Method [A.m]", "Defined in: [A]", "Return Type: void", "Parameters", "  none", "Calls", "  [A.m]  recursive",
        "Called By", "  [A.m]  recursive", "  [A.n]", "References", "  Define [A]  [A.java](3)",
        "  Call [n]  [A.java](12)", "  Call [m]  [A.java](14)  recursive", "Metrics", "  13   (CountLine)"},
       "  "},
      {9, writeJovialGolden, "SUB", "SUB",
       {"Procedure [SUB]", "Defined in: [x.jov]", "Parameters", "  Input", "    [P1] U 16", "  Output",
        "    [P2] S 15", "Calls", "  [Q]", "  [SUB]  recursive", "Called By", "  [SUB]  recursive", "References",
        "  Define [x.jov]  [x.jov](2)", "  Call [SUB]  [x.jov](9)  recursive"},
       nullptr},
      {10, writePascalGolden, "P", "P",
       {"Procedure [P]", "Defined in: [u.pas]", "Parameters", "  [X]: Integer", "Calls", "  [P]  recursive", "  [Q]",
        "Called By", "  [P]  recursive", "References", "  Define [u.pas]  [u.pas](3)",
        "  Call [P]  [u.pas](5)  recursive", "Metrics", "  4    (CountLine)"},
       "  "},
  };
  return goldens;
}

// Builds and walks, every row expanded, the tree of every entity of the open database (a cycle in it must
// end, and the sanitizers see every view freed); the number of lines of all trees.
inline size_t langinfoWalkAll() {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::vector<QdbEntity *> entities(all, all + count);  // the shared array may change under the walks
  size_t lines = 0;
  for (QdbEntity *entity : entities) {
    EXPECT_EQ(infoViewNone(entity), 0) << qdbEntityName(entity);
    lines += cinfoTree(entity, true).size();
  }
  return lines;
}

// The lines of a tree as one text, for failure messages.
inline std::string langinfoText(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  return text;
}
