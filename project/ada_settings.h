// Ada project settings (prefix adaProj): the typed accessors of an Ada 83 or
// Ada 95 project's keys, its report table, its version and its predefined
// library "Standard" (the installation's sources of the predefined units).
#pragma once

#include "project/key_declarations.h"
#include "project/report_table.h"

// Plain accessors, one row per key: X(form, Name, number, key, default); forms as in project/key_declarations.h.
#define ADA_PROJ_KEYS(X)                                                       \
  X(LIST_F, ParseDeclaresEntities, 16, "Parse_DeclaresEntities", nullptr) \
  X(LIST_F, ParseDependsEntities, 17, "Parse_DependsEntities", nullptr) \
  X(LIST_F, ParseRenamedEntities, 85, "Parse_RenamedEntities", nullptr) \
  X(LIST_L, Dirdisabled, 7, "Dirdisabled", nullptr)                            \
  X(LIST_L, Direnabled, 8, "Direnabled", nullptr)                              \
  X(FLAG_S, Html, 9, "Html", 0)                                                \
  X(TEXT_S, HtmlDir, 10, "HtmlDir", nullptr)                                   \
  X(FLAG_S, HtmlOption, 11, "HtmlOption", 1)                                   \
  X(INT_S, HtmlSplit, 12, "HtmlSplit", 250)                                    \
  X(TEXT_S, ExportMetricsFile, 13, "ExportMetricsFile", nullptr)               \
  X(FLAG_S, ExportMetricsTitles, 14, "ExportMetricsTitles", 1)                 \
  X(FLAG_S, Report, 18, "Report", 1)                                           \
  X(LIST_L, Search, 20, "Search", nullptr)                                     \
  X(LIST_L, SourcesDisabled, 21, "SourcesDisabled", nullptr)                   \
  X(FLAG_S, Text, 22, "Text", 1)                                               \
  X(TEXT_S, TextFile, 23, "TextFile", nullptr)                                 \
  X(TEXT_S, Version, 24, "Version", "1.2.4")                                   \
  X(TEXT_S, Wildcard, 25, "Wildcard", nullptr)                                 \
  X(FLAG_S, FileParseError, 26, "FileParseError", 1)                           \
  X(FLAG_S, OrderParseError, 27, "OrderParseError", 1)                         \
  X(FLAG_S, Sep, 28, "Sep", 0)                                                 \
  X(TEXT_S, SepPrefix, 29, "SepPrefix", nullptr)                               \
  X(FLAG_S, ExportMetricsFullFilenames, 51, "ExportMetricsFullFilenames", 0)   \
  X(FLAG_S, RepFullnames, 52, "RepFullnames", 0)                               \
  X(FLAG_S, RepFullFilenames, 53, "RepFullFilenames", 0)                       \
  X(FLAG_S, RepProfiles, 54, "RepProfiles", 1)                                 \
  X(FLAG_S, RepXrefDetailed, 55, "RepXrefDetailed", 0)                         \
  X(TEXT_S, WildcardExclude, 58, "WildcardExclude", nullptr)                   \
  X(TEXT_S, Filter, 59, "Filter", "Files")                                     \
  X(FLAG_S, ReparseAll, 60, "ReparseAll", 0)                                   \
  X(FLAG_S, RepRepeatInvSubtrees, 64, "RepRepeatInvSubtrees", 0)               \
  X(FLAG_S, RepRepeatWithSubtrees, 65, "RepRepeatWithSubtrees", 0)             \
  X(FLAG_S, Subdirs, 66, "Subdirs", 1)                                         \
  X(FLAG_S, CplxCountForLoops, 67, "Ada_CplxCountForLoops", 1)                 \
  X(FLAG_S, CplxCountConditions, 68, "Ada_CplxCountConditions", 0)             \
  X(FLAG_S, FreeUnneededProgUnits, 69, "Ada_FreeUnneededProgUnits", 0)         \
  X(FLAG_S, EditorReadonly, 71, "EditorReadonly", 0)                           \
  X(FLAG_S, InstantiateGenBodies, 72, "InstantiateGenBodies", 0)               \
  X(FLAG_S, LinkParams, 73, "Ada_LinkParams", 0)                               \
  X(FLAG_S, HtmlAllowScripts, 74, "HtmlAllowScripts", 1)                       \
  X(LIST_L, GraphicsHide, 75, "GraphicsHide", nullptr)                         \
  X(FLAG_S, CplxCountExcpHandlers, 77, "Ada_CplxCountExcpHandlers", 1)         \
  X(FLAG_S, RepDate, 78, "RepDate", 1)                                         \
  X(LIST_L, Scripts, 79, "Scripts", nullptr)                                   \
  X(FLAG_S, GraphicsHideEnable, 80, "GraphicsHideEnable", 1)                   \
  X(LIST_L, Collections, 81, "Collections", nullptr)                           \
  X(TEXT_S, GraphicsPreferenceString, 82, "GraphicsPreferenceString", nullptr) \
  X(LIST_L, ScriptOptions, 83, "ScriptOptions", nullptr)                       \
  X(FLAG_S, RepXrefDotRef, 84, "RepXrefDotRef", 1)                             \
  X(FLAG_S, HtmlLinkDotRef, 86, "HtmlLinkDotRef", 1)                           \
  X(LIST_N, ReportAnnotationColors, 87, "ReportAnnotationColors", nullptr)     \
  X(FLAG_V, Tabsize, 88, "Tabsize", 8)                                         \
  X(LIST_N, SearchCriteria, 89, "SearchCriteria", nullptr)                     \
  X(FLAG_S, RepEmptyInv, 90, "RepEmptyInv", 0)                                 \
  X(FLAG_S, PreprocKind, 94, "PreprocKind", 2)                                 \
  X(FLAG_V, AssociatedCommentsCountMetric, 95, "Ada_AssociatedCommentsCountMetric", 0) \
  X(FLAG_S, ExportMetricsFuncFilenames, 95, "ExportMetricsFuncFilenames", 0)   \
  X(FLAG_S, ExportMetricsFuncLines, 96, "ExportMetricsFuncLines", 0)           \
  X(FLAG_S, RepRedundantWithsUnneeded, 97, "RepRedundantWithsUnneeded", 0)

