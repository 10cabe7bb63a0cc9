// A tree of the directories that hold a project's sources, built from full
// file paths: per directory the project files, those of them missing on disk
// and the files the directory holds; directories can be marked and disabled
// and the files of the enabled or disabled parts collected again. Directory
// names compare without regard to case; a node keeps the first spelling it
// was given. The Sources page does not use it (it works on the file tree);
// no command reaches it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GuiProject;

struct SourceDirNode {
  std::string name;  // one component; a root's keeps its leading separators
  std::vector<std::string> files, missingFiles, dirFiles;  // full paths
  int marked = 0, enabled = 1, verified = 0;
  SourceDirNode *firstChild = nullptr;  // owned chain, sorted by name without case
  SourceDirNode *nextSibling = nullptr;
  SourceDirNode *prev = nullptr;  // the previous sibling, or the parent for a first child
};

class SourceTree {
 public:
  SourceTree() = default;
  ~SourceTree();
  SourceTree(const SourceTree &) = delete;
  SourceTree &operator=(const SourceTree &) = delete;

  // verify: list each directory once and note missing files; remove: take the paths out again;
  // keepEnabled 0 disables every directory a path reaches.
  void build(const std::vector<std::string> &paths, int verify, int remove, int keepEnabled);
  int markPath(const std::string &directory);     // 1 when every component is in the tree
  int disablePath(const std::string &directory);  // 1 when the directory's node exists
  void enabledFiles(std::vector<std::string> &out) const;
  void disabledFiles(std::vector<std::string> &out) const;
  static void free(SourceDirNode *node);  // with its following siblings and everything below
  static int fileCount(const SourceDirNode *node);  // the node, below it and its following siblings
  static int msvcFileCount(const SourceDirNode *node, const GuiProject &project, int withSiblings);

  const std::vector<SourceDirNode *> &roots() const { return roots_; }  // in the order of first appearance
  SourceDirNode *find(const std::string &directory) const;

 private:
  std::vector<std::string> split(const std::string &path, bool *hasFile) const;
  SourceDirNode *childNamed(SourceDirNode *parent, const std::string &name, int verify);
  std::vector<SourceDirNode *> roots_;
};
