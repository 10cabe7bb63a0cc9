// The AL store, handles, handle lists and the module's error texts. The store
// owns the compilations of the run through its units list; the handle lists
// own nothing. Text answers are always fresh copies: the texts come from the
// analysed sources, so no answer is copied into a buffer of unknown size.
#include "ada/library/al_store.h"

#include <initializer_list>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/profile_cache.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

// Opens and closes the store of one run and supplies what the AL queries share: the current error
// code, handle lists and fresh text copies. A handle is the declaration's own pointer, so
// conversions between handle forms pass it straight through. AL lists hold bare handles under a
// comparison function, while cell lists hold an allocated copy of each pointer. Closing the store
// destroys its units list, whose callback frees the compilations, so handles kept longer dangle.
// The error code is one global that later queries reset to 0, so it must be read directly after
// the call concerned.
int al_ErrorCode = 0;

namespace {

// A reference to the global, not a second copy: what al_ErrSet stores from other modules is what
// alErrCode and alErrPrint read here.
int &errorCode = al_ErrorCode;

struct ErrorText {
  int code;
  const char *text;
};

constexpr ErrorText kErrorTexts[] = {
    {AL_ERR_NONE, "No current error in the  AL module."},
    {AL_ERR_NO_SPEC, "No spec found for body or stub.\n"},
    {AL_ERR_BAD_HANDLE, "Handle invalid for current operation received as paramter."},
    {AL_ERR_ENTITY_MISSING, "Entity expected in database not found - database is not valid ada database."},
    {AL_ERR_ENTITY_MULTIPLE, "Multiple entities were found in database where one was expected - invalid database."},
    {AL_ERR_BAD_REPRESENTATION, "Bad Ada representation found in database.\n"},
    {AL_ERR_RELATION_MISSING, "Relation expected in database not found - database is not valid ada database."},
    {AL_ERR_RELATION_MULTIPLE, "Multiple relations were found in database where one was expected - invalid database."},
    {AL_ERR_BAD_KIND, "Invalid ALDeclKind value passed to a function."},
    {AL_ERR_NO_DEFINITION, "No dictionary definition given for specified entity.\n"},
    {AL_ERR_NOT_STATIC, "Expression for which static value is sought is not static.\n"},
};

// A code without a row gives an empty text, not null, so alErrPrint can measure and append the
// result unchecked; its answer is then the prefix alone.
const char *errorText(int code) {
  for (const ErrorText &row : kErrorTexts)
    if (row.code == code) return row.text;
  return "";
}

int convert(AcDeclEntity *handle, AcDeclEntity **out) {
  if (out) *out = handle;
  return al_ErrSet(0);
}

}  // namespace

int alErrClear() { return al_ErrSet(0); }
int alErrCode() { return errorCode; }

// Reports the code without resetting it, so it can be called repeatedly. With null text nothing is
// allocated.
int alErrPrint(const char *prefix, char **text) {
  if (!text) return errorCode;
  const char *message = errorText(errorCode);
  // The extra 1 is the terminating zero: prefix "AL: " (4) with the text for code 0 (35) takes 40
  // bytes.
  const int size = strLen(prefix) + strLen(message) + 1;
  auto *result = static_cast<char *>(memAlloc(static_cast<uint32_t>(size), "alErrPrint"));
  result[0] = '\0';
  strCat(result, prefix);
  strCat(result, message);
  *text = result;
  return errorCode;
}

int al_StringStore(char **out, const char *text) {
  if (out) *out = memString(text, "al_StringStore");
  return 0;
}

int alInit() {
  al_ProfileCacheCreate();
  return al_ErrSet(0);
}

int al_Finish() {
  al_ProfileCacheDestroy();
  return al_ErrSet(0);
}

void al_CBUnitFree(void *compilation) { ac_DeclEntityFree(static_cast<AcDeclEntity *>(compilation), 1); }

// The name and mode play no part, and a null out argument makes no store. The zeroed allocation
// makes both info words start at 0.
int alDBOpen(const char *, int, ALDatabase **out) {
  if (out) {
    auto *al = static_cast<ALDatabase *>(memAllocZero(sizeof(ALDatabase), "alDBOpen"));
    al->units = lsCBNew(al_CBUnitFree);
    acPredefEntities(&al->predefOp, &al->predefEnum);
    *out = al;
  }
  return al_ErrSet(0);
}

int alDBClose(ALDatabase *al) {
  if (al) {
    // The units go first, because the list is reachable only through the store freed next.
    lsDestroy(al->units);
    memFree(al, "alDBClose");
  }
  return al_ErrSet(0);
}

