// Fortran project settings (prefix ftnProj): the typed accessors of a Fortran
// project's keys, its report table, and the keys whose form differs between
// single- and multi-language projects: the source form and truncate column
// (project-wide and per file), the version, the display case, the intrinsics
// file, defines, includes and the include search/replace pairs.
#pragma once

#include "project/key_declarations.h"
#include "project/report_table.h"

// Plain accessors, one row per key: X(form, Name, number, key, default); forms as in project/key_declarations.h.
#define FTN_PROJ_KEYS(X)                                                         \
  X(LIST_F, ParseDeclaresEntities, 15, "Parse_DeclaresEntities", nullptr) \
  X(LIST_F, ParseDependsEntities, 16, "Parse_DependsEntities", nullptr) \
  X(LIST_F, ParseDependsIncludes, 58, "Parse_DependsIncludes", nullptr) \
  X(LIST_L, DirDisabled, 5, "DirDisabled", nullptr)                              \
  X(LIST_L, DirEnabled, 6, "DirEnabled", nullptr)                                \
  X(FLAG_S, Html, 8, "Html", 0)                                                  \
  X(TEXT_S, HtmlDir, 9, "HtmlDir", nullptr)                                      \
  X(FLAG_S, HtmlOption, 10, "HtmlOption", 1)                                     \
  X(INT_S, HtmlSplit, 11, "HtmlSplit", 250)                                      \
  X(TEXT_S, ExportMetricsFile, 12, "ExportMetricsFile", nullptr)                 \
  X(FLAG_S, ExportMetricsTitles, 13, "ExportMetricsTitles", 1)                   \
  X(FLAG_S, Report, 17, "Report", 1)                                             \
  X(LIST_L, Search, 19, "Search", nullptr)                                       \
  X(LIST_L, SourcesDisabled, 20, "SourcesDisabled", nullptr)                     \
  X(FLAG_S, Text, 21, "Text", 1)                                                 \
  X(TEXT_S, TextFile, 22, "TextFile", nullptr)                                   \
  X(INT_S, TruncateColumn, 23, "Fortran_TruncateColumn", 72)                     \
  X(TEXT_S, Version, 24, "Version", "1.2.4")                                     \
  X(TEXT_S, Wildcard, 25, "Wildcard", nullptr)                                   \
  X(FLAG_S, FileParseError, 26, "FileParseError", 1)                             \
  X(FLAG_S, OrderParseError, 27, "OrderParseError", 1)                           \
  X(FLAG_S, Sep, 28, "Sep", 0)                                                   \
  X(TEXT_S, SepPrefix, 29, "SepPrefix", nullptr)                                 \
  X(FLAG_S, ExportMetricsFullFilenames, 43, "ExportMetricsFullFilenames", 0)     \
  X(FLAG_S, RepFullnames, 44, "RepFullnames", 0)                                 \
  X(FLAG_S, RepFullFilenames, 45, "RepFullFilenames", 0)                         \
  X(FLAG_S, RepProfiles, 46, "RepProfiles", 0)                                   \
  X(TEXT_S, WildcardExclude, 55, "WildcardExclude", nullptr)                     \
  X(TEXT_S, Filter, 56, "Filter", "Files")                                       \
  X(FLAG_S, ReparseAll, 57, "ReparseAll", 0)                                     \
  X(FLAG_S, RepIntrinsics, 62, "RepIntrinsics", 1)                               \
  X(FLAG_S, RepRepeatInvSubtrees, 64, "RepRepeatInvSubtrees", 0)                 \
  X(FLAG_S, ExtDblQuoteOctals, 67, "Fortran_ExtDblQuoteOctals", 0)               \
  X(FLAG_S, Subdirs, 68, "Subdirs", 1)                                           \
  X(FLAG_S, ExtPreprocessor, 70, "Fortran_ExtPreprocessor", 1)                   \
  X(FLAG_S, ExtColonInIdents, 71, "Fortran_ExtColonInIdents", 0)                 \
  X(FLAG_S, EditorReadonly, 72, "EditorReadonly", 0)                             \
  X(FLAG_S, HtmlAllowScripts, 73, "HtmlAllowScripts", 1)                         \
  X(LIST_L, GraphicsHide, 74, "GraphicsHide", nullptr)                           \
  X(FLAG_S, RepDate, 76, "RepDate", 1)                                           \
  X(LIST_L, Scripts, 77, "Scripts", nullptr)                                     \
  X(FLAG_S, GraphicsHideEnable, 78, "GraphicsHideEnable", 1)                     \
  X(LIST_L, Collections, 79, "Collections", nullptr)                             \
  X(TEXT_S, GraphicsPreferenceString, 80, "GraphicsPreferenceString", nullptr)   \
  X(LIST_L, ScriptOptions, 81, "ScriptOptions", nullptr)                         \
  X(FLAG_S, CComments, 82, "CComments", 0)                                       \
  X(LIST_N, ReportAnnotationColors, 83, "ReportAnnotationColors", nullptr)       \
  X(FLAG_V, Tabsize, 84, "Tabsize", 8)                                           \
  X(LIST_N, SearchCriteria, 85, "SearchCriteria", nullptr)                       \
  X(FLAG_S, RepEmptyInv, 86, "RepEmptyInv", 0)

