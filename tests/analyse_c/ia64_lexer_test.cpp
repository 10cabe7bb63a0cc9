// The IA64 dialect's tables, completer grammar, token classes and lexer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/ia64_lexer.h"
#include "analyse_c/asm/ia64_tables.h"
#include "analyse_c/asm/masm_lexer.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

const std::string kFixtures = std::string(QORVEX_TEST_FIXTURES) + "/../analyse_c/asm/";

// "Class text" for each lexeme of a text lexed from line 1.
std::vector<std::string> lexemes(const std::string &text) {
  Ia64Lexer lexer(text.c_str(), LexerState{}, 1, 1, 8, 1);
  std::vector<std::string> out;
  for (Lexeme *l = lexer.First(); l; l = lexer.Next()) out.push_back(std::string(l->token->Name()) + " " + l->text);
  return out;
}

// Gives the class of the first lexeme only, or 0 when the text yields none. A word that the lexer
// splits is therefore judged by its first piece.
int wordClass(const char *word) {
  Ia64Lexer lexer(word, LexerState{}, 1, 1, 8, 1);
  Lexeme *l = lexer.First();
  return l ? l->token->Id() : 0;
}

TEST(Ia64Tables, Counts) {
  // The tables are filled here first, since the counts and lookups below read them directly
  // without creating a lexer.
  ia64TablesInit();
  Ia64TableCounts c = ia64TableCounts();
  // These totals are exact, so adding or removing a table word means changing the number here too.
  EXPECT_EQ(c.directiveAdditions, 133);  // with ".export", which its handler needs
  EXPECT_EQ(c.directives, 127);
  EXPECT_EQ(c.mnemonics, 278);
  EXPECT_EQ(c.registers, 947);
  // The lookup takes the word with its length and ignores case, as .PROC shows.
  EXPECT_EQ(ia64WordTables(".PROC", 5), IA64_IN_DIRECTIVES);
  EXPECT_EQ(ia64WordTables("cpuid", 5), IA64_IN_REGISTERS);
  EXPECT_EQ(ia64WordTables("zxt4", 4), IA64_IN_MNEMONICS);
}

TEST(Ia64Tables, Words) {
  struct Row {
    const char *word;
    int cls;
  };
  // Pairs of rows mark the limits: r127 is a register and r128 is not, and the same holds for
  // cr.lrr1 and cr.lrr2. A mnemonic counts only if its whole chain of completers fits. So
  // brp.ret.sptk.imp is one, while brp.ret stops too early, cmp.foo has an unknown part and
  // cmp.eqx has a letter too many; all three fall back to identifiers.
  const Row rows[] = {
      {"r127", ASM_TOKEN_REGISTER},        {"R5", ASM_TOKEN_REGISTER},
      {"r128", ASM_TOKEN_IDENTIFIER},      {"ar.k7", ASM_TOKEN_REGISTER},
      {"cr.lrr1", ASM_TOKEN_REGISTER},     {"cr.lrr2", ASM_TOKEN_IDENTIFIER},
      {"loc95", ASM_TOKEN_REGISTER},       {"CPUID", ASM_TOKEN_REGISTER},
      {"br.call.sptk.many", ASM_TOKEN_MNEMONIC}, {"ld4.sa", ASM_TOKEN_MNEMONIC},
      {"cmp.eq.orcm", ASM_TOKEN_MNEMONIC}, {"cmp4.lt.unc", ASM_TOKEN_MNEMONIC},
      {"fma.s1", ASM_TOKEN_MNEMONIC},      {"fadd.s.s0", ASM_TOKEN_MNEMONIC},
      {"st8.spill.nta", ASM_TOKEN_MNEMONIC}, {"lfetch.excl.nt2", ASM_TOKEN_MNEMONIC},
      {"BR.COND.DPNT", ASM_TOKEN_MNEMONIC}, {"ld8.s", ASM_TOKEN_MNEMONIC},
      {"ld8.nta", ASM_TOKEN_MNEMONIC},     {"ld16.acq.nt1", ASM_TOKEN_MNEMONIC},
      {"fmax.s0", ASM_TOKEN_MNEMONIC},     {"brp.ret.sptk.imp", ASM_TOKEN_MNEMONIC},
      {"cmp.foo", ASM_TOKEN_IDENTIFIER},   {"brp.ret", ASM_TOKEN_IDENTIFIER},
      {"cmp.eqx", ASM_TOKEN_IDENTIFIER},   {"mov", ASM_TOKEN_MNEMONIC},
      {".text", ASM_TOKEN_DIRECTIVE},      {"data4.ua", ASM_TOKEN_DIRECTIVE},
      {"foo", ASM_TOKEN_IDENTIFIER},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(wordClass(row.word), row.cls);
    // The direct check must agree with the lexer, giving 1 for the mnemonic rows and 0 for
    // registers, directives and identifiers alike.
    EXPECT_EQ(ia64IsMnemonic(row.word), row.cls == ASM_TOKEN_MNEMONIC ? 1 : 0);
  }
}

// A completer that matches, ignoring case, returns 1 and moves the cursor past the matched part.
// Steps can thus be chained: "BR." moves it from 0 to 2, and ".call" then takes the rest of the
// word.
TEST(Ia64Tables, Completer) {
  const char *word = "br.call";
  const char *cursor = word;
  EXPECT_EQ(ia64Completer("BR.", &cursor), 1);
  EXPECT_EQ(cursor, word + 2);  // the final "." is left for the next completer
  EXPECT_EQ(ia64Completer(".call", &cursor), 1);
  EXPECT_EQ(*cursor, '\0');
  const char *other = "ld4";
  cursor = other;
  EXPECT_EQ(ia64Completer("ld8.", &cursor), 0);
  // A failed match leaves the cursor where it was, so another completer can be tried from the same
  // place.
  EXPECT_EQ(cursor, other);
}

