// The symbol layer's core: its life, libraries, error texts, symbols and scopes entered as the
// grammar actions will, leaving scopes, contexts and containment, discriminants, the symbol
// queries, parameters and profiles, and the library file tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"
#include "tests/ada/library/asym_handles.h"
#include "tests/ada/scope_builder.h"

namespace {

// Takes over the text: it is copied into a string and then given back through memFree, so the
// pointer must not be used afterwards. A null pointer turns into "(null)", which makes a missing
// text fail as a plain mismatch instead of building a string from null.
std::string take(char *text) {
  std::string s = text ? text : "(null)";
  memFree(text, "test");
  return s;
}

// Answers the scope a symbol owns, which differs from h.table, the table the symbol is entered in.
// For P.Q the handle's table is P's scope, while scopeOf gives Q's own. The pointer starts null,
// so a call that sets nothing gives null.
SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

// A symbol entered as from the store: its parameter list is loaded on first use.
ASYMHandle stored(ASYMHandle context, AcDeclEntity *d, int kind) {
  // Only the declaration is attached here and no parameter is added, so whatever a query later
  // says about parameters has to come from the declaration. The handle is put together by hand
  // from the table, the new symbol and the declaration.
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, d, 1, &body);
  SymdbSymbol *s = symdb_add(scopeOf(context), d->name, body, kind);
  return {scopeOf(context), s, d};
}

// Starts and ends are counted in pairs: after two starts the first asym_Finish leaves the
// component table in place and the second drops it. Closing the libraries is separate from this
// count, so the layer can open them again while it is still started.
TEST(Asym, LifecycleIsCounted) {
  AdaModelBuilder m;
  asymInit();
  SymdbTable *components = asymState().componentRoot;
  asymInit();
  EXPECT_EQ(asymState().componentRoot, components) << "a second start makes nothing new";
  asym_Finish();
  EXPECT_EQ(asymState().componentRoot, components);
  EXPECT_EQ(asymOpenAllLibs(m.al, "application"), 0);
  EXPECT_EQ(asymClose(), 0);
  EXPECT_EQ(asymCurrentLibrary(), nullptr);
  EXPECT_EQ(asymOpenAllLibs(m.al, "application"), 0) << "opened again after a close";
  asymClose();
  asym_Finish();
  EXPECT_EQ(asymState().componentRoot, nullptr);
  EXPECT_EQ(asymState().references, 0);
  // One end more than there were starts still answers 0.
  EXPECT_EQ(asym_Finish(), 0);
}

TEST(Asym, Libraries) {
  AdaModelBuilder m;
  asymInit();
  EXPECT_EQ(asymOpenAllLibs(m.al, "nowhere"), ASYM_ERR_NO_LIBRARY);
  EXPECT_EQ(asymCurrentLibrary(), nullptr) << "nothing opened";
  // The store finds its library under "application" as well as "APPLICATION", but the entry keeps
  // the spelling it was opened with. That spelling matters below, where the list is searched by
  // exact name.
  EXPECT_EQ(asymOpenAllLibs(m.al, "APPLICATION"), 0);
  ASYMLibrary *current = asymCurrentLibrary();
  ASSERT_NE(current, nullptr);
  EXPECT_STREQ(current->name, "APPLICATION");
  EXPECT_EQ(current->declaration, m.run.library);
  EXPECT_NE(current->table, nullptr);
  ASYMHandle h{};
  EXPECT_EQ(asym_LibOpen("APPLICATION", &h), 0);
  EXPECT_EQ(h.table, current->table) << "an open library only gives its handle";
  EXPECT_EQ(asym_LibOpen("application", &h), ASYM_ERR_NOT_ON_LIST) << "names on the list compare exactly";
  // The handle still held the open library from the call before, so a failed open has to overwrite
  // it with null.
  EXPECT_TRUE(asymHandleIsNull(h));
  // An entry put on the list by hand gets past the list search and then fails in the store. This
  // tells the two errors apart: not on the list, and on the list but without a library behind it.
  asym_AddLib(asymState().libraries, -3, "ghost", nullptr, nullptr, nullptr);
  EXPECT_EQ(asym_LibOpen("ghost", &h), ASYM_ERR_NO_LIBRARY);

  LsList *names = lsCBNew(lsCBFree);
  // The empty list must be tried before the names are added; it is an error of its own, not an
  // open of nothing.
  EXPECT_EQ(asymOpen(m.al, names), ASYM_ERR_NO_NAMES);
  lsAdd(names, 1, memString("application", "test"));
  lsAdd(names, 2, memString("ghost", "test"));
  EXPECT_EQ(asymOpen(m.al, names), ASYM_ERR_NO_LIBRARY) << "the second fails after the first opened";
  std::vector<std::string> order;
  for (LsElement *e = asymState().libraries->first; e; e = e->next) order.push_back(static_cast<ASYMLibrary *>(e->datum)->name);
  // The exact comparison also shows that the list was built anew: neither the earlier
  // "APPLICATION" entry nor the "ghost" added by hand is left beside the two names just given.
  EXPECT_EQ(order, (std::vector<std::string>{"application", "ghost"}));
  // A failure on the second name does not undo the first, which keeps its table. A caller that
  // gets the error must still close.
  EXPECT_NE(static_cast<ASYMLibrary *>(asymState().libraries->first->datum)->table, nullptr);
  lsDestroy(names);
  asymClose();
  asym_Finish();
}