#define FTN_PROJ_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(ftnProj, Name)
FTN_PROJ_KEYS(FTN_PROJ_DECLARE)

extern const ReportRow ftnProjReportTable[];  // 17 rows, ended by a row whose title is null

// Source form: 0 fixed, 1 free, 2 automatic. Project: 0 stored, 1 not (form 2).
int ftnProjGetFormat(int *form);
void ftnProjSetFormat(int form);
// A file's form: 0 found, 1 not (stored 0; form 2, or unchanged when multi-language).
int ftnProjGetFileFormat(const char *file, int *format, int *stored);
void ftnProjSetFileFormat(const char *file, int form);
int ftnProjGetFileTruncateColumn(const char *file, int *column);  // 0 found, 1 unset (column 72)
void ftnProjSetFileTruncateColumn(const char *file, int column);

int ftnProjGetLanguage(const char *file);  // 1 Fortran 77, 2 Fortran 90, 3 Fortran 95, 0 other
void ftnProjSetLanguage(int version);
int ftnProjGetDisplayCase(int *value);  // 0 found, 1 unset; 1 Original (default), 2 Upper, 3 Lower, 4 First, 5 Mixed
void ftnProjSetDisplayCase(int value);
// The intrinsics file: null with the stored name; else the installation's file for the version.
const char *ftnProjGetIntrinsicsfilename(const char **name);
void ftnProjSetIntrinsicsFile(const char *name);
int ftnProjGetIncludeIgnorePaths(int *value);  // 0 stored, 1 not (1); always 1 in a multi-language project
void ftnProjSetIncludeIgnorePaths(int value);

// Defines and includes (multi-language: the project's lists); adders append without a duplicate test.
int ftnProjGetDefines(const char ***list, int *count);  // 0 stored, 1 not
void ftnProjSetDefines(const char *const *list, int count);
void ftnProjDefineAdd(const char *text);
int ftnProjGetIncludes(const char ***list, int *count);  // 0 stored, 1 not
void ftnProjSetIncludes(const char *const *list, int count);
void ftnProjIncludeAdd(const char *directory);
// Include search/replace pairs, single-language only; the count.
int ftnProjGetIncludeReplaces(const char ***searches, const char ***replaces, int *count);
void ftnProjSetIncludeReplaces(const char *const *searches, const char *const *replaces, int count);
void ftnProjIncludeReplaceAdd(const char *search, const char *replace);

int ftnProjGetMetrics(const char ***names, int *count);  // the count; unset: every Fortran metric
void ftnProjSetMetrics(const char *const *names, int count);

PROJ_REPORT_DECLARATIONS(ftnProj)

// Sources and libraries.
int ftnProjGetSources(const char ***names, int *count, int absolute);  // the count
void ftnProjSetSources(const char *const *names, int count);
void ftnProjSourceAdd(const char *file);
void ftnProjSourceRemove(const char *file);
int ftnProjSourceState(const char *file, int *state);
int ftnProjSourceStates(const char ***names, int **states, int *count, int absolute);  // the count
void ftnProjSourcesPurge();
const char *ftnProjGetFileLibrary(const char *file, const char **library);
void ftnProjSetFileLibrary(const char *file, const char *library);
void ftnProjGetLibraries(const char ***names, int *count);  // the libraries but the default
int ftnProjGetOpenFiles(const char ***names, int *lists[6]);  // the count
void ftnProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

// Creates Fortran 77 for version 1, Fortran 90 for 2, Fortran 95 otherwise; a database status.
int ftnProjDbCreate(const char *path, int version);
int ftnProjWrite();  // a database status
