// Context clauses, use clauses of declarative parts, unit ends and the unit-name operations, on a
// small library: packages A, A.B, A.B.C and Pkg (with an object X and a record object).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ada/front/source_file.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/symdb.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Pending = std::vector<AdaPendingRef>;

// One identifier of a dotted name with its own position, since the references checked below are
// recorded per identifier and not per name.
struct Id {
  const char *text;
  uint32_t line;
  uint16_t column;
};

// Builds one dotted name, its identifiers appended from left to right: {A, B} stands for A.B. An
// empty initializer gives an empty list, which differs from a null one.
LsList *identifiers(std::initializer_list<Id> ids) {
  LsList *list = nullptr;
  expStringRefListCreate(&list);
  for (const Id &id : ids) expStringRefListAdd(list, LS_LAST, expStringRefCreate(id.text, id.line, id.column));
  return list;
}

// Collects dotted names into the list that a with or use item takes, so "with M1, M2" is two inner
// lists of one identifier each. The callers keep no pointer to the inner lists.
LsList *names(std::initializer_list<LsList *> each) {
  LsList *list = nullptr;
  expListCreate(&list);
  for (LsList *n : each) expListAdd(list, LS_LAST, n);
  return list;
}

// The members are initialised in the order of their declaration, and the initialisers depend on
// it: the analysis comes first, then each unit before its scope handle, and each type before the
// objects and components that use it. Moving a member up can make it read a pointer that is not
// set yet. The constructor then adds what needs more than one call.
struct Context : testing::Test {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *pa = m.packageSpec(m.unit(a.path("a.ads").c_str()), "A", {1, 9});
  ASYMHandle ha = s.unit(pa, ASYM_PACKAGE_SPEC);
  // A child unit needs two links: its declaration is placed below the parent's, and its scope is
  // entered with the parent's handle and the parent's full name. C therefore gets "A.B" and not
  // "B".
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
  // Null until the constructor enters Rec together with its type. Ptr's handle is filled in the
  // same way.
  ASYMHandle hrec{};
  AcDeclEntity *acc = m.accessType(pkg, "Acc", r, {5, 9});
  ASYMHandle hacc = s.symbol(hpkg, acc, ASYM_TYPE);
  AcDeclEntity *ptr = m.object(pkg, "Ptr", acc, {6, 4});
  ASYMHandle hptr{};
  // C2 in the variant that R's discriminant K governs.
  AcDeclEntity *k = m.discriminant(r, "K", std.boolean, {3, 12});
  // C2 is declared in the variant and not directly in R, so finding Rec.C2 requires a search that
  // descends into the variant part.
  AcDeclEntity *c2 = m.component(variantOf(r, k), "C2", std.integer, {3, 40});
  // A task type with an entry E and a task object; a protected type with an operation and a
  // protected object.
  AcDeclEntity *taskType = m.taskSpec(pkg, "TT", true, {7, 9});
  AcDeclEntity *entryE = m.entry(taskType, "E", {8, 10});
  ASYMHandle htt = s.scope(hpkg, taskType, ASYM_TASK_TYPE);
  ASYMHandle he = s.subprogram(htt, entryE, ASYM_ENTRY);
  AcDeclEntity *taskObject = m.object(pkg, "TO", taskType, {9, 4});
  AcDeclEntity *protType = m.protectedType(pkg, "PT", {10, 14});
  AcDeclEntity *operation = m.procedureSpec(protType, "Op", {11, 16});
  ASYMHandle hpt = s.scope(hpkg, protType, ASYM_PROTECTED_TYPE);
  ASYMHandle hop = s.subprogram(hpt, operation, ASYM_PROCEDURE);
  AcDeclEntity *protObject = m.object(pkg, "PO", protType, {12, 4});
  // A single task and a single protected object.
  AcDeclEntity *singleTask = m.taskSpec(pkg, "ST", false, {13, 9});
  AcDeclEntity *singleEntry = m.entry(singleTask, "E", {13, 20});
  AcDeclEntity *singleProtected = singleProtectedUnit("SP", {14, 14});
  AcDeclEntity *singleOperation = m.procedureSpec(singleProtected, "Op", {14, 30});
  ASYMHandle compilation{}, unit{};

