// Stacks: a singly linked chain from the top down, one block per element.
#include "base/stack.h"

#include "base/mem.h"

namespace {

StkElement *stk_NewElement() {
  // Zeroed memory gives null data and a null link until stkPush fills both in.
  return static_cast<StkElement *>(memAllocZero(sizeof(StkElement), "stk_NewElement"));
}

void stk_FreeElement(StkElement *element) { memFree(element, "stk_FreeElement"); }

void stk_Free(StkStack *stack) { memFree(stack, "stk_Free"); }

// Unlinks and frees the top element of a non-empty stack, giving its data to callback.
void stk_Pop(StkStack *stack, StkFree callback) {
  // The element leaves the chain and the count before the callback runs, so a callback that looks
  // at the stack finds it already shortened. The callback gets the data even when that is null.
  StkElement *top = stack->top;
  stack->top = top->below;
  stack->count--;
  if (callback) callback(top->data);
  stk_FreeElement(top);
}

}  // namespace

void stkCBFree(void *data) { memFree(data, "stkCBFree"); }

StkStack *stk_New() { return static_cast<StkStack *>(memAllocZero(sizeof(StkStack), "stk_New")); }

StkStack *stkCreate() { return stk_New(); }

// The callback serves stkPop and stkDestroy; stkCBPop uses the one passed to it.
StkStack *stkCBCreate(StkFree free) {
  StkStack *stack = stk_New();
  stack->free = free;
  return stack;
}

// The stack must not be null here, unlike in the pops and queries. The data pointer is stored as
// given, without a copy.
StkStack *stkPush(StkStack *stack, void *data) {
  StkElement *element = stk_NewElement();
  element->data = data;
  element->below = stack->top;
  stack->top = element;
  stack->count++;
  return stack;
}

int stkPop(StkStack *stack) {
  if (!stack || !stack->top) return STK_EMPTY;
  stk_Pop(stack, stack->free);
  return 0;
}

void stkCBPop(StkStack *stack, StkFree callback) {
  if (stack && stack->top) stk_Pop(stack, callback);
}

// The data stays with the stack; a later pop hands it to the free callback.
int stkTopGet(StkStack *stack, void **data) {
  if (!stack || !stack->top) return STK_EMPTY;
  if (data) *data = stack->top->data;
  return 0;
}

void *stkTop(StkStack *stack) { return stack && stack->top ? stack->top->data : nullptr; }

int stkNext(StkStack *stack, StkElement **cursor, void **data) {
  // A null cursor stands for the top, so the first step yields the element below it and the top's
  // own data has to come from stkTopGet. With 3, 2, 1 from the top down, the calls give 2, then 1,
  // then STK_EMPTY. The cursor is null again at that point, so calling on would restart the walk.
  StkElement *from = *cursor ? *cursor : stack->top;
  StkElement *below = from ? from->below : nullptr;
  *cursor = below;
  if (data) *data = below ? below->data : nullptr;
  return below ? 0 : STK_EMPTY;
}

int32_t stkCount(StkStack *stack) { return stack ? stack->count : 0; }

int stkEmpty(StkStack *stack) { return stack && stack->top ? 0 : 1; }

// The pointer comes by value, so the caller's copy is dangling afterwards.
void stkDestroy(StkStack *stack) {
  if (!stack) return;
  while (stack->top) stk_Pop(stack, stack->free);
  stk_Free(stack);
}
