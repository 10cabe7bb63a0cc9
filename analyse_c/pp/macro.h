// Macro table: the definitions in force while a main file is read (the
// project's, the file's own, #define and #assert, the predefined macros),
// their per-file records for include caching, and the expansions the
// preprocessor asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "analyse_c/pp/macro_engine.h"

// What the macro table asks of the preprocessor that reads above it: the position read (__LINE__, __FILE__),
// the value of an #if operator that takes an unexpanded operand (__has_include and its kin), and whether a file
// is open or marked once (a kept reading of an include holds only then). The preprocessor hands them over when
// it opens a file; until then no file is open.
struct MacroReaderOps {
  void (*currentPosition)(const char **fileName, int *line);  // either may be null
  int (*lineOperator)(const char *name, const char *operand);
  int (*notOpen)(const char *fileName);    // 1 when no open file has this name
  int (*onceCheck)(const char *fileName);  // 1 when marked by #pragma once
};
void macroReaderOpsSet(const MacroReaderOps &ops);  // copied

// The #if operators that take an unexpanded operand: __has_include and the like.
int pp_lineOperatorDefined(const char *name);

void macroInit();    // the pending list for a run
void macroFinish();  // everything dropped at the end of a run
// One definition: NAME, NAME VALUE, NAME(a,b) VALUE, NAME=VALUE (with equalsForm);
// "#name" is an assertion, "@file" a file of definitions.
void macroDefine(const char *text, int equalsForm, int project);
// A project-level definition for the units of one language only (1 C, 2 C++), before any file is read.
void macroDefineLanguage(const char *text, int language);
void macroAssert(const char *text, int project);
void macroDefineFile(const char *fileName, int project);
void macroUndefine(const char *text);  // the first word; "@file" a file of names
void macroUndefineFile(const char *fileName);
void macroSetCacheInclude(int on);

int macroCheckDefined(const char *name);
int macroCheckUndefined(const char *name);
int macroCheckDefinedProj(const char *name, const char **value);  // value valid until the next change
// macroCheckDefined, and when it holds, macroCheckDefinedProj's answer and value, by one lookup.
int macroCheckDefinedAndProj(const char *name, int *project, const char **value);
int macro_lookupSystem(const char *name, char **value);           // value: memFree it

void macroFileBegin(const char *fileName, int cplusplus);
void macroFileEnd();
// The include cache keeps the record of the included file being read (it may keep several readings of one
// file); the handle names it from then on (0: caching is off or no include is being read).
uint64_t macroFileKeep();
void macroFileLetGo(uint64_t variant);  // no longer kept
// An include directive of the file being read, before the cache or the file serves it: a step of its reading.
void macroIncludeStep(const char *path);
// 1 when a kept reading of the path holds under the macros now: every lookup of its conditionals finds
// what it found then and each of its nested includes finds a holding reading of its own in turn. Its steps
// are then replayed and taken lists the readings taken, the path's first, then the nested ones. 0: the
// file must be read.
int macroFileTake(const char *path, std::vector<uint64_t> *taken);
// On while a conditional directive looks macros up: those lookups are steps of the file being read.
void macroConditionLookups(int on);

// Owned (memFree) expansion of the invocation at *cursor, or null; the cursor moves behind it.
char *macroExpand(const char **cursor, MacroRefSink *sink);
// Owned expansion of a directive line; never null.
char *macroExpandLine(const char *text, MacroRefSink *sink, int assertTests);
void macroRefLine(const char *text, MacroRefSink *sink, int assertTests);
void macro_debugInit();

// The same in C++ terms, for the preprocessor's token reader.
bool macroExpandAt(const char **cursor, MacroRefSink *sink, std::string *out);
bool macroIsDefinedName(const char *name, size_t length);  // a macro in the table, or a predefined name now