  // Runs while the members are still being initialised and may therefore use only a, m and pkg,
  // all declared further up.
  AcDeclEntity *singleProtectedUnit(const char *name, AdaPos at) {
    AcDeclEntity *d = nullptr;
    acProtectedSpec(a.al, pkg, name, 0, nullptr, &d, nullptr);
    return m.place(d, at);
  }

  // Makes the variant part governed by the discriminant and one variant inside it, and returns the
  // variant so that the caller can declare components there. Like the helper above it is called
  // from a member initialiser, after record and discriminant exist.
  AcDeclEntity *variantOf(AcDeclEntity *record, AcDeclEntity *discriminant) {
    AcDeclEntity *part = nullptr, *variant = nullptr;
    acVariantPart(a.al, record, discriminant, &part);
    m.place(part, {3, 25});  // declared in the record
    acVariant(a.al, part, nullptr, &variant);
    return m.place(variant, {3, 30});
  }

  Context() {
    // Rec and Ptr are entered along with their types, which a selection such as Rec.C1 or Ptr.C1
    // needs to get from the object to the record's components.
    asymObjectSymAdd(hpkg, "Rec", rec, r, &hrec);
    asymObjectSymAdd(hpkg, "Ptr", ptr, acc, &hptr);
    ASYMHandle object{};
    asymObjectSymByType(hpkg, "TO", taskObject, taskType, &object);
    asymObjectSymByType(hpkg, "PO", protObject, protType, &object);
    // A single task or protected object has no separate type: its own declaration opens the scope
    // that holds E or Op. For TO and PO these are found through the type's scope instead.
    ASYMHandle hst = s.scope(hpkg, singleTask, ASYM_SINGLE_TASK);
    s.subprogram(hst, singleEntry, ASYM_ENTRY);
    ASYMHandle hsp = s.scope(hpkg, singleProtected, ASYM_SINGLE_PROTECTED);
    s.subprogram(hsp, singleOperation, ASYM_PROCEDURE);
    // A unit of an open file, as the parser has it before its context clause is applied.
    const std::string file = a.path("u.adb");
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before fileOpen reads it.
    std::ofstream(file) << "procedure U is begin null; end U;\n";
    EXPECT_EQ(fileOpen(a.library, file.c_str(), nullptr), 0);
    fileCurrentUnit(&compilation);
    EXPECT_EQ(expCompUnit(compilation, &unit), 0);
  }
  // Besides the open file, this resets state that lives outside the fixture: the current error,
  // the exception reference mark, the switch for unknown entities and the lookup cache. A test
  // that stops at an ASSERT with the switch off would otherwise change the results of the tests
  // after it.
  ~Context() override {
    fileClose();
    expErrClear();
    rslvExcptnRefUse();
    expUnknownEntitiesOn();
    asymLookupCacheFree();
  }
  // Applies a context clause of with and use items; the exp code.
  int apply(LsList *items) {
    // The clause is applied to the placeholder unit made in the constructor. The list is destroyed
    // right afterwards, so every call needs a new one; the error text stays readable.
    const int code = exp_Context(unit, items, unit.declaration);
    lsDestroy(items);
    return code;
  }
  LsList *items() {
    LsList *list = nullptr;
    expContextItemListCreate(&list);
    return list;
  }
  // Gathers the targets of both kinds of with relation in the order they were recorded. A
  // placeholder for a missing unit is included, as it is joined in the same way as a found one.
  std::vector<AcDeclEntity *> withed() {
    std::vector<AcDeclEntity *> out;
    for (AcDeclRef *ref = unit.declaration->relations ? unit.declaration->relations->first : nullptr; ref;
         ref = ref->next)
      if (ref->kind == AC_REL_WITH || ref->kind == AC_REL_WITH_NEEDED) out.push_back(ref->target);
    return out;
  }
  // Names are looked up at the fixed position 9:4, which is where the tests look for the prefix's
  // reference.
  RslvName *simple(ASYMHandle context, const char *text) {
    ExpNode *n = nullptr;
    exp_NameSimN(context, ASYMHandle{}, 9, 4, text, &n);
    return reinterpret_cast<RslvName *>(n);
  }
  // The default column fits a prefix of three letters at column 4: Pkg takes 4 to 6, the dot 7,
  // and the selector starts at 8. The result is null when the selection fails, with the reason in
  // the exp error.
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
  // The unit is reported and still gets its with relation, to an entity of kind AC_UNKNOWN_UNIT.
  // Because A was found, the placeholder named Gone is hung below it and does not stand alone.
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
  // The relation carries the position of the last identifier, C at column 10. The identifiers
  // before it become dot references, recorded from the nearest parent outwards: A.B at 8, then A
  // at 6.
  EXPECT_EQ(with->column, 10);
  EXPECT_EQ(a.pendingRefs(unit.declaration),
            (Pending{{"Ada Dot", "", "A.B", 1, 8}, {"Ada Dot", "", "A", 1, 6}}));
}

