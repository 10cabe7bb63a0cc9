/*
 * Tests two containers and a string helper directly in the test process. A MemBlock chain hands
 * out zeroed pieces from its newest block, adds a block when that one is too full, and releases
 * everything at once through mem_destroy_block. A BlockList links key and data pointers both ways
 * and tracks a current element with its 1-based index, which insertions, moves and deletions must
 * keep in step. The list tests build lists with makeList, act on them, then check them with
 * contents() and current(), while recordDelete collects callback arguments in a vector shared by
 * the tests.
 */
#include "base/smallblock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"

namespace {

// The sizes expected below, such as 8 taken for 7 asked, are written for a unit of 8 bytes.
static_assert(sizeof(void *) != 8 || MEM_BLOCK_UNIT == 8, "pointer-sized unit on 64-bit");

bool aligned(const void *p) { return reinterpret_cast<uintptr_t>(p) % alignof(void *) == 0; }

int chainLength(const MemBlock *chain) {
  int n = 0;
  for (; chain; chain = chain->next) n++;
  return n;
}

// Bytes a request takes from a fresh large chain.
TEST(MemBlock, RequestsGrowToWholeUnits) {
  // A request grows to the next multiple of 8 strictly above it, so a piece has at least one byte
  // more than asked: 7 takes 8, but 8 takes 16. Even a request for 0 takes a whole unit.
  const std::pair<int32_t, int32_t> rows[] = {
      {0, 8}, {1, 8}, {7, 8}, {8, 16}, {9, 16}, {16, 24}, {24, 32}, {1015, 1016},
  };
  for (auto [asked, taken] : rows) {
    MemBlock *chain = mem_large_block_create();
    void *piece = mem_block_alloc(chain, asked);
    ASSERT_NE(piece, nullptr) << asked;
    EXPECT_TRUE(aligned(piece)) << asked;
    EXPECT_EQ(1024 - chain->left, taken) << asked;
    EXPECT_EQ(chain->cursor, static_cast<char *>(piece) + taken) << asked;
    EXPECT_EQ(chainLength(chain), 1) << asked;
    EXPECT_EQ(mem_destroy_block(&chain), 0);
  }
}

TEST(MemBlock, CreateGivesEmptyPayloadOfItsType) {
  struct Row {
    MemBlock *chain;
    int32_t type;
    int32_t left;
  } rows[] = {
      {mem_small_block_create(), MEM_BLOCK_SMALL, 32},
      {mem_medium_block_create(), MEM_BLOCK_MEDIUM, 256},
      {mem_large_block_create(), MEM_BLOCK_LARGE, 1024},
      {mem_exact_block_create(40), MEM_BLOCK_EXACT, 40},
      {mem_exact_block_create(0), MEM_BLOCK_EXACT, 0},
  };
  for (auto &r : rows) {
    ASSERT_NE(r.chain, nullptr);
    EXPECT_EQ(r.chain->type, r.type);
    EXPECT_EQ(r.chain->left, r.left);
    EXPECT_EQ(r.chain->next, nullptr);
    EXPECT_EQ(r.chain->cursor, reinterpret_cast<char *>(r.chain + 1));
    EXPECT_TRUE(aligned(r.chain->cursor));
    EXPECT_EQ(mem_destroy_block(&r.chain), 0);
  }
  EXPECT_EQ(mem_exact_block_create(-1), nullptr);
}

// The caller's handle does not move when the chain grows. Its header takes over the state of the
// new medium block, and a header at the start of the new memory takes the state of the small one.
// That is why chain->next + 1 is where the newest piece begins, while older pieces stay where they
// were.
TEST(MemBlock, SmallChainMovesToMediumBlock) {
  MemBlock *chain = mem_small_block_create();
  MemBlock *handle = chain;
  auto *first = static_cast<unsigned char *>(mem_block_alloc(chain, 24));
  EXPECT_EQ(chain->left, 0);  // 24 takes all 32 bytes
  std::memset(first, 0xA5, 24);

  auto *second = static_cast<unsigned char *>(mem_block_alloc(chain, 8));
  EXPECT_EQ(chain, handle);  // the handle stays the caller's
  EXPECT_EQ(chain->type, MEM_BLOCK_MEDIUM);
  EXPECT_EQ(chain->left, 256 - 16);
  ASSERT_EQ(chainLength(chain), 2);
  EXPECT_EQ(chain->next->type, MEM_BLOCK_SMALL);
  EXPECT_EQ(chain->next->left, 0);
  EXPECT_TRUE(aligned(second));
  // The new piece lies in the new block, behind the new header.
  EXPECT_EQ(second, reinterpret_cast<unsigned char *>(chain->next + 1));
  // All 16 bytes taken are zero, not just the 8 asked for, and growth has left the first piece
  // untouched.
  for (int i = 0; i < 16; i++) EXPECT_EQ(second[i], 0) << i;
  for (int i = 0; i < 24; i++) EXPECT_EQ(first[i], 0xA5) << i;

  EXPECT_EQ(mem_destroy_block(&chain), 0);
  EXPECT_EQ(chain, nullptr);
}

TEST(MemBlock, LargeRequestBringsExactBlockThenLargeAgain) {
  MemBlock *chain = mem_large_block_create();
  ASSERT_NE(mem_block_alloc(chain, 8), nullptr);
  void *big = mem_block_alloc(chain, 2000);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(chain->type, MEM_BLOCK_EXACT);
  EXPECT_EQ(chain->left, 0);  // an exact block of 2008, used up at once
  EXPECT_EQ(static_cast<char *>(big) + 2008, chain->cursor);
  ASSERT_EQ(chainLength(chain), 2);
  EXPECT_EQ(chain->next->type, MEM_BLOCK_LARGE);
  EXPECT_EQ(chain->next->left, 1024 - 16);

  // The older large block still has 1008 bytes free, but only the newest payload is considered.
  // The exact block is full, so this small request brings another large block.
  ASSERT_NE(mem_block_alloc(chain, 8), nullptr);
  EXPECT_EQ(chain->type, MEM_BLOCK_LARGE);
  EXPECT_EQ(chain->left, 1024 - 16);
  EXPECT_EQ(chainLength(chain), 3);
  EXPECT_EQ(mem_destroy_block(&chain), 0);
}

// Which block a request brings when the newest payload is too small.
TEST(MemBlock, NewBlockTypeFollowsHandleAndSize) {
  // Sizes are chosen at the limits after rounding up: 248 becomes 256 and just fills a medium
  // block, while 256 becomes 264 and needs a large one, leaving 760. Likewise 1016 becomes 1024
  // and fills a large block, but 1024 becomes 1032 and gets an exact one.
  struct Row {
    const char *what;
    MemBlock *(*create)();
    int32_t asked;
    int32_t type;
    int32_t left;
  } rows[] = {
      {"small, fits medium", mem_small_block_create, 248, MEM_BLOCK_MEDIUM, 0},
      {"small, too big for medium", mem_small_block_create, 256, MEM_BLOCK_LARGE, 1024 - 264},
      {"small, too big for large", mem_small_block_create, 1100, MEM_BLOCK_EXACT, 0},
      {"medium asks large", mem_medium_block_create, 300, MEM_BLOCK_LARGE, 1024 - 304},
      {"medium, full", mem_medium_block_create, 8, MEM_BLOCK_LARGE, 1024 - 16},
      {"large, last large size", mem_large_block_create, 1016, MEM_BLOCK_LARGE, 0},
      {"large, whole multiple", mem_large_block_create, 1024, MEM_BLOCK_EXACT, 0},
  };
  for (const auto &r : rows) {
    MemBlock *chain = r.create();
    // A request of left - 8 bytes rounds up to exactly left, so it is the largest whole-unit size
    // that fits and also the one that fills a payload. A new row should not ask for left - 7 to
    // left - 1 bytes, since those sizes fit as well and bring no second block.
    if (r.asked > chain->left - 8) {
      ASSERT_NE(mem_block_alloc(chain, r.asked), nullptr) << r.what;
    } else {
      // Fill the first payload so the request cannot fit.
      ASSERT_NE(mem_block_alloc(chain, chain->left - 8), nullptr) << r.what;
      ASSERT_NE(mem_block_alloc(chain, r.asked), nullptr) << r.what;
    }
    EXPECT_EQ(chainLength(chain), 2) << r.what;
    EXPECT_EQ(chain->type, r.type) << r.what;
    EXPECT_EQ(chain->left, r.left) << r.what;
    mem_destroy_block(&chain);
  }
}

TEST(MemBlock, ExactBlockServesWhatFits) {
  MemBlock *chain = mem_exact_block_create(16);
  // 15 rounds up to 16 and uses the block up, so the next request, however small, needs a new one.
  void *a = mem_block_alloc(chain, 15);
  EXPECT_EQ(chain->left, 0);
  EXPECT_EQ(chainLength(chain), 1);
  void *b = mem_block_alloc(chain, 1);
  EXPECT_EQ(chain->type, MEM_BLOCK_LARGE);  // not small: no medium step
  EXPECT_NE(a, b);
  mem_destroy_block(&chain);
}

// Many pieces over many blocks: each keeps its own bytes until the chain goes.
TEST(MemBlock, PiecesStayValidAcrossGrowth) {
  MemBlock *chain = mem_small_block_create();
  std::vector<std::pair<unsigned char *, int>> pieces;
  for (int i = 0; i < 300; i++) {
    // Sizes run from 0 to 1499 in a mixed order, for example 1480 at i = 40 and 17 at i = 41, so
    // pieces for shared and exact blocks alternate.
    int size = (i * 37) % 1500;
    auto *p = static_cast<unsigned char *>(mem_block_alloc(chain, size));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(aligned(p));
    for (int k = 0; k < size; k++) ASSERT_EQ(p[k], 0) << i;
    // Each piece gets its own fill value, which is compared again only after all growth is done,
    // so overlapping pieces or moved memory would show.
    std::memset(p, i & 0xFF, size);
    pieces.emplace_back(p, size);
  }
  for (size_t i = 0; i < pieces.size(); i++)
    for (int k = 0; k < pieces[i].second; k++) ASSERT_EQ(pieces[i].first[k], i & 0xFF) << i;
  EXPECT_GT(chainLength(chain), 10);
  EXPECT_EQ(mem_destroy_block(&chain), 0);
}

TEST(MemBlock, NullAndBadArguments) {
  EXPECT_EQ(mem_block_alloc(nullptr, 8), nullptr);
  MemBlock *chain = mem_small_block_create();
  EXPECT_EQ(mem_block_alloc(chain, -1), nullptr);
  // Rounding INT32_MAX up to a whole unit would give 2^31, which does not fit in int32_t. The
  // request must be refused and the chain left as it was, still with 32 bytes.
  EXPECT_EQ(mem_block_alloc(chain, INT32_MAX), nullptr);
  EXPECT_EQ(chain->left, 32);
  // Here 0 means destroyed and 1 means there was nothing to destroy, the opposite of ls_free_list
  // below.
  EXPECT_EQ(mem_destroy_block(nullptr), 1);
  EXPECT_EQ(mem_destroy_block(&chain), 0);
  EXPECT_EQ(mem_destroy_block(&chain), 1);  // the handle was cleared
}

// ---- BlockList ----

std::vector<std::pair<std::string, std::string>> deleted;

// Copies both texts, so the record outlives the list. Key and data must not be null, as strings
// are built from them; lists with null keys use another callback or none.
void recordDelete(void *key, void *data) {
  deleted.emplace_back(static_cast<const char *>(key), static_cast<const char *>(data));
}

void *text(const char *t) { return const_cast<char *>(t); }

// A list of keys "k<c>" with data "<c>" for each character, end-inserted.
constexpr const char *kKeys[] = {"ka", "kb", "kc", "kd", "ke"};
constexpr const char *kData[] = {"a", "b", "c", "d", "e"};

// n may be at most 5, the number of prepared keys. The elements point at string literals, so a
// callback on such a list must not write to them or free them.
BlockList *makeList(int n) {
  BlockList *list = ls_new_strlist(recordDelete);
  for (int i = 0; i < n; i++) EXPECT_EQ(ls_insert(list, BL_END, text(kKeys[i]), text(kData[i])), 0);
  return list;
}

// The data in order, checked against the backward links and the count.
std::string contents(const BlockList *list) {
  // Each element's data must be a single character, because the length of the joined text is
  // compared with the count. The backward walk prepends, so intact previous links give the same
  // text as the forward walk.
  std::string forward, backward;
  for (auto *e = list->first; e; e = e->next) forward += static_cast<const char *>(e->data);
  for (auto *e = list->last; e; e = e->previous) backward.insert(0, static_cast<const char *>(e->data));
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(static_cast<int>(forward.size()), list->count);
  return forward;
}

// The current data, or "-" for none, and its index; checks that the index is its position.
std::string current(BlockList *list) {
  if (!list->current) {
    EXPECT_EQ(list->index, 0);
    return "-";
  }
  int at = 1;
  // Counts from 1 at the first element. If current were not in the list, the walk would end at
  // count + 1 and the index check would fail.
  for (auto *e = list->first; e && e != list->current; e = e->next) at++;
  EXPECT_EQ(list->index, at);
  return std::string(static_cast<const char *>(list->current->data)) + "@" + std::to_string(list->index);
}

class BlockListTest : public ::testing::Test {
 protected:
  // The record is global and would otherwise carry deletions over from an earlier test.
  void SetUp() override { deleted.clear(); }
};

TEST_F(BlockListTest, NewListsAreEmpty) {
  BlockList *list = ls__new_list();
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->index, 0);
  EXPECT_EQ(list->keyType, 0);
  EXPECT_EQ(list->del, nullptr);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(list->last, nullptr);
  EXPECT_EQ(list->current, nullptr);
  ls__free_list(list);

