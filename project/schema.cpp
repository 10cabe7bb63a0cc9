// Resource schema and new-project defaults, as they stand before the store
// exists: there is no store to put the defaults in.
#include "project/schema.h"

void ProjectDefaults(int) {}
