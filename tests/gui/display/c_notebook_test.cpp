// The C/C++ configuration notebook over a project <tmp>/p/proj.qdc opened in
// the wizard: which changes ask for a full re-analysis, the File Types
// refusal, the Options page, and the MSVC page's checks, loading, contents
// and applying with its questions, over Visual C++ files the test writes.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "gui/c_project_config.h"
#include "gui/edition.h"
#include "gui/include_page.h"
#include "gui/macros_page.h"
#include "gui/msvc_page.h"
#include "gui/msvc_report.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/sources_page.h"
#include "gui/sources_tree.h"
#include "gui/two_column_table.h"
#include "analyse_c/msvc_import.h"
#include "base/zothome.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/msvc_files.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Counts the calls of the dialog's save callback. It is shared by all tests of the file, so SetUp
// and the loops that check it reset it first.
int saved = 0;
void counted(ProjectConfigDialog *) { saved++; }

// SetValue changes the box without sending an event, so the click event is built by hand. Without
// it the page's handler would not run, and neither would its questions or state updates.
void toggle(wxCheckBox *box) {
  box->SetValue(!box->GetValue());
  wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
  event.SetEventObject(box);
  event.SetInt(box->GetValue());
  box->ProcessWindowEvent(event);
}

// ChangeValue sets the text without a text event, so the page reacts to the Enter key alone, as it
// does when a user finishes typing a file name.
void enter(wxTextCtrl *field, const std::string &text) {
  field->ChangeValue(wxString::FromUTF8(text));
  wxCommandEvent event(wxEVT_TEXT_ENTER, field->GetId());
  event.SetEventObject(field);
  field->ProcessWindowEvent(event);
}

// Keeps the order of the entries, so a comparison also checks how the list is sorted.
Names choices(wxChoice *choice) {
  Names names;
  for (unsigned i = 0; i < choice->GetCount(); i++) names.push_back(choice->GetString(i).utf8_string());
  return names;
}

// Each test gets a fresh directory, project database and main window. A test calls openFrame() to
// get the dialog, changes its pages, and either applies a page directly or calls save(), which
// applies and closes the whole dialog.
class Notebook : public ::testing::Test {
 protected:
  // Declared first because db is built from it, and because members are destroyed in reverse
  // order: the directory goes after the application that has files open in it.
  TempDir dir;
  std::string db = dir.at("p/proj.qdc");
  std::unique_ptr<StartUp> start;
  // Not owned, and stale once a save or cancel has closed the dialog. ProjectConfigDialog::open()
  // tells whether one is still there.
  CProjectConfigDialog *frame = nullptr;

  void SetUp() override {
    fs::create_directories(dir.at("ini"));
    fs::create_directories(dir.at("p/vc/sub"));
    fs::create_directories(dir.at("p/vc/two"));
    writeFile(dir.at("ini/folivant_c.ini"), "");
    writeFile(dir.at("p/vc/hello.dsp"), kDsp);
    writeFile(dir.at("p/vc/two/two.dsp"), kDsp);
    writeFile(dir.at("p/vc/all.dsw"), kTwoProjectDsw);
    writeFile(dir.at("p/vc/hello.c"), "int h;\n");
    writeFile(dir.at("p/vc/sub/debugonly.c"), "int d;\n");
    writeFile(dir.at("p/x.txt"), "");
    // The database must exist before the project panel opens it. A failed assertion in SetUp keeps
    // the test body from running.
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
    saved = 0;
  }
  void TearDown() override {
    // A test may end with its dialog still open, for instance after a failed assertion. It is
    // cancelled and its events run while the main window and project it refers to still exist.
    if (ProjectConfigDialog::open()) ProjectConfigDialog::open()->onCancel();
    guiTestYield();
    start.reset();
  }
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  void openFrame() {
    // The creating function returns the general dialog type; the cast fails unless the project got
    // the C/C++ notebook. The callback passed here is what increases saved.
    frame = dynamic_cast<CProjectConfigDialog *>(
        guiProjectConfigDialogCreate(start->frame, 1, project(), counted, nullptr));
    ASSERT_NE(frame, nullptr);
    guiTestYield();
  }
  void save() {
    frame->onSave();
    guiTestYield();
  }
};

