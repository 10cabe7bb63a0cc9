// The block store of the database file: header, block chain, first-fit block
// allocation with split and merge, and compaction. It knows nothing of what the
// blocks hold except their type byte; the file layer above keeps one block per
// analysed source file and says which types those are. The system calls are
// the disk layer's.
//
// Crash safety without changing the format: every single write leaves a chain
// that parses. A store into a free block writes the payload first and the
// block's header last; an append writes the block as free and then sets its used
// byte, and an open ignores a free tail cut short (an interrupted append) until
// the next write begin truncates it; a release is one header write or one
// truncation; a compaction writes a new file beside the database and renames it
// over it. A killed process keeps what it wrote to the page cache; a power loss
// may keep any part of what was written since the last sync, so the syncs order
// what matters: a payload before the header that publishes it, a publication
// before the release of what it replaces, a release before its room is reused,
// the compacted file before its rename, and the folder after it. A grouped
// write (an update) publishes and releases all its blocks at its end, so that
// it syncs a few times in all.
#include "qdb/store/storage.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstddef>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/debug.h"
#include "base/file.h"
#include "base/mem.h"
#include "qdb/store/disk.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"

// What a grouped write has stored but not yet published, and released but not yet freed.
struct QdbStorageGroup {
  struct Unpublished {
    QdbBlock *block;
    bool appended;  // its header is on the disk, but for the used byte
  };
  std::vector<Unpublished> unpublished;  // in the ring, used in memory, free on disk
  std::vector<QdbBlock *> releasing;     // in the ring and on disk, no longer listed
  QdbBlock *umbrella = nullptr;          // the first appended block, whose header hides the rest
};

namespace {

const char kMagic[4] = {'q', 'd', 'b', '2'};
const char kCompactSuffix[] = ".compact-";  // + the six characters mkstemp fills in
const uint32_t kReadAhead = 8 * 1024;      // bytes of a block read at once while only reading
const uint32_t kBlockCacheMost = 4 * 1024 * 1024;  // largest block kept whole while only reading
const uint64_t kBlockCacheBudget = 48 * 1024 * 1024;  // bytes of all blocks kept whole, least recent out first

int lastStatus = QDB_OK;
int traceOpen = 0;

int setStatus(int status) {
  lastStatus = status;
  return status;
}

int ioRead(int fd, int64_t offset, void *buffer, uint64_t size) {
  return setStatus(qdb_ioRead(fd, offset, buffer, size) == 0 ? QDB_OK : QDB_DB_CORRUPT);
}

// A write that fails (a full disk) leaves the file as the last update ended: unwritable, not corrupt.
int ioWrite(int fd, int64_t offset, const void *buffer, uint64_t size) {
  return setStatus(qdb_ioWrite(fd, offset, buffer, size) == 0 ? QDB_OK : QDB_DB_UNABLE_WRITE);
}

int64_t fileSize(int fd) { return qdb_ioSize(fd); }

void put4(uint8_t *p, uint32_t value) { qdb_sIntEncode(p, value, 4); }

// Every write of bytes into the file goes through here: counter check first. A body, when given, follows
// the bytes in the same write.
int checkedWrite(QdbStorage *s, int64_t offset, const void *bytes, uint64_t size, const void *body = nullptr,
                 uint64_t bodySize = 0) {
  int status = qdb_sDbModtimeCheck(s, 1);
  if (status != QDB_OK) return status;
  s->unsynced = 1;
  return setStatus(qdb_ioWriteJoined(s->fd, offset, bytes, size, body, bodySize) == 0 ? QDB_OK
                                                                                        : QDB_DB_UNABLE_WRITE);
}

int checkedTruncate(QdbStorage *s, int64_t length) {
  int status = qdb_sDbModtimeCheck(s, 1);
  if (status != QDB_OK) return status;
  s->unsynced = 1;
  s->freedUnsynced = 1;
  return setStatus(qdb_ioTruncate(s->fd, length) == 0 ? QDB_OK : QDB_DB_UNABLE_WRITE);
}

// A barrier: what was written so far is on the disk before anything written after it.
int syncWrites(QdbStorage *s) {
  if (!s->unsynced) return QDB_OK;
  if (qdb_ioSync(s->fd) != 0) return setStatus(QDB_DB_UNABLE_WRITE);
  s->unsynced = 0;
  s->freedUnsynced = 0;
  return QDB_OK;
}

// Room freed since the last sync may come back used after a power loss: sync before reusing any.
int syncFreed(QdbStorage *s) { return s->freedUnsynced ? syncWrites(s) : QDB_OK; }

void encodeBlockHeader(uint8_t *h, int used, uint32_t length, int type) {
  h[0] = uint8_t(used);
  put4(h + 1, length);
  h[5] = uint8_t(type);
}

int writeBlockHeader(QdbBlock *b) {
  uint8_t h[QDB_S_BLOCK_HEADER_SIZE];
  encodeBlockHeader(h, b->used, b->length, b->type);
  return checkedWrite(b->storage, b->offset, h, sizeof h);
}

void dropUsedList(QdbStorage *s) {
  memFree(s->usedBlocks, "qdb_sBlockList");
  s->usedBlocks = nullptr;
  s->usedCount = 0;
}

QdbBlock *firstBlock(QdbStorage *s) { return s->last ? s->last->next : nullptr; }

int64_t blockEnd(const QdbBlock *b) { return b->offset + QDB_S_BLOCK_HEADER_SIZE + int64_t(b->length); }

int64_t chainEnd(QdbStorage *s) { return s->last ? blockEnd(s->last) : int64_t(QDB_S_HEADER_SIZE); }

void ringAppend(QdbStorage *s, QdbBlock *b) {
  if (!s->last) {
    b->next = b->prev = b;
  } else {
    b->prev = s->last;
    b->next = s->last->next;
    s->last->next->prev = b;
    s->last->next = b;
  }
  s->last = b;
}

void ringInsertAfter(QdbStorage *s, QdbBlock *at, QdbBlock *b) {
  b->prev = at;
  b->next = at->next;
  at->next->prev = b;
  at->next = b;
  if (s->last == at) s->last = b;
}

}  // namespace

