// Name lookup through the symbol layer on the mini Standard: what a name denotes from a context,
// library units by name, lookups in one scope and through selected components, the pruning of
// match lists, the predefined entities and the lookup cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/library/asym_handles.h"
#include "tests/ada/mini_standard.h"

namespace {

using asymtest::scopeOf;
using asymtest::Symbols;
using asymtest::symbolsOf;

// Runs one lookup and copies the symbols out of both result lists before destroying them, so the
// returned vectors own no list. The status is dropped unless code is passed. Both list pointers
// start null and symbolsOf reads null as empty, so a lookup that fails without giving a list looks
// the same as one that finds nothing; a test that cares must ask for the code.
Symbols lookup(ASYMHandle context, const char *name, Symbols *uses = nullptr, int *code = nullptr) {
  LsList *matches = nullptr, *useVisible = nullptr;
  const int status = asym_Lookup(context, 1, name, &matches, &useVisible);
  if (code) *code = status;
  if (uses) *uses = symbolsOf(useVisible);
  Symbols out = symbolsOf(matches);
  lsDestroy(matches);
  lsDestroy(useVisible);
  return out;
}


// The builders and std are references into f, so f has to stay the first member. Tests built on
// this fixture change state that lives outside it: the overload switches, the excluded declaration
// and the lookup cache. The destructor puts these back, and since its body runs before the members
// are destroyed, the cache is released while the mini Standard still exists.
struct Lookup : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  const AdaStandard &std = m.standard();
  ~Lookup() override {
    asymAllOverloadsOn();
    asymOverloadSearchEnd();
    asymLookupCacheFree();
  }
};

// Builds three nested scopes inside one another, P, then Sub, then a block, with the same names at
// several levels. The results are compared as ordered vectors, so each row checks which
// declarations are found and also that inner scopes come before outer ones.
TEST_F(Lookup, WhatANameDenotes) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle outerX = s.symbol(hp, m.object(p, "X", std.integer), ASYM_OBJECT);
  AcDeclEntity *outerQ = m.procedureSpec(p, "Q");
  ASYMHandle hOuterQ = s.scope(hp, outerQ, ASYM_PROCEDURE);
  ASYMHandle pPlus = s.symbol(hp, m.functionSpec(p, "+", std.integer), ASYM_FUNCTION);
  ASYMHandle pA = s.symbol(hp, m.object(p, "A", std.integer), ASYM_OBJECT);
  ASYMHandle g = s.symbol(hp, m.functionSpec(p, "G", std.integer), ASYM_FUNCTION);
  AcDeclEntity *sub = m.procedureBody(p, "Sub");
  ASYMHandle hsub = s.scope(hp, sub, ASYM_PROCEDURE);
  AcDeclEntity *innerQ = m.procedureSpec(sub, "Q");
  ASYMHandle hInnerQ = s.scope(hsub, innerQ, ASYM_PROCEDURE);
  ASYMHandle subPlus = s.symbol(hsub, m.functionSpec(sub, "+", std.integer), ASYM_FUNCTION);
  // Sub now uses P as well as being nested in it, so everything in P can be reached from Sub in
  // two ways. The check on G below depends on this double path.
  symdb_use_link(scopeOf(hsub), scopeOf(hp));
  AcDeclEntity *blockDecl = m.object(sub, "Blk", std.integer);
  ASYMHandle block = s.scope(hsub, blockDecl, ASYM_BLOCK);
  ASYMHandle innerX = s.symbol(block, m.object(sub, "X", std.integer), ASYM_OBJECT);
  // Added to Standard so that the search for "+" has a match at the outermost level too. The
  // expected order is Sub's, P's, then this one.
  ASYMHandle stdPlus = s.symbol(f.standard, m.functionSpec(std.unit, "+", std.integer), ASYM_FUNCTION);
  // The literal is stored under its name with the quotes, while the object A in P is stored
  // without them. That keeps the two lookups of 'A' and A apart.
  SymdbSymbol *upperA = symdb_find(scopeOf(f.standard), "'A'", nullptr);

  const struct {
    const char *what;
    ASYMHandle from;
    const char *name;
    Symbols found;
  } rows[] = {
      {"an inner object hides the outer one", block, "X", {innerX.symbol}},
      {"procedures of both scopes", block, "Q", {hInnerQ.symbol, hOuterQ.symbol}},
      {"the operator, then Standard's", block, "\"+\"", {subPlus.symbol, pPlus.symbol, stdPlus.symbol}},
      {"'A' is not 'a'", block, "'A'", {upperA}},
      {"an identifier is no character literal", block, "A", {pA.symbol}},
  };
  // From the block, X gives only the inner object, because an object ends the search, while Q
  // gives both procedures, because subprograms are collected from scope to scope.
  for (const auto &row : rows) EXPECT_EQ(lookup(row.from, row.name), row.found) << row.what;
  (void)outerX;

  // Reached directly and through a use clause: once in the matches, and among the use-visible.
  Symbols uses;
  EXPECT_EQ(lookup(hsub, "G", &uses), Symbols{g.symbol});
  EXPECT_EQ(uses, Symbols{g.symbol});

  // With the switches off the collecting stops at the first scope that has a match: Q now gives
  // Sub's procedure alone, where it gave two symbols before.
  asymAllOverloadsOff();
  EXPECT_EQ(lookup(block, "Q"), Symbols{hInnerQ.symbol}) << "both switches off";
  // Excluding the inner Q leaves Sub's scope without a match, so the search goes on outward and
  // ends at P's Q. The answer is again a single symbol, but a different one.
  asymOverloadSearchStart(innerQ);
  EXPECT_EQ(lookup(block, "Q"), Symbols{hOuterQ.symbol}) << "the excluded declaration left out";
  asymOverloadSearchEnd();
  asymAllOverloadsOn();

  int code = 0;
  // innerX was entered with s.symbol and not s.scope, so its handle opens no scope to search from.
  // The lookup must report this as an error and not merely come back empty.
  lookup(innerX, "X", nullptr, &code);
  EXPECT_EQ(code, ASYM_ERR_BAD_HANDLE) << "a context without scope";
}

