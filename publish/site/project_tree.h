// The project directory tree of the site: a directory node per folder and a
// file node per project file, built from the files' display names, and the
// contents page of each directory node. Directory nodes take ids above every
// entity id from the database's entity counter, so pages of entities and of
// directories share one id space (and the html<N> folders).
#pragma once

#include <string>
#include <vector>

enum { DIR_NODE_OLD = 257, DIR_NODE_DIRECTORY = 258, DIR_NODE_FILE = 259 };

struct DirEntity;

// One list of nodes, in node order (depth, parent's name, name; bytes compared).
struct DirList {
  std::vector<DirEntity *> nodes;
};

struct DirEntity {
  std::string name;  // the folder component, or the file's base name
  std::string path;  // a folder: its components from the top, each followed by '/'; a file: its long name
  int type;          // DIR_NODE_*
  DirEntity *parent; // null at the top
  DirList children;
  unsigned id;       // a file: its entity id; a folder: a new id above every entity id
  int depth;         // 1 for a top-level folder; a file has its folder's depth
  long lines, codeLines;  // a file's CountLine and CountLineCode
};

inline bool dirNodeIsFolder(const DirEntity *node) {
  return node->type == DIR_NODE_DIRECTORY || node->type == DIR_NODE_OLD;
}

// The tree of every project file outside the Standard library: a new top-level list
// (freeDirEntities) and the greatest folder depth. Returns 0.
int buildProjectDirList(DirList **list, int *maxDepth);
void freeDirEntities(DirList *list);
unsigned dirEntityMaxId();  // the largest folder id the last build gave, 0 when none

// The parts of a display name: folder components ("" up, for "..") and the base name.
struct RootParts {
  std::vector<std::string> components;
  std::string base;
};
RootParts getRootList(const std::string &displayName);

// Writes nav/html<N>/s<id>.html for every folder of the list, depth first.
void putDirContents(const DirList *list);
