// Token classifiers of Ada, C/C++ and Java, run through the source lexer over
// texts in memory: each case lists the lexemes a line gives as class and text.
#include "qdb/lex/token_classes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qdb/index/lexer.h"

namespace {

using Lexemes = std::vector<std::pair<int, std::string>>;

// Every lexeme of the text but the end of the file; inactive lines as first..last pairs.
Lexemes lex(unsigned language, const std::string &text, std::vector<std::pair<int, int>> inactive = {}) {
  SourceLexer *lexer = lexerNew("", language, 8, 0, 0, 1);
  EXPECT_NE(lexer, nullptr);
  // EXPECT_NE records a failure but doesn't leave the function, and ASSERT_NE can't be used in a
  // function that returns a value. This check is what keeps a null lexer away from the calls
  // below.
  if (!lexer) return {};
  // Line numbers count from 1 and both ends belong to the range, so {2, 2} marks just the second
  // line. The ranges are pushed before the run because they decide where a string in those lines
  // ends.
  for (auto [first, last] : inactive) lexerInactivePush(lexer, first, last);
  // Only a pointer is handed over, so the text counts up to its first NUL. A test text with a NUL
  // inside would fail the comparison with joined below.
  lexerRunText(lexer, text.c_str());
  Lexemes out;
  std::string joined;
  // Declared outside the loop so that the check after it can tell the two ways of stopping apart:
  // at LEXER_EOF, or at a null pointer because the list ran out.
  const SourceLexeme *lexeme = lexerFirst(lexer);
  for (; lexeme && lexeme->token != LEXER_EOF; lexeme = lexeme->next) {
    // The pair holds its own std::string, so the result stays usable after lexerDelete.
    out.emplace_back(lexeme->token, lexeme->text);
    joined += lexeme->text;
  }
  EXPECT_NE(lexeme, nullptr) << "the list ends with the end of the file";
  // Made on every call, so each caller also checks that no character is lost, doubled or moved,
  // even one that ignores the returned list.
  EXPECT_EQ(joined, text) << "the lexemes give back the text";
  lexerDelete(lexer);
  return out;
}

// Short names keep the expected lists below readable. The end of the file has none because lex
// leaves that lexeme out.
constexpr int Com = LEXER_COMMENT, Id = LEXER_IDENTIFIER, Kw = LEXER_KEYWORD, Lit = LEXER_LITERAL,
              Nl = LEXER_NEWLINE, Op = LEXER_OPERATOR, Pp = LEXER_PREPROCESSOR, Pu = LEXER_PUNCTUATION,
              Str = LEXER_STRING, Ws = LEXER_WHITESPACE;

// One row of the table. The name becomes part of a googletest name, so it must be unique and hold
// only letters, digits and underscores. The expected list leaves out the end of the file, as lex
// does.
struct Case {
  const char *name;
  unsigned language;
  const char *text;
  Lexemes want;
};

class Classify : public testing::TestWithParam<Case> {};

TEST_P(Classify, Lexemes) {
  const Case &c = GetParam();
  // No ranges are passed, so every row of the table is lexed as active code. Inactive lines have
  // their own tests further down.
  EXPECT_EQ(lex(c.language, c.text), c.want);
}

// The class depends on context as well as spelling. A comma is an operator in C but punctuation in
// Java and Ada. In a directive "if" is Pp, and a backslash before the LF carries the directive on:
// "#define X \\\n if" ends in a Pp, "#define X\nif" in a Kw. In Ada an apostrophe right after a
// name, a closing parenthesis or "all" is a tick, so X'First gives Id, Pu, Id, while the blank in
// X 'a' makes 'a' a string. The longest operator wins: ">>>=" is one lexeme in Java.
const Case cases[] = {
    // C and C++.
    {"WideString", QDB_CODE_C, "L\"wide\"", {{Str, "L\"wide\""}}},
    {"WideChar", QDB_CODE_CPP, "L'x'", {{Str, "L'x'"}}},
    {"IdentifierL", QDB_CODE_C, "L \"s\"", {{Id, "L"}, {Ws, " "}, {Str, "\"s\""}}},
    {"DefineError", QDB_CODE_C, "#define error 1",
     {{Pp, "#"}, {Pp, "define"}, {Ws, " "}, {Pp, "error"}, {Ws, " "}, {Lit, "1"}}},
    {"IncludeAngle", QDB_CODE_C, "#include <a.h>", {{Pp, "#"}, {Pp, "include"}, {Ws, " "}, {Str, "<a.h>"}}},
    {"IncludeQuoted", QDB_CODE_C, "#include \"sub/a.h\"", {{Pp, "#"}, {Pp, "include"}, {Ws, " "}, {Str, "\"sub/a.h\""}}},
    {"LessInIf", QDB_CODE_C, "#if a < b",
     {{Pp, "#"}, {Pp, "if"}, {Ws, " "}, {Id, "a"}, {Ws, " "}, {Op, "<"}, {Ws, " "}, {Id, "b"}}},
    {"DirectiveEndsAtLine", QDB_CODE_C, "#define X\nif",
     {{Pp, "#"}, {Pp, "define"}, {Ws, " "}, {Id, "X"}, {Nl, "\n"}, {Kw, "if"}}},
    {"BackslashNewlineInDirective", QDB_CODE_C, "#define X \\\n if",
     {{Pp, "#"}, {Pp, "define"}, {Ws, " "}, {Id, "X"}, {Ws, " "}, {Pp, "\\\n"}, {Ws, " "}, {Pp, "if"}}},
    {"BackslashNewlineOutside", QDB_CODE_C, "a \\\nb", {{Id, "a"}, {Ws, " "}, {Nl, "\\\n"}, {Id, "b"}}},
    {"StrayBackslash", QDB_CODE_C, "\\x", {{Pu, "\\"}, {Id, "x"}}},
    {"ArrowStar", QDB_CODE_CPP, "a->*b", {{Id, "a"}, {Op, "->*"}, {Id, "b"}}},
    {"ThreeCharOperators", QDB_CODE_C, "a<<=b>>=c", {{Id, "a"}, {Op, "<<="}, {Id, "b"}, {Op, ">>="}, {Id, "c"}}},
    {"Ellipsis", QDB_CODE_C, "(...)", {{Pu, "("}, {Pu, "..."}, {Pu, ")"}}},
    {"CommaDotBracketAreOperators", QDB_CODE_C, "a,b.c[0]",
     {{Id, "a"}, {Op, ","}, {Id, "b"}, {Op, "."}, {Id, "c"}, {Op, "["}, {Lit, "0"}, {Op, "]"}}},
    {"ScopeAndDotStar", QDB_CODE_CPP, "A::b.*c", {{Id, "A"}, {Op, "::"}, {Id, "b"}, {Op, ".*"}, {Id, "c"}}},
    {"PointFloat", QDB_CODE_C, ".5f", {{Lit, ".5f"}}},
    {"BinaryLiteral", QDB_CODE_C, "0b101u", {{Lit, "0b101u"}}},
    {"HexLiteral", QDB_CODE_C, "0x1Ful", {{Lit, "0x1Ful"}}},
    {"Exponent", QDB_CODE_C, "1.5e-3L+2", {{Lit, "1.5e-3L"}, {Op, "+"}, {Lit, "2"}}},
    {"DigitSuffixRun", QDB_CODE_C, "10uLb", {{Lit, "10uLb"}}},
    {"ClassInC", QDB_CODE_C, "class", {{Id, "class"}}},
    {"ClassInCpp", QDB_CODE_CPP, "class", {{Kw, "class"}}},
    {"AsmInC", QDB_CODE_C, "__asm__ _asm", {{Kw, "__asm__"}, {Ws, " "}, {Kw, "_asm"}}},
    {"KeywordCase", QDB_CODE_C, "If if", {{Id, "If"}, {Ws, " "}, {Kw, "if"}}},
    {"LineComment", QDB_CODE_C, "a // x\nb", {{Id, "a"}, {Ws, " "}, {Com, "// x"}, {Nl, "\n"}, {Id, "b"}}},
    {"LineCommentContinued", QDB_CODE_C, "// x\\\ny\nz", {{Com, "// x\\\ny"}, {Nl, "\n"}, {Id, "z"}}},
    {"BlockComment", QDB_CODE_C, "/*/ x */y", {{Com, "/*/ x */"}, {Id, "y"}}},
    {"UnterminatedComment", QDB_CODE_C, "/* x\n", {{Com, "/* x\n"}}},
    {"LineCommentContinuedTwice", QDB_CODE_C, "// a\\\n\\\nb\nc", {{Com, "// a\\\n\\\nb"}, {Nl, "\n"}, {Id, "c"}}},
    {"LineCommentBackslashAtEnd", QDB_CODE_C, "// x\\", {{Com, "// x\\"}}},
    {"LineCommentBlankContinued", QDB_CODE_C, "// x\\ \ny", {{Com, "// x\\ "}, {Nl, "\n"}, {Id, "y"}}},
    {"BlockCommentStars", QDB_CODE_C, "/* a * b **/c", {{Com, "/* a * b **/"}, {Id, "c"}}},
    {"UnterminatedCommentStar", QDB_CODE_C, "/* x *", {{Com, "/* x *"}}},
    {"StringEscapes", QDB_CODE_C, "\"a\\\"b\" 'c'", {{Str, "\"a\\\"b\""}, {Ws, " "}, {Str, "'c'"}}},
    {"ActiveStringSpansLines", QDB_CODE_C, "don't\nx'", {{Id, "don"}, {Str, "'t\nx'"}}},
    {"UnterminatedString", QDB_CODE_C, "\"abc\\", {{Str, "\"abc\\"}}},
    {"BlanksRun", QDB_CODE_C, " \t\f\vx", {{Ws, " \t\f\v"}, {Id, "x"}}},
    {"DollarIdentifier", QDB_CODE_C, "$a1", {{Id, "$a1"}}},
    {"HighBytes", QDB_CODE_C, "a\xC3\xA9", {{Id, "a"}, {Pu, "\xC3"}, {Pu, "\xA9"}}},
    {"TokenPaste", QDB_CODE_C, "#define C(a) a##b",
     {{Pp, "#"}, {Pp, "define"}, {Ws, " "}, {Id, "C"}, {Pu, "("}, {Id, "a"}, {Pu, ")"}, {Ws, " "}, {Id, "a"},
      {Pp, "#"}, {Pp, "#"}, {Id, "b"}}},
    // Java.
    {"UnsignedShiftAssign", QDB_CODE_JAVA, "x>>>=2", {{Id, "x"}, {Op, ">>>="}, {Lit, "2"}}},
    {"UnsignedShift", QDB_CODE_JAVA, "x>>>y>>=z", {{Id, "x"}, {Op, ">>>"}, {Id, "y"}, {Op, ">>="}, {Id, "z"}}},
    {"JavaPunctuation", QDB_CODE_JAVA, "a,b.c", {{Id, "a"}, {Pu, ","}, {Id, "b"}, {Pu, "."}, {Id, "c"}}},
    {"JavaNumbers", QDB_CODE_JAVA, "1.5e3d 0xFFL 7L", {{Lit, "1.5e3d"}, {Ws, " "}, {Lit, "0xFFL"}, {Ws, " "}, {Lit, "7L"}}},
    {"JavaNoUnsignedSuffix", QDB_CODE_JAVA, "7u", {{Lit, "7"}, {Id, "u"}}},
    {"JavaKeywords", QDB_CODE_JAVA, "synchronized class Foo", {{Kw, "synchronized"}, {Ws, " "}, {Kw, "class"},
                                                            {Ws, " "}, {Id, "Foo"}}},
    {"JavaNoPreprocessor", QDB_CODE_JAVA, "#if", {{Pu, "#"}, {Kw, "if"}}},
    {"JavaComments", QDB_CODE_JAVA, "/** d */// e", {{Com, "/** d */"}, {Com, "// e"}}},
    {"JavaAnnotation", QDB_CODE_JAVA, "@Override", {{Pu, "@"}, {Id, "Override"}}},
    // Ada.
    {"Attribute", QDB_CODE_ADA95, "X'First", {{Id, "X"}, {Pu, "'"}, {Id, "First"}}},
    {"CharacterLiteral", QDB_CODE_ADA95, "C := 'a';",
     {{Id, "C"}, {Ws, " "}, {Pu, ":="}, {Ws, " "}, {Str, "'a'"}, {Pu, ";"}}},
    {"TickAfterParenthesis", QDB_CODE_ADA95, "A(1)'Length",
     {{Id, "A"}, {Pu, "("}, {Lit, "1"}, {Pu, ")"}, {Pu, "'"}, {Id, "Length"}}},
    {"TickAfterAll", QDB_CODE_ADA95, "P.all'Access", {{Id, "P"}, {Pu, "."}, {Kw, "all"}, {Pu, "'"}, {Kw, "Access"}}},
    {"BlankClearsTick", QDB_CODE_ADA95, "X 'a'", {{Id, "X"}, {Ws, " "}, {Str, "'a'"}}},
    {"ApostropheLiteral", QDB_CODE_ADA83, "'''", {{Str, "'''"}}},
    {"BasedLiteral", QDB_CODE_ADA95, "16#FF_FF#", {{Lit, "16#FF_FF#"}}},
    {"BasedReal", QDB_CODE_ADA95, "2#1.1#E4", {{Lit, "2#1.1#E4"}}},
    {"RealLiteral", QDB_CODE_ADA95, "1.0E-6", {{Lit, "1.0E-6"}}},
    {"Range", QDB_CODE_ADA95, "1..10", {{Lit, "1"}, {Pu, ".."}, {Lit, "10"}}},
    {"DoubledQuote", QDB_CODE_ADA95, "\"a\"\"b\"", {{Str, "\"a\"\"b\""}}},
    {"AdaComment", QDB_CODE_ADA95, "x -- c\n", {{Id, "x"}, {Ws, " "}, {Com, "-- c"}, {Nl, "\n"}}},
    {"AdaCompound", QDB_CODE_ADA95, "a=>b/=c**d<>e",
     {{Id, "a"}, {Pu, "=>"}, {Id, "b"}, {Op, "/="}, {Id, "c"}, {Op, "**"}, {Id, "d"}, {Pu, "<>"}, {Id, "e"}}},
    {"AdaLabels", QDB_CODE_ADA95, "<<L>>", {{Pu, "<<"}, {Id, "L"}, {Pu, ">>"}}},
    {"Ada83Protected", QDB_CODE_ADA83, "protected tagged", {{Id, "protected"}, {Ws, " "}, {Id, "tagged"}}},
    {"Ada95Protected", QDB_CODE_ADA95, "protected tagged", {{Kw, "protected"}, {Ws, " "}, {Kw, "tagged"}}},
    {"AdaCase", QDB_CODE_ADA83, "BEGIN Begin", {{Kw, "BEGIN"}, {Ws, " "}, {Kw, "Begin"}}},
    {"AdaCommaBar", QDB_CODE_ADA95, "a,b|c", {{Id, "a"}, {Pu, ","}, {Id, "b"}, {Pu, "|"}, {Id, "c"}}},
};

// The generator turns a row's name into the test's suffix, as in
// Lexer/Classify.Lexemes/WideString. The plain TESTs below are in the suite Classify without that
// prefix, so a filter of Classify.* runs them but not the table.
INSTANTIATE_TEST_SUITE_P(Lexer, Classify, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(Classify, InactiveApostropheEndsAtLine) {
  const char *text = "x\ndon't\ny'z\n";
  // In inactive code the string stops before the LF.
  EXPECT_EQ(lex(QDB_CODE_C, text, {{2, 2}}),
            (Lexemes{{Id, "x"}, {Nl, "\n"}, {Id, "don"}, {Str, "'t"}, {Nl, "\n"}, {Id, "y"}, {Str, "'z\n"}}));
  // Active, it runs to the next apostrophe on the next line.
  EXPECT_EQ(lex(QDB_CODE_C, text), (Lexemes{{Id, "x"}, {Nl, "\n"}, {Id, "don"}, {Str, "'t\ny'"}, {Id, "z"}, {Nl, "\n"}}));
}

// The backslash takes the LF along as an escaped character, so the rule that stops an inactive
// string at the line's end doesn't apply. The range covers both lines, so the second half is
// inactive too and still runs to its closing apostrophe.
TEST(Classify, EscapedNewlineContinuesInactiveString) {
  EXPECT_EQ(lex(QDB_CODE_C, "'a\\\nb'", {{1, 2}}), (Lexemes{{Str, "'a\\\nb'"}}));
}

// Blanks leave the flag set, or the space after include would already turn "<a>" into an operator,
// an identifier and an operator, as happens after M.
TEST(Classify, IncludeOperandFlag) {
  // The flag is cleared by the operand, so a later '<' on the line is an operator.
  EXPECT_EQ(lex(QDB_CODE_C, "#include <a> <"),
            (Lexemes{{Pp, "#"}, {Pp, "include"}, {Ws, " "}, {Str, "<a>"}, {Ws, " "}, {Op, "<"}}));
  // An identifier on the directive line clears it as well.
  EXPECT_EQ(lex(QDB_CODE_C, "#include M <a>"),
            (Lexemes{{Pp, "#"}, {Pp, "include"}, {Ws, " "}, {Id, "M"}, {Ws, " "}, {Op, "<"}, {Id, "a"}, {Op, ">"}}));
  // An unterminated operand ends at the end of the text.
  EXPECT_EQ(lex(QDB_CODE_C, "#include <a"), (Lexemes{{Pp, "#"}, {Pp, "include"}, {Ws, " "}, {Str, "<a"}}));
}

// Uses the lexer directly because lex drops the very lexeme checked here. Empty text must still
// give a list, made up of the end of the file alone.
TEST(Classify, EveryLanguageEndsWithOneEndOfFile) {
  for (unsigned language : {QDB_CODE_ADA83, QDB_CODE_ADA95, QDB_CODE_C, QDB_CODE_CPP, QDB_CODE_JAVA}) {
    SourceLexer *lexer = lexerNew("", language, 8, 0, 0, 1);
    lexerRunText(lexer, "");
    const SourceLexeme *first = lexerFirst(lexer);
    // ASSERT leaves the test at once, since the next lines read through the pointer. The language
    // is printed to show which round of the loop failed.
    ASSERT_NE(first, nullptr) << language;
    EXPECT_EQ(first->token, LEXER_EOF);
    EXPECT_EQ(first->next, nullptr);
    lexerDelete(lexer);
  }
}

// A result of 0 with the cursor left in place means that nothing was taken. Both functions get a
// null lexer here, so a body that starts to use its lexer needs this test changed as well.
TEST(Classify, JovialAndPascalStubsDoNotMove) {
  const char *text = "begin";
  const char *cursor = text;
  EXPECT_EQ(lexerClassifyJovial(nullptr, &cursor), 0);
  EXPECT_EQ(lexerClassifyPascal(nullptr, &cursor), 0);
  EXPECT_EQ(cursor, text);
  // No lexer can be made for these two languages, so a caller has to expect null from lexerNew.
  EXPECT_EQ(lexerNew("", QDB_CODE_JOVIAL, 8, 0, 0, 1), nullptr);
  EXPECT_EQ(lexerNew("", QDB_CODE_PASCAL, 8, 0, 0, 1), nullptr);
}

// Every character ends up in a lexeme, whatever the bytes: the lexemes give the text back.
TEST(Classify, AnyBytesGiveTheTextBack) {
  // Starts at 1 because a NUL would end the text early. Where char is signed, values from 128 up
  // turn negative, so this also covers negative characters. In C the double quote, character 34,
  // opens a string that lasts until the quote in the tail, whose apostrophe then opens one that is
  // never closed.
  std::string text;
  for (int i = 1; i < 256; i++) text += char(i);
  text += "\"'/*#<";
  // The result is dropped on purpose: the comparison of joined with the text inside lex is the
  // test.
  for (unsigned language : {QDB_CODE_ADA83, QDB_CODE_C, QDB_CODE_CPP, QDB_CODE_JAVA}) lex(language, text);
}

// Adding or removing a keyword means changing the count here, and the first or last word too if
// that row changes. The rows aren't alphabetical: "class" is a Java keyword, yet that table starts
// with "do".
TEST(KeywordTables, CountsAndRows) {
  struct Table {
    LexerKeywordTable table;
    int count;
    const char *first, *last;
  };
  // The C++ and Ada 95 tables hold just what those languages add to C and Ada 83. Ada 95 thus
  // draws on 63 + 6 = 69 rows.
  const Table tables[] = {
      {LEXER_TABLE_DIRECTIVE, 12, "if", "include"},  {LEXER_TABLE_C, 34, "do", "volatile"},
      {LEXER_TABLE_CPP, 29, "new", "reinterpret_cast"}, {LEXER_TABLE_C_ASM, 3, "_asm", "__asm__"},
      {LEXER_TABLE_JAVA, 51, "do", "synchronized"},  {LEXER_TABLE_ADA83, 63, "at", "terminate"},
      {LEXER_TABLE_ADA95, 6, "until", "protected"},
  };
  for (const Table &t : tables) {
    const char *const *words = nullptr;
    // ASSERT, because the count is used as an index below and a wrong one could read outside the
    // table.
    ASSERT_EQ(lexerKeywords(t.table, &words), t.count) << t.first;
    EXPECT_STREQ(words[0], t.first);
    EXPECT_STREQ(words[t.count - 1], t.last);
  }
}

TEST(KeywordTables, EveryWordIsFoundAndItsNeighboursAreNot) {
  // Runs a check over each row of one table, passing the length because the lookups take a pointer
  // and a length. An empty table would pass unnoticed here; the counts in the test above rule that
  // out.
  auto all = [](LexerKeywordTable table, auto test) {
    const char *const *words = nullptr;
    const int count = lexerKeywords(table, &words);
    for (int i = 0; i < count; i++) EXPECT_TRUE(test(words[i], int(std::strlen(words[i])))) << words[i];
  };
  all(LEXER_TABLE_DIRECTIVE, [](const char *w, int n) { return lexerIsDirectiveWord(w, n); });
  all(LEXER_TABLE_C, [](const char *w, int n) { return lexerIsCKeyword(w, n, 0) && lexerIsCKeyword(w, n, 1); });
  all(LEXER_TABLE_C_ASM, [](const char *w, int n) { return lexerIsCKeyword(w, n, 0) && lexerIsCKeyword(w, n, 1); });
  // The last argument chooses C with 0 and C++ with 1. The negated half makes sure that words such
  // as "class" remain identifiers in C.
  all(LEXER_TABLE_CPP, [](const char *w, int n) { return !lexerIsCKeyword(w, n, 0) && lexerIsCKeyword(w, n, 1); });
  all(LEXER_TABLE_JAVA, [](const char *w, int n) { return lexerIsJavaKeyword(w, n); });
  all(LEXER_TABLE_ADA83, [](const char *w, int n) { return lexerIsAdaKeyword(w, n, 0) && lexerIsAdaKeyword(w, n, 1); });
  // Same pattern for Ada, 0 for Ada 83 and 1 for Ada 95: "protected" must be refused by the first
  // and found by the second.
  all(LEXER_TABLE_ADA95, [](const char *w, int n) { return !lexerIsAdaKeyword(w, n, 0) && lexerIsAdaKeyword(w, n, 1); });
  // A prefix of a keyword, a longer word and a word that needs no NUL at its end.
  EXPECT_FALSE(lexerIsCKeyword("whil", 4, 1));
  EXPECT_FALSE(lexerIsCKeyword("whiles", 6, 1));
  // Length 5 cuts "whilex" down to "while", so the lookup must go by the length and not read on to
  // the NUL.
  EXPECT_TRUE(lexerIsCKeyword("whilex", 5, 0));
  // Case counts for Java and for directive words, but not for Ada, where "ProCedure" is found.
  EXPECT_FALSE(lexerIsJavaKeyword("Class", 5));
  EXPECT_TRUE(lexerIsAdaKeyword("ProCedure", 9, 0));
  EXPECT_FALSE(lexerIsDirectiveWord("Include", 7));
  // Far longer than any reserved word of Ada 95; the lookup must simply answer false.
  EXPECT_FALSE(lexerIsAdaKeyword("a_very_long_identifier_indeed", 29, 1));
}

// Valid classes run from 0 to 13, and a number on either side gives null instead of a name. A new
// class numbered 14 would need the upper check moved.
TEST(TokenNames, AllFourteen) {
  EXPECT_STREQ(lexerTokenName(LEXER_EOF), "EOF");
  EXPECT_STREQ(lexerTokenName(LEXER_END_OF_STATEMENT), "EndOfStatement");
  EXPECT_STREQ(lexerTokenName(LEXER_PREPROCESSOR), "Preprocessor");
  EXPECT_STREQ(lexerTokenName(LEXER_WHITESPACE), "Whitespace");
  EXPECT_EQ(lexerTokenName(14), nullptr);
  EXPECT_EQ(lexerTokenName(-1), nullptr);
}

}  // namespace