// Checks that a private declaration is seen from the package and its body but not through a use
// clause, and that an accept statement is not an answer for an entry's name.
TEST_F(Lookup, PrivatePartsAndAccepts) {
  AcDeclEntity *spec = m.packageSpec(m.unit("pp.ads"), "PP");
  ASYMHandle hs = s.unit(spec, ASYM_PACKAGE_SPEC);
  ASYMHandle visible = s.symbol(hs, m.object(spec, "Vis", std.integer), ASYM_OBJECT);
  // The order of the calls matters here: Vis is declared before the private part begins and Hid
  // after it, and this alone makes one visible and the other private.
  m.privatePart(spec);
  ASYMHandle hidden = s.symbol(hs, m.object(spec, "Hid", std.integer), ASYM_OBJECT);
  AcDeclEntity *body = m.packageBody(m.unit("pp.adb"), "PP", spec);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  // The join ties the body to its spec. The row that looks up Hid from the body relies on it,
  // since Hid is entered only in the spec's scope.
  asymSpecBodyJoin(hs, hb);
  ASYMHandle w = s.unit(m.packageSpec(m.unit("w.ads"), "W"), ASYM_PACKAGE_SPEC);
  // W reaches PP only through this use link. It must find Vis that way, which shows the link
  // works, and so the empty answer for Hid comes from the private part and not from a broken link.
  symdb_use_link(scopeOf(w), scopeOf(hs));
  const struct {
    const char *what;
    ASYMHandle from;
    const char *name;
    Symbols found;
  } rows[] = {
      {"from its package", hs, "Hid", {hidden.symbol}},
      {"from its body", hb, "Hid", {hidden.symbol}},
      {"not from a unit using it", w, "Hid", {}},
      {"the visible part from there", w, "Vis", {visible.symbol}},
  };
  for (const auto &row : rows) EXPECT_EQ(lookup(row.from, row.name), row.found) << row.what;

  AcDeclEntity *task = m.taskSpec(spec, "T");
  ASYMHandle ht = s.scope(hs, task, ASYM_TASK_TYPE);
  // The accept is entered in the task's scope with the same symbol kind as the entry F below, so
  // the lookup has to tell the two apart by their declarations.
  s.scope(ht, m.accept(task, "E"), ASYM_ENTRY);
  EXPECT_EQ(lookup(ht, "E"), Symbols{}) << "an accept statement";
  ASYMHandle entry = s.scope(ht, m.entry(task, "F"), ASYM_ENTRY);
  EXPECT_EQ(lookup(ht, "F"), Symbols{entry.symbol});
}

// An entry family stops the search where it is found; a plain entry is collected with the
// subprograms of the enclosing scopes.
TEST_F(Lookup, EntryFamiliesAreNotAccumulated) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  // This handle is not kept because the procedure must not turn up: from the task, E ends at the
  // family. The procedure F next to it is kept, since the plain entry F lets the search reach it.
  s.scope(hp, m.procedureSpec(p, "E"), ASYM_PROCEDURE);
  ASYMHandle procF = s.scope(hp, m.procedureSpec(p, "F"), ASYM_PROCEDURE);
  AcDeclEntity *task = m.taskSpec(p, "T");
  ASYMHandle ht = s.scope(hp, task, ASYM_TASK_TYPE);
  AcDeclEntity *family = m.entry(task, "E");
  // The index type relation is what makes this entry a family. The entry F is built the same way
  // without it and behaves as a plain entry.
  m.run.relate(family, AC_REL_INDEX_TYPE, std.integer);
  ASYMHandle hfamily = s.scope(ht, family, ASYM_ENTRY);
  ASYMHandle entryF = s.scope(ht, m.entry(task, "F"), ASYM_ENTRY);
  EXPECT_EQ(lookup(ht, "E"), Symbols{hfamily.symbol}) << "the family alone";
  EXPECT_EQ(lookup(ht, "F"), (Symbols{entryF.symbol, procF.symbol})) << "a plain entry goes on outward";
}

// The load hook receives nothing but the table, so the scope to search from and the result of the
// nested lookup pass through these two globals. innerFrom has to be set before the hook is
// installed.
SymdbTable *innerFrom = nullptr;
Symbols innerFound;
// Load hook that gives the scope its one symbol, Z, and then starts a second complete lookup while
// the one that triggered the loading is still under way.
void fillAndLookUp(SymdbTable *table) {
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(ASYM_OBJECT, nullptr, 1, &body);
  symdb_add(table, "Z", body, ASYM_OBJECT);
  innerFound = lookup({innerFrom, nullptr, nullptr}, "Integer");
}

// Looking up N.Z makes the layer load N's scope, which calls the hook, which looks up Integer in
// the middle of it. Both answers must be right, and the overload switches must come out as they
// went in.
TEST_F(Lookup, NestedLookupLeavesTheOuterOneWhole) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(ASYM_PACKAGE_SPEC, nullptr, 1, &body);
  // N is entered with a scope but without contents. Z does not exist until the hook fills the
  // table, so finding it proves that the hook ran.
  symdb_add_scoped(scopeOf(hp), "N", body, ASYM_PACKAGE_SPEC, SYMDB_SCOPE_OPEN);
  innerFrom = scopeOf(hp);
  symdb_set_load_hook(fillAndLookUp);
  // Turned off before the nested lookup so that the last check can tell whether the switches
  // survived it.
  asymAllOverloadsOff();
  const Symbols found = lookup(hp, "N.Z");
  // The hook is put back before any assertion, because ASSERT_EQ leaves the test at once and would
  // otherwise leave fillAndLookUp installed for the tests that follow.
  symdb_set_load_hook(asym_CBScopeFill);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_STREQ(found[0]->name, "Z");
  EXPECT_EQ(innerFound, Symbols{f.integer.symbol});
  // The outer lookup's switches are as they were.
  AcDeclEntity *q1 = m.procedureSpec(p, "Q");
  s.scope(hp, q1, ASYM_PROCEDURE);
  ASYMHandle inner = s.scope(hp, m.procedureSpec(p, "R"), ASYM_PROCEDURE);
  s.scope(inner, m.procedureSpec(p, "Q"), ASYM_PROCEDURE);
  // R is nested in P and both hold a Q. With the switches still off only the inner one is found;
  // had the nested lookup turned them on again, there would be two, as in the first test.
  EXPECT_EQ(lookup(inner, "Q").size(), 1u);
}

// Address is declared in System itself, the very scope the lookup starts from, and still the
// lookup fails: the check for a single Standard comes ahead of any match.
TEST(LookupVariants, TwoStandardsFailEveryLookup) {
  AdaMiniStandard f({.standardUnits = 2});
  int code = 0;
  EXPECT_EQ(lookup(f.system, "Address", nullptr, &code), Symbols{});
  EXPECT_EQ(code, ASYM_ERR_NO_STANDARD);
}

