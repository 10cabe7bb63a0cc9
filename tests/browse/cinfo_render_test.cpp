/*
 * Checks how single lines of an entity's view are rendered: types, qualified names and macro
 * definitions, with square brackets marking the parts that link to an entity. Each fixture writes
 * a database in SetUp, and the tests compare the text from cinfoTree with exact strings. One test
 * reads the tokens of a field directly, to check the link behind the text, and another calls the
 * name splitter alone. The macro tests cover cutting, splitting into lines, whitespace and string
 * literals that are not closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "browse/cinfo.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// p/t.c: the types of objects, enumerators, parameters and typedefs, and the locals of fn.
class Types : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("p/t.c", "c code file");
    QdbWEntity *s = db.entity("S", "c struct type");
    QdbWEntity *unnamedStruct = db.entity("(unnamed)", "c unnamed struct type");
    QdbWEntity *unnamedUnion = db.entity("(unnamed)", "c unnamed union type");
    QdbWEntity *e = db.entity("E", "c enum type");
    QdbWEntity *unnamedEnum = db.entity("(unnamed)", "c unnamed enum type");
    // The stored type text is what gets printed, and the typed reference written below supplies
    // the link, so "struct S *" becomes "struct [S] *".
    QdbWEntity *p = db.entity("p", "c object global", nullptr, nullptr, "struct S *");
    QdbWEntity *t = db.entity("t", "c object global", nullptr, nullptr, "T");
    // u has no type text, so its line is built from the typed entity alone. TD has neither text
    // nor reference and shows "unknown", and the parameter q0 without either shows "int".
    QdbWEntity *u = db.entity("u", "c object global");
    QdbWEntity *a = db.entity("A", "c enumerator", e);
    QdbWEntity *b = db.entity("B", "c enumerator", unnamedEnum);
    QdbWEntity *td = db.entity("TD", "c typedef type");
    QdbWEntity *fn = db.entity("fn", "c function", nullptr, nullptr, "int");
    QdbWEntity *q0 = db.entity("q0", "c parameter", fn);
    QdbWEntity *dots = db.entity("...", "c parameter", fn);
    QdbWEntity *x = db.entity("x", "c object local", fn, nullptr, "int");
    QdbWEntity *pp = db.entity("pp", "c object local", fn, nullptr, "char *");
    QdbWEntity *arr = db.entity("arr", "c object local", fn, nullptr, "int[4]");
    QdbWEntity *q = db.entity("q", "c object local", fn, nullptr, "struct S *");
    int line = 1;
    for (QdbWEntity *defined : {s, unnamedStruct, unnamedUnion, e, unnamedEnum, p, t, u, td, fn})
      db.ref(file, defined, "c define", line++);
    db.ref(e, a, "c define", 20);
    db.ref(unnamedEnum, b, "c define", 21);
    db.ref(p, s, "c typed", 6);
    db.ref(t, unnamedStruct, "c typed", 7);
    db.ref(u, unnamedUnion, "c typed", 8);
    db.ref(a, e, "c typed", 20);
    db.ref(b, unnamedEnum, "c typed", 21);
    for (QdbWEntity *defined : {q0, dots, x, pp, arr, q}) db.ref(fn, defined, "c define", 30 + line++);
    db.ref(q, s, "c typed", 40);
    db.endFile();
    db.end();
  }
};

TEST_F(Types, TypeLinesLinkTheTypedEntity) {
  struct Case {
    const char *entity, *kind, *typeLine;
  };
  // An unnamed struct, union or enum is shown as its keyword with "{...}" in place of a name. When
  // there is also a type text that does not contain the entity, as with t, the link follows the
  // text in brackets.
  const Case cases[] = {
      {"p", nullptr, "Type: struct [S] *"},
      {"t", nullptr, "Type: T[ struct {...}]"},
      {"u", nullptr, "Type: [union {...}]"},
      {"A", nullptr, "Type: [E]"},
      {"B", nullptr, "Type: [enum {...}]"},
      {"q0", nullptr, "Type: int"},
      {"TD", nullptr, "Type: unknown"},
      {"...", nullptr, ""},
      {"fn", nullptr, ""},
      {"x", nullptr, "Type: int"},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(dbEntity(c.entity, c.kind));
    ASSERT_FALSE(tree.empty()) << c.entity;
    EXPECT_EQ(cinfoLineStarting(tree, "Type: "), c.typeLine) << c.entity;
  }
  // The return type has a line of its own, so fn has no line that starts with "Type: ".
  EXPECT_EQ(cinfoLineStarting(cinfoTree(dbEntity("fn")), "Return Type: "), "Return Type: int");
}

TEST_F(Types, GoldenTreeOfAFunctionWithLocalsAndVariadicParameters) {
  // The locals are written as x, pp, arr, q but listed by name. A space separates type and name
  // after a word, as in "int [x]", but not after "*" or "]". The "..." row has no type and no
  // link, and stands one space further in than its neighbours.
  const Lines expected = {"Function [fn]",
                          "Defined in: [t.c]",
                          "Return Type: int",
                          "Parameters",
                          "  int [q0]",
                          "   ...",
                          "Variables",
                          "  int[4][arr]",
                          "  char *[pp]",
                          "  struct [S] *[q]",
                          "  int [x]",
                          "References",
                          "  Define [t.c]  [t.c](10)",
                          "Metrics",
                          "  0    (CountLine)",
                          "  0    (CountLineCode)",
                          "  0    (CountLineComment)",
                          "  0    (CountLineInactive)",
                          "  0    (Cyclomatic)"};
  EXPECT_EQ(cinfoTree(dbEntity("fn"), true), expected);
}

TEST_F(Types, TypeTokensCarryTheTypedEntity) {
  InfoView *view = infoView(dbEntity("q"));
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  InfoField *type = nullptr;
  for (int i = 0; fields[i]; i++)
    if (strCmp(infoFieldTitle(fields[i]), "C++ Type") == 0) type = fields[i];
  ASSERT_NE(type, nullptr);
  std::vector<int> kinds;
  const char *text = nullptr;
  QdbEntity *entity = nullptr, *linked = nullptr;
  // The loop ends when infoFieldTokens returns 0. linked keeps the last entity that any token
  // supplied, since tokens of plain text need not have one.
  for (int kind; (kind = infoFieldTokens(type, &text, &entity));) {
    kinds.push_back(kind);
    if (entity) linked = entity;
  }
  // After the title the type arrives in three pieces, the text before S, the linked S and the text
  // after it, rather than as one string.
  EXPECT_EQ(kinds, (std::vector<int>{InfoTokenTitle, InfoTokenType, InfoTokenType, InfoTokenType}));
  EXPECT_EQ(linked, dbEntity("S"));
  infoViewDestroy(view);
}

// Qualified names: N::C::m with parents C and N; N::Inner::m whose parent is N; N::x inside an unnamed class
// of N; the enumerator N::e of enum E inside N; the files p/a.c and p/sub/b.h; a parameter of f.
class Names : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *a = db.file("p/a.c", "c code file");
    QdbWEntity *n = db.entity("N", "c namespace");
    QdbWEntity *c = db.entity("C", "c class type", n, "N::C");
    db.entity("m", "c public member object", c, "N::C::m", "int");
    // Its parent is N although the name passes through Inner. No entity stands for Inner, so that
    // part is printed without a link.
    db.entity("m2", "c function", n, "N::Inner::m2", "int");
    QdbWEntity *unnamed = db.entity("(unnamed)", "c unnamed class type", n);
    // The long name leaves out the unnamed class, so matching name parts to parents has to skip
    // that level to link N. The enumerator N::e skips its enum E in the same way.
    db.entity("x", "c public member object", unnamed, "N::x", "int");
    QdbWEntity *e = db.entity("E", "c enum type", n, "N::E");
    db.entity("e", "c enumerator", e, "N::e");
    QdbWEntity *f = db.entity("f", "c function", nullptr, nullptr, "int");
    QdbWEntity *parameter = db.entity("k", "c parameter", f, nullptr, "int");
    db.ref(a, f, "c define", 3);
    db.ref(f, parameter, "c define", 3, 10);
    db.entity("ext.h", "c unknown header file");
    db.endFile();
    db.file("p/sub/b.h", "c header file");
    db.endFile();
    db.end();
  }
};

TEST_F(Names, FullnameLinesLinkEachEnclosingEntityTheyName) {
  struct Case {
    const char *entity, *line;
  };
  // For files the line shows the path as a single link. f, whose qualified name adds nothing to
  // its short name, gets no such line.
  const Case cases[] = {
      {"m", "Fullname: [N]::[C]::[m]"},   {"m2", "Fullname: [N]::Inner::[m2]"}, {"x", "Fullname: [N]::[x]"},
      {"e", "Fullname: [N]::[e]"},        {"b.h", "Fullname: [p/sub/b.h]"},     {"a.c", "Fullname: [p/a.c]"},
      {"f", ""},                          {"ext.h", ""},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(dbEntity(c.entity));
    ASSERT_FALSE(tree.empty()) << c.entity;
    EXPECT_EQ(cinfoLineStarting(tree, "Fullname: "), c.line) << c.entity;
  }
  // A parameter is defined by its function, so this line names f and not the file.
  EXPECT_EQ(cinfoLineStarting(cinfoTree(dbEntity("k")), "Defined in: "), "Defined in: [f]");
}

TEST(CinfoParseFullname, SplitsAtEveryDoubleColon) {
  struct Case {
    const char *name;
    Lines parts;
  };
  // A separator at the end still starts a new part, so "N::" gives "N" followed by an empty one.
  const Case cases[] = {{"N::C::m", {"N", "C", "m"}}, {"m", {"m"}}, {"N::", {"N", ""}}, {"", {""}}};
  for (const Case &c : cases) {
    // The result is an array that ends with a null pointer. The caller owns it, so the parts are
    // copied into got before strListFree releases them.
    char **parts = cinfoParseFullname(c.name);
    Lines got;
    for (int i = 0; parts && parts[i]; i++) got.push_back(parts[i]);
    EXPECT_EQ(got, c.parts) << c.name;
    strListFree(parts);
  }
}

// Macros of p/m.c.
class Macros : public ::testing::Test {
 protected:
  DbFixture db{4};
  // Writes a macro with its definition as the type text and defines it on the next line of the
  // file. Leaving parameters null stores no parameter text at all. The position in written follows
  // the order of the calls, and SetUp relies on that.
  void macro(const char *name, const char *kind, const char *definition, const char *parameters = nullptr) {
    QdbWEntity *m = db.entity(name, kind, nullptr, nullptr, definition);
    if (parameters) qdbWriteFreetext(m, QDB_FREETEXT_PARAMETERS, parameters);
    db.ref(file, m, "c define", line++);
    written.push_back(m);
  }
  void SetUp() override {
    db.begin();
    file = db.file("p/m.c", "c code file");
    macro("L70", "c macro", std::string(70, 'x').c_str());
    macro("L60", "c macro", std::string(60, 'y').c_str());
    macro("LINES", "c macro", "a +\n   b\n   c");
    macro("BAR", "c macro", "1");
    macro("FOO", "c macro", "FOO(x) \"BAR\" BAR");
    macro("M", "c macro functional", "1", "");
    macro("M2", "c macro functional", "a+b", "a,b");
    macro("OPEN", "c macro", "\"abc\\");
    macro("TAB", "c macro", " \t x\ty");
    db.ref(written[4], written[3], "c use macrodefine", 5);
    db.endFile();
    db.end();
  }
  QdbWEntity *file = nullptr;
  std::vector<QdbWEntity *> written;
  int line = 1;
};

TEST_F(Macros, DefinitionsAreCutLinkedAndSplitIntoLines) {
  struct Case {
    const char *macro;
    Lines lines;
  };
  // Up to 60 characters are shown whole. The 70 of L70 are cut to 56 plus " ...", which makes 60
  // again. A definition of several lines moves below the heading with its own indentation
  // replaced, and runs of blanks shrink to one space. In FOO the BAR inside quotes stays plain
  // text, and only the one outside is linked.
  const Case cases[] = {
      {"L70", {"Defined As: " + std::string(56, 'x') + " ..."}},
      {"L60", {"Defined As: " + std::string(60, 'y')}},
      {"LINES", {"Defined As: ", "  a +", "  b", "  c"}},
      {"FOO", {"Defined As: FOO(x) \"BAR\" [BAR]"}},
      {"OPEN", {"Defined As: \"abc\\"}},
      {"TAB", {"Defined As: x y"}},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(dbEntity(c.macro), true);
    Lines got;
    for (size_t i = 0; i < tree.size(); i++) {
      if (tree[i].compare(0, 12, "Defined As: ") != 0) continue;
      got.push_back(tree[i]);
      // Collects the indented lines below the heading, which exist when the definition spans
      // several lines, and stops at the next line that is not indented.
      for (size_t j = i + 1; j < tree.size() && tree[j].compare(0, 2, "  ") == 0; j++) got.push_back(tree[j]);
    }
    EXPECT_EQ(got, c.lines) << c.macro;
  }
}

TEST_F(Macros, FunctionalMacrosShowTheirParameters) {
  Lines m = cinfoTree(dbEntity("M"), true);
  EXPECT_EQ(m[0], "Macro [M]()");
  EXPECT_EQ(cinfoUnder(m, "Parameters"), Lines{"none"});
  Lines m2 = cinfoTree(dbEntity("M2"), true);
  // The parentheses in the title only mark the macro as functional and stay empty even though M2
  // has the parameters a and b.
  EXPECT_EQ(m2[0], "Macro [M2]()");
  EXPECT_EQ(cinfoUnder(m2, "Parameters"), (Lines{"a", "b"}));
  EXPECT_EQ(cinfoTree(dbEntity("BAR"))[0], "Macro [BAR]");
}

// A definition that ends inside a literal, as a source file may hold one: read to its end, never beyond it.
TEST_F(Macros, AnOpenLiteralEndsWithItsLine) {
  // The literals end after a backslash, after a bare opening quote, or, in the last case,
  // properly: there the escaped quote must not close the string, so the text runs on to the quote
  // after b.
  for (const char *definition : {"\"abc\\", "'\\", "x \"", "\"a\\\"b\" c"}) {
    db.begin();
    db.file("p/open.c", "c code file");
    QdbWEntity *m = db.entity("OPENED", "c macro", nullptr, nullptr, definition);
    (void)m;
    db.endFile();
    db.end();
    Lines tree = cinfoTree(dbEntity("OPENED"));
    // The definition has to come back unchanged, with nothing lost or added at the end.
    EXPECT_EQ(cinfoLineStarting(tree, "Defined As: "), std::string("Defined As: ") + definition);
  }
}

}  // namespace
