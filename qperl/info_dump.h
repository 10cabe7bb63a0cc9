// The information tree of an entity as indented text lines, for scripts
// (ent_ib). An option string of items separated by ';' chooses the
// indentation ("indent=N"), the levels shown ("levels=N"), which fields are
// shown ("{Field}=on|off", "{Field}levels=N") and the fields' own display
// options ("{Field}Option=Value", which stay set on the definition).
#pragma once

#include "qdb/index/entity.h"

// The number of lines; *lines (when given) an allocated null-terminated array ("infoDump") of allocated
// texts each ending with "\n" (the caller frees both), or null when there is none.
int infoDump(QdbEntity *entity, const char *options, char ***lines);

// One option of an option string: with a key (a definition's full name) among the items "{Field}…"
// that name that field; without a name the item's own value. The value is valid until the next call
// (empty for an item without "="); a copy of the default (or null) when no item matches, *found 0.
const char *infoDumpOption(const char *options, const char *key, const char *name, const char *defaultValue,
                           int *found);