// The store holds one library (the driver's), so two names that both open name it in two cases:
// asymOpen opens them in the order given, and the first is current.
TEST(Asym, OpenTwoNamesInTheirOrder) {
  AdaModelBuilder m;
  asymInit();
  std::vector<ASYMLibrary *> libraries;
  EXPECT_EQ(asymtest::openUnderTwoNames(m.al, "APPLICATION", "application", &libraries), 0);
  std::vector<std::string> order;
  std::vector<SymdbTable *> tables;
  for (ASYMLibrary *library : libraries) {
    order.push_back(library->name);
    tables.push_back(library->table);
    // Both names lead to one declaration in the store, so a library's identity on the list is its
    // name and table, not its declaration.
    EXPECT_EQ(library->declaration, m.run.library) << library->name;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"APPLICATION", "application"}));
  // Stops the test before tables[0] and tables[1] are read if fewer libraries were opened.
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_NE(tables[0], nullptr);
  EXPECT_NE(tables[1], nullptr);
  EXPECT_NE(tables[0], tables[1]) << "each opened into its own table";
  ASSERT_NE(asymCurrentLibrary(), nullptr);
  EXPECT_STREQ(asymCurrentLibrary()->name, "APPLICATION") << "the first library is current";
  asymClose();
  asym_Finish();
}

TEST(Asym, ErrorTexts) {
  // A prefix goes in front of the code's text, and a null prefix adds nothing. Codes 116 and 156
  // contribute no text here: the first row leaves just its prefix, the second an empty string.
  const struct {
    int code;
    const char *prefix;
    const char *text;
  } rows[] = {
      {0, nullptr, "No current error in the  ASYM module."},
      {105, "E: ", "E: Bad Ada structure found in database."},
      {110, nullptr, "Body already given for nested spec."},
      {114, nullptr, "Named library not in database."},
      {118, nullptr, "Handle given as context is not a valid context."},
      {120, nullptr, "Handle invalid for current operation given as a parameter."},
      {130, nullptr, "Value for enum type is not valid."},
      {145, nullptr, "Spec for new package or task body could not be found."},
      {146, nullptr, "Named library not on library list."},
      {147, nullptr, "Subprogram symbol does not have parameter at specified position."},
      {148, nullptr, "Subprogram symbol does not have parameter with given name."},
      {149, nullptr, "Package standard not found in database."},
      {116, "prefix ", "prefix "},
      {156, nullptr, ""},
  };
  for (const auto &row : rows) {
    asym_ErrSet(row.code);
    char *text = nullptr;
    EXPECT_EQ(asymErrPrint(row.prefix, &text), row.code);
    // The length has to be compared before take, which frees the text.
    EXPECT_EQ(std::strlen(text), std::strlen(row.text));
    EXPECT_EQ(take(text), row.text);
  }
  // The last row leaves 156 set as the current error, so it is cleared before the test ends.
  asymErrClear();
}

struct Layer : ::testing::Test {
  // The order of the fields matters: the scope builder is constructed from m and the standard
  // declarations come from it, so m must be built first and, by the reverse order of destruction,
  // go last.
  AdaModelBuilder m;
  AdaScopeBuilder s{m};
  // A field of this name does not get in the way of std::string and the like in the tests, because
  // name lookup before :: passes over data members. Without the colons, std means these
  // declarations.
  const AdaStandard &std = m.standard();
};

