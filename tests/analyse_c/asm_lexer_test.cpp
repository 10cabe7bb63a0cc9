// The assembler's fronts, token classes and colours, the lexer framework and
// the MASM lexer with its keyword tables.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/assembler_list.h"
#include "analyse_c/asm/masm_lexer.h"
#include "analyse_c/asm/masm_tables.h"
#include "analyse_c/asm/token.h"
#include "tests/base/test_support.h"

namespace {

// The tests run from the outside in: first the choice of an assembler front by name, then its
// token classes and colours, then the general lexeme list, and last the MASM lexer. Lexer tests
// walk with First and Next until null and compare class and text of each lexeme, mostly through
// lex and show, which turn a run into one readable string. The fixtures folder serves the last
// test, which joins the lexemes of whole files and expects the input back.
const std::string kFixtures = std::string(QORVEX_TEST_FIXTURES) + "/../analyse_c/asm/";

struct Lexed {
  int cls;
  std::string text;
};

std::vector<Lexed> lex(const std::string &text, int line = 1, int expand = 1, std::vector<Position> *positions = nullptr) {
  MasmLexer lexer(text.c_str(), LexerState{}, line, line ? 1 : 0, 8, expand);
  std::vector<Lexed> out;
  for (Lexeme *l = lexer.First(); l; l = lexer.Next()) {
    out.push_back({l->token->Id(), l->text});
    if (positions) positions->push_back(l->position);
  }
  return out;
}

std::string show(const std::vector<Lexed> &lexed) {
  // Indexed by token class id. Ids start at 1, so slot 0 is a filler; the order has to match the
  // twelve rows of the MasmTokenClasses test.
  static const char *names[] = {"?", "W", "N", "P", "S", "C", "Cm", "L", "D", "M", "I", "R", "Rs"};
  std::string s;
  for (const Lexed &l : lexed) s += std::string(names[l.cls]) + "[" + l.text + "] ";
  return s;
}

TEST(AsmFront, ListAndCreate) {
  const char **names = nullptr;
  unsetenv("ZOT_ASSEMBLY");
  ASSERT_EQ(asmList(&names), 1);
  EXPECT_STREQ(names[0], "Intel IA64");
  // Being set is what counts: even an empty value adds the MASM front to the list.
  setenv("ZOT_ASSEMBLY", "", 1);
  ASSERT_EQ(asmList(&names), 2);
  EXPECT_STREQ(names[1], "MASM IA32");
  unsetenv("ZOT_ASSEMBLY");
  // The variable is unset again here, so creating a front by name does not depend on its being
  // listed, and letter case is ignored.
  std::unique_ptr<Assembler> masm(asmCreate("masm ia32"));
  EXPECT_NE(dynamic_cast<MasmAssembler *>(masm.get()), nullptr);
  std::unique_ptr<Assembler> ia64(asmCreate("INTEL ia64"));
  EXPECT_NE(dynamic_cast<Ia64Assembler *>(ia64.get()), nullptr);
  EXPECT_EQ(asmCreate("none"), nullptr);
  EXPECT_EQ(asmCreate(""), nullptr);
  EXPECT_EQ(asmCreate(nullptr), nullptr);
}

TEST(AsmFront, MasmTokenClasses) {
  struct Row {
    const char *name;
    int hasColor, r, g, b;
  };
  const Row rows[] = {{"Whitespace", 0, 0, 0, 0},    {"Newline", 0, 0, 0, 0},        {"Punctuation", 0, 0, 0, 0},
                      {"String", 1, 255, 0, 255},    {"Constant", 1, 255, 0, 255},   {"Comment", 1, 255, 0, 0},
                      {"Label", 1, 128, 128, 0},     {"Directive", 1, 0, 128, 128},  {"Mnemonic", 1, 128, 0, 128},
                      {"Identifier", 1, 0, 0, 0},    {"Register", 1, 128, 0, 0},     {"Reserved", 1, 0, 0, 255}};
  std::unique_ptr<Assembler> masm(asmCreate("MASM IA32"));
  const Token *tokens = nullptr;
  ASSERT_EQ(masm->TokenClasses(&tokens), 12);
  for (int i = 0; i < 12; i++) {
    SCOPED_TRACE(rows[i].name);
    // A class's id is its place in the table plus one.
    EXPECT_EQ(tokens[i].Id(), i + 1);
    EXPECT_STREQ(tokens[i].Name(), rows[i].name);
    EXPECT_EQ(tokens[i].HasColor(), rows[i].hasColor);
    EXPECT_EQ(tokens[i].Color().red, rows[i].r);
    EXPECT_EQ(tokens[i].Color().green, rows[i].g);
    EXPECT_EQ(tokens[i].Color().blue, rows[i].b);
  }
}

TEST(AsmFront, HtmlColorTexts) {
  struct Row {
    const char *text;
    int r, g, b;
  };
  // Hex digits are taken in pairs from the left, and a lone digit is the high half of its pair. So
  // #f80 reads as f8 and 0, giving 248, 0, 0, and #1 gives 16. A bad digit, an unlisted name or
  // null gives black, and colour names ignore case.
  const Row rows[] = {{"#ff8000", 255, 128, 0}, {"#f80", 248, 0, 0}, {"#1", 16, 0, 0},    {"#", 0, 0, 0},
                      {"#zz", 0, 0, 0},         {"gold", 0, 0, 0},   {nullptr, 0, 0, 0},  {"NAVY", 0, 0, 128},
                      {"Teal", 0, 128, 128},    {"fuchsia", 255, 0, 255}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text ? row.text : "(null)");
    // Starting from 9 shows that Set overwrites all three parts even when the text is empty or
    // unknown.
    HtmlColor c{9, 9, 9};
    c.Set(row.text);
    EXPECT_EQ(c.red, row.r);
    EXPECT_EQ(c.green, row.g);
    EXPECT_EQ(c.blue, row.b);
  }
  Token plain(1, "x");
  EXPECT_EQ(plain.HasColor(), 0);
  EXPECT_EQ(plain.Color().red + plain.Color().green + plain.Color().blue, 0);
}

