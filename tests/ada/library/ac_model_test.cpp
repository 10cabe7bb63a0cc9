// The model's state and the unit lifecycle: ids unique for the run, placing a
// declaration with its private-part and formal-part flags, completions seen
// from the unit being analysed, the clean-up after a unit is written, metrics
// and the dropping of formal parameters.
#include "ada/library/ac_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/front_double.h"
#include "tests/ada/model_run.h"

namespace {

// Each round builds its own AdaModelRun, whose destructor at the end of the loop body finishes the
// run. The second round would see higher ids than the first if the counter outlived that finish.
TEST(AcModel, IdsAreUniqueForTheRunAndStartAgainAfterTheFinish) {
  for (int round = 0; round < 2; round++) {
    AdaModelRun run;
    AcDeclEntity *predefOp = nullptr, *predefEnum = nullptr;
    acPredefEntities(&predefOp, &predefEnum);
    ASSERT_NE(predefOp, nullptr);
    EXPECT_STREQ(predefOp->name, "_predef_op_");
    EXPECT_EQ(predefOp->kind, AC_PREDEF_OP);
    EXPECT_EQ(predefOp->origin, AC_ORIGIN_PREDEFINED);
    EXPECT_EQ(predefEnum->kind, AC_PREDEF_ENUM);
    EXPECT_EQ(predefEnum->origin, AC_ORIGIN_PREDEFINED);
    // Ids follow creation order: the two predefined entities take 1 and 2, the library 3, and the
    // first compilation, created inside this very list, takes 4.
    EXPECT_EQ(std::vector<int>({predefOp->id, predefEnum->id, run.library->id, run.compilation("a.ads")->id}),
              std::vector<int>({1, 2, 3, 4}))
        << "round " << round;
  }
}

// Covers the two levels above ordinary declarations: compilations, which are items of the library
// and also entries of the store's unit list, and the pending unit that stands in a compilation
// before anything is known of it.
TEST(AcModel, ACompilationIsDeclaredInTheLibraryAndOwnedByTheStore) {
  AdaModelRun run;
  AcDeclEntity *first = run.compilation("a.ads"), *second = run.compilation("b.adb");
  EXPECT_EQ(chainTargets(run.library->declaredItems), (std::vector<AcDeclEntity *>{first, second}));
  EXPECT_EQ(first->longName, nullptr);
  EXPECT_EQ(lsCount(run.al->units), 2);
  AcDeclEntity *pending = nullptr;
  // A pending unit starts with its parent set but no name. The acDeclNoPosition call below stands
  // in for acDeclPosition where there is no line or column to give, and the unit must then appear
  // exactly once among the items of its compilation.
  acLibUnitStart(run.al, first, &pending);
  EXPECT_EQ(pending->kind, AC_PENDING_UNIT);
  EXPECT_EQ(pending->parent, first);
  EXPECT_EQ(pending->name, nullptr);
  acDeclNoPosition(run.al, pending);
  EXPECT_EQ(chainTargets(first->declaredItems), std::vector<AcDeclEntity *>{pending});
}

// The private-part flag depends on the nearest enclosing package, looked up through record types,
// derived types, variant parts and variants, but not through a subprogram. The parents are built
// first so that each row only adds one more declaration to one of them.
TEST(AcModel, PlacingADeclarationAppendsItAndSetsTheFlagsOfWhereItStands) {
  AdaModelRun run;
  AcDeclEntity *compilation = run.compilation("p.ads");
  AcDeclEntity *privatePackage = run.declare(AC_PACKAGE_SPEC, compilation, "P");
  ac_DeclFlagSet(privatePackage, AC_FLAG_PRIVATE_PART_OPEN);
  AcDeclEntity *record = run.declare(AC_RECORD_TYPE, privatePackage, "R");
  AcDeclEntity *derived = run.declare(AC_DERIVED_TYPE, privatePackage, "D");
  AcDeclEntity *variantPart = run.declare(AC_VARIANT_PART, record, nullptr);
  AcDeclEntity *variant = run.declare(AC_VARIANT, variantPart, nullptr);
  // The subprogram stands directly in the open private part, yet what is declared inside it must
  // not take the flag from there.
  AcDeclEntity *subprogram = run.declare(AC_PROCEDURE, privatePackage, "S");
  AcDeclEntity *publicPackage = run.declare(AC_PACKAGE_SPEC, compilation, "Q");
  AcDeclEntity *generic = run.declare(AC_PACKAGE_SPEC, compilation, "G");
  ac_DeclFlagSet(generic, AC_FLAG_FORMAL_PART_OPEN);
  struct Case {
    const char *what;
    AcDeclEntity *parent;
    int kind;
    bool inPrivatePart;
    bool inFormalPart;
  };
  // For the variant component the way up is variant, variant part, record R, then package P, whose
  // private part is open, so the flag is expected. The last row has only the formal part open,
  // which shows that the two flags are set independently.
  const Case cases[] = {
      {"object in a package whose private part is open", privatePackage, AC_OBJECT, true, false},
      {"component of a record type there", record, AC_COMPONENT, true, false},
      {"component of a derived type there", derived, AC_COMPONENT, true, false},
      {"component inside a variant there", variant, AC_VARIANT_COMPONENT, true, false},
      {"discriminant-governed part itself", variantPart, AC_VARIANT, true, false},
      {"object in a subprogram inside that package", subprogram, AC_OBJECT, false, false},
      {"object in a package with its private part closed", publicPackage, AC_OBJECT, false, false},
      {"parameter while the generic formal part is open", generic, AC_PARAM_IN, false, true},
  };
  uint32_t line = 10;
  for (const Case &c : cases) {
    // The line is raised before each call, so the rows use 11, 12 and so on. A position left over
    // from an earlier row would therefore not match.
    AcDeclEntity *d = run.declare(c.kind, c.parent, "X", ++line, 7);
    ASSERT_NE(c.parent->declaredItems, nullptr) << c.what;
    // Several parents already hold items, such as P with R, D and S, so the new record has to be
    // looked for at the end of the chain.
    AcDeclRef *placed = c.parent->declaredItems->last;
    EXPECT_EQ(placed->kind, AC_REL_DECLARE) << c.what;
    EXPECT_EQ(placed->target, d) << c.what;
    EXPECT_EQ(placed->line, line) << c.what;
    EXPECT_EQ(placed->column, 7) << c.what;
    EXPECT_EQ(d->temp->line, line) << c.what;
    EXPECT_EQ(ac_DeclFlagTest(d, AC_FLAG_IN_PRIVATE_PART), c.inPrivatePart) << c.what;
    EXPECT_EQ(ac_DeclFlagTest(d, AC_FLAG_IN_FORMAL_PART), c.inFormalPart) << c.what;
  }
}

// The package has its private part open, so a placement that went ahead would show twice: as an
// item of the package and as a flag on the declaration.
TEST(AcModel, ADeclarationWithoutTemporaryDataIsNotPlaced) {
  AdaModelRun run;
  AcDeclEntity *package = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  ac_DeclFlagSet(package, AC_FLAG_PRIVATE_PART_OPEN);
  AcDeclEntity *finished = ac_DeclEntityAlloc(AC_OBJECT, package, memString("X", "test"));
  ac_DeclEntityTempDataFree(finished->temp);
  // The null pointer is what tells acDeclPosition that the declaration has no temporary data; left
  // as it was, it would point to freed memory.
  finished->temp = nullptr;
  acDeclPosition(run.al, finished, 5, 5);
  EXPECT_EQ(package->declaredItems, nullptr);
  EXPECT_EQ(finished->flags, 0u);
  // The object never entered the package's chain, so no owner will release it and the test has to.
  ac_DeclEntityFree(finished, 0);
}

TEST(AcModel, LinesPastSixteenBitsAreAnsweredWhole) {
  AdaModelRun run;
  AcDeclEntity *package = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *object = run.declare(AC_OBJECT, package, "X", 70000, 40000);
  int32_t file = -1;
  uint32_t line = 0;
  int16_t column = 0;
  alDeclPosition(run.al, object, &file, &line, &column);
  EXPECT_EQ(file, 0);
  EXPECT_EQ(line, 70000u);
  EXPECT_EQ(column, INT16_MAX);
}

// An incomplete type T of unit U completed in body B of another compilation.
struct Completion : testing::Test {
  // Members are initialised in the order they are declared, so the run has to come first, and each
  // parent before the declarations made in it.
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("u.ads"), "U");
  AcDeclEntity *incomplete = run.declare(AC_INCOMPLETE_TYPE, unit, "T");
  AcDeclEntity *body = run.declare(AC_PACKAGE_BODY, run.compilation("u.adb"), "U");
  AcDeclEntity *full = run.declare(AC_RECORD_TYPE, body, "T");
  AcDeclEntity *inBody = run.declare(AC_PROCEDURE, body, "Work");
  AcDeclEntity *elsewhere = run.declare(AC_PACKAGE_BODY, run.compilation("v.adb"), "V");
};

