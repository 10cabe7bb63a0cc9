/*
 * Supplies the project services before initializing the library, for both start functions.
 */
#include "tests/project/project_start.h"

#include "project/database_services.h"
#include "qdb/index/db.h"
#include "tests/qdb/db_fixture.h"

void projectTestStart() {
  qdb_pServicesSupply();
  qdb_Init(nullptr);
}

void qdbTestStart() { projectTestStart(); }
