// The low-level operations of the Ada analysis model, shared by the files of
// the ac module (and open to tests): allocating, linking and freeing
// declaration and relation records, searching chains, long names, flags and
// properties, the run's id counter and the current unit's unknown entities.
// Every operation accepts null and then does nothing (or answers null).
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// A new declaration: origin source, the next id, fresh temporary data; name is taken over.
AcDeclEntity *ac_DeclEntityAlloc(int32_t kind, AcDeclEntity *parent, char *name);
AcDeclEntityTempData *ac_DeclEntityTempDataAlloc();
// Drops the profile-cache entry; withChildren frees the declared items first, recursively.
// Relation targets are never freed.
void ac_DeclEntityFree(AcDeclEntity *declaration, int withChildren);
void ac_DeclEntityTempDataFree(AcDeclEntityTempData *temp);
void ac_DeclMetricsFree(AcMetricRecord *metrics);

// A column outside 0 .. 32767 is stored as the nearest of the two.
AcDeclRef *ac_DeclRefAlloc(int32_t kind, AcDeclEntity *target, uint32_t line, int32_t column);
int16_t ac_ColumnStored(int32_t column);
void ac_DeclRefFree(AcDeclRef *ref, int freeTarget);  // freeTarget: ac_DeclEntityFree(target, 0) first
void ac_DeclRefListFree(AcDeclRefList *list, int freeTargets);
void ac_DeclRefAppend(AcDeclRefList **chain, AcDeclRef *ref);  // creates the chain on first use

// Appending to a declaration's chains; a null declaration frees the record (never its target).
void ac_DeclRelationAdd(AcDeclEntity *declaration, AcDeclRef *ref);  // notes an unknown target
void ac_DeclRelChildAdd(AcDeclEntity *declaration, AcDeclRef *ref);  // declared items
void ac_DeclRelRefsAdd(AcDeclEntity *declaration, AcDeclRef *ref);   // pending references; notes
// The first record with the code (after ref for Next) whose target has the kind (AC_ANY_KIND: any).
AcDeclRef *ac_DeclRelFind(AcDeclRefList *chain, int32_t code, int32_t kind);
AcDeclRef *ac_DeclRelFindNext(AcDeclRef *ref, int32_t code, int32_t kind);
AcDeclEntity *ac_DeclRelTarget(const AcDeclEntity *declaration, int32_t code);  // the first with the code
// A new relation from -> to at the position; nothing when either is null.
void ac_RelationTo(AcDeclEntity *from, int32_t code, AcDeclEntity *to, uint32_t line = 0, int32_t column = 0);

// A new dotted long name for a declaration called name inside parent (see ac_records.cpp).
char *ac_LongnameBuild(const AcDeclEntity *parent, const char *name);
// ac_DeclEntityAlloc with a copy of name and its long name inside parent, tagged with caller.
AcDeclEntity *ac_DeclNamedAlloc(int32_t kind, AcDeclEntity *parent, const char *name, const char *caller);
void ac_DeclFlagSet(AcDeclEntity *declaration, int bit);
void ac_DeclFlagClear(AcDeclEntity *declaration, int bit);
int ac_DeclFlagTest(const AcDeclEntity *declaration, int bit);  // 0 for null
// Appends copies of name and value to the properties; nothing without temporary data.
void acDeclPropertyAdd(AcDeclEntity *declaration, const char *name, const char *value);

void ac_IdCounterReset();  // the next declaration gets id 1

// The unknown entities (kind 83) that the current unit's relations and references target.
void ac_UnknownTableCreate();   // none is noted before
void ac_UnknownTableDestroy();  // forgets the entries (they are not owned)
void ac_UnknownEntityNote(AcDeclEntity *entity);  // once; nothing without a table
LsList *ac_UnknownEntitiesTake();  // a new plain list of the noted entities; the table is emptied
