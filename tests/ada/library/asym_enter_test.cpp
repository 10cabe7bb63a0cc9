// Entering declarations of the model into scopes: units of an opened library, scopes filled on
// first use, symbol kinds by declaration, literals, components and renamings, objects by type
// with their shared or own scopes, operator sets and implicit objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/scope_builder.h"

namespace {

SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

// Passes null for the results it does not want; the kind stays 0 if the call stores none.
int kindOf(SymdbSymbol *s) {
  int kind = 0;
  symdb_symbol_info(s, nullptr, nullptr, &kind);
  return kind;
}

// Collects names in the order of the walk, so tests that do not care about order sort the result.
// A null table gives an empty list.
std::vector<std::string> namesIn(SymdbTable *t) {
  std::vector<std::string> names;
  if (!t) return names;
  // The callback captures nothing, so it reaches the vector through a static pointer, which is set
  // again on each call.
  static std::vector<std::string> *collected;
  collected = &names;
  symdb_walk(t, [](SymdbTable *, SymdbSymbol *s) {
    collected->push_back(s->name);
    return 0;
  }, false);
  return names;
}

// Takes ownership: the text is copied and then freed, so the pointer must not be used afterwards.
// Null becomes "(null)", which makes a failed comparison readable.
std::string take(char *text) {
  std::string out = text ? text : "(null)";
  memFree(text, "test");
  return out;
}

int fills = 0;
// Counts and then calls the normal fill, so scopes get their usual contents while the hook is
// replaced.
void countingFill(SymdbTable *t) {
  fills++;
  asym_CBScopeFill(t);
}

// The whole model is built before the scope builder, because this test is about what opening a
// library enters by itself. Units get symbols at once, but their scopes are made and filled only
// when first asked for.
TEST(AsymEnter, OpeningEntersUnitsAndScopesFillOnFirstUse) {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  m.object(p, "X", std.integer);
  AcDeclEntity *q = m.procedureSpec(p, "Q");
  m.param(q, "A", std.integer);
  AcDeclEntity *body = m.packageBody(m.unit("p.adb"), "P", p);
  AcDeclEntity *r = m.procedureBody(body, "R");
  m.param(r, "B", std.integer);
  AcDeclEntity *g = m.generic(m.unit("g.ads"));
  m.formalPrivateType(g, "Item");
  m.packageSpec(g, "G");
  m.closeFormals(g);

  AdaScopeBuilder s(m);
  SymdbTable *library = s.library.table;
  int found = 0;
  static int *counter;
  counter = &found;
  // Returning 1 makes the search go on to the next match, which is how both the spec and the body
  // of P are counted. Passing false to symdb_scope_table asks for the scope without making it.
  symdb_find(library, "P", [](SymdbTable *, SymdbSymbol *sym, int) {
    (*counter)++;
    EXPECT_EQ(symdb_scope_table(nullptr, sym, false), nullptr) << "not made yet";
    return 1;
  });
  EXPECT_EQ(found, 2) << "spec and body";

  // Installed only after the library is open and its units are counted, so that fills covers just
  // the requests below.
  symdb_set_load_hook(countingFill);
  fills = 0;
  SymdbSymbol *spec = symdb_find_unit_spec(library, "P", nullptr);
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(kindOf(spec), ASYM_PACKAGE_SPEC);
  SymdbTable *table = symdb_scope_table(library, spec, true);
  // The second request must find the table already filled, so the count stays at 1.
  symdb_scope_table(library, spec, true);
  EXPECT_EQ(fills, 1) << "filled once";
  std::vector<std::string> names = namesIn(table);
  // Q's parameter A is missing here because it belongs to the scope of Q, not to that of P.
  EXPECT_EQ(names, (std::vector<std::string>{"Q", "X"})) << "no parameters";

  // Without a callback symdb_find returns a match directly.
  SymdbSymbol *g1 = symdb_find(library, "G", nullptr);
  ASSERT_NE(g1, nullptr);
  EXPECT_EQ(namesIn(symdb_scope_table(library, g1, true)), std::vector<std::string>{"Item"}) << "the formal part";

  // A body's subprogram gets its parameters when its scope is filled.
  LsList *list = nullptr;
  asym_CompUnitsWithName("P", &list);
  ASYMHandle pBody{};
  // The name P gives both spec and body, so the body is picked by its kind. The handle is copied
  // by value because the list is destroyed right after the loop.
  for (LsElement *e = list->first; e; e = e->next)
    if (kindOf(static_cast<ASYMHandle *>(e->datum)->symbol) == ASYM_PACKAGE_BODY) pBody = *static_cast<ASYMHandle *>(e->datum);
  lsDestroy(list);
  SymdbTable *bodyTable = scopeOf(pBody);
  SymdbSymbol *rSym = symdb_find(bodyTable, "R", nullptr);
  ASSERT_NE(rSym, nullptr);
  EXPECT_EQ(namesIn(symdb_scope_table(bodyTable, rSym, true)), std::vector<std::string>{"B"});
  // The hook is shared by the whole program, so the normal one is put back for the tests that
  // follow.
  symdb_set_load_hook(asym_CBScopeFill);
}

// Standard is made before the scope builder, so it is there when the library is opened. P comes
// later and is therefore entered by hand through s.unit. Member order matters here.
struct Entering : ::testing::Test {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AdaScopeBuilder s{m};
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  SymdbTable *table = scopeOf(hp);

