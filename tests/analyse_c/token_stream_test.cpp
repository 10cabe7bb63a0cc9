// The token stream over texts read by the real preprocessor and lexer, and
// names built of tokens.
#include "analyse_c/parse/token_stream.h"

#include <gtest/gtest.h>

#include "analyse_c/parse/id_name.h"
#include "analyse_c/parse/token_tables.h"
#include "base/mem.h"
#include "tests/analyse_c/front_end_fixture.h"

namespace {

class TokenStream : public FrontEnd {
 protected:
  // The text is closed before the base fixture tears down what the stream reads from.
  void TearDown() override {
    close();
    FrontEnd::TearDown();
  }
  // The stream over a main file; the fixture closes it.
  void start(const std::string &text, int language = 1) {
    // The stream is worked by free functions on shared state, so what an earlier text left is
    // dropped before a new one is opened.
    sReset();
    ASSERT_TRUE(open(text, language));
  }
  // Joins the current token and all that follow with single blanks. It uses up the stream, which
  // then stands at the end with code 0.
  std::string rest() {
    std::string all = sTokenText();
    while (sNext() != 0) all += std::string(" ") + sTokenText();
    return all;
  }
  // What sReset prints of the nodes it frees.
  static std::string freedNodes() {
    // The switch is on only around this one reset, so that other resets print nothing into a
    // captured output.
    debugSet("scan:free");
    testing::internal::CaptureStdout();
    sReset();
    std::string out = testing::internal::GetCapturedStdout();
    debugSet("scan:free=off");
    return out;
  }
};

TEST_F(TokenStream, TextsCodesAndLookAhead) {
  start("int x = 42 + y;");
  // The codes met here are 56 for int, 53 for a name, 37 for the equals sign and 57 for a number.
  EXPECT_EQ(sTokenCode(), 56);
  EXPECT_STREQ(sTokenText(), "int");
  EXPECT_EQ(sTokenLiteral(), nullptr);
  // Counting starts at the current token, so sPeek2 is the one after it and sPeek3 the next.
  // Neither moves the stream: sNext still arrives at x.
  EXPECT_EQ(sPeek2(), 53);
  EXPECT_EQ(sPeek3(), 37);
  EXPECT_EQ(sNext(), 53);
  EXPECT_STREQ(sTokenLiteral(), "x");
  EXPECT_EQ(sTokenLine(), 1);
  // Columns count from 0 and lines from 1: x follows the four characters of "int ".
  EXPECT_EQ(sTokenColumn(), 4);
  // Passes the equals sign and returns the code of 42.
  EXPECT_EQ(sNextTwice(), 57);
  EXPECT_STREQ(sTokenText(), "42");
  sSkip();
  EXPECT_EQ(rest(), "+ y ;");
  EXPECT_EQ(sTokenCode(), 0);
  EXPECT_EQ(sNext(), 0);  // stays at the end
  EXPECT_STREQ(sCodeText(90), ";");
}

TEST_F(TokenStream, StallGuardSkipsAfterOneHundredLooks) {
  start("a b");
  // These 99 looks and the one below make 100 without an advance, which the guard still allows.
  // Reading the text does not count as a look.
  for (int i = 0; i < 99; i++) sTokenCode();
  EXPECT_EQ(sTokenCode(), 53);
  EXPECT_STREQ(sTokenText(), "a");
  debugSet("scan:reject");
  testing::internal::CaptureStdout();
  sTokenCode();  // the 101st
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("scan:reject=off");
  EXPECT_NE(out.find("'a'  F='"), std::string::npos) << out;
  EXPECT_NE(out.find("REJECT"), std::string::npos);
  EXPECT_STREQ(sTokenText(), "b");
}

TEST_F(TokenStream, PopReturnsToTheMarkWithoutScanningAgain) {
  start("a b c d e");
  sPush();
  std::vector<unsigned> first, again;
  for (int i = 0; i < 3; i++) {
    first.push_back(sTokenSerial());
    sNext();
  }
  // The lexer's own serial must not move during the replay, which proves that the tokens come from
  // kept nodes.
  unsigned scanned = lexSerial();
  sPop();
  for (int i = 0; i < 3; i++) {
    again.push_back(sTokenSerial());
    sNext();
  }
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, (std::vector<unsigned>{1, 2, 3}));
  EXPECT_EQ(lexSerial(), scanned);
  EXPECT_EQ(rest(), "d e");
}

TEST_F(TokenStream, PopIgnoreRecyclesTheMarkedNode) {
  start("a b c d e f g h");
  sPush();
  sNext();
  // Drops the mark but keeps the position, so the stream stays at b instead of going back to a.
  sPopIgnore();
  EXPECT_STREQ(sTokenText(), "b");
  EXPECT_EQ(rest(), "b c d e f g h");
  EXPECT_EQ(freedNodes(), "Scan: free nodes = 5\n");
}