// Blocks read whole while only reading. Queries that go from entity to entity
// visit the records of many files in turn (an entity's references lie in every
// file that names it), so more than one record is kept.
struct QdbKeptBlock {
  uint8_t *bytes;
  uint32_t length;
  std::list<QdbBlock *>::iterator use;  // its place in the order of use
};

struct QdbBlockCache {
  using Kept = QdbKeptBlock;
  std::unordered_map<QdbBlock *, Kept> blocks;  // each block points at its entry
  std::list<QdbBlock *> used;  // most recently used first: touching and dropping cost the same for any count
  QdbBlock *recent = nullptr;  // the last block served, looked at first
  const uint8_t *recentBytes = nullptr;
  uint64_t total = 0;  // bytes kept
  uint64_t budget = kBlockCacheBudget;

  const uint8_t *find(QdbBlock *block) {
    if (block == recent) return recentBytes;
    Kept *kept = block->kept;
    if (!kept) return nullptr;
    used.splice(used.begin(), used, kept->use);
    recent = block;
    recentBytes = kept->bytes;
    return recentBytes;
  }
  // Room for a block of the length: the least recently used go.
  void makeRoom(uint32_t length) {
    while (!used.empty() && total + length > budget) forget(blocks.find(used.back()));
  }
  void keep(QdbBlock *block, uint8_t *bytes) {
    used.push_front(block);
    Kept &kept = blocks[block];
    kept = {bytes, block->length, used.begin()};
    block->kept = &kept;
    total += block->length;
    recent = block;
    recentBytes = bytes;
  }
  void forget(std::unordered_map<QdbBlock *, Kept>::iterator it) {
    if (it->first == recent) recent = nullptr;
    it->first->kept = nullptr;
    total -= it->second.length;
    memFree(it->second.bytes, "qdb_sBlockRead");
    used.erase(it->second.use);
    blocks.erase(it);
  }
  void clear() {
    while (!blocks.empty()) forget(blocks.begin());
  }
  ~QdbBlockCache() { clear(); }
};

namespace {

// Forgets what was read of the file: it may be rewritten, or a block freed.
void dropReadCaches(QdbStorage *s) {
  s->windowLength = 0;
  if (s->kept) s->kept->clear();
}

void ringRemove(QdbStorage *s, QdbBlock *b) {
  s->windowLength = 0;  // the window may hold its bytes
  if (s->firstFree == b) s->firstFree = nullptr;
  if (s->kept && b->kept) s->kept->forget(s->kept->blocks.find(b));
  if (b->next == b) {
    s->last = nullptr;
  } else {
    b->prev->next = b->next;
    b->next->prev = b->prev;
    if (s->last == b) s->last = b->prev;
  }
  qdb_sBlockFree(b);
}

// A block of the ring has become free, or a free one longer.
void freed(QdbBlock *b) {
  QdbStorage *s = b->storage;
  if (b->length > s->freeMost) s->freeMost = b->length;
  if (s->firstFree && b->offset < s->firstFree->offset) s->firstFree = b;
}

QdbBlock *newBlock(QdbStorage *s, int64_t offset, int used, uint32_t length, int type) {
  QdbBlock *b = qdb_sBlockAllocate();
  b->storage = s;
  b->offset = offset;
  b->used = used;
  b->length = length;
  b->type = type;
  return b;
}

// Reads the block chain. A free block or a header cut short at the end of the
// file is an interrupted append and ends the chain; anything else that does not
// fit is corrupt.
int loadBlocks(QdbStorage *s) {
  int64_t size = fileSize(s->fd);
  if (size < 0) return setStatus(QDB_DB_CORRUPT);
  int64_t position = QDB_S_HEADER_SIZE;
  while (position < size) {
    if (size - position < QDB_S_BLOCK_HEADER_SIZE) break;
    uint8_t h[QDB_S_BLOCK_HEADER_SIZE];
    if (ioRead(s->fd, position, h, sizeof h) != QDB_OK) return QDB_DB_CORRUPT;
    uint32_t length = qdb_sIntDecode(h + 1, 4);
    if (h[0] > 1) return setStatus(QDB_DB_CORRUPT);
    int64_t end = position + QDB_S_BLOCK_HEADER_SIZE + int64_t(length);
    if (end > size) {
      if (h[0] == 0) break;
      return setStatus(QDB_DB_CORRUPT);
    }
    QdbBlock *b = newBlock(s, position, h[0], length, h[5]);
    ringAppend(s, b);
    if (!b->used) freed(b);
    position = end;
  }
  return setStatus(QDB_OK);
}

void traceBlocks(QdbStorage *s) {
  printf("QdbS Open:\n");
  QdbBlock *first = firstBlock(s);
  for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next)
    printf("  %c o=%d  s=%d\n", b->used ? 'A' : 'F', int(b->offset), int(b->length));
}

void reopenRead(QdbStorage *s) {
  qdb_ioClose(s->fd);
  s->fd = qdb_ioOpenShared(s->fileName);
}

// The path the database really lives at, so that a compaction replaces the
// file and not a symbolic link to it.
std::string realPath(const char *name) {
  char *resolved = realpath(name, nullptr);
  if (!resolved) return name;
  std::string path = resolved;
  free(resolved);
  return path;
}

// Temporary files of compactions killed half-way; only a writer (exclusive
// lock) compacts, so any that exists when a write begins is dead.
void removeStaleCompactions(QdbStorage *s) {
  std::string path = realPath(s->fileName);
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + kCompactSuffix;
  DIR *d = opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (struct dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      stale.push_back(dir + name);
  }
  closedir(d);
  for (const std::string &name : stale) qdb_ioRemove(name.c_str());
}

