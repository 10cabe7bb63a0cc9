// References, calls and context clauses: the relation codes of the public
// kinds, calls and their links, needed and redundant with clauses, and the
// marking of the use clauses that a reference needs.
#include "ada/library/ac_references.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_units.h"
#include "base/list.h"
#include "tests/ada/model_builder.h"

namespace {

// Keeps the order and the repeats of the chain, so {USE, REF, USE} filtered by {USE} gives two
// entries. Filtering lets a test state the relations it is about without listing the others a
// scope may carry.
std::vector<int> codes(const AcDeclRefList *chain, std::initializer_list<int> only) {
  std::vector<int> result;
  for (int code : chainCodes(chain))
    for (int wanted : only)
      if (code == wanted) result.push_back(code);
  return result;
}

// References are looked for in the pending list under temp, not in relations. A null result covers
// both a declaration without temp and one that has noted nothing.
AcDeclRefList *pendingOf(const AcDeclEntity *d) { return d->temp ? d->temp->pendingRefs : nullptr; }

// Members are initialised from top to bottom, so the order matters: al and s come out of b, and
// scope needs p, because the package body is built with p as its spec.
struct References : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();
  AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");
  AcDeclEntity *scope = b.procedureBody(b.packageBody(b.unit("p.adb"), "P", p), "Run");
};

// Every row goes through two routes that need not agree: the code given when the reference is
// made, and the code given when the same kind number is set on it afterwards. Kind 13 on an
// object, for example, is made as an association but set as a plain reference.
TEST_F(References, PublicKindsGiveRelationCodes) {
  AcDeclEntity *object = b.object(p, "X", s.integer);
  AcDeclEntity *task = b.taskSpec(p, "Worker", false);
  // The target matters as well as the number: kind 3 makes AC_REL_USE for an object or a task but
  // AC_REL_REF for the package p. Setting kind 3 later gives AC_REL_USE in all three rows.
  const struct {
    int kind;
    AcDeclEntity *target;
    int made, set;
  } rows[] = {
      {3, object, AC_REL_USE, AC_REL_USE},     {3, task, AC_REL_USE, AC_REL_USE},
      {3, p, AC_REL_REF, AC_REL_USE},          {8, object, AC_REL_DROPPED, AC_REL_HANDLE},
      {13, object, AC_REL_ASSOCIATION, AC_REL_REF}, {22, object, AC_REL_DROPPED, AC_REL_DROPPED},
      {11, object, AC_REL_SILENT, AC_REL_SILENT},   {17, task, AC_REL_ABORT, AC_REL_ABORT},
      {99, object, AC_REL_REF, AC_REL_REF},    {1, object, AC_REL_SET, AC_REL_SET},
      {9, object, AC_REL_CALL, AC_REL_CALL},   {21, object, AC_REL_IMPORT, AC_REL_IMPORT},
  };
  for (const auto &row : rows) {
    AcDeclRef *ref = nullptr;
    acReference(al, scope, row.target, row.kind, &ref);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->kind, row.made) << row.kind;
    EXPECT_EQ(ref->line, 0u);
    // Holds for the rows coded AC_REL_DROPPED too: a dropped reference is still a record at the
    // end of the scope's list, and its kind can be changed later, as kind 8 shows by becoming
    // AC_REL_HANDLE.
    EXPECT_EQ(pendingOf(scope)->last, ref);
    acRefKindSet(al, ref, row.kind);
    EXPECT_EQ(ref->kind, row.set) << row.kind;
  }
  AcDeclRef *ref = b.ref(scope, object, 3, {12, 7});
  EXPECT_EQ(ref->line, 12u);
  EXPECT_EQ(ref->column, 7);
  // A null reference has to be accepted without effect. The next call passes a null scope while
  // ref still points at the previous record, so the null seen afterwards proves that the output is
  // cleared and not just left alone.
  acRefPositionSet(al, nullptr, 1, 1);
  acReference(al, nullptr, object, 3, &ref);
  EXPECT_EQ(ref, nullptr);

  lsDestroy(acEntityList());  // forgets what earlier steps noted
  AcDeclEntity *unknown = b.run.declare(AC_UNKNOWN, p, "Missing");
  b.ref(scope, unknown);
  LsList *entities = acEntityList();
  EXPECT_EQ(takeHandles(entities), std::vector<AcDeclEntity *>{unknown});
}

