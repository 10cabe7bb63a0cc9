// Pascal project settings (prefix pasProj): the typed accessors of a Pascal
// project's keys, its report table, its dialect and predeclared-names file,
// its defines, sources with libraries, and the standard source folder of a
// Pascal tool chain found on PATH.
#pragma once

#include "project/key_declarations.h"
#include "project/report_table.h"

// Plain accessors, one row per key: X(form, Name, number, key, default); forms as in project/key_declarations.h.
#define PAS_PROJ_KEYS(X)                                                       \
  X(LIST_F, IncludeFiles, 17, "IncludeFiles", nullptr) \
  X(LIST_F, ParseDeclaresEntities, 26, "Parse_DeclaresEntities", nullptr) \
  X(LIST_F, ParseDependsEntities, 27, "Parse_DependsEntities", nullptr) \
  X(LIST_L, Collections, 1, "Collections", nullptr)                            \
  X(LIST_L, DirDisabled, 2, "DirDisabled", nullptr)                            \
  X(LIST_L, DirEnabled, 3, "DirEnabled", nullptr)                              \
  X(FLAG_S, EditorReadonly, 4, "EditorReadonly", 0)                            \
  X(FLAG_S, FileParseError, 6, "FileParseError", 1)                            \
  X(TEXT_S, Filter, 7, "Filter", "Files")                                      \
  X(LIST_L, GraphicsHide, 8, "GraphicsHide", nullptr)                          \
  X(FLAG_S, GraphicsHideEnable, 9, "GraphicsHideEnable", 1)                    \
  X(TEXT_S, GraphicsPreferenceString, 10, "GraphicsPreferenceString", nullptr) \
  X(FLAG_S, Html, 11, "Html", 0)                                               \
  X(TEXT_S, HtmlDir, 13, "HtmlDir", nullptr)                                   \
  X(FLAG_S, HtmlOption, 14, "HtmlOption", 1)                                   \
  X(INT_S, HtmlSplit, 15, "HtmlSplit", 250)                                    \
  X(FLAG_S, HtmlAllowScripts, 16, "HtmlAllowScripts", 1)                       \
  X(LIST_L, IncludePaths, 18, "IncludePaths", nullptr)                         \
  X(TEXT_S, ExportMetricsFile, 20, "ExportMetricsFile", nullptr)               \
  X(FLAG_S, ExportMetricsFullFilenames, 21, "ExportMetricsFullFilenames", 0)   \
  X(FLAG_S, Name, 22, "Name", 1)                                               \
  X(FLAG_S, ExportMetricsTitles, 23, "ExportMetricsTitles", 1)                 \
  X(FLAG_S, Pass1ParseError, 25, "Pass1ParseError", 1)                         \
  X(FLAG_S, Report, 28, "Report", 1)                                           \
  X(FLAG_S, ReparseAll, 45, "ReparseAll", 0)                                   \
  X(FLAG_S, RepDate, 46, "RepDate", 1)                                         \
  X(FLAG_S, RepFullnames, 47, "RepFullnames", 0)                               \
  X(FLAG_S, RepFullFilenames, 48, "RepFullFilenames", 0)                       \
  X(FLAG_S, RepRepeatInvSubtrees, 49, "RepRepeatInvSubtrees", 0)               \
  X(LIST_L, Scripts, 50, "Scripts", nullptr)                                   \
  X(LIST_L, ScriptOptions, 51, "ScriptOptions", nullptr)                       \
  X(LIST_L, Search, 52, "Search", nullptr)                                     \
  X(FLAG_S, Sep, 53, "Sep", 0)                                                 \
  X(TEXT_S, SepPrefix, 54, "SepPrefix", nullptr)                               \
  X(LIST_L, SourcesDisabled, 55, "SourcesDisabled", nullptr)                   \
  X(FLAG_S, Subdirs, 56, "Subdirs", 1)                                         \
  X(FLAG_S, Text, 57, "Text", 1)                                               \
  X(TEXT_S, Textfile, 58, "Textfile", nullptr)                                 \
  X(TEXT_S, Version, 59, "Version", "1.2.4")                                   \
  X(TEXT_S, Wildcard, 60, "Wildcard", nullptr)                                 \
  X(TEXT_S, WildcardExclude, 61, "WildcardExclude", nullptr)                   \
  X(FLAG_S, ParseSql, 65, "ParseSql", 1)                                       \
  X(LIST_N, ReportAnnotationColors, 66, "ReportAnnotationColors", nullptr)     \
  X(FLAG_V, Tabsize, 69, "Tabsize", 8)                                         \
  X(LIST_N, SearchCriteria, 70, "SearchCriteria", nullptr)                     \
  X(FLAG_S, RepEmptyInv, 71, "RepEmptyInv", 1)                                 \
  X(LIST_L, Namespaces, 73, "Namespaces", nullptr)                             \
  X(LIST_L, StandardDirs, 74, "StandardDirs", nullptr)

#define PAS_PROJ_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(pasProj, Name)
PAS_PROJ_KEYS(PAS_PROJ_DECLARE)

extern const ReportRow pasProjReportTable[];  // 22 rows, ended by a row whose title is null

// The dialect, 1 or 2 (2 when unset); in a multi-language project 2 when it holds Pascal, else 0.
int pasProjGetLanguage();
void pasProjSetLanguage(int dialect);  // nothing in a multi-language project

int pasProjGetNestedComments(int *value, int *missing);  // 0 stored, 1 not (value 0, missing 1)
void pasProjSetNestedComments(int value);
// 0 and the stored text when set; else non-zero and the installation's file for the dialect.
int pasProjGetPredeclaredsFile(const char **path);
void pasProjSetPredeclaredsFile(const char *path);
int pasProjGetMetrics(const char ***names, int *count);  // the count; unset: every Pascal metric
void pasProjSetMetrics(const char *const *names, int count);

// Defines (multi-language: the project's Defines list) and the list adders (no duplicate test).
int pasProjGetDefines(const char ***list, int *count);  // 0 stored, 1 not
void pasProjSetDefines(const char *const *list, int count);
void pasProjDefineAdd(const char *symbol);
void pasProjAddDefaultDefines();  // the platform's symbol "LINUX", then "CPU386"
void pasProjIncludepathAdd(const char *entry);
void pasProjNamespaceAdd(const char *entry);
void pasProjStandardDirAdd(const char *entry);
// The standard source folder of a Pascal tool chain on PATH: a list of at most one, kept until the next call.
void pasProjGetBorlandSourceDirs(const char ***list, int *count);

PROJ_REPORT_DECLARATIONS(pasProj)

// Sources and their libraries.
const char *pasProjGetFileLibrary(const char *file, const char **library);
void pasProjSetFileLibrary(const char *file, const char *library);
int pasProjGetSources(const char ***names, int *count, int absolute);  // the count
void pasProjSetSources(const char *const *names, int count);
void pasProjSourceAdd(const char *file, const char *library);
void pasProjSourceRemove(const char *file);
int pasProjSourceState(const char *file, int *state);
int pasProjSourceStates(const char ***names, int **states, int *count, int absolute);  // the count
void pasProjSourcesPurge();
int pasProjGetOpenFiles(const char ***names, int *lists[6], int *count);  // the count, also through count
void pasProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

int pasProjDbCreate(const char *path);  // a database status
int pasProjWrite();                     // a database status