// Cuts what an interrupted append left behind: a tail that is no block and
// free blocks at the end.
int trimTail(QdbStorage *s) {
  bool dropped = false;
  while (s->last && !s->last->used) {
    ringRemove(s, s->last);
    dropped = true;
  }
  if (dropped) dropUsedList(s);
  int64_t size = fileSize(s->fd);
  if (size < 0) return setStatus(QDB_DB_CORRUPT);
  if (size > chainEnd(s)) return checkedTruncate(s, chainEnd(s));
  return QDB_OK;
}

// Buffered writer of the compacted file.
struct Output {
  int fd = -1;
  int64_t offset = 0;
  std::vector<uint8_t> buffer;
  bool failed = false;

  void flush() {
    if (!failed && !buffer.empty() && ioWrite(fd, offset, buffer.data(), buffer.size()) != QDB_OK)
      failed = true;
    offset += int64_t(buffer.size());
    buffer.clear();
  }
  uint8_t *reserve(size_t n) {
    if (buffer.size() + n > buffer.capacity()) flush();
    size_t at = buffer.size();
    buffer.resize(at + n);
    return buffer.data() + at;
  }
};

// Writes the used blocks into a new file beside the database and renames it over
// the database. Gives false, with the database untouched, when that cannot be done.
bool compactInto(QdbStorage *s, int *status) {
  *status = qdb_sDbModtimeCheck(s, 0);
  if (*status != QDB_OK) return false;
  uint32_t mode;
  if (qdb_ioMode(s->fd, &mode) != 0) return false;
  std::string path = realPath(s->fileName);
  std::string temp = path + kCompactSuffix;
  int fd = qdb_ioCreateTemp(&temp);
  if (fd < 0) return false;

  // Under malloc's mapping threshold: the buffer comes from heap that the run has freed
  // already, where a larger one would be a fresh mapping on top of the run's peak.
  const size_t chunk = 64 << 10;
  Output out;
  out.fd = fd;
  out.buffer.reserve(chunk);
  uint8_t header[QDB_S_HEADER_SIZE];
  if (ioRead(s->fd, 0, header, sizeof header) != QDB_OK) out.failed = true;
  put4(header + QDB_S_HEADER_COUNTER, s->modCounter + 1);
  memcpy(out.reserve(sizeof header), header, sizeof header);
  std::vector<int64_t> offsets;
  QdbBlock *first = firstBlock(s);
  for (QdbBlock *b = first; b && !out.failed; b = b->next == first ? nullptr : b->next) {
    if (!b->used) continue;
    offsets.push_back(out.offset + int64_t(out.buffer.size()));
    encodeBlockHeader(out.reserve(QDB_S_BLOCK_HEADER_SIZE), 1, b->length, b->type);
    for (uint64_t done = 0; done < b->length && !out.failed;) {
      size_t n = size_t(std::min<uint64_t>(chunk, b->length - done));
      if (ioRead(s->fd, b->offset + QDB_S_BLOCK_HEADER_SIZE + int64_t(done), out.reserve(n), n) != QDB_OK)
        out.failed = true;
      done += n;
    }
  }
  out.flush();
  bool ok = !out.failed;
  if (ok) ok = qdb_ioChmod(fd, mode) == 0;
  // The copy is whole on the disk before its name replaces the database's.
  if (ok) ok = qdb_ioSync(fd) == 0;
  if (ok) ok = qdb_ioTryLockExclusive(fd) == 1;
  if (ok) ok = qdb_ioRename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    qdb_ioClose(fd);
    qdb_ioRemove(temp.c_str());
    setStatus(QDB_OK);
    return false;
  }
  // The new name is on the disk before anything trusts it.
  qdb_ioSyncFolder(path.c_str());
  qdb_ioClose(s->fd);
  s->fd = fd;
  s->unsynced = s->freedUnsynced = 0;
  s->modCounter++;
  dropUsedList(s);
  std::vector<QdbBlock *> ring;
  QdbBlock *start = firstBlock(s);
  for (QdbBlock *b = start; b; b = b->next == start ? nullptr : b->next) ring.push_back(b);
  size_t next = 0;
  for (QdbBlock *b : ring) {
    if (b->used) {
      b->offset = offsets[next++];
    } else {
      ringRemove(s, b);
    }
  }
  return true;
}

void encodeHeader(uint8_t *h, const QdbStorage *s) {
  memset(h, 0, QDB_S_HEADER_SIZE);
  memcpy(h, kMagic, 4);
  put4(h + QDB_S_HEADER_VERSION, s->version);
  h[QDB_S_HEADER_LANGUAGE] = uint8_t(qdb_sLanguageByte(s->language));
  put4(h + QDB_S_HEADER_PARSETIME, s->parseTime);
  h[QDB_S_HEADER_THRESHOLD] = uint8_t(s->threshold);
  put4(h + QDB_S_HEADER_FLAGS, s->languageFlags & QDB_LANG_ALL);
  put4(h + QDB_S_HEADER_COUNTER, s->modCounter);
}

