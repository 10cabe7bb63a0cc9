// The Include page with its sub-dialogs, the Macros page with Undefines and
// the import, and the Include Replace table, each placed on a Project
// Configuration frame over a project opened in the wizard, driven by script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <thread>

#include "gui/c_project_config.h"
#include "gui/drawing_objects.h"
#include "gui/edition.h"
#include "gui/include_page.h"
#include "gui/include_replace.h"
#include "gui/macros_page.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/project_settings.h"
#include "gui/text_window.h"
#include "gui/two_column_table.h"
#include "project/c_settings.h"
#include "project/jovial_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// SetSelection sends no event in wxWidgets, so the listbox event is built and processed by hand;
// without it the page's handler would not run and the field and buttons would stay as they were.
void choose(wxListBox *list, int row) {
  list->SetSelection(row);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(row);
  list->ProcessWindowEvent(event);
}

// As with the list, SetValue alone runs no handler. The event carries the new state, read after
// the box has been flipped.
void toggle(wxCheckBox *box) {
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(box->GetValue());
  box->ProcessWindowEvent(event);
}

// Joins the two columns with a bar, so a row can be compared as one string: DEBUG with 3 reads
// "DEBUG|3", and an empty second column leaves "b.h|".
std::vector<std::string> tableRows(const TwoColumnTable *table) {
  std::vector<std::string> shown;
  for (const TwoColumnTable::Row &row : table->rows()) shown.push_back(row.first + "|" + row.second);
  return shown;
}

// Gives a separate vector of the visible text windows, so a caller can destroy them without
// walking wxTopLevelWindows while it changes.
std::vector<TextWindowFrame *> textWindows() {
  std::vector<TextWindowFrame *> found;
  for (wxWindow *window : wxTopLevelWindows)
    if (auto *text = dynamic_cast<TextWindowFrame *>(window); text && text->IsShown()) found.push_back(text);
  return found;
}

// A test calls open(), sets fields of project(), and then calls openFrame(), whose pages start
// from those fields. The pages work on their own lists until apply or Save, while the sub-dialogs
// write to the project on Okay.
class Editors : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string db = dir.at("p/proj.qdc");
  std::unique_ptr<StartUp> start;
  // Set by openFrame() and not owned here. Closing the frame does not reset it, so a test that
  // goes on afterwards must call openFrame() again.
  ProjectConfigDialog *frame = nullptr;

  // Both folders must exist before open(), which creates the database in p and starts the wizard
  // on ini.
  void SetUp() override {
    fs::create_directories(dir.at("ini"));
    fs::create_directories(dir.at("p"));
    writeFile(dir.at("ini/folivant_c.ini"), "");
  }
  // Windows go before the wizard: the text windows, then a configuration frame that is still open,
  // then a yield so that pending events and deletions are handled while their parent still exists.
  // Only then is the StartUp released. The frame is looked up through ProjectConfigDialog::open(),
  // because a test may have closed it already.
  void TearDown() override {
    for (TextWindowFrame *text : textWindows()) text->Destroy();
    if (ProjectConfigDialog::open()) ProjectConfigDialog::open()->onCancel();
    guiTestYield();
    start.reset();
  }
  // The wizard with the project open and its configuration frame; languageCode 0 makes a C/C++ project.
  void open(int languageCode = 0) {
    // The database must be on disk before the wizard opens it. A nonzero code creates it for that
    // language directly, and 0 takes the application's own way of creating a project.
    if (languageCode)
      ASSERT_EQ(qdbDbCreate(db.c_str(), languageCode), 0);
    else
      ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
  }
  void openFrame() {
    frame = guiProjectConfigDialogCreate(start->frame, 1, project(), nullptr, nullptr);
    guiTestYield();
  }
  // Asked of the panel on each call, so it follows a project that was closed and opened again.
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  // Null when the frame is not a CProjectConfigDialog. The page helpers below use the result
  // unchecked, so they need openFrame() to have run.
  CProjectConfigDialog *notebook() { return dynamic_cast<CProjectConfigDialog *>(frame); }
  // The notebook's Include page, its tab selected (tab 4 for a Jovial project).
  IncludePage *includePage() {
    // The tab's id depends on the language, so it is worked out from the project and not fixed.
    frame->selectTab(guiConfigTabId(project()->languageKind, GUI_TAB_INCLUDE));
    guiTestYield();
    return notebook()->includePage;
  }
  MacrosPage *macros() {
    // The fixed id 5 fits the C/C++ projects, which are what the tests that call this helper open.
    frame->selectTab(5);
    guiTestYield();
    return notebook()->macrosPage;
  }
};

