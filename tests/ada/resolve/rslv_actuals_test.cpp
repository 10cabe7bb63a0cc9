// Calls matched to their formals: positional and named actuals, defaults, out and in out actuals
// with their references retyped, what a call records (call, association and literal references,
// formal/actual links), call names with one candidate left, entry family indices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Drives calls through rslvResolveParams and rslvResolveCallName and checks three results: the
// return code with its error text, the resolution handed back, and the log of the semantic
// analysis's double. Each case builds a call name and an actuals list, resolves them, inspects the
// outcome and then frees resolution, list and name. The log is cleared before a call whose entries
// are compared, because the fixture's double collects them across the whole test. Resolver
// switches such as unknown entities and call matching are turned back on after use, since they
// outlast a single call.
struct Actuals : ResolveFixture {
  // A value denoting an entity (with a prefix when it is a component), carrying one reference.
  RslvExpr *denoting(const char *text, ASYMHandle entity, AcDeclEntity *type, ASYMHandle prefix = {}) {
    // The single reference targets the entity's own declaration; it is the one that the out and in
    // out cases expect to see retyped.
    return rslvCreateExprResolved(memString(text, "test"),
                                  rslvCreateResolved(type, entity, prefix, nullptr, m.ref(p, entity.declaration), 4,
                                                     0.0),
                                  hp);
  }
  // The callee sits in the resolution's entity with no type, and matching goes by it rather than
  // by the text: the case for G below is still written F. The position 5:3 reappears in the log
  // entries of the call.
  RslvName *callOf(const char *text, ASYMHandle callee) {
    return rslvCreateNameResolved(text, hp, 5, 3, rslvCreateResolved(nullptr, callee, rslv_NullHandle, nullptr,
                                                                    nullptr, 4, 0.0));
  }
  bool called() {
    // rfind with start 0 can match only at the beginning, so this is a prefix test on the
    // service's name.
    for (const std::string &entry : dec.log)
      if (entry.rfind("decCallRef", 0) == 0) return true;
    return false;
  }
};

TEST_F(Actuals, ActualsAgainstFormals) {
  ASYMHandle f = procedure("F", {{"X", std.integer}, {"Y", std.integer}});
  ASYMHandle g = procedure("G", {{"X", std.integer, 2, true}});
  const struct {
    const char *what;
    ASYMHandle callee;
    // A factory rather than a ready list, since resolution works on the aggregate and each case
    // frees its own.
    std::function<RslvAggr *()> make;
    int code;
    // For 109 and 110 the expected text is the whole actuals list as written; for 111 and 113 it
    // is just the formal's name. The pair Y and y counts as one formal named twice, so names are
    // compared without regard to case.
    const char *text;
  } cases[] = {
      {"positional then named", f, [&] { return actuals({{nullptr, lit(1)}, {"Y", lit(2)}}); }, 0, ""},
      {"named then positional", f, [&] { return actuals({{"Y", lit(2)}, {nullptr, lit(1)}}); }, 110, "(Y =>  2, 1)"},
      {"a formal named twice", f, [&] { return actuals({{"Y", lit(1)}, {"y", lit(2)}}); }, 110, "(Y =>  1, y =>  2)"},
      {"a formal the profile lacks", f, [&] { return actuals({{"Z", lit(1)}}); }, 111, "Z"},
      {"more actuals than formals", f, [&] { return actuals({{nullptr, lit(1)}, {nullptr, lit(2)}, {nullptr, lit(3)}}); },
       109, "(1, 2, 3)"},
      {"a formal left without actual", f, [&] { return actuals({{nullptr, lit(1)}}); }, 113, "Y"},
      {"no list, every formal defaulted", g, [&] { return static_cast<RslvAggr *>(nullptr); }, 0, ""},
      {"no list, a formal without default", f, [&] { return static_cast<RslvAggr *>(nullptr); }, 113, "X"},
  };
  for (const auto &c : cases) {
    dec.log.clear();
    RslvName *call = callOf("F", c.callee);
    RslvAggr *a = c.make();
    // Starts non-null on purpose: a failed call has to set the result to null, not merely leave it
    // alone.
    RslvResolved *r = reinterpret_cast<RslvResolved *>(&r);
    EXPECT_EQ(rslvResolveParams(call, a, 0, &r), c.code) << c.what;
    EXPECT_EQ(rslvErrCode(), c.code) << c.what;
    EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    EXPECT_EQ(r != nullptr, c.code == 0) << c.what;
    EXPECT_EQ(called(), c.code == 0) << c.what;  // nothing recorded on an error
    rslvFreeResolved(r);
    rslvFreeAggr(a);
    rslvFreeName(call);
    // The error state outlives the call, and the next case may expect code 0.
    rslvErrClear();
  }

  // An actual that cannot be of its formal's type does not fail the call; it takes that type.
  RslvName *call = callOf("F", f);
  RslvAggr *a = actuals({{nullptr, rslvCreateExprName(rslvCreateNameSimN("Nowhere", hp, 1, 1))}, {nullptr, lit(2)}});
  rslvUnknownEntitiesOff();
  RslvResolved *r = nullptr;
  EXPECT_EQ(rslvResolveParams(call, a, 0, &r), 0);
  // The value of an association is its part2; the first actual is the unresolvable Nowhere, which
  // must now carry Integer, the type of X.
  RslvExpr *first = static_cast<RslvExpr *>(static_cast<RslvCmponAsc *>(a->associations->first->datum)->part2);
  ASSERT_NE(first->resolution, nullptr);
  EXPECT_EQ(first->resolution->type, std.integer);
  rslvUnknownEntitiesOn();
  rslvFreeResolved(r);
  rslvFreeAggr(a);
  rslvFreeName(call);
}

