// name(...) built by the actions in the parser's order: indexed components, slices, conversions,
// calls of one or several candidates (also of a function's result, of an entry family, through an
// operator symbol or an access-to-subprogram value), dispatching calls, and what each records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ada/resolve/resolve_services.h"
#include "tests/ada/semantics/calls_fixture.h"

namespace {

using Refs = std::vector<std::string>;

// Entities, handles and the builders name, primary, list, taken and refsFrom are taken from
// CallsFixture; only the call of the action is added here. The code of the action is returned and
// the built name goes to out, so a test can hand both to taken and compare them as one NameResult.
struct Calls : CallsFixture {
  // prefix(list) through the grammar's action.
  int indexed(ExpNode *prefix, ExpNode *aggregate, ExpNode **out) { return expNameIdxedCmpon(prefix, aggregate, out); }
};

// The rows hold lambdas rather than nodes, because building a name already records references and
// the action takes its operands over. A conversion shows how the records change: T is recorded
// when the prefix is built, and the action turns that reference into "Ada Ref Convert", while the
// failing Inc row still shows the plain "Ada Ref". The operator row ends in 5, the value folded
// from 2 + 3.
TEST_F(Calls, IndexedComponentsSlicesConversionsAndCallsByTheirPrefix) {
  const struct {
    const char *what;
    std::function<ExpNode *()> prefix;
    std::function<ExpNode *()> aggregate;
    NameResult expected;
    const AcDeclEntity *scope;
    Refs refs;  // recorded by the prefix and the action
  } cases[] = {
      {"an array object's indexed component", [&] { return name("Arr_X"); }, [&] { return list({literal("1")}); },
       {0, "", 1, "Arr_X(1)", true, 4, 0}, p, {"Ada Use P.Arr_X 30:4"}},
      {"an index too many", [&] { return name("Arr_X"); },
       [&] { return list({literal("1"), literal("2"), literal("3")}); }, {127, "(1, 2, 3)", 0, "", false, 0, 0}, p,
       {"Ada Use P.Arr_X 30:4"}},
      {"a slice", [&] { return name("Arr_X"); }, [&] { return list({range(literal("1"), literal("2"))}); },
       {0, "", 1, "Arr_X(1 .. 2)", true, 4, 0}, p, {"Ada Use P.Arr_X 30:4"}},
      {"a type conversion", [&] { return name("T"); }, [&] { return list({primary("X")}); },
       {0, "", 1, "T(X)", true, 4, 0}, p, {"Ada Ref Convert P.T 30:4", "Ada Use P.X 30:4"}},
      {"a conversion to an incomplete type", [&] { return name("Inc"); }, [&] { return list({primary("X")}); },
       {143, "Inc", 0, "", false, 0, 0}, p, {"Ada Ref P.Inc 30:4", "Ada Use P.X 30:4"}},
      {"the only candidate, no fitting profile: the list dropped", [&] { return name("H"); },
       [&] { return list({literal("5")}); }, {0, "", 2, "H", true, 4, 0}, p, {"Ada Call P.H 30:4"}},
      {"the only candidate and an actual nothing declares", [&] { return name("H"); },
       [&] { return list({primary("Undefined_Thing")}); }, {0, "", 2, "H", true, 4, 0}, p,
       {"Ada Ref Undefined_Thing 30:4", "Ada Call P.H 30:4"}},
      {"a function without parameters indexed", [&] { return name("G"); }, [&] { return list({literal("1")}); },
       {0, "", 1, "G(1)", true, 4, 0}, p, {"Ada Call P.G 30:4"}},
      {"a function without parameters sliced", [&] { return name("G"); },
       [&] { return list({range(literal("1"), literal("2"))}); }, {0, "", 1, "G(1 .. 2)", true, 4, 0}, p,
       {"Ada Call P.G 30:4"}},
      {"a plain entry called", [&] { return name("E2", false, hTask); }, [&] { return list({primary("Y", hTask)}); },
       {0, "", 1, "E2(Y)", true, 4, 0}, task, {"Ada Use P.TT.Y 30:4", "Ada Call P.TT.E2 30:4"}},
      {"an operator symbol called with static actuals", [&] { return name("\"+\""); },
       [&] { return list({literal("2"), literal("3")}); }, {0, "", 1, "\"+\"(2, 3)", true, 3, 5}, p, {}},
      {"an unresolved simple name", [&] { return unresolved("Nowhere"); }, [&] { return list({literal("1")}); },
       {105, "Nowhere", 0, "", false, 0, 0}, p, {}},
      {"no candidate takes the list", [&] { return name("Q"); }, [&] { return list({literal("1"), literal("2")}); },
       {110, "(1, 2)", 0, "", false, 0, 0}, p, {}},
      {"a null list: a call without parameters", [&] { return name("H"); }, [] { return nullptr; },
       {0, "", 2, "H", true, 4, 0}, p, {"Ada Call P.H 30:4"}},
      {"an empty list: a call without parameters", [&] { return name("H"); }, [&] { return list({}); },
       {0, "", 2, "H", true, 4, 0}, p, {"Ada Call P.H 30:4"}},
      {"a null list after a prefix already called", [&] { return name("P1"); }, [] { return nullptr; },
       {0, "", 0, "", false, 0, 0}, p, {"Ada Call P.P1 30:4"}},
      {"a null prefix", [] { return nullptr; }, [&] { return list({literal("1")}); }, {0, "", 0, "", false, 0, 0}, p,
       {}},
  };
  // The prefix is built before the list, and both before the action runs. A call is recorded only
  // once the list is known, which is why E2(Y) expects the use of Y ahead of the call of E2.
  for (const auto &c : cases) {
    // Counted before the prefix is built, so that the prefix's own reference belongs to the row.
    // The scope differs by row: names looked up in the task record there, not in P.
    const size_t before = refCount(c.scope);
    ExpNode *prefix = c.prefix();
    ExpNode *aggregate = c.aggregate();
    // Preset to an address that is no node. In the rows that expect no name the action has to
    // store null itself; leaving out untouched would not pass for an empty result.
    ExpNode *out = reinterpret_cast<ExpNode *>(&out);
    const int code = indexed(prefix, aggregate, &out);
    EXPECT_EQ(taken(code, out), c.expected) << c.what;
    EXPECT_EQ(refsFrom(c.scope, before), c.refs) << c.what;
  }
}

// F(1) can be the call of the F that takes an Integer, or the parameterless F called and its array
// result indexed by 1. The action cannot decide between them, so it succeeds with a name of kind 3
// that carries the types of both readings.
TEST_F(Calls, TwoReadingsOfFStayForTheExpectedTypeToChoose) {
  ExpNode *out = nullptr;
  ASSERT_EQ(indexed(name("F"), list({literal("1")}), &out), 0);
  auto *n = reinterpret_cast<RslvName *>(out);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 3);
  EXPECT_STREQ(n->text, "F(1)");
  std::vector<AcDeclEntity *> types;
  // Each list element's datum points to a stored declaration pointer, hence the extra dereference.
  for (LsElement *e = n->possibleTypes->first; e; e = e->next) types.push_back(*static_cast<AcDeclEntity **>(e->datum));
  // Both vectors are sorted by address, so the comparison does not depend on the order in which
  // the readings were collected.
  std::sort(types.begin(), types.end());
  std::vector<AcDeclEntity *> expected{std.integer, std.boolean};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(types, expected) << "the call's and the element's";
  // An expected Integer chooses.
  RslvExpr *e = rslvCreateExprName(n);
  // Integer fits only the call; the indexed reading yields Boolean. The resolution that was open
  // before is therefore set afterwards. The name n is now part of e and is not freed on its own.
  EXPECT_EQ(rslvResolveExprToType(e, std.integer), 0);
  EXPECT_NE(e->resolution, nullptr);
  rslvFreeExpr(e);
}

