// With, use and use type clauses put back for a unit, and the operator designators.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_records.h"
#include "ada/library/asym.h"
#include "base/list.h"
#include "tests/ada/mini_standard.h"

namespace {

// The table starts as null, so a handle for which the call stores nothing gives a null scope.
SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

// Flattens a scope's links into (kind, table name) pairs in list order, which the tests compare
// directly. A missing list gives an empty vector, and a link without a table or name gives "", so
// the helper can run on a scope that has no clauses yet.
std::vector<std::pair<int, std::string>> links(SymdbTable *t) {
  std::vector<std::pair<int, std::string>> out;
  for (BlockListElement *e = t->links ? t->links->first : nullptr; e; e = e->next) {
    auto *l = static_cast<SymdbLink *>(e->data);
    out.emplace_back(l->kind, l->table && l->table->name ? l->table->name : "");
  }
  return out;
}
using Links = std::vector<std::pair<int, std::string>>;

// Members are initialised in the order written, and the later ones depend on it: m and s refer
// into f, ab needs a as its parent, and hab needs ha. Each test gets a fresh model holding the
// units A and A.B.
struct Context : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  AcDeclEntity *ab = m.childOf(m.packageSpec(m.unit("a-b.ads"), "B"), a);
  // The child is entered with both its parent's handle and the parent's name as text; a dotted
  // name such as "A.B" is resolved against these.
  ASYMHandle hab = s.unit(ab, ASYM_PACKAGE_SPEC, ha, "A");
};

// A with of the child A.B must come back as two links, the ancestor A first with kind 1 and then B
// with kind 2. With the use of Standard that makes three.
TEST_F(Context, RestoredClauses) {
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");
  ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
  acWith(m.al, u, ab, 1, 1);
  acWith(m.al, u, u, 1, 1);  // a unit withing itself
  acUsePackage(m.al, u, std.unit, 1, 1);
  // The restore works from the clauses recorded in the model, so they have to be added before this
  // call.
  asym_CBRestoreWithUse(scopeOf(hu));
  const Links got = links(scopeOf(hu));
  // Stops the test here if there are fewer than two links, since the next lines index got[0] and
  // got[1].
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], (std::pair<int, std::string>{1, "A"}));
  EXPECT_EQ(got[1], (std::pair<int, std::string>{2, "B"}));
  EXPECT_EQ(got.size(), 3u) << "no link to itself; a use link to Standard";
  EXPECT_EQ(got.back().first, SYMDB_LINK_USE);
}

TEST_F(Context, WithThroughARenamingAndUseClauses) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(ASYM_PACKAGE_SPEC, p, 1, &body);
  // R is an alias of P's symbol in the library table. C was entered with the parent text "P", so
  // resolving "R.C" has to go through the renaming to P before it looks for the child.
  symdb_add_alias_of(s.library.table, "R", body, ASYM_PACKAGE_SPEC, hp.symbol);
  ASYMHandle w = s.unit(m.packageSpec(m.unit("w.ads"), "W"), ASYM_PACKAGE_SPEC);
  SymdbTable *unit = nullptr;
  EXPECT_EQ(asym_With(scopeOf(w), "R.C", nullptr, &unit), 0);
  EXPECT_EQ(unit, scopeOf(hc)) << "the child whose parent text is P's name";

  SymdbTable *used = nullptr;
  EXPECT_EQ(asymUseClause(scopeOf(w), "ASCII", &used), 0);
  EXPECT_EQ(used, scopeOf(f.ascii)) << "found through Standard's scope";
  EXPECT_EQ(asymUseClause(scopeOf(w), "Nowhere", &used), SYMDB_NOT_FOUND);
  // The variable still held ASCII's table from the call before, so null here shows that a failed
  // clause clears its output.
  EXPECT_EQ(used, nullptr);
}

