// The metrics export and the class pages as the analyser reaches them: its
// metrics-export and class-pages runs call the publisher's operations, which
// lie above it, through the operations handed over here at start.
#pragma once

void cexport_ServicesSupply();  // hands cMetricsExport* and repc_* to the analyser's runs