TEST_F(Actuals, OutAndInOutActuals) {
  AcDeclEntity *rec = m.recordType(p, "Rec");
  AcDeclEntity *field = m.component(rec, "Field", std.integer);
  ASYMHandle c = s.symbol(hp, m.constant(p, "C", std.integer), ASYM_OBJECT);
  ASYMHandle v = s.symbol(hp, m.object(p, "V", rec), ASYM_OBJECT);
  ASYMHandle fn = function("Fn", std.integer);
  ASYMHandle put = procedure("Put", {{"O", std.integer, 4}});
  ASYMHandle update = procedure("Update", {{"IO", std.integer, 3}});
  // The component has a declaration but no symbol. The variable it belongs to arrives separately
  // as the prefix V, which is what makes V.Field acceptable for out and in out.
  ASYMHandle component{nullptr, nullptr, field};
  const struct {
    const char *what;
    ASYMHandle callee;
    std::function<RslvExpr *()> actual;
    int code;
    // The last number of the entry tells the modes apart: 0 for the out formal, 1 for the in out
    // one. The constant is refused and the function call is accepted, and neither has its
    // reference retyped.
    const char *logged;  // the retyping of the actual's references, or null for none
    int kind;            // the public kind of the actual's reference afterwards
  } cases[] = {
      {"a constant as out actual", put, [&] { return denoting("C", c, std.integer); }, 112, nullptr, 15},
      {"a component of a variable, out", put, [&] { return denoting("V.Field", component, std.integer, v); }, 0,
       "decRefsSet list/1 0", 1},
      {"a component of a variable, in out", update, [&] { return denoting("V.Field", component, std.integer, v); }, 0,
       "decRefsSet list/1 1", 4},
      {"a function call, in out", update, [&] { return denoting("Fn", fn, std.integer); }, 0, nullptr, 15},
  };
  for (const auto &cs : cases) {
    dec.log.clear();
    RslvName *call = callOf("P", cs.callee);
    RslvExpr *actual = cs.actual();
    // Taken before the call so that the same reference object can be examined afterwards; the
    // change of kind is made in place.
    AcDeclRef *ref = *static_cast<AcDeclRef **>(actual->resolution->references->first->datum);
    RslvAggr *a = actuals({{nullptr, actual}});
    RslvResolved *r = nullptr;
    EXPECT_EQ(rslvResolveParams(call, a, 0, &r), cs.code) << cs.what;
    if (cs.code == 112) {
      EXPECT_STREQ(rslvErrText(), "C") << cs.what;
    }
    const bool retyped = std::find_if(dec.log.begin(), dec.log.end(), [](const std::string &e) {
                           return e.rfind("decRefsSet", 0) == 0;
                         }) != dec.log.end();
    EXPECT_EQ(retyped, cs.logged != nullptr) << cs.what;
    if (cs.logged) {
      EXPECT_NE(std::find(dec.log.begin(), dec.log.end(), cs.logged), dec.log.end()) << cs.what;
    }
    // The expected public kind is put through the model's own reference builder, so both sides are
    // compared in the stored form.
    EXPECT_EQ(ref->kind, m.ref(p, std.integer, cs.kind)->kind) << cs.what;
    rslvFreeResolved(r);
    rslvFreeAggr(a);
    rslvFreeName(call);
    rslvErrClear();
  }
}

