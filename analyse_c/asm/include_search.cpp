// Unlike the C/C++ include search, a missing folder or path file is passed
// over silently, no ".h" is tried, and the caller sends the missing-include
// message and retries. Environment references are expanded by the same
// routine the C/C++ search uses.
#include "analyse_c/asm/include_search.h"

#include <climits>
#include <cstdlib>

#include "analyse_c/asm/trace.h"
#include "analyse_c/include_search.h"
#include "base/directory.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Takes over a heap buffer returned by a base routine: the text is copied, then the buffer is
// freed, so the pointer must not be used afterwards. Null becomes an empty string.
std::string taken(char *owned) {
  std::string text = owned ? owned : "";
  memFree(owned, "asmIncl");
  return text;
}

std::string standard(const std::string &path) { return taken(filNameStd(path.c_str(), 1, nullptr)); }

// True only when name is the tail of file starting right after a separator, so "src/mac.inc"
// matches "mac.inc" but "src/xmac.inc" does not. Equal lengths give false, since no separator
// could stand before the name; Locate compares whole names separately.
bool endsWithComponent(const std::string &file, const std::string &name) {
  if (name.empty() || file.size() <= name.size()) return false;
  size_t start = file.size() - name.size();
  return (file[start - 1] == '/' || file[start - 1] == '\\') && strICmp(file.c_str() + start, name.c_str()) == 0;
}

void replaceAll(std::string *text, const std::string &search, const std::string &replace) {
  // An empty search string is found at every position, so the loop below would never end.
  if (search.empty()) return;
  // The search resumes after the inserted text, so replacing "a" by "aa" ends instead of matching
  // its own output.
  for (size_t at = text->find(search); at != std::string::npos; at = text->find(search, at + replace.size()))
    text->replace(at, search.size(), replace);
}

}  // namespace

void IncludeSearch::AddProjectFile(const char *path) {
  if (path) projectFiles_.insert(path);
}

void IncludeSearch::AddPath(const char *text) {
  if (text) AddItems(ExpandPath(text), &directories_);
}

void IncludeSearch::AddSystemPath(const char *text) {
  if (text) AddItems(ExpandPath(text), &systemDirectories_);
}

void IncludeSearch::SetSearchReplace(int count, const char *const *searches, const char *const *replaces) {
  // A null array adds no pairs. A null search becomes "", which replaceAll skips; a null
  // replacement becomes "", which deletes the matched text.
  for (int i = 0; i < count && searches && replaces; i++)
    replaces_.emplace_back(searches[i] ? searches[i] : "", replaces[i] ? replaces[i] : "");
}

std::string IncludeSearch::ExpandPath(const char *text) { return taken(envExpand(memString(text, "envExpand"))); }

// Cuts the text at ';' and drops blanks before an item but not after it. "inc; @list;;lib" yields
// the folder "inc", the path file "list", an ignored empty item and the folder "lib". An item that
// is no existing folder is dropped here, so folders must exist when the path is added.
void IncludeSearch::AddItems(const std::string &text, std::vector<std::string> *list) {
  size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) return;
    size_t end = text.find(';', at);
    std::string item = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!item.empty() && item[0] == '@')
      AddPathFile(item.substr(1), list);
    else if (!item.empty() && filIsDir(item.c_str()))
      list->push_back(item);
    if (end == std::string::npos) return;
    at = end + 1;
  }
}

void IncludeSearch::AddPathFile(const std::string &name, std::vector<std::string> *list) {
  if (name.empty()) return;
  char real[PATH_MAX];
  if (!realpath(name.c_str(), real)) return;
  // AddItems can call back into this method for an "@file" line. The real path identifies the file
  // under any spelling, so a path file that names itself, directly or through another, ends here
  // instead of recursing forever.
  if (!pathFilesOpen_.insert(real).second) return;  // already being read
  char *content = filLoad(name.c_str());
  if (content) {
    std::string text = taken(content);
    size_t at = 0;
    while (at < text.size()) {
      at = text.find_first_not_of(" \t\n", at);
      if (at == std::string::npos) break;
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      at = end + 1;
      size_t last = line.find_last_not_of(" \t");
      line.erase(last == std::string::npos ? 0 : last + 1);
      // Each line goes through the full item parser, so it may hold environment references,
      // several ';'-separated folders or another "@file". A line whose first non-blank character
      // is '#' is skipped.
      if (!line.empty() && line[0] != '#') AddItems(ExpandPath(line.c_str()), list);
    }
  }
  // Released once read, so the same file may be named again later; only nested reading is blocked.
  pathFilesOpen_.erase(real);
}

// The exact spelling wins; the lookup ignoring case runs only when that fails and the option is
// on. An empty result means not found.
std::string IncludeSearch::LocateExists(const std::string &path) const {
  if (filIsFile(path.c_str())) return path;
  if (!noCase_) return {};
  const char *onDisk = dirLookupNoCase(path.c_str());
  return onDisk && filIsFile(onDisk) ? std::string(onDisk) : std::string();
}

std::string IncludeSearch::Locate(const std::string &given, const char *includingFile, int system) const {
  if (given.empty()) return {};
  if (systemAsUser_) system = 0;
  std::string name = standard(given);
  // An absolute name is returned without an existence check; Lookup discards it if there is no
  // such file.
  if (filNameIsAbs(name.c_str())) return name;
  auto joined = [&name](std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return standard(directory + name);
  };
  std::string found;
  if (!system && includingFile) {
    char *directory = nullptr;
    if (filNameBase(includingFile, &directory) == FIL_OK && directory) found = LocateExists(joined(directory));
    memFree(directory, "asmIncl");
  }
  // The loops run to the end, but found.empty() stops further probing, so the first folder with a
  // match wins.
  for (const std::string &d : directories_)
    if (found.empty()) found = LocateExists(joined(d));
  for (const std::string &d : systemDirectories_)
    if (found.empty()) found = LocateExists(joined(d));
  // The fallback compares names only, ignoring case, and takes the first match in byte order:
  // "mac.inc" picks "/a/mac.inc" before "/b/mac.inc". If that file is gone from disk, Lookup
  // reports nothing found and no later match is tried.
  if (found.empty() && lazy_ && !system) {
    for (const std::string &file : projectFiles_) {
      if (strICmp(file.c_str(), name.c_str()) == 0 || endsWithComponent(file, name)) {
        found = file;
        break;
      }
    }
  }
  return found.empty() ? found : standard(found);
}

std::string IncludeSearch::Lookup(const char *name, const char *includingFile, int system) {
  std::string replaced = name ? name : "";
  // Pairs apply in the order added, each to the result of the one before: "a" to "b" followed by
  // "b" to "c" turns "a" into "c".
  for (const auto &[search, replace] : replaces_) replaceAll(&replaced, search, replace);
  std::string found = Locate(replaced, includingFile, system);
  if (!found.empty() && !filIsFile(found.c_str())) found.clear();
  if (!found.empty()) {
    if (char *real = filMakeRealCase(found.c_str(), nullptr)) found = taken(real);
  }
  if (asmTrace.include)
    asmTracePrint(std::string("Include: Lookup '") + (name ? name : "") + "' " +
                  (found.empty() ? std::string("NOT FOUND") : "= '" + found + "'") + "\n");
  return found;
}

int IncludeSearch::IsProjectFile(const char *path) const {
  return path && filNameIsAbs(path) && projectFiles_.count(path) ? 1 : 0;
}
