// The AL store, handle comparison, handle lists, the error texts and the
// text answers, which are always new texts for the caller.
#include "ada/library/al_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/profile_cache.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/mem.h"
#include "tests/ada/model_run.h"

namespace {

// A new store is empty but already knows the two predefined pseudo entities, which it shares with
// the AC model. universalInteger is still null at this point.
TEST(AlStore, OpenTakesThePseudoEntitiesAndCloseFreesEveryCompilation) {
  AdaModelRun run;
  AcDeclEntity *predefOp = nullptr, *predefEnum = nullptr;
  acPredefEntities(&predefOp, &predefEnum);
  EXPECT_EQ(run.al->predefOp, predefOp);
  EXPECT_EQ(run.al->predefEnum, predefEnum);
  EXPECT_EQ(run.al->universalInteger, nullptr);
  // Starts at -1, so the zeros below must have been written by alDBInfo.
  int32_t info[2] = {-1, -1};
  alDBInfo(run.al, info);
  EXPECT_EQ(info[0], 0);
  EXPECT_EQ(info[1], 0);
  // A null store and a null answer are both accepted. There is no result to compare; the calls
  // only have to return.
  alDBInfo(nullptr, info);
  alDBInfo(run.al, nullptr);
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  // X lies two levels below P, so the freeing at the end has to go down the whole tree and not
  // just one level.
  run.declare(AC_OBJECT, run.declare(AC_PACKAGE_SPEC, unit, "Q"), "X");
  run.compilation("q.ads");
  // units holds compilations, not the declarations inside them: P, Q and X do not count.
  EXPECT_EQ(lsCount(run.al->units), 2);  // the run's end frees both with their declarations (leak checker)
}

TEST(AlStore, HandlesCompareAsUnsignedNumbers) {
  // The two entities share one array so that their order is certain: the address of pair[0] is
  // below that of pair[1].
  AcDeclEntity pair[2] = {};
  AcDeclEntity *low = &pair[0], *high = &pair[1];
  // The answer is 0 for equal handles, 1 when the first is lower and 2 when it is higher. Null
  // counts as the lowest number, so low against null gives 2.
  const struct {
    AcDeclEntity *a, *b;
    int expected;
  } cases[] = {{low, low, 0}, {low, high, 1}, {high, low, 2}, {low, nullptr, 2}, {nullptr, low, 1}, {nullptr, nullptr, 0}};
  for (const auto &c : cases) EXPECT_EQ(alHandleCompare(c.a, c.b), c.expected);
}

TEST(AlStore, HandleListsKeepTheFirstAdditionOrderOnce) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *a = run.declare(AC_OBJECT, unit, "A"), *b = run.declare(AC_OBJECT, unit, "B"),
               *c = run.declare(AC_OBJECT, unit, "C");
  LsList *list = nullptr;
  al_ListNew(&list);
  // B, A, B, null, C, A ends as B, A, C. A repeated handle keeps its first place, and null is not
  // added.
  for (AcDeclEntity *d : std::vector<AcDeclEntity *>{b, a, b, nullptr, c, a}) alListAdd(run.al, list, d);
  EXPECT_EQ(listHandles(list), (std::vector<AcDeclEntity *>{b, a, c}));
  int32_t count = -1;
  alListCount(run.al, list, &count);
  EXPECT_EQ(count, 3);
  // A null list counts as empty, so the 3 left in count must be replaced by 0.
  alListCount(run.al, nullptr, &count);
  EXPECT_EQ(count, 0);
  // Positions run from 1 to the count. Zero, negative numbers and positions past the end give
  // null.
  const struct {
    int32_t position;
    AcDeclEntity *expected;
  } items[] = {{0, nullptr}, {1, b}, {3, c}, {4, nullptr}, {-1, nullptr}};
  for (const auto &item : items) {
    // Preset to a handle that is not in the list, so a null answer must really have been stored.
    AcDeclEntity *found = unit;
    alListItem(run.al, list, item.position, &found);
    EXPECT_EQ(found, item.expected) << item.position;
  }
  AcDeclEntity *untouched = unit;
  // A null list differs from a bad position: the answer is left as it was and not set to null.
  // Callers have to initialise it themselves.
  alListItem(run.al, nullptr, 1, &untouched);
  EXPECT_EQ(untouched, unit);
  alListFree(run.al, list);
  alListFree(run.al, nullptr);
}

