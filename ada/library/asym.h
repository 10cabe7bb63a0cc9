// The Ada symbol layer: what the analysis sees of names. It stands between the model of the
// analysed units (the AL store) and the scoped symbol tables (symdb.h): every symbol it enters
// carries an AsymSymBody with the AL declaration it stands for, and every answer is an ASYMHandle
// naming a table, a symbol in it and that declaration. Operations set the module error code
// (asymErrGet) and return it; 0 is success. Handles in lists are allocated copies the list owns.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/symdb.h"
#include "base/list.h"

struct ASYMHandle {
  SymdbTable *table;
  SymdbSymbol *symbol;
  AcDeclEntity *declaration;
};

inline bool asymHandleIsNull(const ASYMHandle &h) { return !h.table && !h.symbol && !h.declaration; }

// One library of the library list; table, symbol and declaration are its handle.
struct ASYMLibrary {
  char *name;
  SymdbTable *table;          // root table, null until opened
  SymdbSymbol *symbol;        // always null
  AcDeclEntity *declaration;  // library declaration, null until opened
};

// The driver's message callback (the Ada host messages' signature).
typedef void (*AsymMsgFunc)(int code, const char *file, int line, float fraction, const char *text);

// Error codes with texts (asymErrPrint) and without.
enum {
  ASYM_ERR_NONE = 0,
  ASYM_ERR_BAD_STRUCTURE = 105,
  ASYM_ERR_BODY_GIVEN = 110,
  ASYM_ERR_NO_LIBRARY = 114,
  ASYM_ERR_NAME_USED = 116,
  ASYM_ERR_BAD_CONTEXT = 118,
  ASYM_ERR_NO_NAMES = 119,
  ASYM_ERR_BAD_HANDLE = 120,
  ASYM_ERR_BAD_ENUM = 130,
  ASYM_ERR_NO_SPEC = 145,
  ASYM_ERR_NOT_ON_LIST = 146,
  ASYM_ERR_NO_PARAM_AT = 147,
  ASYM_ERR_NO_PARAM_NAMED = 148,
  ASYM_ERR_NO_STANDARD = 149,
  ASYM_ERR_NO_UNIT = 155,
  ASYM_ERR_SYMBOL_EXISTS = 156,  // also: no such stub
  ASYM_ERR_NOT_PACKAGE = 158,
  ASYM_ERR_OPERATOR = 168,  // an operator or literal function cannot be entered
  // A predefined entity not found.
  ASYM_ERR_NO_BOOLEAN = 150,
  ASYM_ERR_NO_INTEGER = 151,
  ASYM_ERR_NO_ADDRESS = 152,
  ASYM_ERR_NO_STRING = 153,
  ASYM_ERR_NO_DURATION = 154,
  ASYM_ERR_NO_BIT_ORDER = 159,
  ASYM_ERR_NO_TASK_ID = 160,
  ASYM_ERR_NO_EXCEPTION_ID = 161,
  ASYM_ERR_NO_OCCURRENCE = 162,
  ASYM_ERR_NO_TAG = 163,
  ASYM_ERR_NO_WIDE_STRING = 164,
  ASYM_ERR_NO_CHARACTER = 166,
  ASYM_ERR_NO_SYSTEM = 167,
};

// Symbol kinds.
enum {
  ASYM_TYPE = 1,
  ASYM_ENUM_LITERAL = 2,
  ASYM_PROCEDURE = 3,
  ASYM_FUNCTION = 4,
  ASYM_TASK_BODY = 5,
  ASYM_SINGLE_TASK = 6,
  ASYM_TASK_OBJECT = 7,
  ASYM_TASK_TYPE = 8,
  ASYM_PACKAGE_BODY = 9,
  ASYM_PACKAGE_SPEC = 10,
  ASYM_ENTRY = 11,
  ASYM_OBJECT = 12,
  ASYM_BLOCK = 13,
  ASYM_EXCEPTION = 14,
  ASYM_LABEL = 15,
  ASYM_COMPOSITE_OBJECT = 16,
  ASYM_ACCESS_FUNCTION = 17,
  ASYM_ACCESS_PROCEDURE = 18,
  ASYM_PROTECTED_BODY = 19,
  ASYM_SINGLE_PROTECTED = 20,
  ASYM_PROTECTED_OBJECT = 21,
  ASYM_PROTECTED_TYPE = 22,
  ASYM_NONE = 23,
};

