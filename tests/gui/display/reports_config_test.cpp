// The colour table and "Configure: Qorvex Reports" over a C project in a
// temporary folder opened in the wizard: painting into a memory bitmap, the
// mouse and the colour dialog answered by script, the window's shape and
// modality, and what each page stores.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/token.h"
#include "base/mem.h"
#include "browse/category.h"
#include "gui/colour_dialog.h"
#include "gui/colour_table.h"
#include "gui/edition.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/report_panel.h"
#include "gui/reports_config.h"
#include "gui/toolkit.h"
#include "gui/tree_view.h"
#include "gui/window_manager.h"
#include "project/c_report_settings.h"
#include "project/settings.h"
#include "tests/gui/display/open_project.h"

namespace {

using Texts = std::vector<std::string>;

// Sixteen colours that tell both the set and the place: entry 3 of customOf(7) is {7, 3, 13}. Two
// seeds differ in every entry, so a mixed-up set can't compare equal.
GuiCustomColours customOf(int seed) {
  GuiCustomColours colours;
  for (int i = 0; i < 16; i++) colours[size_t(i)] = {seed, i, 16 - i};
  return colours;
}

class ReportsConfig : public OpenProject {
 protected:
  // Cancels, so a window left by a failed test stores nothing. refuseTabFrom is static and would
  // otherwise make the windows of later tests fail too.
  void closeWindows() override {
    if (ReportsConfigDialog::open()) ReportsConfigDialog::open()->cancel();
    ConfigWindow::refuseTabFrom = -1;
  }
  // Returns null when the window was not finished. The font is a local that ends with this call
  // while the window stays open, so its address is good only during the opening.
  ReportsConfigDialog *openWindow() {
    wxFont shown = font();
    guiConfigureReports(start->frame, project(), &shown);
    guiTestYield();
    return ReportsConfigDialog::open();
  }
  Texts categories() {
    const char **names = nullptr;
    const int count = Categories(&names);
    return names ? Texts(names, names + count) : Texts();
  }
};

// --- the colour table on a plain frame ---

class ColourTable : public ::testing::Test {
 protected:
  wxFrame *frame = nullptr;
  wxPanel *panel = nullptr;
  ColourTableCanvas *canvas = nullptr;
  // Each row is name, flag, red, green, blue, where flag 1 marks a background colour and 0 a text
  // colour. layout follows setRows so that the scroll bars fit the new rows.
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Colours", wxDefaultPosition, wxSize(560, 420));
    panel = new wxPanel(frame);
    panel->SetSize(frame->GetClientSize());
    canvas = new ColourTableCanvas(panel, nullptr);
    canvas->setRows({"Source file text,0,0,0,0", "Comments,0,255,0,0", "A longer comment name that runs on past the right edge of the table,0,0,0,255",
                     "Band,1,0,160,0", "Source file background,1,255,255,255"});
    canvas->layout();
    frame->Show();
    guiTestYield();
  }
  void TearDown() override {
    // Destroying the frame takes the panel and the canvas with it. wxWidgets only queues a
    // top-level window for deletion, so events are run afterwards.
    frame->Destroy();
    guiTestYield();
  }
  // Uses the canvas's own draw on a bitmap, so the pixels don't depend on what the display shows.
  wxImage paint() {
    const wxSize size = canvas->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight());
    {
      // The inner scope ends the device context before the conversion, because the bitmap stays
      // selected into it until then.
      wxMemoryDC dc(bitmap);
      canvas->draw(dc, size.GetWidth(), size.GetHeight());
    }
    return bitmap.ConvertToImage();
  }
  // Pixels of the row's band (inside its outline) for which the test holds.
  template <typename Test>
  int rowPixels(const wxImage &image, int row, Test test) {
    int found = 0;
    const int top = 2 + row * canvas->rowHeight();
    for (int y = top + 2; y < top + canvas->rowHeight() - 2 && y < image.GetHeight(); y++)
      for (int x = 3; x < image.GetWidth() - 3; x++)
        if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) found++;
    return found;
  }
  // The event goes straight to the canvas and is handled before this returns. Only the height
  // varies, since it alone picks the row.
  void mouse(wxEventType type, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(20, y));
    event.SetEventObject(canvas);
    canvas->ProcessWindowEvent(event);
  }
};

