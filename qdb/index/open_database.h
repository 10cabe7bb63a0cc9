// The open database as the file-name rules see it: its path, language code and
// whether it is multi-language, and the names of source files relative to its
// folder and back. The database layer sets it at every open and close; the
// project settings read it too.
#pragma once

// path null: no database open. The path is kept in its absolute file form.
void qdb_pDatabaseSet(const char *path, int language, int multiLanguage);
const char *qdb_pDatabasePath();  // absolute; null when none is open
int qdb_pDatabaseLanguage();      // language code; 0 when none is open
int qdb_pDatabaseIsML();          // 1 for an open multi-language database

// The name relative to the directory of reference (null: the database file); a reused buffer.
const char *qdb_pRelativeName(const char *name, const char *reference, int climb);
// The same for a name already absolute and spelled as on disk (saves looking the spelling up again).
const char *qdb_pRelativeNameOfReal(const char *realName, const char *reference, int climb);
// Null for a null or empty name; absolute names copied; a reused buffer.
const char *qdb_pAbsoluteName(const char *name);
