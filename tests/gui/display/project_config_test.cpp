// The Project Configuration window and its Sources page over a project
// <tmp>/p/proj.qdc opened in the wizard, with real source trees in the
// temporary folder: adding directories with filters and excludes, the depth
// question, a link back to a parent, dropped files, the tree's fill and
// popups, and Save and Cancel with what they write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "gui/c_project_config.h"
#include "gui/edition.h"
#include "gui/file_search.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/project_settings.h"
#include "gui/relative_sources.h"
#include "gui/sources_page.h"
#include "gui/sources_tree.h"
#include "gui/status_dialog.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

int callbacks = 0;
void counted(ProjectConfigDialog *) { callbacks++; }

std::string openedFile;
void openFileHook(const char *path) { openedFile = path; }

Names sortedNames(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

Names storedList(int (*get)(const char ***, int *)) {
  const char **list = nullptr;
  int count = 0;
  get(&list, &count);
  return list ? Names(list, list + count) : Names();
}

// A menu as "id label" rows ("-" for a separator, "!" before a disabled item, submenu items indented).
Names menuRows(const std::vector<SourcesTreeItem> &items, const std::string &indent = "") {
  Names rows;
  for (const SourcesTreeItem &item : items) {
    if (!item.id) {
      rows.push_back(indent + "-");
      continue;
    }
    rows.push_back(indent + (item.enabled ? "" : "!") + std::to_string(item.id) + " " + item.label);
    for (const std::string &row : menuRows(item.submenu, indent + "  ")) rows.push_back(row);
  }
  return rows;
}

class ProjectConfig : public ::testing::Test {
 protected:
  TempDir dir;
  std::string db = dir.at("p/proj.qdc");
  std::unique_ptr<StartUp> start;

  void SetUp() override {
    fs::create_directories(dir.at("ini"));
    fs::create_directories(dir.at("p"));
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    writeFile(dir.at("ini/folivant_c.ini"), "");
    guiSourcesSearchState() = SourcesSearchState();
    callbacks = 0;
  }
  void TearDown() override {
    guiMessageHandlerSet(nullptr);
    if (ProjectConfigDialog::open()) ProjectConfigDialog::open()->onCancel();
    guiSetOpenFileHook(nullptr);
    guiTestYield();
    start.reset();
  }
  void make(const Names &files) {
    for (const std::string &file : files) {
      fs::create_directories(fs::path(dir.at(file)).parent_path());
      writeFile(dir.at(file), "");
    }
  }
  // The wizard with the project open; sources stored as given (relative to <tmp>/p or absolute) before the
  // dialog is made.
  void openProject(const Names &stored = {}) {
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
    if (!stored.empty()) {
      std::vector<const char *> pointers;
      for (const std::string &name : stored) pointers.push_back(name.c_str());
      cProjSetSources(pointers.data(), int(pointers.size()));
      project()->sources = project()->getSources();
    }
    project()->fileFilters = "*.c";
    project()->excludeFilters = "";
    project()->setFilters("*.c", "");
  }
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  ProjectConfigDialog *dialog() {
    ProjectConfigDialog *made = guiProjectConfigDialogCreate(start->frame, 1, project(), counted, nullptr);
    guiTestYield();
    return made;
  }
  SourcesPage *page() { return ProjectConfigDialog::open()->sourcesPage(); }
  SourcesTree *tree() { return page()->tree(); }
  Names files() { return tree()->model().allFilePaths(); }
  Names ticked() { return tree()->checkedFiles(); }
  // A chain of folders below <tmp>/deep, one file in each, down to a path of the given depth.
  Names deepChain(int depth) {
    Names folders;
    std::string path = dir.at("deep");
    while (guiPathDepth(path.c_str()) <= depth) {
      folders.push_back(path);
      fs::create_directories(path);
      writeFile(path + "/f.c", "");
      path += "/d";
    }
    return folders;
  }
};

TEST_F(ProjectConfig, TheFrameItsTabsAndOneOpenDialog) {
  openProject();
  start->frame->projectPanel()->configure();  // "Configure..." of the wizard
  ProjectConfigDialog *first = ProjectConfigDialog::open();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTitle().utf8_string(), "Project Configuration (" + db + ")");
  std::vector<std::string> tabs;  // the C/C++ notebook: the shared Sources tab and the edition's five
  for (const ProjectConfigDialog::Tab &tab : first->tabs()) tabs.push_back(std::to_string(tab.id) + " " + tab.label);
  EXPECT_EQ(tabs, (Names{"1 Sources", "2 Options", "3 Include", "5 Macros", "6 MSVC", "7 File Types"}));
  for (size_t i = 0; i < tabs.size(); i++)
    EXPECT_EQ(first->tabView()->GetPageText(i).utf8_string(), first->tabs()[i].label);
  EXPECT_NE(dynamic_cast<CProjectConfigDialog *>(first), nullptr);
  EXPECT_EQ(first->selectedTab(), 1);
  EXPECT_NE(first->FindWindow("status_line"), nullptr);
  EXPECT_EQ(page()->directoryField()->GetName(), "text");
  EXPECT_EQ(page()->filterField()->GetName(), "filter");
  EXPECT_EQ(page()->excludeField()->GetName(), "filterex");
  EXPECT_EQ(page()->subdirsBox()->GetName(), "check");
  EXPECT_EQ(page()->addButton()->GetName(), "add_dir_t");
  EXPECT_EQ(page()->browseButton()->GetName(), "button");
  EXPECT_EQ(page()->directoryField()->GetValue().utf8_string(), dir.at("p"));  // no DirEnabled: the folder
  start->frame->projectPanel()->configure();  // a second press shows the same one
  EXPECT_EQ(ProjectConfigDialog::open(), first);
  EXPECT_EQ(guiProjectConfigDialogCreate(start->frame, 1, project(), counted, nullptr), first);

  // TAB moves the focus to the page's next control.
  page()->filterField()->SetFocus();
  guiTestYield();
  wxKeyEvent tab(wxEVT_CHAR_HOOK);
  tab.m_keyCode = WXK_TAB;
  EXPECT_TRUE(first->onKey(tab));
  guiTestYield();
  EXPECT_NE(wxWindow::FindFocus(), page()->filterField());
  wxKeyEvent other(wxEVT_CHAR_HOOK);
  other.m_keyCode = 'a';
  EXPECT_FALSE(first->onKey(other));

  // Closing records the geometry, which the next dialog takes.
  first->SetSize(520, 610);
  guiTestYield();
  const wxSize size = first->GetSize();
  first->Close();
  guiTestYield();
  EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
  ProjectConfigDialog *second = dialog();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetSize(), size);
  // Closing the project closes the dialog that borrows it.
  start->frame->projectPanel()->closeProject();
  guiTestYield();
  EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
}