TEST_F(References, CallsAndTheirLinks) {
  AcDeclEntity *callee = b.procedureSpec(p, "Work");
  // The two flags are independent and each of the four combinations has a code of its own, so a
  // dispatching call through an access value is not reduced to either half.
  const struct {
    int dispatching, indirect, code;
  } calls[] = {{0, 0, AC_REL_CALL}, {1, 0, AC_REL_CALL_DISPATCH}, {0, 1, AC_REL_CALL_INDIRECT},
               {1, 1, AC_REL_CALL_DISPATCH_INDIRECT}};
  for (const auto &c : calls) {
    AcDeclRef *ref = nullptr;
    acCall(al, scope, callee, c.dispatching, c.indirect, &ref);
    EXPECT_EQ(ref->kind, c.code);
    EXPECT_EQ(ref->target, callee);
  }

  AcDeclRef *named = b.ref(scope, callee, 15, {20, 5});
  // Turning a named subprogram into a call through access takes two steps: the reference already
  // noted is marked dropped, and a new one is appended with its target and its position, here 20,
  // 5.
  acCallAccess(al, scope, named);
  EXPECT_EQ(named->kind, AC_REL_DROPPED);
  AcDeclRef *access = pendingOf(scope)->last;
  EXPECT_NE(access, named);
  EXPECT_EQ(access->kind, AC_REL_CALL_ACCESS);
  EXPECT_EQ(access->target, callee);
  EXPECT_EQ(access->line, 20u);
  EXPECT_EQ(access->column, 5);

  AcDeclEntity *formal = b.param(callee, "X", s.integer);
  AcDeclEntity *actual = b.object(p, "A", s.integer);
  AcDeclRef *actualRef = b.ref(scope, actual, 3, {21, 9});
  // One reference to the actual serves both calls. The first links the calling scope to the actual
  // A, the second links A to the formal X, so the path from the caller to the formal runs through
  // the actual.
  acCallParamActual(al, scope, actualRef, 21, 9);
  acCallParamFormal(al, formal, actualRef, 21, 9);
  EXPECT_EQ(ac_DeclRelTarget(scope, AC_REL_CALL_PARAM_ACTUAL), actual);
  EXPECT_EQ(ac_DeclRelTarget(actual, AC_REL_CALL_PARAM_FORMAL), formal);
  // scope->parent is the package body. Cleaning up that unit takes away the formal link, although
  // it hangs on A, which is declared in the spec; the link therefore has to be read before the
  // cleanup.
  acUnitCleanup(scope->parent);
  EXPECT_EQ(ac_DeclRelTarget(actual, AC_REL_CALL_PARAM_FORMAL), nullptr);

  AcDeclEntity *other = b.procedureSpec(p, "Other");
  // The prefix link runs from the referring subprogram to the object whose access is taken, the
  // typed link from that object to the type. They start at different declarations, so each is
  // looked up on its own.
  acAccessAttrPrefix(al, other, actual, 3, 4);
  acAccessAttrRef(al, actual, s.integer, 3, 4);
  EXPECT_EQ(ac_DeclRelTarget(other, AC_REL_ACCESS_ATTR_PREFIX), actual);
  EXPECT_EQ(ac_DeclRelTarget(actual, AC_REL_ACCESS_ATTR_TYPED), s.integer);
}

