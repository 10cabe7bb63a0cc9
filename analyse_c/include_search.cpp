// The include search keeps its lists for one run. Existence checks of
// candidates are cached for the run (every lookup of a common header tries
// the same directories), and the cache is dropped whenever a directory is
// added, so an added directory is always seen.
#include "analyse_c/include_search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyse_c/host_messages.h"
#include "base/debug.h"
#include "base/directory.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"

namespace {

using PathList = std::vector<std::string>;

struct Search {
  std::optional<PathList> filePaths;
  PathList projectPaths;
  PathList systemPaths;
  PathList cppSystemPaths;  // the C++ library's folders, searched before systemPaths in C++ units only
  int cplusplus = 0;
  std::vector<std::string> projectFiles;
  int lazy = 0;
  int noCase = 0;
  int systemAsUser = 0;
  std::unordered_map<std::string, std::string> existing;  // candidate -> existing name, "" when missing
  // A located name -> its form in the case on disk, "" when it is not a file, kept as long as existing.
  std::unordered_map<std::string, std::string> onDisk;
  // An include (its file, name and kind) -> the file found (onDisk's text of it), null for none, kept as long
  // as existing and onDisk and while the main files' own folders are those they were found under.
  std::unordered_map<std::string, const std::string *> found;
  PathList foundUnder;
  std::unordered_map<std::string, uint32_t> folders;  // an including file's folder -> its number, in found's keys
  std::set<std::string> listFilesOpen;                    // "@" files being read, against cycles
};

Search search;
int traceSwitch = 0;
int noCaseSwitch = 0;

std::string asText(char *owned) {
  std::string text = owned ? owned : "";
  memFree(owned, "incl");
  return text;
}

const char *listName(const PathList *list) {
  if (list == &search.projectPaths) return "Project";
  if (list == &search.systemPaths || list == &search.cppSystemPaths) return "System";
  return "File";
}

void addPath(const char *text, PathList *list);
char *locateFilename(const char *includingFile, const char *includeName, int system, bool *byProjectFile);

void addDirectory(const std::string &piece, PathList *list) {
  const char *absolute = qdb_pAbsoluteName(piece.c_str());
  std::string name = absolute ? asText(filNameStd(absolute, 0, nullptr)) : piece;
  if (traceSwitch) debugPrint(stdout, "Incl: Add %s Path '%s'\n", listName(list), name.c_str());
  if (!filIsDir(name.c_str())) {
    qorcMsgBadIncludePath(absolute ? absolute : piece.c_str());
    return;
  }
  list->push_back(name);
  search.existing.clear();
  search.onDisk.clear();
  search.found.clear();
}

void addListFile(const std::string &piece, PathList *list) {
  const char *absolute = qdb_pAbsoluteName(piece.c_str() + 1);
  std::string name = absolute ? absolute : piece.substr(1);
  // A list file that names itself, directly or through others, is read once.
  if (search.listFilesOpen.count(name)) {
    qorcMsgBadIncludePath(name.c_str());
    return;
  }
  char *content = filLoad(name.c_str());
  if (!content) {
    qorcMsgBadIncludePath(name.c_str());
    return;
  }
  std::string text = asText(content);
  search.listFilesOpen.insert(name);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    size_t last = line.find_last_not_of(" \t");
    line = line.substr(first, last - first + 1);
    if (line[0] != '#') addPath(line.c_str(), list);
  }
  search.listFilesOpen.erase(name);
}

