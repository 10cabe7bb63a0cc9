// Generic instances: replacement lists, the rewriting of declaration texts,
// the copies of a generic's declarations into an instance (types first,
// formals replaced, private parts left out, inherited operations), hidden
// copies, generic subprograms, instance bodies, and erroneous models in which
// the copy would meet itself.
#include "ada/library/ac_instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_builder.h"

namespace {

std::string textOf(const AcDeclEntity *d) { return d && d->text ? d->text : "(null)"; }

// The declared item of d named name (the last one when several are).
AcDeclEntity *child(const AcDeclEntity *d, const char *name) {
  AcDeclEntity *found = nullptr;
  for (AcDeclEntity *item : chainTargets(d->declaredItems))
    if (item->name && std::string(item->name) == name) found = item;
  return found;
}

TEST(ReplaceText, WholeNamesLongNamesFirst) {
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  AcDeclEntity *p = b.packageSpec(b.unit("p.ads"), "P");
  AcDeclEntity *t = b.integerType(p, "T");
  AcDeclEntity *q = b.packageSpec(b.unit("q.ads"), "Q");
  AcDeclEntity *tt = b.integerType(q, "TT");
  AcDeclEntity *c = b.object(p, "C", t);
  const struct {
    const char *text;
    AcDeclEntity *from, *to;
    const char *rewritten;
  } rows[] = {
      {"array (1 .. 10) of P.T range T'First .. t'Last", t, s.integer,
       "array (1 .. 10) of Standard.Integer range Integer'First .. Integer'Last"},
      {"TT, X.T", t, s.integer, "TT, X.T"},
      {"P.T range T'First .. T'Last", t, tt, "Q.TT range TT'First .. TT'Last"},
      {"T", t, tt, "TT"},
  };
  for (const auto &row : rows) {
    memFree(c->text, "test");
    c->text = memString(row.text, "test");
    ac_ReplaceText(c, row.from, row.to);
    EXPECT_EQ(textOf(c), row.rewritten) << row.text;
  }
  ac_ReplaceText(c, nullptr, t);
  ac_ReplaceText(nullptr, t, tt);
  memFree(c->text, "test");
  c->text = nullptr;
  ac_ReplaceText(c, t, tt);
  EXPECT_EQ(c->text, nullptr);
}

TEST(ReplaceList, TheFirstRecordForAFormalWins) {
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  LsList *list = nullptr;
  acReplaceListNew(&list);
  AcDeclEntity *g = b.generic(b.unit("g.ads"));
  AcDeclEntity *f = b.formalPrivateType(g, "F"), *n = b.formalObject(g, "N", f);
  AcReplacePair pairs[] = {{f, s.integer}, {n, s.natural}};
  LsList *pairList = lsNew();
  for (AcReplacePair &pair : pairs) lsAdd(pairList, LS_LAST, &pair);
  acReplaceListAdd(b.al, pairList, list);
  lsDestroy(pairList);
  acReplaceAdd(b.al, list, f, s.boolean);
  EXPECT_EQ(ac_ReplaceLookup(list, f), s.integer);
  EXPECT_EQ(ac_ReplaceLookup(list, n), s.natural);
  EXPECT_EQ(ac_ReplaceLookup(list, g), g);
  EXPECT_EQ(ac_ReplaceLookup(nullptr, g), g);
  const auto *record = static_cast<const AcReplacement *>(list->first->next->datum);
  EXPECT_EQ(record->actualType, s.natural);  // an object's declared type is its subtype
  EXPECT_EQ(record->actualBase, s.integer);
  acDeclGenericTableSet(b.al, g, list);  // g frees it
  LsList *table = nullptr;
  alDeclGenericTable(b.al, g, &table);
  EXPECT_EQ(table, list);
}

// generic type F is private; package G is
//   type Arr is array (1 .. 10) of F; procedure Put (X : F); Max : constant F; Limit : F := Max;
//   Copy : F (completing a partial declaration elsewhere);
// private type Hidden ...; end G;   and   package I is new G (Integer);
struct Copying : testing::Test {
  AdaModelBuilder b;
  ALDatabase *al = b.al;
  const AdaStandard &s = b.standard();
  AcDeclEntity *g = b.generic(b.unit("g.ads"));
  AcDeclEntity *f = b.formalPrivateType(g, "F");
  AcDeclEntity *gSpec = closed(b.packageSpec(g, "G"));
  AcDeclEntity *arr = b.arrayType(gSpec, "Arr", {s.positive}, f, "array (1 .. 10) of F");
  AcDeclEntity *put = b.procedureSpec(gSpec, "Put");
  AcDeclEntity *x = b.param(put, "X", f);
  AcDeclEntity *max = b.constant(gSpec, "Max", f);
  AcDeclEntity *limit = b.object(gSpec, "Limit", f);
  AcDeclEntity *i = b.packageSpec(b.unit("i.ads"), "I");
  AcDeclEntity *partialHere = b.object(i, "Partial_Here", s.integer);
  AcDeclEntity *partialElsewhere = b.object(b.packageSpec(b.unit("z.ads"), "Z"), "Partial_There", s.integer);
  AcDeclEntity *here = b.object(gSpec, "Here", f);
  AcDeclEntity *there = b.object(gSpec, "There", f);
  AcDeclEntity *hidden = b.integerType(b.privatePart(gSpec), "Hidden");
  LsList *list = nullptr;

