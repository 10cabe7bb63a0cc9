// Stand-in until the multi-language resource store: every database reads as one without a store block.
// Nothing is ever modified, so there is nothing to write; the database layer
// answers the same for an empty project.
#include "project/resource_store.h"

#include "qdb/services.h"

namespace Qdb {

int Project::Read() { return qdb_ProjectEmpty().projectRead(); }

int Project::Write() { return qdb_ProjectEmpty().projectWrite(); }

}  // namespace Qdb
