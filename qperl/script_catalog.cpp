// The plug-in script catalog. Paths are compared byte for byte (a.qpl and
// A.qpl are two plug-ins). The walk remembers each folder it entered by its
// device and inode, so a symbolic link back to a folder above ends there;
// empty pieces of ZOT_SCRIPT_DIR are dropped, as they would name the current
// folder. No interpreter is made while no plug-in file exists.
#include "qperl/script_catalog.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "qperl/runners.h"

namespace {

// Kept for the life of the process, past the exit's destructors (a holder may outlive them).
std::map<std::string, ScriptEntry *> &catalog() {
  static auto *entries = new std::map<std::string, ScriptEntry *>;
  return *entries;
}

// A list of folders, with its null-terminated array of pointers.
struct Dirs {
  // The pointers lead into texts, so set() takes them only after the strings have reached their
  // final place; a copied Dirs would still point into the original's strings.
  std::vector<std::string> texts;
  std::vector<const char *> pointers{nullptr};
  void set(std::vector<std::string> values) {
    texts = std::move(values);
    pointers.clear();
    for (const std::string &t : texts) pointers.push_back(t.c_str());
    pointers.push_back(nullptr);
  }
};

// The variable is read on the first call only. As an example, "/a::/b:" gives "/a" and "/b".
Dirs &envDirs() {
  static Dirs dirs;
  static bool made = false;
  if (!made) {
    made = true;
    std::vector<std::string> pieces;
    const char *variable = std::getenv("ZOT_SCRIPT_DIR");
    for (const char *p = variable ? variable : ""; *p;) {
      const char *end = std::strchr(p, ':');
      std::string piece = end ? std::string(p, end) : std::string(p);
      if (!piece.empty()) pieces.push_back(piece);
      p = end ? end + 1 : p + std::strlen(p);
    }
    dirs.set(pieces);
  }
  return dirs;
}

// Trailing slashes go, so that a name joined with "/" gets a single slash; a lone "/" stays. No
// path gives an empty text.
std::string homeDir(const char *name) {
  char *path = zothomeBuildDir(name, nullptr);
  std::string text = path ? path : "";
  memFree(path, "zothomeBuildDir");
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The dot has to come after the last slash: "a.qpl/readme" is no plug-in, while "x/A.QPL" is one,
// since the ending is compared without case.
bool isPlugin(const std::string &path) {
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && path.find('/', dot) == std::string::npos && strcasecmp(path.c_str() + dot, ".qpl") == 0;
}

// Subfolders in the walk's order: without case, ties in byte order.
bool folderOrder(const std::string &a, const std::string &b) {
  // std::sort does not keep equals in place and readdir promises no order, so the byte comparison
  // settles names such as "Lib" and "lib": "Lib" comes first.
  const int c = strcasecmp(a.c_str(), b.c_str());
  return c != 0 ? c < 0 : a < b;
}

// The method's answer (none on an error, which goes to error).
bool ask(const std::string &package, const char *method, std::string *value, bool *set, std::string *error,
         bool *failed) {
  char *message = nullptr;
  char *answer = CallPackageMethod(package.c_str(), method, &message);
  if (message) {
    *error = message;
    *failed = true;
    memFree(message, "CallPackageMethod");
    memFree(answer, "CallPackageMethod");
    return false;
  }
  *set = answer != nullptr;
  if (answer) *value = answer;
  memFree(answer, "CallPackageMethod");
  return true;
}

std::unique_ptr<ScriptRef> byPath, byName, byFile;
std::vector<std::unique_ptr<ScriptRef>> listed;
std::vector<ScriptRef *> listedPointers{nullptr};

}  // namespace

// Loads the script, then asks its package for the texts and the default activity. The first
// failure ends the questions: fields not yet asked stay unset, and the entry lives on, inactive,
// with its error.
ScriptEntry::ScriptEntry(const char *path) : path_(path ? path : "") {
  char *message = nullptr;
  char *package = ZOTScript(path_.c_str(), &message);
  if (message) {
    error_ = {true, message};
    memFree(message, "ZOTScript");
  }
  if (package) {
    package_ = {true, package};
    memFree(package, "ZOTScript");
  }
  bool failed = error_.set;
  for (auto [method, field] : {std::pair<const char *, Text *>{"name", &name_}, {"base", &base_},
                               {"kind", &kind_}, {"description", &description_}}) {
    if (!package_.set || failed) break;
    ask(package_.value, method, &field->value, &field->set, &error_.value, &failed);
  }
  // ask() has put the message into error_.value but raised only failed; without this line Error()
  // would still give none.
  error_.set = failed;
  modified_ = filModTime(path_.c_str());
  if (package_.set && !failed) {
    // The answer is read as a number: "1" makes the entry active, while "0", "yes" or no answer
    // leaves it inactive.
    Text active;
    if (ask(package_.value, "default_active", &active.value, &active.set, &error_.value, &failed))
      active_ = active.set && std::atoi(active.value.c_str()) != 0;
    error_.set = failed;
  }
  if (error_.set) active_ = 0;
}

const char *ScriptEntry::LocalDir() {
  if (!localDir_.set) localDir_ = {true, homeDir("conf/scripts/local")};
  return localDir_.value.c_str();
}

// An entry with an error stays inactive, which keeps it out of ScriptFindByName. The choice
// outlives a reload of a changed file, as ScriptCatalog carries it over.
void ScriptEntry::SetActive(int active) {
  if (!error_.set) active_ = active ? 1 : 0;
}

ScriptRef::ScriptRef(ScriptEntry *entry) : entry_(entry) {}

ScriptRef::~ScriptRef() { ScriptRelease(entry_); }

// The destructor is private, so entries end here. One that the catalog has dropped lives on while
// a caller still has a hold.
void ScriptRelease(ScriptEntry *entry) {
  if (entry && --entry->uses_ == 0) delete entry;
}

ScriptEntry *ScriptEntryNew(const char *path) { return new ScriptEntry(path); }

const char *const *ScriptDirsEnv(int *count) {
  if (count) *count = int(envDirs().texts.size());
  return envDirs().pointers.data();
}

// Worked out once, so a src/qperl made later is not noticed. The two conf folders are listed even
// when missing; the walk passes over them when stat fails.
const char *const *ScriptDirsStandard(int *count) {
  static Dirs dirs;
  static bool made = false;
  if (!made) {
    made = true;
    std::vector<std::string> list = {homeDir("conf/scripts/local"), homeDir("conf/scripts/system")};
    const std::string source = homeDir("src/qperl");
    if (filExistsDir(source.c_str())) list.push_back(source);
    dirs.set(list);
  }
  if (count) *count = int(dirs.texts.size());
  return dirs.pointers.data();
}

const char *const *ScriptDirsSet(int count, const char *const *dirs) {
  envDirs();  // made first, so that the variable never replaces these
  // The texts are copied before set() replaces the old ones, so dirs may be the very array
  // ScriptDirsEnv returned.
  std::vector<std::string> list;
  for (int i = 0; i < count; i++)
    if (dirs[i] && *dirs[i]) list.push_back(dirs[i]);
  envDirs().set(list);
  return envDirs().pointers.data();
}

// Drops entries whose file has gone, walks the folders depth first while loading new and changed
// files, then hands out the matches. Each plug-in met is loaded and marked whatever the filter, so
// the duplicate marks do not depend on the question asked.
ScriptEntry **ScriptCatalog(const char *kindOrBase, int inactive, int duplicates, int *count) {
  for (auto it = catalog().begin(); it != catalog().end();) {
    if (filExists(it->first.c_str())) {
      ++it;
      continue;
    }
    ScriptEntry *gone = it->second;
    it = catalog().erase(it);
    ScriptRelease(gone);
  }
  std::list<std::string> work;
  // These folders come first, so their active scripts win over those of the same kind and name
  // below the install home.
  for (const char *const *d = ScriptDirsEnv(nullptr); *d; d++) work.push_back(*d);
  for (const char *const *d = ScriptDirsStandard(nullptr); *d; d++) work.push_back(*d);
  std::set<std::string> keys;
  std::set<std::pair<dev_t, ino_t>> walked;
  std::vector<ScriptEntry *> result;
  while (!work.empty()) {
    const std::string folder = work.front();
    work.pop_front();
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !walked.insert({st.st_dev, st.st_ino}).second) continue;
    DIR *dir = opendir(folder.c_str());
    if (!dir) continue;
    std::vector<std::string> names;
    while (dirent *e = readdir(dir))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    closedir(dir);
    std::vector<std::string> subfolders;
    for (const std::string &name : names) {
      const std::string path = folder + "/" + name;
      if (!isPlugin(path)) {
        if (filIsDir(path.c_str())) subfolders.push_back(path);
        continue;
      }
      ScriptEntry *&slot = catalog()[path];
      if (!slot) {
        slot = new ScriptEntry(path.c_str());
      } else if (slot->modified_ != filModTime(path.c_str())) {
        // The activity chosen so far beats the new version's default_active, unless that version
        // has an error: then it stays 0.
        const int active = slot->active_;
        ScriptRelease(slot);
        slot = new ScriptEntry(path.c_str());
        if (!slot->error_.set) slot->active_ = active;
      }
      ScriptEntry *entry = slot;
      const std::string key = std::string(entry->Kind() ? entry->Kind() : "") + "@" + (entry->Name() ? entry->Name() : "");
      // Only an active entry claims its key. Of two active scripts with "Graph@Calls" the second
      // is the duplicate; an inactive one leaves the key free and is never a duplicate itself. The
      // mark is set anew on each walk.
      entry->duplicate_ = entry->active_ && !keys.insert(key).second;
      const bool matches = !kindOrBase || (entry->Kind() && std::strcmp(entry->Kind(), kindOrBase) == 0) ||
                           (entry->Base() && std::strcmp(entry->Base(), kindOrBase) == 0);
      if (matches && (inactive || entry->active_) && (duplicates || !entry->duplicate_)) result.push_back(entry);
    }
    std::sort(subfolders.begin(), subfolders.end(), folderOrder);
    // Put in front of the waiting folders, so a folder's whole subtree is done before the next
    // one: with A done, {B} becomes {A/x, A/y, B}.
    work.insert(work.begin(), subfolders.begin(), subfolders.end());
  }
  auto **array = new ScriptEntry *[result.size() + 1];
  for (size_t i = 0; i < result.size(); i++) {
    array[i] = result[i];
    // The caller's hold, beside the catalog's own, keeps the entry usable even when a later walk
    // drops or reloads it.
    result[i]->uses_++;
  }
  array[result.size()] = nullptr;
  if (count) *count = int(result.size());
  return array;
}

