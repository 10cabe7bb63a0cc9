// Storage layer of a database file: the 32-byte header ("qdb2", version,
// language, analysis time, compaction threshold, language flags, modification
// counter) and, behind it, a gap-free chain of blocks (1-byte used flag, 4-byte
// payload length, 1-byte type, payload). Integers in the file are big-endian
// (qdb/store/int_codec.h). Operations return the status codes of qdb/store/status.h.
// Readers hold a shared flock, a write an exclusive one. Every write into the
// file first checks and raises the header's modification counter, so a program
// with a stale view of the file writes nothing (DBChanged). Writes are ordered,
// and synced where the order matters, so that a process killed at any moment
// or a power loss leaves a file that opens with the old or the new content.
// The system calls are the disk layer's (qdb/store/disk.h).
#pragma once
#include <cstdint>

struct QdbStorage;
struct QdbStorageGroup;
struct QdbBlockCache;
struct QdbKeptBlock;

// Block types: the storage keeps them, the layers above give them meaning.
enum {
  QDB_S_BLOCK_FILE_RECORD = 1,
  QDB_S_BLOCK_SETTINGS = 2,
  QDB_S_BLOCK_ML_SETTINGS = 3,  // the multi-language project store
  QDB_S_BLOCK_ALTERNATE_FILE_RECORD = 4,
};

// One block of the file. Descriptors stay valid until their block is released
// or, for a free block, until a compaction.
struct QdbBlock {
  QdbStorage *storage;
  int64_t offset;    // of the 6-byte block header
  int used;          // 1 used, 0 free
  uint32_t length;   // payload bytes
  int type;          // QDB_S_BLOCK_*: what the layers above keep in it
  QdbBlock *next;    // ring in file order: the last block's next is the first
  QdbBlock *prev;
  int releasing;     // released by a grouped write: still on disk until its end, no longer listed
  uint32_t readMisses;  // reads outside the read-ahead window while reading only
  QdbKeptBlock *kept;   // its entry among the blocks kept whole while reading; null when not kept
};

struct QdbStorage {
  uint32_t modCounter;     // header value at open, raised by each write
  int readOnly;            // no write bit in the file's mode at open
  char *fileName;          // absolute, stored letter case (owned)
  uint32_t version;
  int language;            // a language code as read back; 0 in a multi-language file
  uint32_t languageFlags;  // language bits of a multi-language file
  int threshold;           // compaction threshold in percent
  uint32_t parseTime;      // analysis time, seconds since 1970
  int fd;
  int writeDepth;          // 0 open for reading, >= 1 open for writing
  QdbBlock *last;          // last block of the ring; null when there are none
  QdbBlock **usedBlocks;   // built by qdb_sBlockList, dropped on every ring change
  int32_t usedCount;
  uint8_t *readBuffer;     // owned; reused by every block read
  uint32_t readCapacity;   // bytes allocated for readBuffer
  int64_t windowStart;     // file offset of the bytes readBuffer holds while reading only
  uint32_t windowLength;   // 0: no window
  QdbBlockCache *kept;     // blocks read whole while reading only (owned); null: none yet
  uint32_t recordTypes;    // bit 1 << type for each block type that holds a file record
  int unsynced;            // writes since the last sync
  int freedUnsynced;       // space freed since the last sync: no store may reuse it before one
  QdbStorageGroup *group;  // publications and releases waiting for the commit; null when not grouped
  uint32_t freeMost;       // no free block of the ring is longer: a longer store appends without a search
  QdbBlock *firstFree;     // no free block comes before it in the ring; null: not known
};

// The header as read from a file.
struct QdbHeader {
  uint32_t version;
  int language;
  uint32_t parseTime;
  int threshold;
  uint32_t languageFlags;
  uint32_t modCounter;
};

// Sizes and the offsets of the header's fields.
enum {
  QDB_S_HEADER_SIZE = 32,
  QDB_S_BLOCK_HEADER_SIZE = 6,
  QDB_S_HEADER_VERSION = 4,      // 4 bytes
  QDB_S_HEADER_LANGUAGE = 8,     // 1 byte, qdb_sLanguageByte
  QDB_S_HEADER_PARSETIME = 9,    // 4 bytes
  QDB_S_HEADER_THRESHOLD = 13,   // 1 byte
  QDB_S_HEADER_FLAGS = 14,       // 4 bytes, language bits
  QDB_S_HEADER_COUNTER = 18,     // 4 bytes, the modification counter
};

