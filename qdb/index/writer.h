// Writer interface: the analysers hand each analysed source file to the open
// database through it. A file is begun, its entities, references (each written
// with its inverse), metric values, freetext fields, link names, inactive
// ranges and macro expansions are kept in memory, and ending the file encodes
// them as one file record that replaces the file's previous one. A file begun
// while another is current stacks on it. Statuses: qdb/store/status.h.
#pragma once
#include <cstdint>

struct QdbWFile;
struct QdbWEntity;
struct QdbMetric;

// Freetext field codes (tags A, i, I, P, R, T, a1..a7).
enum {
  QDB_FREETEXT_ALLOW_EXCEPTIONS = 1,
  QDB_FREETEXT_INIT_VALUE = 2,
  QDB_FREETEXT_INLINE = 3,
  QDB_FREETEXT_PARAMETERS = 4,
  QDB_FREETEXT_PRIORITY = 5,
  QDB_FREETEXT_THROW_EXCEPTIONS = 6,
  QDB_FREETEXT_ATTR_ARRAY_COMPONENT_SIZE = 7,
  QDB_FREETEXT_ATTR_ARRAY_INDEX_RANGES = 8,
  QDB_FREETEXT_ATTR_COMPONENT_FIRST_BIT = 9,
  QDB_FREETEXT_ATTR_COMPONENT_LAST_BIT = 10,
  QDB_FREETEXT_ATTR_COMPONENT_POSITION = 11,
  QDB_FREETEXT_ATTR_RECORD_ALIGNMENT = 12,
  QDB_FREETEXT_ATTR_TYPE_SIZE = 13,
};

// The file's own entity (id 0) of a new current file.
QdbWEntity *qdbWriteFileBegin(const char *path, const char *externalName, int32_t fileKind, int language);
// The same for a record of block type 4: the path is kept as given, the entity gets the name.
QdbWEntity *qdbWriteFileBeginAlternate(const char *name, const char *path, int32_t fileKind, int language);
// A new entity of the current file (any string may be null); null when no file is current.
QdbWEntity *qdbWriteEntity(const char *name, const char *longName, const char *externalName, const char *typeText,
                           int32_t kind, QdbWEntity *parent);
// A reference and its inverse; the parameter entity and position only show in the trace.
void qdbWriteReference(QdbWEntity *entity, QdbWEntity *other, int32_t kind, int32_t line, int32_t column,
                       QdbWEntity *parameter, int32_t parameterPosition);
void qdbWriteMetric(QdbWEntity *entity, QdbMetric *metric, int32_t value);  // ignored outside the kind's class
void qdbWriteFreetext(QdbWEntity *entity, int code, const char *value);   // codes 1..13, others ignored
void qdbWriteLinkname(QdbWEntity *entity, const char *linkName);          // sets or replaces it
void qdbWriteInactive(int32_t firstLine, int32_t lastLine);
void qdbWriteExtension(int32_t first, int32_t second);  // first 0..255, else ignored
void qdbWriteMacroExpansion(const char *name, const char *text, int32_t line, int32_t column);
// Stores the current file and frees it: 0 with no file begun; 9 outside an update or with no database.
int qdbWriteFileEnd();
int qdbWriteFileEndAlternate();
void qdbWriteCommentAssociation(int on);  // for every file begun afterwards

QdbWFile *qdb_wfileCurrent();                  // null when no file is being written
QdbWEntity *qdb_wfileFirst(QdbWFile *file);    // the file's own entity
const char *qdb_wfilePath(QdbWFile *file);
const char *qdb_wEntityString(QdbWFile *file, uint32_t offset);  // a pool string, null for 0