TEST_F(Editors, TheIncludeList) {
  open();
  // The same path in both lists makes the entry one that came from Visual C++, which the page
  // shows but does not let go.
  project()->includes = {"/msvc/inc"};
  project()->msvcIncludes = {"/msvc/inc"};
  openFrame();
  IncludePage *page = includePage();
  EXPECT_EQ(page->list()->GetName(), "listBox");
  EXPECT_EQ(page->field()->GetName(), "Includetext");
  EXPECT_FALSE(page->removeButton()->IsEnabled());
  EXPECT_FALSE(page->moveUpButton()->IsEnabled());
  choose(page->list(), 0);  // from Visual C++: selectable, not removable
  EXPECT_EQ(page->field()->GetValue(), "/msvc/inc");
  EXPECT_FALSE(page->removeButton()->IsEnabled());
  EXPECT_FALSE(page->moveUpButton()->IsEnabled() || page->moveDownButton()->IsEnabled());  // one entry
  EXPECT_EQ(page->modified, 0);

  // The leading blanks are cut off before the path is stored: "  /inc" becomes the entry "/inc".
  page->field()->SetValue("  /inc");
  page->onAdd();
  EXPECT_EQ(page->entries(), (Names{"/msvc/inc", "/inc"}));
  EXPECT_EQ(page->list()->GetSelection(), 1);
  EXPECT_EQ(page->modified, 1);
  // Two different rules meet here. The check for duplicates respects case, so "/INC" becomes a
  // third entry, but the search for the row to select ignores it and stops at "/inc" in row 1.
  page->field()->SetValue("/INC");
  page->onAdd();
  EXPECT_EQ(page->entries(), (Names{"/msvc/inc", "/inc", "/INC"}));
  EXPECT_EQ(page->list()->GetSelection(), 1);  // the first equal without case
  // Blanks alone are trimmed to nothing and add no entry, so the count stays at three.
  page->field()->SetValue("   ");
  page->onAdd();
  EXPECT_EQ(page->entries().size(), 3u);
  EXPECT_EQ(project()->includes, Names{"/msvc/inc"});  // nothing before apply

  choose(page->list(), 0);
  EXPECT_FALSE(page->moveUpButton()->IsEnabled());
  EXPECT_TRUE(page->moveDownButton()->IsEnabled());
  // Row 0 changes places with row 1 and the selection moves along with its entry. It is now the
  // middle one of three, so both buttons are enabled.
  pressButton(page->moveDownButton());
  EXPECT_EQ(page->entries(), (Names{"/inc", "/msvc/inc", "/INC"}));
  EXPECT_EQ(page->list()->GetSelection(), 1);
  EXPECT_TRUE(page->moveUpButton()->IsEnabled() && page->moveDownButton()->IsEnabled());
  choose(page->list(), 2);
  EXPECT_TRUE(page->moveUpButton()->IsEnabled());
  EXPECT_FALSE(page->moveDownButton()->IsEnabled());
  pressButton(page->removeButton());  // the last: the new last is selected and in the field
  EXPECT_EQ(page->entries(), (Names{"/inc", "/msvc/inc"}));
  EXPECT_EQ(page->list()->GetSelection(), 1);
  EXPECT_EQ(page->field()->GetValue(), "/msvc/inc");

  // The switches: the system box follows "Add found include files"; apply stores all six.
  const std::vector<wxCheckBox *> &boxes = page->switches();
  ASSERT_EQ(boxes.size(), 6u);
  EXPECT_EQ(boxes[3]->IsEnabled(), boxes[2]->GetValue());
  const bool before = boxes[2]->GetValue();
  // Two toggles show that box 3 follows box 2 in both directions, and they leave box 2 in its
  // first state for the apply below.
  toggle(boxes[2]);
  EXPECT_EQ(boxes[3]->IsEnabled(), !before);
  toggle(boxes[2]);
  EXPECT_EQ(boxes[3]->IsEnabled(), before);
  // These four are flipped away from the state the page loaded, so a switch that apply forgot to
  // store would not match below.
  for (size_t i : {0u, 1u, 4u, 5u}) toggle(boxes[i]);
  const int warn = boxes[0]->GetValue(), cache = boxes[1]->GetValue(), lazy = boxes[4]->GetValue(),
            system = boxes[5]->GetValue();
  page->apply(project());
  EXPECT_EQ(project()->includes, (Names{"/inc", "/msvc/inc"}));
  EXPECT_EQ(project()->setting(GuiKey::C_WarnMissingInclude), warn);
  EXPECT_EQ(project()->setting(GuiKey::C_CacheInclude), cache);
  EXPECT_EQ(project()->setting(GuiKey::C_LazyInclude), lazy);
  EXPECT_EQ(project()->setting(GuiKey::C_SystemAsUserInclude), system);
  // This switch is kept twice, under its key and in a member of the project. Apply has to bring
  // both up to date.
  EXPECT_EQ(project()->warnMissingInclude, warn);
  EXPECT_EQ(project()->setting(GuiKey::C_StoreLocalObjectRefs), project()->storeLocalObjectRefs);

  // "..." starts in the field's text, else the selected entry, and puts the chosen folder in the field.
  MessageCatcher catcher;
  catcher.paths.push_back("/chosen");
  page->field()->Clear();
  choose(page->list(), 0);
  // Choosing row 0 has just put "/inc" in the field. It is emptied again so that onBrowse must
  // fall back to the selected entry for its starting folder.
  page->field()->Clear();
  page->onBrowse();
  ASSERT_EQ(catcher.selectors.size(), 1u);
  EXPECT_TRUE(catcher.selectors[0].folder);
  EXPECT_EQ(catcher.selectors[0].directory, "/inc");
  EXPECT_EQ(page->field()->GetValue(), "/chosen");
  EXPECT_EQ(page->entries().size(), 2u);  // nothing added until Add

}

