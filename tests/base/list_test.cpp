/*
 * Checks a positional doubly linked list through its public calls and by reading its links, count,
 * current element, index and callbacks directly. The tests with many positions are tables: each
 * row builds a fresh list, may choose a current element, runs one call and compares status,
 * contents and current position. Plain lists point at static letters and match by address, while
 * unique lists hold allocated texts, match by content and free through recording callbacks. Those
 * records are shared by the whole file, so a test clears them just before the step it measures.
 */
#include "base/list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

// One-letter data with fixed addresses, so plain lists can match them by address.
char letters[26][2];
// Only 'a' to 'z' are valid, as the letter is the array index. Static storage is zeroed and only
// the first byte is written, so each slot reads as a one-character string. The same letter gives
// the same address each time, so two calls of item('y') are one datum to a plain list.
void *item(char c) {
  letters[c - 'a'][0] = c;
  return letters[c - 'a'];
}

// A plain list holding one datum per letter of the text.
LsList *listOf(const char *text) {
  // The elements point into static storage, so nothing may free them. A text with a repeated
  // letter such as "aab" gives two elements holding one address.
  LsList *l = lsNew();
  for (const char *p = text; *p; p++) EXPECT_EQ(lsAdd(l, LS_LAST, item(*p)), 0);
  return l;
}

// The data as one text, walked through the links both ways.
std::string textOf(const LsList *l) {
  std::string forward, backward;
  for (const LsElement *e = l->first; e; e = e->next) forward += static_cast<char *>(e->datum);
  // Prepending while walking back from the last element rebuilds the same order: "abc" grows as
  // "c", "bc", "abc". A wrong previous link then shows up even if the forward walk is right.
  for (const LsElement *e = l->last; e; e = e->previous)
    backward.insert(0, static_cast<char *>(e->datum));
  // These are EXPECT checks because gtest's fatal ASSERT forms return without a value and so
  // cannot be used in a function that returns a string.
  EXPECT_EQ(forward, backward) << "links disagree";
  EXPECT_EQ(int32_t(forward.size()), l->count) << "count disagrees";
  return forward;
}

// Position 0 stands for "no current element" in the tables and makes no call, relying on a newly
// filled list having none. A failed ASSERT here leaves only this helper, not the calling test.
void makeCurrent(LsList *l, int32_t position) {
  if (position) {
    ASSERT_EQ(lsSetCurrent(l, position), 0);
  }
}

// The datum of the current element, or "" when there is none.
std::string currentText(const LsList *l) {
  // The position is tested first, so the current pointer is followed only when there is a current
  // element.
  return l->currentPosition ? static_cast<char *>(l->current->datum) : "";
}

// A number k makes the new datum the k-th element, and count + 1 appends: 3 on "ab" gives "abx".
// LS_CURRENT and LS_PREVIOUS both insert before the current element, LS_NEXT after it. An empty
// list takes only 1, LS_FIRST or LS_LAST of the positions tried. Without a current element the
// relative positions give LS_NO_CURRENT, and a failed insert changes nothing.
TEST(LsList, InsertPositions) {
  struct Case {
    const char *start;
    // A current of 0 means that the list starts without a current element.
    int32_t current, position;
    int status;
    const char *after;
    // An insert in front of the current element raises its number by one: with "abc", current 3
    // and an insert at 2, 'c' moves from position 3 to 4.
    int32_t currentAfter;
  };
  const Case cases[] = {
      {"", 0, LS_LAST, 0, "x", 0},
      {"", 0, LS_FIRST, 0, "x", 0},
      {"", 0, 1, 0, "x", 0},
      {"", 0, 2, LS_EMPTY, "", 0},
      {"", 0, 0, LS_EMPTY, "", 0},
      {"", 0, LS_CURRENT, LS_NO_CURRENT, "", 0},
      {"ab", 0, 5, LS_BAD_POSITION, "ab", 0},
      {"ab", 0, 0, LS_BAD_POSITION, "ab", 0},
      {"ab", 1, -6, LS_BAD_POSITION, "ab", 1},
      {"ab", 0, 3, 0, "abx", 0},
      {"abc", 0, 2, 0, "axbc", 0},
      {"abc", 0, LS_PREVIOUS, LS_NO_CURRENT, "abc", 0},
      {"abc", 0, LS_NEXT, LS_NO_CURRENT, "abc", 0},
      {"abc", 3, 2, 0, "axbc", 4},
      {"abc", 3, 3, 0, "abxc", 4},
      {"abc", 3, LS_CURRENT, 0, "abxc", 4},
      {"abc", 3, LS_PREVIOUS, 0, "abxc", 4},
      {"abc", 3, LS_NEXT, 0, "abcx", 3},
      {"abc", 3, 4, 0, "abcx", 3},
      {"abc", 1, LS_CURRENT, 0, "xabc", 2},
      {"abc", 1, LS_PREVIOUS, 0, "xabc", 2},
      {"abc", 1, 3, 0, "abxc", 1},
      {"abc", 2, LS_NEXT, 0, "abxc", 2},
      {"abc", 2, 1, 0, "xabc", 3},
      {"abc", 2, LS_FIRST, 0, "xabc", 3},
      {"abc", 2, LS_LAST, 0, "abcx", 2},
      {"abcdef", 5, 2, 0, "axbcdef", 6},
      {"abcdef", 2, 5, 0, "abcdxef", 2},
      {"abcdef", 4, 6, 0, "abcdexf", 4},
  };
  for (const auto &c : cases) {
    LsList *l = listOf(c.start);
    makeCurrent(l, c.current);
    // Taken before the insert, because the current position may rise while the element it names
    // must stay the same.
    std::string currentBefore = currentText(l);
    SCOPED_TRACE(testing::Message() << "'" << c.start << "' current " << c.current << " insert at "
                                    << c.position);
    // No start text contains 'x', so the inserted element can be told from the others.
    EXPECT_EQ(lsAdd(l, c.position, item('x')), c.status);
    EXPECT_EQ(textOf(l), c.after);
    EXPECT_EQ(lsPosition(l), c.currentAfter);
    EXPECT_EQ(currentText(l), currentBefore) << "the current element stays the same";
    lsDestroy(l);
  }
}

