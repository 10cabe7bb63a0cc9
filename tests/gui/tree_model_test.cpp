// The tree model on fixed metrics (8 pixels a character, rows 16 high):
// building from paths, sorting, queries, state, removal, layout, icons and
// hit tests. Drawing runs in the display program.
#include "gui/tree_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/gui/fixed_metrics.h"

namespace {

// Every node in tree order, indented by depth.
std::vector<std::string> dump(const TreeModel &model) {
  std::vector<std::string> lines;
  // Takes the head of a sibling chain, follows next across it and recurses into firstChild. It
  // ignores the open state, so the contents of closed directories are listed too.
  std::function<void(const TreeNode *, int)> walk = [&](const TreeNode *first, int depth) {
    for (const TreeNode *n = first; n; n = n->next) {
      lines.push_back(std::string(size_t(depth), ' ') + n->name);
      walk(n->firstChild, depth + 1);
    }
  };
  walk(model.root(), 0);
  return lines;
}

// Unlike dump, lists only what the layout shows: rows count from 1 to rowCount, and what lies in a
// closed directory has no row.
std::vector<std::string> shownRows(const TreeModel &model) {
  std::vector<std::string> rows;
  for (int r = 1; r <= model.rowCount; r++) {
    const TreeRow row = model.rowInfo(r);
    rows.push_back(std::string(size_t(row.depth), ' ') + row.node->name);
  }
  return rows;
}

TEST(TreeModel, Building) {
  const struct {
    const char *what;
    GuiPaths paths;
    bool sort;
    std::vector<std::string> tree;
  } cases[] = {
      {"sorted", {"/r/a/x.c", "/r/b.c", "/r/a/y.c"}, true, {"/r", " a", "  x.c", "  y.c", " b.c"}},
      {"unsorted: directories first in insertion order, files appended",
       {"/r/b.c", "/r/z/x.c", "/r/a/y.c", "/r/c.c"}, false, {"/r", " z", "  x.c", " a", "  y.c", " b.c", " c.c"}},
      {"new roots: in front of a file root, behind the leading directories, a root file at the end",
       {"x.c", "/q/f.c", "y.c", "/s/g.c"}, false, {"/q", " f.c", "/s", " g.c", "x.c", "y.c"}},
      {"upper case sorts first", {"/r/a", "/r/B"}, true, {"/r", " B", " a"}},
      {"one component is a root file", {"x.c"}, false, {"x.c"}},
      {"two leading separators stay with the first component", {"//srv/d/f.c"}, false, {"//srv", " d", "  f.c"}},
      {"two separators in a row give an empty component", {"a//b"}, false, {"a", " ", "  b"}},
      {"a directory and a file of one name both stay", {"/r/n", "/r/n/f.c"}, true, {"/r", " n", "  f.c", " n"}},
  };
  // In the expected trees the leading spaces are the depth, so the " " of "a//b" is a node with an
  // empty name at depth 1.
  for (const auto &c : cases) {
    FixedMetrics metrics;
    TreeModel model(&metrics);
    model.setPaths(c.paths);
    if (c.sort) model.sortTree();
    EXPECT_EQ(dump(model), c.tree) << c.what;
  }
  FixedMetrics metrics;
  TreeModel model(&metrics);
  // A path given twice makes one node but counts twice in pathCount, so the count follows the
  // paths given and not the nodes.
  model.setPaths({"/r/a.c", "/r/a.c"});
  EXPECT_EQ(dump(model), (std::vector<std::string>{"/r", " a.c"}));
  EXPECT_EQ(model.pathCount, 2);
  model.addPaths({"/r/b.c"});
  EXPECT_EQ(model.pathCount, 3);
  model.addPaths({});
  EXPECT_EQ(model.pathCount, 3);
}

// The model holds the address of metrics, so metrics has to be declared first: members are
// constructed in declaration order and destroyed in reverse.
class Tree : public ::testing::Test {
 protected:
  FixedMetrics metrics;
  TreeModel model{&metrics};
  // /p: sub [deep [d.c], c.c], a.c, b.c
  void SetUp() override {
    // The order given here matters apart from the sorted tree: pathIndexOfRow answers with
    // positions in this list.
    model.setPaths({"/p/a.c", "/p/b.c", "/p/sub/c.c", "/p/sub/deep/d.c"});
    model.sortTree();
    model.relayout();
  }
  TreeNode *node(const char *path) { return model.findNode(path); }
};

TEST_F(Tree, Queries) {
  // Files come in tree order after sorting, directories ahead of files at each level, and not in
  // the order given to setPaths.
  EXPECT_EQ(model.allFilePaths(), (GuiPaths{"/p/sub/deep/d.c", "/p/sub/c.c", "/p/a.c", "/p/b.c"}));
  model.setChecked({"/p/a.c", "/p/sub/c.c"}, 1);
  model.setChecked({"/p/a.c"}, 0);
  EXPECT_EQ(model.checkedFilePaths(), GuiPaths{"/p/sub/c.c"});
  EXPECT_EQ(model.checkedFileCount(), 1);
  model.setLocked({"/p/sub/c.c", "/p/a.c"});
  model.setChecked({"/p/b.c", "/p/sub/deep/d.c"}, 1);
  // The queries also take in the start node's following siblings, ahead of what lies below it: for
  // /p/sub first a.c and b.c, then d.c and c.c. The checked variants filter the same sequence; a.c
  // is locked but unchecked and so drops out of both.
  EXPECT_EQ(model.filePathsUnder(node("/p/sub")), (GuiPaths{"/p/a.c", "/p/b.c", "/p/sub/deep/d.c", "/p/sub/c.c"}));
  EXPECT_EQ(model.checkedFilePathsUnder(node("/p/sub")), (GuiPaths{"/p/b.c", "/p/sub/deep/d.c", "/p/sub/c.c"}));
  EXPECT_EQ(model.checkedLockedFilePathsUnder(node("/p/sub")), GuiPaths{"/p/sub/c.c"});
  EXPECT_EQ(model.filePathsUnder(node("/p/a.c")), (GuiPaths{"/p/a.c", "/p/b.c"}));
  EXPECT_TRUE(model.filePathsUnder(nullptr).empty());
  EXPECT_EQ(model.nodePath(node("/p/sub/deep")), "/p/sub/deep");
  EXPECT_EQ(model.findNode("/p/none"), nullptr);
  EXPECT_TRUE(node("/p")->hasFileChild() && node("/p")->hasDirectoryChild());
  EXPECT_FALSE(node("/p/sub/deep")->hasDirectoryChild());
}

TEST_F(Tree, State) {
  // The last argument chooses whether subdirectories are entered: without it only c.c is reached,
  // with it d.c as well. The result counts files reached and not files changed, since c.c is
  // already checked when the second call returns 2.
  EXPECT_EQ(model.setFilesUnder(node("/p/sub"), 1, 0), 1);
  EXPECT_EQ(model.checkedFilePaths(), GuiPaths{"/p/sub/c.c"});
  EXPECT_EQ(model.setFilesUnder(node("/p/sub"), 1, 1), 2);
  EXPECT_EQ(model.setFilesUnder(node("/p"), 0, 1), 4);
  EXPECT_EQ(model.checkedFileCount(), 0);
  EXPECT_EQ(model.setFilesUnder(nullptr, 1, 1), 0);

  EXPECT_EQ(model.rowCount, 1);  // only the closed root
  // Opening a path opens its ancestors too; otherwise deep would still have no row under the
  // closed /p.
  EXPECT_EQ(model.openPath("/p/sub/deep"), 1);
  EXPECT_EQ(shownRows(model), (std::vector<std::string>{"/p", " sub", "  deep", "   d.c", "  c.c", " a.c", " b.c"}));
  EXPECT_EQ(model.rowOfPath("/p/sub/c.c"), 5);
  EXPECT_EQ(model.openPath("/p/a.c"), 0);  // a file is no directory
  model.setOpen(node("/p/sub"), 0);
  // Row 0 means not shown. With sub closed the rows are /p, sub, a.c, b.c, which puts b.c at 4.
  EXPECT_EQ(model.rowOfPath("/p/sub/c.c"), 0);
  EXPECT_EQ(model.rowOfPath("/p/b.c"), 4);
  // Closes the directories at every depth below the node but leaves the node itself open.
  model.setDirectoriesOpen(node("/p"), 0);
  EXPECT_EQ(node("/p")->open, 1);
  EXPECT_EQ(node("/p/sub/deep")->open, 0);
  model.setAllOpen(1);
  EXPECT_EQ(model.rowCount, 7);
  EXPECT_EQ(model.openDirectoryPaths(0), (GuiPaths{"/p", "/p/sub", "/p/sub/deep"}));
  // The search ignores case and begins after the given row. It does not wrap: from row 2 it gives
  // 0 and does not come back to sub.
  EXPECT_EQ(model.nextRowWithPrefix(0, "SU"), 2);
  EXPECT_EQ(model.nextRowWithPrefix(2, "su"), 0);
  model.selectRow(2);
  EXPECT_EQ(node("/p/sub")->selected, 1);
  model.clearRowSelections();
  EXPECT_EQ(node("/p/sub")->selected, 0);
  EXPECT_EQ(model.pathIndexOfRow(4), 3);  // d.c is the fourth path given
  // Counted in tree order: d.c and c.c, both inside sub, precede a.c.
  EXPECT_EQ(model.filesBefore(node("/p/a.c")), 2);
}

TEST_F(Tree, Removal) {
  TreeNode *a = node("/p/a.c");
  // The result is a node that survives the removal: the previous sibling, else the parent, else
  // null.
  EXPECT_EQ(model.removeNode(node("/p/b.c")), a);  // the previous sibling
  EXPECT_EQ(model.allFilePaths(), (GuiPaths{"/p/sub/deep/d.c", "/p/sub/c.c", "/p/a.c"}));
  EXPECT_EQ(model.removeNode(node("/p/sub")), node("/p"));  // a first child: the parent
  EXPECT_EQ(model.allFilePaths(), GuiPaths{"/p/a.c"});
  // Removing a directory also takes the paths below it out of the path list and its count, leaving
  // one of the four.
  EXPECT_EQ(model.pathList(), GuiPaths{"/p/a.c"});
  EXPECT_EQ(model.pathCount, 1);
  EXPECT_EQ(model.removeNode(nullptr), nullptr);
  EXPECT_EQ(model.removeNode(node("/p")), nullptr);  // the first root
  EXPECT_EQ(model.root(), nullptr);
  EXPECT_EQ(model.rowCount, 0);
}

TEST(TreeModel, IconChoice) {
  FixedMetrics metrics;
  TreeModel model(&metrics);
  const struct {
    int which;
    const char *name;
  } fileTree[] = {
      {TREE_ICON_DIR_OPEN, "TREE_FILE_OPEN"}, {TREE_ICON_DIR_CLOSED, "TREE_FILE_CLOSED"},
      {TREE_ICON_FILE, "TREE_FILE_FILE"},     {TREE_ICON_CHECKED, "TREE_FILE_ON"},
      {TREE_ICON_CHECKED_LOCKED, "TREE_FILE_ON_LOCK"}, {TREE_ICON_CHECKED_LOCKED_FLAGGED, "TREE_FILE_ON_LOCK_FLAG"},
      {TREE_ICON_CHECKED_FLAGGED, "TREE_FILE_ON_FLAG"}, {TREE_ICON_UNCHECKED, "TREE_FILE_OFF"},
  };
  for (const auto &icon : fileTree) model.setIcon(icon.which, icon.name);
  model.setPaths({"/p/f.c", "/q/x/g.c"});
  // With everything open the rows are /p, f.c, /q, x, g.c; the row numbers below rely on this.
  model.setAllOpen(1);
  TreeNode *f = model.findNode("/p/f.c");
  const struct {
    int checked, locked, flagged;
    const char *icon;
  } cases[] = {
      {1, 1, 1, "TREE_FILE_ON_LOCK_FLAG"}, {1, 1, 0, "TREE_FILE_ON_LOCK"}, {0, 1, 0, "TREE_FILE_OFF"},
      {1, 0, 1, "TREE_FILE_ON_FLAG"},      {1, 0, 0, "TREE_FILE_ON"},      {0, 0, 1, "TREE_FILE_OFF"},
      {0, 0, 0, "TREE_FILE_OFF"},
  };
  for (const auto &c : cases) {
    // For a file node, open holds the checked state. The locked and flagged icons apply only to a
    // checked file; an unchecked one shows the plain unchecked icon whatever its other flags.
    f->open = c.checked, f->locked = c.locked, f->flagged = c.flagged;
    EXPECT_STREQ(model.rowInfo(2).icon, c.icon) << c.checked << c.locked << c.flagged;
  }
  // With no unchecked icon set, an unchecked file falls back to the plain file icon.
  model.setIcon(TREE_ICON_UNCHECKED, nullptr);
  f->open = f->locked = f->flagged = 0;
  EXPECT_STREQ(model.rowInfo(2).icon, "TREE_FILE_FILE");
  EXPECT_STREQ(model.rowInfo(4).icon, "TREE_FILE_OPEN");
  model.setOpen(model.findNode("/q/x"), 0);
  EXPECT_STREQ(model.rowInfo(4).icon, "TREE_FILE_CLOSED");
  // A root icon takes precedence over the directory icon for roots only; x in row 4 keeps its own.
  model.setIcon(TREE_ICON_ROOT_OPEN, "ROOT");
  EXPECT_STREQ(model.rowInfo(1).icon, "ROOT");
  EXPECT_STREQ(model.rowInfo(4).icon, "TREE_FILE_CLOSED");
  // A closed directory has no such fallback: its icon becomes null. A row past the last one gives
  // a null node.
  model.setIcon(TREE_ICON_DIR_CLOSED, nullptr);
  EXPECT_EQ(model.rowInfo(4).icon, nullptr);
  EXPECT_EQ(model.rowInfo(9).node, nullptr);
}

TEST(TreeModel, LayoutAndHits) {
  FixedMetrics metrics;
  TreeModel model(&metrics);
  model.measure();
  EXPECT_EQ(model.rowHeight, 16);
  EXPECT_EQ(model.charWidth, 8);
  model.setPaths({"/p/a.c", "/p/subdir/bb.c"});
  model.sortTree();
  // Opens /p but not subdir, so bb.c has no row until the click on the directory icon further
  // down.
  model.openTopChain();
  model.topRow = 1;
  // Rows: /p (depth 0), subdir (1, closed), a.c (1); y of row n is 2 + 16 (n - 1).
  EXPECT_EQ(shownRows(model), (std::vector<std::string>{"/p", " subdir", " a.c"}));
  EXPECT_EQ(model.maximumWidth, 16 + 8 * 7 + 16);
  EXPECT_EQ(model.rowTextX(1), 21);
  // Each level adds 16 pixels, and one unit of horizontalOffset takes off one character, 8 pixels.
  // A row that does not exist gives 0.
  EXPECT_EQ(model.rowTextX(3), 37);
  EXPECT_EQ(model.rowTextX(4), 0);
  model.horizontalOffset = 1;
  EXPECT_EQ(model.rowTextX(3), 29);
  model.horizontalOffset = 0;

  const struct {
    int x, y;
    const char *file;
  } fileHits[] = {{37, 34, "/p/a.c"}, {36, 34, nullptr}, {61, 34, "/p/a.c"}, {62, 34, nullptr},
                  {40, 49, "/p/a.c"}, {40, 50, nullptr}, {30, 18, nullptr}};
  // The text of a.c starts at 37 and is three characters wide, so x hits from 37 to 61, with 61
  // included and 62 not. Row 3 covers y from 34 to 49.
  for (const auto &h : fileHits) {
    TreeNode *hit = model.fileAtText(h.x, h.y, &metrics);
    EXPECT_EQ(hit ? model.nodePath(hit) : "<none>", h.file ? h.file : "<none>") << h.x << "," << h.y;
  }
  EXPECT_EQ(model.directoryAtText(38, 20, &metrics), model.findNode("/p/subdir"));
  // The icon column lies in the 16 pixels before the text, here from 21; at 37 the text begins and
  // the icon is no longer hit.
  EXPECT_EQ(model.nodeAtIcon(21, 34), model.findNode("/p/a.c"));
  EXPECT_EQ(model.nodeAtIcon(37, 34), nullptr);
  EXPECT_EQ(model.leafAtIcon(21, 34), 1);
  EXPECT_EQ(model.isDirectoryIconAt(21, 18), 1);

  model.setLocked({"/p/a.c"});
  // A click on a locked file's icon counts as a hit and returns 1, yet its checked state stays as
  // it was.
  EXPECT_EQ(model.toggleAtIcon(21, 34), 1);
  EXPECT_EQ(model.findNode("/p/a.c")->open, 0);
  EXPECT_EQ(model.toggleAtIcon(21, 18), 1);  // the closed directory opens
  EXPECT_EQ(model.rowCount, 4);
  EXPECT_EQ(model.toggleAtIcon(100, 18), 0);

  const struct {
    int height, offset;
  } offsets[] = {{14, 2}, {15, 1}, {16, 0}, {18, 0}, {19, -2}, {20, -3}};
  // Heights below 16 give 16 - h, and 16 and 18 give 0. From 19 on the offset is 17 - h, so it
  // goes straight from 0 to -2.
  for (const auto &o : offsets) EXPECT_EQ(TreeModel::iconOffset(o.height), o.offset) << o.height;
}

TEST(TreeModel, NumberedItemPaths) {
  FixedMetrics metrics;
  TreeModel model(&metrics);
  // Unlike setPaths, equal paths are not merged here: each keeps its own node, told apart by the
  // number on the first token of its item line. With the row for /a that makes four rows.
  model.insertNumberedItemPaths({"/a/f", "/a/f", "/a/g"}, {1, 2, 3});
  model.setAllOpen(1);
  EXPECT_EQ(model.allItemPaths(), (GuiPaths{"/a/f", "/a/f", "/a/g"}));
  EXPECT_EQ(model.rowInfo(2).node->itemLine->firstToken()->number, 1);
  EXPECT_EQ(model.rowInfo(3).node->itemLine->firstToken()->number, 2);
  EXPECT_EQ(model.rowInfo(3).node->itemLine->firstToken()->textBlue, 255);
  EXPECT_EQ(model.rowCount, 4);
}

}  // namespace
