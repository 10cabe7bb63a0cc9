// Icons, the shared drawing objects and the folder browser.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "base/mem.h"
#include "gui/drawing_objects.h"
#include "gui/icons.h"
#include "gui/message_box.h"
#include "gui/user_tools.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

TEST(Icons, RegistryAndUserToolIcons) {
  EXPECT_TRUE(guiIcon("wxSTD_FRAME").IsOk());
  EXPECT_TRUE(guiIcon("USERTOOL_ICON").IsOk());
  // An unknown name and a null name both give an icon that is not Ok, so a caller can test the
  // result.
  EXPECT_FALSE(guiIcon("NO_SUCH_ICON").IsOk());
  EXPECT_FALSE(guiIcon(nullptr).IsOk());

  TempDir dir;
  wxImage picture(32, 32);
  picture.SetRGB(wxRect(0, 0, 32, 32), 200, 10, 10);
  ASSERT_TRUE(picture.SaveFile(dir.at("tools.ico"), wxBITMAP_TYPE_ICO));
  UserToolManager tools(nullptr);
  tools.addTool("Real", "x", nullptr, nullptr, 0, 0);
  tools.setToolIcon("Real", dir.at("tools.ico").c_str());
  tools.addTool("Inside", "x", nullptr, nullptr, 0, 0);
  tools.setToolIcon("Inside", "tools.exe,2");
  tools.addTool("Missing", "x", nullptr, nullptr, 0, 0);
  tools.setToolIcon("Missing", dir.at("x.ico").c_str());
  const wxIcon builtIn = guiIcon("USERTOOL_ICON");
  // "Inside" points into an executable, "Missing" at a file that was never written, and "Absent"
  // was never added as a tool. All three must still give a valid icon, as wide as the built-in
  // one.
  for (const char *name : {"Inside", "Missing", "Absent"}) {
    wxIcon icon = tools.toolIcon(name);
    ASSERT_TRUE(icon.IsOk()) << name;
    EXPECT_EQ(icon.GetWidth(), builtIn.GetWidth()) << name;
  }
  wxIcon real = tools.toolIcon("Real");
  ASSERT_TRUE(real.IsOk());
  EXPECT_EQ(real.GetWidth(), 32);
}

TEST(DrawingObjects, MadeOnce) {
  guiCreateStockColours();
  // The pointer is kept across the second call: equal pointers show that the colours were not made
  // again, so pointers held elsewhere stay good.
  GuiColour *black = guiBlackColour;
  guiCreateStockColours();
  EXPECT_EQ(guiBlackColour, black);
  EXPECT_EQ(*guiBlackColour, wxColour(0, 0, 0));
  EXPECT_EQ(guiNavyBrush->GetColour(), wxTheColourDatabase->Find("NAVY"));
  EXPECT_EQ(guiDimGreyBrush->GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
  EXPECT_EQ(guiWhitePen->GetWidth(), 1);
  EXPECT_EQ(GuiColour(1, 2, 3), wxColour(1, 2, 3));
}

TEST(FolderBrowser, TitledAndCancelled) {
  MessageCatcher catcher;
  // No path is queued in the catcher yet, which stands for a cancelled browser and gives null.
  // With "/srv" queued, the second call returns it.
  EXPECT_EQ(guiBrowseForFolder(nullptr, "/tmp"), nullptr);
  ASSERT_EQ(catcher.selectors.size(), 1u);
  EXPECT_TRUE(catcher.selectors[0].folder);
  EXPECT_EQ(catcher.selectors[0].title, "Select a folder");
  EXPECT_EQ(catcher.selectors[0].directory, "/tmp");
  catcher.paths.push_back("/srv");
  char *chosen = guiBrowseForFolder(nullptr, nullptr);
  EXPECT_STREQ(chosen, "/srv");
  // The chosen path belongs to the caller, who releases it with memFree.
  memFree(chosen, "test");
}

}  // namespace