TEST_F(Editors, TheIncludeSubDialogs) {
  open();
  project()->ignoredMissingIncludes = {"b.h"};
  project()->autoIncludes = {"/x/one.h", "/x/two.h"};
  openFrame();
  IncludePage *page = includePage();
  // Finds the page by its type inside the running dialog. The pointer is good only while that
  // dialog is open, so it is fetched inside the check steps.
  auto ignorePage = [](wxDialog *d) { return all<IgnoreIncludesPage>(d).at(0); };
  {
    MessageCatcher catcher;
    catcher.paths.push_back("/some/where/picked.h");
    ModalDriver driver;
    // The steps are queued before openIgnoreIncludes() is called, because that call comes back
    // only after the dialog has been closed.
    driver.expect("IgnoreIncludesDialog", "Ignore Includes", {check([&](wxDialog *d) {
                    EXPECT_EQ(d->GetSize(), wxSize(450, 300));
                    IgnoreIncludesPage *p = ignorePage(d);
                    // Both separators are understood and only the last part is kept, so the first
                    // two inputs give "missing.h" once. The third loses its blanks. Together with
                    // the stored "b.h" the list comes out sorted: a.h, b.h, missing.h.
                    for (const char *typed : {"sub\\missing.h", "sub/missing.h", "  a.h"}) {
                      p->field()->SetValue(typed);
                      p->onAdd();
                    }
                    EXPECT_EQ(p->entries(), (Names{"a.h", "b.h", "missing.h"}));
                    p->field()->Clear();
                    p->onBrowse();  // only the file name
                    EXPECT_EQ(p->field()->GetValue(), "picked.h");
                  }),
                                                              press("Okay")});
    page->openIgnoreIncludes();
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Ingore Include File");
    EXPECT_EQ(catcher.selectors[0].pattern, "*.*");
  }
  // Okay writes straight to the project and marks it for a full reparse, without waiting for the
  // frame's Save.
  EXPECT_EQ(project()->ignoredMissingIncludes, (Names{"a.h", "b.h", "missing.h"}));
  EXPECT_EQ(project()->reparseAll, 1);
  EXPECT_EQ(frame->changed, 1);
  {
    // Both marks are cleared first, so a 1 afterwards can only come from this Okay.
    project()->setReparseAll(0);
    frame->changed = 0;
    ModalDriver driver;
    driver.expect("IgnoreIncludesDialog", "Ignore Includes", {press("Okay")});  // no change: still marked
    page->openIgnoreIncludes();
    EXPECT_EQ(project()->reparseAll, 1);
    EXPECT_EQ(frame->changed, 1);
  }
  {
    // The name "c.h" gets into the dialog's own list only. After Cancel the project still has its
    // three names and no reparse mark.
    project()->setReparseAll(0);
    ModalDriver driver;
    driver.expect("IgnoreIncludesDialog", "Ignore Includes", {check([&](wxDialog *d) {
                    ignorePage(d)->field()->SetValue("c.h");
                    ignorePage(d)->onAdd();
                  }),
                                                              press("Cancel")});
    page->openIgnoreIncludes();
    EXPECT_EQ(project()->ignoredMissingIncludes.size(), 3u);
    EXPECT_EQ(project()->reparseAll, 0);
  }
  {
    MessageCatcher catcher;
    catcher.paths.push_back("/some/where/auto.h");
    ModalDriver driver;
    driver.expect("AutoIncludesDialog", "Auto Includes", {check([&](wxDialog *d) {
                    // Unlike the ignored names, these keep the order the user gives them and their
                    // full paths. Moving row 1 up turns one, two into two, one, and the browsed
                    // file is added at the end.
                    AutoIncludesPage *p = all<AutoIncludesPage>(d).at(0);
                    EXPECT_EQ(rows(p->list()), (Names{"/x/one.h", "/x/two.h"}));
                    choose(p->list(), 1);
                    pressButton(p->moveUpButton());  // the user's order
                    p->onBrowse();                   // the whole path
                    EXPECT_EQ(p->field()->GetValue(), "/some/where/auto.h");
                    p->onAdd();
                    EXPECT_EQ(p->entries(), (Names{"/x/two.h", "/x/one.h", "/some/where/auto.h"}));
                  }),
                                                          press("Okay")});
    page->openAutoIncludes();
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Auto Include File");
  }
  EXPECT_EQ(project()->autoIncludes, (Names{"/x/two.h", "/x/one.h", "/some/where/auto.h"}));

  // What the sub-dialogs stored stays after the frame's Cancel; the next Save writes it.
  frame->onCancel();
  // Lets the closing of the first frame finish before another one is opened on the same project.
  guiTestYield();
  EXPECT_EQ(project()->ignoredMissingIncludes, (Names{"a.h", "b.h", "missing.h"}));
  openFrame();
  frame->onSave();
  guiTestYield();
  // The copy is taken after Save but before closeProject(), so it holds what Save wrote and
  // nothing that closing might add. It is opened only after the wizard has let go of its project.
  const std::string copy = dir.at("p/copy.qdc");
  fs::copy_file(db, copy);
  start->frame->projectPanel()->closeProject();
  ASSERT_EQ(qdbDbOpenNoIndex(copy.c_str()), 0);
  // The same pointer and count serve both calls, so the first list is copied into Names and
  // compared before the second call replaces them.
  const char **list = nullptr;
  int count = 0;
  cProjGetIgnoredMissingIncludes(&list, &count);
  EXPECT_EQ(Names(list, list + count), (Names{"a.h", "b.h", "missing.h"}));
  cProjGetAutoIncludes(&list, &count, nullptr, 1);
  EXPECT_EQ(Names(list, list + count), (Names{"/x/two.h", "/x/one.h", "/some/where/auto.h"}));
  qdbDbClose();
  qdb_pProjectRelease();
}