TEST_F(Layer, SymbolsAndScopes) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASSERT_NE(hp.symbol, nullptr);
  AcDeclEntity *x = m.object(p, "X", std.integer);
  ASYMHandle hx = s.symbol(hp, x, ASYM_OBJECT);
  EXPECT_EQ(hx.table, scopeOf(hp));
  EXPECT_EQ(hx.declaration, x);

  ASYMHandle none{};
  // The call answers 0 although nothing was entered, because an object has no scope to enter into.
  // The null handle is the one sign of it, so callers must look at the handle and not just the
  // code.
  EXPECT_EQ(asymSymAdd(hx, "Y", x, x, ASYM_OBJECT, &none), 0) << "a context without scope";
  EXPECT_TRUE(asymHandleIsNull(none));

  AcDeclEntity *q = m.procedureSpec(p, "Q");
  ASYMHandle hq = s.scope(hp, q, ASYM_PROCEDURE);
  EXPECT_EQ(hq.table, scopeOf(hp));
  EXPECT_EQ(hq.declaration, q);
  // Entering a scope also makes it the current one.
  EXPECT_EQ(symdb_current(), scopeOf(hq));

  // A library unit in a nested table: 118, entered without its parent link.
  AcDeclEntity *c = m.childOf(m.packageSpec(m.unit("p-c.ads"), "C"), p);
  ASYMHandle hc{};
  // The error does not mean that nothing happened: C is entered all the same and its handle is
  // usable, but its table has no parent unit. It goes into hq.table, which is P's scope, and so C
  // turns up in P's symbol list further down.
  EXPECT_EQ(asymLibUnitAdd(hq, "P", "C", c, c, ASYM_PACKAGE_SPEC, hp, &hc), ASYM_ERR_BAD_CONTEXT);
  ASSERT_NE(hc.symbol, nullptr);
  EXPECT_EQ(symdb_parent_unit(scopeOf(hc)), nullptr);
  // The same declaration entered at library level gets its parent link, and the parent's name
  // given here is the text read back below.
  ASYMHandle child = s.unit(c, ASYM_PACKAGE_SPEC, hp, "P");
  EXPECT_EQ(symdb_parent_unit(scopeOf(child)), scopeOf(hp));
  char *text = nullptr;
  asymSeparateFromText(child, &text);
  EXPECT_EQ(take(text), "P");

  // A unit declared again: the earlier symbol hidden, the table renamed.
  SymdbTable *table = scopeOf(child);
  ASYMHandle again{};
  // The first argument is a handle with just the table filled in. That table passes from the old
  // symbol to a new one, which becomes its owner, so a pointer to the table stays valid while its
  // name changes from C to C2.
  asymUnitRedeclare({table, nullptr, nullptr}, hp, "P", child, "C2", ASYM_PACKAGE_SPEC, c, 1, &again);
  EXPECT_STREQ(table->name, "C2");
  EXPECT_FALSE(child.symbol->flags & SYMDB_SYM_VISIBLE);
  EXPECT_EQ(again.symbol, table->owner);
  EXPECT_EQ(symdb_find(s.library.table, "C2", nullptr), again.symbol);

  EXPECT_EQ(take(asymFullName(hx)), "P.X");
  EXPECT_EQ(take(asymFullName(hp)), "P");
  EXPECT_EQ(take(asymFullName(hq)), "P.Q");

  // Hidden and shown again; every symbol listed once.
  asymSymHide(hx);
  // A hidden symbol is passed over by the search but stays in the table: showing the scope again
  // brings back the same symbol, not a new one.
  EXPECT_EQ(symdb_find(scopeOf(hp), "X", nullptr), nullptr);
  asymScopeShowAll(hp);
  EXPECT_EQ(symdb_find(scopeOf(hp), "X", nullptr), hx.symbol);
  LsList *list = nullptr;
  asymScopeSymbolsList(hp, &list);
  std::vector<std::string> names;
  for (LsElement *e = list->first; e; e = e->next) names.push_back(static_cast<ASYMHandle *>(e->datum)->symbol->name);
  // The symbols were entered as X, Q and C, so the expected order is not the order of entry.
  EXPECT_EQ(names, (std::vector<std::string>{"C", "Q", "X"})) << "C entered into the table given";
  EXPECT_TRUE(asymHandleInList(hx, list));
  EXPECT_FALSE(asymHandleInList({hx.table, hx.symbol, nullptr}, list)) << "all three words count";
  lsDestroy(list);
}

TEST_F(Layer, LeavingScopes) {
  AcDeclEntity *spec = m.packageSpec(m.unit("b.ads"), "B");
  AcDeclEntity *body = m.packageBody(m.unit("b.adb"), "B", spec);
  ASYMHandle hs = s.unit(spec, ASYM_PACKAGE_SPEC);
  ASYMHandle hb = s.unit(body, ASYM_PACKAGE_BODY);
  symdb_enter(scopeOf(hb));
  s.leave(hb);
  // Leaving the same body a second time must not put it on the pending list again.
  s.leave(hb);
  EXPECT_EQ(lsCount(asym_PendingScopes()), 1) << "parked once";
  EXPECT_EQ(symdb_current(), scopeOf(hb)) << "a body stays current";

  AcDeclEntity *g = m.generic(m.unit("g.ads"));
  AcDeclEntity *gSpec = m.packageSpec(g, "G");
  m.closeFormals(g);
  AcDeclEntity *gBody = m.packageBody(m.unit("g.adb"), "G", gSpec);
  ASYMHandle hgs = s.unit(gSpec, ASYM_PACKAGE_SPEC);
  ASYMHandle hgb = s.unit(gBody, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hgs, hgb);
  symdb_enter(scopeOf(hgb));
  s.leave(hgb);
  // Unlike B above, a body joined to the spec of a generic is not parked: the current scope goes
  // back to the library table and the pending count stays at 1 from B.
  EXPECT_EQ(symdb_current(), s.library.table) << "a generic body moves to the parent";
  EXPECT_EQ(lsCount(asym_PendingScopes()), 1);

  const struct {
    const char *what;
    ASYMHandle h;
    bool kept;
    // Whether leaving should move the current scope to the table's parent. The body hb stayed
    // current when it was left above; here it moves, because symdb_keep has marked its table
    // first. A block stays current.
    bool toParent;
  } rows[] = {
      {"package spec", hs, false, true},
      {"kept body", hb, true, true},
      {"procedure", s.scope(hs, m.procedureSpec(spec, "Proc"), ASYM_PROCEDURE), false, true},
      {"block", s.scope(hs, m.object(spec, "Blk", std.integer), ASYM_BLOCK), false, false},
  };
  for (const auto &row : rows) {
    SymdbTable *t = scopeOf(row.h);
    if (row.kept) symdb_keep(t);
    // Building the rows has already entered other scopes, so each row makes its own table current
    // before leaving it.
    symdb_enter(t);
    EXPECT_EQ(asymScopeLeave(row.h), 0) << row.what;
    EXPECT_EQ(symdb_current(), row.toParent ? t->parent : t) << row.what;
  }
  ASYMHandle object = s.symbol(hs, m.object(spec, "O", std.integer), ASYM_OBJECT);
  // An object owns no scope, so there is nothing to leave and the handle is refused.
  EXPECT_EQ(asymScopeLeave(object), ASYM_ERR_BAD_HANDLE);
}