int create(const char *fileName, uint32_t version, int language, uint32_t flags) {
  if (!fileName) return setStatus(QDB_DB_UNABLE_CREATE);  // as a name that cannot be made
  struct stat st;
  if (lstat(fileName, &st) == 0) {
    // Only a database file is replaced: what is no regular file is refused
    // without opening it (a FIFO would wait for a writer).
    struct stat target;
    const bool special = S_ISLNK(st.st_mode) ? stat(fileName, &target) == 0 && !S_ISREG(target.st_mode)
                                             : !S_ISREG(st.st_mode);
    if (special) {
      qdb_ioOpenShared(fileName);  // keeps the disk layer's reason
      return setStatus(QDB_DB_UNABLE_OPEN);
    }
    // Refuse while another program has it open: unlinking would leave it a stale file.
    int fd = qdb_ioOpen(fileName, QDB_IO_EXCLUSIVE);
    if (fd < 0 && qdb_ioLastError() == EWOULDBLOCK) return setStatus(QDB_DB_UNABLE_DELETE);
    int rc = qdb_ioRemove(fileName);
    qdb_ioClose(fd);
    if (rc != 0) return setStatus(QDB_DB_UNABLE_DELETE);
  }
  QdbStorage s{};
  s.fd = qdb_ioCreate(fileName);
  if (s.fd < 0) return setStatus(QDB_DB_UNABLE_CREATE);
  qdb_ioTryLockExclusive(s.fd);
  s.version = version;
  s.language = language;
  s.languageFlags = flags;
  s.threshold = 75;
  int status = qdb_sHeaderWrite(&s, 1);
  // A new database is on the disk, under its name, once created.
  if (status == QDB_OK && (qdb_ioSync(s.fd) != 0 || qdb_ioSyncFolder(fileName) != 0))
    status = setStatus(QDB_DB_UNABLE_WRITE);
  qdb_ioClose(s.fd);
  return status;
}

}  // namespace

// Language bytes.

int qdb_sLanguageByte(int language) {
  static const uint8_t bytes[QDB_CODE_PASCAL + 1] = {0, 65, 66, 19, 19, 33, 34, 35, 128, 129, 130};
  return qdbLanguageCodeValid(language) ? bytes[language] : 0;
}

// Older files wrote some languages with other bytes; C and C++ share one, which reads back as C++.
int qdb_sLanguageFromByte(int byte) {
  if (byte >= 16 && byte <= 19) return QDB_CODE_CPP;
  switch (byte) {
    case 32: case 33: return QDB_CODE_FORTRAN77;
    case 34: return QDB_CODE_FORTRAN90;
    case 35: return QDB_CODE_FORTRAN95;
    case 48: case 49: case 64: case 65: return QDB_CODE_ADA83;
    case 50: case 66: return QDB_CODE_ADA95;
    case 128: return QDB_CODE_JAVA;
    case 129: return QDB_CODE_JOVIAL;
    case 130: return QDB_CODE_PASCAL;
    default: return 0;
  }
}

// Debugging.

void qdb_sDebugBind() { debugSwitch("qdbs", "open", DEBUG_BOOL, &traceOpen); }

void qdb_sDebugKillAfter(int n) { qdb_ioKillAfter(n); }

int qdb_sLastStatus() { return lastStatus; }

// Header and counter.

int qdb_sHeaderRead(int fd, QdbHeader *header) {
  uint8_t h[QDB_S_HEADER_SIZE];
  if (ioRead(fd, 0, h, sizeof h) != QDB_OK) return QDB_DB_CORRUPT;
  if (memcmp(h, kMagic, 4) != 0) return setStatus(QDB_DB_CORRUPT);
  header->version = qdb_sIntDecode(h + QDB_S_HEADER_VERSION, 4);
  header->language = qdb_sLanguageFromByte(h[QDB_S_HEADER_LANGUAGE]);
  header->parseTime = qdb_sIntDecode(h + QDB_S_HEADER_PARSETIME, 4);
  header->threshold = h[QDB_S_HEADER_THRESHOLD];
  header->languageFlags = qdb_sIntDecode(h + QDB_S_HEADER_FLAGS, 4) & QDB_LANG_ALL;
  header->modCounter = qdb_sIntDecode(h + QDB_S_HEADER_COUNTER, 4);
  return QDB_OK;
}

int qdb_sHeaderWrite(QdbStorage *storage, int newFile) {
  if (!newFile) {
    int status = qdb_sDbModtimeCheck(storage, 1);
    if (status != QDB_OK) return status;
  }
  uint8_t h[QDB_S_HEADER_SIZE];
  encodeHeader(h, storage);
  storage->unsynced = 1;
  return ioWrite(storage->fd, 0, h, sizeof h);
}

int qdb_sDbModtimeCheck(QdbStorage *storage, int raise) {
  uint8_t bytes[4];
  if (ioRead(storage->fd, QDB_S_HEADER_COUNTER, bytes, 4) != QDB_OK) return QDB_DB_CORRUPT;
  if (qdb_sIntDecode(bytes, 4) != storage->modCounter) return setStatus(QDB_DB_CHANGED);
  if (!raise) return QDB_OK;
  put4(bytes, storage->modCounter + 1);
  storage->unsynced = 1;
  int status = ioWrite(storage->fd, QDB_S_HEADER_COUNTER, bytes, 4);
  if (status == QDB_OK) storage->modCounter++;
  return status;
}

// Opening, creating, closing.

int qdb_sDbOpen(const char *fileName, QdbStorage **storage) {
  *storage = nullptr;
  int fd = qdb_ioOpenShared(fileName);  // null or no regular file: refused at once
  if (fd < 0) return setStatus(qdb_ioLastError() == EWOULDBLOCK ? QDB_DB_BUSY : QDB_DB_UNABLE_OPEN);
  uint32_t mode = 0;
  QdbHeader header;
  int status = qdb_ioMode(fd, &mode) == 0 ? qdb_sHeaderRead(fd, &header) : QDB_DB_CORRUPT;
  if (status != QDB_OK) {
    qdb_ioClose(fd);
    return setStatus(status);
  }
  auto *s = static_cast<QdbStorage *>(memAllocZero(sizeof(QdbStorage), "qdb_sDbOpen"));
  s->fd = fd;
  s->readOnly = (mode & 0222) == 0;
  char *absolute = filMakeAbsFile(fileName);
  char *real = filMakeRealCase(absolute, nullptr);
  s->fileName = memString(real ? real : absolute, "qdb_sDbOpen");
  memFree(real, "qdb_sDbOpen");
  memFree(absolute, "qdb_sDbOpen");
  s->version = header.version;
  s->language = header.language;
  s->languageFlags = header.languageFlags;
  s->parseTime = header.parseTime;
  s->threshold = header.threshold;
  s->modCounter = header.modCounter;
  if (loadBlocks(s) != QDB_OK) {
    qdb_sDbFileClose(s);
    return setStatus(QDB_DB_CORRUPT);
  }
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(s, &list, &count);
  if (traceOpen) traceBlocks(s);
  *storage = s;
  return setStatus(QDB_OK);
}

