// Linked lists. Every access resolves its position code to an element by
// walking from the nearest of the first, last and current elements, so a walk
// by increasing positions costs one step per access. Unique lists keep a
// symbol table from datum to element; the table's sticky status is cleared
// after every probe so that list operations never leave it set.
#include "base/list.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "base/mem.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Implements doubly linked lists of untyped data pointers, with 1-based positions and one
// remembered current element. Access goes through ls_Goto, insertion through lsAdd and single
// removal through ls_Rem; these keep count, ends, current position and the optional index in step.
// A datum that leaves by lsPop or lsMove is not freed, while lsRemove and lsDestroy run the list's
// free callback on it. The lsCMP set operations need lists with an index, whereas lsIntersect,
// lsMinus and lsUnion compare bare pointers.
#define LS_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define LS_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define LS_POISON(block, size) ((void)(block), (void)(size))
#define LS_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// Freed elements and heads wait in a small stack per thread for the next list: the writers make and drop
// lists by the hundred thousand, and each heap block costs a malloc and a free. A waiting block is poisoned
// under the address sanitizer, so a use after its free is still reported.
template <typename T, int N>
class Spares {
 public:
  // For the thread-local stacks this runs at thread exit. A block is unpoisoned first because
  // memFree is handed it as ordinary memory again.
  ~Spares() {
    while (count_ > 0) {
      T *block = held_[--count_];
      LS_UNPOISON(block, sizeof(T));
      memFree(block, "lsDestroy");
    }
  }
  // A reused block still holds its old contents, so callers assign the whole struct before using
  // it.
  T *take(const char *name) {
    if (count_ == 0) return static_cast<T *>(memAlloc(sizeof(T), name));
    T *block = held_[--count_];
    LS_UNPOISON(block, sizeof(T));
    return block;
  }
  // The block may not be read after this call, so callers fetch its links and datum beforehand.
  // When all N slots are taken, the block goes to the heap.
  void give(T *block, const char *name) {
    if (count_ == N) {
      memFree(block, name);
      return;
    }
    LS_POISON(block, sizeof(T));
    held_[count_++] = block;
  }

 private:
  T *held_[N];
  int count_ = 0;
};

// No locking is needed, as each thread has its own stacks; a block simply joins the stack of the
// thread that frees it.
thread_local Spares<LsElement, 512> spareElements;
thread_local Spares<LsList, 128> spareLists;

struct Target {
  LsElement *element;
  int32_t position;
};

LsList *newList(LsFree free, SymCompare compare, const char *name) {
  auto *l = spareLists.take(name);
  *l = {0, nullptr, nullptr, 0, nullptr, free, compare, nullptr};
  // The index exists exactly when a compare function was given, and its presence is what marks a
  // list as unique.
  if (compare) l->index = symCMPNew(compare, nullptr);
  return l;
}

bool isUnique(const LsList *l) { return l && l->index; }

// Both fields change together: position 0 always goes with a null current element.
void clearCurrent(LsList *l) {
  l->current = nullptr;
  l->currentPosition = 0;
}

