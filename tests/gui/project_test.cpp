// The GUI project object built for a new and for an existing C/C++ project:
// the values a new project takes without and with preferences, what an
// existing one reads, the rules for projects of older versions, and saving.
#include "gui/project.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "project/c_publisher_settings.h"
#include "project/compiler_config.h"
#include "project/c_report_settings.h"
#include "project/c_review_settings.h"
#include "qdb/store/int_codec.h"
#include "tests/gui/project_fixture.h"

namespace {

namespace fs = std::filesystem;

// A byte stored in the project by its number; -1 when not stored.
int storedByte(int number) {
  // A failed read gives -1 rather than 0, so a byte that is missing can be told from one stored as
  // zero.
  int value = -1;
  return qdb_pGetByte(number, nullptr, nullptr, &value) == 0 ? value : -1;
}

using InitNew = ProjectFixture;

// Null preferences leave only built-in values. The names of the text file, the separate files and
// the HTML folder are all formed from the project's folder and base name: "p" gives p.txt, p and
// p_html.
TEST_F(InitNew, WithoutPreferences) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, nullptr));
  const GuiProject &p = *project;
  EXPECT_EQ(p.languageKind, 1);
  EXPECT_EQ(p.languageName, "C++");
  EXPECT_EQ(p.projectName, "p");
  EXPECT_EQ(p.projectDir, temp.path());
  EXPECT_EQ(p.fileFilters, "*.cpp,*.c,*.h,*.hpp,*.hxx,*.cc, *.cxx");
  EXPECT_EQ(p.filterPatterns, (GuiTexts{"*.cpp", "*.c", "*.h", "*.hpp", "*.hxx", "*.cc", "*.cxx"}));
  EXPECT_TRUE(p.excludePatterns.empty() && p.excludeDirs.empty());
  EXPECT_EQ(cProjGetTabsize(), 8);
  // Read again by its number, because this shows that the tab size was really stored: storedByte
  // would give -1 if the getter above were merely answering with a default.
  EXPECT_EQ(storedByte(102), 8);
  EXPECT_EQ(storedByte(59), 1);
  // Compared as one list, so that a failure prints all the output switches together. 250 is the
  // value of htmlSplit, the other six are on or off.
  EXPECT_EQ(std::vector<int>({p.report, p.text, p.sep, p.html, p.htmlOption, p.htmlSplit, p.htmlAllowScripts}),
            std::vector<int>({0, 1, 0, 1, 1, 250, 1}));
  EXPECT_EQ(p.textFile, temp.at("p.txt"));
  EXPECT_EQ(p.sepPrefix, temp.at("p"));
  EXPECT_EQ(p.htmlDir, temp.at("p_html"));
  EXPECT_EQ(p.htmlIndex, temp.at("p_html/index.html"));
  EXPECT_EQ(p.parseTime, -1);
  EXPECT_EQ(p.searchDirs, GuiTexts{temp.path()});
  EXPECT_EQ(p.compiler, std::optional<std::string>(cCompilerDefault()));
  EXPECT_EQ(p.extC, "c");
  EXPECT_EQ(p.extCpp, "cpp cc cxx");
  EXPECT_EQ(p.extHeader, "h hpp hxx H");
  EXPECT_EQ(p.assembler, nullptr);
  EXPECT_NE(p.userTools, nullptr);
  // The file exists, since create made it. For a path without a file the time is -1.
  EXPECT_NE(p.projectFileTime, -1);
  // Written at the end: the derived names are in the settings.
  EXPECT_STREQ(cProjGetTextFile(), temp.at("p.txt").c_str());
  EXPECT_EQ(project->settingText(GuiKey::Wildcard), p.fileFilters);
  EXPECT_EQ(project->settingList(GuiKey::Search), GuiTexts{temp.path()});
}

TEST_F(InitNew, TheExtensionInAnyCaseLeavesTheName) {
  create("A.QDC");
  project.reset(GuiProject::initNew(dbPath.c_str(), 0, nullptr));
  EXPECT_EQ(project->projectName, "A");
  EXPECT_EQ(project->textFile, temp.at("A.txt"));
  EXPECT_EQ(project->htmlDir, temp.at("A_html"));
}

