// Declaration records: chains keep their order, a record without an owner is
// freed, unknown targets are noted once per unit, long names, and a free with
// children that releases the subtree but nothing it only refers to.
#include "ada/library/ac_records.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_run.h"

namespace {

// The chain is null until the first relation is added, which then serves as both first and last.
// Later ones go behind last, so the order of the chain is the order of the calls.
TEST(AcRecords, TheFirstRelationMakesTheChainAndAppendsKeepTheirOrder) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *a = run.declare(AC_OBJECT, unit, "A"), *b = run.declare(AC_OBJECT, unit, "B"),
               *c = run.declare(AC_OBJECT, unit, "C");
  ASSERT_EQ(unit->relations, nullptr);
  run.relate(unit, AC_REL_USE, a);
  ASSERT_NE(unit->relations, nullptr);
  EXPECT_EQ(unit->relations->first, unit->relations->last);
  run.relate(unit, AC_REL_SET, b);
  run.relate(unit, AC_REL_CALL, c);
  EXPECT_EQ(unit->relations->first->target, a);
  EXPECT_EQ(unit->relations->last->target, c);
  EXPECT_EQ(chainTargets(unit->relations), (std::vector<AcDeclEntity *>{a, b, c}));
  EXPECT_EQ(unit->relations->last->next, nullptr);
}

TEST(AcRecords, ARelationOfNoDeclarationIsFreedButNotItsTarget) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *target = run.declare(AC_OBJECT, unit, "X");
  // All three ways of adding take over the record even when there is no declaration to hang it on,
  // so they must free it themselves. The target is only referred to and has to survive.
  ac_DeclRelationAdd(nullptr, ac_DeclRefAlloc(AC_REL_USE, target, 3, 4));
  ac_DeclRelChildAdd(nullptr, ac_DeclRefAlloc(AC_REL_DECLARE, target, 3, 4));
  ac_DeclRelRefsAdd(nullptr, ac_DeclRefAlloc(AC_REL_REF, target, 3, 4));
  EXPECT_STREQ(target->name, "X");  // still there; the records are gone (leak checker)
}

TEST(AcRecords, AnUnknownTargetIsNotedOncePerUnit) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *unknown = ac_DeclEntityAlloc(AC_UNKNOWN, nullptr, memString("Mystery", "test"));
  AcDeclEntity *known = run.declare(AC_OBJECT, unit, "K");
  // The unknown entity is named three times, by two relations and one reference, and still has to
  // be listed once. The known object is never listed.
  run.relate(unit, AC_REL_USE, unknown);
  run.relate(unit, AC_REL_SET, unknown);
  ac_DeclRelRefsAdd(unit, ac_DeclRefAlloc(AC_REL_REF, unknown, 7, 1));
  run.relate(unit, AC_REL_USE, known);
  EXPECT_EQ(takeHandles(acEntityList()), std::vector<AcDeclEntity *>{unknown});
  // Taking the list also empties it, so the next unit starts with nothing noted.
  EXPECT_EQ(takeHandles(acEntityList()), std::vector<AcDeclEntity *>{});
  // The unknown entity has no parent whose release would include it, so the test frees it.
  ac_DeclEntityFree(unknown, 0);
}

TEST(AcRecords, LongNamesAreDottedFromTheLibraryUnitDown) {
  AdaModelRun run;
  AcDeclEntity *compilation = run.compilation("p.ads");
  AcDeclEntity *p = run.declare(AC_PACKAGE_SPEC, compilation, "P");
  AcDeclEntity *q = run.declare(AC_PACKAGE_SPEC, p, "Q");
  AcDeclEntity *t = run.declare(AC_RECORD_TYPE, p, "T");
  AcDeclEntity *variantPart = run.declare(AC_VARIANT_PART, t, nullptr);
  AcDeclEntity *nameless = run.declare(AC_BLOCK, compilation, nullptr);
  struct Case {
    const char *what;
    const AcDeclEntity *parent;
    const char *name;
    std::optional<std::string> expected;
  };
  // Compilations and the library add nothing to a long name, and a part without a name adds no
  // dot: a nameless variant part in P.T is itself P.T. A missing parent gives null, which is
  // different from the empty string of the row where both are nameless.
  const Case cases[] = {
      {"unit in its compilation", compilation, "P", "P"},
      {"declaration in the unit", p, "Q", "P.Q"},
      {"two levels down", q, "R", "P.Q.R"},
      {"nameless variant part in P.T", t, nullptr, "P.T"},
      {"null name: the parent's long name", q, nullptr, "P.Q"},
      {"both null", nameless, nullptr, ""},
      {"no parent", nullptr, "X", std::nullopt},
      {"parent without a parent of its own", run.library, "C", "C"},
  };
  for (const Case &c : cases) {
    // The caller owns the built string, and it is null in the row without a parent, hence the
    // optional in the comparison.
    char *built = ac_LongnameBuild(c.parent, c.name);
    EXPECT_EQ(built ? std::optional<std::string>(built) : std::nullopt, c.expected) << c.what;
    memFree(built, "test");
  }
  EXPECT_STREQ(p->longName, "P");
  EXPECT_STREQ(q->longName, "P.Q");
  EXPECT_STREQ(variantPart->longName, "P.T");
}