TEST_F(Lookup, LibraryUnitsByName) {
  // A root unit with the same simple name as the child Ada.Tags. The full name must give only the
  // child and the simple name only the root unit; writing it in lower case shows that case does
  // not count.
  ASYMHandle rootTags = s.unit(m.packageSpec(m.unit("tags.ads"), "Tags"), ASYM_PACKAGE_SPEC);
  LsList *units = nullptr;
  asym_CompUnitsWithName("Ada.Tags", &units);
  EXPECT_EQ(symbolsOf(units), Symbols{f.tags.symbol});
  lsDestroy(units);
  // The pointer still refers to the destroyed list, so it is cleared before it is handed to the
  // next search.
  units = nullptr;
  asym_CompUnitsWithName("tags", &units);
  EXPECT_EQ(symbolsOf(units), Symbols{rootTags.symbol});
  lsDestroy(units);

  ASYMHandle out{};
  EXPECT_EQ(asym_LibUnitSpecFind("Nowhere", 0, &out), ASYM_ERR_NO_UNIT);
  EXPECT_EQ(asym_LibUnitSpecFind("Ada", 0, &out), 0);
  EXPECT_EQ(out.symbol, f.ada.symbol);
  EXPECT_NE(out.table, nullptr);
  // A unit that exists but is no package gives an error and a partly filled handle: the symbol is
  // set so the caller can name the unit, while the table stays null.
  ASYMHandle proc = s.unit(m.procedureSpec(m.unit("proc.ads"), "Proc"), ASYM_PROCEDURE);
  EXPECT_EQ(asym_LibUnitSpecFind("Proc", 0, &out), ASYM_ERR_NOT_PACKAGE);
  EXPECT_EQ(out.symbol, proc.symbol);
  EXPECT_EQ(out.table, nullptr);
  AcDeclEntity *g = m.generic(m.unit("g.ads"));
  AcDeclEntity *gSpec = m.packageSpec(g, "G");
  m.closeFormals(g);
  s.unit(gSpec, ASYM_PACKAGE_SPEC);
  // The second argument tells whether the child being added is generic. The same generic package G
  // is refused as parent with 0 and accepted with 1.
  EXPECT_EQ(asym_LibUnitSpecFind("G", 0, &out), ASYM_ERR_NOT_PACKAGE) << "a generic parent of a non-generic child";
  EXPECT_EQ(asym_LibUnitSpecFind("G", 1, &out), 0);

  // Bodies and stubs.
  AcDeclEntity *spec = m.packageSpec(m.unit("pb.ads"), "PB");
  AcDeclEntity *body = m.packageBody(m.unit("pb.adb"), "PB", spec);
  ASYMHandle hs = s.unit(spec, ASYM_PACKAGE_SPEC);
  ASYMHandle parent{}, stub{}, stubSpec{};
  // Only the spec of PB has been entered at this point, so there is no parent body in which a stub
  // could be found.
  EXPECT_EQ(asym_LibUnitBodyFind("Sub", "PB", ASYM_PROCEDURE, &parent, &stub, &stubSpec), ASYM_ERR_NO_UNIT);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  symdb_keep(scopeOf(hb));
  // Now the parent body is there but holds no stub for Sub, which gives a different code from a
  // missing parent. The two cases must stay distinguishable.
  EXPECT_EQ(asym_LibUnitBodyFind("Sub", "PB", ASYM_PROCEDURE, &parent, &stub, &stubSpec), ASYM_ERR_SYMBOL_EXISTS);
  AcDeclEntity *subSpec = m.procedureSpec(body, "Sub");
  ASYMHandle hSubSpec = s.scope(hb, subSpec, ASYM_PROCEDURE);
  AcDeclEntity *subStub = m.stub(m.procedureBody(body, "Sub", subSpec));
  ASYMHandle hStub = s.scope(hb, subStub, ASYM_PROCEDURE);
  // The spec of the stub is found through this join, which is why stubSpec can be checked below
  // along with the stub itself.
  asymSpecBodyJoin(hSubSpec, hStub);
  // Both names are in lower case although the units were entered as Sub and PB. On success all
  // three handles are filled: the parent's body, the stub in it and the stub's spec.
  EXPECT_EQ(asym_LibUnitBodyFind("sub", "pb", ASYM_PROCEDURE, &parent, &stub, &stubSpec), 0);
  EXPECT_EQ(parent.symbol, hb.symbol);
  EXPECT_EQ(stub.symbol, hStub.symbol);
  EXPECT_EQ(stubSpec.symbol, hSubSpec.symbol);
  (void)hs;
}

// The store holds one library, opened here under two names into two root tables: a library
// whose B is only a child unit ends the search for root B, a name it lacks goes on to the next.
TEST(LookupLibraries, AChildOnlyMatchEndsTheSearch) {
  // This test does not use the mini Standard fixture, so it starts the layer itself and has to
  // close and finish it at the end.
  AdaModelBuilder m;
  asymInit();
  std::vector<ASYMLibrary *> libraries;
  ASSERT_EQ(asymtest::openUnderTwoNames(m.al, "application", "APPLICATION", &libraries), 0);
  std::vector<ASYMHandle> roots;
  // Turns each library record into a handle that can serve as the root for new units. The vector
  // keeps the list order, which is the order in which the libraries are searched, so roots[0] is
  // asked first.
  for (ASYMLibrary *library : libraries) roots.push_back({library->table, library->symbol, library->declaration});
  ASSERT_EQ(roots.size(), 2u);
  // Enters a package spec under the given library root. With no parent it becomes a root unit;
  // with a parent handle and the parent's name it becomes a child.
  auto unit = [&](ASYMHandle root, AcDeclEntity *d, ASYMHandle parent = {}, const char *parentText = nullptr) {
    ASYMHandle h{};
    asymLibUnitAdd(root, parentText, d->name, d, d, ASYM_PACKAGE_SPEC, parent, &h);
    return h;
  };
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = unit(roots[0], a);
  ASYMHandle child = unit(roots[0], m.childOf(m.packageSpec(m.unit("a-b.ads"), "B"), a), ha, "A");
  // The result is dropped on purpose: this root B in the second library is the unit that the
  // search for B must not reach.
  unit(roots[1], m.packageSpec(m.unit("b.ads"), "B"));
  ASYMHandle z = unit(roots[1], m.packageSpec(m.unit("z.ads"), "Z"));
  const struct {
    const char *name;
    Symbols found;
  } rows[] = {
      {"B", {}},                  // the first library's B is A's child: the search ends there
      {"A.B", {child.symbol}},
      {"Z", {z.symbol}},          // no Z in the first library: the second is consulted
  };
  for (const auto &row : rows) {
    LsList *units = nullptr;
    asym_CompUnitsWithName(row.name, &units);
    EXPECT_EQ(symbolsOf(units), row.found) << row.name;
    lsDestroy(units);
  }
  asymClose();
  asym_Finish();
}

