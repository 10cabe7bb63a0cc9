// The lexer over short texts read by the real preprocessor.
#include "analyse_c/parse/lexer.h"

#include <gtest/gtest.h>

#include "analyse_c/parse/token_tables.h"
#include "tests/analyse_c/front_end_fixture.h"

namespace {

using Lexer = FrontEnd;

// A token's code is its index in lexClassTexts: 129 slots, of which the 8 listed are empty,
// leaving 121 with text. Each keyword's code must lead back to its own spelling, so a new keyword
// has to be entered in both tables.
TEST(LexerTables, CountsAndEmptyCodes) {
  int withText = 0;
  for (const char *text : lexClassTexts) withText += text[0] != '\0';
  EXPECT_EQ(sizeof lexClassTexts / sizeof lexClassTexts[0], 129u);
  EXPECT_EQ(withText, 121);
  for (int code : {23, 60, 113, 122, 124, 125, 127, 128}) EXPECT_STREQ(lexClassTexts[code], "") << code;
  EXPECT_STREQ(lexClassTexts[0], "EOF");
  EXPECT_STREQ(lexClassTexts[53], "identifier-literal");
  EXPECT_STREQ(lexClassTexts[121], "_ASM");
  EXPECT_STREQ(lexClassTexts[126], "extension-type");
  EXPECT_EQ(lexKeywordsCCount, 34);
  EXPECT_EQ(lexKeywordsCppCount, 29);
  for (int i = 0; i < lexKeywordsCCount; i++) EXPECT_STREQ(lexClassTexts[lexKeywordsC[i].code], lexKeywordsC[i].word);
  for (int i = 0; i < lexKeywordsCppCount; i++)
    EXPECT_STREQ(lexClassTexts[lexKeywordsCpp[i].code], lexKeywordsCpp[i].word);
}

// The second argument picks the language, 1 for C and 2 for C++. Five of the words are plain
// identifiers (53) in C, while export is keyword 41 in both. The asm groups vanish, leaving only
// the ";" (90) after the first.
TEST_F(Lexer, KeywordsByLanguage) {
  const char *text = "class new bool true template export asm(\"nop\"); int __asm__(\"x\") static";
  EXPECT_EQ(codes(text, 1), (std::vector<int>{53, 53, 53, 53, 53, 41, 90, 56, 98}));
  EXPECT_EQ(codes(text, 2), (std::vector<int>{19, 72, 11, 107, 103, 41, 90, 56, 98}));
  EXPECT_EQ(codes("_asm { mov } __asm { nop } x", 2), std::vector<int>{53});
}

// An entry ending in "(" or "[" drops the word together with the balanced group after it; without
// such a group the word stays an ordinary identifier. Blanks before an entry are trimmed.
TEST_F(Lexer, IgnoredWords) {
  lexCompilerIgnore("__declspec(");
  lexCompilerIgnore("  near");
  lexCompilerIgnore("const");
  lexCompilerIgnore("__based[");
  // An entry with no word before its bracket, like an empty one, has no effect, so "(never)" comes
  // through untouched.
  lexCompilerIgnore("(never");
  lexCompilerIgnore("");
  EXPECT_EQ(texts("__declspec(dllexport) int f;"), "int f ;");
  EXPECT_EQ(texts("__declspec((a)(b)) int g;"), "int g ;");
  EXPECT_EQ(texts("__declspec int h;"), "__declspec int h ;");  // no group follows: stays
  EXPECT_EQ(texts("char near *p; const int near q;"), "char * p ; int q ;");
  EXPECT_EQ(texts("int __based[seg] *r; int __based s;"), "int * r ; int __based s ;");
  EXPECT_EQ(texts("(never)"), "( never )");
  // A group left open ends with the file.
  EXPECT_EQ(texts("int a; __declspec(dllexport"), "int a ;");
  std::vector<LexedToken> kept = lex("__declspec x");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].code, 53);
}

// The configuration's C++ side counts in C++ files only; a word the configuration names that is also a
// keyword is read as the keyword first, then dropped when it is ignored.
TEST_F(Lexer, TheCppSideOfTheConfigurationAndKeywordsNamedByIt) {
  lexCompilerCppIgnore("noexcept");
  lexCompilerCppType("char8_t");
  lexCompilerIgnore("register");
  lexCompilerType("__fp16");
  lexCompilerType("bool");
  const char *text = "noexcept char8_t register __fp16 bool x";
  EXPECT_EQ(codes(text, 1), (std::vector<int>{53, 53, 126, 126, 53}));
  // In C++ bool keeps its keyword code 11 despite the type entry; in C, where it is no keyword,
  // that entry makes it 126.
  EXPECT_EQ(codes(text, 2), (std::vector<int>{126, 126, 11, 53}));
  lexReset();
  EXPECT_EQ(codes(text, 2), (std::vector<int>{53, 53, 85, 53, 11, 53}));
}

// Whether the word is dropped depends on the next token, which here lies in the including file
// after the header has ended. A "(" there takes word and group away; with int next, the word must
// still be delivered, and ahead of int.
TEST_F(Lexer, IgnoredWordBeforeTheEndOfAnInclude) {
  lexCompilerIgnore("__declspec(");
  file("h.h", "int h; __declspec");
  EXPECT_EQ(texts("#include \"h.h\"\n(x) int f;"), "int h ; int f ;");
  file("k.h", "int k; __declspec");
  EXPECT_EQ(texts("#include \"k.h\"\nint g;"), "int k ; __declspec int g ;");
}

