// C/C++ project settings, as an unset project answers them: every getter
// gives its key's default, which for the comment collection and the language
// differs between single- and multi-language databases.
#include "project/c_settings.h"

#include "project/open_database.h"

int cProjGetAssociatedCommentsCountMetric() { return 0; }

int cProjGetCommentCollect() { return qdb_pDatabaseIsML() ? 0 : 2; }

int cProjGetLanguage(const char *file) {
  if (qdb_pDatabaseIsML()) return 0;  // no file is a C source, and the project defaults to C++
  return file ? -1 : 2;
}
