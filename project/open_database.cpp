// The open database as the project settings see it. Kept absolute so that the
// directory of a database opened by a relative name stays right after a change
// of the current directory.
#include "project/open_database.h"

#include "base/file.h"
#include "base/mem.h"

namespace {
char *databasePath = nullptr;
int databaseLanguage = 0;
int databaseML = 0;
}  // namespace

void qdb_pDatabaseSet(const char *path, int language, int multiLanguage) {
  char *absolute = filMakeAbsFile(path);  // null for a null or empty path
  memFree(databasePath, "qdb_pDatabaseSet");
  databasePath = absolute;
  databaseLanguage = absolute ? language : 0;
  databaseML = absolute && multiLanguage ? 1 : 0;
}

const char *qdb_pDatabasePath() { return databasePath; }
int qdb_pDatabaseLanguage() { return databaseLanguage; }
int qdb_pDatabaseIsML() { return databaseML; }
