// Publisher settings on a C database: defaults, stored values, the publishing
// steps, the colour rows, the chosen metrics and which graph views the site
// draws (stored choices, the older view masks of C/C++ and Ada). The view
// catalogue itself is checked with the graph layer's tests.
#include "project/c_publisher_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/mem.h"
#include "project/graph_views.h"
#include "project/settings.h"
#include "qdb/kinds/metric.h"
#include "tests/project/key_checks.h"
#include "tests/project/settings_fixture.h"

namespace {

// Sets and reads the publisher settings of a project database and compares what the getters give
// with the stored entries behind them. The helpers turn a getter's status, count and list into one
// string, so a row can check all of them at once. Tests of lasting values put writeAndReopen
// between set and get; others store raw entries by number to reach states the setters would not
// produce. Which graph views are drawn is decided in steps: stored choices first, then the older
// mask read by the project's language, then drawn as the default. The derived fixtures differ in
// the language number alone.
class Publisher : public ProjectDb {
 protected:
  explicit Publisher(int language = 3) : ProjectDb(language, "db/c.qdb") {}
};

// The mask under number 220 is read by language, so the mask tests need a project of each kind;
// this one passes 2 in place of 3.
class AdaPublisher : public Publisher {
 protected:
  AdaPublisher() : Publisher(2) {}
};

class JavaPublisher : public Publisher {
 protected:
  JavaPublisher() : Publisher(8) {}
};

// The count comes first, so a getter that leaves it alone shows as -1 with no flags, which no test
// expects.
std::string steps() {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = -1;
  cProjGetFvReports(&titles, &flags, &count);
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(std::to_string(flags[i]));
  return std::to_string(count) + " " + s;
}

// Shows the result, the count and the first row only. With a table given it also checks by address
// that result 0 hands out the default table and that another result hands out a different array.
std::string colors(int defaults, const char **table = nullptr) {
  const char **list = nullptr;
  int count = -1;
  const int result = cProjGetFvColors(&list, &count, defaults);
  if (table) {
    EXPECT_EQ(list == table, result == 0) << "the defaults are the table itself";
  }
  // The guard on list and count keeps list[0] from being read when the getter gives no rows.
  return withStatus(result, std::to_string(count) + " " + (list && count ? list[0] : "none"));
}

// Reads the entry by its number, past the publisher getters, so a test sees what is stored and not
// a default put in its place.
std::string storedList(int number) {
  const char **list = nullptr;
  int count = 0;
  if (qdb_pGetStringList(number, "", nullptr, &list, &count) != 0) return "missing";
  return joined(list, count);
}

TEST_F(Publisher, NothingStoredGivesTheDefaults) {
  // In the flag rows an unset value shows as 1000 plus its default: Tabsize 1008 is 8 and
  // GraphicsLimitX 9000 is 8000. Text and list rows begin with the status, 1 for unset, and may
  // still carry a default.
  expectRows({
      {"StartOpen", [] { return std::to_string(flagS(cProjGetFvStartOpen)); }, "1001"},
      {"Cleanup", [] { return std::to_string(flagS(cProjGetFvCleanup)); }, "1001"},
      {"LocalVars", [] { return std::to_string(flagS(cProjGetFvLocalVars)); }, "1000"},
      {"Mode", [] { return std::to_string(flagS(cProjGetFvMode)); }, "1001"},
      {"Report", [] { return std::to_string(flagS(cProjGetFvReport)); }, "1000"},
      {"MetricFuncFilenames", [] { return std::to_string(flagS(cProjGetFvMetricFuncFilenames)); }, "1001"},
      {"Graphics", [] { return std::to_string(flagS(cProjGetFvGraphics)); }, "1001"},
      {"GraphicsLimitX", [] { return std::to_string(flagS(cProjGetFvGraphicsLimitX)); }, "9000"},
      {"GraphicsLimitY", [] { return std::to_string(flagS(cProjGetFvGraphicsLimitY)); }, "7000"},
      {"GraphicsLimitArea", [] { return std::to_string(flagS(cProjGetFvGraphicsLimitArea)); }, "1000"},
      {"Tabsize", [] { return std::to_string(flagS(cProjGetFvTabsize)); }, "1008"},
      {"TocHeaderHeight", [] { return textS(cProjGetFvTocHeaderHeight); }, "1 \"100\""},
      {"GraphicsFileType", [] { return textS(cProjGetFvGraphicsFileType); }, "1 \"png\""},
      {"OutputDir", [] { return textS(cProjGetFvOutputDir); }, "1 null"},
      {"CGIBin", [] { return textS(cProjGetFvCGIBin); }, "1 null"},
      {"CollectionsSelected", [] { return listL(cProjGetFvCollectionsSelected); }, "1 null"},
      {"steps", [] { return steps(); }, "7 1,1,1,1,0,1,1"},
  });
  // Runs after the getters on purpose: reading a default must not store it, or a later change of
  // the default would not reach the project.
  expectNoneStored(201, 250);
}

TEST_F(Publisher, StoredValuesOutliveAWrite) {
  cProjSetFvStartOpen(3);
  cProjSetFvGraphicsLimitX(70000);  // an int, beyond a byte
  cProjSetFvTabsize(4);
  cProjSetFvOutputDir("/site");
  // An empty text is a stored value; taken for a missing one, it would read back as the default
  // "100".
  cProjSetFvTocHeaderHeight("");
  cProjSetFvHomepage("index.html");
  const char *sets[] = {"core", "ui"};
  cProjSetFvCollectionsSelected(sets, 2);
  writeAndReopen();
  expectRows({
      {"StartOpen", [] { return std::to_string(flagS(cProjGetFvStartOpen)); }, "3"},
      {"GraphicsLimitX", [] { return std::to_string(flagS(cProjGetFvGraphicsLimitX)); }, "70000"},
      {"Tabsize", [] { return std::to_string(flagS(cProjGetFvTabsize)); }, "4"},
      {"OutputDir", [] { return textS(cProjGetFvOutputDir); }, "0 \"/site\""},
      {"TocHeaderHeight", [] { return textS(cProjGetFvTocHeaderHeight); }, "0 \"\""},
      {"CollectionsSelected", [] { return listL(cProjGetFvCollectionsSelected); }, "0 core,ui"},
  });
  const char *homepage = nullptr;
  EXPECT_EQ(qdb_pGetString(208, "Fv_Homepage", nullptr, &homepage), 0);
  EXPECT_STREQ(homepage, "index.html");
}

TEST_F(Publisher, StepsByIndexAndByTitle) {
  int flag = -1;
  const char *title = "unchanged";
  // The valid indexes are 0 to 6. Outside them both outputs stay untouched, so the values set
  // before the loop must survive.
  for (int outside : {7, -1, 100}) {
    cProjGetFvReportByIndex(outside, &flag, &title);
    EXPECT_EQ(flag, -1) << outside;
    EXPECT_STREQ(title, "unchanged") << outside;
  }
  // Index 4 is the one step that is off by default, the 0 in fifth place of the steps text.
  cProjGetFvReportByIndex(4, &flag, &title);
  EXPECT_EQ(flag, 0);
  EXPECT_STREQ(title, "Qorvex Reports and Analysis of Project");
  cProjGetFvReportByIndex(0, &flag, nullptr);
  EXPECT_EQ(flag, 1);

  cProjSetFvReportEnabled("metrics", 0);  // not the exact title
  cProjSetFvReportEnabled("No Such Step", 0);
  EXPECT_EQ(steps(), "7 1,1,1,1,0,1,1");
  const uint8_t *bytes = nullptr;
  int size = 0;
  EXPECT_EQ(qdb_pGetRaw(240, nullptr, &bytes, &size), 1);  // nothing stored for them
  cProjSetFvReportEnabled("Metrics", 0);
  const char *titles[] = {"Globals Report", "Qorvex Reports and Analysis of Project", "nothing"};
  const int flags[] = {0, 1, 0};
  cProjSetFvReports(titles, flags, 3);
  writeAndReopen();
  // From 1,1,1,1,0,1,1 the calls turn index 2 off (Metrics), index 4 on and index 6 off (Globals
  // Report); the title "nothing" matches no step and is passed over.
  EXPECT_EQ(steps(), "7 1,1,0,1,1,1,0");
  EXPECT_EQ(qdb_pGetRaw(240, nullptr, &bytes, &size), 0);  // Fv_Rep_Metrics
  EXPECT_EQ(size, 1);
}

TEST_F(Publisher, ColourRowsNeedTheirNumber) {
  const char **table = nullptr;
  int count = 0;
  EXPECT_EQ(cProjGetFvColors(&table, &count, 0), 0);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(joined(table, count),
            "keyword,0,0,0,0,string,0,255,0,255,comment,0,255,0,0,identifier,0,0,0,128,inactive,1,255,240,245,"
            "literal,0,0,100,0,operator,0,0,0,0,preprocessor,0,34,139,34,punctuation,0,0,0,0,linenumber,0,0,0,0");
  // One row fewer than the ten of the default table. A stored list of another length is ignored as
  // a whole, so the defaults come back with result 0; after the tenth row is added the same rows
  // are accepted with result 1.
  std::vector<std::string> rows(9, "keyword,0,1,2,3");
  std::vector<const char *> list;
  for (const std::string &r : rows) list.push_back(r.c_str());
  cProjSetFvColors(list.data(), 9);
  EXPECT_EQ(colors(0, table), "0 10 keyword,0,0,0,0");  // an older layout's rows
  list.push_back(rows[0].c_str());
  cProjSetFvColors(list.data(), 10);
  EXPECT_EQ(colors(0, table), "1 10 keyword,0,1,2,3");
  // A last argument of 1 asks for the default table even while a valid list is stored.
  EXPECT_EQ(colors(1, table), "0 10 keyword,0,0,0,0");
  EXPECT_EQ(storedList(221).substr(0, 15), "keyword,0,1,2,3");  // reading wrote nothing back
}

TEST_F(Publisher, MetricsOfTheSitesPages) {
  QdbMetric **all = nullptr;
  const int total = qdb_mListLanguage(QDB_LANG_C, &all, 1);
  // The names are copied before the getter runs, so the comparison does not depend on the metric
  // list staying valid, and comparing with std::string compares text, not addresses.
  std::vector<std::string> expected;
  for (int i = 0; i < total; i++) expected.push_back(qdb_mName(all[i]));
  const char **names = nullptr;
  int count = -1;
  ASSERT_EQ(cProjGetFvMetrics(&names, &count), total);
  ASSERT_EQ(count, total);
  for (int i = 0; i < total; i++) EXPECT_EQ(names[i], expected[size_t(i)]);

  // An unknown name is dropped when the list is read, so three stored names give a count of 2.
  const char *stored[] = {"NoSuchMetric", "CountLine", "Cyclomatic"};
  cProjSetFvMetrics(stored, 3);
  EXPECT_EQ(cProjGetFvMetrics(&names, &count), 2);
  EXPECT_EQ(joined(names, count), "CountLine,Cyclomatic");
}

TEST_F(Publisher, StoredChoicesSayWhichViewsAreDrawn) {
  // The setter turns 5 into 1 and leaves out the entry without a view name, so four pairs become
  // three texts of the form flag, colon, view.
  const cProjGraphicsChoice pairs[] = {{"Callby", 1}, {"Include", 0}, {"Declaration", 5}, {nullptr, 1}};
  cProjSetFvGraphicsChoices(pairs, 4);
  EXPECT_EQ(storedList(249), "1:Callby,0:Include,1:Declaration");
  writeAndReopen();
  struct Case {
    const char *view;
    int selected;
  };
  // Includeby and the lower-case callby have no entry of their own; a view that is not listed
  // counts as drawn.
  for (const Case &c : {Case{"Callby", 1}, Case{"Include", 0}, Case{"Declaration", 1}, Case{"Includeby", 1},
                        Case{"callby", 1}}) {
    EXPECT_EQ(fvGraphicsSelected(c.view), c.selected) << c.view;
  }
  qdb_pSetInt(220, "Fv_GraphicViews", nullptr, 0);  // the older mask gives way to the choices
  EXPECT_EQ(fvGraphicsSelected("Callby"), 1);
}

TEST_F(Publisher, ShortEntriesNameNoView) {
  // "1" and "" are too short to hold a flag, a colon and a view. They are passed over, so a view
  // named "1" is unlisted and drawn, while Callby takes the 0 of its earlier entry.
  const char *stored[] = {"1", "", "0:", "0:Callby", "1:Callby"};
  qdb_pSetStringList(249, "Fv_GraphicsChoices", nullptr, stored, 5);
  EXPECT_EQ(fvGraphicsSelected(""), 0);  // "0:" names the view without a name
  EXPECT_EQ(fvGraphicsSelected("Callby"), 0);  // the first entry decides
  EXPECT_EQ(fvGraphicsSelected("1"), 1);
}

TEST_F(Publisher, TheOlderMaskOfCViews) {
  EXPECT_EQ(fvGraphicsSelected("Callby"), 1);  // neither key stored
  // The value 6 sets the bits 2 and 4, which leaves Callby and Include drawn and Declaration, Data
  // Members and Invocation not. A name the mask does not cover, such as "Not A View", is drawn.
  qdb_pSetInt(220, "Fv_GraphicViews", nullptr, 6);
  for (const auto &[view, selected] : std::vector<std::pair<const char *, int>>{
           {"Callby", 1}, {"Include", 1}, {"Declaration", 0}, {"Data Members", 0}, {"Invocation", 0},
           {"Withby", 1}, {"Not A View", 1}}) {
    EXPECT_EQ(fvGraphicsSelected(view), selected) << view;
  }
}

TEST_F(AdaPublisher, TheOlderMaskOfAdaViews) {
  // Bit 4 draws Invocation here, although mask 6 contains the same bit and left Invocation out for
  // C: a mask has no meaning without the project's language.
  qdb_pSetInt(220, "Fv_GraphicViews", nullptr, 4);
  for (const auto &[view, selected] : std::vector<std::pair<const char *, int>>{
           {"Invocation", 1}, {"Callby", 0}, {"Parent Declaration", 0}, {"Type Derived From", 0}, {"Include", 1}}) {
    EXPECT_EQ(fvGraphicsSelected(view), selected) << view;
  }
}

TEST_F(JavaPublisher, OtherLanguagesDrawEveryView) {
  // A mask of 0 would hide views if it were read; for this language it has no effect.
  qdb_pSetInt(220, "Fv_GraphicViews", nullptr, 0);
  EXPECT_EQ(fvGraphicsSelected("Callby"), 1);
  EXPECT_EQ(fvGraphicsSelected("Declaration"), 1);
}

TEST_F(Publisher, NoCatalogueGivesNoChoices) {
  qdb_pViewCatalogueSet(nullptr);
  // The pointer starts as its own address, a handy value that is not null, so the check below
  // proves that the getter wrote null.
  cProjGraphicsChoice *pairs = reinterpret_cast<cProjGraphicsChoice *>(&pairs);
  int count = -1;
  cProjGetFvGraphicsChoices(&pairs, &count);
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(PublisherKeys, TheTableOfTheFamily) {
  const cProjKeyRow *rows = nullptr;
  const int n = cProj_FvKeyRows(&rows);
  std::set<int> numbers;
  std::set<std::string> keys;
  for (int i = 0; i < n; i++) {
    EXPECT_GE(rows[i].number, 201) << rows[i].key;
    EXPECT_LE(rows[i].number, 250) << rows[i].key;
    EXPECT_EQ(std::string(rows[i].key).rfind("Fv_", 0), 0u) << rows[i].key;
    // insert reports false in second for a value already present, so a number used twice fails
    // here; the next line does the same for keys.
    EXPECT_TRUE(numbers.insert(rows[i].number).second) << rows[i].number;
    EXPECT_TRUE(keys.insert(rows[i].key).second) << rows[i].key;
  }
  EXPECT_EQ(n, 39);
  expectKeyRows(rows, n, {
      {"Fv_LocalVars", 201}, {"Fv_Homepage", 208}, {"Fv_GraphicViews", 220}, {"Fv_Colors", 221},
      {"Fv_Rep_FV", 231},    {"Fv_Rep_Globalreports", 246}, {"Fv_GraphicsChoices", 249},
      {"Fv_IoreportsShowComments", 250}});
}

}  // namespace