  AcDeclEntity *closed(AcDeclEntity *generic) {
    b.closeFormals(generic);
    return generic;
  }
  Copying() {
    b.ref(limit, max, 3, {4, 20});
    b.run.relate(here, AC_REL_COMPLETES, partialHere);
    b.run.relate(there, AC_REL_COMPLETES, partialElsewhere);
    acReplaceListNew(&list);
    acReplaceAdd(al, list, f, s.integer);
    acReplaceAdd(al, list, f, s.boolean);  // a later record for the same formal
  }
  ~Copying() override { acReplaceListFree(list); }
};

TEST_F(Copying, AGenericPackageIntoItsInstance) {
  LsList *copied = nullptr;
  ASSERT_EQ(acInstanceCopyUnit(al, i, gSpec, list, 0, 5, 3, &copied), 0);
  const std::vector<AcDeclEntity *> copies = takeHandles(copied);
  AcDeclEntity *arrCopy = child(i, "Arr"), *putCopy = child(i, "Put"), *maxCopy = child(i, "Max");
  AcDeclEntity *limitCopy = child(i, "Limit");
  ASSERT_TRUE(arrCopy && putCopy && maxCopy && limitCopy);
  EXPECT_EQ(child(i, "Hidden"), nullptr);
  EXPECT_EQ(child(i, "F"), nullptr);  // formals are not copied
  for (AcDeclEntity *copy : {arrCopy, putCopy, maxCopy, limitCopy}) {
    EXPECT_EQ(copy->origin, AC_ORIGIN_INSTANCE_COPY) << copy->name;
    int16_t origin = 0;
    alDeclOrigin(al, copy, &origin);
    EXPECT_EQ(origin, AL_ORIGIN_INSTANCE_COPY);
    EXPECT_EQ(std::string(copy->longName), std::string("I.") + copy->name);
    EXPECT_NE(std::find(copies.begin(), copies.end(), copy), copies.end()) << copy->name;
  }
  EXPECT_EQ(ac_DeclRelTarget(arrCopy, AC_REL_INSTANCE_COPY), arr);
  AcDeclRef *declare = ac_DeclRelFind(i->declaredItems, AC_REL_DECLARE, AC_ANY_KIND);
  while (declare && declare->target != arrCopy) declare = declare->next;
  ASSERT_NE(declare, nullptr);
  EXPECT_EQ(declare->line, 5u);
  EXPECT_EQ(declare->column, 3);

  EXPECT_EQ(ac_DeclRelTarget(arrCopy, AC_REL_TYPED), s.integer);  // the first record for F
  // F was named before its generic: its long name is "F", replaced first.
  EXPECT_EQ(textOf(arrCopy), "array (1 .. 10) of Standard.Integer");
  EXPECT_EQ(ac_DeclRelTarget(arrCopy, AC_REL_INDEX_TYPE), s.integer);
  AcDeclEntity *xCopy = child(putCopy, "X");
  ASSERT_NE(xCopy, nullptr);
  EXPECT_EQ(ac_DeclRelTarget(xCopy, AC_REL_TYPED), s.integer);
  EXPECT_EQ(ac_DeclRelTarget(xCopy, AC_REL_INSTANCE_COPY), x);
  EXPECT_EQ(ac_DeclRelTarget(limitCopy, AC_REL_USE), maxCopy);  // the copied constant replaces Max

  EXPECT_EQ(ac_DeclRelTarget(child(i, "Here"), AC_REL_COMPLETES), partialHere);
  EXPECT_EQ(ac_DeclRelTarget(partialHere, AC_REL_COMPLETED_BY), child(i, "Here"));
  EXPECT_EQ(ac_DeclRelTarget(child(i, "There"), AC_REL_COMPLETES), partialElsewhere);
  EXPECT_EQ(ac_DeclRelTarget(partialElsewhere, AC_REL_COMPLETED_BY), nullptr);
  EXPECT_EQ(ac_DeclRelTarget(i, AC_REL_INSTANCE_COPY), gSpec);
}

TEST_F(Copying, HiddenCopiesAndTheFlagsOfTheDestination) {
  AcDeclEntity *copy = nullptr;
  ASSERT_EQ(acInstanceSpecCopy(al, put, i, 0, list, nullptr, 7, 1, &copy), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->origin, AC_ORIGIN_HIDDEN_COPY);
  EXPECT_EQ(child(copy, "X")->origin, AC_ORIGIN_HIDDEN_COPY);
  EXPECT_FALSE(ac_DeclFlagTest(copy, AC_FLAG_IN_PRIVATE_PART));

  const struct {
    int parentFlag, copyFlag;
  } rows[] = {{AC_FLAG_PRIVATE_PART_OPEN, AC_FLAG_IN_PRIVATE_PART}, {AC_FLAG_FORMAL_PART_OPEN, AC_FLAG_IN_FORMAL_PART}};
  for (const auto &row : rows) {
    AcDeclEntity *destination = b.packageSpec(i, "Inner");
    ac_DeclFlagSet(destination, row.parentFlag);
    acInstanceSpecCopy(al, put, destination, 1, list, nullptr, 7, 1, &copy);
    EXPECT_EQ(copy->origin, AC_ORIGIN_INSTANCE_COPY);
    EXPECT_TRUE(ac_DeclFlagTest(copy, row.copyFlag)) << row.copyFlag;
  }

  AcDeclEntity *record = b.recordType(gSpec, "Rec");
  const int32_t items = static_cast<int32_t>(chainTargets(i->declaredItems).size());
  EXPECT_EQ(acInstanceSpecCopy(al, record, i, 1, list, nullptr, 7, 1, &copy), AC_ERR_NOT_COPIED);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(static_cast<int32_t>(chainTargets(i->declaredItems).size()), items);
}

TEST(InheritedOperations, ComeWithTheDerivedTypeOfAReplacedParent) {
  // package Q is type T is range 1 .. 10; procedure Op (X : T); end Q;
  // generic type F is private; package G is type D is new F; end G;   package I is new G (Q.T);
  AdaModelBuilder b;
  AcDeclEntity *q = b.packageSpec(b.unit("q.ads"), "Q");
  AcDeclEntity *t = b.integerType(q, "T");
  AcDeclEntity *op = b.procedureSpec(q, "Op");
  b.param(op, "X", t);
  AcDeclEntity *g = b.generic(b.unit("g.ads"));
  AcDeclEntity *f = b.formalPrivateType(g, "F");
  b.packageSpec(g, "G");
  b.closeFormals(g);
  b.derivedType(g, "D", f);
  AcDeclEntity *i = b.instantiate(b.unit("i.ads"), "I", g, {{f, t}}, {3, 1});
  LsList *list = i->replacementList;
  AcDeclEntity *d = child(i, "D"), *opCopy = child(i, "Op");
  ASSERT_TRUE(d && opCopy);
  EXPECT_EQ(chainCodes(opCopy->relations),
            (std::vector<int>{AC_REL_INSTANCE_COPY, AC_REL_OPERATION_FOR, AC_REL_INSTANCE_COPY}));
  EXPECT_EQ(chainTargets(opCopy->relations), (std::vector<AcDeclEntity *>{op, d, op}));
  EXPECT_EQ(ac_DeclRelTarget(child(opCopy, "X"), AC_REL_TYPED), d);
  EXPECT_EQ(ac_DeclRelTarget(d, AC_REL_OPERATION), opCopy);
  EXPECT_EQ(ac_ReplaceLookup(list, t), t);  // the parent's replacement is removed again
  EXPECT_EQ(ac_DeclRelTarget(i, AC_REL_INSTANCEOF), g);
}

TEST(GenericSubprograms, AnonymousAccessTypesThenParametersThenTheResult) {
  // generic type F is private; function GF (X : F; P : access F) return F;   function I is new GF (Integer);
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  AcDeclEntity *g = b.generic(b.unit("gf.ads"));
  AcDeclEntity *f = b.formalPrivateType(g, "F");
  AcDeclEntity *gf = b.functionSpec(g, "GF", f);
  memFree(gf->text, "test");
  gf->text = memString("return F", "test");
  b.closeFormals(gf);
  AcDeclEntity *anonymous = b.accessType(gf, "", f);
  acAnonymousSet(b.al, anonymous);
  AcDeclEntity *x = b.param(gf, "X", f), *p = b.param(gf, "P", anonymous);
  AcDeclEntity *i = b.functionSpec(b.unit("i.ads"), "I", nullptr);
  LsList *list = nullptr, *copied = nullptr;
  acReplaceListNew(&list);
  acReplaceAdd(b.al, list, f, s.integer);
  ASSERT_EQ(acInstanceCopyUnit(b.al, i, gf, list, 0, 9, 1, &copied), 0);
  const std::vector<AcDeclEntity *> copies = takeHandles(copied);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(ac_DeclRelTarget(copies[0], AC_REL_INSTANCE_COPY), anonymous);
  EXPECT_EQ(ac_DeclRelTarget(copies[1], AC_REL_INSTANCE_COPY), x);
  EXPECT_EQ(ac_DeclRelTarget(copies[2], AC_REL_INSTANCE_COPY), p);
  EXPECT_EQ(ac_DeclRelTarget(copies[2], AC_REL_TYPED), copies[0]);  // the copied access type
  EXPECT_EQ(ac_DeclRelTarget(copies[0], AC_REL_TYPED), s.integer);
  EXPECT_EQ(ac_DeclRelTarget(i, AC_REL_TYPED), s.integer);
  EXPECT_EQ(textOf(i), "return Standard.Integer");  // F's long name is "F": named before its generic
  acReplaceListFree(list);

  AcDeclEntity *genericBody = b.packageBody(b.unit("g.adb"), "G", nullptr);
  AcDeclEntity *instanceSpec = b.packageSpec(b.unit("j.ads"), "J");
  AcDeclEntity *body = nullptr;
  acInstantiationBody(b.al, genericBody, instanceSpec, 2, 4, &body);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->kind, AC_PACKAGE_BODY);
  EXPECT_EQ(body->parent, instanceSpec->parent);
  EXPECT_EQ(std::string(body->longName), "J");
  EXPECT_EQ(ac_DeclRelTarget(body, AC_REL_INSTANCEOF), genericBody);
  EXPECT_EQ(ac_DeclRelTarget(body, AC_REL_SPEC), instanceSpec);
}