TEST_F(ColourTable, PaintingAndTheSpecialRows) {
  // Recolouring this row changes the whole table's background. The selection then moves to row 1,
  // so that rows 2 and 4 are drawn unselected.
  canvas->selected = 4;  // "Source file background"
  canvas->setSelectedColour(200, 220, 240);
  canvas->selected = 1;
  const wxImage image = paint();
  const int rh = canvas->rowHeight();
  // The table's background, below the rows, and the outline of an unselected row take the new colour.
  const int below = 2 + 5 * rh + 5;
  // All five rows and a strip below them must fit, or the pixel read next would lie outside the
  // image.
  ASSERT_LT(below, image.GetHeight());
  EXPECT_EQ(wxColour(image.GetRed(50, below), image.GetGreen(50, below), image.GetBlue(50, below)),
            wxColour(200, 220, 240));
  const int outline = 2 + 2 * rh;  // the top edge of row 2
  EXPECT_EQ(wxColour(image.GetRed(50, outline), image.GetGreen(50, outline), image.GetBlue(50, outline)),
            wxColour(200, 220, 240));
  const int selectedTop = 2 + rh;  // row 1's outline is FIREBRICK
  EXPECT_EQ(wxColour(image.GetRed(50, selectedTop), image.GetGreen(50, selectedTop), image.GetBlue(50, selectedTop)),
            GuiColour("FIREBRICK"));
  EXPECT_EQ(GuiColour("FIREBRICK"), wxColour(142, 35, 35));  // the toolkit's FIREBRICK
  // A background row is a bar of its colour; a text row's name is drawn in its colour.
  EXPECT_GT(rowPixels(image, 3, [](int r, int g, int b) { return r == 0 && g == 160 && b == 0; }), 100);
  // Text is matched by loose bounds, not by its exact colour, because smoothed edges blend into
  // the background. The next check makes sure that row 1 has none of row 2's blue.
  EXPECT_GT(rowPixels(image, 1, [](int r, int g, int b) { return r > 150 && g < 100 && b < 100; }), 0);
  EXPECT_EQ(rowPixels(image, 1, [](int r, int g, int b) { return b > 150 && r < 100 && g < 100; }), 0);
  EXPECT_GT(rowPixels(image, 2, [](int r, int g, int b) { return b > 150 && r < 100 && g < 100; }), 0);

  // The horizontal bar past "Comments" leaves that row without text; the longer name shows its rest.
  canvas->horizontalBar()->SetThumbPosition(10);
  // A scroll bar may limit the position it is given, so the test first makes sure that 10 was
  // taken. That is past the 8 letters of "Comments".
  ASSERT_EQ(canvas->horizontalBar()->GetThumbPosition(), 10);
  const wxImage moved = paint();
  // Counts the pixels that are not background: with its name scrolled away the row must have none.
  EXPECT_EQ(rowPixels(moved, 1, [](int r, int g, int b) { return !(r == 200 && g == 220 && b == 240); }), 0);
  EXPECT_GT(rowPixels(moved, 2, [](int r, int g, int b) { return b > 150 && r < 100 && g < 100; }), 0);
  EXPECT_EQ(canvas->horizontalBar()->GetRange(), 68);  // the longest name + 1
  EXPECT_EQ(canvas->verticalBar()->GetRange(), 5);
}

TEST_F(ColourTable, OutOfRangeComponentsAreKeptAndDrawnClamped) {
  canvas->setRows({"Band,1,300,-20,0"});
  canvas->layout();
  // The row text keeps 300 and -20 as given. Only drawing and selectedColour limit them to 0 to
  // 255, which turns 300,-20,0 into 255,0,0.
  EXPECT_EQ(canvas->rowsAsText(), Texts{"Band,1,300,-20,0"});
  EXPECT_GT(rowPixels(paint(), 0, [](int r, int g, int b) { return r == 255 && g == 0 && b == 0; }), 100);
  GuiColour colour("BLACK");
  // The test selects nothing itself, so this also shows that the first row is the selected one.
  // Starting from black makes sure the red comes from the row.
  ASSERT_TRUE(canvas->selectedColour(&colour));
  EXPECT_EQ(colour, wxColour(255, 0, 0));
  std::string name;
  int flag = 0, red = 0, green = 0, blue = 0;
  EXPECT_EQ(canvas->getRow(0, &name, &flag, &red, &green, &blue), 1);
  // Name, flag and red are joined into one text: "Band", 1 and 300 give "Band1300", so red comes
  // back unlimited as well.
  EXPECT_EQ(name + std::to_string(flag) + std::to_string(red), "Band1300");
  EXPECT_EQ(canvas->getRow(1, &name, &flag, &red, &green, &blue), 0);
  EXPECT_EQ(canvas->selectedFlag(), 1);
}

