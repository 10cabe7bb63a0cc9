// The settings the GUI reaches through its project object: the key table
// against the values of an empty project, the accessors' own rules reached
// through it, the grouped keys, the report options and the project summary.
#include "gui/project_settings.h"

#include <cstdlib>
#include <cstring>

#include "project/c_report_settings.h"
#include "qdb/kinds/metric.h"
#include "tests/gui/project_fixture.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qdb/metric_checks.h"

namespace {

using Settings = ProjectFixture;

// Each row's key equals its index, so a key added to the enumeration needs its row at the same
// place in the table.
TEST(SettingTable, CountAndRows) {
  const GuiSettingRow *rows = nullptr;
  ASSERT_EQ(guiSettingRows(&rows), 79);
  for (int i = 0; i < 79; i++) EXPECT_EQ(int(rows[i].key), i) << rows[i].name;
  const struct {
    GuiKey key;
    const char *name;
    int type;
    // Unset values are written as text for every type, numbers included.
    const char *unset;
    GuiGroup group;
  } cases[] = {
      {GuiKey::Report, "Report", GUI_SETTING_BYTE, "0", GuiGroup::Outputs},
      {GuiKey::HtmlSplit, "HtmlSplit", GUI_SETTING_INT, "250", GuiGroup::HtmlOptions},
      {GuiKey::RepColors, "RepColors", GUI_SETTING_LIST, "", GuiGroup::None},
      {GuiKey::C_AddFoundSysInclude, "C_AddFoundSysInclude", GUI_SETTING_BYTE, "0", GuiGroup::IncludeOptions},
      {GuiKey::IncludeReplaces, "IncludeReplaces", GUI_SETTING_LIST, "", GuiGroup::IncludeReplaces},
      {GuiKey::CommentCollect, "CommentCollect", GUI_SETTING_BYTE, "2", GuiGroup::None},
      {GuiKey::Version, "Version", GUI_SETTING_STRING, "1.2.4", GuiGroup::None},
      {GuiKey::Tab, "Tab", GUI_SETTING_INT, "-1", GuiGroup::None},
      {GuiKey::Fv_MetricTitles, "Fv_MetricTitles", GUI_SETTING_BYTE, "1", GuiGroup::MetricFileOptions},
      {GuiKey::Cr_PageOrientation, "Cr_PageOrientation", GUI_SETTING_STRING, "Landscape", GuiGroup::None},
      {GuiKey::Fv_Tabsize, "Fv_Tabsize", GUI_SETTING_INT, "8", GuiGroup::None},
  };
  for (const auto &c : cases) {
    const GuiSettingRow &row = guiSettingRow(c.key);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.type, c.type) << c.name;
    EXPECT_STREQ(row.unset, c.unset) << c.name;
    EXPECT_EQ(row.group, c.group) << c.name;
  }
  // Slot 0 collects the rows without a group and is left out of the comparison. The six groups
  // hold 4+3+3+4+2+2 = 18 keys, which leaves 61 of the 79 ungrouped.
  int perGroup[7] = {};
  for (int i = 0; i < 79; i++) perGroup[int(rows[i].group)]++;
  EXPECT_EQ(std::vector<int>(perGroup + 1, perGroup + 7), (std::vector<int>{4, 3, 3, 4, 2, 2}));
}

