// The attribute table, the module's state, the rules every attribute evaluation shares (the
// prefix's declaration and type, type classes, predefined types) and the attributes of package
// Standard.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ada/resolve/adaatt.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

struct Attributes : ResolveFixture {
  Attributes() { adaattInit(m.al); }
  ~Attributes() override {
    adaattErrClear();
    adaatt_Finish();
  }
  RslvAttr *attribute(const char *designator, RslvResolved *prefixResolution) {
    return rslvCreateAttr(rslvCreateNameResolved("X", hp, 1, 1, prefixResolution),
                          rslvCreateAttrDsgSimN(designator, 1, 3));
  }
  RslvResolved *denoting(ASYMHandle entity, AcDeclEntity *type, ASYMHandle prefix = {}) {
    return rslvCreateResolved(type, entity, prefix, nullptr, nullptr, 4, 0.0);
  }
};

TEST_F(Attributes, Table) {
  int counts[3] = {0, 0, 0};
  std::set<std::string> names;
  for (int32_t i = 0; i < adaatt_NameCount; i++) {
    counts[adaatt_Names[i].argumentCount]++;
    names.insert(adaatt_Names[i].name);
  }
  EXPECT_EQ(adaatt_NameCount, 99);
  EXPECT_EQ(names.size(), 99u);
  EXPECT_EQ(counts[0], 63);
  EXPECT_EQ(counts[1], 25);
  EXPECT_EQ(counts[2], 11);
  EXPECT_EQ(adaatt_EntryCount(), 99);
  const struct {
    const char *name;
    int32_t count;
  } rows[] = {{"size", 0}, {"first", 1}, {"range", 1}, {"max", 2}, {"machine_size", 0}, {"wide_value", 1}};
  for (const auto &r : rows) {
    const AdaattEntry *e = adaatt_Entry(r.name);
    ASSERT_NE(e, nullptr) << r.name;
    EXPECT_EQ(e->argumentCount, r.count) << r.name;
    ASSERT_NE(e->attribute, nullptr) << r.name;
    EXPECT_STREQ(e->attribute->name, r.name) << r.name;
  }
  // The designator arrives lower-cased and the table compares exactly.
  RslvAttrDsg *upper = rslvCreateAttrDsgSimN("FIRST", 1, 1), *lower = rslvCreateAttrDsgSimN("first", 1, 1);
  EXPECT_EQ(adaatt_Entry(upper->text), adaatt_Entry(lower->text));
  EXPECT_NE(adaatt_Entry(upper->text), nullptr);
  EXPECT_EQ(adaatt_Entry("FIRST"), nullptr);
  rslvFreeAttrDsg(upper);
  rslvFreeAttrDsg(lower);

  // Finished and started again: a fresh table with new declarations.
  AcDeclEntity *before = adaatt_Entry("size")->attribute;
  adaatt_Finish();
  EXPECT_EQ(adaatt_Entry("size"), nullptr);
  adaattInit(m.al);
  ASSERT_NE(adaatt_Entry("size"), nullptr);
  EXPECT_NE(adaatt_Entry("size")->attribute, before);
}

