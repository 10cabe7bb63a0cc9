// Expanding attribute patterns for an entity: escapes, attribute names
// without case, suffixes shown only with a value, unknown names, patterns
// cut short, and the system attribute "library".
#include "qgraph/attributes.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mem.h"
#include "tests/qdb/db_fixture.h"

namespace {

class Attributes : public ::testing::Test {
 protected:
  DbFixture db{3};

  void SetUp() override {
    attribSignalDbOpen();
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    db.ref(file, db.entity("v", "c object global", nullptr, "N::v", "int"), "c define", 1);
    db.ref(file, db.entity("f", "c function"), "c define", 2);
    db.endFile();
    db.end();
  }

  static std::string expand(const char *pattern, QdbEntity *entity, void *arg = nullptr) {
    char *text = attribExpand(pattern, arg, entity);
    std::string out = text ? text : "(null)";
    memFree(text, "test");
    return out;
  }
};

TEST_F(Attributes, PatternsExpandForAnEntity) {
  struct Case {
    const char *pattern;
    const char *entity;  // null: no entity
    std::string expected;
  } cases[] = {
      {"Calls \\[direct\\]", "v", "Calls [direct]"},
      {"a\\nb", "v", "a\nb"},
      {"a\\qb", "v", "a\\qb"},
      {"[nosuch x]", "v", ""},
      {"[NAME]", "v", "v"},
      {"[name] of [fullname]", "v", "v of N::v"},
      {"[kind]", "f", "Function"},
      {"[type : ][name]", "v", "int : v"},
      {"[type : ][name]", "f", "f"},
      {"[simplename]/[shortname]", "v", "v/v"},
      {"ab\\", "v", "ab\\"},        // a lone backslash at the end
      {"ab[name", "v", "ab"},        // an open bracket ends the pattern
      {"ab[name x", "v", "ab"},
      {"[library]", "v", "** all **"},
      {"[name]", nullptr, ""},
      {"[library]", nullptr, "** all **"},
      {"", "v", ""},
      {nullptr, "v", ""},
  };
  for (const Case &c : cases) {
    QdbEntity *entity = c.entity ? dbEntity(c.entity) : nullptr;
    EXPECT_EQ(expand(c.pattern, entity), c.expected) << (c.pattern ? c.pattern : "(null)");
  }
}

TEST_F(Attributes, LibraryWithAnArgumentHasNoName) {
  QdbEntity *v = dbEntity("v");
  char *library = attrib_lookupLibrary(v, v);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(expand("[library x]", v, v), "");
}

char *fixedAnswer(void *, QdbEntity *) { return memString("fixed", "test"); }

TEST_F(Attributes, EntityAttributesComeBeforeSystemOnesAndReloadingKeepsThem) {
  attrib_defineSystem("extra", fixedAnswer);
  attrib_defineSystem("name", fixedAnswer);  // hidden by the entity attribute of that name
  QdbEntity *v = dbEntity("v");
  EXPECT_EQ(expand("[extra][name]", v), "fixedv");
  attribSignalDbOpen();
  EXPECT_EQ(expand("[Extra] [Name]", v), "fixed v");
}

}  // namespace