// Both calls take the same positions but treat the ends differently. A successful lsGet makes the
// element it read current, and stepping off either end is LS_BAD_POSITION with the current element
// kept. lsSetCurrent accepts that same step and leaves no current element, which is how a walk
// ends. On an empty list it also accepts LS_FIRST, LS_LAST and LS_NEXT, but answers LS_EMPTY to
// LS_PREVIOUS and 1.
TEST(LsList, GetAndSetCurrent) {
  struct Case {
    const char *start;
    int32_t current;
    bool setCurrent;  // lsSetCurrent, else lsGet
    int32_t position;
    int status;
    const char *datum;  // lsGet only; "" for null
    int32_t currentAfter;
  };
  const Case cases[] = {
      {"abc", 2, false, LS_CURRENT, 0, "b", 2},
      {"abc", 2, false, LS_PREVIOUS, 0, "a", 1},
      {"abc", 2, false, LS_NEXT, 0, "c", 3},
      {"abc", 2, false, LS_FIRST, 0, "a", 1},
      {"abc", 2, false, LS_LAST, 0, "c", 3},
      {"abc", 2, false, 3, 0, "c", 3},
      {"abc", 2, false, 4, LS_BAD_POSITION, "", 2},
      {"abc", 2, false, 0, LS_BAD_POSITION, "", 2},
      {"abc", 2, false, -6, LS_BAD_POSITION, "", 2},
      {"abc", 1, false, LS_PREVIOUS, LS_BAD_POSITION, "", 1},
      {"abc", 3, false, LS_NEXT, LS_BAD_POSITION, "", 3},
      {"abc", 0, false, LS_CURRENT, LS_NO_CURRENT, "", 0},
      {"", 0, false, 1, LS_EMPTY, "", 0},
      {"", 0, false, LS_FIRST, LS_EMPTY, "", 0},
      {"", 0, true, LS_FIRST, 0, "", 0},
      {"", 0, true, LS_LAST, 0, "", 0},
      {"", 0, true, LS_NEXT, 0, "", 0},
      {"", 0, true, LS_PREVIOUS, LS_EMPTY, "", 0},
      {"", 0, true, 1, LS_EMPTY, "", 0},
      {"abc", 3, true, LS_NEXT, 0, "", 0},
      {"abc", 1, true, LS_PREVIOUS, 0, "", 0},
      {"abc", 1, true, LS_NEXT, 0, "", 2},
      {"abc", 3, true, LS_PREVIOUS, 0, "", 2},
      {"abc", 0, true, LS_NEXT, LS_NO_CURRENT, "", 0},
      {"abc", 0, true, LS_PREVIOUS, LS_NO_CURRENT, "", 0},
      {"abc", 2, true, 7, LS_BAD_POSITION, "", 2},
      {"abc", 0, true, 3, 0, "", 3},
  };
  for (const auto &c : cases) {
    LsList *l = listOf(c.start);
    makeCurrent(l, c.current);
    SCOPED_TRACE(testing::Message() << "'" << c.start << "' current " << c.current
                                    << (c.setCurrent ? " set current " : " get ") << c.position);
    if (c.setCurrent) {
      EXPECT_EQ(lsSetCurrent(l, c.position), c.status);
    } else {
      // Starts as a real pointer, so the rows expecting "" prove that a failing lsGet writes null
      // instead of leaving the variable alone.
      void *datum = item('z');
      EXPECT_EQ(lsGet(l, c.position, &datum), c.status);
      EXPECT_EQ(datum ? static_cast<char *>(datum) : "", std::string(c.datum));
    }
    EXPECT_EQ(lsPosition(l), c.currentAfter);
    EXPECT_EQ(lsHasCurrent(l), c.currentAfter != 0);
    // Moving the current element must not disturb the contents or the links.
    EXPECT_EQ(textOf(l), c.start);
    lsDestroy(l);
  }
}

