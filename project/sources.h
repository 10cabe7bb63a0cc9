// Sources of a multi-language project: the source tables rebuilt from the
// store, each file's language and library, and the source lists.
#pragma once

struct ProjectSource {
  char *name;          // as the project keeps it: relative to the database's directory, or absolute
  char *absoluteName;
};

struct ProjectSources {
  // Count of sources in the mask (63 all); names: NULL-terminated, reused buffer (absolute with the flag).
  static int List(const char ***names, int languageMask, int absolute);
};

ProjectSource *AddSource(const char *name);  // null: null name, no tables, or already a source
void TouchSource(const char *name);          // the file record's stored modification time becomes 0
const char *FileLibrary(const char *name);   // the file's Library value, or null