TEST_F(References, ImplicitRaisesAndWithClauses) {
  AcDeclEntity *body = b.procedureBody(p, "Guarded");
  AcDeclEntity *e1 = b.run.declare(AC_EXCEPTION, p, "E1"), *e2 = b.run.declare(AC_EXCEPTION, p, "E2");
  // The list of choices stays with the caller and is destroyed right after the handler is made.
  // The implicit raise below still finds both exceptions, so the handler must not depend on the
  // list itself.
  LsList *choices = lsNew();
  lsAdd(choices, LS_LAST, e1);
  lsAdd(choices, LS_LAST, e2);
  AcDeclEntity *handler = nullptr;
  acExcptnHandler(al, body, choices, nullptr, 30, 3, &handler);
  lsDestroy(choices);
  b.place(handler, {30, 3});
  // A raise without a name inside a handler may pass on whatever the handler caught, so it yields
  // one reference per choice, in the order of the choices: E1, then E2.
  acRaiseImplicit(al, handler, 30, 3);
  EXPECT_EQ(chainTargets(pendingOf(handler)), (std::vector<AcDeclEntity *>{e1, e2}));
  EXPECT_EQ(chainCodes(pendingOf(handler)), (std::vector<int>{AC_REL_RAISE_IMPLICIT, AC_REL_RAISE_IMPLICIT}));
  // The same call on a body that is no handler has no choices to draw on and must leave nothing
  // pending.
  acRaiseImplicit(al, body, 30, 3);
  EXPECT_EQ(pendingOf(body), nullptr);

  AcDeclEntity *unknownUnit = b.unknownUnit("missing.ads", "Missing");
  // The two clauses come out differently without any call to acWithNeeded: the one on an unknown
  // unit is needed from the start, the one on the unit of Standard stays plain.
  b.with(p, unknownUnit, {1, 6});
  b.with(p, s.unit, {1, 6});
  EXPECT_EQ(chainCodes(p->relations), (std::vector<int>{AC_REL_WITH_NEEDED, AC_REL_WITH}));
  acWith(al, nullptr, s.unit, 1, 6);
}

struct NeededWiths : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  AcDeclEntity *u = b.packageSpec(b.unit("u.ads"), "U");
};

TEST_F(NeededWiths, MarkTheClauseThatMatches) {
  const struct {
    const char *what;
    // The functions run inside the loop, not when the table is built, so the rows work one after
    // another on the same model and share the same U.
    std::function<AcDeclEntity *()> make;  // W, with its clauses
    std::vector<int> codes;                // W's with relations afterwards
  } rows[] = {
      {"withs U and uses it", [&] { return b.with(b.packageSpec(b.unit("w.ads"), "W"), u); }, {AC_REL_WITH_NEEDED}},
      {"a body whose spec needs U",
       [&] {
         // The need is recorded on the spec before the body is made. The body sees the spec's
         // clause, so its own clause on U adds nothing and ends as redundant.
         AcDeclEntity *spec = b.with(b.packageSpec(b.unit("w.ads"), "W"), u);
         acWithNeeded(al, spec, u);
         return b.with(b.packageBody(b.unit("w.adb"), "W", spec), u);
       },
       {AC_REL_WITH_REDUNDANT}},
      {"a child whose parent unit needs U",
       [&] {
         // The same rule one level up: a child unit sees the clauses of its parent, so a clause
         // already needed there makes the child's own clause redundant.
         AcDeclEntity *parent = b.with(b.packageSpec(b.unit("w.ads"), "W"), u);
         acWithNeeded(al, parent, u);
         return b.with(b.childOf(b.packageSpec(b.unit("w-c.ads"), "C"), parent), u);
       },
       {AC_REL_WITH_REDUNDANT}},
      {"a child withing its ancestor", [&] { return b.with(b.childOf(b.packageSpec(b.unit("u-q.ads"), "Q"), u), u); },
       {AC_REL_WITH}},
      {"withs a renaming of U",
       [&] {
         AcDeclEntity *w = b.packageSpec(b.unit("w.ads"), "W");
         // The clause on Other is there to show that the match is by unit: it stays plain, while
         // the clause on R is marked because R renames U.
         b.with(w, b.packageSpec(b.unit("other.ads"), "Other"));
         return b.with(w, b.renaming(b.unit("r.ads"), "R", u));
       },
       {AC_REL_WITH, AC_REL_WITH_NEEDED}},
      {"does not with U", [&] { return b.packageSpec(b.unit("w.ads"), "W"); }, {AC_REL_WITHACCESS}},
      {"a clause already needed",
       [&] {
         AcDeclEntity *w = b.with(b.packageSpec(b.unit("w.ads"), "W"), u);
         // Set by hand to stand for an earlier need. The search must recognise this clause as a
         // match, or it would add an access relation as it does for a W without any clause on U.
         w->relations->last->kind = AC_REL_WITH_NEEDED;
         return w;
       },
       {AC_REL_WITH_NEEDED}},
  };
  for (const auto &row : rows) {
    AcDeclEntity *w = row.make();
    acWithNeeded(al, w, u);
    acWithNeeded(al, w, u);  // a second need changes nothing
    // The filter includes the access code, so a relation added by mistake beside a marked clause
    // would fail the row.
    EXPECT_EQ(codes(w->relations, {AC_REL_WITH, AC_REL_WITH_NEEDED, AC_REL_WITH_REDUNDANT, AC_REL_WITHACCESS}),
              row.codes)
        << row.what;
  }
  acWithNeeded(al, nullptr, u);
  acWithNeeded(al, u, nullptr);
}