TEST(AsmFramework, LexerGrowthAndWalk) {
  Lexer lexer(nullptr);
  EXPECT_EQ(lexer.First(), nullptr);
  std::vector<int> capacities;
  for (int i = 0; i < 10001; i++) {
    lexer.AddLexeme(new Lexeme(nullptr, nullptr, Position{}));
    // Only changes are noted, so the list holds each capacity once, in the order the lexer grew
    // through them.
    if (capacities.empty() || capacities.back() != lexer.Capacity()) capacities.push_back(lexer.Capacity());
  }
  std::vector<int> expected;
  // The room grows by 10 up to 100, by 100 up to 1000 and by 1000 up to 10000. The loop adds 10001
  // lexemes so that the last one forces one more step, to 12000.
  for (int c = 10; c <= 100; c += 10) expected.push_back(c);
  for (int c = 200; c <= 1000; c += 100) expected.push_back(c);
  for (int c = 2000; c <= 10000; c += 1000) expected.push_back(c);
  expected.push_back(12000);
  EXPECT_EQ(capacities, expected);
  Lexeme *first = lexer.First();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->index, 1);
  EXPECT_EQ(first->text, "");
  Lexeme *last = nullptr;
  while (Lexeme *l = lexer.Next()) last = l;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->index, 10001);
  // Walking past the end returns null but leaves the current lexeme on the last one.
  EXPECT_EQ(lexer.Next(), nullptr);
  EXPECT_EQ(lexer.Current(), last);
}

