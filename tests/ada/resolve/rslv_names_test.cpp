// Simple names resolved through the symbol layer on the mini Standard, with the references read
// back from the model through the semantic analysis's double: overloads, calls, placeholders,
// exception and end references, static values of what a name denotes, pruning and renamings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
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

// Homographs the lookup hands over together: a source object beside a predefined homograph is
// the name; two source objects of one name are ambiguous (137, no name).
TEST_F(Names, HomographsOfObjects) {
  AcDeclEntity *z = m.object(p, "Z", std.integer);
  s.symbol(hp, z, ASYM_OBJECT);
  ASYMHandle predefined = function("Z", std.integer, std.integer);
  predefined.declaration->origin = AC_ORIGIN_PREDEFINED;
  s.symbol(hp, m.object(p, "Twice", std.integer), ASYM_OBJECT);
  s.symbol(hp, m.object(p, "Twice", std.boolean), ASYM_OBJECT);
  RslvName *n = nullptr;
  ASSERT_EQ(rslvNameSimN(hp, 2, 3, "Z", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 1);
  EXPECT_EQ(n->resolution->entity.declaration, z);
  EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{z});
  rslvFreeName(n);
  dec.log.clear();
  n = reinterpret_cast<RslvName *>(&n);
  EXPECT_EQ(rslvNameSimN(hp, 2, 3, "Twice", &n), 137);
  EXPECT_EQ(n, nullptr);
  EXPECT_TRUE(dec.log.empty()) << "nothing recorded";
  rslvErrClear();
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

// Names at library level (the unit's own context, as in its context clauses) may name library
// units; child units, which have a parent unit, are left out.
TEST_F(Names, LibraryUnits) {
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  s.unit(q, ASYM_PACKAGE_SPEC);
  s.unit(m.childOf(m.packageSpec(m.unit("p-x.ads"), "X"), p), ASYM_PACKAGE_SPEC, hp, "P");
  using Resolve = int (*)(ASYMHandle, uint32_t, int32_t, const char *, RslvName **);
  const struct {
    const char *what;
    Resolve resolve;
    const char *text;
    bool placeholders;
    int16_t kind;              // of the name; 0: no name
    AcDeclEntity *denotes;     // null: a placeholder when kind is 1
  } cases[] = {
      {"a unit, in a context clause", rslvNameSimNLibUnit, "Q", true, 1, q},
      {"a unit, found by nothing else", rslvNameSimN, "q", true, 1, q},
      {"a child unit is pruned", rslvNameSimNLibUnit, "P.X", true, 1, nullptr},
      {"no unit, placeholder", rslvNameSimNLibUnit, "Nowhere", true, 1, nullptr},
      {"no unit, no placeholders", rslvNameSimNLibUnit, "Nowhere", false, 7, nullptr},
  };
  for (const auto &c : cases) {
    c.placeholders ? rslvUnknownEntitiesOn() : rslvUnknownEntitiesOff();
    dec.log.clear();
    RslvName *n = nullptr;
    EXPECT_EQ(c.resolve(hp, 2, 6, c.text, &n), 0) << c.what;
    ASSERT_NE(n, nullptr) << c.what;
    EXPECT_EQ(n->kind, c.kind) << c.what;
    if (c.kind == 1) {
      AcDeclEntity *d = n->resolution->entity.declaration;
      if (c.denotes)
        EXPECT_EQ(d, c.denotes) << c.what;
      else
        EXPECT_TRUE(alIsUnknown(m.al, d)) << c.what;
      EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{d}) << c.what;
    }
    rslvFreeName(n);
  }
  rslvUnknownEntitiesOn();

  // Inside a subprogram of P the name is not at library level: no unit, a placeholder.
  AcDeclEntity *inner = m.procedureBody(p, "Inner");
  ASYMHandle hi = s.scope(hp, inner, ASYM_PROCEDURE);
  RslvName *n = nullptr;
  ASSERT_EQ(rslvNameSimN(hi, 1, 1, "Q", &n), 0);
  EXPECT_TRUE(alIsUnknown(m.al, n->resolution->entity.declaration));
  rslvFreeName(n);
  s.leave(hi);
}

