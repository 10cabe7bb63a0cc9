// What the three semantic modules (exp, dec, stmt) share among their own files: the stores they
// keep, the operations on their error states, the renumbering of other modules' errors into
// their codes, the list callbacks and small steps the grammar actions use.
//
// The operations the front end calls (exp.h) live only in files that define nothing the layers
// below or the front end's driver call for another reason, so that the front end's tests can put
// their double of exp.h in place of those files.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"
#include "base/list.h"

// ---- exp ----
ALDatabase *exp_Store();
int exp_ErrCode();
void exp_ErrTextSet(const char *text);  // a copy replaces the text; null keeps it
int exp_ErrSet(int code, const char *text);
// Another module's pending error as an exp code, with that module's text; its code is cleared.
int exp_RslvErrTake();
int exp_DecErrTake();
int exp_StmtErrTake();
// The mapping alone (no state touched): the exp code of a resolver, dec or stmt code.
int exp_RslvCodeOf(int resolverCode);
int exp_DecCodeOf(int decCode);
int exp_StmtCodeOf(int stmtCode);
int exp_TraceBinaryOps();  // the debug switch expbinop:trace

// Free callbacks of the grammar's lists.
void exp_CBStringRefFree(void *reference);
void exp_CBListFree(void *list);
void exp_CBNameFree(void *name);
void exp_CBContextItemFree(void *item);
void exp_CBCmponAscFree(void *association);
// A copy of the three words at the end of a handle list (a list of ASYMHandle copies).
void exp_AddToHandleList(LsList *list, ASYMHandle handle);
LsList *exp_HandleListNew();
// A numeric literal's type (universal_integer or universal_float), value kind (3 integer, 1 real)
// and value; based literals are computed in their base.
int exp_NumericLiteral(const char *text, AcDeclEntity **type, int16_t *kind, double *value);

// ---- dec ----
ALDatabase *dec_Store();
int dec_ErrCode();
void dec_ErrTextSet(const char *text);
int dec_ErrSet(int code, const char *text);
int dec_RslvErrTake();
int dec_RslvCodeOf(int resolverCode);
void dec_LinkParamsStore(int flag);
void dec_PlaceholderNote(AcDeclEntity *placeholder);  // dropped at the file's end unless a unit took it over
void dec_ResetState();  // what decReset does: the pending incomplete-array list and the origins go
void dec_TypeRefSet(int on);
int dec_TypeRef();
LsList *dec_IncompleteArrays();  // the pending incomplete-array list, or null
void dec_IncompleteArraysSet(LsList *list);  // the old one is destroyed

// ---- stmt ----
ALDatabase *stmt_Store();
int stmt_ErrCode();
void stmt_ErrTextSet(const char *text);
int stmt_ErrSet(int code, const char *text);
int stmt_RslvErrTake();
int stmt_RslvCodeOf(int resolverCode);
void exp_ErrReset();  // no code, the empty text (start)
