// Small blocks: a bump allocator over chains of memory blocks that are freed in
// one piece, and BlockList, a doubly linked keyed list. Used where many small
// records live and die together (scopes of a symbol database).
// Storage is carved in whole units of MEM_BLOCK_UNIT bytes, so every piece can
// hold pointers; a size that is already a multiple still takes one more unit.
#pragma once
#include <cstdint>

inline constexpr int32_t MEM_BLOCK_UNIT = sizeof(void *);

enum { MEM_BLOCK_EXACT = 0, MEM_BLOCK_SMALL = 1, MEM_BLOCK_MEDIUM = 2, MEM_BLOCK_LARGE = 3 };

// Header of a block; the payload follows it in the same allocation. The first
// block of a chain is the chain's handle and always describes the newest payload.
struct MemBlock {
  int32_t type;    // MEM_BLOCK_*
  MemBlock *next;  // older blocks of the chain
  int32_t left;    // bytes left in the payload
  char *cursor;    // next free byte
};

MemBlock *mem_small_block_create();   // 32 bytes free
MemBlock *mem_medium_block_create();  // 256 bytes free
MemBlock *mem_large_block_create();   // 1024 bytes free
MemBlock *mem_exact_block_create(int32_t size);  // null for a negative size
// Zeroed storage of at least size bytes; null for a null chain or a negative or huge size.
void *mem_block_alloc(MemBlock *chain, int32_t size);
// Frees every block and clears *chain; 0, or 1 when chain or *chain is null.
int mem_destroy_block(MemBlock **chain);

using BlockListDelete = void (*)(void *key, void *data);

struct BlockListElement {
  void *key;
  void *data;
  BlockListElement *next;
  BlockListElement *previous;
};

struct BlockList {
  int32_t count;
  int32_t index;    // position of current, from 1; 0 when there is none
  int32_t keyType;  // 0 text keys
  BlockListDelete del;  // gets key and data of every deleted element
  BlockListElement *current;
  BlockListElement *first;
  BlockListElement *last;
};

enum { BL_FRONT = 0, BL_END = 1 };  // insertion places
enum { BL_FIRST = 0, BL_LAST = 1, BL_CURRENT = 2, BL_PREVIOUS = 3, BL_NEXT = 4 };

BlockList *ls__new_list();
BlockList *ls_new_strlist(BlockListDelete del);
BlockListElement *ls__new_list_element();
int ls_insert(BlockList *list, int place, void *key, void *data);  // keeps current; 1 for null list
int ls_goto(BlockList *list, int index);      // past the end: no current; 1 for null list
int ls_move(BlockList *list, int direction);  // BL_FIRST, BL_LAST, BL_PREVIOUS, BL_NEXT; 1 for null list
void *ls_get(BlockList *list, int place);     // data at place, made current; null when none
int ls_position(BlockList *list);
int ls_count(BlockList *list);
int ls_delete(BlockList *list, int place);    // 0 deleted; 1 null or empty list or no element there
int ls_free_list(BlockList **list);           // 1 freed, 0 for a null handle; clears *list
void ls__free_list_element(BlockListElement *element);
void ls__free_list(BlockList *list);
void ls_data_del(void *key, void *data);      // frees data

char *str_skip_to_char(const char *text, char c);  // first c, else the NUL; null text gives null