// An actual that names an unknown entity fits no formal by its type: among homographs, the one whose
// profile takes the list is called, and the call is recorded rather than reported.
TEST_F(Calls, AnUnknownActualAmongHomographsCallsTheOneThatTakesTheList) {
  const size_t before = refCount(p);
  ExpNode *out = nullptr;
  const int code = indexed(name("F"), list({primary("Undefined_Thing")}), &out);
  auto *n = reinterpret_cast<RslvName *>(out);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(n->resolution, nullptr);
  // Checked by declaration and not by long name, since both homographs are called P.F and the
  // recorded reference could not tell them apart.
  EXPECT_EQ(n->resolution->entity.declaration, fInteger) << "the F with a parameter, not F return Flags";
  EXPECT_EQ(taken(code, out), (NameResult{0, "", 1, "F(Undefined_Thing)", true, 4, 0}));
  EXPECT_EQ(refsFrom(p, before), (Refs{"Ada Ref Undefined_Thing 30:4", "Ada Call P.F 30:4"}));
  // Where a homograph takes the list by its types, the unknown actual changes nothing: Q (two
  // homographs of one and two parameters) still takes no list of three.
  const size_t later = refCount(p);
  // Three actuals exceed both profiles of Q, so the tolerance for an unknown actual has no
  // candidate to pick. The result is 110 with the list as its text, and no call is recorded.
  const int tooMany = indexed(name("Q"), list({primary("Undefined_Other"), literal("1"), literal("2")}), &out);
  EXPECT_EQ(taken(tooMany, out), (NameResult{110, "(Undefined_Other, 1, 2)", 0, "", false, 0, 0}));
  // The reference to the unknown actual was made when the list was built and stays although the
  // call failed.
  EXPECT_EQ(refsFrom(p, later), (Refs{"Ada Ref Undefined_Other 30:4"}));
}

