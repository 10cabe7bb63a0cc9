// The disk layer. Opens never wait: O_NONBLOCK keeps an open of a FIFO from
// waiting for a writer, and the type check after it refuses whatever is not a
// regular file before anything reads it; the flag does nothing to a regular
// file's reads and writes.
#include "qdb/store/disk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Shared by the whole process and not cleared by a success, so it has meaning only right after a
// call has reported failure.
int lastError = 0;
bool notRegular = false;
int killAfter = -1;  // -1: not yet read from the environment
// Borrowed from the caller: the vector must outlive the recording, which ends when null is passed.
std::vector<QdbIoChange> *recording = nullptr;

// Gives -1 so that a caller can store the error and return in one statement. Clearing notRegular
// keeps the text of an earlier refusal from covering this error.
int fail(int error) {
  lastError = error;
  notRegular = false;
  return -1;
}

int refuseNotRegular() {
  lastError = EINVAL;
  notRegular = true;
  return -1;
}

// The fault point: counts every call that changes the file system.
void writeDone() {
  // The environment is read once, at the first counted change, unless qdb_ioKillAfter has already
  // set the count.
  if (killAfter < 0) {
    const char *value = getenv("DEBUG_qdbs_killafter");
    if (!value) value = getenv("DEBUG_QDBS_KILLAFTER");
    killAfter = value ? atoi(value) : 0;
  }
  // With a count of 3, two calls pass and the third ends the process. _exit runs no exit handlers
  // and flushes no stdio buffers, much as a kill would leave things.
  if (killAfter > 0 && --killAfter == 0) _exit(86);
}

// Gives 0 when the handle cannot be examined; rename, removal and folder sync entries carry 0 too,
// as they go by name.
uint64_t inodeOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? uint64_t(st.st_ino) : 0;
}

void record(QdbIoChange change) {
  if (recording) recording->push_back(std::move(change));
}

// The folder part of a file name ("." for a bare name).
std::string folderOf(const char *fileName) {
  // "data/a.db" gives "data", "/a.db" gives "/" and "a.db" gives ".".
  const char *slash = strrchr(fileName, '/');
  if (!slash) return ".";
  return slash == fileName ? "/" : std::string(fileName, size_t(slash - fileName));
}

// Opens without waiting and keeps the handle only for a regular file.
int openRegular(const char *name, int flags) {
  if (!name) return fail(EINVAL);
  int fd = open(name, flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat st;
  // Checks the open handle rather than the name, so the file examined is the one that will be used
  // even if the name is replaced meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return refuseNotRegular();
  }
  return fd;
}

// Offset 0 with length 0 covers the whole file. This is only advice to the kernel's read-ahead, so
// the result is ignored.
void hintRandom(int fd) { posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM); }

}  // namespace