int qdb_sDbCreate(const char *fileName, uint32_t version, int language) {
  return create(fileName, version, language, 0);
}

int qdb_sDbCreateML(const char *fileName, uint32_t version, uint32_t languageFlags) {
  return create(fileName, version, 0, languageFlags);
}

int qdb_sDbFileClose(QdbStorage *storage) {
  if (!storage) return QDB_OK;
  qdb_ioClose(storage->fd);
  storage->fd = -1;
  qdb_sDbFree(storage);
  return QDB_OK;
}

void qdb_sDbFree(QdbStorage *storage) {
  if (!storage) return;
  while (storage->last) ringRemove(storage, storage->last);
  dropUsedList(storage);
  delete storage->group;
  memFree(storage->fileName, "qdb_sDbFree");
  memFree(storage->readBuffer, "qdb_sDbFree");
  delete storage->kept;
  memFree(storage, "qdb_sDbFree");
}

// Writes.

namespace {

int releaseNow(QdbBlock *block, bool barrier);

// Writes the real header of a block stored in the group (whose payload is on
// the disk): used, or free again when the group released it. In any order and
// any part: each header only publishes its own block.
int publish(QdbStorage *s, const QdbStorageGroup::Unpublished &u) {
  if (u.appended && !u.block->releasing && u.block != s->group->umbrella) {
    const uint8_t one = 1;
    return checkedWrite(s, u.block->offset, &one, 1);
  }
  uint8_t h[QDB_S_BLOCK_HEADER_SIZE];
  encodeBlockHeader(h, u.block->releasing ? 0 : 1, u.block->length, u.block->type);
  return checkedWrite(s, u.block->offset, h, sizeof h);
}

// Publishes what a grouped write stored and then frees what it released, with
// three syncs for the lot: payloads, publications, releases. The group goes on.
int commitGroup(QdbStorage *s) {
  QdbStorageGroup *g = s->group;
  if (!g || (g->unpublished.empty() && g->releasing.empty())) return QDB_OK;
  int status = syncWrites(s);
  for (const QdbStorageGroup::Unpublished &u : g->unpublished)
    if (status == QDB_OK) status = publish(s, u);
  g->unpublished.clear();
  g->umbrella = nullptr;
  if (status == QDB_OK) status = syncWrites(s);
  std::vector<QdbBlock *> releasing;
  releasing.swap(g->releasing);
  for (QdbBlock *b : releasing) b->releasing = 0;
  for (size_t i = 0; i < releasing.size() && status == QDB_OK; i++) status = releaseNow(releasing[i], false);
  if (status == QDB_OK) status = syncWrites(s);
  dropUsedList(s);
  return status;
}

}  // namespace

int qdb_sDbWriteBegin(QdbStorage *storage) {
  if (!storage) return QDB_OK;
  int status = qdb_sDbModtimeCheck(storage, 0);
  if (status != QDB_OK) return status;
  if (storage->readOnly) return setStatus(QDB_DB_UNABLE_MODIFY);
  if (storage->writeDepth == 0) {
    dropReadCaches(storage);  // what was read may be rewritten
    qdb_ioClose(storage->fd);
    storage->fd = qdb_ioOpen(storage->fileName, QDB_IO_WRITE | QDB_IO_EXCLUSIVE);
    if (storage->fd < 0) {
      // Another program reading or writing it holds a lock: busy, not unwritable.
      int status = qdb_ioLastError() == EWOULDBLOCK ? QDB_DB_BUSY : QDB_DB_UNABLE_MODIFY;
      reopenRead(storage);
      return setStatus(status);
    }
    // The path may name another file by now (a compaction by another program):
    // one renamed over it after our open leaves us the old, unlinked file.
    status = qdb_ioSameFile(storage->fd, storage->fileName) ? qdb_sDbModtimeCheck(storage, 0)
                                                            : setStatus(QDB_DB_CHANGED);
    if (status == QDB_OK) {
      removeStaleCompactions(storage);
      status = trimTail(storage);
    }
    if (status != QDB_OK) {
      reopenRead(storage);
      return status;
    }
  }
  storage->writeDepth++;
  return QDB_OK;
}

int qdb_sDbWriteEnd(QdbStorage *storage) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  if (storage->writeDepth > 1) {
    storage->writeDepth--;
    return QDB_OK;
  }
  int status = commitGroup(storage);
  delete storage->group;
  storage->group = nullptr;
  int compacted = qdb_sDbCompact(storage);
  if (!status) status = compacted;
  storage->writeDepth = 0;
  // Turning the exclusive lock into a shared one on the same handle leaves no
  // moment at which another program could take the file over.
  qdb_ioLockShared(storage->fd);
  // Then trade the writable handle for a read-only one on the same file (not
  // the path, which a symlink may have turned elsewhere), shared-locked before
  // the old one closes: a reader must not be able to write.
  int fd = qdb_ioReopenShared(storage->fd);
  if (fd >= 0) {
    qdb_ioClose(storage->fd);
    storage->fd = fd;
  }
  return status;
}

