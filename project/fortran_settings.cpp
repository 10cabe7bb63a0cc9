// Fortran project settings, as an unset project answers them: defaults, and
// the Fortran version taken from the database's language.
#include "project/fortran_settings.h"

#include "project/open_database.h"

namespace {
// Language codes 5, 6 and 7 are Fortran 77, 90 and 95.
int version(int language) { return language >= 5 && language <= 7 ? language - 4 : 0; }
}  // namespace

int ftnProjGetDisplayCase(int *value) {
  if (value) *value = 1;
  return 1;
}

int ftnProjGetLanguage(const char *file) {
  if (qdb_pDatabaseIsML()) return file ? 0 : version(5);  // the project defaults to Fortran 77
  return version(qdb_pDatabaseLanguage());
}

int ftnProjGetFileFormat(const char *, int *format, int *stored) {
  if (format && !qdb_pDatabaseIsML()) *format = 2;
  if (stored) *stored = 0;
  return 1;
}

int ftnProjGetFileTruncateColumn(const char *, int *column) {
  if (column) *column = 72;
  return 1;
}
