// Kinds and kind filters: every entity and reference of a database has a kind
// id; its names, inverse and category come from the process-wide registry, and
// filter texts ("c function ~static, c macro functional") select sets of kinds.
// Filters are parsed once per distinct text and cached for the process.
// Returned names are the registry's static texts.
#pragma once
#include <cstdint>

#include "qdb/store/language.h"

// A shared, reference-counted list of kind ids. A null list means "no restriction".
struct QdbKindList {
  int32_t references;
  int32_t count;
  int32_t *ids;           // owned
  const void *cacheSet;  // a list the filter cache holds: the cache's bit set of it, for quick tests; else null
};

// A new reference to the filter's cached list (builds the registry first);
// null for a null text or when no kind matches. Drop it with qdbKindListFree.
QdbKindList *qdbKindParse(const char *filter);
int qdbKindCheck(int32_t kind, const char *filter);  // 0 also when the filter matches nothing

int qdbKindListCheck(int32_t kind, const QdbKindList *list);   // same as qdbKindListMember
int qdbKindListMember(int32_t kind, const QdbKindList *list);  // 1 for a null list
// Appends the id, creating the list for a null handle and copying a shared one first.
void qdbKindList(int32_t kind, QdbKindList **list);
QdbKindList *qdbKindListCopy(QdbKindList *list);  // one more reference to the same list
void qdbKindListFree(QdbKindList *list);          // drops one reference; null ignored
int qdbKindListOverlap(const QdbKindList *a, const QdbKindList *b);  // 1 when either is null

const char *qdbKindNameLong(int32_t kind);  // null for an id no kind has
const char *qdbKindName(int32_t kind);      // the short name
int32_t qdbKindInverse(int32_t kind);       // 0 for entity kinds
int32_t qdbKindCategory(int32_t kind);      // 0 for reference kinds
int qdbKindIsFile(int32_t kind);            // the flag's bit, or 0
int qdbKindIsUnknown(int32_t kind);
int qdbKindIsUnresolved(int32_t kind);
int qdbKindLanguage(int32_t kind);  // QDB_LANG_* bit from the id ranges alone, 0 outside them
