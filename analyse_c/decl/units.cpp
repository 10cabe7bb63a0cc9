// The life of a translation unit: ending files (implicit calls, metrics,
// using-directives passed on to the includer), ending the unit (what is kept
// for later units and what is freed), the include cache, and retiring file
// records. The rule held throughout: nothing kept points at a freed entity.
#include <algorithm>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/pp/macro.h"
#include "base/debug.h"
#include "base/mem.h"

namespace {

void mergeUsings(DeclEntity *into, const DeclEntity *from) {
  if (!into || !from || into == from) return;
  for (DeclEntity *u : from->usings) {
    decl_markKept(u);
    if (std::find(into->usings.begin(), into->usings.end(), u) == into->usings.end()) into->usings.push_back(u);
  }
  if (into->kept)
    for (DeclEntity *u : into->usings) decl_markKept(u);
}

void stamp(DeclFile *file) {
  std::vector<DeclFile *> work{file};
  while (!work.empty()) {
    DeclFile *f = work.back();
    work.pop_back();
    if (f->unit == decl.unit) continue;
    f->unit = decl.unit;
    work.insert(work.end(), f->nestedFiles.begin(), f->nestedFiles.end());
  }
}

bool onStack(const DeclFile *file) {
  for (DeclFile *f = decl.file; f; f = f->enclosing)
    if (f == file) return true;
  return false;
}

// A cached record leaves the cache; it is retired now unless this unit still has it open or unwritten (then
// it is retired when the unit's files are written).
void uncache(DeclFile *f) {
  f->cached = 0;
  if (f->macroVariant) {
    decl.readings.erase(f->macroVariant);
    macroFileLetGo(f->macroVariant);
  }
  if (!onStack(f) && std::find(decl.finished.begin(), decl.finished.end(), f) == decl.finished.end())
    decl_fileRetire(f);
}

// A header reads differently under different macros (feature-test macros, stddef.h's __need_* requests and
// the types defined before them, a guard already defined, a config header included or not), so the cache
// keeps several readings of a path; the unit's macros choose. Some twenty cover stddef.h in a large
// project (with 8 it was read again hundreds of times, each time with the headers that include it). More
// means the file's conditionals test something that differs from unit to unit; then the reading least
// recently taken leaves the cache, so that each include checks a bounded number and the cache holds a
// bounded number of records per path.
constexpr size_t kReadingsPerPath = 32;

void freeEntities(std::vector<DeclEntity *> &list) {
  for (DeclEntity *e : list) decl_entityFree(e);
  list.clear();
}

void freeRetired() {
  for (DeclFile *f : decl.retired) decl_fileFree(f);
  decl.retired.clear();
}

}  // namespace

void decl_traceFileEnd(const DeclFile *f) {
  if (!declTrace.file || !f) return;
  std::string text = std::string("Decl: FileEnd '") + (f->fileEntity ? decl_nameOf(f->fileEntity) : f->path) + "'";
  if (f->enclosing)
    text += std::string(" => '") +
            (f->enclosing->fileEntity ? decl_nameOf(f->enclosing->fileEntity) : f->enclosing->path) + "'";
  debugPrint(stdout, "%s\n", text.c_str());
}

void decl_traceFileBegin(const DeclFile *f) {
  if (declTrace.file)
    debugPrint(stdout, "Decl: FileBegin '%s'\n", f->fileEntity ? decl_nameOf(f->fileEntity) : f->path);
}

void decl_fileRetire(DeclFile *f) {
  if (!f || f->retired) return;
  f->retired = 1;
  // An included record keeps its nested-file list: a cached includer that read it may still be taken in a
  // later unit, which stamps it and its own nested records through that list.
  if (!f->nested) {
    f->nestedFiles.clear();
    f->nestedFiles.shrink_to_fit();
  }
  f->refs.clear();
  f->refs.shrink_to_fit();
  f->inactive.clear();
  f->inactive.shrink_to_fit();
  decl_delayFreeAll(f);
  for (DeclMacroExpansion *m : f->macroExpansions) delete m;
  f->macroExpansions.clear();
  f->macroExpansions.shrink_to_fit();
  decl.retired.push_back(f);
}

void decl_fileFree(DeclFile *f) {
  memFree(f->path, "decl");
  delete f;
}

void decl_tablesReset() {
  decl_tableFree(decl.global);
  for (auto &entry : decl.includeCache)
    for (DeclFile *f : entry.second) uncache(f);
  decl.includeCache.clear();
}

void decl_cacheEnter(DeclFile *f) {
  f->macroVariant = macroFileKeep();
  std::vector<DeclFile *> &readings = decl.includeCache[f->path];
  if (readings.size() >= kReadingsPerPath) {
    auto oldest = std::min_element(readings.begin(), readings.end(),
                                   [](const DeclFile *a, const DeclFile *b) { return a->unit < b->unit; });
    DeclFile *old = *oldest;
    readings.erase(oldest);
    uncache(old);
  }
  readings.push_back(f);
  f->cached = 1;
  if (f->macroVariant) decl.readings[f->macroVariant] = f;
}

void decl_cacheDropOpen() {
  for (DeclFile *f = decl.file; f; f = f->enclosing) {
    if (!f->cached) continue;
    auto readings = decl.includeCache.find(f->path);
    if (readings != decl.includeCache.end()) {
      std::erase(readings->second, f);
      if (readings->second.empty()) decl.includeCache.erase(readings);
    }
    uncache(f);  // retired once the unit's files are written
  }
}

