// The readers of assembler blocks and inactive text, through the real
// preprocessor and lexer, with a recording double of the recorder's delayed
// references.
#include "analyse_c/parse/inline_asm.h"

#include <gtest/gtest.h>

#include "tests/analyse_c/front_end_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Assembler and inactive names never show up among the delivered tokens that texts() returns; they
// land in RecordedRefs. A test that compares names for a second text clears RecordedRefs first, so
// the list holds one text's names only.
class InlineAsm : public FrontEnd {
 protected:
  // Entries are stored as "name line:column"; this strips the position for tests that care only
  // about which words were picked up.
  Strings asmNames() const { return RecordedRefs::names(RecordedRefs::asmRefs); }
  Strings inactiveNames() const { return RecordedRefs::names(RecordedRefs::inactiveRefs); }
};

// With the option "ASM(_)" only words that start with an underscore count, and they are recorded
// without it: mov, plain memcpy, the quoted "_s" and the lone "_" give nothing. The column, 10, is
// that of the underscore. After "asm()" each word is recorded as spelled.
TEST_F(InlineAsm, UnderscoreNames) {
  asmSetOption("ASM(_)");
  EXPECT_EQ(texts("asm { mov _memcpy, memcpy \"_s\" _ } int x;"), "int x ;");
  EXPECT_EQ(RecordedRefs::asmRefs, Strings{"memcpy 1:10"});
  asmSetOption("asm()");
  RecordedRefs::clear();
  EXPECT_EQ(texts("asm { mov _memcpy }"), "");
  EXPECT_EQ(asmNames(), (Strings{"mov", "_memcpy"}));
}

TEST_F(InlineAsm, OperandsAndTemplatesGiveTheirWords) {
  EXPECT_EQ(texts("asm(\"mov %0, 10\" : \"=r\" (x));"), ";");
  // Words from a string carry the column of its opening quote, so mov, 0 and 10 share 4 and r has
  // 19, while x outside a string has its own column 25. The "%" and "=" signs are dropped, but
  // digits count as words.
  EXPECT_EQ(RecordedRefs::asmRefs, (Strings{"mov 1:4", "0 1:4", "10 1:4", "r 1:19", "x 1:25"}));
  RecordedRefs::clear();
  texts("asm(\"a\\n\\tb\");");  // escapes are no part of a name
  // Read as letters, the escapes would give n and tb in place of b.
  EXPECT_EQ(asmNames(), (Strings{"a", "b"}));
}

// The first character after the keyword decides where a block ends: "{" runs to its matching
// brace, "(" to its matching parenthesis, and a bare statement through its ";". A bare statement
// also stops before a "}", which must still be delivered to close the function.
TEST_F(InlineAsm, KeywordBlocksAreConsumedWhole) {
  struct Case {
    const char *text;
    const char *delivered;
  };
  const Case cases[] = {
      {"__asm { mov eax, ebx } int a;", "int a ;"},
      {"__asm mov eax, ebx ; int b;", "int b ;"},
      {"asm volatile (\"x\" : : \"r\" (p) : \"memory\"); int c;", "; int c ;"},
      {"void f() { __asm int 3 }", "void f ( ) { }"},
      {"void g() { __asm { int 3 } }", "void g ( ) { }"},
      {"__asm__ (\"nop\") { push } int d;", "int d ;"},
      {"int e(int) __asm__(\"e2\") __attribute__((x));", "int e ( int ) __attribute__ ( ( x ) ) ;"},
      {"__asm { nested { braces } } ok", "ok"},
      {"asm(\"open\"", ""},  // left open at the end of the file
  };
  for (const Case &c : cases) EXPECT_EQ(texts(c.text), c.delivered) << c.text;
}

// The end marker is matched without case. A parenthesis or string on the #asm line itself makes a
// one-line block that needs no marker, and the rest of that line is dropped.
TEST_F(InlineAsm, DirectiveBlocks) {
  EXPECT_EQ(texts("#asm\n  mov a, b\n  nop\n#ENDASM\nint x;"), "int x ;");
  EXPECT_EQ(asmNames(), (Strings{"mov", "a", "b", "nop"}));
  RecordedRefs::clear();
  EXPECT_EQ(texts("#asm(\"mov c, d\")\nint y;"), "int y ;");
  EXPECT_EQ(asmNames(), (Strings{"mov", "c", "d"}));
  EXPECT_EQ(texts("#asm \"nop\" // the rest\nint z;"), "int z ;");
  EXPECT_EQ(texts("#asm\n mov"), "");  // no end marker
}