int qdb_ioOpen(const char *name, int how) {
  int fd = openRegular(name, how & QDB_IO_WRITE ? O_RDWR : O_RDONLY);
  if (fd < 0) return -1;
  if (flock(fd, (how & QDB_IO_EXCLUSIVE ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno.
    int error = errno;
    close(fd);
    return fail(error);
  }
  hintRandom(fd);
  return fd;
}

int qdb_ioOpenShared(const char *name) { return qdb_ioOpen(name, 0); }

// Opening through /proc makes a new open file description. flock locks belong to that description,
// so this handle holds a lock of its own, which a dup would merely share. It also means that an
// exclusive lock held through fd makes this call fail.
int qdb_ioReopenShared(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  int again = open(self.c_str(), O_RDONLY | O_CLOEXEC);
  if (again < 0) return fail(errno);
  if (flock(again, LOCK_SH | LOCK_NB) != 0) {
    int error = errno;
    close(again);
    return fail(error);
  }
  hintRandom(again);
  return again;
}

void qdb_ioClose(int fd) {
  if (fd >= 0) close(fd);
}

void qdb_ioLockShared(int fd) { flock(fd, LOCK_SH); }

// Failure gives 0 here, not -1; the comma expression keeps the error first.
int qdb_ioTryLockExclusive(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : (fail(errno), 0); }

int qdb_ioCreate(const char *name) {
  if (!name) return fail(EINVAL);
  // O_EXCL makes an existing name an error, so no existing file is opened or overwritten.
  int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  record({QdbIoChange::Create, inodeOf(fd), name, {}, 0, {}});
  writeDone();
  return fd;
}

int qdb_ioCreateTemp(std::string *pattern) {
  *pattern += "XXXXXX";
  // mkstemp replaces the six X's in the string itself, so the record below and the caller both see
  // the final name.
  int fd = mkstemp(pattern->data());
  if (fd < 0) return fail(errno);
  record({QdbIoChange::Create, inodeOf(fd), *pattern, {}, 0, {}});
  writeDone();
  return fd;
}

int qdb_ioRead(int fd, int64_t offset, void *buffer, uint64_t size) {
  auto *p = static_cast<uint8_t *>(buffer);
  while (size > 0) {
    ssize_t n = pread(fd, p, size, offset);
    // A result of 0 is the end of the file and sets no errno, so EIO stands in. Asking for 100
    // bytes at offset 4050 of a 4096-byte file first yields 46, then 0, and the call fails with
    // those 46 bytes already in the buffer.
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    p += n;
    offset += n;
    size -= uint64_t(n);
  }
  return 0;
}

int qdb_ioWrite(int fd, int64_t offset, const void *buffer, uint64_t size) {
  return qdb_ioWriteJoined(fd, offset, buffer, size, nullptr, 0);
}

int qdb_ioWriteJoined(int fd, int64_t offset, const void *head, uint64_t headSize, const void *body,
                      uint64_t bodySize) {
  // The head and body are recorded as one change before any byte is written, however many system
  // calls the write then takes.
  if (recording) {
    std::vector<uint8_t> joined(static_cast<const uint8_t *>(head), static_cast<const uint8_t *>(head) + headSize);
    joined.insert(joined.end(), static_cast<const uint8_t *>(body), static_cast<const uint8_t *>(body) + bodySize);
    record({QdbIoChange::Write, inodeOf(fd), {}, {}, offset, std::move(joined)});
  }
  iovec parts[2] = {{const_cast<void *>(head), size_t(headSize)}, {const_cast<void *>(body), size_t(bodySize)}};
  // Each round skips the finished parts and writes the rest. With a head of 16 and a body of 100,
  // a write that takes 40 uses up the head and 24 bytes of the body, so the next round writes 76
  // bytes at offset + 40. Two empty parts return 0 without a system call.
  for (int first = 0;;) {
    while (first < 2 && parts[first].iov_len == 0) first++;
    if (first == 2) return 0;
    ssize_t n = pwritev(fd, parts + first, 2 - first, offset);
    // Counted per system call, so a kill test can also stop between the pieces of a short write.
    writeDone();
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    offset += n;
    // A short write leaves the rest of the parts to the next call.
    for (size_t left = size_t(n); left > 0 && first < 2; first += parts[first].iov_len == 0) {
      const size_t taken = std::min(left, parts[first].iov_len);
      parts[first].iov_base = static_cast<uint8_t *>(parts[first].iov_base) + taken;
      parts[first].iov_len -= taken;
      left -= taken;
    }
  }
}

int qdb_ioTruncate(int fd, int64_t length) {
  // The offset field carries the new length.
  record({QdbIoChange::Truncate, inodeOf(fd), {}, {}, length, {}});
  int rc = ftruncate(fd, length);
  writeDone();
  return rc == 0 ? 0 : fail(errno);
}

int64_t qdb_ioSize(int fd) {
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return fail(errno);
  return st.st_size;
}

int qdb_ioSameFile(int fd, const char *name) {
  struct stat open {}, named {};
  // Inode numbers are unique only within one device, so both must match. A name that cannot be
  // examined gives 0 and leaves the kept error alone.
  return fstat(fd, &open) == 0 && stat(name, &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// The mask drops the file type bits: 0100644 becomes 0644.
int qdb_ioMode(int fd, uint32_t *mode) {
  struct stat st;
  if (fstat(fd, &st) != 0) return fail(errno);
  *mode = uint32_t(st.st_mode & 07777);
  return 0;
}

int qdb_ioChmod(int fd, uint32_t mode) {
  int rc = fchmod(fd, mode_t(mode));
  writeDone();
  return rc == 0 ? 0 : fail(errno);
}

int qdb_ioRename(const char *from, const char *to) {
  record({QdbIoChange::Rename, 0, from, to, 0, {}});
  int rc = rename(from, to);
  writeDone();
  return rc == 0 ? 0 : fail(errno);
}

int qdb_ioRemove(const char *name) {
  record({QdbIoChange::Remove, 0, name, {}, 0, {}});
  int rc = unlink(name);
  writeDone();
  return rc == 0 ? 0 : fail(errno);
}

int qdb_ioSync(int fd) {
  record({QdbIoChange::Sync, inodeOf(fd), {}, {}, 0, {}});
  // A sync does not pass the fault point, so it never uses up a kill count.
  return fdatasync(fd) == 0 ? 0 : fail(errno);
}

int qdb_ioSyncFolder(const char *fileName) {
  const std::string folder = folderOf(fileName);
  record({QdbIoChange::SyncFolder, 0, folder, {}, 0, {}});
  // A folder can only be opened for reading, which is enough for fsync.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  int rc = fsync(fd);
  int error = errno;
  close(fd);
  return rc == 0 ? 0 : fail(error);
}

int qdb_ioLastError() { return lastError; }

const char *qdb_ioLastErrorText() {
  // Asked first because a refusal also stores EINVAL, whose system text would say less.
  if (notRegular) return "not a regular file";
  return lastError ? strerror(lastError) : "";
}

// Negative counts become 0, since a negative value would make writeDone read the environment
// again.
void qdb_ioKillAfter(int n) { killAfter = n < 0 ? 0 : n; }

void qdb_ioRecord(std::vector<QdbIoChange> *changes) { recording = changes; }
