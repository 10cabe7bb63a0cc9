// Analysis report settings on a C database: defaults, the report table by
// exact title, the metrics export's choice of metrics, and the numbering this
// family shares with the other C/C++ keys.
#include "project/c_report_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "project/settings.h"
#include "qdb/kinds/metric.h"
#include "tests/project/key_checks.h"
#include "tests/project/settings_fixture.h"

namespace {

// Sets and reads the report settings of a project database, with emphasis on the two list-like
// ones: the report table, addressed by title, and the metrics chosen for export. The helpers
// flatten a getter's arrays into one string and check on the way that count, result and closing
// null agree. Values are set, usually written and reopened, then compared; entries are also looked
// up by number to see whether anything was stored. The last test needs no database and checks that
// the key numbers fit together with those of the other settings.
class Reports : public ProjectDb {
 protected:
  Reports() : ProjectDb(3, "db/c.qdb") {}
};

std::string reports() {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = -1;
  cProjGetReports(&titles, &flags, &count);
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(std::to_string(flags[i]));
  // The titles carry a null after the last entry, so a caller may walk them without the count; the
  // read at count relies on that.
  EXPECT_EQ(titles[count], nullptr);
  return std::to_string(count) + " " + s;
}

std::string metrics() {
  const char **names = nullptr;
  int count = -1;
  const int result = cProjGetMetrics(&names, &count);
  EXPECT_EQ(result, count);
  return joined(names, count);
}

TEST_F(Reports, NothingStoredGivesTheDefaults) {
  // Flag rows show an unset value as 1000 plus its default, so HtmlSplit 1250 means 250. Getters
  // that return the value directly, such as RepEmptyInv, give no status, so their rows show the
  // bare value.
  expectRows({
      {"Html", [] { return std::to_string(flagS(cProjGetHtml)); }, "1001"},
      {"Text", [] { return std::to_string(flagS(cProjGetText)); }, "1001"},
      {"Report", [] { return std::to_string(flagS(cProjGetReport)); }, "1000"},
      {"Sep", [] { return std::to_string(flagS(cProjGetSep)); }, "1000"},
      {"HtmlSplit", [] { return std::to_string(flagS(cProjGetHtmlSplit)); }, "1250"},
      {"HtmlOption", [] { return std::to_string(flagS(cProjGetHtmlOption)); }, "1001"},
      {"RepDate", [] { return std::to_string(flagS(cProjGetRepDate)); }, "1001"},
      {"ExportMetricsTitles", [] { return std::to_string(flagS(cProjGetExportMetricsTitles)); }, "1001"},
      {"RepEmptyInv", [] { return std::to_string(cProjGetRepEmptyInv()); }, "1"},
      {"RepHideInactive", [] { return std::to_string(cProjGetRepHideInactive()); }, "1"},
      {"RepHideUnresolved", [] { return std::to_string(cProjGetRepHideUnresolved()); }, "0"},
      {"HtmlDir", [] { return textS(cProjGetHtmlDir); }, "1 null"},
      {"TextFile", [] { return shown(cProjGetTextFile()); }, "null"},
      {"RepColors", [] { const char **l = nullptr; int n = cProjGetRepColors(&l); return joined(l, n); }, "null"},
      {"reports", [] { return reports(); }, "17 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"},
  });
  expectNoneStored(1, 109);
}

TEST_F(Reports, StoredValuesOutliveAWrite) {
  // 100000 fits neither a byte nor 16 bits, so reading it back proves that the whole int is kept.
  cProjSetHtmlSplit(100000);
  cProjSetSep(1);
  // The default is 1; only a stored 0 that wins over it can read back as 0.
  cProjSetRepHideInactive(0);
  cProjSetTextFile("/out/reports.txt");
  const char *colors[] = {"a", "b"};
  cProjSetRepColors(colors, 2);
  writeAndReopen();
  expectRows({
      {"HtmlSplit", [] { return std::to_string(flagS(cProjGetHtmlSplit)); }, "100000"},
      {"Sep", [] { return std::to_string(flagS(cProjGetSep)); }, "1"},
      {"RepHideInactive", [] { return std::to_string(cProjGetRepHideInactive()); }, "0"},
      {"TextFile", [] { return shown(cProjGetTextFile()); }, "\"/out/reports.txt\""},
      {"RepColors", [] { const char **l = nullptr; int n = cProjGetRepColors(&l); return joined(l, n); }, "a,b"},
  });
}

TEST_F(Reports, ReportsGoByTheirExactTitle) {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  cProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 17);
  EXPECT_STREQ(titles[0], "Data Dictionary");
  EXPECT_STREQ(titles[1], "File Contents");
  EXPECT_STREQ(titles[16], "Unused Objects");

