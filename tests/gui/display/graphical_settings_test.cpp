// The Graphical Settings dialog over a project in a temporary folder, on
// small view files of the test (views A and B with options, and an alias C),
// driven by script: the "View Options" page, saving and reverting the
// defaults, the "Filters" page and the dialog of one filter, the dialog's
// buttons, the page over every graph kind, and screenshots of both tabs.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/zothome.h"
#include "gui/edition.h"
#include "gui/graphical_settings.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/settings_file.h"
#include "gui/view_options_panel.h"
#include "project/graphic_filters.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_reader.h"
#include "tests/gui/display/start_up.h"
#include "tests/qgraph/recording_device.h"
#include "tests/qgraph/view_files.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// An option's lines with the same name list its choices, and the first is the default: "Deep" for
// "Depth", "Red" for "Colour". "Depth" stands before "Colour" here, so the sorted list on the page
// can be told from the file's order.
const char *const kViews = R"(
Tree VIEW "A" { OPTION "Depth" = "Deep"; OPTION "Depth" = "Flat"; OPTION "Colour" = "Red"; OPTION "Colour" = "Blue"; }
Tree VIEW "B" { OPTION "Size" = "Small"; OPTION "Size" = "Large"; }
Alias VIEW "C" { }
)";

// Gives the value in force in the loaded views, not one still pending on the page. The names and
// the values are parallel arrays of the same count. Views count from 1, so 1 is "A".
std::string current(int view, const char *option) {
  const char *const *names = nullptr, *const *currents = nullptr;
  int count = 0;
  configFileOptionNames(view, &names, &currents, &count);
  for (int i = 0; i < count; i++)
    if (std::string(names[i]) == option) return currents[i];
  return "(none)";
}

// wxWidgets sends no event when a selection is set from code. The event a click would cause is
// therefore built here and handled before select() returns, so the page has reacted by the next
// line.
void select(wxListBox *list, const std::string &row) {
  const int at = list->FindString(wxString::FromUTF8(row));
  ASSERT_NE(at, wxNOT_FOUND) << row;
  list->SetSelection(at);
  wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
  event.SetEventObject(list);
  event.SetInt(at);
  list->ProcessWindowEvent(event);
}

// The choice sends no event for a selection set from code either, so the page is told directly.
void chooseView(ViewOptionsPanel *page, const char *name) {
  page->viewChoice()->SetSelection(page->viewChoice()->FindString(name));
  page->selectView(page->viewChoice()->GetSelection());
}

// The cast is not checked at run time. It holds because the scripts using it are run only for a
// dialog expected as "GraphicalSettingsDialog".
GraphicalSettingsDialog *settings(wxDialog *dialog) { return static_cast<GraphicalSettingsDialog *>(dialog); }

// A C project proj/p.qdc opened in the wizard, the test's views loaded for it.
class GraphicalSettings : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<StartUp> start;
  std::unique_ptr<ViewHome> home;
  // The driver and the catcher last for the whole test, so dialogs from several runs are answered
  // and their messages add up until a test clears them.
  ModalDriver driver;
  MessageCatcher catcher;

  void SetUp() override {
    fs::create_directories(dir.at("ini"));
    fs::create_directories(dir.at("proj"));
    const std::string db = dir.at("proj/p.qdc");
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    writeFile(dir.at("ini/folivant_c.ini"), "");
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
    // Made after the project is open, so the test's views replace the ones in use by then.
    // reload() puts them in force.
    home = std::make_unique<ViewHome>();
    home->write("c.cfg", kViews);
    ASSERT_EQ(home->reload(), 0) << configLoadError();
  }
  void TearDown() override {
    GraphicFilterSet filters;
    int *criteria = nullptr, *actions = nullptr;
    const char **texts = nullptr;
    // The first filter is removed and the list read anew until it is empty, so no pointer from an
    // earlier List() is used after a change.
    for (int n = filters.List(&criteria, &texts, &actions); n > 0; n = filters.List(&criteria, &texts, &actions)) {
      // A copy of the text, so that remove() is not handed a pointer into the very list it alters.
      const std::string text = texts[0];
      filters.remove(criteria[0], text.c_str(), actions[0]);
    }
    // The order matters: the test's home goes, the built one is set, the loaded views are
    // forgotten and then loaded again. Later tests would otherwise work with the three small
    // views.
    home.reset();
    zothomeSet(QORVEX_BUILD_HOME);
    configForgetLanguages();
    configLoadForLanguages();
    start.reset();
  }
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  SettingsFile *prefs() { return start->prefs; }
  // Runs the dialog on the tab with the steps; the filter dialogs it opens follow with their scripts.
  void run(int tab, std::vector<ModalStep> steps, GraphicalSettingsDialog::Applied applied = nullptr,
           const char *view = nullptr, std::vector<std::pair<std::string, std::vector<ModalStep>>> nested = {}) {
    // The script is queued before the dialog is made, since the dialog runs to its end inside the
    // constructor.
    driver.expect("GraphicalSettingsDialog", "Graphical Settings", std::move(steps));
    // These must be listed in the order in which the steps open them, not in the order their
    // scripts were written.
    for (auto &[title, script] : nested) driver.expect("GraphicFilterDialog", title, std::move(script));
    // A temporary: once this statement is done the dialog has closed, and the caller can look at
    // what was stored. Tab 1 is "View Options" and tab 2 is "Filters".
    GraphicalSettingsDialog(start->frame, project(), &start->frame->applicationFont(), prefs(), view, tab, applied);
  }
  std::string pref(const char *section, const char *key) {
    std::string value;
    // A missing key gives "(none)", so it can be told from one that is stored empty.
    return prefs()->getText(section, key, &value) ? value : "(none)";
  }
  Names filterRows() {
    GraphicFilterSet filters;
    int *criteria = nullptr, *actions = nullptr;
    const char **texts = nullptr;
    Names out;
    // Lists the project's filters in their stored order, worded by the function that also words
    // the page's rows, so the two can be compared directly.
    for (int i = 0, n = filters.List(&criteria, &texts, &actions); i < n; i++)
      out.push_back(guiFilterRowText(criteria[i], texts[i], actions[i]));
    return out;
  }
};

