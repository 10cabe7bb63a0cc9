// Help locations below a temporary install home.
#include "gui/help_locations.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/mem.h"
#include "base/zothome.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {


// Compares the documentation paths with ones built by hand below a temporary home, which has to be
// set before the first path is asked for. Web addresses are checked only by how they begin. Each
// returned text goes through takenText, which frees it.
TEST(GuiHelpLocations, PathsBelowTheHome) {
  TempDir home;
  std::filesystem::create_directory(home.at("conf"));  // what makes a folder an install home
  zothomeSet(home.path().c_str());
  const std::string h = home.path();
  EXPECT_EQ(takenText(guiManualPath("folivant_c", 0)), h + "/doc/manuals/help/folivant_c.chm");
  EXPECT_EQ(takenText(guiManualPath("folivant_c", 1)), h + "/doc/manuals/html/folivant_c/index.html");
  EXPECT_EQ(takenText(guiManualPath("folivant_c", 2)), h + "/doc/manuals/pdf/folivant_c.pdf");
  // A kind outside 0 to 2 gives the bare manuals folder here, whereas guiWebManualBase answers
  // null for one.
  EXPECT_EQ(takenText(guiManualPath("folivant_c", 9)), h + "/doc/manuals/");
  EXPECT_EQ(takenText(guiPerlApiDocPath()), h + "/bin/linux-x86_64/Perl/ZOT/Qorvex.html");
  EXPECT_EQ(takenText(guiKeyMappingsPath()), h + "/doc/manuals/help/keymappings.txt");
  EXPECT_EQ(takenText(guiReportOptionsHelpPath()), h + "/conf/fv/fvReportOptionsHelp.html");
  EXPECT_EQ(takenText(guiCodeReviewOptionsHelpPath()), h + "/conf/fv/fvCodereviewOptionsHelp.html");
}

TEST(GuiHelpLocations, WebAddresses) {
  for (int kind = 0; kind < 3; kind++) EXPECT_EQ(takenText(guiWebManualBase(kind)).rfind("https://", 0), 0u) << kind;
  EXPECT_EQ(guiWebManualBase(3), nullptr);
  EXPECT_EQ(guiWebManualBase(-1), nullptr);
  EXPECT_EQ(takenText(guiRegexFaqAddress()).rfind("https://", 0), 0u);
}

}  // namespace
