// The search over scope links: with, use and join links, the order in which a name is sought,
// child units by simple name, library units by dotted name, and searches that end on cyclic links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "ada/library/symdb.h"
#include "base/mem.h"
#include "base/str.h"
#include "tests/ada/library/symdb_scopes.h"

namespace {

using symdbtest::Scopes;

// Turns t's link list into (kind, table name) pairs in list order, so one comparison checks kinds,
// targets and order together. A table without a list gives an empty result; a link without a
// table, or to a nameless one, gives an empty name.
std::vector<std::pair<int, std::string>> links(SymdbTable *t) {
  std::vector<std::pair<int, std::string>> out;
  if (!t->links) return out;
  for (BlockListElement *e = t->links->first; e; e = e->next) {
    auto *l = static_cast<SymdbLink *>(e->data);
    out.emplace_back(l->kind, l->table && l->table->name ? l->table->name : "");
  }
  return out;
}
using Links = std::vector<std::pair<int, std::string>>;

// It keeps its value from one call to the next, so a test sets it before each group of calls that
// pass unitFilter.
const char *expectedParent = nullptr;  // the separate-from text a unit filter accepts
// Answers 0 to accept and 1 to reject and let the search go on. A symbol without a scope is
// rejected before its data is read, because only a SymdbScope carries the parent text that tells
// units of the same simple name apart.
int unitFilter(SymdbTable *, SymdbSymbol *s, int) {
  const SymdbScope *scope = symdb_has_scope(s) ? static_cast<SymdbScope *>(s->data) : nullptr;
  return scope && strICmp(scope->separateFrom, expectedParent) == 0 ? 0 : 1;
}

// Appends a link as the link operations would; the records live as long as the test program.
void appendLink(SymdbTable *t, int kind, SymdbTable *target, SymdbSymbol *symbol = nullptr) {
  // The list stores the address of the record, not a copy. A deque keeps its elements in place
  // when it grows at the end; a vector would move them and leave earlier links dangling.
  static std::deque<SymdbLink> records;
  records.push_back({kind, target, symbol});
  // A table starts without a link list, so the first link has to create it.
  if (!t->links) t->links = ls_new_strlist(nullptr);
  ls_insert(t->links, BL_END, nullptr, &records.back());
}

std::vector<std::string> offeredNames;
// Answers 0, so the lookup can still succeed while the names show which symbols reached the
// filter. The caller clears offeredNames first.
int recordName(SymdbTable *, SymdbSymbol *s, int) {
  offeredNames.push_back(s->name);
  return 0;
}

std::vector<int> contexts;
// Accepts like recordName, but keeps the context argument. Since one entry is added per offer,
// comparing the whole vector also checks how many offers were made.
int recordContext(SymdbTable *, SymdbSymbol *, int context) {
  contexts.push_back(context);
  return 0;
}

TEST(SymdbLinks, WithAndJoinLinks) {
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *a = scopes.unit(lib, "A");
  SymdbTable *ab = scopes.unit(lib, "B", "A", a);
  SymdbTable *abc = scopes.unit(lib, "C", "A.B", ab);
  scopes.unit(lib, "C", "Z", a);  // another C, of another parent text
  SymdbTable *x = scopes.unit(lib, "X");

  SymdbSymbol *symbol = nullptr;
  SymdbTable *unit = nullptr;
  // Two units called C are in the library, and only the parent text separates them: "A.B" selects
  // abc, while the one entered with "Z" is rejected.
  expectedParent = "A.B";
  EXPECT_EQ(symdb_with_table(lib, x, "C", unitFilter, &symbol, &unit), SYMDB_OK);
  EXPECT_EQ(unit, abc);
  EXPECT_EQ(symbol, abc->owner);
  // One call links the whole chain, outermost first: the root unit A with kind 1, then the child
  // units B and C with kind 2.
  EXPECT_EQ(links(x), (Links{{1, "A"}, {2, "B"}, {2, "C"}}));

  // A join link goes first.
  SymdbTable *spec = scopes.unit(lib, "S");
  // The link is stored in x, the second argument, and leads to spec. x already has three links
  // here, so finding kind 5 at the front shows that a join is not simply appended.
  symdb_join_specbody(spec, x);
  EXPECT_EQ(links(x).front(), (std::pair<int, std::string>{5, "S"}));
  EXPECT_EQ(symdb_joined_spec(x), spec);
  EXPECT_EQ(symdb_parent_unit(abc), ab);
  symdb_unjoin(x);
  EXPECT_EQ(symdb_joined_spec(x), nullptr);

  // A renaming: the link records the renaming symbol, the unit is found by the renaming's name.
  SymdbTable *y = scopes.unit(lib, "Y");
  // R has no table of its own; as an alias of A's owner it leads to A's table. That is why the
  // call below answers symbol r but unit a, and why the link's table name reads "A".
  SymdbSymbol *r = symdb_add_alias_of(lib, "R", nullptr, 10, a->owner);
  EXPECT_EQ(symdb_with_table(lib, y, "R", nullptr, &symbol, &unit), SYMDB_OK);
  EXPECT_EQ(symbol, r);
  EXPECT_EQ(unit, a);
  ASSERT_EQ(links(y), (Links{{1, "A"}}));
  EXPECT_EQ(static_cast<SymdbLink *>(y->links->first->data)->symbol, r);
  SymdbTable *in = nullptr;
  // The lookup resolves the renaming: it answers the owner of the renamed unit, not r, but reports
  // lib, where R was entered, as the table.
  EXPECT_EQ(symdb_2lookup(y, "R", &in, nullptr), a->owner);
  EXPECT_EQ(in, lib);

  // A renaming with an origin unit: the origin's parents, the origin, then the renaming (kind 2).
  SymdbTable *z = scopes.unit(lib, "Z");
  SymdbTable *taker = scopes.unit(lib, "T", "A.B", ab);
  // Fetched now because taking over the scope releases taker's table, after which taker must not
  // be read.
  SymdbSymbol *takerSymbol = taker->owner;
  // The take-over below frees this table, so it has to leave the list first; otherwise the
  // destructor of Scopes would free it a second time.
  scopes.tables.erase(std::remove(scopes.tables.begin(), scopes.tables.end(), taker), scopes.tables.end());
  symdb_take_over_scope(lib, takerSymbol, x->owner, nullptr);
  EXPECT_EQ(symdb_with_table(lib, z, "T", nullptr, &symbol, &unit), SYMDB_OK);
  EXPECT_EQ(unit, x);
  // T was a child of A.B before it took over X's scope, so B is its origin unit. That gives A,
  // then B, then X's table in place of T's own.
  EXPECT_EQ(links(z), (Links{{1, "A"}, {2, "B"}, {2, "X"}}));

  EXPECT_EQ(symdb_with_table(lib, z, "Nowhere", nullptr, &symbol, &unit), SYMDB_NOT_FOUND);
  EXPECT_EQ(symdb_with_table(nullptr, z, "A", nullptr, &symbol, &unit), SYMDB_NULL_TABLE);
  EXPECT_EQ(symdb_with_table(lib, z, nullptr, nullptr, &symbol, &unit), SYMDB_NULL_NAME);
}

// Each case gives a fresh scope some links, asks for one name and checks which table is used and
// what is appended. The cases differ in where the name can be found: by lookup, among the scope's
// own links, or in the fallback table.
TEST(SymdbLinks, UseTable) {
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *standard = scopes.unit(lib, "Standard");
  SymdbTable *ascii = scopes.scope(standard, "ASCII");
  SymdbTable *a = scopes.unit(lib, "A");
  SymdbTable *ab1 = scopes.unit(lib, "B", "A", a);
  // Same name and same parent text as ab1, so only the order of the links can decide between them.
  SymdbTable *ab2 = scopes.unit(lib, "B", "A", a);
  SymdbTable *zb = scopes.unit(lib, "B", "Z", a);
  SymdbTable *p = scopes.unit(lib, "P");
  SymdbTable *hiddenUnit = scopes.unit(lib, "H");
  // Hidden, the unit can't be found by a lookup of its name, so the two cases that expect it can
  // succeed only through the link itself.
  symdb_hide(hiddenUnit->owner);
  struct Case {
    const char *what;
    std::vector<std::pair<int, SymdbTable *>> withs;  // links of the using scope
    const char *name;
    SymdbTable *used;
  } cases[] = {
      {"found by lookup (through a with)", {{1, p}}, "P", p},
      {"a with link named like it", {{1, hiddenUnit}}, "H", hiddenUnit},
      {"a parent-unit link named like it", {{6, hiddenUnit}}, "H", hiddenUnit},
      {"a child whose parent text is the prefix; the later replaces", {{2, zb}, {2, ab1}, {2, ab2}}, "A.B", ab2},
      {"from the fallback", {}, "ASCII", ascii},
      {"nowhere", {{2, zb}}, "Q", nullptr},
  };
  for (const Case &c : cases) {
    // Made anew for each case, so links appended for one case can't answer the next.
    SymdbTable *user = scopes.scope(lib, "User");
    for (const auto &[kind, table] : c.withs) appendLink(user, kind, table);
    const size_t before = links(user).size();
    SymdbTable *used = nullptr;
    const int status = symdb_use_table(user, standard, c.name, nullptr, &used);
    EXPECT_EQ(used, c.used) << c.what;
    EXPECT_EQ(status, c.used ? SYMDB_OK : SYMDB_NOT_FOUND) << c.what;
    // Holds the links as they are after the call. For "A.B" there are three before and four after:
    // two children match, yet a single use link is added. A failed call adds none.
    Links expected = links(user);
    EXPECT_EQ(expected.size(), before + (c.used ? 1 : 0)) << c.what;
    if (c.used && !expected.empty()) {
      EXPECT_EQ(expected.back().first, SYMDB_LINK_USE) << c.what;
    }
  }
}

// The scopes of the search-order table: a library with units A, A.B, A.C, Q, P (spec and body),
// Pkg with a subprogram Proc, and an unrelated unit X.
struct World {
  // Members are initialized in the order of declaration, and each initializer uses earlier ones,
  // so scopes must stay first and a unit must come before whatever is built from it.
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *a = scopes.unit(lib, "A");
  SymdbTable *ab = scopes.unit(lib, "B", "A", a);
  SymdbTable *ac = scopes.unit(lib, "C", "A", a);
  SymdbTable *q = scopes.unit(lib, "Q");
  SymdbSymbol *qx = symdb_add(q, "X", nullptr, 12);
  SymdbTable *u = scopes.unit(lib, "U");
  SymdbSymbol *ux = symdb_add(u, "X", nullptr, 12);
  // inU and inV are built alike and both use Q. The difference is that U declares an X and V
  // doesn't, so the pair shows whether an enclosing declaration wins over a use-visible one.
  SymdbTable *inU = scopes.scope(u, "S", SYMDB_SCOPE_CLOSED, symdbtest::KIND_PROCEDURE);
  SymdbTable *v = scopes.unit(lib, "V");
  SymdbTable *inV = scopes.scope(v, "S", SYMDB_SCOPE_CLOSED, symdbtest::KIND_PROCEDURE);
  SymdbTable *pSpec = scopes.unit(lib, "P");
  SymdbSymbol *px = symdb_add(pSpec, "X", nullptr, 12);
  SymdbTable *pBody = scopes.unit(lib, "P");
  SymdbTable *inBody = scopes.scope(pBody, "Local", SYMDB_SCOPE_CLOSED, symdbtest::KIND_PROCEDURE);
  SymdbTable *pkg = scopes.unit(lib, "Pkg");
  // Closed, unlike Pkg itself: from outside, Pkg.Proc can be named but Pkg.Proc.Y can't, while
  // scopes within Pkg can name both.
  SymdbTable *proc = scopes.scope(pkg, "Proc", SYMDB_SCOPE_CLOSED, symdbtest::KIND_PROCEDURE);
  SymdbSymbol *y = symdb_add(proc, "Y", nullptr, 12);
  SymdbTable *inner = scopes.scope(pkg, "Inner");
  SymdbTable *x = scopes.unit(lib, "X");
  SymdbTable *xUsing = scopes.unit(lib, "XU");
  SymdbTable *literal = scopes.unit(lib, "L");
  // The dot is part of the name. A search that split this text at the dot as if it were a dotted
  // name would miss the symbol.
  SymdbSymbol *dot = symdb_add(literal, "'.'", nullptr, 12);