TEST_F(Editors, TheMacrosTable) {
  open();
  // "WIN32=1" is in both lists and so becomes a Visual C++ row. "ZED" has no equals sign and keeps
  // that form throughout, whereas a name added on the page without a definition is stored with
  // one, as "NDEBUG=".
  project()->defines = {"WIN32=1", "ZED"};
  project()->msvcDefines = {"WIN32=1"};
  openFrame();
  MacrosPage *page = macros();
  EXPECT_EQ(page->macroField()->GetName(), "Macrotext");
  EXPECT_EQ(page->definitionField()->GetName(), "Definitiontext");
  EXPECT_EQ(page->table()->scrollBar()->GetName(), "macropanelscroll");
  MessageCatcher catcher;
  // The cases build on each other, each starting from the list the one before left. An equals sign
  // in the macro field overrides the definition field, so "DEBUG=2" with "anything" stores
  // DEBUG=2. Names are compared whole, so DEBUG2 is no duplicate of DEBUG. Sorting goes by name
  // and not by the stored text, where '2' would come before '=' and put DEBUG2=1 above DEBUG=3.
  const struct {
    const char *macro, *definition;
    int answer;
    Names values;
  } adds[] = {
      {"DEBUG=2", "anything", wxOK, {"DEBUG=2", "WIN32=1", "ZED"}},
      {"DEBUG", "3", wxYES, {"DEBUG=3", "WIN32=1", "ZED"}},
      {"DEBUG=4", "", wxNO, {"DEBUG=3", "WIN32=1", "ZED"}},
      {"NDEBUG", "", wxOK, {"DEBUG=3", "NDEBUG=", "WIN32=1", "ZED"}},
      {"DEBUG2=1", "", wxOK, {"DEBUG=3", "DEBUG2=1", "NDEBUG=", "WIN32=1", "ZED"}},
      {"", "x", wxOK, {"DEBUG=3", "DEBUG2=1", "NDEBUG=", "WIN32=1", "ZED"}},
  };
  for (const auto &a : adds) {
    catcher.messages.clear();
    catcher.answers = {a.answer};
    page->macroField()->SetValue(a.macro);
    page->definitionField()->SetValue(a.definition);
    page->onAdd();
    EXPECT_EQ(page->values(), a.values) << a.macro;
    // In the table wxOK stands for "no question expected". With wxYES or wxNO one warning must
    // appear, and it quotes the field as typed, "DEBUG=4" included.
    if (a.answer != wxOK) {
      ASSERT_EQ(catcher.messages.size(), 1u) << a.macro;
      EXPECT_EQ(catcher.messages[0].text, std::string("Macros ") + a.macro + " already exists, Set to newest value?");
      EXPECT_EQ(catcher.messages[0].title, "Warning");
    } else {
      EXPECT_TRUE(catcher.messages.empty()) << a.macro;
    }
  }
  EXPECT_EQ(tableRows(page->table())[0], "DEBUG|3");
  // Removing DEBUG2 leaves DEBUG=3 alone.
  page->clickRow(1, false);
  EXPECT_EQ(page->macroField()->GetValue(), "DEBUG2");
  EXPECT_EQ(page->definitionField()->GetValue(), "1");
  page->onRemove();
  EXPECT_EQ(page->values(), (Names{"DEBUG=3", "NDEBUG=", "WIN32=1", "ZED"}));
  // Removing row 1 moves the selection to the row above it.
  EXPECT_EQ(page->selection(), 0);
  // The Visual C++ row: grey, fills no field, is not removed.
  EXPECT_TRUE(page->table()->rows()[2].grey);
  EXPECT_FALSE(page->table()->rows()[0].grey);
  page->clickRow(2, false);
  EXPECT_EQ(page->selection(), 2);
  EXPECT_EQ(page->macroField()->GetValue(), "");
  page->onRemove();
  EXPECT_EQ(page->values().size(), 4u);
  // Adding is the way to change a Visual C++ row. After the question WIN32=2 replaces WIN32=1, no
  // longer equals the entry in msvcDefines, and is shown as an ordinary row.
  catcher.answers = {wxYES};
  page->macroField()->SetValue("WIN32=2");
  page->onAdd();
  EXPECT_EQ(page->values(), (Names{"DEBUG=3", "NDEBUG=", "WIN32=2", "ZED"}));
  EXPECT_FALSE(page->table()->rows()[2].grey);
  page->clickRow(-1, false);  // below the last row
  EXPECT_EQ(page->selection(), -1);
  EXPECT_EQ(project()->defines, (Names{"WIN32=1", "ZED"}));  // nothing before apply
  page->apply(project());
  EXPECT_EQ(project()->defines, (Names{"DEBUG=3", "NDEBUG=", "WIN32=2", "ZED"}));

  // The scroll bar: the row count, the visible rows as the page, the last page showing the last rows.
  for (int i = 0; i < 40; i++) {
    // M00 to M39 are all new names, so no question comes up. Added to the four rows present they
    // make 44.
    page->macroField()->SetValue(wxString::Format("M%02d=%d", i, i));
    page->onAdd();
  }
  wxScrollBar *bar = page->table()->scrollBar();
  EXPECT_EQ(bar->GetRange(), 44);
  EXPECT_EQ(bar->GetPageSize(), std::min(page->table()->visibleRows(), 44));
  // Position 44 lies past the last one that still fills a page. The update must pull it back until
  // the last row stands at the bottom: with 10 visible rows the first shown would be 34.
  bar->SetThumbPosition(44);
  page->table()->updateScrollbar();
  EXPECT_EQ(page->table()->firstShown() + page->table()->visibleRows(), 44);
}