int qdb_sDbWriting(QdbStorage *storage) { return storage && storage->writeDepth > 0 ? 1 : 0; }

int qdb_sDbWriteGroup(QdbStorage *storage) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  if (!storage->group) storage->group = new QdbStorageGroup;
  return QDB_OK;
}

void qdb_sDbRecordTypesSet(QdbStorage *storage, uint32_t typeMask) {
  if (storage) storage->recordTypes = typeMask;
}

int qdb_sDbVersionSet(QdbStorage *storage, uint32_t version) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  storage->version = version;
  return qdb_sHeaderWrite(storage, 0);
}

int qdb_sDbParsetimeSet(QdbStorage *storage, uint32_t parseTime) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  storage->parseTime = parseTime;
  return qdb_sHeaderWrite(storage, 0);
}

int qdb_sDbThresholdSet(QdbStorage *storage, int threshold) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  storage->threshold = threshold < 0 ? 0 : threshold > 100 ? 100 : threshold;
  return qdb_sHeaderWrite(storage, 0);
}

namespace {

// Payload bytes of the used and the free blocks, and the number of free blocks.
struct PayloadTally {
  uint64_t used = 0, unused = 0;
  int64_t freeBlocks = 0;
};

PayloadTally tallyPayloads(QdbStorage *storage) {
  PayloadTally t;
  QdbBlock *first = firstBlock(storage);
  for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next) {
    if (b->used) {
      t.used += b->length;
    } else {
      t.unused += b->length;
      t.freeBlocks++;
    }
  }
  return t;
}

}  // namespace

int qdb_sDbCompact(QdbStorage *storage) {
  if (!storage || storage->writeDepth == 0 || !storage->last) return QDB_OK;
  if (int status = commitGroup(storage)) return status;  // the copy takes what is on the disk
  if (storage->threshold > 100) storage->threshold = 100;
  if (storage->threshold <= 0) return QDB_OK;
  const PayloadTally t = tallyPayloads(storage);
  // Free blocks with empty payloads still take room: with no payload at all
  // the share is 0 when there is any free block, else 100.
  double share = t.used + t.unused == 0 ? (t.freeBlocks ? 0.0 : 100.0)
                                        : double(t.used) / double(t.used + t.unused) * 100.0;
  if (!(double(storage->threshold) > share)) return QDB_OK;
  int status;
  compactInto(storage, &status);
  return status;
}

int qdb_sDbCompactAll(QdbStorage *storage) {
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  if (int status = commitGroup(storage)) return status;
  std::vector<QdbBlock *> marked;
  QdbBlock *first = firstBlock(storage);
  for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next) {
    if (b->used && b->type >= 0 && b->type < 32 && (storage->recordTypes >> b->type & 1)) {
      b->used = 0;
      marked.push_back(b);
    }
  }
  int threshold = storage->threshold;
  storage->threshold = 100;
  int64_t before = storage->modCounter;
  int status = qdb_sDbCompact(storage);
  storage->threshold = threshold;
  if (storage->modCounter == before) {
    // Not compacted: the file still holds them, so must the ring.
    for (QdbBlock *b : marked) b->used = 1;
    // No room for a compacted copy: the records must still go, so release them
    // in place (each release only frees itself or free neighbours, never a
    // block still to come).
    for (size_t i = 0; i < marked.size() && status == QDB_OK; i++) status = qdb_sBlockRelease(marked[i]);
  }
  return status;
}

// Accessors.

const char *qdb_sDbFileName(QdbStorage *storage) { return storage ? storage->fileName : nullptr; }
uint32_t qdb_sDbVersion(QdbStorage *storage) { return storage ? storage->version : 0; }
int qdb_sDbLanguage(QdbStorage *storage) { return storage ? storage->language : 0; }
uint32_t qdb_sDbLanguageFlags(QdbStorage *storage) { return storage ? storage->languageFlags : 0; }
int qdb_sDbIsML(QdbStorage *storage) { return storage && storage->languageFlags != 0; }
int qdb_sDbReadOnly(QdbStorage *storage) { return storage ? storage->readOnly : 0; }
uint32_t qdb_sDbParsetime(QdbStorage *storage) { return storage ? storage->parseTime : 0; }
int qdb_sDbThreshold(QdbStorage *storage) { return storage ? storage->threshold : -1; }

int qdb_sDbStats(QdbStorage *storage, int64_t *size, int32_t *freeBlocks, int32_t *usedPercent) {
  if (size) *size = 0;
  if (freeBlocks) *freeBlocks = 0;
  if (usedPercent) *usedPercent = 0;
  if (!storage) return QDB_OK;
  int64_t length = fileSize(storage->fd);
  if (length < 0) return setStatus(QDB_DB_CORRUPT);
  const PayloadTally t = tallyPayloads(storage);
  if (size) *size = length;
  if (freeBlocks) *freeBlocks = int32_t(t.freeBlocks);
  if (usedPercent) *usedPercent = t.used + t.unused == 0 ? 100 : int32_t(t.used * 100 / (t.used + t.unused));
  return QDB_OK;
}

// Blocks.

QdbBlock *qdb_sBlockAllocate() {
  return static_cast<QdbBlock *>(memAllocZero(sizeof(QdbBlock), "qdb_sBlockAllocate"));
}

void qdb_sBlockFree(QdbBlock *block) { memFree(block, "qdb_sBlockFree"); }

int qdb_sBlockType(QdbBlock *block) { return block ? block->type : 0; }

uint32_t qdb_sBlockSize(QdbBlock *block) { return block ? block->length : 0; }