// Every case opens the dialog anew, makes one change, saves, and compares the re-analysis flag.
// Adding sources alone must not ask for a full run, while a change on any other page tried here
// must.
TEST_F(Notebook, WhatAsksForAFullReanalysis) {
  fs::create_directories(dir.at("p/src"));
  writeFile(dir.at("p/src/a.c"), "");
  MessageCatcher catcher;
  const struct {
    const char *what;
    std::function<void(CProjectConfigDialog *)> change;
    int reparse;
  } cases[] = {
      {"only the Sources page", [&](CProjectConfigDialog *d) { d->sourcesPage()->addDirectory(dir.at("p/src").c_str()); }, 0},
      {"an Options box", [](CProjectConfigDialog *d) { toggle(d->optionsPage->boxes()[2]); }, 1},
      {"nested comments answered No",
       [&](CProjectConfigDialog *d) {
         // The answer to the question that ticking the nested comments box raises.
         catcher.answers = {wxNO};
         // The question belongs to ticking, so a box that is already on is switched off first.
         if (d->optionsPage->boxes()[7]->GetValue()) toggle(d->optionsPage->boxes()[7]);
         // Cleared so that only the refused tick can set it again. The case expects a re-analysis
         // although the box ends up unticked.
         d->optionsPage->changed = 0;
         toggle(d->optionsPage->boxes()[7]);
         EXPECT_FALSE(d->optionsPage->boxes()[7]->GetValue());  // unchecked again, the page changed
       },
       1},
      {"the Include page",
       [](CProjectConfigDialog *d) {
         d->includePage->field()->SetValue("/some/inc");
         d->includePage->onAdd();
       },
       1},
      {"the Macros page",
       [](CProjectConfigDialog *d) {
         d->macrosPage->macroField()->SetValue("M=1");
         d->macrosPage->onAdd();
       },
       1},
      {"File Types", [](CProjectConfigDialog *d) { d->fileTypesPage->chooseLanguage(1); }, 1},
      {"MSVC", [](CProjectConfigDialog *d) { toggle(d->msvcPage->syncBox()); }, 1},
  };
  for (const auto &c : cases) {
    // All cases work on the same project, and their saved changes pile up. Flag and counter are
    // cleared so that each result comes from its own case.
    project()->setReparseAll(0);
    saved = 0;
    openFrame();
    c.change(frame);
    save();
    EXPECT_EQ(ProjectConfigDialog::open(), nullptr) << c.what;
    // The flag is checked twice, in the project object and in the stored setting, since a save has
    // to update both.
    EXPECT_EQ(project()->reparseAll, c.reparse) << c.what;
    EXPECT_EQ(project()->setting(GuiKey::ReparseAll), c.reparse) << c.what;
    EXPECT_EQ(saved, 1) << c.what;  // every case changed something
  }
  ASSERT_FALSE(catcher.messages.empty());
  // The catcher outlives the loop, and its first message is the nested comments question. The text
  // is checked by its beginning and its closing question, not as a whole.
  EXPECT_EQ(catcher.messages[0].title, "Option Information");
  EXPECT_TRUE(catcher.messages[0].style & wxYES_NO);
  EXPECT_EQ(catcher.messages[0].text.rfind("Nested comments are not a standard feature of c/c++.\n", 0), 0u);
  EXPECT_NE(catcher.messages[0].text.find("\n\nEnable this option?"), std::string::npos);
}

// A refused save and then an accepted one. The refusal must keep the dialog open, turn to the
// faulty page and leave the database untouched.
TEST_F(Notebook, FileTypes) {
  openFrame();
  FileTypesPage *types = frame->fileTypesPage;
  // A project that never set them shows the analyser's defaults and stores them back unchanged.
  EXPECT_EQ(types->cField()->GetValue(), "c");
  EXPECT_EQ(types->cppField()->GetValue(), "cpp cc cxx");
  EXPECT_EQ(types->headerField()->GetValue(), "h hpp hxx H");
  // Entry 2 leaves both extension fields enabled; entry 1 disables them.
  EXPECT_EQ(types->language()->GetSelection(), 2);
  EXPECT_TRUE(types->cField()->IsEnabled() && types->cppField()->IsEnabled());
  types->chooseLanguage(1);  // "C": both extension fields disabled
  EXPECT_FALSE(types->cField()->IsEnabled() || types->cppField()->IsEnabled());
  // An empty extension list refuses the save even though the field is disabled by the chosen
  // language.
  types->cppField()->SetValue("");
  frame->macrosPage->macroField()->SetValue("FROM_MACROS=1");
  frame->macrosPage->onAdd();
  // Another tab is chosen so that the jump to tab 7, File Types, after the refusal can be seen.
  frame->selectTab(1);
  // The whole file is kept for comparison: a refused save must not change a single byte of it.
  const std::string bytes = readFile(db);
  {
    MessageCatcher catcher;
    save();
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Need to enter a valid file extension");
    EXPECT_EQ(catcher.messages[0].title, "Warning");
  }
  ASSERT_EQ(ProjectConfigDialog::open(), frame);  // stays open
  EXPECT_EQ(frame->selectedTab(), 7);
  EXPECT_TRUE(frame->saveButton()->IsEnabled() && frame->cancelButton()->IsEnabled());
  EXPECT_EQ(readFile(db), bytes);
  EXPECT_EQ(project()->defines, Names{"FROM_MACROS=1"});  // the other pages applied in memory
  // Back to both languages with valid lists, after which the same dialog can be saved.
  types->chooseLanguage(2);
  EXPECT_TRUE(types->cField()->IsEnabled() && types->cppField()->IsEnabled());
  types->cppField()->SetValue("cpp cc cxx");
  types->headerField()->SetValue("h hh");
  save();
  EXPECT_EQ(ProjectConfigDialog::open(), nullptr);
  EXPECT_EQ(project()->setting(GuiKey::Language), 2);
  EXPECT_EQ(project()->settingText(GuiKey::ExtC), "c");
  EXPECT_EQ(project()->settingText(GuiKey::ExtCpp), "cpp cc cxx");
  EXPECT_EQ(project()->settingText(GuiKey::ExtHeader), "h hh");
}

