// The view registry: registry order, the definition for an entity, the start
// and content tests with skip relations and overrides (cycles included),
// Alias resolution and the name arrays.
#include "qgraph/view_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/view_options.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// The names mix upper and lower case so that the sorting can be checked. Alpha looks for calls and
// may pass through static functions that are used. Delta looks for callers, virtual ones included.
// Al has no content of its own and leads to Target at a called entity.
const char *const kViews = R"(
Tree VIEW "beta" { StartEntity: c function; }
Tree VIEW "Alpha" { StartEntity: c function; StartRelation: c call; SkipRelation: c use; SkipEntity: c function static; }
Tree VIEW "gamma" { OPTION "M" = "a" { StartEntity: c function; } }
Tree VIEW "Delta" { StartEntity: c member function; StartRelation: c callby; VirtualCallby: True; }
Alias VIEW "Al" { StartEntity: c function; AliasView: "Target"; Relation: c call; }
Tree VIEW "Target" { StartEntity: c function static; }
)";

class ViewRegistry : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{4};

  // Builds one small graph for all the views. The references are added between the file's
  // beginning and end, and the views are loaded last, once the database is complete.
  void SetUp() override {
    home.write("c.cfg", kViews);
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    auto fn = [&](const char *name, const char *kind) { return db.entity(name, kind); };
    QdbWEntity *main = fn("main", "c function"), *f = fn("f", "c function"), *lonely = fn("lonely", "c function");
    QdbWEntity *skipper = fn("skipper", "c function"), *helper = fn("helper", "c function static");
    QdbWEntity *cycler = fn("cycler", "c function"), *cyc1 = fn("cyc1", "c function static"),
               *cyc2 = fn("cyc2", "c function static");
    QdbWEntity *v1 = fn("v1", "c public member function virtual"), *v2 = fn("v2", "c public member function virtual");
    QdbWEntity *v3 = fn("v3", "c public member function virtual"), *v4 = fn("v4", "c public member function virtual");
    QdbWEntity *aliased = fn("aliased", "c function"), *plain = fn("plainf", "c function"),
               *stat = fn("statf", "c function static");
    fn("M", "c macro");
    db.ref(file, main, "c define", 1);
    db.ref(main, f, "c call", 2);
    // skipper calls nothing itself. It uses the static helper, which calls f, so Alpha has to step
    // over helper to find a call.
    db.ref(skipper, helper, "c use", 3);
    db.ref(helper, f, "c call", 4);
    // cycler leads into cyc1, which uses cyc2, which uses cyc1 again. No call is ever reached, so
    // a search that did not remember where it had been would not end.
    db.ref(cycler, cyc1, "c use", 5);
    db.ref(cyc1, cyc2, "c use", 6);
    db.ref(cyc2, cyc1, "c use", 7);
    // v1 and v2 override each other and nobody calls them. v3 overrides v4, which main calls
    // virtually, so v3 has a caller only by way of v4.
    db.ref(v1, v2, "c overrides", 8);
    db.ref(v2, v1, "c overrides", 9);
    db.ref(v3, v4, "c overrides", 10);
    db.ref(main, v4, "c call virtual", 11);
    // aliased calls plainf before statf. Target starts at static functions only, so resolving has
    // to pass over the first one.
    db.ref(aliased, plain, "c call", 12);
    db.ref(aliased, stat, "c call", 13);
    (void)lonely;
    db.endFile();
    db.end();
    ASSERT_EQ(home.reload(), 0) << configLoadError();
  }
};

// In plain character order "Delta" and "Target" would come before "beta", so the expected list
// shows that case is ignored.
TEST_F(ViewRegistry, ViewsAreListedInNameOrderWithoutCase) {
  std::vector<std::string> names;
  LsList *list = viewlogList();
  for (LsElement *e = list->first; e; e = e->next) names.emplace_back(viewlogName(static_cast<Viewlog *>(e->datum)));
  lsDestroy(list);
  EXPECT_EQ(names, (std::vector<std::string>{"Al", "Alpha", "beta", "Delta", "gamma", "Target"}));
  const char *const *texts = nullptr;
  const int *flags = nullptr;
  int count = 0;
  // The arrays follow the same order as the list and count from 0. They are not freed here.
  viewListGetNameStrs(&texts, &flags, &count);
  ASSERT_EQ(count, 6);
  EXPECT_STREQ(texts[0], "Al");
  EXPECT_EQ(flags[0], 0);  // only an Alias
  EXPECT_EQ(flags[1], 1);
  // viewlogOptions counts the views from 1, so with six views 6 is the last and both 0 and 7 give
  // null.
  EXPECT_NE(viewlogOptions(6), nullptr);
  EXPECT_EQ(viewlogOptions(7), nullptr);
  EXPECT_EQ(viewlogOptions(0), nullptr);
  EXPECT_EQ(viewlogLookup("ALPHA"), viewlogLookup("alpha"));
}

