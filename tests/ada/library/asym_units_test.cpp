// Library units found by name: the units of a dotted name, the package a child or a with clause
// names with its context clauses put back, the parent body and stub of a subunit, the declaration
// a library body completes, the earlier unit a unit analysed again replaces, and the replacement
// of a unit's scope.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ada/library/asym.h"
#include "base/list.h"
#include "tests/ada/library/asym_handles.h"
#include "tests/ada/mini_standard.h"

namespace {

using asymtest::scopeOf;
using asymtest::Symbols;
using asymtest::symbolsOf;


using Links = std::vector<std::pair<int, std::string>>;
// A null table or one without a link list gives an empty result, because the loop then starts from
// a null element. A link whose table or table name is missing still counts, with an empty name, so
// the size of the result is the number of links in the table.
Links links(SymdbTable *t) {
  Links out;
  for (BlockListElement *e = t && t->links ? t->links->first : nullptr; e; e = e->next) {
    auto *l = static_cast<SymdbLink *>(e->data);
    out.emplace_back(l->kind, l->table && l->table->name ? l->table->name : "");
  }
  return out;
}
// The list also holds links to the parent unit and links made by use clauses, so tests that ask
// only about restored with clauses filter here. The order of the table is kept, since the results
// are compared as whole vectors.
Links withLinks(SymdbTable *t) {
  Links out;
  for (const auto &l : links(t))
    if (l.first == SYMDB_LINK_WITH || l.first == SYMDB_LINK_WITH_CHILD) out.push_back(l);
  return out;
}

// A null table counts as not loaded, so a unit that has lost its scope fails an expectation
// instead of being read through a null pointer.
bool loaded(SymdbTable *t) { return t && (t->flags & SYMDB_TABLE_LOADED); }

// Tables built source-like count as restored: their clauses, taken from the model, are not
// applied yet, as for a table made on demand from the store.
void asRestored(std::initializer_list<ASYMHandle> units) {
  // Only the flag is cleared and links already in the table stay, such as the one to the parent.
  // The scope is not checked for null, so each handle passed in must already have a table.
  for (ASYMHandle h : units) scopeOf(h)->flags &= ~SYMDB_TABLE_LOADED;
}

// P is the unit most tests work on, while A and B serve as targets of with clauses and as other
// parents. Member order matters: m and s refer into f, and each handle is made from the
// declaration initialised just before it.
struct Units : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  AcDeclEntity *b = m.packageSpec(m.unit("b.ads"), "B");
  ASYMHandle hb = s.unit(b, ASYM_PACKAGE_SPEC);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
};

TEST_F(Units, UnitsOfADottedName) {
  AcDeclEntity *pBody = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hpBody = s.unit(pBody, ASYM_PACKAGE_BODY);
  // Joined, P has two unit symbols, one for the declaration and one for the body, yet both lookups
  // below are expected to answer with hp alone.
  asymSpecBodyJoin(hp, hpBody);
  AcDeclEntity *rSpec = m.procedureSpec(m.unit("r.ads"), "R");
  ASYMHandle hr = s.unit(rSpec, ASYM_PROCEDURE);
  ASYMHandle hrBody = s.unit(m.procedureBody(m.unit("r.adb"), "R", rSpec), ASYM_PROCEDURE);
  asymSpecBodyJoin(hr, hrBody);
  ASYMHandle hf = s.unit(m.functionBody(m.unit("f.adb"), "F", m.standard().integer), ASYM_FUNCTION);
  // Two children share the simple name X below different parents, so only the prefix tells them
  // apart: A.X must give ax and b.x must give bx. The bare X must give neither.
  ASYMHandle ax = s.unit(m.childOf(m.packageSpec(m.unit("a-x.ads"), "X"), a), ASYM_PACKAGE_SPEC, ha, "A");
  ASYMHandle bx = s.unit(m.childOf(m.packageSpec(m.unit("b-x.ads"), "X"), b), ASYM_PACKAGE_SPEC, hb, "B");

  // The unitsByName column is the exact list expected, while compUnit holds the acceptable single
  // answers: none means a null symbol, one means that symbol, and two mean that either will do.
  const struct {
    const char *name;
    Symbols unitsByName, compUnit;
  } cases[] = {
      {"P", {hp.symbol}, {hp.symbol}},                // the declaration, not the body
      {"r", {hr.symbol}, {hr.symbol, hrBody.symbol}},  // two subprograms: either, by table order
      {"F", {hf.symbol}, {hf.symbol}},                // a body that is its own declaration
      {"A.X", {ax.symbol}, {ax.symbol}},
      {"b.x", {bx.symbol}, {bx.symbol}},
      {"X", {}, {}},                                  // no root unit X
      {"Nowhere", {}, {}},
  };
  for (const auto &c : cases) {
    LsList *units = nullptr;
    // A name that matches nothing is not an error. For X and Nowhere the status is still 0, and
    // only the empty list tells that no unit was found.
    EXPECT_EQ(asymLookupUnitsByName(c.name, &units), 0);
    EXPECT_EQ(symbolsOf(units), c.unitsByName) << c.name;
    lsDestroy(units);
    const ASYMHandle one = asym_CompUnitByName(c.name);
    if (c.compUnit.size() == 2)
      EXPECT_TRUE(one.symbol == c.compUnit[0] || one.symbol == c.compUnit[1]) << c.name;
    else
      EXPECT_EQ(one.symbol, c.compUnit.empty() ? nullptr : c.compUnit[0]) << c.name;
  }
}