TEST_F(ProjectConfig, AddingDirectoriesWithFiltersAndExcludes) {
  make({"w/src/a.c", "w/src/b.C", "w/src/x.bak", "w/src/n.txt", "w/src/obj/o.c", "w/src/sub/s.c", "w/src/sub/OBJ/p.c",
        "w/src/.hidden/h.c", "w/src/sub/Objects/q.c"});
  openProject();
  dialog();
  page()->filterField()->SetValue("*.c,*.C,*.bak");
  page()->excludeField()->SetValue("*.bak, obj/");
  page()->subdirsBox()->SetValue(true);
  page()->addDirectory((dir.at("w/src") + "/").c_str());
  const std::string src = dir.at("w/src");
  // b.C and a.c matched by both patterns are one node each; obj and OBJ, *.bak and .hidden are left out.
  const Names found = {src + "/a.c", src + "/b.C", src + "/sub/s.c", src + "/sub/Objects/q.c"};
  EXPECT_EQ(sortedNames(files()), sortedNames(found));
  EXPECT_EQ(sortedNames(ticked()), sortedNames(found));
  EXPECT_EQ(tree()->titleLabel()->GetLabel().utf8_string(), "Files to be parsed (4 of 4 enabled)");
  EXPECT_EQ(tree()->model().pathCount, 4);

  // Again, typed in capitals: the folder as the disk spells it, nothing new; an unticked file is ticked again.
  tree()->model().setChecked({src + "/a.c"}, 0);
  page()->addDirectory(dir.at("W/SRC").c_str());
  EXPECT_EQ(sortedNames(files()), sortedNames(found));
  EXPECT_EQ(sortedNames(ticked()), sortedNames(found));
  EXPECT_FALSE(tree()->hasPath(dir.at("W/SRC")));

  // The tree's fill from DirEnabled shows an excluded folder's files when they match the filter.
  project()->setSettingList(GuiKey::DirEnabled, {src + "/obj"});
  project()->setFilters("*.c", "*.bak, obj/");
  page()->refresh(project());
  EXPECT_TRUE(tree()->hasPath(src + "/obj/o.c"));

  {
    MessageCatcher catcher;
    const Names before = files();
    page()->addDirectory(dir.at("none").c_str());
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Can not access given directory or does not exist");
    EXPECT_EQ(catcher.messages[0].title, "Invalid Directory");
    EXPECT_EQ(files(), before);
    page()->addDirectory("");  // nothing
    EXPECT_EQ(catcher.messages.size(), 1u);
  }
  // Enter in the Directory field adds what it holds.
  make({"v/e.c"});
  page()->directoryField()->SetValue(wxString::FromUTF8(dir.at("v")));
  wxCommandEvent enter(wxEVT_TEXT_ENTER, page()->directoryField()->GetId());
  enter.SetEventObject(page()->directoryField());
  page()->directoryField()->ProcessWindowEvent(enter);
  EXPECT_TRUE(tree()->hasPath(dir.at("v/e.c")));
}

