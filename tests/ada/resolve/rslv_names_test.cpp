// Simple names resolved through the symbol layer on the mini Standard, with the references read
// back from the model through the semantic analysis's double: overloads, calls, placeholders,
// exception and end references, static values of what a name denotes, pruning and renamings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

using Names = ResolveFixture;

TEST_F(Names, SimpleNames) {
  AcDeclEntity *x = m.object(p, "X", std.integer);
  s.symbol(hp, x, ASYM_OBJECT);
  function("F", std.integer, std.integer);
  function("F", std.boolean, std.boolean);
  function("F", std.floatType, std.floatType);
  AcDeclEntity *proc = m.procedureSpec(p, "Go");
  ASYMHandle hproc = s.scope(hp, proc, ASYM_PROCEDURE);
  s.leave(hproc);
  ASYMHandle g = function("G", std.integer, std.integer);
  AcDeclEntity *err = m.object(p, "Err", nullptr);
  s.symbol(hp, err, ASYM_EXCEPTION);

  // An object: resolved with a use reference.
  RslvName *n = nullptr;
  ASSERT_EQ(rslvNameSimN(hp, 3, 5, "X", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 1);
  EXPECT_EQ(n->resolution->entity.declaration, x);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{x});
  EXPECT_EQ(dec.log.back(), "decRefAdd P P.X 3:5 3");
  rslvFreeName(n);

  // Three overloads: candidates in lookup order, no reference.
  dec.log.clear();
  ASSERT_EQ(rslvNameSimN(hp, 3, 5, "F", &n), 0);
  EXPECT_EQ(n->kind, 2);
  EXPECT_EQ(lsCount(static_cast<LsList *>(n->part1)), 3);
  EXPECT_EQ(lsCount(n->possibleTypes), 3);
  EXPECT_TRUE(dec.log.empty());
  rslvFreeName(n);

  // A parameterless procedure with call matching on: a call reference, first in the list.
  ASSERT_EQ(rslvNameSimN(hp, 4, 1, "Go", &n), 0);
  EXPECT_EQ(n->kind, 1);
  EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{proc});
  EXPECT_EQ(dec.log.back(), "decCallRef P Go null 4:1 0 null");
  rslvFreeName(n);

  // With call matching off, a function with parameters resolves to itself with a use.
  rslvCallMatchOff();
  ASSERT_EQ(rslvNameSimN(hp, 5, 2, "G", &n), 0);
  EXPECT_EQ(n->kind, 1);
  EXPECT_EQ(n->resolution->entity.declaration, g.declaration);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(dec.log.back(), "decRefAdd P P.G 5:2 3");
  rslvFreeName(n);
  rslvCallMatchOn();

  // Exceptions take the module's reference kind; other names 5 between the end switches.
  const struct {
    void (*set)();
    const char *name;
    const char *logged;
  } kinds[] = {
      {rslvExcptnRefRaise, "Err", "decRefAdd P P.Err 1:1 7"},
      {rslvExcptnRefHandle, "Err", "decRefAdd P P.Err 1:1 8"},
      {rslvExcptnRefUse, "Err", "decRefAdd P P.Err 1:1 3"},
      {rslvEndRefOn, "X", "decRefAdd P P.X 1:1 5"},
      {rslvEndRefOff, "X", "decRefAdd P P.X 1:1 3"},
  };
  for (const auto &c : kinds) {
    c.set();
    ASSERT_EQ(rslvNameSimN(hp, 1, 1, c.name, &n), 0);
    EXPECT_EQ(dec.log.back(), c.logged);
    rslvFreeName(n);
  }

  // Unknown names: a placeholder with a use, or an unresolved simple name.
  ASSERT_EQ(rslvNameSimN(hp, 6, 1, "Nowhere", &n), 0);
  EXPECT_EQ(n->kind, 1);
  EXPECT_TRUE(alIsUnknown(m.al, n->resolution->entity.declaration));
  EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{n->resolution->entity.declaration});
  rslvFreeName(n);
  rslvUnknownEntitiesOff();
  ASSERT_EQ(rslvNameSimN(hp, 6, 1, "Nowhere_Else", &n), 0);
  EXPECT_EQ(n->kind, 7);
  EXPECT_EQ(n->resolution, nullptr);
  EXPECT_EQ(rslvErrCode(), 0);
  rslvFreeName(n);
  rslvUnknownEntitiesOn();
}