TEST_F(Units, ChildUnitRestoresItsChainOnce) {
  m.with(p, a);
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  m.with(c, b);
  m.use(c, b);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  // The parent is marked along with the child, because the lookup of P.C is expected to restore
  // the clauses of P as well: B on the child and A on the parent.
  asRestored({hp, hc});

  ASYMHandle found{};
  // Starting from -1 makes the later check for 0 show that the call wrote the value.
  int excluded = -1;
  EXPECT_EQ(asymLookupLibUnit("P.C", 0, &found, &excluded), 0);
  EXPECT_EQ(found.symbol, hc.symbol);
  EXPECT_EQ(excluded, 0);
  // These are copies taken after the first lookup, so anything the second one adds to either table
  // shows up as a difference.
  const Links child = links(scopeOf(hc)), parent = links(scopeOf(hp));
  EXPECT_EQ(withLinks(scopeOf(hc)), (Links{{SYMDB_LINK_WITH, "B"}}));
  EXPECT_EQ(withLinks(scopeOf(hp)), (Links{{SYMDB_LINK_WITH, "A"}}));
  EXPECT_EQ(child.size(), 3u) << "parent link, with B, use B";

  // The name is now in lower case, so this also checks that case is ignored. Applying the clauses
  // again would leave a second link to B in the child and a second link to A in P.
  EXPECT_EQ(asymLookupLibUnit("p.c", 0, &found, &excluded), 0);
  EXPECT_EQ(links(scopeOf(hc)), child) << "restored once";
  EXPECT_EQ(links(scopeOf(hp)), parent);

  // Failures leave the handle as it was.
  const struct {
    const char *name;
    int childIsGeneric, code;
  } failures[] = {{"P.Nowhere", 0, ASYM_ERR_NO_UNIT}, {"Q", 0, ASYM_ERR_NO_UNIT}};
  for (const auto &fail : failures) {
    // The handle starts as a valid unit that neither failing name refers to, so both clearing it
    // and setting it to another unit would be noticed.
    ASYMHandle untouched = hb;
    EXPECT_EQ(asymLookupLibUnit(fail.name, fail.childIsGeneric, &untouched, &excluded), fail.code) << fail.name;
    EXPECT_EQ(untouched.symbol, hb.symbol) << fail.name;
  }
}

TEST_F(Units, ParentUnitsThatLinkInACycleAreRestoredOnce) {
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  m.with(c, b);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  // The child already leads to P, and this adds the way back, so a walk from P.C goes to P and
  // then to P.C again. The walk has to notice tables it has already dealt with, or it would not
  // end.
  symdb_separate_from(s.library.table, hp.symbol, "P.C", scopeOf(hc));  // erroneous: P's parent is its child
  asRestored({hp, hc});
  ASYMHandle found{};
  // The last argument may be null when the caller does not need the excluded value.
  EXPECT_EQ(asymLookupLibUnit("P.C", 0, &found, nullptr), 0);
  EXPECT_EQ(withLinks(scopeOf(hc)), (Links{{SYMDB_LINK_WITH, "B"}}));
}