TEST_F(Notebook, TheOptionsPage) {
  openFrame();
  AnalyzeOptionsPage *options = frame->optionsPage;
  // In the order of the page's boxes: keys[i] is the setting of boxes()[i]. A box added or moved
  // on the page needs the same change here.
  const GuiKey keys[] = {GuiKey::C_StoreLocalObjectRefs,   GuiKey::C_StoreMacroExpansionRefs,
                         GuiKey::C_StoreMacroFinalExpansionRefs, GuiKey::C_StoreParameterRefs,
                         GuiKey::C_StoreInactiveRefs,      GuiKey::SaveDuplRefs,
                         GuiKey::C_SaveMacroExpansionText, GuiKey::C_NestedComment,
                         GuiKey::C_MetricOldCountLineCode, GuiKey::C_CreateSpecialMembers};
  ASSERT_EQ(options->boxes().size(), 10u);
  // Every box is toggled in each round, so two rounds test it both ticked and unticked, whatever
  // its first state was.
  for (int round = 0; round < 2; round++) {
    MessageCatcher catcher;
    // Nested comments get ticked in one of the rounds and then ask; Yes lets the tick stand.
    catcher.answers = {wxYES};
    for (wxCheckBox *box : options->boxes()) toggle(box);
    options->apply(project());
    for (size_t i = 0; i < 10; i++)
      EXPECT_EQ(project()->setting(keys[i]), options->boxes()[i]->GetValue() ? 1 : 0) << options->boxes()[i]->GetLabel();
  }
  EXPECT_EQ(project()->storeLocalObjectRefs, options->boxes()[0]->GetValue() ? 1 : 0);
  // Only entry 1 enables the count box. SetSelection sends no event, so updateStates() is called
  // by hand. The loop ends with entry 2 chosen, which the next apply() stores.
  for (int index : {0, 1, 2}) {
    options->comments()->SetSelection(index);
    options->updateStates();
    EXPECT_EQ(options->countComments()->IsEnabled(), index == 1) << index;
  }
  options->apply(project());
  EXPECT_EQ(project()->setting(GuiKey::CommentCollect), 2);

  // "[ None ]" empties and disables the include paths; stored as no compiler and a blank last selection.
  options->chooseCompiler(0);
  EXPECT_EQ(options->compilerInclude()->GetValue(), "");
  EXPECT_FALSE(options->compilerInclude()->IsEnabled());
  options->apply(project());
  EXPECT_FALSE(project()->compiler.has_value());
  std::string value;
  ASSERT_TRUE(project()->preferences->getText("COMPILER", "lastselection", &value));
  EXPECT_EQ(value, " ");
  // The list depends on the compiler configurations of the machine, so this part runs only if
  // there is an entry after "[ None ]". The test with a home of its own covers the choices fully.
  if (options->compiler()->GetCount() > 1) {
    const std::string name = options->compiler()->GetString(1).utf8_string();
    // The preferences hold include paths under the compiler's name; choosing that compiler must
    // bring them into the field.
    project()->preferences->setString("COMPILER", name.c_str(), "/from/prefs");
    options->chooseCompiler(1);
    EXPECT_TRUE(options->compilerInclude()->IsEnabled());
    EXPECT_EQ(options->compilerInclude()->GetValue(), "/from/prefs");
    options->compilerInclude()->SetValue("");
    options->apply(project());
    EXPECT_EQ(project()->settingText(GuiKey::C_Compiler), name);
    ASSERT_TRUE(project()->preferences->getText("COMPILER", "lastselection", &value));
    EXPECT_EQ(value, name);
    ASSERT_TRUE(project()->preferences->getText("COMPILER", name.c_str(), &value));
    EXPECT_EQ(value, " ");  // no include paths: a single blank
  }
}

// The install home for one test: a folder of the test's own, the one before restored at the end.
struct ScopedHome {
  // A copy of the earlier path, taken before zothomeSet replaces it. It is empty when no home was
  // set, and then there is nothing to put back.
  std::string before;
  explicit ScopedHome(const std::string &home) {
    const char *current = zothomeGet(nullptr);
    before = current ? current : "";
    zothomeSet(home.c_str());
  }
  ~ScopedHome() {
    if (!before.empty()) zothomeSet(before.c_str());
  }
};

