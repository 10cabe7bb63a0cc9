// Lists, directories and letter case for the GUI. Directory searches read a
// folder once and match its names against every pattern, so a search with
// several patterns costs one listing; the listing's entry types tell files
// from folders, and only links and unknown types are asked with a stat. Names are taken in byte
// order, so the lists the windows show do not depend on the file system's
// order. The letter-case functions stat a path first and read folders only
// for the components that are not spelled as stored.
#include "gui/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "base/file.h"
#include "base/mem.h"
#include "base/wildcard.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == filSeparator(); }

// The path as the system takes it: the '\' style names the same files with '/'.
std::string native(std::string path) {
  if (filNameStyle() == FIL_STYLE_BACKSLASH) std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The directory without one trailing separator (the root stays the root).
std::string trimmed(const char *directory) {
  std::string dir = directory ? directory : "";
  if (dir.size() > 1 && isSeparator(dir.back())) dir.pop_back();
  return dir;
}

std::string joined(const std::string &directory, const std::string &name) {
  if (!directory.empty() && isSeparator(directory.back())) return directory + name;
  return directory + filSeparator() + name;
}

struct Entry {
  std::string name;
  int directory;  // 1 or 0 as the listing tells, -1 when a stat must say (links, unknown types)
  bool operator<(const Entry &other) const { return name < other.name; }
};

// One read of the folder; the listing's entry types spare a stat per file.
std::vector<Entry> sortedEntries(const std::string &directory) {
  std::vector<Entry> entries;
  DIR *d = opendir(native(directory).c_str());
  if (!d) return entries;
  while (const dirent *e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    entries.push_back({e->d_name, e->d_type == DT_DIR ? 1 : e->d_type == DT_REG ? 0 : -1});
  }
  closedir(d);
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool isDirectory(const std::string &path) {
  struct stat st;
  return stat(native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The stored spelling of name in directory when only its letter case differs.
bool storedName(const std::string &directory, const std::string &name, std::string *stored) {
  char *onDisk = fil_NameOnDisk(native(directory.empty() ? "." : directory).c_str(), name.c_str());
  if (!onDisk) return false;
  bool differs = name != onDisk;
  if (differs) *stored = onDisk;
  memFree(onDisk, "guiFindRealName");
  return differs;
}

}  // namespace

std::vector<std::string> guiSplitList(const char *text) {
  std::vector<std::string> items;
  std::string item;
  for (const char *p = text ? text : ""; ; p++) {
    if (*p == '\0' || std::strchr(",;| ", *p)) {
      if (!item.empty()) items.push_back(item);
      item.clear();
      if (*p == '\0') break;
    } else {
      item += *p;
    }
  }
  return items;
}

int guiPathDepth(const char *path) {
  int depth = 0;
  for (const char *p = path ? path : ""; *p; p++) depth += *p == filSeparator();
  return depth;
}

void guiFindFiles(const char *directory, std::vector<std::string> &result,
                  const std::vector<std::string> &patterns) {
  std::string dir = trimmed(directory);
  if (dir.empty() || patterns.empty()) return;
  std::vector<Entry> entries = sortedEntries(dir);
  for (const std::string &pattern : patterns) {
    regex_t *compiled = simple_regex_compile(pattern.c_str(), 0);
    for (Entry &entry : entries) {
      if (entry.directory == 1 || !simple_regex_match(compiled, entry.name.c_str())) continue;
      std::string path = joined(dir, entry.name);
      if (entry.directory < 0) entry.directory = isDirectory(path);
      if (!entry.directory) result.push_back(path);
    }
    simple_regex_free(compiled);
  }
}

void guiListSubdirectories(const char *directory, std::vector<std::string> &result) {
  std::string dir = trimmed(directory);
  if (dir.empty()) return;
  for (const Entry &entry : sortedEntries(dir)) {
    if (entry.name[0] == '.' || entry.directory == 0) continue;
    std::string path = joined(dir, entry.name);
    if (entry.directory == 1 || isDirectory(path)) result.push_back(path);
  }
}

int guiDirectoryExists(const char *directory) {
  std::string dir = trimmed(directory);
  if (dir.empty()) return 0;
  DIR *d = opendir(native(dir).c_str());
  if (!d) return 0;
  closedir(d);
  return 1;
}

// The deepest existing ancestor is found by cutting at the last separator again and again;
// the level below it is made, and so on until the whole path exists.
int guiMakeDirectoryPath(const char *directory) {
  std::string dir = trimmed(directory);
  if (dir.empty()) return 0;
  for (size_t levels = 0; !isDirectory(dir); levels++) {
    if (levels > dir.size()) return 0;
    std::string level = dir;
    for (;;) {
      size_t cut = level.find_last_of(std::string("/") + filSeparator());
      if (cut == std::string::npos) break;  // a relative path stands in the current directory
      std::string parent = cut == 0 ? level.substr(0, 1) : level.substr(0, cut);
      if (filExists(native(parent).c_str())) break;
      if (parent == level) return 0;
      level = parent;
    }
    if (filMakeDir(native(level).c_str()) != FIL_OK) return 0;
  }
  return 1;
}

int guiFindRealName(const char *path, char **result) {
  if (result) *result = nullptr;
  if (!path || !*path) return 0;
  std::string whole = path;
  size_t cut = whole.find_last_of(std::string("/") + filSeparator());
  std::string directory = cut == std::string::npos ? "." : cut == 0 ? whole.substr(0, 1) : whole.substr(0, cut);
  std::string name = cut == std::string::npos ? whole : whole.substr(cut + 1);
  std::string stored;
  if (name.empty() || !storedName(directory, name, &stored)) return 0;
  if (result) *result = memString(stored.c_str(), "guiFindRealName");
  return 1;
}

int guiPathRealCase(const char *path, char **result) {
  if (result) *result = nullptr;
  if (!path || !*path || filExists(native(path).c_str())) return 0;
  const char sep = filSeparator();
  const bool absolute = isSeparator(path[0]);
  std::string out = absolute ? std::string(1, sep) : "";
  std::string search = absolute ? "/" : "";  // the folder written so far, as the system takes it
  bool first = true;
  const char *p = path;
  while (*p) {
    while (*p && isSeparator(*p)) p++;
    const char *end = p;
    while (*end && !isSeparator(*end)) end++;
    std::string name(p, size_t(end - p));
    p = end;
    if (name.empty() || name == ".") continue;
    if (name != "..") storedName(search, name, &name);
    if (!first) out += sep;
    first = false;
    out += name;
    if (!search.empty() && search.back() != '/') search += '/';
    search += name;
  }
  if (out == path) return 0;
  if (result) *result = memString(out.c_str(), "guiPathRealCase");
  return 1;
}

int guiFileModTime(const char *path, int64_t *time) {
  struct stat st;
  if (!path || stat(native(path).c_str(), &st) != 0) return 0;
  if (time) *time = int64_t(st.st_mtime);
  return 1;
}

int guiSkipDirectory(const char *) { return 0; }
