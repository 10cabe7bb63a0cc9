// The Ada scanner: tokens with their codes, texts, positions and contexts, the
// kinds of lines it reports, the comments it hands over, its notes and error
// reports, and suspended files. The counters and comment hooks are recording
// doubles defined here, so the scanner's calls reach them.
#include "ada/front/scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/scanner_tokens.h"
#include "base/mem.h"

namespace {

// One call of a hook by the scanner. The column is filled only for comment texts, and declClear
// carries no position at all.
struct Event {
  std::string what;
  uint32_t line;
  uint32_t column;
  bool operator==(const Event &) const = default;
};
std::vector<Event> events;

struct Message {
  int code;
  int line;
  std::string text;
  bool operator==(const Message &) const = default;
};
std::vector<Message> messages;

// Keeps the code, the line and the text, with an empty text for null. The file name and the float
// are not checked.
void record(int code, const char *, int line, float, const char *text) {
  messages.push_back({code, line, text ? text : ""});
}

}  // namespace

// ---- recording doubles of the line counters and the comment hooks ----
void cntLineBlank() { events.push_back({"blank", lexLine(), 0}); }
// This hook gets no line, so the scanner's own line is read during the call. The expected events
// thus also check that the hook runs before the line number moves on.
void cntLineComment() { events.push_back({"comment", lexLine(), 0}); }
void cntLineCode(uint32_t line) { events.push_back({"code", line, 0}); }
void cntLineCodeComment(uint32_t line) { events.push_back({"code+comment", line, 0}); }
// The text belongs to the hook, so it is copied into the event and then freed.
void cmmtParse(char *text, unsigned line, unsigned column) {
  events.push_back({"cmmt " + std::string(text), line, column});
  memFree(text, "test");
}
void cmmtDeclClear() { events.push_back({"declClear", 0, 0}); }
// The rest of both hook interfaces is empty but has to be defined. Otherwise the linker would need
// the real modules, whose definitions would clash with the recording ones above.
void cmmtInit() {}
void cmmtDeclStart() {}
void cmmtDeclNew() {}
void cmmtDeclContext() {}
void cmmtDeclClearAll() {}
void cmmtReinit() {}
void cmmtFinish() {}
void cntInit(CntEndHook) {}
void cntFinish() {}
void cntFileStart() {}
void cnt_EndFile(ASYMHandle, uint32_t) {}
void cnt_EndPu() {}
void cntOptCountForLoops(int) {}
void cntOptCountConditions(int) {}
void cntOptCountExcpHandlers(int) {}
int cntRecordCount() { return 0; }
void cntCommentLine() {}
void cntCommentLineMoved() {}
void cntUnitPending() {}
void cntUnitStart(int) {}
void cntUnitName(ASYMHandle) {}
void cntUnitMerge() {}
void cntExecBegin(uint32_t) {}
void cntExecEnd() {}
void cntBlockEnd() {}
void cntInitPart() {}
void cntStatement(int) {}
void cntIf() {}
void cntElsif() {}
void cntIfEnd() {}
void cntCase() {}
void cntCaseAlternative() {}
void cntCaseEnd() {}
void cntLoop() {}
void cntWhileLoop() {}
void cntForLoop() {}
void cntLoopEnd() {}
void cntExitWhen() {}
void cntBlock() {}
void cntBlockNestEnd() {}
void cntSelect() {}
void cntSelectOr() {}
void cntSelectElse() {}
void cntThenAbort() {}
void cntSelectEnd() {}
void cntAcceptDo() {}
void cntAcceptEnd() {}
void cntLogicalOp() {}
void cntShortCircuit() {}
void cntHandler() {}

