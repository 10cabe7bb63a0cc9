// Shares of the time of the analysis stages (analyse_c/analysis_stage.h),
// sampled: while a sampler runs, a timer on the monotonic clock raises SIGPROF
// every 200 microseconds and the handler counts the stage that runs. Timing
// each passage between stages would cost more than the stages' small steps;
// a sample costs the signal alone. Run the benchmark on one core (taskset) so
// that the wall clock is the analysis's own.
#pragma once

#include <benchmark/benchmark.h>
#include <signal.h>
#include <time.h>

#include "analyse_c/analysis_stage.h"

namespace stage_sampler {

inline volatile long samples[STAGE_COUNT];

inline void count(int) {
  const int stage = analysisStage;
  if (stage >= 0 && stage < STAGE_COUNT) samples[stage] = samples[stage] + 1;
}

// Counts samples from construction to destruction; the counts add up over samplers.
class Sampler {
 public:
  Sampler() {
    struct sigaction action {};
    action.sa_handler = count;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, &previous_);
    struct sigevent event {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGPROF;
    armed_ = timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    struct itimerspec every {{0, 200000}, {0, 200000}};
    if (armed_) timer_settime(timer_, 0, &every, nullptr);
  }
  ~Sampler() {
    if (armed_) timer_delete(timer_);
    sigaction(SIGPROF, &previous_, nullptr);
  }
  Sampler(const Sampler &) = delete;
  Sampler &operator=(const Sampler &) = delete;

 private:
  timer_t timer_{};
  bool armed_ = false;
  struct sigaction previous_ {};
};

inline void clear() {
  for (volatile long &n : samples) n = 0;
}

// The shares in percent as counters: pp (preprocessor), parse, record, write, other (driver and set-up).
inline void report(benchmark::State &state) {
  long total = 0;
  for (long n : samples) total += n;
  if (total == 0) return;
  const char *names[STAGE_COUNT] = {"other%", "pp%", "parse%", "record%", "write%"};
  for (int s = 0; s < STAGE_COUNT; s++) state.counters[names[s]] = 100.0 * double(samples[s]) / double(total);
}

}  // namespace stage_sampler