TEST_F(Layer, ContextsAndContainment) {
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  AcDeclEntity *ac = m.childOf(m.packageSpec(m.unit("a-c.ads"), "C"), a);
  AcDeclEntity *sSpec = m.packageSpec(m.unit("s.ads"), "S");
  AcDeclEntity *sBody = m.packageBody(m.unit("s.adb"), "S", sSpec);
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  ASYMHandle hac = s.unit(ac, ASYM_PACKAGE_SPEC, ha, "A");
  ASYMHandle hs = s.unit(sSpec, ASYM_PACKAGE_SPEC);
  ASYMHandle hb = s.unit(sBody, ASYM_PACKAGE_BODY);
  asymSpecBodyJoin(hs, hb);
  // From here a chain is built inside the body of S: Proc holds entry E, E holds block Blk, and
  // Blk holds X. The walks below climb it from X outwards.
  AcDeclEntity *proc = m.procedureBody(sBody, "Proc");
  ASYMHandle hproc = s.scope(hb, proc, ASYM_PROCEDURE);
  AcDeclEntity *e = m.entry(proc, "E");
  ASYMHandle he = s.scope(hproc, e, ASYM_ENTRY);
  ASYMHandle block{};
  AcDeclEntity *blockDecl = m.object(proc, "Blk", std.integer);
  asymSymScopeAdd(he, "Blk", blockDecl, blockDecl, 0, ASYM_BLOCK, &block);
  ASYMHandle x = s.symbol(block, m.object(proc, "X", std.integer), ASYM_OBJECT);

  // Proc lies in the body's scope, and the spec is reached only because body and spec were joined.
  EXPECT_TRUE(asymScopeIsWithin(hproc, hs)) << "through the join";
  EXPECT_TRUE(asymScopeIsWithin(hac, ha)) << "through the parent-unit link";
  // The parent-unit link is followed from child to parent, so A.C is within A but A is not within
  // A.C.
  EXPECT_FALSE(asymScopeIsWithin(ha, hac));

  ASYMHandle unit{};
  EXPECT_EQ(asymEnclosingUnit(x, &unit), 0);
  // From X the walk goes through Blk and E and stops at Proc, the first scope that is neither
  // block nor entry.
  EXPECT_EQ(unit.symbol, hproc.symbol) << "entries and blocks passed";
  asymOutermostContext(x, &unit);
  EXPECT_EQ(unit.symbol, hb.symbol);
  ASYMHandle parent{};
  asymContextParent(hb, &parent);
  EXPECT_TRUE(asymHandleIsNull(parent));
  // A unit at library level has a null parent, and that is an answer, not an error. The error is
  // for a null handle given as the input.
  EXPECT_EQ(asymContextParent(ASYMHandle{}, &parent), ASYM_ERR_BAD_HANDLE);

  // X is no block, so it is answered itself. From Blk the walk stops at E, and with the last
  // argument set to 1 it passes E as well and stops at Proc.
  EXPECT_EQ(asymEnclosingScope(x, 0, 0).symbol, x.symbol);
  EXPECT_EQ(asymEnclosingScope(block, 0, 0).symbol, he.symbol);
  EXPECT_EQ(asymEnclosingScope(block, 0, 1).symbol, hproc.symbol);

  ASYMHandle nested = s.scope(ha, m.packageSpec(a, "Standard"), ASYM_PACKAGE_SPEC);
  // The name alone is not enough: a package called Standard nested in A is not the predefined one,
  // while the unit at library level is.
  EXPECT_FALSE(asymIsPackageStandard(nested.table, nested.symbol, nullptr));
  ASYMHandle top = s.unit(std.unit, ASYM_PACKAGE_SPEC);
  EXPECT_TRUE(asymIsPackageStandard(top.table, top.symbol, nullptr));
}

TEST_F(Layer, Discriminants) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *r = m.recordType(p, "R");
  ASYMHandle hr = s.symbol(hp, r, ASYM_TYPE);
  AcDeclEntity *d = m.discriminant(r, "D", std.integer);
  ASYMHandle hd{};
  EXPECT_EQ(asymAddDiscrim(hr, "D", d, std.integer, &hd), 0);
  // The record type has no scope of its own, so D lands in P's table, where it could be found as
  // if it were a plain name of P. That is why it is recorded and hidden again below.
  EXPECT_EQ(symdb_find(scopeOf(hp), "D", nullptr), hd.symbol) << "beside the type";
  AcDeclEntity *t = m.taskSpec(p, "T");
  ASYMHandle ht = s.scope(hp, t, ASYM_TASK_TYPE);
  ASYMHandle htd{};
  asymAddDiscrim(ht, "TD", m.discriminant(t, "TD", std.integer), std.integer, &htd);
  EXPECT_EQ(htd.table, scopeOf(ht)) << "in the task type's own scope";
  asymDiscrimsHide();
  EXPECT_EQ(symdb_find(scopeOf(hp), "D", nullptr), nullptr);
  EXPECT_NE(hd.symbol, nullptr);
  EXPECT_EQ(symdb_find(scopeOf(ht), "TD", nullptr), htd.symbol) << "not recorded, not hidden";
}

