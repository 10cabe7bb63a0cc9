// A language's report table: one row per report (or publishing step) with
// its title, legacy attribute number and key, each stored as a flag byte at
// project level. Reports are addressed by their exact title (case-sensitive);
// a title no row has is ignored. A table ends with a row whose title is null.
#pragma once

#include <vector>

struct ReportRow {
  const char *title;
  int number;
  const char *key;
  int fallback;  // the flag when nothing is stored
};

// The parallel arrays a listing hands out, reused by its next call.
struct ReportList {
  std::vector<const char *> titles;
  std::vector<int> flags;
};

const ReportRow *reportRowFind(const ReportRow *rows, const char *title);  // null when none has it
int reportRowFlag(const ReportRow &row);  // the stored flag, or the row's default
void reportRowSet(const ReportRow *rows, const char *title, int flag);
void reportRowsSet(const ReportRow *rows, const char *const *titles, const int *flags, int count);
// Titles (the table's own texts) and flags in row order; the count.
int reportRowsList(const ReportRow *rows, ReportList &held, const char ***titles, int **flags, int *count);

// A unit's report operations over its table (names starting with P): a report by title (an unknown title
// leaves the place alone, or is ignored when set), all reports in table order (reused by the next call),
// and several set at once.
#define PROJ_REPORT_DECLARATIONS(P)                                 \
  void P##GetReportEnabled(const char *title, int *flag);           \
  void P##GetReports(const char ***titles, int **flags, int *count); \
  void P##SetReportEnabled(const char *title, int flag);            \
  void P##SetReports(const char *const *titles, const int *flags, int count);
#define PROJ_REPORT_OPERATIONS(P, table)                                          \
  void P##GetReportEnabled(const char *title, int *flag) {                        \
    if (const ReportRow *row = reportRowFind(table, title); row && flag) *flag = reportRowFlag(*row); \
  }                                                                               \
  void P##GetReports(const char ***titles, int **flags, int *count) {             \
    static ReportList held;                                                       \
    reportRowsList(table, held, titles, flags, count);                            \
  }                                                                               \
  void P##SetReportEnabled(const char *title, int flag) { reportRowSet(table, title, flag); } \
  void P##SetReports(const char *const *titles, const int *flags, int count) {    \
    reportRowsSet(table, titles, flags, count);                                   \
  }
