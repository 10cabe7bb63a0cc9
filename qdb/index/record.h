// File-record codec: the encoder that turns a written file into the payload of
// one file-record block, and the readers that fill the in-memory file record
// from such a payload and hand out its references, metric values, inactive
// ranges, extension pairs and the raw comment and macro sections. Readers
// check every count, width, index and offset against the payload: a record
// that does not fit gives DBCorrupt (4), never a crash. Statuses: qdb/store/status.h.
#pragma once
#include <cstdint>

struct QdbWFile;
struct QdbFile;
struct QdbFEntity;
struct QdbFReference;
struct QdbBlock;
struct QdbDb;
struct QdbMetric;

enum { QDB_R_FIXED_SIZE = 12, QDB_R_HEADER_SIZE = 52 };  // fixed part before the name; record header

// Encoding. The payload is new (memFree, "qdb_rWriteFile"); the file's macro table is consumed.
int qdb_rWriteFile(QdbWFile *file, uint8_t **payload, uint32_t *length);  // 0, or QDB_DB_UNABLE_WRITE above 4 GB
// The comment and link-name sections alone (new buffers, null and 0 when empty).
void qdb_rEncodeComment(QdbWFile *file, uint8_t **section, uint32_t *size);
void qdb_rEncodeLinkname(QdbWFile *file, uint8_t **section, uint32_t *size);
// Where a fixed-part time lives and its bytes, for a rewrite in place.
void qdb_rEncodeModtime(uint32_t time, uint32_t *offset, int *width, uint8_t bytes[4]);
void qdb_rEncodeParsetime(uint32_t time, uint32_t *offset, int *width, uint8_t bytes[4]);

// Records. A new record from a block's fixed part (name, times); the readers go through the block.
int qdb_rReadFileHead(QdbBlock *block, QdbDb *database, QdbFile **file);
// The same over a payload in memory, which must outlive the record.
int qdb_rReadFileHeadBytes(const uint8_t *payload, uint32_t length, QdbFile **file);
void qdb_rFileRelease(QdbFile *file);  // frees what qdb_rReadFile put into the record
void qdb_rFileFree(QdbFile *file);     // frees a record made by qdb_rReadFileHead(Bytes); null allowed
// A range of the record's payload: *bytes is valid until the next read of the same file.
int qdb_rReadRange(QdbFile *file, uint32_t offset, uint32_t length, const uint8_t **bytes);

// Reading.
int qdb_rReadFile(QdbFile *file);  // header, pool, file-entities, link names; a failure leaves none
// New lists (memFree) ending in an all-zero entry; the record is read first when needed.
int qdb_rReadEntityRefs(QdbFEntity *fentity, QdbFReference **list, int32_t *count);
// The first reference of the file-entity whose kind the filter selects, found without reading the
// rest; *hit 0 when there is none.
int qdb_rFindEntityRef(QdbFEntity *fentity, const char *filter, QdbFReference *found, int *hit);
int qdb_rReadFileRefs(QdbFile *file, int32_t line, int32_t column, QdbFReference **list, int32_t *count);
// New arrays (memFree) of first and last lines; null arrays when there are no ranges.
int qdb_rReadLineActiveList(QdbFEntity *fentity, int32_t **first, int32_t **last, int32_t *count);
int qdb_rReadLineActive(QdbFEntity *fentity, int32_t line);  // 1 outside every range (also on a failure)
// New zero-terminated arrays (memFree); null arrays when there are no pairs.
int qdb_rReadExtList(QdbFile *file, int32_t **first, int32_t **second, int32_t *count);
int qdb_rReadMetric(QdbFEntity *fentity, QdbMetric *metric, int32_t *value);  // 0 outside the kind's class
int qdb_rReadFlags(QdbFEntity *fentity, uint32_t *flags);
int qdb_rCommentSection(QdbFile *file, uint32_t *offset, uint32_t *size);  // offset in the payload
int qdb_rMacroSection(QdbFile *file, uint8_t **bytes, uint32_t *size);     // new copy (memFree), null when empty