// Three sources can supply the include paths: the project, the preferences and the compiler's
// configuration. Each is given a different path, so the text in the field tells which one was
// used.
TEST_F(Notebook, TheCompilerAndItsIncludePaths) {
  // Compiler configurations of a home of the test's own: Beta's paths are also named by the preferences,
  // Gamma has none.
  fs::create_directories(dir.at("home/conf/qorvex/compilers"));
  const struct {
    const char *file, *text;
  } configurations[] = {{"a.cfg", "Compiler:Alpha\nInclude:/alpha/inc\n"},
                        {"b.cfg", "Compiler:Beta\nInclude:/beta/inc\n"},
                        {"c.cfg", "Compiler:Delta\nInclude:/delta/inc\n"},
                        {"d.cfg", "Compiler:Gamma\n"}};
  for (const auto &c : configurations) writeFile(dir.at("home/conf/qorvex/compilers/") + c.file, c.text);
  // Set before the dialog opens, because the compiler list is filled from the configurations of
  // this home.
  ScopedHome home(dir.at("home"));
  // The project's own path differs from Alpha's configured "/alpha/inc", so "/own/inc" in the
  // field can only come from the project.
  project()->compiler = "Alpha";
  project()->compilerInclude = "/own/inc";
  project()->preferences->setString("COMPILER", "Beta", "/pref/beta");
  openFrame();
  AnalyzeOptionsPage *options = frame->optionsPage;
  EXPECT_EQ(choices(options->compiler()), (Names{"[ None ]", "Alpha", "Beta", "Delta", "Gamma"}));
  EXPECT_EQ(options->compiler()->GetStringSelection(), "Alpha");
  EXPECT_EQ(options->compilerInclude()->GetValue(), "/own/inc");
  EXPECT_TRUE(options->compilerInclude()->IsEnabled());
  // In this order each choice is applied before the next, so the project's own compiler changes too.
  const struct {
    // shown is the text expected in the field after the choice, remembered what apply() then
    // writes to the preferences under the compiler's name. An empty field is remembered as a
    // single blank.
    const char *what, *name, *shown, *remembered;
  } cases[] = {
      {"the project's own compiler", "Alpha", "/own/inc", "/own/inc"},
      {"another with a COMPILER key", "Beta", "/pref/beta", "/pref/beta"},
      {"another without one", "Delta", "/delta/inc", "/delta/inc"},
      {"a configuration without paths", "Gamma", "", " "},
      {"the first again: the key its apply wrote", "Alpha", "/own/inc", "/own/inc"},
  };
  // Beta shows "/pref/beta", since its preference wins over "/beta/inc"; Delta has no key and
  // falls back to its configuration. When Alpha returns it is no longer the project's compiler,
  // but the first apply() stored "/own/inc" under its name, and that wins over "/alpha/inc".
  for (const auto &c : cases) {
    options->chooseCompiler(options->compiler()->FindString(c.name));
    EXPECT_TRUE(options->compilerInclude()->IsEnabled()) << c.what;
    EXPECT_EQ(options->compilerInclude()->GetValue().utf8_string(), c.shown) << c.what;
    options->apply(project());
    EXPECT_EQ(project()->settingText(GuiKey::C_Compiler), std::optional<std::string>(c.name)) << c.what;
    // An empty field is stored as no value at all, not as an empty text.
    EXPECT_EQ(project()->settingText(GuiKey::C_CompilerInclude),
              *c.shown ? std::optional<std::string>(c.shown) : std::nullopt)
        << c.what;
    std::string value;
    ASSERT_TRUE(project()->preferences->getText("COMPILER", "lastselection", &value));
    EXPECT_EQ(value, c.name) << c.what;
    ASSERT_TRUE(project()->preferences->getText("COMPILER", c.name, &value));
    EXPECT_EQ(value, c.remembered) << c.what;
  }
  options->chooseCompiler(0);
  EXPECT_FALSE(options->compilerInclude()->IsEnabled());
  EXPECT_EQ(options->compilerInclude()->GetValue(), "");
  options->apply(project());
  EXPECT_FALSE(project()->compiler.has_value() || project()->compilerInclude.has_value());
  const char *stored = nullptr;
  EXPECT_EQ(cProjGetCompiler(&stored), 1);  // nothing stored: the settings' default stands in
  std::string value;
  ASSERT_TRUE(project()->preferences->getText("COMPILER", "lastselection", &value));
  EXPECT_EQ(value, " ");
}