TEST_F(ProjectConfig, TheDepthQuestionAndControlsDuringTheSearch) {
  const Names chain = deepChain(28);
  openProject();
  dialog();
  page()->subdirsBox()->SetValue(true);
  const struct {
    const char *what;
    int answer;
    size_t files;  // found below <tmp>/deep
  } cases[] = {
      {"Yes: every level searched", wxYES, chain.size()},
      {"No: nothing below the level asked about", wxNO, 0},
  };
  size_t asked = 0;
  for (size_t i = 0; i < chain.size(); i++)
    if (guiPathDepth(chain[i].c_str()) == 26) asked = i;
  for (const auto &c : cases) {
    for (const std::string &file : files()) tree()->removeFile(file);
    std::vector<GuiMessage> messages;
    bool disabledWhileAsked = false;
    guiMessageHandlerSet([&](const GuiMessage &message) {
      messages.push_back(message);
      ProjectConfigDialog *d = ProjectConfigDialog::open();
      disabledWhileAsked = !d->saveButton()->IsEnabled() && !d->cancelButton()->IsEnabled() &&
                           !page()->addButton()->IsEnabled() && !page()->directoryField()->IsEnabled() &&
                           !page()->browseButton()->IsEnabled() && page()->filterField()->IsEnabled() &&
                           page()->excludeField()->IsEnabled() && page()->searchStatus() != nullptr;
      return c.answer;
    });
    page()->addDirectory(dir.at("deep").c_str());
    guiMessageHandlerSet(nullptr);
    ASSERT_EQ(messages.size(), 1u) << c.what;
    EXPECT_EQ(messages[0].text, "Directory tree is 26 levels deep, possible recursive directory tree.\n Last dir added: " +
                                    chain[asked] + "\nCountinue?");
    EXPECT_EQ(messages[0].title, "Directory tree warning");
    EXPECT_TRUE(messages[0].style & wxYES_NO);
    EXPECT_TRUE(disabledWhileAsked) << c.what;
    const size_t expected = c.files ? c.files : asked + 1;  // the asked level's own file is kept
    EXPECT_EQ(files().size(), expected) << c.what;
    EXPECT_EQ(ticked().size(), expected) << c.what;
    ProjectConfigDialog *d = ProjectConfigDialog::open();
    EXPECT_TRUE(d->saveButton()->IsEnabled() && d->cancelButton()->IsEnabled() && page()->addButton()->IsEnabled() &&
                page()->directoryField()->IsEnabled() && page()->browseButton()->IsEnabled());
    EXPECT_EQ(page()->searchStatus(), nullptr);
  }
  // A chain of 25 separators asks nothing.
  std::vector<GuiMessage> none;
  guiMessageHandlerSet([&](const GuiMessage &message) {
    none.push_back(message);
    return int(wxNO);
  });
  guiSourcesSearchState() = SourcesSearchState();
  SourcesPage::Visited visited;
  std::vector<std::string> found;
  page()->searchDirectory(chain[asked - 1], false, visited, found);  // 25 separators
  guiMessageHandlerSet(nullptr);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(found, Names{chain[asked - 1] + "/f.c"});
}

