// Libraries: every source file belongs to a library, a name that the project
// settings assign ("Library", attribute 255, or the file's Library resource
// in a multi-language project); files without one belong to the default
// library, whose name is null. Names compare without regard to case. The
// table of libraries is built on first use and lives until the project
// settings are read again; file records cache their library.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbFile;
struct QdbDb;
struct LsList;

struct QdbLibrary {
  char *name;  // owned; null for the default library
};

const char *qdbLibraryName(QdbLibrary *library);  // null for null and for the default library
int qdbLibraryCompare(QdbLibrary *a, QdbLibrary *b);  // 0 for the same record, else names without case, null first
// A new list of copies from a filter text: names; or null/"~..." for all but the "~"-prefixed names.
void qdbLibraryList(const char *filter, QdbLibrary ***list, int32_t *count);
void qdbLibraryListFree(QdbLibrary **list);  // the copies and the array; null allowed
int qdbLibraryCheck(QdbEntity *entity, QdbLibrary **list);  // 1 when its library is in the list; null list 0
// A new array of the entities whose library the filter text selects; the input array is consumed.
void qdbListEntityLibrary(QdbEntity **array, const char *filter, QdbEntity ***result, int32_t *count);
QdbLibrary *qdbEntityLibrary(QdbEntity *entity);  // of the primary file-entity's record
const char *qdbFileLibraryName(const char *fileName);  // also for a project file without a record

// Assigns a file to a library (attribute and cache); the file's record, or null.
QdbFile *qdb_lProjectSetLibrary(const char *fileName, const char *libraryName);
void qdb_lProjectListLibrary(const char ***names, int32_t *count);  // all but the default; reused array
void qdb_lProjectClear();  // forgets every record's library and the table
int qdb_lProjectChanged();  // 1 when an assignment was made since the last clear
// One more at every clear and every assignment: what is computed from the libraries is stale once it changes.
int32_t qdb_lProjectGeneration();

// The file record's cache: a list holding its library (the table's record), looked up on first need.
LsList *qdb_fFileLibraries(QdbFile *file);
void qdb_fFileLibrariesSet(QdbFile *file, LsList *list);  // the record takes the list over
void qdb_fDbLibrariesClear(QdbDb *database);