TEST_F(GraphicalSettings, TheViewOptionsPage) {
  run(1, {[](wxDialog *d) {
            ViewOptionsPanel *page = settings(d)->viewOptions();
            ASSERT_NE(page->resetBox(), nullptr);
            EXPECT_TRUE(page->resetBox()->GetValue());  // no GRAPHICS section: ticked
            Names views;
            for (unsigned i = 0; i < page->viewChoice()->GetCount(); i++)
              views.push_back(page->viewChoice()->GetString(i).utf8_string());
            EXPECT_EQ(views, (Names{"A", "B", "C"}));
            EXPECT_EQ(page->viewChoice()->GetSelection(), 0);
            EXPECT_EQ(rows(page->optionList()), (Names{"Colour", "Depth"}));  // strcmp order
            // The choices belong to the selected option, so an option has to be selected before
            // the choice list can be read.
            select(page->optionList(), "Depth");
            EXPECT_EQ(rows(page->choiceList()), (Names{"Deep", "Flat"}));
            EXPECT_EQ(page->choiceList()->GetStringSelection(), "Deep");
            EXPECT_EQ(page->modified(), 0);
            select(page->choiceList(), "Flat");
            // The page was unmodified while options were only looked at; picking another choice is
            // what marks it.
            EXPECT_EQ(page->modified(), 1);
            EXPECT_EQ(current(1, "Depth"), "Deep");  // pending only
            chooseView(page, "B");
            EXPECT_EQ(current(1, "Depth"), "Flat");  // applied on the switch
            EXPECT_EQ(rows(page->optionList()), (Names{"Size"}));
            chooseView(page, "C");
            EXPECT_EQ(rows(page->optionList()), Names{});  // an alias has no options
          },
          press("&Okay")});
  // After a change, every view with a definition gets its whole section; the alias none.
  EXPECT_EQ(pref("A", "name0"), "Depth");
  // A section holds numbered pairs, name0 with valu0 and so on, in the order of the view file:
  // "Depth" is 0 and "Colour" is 1, although the page shows them the other way round.
  EXPECT_EQ(pref("A", "valu0"), "Flat");
  EXPECT_EQ(pref("A", "name1"), "Colour");
  EXPECT_EQ(pref("B", "name0"), "Size");
  EXPECT_EQ(pref("C", "name0"), "(none)");
  EXPECT_EQ(pref("GRAPHICS", "resetonchange"), "1");
  const auto stored = project()->settingText(GuiKey::GraphicsPreferenceString);
  ASSERT_TRUE(stored.has_value());
  // The same defaults in one string for the project, each as the view in brackets, the option and
  // its value. "B" was not edited and appears with its first choice, "Small".
  EXPECT_EQ(*stored, "[A]Depth=Flat;[A]Colour=Red;[B]Size=Small;");
}