TEST_F(Units, SubunitWithItsParentBodyAndStub) {
  AcDeclEntity *q = m.childOf(m.packageSpec(m.unit("p-q.ads"), "Q"), p);
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC, hp, "P");
  AcDeclEntity *xSpec = m.procedureSpec(q, "X");
  // X is declared in the specification of Q and has a stub in the body of Q. The lookup must hand
  // back both, the stub as stub and this declaration as spec.
  ASYMHandle hx = s.scope(hq, xSpec, ASYM_PROCEDURE);
  AcDeclEntity *qBody = m.packageBody(m.unit("p-q.adb"), "Q", q);
  // The with clause is on the body and not on the declaration, so a link to A in the table of
  // hqBody shows that the body's own clauses were restored.
  m.with(qBody, a);
  ASYMHandle hqBody = s.unit(qBody, ASYM_PACKAGE_BODY, hp, "P");
  symdb_keep(scopeOf(hqBody));
  // The lookup is given only the text P.Q, which names the declaration and the body alike. Its
  // parent result must be the body, since that is where the stubs are.
  asymSpecBodyJoin(hq, hqBody);
  ASYMHandle hStub = s.scope(hqBody, m.stub(m.procedureBody(qBody, "X", xSpec)), ASYM_PROCEDURE);
  asymSpecBodyJoin(hx, hStub);
  // Y exists only as a function stub. Asking for it as a procedure finds the name but not the
  // kind, and so gives a different code from a parent unit that is not there.
  s.scope(hqBody, m.stub(m.functionBody(qBody, "Y", m.standard().integer)), ASYM_FUNCTION);
  asRestored({hp, hq, hx, hqBody});

  ASYMHandle parent{}, stub{}, spec{};
  int excluded = -1;
  EXPECT_EQ(asymLookupLibUnitPair("Y", "P.Q", ASYM_PROCEDURE, &parent, &stub, &spec, &excluded),
            ASYM_ERR_SYMBOL_EXISTS)
      << "Y's stub is a function's";
  EXPECT_EQ(asymLookupLibUnitPair("X", "P.Nowhere", ASYM_PROCEDURE, &parent, &stub, &spec, &excluded),
            ASYM_ERR_NO_UNIT);
  // Both failing lookups come before the successful one on purpose: success sets the loaded flag,
  // after which this check could no longer show that a failure leaves the tables alone.
  EXPECT_FALSE(loaded(scopeOf(hqBody))) << "nothing restored on failure";

  EXPECT_EQ(asymLookupLibUnitPair("X", "P.Q", ASYM_PROCEDURE, &parent, &stub, &spec, &excluded), 0);
  EXPECT_EQ(parent.symbol, hqBody.symbol);
  EXPECT_EQ(stub.symbol, hStub.symbol);
  EXPECT_EQ(spec.symbol, hx.symbol);
  EXPECT_EQ(excluded, 0);
  // Restoring reaches outwards from the subunit: the declaration of X, the body of Q, the
  // declaration of Q and its parent P must all be loaded, although only the body was asked for by
  // name.
  for (ASYMHandle h : {hx, hqBody, hq, hp}) EXPECT_TRUE(loaded(scopeOf(h))) << h.symbol->name;
  EXPECT_EQ(withLinks(scopeOf(hqBody)), (Links{{SYMDB_LINK_WITH, "A"}}));
}

