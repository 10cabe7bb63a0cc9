// The settings operations the single-language units share.
#include "project/language_unit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/str.h"
#include "project/c_key_access.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/open_database.h"
#include "qdb/store/status.h"

namespace langunit {

// Both kinds of project end in the same held list, so callers need not know which one is open. In
// a multi-language project the resource getter gives no status; a null array from it is what
// counts as not stored.
int sharedListOf(const SharedList &list, HeldList &held, const char ***values, int *count) {
  if (!qdb_pDatabaseIsML()) return ckeys::listOf(list.number, list.key, nullptr, held, values, count);
  const char **stored = nullptr;
  const int n = list.multiGet(&stored);
  const char **kept = held.assign(stored, n);
  if (values) *values = kept;
  // Without an array the getter's number means nothing, so the count is forced to 0 to agree with
  // the status 1 returned below.
  if (count) *count = stored ? n : 0;
  return stored ? 0 : 1;
}

// Tests the project kind just as sharedListOf does. The tests in the getter, the setter and the
// adder must agree, or a value would be written to one place and read from the other.
void storeSharedList(const SharedList &list, const char *const *values, int count) {
  if (qdb_pDatabaseIsML()) return list.multiSet(values, count);
  qdb_pSetStringList(list.number, list.key, nullptr, values, count);
}

void appendSharedList(const SharedList &list, const char *value) {
  if (qdb_pDatabaseIsML()) return list.multiAdd(value);
  ckeys::appendText(list.number, list.key, nullptr, value);
}

int includePairsOf(const IncludePairs &pairs, HeldList &heldSearches, HeldList &heldReplaces, const char ***searches,
                   const char ***replaces, int *count) {
  int searchCount = 0, replaceCount = 0;
  // The tests stop at the first failure: a multi-language project reads neither list, and missing
  // searches leave the replaces unread. Pairs count as found only when both lists are stored.
  const bool found =
      !qdb_pDatabaseIsML() &&
      ckeys::listOf(pairs.searchNumber, "IncludeSearches", nullptr, heldSearches, nullptr, &searchCount) == 0 &&
      ckeys::listOf(pairs.replaceNumber, "IncludeReplaces", nullptr, heldReplaces, nullptr, &replaceCount) == 0;
  // Two lists of different lengths give only the pairs both hold: reading by the longer would run past the other.
  const int n = found ? std::min(searchCount, replaceCount) : 0;
  // Both lists are cut to the same length. With 3 searches and 2 replaces, n is 2 and the third
  // search is dropped.
  if (found) {
    heldSearches.cut(n);
    heldReplaces.cut(n);
  } else {
    // A failed read can leave one list filled, by this call or an earlier one, so both are
    // emptied.
    heldSearches.clear();
    heldReplaces.clear();
  }
  if (searches) *searches = found ? heldSearches.finish() : nullptr;
  if (replaces) *replaces = found ? heldReplaces.finish() : nullptr;
  if (count) *count = n;
  return n;
}

void storeIncludePairs(const IncludePairs &pairs, const char *const *searches, const char *const *replaces,
                       int count) {
  if (qdb_pDatabaseIsML()) return;  // a multi-language project has no include pairs
  qdb_pSetStringList(pairs.searchNumber, "IncludeSearches", nullptr, searches, count);
  qdb_pSetStringList(pairs.replaceNumber, "IncludeReplaces", nullptr, replaces, count);
}

void addIncludePair(const IncludePairs &pairs, const char *search, const char *replace) {
  if (qdb_pDatabaseIsML()) return;
  // These lists must live until the store at the end, because the vectors below hold pointers into
  // them, not copies of the text.
  HeldList heldSearches, heldReplaces;
  const char **searches = nullptr, **replaces = nullptr;
  const int n = includePairsOf(pairs, heldSearches, heldReplaces, &searches, &replaces, nullptr);
  // Without pairs both pointers are null and n is 0, which gives two empty vectors.
  std::vector<const char *> newSearches(searches, searches + n), newReplaces(replaces, replaces + n);
  bool replaced = false;
  // Stops at the first match and changes only the replace text. With the pairs A to x and b to y,
  // adding B with z gives b to z: the old spelling of the search text stays.
  for (int i = 0; i < n && !replaced; i++)
    if (strICmp(newSearches[size_t(i)], search) == 0) {
      newReplaces[size_t(i)] = replace;
      replaced = true;
    }
  if (!replaced) {
    newSearches.push_back(search);
    newReplaces.push_back(replace);
  }
  // Taken before the closing nulls are added, so that they are not stored as a pair.
  const int total = int(newSearches.size());
  newSearches.push_back(nullptr);
  newReplaces.push_back(nullptr);
  storeIncludePairs(pairs, newSearches.data(), newReplaces.data(), total);
}

int sourcesOf(int languageBit, HeldList &held, const char ***names, int *count, int absolute,
              bool (*keep)(const char *name)) {
  const char **files = nullptr;
  int n = 0;
  qdb_pGetFileList(&files, &n, languageBit, absolute);
  held.clear();
  // Null names are skipped along with those the filter refuses, so the count can be lower than the
  // n reported by qdb_pGetFileList.
  for (int i = 0; files && i < n; i++)
    if (files[i] && (!keep || keep(files[i]))) held.add(files[i]);
  const int kept = held.count();
  const char **list = held.finish();
  if (names) *names = list;
  if (count) *count = kept;
  return kept;
}

int sourceStatesOf(int languageBit, HeldList &heldNames, std::vector<int> &heldStates, const char ***names,
                   int **states, int *count, int absolute, bool (*keep)(const char *name)) {
  const char **listed = nullptr;
  int *codes = nullptr;
  int n = 0;
  qdb_pSourceStates(&listed, &codes, languageBit, &n, absolute);
  heldNames.clear();
  heldStates.clear();
  // A name and its state are added in the same step, which keeps the indexes equal after
  // filtering. Files a, b and c with states 1, 2 and 3 and a filter refusing b give a, c and 1, 3.
  for (int i = 0; listed && i < n; i++) {
    if (!listed[i] || (keep && !keep(listed[i]))) continue;
    heldNames.add(listed[i]);
    heldStates.push_back(codes ? codes[i] : 0);
  }
  const int kept = heldNames.count();
  // An extra entry outside the count; with it the vector is never empty, so data() points at a
  // real int even without sources.
  heldStates.push_back(0);
  if (names) *names = heldNames.finish();
  if (states) *states = heldStates.data();
  if (count) *count = kept;
  return kept;
}

bool hasNoLibrary(const char *name) { return qdb_pGetFileLibrary(name) == nullptr; }

// The comparison minds case, so "upper" gives 0, the same answer as "Original". The 5 must follow
// the length of kDisplayCaseNames.
int displayCaseIndex(const char *text) {
  for (int i = 0; text && i < 5; i++)
    if (strcmp(text, kDisplayCaseNames[i]) == 0) return i;
  return 0;
}

// The order matters: the settings functions work on the open database, so initialSettings runs
// after the opening and before the write. If creating or opening fails, it is not run at all.
int createDatabase(const char *path, int languageCode, const std::function<void()> &initialSettings) {
  int status = qdbDbCreate(path, languageCode);
  if (status != QDB_OK) return status;
  status = qdbDbOpen(path);
  if (status != QDB_OK) return status;
  // An empty std::function throws when called; a language without first settings passes null.
  if (initialSettings) initialSettings();
  // A failed write is the caller's to see: the project would lack what the settings just added.
  status = qdb_pDbWrite();
  // Closes after a failed write too, and the status returned stays that of the write.
  qdbDbClose();
  return status;
}

std::vector<std::string> pathEntries() {
  std::vector<std::string> entries;
  const char *path = getenv("PATH");
  if (!path) return entries;
  // Empty entries are kept: "/usr/bin::/opt/bin" gives three, the middle one empty. The last entry
  // has no ':' after it and ends the loop.
  for (const char *start = path;; ) {
    const char *end = strchr(start, ':');
    const size_t length = end ? size_t(end - start) : strlen(start);
    entries.emplace_back(start, length);
    if (!end) break;
    start = end + 1;
  }
  return entries;
}

}  // namespace langunit