// Which scope a prefix opens depends on where the selected component is written: a private part
// only from within its package, an object's own scope only from within it.
TEST_F(Lookup, SelectedComponentsByWhereTheContextIs) {
  // PP has a visible object, an object with a scope of its own and a private object. Each row
  // changes where the context lies and leaves the prefix the same or nearly so, which shows that
  // the context decides what the prefix opens.
  AcDeclEntity *spec = m.packageSpec(m.unit("pp.ads"), "PP");
  ASYMHandle hs = s.unit(spec, ASYM_PACKAGE_SPEC);
  ASYMHandle visible = s.symbol(hs, m.object(spec, "Vis", std.integer), ASYM_OBJECT);
  ASYMHandle object = s.scope(hs, m.object(spec, "Obj", std.integer), ASYM_COMPOSITE_OBJECT, SYMDB_SCOPE_OPEN);
  ASYMHandle part = s.symbol(object, m.object(spec, "Part", std.integer), ASYM_TYPE);
  m.privatePart(spec);
  ASYMHandle hidden = s.symbol(hs, m.object(spec, "Hid", std.integer), ASYM_OBJECT);
  AcDeclEntity *body = m.packageBody(m.unit("pp.adb"), "PP", spec);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hs, hb);
  // A scope one level below the body. It shows that access to the private part is decided by
  // looking outward through the enclosing scopes, not only at the context itself.
  ASYMHandle inBody = s.scope(hb, m.procedureBody(body, "Run"), ASYM_PROCEDURE);
  ASYMHandle other = s.unit(m.packageSpec(m.unit("w.ads"), "W"), ASYM_PACKAGE_SPEC);
  const struct {
    const char *what;
    ASYMHandle context, prefix;
    const char *selector;
    Symbols found;
  } rows[] = {
      {"the private part from another unit", other, hs, "Hid", {}},
      {"the private part from the package's body", hb, hs, "Hid", {hidden.symbol}},
      {"the private part from a subprogram in the body", inBody, hs, "Hid", {hidden.symbol}},
      {"the visible part from another unit", other, hs, "Vis", {visible.symbol}},
      {"an object's scope from elsewhere", other, object, "Part", {}},
      {"an object's scope from within it", object, object, "Part", {part.symbol}},
  };
  for (const auto &row : rows) {
    LsList *list = nullptr;
    // The status is 0 in every row, including those that find nothing: a selector that is hidden
    // or absent is an empty list and not an error.
    EXPECT_EQ(asymLookupSelectedComp(row.context, row.prefix, row.selector, &list), 0) << row.what;
    EXPECT_EQ(symbolsOf(list), row.found) << row.what;
    lsDestroy(list);
  }
}

TEST_F(Lookup, ScopeLookupsAndSelectedComponents) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle plus = s.symbol(hp, m.functionSpec(p, "+", std.integer), ASYM_FUNCTION);
  ASYMHandle x = s.symbol(hp, m.object(p, "X", std.integer), ASYM_OBJECT);
  AcDeclEntity *r = m.recordType(p, "R");
  // The component is entered directly in P's scope, next to X, so a plain search of that scope
  // would meet it. The lookup with P as prefix has to drop it, since P.Comp names nothing.
  s.symbol(hp, m.component(r, "Comp", std.integer), ASYM_OBJECT);
  AcDeclEntity *task = m.taskSpec(p, "T");
  ASYMHandle ht = s.scope(hp, task, ASYM_TASK_TYPE);
  // A discriminant, unlike the record component above, lies in the task type's own scope and must
  // survive the same filtering when the task type is the prefix.
  ASYMHandle d = s.symbol(ht, m.discriminant(task, "D", std.integer), ASYM_OBJECT);
  AcDeclEntity *body = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hp, hb);
  ASYMHandle bodyY = s.symbol(hb, m.object(body, "Y", std.integer), ASYM_OBJECT);
  ASYMHandle other = s.unit(m.packageSpec(m.unit("o.ads"), "O"), ASYM_PACKAGE_SPEC);

  // A child reached through a renaming of its parent.
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  ASYMHandle hc = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  symdb_with_table(s.library.table, scopeOf(other), "C", nullptr, nullptr, nullptr);
  // Ren is only an alias symbol for P in the library's table. Its handle carries no declaration,
  // so the symbol is all that leads the lookup to P and from there to the child C.
  SymdbSymbol *rename = symdb_add_alias_of(s.library.table, "Ren", nullptr, ASYM_PACKAGE_SPEC, hp.symbol);
  ASYMHandle renaming{s.library.table, rename, nullptr};

  auto selected = [](ASYMHandle context, ASYMHandle prefix, const char *selector) {
    LsList *list = nullptr;
    asymLookupSelectedComp(context, prefix, selector, &list);
    Symbols out = symbolsOf(list);
    lsDestroy(list);
    return out;
  };
  const struct {
    const char *what;
    ASYMHandle context, prefix;
    const char *selector;
    Symbols found;
  } rows[] = {
      {"P.\"+\" with the quotes stripped", other, hp, "\"+\"", {plus.symbol}},
      {"P.Y inside P's body: the body's", hb, hp, "Y", {bodyY.symbol}},
      {"P.X inside P's body: the package declaration's", hb, hp, "X", {x.symbol}},
      {"P.X outside P: the package declaration's", other, hp, "X", {x.symbol}},
      {"P.Y outside P: nothing", other, hp, "Y", {}},
      {"record components of a package prefix go", other, hp, "Comp", {}},
      {"a task type's discriminants stay", hp, ht, "D", {d.symbol}},
      {"Ren.C, Ren renaming P", other, renaming, "C", {hc.symbol}},
  };
  for (const auto &row : rows) {
    Symbols found = selected(row.context, row.prefix, row.selector);
    // Both sides are sorted by address, so these rows check which symbols are found but say
    // nothing of their order.
    std::sort(found.begin(), found.end());
    Symbols expected = row.found;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << row.what;
  }

  LsList *list = nullptr;
  // X is declared in the spec alone, yet the search starts from the body's handle, so the answer
  // shows that the spec is consulted as well.
  EXPECT_EQ(asymLookupInBodyAndSpec(hb, "X", hb, &list), 0);
  EXPECT_EQ(symbolsOf(list), (Symbols{x.symbol}));
  lsDestroy(list);
  list = nullptr;
  // x is an object without a scope, so there is no table to search and the call reports a bad
  // handle.
  EXPECT_EQ(asymLookupInScope(x, "X", ASYMHandle{}, &list), ASYM_ERR_BAD_HANDLE);
  lsDestroy(list);
}

