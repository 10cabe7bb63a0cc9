// The whole system's start for the fixtures of the tests that link every layer.
#include "programs/start.h"
#include "tests/qdb/db_fixture.h"

void qdbTestStart() { qorvexStart(nullptr); }
