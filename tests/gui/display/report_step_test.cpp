// The report step of the wizard: the report rows and their configuration
// windows, the code sets dialog, the code set editor and the metrics dialog,
// over a project in a temporary folder, driven by script.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>

#include <filesystem>

#include "gui/code_set_editor.h"
#include "gui/edition.h"
#include "gui/file_tree_canvas.h"
#include "gui/metrics_dialog.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/report_panel.h"
#include "project/c_publisher_settings.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "tests/gui/display/start_up.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Copies the listed names into strings, so a result taken before a change can be compared with one
// taken after it. A null array, for a set without files, becomes an empty list.
Names setFiles(const char *name) {
  const char **files = nullptr;
  const int count = Collection::ListFiles(name, &files, 0);
  return files ? Names(files, files + count) : Names();
}

Names setNames() {
  const char **names = nullptr;
  const int count = Collection::ListCollections(&names);
  return Names(names, names + count);
}

// Reads the choice back from the project's settings rather than from the dialog, so it shows what
// was really stored. Both outputs are preset, and a null array counts as nothing chosen.
Names chosenSets() {
  const char **names = nullptr;
  int count = 0;
  cProjGetFvCollectionsSelected(&names, &count);
  return names ? Names(names, names + count) : Names();
}

// A project proj/p.qdc with the sources proj/a.c and lib/b.c, opened in the wizard at step 1.
class ReportStep : public ::testing::Test {
 protected:
  // Declared first and so destroyed last: the folder outlives the wizard, which TearDown has
  // already ended by then.
  TempDir dir;
  std::string db = dir.at("proj/p.qdc");
  std::unique_ptr<StartUp> start;
  ReportPanel *panel = nullptr;

  // The order matters: the database and the ini file must exist before the wizard starts and opens
  // the project. A failed ASSERT here makes gtest skip the test body but still run TearDown, which
  // therefore never dereferences start.
  void SetUp() override {
    fs::create_directories(dir.at("ini"));
    fs::create_directories(dir.at("proj"));
    fs::create_directories(dir.at("lib"));
    writeFile(dir.at("proj/a.c"), "int a;\n");
    writeFile(dir.at("lib/b.c"), "int b;\n");
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    writeFile(dir.at("ini/folivant_c.ini"), "");
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
    const char *stored[] = {"a.c", "../lib/b.c"};  // both kept relative to the project's folder
    cProjSetSources(stored, 2);
    // The sources were written through the C interface, which is not handed the GuiProject, so its
    // own list is reloaded by hand before the step is shown.
    project()->sources = project()->getSources();
    start->frame->showStep(1);
    start->frame->updateStep();
    panel = start->frame->reportPanel();
  }
  // The editor and the dialog go first, then pending events run, and only then is the wizard that
  // they were opened over destroyed.
  void TearDown() override {
    guiCodeSetEditorClose();
    if (CodeSetsFrame::open()) CodeSetsFrame::open()->cancel();
    guiTestYield();
    start.reset();
  }
  // Looked up anew at each call through start, so it may be used only while the wizard exists.
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
};

// One recorded call of a configuration opener. The font is held by value because the opener gets
// only a pointer to it.
struct Opened {
  int row;
  wxFrame *parent;
  GuiProject *project;
  wxFont font;
};
// The recorders are plain functions with no way to reach the test object, so their calls gather in
// this one static list. It outlives a test and has to be cleared before use.
std::vector<Opened> &opened() {
  static std::vector<Opened> calls;
  return calls;
}
// The row is a template argument, so each instance has the signature of an opener and still
// reports which row it was put on.
template <int Row>
void recordOpen(wxFrame *parent, GuiProject *project, const wxFont *font) {
  opened().push_back({Row, parent, project, *font});
}