TEST_F(GraphicalSettings, SavingWithoutAChangeAndCancelling) {
  // Preferences stored before the dialog opens: one full pair for "A", and for the alias "C" a
  // name without a value.
  prefs()->setString("A", "name0", "Depth");
  prefs()->setString("A", "valu0", "Deep");
  prefs()->setString("C", "name0", "Kept");
  // "&Okay" without a change: only the check box and the preference string.
  run(1, {[](wxDialog *d) { settings(d)->viewOptions()->resetBox()->SetValue(false); }, press("&Okay")});
  EXPECT_EQ(pref("GRAPHICS", "resetonchange"), "0");
  EXPECT_EQ(pref("C", "name0"), "Kept");  // sections as they were
  EXPECT_EQ(pref("B", "name0"), "(none)");
  // Built from the stored sections alone, so "B" is absent. The name without a value comes out as
  // "Kept=Kept".
  EXPECT_EQ(project()->settingText(GuiKey::GraphicsPreferenceString).value_or("(none)"), "[A]Depth=Deep;[C]Kept=Kept;");
  // A change of A, a switch to B and "&Cancel": A's stored defaults come back.
  run(1, {[](wxDialog *d) {
            ViewOptionsPanel *page = settings(d)->viewOptions();
            select(page->optionList(), "Depth");
            select(page->choiceList(), "Flat");
            // The switch puts A's new value into force, so "&Cancel" has more to undo than a
            // pending choice.
            chooseView(page, "B");
            EXPECT_EQ(current(1, "Depth"), "Flat");
          },
          press("&Cancel")});
  EXPECT_EQ(current(1, "Depth"), "Deep");
  // The value in force had changed for a while, but the stored preference is still the old one.
  EXPECT_EQ(pref("A", "valu0"), "Deep");
  // The tab is remembered even when the dialog is cancelled.
  EXPECT_EQ(pref("GRAPHICS_SETTINGS", "tab"), "1");
}

TEST_F(GraphicalSettings, TheFiltersPage) {
  // The first number is the criterion and the last the action. The rows below show 1 and 1 as
  // "Long Name" and "Hide Node", and 3 and 3 as "Type Text" and "Collapse Sub Nodes".
  GraphicFilterSet().add(1, "main*", 1);
  GraphicFilterSet().add(3, "int", 3);
  GraphicFilterSet().setEnabled(0);
  int redraws = 0;
  CountingDisplay live(&redraws);
  run(2, {[&](wxDialog *d) {
            FiltersPanel *page = settings(d)->filters();
            EXPECT_EQ(rows(page->list()), (Names{"main* - Long Name - Hide Node", "int - Type Text - Collapse Sub Nodes"}));
            EXPECT_FALSE(page->list()->IsEnabled());
            for (const char *label : {"New", "Modify", "Remove", "Remove All"})
              EXPECT_FALSE(page->button(label)->IsEnabled()) << label;
            // Setting the box from code sends no event, so updateButtons() is called to let the
            // page follow it.
            page->enableBox()->SetValue(true);
            page->updateButtons();
            EXPECT_TRUE(page->list()->IsEnabled());
            EXPECT_TRUE(page->button("New")->IsEnabled());
            EXPECT_TRUE(page->button("Remove All")->IsEnabled());
            // "Modify" and "Remove" need a selected row besides the ticked box, while "New" and
            // "Remove All" need only the box.
            EXPECT_FALSE(page->button("Modify")->IsEnabled());
            select(page->list(), "int - Type Text - Collapse Sub Nodes");
            EXPECT_TRUE(page->button("Modify")->IsEnabled());
            EXPECT_TRUE(page->button("Remove")->IsEnabled());
          },
          press("Remove All"), [&](wxDialog *) { EXPECT_EQ(filterRows(), Names{}); }, press("&Cancel")});
  // The filters come back in their order; the flag stays; nothing redrew for the flag.
  EXPECT_EQ(filterRows(), (Names{"main* - Long Name - Hide Node", "int - Type Text - Collapse Sub Nodes"}));
  EXPECT_EQ(GraphicFilterSet().isEnabled(), 0);
  EXPECT_EQ(pref("GRAPHICS_SETTINGS", "tab"), "2");

  // "New", "&Apply", "Remove All", "&Cancel": the list as it was after "&Apply".
  auto noApplied = [](GraphicalSettingsDialog *) {};
  // The callback does nothing, but passing one is what gives the dialog its "&Apply" button.
  // Applying moves the point that "&Cancel" returns to.
  run(2, {[](wxDialog *d) {
            settings(d)->filters()->enableBox()->SetValue(true);
            settings(d)->filters()->updateButtons();
          },
          press("New"), press("&Apply"), press("Remove All"), press("&Cancel")},
      noApplied, nullptr, {{"Add a Graphic Filter", {typeText("f*"), press("Okay")}}});
  // The new filter was added before "&Apply", so it survives the "Remove All" that came after it
  // and was cancelled.
  EXPECT_EQ(filterRows(), (Names{"main* - Long Name - Hide Node", "int - Type Text - Collapse Sub Nodes",
                                 "f* - Long Name - Hide Node"}));
  EXPECT_EQ(GraphicFilterSet().isEnabled(), 1);  // stored by "&Apply"
  // "&Okay" stores the flag and redraws once when it changed, not when it did not.
  redraws = 0;
  // The flag is on from the run before, so clearing the box is a real change and must redraw the
  // graphs.
  run(2, {[](wxDialog *d) { settings(d)->filters()->enableBox()->SetValue(false); }, press("&Okay")});
  EXPECT_EQ(GraphicFilterSet().isEnabled(), 0);
  EXPECT_EQ(redraws, 1);
  // Counted from zero again: this run ends with "&Okay" too, but the flag is as it was, so no
  // redraw may follow.
  redraws = 0;
  run(2, {press("&Okay")});
  EXPECT_EQ(redraws, 0);
}

