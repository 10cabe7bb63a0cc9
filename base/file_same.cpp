// Compared in pieces from the first byte: a file that differs is mostly told
// by its size, before anything is read.
#include "base/file_same.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Answers whether a file already holds given bytes, and offers a stdio stream that uses that
// answer to leave an unchanged file alone. Both comparisons open through openRegular and read
// through readAt, one piece at a time. The stream only collects bytes in a Gathered; the
// comparison and any writing happen in gatherClose, so the outcome is known only from fclose.
constexpr size_t kPiece = 64 * 1024;

// Reads up to size bytes at the offset; the count read, -1 on failure.
ssize_t readAt(int fd, char *into, size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, into + done, size - done, offset + off_t(done));
    // An interrupted read is retried at the same offset, since done has not moved.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // End of file gives a short count, which the callers see as a difference.
    if (n == 0) break;
    done += size_t(n);
  }
  return ssize_t(done);
}

// The regular file opened for reading with its size, or -1.
int openRegular(const char *path, off_t *size) {
  if (!path) return -1;
  // O_NOFOLLOW makes a symbolic link as last path component fail to open, so it counts as
  // different whatever it points at.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  if (fd >= 0) *size = st.st_size;
  return fd;
}

struct Gathered {
  int fd;
  std::string path, bytes;
};

ssize_t gatherWrite(void *cookie, const char *data, size_t size) {
  static_cast<Gathered *>(cookie)->bytes.append(data, size);
  return ssize_t(size);
}

int gatherClose(void *cookie) {
  std::unique_ptr<Gathered> gathered(static_cast<Gathered *>(cookie));
  bool ok = true;
  if (!filSameBytes(gathered->path.c_str(), gathered->bytes.data(), gathered->bytes.size())) {
    struct stat st;
    // Truncated only now, after the comparison has read the old contents. Anything but a regular
    // file, such as a pipe, is written without truncating.
    if (fstat(gathered->fd, &st) == 0 && S_ISREG(st.st_mode)) ok = ftruncate(gathered->fd, 0) == 0;
    for (size_t done = 0; ok && done < gathered->bytes.size();) {
      ssize_t n = write(gathered->fd, gathered->bytes.data() + done, gathered->bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A write that returns 0 sets no errno, so one is supplied for the caller of fclose.
      if (n <= 0 && !errno) errno = ENOSPC;
      ok = n > 0;
      if (ok) done += size_t(n);
    }
  }
  // The descriptor is closed even after a failed write, and a failing close also counts as
  // failure.
  ok = close(gathered->fd) == 0 && ok;
  return ok ? 0 : -1;
}

}  // namespace

FILE *filCreateUnlessSame(const char *path) {
  if (!path) {
    errno = ENOENT;
    return nullptr;
  }
  // No O_TRUNC here: the old bytes must survive until gatherClose compares them.
  int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  auto *gathered = new Gathered{fd, path, {}};
  cookie_io_functions_t functions{nullptr, gatherWrite, nullptr, gatherClose};
  FILE *stream = fopencookie(gathered, "w", functions);
  if (!stream) {
    close(fd);
    delete gathered;
  }
  return stream;
}

int filSameBytes(const char *path, const void *data, size_t size) {
  off_t length = 0;
  int fd = openRegular(path, &length);
  if (fd < 0) return 0;
  bool same = length == off_t(size);
  // For size 0 no buffer is made and the loop does not run; equal lengths alone decide.
  std::unique_ptr<char[]> piece(same && size ? new char[std::min(size, kPiece)] : nullptr);
  for (size_t at = 0; same && at < size; at += kPiece) {
    size_t n = std::min(kPiece, size - at);
    same = readAt(fd, piece.get(), n, off_t(at)) == ssize_t(n) &&
           memcmp(piece.get(), static_cast<const char *>(data) + at, n) == 0;
  }
  close(fd);
  return same ? 1 : 0;
}

int filSameFiles(const char *first, const char *second) {
  off_t a = 0, b = 0;
  int one = openRegular(first, &a);
  int two = one >= 0 ? openRegular(second, &b) : -1;
  bool same = one >= 0 && two >= 0 && a == b;
  std::unique_ptr<char[]> left(same ? new char[kPiece] : nullptr), right(same ? new char[kPiece] : nullptr);
  for (off_t at = 0; same && at < a; at += off_t(kPiece)) {
    size_t n = size_t(std::min(off_t(kPiece), a - at));
    same = readAt(one, left.get(), n, at) == ssize_t(n) && readAt(two, right.get(), n, at) == ssize_t(n) &&
           memcmp(left.get(), right.get(), n) == 0;
  }
  if (one >= 0) close(one);
  if (two >= 0) close(two);
  return same ? 1 : 0;
}
