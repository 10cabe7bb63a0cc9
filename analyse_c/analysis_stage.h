// Which stage of the C/C++ analysis runs at this moment: the preprocessor, the
// parser, the recorder or the database writer. The benchmarks sample it on a
// timer to report each stage's share of the time. A stage is entered where
// control passes from one to the next (the parser asking for a token, calling
// the recorder, a unit's files being written); entering and leaving cost a
// load and two stores, so every build keeps the marks.
#pragma once

enum AnalysisStage : int {
  STAGE_OTHER = 0,  // the driver, the project settings, the run's set-up
  STAGE_PREPROCESSOR,
  STAGE_PARSER,
  STAGE_RECORDER,
  STAGE_WRITER,
  STAGE_COUNT
};

// Read by a signal handler, hence volatile.
extern volatile int analysisStage;

// The stage for the lifetime of the object; the enclosing one comes back on leaving.
class StageScope {
 public:
  explicit StageScope(int stage) : previous_(analysisStage) { analysisStage = stage; }
  ~StageScope() { analysisStage = previous_; }
  StageScope(const StageScope &) = delete;
  StageScope &operator=(const StageScope &) = delete;

 private:
  int previous_;
};