  // Expects a result of 0, which does not mean that a symbol was made: a declaration that enters
  // nothing also gives 0 and leaves the symbol null. Callers check the symbol themselves.
  ASYMHandle enter(AcDeclEntity *d) {
    ASYMHandle h{};
    EXPECT_EQ(asym_SymAddIdToTable(table, d, &h), 0);
    return h;
  }
};

// Packages get an open scope and subprograms a closed one, while objects and integer types get
// none.
TEST_F(Entering, KindsByDeclaration) {
  const struct {
    const char *what;
    AcDeclEntity *d;
    int kind;
    bool scoped;
    int scopeKind;
  } rows[] = {
      {"package spec", m.packageSpec(p, "Inner"), ASYM_PACKAGE_SPEC, true, SYMDB_SCOPE_OPEN},
      {"procedure", m.procedureSpec(p, "Proc"), ASYM_PROCEDURE, true, SYMDB_SCOPE_CLOSED},
      {"function", m.functionSpec(p, "Func", std.integer), ASYM_FUNCTION, true, SYMDB_SCOPE_CLOSED},
      {"object", m.object(p, "Obj", std.integer), ASYM_OBJECT, false, 0},
      {"integer type", m.integerType(p, "Int"), ASYM_TYPE, false, 0},
  };
  for (const auto &row : rows) {
    ASYMHandle h = enter(row.d);
    ASSERT_NE(h.symbol, nullptr) << row.what;
    EXPECT_EQ(kindOf(h.symbol), row.kind) << row.what;
    EXPECT_EQ(symdb_has_scope(h.symbol), row.scoped) << row.what;
    if (row.scoped) {
      // The symbol's data is read as a scope only for rows that have one.
      EXPECT_EQ(int(static_cast<SymdbScope *>(h.symbol->data)->scopeKind), row.scopeKind) << row.what;
    }
  }
  // The body has the same name as the spec in the first row and the same enclosing scope, so the
  // kind is what tells the two symbols apart.
  AcDeclEntity *body = m.packageBody(p, "Inner", rows[0].d);
  EXPECT_EQ(kindOf(enter(body).symbol), ASYM_PACKAGE_BODY);
}

TEST_F(Entering, LiteralsComponentsAndRenamings) {
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green"});
  ASYMHandle hc = enter(color);
  EXPECT_EQ(kindOf(hc.symbol), ASYM_TYPE);
  std::vector<int> kinds;
  static std::vector<int> *seen;
  seen = &kinds;
  // One literal is entered twice, as an enumeration literal and as a function, and returning 1
  // lets the search reach both. The kinds are sorted because the order of the two is not part of
  // the test.
  symdb_find(table, "Red", [](SymdbTable *, SymdbSymbol *sym, int) {
    seen->push_back(kindOf(sym));
    return 1;
  });
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{ASYM_ENUM_LITERAL, ASYM_FUNCTION}));
  LsList *matches = nullptr;
  asym_Lookup(hp, 0, "Red", &matches, nullptr);
  // Although the table holds two symbols named Red, the lookup must report one.
  ASSERT_EQ(lsCount(matches), 1);
  const ASYMHandle red = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  // Literals share the model's predefEnum as their declaration, so the handle's declaration does
  // not tell which literal it is. The real one comes from asymSymDenotedDecl, and the type from
  // asymSymType.
  EXPECT_EQ(red.declaration, m.al->predefEnum);
  AcDeclEntity *denoted = nullptr;
  asymSymDenotedDecl(red, &denoted);
  ASSERT_NE(denoted, nullptr);
  EXPECT_STREQ(denoted->name, "Red");
  EXPECT_EQ(asymSymType(red), color);

  AcDeclEntity *rec = m.recordType(p, "Rec");
  m.discriminant(rec, "D", std.integer);
  m.component(rec, "C", std.integer);
  ASYMHandle hr = enter(rec);
  // Passing false makes no scope, so a non-null table shows that entering the record type already
  // built it, unlike a package scope, which waits for its first use. Discriminants are listed with
  // the components.
  SymdbTable *components = symdb_scope_table(table, hr.symbol, false);
  ASSERT_NE(components, nullptr);
  EXPECT_EQ(namesIn(components), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(static_cast<SymdbScope *>(hr.symbol->data)->scopeKind, uint32_t(SYMDB_SCOPE_OPEN));

  // A nested renaming shares the scope of the package it renames.
  AcDeclEntity *inner = m.packageSpec(p, "Inner");
  m.object(inner, "V", std.integer);
  ASYMHandle hi = enter(inner);
  AcDeclEntity *ren = m.renaming(p, "Ren", inner);
  ASYMHandle hren = enter(ren);
  ASSERT_NE(hren.symbol, nullptr);
  EXPECT_TRUE(symdb_is_alias(hren.symbol));
  // Both symbols must lead to the very same table, so what is declared in Inner is also found
  // through Ren.
  EXPECT_EQ(symdb_scope_table(table, hren.symbol, true), symdb_scope_table(table, hi.symbol, true));
  // E is added to the model after the library was opened and is never entered, so a renaming of it
  // has no scope to share and no symbol is made.
  AcDeclEntity *elsewhere = m.packageSpec(m.unit("e.ads"), "E");
  ASYMHandle none = enter(m.renaming(p, "Ren2", elsewhere));
  EXPECT_EQ(none.symbol, nullptr) << "the renamed package is in no open library";
}