// The two answers are separate. An entity of the right kind starts a view even if there is nothing
// to show: "lonely" starts Alpha but has no content. For an Alias both depend on finding a target,
// so "lonely" does not even start Al.
TEST_F(ViewRegistry, StartAndContent) {
  struct Case {
    const char *view, *entity;
    int starts, content;
  } cases[] = {
      {"beta", "lonely", 1, 1},    // no start relation: content
      {"beta", "M", 0, 0},         // a macro is no start kind
      {"Alpha", "main", 1, 1},
      {"Alpha", "lonely", 1, 0},   // calls nothing
      {"Alpha", "skipper", 1, 1},  // uses a static function that calls
      {"Alpha", "cycler", 1, 0},   // skip relations in a cycle, no call: ends
      {"gamma", "main", 0, 0},     // start kinds only under an option
      {"Delta", "v1", 1, 0},       // overrides in a cycle, no virtual callby: ends
      {"Delta", "v3", 1, 1},       // overrides one that is called virtually
      {"Delta", "main", 0, 0},
      {"Al", "aliased", 1, 1},     // resolved to Target at statf
      {"Al", "lonely", 0, 0},      // calls nothing: no target
  };
  for (const Case &c : cases) {
    Viewlog *viewlog = viewlogLookup(c.view);
    ASSERT_NE(viewlog, nullptr) << c.view;
    ViewConfig *config = static_cast<ViewConfig *>(viewlog->configs->first->datum);
    // Neither answer can be -1, so an output left unwritten fails.
    int starts = -1, content = -1;
    viewConfigTestEntity(config, dbEntity(c.entity), &starts, &content);
    EXPECT_EQ(starts, c.starts) << c.view << " at " << c.entity;
    EXPECT_EQ(content, c.content) << c.view << " at " << c.entity;
  }
  // gamma has its start kinds under option value "a". That value is current, yet start kinds under
  // an option do not count when a definition is picked for an entity.
  EXPECT_EQ(viewlogConfigForEntity(viewlogLookup("gamma"), dbEntity("main")), nullptr);
  EXPECT_NE(viewlogConfigForEntity(viewlogLookup("gamma"), nullptr), nullptr);  // no entity: the first
}

TEST_F(ViewRegistry, AnAliasResolvesToTheFirstRelatedEntityWithADefinition) {
  ViewConfig *alias = viewlogConfigForEntity(viewlogLookup("Al"), dbEntity("aliased"));
  ASSERT_NE(alias, nullptr);
  QdbEntity *related = nullptr;
  // The alias's Relation is "c call". Its first entity, plainf, has no definition in Target, so
  // the answer is Target's definition together with statf, the entity it is to be opened at.
  ViewConfig *target = viewConfigAliasResolve(alias, dbEntity("aliased"), nullptr, &related);
  EXPECT_EQ(target, viewlogFirstConfig(viewlogLookup("Target")));
  EXPECT_EQ(related, dbEntity("statf"));
  EXPECT_EQ(viewConfigAliasResolve(alias, dbEntity("lonely"), nullptr, &related), nullptr);
  // The variable still held statf, so the null shows that a failed resolve clears it.
  EXPECT_EQ(related, nullptr);
}

// Both files define "Both", and ada.cfg is read first. The definition is chosen by the entity's
// kind: p fits the first and f the last. The macro fits neither, and then the answer is null, not
// the first definition.
TEST(ViewRegistryLanguages, EachEntityGetsTheDefinitionOfItsLanguage) {
  ViewHome home;
  home.write("ada.cfg", "Tree VIEW \"Both\" { StartEntity: ada procedure; }");
  home.write("c.cfg", "Tree VIEW \"Both\" { StartEntity: c function; }");
  DbFixture db(0, 1 | 2);
  db.begin();
  db.file("a.c", "c code file");
  db.entities({{"f", "c function"}, {"M", "c macro"}});
  db.endFile();
  db.file("p.adb", "ada file");
  db.entities({{"p", "ada procedure"}});
  db.endFile();
  db.end();
  ASSERT_EQ(home.reload(), 0);
  Viewlog *both = viewlogLookup("Both");
  ASSERT_EQ(lsCount(both->configs), 2);
  EXPECT_EQ(viewlogConfigForEntity(both, dbEntity("p")), both->configs->first->datum);
  EXPECT_EQ(viewlogConfigForEntity(both, dbEntity("f")), both->configs->last->datum);
  EXPECT_EQ(viewlogConfigForEntity(both, dbEntity("M")), nullptr);
}

// An empty registry is not reported by a count of 0: nothing is written, so callers must set their
// variables beforehand.
TEST(ViewRegistryEmpty, NoViewLeavesTheCallersValuesAlone) {
  ViewHome home;
  home.write("c.cfg", "# nothing\n");
  DbFixture db(3);
  ASSERT_EQ(home.reload(), 0);
  // The two addresses are only marks to be compared afterwards and must never be read through.
  const char *const *texts = reinterpret_cast<const char *const *>(1);
  const int *flags = reinterpret_cast<const int *>(2);
  int count = 7;
  viewListGetNameStrs(&texts, &flags, &count);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(reinterpret_cast<intptr_t>(texts), 1);
  EXPECT_EQ(viewlogOptions(1), nullptr);
}

}  // namespace
