// Ada project settings, as an unset project answers them: defaults, the Ada
// version taken from the database's language, and no predefined library to
// add.
#include "project/ada_settings.h"

#include "project/open_database.h"

int adaProjGetDisplayCase(int *value) {
  if (value) *value = 0;
  return 1;
}

int adaProjGetAssociatedCommentsCountMetric() { return 0; }

int adaProjGetCommentCollect(int *mode) {
  if (mode) *mode = qdb_pDatabaseIsML() ? 0 : 2;
  return 1;
}

int adaProjGetLanguage(const char *file) {
  if (qdb_pDatabaseIsML()) return file ? 0 : 1;  // no file is a source; the project defaults to Ada 83
  int language = qdb_pDatabaseLanguage();
  return language == 1 || language == 2 ? language : 0;
}

int adaProjStandardFilesAdd(const char *) { return 0; }

int adaProjGetReparseAll(int *value) {
  if (value) *value = 0;
  return 1;
}

void adaProjSetReparseAll(int) {}
void adaProjSetCommentCollect(int) {}
void adaProjSetHtmlDir(const char *) {}

int adaProjGetStandardDirectory(const char **directory) {
  if (directory) *directory = nullptr;
  return 1;
}

int adaProjWrite() { return 0; }
