// Java project settings (prefix javaProj): the typed accessors of a Java
// project's keys, its report table, its comment collection mode, its sources
// (without the files of a library unless asked) and the class path of a Java
// installation found on PATH.
#pragma once

#include "project/key_declarations.h"
#include "project/report_table.h"

// Plain accessors, one row per key: X(form, Name, number, key, default); forms as in project/key_declarations.h.
#define JAVA_PROJ_KEYS(X)                                                            \
  X(LIST_F, ParseDeclaresEntities, 14, "Parse_DeclaresEntities", nullptr) \
  X(LIST_F, ParseDependsEntities, 15, "Parse_DependsEntities", nullptr) \
  X(FLAG_V, AssociatedCommentsCountMetric, 77, "Java_AssociatedCommentsCountMetric", 0) \
  X(LIST_L, Classpath, 57, "Java_Classpath", nullptr)                                \
  X(LIST_L, Collections, 66, "Collections", nullptr)                                 \
  X(LIST_L, DirDisabled, 5, "DirDisabled", nullptr)                                  \
  X(LIST_L, DirEnabled, 6, "DirEnabled", nullptr)                                    \
  X(FLAG_S, EditorReadonly, 56, "EditorReadonly", 0)                                 \
  X(FLAG_S, FileParseError, 24, "FileParseError", 1)                                 \
  X(TEXT_S, Filter, 51, "Filter", "Files")                                           \
  X(LIST_L, GraphicsHide, 59, "GraphicsHide", nullptr)                               \
  X(FLAG_S, GraphicsHideEnable, 65, "GraphicsHideEnable", 1)                         \
  X(TEXT_S, GraphicsPreferenceString, 67, "GraphicsPreferenceString", nullptr)       \
  X(FLAG_S, HtmlAllowScripts, 58, "HtmlAllowScripts", 1)                             \
  X(TEXT_S, HtmlDir, 8, "HtmlDir", nullptr)                                          \
  X(FLAG_S, HtmlOption, 9, "HtmlOption", 1)                                          \
  X(INT_S, HtmlSplit, 10, "HtmlSplit", 250)                                          \
  X(FLAG_S, Html, 7, "Html", 0)                                                      \
  X(FLAG_S, LanguageVersion, 69, "LanguageVersion", 1)                               \
  X(TEXT_S, ExportMetricsFile, 11, "ExportMetricsFile", nullptr)                     \
  X(FLAG_S, ExportMetricsFullFilenames, 42, "ExportMetricsFullFilenames", 0)         \
  X(FLAG_S, ExportMetricsFuncFilenames, 75, "ExportMetricsFuncFilenames", 0)         \
  X(FLAG_S, ExportMetricsFuncLines, 76, "ExportMetricsFuncLines", 0)                 \
  X(FLAG_S, ExportMetricsTitles, 12, "ExportMetricsTitles", 1)                       \
  X(FLAG_S, Name, 47, "Name", 1)                                                     \
  X(FLAG_S, Pass1ParseError, 26, "Pass1ParseError", 1)                               \
  X(LIST_N, ReportAnnotationColors, 70, "ReportAnnotationColors", nullptr)           \
  X(FLAG_S, RepDate, 62, "RepDate", 1)                                               \
  X(FLAG_S, RepEmptyInv, 73, "RepEmptyInv", 0)                                       \
  X(FLAG_S, RepFullnames, 43, "RepFullnames", 0)                                     \
  X(FLAG_S, RepFullFilenames, 44, "RepFullFilenames", 0)                             \
  X(FLAG_S, RepProfiles, 45, "RepProfiles", 1)                                       \
  X(FLAG_S, RepRepeatInvSubtrees, 54, "RepRepeatInvSubtrees", 0)                     \
  X(FLAG_S, ReparseAll, 52, "ReparseAll", 0)                                         \
  X(FLAG_S, Report, 16, "Report", 1)                                                 \
  X(LIST_L, Scripts, 64, "Scripts", nullptr)                                         \
  X(LIST_L, ScriptOptions, 68, "ScriptOptions", nullptr)                             \
  X(LIST_N, SearchCriteria, 72, "SearchCriteria", nullptr)                           \
  X(LIST_L, Search, 18, "Search", nullptr)                                           \
  X(TEXT_S, SepPrefix, 27, "SepPrefix", nullptr)                                     \
  X(FLAG_S, Sep, 25, "Sep", 0)                                                       \
  X(LIST_L, SourcesDisabled, 19, "SourcesDisabled", nullptr)                         \
  X(FLAG_S, Subdirs, 55, "Subdirs", 1)                                               \
  X(FLAG_V, Tabsize, 71, "Tabsize", 8)                                               \
  X(TEXT_S, Textfile, 21, "Textfile", nullptr)                                       \
  X(FLAG_S, Text, 20, "Text", 1)                                                     \
  X(TEXT_S, Version, 22, "Version", "1.2.4")                                         \
  X(TEXT_S, Wildcard, 23, "Wildcard", nullptr)                                       \
  X(TEXT_S, WildcardExclude, 50, "WildcardExclude", nullptr)

#define JAVA_PROJ_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(javaProj, Name)
JAVA_PROJ_KEYS(JAVA_PROJ_DECLARE)

extern const ReportRow javaProjReportTable[];  // 18 rows, ended by a row whose title is null

// Comment collection: 0 found, 1 unset; mode 0 none, 1 before (the single-language default), 2 after.
int javaProjGetCommentCollect(int *mode);
void javaProjSetCommentCollect(int mode);

int javaProjGetMetrics(const char ***names, int *count);  // the count; unset: every Java metric
void javaProjSetMetrics(const char *const *names, int count);

PROJ_REPORT_DECLARATIONS(javaProj)

// Sources. Without keepLibraries the files that belong to a library are left out.
const char *javaProjGetFileLibrary(const char *file, const char **library);
void javaProjSetFileLibrary(const char *file, const char *library);
int javaProjGetSources(int keepLibraries, const char ***names, int *count, int absolute);  // the count
void javaProjSetSources(const char *const *names, int count);
void javaProjSourceAdd(const char *file, const char *library);
void javaProjSourceRemove(const char *file);
int javaProjSourceState(const char *file, int *state);
int javaProjSourceStates(int keepLibraries, const char ***names, int **states, int *count, int absolute);
void javaProjSourcesPurge();
int javaProjGetOpenFiles(const char ***names, int *lists[6]);  // the count
void javaProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

// Class path.
void javaProjClasspathAdd(const char *entry);  // appended, without a duplicate test
int javaProjAddDefaultClasspath(const char *kind);  // 1 when an installation on PATH added something
int javaProjFindDefaultClasspath();  // "sdk", then "jdk"

int javaProjDbCreate(const char *path);  // a database status
int javaProjWrite();                     // a database status
