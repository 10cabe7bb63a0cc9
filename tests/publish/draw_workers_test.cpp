// The worker processes of the site's graph images: every job's result and
// payload reach the run whichever worker did it; a worker that dies is the
// run's failure, said with how it ended; a run that gives up while waiting
// stops; one worker, or one job, is no pool at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "publish/site/draw_workers.h"

namespace {

int square(int index, void *, char *payload) {
  snprintf(payload, DrawPool::kPayload, "job %d in %d", index, int(getpid()));
  return index * index;
}

int dieAtSeven(int index, void *context, char *payload) {
  if (index == 7) {
    if (*static_cast<int *>(context) == 0) _exit(3);
    raise(SIGKILL);
  }
  return square(index, nullptr, payload);
}

int slow(int index, void *, char *) {
  usleep(index == 0 ? 0 : 2000000);
  return 1;
}

int stopAtOnce() { return 1; }

TEST(DrawWorkers, EveryResultAndPayloadReachTheRun) {
  DrawPool pool;
  ASSERT_TRUE(pool.start(4, 50, square, nullptr));
  std::set<std::string> workers;
  for (int i = 49; i >= 0; i--) {  // asked out of order: each waits for its own job
    EXPECT_EQ(pool.wait(i, nullptr), i * i);
    std::string payload = pool.payload(i);
    EXPECT_EQ(payload.rfind("job " + std::to_string(i) + " in ", 0), 0u) << payload;
    workers.insert(payload.substr(payload.find(" in ") + 4));
  }
  EXPECT_EQ(workers.count(std::to_string(getpid())), 0u);  // drawn by the workers, not the run
  EXPECT_EQ(pool.wait(50, nullptr), DrawPool::kFailed);  // no such job
  pool.stop();
  EXPECT_FALSE(pool.running());
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // nothing left to reap
}

TEST(DrawWorkers, AWorkerThatDiesIsTheRunsFailure) {
  struct Case {
    int how;
    const char *said;
  } cases[] = {{0, "a graph drawing worker ended with status 3"}, {1, "a graph drawing worker ended by signal 9"}};
  for (const Case &c : cases) {
    int how = c.how;
    DrawPool pool;
    ASSERT_TRUE(pool.start(1 + 1, 20, dieAtSeven, &how));
    int result = 0;
    for (int i = 0; i < 20 && result >= 0; i++) result = pool.wait(i, nullptr);
    EXPECT_EQ(result, DrawPool::kFailed) << c.said;
    EXPECT_EQ(pool.failure(), c.said);
  }
}

TEST(DrawWorkers, GivingUpWhileWaitingStops) {
  DrawPool pool;
  ASSERT_TRUE(pool.start(2, 3, slow, nullptr));
  EXPECT_EQ(pool.wait(0, stopAtOnce), 1);     // done before it was asked
  EXPECT_EQ(pool.wait(2, stopAtOnce), DrawPool::kStopped);
  pool.stop();  // the workers still drawing are ended, not waited for
  EXPECT_FALSE(pool.running());
}

TEST(DrawWorkers, OneWorkerOrOneJobIsNoPool) {
  DrawPool pool;
  EXPECT_FALSE(pool.start(1, 10, square, nullptr));
  EXPECT_FALSE(pool.start(8, 1, square, nullptr));
  EXPECT_FALSE(pool.running());
  siteDrawWorkersSet(3);
  EXPECT_EQ(siteDrawWorkers(), 3);
  siteDrawWorkersSet(0);
  EXPECT_GE(siteDrawWorkers(), 1);  // one per core
}

}  // namespace
