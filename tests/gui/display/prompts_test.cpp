// The prompts, answered through the modal driver, and the small operations the
// dialogs share: focus cycling, the scroll step, the text window, the flag
// timer and Ctrl+C in a text pane.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "base/mem.h"
#include "gui/dialog_keys.h"
#include "gui/flag_timer.h"
#include "gui/prompts.h"
#include "gui/settings_file.h"
#include "gui/text_window.h"
#include "gui/window_manager.h"
#include "tests/gui/harness.h"

namespace {


// False means the button is either missing or disabled; true proves that it exists and can be
// pressed.
bool enabled(wxDialog *dialog, const std::string &label) {
  wxWindow *button = findButton(dialog, label);
  return button && button->IsEnabled();
}

// Each test queues its steps on the driver before it makes a dialog. The dialog object gets no
// call besides its construction, so the steps must be waiting by then, and the results are read
// once its block has ended.
class Prompts : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowManager::destroyForTests();
    WindowManager::create(&preferences);
  }
  // Runs before the fixture's members are destroyed, so the manager goes while the preferences it
  // was given still exist.
  void TearDown() override {
    WindowManager::destroyForTests();
    guiTestYield();
  }
  // Looks for a geometry record by its stored name, which is not the class name the driver
  // expects: TextPromptDialog is recorded as "PromptFortext".
  bool remembered(const char *type) {
    for (const WindowGeometry &g : WindowManager::instance()->records())
      if (g.name == type) return true;
    return false;
  }
  SettingsFile preferences;
  ModalDriver driver;
};

TEST_F(Prompts, TextPromptWithCancel) {
  // Makes a step that compares Okay's state when the step is played, not when the list is built.
  auto okayIs = [](bool on) { return check([on](wxDialog *d) { EXPECT_EQ(enabled(d, "Okay"), on); }); };
  // Each typeText replaces the field's content. Spaces alone leave Okay disabled, while a tab
  // character or a letter enables it. The close box and Escape do not end this prompt, and Enter
  // in the field accepts the three spaces although Okay is disabled for them.
  driver.expect("TextPromptDialog", "Name",
                {okayIs(false), typeText("   "), okayIs(false), typeText("\t"), okayIs(true), typeText("x"),
                 okayIs(true), typeText(""), okayIs(false), closeBox(), key(WXK_ESCAPE),
                 check([](wxDialog *d) { EXPECT_TRUE(d->IsShown()); }), typeText("   "), enterInField()});
  char *result = nullptr;
  // Neither 0 nor 1, so the check below shows that the prompt wrote the value.
  int cancel = 7;
  { TextPromptDialog prompt(nullptr, "Name", "Name of the code set:", &result, nullptr, &cancel); }
  EXPECT_EQ(takenText(result), "   ");
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(remembered("PromptFortext"));

  // Cancel still hands back the typed text; only the flag tells the two endings apart.
  driver.expect("TextPromptDialog", "Name", {typeText("typed"), press("Cancel")});
  { TextPromptDialog prompt(nullptr, "Name", "Name:", &result, nullptr, &cancel); }
  EXPECT_EQ(takenText(result), "typed");
  EXPECT_EQ(cancel, 1);
}

TEST_F(Prompts, TextPromptWithoutCancel) {
  // Without a cancel pointer there is no Cancel button, and Okay is enabled over an empty field.
  driver.expect("TextPromptDialog", "Rename",
                {check([](wxDialog *d) {
                   wxWindow *okay = findButton(d, "Okay");
                   ASSERT_NE(okay, nullptr);
                   EXPECT_TRUE(okay->IsEnabled());
                   EXPECT_EQ(findButton(d, "Cancel"), nullptr);
                   // A button at x 110 and 80 wide has its centre at 150, half of a client width
                   // of 300. The tolerance of 1 covers the integer halving.
                   const int centre = okay->GetPosition().x + okay->GetSize().x / 2;
                   EXPECT_NEAR(centre, d->GetClientSize().x / 2, 1);
                   wxBitmap shot = guiTestScreenshot(d, "text_prompt");
                   EXPECT_FALSE(guiTestOneColour(shot));
                   wxWindow *label = nullptr;
                   // The controls sit in the dialog's first child, not in the dialog itself. The
                   // loop does not stop at a match, so the last static text is the one used.
                   for (wxWindow *child : d->GetChildren()[0]->GetChildren())
                     if (wxDynamicCast(child, wxStaticText)) label = child;
                   ASSERT_NE(label, nullptr);
                   EXPECT_GT(guiTestDarkPixels(shot, d, label), 50);
                 }),
                 press("Okay")});
  char *result = nullptr;
  { TextPromptDialog prompt(nullptr, "Rename", "New name of the code set:", &result); }
  EXPECT_EQ(takenText(result), "");
}

