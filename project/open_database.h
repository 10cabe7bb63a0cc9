// What the project settings know of the open database: its path, language code
// and whether it is multi-language. The database layer tells them at every
// open and close until the settings ask the database layer themselves.
#pragma once

// path null: no database open. The path is kept in its absolute file form.
void qdb_pDatabaseSet(const char *path, int language, int multiLanguage);
const char *qdb_pDatabasePath();  // absolute; null when none is open
int qdb_pDatabaseLanguage();      // language code; 0 when none is open
int qdb_pDatabaseIsML();          // 1 for an open multi-language database
