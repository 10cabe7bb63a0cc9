// Multi-language resource store, as it stands before the store exists: every
// database reads as one without a settings block, and nothing is ever
// modified, so there is nothing to write.
#include "project/resource_store.h"

#include "project/open_database.h"

namespace Qdb {

int Project::Read() { return qdb_pDatabasePath() ? 4 : 3; }

int Project::Write() { return qdb_pDatabasePath() ? 2 : 3; }

}  // namespace Qdb
