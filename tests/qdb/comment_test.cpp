// Comment association: sources written to disk, their files written through
// the writer with association on into a real database, and the comments read
// back raw and cleaned; the attach tests and the cleaning on their own.
#include "qdb/index/comment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/index/writer.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// An entity without comments comes back as an empty list, so the tests compare it with Texts{}.
// The texts are copied into strings, in the order the query gives them.
Texts raw(QdbEntity *entity, int style, QdbKindList *kinds = nullptr) {
  char **texts = nullptr;
  int32_t count = 0;
  qdbCommentRaw(entity, style, kinds, &texts, &count);
  Texts out;
  for (int32_t i = 0; i < count; i++) out.emplace_back(texts[i]);
  // A text array ends with a null pointer right behind its last entry. When the query hands back
  // no array there is nothing to index, hence the test of texts first.
  EXPECT_EQ(texts ? texts[count] : nullptr, nullptr);
  return out;
}

// A null result becomes the word <null>, so a test can tell an entity without a comment from one
// whose comment cleans to an empty text.
std::string cleaned(QdbEntity *entity, int style) {
  const char *text = qdbComment(entity, style, 0, nullptr);
  return text ? text : "<null>";
}

// Association is a process-wide writer switch: on for the test's files only.
class CommentTest : public ::testing::Test {
 protected:
  void SetUp() override { qdbWriteCommentAssociation(1); }
  // Runs after a fatal assertion too, so a test that stops early does not leave the switch on for
  // the next one. The DbFixture is local to the test body and is already gone by then.
  void TearDown() override { qdbWriteCommentAssociation(0); }

  // Writes the source to disk and begins its file in the database.
  QdbWEntity *source(DbFixture &db, const std::string &name, const char *kind, const std::string &text) {
    // The name must be relative: db.path here and db.file below both place it under the fixture's
    // folder, so the writer is given exactly the path that was just written.
    writeFile(db.path(name), text);
    return db.file(name, kind);
  }

  // An entity and the place of the reference that defines it.
  struct Defined {
    const char *name;
    // Lines count from 1 and columns from 0: in "int x;" on the first line, x is at 1, 4. A
    // changed source text needs its positions counted again.
    int32_t line, column;
  };

  // A whole update of one source whose file defines entities of one kind.
  void defineInFile(DbFixture &db, const std::string &name, const char *fileKind, const std::string &text,
                    const char *kind, const char *defineKind, std::initializer_list<Defined> defined) {
    db.begin();
    QdbWEntity *file = source(db, name, fileKind, text);
    // db.entity adds to the current file, so this has to run between source and endFile. The
    // reference starts at the file; comment entries are then found under its inverse, such as "c
    // definein" for "c define".
    for (const Defined &d : defined) db.ref(file, db.entity(d.name, kind), defineKind, d.line, d.column);
    db.endFile();
    db.end();
  }
  void cGlobals(DbFixture &db, const std::string &name, const std::string &text,
                std::initializer_list<Defined> defined) {
    defineInFile(db, name, "c code file", text, "c object global", "c define", defined);
  }

  // A whole update of one C source that defines a function and its parameters.
  void cFunction(DbFixture &db, const std::string &name, const std::string &text, Defined function,
                 std::initializer_list<Defined> parameters) {
    db.begin();
    QdbWEntity *file = source(db, name, "c code file", text);
    // The function is created before its parameters because it is their parent, and their
    // references start at it and not at the file.
    QdbWEntity *f = db.entity(function.name, "c function");
    db.ref(file, f, "c define", function.line, function.column);
    for (const Defined &p : parameters)
      db.ref(f, db.entity(p.name, "c parameter", f), "c define", p.line, p.column);
    db.endFile();
    db.end();
  }
};

// The comment entries an entity has with itself (those of a file).
int32_t ownEntries(QdbEntity *entity, QdbCommentEntry ***entries) {
  int32_t count = 0;
  qdb_cRLookup(entity, entity, nullptr, entries, &count);
  return count;
}

