// C preprocessor: the stack of open files, the token reader and the run
// settings the driver passes at set-up.
#pragma once

class Assembler;
struct DeclEntity;

// 0 when the file was opened, 1 when reading it failed (event 15 sent) or the run was stopped.
int pp_fileOpen(const char *fileName, int language, DeclEntity *includeEntity, int system);
void pp_fileDestroy();                // closes the current file
const char *pp_currentFileName();     // null when no file is open
void pp_currentPosition(const char **fileName, int *line);  // either may be null
void pp_fileAutoIncludesAdd();        // the project-wide auto-includes join the main file's pending ones
void pp_onceFree();                   // forgets the files marked by #pragma once
void pp_debugInit();

void ppReset();
void ppSetAssembler(Assembler *assembler, const char *extensions);
void ppSetAutoInclude(const char *name);
void ppSetAddFoundInclude(int user, int system);
void ppSetIncludeReplaces(int count, const char *const *searches, const char *const *replaces);
void ppSetNestedComment(int on);
void ppSetCompilerInterrupt(int number);
void ppSetAssertCheck(const char *text);
void ppSetLanguageExtHeader(const char *extensions);
void ppSetStoreInactiveRefs(int on);
void ppSetSaveMacroExpansionText(int on);
void ppSetStoreMacroFinalExpansionRefs(int on);
void ppSetStoreMacroExpansionRefs(int on);
