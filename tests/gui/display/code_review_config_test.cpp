// "Configure: Code Review" over a C project opened in the wizard: the
// defaults, what each page stores, the cover sheet's selector and
// preference, the structure bars and the colours page over Cr_Colors.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "gui/code_review_config.h"
#include "gui/colour_table.h"
#include "gui/report_panel.h"
#include "gui/window_manager.h"
#include "project/c_review_settings.h"
#include "tests/gui/display/open_project.h"

namespace {

using Texts = std::vector<std::string>;

// The setting as the accessor reads it (an unset one gives its default), "<none>" for no text.
std::string stored(int (*getter)(const char **)) {
  const char *value = nullptr;
  getter(&value);
  return value ? value : "<none>";
}

// Non-zero `defaults` asks for the built-in rows, 0 for the project's own. The rows are copied
// into strings, so a result taken before cProjSetCrColors or a save can still be compared
// afterwards. A null list gives an empty result.
Texts reviewColours(int defaults) {
  const char **list = nullptr;
  int count = 0;
  cProjGetCrColors(&list, &count, defaults);
  return list ? Texts(list, list + count) : Texts();
}

// Fixture for the tests that open the window on the project from OpenProject. Only one window is
// expected at a time: openWindow() and closeWindows() both find it through the static
// CodeReviewConfigDialog::open().
class CodeReviewConfig : public OpenProject {
 protected:
  void closeWindows() override {
    // Cancels instead of saving, so a window left up by a failed ASSERT doesn't write its
    // half-edited values to the project. With no window open this does nothing.
    if (CodeReviewConfigDialog::open()) CodeReviewConfigDialog::open()->cancel();
  }
  CodeReviewConfigDialog *openWindow() {
    // The font is a local whose address goes to the dialog, so the pointer is valid only until
    // this function returns.
    wxFont shown = font();
    guiConfigureCodeReview(start->frame, project(), &shown);
    guiTestYield();
    // Null when no window came up, which is why the callers ASSERT on the result before using it.
    return CodeReviewConfigDialog::open();
  }
  void save(CodeReviewConfigDialog *window) {
    // Goes through the button, so the dialog's own handling stores the values. Treat `window` as
    // finished after this: the tests read the project or call openWindow() again.
    pressEnabled(window->saveButton());
    guiTestYield();
  }
};

TEST_F(CodeReviewConfig, Defaults) {
  CodeReviewConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: Code Review");
  ASSERT_EQ(window->tabs()->GetPageCount(), 4u);
  Texts tabs;
  for (size_t i = 0; i < 4; i++) tabs.push_back(window->tabs()->GetPageText(i).utf8_string());
  EXPECT_EQ(tabs, (Texts{"Options", "Formatting", "Colors", "Structure bars"}));
  // Page indexes count from 0 while the id of the fourth page is 4. The last test passes that same
  // 4 to the constructor and finds index 3 selected.
  EXPECT_EQ(window->tabId(3), 4);
  EXPECT_EQ(window->GetSize().GetWidth(), 640);
  EXPECT_EQ(window->optionsPage()->cover()->GetValue().utf8_string(), "");
  EXPECT_EQ(window->optionsPage()->classification()->GetValue().utf8_string(), "");
  EXPECT_FALSE(window->optionsPage()->pdfPerFile()->GetValue());
  EXPECT_EQ(window->formattingPage()->pageSize()->GetStringSelection().utf8_string(), "letter");
  EXPECT_EQ(window->formattingPage()->orientation()->GetStringSelection().utf8_string(), "Landscape");
  // The order of fields() matters: FormattingAndStructureBars shows that index 0 is stored as the
  // top margin and index 4 as the tab size, so the "8" here is the tab size.
  Texts fields;
  for (wxTextCtrl *field : window->formattingPage()->fields()) fields.push_back(field->GetValue().utf8_string());
  EXPECT_EQ(fields, (Texts{"0.5", "0.5", "0.5", "0.5", "8"}));
  StructureBarsPanel *bars = window->barsPage();
  EXPECT_TRUE(bars->show()->GetValue());
  EXPECT_EQ(bars->horizontal()->GetStringSelection().utf8_string(), "wide");
  EXPECT_EQ(bars->colour()->GetStringSelection().utf8_string(), "black");
  EXPECT_EQ(bars->width()->GetValue().utf8_string(), "0.2");
  EXPECT_EQ(bars->separation()->GetValue().utf8_string(), "3");
  // The two lists hold texts of different lengths, so equal widths have to come from the layout.
  EXPECT_EQ(bars->colour()->GetSize().GetWidth(), bars->horizontal()->GetSize().GetWidth());
}

TEST_F(CodeReviewConfig, OptionsAndTheCoverSheet) {
  CodeReviewConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  // An existing path is put in first because the selector starts in its directory: "/t/old.png"
  // makes it open in "/t".
  window->optionsPage()->cover()->SetValue("/t/old.png");
  {
    // While the catcher lives it answers the file selector with the queued path and records what
    // was asked. The block ends it before the save.
    MessageCatcher catcher;
    catcher.paths = {"/t/cover.png"};
    pressEnabled(window->optionsPage()->browseButton());
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Cover sheet image");
    EXPECT_EQ(catcher.selectors[0].pattern, "PNG files (*.png)|*.png|all files (*.*)|*.*");
    EXPECT_EQ(catcher.selectors[0].directory, "/t");
  }
  EXPECT_EQ(window->optionsPage()->cover()->GetValue().utf8_string(), "/t/cover.png");
  window->optionsPage()->pdfPerFile()->SetValue(true);
  window->optionsPage()->classification()->SetValue("SECRET");
  save(window);
  EXPECT_EQ(stored(cProjGetCrCoverSheetImage), "/t/cover.png");
  // The cover sheet is stored twice, in the project and as a preference, so both places are read.
  // The preference's section name has to match letter for letter.
  std::string cover;
  EXPECT_TRUE(start->prefs->getText("CRDEFUALTS", "cover", &cover));
  EXPECT_EQ(cover, "/t/cover.png");
  EXPECT_EQ(stored(cProjGetCrPdfPerFile), "1");
  EXPECT_EQ(stored(cProjGetCrClassification), "SECRET");

  // The second round empties what the first one stored. Empty texts read back as no text and the
  // cover preference disappears, but the unticked box is stored as an explicit "0".
  window = openWindow();
  ASSERT_NE(window, nullptr);
  window->optionsPage()->cover()->SetValue("");
  window->optionsPage()->classification()->SetValue("");
  window->optionsPage()->pdfPerFile()->SetValue(false);
  save(window);
  EXPECT_EQ(stored(cProjGetCrCoverSheetImage), "<none>");
  EXPECT_FALSE(start->prefs->getText("CRDEFUALTS", "cover", &cover));
  EXPECT_EQ(stored(cProjGetCrClassification), "<none>");
  EXPECT_EQ(stored(cProjGetCrPdfPerFile), "0");
}

TEST_F(CodeReviewConfig, FormattingAndStructureBars) {
  // Neither value is one the page offers. The unknown size leaves its list without a selection,
  // while the unknown orientation shows as Portrait, not as the Landscape that an unset project
  // gives.
  cProjSetCrPageSize("folio");
  cProjSetCrPageOrientation("sideways");
  CodeReviewConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->formattingPage()->pageSize()->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(window->formattingPage()->orientation()->GetStringSelection().utf8_string(), "Portrait");
  window->formattingPage()->fields()[0]->SetValue("1 inch");
  window->formattingPage()->fields()[4]->SetValue("4");
  StructureBarsPanel *bars = window->barsPage();
  bars->show()->SetValue(false);
  // SetValue changes the tick without sending an event, so the event is built and sent by hand.
  // Without it the handler that disables the other four controls would not run.
  wxCommandEvent toggled(wxEVT_CHECKBOX, bars->show()->GetId());
  toggled.SetEventObject(bars->show());
  bars->show()->ProcessWindowEvent(toggled);
  for (wxWindow *control : std::vector<wxWindow *>{bars->horizontal(), bars->colour(), bars->width(), bars->separation()})
    EXPECT_FALSE(control->IsEnabled());
  // These controls are disabled by now, but setting them from code still works, and the save
  // stores their values even though the bars are off.
  bars->horizontal()->SetStringSelection("narrow");
  bars->width()->SetValue("");
  bars->separation()->SetValue("5");
  save(window);
  // Saving with nothing selected reads back as "letter", so "folio" does not survive.
  EXPECT_EQ(stored(cProjGetCrPageSize), "letter");
  EXPECT_EQ(stored(cProjGetCrPageOrientation), "Portrait");
  EXPECT_EQ(stored(cProjGetCrMarginTop), "1 inch");  // stored as typed
  EXPECT_EQ(stored(cProjGetCrTabsize), "4");
  EXPECT_EQ(stored(cProjGetCrStructureBars), "0");
  EXPECT_EQ(stored(cProjGetCrStructureBarHoriz), "narrow");
  EXPECT_EQ(stored(cProjGetCrStructureBarWidth), "0.2");  // emptied: kept
  EXPECT_EQ(stored(cProjGetCrStructureBarSeparation), "5");
}

TEST_F(CodeReviewConfig, ColoursPage) {
  const Texts defaults = reviewColours(1);
  ASSERT_FALSE(defaults.empty());
  Texts changed = defaults;
  // One row that differs from the defaults is enough to tell the project's list from the built-in
  // one in the comparisons below.
  changed[0] = "Changed,0,1,2,3";
  // The pointers borrow from the strings in `changed`, which must not be altered or destroyed
  // before the call that uses them.
  std::vector<const char *> pointers;
  for (const std::string &row : changed) pointers.push_back(row.c_str());
  cProjSetCrColors(pointers.data(), int(pointers.size()));
  CodeReviewConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->coloursPage()->canvas()->rowsAsText(), changed);
  // Reset works on the page alone. Cancelling afterwards must leave the project with the changed
  // rows.
  pressEnabled(window->coloursPage()->resetButton());
  pressEnabled(window->cancelButton());
  guiTestYield();
  EXPECT_EQ(reviewColours(0), changed);

