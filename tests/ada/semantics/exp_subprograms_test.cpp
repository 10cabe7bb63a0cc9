// Subprogram declarations and bodies: through the real scanner and parser for library, child,
// subunit and nested subprograms, and through the actions themselves where the library's builders
// make what the grammar cannot yet (generic units, task types, operators declared without source).
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/unit_rows.h"

namespace {

// Two groups of tests check how subprogram heads and bodies become declarations. Each row hands
// runUnitRow its source texts, the messages expected and a check of the resulting units; some rows
// first build a parent unit in the library. The Actions tests bypass the parser: they call the
// semantic actions with hand-made name lists and scopes inside a package Pkg, then look at the
// returned handle, the error code and the symbols. Several rows confirm that a unit with a
// reported error is still declared.
const char *const kEndMismatch = "Name in 'end' does not match name of program unit, block or loop.: ";

// Shared by the rows whose parent A is missing, out of date or generic: the message must not cost
// the child its declaration. The unit is named by its last part alone, B and not A.B.
void childStillDeclared(AdaAnalysis &, const std::vector<ASYMHandle> &units) {
  AcDeclEntity *b = unitOf(units.back());
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->name, "B");
  EXPECT_EQ(b->kind, AC_PROCEDURE);
}

const std::vector<UnitRow> &rows() {
  // A row holds its description, an optional step that prepares the library, the files in parse
  // order, the expected messages and the check. The handles passed to the check follow the files,
  // so units[0] belongs to the first one.
  static const std::vector<UnitRow> table = {
      {"two operators of one name in a spec are homographs",
       nullptr,
       {{"p.ads", "package P is\n  function \"+\" (L, R : Integer) return Integer;\n"
                  "  function \"+\" (L, R : Integer) return Integer;\n  function Other return Integer;\nend P;\n"}},
       {},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         const std::vector<AcDeclEntity *> plus = declaredIn(unitOf(units[0]), "+");  // declared without quotes
         ASSERT_EQ(plus.size(), 2u);
         // Both carry the flag, the first one too, although nothing repeated it yet when it was
         // declared.
         for (AcDeclEntity *d : plus) {
           EXPECT_EQ(d->kind, AC_FUNCTION_SPEC);
           EXPECT_TRUE(unitFlag(d, AC_FLAG_REDECLARED));
         }
         const std::vector<AcDeclEntity *> other = declaredIn(unitOf(units[0]), "Other");
         ASSERT_EQ(other.size(), 1u);
         EXPECT_FALSE(unitFlag(other[0], AC_FLAG_REDECLARED));
       }},
      {"an operator body ends with its symbol in quotes, in any case",
       nullptr,
       {{"p.ads", "package P is\n  type T is new Integer;\n  function \"+\" (L : T; R : Integer) return T;\n"
                  "  function \"and\" (L, R : T) return T;\nend P;\n"},
        {"p.adb", "package body P is\n  function \"+\" (L : T; R : Integer) return T is\n  begin\n    return L;\n"
                  "  end \"+\";\n  function \"and\" (L, R : T) return T is\n  begin\n    return L;\n"
                  "  end \"AND\";\n  function \"-\" (L : T) return T is\n  begin\n    return L;\n  end \"+\";\nend P;\n"}},
       // the body's own end name is its end reference; another operator's is a mismatch
       {{13, std::string(kEndMismatch) + "\"+\"", 13}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         const std::vector<std::pair<const char *, AdaPendingRef>> ends = {
             {"+", {"Ada End", "P.+", "P.+", 5, 7}}, {"and", {"Ada End", "P.and", "P.and", 9, 7}}};
         for (const auto &[name, end] : ends) {
           const std::vector<AcDeclEntity *> body = declaredIn(unitOf(units[1]), name);
           ASSERT_EQ(body.size(), 1u) << name;
           const std::vector<AdaPendingRef> refs = a.pendingRefs(body[0]);
           // Searched for rather than compared as a whole list, since the body may have other
           // references besides its end.
           EXPECT_NE(std::find(refs.begin(), refs.end(), end), refs.end()) << name << ::testing::PrintToString(refs);
         }
       }},
      {"a library body without library spec is its own spec",
       nullptr,
       {{"main.adb", "procedure Main is\nbegin\n  null;\nend Main;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *main = unitOf(units[0]);
         ASSERT_NE(main, nullptr);
         EXPECT_EQ(main->kind, AC_PROCEDURE);
         // No specification was parsed, so there is none to link to; the unit is a plain procedure
         // and not a procedure spec.
         EXPECT_EQ(specOf(a, main), nullptr);
       }},
      {"a library body whose profile differs from its library spec's",
       nullptr,
       {{"p.ads", "procedure P (X : Integer);\n"},
        {"p.adb", "procedure P (X : Integer; Y : Integer) is\nbegin\n  null;\nend P;\n"}},
       {{13, "Body does not conform to specification.", 2}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *spec = unitOf(units[0]), *body = unitOf(units[1]);
         ASSERT_NE(body, nullptr);
         EXPECT_EQ(spec->kind, AC_PROCEDURE_SPEC);
         EXPECT_EQ(body->kind, AC_PROCEDURE);
         // The link to the spec is made even though the profiles differ: one parameter in the
         // spec, two in the body.
         EXPECT_EQ(specOf(a, body), spec);
       }},
      {"an abstract function declaration",
       nullptr,
       {{"p.ads", "package P is\n  function F return Integer is abstract;\nend P;\n"}},
       {},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &) {
         AcDeclEntity *f = a.decl("P.F");
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->kind, AC_FUNCTION_SPEC);
         // Abstractness is a flag on an ordinary function spec, not a kind of its own.
         EXPECT_TRUE(unitFlag(f, AC_FLAG_ABSTRACT));
       }},
      {"a child procedure of a missing parent",
       nullptr,
       {{"a-b.adb", "procedure A.B is\nbegin\n  null;\nend A.B;\n"}},
       {{12, "Parent unit not found: A", 1}},
       childStillDeclared},
      {"a child procedure of an out-of-date parent",
       [](AdaAnalysis &a) { builtPackage(a, "A")->flags |= 1u << AC_FLAG_EXCLUDED; },
       {{"a-b.adb", "procedure A.B is\nbegin\n  null;\nend A.B;\n"}},
       {{12, "Parent unit for subunit out of date: A", 1}},
       childStillDeclared},
      {"a child procedure of a generic parent, its library spec not generic",
       [](AdaAnalysis &a) { builtGenericPackage(a, "A"); },
       {{"a-b.adb", "procedure A.B is\nbegin\n  null;\nend A.B;\n"}},
       {{13, "Parent unit not valid: A", 1}},
       childStillDeclared},
      {"a procedure subunit of a missing parent",
       nullptr,
       {{"p-q.adb", "separate (P)\nprocedure Q is\n  R : constant := 1;\nbegin\n  null;\nend Q;\n"}},
       {{12, "Parent unit not found: P", 2}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *q = unitOf(units[0]);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->kind, AC_PROCEDURE);
       }},
      {"a procedure subunit whose parent has no stub of it",
       [](AdaAnalysis &a) { builtPackage(a, "P", true); },
       {{"p-q.adb", "separate (P)\nprocedure Q is\nbegin\n  null;\nend Q;\n"}},
       {{12, "Stub for subunit not found: Q", 2}},
       [](AdaAnalysis &, const std::vector<ASYMHandle> &units) {
         // Here P exists in the library but declares no stub Q, so the message names the subunit,
         // where the row before names the parent.
         AcDeclEntity *q = unitOf(units[0]);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(q->kind, AC_PROCEDURE);
       }},
      {"nested bodies: a second body, a body without spec, a stub",
       nullptr,
       {{"main.adb", "procedure Main is\n  procedure R;\n  procedure R is begin null; end R;\n"
                     "  procedure R is begin null; end R;\n  procedure T is begin null; end T;\n"
                     "  procedure U is separate;\nbegin\n  null;\nend Main;\n"}},
       {{13, "Body of subprogram already declared.", 4}},
       [](AdaAnalysis &a, const std::vector<ASYMHandle> &units) {
         AcDeclEntity *main = unitOf(units[0]);
         const std::vector<AcDeclEntity *> r = declaredIn(main, "R");
         ASSERT_EQ(r.size(), 3u);
         EXPECT_EQ(specOf(a, r[1]), r[0]);
         EXPECT_EQ(specOf(a, r[2]), nullptr);
         const std::vector<AcDeclEntity *> t = declaredIn(main, "T");
         ASSERT_EQ(t.size(), 1u);
         EXPECT_EQ(t[0]->kind, AC_PROCEDURE);
         EXPECT_EQ(specOf(a, t[0]), nullptr);
         const std::vector<AcDeclEntity *> u = declaredIn(main, "U");
         ASSERT_EQ(u.size(), 1u);
         EXPECT_EQ(u[0]->kind, AC_PROCEDURE_STUB);
         // The stub also marks the unit around it, so the flag is looked for on Main and not on U.
         EXPECT_TRUE(unitFlag(main, AC_FLAG_HAS_STUBS));
       }},
  };
  return table;
}

