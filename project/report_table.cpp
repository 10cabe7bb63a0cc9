// Report tables: the flags of a language's reports and publishing steps.
#include "project/report_table.h"

#include <cstring>

#include "project/settings.h"

// Scans a table up to its null-title row; the setters use this lookup to turn a title into the
// number and key of a stored byte, and a null title finds nothing.
const ReportRow *reportRowFind(const ReportRow *rows, const char *title) {
  for (const ReportRow *row = rows; title && row->title; row++)
    if (strcmp(row->title, title) == 0) return row;
  return nullptr;
}

int reportRowFlag(const ReportRow &row) {
  int flag = 0;
  // Only a failed read takes the fallback, so a stored 0 still overrides a default of 1.
  return qdb_pGetByte(row.number, row.key, nullptr, &flag) == 0 ? flag : row.fallback;
}

void reportRowSet(const ReportRow *rows, const char *title, int flag) {
  if (const ReportRow *row = reportRowFind(rows, title)) qdb_pSetByte(row->number, row->key, nullptr, flag);
}

void reportRowsSet(const ReportRow *rows, const char *const *titles, const int *flags, int count) {
  for (int i = 0; titles && flags && i < count; i++) reportRowSet(rows, titles[i], flags[i]);
}

int reportRowsList(const ReportRow *rows, ReportList &held, const char ***titles, int **flags, int *count) {
  held.titles.clear();
  held.flags.clear();
  for (const ReportRow *row = rows; row->title; row++) {
    held.titles.push_back(row->title);
    held.flags.push_back(reportRowFlag(*row));
  }
  // Counted before the closing null joins the titles: 22 rows give 23 title pointers but 22 flags.
  // The array addresses are taken after the last push, which may move the storage.
  const int n = int(held.flags.size());
  held.titles.push_back(nullptr);
  if (titles) *titles = held.titles.data();
  if (flags) *flags = held.flags.data();
  if (count) *count = n;
  return n;
}
