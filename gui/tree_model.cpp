// The tree model. Insertion keeps directories before files at every level
// (directories in insertion order, files appended); a sort puts each group in
// strcmp order. The layout keeps the shown rows in an array, so drawing and
// the hit tests cost the rows on screen, not the tree.
#include "gui/tree_model.h"

#include <strings.h>
#include <wx/dc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/file.h"
#include "gui/drawing_objects.h"
#include "gui/icons.h"
#include "gui/text_metrics.h"

namespace {

// Pre-order over a chain and everything below it.
void visit(TreeNode *first, const std::function<void(TreeNode *)> &fn) {
  // n->next and n->firstChild are read after fn returns, so fn must not delete the node. It may
  // reorder the node's children, which are then walked in their new order; sortTree relies on
  // that.
  for (TreeNode *n = first; n; n = n->next) {
    fn(n);
    visit(n->firstChild, fn);
  }
}

// Null when the chain is empty or starts with a file. A directory standing behind a file is not
// seen, because the walk stops at the first file.
TreeNode *lastOfLeadingDirectories(TreeNode *first) {
  TreeNode *last = nullptr;
  for (TreeNode *n = first; n && n->isDirectory(); n = n->next) last = n;
  return last;
}

// Walks the links rather than the nodes, so an empty chain needs no case of its own. The node's
// own next is left alone and must already be null.
void appendTo(TreeNode **first, TreeNode *node) {
  TreeNode **at = first;
  while (*at) at = &(*at)->next;
  *at = node;
}

// Links the new node behind the run of directories at the head of the chain (at its front when none).
void linkBehindDirectories(TreeNode **first, TreeNode *node) {
  if (TreeNode *last = lastOfLeadingDirectories(*first)) {
    node->next = last->next;
    last->next = node;
  } else {
    node->next = *first;
    *first = node;
  }
}

// The name wins; the item line's text serves only nodes without a name, such as those made by
// insertNumberedItemPaths.
std::string textOf(const TreeNode *node) {
  if (!node->name.empty() || !node->itemLine) return node->name;
  return node->itemLine->text();
}

void sortChain(TreeNode **first) {
  if (!*first || !(*first)->next) return;
  std::vector<TreeNode *> nodes;
  for (TreeNode *n = *first; n; n = n->next) nodes.push_back(n);
  // The sort is stable, so nodes with equal names, empty ones included, keep their order. strcmp
  // puts capitals first: files "a.c" and "B.c" with a directory "Lib" end as Lib, B.c, a.c.
  std::stable_sort(nodes.begin(), nodes.end(), [](const TreeNode *a, const TreeNode *b) {
    if (a->isDirectory() != b->isDirectory()) return a->isDirectory();
    return std::strcmp(a->name.c_str(), b->name.c_str()) < 0;
  });
  for (size_t i = 0; i < nodes.size(); i++) {
    // Each node is relinked to its new neighbour, and the last must get null, or its old link
    // would close the chain into a ring.
    nodes[i]->next = i + 1 < nodes.size() ? nodes[i + 1] : nullptr;
    nodes[i]->itemLine.reset();  // a sorted node is a copy of name and flags only
  }
  *first = nodes.front();
}

std::map<std::string, wxIcon> &iconCache() {
  static std::map<std::string, wxIcon> cache;
  return cache;
}

// Each name is loaded once and its result kept, even when the icon is not usable, which is why
// draw tests IsOk. Map entries do not move, so the returned reference stays good as further icons
// are added.
const wxIcon &iconNamed(const char *name) {
  auto found = iconCache().find(name);
  if (found == iconCache().end()) found = iconCache().emplace(name, guiIcon(name)).first;
  return found->second;
}

struct SharedTreeDrawing {
  GuiColour black{"BLACK"}, white{"WHITE"};
  GuiPen lightGrey{"LIGHT GREY", 1, wxPENSTYLE_SOLID}, navy{"NAVY", 1, wxPENSTYLE_SOLID};
  GuiBrush navyBrush{"NAVY", wxBRUSHSTYLE_SOLID};
};

SharedTreeDrawing &treeDrawing() {
  // Built at the first draw rather than at program start, since colours, pens and brushes belong
  // to a running toolkit; afterwards the tree models share it.
  static SharedTreeDrawing drawing;
  return drawing;
}

}  // namespace

int TreeNode::hasFileChild() const {
  for (const TreeNode *n = firstChild; n; n = n->next)
    if (!n->isDirectory()) return 1;
  return 0;
}

int TreeNode::hasDirectoryChild() const {
  for (const TreeNode *n = firstChild; n; n = n->next)
    if (n->isDirectory()) return 1;
  return 0;
}

