// The status dialog and the database progress hook: the gauge's pixels, the
// titles of the dialog and its parent, where dialogs open, the close box,
// modality, and Cancel reaching the database layer's next report.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "base/mem.h"
#include "gui/drawing_objects.h"
#include "gui/progress_hook.h"
#include "gui/status_dialog.h"
#include "gui/toolkit.h"
#include "qdb/index/db.h"
#include "tests/gui/harness.h"

namespace {

// Each test starts from fresh shared dialog state, so a position left by one test can't decide
// where the next one's dialog opens. The fixture owns at most one parent frame; a test that needs
// none leaves it null.
class Status : public ::testing::Test {
 protected:
  void SetUp() override {
    guiCreateStockColours();
    guiStatusShared() = StatusShared();
  }
  void TearDown() override {
    if (parent) parent->Destroy();
    guiTestYield();
  }
  // The yield lets the window system settle the frame before a test reads its geometry. The
  // pointer is kept for TearDown, so a second call in one test would lose the first frame.
  wxFrame *makeParent(const char *title) {
    parent = new wxFrame(nullptr, wxID_ANY, title, wxPoint(100, 100), wxSize(400, 300));
    parent->Show();
    guiTestYield();
    return parent;
  }
  wxFrame *parent = nullptr;
};

// ProcessWindowEvent runs the handlers before it returns, so the effect of the click can be
// checked on the next line.
void press(wxButton *button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// The fraction falls from 0.8 to 0.3 before painting, so a gauge that kept its highest value would
// show too many navy columns.
TEST_F(Status, GaugeBarGoesBack) {
  StatusDialog *dialog = new StatusDialog(nullptr, "Working", nullptr, 1, 0);
  StatusGauge *gauge = dialog->gauge();
  gauge->setFraction(0.8f);
  gauge->setFraction(0.3f);
  const wxSize size = gauge->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    // The inner scope ends the DC before the conversion, because the bitmap must no longer be
    // selected into it when its pixels are read.
    wxMemoryDC dc(bitmap);
    gauge->paint(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  // One border column on each side is left out and the bar is truncated to whole pixels: a width
  // of 102 gives 100 inner columns, navy in 1 to 30 and light grey from 31 to 100.
  const int inner = size.x - 2, bar = int(float(inner) * 0.3f);
  const int y = size.y / 2;
  for (int x = 1; x <= inner; x++) {
    const bool navy = wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) == GuiColour("NAVY");
    EXPECT_EQ(navy, x <= bar) << "x " << x << " of " << inner;
    if (!navy) {
      EXPECT_EQ(image.GetRed(x, y), guiLightGreyColour->Red()) << x;
    }
  }
  dialog->finish();
}

TEST_F(Status, TitlesShowThePercent) {
  makeParent("Folivant - [x.qdc]");
  StatusDialog *dialog = new StatusDialog(parent, "Generating", nullptr, 1, 0);
  dialog->gauge()->setFraction(0.42f);
  EXPECT_EQ(parent->GetTitle(), "42% Completed - Folivant");
  EXPECT_EQ(dialog->GetTitle(), "Status: 42%");
  // A marker title: any later title update would overwrite it. 0.421 and 0.428 both still give 42
  // percent, so the titles stay; rounding would have made the second one 43.
  dialog->SetTitle("unchanged");
  dialog->gauge()->setFraction(0.421f);
  dialog->gauge()->setFraction(0.428f);
  EXPECT_EQ(dialog->GetTitle(), "unchanged");
  dialog->finish();
  EXPECT_EQ(parent->GetTitle(), "Folivant");
}

TEST_F(Status, OpensCentredThenWhereItWasLeft) {
  makeParent("Folivant");
  StatusDialog *first = new StatusDialog(parent, "One", nullptr, 1, 0);
  int px, py, pw, ph;
  parent->GetPosition(&px, &py);
  parent->GetSize(&pw, &ph);
  // Centred for a dialog of 200 by 100: a parent at 100,100 of 400 by 300 gives 200,200. The
  // parent's real geometry is read back, since a window manager may not grant what was asked.
  EXPECT_EQ(guiStatusShared().x, (pw - 200) / 2 + px);
  EXPECT_EQ(guiStatusShared().y, (ph - 100) / 2 + py);
  first->Move(50, 60);
  guiTestYield();
  first->gauge()->setFraction(1);
  first->finish();
  guiTestYield();
  StatusDialog *second = new StatusDialog(parent, "Two", nullptr, 1, 0);
  guiTestYield();
  EXPECT_EQ(guiStatusShared().x, 50);
  EXPECT_EQ(guiStatusShared().y, 60);
  second->finish();
}

TEST_F(Status, OnlyFinishClosesAndModalDisablesTheRest) {
  makeParent("Folivant");
  // The last two arguments are 0, 1 here: no Cancel button, and the other windows are disabled
  // even though the dialog has no parent.
  StatusDialog *dialog = new StatusDialog(nullptr, "Busy", nullptr, 0, 1);
  EXPECT_EQ(dialog->cancelButton(), nullptr);
  EXPECT_FALSE(parent->IsEnabled());
  EXPECT_FALSE(dialog->Close());
  guiTestYield();
  EXPECT_TRUE(dialog->IsShown());
  dialog->finish();
  guiTestYield();
  EXPECT_TRUE(parent->IsEnabled());
}

TEST_F(Status, MessageChanges) {
  StatusDialog *dialog = new StatusDialog(nullptr, "First", nullptr, 1, 0);
  dialog->setMessage("Second");
  // The caller gets an allocated text and releases it with memFree; a null message comes back as
  // null.
  char *text = dialog->getMessage();
  EXPECT_STREQ(text, "Second");
  memFree(text, "test");
  dialog->setMessage(nullptr);
  EXPECT_EQ(dialog->getMessage(), nullptr);
  dialog->finish();
}

TEST_F(Status, DatabaseHookAndCancel) {
  guiProgressHookInstall(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL), guiProgressCancelled);
  EXPECT_EQ(qdb_Message("a.c", 0.5f), 0);
  StatusDialog *dialog = guiProgressHookDialog();
  ASSERT_NE(dialog, nullptr);
  char *text = dialog->getMessage();
  EXPECT_STREQ(text, "Resolving entities...        ");
  memFree(text, "test");
  ASSERT_NE(dialog->cancelButton(), nullptr);
  // The click closes nothing. It reaches the database layer as the non-zero answer to the next
  // report, while the same dialog stays open.
  press(dialog->cancelButton());
  EXPECT_NE(qdb_Message("b.c", 0.75f), 0);
  EXPECT_EQ(guiProgressHookDialog(), dialog);
  // A null name with -1 ends the run: the dialog goes and the cancelled state is cleared, so the
  // next run doesn't start out cancelled.
  qdb_Message(nullptr, -1);
  EXPECT_EQ(guiProgressHookDialog(), nullptr);
  EXPECT_EQ(guiProgressCancelled(), 0);
  EXPECT_EQ(qdb_Message(nullptr, 1), 0);  // no dialog opens for a last report alone
  EXPECT_EQ(guiProgressHookDialog(), nullptr);
}

TEST_F(Status, Screenshot) {
  StatusDialog *dialog = new StatusDialog(nullptr, "Resolving entities...", nullptr, 1, 0);
  dialog->gauge()->setFraction(0.4f);
  wxBitmap shot = guiTestScreenshot(dialog, "status_40");
  EXPECT_EQ(shot.GetWidth(), dialog->GetScreenRect().width);
  EXPECT_FALSE(guiTestOneColour(shot));
  // Relies on the order of creation: the label is the first child of the dialog's first child.
  wxWindow *label = dialog->GetChildren()[0]->GetChildren()[0];
  EXPECT_GT(guiTestDarkPixels(shot, dialog, label), 50);
  dialog->finish();
}

}  // namespace