TEST_F(Layer, Queries) {
  int16_t kind = 0;
  asymSymKind(ASYMHandle{}, &kind);
  EXPECT_EQ(kind, ASYM_NONE);
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(q, "T");
  AcDeclEntity *f = m.functionSpec(q, "F", t);
  ASYMHandle hf = stored(hq, f, ASYM_FUNCTION);
  EXPECT_EQ(asymSymType(hf), t);
  // A function without parameters still shows its empty parentheses, followed by the full name of
  // the result type.
  EXPECT_EQ(take(asymParamProfile(hf)), "()Q.T");
  ASYMHandle obj = s.symbol(hq, m.object(q, "O", t), ASYM_OBJECT);
  // The object is declared with type T, yet the type query answers null for it; for the function F
  // it gave the result type.
  EXPECT_EQ(asymSymType(obj), nullptr);
  const char *name = nullptr;
  asymSymName(obj, &name);
  EXPECT_STREQ(name, "O");

  // Joined spec: without make no table is made.
  AcDeclEntity *body = m.packageBody(m.unit("q.adb"), "Q", q);
  AsymSymBody *bodyData = nullptr;
  asym_SymBodyCreate(ASYM_PACKAGE_BODY, body, 1, &bodyData);
  SymdbSymbol *restored = symdb_add_scoped(s.library.table, "Q", bodyData, ASYM_PACKAGE_BODY, 0);
  ASYMHandle hbody{s.library.table, restored, body}, spec{};
  // With 0 as the second argument a body whose scope is not made yet answers success and an empty
  // spec, and the query must not create the table as a side effect.
  EXPECT_EQ(asymJoinedSpec(hbody, 0, &spec), 0);
  EXPECT_EQ(symdb_scope_table(hbody.table, restored, false), nullptr);
  asymSpecBodyJoin(hq, hbody);
  EXPECT_EQ(asymJoinedSpec(hbody, 0, &spec), 0);
  EXPECT_EQ(spec.symbol, hq.symbol);

  // A subtype of a subtype answers the first type symbol.
  ASYMHandle ht = s.symbol(hq, t, ASYM_TYPE);
  ASYMHandle s1 = s.symbol(hq, m.subtype(q, "S1", t), ASYM_TYPE);
  ASYMHandle s2 = s.symbol(hq, m.subtype(q, "S2", t), ASYM_TYPE);
  // S2 is redirected before S1 has a target, so S2's answer has to take in the later redirect as
  // well: S2 to S1 to T.
  asymSymRedirect(s2, s1);
  asymSymRedirect(s1, ht);
  EXPECT_EQ(asymTypeSymOrigin(s2).symbol, ht.symbol);
  // Type symbols redirected to each other end the walk.
  asymSymRedirect(ht, s2);
  // The redirects now run T to S2 to S1 and back to T. Which symbol comes out is left open; what
  // counts is that the walk ends and answers one.
  EXPECT_NE(asymTypeSymOrigin(s2).symbol, nullptr);

  ASYMHandle library{};
  asymLibraryHandle(obj, &library);
  EXPECT_EQ(library.declaration, m.run.library);
  EXPECT_EQ(library.table, s.library.table);
}