TEST_F(ProjectConfig, CancelledSearchesAndALinkBackToAParent) {
  make({"loop/a.c", "loop/in/b.c"});
  fs::create_directory_symlink("..", dir.at("loop/in/back"));
  fs::create_directory_symlink(dir.at("loop"), dir.at("loop/again"));
  openProject();
  dialog();
  page()->subdirsBox()->SetValue(true);
  page()->addDirectory(dir.at("loop").c_str());
  // Each real folder searched once, each file under one name.
  EXPECT_EQ(sortedNames(files()), (Names{dir.at("loop/a.c"), dir.at("loop/in/b.c")}));

  // Cancel pressed while the depth question is up: the next folder ends the search.
  const Names chain = deepChain(28);
  guiMessageHandlerSet([&](const GuiMessage &) {
    page()->searchStatus()->gauge()->cancel = 1;
    return int(wxYES);
  });
  page()->addDirectory(dir.at("deep").c_str());
  guiMessageHandlerSet(nullptr);
  int below = 0;
  for (const std::string &file : ticked()) below += file.rfind(dir.at("deep"), 0) == 0;
  const std::string aborted = "File search aborted after " + std::to_string(below) + " Matching files found";
  EXPECT_GT(below, 0);
  EXPECT_LT(size_t(below), chain.size());
  EXPECT_EQ(tree()->titleLabel()->GetLabel().utf8_string(), aborted);
  EXPECT_EQ(ProjectConfigDialog::open()->statusText(), aborted);
}

TEST_F(ProjectConfig, DroppedFilesAndFolders) {
  make({"d/one.c", "d/two.c", "d/three.txt", "e/f.c", "e/sub/g.c"});
  openProject();
  dialog();
  page()->onDropFiles({dir.at("d/one.c")});
  EXPECT_EQ(sortedNames(files()), (Names{dir.at("d/one.c"), dir.at("d/two.c")}));
  EXPECT_EQ(ticked(), Names{dir.at("d/one.c")});
  page()->onDropFiles({dir.at("d/three.txt")});  // no pattern takes it
  EXPECT_FALSE(tree()->hasPath(dir.at("d/three.txt")));
  EXPECT_EQ(ticked(), Names{dir.at("d/one.c")});
  page()->subdirsBox()->SetValue(true);
  page()->onDropFiles({dir.at("e") + "/"});  // searched as Add searches
  EXPECT_TRUE(tree()->hasPath(dir.at("e/sub/g.c")));
  EXPECT_EQ(ticked().size(), 3u);
  EXPECT_TRUE(ProjectConfigDialog::open()->saveButton()->IsEnabled());
  EXPECT_TRUE(ProjectConfigDialog::open()->cancelButton()->IsEnabled());
  // While a dropped folder is searched, Save and Cancel are disabled.
  deepChain(27);
  bool disabled = false;
  guiMessageHandlerSet([&](const GuiMessage &) {
    disabled = !ProjectConfigDialog::open()->saveButton()->IsEnabled() &&
               !ProjectConfigDialog::open()->cancelButton()->IsEnabled();
    return int(wxYES);
  });
  page()->onDropFiles({dir.at("deep")});
  guiMessageHandlerSet(nullptr);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(ProjectConfigDialog::open()->saveButton()->IsEnabled());
}

