// The borders of a compilation unit: the with clauses a unit's references make needed (also
// through the overriders its withed units declare), and the release of units no longer needed
// between compilations, with every cache that could still name them emptied.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_numbers.h"
#include "ada/library/ac_units.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/list.h"
#include "tests/ada/front_double.h"
#include "tests/ada/library/asym_handles.h"
#include "tests/ada/mini_standard.h"

namespace {

using asymtest::scopeOf;

// The with clauses of u by the unit they name.
std::map<std::string, int> withKinds(AcDeclEntity *u) {
  std::map<std::string, int> out;
  for (AcDeclRef *r = u->relations ? u->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_WITH || r->kind == AC_REL_WITH_NEEDED || r->kind == AC_REL_WITH_REDUNDANT)
      out[r->target->name] = r->kind;
  return out;
}

std::vector<AcDeclEntity *> overriderUnits(AcDeclEntity *overridden) {
  std::vector<AcDeclEntity *> out;
  if (const std::vector<ASYMHandle> *units = asym_OverriderUnits(overridden))
    for (const ASYMHandle &h : *units) out.push_back(h.declaration);
  return out;
}

struct Needed : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  AcDeclEntity *qOp = m.procedureSpec(q, "Op");
  AcDeclEntity *qOther = m.procedureSpec(q, "Other");
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  ASYMHandle hqOp = s.scope(hq, qOp, ASYM_PROCEDURE);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *pOp = m.procedureSpec(p, "Op");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);

  Needed() { acOverride(m.al, pOp, qOp, 0, 0); }

  // A unit withing the given units, with a procedure to refer from.
  ASYMHandle client(const char *name, std::initializer_list<AcDeclEntity *> withed, AcDeclEntity **d,
                    ASYMHandle *inner) {
    *d = m.packageSpec(m.unit((std::string(name) + ".ads").c_str()), name);
    for (AcDeclEntity *w : withed) m.with(*d, w);
    ASYMHandle h = s.unit(*d, ASYM_PACKAGE_SPEC);
    *inner = s.scope(h, m.procedureSpec(*d, "Run"), ASYM_PROCEDURE);
    return h;
  }
};

TEST_F(Needed, ReferencesMakeWithClausesNeeded) {
  AcDeclEntity *u = nullptr, *idle = nullptr;
  ASYMHandle run{}, idleRun{};
  ASYMHandle hu = client("U", {p, q}, &u, &run);
  ASYMHandle hidle = client("Idle", {p, q}, &idle, &idleRun);

  asymWithNeededStart(hu);
  EXPECT_EQ(overriderUnits(qOp), std::vector<AcDeclEntity *>{p});
  asymReference(run, hqOp, nullptr);  // only Q's Op, which P's Op overrides
  asymScopeLeave(hu);
  EXPECT_EQ(withKinds(u), (std::map<std::string, int>{{"P", AC_REL_WITH_NEEDED}, {"Q", AC_REL_WITH_NEEDED}}));
  EXPECT_TRUE(overriderUnits(qOp).empty()) << "the override table goes with the unit";

  asymWithNeededStart(hidle);
  asymScopeLeave(hidle);
  EXPECT_EQ(withKinds(idle), (std::map<std::string, int>{{"P", AC_REL_WITH}, {"Q", AC_REL_WITH}}))
      << "a unit that referred to nothing keeps its clauses as the model left them";
  EXPECT_TRUE(overriderUnits(qOp).empty());
}

TEST_F(Needed, OverridersOfTheWholeChain) {
  // R.Base is overridden by Q.Other, which P.Again overrides in turn.
  AcDeclEntity *r = m.packageSpec(m.unit("r.ads"), "R");
  AcDeclEntity *base = m.procedureSpec(r, "Base");
  s.unit(r, ASYM_PACKAGE_SPEC);
  acOverride(m.al, qOther, base, 0, 0);
  AcDeclEntity *again = m.procedureSpec(p, "Again");
  acOverride(m.al, again, qOther, 0, 0);

  // Withs held by the unit's declaration and by its parent unit count for its body too.
  AcDeclEntity *parent = m.packageSpec(m.unit("top.ads"), "Top");
  m.with(parent, q);
  ASYMHandle hparent = s.unit(parent, ASYM_PACKAGE_SPEC);
  AcDeclEntity *child = m.childOf(m.packageSpec(m.unit("top-c.ads"), "C"), parent);
  m.with(child, p);
  ASYMHandle hchild = s.unit(child, ASYM_PACKAGE_SPEC, hparent, "Top");
  AcDeclEntity *body = m.packageBody(m.unit("top-c.adb"), "C", child);
  m.childOf(body, parent);
  ASYMHandle hbody = s.unit(body, ASYM_PACKAGE_BODY, hparent, "Top");
  (void)hchild;

  asymWithNeededStart(hbody);
  const struct {
    const char *what;
    AcDeclEntity *overridden;
    std::vector<AcDeclEntity *> units;
  } rows[] = {
      {"Q.Op, overridden by P.Op", qOp, {p}},
      {"Q.Other, overridden by P.Again", qOther, {p}},
      {"R.Base, overridden by Q.Other and, through it, by P.Again", base, {q, p}},
      {"P.Op overrides, is not overridden", pOp, {}},
  };
  for (const auto &row : rows) {
    std::vector<AcDeclEntity *> got = overriderUnits(row.overridden), want = row.units;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << row.what;
  }
  asymWithNeededEnd(hbody);
}

