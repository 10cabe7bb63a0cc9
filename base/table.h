// Threaded tables: ordered key/data tables (maps) or key sets, stored as AVL
// trees whose nodes are also linked in key order, with a cursor. Keys and data
// are untyped; the table owns only its nodes, and the free callback decides
// what else it releases (called for every key and data the table discards).
// Every operation answers one of the status codes below.
// Every successful insertion makes the new node current; deletions clear the cursor;
// lookups and rejected duplicates leave it alone.
#pragma once
#include <cstdint>

enum {
  TBL_OK = 0,
  TBL_NO_CURRENT = 100,  // no current node, or a bad cursor request
  TBL_DUPLICATE = 101,   // the key is present already
  TBL_NOT_FOUND = 102,
  TBL_END = 103,         // the cursor ran off the table
  TBL_NULL_TABLE = 104,
};

// -1 when a sorts before b, 0 for the same key, 1 when a sorts after b.
using TblCompare = int (*)(const void *a, const void *b);
using TblFree = void (*)(void *key, void *data);  // data is null in a set
using TblVisitFunction = void (*)(void *key, void *data, void *user);
using TblForEachFunction = void (*)(void *key, void *data);

struct TblNode {
  void *key;
  uint8_t balance;  // 0 left subtree higher, 1 even, 2 right subtree higher
  TblNode *left, *right;
  TblNode *previous, *next;  // key order
  void *data;                // allocated in the nodes of a map only
};

struct TblTable {
  int hasData;  // 0: a set of keys
  int32_t count;
  TblNode *root;
  TblNode *current;
  TblNode *first, *last;
  TblCompare compare;
  TblFree free;  // or null
};

enum { TBL_FIRST = -1, TBL_LAST = -2, TBL_NEXT = -3, TBL_PREVIOUS = -4 };  // tblSetCurrent requests

// Texts compared by strCmp, strCmpNoCase, strDictCmp or strICmp; Stable ones
// order equal texts by address, so equal texts at different addresses are distinct.
int tblCBCompare(const void *a, const void *b);
int tblCBCompareStable(const void *a, const void *b);
int tblCBCompareNoCase(const void *a, const void *b);
int tblCBCompareNoCaseStable(const void *a, const void *b);
int tblCBCompareDict(const void *a, const void *b);
int tblCBCompareDictStable(const void *a, const void *b);
int tblCBCompareICase(const void *a, const void *b);
int tblCBCompareICaseStable(const void *a, const void *b);
int tblCBComparePointer(const void *a, const void *b);  // addresses as unsigned words

void tblCBFree(void *key, void *data);      // memFree of both
void tblCBFreeData(void *key, void *data);  // memFree of the data
void tblCBFreeKey(void *key, void *data);   // memFree of the key

TblTable *tbl_CreateTable(int hasData, TblCompare compare, TblFree free);
TblTable *tblCreate(int hasData, TblCompare compare, TblFree free);  // null compare: tblCBCompare
TblTable *tblNew();  // map, tblCBCompare, no free callback
TblTable *tblSetFree(TblTable *table, TblFree free);

int tblInsert(TblTable *table, void *key, void *data);  // 0, or TBL_DUPLICATE and nothing changed
int tblAdd(TblTable *table, void *key, void *data);     // as tblInsert; on TBL_DUPLICATE frees key and data
// Inserts, or frees the stored key and data and keeps the new ones in that node.
void tblReplace(TblTable *table, void *key, void *data);
int tblLookup(TblTable *table, const void *key, void **data);  // 0, or TBL_NOT_FOUND (null table too)
void *tblFind(TblTable *table, const void *key);
// Searches with compare (null: the table's); found: current, 0; else no current node, TBL_NOT_FOUND.
int tblSeek(TblTable *table, const void *key, void **data, TblCompare compare);
int tblDelete(TblTable *table, const void *key);  // frees key and data; 0, TBL_NOT_FOUND, or TBL_NULL_TABLE
// 0 and the old key freed; TBL_NOT_FOUND old key absent; TBL_DUPLICATE new key present (nothing changed).
int tblRename(TblTable *table, const void *oldKey, void *newKey);
int tblDataReplace(TblTable *table, const void *key, void *data);  // frees (null, old data)
int tblDataSet(TblTable *table, const void *key, void *data);      // frees nothing

int tblCurrent(TblTable *table, void **key, void **data);  // 0, TBL_NO_CURRENT no current, TBL_NULL_TABLE
void *tblCurrentKey(TblTable *table);
void *tblCurrentData(TblTable *table);
void tblCurrentDataSet(TblTable *table, void *data);  // frees (null, old data)
int tblSetCurrent(TblTable *table, int request);      // TBL_FIRST ... TBL_PREVIOUS
int tblNext(TblTable *table);      // 0; TBL_END and no current node at the end or without one
int tblPrevious(TblTable *table);  // 0; TBL_END likewise
int32_t tblCount(TblTable *table);

// Key order, the node current during its call; the cursor ends null.
void tblVisit(TblTable *table, TblVisitFunction function, void *user);
void tblForEach(TblTable *table, TblForEachFunction function);
TblTable *tblCopy(TblTable *table);  // shares keys and data; no free callback
// Reorders under the new compare (null: tblCBCompare); keys that now collide are freed.
TblTable *tblSetCompare(TblTable *table, TblCompare compare);
// Moves the smaller table (b on a tie) into the other, its duplicates to its free callback.
void tblMerge(TblTable *a, TblTable *b, TblTable **result);
void tblDestroy(TblTable *table);  // frees every key and data in key order
