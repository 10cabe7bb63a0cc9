// Jovial project settings (prefix jovProj): the typed accessors of a Jovial
// project's keys, its report table, its copy paths and its sources.
//
// FileParseError and Sep share legacy attribute 22: a single-language project
// stores one byte for both (their defaults differ, 1 and 0); a multi-language
// project keeps two resources.
#pragma once

#include "project/key_declarations.h"
#include "project/report_table.h"

// Plain accessors, one row per key: X(form, Name, number, key, default); forms as in project/key_declarations.h.
#define JOV_PROJ_KEYS(X)                                                       \
  X(LIST_F, CopyFiles, 2, "CopyFiles", nullptr) \
  X(LIST_F, ParseDeclaresEntities, 12, "Parse_DeclaresEntities", nullptr) \
  X(LIST_F, ParseDependsEntities, 13, "Parse_DependsEntities", nullptr) \
  X(LIST_L, DirDisabled, 3, "DirDisabled", nullptr)                            \
  X(LIST_L, DirEnabled, 4, "DirEnabled", nullptr)                              \
  X(FLAG_S, Html, 5, "Html", 0)                                                \
  X(TEXT_S, HtmlDir, 6, "HtmlDir", nullptr)                                    \
  X(FLAG_S, HtmlOption, 7, "HtmlOption", 1)                                    \
  X(INT_S, HtmlSplit, 8, "HtmlSplit", 250)                                     \
  X(TEXT_S, ExportMetricsFile, 9, "ExportMetricsFile", nullptr)                \
  X(FLAG_S, ExportMetricsTitles, 10, "ExportMetricsTitles", 1)                 \
  X(FLAG_S, Report, 14, "Report", 1)                                           \
  X(LIST_L, Search, 16, "Search", nullptr)                                     \
  X(LIST_L, SourcesDisabled, 17, "SourcesDisabled", nullptr)                   \
  X(FLAG_S, Text, 18, "Text", 1)                                               \
  X(TEXT_S, Textfile, 19, "Textfile", nullptr)                                 \
  X(TEXT_S, Version, 20, "Version", "1.2.4")                                   \
  X(TEXT_S, Wildcard, 21, "Wildcard", nullptr)                                 \
  X(FLAG_S, FileParseError, 22, "FileParseError", 1)                           \
  X(FLAG_S, Sep, 22, "Sep", 0)                                                 \
  X(FLAG_S, Pass1ParseError, 23, "Pass1ParseError", 1)                         \
  X(TEXT_S, SepPrefix, 24, "SepPrefix", nullptr)                               \
  X(FLAG_S, ExportMetricsFullFilenames, 38, "ExportMetricsFullFilenames", 0)   \
  X(FLAG_S, RepFullnames, 39, "RepFullnames", 0)                               \
  X(FLAG_S, RepFullFilenames, 40, "RepFullFilenames", 0)                       \
  X(FLAG_S, Name, 42, "Name", 1)                                               \
  X(TEXT_S, WildcardExclude, 43, "WildcardExclude", nullptr)                   \
  X(TEXT_S, Filter, 44, "Filter", "Files")                                     \
  X(FLAG_S, ReparseAll, 45, "ReparseAll", 0)                                   \
  X(FLAG_S, RepRepeatInvSubtrees, 47, "RepRepeatInvSubtrees", 0)               \
  X(FLAG_S, Subdirs, 48, "Subdirs", 1)                                         \
  X(FLAG_S, EditorReadonly, 49, "EditorReadonly", 0)                           \
  X(FLAG_S, HtmlAllowScripts, 50, "HtmlAllowScripts", 1)                       \
  X(LIST_L, GraphicsHide, 51, "GraphicsHide", nullptr)                         \
  X(FLAG_S, RepDate, 52, "RepDate", 1)                                         \
  X(LIST_L, Scripts, 53, "Scripts", nullptr)                                   \
  X(FLAG_S, GraphicsHideEnable, 54, "GraphicsHideEnable", 1)                   \
  X(LIST_L, Collections, 55, "Collections", nullptr)                           \
  X(TEXT_S, GraphicsPreferenceString, 56, "GraphicsPreferenceString", nullptr) \
  X(LIST_L, ScriptOptions, 57, "ScriptOptions", nullptr)                       \
  X(INT_S, TruncateColumn, 58, "Jovial_TruncateColumn", 0)                     \
  X(LIST_L, CopyPaths, 60, "CopyPaths", nullptr)                               \
  X(INT_S, BitsInByte, 62, "BitsInByte", 8)                                    \
  X(INT_S, BitsInPointer, 63, "BitsInPointer", 16)                             \
  X(INT_S, BitsInWord, 64, "BitsInWord", 16)                                   \
  X(INT_S, IntPrecision, 65, "IntPrecision", 15)                               \
  X(INT_S, FixedPrecision, 66, "FixedPrecision", 15)                           \
  X(INT_S, FloatPrecision, 67, "FloatPrecision", 23)                           \
  X(INT_S, FloatExpBits, 68, "FloatExpBits", 8)                                \
  X(FLAG_S, CopyRelations, 69, "CopyRelations", 0)                             \
  X(LIST_N, ReportAnnotationColors, 70, "ReportAnnotationColors", nullptr)     \
  X(FLAG_V, Tabsize, 71, "Tabsize", 8)                                         \
  X(LIST_N, SearchCriteria, 72, "SearchCriteria", nullptr)                     \
  X(FLAG_V, Language, 73, "Language", 2)                                       \
  X(FLAG_S, RepEmptyInv, 74, "RepEmptyInv", 0)