  window = openWindow();
  ASSERT_NE(window, nullptr);
  pressEnabled(window->coloursPage()->resetButton());
  EXPECT_EQ(window->coloursPage()->canvas()->selected, 0);
  save(window);
  EXPECT_EQ(reviewColours(0), defaults);
  // The save also writes one preference entry per row, keyed by row number from 0. With 12 rows
  // the last key would be "11".
  EXPECT_EQ(start->prefs->countEntries("CRSYNTAX_COLORS"), int(defaults.size()));
  std::string row;
  EXPECT_TRUE(start->prefs->getText("CRSYNTAX_COLORS", std::to_string(defaults.size() - 1).c_str(), &row));
  EXPECT_EQ(row, defaults.back());
}

TEST_F(CodeReviewConfig, ReportStepRememberedGeometryAndScreenshot) {
  // The panel's buttons are read only after the step has been shown and updated.
  start->frame->showStep(1);
  start->frame->updateStep();
  ReportPanel *panel = start->frame->reportPanel();
  ASSERT_GE(panel->configureButtons().size(), 2u);
  pressEnabled(panel->configureButtons()[1]);  // "Code Review (PDF)"
  guiTestYield();
  CodeReviewConfigDialog *window = CodeReviewConfigDialog::open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->tabs()->GetSelection(), 0);
  window->cancel();
  guiTestYield();
  // Must come before the window is opened, since the rectangle is applied on opening. {30, 40,
  // 600, 450} is x, y, width, height, so the window is 600 wide here and not the 640 of Defaults.
  WindowManager::instance()->rememberRect("frame", {30, 40, 600, 450});
  window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetSize(), wxSize(600, 450));
  EXPECT_EQ(window->GetPosition(), wxPoint(30, 40));
  window->cancel();
  guiTestYield();
  // Opened on "Structure bars", as the virtual display shows a window's first drawing: for people to look at.
  wxFont shown = font();
  clearScreen();
  // Built directly, because openWindow() has no way to choose the first page.
  auto *bars = new CodeReviewConfigDialog(start->frame, 4, project(), &shown);
  EXPECT_EQ(bars->tabs()->GetSelection(), 3);
  guiTestScreenshot(bars, "code_review_structure_bars");
}

}  // namespace