// One comment between two declarations belongs to both: it follows x and precedes y. The outer
// sides, before x and after y, stay empty.
TEST_F(CommentTest, CAfterAndBefore) {
  DbFixture db(4);
  cGlobals(db, "a.c", "int x;\n/* between */\nint y;\n", {{"x", 1, 4}, {"y", 3, 4}});

  QdbEntity *x = dbEntity("x"), *y = dbEntity("y");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(raw(x, QDB_COMMENT_AFTER), Texts{"/* between */"});
  EXPECT_EQ(raw(y, QDB_COMMENT_BEFORE), Texts{"/* between */"});
  EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE), Texts{});
  EXPECT_EQ(raw(y, QDB_COMMENT_AFTER), Texts{});
  // x has a comment only behind it, and four of the five styles find it there. Style 2 looks only
  // in front, so for x it gives null and for y the same comment.
  for (int style : {0, 1, 3, 4}) EXPECT_EQ(cleaned(x, style), "between") << style;
  EXPECT_EQ(cleaned(y, 2), "between");
  EXPECT_EQ(cleaned(x, 2), "<null>");
}

TEST_F(CommentTest, TextOrderOnBothSides) {
  DbFixture db(4);
  cGlobals(db, "o.c", "int x; // x1\n/* one */\n/* two */\nint y;\n", {{"x", 1, 4}, {"y", 4, 4}});

  QdbEntity *x = dbEntity("x"), *y = dbEntity("y");
  ASSERT_TRUE(x && y);
  EXPECT_EQ(raw(x, QDB_COMMENT_AFTER), (Texts{"// x1", "/* one */", "/* two */"}));
  EXPECT_EQ(raw(y, QDB_COMMENT_BEFORE), (Texts{"/* one */", "/* two */"}));  // met nearest first, kept in text order
}

TEST_F(CommentTest, CParameters) {
  DbFixture db(4);
  // Comment A lies between the two parameters and counts for both, so the comma does not end the
  // walk from a or from b. Comment F stands behind the closing parenthesis on the function's own
  // line and goes to f instead of b.
  cFunction(db, "p.c", "void f(int a /* A */, int b) /* F */ {\n}\n", {"f", 1, 5}, {{"a", 1, 11}, {"b", 1, 26}});

  QdbEntity *fe = dbEntity("f"), *a = dbEntity("a"), *b = dbEntity("b");
  ASSERT_TRUE(fe && a && b);
  EXPECT_EQ(raw(a, QDB_COMMENT_AFTER), Texts{"/* A */"});
  EXPECT_EQ(raw(b, QDB_COMMENT_BEFORE), Texts{"/* A */"});
  EXPECT_EQ(raw(fe, QDB_COMMENT_AFTER), Texts{"/* F */"});  // behind the parameter list
  EXPECT_EQ(raw(b, QDB_COMMENT_AFTER), Texts{});            // stops at ")" on the function line
  EXPECT_EQ(raw(a, QDB_COMMENT_BEFORE), Texts{});
}

TEST_F(CommentTest, CParameterCommentsOnTheirOwnLines) {
  DbFixture db(4);
  cFunction(db, "q.c",
            "int g(int a, /* A */\n"
            "      int b) /* B */\n"
            "{\n}\n",
            {"g", 1, 4}, {{"a", 1, 10}, {"b", 2, 10}});

  QdbEntity *ge = dbEntity("g"), *a = dbEntity("a"), *b = dbEntity("b");
  ASSERT_TRUE(ge && a && b);
  EXPECT_EQ(raw(a, QDB_COMMENT_AFTER), Texts{"/* A */"});
  EXPECT_EQ(raw(b, QDB_COMMENT_AFTER), Texts{"/* B */"});
  // The comment on the last parameter's line below the function line is the parameter's alone.
  EXPECT_EQ(raw(ge, QDB_COMMENT_AFTER), Texts{});
}