class Subprograms : public testing::TestWithParam<UnitRowParam> {};

TEST_P(Subprograms, Row) { runUnitRow(rows()[std::get<0>(GetParam())], std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Rows, Subprograms, unitRowsOnBothStandards(rows().size()), unitRowName);

// The actions called as the parser calls them, in a package Pkg of the builders.
struct Actions : testing::Test {
  // The order of these members matters: the references below are taken from a, pkg is built
  // through m, and hpkg needs both s and pkg.
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  // Hides the namespace for plain uses only: std.integer is this member, while std::vector still
  // finds the namespace, because a name before :: is looked up among namespaces and types.
  const AdaStandard &std = m.standard();
  AcDeclEntity *pkg = m.packageSpec(m.unit(a.path("pkg.ads").c_str()), "Pkg", {1, 9});
  ASYMHandle hpkg = s.unit(pkg, ASYM_PACKAGE_SPEC);

  // Neither call names the fixture's analysis, so what they clear is shared between tests and
  // would reach the next one. A destructor's body runs before the members are destroyed, so the
  // cache goes while a still exists.
  ~Actions() override {
    expErrClear();
    asymLookupCacheFree();
  }
  // Columns rise by 2 from 6, so two names stand at 6 and 8 on the same line. With no texts the
  // result is an empty list, not a null one, and the test of heads without a unit name relies on
  // that difference.
  static LsList *names(std::initializer_list<const char *> texts, uint32_t line = 5) {
    LsList *list = nullptr;
    expStringRefListCreate(&list);
    uint16_t column = 4;
    for (const char *text : texts) expStringRefListAdd(list, LS_LAST, expStringRefCreate(text, line, column += 2));
    return list;
  }
  // One with clause for the name Gone. The clause takes a list of names and each name is itself a
  // list of strings, hence the two levels.
  LsList *contextItems() {
    LsList *items = nullptr;
    expContextItemListCreate(&items);
    LsList *withed = nullptr;
    expListCreate(&withed);
    expListAdd(withed, LS_LAST, names({"Gone"}, 1));
    expContextItemWith(items, withed);
    return items;
  }
  // Made from a handle instead of a text, so no lookup comes between: a test can pass any symbol
  // as the mark, even one that is no type.
  ExpNode *typeMark(ASYMHandle context, ASYMHandle type) {
    return reinterpret_cast<ExpNode *>(rslvCreateNameFromHandle(context, 6, 20, type));
  }
  // Looks in the given scope and reduces the result to whether anything was found. The count is
  // read before the list is destroyed.
  bool hasSymbol(ASYMHandle scope, const char *name) {
    LsList *found = nullptr;
    asymLookupInScope(scope, name, ASYMHandle{}, &found);
    const bool any = lsCount(found) > 0;
    lsDestroy(found);
    return any;
  }
};

TEST_F(Actions, AnOperatorDeclaredWithoutSourceIsNoSourceHomograph) {
  ASYMHandle star{};
  // Declares a predefined operator in Pkg with no source text behind it; the function written by
  // the user then follows under the same name.
  ASSERT_EQ(expImplicitFunctionD(hpkg, "\"*\"", std.integer, std.integer, a.standard.integer, 3, 4, &star), 0);
  ASSERT_NE(star.declaration, nullptr);
  EXPECT_EQ(star.declaration->kind, AC_PREDEF_OP);
  ASYMHandle mine{};
  ASSERT_EQ(expFunctionDesignator(hpkg, names({"\"*\""}), nullptr, nullptr, nullptr, nullptr, 0, 0, &mine), 0);
  ASSERT_NE(mine.declaration, nullptr);
  EXPECT_STREQ(mine.declaration->name, "*");
  // Neither side is flagged, unlike the two "+" functions of the first row, which both come from
  // source.
  EXPECT_FALSE(unitFlag(mine.declaration, AC_FLAG_REDECLARED));
  EXPECT_FALSE(unitFlag(star.declaration, AC_FLAG_REDECLARED));
}

TEST_F(Actions, SubprogramHeadsInsideASubprogramDeclaration) {
  AcDeclEntity *spec = m.procedureSpec(pkg, "Decl", {2, 13});
  const ASYMHandle hspec = s.scope(hpkg, spec, ASYM_PROCEDURE);
  AcDeclEntity *g = m.generic(pkg, {3, 3});
  AcDeclEntity *gen = m.procedureSpec(g, "Gen", {4, 13});
  m.closeFormals(g);
  const ASYMHandle hgen = s.scope(hpkg, gen, ASYM_PROCEDURE);
  struct Case {
    ASYMHandle context;
    bool function;
    // Only a function inside the generic procedure is accepted. That case has to come after the
    // refused procedure in the same declaration: its Inner stays declared there, and the refused
    // case expects to count none.
    int code;
  } cases[] = {{hspec, false, 124}, {hspec, true, 124}, {hgen, false, 124}, {hgen, true, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.context.declaration == gen ? "generic " : "plain ")
                                    << (c.function ? "function" : "procedure"));
    ASYMHandle out{};
    const int code = c.function
                         ? expFunctionDesignator(c.context, names({"Inner"}), nullptr, nullptr, nullptr, nullptr, 0, 0, &out)
                         : expProcedureId(c.context, names({"Inner"}), nullptr, nullptr, 0, 0, &out);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(declaredIn(c.context.declaration, "Inner").size(), c.code == 0 ? 1u : 0u);
    // A refused head must leave nothing behind: no declaration of Inner and a null handle. An
    // accepted one gives exactly one declaration and a handle that is set.
    EXPECT_EQ(asymHandleIsNull(out), c.code != 0);
    expErrClear();
  }
}

