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