TEST_F(Layer, ParametersAndProfiles) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *proc = m.procedureSpec(p, "Proc");
  m.param(proc, "X", std.integer);
  // The last argument is the mode. As the row names further down show, 2 stands for in and 3 for
  // in out. The profile text leaves modes out, so X and Y read simply as (Integer,Boolean).
  m.param(proc, "Y", std.boolean, 3);
  ASYMHandle hproc = stored(hp, proc, ASYM_PROCEDURE);
  EXPECT_EQ(take(asymParamProfile(hproc)), "(Integer,Boolean)");
  LsList *list = nullptr;
  asymParamList(hproc, &list);
  ASSERT_EQ(lsCount(list), 2);
  int16_t mode = 0;
  AcDeclEntity *declaration = nullptr;
  // The search ignores case, so "y" finds Y. Results the caller does not want may be passed as
  // null.
  EXPECT_EQ(asymParamByName(list, "y", &declaration, &mode, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(asymParamByName(list, "z", nullptr, nullptr, nullptr, nullptr, nullptr), ASYM_ERR_NO_PARAM_NAMED);
  char *name = nullptr;
  EXPECT_EQ(asymParamAtPosition(list, 1, &name, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(take(name), "X");
  // Positions count from 1, so with two parameters both 3 and 0 are out of range.
  EXPECT_EQ(asymParamAtPosition(list, 3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ASYM_ERR_NO_PARAM_AT);
  EXPECT_EQ(asymParamAtPosition(list, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ASYM_ERR_NO_PARAM_AT);

  // The base attribute, from the parameter's text.
  const struct {
    const char *text;
    int base;
  } texts[] = {{"T'Base", 1}, {"T'Base_Value", 0}, {"T'BASE\n", 1}, {"T", 0}};
  for (const auto &row : texts) {
    AcDeclEntity *sub = m.procedureSpec(p, "B");
    m.param(sub, "V", std.integer, 2, row.text);
    ASYMHandle h = stored(hp, sub, ASYM_PROCEDURE);
    LsList *params = nullptr;
    asymParamList(h, &params);
    // Starting at -1 makes the check fail if the call never sets the value.
    int base = -1;
    asymParamAtPosition(params, 1, nullptr, nullptr, nullptr, nullptr, nullptr, &base);
    EXPECT_EQ(base, row.base) << row.text;
  }

  // All defaults, on the first call; none without parameters.
  ASYMHandle empty = stored(hp, m.procedureSpec(p, "Empty"), ASYM_PROCEDURE);
  EXPECT_FALSE(asymParamsAllDefault(empty));
  EXPECT_FALSE(asymParamsLoad(empty));
  EXPECT_FALSE(asymParamsAllDefault(hproc));
  EXPECT_TRUE(asymParamsLoad(hproc));

  // Conformance.
  AcDeclEntity *priv = m.privateType(p, "Priv");
  AcDeclEntity *full = m.fullIntegerType(p, priv);
  // Enters a subprogram as the source would, with parameters named P0, P1 and so on. A null result
  // makes it a procedure; otherwise the result is added through the implicit object.
  auto subprogram = [&](const char *n, std::vector<std::pair<AcDeclEntity *, int>> params, AcDeclEntity *result) {
    AcDeclEntity *d = result ? m.functionSpec(p, n, result) : m.procedureSpec(p, n);
    ASYMHandle h = s.scope(hp, d, result ? ASYM_FUNCTION : ASYM_PROCEDURE);
    int i = 0;
    for (auto [type, md] : params) asymAddParam(h, nullptr, ("P" + std::to_string(i++)).c_str(), md, type, 0, 0);
    if (result) asymImplicitObjectAdd(h, result);
    return h;
  };
  const struct {
    const char *what;
    ASYMHandle a, b;
    // M1 and M2 have the same pairs of profiles, in against in out, and differ only in this flag:
    // 1 refuses the pair and 0 accepts it.
    int checkModes;
    bool match;
  } rows[] = {
      {"private spec, full body", subprogram("A1", {{priv, 2}}, nullptr), subprogram("A1", {{full, 2}}, nullptr), 0,
       true},
      {"other result", subprogram("F1", {{std.integer, 2}}, std.integer),
       subprogram("F1", {{std.integer, 2}}, std.boolean), 0, false},
      {"in and in out with modes", subprogram("M1", {{std.integer, 2}}, nullptr),
       subprogram("M1", {{std.integer, 3}}, nullptr), 1, false},
      {"in and in out without", subprogram("M2", {{std.integer, 2}}, nullptr),
       subprogram("M2", {{std.integer, 3}}, nullptr), 0, true},
      {"other length", subprogram("L1", {{std.integer, 2}}, nullptr), subprogram("L1", {}, nullptr), 0, false},
      {"procedure and function", subprogram("K1", {}, nullptr), subprogram("K1", {}, std.integer), 0, false},
  };
  for (const auto &row : rows) EXPECT_EQ(asymProfilesMatch(row.a, row.b, row.checkModes), row.match) << row.what;

  // The operands of a predefined operator.
  ASYMHandle eq = s.scope(hp, m.functionSpec(p, "=", std.boolean), ASYM_FUNCTION);
  // The list is emptied first so that it holds just the two operands. They come out as "left" and
  // "right" with mode 2, whatever the names of the objects passed in.
  asymParamListReset(eq);
  asymOperatorParamsAdd(eq, m.object(p, "L", std.integer), m.object(p, "R", std.integer));
  asymParamList(eq, &list);
  std::vector<std::pair<std::string, int>> operands;
  for (LsElement *e = list->first; e; e = e->next) {
    auto *param = static_cast<AsymParam *>(e->datum);
    operands.emplace_back(param->name, param->mode);
  }
  EXPECT_EQ(operands, (std::vector<std::pair<std::string, int>>{{"left", 2}, {"right", 2}}));
}

// A subprogram entered as the grammar actions do and the same declaration entered from the store
// answer the same type, parameters and profile text.
TEST_F(Layer, SourceAndStoredSubprogramsAgree) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *f = m.functionSpec(p, "F", std.boolean);
  m.param(f, "X", std.integer);
  m.param(f, "Y", std.floatType, 3);
  AcDeclEntity *times = m.functionSpec(p, "\"*\"", std.integer);
  m.param(times, "L", std.integer);
  m.param(times, "R", std.integer);
  AcDeclEntity *proc = m.procedureSpec(p, "Proc");
  m.param(proc, "X", std.integer);
  const struct {
    AcDeclEntity *d;
    int kind;
    AcDeclEntity *type;
    int32_t params;
    const char *profile;
  } rows[] = {
      {f, ASYM_FUNCTION, std.boolean, 2, "(Integer,Float)Boolean"},
      {times, ASYM_FUNCTION, std.integer, 2, "(Integer,Integer)Integer"},
      {proc, ASYM_PROCEDURE, nullptr, 1, "(Integer)"},
  };
  for (const auto &row : rows) {
    // Both forms go into the same scope, so every declaration ends up entered twice under P. A
    // procedure has a null type, and its profile ends at the closing parenthesis.
    for (ASYMHandle h : {s.subprogram(hp, row.d, row.kind), stored(hp, row.d, row.kind)}) {
      EXPECT_EQ(asymSymType(h), row.type) << row.d->name;
      LsList *list = nullptr;
      asymParamList(h, &list);
      EXPECT_EQ(lsCount(list), row.params) << row.d->name;
      EXPECT_EQ(take(asymParamProfile(h)), row.profile);
    }
  }
  // The operator, entered by the layer from the store as well, is found by its designator (P."*"
  // strips the quotes): once as the source entered it, once from the store.
  ASYMHandle fromStore{};
  asym_SymAddIdToTable(scopeOf(hp), times, &fromStore);
  LsList *matches = nullptr;
  asymLookupSelectedComp(hp, hp, "\"*\"", &matches);
  // By now the operator has been entered three times: by the source form, by the stored helper
  // under the declaration's name as it stands, and by the layer just above. Two matches are
  // expected, not three.
  EXPECT_EQ(lsCount(matches), 2);
  lsDestroy(matches);
}

// An access-to-function type answers its designated function's result; an object of the type
// takes its profile from the type.
TEST_F(Layer, AccessToFunctionTypesAndObjects) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *fn = m.accessFunctionType(p, "Fn", std.boolean);
  m.param(fn, "X", std.integer);
  m.param(fn, "Y", std.floatType);
  ASYMHandle hfn = s.symbol(hp, fn, ASYM_TYPE);
  EXPECT_EQ(asymSymType(hfn), std.boolean);
  ASYMHandle object{};
  ASSERT_EQ(asymObjectSymByType(hp, "Callback", m.object(p, "Callback", fn), fn, &object), 0);
  int16_t kind = 0;
  asymSymKind(object, &kind);
  // The kind is chosen from the object's type: an access-to-function type gives this kind instead
  // of a plain object. That is why the type query now answers the function's result, Boolean.
  EXPECT_EQ(kind, ASYM_ACCESS_FUNCTION);
  EXPECT_EQ(asymSymType(object), std.boolean);
  EXPECT_EQ(take(asymParamProfile(object)), "");  // no profile text for objects
  LsList *list = nullptr;
  asymParamList(object, &list);
  // No parameter was ever added to the object; both come from its type.
  EXPECT_EQ(lsCount(list), 2);
  // Its profile conforms to another object's of the same type, not to a function's (other kind).
  ASYMHandle other{};
  asymObjectSymByType(hp, "Other", m.object(p, "Other", fn), fn, &other);
  EXPECT_TRUE(asymProfilesMatch(object, other, 1));
  AcDeclEntity *f = m.functionSpec(p, "F", std.boolean);
  m.param(f, "X", std.integer);
  m.param(f, "Y", std.floatType);
  // Parameters and result are the same and modes are not checked, so the difference in kind is
  // what refuses the match.
  EXPECT_FALSE(asymProfilesMatch(object, s.subprogram(hp, f, ASYM_FUNCTION), 0));
}

// Profile texts drop a leading "standard" component whatever its case; anonymous access
// parameters conform when they designate one base type.
TEST_F(Layer, ProfileTextsAndAccessParameters) {
  AcDeclEntity *upper = m.packageSpec(m.unit("std-upper.ads"), "STANDARD");
  AcDeclEntity *lower = m.packageSpec(m.unit("std-lower.ads"), "standard");
  AcDeclEntity *integer = m.integerType(upper, "integer");
  AcDeclEntity *boolean = m.enumType(lower, "boolean", {"false", "true"});
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *proc = m.procedureSpec(p, "Proc");
  m.param(proc, "X", integer);
  m.param(proc, "Y", boolean, 3);
  // Only the package name is dropped; the type names keep the case they were declared in.
  EXPECT_EQ(take(asymParamProfile(s.subprogram(hp, proc, ASYM_PROCEDURE))), "(integer,boolean)");
  AcDeclEntity *q = m.packageSpec(p, "Q");
  AcDeclEntity *t = m.integerType(q, "T");
  EXPECT_EQ(take(asymParamProfile(s.subprogram(hp, m.functionSpec(p, "F", t), ASYM_FUNCTION))), "()P.Q.T");

  // Makes a new declaration on every call, so two results for the same type are never the same
  // access type, and a match has to come from what they designate.
  auto anonymous = [&](AcDeclEntity *designated) {
    AcDeclEntity *a = m.accessType(p, "", designated);
    acAnonymousSet(m.al, a);
    return a;
  };
  AcDeclEntity *sub = m.subtype(p, "Sub", t);
  AcDeclEntity *other = m.integerType(p, "Other");
  auto procedure = [&](const char *name, AcDeclEntity *type) {
    ASYMHandle h = s.scope(hp, m.procedureSpec(p, name), ASYM_PROCEDURE);
    asymAddParam(h, nullptr, "A", 2, type, 0, 0);
    return h;
  };
  ASYMHandle toT = procedure("Acc", anonymous(t));
  const struct {
    const char *what;
    AcDeclEntity *type;
    bool match;
  } rows[] = {
      {"another anonymous access to T", anonymous(t), true},
      {"an anonymous access to a subtype of T", anonymous(sub), true},
      {"an anonymous access to another type", anonymous(other), false},
      {"a named access to T", m.accessType(p, "Named", t), false},
  };
  // Sub leads to the base type T and matches, while Other does not. The named access type
  // designates T too but is refused, since one side is then no longer anonymous.
  for (const auto &row : rows) EXPECT_EQ(asymProfilesMatch(toT, procedure("Acc", row.type), 1), row.match) << row.what;
}

// The nearest real declarative region passes blocks always, accept statements when asked.
TEST_F(Layer, EnclosingScopePassesBlocksAndAccepts) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *proc = m.procedureBody(p, "Proc");
  ASYMHandle hproc = s.scope(hp, proc, ASYM_PROCEDURE);
  // The context decides where the symbol is entered, the parent only where the declaration hangs.
  // The inner block is declared under Proc but entered in the outer block, and the walk follows
  // the entered nesting.
  auto block = [&](ASYMHandle context, AcDeclEntity *parent) {
    ASYMHandle h{};
    AcDeclEntity *d = m.block(parent);
    asymSymScopeAdd(context, "", d, d, 0, ASYM_BLOCK, &h);
    return h;
  };
  ASYMHandle outer = block(hproc, proc);
  ASYMHandle inner = block(outer, proc);
  EXPECT_EQ(asymEnclosingScope(inner, 0, 0).symbol, hproc.symbol) << "two nested blocks";
  AcDeclEntity *task = m.taskSpec(p, "T", false);
  ASYMHandle htask = s.scope(hp, task, ASYM_SINGLE_TASK);
  ASYMHandle accept = s.scope(htask, m.accept(task, "E"), ASYM_ENTRY);
  ASYMHandle deep = block(block(accept, task), task);
  EXPECT_EQ(asymEnclosingScope(deep, 0, 0).symbol, accept.symbol) << "an accept stops the walk";
  // From the inner of two blocks the walk passes both and stops at the accept, or goes on to the
  // task T when the last argument is 1.
  EXPECT_EQ(asymEnclosingScope(deep, 0, 1).symbol, htask.symbol) << "and is passed when asked";
  EXPECT_TRUE(asymHandleIsNull(asymEnclosingScope(ASYMHandle{}, 1, 1)));
}

TEST(Asym, LibraryFiles) {
  AdaModelBuilder m;
  AcDeclEntity *library = m.run.library;
  AcDeclEntity *one = m.run.compilation("one.adb");
  AcDeclEntity *two = m.run.compilation("two.adb");
  AdaScopeBuilder s(m);
  AcDeclEntity *found = nullptr;
  EXPECT_EQ(asymFileLookup(library, "one.adb", &found), 0);
  // The compilations are made before the scope builder, and one.adb is found without any
  // asymFileAdd for it.
  EXPECT_EQ(found, one) << "the store's compilations are in the table";
  asymFileAdd(library, "a.adb", one);
  asymFileAdd(library, "a.adb", two);
  asymFileAdd(library, "b.adb", two);
  asymFileLookup(library, "a.adb", &found);
  EXPECT_EQ(found, one) << "the first entry stays";
  asymFileLookup(library, "A.ADB", &found);
  // The variable still held a compilation, so a name that is not found must reset it to null.
  EXPECT_EQ(found, nullptr) << "file names compare exactly";
  LsList *compilations = nullptr;
  asym_LibraryFileList(library, &compilations);
  const int32_t before = lsCount(compilations);
  asymFileRemove(library, "b.adb");
  asym_LibraryFileList(library, &compilations);
  // The list follows the file names entered, not the compilations: removing b.adb takes one item
  // away although its compilation is also known as two.adb.
  EXPECT_EQ(lsCount(compilations), before - 1);
  asymFileLookup(library, "b.adb", &found);
  EXPECT_EQ(found, nullptr);
}

TEST_F(Layer, ParentUnitLoopsEnd) {
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  AcDeclEntity *b = m.packageSpec(m.unit("b.ads"), "B");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  ASYMHandle hb = s.unit(b, ASYM_PACKAGE_SPEC, ha, "A");
  // B already has A as its parent unit; this makes B the parent of A, so the links run in a
  // circle.
  symdb_separate_from(s.library.table, ha.symbol, "B", scopeOf(hb));
  ASYMHandle other = s.unit(m.packageSpec(m.unit("o.ads"), "O"), ASYM_PACKAGE_SPEC);
  // O is not on the circle, so the search can only end by noticing that it has come round, and it
  // must then answer false. A direct parent is still found.
  EXPECT_FALSE(asym_IsInParentUnits(scopeOf(ha), scopeOf(other)));
  EXPECT_TRUE(asym_IsInParentUnits(scopeOf(hb), scopeOf(ha)));
  EXPECT_FALSE(asymScopeIsWithin(ha, other));
}

}  // namespace
