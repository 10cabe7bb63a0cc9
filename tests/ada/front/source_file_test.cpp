// The source file module: opening each path once per run, the files it
// refuses, its error texts, absolute names, and a file opened while another
// is being read.
#include "ada/front/source_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/generics.h"
#include "ada/front/scanner.h"
#include "ada/front/scanner_tokens.h"
#include "base/mem.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

// Exercises the source file module on files written to a temporary directory, with expDouble
// logging the compilations that opening a file starts. The fixture brings up the counters, the
// scanner and the file module for each test and takes them down again, since all three keep state
// between calls. The tests go from single opens and refusals through error texts and queries to a
// nested open, where tokens are pulled with yylex and tagged with the file and line the module
// reports.
void noHook(const CntRecord *) {}

class SourceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    expDoubleReset();
    cntInit(noHook);
    lexInit(1);
    fileInit();
  }
  // fileCurrentUnit returns 0 as long as a file is open, so the loop also closes files that a
  // failed assertion left behind. The modules then finish with the counters last, as they were
  // started first.
  void TearDown() override {
    while (fileCurrentUnit(nullptr) == 0) fileClose();
    fileFinish();
    lexFileStackDestroy();
    cntFinish();
  }
  std::string write(const std::string &name, const std::string &text) {
    writeFile(dir.at(name), text);
    return dir.at(name);
  }
  // Destroyed with the fixture object, after TearDown has closed the files in it.
  TempDir dir;
};

// The caller owns the text that fileErrPrint hands out, so it is copied and then freed.
std::string errorText(const char *prefix = nullptr) {
  char *text = nullptr;
  fileErrPrint(prefix, &text);
  std::string s = text;
  memFree(text, "test");
  return s;
}

// Closing a file does not make its path available again; only fileFinish and fileInit start a new
// run. The refused open adds nothing to the log, so the count goes from 1 to 2 with the last open.
TEST_F(SourceFile, APathOpensOncePerRun) {
  const std::string a = write("a.adb", "X;\n");
  ASYMHandle unit{};
  EXPECT_EQ(fileOpen(ASYMHandle{}, a.c_str(), &unit), 0);
  EXPECT_NE(unit.table, nullptr);
  fileClose();
  EXPECT_EQ(fileOpen(ASYMHandle{}, a.c_str(), nullptr), FILE_ERR_TWICE);
  EXPECT_EQ(fileErrGet(), FILE_ERR_TWICE);
  EXPECT_EQ(expDouble.log, std::vector<std::string>{"expCompilation " + a});
  fileFinish();
  fileInit();
  EXPECT_EQ(fileOpen(ASYMHandle{}, a.c_str(), nullptr), 0);
  fileClose();
  EXPECT_EQ(expDouble.compilations, 2);
}

TEST_F(SourceFile, FilesThatCannotBeOpened) {
  const std::string fifo = dir.at("pipe.adb");
  // Nobody opens the other end, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> paths = {dir.at("missing.adb"), fifo, dir.path()};
  for (const std::string &path : paths) {
    EXPECT_EQ(fileOpen(ASYMHandle{}, path.c_str(), nullptr), FILE_ERR_OPEN) << path;  // never blocks
    EXPECT_EQ(fileCurrentUnit(nullptr), FILE_ERR_NO_FILE) << path;
  }
  EXPECT_TRUE(expDouble.log.empty());
}

TEST_F(SourceFile, ErrorTexts) {
  struct Case {
    int code;
    const char *text;
  };
  const Case cases[] = {{0, "No current error in the  FILE module."},
                        {103, "Specified file could not be opened."},
                        {104, "fclose returned error for given file pointer in FILE module."},
                        {107, "No file is currently open in the file module."}};
  // The error is kept by the module, so it is cleared before the text for "no error" is asked for.
  fileErrClear();
  EXPECT_EQ(errorText(), cases[0].text);
  // The prefix is joined on as it stands; the colon and space are the caller's.
  EXPECT_EQ(errorText("FILE: "), std::string("FILE: ") + cases[0].text);
  fileOpen(ASYMHandle{}, dir.at("missing.adb").c_str(), nullptr);
  EXPECT_EQ(errorText(), cases[1].text);
  const std::string a = write("a.adb", "");
  fileOpen(ASYMHandle{}, a.c_str(), nullptr);
  fileClose();
  fileOpen(ASYMHandle{}, a.c_str(), nullptr);
  EXPECT_EQ(errorText(), cases[2].text);
  // A failed query replaces the pending error too, even when no result is asked for.
  EXPECT_EQ(fileNameCurrent(nullptr), FILE_ERR_NO_FILE);
  EXPECT_EQ(errorText(), cases[3].text);
}