// The search for the earliest source declaration of a name ends there: its matches are those of
// the whole scope lookup up to that one, in the same order.
TEST_F(Lookup, AScopeLookupToTheFirstSourceDeclaration) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *predefined = nullptr;
  acFunction(m.al, p, "F", nullptr, 1, 0, 0, 0, &predefined);  // an operator of origin 3
  m.place(predefined, {2, 4});
  s.symbol(hp, predefined, ASYM_FUNCTION);
  // Together with the predefined function above this makes four declarations of F in one scope, of
  // which three come from source. The short search therefore has something to leave out.
  for (int i = 0; i < 3; i++) s.scope(hp, m.functionSpec(p, "F", std.integer), ASYM_FUNCTION);
  s.symbol(hp, m.object(p, "X", std.integer), ASYM_OBJECT);
  for (const char *name : {"F", "X", "Nothing"}) {
    SCOPED_TRACE(name);
    LsList *whole = nullptr, *part = nullptr;
    ASSERT_EQ(asymLookupInScope(hp, name, ASYMHandle{}, &whole), 0);
    ASSERT_EQ(asymLookupInScopeToSource(hp, name, &part), 0);
    const Symbols all = symbolsOf(whole), first = symbolsOf(part);
    // The size of the list stands for "no source declaration found". The loop looks for the first
    // match of source origin and stops as soon as this value changes.
    size_t source = all.size();
    for (size_t i = 0; i < all.size() && source == all.size(); i++) {
      int16_t origin = 0;
      // lsGetData counts from 1 while i counts from 0, hence the i + 1.
      alDeclOrigin(m.al, static_cast<ASYMHandle *>(lsGetData(whole, int32_t(i + 1)))->declaration, &origin);
      if (origin == AL_ORIGIN_SOURCE) source = i;
    }
    // The match itself is included, so a source declaration at index 1 of 4 gives an expected
    // length of 2. Without one the short search has to return the whole list, and for a name that
    // is not there both are empty.
    const size_t expected = source == all.size() ? all.size() : source + 1;
    EXPECT_EQ(first, Symbols(all.begin(), all.begin() + long(expected)));
    // Without this check the comparison would also hold for a search that always walks the whole
    // scope, if the first source declaration happened to be the last match.
    if (std::string(name) == "F") {
      EXPECT_EQ(all.size(), 4u);
      EXPECT_LT(first.size(), all.size());  // the walk ended early
    }
    lsDestroy(whole);
    lsDestroy(part);
  }
  LsList *none = nullptr;
  EXPECT_EQ(asymLookupInScopeToSource(ASYMHandle{}, "F", &none), ASYM_ERR_BAD_HANDLE);
  lsDestroy(none);
  asymErrClear();
}

TEST_F(Lookup, PruningSupersededViews) {
  // Enters pairs of declarations that are views of one entity and checks which of them pruning
  // keeps: the full type over the incomplete one, the spec over the body, the full constant over
  // the deferred one.
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *partial = m.incompleteType(p, "T");
  AcDeclEntity *full = m.fullIntegerType(p, partial);
  ASYMHandle hPartial = s.symbol(hp, partial, ASYM_TYPE);
  ASYMHandle hFull = s.symbol(hp, full, ASYM_TYPE);
  AcDeclEntity *spec = m.procedureSpec(p, "S");
  ASYMHandle hSpec = s.scope(hp, spec, ASYM_PROCEDURE);
  ASYMHandle hBody = s.scope(hp, m.procedureBody(p, "S", spec), ASYM_PROCEDURE);
  asymSpecBodyJoin(hSpec, hBody);
  ASYMHandle plain = s.symbol(hp, m.object(p, "O", std.integer), ASYM_OBJECT);
  AcDeclEntity *r = m.recordType(p, "R");
  ASYMHandle disc = s.symbol(hp, m.discriminant(r, "D", std.integer), ASYM_OBJECT);
  AcDeclEntity *deferred = m.constant(p, "K", std.integer);
  AcDeclEntity *fullConstant = m.constant(p, "K", std.integer);
  // The deferred pair is put together by hand: two constants of the same name, related in both
  // directions, with the default flag set on the full one only.
  fullConstant->flags |= 1u << AC_FLAG_HAS_DEFAULT;
  m.run.relate(deferred, AC_REL_COMPLETED_BY, fullConstant);
  m.run.relate(fullConstant, AC_REL_COMPLETES, deferred);
  ASYMHandle hDeferred = s.symbol(hp, deferred, ASYM_OBJECT);
  ASYMHandle hFullConstant = s.symbol(hp, fullConstant, ASYM_OBJECT);
  // The deferred and full constants are listed in both orders, so the choice cannot depend on
  // which comes first. A deferred constant without its completion in the list stays, and a
  // discriminant removes everything else, even unrelated symbols.
  const struct {
    const char *what;
    std::vector<ASYMHandle> in;
    Symbols out;
  } rows[] = {
      {"incomplete and full type", {hPartial, hFull}, {hFull.symbol}},
      {"body and spec", {hBody, hSpec}, {hSpec.symbol}},
      {"deferred and full constant", {hDeferred, hFullConstant}, {hFullConstant.symbol}},
      {"full and deferred constant", {hFullConstant, hDeferred}, {hFullConstant.symbol}},
      {"a deferred constant alone", {hDeferred, plain}, {hDeferred.symbol, plain.symbol}},
      {"a discriminant alone remains", {plain, hFull, disc, hSpec}, {disc.symbol}},
      {"nothing to prune", {plain, hFull}, {plain.symbol, hFull.symbol}},
  };
  for (const auto &row : rows) {
    LsList *list = asym_HandleListNew();
    for (const ASYMHandle &h : row.in) asym_HandleListAdd(list, h);
    // Changes the list it is given; the surviving entries keep their order, as the last row shows.
    asymPruneSupersededViews(list);
    EXPECT_EQ(symbolsOf(list), row.out) << row.what;
    lsDestroy(list);
  }
}