TEST_F(Actions, DesignatorsWrittenAsNames) {
  // The equality operators of Integer have to exist first, otherwise the operator symbol below
  // would have nothing to resolve to. The symbol goes in as "/=" and comes out with the text =.
  asymDeclareEqualityOps(a.standard.integer);
  ExpNode *op = nullptr, *out = nullptr;
  ASSERT_EQ(expNameOpSymbol(hpkg, 7, 10, "\"/=\"", &op), 0);
  ASSERT_EQ(expDesignator(op, &out), 0);
  ASSERT_NE(out, nullptr);
  RslvName *resolved = reinterpret_cast<RslvName *>(out);
  EXPECT_STREQ(resolved->text, "=");
  EXPECT_NE(resolved->kind, 9);
  rslvFreeName(resolved);
  out = reinterpret_cast<ExpNode *>(&out);  // cleared by the action
  // No Plain is declared, so the name cannot be resolved: code 105, with the name as the error
  // text. The pointer set just above is not null, so a null afterwards can only come from the
  // action.
  EXPECT_EQ(expDesignator(reinterpret_cast<ExpNode *>(rslvCreateNameSimN("Plain", hpkg, 7, 12)), &out), 105);
  EXPECT_STREQ(expErrText(), "Plain");
  EXPECT_EQ(out, nullptr);
  // A missing designator is no error: code 0 and no result.
  EXPECT_EQ(expDesignator(nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
}

// The extra symbol is expected for a result that is a task type and for one that is an access type
// to a task. Its name starts with a digit, which no Ada identifier can, so it never meets a
// declared name.
TEST_F(Actions, AFunctionReturningATaskGetsItsImplicitObject) {
  AcDeclEntity *task = m.taskSpec(pkg, "Worker", true, {2, 13});
  const ASYMHandle htask = s.scope(hpkg, task, ASYM_TASK_TYPE);
  AcDeclEntity *access = m.accessType(pkg, "Worker_Ref", task, {3, 9});
  const ASYMHandle haccess = s.symbol(hpkg, access, ASYM_TYPE);
  AcDeclEntity *accessFunction = m.accessFunctionType(pkg, "Maker", std.integer, {4, 9});
  const ASYMHandle hmaker = s.scope(hpkg, accessFunction, ASYM_ACCESS_FUNCTION);
  struct Case {
    const char *function;
    ASYMHandle result;
  } cases[] = {{"Make", htask}, {"Make_Ref", haccess}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.function);
    ASYMHandle f{};
    ASSERT_EQ(expFunctionDesignator(hpkg, names({c.function}), nullptr, nullptr, nullptr, nullptr, 0, 0, &f), 0);
    EXPECT_EQ(expFunctionReturnType(f, ASYMHandle{}, typeMark(f, c.result)), 0);
    EXPECT_TRUE(hasSymbol(f, "1implicit_task_object"));
  }
  // With an access-to-function type as second argument the mark is that type's result, not a
  // function's. The same task type then adds no object, neither in the type's scope nor in Pkg.
  EXPECT_EQ(expFunctionReturnType(hpkg, hmaker, typeMark(hpkg, htask)), 0);
  EXPECT_FALSE(hasSymbol(hmaker, "1implicit_task_object"));
  EXPECT_FALSE(hasSymbol(hpkg, "1implicit_task_object"));
  // A result mark that is no type.
  ASYMHandle f{};
  ASSERT_EQ(expFunctionDesignator(hpkg, names({"Bad"}), nullptr, nullptr, nullptr, nullptr, 0, 0, &f), 0);
  // The function's own handle serves as its result mark; it is no type, so the code is 117 and the
  // error text its name.
  EXPECT_EQ(expFunctionReturnType(f, ASYMHandle{}, typeMark(f, f)), 117);
  EXPECT_STREQ(expErrText(), "Bad");
}

TEST_F(Actions, NoUnitNameLeavesTheContextAndFreesTheLists) {
  // Four kinds of unit head that share one rule for a missing name. Each lambda builds its context
  // items and parent name anew for every call, since the lists are handed over and not freed here.
  const std::function<int(LsList *, ASYMHandle *)> heads[] = {
      [&](LsList *n, ASYMHandle *out) {
        return expProcedureId(hpkg, n, contextItems(), names({"P"}), 0, 0, out);
      },
      [&](LsList *n, ASYMHandle *out) {
        return expFunctionDesignator(hpkg, n, nullptr, nullptr, contextItems(), names({"P"}), 0, 0, out);
      },
      [&](LsList *n, ASYMHandle *out) { return expPackageSpec(hpkg, n, contextItems(), 0, 0, out); },
      [&](LsList *n, ASYMHandle *out) { return expPackageBody(hpkg, n, contextItems(), names({"P"}), out); },
  };
  for (const auto &head : heads) {
    // Missing in both forms, a null list and an empty one. The braces are evaluated again for each
    // head, so no empty list is passed twice. The cast gives both elements one type, which the
    // loop needs.
    for (LsList *name : {static_cast<LsList *>(nullptr), names({})}) {
      ASYMHandle out{};
      EXPECT_EQ(head(name, &out), 0);
      // The result is the context itself, declaration and symbol alike, and not a null handle,
      // although the code is 0.
      EXPECT_EQ(out.declaration, pkg);
      EXPECT_EQ(out.symbol, hpkg.symbol);
    }
  }
}

// The generic part that a generic declaration opens (as its start makes it: the part below the
// current declaration, a scope without symbol) becomes the unit whose head follows.
TEST_F(Actions, GenericUnitsTakeTheirGenericPartsPlace) {
  AcDeclEntity *part = nullptr;
  ASSERT_EQ(acGeneric(a.al, pkg, &part), 0);
  ASYMHandle hpart{};
  ASSERT_EQ(asymBlockScopeAdd(hpkg, part, &hpart), 0);
  ASYMHandle gen{};
  ASSERT_EQ(expProcedureId(hpart, names({"Gen"}), nullptr, nullptr, 0, 0, &gen), 0);
  // No second declaration is made: the part opened above is itself renamed, given its kind and
  // marked generic.
  EXPECT_EQ(gen.declaration, part);
  EXPECT_EQ(part->kind, AC_PROCEDURE);
  EXPECT_STREQ(part->name, "Gen");
  EXPECT_TRUE(unitFlag(part, AC_FLAG_GENERIC));
  // Gen stands directly in Pkg, exactly once, and its symbol goes into Pkg's scope, not into the
  // part's scope it was called with.
  EXPECT_EQ(declaredIn(pkg, "Gen"), std::vector<AcDeclEntity *>{part});
  EXPECT_TRUE(hasSymbol(hpkg, "Gen"));
  EXPECT_EQ(a.parseCounts, std::vector<AdaParseCount>{});  // nested: no unit of its own
  // At library level, in a compilation's placeholder: the generic package is a library unit.
  ASYMHandle compilation{}, placeholder{};
  expCompilation(a.library, a.path("gp.ads").c_str(), &compilation);
  ASSERT_EQ(expCompUnit(compilation, &placeholder), 0);
  AcDeclEntity *libraryPart = nullptr;
  // The same two steps as above, with the compilation's placeholder in the place of Pkg.
  ASSERT_EQ(acGeneric(a.al, placeholder.declaration, &libraryPart), 0);
  ASYMHandle hlibraryPart{};
  ASSERT_EQ(asymBlockScopeAdd(placeholder, libraryPart, &hlibraryPart), 0);
  ASYMHandle gp{};
  ASSERT_EQ(expPackageSpec(hlibraryPart, names({"GP"}, 2), nullptr, 0, 0, &gp), 0);
  EXPECT_EQ(gp.declaration, libraryPart);
  EXPECT_EQ(libraryPart->kind, AC_PACKAGE_SPEC);
  // A library unit is counted once, under its own name and with an empty parent, and the record
  // points at the reused part.
  ASSERT_EQ(a.parseCounts.size(), 1u);
  const AdaParseCount &count = a.parseCounts[0];
  EXPECT_EQ(std::make_tuple(count.name, count.parent, count.keyKind, count.unit),
            std::make_tuple(std::string("GP"), std::string(), 3, libraryPart));
  ASYMHandle found{};
  EXPECT_EQ(asymLookupLibUnit("GP", 1, &found, nullptr), 0);
  EXPECT_EQ(found.declaration, libraryPart);
  // The same name is refused when the second argument is 0: the unit found is generic, and only
  // the call with 1 accepts it.
  EXPECT_EQ(asymLookupLibUnit("GP", 0, &found, nullptr), ASYM_ERR_NOT_PACKAGE);
  // Drops the error the last lookup left on purpose, before the compilation is closed; the
  // fixture's destructor does not make this call.
  asymErrClear();
  expFileEnd(compilation);
}

}  // namespace
