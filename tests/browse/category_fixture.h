// A C++ database whose file a.c references a class, a struct, a macro, a
// local object and classes named "~x", "_x", "$x", and also "9x", " x", "#x",
// "%x" and one beginning with a byte above 0x7F, at known places, with the
// lookups of their identifiers and the categories they give: the names of the
// second group are never looked up, so they give none although classes have them.
#pragma once

#include <string>
#include <vector>

#include "browse/category.h"
#include "tests/qdb/db_fixture.h"

struct CategoryLookup {
  const char *text;
  int32_t line, column;
  const char *category;  // null: none
};

// Names of classes at lines 11 to 15 that are never looked up.
inline const std::vector<const char *> &categoryNeverLookedUp() {
  static const std::vector<const char *> names = {"9x", " x", "#x", "%x", "\xC3\xA9x"};
  return names;
}

// Written into the fixture's open database; returns the file entity.
inline QdbEntity *writeCategoryFile(DbFixture &db) {
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  QdbWEntity *f = db.entity("f", "c function");
  db.ref(file, db.entity("K", "c class type"), "c define", 3, 7);
  db.ref(file, db.entity("S", "c struct type"), "c define", 4, 8);
  db.ref(file, db.entity("M", "c macro"), "c define", 5, 9);
  db.ref(file, f, "c define", 6, 5);
  db.ref(f, db.entity("v", "c object local", f), "c define", 7, 9);
  db.ref(file, db.entity("~x", "c class type"), "c define", 8, 1);
  db.ref(file, db.entity("_x", "c class type"), "c define", 9, 1);
  db.ref(file, db.entity("$x", "c class type"), "c define", 10, 1);
  int32_t line = 11;
  for (const char *name : categoryNeverLookedUp()) db.ref(file, db.entity(name, "c class type"), "c define", line++, 1);
  db.endFile();
  db.end();
  return dbEntity("a.c");
}

inline const std::vector<CategoryLookup> &categoryLookups() {
  static const std::vector<CategoryLookup> lookups = {
      {"K", 3, 7, "Class Names"},    {"S", 4, 8, "Type Names"},     {"M", 5, 9, "Macro Names"},
      {"f", 6, 5, "Function Names"}, {"v", 7, 9, nullptr},          {"unknown", 3, 1, nullptr},
      {"~x", 8, 1, "Class Names"},   {"_x", 9, 1, "Class Names"},   {"$x", 10, 1, "Class Names"},
      {"9x", 11, 1, nullptr},        {" x", 12, 1, nullptr},        {"#x", 13, 1, nullptr},
      {"%x", 14, 1, nullptr},        {"\xC3\xA9x", 15, 1, nullptr}, {"", 3, 7, nullptr},
      {nullptr, 3, 7, nullptr},
  };
  return lookups;
}

// "text=category" per lookup, "-" for none.
inline std::string lookUpAll(CategorySet &set) {
  std::string out;
  for (const CategoryLookup &l : categoryLookups()) {
    const char *c = set.Lookup(l.text, l.line, l.column);
    out += std::string(l.text ? l.text : "(null)") + "=" + (c ? c : "-") + ";";
  }
  return out;
}

inline std::string expectedLookups() {
  std::string out;
  for (const CategoryLookup &l : categoryLookups())
    out += std::string(l.text ? l.text : "(null)") + "=" + (l.category ? l.category : "-") + ";";
  return out;
}
