// The source directory tree.
#include "gui/source_tree.h"

#include <strings.h>
#include <wx/app.h>
#include <wx/button.h>

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "base/file.h"
#include "gui/file_search.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/status_dialog.h"
#include "gui/toolkit.h"

namespace {

constexpr size_t kProgressAt = 501;  // paths from which the build shows its progress

// Keeps the order of first appearance. The search is linear, so the cost of a call grows with the
// list.
void addOnce(std::vector<std::string> &list, const std::string &text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

void removeAll(std::vector<std::string> &list, const std::string &text) {
  list.erase(std::remove(list.begin(), list.end(), text), list.end());
}

// The files of the enabled directories reached through enabled directories, from a chain of siblings.
void collectEnabled(const SourceDirNode *first, std::vector<std::string> &out,
                    std::unordered_set<std::string> &seen) {
  for (const SourceDirNode *node = first; node; node = node->nextSibling) {
    // Skipping a disabled node also skips everything below it, even directories whose own flag is
    // still on.
    if (!node->enabled) continue;
    for (const std::string &file : node->files)
      if (seen.insert(file).second) out.push_back(file);
    collectEnabled(node->firstChild, out, seen);
  }
}

}  // namespace

// free() goes on along the sibling chain, while the roots are held by the vector. Cutting the link
// first means that each call releases one root with its subtree.
SourceTree::~SourceTree() {
  for (SourceDirNode *root : roots_) {
    root->nextSibling = nullptr;
    free(root);
  }
}

// The next sibling is read before the node is deleted. No pointer to the node is updated, so a
// caller must already have taken it out of its parent, its neighbours or roots_.
void SourceTree::free(SourceDirNode *node) {
  while (node) {
    SourceDirNode *next = node->nextSibling;
    free(node->firstChild);
    delete node;
    node = next;
  }
}

// With "/" as separator, "/usr/src/a.c" gives "/usr", "src", "a.c", and "/usr/src/" gives "/usr",
// "src" and an empty last part, for which hasFile is false. The last part is thus the file's
// place, filled or not.
std::vector<std::string> SourceTree::split(const std::string &path, bool *hasFile) const {
  const char separator = filSeparator();
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path.size() && path[start] == separator) start++;  // a leading run stays with the first
  size_t begin = 0;
  for (size_t i = start; i <= path.size(); i++) {
    if (i < path.size() && path[i] != separator) continue;
    parts.push_back(path.substr(begin, i - begin));
    begin = i + 1;
  }
  if (hasFile) *hasFile = !parts.empty() && !parts.back().empty();
  return parts;
}

// Returns the child that matches without regard to case, or links in a new one at its sorted
// place. Adding "b" between "a" and "c" stops the scan at "c" with "before" at "a". An existing
// child keeps its verified flag whatever verify says.
SourceDirNode *SourceTree::childNamed(SourceDirNode *parent, const std::string &name, int verify) {
  SourceDirNode *before = nullptr;
  for (SourceDirNode *child = parent->firstChild; child; child = child->nextSibling) {
    const int order = strcasecmp(child->name.c_str(), name.c_str());
    if (order == 0) return child;
    if (order > 0) break;
    before = child;
  }
  auto *node = new SourceDirNode;
  node->name = name;
  node->verified = verify;
  if (before) {
    node->nextSibling = before->nextSibling;
    node->prev = before;
    before->nextSibling = node;
  } else {
    node->nextSibling = parent->firstChild;
    // A first child's prev is its parent; markPath() climbs the tree by this rule. The former
    // first child gets the new node as its prev below.
    node->prev = parent;
    parent->firstChild = node;
  }
  if (node->nextSibling) node->nextSibling->prev = node;
  return node;
}

void SourceTree::build(const std::vector<std::string> &paths, int verify, int remove, int keepEnabled) {
  StatusDialog *status = nullptr;
  if (paths.size() >= kProgressAt && !guiProjectConfigDialogBuilt() && wxTheApp)
    status = new StatusDialog(nullptr, "Verifying project source tree...    ", nullptr, 1, 0);
  // Progress moves about once per hundredth of the paths, but at least 50 paths apart: 501 paths
  // give a step of 50, 20000 give 200.
  const size_t every = std::max<size_t>(paths.size() / 100, 50);
  for (size_t i = 0; i < paths.size(); i++) {
    const std::string &path = paths[i];
    if (status && i % every == 0) {
      status->gauge()->setFraction(float(i) / float(paths.size()));
      guiYield();
      // Cancelling does not end the build. The remaining paths are still added, and with verify
      // now 0 this branch is not entered again.
      if (verify && status->gauge()->cancel) {
        verify = 0;  // the rest of the run is not verified
        status->setMessage("Creating unverified source tree...");
        if (status->cancelButton()) status->cancelButton()->Disable();
      }
    }
    bool hasFile = false;
    std::vector<std::string> parts = split(path, &hasFile);
    if (parts.empty()) continue;
    if (parts.size() == 1 && hasFile) parts.insert(parts.begin(), std::string());  // a bare name: no directory
    SourceDirNode *node = nullptr;
    for (SourceDirNode *root : roots_)
      if (strcasecmp(root->name.c_str(), parts[0].c_str()) == 0) node = root;
    if (!node) {
      node = new SourceDirNode;
      node->name = parts[0];
      node->verified = verify;
      roots_.push_back(node);
    }
    // The first part named the root and the last is the file's place, so only the parts between
    // them become child directories.
    for (size_t p = 1; p + 1 < parts.size(); p++) node = childNamed(node, parts[p], verify);
    const std::string directory = path.substr(0, path.rfind(filSeparator()) + 1);
    if (!verify) {
      if (hasFile) addOnce(node->dirFiles, path);
    } else {
      // An empty list means the directory has not been read yet. The path itself is added below,
      // so the list is filled afterwards even if nothing was found, and the directory is not read
      // again for the next path.
      if (node->dirFiles.empty()) {
        guiFindFiles(directory.c_str(), node->dirFiles, {"*"});
        std::sort(node->dirFiles.begin(), node->dirFiles.end());
      }
      addOnce(node->files, path);
      addOnce(node->dirFiles, path);
      if (!filIsFile(path.c_str())) {
        addOnce(node->missingFiles, path);
        addOnce(node->dirFiles, path);
      }
    }
    // Only the directory that holds the path is switched off; the ones above it keep their flag.
    if (!keepEnabled) node->enabled = 0;
    if (remove) {
      removeAll(node->files, path);
      // A missing path entered dirFiles only through this build, so it leaves that list too. A
      // path that is on disk stays there, because the directory does hold it.
      if (std::find(node->missingFiles.begin(), node->missingFiles.end(), path) != node->missingFiles.end()) {
        removeAll(node->missingFiles, path);
        removeAll(node->dirFiles, path);
      }
    }
  }
  if (status) status->finish();
}