// The key "lastselection" names the compiler, and that name is in turn a key of the same section
// holding the include paths. With "gcc" selected and gcc=/usr/include, both values are taken. A
// blank counts as no value in either place, which leads to the default compiler or to no include
// paths.
TEST_F(InitNew, CompilerFromThePreferences) {
  const struct {
    const char *what;
    const char *lastSelection;  // null: no key
    const char *ownKey;         // the compiler's own key in COMPILER; null: none
    std::optional<std::string> compiler, include;
  } cases[] = {
      {"a chosen compiler whose own key is a blank has no include paths", "gcc", " ", "gcc", std::nullopt},
      {"its own key gives the include paths", "gcc", "/usr/include", "gcc", "/usr/include"},
      {"a blank selection counts as none", " ", nullptr, cCompilerDefault(), std::nullopt},
      {"no selection", nullptr, nullptr, cCompilerDefault(), std::nullopt},
  };
  for (const auto &c : cases) {
    // The position of the case in the table makes the file name, c0.qdc to c3.qdc, so no case
    // meets the file of another.
    create("c" + std::to_string(&c - cases) + ".qdc");
    auto prefs = preferencesOf("");
    // A null in the table leaves the key out altogether, which is a different input from a key
    // holding a blank.
    if (c.lastSelection) prefs->setString("COMPILER", "lastselection", c.lastSelection);
    if (c.ownKey) prefs->setString("COMPILER", "gcc", c.ownKey);
    project.reset(GuiProject::initNew(dbPath.c_str(), 1, prefs.get()));
    EXPECT_EQ(project->compiler, c.compiler) << c.what;
    EXPECT_EQ(project->compilerInclude, c.include) << c.what;
    EXPECT_EQ(project->settingText(GuiKey::C_Compiler), c.compiler) << c.what;
    // The project object goes first, then the database and the settings beneath it, so that the
    // next round's create starts afresh.
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

TEST_F(InitNew, FiltersTabsHtmlAndGraphsFromThePreferences) {
  create();
  const std::vector<std::string> views = viewNames();
  // Fatal, because views[0] and views[1] are read right after it.
  ASSERT_GE(views.size(), 2u);
  // The two view sections are written in reverse order on purpose of the last check: the stored
  // string must follow the order of viewNames, not that of the preferences.
  auto prefs = preferencesOf("[FILE_FILTERS]\nfile_filters=*.c\nfile_excludefilters=*.o, obj/\n"
                             "[SOURCEFILE]\ntabspace=4\n[PROJ_INITQOR]\nhtmlsplit=100\n"
                             "[" + views[1] + "]\nname0=y\nvalu0=2\n[" + views[0] + "]\nname0=x\nvalu0=1\n");
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, prefs.get()));
  EXPECT_EQ(project->fileFilters, "*.c");
  EXPECT_EQ(project->filterPatterns, GuiTexts{"*.c"});
  EXPECT_EQ(project->excludePatterns, GuiTexts{"*.o"});
  EXPECT_EQ(project->excludeDirs, GuiTexts{"obj"});
  EXPECT_EQ(cProjGetTabsize(), 4);
  EXPECT_EQ(project->htmlSplit, 100);
  EXPECT_EQ(project->setting(GuiKey::HtmlSplit), 100);
  // Each pair of name and value keys with the same number becomes one "name=value;" behind its
  // section's head, so name0=x and valu0=1 give "x=1;".
  EXPECT_EQ(project->settingText(GuiKey::GraphicsPreferenceString),
            "[" + views[0] + "]x=1;[" + views[1] + "]y=2;");
}

