// What the preprocessor tells the recorder: translation units and the files
// they include (with the include cache), include references, references by
// plain name and macro definitions.
#include <cctype>
#include <cstring>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "base/file.h"

namespace {

DeclFile *fileAlloc(const char *path, int nested, int cplusplus, int recorded, int lineCount) {
  auto *f = new DeclFile;
  f->nested = nested;
  f->cplusplus = cplusplus;
  f->path = decl_text(path);
  f->recorded = recorded;
  f->unit = decl.unit;
  f->lineCount = lineCount;
  f->enclosing = decl.file;
  decl.file = f;
  return f;
}

// The File entity of the global table whose long name is the path, byte for byte.
DeclEntity *fileEntityOf(const char *path) {
  if (!path || !decl.global) return nullptr;
  const DeclTable::Ring *ring = decl.global->find(filNameShort(path));
  if (!ring) return nullptr;
  for (DeclEntity *e : *ring)
    if (e->kind == DK_FILE && e->longName && strcmp(e->longName, path) == 0) return e;
  return nullptr;
}

}  // namespace

DeclFile *declCodeFileBegin(const char *path, int lineCount, int cplusplus) {
  StageScope stage(STAGE_RECORDER);
  if (!path) return nullptr;
  decl_unitClose();
  decl.unreadIncludes = 0;
  decl.unit++;
  DeclFile *f = fileAlloc(path, 0, cplusplus, 1, lineCount);
  met_scopeAlloc(path, MET_SCOPE_FILE, 1, lineCount);
  DeclEntity *e =
      decl_entityAlloc(DK_FILE, 0, nullptr, nullptr, decl_text(filNameShort(path)), nullptr, f, nullptr, nullptr, nullptr);
  decl_entitySetLongname(e, decl_text(path));
  f->fileEntity = e;
  decl_traceFileBegin(f);
  return f;
}

DeclFile *declIncludeFileBegin(DeclEntity *fileEntity, const char *path, DeclFile *enclosingFile, int lineCount,
                               int recorded) {
  StageScope stage(STAGE_RECORDER);
  if (!fileEntity || !enclosingFile || !path || enclosingFile != decl.file) {
    decl.unreadIncludes++;
    return nullptr;
  }
  DeclFile *f = fileAlloc(path, 1, enclosingFile->cplusplus, recorded ? 1 : 0, lineCount);
  f->fileEntity = fileEntity;
  if (decl.cacheInclude) {
    decl_cacheEnter(f);
    enclosingFile->nestedFiles.push_back(f);
    decl_markKept(fileEntity);  // the cached record outlives the unit that made its File entity
  }
  if (f->recorded) met_scopeAlloc(path, MET_SCOPE_FILE, 1, lineCount);
  decl_traceFileBegin(f);
  return f;
}

void declIncludeFileEnd() {
  StageScope stage(STAGE_RECORDER);
  if (decl.unreadIncludes > 0) {
    decl.unreadIncludes--;
    return;
  }
  if (!decl.file || !decl.file->enclosing) return;
  decl_delayCheck(0, 0, decl.file);
  decl_traceFileEnd(decl.file);
  decl_fileEnd(0, nullptr);
}

void declIncludesCut() {
  StageScope stage(STAGE_RECORDER);
  decl_cacheDropOpen();
}

int declIncludeCached(const char *path) {
  StageScope stage(STAGE_RECORDER);
  return decl_includeCached(path);
}

DeclEntity *declRefInclude(const char *name, int line, int column, DeclFile *file, int unknown, int inactive) {
  StageScope stage(STAGE_RECORDER);
  int kind = inactive ? (unknown ? DR_INACTIVE_INCLUDE_UNKNOWN : DR_INACTIVE_INCLUDE)
                      : (unknown ? DR_UNKNOWN_INCLUDE : DR_INCLUDE);
  // File entities are named by their base name and carry the path as long name: the file of this
  // path is the one to refer to, else every include of a cached header would make another.
  if (DeclEntity *known = fileEntityOf(name)) {
    if (!file || !file->fileEntity) return nullptr;
    decl_delayCheck(line, column, file);
    decl_refAlloc(kind, file->fileEntity, known, line, column, file, 0);
    return known;
  }
  DeclEntity *result = nullptr;
  decl_refName(nullptr, kind, name, DK_FILE, nullptr, line, column, file, &result, 0, 1, 0);
  return result;
}

DeclEntity *declRefNamed(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file,
                         int create) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *result = nullptr;
  decl_refName(nullptr, refKind, name, entityKind, nullptr, line, column, file, &result, 0, create, 0);
  return result;
}

DeclEntity *declMacroDefine(const char *name, const char *params, const char *definition, int active, int line,
                            int column, DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  if (!file || !name || !(isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_' || name[0] == '$'))
    return nullptr;
  DeclEntity *from = decl.context ? decl.context->entity : file->fileEntity;
  if (!from) return nullptr;
  if (!active) {
    DeclEntity *e = decl_entityLookupCreate(from, nullptr, DK_MACRO, DR_INACTIVE, name, nullptr, file, 0, 0);
    // Made in skipped code: unknown to lookups, and written as an inactive macro.
    if (!e)
      e = decl_entityAlloc(DK_MACRO, DF_UNKNOWN | DF_INACTIVE | DF_UNRESOLVED, file->fileEntity, from,
                           decl_text(name), nullptr, file, nullptr, nullptr, nullptr);
    decl_refAlloc(DR_INACTIVE, from, e, line, column, file, 0);
    return e;
  }
  DeclEntity *e = decl_lookup(nullptr, nullptr, name, nullptr, DK_MACRO, 0);
  if (e && e->kind != DK_MACRO) e = nullptr;
  if (e && !e->file && !e->topLevel) e->file = file;
  if (e && e->file && e->file != file) e = nullptr;
  if (e) {
    decl_textSet(&e->typeText, decl_text(definition));
    decl_textSet(&e->params, decl_text(params));
    e->flags = 0;
  } else {
    e = decl_entityAlloc(DK_MACRO, 0, file->fileEntity, nullptr, decl_text(name), decl_text(definition), file,
                         nullptr, decl_text(params), nullptr);
  }
  decl_refAlloc(DR_DEFINITION, from, e, line, column, file, 0);
  return e;
}
