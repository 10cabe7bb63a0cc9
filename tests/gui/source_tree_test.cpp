// The source directory tree over files in a temporary folder: directory
// names meet without regard to case and keep their first spelling, siblings
// sort without case, and the enabled and disabled parts give their files.
#include "gui/source_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>

#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

Names childNames(const SourceDirNode *node) {
  Names names;
  for (const SourceDirNode *child = node ? node->firstChild : nullptr; child; child = child->nextSibling)
    names.push_back(child->name);
  return names;
}

class SourceTreeTest : public ::testing::Test {
 protected:
  TempDir temp;
  void make(const Names &files) {
    for (const std::string &file : files) {
      fs::create_directories(fs::path(temp.at(file)).parent_path());
      writeFile(temp.at(file), "");
    }
  }
};

TEST_F(SourceTreeTest, DirectoriesMeetWithoutCaseAndSortWithoutCase) {
  make({"a/x.c", "a/b/1.c", "a/A/2.c", "a/c/3.c"});
  SourceTree tree;
  tree.build({temp.at("a/x.c"), temp.at("A/y.c"), temp.at("a/b/1.c"), temp.at("a/A/2.c"), temp.at("a/c/3.c")}, 1, 0,
             1);
  ASSERT_EQ(tree.roots().size(), 1u);  // every path below one first component
  SourceDirNode *a = tree.find(temp.at("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, tree.find(temp.at("A/")));
  EXPECT_EQ(a->name, "a");  // the first spelling
  EXPECT_EQ(a->files, (Names{temp.at("a/x.c"), temp.at("A/y.c")}));
  EXPECT_EQ(childNames(a), (Names{"A", "b", "c"}));  // inserted b, A, c
  EXPECT_EQ(childNames(tree.find(temp.path())), Names{"a"});
  EXPECT_EQ(SourceTree::fileCount(a), 5);
  EXPECT_EQ(SourceTree::fileCount(a->firstChild), 3);  // A with its following siblings b and c
  // Verification lists the directory once; the file of another spelling is missing on disk.
  EXPECT_EQ(a->missingFiles, Names{temp.at("A/y.c")});
  EXPECT_EQ(a->dirFiles, (Names{temp.at("a/x.c"), temp.at("A/y.c")}));
  EXPECT_TRUE(a->verified);

  EXPECT_EQ(tree.markPath(temp.at("a/b")), 1);
  EXPECT_TRUE(tree.find(temp.at("a/b"))->marked);
  EXPECT_TRUE(a->marked);
  EXPECT_TRUE(tree.roots()[0]->marked);
  EXPECT_FALSE(tree.find(temp.at("a/c"))->marked);
  EXPECT_EQ(tree.markPath(temp.at("a/none")), 0);
  EXPECT_EQ(tree.disablePath(temp.at("a/none")), 0);
}

TEST_F(SourceTreeTest, EnabledAndDisabledParts) {
  make({"r/top.c", "r/sub/s.c", "r/sub/deep/d.c", "r/other/o.c", "q/q.c"});
  const Names all = {temp.at("r/top.c"), temp.at("r/sub/s.c"), temp.at("r/sub/deep/d.c"), temp.at("r/other/o.c")};
  {
    SourceTree tree;
    tree.build(all, 1, 0, 1);
    Names enabled;
    tree.enabledFiles(enabled);
    EXPECT_EQ(enabled.size(), 4u);
    ASSERT_EQ(tree.disablePath(temp.at("r/sub")), 1);
    enabled.clear();
    tree.enabledFiles(enabled);  // the whole subtree is gone
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, (Names{temp.at("r/other/o.c"), temp.at("r/top.c")}));
    Names disabled;
    tree.disabledFiles(disabled);  // the root is enabled: nothing of the disabled part below it is collected
    EXPECT_TRUE(disabled.empty());
  }
  {
    // A root built in its own folder, then disabled: its own files and those of the enabled directories below.
    SourceTree tree;
    tree.build(all, 1, 0, 1);
    tree.build({temp.at("q/q.c")}, 1, 0, 1);
    ASSERT_EQ(tree.roots().size(), 1u);
    ASSERT_EQ(tree.disablePath(tree.roots()[0]->name), 1);
    tree.disablePath(temp.at("r/sub/deep"));
    Names disabled;
    tree.disabledFiles(disabled);
    std::sort(disabled.begin(), disabled.end());
    EXPECT_EQ(disabled, (Names{temp.at("q/q.c"), temp.at("r/other/o.c"), temp.at("r/sub/s.c"), temp.at("r/top.c")}));
    Names enabled;
    tree.enabledFiles(enabled);
    EXPECT_TRUE(enabled.empty());
  }
}

TEST_F(SourceTreeTest, BuildingWithoutVerificationKeepFlagAndRemoval) {
  make({"d/a.c", "d/b.c"});
  SourceTree tree;
  tree.build({temp.at("d/a.c"), temp.at("d/gone.c")}, 0, 0, 0);
  SourceDirNode *d = tree.find(temp.at("d"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->files.empty());  // only listed
  EXPECT_EQ(d->dirFiles, (Names{temp.at("d/a.c"), temp.at("d/gone.c")}));
  EXPECT_FALSE(d->enabled);  // built without the keep flag
  EXPECT_FALSE(d->verified);

  SourceTree verified;
  verified.build({temp.at("d/a.c"), temp.at("d/gone.c")}, 1, 0, 1);
  SourceDirNode *v = verified.find(temp.at("d"));
  EXPECT_EQ(v->files, (Names{temp.at("d/a.c"), temp.at("d/gone.c")}));
  EXPECT_EQ(v->missingFiles, Names{temp.at("d/gone.c")});
  EXPECT_EQ(v->dirFiles, (Names{temp.at("d/a.c"), temp.at("d/b.c"), temp.at("d/gone.c")}));
  verified.build({temp.at("d/gone.c")}, 1, 1, 1);  // taken out again
  EXPECT_EQ(v->files, Names{temp.at("d/a.c")});
  EXPECT_TRUE(v->missingFiles.empty());
  EXPECT_EQ(v->dirFiles, (Names{temp.at("d/a.c"), temp.at("d/b.c")}));
}

}  // namespace
