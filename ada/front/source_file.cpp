// The current file's record and the run's set of opened paths. Paths are
// compared byte for byte as they were passed.
#include "ada/front/source_file.h"

#include <cstring>
#include <string>

#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/generics.h"
#include "ada/front/scanner.h"
#include "ada/front/source_open.h"
#include "ada/semantics/exp.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

// Owns name and generics, which endCurrent releases together with the record. The compilation is a
// handle that is not released here.
struct FileRecord {
  char *name;
  ASYMHandle compilation;
  SymTable *generics;
};

struct FileState {
  int inits = 0;
  FileRecord *current = nullptr;
  SymTable *opened = nullptr;
  int32_t error = FILE_ERR_NONE;
  bool anyInput = false;  // a file was given to the scanner in this process
};
FileState files;

// Keeps the code for fileErrGet and also returns it, so a success reported through here wipes out
// an earlier error.
int fail(int code) { return files.error = code; }

void endCurrent() {
  FileRecord *r = files.current;
  if (!r) return;
  cmmtReinit();
  memFree(r->name, "fileClose");
  symDestroy(r->generics);
  lexInputClose();
  memFree(r, "fileClose");
  files.current = nullptr;
}

// Takes over name and generics without copying them.
FileRecord *newRecord(char *name, ASYMHandle compilation, SymTable *generics) {
  auto *r = static_cast<FileRecord *>(memAlloc(sizeof(FileRecord), "fileOpen"));
  *r = {name, compilation, generics};
  return r;
}

}  // namespace

int fileInit() {
  // Later calls leave the current file in place and renew only the set of paths.
  if (files.inits++ == 0) files.current = nullptr;
  symDestroy(files.opened);
  files.opened = symCMPNew(symCBCompare, symCBFreeKey);
  // Has the scanner call file_StateNew when an input ends, which is how a suspended file resumes.
  lexWrapHookSet(file_StateNew);
  return fail(FILE_ERR_NONE);
}

// Without the set, fileOpen skips its check for repeated paths until fileInit is called again. The
// current file is not closed here.
int fileFinish() {
  symDestroy(files.opened);
  files.opened = nullptr;
  return fail(FILE_ERR_NONE);
}

int fileErrGet() { return files.error; }
void fileErrClear() { files.error = FILE_ERR_NONE; }

// A code without a text of its own gives the prefix alone.
int fileErrPrint(const char *prefix, char **text) {
  const char *message = "";
  switch (files.error) {
    case FILE_ERR_NONE: message = "No current error in the  FILE module."; break;
    case FILE_ERR_OPEN: message = "Specified file could not be opened."; break;
    case FILE_ERR_TWICE: message = "fclose returned error for given file pointer in FILE module."; break;
    case FILE_ERR_NO_FILE: message = "No file is currently open in the file module."; break;
    default: break;
  }
  if (text) *text = memString((std::string(prefix ? prefix : "") + message).c_str(), "fileErrPrint");
  return files.error;
}

int fileOpen(ASYMHandle library, const char *path, ASYMHandle *compilation) {
  if (!path) return fail(FILE_ERR_OPEN);
  if (files.opened) {
    if (symLookup(files.opened, path, nullptr) == 0) return fail(FILE_ERR_TWICE);
    // The path is entered before the file is opened, so a path whose open failed answers 104 when
    // it is tried again.
    symInsert(files.opened, memString(path, "fileOpen"), nullptr);
  }
  SymTable *generics = nullptr;
  // The pre-pass works from the path and runs before the scanner gets its input. Its table belongs
  // to this function until newRecord takes it, hence the symDestroy when the open fails.
  pass1Process(path, &generics);
  FILE *file = srcOpen(path);
  if (!file) {
    symDestroy(generics);
    return fail(FILE_ERR_OPEN);
  }
  if (!files.current) {
    lexSetInput(file, files.anyInput ? 1 : 0);
  } else {
    FileRecord *r = files.current;
    // The name and generics go to the scanner's stack and come back through lexFilePop, so only
    // the record around them is freed, not its contents.
    lexFilePush(r->name, r->compilation, r->generics, file);
    lexResetPosition();
    memFree(r, "fileOpen");
    files.current = nullptr;
  }
  files.anyInput = true;
  files.current = newRecord(memString(path, "fileOpen"), ASYMHandle{}, generics);
  expCompilation(library, path, &files.current->compilation);
  cntFileStart();
  if (compilation) *compilation = files.current->compilation;
  return fail(FILE_ERR_NONE);
}

void fileClose() { endCurrent(); }

int fileCurrentUnit(ASYMHandle *compilation) {
  if (!files.current) return fail(FILE_ERR_NO_FILE);
  if (compilation) *compilation = files.current->compilation;
  return fail(FILE_ERR_NONE);
}

int fileNameCurrent(char **name) {
  if (!files.current) return fail(FILE_ERR_NO_FILE);
  if (name) *name = memString(files.current->name, "fileNameCurrent");
  return fail(FILE_ERR_NONE);
}

char *fileNameAbsolute(const char *name) {
  if (!name) return nullptr;
  if (filNameIsAbs(name)) return memString(name, "fileNameAbsolute");
  return filMakeAbsFile(name);
}

SymTable *fileGenerics() { return files.current ? files.current->generics : nullptr; }

int file_StateNew() {
  if (lexFileStackEmpty()) return 1;
  // The finished file's input is closed before the suspended one is popped; in the other order
  // endCurrent would close the input that is about to resume.
  endCurrent();
  char *name = nullptr;
  ASYMHandle compilation{};
  SymTable *generics = nullptr;
  lexFilePop(&name, &compilation, &generics);
  files.current = newRecord(name, compilation, generics);
  return 0;
}