// One parameter or discriminant (freed by asym_CBParamFree).
struct AsymParam {
  char *name;
  AcDeclEntity *declaration;  // null for the operands "left" and "right" of operators
  int16_t mode;               // 1 default, 2 in, 3 in out, 4 out, 5 not a parameter
  AcDeclEntity *type;         // base declaration of the parameter's type
  int hasDefault;
  int baseAttribute;          // the subtype mark is written T'Base
};

// The data of a symbol, by kind family.
struct AsymSymBody {
  AcDeclEntity *declaration;
  LsList *params;             // subprogram-like kinds: AsymParam; types: discriminants; null until loaded
  AcDeclEntity *resultType;   // functions and access-to-function objects
  AcDeclEntity *denoted;      // the literal of an enumeration literal's function
  AcDeclEntity *operatorType; // the type a predefined operator was declared for
  ASYMHandle implicitObject;  // of a function returning a task or protected type
  ASYMHandle context;         // types: the type symbol this one stands for (asymSymRedirect)
};

// Module and libraries.
int asymInit();
int asym_Finish();
int asymClose();
void asymMsgCallbackSet(AsymMsgFunc callback);
int asymOpenAllLibs(ALDatabase *store, const char *name);
int asymOpen(ALDatabase *store, LsList *names);  // texts
int asym_AddLib(LsList *list, int32_t position, const char *name, SymdbTable *table, SymdbSymbol *symbol,
                AcDeclEntity *declaration);
int asym_LibOpen(const char *name, ASYMHandle *out);
int asym_LibLoadUnits(AcDeclEntity *library, SymdbTable *table);
ASYMLibrary *asymCurrentLibrary();
ALDatabase *asym_Store();  // the current AL store

// Library file tables: per library, file name -> compilation (byte-exact names) and its compilations.
struct AsymLibFiles {
  AcDeclEntity *library;
  HshTable *files;       // data: an allocated copy of the compilation handle
  LsList *compilations;  // AL handle list
};
AsymLibFiles *asym_LoadLibraryFiles(AcDeclEntity *library);
int asym_LibraryFileList(AcDeclEntity *library, LsList **compilations);
int asymFileAdd(AcDeclEntity *library, const char *fileName, AcDeclEntity *compilation);
int asymFileLookup(AcDeclEntity *library, const char *fileName, AcDeclEntity **compilation);
int asymFileRemove(AcDeclEntity *library, const char *fileName);
void asym_CBLibFilesFree(void *record);

// Handles.
void asym_SymbolToASYMHandle(SymdbTable *table, SymdbSymbol *symbol, ASYMHandle **out);
// The three below in line: every lookup asks them several times.
AcDeclEntity *asym_BodyDeclaration(SymdbSymbol *symbol);  // asym_SymbolId of a symbol without its tag
inline AcDeclEntity *asym_SymbolId(SymdbSymbol *symbol) {
  if (void *kept = symdb_tag(symbol)) return static_cast<AcDeclEntity *>(kept);
  return asym_BodyDeclaration(symbol);
}
inline int asym_HandleScope(ASYMHandle handle, int load, SymdbTable **out) {
  *out = nullptr;
  if (!handle.table) return 0;
  if (!handle.symbol) *out = handle.table;
  else if (SymdbTable *made = symdb_scope_table_made(handle.symbol)) *out = made;
  else if (symdb_has_scope(handle.symbol)) *out = symdb_scope_table(handle.table, handle.symbol, load == 1);
  return 0;
}
inline bool asym_TableIsRoot(SymdbTable *table) { return table && !table->parent; }
int asym_TableHandle(SymdbTable *table, ASYMHandle *out);
char *asymFullName(ASYMHandle handle);  // new text
LsList *asym_HandleListNew();           // a list of handle copies, freed with it
// An empty list of handle copies for the results of one lookup, taken from the few kept between
// lookups (or new); given back it is emptied and kept for the next (or destroyed when enough are
// kept). asymClose destroys those kept.
LsList *asymHandleListTake();
void asymHandleListGiveBack(LsList *list);
void asym_HandleListAdd(LsList *list, ASYMHandle handle);