namespace {

// The defaults let a case give only a code, as in {318}, or a code and a text. Positions left out
// compare as 0.
struct Tok {
  int code;
  std::string text = "";  // text tokens only
  uint32_t line = 0;
  uint32_t column = 0;
  bool operator==(const Tok &) const = default;
};

// Writes tokens as one line, such as: 284 "X"; 347; so that a failure is readable. Positions are
// left out.
std::string show(const std::vector<Tok> &tokens) {
  std::string s;
  for (const Tok &t : tokens) s += std::to_string(t.code) + (t.text.empty() ? "" : " \"" + t.text + "\"") + "; ";
  return s;
}

FILE *fileOf(const std::string &text) {
  FILE *file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

// Every token of the text up to the end (0 not included); positions kept when asked.
std::vector<Tok> scan(const std::string &text, int ada95 = 1, bool positions = false) {
  lexInit(ada95);
  // The input is handed over as an open stream, rewound to its start by fileOf; lexInputClose ends
  // its use below.
  lexSetInput(fileOf(text), 1);
  std::vector<Tok> tokens;
  for (int code; (code = yylex()) != 0;) {
    Tok t{code, ""};
    const AdaToken *entry = adaTokenOf(code);
    // Only text tokens have a string in yylval, and the caller has to free it. The token table
    // tells which codes these are.
    if (entry->form == ADA_VALUE_TEXT) {
      t.text = yylval.text;
      memFree(yylval.text, "test");
    }
    // Tokens without a value have no position either, so they keep 0 and 0 rather than what an
    // earlier token left in yylval.
    if (positions && entry->form != ADA_VALUE_NONE) {
      t.line = yylval.line;
      t.column = yylval.column;
    }
    tokens.push_back(t);
    // Ends a scan that never reaches 0, so that the test fails instead of hanging. A text for this
    // helper must stay below 1,000 tokens.
    if (tokens.size() > 1000) break;
  }
  lexInputClose();
  return tokens;
}

class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    messages.clear();
    qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  }
  // The callback and the stack of suspended files belong to the whole process and would otherwise
  // reach the next test.
  void TearDown() override {
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    lexFileStackDestroy();
  }
};

// First in the file: the history counts the tokens of the whole process.
TEST_F(Scanner, TokenTwoBackIsZeroUntilThreeTokens) {
  lexInit(1);
  lexSetInput(fileOf("A ( B"), 1);
  EXPECT_EQ(yylex(), 284);
  memFree(yylval.text, "test");
  EXPECT_EQ(lexTokenTwoBack(), 0);
  EXPECT_EQ(yylex(), 40);
  EXPECT_EQ(lexTokenTwoBack(), 0);
  EXPECT_EQ(yylex(), 284);
  memFree(yylval.text, "test");
  // With A, the parenthesis and B read, the token two back is A. After the first two tokens there
  // was nothing that far back, hence the zeros.
  EXPECT_EQ(lexTokenTwoBack(), 284);
  lexInputClose();
  scan("begin ( end");
  // Three more tokens have been read, so the one two back from "end" is "begin", whatever was read
  // before.
  EXPECT_EQ(lexTokenTwoBack(), 318);
}

