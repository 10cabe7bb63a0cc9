// Names settled by an expected type (overloaded calls, calls or indices or slices of function
// results, selected components, operator symbols as strings, 'Access of subprograms, name lists,
// dispatching calls), and indexed components and slices of arrays and access values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Builders shared by the tests. They make names and argument lists in the shape the resolver
// takes, at fixed positions, so that a test only spells out what its case depends on. The tests
// release what they get with rslvFreeName or rslvFreeAggr.
struct ToType : ResolveFixture {
  // Without an entity the name carries a type and nothing else, which makes it stand for some
  // value of that type. Its position is 2, 5.
  RslvName *resolvedName(const char *text, AcDeclEntity *type, ASYMHandle entity = {}) {
    return rslvCreateNameResolved(text, hp, 2, 5,
                                  rslvCreateResolved(type, entity, rslv_NullHandle, nullptr, nullptr, 4, 0.0));
  }
  // The name's text is the prefix's text with "(...)" added, so F with any list reads "F(...)".
  // Freeing the returned name is enough, since the tests never free the prefix or the list after
  // handing them over here.
  RslvName *indexed(RslvName *prefix, RslvAggr *list) {
    return rslvCreateNameIdxedCmpon((std::string(prefix->text) + "(...)").c_str(), hp, 2, 5, nullptr, prefix, list);
  }
  // Builds a list with one association, low .. high. For lit(1) and lit(3) the resolver's error
  // text spells it "(1 .. 3)".
  RslvAggr *range(RslvExpr *low, RslvExpr *high) {
    LsList *l = rslvCmponAscListNew();
    lsAdd(l, LS_LAST, rslvCreateCmponAscSimExprSimExpr(low, high));
    return rslvCreateAggr(nullptr, l);
  }
  // rfind with start 0 can match at position 0 only, so this is a plain "starts with" test. A test
  // can then leave off the end of a log entry that it doesn't care about.
  bool logged(const std::string &prefix) {
    for (const std::string &entry : dec.log)
      if (entry.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // Adds one for each entry that starts with the prefix. It serves where the number of records
  // matters, as one call per candidate, and logged() would hide a missing or doubled record.
  int logCount(const std::string &prefix) {
    int n = 0;
    for (const std::string &entry : dec.log) n += entry.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(ToType, NamesByKind) {
  AcDeclEntity *small = m.subtype(p, "Small", std.integer);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.integer);
  // F (1) can be read in two ways: as a call of this F, or as an index into the Vector that the
  // next F returns without parameters. Both readings give Integer, so the expected type can't
  // settle it and the row with both candidates expects 103.
  ASYMHandle callT = function("F", std.integer, std.integer);  // F (X : Integer) return Integer
  ASYMHandle indexT = function("F", vector);                    // F return Vector
  ASYMHandle vectorF = function("V", vector);
  ASYMHandle matrixF = function("M", matrix);
  const struct {
    const char *what;
    // A builder rather than a finished name: the loop resolves and frees each name, so every row
    // must get fresh, unresolved nodes when its turn comes.
    std::function<RslvName *()> make;
    AcDeclEntity *type;
    // 0 when the name is settled. In these rows 101 means that nothing fits the type, 103 that
    // more than one reading fits, and 105 that a simple name was not found.
    int code;
    AcDeclEntity *resolved;  // the type of the name's resolution afterwards
  } cases[] = {
      {"resolved to a subtype of the type", [&] { return resolvedName("S", small); }, std.integer, 101, nullptr},
      {"resolved to the type", [&] { return resolvedName("I", std.integer); }, std.integer, 0, std.integer},
      {"a call and an index both possible",
       [&] { return indexed(overloaded("F", {callT, indexT}), positional({lit(1)})); }, std.integer, 103, nullptr},
      {"the call alone", [&] { return indexed(overloaded("F", {callT}), positional({lit(1)})); }, std.integer, 0,
       std.integer},
      {"the index of a result alone", [&] { return indexed(overloaded("F", {indexT}), positional({lit(1)})); },
       std.integer, 0, std.integer},
      {"a slice of a parameterless call", [&] { return indexed(overloaded("V", {vectorF}), range(lit(1), lit(2))); },
       vector, 0, vector},
      {"no slice of a two-dimensional result",
       [&] { return indexed(overloaded("M", {matrixF}), range(lit(1), lit(2))); }, matrix, 101, nullptr},
      {"an overloaded prefix without candidates", [&] { return indexed(overloaded("G", {}), positional({lit(1)})); },
       std.integer, 101, nullptr},
      {"a simple name not found", [&] { return rslvCreateNameSimN("Nowhere", hp, 1, 1); }, std.integer, 105, nullptr},
      {"an operator symbol as a String",
       [&] { return rslvCreateNameOpSymbol(nullptr, memString("\"abc\"", "test"), hp, 1, 1); }, std.string, 0,
       std.string},
      {"an operator symbol as an array of Integer",
       [&] { return rslvCreateNameOpSymbol(nullptr, memString("\"abc\"", "test"), hp, 1, 1); }, vector, 101, nullptr},
  };
  for (const auto &c : cases) {
    // The log belongs to the fixture and grows from row to row unless it is emptied.
    dec.log.clear();
    RslvName *n = c.make();
    const char *text = n->text;
    // Copied before the call, so the error text is compared with the spelling the name had before
    // it was resolved. A row that succeeds must leave the error text empty.
    std::string expectedText = c.code ? text : "";
    EXPECT_EQ(rslvResolveNameToType(n, c.type), c.code) << c.what;
    EXPECT_EQ(rslvErrText(), expectedText) << c.what;
    if (c.resolved) {
      // ASSERT rather than EXPECT, as the next line reads through the pointer.
      ASSERT_NE(n->resolution, nullptr) << c.what;
      EXPECT_EQ(n->resolution->type, c.resolved) << c.what;
    }
    rslvFreeName(n);
    // The error text is not tied to a name. Cleared here, a failure in one row can't be taken for
    // the result of the next.
    rslvErrClear();
  }

  // The slice of V's result records the call of V.
  dec.log.clear();
  RslvName *n = indexed(overloaded("V", {vectorF}), range(lit(1), lit(2)));
  ASSERT_EQ(rslvResolveNameToType(n, vector), 0);
  // Exactly one record: slicing must not log the call of V again. The "null" stands where a call
  // with one actual logs "list/1".
  EXPECT_EQ(logCount("decCallRef P V null"), 1);
  rslvFreeName(n);
}

TEST_F(ToType, OverloadedNamesAndNameLists) {
  ASYMHandle one = function("Get", std.integer);
  function("Get", std.boolean);
  // The candidates take no parameters and differ in their result type alone, so only the expected
  // type can tell them apart. The position 3, 4 comes back as "3:4" in the log entry.
  RslvName *n = overloaded("Get", {one, function("Get", std.boolean)}, 3, 4);
  ASSERT_EQ(rslvResolveNameToType(n, std.integer), 0);
  EXPECT_EQ(n->resolution->entity.declaration, one.declaration);
  EXPECT_EQ(dec.log.back(), "decCallRef P Get null 3:4 0 null");
  rslvFreeName(n);
  n = overloaded("Get", {one}, 3, 4);
  // Being the only candidate is not enough: Get returns Integer, which doesn't fit Float, so the
  // name fails just as it would with several misfits.
  EXPECT_EQ(rslvResolveNameToType(n, std.floatType), 101);
  rslvFreeName(n);

  // A name list chooses its first candidate of the type, with a use.
  AcDeclEntity *color = m.enumType(p, "Color", {"Red"}), *light = m.enumType(p, "Light", {"Red"});
  // Finds the declaration of the type's first literal and wraps it in a symbol. The pointer is
  // taken out before the list is freed, because the element that holds it goes with the list.
  auto literalOf = [&](AcDeclEntity *type) {
    LsList *literals = nullptr;
    alEnumLiterals(m.al, type, &literals);
    AcDeclEntity *d = static_cast<AcDeclEntity *>(literals->first->datum);
    alListFree(m.al, literals);
    return s.symbol(hp, d, ASYM_ENUM_LITERAL);
  };
  LsList *candidates = lsCBNew(lsCBFree);
  // Color's Red comes first and Light's second. Choosing Light below therefore shows that the type
  // decides and not the place in the list.
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(literalOf(color), color));
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(literalOf(light), light));
  n = rslvCreateNameList("Red", hp, 6, 2, nullptr, candidates);
  dec.log.clear();
  ASSERT_EQ(rslvResolveNameToType(n, light), 0);
  EXPECT_EQ(n->resolution->type, light);
  EXPECT_EQ(n->resolution->staticKind, 2);
  // The whole log is compared, so Color's Red must leave no record, and Light's just one, at the
  // name's position 6:2.
  EXPECT_EQ(dec.log, std::vector<std::string>{"decRefAdd P P.Light.Red 6:2 3"});
  rslvFreeName(n);
}

TEST_F(ToType, AccessOfAnOverloadedProcedure) {
  AcDeclEntity *action = m.incompleteType(p, "Action");
  // Action starts as an incomplete type and becomes an access-to-procedure type here, before
  // 'Access is resolved against it.
  acTySpecAccessProc(m.al, action, 0, nullptr);
  ASYMHandle first = procedure("Work", {{"X", std.integer}});
  ASYMHandle second = procedure("Work", {});
  // The prefix stands at 4, 1 and the attribute designator at 4, 6. The records checked below
  // carry the prefix's position, 4:1.
  RslvAttr *a = rslvCreateAttr(overloaded("Work", {first, second}, 4, 1), rslvCreateAttrDsgACCESS("Access", 4, 6));
  RslvName *n = rslvCreateNameAttr(a);
  ASSERT_EQ(rslvResolveNameToType(n, action), 0);
  EXPECT_EQ(n->resolution->entity.declaration, first.declaration);  // the first, its profile unchecked
  // The order counts as well as the content: the use of Work, then the access call, then the
  // attribute with its type Action.
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decRefAdd P P.Work 4:1 3", "decRefCallAccess P list/1",
                                               "decAccessAttrTypedAdd P P.Work P.Action 4:1"}));
  rslvFreeName(n);
}