  // 7 is neither on nor off, so it still being there shows that a title in the wrong case, or a
  // null one, leaves the output alone.
  int flag = 7;
  cProjGetReportEnabled("data dictionary", &flag);
  EXPECT_EQ(flag, 7);
  cProjGetReportEnabled(nullptr, &flag);
  EXPECT_EQ(flag, 7);
  cProjSetReportEnabled("FILE CONTENTS", 0);
  const uint8_t *bytes = nullptr;
  int size = 0;
  EXPECT_EQ(qdb_pGetRaw(54, nullptr, &bytes, &size), 1);  // nothing stored

  cProjSetReportEnabled("File Contents", 0);
  const char *names[] = {"Class OO Metrics", "Nothing", "Unused Objects"};
  const int values[] = {0, 0, 0};
  cProjSetReports(names, values, 3);
  writeAndReopen();
  // The zeros are File Contents at index 1, Class OO Metrics at 13 and Unused Objects at 16; the
  // title "Nothing" changed no flag.
  EXPECT_EQ(reports(), "17 1,0,1,1,1,1,1,1,1,1,1,1,1,0,1,1,0");
  cProjGetReportEnabled("File Contents", &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(qdb_pGetRaw(54, nullptr, &bytes, &size), 0);  // Rep_File
}

TEST_F(Reports, ExportedMetricsAreEntityMetricsOfCpp) {
  QdbMetric **all = nullptr;
  const int total = qdb_mListLanguage(QDB_LANG_C, &all, 1);
  std::string every;
  for (int i = 0; i < total; i++) every.append(i ? "," : "").append(qdb_mName(all[i]));
  // With no choice stored, the export takes each entity metric of the language, in the order of
  // the metric list.
  EXPECT_EQ(metrics(), every);

  const char *stored[] = {"CountLineCode", "NoSuchMetric"};
  cProjSetMetrics(stored, 2);
  EXPECT_EQ(metrics(), "CountLineCode");

  // A metric of another language only, and one of C/C++ with a project value alone, are dropped too.
  std::vector<std::string> dropped;
  QdbMetric **every2 = nullptr;
  const int n = qdb_mListAll(&every2);
  for (int i = 0; i < n; i++)
    if (!qdb_mIsEntityMetric(every2[i], QDB_LANG_C)) dropped.push_back(qdb_mName(every2[i]));
  // Without this check an empty list would let the test pass while showing nothing about dropped
  // metrics.
  ASSERT_FALSE(dropped.empty());
  std::vector<const char *> list = {"Cyclomatic"};
  // The pointers lead into the strings of dropped, which must not be changed until cProjSetMetrics
  // has run.
  for (const std::string &d : dropped) list.push_back(d.c_str());
  cProjSetMetrics(list.data(), int(list.size()));
  EXPECT_EQ(metrics(), "Cyclomatic");

  // A stored empty list differs from a missing one: missing gave the full list above, empty gives
  // no metric.
  cProjSetMetrics(nullptr, 0);
  EXPECT_EQ(metrics(), "");  // stored and empty: none chosen
}

TEST(ReportKeys, TheCppNumbersAreUsedOnceEach) {
  // The numbers of the other C/C++ keys (compiler, sources, includes, analyser switches, ...).
  const std::vector<int> others = {1,  2,  3,  4,  5,  6,  11, 12, 13, 14, 18, 19, 35, 38, 41, 42, 43,
                                   44, 45, 50, 51, 52, 53, 55, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68,
                                   69, 71, 72, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87,
                                   89, 90, 92, 93, 95, 96, 98, 99, 100, 101, 102, 103, 104, 106, 107, 109};
  const cProjKeyRow *rows = nullptr;
  const int n = cProj_ReportKeyRows(&rows);
  // A multiset keeps repeats, so a number used twice counts 2 and fails; a set would hide it.
  std::multiset<int> used(others.begin(), others.end());
  for (int i = 0; i < n; i++) used.insert(rows[i].number);
  for (int number = 1; number <= 109; number++) EXPECT_EQ(used.count(number), 1u) << number;
  // The loop looks at 1 to 109 only; the total catches a row numbered outside that range.
  EXPECT_EQ(used.size(), 109u);
  expectKeyRows(rows, n, {
      {"Html", 7}, {"HtmlSplit", 10}, {"Rep_Datad", 21}, {"Rep_File", 54}, {"ExportMetrics", 56},
      {"Rep_ClassOOMet", 58}, {"RepColors", 97}, {"RepHideInactive", 108}});
}

}  // namespace
