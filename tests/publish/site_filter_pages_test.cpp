// Filter pages of the site against hand-made filters: the pages every site
// has, empty filters, the files-tree filter, entities without a page, and
// titles that are no file name.
#include <filesystem>

#include "publish/site/filter_pages.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_browse_double.h"
#include "tests/publish/site_fixture.h"

namespace {

// Tests write the sample project and call prepare() first, since nav, on which the page paths
// rest, is set there. Filters are registered on the browse double before writePages(), and page()
// then reads back what was written.
class SiteFilterPages : public SiteBrowseTest {
 protected:
  // Set at the end of writePages(), so a test that puts something in the way beforehand has to
  // build its path from nav. It ends in a slash because page() appends the bare file name.
  std::string filters;

  // The filter pages of the sample project's site entity set and folder tree.
  void writePages() {
    QdbEntity **set = nullptr;
    int count = 0;
    siteEntityList(&set, &count);
    DirList *tree = nullptr;
    buildProjectDirList(&tree, nullptr);
    // Constructing the object is all it takes to write the pages. The tree and the set are freed
    // while it is still in scope, so its destructor must not touch them.
    FilterPages pages(tree, set, count);
    freeDirEntities(tree);
    qdbListEntityFree(set);
    filters = nav + "/filters/";
  }

