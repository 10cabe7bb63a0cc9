// The tree views of the shipped view files show one direction: in every tree, the children of a node
// are exactly the entities that the node's references of the view's relation kinds name (restricted
// to the view's entity kinds), each once. Checked for every tree view and every entity it starts at,
// on samples/calc analysed by qorc, on a generated C project and on a small Ada project written the
// way the Ada analyser writes one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/list.h"
#include "base/zothome.h"
#include "bench/project_generator.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"
#include "qgraph/diagram.h"
#include "qgraph/image_export.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"
#include "tests/base/test_support.h"
#include "tests/programs/qorc_program.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/recording_host.h"

namespace {

namespace fs = std::filesystem;

// What each tree view follows: its relation kinds and the kinds of the entities it shows.
struct TreeView {
  const char *view, *relations, *entities;
};

const std::vector<TreeView> kCTrees = {
    {"Invocation", "c call ~inactive", "c function"},
    {"Callby", "c callby ~inactive", "c function"},
    {"Include", "c include ~inactive", "c file"},
    {"Includeby", "c includeby ~inactive", "c file"},
    {"Base Classes", "c base", "c class, c struct"},
    {"Derived Classes", "c derive", "c class, c struct"},
    {"Data Members", "c define, c declare", "c member object"},
};

const std::vector<TreeView> kAdaTrees = {
    {"Invocation", "ada call", "ada function, ada procedure, ada entry"},
    {"Callby", "ada callby", "ada function, ada procedure, ada entry, ada task, ada package"},
    {"Declaration Tree", "ada declare", "ada ~unknown ~unresolved ~file"},
    {"Declared In", "ada declarein", "ada ~unknown ~unresolved ~file"},
    {"With", "ada with", "ada package, ada procedure, ada function, ada generic"},
    {"Withby", "ada withby", "ada package, ada procedure, ada function, ada generic"},
    {"Instantiations", "ada instance", "ada package, ada procedure, ada function"},
    {"Instantiated From", "ada instanceof", "ada generic"},
    {"Child Lib Units", "ada child libunit", "ada package, ada procedure, ada function, ada generic"},
    {"Parent Lib Units", "ada parent libunit", "ada package, ada procedure, ada function, ada generic"},
    {"Type Tree", "ada derive, ada subtype", "ada type"},
    {"Type Derived From", "ada derivefrom, ada subtypefrom", "ada type"},
};

fs::path buildHome() { return fs::path(QORVEX_BIN_DIR).parent_path().parent_path(); }

// Reads the build tree's view files for the open database.
void loadShippedViews() {
  zothomeSet(buildHome().c_str());
  configForgetLanguages();
  ASSERT_EQ(configLoadForLanguages(), 0) << configLoadError();
}

std::string name(QdbEntity *entity) { return qdbEntityNameLong(entity); }
// A name that tells entities of one name apart.
std::string named(QdbEntity *entity) { return name(entity) + "#" + std::to_string(qdbEntityId(entity)); }

// The entities the references of the view's kinds name, sorted.
std::vector<std::string> referenced(QdbEntity *entity, const TreeView &view) {
  QdbReference **refs = nullptr;
  qdbEntityRefsFilter(entity, view.relations, view.entities, 1, &refs);
  std::vector<std::string> names;
  for (QdbReference **r = refs; r && *r; r++) names.push_back(named(qdbReferenceEntity(*r)));
  qdbListReferenceFree(refs);
  std::sort(names.begin(), names.end());
  return names;
}

// The whole tree of the view at the entity.
Diagram *tree(const char *view, QdbEntity *entity) {
  Diagram *d = diagNew(viewlogConfigForEntity(viewlogLookup(view), entity), entity, nullptr, new RecordingHost, 0);
  if (!d) return nullptr;
  diagOptionSet(d, "Level", "All Levels");
  diagReload(d, 0);
  return d;
}

std::vector<std::string> children(TreeDiagNode *node) {
  std::vector<std::string> names;
  for (LsElement *e = node->relations->first; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (relation->from == node) names.push_back(named(relation->to->entity));
  }
  return names;
}

// Every node that was expanded (the first of its entity, and any other with children) has as its
// children the referenced entities, each once. Returns the number of trees checked.
int expectTreesFollowReferences(const std::vector<TreeView> &views) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  int trees = 0;
  for (const TreeView &view : views) {
    for (int32_t i = 0; i < count; i++) {
      ViewConfig *config = viewlogConfigForEntity(viewlogLookup(view.view), all[i]);
      int starts = 0;
      viewConfigTestEntity(config, all[i], &starts, nullptr);
      if (!starts) continue;
      Diagram *d = tree(view.view, all[i]);
      if (!d) {
        ADD_FAILURE() << view.view << " does not draw at " << name(all[i]);
        continue;
      }
      trees++;
      std::set<QdbEntity *> expanded;
      for (LsElement *e = d->tree->nodes->first; e; e = e->next) {
        auto *node = static_cast<TreeDiagNode *>(e->datum);
        std::vector<std::string> got = children(node);
        if (!expanded.insert(node->entity).second && got.empty()) continue;  // a leaf repeating an entity
        std::vector<std::string> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << view.view << " at " << name(all[i]) << ": a child twice below " << name(node->entity);
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(sorted, referenced(node->entity, view))
            << view.view << " at " << name(all[i]) << ", below " << name(node->entity);
      }
      diagListRemove(d);
    }
  }
  return trees;
}