TEST(AsmFramework, DefinitionTexts) {
  struct Row {
    const char *text, *name;
    bool list;
    std::vector<std::string> parameters;
    const char *value;
  };
  // The list flag tells F() from a plain NAME, since both have no parameters. The value may follow
  // an equals sign or a blank, and blanks around the name and the parameters are dropped.
  const Row rows[] = {{"NAME", "NAME", false, {}, ""},
                      {"F()", "F", true, {}, ""},
                      {"F(a,b)=a+b", "F", true, {"a", "b"}, "a+b"},
                      {"F( a , b ) x", "F", true, {"a", "b"}, "x"},
                      {"  V=1", "V", false, {}, "1"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    MacroDefinition d = asmParseDefinition(row.text);
    EXPECT_EQ(d.name, row.name);
    EXPECT_EQ(d.hasParameterList, row.list);
    EXPECT_EQ(d.parameters, row.parameters);
    EXPECT_EQ(d.value, row.value);
  }
}

TEST(MasmTables, CountsAndCodes) {
  EXPECT_EQ(kMasmDirectiveCount, 205);
  EXPECT_EQ(kMasmMnemonicCount, 572);
  EXPECT_EQ(kMasmRegisterCount, 71);
  EXPECT_EQ(kMasmOperandCount, 35);
  EXPECT_EQ(kMasmSymbolCount, 23);
  MasmLexer lexer("ENDP include Proc mov", 8, 0);
  std::vector<int> codes;
  for (Lexeme *l = lexer.First(); l; l = lexer.Next())
    if (!l->IsWhitespace()) codes.push_back(lexer.KeywordCode(l));
  // The first three words are found whatever their letter case; mov is a mnemonic, not a
  // directive, and gives 0.
  EXPECT_EQ(codes, (std::vector<int>{112, 142, 169, 0}));
  // These size words count as directives, while near, in the cases below, is a reserved word.
  for (const char *word : {"byte", "dword", "fword", "qword", "real10", "real4", "real8", "sbyte", "sdword", "sword",
                           "tbyte", "word"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(masmWordClass(word, int(strlen(word))), ASM_TOKEN_DIRECTIVE);
  }
}

TEST(MasmLexer, Cases) {
  struct Row {
    const char *text;
    const char *expected;
  };
  // Each expected text lists the lexemes as class letter and text. A word before a colon is a
  // label only at the start of a statement: in the third row the comma before the comment carries
  // the statement on, so foo is an identifier, while baz on the next line is a label again. A sign
  // directly after a name joins the number, so a-1 gives a and -1. A doubled quote ends one string
  // and starts another, and an unclosed string runs to the end of the text. The reserved word
  // @data is matched by exact case, unlike mov or eax.
  const Row rows[] = {
      {"foo: mov eax, 1\n", "L[foo] P[:] W[ ] M[mov] W[ ] R[eax] P[,] W[ ] C[1] N[\n] "},
      {"\n  \nbar:\n", "N[\n] W[  ] N[\n] L[bar] P[:] N[\n] "},
      {"x dd 1, ; more\nfoo: 2\nbaz: 3\n",
       "I[x] W[ ] D[dd] W[ ] C[1] P[,] W[ ] Cm[; more] N[\n] I[foo] P[:] W[ ] C[2] N[\n] L[baz] P[:] W[ ] C[3] N[\n] "},
      {"include <windows.inc>\n", "D[include] W[ ] P[<] S[windows.inc] P[>] N[\n] "},
      {"include c:\\inc\\x.inc ; note\n", "D[include] W[ ] S[c:\\inc\\x.inc] W[ ] Cm[; note] N[\n] "},
      {"include <sys.inc> ; system\nnop\n",
       "D[include] W[ ] P[<] S[sys.inc] P[>] W[ ] Cm[; system] N[\n] M[nop] N[\n] "},
      {"includelib kernel32.lib\n", "D[includelib] W[ ] S[kernel32.lib] N[\n] "},
      {".data? %out .foo\n", "D[.data?] W[ ] D[%out] W[ ] P[.] I[foo] N[\n] "},
      {"x a-1 0FFh 1.5e+3 1.5+2\n", "I[x] W[ ] I[a] C[-1] W[ ] C[0FFh] W[ ] C[1.5e+3] W[ ] C[1.5+2] N[\n] "},
      {"x EAX Mov @data @DATA dword near\n",
       "I[x] W[ ] R[EAX] W[ ] M[Mov] W[ ] Rs[@data] W[ ] I[@DATA] W[ ] D[dword] W[ ] Rs[near] N[\n] "},
      {"s 'it''s' \"open", "I[s] W[ ] S['it'] S['s'] W[ ] S[\"open] "},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(show(lex(row.text)), row.expected);
  }
}

TEST(MasmLexer, TabRule) {
  struct Row {
    const char *text;
    int expand;
    const char *firstText;
    int nextColumn;
  };
  // With expansion on, a tab at column 1 becomes blanks and nop is placed at column 9; with it
  // off, the tab character stays and nop is at column 8. After six letters the tab sits at column
  // 7 and remains a tab character even with expansion on.
  const Row rows[] = {{"\tnop", 1, "       ", 9}, {"abcdef\tnop", 1, "\t", 8}, {"\tnop", 0, "\t", 8}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<Position> positions;
    std::vector<Lexed> lexed = lex(row.text, 1, row.expand, &positions);
    // Each row ends in the tab and then nop, so the tab is the last lexeme but one, and the last
    // position is that of nop.
    size_t tab = lexed.size() - 2;
    EXPECT_EQ(lexed[tab].text, row.firstText);
    EXPECT_EQ(positions.back().column, row.nextColumn);
  }
}

TEST(MasmLexer, VerbatimGivesEveryFileBack) {
  std::unique_ptr<Assembler> masm(asmCreate("MASM IA32"));
  for (const char *name : {"main.asm", "defs.inc", "empty.inc", "selfinc.asm", "ping.asm", "pong.inc",
                           "sys/sys.inc", "extra/late.inc"}) {
    SCOPED_TRACE(name);
    std::string text = readFile(kFixtures + name);
    // Expansion must be off here, since a tab turned into blanks would not join back to the file's
    // own text.
    std::unique_ptr<Lexer> lexer(masm->NewLexer(text.c_str(), LexerState{}, 0, 0, 8, 0));
    std::string joined;
    for (Lexeme *l = lexer->First(); l; l = lexer->Next()) {
      joined += l->text;
      EXPECT_EQ(l->position.line, 0);
      EXPECT_EQ(l->position.column, 0);
    }
    EXPECT_EQ(joined, text);
  }
}

}  // namespace