TEST_F(InitNew, NewProjectDefaultsGoBothWays) {
  create();
  auto prefs = preferencesOf("[PROJ_INITFV]\ncrpageor=Portrait\ncrpagesize=a4\ncrtab=4\nfvtab=3\n");
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, prefs.get()));
  // Neither this call nor the saving one below is handed the preferences; the project uses those
  // given to initNew, so they have to live on until both are done.
  project->readNewProjectDefaults();
  EXPECT_EQ(project->settingText(GuiKey::Cr_PageOrientation), "Portrait");
  EXPECT_EQ(project->settingText(GuiKey::Cr_PageSize), "a4");
  // The two tab sizes are kept differently, this one as text and the other as a number.
  EXPECT_EQ(project->settingText(GuiKey::Cr_Tabsize), "4");
  EXPECT_EQ(project->setting(GuiKey::Fv_Tabsize), 3);

  // These setters change the settings and not the project object, so the save has to pick its
  // values up from the settings.
  cProjSetCrPageSize("legal");
  cProjSetFvTabsize(6);
  project->saveNewProjectDefaults();
  std::string text;
  int tab = 0;
  EXPECT_TRUE(prefs->getText("PROJ_INITFV", "crpagesize", &text));
  EXPECT_EQ(text, "legal");
  EXPECT_TRUE(prefs->getInt("PROJ_INITFV", "fvtab", tab));
  EXPECT_EQ(tab, 6);
  // A value that was not changed in between must survive the save as well.
  EXPECT_TRUE(prefs->getText("PROJ_INITFV", "crpageor", &text));
  EXPECT_EQ(text, "Portrait");
}

using InitFromFile = ProjectFixture;

// The extension qdr is taken off like qdc. With text and separate output both stored as off, the
// project opens with text and report on, while separate output stays off.
TEST_F(InitFromFile, OlderExtensionAndOutputSwitches) {
  create("old.qdr");
  cProjSetText(0);
  cProjSetSep(0);
  // The settings go out to the file and are read back, so that what initFromFile finds is what was
  // stored.
  writeAndReopen();
  project.reset(GuiProject::initFromFile(dbPath.c_str(), nullptr));
  EXPECT_EQ(project->projectName, "old");
  EXPECT_EQ(project->htmlDir, temp.at("old_html"));
  EXPECT_EQ(project->text, 1);
  EXPECT_EQ(project->report, 1);
  EXPECT_EQ(project->sep, 0);
}