// The reading to take is the macro table's choice: one whose conditionals hold under the unit's macros now,
// with a holding reading of each file it includes, chosen afresh. Readings the table keeps no record of
// (its caching off) are taken as they are, with the files they included then. None: the file is read.
int decl_includeCached(const char *path) {
  if (!decl.cacheInclude || !path) return 1;
  auto it = decl.includeCache.find(path);
  if (it == decl.includeCache.end()) return 1;
  std::vector<uint64_t> taken;
  DeclFile *header = nullptr;
  if (macroFileTake(path, &taken)) {
    for (uint64_t variant : taken) {
      auto reading = decl.readings.find(variant);
      if (reading == decl.readings.end()) continue;
      reading->second->unit = decl.unit;
      if (!header) header = reading->second;
    }
  } else {
    for (DeclFile *f : it->second)
      if (!f->macroVariant) {
        header = f;
        stamp(f);
        break;
      }
  }
  if (!header) return 1;
  if (decl.file) mergeUsings(decl.file->fileEntity, header->fileEntity);
  if (decl.file && decl.file != header) decl.file->nestedFiles.push_back(header);
  return 0;
}

void decl_fileEnd(int writeAll, int *status) {
  DeclFile *f = decl.file;
  if (!f) return;
  for (auto it = f->implicitCalls.rbegin(); it != f->implicitCalls.rend(); ++it)
    decl_refAlloc(DR_CALL_IMPLICIT, f->fileEntity, *it, f->lineCount, 0, f, 0);
  decl.file = f->enclosing;
  if (f->recorded && f->fileEntity) {
    met_valuesFree(f->fileEntity->metrics);
    f->fileEntity->metrics = metFileEnd();
  }
  if (decl.file) mergeUsings(decl.file->fileEntity, f->fileEntity);
  if (f->delays.empty()) decl_delayFreeAll(f);  // its queue's blocks, while the record waits in the cache
  decl.finished.push_back(f);
  if (!writeAll) return;
  int written = decl_filesWrite();
  if (status) *status = written;
  for (DeclFile *done : decl.finished)
    if (!done->cached) decl_fileRetire(done);
  decl.finished.clear();
}

// Steps after the main file was written: what stays for later units.
void decl_unitEnd() {
  std::vector<DeclEntity *> moved;
  for (DeclEntity *e : decl.included) {
    decl_markKept(e);
    if (e->parent && e->parent->kind == DK_FILE && e->name && *e->name) e->parent = nullptr;
    else if (e->parent) decl_markKept(e->parent);
  }
  for (DeclEntity *e : decl.included) moved.push_back(e);
  decl.included.clear();
  std::vector<DeclEntity *> doomed;
  for (DeclEntity *e : decl.topLevel) {
    if (!e->kept) {
      doomed.push_back(e);
      continue;
    }
    if (e->parent && !e->parent->kept && !e->parent->file) e->parent = nullptr;
    moved.push_back(e);
  }
  decl.topLevel.clear();
  // Kept entities of this unit may still name a doomed one as parent through a kept chain
  // that ends at a freed File entity: cut those too.
  for (DeclEntity *e : moved)
    if (e->parent && !e->parent->kept) e->parent = nullptr;
  freeEntities(doomed);
  for (DeclEntity *e : moved) {
    if (decl_isClassLike(e->kind)) e->flags |= DF_UNRESOLVED;
    decl.kept.push_back(e);
  }
  for (DeclScope *scope : decl.savedScopes) {
    scope->entity = nullptr;
    scope->file = nullptr;
    if (scope->metrics) met_scopeFree(scope->metrics);
    scope->metrics = nullptr;
  }
  if (decl.cacheInclude) return;
  decl_tablesReset();
  freeEntities(decl.kept);
  decl.finished.clear();
  freeRetired();
}

int decl_unitClose() {
  if (!decl.file) return 0;
  while (decl.file->enclosing) {  // included files a cancelled run left open
    decl_delayCheck(0, 0, decl.file);
    decl_traceFileEnd(decl.file);
    decl_fileEnd(0, nullptr);
  }
  decl_delayCheck(0, 0, decl.file);
  while (decl.context) decl_contextExit(0, -1);
  decl_traceFileEnd(decl.file);
  int status = 0;
  decl_fileEnd(1, &status);
  decl_unitEnd();
  return status;
}

void decl_resetAll() {
  while (decl.file) {
    DeclFile *f = decl.file;
    decl.file = f->enclosing;
    decl_fileRetire(f);
  }
  while (decl.context) {
    DeclContext *c = decl.context;
    decl.context = c->enclosing;
    decl_tableFree(c->locals);
    delete c;
  }
  decl_tablesReset();
  for (DeclFile *f : decl.finished) decl_fileRetire(f);
  decl.finished.clear();
  for (DeclScope *scope : decl.savedScopes) {
    if (scope->metrics) met_scopeFree(scope->metrics);
    delete scope;
  }
  decl.savedScopes.clear();
  decl.unit = 0;
  decl.unreadIncludes = 0;
  decl.usingDirectives = 0;
  decl.serial = 0;
  decl.storeLocalObjectRefs = decl.storeParameterRefs = 1;
  freeEntities(decl.topLevel);
  freeEntities(decl.included);
  freeEntities(decl.kept);
  freeRetired();
}
