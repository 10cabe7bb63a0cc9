// Context clauses, use clauses of declarative parts, unit ends and the unit-name operations, on a
// small library: packages A, A.B, A.B.C and Pkg (with an object X and a record object).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ada/front/source_file.h"
#include "ada/library/ac_references.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Pending = std::vector<AdaPendingRef>;

struct Id {
  const char *text;
  uint32_t line;
  uint16_t column;
};

LsList *identifiers(std::initializer_list<Id> ids) {
  LsList *list = nullptr;
  expStringRefListCreate(&list);
  for (const Id &id : ids) expStringRefListAdd(list, LS_LAST, expStringRefCreate(id.text, id.line, id.column));
  return list;
}

LsList *names(std::initializer_list<LsList *> each) {
  LsList *list = nullptr;
  expListCreate(&list);
  for (LsList *n : each) expListAdd(list, LS_LAST, n);
  return list;
}

struct Context : testing::Test {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *pa = m.packageSpec(m.unit(a.path("a.ads").c_str()), "A", {1, 9});
  ASYMHandle ha = s.unit(pa, ASYM_PACKAGE_SPEC);
  AcDeclEntity *pab = m.childOf(m.packageSpec(m.unit(a.path("a-b.ads").c_str()), "B", {1, 11}), pa);
  ASYMHandle hab = s.unit(pab, ASYM_PACKAGE_SPEC, ha, "A");
  AcDeclEntity *pabc = m.childOf(m.packageSpec(m.unit(a.path("a-b-c.ads").c_str()), "C", {1, 13}), pab);
  ASYMHandle habc = s.unit(pabc, ASYM_PACKAGE_SPEC, hab, "A.B");
  AcDeclEntity *y = m.object(pab, "Y", std.integer, {2, 4});
  ASYMHandle hy = s.symbol(hab, y, ASYM_OBJECT);
  AcDeclEntity *pkg = m.packageSpec(m.unit(a.path("pkg.ads").c_str()), "Pkg", {1, 9});
  ASYMHandle hpkg = s.unit(pkg, ASYM_PACKAGE_SPEC);
  AcDeclEntity *x = m.object(pkg, "X", std.integer, {2, 4});
  ASYMHandle hx = s.symbol(hpkg, x, ASYM_OBJECT);
  AcDeclEntity *r = m.recordType(pkg, "R", false, false, {3, 9});
  AcDeclEntity *c1 = m.component(r, "C1", std.integer, {3, 20});
  ASYMHandle hr = s.symbol(hpkg, r, ASYM_TYPE);
  AcDeclEntity *rec = m.object(pkg, "Rec", r, {4, 4});
  ASYMHandle hrec{};
  AcDeclEntity *acc = m.accessType(pkg, "Acc", r, {5, 9});
  ASYMHandle hacc = s.symbol(hpkg, acc, ASYM_TYPE);
  AcDeclEntity *ptr = m.object(pkg, "Ptr", acc, {6, 4});
  ASYMHandle hptr{};
  ASYMHandle compilation{}, unit{};

  Context() {
    asymObjectSymAdd(hpkg, "Rec", rec, r, &hrec);
    asymObjectSymAdd(hpkg, "Ptr", ptr, acc, &hptr);
    // A unit of an open file, as the parser has it before its context clause is applied.
    const std::string file = a.path("u.adb");
    std::ofstream(file) << "procedure U is begin null; end U;\n";
    EXPECT_EQ(fileOpen(a.library, file.c_str(), nullptr), 0);
    fileCurrentUnit(&compilation);
    EXPECT_EQ(expCompUnit(compilation, &unit), 0);
  }
  ~Context() override {
    fileClose();
    expErrClear();
    rslvExcptnRefUse();
    expUnknownEntitiesOn();
    asymLookupCacheFree();
  }
  // Applies a context clause of with and use items; the exp code.
  int apply(LsList *items) {
    const int code = exp_Context(unit, items, unit.declaration);
    lsDestroy(items);
    return code;
  }
  LsList *items() {
    LsList *list = nullptr;
    expContextItemListCreate(&list);
    return list;
  }
  std::vector<AcDeclEntity *> withed() {
    std::vector<AcDeclEntity *> out;
    for (AcDeclRef *ref = unit.declaration->relations ? unit.declaration->relations->first : nullptr; ref;
         ref = ref->next)
      if (ref->kind == AC_REL_WITH || ref->kind == AC_REL_WITH_NEEDED) out.push_back(ref->target);
    return out;
  }
  RslvName *simple(ASYMHandle context, const char *text) {
    ExpNode *n = nullptr;
    exp_NameSimN(context, ASYMHandle{}, 9, 4, text, &n);
    return reinterpret_cast<RslvName *>(n);
  }
  RslvName *selected(RslvName *prefix, const char *text, uint32_t line = 9, uint16_t column = 8) {
    ExpNode *selector = nullptr, *out = nullptr;
    expSelectorSimN(text, line, column, &selector);
    expNameSelectedCmpon(reinterpret_cast<ExpNode *>(prefix), selector, &out);
    return reinterpret_cast<RslvName *>(out);
  }
};

