// Derived type definitions built by the actions in the parser's order (the type head, then
// expDerivedTyDef with the parent's subtype indication, then the record extension), and the
// overriding relations of primitive operations: the model, the symbols, the messages and what the
// database shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

using Db = std::vector<AdaDbRef>;


std::vector<std::string> declaredNames(const AcDeclEntity *d, int32_t kind) {
  std::vector<std::string> names;
  for (const AcDeclRef *r = d && d->declaredItems ? d->declaredItems->first : nullptr; r; r = r->next)
    if (r->target && r->target->kind == kind) names.push_back(r->target->name ? r->target->name : "");
  return names;
}

struct Derived : testing::Test, AdaPackageP {
  // type T is tagged record ... end record; procedure Op (X : T); function "=" (L, R : T) return Boolean;
  AcDeclEntity *t = m.recordType(p, "T", true, false, {2, 8});
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  AcDeclEntity *op = subprogram("Op", t, 3);
  AcDeclEntity *eq = equality(t, 4);

  ~Derived() override {
    expErrClear();
    decErrClear();
    asymLookupCacheFree();
  }

  AcDeclEntity *subprogram(const char *name, AcDeclEntity *type, uint32_t line) {
    AcDeclEntity *d = m.procedureSpec(p, name, {line, 13});
    m.param(d, "X", type, 2, type->name, {line, 20});
    s.subprogram(hp, d, ASYM_PROCEDURE);
    return d;
  }
  AcDeclEntity *equality(AcDeclEntity *type, uint32_t line) {
    AcDeclEntity *d = m.functionSpec(p, "\"=\"", std.boolean, {line, 12});
    m.param(d, "L", type, 2, type->name, {line, 18});
    m.param(d, "R", type, 2, type->name, {line, 21});
    s.subprogram(hp, d, ASYM_FUNCTION);
    return d;
  }
  // type Name is: the head that the type declaration's action makes.
  ASYMHandle head(const char *name, uint32_t line) {
    return s.symbol(hp, m.incompleteType(p, name, {line, 8}), ASYM_TYPE);
  }
  // new Mark [range Low .. High], as the subtype indication's actions give it.
  ExpNode *indication(const char *mark, uint32_t line, const char *low = nullptr, const char *high = nullptr) {
    ExpNode *n = nullptr, *typeMark = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 20, mark, &n);
    expTyMkResolve(n, &typeMark);
    RslvConstrt *constraint = nullptr;
    if (low) {
      ExpNode *lo = nullptr, *hi = nullptr, *range = nullptr;
      expPriNumericLiteral(hp, low, &lo);
      expPriNumericLiteral(hp, high, &hi);
      expRngSimExprSimExpr(lo, hi, &range);
      ExpNode *rangeConstraint = nullptr;
      expRngCRANGERng(range, &rangeConstraint);
      constraint = rslvConstrtRngC(reinterpret_cast<RslvRng *>(rangeConstraint));
    }
    RslvSubtyInd *ind = rslvCreateSubtyIndTyMkConstrt(reinterpret_cast<RslvName *>(typeMark), constraint, nullptr);
    rslvFreeName(reinterpret_cast<RslvName *>(typeMark));
    if (!ind) rslvFreeConstrt(constraint);
    return reinterpret_cast<ExpNode *>(ind);
  }
  AcDeclEntity *derive(ASYMHandle type, ExpNode *parent, int isAbstract = 0, bool extension = false) {
    ASYMHandle region{};
    EXPECT_EQ(expDerivedTyDef(type, isAbstract, parent, type.declaration->temp->line, 8, &region), 0) << expErrText();
    if (extension) expRecordExtension(region);
    return region.declaration;
  }
  // The symbols of a name in P's scope.
  std::vector<ASYMHandle> symbols(const char *name) {
    LsList *found = nullptr;
    asymLookupInScope(hp, name, ASYMHandle{}, &found);
    std::vector<ASYMHandle> handles;
    for (LsElement *e = found ? found->first : nullptr; e; e = e->next)
      handles.push_back(*static_cast<ASYMHandle *>(e->datum));
    lsDestroy(found);
    return handles;
  }
  // The call Name (Actual) from the context, as the name actions build it: the resolved name.
  RslvName *call(ASYMHandle context, const char *name, const char *actual, uint32_t line) {
    ExpNode *prefix = nullptr, *actualName = nullptr, *value = nullptr, *out = nullptr;
    EXPECT_EQ(exp_NameSimN(context, ASYMHandle{}, line, 3, name, &prefix), 0) << expErrText();
    exp_NameSimN(context, ASYMHandle{}, line, 7, actual, &actualName);
    expPriName(actualName, &value);
    RslvAggr *actuals = exp_AggrFromExpr(reinterpret_cast<RslvExpr *>(value));
    EXPECT_EQ(expNameIdxedCmpon(prefix, reinterpret_cast<ExpNode *>(actuals), &out), 0) << expErrText();
    return reinterpret_cast<RslvName *>(out);
  }
  // The hidden copy of a subprogram made for a derived type, or null.
  AcDeclEntity *copyOf(const char *name, AcDeclEntity *type) {
    for (const ASYMHandle &h : symbols(name)) {
      int16_t origin = 0;
      alDeclOrigin(m.al, h.declaration, &origin);
      if (origin != AL_ORIGIN_HIDDEN_COPY) continue;
      for (const AcDeclRef *r = h.declaration->declaredItems ? h.declaration->declaredItems->first : nullptr; r;
           r = r->next)
        if (!adaRelated(r->target, AC_REL_TYPED).empty() && adaRelated(r->target, AC_REL_TYPED)[0] == type)
          return h.declaration;
    }
    return nullptr;
  }
};

