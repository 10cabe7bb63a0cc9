// The three modules' error states and the renumbering of one module's errors into another's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"

namespace {

// Runs one module's print function and returns its message as a string. The pointer starts out
// null, so whatever comes back was supplied by the print function, and it is released with memFree
// once copied. A message left null becomes "<null>", because building a std::string from a null
// pointer is undefined.
std::string printed(void (*print)(const char *, char **), const char *prefix) {
  char *text = nullptr;
  print(prefix, &text);
  std::string result = text ? text : "<null>";
  memFree(text, "test");
  return result;
}

// The modules' error states outlive a single test, so the destructor sets all four back to code 0
// with an empty text. It also runs after a failed ASSERT, which leaves the test body early.
struct ErrorStates : testing::Test {
  ~ErrorStates() override {
    exp_ErrSet(0, "");
    dec_ErrSet(0, "");
    stmt_ErrSet(0, "");
    rslv_ErrSet(0, "");
  }
};

TEST_F(ErrorStates, PrintedMessagesByModuleAndCode) {
  struct Row {
    void (*set)(int);
    void (*print)(const char *, char **);
    int code;
    const char *expected;
  };
  // Lambdas without captures convert to the plain function pointer in Row. The text they pass
  // appears in no expected message, which shows that these messages depend on the code alone.
  auto expSet = [](int c) { exp_ErrSet(c, "ignored"); };
  auto decSet = [](int c) { dec_ErrSet(c, "ignored"); };
  auto stmtSet = [](int c) { stmt_ErrSet(c, "ignored"); };
  // Code 0 has a message of its own in each module, with two spaces before the module name. Codes
  // such as 102 and 187 yield just the prefix.
  const Row rows[] = {
      {expSet, expErrPrint, 0, "ERROR: No current error in the  EXP module."},
      {expSet, expErrPrint, 102, "ERROR: "},
      {expSet, expErrPrint, 105, "ERROR: Name does not refer to a visible entity."},
      {expSet, expErrPrint, 121, "ERROR: Null handle in routine which requires valid entity handle."},
      {expSet, expErrPrint, 187, "ERROR: "},
      {decSet, decErrPrint, 0, "ERROR: No current error in the  DEC module."},
      {decSet, decErrPrint, 110, "ERROR: "},
      {stmtSet, stmtErrPrint, 0, "ERROR: No current error in the  STMT module."},
      {stmtSet, stmtErrPrint, 113, "ERROR: "},
  };
  for (const Row &row : rows) {
    row.set(row.code);
    EXPECT_EQ(printed(row.print, "ERROR: "), row.expected) << row.code;
  }
  // A null prefix is allowed and gives the bare message.
  exp_ErrSet(105, "");
  EXPECT_EQ(printed(expErrPrint, nullptr), "Name does not refer to a visible entity.");
}

TEST_F(ErrorStates, TheCallersPointerIsReplacedNotWrittenThrough) {
  char buffer[4] = "abc";
  // The pointer deliberately starts at a four-byte array: a print function that wrote through it
  // would change "abc" and run past the end.
  char *text = buffer;
  exp_ErrSet(105, "");
  expErrPrint("ERROR: ", &text);
  EXPECT_STREQ(buffer, "abc");
  // This has to be an ASSERT, since going on with the pointer unchanged would hand a stack array
  // to memFree.
  ASSERT_NE(text, buffer);
  EXPECT_STREQ(text, "ERROR: Name does not refer to a visible entity.");
  memFree(text, "test");
}

TEST_F(ErrorStates, TextsAreCopiesLongOnesReadBackShortened) {
  // The lengths lie around the limit: 256 characters read back whole, while 257 and 300 both read
  // back as the first 254.
  const std::string long300(300, 'x'), long256(256, 'y'), long257(257, 'z');
  exp_ErrSet(105, long300.c_str());
  EXPECT_EQ(std::string(expErrText()), long300.substr(0, 254));
  exp_ErrSet(105, long256.c_str());
  EXPECT_EQ(std::string(expErrText()), long256);
  exp_ErrSet(105, long257.c_str());
  EXPECT_EQ(std::string(expErrText()).size(), 254u);
  std::string given = "X";
  exp_ErrSet(151, given.c_str());
  given[0] = 'Y';  // the module keeps its own copy
  // A null text changes the code but keeps the text set before, here "X". Clearing likewise resets
  // only the code.
  EXPECT_EQ(exp_ErrSet(124, nullptr), 124);
  EXPECT_EQ(expErrCode(), 124);
  EXPECT_STREQ(expErrText(), "X");
  expErrClear();
  EXPECT_EQ(expErrCode(), 0);
  EXPECT_STREQ(expErrText(), "X");
  dec_ErrSet(110, "T");
  decErrClear();
  EXPECT_EQ(decErrCode(), 0);
  EXPECT_STREQ(decErrText(), "T");
  stmt_ErrSet(113, "C");
  stmt_ErrSet(102, nullptr);
  EXPECT_EQ(stmtErrCode(), 102);
  EXPECT_STREQ(stmtErrText(), "C");
}

// The maps as the analysis's code lists give them; codes not listed map to the fallback.
struct TakeOver {
  const char *name;
  void (*set)(int code, const char *text);  // the other module's error
  // Moves the other module's pending error into the taking module and returns the renumbered code.
  int (*take)();
  int (*other)();                           // the other module's code afterwards
  std::map<int, int> map;
  int fallback;
};

// Builds the part of a table in which codes keep their number.
std::map<int, int> same(std::initializer_list<int> codes) {
  std::map<int, int> m;
  for (int c : codes) m[c] = c;
  return m;
}

// The first map is taken by value, so the caller's stays unchanged. On a duplicate key insert
// keeps the first map's entry.
std::map<int, int> joined(std::map<int, int> a, const std::map<int, int> &b) {
  a.insert(b.begin(), b.end());
  return a;
}

void rslvSet(int code, const char *text) { rslv_ErrSet(code, text); }
void decSetCode(int code, const char *text) { dec_ErrSet(code, text); }
void stmtSetCode(int code, const char *text) { stmt_ErrSet(code, text); }

TEST_F(ErrorStates, EveryCodeFrom95To210IsRenumberedAndClearedWhereItCameFrom) {
  const TakeOver maps[] = {
      {"exp_RslvErrTake", rslvSet, exp_RslvErrTake, rslvErrCode,
       joined(same({101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120, 128,
                    129, 130}),
              {{116, 133}, {133, 157}, {134, 158}, {135, 159}, {137, 100}, {139, 175}}),
       187},
      {"exp_DecErrTake", decSetCode, exp_DecErrTake, decErrCode,
       {{101, 110}, {102, 113}, {103, 105}, {105, 143}, {107, 115}, {110, 123}, {111, 170}, {112, 133},
        {113, 102}, {114, 169}, {115, 120}, {116, 107}, {117, 112}, {118, 128}, {119, 119}, {120, 108},
        {122, 114}, {124, 118}, {125, 111}, {126, 129}, {127, 106}, {128, 104}, {129, 101}, {130, 103},
        {131, 133}, {132, 109}, {133, 130}, {134, 157}, {135, 158}, {136, 159}, {137, 100}, {138, 175}},
       187},
      {"exp_StmtErrTake", stmtSetCode, exp_StmtErrTake, stmtErrCode,
       {{100, 124}, {101, 154}, {102, 103}, {103, 155}, {104, 100}, {105, 105}, {106, 101}, {107, 153},
        {108, 132}, {109, 137}, {110, 157}, {111, 158}, {112, 133}, {113, 166}},
       187},
      {"stmt_RslvErrTake", rslvSet, stmt_RslvErrTake, rslvErrCode,
       {{103, 102}, {105, 105}, {116, 112}, {131, 107}, {133, 110}, {134, 111}},
       106},
      {"dec_RslvErrTake", rslvSet, dec_RslvErrTake, rslvErrCode,
       {{101, 129}, {102, 113}, {103, 130}, {104, 128}, {105, 103}, {106, 127}, {107, 116}, {108, 120},
        {109, 132}, {110, 101}, {111, 125}, {112, 117}, {113, 102}, {114, 122}, {115, 107}, {116, 112},
        {118, 124}, {119, 119}, {120, 115}, {128, 118}, {129, 126}, {130, 133}, {133, 134}, {134, 135},
        {135, 136}, {137, 137}, {139, 138}},
       139},
  };
  for (const TakeOver &m : maps) {
    // The range passes both ends of the tables, whose keys run from 100 to 139, so the fallback is
    // tried below, between and above them. In the first table 116 becomes 133, while the unlisted
    // 136 becomes 187.
    for (int code = 95; code <= 210; code++) {
      // Each code gets its own text, so one left over from the previous round would be noticed.
      const std::string given = "t" + std::to_string(code);
      m.set(code, given.c_str());
      const auto found = m.map.find(code);
      const int expected = found == m.map.end() ? m.fallback : found->second;
      EXPECT_EQ(m.take(), expected) << m.name << " " << code;
      EXPECT_EQ(m.other(), 0) << m.name << " " << code;
      // The taking module is told from the row's name, and any other name is read as exp. A row
      // for a further module needs its own case here and in the two getters below.
      const bool toStmt = std::string(m.name) == "stmt_RslvErrTake";
      const bool toDec = std::string(m.name) == "dec_RslvErrTake";
      const int now = toStmt ? stmtErrCode() : toDec ? decErrCode() : expErrCode();
      const std::string text = toStmt ? stmtErrText() : toDec ? decErrText() : expErrText();
      EXPECT_EQ(now, expected) << m.name << " " << code;
      // Outside its table the dec module takes its internal failure without the resolver's text.
      EXPECT_EQ(text, toDec && found == m.map.end() ? "" : given) << m.name << " " << code;
    }
  }
}

// Checks that the tables agree with each other. Resolver code 133 becomes 134 in dec and then 157
// in exp, as it does directly. An unlisted 95 becomes 139 in dec, which exp does not list either,
// so both ways end at 187.
TEST_F(ErrorStates, ThroughDecAResolverErrorEndsAsTheDirectTakeOverGivesIt) {
  for (int code = 95; code <= 210; code++) {
    rslv_ErrSet(code, "n");
    const int direct = exp_RslvErrTake();
    // The first take-over cleared the resolver's error, so it must be set again before the second
    // route.
    rslv_ErrSet(code, "n");
    dec_RslvErrTake();
    EXPECT_EQ(exp_DecErrTake(), direct) << code;
  }
}

}  // namespace