  list = ls_new_strlist(recordDelete);
  EXPECT_EQ(list->keyType, 0);
  EXPECT_EQ(list->del, recordDelete);
  EXPECT_EQ(ls_count(list), 0);
  EXPECT_EQ(ls_get(list, BL_FIRST), nullptr);
  EXPECT_EQ(ls_free_list(&list), 1);

  BlockListElement *e = ls__new_list_element();
  EXPECT_EQ(e->key, nullptr);
  EXPECT_EQ(e->data, nullptr);
  EXPECT_EQ(e->next, nullptr);
  EXPECT_EQ(e->previous, nullptr);
  ls__free_list_element(e);
}

TEST_F(BlockListTest, InsertKeepsCurrentElement) {
  BlockList *list = makeList(0);
  EXPECT_EQ(ls_insert(list, BL_END, text("kb"), text("b")), 0);
  EXPECT_EQ(ls_insert(list, BL_FRONT, text("ka"), text("a")), 0);
  EXPECT_EQ(ls_insert(list, BL_END, text("kc"), text("c")), 0);
  EXPECT_EQ(contents(list), "abc");
  EXPECT_EQ(current(list), "-");  // inserting sets no current element

  // With "b" current at index 2, the front insertion pushes it to 3, and the end insertion changes
  // nothing. The element stays current; only its index follows.
  ls_goto(list, 2);
  EXPECT_EQ(ls_insert(list, BL_FRONT, text("kz"), text("z")), 0);
  EXPECT_EQ(ls_insert(list, BL_END, text("ky"), text("y")), 0);
  EXPECT_EQ(contents(list), "zabcy");
  EXPECT_EQ(current(list), "b@3");
  EXPECT_EQ(ls_count(list), 5);
  EXPECT_EQ(std::string(static_cast<const char *>(list->first->key)), "kz");
  ls_free_list(&list);
}

