// The graph layer's operations as the layers below ask for them: one call
// hands the database its draw entry's drawing (qdb/index/services.h) and the
// project settings the view registry (project/graph_views.h), and the registry
// the reader of the view files.
#pragma once

void qgr_ServicesSupply();