// Every key of an empty project reads as the table's unset value, through the project object.
TEST_F(Settings, AnEmptyProjectReadsTheUnsetValues) {
  create();
  // The object is made on a first database, which is then closed and replaced by a fresh one. Its
  // accessors read whichever database is open, so the same object now reads the untouched one. The
  // close must come first, since create opens the new file.
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  qdbDbClose();
  qdb_pProjectRelease();
  create("empty.qdc");  // untouched by the constructor
  const GuiSettingRow *rows = nullptr;
  const int count = guiSettingRows(&rows);
  for (int i = 0; i < count; i++) {
    const GuiSettingRow &row = rows[i];
    // Rows with a rule get their value from more than the stored setting, so the table's unset
    // text need not match.
    if (row.rule) continue;
    switch (row.type) {
      case GUI_SETTING_BYTE:
      case GUI_SETTING_INT: EXPECT_EQ(project->setting(row.key), std::atoi(row.unset)) << row.name; break;
      // A null unset text means that the setting reads as no value, which is kept apart from an
      // empty string.
      case GUI_SETTING_STRING:
        EXPECT_EQ(project->settingText(row.key), row.unset ? std::optional<std::string>(row.unset) : std::nullopt)
            << row.name;
        break;
      default: EXPECT_EQ(project->settingList(row.key), GuiTexts()) << row.name;
    }
  }
}

// Some accessors change or derive values. Setting "proj - Debug" keeps only "Debug", but
// "proj|Release" is kept whole, and the default target flag is 1 only while no target is set.
TEST_F(Settings, TheAccessorsRulesThroughTheTable) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  EXPECT_EQ(project->setting(GuiKey::C_MSVCUseDefaultTarget), 1);  // no target
  project->setSettingText(GuiKey::C_MSVCTarget, "proj - Debug");
  EXPECT_EQ(project->settingText(GuiKey::C_MSVCTarget), "Debug");
  EXPECT_EQ(project->setting(GuiKey::C_MSVCUseDefaultTarget), 0);
  project->setSettingText(GuiKey::C_MSVCTarget, "proj|Release");
  EXPECT_EQ(project->settingText(GuiKey::C_MSVCTarget), "proj|Release");

  const struct {
    const char *assembler;
    bool object;
  } assemblers[] = {{"none", false}, {"MASM IA32", true}, {"Intel IA64", true}, {"Z80", false}};
  // Detection follows the stored name, and an unknown one leaves no object. Z80 comes after a
  // recognized assembler, so its row also shows that the earlier object does not stay behind.
  for (const auto &c : assemblers) {
    project->setSettingText(GuiKey::Assembler, c.assembler);
    project->detectAssembler();
    EXPECT_EQ(project->assembler != nullptr, c.object) << c.assembler;
  }
  EXPECT_EQ(project->settingList(GuiKey::Fv_Metrics), project->metricNames());  // every metric when unset
  // Without this, two empty lists would satisfy the comparison above.
  EXPECT_FALSE(project->metricNames().empty());
}

// An option is found by comparing its title with case: the lower-case "hide" changes nothing and
// raises no error, so a mistyped title goes unnoticed by the caller.
TEST_F(Settings, ReportOptionsGoByTheirExactTitle) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  const std::vector<std::pair<std::string, int>> expected = {
      {"Write generation time on report", 1}, {"Hide unresolved entities", 0}, {"Display full filenames", 0},
      {"Show empty invocations", 1},          {"Hide inactive references", 1}};
  EXPECT_EQ(project->reportOptions(), expected);
  project->setReportOption("hide unresolved entities", 1);
  // Reads the project setting directly, so the result does not depend on the object's own reading.
  EXPECT_EQ(cProjGetRepHideUnresolved(), 0);
  project->setReportOption("Hide unresolved entities", 1);
  EXPECT_EQ(cProjGetRepHideUnresolved(), 1);
  project->setReportOption("Write generation time on report", 0);
  EXPECT_EQ(project->reportOptions()[0].second, 0);

  const auto reports = project->reports();
  ASSERT_FALSE(reports.empty());
  // Flips whatever state the first report has, so the test does not depend on its default.
  project->setReportEnabled(reports[0].first.c_str(), !reports[0].second);
  EXPECT_EQ(project->reports()[0].second, !reports[0].second);
}

