// The graph views' catalogue handed over by the graph layer.
#include "project/graph_views.h"

namespace {
const ProjectViewCatalogue *supplied = nullptr;
}

void qdb_pViewCatalogueSet(const ProjectViewCatalogue *catalogue) { supplied = catalogue; }
const ProjectViewCatalogue *qdb_pViewCatalogue() { return supplied; }