TEST_F(Actuals, WhatACallRecords) {
  ASYMHandle f = procedure("F", {{"X", std.integer}, {"Y", std.integer}});
  AcDeclEntity *y = nullptr;
  LsList *params = nullptr;
  asymParamList(f, &params);
  // Positions count from 1, so 2 yields the declaration of Y.
  asymParamAtPosition(params, 2, nullptr, &y, nullptr, nullptr, nullptr, nullptr);
  for (int links : {1, 0}) {
    // A new object for each pass: a link stored on the first pass would otherwise still be found
    // when linking is off.
    ASYMHandle obj = s.symbol(hp, m.object(p, links ? "Linked" : "Unlinked", std.integer), ASYM_OBJECT);
    dec.log.clear();
    dec.linkParams = links;
    RslvName *call = callOf("Q.F", f);
    RslvAggr *a = actuals({{nullptr, lit(1)}, {"Y", denoting("Obj", obj, std.integer)}});
    RslvResolved *r = nullptr;
    ASSERT_EQ(rslvResolveParams(call, a, 1, &r), 0);
    // The comparison covers order as well as content. The literal 1 brings no references, hence
    // list/0 for X, while Obj brings one, hence list/1 for Y. The written name Y is recorded at
    // 9:4 before its link. The call comes last, with the 1 passed to rslvResolveParams and the
    // prefix Q split from Q.F. The log is the same for both settings; only the stored relation
    // differs.
    EXPECT_EQ(dec.log, (std::vector<std::string>{
                           "decParamLinksAdd P P.F.X list/0 5:3",
                           "decRefAdd P P.F.Y 9:4 13",
                           "decParamLinksAdd P P.F.Y list/1 5:3",
                           "decCallRef P F list/2 5:3 1 Q",
                       }))
        << links;
    EXPECT_EQ(ac_DeclRelTarget(obj.declaration, AC_REL_CALL_PARAM_FORMAL) == y, links == 1) << links;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(referenceTargets(r).front(), f.declaration);  // the call comes first
    rslvFreeResolved(r);
    rslvFreeAggr(a);
    rslvFreeName(call);
  }
  dec.linkParams = 0;

  // The implicit function of an enumeration literal records a use of the literal.
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green"});
  LsList *literals = nullptr;
  alEnumLiterals(m.al, color, &literals);
  AcDeclEntity *red = static_cast<AcDeclEntity *>(literals->first->datum);
  alListFree(m.al, literals);
  ASYMHandle colorHandle = s.symbol(hp, color, ASYM_TYPE);
  ASSERT_EQ(asymDeclarePredefFunc(hp, "Red", colorHandle, red), 0);
  LsList *matches = nullptr, *uses = nullptr;
  asymLookupCached(hp, "Red", &matches, &uses);
  ASSERT_EQ(lsCount(matches), 1);
  // The handle is copied out by value before the lists are destroyed, as the datum belongs to the
  // list.
  ASYMHandle redFunction = *static_cast<ASYMHandle *>(matches->first->datum);
  lsDestroy(matches);
  lsDestroy(uses);
  dec.log.clear();
  RslvName *call = callOf("Red", redFunction);
  RslvResolved *r = nullptr;
  ASSERT_EQ(rslvResolveParams(call, nullptr, 0, &r), 0);
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decCallRef P Red null 5:3 0 null", "decRefAdd P P.Color.Red 5:3 3"}));
  // The call name was built with static kind 4, so the 2 comes from resolving the literal.
  EXPECT_EQ(r->staticKind, 2);
  rslvFreeResolved(r);
  rslvFreeName(call);

  // An access-to-subprogram formal: the actual Work'Access is resolved as a target first.
  AcDeclEntity *action = m.incompleteType(p, "Action");
  acTySpecAccessProc(m.al, action, 0, nullptr);
  ASYMHandle run = procedure("Run", {{"A", action}});
  ASYMHandle work = procedure("Work", {});
  LsList *candidates = lsCBNew(lsCBFree);
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(work, nullptr));
  RslvAttr *attribute = rslvCreateAttr(rslvCreateNameSubprogram("Work", hp, 6, 2, nullptr, candidates),
                                       rslvCreateAttrDsgACCESS("Access", 6, 7));
  RslvAggr *a = actuals({{nullptr, rslvCreateExprName(rslvCreateNameAttr(attribute))}});
  dec.log.clear();
  call = callOf("Run", run);
  ASSERT_EQ(rslvResolveParams(call, a, 0, &r), 0);
  // Guards the three indexed reads below. Only the leading entries are fixed: the reference to
  // Work, its change to an access use, then the link to the type Action, with 6:2 taken from Work
  // and not from the attribute at 6:7.
  ASSERT_GE(dec.log.size(), 3u);
  EXPECT_EQ(dec.log[0], "decRefAdd P P.Work 6:2 3");
  EXPECT_EQ(dec.log[1], "decRefCallAccess P list/1");
  EXPECT_EQ(dec.log[2], "decAccessAttrTypedAdd P P.Work P.Action 6:2");
  rslvFreeResolved(r);
  rslvFreeAggr(a);
  rslvFreeName(call);
}

