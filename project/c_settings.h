// C/C++ project settings (prefix cProj): one typed getter and setter per key of
// a C, C++ or assembly project, each applying its key's default when nothing is
// stored (never writing it back), and the operations around them: the list
// adders, the source files with their states and the dependency pass,
// creating a C/C++ database and writing the settings.
//
// Getter forms. Status: 0 stored, 1 not (the place gets the default). Value:
// the value or the default. List: 0 stored, else 1 with null and count 0.
// Count: the number of entries, 0 and null when none. A file argument names a
// source file; null means the project level. Texts and arrays belong to the
// getter and stay valid until its next call; arrays are NULL-terminated.
// Setters change the in-memory settings at once; cProjWrite stores them.
#pragma once

struct TblTable;

// --- flag bytes, status form ---
int cProjGetCacheInclude(int *value);  // C_CacheInclude, default 1
void cProjSetCacheInclude(int value);
int cProjGetStoreLocalObjectRefs(int *value);  // C_StoreLocalObjectRefs, default 1
void cProjSetStoreLocalObjectRefs(int value);
int cProjGetStoreParameterRefs(int *value);  // C_StoreParameterRefs, default 1
void cProjSetStoreParameterRefs(int value);
int cProjGetWarnMissingInclude(int *value);  // C_WarnMissingInclude, default 1
void cProjSetWarnMissingInclude(int value);
int cProjGetReparseAll(int *value);  // ReparseAll, default 0
void cProjSetReparseAll(int value);
int cProjGetSubdirs(int *value);  // Subdirs, default 1
void cProjSetSubdirs(int value);
int cProjGetNestedComment(int *value);  // C_NestedComment, default 0
void cProjSetNestedComment(int value);
int cProjGetAddFoundInclude(int *value);  // C_AddFoundInclude, default 0
void cProjSetAddFoundInclude(int value);
int cProjGetEditorReadonly(int *value);  // EditorReadonly, default 0
void cProjSetEditorReadonly(int value);
int cProjGetGraphicsHideEnable(int *value);  // GraphicsHideEnable, default 1
void cProjSetGraphicsHideEnable(int value);
int cProjGetAddFoundSysInclude(int *value);  // C_AddFoundSysInclude, default 0
void cProjSetAddFoundSysInclude(int value);

// --- flag bytes, value form ---
int cProjGetMSVCSync();  // C_MSVCSync, default 0
void cProjSetMSVCSync(int value);
int cProjGetStoreMacroExpansionRefs();  // C_StoreMacroExpansionRefs, default 0
void cProjSetStoreMacroExpansionRefs(int value);
int cProjGetLazyInclude();  // C_LazyInclude, default 1
void cProjSetLazyInclude(int value);
int cProjGetSystemAsUserInclude();  // C_SystemAsUserInclude, default 1
void cProjSetSystemAsUserInclude(int value);
int cProjGetNoCaseInclude();  // C_NoCaseInclude, default 0
void cProjSetNoCaseInclude(int value);
int cProjGetMSVCImportDefines();  // C_MSVCImportDefines, default 1
void cProjSetMSVCImportDefines(int value);
int cProjGetMSVCImportIncludes();  // C_MSVCImportIncludes, default 1
void cProjSetMSVCImportIncludes(int value);
int cProjGetMSVCImportSources();  // C_MSVCImportSources, default 1
void cProjSetMSVCImportSources(int value);
int cProjGetMSVCUseDefaultTarget();  // default: 1 exactly when cProjGetMSVCTarget yields none
void cProjSetMSVCUseDefaultTarget(int value);
int cProjGetMetricOldCountLineCode();  // C_MetricOldCountLineCode, default 0
void cProjSetMetricOldCountLineCode(int value);
int cProjGetWarnUndefinedMacro();  // C_WarnUndefinedMacro, default 0
void cProjSetWarnUndefinedMacro(int value);
int cProjGetSaveMacroExpansionText();  // C_SaveMacroExpansionText, default 0
void cProjSetSaveMacroExpansionText(int value);
int cProjGetStoreInactiveRefs();  // C_StoreInactiveRefs, default 1
void cProjSetStoreInactiveRefs(int value);
int cProjGetCreateSpecialMembers();  // C_CreateSpecialMembers, default 0
void cProjSetCreateSpecialMembers(int value);
int cProjGetTabsize();  // Tabsize, default 8
void cProjSetTabsize(int value);
int cProjGetSaveDuplRefs();  // SaveDuplRefs, default 0
void cProjSetSaveDuplRefs(int value);
int cProjGetStoreMacroFinalExpansionRefs();  // C_StoreMacroFinalExpansionRefs, default 1
void cProjSetStoreMacroFinalExpansionRefs(int value);
int cProjGetAssociatedCommentsCountMetric();  // C_AssociatedCommentsCountMetric, default 0
void cProjSetAssociatedCommentsCountMetric(int value);
// 0 none, 1 before, 2 after a declaration (default 2; multi-language: CommentCollect/CommentStyle, default 0).
int cProjGetCommentCollect();
void cProjSetCommentCollect(int mode);

