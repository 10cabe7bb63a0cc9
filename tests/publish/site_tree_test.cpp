// The project directory tree, its contents pages and the site's data files.
#include <filesystem>
#include <functional>

#include "publish/escape.h"
#include "qdb/index/entity.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_fixture.h"

namespace {

// "name/" for a folder, "name" for a file, children in brackets.
std::string shape(const DirList *list) {
  std::string out;
  for (const DirEntity *node : list->nodes) {
    if (!out.empty()) out += ' ';
    out += node->name;
    // A folder that holds nothing comes out as "name/[]", so it still shows in a failing
    // comparison.
    if (dirNodeIsFolder(node)) out += "/[" + shape(&node->children) + "]";
  }
  return out;
}

class SiteTree : public SiteTest {
 protected:
  // A project of empty files at these names below the fixture's folder.
  void writeFiles(std::initializer_list<const char *> names) {
    db->begin();
    for (const char *name : names) {
      std::filesystem::create_directories(std::filesystem::path(db->path(name)).parent_path());
      // ContentsPages expects a 7 in the row for the one file of lib/, which matches the seven
      // bytes written here, so a change of this text has to be carried over to that test.
      writeFile(db->path(name), "int x;\n");
      db->file(name, "c code file");
      db->endFile();
    }
    db->end();
  }

