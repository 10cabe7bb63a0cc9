// The view registry as the project settings see it once the graph layer has
// handed it over at start: the views a site may draw, with the stored choices.
#include "qgraph/database_services.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mem.h"
#include "project/c_publisher_settings.h"
#include "project/graph_views.h"
#include "project/settings.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// Four views, one an Alias; the registry lists them by name.
const char *const kViews = R"(
Tree VIEW "Callby" { StartEntity: c function; StartRelation: c callby; Entity: c function; }
Decl VIEW "Declaration" { StartEntity: c function; }
Alias VIEW "Called From" { StartEntity: c function; AliasView: "Declaration"; }
Tree VIEW "Include" { StartEntity: c file; StartRelation: c include; Entity: c file; }
)";

class ProjectViews : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{3};
  void SetUp() override {
    home.write("c.cfg", kViews);
    ASSERT_EQ(home.reload(), 0);
    qgr_ServicesSupply();
  }
};

// The pairs as "name=selected" joined by ",".
std::string choices() {
  cProjGraphicsChoice *pairs = nullptr;
  int count = -1;
  cProjGetFvGraphicsChoices(&pairs, &count);
  std::string s;
  for (int i = 0; i < count; i++)
    s.append(i ? "," : "").append(std::string(pairs[i].name) + "=" + std::to_string(pairs[i].selected));
  memFree(pairs, "test");
  return s;
}

TEST_F(ProjectViews, EveryViewButTheAliases) {
  EXPECT_EQ(choices(), "Callby=1,Declaration=1,Include=1");
  const cProjGraphicsChoice chosen[] = {{"Callby", 1}, {"Include", 0}};
  cProjSetFvGraphicsChoices(chosen, 2);
  EXPECT_EQ(choices(), "Callby=1,Declaration=1,Include=0");
  ASSERT_EQ(qdb_pDbWrite(), 0);
  db.reopen();
  EXPECT_EQ(choices(), "Callby=1,Declaration=1,Include=0");
}

TEST_F(ProjectViews, NoViewsNoChoices) {
  home.write("c.cfg", "# no views\n");
  ASSERT_EQ(home.reload(), 0);
  EXPECT_EQ(choices(), "");
}

}  // namespace