TEST_F(Derived, FromAnEnumerationTypeItsLiteralsBecomeTheDerivedTypes) {
  const ASYMHandle b2 = head("B2", 10);
  AcDeclEntity *d = derive(b2, indication("Boolean", 10));
  ASSERT_EQ(d, b2.declaration);
  EXPECT_EQ(d->kind, AC_DERIVED_TYPE);
  EXPECT_EQ(std::string(d->text), "new Boolean");
  EXPECT_EQ(adaRelated(d, AC_REL_DERIVE_FROM), (std::vector<AcDeclEntity *>{std.boolean}));
  EXPECT_EQ(declaredNames(d, AC_ENUM_LITERAL), (std::vector<std::string>{"False", "True"}));
  // Entered as literal symbols of P's scope (which lookups pass over: they find the functions).
  LsList *all = nullptr;
  asymScopeSymbolsList(hp, &all);
  std::vector<std::string> literals;
  for (LsElement *e = all ? all->first : nullptr; e; e = e->next) {
    const ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
    int16_t kind = 0;
    asymSymKind(h, &kind);
    if (kind == ASYM_ENUM_LITERAL && h.declaration && h.declaration->parent == d) literals.push_back(h.symbol->name);
  }
  lsDestroy(all);
  std::sort(literals.begin(), literals.end());  // the scope's walk order is its own
  EXPECT_EQ(literals, (std::vector<std::string>{"False", "True"}));
  // A subtype of an enumeration type as parent: no literal declarations of its own.
  AcDeclEntity *sub = m.subtype(p, "Sub", std.boolean, {11, 11});
  s.symbol(hp, sub, ASYM_TYPE);
  const ASYMHandle b3 = head("B3", 12);
  EXPECT_TRUE(declaredNames(derive(b3, indication("Sub", 12)), AC_ENUM_LITERAL).empty());
  // Nor from a derived type (its class is the derivation's).
  const ASYMHandle b4 = head("B4", 13);
  AcDeclEntity *d4 = derive(b4, indication("B2", 13));
  EXPECT_TRUE(declaredNames(d4, AC_ENUM_LITERAL).empty());
  EXPECT_EQ(std::string(d4->text), "new B2");
  a.write({p});
  EXPECT_EQ(dbRefs("B2", "Ada Derivefrom"), (Db{{"Ada Derivefrom", "P.B2", "Standard.Boolean", 10, 19}}));
}

TEST_F(Derived, RecordExtensionsAndTheirInheritedSubprograms) {
  const ASYMHandle hd = head("D", 10);
  AcDeclEntity *d = derive(hd, indication("T", 10), 0, true);
  ASSERT_EQ(d, hd.declaration);
  EXPECT_EQ(d->kind, AC_RECORD_EXTENSION);
  EXPECT_TRUE(alIsTagged(m.al, d));
  // Op and "=" are inherited as hidden copies whose profiles name D.
  AcDeclEntity *opCopy = copyOf("Op", d);
  ASSERT_NE(opCopy, nullptr);
  EXPECT_NE(copyOf("=", d), nullptr);
  // A call of the copy is written as a call of the parent's subprogram; the copy is never written.
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  const ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);
  ASYMHandle copyHandle{};
  for (const ASYMHandle &h : symbols("Op"))
    if (h.declaration == opCopy) copyHandle = h;
  decCallRef(hq, copyHandle, nullptr, 2, 3, 0, nullptr, nullptr);
  a.write({p, q});
  EXPECT_EQ(dbRefs("Q", "Ada Call"), (Db{{"Ada Call", "Q", "P.Op", 2, 2}}));
  int ops = 0;
  for (const char *kind : {"Ada Procedure", "Ada Abstract Procedure", "Ada Procedure External"})
    for (QdbEntity *e = dbEntity("Op", kind); e; e = nullptr) ops++;
  EXPECT_EQ(ops, 1);
}