// Errors.
// lsCount read in line (null counts 0): the lists of one name's lookups are counted dozens of times.
inline int32_t asym_ListCount(const LsList *list) { return list ? list->count : 0; }
extern int asym_ErrorCode;  // the current error (asym_module.cpp); set on every lookup, hence inline
inline int asym_ErrSet(int code) { return asym_ErrorCode = code; }
int asymErrGet();
int asymErrClear();
int asymErrPrint(const char *prefix, char **text);  // a new text in *text
void asym_CBLibFree(void *library);
int asym_CBSymFree(SymdbTable *table, SymdbSymbol *symbol);

// Symbols and scopes.
int asym_SymBodyCreate(int kind, AcDeclEntity *declaration, int noLists, AsymSymBody **body);
int asymSymAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *id, int kind,
               ASYMHandle *handle);
int asymSymScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *id,
                    int scopeKind, int kind, ASYMHandle *handle);
int asymBlockScopeAdd(ASYMHandle context, AcDeclEntity *id, ASYMHandle *handle);
int asymLibUnitAdd(ASYMHandle library, const char *parentText, const char *name, AcDeclEntity *declaration,
                   AcDeclEntity *id, int kind, ASYMHandle parent, ASYMHandle *handle);
int asymLibUnitBodyAdd(ASYMHandle library, const char *parentText, const char *name, AcDeclEntity *declaration,
                       AcDeclEntity *id, int kind, ASYMHandle parent, ASYMHandle *handle);
int asymUnitRedeclare(ASYMHandle unit, ASYMHandle parent, const char *parentText, ASYMHandle earlier,
                      const char *name, int kind, AcDeclEntity *declaration, int scopeKind, ASYMHandle *handle);
int asymScopeEnter(ASYMHandle handle, AcDeclEntity *id, ASYMHandle *result);
int asymScopeLeave(ASYMHandle handle);
int asymSymHide(ASYMHandle handle);
int asymScopeShowAll(ASYMHandle handle);                 // every symbol of the scope visible again
int asymScopeSymbolsList(ASYMHandle handle, LsList **list);  // new list of handle copies, flat walk order
int asymAddDiscrim(ASYMHandle type, const char *name, AcDeclEntity *declaration, AcDeclEntity *discriminantType,
                   ASYMHandle *handle);
int asymDiscrimsHide();
int asymSpecBodyJoin(ASYMHandle spec, ASYMHandle body);
int asymSpecBodyUnjoin(ASYMHandle body);
int asymCopyParentLib(SymdbTable *table, SymdbSymbol *symbol, ASYMHandle from);
int asymContextParent(ASYMHandle handle, ASYMHandle *parent);
ASYMHandle asym_HandleContext(ASYMHandle handle);  // owner of its table, or its table with the parent declaration
int asymOutermostContext(ASYMHandle handle, ASYMHandle *unit);
int asymContextOrSelf(ASYMHandle handle, ASYMHandle *unit);
int asymEnclosingUnit(ASYMHandle handle, ASYMHandle *unit);
bool asymScopeIsWithin(ASYMHandle inner, ASYMHandle outer);
bool asym_IsInParentUnits(SymdbTable *table, SymdbTable *unit);
int asymIsBoolean(AcDeclEntity *declaration, int *yes);
int asymIsDuration(AcDeclEntity *declaration, int *yes);
bool asymIsPackageStandard(SymdbTable *table, SymdbSymbol *symbol, void *ignored);
bool asymHandleInList(ASYMHandle handle, LsList *list);
LsList *asym_PendingScopes();  // tables parked by asymScopeLeave

// Parameters and profiles.
void asym_CBParamFree(void *param);
int asymAddParam(ASYMHandle handle, AcDeclEntity *declaration, const char *name, int mode, AcDeclEntity *type,
                 int hasDefault, int baseAttribute);
