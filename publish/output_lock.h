// A publishing run's hold on its output root: a lock file there ("fv_c.lock", holding the process id),
// so that two runs into one folder cannot interleave. The lock lasts while the file is open and dies
// with its process, so a lock left by a killed run is taken over; the holder removes the file at its end.
#pragma once

#include <string>

class FvOutputLock {
 public:
  FvOutputLock() = default;
  FvOutputLock(const FvOutputLock &) = delete;
  FvOutputLock &operator=(const FvOutputLock &) = delete;
  ~FvOutputLock() { release(); }

  // true when this run holds the root (or no lock file can be made there, which the run's own writes
  // will report); false when another live run holds it, with its process id in *holder (0 unknown).
  bool acquire(const std::string &root, long *holder);
  void release();

 private:
  int fd_ = -1;
  std::string path_;
};