// Three sources are asked in rising order of strength: the language's default, the preferences,
// and the project's own wildcard. The text is taken over as written, so "*.cc;*.hh" keeps its
// semicolon.
TEST_F(InitFromFile, PatternsComeFromTheLanguagePreferencesAndProject) {
  const struct {
    const char *what;
    const char *preference, *wildcard;
    const char *patterns;
  } cases[] = {
      {"the language's default", nullptr, nullptr, "*.cpp,*.c,*.h,*.hpp,*.hxx,*.cc, *.cxx"},
      {"the preferences replace it", "*.c", nullptr, "*.c"},
      {"the project replaces those", "*.c", "*.cc;*.hh", "*.cc;*.hh"},
  };
  for (const auto &c : cases) {
    create("f" + std::to_string(&c - cases) + ".qdc");
    // Set only when the case has a wildcard, since a project that never stored one is what lets
    // the weaker sources through.
    if (c.wildcard) cProjSetWildcard(c.wildcard);
    writeAndReopen();
    auto prefs = preferencesOf("");
    if (c.preference) prefs->setString("FILE_FILTERS", "file_filters", c.preference);
    project.reset(GuiProject::initFromFile(dbPath.c_str(), prefs.get()));
    EXPECT_EQ(project->fileFilters, c.patterns) << c.what;
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

TEST_F(InitFromFile, CompilerIncludesAndSearchFolders) {
  create();
  // What the project stores wins: the preferences below offer gcc and its include path, and
  // neither may replace these values.
  cProjSetCompiler("Stored");
  cProjSetCompilerInclude("/stored/include");
  const char *ignored[] = {"zeta.h", "Alpha.h", "beta.h"};
  cProjSetIgnoredMissingIncludes(ignored, 3);
  const std::string other = temp.at("other");
  // The other folder is stored twice and before the project's own. After opening, the project
  // folder comes first and the duplicate is gone.
  const char *search[] = {other.c_str(), temp.path().c_str(), other.c_str()};
  cProjSetSearch(search, 3);
  writeAndReopen();
  auto prefs = preferencesOf("[COMPILER]\nlastselection=gcc\ngcc=/gcc/include\n");
  project.reset(GuiProject::initFromFile(dbPath.c_str(), prefs.get()));
  EXPECT_EQ(project->compiler, "Stored");
  EXPECT_EQ(project->compilerInclude, "/stored/include");
  EXPECT_EQ(project->ignoredMissingIncludes, (GuiTexts{"Alpha.h", "beta.h", "zeta.h"}));
  EXPECT_EQ(project->searchDirs, (GuiTexts{temp.path(), other}));
  // Ignored includes are found without regard to letter case, unlike the include folders, which
  // must match exactly.
  EXPECT_TRUE(project->hasIgnoredInclude("ALPHA.H"));
  EXPECT_FALSE(project->hasIgnoredInclude("gamma.h"));
}

// The preferences' rows are copied only into a project that has none. The keys 0 and 1 merely
// number the rows; what is stored is the text after the equals sign, in that order.
TEST_F(InitFromFile, ReportColoursMigrateOnce) {
  const char *const prefsText = "[REPORTSYNTAX_COLORS]\n0=Keyword,0,0,0,255\n1=Comment,0,0,128,0\n";
  const struct {
    const char *what;
    GuiTexts stored, expected;
  } cases[] = {
      {"unset: the preferences' rows", {}, {"Keyword,0,0,0,255", "Comment,0,0,128,0"}},
      {"set: left alone", {"Own,1,1,2,3"}, {"Own,1,1,2,3"}},
  };
  for (const auto &c : cases) {
    create("r" + std::to_string(&c - cases) + ".qdc");
    const std::vector<const char *> rows = [&] {
      std::vector<const char *> pointers;
      // The loop variable must be a reference. The pointers lead into the strings of the case
      // itself, and a copy would be gone after each step.
      for (const std::string &row : c.stored) pointers.push_back(row.c_str());
      return pointers;
    }();
    // An empty list is not stored at all, so the first case really tests a setting that was never
    // made.
    if (!rows.empty()) cProjSetRepColors(rows.data(), int(rows.size()));
    writeAndReopen();
    auto prefs = preferencesOf(prefsText);
    project.reset(GuiProject::initFromFile(dbPath.c_str(), prefs.get()));
    EXPECT_EQ(project->settingList(GuiKey::RepColors), c.expected) << c.what;
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

// A source stored as <tmp>/src/a.c while the disk spells it <tmp>/Src/A.c.
TEST_F(InitFromFile, OldVersionsTakeTheSpellingOnDisk) {
  // The first three rows are older versions whose stored name is exchanged for the one on disk,
  // v0/src/a.c for v0/Src/A.c. From the last row's version on the stored spelling is left alone,
  // even though no file has it.
  const struct {
    const char *version;  // null: never stored, read as "1.2.4"
    bool rewritten;
  } cases[] = {
      {"1.3 b61", true},
      {"1.3 b62", true},
      {nullptr, true},
      {"1.4 (Build 337)", false},
  };
  for (const auto &c : cases) {
    const std::string folder = "v" + std::to_string(&c - cases);
    create(folder + "/p.qdc");
    const std::string stored = temp.at(folder + "/src/a.c"), onDisk = temp.at(folder + "/Src/A.c");
    const char *names[] = {stored.c_str()};
    cProjSetSources(names, 1);  // stored as written while the disk has no such file
    if (c.version) cProjSetVersion(c.version);
    writeAndReopen();
    // The file appears only after the settings are written. Were it there earlier, storing the
    // sources could already meet the disk's spelling.
    fs::create_directories(temp.at(folder + "/Src"));
    writeFile(onDisk, "int a;\n");
    project.reset(GuiProject::initFromFile(dbPath.c_str(), nullptr));
    const std::string expected = c.rewritten ? onDisk : stored;
    const char *version = c.version ? c.version : "none";
    EXPECT_EQ(project->sources, GuiTexts{expected}) << version;
    // The list in the object was checked above; this one comes from the settings and shows that
    // the new spelling was stored during opening, without a separate save.
    EXPECT_EQ(project->getSources(), GuiTexts{expected}) << version << ": stored at once";
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

// A small Visual C++ project with one configuration and one source. The configuration's name has
// to match the target set in the test below, and ".\hello.c" is meant relative to the folder of
// this file, not to that of the database.
const char *const kDsp =
    "# Microsoft Developer Studio Project File - Name=\"hello\" - Package Owner=<4>\n"
    "CFG=hello - Win32 Debug\n"
    "!IF  \"$(CFG)\" == \"hello - Win32 Debug\"\n"
    "# ADD CPP /nologo /D \"WIN32\"\n"
    "!ENDIF \n"
    "# Begin Target\n"
    "# Name \"hello - Win32 Debug\"\n"
    "# Begin Source File\n"
    "SOURCE=.\\hello.c\n"
    "# End Source File\n"
    "# End Target\n";

// Opening an old project that names a target reads the Visual C++ project, takes its sources and
// turns synchronising on. A project of the newer version keeps its stored switch and gets no
// source from there.
TEST_F(InitFromFile, OldVersionsWithATargetSynchroniseWithVisualCpp) {
  const struct {
    const char *version;
    bool synchronised;
  } cases[] = {
      {"1.3 b62", true},
      {"1.4 (Build 337)", false},
  };
  for (const auto &c : cases) {
    const std::string folder = "m" + std::to_string(&c - cases);
    fs::create_directories(temp.at(folder + "/vc"));
    writeFile(temp.at(folder + "/vc/hello.dsp"), kDsp);
    writeFile(temp.at(folder + "/vc/hello.c"), "int main() { return 0; }\n");
    create(folder + "/p.qdc");
    cProjSetVersion(c.version);
    cProjSetMSVCProject(temp.at(folder + "/vc/hello.dsp").c_str());
    cProjSetMSVCTarget("hello - Win32 Debug");
    // Stored as off, so that a 1 found after opening can only come from the opening itself.
    cProjSetMSVCSync(0);
    writeAndReopen();
    project.reset(GuiProject::initFromFile(dbPath.c_str(), nullptr));
    const GuiTexts sources = project->sources;
    // Only membership is checked, so other sources in the list do not disturb the test.
    const bool found = std::find(sources.begin(), sources.end(), temp.at(folder + "/vc/hello.c")) != sources.end();
    EXPECT_EQ(found, c.synchronised) << c.version;
    EXPECT_EQ(project->msvcSync, c.synchronised ? 1 : 0) << c.version;
    EXPECT_EQ(project->isMsvcSource(temp.at(folder + "/vc/hello.c").c_str()), c.synchronised ? 1 : 0) << c.version;
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

using Saving = ProjectFixture;

// The first write succeeds and sets the state to compare with. Once the counter in the file has
// moved on, the same call has to answer 3 instead of writing over the other program's change.
TEST_F(Saving, AnotherProgramsChangeIsReported) {
  create();
  project.reset(GuiProject::initNew(dbPath.c_str(), 1, nullptr));
  EXPECT_EQ(project->writeSettings(), QDB_OK);
  EXPECT_EQ(project->databaseReadOnly(), 0);
  // Raise the header's modification counter in place, as another program's write does.
  const int fd = ::open(dbPath.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  uint8_t counter[4];
  // The counter takes four bytes from offset 18. Reading and writing at a given offset needs no
  // seek between the two, and the codec keeps the byte order of the file.
  ASSERT_EQ(pread(fd, counter, 4, 18), 4);
  qdb_sIntEncode(counter, qdb_sIntDecode(counter, 4) + 1, 4);
  ASSERT_EQ(pwrite(fd, counter, 4, 18), 4);
  close(fd);
  // Changes a setting, so that the second write has something to store.
  project->setReparseAll(1);
  EXPECT_EQ(project->writeSettings(), 3);
}

TEST_F(Saving, AFileWithoutWriteBitIsReadOnly) {
  create();
  // Closed before the bits change, because Unix checks them when a file is opened; a descriptor
  // that was already open would keep its right to write.
  qdbDbClose();
  fs::permissions(dbPath, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  open();
  project.reset(GuiProject::initFromFile(dbPath.c_str(), nullptr));
  EXPECT_NE(project->databaseReadOnly(), 0);
}

TEST_F(Saving, AMissingProjectFile) {
  create();
  // The open database is the one from create, while the path given here has no file. The project
  // is still built and named after the path, its file time is -1, and storing the settings reports
  // no error.
  project.reset(GuiProject::initNew(temp.at("gone.qdc").c_str(), 0, nullptr));
  EXPECT_EQ(project->projectFileTime, -1);
  EXPECT_EQ(project->storeSettings(), 0);
  EXPECT_EQ(project->projectName, "gone");
}

}  // namespace
