// Worker processes for the site's graph images. The run plans every image
// first; the workers, forked from the run when the plan is made, draw the
// images in plan order from one shared counter, each into its own file,
// while the run writes the pages and takes each image's result when its page
// needs it. A worker is a copy of the run: it reads the same database and
// view state, set up once before the fork, and never writes anything but its
// images, so the images are those one process draws.
#pragma once

#include <string>
#include <vector>

// Workers of a publishing run: 0 (the default) as many as the cores the process may use; 1 draws
// every image in the run's own process, as one worker.
void siteDrawWorkersSet(int count);
int siteDrawWorkers();  // the count a run uses (at least 1)

class DrawPool {
 public:
  // A job's result, 0 or more; it may also leave up to kPayload bytes for the run in payload.
  typedef int (*Job)(int index, void *context, char *payload);
  static constexpr size_t kPayload = 64;

  DrawPool() = default;
  ~DrawPool();  // stops the workers that are left
  DrawPool(const DrawPool &) = delete;
  DrawPool &operator=(const DrawPool &) = delete;

  // Forks the workers for jobs 0 .. count-1; false (and nothing started) when there is no point or
  // no worker could be started: the caller then runs the jobs itself.
  bool start(int workers, int count, Job job, void *context);
  bool running() const { return !pids_.empty(); }
  // The result of a job, waiting for it; while waiting, tick is asked about five times a second
  // whether to give up. kStopped when it said so, kFailed when a worker ended before its job was
  // done (failure() tells how).
  int wait(int index, int (*tick)());
  const std::string &failure() const { return failure_; }
  const char *payload(int index) const;  // what a finished job left (zeroed at the start)
  void stop();  // ends every worker still running and waits for it

  static constexpr int kPending = -1, kStopped = -2, kFailed = -3;

 private:
  bool reap(bool block);  // collects ended workers; false when one ended abnormally
  std::vector<int> pids_;
  int *shared_ = nullptr;  // [0]: the next job; [1 + i]: the result of job i; then the payloads
  char *payloads_ = nullptr;
  size_t sharedSize_ = 0;
  int count_ = 0;
  int pipe_ = -1;  // finished job numbers, one int each
  std::string failure_;
};