TEST_F(Scanner, Tokens) {
  struct Case {
    int ada95;
    const char *text;
    std::vector<Tok> tokens;
    // In these cases the context is NAME after an identifier, a closing parenthesis or "all", and
    // OPERAND after other reserved words, literals, operators and the semicolon.
    int context;  // after the last token
  };
  const int N = ADA_CONTEXT_NAME, O = ADA_CONTEXT_OPERAND;
  // Some cases turn on small differences. An apostrophe after a name is 345 before an attribute
  // name but 39 before a parenthesis, and after a comma or an opening parenthesis it starts a
  // character literal. The two marks of a based number must be the same, so 16:FF# falls apart
  // into 16, the colon and FF. A line starting with # in column 1 is skipped whole, while the same
  // text after blanks gives tokens. Words such as "tagged" are plain names in Ada 83.
  const std::vector<Case> cases = {
      {1, "Begin", {{318}}, O},
      {1, "BEGIN", {{318}}, O},
      {1, "begin", {{318}}, O},
      {1, "And", {{292, "And"}}, O},
      {0, "tagged", {{284, "tagged"}}, N},
      {0, "tagged'First", {{284, "tagged"}, {345}, {284, "First"}}, N},
      {1, "tagged", {{313, "tagged"}}, O},
      {0, "protected abstract aliased requeue", {{284, "protected"}, {284, "abstract"}, {284, "aliased"}, {284, "requeue"}}, N},
      {1, "protected abstract aliased requeue", {{273}, {288, "abstract"}, {291, "aliased"}, {336}}, O},
      {0, "until", {{341}}, O},
      {1, "until", {{341}}, O},
      {1, "abort", {{315}}, O},
      {1, "abort_x abort1", {{284, "abort_x"}, {284, "abort1"}}, N},
      {1, "all", {{290, "all"}}, N},
      {1, "X'First", {{284, "X"}, {345}, {284, "First"}}, N},
      {1, "X' First", {{284, "X"}, {345}, {284, "First"}}, N},
      {1, "X'\n  -- c\nFirst", {{284, "X"}, {345}, {284, "First"}}, N},
      {1, "T'(1)", {{284, "T"}, {39}, {40}, {283, "1"}, {41}}, N},
      {1, "(X, 'a')", {{40}, {284, "X"}, {44}, {286, "'a'"}, {41}}, N},
      {1, "Character'(';')", {{284, "Character"}, {39}, {40}, {286, "';'"}, {41}}, N},
      {1, "( ''''", {{40}, {286, "'''"}}, O},
      {1, "1..10", {{283, "1"}, {346}, {283, "10"}}, O},
      {1, "16#FF#", {{283, "16#FF#"}}, O},
      {1, "16:FF:", {{283, "16:FF:"}}, O},
      {1, "16:FF#", {{283, "16"}, {58}, {284, "FF"}}, N},
      {1, "12abc", {{283, "12"}, {284, "abc"}}, N},
      {1, "1_000.5E-3", {{283, "1_000.5E-3"}}, O},
      {1, "2#1010_1010#", {{283, "2#1010_1010#"}}, O},
      {1, "16#F.F#E2", {{283, "16#F.F#E2"}}, O},
      {1, "1E_", {{283, "1E_"}}, O},
      {1, "%abc%", {{285, "%abc%"}}, O},
      {1, "%a%%b%", {{285, "%a%%b%"}}, O},
      {1, "%a% & %b%", {{285, "%a%"}, {293, "&"}, {285, "%b%"}}, O},
      {1, "%a\"b%", {{284, "a"}, {284, "b"}}, N},
      {1, "\"a\"\"b\" & \"", {{285, "\"a\"\"b\""}, {293, "&"}}, O},
      {1, "[statement][declaration]", {}, O},
      {1, "!", {{124}}, O},
      {1, "a | b", {{284, "a"}, {124}, {284, "b"}}, N},
      {1, "  #if X", {{331}, {284, "X"}}, N},
      {1, "#if X", {}, N},
      {1, "\x01 skipped\nX", {{284, "X"}}, N},
      {1, "", {}, N},
      {1, "end P;", {{324}, {284, "P"}, {344}}, O},
      {1, "=> .. ** := /= >= <= << >> <>",
       {{317}, {346}, {298, "**"}, {347}, {303, "/="}, {308, ">="}, {310, "<="}, {348}, {349}, {319}}, O},
      {1, "& ( ) * + , - . / : ; < = >",
       {{293, "&"}, {40}, {41}, {301, "*"}, {306, "+"}, {44}, {300, "-"}, {46}, {294, "/"}, {58}, {344},
        {309, "<"}, {297, "="}, {307, ">"}},
       O},
      {1, "A := B--C", {{284, "A"}, {347}, {284, "B"}}, N},
      {1, "\xC4hnlich_\xE9t\xE9", {{284, "\xC4hnlich_\xE9t\xE9"}}, N},
  };
  for (const Case &c : cases) {
    const std::vector<Tok> got = scan(c.text, c.ada95);
    // The strings are compared rather than the vectors, so a failure shows both token rows in
    // full.
    EXPECT_EQ(show(got), show(c.tokens)) << c.text;
    // A case without tokens has no last token whose context could be checked.
    if (!c.tokens.empty()) {
      EXPECT_EQ(lexContext(), c.context) << c.text;
    }
  }
}

