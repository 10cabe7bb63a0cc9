// Derivable operations of a type and the recording of references between library units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/list.h"
#include "tests/ada/scope_builder.h"

namespace {

std::vector<std::string> namesOf(LsList *list) {
  std::vector<std::string> names;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    names.push_back(static_cast<ASYMHandle *>(e->datum)->symbol->name);
  std::sort(names.begin(), names.end());
  return names;
}

struct References : ::testing::Test {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AdaScopeBuilder s{m};
};

TEST_F(References, DerivableSubprograms) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *proc = m.procedureSpec(p, "Proc");
  ASYMHandle hproc = s.scope(hp, proc, ASYM_PROCEDURE);
  s.param(hproc, m.param(proc, "X", t, 3));
  AcDeclEntity *f = m.functionSpec(p, "F", t);
  ASYMHandle hf = s.scope(hp, f, ASYM_FUNCTION);
  asymImplicitObjectAdd(hf, t);
  AcDeclEntity *other = m.procedureSpec(p, "Other");
  ASYMHandle hother = s.scope(hp, other, ASYM_PROCEDURE);
  s.param(hother, m.param(other, "Y", std.integer));
  asymDeclareEqualityOps(ht);

  LsList *list = nullptr;
  asymDerivableSubs(ht, &list, 0);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"F", "Proc"}));
  lsDestroy(list);
  list = nullptr;
  asymDerivableSubs(ht, &list, 1);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"=", "F", "Proc"})) << "predefined with the flag";
  lsDestroy(list);
}

TEST_F(References, ClassWideOperationsOfATaggedType) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.recordType(p, "T", true);
  AcDeclEntity *cw = m.classWide(t);
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  // Make returns T'Class, Show takes one; Count has neither T nor T'Class in its profile.
  ASYMHandle make = s.subprogram(hp, m.functionSpec(p, "Make", cw), ASYM_FUNCTION);
  AcDeclEntity *show = m.procedureSpec(p, "Show");
  m.param(show, "X", cw);
  s.subprogram(hp, show, ASYM_PROCEDURE);
  AcDeclEntity *count = m.functionSpec(p, "Count", std.integer);
  m.param(count, "N", std.integer);
  s.subprogram(hp, count, ASYM_FUNCTION);
  ASSERT_NE(make.symbol, nullptr);
  LsList *list = nullptr;
  asymDerivableSubs(ht, &list, 0);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Make", "Show"}));
  lsDestroy(list);
}