int asym_SymLoadParams(ASYMHandle handle);
bool asymParamsLoad(ASYMHandle handle);
bool asymParamsAllDefault(ASYMHandle handle);
int asymParamListReset(ASYMHandle handle);
int asymOperatorParamsAdd(ASYMHandle handle, AcDeclEntity *left, AcDeclEntity *right);
bool asymProfilesMatch(ASYMHandle a, ASYMHandle b, int checkModes);
bool asymTypesMatch(ASYMHandle a, ASYMHandle b);
int asymSymDenotedDecl(ASYMHandle handle, AcDeclEntity **declaration);
int asymParamList(ASYMHandle handle, LsList **list);
// Items of parameter n (from 1): 147 outside the list; *name gets a new text. Null outs are skipped.
int asymParamAtPosition(LsList *list, int32_t position, char **name, AcDeclEntity **declaration, int16_t *mode,
                        AcDeclEntity **baseType, int *hasDefault, int *baseAttribute);
int asymParamByName(LsList *list, const char *name, AcDeclEntity **declaration, int16_t *mode,
                    AcDeclEntity **baseType, int *hasDefault, int *baseAttribute);
char *asymParamProfile(ASYMHandle handle);  // new text
int asymParamTypesMissing(void *, void *, AcDeclEntity *subprogram);

// Symbol queries.
int asymSymKind(ASYMHandle handle, int16_t *kind);
int asymSymName(ASYMHandle handle, const char **name);
inline AcDeclEntity *asymDeclHandle(ASYMHandle handle) { return handle.declaration; }
inline AcDeclEntity *asymIdHandle(ASYMHandle handle) { return handle.declaration; }
AcDeclEntity *asymSymType(ASYMHandle handle);
int asymJoinedSpec(ASYMHandle handle, int make, ASYMHandle *spec);
int asymLibraryHandle(ASYMHandle handle, ASYMHandle *library);
ASYMHandle asymEnclosingScope(ASYMHandle handle, int passHandlers, int passAccepts);
int asymSeparateFromText(ASYMHandle handle, char **text);
int asymSymRedirect(ASYMHandle a, ASYMHandle b);
ASYMHandle asymTypeSymOrigin(ASYMHandle handle);

// Name lookup. Lists are of handle copies, made when the caller passes a null list.
int asym_Lookup(ASYMHandle context, int withStandard, const char *name, LsList **matches, LsList **uses);
int asym_CBAddMatch(SymdbTable *table, SymdbSymbol *symbol, int throughUse);
void asym_PruneDuplicates(LsList *list);  // later copies of equal handles go
int asym_CompUnitsWithName(const char *name, LsList **out);
int asym_CBAddCompUnitMatch(SymdbTable *table, SymdbSymbol *symbol);
int asym_LibUnitSpecFind(const char *name, int childIsGeneric, ASYMHandle *out);
int asym_LibUnitBodyFind(const char *subName, const char *parentName, int subKind, ASYMHandle *parent,
                         ASYMHandle *stub, ASYMHandle *spec);
void asymAllOverloadsOn();
void asymAllOverloadsOff();
void asymOverloadSearchStart(AcDeclEntity *excluded);
void asymOverloadSearchEnd();
void asym_LookupReset();  // switches on their start values, no cache
int asymLookupCached(ASYMHandle context, const char *name, LsList **matches, LsList **uses);
void asymLookupCacheReset();
void asymLookupCacheFree();
void asym_CopyASYMHandleList(LsList *from, LsList *to);
// toSource: the walk ends at the first match declared in the source, the last of the list.
int asym_TableMatches(SymdbTable *table, const char *name, ASYMHandle context, LsList **list, bool toSource = false);
int asymLookupBodyforSpec(ASYMHandle spec, ASYMHandle *body);