TEST_F(Editors, MacroListFilesAreShownNeverRun) {
  open();
  writeFile(dir.at("p/macros.txt"), "A=1\nB=2\n");
  writeFile(dir.at("abs-list"), "ABS=1\n");
  writeFile(dir.at("p/x.sh"), "#!/bin/sh\ntouch " + dir.at("ran") + "\n");
  // The script is made executable, so that it could really run if the page tried to start it.
  chmod(dir.at("p/x.sh").c_str(), 0755);
  fs::create_directories(dir.at("p/folder"));
  // An entry that starts with "@" names a macro list file. A relative name is looked up in the
  // project's folder, here p, and an absolute one is taken as it stands.
  project()->defines = {"@macros.txt", "@" + dir.at("abs-list"), "@x.sh", "@gone.txt", "@folder"};
  openFrame();
  MacrosPage *page = macros();
  // Looks the row up by its text, since the page need not keep the order in which the defines were
  // given. A name that is not there would give the number of rows.
  auto rowOf = [&](const std::string &name) {
    const auto &values = page->values();
    return int(std::find(values.begin(), values.end(), name) - values.begin());
  };
  // An empty shown text marks a case that must end in a warning and open no window: a file that
  // does not exist, and a folder, which exists but cannot be read as a file.
  const struct {
    std::string row, shown, warning;
  } cases[] = {
      {"@macros.txt", "A=1\nB=2\n", ""},
      {"@" + dir.at("abs-list"), "ABS=1\n", ""},
      {"@x.sh", "#!/bin/sh\ntouch " + dir.at("ran") + "\n", ""},
      {"@gone.txt", "", "Macro List File " + dir.at("p/gone.txt") + ", was not found.\n"},
      {"@folder", "", "Could not Open File:" + dir.at("p/folder")},
  };
  for (const auto &c : cases) {
    MessageCatcher catcher;
    // With true as second argument the click opens the list file; the clicks with false in the
    // other tests only select a row.
    page->clickRow(rowOf(c.row), true);
    guiTestYield();
    const std::vector<TextWindowFrame *> shown = textWindows();
    if (c.shown.empty()) {
      EXPECT_TRUE(shown.empty()) << c.row;
      ASSERT_EQ(catcher.messages.size(), 1u) << c.row;
      EXPECT_EQ(catcher.messages[0].text, c.warning);
      EXPECT_EQ(catcher.messages[0].title, "Warning");
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.row;
      EXPECT_EQ(shown[0]->text()->GetValue().utf8_string(), c.shown);
      EXPECT_TRUE(catcher.messages.empty()) << c.row;
      // The window must be gone before the next case, which counts the text windows and expects
      // one at most.
      shown[0]->Destroy();
      guiTestYield();
    }
  }
  // A script started in the background would need a moment to create its file. Without the wait
  // the check could pass too early.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(dir.at("ran")));  // the script was shown, not run
}