void addPath(const char *text, PathList *list) {
  if (!text || !list) return;
  std::string expanded = asText(envExpand(memString(text, "incl")));
  size_t at = 0;
  while (true) {
    at = expanded.find_first_not_of(" \t", at);
    if (at == std::string::npos) break;
    size_t end = expanded.find(';', at);
    std::string piece = expanded.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!piece.empty() && piece[0] == '@')
      addListFile(piece, list);
    else if (!piece.empty())
      addDirectory(piece, list);
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

std::optional<std::string> existingName(const std::string &candidate) {
  auto cached = search.existing.find(candidate);
  if (cached != search.existing.end()) {
    if (cached->second.empty()) return std::nullopt;
    return cached->second;
  }
  char *found = incl_locateFilename_Exists(candidate.c_str());
  std::string name = asText(found);
  search.existing.emplace(candidate, name);
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::string> inDirectories(const PathList &directories, const std::string &name) {
  for (const std::string &directory : directories) {
    if (auto found = existingName(directory + name)) return found;
  }
  return std::nullopt;
}

bool endsWithComponent(const std::string &file, const std::string &name) {
  if (file.size() < name.size()) return false;
  size_t start = file.size() - name.size();
  if (strICmp(file.c_str() + start, name.c_str()) != 0) return false;
  return start == 0 || file[start - 1] == '/' || file[start - 1] == '\\';
}

std::string getenvAnyCase(const std::string &name) {
  if (name.empty()) return {};
  if (const char *value = getenv(name.c_str())) return value;
  std::string upper = name;
  for (char &c : upper) c = char(toupper((unsigned char)c));
  if (const char *value = getenv(upper.c_str())) return value;
  return {};
}

bool hasEnv(const std::string &name) {
  if (name.empty()) return false;
  std::string upper = name;
  for (char &c : upper) c = char(toupper((unsigned char)c));
  return getenv(name.c_str()) || getenv(upper.c_str());
}

// The file an include names, in the case on disk (as the located name when no such form is found), or null.
// Every lookup of a common header locates the same name: the checks of the disk are made once for the run.
const std::string *locate(const char *includingFile, const char *includeName, int system, bool *byProjectFile) {
  char *candidate = locateFilename(includingFile, includeName, system, byProjectFile);
  if (!candidate) return nullptr;
  auto [at, added] = search.onDisk.try_emplace(candidate);
  if (added && filIsFile(candidate)) {
    char *real = filMakeRealCase(candidate, nullptr);
    at->second = real ? real : candidate;
    memFree(real, "incl");
  }
  memFree(candidate, "incl");
  return at->second.empty() ? nullptr : &at->second;
}

// Each unit of a project includes much the same headers from the same files: an include is searched once
// for the run. Only a find of the lazy search among the project's files is searched again, since it is
// reported each time.
char *lookupOnce(const char *includingFile, const char *includeName, int system) {
  if (!includeName) return nullptr;
  static const PathList none;
  const PathList &under = search.filePaths ? *search.filePaths : none;
  if (under != search.foundUnder) {
    search.found.clear();
    search.foundUnder = under;
  }
  // Only a user include is looked for beside its file, and there only the file's folder counts.
  bool besideFile = !system || search.systemAsUser;
  std::string key = std::to_string(system) + std::to_string(search.cplusplus);
  if (besideFile && includingFile) {
    const char *slash = strrchr(includingFile, '/'), *backslash = strrchr(includingFile, '\\');
    const char *last = !slash ? backslash : !backslash ? slash : std::max(slash, backslash);
    std::string folder(includingFile, last ? size_t(last - includingFile) + 1 : 0);
    uint32_t number = search.folders.try_emplace(std::move(folder), uint32_t(search.folders.size())).first->second;
    key.append(1, '+').append(reinterpret_cast<const char *>(&number), sizeof number);
  }
  key.append(1, '\0').append(includeName);
  auto at = search.found.find(key);
  if (at == search.found.end()) {
    bool byProjectFile = false;
    const std::string *file = locate(includingFile, includeName, system, &byProjectFile);
    if (byProjectFile) return file ? memString(file->c_str(), "incl") : nullptr;
    at = search.found.emplace(std::move(key), file).first;
  }
  return at->second ? memString(at->second->c_str(), "incl") : nullptr;
}

}  // namespace

void inclDebugInit() {
  debugSwitch("incl", "trace", DEBUG_BOOL, &traceSwitch);
  debugSwitch("incl", "nocase", DEBUG_BOOL, &noCaseSwitch);
}

void inclInit() {
  int lazy = search.lazy, noCase = search.noCase, systemAsUser = search.systemAsUser;
  search = Search();
  search.lazy = lazy;
  search.noCase = noCase;
  search.systemAsUser = systemAsUser;
}

void inclFree() { inclInit(); }

void inclAddFilePath(const char *text) {
  if (!search.filePaths) search.filePaths.emplace();
  addPath(text, &*search.filePaths);
}
void inclAddProjectPath(const char *text) { addPath(text, &search.projectPaths); }
void inclAddSystemPath(const char *text) { addPath(text, &search.systemPaths); }
void inclAddCppSystemPath(const char *text) { addPath(text, &search.cppSystemPaths); }
void inclSetCplusplus(int on) { search.cplusplus = on; }
void inclFilePathsReset() { search.filePaths.emplace(); }
void inclFilePathsFree() { search.filePaths.reset(); }

void inclProjectAddFile(const char *fileName) {
  if (!fileName) return;
  search.projectFiles.emplace_back(fileName);
  if (search.lazy) search.found.clear();  // a lazy miss may be found among the files now
}

int inclProjectPathCount() { return int(search.projectPaths.size()); }

void inclSetLazy(int on) {
  if (search.lazy != on) search.found.clear();  // a miss may be found among the project's files, or no longer
  search.lazy = on;
}
void inclSetNoCase(int on) {
  if (search.noCase != on) {
    search.existing.clear();
    search.onDisk.clear();
    search.found.clear();
  }
  search.noCase = on;
}
void inclSetSystemAsUser(int on) {
  if (search.systemAsUser != on) search.found.clear();
  search.systemAsUser = on;
}

char *incl_locateFilename_Exists(const char *candidate) {
  if (!candidate) return nullptr;
  if (filIsFile(candidate)) return memString(candidate, "incl");
  if (!search.noCase) return nullptr;
  const char *onDisk = dirLookupNoCase(candidate);
  if (onDisk && !filIsFile(onDisk)) onDisk = nullptr;
  if (noCaseSwitch) debugPrint(stdout, "NoCaseInclude: '%s' -> '%s'\n", candidate, onDisk ? onDisk : "FAIL");
  return onDisk ? memString(onDisk, "incl") : nullptr;
}

namespace {

// As incl_locateFilename; *byProjectFile tells a find of the lazy search among the project's files.
char *locateFilename(const char *includingFile, const char *includeName, int system, bool *byProjectFile) {
  if (!includeName || !*includeName) return nullptr;
  if (search.systemAsUser) system = 0;
  std::string name = asText(filNameStd(includeName, 1, nullptr));
  if (filNameIsAbs(name.c_str())) return memString(name.c_str(), "incl");
  std::optional<std::string> found;
  if (!system && includingFile) {
    char *directory = nullptr;
    if (filNameBase(includingFile, &directory) == FIL_OK && directory) {
      std::string base = asText(directory);
      if (!base.empty() && base.back() != '/') base += '/';
      found = existingName(asText(filNameStd((base + name).c_str(), 1, nullptr)));
    } else {
      memFree(directory, "incl");
    }
  }
  if (!found && search.filePaths) found = inDirectories(*search.filePaths, name);
  if (!found) found = inDirectories(search.projectPaths, name);
  if (!found && search.cplusplus) found = inDirectories(search.cppSystemPaths, name);
  if (!found) found = inDirectories(search.systemPaths, name);
  if (!found && search.lazy && !system) {
    for (const std::string &file : search.projectFiles) {
      if (strICmp(file.c_str(), name.c_str()) == 0 || endsWithComponent(file, name)) {
        found = file;
        if (byProjectFile) *byProjectFile = true;
        qorcMsgIncludeNotInPath(file.c_str());
        break;
      }
    }
  }
  if (!found) return nullptr;
  return filNameStd(found->c_str(), 1, nullptr);
}

}  // namespace

char *incl_locateFilename(const char *includingFile, const char *includeName, int system) {
  return locateFilename(includingFile, includeName, system, nullptr);
}

char *inclLookup(const char *includingFile, const char *includeName, int system, char **found, int warn, int line) {
  if (found) *found = nullptr;
  char *result = lookupOnce(includingFile, includeName, system);
  if (!result && system && includeName && !filNameExt(includeName)) {
    std::string withH = std::string(includeName) + ".h";
    result = lookupOnce(includingFile, withH.c_str(), system);
  }
  if (!result && warn) {
    int before = inclProjectPathCount();
    qorcMsgMissingInclude(includingFile, line, includeName);
    if (inclProjectPathCount() > before) return inclLookup(includingFile, includeName, system, found, warn, line);
  }
  if (traceSwitch) {
    debugPrint(stdout, system ? "Incl: <%s>" : "Incl: \"%s\"", includeName ? includeName : "");
    if (result)
      debugPrint(stdout, " -> '%s'\n", result);
    else
      debugPrint(stdout, "[NOT FOUND]\n");
  }
  if (found) *found = result;
  return result;
}

char *inclLookupNext(const char *includingFile, const char *includeName, int) {
  if (!includingFile || !includeName) return nullptr;
  PathList all;
  if (search.filePaths) all = *search.filePaths;
  all.insert(all.end(), search.projectPaths.begin(), search.projectPaths.end());
  if (search.cplusplus) all.insert(all.end(), search.cppSystemPaths.begin(), search.cppSystemPaths.end());
  all.insert(all.end(), search.systemPaths.begin(), search.systemPaths.end());
  std::string including = includingFile;
  size_t slash = including.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : including.substr(0, slash);
  // The entry the file was found in: the folder itself, else the longest entry holding it.
  size_t at = all.size(), longest = 0;
  for (size_t k = 0; k < all.size(); k++) {
    std::string dir = all[k];
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (folder == dir) {
      at = k;
      break;
    }
    if (folder.size() > dir.size() && dir.size() > longest && folder.compare(0, dir.size() + 1, dir + "/") == 0) {
      at = k;
      longest = dir.size();
    }
  }
  for (size_t k = at + 1; k < all.size(); k++) {
    std::string candidate = all[k];
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    candidate += includeName;
    // Without the search by letter case, an existing name is the candidate itself: the checks of the disk
    // are shared with the lookups.
    if (search.noCase ? filIsFile(candidate.c_str()) != 0 : existingName(candidate).has_value())
      return memString(candidate.c_str(), "incl");
  }
  return nullptr;
}

char *envExpand(char *text) {
  if (!text) return nullptr;
  std::string s = asText(text);
  std::vector<std::string> replaced;
  size_t at = 0;
  while (at < s.size()) {
    std::string reference, name;
    if (s[at] == '$') {
      char open = at + 1 < s.size() ? s[at + 1] : '\0';
      char close = open == '(' ? ')' : open == '{' ? '}' : '\0';
      size_t end = close ? s.find(close, at + 2) : std::string::npos;
      if (close && end != std::string::npos) {
        reference = s.substr(at, end - at + 1);
        name = s.substr(at + 2, end - at - 2);
      } else {
        size_t stop = s.find_first_of("\\/ ", at + 1);
        if (stop == std::string::npos) stop = s.size();
        name = s.substr(at + 1, stop - at - 1);
        reference = "$" + name;
      }
    } else if (s[at] == '%') {
      size_t end = s.find('%', at + 1);
      if (end != std::string::npos) {
        reference = s.substr(at, end - at + 1);
        name = s.substr(at + 1, end - at - 1);
      }
    }
    bool seen = false;
    for (const std::string &r : replaced) seen = seen || strICmp(r.c_str(), name.c_str()) == 0;
    if (reference.empty() || seen || !hasEnv(name)) {
      at++;
      continue;
    }
    replaced.push_back(name);
    std::string value = getenvAnyCase(name);
    for (size_t pos = s.find(reference); pos != std::string::npos; pos = s.find(reference, pos + value.size()))
      s.replace(pos, reference.size(), value);
  }
  return memString(s.c_str(), "envExpand");
}
