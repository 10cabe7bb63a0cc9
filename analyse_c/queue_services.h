// What the preprocessor and the assembler ask of the run's file queue while
// they read: whether the run is stopped, the progress, whether an include is
// recorded, and the dependencies found. The queue sits above its readers, so
// it hands them these as a table when a run starts (pp_analyzeInit); until
// then the answers are those of an empty queue.
#pragma once

struct QorcQueueServices {
  int (*stopped)();    // the run is cancelled, or the unit in hand was stopped on a limit
  float (*fraction)();  // files done over files to do
  // An include being opened: whether its content is recorded and whether it is newly analysed.
  void (*includeOpen)(const char *fileName, int system, int includingLanguage, int addFound, int addFoundSystem,
                      int *record, int *newlyAnalysed);
  void (*dependencyAdd)(const char *readingFile, const char *fileName);
};

// The table in force: a copy, so that a service costs one call through a pointer.
extern QorcQueueServices qorcQueue;

// Raised by whatever may turn stopped() true (a cancel, a limit reached) and lowered only where the queue
// knows it false again; while it is down stopped() answers 0, so the readers asking on every token skip the
// call and see a stop at the very token they saw it at before.
extern int qorcQueueMayStop;
inline int qorcQueueStopped() { return qorcQueueMayStop && qorcQueue.stopped(); }

void qorcQueueServicesSet(const QorcQueueServices &services);
