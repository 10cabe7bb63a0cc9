/*
 * Checks how a file is classed as C, C++ or assembly, how header extensions are matched and how
 * source text is loaded. The first test asks for a language directly, then parses the same file
 * and expects the same answer in the analysis record and, where the text decided, in a host
 * message. The fixture gives each test its own database for the project settings and writes the
 * sources under its path. The message log and the ignore patterns outlive a single call, so they
 * are cleared around their uses.
 */
#include "analyse_c/file_language.h"

#include <gtest/gtest.h>

#include <cstring>

#include "analyse_c/driver.h"
#include "analyse_c/file_queue.h"
#include "base/mem.h"
#include "project/c_settings.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

namespace {

class FileLanguage : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override { HostLog::clear(); }
  void TearDown() override {
    qorcClearMsgFunc();
    HostLog::clear();
  }
  std::string file(const std::string &name, const std::string &content) {
    writeFile(db.path(name), content);
    return db.path(name);
  }
};

struct LanguageCase {
  const char *name;
  const char *content;  // null: not on disk
  int expected;
  // 1 when the text settled the language, which here happens only for h, the one extension in both
  // lists.
  int byContent;
  const char *event;  // the text of event 4, or null when none is sent
};

TEST_F(FileLanguage, ExtensionsSettingsAndContentDecide) {
  cProjSetExtC("c h");
  cProjSetExtCpp("cpp cc cxx h");
  cProjSetLanguage(2, nullptr);
  // Language 1 is C and 2 is C++. For x.h the word class inside a comment is enough to give 2.
  const LanguageCase cases[] = {
      {"x.h", "/* a class here */\n", 2, 1, "C++"},
      {"y.h", "int x;\n", 1, 1, "C"},
      {"x.C", "class A;\n", 1, 0, nullptr},  // only the second, case-blind pass finds "c"
      {"x.cc", nullptr, 2, 0, nullptr},      // C++ alone: the text is not read
      {"w.inl", "int y;\n", 2, 0, nullptr},  // in neither list: the C++ project's language
      {"noext", "int z;\n", 2, 0, nullptr},
  };
  for (const LanguageCase &c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.content ? file(c.name, c.content) : db.path(c.name);
    // Starts at -1, which no row expects, so a query that leaves it unwritten fails even where 0
    // is due.
    int byContent = -1;
    EXPECT_EQ(qorcFileLanguage(name.c_str(), &byContent), c.expected);
    EXPECT_EQ(byContent, c.byContent);

    HostLog::clear();
    // The host is hooked up only after the direct query, so the events counted below come from the
    // parse alone.
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    pp_analyzeInit();
    qorcParseFile(name.c_str());
    // The record is looked up before pp_analyzeReset. Even x.cc, which is not on disk, must have
    // one.
    ASSERT_NE(pp_analyzeFind(name.c_str()), nullptr);
    EXPECT_EQ(pp_analyzeFind(name.c_str())->language, c.expected);
    pp_analyzeReset();
    qorcClearMsgFunc();
    if (c.event) {
      ASSERT_EQ(HostLog::events.size(), 1u);
      EXPECT_EQ(HostLog::events[0].code, QORC_MSG_FILE_LANGUAGE);
      EXPECT_EQ(HostLog::events[0].file, name);
      EXPECT_EQ(HostLog::events[0].text, c.event);
    } else {
      EXPECT_TRUE(HostLog::events.empty());
    }
  }
}

TEST_F(FileLanguage, OwnSettingAssemblerAndCProject) {
  std::string c = file("own.cpp", "int a;\n");
  // The file becomes a project source, inside a database update, before it gets a language of its
  // own.
  db.begin();
  cProjSourceAdd(c.c_str());
  db.end();
  cProjSetLanguage(1, c.c_str());
  EXPECT_EQ(qorcFileLanguage(c.c_str(), nullptr), 1);  // its own C wins over the .cpp extension
  cProjSetLanguage(2, c.c_str());
  EXPECT_EQ(qorcFileLanguage(c.c_str(), nullptr), 2);  // its own C++ follows the project

  std::string s = file("boot.s", "mov\n");
  // The same file must turn to 0, the value for assembly, once an assembler is named.
  cProjSetAssembler("none");
  EXPECT_NE(qorcFileLanguage(s.c_str(), nullptr), 0);
  cProjSetAssembler("MASM IA32");
  EXPECT_EQ(qorcFileLanguage(s.c_str(), nullptr), 0);

  cProjSetLanguage(1, nullptr);  // a C project: every file that is not assembly is C
  EXPECT_EQ(qorcFileLanguage(file("k.cpp", "class K;\n").c_str(), nullptr), 1);
}

TEST_F(FileLanguage, Headers) {
  cProjSetExtHeader("h hpp");
  EXPECT_EQ(qorcFileIsHeader("/p/a.H"), 1);
  EXPECT_EQ(qorcFileIsHeader("/p/a.hxx"), 0);
  EXPECT_EQ(qorcFileIsHeader("/p/a"), 0);
  // Commas, blanks and full stops separate items, and empty items are passed over.
  EXPECT_EQ(qorcExtInList("cc", "cpp,,cc. cxx", 0), 1);
  // Items match whole: c is not found as the start of cpp or cc.
  EXPECT_EQ(qorcExtInList("c", "cpp cc", 0), 0);
  EXPECT_EQ(qorcExtInList("", "cpp", 0), 0);
  EXPECT_EQ(qorcExtInList("CC", "cpp cc", 0), 0);
  EXPECT_EQ(qorcExtInList("CC", "cpp cc", 1), 1);
}

struct LoadCase {
  const char *text;
  std::vector<const char *> ignores;
  const char *expected;
};

TEST_F(FileLanguage, LoadSourceKeepsLengthAndLines) {
  // Replacements keep the length: a trigraph becomes its character plus two blanks, and __far
  // becomes five blanks. Each text here lacks a final newline and gains one.
  const LoadCase cases[] = {
      {"?\?=define X ?\?< ?\?>", {}, "#  define X {   }  \n"},  // trigraphs, written escaped
      {"a ??? b ??x ??", {}, "a ??? b ??x ??\n"},
      {"char __far *p;\nint __near q;", {"__near|__far"}, "char       *p;\nint        q;\n"},
      {"abc", {"x*"}, "abc\n"},               // matches the empty text everywhere: ends
      {"a(b", {"("}, "a(b\n"},                // does not compile: blanks nothing
      {"#pragma x\nint a;", {"^#pragma.*$"}, "         \nint a;\n"},
      {"ab\nab", {"^b"}, "ab\nab\n"},         // '^' holds at line starts only
  };
  for (const LoadCase &c : cases) {
    SCOPED_TRACE(c.text);
    // Patterns stay registered between loads, so each case starts from an empty set.
    fileRegexIgnoreClear();
    for (const char *p : c.ignores) fileRegexIgnoreAdd(p);
    std::string name = file("load.c", c.text);
    int lines = -1;
    char *text = fileLoadSource(name.c_str(), &lines);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.expected);
    EXPECT_EQ(lines, file_CountLines(c.expected));
    // The caller owns the loaded text and frees it under the tag filLoad.
    memFree(text, "filLoad");
  }
  fileRegexIgnoreClear();
  int lines = -1;
  EXPECT_EQ(fileLoadSource(db.path("missing.c").c_str(), &lines), nullptr);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(fileCheckCpp(db.path("missing.c").c_str()), 0);
}

}  // namespace