// Scope lookups, selected components and view pruning.
int asymLookupInScope(ASYMHandle context, const char *name, ASYMHandle visibility, LsList **list);
int asymLookupInBodyAndSpec(ASYMHandle context, const char *name, ASYMHandle visibility, LsList **list);
// The matches of asymLookupInScope up to the first one declared in the source (origin 1), in the
// same order: a scope of many homographs is not walked whole for the earliest source declaration.
int asymLookupInScopeToSource(ASYMHandle context, const char *name, LsList **list);
int asym_LookupEntity(ASYMLibrary *library, const char *fullName, LsList *path, ASYMHandle *handle);
int asymLookupInLibs(const char *name, LsList *path, ASYMHandle *handle);
ASYMHandle asymLookupCompHandle(AcDeclEntity *declaration);
int asymLookupSelectedComp(ASYMHandle context, ASYMHandle prefix, const char *selector, LsList **list);
void asymPruneSupersededViews(LsList *list);
void asymPruneUsedHomos(LsList *matches, LsList *uses);
int asymScopeTypeSymbols(ASYMHandle context, LsList **list);
int asymLookupGenericUnit(ASYMHandle context, ASYMHandle prefix, const char *prefixText, const char *unitName,
                          ASYMHandle *handle);

// Predefined entities, each found once and then answered from its cache until asymClose.
int asymLookupStandard(ASYMHandle *handle);
int asymLookupSystem(ASYMHandle *handle);
int asymLookupBoolean(ASYMHandle *handle);
int asymLookupCharacter(ASYMHandle *handle);
int asymLookupDuration(ASYMHandle *handle);
int asymLookupFloat(ASYMHandle *handle);
int asymLookupInteger(ASYMHandle *handle);
int asymLookupRootInteger(ASYMHandle *handle);
int asymLookupRootReal(ASYMHandle *handle);
int asymLookupString(ASYMHandle *handle);
int asymLookupWideString(ASYMHandle *handle);
int asymLookupSystemAddress(ASYMHandle *handle);
int asymLookupBitOrder(ASYMHandle *handle);
int asymLookupAstHandler(ASYMHandle *handle);
int asymLookupTypeClass(ASYMHandle *handle);
int asymLookupExceptionId(ASYMHandle *handle);
int asymLookupExceptionOccurrence(ASYMHandle *handle);
int asymLookupTag(ASYMHandle *handle);
int asymLookupTaskId(ASYMHandle *handle);
int asymLookupControlled(ASYMHandle *handle);
void asymLookupUniversalFixed(ASYMHandle *handle);
void asymLookupUniversalFloat(ASYMHandle *handle);
void asymLookupUniversalInteger(ASYMHandle *handle);
void asymLookupUndefinedType(ASYMHandle *handle);
void asym_PredefinedReset();  // every cache empty

// Entering declarations of the model (asym_enter.cpp) and predefined operators (asym_operators.cpp).
int asym_SymKindOf(AcDeclEntity *declaration);
int asym_ScopeKindOf(AcDeclEntity *declaration);
int asym_SymAddIdToTable(SymdbTable *table, AcDeclEntity *declaration, ASYMHandle *handle);
int asymSymAddDecl(ASYMHandle context, AcDeclEntity *declaration, ASYMHandle *handle);
int asymSymAddChildren(ASYMHandle handle);
int asymObjectSymAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                     ASYMHandle *handle);
int asymObjectSymByType(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                        ASYMHandle *handle);
int asym_ObjectArray(AcDeclEntity *declaration, AcDeclEntity *arrayType, SymdbTable **table);
int asym_ObjectRecord(AcDeclEntity *declaration, AcDeclEntity *recordType, SymdbTable **table);
int asym_TaskObjectScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                            AcDeclEntity *type, ASYMHandle *handle);
int asym_ProtectedObjectScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                                 AcDeclEntity *type, ASYMHandle *handle);
int asym_AccessFuncObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                             AcDeclEntity *type, ASYMHandle *handle);
int asym_AccessProcObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *data,
                             AcDeclEntity *type, ASYMHandle *handle);
