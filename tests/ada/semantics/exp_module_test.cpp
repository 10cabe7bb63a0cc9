// The run's modes and resets, numeric literals, the grammar's lists, and the services this layer
// gives the resolver after the layers' start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ada/library/al_store.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/debug.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Members are initialised in the order they stand: the analysis must be running before the
// standard package is read from its model, and P must exist before its scope is opened. Reordering
// them would use an object that is not yet built.
struct Frame : testing::Test {
  AdaAnalysis a;
  const AdaStandard &std = a.model.standard();
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
};

// The modes are switched and read without naming an analysis. Ending the renaming mode sets call
// matching to 1 and does not bring back the value it had before, which was 0 here.
TEST_F(Frame, TheRenamingModeLeavesCallMatchingOnAndTheResetRestoresTheDefaults) {
  expCallMatchOff();
  EXPECT_EQ(rslv_CallMatch(), 0);
  expRenamingModeOn(hp);
  EXPECT_EQ(rslv_CallMatch(), 0);
  expRenamingModeOff();
  EXPECT_EQ(rslv_CallMatch(), 1);

  // Four settings are moved away from their defaults together, so that one expReset has to restore
  // each of them: call matching, unknown entities, the origin of references and the list of
  // incomplete arrays.
  expCallMatchOff();
  expUnknownEntitiesOff();
  AcDeclEntity *x = a.model.object(p, "X", std.integer, {3, 4});
  expRefOriginSetEntity({nullptr, nullptr, x});
  dec_IncompleteArraysSet(asym_HandleListNew());
  expReset();
  EXPECT_EQ(rslv_CallMatch(), 1);
  EXPECT_EQ(rslv_UnknownEntities(), 1);
  EXPECT_EQ(dec_IncompleteArrays(), nullptr);
  decRefAdd(hp, std.integer, 4, 7, 3, nullptr);  // from the scope again, not from X
  // An origin left on X would have collected this reference, so X has to be empty while P holds
  // it.
  EXPECT_EQ(a.pendingRefs(x).size(), 0u);
  EXPECT_EQ(a.pendingRefs(p), (std::vector<AdaPendingRef>{{"Ada Ref", "P", "Standard.Integer", 4, 7}}));
}

// The type follows from the point and not from the value: 16#1#e-1 stays a universal integer
// although it is worth 0.0625. The exponent scales by the base, so 2#1#E8 is 1 * 2^8 = 256, and
// 16#F.8# is 15 + 8/16 = 15.5.
TEST_F(Frame, NumericLiteralsWithBasedOnesComputed) {
  struct Row {
    const char *text;
    AcDeclEntity *type;
    int16_t kind;
    double value;
  };
  const Row rows[] = {
      {"1_000", std.universalInteger, 3, 1000},        {"2.5E-3", std.universalFloat, 1, 0.0025},
      {"1E6", std.universalInteger, 3, 1000000},       {"16#FF#", std.universalInteger, 3, 255},
      {"2#1010_1010#", std.universalInteger, 3, 170},  {"8:777:", std.universalInteger, 3, 511},
      {"2#1#E8", std.universalInteger, 3, 256},        {"16#F.8#", std.universalFloat, 1, 15.5},
      {"16#1.0#E2", std.universalFloat, 1, 256},       {"16#ff#", std.universalInteger, 3, 255},
      {"1_0.2_5", std.universalFloat, 1, 10.25},       {"16#1#e-1", std.universalInteger, 3, 1.0 / 16},
  };
  for (const Row &row : rows) {
    // Start values that match no row, so an out argument the call leaves unwritten fails the
    // comparison.
    AcDeclEntity *type = nullptr;
    int16_t kind = 0;
    double value = -1;
    EXPECT_EQ(exp_NumericLiteral(row.text, &type, &kind, &value), 0);
    EXPECT_EQ(type, row.type) << row.text;
    EXPECT_EQ(kind, row.kind) << row.text;
    // 0.0025 has no exact binary form, hence a tolerance instead of equality.
    EXPECT_NEAR(value, row.value, 1e-12) << row.text;
  }
}

int count(LsList *list) { return int(lsCount(list)); }

