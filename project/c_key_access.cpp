// The typed reads behind the C/C++ unit's plain accessors.
#include "project/c_key_access.h"

#include "base/str.h"
#include "qdb/index/open_database.h"

namespace ckeys {

// Every nonzero result of the byte read becomes status 1, so callers see only 0 or 1. The fallback
// reaches the caller's place alone; nothing is stored.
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
  // The caller gets the pointer held returns, not the store's own. In the getter macros held is a
  // static, one per accessor, so it outlives the call.
  const char *kept = held.Keep(stored);
  if (value) *value = kept;
  return 0;
}

int listOf(int number, const char *key, const char *file, HeldList &held, const char ***list, int *count) {
  const char **stored = nullptr;
  int n = 0;
  // A read that succeeds but yields a null list counts as not stored, which keeps a null list
  // paired with count 0.
  const bool found = qdb_pGetStringList(number, key, file, &stored, &n) == 0 && stored;
  const char **kept = held.assign(found ? stored : nullptr, n);
  if (list) *list = kept;
  if (count) *count = found ? n : 0;
  return found ? 0 : 1;
}

int fileListOf(int number, const char *key, const char *file, HeldList &held, const char ***list, int *count,
               int *found) {
  const int status = listOf(number, key, file, held, list, count);
  if (found) *found = status == 0 ? 1 : 0;
  return status;
}

// The pointer array borrows from texts, which must stay unchanged until the store call returns.
// The closing null is not counted: two texts give three pointers and a count of 2.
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
  // Asking for the defaults skips the read, so held keeps its earlier content. With an exact count
  // wanted, 5 stored rows against 6 defaults yield the defaults, count 6 and result 0.
  const bool useStored = !wantDefaults && listOf(row.number, row.key, nullptr, held, &stored, &n) == 0 &&
                         (!exactCount || n == defaultCount);
  if (list) *list = useStored ? stored : defaults;
  if (count) *count = useStored ? n : defaultCount;
  return useStored ? 1 : 0;
}

// Reads the whole list, copies it and writes it back one longer: "a", "b" plus "c" is stored as
// three texts. If the read fails, the new text becomes the entire list.
void appendText(int number, const char *key, const char *file, const char *text) {
  const char **stored = nullptr;
  int n = 0;
  if (qdb_pGetStringList(number, key, file, &stored, &n) != 0) stored = nullptr;
  std::vector<std::string> texts;
  for (int i = 0; stored && i < n; i++) texts.emplace_back(stored[i] ? stored[i] : "");
  texts.emplace_back(text ? text : "");
  storeTexts(number, key, file, texts);
}

int commentModeOf(int number, int *mode, int fallback, bool afterNamed) {
  constexpr int kNoNumber = -1;  // keys only the multi-language store knows
  if (!qdb_pDatabaseIsML()) return flagOf(number, "", nullptr, fallback, mode);  // the attribute has no key text
  int collect = 0;
  if (qdb_pGetInt(kNoNumber, "CommentCollect", nullptr, &collect) != 0) {
    // The fallback applies only to the single-language flag; here an unset key gives mode 0.
    if (mode) *mode = 0;
    return 1;
  }
  const char *style = nullptr;
  if (collect != 0) qdb_pGetString(kNoNumber, "CommentStyle", nullptr, &style);
  // The two rules differ only for a style that is neither word: it gives 1 with afterNamed and 2
  // without.
  const int styled = afterNamed ? (strICmp(style, "after") == 0 ? 2 : 1) : (strICmp(style, "before") == 0 ? 1 : 2);
  if (mode) *mode = collect == 0 ? 0 : styled;
  return 0;
}

void storeCommentMode(int number, int mode) {
  constexpr int kNoNumber = -1;
  if (!qdb_pDatabaseIsML()) {
    qdb_pSetByte(number, "", nullptr, mode);
    return;
  }
  // Mode 0 leaves a stored CommentStyle in place, which commentModeOf ignores while collection is
  // off. Modes 1 and 2 read back unchanged under either naming rule.
  qdb_pSetString(kNoNumber, "CommentCollect", nullptr, mode == 0 ? "0" : "1");
  if (mode != 0) qdb_pSetString(kNoNumber, "CommentStyle", nullptr, mode == 1 ? "before" : "after");
}

}  // namespace ckeys