TEST_F(BlockListTest, Goto) {
  // Targets of 0 or below land on the first element. Targets past the end, such as 5 or 9 in a
  // list of 4, leave no current element yet still return 0, so the result does not tell whether an
  // element was reached.
  const struct Row {
    int from;  // index made current first, 0 for none
    int to;
    int result;
    const char *current;
  } rows[] = {
      {0, 0, 0, "a@1"}, {0, -3, 0, "a@1"}, {0, 1, 0, "a@1"}, {0, 3, 0, "c@3"},
      {0, 4, 0, "d@4"}, {0, 5, 0, "-"},   {2, 2, 0, "b@2"}, {3, 1, 0, "a@1"},
      {4, 9, 0, "-"},   {2, 0, 0, "a@1"},
  };
  for (const auto &r : rows) {
    BlockList *list = makeList(4);
    if (r.from) ls_goto(list, r.from);
    EXPECT_EQ(ls_goto(list, r.to), r.result) << r.from << "->" << r.to;
    EXPECT_EQ(current(list), r.current) << r.from << "->" << r.to;
    ls_free_list(&list);
  }
  BlockList *empty = makeList(0);
  EXPECT_EQ(ls_goto(empty, 0), 0);
  EXPECT_EQ(current(empty), "-");
  ls_free_list(&empty);
}

