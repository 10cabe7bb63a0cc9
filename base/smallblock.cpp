// Small blocks. A chain is a stack of blocks whose first block stays the handle
// the caller holds: when the newest payload runs out, a fresh block is made and
// the two headers are exchanged, so the handle describes the fresh payload and
// the old payload moves behind it. Pieces are never freed one at a time.
// The keyed list keeps its current index equal to the current element's
// position, also when elements before it are inserted or deleted.
#include "base/smallblock.h"

#include <climits>
#include <utility>

#include "base/mem.h"
#include "base/str.h"

namespace {

// The sizes count payload alone; newBlock adds the header on top. They also act as limits in
// mem_block_alloc, where a rounded request of up to 256 bytes can be met by a medium block and one
// of up to 1024 by a large one.
constexpr int32_t kSmallBytes = 32;
constexpr int32_t kMediumBytes = 256;
constexpr int32_t kLargeBytes = 1024;

static_assert(sizeof(MemBlock) % MEM_BLOCK_UNIT == 0, "payloads must start on a unit");

// Zeroing happens here, once for the whole payload; mem_block_alloc hands out pieces without
// clearing them, so the zeroed storage it promises rests on memAllocZero. The zeroed header also
// leaves next null, which ends a chain of one block.
MemBlock *newBlock(int32_t type, int32_t bytes, const char *name) {
  auto *block = static_cast<MemBlock *>(memAllocZero(sizeof(MemBlock) + bytes, name));
  block->type = type;
  block->left = bytes;
  block->cursor = reinterpret_cast<char *>(block + 1);
  return block;
}

// Takes the element out of the chain of elements; the caller mends current and count.
void unlink(BlockList *list, BlockListElement *e) {
  // An element without a neighbour on one side is an end of the list, so the list's own pointer is
  // mended there instead. A sole element takes both else branches and leaves first and last null.
  if (e->previous) e->previous->next = e->next;
  else list->first = e->next;
  if (e->next) e->next->previous = e->previous;
  else list->last = e->previous;
}

void setNoCurrent(BlockList *list) {
  list->current = nullptr;
  list->index = 0;
}

}  // namespace

MemBlock *mem_small_block_create() { return newBlock(MEM_BLOCK_SMALL, kSmallBytes, "mem_small_block_create"); }
MemBlock *mem_medium_block_create() { return newBlock(MEM_BLOCK_MEDIUM, kMediumBytes, "mem_medium_block_create"); }
MemBlock *mem_large_block_create() { return newBlock(MEM_BLOCK_LARGE, kLargeBytes, "mem_large_block_create"); }

// The payload has exactly size bytes, while mem_block_alloc rounds requests up past the next unit.
// With 8-byte units a payload of 16 serves one piece of up to 15 bytes; a request for 16 needs 24
// and adds a block.
MemBlock *mem_exact_block_create(int32_t size) {
  if (size < 0) return nullptr;
  return newBlock(MEM_BLOCK_EXACT, size, "mem_exact_block_create");
}

void *mem_block_alloc(MemBlock *chain, int32_t size) {
  // The upper bound leaves room for the rounding below, which adds at most one unit and so cannot
  // overflow.
  if (!chain || size < 0 || size > INT32_MAX - MEM_BLOCK_UNIT) return nullptr;
  // With 8-byte units 5 becomes 8, 8 becomes 16 and 0 becomes 8, so even a request for nothing
  // gets a piece of its own.
  size += MEM_BLOCK_UNIT - size % MEM_BLOCK_UNIT;
  if (chain->left < size) {
    MemBlock *fresh;
    // The handle takes over the type of its newest block, so a small chain grows to medium first
    // and to large the next time. A rounded size above 1024 gets a block that this one piece fills
    // completely.
    if (chain->type == MEM_BLOCK_SMALL && size <= kMediumBytes)
      fresh = newBlock(MEM_BLOCK_MEDIUM, kMediumBytes, "mem_block_alloc");
    else if (size <= kLargeBytes)
      fresh = newBlock(MEM_BLOCK_LARGE, kLargeBytes, "mem_block_alloc");
    else
      fresh = newBlock(MEM_BLOCK_EXACT, size, "mem_block_alloc");
    // After the exchange fresh carries the old header, including its link to still older blocks,
    // so linking it behind the handle keeps the whole chain reachable. Bytes left over in the old
    // payload are not used again. The cursors now point into each other's allocations, which does
    // no harm because blocks are freed by header address.
    std::swap(*chain, *fresh);
    chain->next = fresh;
  }
  void *piece = chain->cursor;
  chain->cursor += size;
  chain->left -= size;
  return piece;
}

int mem_destroy_block(MemBlock **chain) {
  if (!chain || !*chain) return 1;
  for (MemBlock *block = *chain; block;) {
    // The link lies inside the block being freed, so it is read first.
    MemBlock *older = block->next;
    memFree(block, "mem_destroy_block");
    block = older;
  }
  *chain = nullptr;
  return 0;
}

BlockList *ls__new_list() {
  return static_cast<BlockList *>(memAllocZero(sizeof(BlockList), "ls__new_list"));
}