TEST_F(Completion, IsSeenOnlyWhileTheCompletingUnitIsAnalysed) {
  ac_CompletionAdd(run.al, incomplete, full);
  // The completion is already recorded here, but without the front end's services there is no
  // current declaration to compare with, so the answer is null.
  EXPECT_EQ(acCompletionOf(run.al, incomplete), nullptr) << "no services supplied";
  AdaFrontDouble front;
  struct Case {
    const char *what;
    AcDeclEntity *current;
    AcDeclEntity *expected;
  } cases[] = {
      {"a declaration inside B", inBody, full},
      {"B itself", body, full},
      {"a declaration of another unit", elsewhere, nullptr},
      {"no current declaration", nullptr, nullptr},
  };
  // With Work as the current declaration, its parent is body B, where the full type is declared,
  // so the completion is visible. V belongs to another compilation and sees nothing, and neither
  // does a null current declaration.
  for (const Case &c : cases) {
    front.currentDecl = c.current;
    EXPECT_EQ(acCompletionOf(run.al, incomplete), c.expected) << c.what;
  }
}

TEST_F(Completion, IsOnlyAnsweredForIncompleteTypesAndTheFirstStays) {
  AcDeclEntity *privateType = run.declare(AC_PRIVATE_TYPE, unit, "P");
  AcDeclEntity *other = run.declare(AC_RECORD_TYPE, body, "T2");
  ac_CompletionAdd(run.al, incomplete, full);
  // A second completion for the same incomplete type must not replace the first: the lookup below
  // still answers the full type T, not T2.
  ac_CompletionAdd(run.al, incomplete, other);
  // The completion of a private type is offered as well, but acCompletionOf answers null for it,
  // because its kind is not that of an incomplete type.
  ac_CompletionAdd(run.al, privateType, other);
  AdaFrontDouble front;
  front.currentDecl = inBody;
  EXPECT_EQ(acCompletionOf(run.al, incomplete), full);
  EXPECT_EQ(acCompletionOf(run.al, privateType), nullptr);
  EXPECT_EQ(acCompletionOf(run.al, nullptr), nullptr);
}

