// Units analysed earlier come back from the model with their context: a body joined to its
// package declaration, a subunit linked to its parent body, a child unit linked to its parent, a
// renaming sharing what it renames, and the with and use clauses of a later unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/al_structure.h"
#include "ada/library/asym.h"
#include "base/list.h"
#include "tests/ada/library/asym_handles.h"
#include "tests/ada/mini_standard.h"

namespace {

using asymtest::scopeOf;
using asymtest::Symbols;
using asymtest::symbolsOf;

// Keeps the order of the list, so comparing the result checks the order of a scope's symbols as
// well as their presence. A null list gives an empty vector.
std::vector<AcDeclEntity *> declarationsOf(LsList *list) {
  std::vector<AcDeclEntity *> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    out.push_back(static_cast<ASYMHandle *>(e->datum)->declaration);
  return out;
}

// The units of one earlier run, stored; the library opened again so that every unit comes from
// the model and its scope is made on first use.
struct Restored : ::testing::Test {
  // The initializers run in the order written and build on one another: the body needs P, the stub
  // needs the body and the declaration of Sub, and the subunit needs the stub. Moving a member up
  // could hand a builder an entity that isn't set yet.
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *x = m.object(p, "X", std.integer);
  AcDeclEntity *subSpec = m.procedureSpec(p, "Sub");
  AcDeclEntity *pBody = m.packageBody(m.unit("p.adb"), "P", p);
  AcDeclEntity *z = m.object(pBody, "Z", std.integer);
  AcDeclEntity *subStub = m.stub(m.procedureBody(pBody, "Sub", subSpec));
  AcDeclEntity *sub = m.subunit("p-sub.adb", pBody, subStub);
  AcDeclEntity *local = m.object(sub, "L", std.integer);
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  AcDeclEntity *y = m.object(c, "Y", std.integer);
  AcDeclEntity *g = m.generic(m.unit("g.ads"));
  AcDeclEntity *gSpec = m.packageSpec(g, "G");
  AcDeclEntity *k = nullptr;
  AcDeclEntity *r = m.renaming(m.unit("r.ads"), "R", p);
  AcDeclEntity *w = m.packageSpec(m.unit("w.ads"), "W");
  AcDeclEntity *n = m.renaming(w, "N", p);
  // Declared inside the renaming N itself, so that N's own items can be told from those of P,
  // which it renames.
  AcDeclEntity *own = m.object(n, "Own", std.integer);
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");

  // The model is completed, clauses included, before the library is closed and opened again.
  // Handles from before that point belong to the closed library, so the tests look every unit up
  // afresh.
  Restored() {
    m.closeFormals(g);
    k = m.childOf(m.packageSpec(m.unit("g-k.ads"), "K"), gSpec);
    m.with(u, c);
    m.use(u, p);
    asymClose();
    EXPECT_EQ(asymOpenAllLibs(m.al, "application"), 0);
  }

  // P names both a declaration and a body, so the kind decides. A procedure counts as a body here,
  // which is how the subunit P.Sub is found. Without a match the handle is empty; with several the
  // last one wins.
  static ASYMHandle unitNamed(const char *name, bool body = false) {
    LsList *units = nullptr;
    asym_CompUnitsWithName(name, &units);
    ASYMHandle found{};
    for (LsElement *e = units->first; e; e = e->next) {
      const ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
      int16_t kind = 0;
      asymSymKind(h, &kind);
      if ((kind == ASYM_PACKAGE_BODY || kind == ASYM_PROCEDURE) == body) found = h;
    }
    lsDestroy(units);
    return found;
  }