TEST_F(BlockListTest, MoveAndGet) {
  BlockList *list = makeList(3);
  EXPECT_EQ(ls_move(list, BL_NEXT), 0);  // no current: nothing
  EXPECT_EQ(current(list), "-");
  EXPECT_EQ(ls_get(list, BL_PREVIOUS), nullptr);
  EXPECT_EQ(ls_get(list, BL_CURRENT), nullptr);

  // The usual walk from first to past the last.
  std::string walked;
  // ls_get moves the current element first and then returns its data. Stepping past the last one
  // clears the current element and returns null, which ends the loop. Null data in an element
  // would end such a walk early.
  for (void *d = ls_get(list, BL_FIRST); d; d = ls_get(list, BL_NEXT)) walked += static_cast<const char *>(d);
  EXPECT_EQ(walked, "abc");
  EXPECT_EQ(current(list), "-");

  walked.clear();
  for (void *d = ls_get(list, BL_LAST); d; d = ls_get(list, BL_PREVIOUS)) walked += static_cast<const char *>(d);
  EXPECT_EQ(walked, "cba");

  ls_move(list, BL_LAST);
  EXPECT_EQ(current(list), "c@3");
  ls_move(list, BL_PREVIOUS);
  EXPECT_EQ(current(list), "b@2");
  EXPECT_STREQ(static_cast<const char *>(ls_get(list, BL_CURRENT)), "b");
  EXPECT_EQ(current(list), "b@2");
  // Staying put and unknown directions both return 0 and change nothing, so ls_move does not
  // report a bad direction.
  for (int direction : {int(BL_CURRENT), 5, -1}) {
    EXPECT_EQ(ls_move(list, direction), 0);
    EXPECT_EQ(current(list), "b@2") << direction;
  }
  EXPECT_EQ(ls_get(list, 7), nullptr);
  EXPECT_EQ(current(list), "b@2");
  ls_move(list, BL_FIRST);
  EXPECT_EQ(current(list), "a@1");
  EXPECT_EQ(ls_position(list), 1);
  ls_free_list(&list);

  BlockList *empty = makeList(0);
  ls_move(empty, BL_LAST);
  EXPECT_EQ(current(empty), "-");
  ls_free_list(&empty);
}