TEST_F(Editors, UndefinesAndTheImport) {
  open();
  project()->undefines = {"WIN32"};
  project()->defines = {"A=0"};
  openFrame();
  MacrosPage *page = macros();
  // Both cases make the same edits and differ only in the closing button, so the stored list and
  // the marks show what the button alone does.
  const struct {
    const char *what;
    ModalStep end;
    Names stored;
    int reparse;
  } cases[] = {
      {"Okay stores", press("Okay"), {"WIN32", "   ", "_DEBUG"}, 1},
      {"Cancel stores nothing", press("Cancel"), {"WIN32"}, 0},
  };
  for (const auto &c : cases) {
    // Puts back the starting list, since the first case stores three entries in the project.
    project()->undefines = {"WIN32"};
    project()->setReparseAll(0);
    frame->changed = 0;
    ModalDriver driver;
    driver.expect("UndefinesDialog", "Macros Advanced: Set Undefines",
                  {check([&](wxDialog *d) {
                     wxListBox *list = all<wxListBox>(d).at(0);
                     EXPECT_EQ(list->GetName(), "listBox");
                     wxTextCtrl *field = all<wxTextCtrl>(d).at(0);
                     EXPECT_EQ(field->GetName(), "Macrotext");
                     field->SetValue("win32");
                     pressButton(dynamic_cast<wxButton *>(findButton(d, "Add")));
                     EXPECT_EQ(rows(list), Names{"WIN32"});  // equal without case: nothing
                     field->SetValue("   ");
                     EXPECT_FALSE(findButton(d, "Add")->IsEnabled());
                     // The blank entry has its Add button disabled, but the Enter handler does not
                     // go through the button. The event is sent by hand to reach that handler, and
                     // the three blanks become a row.
                     wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
                     enter.SetEventObject(field);
                     field->ProcessWindowEvent(enter);  // Enter adds it all the same
                     field->SetValue("_DEBUG");
                     pressButton(dynamic_cast<wxButton *>(findButton(d, "Add")));
                     EXPECT_EQ(rows(list), (Names{"WIN32", "   ", "_DEBUG"}));
                   }),
                   c.end});
    page->openUndefines();
    EXPECT_EQ(project()->undefines, c.stored) << c.what;
    EXPECT_EQ(project()->reparseAll, c.reparse) << c.what;
    EXPECT_EQ(frame->changed, c.reparse) << c.what;
    // Okay must update the project's cached setting list as well as its member, so both are
    // compared with the same names.
    if (c.reparse) {
      EXPECT_EQ(project()->settingList(GuiKey::Undefines), c.stored);  // every cached value stored
    }
  }

  writeFile(dir.at("import.txt"), "A 1\n\nB\nC 3 x\nD 4\n");
  {
    MessageCatcher catcher;
    catcher.answers = {wxYES};  // A exists
    page->importFile(dir.at("import.txt").c_str());
    EXPECT_EQ(page->values(), (Names{"A=1", "B="}));  // at the end, unsorted; D after the error is not read
    ASSERT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(catcher.messages[0].text, "Macros A already exists, Set to newest value?");
    EXPECT_EQ(catcher.messages[1].text,
              "Unexpected format on line 4\nExpected line format of\n\"Marco whitespace Definition\"\nMacros Not Imported");
    EXPECT_EQ(catcher.messages[1].title, "Warning");
  }
  // Covers a tab as separator, a line end with a carriage return that must not get into the value,
  // and a name of 5000 characters that must come through uncut.
  writeFile(dir.at("more.txt"), "Z\t9\r\nB 5\n" + std::string(5000, 'L') + " long\n");
  {
    MessageCatcher catcher;
    catcher.answers = {wxNO};  // B exists: skipped
    page->importFile(dir.at("more.txt").c_str());
    EXPECT_EQ(page->values(), (Names{"A=1", "B=", "Z=9", std::string(5000, 'L') + "=long"}));
  }
  {
    MessageCatcher catcher;
    page->importFile(dir.at("none.txt").c_str());
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Could not Open File:" + dir.at("none.txt"));
  }
  {
    MessageCatcher catcher;
    catcher.paths.push_back(dir.at("import.txt"));
    // A and B are both in the table by now, so this import asks twice and needs two answers
    // queued.
    catcher.answers = {wxNO, wxNO};
    page->onImport();
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Import file with lines \"Macro whitespace Definition\"");
    EXPECT_EQ(page->modified, 1);
  }
}

