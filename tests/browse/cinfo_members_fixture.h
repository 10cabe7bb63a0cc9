// The classes whose "Members" lines the browser and qorc's "-qdb ib" are both checked against.
#pragma once

#include <string>
#include <vector>

#include "tests/qdb/db_fixture.h"

// m.h: class A (public a1, private a2, both int), class B (public b1 int, protected function b2) with a
// private base A, class D with a public base B, its constructor D, destructor ~D and private function d1
// (void).
inline void writeMemberClasses(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("m.h", "c header file");
  QdbWEntity *a = db.entity("A", "c class type");
  QdbWEntity *a1 = db.entity("a1", "c public member object", a, "A::a1", "int");
  QdbWEntity *a2 = db.entity("a2", "c private member object", a, "A::a2", "int");
  QdbWEntity *b = db.entity("B", "c class type");
  QdbWEntity *b1 = db.entity("b1", "c public member object", b, "B::b1", "int");
  QdbWEntity *b2 = db.entity("b2", "c protected member function", b, "B::b2", "void");
  QdbWEntity *d = db.entity("D", "c class type");
  QdbWEntity *ctor = db.entity("D", "c public member function", d, "D::D");
  QdbWEntity *dtor = db.entity("~D", "c public member function", d, "D::~D");
  QdbWEntity *d1 = db.entity("d1", "c private member function", d, "D::d1", "void");
  db.ref(file, a, "c define", 1);
  db.ref(a, a1, "c define", 2);
  db.ref(a, a2, "c define", 3);
  db.ref(file, b, "c define", 5);
  db.ref(b, a, "c private base", 5);
  db.ref(b, b1, "c define", 6);
  db.ref(b, b2, "c declare", 7);
  db.ref(file, d, "c define", 9);
  db.ref(d, b, "c public base", 9);
  db.ref(d, ctor, "c declare", 10);
  db.ref(d, dtor, "c declare", 11);
  db.ref(d, d1, "c declare", 12);
  db.endFile();
  db.end();
}

// The lines from "Members" to the next line that is not indented; none without "Members".
inline std::vector<std::string> cinfoMembersLines(const std::vector<std::string> &tree) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string &line : tree) {
    if (in && (line.empty() || line[0] != ' ')) break;
    if (line == "Members") in = true;
    if (in) out.push_back(line);
  }
  return out;
}

// The "Members" lines of D, up to the next line that is not indented.
const std::vector<std::string> kMembersOfD = {"Members",
                                              "  Public",
                                              "    Functions",
                                              "      [D]",
                                              "      [~D]",
                                              "    Objects",
                                              "      base classes",
                                              "        [B]",
                                              "          int [b1]",
                                              "  Protected",
                                              "    Functions",
                                              "      base classes",
                                              "        [B]",
                                              "          [b2]",
                                              "  Private",
                                              "    Functions",
                                              "      [d1]",
                                              "    Objects",
                                              "      base classes",
                                              "        [A]",
                                              "          int [a1]"};
