// The lock is flock() on the lock file. The holder unlinks the file before it lets go, so a run that
// opened the old file in between takes a lock on a name that no longer leads to it: after locking, the
// file must still be the one the name leads to, else the run opens the name again.
#include "publish/output_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

long holderOf(int fd) {
  char text[32] = {0};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

bool stillNamed(int fd, const std::string &path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

bool FvOutputLock::acquire(const std::string &root, long *holder) {
  release();
  if (holder) *holder = 0;
  std::string path = root + "/fv_c.lock";
  for (int attempt = 0; attempt < 8; attempt++) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (holder) *holder = holderOf(fd);
      close(fd);
      return false;
    }
    if (!stillNamed(fd, path)) {
      close(fd);
      continue;
    }
    std::string pid = std::to_string(long(getpid())) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size())) {
      // The process id only names the holder in the other run's message; the lock holds without it.
    }
    fd_ = fd;
    path_ = path;
    return true;
  }
  return true;
}

void FvOutputLock::release() {
  if (fd_ < 0) return;
  if (stillNamed(fd_, path_)) unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}