TEST_F(SourceFile, QueriesOfTheCurrentFile) {
  const std::string a = write("a.ads", "generic package G is end;\n");
  ASYMHandle unit{};
  char *name = nullptr;
  EXPECT_EQ(fileCurrentUnit(&unit), FILE_ERR_NO_FILE);
  EXPECT_EQ(fileNameCurrent(&name), FILE_ERR_NO_FILE);
  EXPECT_EQ(fileGenerics(), nullptr);
  ASSERT_EQ(fileOpen(ASYMHandle{}, a.c_str(), nullptr), 0);
  EXPECT_EQ(fileCurrentUnit(&unit), 0);
  EXPECT_EQ(unit.table, reinterpret_cast<void *>(1));
  EXPECT_EQ(fileNameCurrent(&name), 0);
  EXPECT_EQ(std::string(name), a);
  memFree(name, "test");
  // No token has been read yet, so the one generic, G, was found by fileOpen itself.
  EXPECT_EQ(symCount(fileGenerics()), 1);
  fileClose();
}

TEST_F(SourceFile, AbsoluteNames) {
  Cwd cwd(dir.path());
  // Read back after the change of directory, because the system may report the directory by
  // another path than dir.path() when symbolic links are involved.
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    const char *name;
    std::string absolute;
  };
  // None of these files or directories is created, so the names must resolve without them.
  const std::vector<Case> cases = {{"a.adb", here + "/a.adb"},
                                   {"sub/../a.adb", here + "/a.adb"},
                                   {"./x/./b.ads", here + "/x/b.ads"},
                                   {"missing/c.adb", here + "/missing/c.adb"},
                                   {"/abs/d.adb", "/abs/d.adb"}};
  for (const Case &c : cases) {
    char *text = fileNameAbsolute(c.name);
    EXPECT_EQ(std::string(text ? text : "<null>"), c.absolute) << c.name;
    memFree(text, "test");
    EXPECT_EQ(std::filesystem::current_path().string(), here) << c.name;
  }
}

// B opened while A is being read: B from its line 1, then A again at its token and line.
TEST_F(SourceFile, AFileOpenedWhileAnotherIsRead) {
  // A2 and A3 share a line, so the switch to B comes in the middle of it and the return must
  // restore the position as well as the line.
  const std::string a = write("a.adb", "A1\nA2 A3\nA4\n");
  const std::string b = write("b.ads", "generic package B1 is\nB2\n");
  ASSERT_EQ(fileOpen(ASYMHandle{}, a.c_str(), nullptr), 0);
  SymTable *generics = fileGenerics();
  std::vector<std::string> read;
  // Reads one token and records it as text@line:file, returning false at the end of input. A token
  // with a text value is recorded by that text, which the caller must free; others go by their
  // table name, such as GENERIC_.
  auto next = [&]() {
    const int code = yylex();
    if (code == 0) return false;
    std::string t = adaTokenOf(code)->name;
    if (adaTokenOf(code)->form == ADA_VALUE_TEXT) {
      t = yylval.text;
      memFree(yylval.text, "test");
    }
    char *name = nullptr;
    fileNameCurrent(&name);
    read.push_back(t + "@" + std::to_string(lexLine()) + ":" + filNameShort(name));
    memFree(name, "test");
    return true;
  };
  next();
  next();
  ASSERT_EQ(fileOpen(ASYMHandle{}, b.c_str(), nullptr), 0);
  EXPECT_EQ(symCount(fileGenerics()), 1);
  // yylex does not return 0 where B ends: it goes on with A3, so this one loop reads the rest of
  // both files.
  while (next()) {
  }
  EXPECT_EQ(read, (std::vector<std::string>{"A1@1:a.adb", "A2@2:a.adb", "GENERIC_@1:b.ads", "PACKAGE_@1:b.ads",
                                            "B1@1:b.ads", "IS_@1:b.ads", "B2@2:b.ads", "A3@2:a.adb",
                                            "A4@3:a.adb"}));
  ASYMHandle unit{};
  EXPECT_EQ(fileCurrentUnit(&unit), 0);
  EXPECT_EQ(unit.table, reinterpret_cast<void *>(1));  // A's compilation is back
  // The same table as before B was opened, not a rebuilt one.
  EXPECT_EQ(fileGenerics(), generics);
  EXPECT_EQ(std::count(expDouble.log.begin(), expDouble.log.end(), "expReset"), 2);
  fileClose();
}

}  // namespace
