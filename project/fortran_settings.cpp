// Stand-in until the Fortran settings of the multi-language project store: an unset project's answers.
// Fortran project settings: the defaults and the Fortran version taken from
// the database's language, as the database layer answers them for an empty
// project.
#include "project/fortran_settings.h"

#include "qdb/services.h"

int ftnProjGetDisplayCase(int *value) { return qdb_ProjectEmpty().ftnProjGetDisplayCase(value); }
int ftnProjGetLanguage(const char *file) { return qdb_ProjectEmpty().ftnProjGetLanguage(file); }
int ftnProjGetFileFormat(const char *file, int *format, int *stored) {
  return qdb_ProjectEmpty().ftnProjGetFileFormat(file, format, stored);
}
int ftnProjGetFileTruncateColumn(const char *file, int *column) {
  return qdb_ProjectEmpty().ftnProjGetFileTruncateColumn(file, column);
}
