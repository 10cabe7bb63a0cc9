// Symbol tables: ordered maps from untyped keys to untyped data, kept as AVL
// trees under a compare callback (texts by default). Operations set one
// process-wide last status (0, SYM_NOT_FOUND or SYM_DUPLICATE); symCount and
// symStatus leave it alone. A table owns its entries only through its free
// callback, which is called whenever the table disposes of an entry.
#pragma once
#include <cstdint>

enum { SYM_NOT_FOUND = 100, SYM_DUPLICATE = 101 };
enum { SYM_LEFT_HIGH = 0, SYM_EVEN = 1, SYM_RIGHT_HIGH = 2 };  // SymElement balance

// 0 when equal, 1 when a sorts before b, 2 when after.
using SymCompare = int (*)(const void *a, const void *b);
using SymFree = void (*)(void *key, void *data);
using SymVisit = void (*)(void *key, void *data);
using SymVisitUser = void (*)(void *key, void *data, void *user);

struct SymElement {
  void *key;
  void *data;
  int16_t balance;  // SYM_LEFT_HIGH, SYM_EVEN or SYM_RIGHT_HIGH
  SymElement *left;
  SymElement *right;
};

struct SymTable {
  int32_t count;
  SymElement *root;
  SymCompare compare;
  SymFree free;  // or null
};

SymTable *symNew();  // symCBCompare, no free callback
void symCreate(SymTable **table);
SymTable *symCBNew(SymFree free);
void symCBCreate(SymTable **table, SymFree free);
SymTable *symCMPNew(SymCompare compare, SymFree free);
void symCMPCreate(SymTable **table, SymCompare compare, SymFree free);

int symInsert(SymTable *table, void *key, void *data);  // SYM_DUPLICATE leaves key and data with the caller
int symAdd(SymTable *table, void *key, void *data);     // SYM_DUPLICATE frees key and data (free callback)
int symLookup(SymTable *table, const void *key, void **data);  // data may be null; untouched on SYM_NOT_FOUND
int symReplace(SymTable *table, const void *key, void *data);  // old data to free(null, old)
int symRemove(SymTable *table, const void *key);
int symCBRemove(SymTable *table, const void *key, SymFree free);  // free may be null
int32_t symCount(const SymTable *table);  // 0 for null
void symVisit(SymTable *table, SymVisit visit);  // in key order
void symVisitUser(SymTable *table, SymVisitUser visit, void *user);
SymTable *symCopy(const SymTable *table);  // shares keys and data; no free callback
void symDestroy(SymTable *table);          // null allowed; free callback in key order
void symCBDestroy(SymTable *table, SymFree free);

int symStatus();
void symStatusClear();

int symCBCompare(const void *a, const void *b);  // strCmp; null sorts first
int symCBCompareNoCase(const void *a, const void *b);  // strICmp
int symCBComparePointer(const void *a, const void *b);  // by address
void symCBFree(void *key, void *data);      // memFree of both
void symCBFreeKey(void *key, void *data);   // memFree of the key
void symCBFreeData(void *key, void *data);  // memFree of the data
