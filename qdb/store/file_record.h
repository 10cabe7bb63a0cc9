// The file record in memory: one per file-record block of the database, with
// the values of its record header and, once the record has been read
// (qdb/index/record.h), its file-entities, one per entity the file wrote. Stored
// references are handed out as QdbFReference lists.
#pragma once
#include <cstdint>

struct QdbDb;
struct QdbBlock;
struct QdbEntity;
struct LsList;
struct TblTable;
struct qdb_pFile;
struct QdbFile;

// One entity's piece in one file record. Texts live in the record's own strings.
struct QdbFEntity {
  QdbFile *file;
  QdbEntity *entity;   // null until the entity index merges it
  char *name;
  char *longName;      // null when it equals the name
  char *externalName;
  char *typeText;
  char *freetext;      // null without the record's freetext flag
  int32_t kind;
  uint32_t refFlags;   // union of the relation flags of its references' kinds
  QdbFEntity *parent;  // an entity of the same record, or null
};

// A reference as a file record stores it. A list ends with an all-zero entry.
struct QdbFReference {
  QdbFile *file;
  int32_t kind;
  QdbFEntity *entity;  // referred to
  QdbFEntity *origin;  // it goes out from
  int32_t line;
  int32_t column;
};

// An allocation that lives as long as its record; its bytes follow the link.
struct QdbFileString {
  QdbFileString *next;
};

struct QdbFile {
  QdbDb *database;
  qdb_pFile *projectFile;  // single-language project's entry, linked on first need
  QdbBlock *block;         // null for a record over bytes in memory
  char *storedName;        // owned
  char *absoluteName;      // owned
  LsList *libraries;
  int librariesLooked;     // 1 once the library list has been looked up
  int alternate;           // 1 for block type 4
  uint32_t modtime;        // 0 marks the file for re-analysis
  uint32_t parsetime;
  int32_t state;           // the project's analysis state of the file (0-6), set as the settings answer it
  int32_t language;        // from the record header, once read
  char **linkNames;        // by file-entity index; null until the first link name
  TblTable *nameTable;     // file-entities by name, built on first need
  // Record header values (valid once the record has been read).
  int32_t entityCount;
  int32_t referenceCount;
  int32_t extensionCount;
  int32_t inactiveCount;
  int32_t metricCount;
  int freetext;            // 1: entity records carry a fifth string field
  uint32_t commentSize;
  uint32_t linknameSize;
  uint32_t macroSize;
  uint32_t poolSize;
  int kindWidth;
  int extensionWidth;
  int lineWidth;
  int columnWidth;
  int refCountWidth;
  int flagsWidth;
  uint32_t entityKindBase;
  uint32_t referenceKindBase;
  QdbFileString *ownedStrings;  // pool copy, link names, absolute and lower-case names
  QdbFEntity *fentities;        // entityCount of them; null until read
  QdbFEntity *ownFEntity;       // the first, once in the entity index
  QdbFile *next;                // ring of the database's records
  QdbFile *previous;            // the ring backwards, so that a replaced record leaves it at once
  uint32_t headerOffset;        // of the record header: 13 + stored name length
  uint32_t byteCount;
  const uint8_t *bytes;         // payload held in memory (no block); the caller's
};