// Resolves a position code to an element without changing the current one.
int ls_Goto(const LsList *l, int32_t position, Target *target) {
  // Emptiness is tested first, so an empty list answers LS_EMPTY for whatever position is asked.
  if (l->count == 0) return LS_EMPTY;
  const int32_t n = l->count, cur = l->currentPosition;
  switch (position) {
    case LS_FIRST: *target = {l->first, 1}; return 0;
    case LS_LAST: *target = {l->last, n}; return 0;
    case LS_CURRENT:
    case LS_PREVIOUS:
    case LS_NEXT:
      if (cur == 0) return LS_NO_CURRENT;
      if (position == LS_CURRENT) {
        *target = {l->current, cur};
      } else if (position == LS_PREVIOUS) {
        if (!l->current->previous) return LS_BAD_POSITION;
        *target = {l->current->previous, cur - 1};
      } else {
        if (!l->current->next) return LS_BAD_POSITION;
        *target = {l->current->next, cur + 1};
      }
      return 0;
  }
  // The position codes have been handled above, so what remains must be a number from 1 to n.
  if (position <= 0 || position > n) return LS_BAD_POSITION;
  const int32_t fromFirst = position - 1, fromLast = n - position;
  LsElement *e;
  // The walk starts at the current element only when that is strictly nearest. With 10 elements
  // and current 6, position 7 is 1 step away against 6 from the first and 3 from the last. With no
  // current, position 3 is reached in 2 steps from the first.
  if (cur != 0 && std::abs(cur - position) < fromFirst && std::abs(cur - position) < fromLast) {
    e = l->current;
    // At most one of these two loops runs, depending on which side the position lies.
    for (int32_t i = cur; i < position; i++) e = e->next;
    for (int32_t i = cur; i > position; i--) e = e->previous;
  } else if (fromFirst < fromLast) {
    e = l->first;
    for (int32_t i = 0; i < fromFirst; i++) e = e->next;
  } else {
    e = l->last;
    for (int32_t i = 0; i < fromLast; i++) e = e->previous;
  }
  *target = {e, position};
  return 0;
}

// The old neighbour is linked before at->previous is overwritten. Count and current position are
// left to lsAdd.
void linkBefore(LsList *l, LsElement *e, LsElement *at) {
  e->next = at;
  e->previous = at->previous;
  if (at->previous)
    at->previous->next = e;
  else
    l->first = e;
  at->previous = e;
}

void linkAfter(LsList *l, LsElement *e, LsElement *at) {
  e->previous = at;
  e->next = at->next;
  if (at->next)
    at->next->previous = e;
  else
    l->last = e;
  at->next = e;
}

// Unlinks and frees the element and returns its datum; the caller mends the
// current element and calls any callback.
void *detach(LsList *l, LsElement *e) {
  if (e->previous)
    e->previous->next = e->next;
  else
    l->first = e->next;
  if (e->next)
    e->next->previous = e->previous;
  else
    l->last = e->previous;
  // The index finds its entry by comparing data, so the datum must still be alive here; callers
  // free it only after detach returns.
  if (l->index) symCBRemove(l->index, e->datum, nullptr);
  l->count--;
  void *datum = e->datum;
  spareElements.give(e, "ls_Rem");
  return datum;
}

// Removal behind lsRemove, lsCBRemove, lsPop and the moves.
int ls_Rem(LsList *l, int32_t position, LsFree free, void **datum, int32_t *removedAt) {
  if (position < LS_NEXT) return LS_BAD_POSITION;
  Target t;
  // The position is resolved before anything changes, so a failed removal leaves the list and the
  // caller's datum variable as they were.
  if (int status = ls_Goto(l, position, &t)) return status;
  // Removing the current element leaves no current one. Removing an earlier one moves the number
  // down: with current 5, removing position 2 makes it 4, still the same element.
  if (t.position == l->currentPosition)
    clearCurrent(l);
  else if (t.position < l->currentPosition)
    l->currentPosition--;
  void *d = detach(l, t.element);
  if (free) free(d);
  if (datum) *datum = d;
  if (removedAt) *removedAt = t.position;
  return 0;
}

bool lookupIn(SymTable *index, const void *datum) {
  bool found = symLookup(index, datum, nullptr) == 0;
  // A miss would otherwise stay in the table module's sticky status and look like a failure to a
  // later caller.
  symStatusClear();
  return found;
}

// --- set operations on unique lists ----------------------------------------

// Elements of the inputs whose data went into a result.
using Taken = std::vector<std::pair<LsList *, LsElement *>>;

void take(LsList *result, LsList *from, LsElement *e, LsCopyFunction copy, Taken &taken) {
  // The datum itself is the default, so without a copy function the result shares it with the
  // input.
  void *d = e->datum;
  if (copy) copy(e->datum, &d);
  lsAdd(result, LS_LAST, d);
  // Recorded rather than detached at once, because the caller is still walking the input and
  // probing its index.
  taken.emplace_back(from, e);
}

