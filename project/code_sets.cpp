// Code sets, as they stand before the settings exist: no set is defined and
// the project has no source files.
#include "project/code_sets.h"

int Collection::ListFiles(const char *name, const char ***files, int) {
  static const char *none[1] = {nullptr};
  if (files) *files = name ? nullptr : none;
  return 0;
}