TEST_F(ColourTable, EmptyTableHasBarsOfRangeOne) {
  canvas->setRows({});
  canvas->layout();
  EXPECT_EQ(canvas->verticalBar()->GetRange(), 1);
  EXPECT_EQ(canvas->horizontalBar()->GetRange(), 1);
  EXPECT_TRUE(canvas->rowsAsText().empty());
  GuiColour colour("BLACK");
  // Index 0 is already past the end of an empty table. Reading, setting and editing the colour
  // must each notice that, and no colour dialog may be asked for.
  canvas->selected = 0;
  EXPECT_FALSE(canvas->selectedColour(&colour));
  canvas->setSelectedColour(1, 2, 3);  // nothing to set
  ColourCatcher catcher;
  canvas->editSelectedColour();
  EXPECT_TRUE(catcher.requests.empty());
  const wxImage image = paint();
  // Without a background row the table is painted white.
  EXPECT_EQ(wxColour(image.GetRed(50, 50), image.GetGreen(50, 50), image.GetBlue(50, 50)), *wxWHITE);
}

TEST_F(ColourTable, MouseAndTheColourDialog) {
  const int rh = canvas->rowHeight();
  canvas->selected = -1;
  mouse(wxEVT_LEFT_DOWN, 5);  // within the top margin
  EXPECT_EQ(canvas->selected, -1);
  // The middle of row 2: with a row height of 20 this is 6 + 40 + 10 = 56. A click that hits no
  // row, above or below, leaves the selection as it was.
  mouse(wxEVT_LEFT_DOWN, 6 + 2 * rh + rh / 2);
  EXPECT_EQ(canvas->selected, 2);
  mouse(wxEVT_LEFT_DOWN, 6 + 9 * rh);  // below the last row
  EXPECT_EQ(canvas->selected, 2);

  // These colours belong to the program, not to the canvas. Resetting them keeps the test
  // independent of the tests that ran before it.
  guiProgramColours() = GuiProgramColours();
  ColourCatcher catcher;
  catcher.answers.push_back({true, {1, 2, 3}, customOf(7)});
  // One double click both selects the row and opens the dialog, which starts from the row's
  // colour. Only the three components are replaced; the name and the flag stay.
  mouse(wxEVT_LEFT_DCLICK, 6 + rh / 2);  // "Source file text"
  ASSERT_EQ(catcher.requests.size(), 1u);
  EXPECT_EQ(catcher.requests[0].start, (GuiRgb{0, 0, 0}));
  EXPECT_FALSE(catcher.requests[0].customGiven);  // none handed over before any dialog
  EXPECT_EQ(canvas->rowsAsText()[0], "Source file text,0,1,2,3");

  // A cancelled dialog still hands back colours here, to prove that both its colour and its custom
  // set are dropped.
  catcher.answers.push_back({false, {9, 9, 9}, customOf(9)});
  mouse(wxEVT_LEFT_DCLICK, 6 + rh + rh / 2);  // "Comments", cancelled
  ASSERT_EQ(catcher.requests.size(), 2u);
  EXPECT_EQ(catcher.requests[1].start, (GuiRgb{255, 0, 0}));
  EXPECT_TRUE(catcher.requests[1].customGiven);
  EXPECT_EQ(catcher.requests[1].custom, customOf(7));
  EXPECT_EQ(canvas->rowsAsText()[1], "Comments,0,255,0,0");
  canvas->editSelectedColour();  // a cancel keeps the custom colours of the OK before
  EXPECT_EQ(catcher.requests.back().custom, customOf(7));
}

