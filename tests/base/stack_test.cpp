/*
 * Exercises a last-in first-out pointer stack: walking down from the top, behaviour when empty,
 * and who receives an element that is dropped. Small integers cast to pointers serve as elements,
 * so results can be compared without allocating. Two recording callbacks append to global vectors,
 * which FreeCallbacks must clear before counting calls.
 */
#include "base/stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

void *ptr(uintptr_t n) { return reinterpret_cast<void *>(n); }

std::vector<uintptr_t> released;
void record(void *data) { released.push_back(reinterpret_cast<uintptr_t>(data)); }
std::vector<uintptr_t> other;
void recordOther(void *data) { other.push_back(reinterpret_cast<uintptr_t>(data)); }

TEST(StkStack, WalkFromTheTop) {
  StkStack *s = stkCreate();
  for (uintptr_t i = 1; i <= 4; i++) EXPECT_EQ(stkPush(s, ptr(i)), s);
  void *data = nullptr;
  EXPECT_EQ(stkTopGet(s, &data), 0);
  EXPECT_EQ(data, ptr(4));
  std::vector<void *> walked;
  StkElement *cursor = nullptr;
  while (stkNext(s, &cursor, &data) == 0) walked.push_back(data);
  EXPECT_EQ(walked, (std::vector<void *>{ptr(3), ptr(2), ptr(1)})) << "the top is not repeated";
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(stkNext(s, &cursor, &data), 0) << "a null cursor starts again at the top";
  EXPECT_EQ(data, ptr(3));
  stkDestroy(s);

  StkStack *single = stkCreate();
  stkPush(single, ptr(9));
  cursor = nullptr;
  // The stale value proves that a failed stkNext sets data to null, whereas stkTopGet on an empty
  // stack leaves it alone.
  data = ptr(1);
  EXPECT_EQ(stkNext(single, &cursor, &data), 100);
  EXPECT_EQ(data, nullptr);
  stkDestroy(single);
}

TEST(StkStack, EmptyStack) {
  StkStack *s = stk_New();
  EXPECT_EQ(stkTop(s), nullptr);
  EXPECT_EQ(stkPop(s), 100);
  void *data = ptr(7);
  EXPECT_EQ(stkTopGet(s, &data), 100);
  EXPECT_EQ(data, ptr(7));
  EXPECT_EQ(stkEmpty(s), 1);
  EXPECT_EQ(stkCount(s), 0);
  stkCBPop(s, recordOther);
  stkPush(s, ptr(1));
  EXPECT_EQ(stkEmpty(s), 0);
  EXPECT_EQ(stkCount(s), 1);
  EXPECT_EQ(stkPop(s), 0);
  EXPECT_EQ(stkEmpty(s), 1);
  stkDestroy(s);
  stkDestroy(nullptr);
}

TEST(StkStack, FreeCallbacks) {
  released.clear();
  other.clear();
  StkStack *s = stkCBCreate(record);
  for (uintptr_t i = 1; i <= 5; i++) stkPush(s, ptr(i));
  EXPECT_EQ(stkPop(s), 0);
  EXPECT_EQ(released, std::vector<uintptr_t>{5});
  stkCBPop(s, recordOther);
  EXPECT_EQ(other, std::vector<uintptr_t>{4});
  EXPECT_EQ(released.size(), 1u) << "stkCBPop bypasses the stack's callback";
  // Of 5 to 1, stkPop handed 5 to record and stkCBPop handed 4 to recordOther; this null callback
  // drops 3 unreported, so stkDestroy has 2 and 1 left to release, top first.
  stkCBPop(s, nullptr);
  EXPECT_EQ(stkTop(s), ptr(2));
  EXPECT_EQ(stkCount(s), 2);
  stkDestroy(s);
  EXPECT_EQ(released, (std::vector<uintptr_t>{5, 2, 1}));

  // These elements are heap blocks: stkPop frees "b" and stkDestroy frees the remaining "a".
  StkStack *owned = stkCBCreate(stkCBFree);
  stkPush(owned, memString("a", "stack_test"));
  stkPush(owned, memString("b", "stack_test"));
  EXPECT_EQ(std::string(static_cast<char *>(stkTop(owned))), "b");
  EXPECT_EQ(stkPop(owned), 0);
  stkDestroy(owned);
}

}  // namespace
