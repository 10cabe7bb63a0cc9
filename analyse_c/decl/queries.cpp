// What the parser asks of the recorder (the current function, types by their
// text, initial values) and what it hands on through it to the metrics and
// the current function's flow graph.
#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "qdb/metrics/flowgraph.h"

// Read access to the recorder's state, with a thin gate before the metrics and the flow graph. The
// type lookups share one search without a scope and differ in the kinds they accept, giving null
// for the rest. What is handed on is dropped silently when there is no current function with a
// graph, or no recorded file.
DeclEntity *declCurrentFunction() {
  StageScope stage(STAGE_RECORDER);
  // Goes from the innermost context outwards, so code in a nested block or a local class still
  // finds its function.
  for (DeclContext *c = decl.context; c; c = c->enclosing)
    if (c->type == DC_FUNCTION) return c->entity;
  return nullptr;
}

const char *declEntityName(DeclEntity *entity) { return entity ? entity->name : nullptr; }
DeclFile *declEntityFile(DeclEntity *entity) { return entity ? entity->file : nullptr; }

DeclEntity *declLookupClass(const char *typeText) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *e = decl_entityLookup_FullnameType(typeText, nullptr, 0, 0, 0, nullptr);
  return e && decl_isClassLike(e->kind) ? e : nullptr;
}

DeclEntity *declLookupType(const char *typeText) {
  StageScope stage(STAGE_RECORDER);
  // Text that cannot be a type name is turned away before the search.
  if (!decl_typeNameMaybe(typeText)) return nullptr;
  DeclEntity *e = decl_entityLookup_FullnameType(typeText, nullptr, 0, 0, 0, nullptr);
  return e && decl_isTypeKind(e->kind) ? e : nullptr;
}

DeclEntity *declLookupTypedef(const char *typeText) {
  StageScope stage(STAGE_RECORDER);
  if (!decl_typeNameMaybe(typeText)) return nullptr;
  DeclEntity *e = decl_entityLookup_FullnameType(typeText, nullptr, 0, 0, 0, nullptr);
  return e && decl_isTypedefLike(e->kind) ? e : nullptr;
}

// Null means either an unknown name or an entity without an initial value. The text still belongs
// to the entity.
const char *declLookupInitValue(const char *name) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *e = decl_lookup(nullptr, nullptr, name, nullptr, 0, 0);
  return e ? e->initValue : nullptr;
}

void declStatementAdd(int nodeKind, const char *text) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *fn = declCurrentFunction();
  if (!fn || !fn->flowGraph) return;
  // This kind takes its text in the third argument, the others in the second.
  if (nodeKind == 28) fn->flowGraph->AddNode(nodeKind, nullptr, text, nullptr);
  else fn->flowGraph->AddNode(nodeKind, text, nullptr, nullptr);
}

// Both bounds go on unchanged; unlike in declMetLineCodeExe, a last line of 0 is not replaced.
void declMetLineCodeDecl(DeclFile *file, int first, int last) {
  StageScope stage(STAGE_RECORDER);
  if (file && file->recorded) MetLineCodeDecl(first, last);
}

void declMetLineCodeExe(DeclFile *file, int first, int last) {
  StageScope stage(STAGE_RECORDER);
  if (file && file->recorded) MetLineCodeExe(first, last ? last : first);
}

void declMetStmtDecl(DeclFile *file, int line) {
  StageScope stage(STAGE_RECORDER);
  if (file && file->recorded) metStmtDecl(line);
}

void declMetStmtExe(DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  if (file && file->recorded) MetStmtExe();
}