// --- the window ---

TEST_F(ReportsConfig, ShapeModalityAndClosing) {
  // A window unrelated to the wizard, to show that every other top-level window is blocked and not
  // just the parent.
  wxFrame *other = new wxFrame(nullptr, wxID_ANY, "Other");
  other->Show();
  guiTestYield();
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle().utf8_string(), "Configure: Qorvex Reports");
  ASSERT_EQ(window->tabs()->GetPageCount(), 3u);
  Texts labels;
  for (size_t i = 0; i < 3; i++) labels.push_back(window->tabs()->GetPageText(i).utf8_string());
  EXPECT_EQ(labels, (Texts{"Options", "Reports", "Html"}));
  // Packs three ids into one number: 1, 2 and 3 give 100 + 20 + 3 = 123. A tab's id is therefore
  // its index plus one.
  EXPECT_EQ(window->tabId(0) * 100 + window->tabId(1) * 10 + window->tabId(2), 123);
  EXPECT_EQ(window->tabs()->GetSelection(), 0);
  EXPECT_EQ(window->GetSize().GetWidth(), 640);
  // The wanted height is the sum of tabs, gap, button and page: with tabs of 30 and a button of 28
  // it is 30 + 10 + 28 + 555 = 623. It then goes through the same clamping, which changes it in
  // place, so the check also holds on a small display.
  int x = 0, y = 0, width = 640, height = window->tabHeight() + 10 + window->cancelButton()->GetSize().GetHeight() + 555;
  guiClampToScreen(x, y, width, height, start->prefs);
  EXPECT_EQ(window->GetSize().GetHeight(), height);
  EXPECT_EQ(window->saveButton()->GetSize().GetWidth(), 70);
  EXPECT_EQ(window->cancelButton()->GetSize().GetWidth(), 70);
  EXPECT_GT(window->cancelButton()->GetPosition().x, window->saveButton()->GetPosition().x);
  EXPECT_TRUE(window->built);
  EXPECT_FALSE(start->frame->IsEnabled());
  EXPECT_FALSE(other->IsEnabled());
  EXPECT_TRUE(window->IsEnabled());

  // Save, Cancel and the close box each close it and enable the others again.
  const std::vector<std::function<void(ReportsConfigDialog *)>> closers = {
      [](ReportsConfigDialog *w) { pressButton(w->saveButton()); },
      [](ReportsConfigDialog *w) { pressButton(w->cancelButton()); },
      [](ReportsConfigDialog *w) { w->Close(); },
  };
  for (size_t i = 0; i < closers.size(); i++) {
    // The first round closes the window that was checked above; the later ones need a new one,
    // since closing ends it.
    if (i > 0) window = openWindow();
    ASSERT_NE(window, nullptr) << i;
    EXPECT_FALSE(other->IsEnabled()) << i;
    closers[i](window);
    guiTestYield();
    EXPECT_EQ(ReportsConfigDialog::open(), nullptr) << i;
    EXPECT_TRUE(start->frame->IsEnabled()) << i;
    EXPECT_TRUE(other->IsEnabled()) << i;
  }
  other->Destroy();
}

TEST_F(ReportsConfig, RefusedTabLeavesTheWindowUnfinished) {
  // Makes adding a tab fail part of the way through building the window. closeWindows puts the
  // value back.
  ConfigWindow::refuseTabFrom = 2;
  EXPECT_EQ(openWindow(), nullptr);
  // open() being null would not reveal a half-built window left behind, so the top-level windows
  // are searched as well.
  for (wxWindow *top : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<ReportsConfigDialog *>(top), nullptr);
  EXPECT_TRUE(start->frame->IsEnabled());
}

