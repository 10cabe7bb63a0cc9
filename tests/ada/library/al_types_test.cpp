// AL type queries over a small model made with the real constructors: the
// type and base of declarations, views, classes, derivation, class-wide
// relatives, components inside variants, discriminants inherited from the
// parent, designated and named types; and erroneous models whose relations
// come round (type A is access A; type T is new T).
#include "ada/library/al_types.h"

#include <gtest/gtest.h>

#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "tests/ada/model_run.h"

namespace {

// Checks the type queries on models of one package P, including models whose relations form a
// loop. The fixture opens a library unit and puts P in it; tests then create bare types with
// type(), give them a definition with an acTySpec call, add relations and compare what the al
// queries return. cells() reads lists whose elements must go through al_CellHandle, in contrast to
// those given to takeHandles, and destroys the list afterwards. It reads list->first at once, so
// it needs a list that exists, though it may be empty.
std::vector<AcDeclEntity *> cells(LsList *list) {
  std::vector<AcDeclEntity *> result;
  for (LsElement *e = list->first; e; e = e->next) result.push_back(al_CellHandle(e->datum));
  lsDestroy(list);
  return result;
}

struct TypeModel : testing::Test {
  AdaModelRun run;
  ALDatabase *al = run.al;
  // package() uses run and al, so p must be declared after both of them.
  AcDeclEntity *p = package();

