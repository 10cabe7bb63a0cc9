// The view catalogue as the project settings see it once the graph layer has
// handed it over: the views a site may draw, with the stored choices.
#include "qgraph/view_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "base/list.h"
#include "base/mem.h"
#include "project/c_publisher_settings.h"
#include "project/graph_views.h"
#include "qgraph/project_views.h"
#include "tests/qdb/db_fixture.h"

namespace {

class Catalogue : public ::testing::Test {
 protected:
  DbFixture db{3};
  void SetUp() override {
    static const ViewlogStandInView views[] = {
        {"Declaration", 2}, {"Callby", 3}, {"Called By", 1}, {"Include", 4}};
    viewlog_StandInSet(views, 4);
    qgrProjectViewsSupply();
  }
  void TearDown() override {
    viewlog_StandInSet(nullptr, 0);
    qdb_pViewCatalogueSet(nullptr);
  }
};

// The pairs as "name=selected" joined by ",".
std::string choices() {
  cProjGraphicsChoice *pairs = nullptr;
  int count = -1;
  cProjGetFvGraphicsChoices(&pairs, &count);
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(std::string(pairs[i].name) + "=" + std::to_string(pairs[i].selected));
  memFree(pairs, "test");
  return s;
}

TEST_F(Catalogue, EveryViewButTheAliases) {
  EXPECT_EQ(choices(), "Declaration=1,Callby=1,Include=1");
  // Declaration is not in this list and keeps its value of 1.
  const cProjGraphicsChoice chosen[] = {{"Callby", 1}, {"Include", 0}};
  cProjSetFvGraphicsChoices(chosen, 2);
  EXPECT_EQ(choices(), "Declaration=1,Callby=1,Include=0");
  db.reopen();
  EXPECT_EQ(choices(), "Declaration=1,Callby=1,Include=1");  // not written
  cProjSetFvGraphicsChoices(chosen, 2);
  ASSERT_EQ(qdb_pDbWrite(), 0);
  db.reopen();
  EXPECT_EQ(choices(), "Declaration=1,Callby=1,Include=0");
}

TEST_F(Catalogue, TheStandInsOperations) {
  LsList *views = viewlogList();
  ASSERT_EQ(lsCount(views), 4);
  // Positions count from 1, so 3 is "Called By", which this list contains although choices()
  // leaves it out.
  auto *alias = static_cast<ViewLog *>(lsGetData(views, 3));
  ViewConfig *first = viewlogConfigForEntity(alias, nullptr);
  EXPECT_EQ(viewConfigKind(first), 1);
  EXPECT_STREQ(viewConfigName(first), "Called By");
  lsDestroy(views);
  // Both accessors accept a null configuration.
  EXPECT_EQ(viewConfigKind(nullptr), 0);
  EXPECT_EQ(viewConfigName(nullptr), nullptr);
  viewlog_StandInSet(nullptr, 0);
  views = viewlogList();
  EXPECT_EQ(lsCount(views), 0);
  lsDestroy(views);
  EXPECT_EQ(choices(), "");
}

}  // namespace
