// Stand-in until the C preprocessor is built: a main file opens with nothing to read.
#include "analyse_c/pp/preprocessor.h"

int pp_fileOpen(const char *, int, DeclEntity *, int) { return 0; }
void pp_fileDestroy() {}
const char *pp_currentFileName() { return nullptr; }
void pp_currentPosition(const char **fileName, int *line) {
  if (fileName) *fileName = nullptr;
  if (line) *line = 0;
}
void pp_fileAutoIncludesAdd() {}
void pp_onceFree() {}
void pp_debugInit() {}

void ppReset() {}
void ppSetAssembler(Assembler *, const char *) {}
void ppSetAutoInclude(const char *) {}
void ppSetAddFoundInclude(int, int) {}
void ppSetIncludeReplaces(int, const char *const *, const char *const *) {}
void ppSetNestedComment(int) {}
void ppSetCompilerInterrupt(int) {}
void ppSetAssertCheck(const char *) {}
void ppSetLanguageExtHeader(const char *) {}
void ppSetStoreInactiveRefs(int) {}
void ppSetSaveMacroExpansionText(int) {}
void ppSetStoreMacroFinalExpansionRefs(int) {}
void ppSetStoreMacroExpansionRefs(int) {}
