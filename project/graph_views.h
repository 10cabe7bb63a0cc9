// The graph views' catalogue as the project settings reach it: the graph
// layer sits above the settings, so it hands these operations over at start.
// Until it does (and in programs without graphs) the catalogue is empty.
#pragma once

struct LsList;
struct QdbEntity;
struct ViewConfig;
struct Viewlog;

struct ProjectViewCatalogue {
  LsList *(*list)();  // a new list of every view (Viewlog *), catalogue order; the caller destroys it
  ViewConfig *(*configForEntity)(Viewlog *view, QdbEntity *entity);  // entity null: the first configuration
  int (*configKind)(ViewConfig *config);            // 1 for an alias view; 0 for none
  const char *(*configName)(ViewConfig *config);    // the catalogue's own text
};

void qdb_pViewCatalogueSet(const ProjectViewCatalogue *catalogue);  // null: the empty catalogue again
const ProjectViewCatalogue *qdb_pViewCatalogue();  // null while none is supplied
