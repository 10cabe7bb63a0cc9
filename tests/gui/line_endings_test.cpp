// Line-end styles of buffers and files.
#include "gui/line_endings.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

// Checks which code each line-end style gets: 1 for CR LF, 2 for LF, 3 for CR, 4 once a NUL byte
// occurs, and 0 for the doubled forms. A buffer without an ending, even an empty one, counts as 2.
// One LF before CR stays 2, but two give 0.
TEST(GuiLineEnding, FirstEndingOfABuffer) {
  const struct {
    std::string bytes;
    int code;
  } cases[] = {
      {"ab\r\r\ncd", 0}, {"ab\n\n\rcd", 0}, {"ab\r\ncd", 1}, {"ab", 2},       {"ab\ncd", 2}, {"ab\n\ncd", 2},
      {"ab\n\rcd", 2},   {"ab\rcd", 3},     {"ab\r\rcd", 3}, {"ab\r", 3},     {"", 2},
      {std::string("\0ab\n", 4), 4},      {std::string("a\0\r\n", 4), 4},
  };
  for (const auto &c : cases) {
    // Starts at -1, which is no style, so a call that leaves the code unwritten fails below.
    int code = -1;
    EXPECT_EQ(guiLineEndingOfBuffer(c.bytes.data(), c.bytes.size(), &code), c.code) << shown(c.bytes.c_str());
    EXPECT_EQ(code, c.code);
  }
}


TEST(GuiLineEnding, Files) {
  TempDir dir;
  const struct {
    const char *name;
    std::string bytes;
    int code;
    std::string text;
    // Text behind the last ending counts as a line even when empty, so "a\nb\nc\n" has 4.
    int lines;
  } cases[] = {
      {"lf", "a\nb\nc\n", 2, "\n", 4},
      {"crlf", "a\r\nb\r\nc", 1, "\r\n", 3},
      {"cr", "a\rb\r", 3, "\r", 3},
      {"doubled", "a\r\r\nb\r\r\n", 0, "\r\r\n", 0},
      {"one line", "abc", 2, "<none>", 1},
      {"nul", std::string("a\0\n", 3), 4, "<none>", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.at(c.name);
    writeFile(path, c.bytes);
    int code = -1;
    EXPECT_EQ(guiLineEndingOfFile(path.c_str(), &code), 1);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(takenText(guiLineEndingText(path.c_str())), c.text);
    EXPECT_EQ(guiFileLineCount(path.c_str()), c.lines);
  }
  int code = -1;
  // A missing file also sets the code to 0, the doubled style's code, so only the return value
  // tells them apart.
  EXPECT_EQ(guiLineEndingOfFile(dir.at("missing").c_str(), &code), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(guiLineEndingText(dir.at("missing").c_str()), nullptr);
  EXPECT_EQ(guiFileLineCount(dir.at("missing").c_str()), 0);
}

}  // namespace
