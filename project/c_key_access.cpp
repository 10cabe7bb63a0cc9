// The typed reads behind the C/C++ unit's plain accessors.
#include "project/c_key_access.h"

namespace ckeys {

int flagOf(int number, const char *key, const char *file, int fallback, int *value) {
  int stored = 0;
  const int status = qdb_pGetByte(number, key, file, &stored) == 0 ? 0 : 1;
  if (value) *value = status ? fallback : stored;
  return status;
}

int intOf(int number, const char *key, int fallback, int *value) {
  int stored = 0;
  const int status = qdb_pGetInt(number, key, nullptr, &stored) == 0 ? 0 : 1;
  if (value) *value = status ? fallback : stored;
  return status;
}

int textOf(int number, const char *key, const char *fallback, HeldText &held, const char **value) {
  const char *stored = nullptr;
  if (qdb_pGetString(number, key, nullptr, &stored) != 0) {
    held.Keep(nullptr);
    if (value) *value = fallback;
    return 1;
  }
  const char *kept = held.Keep(stored);
  if (value) *value = kept;
  return 0;
}

int listOf(int number, const char *key, const char *file, HeldList &held, const char ***list, int *count) {
  const char **stored = nullptr;
  int n = 0;
  const bool found = qdb_pGetStringList(number, key, file, &stored, &n) == 0 && stored;
  const char **kept = held.assign(found ? stored : nullptr, n);
  if (list) *list = kept;
  if (count) *count = found ? n : 0;
  return found ? 0 : 1;
}

void storeTexts(int number, const char *key, const char *file, const std::vector<std::string> &texts) {
  std::vector<const char *> list;
  for (const std::string &t : texts) list.push_back(t.c_str());
  list.push_back(nullptr);
  qdb_pSetStringList(number, key, file, list.data(), int(texts.size()));
}

int colorsOf(const cProjKeyRow &row, const char **defaults, int defaultCount, bool exactCount, int wantDefaults,
             HeldList &held, const char ***list, int *count) {
  const char **stored = nullptr;
  int n = 0;
  const bool useStored = !wantDefaults && listOf(row.number, row.key, nullptr, held, &stored, &n) == 0 &&
                         (!exactCount || n == defaultCount);
  if (list) *list = useStored ? stored : defaults;
  if (count) *count = useStored ? n : defaultCount;
  return useStored ? 1 : 0;
}

}  // namespace ckeys
