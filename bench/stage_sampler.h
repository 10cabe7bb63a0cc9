// Shares of the time of the analysis stages (analyse_c/analysis_stage.h, or
// the Ada front end's ada/front/analysis_stage.h), sampled: while a sampler runs, a timer on the monotonic clock raises SIGPROF
// every 200 microseconds and the handler counts the stage that runs. Timing
// each passage between stages would cost more than the stages' small steps;
// a sample costs the signal alone. Run the benchmark on one core (taskset) so
// that the wall clock is the analysis's own.
#pragma once

#include <benchmark/benchmark.h>
#include <signal.h>
#include <time.h>

#include <initializer_list>

#include "analyse_c/analysis_stage.h"

namespace stage_sampler {

constexpr int kStages = 16;  // room for either analysis's stages
inline volatile long samples[kStages];
inline volatile int *watched = &analysisStage;  // the stage mark sampled

inline void count(int) {
  const int stage = *watched;
  if (stage >= 0 && stage < kStages) samples[stage] = samples[stage] + 1;
}

// Counts samples from construction to destruction; the counts add up over samplers.
class Sampler {
 public:
  explicit Sampler(volatile int *mark = &analysisStage) {
    watched = mark;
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

// The shares in percent as counters, one per name of the stages counted from 0.
inline void report(benchmark::State &state, std::initializer_list<const char *> names) {
  long total = 0;
  for (long n : samples) total += n;
  if (total == 0) return;
  int s = 0;
  for (const char *name : names) {
    state.counters[name] = 100.0 * double(samples[s]) / double(total);
    s++;
  }
}

// The C/C++ analysis's: pp (preprocessor), parse, record, write, other (driver and set-up).
inline void report(benchmark::State &state) { report(state, {"other%", "pp%", "parse%", "record%", "write%"}); }

}  // namespace stage_sampler