// With the extension on, "@" and whatever follows it are skipped up to "=", "," or ";", which is
// itself delivered. The location may be several tokens long, as in "a b".
TEST_F(Lexer, AtLocations) {
  lexCompilerExtension("@");
  EXPECT_EQ(texts("int x @ 0x100 = 5;"), "int x = 5 ;");
  EXPECT_EQ(texts("int y @ \"SEG\" ;"), "int y ;");
  EXPECT_EQ(texts("int z @ 0x1 ; int w @ a b , v;"), "int z ; int w , v ;");
  EXPECT_EQ(texts("int e @ 0x200"), "int e");  // left open at the end of the file
  lexReset();
  EXPECT_EQ(texts("int x @ 1;"), "int x 1 ;");  // a stray character, dropped
}

// The number chooses which words become interrupt keywords (125): groups 4 and 9 include
// __interrupt, group 11 leaves it an identifier.
TEST_F(Lexer, InterruptGroups) {
  const std::vector<int> plain{53, 56, 53, 90};
  lexCompilerInterrupt(11);
  EXPECT_EQ(codes("__interrupt int f;"), plain);
  for (int group : {4, 9}) {
    // Settings add up until a reset, so each pass starts clean to show one group alone.
    lexReset();
    lexCompilerInterrupt(group);
    EXPECT_EQ(codes("__interrupt int f;"), (std::vector<int>{125, 56, 53, 90})) << group;
  }
  lexReset();
  lexCompilerExtension("IAR_INTERRUPT");
  EXPECT_EQ(codes("interrupt _IH"), (std::vector<int>{125, 53}));
  lexCompilerInterrupt(6);
  EXPECT_EQ(codes("_IH _SWI"), (std::vector<int>{125, 125}));
}

TEST_F(Lexer, CompilerWordsOnlyWithTheirSwitches) {
  const char *text = "at _at _atbit _ASM _CASM __typeof__ bit";
  EXPECT_EQ(codes(text), (std::vector<int>{53, 53, 53, 53, 53, 53, 53}));
  // The values are matched without case. None of them spells _ASM, yet it turns into 121 along
  // with the rest.
  for (const char *value : {"AT", "_at", "_atbit", "_casm", "__TYPEOF__"}) lexCompilerExtension(value);
  lexCompilerType(" bit ");
  EXPECT_EQ(codes(text), (std::vector<int>{122, 122, 122, 121, 123, 127, 126}));
  EXPECT_EQ(codes("bit flag;"), (std::vector<int>{126, 53, 90}));
  lexReset();
  EXPECT_EQ(codes(text), (std::vector<int>{53, 53, 53, 53, 53, 53, 53}));
}

TEST_F(Lexer, SerialNumbersRiseAcrossFilesAndSkipDroppedTokens) {
  lexCompilerIgnore("near");
  // The comment, the ignored near and the stray "@" use up no number: int, a and ";" get 1 to 3,
  // and the next file goes on with 4 and 5. Only lexReset() starts again at 1.
  std::vector<LexedToken> first = lex("int /* c */ a near ; @");
  std::vector<LexedToken> second = lex("b c");
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 2u);
  std::vector<unsigned> serials;
  for (const auto *run : {&first, &second})
    for (const LexedToken &t : *run) serials.push_back(t.serial);
  EXPECT_EQ(serials, (std::vector<unsigned>{1, 2, 3, 4, 5}));
  lexReset();
  EXPECT_EQ(lex("x")[0].serial, 1u);
}

TEST_F(Lexer, MetricEventsWithTheirLines) {
  debugSet("met:line");
  testing::internal::CaptureStdout();
  lex("if (a && b || c) x = d ? 1 : 2;\nswitch (x) { case 1: do ; while (y); }\nfor (;;) ;");
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("met:line=off");
  std::string events;
  // Collects the text after each "MetLine: line=", which is 14 characters long, up to the end of
  // its line; stepping at by one keeps find() from returning the same match. Lines that mention
  // CODE are left out.
  for (size_t at = 0; (at = out.find("MetLine: line=", at)) != std::string::npos; at++) {
    size_t end = out.find('\n', at);
    std::string line = out.substr(at + 14, end - at - 14);
    if (line.find("CODE") == std::string::npos) events += line + ",";
  }
  EXPECT_EQ(events,
            "1  IF,1  AND,1  OR,1  QUESTION,1  SEMICOLON,2  SWITCH,2  CASE,2  DO,2  SEMICOLON,2  WHILE,"
            "2  SEMICOLON,3  FOR,3  SEMICOLON,3  SEMICOLON,3  SEMICOLON,");
}

// Each token is printed with its line counted from 1, its column counted from 0 and its serial
// number; the end of the file has neither position nor number.
TEST_F(Lexer, TraceOfDeliveredTokens) {
  debugSet("lex:trace");
  testing::internal::CaptureStdout();
  lex("int\n  x;");
  std::string out = testing::internal::GetCapturedStdout();
  debugSet("lex:trace=off");
  EXPECT_EQ(out, "lex: 'int' [1,0] #1\nlex: 'x' [2,2] #2\nlex: ';' [2,3] #3\nlex: [EOF]\n");
}

}  // namespace
