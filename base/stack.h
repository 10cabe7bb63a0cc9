// Stacks of untyped elements with an optional free callback for the data of
// the elements a stack discards. Walks go downward from the top.
#pragma once
#include <cstdint>

enum { STK_OK = 0, STK_EMPTY = 100 };

using StkFree = void (*)(void *data);

struct StkElement {
  void *data;
  StkElement *below;
};

struct StkStack {
  int32_t count;
  StkElement *top;  // null when empty
  StkFree free;     // or null
};

void stkCBFree(void *data);  // memFree of the data

StkStack *stk_New();  // no free callback
StkStack *stkCreate();
StkStack *stkCBCreate(StkFree free);
StkStack *stkPush(StkStack *stack, void *data);    // returns the stack
int stkPop(StkStack *stack);                       // frees the top's data; 0, or STK_EMPTY
void stkCBPop(StkStack *stack, StkFree callback);  // the given callback, not the stack's
int stkTopGet(StkStack *stack, void **data);       // 0, or STK_EMPTY (data untouched)
void *stkTop(StkStack *stack);                     // null when empty
// Moves the cursor (null: the top) one element down: 0 and its data; STK_EMPTY and nulls past the bottom.
int stkNext(StkStack *stack, StkElement **cursor, void **data);
int32_t stkCount(StkStack *stack);
int stkEmpty(StkStack *stack);     // 1 or 0
void stkDestroy(StkStack *stack);  // pops every element with the free callback