TEST_F(Needed, LoopsEnd) {
  // Overrides that come back on themselves, and a unit naming itself as its parent.
  AcDeclEntity *a = m.procedureSpec(q, "A");
  AcDeclEntity *b = m.procedureSpec(q, "B");
  acOverride(m.al, a, b, 0, 0);
  acOverride(m.al, b, a, 0, 0);
  AcDeclEntity *self = m.packageSpec(m.unit("self.ads"), "Self");
  m.with(self, q);
  acChildLibUnit(m.al, nullptr, self, self, 0, 0);
  ASYMHandle hself = s.unit(self, ASYM_PACKAGE_SPEC);
  asymWithNeededStart(hself);
  // Each of the two overriders is listed once under each of the two, and the walk ends.
  EXPECT_EQ(overriderUnits(a), (std::vector<AcDeclEntity *>{q, q}));
  EXPECT_EQ(overriderUnits(b), (std::vector<AcDeclEntity *>{q, q}));
  asymWithNeededEnd(hself);
}

struct Release : ::testing::Test {
  AdaFrontDouble front;
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  AcDeclEntity *v = m.packageSpec(m.unit("v.ads"), "V");
  AcDeclEntity *x = m.object(v, "X", m.standard().integer);
  AcDeclEntity *rec = m.recordType(v, "Rec");
  ASYMHandle hv = s.unit(v, ASYM_PACKAGE_SPEC);
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");
  ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
  ASYMHandle inU = s.scope(hu, m.procedureSpec(u, "Run"), ASYM_PROCEDURE);

  void releasing(std::initializer_list<ASYMHandle> units) {
    LsList *list = asym_HandleListNew();
    for (const ASYMHandle &h : units) asym_HandleListAdd(list, h);
    front.releaseLists.push_back(list);
  }
  static size_t found(ASYMHandle context, const char *name) {
    LsList *matches = nullptr;
    asym_Lookup(context, 1, name, &matches, nullptr);
    const size_t n = size_t(lsCount(matches));
    lsDestroy(matches);
    return n;
  }
  static size_t units(const char *name) {
    LsList *list = nullptr;
    asym_CompUnitsWithName(name, &list);
    const size_t n = size_t(lsCount(list));
    lsDestroy(list);
    return n;
  }
  static int visit(SymdbTable *, SymdbSymbol *) { return 0; }
};

