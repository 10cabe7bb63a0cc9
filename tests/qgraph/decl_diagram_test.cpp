// Declaration diagrams through the diagram model: loading regions with
// their kind filters, graphic filters and "ExcludeSecondRelation", progress,
// an abort during a load, copies on another host, registration as the
// current layout, and the shipped "Declaration" view.
#include "qgraph/decl_diagram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/graphic_filters.h"
#include "qgraph/diagram.h"
#include "tests/qgraph/decl_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Hidden nodes are counted and leave their region present. That differs from nodes dropped by the
// view's own exclusions, which can leave a region absent.
TEST(DeclDiagram, GraphicFilterHidesANodeAndCountsIt) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; }").c_str(), {{"f"}, {"a"}, {"b"}},
                {{"a", "f"}, {"b", "f"}});
  // The set is never passed to the diagram, so it acts through shared state. It is enabled before
  // the diagram loads and switched off at the end, so that it does not reach other tests.
  GraphicFilterSet filters;
  filters.add(FILTER_LONG_NAME, "b", FILTER_HIDE_NODE);
  filters.setEnabled(1);
  Diagram *d = t.diagram("f");
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), Names{"a"});
  EXPECT_EQ(diagFilteredCount(d), 1);
  EXPECT_EQ(region(d, DECL_OUTER_LEFT).present, 1);
  filters.add(FILTER_LONG_NAME, "a", FILTER_HIDE_NODE);
  // The new filter takes effect with this load. The count starts afresh: it becomes 2, for a and
  // b, and not 3.
  diagReload(d, 0);
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), Names{});
  EXPECT_EQ(diagFilteredCount(d), 2);
  EXPECT_EQ(region(d, DECL_OUTER_LEFT).present, 1);  // present, though every node is hidden
  filters.setEnabled(0);
}

// f calls x, y and z; y calls w.
TEST(DeclDiagram, ExcludeSecondRelation) {
  struct Case {
    const char *filter;
    Names nodes;
  };
  // A node is dropped when it has a relation of the named kind itself. With "call" that is y,
  // which calls w, while x and z call nothing and stay.
  const Case cases[] = {
      {"", {"x", "y", "z"}},
      {"ExcludeSecondRelation: call;", {"x", "z"}},
      {"ExcludeSecondRelation: \"c call\";", {"x", "z"}},
      {"ExcludeSecondRelation: callby;", {}},                 // each is called by f
      {"ExcludeSecondRelation: nosuchkind;", {"x", "y", "z"}}, // names no kind: drops nothing
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.filter);
    // Each case needs its own fixture, because the filter is part of the view text.
    DeclFixture t(declView(std::string("SUBVIEW OuterRight { Relation: c call; ") + c.filter + " }").c_str(),
                  {{"f"}, {"x"}, {"y"}, {"z"}, {"w"}}, {{"f", "x"}, {"f", "y"}, {"f", "z"}, {"y", "w"}});
    Diagram *d = t.diagram("f");
    EXPECT_EQ(nodeNames(d, DECL_OUTER_RIGHT), c.nodes);
    // When the exclusion drops every node, the region is not present at all.
    EXPECT_EQ(region(d, DECL_OUTER_RIGHT).present, c.nodes.empty() ? 0 : 1);
  }
}

// f calls g (a function), s (a static function) and includes nothing; the entity kinds less exclusions.
TEST(DeclDiagram, EntityKindsLessTheirExclusions) {
  struct Case {
    const char *properties;
    Names nodes;
  };
  // ExcludeEntityList names another property that holds the kinds to leave out. In the fourth row
  // that property is not set, and the ExcludeEntity beside it is not used either, so the static s
  // stays. In the last row the excluded relation is the only one shown, which leaves nothing.
  const Case cases[] = {
      {"Entity: c function;", {"g", "s"}},
      {"Entity: c function; ExcludeEntity: c static;", {"g"}},
      {"Entity: c function; ExcludeEntityList: RoutinesExcludeEntity; RoutinesExcludeEntity: c static;", {"g"}},
      {"Entity: c function; ExcludeEntityList: RoutinesExcludeEntity; ExcludeEntity: c static;", {"g", "s"}},
      {"Entity: c function; ExcludeEntity: c function;", {}},
      {"Relation: c call; ExcludeRelation: c call;", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.properties);
    DeclFixture t(declView(std::string("SUBVIEW OuterRight { Relation: c call; ") + c.properties + " }").c_str(),
                  {{"f"}, {"g"}, {"s", "c function static"}}, {{"f", "g"}, {"f", "s"}});
    Diagram *d = t.diagram("f");
    EXPECT_EQ(nodeNames(d, DECL_OUTER_RIGHT), c.nodes);
  }
}