TEST_F(ReportStep, RowsChoicesAndTheirWindows) {
  Names shown;
  std::vector<int> tops;
  // Hidden rows are skipped: six names are expected here, though the project stores seven report
  // flags.
  for (wxCheckBox *check : panel->checkBoxes())
    if (check->IsShown()) {
      shown.push_back(check->GetLabel().utf8_string());
      tops.push_back(check->GetPosition().y);
    }
  EXPECT_EQ(shown, (Names{"Navigational/Maintenance view of Project (HTML)", "Code Review (PDF)", "Metrics",
                          "Qorvex Reports and Analysis of Project", "Globals Used", "Globals Report"}));
  // The first gap is the measure for the later ones, so a hidden row must leave no hole. With tops
  // 10, 40, 70 each gap is 30; a hole would give 10, 40, 100 and fail at i = 2.
  for (size_t i = 2; i < tops.size(); i++) EXPECT_EQ(tops[i] - tops[i - 1], tops[1] - tops[0]) << i;  // moved up

  // SetValue sends no event in wxWidgets, so updateStep is called by hand after each change to
  // recompute the Next button.
  for (wxCheckBox *check : panel->checkBoxes()) check->SetValue(false);
  start->frame->updateStep();
  EXPECT_FALSE(start->frame->nextButton()->IsEnabled());
  panel->checkBoxes()[1]->SetValue(true);
  panel->checkBoxes()[5]->SetValue(true);
  start->frame->updateStep();
  EXPECT_TRUE(start->frame->nextButton()->IsEnabled());
  // Leaving the step stores the ticks. The flags are placed by row, hidden rows included, so ticks
  // at 1 and 5 come back as 0,1,0,0,0,1,0.
  start->frame->nextStep();
  EXPECT_EQ(start->frame->step(), 2);
  const char **titles = nullptr;
  int *flags = nullptr, count = 0;
  cProjGetFvReports(&titles, &flags, &count);
  ASSERT_EQ(count, 7);
  EXPECT_EQ(std::vector<int>(flags, flags + count), (std::vector<int>{0, 1, 0, 0, 0, 1, 0}));

  // The variable must be set before the list is rebuilt. With it the first six rows are all shown,
  // where one of them was hidden before.
  ScopedEnv apiDoc("ZOT_APIDOC", "1");
  panel->buildReportList(project());
  opened().clear();
  // Real windows are replaced by recorders, so that pressing a button only notes what it was
  // given. The last entry is null, matching the row without a button.
  const GuiConfigureFunc recorders[] = {recordOpen<0>, recordOpen<1>, recordOpen<2>, recordOpen<3>,
                                        recordOpen<4>, recordOpen<5>, nullptr};
  for (int row = 0; row < GUI_REPORT_ROWS; row++) panel->openers[row] = recorders[row];
  // Tag 9 lies outside the row numbers 0 to 5, so the contents opener can't be mistaken for a row.
  panel->tocOpener = recordOpen<9>;
  ASSERT_EQ(panel->configureButtons().size(), 7u);
  EXPECT_EQ(panel->configureButtons()[6], nullptr);  // "Globals Report" has none
  for (int row = 0; row < 6; row++) {
    EXPECT_TRUE(panel->checkBoxes()[size_t(row)]->IsShown());
    pressButton(panel->configureButtons()[size_t(row)]);
  }
  panel->configureToc();
  // Six buttons and the contents opener make seven calls, recorded in the order they were pressed.
  // Hence entry i must carry row i, and entry 6 the tag 9.
  ASSERT_EQ(opened().size(), 7u);
  for (size_t i = 0; i < opened().size(); i++) {
    EXPECT_EQ(opened()[i].row, i < 6 ? int(i) : 9);
    EXPECT_EQ(opened()[i].parent, start->frame);
    EXPECT_EQ(opened()[i].project, project());
    EXPECT_EQ(opened()[i].font, start->frame->applicationFont());
  }
  // nextStep moved the wizard on to step 2, so it goes back before the picture is taken.
  start->frame->showStep(1);
  start->frame->Hide();  // shown anew, so the server maps and exposes it after the windows gone before
  start->frame->Show();
  start->frame->Raise();
  guiTestYield(20);
  guiTestScreenshot(start->frame, "wizard_step1");
}

