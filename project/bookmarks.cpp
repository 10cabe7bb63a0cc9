// Bookmarks. The marks live in memory from one read of the settings to the
// next; the write listener stores them only when they changed, so a project
// whose marks nobody touched is not rewritten.
//
// New lines are merged into a file's marks in one pass (sorted, then merged),
// and a read gathers every stored line of a file before it merges them: a
// line-at-a-time insertion walks the whole array for each line, which is
// quadratic for the sorted lists the settings hold.
//
// The line -1 ends an array, so a stored "f.c@-1" is skipped: taken in, it
// would hide every mark of the file and lose them at the next write.
#include "project/bookmarks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/open_database.h"

namespace {

constexpr int kEnd = -1;

struct Marks {
  std::map<std::string, std::vector<int>> files;  // absolute name -> ascending lines and kEnd
  int changed = 0;
  int notify = 1;
  std::vector<BookmarkListener> listeners;
  bool initialised = false;
  // BookmarkList's reused arrays.
  std::vector<const char *> listedFiles;
  std::vector<int> listedLines;
};

Marks &marks() {
  static Marks m;
  return m;
}

void notifyAll() {
  if (!marks().notify) return;
  // By index: a listener may register another one.
  for (size_t i = 0; i < marks().listeners.size(); i++) marks().listeners[i]();
}

// Runs a change with notifications held back, then notifies once.
template <typename Change>
void batch(Change change) {
  const int saved = marks().notify;
  marks().notify = 0;
  change();
  marks().notify = saved;
  notifyAll();
}

// Adds (file, line) pairs, each file's lines merged at once.
void addPairs(const std::vector<std::pair<std::string, int>> &pairs) {
  std::map<std::string, std::vector<int>> byFile;
  for (const auto &[file, line] : pairs) byFile[file].push_back(line);
  for (const auto &[file, lines] : byFile) BookmarkAdd(int(lines.size()), file.c_str(), lines.data());
}

void clearOnClose(int event) {
  if (event == QDB_EVENT_CLOSE) BookmarkRemove(nullptr);
}

}  // namespace

void BookmarksInit() {
  Marks &m = marks();
  if (m.initialised) return;
  m.initialised = true;
  qdb_pListenersAdd(MsgProjectRead, MsgProjectWrite);
  ProjectListenersAdd(MsgProjectRead, MsgProjectWrite);
  qdbListenerAdd(clearOnClose);
  m.changed = 0;
}

int BookmarkAdd(int count, const char *file, const int *lines) {
  if (count <= 0 || !lines) return 0;
  const char *key = qdb_pAbsoluteName(file);
  if (!key) return 0;
  std::vector<int> added;
  for (int i = 0; i < count; i++)
    if (lines[i] != kEnd) added.push_back(lines[i]);
  if (added.empty()) return BookmarkGet(key, nullptr);
  std::sort(added.begin(), added.end());
  std::vector<int> &existing = marks().files[key];
  if (!existing.empty()) existing.pop_back();  // the end mark
  std::vector<int> merged;
  merged.reserve(existing.size() + added.size() + 1);
  std::merge(existing.begin(), existing.end(), added.begin(), added.end(), std::back_inserter(merged));
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  merged.push_back(kEnd);
  existing.swap(merged);
  marks().changed = 1;
  const int kept = int(existing.size()) - 1;
  notifyAll();
  return kept;
}

void BookmarkAddMany(int count, const char *const *files, const int *lines) {
  if (count <= 0 || !files || !lines) return;
  std::vector<std::pair<std::string, int>> pairs;
  for (int i = 0; i < count; i++)
    if (files[i]) pairs.emplace_back(files[i], lines[i]);
  batch([&] { addPairs(pairs); });
}

void BookmarkRemove(const char *key) {
  if (key)
    marks().files.erase(key);
  else
    marks().files.clear();
  marks().changed = 1;
  notifyAll();
}

int BookmarkGet(const char *key, const int **lines) {
  auto found = key ? marks().files.find(key) : marks().files.end();
  if (found == marks().files.end()) {
    if (lines) *lines = nullptr;
    return 0;
  }
  if (lines) *lines = found->second.data();
  return int(found->second.size()) - 1;
}

int BookmarkList(const char ***files, const int **lines) {
  Marks &m = marks();
  m.listedFiles.clear();
  m.listedLines.clear();
  for (const auto &[key, marked] : m.files)
    for (int line : marked) {
      if (line == kEnd) break;
      m.listedFiles.push_back(key.c_str());
      m.listedLines.push_back(line);
    }
  const int count = int(m.listedLines.size());
  m.listedFiles.push_back(nullptr);
  if (files) *files = m.listedFiles.data();
  if (lines) *lines = m.listedLines.data();
  return count;
}

void BookmarkSet(int count, const char *file, const int *lines) {
  if (count < 0) return;
  const char *key = qdb_pAbsoluteName(file);
  if (!key) return;
  const std::string absolute = key;
  batch([&] {
    BookmarkRemove(absolute.c_str());
    BookmarkAdd(count, absolute.c_str(), lines);
  });
}

void BookmarkSetAll(int count, const char *const *files, const int *lines) {
  std::vector<std::pair<std::string, int>> pairs;
  for (int i = 0; files && lines && i < count; i++)
    if (files[i]) pairs.emplace_back(files[i], lines[i]);
  batch([&] {
    BookmarkRemove(nullptr);
    addPairs(pairs);
  });
}

void BookmarkListenerAdd(BookmarkListener listener) {
  auto &listeners = marks().listeners;
  if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void MsgProjectRead() {
  BookmarkRemove(nullptr);
  const char **stored = nullptr;
  int count = 0;
  if (qdb_pGetStringList(QDB_P_BOOKMARKS, "Bookmarks", nullptr, &stored, &count) != 0 || !stored) count = 0;
  // A file name may hold an '@' itself: the line follows the last one.
  std::vector<std::pair<std::string, int>> pairs;
  for (int i = 0; i < count; i++) {
    const char *at = stored[i] ? strrchr(stored[i], '@') : nullptr;
    if (at) pairs.emplace_back(std::string(stored[i], size_t(at - stored[i])), atoi(at + 1));
  }
  marks().notify = 0;
  addPairs(pairs);
  marks().notify = 1;
  marks().changed = 0;
  notifyAll();
}

void MsgProjectWrite() {
  Marks &m = marks();
  if (!m.changed) return;
  m.changed = 0;
  std::vector<std::string> texts;
  for (const auto &[key, marked] : m.files) {
    // A project file is written as the table holds it; any other file relative to the database's folder.
    const char *relative = qdb_pFileNotInProject(key.c_str()) ? qdb_pRelativeName(key.c_str(), nullptr, 1) : nullptr;
    const std::string name = relative ? relative : key;
    for (int line : marked) {
      if (line == kEnd) break;
      texts.push_back(name + "@" + std::to_string(line));
    }
  }
  std::vector<const char *> list;
  for (const std::string &t : texts) list.push_back(t.c_str());
  list.push_back(nullptr);
  qdb_pSetStringList(QDB_P_BOOKMARKS, "Bookmarks", nullptr, list.data(), int(texts.size()));
}
