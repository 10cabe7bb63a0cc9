// The two records the index and its name builders share with the file layer:
// an entity of the entity index, and the open database's file layer. They
// sit below both, so that the entity index, which the file layer fills, reads
// the open database without the file layer's operations, and the names built
// from one file-entity need none of the index's.
#pragma once
#include <cstdint>

struct QdbStorage;
struct QdbBlock;
struct QdbFile;
struct QdbFEntity;
struct TblTable;

// An entity of the index (qdb/index/entity.h): its ids are positions in the
// entity array, its file-entities those of every record that has it.
struct QdbEntity {
  int32_t id;               // 1-based position in the entity array
  int32_t fentityCount;
  QdbFEntity **fentities;   // the primary file-entity first
  QdbEntity *ringNext;      // next entity of the same resolve name; itself when alone
};

// The file layer of the open database (qdb/index/file_table.h).
struct QdbDb {
  QdbStorage *storage;
  int indexBuilt;          // the entity index has been built from the records
  int updating;            // an update is in progress
  int64_t updateBegan;     // when the outermost update began, seconds since 1970
  QdbFile *last;           // most recently added record; its next is the oldest
  int32_t count;
  TblTable *byStored;      // stored name -> record
  TblTable *byAbsolute;    // absolute name -> record
  QdbBlock **stale;        // blocks of superseded records, released by the next update
  int32_t staleCount;
};