TreeModel::TreeModel(GuiTextMetrics *metrics) : separator(1, filSeparator()), metrics_(metrics) {}

// The model owns its nodes and frees them here; the metrics object is only pointed to and must be
// kept alive by whoever passed it.
TreeModel::~TreeModel() { freeChain(root_); }

int TreeModel::adoptRoot(TreeNode *node) {
  // On 0 nothing was taken over and the node still belongs to the caller; on 1 the model's
  // destructor frees it with the rest of the tree.
  if (!node || root_) return 0;
  root_ = node;
  relayout();
  return 1;
}

void TreeModel::freeChain(TreeNode *first) {
  std::vector<TreeNode *> all;
  // The nodes are gathered first and deleted afterwards, because visit still reads a node's links
  // once the callback has returned.
  visit(first, [&](TreeNode *n) { all.push_back(n); });
  for (TreeNode *n : all) delete n;
}

// --- paths ---

std::vector<std::string> TreeModel::split(const std::string &path) const {
  std::vector<std::string> parts;
  if (separator.empty()) return {path};
  size_t from = 0;
  while (from < path.size() && path[from] == separator[0]) from++;  // leading separators stay with the first
  size_t start = 0;
  // With "/" as separator, "/usr/lib/a.c" gives "/usr", "lib", "a.c", and "a//b" gives "a", "",
  // "b". Joining the parts with the separator restores the path, which nodePath depends on. At
  // least one part comes back even for an empty path, so callers may read parts[0].
  for (size_t at = path.find(separator, from); at != std::string::npos; at = path.find(separator, start)) {
    parts.push_back(path.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(path.substr(start));
  return parts;
}

// The child look-ups of one batch of insertions: per parent (null for the roots) its directories and
// files by name, its last child and the last node of its leading run of directories. Built from the tree
// as it stands, so a batch costs its paths, not their number times the width of a folder.
struct TreeModel::InsertIndex {
  // Directories and files have separate maps, so a file and a directory of the same name can stand
  // side by side under one parent.
  struct Children {
    std::unordered_map<std::string, TreeNode *> directories, files;
    TreeNode *last = nullptr, *lastDirectory = nullptr;
  };
  std::unordered_map<const TreeNode *, Children> byParent;
  // Roots are matched whatever their kind: a path "a/b" continues under an existing root "a" even
  // if that root had no children before.
  std::unordered_map<std::string, TreeNode *> roots;  // by name only

  // Creates an empty entry for a parent not yet known, which is correct for a node that was just
  // made and has no children.
  Children &of(const TreeNode *parent) { return byParent[parent]; }
  void add(TreeNode *node) {
    Children &c = byParent[node->parent];
    auto &names = node->isDirectory() ? c.directories : c.files;
    // emplace keeps the first entry, so among siblings of one kind and name the one found first in
    // the tree receives later insertions.
    names.emplace(node->name, node);
    if (!node->parent) roots.emplace(node->name, node);
  }
};

void TreeModel::insertAll(const GuiPaths &paths) {
  InsertIndex index;
  visit(root_, [&](TreeNode *n) { index.add(n); });
  // The chain ends are found once per parent, after the names are in. From here on insert must
  // keep them current with every link it makes, or later nodes would be attached in the wrong
  // place.
  for (auto &[parent, children] : index.byParent) {
    TreeNode *first = parent ? parent->firstChild : root_;
    for (TreeNode *n = first; n; n = n->next) children.last = n;
    children.lastDirectory = lastOfLeadingDirectories(first);
  }
  for (const std::string &path : paths) insert(path, index);
}

// Takes one path down the tree and makes the nodes it lacks: the first part is a root, the middle
// parts are directories, the last is a file. For "src/gui/a.c" the loop handles just "gui".
// Existing nodes are reused, so inserting a path twice leaves the tree as it was.
void TreeModel::insert(const std::string &path, InsertIndex &index) {
  const std::vector<std::string> parts = split(path);
  const size_t n = parts.size();
  // Used for files. Relies on c.last being the true end of the chain; the new node's next stays
  // null.
  auto linkAtEnd = [&](TreeNode **first, InsertIndex::Children &c, TreeNode *node) {
    if (c.last) c.last->next = node;
    else *first = node;
    c.last = node;
  };
  // Behind the leading directories; at the front when the chain starts with a file or is empty.
  auto linkAmongDirectories = [&](TreeNode **first, InsertIndex::Children &c, TreeNode *node) {
    if (!*first || !(*first)->isDirectory() || !c.lastDirectory) {
      node->next = *first;
      *first = node;
    } else {
      node->next = c.lastDirectory->next;
      c.lastDirectory->next = node;
    }
    // With nothing behind it the new directory is also the last child, and a file added next must
    // be linked after it.
    if (!node->next) c.last = node;
    c.lastDirectory = node;
  };
  TreeNode *current = nullptr;
  if (auto found = index.roots.find(parts[0]); found != index.roots.end()) current = found->second;
  if (!current) {
    current = new TreeNode;
    current->name = parts[0];
    // A path of one part goes to the end of the roots, like a file. A root that will get children
    // goes in front of a leading file or behind the leading directories.
    if (!root_ || n == 1) {  // the roots are few: their chain is walked
      appendTo(&root_, current);
    } else if (!root_->isDirectory()) {
      current->next = root_;
      root_ = current;
    } else {
      linkBehindDirectories(&root_, current);
    }
    index.roots.emplace(current->name, current);
  }
  for (size_t i = 1; i + 1 < n; i++) {
    InsertIndex::Children &children = index.of(current);
    TreeNode *found = nullptr;
    if (auto at = children.directories.find(parts[i]); at != children.directories.end()) found = at->second;
    if (!found) {
      found = new TreeNode;
      found->name = parts[i];
      // The parent link is what nodePath, openPath and the tree lines in draw climb, so it is set
      // together with the place in the chain.
      found->parent = current;
      linkAmongDirectories(&current->firstChild, children, found);
      children.directories.emplace(found->name, found);
    }
    current = found;
  }
  if (n < 2) return;
  InsertIndex::Children &children = index.of(current);
  // Only files are compared, so a directory of the same name does not stop the file from being
  // added.
  if (children.files.count(parts[n - 1])) return;
  auto *file = new TreeNode;
  file->name = parts[n - 1];
  file->parent = current;
  linkAtEnd(&current->firstChild, children, file);
  children.files.emplace(file->name, file);
}

void TreeModel::setPaths(const GuiPaths &paths) {
  paths_ = paths;
  pathCount = int(paths_.size());
  // Only the path list is replaced. Nodes already in the tree stay, and the new paths are merged
  // into them.
  insertAll(paths);
  relayout();
}

void TreeModel::addPaths(const GuiPaths &paths) {
  if (!paths.empty()) {
    // The list takes repeated paths although the tree gets no second node for them; pathIndexOfRow
    // then answers with the first position.
    paths_.insert(paths_.end(), paths.begin(), paths.end());
    pathCount = int(paths_.size());
    insertAll(paths);
  }
  relayout();
}

void TreeModel::sortTree() {
  // Highlighting and the caret point into item lines that sortChain releases, so they are dropped
  // before the first chain is sorted. The row array is not rebuilt here; rows show the new order
  // after the next relayout.
  highlighted.clear();  // the item lines go with the sort
  caretToken = nullptr;
  caretRow = 0;
  sortChain(&root_);
  visit(root_, [](TreeNode *n) { sortChain(&n->firstChild); });
}

// Down the tree by the path's components, so a look-up costs the chains on its way, not the tree.
TreeNode *TreeModel::findNode(const std::string &path) const {
  const std::vector<std::string> parts = split(path);
  const std::function<TreeNode *(TreeNode *, size_t)> find = [&](TreeNode *first, size_t i) -> TreeNode * {
    for (TreeNode *n = first; n; n = n->next) {
      if (n->name != parts[i]) continue;
      if (i + 1 == parts.size()) return n;
      // Siblings may share a name, so a match that leads nowhere below does not end the search:
      // the next sibling of that name is tried.
      if (TreeNode *below = find(n->firstChild, i + 1)) return below;
    }
    return nullptr;
  };
  return find(root_, 0);
}

// Built from names alone, from the node up to its root. Nodes that carry their text in an item
// line have empty names; itemTextPath is the counterpart for them.
std::string TreeModel::nodePath(const TreeNode *node) const {
  if (!node) return std::string();
  std::string path = node->name;
  for (const TreeNode *p = node->parent; p; p = p->parent) path = p->name + separator + path;
  return path;
}

std::string TreeModel::itemTextPath(const TreeNode *node) const {
  if (!node) return std::string();
  std::string path = textOf(node);
  for (const TreeNode *p = node->parent; p; p = p->parent) path = textOf(p) + separator + path;
  return path;
}

TreeNode *TreeModel::removeNode(TreeNode *node) {
  if (!node) return nullptr;
  for (TreeNode *h : highlighted)
    if (h->itemLine) h->itemLine->clearSelection();
  highlighted.clear();
  // Walks the chain the node should be in while linking trails one step behind. It ends as the
  // previous sibling, or as the parent for a first child, or null for the first root, and that is
  // what the caller gets back.
  TreeNode **link = node->parent ? &node->parent->firstChild : &root_;
  TreeNode *linking = node->parent;
  while (*link && *link != node) {
    linking = *link;
    link = &(*link)->next;
  }
  if (!*link) return nullptr;  // not in this tree
  *link = node->next;
  // Cut off from its following siblings, so that the visit and freeChain below take the node and
  // what is under it and nothing else.
  node->next = nullptr;
  std::vector<TreeNode *> gone;
  visit(node, [&](TreeNode *n) { gone.push_back(n); });
  forgetTextState(gone);
  std::unordered_set<std::string> removed;
  // The paths are computed while the nodes still exist; the removed node keeps its parent link, so
  // full paths come out. They must be gathered before freeChain.
  for (TreeNode *n : gone) removed.insert(nodePath(n));
  paths_.erase(std::remove_if(paths_.begin(), paths_.end(), [&](const std::string &p) { return removed.count(p); }),
               paths_.end());
  pathCount = int(paths_.size());
  freeChain(node);
  // The rows hold plain node pointers, so they are rebuilt at once to drop those just deleted.
  relayout();
  return linking;
}

// Rows are numbered from 1, so 0 can mean not shown, which includes a node inside a closed
// directory.
int TreeModel::rowOfPath(const std::string &path) const {
  for (size_t i = 0; i < rows_.size(); i++)
    if (nodePath(rows_[i].node) == path) return int(i) + 1;
  return 0;
}

// --- queries ---

template <typename Keep>
GuiPaths TreeModel::pathsUnder(const TreeNode *node, Keep keep) const {
  GuiPaths paths;
  if (!node) return paths;
  // The node itself and the siblings after it are taken if they are files; earlier siblings and
  // the contents of later directories are not. Everything below the node follows.
  for (const TreeNode *s = node; s; s = s->next)
    if (!s->isDirectory() && keep(s)) paths.push_back(nodePath(s));
  visit(node->firstChild, [&](TreeNode *n) {
    if (!n->isDirectory() && keep(n)) paths.push_back(nodePath(n));
  });
  return paths;
}

GuiPaths TreeModel::allFilePaths() const {
  GuiPaths paths;
  visit(root_, [&](TreeNode *n) {
    if (!n->isDirectory()) paths.push_back(nodePath(n));
  });
  return paths;
}

GuiPaths TreeModel::allItemPaths() const {
  GuiPaths paths;
  visit(root_, [&](TreeNode *n) {
    if (!n->isDirectory()) paths.push_back(itemTextPath(n));
  });
  return paths;
}

GuiPaths TreeModel::checkedFilePaths() const {
  GuiPaths paths;
  visit(root_, [&](TreeNode *n) {
    // On a file, open means checked; on a directory it means unfolded. Every user of the field
    // therefore asks isDirectory first.
    if (!n->isDirectory() && n->open) paths.push_back(nodePath(n));
  });
  return paths;
}

GuiPaths TreeModel::checkedItemPaths() const {
  GuiPaths paths;
  visit(root_, [&](TreeNode *n) {
    if (!n->isDirectory() && n->open) paths.push_back(itemTextPath(n));
  });
  return paths;
}

GuiPaths TreeModel::checkedFilePathsUnder(const TreeNode *node) const {
  return pathsUnder(node, [](const TreeNode *n) { return n->open != 0; });
}

GuiPaths TreeModel::checkedLockedFilePathsUnder(const TreeNode *node) const {
  return pathsUnder(node, [](const TreeNode *n) { return n->open && n->locked; });
}

GuiPaths TreeModel::filePathsUnder(const TreeNode *node) const {
  return pathsUnder(node, [](const TreeNode *) { return true; });
}

int TreeModel::checkedFileCount() const {
  int count = 0;
  visit(root_, [&](TreeNode *n) { count += !n->isDirectory() && n->open; });
  return count;
}

// --- state ---

void TreeModel::setOpen(TreeNode *node, int open) {
  if (!node || node->open == open) return;
  node->open = open;
  relayout();
}

void TreeModel::setDirectoriesOpen(TreeNode *node, int open) {
  if (!node) return;
  // The node itself keeps its state, and the rows stay as they are until the next relayout.
  visit(node->firstChild, [&](TreeNode *n) {
    if (n->isDirectory()) n->open = open;
  });
}

int TreeModel::setFilesUnder(TreeNode *node, int value, int recursive) {
  if (!node) return 0;
  int count = 0;
  const std::function<void(TreeNode *)> setIn = [&](TreeNode *directory) {
    for (TreeNode *c = directory->firstChild; c; c = c->next) {
      if (!c->isDirectory()) {
        c->open = value;
        // Counts the files reached, including those that already had the value, so 0 means no file
        // was there.
        count++;
      } else if (recursive) {
        setIn(c);
      }
    }
  };
  setIn(node);
  if (count) relayout();
  return count;
}

void TreeModel::setChecked(const GuiPaths &paths, int value) {
  // A set makes the cost one path per file instead of a scan of the list for each. Files not
  // listed keep their state.
  const std::unordered_set<std::string> members(paths.begin(), paths.end());
  visit(root_, [&](TreeNode *n) {
    if (!n->isDirectory() && members.count(nodePath(n))) n->open = value;
  });
}

void TreeModel::setLocked(const GuiPaths &paths) {
  const std::unordered_set<std::string> members(paths.begin(), paths.end());
  visit(root_, [&](TreeNode *n) {
    // Only sets the mark; files locked by an earlier call stay locked even when they are not in
    // this list.
    if (!n->isDirectory() && members.count(nodePath(n))) n->locked = 1;
  });
}

void TreeModel::setFlagged(const GuiPaths &paths) {
  const std::unordered_set<std::string> members(paths.begin(), paths.end());
  visit(root_, [&](TreeNode *n) {
    if (!n->isDirectory() && members.count(nodePath(n))) n->flagged = 1;
  });
}

int TreeModel::openPath(const std::string &path) {
  TreeNode *found = nullptr;
  visit(root_, [&](TreeNode *n) {
    if (!found && n->isDirectory() && nodePath(n) == path) found = n;
  });
  if (!found) return 0;
  // All ancestors are opened as well, since a row shows only when every directory above it is
  // open.
  for (TreeNode *n = found; n; n = n->parent) n->open = 1;
  relayout();
  return 1;
}

// Down the chain of single directories from the top: a directory that holds more than its one sub-directory
// is opened and ends the chain, so a project's folders show their first level closed.
void TreeModel::openTopChain() {
  for (TreeNode *n = root_; n && n->isDirectory(); n = n->firstChild) {
    n->open = 1;
    relayout();
    // firstChild is read without a null test, so isDirectory must be true only for nodes that have
    // a child.
    if (n->firstChild->next || !n->firstChild->isDirectory()) break;
  }
}

// --- offered operations ---

void TreeModel::selectRow(int row) {
  // Adds to the selection; clearRowSelections has to come first when just one row should be
  // marked.
  if (row >= 1 && row <= int(rows_.size())) rows_[size_t(row - 1)].node->selected = 1;
}

void TreeModel::clearRowSelections() {
  visit(root_, [](TreeNode *n) { n->selected = 0; });
}

void TreeModel::setAllOpen(int open) {
  visit(root_, [&](TreeNode *n) {
    if (n->isDirectory()) n->open = open;
  });
  relayout();
}

void TreeModel::openListed(const GuiPaths &paths, int itemText) {
  const std::unordered_set<std::string> members(paths.begin(), paths.end());
  visit(root_, [&](TreeNode *n) {
    // Opens and never closes. To restore a state saved by openDirectoryPaths, close everything
    // first with setAllOpen(0) and pass the same itemText, because the two path forms need not
    // agree.
    if (n->isDirectory() && members.count(itemText ? itemTextPath(n) : nodePath(n))) n->open = 1;
  });
  relayout();
}

void TreeModel::toggleRow(int row) {
  if (row < 1 || row > int(rows_.size())) return;
  TreeNode *node = rows_[size_t(row - 1)].node;
  if (node->isDirectory()) setOpen(node, !node->open);
}

GuiPaths TreeModel::openDirectoryPaths(int itemText) const {
  GuiPaths paths;
  visit(root_, [&](TreeNode *n) {
    if (n->isDirectory() && n->open) paths.push_back(itemText ? itemTextPath(n) : nodePath(n));
  });
  return paths;
}

int TreeModel::pathIndexOfRow(int row) const {
  // The result is an index from 0 into the path list, not a row number, so "none" has to be -1.
  if (row < 1 || row > int(rows_.size()) || rows_[size_t(row - 1)].node->isDirectory()) return -1;
  const std::string path = nodePath(rows_[size_t(row - 1)].node);
  for (size_t i = 0; i < paths_.size(); i++)
    if (paths_[i] == path) return int(i);
  return -1;
}

int TreeModel::pathIndexAt(int x, int y) const {
  const int index = rowAt(y);
  // rowAt counts from 0 while the row methods count from 1, hence the + 1. Clicks left of the
  // text, on the icon or the lines, give -1.
  if (index < 0 || x < rowTextX(index + 1)) return -1;
  return pathIndexOfRow(index + 1);
}

int TreeModel::filesBefore(const TreeNode *file) const {
  int count = 0;
  bool reached = false;
  visit(root_, [&](TreeNode *n) {
    if (n == file) reached = true;
    // The file is marked reached before this test and so is not counted itself. With a.c and b.c
    // ahead of it in tree order the answer is 2, whether or not their directories are open. 0
    // stands both for the first file and for one not in the tree.
    if (!reached && !n->isDirectory()) count++;
  });
  return reached ? count : 0;
}

int TreeModel::nextRowWithPrefix(int row, const char *prefix) const {
  if (!prefix) return 0;
  const size_t length = std::strlen(prefix);
  // Starts behind the given row and does not wrap around; 0 or a negative row starts at the first.
  // An empty prefix matches the very next row.
  for (int r = std::max(row, 0) + 1; r <= int(rows_.size()); r++) {
    const std::string name = textOf(rows_[size_t(r - 1)].node);
    if (name.size() >= length && strncasecmp(name.c_str(), prefix, length) == 0) return r;
  }
  return 0;
}

void TreeModel::setMetrics(GuiTextMetrics *metrics) {
  metrics_ = metrics;
  visit(root_, [&](TreeNode *n) {
    // Item lines keep a metrics pointer of their own, so replacing only the model's would leave
    // them on the old object.
    if (n->itemLine) n->itemLine->setMetrics(metrics);
  });
}

void TreeModel::insertNumberedItemPaths(const GuiPaths &paths, const std::vector<int> &numbers) {
  TreeNode *previous = nullptr;
  std::string previousPath;
  for (size_t i = 0; i < paths.size(); i++) {
    TreeNode *node = nullptr;
    // A path repeated directly after itself goes on from the last node made for it, so its numbers
    // line up in the order given.
    if (previous && paths[i] == previousPath) {
      node = previous;
    } else {
      TreeNode *parent = nullptr;
      TreeNode **chain = &root_;
      for (const std::string &part : split(paths[i])) {
        node = nullptr;
        for (TreeNode *c = *chain; c && !node; c = c->next)
          if (c->itemLine && c->itemLine->text() == part) node = c;
        if (!node) {
          node = new TreeNode;
          node->parent = parent;
          node->itemLine = std::make_unique<ItemLine>(metrics_);
          node->itemLine->append(new ItemToken(part.c_str()), 0);
          appendTo(chain, node);
        }
        parent = node;
        chain = &node->firstChild;
      }
    }
    previous = node, previousPath = paths[i];
    // Paths beyond the end of the number list still get their nodes, just without a number.
    if (!node || i >= numbers.size()) continue;
    ItemToken *token = node->itemLine->firstToken();
    // A number of 0 counts as not yet set. Path "a" twice with numbers 3 and 7 gives the first
    // node 3, then a sibling with the same text and 7 right behind it; a third "a" with 9 follows
    // the 7. A repeated equal number adds nothing.
    if (!token->number) {
      token->number = numbers[i];
      token->setTextColour(0, 0, 255);
    } else if (token->number != numbers[i]) {
      auto *sibling = new TreeNode;
      sibling->parent = node->parent;
      sibling->itemLine = std::make_unique<ItemLine>(metrics_);
      auto *copy = new ItemToken(*token);
      copy->number = numbers[i];
      copy->setTextColour(0, 0, 255);
      sibling->itemLine->append(copy, 0);
      sibling->next = node->next;
      node->next = sibling;
      previous = sibling;
    }
  }
  relayout();
}

// --- layout, drawing, hits ---

const char *TreeModel::iconOf(const TreeNode *node, int depth) const {
  auto set = [&](int which) { return icons_[which] != nullptr; };
  if (node->isDirectory()) {
    // Used as an offset: each closed icon must directly follow its open one in the icon numbering.
    const int open = node->open ? 0 : 1;  // the closed icons follow the open ones
    if (depth == 0 && set(TREE_ICON_ROOT_OPEN + open)) return icons_[TREE_ICON_ROOT_OPEN + open];
    if (node->flagged && set(TREE_ICON_FLAGGED_DIR_OPEN + open)) return icons_[TREE_ICON_FLAGGED_DIR_OPEN + open];
    return icons_[TREE_ICON_DIR_OPEN + open];
  }
  const bool checked = node->open, locked = node->locked, flagged = node->flagged;
  // Tried from the most specific state to the plainest, and an icon that is not set falls through
  // to the next. A checked, locked and flagged file with only the checked-flagged icon set gets
  // that one. The result can be null, which draw allows for.
  if (checked && locked && flagged && set(TREE_ICON_CHECKED_LOCKED_FLAGGED)) return icons_[TREE_ICON_CHECKED_LOCKED_FLAGGED];
  if (checked && locked && set(TREE_ICON_CHECKED_LOCKED)) return icons_[TREE_ICON_CHECKED_LOCKED];
  if (!checked && locked && set(TREE_ICON_UNCHECKED_LOCKED)) return icons_[TREE_ICON_UNCHECKED_LOCKED];
  if (checked && flagged && set(TREE_ICON_CHECKED_FLAGGED)) return icons_[TREE_ICON_CHECKED_FLAGGED];
  if (checked && set(TREE_ICON_CHECKED)) return icons_[TREE_ICON_CHECKED];
  return set(TREE_ICON_UNCHECKED) ? icons_[TREE_ICON_UNCHECKED] : icons_[TREE_ICON_FILE];
}

// Has to run after every change to the nodes or to an open directory, because all row numbers and
// hit tests read the array built here. Checking a file changes no row.
void TreeModel::relayout() {
  rows_.clear();
  maximumWidth = 0;
  const std::function<void(TreeNode *, int)> lay = [&](TreeNode *first, int depth) {
    for (TreeNode *n = first; n; n = n->next) {
      rows_.push_back({n, depth, nullptr});  // icons follow the flags, so they are chosen when asked
      const int width = n->name.empty() && n->itemLine
                            ? n->itemLine->charCount(1)
                            : indent * depth + charWidth * (int(n->name.size()) + 1);
      // For a named node with indent 16 and charWidth 8, "main.c" at depth 2 takes 16 * 2 + 8 * 7
      // = 88, plus 16 for the icon: 104.
      maximumWidth = std::max(maximumWidth, width + 16);
      if (n->isDirectory() && n->open) lay(n->firstChild, depth + 1);
    }
  };
  lay(root_, 0);
  rowCount = int(rows_.size());
}

TreeRow TreeModel::rowInfo(int row) const {
  if (row < 1 || row > int(rows_.size())) return TreeRow();
  TreeRow info = rows_[size_t(row - 1)];
  info.icon = iconOf(info.node, info.depth);
  return info;
}

void TreeModel::measure() {
  if (!metrics_) return;
  int width = 0, height = 0;
  // The sample has capitals and descenders, so the height fits a full line of text. Without
  // metrics the earlier sizes remain.
  metrics_->textExtent("XjyqY", font, &width, &height);
  rowHeight = height;
  charWidth = metrics_->charWidth();
}

// Centres a 16 pixel icon on the row: a height of 12 gives 3, so the icon starts 3 pixels above
// the row; 20 gives -3, so 3 below. Heights 16 to 18 need no shift.
int TreeModel::iconOffset(int height) {
  if (height < 16) return (16 - height) / 2 + 1;
  if (height > 18) return (16 - height) / 2 - 1;
  return 0;
}

void TreeModel::draw(wxDC &dc) {
  if (rowCount == 0) return;
  if (font) dc.SetFont(*font);
  GuiDcMetrics onDc(&dc);
  GuiTextMetrics *own = metrics_;
  // Painting measures with the target's own context. onDc lives on this stack frame, so the old
  // pointer must be back before the method ends; a return added further down has to restore it
  // too. The row height and character width measured here stay for the hit tests.
  metrics_ = &onDc;
  measure();
  SharedTreeDrawing &s = treeDrawing();
  const int x0 = leftMargin - horizontalOffset * charWidth;
  int y = topMargin;
  dc.SetTextForeground(s.black);
  dc.SetTextBackground(s.white);
  for (int r = std::max(topRow, 1); r - topRow < visibleRows && r <= rowCount; r++) {
    const TreeRow row = rowInfo(r);
    const TreeNode *node = row.node;
    const int d = row.depth, h = rowHeight, left = x0 + indent * d;
    int textX = left, reach = 0;
    if (row.icon) {
      const wxIcon &icon = iconNamed(row.icon);
      if (icon.IsOk()) dc.DrawIcon(icon, left, y - iconOffset(h));
      textX = left + 17;
    } else if (node->parent) {
      textX = left + 17;
      // Without an icon the connecting line runs 13 pixels further, to just before the text; with
      // one it stops at the icon's left edge.
      reach = 13;
    }
    if (!node->name.empty() || !node->itemLine) {
      const wxString name = wxString::FromUTF8(node->name.c_str());
      if (node->selected) {
        const wxSize extent = dc.GetTextExtent(name);
        dc.SetPen(s.navy);
        dc.SetBrush(s.navyBrush);
        dc.DrawRectangle(textX - 1, y - 1, extent.GetWidth() + 2, extent.GetHeight() + 2);
        dc.SetTextForeground(s.white);
        dc.SetTextBackground(wxColour(0, 0, 128));
        dc.DrawText(name, textX, y);
        dc.SetTextForeground(s.black);
        dc.SetTextBackground(s.white);
      } else {
        dc.DrawText(name, textX, y);
      }
    } else {
      node->itemLine->draw(dc, y, textX, font);
    }
    dc.SetPen(s.lightGrey);
    // The middle of the column k levels to the left. With x0 4, indent 16 and depth 2, xc(1) is 28
    // and xc(2) is 12.
    auto xc = [&](int k) { return x0 + indent * (d - k) + indent / 2; };
    if (node->parent) {
      // The line runs through the whole row when a sibling follows and stops at half height for
      // the last child, which makes the corner.
      dc.DrawLine(xc(1), y, xc(1), node->next ? y + h : y + h / 2);
      dc.DrawLine(xc(1), y + h / 2, left + reach, y + h / 2);
    }
    int k = 2;
    for (const TreeNode *a = node->parent; a; a = a->parent, k++)
      if (a->parent && a->next) dc.DrawLine(xc(k), y, xc(k), y + h);
    y += h;
  }
  metrics_ = own;
}

int TreeModel::rowAt(int y) const {
  // Division rounds towards zero, so a y just above the margin would otherwise hit the first row;
  // the height test also guards the division before anything is measured.
  if (rowHeight <= 0 || y < topMargin) return -1;
  // With topMargin 4, rowHeight 16 and topRow 10, y 40 gives 36 / 16 + 10 = row 12, returned as
  // index 11.
  const int row = (y - topMargin) / rowHeight + std::max(topRow, 1);
  return row >= 1 && row <= int(rows_.size()) ? row - 1 : -1;
}

int TreeModel::iconLeft(const TreeRow &row) const {
  // Must agree with the left edge computed in draw, or clicks would miss what is on screen.
  return leftMargin + indent * row.depth - charWidth * horizontalOffset;
}

TreeNode *TreeModel::nodeAtIcon(int x, int y) const {
  const int index = rowAt(y);
  if (index < 0) return nullptr;
  const int left = iconLeft(rows_[size_t(index)]);
  return x >= left && x < left + 16 ? rows_[size_t(index)].node : nullptr;
}

int TreeModel::toggleAtIcon(int x, int y) {
  TreeNode *node = nodeAtIcon(x, y);
  if (!node) return 0;
  // A locked node keeps its state, but the click still counts as handled.
  if (node->locked) return 1;
  node->open = !node->open;
  relayout();
  return 1;
}

int TreeModel::isDirectoryIconAt(int x, int y) const {
  const TreeNode *node = nodeAtIcon(x, y);
  return node && node->isDirectory();
}

int TreeModel::leafAtIcon(int x, int y) const {
  const TreeNode *node = nodeAtIcon(x, y);
  return node && !node->isDirectory();
}

TreeNode *TreeModel::fileAtText(int x, int y, GuiTextMetrics *measurer) const {
  const int index = rowAt(y);
  if (index < 0) return nullptr;
  const TreeRow &row = rows_[size_t(index)];
  if (row.node->isDirectory()) return nullptr;
  const int start = iconLeft(row) + (row.node->parent ? 16 : 0);
  // A measurer passed in takes precedence over the model's own metrics, and the width must come
  // from the same font the text is drawn in.
  GuiTextMetrics *m = measurer ? measurer : metrics_;
  const int width = m ? m->textWidth(textOf(row.node), font) : 0;
  return x >= start && width >= x - start ? row.node : nullptr;
}

TreeNode *TreeModel::directoryAtText(int x, int y, GuiTextMetrics *measurer) const {
  const int index = rowAt(y);
  if (index < 0) return nullptr;
  const TreeRow &row = rows_[size_t(index)];
  if (!row.node->isDirectory()) return nullptr;
  // The text moves right only if the directory has an icon, so the same icon choice as in drawing
  // is asked for here.
  const int start = iconLeft(row) + (iconOf(row.node, row.depth) ? 16 : 0);
  GuiTextMetrics *m = measurer ? measurer : metrics_;
  const int width = m ? m->textWidth(textOf(row.node), font) : 0;
  return x >= start && width >= x - start ? row.node : nullptr;
}

int TreeModel::rowTextX(int row) const {
  if (row < 1 || row > int(rows_.size())) return 0;
  return iconLeft(rows_[size_t(row - 1)]) + 16;
}