BlockList *ls_new_strlist(BlockListDelete del) {
  BlockList *list = ls__new_list();
  list->keyType = 0;
  list->del = del;
  return list;
}

BlockListElement *ls__new_list_element() {
  return static_cast<BlockListElement *>(memAllocZero(sizeof(BlockListElement), "ls__new_list_element"));
}

// Key and data are stored as the pointers given; the list's del callback receives them when the
// element goes. Any place other than BL_FRONT appends.
int ls_insert(BlockList *list, int place, void *key, void *data) {
  if (!list) return 1;
  BlockListElement *e = ls__new_list_element();
  e->key = key;
  e->data = data;
  if (place == BL_FRONT) {
    e->next = list->first;
    if (list->first) list->first->previous = e;
    else list->last = e;
    list->first = e;
    // The current element moved one place back, from 2 to 3 for example. Appending needs no such
    // step, as nothing before the current element changes.
    if (list->current) list->index++;
  } else {
    e->previous = list->last;
    if (list->last) list->last->next = e;
    else list->first = e;
    list->last = e;
  }
  list->count++;
  return 0;
}

// An index below 1 lands on the first element. Running past the end still returns 0, so a caller
// learns of it from ls_position, which then gives 0.
int ls_goto(BlockList *list, int index) {
  if (!list) return 1;
  // Relies on index matching current, which every insertion, move and deletion has to preserve.
  if (list->current && index == list->index) return 0;
  BlockListElement *e = list->first;
  int at = 1;
  for (; e && at < index; at++) e = e->next;
  if (!e) {
    setNoCurrent(list);
    return 0;
  }
  list->current = e;
  list->index = at;
  return 0;
}

int ls_move(BlockList *list, int direction) {
  if (!list) return 1;
  switch (direction) {
    case BL_FIRST:
      list->current = list->first;
      list->index = list->first ? 1 : 0;
      break;
    case BL_LAST:
      list->current = list->last;
      list->index = list->last ? list->count : 0;
      break;
    case BL_PREVIOUS:
    case BL_NEXT:
      // Without a current element a relative move does nothing; it does not start from either end.
      // Stepping off an end drops the current element, and BL_FIRST, BL_LAST or ls_goto is needed
      // to get one back.
      if (!list->current) break;
      list->current = direction == BL_NEXT ? list->current->next : list->current->previous;
      if (list->current) list->index += direction == BL_NEXT ? 1 : -1;
      else list->index = 0;
      break;
    default:
      break;
  }
  return 0;
}

void *ls_get(BlockList *list, int place) {
  if (!list) return nullptr;
  if (place != BL_CURRENT) {
    // The range test depends on the BL_ places being numbered without gaps from BL_FIRST to
    // BL_NEXT.
    if (place < BL_FIRST || place > BL_NEXT) return nullptr;
    ls_move(list, place);
  }
  return list->current ? list->current->data : nullptr;
}

int ls_position(BlockList *list) { return list ? list->index : 0; }
int ls_count(BlockList *list) { return list ? list->count : 0; }

int ls_delete(BlockList *list, int place) {
  if (!list || !list->first) return 1;
  BlockListElement *current = list->current;
  BlockListElement *e = nullptr;
  switch (place) {
    case BL_FIRST: e = list->first; break;
    case BL_LAST: e = list->last; break;
    case BL_CURRENT: e = current; break;
    case BL_PREVIOUS: e = current ? current->previous : nullptr; break;
    case BL_NEXT: e = current ? current->next : nullptr; break;
    default: break;
  }
  if (!e) return 1;

  // The predecessor becomes current when there is one, else the successor. In a list A, B, C with
  // B current at 2, deleting B makes A current at 1; deleting A when it is current leaves B
  // current at 1.
  if (e == current) {
    if (e->previous) {
      list->current = e->previous;
      list->index--;
    } else if (e->next) {
      list->current = e->next;  // stays at position 1
    } else {
      setNoCurrent(list);
    }
  } else if (current && (place == BL_FIRST || place == BL_PREVIOUS)) {
    list->index--;  // an element before the current one went away
  }
  // The list is consistent again before the callback runs, and the element is freed after it,
  // since the callback takes its key and data from there.
  unlink(list, e);
  list->count--;
  if (list->del) list->del(e->key, e->data);
  ls__free_list_element(e);
  return 0;
}

int ls_free_list(BlockList **list) {
  if (!list || !*list) return 0;
  for (BlockListElement *e = (*list)->first; e;) {
    // Elements are not unlinked during this walk, so the list's pointers go stale as it proceeds
    // and the del callback must not use the list.
    BlockListElement *next = e->next;
    if ((*list)->del) (*list)->del(e->key, e->data);
    ls__free_list_element(e);
    e = next;
  }
  ls__free_list(*list);
  *list = nullptr;
  return 1;
}

void ls__free_list_element(BlockListElement *element) { memFree(element, "ls__free_list_element"); }
void ls__free_list(BlockList *list) { memFree(list, "ls__free_list"); }
void ls_data_del(void *, void *data) { memFree(data, "ls_data_del"); }

char *str_skip_to_char(const char *text, char c) { return strChrEnd(text, c); }