// Here count + 1 is no valid position, unlike in an insert: 4 on "abc" is refused. Removing the
// current element leaves none, and removing one before it lowers its number, so "abcde" with
// current 4 and removal of 2 ends at 3, still on 'd'. An empty list gives LS_EMPTY for 1 but
// LS_BAD_POSITION for -7.
TEST(LsList, RemovePositions) {
  struct Case {
    const char *start;
    int32_t current, position;
    int status;
    const char *after;
    int32_t currentAfter;
  };
  const Case cases[] = {
      {"abc", 2, 2, 0, "ac", 0},
      {"abc", 2, LS_CURRENT, 0, "ac", 0},
      {"abc", 2, 1, 0, "bc", 1},
      {"abc", 2, LS_PREVIOUS, 0, "bc", 1},
      {"abc", 2, LS_FIRST, 0, "bc", 1},
      {"abc", 2, 3, 0, "ab", 2},
      {"abc", 2, LS_NEXT, 0, "ab", 2},
      {"abc", 2, LS_LAST, 0, "ab", 2},
      {"abcde", 4, 2, 0, "acde", 3},
      {"abcde", 2, 4, 0, "abce", 2},
      {"abc", 1, LS_PREVIOUS, LS_BAD_POSITION, "abc", 1},
      {"abc", 3, LS_NEXT, LS_BAD_POSITION, "abc", 3},
      {"abc", 0, LS_CURRENT, LS_NO_CURRENT, "abc", 0},
      {"abc", 0, LS_NEXT, LS_NO_CURRENT, "abc", 0},
      {"abc", 0, 4, LS_BAD_POSITION, "abc", 0},
      {"abc", 0, 0, LS_BAD_POSITION, "abc", 0},
      {"", 0, 1, LS_EMPTY, "", 0},
      {"", 0, LS_FIRST, LS_EMPTY, "", 0},
      {"", 0, -7, LS_BAD_POSITION, "", 0},
  };
  for (const auto &c : cases) {
    LsList *l = listOf(c.start);
    makeCurrent(l, c.current);
    SCOPED_TRACE(testing::Message() << "'" << c.start << "' current " << c.current << " remove "
                                    << c.position);
    EXPECT_EQ(lsRemove(l, c.position), c.status);
    EXPECT_EQ(textOf(l), c.after);
    EXPECT_EQ(lsPosition(l), c.currentAfter);
    lsDestroy(l);
  }
}

// Every position from every current element: the walk from the nearest of
// first, last and current must land on the right element.
TEST(LsList, PositionalAccessFromAnyStart) {
  const std::string all = "abcdefghi";
  LsList *l = listOf(all.c_str());
  // Ten starting states, none and each of nine elements, times nine targets, so a target lies
  // before, at and after the start, and near either end.
  for (int32_t from = 0; from <= 9; from++)
    for (int32_t k = 1; k <= 9; k++) {
      // Going to the last element first gives LS_NEXT something to step off, which leaves no
      // current element. Without this line the current element left by the previous lsGetData
      // would decide where LS_NEXT goes.
      lsSetCurrent(l, LS_LAST);
      lsSetCurrent(l, from ? from : LS_NEXT);  // 0: no current element
      EXPECT_EQ(static_cast<char *>(lsGetData(l, k))[0], all[size_t(k - 1)]) << from << " -> " << k;
      // Reading by position also moves the current element, so the next round starts from k unless
      // it is reset.
      EXPECT_EQ(lsPosition(l), k);
    }
  lsDestroy(l);
}

TEST(LsList, UsualWalkTerminates) {
  LsList *l = listOf("abcd");
  std::string seen;
  void *datum;
  int steps = 0;
  // Stepping on from the last element leaves no current element, and that ends the loop. The limit
  // of ten steps turns a walk that never ends into a failed comparison instead of a hang.
  for (lsSetCurrent(l, LS_FIRST); lsHasCurrent(l) && steps < 10; lsSetCurrent(l, LS_NEXT), steps++) {
    EXPECT_EQ(lsGet(l, LS_CURRENT, &datum), 0);
    seen += static_cast<char *>(datum);
  }
  EXPECT_EQ(seen, "abcd");
  lsDestroy(l);

  l = lsNew();
  // On an empty list the first step of the same loop already leaves no current element, so its
  // body would not run at all.
  lsSetCurrent(l, LS_FIRST);
  EXPECT_FALSE(lsHasCurrent(l));
  lsDestroy(l);
}

