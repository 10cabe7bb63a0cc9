// The C/C++ analyser's runs: the analysis run that turns the open project's
// settings into one update of its database, the report run, the metrics
// export and the class documentation pages. A host opens a database and calls
// one of them; every message reaches it through its callback.
#pragma once

#include "analyse_c/host_callback.h"

// Analysis: every project file (rebuild), the named file alone, or else the
// new, changed and dependent files. 0, the update begin's status, the
// recorder's failing status, or 32 when cancelled.
int qorcParse(QorcMsgFunc callback, int rebuild, const char *fileName);
void qorcParse_stage1(QorcMsgFunc callback);  // set-up of every module from the settings
int qorcParse_files(int rebuild, const char *fileName);
void qorcParse_finish();
void qorcParseFile(const char *fileName);    // decides the file's language and queues it

// Reports selected in the project: 0, 29, 31 or 32.
int qorcReport(QorcMsgFunc callback);
// The comma-separated metrics into ExportMetricsFile: 0 or 29.
int qorcMetricsExport(QorcMsgFunc callback);
// Class documentation pages into ClassesText and ClassesHtml (either may be
// unset): 0, or 29 when an output failed.
int qorcClassPages(QorcMsgFunc callback);

// The analyser's version, stored as the project's Version at the end of a run.
inline constexpr const char *kQorcVersion = "1.4 (Build 337)";
