// The AL parameter-profile cache: the profile text of a subprogram declaration,
// kept by declaration id so that a profile asked for again is not rebuilt. It
// sits below the model's records because freeing a declaration must drop its
// entry (its id would otherwise answer for a later declaration's profile).
// alInit and al_Finish (al_store.h) make and end it.
#pragma once

#include "ada/library/ac_types.h"

void al_ProfileCacheCreate();   // when none exists
void al_ProfileCacheDestroy();  // frees every cached text; null afterwards
// Key: the declaration (by id); data: an owned text. Null outside alInit .. al_Finish.
HshTable *al_ProfileCache();
void alProfileForget(AcDeclEntity *declaration);  // drops its entry, freeing the text

// Declarations as keys of hash tables, by id: 0 equal, 1 smaller, 2 larger; id modulo the bucket count.
int al_CBProfileCompare(const void *key, const void *storedKey, void *user);
int32_t al_CBProfileHash(const void *key, void *user, int32_t bucketCount);
