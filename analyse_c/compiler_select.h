// Compiler configurations, analyser side: applying the configuration a
// project names to the run's modules.
#pragma once

void compSelect(const char *name);  // nothing when there is no such configuration

// The names of the compiler configurations the install home offers, each
// once (letter case ignored), in the configurations' file order; the array
// is NULL-terminated and reused by the next call.
void compList(const char ***names, int *count);