// --- texts ---
const char *cProjGetExtC();  // default "c"
void cProjSetExtC(const char *value);
const char *cProjGetExtCpp();  // default "cpp cc cxx"
void cProjSetExtCpp(const char *value);
const char *cProjGetExtHeader();  // default "h hpp hxx H"
void cProjSetExtHeader(const char *value);
const char *cProjGetExtAsm();  // default "s"
void cProjSetExtAsm(const char *value);
// The C++ standard C++ units are read in ("C++11", "C++14", "C++17", "C++20"), as the compiler's -std=gnu++
// gives it; null (unset): the compiler configuration's default.
const char *cProjGetCppStandard();
void cProjSetCppStandard(const char *value);
const char *cProjGetAssembler();  // null when unset or exactly "none"
void cProjSetAssembler(const char *value);
int cProjGetVersion(const char **value);  // status form, default "1.2.4"
void cProjSetVersion(const char *value);
int cProjGetWildcard(const char **value);  // status form, default null
void cProjSetWildcard(const char *value);
int cProjGetWildcardExclude(const char **value);  // status form, default null
void cProjSetWildcardExclude(const char *value);
int cProjGetFilter(const char **value);  // status form, default "Files"
void cProjSetFilter(const char *value);
int cProjGetMSVCProject(const char **value);  // status form, default null
void cProjSetMSVCProject(const char *value);
int cProjGetGraphicsPreferenceString(const char **value);  // status form, default null
void cProjSetGraphicsPreferenceString(const char *value);
// Status form; "project - configuration" without '|' gives the configuration alone.
int cProjGetMSVCTarget(const char **value);
void cProjSetMSVCTarget(const char *value);

// --- compiler ---
int cProjGetCompiler(const char **name);  // status form; unset: cCompilerDefault(), not stored
void cProjSetCompiler(const char *name);  // also stores the configuration's include path (null: none)
// Status form; unset: stores the compiler (as cProjGetCompiler gives it) with its include path first.
int cProjGetCompilerInclude(const char **include);
void cProjSetCompilerInclude(const char *include);
void cProjCompilerInclude(const char *name, const char **include);  // the configuration's, null when none
void cProjCompilerList(const char ***names, int *count);            // every configuration name, duplicates kept