TEST_F(GraphicalSettings, TheFilterDialog) {
  GraphicFilterSet().add(1, "main*", 1);
  GraphicFilterSet().setEnabled(1);
  // An empty text is refused and the dialog stays; Enter acts as "Okay".
  catcher.messages.clear();
  // The first "Okay" comes with no text. The step after it still gets the dialog, which proves
  // that it stayed open, and the same dialog is then filled in and accepted.
  std::vector<ModalStep> empty = {press("Okay"),
                 [&](wxDialog *) {
                   ASSERT_EQ(catcher.messages.size(), 1u);
                   EXPECT_EQ(catcher.messages[0].text, "Need to enter a name filter");
                   EXPECT_EQ(catcher.messages[0].title, "Warning");
                 },
                 typeText("int"),
                 [](wxDialog *d) {
                   auto choices = all<wxChoice>(d);
                   ASSERT_EQ(choices.size(), 2u);
                   // The choices count from 0 and the stored filters from 1, so the third entry is
                   // the filter's number 3.
                   choices[0]->SetSelection(2);  // Type Text
                   choices[1]->SetSelection(2);  // Collapse Sub Nodes
                 },
                 key(WXK_RETURN)};
  // A modified filter: its own values shown; the old one goes, the edited one comes last.
  std::vector<ModalStep> modified = {[](wxDialog *d) {
                   auto choices = all<wxChoice>(d);
                   EXPECT_EQ(choices[0]->GetStringSelection(), "Long Name");
                   EXPECT_EQ(choices[1]->GetStringSelection(), "Hide Node");
                   EXPECT_EQ(all<wxTextCtrl>(d)[0]->GetValue(), "main*");
                 },
                 typeText("mains*"), press("Okay")};
  // The next new one preselects what the last used.
  std::vector<ModalStep> again = {[](wxDialog *d) {
                   auto choices = all<wxChoice>(d);
                   EXPECT_EQ(choices[0]->GetStringSelection(), "Type Text");
                   EXPECT_EQ(choices[1]->GetStringSelection(), "Collapse Sub Nodes");
                 },
                 typeText("int"), press("Okay")};  // equal to one there: nothing added
  // The list goes from "main*" to "main*", "int" with the first "New", stays so with the second,
  // and becomes "int", "mains*" when the modified filter is removed and added at the end.
  run(2,
      {press("New"), press("New"),
       [](wxDialog *d) { select(settings(d)->filters()->list(), "main* - Long Name - Hide Node"); }, press("Modify"),
       press("&Okay")},
      nullptr, nullptr,
      {{"Add a Graphic Filter", empty}, {"Add a Graphic Filter", again}, {"Modify a Graphic Filter", modified}});
  EXPECT_EQ(filterRows(), (Names{"int - Type Text - Collapse Sub Nodes", "mains* - Long Name - Hide Node"}));
}