TEST_F(Lookup, PruningUsedHomographs) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  // Each call makes another F with the same parameter and result types, so the functions it
  // returns are homographs of one another and differ only in their declarations.
  auto function = [&](const char *name) {
    AcDeclEntity *d = m.functionSpec(p, name, std.integer);
    ASYMHandle h = s.scope(hp, d, ASYM_FUNCTION);
    asymAddParam(h, nullptr, "X", 2, std.integer, 0, 0);
    asymImplicitObjectAdd(h, std.integer);
    return h;
  };
  ASYMHandle direct = function("F"), used = function("F"), used2 = function("F");
  ASYMHandle copy = function("F"), explicitF = function("F");
  // Marked after it was entered, so that in name and profile it stays equal to explicitF and
  // differs from it only in origin.
  copy.declaration->origin = AC_ORIGIN_HIDDEN_COPY;
  AcDeclEntity *gd = m.functionSpec(p, "F", std.boolean);
  // Also called F but with Boolean in place of Integer. It is no homograph of the others and has
  // to remain in each row that contains it.
  ASYMHandle otherProfile = s.scope(hp, gd, ASYM_FUNCTION);
  asymAddParam(otherProfile, nullptr, "B", 2, std.boolean, 0, 0);
  asymImplicitObjectAdd(otherProfile, std.boolean);
  // The second list names those matches that were reached through a use clause. A use-visible
  // match falls only when a directly visible homograph is present: if all are use-visible, they
  // all stay. With an empty second list even direct and used remain side by side.
  const struct {
    const char *what;
    std::vector<ASYMHandle> matches, uses;
    Symbols out;
  } rows[] = {
      {"every match use-visible", {used, used2}, {used, used2}, {used.symbol, used2.symbol}},
      {"a direct one hides a later use-visible one", {direct, used}, {used}, {direct.symbol}},
      {"no use-visible list", {direct, used}, {}, {direct.symbol, used.symbol}},
      {"a hidden copy gives way to an explicit subprogram", {copy, explicitF, otherProfile}, {otherProfile},
       {explicitF.symbol, otherProfile.symbol}},
      {"an explicit subprogram stays before a copy", {explicitF, copy, otherProfile}, {otherProfile},
       {explicitF.symbol, otherProfile.symbol}},
  };
  for (const auto &row : rows) {
    LsList *matches = asym_HandleListNew(), *uses = asym_HandleListNew();
    for (const ASYMHandle &h : row.matches) asym_HandleListAdd(matches, h);
    for (const ASYMHandle &h : row.uses) asym_HandleListAdd(uses, h);
    asymPruneUsedHomos(matches, uses);
    EXPECT_EQ(symbolsOf(matches), row.out) << row.what;
    lsDestroy(matches);
    lsDestroy(uses);
  }
}

TEST_F(Lookup, TypeSymbolsAndEntitiesByFullName) {
  LsList *types = nullptr;
  asymScopeTypeSymbols(f.system, &types);
  // Compared in order: only the type symbols of System are expected, Address before Bit_Order.
  EXPECT_EQ(symbolsOf(types), (Symbols{f.address.symbol, f.bitOrder.symbol}));
  lsDestroy(types);

  // Goes the opposite way from a name lookup: it starts from a declaration and has to come back
  // with the symbol that was entered for it.
  ASYMHandle found = asymLookupCompHandle(f.exceptionId.declaration);
  EXPECT_EQ(found.symbol, f.exceptionId.symbol);
  found = asymLookupCompHandle(f.ada.declaration);
  EXPECT_EQ(found.symbol, f.ada.symbol);
  EXPECT_EQ(found.table, scopeOf(f.ada)) << "a unit alone comes back with its own scope table";

  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle block{};
  asymSymScopeAdd(hp, "", nullptr, nullptr, 0, ASYM_BLOCK, &block);
  AcDeclEntity *v = m.object(p, "V", std.integer);
  ASYMHandle hv = s.symbol(block, v, ASYM_OBJECT);
  // The path runs parallel to the dotted name, one cell for each part. The block has no
  // declaration, so its cell is null, and in the name it is written as (unnamed_block).
  LsList *path = al_CellListNew();
  al_CellListAppend(path, p);
  al_CellListAppend(path, nullptr);
  al_CellListAppend(path, v);
  EXPECT_EQ(asymLookupInLibs("P.(unnamed_block).V", path, &found), 0);
  EXPECT_EQ(found.symbol, hv.symbol);
  lsDestroy(path);
}