// A name that fails a check must also clear what an earlier file left on the page, so every case
// first loads a good project and then types its own text.
TEST_F(Notebook, VisualCppFileChecksOnEnter) {
  openFrame();
  MsvcPage *msvc = frame->msvcPage;
  toggle(msvc->syncBox());
  // Compared exactly, including the two blanks before "file".
  const std::string valid = "Need to enter a valid *.dsp / *.dsw / *.vcp / *.vcw / *.vcproj / *.sln  file";
  // A specific line comes before the general one for a relative name and for a missing file. An
  // existing file with the wrong extension gets the general line alone, and an emptied field is
  // cleared without a message.
  const struct {
    std::string typed, message;
  } cases[] = {
      {"proj.dsp", "File proj.dsp is not an absolute file name.\n" + valid},
      {dir.at("p/x.txt"), valid},
      {dir.at("p/none.dsp"), "File " + dir.at("p/none.dsp") + ", was not found.\n" + valid},
      {"", ""},
  };
  for (const auto &c : cases) {
    enter(msvc->fileField(), dir.at("p/vc/hello.dsp"));  // something loaded before
    // Proves that something was loaded; otherwise the empty list below would show nothing.
    ASSERT_GT(msvc->configurations()->GetCount(), 0u);
    // Created after the valid file was entered, so it holds only what the typed text causes.
    MessageCatcher catcher;
    enter(msvc->fileField(), c.typed);
    EXPECT_EQ(msvc->configurations()->GetCount(), 0u) << c.typed;
    EXPECT_EQ(msvc->pane()->GetValue(), "") << c.typed;
    if (c.message.empty()) {
      EXPECT_TRUE(catcher.messages.empty());
    } else {
      ASSERT_EQ(catcher.messages.size(), 1u) << c.typed;
      EXPECT_EQ(catcher.messages[0].text, c.message);
      EXPECT_EQ(catcher.messages[0].title, "Warning");
    }
  }
  EXPECT_FALSE(project()->settingText(GuiKey::C_MSVCProject).has_value());  // nothing stored
}

// Follows one page through several loads: by Enter, through the browse button, from damaged files,
// and at last with the synchronisation off.
TEST_F(Notebook, LoadingAndTheContents) {
  openFrame();
  MsvcPage *msvc = frame->msvcPage;
  toggle(msvc->syncBox());
  if (msvc->defaultBox()->GetValue()) toggle(msvc->defaultBox());  // on while the project names no target
  const std::string dsw = dir.at("p/vc/all.dsw");
  enter(msvc->fileField(), dsw);
  EXPECT_EQ(choices(msvc->configurations()), (Names{"Win32 Debug", "Win32 Release"}));  // both projects, unique
  EXPECT_EQ(msvc->configurations()->GetSelection(), 0);
  EXPECT_TRUE(msvc->configurations()->IsEnabled());
  {
    // A second reader over the same file produces the expected text, so the pane is compared with
    // the report itself and not with a copy of it in the test.
    Msvc reader(dsw.c_str());
    EXPECT_EQ(msvc->pane()->GetValue().utf8_string(), guiMsvcContents(reader, dsw.c_str(), "Win32 Debug"));
  }
  EXPECT_EQ(msvc->pane()->GetValue().utf8_string().rfind("Project Files\n================================\n", 0), 0u);
  toggle(msvc->defaultBox());
  // With the default configuration the list has no say: it is disabled, and the contents are made
  // with no configuration name.
  EXPECT_FALSE(msvc->configurations()->IsEnabled());
  {
    Msvc reader(dsw.c_str());
    EXPECT_EQ(msvc->pane()->GetValue().utf8_string(), guiMsvcContents(reader, dsw.c_str(), nullptr));
  }
  toggle(msvc->defaultBox());
  // "..." puts the chosen file into the field and loads it without the checks: the workspace again, after
  // the field was emptied, then a single project.
  MessageCatcher catcher;
  // Emptying the field clears the page, so all that is found after the browse was loaded by it.
  enter(msvc->fileField(), "");
  ASSERT_EQ(msvc->configurations()->GetCount(), 0u);
  // One path for each browse, in this order: first the workspace, then the single project.
  catcher.paths = {dsw, dir.at("p/vc/hello.dsp")};
  msvc->onBrowse();
  ASSERT_EQ(catcher.selectors.size(), 1u);
  EXPECT_EQ(catcher.selectors[0].title, "Sync with msvc project");
  EXPECT_EQ(msvc->fileField()->GetValue().utf8_string(), dsw);
  EXPECT_EQ(choices(msvc->configurations()), (Names{"Win32 Debug", "Win32 Release"}));
  EXPECT_EQ(msvc->configurations()->GetSelection(), 0);
  EXPECT_TRUE(msvc->configurations()->IsEnabled());
  {
    Msvc reader(dsw.c_str());
    EXPECT_EQ(msvc->pane()->GetValue().utf8_string(), guiMsvcContents(reader, dsw.c_str(), "Win32 Debug"));
  }
  msvc->onBrowse();
  EXPECT_EQ(msvc->fileField()->GetValue().utf8_string(), dir.at("p/vc/hello.dsp"));
  EXPECT_EQ(choices(msvc->configurations()), (Names{"Win32 Debug", "Win32 Release"}));
  EXPECT_EQ(msvc->pane()->GetValue().utf8_string().rfind("DEFINES\n", 0), 0u);  // a single project: no project level
  EXPECT_TRUE(catcher.messages.empty());

  // Files the reader can read only in part, or not at all: the pane shows what could be listed.
  writeFile(dir.at("p/vc/half.dsw"), "Project: \"hello\"=.\\hello.dsp - Package Owner=<4>\n"
                                     "Project: \"gone\"=.\\gone\\gone.dsp - Package Owner=<4>\n");
  // Together with the workspace above, this gives two kinds of damage: a workspace whose second
  // project names a file that was never written, and a file that is no project at all.
  writeFile(dir.at("p/vc/junk.dsp"), "not a project file\n");
  enter(msvc->fileField(), dir.at("p/vc/half.dsw"));
  const std::string half = msvc->pane()->GetValue().utf8_string();
  EXPECT_EQ(choices(msvc->configurations()), (Names{"Win32 Debug", "Win32 Release"}));
  // The readable project is still listed in full although the other one of the workspace cannot be
  // opened.
  EXPECT_NE(half.find(dir.at("p/vc/hello.c")), std::string::npos) << half;
  EXPECT_NE(half.find("gone.dsp\n\n"), std::string::npos) << half;  // its name, no section
  // Nothing can be read here, so list and pane end up empty, and no message is shown.
  enter(msvc->fileField(), dir.at("p/vc/junk.dsp"));
  EXPECT_EQ(msvc->configurations()->GetCount(), 0u);
  EXPECT_FALSE(msvc->configurations()->IsEnabled());
  EXPECT_EQ(msvc->pane()->GetValue(), "");
  EXPECT_TRUE(catcher.messages.empty());

  toggle(msvc->syncBox());  // off: all disabled
  EXPECT_FALSE(msvc->fileField()->IsEnabled() || msvc->configurations()->IsEnabled() || msvc->pane()->IsEnabled());
}