namespace {

// The first entry of a catalog array that fits, with its hold; the others released.
template <typename Fits>
ScriptEntry *firstOf(ScriptEntry **array, Fits fits) {
  // ScriptCatalog took a hold for each entry, so those after the match have to be released too;
  // the loop does not stop early.
  ScriptEntry *found = nullptr;
  for (ScriptEntry **e = array; *e; e++) {
    if (!found && fits(*e)) found = *e;
    else ScriptRelease(*e);
  }
  delete[] array;
  return found;
}

}  // namespace

// Asks for inactive and duplicate entries too, so a script that failed to load is found with its
// error. The path must be spelled as the walk builds it: folder, "/" and name.
ScriptEntry *ScriptFindByPath(const char *path) {
  const std::string wanted = path ? path : "";
  return firstOf(ScriptCatalog(nullptr, 1, 1, nullptr), [&](ScriptEntry *e) { return wanted == e->Path(); });
}

ScriptEntry *ScriptFindByName(const char *kindOrBase, const char *name) {
  const std::string wanted = name ? name : "";
  return firstOf(ScriptCatalog(kindOrBase, 0, 0, nullptr),
                 [&](ScriptEntry *e) { return e->Name() && wanted == e->Name(); });
}

ScriptRef *const *ScriptList(const char *kindOrBase, int inactive, int duplicates, int *count) {
  listed.clear();
  int n = 0;
  ScriptEntry **array = ScriptCatalog(kindOrBase, inactive, duplicates, &n);
  // Missing names sort as empty texts, ahead of the others. Entries alike in all three points keep
  // the walk order, as the sort is stable.
  std::stable_sort(array, array + n, [](ScriptEntry *a, ScriptEntry *b) {
    const std::string an = a->Name() ? a->Name() : "", bn = b->Name() ? b->Name() : "";
    if (an != bn) return an < bn;
    const std::string ak = a->Kind() ? a->Kind() : "", bk = b->Kind() ? b->Kind() : "";
    if (ak != bk) return ak < bk;
    return a->Duplicate() < b->Duplicate();
  });
  listedPointers.clear();
  for (int i = 0; i < n; i++) {
    // The ScriptRef takes over the array's hold, so only the array itself is freed below.
    listed.emplace_back(new ScriptRef(array[i]));
    listedPointers.push_back(listed.back().get());
  }
  listedPointers.push_back(nullptr);
  delete[] array;
  if (count) *count = n;
  return listedPointers.data();
}

ScriptRef *ScriptRefByPath(const char *path) {
  ScriptEntry *entry = ScriptFindByPath(path);
  byPath.reset(entry ? new ScriptRef(entry) : nullptr);
  return byPath.get();
}

ScriptRef *ScriptRefByName(const char *kindOrBase, const char *name) {
  ScriptEntry *entry = ScriptFindByName(kindOrBase, name);
  byName.reset(entry ? new ScriptRef(entry) : nullptr);
  return byName.get();
}

// Never null: a failed load shows in Error(). SetActive on this object does not reach the
// catalog's entry for the same path.
ScriptRef *ScriptRefByFile(const char *path) {
  byFile.reset(new ScriptRef(ScriptEntryNew(path)));
  return byFile.get();
}

const char *const *ScriptBaseList(int which, int *count) {
  // One array serves two answers: for which 1 the result starts at its second element, past
  // "Anomaly".
  static const char *const all[] = {"Anomaly", "Graph", "Interactive Report", nullptr};
  static const char *const none[] = {nullptr};
  if (count) *count = which == 0 ? 3 : which == 1 ? 2 : 0;
  return which == 0 ? all : which == 1 ? all + 1 : none;
}