// Destroys the inputs when asked. Without a copy function the result holds the
// inputs' own data, so those leave the inputs first rather than being freed.
void finishInputs(LsList *a, LsList *b, int destroy, LsCopyFunction copy, const Taken &taken) {
  // Without destroy the inputs keep all their elements, even when the result shares their data.
  if (!destroy) return;
  if (!copy)
    for (auto [list, e] : taken) detach(list, e);
  lsDestroy(a);
  // The same list may be given as both inputs, and must then be destroyed only once.
  if (b != a) lsDestroy(b);
}

}  // namespace

void lsCreate(LsList **list) { *list = newList(nullptr, nullptr, "lsCreate"); }
LsList *lsNew() { return newList(nullptr, nullptr, "lsCreate"); }
LsList *lsCBCreate(LsList **list, LsFree free) { return *list = newList(free, nullptr, "lsCBCreate"); }
LsList *lsCBNew(LsFree free) { return newList(free, nullptr, "lsCBCreate"); }
void lsCMPCreate(SymCompare compare, LsFree free, LsList **list) {
  *list = newList(free, compare, "lsCMPCreate");
}
LsList *lsCMPNew(SymCompare compare, LsFree free) { return newList(free, compare, "lsCMPCreate"); }

LsList *lsCBSet(LsList *list, LsFree free) {
  list->free = free;
  return list;
}

void lsDestroy(LsList *list) { lsCBDestroy(list, list ? list->free : nullptr); }

void lsCBDestroy(LsList *list, LsFree free) {
  if (!list) return;
  for (LsElement *e = list->first, *next; e; e = next) {
    // The next link is read first because the element is given up in this step.
    next = e->next;
    if (free) free(e->datum);
    spareElements.give(e, "lsDestroy");
  }
  if (list->index) {
    symDestroy(list->index);
    symStatusClear();
  }
  spareLists.give(list, "lsDestroy");
}

void lsCBFree(void *datum) { memFree(datum, "lsCBFree"); }

// Inserts before the element at the given position, after the current one for LS_NEXT, or at the
// end for count + 1. The current element stays the same one. On LS_DUPLICATE the list's free
// callback has consumed the datum; on other errors it stays the caller's.
int lsAdd(LsList *l, int32_t position, void *datum) {
  if (position < LS_NEXT) return LS_BAD_POSITION;
  const int32_t cur = l->currentPosition;
  // Numbers next to the current element become codes, which saves a walk: with current 3, position
  // 3 becomes LS_CURRENT and 4 becomes LS_NEXT. Position 1 is tested before cur + 1, since without
  // a current element both are 1 and LS_NEXT would be wrong there.
  if (position > 0) {
    if (position == cur)
      position = LS_CURRENT;
    else if (position == 1)
      position = LS_FIRST;
    else if (position == cur + 1)
      position = LS_NEXT;
  }
  // Refused before an element is taken or the index touched, so nothing has to be undone.
  if (cur == 0 && (position == LS_CURRENT || position == LS_PREVIOUS || position == LS_NEXT))
    return LS_NO_CURRENT;

  auto *e = spareElements.take("lsAdd");
  *e = {datum, nullptr, nullptr};
  // The index both detects the duplicate and records the element, so it is filled before linking;
  // a later failure has to withdraw the entry.
  if (l->index && symInsert(l->index, datum, e) == SYM_DUPLICATE) {
    symStatusClear();
    if (l->free) l->free(datum);
    spareElements.give(e, "lsAdd");
    return LS_DUPLICATE;
  }

  // Insertions that touch an end are turned into LS_FIRST or LS_LAST, which also cover the empty
  // list.
  if (position == l->count + 1)
    position = LS_LAST;
  else if ((position == LS_CURRENT || position == LS_PREVIOUS) && cur == 1)
    position = LS_FIRST;
  else if (position == LS_NEXT && l->current == l->last)
    position = LS_LAST;

  bool beforeCurrent = false;
  switch (position) {
    case LS_FIRST:
      if (l->first)
        linkBefore(l, e, l->first);
      else
        l->first = l->last = e;
      beforeCurrent = cur != 0;
      break;
    case LS_LAST:
      if (l->last)
        linkAfter(l, e, l->last);
      else
        l->first = l->last = e;
      break;
    case LS_CURRENT:
    case LS_PREVIOUS:
      linkBefore(l, e, l->current);
      beforeCurrent = true;
      break;
    case LS_NEXT:
      linkAfter(l, e, l->current);
      break;
    default: {
      Target t;
      // Reached with a number beyond count + 1, for example position 5 in a list of 3.
      if (int status = ls_Goto(l, position, &t)) {
        // Withdrawn: the datum stays the caller's.
        if (l->index) symCBRemove(l->index, datum, nullptr);
        spareElements.give(e, "lsAdd");
        return status;
      }
      linkBefore(l, e, t.element);
      // A position equal to cur became LS_CURRENT above, so only smaller ones shift the current
      // element.
      beforeCurrent = position < cur;
    }
  }
  // The current element has moved one place back: with current 3, an insertion at the front makes
  // it 4.
  if (beforeCurrent) l->currentPosition++;
  l->count++;
  return 0;
}

