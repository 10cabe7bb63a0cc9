/*
 * Checks a reader and writer for text files of "key:value" lines, where a key may occur on several
 * lines and so hold several values. Opening a file loads its keys into a current table that the
 * getters query, while creating one directs the put calls to a new stream. Opens and creates nest,
 * and projClose brings back the state before the latest one. That state is shared by the whole
 * process, so each test must balance its calls or it would disturb the next.
 */
#include "base/keyvalue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "tests/base/test_support.h"

namespace {

std::string numberedKey(size_t i) { return std::string(1, 'K').append(std::to_string(i)); }

// The test framework builds a new fixture for each test, so files of the same name in different
// tests do not meet.
class KeyValue : public ::testing::Test {
 protected:
  std::string file(const std::string &name, const std::string &content) {
    std::string path = dir.at(name);
    writeFile(path, content);
    return path;
  }

  TempDir dir;
};

const char *const sample =
    "Include:c:\\inc\n"
    "Include;d:\\inc\n"
    "#Include:x\n"
    "!Include:y\n"
    "Compiler: abc\n"
    "no separator here\n"
    "\n"
    "\r\n"
    "include:lower\n"
    "Url:http://x;y\n"
    "Empty:\n"
    ":nokey\n"
    "Flag:True\n"
    "Flag:false\n"
    "Upper:TRUE\n"
    "Num:12abc\n"
    "Neg: -7\n"
    "Crlf:value\r\n"
    "Last:no final newline";

TEST_F(KeyValue, ReadsKeysAndValues) {
  ASSERT_EQ(projOpen(file("a.cfg", sample).c_str()), 0);
  struct Case {
    const char *key;
    const char *want;  // null: the key is missing
  };
  const std::vector<Case> cases = {
      {"Include", "c:\\inc\nd:\\inc"},  // ':' and ';' both separate; '#' comments out
      {"include", "lower"},             // keys compare exactly
      {"Compiler", " abc"},             // the leading blank stays
      {"Url", "http://x;y"},            // only the first separator splits
      {"Empty", ""},
      {"", "nokey"},
      {"Crlf", "value"},
      {"Last", "no final newline"},
      {"#Include", nullptr},
      {"!Include", nullptr},
      {"no separator here", nullptr},
      {"Missing", nullptr},
      {nullptr, nullptr},
  };
  for (const auto &c : cases) {
    // A non-null marker shows that a miss really sets the pointer to null instead of leaving it as
    // it was. The text from projGetString is not freed here, whereas projValueStringRead hands out
    // a copy that the caller must release.
    const char *text = reinterpret_cast<const char *>(1);
    EXPECT_EQ(projGetString(c.key, &text), c.want ? 1 : 0) << shown(c.key);
    EXPECT_EQ(shown(text), shown(c.want)) << shown(c.key);
    char *owned = nullptr;
    EXPECT_EQ(projValueStringRead(c.key, &owned), c.want ? 1 : 0) << shown(c.key);
    EXPECT_EQ(shown(owned), shown(c.want)) << shown(c.key);
    memFree(owned, "test");
  }
  // Counts distinct keys, not lines: both "Include" lines make one key, "include" is another, and
  // the empty key before ":nokey" counts too.
  EXPECT_EQ(projKeyCount(), 12);
  projClose();
  EXPECT_EQ(projKeyCount(), 0);
}

// Where a key repeats, the last line decides, so "Flag" ends up 0. Text that is not a true value
// or a number reads as 0 but still counts as found, while a missing key leaves the caller's
// variable at 77.
TEST_F(KeyValue, FlagsAndNumbersTakeTheLastValue) {
  ASSERT_EQ(projOpen(file("a.cfg", sample).c_str()), 0);
  struct Case {
    const char *key;
    int found, flag, number;
  };
  const std::vector<Case> cases = {
      {"Flag", 1, 0, 0},  // True, then false
      {"Upper", 1, 1, 0},
      {"Compiler", 1, 0, 0},
      {"Num", 1, 0, 12},  // "12abc"
      {"Neg", 1, 0, -7},
      {"Missing", 0, 77, 77},
  };
  for (const auto &c : cases) {
    int flag = 77, number = 77;
    EXPECT_EQ(projGetBool(c.key, &flag), c.found) << c.key;
    EXPECT_EQ(flag, c.flag) << c.key;
    EXPECT_EQ(projGetInt(c.key, &number), c.found) << c.key;
    EXPECT_EQ(number, c.number) << c.key;
  }
  projClose();
}

TEST_F(KeyValue, ListsOfValues) {
  ASSERT_EQ(projOpen(file("a.cfg", sample).c_str()), 0);
  char **array = nullptr;
  int count = -1;
  ASSERT_EQ(projGetStringList("Include", &array, &count), 1);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(array[0], "c:\\inc");
  EXPECT_STREQ(array[1], "d:\\inc");
  EXPECT_EQ(projGetStringList("Missing", &array, &count), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(count, 0);

  LsList *list = nullptr;
  ASSERT_EQ(projValueListStringRead("Include", &list), 1);
  ASSERT_EQ(lsCount(list), 2);
  // List positions start at 1, unlike the array above, whose first value is at index 0.
  EXPECT_STREQ(static_cast<const char *>(lsGetData(list, 1)), "c:\\inc");
  EXPECT_STREQ(static_cast<const char *>(lsGetData(list, 2)), "d:\\inc");
  projClose();
  EXPECT_STREQ(static_cast<const char *>(lsGetData(list, 2)), "d:\\inc");  // the caller's copies
  lsDestroy(list);
  EXPECT_EQ(projValueListStringRead("Include", &list), 0);
  EXPECT_EQ(list, nullptr);
}

// A piece holds at most 1023 characters, and each piece is parsed as a line of its own. The
// newline after the first text becomes a piece without a separator and adds no key. "B:" plus 1021
// characters fills a piece exactly, so the rest of that line, "C:tail", is read as a separate key
// C.
TEST_F(KeyValue, LongLinesReadInPieces) {
  std::string exact = "A:" + std::string(1021, 'x');  // 1023 characters: one piece
  std::string longer = "B:" + std::string(1021, 'y') + "C:tail";
  ASSERT_EQ(projOpen(file("long.cfg", exact + "\n" + longer + "\n").c_str()), 0);
  const char *text = nullptr;
  ASSERT_EQ(projGetString("A", &text), 1);
  EXPECT_EQ(std::string(text), std::string(1021, 'x'));
  ASSERT_EQ(projGetString("B", &text), 1);
  EXPECT_EQ(std::string(text), std::string(1021, 'y'));
  ASSERT_EQ(projGetString("C", &text), 1);
  EXPECT_STREQ(text, "tail");
  EXPECT_EQ(projKeyCount(), 3);
  projClose();
}

// An inner file hides the outer keys completely and does not merge with them: "A" is missing while
// b.cfg is current. Even a failed projOpen adds a level, so it needs its own projClose before "A"
// can be found again.
TEST_F(KeyValue, NestedFilesRestoreTheOuterKeys) {
  std::string a = file("a.cfg", "A:1\nShared:a\n");
  std::string b = file("b.cfg", "B:2\nShared:b\n");
  const char *text = nullptr;
  int number = 0;
  ASSERT_EQ(projOpen(a.c_str()), 0);
  ASSERT_EQ(projOpen(b.c_str()), 0);
  EXPECT_EQ(projGetInt("A", &number), 0);
  EXPECT_EQ(projGetString("Shared", &text), 1);
  EXPECT_STREQ(text, "b");
  EXPECT_EQ(projClose(), 0);
  EXPECT_EQ(projGetString("Shared", &text), 1);
  EXPECT_STREQ(text, "a");
  EXPECT_EQ(projGetInt("B", &number), 0);

  // A failed open leaves nothing current; closing restores the file before it.
  EXPECT_EQ(projOpen(dir.at("missing.cfg").c_str()), 1);
  EXPECT_EQ(projKeyCount(), 0);
  projClose();
  EXPECT_EQ(projOpen(dir.path().c_str()), 1);  // a folder cannot be read
  projClose();
  EXPECT_EQ(projGetInt("A", &number), 1);
  EXPECT_EQ(number, 1);
  projClose();
  EXPECT_EQ(projKeyCount(), 0);
}

// Text with several lines becomes one line per part under the same key. projPutString keeps empty
// parts, so "a\n\nb" writes "S:a", "S:" and "S:b". projValueStringWrite with empty text writes
// nothing at all, which is why "E" is absent from the result.
TEST_F(KeyValue, WritesOneLinePerValue) {
  std::string path = dir.at("out.cfg");
  ASSERT_EQ(projCreate(path.c_str()), 0);
  projPutBool("B", 1);
  projPutBool("C", 0);
  projPutInt("I", -42);
  projPutString("S", "a\n\nb");
  projValueStringWrite("R", "x\r\ny\n");  // carriage returns dropped, empty last line left out
  projValueStringWrite("E", "");
  LsList *list = lsNew();
  lsAdd(list, LS_LAST, const_cast<char *>("p"));
  lsAdd(list, LS_LAST, const_cast<char *>("q"));
  projPutStringList("L", list);
  // The list goes away before projClose, so the writer must have finished with its texts by then.
  lsDestroy(list);
  const char *array[] = {"1", "2", "3"};
  // The count, not the array's length, sets how many values are written: "3" stays out.
  projPutStringArray("A", array, 2);
  EXPECT_EQ(projClose(), 0);
  EXPECT_EQ(readFile(path), "B:True\nC:False\nI:-42\nS:a\nS:\nS:b\nR:x\nR:y\nL:p\nL:q\nA:1\nA:2\n");
}

// Every stored line starts with a key such as "K5:", so a '#' or '!' in the text is not at the
// line's start and cannot turn it into a comment. None of the texts ends in a newline, because the
// writer leaves out an empty last line and the text would come back shorter.
TEST_F(KeyValue, WrittenTextsReadBackUnchanged) {
  const std::vector<std::string> texts = {
      "one line", "  leading blanks", "a\n\nb", "key:inside;value", "\nstarts empty", "#not a comment\n!x",
  };
  std::string path = dir.at("round.cfg");
  ASSERT_EQ(projCreate(path.c_str()), 0);
  for (size_t i = 0; i < texts.size(); i++) projValueStringWrite(numberedKey(i).c_str(), texts[i].c_str());
  ASSERT_EQ(projClose(), 0);
  ASSERT_EQ(projOpen(path.c_str()), 0);
  for (size_t i = 0; i < texts.size(); i++) {
    char *text = nullptr;
    EXPECT_EQ(projValueStringRead(numberedKey(i).c_str(), &text), 1) << i;
    EXPECT_EQ(shown(text), shown(texts[i].c_str())) << i;
    memFree(text, "test");
  }
  projClose();
}

TEST_F(KeyValue, WritersNeedACreatedStream) {
  projPutInt("Nowhere", 1);  // nothing open: nothing happens
  std::string path = file("r.cfg", "K:v\n");
  ASSERT_EQ(projOpen(path.c_str()), 0);
  projPutInt("K", 2);  // a stream opened for reading is not written
  projClose();
  EXPECT_EQ(readFile(path), "K:v\n");
  EXPECT_EQ(projCreate(dir.at("no/such/dir/x.cfg").c_str()), 1);
  projClose();
}

// Creating a file sets the loaded keys aside without losing them, so "A" can be read again once
// the output is closed.
TEST_F(KeyValue, WritingInsideAnOpenFileKeepsIt) {
  ASSERT_EQ(projOpen(file("a.cfg", "A:1\n").c_str()), 0);
  std::string out = dir.at("out.cfg");
  ASSERT_EQ(projCreate(out.c_str()), 0);
  projPutInt("N", 3);
  EXPECT_EQ(projClose(), 0);
  int number = 0;
  EXPECT_EQ(projGetInt("A", &number), 1);
  EXPECT_EQ(number, 1);
  projClose();
  EXPECT_EQ(readFile(out), "N:3\n");
}

TEST_F(KeyValue, StandardStreams) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(projCreate(nullptr), 0);
  projPutInt("N", 5);
  EXPECT_EQ(projClose(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "N:5\n");

  int input = open(file("in.cfg", "Std:in\n").c_str(), O_RDONLY);
  ASSERT_GE(input, 0);
  // Keeps a duplicate of the real standard input, because dup2 replaces descriptor 0 and later
  // tests need it back.
  int savedInput = dup(0);
  ASSERT_EQ(dup2(input, 0), 0);
  clearerr(stdin);
  EXPECT_EQ(projOpen(nullptr), 0);
  const char *text = nullptr;
  EXPECT_EQ(projGetString("Std", &text), 1);
  EXPECT_STREQ(text, "in");
  projClose();  // standard input stays open
  dup2(savedInput, 0);
  close(savedInput);
  close(input);
  // Reading in.cfg to its end can leave the end-of-file flag set on stdin, which would outlast the
  // restored descriptor.
  clearerr(stdin);
}

// Works on the table without opening a file. A second proj_dbReplace for the same key adds to its
// values, hence the count of 2, and a failed lookup sets the entry pointer to null.
TEST_F(KeyValue, TableOperations) {
  proj_dbReset();
  proj_dbReplace("k", "v1");
  proj_dbReplace("k", "v2");
  ProjEntry *entry = nullptr;
  ASSERT_EQ(proj_dbLookup("k", &entry), 1);
  EXPECT_STREQ(entry->key, "k");
  EXPECT_EQ(lsCount(entry->values), 2);
  EXPECT_EQ(proj_dbLookup("K", &entry), 0);
  EXPECT_EQ(entry, nullptr);
  proj_dbReset();
  EXPECT_EQ(projKeyCount(), 0);
}

}  // namespace