TEST_F(Units, DeclarationOfALibraryBody) {
  ASYMHandle ax = s.unit(m.childOf(m.packageSpec(m.unit("a-x.ads"), "X"), a), ASYM_PACKAGE_SPEC, ha, "A");
  s.unit(m.childOf(m.packageSpec(m.unit("b-x.ads"), "X"), b), ASYM_PACKAGE_SPEC, hb, "B");
  AcDeclEntity *g = m.generic(m.unit("g.ads"));
  AcDeclEntity *gSpec = m.packageSpec(g, "G");
  m.closeFormals(g);
  s.unit(gSpec, ASYM_PACKAGE_SPEC);
  s.unit(m.instantiate(m.unit("i.ads"), "I", gSpec, {}), ASYM_PACKAGE_SPEC);
  s.unit(m.renaming(m.unit("r.ads"), "R", p), ASYM_PACKAGE_SPEC);
  ASYMHandle proc = s.unit(m.procedureSpec(m.unit("sub.ads"), "Sub"), ASYM_PROCEDURE);
  ASYMHandle func = s.unit(m.functionSpec(m.unit("fun.ads"), "Fun", m.standard().integer), ASYM_FUNCTION);
  // Three units with one name leave no single declaration to choose, which is the case that
  // expects ASYM_ERR_BAD_STRUCTURE.
  for (const char *file : {"t1.ads", "t2.ads", "t3.ads"}) s.unit(m.packageSpec(m.unit(file), "T"), ASYM_PACKAGE_SPEC);

  // A null symbol with code 0 is a normal answer and means that the body has no declaration to
  // complete. A.X with parent text B gives it even though B has a child X too, because name and
  // parent text must fit the same unit.
  const struct {
    const char *name, *parentText;
    int bodyKind;
    SymdbSymbol *found;
    int code;
  } cases[] = {
      {"A.X", "A", ASYM_PACKAGE_BODY, ax.symbol, 0},
      {"A.X", "B", ASYM_PACKAGE_BODY, nullptr, 0},      // the parent text must match too
      {"P", nullptr, ASYM_PACKAGE_BODY, hp.symbol, 0},
      {"P", nullptr, ASYM_PROCEDURE, nullptr, 0},       // a procedure body does not complete a package
      {"I", nullptr, ASYM_PACKAGE_BODY, nullptr, 0},    // made by instantiation
      {"R", nullptr, ASYM_PACKAGE_BODY, nullptr, 0},    // a renaming
      {"Sub", nullptr, ASYM_PROCEDURE, proc.symbol, 0},
      {"Fun", nullptr, ASYM_PROCEDURE, func.symbol, 0},  // profiles are compared elsewhere
      {"Fun", nullptr, ASYM_PACKAGE_BODY, nullptr, 0},
      {"T", nullptr, ASYM_PACKAGE_BODY, nullptr, ASYM_ERR_BAD_STRUCTURE},
  };
  for (const auto &c : cases) {
    ASYMHandle spec{};
    int excluded = -1;
    EXPECT_EQ(asymLookupGlobalSpecForBody(c.name, c.parentText, c.bodyKind, &spec, &excluded), c.code) << c.name;
    EXPECT_EQ(spec.symbol, c.found) << c.name << " as body kind " << c.bodyKind;
    EXPECT_EQ(excluded, 0);
  }
}

// Two lookups are checked here, one for an earlier declaration and one for an earlier body. P and
// P.C have both, so taking the wrong half of a pair would show in the symbol.
TEST_F(Units, EarlierUnitsAReanalysedUnitReplaces) {
  AcDeclEntity *pBody = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hpBody = s.unit(pBody, ASYM_PACKAGE_BODY);
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  AcDeclEntity *cBody = m.packageBody(m.unit("p-c.adb"), "C", c);
  m.childOf(cBody, p);
  ASYMHandle hcBody = s.unit(cBody, ASYM_PACKAGE_BODY, hp, "P");
  for (const char *file : {"t1.ads", "t2.ads", "t3.ads"}) s.unit(m.packageSpec(m.unit(file), "T"), ASYM_PACKAGE_SPEC);

  // The unit column is the one being analysed again and is left out of the search. With an empty
  // handle P gives its declaration hp; with hp itself left out, what remains is hpBody.
  const struct {
    const char *name, *parentText;
    ASYMHandle unit;
    SymdbSymbol *found;
    int code;
  } specs[] = {
      {"P", nullptr, {}, hp.symbol, 0},            // of the declaration and its body, the declaration
      {"P", nullptr, hp, hpBody.symbol, 0},        // the unit itself is not its own earlier version
      {"P.C", "P", {}, hc.symbol, 0},
      {"P.C", "Q", {}, nullptr, 0},
      {"T", nullptr, {}, nullptr, ASYM_ERR_BAD_STRUCTURE},
  };
  for (const auto &c : specs) {
    // Unlike asymLookupLibUnit, this lookup clears the handle on a miss. It starts as hb, and the
    // rows without a symbol, the error row for T included, expect null afterwards.
    ASYMHandle earlier = hb;
    EXPECT_EQ(asymLookupGlobalSpecReplacePU(c.name, c.parentText, c.unit, &earlier), c.code) << c.name;
    EXPECT_EQ(earlier.symbol, c.found) << c.name;
  }

  // The parent can be given as text or as a long name, and either alone is enough: P.C finds
  // hcBody through P in both columns, while the long name Q finds nothing.
  const struct {
    const char *name, *parentText, *parentLongName;
    SymdbSymbol *found;
    int code;
  } bodies[] = {
      {"P", nullptr, nullptr, hpBody.symbol, 0},
      {"P.C", "P", nullptr, hcBody.symbol, 0},
      {"P.C", nullptr, "P", hcBody.symbol, 0},   // chosen by the parent unit's long name
      {"P.C", nullptr, "Q", nullptr, 0},
      {"A", nullptr, nullptr, nullptr, 0},       // a declaration alone has no body
      {"T", nullptr, nullptr, nullptr, ASYM_ERR_BAD_STRUCTURE},
  };
  for (const auto &c : bodies) {
    ASYMHandle earlier = hb;
    EXPECT_EQ(asymLookupGlobalBodyReplacePU(c.name, nullptr, c.parentText, c.parentLongName, &earlier), c.code)
        << c.name;
    EXPECT_EQ(earlier.symbol, c.found) << c.name << " below " << (c.parentLongName ? c.parentLongName : "-");
  }
}

