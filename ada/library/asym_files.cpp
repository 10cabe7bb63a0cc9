// The library file tables: for each library, which compilation of the store a source file name
// belongs to, so that a file analysed again finds what the store holds for it. File names
// compare byte-exact, as the file system does.
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"

namespace {

// Keeps one record per library: a hash table from file name to compilation and a list of the
// library's compilations. A record is made by reading the store the first time its library is
// asked for, and later calls answer from it. Adding or removing a named file goes to both table
// and list, so that they describe the same compilations. The records hang on the module state's
// list, whose callback releases them.
AsymLibFiles *recordOf(AcDeclEntity *library) {
  LsList *records = asymState().libraryFiles;
  for (LsElement *e = records ? records->first : nullptr; e; e = e->next) {
    auto *record = static_cast<AsymLibFiles *>(e->datum);
    if (record->library == library) return record;
  }
  return asym_LoadLibraryFiles(library);
}

void addFile(AsymLibFiles *record, const char *name, AcDeclEntity *compilation) {
  // The table gets its own copy of the name, and the data is a small block holding the entity
  // pointer, which readers dereference once more. When hshAdd refuses the pair, nothing else holds
  // the two blocks, so they are freed here.
  char *key = memString(name, "asymFileAdd");
  void *data = memAllocCopy(&compilation, sizeof compilation, "asymFileAdd");
  if (hshAdd(record->files, key, data) != HSH_OK) {
    memFree(key, "asymFileAdd");
    memFree(data, "asymFileAdd");
  }
}

}  // namespace

AsymLibFiles *asym_LoadLibraryFiles(AcDeclEntity *library) {
  ALDatabase *al = asymAl();
  auto *record = static_cast<AsymLibFiles *>(memAlloc(sizeof(AsymLibFiles), "asym_LoadLibraryFiles"));
  record->library = library;
  record->files = hshCreate(2000, nullptr, nullptr, nullptr, hshCBDestroyFree);
  record->compilations = nullptr;
  alUnits(al, library, &record->compilations);
  for (LsElement *e = record->compilations ? record->compilations->first : nullptr; e; e = e->next) {
    auto *compilation = static_cast<AcDeclEntity *>(e->datum);
    char *name = nullptr;
    alCompilationName(al, compilation, &name);
    // A compilation without a name stays in the list but cannot be found by file name.
    if (name && *name) addFile(record, name, compilation);
    memFree(name, "asym_LoadLibraryFiles");
  }
  if (!asymState().libraryFiles) asymState().libraryFiles = lsCBNew(asym_CBLibFilesFree);
  lsAdd(asymState().libraryFiles, lsCount(asymState().libraryFiles) + 1, record);
  return record;
}

// Hands out the record's own list: the caller must not free it, and asymFileRemove replaces it.
int asym_LibraryFileList(AcDeclEntity *library, LsList **compilations) {
  *compilations = recordOf(library)->compilations;
  return 0;
}

int asymFileAdd(AcDeclEntity *library, const char *fileName, AcDeclEntity *compilation) {
  AsymLibFiles *record = recordOf(library);
  if (fileName) addFile(record, fileName, compilation);
  return alListAdd(asymAl(), record->compilations, compilation);
}

// A file that is not in the table is no error: the answer is null and the code 0.
int asymFileLookup(AcDeclEntity *library, const char *fileName, AcDeclEntity **compilation) {
  *compilation = nullptr;
  void *data = nullptr;
  if (fileName && hshLookup(recordOf(library)->files, fileName, &data) == HSH_OK)
    *compilation = *static_cast<AcDeclEntity **>(data);
  return asym_ErrSet(0);
}

int asymFileRemove(AcDeclEntity *library, const char *fileName) {
  AsymLibFiles *record = recordOf(library);
  void *data = nullptr;
  if (!fileName || hshLookup(record->files, fileName, &data) != HSH_OK) return asym_ErrSet(0);
  // Read before hshRemove, which may release the block that data points to.
  AcDeclEntity *compilation = *static_cast<AcDeclEntity **>(data);
  hshRemove(record->files, fileName);
  LsList *gone = nullptr, *rest = nullptr;
  al_ListNew(&gone);
  alListAdd(asymAl(), gone, compilation);
  alListMinus(asymAl(), record->compilations, gone, &rest);
  alListFree(asymAl(), gone);
  alListFree(asymAl(), record->compilations);
  record->compilations = rest;
  return asym_ErrSet(0);
}

void asym_CBLibFilesFree(void *datum) {
  auto *record = static_cast<AsymLibFiles *>(datum);
  hshDestroy(record->files);
  alListFree(asymAl(), record->compilations);
  memFree(record, "asym_CBLibFilesFree");
}