TEST_F(Scanner, AfterAnEndTheScannerStaysAtTheEnd) {
  lexInit(1);
  lexSetInput(fileOf("end P;"), 1);
  EXPECT_EQ(yylex(), 324);
  EXPECT_EQ(yylex(), 284);
  memFree(yylval.text, "test");
  EXPECT_EQ(yylex(), 344);
  EXPECT_EQ(yylex(), 0);
  // Asking again after the end must give 0 again, as a parser may read past the end once more. A
  // new lexInit and input then start afresh, even with an empty file.
  EXPECT_EQ(yylex(), 0);
  lexInputClose();
  lexInit(1);
  lexSetInput(fileOf(""), 1);
  EXPECT_EQ(yylex(), 0);
  lexInputClose();
}

TEST_F(Scanner, Positions) {
  const std::vector<Tok> got = scan("X\n\tA\tB := 1;\n  begin\n\t \t\"s\"", 1, true);
  const std::vector<Tok> expected = {{284, "X", 1, 1},   {284, "A", 2, 9},  {284, "B", 2, 17}, {347, "", 0, 0},
                                     {283, "1", 2, 22},  {344, "", 2, 23}, {318, "", 3, 3},   {285, "\"s\"", 4, 17}};
  EXPECT_EQ(got, expected);
}

const char *kFixture =
    "\n"                  // 1 blank
    "-- comment\n"        // 2 comment
    "X := 1;\n"           // 3 code
    "A := B--C\n"         // 4 code and comment
    "#if X\n"             // 5 a skipped line counts as code
    "   \t \r\n"          // 6 blanks and CR LF
    "-- cut\fY;\n"        // 7 a comment cut by a form feed, then code
    "-- last";            // 8 a comment without a line feed

// Scans the fixture and gives its events, with the tokens in *tokens. With windows set, the line
// feeds become CR LF first.
std::vector<Event> fixtureEvents(bool windows, std::vector<Tok> *tokens) {
  std::string text = kFixture;
  if (windows) {
    std::string crlf;
    for (size_t i = 0; i < text.size(); i++) {
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf += '\r';
      crlf += text[i];
    }
    text = crlf;
  }
  events.clear();
  *tokens = scan(text);
  return events;
}

TEST_F(Scanner, LineKindsAndComments) {
  std::vector<Tok> tokens;
  const std::vector<Event> got = fixtureEvents(false, &tokens);
  const std::vector<Event> expected = {
      {"blank", 1, 0},        {"comment", 2, 0},  {"cmmt -- comment\n", 2, 1}, {"code", 3, 0},
      {"code+comment", 4, 0}, {"cmmt --C\n", 4, 7}, {"code", 5, 0},          {"blank", 6, 0},
      {"comment", 7, 0},      {"cmmt -- cut", 7, 1}, {"code", 7, 0},        {"comment", 8, 0},
      {"cmmt -- last", 8, 1}, {"declClear", 0, 0}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(show(tokens), "284 \"X\"; 347; 283 \"1\"; 344; 284 \"A\"; 347; 284 \"B\"; 284 \"Y\"; 344; ");
}

TEST_F(Scanner, CrLfFileGivesTheSameTokensAndLineKinds) {
  std::vector<Tok> lf, crlf;
  std::vector<Event> plain = fixtureEvents(false, &lf), windows = fixtureEvents(true, &crlf);
  EXPECT_EQ(show(crlf), show(lf));
  // Comment texts can include the line end and so may differ between the two files, which is why
  // they are dropped here. The "comment" line events stay, as they do not start with "cmmt".
  auto kinds = [](const std::vector<Event> &all) {
    std::vector<Event> k;
    for (const Event &e : all)
      if (e.what.rfind("cmmt", 0) != 0) k.push_back(e);
    return k;
  };
  EXPECT_EQ(kinds(windows), kinds(plain));
}

TEST_F(Scanner, LastCodeLineWithoutLineFeedIsNotCounted) {
  std::vector<Tok> tokens = scan("X;\nY;");
  EXPECT_EQ(events, (std::vector<Event>{{"code", 1, 0}, {"declClear", 0, 0}}));
}

TEST_F(Scanner, ProcessingEveryHundredLines) {
  std::string text;
  for (int i = 0; i < 250; i++) text += "X;\n";
  scan(text);
  // The 250 line feeds take the line number from 1 to 251, passing 100 and 200 on the way. The
  // text has 500 tokens, which stays below the limit in scan().
  EXPECT_EQ(messages, (std::vector<Message>{{QORADA_MSG_INFO, 100, "Processing"}, {QORADA_MSG_INFO, 200, "Processing"}}));
  EXPECT_EQ(lexLine(), 251u);
}

TEST_F(Scanner, ErrorReportNamesTheCurrentToken) {
  lexInit(1);
  lexSetInput(fileOf("\n\nFoo"), 1);
  ASSERT_EQ(yylex(), 284);
  // The text is freed before the error is reported, so lexError has to name the token from the
  // scanner's own copy and not from yylval.
  memFree(yylval.text, "test");
  lexError("syntax error");
  const std::string longName(3000, 'L');
  lexSetInput(fileOf(longName), 1);
  ASSERT_EQ(yylex(), 284);
  memFree(yylval.text, "test");
  lexError("syntax error");
  lexInputClose();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], (Message{QORADA_MSG_ERROR, 3, "syntax error - at token Foo"}));
  // The fixed words take 24 characters, so the full report would have 3,024. It is cut to 1,997,
  // which leaves 1,973 letters of the name.
  EXPECT_EQ(messages[1].text.size(), 1997u);
  EXPECT_EQ(messages[1].text.substr(0, 25), "syntax error - at token L");
}