// The kind of an object follows from its type. An access type is looked through, so an access to a
// task counts as a task object, while accesses to subprograms have kinds of their own.
TEST_F(Entering, ObjectsByType) {
  AcDeclEntity *task = m.taskSpec(p, "T");
  m.entry(task, "E");
  AcDeclEntity *rec = m.recordType(p, "R");
  m.component(rec, "C", std.integer);
  AcDeclEntity *arr = m.arrayType(p, "A", {std.positive}, rec);
  AcDeclEntity *toTask = m.accessType(p, "To_T", task);
  AcDeclEntity *guarded = m.protectedType(p, "Guard");
  m.entry(guarded, "Seize");
  AcDeclEntity *toFunction = m.accessFunctionType(p, "Fn", std.boolean);
  AcDeclEntity *toProcedure = m.accessProcedureType(p, "Pr");
  struct Row {
    const char *what;
    AcDeclEntity *type;
    int kind;
  } rows[] = {
      {"task object", task, ASYM_TASK_OBJECT},
      {"access to a task", toTask, ASYM_TASK_OBJECT},
      {"protected object", guarded, ASYM_PROTECTED_OBJECT},
      {"access to a function", toFunction, ASYM_ACCESS_FUNCTION},
      {"access to a procedure", toProcedure, ASYM_ACCESS_PROCEDURE},
      {"record object", rec, ASYM_COMPOSITE_OBJECT},
      {"array object", arr, ASYM_COMPOSITE_OBJECT},
      {"other", std.integer, ASYM_OBJECT},
  };
  for (const auto &row : rows) {
    ASYMHandle h{};
    // The row's text doubles as the object's name, which gives each row a symbol of its own in P.
    EXPECT_EQ(asymObjectSymByType(hp, row.what, nullptr, row.type, &h), 0) << row.what;
    ASSERT_NE(h.symbol, nullptr) << row.what;
    EXPECT_EQ(kindOf(h.symbol), row.kind) << row.what;
  }
  ASYMHandle first{}, second{};
  asymObjectSymByType(hp, "R1", nullptr, rec, &first);
  asymObjectSymByType(hp, "R2", nullptr, rec, &second);
  SymdbTable *shared = symdb_scope_table(table, first.symbol, false);
  EXPECT_EQ(shared, symdb_scope_table(table, second.symbol, false)) << "one table per type";
  // An Ada identifier cannot start with a digit, so this name can never clash with a declared one.
  EXPECT_STREQ(shared->name, "1implicit_comp_object");
  EXPECT_EQ(namesIn(shared), std::vector<std::string>{"C"});
  ASYMHandle t1{};
  asymObjectSymByType(hp, "T1", nullptr, task, &t1);
  // The scope of a task object lists the entries of the task type, and that of a protected object
  // below does the same.
  EXPECT_EQ(namesIn(symdb_scope_table(table, t1.symbol, false)), std::vector<std::string>{"E"});
  ASYMHandle g1{};
  asymObjectSymByType(hp, "G1", nullptr, guarded, &g1);
  EXPECT_EQ(namesIn(symdb_scope_table(table, g1.symbol, false)), std::vector<std::string>{"Seize"});
  ASYMHandle a1{};
  asymObjectSymByType(hp, "A1", nullptr, arr, &a1);
  SymdbTable *elements = symdb_scope_table(table, a1.symbol, false);
  // An array object's table holds one symbol standing for an element, whose scope is the component
  // type's shared table. A1 thus leads to 1implicit_comp_object and from there to C, the path
  // needed for a name like A1(I).C.
  EXPECT_EQ(namesIn(elements), std::vector<std::string>{"1implicit_comp_object"});
  SymdbSymbol *element = symdb_find(elements, "1implicit_comp_object", nullptr);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(kindOf(element), ASYM_COMPOSITE_OBJECT) << "an element of the record component type";
  EXPECT_EQ(symdb_scope_table(elements, element, false), shared) << "the record type's one table";

  // An extension's objects share one table holding the inherited components with its own.
  AcDeclEntity *tagged = m.recordType(p, "Base", true);
  m.component(tagged, "Inherited", std.integer);
  AcDeclEntity *extension = m.recordExtension(p, "Ext", tagged);
  m.component(extension, "Own", std.integer);
  ASYMHandle e1{}, e2{};
  asymObjectSymByType(hp, "E1", nullptr, extension, &e1);
  asymObjectSymByType(hp, "E2", nullptr, extension, &e2);
  SymdbTable *ofExtension = symdb_scope_table(table, e1.symbol, false);
  EXPECT_EQ(ofExtension, symdb_scope_table(table, e2.symbol, false));
  // The inherited component has to appear exactly once beside the extension's own, so the full
  // list is compared.
  std::vector<std::string> components = namesIn(ofExtension);
  std::sort(components.begin(), components.end());
  EXPECT_EQ(components, (std::vector<std::string>{"Inherited", "Own"}));
}