// Q offers three things to refer to: an object, a type and an operator returning that type. P has
// a spec and a body in separate units, so a clause and the reference it serves can lie in
// different units.
struct NeededUses : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();
  AcDeclEntity *q = b.packageSpec(b.unit("q.ads"), "Q");
  AcDeclEntity *item = b.object(q, "Item", s.integer);
  AcDeclEntity *qType = b.integerType(q, "Count");
  AcDeclEntity *plus = b.functionSpec(q, "\"+\"", qType);
  AcDeclEntity *pSpec = b.packageSpec(b.unit("p.ads"), "P");
  AcDeclEntity *pBody = b.packageBody(b.unit("p.adb"), "P", pSpec);

  // relations can be null for a scope without relations, so it is tested before the search.
  // AC_ANY_KIND leaves the kind of the target open.
  static AcDeclRef *clause(AcDeclEntity *scope, int code) {
    return scope->relations ? ac_DeclRelFind(scope->relations, code, AC_ANY_KIND) : nullptr;
  }
};

TEST_F(NeededUses, AClauseOfTheSpecServesTheBody) {
  b.use(pSpec, q);
  AcDeclEntity *run = b.procedureBody(pBody, "Run");
  // The reference comes from Run, but the two effects land elsewhere: the clause is marked on the
  // spec, where it stands, and the access relation goes to the package body, not to Run.
  acUseNeeded(al, run, item, nullptr, 0);
  EXPECT_EQ(codes(pSpec->relations, {AC_REL_USEPACKAGE, AC_REL_USEPACKAGE_NEEDED}),
            std::vector<int>{AC_REL_USEPACKAGE_NEEDED});
  EXPECT_EQ(codes(pBody->relations, {AC_REL_USEPACKAGE_ACCESS}), std::vector<int>{AC_REL_USEPACKAGE_ACCESS});
  acUseNeeded(al, run, item, nullptr, 0);  // no second access relation
  EXPECT_EQ(codes(pBody->relations, {AC_REL_USEPACKAGE_ACCESS}), std::vector<int>{AC_REL_USEPACKAGE_ACCESS});
  EXPECT_EQ(codes(run->relations, {AC_REL_USEPACKAGE_ACCESS}), std::vector<int>{});
  EXPECT_EQ(ac_DeclRelTarget(pBody, AC_REL_USEPACKAGE_ACCESS), q);
}

TEST_F(NeededUses, AClauseOfTheReferringUnitIsNeededWithoutAccess) {
  b.use(pBody, q);
  // Clause and reference are in the same unit here, so marking the clause is enough and no access
  // relation may appear.
  acUseNeeded(al, pBody, item, nullptr, 0);
  EXPECT_NE(clause(pBody, AC_REL_USEPACKAGE_NEEDED), nullptr);
  EXPECT_EQ(clause(pBody, AC_REL_USEPACKAGE_ACCESS), nullptr);
}

TEST_F(NeededUses, PredefinedOperatorsThroughTheirType) {
  b.useType(pSpec, qType);
  // An operator can be visible through a use type clause, so the caller passes the type along. The
  // access relation then points at the type Count and not at the package Q.
  acUseNeeded(al, pBody, plus, qType, 0);
  EXPECT_NE(clause(pSpec, AC_REL_USETYPE_NEEDED), nullptr);
  EXPECT_EQ(ac_DeclRelTarget(pBody, AC_REL_USETYPE_ACCESS), qType);
  AcDeclEntity *other = b.packageBody(b.unit("o.adb"), "O", nullptr);
  b.useType(other, qType);
  AcDeclEntity *primitive = b.functionSpec(q, "Next", qType);
  // Next takes and returns Count and is declared beside it in Q, which ties it to the type. No
  // type is passed in the call below, so it has to be found from the function.
  b.param(primitive, "X", qType);
  acUseNeeded(al, other, primitive, nullptr, 0);  // via: the type it is a primitive operation of
  EXPECT_NE(clause(other, AC_REL_USETYPE_NEEDED), nullptr);
}

