// Linked lists: doubly linked lists of untyped data with a remembered current
// element. Elements are addressed by position 1 to n or by the LS_* codes
// below; callers walk a list by moving the current element. A list owns its
// data only through its free callback. A unique list (made by lsCMPCreate or
// lsCMPNew) indexes its data in a symbol table and rejects data that compare
// equal to data it holds; a rejected datum is freed through the free callback.
// Operations return 0 or one of the LS_* statuses.
#pragma once
#include <cstdint>

#include "base/symtab.h"

enum {
  LS_CURRENT = -1,
  LS_FIRST = -2,
  LS_LAST = -3,
  LS_PREVIOUS = -4,  // the element before the current one
  LS_NEXT = -5,      // the element after the current one
};

enum {
  LS_BAD_POSITION = 100,
  LS_DUPLICATE = 101,
  LS_EMPTY = 102,
  LS_NO_CURRENT = 105,
};

using LsFree = void (*)(void *datum);
using LsCopyFunction = void (*)(void *datum, void **copy);
using LsVisitFunction = void (*)(void *datum, void *user);
using LsVisitDataFunction = void (*)(void *datum);

struct LsElement {
  void *datum;
  LsElement *next;
  LsElement *previous;
};

struct LsList {
  int32_t count;
  LsElement *first;
  LsElement *last;
  int32_t currentPosition;  // 0 when there is no current element
  LsElement *current;
  LsFree free;              // or null
  SymCompare compare;       // unique lists only
  SymTable *index;          // unique lists only: datum -> element
};

void lsCreate(LsList **list);
LsList *lsNew();
LsList *lsCBCreate(LsList **list, LsFree free);
LsList *lsCBNew(LsFree free);
void lsCMPCreate(SymCompare compare, LsFree free, LsList **list);
LsList *lsCMPNew(SymCompare compare, LsFree free);
LsList *lsCBSet(LsList *list, LsFree free);
void lsDestroy(LsList *list);  // null allowed; free callback first to last
void lsCBDestroy(LsList *list, LsFree free);
void lsCBFree(void *datum);  // memFree

// 101 consumes the datum through the free callback; other failures leave it to the caller.
int lsAdd(LsList *list, int32_t position, void *datum);
int lsGet(LsList *list, int32_t position, void **datum);  // null on failure; makes it current
void *lsGetData(LsList *list, int32_t position);          // null on failure; makes it current
// LS_NEXT past the last, LS_PREVIOUS before the first, or LS_FIRST/LS_LAST of an
// empty list leave no current element and give 0.
int lsSetCurrent(LsList *list, int32_t position);
int lsHasCurrent(const LsList *list);
int32_t lsPosition(const LsList *list);  // 0 for none or null
int lsGetPosition(const LsList *list, int32_t *position);
int32_t lsCount(const LsList *list);  // 0 for null
int lsGetCount(const LsList *list, int32_t *count);
int lsEmpty(const LsList *list);  // 1 for null or empty
int lsRemove(LsList *list, int32_t position);
int lsCBRemove(LsList *list, int32_t position, LsFree free);  // null keeps the datum alive
int lsPop(LsList *list, void **datum);  // 1 and the first datum (no callback), else 0 and null
int lsMember(const LsList *list, const void *datum);  // unique: by compare; plain: by address
void lsVisit(LsList *list, LsVisitFunction visit, void *user);  // may dispose of the datum
void lsVisitData(LsList *list, LsVisitDataFunction visit);

// Shares the data; a unique destination skips data it already holds.
void lsAppendList(LsList *destination, const LsList *source);
// Data a unique destination rejects are freed through its free callback.
void lsMoveAll(LsList *destination, LsList *source);
int lsMoveAllAt(LsList *source, LsList *destination, int32_t position);  // stops at a failure
// A datum the destination neither takes nor consumes goes back to its place in the source.
int lsMove(LsList *source, int32_t sourcePosition, LsList *destination, int32_t destinationPosition);
LsList *lsDuplicate(const LsList *list);  // plain, no callbacks, shared data
// Same kind and callbacks; a null copy function shares the data.
void lsCopy(const LsList *list, LsCopyFunction copy, LsList **result);

// By address; new plain lists without callbacks sharing the inputs' data.
LsList *lsIntersect(const LsList *a, const LsList *b);
LsList *lsMinus(const LsList *a, const LsList *b);
LsList *lsUnion(const LsList *a, const LsList *b);

// Unique lists only, else *result stays unwritten. The result takes a's callbacks;
// destroy set destroys a and b afterwards, and then a null copy function moves the data taken.
void lsCMPIntersect(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result);
void lsCMPMinus(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result);
void lsCMPUnion(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result);
void lsCMPRemoveList(LsList *list, LsList *remove);  // frees matches in list; destroys remove
