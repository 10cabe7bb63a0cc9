// Reference recording, read back from the database the unit is written into (and from the model
// where the writer writes nothing): origins, the switch, full views, calls through renamings,
// copies and predefined callees, implicit re-raises, retypings, call-access references, parameter
// links and access attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Db = std::vector<AdaDbRef>;
using Pending = std::vector<AdaPendingRef>;

// Frees only the cell, not the record it points at. The tag must match the one refList allocates
// with.
void freeCell(void *cell) { memFree(cell, "refList"); }

// A resolution's reference list: one-word cells holding the records.
LsList *refList(std::initializer_list<AcDeclRef *> refs) {
  // The callback runs on lsDestroy, so a caller drops the list and its cells in one step while the
  // records live on in the model.
  LsList *list = lsCBNew(freeCell);
  for (AcDeclRef *r : refs) {
    auto *cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "refList"));
    *cell = r;
    lsAdd(list, LS_LAST, cell);
  }
  return list;
}

// Null entries are appended like the others; the origin test relies on that to build a list
// without a usable origin.
LsList *cells(std::initializer_list<AcDeclEntity *> declarations) {
  LsList *list = al_CellListNew();
  for (AcDeclEntity *d : declarations) al_CellListAppend(list, d);
  return list;
}

// Package P holds the type, object and procedure that get referenced; Q is a unit of its own in
// q.adb, so most references start in Q and end in P.
struct References : testing::Test, AdaPackageP {
  AcDeclEntity *t = m.integerType(p, "T", "range 1 .. 10", {2, 9});
  AcDeclEntity *x = m.object(p, "X", t, {3, 4});
  AcDeclEntity *proc = m.procedureSpec(p, "Proc", {4, 14});
  ASYMHandle hproc = s.subprogram(hp, proc, ASYM_PROCEDURE);
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);

  // The switch, the origins and the link option are module state that outlives a test. Resetting
  // them here also covers a test that an ASSERT ends early.
  ~References() override {
    decRefsOn();
    decRefOriginClear();
    decLinkParamsSet(0);
  }
  void write() { a.write({p, q}); }
};

// While origins are set they replace the scope passed in, and each call yields one record per
// origin, in list order. Two calls with origins A and B give four records, none of them from P.
TEST_F(References, FromEachOriginInOrderElseFromTheScope) {
  AcDeclEntity *objA = m.object(p, "A", t, {5, 4});
  AcDeclEntity *objB = m.object(p, "B", t, {5, 7});
  LsList *origins = cells({objA, objB});
  decRefOriginSet(origins);
  lsDestroy(origins);  // the module keeps copies
  AcDeclRef *last = nullptr;
  decRefAdd(hp, t, 5, 11, 3, &last);
  decRefAdd(hp, x, 5, 16, 3, &last);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->target, x);
  EXPECT_EQ(a.pendingRefs(objB).back().from, "P.B");  // the last record is B's
  LsList *nulls = cells({nullptr, nullptr});
  decRefOriginSet(nulls);  // all null: none
  lsDestroy(nulls);
  // With no usable origin left, the scope counts again, so this record comes from Q.
  decRefAdd(hq, x, 6, 3, 3, nullptr);
  decRefOriginClear();
  write();
  // The target decides the kind: type T gives a Ref, object X a Use. Columns read back from the
  // database are one lower than those passed in, so 11 becomes 10; pending records keep the passed
  // value.
  EXPECT_EQ(dbRefs("A", "Ada Ref"), (Db{{"Ada Ref", "P.A", "P.T", 5, 10}}));
  EXPECT_EQ(dbRefs("A", "Ada Use"), (Db{{"Ada Use", "P.A", "P.X", 5, 15}}));
  EXPECT_EQ(dbRefs("B", "Ada Ref"), (Db{{"Ada Ref", "P.B", "P.T", 5, 10}}));
  EXPECT_EQ(dbRefs("B", "Ada Use"), (Db{{"Ada Use", "P.B", "P.X", 5, 15}}));
  EXPECT_EQ(dbRefs("Q", "Ada Use"), (Db{{"Ada Use", "Q", "P.X", 6, 2}}));
}