TEST_F(Derived, OverridingRelations) {
  // type D1 is new T with ...; procedure Op (X : D1); type D2 is new D1 with ...; procedure Op (X : D2);
  const ASYMHandle h1 = head("D1", 10);
  AcDeclEntity *d1 = derive(h1, indication("T", 10), 0, true);
  AcDeclEntity *op1 = subprogram("Op", d1, 11);
  decPrimitiveOpsCheck(op1);
  const ASYMHandle h2 = head("D2", 12);
  AcDeclEntity *d2 = derive(h2, indication("D1", 12), 0, true);
  AcDeclEntity *op2 = subprogram("Op", d2, 13);
  decPrimitiveOpsCheck(op2);
  AcDeclEntity *other = subprogram("Other", d2, 14);  // no ancestor has it
  decPrimitiveOpsCheck(other);
  // The first match per type only: D2's Op overrides D1's, not T's.
  EXPECT_EQ(adaRelated(op1, AC_REL_OVERRIDE), (std::vector<AcDeclEntity *>{op}));
  EXPECT_EQ(adaRelated(op2, AC_REL_OVERRIDE), (std::vector<AcDeclEntity *>{op1}));
  EXPECT_TRUE(adaRelated(other, AC_REL_OVERRIDE).empty());
  EXPECT_TRUE(adaRelated(op, AC_REL_OVERRIDE).empty());  // an operation of a type that is no derivation
  decPrimitiveOpsCheck(op);
  EXPECT_TRUE(adaRelated(op, AC_REL_OVERRIDE).empty());
  EXPECT_EQ(decPrimitiveOpsCheck(nullptr), 0);
  a.write({p});
  // T's Op, the first written, shows that D1's overrides it (at D1's Op).
  EXPECT_EQ(dbRefs("Op", "Ada Overrideby"), (Db{{"Ada Overrideby", "P.Op", "P.Op", 11, 12}}));
}

// A derivation cycle of erroneous source (type C is new C; types A and B deriving from each other)
// ends the ancestor walk.
TEST_F(Derived, ADerivationCycleEndsTheSearch) {
  AcDeclEntity *c = m.incompleteType(p, "C", {10, 8});
  acTySpecDerived(m.al, c, 0, 1, "new C", c, 10, 18, nullptr);
  AcDeclEntity *ca = m.incompleteType(p, "CA", {11, 8}), *cb = m.incompleteType(p, "CB", {12, 8});
  acTySpecDerived(m.al, ca, 0, 1, "new CB", cb, 11, 19, nullptr);
  acTySpecDerived(m.al, cb, 0, 1, "new CA", ca, 12, 19, nullptr);
  for (AcDeclEntity *type : {c, ca}) {
    AcDeclEntity *s1 = subprogram("Op", type, 13);
    EXPECT_EQ(decPrimitiveOpsCheck(s1), 0);
    EXPECT_TRUE(adaRelated(s1, AC_REL_OVERRIDE).empty());
  }
}

// type PT is tagged private; procedure Op (X : PT); ... private type PT is new T with null record;
TEST_F(Derived, APrivateTypeCompletedByADerivation) {
  AcDeclEntity *partial = m.privateType(p, "PT", false, true, {10, 8});
  s.symbol(hp, partial, ASYM_TYPE);
  AcDeclEntity *opPt = subprogram("Op", partial, 11);
  AcDeclEntity *full = nullptr;
  acType(m.al, 0, p, "PT", partial, &full, nullptr);
  m.place(full, {12, 8});
  const ASYMHandle hfull = s.symbol(hp, full, ASYM_TYPE);
  EXPECT_EQ(derive(hfull, indication("T", 12), 0, true), full);
  // The private view's operation overrides the new ancestor's.
  EXPECT_EQ(adaRelated(opPt, AC_REL_OVERRIDE), (std::vector<AcDeclEntity *>{op}));
  // The parent's "=" is not inherited, nor is "=" declared again: the private view's stays; Op is.
  EXPECT_EQ(copyOf("=", full), nullptr);
  EXPECT_EQ(full->operatorMask & (1u << 3), 0u);
  EXPECT_NE(copyOf("Op", full), nullptr);
}