TEST_F(Editors, TheIncludeReplaceTable) {
  open();
  openFrame();
  IncludePage *include = includePage();
  // The second case starts from what the first one stored, so it must give the same lists without
  // any edit.
  const struct {
    const char *what;
    ModalStep end;
    Names searches, replaces;
  } cases[] = {
      {"Okay stores in row order", press("Okay"), {"a.h", "sys/types.h", "b.h"}, {"A.h", "types.h", ""}},
      {"Okay without a change", press("Okay"), {"a.h", "sys/types.h", "b.h"}, {"A.h", "types.h", ""}},
  };
  bool first = true;
  for (const auto &c : cases) {
    project()->setReparseAll(0);
    frame->changed = 0;
    ModalDriver driver;
    driver.expect("IncludeReplaceDialog", "Include Replace", {check([&](wxDialog *d) {
                    // The check runs in both dialogs but edits only in the first. The second goes
                    // straight to Okay, which still has to set the reparse and changed marks.
                    if (!first) return;
                    IncludeReplacePage *p = all<IncludeReplacePage>(d).at(0);
                    EXPECT_EQ(p->table()->scrollBar()->GetName(), "IncludeMacroPanelscroll");
                    EXPECT_EQ(p->macroField()->GetName(), "Macrotext");
                    // The repeated "sys/types.h" gives no second row and an empty search text is
                    // refused, but an empty replacement is allowed, as for "b.h". The resulting
                    // order is neither the typed nor the alphabetical one, so it is compared row
                    // by row.
                    const std::pair<const char *, const char *> adds[] = {
                        {"sys/types.h", "types.h"}, {"a.h", "A.h"}, {"sys/types.h", "types.h"}, {"", "x"},
                        {"b.h", ""}};
                    for (const auto &[search, replace] : adds) {
                      p->macroField()->SetValue(search);
                      p->definitionField()->SetValue(replace);
                      p->onAdd();
                    }
                    EXPECT_EQ(tableRows(p->table()), (Names{"a.h|A.h", "sys/types.h|types.h", "b.h|"}));
                    p->macroField()->SetValue("c.h");
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, p->macroField()->GetId());
                    enter.SetEventObject(p->macroField());
                    // Here Enter in the field adds nothing, unlike in the Undefines dialog: "c.h"
                    // is typed but the count stays at three.
                    p->macroField()->ProcessWindowEvent(enter);  // does nothing
                    EXPECT_EQ(p->searches().size(), 3u);
                    p->macroField()->Clear();
                  }),
                                                              c.end});
    include->openIncludeReplace();
    first = false;
    EXPECT_EQ(project()->includeSearches, c.searches) << c.what;
    EXPECT_EQ(project()->includeReplaces, c.replaces) << c.what;
    // The two lists run in parallel, with entry i of one belonging to entry i of the other, so
    // they must always change together.
    const auto pairs = project()->includeReplacePairs();
    EXPECT_EQ(pairs.first, c.searches);
    EXPECT_EQ(pairs.second, c.replaces);
    EXPECT_EQ(project()->reparseAll, 1) << c.what;
    EXPECT_EQ(frame->changed, 1) << c.what;
  }
  // Removing the only row empties the fields and leaves no selection.
  project()->includeSearches = {"only.h"};
  // Both lists get one entry each, to keep the pairs matched before the dialog loads them.
  project()->includeReplaces = {"o.h"};
  ModalDriver driver;
  driver.expect("IncludeReplaceDialog", "Include Replace", {check([](wxDialog *d) {
                  IncludeReplacePage *p = all<IncludeReplacePage>(d).at(0);
                  p->clickRow(0);
                  EXPECT_EQ(p->macroField()->GetValue(), "only.h");
                  p->onRemove();
                  EXPECT_TRUE(p->searches().empty());
                  EXPECT_EQ(p->table()->selection, -1);
                  EXPECT_EQ(p->macroField()->GetValue(), "");
                  EXPECT_EQ(p->definitionField()->GetValue(), "");
                }),
                                                            press("Cancel")});
  include->openIncludeReplace();
  // The row was removed in the dialog only, so after Cancel the project still has it.
  EXPECT_EQ(project()->includeSearches, Names{"only.h"});
}

