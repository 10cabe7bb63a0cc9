// The project settings as the database layer asks for them: one call hands
// the database the operations it consults (qdb/services.h).
#pragma once

void qdb_pServicesSupply();