TEST_F(ReportsConfig, CancelAfterEditsStoresNothing) {
  const char *logo = "/t/old.html";
  // Gives the logo and the preferences known values, so that a write by mistake has something to
  // change. Everything is then noted before the window opens.
  qdb_pSetQorHtmlReportLogo(logo);
  start->prefs->setString("REPORTSYNTAX_COLORS", "0", "Keywords,0,1,1,1");
  const auto options = project()->reportOptions();
  const auto reports = project()->reports();
  const Texts colours = project()->reportColors();
  const int option = project()->htmlOption, split = project()->htmlSplit, scripts = project()->htmlAllowScripts;
  const std::string preferences = preferencesText();
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  // Flipping each box, rather than setting it, makes sure that every option differs from its
  // stored value.
  for (const auto &control : window->optionsPage()->controls())
    if (auto *box = dynamic_cast<wxCheckBox *>(control.control)) box->SetValue(!box->GetValue());
  window->optionsPage()->colours()->selected = 0;
  window->optionsPage()->colours()->setSelectedColour(9, 9, 9);
  window->listPage()->list()->uncheckAll();
  window->htmlPage()->option()->SetSelection(2);
  window->htmlPage()->split()->SetValue("7");
  window->htmlPage()->scripts()->SetValue(!scripts);
  window->htmlPage()->titlePage()->SetValue("/t/new.html");
  pressButton(window->cancelButton());
  guiTestYield();
  EXPECT_EQ(project()->reportOptions(), options);
  EXPECT_EQ(project()->reports(), reports);
  EXPECT_EQ(project()->reportColors(), colours);
  // Compares three settings as one number: option 1, split 321 and scripts 1 give 10000 + 3210 + 1
  // = 13211. A mismatch in the digits shows which one changed.
  EXPECT_EQ(project()->htmlOption * 10000 + project()->htmlSplit * 10 + project()->htmlAllowScripts,
            option * 10000 + split * 10 + scripts);
  EXPECT_STREQ(qdb_pGetQorHtmlReportLogo(), "/t/old.html");
  EXPECT_EQ(preferencesText(), preferences);
}

TEST_F(ReportsConfig, ReportStepOpensItOnOptions) {
  start->frame->showStep(1);
  start->frame->updateStep();
  ReportPanel *panel = start->frame->reportPanel();
  ASSERT_GE(panel->configureButtons().size(), 5u);
  pressButton(panel->configureButtons()[4]);  // "Qorvex Reports and Analysis of Project"
  guiTestYield();
  ASSERT_NE(ReportsConfigDialog::open(), nullptr);
  EXPECT_EQ(ReportsConfigDialog::open()->tabs()->GetSelection(), 0);
}