// A failure does not stop the clause. The two missing units come first, then Pkg.R, which is a
// type and so no target for a use clause, then A, which is a package and so none for "use type".
// The valid use of A.B at the end must still take effect, and the code is 138 for the whole
// clause.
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
  // Both names are objects and not packages. They are gathered into one text, and the next call
  // starts a new one: its message names only X.
  EXPECT_EQ(expDeclUseCl(hpkg, 0, names({identifiers({{"X", 7, 5}}), identifiers({{"Rec", 7, 8}})}), 0), 160);
  EXPECT_STREQ(expErrText(), " use X; use Rec;");
  EXPECT_EQ(expDeclUseCl(hpkg, 0, names({identifiers({{"X", 8, 10}})}), 1), 160);
  EXPECT_STREQ(expErrText(), " use X;");
  AcDeclEntity *inner = m.packageSpec(pkg, "Inner", {10, 12});
  ASYMHandle hinner = s.scope(hpkg, inner, ASYM_PACKAGE_SPEC);
  // The relation belongs to the declaration whose region holds the clause, here Inner, and carries
  // the position of the used name.
  EXPECT_EQ(expDeclUseCl(hinner, 0, names({identifiers({{"Pkg", 11, 9}})}), 0), 0);
  bool used = false;
  for (AcDeclRef *ref = inner->relations ? inner->relations->first : nullptr; ref; ref = ref->next)
    used = used || (ref->kind == AC_REL_USEPACKAGE && ref->target == pkg && ref->line == 11 && ref->column == 9);
  EXPECT_TRUE(used);
}

TEST_F(Context, EndsRecordTheirNamesAndLeaveTheScope) {
  // The last identifier becomes the "Ada End" reference to the unit and those before it become dot
  // references. Without a name the reference is "Ada End Unnamed", placed at the end position
  // passed in, as for A.B.C at 30:1.
  EXPECT_EQ(expEndContext(hab, 20, 1, identifiers({{"A", 20, 5}, {"B", 20, 7}})), 0);
  EXPECT_EQ(a.pendingRefs(pab), (Pending{{"Ada Dot", "A.B", "A", 20, 5}, {"Ada End", "A.B", "A.B", 20, 7}}));
  EXPECT_EQ(expEndContext(habc, 30, 1, nullptr), 0);
  EXPECT_EQ(a.pendingRefs(pabc), (Pending{{"Ada End Unnamed", "A.B.C", "A.B.C", 30, 1}}));
  // A wrong name is reported as 151 with the name as text, yet the end is still recorded. It is
  // treated as unnamed and placed at 40:1, not at the wrong name's 40:5.
  EXPECT_EQ(expEndContext(hpkg, 40, 1, identifiers({{"Other", 40, 5}})), 151);
  EXPECT_STREQ(expErrText(), "Other");
  EXPECT_EQ(a.pendingRefs(pkg), (Pending{{"Ada End Unnamed", "Pkg", "Pkg", 40, 1}}));
  // This action returns no code, so the result for a null handle is read from the error state.
  expEnd(ASYMHandle{}, 41, 1);
  EXPECT_EQ(expErrCode(), 124);
  dec_IncompleteArraysSet(asym_HandleListNew());
  EXPECT_EQ(expEndContext(ha, 50, 1, nullptr), 0);  // a library unit ends: the pending list goes
  EXPECT_EQ(dec_IncompleteArrays(), nullptr);
}