TEST_F(Release, FreeUnneededMode) {
  testing::internal::CaptureStdout();
  asymFreeUnneededSet(1);
  testing::internal::GetCapturedStdout();
  // An alias among the released units: it goes out of sight, the table it shares stays.
  AcDeclEntity *renaming = m.renaming(m.unit("ren.ads"), "Ren", u);
  AsymSymBody *data = nullptr;
  asym_SymBodyCreate(ASYM_PACKAGE_SPEC, renaming, 1, &data);
  SymdbSymbol *alias = symdb_add_alias_of(s.library.table, "Ren", data, ASYM_PACKAGE_SPEC, hu.symbol);
  const ASYMHandle hren{s.library.table, alias, renaming};
  SymdbTable *uScope = scopeOf(hu);
  ASSERT_EQ(units("Ren"), 1u);
  // A component table of V's record type.
  SymdbTable *components = nullptr;
  asym_ObjectRecord(x, rec, &components);
  ASSERT_EQ(hshLookup(asymState().componentScopes, rec, nullptr), 0);

  // V named twice: queued for the model's deletion once (a second queueing would free it twice).
  releasing({hv, hren, hv});
  AcDeclEntity *compilation = v->parent;
  auto compilationHoldsV = [compilation, this] {
    for (AcDeclRef *r = compilation->declaredItems ? compilation->declaredItems->first : nullptr; r; r = r->next)
      if (r->target == v) return true;  // compares the address only
    return false;
  };
  ASSERT_TRUE(compilationHoldsV());
  EXPECT_EQ(asymFreeUnneededUnits(), 0);
  EXPECT_EQ(symdb_scope_table(hv.table, hv.symbol, false), nullptr) << "V's scope freed";
  EXPECT_EQ(units("V"), 0u) << "V hidden";
  EXPECT_EQ(units("Ren"), 0u) << "the alias hidden";
  EXPECT_EQ(scopeOf(hu), uScope) << "the shared table kept";
  EXPECT_NE(hshLookup(asymState().componentScopes, rec, nullptr), 0) << "component table of a released type forgotten";

  // Used again through its handle in the same compilation, V's scope is made from the model.
  SymdbTable *again = scopeOf(hv);
  ASSERT_NE(again, nullptr);
  LsList *items = nullptr;
  asymScopeSymbolsList(hv, &items);
  EXPECT_GE(lsCount(items), 2) << "X and Rec";
  lsDestroy(items);
  symdb_free_table(&again, asym_CBSymFree);

  // After the unit, the model frees V; the next compilation's lookups and walks read none of it
  // (the sanitizer would tell), nor do closing and finishing the layer.
  EXPECT_TRUE(compilationHoldsV()) << "freed by the model only after the unit";
  acUnitCleanup(u);
  EXPECT_FALSE(compilationHoldsV()) << "V's declaration freed with the unit";
  EXPECT_EQ(asymFreeUnneededUnits(), 0) << "an empty release list";
  EXPECT_EQ(found(inU, "Integer"), 1u);
  EXPECT_EQ(symdb_walk(s.library.table, visit, false), 0);
  asymFreeUnneededSet(0);
}

TEST_F(Release, CachedLookupsGoWithTheRelease) {
  testing::internal::CaptureStdout();
  asymFreeUnneededSet(1);
  testing::internal::GetCapturedStdout();
  asymLookupCacheReset();
  auto cached = [this] {
    LsList *matches = nullptr, *uses = nullptr;
    asymLookupCached(inU, "Integer", &matches, &uses);
    const size_t n = size_t(lsCount(matches));
    lsDestroy(matches);
    lsDestroy(uses);
    return n;
  };
  EXPECT_EQ(cached(), 1u);
  releasing({f.standard});
  asymFreeUnneededUnits();
  EXPECT_EQ(cached(), 0u) << "not answered from before the release: Standard is gone";
  asymLookupCacheFree();
  asymFreeUnneededSet(0);
}

TEST_F(Release, PredefinedEntitiesLookedUpAfresh) {
  testing::internal::CaptureStdout();
  asymFreeUnneededSet(1);
  testing::internal::GetCapturedStdout();
  ASYMHandle address{};
  ASSERT_EQ(asymLookupSystemAddress(&address), 0);
  releasing({f.system});
  asymFreeUnneededUnits();
  EXPECT_NE(asymLookupSystemAddress(&address), 0) << "not answered from the cache: System is gone";
  asymFreeUnneededSet(0);
}

TEST_F(Release, ParkedScopesWithoutTheMode) {
  AcDeclEntity *body = m.packageBody(m.unit("v.adb"), "V", v);
  ASYMHandle hbody = s.unit(body, ASYM_PACKAGE_BODY);
  s.leave(hbody);  // a library body is parked when left
  EXPECT_EQ(asymFreeUnneededUnits(), 0);
  EXPECT_EQ(symdb_scope_table(hbody.table, hbody.symbol, false), nullptr);
  EXPECT_EQ(units("V"), 1u) << "the body hidden, its declaration not released";
  EXPECT_EQ(asymFreeUnneededUnits(), 0) << "nothing parked";
}

// Two analysis runs in one process, every module finished and started again between them.
TEST(ReleaseRuns, TwoRunsAnswerAlike) {
  std::vector<size_t> answers;
  for (int run = 0; run < 2; run++) {
    AdaMiniStandard f;
    AcDeclEntity *p = f.model.packageSpec(f.model.unit("p.ads"), "P");
    f.model.object(p, "X", f.model.standard().integer);
    asymClose();
    asymOpenAllLibs(f.model.al, "application");
    ASYMHandle hp{};
    asymLookupLibUnit("P", 0, &hp, nullptr);
    LsList *matches = nullptr;
    asymLookupSelectedComp(hp, hp, "X", &matches);
    answers.push_back(size_t(lsCount(matches)));
    lsDestroy(matches);
    asymFreeUnneededUnits();
  }
  EXPECT_EQ(answers, (std::vector<size_t>{1, 1}));
}

}  // namespace
