// The disk layer of the database file: every system call the storage makes on
// the file and its folder (open and lock, read, write, truncate, sync, create,
// rename, remove). It refuses anything but a regular file without blocking on
// it, keeps the error of the last failing call, and has the one fault point
// the tests drive: the write-done point after each call that changes the file
// system, where a test can end the process (kill tests) or which it can record
// (power-loss tests). It knows nothing of what the file holds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum { QDB_IO_WRITE = 1, QDB_IO_EXCLUSIVE = 2 };
// Opens a regular file for reading (and writing with QDB_IO_WRITE) under a
// shared lock (no other program may update it) or an exclusive one
// (QDB_IO_EXCLUSIVE: no other program has it open), taken without waiting.
// -1 with the error kept (EWOULDBLOCK: locked by another); a FIFO, a device or a
// folder is refused at once.
int qdb_ioOpen(const char *name, int how);
int qdb_ioOpenShared(const char *name);  // qdb_ioOpen(name, 0)
// The same open file again, read-only and shared-locked, or -1 (no path is involved).
int qdb_ioReopenShared(int fd);
void qdb_ioClose(int fd);
void qdb_ioLockShared(int fd);  // turns the exclusive lock into a shared one in place
int qdb_ioTryLockExclusive(int fd);  // 1 when taken without waiting
// Creates a regular file that must not exist yet; the handle is open for
// reading and writing, or -1.
int qdb_ioCreate(const char *name);
// Creates "<pattern>XXXXXX" beside the database; the pattern receives the name. -1 on failure.
int qdb_ioCreateTemp(std::string *pattern);

// 0 on success, -1 on failure (a short read too).
int qdb_ioRead(int fd, int64_t offset, void *buffer, uint64_t size);
int qdb_ioWrite(int fd, int64_t offset, const void *buffer, uint64_t size);
// One write of a head and a body that follows it, as qdb_ioWrite of the two joined.
int qdb_ioWriteJoined(int fd, int64_t offset, const void *head, uint64_t headSize, const void *body,
                      uint64_t bodySize);
int qdb_ioTruncate(int fd, int64_t length);
int64_t qdb_ioSize(int fd);  // -1 on failure
int qdb_ioSameFile(int fd, const char *name);  // 1 when the path names the open file
int qdb_ioMode(int fd, uint32_t *mode);        // 0 and the permission bits
int qdb_ioChmod(int fd, uint32_t mode);
int qdb_ioRename(const char *from, const char *to);
int qdb_ioRemove(const char *name);

// Makes what was written to the file durable (data before what publishes it).
int qdb_ioSync(int fd);
// Makes the names in the folder of a file durable (after a rename or a removal).
int qdb_ioSyncFolder(const char *fileName);

int qdb_ioLastError();              // errno of the last failing call; 0 none
const char *qdb_ioLastErrorText();  // "not a regular file" or the system's text

// Test-only: end the process (_exit 86) right after the n-th change to the file
// system from now on; 0 turns it off. DEBUG_qdbs_killafter=n sets it too.
void qdb_ioKillAfter(int n);

// Test-only: every change to the file system and every sync, in order, as it
// happens, so that a test can replay any subset that a power loss could have kept.
struct QdbIoChange {
  enum Kind { Write, Truncate, Create, Rename, Remove, Sync, SyncFolder } kind;
  uint64_t file;               // the inode written, truncated, created or synced
  std::string name, to;        // a created, renamed or removed name; the folder synced
  int64_t offset;              // of a write; the length of a truncation
  std::vector<uint8_t> bytes;  // of a write
};
void qdb_ioRecord(std::vector<QdbIoChange> *changes);  // null stops recording