TEST_F(Context, UnitNamesTheirParentsAndPositions) {
  LsList *abc = identifiers({{"A", 1, 9}, {"B", 1, 11}, {"C", 1, 13}});
  LsList *single = identifiers({{"Q", 2, 11}});
  // The functions under test return allocated text that the caller must release. It is copied
  // before it is freed, and null becomes "<null>" so that it can be told from an empty string.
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
  // The name of a separate clause takes precedence over the unit's own: 2:11 comes from Q. Without
  // one the position is that of the last parent, B at 1:11, and a name with a single identifier
  // has no parent. That case must overwrite both variables with 0, as they still hold 1 and 11.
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
  // A.B.C.D has the parent A.B.C, and the separate clause below names A.B.C directly. In both
  // cases only the prefixes A and A.B are recorded, two references each, and the parent unit
  // itself is left out.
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
  // The simple name alone sets this mark, whatever its letter case. It outlasts the name, hence
  // the explicit reset after the name is freed.
  EXPECT_EQ(rslv_ExcptnRef(), 7);
  rslvFreeName(name);
  rslvExcptnRefUse();
  name = simple(hpkg, "Nowhere");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->resolution, nullptr);
  EXPECT_EQ(name->resolution->entity.declaration->kind, AC_UNKNOWN);
  EXPECT_EQ(a.pendingRefs(pkg).back().to, "Nowhere");  // beside, in the context
  rslvFreeName(name);
  // With the switch off, an undeclared name stays unresolved (kind 7) and no error is set. With it
  // on, as above, the name resolves to an AC_UNKNOWN entity and a reference to it is recorded.
  expUnknownEntitiesOff();
  name = simple(hpkg, "Elsewhere");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->kind, 7);
  EXPECT_EQ(expErrCode(), 0);
  rslvFreeName(name);
  expUnknownEntitiesOn();
  ExpNode *arrow = nullptr;
  const size_t before = a.pendingRefs(pkg).size();
  // X is visible here, but before an arrow it may name a formal parameter or a component instead.
  // The name is therefore left unresolved and no reference is recorded.
  EXPECT_EQ(expNameSimNArrow(hpkg, 9, 4, "X", &arrow), 0);
  EXPECT_EQ(reinterpret_cast<RslvName *>(arrow)->kind, 7);
  EXPECT_EQ(reinterpret_cast<RslvName *>(arrow)->resolution, nullptr);
  EXPECT_EQ(a.pendingRefs(pkg).size(), before);
  rslvFreeName(reinterpret_cast<RslvName *>(arrow));
  ExpNode *op = nullptr;
  EXPECT_EQ(expNameOpSymbol(hpkg, 9, 4, "\"+\"", &op), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(op)->kind, 9);
  // Quoted text can be an operator symbol or a plain string literal. Until a parameter list
  // follows, the name has type String.
  EXPECT_EQ(reinterpret_cast<RslvName *>(op)->resolution->type, std.string);
  rslvFreeName(reinterpret_cast<RslvName *>(op));
}

