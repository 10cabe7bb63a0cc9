// Code-set metrics pages: the publishing step of the row "Metrics".
#pragma once

void GenerateMetrics();  // nothing when the run is stopped or the row is off