// Starts with a first synchronisation and its effect on the Sources and Macros pages, then goes
// through the changes that raise a question, and ends with a save.
TEST_F(Notebook, ApplyingTheVisualCppChoice) {
  openFrame();
  MsvcPage *msvc = frame->msvcPage;
  const std::string dsp = dir.at("p/vc/hello.dsp"), two = dir.at("p/vc/two/two.dsp");
  toggle(msvc->syncBox());
  enter(msvc->fileField(), dsp);
  msvc->configurations()->SetStringSelection("Win32 Debug");
  {
    ModalDriver driver;  // a first file asks nothing
    // Apply works on the project at once, without a save: the sources are checked right after it
    // while the dialog stays open.
    pressButton(msvc->applyButton());
  }
  EXPECT_FALSE(msvc->applyButton()->IsEnabled());
  EXPECT_EQ(msvc->changed, 1);  // a later Save applies it again
  const std::string hello = dir.at("p/vc/hello.c");
  EXPECT_NE(std::find(project()->sources.begin(), project()->sources.end(), hello), project()->sources.end());
  SourcesTree *tree = frame->sourcesPage()->tree();
  // The tree may hold the file under its relative sources or under its absolute path; either place
  // will do.
  TreeNode *node = tree->model().findNode("RELATIVE SOURCES/vc/hello.c");
  if (!node) node = tree->model().findNode(hello);
  ASSERT_NE(node, nullptr);
  // Files that come from the synchronisation are locked in the tree, in contrast to sources added
  // by hand.
  EXPECT_TRUE(node->locked);
  // The Macros page shows the definitions the synchronisation recorded for the project in grey.
  Names grey;
  for (const TwoColumnTable::Row &row : frame->macrosPage->table()->rows()) {
    // A row holds name and definition apart, while the recorded define may be "NAME=value" or the
    // bare "NAME". Both forms are tried.
    EXPECT_EQ(row.grey, project()->isMsvcDefine((row.first + "=" + row.second).c_str()) ||
                            project()->isMsvcDefine(row.first.c_str()));
    if (row.grey) grey.push_back(row.first);
  }
  EXPECT_EQ(grey, (Names{"WIN32", "_DEBUG"}));

  // The cases depend on their order, since each one changes what the one before applied. The last
  // answer "remove" therefore concerns two.dsp, the file of the case before it.
  const struct {
    const char *what;
    std::function<void()> change;
    const char *caption;  // null: no question
    const char *answer;
  } cases[] = {
      {"nothing changed", [] {}, nullptr, nullptr},
      {"another configuration", [&] { msvc->configurations()->SetStringSelection("Win32 Release"); },
       "MSVC options: Project Target changed", "leave settings"},
      {"the default configuration", [&] { msvc->defaultBox()->SetValue(!msvc->defaultBox()->GetValue()); },
       "MSVC options: Project Target changed", "leave settings"},
      {"another file", [&] { enter(msvc->fileField(), two); }, "MSVC options: Project setting changed",
       "leave settings"},
      {"an emptied field, remove", [&] { enter(msvc->fileField(), ""); }, "MSVC options: Project setting changed",
       "remove"},
  };
  for (const auto &c : cases) {
    c.change();
    ModalDriver driver;
    // Without a caption the driver gets no script, as no dialog is expected.
    if (c.caption)
      driver.expect("TwoButtonDialog", c.caption,
                    {check([](wxDialog *d) {
                       EXPECT_NE(findButton(d, "leave settings"), nullptr);
                       EXPECT_NE(findButton(d, "remove"), nullptr);
                     }),
                     press(c.answer)});
    msvc->applyAndReload();
  }
  // "remove" took the last synchronisation's files (two.dsp's) out of the sources; hello.dsp's, left by the
  // earlier "leave settings", stay as plain sources.
  const GuiTexts sources = project()->getSources();
  EXPECT_EQ(std::find(sources.begin(), sources.end(), dir.at("p/vc/two/hello.c")), sources.end());
  EXPECT_NE(std::find(sources.begin(), sources.end(), hello), sources.end());
  EXPECT_TRUE(project()->msvcSources.empty());
  EXPECT_FALSE(project()->settingText(GuiKey::C_MSVCProject).has_value());
  // "Apply" left the page changed: Save applies it once more and asks for a full re-analysis.
  project()->setReparseAll(0);
  // The flag was cleared just before, so the 1 expected next can only come from this save.
  save();
  EXPECT_EQ(project()->reparseAll, 1);
}