  // Builds the tree, turns it into text and frees it, so that a test can compare a whole tree as
  // one string. The text has to be made before the free, because it is read from the nodes.
  // maxDepth starts at -1, a depth no case expects, so a builder that leaves it unset is noticed.
  std::string tree(int *depth = nullptr) {
    DirList *list = nullptr;
    int maxDepth = -1;
    EXPECT_EQ(buildProjectDirList(&list, &maxDepth), 0);
    std::string text = shape(list);
    freeDirEntities(list);
    if (depth) *depth = maxDepth;
    return text;
  }
};

// The expected strings carry the rules of order and folding. Capitals sort first, so B.c stands
// before a.c, and lib stands before src although src was written first. A folder common to all
// files that holds only folders is dropped: p/q/f.c and p/r/h.c give q and r at the top, while
// one/ stays because files lie directly in it. Depth counts folder levels: lib/x.c gives 1,
// a/x/f.c gives 2.
TEST_F(SiteTree, Shapes) {
  struct Case {
    std::vector<const char *> files;
    const char *shape;
    int depth;
  } cases[] = {
      {{"src/a.c", "src/B.c", "lib/x.c"}, "lib/[x.c] src/[B.c a.c]", 1},
      {{"a/x/f.c", "x/g.c"}, "a/[x/[f.c]] x/[g.c]", 2},  // the same name at another depth: a node of its own
      {{"p/q/f.c", "p/r/x/g.c", "p/r/h.c"}, "q/[f.c] r/[h.c x/[g.c]]", 2},
      {{"one/a.c", "one/b.c"}, "one/[a.c b.c]", 1},
  };
  for (const Case &c : cases) {
    // Each case needs a database of its own, as the expected shape lists that case's files alone.
    // Nothing is written to disk here: the tree comes from the recorded file names.
    open(4);
    db->begin();
    for (const char *name : c.files) {
      db->file(name, "c code file");
      db->endFile();
    }
    db->end();
    int depth = 0;
    EXPECT_EQ(tree(&depth), c.shape) << c.files[0];
    EXPECT_EQ(depth, c.depth) << c.files[0];
  }
}

// Empty parts, "." and a leading slash leave no component, so "./src//a.c" gives just src. Both
// ".." and the "-" of a bracketed path become "", the step up. A drive or a host name with its
// backslashes is a component like a folder, but a colon with no slash after it belongs to the base
// name, as in "src/a:b.c".
TEST_F(SiteTree, SplittingDisplayNames) {
  struct Case {
    const char *name;
    std::vector<std::string> components;  // "" steps up
    const char *base;
  } cases[] = {
      {"src/util/a.c", {"src", "util"}, "a.c"},
      {"a.c", {}, "a.c"},
      {"./src//a.c", {"src"}, "a.c"},
      {"../up/a.c", {"", "up"}, "a.c"},
      {"/usr/include/stdio.h", {"usr", "include"}, "stdio.h"},
      {"C:/dev/a.c", {"C:", "dev"}, "a.c"},
      {"javascript:alert(1).c", {}, "javascript:alert(1).c"},
      {"src/a:b.c", {"src"}, "a:b.c"},
      {"\\\\host\\share\\a.c", {"\\\\host", "share"}, "a.c"},
      {"[dev.src.-]a.c", {"dev", "src", ""}, "a.c"},
      {"src/", {"src"}, ""},
  };
  for (const Case &c : cases) {
    RootParts parts = getRootList(c.name);
    EXPECT_EQ(parts.components, c.components) << c.name;
    EXPECT_EQ(parts.base, c.base) << c.name;
  }
}

TEST_F(SiteTree, FolderIdsLieAboveEveryEntity) {
  writeFiles({"one/a.c", "one/b.c"});
  int32_t entities = 0;
  qdbListEntity(nullptr, &entities);
  DirList *list = nullptr;
  buildProjectDirList(&list, nullptr);
  ASSERT_EQ(list->nodes.size(), 1u);
  // Folders are no entities of the database, so their ids start above the entity count; pages
  // named by id then cannot clash with those of entities.
  EXPECT_GT(list->nodes[0]->id, unsigned(entities));
  EXPECT_EQ(dirEntityMaxId(), list->nodes[0]->id);
  EXPECT_EQ(list->nodes[0]->path, "one/");
  EXPECT_EQ(list->nodes[0]->children.nodes[0]->path, db->path("one/a.c"));
  freeDirEntities(list);
}

TEST_F(SiteTree, ContentsPages) {
  writeFiles({"top/sub/f.c", "lib/x.c", "other's & <b>/g.c"});
  prepare();
  DirList *list = nullptr;
  buildProjectDirList(&list, nullptr);
  // A folder's page lies in the subfolder that getSubDir picks from its id, so the subfolders up
  // to the highest folder id must exist before putDirContents writes.
  ASSERT_EQ(createHTMLSubDirs(nav.c_str(), dirEntityMaxId()), 0);
  putDirContents(list);
  std::map<std::string, std::string> pages;
  std::function<void(const DirList *)> visit = [&](const DirList *l) {
    for (const DirEntity *node : l->nodes)
      if (dirNodeIsFolder(node)) {
        pages[node->path] = readFile(nav + "/" + getSubDir(node->id) + "/s" + std::to_string(node->id) + ".html");
        visit(&node->children);
      }
  };
  visit(list);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_NE(pages["lib/"].find("<TD ALIGN=LEFT>Totals: 1 file</TD>"), std::string::npos) << pages["lib/"];
  EXPECT_NE(pages["lib/"].find("<TD ALIGN=RIGHT><TT>7</TT></TD><TD ALIGN=RIGHT><TT>0/0</TT></TD>"), std::string::npos);
  // top/ holds only the folder sub/, so it has a directory row but no file totals.
  EXPECT_EQ(pages["top/"].find("Totals"), std::string::npos);
  EXPECT_NE(pages["top/"].find("<TD>Directory</TD><TD> </TD><TD> </TD>"), std::string::npos);
  EXPECT_EQ(pages["top/"].find("Back to"), std::string::npos);  // a top-level folder
  const DirEntity *top = nullptr;
  for (const DirEntity *node : list->nodes)
    if (node->name == "top") top = node;
  ASSERT_NE(top, nullptr);
  EXPECT_NE(pages["top/sub/"].find("Back to <A HREF='javascript:Xroot.ibLoad(" + std::to_string(top->id) +
                                   ");'>top</A><BR><BR>\n"),
            std::string::npos);
  std::string odd = pages["other's & <b>/"];
  EXPECT_NE(odd.find("<title>other&#39;s &amp; &lt;b&gt;&#47;</title>"), std::string::npos) << odd;
  EXPECT_NE(odd.find(">g.c</A>"), std::string::npos);
  freeDirEntities(list);
}

TEST_F(SiteTree, DataFiles) {
  SampleProject(*db).write();
  prepare();
  putProjData();
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  std::string ids;
  for (int i = 0; i < count; i++) ids += (i ? ":" : "") + std::to_string(qdbEntityId(files[i]));
  EXPECT_EQ(readFile(nav + "/projdata.js"), "var filesList = '" + ids + "'\n");

  EXPECT_EQ(genFileEntityTable(), 5);
  std::map<std::string, int> folders;
  std::string expected;
  std::vector<QdbEntity *> byId(files, files + count);
  std::sort(byId.begin(), byId.end(), [](QdbEntity *a, QdbEntity *b) { return qdbEntityId(a) < qdbEntityId(b); });
  for (QdbEntity *file : byId) {
    // The sequence is the file's index in the allocated array, while the lines of proj.data follow
    // the ids; hence the second, sorted array.
    int sequence = int(std::find(files, files + count, file) - files);
    EXPECT_EQ(fileEntitySequence(file), sequence);
    char *name = entityName(file);
    // For a name without a slash rfind gives npos, and npos + 1 wraps to 0, so the folder is the
    // empty string.
    std::string folder = std::string(name).substr(0, std::string(name).rfind('/') + 1);
    int position = findDirNameInList(file);
    if (folders.count(folder)) {
      EXPECT_EQ(folders[folder], position) << name;
    }
    // Together with the check above this makes positions and folders one to one: files of one
    // folder share a position, and two folders never do.
    for (const auto &[other, at] : folders) {
      if (other != folder) {
        EXPECT_NE(at, position) << name;
      }
    }
    folders[folder] = position;
    expected += fmt("%s=%d:%d:%d:0\n", escJsString(name).c_str(), qdbEntityId(file), position, sequence);
    memFree(name, "test");
  }
  memFree(files, "test");
  EXPECT_EQ(folders.size(), 4u);
  EXPECT_EQ(fileEntitySequence(nullptr), -1);
  EXPECT_EQ(findDirNameInList(nullptr), -1);

  setCgiBin(nullptr);
  setPublishDir("/pub/it's<x>");
  putSiteData(nav.c_str());
  EXPECT_EQ(readFile(nav + "/proj.data"), expected);
  std::string search = readFile(nav + "/netSearch.html");
  EXPECT_NE(search.find("ACTION='./fvSearch.pl' \n"), std::string::npos) << search;
  EXPECT_NE(search.find("NAME='publishdir' VALUE='&#47;pub&#47;it&#39;s&lt;x&gt;'>"), std::string::npos);
  EXPECT_NE(search.find(" if ((key == \"\\r\") || (key == \"\\n\") )\n {\n"), std::string::npos);
  setCgiBin("cgi'<");
  putCGISearch(nav.c_str());
  EXPECT_NE(readFile(nav + "/netSearch.html").find("ACTION='cgi&#39;&lt;/fvSearch.pl' \n"), std::string::npos);

  Html names("%s", (nav + "/names.js").c_str());
  putDirNamesJs(names);
  // The object is still alive when the file is read back, so its buffered text has to be written
  // out first.
  names.flush();
  std::string js = readFile(nav + "/names.js");
  EXPECT_EQ(js.rfind("var dirNames = new Array (4);\ndirNames[0] = \"", 0), 0u) << js;
  EXPECT_NE(js.find("it\\'s & <odd>/\"\n"), std::string::npos) << js;
}

TEST_F(SiteTree, FilesListEndsWithAColonWhenTheLastFileIsOfStandard) {
  open(2);
  std::string standard = db->path("std/standard.ads");
  qdb_pFileAdd(standard.c_str());
  qdb_pSetString(255, "Library", standard.c_str(), "Standard");
  db->begin();
  db->file("p.adb", "ada file");
  db->endFile();
  db->file("std/standard.ads", "ada file");
  db->endFile();
  db->end();
  prepare();
  putProjData();
  QdbEntity **files = nullptr;
  int count = 0;
  getAllocatedFileList(&files, &count);
  ASSERT_EQ(count, 2);
  // The expected text below depends on the Standard file being last: its id is left out, but the
  // colon after the file before it is already written.
  ASSERT_EQ(siteIsStandard(files[1]), 1) << "the file array's order";
  EXPECT_EQ(readFile(nav + "/projdata.js"), "var filesList = '" + std::to_string(qdbEntityId(files[0])) + ":'\n");
  memFree(files, "test");
  EXPECT_EQ(genFileEntityTable(), 1);
}

}  // namespace