TEST_F(ToType, SelectedComponents) {
  AcDeclEntity *rec = m.recordType(p, "Rec");
  AcDeclEntity *count = m.component(rec, "Count", std.integer);
  AcDeclEntity *other = m.recordType(p, "Other");
  // Both records have a component called Count, Integer in Rec and Boolean in Other, so the name
  // Count alone doesn't tell which Make is meant.
  AcDeclEntity *flag = m.component(other, "Count", std.boolean);
  ASYMHandle make = function("Make", rec);
  ASYMHandle makeOther = function("Make", other);
  // Builds Make.Count with both functions as candidates for the prefix. The row supplies the
  // selector's possible components, which are added straight to its list and go with the name when
  // it is freed.
  auto selected = [&](std::initializer_list<RslvComponent *> components) {
    RslvSelector *selector = rslvCreateSelectorSimN("Count", 7, 9);
    for (RslvComponent *c : components) lsAdd(selector->possibleTypes, LS_LAST, c);
    return rslvCreateNameSelectedCmpon("Make.Count", nullptr, overloaded("Make", {make, makeOther}, 7, 4), selector);
  };
  // The type is passed apart from the component, so a row can state another one than declared. The
  // row with two matches gives Other's Count as Integer, which makes two Integer components and
  // the code 103.
  auto of = [&](AcDeclEntity *record, AcDeclEntity *component, AcDeclEntity *type) {
    return rslvCreateComponent(record, component, type, 7, 9);
  };
  const struct {
    const char *what;
    std::function<RslvName *()> make;
    int code;
  } cases[] = {
      {"no component of the type", [&] { return selected({of(other, flag, std.boolean)}); }, 101},
      {"two components of the type",
       [&] { return selected({of(rec, count, std.integer), of(other, flag, std.integer)}); }, 103},
      {"one", [&] { return selected({of(rec, count, std.integer), of(other, flag, std.boolean)}); }, 0},
  };
  for (const auto &c : cases) {
    dec.log.clear();
    RslvName *n = c.make();
    EXPECT_EQ(rslvResolveNameToType(n, std.integer), c.code) << c.what;
    if (c.code == 0) {
      EXPECT_EQ(n->resolution->type, std.integer) << c.what;
      EXPECT_EQ(static_cast<RslvName *>(n->part1)->resolution, nullptr) << c.what;  // moved into the name
      EXPECT_TRUE(logged("decCallRef P Make null 7:4")) << c.what;
      // The component's use comes last, after the call of its prefix. P.Rec.Count shows that
      // settling the component also settled the record, and with it which Make is called.
      EXPECT_EQ(dec.log.back(), "decRefAdd P P.Rec.Count 7:9 3") << c.what;
    }
    rslvFreeName(n);
    rslvErrClear();
  }
}