// Both answers to the question on switching off are tried on the same page, so the second round
// also shows that "remove" leaves the files kept by the first alone.
TEST_F(Notebook, SwitchingTheSynchronisationOff) {
  openFrame();
  MsvcPage *msvc = frame->msvcPage;
  toggle(msvc->syncBox());
  // Each round synchronises with its file, then switches off and answers the question.
  const struct {
    std::string file, synchronised;
    // The second round names another file than the first and is asked about that change as well;
    // "leave settings" there keeps hello.c in the project.
    const char *firstQuestion;  // on synchronising; null: none
    const char *answer;
    bool kept;
  } rounds[] = {
      {dir.at("p/vc/hello.dsp"), dir.at("p/vc/hello.c"), nullptr, "leave settings", true},
      {dir.at("p/vc/two/two.dsp"), dir.at("p/vc/two/hello.c"), "MSVC options: Project setting changed", "remove",
       false},
  };
  for (const auto &r : rounds) {
    // The round before ended with the box off, so it has to be switched on again before a file can
    // be entered.
    if (!msvc->syncBox()->GetValue()) toggle(msvc->syncBox());
    enter(msvc->fileField(), r.file);
    {
      ModalDriver driver;
      if (r.firstQuestion) driver.expect("TwoButtonDialog", r.firstQuestion, {press("leave settings")});
      msvc->applyAndReload();
    }
    // Checked before switching off: had the file never been recorded, finding it gone later would
    // prove nothing.
    ASSERT_NE(std::find(project()->msvcSources.begin(), project()->msvcSources.end(), r.synchronised),
              project()->msvcSources.end())
        << r.file;
    // The tick alone asks nothing; the question comes when the page is applied.
    toggle(msvc->syncBox());
    {
      ModalDriver driver;
      driver.expect("TwoButtonDialog", "MSVC options: Syncing to the set Project has been disabled",
                    {check([](wxDialog *d) {
                       Names texts;
                       for (wxStaticText *label : all<wxStaticText>(d)) texts.push_back(label->GetLabel().utf8_string());
                       EXPECT_NE(std::find(texts.begin(), texts.end(),
                                           "Keep all previous msvc project settings (sources, includes, defines) ?"),
                                 texts.end());
                     }),
                     press(r.answer)});
      msvc->applyAndReload();
    }
    // After either answer the record of synchronised files is empty. What differs is the source
    // list, where "leave settings" keeps the file as an ordinary source and "remove" takes it out.
    const GuiTexts sources = project()->getSources();
    EXPECT_EQ(std::find(sources.begin(), sources.end(), r.synchronised) != sources.end(), r.kept) << r.answer;
    EXPECT_TRUE(project()->msvcSources.empty()) << r.answer;
  }
  // The file kept by "leave settings" stays a plain source after the later "remove".
  const GuiTexts sources = project()->getSources();
  EXPECT_NE(std::find(sources.begin(), sources.end(), dir.at("p/vc/hello.c")), sources.end());
}