// --- lists, list form ---
int cProjGetDirDisabled(const char ***list, int *count);
void cProjSetDirDisabled(const char *const *list, int count);
int cProjGetDirEnabled(const char ***list, int *count);
void cProjSetDirEnabled(const char *const *list, int count);
int cProjGetSearch(const char ***list, int *count);
void cProjSetSearch(const char *const *list, int count);
int cProjGetSourcesDisabled(const char ***list, int *count);
void cProjSetSourcesDisabled(const char *const *list, int count);
int cProjGetIgnoredMissingIncludes(const char ***list, int *count);
void cProjSetIgnoredMissingIncludes(const char *const *list, int count);
int cProjGetMSVCSources(const char ***list, int *count);
void cProjSetMSVCSources(const char *const *list, int count);
int cProjGetGraphicsHide(const char ***list, int *count);
void cProjSetGraphicsHide(const char *const *list, int count);
int cProjGetScripts(const char ***list, int *count);
void cProjSetScripts(const char *const *list, int count);
int cProjGetCollections(const char ***list, int *count);  // "set;file" per member
void cProjSetCollections(const char *const *list, int count);
int cProjGetScriptOptions(const char ***list, int *count);
void cProjSetScriptOptions(const char *const *list, int count);
int cProjGetUndefines(const char ***list, int *count);
void cProjSetUndefines(const char *const *list, int count);
// Per file (null: the project).
int cProjGetMSVCDefines(const char *file, const char ***list, int *count);
void cProjSetMSVCDefines(const char *file, const char *const *list, int count);
int cProjGetMSVCIncludes(const char *file, const char ***list, int *count);
void cProjSetMSVCIncludes(const char *file, const char *const *list, int count);
int cProjGetMSVCAutoIncludes(const char *file, const char ***list, int *count);
void cProjSetMSVCAutoIncludes(const char *file, const char *const *list, int count);

// --- lists, count form ---
int cProjGetSearchCriteria(const char ***list);
void cProjSetSearchCriteria(const char *const *list, int count);
int cProjGetParseDepends(const char *file, const char ***list);  // the files the file depends on
void cProjSetParseDepends(const char *file, const char *const *list, int count);

// --- lists shared with the Visual C++ synchronisation ---
// With all 0 and C_MSVCSync on, entries of the matching C_MSVC list are left out (exact text).
int cProjGetSources(const char ***names, int *count, int absolute, int all);      // count
void cProjSetSources(const char *const *names, int count);                        // the project's files become these
int cProjGetIncludes(const char ***list, int *count, const char *file, int all);  // list form
void cProjSetIncludes(const char *const *list, int count, const char *file);
int cProjGetDefines(const char ***list, int *count, const char *file, int all);  // list form
void cProjSetDefines(const char *const *list, int count, const char *file);
int cProjGetAutoIncludes(const char ***list, int *count, const char *file, int all);  // list form
void cProjSetAutoIncludes(const char *const *list, int count, const char *file);
// IncludeSearches and IncludeReplaces as parallel lists; the count (0 and nulls unless both are stored).
int cProjGetIncludeReplaces(const char ***searches, const char ***replaces, int *count);
void cProjSetIncludeReplaces(const char *const *searches, const char *const *replaces, int count);

// --- language: 1 C, 0 or 2 C++; a file with nothing set gives -1, the project 2 ---
int cProjGetLanguage(const char *file);
void cProjSetLanguage(int language, const char *file);

// --- open files of the GUI (names and six int arrays; the count) ---
int cProjGetOpenFiles(const char ***names, int *lists[6]);
void cProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

// --- list adders ---
void cProjAutoIncludeAdd(const char *name);                     // appends to the project's AutoIncludes
void cProjIncludeAdd(const char *directory, const char *file);  // appends to Includes of the file
void cProjIncludeignoreAdd(const char *name);                   // appends to C_IgnoredMissingIncludes
void cProjDefineAdd(const char *definition, const char *file);  // merged by macro name, sorted
// Enters the definition under its macro name, replacing one of that name; a new table when null.
TblTable *cProjDefineAddTable(TblTable *table, const char *definition);
void cProjUndefineAdd(const char *name);  // appended unless already there

// --- source files and states ---
void cProjSourceAdd(const char *name);
void cProjSourceRemove(const char *name);
void cProjSourcesPurge();
int cProjSourceState(const char *name, int *state);
// The C/C++ sources with their states after the dependency pass; the count.
int cProjSourceStates(const char ***names, int **states, int *count, int absolute);
// Marks 3 (dependent) every unchanged file that depends, through Parse_Depends, on one that is not.
void cProj_DependsPass(const char *const *names, int *states, int count);

// --- database ---
int cProjDbCreate(const char *path);  // a C database, left closed and without settings; a status
int cProjWrite();                     // qdb_pDbWrite's status