TEST_F(Context, AWithOfAMissingChildMakesAPlaceholderBelowItsParent) {
  LsList *list = items();
  expContextItemWith(list, names({identifiers({{"A", 1, 6}, {"Gone", 1, 8}})}));
  EXPECT_EQ(apply(list), 138);
  EXPECT_STREQ(expErrText(), "Library Unit not found - A.Gone; ");
  const std::vector<AcDeclEntity *> w = withed();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]->kind, AC_UNKNOWN_UNIT);
  EXPECT_STREQ(w[0]->name, "Gone");
  AcDeclEntity *parent = nullptr;
  alParentUnit(a.al, w[0], &parent);
  EXPECT_EQ(parent, pa);
}

TEST_F(Context, AWithOfAChainRecordsDotReferencesToEachParent) {
  LsList *list = items();
  expContextItemWith(list, names({identifiers({{"A", 1, 6}, {"B", 1, 8}, {"C", 1, 10}})}));
  EXPECT_EQ(apply(list), 0);
  EXPECT_EQ(withed(), std::vector<AcDeclEntity *>{pabc});
  const AcDeclRef *with = unit.declaration->relations->first;
  EXPECT_EQ(with->line, 1u);
  EXPECT_EQ(with->column, 10);
  EXPECT_EQ(a.pendingRefs(unit.declaration),
            (Pending{{"Ada Dot", "", "A.B", 1, 8}, {"Ada Dot", "", "A", 1, 6}}));
}

TEST_F(Context, EveryNameIsTriedAndTheProblemsCollectedInOrder) {
  LsList *list = items();
  expContextItemWith(list, names({identifiers({{"M1", 1, 6}}), identifiers({{"M2", 1, 10}})}));
  expContextItemWith(list, names({identifiers({{"A", 2, 6}, {"B", 2, 8}})}));
  expContextItemUse(list, names({identifiers({{"Pkg", 3, 5}, {"R", 3, 9}})}), 0);
  expContextItemUse(list, names({identifiers({{"A", 4, 10}})}), 1);
  expContextItemUse(list, names({identifiers({{"A", 5, 5}, {"B", 5, 7}})}), 0);
  EXPECT_EQ(apply(list), 138);
  EXPECT_STREQ(expErrText(),
               "Library Unit not found - M1; Library Unit not found - M2; Not valid for use - Pkg.R; "
               "Not valid for use type - A; ");
  // use A.B: the use relation at B, no reference to B; A.B's names are seen without a prefix.
  bool used = false;
  for (AcDeclRef *ref = unit.declaration->relations->first; ref; ref = ref->next)
    if (ref->kind == AC_REL_USEPACKAGE && ref->target == pab) used = ref->line == 5 && ref->column == 7;
  EXPECT_TRUE(used);
  for (const AdaPendingRef &ref : a.pendingRefs(unit.declaration)) EXPECT_NE(ref.to, "A.B") << ref;
}

TEST_F(Context, UseClausesInADeclarativePart) {
  EXPECT_EQ(expDeclUseCl(hpkg, 0, names({identifiers({{"X", 7, 5}}), identifiers({{"Rec", 7, 8}})}), 0), 160);
  EXPECT_STREQ(expErrText(), " use X; use Rec;");
  EXPECT_EQ(expDeclUseCl(hpkg, 0, names({identifiers({{"X", 8, 10}})}), 1), 160);
  EXPECT_STREQ(expErrText(), " use X;");
  AcDeclEntity *inner = m.packageSpec(pkg, "Inner", {10, 12});
  ASYMHandle hinner = s.scope(hpkg, inner, ASYM_PACKAGE_SPEC);
  EXPECT_EQ(expDeclUseCl(hinner, 0, names({identifiers({{"Pkg", 11, 9}})}), 0), 0);
  bool used = false;
  for (AcDeclRef *ref = inner->relations ? inner->relations->first : nullptr; ref; ref = ref->next)
    used = used || (ref->kind == AC_REL_USEPACKAGE && ref->target == pkg && ref->line == 11 && ref->column == 9);
  EXPECT_TRUE(used);
}