// Both "+" and Put take parameters of type T, but a use type clause for P.T may bring only the
// operator into direct view.
TEST_F(Context, UseTypeMakesOperatorsVisible) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(p, "T");
  s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *plus = m.functionSpec(p, "+", t);
  ASYMHandle hplus = s.scope(hp, plus, ASYM_FUNCTION);
  s.param(hplus, m.param(plus, "L", t));
  s.param(hplus, m.param(plus, "R", t));
  asymImplicitObjectAdd(hplus, t);
  AcDeclEntity *put = m.procedureSpec(p, "Put");
  ASYMHandle hput = s.scope(hp, put, ASYM_PROCEDURE);
  s.param(hput, m.param(put, "X", t));
  ASYMHandle x = s.unit(m.packageSpec(m.unit("x.ads"), "X"), ASYM_PACKAGE_SPEC);
  // Ada lets a use type clause name P.T only where P is visible, so X gets its with of P first.
  symdb_with_table(s.library.table, scopeOf(x), "P", nullptr, nullptr, nullptr);
  ASYMHandle type{};
  EXPECT_EQ(asymUseTypeClause(x, "P.T", &type), 0);
  EXPECT_EQ(type.declaration, t);
  // Looks a name up from inside X and copies out the symbols before the list is destroyed; the
  // list belongs to the caller. The Put case relies on getting a list even when nothing matches.
  auto found = [&](const char *name) {
    LsList *matches = nullptr;
    asym_Lookup(x, 1, name, &matches, nullptr);
    std::vector<SymdbSymbol *> out;
    for (LsElement *e = matches->first; e; e = e->next) out.push_back(static_cast<ASYMHandle *>(e->datum)->symbol);
    lsDestroy(matches);
    return out;
  };
  // The operator is looked up with its double quotes, although the function was declared as a bare
  // +. The check is for membership, so other visible "+" operators do not disturb it.
  const std::vector<SymdbSymbol *> plusFound = found("\"+\"");
  EXPECT_NE(std::find(plusFound.begin(), plusFound.end(), hplus.symbol), plusFound.end());
  EXPECT_TRUE(found("Put").empty());
}

TEST_F(Context, SourceClausesAndScopeBookkeeping) {
  ASYMHandle w = s.unit(m.packageSpec(m.unit("w.ads"), "W"), ASYM_PACKAGE_SPEC);
  ASYMHandle unit{};
  AcDeclEntity *declaration = nullptr;
  // Starting at -1 lets the checks for 0 prove that the call wrote both flags.
  int excluded = -1, privateChild = -1;
  asymWithUnit(w, "A.B", &unit, &declaration, &excluded, &privateChild);
  EXPECT_EQ(unit.symbol, hab.symbol);
  EXPECT_EQ(declaration, ab);
  EXPECT_EQ(excluded, 0);
  EXPECT_EQ(privateChild, 0);
  EXPECT_EQ(links(scopeOf(w)), (Links{{1, "A"}, {2, "B"}}));
  // A unit that carries the excluded flag (out of date) is not found, and the flag says why.
  AcDeclEntity *old = m.packageSpec(m.unit("old.ads"), "Old");
  // Old is entered before it is flagged, so its symbol exists and the flag alone keeps it from
  // being found.
  s.unit(old, ASYM_PACKAGE_SPEC);
  ac_DeclFlagSet(old, AC_FLAG_EXCLUDED);
  asymWithUnit(w, "Old", &unit, &declaration, &excluded, &privateChild);
  // Both outputs still held A.B from the call above, so these checks also show that they are
  // reset.
  EXPECT_TRUE(asymHandleIsNull(unit));
  EXPECT_EQ(declaration, nullptr);
  EXPECT_EQ(excluded, 1);
  EXPECT_EQ(privateChild, 0);

  // use type of an enumeration type: its literal functions and operators, not its other primitives.
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *color = m.enumType(p, "Color", {"Red"});
  // Bit 3 of the mask stands for "=", which is why "=" is expected among the linked names below.
  color->operatorMask = 1u << 3;
  ASYMHandle hcolor{};
  asym_SymAddIdToTable(scopeOf(hp), color, &hcolor);
  AcDeclEntity *paint = m.procedureSpec(p, "Paint");
  ASYMHandle hpaint = s.scope(hp, paint, ASYM_PROCEDURE);
  // The Color parameter ties Paint to the type, so its absence from the links shows that ordinary
  // subprograms are left out.
  asymAddParam(hpaint, nullptr, "C", 2, color, 0, 0);
  asymUseTypeLinkAdd(w, hcolor);
  std::vector<std::string> used;
  for (BlockListElement *e = scopeOf(w)->links->first; e; e = e->next) {
    auto *l = static_cast<SymdbLink *>(e->data);
    // A use type link is read through its symbol, not its table, because it makes a single name
    // visible and not a whole scope.
    if (l->kind == SYMDB_LINK_USE_TYPE) used.push_back(l->symbol->name);
  }
  std::sort(used.begin(), used.end());
  // Red is expected once, although entering an enumeration type makes both a literal and a
  // function symbol of that name.
  EXPECT_EQ(used, (std::vector<std::string>{"=", "Red"}));
  asymUseLinkAdd(w, hp);
  EXPECT_EQ(links(scopeOf(w)).back(), (std::pair<int, std::string>{SYMDB_LINK_USE, "P"}));

  // Keeping and taking over.
  ASYMHandle inner = s.scope(hp, m.procedureBody(p, "Inner"), ASYM_PROCEDURE);
  // Keeping an inner scope must keep the enclosing one as well, so hp is checked although only
  // inner was passed.
  asymScopeKeep(inner);
  EXPECT_TRUE(symdb_is_kept(scopeOf(inner)));
  EXPECT_TRUE(symdb_is_kept(scopeOf(hp)));
  ASYMHandle taker = s.unit(m.packageSpec(m.unit("t.ads"), "Taker"), ASYM_PACKAGE_SPEC);
  // After the takeover the taker's symbol is an alias, and both handles lead to the same table.
  asymSymScopeTakeOver(taker, hp);
  EXPECT_TRUE(symdb_is_alias(taker.symbol));
  EXPECT_EQ(scopeOf(taker), scopeOf(hp));
}