TEST_F(Context, SelectedComponents) {
  RslvName *n = selected(simple(hpkg, "Pkg"), "X");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->entity.declaration, x);
  EXPECT_STREQ(n->text, "Pkg.X");
  // The prefix was recorded by the simple name at 9:4; the selection turns that reference into
  // "Ada Dot" and adds the use of X at its own position.
  EXPECT_EQ(a.pendingRefs(pkg), (Pending{{"Ada Dot", "Pkg", "Pkg", 9, 4}, {"Ada Use", "Pkg", "Pkg.X", 9, 8}}));
  rslvFreeName(n);
  // A missing item of a package gets a placeholder below that package whether the switch is on or
  // off, unlike a simple name. The two rounds use different names, so the second cannot find what
  // the first one declared.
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
  // For a component the name's entity stays the record object, while the type is the component's.
  // The component itself shows only in the second reference, to Pkg.R.C1.
  n = selected(simple(hpkg, "Rec"), "C1", 10, 8);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resolution->type, std.integer);
  EXPECT_EQ(n->resolution->entity.declaration, rec);
  Pending refs = a.pendingRefs(pkg);
  EXPECT_EQ(refs[refs.size() - 2], (AdaPendingRef{"Ada Use", "Pkg", "Pkg.Rec", 9, 4}));
  EXPECT_EQ(refs.back(), (AdaPendingRef{"Ada Use", "Pkg", "Pkg.R.C1", 10, 8}));
  rslvFreeName(n);
  // A missing component is not placed below the object: its placeholder has the bare long name
  // "Missing2", while a missing package item got "Pkg.Missing".
  n = selected(simple(hpkg, "Rec"), "Missing2", 11, 8);
  ASSERT_NE(n, nullptr);
  EXPECT_NE(n->resolution->prefix.declaration->parent, rec);
  EXPECT_STREQ(n->resolution->prefix.declaration->longName, "Missing2");
  rslvFreeName(n);
  // The access value is dereferenced implicitly, so Ptr.C1 gives the same type and component
  // reference as Rec.C1.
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
  // Package Standard gets no placeholders. Even with unknown entities on, the selection fails with
  // 105 and the selector as its text.
  n = selected(simple(hpkg, "Standard"), "Missing");
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(expErrCode(), 105);
  EXPECT_STREQ(expErrText(), "Missing");
  expErrClear();

  ExpNode *selector = nullptr;
  expSelectorSimN("X", 1, 1, &selector);
  EXPECT_EQ(expNameSelectedCmpon(nullptr, selector, &out), 0);  // the selector is released
  EXPECT_EQ(out, nullptr);
  // A missing prefix or selector counts as the result of an earlier failure: the code is 0 and out
  // is set to null, so no second error is reported.
  EXPECT_EQ(expNameSelectedCmpon(reinterpret_cast<ExpNode *>(simple(hpkg, "Pkg")), nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Context, DottedTypeMarksRecordOnlyTheirPrefixes) {
  // T is declared in A.B and looked up from A.B.C, so the whole dotted name has to be followed.
  // Only its prefixes are recorded; T itself is left out.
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
  // n still holds the name just freed, so the action must set it to null for an empty list and for
  // a null one.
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
  AcDeclEntity *toFunction = m.accessFunctionType(pkg, "AF", std.integer, {17, 9});
  AcDeclEntity *toProcedure = m.accessProcedureType(pkg, "AP", {18, 9});
  // Makes the type its own ancestor. The search follows derivations upwards, and the row for this
  // type expects it to end with nothing found.
  a.standard.model.run.relate(self, AC_REL_DERIVE_FROM, self);
  struct Row {
    AcDeclEntity *type;
    const char *selector;
    int found;
    AcDeclEntity *component;
    AcDeclEntity *componentType;
  };
  // A selection by "all" finds no component and gives the designated type: R for Acc. For an
  // access to function the type is the access type itself, and for an access to procedure there is
  // none, although the selector counts as found. The row with the selector "c1" shows that letter
  // case is ignored.
  const Row rows[] = {
      {r, "C1", 1, c1, std.integer},    {r, "c1", 1, c1, std.integer},     {acc, "C1", 1, c1, std.integer},
      {acc, "all", 1, nullptr, r},      {derived, "C1", 1, c1, std.integer}, {cw, "C3", 1, c3, std.boolean},
      {r, "Missing", 0, nullptr, nullptr}, {self, "C1", 0, nullptr, nullptr}, {nullptr, "C1", 0, nullptr, nullptr},
      {r, "C2", 1, c2, std.integer},    {toFunction, "all", 1, nullptr, toFunction},
      {toProcedure, "all", 1, nullptr, nullptr},
  };
  for (const Row &row : rows) {
    RslvSelector *selector = std::string(row.selector) == "all" ? rslvCreateSelectorALL("all", 1, 1)
                                                                 : rslvCreateSelectorSimN(row.selector, 1, 1);
    AcDeclEntity *type = nullptr, *component = nullptr;
    EXPECT_EQ(exp_SelectedCmponLookup(row.type, selector, &type, &component), row.found) << row.selector;
    EXPECT_EQ(component, row.component) << row.selector;
    if (!row.componentType) EXPECT_EQ(type, nullptr) << row.selector;
    if (row.componentType) {
      AcDeclEntity *base = nullptr;
      // The returned type may be a subtype of the expected one, so its base declaration is
      // accepted as well.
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
  // The discriminant is entered for the type still being declared. It is seen only by a lookup
  // that passes the type as its context, as the call below does with ht.
  asymAddDiscrim(ht, "D", d, std.integer, &hd);
  AcDeclEntity *outside = m.object(pkg, "D", std.integer, {21, 4});
  s.symbol(hpkg, outside, ASYM_OBJECT);
  ExpNode *n = nullptr;
  EXPECT_EQ(exp_NameSimN(hpkg, ht, 22, 4, "D", &n), 0);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(n)->resolution->entity.declaration, d);
  rslvFreeName(reinterpret_cast<RslvName *>(n));
  expCompUnitIncompleteFree();  // the type's declaration ends: its discriminants are hidden
  // The same name is looked up again from the same scope, so a remembered answer must not stand in
  // for a new search.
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
  // Inside P the simple name has two candidates, both procedures of Pkg. Selecting L keeps only
  // the one whose scope encloses hp1; the other P declares no L.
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
  // Gives Integer its equality operator so that there is something to find. The name asked for is
  // "/=", but it comes back with the text "=", since inequality is looked up as the equality it
  // negates.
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
  // Overloading is possible only among subprograms, so one object among the candidates makes the
  // selection ambiguous. The code is 100, the text is the whole selected name, and no name is
  // returned.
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
  // The prefix is an unresolved name, so the selection fails. The resolver goes on using its own
  // nodes in that case, and the service must neither free nor keep them.
  EXPECT_NE(services->expNameSelectedCmpon(unresolved, selector, &out), 0);
  EXPECT_EQ(out, nullptr);
  rslvFreeName(unresolved);  // still the caller's
  rslvFreeSelector(selector);
  expErrClear();
  // On success the new name takes both parts over, which is why they can be passed as temporaries
  // and only out is freed.
  EXPECT_EQ(services->expNameSelectedCmpon(simple(hpkg, "Pkg"), rslvCreateSelectorSimN("X", 9, 8), &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->resolution->entity.declaration, x);
  rslvFreeName(out);
}

}  // namespace

namespace {

TEST_F(Context, UnitsOutOfDateAndPrivateChildrenAreReportedWithoutAPlaceholder) {
  AcDeclEntity *old = m.packageSpec(m.unit(a.path("old.ads").c_str()), "Old", {1, 9});
  s.unit(old, ASYM_PACKAGE_SPEC);
  // The flag is what makes the with clause treat a unit that does exist as out of date.
  ac_DeclFlagSet(old, AC_FLAG_EXCLUDED);
  // A private child of A still pending: withed from a unit outside A's family.
  AcDeclEntity *priv = m.childOf(m.unit(a.path("a-priv.ads").c_str()), pa);
  ac_DeclFlagSet(priv, AC_FLAG_PRIVATE_UNIT);
  ASYMHandle hpriv{};
  // Entered with declaration and parent but without a scope of its own, so the clause has to
  // decide from the flag on the declaration.
  asymLibUnitAdd(s.library, "A", "Priv", priv, priv, ASYM_PACKAGE_SPEC, ha, &hpriv);
  const struct {
    std::vector<Id> name;
    const char *message;
  } rows[] = {
      {{{"Old", 1, 6}}, "Library Unit out of date - Old; "},
      {{{"A", 2, 6}, {"Priv", 2, 8}}, "Invalid with of private child Library Unit - A.Priv; "},
  };
  // The clause as the head action of a unit outside A's family applies it, once the unit is made.
  AcDeclEntity *outside = m.packageSpec(m.unit(a.path("outside.ads").c_str()), "Outside", {1, 9});
  ASYMHandle houtside = s.unit(outside, ASYM_PACKAGE_SPEC);
  for (const auto &row : rows) {
    LsList *ids = nullptr;
    expStringRefListCreate(&ids);
    for (const Id &id : row.name) expStringRefListAdd(ids, LS_LAST, expStringRefCreate(id.text, id.line, id.column));
    LsList *list = items();
    expContextItemWith(list, names({ids}));
    EXPECT_EQ(exp_Context(houtside, list, outside), 138) << row.message;
    lsDestroy(list);
    EXPECT_STREQ(expErrText(), row.message);
    // Differs from a missing unit, where the clause adds a relation to a placeholder: these units
    // are known, so the clause only reports them.
    EXPECT_EQ(outside->relations, nullptr) << "no with relation, no placeholder";
    expErrClear();
  }
}

// The names of a used package are seen without a prefix once the unit's head has applied the clause
// (from the placeholder itself nothing is looked up: it has no symbol yet).
TEST_F(Context, AUseClauseMakesTheUsedPackagesNamesVisible) {
  AcDeclEntity *user = m.packageSpec(m.unit(a.path("user.ads").c_str()), "User", {2, 9});
  ASYMHandle huser = s.unit(user, ASYM_PACKAGE_SPEC);
  // Switched off for the first lookup, so that Y stays an unresolved name instead of being
  // resolved to a placeholder.
  expUnknownEntitiesOff();
  RslvName *before = simple(huser, "Y");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->kind, 7) << "not visible yet";
  rslvFreeName(before);
  expUnknownEntitiesOn();
  LsList *list = items();
  expContextItemWith(list, names({identifiers({{"A", 1, 6}, {"B", 1, 8}})}));
  expContextItemUse(list, names({identifiers({{"A", 1, 14}, {"B", 1, 16}})}), 0);
  EXPECT_EQ(exp_Context(huser, list, user), 0);
  lsDestroy(list);
  // The same name is looked up from the same scope as before, without clearing the lookup cache in
  // between: applying the clause must itself be enough to make Y visible.
  RslvName *after = simple(huser, "Y");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->resolution->entity.declaration, y);
  rslvFreeName(after);
}

TEST_F(Context, UseClausesOfAGenericFormalPartAreTheGenericUnits) {
  AcDeclEntity *generic = m.generic(pkg, {20, 1});
  AcDeclEntity *inner = m.packageSpec(pkg, "Plain", {30, 12});
  ASYMHandle hinner = s.scope(hpkg, inner, ASYM_PACKAGE_SPEC);
  const struct {
    const char *what;
    ASYMHandle region;
    int formal;
    AcDeclEntity *owner;
  } rows[] = {
      {"formal part", {hpkg.table, hpkg.symbol, generic}, 1, generic},
      {"declarative part", hinner, 0, inner},
  };
  // The first region has the table and symbol of Pkg but the generic's declaration, as a formal
  // part has no scope of its own here. The relation must land on the generic and not on the
  // enclosing package; the second row is the ordinary case.
  for (const auto &row : rows) {
    EXPECT_EQ(expDeclUseCl(row.region, row.formal, names({identifiers({{"A", 21, 7}})}), 0), 0) << row.what;
    bool used = false;
    for (AcDeclRef *ref = row.owner->relations ? row.owner->relations->first : nullptr; ref; ref = ref->next)
      used = used || (ref->kind == AC_REL_USEPACKAGE && ref->target == pa && ref->line == 21 && ref->column == 7);
    EXPECT_TRUE(used) << row.what;
  }
}

TEST_F(Context, AUnitAnalysedAgainReplacesItsProgramUnit) {
  AcDeclEntity *first = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  ASYMHandle hq = s.unit(first, ASYM_PACKAGE_SPEC);
  AcDeclEntity *second = m.packageSpec(m.unit(a.path("q.ads").c_str()), "Q", {1, 9});
  ASYMHandle replaced{};
  // The symbol is kept and only its declaration is exchanged, so handles made from it stay usable
  // and a lookup by name still finds a single unit.
  EXPECT_EQ(exp_ReplacePU(hq, ASYMHandle{}, "Q", second, 1, ASYM_PACKAGE_SPEC, &replaced), 0);
  EXPECT_EQ(replaced.symbol, hq.symbol);
  EXPECT_EQ(replaced.declaration, second);
  LsList *units = nullptr;
  asymLookupUnitsByName("Q", &units);
  ASSERT_EQ(lsCount(units), 1);
  EXPECT_EQ(static_cast<ASYMHandle *>(units->first->datum)->declaration, second);
  lsDestroy(units);
  // A null handle gives 187. The result still holds the handle from the first call, so the action
  // has to reset it.
  EXPECT_EQ(exp_ReplacePU(ASYMHandle{}, ASYMHandle{}, "Q", second, 1, ASYM_PACKAGE_SPEC, &replaced), 187);
  EXPECT_TRUE(asymHandleIsNull(replaced));
  expErrClear();
}

// Selected components of a variant, a task object and a protected object.
TEST_F(Context, AVariantsComponentATaskObjectsEntryAProtectedObjectsOperation) {
  const struct {
    const char *prefix, *selector;
    AcDeclEntity *entity;        // the name's entity (for a component: the record object)
    const char *selectorRef;     // the last reference recorded, to what
    const char *prefixRefKind;   // the prefix's reference afterwards
  } rows[] = {
      {"Rec", "C2", rec, c2->longName, "Ada Use"},
      {"TO", "E", entryE, "Pkg.TT.E", "Ada Use"},  // objects are never retyped as dots
      {"PO", "Op", operation, "Pkg.PT.Op", "Ada Use"},
      {"ST", "E", singleEntry, "Pkg.ST.E", "Ada Dot"},
      {"SP", "Op", singleOperation, "Pkg.SP.Op", "Ada Use"},  // a protected unit's stays as it is
  };
  // The selector is placed at 14:8 and the prefix at 9:4, so the two references can be told apart
  // by position. References of earlier rows remain in the list; the comparison with the row's own
  // prefix name skips them.
  for (const auto &row : rows) {
    RslvName *n = selected(simple(hpkg, row.prefix), row.selector, 14, 8);
    ASSERT_NE(n, nullptr) << row.prefix << "." << row.selector;
    ASSERT_NE(n->resolution, nullptr) << row.prefix;
    EXPECT_EQ(n->resolution->entity.declaration, row.entity) << row.prefix;
    EXPECT_EQ(std::string(n->text), std::string(row.prefix) + "." + row.selector);
    const Pending refs = a.pendingRefs(pkg);
    EXPECT_EQ(refs.back().to, row.selectorRef) << row.prefix;
    bool prefixSeen = false;
    for (const AdaPendingRef &ref : refs)
      if (ref.line == 9 && ref.column == 4 && ref.to == std::string("Pkg.") + row.prefix) {
        prefixSeen = true;
        EXPECT_EQ(ref.kind, row.prefixRefKind) << row.prefix;
      }
    EXPECT_TRUE(prefixSeen) << row.prefix;
    rslvFreeName(n);
  }
}

// Two objects Z declared in one scope (erroneous source): the simple name is ambiguous.
TEST_F(Context, SeveralVisibleDeclarationsThatAreNoSubprogramsGive100) {
  AcDeclEntity *inner = m.packageSpec(pkg, "Inner", {40, 12});
  ASYMHandle hinner = s.scope(hpkg, inner, ASYM_PACKAGE_SPEC);
  s.symbol(hinner, m.object(inner, "Z", std.integer, {40, 20}), ASYM_OBJECT);
  s.symbol(hinner, m.object(inner, "Z", std.boolean, {40, 30}), ASYM_OBJECT);
  ExpNode *n = nullptr;
  // As with the overloaded selection above, candidates that are no subprograms cannot be narrowed
  // by a parameter list, so 100 is given at once.
  EXPECT_EQ(exp_NameSimN(hinner, ASYMHandle{}, 41, 4, "Z", &n), 100);
  EXPECT_STREQ(expErrText(), "Z");
  EXPECT_EQ(n, nullptr);
}

}  // namespace