TEST(NamesOfTwoUnits, Error137) {
  AdaMiniStandard f({.standardUnits = 2});
  rslvInit(f.model.al);
  AcDeclEntity *p = f.model.packageSpec(f.model.unit("p.ads"), "P");
  ASYMHandle hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  RslvName *n = reinterpret_cast<RslvName *>(&n);
  EXPECT_EQ(rslvNameSimNLibUnit(hp, 1, 1, "Standard", &n), 137);
  EXPECT_EQ(rslvErrCode(), 137);
  EXPECT_STREQ(rslvErrText(), "Standard");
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
  AcDeclEntity *green = static_cast<AcDeclEntity *>(literals->first->next->datum);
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
      // A literal's value is its position number.
      {"enumeration literal", red, ASYM_ENUM_LITERAL, 2, 0.0},
      {"second enumeration literal", green, ASYM_ENUM_LITERAL, 2, 1.0},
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

  // A named number without a value is not static.
  AcDeclEntity *number = m.object(p, "N", nullptr);
  acNumberDecl(m.al, number, std.universalInteger);
  RslvName *n = rslvMatchSymbol(s.symbol(hp, number, ASYM_OBJECT), rslv_NullHandle, 0, memString("N", "test"), hp, 1, 1);
  EXPECT_EQ(n->resolution->staticKind, 4);
  rslvFreeName(n);

  // The implicit function that stands for a literal: its value, and a use of the literal too.
  ASYMHandle colorHandle = s.symbol(hp, color, ASYM_TYPE);
  ASSERT_EQ(asymDeclarePredefFunc(hp, "Red", colorHandle, red), 0);
  dec.log.clear();
  ASSERT_EQ(rslvNameSimN(hp, 8, 2, "Red", &n), 0);
  ASSERT_NE(n->resolution, nullptr);
  EXPECT_EQ(n->resolution->staticKind, 2);
  EXPECT_EQ(n->resolution->staticValue, 0.0);
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decCallRef P Red null 8:2 0 null", "decRefAdd P P.Color.Red 8:2 3"}));
  rslvFreeName(n);
}