TEST_F(Frame, ListsTakeOnlyWhatTheyAreGivenAndOwnIt) {
  LsList *names = nullptr;
  expNameListCreate(&names);
  expNameListAdd(names, LS_LAST, nullptr);
  EXPECT_EQ(count(names), 0);
  expNameListAdd(names, LS_LAST, reinterpret_cast<ExpNode *>(rslvCreateNameSimN("N", hp, 1, 1)));
  EXPECT_EQ(count(names), 1);
  expNameListAdd(nullptr, LS_LAST, reinterpret_cast<ExpNode *>(rslvCreateNameSimN("M", hp, 1, 1)));  // freed

  LsList *refs = nullptr;
  expStringRefListCreate(&refs);
  EXPECT_EQ(expStringRefListAdd(refs, LS_LAST, nullptr), 0);
  EXPECT_EQ(count(refs), 0);
  std::string given = "Ident";
  ExpStringRef *r = expStringRefCreate(given.c_str(), 70000, 12);
  // Changing the source string afterwards proves that the reference keeps its own copy of the
  // text.
  given[0] = 'X';
  EXPECT_EQ(expStringRefListAdd(refs, LS_FIRST, r), 0);
  ASSERT_EQ(count(refs), 1);
  EXPECT_STREQ(r->text, "Ident");
  // Cut to 16 bits, 70000 would read 70000 - 65536 = 4464.
  EXPECT_EQ(r->line, 70000u);  // past 16 bits
  EXPECT_EQ(r->column, 12);

  LsList *lists = nullptr;
  expListCreate(&lists);
  // From here the outer list owns both lists, so neither may be destroyed on its own; the single
  // lsDestroy below releases them all.
  expListAdd(lists, LS_LAST, names);
  expListAdd(lists, LS_LAST, refs);
  EXPECT_EQ(count(lists), 2);
  LsList *stray = nullptr;
  expStringRefListCreate(&stray);
  expStringRefListAdd(stray, LS_LAST, expStringRefCreate("S", 1, 1));
  expListAdd(nullptr, LS_LAST, stray);  // nothing added; the element is not lost
  EXPECT_EQ(expErrCode(), 0);
  lsDestroy(lists);  // the names and references with it

  LsList *handles = exp_HandleListNew();
  // The two small addresses point at nothing. They serve only to be compared, so adding the handle
  // must copy the pointers without following them.
  const ASYMHandle h{reinterpret_cast<SymdbTable *>(1), reinterpret_cast<SymdbSymbol *>(2), p};
  exp_AddToHandleList(handles, h);
  exp_AddToHandleList(nullptr, h);
  ASSERT_EQ(count(handles), 1);
  const auto *copy = static_cast<const ASYMHandle *>(handles->first->datum);
  EXPECT_NE(static_cast<const void *>(copy), static_cast<const void *>(&h));
  EXPECT_EQ(copy->table, h.table);
  EXPECT_EQ(copy->symbol, h.symbol);
  EXPECT_EQ(copy->declaration, h.declaration);
  lsDestroy(handles);
}

TEST_F(Frame, AfterTheStartTheResolverCallsThisLayer) {
  const AdaResolveServices *s = adaResolveServices();
  EXPECT_EQ(s->decRefAdd, &decRefAdd);
  EXPECT_EQ(s->decCallRef, &decCallRef);
  EXPECT_EQ(s->decRefsSet, &decRefsSet);
  EXPECT_EQ(s->decRefCallAccess, &decRefCallAccess);
  EXPECT_EQ(s->decAccessAttrTypedAdd, &decAccessAttrTypedAdd);
  EXPECT_EQ(s->decParamLinksAdd, &decParamLinksAdd);
  EXPECT_EQ(s->decLinkParams, &decLinkParams);
  EXPECT_EQ(s->decUnknownEntity, &decUnknownEntity);
  // The selected and indexed components are this layer's (nothing to select from or to index: no
  // name, no failure).
  RslvName *out = reinterpret_cast<RslvName *>(1);
  // Before both calls out is a non-null pointer, so reading null afterwards means that the service
  // wrote it.
  EXPECT_EQ(s->expNameSelectedCmpon(nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<RslvName *>(1);
  EXPECT_EQ(s->expNameIdxedCmpon(nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);

  // A name the resolver resolves is recorded through decRefAdd and written with the unit.
  AcDeclEntity *x = a.model.object(p, "X", std.integer, {2, 4});
  a.standard.scopes.symbol(hp, x, ASYM_OBJECT);
  AcDeclEntity *q = a.model.procedureBody(p, "Q", nullptr, {3, 14});
  // Q's scope lies inside P's, and X is declared in P, so the lookup from Q has to go outwards.
  // The reference still starts at Q, the scope the name was used in.
  ASYMHandle hq = a.standard.scopes.subprogram(hp, q, ASYM_PROCEDURE);
  RslvName *name = nullptr;
  ASSERT_EQ(rslvNameSimN(hq, 4, 7, "X", &name), 0);
  rslvFreeName(name);
  asymLookupCacheFree();
  EXPECT_EQ(a.pendingRefs(q), (std::vector<AdaPendingRef>{{"Ada Use", "P.Q", "P.X", 4, 7}}));
  // Only P is passed, yet Q's reference reaches the database: writing a unit takes in what is
  // nested in it.
  a.write({p});
  // The database counts columns from 0.
  EXPECT_EQ(dbRefs("Q", "Ada Use"), (std::vector<AdaDbRef>{{"Ada Use", "P.Q", "P.X", 4, 6}}));
}

}  // namespace

namespace {

TEST(FrameStart, TheBinaryOperatorTraceSwitchIsBoundAtStart) {
  // The switch is bound while the analysis starts, so the analysis has to exist before debugArgs
  // reads the setting.
  AdaAnalysis a;
  char program[] = "test", flag[] = "-DEBUG", setting[] = "expbinop:trace=on";
  char *argv[] = {program, flag, setting, nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
  // Both the flag and its setting are taken out of the arguments, which leaves the program name.
  EXPECT_EQ(argc, 1);
  EXPECT_EQ(exp_TraceBinaryOps(), 1);
  char off[] = "expbinop:trace=off";
  char *argv2[] = {program, flag, off, nullptr};
  // debugArgs has lowered the count to 1, so it is set again for the second array. The switch
  // belongs to no analysis object; left on, it would stay on for later tests in the process.
  argc = 3;
  debugArgs(&argc, argv2);
  EXPECT_EQ(exp_TraceBinaryOps(), 0);
}

}  // namespace
