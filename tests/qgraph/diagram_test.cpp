// The diagram model: the host's counting of work, diagrams of Tree and Alias
// views with the host owned on every path, the diagram's own options, copies
// on another host and the live list.
#include "qgraph/diagram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qgraph/tree_diagram.h"
#include "qgraph/view_registry.h"
#include "tests/qgraph/tree_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Takes an array that ends in a null pointer. A null array gives an empty result, so the tests
// need not tell "no array" from "no entries".
Texts texts(const char *const *array) {
  Texts out;
  for (int i = 0; array && array[i]; i++) out.emplace_back(array[i]);
  return out;
}

TEST(DiagHostCounting, TotalsStepsAndReports) {
  struct Case {
    const char *name;
    std::function<void(DiagHost &)> setUp;
    int ticks;
    int total, step, count;
    // The first value of every report in order. It is -1 when the host counts without a total,
    // since no percentage can be worked out then.
    std::vector<int> percents;
  };
  // The step sets how often Tick reports. With step 2, five ticks report after the second and the
  // fourth, giving two entries while the count reaches 5. Past the total the percentage stays at
  // 100 though the count goes on: 4 of 2 still reports 100. A step of -1 stops the counting too,
  // so three ticks leave the count at 0.
  const Case cases[] = {
      {"no total given", [](DiagHost &h) { h.SetTotal(0); }, 0, 1, 1, 0, {}},
      {"250 units", [](DiagHost &h) { h.SetTotal(250); }, 0, 250, 2, 0, {}},
      {"50000 units", [](DiagHost &h) { h.SetTotal(50000); }, 0, 50000, 100, 0, {}},
      {"a pass of 4", [](DiagHost &h) { h.SetTotal(4); }, 4, 4, 1, 4, {25, 50, 75, 100}},
      {"without a total", [](DiagHost &h) { h.Reset(1); }, 3, 0, 1, 3, {-1, -1, -1}},
      {"every second unit", [](DiagHost &h) { h.Reset(2); }, 5, 0, 2, 5, {-1, -1}},
      {"count passes the total", [](DiagHost &h) { h.SetTotal(2); }, 4, 4, 1, 4, {50, 100, 100, 100}},
      {"switched off", [](DiagHost &h) { h.Reset(-1); }, 3, 0, -1, 0, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHost host;
    // The text is set before the case's SetTotal or Reset, so the reports also show that neither
    // of them drops it.
    host.SetText("Work");
    c.setUp(host);
    for (int i = 0; i < c.ticks; i++) host.Tick();
    EXPECT_EQ(host.total, c.total);
    EXPECT_EQ(host.step, c.step);
    EXPECT_EQ(host.count, c.count);
    std::vector<int> percents;
    for (auto &report : host.reports) {
      percents.push_back(report.first);
      EXPECT_EQ(report.second, "Work");
    }
    EXPECT_EQ(percents, c.percents);
  }
}

// main calls the macro m, then g; g calls h.
const char *const kViews =
    "OPTION \"Spacing\" [Relayout] = \"Narrow\";\n"
    "OPTION \"Spacing\" [Relayout] = \"Wide\";\n"
    "OPTION \"Shade\" [Redraw] = \"Light\";\n"
    "OPTION \"Shade\" [Redraw] = \"Dark\";\n"
    "OPTION \"Level\" = \"All Levels\" { Level: 0; }\n"
    "OPTION \"Level\" = \"1 Level\" { Level: 1; }\n"
    "OPTION \"Scale\" = \"10pt\";\n"
    "OPTION \"Scale\" = \"12pt\";\n"
    "OPTION \"Secret\" [Hidden] = \"A\";\n"
    "OPTION \"Secret\" [Hidden] = \"B\";\n"
    "OPTION \"Layout\" = \"NonCrossing\" { Layout: NonCrossing; }\n"
    "Tree VIEW \"Target\" { StartEntity: c function; Relation: c call; Entity: c function, c macro; }\n"
    "Alias VIEW \"Jump\" { StartEntity: c function; AliasView: \"Target\"; Relation: c call; }\n"
    "Alias VIEW \"Nowhere\" { StartEntity: c function; AliasView: \"Missing\"; Relation: c call; }\n"
    "Alias VIEW \"Loop\" { StartEntity: c function; AliasView: \"Loop\"; Relation: c call; }\n";

// Small call graph and view set shared by the tests below. The live list owns the diagrams, and
// TearDown clears it before the members db and home are destroyed, so no diagram outlives the
// entities and views it points to.
class DiagramModel : public ::testing::Test {
 protected:
  // The view definitions name entity kinds, so they are reloaded last, once the database is
  // complete and kindSignalDbOpen has announced it. A failed reload ends the test here through the
  // ASSERT.
  void SetUp() override {
    home.write("c.cfg", kViews);
    db.begin();
    db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *m = db.entity("m", "c macro");
    QdbWEntity *g = db.entity("g", "c function");
    QdbWEntity *h = db.entity("h", "c function");
    QdbWEntity *r = db.entity("r", "c function");
    db.ref(main, m, "c call", 1);
    db.ref(main, g, "c call", 2);
    db.ref(g, h, "c call", 3);
    // The call of r to itself gives the "Loop" view a callee to follow, which leads back to the
    // same view at the same entity.
    db.ref(r, r, "c call", 4);
    db.endFile();
    db.end();
    kindSignalDbOpen();
    ASSERT_EQ(home.reload(), 0);
  }
  void TearDown() override { diagListClear(); }

  // The new host goes over to diagNew, which destroys it even when no diagram results, so callers
  // delete neither host nor diagram. The counter behind destructions must outlive the diagram,
  // because the host reports its end there. With layout 0 the tree stays unbuilt until a reload.
  Diagram *make(const char *view, const char *entity, int *destructions, int layout = 1, int keepsCurrent = 0) {
    QdbEntity *e = dbEntity(entity);
    return diagNew(viewlogConfigForEntity(viewlogLookup(view), e), e, nullptr,
                   new RecordingHost(destructions, keepsCurrent), layout);
  }

  ViewHome home;
  DbFixture db{3};
};

// An alias follows its relation from the entity and draws the target view at the first callee that
// has a definition of it. From main the callees are m and g; "Target" starts at functions, so the
// macro m is passed over and g is drawn.
TEST_F(DiagramModel, AliasGivesTheTargetViewsDiagramOrNone) {
  struct Case {
    const char *view, *entity;
    const char *target;  // null: no diagram
    const char *drawnFor;
  };
  const Case cases[] = {
      {"Jump", "main", "Target", "g"},  // m has no Target definition, g has
      {"Jump", "h", nullptr, nullptr},  // h calls nothing
      {"Nowhere", "main", nullptr, nullptr},
      {"Loop", "r", nullptr, nullptr},  // an alias that leads back to itself
      {"Target", "g", "Target", "g"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.view) + " at " + c.entity);
    int destructions = 0;
    Diagram *d = make(c.view, c.entity, &destructions);
    if (!c.target) {
      EXPECT_EQ(d, nullptr);
      // The host is already destroyed when diagNew returns null; deleting it again in the caller
      // would be a double delete.
      EXPECT_EQ(destructions, 1);
      EXPECT_EQ(diagListCount(), 0);
      continue;
    }
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(viewConfigName(d->view), c.target);
    EXPECT_EQ(d->kind, VIEW_TREE);
    EXPECT_EQ(d->entity, dbEntity(c.drawnFor));
    EXPECT_EQ(nodeName(d->tree->root), c.drawnFor);
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(diagListCount(), 1);
    // Removal destroys the diagram together with its host, so everything about d has to be checked
    // before this call.
    diagListRemove(d);
    EXPECT_EQ(destructions, 1);
  }
}