int asymIncompleteArray(ASYMHandle array, ASYMHandle componentType);
int asymTableDeclAdd(SymdbTable *table, AcDeclEntity *declaration);
void asym_CBAddDeclSymbol(AcDeclEntity *declaration);  // into the current fill table
int asym_AddDeclToTable(SymdbTable *table, AcDeclEntity *declaration);
void asym_CBScopeFill(SymdbTable *table);  // symdb's load hook: enters the owner's declared items
// The links of a scope made from the model (asym_restore.cpp): a body joined to what it completes
// and a subunit to its parent body; a child unit linked to its parent's declaration.
void asym_RestoreContext(SymdbTable *table, AcDeclEntity *body);
void asym_RestoreContextChildUnit(SymdbTable *table, AcDeclEntity *unit);
int asym_PredefOpsDeclare(ASYMHandle type);  // the sets of the type's operator mask
void asym_SymBodyFree(int kind, AsymSymBody *body);
int asym_DeclareOperator(ASYMHandle context, const char *name, AcDeclEntity *left, AcDeclEntity *right,
                         ASYMHandle resultSource, AcDeclEntity *operatorType);
int asymDeclareAbsOp(ASYMHandle type);
int asymDeclareAddingOps(ASYMHandle type);
int asymDeclareConcatOp(ASYMHandle type, AcDeclEntity *component);
int asymDeclareEqualityOps(ASYMHandle type);
int asymDeclareExpOp(ASYMHandle type);
int asymDeclareFixedIntOps(ASYMHandle type);
int asymDeclareUniversalFixedOps(ASYMHandle type);
int asymDeclareMultiplyOps(ASYMHandle type);
int asymDeclareIntegerOps(ASYMHandle type);
int asymDeclareRelationalOps(ASYMHandle type);
int asymDeclareLogicalOps(ASYMHandle type);
int asymDeclarePredefFunc(ASYMHandle context, const char *name, ASYMHandle type, AcDeclEntity *literal);
int asymImplicitObjectAdd(ASYMHandle function, AcDeclEntity *resultType);
int asymObjectSymDefine(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *type,
                        ASYMHandle *handle);
int asymTaskObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word,
                      void *ignored, SymdbSymbol *source, void *ignored2, ASYMHandle *handle);
int asymProtectedObjectAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *word,
                           void *ignored, SymdbSymbol *source, void *ignored2, ASYMHandle *handle);

// Derivable operations, references and the symbol dump (asym_references.cpp).
// The library units one unit refers to.
struct AsymCompUnitRefs {
  ASYMHandle unit;
  // Their declarations, open-addressed by address (a probe reads one line): unitMask + 1 slots, a
  // power of two, at most half of them used.
  AcDeclEntity **units;
  uint32_t unitMask;
  uint32_t unitCount;
  LsList *order;  // their handles, in the order first referred to
  AcDeclEntity *last;  // the unit last referred to, known to be in units; or null
};
int asymDerivableSubs(ASYMHandle type, LsList **list, int withPredefined);
int asymLookupDerivableAnonTypes(ASYMHandle type, LsList *subprograms, LsList *anonymous);  // one-word copies
int asymLookupIncompleteArrays(void *, void *, AcDeclEntity *declaration, LsList **list);
void asymReference(ASYMHandle from, ASYMHandle to, char *prefix);  // frees prefix
void asymReferenceFrom(ASYMHandle from, ASYMHandle to, bool prefixed);  // as asymReference, a prefix or none
void asymRefsOn();
void asymRefsOff();
void asym_ReferencesReset();  // switch on, no last source
AsymCompUnitRefs *asym_CompUnitNew(LsList *records, ASYMHandle unit);  // at the front of records
void asym_CBCompUnitExternFree(void *record);
void asymSymDump(LsList *list);  // on standard output

// With and use clauses of units from the model (asym_context.cpp).
void asym_CBRestoreWithUse(SymdbTable *table);  // symdb_load's callback: the unit's clauses, once
int asym_With(SymdbTable *table, const char *unitName, SymdbSymbol **symbol, SymdbTable **unitTable);
int asym_CBIsLibUnit(SymdbTable *table, SymdbSymbol *symbol, int context);
int asym_WithFlags(int *privateUnit, int *excludedUnit);  // what the last withs met
void asym_WithFlagsClear();
int asymUseClause(SymdbTable *table, const char *packageName, SymdbTable **used);
int asymUseTypeClause(ASYMHandle context, const char *typeName, ASYMHandle *typeHandle);
bool asym_IsOperatorName(const char *name);  // also quoted; word operators ignoring case
// The flags report a skipped excluded unit and a with of a private child this context may not see.
int asymWithUnit(ASYMHandle context, const char *name, ASYMHandle *unit, AcDeclEntity **declaration,
                 int *excluded, int *privateChild);
