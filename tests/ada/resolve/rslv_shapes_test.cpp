// Shapes of association lists: indices of arrays (also through an access value), an entry
// family's index, one-dimensional arrays, names in a list, and discriminants by position and name.
#include <gtest/gtest.h>

#include <string>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_type_decls.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Builds small Ada models and checks how association lists and attribute names are classified
// against them. Each test declares its types, hands lists of resolved expressions to the
// predicates, compares the 0 or 1 that comes back and then frees the lists. The discriminant test
// instead looks entries up by position and by name and also checks what a failed lookup leaves in
// its outputs. typed() supplies the operands: an expression whose type and entity are already set,
// so no parsing or name lookup takes part.
struct Shapes : ResolveFixture {
  RslvExpr *typed(AcDeclEntity *type, ASYMHandle entity = {}) {
    return rslvCreateExprResolved(memString("v", "test"),
                                  rslvCreateResolved(type, entity, rslv_NullHandle, nullptr, nullptr, 4, 0.0), hp);
  }
};

// The predicate compares both the number of values and each value's type with the array's index
// types. For Matrix (Integer, Boolean), a list of Integer and Boolean gives 1, Integer alone gives
// 0, and Boolean, Boolean gives 0 on the first position.
TEST_F(Shapes, Indices) {
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.boolean}, std.floatType);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.floatType);
  AcDeclEntity *ref = m.accessType(p, "Ref", vector);
  const struct {
    const char *what;
    // A null type is a legal input and gives 0. An access type is looked through to the array it
    // designates, so Ref accepts the same single Integer as Vector. A universal integer value fits
    // an Integer index.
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
  // The lists are allocated while the table is being initialised, so the loop has to free each
  // one. EXPECT rather than ASSERT keeps a failing row from skipping that.
  for (const auto &c : cases) {
    EXPECT_EQ(rslvAggrIsIndices(c.type, c.list), c.yes) << c.what;
    rslvFreeAggr(c.list);
  }
  // One association of the form others => v. Its value has the right index type, so only the
  // presence of a choice can make the result 0: indices have to be positional.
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

// A family's index is a single value of the entry's index type. The relation added to Serve is
// what makes it a family here; Stop lacks it and therefore rejects even the list that Serve
// accepts.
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
  // A type passed where an entry is expected gives 0 rather than an error.
  EXPECT_EQ(rslvIsEntryFamilyIndex(std.integer, one), 0);
  for (RslvAggr *a : {one, wrong, two}) rslvFreeAggr(a);
}

TEST_F(Shapes, Discriminants) {
  // The list gets a callback that frees its discriminants, so the lsDestroy at the end releases
  // the entries along with the list.
  LsList *discriminants = lsCBNew([](void *d) { rslvFreeDiscrim(static_cast<RslvDiscrim *>(d)); });
  AcDeclEntity *size = m.object(p, "Size", std.integer), *kind = m.object(p, "Kind", std.boolean);
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Size", "test"), size, size, std.integer, 1));
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Kind", "test"), kind, kind, std.boolean, 0));

  char *name = nullptr;
  AcDeclEntity *identifier = nullptr, *base = nullptr;
  // Starts at -1, a value that is neither of the two answers, so an output left unwritten shows up
  // as a failure.
  int hasDefault = -1;
  // Positions count from 1: with Size first and Kind second, position 2 yields Kind. Outputs the
  // caller does not want may be passed as null.
  EXPECT_EQ(rslvDiscrimAtPosition(discriminants, 2, &name, &identifier, nullptr, &base, &hasDefault), 0);
  EXPECT_STREQ(name, "Kind");
  EXPECT_EQ(identifier, kind);
  EXPECT_EQ(base, std.boolean);
  EXPECT_EQ(hasDefault, 0);
  // The name comes back as a string the caller has to free.
  memFree(name, "test");
  // The positions just below and just above the two entries. The identifier is preset to Size so
  // that the check for null proves a failed lookup clears its outputs instead of leaving old
  // values in them.
  for (int32_t outside : {0, 3}) {
    name = nullptr;
    identifier = size;
    EXPECT_EQ(rslvDiscrimAtPosition(discriminants, outside, &name, &identifier, nullptr, nullptr, nullptr), 118)
        << outside;
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(identifier, nullptr);
  }
  rslvErrClear();

  // Lookup by name ignores case: SIZE finds the entry stored as Size.
  EXPECT_EQ(rslvDiscrimByName(discriminants, "SIZE", &identifier, nullptr, &base, &hasDefault), 0);
  EXPECT_EQ(identifier, size);
  EXPECT_EQ(hasDefault, 1);
  EXPECT_EQ(rslvDiscrimByName(discriminants, "Color", &identifier, nullptr, nullptr, nullptr), 118);
  // On failure the error text holds the name that was looked for, and the identifier left by the
  // successful lookup is reset to null.
  EXPECT_STREQ(rslvErrText(), "Color");
  EXPECT_EQ(identifier, nullptr);
  LsList *empty = lsNew();
  EXPECT_EQ(rslvDiscrimByName(empty, "Size", nullptr, nullptr, nullptr, nullptr), 118);
  lsDestroy(empty);
  lsDestroy(discriminants);

  // A plain list without a freeing callback, because its datum is a string literal that must not
  // be freed.
  LsList *texts = lsNew();
  lsAdd(texts, LS_LAST, const_cast<char *>("Size"));
  EXPECT_EQ(rslv_NameInList(texts, "size"), 1);
  EXPECT_EQ(rslv_NameInList(texts, "Kind"), 0);
  lsDestroy(texts);
}