TEST_F(NeededUses, InnerScopesAndBlocks) {
  b.use(pBody, q);
  AcDeclEntity *record = b.recordType(pBody, "R");
  acUseNeeded(al, record, item, nullptr, 0);  // marked from the package body
  EXPECT_NE(clause(pBody, AC_REL_USEPACKAGE_NEEDED), nullptr);

  auto package = [&](const char *file, const char *name) { return b.packageSpec(b.unit(file), name); };
  AcDeclEntity *q2 = package("q2.ads", "Q2"), *q3 = package("q3.ads", "Q3"), *q4 = package("q4.ads", "Q4");
  AcDeclEntity *run = b.use(b.use(b.procedureBody(pBody, "Run"), q2), q4);
  AcDeclEntity *blockScope = b.use(b.block(run), q3);
  // Q2 and Q4 are used in Run and Q3 in the block, so the target alone tells which scope must be
  // marked. Run's clauses have to stay unmarked after this first step.
  acUseNeeded(al, blockScope, b.object(q3, "In_Q3", s.integer), nullptr, 0);  // the block's own clause
  EXPECT_NE(clause(blockScope, AC_REL_USEPACKAGE_NEEDED), nullptr);
  EXPECT_EQ(codes(run->relations, {AC_REL_USEPACKAGE_NEEDED}), std::vector<int>{});
  acUseNeeded(al, blockScope, b.object(q2, "In_Q2", s.integer), nullptr, 0);  // then outward
  EXPECT_EQ(ac_DeclRelFind(run->relations, AC_REL_USEPACKAGE_NEEDED, AC_ANY_KIND)->target, q2);
  // An accept statement has no clause of its own here, so the search goes on to the enclosing Run.
  // Its clause on Q4 becomes the second one marked, after Q2.
  acUseNeeded(al, b.accept(run, "Start"), b.object(q4, "In_Q4", s.integer), nullptr, 0);  // from the body
  EXPECT_EQ(codes(run->relations, {AC_REL_USEPACKAGE_NEEDED}),
            (std::vector<int>{AC_REL_USEPACKAGE_NEEDED, AC_REL_USEPACKAGE_NEEDED}));
}

TEST_F(NeededUses, ExtraLateClausesAndUnknownTargets) {
  b.use(pBody, q);
  // With the last argument set to 1 the matching clause stays unmarked; the same call with 0 a few
  // lines below does mark it.
  acUseNeeded(al, pBody, item, nullptr, 1);
  EXPECT_EQ(clause(pBody, AC_REL_USEPACKAGE_NEEDED), nullptr);

  AcDeclEntity *q2 = b.packageSpec(b.unit("q2.ads"), "Q2");
  acUseNeeded(al, pBody, item, nullptr, 0);  // builds the use table
  b.use(pBody, q2);                           // added after it
  // A clause added after the table was built must still be found. Both clauses end as needed, and
  // since the filter also lists the plain code, an unmarked one would show up.
  acUseNeeded(al, pBody, b.object(q2, "Late", s.integer), nullptr, 0);
  EXPECT_EQ(codes(pBody->relations, {AC_REL_USEPACKAGE, AC_REL_USEPACKAGE_NEEDED}),
            (std::vector<int>{AC_REL_USEPACKAGE_NEEDED, AC_REL_USEPACKAGE_NEEDED}));

  AcDeclEntity *unknownUnit = b.unknownUnit("missing.ads", "Missing");
  AcDeclEntity *unknown = b.run.declare(AC_UNKNOWN, pSpec, "Nothing");
  AcDeclEntity *scope = b.procedureBody(pSpec, "Clauses");
  b.use(scope, nullptr);
  b.use(scope, unknown);
  b.use(scope, unknownUnit);
  b.useType(scope, unknown);
  b.useType(scope, nullptr);
  // Clauses on a null, an unknown entity or an unknown unit are needed as soon as they are added:
  // three for packages, two for types, with no reference made to them.
  EXPECT_EQ(chainCodes(scope->relations),
            (std::vector<int>{AC_REL_USEPACKAGE_NEEDED, AC_REL_USEPACKAGE_NEEDED, AC_REL_USEPACKAGE_NEEDED,
                              AC_REL_USETYPE_NEEDED, AC_REL_USETYPE_NEEDED}));
}

}  // namespace