  // Takes the name as it is on disk, "All entities.html", not the escaped form
  // "All%20entities.html" that the selector holds.
  std::string page(const std::string &name) { return readFile(filters + name); }
  // The id as decimal text, the way it appears inside the ibLoad() links. The sample project must
  // be written first, because the name is looked up in the database.
  static std::string id(const char *name) { return std::to_string(qdbEntityId(dbEntity(name))); }
};

TEST_F(SiteFilterPages, NoFilters) {
  SampleProject(*db).write();
  prepare();
  writePages();
  std::string frames = page("frames.html");
  EXPECT_NE(frames.find("</head>\n\n<frameset rows='30,*' frameborder='no' onLoad=Xroot.filterFramesOnLoad(this)>\n"
                        "  <frame name='fltrSelect' scrolling='no' noresize src='select.html' marginheight=0 "
                        "marginwidth=0>\n  <frame name='fltrList' scrolling='auto' noresize src='../blank.html' "
                        "marginheight=0 marginwidth=5>\n</frameset>\n</html>\n"),
            std::string::npos)
      << frames;
  // The frameset stands where a body would be, so a closing body tag here would be out of place.
  EXPECT_EQ(frames.find("</body>"), std::string::npos);
  std::string select = page("select.html");
  // Without any filter the selector still offers the page of all entities. The value is escaped as
  // a URL, the label is not.
  EXPECT_NE(select.find("          <select name='filter' onChange='Xroot.filterSelectorOnChange(parent)' "
                        "style='width:100%'>\n            <option value='All%20entities.html'>All entities</option>\n"
                        "         </select>\n"),
            std::string::npos)
      << select;
  std::string all = page("All entities.html");
  EXPECT_NE(all.find("<body bgcolor=#ffffff onLoad='Xroot.filterListOnLoad(parent,id)'>\n<table width=95%>"),
            std::string::npos)
      << all;
  // Sorted by short name without case: a&b, b_main ... and no local object.
  size_t ab = all.find("<a href='javascript:Xroot.ibLoad(" + id("a&b") + ");'>a&amp;b</a><br>\n");
  size_t main = all.find(">b_main</a><br>\n");
  EXPECT_NE(ab, std::string::npos) << all;
  EXPECT_LT(ab, main);
  EXPECT_EQ(all.find(">count</a>"), std::string::npos);
  // The onLoad handler passes the script variable id. It runs after the page has loaded, so
  // setting id below the table is early enough.
  EXPECT_NE(all.find("</table>\n\n<script language='JavaScript'>\n  id = "), std::string::npos) << all;
}

TEST_F(SiteFilterPages, FiltersAndTheirPages) {
  SampleProject(*db).write();
  prepare();
  // The apostrophe and the angle brackets test the escaping of the project name in the tree page's
  // script.
  setProjectName("it's <p>");
  BrowseDouble &d = browseDouble();
  // Deliberately not in alphabetical order: the page has to keep the order given here.
  d.filter("Functions", {dbEntity("operator<"), dbEntity("count"), dbEntity("b_main")});
  d.filter("Nothing <here>", {});
  d.filter("Files Tree", {dbEntity("a.c")}, FILTER_LAYOUT_FILES_TREE);
  d.filter("a/../../b", {dbEntity("q")});
  writePages();

  std::string select = page("select.html");
  // The first filter is the selected one; the others leave that word empty, hence their two
  // spaces. In "a/../../b" the three slashes become underscores in the value and &#47; in the
  // label, while the dots stay.
  EXPECT_NE(select.find("         <option selected value='Functions.html'>Functions</option>\n"
                        "         <option  value='Nothing%20%3Chere%3E.html'>Nothing &lt;here&gt;</option>\n"
                        "         <option  value='Files%20Tree.html'>Files Tree</option>\n"
                        "         <option  value='a_.._.._b.html'>a&#47;..&#47;..&#47;b</option>\n"),
            std::string::npos)
      << select;

  std::string functions = page("Functions.html");
  // count is a local object without a page, so its name stands there without a link.
  EXPECT_NE(functions.find("   <a href='javascript:Xroot.ibLoad(" + id("operator<") + ");'>operator&lt;</a><br>\n"
                           "   count<br>\n"
                           "   <a href='javascript:Xroot.ibLoad(" + id("b_main") + ");'>b_main</a><br>\n\n"),
            std::string::npos)
      << functions;
  // The starting id is that of operator<, the first entity of the filter.
  EXPECT_NE(functions.find("</html>\n<script language='JavaScript'>\n  id = " + id("operator<") + ";\n</script>\n"),
            std::string::npos)
      << functions;

  // Angle brackets stay as they are in the file name and are escaped only in the page's text.
  std::string nothing = page("Nothing <here>.html");
  EXPECT_NE(nothing.find("        No Nothing &lt;here&gt;\n"), std::string::npos) << nothing;

  std::string tree = page("Files Tree.html");
  // The name sits in a single-quoted script string, so its apostrophe is written as &#39; and
  // cannot end the string.
  EXPECT_NE(tree.find("foldersTree=gFld('Project <i>it&#39;s &lt;p&gt;<\\/i>');\n"
                      "foldersTree.treeID = '99999999';\nfoldersTree.xID = 'X0';\ncounterI--;\n"),
            std::string::npos)
      << tree;
  EXPECT_NE(tree.find("insDocX(ent_"), std::string::npos) << tree;
  // Here the link is inside a double-quoted script string, with its own apostrophes written as \'
  // and the closing tag as <\/a>.
  EXPECT_NE(tree.find(",gLnk(\"S\",\"<a href=\\'javascript:Xroot.ibLoad(" + id("a.c") + ");\\'>a.c<\\/a>\",\"\"));"),
            std::string::npos)
      << tree;
  EXPECT_NE(tree.find("=insFldX(foldersTree,gFld(\"<a href=\\'javascript:Xroot.ibLoad("), std::string::npos) << tree;
  EXPECT_NE(tree.find(">it&#39;s &amp; &lt;odd&gt;<\\/a>\",\"\"));"), std::string::npos) << tree;
  EXPECT_NE(tree.find("<body bgcolor=#ffffff topmargin=16 marginheight=16 onLoad='Xroot.filterListOnLoad(parent,id)'>"),
            std::string::npos);

  // The title with '/' and ".." writes its page inside filters/.
  EXPECT_TRUE(std::filesystem::is_regular_file(filters + "a_.._.._b.html"));
  // Used unchanged, the title would give filters/a/../../b.html, which resolves to b.html directly
  // under nav.
  EXPECT_FALSE(std::filesystem::exists(nav + "/b.html"));
  EXPECT_FALSE(std::filesystem::exists(out + "/b.html"));
}

TEST_F(SiteFilterPages, PageThatCannotBeMadeEndsTheFilters) {
  SampleProject(*db).write();
  prepare();
  BrowseDouble &d = browseDouble();
  d.filter("First", {dbEntity("b_main")});
  d.filter("Second", {dbEntity("b_main")});
  std::filesystem::create_directories(nav + "/filters/First.html");  // a folder where the page goes
  // The error goes to standard output and not to the site callback, so it has to be captured.
  // writePages() also sets filters in here, for the check on Second.html.
  std::string printed = capturedStdout([&] { writePages(); });
  EXPECT_NE(printed.find("unable to open file " + nav + "/filters/First.html\n"), std::string::npos) << printed;
  EXPECT_FALSE(std::filesystem::exists(filters + "Second.html"));
  // Only the opening text reached the callback.
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"writing filters"});
}

TEST_F(SiteFilterPages, PageOnAFullDiskEndsTheFilters) {
  SampleProject(*db).write();
  prepare();
  BrowseDouble &d = browseDouble();
  d.filter("First", {dbEntity("b_main")});
  d.filter("Second", {dbEntity("b_main")});
  // The folder must exist before the link, as create_symlink makes no parent folders.
  std::filesystem::create_directories(nav + "/filters");
  std::filesystem::create_symlink("/dev/full", nav + "/filters/First.html");  // every write fails
  std::string printed = capturedStdout([&] { writePages(); });
  // Opening the page succeeds in this case and writing fails, so the message differs from the one
  // for a blocked path and carries the system's reason.
  EXPECT_NE(printed.find("unable to write file " + nav + "/filters/First.html: No space left on device\n"),
            std::string::npos)
      << printed;
  EXPECT_FALSE(std::filesystem::exists(filters + "Second.html"));
}

}  // namespace