TEST_F(Derived, ParentsThatAreNoTypesAndConstraints) {
  m.incompleteType(p, "Inc", {10, 8});
  s.symbol(hp, a.decl("P.Inc"), ASYM_TYPE);
  const ASYMHandle bad = head("Bad", 11);
  ASYMHandle region{};
  EXPECT_EQ(expDerivedTyDef(bad, 0, indication("Inc", 11), 11, 8, &region), 143);
  EXPECT_EQ(expErrText(), std::string("Inc"));
  EXPECT_TRUE(asymHandleIsNull(region));
  EXPECT_EQ(bad.declaration->kind, AC_INCOMPLETE_TYPE);  // nothing declared
  expErrClear();
  // A constraint is resolved and not kept.
  const ASYMHandle small = head("Small", 12);
  AcDeclEntity *d = derive(small, indication("Integer", 12, "1", "10"));
  EXPECT_EQ(std::string(d->text), "new Integer range 1 .. 10");
  EXPECT_EQ(decErrCode(), 0);
  // Nothing to derive from, nothing to derive.
  EXPECT_EQ(expDerivedTyDef(head("None", 13), 0, nullptr, 13, 8, &region), 0);
  EXPECT_TRUE(asymHandleIsNull(region));
  EXPECT_EQ(expDerivedTyDef(ASYMHandle{}, 0, indication("Integer", 14), 14, 8, &region), 0);
  expRecordExtension(ASYMHandle{});
  EXPECT_EQ(expErrCode(), 0);
  // abstract new T with ...: the abstract flag.
  const ASYMHandle abs = head("Abs", 15);
  EXPECT_TRUE(alIsAbstract(m.al, derive(abs, indication("T", 15), 1, true)));
}

}  // namespace

namespace {

// The groups of predefined operators a type has, as its operator mask records them (0 abs, 1 adding,
// 3 equality, 4 exponentiation, 7 integer multiplying, 8 relational, 9 logical).
uint32_t maskOf(std::initializer_list<int> bits) {
  uint32_t mask = 0;
  for (int bit : bits) mask |= 1u << bit;
  return mask;
}

TEST_F(Derived, PredefinedOperatorsByTheClassOfTheFirstAncestorThatIsNotDerived) {
  AcDeclEntity *modular = m.modularType(p, "M", "mod 256", {5, 8});
  s.symbol(hp, modular, ASYM_TYPE);
  s.symbol(hp, m.recordType(p, "R", false, false, {5, 30}), ASYM_TYPE);
  const ASYMHandle hd = head("D", 6);
  AcDeclEntity *d = derive(hd, indication("T", 6), 0, true);
  struct Row {
    const char *name, *parent;
    uint32_t mask;
  };
  const Row rows[] = {
      {"B2", "Boolean", maskOf({3, 8, 9})},                // enumeration with the logical operators of Boolean
      {"B3", "B2", maskOf({3, 8, 9})},                     // through B2 to Boolean
      {"C2", "Character", maskOf({3, 8})},                 // an enumeration without them
      {"M2", "M", maskOf({0, 1, 3, 4, 7, 8, 9})},          // modular: the integer set and the logical ones
      {"I2", "Integer", maskOf({0, 1, 3, 4, 7, 8})},       // signed: none of the logical ones
      {"R2", "R", maskOf({3})},                            // a record: "="
      {"E2", "D", 0},                                      // from a record extension: only the inherited subprograms
  };
  uint32_t line = 10;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    AcDeclEntity *derived = derive(head(row.name, line), indication(row.parent, line));
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->operatorMask, row.mask);
    line++;
  }
  (void)d;
  // Boolean's literals as functions of B2, carrying Boolean's literal declarations.
  AcDeclEntity *b2 = a.decl("P.B2");
  for (const char *literal : {"False", "True"}) {
    int functions = 0;
    for (const ASYMHandle &h : symbols(literal)) {
      int16_t kind = 0;
      asymSymKind(h, &kind);
      AcDeclEntity *denoted = nullptr;
      asymSymDenotedDecl(h, &denoted);
      if (kind == ASYM_FUNCTION && asymSymType(h) == b2 && denoted && denoted->parent == std.boolean) functions++;
    }
    EXPECT_EQ(functions, 1) << literal;
  }
}