TEST(AcRecords, FreeingWithChildrenReleasesTheSubtreeButNotWhatItRefersTo) {
  AdaModelRun run;
  AcDeclEntity *other = run.declare(AC_PACKAGE_SPEC, run.compilation("o.ads"), "O");
  AcDeclEntity *type = run.declare(AC_INTEGER_TYPE, other, "Count");
  // The package is allocated without a parent, so freeing it below leaves no dangling record in
  // some other chain.
  AcDeclEntity *package = ac_DeclEntityAlloc(AC_PACKAGE_SPEC, nullptr, memString("P", "test"));
  AcDeclEntity *inner = run.declare(AC_PACKAGE_SPEC, package, "Inner");
  AcDeclEntity *object = run.declare(AC_OBJECT, inner, "X");
  run.declare(AC_OBJECT, package, "Y");
  // From here on the subtree points outwards in three ways, by a relation, a reference and a with
  // clause on the root. The free must release those records but not follow them to their targets
  // in O.
  run.relate(object, AC_REL_TYPED, type);
  ac_DeclRelRefsAdd(object, ac_DeclRefAlloc(AC_REL_USE, type, 4, 2));
  acDeclPropertyAdd(inner, "size", "32");
  ac_DeclRelationAdd(package, ac_DeclRefAlloc(AC_REL_WITH, other, 1, 6));
  ac_DeclEntityFree(package, 1);
  EXPECT_STREQ(type->longName, "O.Count");  // the leak checker shows the subtree gone
  EXPECT_STREQ(other->name, "O");
}

TEST(AcRecords, PropertiesNeedTemporaryDataAndKeepTheirOrder) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  acDeclPropertyAdd(unit, "size", "8");
  acDeclPropertyAdd(unit, "renaming", "Q");
  ASSERT_NE(unit->temp->properties, nullptr);
  EXPECT_STREQ(unit->temp->properties->name, "size");
  EXPECT_STREQ(unit->temp->properties->next->value, "Q");
  // The temporary data is set aside, not freed, so that it can be put back and searched for the
  // property that should have been ignored.
  AcDeclEntityTempData *temp = unit->temp;
  unit->temp = nullptr;
  acDeclPropertyAdd(unit, "ignored", "x");
  unit->temp = temp;
  EXPECT_EQ(unit->temp->properties->next->next, nullptr);
}

TEST(AcRecords, RelationSearchesMatchTheCodeAndTheTargetKind) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *object = run.declare(AC_OBJECT, unit, "X"), *type = run.declare(AC_INTEGER_TYPE, unit, "T");
  // Two renamings with another relation between them, and targets of different kinds, let the
  // searches below show whether the code, the kind and the starting point are each respected.
  run.relate(unit, AC_REL_RENAME, object);
  run.relate(unit, AC_REL_USE, object);
  run.relate(unit, AC_REL_RENAME, type);
  AcDeclRef *first = ac_DeclRelFind(unit->relations, AC_REL_RENAME, AC_ANY_KIND);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->target, object);
  EXPECT_EQ(ac_DeclRelFind(unit->relations, AC_REL_RENAME, AC_INTEGER_TYPE)->target, type);
  // The search starts behind the record it is given; otherwise it would answer first again, since
  // that matches too.
  EXPECT_EQ(ac_DeclRelFindNext(first, AC_REL_RENAME, AC_ANY_KIND)->target, type);
  EXPECT_EQ(ac_DeclRelFind(unit->relations, AC_REL_CALL, AC_ANY_KIND), nullptr);
  EXPECT_EQ(ac_DeclRelFind(nullptr, AC_REL_RENAME, AC_ANY_KIND), nullptr);
}

TEST(AcRecords, ColumnsBeyondTheirFieldAreStoredAsTheLargest) {
  const struct {
    int32_t given;
    int16_t stored;
  } cases[] = {{0, 0}, {1, 1}, {32767, 32767}, {32768, 32767}, {70000, 32767}, {-5, 0}};
  // The given column is 32 bits wide and the field 16, so plain truncation would turn 32768 into
  // -32768 and 70000 into 4464. Too large values become 32767 instead, and negative ones 0.
  for (const auto &c : cases) {
    AcDeclRef *ref = ac_DeclRefAlloc(AC_REL_USE, nullptr, 1, c.given);
    EXPECT_EQ(ref->column, c.stored) << c.given;
    ac_DeclRefFree(ref, 0);
  }
}

}  // namespace