TEST_F(References, PredefinedOperatorNeedsTheUseTypeClauseOfItsType) {
  AcDeclEntity *q = m.packageSpec(m.unit("q.ads"), "Q");
  ASYMHandle hq = s.unit(q, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(q, "T");
  ASYMHandle ht = s.symbol(hq, t, ASYM_TYPE);
  AcDeclEntity *other = m.integerType(q, "Other");
  ASYMHandle hother = s.symbol(hq, other, ASYM_TYPE);
  ASSERT_EQ(asymDeclareEqualityOps(ht), 0);
  ASSERT_EQ(asymDeclareEqualityOps(hother), 0);
  AcDeclEntity *u = m.packageSpec(m.unit("u.ads"), "U");
  m.with(u, q);
  m.useType(u, t);
  m.useType(u, other);
  ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
  ASYMHandle run = s.scope(hu, m.procedureSpec(u, "Run"), ASYM_PROCEDURE);
  // The "=" declared for T: the reference goes to the predefined pseudo entity, through T.
  LsList *equals = nullptr;
  asymLookupInScope(hq, "=", ASYMHandle{}, &equals);
  ASYMHandle ofT{};
  for (LsElement *e = equals->first; e; e = e->next)
    if (asym_Body(static_cast<ASYMHandle *>(e->datum)->symbol)->operatorType == t) ofT = *static_cast<ASYMHandle *>(e->datum);
  lsDestroy(equals);
  ASSERT_NE(ofT.symbol, nullptr);
  asymReference(run, ofT, nullptr);
  std::vector<std::pair<AcDeclEntity *, int>> clauses;
  for (AcDeclRef *r = u->relations ? u->relations->first : nullptr; r; r = r->next)
    if (r->kind == AC_REL_USETYPE || r->kind == AC_REL_USETYPE_NEEDED) clauses.emplace_back(r->target, r->kind);
  EXPECT_EQ(clauses, (std::vector<std::pair<AcDeclEntity *, int>>{{t, AC_REL_USETYPE_NEEDED}, {other, AC_REL_USETYPE}}));
}

TEST_F(References, UnitsReferredTo) {
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  ASYMHandle p = s.scope(ha, m.procedureSpec(a, "P"), ASYM_PROCEDURE);
  ASYMHandle q = s.scope(ha, m.procedureSpec(a, "Q"), ASYM_PROCEDURE);
  AcDeclEntity *b = m.packageSpec(m.unit("b.ads"), "B");
  ASYMHandle hb = s.unit(b, ASYM_PACKAGE_SPEC);
  ASYMHandle x = s.symbol(hb, m.object(b, "X", std.integer), ASYM_OBJECT);
  AsymState &state = asymState();

  asymReference(p, q, nullptr);
  EXPECT_EQ(lsCount(state.compUnitRefs), 0) << "within the unit";
  asymRefsOff();
  asymReference(p, x, nullptr);
  EXPECT_EQ(lsCount(state.compUnitRefs), 0) << "switched off";
  asymRefsOn();
  asymReference(p, x, nullptr);
  asymReference(q, x, nullptr);
  ASSERT_EQ(lsCount(state.compUnitRefs), 1);
  auto *record = static_cast<AsymCompUnitRefs *>(state.compUnitRefs->first->datum);
  EXPECT_EQ(record->unit.declaration, a);
  void *data = nullptr;
  EXPECT_EQ(hshLookup(record->units, b, &data), HSH_OK);
  EXPECT_EQ(static_cast<ASYMHandle *>(data)->symbol, hb.symbol);

  // A reference in a context clause waits for the unit's symbol.
  AcDeclEntity *compilation = m.run.compilation("c.adb");
  asymReference({s.library.table, nullptr, compilation}, x, nullptr);
  EXPECT_EQ(lsCount(state.deferredReferences), 1);
  AcDeclEntity *c = m.packageSpec(m.unit("c.ads"), "C");
  ASYMHandle hc{};
  asymSymScopeAdd(s.library, "C", c, c, SYMDB_SCOPE_OPEN, ASYM_PACKAGE_SPEC, &hc);
  EXPECT_EQ(lsCount(state.deferredReferences), 0);
  ASSERT_EQ(lsCount(state.compUnitRefs), 2);
  record = static_cast<AsymCompUnitRefs *>(state.compUnitRefs->first->datum);
  EXPECT_EQ(record->unit.declaration, c);
  EXPECT_EQ(hshLookup(record->units, b, nullptr), HSH_OK);
}

TEST_F(References, IncompleteArraysAndDump) {
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *inc = m.incompleteType(p, "Inc");
  ASYMHandle hinc = s.symbol(hp, inc, ASYM_TYPE);
  ASYMHandle arr = s.symbol(hp, m.arrayType(p, "Arr", {std.positive}, inc), ASYM_TYPE);
  asymIncompleteArray(arr, hinc);
  asymIncompleteArray(hinc, arr);
  LsList *waiting = nullptr;
  asymLookupIncompleteArrays(nullptr, nullptr, inc, &waiting);
  EXPECT_EQ(namesOf(waiting), std::vector<std::string>{"Arr"});
  testing::internal::CaptureStdout();
  asymSymDump(waiting);
  asymSymDump(nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("\n\nDecl handle: ", 0), 0u);
  EXPECT_NE(out.find("Id handle: "), std::string::npos);
  lsDestroy(waiting);
}

}  // namespace