TEST_F(ReportsConfig, ColourRowsShownAndSaved) {
  const Texts cats = categories();
  ASSERT_FALSE(cats.empty());
  // The defaults appear only while the project has no stored rows, so this must hold before the
  // window is opened.
  ASSERT_TRUE(project()->reportColors().empty());
  // Unset: the defaults, "Inactive Line Number:" and a row per category.
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  Texts expected = {"Source file text,0,0,0,0",    "Keywords,0,0,111,221", "String and char,0,255,0,255",
                    "Comments,0,255,0,0",          "Line Number:,0,0,0,0", "Preprocessor,0,35,142,35",
                    "Source file background,1,255,255,255", "Inactive Line Number:,1,255,240,240"};
  for (const std::string &category : cats) expected.push_back(category + ",0,0,0,0");
  EXPECT_EQ(window->optionsPage()->colours()->rowsAsText(), expected);
  pressButton(window->cancelButton());
  guiTestYield();

  // With an assembler, a row per coloured class.
  project()->assembler.reset(asmCreate("MASM IA32"));
  ASSERT_NE(project()->assembler, nullptr);
  const Token *tokens = nullptr;
  const int classes = project()->assembler->TokenClasses(&tokens);
  Texts withAssembly = expected;
  // Classes without a colour of their own get no row. The ASSERT after the loop makes sure at
  // least one was added, or the comparison would prove nothing new.
  for (int i = 0; i < classes; i++)
    if (tokens[i].HasColor())
      withAssembly.push_back(guiColourRowText(std::string("Assembly ") + tokens[i].Name(), 0, tokens[i].Color().red,
                                              tokens[i].Color().green, tokens[i].Color().blue));
  ASSERT_GT(withAssembly.size(), expected.size());
  window = openWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->optionsPage()->colours()->rowsAsText(), withAssembly);
  pressButton(window->cancelButton());
  guiTestYield();
  // Without this the assembly rows would turn up in the lists expected below.
  project()->assembler.reset();

  // Stored rows naming some categories: theirs first, the others after them.
  const Texts stored = {cats.back() + ",0,1,2,3", "Keywords,0,4,5,6"};
  project()->setReportColors(stored);
  // Forty old entries, keys 0 to 39, are more than will be saved. Saving must clear the section
  // first, or the surplus ones would survive among the new rows.
  for (int key = 0; key < 40; key++)
    start->prefs->setString("REPORTSYNTAX_COLORS", std::to_string(key).c_str(), "old,0,0,0,0");
  window = openWindow();
  ASSERT_NE(window, nullptr);
  Texts shown = stored;
  // The last category is left out because it is among the stored rows; adding it again would list
  // it twice.
  for (size_t i = 0; i + 1 < cats.size(); i++) shown.push_back(cats[i] + ",0,0,0,0");
  EXPECT_EQ(window->optionsPage()->colours()->rowsAsText(), shown);
  ColourCatcher catcher;
  catcher.answers.push_back({true, {10, 20, 30}, customOf(1)});
  // Row 1 is "Keywords,0,4,5,6"; the scripted answer turns it into "Keywords,0,10,20,30", and Save
  // has to store that along with the rows that weren't touched.
  window->optionsPage()->colours()->selected = 1;
  window->optionsPage()->colours()->editSelectedColour();
  shown[1] = "Keywords,0,10,20,30";
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(project()->reportColors(), shown);
  // The rows go to the preferences as well as to the project, under their positions as keys: "0",
  // "1" and so on, with nothing left over.
  EXPECT_EQ(start->prefs->countEntries("REPORTSYNTAX_COLORS"), int(shown.size()));
  for (size_t i = 0; i < shown.size(); i++) {
    std::string row;
    EXPECT_TRUE(start->prefs->getText("REPORTSYNTAX_COLORS", std::to_string(i).c_str(), &row));
    EXPECT_EQ(row, shown[i]);
  }
  std::string extra;
  EXPECT_FALSE(start->prefs->getText("REPORTSYNTAX_COLORS", "39", &extra));
}

TEST_F(ReportsConfig, OptionsPage) {
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  Texts labels;
  std::vector<int> shown;
  for (const auto &control : window->optionsPage()->controls()) {
    auto *box = dynamic_cast<wxCheckBox *>(control.control);
    ASSERT_NE(box, nullptr);
    labels.push_back(box->GetLabel().utf8_string());
    // The value is noted before the box is flipped, so each stored setting further down must be
    // the opposite of the one shown: the generation time goes from 1 to 0.
    shown.push_back(box->GetValue());
    box->SetValue(!box->GetValue());
  }
  EXPECT_EQ(labels, (Texts{"Write generation time on report", "Hide unresolved entities", "Display full filenames",
                           "Show empty invocations", "Hide inactive references"}));
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 1, 1}));  // the values when unset
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(project()->setting(GuiKey::RepDate), 0);
  EXPECT_EQ(project()->setting(GuiKey::RepHideUnresolved), 1);
  EXPECT_EQ(project()->setting(GuiKey::RepFullFilenames), 1);
  EXPECT_EQ(project()->setting(GuiKey::RepEmptyInv), 0);
  EXPECT_EQ(project()->setting(GuiKey::RepHideInactive), 0);
}