TEST(ErroneousModels, CopiesEnd) {
  // A generic package G holding an instance of G, copied into that instance.
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  AcDeclEntity *g = b.packageSpec(b.unit("g.ads"), "G");
  b.object(g, "A", s.integer);
  AcDeclEntity *inner = b.packageSpec(g, "Inner");
  b.object(g, "B", s.integer);
  LsList *copied = nullptr;
  acInstanceCopyUnit(b.al, inner, g, nullptr, 0, 1, 1, &copied);
  EXPECT_EQ(takeHandles(copied).size(), 2u);
  EXPECT_EQ(chainTargets(inner->declaredItems).size(), 2u);

  // Anonymous types naming each other: no first named type, and a copy typed by one ends.
  AcDeclEntity *a1 = b.accessType(g, "A1", nullptr), *a2 = b.accessType(g, "A2", a1);
  b.run.relate(a1, AC_REL_TYPED, a2);
  acAnonymousSet(b.al, a1);
  acAnonymousSet(b.al, a2);
  EXPECT_EQ(ac_FirstNamedType(a1), nullptr);
  AcDeclEntity *o = b.object(g, "O", a1);
  LsList *list = nullptr;
  acReplaceListNew(&list);
  acReplaceAdd(b.al, list, a1, s.integer);
  AcDeclEntity *copy = nullptr;
  AcDeclEntity *target = b.packageSpec(b.unit("t.ads"), "T");
  acInstanceSpecCopy(b.al, b.procedureSpec(g, "Uses"), target, 1, list, nullptr, 1, 1, &copy);
  acInstanceDeclsCopy(b.al, target, g, list, 1, 1);
  EXPECT_EQ(ac_DeclRelTarget(child(target, "O"), AC_REL_TYPED), s.integer);
  EXPECT_EQ(textOf(child(target, "O")), textOf(o));  // nothing to name: the text stays
  acReplaceListFree(list);
}

}  // namespace
