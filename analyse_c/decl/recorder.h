// Declaration recorder: what the driver calls to start and end a run and to
// end each translation unit (which writes its files to the database).
#pragma once

void declInit();
void declReset();
int declCodeFileEnd();  // 0, or the first failing status of the database writer
void declSetCacheInclude(int on);
void declSetCreateSpecialMembers(int on);
void declSetStoreLocalObjectRefs(int on);
void declSetStoreParameterRefs(int on);
void declSetSaveDuplRefs(int on);

// What the preprocessor records of the files it reads, the includes and
// macro definitions it meets and the lines it skips. Handles are opaque.
struct DeclFile;
struct DeclEntity;

enum { DECL_KIND_FILE = 6, DECL_REF_AUTO_INCLUDE = 51 };

DeclFile *declCodeFileBegin(const char *path, int lineCount, int cplusplus);
DeclFile *declIncludeFileBegin(DeclEntity *fileEntity, const char *path, DeclFile *enclosingFile, int lineCount,
                               int recorded);
void declIncludeFileEnd();
int declIncludeCached(const char *path);  // 1: read the file; 0: its recorded results were reused
// The file entity an include refers to.
DeclEntity *declRefInclude(const char *name, int line, int column, DeclFile *file, int unknown, int inactive);
DeclEntity *declRefNamed(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file,
                         int create);
void declInactiveLines(int first, int last, DeclFile *file);
DeclEntity *declMacroDefine(const char *name, const char *params, const char *definition, int active, int line,
                            int column, DeclFile *file);

// Delayed references from the readers of assembler text (kind 50 "Asm") and
// of inactive text ("Inactive"), resolved later in the file.
enum { DECL_REF_ASM = 50 };
void declRefAsm(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file, int create);
void declRefInactive(const char *name, int line, int column, DeclFile *file);