// A successful access makes the element current, which is what keeps a sequential walk cheap. A
// failure leaves the current element alone and stores a null datum.
int lsGet(LsList *list, int32_t position, void **datum) {
  Target t;
  int status = ls_Goto(list, position, &t);
  if (status == 0) {
    list->current = t.element;
    list->currentPosition = t.position;
  }
  if (datum) *datum = status ? nullptr : t.element->datum;
  return status;
}

void *lsGetData(LsList *list, int32_t position) {
  void *datum;
  lsGet(list, position, &datum);
  return datum;
}

int lsSetCurrent(LsList *list, int32_t position) {
  const bool empty = list->count == 0;
  // Stepping off either end counts as success and leaves no current element, so a walk can use
  // lsHasCurrent as its end test. From the last of 3 elements, LS_NEXT clears the current one and
  // returns 0.
  if ((empty && (position == LS_FIRST || position == LS_LAST || position == LS_NEXT)) ||
      (position == LS_NEXT && list->currentPosition != 0 && list->current == list->last) ||
      (position == LS_PREVIOUS && list->currentPosition == 1)) {
    clearCurrent(list);
    return 0;
  }
  return lsGet(list, position, nullptr);
}

int lsHasCurrent(const LsList *list) { return list->currentPosition != 0; }
int32_t lsPosition(const LsList *list) { return list ? list->currentPosition : 0; }

int lsGetPosition(const LsList *list, int32_t *position) {
  *position = lsPosition(list);
  return 0;
}

int32_t lsCount(const LsList *list) { return list ? list->count : 0; }

int lsGetCount(const LsList *list, int32_t *count) {
  *count = lsCount(list);
  return 0;
}

int lsEmpty(const LsList *list) { return lsCount(list) == 0; }

int lsRemove(LsList *list, int32_t position) {
  return ls_Rem(list, position, list->free, nullptr, nullptr);
}

int lsCBRemove(LsList *list, int32_t position, LsFree free) {
  return ls_Rem(list, position, free, nullptr, nullptr);
}

int lsPop(LsList *list, void **datum) {
  *datum = nullptr;
  // A null list counts as empty too, so it ends a pop loop at once.
  if (lsEmpty(list)) return 0;
  ls_Rem(list, LS_FIRST, nullptr, datum, nullptr);
  return 1;
}

int lsMember(const LsList *list, const void *datum) {
  if (!list) return 0;
  // A unique list matches by its compare function, a plain one below by pointer identity and a
  // full walk.
  if (list->index) return lookupIn(list->index, datum);
  for (const LsElement *e = list->first; e; e = e->next)
    if (e->datum == datum) return 1;
  return 0;
}

void lsVisit(LsList *list, LsVisitFunction visit, void *user) {
  if (!list) return;
  for (LsElement *e = list->first, *next; e; e = next) {
    // Read before the call, so the callback may remove the element being visited, but not the one
    // after it.
    next = e->next;
    visit(e->datum, user);
  }
}