// The removal does not pass the role on to a neighbour, so LS_NEXT has nowhere to start from. A
// walk that removes its current element therefore ends there instead of going on.
TEST(LsList, RemovingTheCurrentElementLeavesNone) {
  LsList *l = listOf("abc");
  lsSetCurrent(l, 2);
  EXPECT_EQ(lsRemove(l, LS_CURRENT), 0);
  EXPECT_FALSE(lsHasCurrent(l));
  EXPECT_EQ(lsSetCurrent(l, LS_NEXT), LS_NO_CURRENT);
  lsDestroy(l);
}

std::vector<std::string> freedTexts;
// The text is copied into the record before the block is released, since the record is read after
// the datum is gone.
void recordAndFree(void *datum) {
  freedTexts.emplace_back(static_cast<char *>(datum));
  memFree(datum, "test");
}
std::vector<std::string> otherFreed;
// A second callback with its own record. Giving one list this one and the other recordAndFree
// shows which list disposed of a datum.
void otherRecordAndFree(void *datum) {
  otherFreed.emplace_back(static_cast<char *>(datum));
  memFree(datum, "test");
}

// Gives unique lists their match by content, so a separately allocated "main" counts as a
// duplicate of the one already held.
int compareTexts(const void *a, const void *b) { return symCBCompare(a, b); }
// Each copy is a new block that needs its own memFree, independent of the original.
void copyText(void *datum, void **copy) { *copy = memString(static_cast<char *>(datum), "test"); }

// A unique list of allocated texts that frees through recordAndFree.
LsList *uniqueOf(std::initializer_list<const char *> texts, LsFree free = recordAndFree) {
  LsList *l = lsCMPNew(compareTexts, free);
  // The texts must differ from each other, as a repeated one would be refused with LS_DUPLICATE.
  // An accepted block belongs to the list if it has a free callback; with a null callback the test
  // must release it some other way.
  for (const char *t : texts) EXPECT_EQ(lsAdd(l, LS_LAST, memString(t, "test")), 0) << t;
  return l;
}

// The commas keep texts of several letters apart, which textOf would run together. A null list and
// an empty one both give "".
std::string joined(const LsList *l) {
  std::string s;
  for (const LsElement *e = l ? l->first : nullptr; e; e = e->next) {
    if (!s.empty()) s += ',';
    s += static_cast<const char *>(e->datum);
  }
  return s;
}

// The data here are real blocks: LeakSanitizer reports a rejected datum that
// nobody frees, ASan one that is freed twice.
TEST(LsList, UniqueListOwnership) {
  LsList *l = uniqueOf({"main", "util"});
  freedTexts.clear();
  // A duplicate is consumed: the list frees the offered block through its own callback, so the
  // caller must not use or free it afterwards. The element already held stays.
  EXPECT_EQ(lsAdd(l, LS_FIRST, memString("main", "test")), LS_DUPLICATE);
  EXPECT_EQ(freedTexts, std::vector<std::string>{"main"});
  EXPECT_EQ(joined(l), "main,util");
  EXPECT_EQ(symStatus(), 0) << "the rejection must not leave the table status set";

  // A failed position leaves the datum with the caller and the index unchanged.
  char *offered = memString("late", "test");
  EXPECT_EQ(lsAdd(l, 7, offered), LS_BAD_POSITION);
  EXPECT_EQ(lsAdd(l, LS_CURRENT, offered), LS_NO_CURRENT);
  // The same block is offered a third time and accepted, at count + 1 = 3, which shows that the
  // two refusals above left it alive and did not enter it in the index.
  EXPECT_EQ(lsAdd(l, 3, offered), 0);
  EXPECT_EQ(symStatus(), 0);

  EXPECT_TRUE(lsMember(l, "util"));
  EXPECT_FALSE(lsMember(l, "other"));
  EXPECT_EQ(symStatus(), 0) << "a probe must not leave the table status set";

  // Removal takes the datum out of the index too.
  freedTexts.clear();
  EXPECT_EQ(lsRemove(l, 1), 0);
  EXPECT_EQ(freedTexts, std::vector<std::string>{"main"});
  EXPECT_FALSE(lsMember(l, "main"));
  // This succeeds only if the removal also dropped "main" from the index. The list is now
  // "util,late,main".
  EXPECT_EQ(lsAdd(l, LS_LAST, memString("main", "test")), 0);

  void *kept = nullptr;
  // The read makes "util" current, which the LS_CURRENT in the next removal depends on.
  EXPECT_EQ(lsGet(l, 1, &kept), 0);
  EXPECT_EQ(lsCBRemove(l, LS_CURRENT, nullptr), 0);  // kept alive for us
  EXPECT_STREQ(static_cast<char *>(kept), "util");
  memFree(kept, "test");
  // The first element is popped and its datum handed over without being freed, so the test
  // releases it. Only "main" is left for lsDestroy to free.
  EXPECT_TRUE(lsPop(l, &kept));
  EXPECT_STREQ(static_cast<char *>(kept), "late");
  memFree(kept, "test");

  freedTexts.clear();
  lsDestroy(l);
  EXPECT_EQ(freedTexts, std::vector<std::string>{"main"});
}

