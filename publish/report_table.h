// The publisher's report table: seven rows, each switching one publishing
// step, read from the project's settings at every ask.
#pragma once

enum {
  FV_ROW_SITE = 0,           // "Navigational/Maintenance view of Project (HTML)"
  FV_ROW_CODE_REVIEW = 1,    // "Code Review (PDF)"
  FV_ROW_METRICS = 2,        // "Metrics"
  FV_ROW_APIDOC = 3,         // "ApiDoc", only with ZOT_APIDOC set
  FV_ROW_QORREPORTS = 4,     // "Qorvex Reports and Analysis of Project"
  FV_ROW_GLOBALS_USED = 5,   // "Globals Used"
  FV_ROW_GLOBALS_REPORT = 6, // "Globals Report"
  FV_ROWS = 7
};

int fvRowEnabled(int row);      // the row's flag in the project (its default when unset)
const char *fvRowTitle(int row);  // the row's title, also the text of its step line; null outside 0..6
int fvApidocRequested();        // 1 when the environment variable ZOT_APIDOC exists (any value)

// The start of a gated step: 0 when the run is stopped or the row is off; else
// sends "Generating <title>" (level 2) and returns 1. The step brackets its work
// in fvStepBegin/fvStepEnd.
int fvStepOpen(int row);
