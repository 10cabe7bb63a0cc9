// Processes rather than threads: the database layer, the view registry and
// the image export keep reused buffers and process-wide state (one thread is
// their contract), which a forked copy has to itself. The results live in an
// anonymous shared mapping; a pipe wakes the run when a job is done. A worker
// ends with _exit, so it runs no exit hooks and flushes nothing of the run's,
// and it dies with the run.
#include "publish/site/draw_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "publish/text_format.h"

namespace {

int workersWanted = 0;

int coresAvailable() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? int(cores) : 1;
}

std::atomic_ref<int> slot(int *shared, int index) { return std::atomic_ref<int>(shared[index]); }

[[noreturn]] void workerLoop(int *shared, char *payloads, int count, DrawPool::Job job, void *context, int out) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (;;) {
    int index = slot(shared, 0).fetch_add(1);
    if (index >= count) break;
    int result = job(index, context, payloads + size_t(index) * DrawPool::kPayload);
    slot(shared, 1 + index).store(result < 0 ? 0 : result, std::memory_order_release);
    while (write(out, &index, sizeof index) < 0 && errno == EINTR) {
    }
  }
  _exit(0);
}

}  // namespace

void siteDrawWorkersSet(int count) { workersWanted = count < 0 ? 0 : count; }

int siteDrawWorkers() { return workersWanted > 0 ? workersWanted : coresAvailable(); }

DrawPool::~DrawPool() { stop(); }

bool DrawPool::start(int workers, int count, Job job, void *context) {
  stop();
  if (workers > count) workers = count;
  if (workers < 2 || count < 2) return false;
  sharedSize_ = sizeof(int) * size_t(count + 1) + kPayload * size_t(count);
  void *mapped = mmap(nullptr, sharedSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return false;
  shared_ = static_cast<int *>(mapped);
  payloads_ = static_cast<char *>(mapped) + sizeof(int) * size_t(count + 1);  // zeroed by the mapping
  shared_[0] = 0;
  for (int i = 0; i < count; i++) shared_[1 + i] = kPending;
  count_ = count;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    stop();
    return false;
  }
  std::fflush(nullptr);  // a worker must not write out what the run has buffered
  for (int w = 0; w < workers; w++) {
    pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      workerLoop(shared_, payloads_, count, job, context, ends[1]);
    }
    if (pid > 0) pids_.push_back(pid);
  }
  close(ends[1]);
  pipe_ = ends[0];
  if (pids_.empty()) {
    stop();
    return false;
  }
  return true;
}

bool DrawPool::reap(bool block) {
  bool healthy = true;
  for (size_t i = 0; i < pids_.size();) {
    int status = 0;
    pid_t done = waitpid(pids_[i], &status, block ? 0 : WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
      i++;
      continue;
    }
    if (done > 0 && WIFSIGNALED(status)) {
      failure_ = fmt("a graph drawing worker ended by signal %d", WTERMSIG(status));
      healthy = false;
    } else if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      failure_ = fmt("a graph drawing worker ended with status %d", WEXITSTATUS(status));
      healthy = false;
    }
    pids_.erase(pids_.begin() + long(i));
  }
  return healthy;
}

int DrawPool::wait(int index, int (*tick)()) {
  if (!shared_ || index < 0 || index >= count_) return kFailed;
  for (;;) {
    int result = slot(shared_, 1 + index).load(std::memory_order_acquire);
    if (result != kPending) return result;
    if (!reap(false)) return kFailed;
    if (pids_.empty()) {
      // Every worker is gone: a last result may have landed after the look above.
      result = slot(shared_, 1 + index).load(std::memory_order_acquire);
      if (result != kPending) return result;
      if (failure_.empty()) failure_ = "the graph drawing workers ended before every image was drawn";
      return kFailed;
    }
    pollfd wake{pipe_, POLLIN, 0};
    if (poll(&wake, 1, 200) > 0) {
      int done[256];
      while (read(pipe_, done, sizeof done) < 0 && errno == EINTR) {
      }
      continue;  // a result may be ours
    }
    if (tick && tick()) return kStopped;
  }
}

const char *DrawPool::payload(int index) const {
  return payloads_ && index >= 0 && index < count_ ? payloads_ + size_t(index) * kPayload : nullptr;
}

void DrawPool::stop() {
  for (pid_t pid : pids_) kill(pid, SIGKILL);
  for (pid_t pid : pids_)
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  pids_.clear();
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  if (shared_) munmap(shared_, sharedSize_);
  shared_ = nullptr;
  payloads_ = nullptr;
  sharedSize_ = 0;
  count_ = 0;
}
