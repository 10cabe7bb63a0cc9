// The GUI project's sources: verification with its progress window, storing
// names relative to the project, the list comparisons, the change summary,
// the filters and "@" file references.
#include <filesystem>

#include "qdb/index/writer.h"
#include "tests/gui/project_fixture.h"

namespace {

namespace fs = std::filesystem;

using Sources = ProjectFixture;

// One project serves all the cases, and the threshold decides whether the window opens: 10 files
// under a threshold of 500 open none, 600 files do, and a threshold of 0 keeps it closed even for
// 600.
TEST_F(Sources, VerificationShowsProgressOnlyPastTheThreshold) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  const struct {
    int count, threshold;
    bool shown;
  } cases[] = {{10, 500, false}, {600, 500, true}, {600, 0, false}, {40, 10, true}};
  for (const auto &c : cases) {
    project->sources.clear();
    for (int i = 0; i < c.count; i++) {
      const std::string name = temp.at("s" + std::to_string(i) + ".c");
      // Files 0, 3, 6 and so on are listed but not written, so a third of the list, rounded up, is
      // missing: 4 of 10, 14 of 40, 200 of 600.
      if (i % 3 != 0) writeFile(name, "");
      project->sources.push_back(name);
    }
    // Cleared for each case, because the checks below read the log by position, from its first
    // entry to its last.
    toolkitLog().clear();
    GuiTexts existing, missing;
    project->verifySources(&existing, &missing, c.threshold);
    EXPECT_EQ(int(missing.size()), (c.count + 2) / 3) << c.count;
    EXPECT_EQ(existing.size() + missing.size(), size_t(c.count));
    EXPECT_EQ(missing[0], temp.at("s0.c"));
    if (!c.shown) {
      EXPECT_TRUE(toolkitLog().empty()) << c.count << "/" << c.threshold;
      continue;
    }
    const std::vector<std::string> &log = toolkitLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "open Verifying project sources...    ");
    EXPECT_EQ(log.back(), "close");
    const int updates = int(std::count_if(log.begin(), log.end(), [](const std::string &l) { return l.rfind("set ", 0) == 0; }));
    // Long lists are not reported file by file: 600 files give a step of 12 and 50 updates, while
    // 40 files give a step of 1 and 40 updates. The percentage is rounded by adding half the
    // count, so the first update says (1200 + 300) / 600 = 2 or (100 + 20) / 40 = 3.
    const int step = c.count < 50 ? 1 : c.count / 50;
    EXPECT_EQ(updates, c.count / step) << c.count;
    EXPECT_EQ(log[1], "set " + std::to_string((step * 100 + c.count / 2) / c.count)) << "after the first step";
    EXPECT_EQ(log[2], "yield");
  }
  // Nothing to fill or no sources: nothing happens.
  toolkitLog().clear();
  // The last case left 40 sources, well past the threshold of 1, so it is the two null lists that
  // keep the window closed here.
  project->verifySources(nullptr, nullptr, 1);
  project->sources.clear();
  GuiTexts existing;
  project->verifySources(&existing, nullptr, 0);
  EXPECT_TRUE(existing.empty());
  EXPECT_TRUE(toolkitLog().empty());
}

TEST_F(Sources, StoredRelativeToTheProject) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  const std::string a = temp.at("src/a.c"), outside = "/elsewhere/b.c";
  // With 1 as the second argument, names below the project folder are stored relative to it, and a
  // file elsewhere keeps its absolute name. getSources joins the folder on again, so its callers
  // see absolute names.
  project->setSources({a, outside}, 1);
  const char **names = nullptr;
  int count = 0;
  cProjGetSources(&names, &count, 0, 1);
  ASSERT_EQ(count, 2);
  // The outside file comes back first although it was passed second, so callers cannot count on
  // the order they gave.
  EXPECT_EQ(std::vector<std::string>(names, names + count), (std::vector<std::string>{outside, "src/a.c"}));
  EXPECT_EQ(project->getSources(), (GuiTexts{outside, a}));
  // The log is compared whole, so the two reads just before must not add entries of their own.
  EXPECT_EQ(toolkitLog(), (std::vector<std::string>{"busy", "yield", "done"}));

  // With 0 the absolute name is stored even for a file inside the project, and the new list
  // replaces the old one rather than adding to it.
  project->setSources({a}, 0);
  cProjGetSources(&names, &count, 0, 1);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names[0], a.c_str());
}

// The two comparisons look in different directions. sourcesNotIn asks whether the project has a
// source the list lacks, so an extra entry in the list does not count; sourcesDiffer notices a
// difference on either side. Order matters to neither.
TEST_F(Sources, ListComparisons) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  project->sources = {"/p/a.c", "/p/b.c", "/p/c.c"};
  const struct {
    const char *what;
    GuiTexts list;
    int differ, notIn;
  } cases[] = {
      {"equal", {"/p/a.c", "/p/b.c", "/p/c.c"}, 0, 0},
      {"reordered", {"/p/c.c", "/p/a.c", "/p/b.c"}, 0, 0},
      {"shorter", {"/p/a.c", "/p/b.c"}, 1, 1},
      {"longer", {"/p/a.c", "/p/b.c", "/p/c.c", "/p/d.c"}, 1, 0},
      {"same length, one other", {"/p/a.c", "/p/b.c", "/p/x.c"}, 1, 1},
  };
  for (const auto &c : cases) {
    // The methods take a pointer to a list that is not const, so each case works on a copy.
    GuiTexts list = c.list;
    EXPECT_EQ(project->sourcesNotIn(&list), c.notIn) << c.what;
    EXPECT_EQ(project->sourcesDiffer(&list), c.differ) << c.what;
  }
  // A null list counts as an empty one. The answer for three unlisted sources is 1 and not 3, so
  // it is a yes or no and not a number of files.
  EXPECT_EQ(project->sourcesDiffer(nullptr), 1);
  EXPECT_EQ(project->sourcesNotIn(nullptr), 1);
  project->sources.clear();
  EXPECT_EQ(project->sourcesDiffer(nullptr), 0);
  EXPECT_EQ(project->sourcesNotIn(nullptr), 0);
}

