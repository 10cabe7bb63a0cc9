// The view registry's operations, as the project settings take them.
#include "qgraph/project_views.h"

#include "project/graph_views.h"
#include "qgraph/view_registry.h"

void qgrProjectViewsSupply() {
  static const ProjectViewCatalogue catalogue = {viewlogList, viewlogConfigForEntity, viewConfigKind,
                                                 viewConfigName};
  qdb_pViewCatalogueSet(&catalogue);
}