int qdb_sBlockStore(QdbStorage *storage, const void *payload, uint32_t length, int type,
                    QdbBlock **block) {
  *block = nullptr;
  if (!storage || storage->writeDepth == 0) return QDB_OK;
  dropUsedList(storage);
  int status = syncFreed(storage);
  if (status != QDB_OK) return status;
  QdbStorageGroup *group = storage->group;
  const uint64_t need = length;
  QdbBlock *fit = nullptr;
  // A search walks the ring (a block a cache miss): it is made only when some free block may be long
  // enough, it starts where the first free block may be, and one that finds none learns how long the
  // longest is.
  if (need <= storage->freeMost) {
    uint32_t longest = 0;
    QdbBlock *first = firstBlock(storage);
    QdbBlock *from = storage->firstFree ? storage->firstFree : first;
    storage->firstFree = nullptr;
    for (QdbBlock *b = from; b; b = b->next == first ? nullptr : b->next) {
      if (b->used) continue;
      if (!storage->firstFree) storage->firstFree = b;
      if (b->length == need || b->length >= need + QDB_S_BLOCK_HEADER_SIZE) {
        fit = b;
        break;
      }
      longest = std::max(longest, b->length);
    }
    if (!fit) storage->freeMost = longest;
  }
  if (fit) {
    // Payload first, then the remainder's header, the taken header last: until
    // that last write the old free header still spans the whole area. Synced
    // in between, or in a group published at its end.
    if (length > 0) {
      status = checkedWrite(storage, fit->offset + QDB_S_BLOCK_HEADER_SIZE, payload, length);
      if (status != QDB_OK) return status;
    }
    QdbBlock *rest = nullptr;
    if (fit->length != length) {
      rest = newBlock(storage, fit->offset + QDB_S_BLOCK_HEADER_SIZE + length, 0,
                      fit->length - length - QDB_S_BLOCK_HEADER_SIZE, fit->type);
      status = writeBlockHeader(rest);
      if (status != QDB_OK) {
        qdb_sBlockFree(rest);
        return status;
      }
    }
    const uint32_t oldLength = fit->length;
    const int oldType = fit->type;
    fit->used = 1;
    fit->type = type;
    fit->length = length;
    if (group)
      group->unpublished.push_back({fit, false});
    else
      status = syncWrites(storage);
    if (status == QDB_OK && !group) status = writeBlockHeader(fit);
    if (status != QDB_OK) {
      fit->used = 0;
      fit->type = oldType;
      fit->length = oldLength;
      freed(fit);
      if (rest) qdb_sBlockFree(rest);
      return status;
    }
    if (rest) {
      ringInsertAfter(storage, fit, rest);
      freed(rest);
    }
    *block = fit;
    return QDB_OK;
  }
  // Append as a free block, header and payload in one write (a power loss
  // keeps a write whole or not at all), then mark it used with a one-byte write.
  // In a group the first append's header is a free block reaching past any
  // end of file, which hides everything appended after it from an open until
  // the group's end publishes the lot.
  int64_t end = fileSize(storage->fd);
  if (end < 0) return setStatus(QDB_DB_CORRUPT);
  QdbBlock *b = newBlock(storage, end, 0, length, type);
  const bool umbrella = group && !group->umbrella;
  uint8_t header[QDB_S_BLOCK_HEADER_SIZE];
  encodeBlockHeader(header, 0, umbrella ? UINT32_MAX : length, type);
  status = checkedWrite(storage, end, header, sizeof header, payload, length);
  const uint8_t one = 1;
  if (status == QDB_OK && (!group || umbrella)) status = syncWrites(storage);
  if (status == QDB_OK && !group) status = checkedWrite(storage, end, &one, 1);
  if (status != QDB_OK) {
    qdb_ioTruncate(storage->fd, end);  // the chain must not end in debris
    qdb_sBlockFree(b);
    return status;
  }
  if (group) {
    group->unpublished.push_back({b, true});
    if (umbrella) group->umbrella = b;
  }
  b->used = 1;
  ringAppend(storage, b);
  *block = b;
  return QDB_OK;
}

int qdb_sBlockRelease(QdbBlock *block) {
  if (!block) return QDB_OK;
  QdbStorage *s = block->storage;
  if (s->writeDepth == 0 || !block->used || block->releasing) return QDB_OK;
  if (QdbStorageGroup *group = s->group) {
    // Freed at the group's end, after what replaces it is published (one stored
    // in the group is published as free); its room is not reused before.
    block->releasing = 1;
    group->releasing.push_back(block);
    dropUsedList(s);
    return QDB_OK;
  }
  return releaseNow(block, true);
}

namespace {

// Frees a used block on the disk and in the ring; with the barrier, what was
// written before (the publication of what replaces it) is on the disk first.
int releaseNow(QdbBlock *block, bool barrier) {
  QdbStorage *s = block->storage;
  dropUsedList(s);
  QdbBlock *next = block->next;
  bool takeNext = next != block && next->offset > block->offset && !next->used;
  QdbBlock *prev = block->prev;
  bool intoPrev = prev != block && prev->offset < block->offset && !prev->used;
  QdbBlock *target = intoPrev ? prev : block;
  QdbBlock *lastOfRun = takeNext ? next : block;
  uint64_t length = uint64_t(target->length) + (intoPrev ? QDB_S_BLOCK_HEADER_SIZE + block->length : 0) +
                    (takeNext ? QDB_S_BLOCK_HEADER_SIZE + next->length : 0);
  bool atEnd = s->last == lastOfRun;
  // A free block's length has 4 bytes: a run too long for it stays in pieces
  // (a run that ends the file is cut off whole and needs no header).
  if (!atEnd && length > UINT32_MAX && intoPrev) {
    length -= QDB_S_BLOCK_HEADER_SIZE + uint64_t(prev->length);
    intoPrev = false;
    target = block;
  }
  if (!atEnd && length > UINT32_MAX && takeNext) {
    length -= QDB_S_BLOCK_HEADER_SIZE + uint64_t(next->length);
    takeNext = false;
  }
  int status = barrier ? syncWrites(s) : QDB_OK;
  if (status != QDB_OK) return status;
  if (atEnd) {
    status = checkedTruncate(s, target->offset);
  } else {
    uint8_t h[QDB_S_BLOCK_HEADER_SIZE];
    encodeBlockHeader(h, 0, uint32_t(length), target->type);
    status = checkedWrite(s, target->offset, h, sizeof h);
    s->freedUnsynced = 1;
  }
  if (status != QDB_OK) return status;
  if (takeNext) ringRemove(s, next);
  if (intoPrev) ringRemove(s, block);
  if (atEnd) {
    ringRemove(s, target);
  } else {
    target->used = 0;
    target->length = uint32_t(length);
    freed(target);
  }
  return QDB_OK;
}

}  // namespace