// Every tree view the open database's languages load is one of the table's.
void expectEveryTreeViewListed(const std::vector<TreeView> &views) {
  LsList *list = viewlogList();
  for (LsElement *e = list->first; e; e = e->next) {
    auto *viewlog = static_cast<Viewlog *>(e->datum);
    ViewConfig *first = viewlogFirstConfig(viewlog);
    if (!first || first->kind != VIEW_TREE) continue;
    EXPECT_TRUE(std::any_of(views.begin(), views.end(),
                            [&](const TreeView &v) { return std::string(v.view) == viewlogName(viewlog); }))
        << viewlogName(viewlog);
  }
  lsDestroy(list);
}

// The children of the root of the view's tree at the entity, in creation order.
std::vector<std::string> below(const char *view, const char *entity) {
  std::vector<std::string> names;
  QdbEntity *root = dbEntity(entity);
  if (!root) {
    ADD_FAILURE() << "no " << entity;
    return names;
  }
  Diagram *d = tree(view, root);
  if (!d) {
    ADD_FAILURE() << view << " does not start at " << entity;
    return names;
  }
  for (LsElement *e = d->tree->root->relations->first; e; e = e->next) {
    auto *relation = static_cast<TreeDiagRelation *>(e->datum);
    if (relation->from == d->tree->root) names.push_back(qdbEntityName(relation->to->entity));
  }
  diagListRemove(d);
  return names;
}

class CalcTrees : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc"))
      fs::copy_file(entry.path(), dir.at(entry.path().filename().string()));
    ASSERT_EQ(qorc(dir.path(), {"calc", "-create", "-files", "@calc.lst"}).code, 0);
    qorvexStart(nullptr);
    ASSERT_EQ(qdbDbOpen(dir.at("calc.qdc").c_str()), 0);
    loadShippedViews();
  }
  void TearDown() override {
    diagListClear();
    qdbDbClose();
  }
  TempDir dir;
};

TEST_F(CalcTrees, EveryTreeShowsTheReferencesOfItsDirection) {
  expectEveryTreeViewListed(kCTrees);
  EXPECT_GT(expectTreesFollowReferences(kCTrees), 0);
}

TEST_F(CalcTrees, CalleesAndCallersOfAFunctionAreTwoTrees) {
  EXPECT_EQ(below("Invocation", "advance"), (std::vector<std::string>{"lexer_next"}));
  std::vector<std::string> callers = below("Callby", "advance");
  std::sort(callers.begin(), callers.end());
  EXPECT_EQ(callers, (std::vector<std::string>{"evaluate", "expr", "factor", "term"}));

  // The images the publisher draws differ too.
  QdbEntity *advance = dbEntity("advance");
  ASSERT_EQ(qgr_FileDraw("Invocation", advance, "Level=all", dir.at("inv.png").c_str(), 8000, 6000, 0, 1), QGR_OK);
  ASSERT_EQ(qgr_FileDraw("Callby", advance, "Level=all", dir.at("by.png").c_str(), 8000, 6000, 0, 1), QGR_OK);
  EXPECT_NE(readFile(dir.at("inv.png")), readFile(dir.at("by.png")));
}

