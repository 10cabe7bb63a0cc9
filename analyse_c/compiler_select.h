// Compiler configurations, analyser side: applying the configuration a
// project names to the run's modules.
#pragma once

void compSelect(const char *name);  // nothing when there is no such configuration