// A null view still gives a diagram, with kind 0 and no tree, so the operations below must cope
// with the missing tree.
TEST_F(DiagramModel, WithoutAViewThereIsNoLayout) {
  int destructions = 0;
  Diagram *d = diagNew(nullptr, dbEntity("main"), nullptr, new RecordingHost(&destructions), 1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, 0);
  EXPECT_EQ(d->tree, nullptr);
  diagRelayout(d);
  diagReload(d, 0);
  diagAbort(d);
  EXPECT_EQ(diagAborted(d), 0);
  // Both start at -1, so outputs left unwritten would add up to -2 and fail the check for 0.
  int width = -1, height = -1;
  diagSize(d, &width, &height);
  EXPECT_EQ(width + height, 0);
  diagListRemove(d);
  EXPECT_EQ(destructions, 1);
}

// The rows run in order on one diagram: the two refused "Level" rows rely on the third row having
// set "1 Level".
TEST_F(DiagramModel, OptionSetAnswersTheUpdateLevel) {
  int destructions = 0;
  Diagram *d = make("Target", "main", &destructions);
  struct Case {
    const char *name, *value;
    // What the caller has to do next: 0 nothing changed, 1 for a Redraw option, 2 for a Relayout
    // option, 3 for one with neither flag, whose tree must be reloaded. Names and values match in
    // any case, but the view's spelling is stored, so "wide" becomes "Wide".
    int result;
    const char *after;  // the option's value afterwards
  };
  const Case cases[] = {
      {"Shade", "Dark", 1, "Dark"},
      {"spacing", "wide", 2, "Wide"},
      {"Level", "1 Level", 3, "1 Level"},
      {"Level", "1 LEVEL", 0, "1 Level"},  // the current value
      {"Level", "7 Levels", 0, "1 Level"}, // not allowed
      {"Colour", "Red", 0, nullptr},       // no such option
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    EXPECT_EQ(diagOptionSet(d, c.name, c.value), c.result);
    const char *after = diagOptionValue(d, c.name);
    // A std::string must not be made from a null pointer, so a missing option is compared as
    // "none".
    EXPECT_EQ(after ? std::string(after) : "none", c.after ? c.after : "none");
  }
  // A null diagram answers 1, not the 0 that an unknown option gives.
  EXPECT_EQ(diagOptionSet(nullptr, "Level", "1 Level"), 1);
  EXPECT_EQ(diagOptionValue(nullptr, "Level"), nullptr);
  // The 1 comes from the block of the chosen value, "1 Level" { Level: 1; }, not from its text.
  EXPECT_EQ(diagPropertyInt(d, "Level"), 1);
  EXPECT_EQ(diagPropertyInt(d, "DrawBorder"), 10);
  EXPECT_EQ(diagPropertyInt(d, "Title"), 0);  // a text
  EXPECT_EQ(diagPropertyInt(nullptr, "Level"), 0);
}

