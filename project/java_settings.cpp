// Java project settings, as an unset project answers them: defaults, and no
// class path to add.
#include "project/java_settings.h"

#include "project/open_database.h"

int javaProjGetAssociatedCommentsCountMetric() { return 0; }

int javaProjGetCommentCollect(int *mode) {
  if (mode) *mode = qdb_pDatabaseIsML() ? 0 : 1;
  return 1;
}

int javaProjFindDefaultClasspath() { return 0; }
