// The project settings as the database layer asks for them: one call hands
// the database the operations it consults (qdb/index/services.h), and the settings'
// stores their readers inside the project's folder (the code sets, the
// sources' tables). Called before anything reads the settings.
#pragma once

void qdb_pServicesSupply();