TEST_F(Editors, JovialAndFortranPages) {
  {
    open(9);  // Jovial
    openFrame();
    IncludePage *page = includePage();
    std::vector<std::string> labels;
    // Collects the text of every label on the page, because the Jovial wording is looked for
    // anywhere on it and not at a fixed place.
    for (wxStaticText *label : all<wxStaticText>(page)) labels.push_back(label->GetLabel().utf8_string());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Current !Copy Directories"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "!Copy Directory:"), labels.end());
    EXPECT_TRUE(page->switches().empty());
    // The copy file box takes the place of the six C switches, and it is the only check box on the
    // page.
    ASSERT_NE(page->copyRelations(), nullptr);
    EXPECT_EQ(page->copyRelations()->GetLabel(), "Expand copy file references");
    EXPECT_EQ(all<wxCheckBox>(page).size(), 1u);
    for (const char *label : {"Configure Ignored Includes", "Configure Auto Includes", "Configure Replacement Text"})
      EXPECT_EQ(page->button(label), nullptr) << label;
    toggle(page->copyRelations());
    page->apply(project());
    // Apply stores 0 or 1, so starting from -1 shows up a call that leaves the value untouched.
    int value = -1;
    jovProjGetCopyRelations(&value);
    EXPECT_EQ(value, page->copyRelations()->GetValue() ? 1 : 0);
    frame->onCancel();
    guiTestYield();
    project()->discardChanges = 1;
    start.reset();
  }
  // open() creates its database at the same path again, so the Jovial file has to go first, after
  // the wizard using it has been released.
  fs::remove(db);
  open(6);  // Fortran 90
  openFrame();
  IncludePage *page = includePage();
  EXPECT_TRUE(page->switches().empty());
  EXPECT_EQ(page->copyRelations(), nullptr);
  // Of the three configure buttons Fortran keeps only the one for replacement text, and it has
  // neither the switches nor the copy file box.
  EXPECT_NE(page->button("Configure Replacement Text"), nullptr);
  EXPECT_EQ(page->button("Configure Ignored Includes"), nullptr);
  EXPECT_EQ(page->button("Configure Auto Includes"), nullptr);
}

TEST_F(Editors, Screenshots) {
  open();
  project()->includes = {"/usr/include", "/opt/inc"};
  project()->defines = {"ALPHA=1", "BETA=2", "GAMMA=3"};
  // BETA=2 is in both lists, so row 1 is the grey one between two ordinary rows, which the pixel
  // counts below rely on.
  project()->msvcDefines = {"BETA=2"};
  openFrame();
  frame->SetSize(420, 0, 600, 740);  // right of where the other tests' windows stand
  // The frame is raised before each picture, so that no other window covers it.
  const auto shot = [this](const std::string &name) {
    frame->Raise();
    return guiTestScreenshot(frame, name);
  };

  // The Include page: its directories are drawn in the list, the switches beside their boxes.
  IncludePage *include = includePage();
  const wxBitmap includeShot = shot("include_page");
  // The limits ask only that something was drawn, so they do not depend on an exact font.
  EXPECT_GT(guiTestDarkPixels(includeShot, frame, include->list()), 20);
  EXPECT_GT(guiTestDarkPixels(includeShot, frame, include->switches()[0]), 20);

  // The Macros page, a later frame on the same window: ALPHA selected, BETA from the Visual C++
  // synchronisation.
  MacrosPage *page = macros();
  page->clickRow(0, false);
  const wxImage image = shot("macros_page").ConvertToImage();
  TwoColumnTable *table = page->table();
  // The picture starts at the frame's corner, so the table's offset within the frame is added to
  // each position. Callers of pixel() can then use the table's own coordinates.
  const wxPoint origin = table->GetScreenPosition() - frame->GetScreenPosition();
  const auto pixel = [&](int x, int y) {
    return wxColour(image.GetRed(origin.x + x, origin.y + y), image.GetGreen(origin.x + x, origin.y + y),
                    image.GetBlue(origin.x + x, origin.y + y));
  };
  // The header is two pixels taller than a row, and row n starts at header + n * rowHeight. With a
  // row height of 20 the header is 22 and row 1 covers y from 42 to 61.
  const int rowHeight = table->rowHeight(), header = rowHeight + 2;
  // The selected row's band has the named colours' navy, right of its text.
  EXPECT_EQ(pixel(table->GetClientSize().GetWidth() - 8, header + rowHeight / 2), GuiColour("NAVY"));
  // Dark and light grey pixels of a row's name column.
  const auto inks = [&](int row) {
    int black = 0, grey = 0;
    for (int y = header + row * rowHeight; y < header + (row + 1) * rowHeight; y++)
      for (int x = 2; x < 60; x++) {
        const wxColour c = pixel(x, y);
        if (c.Red() < 60 && c.Green() < 60 && c.Blue() < 60) black++;
        // Grey needs three equal channels from 151 to 239, which leaves out a white background at
        // 255 and the dark pixels counted as black.
        if (c.Red() > 150 && c.Red() < 240 && c.Red() == c.Green() && c.Green() == c.Blue()) grey++;
      }
    return std::make_pair(black, grey);
  };
  EXPECT_EQ(inks(1).first, 0);  // the grey row: no black text
  EXPECT_GT(inks(1).second, 5);
  // GAMMA in row 2 is the counterpart: it shows that ordinary text does reach the black limit, so
  // the zero for row 1 means something.
  EXPECT_GT(inks(2).first, 5);  // an ordinary row below it is black
}

}  // namespace
