// What the Ada driver and the parser ask of the analysis around compilation units: a source
// file's compilation, a unit's placeholder scope, the library, the end of a file, and handle
// comparison.
#include "ada/library/ac_model.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/semantic_services.h"
#include "base/mem.h"

// Turns a source file, a unit and a library into model entities and hands them back as handles. A
// file's compilation must exist first, because expCompUnit opens the unit's placeholder scope
// inside that compilation's handle. New compilations are written to exp_Store(), a new library to
// the store the caller passes. At a file's end expFileEnd clears what the exp and dec modules
// still hold for it.
int expCompilation(ASYMHandle library, const char *path, ASYMHandle *compilation) {
  if (compilation) *compilation = ASYMHandle{};
  // The absolute path is the key of both the lookup and the registration, so it must stay
  // allocated until both are done.
  char *absolute = adaSemanticServices()->fileNameAbsolute(path);
  AcDeclEntity *found = nullptr;
  // A file analysed again keeps its compilation.
  if (asymFileLookup(library.declaration, absolute, &found) != 0) found = nullptr;
  if (!found) {
    acCompilation(exp_Store(), library.declaration, absolute, &found);
    asymFileAdd(library.declaration, absolute, found);
  }
  if (compilation) *compilation = {library.table, library.symbol, found};
  memFree(absolute, "fileNameAbsolute");
  return 0;
}

int expCompUnit(ASYMHandle compilation, ASYMHandle *unit) {
  *unit = ASYMHandle{};
  AcDeclEntity *placeholder = nullptr;
  decCompUnit(compilation.declaration, &placeholder);
  if (asymScopeEnter(compilation, placeholder, unit) != 0) return exp_ErrSet(187, "");
  return exp_ErrSet(0, "");
}

void expCompUnitIncompleteFree() { asymDiscrimsHide(); }

void expFileEnd(ASYMHandle) {
  exp_GenAscDropPending();
  decFileEnd();
}

void expCurrentLibrary(ASYMHandle *library) {
  if (!library) return;
  const ASYMLibrary *current = asymCurrentLibrary();
  *library = current ? ASYMHandle{current->table, current->symbol, current->declaration} : ASYMHandle{};
}

int expLibraryCreate(ALDatabase *store, const char *name) {
  AcDeclEntity *library = nullptr;
  if (acLibarary(store, name, &library) != 0 || !library) return exp_ErrSet(187, "");
  return 0;
}

int expIsPendingUnit(ASYMHandle region) { return alIsPendingUnit(exp_Store(), region.declaration) ? 1 : 0; }

void expDeclComplete(ASYMHandle region) { decPrimitiveOpsCheck(region.declaration); }

int expHandleCompare(ASYMHandle a, ASYMHandle b) {
  // Only the low 16 bits of the model's answer count: 0x10002 becomes 2 and is returned, while 3
  // or 0xFFFF becomes 0.
  const int order = alHandleCompare(a.declaration, b.declaration) & 0xFFFF;
  return order == 1 || order == 2 ? order : 0;
}
