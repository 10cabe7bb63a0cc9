// Which stage of an Ada analysis runs at this moment: the preprocessor, the
// dependency pre-scan, the ordering, the scanner, the counters, the parser (its
// actions and the semantic analysis behind them) or the writer. Benchmarks
// sample it on a timer to report each stage's share of a run's time. A stage is
// entered where control passes to it (a file preprocessed, a token asked of the
// scanner, a line counted, a unit written); a mark costs a load and two stores,
// so every build keeps them.
#pragma once

enum AdaStage : int {
  ADA_STAGE_OTHER = 0,  // the driver, the settings, the run's set-up and finish
  ADA_STAGE_PREPROCESSOR,
  ADA_STAGE_PRESCAN,
  ADA_STAGE_ORDERING,
  ADA_STAGE_SCANNER,
  ADA_STAGE_COUNTERS,
  ADA_STAGE_PARSER,
  ADA_STAGE_WRITER,
  ADA_STAGE_COUNT
};

// Read by a signal handler, hence volatile.
extern volatile int adaStage;

// The stage for the lifetime of the object; the enclosing one comes back on leaving.
class AdaStageScope {
 public:
  explicit AdaStageScope(int stage) : previous_(adaStage) { adaStage = stage; }
  ~AdaStageScope() { adaStage = previous_; }
  AdaStageScope(const AdaStageScope &) = delete;
  AdaStageScope &operator=(const AdaStageScope &) = delete;

 private:
  int previous_;
};