// A file suspended in the middle of its reading resumes at its token and line.
TEST_F(Scanner, SuspendedFileResumesWhereItStopped) {
  // The hook is a plain function without captures, so its count has to be static. It is set to 0
  // separately because a static is initialised only once, even if the test is repeated.
  static int wraps;
  wraps = 0;
  // Called when an input runs out. It returns 1 when nothing is suspended, which ends the scan,
  // and 0 after lexFilePop has brought back the suspended file, so that yylex reads on there.
  lexWrapHookSet([]() -> int {
    wraps++;
    if (lexFileStackEmpty()) return 1;
    char *name = nullptr;
    ASYMHandle handle{};
    SymTable *generics = nullptr;
    lexFilePop(&name, &handle, &generics);
    EXPECT_STREQ(name, "a.adb");
    // The handle is only a marker that must come back unchanged; it is never followed.
    EXPECT_EQ(handle.table, reinterpret_cast<void *>(0x1));
    // The name pushed below comes back to the hook, which has to free it.
    memFree(name, "test");
    return 0;
  });
  lexInit(1);
  lexSetInput(fileOf("A1\nA2 A3\nA4"), 1);
  std::vector<std::string> read;
  // Reads one token and notes it as text@line. It takes yylval.text without asking the token
  // table, so the inputs may hold only names.
  auto next = [&]() {
    const int code = yylex();
    if (code == 0) return false;
    read.push_back(std::string(yylval.text) + "@" + std::to_string(lexLine()));
    memFree(yylval.text, "test");
    return true;
  };
  next();
  next();  // A2, line 2
  lexFilePush(memString("a.adb", "test"), ASYMHandle{reinterpret_cast<SymdbTable *>(0x1), nullptr, nullptr}, nullptr,
              fileOf("B1\nB2"));
  lexResetPosition();
  EXPECT_EQ(lexFileStackEmpty(), 0);
  while (next()) {
  }
  // The hook is shared by the whole process, so it is removed before later scans reach their end.
  lexWrapHookSet(nullptr);
  lexInputClose();
  EXPECT_EQ(read, (std::vector<std::string>{"A1@1", "A2@2", "B1@1", "B2@2", "A3@2", "A4@3"}));
  // The first call comes at the end of the B file and resumes the A file; the second comes at the
  // end of the A file and finds the stack empty.
  EXPECT_EQ(wraps, 2);
  EXPECT_EQ(lexFileStackEmpty(), 1);
}

}  // namespace
