// What the settings units of the single languages (Ada, Fortran, Java,
// Jovial, Pascal) share beyond their plain accessors: the project lists a multi-language project keeps as resources
// of their own, a language's sources with their states, the display-case
// names, and creating a database of one language with its first settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "project/held_values.h"

namespace langunit {

// A project list that a multi-language project keeps as a resource of its own (Defines, Includes).
struct SharedList {
  int number;
  const char *key;
  int (*multiGet)(const char ***values);
  void (*multiSet)(const char *const *values, int count);
  void (*multiAdd)(const char *value);
};
int sharedListOf(const SharedList &list, HeldList &held, const char ***values, int *count);  // 0 stored, 1 not
void storeSharedList(const SharedList &list, const char *const *values, int count);
void appendSharedList(const SharedList &list, const char *value);  // appended, without a duplicate test

// Include search/replace pairs, two parallel project lists that only a single-language project keeps.
struct IncludePairs {
  int searchNumber;
  int replaceNumber;
};
// The pairs both lists hold (the shorter list's count), in the getter's reused lists; none in a
// multi-language project. The count.
int includePairsOf(const IncludePairs &pairs, HeldList &heldSearches, HeldList &heldReplaces, const char ***searches,
                   const char ***replaces, int *count);
void storeIncludePairs(const IncludePairs &pairs, const char *const *searches, const char *const *replaces,
                       int count);
// A pair whose search text equals search without case gets the new replace text; else the pair is appended.
void addIncludePair(const IncludePairs &pairs, const char *search, const char *replace);

// A language's sources (its language bit), in the getter's reused array; the count. With a filter, only
// the names it keeps.
int sourcesOf(int languageBit, HeldList &held, const char ***names, int *count, int absolute,
              bool (*keep)(const char *name) = nullptr);
// Their analysis states, paired with the names, in the caller's reused arrays; the count.
int sourceStatesOf(int languageBit, HeldList &heldNames, std::vector<int> &heldStates, const char ***names,
                   int **states, int *count, int absolute, bool (*keep)(const char *name) = nullptr);
bool hasNoLibrary(const char *name);  // a filter: the file is in the default library

// Display cases as a multi-language project stores them, "Original" … "Mixed".
inline const char *const kDisplayCaseNames[] = {"Original", "Upper", "Lower", "First", "Mixed"};
int displayCaseIndex(const char *text);  // 0..4; 0 for an unknown text or null

// Creates a database of one language at path, opens it, lets initialSettings store the language's
// first settings, writes them and closes it. A failing status of the creation, the opening or the write.
int createDatabase(const char *path, int languageCode, const std::function<void()> &initialSettings);

// The PATH variable's entries, split at ':'; none without PATH.
std::vector<std::string> pathEntries();

}  // namespace langunit

// The source operations every single-language unit passes straight to the settings interface (names
// starting with P), and the file-library pair of the units that have one.
#define PROJ_SOURCE_OPERATIONS(P)                                                                       \
  void P##SetSources(const char *const *names, int count) { qdb_pSetFileList(names, count); }           \
  void P##SourceRemove(const char *file) { qdb_pSourceRemove(file); }                                   \
  int P##SourceState(const char *file, int *state) { return qdb_pSourceState(nullptr, file, state); } \
  void P##SourcesPurge() { qdb_pSourcesPurge(); }                                                       \
  int P##Write() { return qdb_pDbWrite(); }
#define PROJ_FILE_LIBRARY_OPERATIONS(P)                                        \
  const char *P##GetFileLibrary(const char *file, const char **library) {      \
    const char *found = qdb_pGetFileLibrary(file);                             \
    if (library) *library = found;                                             \
    return found;                                                              \
  }                                                                            \
  void P##SetFileLibrary(const char *file, const char *library) { qdb_pSetFileLibrary(file, library); }