TEST(NamesWithoutStandard, Error115) {
  AdaModelBuilder m;
  AdaScopeBuilder s(m);
  rslvInit(m.al);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  RslvName *n = reinterpret_cast<RslvName *>(&n);
  EXPECT_EQ(rslvNameSimN(hp, 1, 1, "X", &n), 115);
  EXPECT_EQ(n, nullptr);
  rslvErrClear();
  rslv_Finish();
  asymLookupCacheFree();
}

TEST_F(Names, StaticValues) {
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green"});
  LsList *literals = nullptr;
  alEnumLiterals(m.al, color, &literals);
  AcDeclEntity *red = static_cast<AcDeclEntity *>(literals->first->datum);
  alListFree(m.al, literals);
  AcDeclEntity *cEnum = m.constant(p, "CE", color);
  AcDeclEntity *cInt = m.constant(p, "CI", std.integer);
  acInitValue(m.al, cInt, nullptr, 0, 42.0, nullptr);
  AcDeclEntity *cReal = m.constant(p, "CR", std.floatType);
  acInitValue(m.al, cReal, nullptr, 0, 2.5, nullptr);
  AcDeclEntity *cNone = m.constant(p, "CN", std.integer);
  const struct {
    const char *what;
    AcDeclEntity *d;
    int kind;
    int16_t staticKind;
    double value;
  } cases[] = {
      {"enumeration constant", cEnum, ASYM_OBJECT, 2, 0.0},
      {"integer constant", cInt, ASYM_OBJECT, 3, 42.0},
      {"real constant", cReal, ASYM_OBJECT, 1, 2.5},
      {"constant without value", cNone, ASYM_OBJECT, 3, 0.0},
      {"enumeration literal", red, ASYM_ENUM_LITERAL, 2, 1.0},
  };
  for (const auto &c : cases) {
    ASYMHandle h = s.symbol(hp, c.d, c.kind);
    RslvName *n = rslvMatchSymbol(h, rslv_NullHandle, 0, memString(c.d->name, "test"), hp, 1, 1);
    ASSERT_NE(n->resolution, nullptr) << c.what;
    EXPECT_EQ(n->resolution->staticKind, c.staticKind) << c.what;
    EXPECT_EQ(n->resolution->staticValue, c.value) << c.what;
    rslvFreeName(n);
  }
  EXPECT_EQ(alErrCode(), 0);
}

TEST_F(Names, Renamings) {
  ASYMHandle plus = function("Plus", std.integer, std.integer);
  ASYMHandle minus = function("Minus", std.integer, std.integer);
  ASYMHandle other = function("Other", std.boolean, std.integer);
  ASYMHandle profile = function("Renamed", std.integer, std.integer);
  auto overloaded = [&](std::initializer_list<ASYMHandle> symbols) {
    LsList *candidates = lsCBNew(lsCBFree);
    for (ASYMHandle h : symbols) lsAdd(candidates, LS_LAST, rslvCreateSubprogram(h, asymSymType(h)));
    return rslvCreateNameSubprogram("Plus", hp, 7, 3, nullptr, candidates);
  };
  EXPECT_EQ(rslv_ProfileMatches(plus, profile), 1);
  EXPECT_EQ(rslv_ProfileMatches(other, profile), 0);

  RslvName *itself = overloaded({profile});
  EXPECT_EQ(rslvResolveRenamedSubprog(itself, profile), 136);
  RslvName *two = overloaded({plus, minus, other});
  EXPECT_EQ(rslvResolveRenamedSubprog(two, profile), 103);
  RslvName *one = overloaded({other, plus});
  EXPECT_EQ(rslvResolveRenamedSubprog(one, profile), 0);
  ASSERT_NE(one->resolution, nullptr);
  EXPECT_EQ(one->resolution->entity.declaration, plus.declaration);
  EXPECT_EQ(referenceTargets(one->resolution), std::vector<AcDeclEntity *>{plus.declaration});
  EXPECT_EQ(dec.log.back(), "decRefAdd P P.Plus 7:3 3");
  for (RslvName *n : {itself, two, one}) rslvFreeName(n);
}

}  // namespace