TEST_F(TokenStream, CaptureAndSplice) {
  start("a b c d e");
  sNext();
  EXPECT_EQ(sCapture(), nullptr);  // no mark: nothing changes
  EXPECT_STREQ(sTokenText(), "b");
  sPush();
  sNext();
  sNext();
  // The run goes from the mark to the current token, both included: b, c, d. The stream itself
  // does not move.
  sStream *run = sCapture();
  ASSERT_NE(run, nullptr);
  EXPECT_STREQ(run->first->text, "b");
  EXPECT_STREQ(run->last->text, "d");
  EXPECT_STREQ(sTokenText(), "d");
  sNext();
  // The run goes in before the current token e, and its first token becomes current with the
  // serial it had, 2.
  sStreamInsert(run);
  EXPECT_EQ(sTokenSerial(), 2u);
  EXPECT_EQ(rest(), "b c d e");
}

TEST_F(TokenStream, SpliceAfterAMarkKeepsTheMarkedRun) {
  start("a b c d");
  sPush();
  sNext();
  sPush();
  sNext();
  // Takes the inner mark with it, so the sPop below returns to the outer one.
  sStream *run = sCapture();  // "b c"; the mark at "a" stays
  sNext();
  sStreamInsert(run);
  EXPECT_STREQ(sTokenText(), "b");
  // Back at a, the stream replays the marked a b c and then the inserted b c before d.
  sPop();
  EXPECT_EQ(rest(), "a b c b c d");
}

TEST_F(TokenStream, PassedSplicedCopiesAreFreedNotRecycled) {
  start("a b c d e f g h");
  sPush();
  sNext();
  sStream *run = sCapture();  // "a b", as a member body cut out of its class
  // Moves from b past c to d, which is why c is absent from the rest.
  sNextTwice();
  sStreamInsert(run);  // spliced back at the end of the class
  EXPECT_EQ(rest(), "a b d e f g h");
  // The same count as for a text without splices: passed copies do not swell the pool of free
  // nodes.
  EXPECT_EQ(freedNodes(), "Scan: free nodes = 5\n");
}

TEST_F(TokenStream, ResetRepairsUnbalancedMarks) {
  start("a b c");
  sPush();
  sNext();
  sPush();
  sNext();
  debugSet("scan:balance");
  testing::internal::CaptureStdout();
  sReset();
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("scan:balance=off");
  EXPECT_EQ(out, "Scan: Unbalanced\n");
  // A second reset finds the usual five nodes, so the two open marks lost none and left none over.
  EXPECT_EQ(freedNodes(), "Scan: free nodes = 5\n");
}

TEST_F(TokenStream, LongFileWithoutMarksKeepsFewNodes) {
  // Lines have at most 25 characters and five tokens, so one mebibyte gives over 200000 tokens,
  // well above the bound checked below.
  std::string text;
  while (text.size() < (1u << 20)) text += "int name_" + std::to_string(text.size()) + " = \"s\" ;\n";
  start(text);
  // Starts at 1 because the first token is already current after start.
  int tokens = 1;
  while (sNext() != 0) tokens++;
  EXPECT_GT(tokens, 100000);
  EXPECT_EQ(freedNodes(), "Scan: free nodes = 5\n");
}

// --- names ---

struct Part {
  // Null where the code alone gives the spelling, as 21 does for the double colon.
  const char *text;
  int code;
};

Id build(std::initializer_list<Part> parts) {
  Id name = nullptr;
  for (const Part &p : parts) name = id_Alloc(p.text, p.code, 1, 0, nullptr, name);
  return name;
}

std::string textOf(Id name) {
  char *text = idText(name);
  std::string shownText = shown(text);
  // The caller owns what idText returns and frees it under the same tag, after shown has made its
  // copy.
  memFree(text, "idText");
  return shownText;
}

TEST(IdName, Texts) {
  struct Case {
    std::initializer_list<Part> parts;
    const char *text;
  };
  // The cases fix where blanks go: between two words, but not around the double colon in A::B.
  // After operator a symbol follows directly, while a type, new or a leading double colon gets a
  // blank. A part with neither text nor code adds nothing, and runs of blanks shrink to one.
  const Case cases[] = {
      {{{"A", 53}, {nullptr, 21}, {"B", 53}}, "A::B"},
      {{{nullptr, 106}, {"X", 53}}, "~X"},
      {{{nullptr, 74}, {nullptr, 65}, {nullptr, 88}}, "operator()"},
      {{{"a", 53}, {nullptr, 66}, {"10", 57}, {nullptr, 89}}, "a [10]"},
      {{{nullptr, 74}, {"T", 53}}, "operator T"},
      {{{nullptr, 114}, {nullptr, 64}}, "unsigned long"},
      {{{nullptr, 74}, {nullptr, 77}}, "operator+"},
      {{{nullptr, 74}, {nullptr, 66}, {nullptr, 89}}, "operator[]"},
      {{{nullptr, 74}, {nullptr, 72}}, "operator new"},
      {{{nullptr, 74}, {nullptr, 21}, {"T", 53}}, "operator ::T"},
      {{{nullptr, 56}, {nullptr, 96}, {nullptr, 0}, {"p", 53}}, "int *p"},
      {{{"a  b", 53}, {"c", 53}}, "a b c"},
      {{{"x", 53}, {"", 53}, {"y", 53}}, "x y"},  // an empty text leaves one blank
      {{{"a ", 53}, {"b", 53}}, "a b"},
  };
  for (const Case &c : cases) {
    Id name = build(c.parts);
    EXPECT_EQ(textOf(name), shown(c.text));
    idFree(&name);
    EXPECT_EQ(name, nullptr);
  }
}

