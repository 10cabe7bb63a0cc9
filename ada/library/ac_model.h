// The Ada analysis model's state and the life of one analysis run: the
// library, the two predefined pseudo entities, the attributes, and the
// per-unit collections that let one compilation unit be finished before the
// next (unknown entities referred to, declarations holding temporary
// relations, declarations queued for deletion, completions given elsewhere).
// Public operations take the AL store first, store their code as the last
// error code and return it (0 on success); out arguments may be null, and a
// null declaration makes an operation do nothing.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

int acInit();     // the pseudo entities get ids 1 and 2; ids stay unique until ac_Finish
int ac_Finish();  // frees the library (not its compilations), the pseudo entities and attributes
extern int ac_LastError;  // the model's last answer (ac_model.cpp), in line for every record made
inline int ac_ErrSet(int code) { return ac_LastError = code; }
// The constructors' answers: both out arguments (either may be null) get d, and the code is 0.
int ac_OutSet(AcDeclEntity **out, AcDeclEntity *d, AcDeclEntity **out2 = nullptr);
void ac_OutClear(AcDeclEntity **out, AcDeclEntity **out2 = nullptr);

int acLibarary(ALDatabase *al, const char *name, AcDeclEntity **out);  // kind 28; the model's library
// Kind 5 below parent, declared in the library; the store's units list owns it from now on.
int acCompilation(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);
int acLibUnitStart(ALDatabase *al, AcDeclEntity *compilation, AcDeclEntity **out);  // kind 6, nameless
// Places a declaration with temporary data in its parent's declared items, with the
// private-part and formal-part flags it gets there.
int acDeclPosition(ALDatabase *al, AcDeclEntity *declaration, uint32_t line, int32_t column);
int acDeclNoPosition(ALDatabase *al, AcDeclEntity *declaration);

LsList *acEntityList();  // new plain list of the unit's unknown entities; the next call starts empty
// After the unit is written: temporary relations gone, queued units released, unit data freed.
int acUnitCleanup(AcDeclEntity *unit);
int acDeleteListAdd(AcDeclEntity *declaration);  // queued once, newest first
int acDeclFreeAll(AcDeclEntity *declaration);    // with everything declared in it
int acDelFreeQdbInfo(AcDeclEntity *declaration, int keep);  // texts and temporary data of a finished unit

// The full declaration of an incomplete type recorded for the library unit the
// parser currently stands in (qorada_CurrentDecl); null otherwise.
AcDeclEntity *acCompletionOf(ALDatabase *al, AcDeclEntity *declaration);
int ac_CompletionAdd(ALDatabase *al, AcDeclEntity *partial, AcDeclEntity *full);  // a second is refused

void acPredefEntities(AcDeclEntity **predefOp, AcDeclEntity **predefEnum);  // no error code
void acLibraryDecl(AcDeclEntity **out);                                      // no error code
LsList *ac_AttributeList();  // the attributes; frees each with the list

int acFlowGraphNew(ALDatabase *al, AcDeclEntity *declaration);  // once, with temporary data
// Copies the front end's counter record (AC_COUNTER_WORDS words) into a metric record.
int acMetrics(ALDatabase *al, AcDeclEntity *declaration, const int32_t *counters);
int acFormalParamsDrop(AcDeclEntity *declaration);  // frees leading parameters and their records

// The current unit's temporary relations (104, 119) are noted here so that cleanup finds them.
void ac_TempRelDeclNote(AcDeclEntity *declaration);
void ac_DeleteTempRels();
void ac_DeleteListRelease();

// Hooks that keep the grammar actions uniform: they store nothing and return 0.
int acDeclSelf(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity **out);
int acDeclSame(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity **out);
int acNullHandle(ALDatabase *al, const void *a, const void *b, AcDeclEntity **out);
int acNullDecl(ALDatabase *al, AcDeclEntity **out);
int acZeroValue(ALDatabase *al, AcDeclEntity *declaration, void **out);
int acValueNone(ALDatabase *al, const char *text, const void *a, const void *b, const void *c, const void *d,
                void **out);
int acDeclNoop(ALDatabase *al, AcDeclEntity *declaration, const void *ignored);
int acRefNoop(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity *target);
