// The ordering's graph over small projects given as the lists a pre-scan yields:
// links, fallbacks, duplicates, cycles, levels and what an update returns.
#include "ada/front/order_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/front/host_messages.h"

namespace {

using Texts = std::vector<std::string>;

Texts messages;
// Joins code, file and text with colons, writing "-" for a null file, as in "6:-:Package Standard
// was not found...". The line and the float are dropped, so the rows don't check them.
void record(int code, const char *file, int, float, const char *text) {
  messages.push_back(std::to_string(code) + ":" + (file ? file : "-") + ":" + (text ? text : ""));
}

struct File {
  const char *name;
  // In these rows 2 marks a changed file and 1 an unchanged one; an update starts from the files
  // with 2.
  int state;
  // Declared and needed units are keys of a name, a dash and a kind, such as "a-spec". A rename is
  // written "$N$P" for N renaming P.
  Texts declares, depends, renames;
};

// Its state is 1, so it never starts an update itself; it appears in one only because a listed
// file needs it.
const File standard{"standard.ads", 1, {"standard-spec"}, {}, {}};

struct Row {
  const char *what;
  std::vector<File> files;
  // True asks for an update's files only, false for the whole project.
  bool neededOnly;
  Texts order, messages;
  // The rows expect 32 when no order can be given, for a cycle or a missing Standard, and 0 when
  // messages such as a duplicate or a missing unit still leave an order.
  int runStatus;
};

class OrderGraph : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    messages.clear();
    // The run status outlives a single run, so it is cleared here to keep one row's 32 out of the
    // next row's check.
    qorada_ClearRunStatus();
    qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  }
  // Unhooks record so that later tests don't add to this file's messages.
  void TearDown() override { qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE); }
};

TEST_P(OrderGraph, Orders) {
  const Row &row = GetParam();
  OrdFileTable files;
  // The table owns the nodes and is keyed by file name, so names within a row must differ. The
  // order in which a row lists its files doesn't decide the result.
  for (const File &f : row.files) {
    auto node = std::make_unique<ORDNode>();
    node->name = f.name;
    node->state = f.state;
    node->declares = f.declares;
    node->depends = f.depends;
    node->renames = f.renames;
    files.emplace(f.name, std::move(node));
  }
  Texts order;
  // The steps build on each other: linking resolves the unit names to files, marking needs those
  // links, and the levels come last. If linking fails, the other two are skipped and the order
  // stays empty.
  if (ordLinkFiles(files, 0.5f) == 0) {
    ordMarkAffected(files);
    // The returned pointers refer to nodes owned by the table, so only their names are kept.
    for (ORDNode *node : ordLevels(files, 0.5f, row.neededOnly)) order.push_back(node->name);
  }
  EXPECT_EQ(order, row.order) << row.what;
  EXPECT_EQ(messages, row.messages) << row.what;
  EXPECT_EQ(qorada_RunStatus(), row.runStatus) << row.what;
}

