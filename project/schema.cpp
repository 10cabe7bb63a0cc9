// Stand-in until the resource schema of the multi-language store: there is no store to put the defaults in.
#include "project/schema.h"

void ProjectDefaults(int) {}