// File and header.
// QDB_DB_UNABLE_OPEN (also for a null name, and at once for what is no regular
// file: qdb_ioLastErrorText says why), QDB_DB_CORRUPT or 0.
int qdb_sDbOpen(const char *fileName, QdbStorage **storage);
// QDB_DB_UNABLE_DELETE, QDB_DB_UNABLE_CREATE (also for a null name),
// QDB_DB_UNABLE_OPEN for an existing name that is no regular file, QDB_DB_UNABLE_WRITE or 0.
int qdb_sDbCreate(const char *fileName, uint32_t version, int language);
int qdb_sDbCreateML(const char *fileName, uint32_t version, uint32_t languageFlags);
int qdb_sDbFileClose(QdbStorage *storage);  // closes the file and frees the record
void qdb_sDbFree(QdbStorage *storage);
// Nestable; QDB_DB_CHANGED, QDB_DB_UNABLE_MODIFY or 0.
int qdb_sDbWriteBegin(QdbStorage *storage);
// The outermost end commits a group, compacts and reopens for reading.
int qdb_sDbWriteEnd(QdbStorage *storage);
int qdb_sDbWriting(QdbStorage *storage);  // 1 while open for writing
// Groups the rest of the outermost write: the blocks it stores are published,
// and the blocks it releases are freed, together at its end, with a few syncs
// for the whole write instead of some for each block. Until then a released
// block is no longer listed, but its room is not reused.
int qdb_sDbWriteGroup(QdbStorage *storage);
// Which block types hold file records (a mask of 1 << type): qdb_sDbCompactAll drops those.
void qdb_sDbRecordTypesSet(QdbStorage *storage, uint32_t typeMask);
int qdb_sDbModtimeCheck(QdbStorage *storage, int raise);
int qdb_sHeaderRead(int fd, QdbHeader *header);  // QDB_DB_CORRUPT on a short read or a bad magic
int qdb_sHeaderWrite(QdbStorage *storage, int newFile);
int qdb_sDbVersionSet(QdbStorage *storage, uint32_t version);  // setters: only while writing
int qdb_sDbParsetimeSet(QdbStorage *storage, uint32_t parseTime);
int qdb_sDbThresholdSet(QdbStorage *storage, int threshold);   // clamped to 0..100
int qdb_sDbCompact(QdbStorage *storage);     // when the used payload share is below the threshold
int qdb_sDbCompactAll(QdbStorage *storage);  // drops every block of the record types
int qdb_sLastStatus();  // status of the layer's last file read or write

// Accessors; a null storage gives 0, null, or -1 for the threshold.
const char *qdb_sDbFileName(QdbStorage *storage);
uint32_t qdb_sDbVersion(QdbStorage *storage);
int qdb_sDbLanguage(QdbStorage *storage);
uint32_t qdb_sDbLanguageFlags(QdbStorage *storage);
int qdb_sDbIsML(QdbStorage *storage);
int qdb_sDbReadOnly(QdbStorage *storage);
uint32_t qdb_sDbParsetime(QdbStorage *storage);
int qdb_sDbThreshold(QdbStorage *storage);
// File size, number of free blocks and used payload share in percent (any output may be null).
int qdb_sDbStats(QdbStorage *storage, int64_t *fileSize, int32_t *freeBlocks, int32_t *usedPercent);

// Blocks.
int qdb_sBlockStore(QdbStorage *storage, const void *payload, uint32_t length, int type,
                    QdbBlock **block);  // *block null when nothing was stored
int qdb_sBlockRelease(QdbBlock *block);
// *bytes points into the storage's buffers until its next block read; length 0 gives null.
int qdb_sBlockRead(QdbBlock *block, uint32_t offset, uint32_t length, const uint8_t **bytes);
// Blocks kept whole while only reading: the budget in bytes (48 MB unless set; the least recently used
// go first), whether a block is kept, and the bytes kept.
void qdb_sKeptBudgetSet(QdbStorage *storage, uint64_t bytes);
int qdb_sKept(QdbStorage *storage, QdbBlock *block);
uint64_t qdb_sKeptBytes(QdbStorage *storage);
int qdb_sBlockWrite(QdbBlock *block, uint32_t offset, uint32_t length, const void *bytes);
int qdb_sBlockWriteHeader(QdbBlock *block, const void *payload);  // payload may be null
int qdb_sBlockType(QdbBlock *block);
uint32_t qdb_sBlockSize(QdbBlock *block);
// The used blocks in file order (owned by the storage, valid until the ring changes).
int qdb_sBlockList(QdbStorage *storage, QdbBlock ***blocks, int32_t *count);
QdbBlock *qdb_sBlockAllocate();
void qdb_sBlockFree(QdbBlock *block);

// Language byte of the header for a language code, and back.
int qdb_sLanguageByte(int language);
int qdb_sLanguageFromByte(int byte);

void qdb_sDebugBind();  // binds the switch qdbs/open
// Test-only: end the process (_exit) right after the n-th write call into the
// file system from now on; 0 turns it off (the disk layer's fault point).
void qdb_sDebugKillAfter(int n);