// E(3)(Y) arrives as two applications of the same action: the first list is the family index, the
// second the entry's parameters. The call of E is recorded after the use of Y, so it belongs to
// the second step; after E(3) alone the name is merely still callable.
TEST_F(Calls, AnEntryFamilyTakesItsIndexThenItsParameters) {
  const size_t before = refCount(task);
  ExpNode *first = nullptr, *out = nullptr;
  ASSERT_EQ(indexed(name("E", false, hTask), list({literal("3")}), &first), 0);
  auto *n = reinterpret_cast<RslvName *>(first);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 2) << "still a call";
  EXPECT_STREQ(n->text, "E(3)");
  const int code = indexed(first, list({primary("Y", hTask)}), &out);
  EXPECT_EQ(taken(code, out), (NameResult{0, "", 1, "E(3)(Y)", true, 4, 0}));
  EXPECT_EQ(refsFrom(task, before), (Refs{"Ada Use P.TT.Y 30:4", "Ada Call P.TT.E 30:4"}));
}

// The profile is matched as in a plain call, and only the reference kind differs: "Ada Call
// Dispatch" instead of "Ada Call". Its target is still P.Draw, the primitive operation named in
// the source. References are counted in inner because both names are looked up there.
TEST_F(Calls, ADispatchingCallKeepsThePrimitiveOperation) {
  const size_t before = refCount(inner);
  ExpNode *out = nullptr;
  const int code = indexed(name("Draw", false, hInner), list({primary("C", hInner)}), &out);
  EXPECT_EQ(taken(code, out), (NameResult{0, "", 1, "Draw(C)", true, 4, 0}));
  EXPECT_EQ(refsFrom(inner, before), (Refs{"Ada Use P.C 30:4", "Ada Call Dispatch P.Draw 30:4"}));
}

// The result of Get_Action(1) designates a procedure, so the finished call must stay open for one
// more list. Kind 2 after the first step marks this, and the second list is then matched against
// the designated profile and not against Get_Action's own.
TEST_F(Calls, ACallYieldingAnAccessToSubprogramIsCalledAgain) {
  ExpNode *first = nullptr, *out = nullptr;
  ASSERT_EQ(indexed(name("Get_Action"), list({literal("1")}), &first), 0);
  auto *n = reinterpret_cast<RslvName *>(first);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->kind, 2) << "matched again as a callable";
  const int code = indexed(first, list({primary("X")}), &out);
  const NameResult r = taken(code, out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "Get_Action(1)(X)");
  EXPECT_TRUE(r.resolved) << "the second list is the designated procedure's parameters";
}

// The resolver rebuilds an indexed name through the action and keeps its parts when that fails.
TEST_F(Calls, TheResolversRebuildingReachesTheAction) {
  const AdaResolveServices *services = adaResolveServices();
  RslvName *out = nullptr;
  auto *prefix = reinterpret_cast<RslvName *>(name("Arr_X"));
  auto *aggregate = reinterpret_cast<RslvAggr *>(list({literal("1")}));
  // On success the action takes prefix and aggregate over, so only out is freed. On failure, as
  // with Q(1, 2) below, out is null and both parts remain with the caller, who still needs them as
  // they were.
  ASSERT_EQ(services->expNameIdxedCmpon(prefix, aggregate, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out->text, "Arr_X(1)");
  rslvFreeName(out);
  prefix = reinterpret_cast<RslvName *>(name("Q"));
  aggregate = reinterpret_cast<RslvAggr *>(list({literal("1"), literal("2")}));
  EXPECT_NE(services->expNameIdxedCmpon(prefix, aggregate, &out), 0);
  EXPECT_EQ(out, nullptr);
  rslvFreeName(prefix);  // still the caller's
  rslvFreeAggr(aggregate);
  // The failed rebuilding leaves its error set; it is cleared here so that it does not reach the
  // next test.
  expErrClear();
}

// The same through the parser: the call of the F that takes one parameter is what the database
// shows, and no message blames the call.
TEST(ParsedCalls, AnUnknownActualAmongHomographs) {
  AdaAnalysis a;
  a.parse({{"p.adb",
            "procedure P is\n"
            "   type Vec is array (Integer range 1 .. 3) of Boolean;\n"
            "   function F (I : Integer) return Integer is begin return I; end F;\n"
            "   function F return Vec is begin return (others => False); end F;\n"
            "   N : Integer;\n"
            "begin\n"
            "   N := F (Undefined_Thing);\n"
            "end P;\n"}});
  for (const AdaMessage &m : adaSemanticMessages(a)) EXPECT_EQ(m.text.find("Undefined_Thing"), std::string::npos) << m;
  a.write();
  std::vector<AdaDbRef> calls;
  for (const AdaDbRef &r : dbRefs("P", "Ada Call"))
    if (r.line == 7) calls.push_back(r);
  // Exactly one call is expected on the line: recording the losing homograph as well would give
  // two.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].to, "P.F");
  QdbEntity *called = dbEntity("F");
  ASSERT_NE(called, nullptr);
}

}  // namespace
