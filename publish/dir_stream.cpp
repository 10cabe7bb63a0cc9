// Directory streams over opendir/readdir. The first entry is read at open so
// that a directory with no entry at all fails the open, as a search with no
// match does.
#include "publish/dir_stream.h"

#include <dirent.h>

#include <cerrno>
#include <new>
#include <string>

struct DirStream {
  DIR *dir;
  std::string first;
  bool firstPending;
  std::string current;
};

namespace {

// Reads the next entry into name; false at the end (errno 0) or on failure (errno set).
bool next(DIR *dir, std::string &name) {
  errno = 0;
  struct dirent *entry = readdir(dir);
  if (!entry) return false;
  name = entry->d_name;
  return true;
}

}  // namespace

DirStream *dirStreamOpen(const char *path) {
  if (!path || !*path) {
    errno = EINVAL;
    return nullptr;
  }
  DIR *dir = opendir(path);
  if (!dir) return nullptr;
  std::string first;
  if (!next(dir, first)) {
    int error = errno ? errno : ENOENT;
    closedir(dir);
    errno = error;
    return nullptr;
  }
  DirStream *stream = new (std::nothrow) DirStream{dir, first, true, {}};
  if (!stream) {
    closedir(dir);
    errno = ENOMEM;
  }
  return stream;
}

const char *dirStreamRead(DirStream *stream) {
  if (!stream || !stream->dir) {
    errno = EBADF;
    return nullptr;
  }
  if (stream->firstPending) {
    stream->firstPending = false;
    stream->current = stream->first;
    return stream->current.c_str();
  }
  int saved = errno;
  if (!next(stream->dir, stream->current)) {
    if (errno == 0) errno = saved;
    return nullptr;
  }
  return stream->current.c_str();
}

int dirStreamClose(DirStream *stream) {
  if (!stream) {
    errno = EBADF;
    return -1;
  }
  if (stream->dir) closedir(stream->dir);
  delete stream;
  return 0;
}

void dirStreamRewind(DirStream *stream) {
  if (!stream || !stream->dir) return;
  rewinddir(stream->dir);
  stream->firstPending = next(stream->dir, stream->first);
}