// Asks for each predefined entity under different make-ups of the mini Standard. A missing
// Ast_Handler or Type_Class falls back to Integer with code 0, while a missing or ambiguous
// Standard or System is an error whose code depends on the entity asked for.
TEST(LookupVariants, PredefinedEntities) {
  const struct {
    const char *what;
    AdaMiniStandardOptions options;
    int (*member)(ASYMHandle *);
    int code;
    // A pointer to a member and not a handle, because every row builds a fixture of its own and
    // the expected handle exists only once that fixture does. Null means that no symbol may come
    // back.
    ASYMHandle AdaMiniStandard::*expected;
  } rows[] = {
      {"Boolean", {}, asymLookupBoolean, 0, &AdaMiniStandard::boolean},
      {"Integer", {}, asymLookupInteger, 0, &AdaMiniStandard::integer},
      {"Wide_String", {}, asymLookupWideString, 0, &AdaMiniStandard::wideString},
      {"Address", {}, asymLookupSystemAddress, 0, &AdaMiniStandard::address},
      {"Exception_Id", {}, asymLookupExceptionId, 0, &AdaMiniStandard::exceptionId},
      {"Task_Id", {}, asymLookupTaskId, 0, &AdaMiniStandard::taskId},
      {"Controlled", {}, asymLookupControlled, 0, &AdaMiniStandard::controlled},
      {"Standard", {}, asymLookupStandard, 0, &AdaMiniStandard::standard},
      {"System as spec and body", {.systemUnits = 2}, asymLookupSystem, 0, &AdaMiniStandard::system},
      {"no Ast_Handler: Integer", {}, asymLookupAstHandler, 0, &AdaMiniStandard::integer},
      {"Ast_Handler", {.astHandler = true}, asymLookupAstHandler, 0, &AdaMiniStandard::astHandler},
      {"no Type_Class: Integer", {}, asymLookupTypeClass, 0, &AdaMiniStandard::integer},
      {"three Systems: Ast_Handler", {.systemUnits = 3}, asymLookupAstHandler, ASYM_ERR_BAD_STRUCTURE, nullptr},
      {"three Systems: Type_Class", {.systemUnits = 3}, asymLookupTypeClass, ASYM_ERR_BAD_STRUCTURE, nullptr},
      {"three Systems: Bit_Order", {.systemUnits = 3}, asymLookupBitOrder, ASYM_ERR_NO_BIT_ORDER, nullptr},
      {"three Systems: System", {.systemUnits = 3}, asymLookupSystem, ASYM_ERR_NO_SYSTEM, nullptr},
      {"no Standard", {.standardUnits = 0}, asymLookupInteger, ASYM_ERR_NO_STANDARD, nullptr},
      {"two Standards", {.standardUnits = 2}, asymLookupBoolean, ASYM_ERR_NO_STANDARD, nullptr},
      {"no System", {.systemUnits = 0}, asymLookupBitOrder, ASYM_ERR_NO_BIT_ORDER, nullptr},
  };
  // The whole table runs twice, first with units entered directly and then with units read from a
  // store; the answers must be the same.
  for (const bool stored : {false, true}) {
    for (const auto &row : rows) {
      if (stored && row.options.standardUnits != 1) continue;  // a stored fixture has one Standard
      AdaMiniStandardOptions options = row.options;
      options.stored = stored;
      AdaMiniStandard f(options);
      const std::string what = std::string(row.what) + (stored ? ", stored" : "");
      // Asked twice so that a remembered answer is checked as well as the first one. For the rows
      // that fail, the second call must fail with the same code.
      ASYMHandle first{}, second{};
      EXPECT_EQ(row.member(&first), row.code) << what;
      EXPECT_EQ(row.member(&second), row.code) << what << ", asked again";
      const ASYMHandle expected = row.expected ? f.*row.expected : ASYMHandle{};
      // Makes sure the fixture really has the entity; otherwise two null symbols would compare
      // equal and the row would pass without testing anything.
      if (row.expected) EXPECT_NE(expected.symbol, nullptr) << what;
      EXPECT_EQ(first.symbol, expected.symbol) << what;
      EXPECT_EQ(second.symbol, expected.symbol) << what;
    }
  }
}

// The stored fixture: every unit and member found with the model's declaration, Boolean's
// literals as the layer's literal functions, a name looked up from a stored unit's scope.
TEST(LookupVariants, StoredMiniStandard) {
  AdaMiniStandard f({.systemUnits = 2, .stored = true});
  const AdaStandard &std = f.model.standard();
  const struct {
    const char *what;
    ASYMHandle h;
    AcDeclEntity *declaration;
  } rows[] = {
      {"Standard", f.standard, std.unit},   {"Boolean", f.boolean, std.boolean}, {"Integer", f.integer, std.integer},
      {"String", f.string, std.string},     {"root_real", f.rootReal, std.rootReal},
      {"System", f.system, nullptr},        {"System's body", f.systemBody, nullptr},
      {"Ada.Tags", f.tags, nullptr},        {"Tag", f.tag, nullptr}, {"Controlled", f.controlled, nullptr},
      {"ASCII", f.ascii, nullptr},
  };
  for (const auto &row : rows) {
    EXPECT_NE(row.h.symbol, nullptr) << row.what;
    EXPECT_NE(row.h.declaration, nullptr) << row.what;
    // Rows with a null declaration have no counterpart in the model's AdaStandard to compare with;
    // for them it is enough that the handle carries some declaration.
    if (row.declaration) EXPECT_EQ(row.h.declaration, row.declaration) << row.what;
  }
  EXPECT_NE(f.system.symbol, f.systemBody.symbol);
  ASSERT_NE(f.falseLiteral.symbol, nullptr);
  // The literal has no declaration of its own in the model: its handle refers to the store's
  // shared predefEnum.
  EXPECT_EQ(f.falseLiteral.declaration, f.model.al->predefEnum);
  EXPECT_EQ(lookup(f.tags, "Tag"), Symbols{f.tag.symbol});
  // Ada.Tags declares no Integer, so the answer shows that the search leads from a stored unit out
  // to Standard.
  EXPECT_EQ(lookup(f.tags, "Integer"), Symbols{f.integer.symbol});
}

TEST(LookupVariants, MissingNamesAndShortcodes) {
  AdaMiniStandard f;
  // Character and Float share 166, the root types 151: shown on a Standard without them.
  SymdbTable *standard = scopeOf(f.standard);
  // Hiding leaves the symbols in the table but keeps lookups from finding them, so an otherwise
  // complete Standard can be tested as if these names were missing.
  for (const char *name : {"Character", "Float", "Integer", "root_integer", "root_real", "Duration"})
    symdb_hide(symdb_find(standard, name, nullptr));
  symdb_hide(symdb_find(scopeOf(f.exceptions), "Exception_Id", nullptr));
  symdb_hide(symdb_find(scopeOf(f.finalization), "Controlled", nullptr));
  ASYMHandle h{};
  EXPECT_EQ(asymLookupCharacter(&h), ASYM_ERR_NO_CHARACTER);
  // A failure must not be remembered as a success, so the second call gives the same code again.
  EXPECT_EQ(asymLookupCharacter(&h), ASYM_ERR_NO_CHARACTER) << "nothing cached";
  EXPECT_EQ(asymLookupFloat(&h), ASYM_ERR_NO_CHARACTER);
  EXPECT_EQ(asymLookupInteger(&h), ASYM_ERR_NO_INTEGER);
  EXPECT_EQ(asymLookupRootInteger(&h), ASYM_ERR_NO_INTEGER);
  EXPECT_EQ(asymLookupExceptionId(&h), ASYM_ERR_NO_EXCEPTION_ID);
  EXPECT_EQ(asymLookupControlled(&h), ASYM_ERR_NO_EXCEPTION_ID) << "Controlled shares Exception_Id's code";
  EXPECT_EQ(asymLookupRootReal(&h), ASYM_ERR_NO_INTEGER);
  EXPECT_EQ(asymLookupDuration(&h), ASYM_ERR_NO_DURATION);
  int yes = 1;
  asymIsBoolean(f.boolean.declaration, &yes);
  EXPECT_EQ(yes, 1);
  asymLookupUndefinedType(&h);
  EXPECT_EQ(h.symbol, f.undefinedType.symbol);
}