TEST_F(ReportStep, ChoosingCodeSets) {
  const char *alpha[] = {"a.c"}, *beta[] = {"../lib/b.c"};
  Collection::SetFiles("Alpha", 1, alpha);
  Collection::SetFiles("Beta", 1, beta);
  // Gamma holds the same file as Alpha: sets may overlap, and deleting Gamma later must leave
  // Alpha alone.
  Collection::SetFiles("Gamma", 1, alpha);
  panel->configureCodeSets();
  CodeSetsFrame *frame = CodeSetsFrame::open();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(start->frame->IsEnabled());  // modal over the other windows
  CodeSetChoicePanel *choice = frame->choice();
  EXPECT_TRUE(choice->allSources()->GetValue());  // unset: all sources
  EXPECT_FALSE(choice->available()->IsEnabled());
  EXPECT_FALSE(choice->button("New...")->IsEnabled());
  // Clearing the box from code raises no event, so the lists and buttons are enabled only once
  // updateButtons runs.
  choice->allSources()->SetValue(false);
  choice->updateButtons();
  EXPECT_TRUE(choice->available()->IsEnabled());
  EXPECT_EQ(rows(choice->available()), (Names{"Alpha", "Beta", "Gamma"}));
  frame->save();
  EXPECT_EQ(CodeSetsFrame::open(), frame);  // nothing chosen: stays open

  // Index 2 is Gamma and, after it has moved over, index 0 is Alpha. Gamma is added first, yet the
  // chosen list reads Alpha, Gamma.
  choice->click(choice->available(), 2);
  pressButton(choice->button("Add >>>"));
  choice->click(choice->available(), 0);
  pressButton(choice->button("Add >>>"));
  EXPECT_EQ(rows(choice->selected()), (Names{"Alpha", "Gamma"}));
  EXPECT_EQ(rows(choice->available()), (Names{"Beta"}));
  // The choice is in the project already, before the dialog is saved.
  EXPECT_EQ(chosenSets(), (Names{"Alpha", "Gamma"}));

  choice->click(choice->available(), 0);
  choice->click(choice->selected(), 1);  // one selection across both lists
  EXPECT_EQ(choice->available()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(choice->current(), "Gamma");
  // Delete removes the set itself and not just its place in the choice: Gamma is gone from both
  // the chosen sets and the project's sets.
  pressButton(choice->button("Delete"));
  EXPECT_EQ(rows(choice->selected()), (Names{"Alpha"}));
  EXPECT_EQ(chosenSets(), (Names{"Alpha"}));
  EXPECT_EQ(setNames(), (Names{"Alpha", "Beta"}));

  // The cases run in order and each starts from the names the one before left: Alpha becomes
  // Delta, then DELTA, and DELTA can't become beta. The message holds the text and the title;
  // empty means the rename must succeed.
  const struct {
    const char *what;
    std::string from, typed;
    Names sets, chosen, message;
  } renames[] = {
      {"a selected set renamed", "Alpha", "Delta", {"Beta", "Delta"}, {"Delta"}, {}},
      {"its own name in other letters", "Delta", "DELTA", {"Beta", "DELTA"}, {"DELTA"}, {}},
      {"onto another set: refused", "DELTA", "beta", {"Beta", "DELTA"}, {"DELTA"},
       {"A code set already exists by that name", "beta"}},
  };
  // Taken before any rename, to show that the refused one does not overwrite the files of the set
  // whose name was typed.
  const Names betaFiles = setFiles("Beta");
  for (const auto &r : renames) {
    const Names files = setFiles(r.from.c_str());
    const Names chosenRows = rows(choice->selected());
    const auto at = std::find(chosenRows.begin(), chosenRows.end(), r.from);
    ASSERT_NE(at, chosenRows.end()) << r.what;
    choice->click(choice->selected(), int(at - chosenRows.begin()));
    MessageCatcher catcher;
    // The prompt is modal and runs inside pressButton, so its answers must be queued before the
    // press.
    ModalDriver driver;
    driver.expect("TextPromptDialog", "Rename a code set", {typeText(r.typed), press("Okay")});
    pressButton(choice->button("Rename..."));
    Names sets = setNames();
    // Sorted because only the names matter here, not the order in which the project lists them.
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, r.sets) << r.what;
    EXPECT_EQ(chosenSets(), r.chosen) << r.what;
    EXPECT_EQ(rows(choice->selected()), r.chosen) << r.what;
    if (r.message.empty()) {
      EXPECT_TRUE(catcher.messages.empty()) << r.what;
      EXPECT_EQ(setFiles(r.typed.c_str()), files) << r.what;  // the files go with the name
    } else {
      ASSERT_EQ(catcher.messages.size(), 1u) << r.what;
      EXPECT_EQ(catcher.messages[0].text, r.message[0]);
      EXPECT_EQ(catcher.messages[0].title, r.message[1]);
      EXPECT_EQ(setFiles("Beta"), betaFiles);
    }
  }
  frame->save();
  EXPECT_EQ(CodeSetsFrame::open(), nullptr);
  EXPECT_TRUE(start->frame->IsEnabled());
}