void lsVisitData(LsList *list, LsVisitDataFunction visit) {
  if (!list) return;
  for (LsElement *e = list->first, *next; e; e = next) {
    next = e->next;
    visit(e->datum);
  }
}

void lsAppendList(LsList *destination, const LsList *source) {
  if (!destination || !source) return;
  // Counted, so that appending a list to itself ends. A unique destination is
  // asked first: offering it a datum it holds would free data the source shares.
  const LsElement *e = source->first;
  for (int32_t n = source->count; n > 0; n--, e = e->next)
    if (!destination->index || !lookupIn(destination->index, e->datum))
      lsAdd(destination, LS_LAST, e->datum);
}

void lsMoveAll(LsList *destination, LsList *source) {
  // A list moved into itself is left alone: the pop loop below would never empty it.
  if (!destination || !source || destination == source) return;
  if (!destination->index && !source->index) {
    // Plain lists: the source's chain is linked on as it stands, whatever its length.
    if (source->count == 0) return;
    if (destination->last) {
      destination->last->next = source->first;
      source->first->previous = destination->last;
    } else {
      destination->first = source->first;
    }
    destination->last = source->last;
    // The additions come after every old element, so the destination's current position needs no
    // change.
    destination->count += source->count;
    source->first = source->last = nullptr;
    source->count = 0;
    // The source's current element now belongs to the destination.
    clearCurrent(source);
    return;
  }
  void *datum;
  while (lsPop(source, &datum)) lsAdd(destination, LS_LAST, datum);
}

// Each datum goes to the same position, so a number in the middle reverses the run: a, b, c moved
// to position 2 of x, y gives x, c, b, a, y. Any nonzero status, LS_DUPLICATE included, stops the
// move with the rest still in the source.
int lsMoveAllAt(LsList *source, LsList *destination, int32_t position) {
  if (!source || !destination || source == destination) return 0;
  while (source->count > 0)
    if (int status = lsMove(source, LS_FIRST, destination, position)) return status;
  return 0;
}

int lsMove(LsList *source, int32_t sourcePosition, LsList *destination, int32_t destinationPosition) {
  void *datum;
  int32_t at;
  if (int status = ls_Rem(source, sourcePosition, nullptr, &datum, &at)) return status;
  int status = lsAdd(destination, destinationPosition, datum);
  // A duplicate was already consumed by lsAdd and must not return to the source. Otherwise the
  // datum goes back to its old place, which is at most count + 1 after the removal and therefore
  // valid.
  if (status != 0 && status != LS_DUPLICATE) lsAdd(source, at, datum);  // not consumed: put back
  clearCurrent(source);
  return status;
}

// The copy is a plain list without a free callback, so destroying it leaves the shared data to the
// original's owner.
LsList *lsDuplicate(const LsList *list) {
  if (!list) return nullptr;
  LsList *copy = lsNew();
  lsAppendList(copy, list);
  return copy;
}

void lsCopy(const LsList *list, LsCopyFunction copy, LsList **result) {
  if (!list) {
    *result = nullptr;
    return;
  }
  // The result takes over the kind of list and its free callback. Without a copy function both
  // lists point at the same data, so only one of them may free it.
  LsList *r = list->index ? lsCMPNew(list->compare, list->free) : lsCBNew(list->free);
  for (const LsElement *e = list->first; e; e = e->next) {
    void *d = e->datum;
    if (copy) copy(e->datum, &d);
    lsAdd(r, LS_LAST, d);
  }
  *result = r;
}

LsList *lsIntersect(const LsList *a, const LsList *b) {
  LsList *r = lsNew();
  if (lsEmpty(a) || lsEmpty(b)) return r;
  SymTable *unmatched = symCMPNew(symCBComparePointer, nullptr);
  for (const LsElement *e = b->first; e; e = e->next) symInsert(unmatched, e->datum, nullptr);
  // A match is removed from the table as it is used, so a datum repeated in a is taken once: p, q,
  // p against p gives just p.
  for (const LsElement *e = a->first; e; e = e->next)
    if (symCBRemove(unmatched, e->datum, nullptr) == 0) lsAdd(r, LS_LAST, e->datum);
  symDestroy(unmatched);
  symStatusClear();
  return r;
}