TEST_F(Entering, OperatorSets) {
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  // The six functions have the same signature, so they can be run in turn on the one type handle.
  // Together they enter 15 operators, with "+" and "-" twice each.
  for (auto set : {asymDeclareAbsOp, asymDeclareAddingOps, asymDeclareEqualityOps, asymDeclareExpOp,
                   asymDeclareIntegerOps, asymDeclareRelationalOps})
    EXPECT_EQ(set(ht), 0);
  std::vector<std::string> names = namesIn(table);
  // The type's own name is removed so that only the operators remain to compare.
  names.erase(std::remove(names.begin(), names.end(), "T"), names.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"*", "**", "+", "+", "-", "-", "/", "<", "<=", "=", ">", ">=", "abs",
                                             "mod", "rem"}));
  LsList *matches = nullptr;
  asymLookupInScope(hp, "=", ASYMHandle{}, &matches);
  ASSERT_EQ(lsCount(matches), 1);
  const ASYMHandle eq = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  // Operators share the declaration predefOp, so the result type and profile have to come from the
  // symbol. For "=" on T that is two P.T operands and Boolean.
  EXPECT_EQ(eq.declaration, m.al->predefOp);
  EXPECT_EQ(asymSymType(eq), std.boolean);
  EXPECT_EQ(take(asymParamProfile(eq)), "(P.T,P.T)Boolean");
  matches = nullptr;
  asymLookupInScope(hp, "**", ASYMHandle{}, &matches);
  const ASYMHandle exp = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  // The right operand of "**" is Integer whatever the left type is. Types from Standard are
  // written without a prefix, while T carries its package name.
  EXPECT_EQ(take(asymParamProfile(exp)), "(P.T,Integer)P.T");
  matches = nullptr;
  asymLookupInScope(hp, "abs", ASYMHandle{}, &matches);
  const ASYMHandle abs = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  EXPECT_EQ(take(asymParamProfile(abs)), "(P.T)P.T") << "right alone";
  // With the first field of the handle null the call is refused, although the symbol and type are
  // given.
  EXPECT_EQ(asymDeclareAbsOp({nullptr, ht.symbol, t}), ASYM_ERR_OPERATOR);

  // "&" of a string type: four profiles.
  AcDeclEntity *str = m.arrayType(p, "Str", {std.positive}, std.character);
  ASYMHandle hs = s.symbol(hp, str, ASYM_TYPE);
  // Each side of "&" may be the string or a single element, which gives 2 x 2 = 4 profiles, and
  // the result is P.Str in each of them.
  asymDeclareConcatOp(hs, std.character);
  matches = nullptr;
  asymLookupInScope(hp, "&", ASYMHandle{}, &matches);
  std::vector<std::string> profiles;
  for (LsElement *e = matches->first; e; e = e->next) profiles.push_back(take(asymParamProfile(*static_cast<ASYMHandle *>(e->datum))));
  lsDestroy(matches);
  std::sort(profiles.begin(), profiles.end());
  EXPECT_EQ(profiles, (std::vector<std::string>{"(Character,Character)P.Str", "(Character,P.Str)P.Str",
                                                "(P.Str,Character)P.Str", "(P.Str,P.Str)P.Str"}));
}

