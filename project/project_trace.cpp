// The project settings' trace, below the schema and the stores that report through it.
#include "project/project_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/process.h"

namespace {
const char *shownText(const char *text) { return text ? text : "(null)"; }
}  // namespace

int ProjectDebugLevel() {
  static const int level = [] {
    const char *value = getenv("ZOT_QDB_PROJECT_DEBUG");
    return value ? atoi(value) : 0;
  }();
  return level;
}

void ProjectTrace(const char *format, const char *a, const char *b) {
  if (ProjectDebugLevel() <= 0) return;
  // The format is this module's own; only "%s" is ever in it.
  std::string message;
  const char *args[2] = {a, b};
  int next = 0;
  for (const char *c = format ? format : ""; *c; c++) {
    if (c[0] == '%' && c[1] == 's') {
      message += shownText(next < 2 ? args[next++] : nullptr);
      c++;
    } else {
      message += *c;
    }
  }
  printf("Qdb::Project - %s\n", message.c_str());
  fflush(stdout);
  if (ProjectDebugLevel() >= 2) sysAbort();
}
