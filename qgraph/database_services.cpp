// Hands the database layer the image export behind its draw entry, and the
// project settings the view registry whose views a site may draw; and the
// registry the reader that loads its views.
#include "qgraph/database_services.h"

#include "project/graph_views.h"
#include "qdb/index/services.h"
#include "qgraph/image_export.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

void qgr_ServicesSupply() {
  static const QdbGraphServices services = {.qgr_FileDraw = qgr_FileDraw};
  qdb_GraphSupply(&services);
  static const ProjectViewCatalogue catalogue = {viewlogList, viewlogConfigForEntity, viewConfigKind,
                                                 viewConfigName};
  qdb_pViewCatalogueSet(&catalogue);
  viewRegistryLoaderSupply(configInit);
}
