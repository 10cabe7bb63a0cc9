// Stand-in until the Java settings of the multi-language project store: an unset project's answers.
// Java project settings: the defaults and no class path to add, as the
// database layer answers them for an empty project.
#include "project/java_settings.h"

#include "qdb/services.h"

int javaProjGetAssociatedCommentsCountMetric() { return qdb_ProjectEmpty().javaProjGetAssociatedCommentsCountMetric(); }
int javaProjGetCommentCollect(int *mode) { return qdb_ProjectEmpty().javaProjGetCommentCollect(mode); }
int javaProjFindDefaultClasspath() { return qdb_ProjectEmpty().javaProjFindDefaultClasspath(); }
