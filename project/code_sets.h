// Code sets: named sets of the project's source files, kept in the settings.
#pragma once

struct LsList;

struct Collection {
  char *name;
  LsList *files;  // owned file names, in the order added

  // Count; the set's project sources (no set: null), all sources for null; NULL-terminated, reused.
  static int ListFiles(const char *name, const char ***files, int absolute);
};
