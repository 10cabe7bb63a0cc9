// Stand-in until the Ada settings of the multi-language project store: an unset project's answers.
// Ada project settings: the defaults, the Ada version taken from the
// database's language, and no predefined library to add, as the database
// layer answers them for an empty project.
#include "project/ada_settings.h"

#include "qdb/services.h"

int adaProjGetDisplayCase(int *value) { return qdb_ProjectEmpty().adaProjGetDisplayCase(value); }
int adaProjGetAssociatedCommentsCountMetric() { return qdb_ProjectEmpty().adaProjGetAssociatedCommentsCountMetric(); }
int adaProjGetCommentCollect(int *mode) { return qdb_ProjectEmpty().adaProjGetCommentCollect(mode); }
int adaProjGetLanguage(const char *file) { return qdb_ProjectEmpty().adaProjGetLanguage(file); }
int adaProjStandardFilesAdd(const char *directory) { return qdb_ProjectEmpty().adaProjStandardFilesAdd(directory); }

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