TEST_F(References, TheSwitchAndTheFullViewOfAPrivateType) {
  // A non-null start value, never dereferenced, shows that decRefAdd writes null while references
  // are off instead of leaving the output alone.
  AcDeclRef *out = reinterpret_cast<AcDeclRef *>(1);
  decRefsOff();
  decRefsOff();
  decRefAdd(hq, x, 2, 3, 3, &out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(decRefsAreOn(), 0);
  decRefsOn();  // one switches it on, however often it was switched off
  EXPECT_EQ(decRefsAreOn(), 1);
  AcDeclEntity *priv = m.privateType(p, "Priv", false, false, {6, 9});
  AcDeclEntity *full = m.fullIntegerType(p, priv, {8, 9});
  // The reference is made to the private declaration, but the record must target the full type
  // declared later in P.
  decRefAdd(hq, priv, 3, 8, 3, &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->target, full);
  AcDeclEntity *open = m.privateType(p, "Open", false, false, {7, 9});  // its full type not seen yet
  decRefAdd(hq, open, 4, 8, 3, &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->target, open);
}

TEST_F(References, CallsThroughRenamingsCopiesAndPredefinedCallees) {
  // R renames Proc. A call through it leaves two records at one position, an indirect call to Proc
  // and then a rename call to R.
  AcDeclEntity *r = m.procedureSpec(p, "R", {9, 14});
  acSubprogRenaming(a.al, r, proc, 0, "Proc", 9, 26);
  ASYMHandle hr = s.subprogram(hp, r, ASYM_PROCEDURE);
  AcDeclEntity *predefined = m.functionSpec(p, "Pre", std.boolean, {10, 13});
  // This origin is what keeps calls to Pre out of the records.
  predefined->origin = AC_ORIGIN_PREDEFINED;
  ASYMHandle hpre = s.subprogram(hp, predefined, ASYM_FUNCTION);
  AcDeclEntity *copy1 = m.procedureSpec(p, "C1", {11, 14});
  AcDeclEntity *copy2 = m.procedureSpec(p, "C2", {12, 14});
  AcDeclEntity *orphan = m.procedureSpec(p, "C3", {13, 14});
  // All three are hidden copies, but only two have a relation to follow: C2 leads to C1 and C1 to
  // Proc. C3 has none, so a call to it stays on C3.
  for (AcDeclEntity *c : {copy1, copy2, orphan}) c->origin = AC_ORIGIN_HIDDEN_COPY;
  a.standard.model.run.relate(copy1, AC_REL_INSTANCE_COPY, proc);
  a.standard.model.run.relate(copy2, AC_REL_INSTANCE_COPY, copy1);
  ASYMHandle hc2 = s.subprogram(hp, copy2, ASYM_PROCEDURE);
  ASYMHandle hc3 = s.subprogram(hp, orphan, ASYM_PROCEDURE);

  AcDeclRef *out = nullptr;
  // The output receives the second of the two records, which is why its target is R and not Proc.
  decCallRef(hq, hr, nullptr, 2, 4, 0, memString("P", "test"), &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->target, r);
  EXPECT_EQ(decErrCode(), 0);
  // The 1 marks the call as dispatching. It changes the kind of the call record to Proc, while the
  // rename call to R keeps its kind.
  decCallRef(hq, hr, nullptr, 3, 4, 1, nullptr, nullptr);
  // The output still holds the record for R from the first call, so null here means it was
  // cleared.
  decCallRef(hq, hpre, nullptr, 4, 4, 0, nullptr, &out);
  EXPECT_EQ(out, nullptr);
  // The chain is followed to its end: C2, C1, Proc.
  decCallRef(hq, hc2, nullptr, 5, 4, 0, nullptr, nullptr);
  decCallRef(hq, hc3, nullptr, 6, 4, 0, nullptr, nullptr);
  decCallRef(hq, hproc, nullptr, 7, 4, 1, nullptr, nullptr);
  EXPECT_EQ(a.pendingRefs(q), (Pending{{"Ada Call Indirect", "Q", "P.Proc", 2, 4},
                                       {"Ada Renamecall", "Q", "P.R", 2, 4},
                                       {"Ada Call Dispatch Indirect", "Q", "P.Proc", 3, 4},
                                       {"Ada Renamecall", "Q", "P.R", 3, 4},
                                       {"Ada Call", "Q", "P.Proc", 5, 4},
                                       {"Ada Call", "Q", "P.C3", 6, 4},
                                       {"Ada Call Dispatch", "Q", "P.Proc", 7, 4}}));
  write();
  EXPECT_EQ(dbRefs("Q", "Ada Call Indirect"), (Db{{"Ada Call Indirect", "Q", "P.Proc", 2, 3}}));
  EXPECT_EQ(dbRefs("Q", "Ada Call Dispatch Indirect"), (Db{{"Ada Call Dispatch Indirect", "Q", "P.Proc", 3, 3}}));
  EXPECT_EQ(dbRefs("Q", "Ada Renamecall"),
            (Db{{"Ada Renamecall", "Q", "P.R", 2, 3}, {"Ada Renamecall", "Q", "P.R", 3, 3}}));
  // The call to C3 at (6, 4) is pending in the model but does not reach the database, so only the
  // call made through C2 is left.
  EXPECT_EQ(dbRefs("Q", "Ada Call"), (Db{{"Ada Call", "Q", "P.Proc", 5, 3}}));
  EXPECT_EQ(dbRefs("Q", "Ada Call Dispatch"), (Db{{"Ada Call Dispatch", "Q", "P.Proc", 7, 3}}));
  for (const AdaDbRef &ref : dbRefs("Q")) EXPECT_NE(ref.to, "P.Pre") << ref;
}

TEST_F(References, ReraiseInAHandlerRaisesWhatItHandles) {
  AcDeclEntity *reraise = m.procedureSpec(a.standard.exceptions.declaration, "Reraise_Occurrence", {20, 14});
  ASYMHandle hreraise = s.subprogram(a.standard.exceptions, reraise, ASYM_PROCEDURE);
  AcDeclEntity *e1 = a.standard.model.run.declare(AC_EXCEPTION, p, "E1", 14, 4);
  AcDeclEntity *e2 = a.standard.model.run.declare(AC_EXCEPTION, p, "E2", 14, 8);
  // The two choices are what the handler covers. The list is destroyed before the handler is used,
  // and E1 and E2 must still turn up as implicit raises.
  LsList *choices = nullptr;
  lsCreate(&choices);
  lsAdd(choices, LS_LAST, e1);
  lsAdd(choices, LS_LAST, e2);
  AcDeclEntity *handler = nullptr;
  acExcptnHandler(a.al, q, choices, nullptr, 4, 9, &handler);
  lsDestroy(choices);
  m.place(handler, {4, 4});
  ASYMHandle hh{};
  // The handler gets a block scope inside Q, so a call can be recorded from within it.
  asymBlockScopeAdd(hq, handler, &hh);
  // The same callee is called twice. Inside the handler, the call adds one implicit raise per
  // choice at its own position (5, 7); from Q's body at (7, 4) it leaves just the call.
  decCallRef(hh, hreraise, nullptr, 5, 7, 0, nullptr, nullptr);
  decCallRef(hq, hreraise, nullptr, 7, 4, 0, nullptr, nullptr);
  // The handler is the calling scope; the database keeps its references on Q.
  EXPECT_EQ(a.pendingRefs(handler), (Pending{{"Ada Call", "Q", "Ada.Exceptions.Reraise_Occurrence", 5, 7},
                                             {"Ada Raise Implicit", "Q", "P.E1", 5, 7},
                                             {"Ada Raise Implicit", "Q", "P.E2", 5, 7}}));
  EXPECT_EQ(a.pendingRefs(q), (Pending{{"Ada Call", "Q", "Ada.Exceptions.Reraise_Occurrence", 7, 4}}));
  write();
  EXPECT_EQ(dbRefs("Q", "Ada Raise Implicit"),
            (Db{{"Ada Raise Implicit", "Q", "P.E1", 5, 6}, {"Ada Raise Implicit", "Q", "P.E2", 5, 6}}));
  EXPECT_EQ(dbRefs("Q", "Ada Call").size(), 2u);
}

TEST_F(References, RetypingsWorkOnTheListAndItsLastReference) {
  AcDeclRef *toP = nullptr, *toX = nullptr, *set1 = nullptr, *set2 = nullptr;
  decRefAdd(hq, p, 2, 4, 3, &toP);
  decRefAdd(hq, x, 2, 6, 3, &toX);
  // Order matters: the package's reference comes before the object's, as in the dotted name.
  LsList *dotted = refList({toP, toX});
  decRefsDot(dotted);  // P.X: the package's reference becomes a dot, the object's stays a use
  lsDestroy(dotted);
  decRefAdd(hq, x, 3, 4, 3, &set1);
  LsList *target = refList({set1});
  // With 0 the use is turned into a set, and no use remains at (3, 4).
  decRefsSet(target, 0);
  lsDestroy(target);
  decRefAdd(hq, x, 4, 4, 3, &set2);
  LsList *inOut = refList({set2});
  // With 1 the pending list still shows a single set at (4, 4); the accompanying use appears only
  // once the unit is written.
  decRefsSet(inOut, 1);
  lsDestroy(inOut);
  EXPECT_EQ(a.pendingRefs(q), (Pending{{"Ada Dot", "Q", "P", 2, 4},
                                       {"Ada Use", "Q", "P.X", 2, 6},
                                       {"Ada Set", "Q", "P.X", 3, 4},
                                       {"Ada Set", "Q", "P.X", 4, 4}}));
  write();
  EXPECT_EQ(dbRefs("Q", "Ada Dot"), (Db{{"Ada Dot", "Q", "P", 2, 3}}));
  EXPECT_EQ(dbRefs("Q", "Ada Set"), (Db{{"Ada Set", "Q", "P.X", 3, 3}, {"Ada Set", "Q", "P.X", 4, 3}}));
  // In out: a use and a set at one position.
  EXPECT_EQ(dbRefs("Q", "Ada Use"), (Db{{"Ada Use", "Q", "P.X", 2, 5}, {"Ada Use", "Q", "P.X", 4, 3}}));
}

// Each row makes two uses of X on a source line of its own. Only the one at column 9 may change
// kind; the one at column 4 must stay a use.
TEST_F(References, EachLastRetypingTouchesOnlyTheLastReference) {
  struct Row {
    void (*retype)(LsList *);
    const char *kind;
  };
  // decRefLastRef returns a status, so a lambda adapts it to the void signature of the table.
  const Row rows[] = {
      {decRefLastAbort, "Ada Abort Use"},
      {decRefLastConvert, "Ada Ref Convert"},
      {[](LsList *l) { decRefLastRef(l); }, "Ada Ref"},
      {decRefLastUseAccess, "Ada Use Access"},
      {decRefLastElaborate, "Ada ElaborateBody Ref"},
      {decRefLastImport, "Ada Import Ref"},
  };
  uint32_t line = 2;
  Pending expected;
  for (const Row &row : rows) {
    AcDeclRef *first = nullptr, *last = nullptr;
    decRefAdd(hq, x, line, 4, 3, &first);
    decRefAdd(hq, x, line, 9, 3, &last);
    LsList *list = refList({first, last});
    row.retype(list);
    lsDestroy(list);
    expected.push_back({"Ada Use", "Q", "P.X", line, 4});
    expected.push_back({row.kind, "Q", "P.X", line, 9});
    line++;
  }
  // This runs before the pending records are compared, so a stray change made for a null or empty
  // list would show up there.
  for (const Row &row : rows) {
    LsList *empty = refList({});
    row.retype(nullptr);
    row.retype(empty);  // nothing to retype, nothing breaks
    lsDestroy(empty);
  }
  EXPECT_EQ(a.pendingRefs(q), expected);
  // Null and empty lists are told apart: null gives 0, an empty list LS_EMPTY.
  EXPECT_EQ(decRefLastRef(nullptr), 0);
  LsList *empty = refList({});
  EXPECT_EQ(decRefLastRef(empty), LS_EMPTY);
  lsDestroy(empty);
  write();
  EXPECT_EQ(dbRefs("Q", "Ada Abort Use"), (Db{{"Ada Abort Use", "Q", "P.X", 2, 8}}));
  EXPECT_EQ(dbRefs("Q", "Ada Import Ref"), (Db{{"Ada Import Ref", "Q", "P.X", 7, 8}}));
}

TEST_F(References, CallAccessParameterLinksAndAccessAttributes) {
  AcDeclEntity *formal = m.param(proc, "F", t, 2, "T", {4, 20});
  // Acc and Y are declared in Q, so the records that start from them are written along with Q.
  AcDeclEntity *acc = m.accessType(q, "Acc", t, {15, 9});
  AcDeclEntity *y = m.object(q, "Y", t, {16, 4});
  AcDeclRef *toProc = nullptr;
  decRefAdd(hq, proc, 2, 9, 3, &toProc);
  LsList *prefix = refList({toProc});
  // The original record stays in the pending list with its kind emptied, and a call access record
  // follows it at the same position (2, 9).
  decRefCallAccess(hq, prefix);
  lsDestroy(prefix);

  AcDeclRef *actual = nullptr;
  decRefAdd(hq, y, 3, 10, 3, &actual);
  LsList *actuals = refList({actual});
  // Of the three link calls, only the one with the option on and a list of actuals leaves a
  // record. The link runs from the actual Y to the formal F, at the position passed in.
  decParamLinksAdd(q, formal, actuals, 3, 10);  // the option is off
  EXPECT_EQ(decLinkParams(), 0);
  decLinkParamsSet(1);
  EXPECT_EQ(decLinkParams(), 1);
  decParamLinksAdd(q, formal, actuals, 3, 10);
  decParamLinksAdd(q, formal, nullptr, 3, 10);
  lsDestroy(actuals);

  // One call records both directions, Y to Acc and Acc back to Y, at the same position. They start
  // from Y and Acc, so Q's pending list does not show them.
  decAccessAttrTypedAdd(q, y, acc, 4, 12);
  EXPECT_EQ(a.pendingRefs(q), (Pending{{"", "Q", "P.Proc", 2, 9},
                                       {"Ada Call Access", "Q", "P.Proc", 2, 9},
                                       {"Ada Use", "Q", "Q.Y", 3, 10}}));
  // Only Q is written here, yet targets in P are still read back by their full names.
  a.write({q});
  EXPECT_EQ(dbRefs("Q", "Ada Call Access"), (Db{{"Ada Call Access", "Q", "P.Proc", 2, 8}}));
  EXPECT_EQ(dbRefs("Q", "Ada Use"), (Db{{"Ada Use", "Q", "Q.Y", 3, 9}}));
  EXPECT_EQ(dbRefs("Y", "Ada CallParamFormal"), (Db{{"Ada CallParamFormal", "Q.Y", "P.Proc.F", 3, 9}}));
  EXPECT_EQ(dbRefs("Y", "Ada AccessAttrTyped"), (Db{{"Ada AccessAttrTyped", "Q.Y", "Q.Acc", 4, 11}}));
  EXPECT_EQ(dbRefs("Acc", "Ada AccessAttrTypedby"), (Db{{"Ada AccessAttrTypedby", "Q.Acc", "Q.Y", 4, 11}}));
}

}  // namespace