  // Looks a name up as seen from the context and copies the declarations out before the list is
  // destroyed.
  static std::vector<AcDeclEntity *> lookup(ASYMHandle context, const char *name) {
    LsList *matches = nullptr;
    asym_Lookup(context, 1, name, &matches, nullptr);
    std::vector<AcDeclEntity *> out = declarationsOf(matches);
    lsDestroy(matches);
    return out;
  }
};

// U has a with clause for C and a use clause for P. X is declared in P, which U itself names only
// in the use clause.
TEST_F(Restored, ALaterUnitSeesItsContext) {
  ASYMHandle hu{};
  ASSERT_EQ(asymLookupLibUnit("U", 0, &hu, nullptr), 0);
  EXPECT_EQ(hu.declaration, u);
  EXPECT_EQ(lookup(hu, "X"), std::vector<AcDeclEntity *>{x}) << "through the use clause";
  EXPECT_EQ(lookup(hu, "C"), std::vector<AcDeclEntity *>{c}) << "the withed child";
}

TEST_F(Restored, BodiesSubunitsAndChildren) {
  ASYMHandle body = unitNamed("P", true);
  ASSERT_EQ(body.declaration, pBody);
  SymdbTable *bodyScope = scopeOf(body);
  ASSERT_NE(bodyScope, nullptr);
  ASYMHandle spec = unitNamed("P");
  // Compares addresses: the body must be joined to the very table the declaration uses, not to a
  // second one with the same contents.
  EXPECT_EQ(symdb_joined_spec(bodyScope), scopeOf(spec));
  // A handle with the body's scope as table and no symbol places the lookup inside the body; X is
  // declared in P's declaration and is reached through the join.
  const ASYMHandle inBody{bodyScope, nullptr, pBody};
  EXPECT_EQ(lookup(inBody, "X"), std::vector<AcDeclEntity *>{x});
  // Checks the body's scope and every scope enclosing it, since the subunit looked up next depends
  // on them as its parent.
  for (SymdbTable *t = bodyScope; t; t = t->parent) EXPECT_TRUE(symdb_is_kept(t)) << "a body with stubs stays";

  ASYMHandle hsub = unitNamed("P.Sub", true);
  ASSERT_EQ(hsub.declaration, sub);
  SymdbTable *subScope = scopeOf(hsub);
  EXPECT_EQ(symdb_parent_unit(subScope), bodyScope);
  SymdbTable *specScope = scopeOf(spec);
  SymdbSymbol *subSpecSymbol = symdb_find(specScope, "Sub", nullptr);
  ASSERT_NE(subSpecSymbol, nullptr);
  // With false the scope is only read, never made, so this also shows that restoring the subunit
  // has already brought in the scope of Sub's declaration.
  EXPECT_EQ(symdb_joined_spec(subScope), symdb_scope_table(specScope, subSpecSymbol, false))
      << "the subunit joined to the declaration its stub completes";
  // Three distances from inside the subunit: L is its own, Z lies in the parent body, and X takes
  // a further step from that body to the declaration it is joined to.
  const ASYMHandle inSub{subScope, nullptr, sub};
  EXPECT_EQ(lookup(inSub, "Z"), std::vector<AcDeclEntity *>{z});
  EXPECT_EQ(lookup(inSub, "X"), std::vector<AcDeclEntity *>{x});
  EXPECT_EQ(lookup(inSub, "L"), std::vector<AcDeclEntity *>{local});

  ASYMHandle hc{};
  ASSERT_EQ(asymLookupLibUnit("P.C", 0, &hc, nullptr), 0);
  EXPECT_EQ(hc.declaration, c);
  // A child hangs on the declaration of its parent, where the subunit above hangs on the body.
  EXPECT_EQ(symdb_parent_unit(scopeOf(hc)), scopeOf(spec));
  EXPECT_EQ(lookup(ASYMHandle{scopeOf(hc), nullptr, c}, "X"), std::vector<AcDeclEntity *>{x});

  LsList *units = nullptr;
  asymLookupUnitsByName("G.K", &units);
  ASSERT_EQ(lsCount(units), 1) << "found by its dotted name";
  const ASYMHandle hk = *static_cast<ASYMHandle *>(units->first->datum);
  lsDestroy(units);
  EXPECT_EQ(hk.declaration, k);
  EXPECT_EQ(symdb_parent_unit(scopeOf(hk)), nullptr) << "a generic named as the parent of a non-generic child: no link";
}

// A filter for symdb_find, where 0 accepts a symbol and 1 passes over it. The library holds two
// symbols named P, so the name alone would not settle which is found.
int packageBodies(SymdbTable *, SymdbSymbol *symbol, int) {
  int kind = 0;
  symdb_symbol_info(symbol, nullptr, nullptr, &kind);
  return kind == ASYM_PACKAGE_BODY ? 0 : 1;
}
// The counterpart that accepts only the declaration.
int packageDeclarations(SymdbTable *, SymdbSymbol *symbol, int) {
  int kind = 0;
  symdb_symbol_info(symbol, nullptr, nullptr, &kind);
  return kind == ASYM_PACKAGE_SPEC ? 0 : 1;
}

// Asks for the body's scope first, while the declaration has none. Making the body's scope must
// make and fill the declaration's too, or there would be nothing to join it to.
TEST_F(Restored, BodyFilledBeforeItsDeclaration) {
  SymdbTable *library = asymCurrentLibrary()->table;
  SymdbSymbol *bodySymbol = symdb_find(library, "P", packageBodies);
  SymdbSymbol *specSymbol = symdb_find(library, "P", packageDeclarations);
  ASSERT_NE(bodySymbol, nullptr);
  ASSERT_NE(specSymbol, nullptr);
  ASSERT_EQ(symdb_scope_table(library, specSymbol, false), nullptr) << "not made yet";
  // The order matters: only this call may create a scope. The one after it passes false, so a
  // table found there was made as a side effect of this one.
  SymdbTable *bodyScope = symdb_scope_table(library, bodySymbol, true);
  SymdbTable *specScope = symdb_scope_table(library, specSymbol, false);
  ASSERT_NE(specScope, nullptr) << "made and filled on the way";
  EXPECT_EQ(symdb_joined_spec(bodyScope), specScope);
  LsList *items = nullptr;
  asymScopeSymbolsList(ASYMHandle{library, specSymbol, p}, &items);
  // Sub comes before X although X was declared first in the model, so this is the order of the
  // listing, not of declaration.
  EXPECT_EQ(declarationsOf(items), (std::vector<AcDeclEntity *>{subSpec, x}));
  lsDestroy(items);
}

TEST_F(Restored, Renamings) {
  ASYMHandle hr = unitNamed("R");
  LsList *items = nullptr;
  asymScopeSymbolsList(hr, &items);
  EXPECT_EQ(declarationsOf(items), (std::vector<AcDeclEntity *>{subSpec, x})) << "a library renaming holds what it renames";
  lsDestroy(items);

  ASYMHandle hw = unitNamed("W");
  LsList *found = nullptr;
  asymLookupInScope(hw, "N", ASYMHandle{}, &found);
  ASSERT_EQ(lsCount(found), 1);
  const ASYMHandle hn = *static_cast<ASYMHandle *>(found->first->datum);
  lsDestroy(found);
  EXPECT_TRUE(symdb_is_alias(hn.symbol));
  // Sharing means one and the same table, reached once through the alias and once through P.
  EXPECT_EQ(scopeOf(hn), scopeOf(unitNamed("P"))) << "the nested renaming shares P's scope";

  // A nested renaming entered as a plain scoped symbol is filled with its own declared items.
  AsymSymBody *data = nullptr;
  // N is entered a second time by hand, as N2 and not as an alias. Its scope is then filled from
  // the declaration N, so it holds Own and neither Sub nor X.
  asym_SymBodyCreate(ASYM_PACKAGE_SPEC, n, 1, &data);
  SymdbSymbol *plain = symdb_add_scoped(scopeOf(hw), "N2", data, ASYM_PACKAGE_SPEC, SYMDB_SCOPE_OPEN);
  items = nullptr;
  asymScopeSymbolsList(ASYMHandle{scopeOf(hw), plain, n}, &items);
  EXPECT_EQ(declarationsOf(items), std::vector<AcDeclEntity *>{own});
  lsDestroy(items);
}

}  // namespace