TEST_F(Context, PrivateChildOnlyWithinItsHierarchy) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *priv = m.childOf(m.packageSpec(m.unit("p-priv.ads"), "Priv"), p);
  ASYMHandle hpriv = s.unit(priv, ASYM_PACKAGE_SPEC, hp, "P");
  AcDeclEntity *sibling = m.childOf(m.packageSpec(m.unit("p-other.ads"), "Other"), p);
  ASYMHandle hsibling = s.unit(sibling, ASYM_PACKAGE_SPEC, hp, "P");
  AcDeclEntity *w = m.packageSpec(m.unit("w.ads"), "W");
  ASYMHandle hw = s.unit(w, ASYM_PACKAGE_SPEC);
  ASYMHandle hwBody = s.unit(m.packageBody(m.unit("w.adb"), "W", w), ASYM_PACKAGE_BODY);
  // Still a pending unit marked private, as no constructor leaves one (made by hand).
  const int16_t kind = priv->kind;
  // The real kind was saved above so that the loop can switch between it and the pending kind.
  priv->kind = AC_PENDING_UNIT;
  priv->flags |= 1u << AC_FLAG_PRIVATE_UNIT;
  // The unit is refused in one case: it is pending and the clause stands in a declaration outside
  // P. Then no unit comes back and privateChild is 1. A body, or a unit below P, still gets the
  // link.
  const struct {
    const char *what;
    ASYMHandle from;
    bool pending;
    bool linked;
    int privateChild;
  } rows[] = {
      {"from a declaration outside P", hw, true, false, 1},
      {"from a body", hwBody, true, true, 0},
      {"from a sibling inside P", hsibling, true, true, 0},
      {"once it is a package declaration", hw, false, true, 0},
  };
  for (const auto &row : rows) {
    // The private flag stays set for all rows and only the kind changes. The last row repeats the
    // first row's origin and succeeds, so the flag counts only while the unit is pending.
    priv->kind = row.pending ? int16_t(AC_PENDING_UNIT) : kind;
    ASYMHandle unit{};
    AcDeclEntity *declaration = nullptr;
    int excluded = -1, privateChild = -1;
    asymWithUnit(row.from, "P.Priv", &unit, &declaration, &excluded, &privateChild);
    EXPECT_EQ(unit.symbol == hpriv.symbol, row.linked) << row.what;
    EXPECT_EQ(privateChild, row.privateChild) << row.what;
    EXPECT_EQ(excluded, 0) << row.what;
  }
  priv->kind = kind;
}

// In both the with and the use clauses the unknown unit comes before A, so a restore that stopped
// at the first failure would lose the links to A.
TEST_F(Context, AFailingClauseLeavesTheOthers) {
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");
  ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
  m.with(u, m.unknownUnit("missing.ads", "Missing"));
  m.with(u, a);
  m.use(u, m.unknownUnit("gone.ads", "Gone"));
  m.use(u, a);
  asym_CBRestoreWithUse(scopeOf(hu));
  EXPECT_EQ(links(scopeOf(hu)), (Links{{SYMDB_LINK_WITH, "A"}, {SYMDB_LINK_USE, "A"}}));
}

// Switching the mode on prints its line each time, even when it is already on; switching it off
// prints nothing.
TEST(ContextNames, FreeUnneededMode) {
  testing::internal::CaptureStdout();
  asymFreeUnneededSet(1);
  asymFreeUnneededSet(1);
  asymFreeUnneededSet(0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "In Free Unneeeded Program Units Mode\nIn Free Unneeeded Program Units Mode\n");
}

// An operator name is accepted bare or in double quotes, and in upper case too. The empty name and
// a name in single quotes are rejected.
TEST(ContextNames, OperatorNames) {
  const struct {
    const char *name;
    bool op;
  } rows[] = {{"=", true}, {"\"/=\"", true}, {"**", true}, {"REM", true}, {"\"xor\"", true},
              {"Put", false}, {"", false}, {"'+'", false}};
  for (const auto &row : rows) EXPECT_EQ(asym_IsOperatorName(row.name), row.op) << row.name;
}

}  // namespace
