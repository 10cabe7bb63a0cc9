// Stand-in until the source tables of the multi-language store: no source is listed, added or touched.
// No file has a library either; the database layer answers the same for an
// empty project.
#include "project/sources.h"

#include "qdb/services.h"

int ProjectSources::List(const char ***names, int languageMask, int absolute) {
  return qdb_ProjectEmpty().projectSourcesList(names, languageMask, absolute);
}

ProjectSource *AddSource(const char *name) { return qdb_ProjectEmpty().AddSource(name); }

void TouchSource(const char *name) { qdb_ProjectEmpty().TouchSource(name); }

const char *FileLibrary(const char *name) { return qdb_ProjectEmpty().FileLibrary(name); }
