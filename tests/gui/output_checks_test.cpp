// The output directory and the table of contents' header size, as the
// configuration windows check them before storing, without a display.
#include <gtest/gtest.h>

#include <string>

#include "gui/output_config.h"

namespace {

// The text is trimmed before it is judged, so blanks alone count as nothing entered. Only a
// leading slash makes a name absolute; a drive letter or a backslash does not.
TEST(OutputDirectoryCheck, GivenAndAbsolute) {
  const std::string missing = "Need to enter an output directory";
  auto relative = [](const std::string &name) {
    return "Directory " + name + " is not an absolute name.\nNeed to enter a absolute directory";
  };
  struct Case {
    std::string text;
    bool ok;
    // The trimmed text comes back even when it is refused, and the message quotes it in that form.
    std::string value, message;
  } cases[] = {
      {"", false, "", missing},
      {"   ", false, "", missing},
      {"out/site", false, "out/site", relative("out/site")},
      {"../site", false, "../site", relative("../site")},
      {" c:site ", false, "c:site", relative("c:site")},  // a folder below the working directory here
      {"\\site", false, "\\site", relative("\\site")},
      {"/site", true, "/site", ""},
      {"  /srv/site  ", true, "/srv/site", ""},
  };
  for (const Case &c : cases) {
    const GuiFieldCheck checked = guiCheckOutputDirectory(c.text);
    EXPECT_EQ(checked.ok, c.ok) << c.text;
    EXPECT_EQ(checked.value, c.value) << c.text;
    EXPECT_EQ(checked.message, c.message) << c.text;
    EXPECT_EQ(checked.caption, c.ok ? "" : "Warning") << c.text;
  }
}

// An accepted size keeps its digits as typed, so "007" is not shortened to "7"; only the outer
// blanks go.
TEST(HeaderSizeCheck, DecimalDigitsAndPositive) {
  const std::pair<std::string, std::string> accepted[] = {{"100", "100"}, {"007", "007"}, {" 42 ", "42"}};
  for (const auto &[text, value] : accepted) {
    const GuiFieldCheck checked = guiCheckHeaderSize(text);
    EXPECT_TRUE(checked.ok) << text;
    EXPECT_EQ(checked.value, value);
  }
  // Signs, points, exponents and inner blanks fail as non-digits, whereas "0" and "000" are all
  // digits and fail for not being positive. Empty and blank text get the same message.
  for (const char *text : {"-5", "12.5", "1 2", "", "   ", "0", "000", "+5", "1e3"}) {
    const GuiFieldCheck checked = guiCheckHeaderSize(text);
    EXPECT_FALSE(checked.ok) << text;
    EXPECT_EQ(checked.message, "Header size must be positive integer value") << text;
    EXPECT_EQ(checked.caption, "Invalid Header Size") << text;
  }
}

}  // namespace