TEST(IdName, EmptyNames) {
  Id none = nullptr;
  EXPECT_TRUE(idIsEmpty(none));
  EXPECT_EQ(idText(none), nullptr);
  Id one = id_Alloc(nullptr, 0, 3, 4, nullptr, nullptr);
  EXPECT_TRUE(idIsEmpty(one));
  EXPECT_EQ(textOf(one), "null");
  // Two blank parts no longer count as an empty name, though they still give no text. The copy
  // keeps one and two separate, so both can be freed.
  Id two = id_Alloc(nullptr, 0, 5, 6, nullptr, idCopy(one));
  EXPECT_FALSE(idIsEmpty(two));
  EXPECT_EQ(textOf(two), "null");
  // A name's position is that of its first part, 3 and 4, not that of the part added last.
  EXPECT_EQ(idLine(two), 3);
  EXPECT_EQ(idColumn(two), 4);
  Id name = build({{"n", 53}});
  // An empty name sorts before any other, and two empty names are equal.
  EXPECT_LT(idCompare(none, name), 0);
  EXPECT_GT(idCompare(name, none), 0);
  EXPECT_EQ(idCompare(none, nullptr), 0);
  idFree(&one);
  idFree(&two);
  idFree(&name);
}

TEST(IdName, BuildingJoiningAndRemoving) {
  Id name = idAppendText("b", nullptr);
  name = idPrependCode(21, name);
  name = idPrependText("a", name);
  name = idAppendCode(98, name);
  EXPECT_EQ(textOf(name), "\"a::b static\"");
  EXPECT_TRUE(idHasStatic(name));
  EXPECT_EQ(idRemoveToken(name, 98), 1);
  EXPECT_FALSE(idHasStatic(name));
  Id other = build({{nullptr, 21}, {"c", 53}});
  // The joined name takes over the parts of both, so only joined is freed at the end.
  Id joined = idJoin(name, other);
  EXPECT_EQ(textOf(joined), "\"a::b::c\"");
  Id copy = idCopy(joined);
  EXPECT_EQ(idCompare(copy, joined), 0);
  // A name points at its last part, whose next is the first, so this removes "a".
  idRemove(copy->next);
  EXPECT_EQ(textOf(copy), "\"::b::c\"");
  EXPECT_EQ(idJoin(nullptr, copy), copy);
  idFree(&joined);
  idFree(&copy);
}

// A copy owns parts of its own, of every size, whether or not a part's text was removed.
TEST(IdName, CopiesStandAlone) {
  // With 200 and 20 characters, a short text and a part without text, the parts differ widely in
  // size.
  const std::string longText(200, 'x');
  Id name = build({{"gone", 53}, {longText.c_str(), 53}, {nullptr, 21}, {"0123456789abcdefghij", 53}});
  idRemove(name->next);
  Id copy = idCopy(name);
  // The original goes before the copy is read, so a part shared between them would be used after
  // its release.
  idFree(&name);
  EXPECT_EQ(textOf(copy), shown((longText + "::0123456789abcdefghij").c_str()));
  EXPECT_EQ(idLine(copy), 1);
  Id again = idCopy(copy);
  EXPECT_EQ(idCompare(again, copy), 0);
  idFree(&copy);
  idFree(&again);
}

TEST_F(TokenStream, NamesFromTheStream) {
  start("\n  ns :: value");
  // Appends the current token without advancing, hence the sNext between the calls.
  Id name = idAppendToken(nullptr);
  sNext();
  name = idAppendToken(name);
  sNext();
  name = idAppendToken(name);
  // Adds no text to the name, and the name's position stays that of ns.
  name = idAppendPosition(name);
  EXPECT_EQ(textOf(name), "\"ns::value\"");
  EXPECT_EQ(idLine(name), 2);
  EXPECT_EQ(idColumn(name), 2);
  EXPECT_NE(idFile(name), nullptr);
  idFree(&name);
}

}  // namespace
