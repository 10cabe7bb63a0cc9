// The database head: the process-wide record that holds the open database
// and the entity index built over it. One static head serves the programs.
#pragma once
#include <cstdint>

#include "qdb/store/language.h"  // qdb_LanguageMask, which the head's users turn codes with

struct QdbDb;
struct QdbEntity;
struct TblTable;

struct QdbHead {
  QdbDb *db;                // the open database, or null
  int32_t displayAda;       // display case per language, 0 when never set
  int32_t displayFortran;
  int32_t displayJovial;
  int32_t displayPascal;
  int32_t lastId;           // last id handed out
  int indexing;             // 1 while the index is maintained
  TblTable *overloads;      // long name -> list of unique names; made on first use
  QdbEntity **entities;     // one slot past the last entity is always null
  int32_t capacity;
  int32_t count;
  TblTable *names;          // resolve name -> ring head; made on first use
  char *fileName;           // the name the open was given (owned)
  int (*msgCallback)(const char *text, float fraction);  // progress; nonzero cancels
  int (*abortCallback)();   // asked by the abort poll
};

QdbHead *qdb_dbCurrent();  // the static head