LsList *lsMinus(const LsList *a, const LsList *b) {
  LsList *r = lsNew();
  if (lsEmpty(a)) return r;
  SymTable *excluded = symCMPNew(symCBComparePointer, nullptr);
  if (b)
    for (const LsElement *e = b->first; e; e = e->next) symInsert(excluded, e->datum, nullptr);
  // Unlike the intersection, repeats in a survive: p, q, p minus q gives p, p.
  for (const LsElement *e = a->first; e; e = e->next)
    if (!lookupIn(excluded, e->datum)) lsAdd(r, LS_LAST, e->datum);
  symDestroy(excluded);
  symStatusClear();
  return r;
}

LsList *lsUnion(const LsList *a, const LsList *b) {
  LsList *r = lsNew();
  SymTable *seen = symCMPNew(symCBComparePointer, nullptr);
  // The first appearance decides the order, and a datum repeated within one list is also kept
  // once.
  for (const LsList *l : {a, b})
    if (l)
      for (const LsElement *e = l->first; e; e = e->next)
        if (symInsert(seen, e->datum, nullptr) == 0) lsAdd(r, LS_LAST, e->datum);
  symDestroy(seen);
  symStatusClear();
  return r;
}

void lsCMPIntersect(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result) {
  // With a null or plain input the function does nothing: result is not set and the inputs are not
  // destroyed.
  if (!isUnique(a) || !isUnique(b)) return;
  // Walking the shorter list saves lookups, and it also decides which list's data and order the
  // result has. At equal counts that is a.
  LsList *smaller = b->count < a->count ? b : a, *other = smaller == a ? b : a;
  LsList *r = lsCMPNew(a->compare, a->free);
  Taken taken;
  for (LsElement *e = smaller->first; e; e = e->next)
    if (lookupIn(other->index, e->datum)) take(r, smaller, e, copy, taken);
  // Comes after the walk, since it can release the elements and the index the loop relies on.
  finishInputs(a, b, destroy, copy, taken);
  *result = r;
}

void lsCMPMinus(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result) {
  if (!isUnique(a) || !isUnique(b)) return;
  LsList *r = lsCMPNew(a->compare, a->free);
  Taken taken;
  for (LsElement *e = a->first; e; e = e->next)
    if (!lookupIn(b->index, e->datum)) take(r, a, e, copy, taken);
  finishInputs(a, b, destroy, copy, taken);
  *result = r;
}

void lsCMPUnion(LsList *a, LsList *b, int destroy, LsCopyFunction copy, LsList **result) {
  if (!isUnique(a) || !isUnique(b)) return;
  LsList *r = lsCMPNew(a->compare, a->free);
  Taken taken;
  for (LsElement *e = a->first; e; e = e->next) take(r, a, e, copy, taken);
  // Asking a's index first matters for ownership: a duplicate offered to the result would be freed
  // by lsAdd while b still holds it.
  for (LsElement *e = b->first; e; e = e->next)
    if (!lookupIn(a->index, e->datum)) take(r, b, e, copy, taken);
  finishInputs(a, b, destroy, copy, taken);
  *result = r;
}

void lsCMPRemoveList(LsList *list, LsList *remove) {
  if (!isUnique(list) || !isUnique(remove)) return;
  for (LsElement *e = list->first, *next; e; e = next) {
    next = e->next;
    if (lookupIn(remove->index, e->datum)) {
      // Detached before it is freed, as removal from the index still compares the datum.
      void *datum = detach(list, e);
      if (list->free) list->free(datum);
    }
  }
  // detach does not mend the current element, which may be among those removed, so it is dropped
  // in any case.
  clearCurrent(list);
  // The second list is consumed, together with its data if it has a free callback.
  lsDestroy(remove);
}