TEST_F(InlineAsm, PragmaBlocks) {
  EXPECT_EQ(texts("#pragma asm\n mov a, b\n#pragma endasm\nint x;"), "int x ;");
  EXPECT_EQ(asmNames(), (Strings{"mov", "a", "b"}));
  // Case and extra blanks do not matter in either marker, and ASM_NOFLUSH opens a block as well.
  EXPECT_EQ(texts("# Pragma ASM_NOFLUSH\n mov\n #  pragma  ENDASM \nint y;"), "int y ;");
  asmSetOption("no_pragma_block");
  RecordedRefs::clear();
  EXPECT_EQ(texts("#pragma asm mov a\nint w;\n#pragma endasm\n"), "int w ;");
  EXPECT_EQ(asmNames(), Strings{});
  asmReset();
  EXPECT_EQ(texts("#pragma asm\nint v;\n"), "");
}

TEST_F(InlineAsm, EndasmWord) {
  // The end word is compared without case, and the ";" after it belongs to the block, so no stray
  // ";" is delivered.
  asmSetEndasm("_ENDASM");
  EXPECT_EQ(texts("asm mov a, b _endasm; int x;"), "int x ;");
  EXPECT_EQ(asmNames(), (Strings{"mov", "a", "b"}));
  EXPECT_EQ(texts("asm mov a"), "");
  asmReset();
  EXPECT_EQ(texts("asm mov a, b _endasm; int x;"), "int x ;");  // the block ended at ";"
}

// An #if group not taken inside an assembler block is inactive text: its names are inactive, not assembler.
TEST_F(InlineAsm, AGroupNotTakenInsideABlockIsInactive) {
  struct Case {
    const char *text, *delivered;
  };
  const Case cases[] = {
      {"__asm {\n mov a, b\n#if 0\n hidden c\n#endif\n nop\n} int x;", "int x ;"},
      {"#asm\n mov a, b\n#if 0\n hidden c\n#endif\n nop\n#endasm\nint x;", "int x ;"},
      {"#pragma asm\n mov a, b\n#ifdef NEVER\n hidden c\n#endif\n nop\n#pragma endasm\nint x;", "int x ;"},
  };
  for (const Case &c : cases) {
    RecordedRefs::clear();
    EXPECT_EQ(texts(c.text), c.delivered) << c.text;
    // The nop after #endif shows that the block's reader carries on once the group is over.
    EXPECT_EQ(asmNames(), (Strings{"mov", "a", "b", "nop"})) << c.text;
    EXPECT_EQ(inactiveNames(), (Strings{"hidden", "c"})) << c.text;
  }
}

// Names joined by "->", "." or "::" are one entry at the position of the first part, and a
// trailing "." stays. Literals, numbers and a "::" with no name before it are skipped; keywords
// such as int are recorded like names.
TEST_F(InlineAsm, InactiveNames) {
  struct Case {
    const char *text;
    Strings names;
  };
  const Case cases[] = {
      {"p->next.value = ns::limit + 3;", {"p->next.value 2:0", "ns::limit 2:16"}},
      {"a b", {"a 2:0", "b 2:2"}},
      {"int count;", {"int 2:0", "count 2:4"}},
      {"x.", {"x. 2:0"}},
      {"\"s\" 'c' 1 :: y", {"y 2:13"}},
  };
  for (const Case &c : cases) {
    RecordedRefs::clear();
    EXPECT_EQ(texts(std::string("#if 0\n") + c.text + "\n#endif\nint z;"), "int z ;");
    EXPECT_EQ(RecordedRefs::inactiveRefs, c.names) << c.text;
  }
  // Without storing, the group is still skipped but leaves no names behind.
  ppSetStoreInactiveRefs(0);
  RecordedRefs::clear();
  EXPECT_EQ(texts("#ifdef NEVER\na b\n#else\nc\n#endif"), "c");
  EXPECT_EQ(RecordedRefs::inactiveRefs, Strings{});
}

// Unlike an __asm block, a function body does not count nested braces: it ends at the "}" in
// column 12, and c becomes the current token.
TEST_F(InlineAsm, FunctionBodyEndsAtTheFirstBrace) {
  sReset();
  ASSERT_TRUE(open("{ mov a { b } c }\nint x;"));
  int line = 0, column = 0;
  EXPECT_EQ(asmFunctionBody(&line, &column), 1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 12);
  EXPECT_STREQ(sTokenText(), "c");
  EXPECT_EQ(asmNames(), (Strings{"mov", "a", "b"}));
  EXPECT_EQ(asmFunctionBody(&line, &column), 0);  // not at "{"
  close();
  sReset();
}

}  // namespace