TEST_F(BlockListTest, Delete) {
  // place is relative to the current element for BL_PREVIOUS and BL_NEXT, so without a neighbour
  // there the result is 1 and nothing is deleted. Removing the current element passes the role to
  // its predecessor, or to its successor if it was first. Removing one in front of it lowers the
  // index: with "c" at 3, deleting the first element gives "c@2".
  const struct Row {
    int size;
    int at;  // current index before, 0 for none
    int place;
    int result;
    const char *left;
    const char *current;
    const char *gone;  // data handed to the callback
  } rows[] = {
      {4, 3, BL_CURRENT, 0, "abd", "b@2", "c"},   // predecessor becomes current
      {4, 1, BL_CURRENT, 0, "bcd", "b@1", "a"},   // successor when it was first
      {1, 1, BL_CURRENT, 0, "", "-", "a"},
      {4, 4, BL_CURRENT, 0, "abc", "c@3", "d"},
      {4, 3, BL_FIRST, 0, "bcd", "c@2", "a"},     // index follows the current element
      {4, 1, BL_FIRST, 0, "bcd", "b@1", "a"},
      {4, 3, BL_PREVIOUS, 0, "acd", "c@2", "b"},
      {4, 3, BL_NEXT, 0, "abc", "c@3", "d"},
      {4, 3, BL_LAST, 0, "abc", "c@3", "d"},
      {4, 4, BL_LAST, 0, "abc", "c@3", "d"},
      {4, 0, BL_FIRST, 0, "bcd", "-", "a"},
      {4, 0, BL_LAST, 0, "abc", "-", "d"},
      {4, 0, BL_CURRENT, 1, "abcd", "-", ""},
      {4, 0, BL_PREVIOUS, 1, "abcd", "-", ""},
      {4, 0, BL_NEXT, 1, "abcd", "-", ""},
      {4, 1, BL_PREVIOUS, 1, "abcd", "a@1", ""},
      {4, 4, BL_NEXT, 1, "abcd", "d@4", ""},
      {4, 2, 7, 1, "abcd", "b@2", ""},
      {0, 0, BL_FIRST, 1, "", "-", ""},
      {0, 0, BL_LAST, 1, "", "-", ""},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE(testing::Message() << "size " << r.size << " at " << r.at << " place " << r.place);
    deleted.clear();
    BlockList *list = makeList(r.size);
    if (r.at) ls_goto(list, r.at);
    EXPECT_EQ(ls_delete(list, r.place), r.result);
    EXPECT_EQ(contents(list), r.left);
    EXPECT_EQ(current(list), r.current);
    // Joined from all callback calls, so a call made twice or for a refused deletion shows up.
    // This has to come before ls_free_list, which would record the remaining elements too.
    std::string gone;
    for (auto &[key, data] : deleted) {
      EXPECT_EQ(key, "k" + data);
      gone += data;
    }
    EXPECT_EQ(gone, r.gone);
    ls_free_list(&list);
  }
}