TEST_F(GraphicalSettings, TheButtonsAndAViewByName) {
  // Static, so that the lambdas can reach it without a capture. It is set to 0 separately because
  // a static keeps its value if the test is repeated in one process.
  static int applied = 0;
  applied = 0;
  auto count = [](GraphicalSettingsDialog *) { ++applied; };
  run(1,
      {[](wxDialog *d) {
         // Each button is kept with its x position, and only if it sits directly on the dialog,
         // which leaves out the buttons of the pages.
         std::vector<std::pair<int, std::string>> buttons;
         for (wxButton *button : all<wxButton>(d))
           if (button->GetParent() == d) buttons.emplace_back(button->GetPosition().x, button->GetLabel().utf8_string());
         // Sorting from the reverse end puts the largest x first, so the expected labels run from
         // right to left: "&Apply" is the rightmost.
         std::sort(buttons.rbegin(), buttons.rend());
         ASSERT_EQ(buttons.size(), 3u);
         EXPECT_EQ(buttons[0].second, "&Apply");
         EXPECT_EQ(buttons[1].second, "&Cancel");
         EXPECT_EQ(buttons[2].second, "&Okay");
         // The view was given to the dialog by name, and the page opens on it instead of on the
         // first one.
         EXPECT_EQ(settings(d)->viewOptions()->viewChoice()->GetStringSelection(), "B");
         EXPECT_EQ(rows(settings(d)->viewOptions()->optionList()), (Names{"Size"}));
       },
       press("&Apply"), [](wxDialog *) { EXPECT_EQ(applied, 1); }, closeBox()},
      count, "B");
  // Still one: closing the dialog by its box does not call the callback again.
  EXPECT_EQ(applied, 1);
  // Run without a callback, the dialog has no "&Apply"; only the two other buttons are left.
  run(1, {[](wxDialog *d) {
            int buttons = 0;
            for (wxButton *button : all<wxButton>(d)) buttons += button->GetParent() == d;
            EXPECT_EQ(buttons, 2);
            for (wxButton *button : all<wxButton>(d)) EXPECT_NE(button->GetLabel(), "&Apply");
          },
          press("&Cancel")});
}

TEST_F(GraphicalSettings, ThePageOverEveryGraphKind) {
  prefs()->setString("A", "name0", "Depth");
  prefs()->setString("A", "valu0", "Flat");
  EXPECT_EQ(guiGraphDefaultValue(prefs(), "A", "Depth").value_or("(none)"), "Flat");
  // An option with no stored pair gives an empty result and not the view's default; the page finds
  // the default itself.
  EXPECT_EQ(guiGraphDefaultValue(prefs(), "A", "Colour").value_or("(none)"), "(none)");
  // Never shown. It only serves as the parent that the panel needs.
  wxDialog holder(start->frame, wxID_ANY, "holder");
  AllGraphOptionsPanel page(&holder, wxRect(0, 0, 400, 300), nullptr, prefs());
  // Kinds count from 0 here, unlike the view numbers given to current().
  page.showKind(0);  // A
  select(page.optionList(), "Depth");
  EXPECT_EQ(page.choiceList()->GetStringSelection(), "Flat");  // the stored value
  select(page.optionList(), "Colour");
  EXPECT_EQ(page.choiceList()->GetStringSelection(), "Red");  // the default
  select(page.choiceList(), "Blue");
  // Two options were selected but only "Colour" was changed, which is enough to have A's whole
  // section written.
  page.save();
  // Every option of the kind: the chosen value, else the stored one (else the default).
  std::map<std::string, std::string> section;
  // Reads the pairs from number 0 up to the first gap. A map is used because the order of the
  // pairs is not part of the check.
  for (int n = 0; pref("A", ("name" + std::to_string(n)).c_str()) != "(none)"; n++)
    section[pref("A", ("name" + std::to_string(n)).c_str())] = pref("A", ("valu" + std::to_string(n)).c_str());
  EXPECT_EQ(section, (std::map<std::string, std::string>{{"Colour", "Blue"}, {"Depth", "Flat"}}));
  EXPECT_EQ(pref("B", "name0"), "(none)");  // unchanged: no section
}

TEST_F(GraphicalSettings, Screenshots) {
  GraphicFilterSet().add(1, "main*", 1);
  GraphicFilterSet().add(2, "*.h", 2);
  GraphicFilterSet().setEnabled(1);
  run(2, {[](wxDialog *d) {
            // The dialog was opened on tab 2, which is page 1 of the notebook, since its pages
            // count from 0.
            EXPECT_EQ(all<wxNotebook>(d)[0]->GetSelection(), 1);
            guiTestScreenshot(d, "graphical_settings_filters");
          },
          press("&Cancel")});
}

TEST_F(GraphicalSettings, ScreenshotOfTheViewOptions) {
  run(1, {[](wxDialog *d) { guiTestScreenshot(d, "graphical_settings_view_options"); }, press("&Cancel")});
}

}  // namespace