TEST_F(Entering, ImplicitTaskObject) {
  AcDeclEntity *task = m.taskSpec(p, "T");
  AcDeclEntity *e = m.entry(task, "E");
  enter(task);
  AcDeclEntity *f = m.functionSpec(p, "F", task);
  ASYMHandle hf = s.scope(hp, f, ASYM_FUNCTION);
  // F returns a task, so a call such as F.E must find the entry. The implicit object added here
  // gives the function's symbol something to select from, which the lookup below uses.
  EXPECT_EQ(asymImplicitObjectAdd(hf, task), 0);
  LsList *list = nullptr;
  asymLookupSelectedComp(hp, hf, "E", &list);
  ASSERT_EQ(lsCount(list), 1);
  EXPECT_EQ(static_cast<ASYMHandle *>(list->first->datum)->declaration, e);
  lsDestroy(list);
  ASYMHandle object{};
  asymObjectSymByType(hp, "TO", nullptr, task, &object);
  ASYMHandle renamed{};
  // The renaming is given the existing object's symbol and shares its scope, so entries are found
  // through either name.
  asymTaskObjectAdd(hp, "Alias", nullptr, nullptr, nullptr, object.symbol, nullptr, &renamed);
  EXPECT_EQ(symdb_scope_table(table, renamed.symbol, true), symdb_scope_table(table, object.symbol, true));
  // With neither a type nor an object to rename, nothing is entered. The handle still held Alias
  // from the call before, so null shows that it is cleared.
  asymTaskObjectAdd(hp, "None", nullptr, nullptr, nullptr, nullptr, nullptr, &renamed);
  EXPECT_EQ(renamed.symbol, nullptr);

  // A function returning an access to a protected type: its implicit protected object.
  AcDeclEntity *guard = m.protectedType(p, "Guard");
  AcDeclEntity *seize = m.entry(guard, "Seize");
  enter(guard);
  // The function returns an access type and not the protected type itself, so this also checks
  // that the access is looked through when the implicit object is made.
  AcDeclEntity *toGuard = m.accessType(p, "To_Guard", guard);
  ASYMHandle hg = s.scope(hp, m.functionSpec(p, "G", toGuard), ASYM_FUNCTION);
  EXPECT_EQ(asymImplicitObjectAdd(hg, toGuard), 0);
  // The implicit object is kept in the function symbol's body record, where its name and kind can
  // be checked directly.
  const ASYMHandle implicit = asym_Body(hg.symbol)->implicitObject;
  ASSERT_NE(implicit.symbol, nullptr);
  EXPECT_STREQ(implicit.symbol->name, "1implicit_protected_object");
  EXPECT_EQ(kindOf(implicit.symbol), ASYM_PROTECTED_OBJECT);
  list = nullptr;
  asymLookupSelectedComp(hp, hg, "Seize", &list);
  ASSERT_EQ(lsCount(list), 1);
  EXPECT_EQ(static_cast<ASYMHandle *>(list->first->datum)->declaration, seize);
  lsDestroy(list);
}

