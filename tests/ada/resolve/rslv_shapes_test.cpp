// Shapes of association lists: indices of arrays (also through an access value), an entry
// family's index, one-dimensional arrays, names in a list, and discriminants by position and name.
#include <gtest/gtest.h>

#include <string>

#include "ada/library/ac_numbers.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

struct Shapes : ResolveFixture {
  RslvExpr *typed(AcDeclEntity *type, ASYMHandle entity = {}) {
    return rslvCreateExprResolved(memString("v", "test"),
                                  rslvCreateResolved(type, entity, rslv_NullHandle, nullptr, nullptr, 4, 0.0), hp);
  }
  RslvAggr *positional(std::initializer_list<RslvExpr *> values) {
    LsList *list = rslvCmponAscListNew();
    for (RslvExpr *v : values) lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, v));
    return rslvCreateAggr(nullptr, list);
  }
};

TEST_F(Shapes, Indices) {
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.boolean}, std.floatType);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.floatType);
  AcDeclEntity *ref = m.accessType(p, "Ref", vector);
  const struct {
    const char *what;
    AcDeclEntity *type;
    RslvAggr *list;
    int yes;
  } cases[] = {
      {"two indices", matrix, positional({typed(std.integer), typed(std.boolean)}), 1},
      {"one of two", matrix, positional({typed(std.integer)}), 0},
      {"wrong index type", matrix, positional({typed(std.boolean), typed(std.boolean)}), 0},
      {"a literal", vector, positional({typed(std.universalInteger)}), 1},
      {"through an access value", ref, positional({typed(std.integer)}), 1},
      {"a type is a slice", vector, positional({typed(std.integer, f.integer)}), 0},
      {"not an array", std.integer, positional({typed(std.integer)}), 0},
      {"no type", nullptr, positional({typed(std.integer)}), 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(rslvAggrIsIndices(c.type, c.list), c.yes) << c.what;
    rslvFreeAggr(c.list);
  }
  LsList *choices = rslvChoiceListNew();
  lsAdd(choices, LS_LAST, rslvCreateChoiceOthers());
  LsList *named = rslvCmponAscListNew();
  lsAdd(named, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, typed(std.integer)));
  RslvAggr *namedList = rslvCreateAggr(nullptr, named);
  EXPECT_EQ(rslvAggrIsIndices(vector, namedList), 0);
  rslvFreeAggr(namedList);

  EXPECT_EQ(rslv_IsOneDimArray(vector), 1);
  EXPECT_EQ(rslv_IsOneDimArray(matrix), 0);
  EXPECT_EQ(rslv_IsOneDimArray(std.integer), 0);
}

TEST_F(Shapes, EntryFamilyIndex) {
  AcDeclEntity *task = m.taskSpec(p, "Server");
  AcDeclEntity *family = m.entry(task, "Serve");
  m.run.relate(family, AC_REL_INDEX_TYPE, std.integer);  // entry Serve (Integer)
  AcDeclEntity *single = m.entry(task, "Stop");
  RslvAggr *one = positional({typed(std.integer)});
  RslvAggr *wrong = positional({typed(std.boolean)});
  RslvAggr *two = positional({typed(std.integer), typed(std.integer)});
  EXPECT_EQ(rslvIsEntryFamilyIndex(family, one), 1);
  EXPECT_EQ(rslvIsEntryFamilyIndex(family, wrong), 0);
  EXPECT_EQ(rslvIsEntryFamilyIndex(family, two), 0);
  EXPECT_EQ(rslvIsEntryFamilyIndex(single, one), 0);  // an entry without an index type
  EXPECT_EQ(rslvIsEntryFamilyIndex(std.integer, one), 0);
  for (RslvAggr *a : {one, wrong, two}) rslvFreeAggr(a);
}

TEST_F(Shapes, Discriminants) {
  LsList *discriminants = lsCBNew([](void *d) { rslvFreeDiscrim(static_cast<RslvDiscrim *>(d)); });
  AcDeclEntity *size = m.object(p, "Size", std.integer), *kind = m.object(p, "Kind", std.boolean);
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Size", "test"), size, size, std.integer, 1));
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Kind", "test"), kind, kind, std.boolean, 0));

  char *name = nullptr;
  AcDeclEntity *identifier = nullptr, *base = nullptr;
  int hasDefault = -1;
  EXPECT_EQ(rslvDiscrimAtPosition(discriminants, 2, &name, &identifier, nullptr, &base, &hasDefault), 0);
  EXPECT_STREQ(name, "Kind");
  EXPECT_EQ(identifier, kind);
  EXPECT_EQ(base, std.boolean);
  EXPECT_EQ(hasDefault, 0);
  memFree(name, "test");

  EXPECT_EQ(rslvDiscrimByName(discriminants, "SIZE", &identifier, nullptr, &base, &hasDefault), 0);
  EXPECT_EQ(identifier, size);
  EXPECT_EQ(hasDefault, 1);
  EXPECT_EQ(rslvDiscrimByName(discriminants, "Color", &identifier, nullptr, nullptr, nullptr), 118);
  EXPECT_STREQ(rslvErrText(), "Color");
  EXPECT_EQ(identifier, nullptr);
  LsList *empty = lsNew();
  EXPECT_EQ(rslvDiscrimByName(empty, "Size", nullptr, nullptr, nullptr, nullptr), 118);
  lsDestroy(empty);
  lsDestroy(discriminants);

  LsList *texts = lsNew();
  lsAdd(texts, LS_LAST, const_cast<char *>("Size"));
  EXPECT_EQ(rslv_NameInList(texts, "size"), 1);
  EXPECT_EQ(rslv_NameInList(texts, "Kind"), 0);
  lsDestroy(texts);
}

}  // namespace