// f is called by c0 ... c199, shown left of it.
std::unique_ptr<DeclFixture> manyCallers() {
  // The lists below are given c_str() pointers into these names. Being static and filled just
  // once, the vector keeps those pointers valid after the function returns.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> made;
    for (int i = 0; i < 200; i++) made.push_back("c" + std::to_string(i));
    return made;
  }();
  std::vector<DeclEntity> entities{{"f"}};
  std::vector<DeclRef> refs;
  for (const std::string &name : names) {
    entities.push_back({name.c_str()});
    refs.push_back({name.c_str(), "f"});
  }
  return std::make_unique<DeclFixture>(declView("SUBVIEW OuterLeft { Relation: c callby; }").c_str(), entities, refs);
}

// An abort in the middle of a load must leave nothing half loaded, and the diagram stays empty
// through a later reload and relayout.
TEST(DeclDiagram, AbortDuringALoadLeavesItEmpty) {
  std::unique_ptr<DeclFixture> t = manyCallers();
  auto *host = new RecordingHost;
  // The final 0 makes the diagram without loading it. The host needs d as its abort target before
  // the first report, so the load has to wait for diagReload.
  Diagram *d = t->diagram("f", "Decl", host, 0);
  ASSERT_NE(d->decl, nullptr);
  host->abortTarget = d;
  host->abortAtReport = 2;
  diagReload(d, 0);
  EXPECT_EQ(diagAborted(d), 1);
  // Empty means no size, no central node, and no region that is present or holds a node.
  auto expectEmpty = [&] {
    EXPECT_EQ(sizeOf(d), std::make_pair(0, 0));
    EXPECT_EQ(d->decl->central, nullptr);
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
      EXPECT_EQ(region(d, i).present, 0) << i;
      EXPECT_EQ(nodeNames(d, i), Names{}) << i;
    }
  };
  expectEmpty();
  // The abort came at the second report and no third one followed, so the load stopped there and
  // no layout was reported.
  EXPECT_EQ(host->reports.size(), 2u);
  diagReload(d, 0);
  expectEmpty();
  diagRelayout(d);
  expectEmpty();
}

TEST(DeclDiagram, ProgressOfLoadAndLayout) {
  std::unique_ptr<DeclFixture> t = manyCallers();
  auto *host = new RecordingHost;
  // Loading and layout both run inside this call, so the host has every report when it returns.
  t->diagram("f", "Decl", host);
  ASSERT_FALSE(host->reports.empty());
  EXPECT_EQ(host->reports.front(), (std::pair<int, std::string>{1, "Load Graph"}));  // the central node of 100
  EXPECT_EQ(host->reports.back(), (std::pair<int, std::string>{100, "Layout Graph"}));
  int layoutReports = 0;
  // The comparison counts as 1 or 0, so this adds up the reports of the layout phase.
  for (auto &report : host->reports) layoutReports += report.second == "Layout Graph";
  EXPECT_EQ(layoutReports, 100);  // 200 nodes, a report every second one
}

// A copy has its own layout, built again from the same view and entity, so names, boxes and size
// must match the original's.
TEST(DeclDiagram, CopyLoadsAndLaysOutAfreshOnItsHost) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; }\nSUBVIEW OuterRight { Relation: c call; }").c_str(),
                {{"f"}, {"a"}, {"b"}, {"g"}}, {{"a", "f"}, {"b", "f"}, {"f", "g"}});
  Diagram *d = t.diagram("f");
  int gone = 0;
  // gone lets the test see the host being destroyed, which has to happen when the copy is removed,
  // without a delete here.
  auto *host = new RecordingHost(&gone);
  Diagram *copy = diagCopy(d, host, 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->decl, nullptr);
  EXPECT_NE(copy->decl, d->decl);
  // The layout must point back to the copy, not to the diagram it was copied from.
  EXPECT_EQ(copy->decl->diagram, copy);
  EXPECT_FALSE(host->reports.empty());  // it loaded and laid out on the new host
  for (int i = 0; i < DECL_REGION_COUNT; i++) {
    EXPECT_EQ(nodeNames(copy, i), nodeNames(d, i)) << i;
    EXPECT_EQ(nodeBoxes(copy, i), nodeBoxes(d, i)) << i;
  }
  EXPECT_EQ(centralBox(copy), centralBox(d));
  EXPECT_EQ(sizeOf(copy), sizeOf(d));
  // The original goes first, so the reads after it show that the copy does not depend on it.
  diagListRemove(d);
  EXPECT_EQ(nodeNames(copy, DECL_OUTER_LEFT), (Names{"a", "b"}));
  diagListRemove(copy);
  EXPECT_EQ(gone, 1);
}

TEST(DeclDiagram, LayoutOffLeavesItUnloadedUntilAReload) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; }").c_str(), {{"f"}, {"a"}}, {{"a", "f"}});
  // With the final 0 the layout object exists but holds nothing: no central node until a load.
  Diagram *d = t.diagram("f", "Decl", nullptr, 0);
  ASSERT_NE(d->decl, nullptr);
  EXPECT_EQ(d->decl->central, nullptr);
  diagRelayout(d);  // nothing loaded: an empty layout, no fault
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), Names{});
  // A reload loads and lays out even a diagram that was made with layout off.
  diagReload(d, 0);
  EXPECT_EQ(nodeNames(d, DECL_OUTER_LEFT), Names{"a"});
  EXPECT_STREQ(d->decl->title, "f");
}