TEST_F(Context, EndsRecordTheirNamesAndLeaveTheScope) {
  EXPECT_EQ(expEndContext(hab, 20, 1, identifiers({{"A", 20, 5}, {"B", 20, 7}})), 0);
  EXPECT_EQ(a.pendingRefs(pab), (Pending{{"Ada Dot", "A.B", "A", 20, 5}, {"Ada End", "A.B", "A.B", 20, 7}}));
  EXPECT_EQ(expEndContext(habc, 30, 1, nullptr), 0);
  EXPECT_EQ(a.pendingRefs(pabc), (Pending{{"Ada End Unnamed", "A.B.C", "A.B.C", 30, 1}}));
  EXPECT_EQ(expEndContext(hpkg, 40, 1, identifiers({{"Other", 40, 5}})), 151);
  EXPECT_STREQ(expErrText(), "Other");
  EXPECT_EQ(a.pendingRefs(pkg), (Pending{{"Ada End Unnamed", "Pkg", "Pkg", 40, 1}}));
  expEnd(ASYMHandle{}, 41, 1);
  EXPECT_EQ(expErrCode(), 124);
  dec_IncompleteArraysSet(asym_HandleListNew());
  EXPECT_EQ(expEndContext(ha, 50, 1, nullptr), 0);  // a library unit ends: the pending list goes
  EXPECT_EQ(dec_IncompleteArrays(), nullptr);
}

TEST_F(Context, UnitNamesTheirParentsAndPositions) {
  LsList *abc = identifiers({{"A", 1, 9}, {"B", 1, 11}, {"C", 1, 13}});
  LsList *single = identifiers({{"Q", 2, 11}});
  auto text = [](char *t) {
    std::string s = t ? t : "<null>";
    memFree(t, "test");
    return s;
  };
  EXPECT_EQ(text(exp_ExpandedNameText(abc)), "A.B.C");
  EXPECT_EQ(text(exp_ParentNameText(abc)), "A.B");
  EXPECT_EQ(text(exp_ParentNameText(single)), "<null>");
  EXPECT_EQ(text(exp_ExpandedNameText(nullptr)), "<null>");
  uint32_t line = 0;
  uint16_t column = 0;
  exp_ParentNamePosition(abc, single, &line, &column);
  EXPECT_EQ(line, 2u);
  EXPECT_EQ(column, 11);
  exp_ParentNamePosition(abc, nullptr, &line, &column);
  EXPECT_EQ(line, 1u);
  EXPECT_EQ(column, 11);
  exp_ParentNamePosition(single, nullptr, &line, &column);
  EXPECT_EQ(line, 0u);
  EXPECT_EQ(column, 0);
  LsList *abcd = identifiers({{"A", 3, 9}, {"B", 3, 11}, {"C", 3, 13}, {"D", 3, 15}});
  exp_ParentNameRefs(unit, abcd, nullptr);
  LsList *separate = identifiers({{"A", 4, 11}, {"B", 4, 13}, {"C", 4, 15}});
  exp_ParentNameRefs(unit, nullptr, separate);
  const Pending refs = a.pendingRefs(unit.declaration);
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_EQ(refs[0].to, "A");
  EXPECT_EQ(refs[0].kind, "Ada Dot");  // retyped by the selection
  EXPECT_EQ(refs[1].to, "A.B");
  EXPECT_EQ(refs[2], (AdaPendingRef{"Ada Dot", "", "A", 4, 11}));
  EXPECT_EQ(refs[3], (AdaPendingRef{"Ada Dot", "", "A.B", 4, 13}));
  for (LsList *l : {abc, single, abcd, separate}) lsDestroy(l);
}