TEST_F(Units, ReplacingAUnitsScope) {
  // X gives the old table something to hold, so that finding no symbols in the new table means
  // something.
  s.symbol(hp, m.object(p, "X", m.standard().integer), ASYM_OBJECT);
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  // Kept now because, once the unit is replaced, its symbol leads to the new table and the old one
  // can no longer be reached through the handle.
  SymdbTable *old = scopeOf(hp);

  AcDeclEntity *again = m.packageSpec(m.unit("p2.ads"), "P");
  ASYMHandle replaced{};
  // The unit keeps its symbol and gets a new declaration and table. Handles made earlier therefore
  // stay usable, and hp itself is passed again for the second replacement.
  EXPECT_EQ(asymReplacePU(hp, {}, "P", again, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_SPEC, &replaced), 0);
  EXPECT_EQ(replaced.symbol, hp.symbol);
  EXPECT_EQ(replaced.declaration, again);
  SymdbTable *fresh = scopeOf(replaced);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->symbols, nullptr) << "a new, empty table";
  EXPECT_EQ(fresh->owner, hp.symbol);
  EXPECT_EQ(old->owner, nullptr);
  EXPECT_EQ(asym_SymbolId(hp.symbol), again);

  // A second replacement gives up the new table as well; a child unit's new table keeps its parent.
  EXPECT_EQ(asymReplacePU(hp, {}, "P", p, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_SPEC, &replaced), 0);
  // Only addresses are compared. The tables given up are held until the layer finishes, so the new
  // table cannot have been placed at the address of fresh.
  EXPECT_NE(scopeOf(replaced), fresh);
  // The variable replaced goes in as the parent P and comes out as the child C, which is why the
  // parent is checked through hp afterwards.
  EXPECT_EQ(asymReplacePU(hc, replaced, "C", c, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_SPEC, &replaced), 0);
  EXPECT_EQ(symdb_parent_unit(scopeOf(replaced)), scopeOf(hp));
  EXPECT_EQ(asymReplacePU(ASYMHandle{}, {}, "Q", p, SYMDB_SCOPE_CLOSED, ASYM_PACKAGE_SPEC, &replaced),
            ASYM_ERR_BAD_HANDLE);
  // The given-up tables are released when the layer finishes (the sanitizer sees any leak).
}

TEST_F(Units, GenericChildByExpandedName) {
  AcDeclEntity *g = m.generic(m.unit("p-gen.ads"));
  AcDeclEntity *gen = m.packageSpec(g, "Gen");
  m.closeFormals(g);
  m.childOf(gen, p);
  ASYMHandle hgen = s.unit(gen, ASYM_PACKAGE_SPEC, hp, "P");
  ASYMHandle hw = s.unit(m.packageSpec(m.unit("w.ads"), "W"), ASYM_PACKAGE_SPEC);
  ASYMHandle withed{};
  // W must name the generic in a with clause first, as the lookups below are made from W. The
  // assertion after it stops the test if the clause did not lead to the generic child.
  asymWithUnit(hw, "P.Gen", &withed, nullptr, nullptr, nullptr);
  ASSERT_EQ(withed.symbol, hgen.symbol);
  const struct {
    const char *prefixText, *unit;
    SymdbSymbol *found;
  } rows[] = {{"P", "Gen", hgen.symbol}, {"p", "gen", hgen.symbol}, {"P", "Other", nullptr}, {"A", "Gen", nullptr}};
  for (const auto &row : rows) {
    ASYMHandle out = hb;
    // The prefix is passed both as a unit and as text, and the two must agree, so the row for A
    // gets ha and the others hp. A miss has status 0 and a null symbol in place of hb.
    EXPECT_EQ(asymLookupGenericUnit(hw, row.prefixText[0] == 'A' ? ha : hp, row.prefixText, row.unit, &out), 0);
    EXPECT_EQ(out.symbol, row.found) << row.prefixText << "." << row.unit;
  }
}

}  // namespace