TEST_F(Derived, ClassWideTypesOfTaggedDerivations) {
  decCreateClassType(ht, 2, 8, nullptr);
  AcDeclEntity *classT = nullptr;
  alClassWideType(m.al, t, &classT);
  ASSERT_NE(classT, nullptr);
  const ASYMHandle hd = head("D", 10);
  AcDeclEntity *d = derive(hd, indication("T", 10), 0, true);
  AcDeclEntity *classD = nullptr, *parentClass = nullptr;
  alClassWideType(m.al, d, &classD);
  ASSERT_NE(classD, nullptr);
  EXPECT_EQ(classD->kind, AC_CLASS_WIDE_TYPE);
  EXPECT_EQ(std::string(classD->name), "D'class");
  alClassWideParent(m.al, classD, &parentClass);
  EXPECT_EQ(parentClass, classT);
  // The class-wide type the tagged private view made is the full view's, made once.
  AcDeclEntity *partial = m.privateType(p, "PT", false, true, {11, 8});
  const ASYMHandle hpartial = s.symbol(hp, partial, ASYM_TYPE);
  decCreateClassType(hpartial, 11, 8, nullptr);
  AcDeclEntity *classPartial = nullptr;
  alClassWideType(m.al, partial, &classPartial);
  ASSERT_NE(classPartial, nullptr);
  AcDeclEntity *full = nullptr;
  acType(m.al, 0, p, "PT", partial, &full, nullptr);
  m.place(full, {12, 8});
  derive(s.symbol(hp, full, ASYM_TYPE), indication("T", 12), 0, true);
  AcDeclEntity *classFull = nullptr;
  alClassWideType(m.al, full, &classFull);
  EXPECT_EQ(classFull, classPartial);
  EXPECT_EQ(symbols("PT'class").size(), 1u);
  alClassWideParent(m.al, classPartial, &parentClass);
  EXPECT_EQ(parentClass, classT);
}

// Op (D_Obj) for a D that declares no Op of its own: the call reaches D's copy and is written as a
// call of T's Op.
TEST_F(Derived, ACallOfAnInheritedSubprogram) {
  const ASYMHandle hd = head("D", 10);
  AcDeclEntity *d = derive(hd, indication("T", 10), 0, true);
  s.symbol(hp, m.object(p, "D_Obj", d, {11, 3}), ASYM_OBJECT);
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  const ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);
  asymUseLinkAdd(hq, hp);
  RslvName *resolved = call(hq, "Op", "D_Obj", 2);
  ASSERT_TRUE(resolved && resolved->resolution);
  EXPECT_EQ(resolved->resolution->entity.declaration, copyOf("Op", d));
  rslvFreeName(resolved);
  a.write({p, q});
  EXPECT_EQ(dbRefs("Q", "Ada Call"), (Db{{"Ada Call", "Q", "P.Op", 2, 2}}));
}

}  // namespace

namespace {

// type D1 is new T with ...; procedure Op (X : D1); type D2 is new D1 with ...: Op (D2_Obj) calls
// the copy of D1's Op, the one that overrides T's (which D2 does not inherit again).
TEST_F(Derived, AnOverriddenOperationIsNotInheritedAgain) {
  AcDeclEntity *d1 = derive(head("D1", 10), indication("T", 10), 0, true);
  AcDeclEntity *op1 = subprogram("Op", d1, 11);
  decPrimitiveOpsCheck(op1);
  AcDeclEntity *d2 = derive(head("D2", 12), indication("D1", 12), 0, true);
  s.symbol(hp, m.object(p, "D2_Obj", d2, {13, 3}), ASYM_OBJECT);
  int copies = 0;
  for (const ASYMHandle &h : symbols("Op")) {
    int16_t origin = 0;
    alDeclOrigin(m.al, h.declaration, &origin);
    if (origin == AL_ORIGIN_HIDDEN_COPY && copyOf("Op", d2) && h.declaration->declaredItems &&
        adaRelated(h.declaration->declaredItems->first->target, AC_REL_TYPED) == std::vector<AcDeclEntity *>{d2})
      copies++;
  }
  EXPECT_EQ(copies, 1);
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  const ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);
  asymUseLinkAdd(hq, hp);
  RslvName *resolved = call(hq, "Op", "D2_Obj", 2);
  ASSERT_TRUE(resolved && resolved->resolution);
  EXPECT_EQ(alInstanceCopyOf(m.al, resolved->resolution->entity.declaration), op1);
  rslvFreeName(resolved);
  a.write({p, q});
  EXPECT_EQ(dbRefs("Q", "Ada Call"), (Db{{"Ada Call", "Q", "P.Op", 2, 2}}));
}

}  // namespace