// The temporary relations stand at the head, in the middle and at the tail of one chain and only
// at the tail of the other, so each way of unlinking a record is tried.
TEST(AcModel, CleanupDropsTheTemporaryRelationsAndKeepsTheRestInOrder) {
  AdaModelRun run;
  AcDeclEntity *compilation = run.compilation("p.adb");
  AcDeclEntity *unit = run.declare(AC_PROCEDURE, compilation, "P");
  AcDeclEntity *actual = run.declare(AC_OBJECT, unit, "A"), *formal = run.declare(AC_PARAM_IN, unit, "F");
  AcDeclEntity *lastOnly = run.declare(AC_OBJECT, unit, "B");
  run.relate(actual, AC_REL_CALL_PARAM_FORMAL, formal);
  run.relate(actual, AC_REL_TYPED, formal);
  run.relate(actual, AC_REL_INSTANCE_PARAM_FORMAL, formal);
  run.relate(actual, AC_REL_USE, formal);
  run.relate(actual, AC_REL_CALL_PARAM_FORMAL, formal);
  run.relate(lastOnly, AC_REL_TYPED, formal);
  run.relate(lastOnly, AC_REL_INSTANCE_PARAM_FORMAL, formal);
  ac_TempRelDeclNote(actual);
  ac_TempRelDeclNote(lastOnly);
  // The same declaration is noted a second time; the cleanup must cope with meeting it again after
  // its chain has been filtered.
  ac_TempRelDeclNote(actual);
  acUnitCleanup(compilation);
  EXPECT_EQ(chainCodes(actual->relations), (std::vector<int>{AC_REL_TYPED, AC_REL_USE}));
  EXPECT_EQ(actual->relations->last->kind, AC_REL_USE);
  EXPECT_EQ(chainCodes(lastOnly->relations), std::vector<int>{AC_REL_TYPED});
  EXPECT_EQ(lastOnly->relations->first, lastOnly->relations->last);
  // Appending goes through the chain's last pointer. If the cleanup left that pointer on a dropped
  // record, these new relations would be lost or written to freed memory.
  run.relate(actual, AC_REL_SET, formal);
  run.relate(lastOnly, AC_REL_SET, formal);
  EXPECT_EQ(chainCodes(actual->relations), (std::vector<int>{AC_REL_TYPED, AC_REL_USE, AC_REL_SET}));
  EXPECT_EQ(chainCodes(lastOnly->relations), (std::vector<int>{AC_REL_TYPED, AC_REL_SET}));
}