// Checks which single associations make A(...) a slice of a one-dimensional array, then which
// operands fit an access type.
TEST_F(Shapes, SlicesAndAccessAttributes) {
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.floatType);
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.floatType);
  AcDeclEntity *x = m.object(p, "X", std.integer);
  ASYMHandle hx = s.symbol(hp, x, ASYM_OBJECT);
  auto one = [&](RslvCmponAsc *association) {
    LsList *list = rslvCmponAscListNew();
    lsAdd(list, LS_LAST, association);
    return rslvCreateAggr(nullptr, list);
  };
  // Builds A'Range as an expression whose name is resolved to Integer. It counts as a slice
  // although it is one positional value of the index type, just like A(3), which does not.
  auto rangeAttribute = [&]() {
    RslvAttr *a = rslvCreateAttr(rslvCreateNameSimN("A", hp, 1, 1), rslvCreateAttrDsgRANGE("Range", 1, 3));
    RslvName *n = rslvCreateNameResolvedAttr(a, nullptr, 4, 0.0, std.integer, nullptr);
    return rslvCreateExprName(n);
  };
  // The entity decides what the name stands for: with the type Integer it is a subtype mark and
  // can precede a range, with the object X it is a value and cannot. The type is Integer in both
  // cases.
  auto mark = [&](ASYMHandle entity) {
    return rslvCreateNameResolved("S", hp, 1, 1, rslvCreateResolved(std.integer, entity, rslv_NullHandle, nullptr,
                                                                     nullptr, 4, 0.0));
  };
  // The choice X => for one row of the table. The aggregate of that row takes the list over, so no
  // second row may use it.
  LsList *choices = rslvChoiceListNew();
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN("X", hp, 1, 1))));
  const struct {
    const char *what;
    AcDeclEntity *type;
    RslvAggr *list;
    int yes;
  } cases[] = {
      {"A(1 .. 3)", vector, one(rslvCreateCmponAscSimExprSimExpr(typed(std.integer), typed(std.integer))), 1},
      {"A(Index_Subtype)", vector, one(rslvCreateCmponAscChoiceExpr(nullptr, typed(std.integer, f.integer))), 1},
      {"A(A'Range)", vector, one(rslvCreateCmponAscChoiceExpr(nullptr, rangeAttribute())), 1},
      {"A(3)", vector, one(rslvCreateCmponAscChoiceExpr(nullptr, typed(std.integer))), 0},
      {"A(X)", vector, one(rslvCreateCmponAscChoiceExpr(nullptr, typed(std.integer, hx))), 0},
      {"A(X => 3)", vector, one(rslvCreateCmponAscChoiceExpr(choices, typed(std.integer))), 0},
      {"A(S range 1 .. 2)", vector,
       one(rslvCreateCmponAscNameRngC(mark(f.integer), rslvCreateRngSimExprSimExpr(typed(std.integer), typed(std.integer)))), 1},
      {"A(X range 1 .. 2)", vector,
       one(rslvCreateCmponAscNameRngC(mark(hx), rslvCreateRngSimExprSimExpr(typed(std.integer), typed(std.integer)))), 0},
      {"two indices", matrix, one(rslvCreateCmponAscSimExprSimExpr(typed(std.integer), typed(std.integer))), 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(rslvAggrIsSlice(c.type, c.list), c.yes) << c.what;
    rslvFreeAggr(c.list);
  }

  AcDeclEntity *intRef = m.accessType(p, "Int_Ref", std.integer);
  AcDeclEntity *boolRef = m.accessType(p, "Bool_Ref", std.boolean);
  // Declared incomplete first and then completed as an access-to-procedure type.
  AcDeclEntity *action = m.incompleteType(p, "Action");
  acTySpecAccessProc(m.al, action, 0, nullptr);
  RslvAttr *xAccess = rslvCreateAttr(rslvCreateNameResolved("X", hp, 1, 1, rslvCreateResolved(std.integer, hx, rslv_NullHandle, nullptr, nullptr, 4, 0.0)),
                                     rslvCreateAttrDsgACCESS("Access", 1, 3));
  // The candidates of an overloaded name, which has no resolution of its own. Such a name fits the
  // access-to-procedure type but not Integer, while the resolved object X fits only the access
  // type that designates Integer.
  LsList *candidates = lsCBNew(lsCBFree);
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(f.falseLiteral, std.boolean));
  RslvAttr *overloaded = rslvCreateAttr(rslvCreateNameSubprogram("Go", hp, 1, 1, nullptr, candidates),
                                        rslvCreateAttrDsgACCESS("Access", 1, 3));
  EXPECT_EQ(rslv_AttrNameMatchesType(xAccess, intRef), 1);
  EXPECT_EQ(rslv_AttrNameMatchesType(xAccess, boolRef), 0);
  EXPECT_EQ(rslv_AttrNameMatchesType(xAccess, action), 0);
  EXPECT_EQ(rslv_AttrNameMatchesType(overloaded, action), 1);
  EXPECT_EQ(rslv_AttrNameMatchesType(overloaded, std.integer), 0);
  // The literal null fits an access-to-subprogram type without naming a subprogram; an ordinary
  // Integer value does not.
  RslvExpr *null = rslvCreateExprNULL("null", hp);
  EXPECT_EQ(rslv_MatchesSubprogAccess(null, action), 1);
  RslvExpr *plain = typed(std.integer, hx);
  EXPECT_EQ(rslv_MatchesSubprogAccess(plain, action), 0);
  rslvFreeAttr(xAccess);
  rslvFreeAttr(overloaded);
  rslvFreeExpr(null);
  rslvFreeExpr(plain);
}

}  // namespace