// Dark pixels of the shot inside the rectangle, given relative to the window.
int darkPixels(const wxBitmap &shot, const wxRect &rect) {
  const wxImage image = shot.ConvertToImage();
  int dark = 0;
  // The bounds are clipped to the image, so a rectangle that reaches beyond the shot reads no
  // pixel outside it. A pixel counts as dark when red, green and blue are all below 100.
  for (int y = std::max(rect.y, 0); y < std::min(rect.GetBottom(), image.GetHeight() - 1); y++)
    for (int x = std::max(rect.x, 0); x < std::min(rect.GetRight(), image.GetWidth() - 1); x++)
      if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100) dark++;
  return dark;
}

// Checks what is really painted, not only what the controls report: cut labels and an empty pane
// would pass the other tests.
TEST_F(Notebook, Screenshots) {
  openFrame();
  // Left of where the file tree's test opens its window.
  frame->SetSize(0, 0, 580, 740);
  // Turns a control's screen position into one relative to the frame, which is how darkPixels()
  // expects its rectangles.
  const auto relative = [this](wxWindow *child) {
    wxRect rect = child->GetScreenRect();
    rect.Offset(-frame->GetScreenPosition());
    return rect;
  };

  // A label's last quarter, as wide as its text in its own font: GTK wraps a label narrower than its text
  // and shows the first line only, so the last word of a cut label is missing there.
  const auto labelEnd = [&](wxStaticText *label) {
    const wxRect rect = relative(label);
    // Measured from the text and not from the control, which may be wider. A text of 100 pixels
    // gives a strip that starts at 75 and is 25 wide.
    const int width = label->GetTextExtent(label->GetLabel()).GetWidth();
    return wxRect(rect.x + width * 3 / 4, rect.y, width / 4, rect.height);
  };
  // Finds a label by its exact text and gives null if there is none, so callers assert before they
  // measure. The cast gives both returns the same type, which the lambda's deduced result needs.
  const auto label = [](wxWindow *page, const char *text) {
    for (wxStaticText *found : all<wxStaticText>(page))
      if (found->GetLabel() == text) return found;
    return static_cast<wxStaticText *>(nullptr);
  };
  // A check without pixels that covers every label of the frame: none may be narrower than its own
  // text.
  for (wxStaticText *each : all<wxStaticText>(frame))
    EXPECT_GE(each->GetSize().GetWidth(), each->GetTextExtent(each->GetLabel()).GetWidth()) << each->GetLabel();

  // "Options": the labels "Compiler" and "Compiler Include Paths" are drawn whole.
  frame->selectTab(2);
  // Brought to the front first, so that no other window covers it in the shot.
  frame->Raise();
  const wxBitmap options = guiTestScreenshot(frame, "notebook_options");
  // A shot of a single colour means nothing was drawn, and the counts below would have no meaning.
  EXPECT_FALSE(guiTestOneColour(options));
  wxStaticText *compilerLabel = label(frame->optionsPage, "Compiler");
  wxStaticText *pathsLabel = label(frame->optionsPage, "Compiler Include Paths");
  ASSERT_TRUE(compilerLabel && pathsLabel);
  EXPECT_GT(guiTestDarkPixels(options, frame, compilerLabel), 20);
  // The strip is small, so a few dark pixels are enough to show that the last word is there.
  EXPECT_GT(darkPixels(options, labelEnd(compilerLabel)), 5);
  EXPECT_GT(darkPixels(options, labelEnd(pathsLabel)), 5);
  EXPECT_GT(guiTestDarkPixels(options, frame, frame->optionsPage->boxes()[0]), 20);

  // "MSVC" with the workspace loaded: the pane's first line, "Project Files", is drawn.
  frame->selectTab(6);
  MsvcPage *msvc = frame->msvcPage;
  toggle(msvc->syncBox());
  enter(msvc->fileField(), dir.at("p/vc/all.dsw"));
  frame->Raise();
  const wxBitmap shot = guiTestScreenshot(frame, "notebook_msvc");
  EXPECT_FALSE(guiTestOneColour(shot));
  ASSERT_NE(label(msvc, "MSVC Project File:"), nullptr);
  EXPECT_GT(darkPixels(shot, labelEnd(label(msvc, "MSVC Project File:"))), 5);
  // 14 is the length of "Project Files" and its line break.
  EXPECT_EQ(msvc->pane()->GetValue().utf8_string().substr(0, 14), "Project Files\n");
  const wxRect pane = relative(msvc->pane());
  // Its first line is drawn where the text stands, and nothing right of it.
  const int line = msvc->pane()->GetCharHeight(), width = msvc->pane()->GetCharWidth();
  // Starts two pixels inside the pane and is 14 characters wide, just enough for the first line.
  EXPECT_GT(darkPixels(shot, wxRect(pane.x + 2, pane.y + 2, 14 * width, line + 2)), 20);
  // Begins at the twentieth character, well past the 13 of the first line, and stops short of the
  // pane's right edge. Any dark pixel here would be text drawn where none belongs.
  EXPECT_EQ(darkPixels(shot, wxRect(pane.x + 20 * width, pane.y + 2, pane.width - 20 * width - 20, line)), 0);
}

}  // namespace