TEST(AcModel, CleanupReleasesTheQueuedUnitsFoundInTheirParents) {
  AdaModelRun run;
  AcDeclEntity *compilation = run.compilation("p.ads");
  AcDeclEntity *kept = run.declare(AC_PACKAGE_SPEC, compilation, "Kept");
  AcDeclEntity *released = run.declare(AC_PACKAGE_SPEC, compilation, "Released");
  run.declare(AC_OBJECT, released, "Inside");
  // This package names the compilation as its parent but is never placed, so it is not in the
  // parent's chain, which is where the cleanup looks for queued units.
  AcDeclEntity *unplaced = ac_DeclEntityAlloc(AC_PACKAGE_SPEC, compilation, memString("Unplaced", "test"));
  // The completion ties a type in the kept package to one inside the package about to be released,
  // so the release runs while a record still refers into that subtree.
  ac_CompletionAdd(run.al, run.declare(AC_INCOMPLETE_TYPE, kept, "T"), run.declare(AC_RECORD_TYPE, released, "T"));
  acDeleteListAdd(released);
  acDeleteListAdd(unplaced);
  // Queuing the same unit twice must not release it twice.
  acDeleteListAdd(released);
  acUnitCleanup(compilation);
  EXPECT_EQ(chainTargets(compilation->declaredItems), std::vector<AcDeclEntity *>{kept});
  // The released unit was the tail of the chain, so last has to move back to the kept one. The
  // append of Next below depends on it.
  EXPECT_EQ(compilation->declaredItems->last->target, kept);
  EXPECT_STREQ(unplaced->name, "Unplaced");  // not among its parent's items: stays
  AcDeclEntity *next = run.declare(AC_PACKAGE_SPEC, compilation, "Next");
  EXPECT_EQ(chainTargets(compilation->declaredItems), (std::vector<AcDeclEntity *>{kept, next}));
  ac_DeclEntityFree(unplaced, 1);
}