TEST_F(DiagramModel, OptionNamesAndValues) {
  int destructions = 0;
  Diagram *d = make("Target", "main", &destructions);
  // Names come sorted, not in the order of the view's statements, where "Spacing" stands first.
  // The second argument adds "Scale"; the hidden "Secret" is in neither list.
  EXPECT_EQ(texts(diagOptionNames(d, 0)), (Texts{"Layout", "Level", "Shade", "Spacing"}));
  EXPECT_EQ(texts(diagOptionNames(d, 1)), (Texts{"Layout", "Level", "Scale", "Shade", "Spacing"}));
  EXPECT_EQ(texts(diagOptionNames(nullptr, 1)), Texts{});
  // Values, unlike names, keep the order of their statements.
  EXPECT_EQ(texts(diagOptionValues(d, "level")), (Texts{"All Levels", "1 Level"}));
  EXPECT_EQ(texts(diagOptionValues(d, "Colour")), Texts{});
  EXPECT_EQ(texts(diagOptionValues(nullptr, "Level")), Texts{});
}

// Every node with its entity, depth, level, shape, expand state and dispatch kind.
Texts nodeRecords(Diagram *d) {
  Texts out;
  // Records follow the node list, so comparing two diagrams also compares the order of their
  // nodes.
  for (LsElement *e = d->tree->nodes->first; e; e = e->next) {
    auto *n = static_cast<TreeDiagNode *>(e->datum);
    out.push_back(nodeName(n) + " " + std::to_string(n->depth) + " " + std::to_string(n->level) + " " +
                  std::to_string(n->shape) + " " + std::to_string(n->expandState) + " " +
                  std::to_string(n->dispatchKind));
  }
  return out;
}