TEST_F(Context, SimpleNamesOperatorSymbolsAndNamesBeforeAnArrow) {
  RslvName *name = simple(hpkg, "RAISE_EXCEPTION");
  EXPECT_EQ(rslv_ExcptnRef(), 7);
  rslvFreeName(name);
  rslvExcptnRefUse();
  name = simple(hpkg, "Nowhere");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->resolution, nullptr);
  EXPECT_EQ(name->resolution->entity.declaration->kind, AC_UNKNOWN);
  EXPECT_EQ(a.pendingRefs(pkg).back().to, "Nowhere");  // beside, in the context
  rslvFreeName(name);
  expUnknownEntitiesOff();
  name = simple(hpkg, "Elsewhere");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->kind, 7);
  EXPECT_EQ(expErrCode(), 0);
  rslvFreeName(name);
  expUnknownEntitiesOn();
  ExpNode *arrow = nullptr;
  const size_t before = a.pendingRefs(pkg).size();
  EXPECT_EQ(expNameSimNArrow(hpkg, 9, 4, "X", &arrow), 0);
  EXPECT_EQ(reinterpret_cast<RslvName *>(arrow)->kind, 7);
  EXPECT_EQ(reinterpret_cast<RslvName *>(arrow)->resolution, nullptr);
  EXPECT_EQ(a.pendingRefs(pkg).size(), before);
  rslvFreeName(reinterpret_cast<RslvName *>(arrow));
  ExpNode *op = nullptr;
  EXPECT_EQ(expNameOpSymbol(hpkg, 9, 4, "\"+\"", &op), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(op)->kind, 9);
  EXPECT_EQ(reinterpret_cast<RslvName *>(op)->resolution->type, std.string);
  rslvFreeName(reinterpret_cast<RslvName *>(op));
}

TEST_F(Context, SelectedComponents) {
  RslvName *n = selected(simple(hpkg, "Pkg"), "X");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->entity.declaration, x);
  EXPECT_STREQ(n->text, "Pkg.X");
  EXPECT_EQ(a.pendingRefs(pkg), (Pending{{"Ada Dot", "Pkg", "Pkg", 9, 4}, {"Ada Use", "Pkg", "Pkg.X", 9, 8}}));
  rslvFreeName(n);
  for (int on : {1, 0}) {
    if (!on) expUnknownEntitiesOff();
    const char *missing = on ? "Missing" : "Absent";
    n = selected(simple(hpkg, "Pkg"), missing);
    ASSERT_NE(n, nullptr) << on;
    EXPECT_EQ(expErrCode(), 0);
    AcDeclEntity *u = n->resolution->entity.declaration;
    EXPECT_EQ(u->kind, AC_UNKNOWN);
    EXPECT_EQ(u->parent, pkg);
    EXPECT_EQ(std::string(u->longName), std::string("Pkg.") + missing);
    rslvFreeName(n);
  }
  expUnknownEntitiesOn();
  n = selected(simple(hpkg, "Rec"), "C1", 10, 8);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(n->resolution->entity.declaration, rec);
  Pending refs = a.pendingRefs(pkg);
  EXPECT_EQ(refs[refs.size() - 2], (AdaPendingRef{"Ada Use", "Pkg", "Pkg.Rec", 9, 4}));
  EXPECT_EQ(refs.back(), (AdaPendingRef{"Ada Use", "Pkg", "Pkg.R.C1", 10, 8}));
  rslvFreeName(n);
  n = selected(simple(hpkg, "Rec"), "Missing2", 11, 8);
  ASSERT_NE(n, nullptr);
  EXPECT_NE(n->resolution->prefix.declaration->parent, rec);
  EXPECT_STREQ(n->resolution->prefix.declaration->longName, "Missing2");
  rslvFreeName(n);
  n = selected(simple(hpkg, "Ptr"), "C1", 12, 8);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(a.pendingRefs(pkg).back(), (AdaPendingRef{"Ada Use", "Pkg", "Pkg.R.C1", 12, 8}));
  rslvFreeName(n);
  const size_t before = a.pendingRefs(pkg).size();
  ExpNode *all = nullptr, *out = nullptr;
  expSelectorALL("all", 13, 8, &all);
  expNameSelectedCmpon(reinterpret_cast<ExpNode *>(simple(hpkg, "Ptr")), all, &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(out)->resolution->type, r);
  EXPECT_EQ(a.pendingRefs(pkg).size(), before + 1);  // Ptr's own use only
  rslvFreeName(reinterpret_cast<RslvName *>(out));

  n = selected(simple(hpkg, "Standard"), "Integer");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->entity.declaration, std.integer);
  rslvFreeName(n);
  n = selected(simple(hpkg, "Standard"), "Missing");
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(expErrCode(), 105);
  EXPECT_STREQ(expErrText(), "Missing");
  expErrClear();

  ExpNode *selector = nullptr;
  expSelectorSimN("X", 1, 1, &selector);
  EXPECT_EQ(expNameSelectedCmpon(nullptr, selector, &out), 0);  // the selector is released
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(expNameSelectedCmpon(reinterpret_cast<ExpNode *>(simple(hpkg, "Pkg")), nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Context, DottedTypeMarksRecordOnlyTheirPrefixes) {
  AcDeclEntity *t = m.integerType(pab, "T", "range 1 .. 3", {3, 9});
  s.symbol(hab, t, ASYM_TYPE);
  ExpNode *n = nullptr;
  EXPECT_EQ(expExpandedNameResolve(habc, identifiers({{"A", 5, 4}, {"B", 5, 6}, {"T", 5, 8}}), &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(n)->resolution->entity.declaration, t);
  const Pending refs = a.pendingRefs(pabc);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].to, "A");
  EXPECT_EQ(refs[1].to, "A.B");
  rslvFreeName(reinterpret_cast<RslvName *>(n));
  EXPECT_EQ(expExpandedNameResolve(habc, identifiers({{"Integer", 6, 4}}), &n), 0);
  EXPECT_EQ(a.pendingRefs(pabc).size(), 2u);  // a single identifier records nothing
  rslvFreeName(reinterpret_cast<RslvName *>(n));
  EXPECT_EQ(expExpandedNameResolve(habc, identifiers({}), &n), 0);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(expExpandedNameResolve(habc, nullptr, &n), 0);
  EXPECT_EQ(n, nullptr);
}