// The added separator makes "/usr/src" and "/usr/src/" split alike, with an empty last part to
// drop. An empty argument becomes a lone separator, whose single part is dropped, and the result
// is null.
SourceDirNode *SourceTree::find(const std::string &directory) const {
  std::string path = directory;
  if (path.empty() || path.back() != filSeparator()) path += filSeparator();
  std::vector<std::string> parts = split(path, nullptr);
  if (!parts.empty()) parts.pop_back();  // the empty file part after the final separator
  if (parts.empty()) return nullptr;
  SourceDirNode *node = nullptr;
  for (SourceDirNode *root : roots_)
    if (strcasecmp(root->name.c_str(), parts[0].c_str()) == 0) node = root;
  for (size_t p = 1; node && p < parts.size(); p++) {
    SourceDirNode *child = node->firstChild;
    while (child && strcasecmp(child->name.c_str(), parts[p].c_str()) != 0) child = child->nextSibling;
    node = child;
  }
  return node;
}

int SourceTree::markPath(const std::string &directory) {
  SourceDirNode *node = find(directory);
  if (!node) return 0;
  // Up the chain: previous siblings lead to the first child, whose prev is the parent.
  for (SourceDirNode *at = node; at;) {
    at->marked = 1;
    SourceDirNode *up = at->prev;
    // Steps left over the siblings until "up" is the parent. From the second child b of R, "at"
    // moves to the first child a and "up" to R. The siblings passed are not marked, since marking
    // happens only at the top of the outer loop.
    while (up && up->firstChild != at) {
      at = up;
      up = up->prev;
    }
    at = up;
  }
  return 1;
}

int SourceTree::disablePath(const std::string &directory) {
  SourceDirNode *node = find(directory);
  if (!node) return 0;
  node->enabled = 0;
  return 1;
}

// Appends to "out". Paths already in it count as seen and are not added a second time.
void SourceTree::enabledFiles(std::vector<std::string> &out) const {
  std::unordered_set<std::string> seen(out.begin(), out.end());
  for (const SourceDirNode *root : roots_) {
    if (!root->enabled) continue;
    for (const std::string &file : root->files)
      if (seen.insert(file).second) out.push_back(file);
    collectEnabled(root->firstChild, out, seen);
  }
}

void SourceTree::disabledFiles(std::vector<std::string> &out) const {
  std::vector<std::string> gathered;
  std::unordered_set<std::string> seen;
  for (const SourceDirNode *root : roots_) {
    for (const std::string &file : root->files)
      if (seen.insert(file).second) gathered.push_back(file);
    collectEnabled(root->firstChild, gathered, seen);
  }
  std::vector<std::string> enabled;
  enabledFiles(enabled);
  // A path that enabledFiles() also delivers is dropped, so the two methods do not report the same
  // file.
  const std::unordered_set<std::string> drop(enabled.begin(), enabled.end());
  for (const std::string &file : gathered)
    if (!drop.count(file)) out.push_back(file);
}

int SourceTree::fileCount(const SourceDirNode *node) {
  int count = 0;
  for (; node; node = node->nextSibling) count += int(node->files.size()) + fileCount(node->firstChild);
  return count;
}

// withSiblings applies to the top level only: 0 counts one directory with everything below it. The
// recursion passes 1, since it starts from a first child and must cover the whole chain.
int SourceTree::msvcFileCount(const SourceDirNode *node, const GuiProject &project, int withSiblings) {
  int count = 0;
  for (; node; node = withSiblings ? node->nextSibling : nullptr) {
    for (const std::string &file : node->files) count += project.isMsvcSource(file.c_str()) ? 1 : 0;
    count += msvcFileCount(node->firstChild, project, 1);
  }
  return count;
}