TEST_F(CommentTest, CFileTopAndIncludes) {
  DbFixture db(4);
  cGlobals(db, "t.c",
           "/* File comment */\n"
           "// second\n"
           "\n"
           "int z;\n"
           "/* about b */\n"
           "#include \"b.h\"\n"
           "int x;\n",
           {{"z", 4, 4}, {"x", 7, 4}});

  QdbEntity *t = dbEntity("t.c"), *x = dbEntity("x");
  ASSERT_TRUE(t && x);
  // The file itself owns the comments at its top, on its after side, since they follow its
  // beginning. Both are taken because they stand directly below each other.
  EXPECT_EQ(raw(t, QDB_COMMENT_AFTER), (Texts{"/* File comment */", "// second"}));
  QdbCommentEntry **entries = nullptr;
  // Comments of a file are stored with the file on both sides of the entry, one entry for each
  // comment. They carry the inverse define kind although no reference links the file to itself.
  ASSERT_EQ(ownEntries(t, &entries), 2);
  EXPECT_EQ(entries[0]->kind, kindId("c definein"));
  EXPECT_EQ(entries[0]->position, QDB_COMMENT_AFTER);
  EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE), Texts{});  // the include line stops the walk
  // The blank before the closing marker of the first comment survives, because trimming is done at
  // the end of the joined text and not for each comment.
  EXPECT_EQ(cleaned(t, 1), "File comment \nsecond");
}

TEST_F(CommentTest, JavaIncludeCounterpartAndDefinein) {
  DbFixture db(8);
  // Nearly the same text as the C case above, so that the include line is what differs: in C it
  // ends the walk back from x, in Java it does not.
  defineInFile(db, "A.java", "java file",
               "/** Doc of the file. */\n"
               "int z;\n"
               "/* about b */\n"
               "#include \"b.h\"\n"
               "int x;\n",
               "java variable default member", "java define", {{"z", 2, 4}, {"x", 5, 4}});

  QdbEntity *a = dbEntity("A.java"), *x = dbEntity("x");
  ASSERT_TRUE(a && x);
  EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE), Texts{"/* about b */"});  // no Preprocessor lexeme stops it
  EXPECT_EQ(cleaned(a, 0), "Doc of the file.");
  // A kind list restricts the query to entries made through those references. x was written with
  // "java define", so its inverse finds the comment and an unrelated kind finds nothing.
  EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE, qdbKindParse("java definein")), Texts{"/* about b */"});
  EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE, qdbKindParse("java callby")), Texts{});
}

TEST_F(CommentTest, JavaParameters) {
  DbFixture db(8);
  db.begin();
  QdbWEntity *file = source(db, "M.java", "java file",
                            "class M {\n"
                            "  /** Runs. */\n"
                            "  void run(int n /* count */) /* after */ {\n"
                            "  }\n"
                            "}\n");
  QdbWEntity *m = db.entity("M", "java class type public member");
  // The references form a chain: the file defines M, M defines run, and run defines n. Each entity
  // is also the parent of the next, so the order of creation matters.
  db.ref(file, m, "java define", 1, 6);
  QdbWEntity *run = db.entity("run", "java method public member", m);
  db.ref(m, run, "java define", 3, 7);
  db.ref(run, db.entity("n", "java parameter", run), "java define", 3, 15);
  db.endFile();
  db.end();

  QdbEntity *r = dbEntity("run"), *n = dbEntity("n");
  ASSERT_TRUE(r && n);
  EXPECT_EQ(cleaned(r, 2), "Runs.");
  // The comment inside the parentheses belongs to n and is left out here: the method's after side
  // starts behind its parameter list.
  EXPECT_EQ(raw(r, QDB_COMMENT_AFTER), Texts{"/* after */"});
  EXPECT_EQ(raw(n, QDB_COMMENT_AFTER), Texts{"/* count */"});
}