TEST_F(Context, ComponentLookupThroughAccessClassWideAndDerivedTypes) {
  AcDeclEntity *derived = m.derivedType(pkg, "D", r, false, {14, 9});
  AcDeclEntity *tagged = m.recordType(pkg, "Tg", true, false, {15, 9});
  AcDeclEntity *c3 = m.component(tagged, "C3", std.boolean, {15, 30});
  AcDeclEntity *cw = m.classWide(tagged);
  AcDeclEntity *self = m.derivedType(pkg, "Loop", nullptr, false, {16, 9});
  a.standard.model.run.relate(self, AC_REL_DERIVE_FROM, self);
  struct Row {
    AcDeclEntity *type;
    const char *selector;
    int found;
    AcDeclEntity *component;
    AcDeclEntity *componentType;
  };
  const Row rows[] = {
      {r, "C1", 1, c1, std.integer},    {r, "c1", 1, c1, std.integer},     {acc, "C1", 1, c1, std.integer},
      {acc, "all", 1, nullptr, r},      {derived, "C1", 1, c1, std.integer}, {cw, "C3", 1, c3, std.boolean},
      {r, "Missing", 0, nullptr, nullptr}, {self, "C1", 0, nullptr, nullptr}, {nullptr, "C1", 0, nullptr, nullptr},
  };
  for (const Row &row : rows) {
    RslvSelector *selector = std::string(row.selector) == "all" ? rslvCreateSelectorALL("all", 1, 1)
                                                                 : rslvCreateSelectorSimN(row.selector, 1, 1);
    AcDeclEntity *type = nullptr, *component = nullptr;
    EXPECT_EQ(exp_SelectedCmponLookup(row.type, selector, &type, &component), row.found) << row.selector;
    EXPECT_EQ(component, row.component) << row.selector;
    if (row.componentType) {
      AcDeclEntity *base = nullptr;
      alBaseDecl(a.al, type, &base);
      EXPECT_TRUE(type == row.componentType || base == row.componentType) << row.selector;
    }
    rslvFreeSelector(selector);
  }
}

}  // namespace

