// The assembler's include search: one per assembler front, filled from the
// project's include settings and files, asked by the preprocessor for every
// include. Search/replace pairs apply to the name first; then the including
// file's folder, the search folders, the system folders and, as a fallback
// by name, the project files are tried.
#pragma once

#include <set>
#include <string>
#include <vector>

class IncludeSearch {
 public:
  void AddProjectFile(const char *path);  // kept once, in table order (byte order)
  void AddPath(const char *text);         // ';'-separated folders and "@file" lists
  void AddSystemPath(const char *text);
  void SetSearchReplace(int count, const char *const *searches, const char *const *replaces);
  void SetLazyInclude(int on) { lazy_ = on; }
  void SetNoCaseInclude(int on) { noCase_ = on; }
  void SetSystemAsUserInclude(int on) { systemAsUser_ = on; }

  // The file an include names, as spelled on disk, or "" when none is found.
  std::string Lookup(const char *name, const char *includingFile, int system);
  int IsProjectFile(const char *path) const;  // 1: absolute and listed, byte-exact
  int PathCount() const { return int(directories_.size()); }
  static std::string ExpandPath(const char *text);  // environment references replaced

 private:
  void AddItems(const std::string &text, std::vector<std::string> *list);
  void AddPathFile(const std::string &name, std::vector<std::string> *list);
  std::string Locate(const std::string &name, const char *includingFile, int system) const;
  std::string LocateExists(const std::string &path) const;

  int lazy_ = 1, noCase_ = 0, systemAsUser_ = 1;
  std::set<std::string> projectFiles_;  // byte order, which the fallback search follows
  std::vector<std::pair<std::string, std::string>> replaces_;
  std::vector<std::string> directories_, systemDirectories_;
  std::set<std::string> pathFilesOpen_;  // by real path, against path files naming each other
};