TEST(AlStore, MinusAndUnionMakeNewListsAndLeaveTheirInputs) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  AcDeclEntity *a = run.declare(AC_OBJECT, unit, "A"), *b = run.declare(AC_OBJECT, unit, "B"),
               *c = run.declare(AC_OBJECT, unit, "C");
  LsList *first = nullptr, *second = nullptr, *minus = nullptr, *both = nullptr;
  al_ListNew(&first);
  al_ListNew(&second);
  for (AcDeclEntity *d : {a, b, c}) alListAdd(run.al, first, d);
  // The second list has another order and one handle the first lacks. A, B, C minus C, P, B leaves
  // A; the union keeps the first list's order and appends only P.
  for (AcDeclEntity *d : {c, unit, b}) alListAdd(run.al, second, d);
  alListMinus(run.al, first, second, &minus);
  alListUnion(run.al, first, second, &both);
  EXPECT_EQ(listHandles(minus), std::vector<AcDeclEntity *>{a});
  EXPECT_EQ(listHandles(both), (std::vector<AcDeclEntity *>{a, b, c, unit}));
  EXPECT_EQ(listHandles(first), (std::vector<AcDeclEntity *>{a, b, c}));
  EXPECT_EQ(listHandles(second), (std::vector<AcDeclEntity *>{c, unit, b}));
  alListAdd(run.al, minus, c);  // the answers are AL handle lists themselves
  alListAdd(run.al, minus, a);
  EXPECT_EQ(listHandles(minus), (std::vector<AcDeclEntity *>{a, c}));
  // All four are separate lists, so each is freed once; the results share no storage with the
  // inputs.
  for (LsList *list : {first, second, minus, both}) alListFree(run.al, list);
}

TEST(AlStore, ErrorTextsAreNewTextsWithThePrefix) {
  // Code 102 has no text of its own, so the answer is the bare prefix, or an empty text when the
  // prefix is null. It is never a null pointer.
  const struct {
    int code;
    const char *prefix;
    const char *expected;
  } cases[] = {
      {0, nullptr, "No current error in the  AL module."},
      {103, nullptr, "Handle invalid for current operation received as paramter."},
      {101, "AL: ", "AL: No spec found for body or stub.\n"},
      {102, "AL: ", "AL: "},
      {102, nullptr, ""},
  };
  for (const auto &c : cases) {
    // The error code belongs to the module and not to a store, which is why no model is opened in
    // this test.
    al_ErrSet(c.code);
    EXPECT_EQ(alErrCode(), c.code);
    char buffer[4] = "abc";
    char *text = buffer;  // not written through: replaced by a new text
    alErrPrint(c.prefix, &text);
    EXPECT_STREQ(text, c.expected) << c.code;
    EXPECT_STREQ(buffer, "abc");
    // The caller owns the text, even when it is empty.
    memFree(text, "test");
  }
  // The last row left 102 behind, so there is an error to clear here.
  EXPECT_EQ(alErrClear(), 0);
}

TEST(AlStore, TextAnswersAreAlwaysNewCopies) {
  char buffer[2] = "x";
  char *out = buffer;
  // The text is far longer than the two bytes out points at. It must replace the pointer; copying
  // into the old place would overrun the buffer.
  al_StringStore(&out, "a longer text than the buffer");
  EXPECT_STREQ(out, "a longer text than the buffer");
  EXPECT_STREQ(buffer, "x");
  memFree(out, "test");
  // out still holds the address freed just above, so the function may only overwrite it and must
  // not read or free the old value. A null text is stored as null.
  al_StringStore(&out, nullptr);
  EXPECT_EQ(out, nullptr);
  al_StringStore(nullptr, "nothing happens");
}

// The profile cache is keyed by declaration, so an entry that outlived its declaration could be
// found by a later one. Freeing must remove that entry and leave the others.
TEST(AlStore, FreeingADeclarationDropsItsCachedProfile) {
  AdaModelRun run;
  AcDeclEntity *unit = run.declare(AC_PACKAGE_SPEC, run.compilation("p.ads"), "P");
  // Allocated directly because the test frees it itself, while G is left to the run.
  AcDeclEntity *subprogram = ac_DeclEntityAlloc(AC_FUNCTION_SPEC, unit, memString("F", "test"));
  AcDeclEntity *kept = run.declare(AC_FUNCTION_SPEC, unit, "G");
  ASSERT_NE(al_ProfileCache(), nullptr);
  hshAdd(al_ProfileCache(), subprogram, memString("(integer) return boolean", "test"));
  hshAdd(al_ProfileCache(), kept, memString("return integer", "test"));
  // Once F is freed its handle must not be read again. A blank entity with the same id serves as
  // the key instead, which works because the cache goes by the id.
  AcDeclEntity probe = {};
  probe.id = subprogram->id;
  ac_DeclEntityFree(subprogram, 1);
  void *text = nullptr;
  EXPECT_EQ(hshLookup(al_ProfileCache(), &probe, &text), HSH_NOT_FOUND);
  EXPECT_EQ(hshLookup(al_ProfileCache(), kept, &text), HSH_OK);
  EXPECT_STREQ(static_cast<char *>(text), "return integer");
}

}  // namespace