int alDBInfo(ALDatabase *al, int32_t *info) {
  if (al && info) {
    info[0] = al->info1;
    info[1] = al->info2;
  }
  return al_ErrSet(0);
}

int alDeclToId(ALDatabase *, AcDeclEntity *declaration, AcDeclEntity **out) { return convert(declaration, out); }
int alIdToDecl(ALDatabase *, AcDeclEntity *id, AcDeclEntity **out) { return convert(id, out); }
int alTypeToDecl(ALDatabase *, AcDeclEntity *type, AcDeclEntity **out) { return convert(type, out); }
int alHandleToDecl(ALDatabase *, AcDeclEntity *name, AcDeclEntity **out) { return convert(name, out); }

int alHandleCompare(const AcDeclEntity *a, const AcDeclEntity *b) {
  // Compared as integers because C++ leaves the order of pointers to unrelated objects
  // unspecified.
  const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x == y ? 0 : x < y ? 1 : 2;
}

int al_CBHandleCompare(const void *a, const void *b) {
  return alHandleCompare(static_cast<const AcDeclEntity *>(a), static_cast<const AcDeclEntity *>(b));
}

int al_ListNew(LsList **out) {
  if (out) lsCMPCreate(al_CBHandleCompare, nullptr, out);
  return al_ErrSet(0);
}

int alListAdd(ALDatabase *, LsList *list, AcDeclEntity *handle) {
  if (list && handle) lsAdd(list, LS_LAST, handle);
  return al_ErrSet(0);
}

int alListCount(ALDatabase *, LsList *list, int32_t *count) {
  if (count) *count = lsCount(list);
  return al_ErrSet(0);
}

int alListItem(ALDatabase *, LsList *list, int32_t position, AcDeclEntity **out) {
  if (!list || !out) return al_ErrSet(0);
  *out = nullptr;
  // Checked before the walk, which trusts the count and does not test for the end of the chain.
  // Position 3 takes two steps from the first element, so reading a whole list by position costs
  // quadratic time.
  if (position < 1 || position > list->count) return al_ErrSet(0);
  LsElement *e = list->first;
  for (int32_t i = 1; i < position; i++) e = e->next;
  *out = static_cast<AcDeclEntity *>(e->datum);
  return al_ErrSet(0);
}

int alListFree(ALDatabase *, LsList *list) {
  lsDestroy(list);
  return al_ErrSet(0);
}

int alListMinus(ALDatabase *al, LsList *a, LsList *b, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  // A null a gives an empty list, not a null one. Survivors keep a's order: X, Y, Z minus Y gives
  // X, Z.
  if (a)
    for (LsElement *e = a->first; e; e = e->next)
      if (!lsMember(b, e->datum)) alListAdd(al, *out, static_cast<AcDeclEntity *>(e->datum));
  return al_ErrSet(0);
}

int alListUnion(ALDatabase *al, LsList *a, LsList *b, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  // All of a goes in before b, and alListAdd drops repeats: X, Y with Y, Z gives X, Y, Z.
  for (LsList *source : {a, b})
    if (source)
      for (LsElement *e = source->first; e; e = e->next) alListAdd(al, *out, static_cast<AcDeclEntity *>(e->datum));
  return al_ErrSet(0);
}

void al_CBlsCopySet(void *handle, void **out) {
  if (out) *out = handle;
}

// Takes the list over: it is destroyed even when function is null, so the caller must not use or
// free it afterwards.
int al_ListEach(LsList *list, void (*function)(AcDeclEntity *handle)) {
  if (list && function)
    for (LsElement *e = list->first; e; e = e->next) function(static_cast<AcDeclEntity *>(e->datum));
  lsDestroy(list);
  return al_ErrSet(0);
}

// The free callback releases the cells only; the declarations they point to stay alive. Unlike an
// AL list, no comparison function is given.
LsList *al_CellListNew() { return lsCBNew(lsCBFree); }

void al_CellListPush(LsList *list, AcDeclEntity *handle) {
  // Copies the pointer's own bytes, taken from the address of the parameter, not the declaration
  // it points to.
  lsAdd(list, LS_FIRST, memAllocCopy(&handle, sizeof handle, "al_CellListPush"));
}

void al_CellListAppend(LsList *list, AcDeclEntity *handle) {
  lsAdd(list, LS_LAST, memAllocCopy(&handle, sizeof handle, "al_CellListAppend"));
}

AcDeclEntity *al_CellHandle(const void *cell) {
  AcDeclEntity *handle;
  // The cell arrives as untyped memory, so the pointer's bytes are copied out instead of casting
  // and dereferencing the cell.
  memMove(&handle, cell, sizeof handle);
  return handle;
}