#define JOV_PROJ_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(jovProj, Name)
// The form decides how a getter is called: Html (FLAG_S) fills a pointer and returns a status,
// Tabsize (FLAG_V) returns the value itself, and CopyFiles (LIST_F) wants the file first. Changing
// a row's form therefore breaks its callers.
JOV_PROJ_KEYS(JOV_PROJ_DECLARE)

extern const ReportRow jovProjReportTable[];  // 16 rows, ended by a row whose title is null

// Works on the list of the CopyPaths row above. The .cpp repeats that row's number 60 and its key
// by hand, so a change to the row has to be made there too.
void jovProjCopypathAdd(const char *directory);  // appended, without a duplicate test
// The array belongs to the getter and is reused by its next call; either pointer may be null.
// Stored names that are no entity metric of Jovial are left out, so a stored list of three names
// with one unknown gives 2, and one with unknown names alone gives 0, not the full set.
int jovProjGetMetrics(const char ***names, int *count);  // the count; unset: every Jovial metric
// Stores the names as given; they are checked when jovProjGetMetrics reads them.
void jovProjSetMetrics(const char *const *names, int count);

// The definitions come from PROJ_REPORT_OPERATIONS in the .cpp, which must be given the same
// prefix, together with jovProjReportTable.
PROJ_REPORT_DECLARATIONS(jovProj)

// Sources.
int jovProjGetSources(const char ***names, int *count, int absolute);  // the count
// Defined in the .cpp by PROJ_SOURCE_OPERATIONS, as are the remove, state, purge and write
// functions below. A signature changed here has to change in that macro, which the Pascal unit
// expands as well.
void jovProjSetSources(const char *const *names, int count);
// Written out in the .cpp instead of coming from the shared macro, because the signature differs
// between units: the Pascal one also takes a library.
void jovProjSourceAdd(const char *file);
void jovProjSourceRemove(const char *file);
// Returns what qdb_pSourceState returns; the state itself comes back through the pointer.
int jovProjSourceState(const char *file, int *state);
// Entry i of states belongs to entry i of names. Both arrays are the getter's own and are refilled
// by the next call, so a caller that keeps them has to copy them.
int jovProjSourceStates(const char ***names, int **states, int *count, int absolute);  // the count
void jovProjSourcesPurge();
// As a parameter, lists is a plain pointer to int pointers: the compiler does not check the 6, and
// the caller has to bring an array of six.
int jovProjGetOpenFiles(const char ***names, int *lists[6], int *count);  // the count, also through count
// Takes the six lists in the layout jovProjGetOpenFiles fills, with one count for names and lists
// alike.
void jovProjSetOpenFiles(const char *const *names, int *const lists[6], int count);

// Creates, opens, writes and closes the database in one call, so it has to be opened again before
// any setting is changed. Jovial stores no first settings, unlike Pascal with its default defines.
int jovProjDbCreate(const char *path);  // a database status
// Passes on the status of qdb_pDbWrite. jovProjDbCreate makes that call itself before it closes
// the new database.
int jovProjWrite();                     // a database status