TEST_F(BlockListTest, EmptiedListTakesNewFirstElement) {
  BlockList *list = makeList(1);
  ls_goto(list, 1);
  ASSERT_EQ(ls_delete(list, BL_CURRENT), 0);
  EXPECT_EQ(list->first, nullptr);
  EXPECT_EQ(list->last, nullptr);
  EXPECT_EQ(list->current, nullptr);
  EXPECT_EQ(ls_count(list), 0);
  EXPECT_EQ(ls_position(list), 0);
  // The deletion cleared both end pointers, so this insertion has to set first and last again, as
  // in a new list.
  ls_insert(list, BL_END, text("kx"), text("x"));
  EXPECT_EQ(contents(list), "x");
  EXPECT_STREQ(static_cast<const char *>(ls_get(list, BL_FIRST)), "x");
  ls_free_list(&list);
}

TEST_F(BlockListTest, FreeCallsCallbackFirstToLast) {
  BlockList *list = makeList(3);
  ls_goto(list, 2);
  EXPECT_EQ(ls_free_list(&list), 1);
  EXPECT_EQ(list, nullptr);
  const std::vector<std::pair<std::string, std::string>> want = {{"ka", "a"}, {"kb", "b"}, {"kc", "c"}};
  EXPECT_EQ(deleted, want);
  // The first call cleared the handle, so a repeated free is harmless and returns 0 for nothing
  // freed.
  EXPECT_EQ(ls_free_list(&list), 0);
  EXPECT_EQ(ls_free_list(nullptr), 0);

  // Without a callback, deleting and freeing release only the list's own elements, and the null
  // keys are never read.
  BlockList *silent = ls_new_strlist(nullptr);
  ls_insert(silent, BL_END, nullptr, text("x"));
  ls_delete(silent, BL_FIRST);
  ls_insert(silent, BL_END, nullptr, text("y"));
  EXPECT_EQ(ls_free_list(&silent), 1);
}

// The symbol database's way: null keys, owned link records freed on delete and free.
TEST_F(BlockListTest, DataDeleteFreesOwnedData) {
  BlockList *list = ls_new_strlist(ls_data_del);
  for (int i = 0; i < 3; i++) ls_insert(list, BL_FRONT, nullptr, memAllocZero(24, "test"));
  EXPECT_EQ(ls_delete(list, BL_FIRST), 0);
  EXPECT_EQ(ls_count(list), 2);
  EXPECT_EQ(ls_free_list(&list), 1);
  ls_data_del(nullptr, nullptr);
}

// Operations that change or move report a null list with 1, while the queries answer with null or
// 0, the same as for an empty list.
TEST_F(BlockListTest, NullList) {
  EXPECT_EQ(ls_insert(nullptr, BL_END, nullptr, nullptr), 1);
  EXPECT_EQ(ls_goto(nullptr, 1), 1);
  EXPECT_EQ(ls_move(nullptr, BL_FIRST), 1);
  EXPECT_EQ(ls_get(nullptr, BL_FIRST), nullptr);
  EXPECT_EQ(ls_position(nullptr), 0);
  EXPECT_EQ(ls_count(nullptr), 0);
  EXPECT_EQ(ls_delete(nullptr, BL_FIRST), 1);
}

TEST(StrSkipToChar, FindsCharacterOrEnd) {
  // The result is a pointer into the given text. A character that does not occur gives the
  // terminator, not null, so "ab" yields plain + 2, and searching for '\0' ends there too.
  const char *dotted = "a.b";
  const char *plain = "ab";
  EXPECT_EQ(str_skip_to_char(dotted, '.'), dotted + 1);
  EXPECT_EQ(str_skip_to_char(plain, '.'), plain + 2);
  EXPECT_EQ(str_skip_to_char(dotted, 'a'), dotted);
  EXPECT_EQ(str_skip_to_char(dotted, '\0'), dotted + 3);
  const char *empty = "";
  EXPECT_EQ(str_skip_to_char(empty, 'x'), empty);
  EXPECT_EQ(str_skip_to_char(nullptr, '.'), nullptr);
}

}  // namespace