TEST_F(ToType, DispatchingCallsRecordEachCandidate) {
  AcDeclEntity *t1 = m.recordType(p, "T1", true), *t2 = m.recordType(p, "T2", true);
  AcDeclEntity *t1Class = m.classWide(t1);
  ASYMHandle a = function("Area", std.integer, t1);
  ASYMHandle b = function("Area", std.integer, t2);
  // The actual is of T1's class-wide type, while one Area takes a T1 and the other a T2. With such
  // an actual the call isn't narrowed to one candidate.
  RslvName *n = indexed(overloaded("Area", {a, b}, 8, 1), positional({typed("Shape", t1Class)}));
  ASSERT_EQ(rslvResolveNameToType(n, std.integer), 0);
  // Both entries start with the same text, since the two functions share their name and the call
  // its position, so they are counted instead of compared one by one.
  EXPECT_EQ(logCount("decCallRef P Area list/1 8:1 1"), 2);
  EXPECT_EQ(n->resolution->entity.declaration, b.declaration);  // the last one's
  rslvFreeName(n);
}

// Each row gives the same list to rslvResolveIndices and to rslvResolveSlice and states what both
// answer, because an index subtype or range attribute is accepted by both.
TEST_F(ToType, IndicesAndSlices) {
  // The two index types differ, so the pair (1, B) fits only if each index is checked against the
  // type in its own position.
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.boolean}, std.floatType);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.floatType);
  AcDeclEntity *ref = m.accessType(p, "Ref", vector);
  ASYMHandle sub = s.symbol(hp, m.subtype(p, "Index", std.integer), ASYM_TYPE);
  const struct {
    const char *what;
    AcDeclEntity *prefixType;
    std::function<RslvAggr *()> make;
    // 0, or 108 when the list doesn't fit the indices in number or form, or 106 when the prefix is
    // no array.
    int indices;  // rslvResolveIndices
    int slice;    // rslvResolveSlice
    const char *text;
  } cases[] = {
      {"two indices", matrix, [&] { return positional({lit(1), typed("B", std.boolean)}); }, 0, 114,
       "(1, B)"},
      {"one index of two", matrix, [&] { return positional({lit(1)}); }, 108, 114, "(1)"},
      {"through an access value", ref, [&] { return positional({lit(3)}); }, 0, 114, "(3)"},
      {"a range", vector, [&] { return range(lit(1), lit(3)); }, 108, 0, "(1 .. 3)"},
      {"an index subtype", vector, [&] { return positional({subtypeMark(sub)}); }, 0, 0, ""},
      // The shape tests tell these from indices first; resolved as indices they fit the index type.
      {"a range attribute", vector, [&] { return positional({rangeAttribute()}); }, 0, 0, ""},
      {"a named index", vector, [&] { return actuals({{"X", lit(3)}}); }, 108, 114, "(X =>  3)"},
      {"not an array", std.integer, [&] { return positional({lit(3)}); }, 106, 114, "P"},
  };
  for (const auto &c : cases) {
    RslvName *prefix = resolvedName("P", c.prefixType);
    RslvAggr *a = c.make();
    const int code = rslvResolveIndices(prefix, a);
    EXPECT_EQ(code, c.indices) << c.what;
    if (code != 0 && c.indices != 106) {
      EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    }
    // Success changes the prefix in place: its resolution goes from the array, or the access to
    // it, to the component type, Float for both arrays here.
    if (code == 0) {
      EXPECT_EQ(prefix->resolution->type, std.floatType) << c.what;
    }
    // Unlike a name built by indexed(), the list was only lent to the call, so prefix and list are
    // freed one by one.
    rslvFreeName(prefix);
    rslvFreeAggr(a);

    // Both are built anew, because a successful index has already turned the first prefix into a
    // Float, which can't be sliced.
    prefix = resolvedName("P", c.prefixType);
    a = c.make();
    // Null at the start, so a non-null r after the call proves that the call set it.
    RslvResolved *r = nullptr;
    EXPECT_EQ(rslvResolveSlice(prefix, a, &r), c.slice) << c.what;
    if (c.slice == 0) {
      ASSERT_NE(r, nullptr) << c.what;
      EXPECT_EQ(r->type, vector) << c.what;
    } else if (c.prefixType != std.integer) {
      EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    }
    rslvFreeResolved(r);
    rslvFreeName(prefix);
    rslvFreeAggr(a);
    rslvErrClear();
  }

  // A slice through an access value: the prefix takes the designated array's base type.
  RslvName *prefix = resolvedName("P", ref);
  RslvAggr *a = range(lit(1), lit(2));
  RslvResolved *r = nullptr;
  ASSERT_EQ(rslvResolveSlice(prefix, a, &r), 0);
  // The access value is dereferenced implicitly: the prefix itself goes from Ref to Vector, as
  // well as the result. The table can't show this, since its one row with an access value has a
  // single index and fails as a slice.
  EXPECT_EQ(prefix->resolution->type, vector);
  EXPECT_EQ(r->type, vector);
  rslvFreeResolved(r);
  rslvFreeName(prefix);
  rslvFreeAggr(a);
}

}  // namespace
