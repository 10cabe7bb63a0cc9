// Stand-in until the declaration recorder is built: the preprocessor's records are dropped; every include is read.
#include "analyse_c/decl/recorder.h"

namespace {
// Opaque handles: callers only pass them back.
int fileHandle, entityHandle;
}  // namespace

DeclFile *declCodeFileBegin(const char *, int, int) { return reinterpret_cast<DeclFile *>(&fileHandle); }
DeclFile *declIncludeFileBegin(DeclEntity *, const char *, DeclFile *, int, int) {
  return reinterpret_cast<DeclFile *>(&fileHandle);
}
void declIncludeFileEnd() {}
int declIncludeCached(const char *) { return 1; }
DeclEntity *declRefInclude(const char *, int, int, DeclFile *, int, int) {
  return reinterpret_cast<DeclEntity *>(&entityHandle);
}
DeclEntity *declRefNamed(int, int, const char *, int, int, DeclFile *, int) {
  return reinterpret_cast<DeclEntity *>(&entityHandle);
}
void declInactiveLines(int, int, DeclFile *) {}
DeclEntity *declMacroDefine(const char *, const char *, const char *, int, int, int, DeclFile *) { return nullptr; }