// In the update row f.ads alone has state 2. g.ads depends on it and is pulled in, and h.ads comes
// along because g.ads needs it, though neither changed; other.ads is left out. Standard comes
// first, then f.ads and h.ads on one level, then g.ads. In the duplicate row w.ads needs u-spec,
// which one.ads keeps, so w.ads follows one.ads and two.ads follows w.ads.
INSTANTIATE_TEST_SUITE_P(
    Projects, OrderGraph,
    ::testing::Values(
        Row{"two files depending on each other",
            {standard,
             {"a.ads", 2, {"a-spec"}, {"b-spec", "standard-spec"}, {}},
             {"b.ads", 2, {"b-spec"}, {"a-spec", "standard-spec"}, {}}},
            false,
            {},
            {"4:a.ads:Circular dependency - a.ads", "4:b.ads:Circular dependency - b.ads"},
            32},
        Row{"no package Standard",
            {{"a.ads", 2, {"a-spec"}, {"standard-spec"}, {}}},
            false,
            {},
            {"6:-:Package Standard was not found in source files processed."},
            32},
        Row{"no source file", {}, false, {}, {"6:-:Package Standard was not found in source files processed."}, 32},
        Row{"a missing child unit falls back to its parent; a missing optional declaration is silent",
            {standard,
             {"m.adb", 2, {"m-specbody"}, {"a.b.c-spec", "m-optspec", "x-optspec", "standard-spec"}, {}},
             {"a.ads", 2, {"a-spec"}, {"standard-spec"}, {}}},
            false,
            {"standard.ads", "a.ads", "m.adb"},
            {"14:m.adb:Library unit a.b.c-spec needed"},
            0},
        Row{"a unit declared twice: reported with both files, the first keeps it",
            {standard,
             {"one.ads", 2, {"u-spec"}, {"standard-spec"}, {}},
             {"two.ads", 2, {"u-spec", "v-spec"}, {"w-spec", "standard-spec"}, {}},
             {"w.ads", 2, {"w-spec"}, {"u-spec", "standard-spec"}, {}}},
            false,
            {"standard.ads", "one.ads", "w.ads", "two.ads"},
            {"5:one.ads:Multiple declarations of compilation unit u-spec.",
             "5:two.ads:Multiple declarations of compilation unit u-spec."},
            0},
        Row{"with N.Child where N renames P",
            {standard,
             {"main.adb", 2, {"main-specbody"}, {"N.Child-spec", "standard-spec"}, {}},
             {"n.ads", 2, {"N-spec"}, {"standard-spec"}, {"$N$P"}},
             {"p-child.ads", 2, {"P.Child-spec"}, {"P-spec", "standard-spec"}, {}},
             {"p.ads", 2, {"P-spec"}, {"standard-spec"}, {}}},
            false,
            {"standard.ads", "p.ads", "n.ads", "p-child.ads", "main.adb"},
            {},
            0},
        Row{"an update where only f changed: f, its dependents and what they need, level by level",
            {standard,
             {"f.ads", 2, {"f-spec"}, {"standard-spec"}, {}},
             {"g.ads", 1, {"g-spec"}, {"f-spec", "h-spec", "standard-spec"}, {}},
             {"h.ads", 1, {"h-spec"}, {"standard-spec"}, {}},
             {"other.ads", 1, {"other-spec"}, {"standard-spec"}, {}}},
            true,
            {"standard.ads", "f.ads", "h.ads", "g.ads"},
            {},
            0},
        Row{"equal levels in the order the walks completed, walks in name order without case",
            {{"Zeta.ads", 2, {"zeta-spec"}, {"standard-spec"}, {}},
             {"a.adb", 2, {"x-body"}, {"zeta-spec", "standard-spec"}, {}},
             {"A.adb", 2, {"y-body"}, {"standard-spec"}, {}},
             {"B.ads", 2, {"b-spec"}, {"standard-spec"}, {}},
             standard},
            false,
            // A.adb's walk completes first; a.adb's completes Zeta.ads before B.ads has its own walk.
            {"standard.ads", "A.adb", "Zeta.ads", "B.ads", "a.adb"},
            {},
            0},
        Row{"nothing changed: nothing needed", {standard, {"a.ads", 1, {"a-spec"}, {"standard-spec"}, {}}}, true, {}, {}, 0}));

TEST(OrdPuLookup, Fallbacks) {
  // Only the addresses of these empty nodes matter, to tell which entry a lookup chose.
  ORDNode spec, body, child;
  const OrdUnitTable units{{"p-spec", &spec}, {"q-specbody", &body}, {"p.c-spec", &child}};
  // A rename applies to the parent part of a child's name: "R.c-spec" becomes "p.c-spec" and is
  // found, while "r-spec" on its own is not.
  const OrdRenameTable renames{{"r", "p"}};
  struct Case {
    const char *key;
    // 0 also covers a missing optional unit: "x-optspec" gives 0 with a null node, "x-spec" gives
    // 1. A "q-specbody" entry answers for q's spec, its body and the bare name.
    int result;
    ORDNode *node;
  } cases[] = {
      {"P-SPEC", 0, &spec},   {"q-body", 0, &body},      {"q-spec", 0, &body},  {"q", 0, &body},
      {"p-optspec", 0, &spec}, {"x-optspec", 0, nullptr}, {"x-spec", 1, nullptr}, {"R.c-spec", 0, &child},
      {"r-spec", 1, nullptr},  {"p-other", 1, nullptr},
  };
  for (const Case &c : cases) {
    // Starting from a non-null node proves that a miss writes null rather than leaving the old
    // value.
    ORDNode *node = &spec;
    EXPECT_EQ(ord_PuLookup(units, c.key, renames, &node), c.result) << c.key;
    EXPECT_EQ(node, c.node) << c.key;
  }
}

}  // namespace
