// The analysis run's file queue: the files chosen for analysis, in the order
// they are taken (headers last), with what the preprocessor asks of it while
// a file is read: whether an include is analysed there, files found and added
// to the project, and the dependency sets that become each analysed file's
// Parse_Depends at the end of the run. Reading the files is file_reading's.
#pragma once

#include <set>
#include <string>
#include <vector>

struct PpAnalyzeFile {
  char *name;                          // as queued
  int language;                        // 0 assembly, 1 C, 2 C++
  int header;                          // header extension, or included during the run
  int analysed;                        // analysed in this run, as a main file or an include
  std::set<std::string> dependencies;  // files included while this one was read
};

PpAnalyzeFile *pp_analyzeAlloc(const char *fileName, int language);
void pp_analyzeFree(PpAnalyzeFile *file);

void pp_analyzeInit();     // an empty queue, stop flag cleared
void pp_analyzeReset();    // analysed files' dependency sets stored as Parse_Depends; queue freed
void pp_analyzeAdd(const char *fileName, int language);  // a name already queued is not queued again
void pp_analyzeCancel();   // sets the stop flag (read by the preprocessor too)
int pp_analyzeStopped();   // the run is cancelled, or the unit in hand was stopped on a limit
// The unit in hand reached a limit (hostile input): the host hears why with the current file and line,
// reading ends, what was read is recorded, and the run goes on with the next file.
void pp_analyzeStopUnit(const char *why);
PpAnalyzeFile *pp_analyzeFind(const char *fileName);  // byte-exact name; null when not queued
int pp_analyzeCancelled();  // the stop flag
// A unit begins: no limit reached yet. pp_analyzeUnitStopped: the unit in hand reached one and the run goes on.
void pp_analyzeUnitBegin();
int pp_analyzeUnitStopped();

// The work list, made once when reading starts: the non-headers, then the headers, each group in name order
// without letter case (ties in byte order); the progress counts over it from then on.
int pp_analyzeWork(std::vector<PpAnalyzeFile *> *work);  // 0 when there is no queue
void pp_analyzeTaken(PpAnalyzeFile *file);  // analysed from now on, and counted as done

// Progress: files done over files to do; 1.0 when there is nothing to do.
float pp_analyzeFraction();

// An include being opened: whether its content is recorded here (record) and
// whether it counts as a newly analysed file. A file not in the queue is
// added to the project when the add-found switches allow it.
void pp_analyzeIncludeOpen(const char *fileName, int system, int includingLanguage, int addFound, int addFoundSystem,
                           int *record, int *newlyAnalysed);
// An include found during the run joins the project (the add-found switches allowing).
void qorcAddFoundFile(const char *fileName);
// The include search found fileName for an include of readingFile.
void pp_analyzeDependencyAdd(const char *readingFile, const char *fileName);