TEST_F(ReportsConfig, ReportsPage) {
  auto flags = [this] {
    std::vector<int> values;
    for (const auto &[title, flag] : project()->reports()) values.push_back(flag);
    return values;
  };
  // A negative flag selects all titles; 0 or 1 only those with that state. The project is read at
  // each call, so a call made after a save sees what was saved.
  auto titles = [this](int flag) {
    std::vector<std::string> names;
    for (const auto &[title, on] : project()->reports())
      if (flag < 0 || on == flag) names.push_back(title);
    return names;
  };
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  CheckListPanel *list = window->listPage()->list();
  ASSERT_EQ(list->allItems(), titles(-1));  // the project's titles in their order
  ASSERT_EQ(list->allItems().size(), 17u);
  EXPECT_EQ(list->checkedItems(), titles(1));  // ticked as the project has them
  pressButton(window->listPage()->allButton());
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(flags(), std::vector<int>(17, 1));

  // Save ends the window, so each round opens another one, and the list pointer has to be fetched
  // again before it is used.
  window = openWindow();
  ASSERT_NE(window, nullptr);
  pressButton(window->listPage()->noneButton());
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(flags(), std::vector<int>(17, 0));

  window = openWindow();
  ASSERT_NE(window, nullptr);
  list = window->listPage()->list();
  EXPECT_TRUE(list->checkedItems().empty());
  // Ticked by hand: a click on the sixth title's icon.
  TreeModel &model = list->view()->model();
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  // The view's own measures find the icon, a little right of the margin and shifted by the
  // scrolling. For the sixth title with rows of 18, y is 2 + 90 + 9 = 101, the middle of that row.
  click.m_x = model.leftMargin - model.charWidth * model.horizontalOffset + 4;
  click.m_y = 2 + 5 * model.rowHeight + model.rowHeight / 2;
  click.m_leftDown = true;
  list->view()->ProcessWindowEvent(click);
  EXPECT_EQ(list->checkedItems(), std::vector<std::string>{titles(-1)[5]});
  pressButton(window->saveButton());
  guiTestYield();
  // Only the clicked title may be on: the tick must be stored at its place and not carry over to
  // its neighbours.
  std::vector<int> one(17, 0);
  one[5] = 1;
  EXPECT_EQ(flags(), one);
}

TEST_F(ReportsConfig, HtmlPage) {
  // Set before opening, since the page takes its values from the project when it is built.
  project()->htmlOption = 1;
  project()->htmlSplit = 321;
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  ReportHtmlPanel *html = window->htmlPage();
  EXPECT_EQ(html->option()->GetSelection(), 1);
  EXPECT_FALSE(html->split()->IsEnabled());
  EXPECT_EQ(html->split()->GetValue().utf8_string(), "321");
  html->option()->SetSelection(2);
  // SetSelection sends no event, so it is sent by hand. The same event serves both choices because
  // the page reads the box itself: the split field is enabled for choice 2 and disabled for 0 and
  // 1.
  wxCommandEvent radio(wxEVT_RADIOBOX, html->option()->GetId());
  radio.SetEventObject(html->option());
  html->option()->ProcessWindowEvent(radio);
  EXPECT_TRUE(html->split()->IsEnabled());
  html->option()->SetSelection(0);
  html->option()->ProcessWindowEvent(radio);
  EXPECT_FALSE(html->split()->IsEnabled());

  {
    MessageCatcher catcher;
    // Only one path is queued, so the second press finds no answer and counts as cancelled.
    catcher.paths.push_back("/t/chosen.html");
    pressButton(html->browseButton());
    ASSERT_EQ(catcher.selectors.size(), 1u);
    EXPECT_EQ(catcher.selectors[0].title, "Select a title page");
    EXPECT_EQ(catcher.selectors[0].pattern, "*.*");
    EXPECT_EQ(html->titlePage()->GetValue().utf8_string(), "/t/chosen.html");
    pressButton(html->browseButton());  // cancelled: the field keeps its text
    EXPECT_EQ(html->titlePage()->GetValue().utf8_string(), "/t/chosen.html");
  }
  // The blanks around the path must be gone once it is stored.
  html->titlePage()->SetValue("  /t/logo.html ");
  html->scripts()->SetValue(false);
  // The formats are changed in the project object only. Finding them in the settings afterwards
  // shows that Save on this window writes them too.
  project()->text = 0;
  project()->sep = 1;
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(project()->htmlOption, 0);
  EXPECT_EQ(project()->htmlSplit, 321);  // written back though disabled
  EXPECT_EQ(project()->htmlAllowScripts, 0);
  EXPECT_STREQ(qdb_pGetQorHtmlReportLogo(), "/t/logo.html");
  EXPECT_EQ(project()->setting(GuiKey::Text), 0);  // the output formats were stored
  EXPECT_EQ(project()->setting(GuiKey::Sep), 1);

  window = openWindow();
  ASSERT_NE(window, nullptr);
  // An empty split is stored as 0, and a title page of blanks as no logo at all, so null is read
  // back rather than an empty text.
  window->htmlPage()->split()->SetValue("");
  window->htmlPage()->titlePage()->SetValue("   ");
  pressButton(window->saveButton());
  guiTestYield();
  EXPECT_EQ(project()->htmlSplit, 0);
  EXPECT_EQ(qdb_pGetQorHtmlReportLogo(), nullptr);
}

