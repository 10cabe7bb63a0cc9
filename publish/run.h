// The publishing run: turns the open analysis database into the published
// site. It refuses databases it cannot publish, sets up the output folders,
// keeps the log page genlog.html, brings the database up to date through the
// analyser of its language, runs each step the project's report table
// switches on, purges files older than the run and reports every event to
// its host through one callback. The host opens and closes the database.
#pragma once

#include <cstdint>

#include "ada/front/host_messages.h"
#include "analyse_c/driver.h"
#include "publish/messages.h"

void fvPublish(FvMessageFunc callback, int rebuild);  // the host learns the outcome from the messages
void fvCountSteps();                                   // the run's number of counted steps
int64_t fvRunStartTime();                              // the current run's start, seconds since 1970
void UpdateDatabase(int rebuild);                      // the analyser of the database's language
void fvDbErrorMsg(int status);                         // an analyser status as a message; failures stop the run
void GenerateAnalysisReports();                        // the step of row 4
// Runs the analysis reports of the language into directory (stored as HtmlDir); 1 when they failed.
int RunAnalysisReports(int (*progress)(const char *text, float fraction), const char *directory);

// The analysers the run calls; tests put doubles in their place.
struct FvAnalysers {
  int (*cParse)(QorcMsgFunc callback, int rebuild, const char *file);
  int (*cReport)(QorcMsgFunc callback);
  int (*cCancel)();
  int (*adaAnalyze)(QoradaMsgFunc callback, int rebuild, int noFiles);
  int (*adaReport)(QoradaMsgFunc callback);
  void (*adaAbort)();
};
void fv_AnalysersSet(const FvAnalysers *analysers);  // null: the real ones
void fv_RunReset();                                  // run state and the real analysers, as at start