namespace {

// Reads a whole block and keeps it; its bytes, or null on a failed read.
const uint8_t *cacheWholeBlock(QdbStorage *s, QdbBlock *block, int *status) {
  if (!s->kept) s->kept = new QdbBlockCache;
  QdbBlockCache &cache = *s->kept;
  cache.makeRoom(block->length);
  auto *bytes = static_cast<uint8_t *>(memAlloc(block->length, "qdb_sBlockRead"));
  *status = ioRead(s->fd, block->offset + QDB_S_BLOCK_HEADER_SIZE, bytes, block->length);
  if (*status != QDB_OK) {
    memFree(bytes, "qdb_sBlockRead");
    return nullptr;
  }
  cache.keep(block, bytes);
  return bytes;
}

}  // namespace

void qdb_sKeptBudgetSet(QdbStorage *storage, uint64_t bytes) {
  if (!storage) return;
  if (!storage->kept) storage->kept = new QdbBlockCache;
  storage->kept->budget = bytes;
  storage->kept->makeRoom(0);
}

int qdb_sKept(QdbStorage *storage, QdbBlock *block) {
  return storage && storage->kept && block && block->kept ? 1 : 0;
}

uint64_t qdb_sKeptBytes(QdbStorage *storage) { return storage && storage->kept ? storage->kept->total : 0; }

int qdb_sBlockRead(QdbBlock *block, uint32_t offset, uint32_t length, const uint8_t **bytes) {
  *bytes = nullptr;
  if (length == 0) return QDB_OK;
  if (!block || uint64_t(offset) + length > block->length) return setStatus(QDB_DB_CORRUPT);
  QdbStorage *s = block->storage;
  const int64_t at = block->offset + QDB_S_BLOCK_HEADER_SIZE + offset;
  // Queries read a record in many small ranges close together. While nothing
  // writes the file (an update holds it exclusively), one read of the block
  // ahead serves the ranges that follow from memory. Some queries jump back
  // and forth in one large record (its tables, then its references), others
  // from record to record: a block that misses the window a second time is
  // read whole and kept, among others, up to a budget.
  const bool reading = s->writeDepth == 0;
  if (reading && s->kept) {
    if (const uint8_t *kept = s->kept->find(block)) {
      *bytes = kept + offset;
      return QDB_OK;
    }
  }
  if (reading && s->windowLength && at >= s->windowStart &&
      at + int64_t(length) <= s->windowStart + int64_t(s->windowLength)) {
    *bytes = s->readBuffer + (at - s->windowStart);
    return QDB_OK;
  }
  s->windowLength = 0;
  if (reading && ++block->readMisses >= 2 && block->length <= kBlockCacheMost) {
    int status = QDB_OK;
    const uint8_t *kept = cacheWholeBlock(s, block, &status);
    if (!kept) return status;
    *bytes = kept + offset;
    return QDB_OK;
  }
  uint32_t want = length;
  if (reading) want = std::max(length, std::min<uint32_t>(kReadAhead, block->length - offset));
  if (want > s->readCapacity) {
    memFree(s->readBuffer, "qdb_sBlockRead");
    s->readBuffer = static_cast<uint8_t *>(memAlloc(want, "qdb_sBlockRead"));
    s->readCapacity = want;
  }
  int status = ioRead(s->fd, at, s->readBuffer, want);
  if (status != QDB_OK) return status;
  if (reading) {
    s->windowStart = at;
    s->windowLength = want;
  }
  *bytes = s->readBuffer;
  return QDB_OK;
}

int qdb_sBlockWrite(QdbBlock *block, uint32_t offset, uint32_t length, const void *bytes) {
  if (!block || block->storage->writeDepth == 0) return QDB_OK;
  if (uint64_t(offset) + length > block->length || length == 0) return QDB_OK;
  return checkedWrite(block->storage, block->offset + QDB_S_BLOCK_HEADER_SIZE + offset, bytes, length);
}

int qdb_sBlockWriteHeader(QdbBlock *block, const void *payload) {
  if (!block) return QDB_OK;
  int status = writeBlockHeader(block);
  if (status == QDB_OK && payload && block->length > 0)
    status = checkedWrite(block->storage, block->offset + QDB_S_BLOCK_HEADER_SIZE, payload, block->length);
  return status;
}

int qdb_sBlockList(QdbStorage *storage, QdbBlock ***blocks, int32_t *count) {
  *blocks = nullptr;
  *count = 0;
  if (!storage) return QDB_OK;
  if (!storage->usedBlocks) {
    int32_t n = 0;
    QdbBlock *first = firstBlock(storage);
    for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next) n += b->used && !b->releasing;
    if (n > 0) {
      storage->usedBlocks =
          static_cast<QdbBlock **>(memAlloc(uint32_t(n * sizeof(QdbBlock *)), "qdb_sBlockList"));
      int32_t i = 0;
      for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next)
        if (b->used && !b->releasing) storage->usedBlocks[i++] = b;
    }
    storage->usedCount = n;
  }
  *blocks = storage->usedBlocks;
  *count = storage->usedCount;
  return QDB_OK;
}