TEST_F(Entering, OperatorsByMaskAndWhatEntersNothing) {
  AcDeclEntity *t = m.integerType(p, "Masked");
  // Bits 0 and 3 give the mask 1 + 8 = 9, so entering the type adds three names: Masked, "abs" and
  // "=".
  t->operatorMask = (1u << 0) | (1u << 3);  // abs and "="
  enter(t);
  std::vector<std::string> names = namesIn(table);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"=", "Masked", "abs"}));
  AcDeclEntity *sub = m.subtype(p, "Sub", t);
  // The mask asks for "abs", but a subtype uses its base type's operators, so the table grows only
  // from 3 names to 4.
  sub->operatorMask = (1u << 0);
  enter(sub);
  EXPECT_EQ(namesIn(table).size(), 4u) << "a subtype gets no operators";
  ASYMHandle none{};
  // The library's own declaration has no kind that can be entered. The call still returns 0, but
  // the symbol is null and the count stays at 4.
  EXPECT_EQ(asym_SymAddIdToTable(table, m.run.library, &none), 0) << "public kind none";
  EXPECT_EQ(none.symbol, nullptr);
  EXPECT_EQ(namesIn(table).size(), 4u);

  // The fixed-point sets: Integer, and root_integer for universal fixed.
  AcDeclEntity *fixed = m.fixedType(p, "Fix");
  ASYMHandle hfix = s.symbol(hp, fixed, ASYM_TYPE);
  EXPECT_EQ(asymDeclareFixedIntOps(hfix), 0);
  // The two sets each add a "/" for the same type and differ in the right operand: Integer in the
  // first, root_integer in the second.
  EXPECT_EQ(asymDeclareUniversalFixedOps(hfix), 0);
  LsList *matches = nullptr;
  asymLookupInScope(hp, "/", ASYMHandle{}, &matches);
  std::vector<std::string> profiles;
  for (LsElement *e = matches->first; e; e = e->next) profiles.push_back(take(asymParamProfile(*static_cast<ASYMHandle *>(e->datum))));
  lsDestroy(matches);
  std::sort(profiles.begin(), profiles.end());
  EXPECT_EQ(profiles, (std::vector<std::string>{"(P.Fix,Integer)P.Fix", "(P.Fix,root_integer)P.Fix"}));
}