namespace {

// Without package Standard simple names and operator symbols give 115; without String an operator
// symbol gives 150.
TEST(NamesWithoutStandard, SimpleNamesAndOperatorSymbols) {
  AdaAnalysis a({.standardUnits = 0});
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
  ExpNode *n = nullptr;
  // Both actions check for Standard before they look the name up, so the result is 115 and not an
  // unresolved name or a placeholder.
  EXPECT_EQ(exp_NameSimN(hp, ASYMHandle{}, 2, 4, "X", &n), 115);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(expNameOpSymbol(hp, 2, 4, "\"+\"", &n), 115);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(asymErrGet(), 0) << "the scope error is cleared";
  // These tests run without the Context fixture, whose destructor would clear the exp error, so
  // they do it themselves.
  expErrClear();
}

TEST(NamesWithoutString, OperatorSymbols) {
  AdaAnalysis a;
  // Hides only the symbol of String and leaves package Standard in place. The operator symbol then
  // fails at finding its type, with 150, and not at finding Standard.
  symdb_hide(a.standard.string.symbol);
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
  ExpNode *n = nullptr;
  EXPECT_EQ(expNameOpSymbol(hp, 2, 4, "\"+\"", &n), 150);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(asymErrGet(), 0) << "the scope error is cleared";
  expErrClear();
}

}  // namespace