TEST_F(CommentTest, Ada) {
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = source(db, "p.adb", "ada file",
                            "-- File header\n"
                            "procedure P (X : Integer) -- after params\n"
                            "is\n"
                            "begin\n"
                            "   null;\n"
                            "end P;\n"
                            "-- about Q\n"
                            "procedure Q;\n");
  QdbWEntity *p = db.entity("P", "ada procedure");
  // The Ada entities are tied to their file with declare references, not define, so their comments
  // are looked up under "ada declarein".
  db.ref(file, p, "ada declare", 2, 10);
  db.ref(p, db.entity("X", "ada parameter", p), "ada declare", 2, 13);
  db.ref(file, db.entity("Q", "ada procedure"), "ada declare", 8, 10);
  db.endFile();
  db.end();

  QdbEntity *f = dbEntity("p.adb"), *pe = dbEntity("P"), *q = dbEntity("Q");
  ASSERT_TRUE(f && pe && q);
  EXPECT_EQ(raw(f, QDB_COMMENT_AFTER), Texts{"-- File header"});
  EXPECT_EQ(raw(pe, QDB_COMMENT_AFTER), Texts{"-- after params"});
  EXPECT_EQ(raw(q, QDB_COMMENT_BEFORE), Texts{"-- about Q"});  // stops at "end"
  EXPECT_EQ(cleaned(pe, 4), "after params");
  QdbCommentEntry **entries = nullptr;
  ASSERT_EQ(ownEntries(f, &entries), 1);
  // The kind of a file's own entries follows its language: declarein for Ada, where the C file
  // above had definein.
  EXPECT_EQ(entries[0]->kind, kindId("ada declarein"));
}

TEST_F(CommentTest, DefaultKindsDeclarationOrDefinition) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *h = source(db, "a.h", "c header file",
                         "int i;\n"
                         "/* decl of g */\n"
                         "void g();\n"
                         "class K {\n"
                         "  /* decl of m */\n"
                         "  void m();\n"
                         "};\n");
  db.entity("i", "c object global");  // keeps the first comment off the file itself
  // Declared only, g stays unresolved here and joins its definition in the index.
  db.ref(h, db.entity("g", "c unresolved function"), "c declare", 3, 5);
  QdbWEntity *k = db.entity("K", "c class type");
  db.ref(h, k, "c define", 4, 6);
  // The declaration's reference starts at the class, as it stands in the class body. The
  // definition in b.c stands outside it, so that reference starts at the file.
  db.ref(k, db.entity("m", "c public member function", k, "K::m"), "c declare", 6, 7);
  db.endFile();
  QdbWEntity *c = source(db, "b.c", "c code file",
                         "int j;\n"
                         "/* def of g */\n"
                         "void g() {}\n"
                         "/* def of m */\n"
                         "void K::m() {}\n");
  db.ref(c, db.entity("g", "c function"), "c define", 3, 5);
  QdbWEntity *k2 = db.entity("K", "c class type");
  db.ref(c, db.entity("m", "c public member function", k2, "K::m"), "c define", 5, 8);
  db.endFile();
  db.end();

  QdbEntity *g = dbEntity("g"), *m = dbEntity("m");
  ASSERT_TRUE(g && m);
  // Both functions have a comment at the declaration and one at the definition, and no kinds are
  // given. A plain function then takes the definition's, a member function the one in its class.
  EXPECT_EQ(raw(g, QDB_COMMENT_BEFORE), Texts{"/* def of g */"});
  EXPECT_EQ(raw(m, QDB_COMMENT_BEFORE), Texts{"/* decl of m */"});
  // An explicit list overrides that default, so the declaration's comment of g can still be
  // reached.
  EXPECT_EQ(raw(g, QDB_COMMENT_BEFORE, qdbKindParse("c declarein")), Texts{"/* decl of g */"});
}

// A function whose definition has no comment takes the one before its declaration in a header.
TEST_F(CommentTest, HeaderCommentWithoutOneAtTheDefinition) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *h = source(db, "h.h", "c header file", "int i;\n/* decl of g */\nvoid g();\n");
  db.entity("i", "c object global");
  db.ref(h, db.entity("g", "c unresolved function"), "c declare", 3, 5);
  db.endFile();
  QdbWEntity *c = source(db, "b.c", "c code file", "int j;\nvoid g() {}\n");
  db.ref(c, db.entity("g", "c function"), "c define", 2, 5);
  db.endFile();
  db.end();
  QdbEntity *g = dbEntity("g");
  ASSERT_TRUE(g);
  EXPECT_EQ(raw(g, QDB_COMMENT_BEFORE), Texts{"/* decl of g */"});
  // Falling back to the declaration happens only without a kind list. Asked for definein alone,
  // the query gives nothing.
  EXPECT_EQ(raw(g, QDB_COMMENT_BEFORE, qdbKindParse("c definein")), Texts{});
}

