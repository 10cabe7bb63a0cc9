// Every page the site's base writers make, for the sample C++ project and an
// Ada 95 project: the HTML check is clean, and every line anchor and page
// that a link names exists (the entity pages that Xroot.ibLoad loads are not
// written by these writers).
#include <filesystem>

#include "qdb/index/writer.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_checks.h"
#include "tests/publish/site_fixture.h"

namespace {

class SitePagesCheck : public SiteTest {
 protected:
  void writeAll() {
    prepare();
    for (const char *support : {"root.js", "clientSniffer.js", "ZOT_Logo.gif", "fvSearch.pl"})
      writeFile(nav + "/" + support, "");
    ASSERT_EQ(putSourceStyles(), 0);
    putOptionsJs(nav.c_str());
    putAboutPage(nav.c_str());
    QdbEntity **files = nullptr;
    int count = 0;
    getAllocatedFileList(&files, &count);
    for (int i = 0; i < count; i++) EXPECT_EQ(putSourcePage(files[i]), 0);
    memFree(files, "test");
    DirList *tree = nullptr;
    buildProjectDirList(&tree, nullptr);
    ASSERT_EQ(createHTMLSubDirs(nav.c_str(), dirEntityMaxId()), 0);
    putDirContents(tree);
    freeDirEntities(tree);
    putProjData();
    genFileEntityTable();
    putSiteData(nav.c_str());
  }

  void check() {
    EXPECT_EQ(site_checks::xmllintMessages(nav), std::vector<std::string>{});
    std::vector<std::string> dead;
    for (const std::string &link : site_checks::deadLinks(out))
      if (link.find("Xroot.ibLoad") == std::string::npos) dead.push_back(link);
    EXPECT_EQ(dead, std::vector<std::string>{});
  }
};

TEST_F(SitePagesCheck, SampleProject) {
  SampleProject(*db).write();
  writeAll();
  check();
  EXPECT_EQ(site_checks::pages(nav).size(), 5u + 4u + 2u);  // sources, folders, about and search pages
}

TEST_F(SitePagesCheck, AdaProject) {
  open(2);
  writeAdaSample(*db);
  writeAll();
  check();
  std::string page = readFile(nav + "/html0/s" + std::to_string(qdbEntityId(dbEntity("p.ads", "ada file"))) + ".html");
  EXPECT_NE(page.find("<font class=cm>-- it&#39;s &lt;q&gt;</font>"), std::string::npos) << page;
}

}  // namespace