TEST_F(ReportStep, CreatingAndEditingCodeSets) {
  const char *core[] = {"a.c"};
  Collection::SetFiles("Core", 1, core);
  // The expected sets add up: the first case creates "  Core", which stays for all the later ones.
  // The return value is 1 only where a set was made.
  const struct {
    const char *what;
    std::vector<ModalStep> answer;
    int created;
    Names sets, message;
  } cases[] = {
      {"leading blanks: another set", {typeText("  Core"), press("Okay")}, 1, {"  Core", "Core"}, {}},
      {"the same name in other letters", {typeText("core"), press("Okay")}, 0, {"  Core", "Core"},
       {"A code set already exists by that name", "core"}},
      {"a blank name", {typeText("   "), enterInField()}, 0, {"  Core", "Core"}, {}},
      {"cancelled", {typeText("New"), press("Cancel")}, 0, {"  Core", "Core"}, {}},
  };
  for (const auto &c : cases) {
    MessageCatcher catcher;
    ModalDriver driver;
    driver.expect("TextPromptDialog", "Create a new code set", c.answer);
    const wxFont font = start->frame->applicationFont();
    EXPECT_EQ(guiCodeSetCreate(start->frame, project(), &font), c.created) << c.what;
    Names sets = setNames();
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, c.sets) << c.what;
    // Core keeps its file in every case, so a name that clashes with it must not empty or replace
    // it.
    EXPECT_EQ(setFiles("Core"), Names{"a.c"}) << c.what;
    Names texts;
    for (const GuiMessage &m : catcher.messages) texts = {m.text, m.title};
    EXPECT_EQ(texts, c.message) << c.what;
    // Creating a set opens its editor at once. It is saved here so that the next case starts with
    // no editor open.
    if (c.created) {
      CodeSetEditorFrame *editor = CodeSetEditorFrame::open();
      ASSERT_NE(editor, nullptr);
      // The title has three blanks after the colon: one that separates and the two that begin the
      // name "  Core". They are kept, not trimmed.
      EXPECT_EQ(editor->GetTitle(), "Modify Code Set:   Core");
      EXPECT_TRUE(editor->codeSet()->tree()->checkedFiles().empty());
      editor->save();  // nothing ticked: the set stays, empty
      EXPECT_EQ(CodeSetEditorFrame::open(), nullptr);
    }
  }
  EXPECT_EQ(setFiles("  Core"), Names{});

  const wxFont font = start->frame->applicationFont();
  guiCodeSetEdit(start->frame, project(), "Core", &font);
  CodeSetEditorFrame *editor = CodeSetEditorFrame::open();
  ASSERT_NE(editor, nullptr);
  FileTreeCanvas *tree = editor->codeSet()->tree();
  EXPECT_TRUE(tree->hasPath("a.c"));
  EXPECT_TRUE(tree->hasPath("../lib/b.c"));  // outside the project's folder
  EXPECT_EQ(tree->checkedFiles(), GuiPaths{"a.c"});
  EXPECT_FALSE(start->frame->IsEnabled());
  // Only one editor is open at a time. A second request neither replaces it nor switches it to the
  // other set.
  guiCodeSetEdit(start->frame, project(), "  Core", &font);  // the open one, unchanged
  EXPECT_EQ(CodeSetEditorFrame::open(), editor);
  EXPECT_EQ(editor->codeSet()->name(), "Core");
  editor->cancel();
  EXPECT_EQ(CodeSetEditorFrame::open(), nullptr);
  EXPECT_TRUE(start->frame->IsEnabled());
}

