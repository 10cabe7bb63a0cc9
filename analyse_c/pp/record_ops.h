// Where what the preprocessor reads is recorded: the recorder's file records,
// includes and macros, the inactive lines, the metrics' line events, and the
// names that the parser's readers of assembler blocks and of inactive text
// find in the preprocessor's text. The recorder's and the metrics' own
// operations by default; a test that stands in for them hands over its own.
#pragma once

struct DeclEntity;
struct DeclFile;

struct PpRecordOps {
  DeclFile *(*codeFileBegin)(const char *path, int lineCount, int cplusplus);
  DeclFile *(*includeFileBegin)(DeclEntity *fileEntity, const char *path, DeclFile *enclosingFile, int lineCount,
                                int recorded);
  void (*includeFileEnd)();
  int (*includeCached)(const char *path);
  DeclEntity *(*refInclude)(const char *name, int line, int column, DeclFile *file, int unknown, int inactive);
  DeclEntity *(*refNamed)(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file,
                          int create);
  void (*inactiveLines)(int first, int last, DeclFile *file);
  DeclEntity *(*macroDefine)(const char *name, const char *params, const char *definition, int active, int line,
                             int column, DeclFile *file);
  void (*refMacro)(int refKind, const char *name, int line, int column, DeclFile *file, int create, int isProject,
                   const char *value, int inactive);
  DeclEntity *(*refMacroDefine)(DeclEntity *fromEntity, const char *name, int line, int column, DeclFile *file,
                                int inactive);
  void (*macroExpansionAdd)(DeclFile *file, const char *name, const char *text, int line, int column);
  void (*refAsm)(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file, int create);
  void (*refInactive)(const char *name, int line, int column, DeclFile *file);
  void (*metLine)(int line, int kind);
};

// The table in force, read as the text is read: each record costs one call through a pointer.
extern PpRecordOps ppRecord;

void ppRecordOpsSet(const PpRecordOps &ops);  // copied
const PpRecordOps &ppRecordOpsDefault();      // the recorder's and the metrics' own
