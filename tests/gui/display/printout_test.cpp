// The text printout printed through the toolkit's PostScript printer into a
// file, so that no printer is needed: its headers and lines are read back.
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/generic/printps.h>

#include "gui/text_printout.h"
#include "tests/base/test_support.h"

namespace {

TEST(Printout, PostScriptFile) {
  TempDir dir;
  const std::string path = dir.at("log.ps");
  wxPrintData data;
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(path);
  wxPrintDialogData dialogData(data);
  dialogData.SetFromPage(1);  // every page: the printout knows where they end
  dialogData.SetToPage(9999);
  wxPostScriptPrinter printer(&dialogData);
  std::vector<std::string> lines;
  for (int i = 0; i < 250; i++) lines.push_back("line " + std::to_string(i));
  lines[3] = "a\tb";
  TextPrintout printout(lines, "Log");
  ASSERT_TRUE(printer.Print(nullptr, &printout, false));
  const std::string text = readFile(path);
  ASSERT_GT(printout.pageCount(), 1);
  const std::string last = "Page: " + std::to_string(printout.pageCount()) + "  of " +
                           std::to_string(printout.pageCount()) + "   Log";
  EXPECT_NE(text.find("(Page: 1  of " + std::to_string(printout.pageCount()) + "   Log)"), std::string::npos);
  EXPECT_NE(text.find("(" + last + ")"), std::string::npos);
  EXPECT_NE(text.find("(a       b)"), std::string::npos);
  EXPECT_NE(text.find("(line 249)"), std::string::npos);
}

}  // namespace
