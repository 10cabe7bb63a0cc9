// Publisher messages and progress: the one channel through which every part
// of a publishing run reports to its host. Each message goes to the host's
// callback by value and, while the run's log page is open, becomes one line
// of that page. Also the run's overall percent, the progress callbacks handed
// to the sub-steps, and the stop flag with the host's cancel.
#pragma once

class Html;

// One message of the run; texts are valid only during the callback.
struct FvMessage {
  const char *file;        // types 3 and 4: the source file
  int type;                // FV_TYPE_*
  int line;                // 0 when none
  const char *secondFile;  // type 3: the missing include as the source writes it
  int percent;             // overall progress, 0..100
  const char *text;        // null for a progress-only message
  int level;               // 1 essential .. 4 finest detail
};

enum {
  FV_TYPE_ERROR = 1,           // stops the run
  FV_TYPE_MESSAGE = 2,
  FV_TYPE_INCLUDE = 3,         // missing include file
  FV_TYPE_SOURCE = 4,          // about a source position
  FV_TYPE_ANALYSIS_ERROR = 5,  // reported by the Ada analyser
};

typedef int (*FvMessageFunc)(FvMessage message);  // the result is ignored

// The message routines: nothing is sent (and no log line written) while no
// callback is set. format takes one "%s" (the argument; "%%" is a percent
// sign); a text from elsewhere is sent as the argument of "%s", never as a format.
void fvError(int level, const char *format, const char *argument);  // then sets the stop flag
void fvMessage(int level, const char *format, const char *argument);
void fvMessagef(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
void fvIncludeMessage(int level, const char *file, int line, const char *include, const char *format,
                      const char *argument);
void fvSourceMessage(int level, const char *file, int line, const char *format, const char *argument);
void fvAnalysisError(int level, const char *format, const char *argument);

void fvCancel();  // sets the stop flag and says so once; nothing when already stopped
int fvStopped();  // the stop flag

// Progress.
void fvStepBegin();
void fvStepEnd();
void fvStepProgress(int percent);  // clamped to 0..100; the step's percent only rises
int fvPercent();                   // the run's overall percent
int fv_FractionPercent(float fraction);  // a share done (0.0..1.0) as a percent, truncated and clamped
// Progress callbacks of the sub-steps: the fraction's percent, then the text at level 3
// (null: progress only). They return the stop flag.
int fvMetricsProgressCB(const char *text, float fraction);
int fvReportsProgressCB(const char *text, float fraction);

// For the run: the message state.
void fv_MessagesReset(FvMessageFunc callback);  // clears stop flag, counters and total; keeps the callback
void fv_StopSet();
void fv_StepTotalSet(int total);
int fv_StepTotal();
void fv_LogSet(Html *log);  // the open log page, or null; not owned
// A log page that is not whole on disk (a full disk) is an error of the run, as one that cannot be
// created: "Error: unable to write log page "<path>": <reason>". The log page is set aside first.
void fv_LogFailed(const Html &log);
Html *fv_Log();