// Values go to a group's keys by position, so the order of the keys here must be the one the group
// uses. With Outputs, {1, 0, 0, 1} switches Report and Sep on and Html and Text off.
TEST_F(Settings, EachGroupWritesAllItsKeys) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  const struct {
    GuiGroup group;
    std::vector<GuiKey> keys;
    std::vector<int> values;
  } cases[] = {
      {GuiGroup::Outputs, {GuiKey::Report, GuiKey::Html, GuiKey::Text, GuiKey::Sep}, {1, 0, 0, 1}},
      {GuiGroup::HtmlOptions, {GuiKey::HtmlOption, GuiKey::HtmlSplit, GuiKey::HtmlAllowScripts}, {2, 75, 0}},
      {GuiGroup::AnalyzeRefs,
       {GuiKey::C_CacheInclude, GuiKey::C_StoreLocalObjectRefs, GuiKey::C_StoreParameterRefs},
       {0, 0, 0}},
      {GuiGroup::IncludeOptions,
       {GuiKey::C_LazyInclude, GuiKey::C_SystemAsUserInclude, GuiKey::C_AddFoundInclude, GuiKey::C_AddFoundSysInclude},
       {0, 0, 1, 1}},
      {GuiGroup::MetricFileOptions, {GuiKey::Fv_MetricFullFilenames, GuiKey::Fv_MetricTitles}, {1, 0}},
  };
  // Reads every key singly as well as through the group, since a wrong order used for both writing
  // and reading the group would cancel out.
  for (const auto &c : cases) {
    project->setGroupValues(c.group, c.values);
    std::vector<int> read;
    for (GuiKey key : c.keys) read.push_back(project->setting(key));
    EXPECT_EQ(read, c.values) << guiSettingRow(c.keys[0]).name;
    EXPECT_EQ(project->groupValues(c.group), c.values) << guiSettingRow(c.keys[0]).name;
  }
  // Entries at the same index belong together: "<old/" is replaced by "<new/". The two lists are
  // stored under separate keys.
  project->setIncludeReplacePairs({"<old/", "\"x.h\""}, {"<new/", "\"y.h\""});
  EXPECT_EQ(project->settingList(GuiKey::IncludeSearches), (GuiTexts{"<old/", "\"x.h\""}));
  EXPECT_EQ(project->settingList(GuiKey::IncludeReplaces), (GuiTexts{"<new/", "\"y.h\""}));
  // The object's own list is refreshed from the stored setting by this call.
  project->reloadIncludeReplaces();
  EXPECT_EQ(project->includeReplaces, (GuiTexts{"<new/", "\"y.h\""}));
}

// Builds a database with one file that defines one function, and checks the summary made from it.
// The file's metrics are put in by hand, so the totals are known: 120 lines, 40 of code and 30 of
// comment.
TEST(ProjectSummary, LinesOfTheProjectMetrics) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("a.c", "c code file");
  put(file, "CountLine", 120);
  put(file, "CountLineCode", 40);
  put(file, "CountLineComment", 30);
  QdbWEntity *f = db.entity("f", "c function");
  // The defining reference ties the function to the file.
  db.ref(file, f, "c define", 1);
  db.endFile();
  db.end();
  // Opened by path only after the writing has ended.
  std::unique_ptr<GuiProject> project(GuiProject::initFromFile(db.dbPath().c_str(), nullptr));
  const GuiTexts lines = project->projectSummary();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Project: " + db.dbPath());
  // The numbers are padded to end in the same column, so the blanks are part of what is compared.
  EXPECT_EQ(lines[1], "Classes:                          0");
  EXPECT_EQ(lines[2], "Files:                            1");
  EXPECT_EQ(lines[3], "Functions:                        1");
  EXPECT_EQ(lines[4], "Lines:                          120");
  EXPECT_EQ(lines[6], "Lines Code:                      40");
  EXPECT_EQ(lines[7], "Lines Comment:                   30");
  // 30 comment lines over 40 code lines give 0.75.
  EXPECT_EQ(lines[11], "Ratio Comment/Code:            0.75");
}

}  // namespace