  World() {
    symdb_use_link(inU, q);
    symdb_use_link(inV, q);
    symdb_join_specbody(pSpec, pBody);
    // All three units with A.B; the filter text keeps the call from taking a B of another parent.
    // They differ in what else they have: ac is a sibling under A, xUsing also uses A, and x has
    // neither.
    for (SymdbTable *t : {ac, x, xUsing}) {
      expectedParent = "A";
      symdb_with_table(lib, t, "B", unitFilter, nullptr, nullptr);
    }
    symdb_use_link(xUsing, a);
    symdb_with_table(lib, x, "Pkg", nullptr, nullptr, nullptr);
  }
};

TEST(SymdbSearch, Order) {
  World w;
  struct Case {
    const char *what;
    SymdbTable *from;
    const char *name;
    SymdbSymbol *found;
  } cases[] = {
      {"an enclosing declaration hides a use-visible one", w.inU, "X", w.ux},
      {"the use-visible one without an enclosing declaration", w.inV, "X", w.qx},
      {"the package declaration's X inside the body", w.pBody, "X", w.px},
      {"the spec's declaration further in", w.inBody, "X", w.px},
      {"P.X inside the body, through the join", w.pBody, "P.X", w.px},
      {"P.X further in", w.inBody, "p.x", w.px},
      {"Pkg.Proc.Y outside Pkg", w.x, "Pkg.Proc.Y", nullptr},
      {"Pkg.Proc.Y in Pkg", w.pkg, "Pkg.Proc.Y", w.y},
      {"Pkg.Proc.Y in a package inside Pkg", w.inner, "Pkg.Proc.Y", w.y},
      {"Pkg.Proc.Y inside Proc", w.proc, "Pkg.Proc.Y", w.y},
      {"Pkg.Proc outside Pkg: Pkg is open", w.x, "Pkg.Proc", w.proc->owner},
      {"the withed sibling A.B in A.C", w.ac, "B", w.ab->owner},
      {"A.B in an unrelated unit", w.x, "B", nullptr},
      {"A.B in an unrelated unit using A", w.xUsing, "B", w.ab->owner},
      {"the character literal '.'", w.literal, "'.'", w.dot},
      {"not declared anywhere", w.inU, "Nothing", nullptr},
  };
  for (const Case &c : cases) {
    SymdbTable *in = nullptr;
    EXPECT_EQ(symdb_2lookup(c.from, c.name, &in, nullptr), c.found) << c.what;
    // The status is read before any other table operation, since the next one may set it anew.
    EXPECT_EQ(symdb_status(), c.found ? SYMDB_OK : SYMDB_NOT_FOUND) << c.what;
    EXPECT_EQ(in != nullptr, c.found != nullptr) << c.what;
  }
  // Without a search context, a withed child is visible by its simple name only through a use.
  EXPECT_EQ(symdb_lookup(w.ac, "B", nullptr), nullptr);
  // XU uses A, so this lookup finds B where the one from A.C fails, although symdb_2lookup from
  // A.C does find it.
  EXPECT_EQ(symdb_lookup(w.xUsing, "B", nullptr), w.ab->owner);
  // Behind a use link the filter's context is 1.
  contexts.clear();
  EXPECT_EQ(symdb_2lookup(w.inV, "X", nullptr, recordContext), w.qx);
  EXPECT_EQ(contexts, std::vector<int>{1});
  contexts.clear();
  // The single 0 shows that U's own X was the only one offered; Q's X, reachable through the use
  // link, never got to the filter.
  EXPECT_EQ(symdb_2lookup(w.inU, "X", nullptr, recordContext), w.ux);
  EXPECT_EQ(contexts, std::vector<int>{0});
  // The withed unit of a dotted name is a prefix: the filter sees only the last component's symbols.
  offeredNames.clear();
  EXPECT_EQ(symdb_2lookup(w.x, "Pkg.Proc", nullptr, recordName), w.proc->owner);
  EXPECT_EQ(offeredNames, std::vector<std::string>{"Proc"});
  EXPECT_EQ(symdb_2lookup(nullptr, "X", nullptr, nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_TABLE);
  EXPECT_EQ(symdb_2lookup(w.u, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NULL_NAME);
}

// The library holds five symbols named B: two child units, a joined pair of spec and body, and a
// plain object. The lookups must tell them apart by parent text, by the join and by whether there
// is a scope.
TEST(SymdbSearch, LibraryUnits) {
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *a = scopes.unit(lib, "A");
  SymdbTable *ab = scopes.unit(lib, "B", "A", a);
  // The parent table is A although the text says "Z". "Z.B" finds this unit and "A.B" doesn't, so
  // the dotted lookup goes by the text.
  SymdbTable *zb = scopes.unit(lib, "B", "Z", a);
  SymdbTable *bSpec = scopes.unit(lib, "B");
  SymdbTable *bBody = scopes.unit(lib, "B");
  symdb_join_specbody(bSpec, bBody);
  SymdbSymbol *plain = symdb_add(lib, "B", nullptr, 12);
  (void)plain;

  // A writable array, so that a change to the caller's text during the search would show in the
  // comparison after the call.
  char dotted[] = "a.b";
  EXPECT_EQ(symdb_find_unit_spec(lib, dotted, nullptr), ab->owner);
  EXPECT_STREQ(dotted, "a.b");
  EXPECT_EQ(symdb_find_unit_spec(lib, "Z.B", nullptr), zb->owner);
  EXPECT_EQ(symdb_find_unit_spec(lib, "B", nullptr), bSpec->owner) << "no child, no body, no plain symbol";
  EXPECT_EQ(symdb_find_unit_spec(lib, "Y.B", nullptr), nullptr);
  EXPECT_EQ(symdb_status(), SYMDB_NOT_FOUND);

  EXPECT_EQ(symdb_find_unit(lib, "A", nullptr), nullptr) << "a root unit is found when kept";
  // Keeping a unit marks its library as kept too, and from then on symdb_find_unit answers both
  // the root unit and its child A.B.
  symdb_keep(a);
  EXPECT_TRUE(symdb_is_kept(lib));
  EXPECT_EQ(symdb_find_unit(lib, "A", nullptr), a->owner);
  EXPECT_EQ(symdb_find_unit(lib, "A.B", nullptr), ab->owner);

  // A child table: through the table itself, its own tree, the links around it, the parent units.
  SymdbTable *withing = scopes.unit(lib, "W");
  SymdbTable *nested = scopes.scope(withing, "N");
  symdb_with_parent_libs(withing, ab);
  appendLink(withing, SYMDB_LINK_WITH_CHILD, ab);
  SymdbTable *child = scopes.unit(lib, "K", "A.B", ab);
  SymdbTable *grandchild = scopes.unit(lib, "G", "A.B.K", child);
  // zb also has A as its parent table and is called B. The search from the grandchild must still
  // answer ab, which it meets on the way up through the parents, and not zb behind ab's link.
  appendLink(ab, SYMDB_LINK_WITH_CHILD, zb);
  char name[] = "B";
  struct Case {
    const char *what;
    SymdbTable *from;
    SymdbTable *parent;
    const char *text;
    const char *name;
    SymdbTable *found;
  } cases[] = {
      {"the table itself", ab, a, nullptr, "B", ab},
      {"its own tree", lib, a, "A", name, ab},
      {"the links of an enclosing table", nested, a, nullptr, name, ab},
      {"a parent unit's links", grandchild, a, nullptr, "B", ab},
      {"not there", nested, child, nullptr, "B", nullptr},
  };
  for (const Case &c : cases) EXPECT_EQ(symdb_find_child_table(c.from, c.parent, c.text, c.name), c.found) << c.what;
  EXPECT_STREQ(name, "B");
}

// A child unit A.R that renames the package Q, withed by its sibling A.C: the with link leads to Q's
// table and names R, and R is found by its own name, simply within the sibling and as a child of A.
TEST(SymdbSearch, AChildUnitThatRenamesAPackageIsFoundByItsName) {
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *a = scopes.unit(lib, "A");
  SymdbTable *q = scopes.unit(lib, "Q");
  SymdbTable *renaming = scopes.unit(lib, "R", "A", a);
  // Saved before the take-over frees the renaming unit's table, which also has to leave the list
  // of Scopes so that it isn't freed twice.
  SymdbSymbol *r = renaming->owner;
  scopes.tables.erase(std::remove(scopes.tables.begin(), scopes.tables.end(), renaming), scopes.tables.end());
  symdb_take_over_scope(lib, r, q->owner, nullptr);
  SymdbTable *c = scopes.unit(lib, "C", "A", a);
  SymdbSymbol *symbol = nullptr;
  SymdbTable *unit = nullptr;
  expectedParent = "A";
  ASSERT_EQ(symdb_with_table(lib, c, "R", unitFilter, &symbol, &unit), SYMDB_OK);
  EXPECT_EQ(symbol, r);
  EXPECT_EQ(unit, q);
  EXPECT_EQ(symdb_2lookup(c, "R", nullptr, nullptr), q->owner);
  EXPECT_EQ(symdb_2lookup(c, "Q", nullptr, nullptr), nullptr) << "the renamed package is not withed itself";
  // The link leads to q, whose own name is Q and which is no child of A. The match therefore comes
  // from the renaming symbol r kept in the link: "R" succeeds and "Q" fails.
  EXPECT_EQ(symdb_find_child_table(c, a, "A", "R"), q);
  EXPECT_EQ(symdb_find_child_table(c, a, "A", "Q"), nullptr);
}

TEST(SymdbSearch, CyclesEnd) {
  Scopes scopes;
  SymdbTable *lib = scopes.root();
  SymdbTable *s = scopes.unit(lib, "S");
  SymdbTable *b = scopes.unit(lib, "S");
  symdb_join_specbody(s, b);
  symdb_join_specbody(b, s);
  // The unit names itself as its parent in the text, and the link appended next makes its table
  // its own parent unit, the shortest possible cycle.
  SymdbTable *self = scopes.unit(lib, "Self", "Self", nullptr);
  appendLink(self, SYMDB_LINK_PARENT, self);
  SymdbSymbol *found = symdb_add(b, "InBody", nullptr, 12);
  // Besides names that don't exist, the cases include InBody sought from s. It is declared in b,
  // so the search must follow the cyclic join once and not merely refuse it.
  struct Case {
    SymdbTable *from;
    const char *name;
    SymdbSymbol *found;
  } cases[] = {{s, "Nothing", nullptr}, {b, "Nothing", nullptr}, {s, "InBody", found},   {s, "S.Nothing", nullptr},
               {self, "Nothing", nullptr}, {self, "Self.X", nullptr}, {self, "Self", self->owner}};
  for (const Case &c : cases) {
    EXPECT_EQ(symdb_2lookup(c.from, c.name, nullptr, nullptr), c.found) << c.name;
    EXPECT_EQ(symdb_status(), c.found ? SYMDB_OK : SYMDB_NOT_FOUND) << c.name;
  }
  SymdbTable *user = scopes.unit(lib, "User");
  // Collecting the parents of a unit that is its own parent must end as well, as must the child
  // search below, which starts in the same cycle.
  EXPECT_TRUE(symdb_with_parent_libs(user, self));
  EXPECT_EQ(symdb_find_child_table(self, s, nullptr, "Nothing"), nullptr);
}

TEST(SymdbSearch, LoadHookSearchingInsideASearch) {
  World w;
  // A.C declares a package N of its own, made on demand, and withs the child A.N, which holds Z.
  SymdbTable *an = w.scopes.unit(w.lib, "N", "A", w.a);
  SymdbSymbol *z = symdb_add(an, "Z", nullptr, 12);
  expectedParent = "A";
  symdb_with_table(w.lib, w.ac, "N", unitFilter, nullptr, nullptr);
  // This N has no table yet. Looking into it for Z makes one on demand, and so runs the filler in
  // the middle of the outer search.
  symdb_add_scoped(w.ac, "N", nullptr, symdbtest::KIND_PACKAGE, SYMDB_SCOPE_OPEN);
  int inner = 0;
  // The filler runs a complete search of its own. If searches shared their marks or position, the
  // outer one would lose its place and miss Z.
  symdbtest::filler() = [&](SymdbTable *) {
    inner++;
    symdb_2lookup(w.u, "X", nullptr, nullptr);  // filling looks names up elsewhere
  };
  // A.C's own N is tried and holds no Z, so the search goes on to the withed A.N. The count of 1
  // shows that the table was made and filled just once.
  EXPECT_EQ(symdb_2lookup(w.ac, "N.Z", nullptr, nullptr), z);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(symdb_status(), SYMDB_OK);
}

}  // namespace
