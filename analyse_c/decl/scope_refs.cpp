// References from the current scope to a given entity.
#include "analyse_c/decl/scope_refs.h"

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"

void decl_refFromScope(int refKind, DeclEntity *entity, int line, int column, DeclFile *file) {
  if (!entity) return;
  DeclEntity *from = decl_currentScope();
  if (!from || from == entity) from = entity->parent ? entity->parent : from;
  decl_refAlloc(refKind, from, entity, line, column, file ? file : decl.file, 0);
}
