// The start of the layers: each layer that serves one below it supplies its
// operations (to the database; the publisher its reports to the analyser),
// and only then is the database initialised (its initialisation already runs
// the project's bookmark hook).
#include "programs/start.h"

#include "ada/front/front_services.h"
#include "ada/semantics/exp_services.h"
#include "browse/info.h"
#include "project/database_services.h"
#include "publish/export/export_services.h"
#include "publish/reports/c_reports.h"
#include "qdb/index/db.h"
#include "qgraph/database_services.h"
#include "qgraph/view_services.h"

void qorvexStart(const char *programPath) {
  qdb_pServicesSupply();
  qgr_ServicesSupply();
  creport_ServicesSupply();
  cexport_ServicesSupply();
  exp_ServicesSupply();
  adafront_ServicesSupply();
  mainiNoInfoTreeSet(infoViewNone);  // the graph services ask the information layer beside them
  qdb_Init(programPath);
}
