// A reference from the current scope entity to an entity the caller already
// holds: the Definition reference of an old-style parameter at its K&R
// declaration, the Init reference of an initialised object at its name.
#pragma once

struct DeclEntity;
struct DeclFile;

// Recorded through the common reference rules (kind adjusted to the target, duplicates dropped).
void decl_refFromScope(int refKind, DeclEntity *entity, int line, int column, DeclFile *file);
