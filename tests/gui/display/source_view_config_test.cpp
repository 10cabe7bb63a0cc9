// "Configure: Navigational/Maintenance view of Source (HTML)" over a C
// project opened in the wizard: the defaults, what each page stores, the
// view boxes, the Graphical Settings dialog under "Advanced..." and the
// colours page.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "base/zothome.h"
#include "browse/filter.h"
#include "gui/colour_table.h"
#include "gui/graphical_settings.h"
#include "gui/report_panel.h"
#include "gui/source_view_config.h"
#include "project/c_publisher_settings.h"
#include "project/graphic_filters.h"
#include "qgraph/view_reader.h"
#include "tests/gui/display/open_project.h"
#include "tests/qgraph/view_files.h"

namespace {

using Texts = std::vector<std::string>;

// Returns what a project getter writes through its pointer. The value starts at -1, which no test
// here expects, so a getter that writes nothing makes the comparison fail instead of passing by
// chance.
int storedInt(int (*get)(int *)) {
  int value = -1;
  get(&value);
  return value;
}

// The project's view choices in their stored order, as name and selected flag. Both are copied
// into the result before the array is released, so two results taken before and after a save can
// be compared. A null array gives an empty result.
std::vector<std::pair<std::string, int>> choices() {
  cProjGraphicsChoice *pairs = nullptr;
  int count = 0;
  cProjGetFvGraphicsChoices(&pairs, &count);
  std::vector<std::pair<std::string, int>> made;
  for (int i = 0; pairs && i < count; i++) made.emplace_back(pairs[i].name, pairs[i].selected);
  if (pairs) memFree(pairs, "choices");
  return made;
}

// The colour rows as text: the tests pass 1 for the default rows and 0 for the rows the project
// holds now. The strings are copied, so a later change to the project does not alter a result
// already taken.
Texts colours(int defaults) {
  const char **list = nullptr;
  int count = 0;
  cProjGetFvColors(&list, &count, defaults);
  return list ? Texts(list, list + count) : Texts();
}

class SourceViewConfig : public OpenProject {
 protected:
  // Set only by loadViews. While it is null, closeWindows leaves the loaded configuration alone.
  std::unique_ptr<ViewHome> home;
  // Cancels a window that a test left open, then undoes loadViews. The build home is set before
  // the languages are forgotten and loaded again, since the load has to read from that home and
  // not from the test's catalogue.
  void closeWindows() override {
    if (SourceHtmlConfigDialog::open()) SourceHtmlConfigDialog::open()->cancel();
    if (home) {
      home.reset();
      zothomeSet(QORVEX_BUILD_HOME);
      configForgetLanguages();
      configLoadForLanguages();
    }
  }
  // A catalogue of that many tree views, "V1" ... and an alias, which gets no box.
  void loadViews(int count) {
    home = std::make_unique<ViewHome>();
    std::string text;
    // A count of 2 writes V1 and V2, each on its own line, before the alias is added.
    for (int i = 1; i <= count; i++) text += "Tree VIEW \"V" + std::to_string(i) + "\" { }\n";
    text += "Alias VIEW \"Other\" { }\n";
    home->write("c.cfg", text);
    // A failed assertion leaves only this helper and not the calling test, so tests that depend on
    // the number of views check it again themselves.
    ASSERT_EQ(home->reload(), 0) << configLoadError();
  }
  // Opens the window by the same call a second press would use, and lets pending events run before
  // looking it up. The result is null if no window opened, so callers assert on it first.
  SourceHtmlConfigDialog *openWindow() {
    wxFont shown = font();
    guiConfigureSourceView(start->frame, project(), &shown);
    guiTestYield();
    return SourceHtmlConfigDialog::open();
  }
  // Presses Save and lets pending events run, so the project getters can be read straight
  // afterwards.
  void save(SourceHtmlConfigDialog *window) {
    pressEnabled(window->saveButton());
    guiTestYield();
  }
};

TEST_F(SourceViewConfig, DefaultsShownAndSavedBack) {
  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: Navigational/Maintenance view of Source (HTML)");
  ASSERT_EQ(window->tabs()->GetPageCount(), 3u);
  EXPECT_EQ(window->tabs()->GetPageText(1).utf8_string(), "Graphics");
  // Packs the three page ids into one number: 145 means ids 1, 4 and 5 in tab order. The id
  // differs from the tab index, as id 4 belongs to tab 1.
  EXPECT_EQ(window->tabId(0) * 100 + window->tabId(1) * 10 + window->tabId(2), 145);
  EXPECT_EQ(window->GetSize().GetWidth(), 640);
  OptionsPanel *options = window->optionsPage();
  EXPECT_TRUE(options->colour()->GetValue());
  EXPECT_EQ(options->colour()->GetLabel().utf8_string(), "Colorize source files ");
  EXPECT_TRUE(options->lineNumbers()->GetValue());
  EXPECT_FALSE(options->localVars()->GetValue());
  EXPECT_EQ(options->tabSize()->GetValue().utf8_string(), "8");
  EXPECT_EQ(options->startFilter()->GetSelection(), 1);
  GraphicsPanel *graphics = window->graphicsPage();
  EXPECT_TRUE(graphics->generate()->GetValue());
  EXPECT_EQ(graphics->fileType()->GetStringSelection().utf8_string(), "png");
  Texts limits;
  for (wxTextCtrl *field : graphics->limits()) limits.push_back(field->GetValue().utf8_string());
  EXPECT_EQ(limits, (Texts{"8000", "6000", "0"}));
  // Taken before Save, so the last comparison shows that saving an untouched page leaves the view
  // choices as they were.
  const auto views = choices();
  save(window);
  EXPECT_EQ(storedInt(cProjGetFvColor), 1);
  EXPECT_EQ(storedInt(cProjGetFvLinenum), 1);
  EXPECT_EQ(storedInt(cProjGetFvLocalVars), 0);
  EXPECT_EQ(storedInt(cProjGetFvTabsize), 8);
  EXPECT_EQ(storedInt(cProjGetFvStartOpen), 1);
  EXPECT_EQ(storedInt(cProjGetFvGraphics), 1);
  EXPECT_EQ(storedInt(cProjGetFvGraphicsLimitX), 8000);
  EXPECT_EQ(storedInt(cProjGetFvGraphicsLimitY), 6000);
  EXPECT_EQ(storedInt(cProjGetFvGraphicsLimitArea), 0);
  EXPECT_EQ(choices(), views);
}

TEST_F(SourceViewConfig, OptionsPage) {
  // "All entities" takes index 0 and the filters follow, so a stored index of 2 means the second
  // filter in the list.
  Texts expected{"All entities"};
  BrowserFilter **filters = nullptr;
  int count = 0;
  filterList(&filters, &count, 0);
  for (int i = 0; i < count; i++) expected.push_back(filterName(filters[i]));
  ASSERT_GT(expected.size(), 1u);
  EXPECT_EQ(OptionsPanel::createFilterChoices(), expected);

  // Typed text and the tab size stored for it: empty or blank text falls back to 8, leading digits
  // count up to the first other character, and text without leading digits gives 0.
  const std::pair<const char *, int> tabSizes[] = {{"", 8}, {"   ", 8}, {"12abc", 12}, {"abc", 0}};
  for (const auto &[typed, kept] : tabSizes) {
    SourceHtmlConfigDialog *window = openWindow();
    ASSERT_NE(window, nullptr);
    Texts shown;
    for (unsigned i = 0; i < window->optionsPage()->startFilter()->GetCount(); i++)
      shown.push_back(window->optionsPage()->startFilter()->GetString(i).utf8_string());
    EXPECT_EQ(shown, expected);
    window->optionsPage()->tabSize()->SetValue(typed);
    window->optionsPage()->startFilter()->SetSelection(2);
    window->optionsPage()->localVars()->SetValue(true);
    save(window);
    EXPECT_EQ(storedInt(cProjGetFvTabsize), kept) << typed;
    EXPECT_EQ(storedInt(cProjGetFvStartOpen), 2);
    EXPECT_EQ(storedInt(cProjGetFvLocalVars), 1);
  }
  cProjSetFvStartOpen(200);  // beyond the choices
  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  // An index outside the list selects nothing. Saving in that state must keep 200 and not store
  // the "not found" value in its place.
  EXPECT_EQ(window->optionsPage()->startFilter()->GetSelection(), wxNOT_FOUND);
  save(window);
  EXPECT_EQ(storedInt(cProjGetFvStartOpen), 200);
}

TEST_F(SourceViewConfig, GraphicsPage) {
  loadViews(9);
  // Drops stored choices first; the list must still name all nine views of the catalogue, without
  // the alias.
  cProjSetFvGraphicsChoices(nullptr, 0);
  const auto views = choices();
  ASSERT_EQ(views.size(), 9u);
  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  GraphicsPanel *graphics = window->graphicsPage();
  ASSERT_EQ(graphics->viewBoxes().size(), views.size());
  // All columns share the width of the widest box, so it has to be known before any position is
  // checked.
  int widest = 0;
  for (wxCheckBox *box : graphics->viewBoxes()) widest = std::max(widest, box->GetSize().GetWidth());
  // Box 4 is the first of the second row, so its distance from box 0 is the row height, measured
  // because it depends on the font.
  const int rowStep = graphics->viewBoxes()[4]->GetPosition().y - graphics->viewBoxes()[0]->GetPosition().y;
  for (size_t i = 0; i < views.size(); i++) {
    wxCheckBox *box = graphics->viewBoxes()[i];
    EXPECT_EQ(box->GetLabel().utf8_string(), views[i].first);
    EXPECT_EQ(box->GetValue(), views[i].second != 0) << i;
    // Four boxes to a row. Box 5 is in column 1 of row 1: x is widest + 25 and y is one row step
    // below box 0.
    EXPECT_EQ(box->GetPosition().x, int(i % 4) * (widest + 10) + 15) << i;
    EXPECT_EQ(box->GetPosition().y - graphics->viewBoxes()[0]->GetPosition().y, int(i / 4) * rowStep) << i;
  }
  EXPECT_GT(rowStep, 0);
  // Unticking "Generate graphics" disables the rest; their values are still stored.
  graphics->generate()->SetValue(false);
  // SetValue changes the tick without sending an event, so the handler that disables the other
  // controls runs only once this event is sent by hand.
  wxCommandEvent toggled(wxEVT_CHECKBOX, graphics->generate()->GetId());
  toggled.SetEventObject(graphics->generate());
  graphics->generate()->ProcessWindowEvent(toggled);
  EXPECT_FALSE(graphics->fileType()->IsEnabled());
  EXPECT_FALSE(graphics->advancedButton()->IsEnabled());
  for (wxTextCtrl *field : graphics->limits()) EXPECT_FALSE(field->IsEnabled());
  for (wxCheckBox *box : graphics->viewBoxes()) EXPECT_FALSE(box->IsEnabled());
  graphics->viewBoxes()[0]->SetValue(!graphics->viewBoxes()[0]->GetValue());
  graphics->viewBoxes()[2]->SetValue(!graphics->viewBoxes()[2]->GetValue());
  graphics->fileType()->SetSelection(0);
  // Text that is no number is stored as 0, as with the tab size.
  graphics->limits()[0]->SetValue("abc");
  graphics->limits()[2]->SetValue("77");
  save(window);
  // Only boxes 0 and 2 were flipped, so the other seven must come back unchanged.
  auto expected = views;
  expected[0].second = !expected[0].second;
  expected[2].second = !expected[2].second;
  EXPECT_EQ(choices(), expected);
  EXPECT_EQ(storedInt(cProjGetFvGraphics), 0);
  const char *type = nullptr;
  cProjGetFvGraphicsFileType(&type);
  EXPECT_STREQ(type, "jpg");
  EXPECT_EQ(storedInt(cProjGetFvGraphicsLimitX), 0);
  EXPECT_EQ(storedInt(cProjGetFvGraphicsLimitArea), 77);
}

TEST_F(SourceViewConfig, TwentyViewsEachGetABox) {
  loadViews(20);
  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  GraphicsPanel *graphics = window->graphicsPage();
  ASSERT_EQ(graphics->viewBoxes().size(), 20u);
  const auto views = choices();
  ASSERT_EQ(views.size(), 20u);
  for (size_t i = 0; i < 20; i++) EXPECT_EQ(graphics->viewBoxes()[i]->GetLabel().utf8_string(), views[i].first);
  // The area shows four rows and scrolls for the fifth.
  EXPECT_GT(graphics->viewBoxes()[16]->GetRect().GetBottom(), graphics->viewArea()->GetClientSize().GetHeight());
  // The last box lies in the fifth row, below the visible part, and its value must be stored like
  // the others.
  graphics->viewBoxes()[19]->SetValue(!graphics->viewBoxes()[19]->GetValue());
  const bool last = graphics->viewBoxes()[19]->GetValue();
  save(window);
  const auto stored = choices();
  ASSERT_EQ(stored.size(), 20u);
  EXPECT_EQ(stored[19].second != 0, last);
}

TEST_F(SourceViewConfig, AdvancedOpensTheGraphicalSettings) {
  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  // The expected steps are registered before the press, because the modal dialog holds up the test
  // until it is closed.
  ModalDriver driver;
  driver.expect("GraphicalSettingsDialog", "Graphical Settings",
                {check([window](wxDialog *d) {
                   EXPECT_EQ(d->GetParent(), window);
                   EXPECT_EQ(all<wxNotebook>(d)[0]->GetSelection(), 0);  // "View Options"
                   EXPECT_EQ(findButton(d, "&Apply"), nullptr);
                   // Added through a temporary object while the dialog is open. The search below
                   // uses another object, so it finds the filter only if the two share their
                   // storage.
                   GraphicFilterSet().add(1, "kept*", 1);
                 }),
                 press("&Okay")});
  pressEnabled(window->graphicsPage()->advancedButton());
  pressEnabled(window->cancelButton());
  guiTestYield();
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  GraphicFilterSet filters;
  const int count = filters.List(&criteria, &texts, &actions);
  bool found = false;
  for (int i = 0; i < count; i++) found |= std::string(texts[i]) == "kept*";
  EXPECT_TRUE(found);  // stays after this window's Cancel
}

TEST_F(SourceViewConfig, ColoursPage) {
  const Texts defaults = colours(1);
  ASSERT_FALSE(defaults.empty());
  Texts changed = defaults;
  changed[0] = "Changed,0,1,2,3";
  // These pointers refer to the strings in changed, which must stay unmodified until the call
  // below has returned.
  std::vector<const char *> pointers;
  for (const std::string &row : changed) pointers.push_back(row.c_str());
  cProjSetFvColors(pointers.data(), int(pointers.size()));
  // Compared after Cancel, which must leave the preferences as well as the project untouched.
  const std::string preferences = preferencesText();

  SourceHtmlConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  SourceColorsPanel *page = window->coloursPage();
  EXPECT_EQ(page->canvas()->rowsAsText(), changed);
  pressEnabled(page->resetButton());
  // Reset changes only the rows on the page; the project still holds the changed ones after
  // Cancel.
  EXPECT_EQ(page->canvas()->rowsAsText(), defaults);
  pressEnabled(window->cancelButton());
  guiTestYield();
  EXPECT_EQ(colours(0), changed);
  EXPECT_EQ(preferencesText(), preferences);

  // Filler entries under keys 0 to 29. Save must replace them: the entry count checked at the end
  // has to equal the number of default rows, so a leftover key would show.
  for (int key = 0; key < 30; key++) start->prefs->setString("FVSYNTAX_COLORS", std::to_string(key).c_str(), "x");
  window = openWindow();
  ASSERT_NE(window, nullptr);
  page = window->coloursPage();
  // Selection and scroll position are moved off 0 first, otherwise the checks after Reset would
  // pass even if it did nothing to them.
  page->canvas()->selected = 3;
  page->canvas()->verticalBar()->SetThumbPosition(2);
  pressEnabled(page->resetButton());
  EXPECT_EQ(page->canvas()->selected, 0);
  EXPECT_EQ(page->canvas()->verticalBar()->GetThumbPosition(), 0);
  EXPECT_EQ(page->canvas()->horizontalBar()->GetThumbPosition(), 0);
  {
    ColourCatcher catcher;
    pressEnabled(page->changeButton());  // cancelled
    ASSERT_EQ(catcher.requests.size(), 1u);
    std::string name;
    int flag = 0, red = 0, green = 0, blue = 0;
    page->canvas()->getRow(0, &name, &flag, &red, &green, &blue);
    // The colour request must start from the colour of row 0, the row that Reset selected.
    EXPECT_EQ(catcher.requests[0].start, (GuiRgb{red, green, blue}));
  }
  save(window);
  EXPECT_EQ(colours(0), defaults);
  EXPECT_EQ(start->prefs->countEntries("FVSYNTAX_COLORS"), int(defaults.size()));
  // Each row is stored under its index as text, so key "0" holds the first default row.
  for (size_t i = 0; i < defaults.size(); i++) {
    std::string row;
    EXPECT_TRUE(start->prefs->getText("FVSYNTAX_COLORS", std::to_string(i).c_str(), &row));
    EXPECT_EQ(row, defaults[i]);
  }
}

TEST_F(SourceViewConfig, ReportStepOpensItOnceAndScreenshot) {
  start->frame->showStep(1);
  start->frame->updateStep();
  ReportPanel *panel = start->frame->reportPanel();
  ASSERT_GE(panel->configureButtons().size(), 1u);
  loadViews(9);
  pressEnabled(panel->configureButtons()[0]);
  guiTestYield();
  SourceHtmlConfigDialog *window = SourceHtmlConfigDialog::open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->tabs()->GetSelection(), 0);
  // The main window stays disabled while the configuration window is open.
  EXPECT_FALSE(start->frame->IsEnabled());
  wxFont shown = font();
  guiConfigureSourceView(start->frame, project(), &shown);  // a second press: the same window
  EXPECT_EQ(SourceHtmlConfigDialog::open(), window);
  // Counts the windows of this type among all top-level windows, which would reveal a second one
  // that open() does not return.
  int count = 0;
  for (wxWindow *top : wxTopLevelWindows) count += dynamic_cast<SourceHtmlConfigDialog *>(top) != nullptr;
  EXPECT_EQ(count, 1);
  window->cancel();
  guiTestYield();
  // Opened on "Graphics", as the virtual display shows a window's first drawing: for people to look at.
  clearScreen();
  // The 4 is a page id and not a tab index; it selects the second tab, "Graphics", which has index
  // 1.
  auto *shownWindow = new SourceHtmlConfigDialog(start->frame, 4, project(), &shown);
  EXPECT_EQ(shownWindow->tabs()->GetSelection(), 1);
  guiTestScreenshot(shownWindow, "source_view_graphics");
}

}  // namespace