TEST_F(Names, Renamings) {
  ASYMHandle plus = function("Plus", std.integer, std.integer);
  ASYMHandle minus = function("Minus", std.integer, std.integer);
  ASYMHandle other = function("Other", std.boolean, std.integer);
  ASYMHandle profile = function("Renamed", std.integer, std.integer);
  auto overloaded = [&](std::initializer_list<ASYMHandle> symbols) {
    return ResolveFixture::overloaded("Plus", symbols, 7, 3);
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

TEST_F(Names, SelectedComponents) {
  AcDeclEntity *rec = m.recordType(p, "Rec");
  AcDeclEntity *c = m.component(rec, "C", std.integer);
  AcDeclEntity *object = m.object(p, "R", rec);
  ASYMHandle hObject = s.symbol(hp, object, ASYM_OBJECT);
  auto selected = [&](RslvSelector *selector) {
    RslvName *prefix = rslvCreateNameResolved(
        "R", hp, 4, 1, rslvCreateResolved(rec, hObject, rslv_NullHandle, nullptr, m.ref(p, object), 4, 0.0));
    lsAdd(selector->possibleTypes, LS_LAST, rslvCreateComponent(rec, c, std.integer, 4, 3));
    return rslvCreateNameSelectedCmpon("R.C", nullptr, prefix, selector);
  };
  RslvName *n = selected(rslvCreateSelectorSimN("C", 4, 3));
  dec.log.clear();
  EXPECT_EQ(rslvResolveSelectedCmpon(n), 0);
  ASSERT_NE(n->resolution, nullptr);
  EXPECT_EQ(static_cast<RslvName *>(n->part1)->resolution, nullptr);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(n->resolution->entity.declaration, object);
  EXPECT_EQ(referenceTargets(n->resolution), std::vector<AcDeclEntity *>{object});  // the component's use is not in it
  EXPECT_EQ(dec.log, std::vector<std::string>{"decRefAdd P P.Rec.C 4:3 3"});

  RslvName *all = selected(rslvCreateSelectorALL("all", 4, 3));
  dec.log.clear();
  EXPECT_EQ(rslvResolveSelectedCmpon(all), 0);
  EXPECT_EQ(all->resolution->prefix.declaration, object);
  EXPECT_TRUE(dec.log.empty());
  rslvFreeName(n);
  rslvFreeName(all);
}

TEST_F(Names, Pruning) {
  auto listOf = [](std::initializer_list<ASYMHandle> handles) {
    LsList *list = asym_HandleListNew();
    for (ASYMHandle h : handles) asym_HandleListAdd(list, h);
    return list;
  };
  auto declarations = [](LsList *list) {
    std::vector<AcDeclEntity *> out;
    for (LsElement *e = list->first; e; e = e->next) out.push_back(static_cast<ASYMHandle *>(e->datum)->declaration);
    lsDestroy(list);
    return out;
  };
  AcDeclEntity *x = m.object(p, "X", std.integer);
  ASYMHandle hx = s.symbol(hp, x, ASYM_OBJECT);
  ASYMHandle predefined = function("X", std.integer, std.integer);
  ASYMHandle copy = function("X", std.boolean, std.boolean);
  predefined.declaration->origin = AC_ORIGIN_PREDEFINED;
  copy.declaration->origin = AC_ORIGIN_HIDDEN_COPY;
  ASYMHandle source = function("X", std.integer, std.integer);

  // The one source-declared object hides the predefined and copied homographs.
  LsList *candidates = listOf({predefined, hx, copy});
  rslvPruneCandidates(candidates);
  EXPECT_EQ(declarations(candidates), std::vector<AcDeclEntity *>{x});
  LsList *twoSources = listOf({predefined, hx, source});
  rslvPruneCandidates(twoSources);
  EXPECT_EQ(lsCount(twoSources), 3);
  lsDestroy(twoSources);

  // A predefined homograph gives way to a later one of its types; a source one hides later matches.
  LsList *byProfile = listOf({predefined, source, copy});
  rslvPruneByProfile(byProfile, 1);
  EXPECT_EQ(declarations(byProfile), (std::vector<AcDeclEntity *>{source.declaration, copy.declaration}));
  ASYMHandle later = function("X", std.integer, std.integer);
  LsList *repeated = listOf({source, later});
  rslvPruneByProfile(repeated, 0);
  EXPECT_EQ(declarations(repeated), std::vector<AcDeclEntity *>{source.declaration});

  // Operators with a root_integer parameter stay, with their types.
  // (Operator symbols are not entered as source symbols; plain names stand for them.)
  ASYMHandle rooted = function("Times", std.rootInteger, std.rootInteger);
  ASYMHandle plain = function("Times", std.integer, std.integer);
  LsList *ops = lsCBNew(lsCBFree);
  LsList *types = rslv_TypeListNew();
  for (ASYMHandle h : {plain, rooted}) {
    lsAdd(ops, LS_LAST, rslvCreateSubprogram(h, asymSymType(h)));
    AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "test"));
    *cell = asymSymType(h);
    lsAdd(types, LS_LAST, cell);
  }
  RslvName *op = rslvCreateNameSubprogram("\"*\"", hp, 1, 1, types, ops);
  rslvPruneRootTypeOps(op);
  ASSERT_EQ(lsCount(ops), 1);
  EXPECT_EQ(static_cast<RslvSubprogram *>(ops->first->datum)->symbol.declaration, rooted.declaration);
  ASSERT_EQ(lsCount(op->possibleTypes), 1);
  EXPECT_EQ(*static_cast<AcDeclEntity **>(op->possibleTypes->first->datum), std.rootInteger);
  rslvFreeName(op);

  // Library units: those with a parent unit go.
  AcDeclEntity *parent = m.packageSpec(m.unit("q.ads"), "Q");
  AcDeclEntity *child = m.childOf(m.packageSpec(m.unit("q-x.ads"), "X"), parent);
  LsList *units = listOf({ASYMHandle{nullptr, nullptr, child}, ASYMHandle{nullptr, nullptr, parent}});
  rslv_PruneParentUnits(units);
  EXPECT_EQ(declarations(units), std::vector<AcDeclEntity *>{parent});
}

}  // namespace
