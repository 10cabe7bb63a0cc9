// Declaration recorder: the analyser's in-memory model of one translation
// unit. The preprocessor and the parser tell it what they recognise (files,
// scopes, declarations, the names the code refers to); it keeps entities,
// contexts and references, resolves names against its scopes and writes the
// unit's files at its end. Name token lists are Id rings (parse/id_name.h):
// every operation that receives one owns and frees it; so are params texts
// given as char * (memString). Entity results are borrowed; null is "none".
#pragma once

#include <string>
#include <vector>

#include "analyse_c/parse/id_name.h"

struct DeclFile;
struct DeclEntity;
struct DeclScope;

enum { DECL_KIND_FILE = 6, DECL_REF_AUTO_INCLUDE = 51 };

// --- run and settings (the driver) ---
// Where the parser stands: the recorder opens and closes blocks at the current token, which the parser's token
// stream above it knows. The parser hands it over before a run reads (parsServicesSupply); until then a
// position is line 0, column 0 of no file.
struct DeclTokenSource {
  void (*position)(DeclFile **file, int *line, int *column);  // of the current token; each may be null
};
void declTokenSourceSet(const DeclTokenSource &source);  // copied
void declInit();
void declReset();
int declCodeFileEnd();  // 0, or the first failing status of the database writer
void declSetCacheInclude(int on);
void declSetCreateSpecialMembers(int on);
void declSetStoreLocalObjectRefs(int on);
void declSetStoreParameterRefs(int on);
void declSetSaveDuplRefs(int on);

// --- files, includes and macro definitions (the preprocessor) ---
DeclFile *declCodeFileBegin(const char *path, int lineCount, int cplusplus);
DeclFile *declIncludeFileBegin(DeclEntity *fileEntity, const char *path, DeclFile *enclosingFile, int lineCount,
                               int recorded);
void declIncludeFileEnd();
// The unit stopped while the included files open now were being read: their readings are cut short, so none
// of them stays in the include cache for a later unit (each is still written as far as it was read).
void declIncludesCut();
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
enum { DECL_REF_ASM = 50, DECL_REF_MACRO_EXPAND = 77, DECL_REF_USE = 84 };
void declRefAsm(int refKind, int entityKind, const char *name, int line, int column, DeclFile *file, int create);
void declRefInactive(const char *name, int line, int column, DeclFile *file);
// A macro use from the preprocessor, queued: refKind 84 Use (a name read or tested) or 77
// MacroExpand (a name an expansion produced); Inactive when inactive. A project macro (isProject)
// is looked for as such and, when made, takes value as its type text.
void declRefMacro(int refKind, const char *name, int line, int column, DeclFile *file, int create, int isProject,
                  const char *value, int inactive);
// Keeps a macro expansion of a recorded file for writing (the text compacted; null for none).
void declMacroExpansionAdd(DeclFile *file, const char *name, const char *text, int line, int column);

// --- declarations (the parser) ---
DeclEntity *declEntityNamespaceBegin(Id nameTokens);
void declEntityNamespaceEnd(int line, int column);
DeclEntity *declEntityNamespaceAlias(Id nameTokens, Id target);  // records nothing
DeclEntity *declEntityClassBegin(int tag, Id nameTokens, int isFriend);  // tag 1 class, 2 struct, 3 union
DeclEntity *declEntityClassDeclare(int tag, Id nameTokens, int isFriend);
void declEntityClassEnd(int line, int column);
DeclEntity *declEntityEnumBegin(Id nameTokens);
void declEntityEnumEnd(int line, int column);
// The enumeration just begun is scoped (enum class E): its enumerators are found only through E.
void declEntityEnumScoped();
DeclEntity *declEntityEnumerator(Id nameTokens, char *valueText);
DeclEntity *declEntityFunctionDeclare(Id nameTokens, Id typeTokens, char *params, int isConst, int isPure,
                                      int cLinkage, int isInline);
DeclEntity *declEntityFunctionBegin(Id nameTokens, Id typeTokens, char *params, int isConst, int isPure,
                                    int cLinkage, int isInline, int isFriend);
void declEntityFunctionEnd(int line, int column);
// A lambda expression at position: a function local to the current scope, whose body begins; its parameters
// follow as any function's, and declEntityFunctionEnd ends it.
DeclEntity *declEntityLambdaBegin(Id position, char *params);
DeclEntity *declEntityParameter(Id nameTokens, Id typeTokens);
DeclEntity *declEntityTypedef(Id nameTokens, Id typeTokens, DeclEntity *typeEntity);
// refKind: 60 Definition, 57 Declaration (extern), 68 Friend.
DeclEntity *declEntityVariable(Id nameTokens, Id typeTokens, DeclEntity *typeEntity, int refKind, char *initValue);
void declBlockBegin();
void declBlockEnd();
DeclScope *declScopeSave(int line, int column);  // null without a context or file record
void declScopeRestore(DeclScope *scope);         // frees the record
void declAccessSet(int access);                  // 1 private, 2 protected, 3 public
void declEntityInterrupt(DeclEntity *entity, int on);

// --- queries ---
DeclEntity *declCurrentFunction();
const char *declEntityName(DeclEntity *entity);
DeclFile *declEntityFile(DeclEntity *entity);  // null for entities of the main file
DeclEntity *declLookupClass(const char *typeText);
DeclEntity *declLookupType(const char *typeText);
DeclEntity *declLookupTypedef(const char *typeText);
const char *declLookupInitValue(const char *name);
void declStatementAdd(int nodeKind, const char *text);
void declMetLineCodeDecl(DeclFile *file, int first, int last);
void declMetLineCodeExe(DeclFile *file, int first, int last);  // last 0: the first line only
void declMetStmtDecl(DeclFile *file, int line);
void declMetStmtExe(DeclFile *file);

// --- references (the parser) ---
DeclEntity *declRefId(int refKind, int entityKind, Id nameTokens, DeclEntity *objectEntity, int deref, int create);
// The arguments of the call whose reference comes next, for choosing among overloads: per argument a
// type text behind '=' (a literal's), a name to look up, or "" when unknown.
void declCallArguments(const std::vector<std::string> &arguments);
DeclEntity *declRefIdMember(int refKind, Id nameTokens, DeclEntity *objectEntity, int deref);
DeclEntity *declRefMemberCall(Id nameTokens, DeclEntity *objectEntity);
DeclEntity *declRefType(int refKind, DeclEntity *fromEntity, Id typeTokens);
DeclEntity *declRefConstructor(Id nameTokens, DeclEntity *scope);
DeclEntity *declRefDestructor(DeclEntity *entity, int line, int column, DeclFile *file);
DeclEntity *decRefMemberInit(Id nameTokens);
DeclEntity *declRefExceptionAllow(DeclEntity *function, Id typeTokens);
DeclEntity *declRefExceptionThrow(const char *typeText, DeclEntity *entity, int line, int column, DeclFile *file);
DeclEntity *declRefUsingDeclaration(Id nameTokens);
DeclEntity *declRefUsingDirective(Id nameTokens);
DeclEntity *declRefMacroDefine(DeclEntity *fromEntity, const char *name, int line, int column, DeclFile *file,
                               int inactive);
