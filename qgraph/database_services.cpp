// Hands the database layer the image export behind its draw entry.
#include "qgraph/database_services.h"

#include "qdb/services.h"
#include "qgraph/image_export.h"

void qgr_ServicesSupply() {
  static const QdbGraphServices services = {.qgr_FileDraw = qgr_FileDraw};
  qdb_GraphSupply(&services);
}