TEST_F(ProjectConfig, FillingTheTreeFromTheProject) {
  make({"p/src/a.c", "p/src/c.c", "lib/b.c", "lib/l.c", "extra/e.c"});
  const struct {
    const char *what;
    const char *version;
    bool extraShown;
  } cases[] = {
      {"an older version: DirEnabled in its on-disk spelling", "1.2.4", true},
      {"the current version: as stored", "1.4 (Build 337)", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    openProject({"src/a.c", dir.at("lib/b.c"), dir.at("lib/gone.c")});
    // The folder as an older version stored it, in other letters: stored while no such spelling exists.
    fs::rename(dir.at("extra"), dir.at("away"));
    project()->setSettingList(GuiKey::DirEnabled, {dir.at("EXTRA")});
    fs::rename(dir.at("away"), dir.at("extra"));
    project()->version = c.version;
    project()->msvcSources = {dir.at("lib/b.c")};  // from a Visual C++ project
    dialog();
    const std::string a = "RELATIVE SOURCES/src/a.c", b = dir.at("lib/b.c"), gone = dir.at("lib/gone.c");
    Names shown = {a, "RELATIVE SOURCES/src/c.c", b, dir.at("lib/l.c"), gone};
    if (c.extraShown) shown.push_back(dir.at("extra/e.c"));
    EXPECT_EQ(sortedNames(files()), sortedNames(shown));
    EXPECT_EQ(sortedNames(ticked()), sortedNames({a, b, gone}));
    EXPECT_TRUE(tree()->model().findNode(b)->locked);
    EXPECT_FALSE(tree()->model().findNode(a)->locked);
    EXPECT_TRUE(tree()->model().findNode(gone)->flagged);
    EXPECT_FALSE(tree()->model().findNode(b)->flagged);
    EXPECT_EQ(page()->directoryField()->GetValue().utf8_string(), dir.at("EXTRA"));  // the last entry
    ProjectConfigDialog::open()->onCancel();
    guiTestYield();
    start.reset();
  }
  openProject();
  project()->setSettingList(GuiKey::DirEnabled, {dir.at("lib"), "RELATIVE SOURCES/src"});
  dialog();
  EXPECT_EQ(page()->directoryField()->GetValue().utf8_string(), dir.at("p"));  // a relative last entry
  EXPECT_TRUE(tree()->hasPath("RELATIVE SOURCES/src/c.c"));
}

TEST_F(ProjectConfig, TheSourcesTreePopups) {
  make({"p/src/a.c", "p/src/deep/d.c", "p/top.c", "lib/b.c", "lib/m.c", "thing"});
  openProject({"src/a.c", "top.c", dir.at("lib/b.c")});
  project()->setSettingList(GuiKey::DirEnabled, {"RELATIVE SOURCES/src/deep"});
  project()->msvcSources = {dir.at("lib/b.c")};
  dialog();
  tree()->addFiles({"RELATIVE SOURCES/../thing/x.c"}, {});  // a relative folder that is a regular file
  tree()->model().setAllOpen(1);
  const std::string lib = dir.at("lib");
  // The project's own files show relative; lib's files are stored by their absolute names.
  TreeNode *libNode = tree()->model().findNode(lib);
  ASSERT_NE(libNode, nullptr);
  const Names open = {"110 Close", "-", "116 Close All", "117 Open All", "-", "211 Remove Directory", "-"};
  auto with = [&](Names rows, const Names &more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
  };
  const struct {
    const char *what;
    std::string path;
    Names rows;
  } cases[] = {
      {"an absolute folder with a ticked, locked file", lib,
       with(open, {"!213 Convert to Relative path", "-", "100 Select...", "  112 Add all", "  114 Clear all"})},
      {"a relative folder that exists", "RELATIVE SOURCES/src",
       with(open, {"214 Convert to Absolute path", "-", "100 Select...", "  112 Add all",
                   "  113 Add all including sub dirs", "  114 Clear all", "  115 Clear all including sub dirs"})},
      {"a relative folder that is a regular file", "RELATIVE SOURCES/../thing",
       with(open, {"!214 Convert to Absolute path", "-", "100 Select...", "  112 Add all", "  114 Clear all"})},
      {"the top node", "RELATIVE SOURCES",
       with(open, {"214 Convert to Absolute path", "-", "100 Select...", "  112 Add all",
                   "  113 Add all including sub dirs", "  114 Clear all", "  115 Clear all including sub dirs"})},
      {"a file without a hook", "RELATIVE SOURCES/top.c", {}},
  };
  for (const auto &c : cases) {
    TreeNode *node = tree()->model().findNode(c.path);
    ASSERT_NE(node, nullptr) << c.what;
    EXPECT_EQ(menuRows(tree()->menuItems(node)), c.rows) << c.what;
  }
  // With an open-file hook: "Open File" hands over the absolute path, disabled for a missing file.
  guiSetOpenFileHook(openFileHook);
  TreeNode *top = tree()->model().findNode("RELATIVE SOURCES/top.c");
  EXPECT_EQ(menuRows(tree()->menuItems(top)), Names{"215 Open File"});
  tree()->setPopupNode(top);
  tree()->onPopupCommand(SOURCES_TREE_OPEN_FILE);
  EXPECT_EQ(openedFile, dir.at("p/top.c"));
  top->flagged = 1;
  EXPECT_EQ(menuRows(tree()->menuItems(top)), Names{"!215 Open File"});
  top->flagged = 0;

  // To absolute and back: the ticks go with the files, emptied folders go, the others stay.
  tree()->setPopupNode(tree()->model().findNode("RELATIVE SOURCES/src"));
  tree()->onPopupCommand(SOURCES_TREE_TO_ABSOLUTE);
  EXPECT_EQ(tree()->modified, 1);
  EXPECT_TRUE(tree()->hasPath(dir.at("p/src/a.c")));
  EXPECT_TRUE(tree()->model().findNode(dir.at("p/src/a.c"))->open);  // still ticked
  EXPECT_FALSE(tree()->model().findNode(dir.at("p/src/deep/d.c"))->open);
  EXPECT_FALSE(tree()->hasPath("RELATIVE SOURCES/src"));
  EXPECT_TRUE(tree()->hasPath("RELATIVE SOURCES/top.c"));
  tree()->addFiles({dir.at("p/other.c")}, {});  // a file of <tmp>/p outside src, shown absolute
  tree()->model().setAllOpen(1);
  tree()->setPopupNode(tree()->model().findNode(dir.at("p/src")));
  tree()->onPopupCommand(SOURCES_TREE_TO_RELATIVE);
  EXPECT_TRUE(tree()->hasPath("RELATIVE SOURCES/src/a.c"));
  EXPECT_TRUE(tree()->model().findNode("RELATIVE SOURCES/src/a.c")->open);
  EXPECT_FALSE(tree()->hasPath(dir.at("p/src")));
  EXPECT_TRUE(tree()->hasPath(dir.at("p/other.c")));  // <tmp>/p keeps its other file
  tree()->removeFile(dir.at("p/other.c"));
  EXPECT_FALSE(tree()->hasPath(dir.at("p")));  // emptied, it goes
  EXPECT_TRUE(tree()->hasPath(lib + "/b.c"));  // what else the root held stays

  // "Remove Directory" takes lib with its ticked file; the next Save stores the project without it.
  tree()->setPopupNode(tree()->model().findNode(lib));
  tree()->onPopupCommand(SOURCES_TREE_REMOVE_DIRECTORY);
  EXPECT_FALSE(tree()->hasPath(lib));
  ProjectConfigDialog::open()->onSave();
  guiTestYield();
  EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
  EXPECT_EQ(project()->sources, (Names{dir.at("p/src/a.c"), dir.at("p/top.c")}));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ProjectConfig, SaveStoresThePageAndCancelWritesNothing) {
  make({"p/src/a.c", "p/src/b.c", "q/z.c"});
  openProject({"src/a.c"});
  ASSERT_EQ(project()->writeSettings(), 0);
  {
    dialog()->onSave();  // nothing changed
    guiTestYield();
    EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
    EXPECT_EQ(callbacks, 0);
  }
  {
    const std::string bytes = readFile(db);
    dialog();
    page()->addDirectory(dir.at("q").c_str());
    ProjectConfigDialog::open()->onCancel();
    guiTestYield();
    EXPECT_EQ(readFile(db), bytes);
    EXPECT_EQ(project()->sources, Names{dir.at("p/src/a.c")});
  }
  dialog();
  page()->subdirsBox()->SetValue(false);
  page()->filterField()->SetValue("*.c *.h");
  page()->excludeField()->SetValue("*.bak");
  page()->addDirectory(dir.at("q").c_str());
  tree()->model().setChecked({"RELATIVE SOURCES/src/b.c"}, 1);
  ProjectConfigDialog::open()->onSave();
  guiTestYield();
  EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
  EXPECT_EQ(callbacks, 1);
  const Names sources = {dir.at("p/src/a.c"), dir.at("p/src/b.c"), dir.at("q/z.c")};
  EXPECT_EQ(sortedNames(project()->sources), sources);
  std::string value;
  ASSERT_TRUE(project()->preferences->getText("FILE_FILTERS", "file_filters", &value));
  EXPECT_EQ(value, "*.c *.h");
  ASSERT_TRUE(project()->preferences->getText("FILE_FILTERS", "file_excludefilters", &value));
  EXPECT_EQ(value, "*.bak");
  ASSERT_TRUE(project()->preferences->getText("FILE_FILTERS", "file_searchsubdirs", &value));
  EXPECT_EQ(value, "0");
  // What the file holds right after Save, read from a copy by a database opened anew.
  const std::string copy = dir.at("p/copy.qdc");
  fs::copy_file(db, copy);
  start->frame->projectPanel()->closeProject();
  ASSERT_EQ(qdbDbOpenNoIndex(copy.c_str()), 0);
  const char **names = nullptr;
  int count = 0;
  cProjGetSources(&names, &count, 0, 1);  // as stored: the folder's own files relative, z.c absolute
  EXPECT_EQ(Names(names, names + count), (Names{dir.at("q/z.c"), "src/a.c", "src/b.c"}));
  EXPECT_TRUE(storedList(cProjGetSourcesDisabled).empty());
  EXPECT_TRUE(storedList(cProjGetDirDisabled).empty());
  EXPECT_EQ(sortedNames(storedList(cProjGetDirEnabled)), (Names{dir.at("q"), "RELATIVE SOURCES/src"}));
  const char *wildcard = nullptr, *exclude = nullptr;
  cProjGetWildcard(&wildcard);
  cProjGetWildcardExclude(&exclude);
  EXPECT_STREQ(wildcard, "*.c *.h");
  EXPECT_STREQ(exclude, "*.bak");
  int subdirs = -1;
  cProjGetSubdirs(&subdirs);
  EXPECT_EQ(subdirs, 0);
  qdbDbClose();
  qdb_pProjectRelease();
}

TEST_F(ProjectConfig, FailedWritesAreReported) {
  make({"p/a.c"});
  const struct {
    const char *what;
    bool readOnly;  // else another program's change
  } cases[] = {{"a file without write bits", true}, {"another program changed the file", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    chmod(db.c_str(), c.readOnly ? 0444 : 0644);
    openProject();
    dialog();
    page()->addDirectory(dir.at("p").c_str());
    if (!c.readOnly) guiTestBumpCounter(db);
    const std::string bytes = readFile(db);
    MessageCatcher catcher;
    ProjectConfigDialog::open()->onSave();
    guiTestYield();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Failure in save to database");
    EXPECT_FALSE(catcher.messages[0].text.empty());
    EXPECT_EQ(ProjectConfigDialog::open(), nullptr);  // closed without calling back
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(readFile(db), bytes);
    project()->discardChanges = 1;
    start.reset();
  }
  chmod(db.c_str(), 0644);
}

TEST_F(ProjectConfig, Screenshot) {
  make({"p/src/a.c", "p/src/b.c", "p/inc/a.h", "lib/l1.c", "lib/l2.c"});
  openProject({"src/a.c", dir.at("lib/l1.c")});
  ProjectConfigDialog *d = dialog();
  d->SetSize(40, 40, 600, 560);
  d->Hide();  // shown anew, so the server maps and exposes it after the windows gone before
  d->Show();
  d->Raise();
  for (int i = 0; i < 20; i++) {
    wxMilliSleep(20);
    guiTestYield();
  }
  wxBitmap shot = guiTestScreenshot(d, "project_configuration");
  EXPECT_EQ(shot.GetWidth(), d->GetScreenRect().width);
  EXPECT_EQ(shot.GetHeight(), d->GetScreenRect().height);
  EXPECT_FALSE(guiTestOneColour(shot));
  EXPECT_EQ(tree()->titleLabel()->GetLabel().utf8_string(), "Files to be parsed (2 of 4 enabled)");
  EXPECT_GT(guiTestDarkPixels(shot, d, tree()->titleLabel()), 50);
}

}  // namespace