int asymSymScopeTakeOver(ASYMHandle taker, ASYMHandle giver);  // the taker shares the giver's scope
int asymUseLinkAdd(ASYMHandle context, ASYMHandle package);
int asymUseTypeLinkAdd(ASYMHandle context, ASYMHandle type);  // operators and literal functions
void asymFreeUnneededSet(int on);  // also tells the front end; "on" is announced on standard output
int asymScopeKeep(ASYMHandle context);  // the scope and every table above it

// Library units by name, with their context clauses restored (asym_units.cpp). Dotted names are
// looked up as the simple name whose separate-from text is the prefix.
int asymLookupLibUnit(const char *name, int childIsGeneric, ASYMHandle *unit, int *excluded);
int asymLookupLibUnitPair(const char *subName, const char *parentName, int stubKind, ASYMHandle *parent,
                          ASYMHandle *stub, ASYMHandle *spec, int *excluded);
ASYMHandle asym_CompUnitByName(const char *name);  // the one unit, the package declaration of two, else null
int asymLookupUnitsByName(const char *name, LsList **list);  // unit declarations and subprograms
int asym_CompUnitSpecsWithName(const char *name, LsList *list);  // from the first library having one
int asym_CBAddCompUnitSpecMatch(SymdbTable *table, SymdbSymbol *symbol);
int asym_CompUnitsWithNameUpdate(const char *name, LsList *list);  // the current library only
int asymLookupGlobalSpecForBody(const char *name, const char *parentText, int bodyKind, ASYMHandle *spec,
                                int *excluded);
int asymLookupGlobalSpecReplacePU(const char *name, const char *parentText, ASYMHandle unit, ASYMHandle *earlier);
int asymLookupGlobalBodyReplacePU(const char *name, const char *ignored, const char *parentText,
                                  const char *parentLongName, ASYMHandle *earlier);
// The unit's symbol gets a new, empty table; the old one waits on the replaced-table list.
int asymReplacePU(ASYMHandle unit, ASYMHandle parent, const char *tableName, AcDeclEntity *declaration, int scopeKind,
                  int kind, ASYMHandle *handle);

// Completion lookups and redeclaration checks (asym_completions.cpp): 110 a second body, 116 a name
// already used by something that can be neither completed nor overloaded.
int asymLookupPackageSpec(ASYMHandle context, const char *name, ASYMHandle *spec);
int asymLookupTaskSpec(ASYMHandle context, const char *name, ASYMHandle *spec);
int asymLookupProtectedSpec(ASYMHandle context, const char *name, ASYMHandle *spec);
int asymLookupEntrySpec(ASYMHandle context, const char *name, ASYMHandle *spec);
int asymLookupSubprogSpec(ASYMHandle body, ASYMHandle *spec);
int asymLookupAcceptEntry(ASYMHandle accept, ASYMHandle *entry);
int asymLookupDeferredConstant(ASYMHandle context, const char *name, ASYMHandle *constant);
int asymLookupPartialView(ASYMHandle context, const char *name, ASYMHandle *type);
int asymLookupGenericSpecOfBody(ASYMHandle body, LsList *matches, ASYMHandle *spec);
int asymCheckRedeclaration(ASYMHandle declaration);
int asymCheckEnumLiteralClash(ASYMHandle type, ASYMHandle typeWord, const char *text);
int asymCheckSubprogRedeclaration(ASYMHandle subprogram);

// Needed with clauses and the release of unneeded units between compilations (asym_needed.cpp).
// Start collects the overriders the unit's withed units declare (also those of its declaration's
// and parent units' withs); End hands the units the unit referred to to the model.
int asymWithNeededStart(ASYMHandle unit);
int asymWithNeededEnd(ASYMHandle unit);
void asym_WithNeededScan(AcDeclEntity *unit);
void asym_WithNeededUnit(AcDeclEntity *unit);
void asym_OverrideChainAdd(ASYMHandle unit, AcDeclEntity *overrider);  // under each subprogram up its chain
int asymFreeUnneededUnits();
