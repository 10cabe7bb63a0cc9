// fv_c: publishes one project from the command line in one run. Start-up
// switches, the option scan, the database set-up, the publishing run with a
// console host, and the exit status: 1 when anything before the run failed
// or the run reported an error, so that scripts and CI jobs can see it.
#include <cstdio>

#include "base/crash.h"
#include "base/debug.h"
#include "base/zothome.h"
#include "programs/fv_c_options.h"
#include "programs/fv_c_run.h"
#include "programs/start.h"
#include "publish/run.h"
#include "qdb/index/db.h"

int main(int argc, char **argv, char **env) {
  Kestrup::ProcessArgs(&argc, &argv, 1);
  debugArgs(&argc, argv);
  zothomeInit(argv[0]);
  qorvexStartPerl(&argc, &argv, &env);

  FvOptions options;
  int status = fvParseOptions(argc, argv, &options, stdout);
  if (status >= 0) return status;
  status = fvConfigureProject(options, stdout);
  if (status >= 0) return status;
  fvConsoleReset(options, stdout);
  fvPublish(do_actionsCB, options.rebuild);
  qdbDbClose();
  return fvConsoleErrors() ? 1 : 0;
}