TEST(LsList, CreationAndCounts) {
  LsList *l = nullptr;
  lsCreate(&l);
  EXPECT_TRUE(lsEmpty(l));
  EXPECT_EQ(l->free, nullptr);
  lsDestroy(l);
  // The new list is both stored through the argument and returned, and both must be the same
  // pointer.
  LsList *made = lsCBCreate(&l, lsCBFree);
  EXPECT_EQ(made, l);
  EXPECT_EQ(l->free, lsCBFree);
  lsAdd(l, LS_LAST, memString("owned", "test"));
  // Clears the list's own callback, so "owned" is released by the callback handed to lsCBDestroy,
  // which applies to that destruction.
  EXPECT_EQ(lsCBSet(l, nullptr), l);
  lsCBDestroy(l, lsCBFree);
  lsCMPCreate(compareTexts, nullptr, &l);
  // A comparison function is what gives a list an index. The list made with only a free callback,
  // a few lines down, has none.
  EXPECT_NE(l->index, nullptr);
  lsDestroy(l);
  l = lsCBNew(lsCBFree);
  EXPECT_EQ(l->index, nullptr);
  lsDestroy(l);

  l = listOf("abc");
  lsSetCurrent(l, 2);
  // The outputs start at -1, a value no count or position takes, so a call that writes nothing
  // would be noticed.
  int32_t n = -1, p = -1;
  EXPECT_EQ(lsGetCount(l, &n), 0);
  EXPECT_EQ(lsGetPosition(l, &p), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(lsCount(l), 3);
  EXPECT_FALSE(lsEmpty(l));
  lsDestroy(l);

  EXPECT_EQ(lsCount(nullptr), 0);
  EXPECT_EQ(lsPosition(nullptr), 0);
  EXPECT_TRUE(lsEmpty(nullptr));
  // n still holds 3 from the earlier count, so reading 0 afterwards proves that a null list gets
  // an answer written too.
  EXPECT_EQ(lsGetCount(nullptr, &n), 0);
  EXPECT_EQ(n, 0);
  void *datum = item('a');
  // With nothing to pop, a null list and an empty one both return 0 and set the output to null.
  // The variable is filled with a real pointer before each call to make that visible.
  EXPECT_EQ(lsPop(nullptr, &datum), 0);
  EXPECT_EQ(datum, nullptr);
  l = lsNew();
  datum = item('a');
  EXPECT_EQ(lsPop(l, &datum), 0);
  EXPECT_EQ(datum, nullptr);
  lsDestroy(l);
  lsDestroy(nullptr);
}

TEST(LsList, VisitMayDisposeOfTheDatum) {
  // There is no free callback, because the visitor frees each datum itself. After the visit the
  // elements point at released blocks, so destroying the list is the only thing left to do with
  // it, and that must not read the data.
  LsList *l = uniqueOf({"a", "b", "c"}, nullptr);
  freedTexts.clear();
  lsVisitData(l, recordAndFree);
  EXPECT_EQ(freedTexts, (std::vector<std::string>{"a", "b", "c"}));
  lsDestroy(l);

  l = listOf("xyz");
  std::string seen;
  // A lambda without captures converts to the plain function pointer the call takes, so the string
  // to fill travels through the user pointer.
  lsVisit(l, [](void *d, void *user) { *static_cast<std::string *>(user) += static_cast<char *>(d); }, &seen);
  EXPECT_EQ(seen, "xyz");
  EXPECT_TRUE(lsMember(l, item('y')));
  char otherY[] = "y";
  EXPECT_FALSE(lsMember(l, otherY)) << "plain lists match by address";
  lsDestroy(l);
}

// Members match by address and the result is a new list that leaves both operands unchanged.
// Intersection follows the first operand and holds a datum once: "aab" with "ab" gives "ab".
// Difference keeps repeats, so "abacd" minus "c" is "abad". Union takes the first list, then what
// the second adds, each datum once.
TEST(LsList, PlainSetOperations) {
  struct Case {
    LsList *(*operation)(const LsList *, const LsList *);
    const char *name, *a, *b, *want;
  };
  const Case cases[] = {
      {lsIntersect, "intersect", "aab", "ab", "ab"},
      {lsIntersect, "intersect", "cab", "bcx", "cb"},
      {lsIntersect, "intersect", "abc", "", ""},
      {lsMinus, "minus", "abacd", "c", "abad"},
      {lsMinus, "minus", "ab", "", "ab"},
      {lsUnion, "union", "abca", "dbe", "abcde"},
      {lsUnion, "union", "", "aa", "a"},
  };
  for (const auto &c : cases) {
    LsList *a = listOf(c.a), *b = listOf(c.b);
    LsList *r = c.operation(a, b);
    EXPECT_EQ(textOf(r), c.want) << c.name << " " << c.a << " " << c.b;
    // The result shares its data with the operands, so it must not have a callback that would free
    // them.
    EXPECT_EQ(r->free, nullptr);
    EXPECT_EQ(textOf(a), c.a);
    EXPECT_EQ(textOf(b), c.b);
    lsDestroy(a);
    lsDestroy(b);
    lsDestroy(r);
  }
  LsList *a = listOf("ab");
  // A null operand counts as an empty list, and the call still returns a list that has to be
  // destroyed.
  for (LsList *r : {lsIntersect(a, nullptr), lsIntersect(nullptr, a), lsMinus(nullptr, a)}) {
    EXPECT_EQ(textOf(r), "");
    lsDestroy(r);
  }
  for (LsList *r : {lsMinus(a, nullptr), lsUnion(nullptr, a), lsUnion(a, nullptr)}) {
    EXPECT_EQ(textOf(r), "ab");
    lsDestroy(r);
  }
  lsDestroy(a);
  EXPECT_EQ(symStatus(), 0);
}

using UniqueOperation = void (*)(LsList *, LsList *, int, LsCopyFunction, LsList **);

// All three operations build a new unique list from two others. The destroy flag decides whether
// the operands survive, and the copy function whether the result holds new blocks or takes over
// the operands' own.
TEST(LsList, UniqueSetOperations) {
  struct Case {
    UniqueOperation operation;
    const char *name;
    std::initializer_list<const char *> a, b;
    const char *want;
  };
  const Case cases[] = {
      // The smaller list is walked and keeps its order; the first on a tie.
      {lsCMPIntersect, "intersect", {"d", "c", "b", "a"}, {"a", "c"}, "a,c"},
      {lsCMPIntersect, "intersect", {"a", "c"}, {"d", "c", "b", "a"}, "a,c"},
      {lsCMPIntersect, "intersect", {"c", "a"}, {"a", "c"}, "c,a"},
      {lsCMPIntersect, "intersect", {"a"}, {}, ""},
      {lsCMPMinus, "minus", {"d", "c", "b", "a"}, {"a", "c", "z"}, "d,b"},
      {lsCMPUnion, "union", {"d", "b"}, {"a", "b", "c"}, "d,b,a,c"},
  };
  for (const auto &c : cases) {
    for (int mode = 0; mode < 3; mode++) {  // copies kept, copies with destroy, data moved
      SCOPED_TRACE(testing::Message() << c.name << " mode " << mode);
      // The operands have different callbacks, so the check of r->free shows that the result takes
      // the first operand's, even in the intersection row where the smaller second list is the one
      // walked.
      LsList *a = uniqueOf(c.a), *b = uniqueOf(c.b, otherRecordAndFree), *r = nullptr;
      int destroy = mode != 0;
      c.operation(a, b, destroy, mode == 2 ? nullptr : copyText, &r);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(joined(r), c.want);
      EXPECT_EQ(r->compare, compareTexts);
      EXPECT_EQ(r->free, recordAndFree);
      // With the flag set the operation has already destroyed both operands, so touching them is
      // allowed only in mode 0. In mode 2 the result then owns blocks that came from the operands.
      if (!destroy) {
        EXPECT_EQ(lsCount(a), int32_t(c.a.size()));
        lsDestroy(a);
        lsDestroy(b);
      }
      lsDestroy(r);
    }
  }

  // Not unique: nothing happens and the result variable keeps its value.
  LsList *plain = listOf("ab"), *unique = uniqueOf({"a"}), *sentinel = plain, *r = sentinel;
  for (UniqueOperation operation : {lsCMPIntersect, lsCMPMinus, lsCMPUnion}) {
    // The destroy flag is set in these calls, so the checks after the loop also prove that a
    // refused call destroys neither list.
    operation(plain, unique, 1, copyText, &r);
    operation(unique, plain, 1, copyText, &r);
    operation(unique, nullptr, 1, copyText, &r);
    EXPECT_EQ(r, sentinel);
  }
  EXPECT_EQ(textOf(plain), "ab");
  EXPECT_EQ(joined(unique), "a");
  lsDestroy(plain);
  lsDestroy(unique);
}

// The call uses up its second list: that list's data go through its own callback in its own order,
// and it must not be used or destroyed afterwards. The matches in the first list are freed by the
// first list's callback in the first list's order, "b" then "d". "x" matches nothing and is simply
// released.
TEST(LsList, RemoveList) {
  LsList *l = uniqueOf({"a", "b", "c", "d"}), *gone = uniqueOf({"d", "b", "x"}, otherRecordAndFree);
  // Element "a" stays in the list, yet the call leaves no current element.
  lsSetCurrent(l, 1);
  freedTexts.clear();
  otherFreed.clear();
  lsCMPRemoveList(l, gone);
  EXPECT_EQ(joined(l), "a,c");
  EXPECT_FALSE(lsHasCurrent(l));
  EXPECT_EQ(freedTexts, (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(otherFreed, (std::vector<std::string>{"d", "b", "x"}));
  EXPECT_FALSE(lsMember(l, "b"));

  LsList *plain = listOf("a");
  lsCMPRemoveList(l, plain);  // not unique: nothing happens, nothing destroyed
  EXPECT_EQ(joined(l), "a,c");
  lsDestroy(plain);
  lsDestroy(l);
}

TEST(LsList, MoveAllIntoUniqueList) {
  LsList *source = lsCBNew(otherRecordAndFree);
  for (const char *t : {"b", "x", "a"}) lsAdd(source, LS_LAST, memString(t, "test"));
  LsList *destination = uniqueOf({"a", "b"});
  freedTexts.clear();
  otherFreed.clear();
  // Only "x" is new and is appended. "b" and "a" are duplicates, which the destination refuses and
  // frees with its own callback, so the source's callback never runs and the source still ends
  // empty.
  lsMoveAll(destination, source);
  EXPECT_EQ(joined(destination), "a,b,x");
  EXPECT_TRUE(lsEmpty(source));
  EXPECT_EQ(freedTexts, (std::vector<std::string>{"b", "a"})) << "the destination's callback";
  EXPECT_TRUE(otherFreed.empty());
  lsDestroy(source);
  lsDestroy(destination);

  LsList *a = listOf("ab"), *b = listOf("cd");
  lsSetCurrent(b, 1);
  lsMoveAll(a, b);
  EXPECT_EQ(textOf(a), "abcd");
  EXPECT_EQ(textOf(b), "");
  EXPECT_FALSE(lsHasCurrent(b));
  // Moving a list into itself must leave it as it was, neither emptied nor doubled.
  lsMoveAll(a, a);
  EXPECT_EQ(textOf(a), "abcd");
  // Into an empty list, out of an empty one, then both lists go on working.
  LsList *empty = listOf(""), *ef = listOf("ef");
  lsSetCurrent(a, 2);
  // After this "empty" holds 'e' and 'f' and ef holds nothing. The next call therefore moves
  // nothing, and the one after it brings both letters on into a.
  lsMoveAll(empty, ef);
  lsMoveAll(a, ef);
  lsMoveAll(a, empty);
  EXPECT_EQ(textOf(a), "abcdef");
  EXPECT_EQ(textOf(empty), "");
  EXPECT_EQ(*static_cast<char *>(lsGetData(a, LS_CURRENT)), 'b') << "the destination's current stays";
  // Adding to a list that was filled and then emptied, and to one that just received elements,
  // shows that the ends of both are linked correctly after the moves.
  lsAdd(empty, LS_LAST, item('g'));
  lsAdd(a, LS_LAST, item('h'));
  EXPECT_EQ(textOf(empty), "g");
  EXPECT_EQ(textOf(a), "abcdefh");
  for (LsList *l : {a, b, empty, ef}) lsDestroy(l);
}

// The datum is taken from the source and then offered to the destination. A bad source position
// leaves the source's current element at 1. Once the datum has been taken out the current element
// is gone, even when the destination refuses and the datum returns to its old place.
TEST(LsList, Move) {
  struct Case {
    const char *source, *destination;
    int32_t from, to;
    int status;
    const char *sourceAfter, *destinationAfter;
    int32_t sourceCurrent;  // the source starts with its first element current
  };
  const Case cases[] = {
      {"abc", "xy", 2, 1, 0, "ac", "bxy", 0},
      {"abc", "xy", LS_LAST, LS_LAST, 0, "ab", "xyc", 0},
      {"abc", "xy", 4, 1, LS_BAD_POSITION, "abc", "xy", 1},
      {"", "xy", LS_FIRST, 1, LS_EMPTY, "", "xy", 0},
      // The destination refuses without consuming: the datum goes back in place.
      {"abc", "xy", 2, 9, LS_BAD_POSITION, "abc", "xy", 0},
      {"abc", "xy", 2, LS_CURRENT, LS_NO_CURRENT, "abc", "xy", 0},
      {"abc", "", 3, 2, LS_EMPTY, "abc", "", 0},
  };
  for (const auto &c : cases) {
    LsList *s = listOf(c.source), *d = listOf(c.destination);
    // An empty source has no first element to make current, so its row expects position 0.
    if (s->count) lsSetCurrent(s, 1);
    SCOPED_TRACE(testing::Message() << c.source << "[" << c.from << "] -> " << c.destination << "["
                                    << c.to << "]");
    EXPECT_EQ(lsMove(s, c.from, d, c.to), c.status);
    EXPECT_EQ(textOf(s), c.sourceAfter);
    EXPECT_EQ(textOf(d), c.destinationAfter);
    EXPECT_EQ(lsPosition(s), c.sourceCurrent);
    lsDestroy(s);
    lsDestroy(d);
  }

  LsList *l = listOf("abcd");  // within one list
  // The datum leaves before the target position is worked out, so 'a' lands behind 'd' and the
  // list stays at four elements.
  EXPECT_EQ(lsMove(l, 1, l, LS_LAST), 0);
  EXPECT_EQ(textOf(l), "bcda");
  lsDestroy(l);
}

TEST(LsList, MoveAllAt) {
  LsList *s = listOf("abc"), *d = listOf("xy");
  // The position is not advanced between moves, so the moved data end up reversed: "xy", "xay",
  // "xbay", "xcbay".
  EXPECT_EQ(lsMoveAllAt(s, d, 2), 0);  // each goes to position 2 in turn
  EXPECT_EQ(textOf(d), "xcbay");
  EXPECT_TRUE(lsEmpty(s));
  lsDestroy(s);
  lsDestroy(d);

  s = listOf("abc");
  d = listOf("x");
  // Position 3 of a one-element list: the first datum goes back and the moves stop.
  EXPECT_EQ(lsMoveAllAt(s, d, 3), LS_BAD_POSITION);
  EXPECT_EQ(textOf(d), "x");
  EXPECT_EQ(textOf(s), "abc");
  // Position 2 is count + 1 for the one-element list and so valid. The retry works on all three
  // letters because the failed call put the first one back.
  EXPECT_EQ(lsMoveAllAt(s, d, 2), 0);
  EXPECT_EQ(textOf(d), "xcba");
  lsDestroy(s);
  lsDestroy(d);

  LsList *unique = uniqueOf({"b"});
  LsList *plain = lsCBNew(otherRecordAndFree);
  for (const char *t : {"a", "b", "c"}) lsAdd(plain, LS_LAST, memString(t, "test"));
  freedTexts.clear();
  // Unlike a bad position, a duplicate consumes the datum: "a" moves, "b" is refused and freed by
  // the destination, and the moves stop with "c" still in the source.
  EXPECT_EQ(lsMoveAllAt(plain, unique, LS_LAST), LS_DUPLICATE);
  EXPECT_EQ(freedTexts, std::vector<std::string>{"b"});
  EXPECT_EQ(joined(unique), "b,a");
  EXPECT_EQ(joined(plain), "c");
  lsDestroy(plain);
  lsDestroy(unique);
}

// Three ways to take over contents: lsCopy makes new data through the copy function and keeps
// callback and index, lsDuplicate shares the data in a plain list, and lsAppendList shares the
// data with an existing list.
TEST(LsList, CopiesAndAppends) {
  LsList *l = uniqueOf({"a", "b"});
  LsList *copy = nullptr;
  lsCopy(l, copyText, &copy);
  EXPECT_EQ(joined(copy), "a,b");
  EXPECT_EQ(copy->free, recordAndFree);
  EXPECT_NE(copy->index, nullptr);
  EXPECT_EQ(lsAdd(copy, LS_LAST, memString("a", "test")), LS_DUPLICATE);
  EXPECT_NE(copy->first->datum, l->first->datum);

  // Appending shares data; a unique destination skips data it holds instead of freeing them.
  freedTexts.clear();
  // Both texts are already in the copy, so nothing is added and no block ends up in two lists that
  // would each free it.
  lsAppendList(copy, l);
  EXPECT_TRUE(freedTexts.empty());
  EXPECT_EQ(joined(copy), "a,b");
  lsDestroy(copy);

  // The duplicate points at the same blocks as l and has no callback, so destroying it leaves them
  // to l.
  LsList *dup = lsDuplicate(l);
  EXPECT_EQ(joined(dup), "a,b");
  EXPECT_EQ(dup->free, nullptr);
  EXPECT_EQ(dup->index, nullptr);
  EXPECT_EQ(dup->first->datum, l->first->datum);
  // Appending a list to itself must stop after the two elements it had at the start, or it would
  // chase its own growing end.
  lsAppendList(dup, dup);
  EXPECT_EQ(joined(dup), "a,b,a,b");
  lsDestroy(dup);
  lsDestroy(l);

  LsList *plain = listOf("ab");
  lsCopy(plain, nullptr, &copy);
  EXPECT_EQ(textOf(copy), "ab");
  EXPECT_EQ(copy->index, nullptr);
  lsDestroy(copy);
  lsDestroy(plain);
  copy = plain;
  // A null source sets the result to null instead of leaving the old pointer in place.
  lsCopy(nullptr, nullptr, &copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(lsDuplicate(nullptr), nullptr);
}

}  // namespace