TEST(GeneratedTrees, EveryTreeShowsTheReferencesOfItsDirection) {
  qorvexStart(nullptr);
  ProjectShape shape;
  shape.codeFiles = 6;
  shape.headers = 3;
  shape.functions = 48;
  shape.locals = 48;
  shape.globals = 12;
  shape.macros = 6;
  shape.types = 6;
  shape.fillerLines = 1;
  GeneratedProject project(shape);
  loadShippedViews();
  EXPECT_GT(expectTreesFollowReferences(kCTrees), 0);
  diagListClear();
}

// An Ada project with relations in every direction, and references of other kinds that no tree may show.
TEST(AdaTrees, EveryTreeShowsTheReferencesOfItsDirection) {
  qorvexStart(nullptr);
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = db.file("shapes.adb", "ada file");
  QdbWEntity *shapes = db.entity("shapes", "ada package");
  QdbWEntity *child = db.entity("shapes.draw", "ada package");
  QdbWEntity *main = db.entity("main", "ada procedure");
  QdbWEntity *area = db.entity("area", "ada function", shapes, "shapes.area");
  QdbWEntity *scale = db.entity("scale", "ada procedure", shapes, "shapes.scale");
  QdbWEntity *step = db.entity("step", "ada procedure", shapes, "shapes.step");
  QdbWEntity *worker = db.entity("worker", "ada task", shapes, "shapes.worker");
  QdbWEntity *list = db.entity("lists", "ada generic package");
  QdbWEntity *shapeList = db.entity("shape_lists", "ada package");
  QdbWEntity *base = db.entity("shape", "ada type", shapes, "shapes.shape");
  QdbWEntity *circle = db.entity("circle", "ada type", shapes, "shapes.circle");
  QdbWEntity *small = db.entity("small", "ada type", shapes, "shapes.small");
  QdbWEntity *count = db.entity("count", "ada object", shapes, "shapes.count");
  int line = 1;
  for (auto [from, to, kind] : std::vector<std::tuple<QdbWEntity *, QdbWEntity *, const char *>>{
           {file, shapes, "ada declare spec file"}, {shapes, area, "ada declare spec"},
           {shapes, scale, "ada declare spec"},     {shapes, step, "ada declare spec"},
           {shapes, worker, "ada declare spec"},    {shapes, base, "ada declare spec"},
           {shapes, circle, "ada declare spec"},    {shapes, small, "ada declare spec"},
           {shapes, count, "ada declare spec"},     {main, area, "ada call"},
           {main, scale, "ada call"},               {scale, area, "ada call"},
           {scale, step, "ada call"},               {step, scale, "ada call"},
           {step, step, "ada call"},                {worker, step, "ada call"},
           {main, count, "ada use"},                {scale, count, "ada set"},
           {child, shapes, "ada with spec"},        {main, shapes, "ada with body"},
           {main, child, "ada with body"},          {list, shapeList, "ada instance"},
           {shapes, child, "ada child libunit"},    {circle, base, "ada derivefrom"},
           {small, circle, "ada subtypefrom"},      {area, base, "ada typed"}})
    db.ref(from, to, kind, line++);
  db.endFile();
  db.end();
  loadShippedViews();
  expectEveryTreeViewListed(kAdaTrees);
  EXPECT_GT(expectTreesFollowReferences(kAdaTrees), 0);
  EXPECT_EQ(below("Invocation", "scale"), (std::vector<std::string>{"area", "step"}));
  EXPECT_EQ(below("Callby", "scale"), (std::vector<std::string>{"main", "step"}));
  diagListClear();
}

}  // namespace