TEST_F(ReportsConfig, CustomColoursCarryIntoAnotherWindow) {
  guiProgramColours() = GuiProgramColours();
  ColourCatcher catcher;
  ReportsConfigDialog *window = openWindow();
  ASSERT_NE(window, nullptr);
  catcher.answers.push_back({true, {1, 2, 3}, customOf(42)});
  window->optionsPage()->colours()->editSelectedColour();
  // The window is cancelled, which drops the row's new colour, but the custom colours were
  // accepted in the colour dialog and live beyond the window.
  pressButton(window->cancelButton());
  guiTestYield();
  window = openWindow();
  ASSERT_NE(window, nullptr);
  window->optionsPage()->colours()->editSelectedColour();
  ASSERT_EQ(catcher.requests.size(), 2u);
  EXPECT_FALSE(catcher.requests[0].customGiven);
  EXPECT_TRUE(catcher.requests[1].customGiven);
  EXPECT_EQ(catcher.requests[1].custom, customOf(42));
}

TEST_F(ReportsConfig, StandAloneDialogs) {
  {
    ModalDriver driver;
    driver.expect("ChooseReportsDialog", "Choose Reports", {press("None"), press("Okay")});
    // The dialog runs to its end inside its constructor, answered by the driver set up before it.
    // The object still exists afterwards, so its size can be read.
    ChooseReportsDialog dialog(start->frame, project(), nullptr);
    EXPECT_EQ(dialog.GetSize(), wxSize(500, 480));
  }
  for (const auto &[title, flag] : project()->reports()) EXPECT_EQ(flag, 0) << title;
  {
    ModalDriver driver;
    driver.expect("ReportOptionsDialog", "Report Options",
                  {check([](wxDialog *dialog) {
                     auto *options = static_cast<ReportOptionsDialog *>(dialog)->optionsPage();
                     // The height follows from the page's contents plus 70 for the rest of the
                     // window. It is checked while the dialog is up.
                     EXPECT_EQ(dialog->GetSize().GetHeight(), options->fittedHeight + 70);
                     EXPECT_EQ(findButton(dialog, "Okay")->GetSize().GetWidth(), 80);
                     // The second box is "Hide unresolved entities", which is why
                     // RepHideUnresolved must be 1 after Okay.
                     dynamic_cast<wxCheckBox *>(options->controls()[1].control)->SetValue(true);
                   }),
                   press("Okay")});
    ReportOptionsDialog dialog(start->frame, project(), nullptr);
  }
  EXPECT_EQ(project()->setting(GuiKey::RepHideUnresolved), 1);
  EXPECT_FALSE(project()->reportColors().empty());  // the shown rows were stored
}

// A fresh window opened on the tab, as the virtual display shows a window's first drawing; for people to
// look at.
void screenshotOfTab(GuiProject *project, MainFrame *frame, int tab, const char *name) {
  wxFont font = frame->applicationFont();
  clearScreen();
  // The constructor takes the tab's id, which is one more than its index: index 2, the Html page,
  // is asked for as 3.
  auto *window = new ReportsConfigDialog(frame, project, &font, tab + 1);
  EXPECT_EQ(window->tabs()->GetSelection(), tab);
  guiTestScreenshot(window, name);
  EXPECT_TRUE(window->page(tab)->IsShownOnScreen());
}

TEST_F(ReportsConfig, ScreenshotOfOptions) { screenshotOfTab(project(), start->frame, 0, "reports_config_options"); }
TEST_F(ReportsConfig, ScreenshotOfReports) { screenshotOfTab(project(), start->frame, 1, "reports_config_reports"); }
TEST_F(ReportsConfig, ScreenshotOfHtml) { screenshotOfTab(project(), start->frame, 2, "reports_config_html"); }

}  // namespace
