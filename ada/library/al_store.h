// The AL interface's common ground: the store of one analysis run, the handle
// conventions, handle lists, the module's error code with its texts and the
// copying of text answers. A handle is the AcDeclEntity itself (null: none).
// Queries take the store first, clear their out arguments, set the error code
// (0) and return it. Text answers are new texts (base/mem.h) that the caller
// frees: a non-null pointer in the out argument is replaced, never written through.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

int alInit();     // makes the profile cache
int al_Finish();  // ends it, freeing every cached text

// Name and mode are accepted and not used; the store takes the model's pseudo entities.
int alDBOpen(const char *name, int mode, ALDatabase **out);
int alDBClose(ALDatabase *al);  // frees every compilation with its declarations, and the store
int alDBInfo(ALDatabase *al, int32_t *info);  // the two info words; nothing when either is null
void al_CBUnitFree(void *compilation);          // the units list's free callback

int alDeclToId(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity **out);
int alIdToDecl(ALDatabase *al, AcDeclEntity *id, AcDeclEntity **out);
int alTypeToDecl(ALDatabase *al, AcDeclEntity *type, AcDeclEntity **out);
int alHandleToDecl(ALDatabase *al, AcDeclEntity *name, AcDeclEntity **out);
// As unsigned numbers: 0 equal, 1 a smaller, 2 a larger (null is the smallest).
int alHandleCompare(const AcDeclEntity *a, const AcDeclEntity *b);
int al_CBHandleCompare(const void *a, const void *b);

// AL handle lists: unique, in the order of first addition, handles not owned. Positions from 1.
int al_ListNew(LsList **out);
int alListAdd(ALDatabase *al, LsList *list, AcDeclEntity *handle);  // duplicates and null ignored
int alListCount(ALDatabase *al, LsList *list, int32_t *count);
// Null outside 1 .. count; with a null list the out argument is left as it was.
int alListItem(ALDatabase *al, LsList *list, int32_t position, AcDeclEntity **out);
int alListFree(ALDatabase *al, LsList *list);
int alListMinus(ALDatabase *al, LsList *a, LsList *b, LsList **out);  // a new list; a, b unchanged
int alListUnion(ALDatabase *al, LsList *a, LsList *b, LsList **out);  // a new list; a, b unchanged
void al_CBlsCopySet(void *handle, void **out);
// The for-each operations' common step: function gets each handle in order, then the list is destroyed.
int al_ListEach(LsList *list, void (*function)(AcDeclEntity *handle));
// Handle cell lists: each element an allocated one-word cell holding a handle, freed with the list.
LsList *al_CellListNew();
void al_CellListPush(LsList *list, AcDeclEntity *handle);    // at the front
void al_CellListAppend(LsList *list, AcDeclEntity *handle);  // at the end
AcDeclEntity *al_CellHandle(const void *cell);

// The module's error code.
enum {
  AL_ERR_NONE = 0,
  AL_ERR_NO_SPEC = 101,
  AL_ERR_BAD_HANDLE = 103,
  AL_ERR_ENTITY_MISSING = 106,
  AL_ERR_ENTITY_MULTIPLE = 107,
  AL_ERR_BAD_REPRESENTATION = 108,
  AL_ERR_RELATION_MISSING = 109,
  AL_ERR_RELATION_MULTIPLE = 110,
  AL_ERR_BAD_KIND = 111,
  AL_ERR_NO_DEFINITION = 113,
  AL_ERR_NOT_STATIC = 114,
};
extern int al_ErrorCode;  // the store's current error (al_store.cpp); set by every query, hence in line
inline int al_ErrSet(int code) { return al_ErrorCode = code; }
int alErrClear();
int alErrCode();
int alErrPrint(const char *prefix, char **text);  // new text: prefix (or none) and the code's text
int al_StringStore(char **out, const char *text);  // new copy; null text gives null