TEST_F(Prompts, TwoButtons) {
  int result = 5;
  // The result is already 0 while the question is up, in place of the 5 set above. The close box
  // is ignored, and the first button then gives 1.
  driver.expect("TwoButtonDialog", "Sync", {check([&](wxDialog *) { EXPECT_EQ(result, 0); }), closeBox(),
                                            check([](wxDialog *d) { EXPECT_TRUE(d->IsShown()); }), press("Keep")});
  { TwoButtonDialog question(nullptr, "Sync", "Keep the settings?", "Keep", "Drop", &result); }
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(remembered("PromptDialog"));
  driver.expect("TwoButtonDialog", "Sync", {press("Drop")});
  { TwoButtonDialog question(nullptr, "Sync", "Keep the settings?", "Keep", "Drop", &result); }
  EXPECT_EQ(result, 0);
}

TEST_F(Prompts, ParseError) {
  // Closing the box counts as a plain Yes here: both values become 0, whereas the two-button
  // question stays open.
  const struct {
    ModalStep answer;
    int stop, yesToAll;
  } cases[] = {{press("Yes"), 0, 0}, {press("No"), 1, 0}, {press("Yes To All"), 0, 1}, {closeBox(), 0, 0}};
  for (const auto &c : cases) {
    driver.expect("ParseErrorDialog", "Error Parsing File",
                  {check([](wxDialog *d) {
                     wxWindow *focus = wxWindow::FindFocus();
                     ASSERT_NE(focus, nullptr);
                     EXPECT_EQ(focus, findButton(d, "Yes"));
                   }),
                   c.answer});
    // Both start at 9, a value no answer gives, so each case proves that both are written.
    int stop = 9, yesToAll = 9;
    { ParseErrorDialog question(nullptr, "a.c: syntax error", &stop, &yesToAll); }
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(yesToAll, c.yesToAll);
  }
}

TEST_F(Prompts, ThreeAndFourButtons) {
  int result = 0;
  // Buttons count from 1. Before an answer the result holds 3 here, but 1 in the four-button
  // dialog below.
  driver.expect("ThreeButtonDialog", "Three", {check([&](wxDialog *) { EXPECT_EQ(result, 3); }), closeBox(),
                                               press("Two")});
  { ThreeButtonDialog question(nullptr, "Three", "Line one\nLine two", "One", "Two", "Three", &result); }
  EXPECT_EQ(result, 2);
  driver.expect("FourButtonDialog", "Four", {check([&](wxDialog *) { EXPECT_EQ(result, 1); }), press("D")});
  { FourButtonDialog question(nullptr, "Four", "Which?", "A", "B", "C", "D", &result); }
  EXPECT_EQ(result, 4);
}

const char *const kRows[] = {"alpha", "beta", "gamma"};