// Closed and opened again in one process: every member answers a handle of the new tables, for
// the declaration it answered before (the units come back from the store).
TEST(LookupVariants, PredefinedEntitiesAfterAReopen) {
  AdaMiniStandard f;
  int (*const members[])(ASYMHandle *) = {asymLookupBoolean,   asymLookupInteger,       asymLookupWideString,
                                          asymLookupStandard,  asymLookupSystem,        asymLookupSystemAddress,
                                          asymLookupExceptionId, asymLookupTaskId,      asymLookupControlled,
                                          asymLookupBitOrder,  asymLookupCharacter,     asymLookupFloat,
                                          asymLookupDuration,  asymLookupRootReal,      asymLookupRootInteger};
  // Only declarations are kept across the reopening. They belong to the model, which lives on,
  // while symbols and tables belong to the session that asymClose ends.
  std::vector<AcDeclEntity *> before;
  for (auto member : members) {
    ASYMHandle h{};
    EXPECT_EQ(member(&h), 0);
    before.push_back(h.declaration);
  }
  asymClose();
  ASSERT_EQ(asymOpenAllLibs(f.model.al, "application"), 0);
  size_t i = 0;
  for (auto member : members) {
    ASYMHandle after{};
    EXPECT_EQ(member(&after), 0) << "member " << i;
    // Climbs from the answer's table to the outermost one: out through the enclosing scopes, then
    // from a child unit to its parent unit, and out again until neither leads further. An entity
    // in a child such as Ada.Tags would otherwise stop at that unit's own table.
    SymdbTable *root = after.table;
    while (root && root->parent) root = root->parent;
    while (root && symdb_parent_unit(root)) {  // a child unit's table hangs below its parent's
      root = symdb_parent_unit(root);
      while (root->parent) root = root->parent;
    }
    // A handle remembered from before the close would lead to the old root table, or to none, and
    // so differ from the current library's.
    EXPECT_EQ(root, asymCurrentLibrary()->table) << "member " << i << ": a handle of the new tables";
    EXPECT_EQ(after.declaration, before[i]) << "member " << i;
    i++;
  }
}

TEST_F(Lookup, Cache) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle sub = s.scope(hp, m.procedureBody(p, "Sub"), ASYM_PROCEDURE);
  auto cached = [](ASYMHandle context, const char *name) {
    LsList *matches = nullptr, *uses = nullptr;
    asymLookupCached(context, name, &matches, &uses);
    Symbols out = symbolsOf(matches);
    lsDestroy(matches);
    lsDestroy(uses);
    return out;
  };
  asymLookupCacheReset();
  EXPECT_EQ(cached(sub, "Integer"), Symbols{f.integer.symbol});
  // Entered after Integer was answered once. A fresh search would now find this object in Sub
  // first, so getting Standard's Integer again proves that the answer came from the cache.
  ASYMHandle shadow = s.symbol(sub, m.object(p, "Integer", std.integer), ASYM_OBJECT);
  EXPECT_EQ(cached(sub, "Integer"), Symbols{f.integer.symbol}) << "answered from the cache";
  // These five names follow Integer into the cache and push its entry out, so the next question is
  // answered from the tables and meets the new object.
  for (const char *name : {"Boolean", "Float", "String", "Duration", "Character"}) cached(sub, name);
  EXPECT_EQ(cached(sub, "Integer"), Symbols{shadow.symbol}) << "the first of six was dropped";
  asymLookupCacheFree();
  // Boolean was among the names cached just before. After the cache is freed the new object is
  // found at once, without having to push an old entry out.
  ASYMHandle shadow2 = s.symbol(sub, m.object(p, "Boolean", std.integer), ASYM_OBJECT);
  EXPECT_EQ(cached(sub, "Boolean"), Symbols{shadow2.symbol}) << "no cache: looked up";
  EXPECT_EQ(cached(s.library, "Integer"), Symbols{}) << "a library handle is not cacheable";
  AcDeclEntity *g = m.generic(p);
  ASYMHandle formal{};
  asymBlockScopeAdd(hp, g, &formal);
  // The handle must name the generic as its declaration, because the context's declaration is what
  // identifies it here as a generic part.
  formal.declaration = g;
  asymLookupCacheReset();
  EXPECT_EQ(cached(formal, "Integer"), Symbols{f.integer.symbol}) << "a generic part is cacheable";
  // A block's scope keeps its own copy of a name entered from a buffer that is gone afterwards.
  ASYMHandle x{};
  {
    std::string buffer = "Formal_X";
    asymSymAdd(formal, buffer.c_str(), g, g, ASYM_OBJECT, &x);
    // Overwrites the characters before the string goes away, so a table that had merely kept the
    // pointer would no longer match Formal_X.
    buffer.assign(buffer.size(), '#');
  }
  // Starts again with an empty cache, so that the answer must come from the scope's own entries.
  asymLookupCacheReset();
  EXPECT_EQ(cached(formal, "Formal_X"), Symbols{x.symbol});
}

TEST_F(Lookup, BodyOfASpec) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  AcDeclEntity *pb = m.packageBody(m.unit("p.adb"), "P", p);
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle hpb = s.unit(pb, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hp, hpb);
  AcDeclEntity *spec = m.procedureSpec(p, "Proc");
  ASYMHandle hspec = s.scope(hp, spec, ASYM_PROCEDURE);
  // Spec and body lie in different scopes, the package's spec and its body. The search has to
  // cross from one to the other to find the match.
  ASYMHandle hbody = s.scope(hpb, m.procedureBody(pb, "Proc", spec), ASYM_PROCEDURE);
  asymSpecBodyJoin(hspec, hbody);
  ASYMHandle body{};
  EXPECT_EQ(asymLookupBodyforSpec(hspec, &body), 0);
  EXPECT_EQ(body.symbol, hbody.symbol);

  // A separate spec inside a subprogram.
  AcDeclEntity *outer = m.procedureBody(pb, "Outer");
  ASYMHandle houter = s.scope(hpb, outer, ASYM_PROCEDURE);
  AcDeclEntity *innerSpec = m.procedureSpec(outer, "In");
  ASYMHandle hin = s.scope(houter, innerSpec, ASYM_PROCEDURE);
  // Here spec and body share one scope and one name, so the lookup must pick the body and not
  // return the spec it was given.
  ASYMHandle hinBody = s.scope(houter, m.procedureBody(outer, "In", innerSpec), ASYM_PROCEDURE);
  asymSpecBodyJoin(hin, hinBody);
  EXPECT_EQ(asymLookupBodyforSpec(hin, &body), 0);
  EXPECT_EQ(body.symbol, hinBody.symbol);
}

}  // namespace