TEST(Ia64Lexer, TokenClassesAreTheSharedFirstEleven) {
  const Token *ia64 = nullptr, *masm = nullptr;
  ASSERT_EQ(ia64Tokens(&ia64), 11);
  ASSERT_EQ(masmTokens(&masm), 12);
  // Class numbers are the array index plus one, and names and colours must equal those of the MASM
  // dialect. MASM has one class more, at the end, which is not compared.
  for (int i = 0; i < 11; i++) {
    EXPECT_STREQ(ia64[i].Name(), masm[i].Name());
    EXPECT_EQ(ia64[i].Id(), i + 1);
    EXPECT_EQ(ia64[i].HasColor(), masm[i].HasColor());
    EXPECT_EQ(ia64[i].Color().red, masm[i].Color().red);
    EXPECT_EQ(ia64[i].Color().blue, masm[i].Color().blue);
  }
  std::unique_ptr<Assembler> a(asmCreate("Intel IA64"));
  const Token *viaFront = nullptr;
  EXPECT_EQ(a->TokenClasses(&viaFront), 11);
  // The addresses are compared: the assembler object hands out the same table, not a copy.
  EXPECT_EQ(viaFront, ia64);
}

TEST(Ia64Lexer, EdgeCases) {
  using V = std::vector<std::string>;
  struct Row {
    const char *text;
    // The lexemes in order, each written as its class name, a blank and its text.
    V expected;
  };
  const Row rows[] = {
      {"foo#", V{"Identifier foo", "Punctuation #"}},
      {"mov#", V{"Identifier mov", "Punctuation #"}},
      {".text#", V{"Directive .text", "Punctuation #"}},
      {"#define X 1\n", V{"Directive #define", "Whitespace  ", "Identifier X", "Whitespace  ", "Constant 1", "Newline \n"}},
      {"  # if", V{"Whitespace   ", "Directive # if"}},
      {"#warning", V{"Punctuation #", "Identifier warning"}},
      {"a #if", V{"Identifier a", "Whitespace  ", "Punctuation #", "Identifier if"}},
      {"@gprel", V{"Constant @gprel"}},
      {"foo:", V{"Label foo", "Punctuation :"}},
      {"1_000 0x1F 1.5e_+3", V{"Constant 1_000", "Whitespace  ", "Constant 0x1F", "Whitespace  ", "Constant 1.5e_+3"}},
      {"'a' '\\''", V{"Constant 'a'", "Whitespace  ", "Constant '\\''"}},
      {"a << 2", V{"Identifier a", "Whitespace  ", "Punctuation <<", "Whitespace  ", "Constant 2"}},
      {"x == 4", V{"Identifier x", "Whitespace  ", "Punctuation ==", "Whitespace  ", "Constant 4"}},
      {"/* a\n b */x", V{"Comment /* a\n b */", "Identifier x"}},
      {"/*/ x", V{"Comment /*/ x"}},
      {"// x\ny", V{"Comment // x", "Newline \n", "Identifier y"}},
      {"\"ab\ncd\"", V{"String \"ab", "Newline \n", "Identifier cd", "String \""}},
      {"\"a\\\"b\" c", V{"String \"a\\\"b\"", "Whitespace  ", "Identifier c"}},
      {"r1 = r2;;", V{"Register r1", "Whitespace  ", "Punctuation =", "Whitespace  ", "Register r2", "Punctuation ;",
                      "Punctuation ;"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(lexemes(row.text), row.expected);
  }
}

TEST(Ia64Lexer, Positions) {
  Ia64Lexer lexer("\tfoo\n  bar", LexerState{}, 1, 1, 8, 1);
  std::vector<std::string> at;
  for (Lexeme *l = lexer.First(); l; l = lexer.Next())
    at.push_back(l->text + "@" + std::to_string(l->position.line) + "," + std::to_string(l->position.column));
  EXPECT_EQ(at, (std::vector<std::string>{"       @1,1", "foo@1,9", "\n@1,12", "  @2,1", "bar@2,3"}));
  // A replacement text keeps every lexeme at the use's position.
  Ia64Lexer text("2*8", 17, 5, 8);
  for (Lexeme *l = text.First(); l; l = text.Next()) {
    EXPECT_EQ(l->position.line, 17);
    EXPECT_EQ(l->position.column, 5);
  }
  // The three lexemes are 2, * and 8.
  EXPECT_EQ(text.Count(), 3);
}

TEST(Ia64Lexer, VerbatimGivesEachFixtureBack) {
  for (const char *name : {"cond.s", "ia64/main.s", "ia64/tail.inc", "ia64/first.inc"}) {
    SCOPED_TRACE(name);
    char *text = filLoad((kFixtures + name).c_str());
    ASSERT_NE(text, nullptr);
    std::unique_ptr<Assembler> a(asmCreate("Intel IA64"));
    std::unique_ptr<Lexer> lexer(a->NewLexer(text, LexerState{}, 0, 0, 8, 1));
    std::string joined;
    for (Lexeme *l = lexer->First(); l; l = lexer->Next()) {
      joined += l->text;
      EXPECT_EQ(l->position.line, 0);
    }
    // The comparison needs the loaded text, so it comes before the release.
    EXPECT_EQ(joined, std::string(text));
    memFree(text, "filLoad");
  }
}

}  // namespace