TEST_F(Prompts, ListChoice) {
  int selection = 5, cancel = 5;
  // Okay stays disabled until a row is chosen. The close box neither ends the dialog nor loses the
  // row, as Okay then returns 2.
  driver.expect("ListChoiceDialog", "Choose",
                {check([](wxDialog *d) { EXPECT_FALSE(enabled(d, "Okay")); }), chooseRow(2),
                 check([](wxDialog *d) { EXPECT_TRUE(enabled(d, "Okay")); }), closeBox(), press("Okay")});
  { ListChoiceDialog choice(nullptr, 200, "Choose", "Pick one:", kRows, 3, &selection, nullptr, &cancel); }
  EXPECT_EQ(selection, 2);
  EXPECT_EQ(cancel, 0);

  driver.expect("ListChoiceDialog", "Choose", {doubleClickRow(1)});
  { ListChoiceDialog choice(nullptr, 200, "Choose", "Pick one:", kRows, 3, &selection, nullptr, &cancel); }
  EXPECT_EQ(selection, 1);

  // Escape does end this dialog, unlike the text prompt: the selection becomes -1 and the cancel
  // flag 1.
  driver.expect("ListChoiceDialog", "Choose", {key(WXK_ESCAPE)});
  { ListChoiceDialog choice(nullptr, 200, "Choose", "Pick one:", kRows, 3, &selection, nullptr, &cancel); }
  EXPECT_EQ(selection, -1);
  EXPECT_EQ(cancel, 1);

  // Typing b and e selects "beta". The keys ? and q after them leave it selected, and Return
  // accepts it.
  driver.expect("ListChoiceDialog", "Choose", {key('b'), key('e'), check([](wxDialog *d) {
                                                 EXPECT_TRUE(enabled(d, "Okay"));
                                               }),
                                               key('?'), key('q'), key(WXK_RETURN)});
  { ListChoiceDialog choice(nullptr, 200, "Choose", "Pick one:", kRows, 3, &selection, nullptr, &cancel); }
  EXPECT_EQ(selection, 1);
  EXPECT_EQ(cancel, 0);
}

// Matching ignores case and takes a prefix, with ? and * as wildcards. From row 3, "*a" stays on 3
// although "alpha" fits too, and "b*" goes round to row 1. With no match the result is the row
// count, 4, when the start is -1, but -1 when the start is row 0.
TEST(ListChoiceSearch, Rows) {
  const std::vector<std::string> rows = {"alpha", "Beta", "beta2", "gamma"};
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "be", -1), 1);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "BETA2", -1), 2);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "zz", -1), 4);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "?amma", -1), 3);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "*a", 3), 3);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "b*", 3), 1);
  EXPECT_EQ(ListChoiceDialog::searchRow(rows, "?x", 0), -1);
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(10, 10), wxSize(300, 200));
    panel = new wxPanel(frame);
    frame->Show();
    guiTestYield();
  }
  // Destroy only schedules a frame's deletion, so the event loop gets a turn before the next test.
  // The panel goes with its parent frame.
  void TearDown() override {
    frame->Destroy();
    guiTestYield();
  }
  wxFrame *frame;
  wxPanel *panel;
};

TEST_F(Frame, FocusCycling) {
  // The label and the disabled button lie between the candidates to prove that both are passed
  // over: from A the focus goes to B, then round to A. With B disabled too, A keeps the focus and
  // the call still returns 1.
  new wxStaticText(panel, wxID_ANY, "Label", wxPoint(0, 0));
  auto *a = new wxButton(panel, wxID_ANY, "A", wxPoint(0, 30));
  auto *off = new wxButton(panel, wxID_ANY, "Off", wxPoint(0, 60));
  off->Disable();
  auto *b = new wxButton(panel, wxID_ANY, "B", wxPoint(0, 90));
  a->SetFocus();
  guiTestYield();
  EXPECT_EQ(guiFocusNextControl(panel), 1);
  guiTestYield();
  EXPECT_EQ(wxWindow::FindFocus(), b);
  EXPECT_EQ(guiFocusNextControl(panel), 1);
  guiTestYield();
  EXPECT_EQ(wxWindow::FindFocus(), a);
  b->Disable();
  EXPECT_EQ(guiFocusNextControl(panel), 1);
  guiTestYield();
  EXPECT_EQ(wxWindow::FindFocus(), a);
  wxKeyEvent tab(wxEVT_CHAR_HOOK);
  tab.m_keyCode = WXK_TAB;
  EXPECT_EQ(guiHandleTabKey(panel, tab), 1);
  wxKeyEvent other(wxEVT_CHAR_HOOK);
  other.m_keyCode = 'a';
  EXPECT_EQ(guiHandleTabKey(panel, other), 0);
}