TEST_F(DiagramModel, CopyKeepsNodesAndRelationsWithoutReports) {
  int destructions = 0;
  Diagram *d = make("Target", "main", &destructions);
  diagOptionSet(d, "Level", "1 Level");
  // Setting the level does not rebuild the tree; the reload does. With level 1 main and its
  // callees m and g remain, and h, one call further, is left out.
  diagReload(d, 0);
  auto *host = new RecordingHost(&destructions);
  Diagram *copy = diagCopy(d, host, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->tree, d->tree);
  EXPECT_EQ(copy->host, host);
  EXPECT_EQ(nodeRecords(copy), nodeRecords(d));
  // The expand state is the fifth field: main is 1 with its callees shown, m is 0 as it calls
  // nothing, and g is 2 because its callee h was cut off.
  EXPECT_EQ(nodeRecords(copy), (Texts{"main 1 1 7 1 0", "m 2 2 7 0 0", "g 2 2 7 2 0"}));
  EXPECT_EQ(relationLines(copy), relationLines(d));
  EXPECT_EQ(nodeName(copy->tree->root), "main");
  EXPECT_EQ(copy->tree->filteredCount, d->tree->filteredCount);
  // Copying takes the finished tree over and does no counted work, so the new host hears nothing.
  EXPECT_TRUE(host->reports.empty());
  EXPECT_STREQ(diagOptionValue(copy, "Level"), "1 Level");
  EXPECT_EQ(diagListCount(), 2);
  diagListRemove(d);
  EXPECT_EQ(nodeRecords(copy).size(), 3u);  // the copy stands alone
}

TEST_F(DiagramModel, LiveListRemovesAndClears) {
  int destructions = 0;
  // The last argument makes this host keep its layout current, which the registry check below
  // relies on. The three hosts of this test share one counter: it stands at 1 after the first
  // removal and at 3 after the clear.
  Diagram *first = make("Target", "main", &destructions, 1, 1);
  EXPECT_EQ(tree_registryCurrent(), first->tree);
  Diagram *second = make("Target", "g", &destructions, 0);
  EXPECT_EQ(tree_registryCurrent(), first->tree);  // its host keeps no current layout
  EXPECT_EQ(second->tree->root, nullptr);          // not built until reloaded
  // The result can be dropped because the live list holds the copy and diagListClear destroys it.
  diagCopy(first, new RecordingHost(&destructions), 1);
  EXPECT_EQ(diagListCount(), 3);
  diagListRemove(first);
  // Removing the diagram whose tree is current also empties the registry, which would otherwise
  // keep a pointer to a destroyed tree.
  EXPECT_EQ(tree_registryCurrent(), nullptr);
  EXPECT_EQ(destructions, 1);
  diagListRemove(first);  // no longer in the list
  diagListRemove(nullptr);
  EXPECT_EQ(destructions, 1);
  EXPECT_EQ(diagListCount(), 2);
  diagListClear();
  EXPECT_EQ(destructions, 3);
  EXPECT_EQ(diagListCount(), 0);
  // Clearing an empty list must do nothing, since TearDown clears once more after this.
  diagListClear();
}

}  // namespace