TEST(DeclDiagram, HostsThatKeepTheCurrentLayoutRegisterIt) {
  DeclFixture t(declView("SUBVIEW OuterLeft { Relation: c callby; }").c_str(), {{"f"}, {"a"}}, {{"a", "f"}});
  // Counts are taken relative to this one, so layouts that were already registered do not matter.
  int before = decl_registryCount();
  Diagram *plain = t.diagram("f");
  EXPECT_EQ(decl_registryCount(), before);
  // The second argument 1 makes this a host that keeps the current layout. The plain diagram above
  // has no such host and is not registered.
  Diagram *kept = t.diagram("f", "Decl", new RecordingHost(nullptr, 1));
  EXPECT_EQ(decl_registryCurrent(), kept->decl);
  EXPECT_EQ(decl_registryCount(), before + 1);
  // What counts is the copy's host: the copy is registered although its original is not.
  Diagram *copy = diagCopy(plain, new RecordingHost(nullptr, 1), 0);
  EXPECT_EQ(decl_registryCurrent(), copy->decl);
  diagListRemove(copy);
  // Removing the current layout leaves none current; kept is still registered but does not take
  // its place.
  EXPECT_EQ(decl_registryCurrent(), nullptr);
  diagListRemove(kept);
  EXPECT_EQ(decl_registryCount(), before);
}

TEST(DeclDiagram, ShippedDeclarationView) {
  // Passing null instead of a view text leaves the shipped views in use. References without a kind
  // are calls, so a and b call f, and f calls g.
  DeclFixture t(nullptr, {{"h.h", "c header file"}, {"f"}, {"a"}, {"b"}, {"g"}, {"k"}},
                {{"decl.c", "h.h", "c include"},
                 {"decl.c", "f", "c define"},
                 {"decl.c", "k", "c define"},
                 {"a", "f"},
                 {"b", "f"},
                 {"f", "g"}});
  struct Case {
    const char *entity;
    std::vector<int> present;
  };
  const Case cases[] = {
      {"f", {DECL_OUTER_UPPER_CENTER, DECL_OUTER_LEFT, DECL_OUTER_RIGHT}},
      {"decl.c", {DECL_MIDDLE_RIGHT, DECL_LOWER_RIGHT}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.entity);
    Diagram *d = t.diagram(c.entity, "Declaration");
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->decl, nullptr);
    std::vector<int> present;
    // Regions are collected by rising index, so the expected lists have to be in that order too.
    for (int i = 0; i < DECL_REGION_COUNT; i++)
      if (region(d, i).present) present.push_back(i);
    EXPECT_EQ(present, c.present);
    EXPECT_GT(sizeOf(d).first, 0);
    EXPECT_GT(sizeOf(d).second, 0);
  }
  Diagram *f = t.diagram("f", "Declaration");
  EXPECT_EQ(nodeNames(f, DECL_OUTER_LEFT), (Names{"a", "b"}));
  EXPECT_EQ(nodeNames(f, DECL_OUTER_RIGHT), Names{"g"});
  EXPECT_STREQ(region(f, DECL_OUTER_LEFT).title, "Called By");
  Diagram *file = t.diagram("decl.c", "Declaration");
  // For a file the middle right region holds what it defines, f and k, and the lower right one
  // what it includes.
  EXPECT_EQ(nodeNames(file, DECL_MIDDLE_RIGHT), (Names{"f", "k"}));
  EXPECT_EQ(nodeNames(file, DECL_LOWER_RIGHT), Names{"h.h"});
}

TEST(DeclDiagram, RegionTable) {
  const char *names[] = {"OuterUpperLeft", "OuterUpperCenter", "OuterUpperRight", "OuterLeft", "OuterRight", "UpperLeft",
                         "UpperRight", "MiddleLeft", "MiddleRight", "LowerLeft", "LowerRight"};
  // Both arrays run parallel to names. The first five regions are the outer ones. The right flag
  // does not follow the names throughout: OuterUpperCenter has it, and among the inner regions
  // those called Left have it while those called Right do not.
  const int outer[] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, right[] = {0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0};
  for (int i = 0; i < DECL_REGION_COUNT; i++) {
    EXPECT_STREQ(decl_regionName(i), names[i]);
    EXPECT_EQ(decl_regionOuter(i), outer[i]) << i;
    EXPECT_EQ(decl_regionRight(i), right[i]) << i;
  }
  // One past the last region there is no name, and the answer is null.
  EXPECT_EQ(decl_regionName(DECL_REGION_COUNT), nullptr);
}

}  // namespace