TEST_F(CommentTest, LineLimit) {
  for (int lines : {100000, 100001}) {
    DbFixture db(4);
    std::string text = "/* x */\nint x;\n";
    // The two lines above already hold two line ends, so lines - 2 more make the total exact:
    // 99998 are added for 100000. That size still gets its comments, and one line more gets none.
    text.append(size_t(lines - 2), '\n');
    cGlobals(db, "big.c", text, {{"x", 2, 4}});
    QdbEntity *x = dbEntity("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(raw(x, QDB_COMMENT_BEFORE), lines == 100000 ? Texts{"/* x */"} : Texts{}) << lines;
  }
}

TEST_F(CommentTest, OffWritesNone) {
  // SetUp has switched association on, so it is switched off again before the file is written. The
  // source has a comment directly before x, which would be attached otherwise.
  qdbWriteCommentAssociation(0);
  DbFixture db(4);
  cGlobals(db, "a.c", "/* c */\nint x;\n", {{"x", 2, 4}});
  EXPECT_EQ(raw(dbEntity("x"), QDB_COMMENT_BEFORE), Texts{});
  EXPECT_EQ(raw(dbEntity("a.c"), QDB_COMMENT_AFTER), Texts{});
}

TEST(CommentQuery, NullsAndNoDatabase) {
  // The outputs start with values that are neither null nor zero, so the checks below show that
  // the call sets them even when it has no entity.
  char **texts = reinterpret_cast<char **>(1);
  int32_t count = 5;
  qdbCommentRaw(nullptr, 1, qdbKindParse("c definein"), &texts, &count);
  EXPECT_EQ(texts, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(qdbComment(nullptr, 1, 0, nullptr), nullptr);
  QdbCommentEntry **entries = reinterpret_cast<QdbCommentEntry **>(1);
  qdb_cRLookup(nullptr, nullptr, nullptr, &entries, &count);
  EXPECT_EQ(entries, nullptr);
  EXPECT_EQ(count, 0);
}

TEST(CommentAttach, WhichDeclarationsAreMarked) {
  struct Case {
    const char *language, *reference, *entity, *other;
    int expected;
  };
  // Only the inverse kinds, seen from the declared entity, are marked; the forward reference seen
  // from the file is not. In C a declarein counts when the other side is a header or a class, but
  // not when it is a code file.
  const Case cases[] = {
      {"c", "c definein", "c function", "c code file", 1},
      {"c", "c declarein", "c function", "c code file", 0},
      {"c", "c declarein", "c function", "c header file", 1},
      {"c", "c declarein", "c public member function", "c class type", 1},
      {"c", "c define", "c code file", "c function", 0},
      {"java", "java definein", "java method public member", "java file", 1},
      {"java", "java define", "java file", "java method public member", 0},
      {"ada", "ada declarein", "ada procedure", "ada file", 1},
      {"ada", "ada declare", "ada file", "ada procedure", 0},
  };
  for (const Case &c : cases) {
    const int32_t r = kindId(c.reference), e = kindId(c.entity), o = kindId(c.other);
    const int got = c.language[0] == 'c'   ? qdb_cAttachC(r, e, o)
                    : c.language[0] == 'j' ? qdb_cAttachJava(r, e, o)
                                           : qdb_cAttachAda(r, e, o);
    EXPECT_EQ(got, c.expected) << c.reference << " " << c.entity << " " << c.other;
  }
}

TEST(CommentDefaultKinds, ByLanguageAndMembership) {
  struct Case {
    const char *entity;
    const char *expected;  // null: no restriction
  };
  const Case cases[] = {{"c function", "c definein"},
                        {"c object global", "c definein"},
                        {"c public member function", "c declarein"},
                        {"java method public member", "java definein"},
                        {"ada procedure", "ada declarein"},
                        {"fortran subroutine", nullptr}};
  for (const Case &c : cases) {
    QdbKindList *list = qdb_cKinds(kindId(c.entity));
    // A null list means that every kind is allowed. This case is done before the parse below,
    // which needs a kind name.
    if (!c.expected) {
      EXPECT_EQ(list, nullptr) << c.entity;
      continue;
    }
    QdbKindList *expected = qdbKindParse(c.expected);
    ASSERT_NE(list, nullptr) << c.entity;
    // The lists are compared by size and by holding the named kind, not element by element.
    EXPECT_EQ(list->count, expected->count) << c.entity;
    EXPECT_TRUE(qdbKindListMember(kindId(c.expected), list)) << c.entity;
    qdbKindListFree(expected);
    qdbKindListFree(list);
  }
}

// The cleaner's text belongs to the caller, so it is copied before it is freed. No texts at all
// give null, shown as <null>.
std::string clean(char *(*cleaner)(const char *const *, int32_t), const std::vector<const char *> &texts) {
  char *text = cleaner(texts.data(), int32_t(texts.size()));
  std::string out = text ? text : "<null>";
  memFree(text, "clean");
  return out;
}

TEST(CommentCleaning, CAndJava) {
  struct Case {
    std::vector<const char *> texts;
    const char *expected;
  };
  // One blank after the comment marker is dropped and further ones stay, so three blanks leave
  // two. Runs of three or more equal rule characters vanish while pairs stay: "x ++--+++ y" loses
  // the last three plus signs, and "a == b" is untouched. A rule line in the middle leaves an
  // empty line, but at the start or end it leaves nothing.
  const Case cases[] = {
      {{"// word"}, "word"},
      {{"//// several slashes"}, "several slashes"},
      {{"//   indented"}, "  indented"},
      {{"/** First\n * Second\n */"}, "First\nSecond"},
      {{"/**\n * Only\n */"}, "Only"},
      {{"/* Title\n   *****\n   a == b */"}, "Title\n\n   a == b"},
      {{"/*****\n * Boxed\n *****/"}, "Boxed"},
      {{"/* a *\n b */"}, "a\n b"},
      {{"// =====", "// text"}, "text"},
      {{"//", "// x"}, "x"},
      {{"/* one */", "// two"}, "one \ntwo"},  // only the end is trimmed
      {{"/* x ++--+++ y */"}, "x ++-- y"},
      {{}, "<null>"},
  };
  for (const Case &c : cases) {
    // Both cleaners must give the same result for the whole table. The message guards the empty
    // case, since an empty vector has no first element to print.
    EXPECT_EQ(clean(qdb_cTextC, c.texts), c.expected) << (c.texts.empty() ? "" : c.texts[0]);
    EXPECT_EQ(clean(qdb_cTextJava, c.texts), c.expected) << (c.texts.empty() ? "" : c.texts[0]);
  }
}

TEST(CommentCleaning, Ada) {
  struct Case {
    std::vector<const char *> texts;
    const char *expected;
  };
  // A tab after the dashes is dropped like a blank, and extra dashes belong to the marker. The
  // rule lines around "Boxed" disappear, and a trailing run of equal signs goes together with the
  // blank before it.
  const Case cases[] = {
      {{"-- Hello", "--- World"}, "Hello\nWorld"},
      {{"--------------", "-- Boxed", "--------------"}, "Boxed"},
      {{"--\tTabbed"}, "Tabbed"},
      {{"-- a == b ===="}, "a == b"},
      {{}, "<null>"},
  };
  for (const Case &c : cases) EXPECT_EQ(clean(qdb_cTextAda, c.texts), c.expected) << (c.texts.empty() ? "" : c.texts[0]);
}

}  // namespace

namespace {

// The C/C++ analyser writes a file's references before its inactive ranges: the lexer must still see
// the ranges, or the apostrophe in the skipped text opens a literal that hides the comment behind it.
TEST_F(CommentTest, InactiveRangeWrittenAfterTheReferencesStillHidesItsText) {
  DbFixture db(QDB_CODE_C);
  db.begin();
  QdbWEntity *file = source(db, "c.c", "c code file",
                            "#if 0\n"
                            "it's unused\n"
                            "#endif\n"
                            "/* Doc. */ int g(void) { return 0; }\n");
  QdbWEntity *g = db.entity("g", "c function");
  db.ref(file, g, "c define", 4, 15);
  qdbWriteInactive(1, 3);
  db.endFile();
  db.end();
  EXPECT_EQ(cleaned(dbEntity("g"), QDB_COMMENT_BEFORE), "Doc.");
}

}  // namespace