TEST_F(ReportStep, TheMetricsDialog) {
  const Names every = project()->metricNames();
  // The cases below move four different metrics between the lists, so at least four must exist.
  ASSERT_GT(every.size(), 3u);
  const wxFont font = start->frame->applicationFont();
  auto panelOf = [](wxDialog *d) { return all<MetricsOptionsPanel>(d).at(0); };
  {
    ModalDriver driver;
    driver.expect("MetricsExportDialog", "Metrics Configuration", {check([&](wxDialog *d) {
                    MetricsOptionsPanel *p = panelOf(d);
                    EXPECT_EQ(rows(p->selectedList()), every);  // unset: every metric chosen
                    EXPECT_EQ(p->availableList()->GetCount(), 0u);
                    EXPECT_NE(p->declaredInFile(), nullptr);
                    EXPECT_EQ(p->declaredFileLine(), nullptr);
                  }),
                                                                     press("Cancel")});
    guiConfigureMetrics(start->frame, project(), &font);
  }
  project()->setSettingList(GuiKey::Fv_Metrics, {"Cyclomatic", "CountLine"});
  // Acts as a user's click on one name. Earlier selections are cleared because the list allows
  // several, and the event is sent by hand because SetSelection raises none.
  auto choose = [](wxListBox *list, const std::string &name) {
    list->DeselectAll();
    list->SetSelection(list->FindString(name));
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
  };
  const struct {
    const char *what;
    ModalStep end;
    Names stored;
    int titles;
  } cases[] = {
      {"Okay stores", press("Okay"), {"CountDeclClass", "Cyclomatic", "MaxNesting"}, 0},
      {"Cancel stores nothing", press("Cancel"), {"Cyclomatic", "CountLine"}, 1},
      {"the close box stores nothing", closeBox(), {"Cyclomatic", "CountLine"}, 1},
  };
  // The settings are put back on each pass, since the Okay case changes both of them.
  for (const auto &c : cases) {
    project()->setSettingList(GuiKey::Fv_Metrics, {"Cyclomatic", "CountLine"});
    project()->setSetting(GuiKey::Fv_MetricTitles, 1);
    ModalDriver driver;
    driver.expect("MetricsExportDialog", "Metrics Configuration",
                  {check([&](wxDialog *d) {
                     MetricsOptionsPanel *p = panelOf(d);
                     choose(p->availableList(), "MaxNesting");
                     pressButton(dynamic_cast<wxButton *>(findButton(d, "Add")));
                     EXPECT_EQ(rows(p->selectedList()), (Names{"Cyclomatic", "CountLine", "MaxNesting"}));
                     // An added metric is not simply appended: MaxNesting landed last, while
                     // CountDeclClass lands first.
                     choose(p->availableList(), "CountDeclClass");
                     pressButton(dynamic_cast<wxButton *>(findButton(d, "Add")));
                     EXPECT_EQ(rows(p->selectedList()), (Names{"CountDeclClass", "Cyclomatic", "CountLine", "MaxNesting"}));
                     // Two selections are made on purpose: moving up or down is offered for
                     // neither when more than one metric is selected. chose is called directly, as
                     // no event has told the panel.
                     p->selectedList()->SetSelection(0);
                     p->selectedList()->SetSelection(1);
                     p->chose(p->selectedList());
                     EXPECT_FALSE(findButton(d, "Move Up")->IsEnabled());
                     EXPECT_FALSE(findButton(d, "Move Down")->IsEnabled());
                     p->selectedList()->DeselectAll();
                     choose(p->selectedList(), "CountLine");
                     pressButton(dynamic_cast<wxButton *>(findButton(d, "Remove")));
                     // CountLine was at index 2 of four. Once it is removed MaxNesting slides into
                     // index 2, and that place must be selected.
                     wxArrayInt chosen;
                     p->selectedList()->GetSelections(chosen);
                     ASSERT_EQ(chosen.size(), 1u);
                     EXPECT_EQ(p->selectedList()->GetString(unsigned(chosen[0])), "MaxNesting");  // the removed place
                     all<wxCheckBox>(d)[0]->SetValue(false);  // "Write Column Titles"
                   }),
                   c.end});
    // The dialog runs to its end within the constructor, so the driver has to be set up before it
    // and the settings can be checked right after.
    MetricsExportDialog dialog(start->frame, project(), &font, 0, nullptr);
    EXPECT_EQ(project()->settingList(GuiKey::Fv_Metrics), c.stored) << c.what;
    EXPECT_EQ(project()->setting(GuiKey::Fv_MetricTitles), c.titles) << c.what;
  }
}

}  // namespace
