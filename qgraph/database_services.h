// The graph drawing as the database layer asks for it: one call hands the
// database its draw entry's drawing (qdb/services.h).
#pragma once

void qgr_ServicesSupply();