// Writes a file record of the file through the writer interface.
void writeRecord(const std::string &file) {
  // A fatal assertion leaves only this helper, and the calling test runs on. The file record has
  // to be begun and ended inside the database update.
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  ASSERT_NE(qdbWriteFileBegin(file.c_str(), nullptr, 260, 4), nullptr);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  qdbDbUpdateEnd();
}

TEST_F(Sources, ChangeSummary) {
  create();
  for (const char *name : {"same.c", "edited.c", "new.c"}) writeOldFile(temp.at(name), "int x;\n");
  // new.c gets no record at this point, which is what makes the summary call it new.
  for (const char *name : {"same.c", "edited.c"}) writeRecord(temp.at(name));
  const char *files[] = {"same.c", "edited.c", "new.c"};
  cProjSetSources(files, 3);
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));

  // Only the time on disk moves; the record keeps the earlier one, and the mismatch marks the file
  // as changed without any edit to its text.
  fs::last_write_time(temp.at("edited.c"), fs::last_write_time(temp.at("edited.c")) + std::chrono::hours(1));
  toolkitLog().clear();
  GuiTexts lines = project->changeSummary();
  // Only the two file lines are sorted. The heading and the count must stay behind them as the
  // third and fourth lines.
  std::sort(lines.begin(), lines.begin() + 2);  // the two states come in the settings' order
  EXPECT_EQ(lines, (GuiTexts{"  " + temp.at("edited.c") + "  [changed]", "  " + temp.at("new.c") + "  [new]",
                             "Source file modifications since last parse.", "2 of 3 files have been effected."}));
  EXPECT_EQ(project->changedFiles.size(), 2u);
  EXPECT_EQ(toolkitLog(), (std::vector<std::string>{"busy", "done"}));

  writeRecord(temp.at("new.c"));
  backdate(temp.at("edited.c"), 3600 + 10);
  // The record is written after the file's time was altered, so that both agree. The other way
  // round the file would count as changed again.
  writeRecord(temp.at("edited.c"));
  EXPECT_EQ(project->changeSummary(), GuiTexts{"All 3 source files unchanged since last parse."});
  EXPECT_TRUE(project->changedFiles.empty());
}

TEST_F(Sources, FiltersAndFileReferences) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  // An excluded item ending in a slash or backslash becomes a folder and loses that ending; the
  // others stay name patterns. Blanks after the commas are dropped, so the text gives one pattern
  // and two folders.
  project->setFilters("*.c", "*.bak, obj/, lib\\");
  EXPECT_EQ(project->filterPatterns, GuiTexts{"*.c"});
  EXPECT_EQ(project->excludePatterns, GuiTexts{"*.bak"});
  EXPECT_EQ(project->excludeDirs, (GuiTexts{"obj", "lib"}));
  EXPECT_EQ(project->fileFilters, "*.cpp,*.c,*.h,*.hpp,*.hxx,*.cc, *.cxx");  // the texts stay

  const struct {
    const char *text;
    std::optional<std::string> path;
  } cases[] = {
      {"@defs.txt", temp.at("defs.txt")},
      {"@/abs/x", "/abs/x"},
      {"@sub/d.txt", temp.at("sub/d.txt")},
      {"x", std::nullopt},
      {"", std::nullopt},
      {nullptr, std::nullopt},
  };
  // A name after "@" is joined to the project folder unless it is absolute, and a text without "@"
  // is no reference at all. The message needs its own word for null, since a null character
  // pointer must not be streamed.
  for (const auto &c : cases)
    EXPECT_EQ(project->resolveFileReference(c.text), c.path) << (c.text ? c.text : "null");
}

TEST_F(Sources, SearchFoldersAndIncludes) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  // The empty name, the second "/a" and the null below add nothing. The project's own folder is
  // already there and stays in front.
  for (const char *directory : {"/a", "", "/b", "/a"}) project->addSearchDir(directory);
  project->addSearchDir(nullptr);
  EXPECT_EQ(project->searchDirs, (GuiTexts{temp.path(), "/a", "/b"}));
  project->storeSearchDirs();
  EXPECT_EQ(project->settingList(GuiKey::Search), (GuiTexts{temp.path(), "/a", "/b"}));

  project->setSettingList(GuiKey::Includes, {"/inc", "/Other"});
  project->reloadIncludes();
  EXPECT_TRUE(project->hasInclude("/inc"));
  EXPECT_FALSE(project->hasInclude("/other"));  // folders compare exactly
  EXPECT_FALSE(project->hasInclude(nullptr));
  // This project is tied to no Visual C++ project, so these questions are answered with no even
  // for a folder that is among the includes.
  EXPECT_FALSE(project->isMsvcInclude("/inc"));
  EXPECT_FALSE(project->isMsvcDefine("X"));
  EXPECT_FALSE(project->isMsvcSource("/inc/a.c"));
}

}  // namespace
