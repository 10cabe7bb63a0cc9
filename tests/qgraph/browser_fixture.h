// The entity browser's small C++ world: main calls f, f calls g, a class C
// whose member m is declared in the class and defined outside it and whose
// member n is only declared; the view file names locator groups and the
// views "Callby", "Declaration", "Includes" and "Invocation" (registry order,
// so numbered 1 to 4). The database opens through the browser services, so
// that closing it is theirs too.
//
//   BrowserFixture w;
//   int main = mainiHistoryAdd(dbEntity("main"));
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/mem.h"
#include "qgraph/diagram.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_services.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

inline const char *const kBrowserViews = R"(
LocatorKindsTitles: "Functions", "Classes";
LocatorKinds: (c function ~member), (c class);
LocatorDeclaredinRelation: c definein;
Tree VIEW "Invocation" {
  StartEntity: c function; Relation: c call; Entity: c function;
  DrawArrowLength: 7; DrawDouble: 5;
  OPTION "Level" [Relayout] = "All Levels" { Level: 0; }
  OPTION "Level" [Relayout] = "1 Level" { Level: 1; }
  OPTION "Layout" = "Crossing" { Layout: Crossing; }
  OPTION "Layout" = "NonCrossing" { Layout: NonCrossing; }
  OPTION "Secret" [Hidden] = "a";
  OPTION "Secret" [Hidden] = "b";
}
Tree VIEW "Callby" { StartEntity: c function; Relation: c callby; Entity: c function; }
Tree VIEW "Includes" { StartEntity: c file; Relation: c include; Entity: c file; }
Decl VIEW "Declaration" {
  StartEntity: c function;
  MainEntity: c function; MainRelation: c call; MainInvRelation: c callby;
  OPTION "Callers" = "Shown";
  OPTION "Callers" = "Left out" { Arrows: None; }
  SUBVIEW OuterLeft { Relation: c callby; Entity: c function; Title: "Called By"; }
  SUBVIEW OuterRight { Relation: c call; Entity: c function; Title: "Calls"; }
}
)";

class BrowserFixture {
 public:
  BrowserFixture() : db(QDB_CODE_CPP) {
    home.write("c.cfg", kBrowserViews);
    db.begin();
    QdbWEntity *file = db.file("a.cpp", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *g = db.entity("g", "c function");
    QdbWEntity *c = db.entity("C", "c class type");
    QdbWEntity *m = db.entity("m", "c public member function", c, "C::m");
    QdbWEntity *n = db.entity("n", "c public member function", c, "C::n");
    db.ref(file, main, "c define", 20);
    db.ref(file, f, "c define", 14);
    db.ref(file, g, "c define", 10);
    db.ref(file, c, "c define", 2);
    db.ref(c, m, "c declare", 3);
    db.ref(c, n, "c declare", 4);
    db.ref(file, m, "c define", 7);
    db.ref(main, f, "c call", 21);
    db.ref(f, g, "c call", 15);
    db.endFile();
    db.end();
    const std::string path = db.dbPath();
    qdbDbClose();
    const char *message = nullptr;
    int note = 0;
    EXPECT_EQ(mainiDbOpen(path.c_str(), &message, &note), 1) << (message ? message : "");
    kindSignalDbOpen();
    EXPECT_EQ(home.reload(), 0) << configLoadError();
  }
  ~BrowserFixture() { mainiDbClose(); }

  ViewHome home;
  DbFixture db;
};

// A new text of the services as a string (freed), "none" for null.
inline std::string taken(char *text) {
  std::string kept = text ? text : "none";
  memFree(text, "taken");
  return kept;
}