  AcDeclEntity *package() {
    AcDeclEntity *unit = nullptr;
    acLibUnitStart(al, run.compilation("p.ads"), &unit);
    acDeclNoPosition(al, unit);
    // unit goes in as the enclosing library unit and comes out as the package, so the caller gets
    // P and not the unit.
    acPackageSpec(al, unit, "P", 0, 0, &unit);
    return unit;
  }
  // Pass prior to make the full declaration of an earlier partial one. The type has no definition
  // yet: a test that adds none is left with an incomplete type.
  AcDeclEntity *type(const char *name, AcDeclEntity *prior = nullptr, AcDeclEntity *parent = nullptr) {
    AcDeclEntity *t = nullptr;
    acType(al, 0, parent ? parent : p, name, prior, &t, nullptr);
    acDeclNoPosition(al, t);
    return t;
  }
  AcDeclEntity *declare(AcDeclEntity *d) {
    acDeclNoPosition(al, d);
    return d;
  }
};

TEST_F(TypeModel, TheTypeClassMapHasARowPerKind) {
  // The kind is the index into the map, so 93 rows cover kinds 0 to 92. A row added or dropped in
  // the middle would shift the class of each later kind, which the size and the sample rows are
  // there to catch.
  EXPECT_EQ(std::size(al_TypeClassMap), 93u);
  const struct {
    int kind;
    int16_t typeClass;
  } rows[] = {{79, 1}, {64, 2}, {77, 3}, {81, 3}, {78, 4}, {80, 5}, {61, 6}, {76, 7}, {58, 8}, {75, 9},
              {54, 10}, {46, 11}, {74, 12}, {67, 14}, {69, 15}, {70, 16}, {68, 17}, {62, 18}, {59, 19}, {60, 20},
              {71, 21}, {83, 21}, {92, 21}};
  for (const auto &row : rows) EXPECT_EQ(al_TypeClassMap[row.kind], row.typeClass) << row.kind;
}

TEST_F(TypeModel, TypesViewsAndClasses) {
  AcDeclEntity *task = nullptr, *single = nullptr;
  acTaskSpec(al, p, "Worker", 1, nullptr, &task, nullptr);
  // The fourth argument tells the two apart: 1 declares a task type, 0 a single task, and the
  // latter has no type declaration for alDeclType to return.
  acTaskSpec(al, p, "Single", 0, nullptr, &single, nullptr);
  declare(task);
  declare(single);
  AcDeclEntity *sub = nullptr;
  acSubtype(al, p, "Loose", &sub);
  declare(sub);
  AcDeclEntity *partial = type("Secret");
  acTySpecPrivate(al, partial, 0, 0, 0, 1, "limited private", nullptr);
  // Passing partial as prior ties the two views together. alFullView then goes from either view to
  // the other, so for the full type it returns the partial one.
  AcDeclEntity *full = type("Secret", partial);
  acTySpecRecord(al, full, 0, 0, 1, nullptr, nullptr);
  AcDeclEntity *extension = type("Ext");
  acRecordExtension(al, extension);
  AcDeclEntity *incomplete = type("Later");
  using Query = int (*)(ALDatabase *, AcDeclEntity *, AcDeclEntity **);
  const struct {
    const char *what;
    Query query;
    AcDeclEntity *d, *expected;
  } cases[] = {
      {"type of a task type", alDeclType, task, task},
      {"type of a single task", alDeclType, single, nullptr},
      {"base of a subtype without 101", alBaseDecl, sub, nullptr},
      {"full view of the full type", alFullView, full, partial},
      {"full view of the partial view", alFullView, partial, full},
      {"base type through the full view", alBaseType, partial, full},
      {"base type of a lone record extension", alBaseType, extension, extension},
      {"full view of an incomplete type never completed", alFullView, incomplete, nullptr},
      {"type or full view of a record", alTypeOrFullView, full, full},
      {"type or full view of an object", alTypeOrFullView, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    // p is the expected answer of no row, so a query that leaves its result untouched fails, also
    // where null is expected.
    AcDeclEntity *found = p;
    c.query(al, c.d, &found);
    EXPECT_EQ(found, c.expected) << c.what;
  }
  const struct {
    AcDeclEntity *d;
    int16_t typeClass;
  } classes[] = {{partial, AL_CLASS_LIMITED_PRIVATE}, {incomplete, AL_CLASS_OTHER}, {nullptr, AL_CLASS_OTHER},
                 {full, AL_CLASS_RECORD}, {task, AL_CLASS_TASK}};
  for (const auto &c : classes) {
    // The start value -1 shows that the class is written even for null, which gives
    // AL_CLASS_OTHER.
    int16_t typeClass = -1;
    alTypeClass(al, c.d, &typeClass);
    EXPECT_EQ(typeClass, c.typeClass);
  }
}

TEST_F(TypeModel, AccessChainsAndAnonymousTypes) {
  AcDeclEntity *target = type("Cell");
  acTySpecRecord(al, target, 0, 0, 0, nullptr, nullptr);
  AcDeclEntity *inner = type("Inner"), *outer = type("Outer");
  acTySpecAccess(al, inner, nullptr, "access Cell", nullptr);
  acTypedRelAdd(al, inner, target, 1, 1);
  acTySpecAccess(al, outer, nullptr, "access Inner", nullptr);
  // Outer designates Inner, which designates Cell. alDesignatedType follows the whole chain, so
  // the answer for Outer is Cell and not Inner.
  acTypedRelAdd(al, outer, inner, 2, 1);
  AcDeclEntity *designated = nullptr;
  alDesignatedType(al, outer, &designated);
  EXPECT_EQ(designated, target);
  AcDeclEntity *anonymousArray = type("");
  acTySpecArray(al, anonymousArray, nullptr, 0, nullptr, nullptr, "array (1 .. 3) of Cell", 1, nullptr);
  acTypedRelAdd(al, anonymousArray, target, 3, 1);
  // The mark makes alNamedType go on from the array to its component type Cell. Outer lacks the
  // mark and is returned as it is.
  acAnonymousSet(al, anonymousArray);
  EXPECT_EQ(alNamedType(al, anonymousArray), target);
  EXPECT_EQ(alNamedType(al, outer), outer);
}

TEST_F(TypeModel, ComponentsDiscriminantsAndDerivation) {
  AcDeclEntity *record = type("R");
  acTySpecRecord(al, record, 0, 1, 0, nullptr, nullptr);
  AcDeclEntity *kind = nullptr, *plain = nullptr, *part = nullptr, *variant = nullptr, *inside = nullptr;
  acDiscrimDecl(al, record, "Kind", nullptr, &kind);
  declare(kind);
  acCmponDecl(al, record, nullptr, "Plain", &plain);
  declare(plain);
  acVariantPart(al, record, kind, &part);
  declare(part);
  acVariant(al, part, nullptr, &variant);
  declare(variant);
  // Inside belongs to the variant and not directly to the record. alComponents therefore leaves it
  // out, while alComponentByName and alRecordCompIdents look into variants and find it.
  acCmponDecl(al, variant, nullptr, "Inside", &inside);
  declare(inside);
  AcDeclEntity *derived = type("D");
  acTySpecDerived(al, derived, 0, 1, "new R", record, 5, 5, nullptr);
  AcDeclEntity *extra = nullptr;
  acCmponDecl(al, derived, nullptr, "Extra", &extra);
  declare(extra);
  AcDeclEntity *grand = type("G");
  acTySpecDerived(al, grand, 0, 1, "new D", derived, 6, 5, nullptr);

  LsList *list = nullptr;
  alComponents(al, record, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{kind, plain}));
  AcDeclEntity *found = nullptr;
  // The name was declared as "Inside", so the lookup has to ignore case.
  alComponentByName(al, record, "INSIDE", &found);
  EXPECT_EQ(found, inside);
  alDiscriminantByName(al, record, "kind", &found);
  EXPECT_EQ(found, kind);
  // G and D declare no discriminants of their own, so Kind has to come from R, two derivations up.
  alDiscriminants(al, grand, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{kind});
  // The walk starts at G, which adds nothing, then takes Extra from D and the rest from R, so the
  // nearest type's components come first and those in variants follow the direct ones.
  alRecordCompIdents(al, grand, nullptr, &list);
  EXPECT_EQ(cells(list), (std::vector<AcDeclEntity *>{extra, kind, plain, inside}));
  alRecordCompIdents(al, grand, record, &list);  // stops at the given ancestor
  EXPECT_EQ(cells(list), std::vector<AcDeclEntity *>{extra});
  // The possible ancestor is the first type argument and the descendant the second; swapping them
  // turns the answer to 0.
  EXPECT_EQ(alIsDerivedFrom(al, record, grand), 1);
  EXPECT_EQ(alIsDerivedFrom(al, grand, record), 0);

  AcDeclEntity *untagged = type("U");
  acTySpecRecord(al, untagged, 0, 0, 0, nullptr, nullptr);
  alClassWideAncestors(al, untagged, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
  AcDeclEntity *rClass = type("R'Class"), *dClass = type("D'Class");
  acClassWideType(al, rClass, nullptr, nullptr);
  acClassWideLink(al, record, rClass);
  // D'Class is made with D's parent R as third argument, and R'Class with null because R has no
  // parent. The result starts with the type's own class-wide type and then goes up.
  acClassWideType(al, dClass, record, nullptr);
  acClassWideLink(al, derived, dClass);
  alClassWideAncestors(al, derived, &list);
  EXPECT_EQ(takeHandles(list), (std::vector<AcDeclEntity *>{dClass, rClass}));
}

// Erroneous source: relations that come round end with the none answers.
TEST_F(TypeModel, LoopsEndWithTheNoneAnswers) {
  AcDeclEntity *a = type("A");
  acTySpecAccess(al, a, nullptr, "access A", nullptr);
  acTypedRelAdd(al, a, a, 1, 20);
  // Without the anonymous mark alNamedType would return A at once and the loop would not be tried.
  acAnonymousSet(al, a);
  AcDeclEntity *found = p;
  alDesignatedType(al, a, &found);
  EXPECT_EQ(found, nullptr);
  alAccessedType(al, a, &found);
  EXPECT_EQ(found, a);  // one step, no walk
  EXPECT_EQ(alNamedType(al, a), nullptr);

  AcDeclEntity *t = type("T");
  acTySpecDerived(al, t, 0, 0, "new T", t, 2, 14, nullptr);
  AcDeclEntity *u = type("U");
  // U is unrelated to T, so the search can't end by finding it: the walk from T to T has to notice
  // the loop.
  EXPECT_EQ(alIsDerivedFrom(al, u, t), 0);
  LsList *list = nullptr;
  // Even for the loop the query must supply an empty list and not null, because cells() reads it
  // without a check.
  alRecordCompIdents(al, t, nullptr, &list);
  EXPECT_EQ(cells(list), std::vector<AcDeclEntity *>{});
  alDiscriminants(al, t, &list);
  EXPECT_EQ(takeHandles(list), std::vector<AcDeclEntity *>{});
}

}  // namespace