TEST_F(Attributes, PackageStandard) {
  const struct {
    const char *designator;
    int16_t kind;
    double value;
    bool typed;
  } rows[] = {
      {"storage_unit", 3, 10, true}, {"address_size", 3, 64, true}, {"tick", 3, 1, true},
      {"word_size", 3, 32, true},    {"abort_signal", 4, 0, false},
  };
  for (const auto &r : rows) {
    RslvAttr *a = attribute(r.designator, denoting(f.standard, nullptr));
    int16_t kind = 0;
    double value = -1;
    AcDeclEntity *type = nullptr, *declaration = std.integer;
    EXPECT_EQ(adaatt_SystemValue(a, &kind, &value, &type, &declaration), 1) << r.designator;
    EXPECT_EQ(kind, r.kind) << r.designator;
    EXPECT_EQ(value, r.value) << r.designator;
    EXPECT_EQ(type, r.typed ? std.universalInteger : nullptr) << r.designator;
    EXPECT_EQ(declaration, nullptr) << r.designator;
    rslvFreeAttr(a);
  }
  // Not handled here: another name, or a prefix other than Standard.
  int16_t kind = 0;
  double value = 0;
  AcDeclEntity *type = nullptr, *declaration = nullptr;
  RslvAttr *foo = attribute("foo", denoting(f.standard, nullptr));
  EXPECT_EQ(adaatt_SystemValue(foo, &kind, &value, &type, &declaration), 0);
  RslvAttr *system = attribute("word_size", denoting(f.system, nullptr));
  EXPECT_EQ(adaatt_SystemValue(system, &kind, &value, &type, &declaration), 0);
  rslvFreeAttr(foo);
  rslvFreeAttr(system);
}

TEST_F(Attributes, PrefixDeclarationAndType) {
  AcDeclEntity *x = m.object(p, "Obj", std.integer);
  ASYMHandle hx = s.symbol(hp, x, ASYM_OBJECT);
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  ASYMHandle f = function("Make", vector);
  const struct {
    const char *what;
    RslvResolved *resolution;
    int code;
    AcDeclEntity *declaration;
    AcDeclEntity *prefixType;
  } cases[] = {
      {"an object", denoting(hx, std.integer), 0, x, asymSymType(hx)},
      {"a call's result, indexed", denoting(hx, std.integer, f), 0, vector, vector},
      {"no entity", denoting(rslv_NullHandle, std.integer), 101, nullptr, nullptr},
      {"no resolution", nullptr, 101, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    adaatt_PrefixTypeClear();
    RslvAttr *a = rslvCreateAttr(c.resolution ? rslvCreateNameResolved("X", hp, 1, 1, c.resolution)
                                              : rslvCreateNameSimN("X", hp, 1, 1),
                                 rslvCreateAttrDsgSimN("first", 1, 3));
    AcDeclEntity *d = nullptr;
    EXPECT_EQ(adaatt_PrefixDecl(a, &d), c.code) << c.what;
    EXPECT_EQ(adaattErrCode(), c.code) << c.what;
    EXPECT_EQ(d, c.declaration) << c.what;
    EXPECT_EQ(adaatt_PrefixType(), c.prefixType) << c.what;
    rslvFreeAttr(a);
  }
}

TEST_F(Attributes, TypeClassesAndPredefinedTypes) {
  AcDeclEntity *hidden = m.privateType(p, "Hidden");
  m.fullIntegerType(p, hidden);
  AcDeclEntity *ref = m.accessType(p, "Ref", hidden);
  AcDeclEntity *seen = nullptr;
  EXPECT_EQ(adaatt_TypeClassA(ref, &seen), AL_CLASS_PRIVATE);
  EXPECT_EQ(adaatt_TypeClassB(ref, &seen), AL_CLASS_INTEGER);
  EXPECT_EQ(adaatt_TypeClassA(std.floatType, nullptr), AL_CLASS_FLOAT);
  EXPECT_EQ(adaatt_TypeClassA(nullptr, nullptr), AL_CLASS_OTHER);

  AcDeclEntity *type = nullptr;
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_BOOLEAN, &type), 0);
  EXPECT_EQ(type, std.boolean);
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_STRING, &type), 0);
  EXPECT_EQ(type, std.string);
  EXPECT_EQ(asymErrGet(), 0);
}

TEST(AttributesWithout, Standard) {
  AdaMiniStandard f({.standardUnits = 0});
  adaattInit(f.model.al);
  AcDeclEntity *type = nullptr;
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_BOOLEAN, &type), 106);
  EXPECT_EQ(adaatt_PredefinedType(ADAATT_TAG, &type), 106);
  EXPECT_EQ(asymErrGet(), 0);
  adaattErrClear();
  adaatt_Finish();
  asymLookupCacheFree();
}

}  // namespace
