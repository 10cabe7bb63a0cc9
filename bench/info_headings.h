// The heading of a view's first level by its definition's full name, as the
// information-tree benchmarks look their lists up.
#pragma once
#include "base/str.h"
#include "browse/info.h"

inline InfoField *firstLevelHeading(InfoField **fields, const char *title) {
  for (int i = 0; fields && fields[i]; i++)
    if (strCmp(infoFieldTitle(fields[i]), title) == 0) return fields[i];
  return nullptr;
}