TEST_F(Frame, ScrollBy) {
  auto *bar = new wxScrollBar(panel, wxID_ANY, wxPoint(0, 0), wxSize(200, 16));
  // The thumb can move from 0 to 20, the range of 30 less the view of 10.
  bar->SetScrollbar(0, 10, 30, 10);  // view 10 of 30
  // A third argument of 0 moves by a whole view, 0 to 10, and 3 moves by three, to 13. With 1 as
  // the second argument the bar goes back, 13 to 3. At the end, 20, nothing moves and the result
  // is 0.
  EXPECT_EQ(guiScrollBy(bar, 0, 0), 1);
  EXPECT_EQ(bar->GetThumbPosition(), 10);
  EXPECT_EQ(guiScrollBy(bar, 0, 3), 1);
  EXPECT_EQ(bar->GetThumbPosition(), 13);
  EXPECT_EQ(guiScrollBy(bar, 1, 1), 1);
  EXPECT_EQ(bar->GetThumbPosition(), 3);
  bar->SetThumbPosition(20);
  EXPECT_EQ(guiScrollBy(bar, 0, 0), 0);
  EXPECT_EQ(bar->GetThumbPosition(), 20);
}

TEST_F(Frame, TextPaneCopies) {
  auto *pane = new TextPane(panel, 0, 0, 200, 100, wxTE_READONLY);
  pane->SetValue("hello world");
  pane->SetSelection(0, 5);
  // The event is handed straight to the pane, so the test depends on neither focus nor a real
  // keyboard.
  wxKeyEvent ctrlC(wxEVT_KEY_DOWN);
  ctrlC.m_keyCode = 'C';
  ctrlC.m_controlDown = true;
  pane->ProcessWindowEvent(ctrlC);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject data;
  EXPECT_TRUE(wxTheClipboard->GetData(data));
  wxTheClipboard->Close();
  EXPECT_EQ(data.GetText(), "hello");
  EXPECT_EQ(pane->GetName(), "textWindow");
}

TEST(TextWindow, ClosingHidesAndRemembers) {
  SettingsFile preferences;
  WindowManager::destroyForTests();
  WindowManager *wm = WindowManager::create(&preferences);
  const char *lines[] = {"first", "second"};
  // Every line gets a newline, the last one too.
  auto *window = new TextWindowFrame(nullptr, nullptr, lines, 2, "Log");
  guiTestYield();
  EXPECT_EQ(window->text()->GetValue(), "first\nsecond\n");
  // Closing only hides the frame and records its geometry. The pointer therefore stays valid for
  // the checks, and the test must destroy the window itself.
  window->Close();
  guiTestYield();
  EXPECT_FALSE(window->IsShown());
  ASSERT_EQ(wm->records().size(), 1u);
  EXPECT_EQ(wm->records()[0].name, "ShowTextInWindow");
  window->Destroy();
  WindowManager::destroyForTests();
  guiTestYield();
}

TEST(FlagTimer, RaisesItsFlag) {
  int flag = 0;
  guiFlagTimerStart(&flag, 10);
  // The timer needs the event loop to fire, so each round yields. The 200 rounds of 5 ms allow at
  // least a second for a 10 ms timer.
  for (int i = 0; i < 200 && !flag; i++) {
    guiTestYield(1);
    wxMilliSleep(5);
  }
  EXPECT_EQ(flag, 1);
  flag = 0;
  // At 100 seconds the timer cannot expire during the test, so the raised flag comes from the stop
  // itself.
  guiFlagTimerStart(&flag, 100000);
  guiFlagTimerStop();
  EXPECT_EQ(flag, 1);
  flag = 0;
  guiFlagTimerStop();  // no pointer now: nothing is raised
  EXPECT_EQ(flag, 0);
}

}  // namespace