TEST_F(Actuals, SingleCandidatesAndEntryFamilies) {
  ASYMHandle first = function("F", std.integer, std.integer);
  ASYMHandle second = function("F", std.integer, std.integer);
  ASYMHandle other = function("F", std.boolean, std.boolean);
  // Hides the fixture's helper of the same name to fix the text F and the position 4:8, hence the
  // qualified call inside.
  auto overloaded = [&](std::initializer_list<ASYMHandle> symbols) { return ResolveFixture::overloaded("F", symbols, 4, 8); };
  // Two homographs: the later one goes, the call is recorded for the first.
  RslvName *n = overloaded({first, second});
  EXPECT_EQ(rslvResolveCallName(n), 0);
  EXPECT_EQ(n->resolution->entity.declaration, first.declaration);
  EXPECT_EQ(dec.log.back(), "decCallRef P F null 4:8 0 null");
  rslvFreeName(n);
  // With matching off, the same two homographs still resolve, but a plain reference is recorded
  // instead of a call.
  rslvCallMatchOff();
  n = overloaded({first, second});
  EXPECT_EQ(rslvResolveCallName(n), 0);
  EXPECT_EQ(dec.log.back(), "decRefAdd P P.F 4:8 3");
  rslvFreeName(n);
  rslvCallMatchOn();
  // The Integer and Boolean profiles differ, so neither candidate drops out. Code 103 is only
  // returned: the error state stays 0 and the name stays unresolved.
  n = overloaded({first, other});
  EXPECT_EQ(rslvResolveCallName(n), 103);
  EXPECT_EQ(rslvErrCode(), 0);
  EXPECT_EQ(n->resolution, nullptr);
  rslvFreeName(n);

  // E(3): the index resolved to the family's index type, the candidate marked.
  AcDeclEntity *task = m.taskSpec(p, "Server");
  AcDeclEntity *family = m.entry(task, "Serve");
  m.run.relate(family, AC_REL_INDEX_TYPE, std.integer);
  // The entry is known by its declaration alone; the index type is found through the relation
  // added above.
  ASYMHandle entry{nullptr, nullptr, family};
  LsList *candidates = lsCBNew(lsCBFree);
  lsAdd(candidates, LS_LAST, rslvCreateSubprogram(entry, nullptr));
  n = rslvCreateNameSubprogram("Serve", hp, 1, 1, nullptr, candidates);
  LsList *l = rslvCmponAscListNew();
  // Kept by pointer because the resolved type and value are read from this very expression; the
  // aggregate holds it, so the checks come before rslvFreeAggr.
  RslvExpr *three = lit(3);
  lsAdd(l, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, three));
  RslvAggr *a = rslvCreateAggr(nullptr, l);
  EXPECT_EQ(rslvResolveEntryFamilyIndex(n, a, nullptr), 0);
  EXPECT_EQ(three->resolution->type, std.integer);
  EXPECT_EQ(three->resolution->staticValue, 3.0);
  // The mark is the candidate's name field pointing back at n.
  EXPECT_EQ(static_cast<RslvSubprogram *>(candidates->first->datum)->name, n);
  rslvFreeAggr(a);
  rslvFreeName(n);

  EXPECT_EQ(rslvGenInstanCheck(hp, nullptr), 0);
}

}  // namespace
