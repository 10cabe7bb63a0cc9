// Sources of a multi-language project, as they stand before the store exists:
// there are no source tables, so no source is listed, added or touched, and no
// file has a library.
#include "project/sources.h"

int ProjectSources::List(const char ***names, int, int) {
  static const char *none[1] = {nullptr};
  if (names) *names = none;
  return 0;
}

ProjectSource *AddSource(const char *) { return nullptr; }

void TouchSource(const char *) {}

const char *FileLibrary(const char *) { return nullptr; }