TEST(AcModel, AFinishedUnitKeepsOnlyWhatInstantiationsAndConstantsNeed) {
  AdaModelRun run;
  AcDeclEntity *compilation = run.compilation("p.ads");
  AcDeclEntity *generic = run.declare(AC_PACKAGE_SPEC, compilation, "G");
  ac_DeclFlagSet(generic, AC_FLAG_GENERIC);
  AcDeclEntity *insideGeneric = run.declare(AC_OBJECT, generic, "X");
  AcDeclEntity *genericBody = run.declare(AC_PACKAGE_BODY, compilation, "G");
  // The body does not carry the generic flag itself; its relation to the spec is what makes it
  // count as part of a generic.
  run.relate(genericBody, AC_REL_SPEC, generic);
  AcDeclEntity *inGenericBody = run.declare(AC_OBJECT, genericBody, "Y");
  AcDeclEntity *plain = run.declare(AC_PACKAGE_SPEC, compilation, "P");
  AcDeclEntity *constant = run.declare(AC_CONSTANT, plain, "C");
  AcDeclEntity *object = run.declare(AC_OBJECT, plain, "O");
  // Every declaration gets both a text and a property, so whatever is missing after the cleanup
  // was dropped by it and not absent from the start.
  for (AcDeclEntity *d : {generic, insideGeneric, genericBody, inGenericBody, plain, constant, object}) {
    d->text = memString("text", "test");
    acDeclPropertyAdd(d, "size", "8");
  }
  acFlowGraphNew(run.al, plain);
  acUnitCleanup(compilation);
  struct Case {
    const char *what;
    AcDeclEntity *d;
    bool keepsText, keepsTemp;
  } cases[] = {
      {"generic unit", generic, true, true},
      {"inside the generic", insideGeneric, true, true},
      {"body of a generic spec", genericBody, true, true},
      {"inside that body", inGenericBody, true, true},
      {"plain package", plain, false, false},
      {"constant", constant, true, false},
      {"object", object, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.d->text != nullptr, c.keepsText) << c.what;
    EXPECT_EQ(c.d->temp != nullptr, c.keepsTemp) << c.what;
  }
}

TEST(AcModel, MetricsAreCopiedFromTheirCounterWords) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PROCEDURE, run.compilation("p.adb"), "P");
  int32_t counters[AC_COUNTER_WORDS];
  // Each word holds 100 plus its index, so an expected value tells its source: the first metric,
  // 121, comes from word 21. Words 0 to 2 and 24 feed no metric, and the pairs 108, 107 and 117,
  // 116 are out of counting order on purpose.
  for (int i = 0; i < AC_COUNTER_WORDS; i++) counters[i] = 100 + i;
  acMetrics(run.al, unit, counters);
  acMetrics(run.al, unit, counters);  // a second record replaces the first
  ASSERT_NE(unit->temp->metrics, nullptr);
  const std::vector<int32_t> expected = {121, 122, 123, 125, 103, 104, 105, 106, 108, 107, 109,
                                         110, 111, 112, 113, 114, 115, 117, 116, 118, 119, 120};
  EXPECT_EQ(std::vector<int32_t>(unit->temp->metrics->values, unit->temp->metrics->values + AC_METRIC_COUNT),
            expected);
  AcDeclEntity *finished = run.declare(AC_PROCEDURE, unit, "Q");
  ac_DeclEntityTempDataFree(finished->temp);
  finished->temp = nullptr;
  // Without temporary data there is nowhere to keep metrics, and the call must not create any.
  acMetrics(run.al, finished, counters);
  EXPECT_EQ(finished->temp, nullptr);
}

TEST(AcModel, FormalParametersAreDroppedUpToTheFirstRecordWithoutTarget) {
  AdaModelRun run;
  AcDeclEntity *subprogram = run.declare(AC_PROCEDURE, run.compilation("p.adb"), "P");
  run.declare(AC_PARAM_IN, subprogram, "A");
  AcDeclEntity *local = run.declare(AC_OBJECT, subprogram, "L");
  run.declare(AC_PARAM_OUT, subprogram, "B");
  // The chain is now A, L, B, a record with a null target, C. Dropping stops at that record, so A
  // and B go while C stays although it is a parameter too.
  ac_DeclRelChildAdd(subprogram, ac_DeclRefAlloc(AC_REL_DECLARE, nullptr, 0, 0));
  AcDeclEntity *after = run.declare(AC_PARAM_IN_OUT, subprogram, "C");
  acFormalParamsDrop(subprogram);
  EXPECT_EQ(chainTargets(subprogram->declaredItems), (std::vector<AcDeclEntity *>{local, nullptr, after}));
  // A was the head of the chain, so first must have moved on to the local object.
  EXPECT_EQ(subprogram->declaredItems->first->target, local);
  EXPECT_EQ(subprogram->declaredItems->last->target, after);
}

}  // namespace