#define ADA_PROJ_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(adaProj, Name)
ADA_PROJ_KEYS(ADA_PROJ_DECLARE)

extern const ReportRow adaProjReportTable[];  // 21 rows, ended by a row whose title is null

// Version: 1 Ada 83, 2 Ada 95, 0 other; file null: the project.
int adaProjGetLanguage(const char *file);
void adaProjSetLanguage(int version);

int adaProjGetDisplayCase(int *value);  // 0 found, 1 unset (value 0 Original); 1..4 Upper, Lower, First, Mixed
void adaProjSetDisplayCase(int mode);
int adaProjGetCommentCollect(int *mode);  // 0 found, 1 unset; mode 0 none, 1 before, 2 after
void adaProjSetCommentCollect(int mode);
int adaProjGetRepMaxInvSubtrees(int *value);   // 0 stored; unset: 100 when repeating, else 1
int adaProjGetRepMaxWithSubtrees(int *value);
void adaProjSetRepMaxInvSubtrees(int value);
void adaProjSetRepMaxWithSubtrees(int value);
int adaProjGetMetrics(const char ***names, int *count);  // the count
void adaProjSetMetrics(const char *const *names, int count);
// Definitions for the preprocessor (multi-language: the project's Defines list).
int adaProjGetDefines(const char ***list, int *count);  // 0 stored, 1 not
void adaProjSetDefines(const char *const *list, int count);
void adaProjDefineAdd(const char *definition);

PROJ_REPORT_DECLARATIONS(adaProj)

// The predefined library. Texts handed out are reused by the next call.
int adaProjGetDefaultStandardDir(int version, const char **directory);  // 0
int adaProjGetStandardDir(const char **directory);        // 0 stored, 1 the version's default
int adaProjGetStandardDirectory(const char **directory);  // the same
int adaProjStandardDirIsDefault();  // 1 when Ada_StandardDir is not stored
void adaProjSetStandardDir(const char *directory);
void adaProjSetStandardDirectory(const char *directory);
void adaproj_AddStandardFiles(int version, const char *directory);
int adaProjStandardFilesAdd(const char *directory);  // 1 when files were added to the project
void adaProjStandardFilesReplace(const char *directory);
char *adaProjStandardFilesDir();  // the caller's; null when no source is of the library
int adaProjStandardFilesExist();
void adaProjStandardFilesUpdate();
void adaproj_SetStandardLibrary();

// Sources and their libraries.
void adaProjSourceAdd(const char *name, const char *library);
void adaProjSourceRemove(const char *name);
int adaProjSourceState(const char *name, int *state);
void adaProjSourcesPurge();
void adaProjSetSources(const char *const *names, int count);
int adaProjGetSources(const char ***names, int *count, int absolute);  // the count
int adaProjSourceStates(const char ***names, int **states, int *count, int absolute);
const char *adaProjGetFileLibrary(const char *name, const char **library);
void adaProjSetFileLibrary(const char *name, const char *library);
int adaProjGetOpenFiles(const char ***names, int *lists[6]);  // the count
void adaProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

int adaProjDbCreate(const char *path, int version, const char *directory);  // a database status
int adaProjWrite();  // a database status