// Here m.standard() is never called. The operator set must then fail with its own error and leave
// nothing behind, so T stays alone in the scope.
TEST(AsymEnterAlone, WithoutStandardNoOperatorIsEntered) {
  AdaModelBuilder m;
  AdaScopeBuilder s(m);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ASYMHandle ht = s.symbol(hp, m.integerType(p, "T"), ASYM_TYPE);
  EXPECT_EQ(asymDeclareEqualityOps(ht), ASYM_ERR_NO_STANDARD);
  EXPECT_EQ(namesIn(scopeOf(hp)), std::vector<std::string>{"T"});
}

// T is derived from itself, and below a subtype symbol is redirected to itself. The calls must
// notice the cycle and return 0; a walk without such a check would never finish.
TEST_F(Entering, LoopsEnd) {
  AcDeclEntity *t = m.derivedType(p, "T", std.integer, true);
  m.run.relate(t, AC_REL_DERIVE_FROM, t);  // type T is new T
  ASYMHandle object{};
  EXPECT_EQ(asymObjectSymByType(hp, "O", nullptr, t, &object), 0);
  ASYMHandle sub = s.symbol(hp, m.subtype(p, "S", std.integer), ASYM_TYPE);
  asymSymRedirect(sub, sub);
  LsList *list = nullptr;
  EXPECT_EQ(asymDerivableSubs(sub, &list, 0), 0);
  lsDestroy(list);
}

TEST_F(Entering, DumpOfAFunction) {
  AcDeclEntity *f = m.functionSpec(p, "F", std.integer);
  ASYMHandle hf = s.scope(hp, f, ASYM_FUNCTION);
  AcDeclEntity *x = m.param(f, "X", std.integer);
  // The numbers after the name and around the type show up in the dump as mode 2, F_default 1 and
  // F_base 0. Y gets 3, 0 and 1, so swapped fields would be noticed.
  asymAddParam(hf, x, "X", 2, std.integer, 1, 0);
  // Y has no declaration, which the dump has to print as handle 0.
  asymAddParam(hf, nullptr, "Y", 3, std.boolean, 0, 1);
  asymImplicitObjectAdd(hf, std.integer);
  LsList *list = asym_HandleListNew();
  asym_HandleListAdd(list, hf);
  // Output is captured only around the dump, so the text holds nothing else.
  testing::internal::CaptureStdout();
  asymSymDump(list);
  const std::string out = testing::internal::GetCapturedStdout();
  lsDestroy(list);
  // The dump prints addresses as signed decimal numbers. They differ from run to run, so the
  // expected text is built from the live pointers.
  auto n = [](const void *ptr) { return std::to_string(long(reinterpret_cast<intptr_t>(ptr))); };
  const std::string expected = "\n\nDecl handle: " + n(f) + "\nId handle: " + n(f) + "\nReturn type: " +
                               n(std.integer) + "\n\nParam name: X\nParam id handle: " + n(x) +
                               "\nParam mode: 2\nParam type: " + n(std.integer) +
                               "\nParam F_default: 1\nParam F_base: 0\n\nParam name: Y\nParam id handle: 0\n"
                               "Param mode: 3\nParam type: " + n(std.boolean) + "\nParam F_default: 0\nParam F_base: 1\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