namespace {

TEST_F(Context, TheLookupContextComesFirstAndHomographsAreNarrowed) {
  // A discriminant of the type being declared before an object of the same name outside.
  AcDeclEntity *t = m.recordType(pkg, "T", false, false, {20, 9});
  ASYMHandle ht = s.scope(hpkg, t, ASYM_TYPE);
  AcDeclEntity *d = m.discriminant(t, "D", std.integer, {20, 12});
  ASYMHandle hd{};
  asymAddDiscrim(ht, "D", d, std.integer, &hd);
  AcDeclEntity *outside = m.object(pkg, "D", std.integer, {21, 4});
  s.symbol(hpkg, outside, ASYM_OBJECT);
  ExpNode *n = nullptr;
  EXPECT_EQ(exp_NameSimN(hpkg, ht, 22, 4, "D", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(n)->resolution->entity.declaration, d);
  rslvFreeName(reinterpret_cast<RslvName *>(n));
  expCompUnitIncompleteFree();  // the type's declaration ends: its discriminants are hidden
  asymLookupCacheFree();
  EXPECT_EQ(exp_NameSimN(hpkg, ASYMHandle{}, 22, 4, "D", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(n)->resolution->entity.declaration, outside);
  rslvFreeName(reinterpret_cast<RslvName *>(n));

  // P.X inside the body of one of two homographs P: the P whose scope holds the context.
  AcDeclEntity *p1 = m.procedureBody(pkg, "P", nullptr, {23, 14});
  m.param(p1, "A", std.integer, 2, "Integer", {23, 17});
  AcDeclEntity *p2 = m.procedureBody(pkg, "P", nullptr, {30, 14});
  m.param(p2, "B", std.boolean, 2, "Boolean", {30, 17});
  ASYMHandle hp1 = s.subprogram(hpkg, p1, ASYM_PROCEDURE);
  s.subprogram(hpkg, p2, ASYM_PROCEDURE);
  AcDeclEntity *local = m.object(p1, "L", std.integer, {24, 4});
  s.symbol(hp1, local, ASYM_OBJECT);
  RslvName *prefix = simple(hp1, "P");
  ASSERT_NE(prefix, nullptr);
  RslvName *pl = selected(prefix, "L");
  ASSERT_NE(pl, nullptr);
  ASSERT_NE(pl->resolution, nullptr);
  EXPECT_EQ(pl->resolution->entity.declaration, local);
  rslvFreeName(pl);
}

TEST_F(Context, CharacterLiteralsAndTheInequalityOperator) {
  ExpNode *n = nullptr;
  EXPECT_EQ(expNameSimN(hpkg, 25, 8, "'A'", &n), 0);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(reinterpret_cast<RslvName *>(n)->resolution, nullptr);
  rslvFreeName(reinterpret_cast<RslvName *>(n));
  asymDeclareEqualityOps(a.standard.integer);
  EXPECT_EQ(exp_NameSimN(hpkg, ASYMHandle{}, 26, 8, "\"/=\"", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<RslvName *>(n)->text), "\"=\"");
  rslvFreeName(reinterpret_cast<RslvName *>(n));
}

}  // namespace

namespace {

TEST_F(Context, AnOverloadedSelectionWithANonSubprogramGives100) {
  AcDeclEntity *inner = m.packageSpec(pkg, "Inner", {34, 12});
  ASYMHandle hinner = s.scope(hpkg, inner, ASYM_PACKAGE_SPEC);
  // Pkg.S with a procedure S and an object S: an overloaded selection with a candidate that is no
  // subprogram.
  AcDeclEntity *sp = m.procedureSpec(pkg, "S", {37, 14});
  s.subprogram(hpkg, sp, ASYM_PROCEDURE);
  s.symbol(hpkg, m.object(pkg, "S", std.integer, {38, 4}), ASYM_OBJECT);
  RslvName *result = selected(simple(hinner, "Pkg"), "S");
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(expErrCode(), 100);
  EXPECT_STREQ(expErrText(), "Pkg.S");
}

}  // namespace

namespace {

TEST_F(Context, TheResolversRebuildingKeepsItsPartsOnFailureAndGivesThemOnSuccess) {
  const AdaResolveServices *services = adaResolveServices();
  RslvName *unresolved = rslvCreateNameSimN("Nowhere", hpkg, 9, 4);
  RslvSelector *selector = rslvCreateSelectorSimN("X", 9, 12);
  RslvName *out = nullptr;
  EXPECT_NE(services->expNameSelectedCmpon(unresolved, selector, &out), 0);
  EXPECT_EQ(out, nullptr);
  rslvFreeName(unresolved);  // still the caller's
  rslvFreeSelector(selector);
  expErrClear();
  EXPECT_EQ(services->expNameSelectedCmpon(simple(hpkg, "Pkg"), rslvCreateSelectorSimN("X", 9, 8), &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->resolution->entity.declaration, x);
  rslvFreeName(out);
}

}  // namespace
