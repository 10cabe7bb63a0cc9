// The source lexer: positions with tab stops, the per-line index, inactive
// ranges, the line limit and the filter on the lexer layer; the public lexer
// over a real database: language choice and its failures, entities and
// references attached to lexemes, holds and deferred deletion.
#include "qdb/index/lexer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qdb/store/status.h"
#include "qdb/index/file_table.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A lexer run over a text in memory; freed with the object.
struct TextLexer {
  SourceLexer *lexer;
  TextLexer(unsigned language, const std::string &text, int tabWidth = 8, int keepInactive = 1,
            std::vector<std::pair<int, int>> inactive = {}, int lineLimit = 0, LexerFilter filter = nullptr)
      : lexer(lexerNew("", language, tabWidth, 0, 0, keepInactive)) {
    for (auto [first, last] : inactive) lexerInactivePush(lexer, first, last);
    lexerSetLineLimit(lexer, lineLimit);
    lexerSetFilter(lexer, filter);
    lexerRunText(lexer, text.c_str());
  }
  ~TextLexer() { lexerDelete(lexer); }
  TextLexer(const TextLexer &) = delete;
  TextLexer &operator=(const TextLexer &) = delete;

  std::vector<const SourceLexeme *> all() const {
    std::vector<const SourceLexeme *> out;
    for (const SourceLexeme *l = lexerFirst(lexer); l; l = l->next) out.push_back(l);
    return out;
  }
};

struct Place {
  int lineBegin, columnBegin, lineEnd, columnEnd;
  bool operator==(const Place &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Place &p) {
  return os << p.lineBegin << ":" << p.columnBegin << "-" << p.lineEnd << ":" << p.columnEnd;
}
Place place(const SourceLexeme *l) { return {l->lineBegin, l->columnBegin, l->lineEnd, l->columnEnd}; }

TEST(LexerPositions, TabStops) {
  TextLexer t(QDB_CODE_C, "abc\tx\n");
  auto lexemes = t.all();
  ASSERT_EQ(lexemes.size(), 5u);
  EXPECT_EQ(place(lexemes[0]), (Place{1, 0, 1, 2}));
  EXPECT_EQ(place(lexemes[1]), (Place{1, 3, 1, 3}));  // the tab ends where it begins
  EXPECT_EQ(place(lexemes[2]), (Place{1, 8, 1, 8}));  // the next lexeme at the tab stop
  EXPECT_EQ(place(lexemes[3]), (Place{1, 9, 1, 9}));  // the newline
  EXPECT_EQ(place(lexemes[4]), (Place{2, 0, 2, 0}));  // end of file
}

TEST(LexerPositions, TabsInsideALexemeAndWidths) {
  struct Case {
    int tabWidth;
    int blankEnd, nextBegin;
  };
  // " \t\t" at column 1: the last tab is the last character and sets the end.
  for (Case c : {Case{8, 8, 16}, Case{4, 4, 8}, Case{1, 3, 4}, Case{0, 3, 4}, Case{-3, 3, 4}}) {
    TextLexer t(QDB_CODE_C, "a \t\tb", c.tabWidth);
    auto lexemes = t.all();
    ASSERT_GE(lexemes.size(), 3u);
    EXPECT_EQ(lexemes[1]->columnBegin, 1) << c.tabWidth;
    EXPECT_EQ(lexemes[1]->columnEnd, c.blankEnd) << c.tabWidth;
    EXPECT_EQ(lexemes[2]->columnBegin, c.nextBegin) << c.tabWidth;
  }
}

TEST(LexerPositions, HugeTabWidthsAreCappedAndColumnsNeverWrap) {
  for (int width : {INT_MAX, 1 << 30, LEXER_TAB_WIDTH_MAX + 1}) {
    TextLexer t(QDB_CODE_C, "\tx", width);
    EXPECT_EQ(t.lexer->tabWidth, int(LEXER_TAB_WIDTH_MAX)) << width;
    auto lexemes = t.all();
    ASSERT_EQ(lexemes.size(), 3u) << width;
    EXPECT_EQ(place(lexemes[1]), (Place{1, 1000, 1, 1000})) << width;
    EXPECT_EQ(place(lexemes[2]), (Place{1, 1001, 1, 1001})) << width;  // end of file
  }
  // Columns stop at INT_MAX, however long the line.
  const struct {
    int column;
    char c;
    int tabWidth, next;
  } steps[] = {
      {INT_MAX, 'a', 8, INT_MAX},       {INT_MAX - 1, 'a', 8, INT_MAX},  {INT_MAX - 5, '\t', 1000, INT_MAX},
      {INT_MAX, '\t', 1, INT_MAX},      {INT_MAX, '\n', 8, 0},           {7, '\t', 8, 8},
      {3, '\t', INT_MAX, INT_MAX},      {3, '\t', 0, 4},
  };
  for (const auto &step : steps)
    EXPECT_EQ(lexerColumnAfter(step.column, step.c, step.tabWidth), step.next) << step.column << " " << step.tabWidth;
}

TEST(LexerPositions, MultiLineLexemes) {
  TextLexer t(QDB_CODE_C, "a\nb\n/* x\n\ty\nz */ q\nw\n");
  const SourceLexeme *comment = lexerLexeme(t.lexer, 4, 0);
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->token, LEXER_COMMENT);
  EXPECT_EQ(place(comment), (Place{3, 0, 5, 3}));
  EXPECT_EQ(lexerLexeme(t.lexer, 5, 0), comment);
  EXPECT_EQ(lexerLexeme(t.lexer, 3, 2), comment);
  SourceLexeme **array = nullptr;
  ASSERT_EQ(lexerLexemes(t.lexer, 4, 4, &array), 1);
  EXPECT_EQ(array[0], comment);
  EXPECT_EQ(array[1], nullptr);
  // Lines 5 and 6: the comment reaches into line 5, then " ", "q", "\n", "w", "\n".
  EXPECT_EQ(lexerLexemes(t.lexer, 5, 6, &array), 6);
  EXPECT_EQ(array[0], comment);
  EXPECT_STREQ(array[5]->text, "\n");
}

TEST(LexerPositions, LexemesOverLines) {
  TextLexer t(QDB_CODE_C, "\"a\nb\" c\n");
  auto lexemes = t.all();
  ASSERT_EQ(lexemes.size(), 5u);
  EXPECT_EQ(place(lexemes[0]), (Place{1, 0, 2, 1}));
  EXPECT_EQ(place(lexemes[2]), (Place{2, 3, 2, 3}));
  EXPECT_EQ(lexemes[4]->token, LEXER_EOF);
  EXPECT_EQ(place(lexemes[4]), (Place{3, 0, 3, 0}));
}

TEST(LexerPositions, Lookup) {
  TextLexer t(QDB_CODE_C, "int x = 1;\n\n  y\n");
  struct Case {
    int line, column;
    const char *text;  // null: no lexeme
  };
  const Case cases[] = {
      {1, 0, "int"}, {1, 2, "int"}, {1, 4, "x"},  {1, 5, " "},     {1, 9, ";"}, {1, 100, "\n"},
      {2, 0, "\n"},  {3, 0, "  "},  {3, 2, "y"},  {3, -1, "  "},   {0, 0, nullptr}, {4, 0, nullptr},
  };
  for (const Case &c : cases) {
    const SourceLexeme *l = lexerLexeme(t.lexer, c.line, c.column);
    if (!c.text) {
      EXPECT_EQ(l, nullptr) << c.line << ":" << c.column;
    } else {
      ASSERT_NE(l, nullptr) << c.line << ":" << c.column;
      EXPECT_STREQ(l->text, c.text) << c.line << ":" << c.column;
    }
  }
}

// Random texts of the characters that matter: every lexeme starts and ends
// where the text puts its first and last character, and every index entry is
// the first lexeme that reaches its line.
TEST(LexerPositions, FollowTheTextInRandomInput) {
  const char alphabet[] = " \t\n\n\\\"'#/*<>-.0x1eLab_ifclass;{}()~&!\xE9";
  std::mt19937 random(7);
  for (unsigned language : {QDB_CODE_ADA83, QDB_CODE_ADA95, QDB_CODE_C, QDB_CODE_CPP, QDB_CODE_JAVA}) {
    for (int round = 0; round < 200; round++) {
      std::string text;
      const int length = int(random() % 120);
      for (int i = 0; i < length; i++) text += alphabet[random() % (sizeof alphabet - 1)];
      const int tab = int(random() % 5);
      TextLexer t(language, text, tab, 1, {{2, 3}});
      const int width = tab < 1 ? 1 : tab;
      int line = 1, column = 0;
      size_t at = 0;
      auto advance = [&](char c) {
        if (c == '\n') {
          line++;
          column = 0;
        } else {
          column = c == '\t' ? (column / width + 1) * width : column + 1;
        }
      };
      for (const SourceLexeme *l : t.all()) {
        const std::string seen = l->text;
        ASSERT_EQ(text.compare(at, seen.size(), seen), 0) << language << " [" << text << "]";
        EXPECT_EQ(l->lineBegin, line) << "[" << text << "] " << seen;
        EXPECT_EQ(l->columnBegin, column) << "[" << text << "] " << seen;
        EXPECT_EQ(l->inactive, int(line >= 2 && line <= 3));
        for (size_t i = 0; i + 1 < seen.size(); i++) advance(seen[i]);
        if (!seen.empty()) {
          EXPECT_EQ(l->lineEnd, line) << "[" << text << "] " << seen;
          EXPECT_EQ(l->columnEnd, column) << "[" << text << "] " << seen;
          advance(seen.back());
        }
        at += seen.size();
      }
      EXPECT_EQ(at, text.size());
      for (int n = 1; n <= lexerLines(t.lexer); n++) {
        const SourceLexeme *want = lexerFirst(t.lexer);
        while (want && want->lineEnd < n) want = want->next;
        EXPECT_EQ(t.lexer->index[n - 1], want) << n;
      }
    }
  }
}

TEST(LexerLines, EmptyText) {
  TextLexer t(QDB_CODE_CPP, "");
  EXPECT_EQ(lexerLines(t.lexer), 0);
  const SourceLexeme *first = lexerFirst(t.lexer);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->token, LEXER_EOF);
  EXPECT_EQ(place(first), (Place{1, 0, 1, 0}));
  EXPECT_STREQ(first->text, "");
  SourceLexeme **array = reinterpret_cast<SourceLexeme **>(&t);
  EXPECT_EQ(lexerLexemes(t.lexer, 1, 1, &array), 0);
  EXPECT_EQ(array, nullptr);
}

TEST(LexerLines, RangeBounds) {
  TextLexer t(QDB_CODE_C, "a\nb\nc\n");
  SourceLexeme **array = nullptr;
  EXPECT_EQ(lexerLexemes(t.lexer, 0, 1, &array), 0);
  EXPECT_EQ(lexerLexemes(t.lexer, 2, 1, &array), 0);
  EXPECT_EQ(lexerLexemes(t.lexer, 1, 4, &array), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(lexerLexemes(t.lexer, 1, 3, &array), 6);  // the end of file lies on line 4
  EXPECT_EQ(lexerLexemes(t.lexer, 3, 3, &array), 2);
  EXPECT_STREQ(array[0]->text, "c");
  // A lexer that has not run answers 0, and the query does not run it.
  SourceLexer *unrun = lexerNew("/nonexistent", QDB_CODE_C, 8, 0, 0, 1);
  EXPECT_EQ(lexerLexemes(unrun, 1, 1, &array), 0);
  EXPECT_EQ(unrun->ran, 0);
  lexerDelete(unrun);
}

TEST(LexerLines, LineLimit) {
  std::string text;
  for (int i = 0; i < 100; i++) text += "x;\n";
  {
    TextLexer t(QDB_CODE_C, text, 8, 1, {}, 100);  // exactly the limit: lexed
    EXPECT_EQ(lexerLines(t.lexer), 100);
    EXPECT_NE(lexerFirst(t.lexer), nullptr);
  }
  TextLexer t(QDB_CODE_C, text + "y\n", 8, 1, {}, 100);
  EXPECT_EQ(lexerLines(t.lexer), 0);
  EXPECT_EQ(lexerFirst(t.lexer), nullptr);
  EXPECT_EQ(lexerLexeme(t.lexer, 1, 0), nullptr);
}

TEST(LexerLines, FilesAreLoaded) {
  TempDir dir;
  const std::string path = dir.at("x.c");
  std::ofstream(path) << "a\r\nb";  // CR LF becomes LF; the last line gets its LF
  SourceLexer *lexer = lexerNew(path.c_str(), QDB_CODE_C, 8, 0, 0, 1);
  EXPECT_EQ(lexerLines(lexer), 2);  // runs it
  EXPECT_EQ(lexer->ran, 1);
  SourceLexeme *b = lexerLexeme(lexer, 2, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->text, "b");
  EXPECT_STREQ(b->next->text, "\n");
  lexerDelete(lexer);

  std::ofstream(dir.at("empty.c")).flush();
  SourceLexer *empty = lexerNew(dir.at("empty.c").c_str(), QDB_CODE_C, 8, 0, 0, 1);
  EXPECT_EQ(lexerLines(empty), 0);
  ASSERT_NE(lexerFirst(empty), nullptr);
  EXPECT_EQ(lexerFirst(empty)->token, LEXER_EOF);
  lexerDelete(empty);

  // A missing file, and a source that became a FIFO (refused at once, never waited on), give nothing.
  ASSERT_EQ(mkfifo(dir.at("fifo.c").c_str(), 0600), 0);
  for (const char *name : {"none.c", "fifo.c"}) {
    SourceLexer *missing = lexerNew(dir.at(name).c_str(), QDB_CODE_C, 8, 0, 0, 1);
    lexerRun(missing);
    EXPECT_EQ(missing->ran, 1) << name;
    EXPECT_EQ(lexerLines(missing), 0) << name;
    EXPECT_EQ(lexerFirst(missing), nullptr) << name;
    lexerDelete(missing);
  }
}

TEST(LexerInactive, DroppedLinesPointAtTheNextKeptLexeme) {
  std::string text;
  for (int i = 1; i <= 14; i++) text += "v" + std::to_string(i) + ";\n";
  TextLexer t(QDB_CODE_C, text, 8, 0, {{10, 12}});
  for (const SourceLexeme *l : t.all()) {
    EXPECT_TRUE(l->lineBegin < 10 || l->lineBegin > 12) << l->text;
    EXPECT_EQ(l->inactive, 0);
  }
  for (int line = 10; line <= 13; line++) {
    const SourceLexeme *l = lexerLexeme(t.lexer, line, 0);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->text, "v13") << line;
  }
  // The lexeme before the gap is followed directly by line 13.
  const SourceLexeme *v9 = lexerLexeme(t.lexer, 9, 0);
  EXPECT_STREQ(v9->next->next->next->text, "v13");
}

TEST(LexerInactive, EndOfFileStaysWhenTheRangeRunsPastTheEnd) {
  TextLexer t(QDB_CODE_C, "a\nb\n", 8, 0, {{2, 50}});
  auto lexemes = t.all();
  ASSERT_EQ(lexemes.size(), 3u);
  EXPECT_STREQ(lexemes[1]->text, "\n");
  EXPECT_EQ(lexemes[2]->token, LEXER_EOF);
  EXPECT_EQ(lexemes[2]->inactive, 1);
  EXPECT_EQ(lexerLexeme(t.lexer, 2, 0), lexemes[2]);
}

TEST(LexerInactive, FlagsAgreeWithTheRanges) {
  // Overlapping, nested, reversed and out-of-file ranges.
  const std::vector<std::pair<int, int>> ranges = {{3, 5}, {4, 4}, {9, 7}, {12, 14}, {14, 20}, {-5, 1}, {40, 60}};
  std::string text;
  for (int i = 0; i < 30; i++) text += "x\n";
  TextLexer t(QDB_CODE_C, text, 8, 1, ranges);
  for (int line = -2; line <= 70; line++) {
    int want = 0;
    for (auto [first, last] : ranges) want |= first <= line && line <= last;
    EXPECT_EQ(lexerLineInactive(t.lexer, line), want) << line;
  }
  for (const SourceLexeme *l : t.all()) EXPECT_EQ(l->inactive, lexerLineInactive(t.lexer, l->lineBegin));
}

int dropAll(SourceLexeme *) { return 1; }

TEST(LexerFilter, WriterFilterAndEndOfFile) {
  TextLexer t(QDB_CODE_C, "f(1, \"s\", x);", 8, 1, {}, 0, lexerWriterFilter);
  std::string texts;
  for (const SourceLexeme *l : t.all()) texts += std::string(l->text) + "|";
  EXPECT_EQ(texts, "f|(| | |x|)|;||");
  TextLexer none(QDB_CODE_C, "a b c\n", 8, 1, {}, 0, dropAll);
  auto lexemes = none.all();
  ASSERT_EQ(lexemes.size(), 1u);
  EXPECT_EQ(lexemes[0]->token, LEXER_EOF);
  EXPECT_EQ(lexerLexeme(none.lexer, 1, 3), lexemes[0]);
}

// The comment association's lexer tells no keywords from names in C and Java; other lexers still do, and
// the directive words stay preprocessor lexemes.
TEST(LexerFilter, TheWritersLexerNamesKeywordsAsIdentifiers) {
  for (unsigned language : {unsigned(QDB_CODE_C), unsigned(QDB_CODE_JAVA)}) {
    TextLexer writer(language, "int f;\n", 8, 1, {}, 0, lexerWriterFilter);
    TextLexer plain(language, "int f;\n");
    EXPECT_EQ(writer.all()[0]->token, LEXER_IDENTIFIER) << language;
    EXPECT_EQ(plain.all()[0]->token, LEXER_KEYWORD) << language;
  }
  TextLexer directive(QDB_CODE_C, "#define X\n", 8, 1, {}, 0, lexerWriterFilter);
  EXPECT_EQ(directive.all()[1]->token, LEXER_PREPROCESSOR);
}

// The writer's lexer gives the plain lexer's lexemes, less those its filter drops and with keywords as names,
// whatever the text around wide literals, directive lines and continued lines.
TEST(LexerFilter, TheWritersLexerIsThePlainOneLessWhatItDrops) {
  const char *const texts[] = {
      "L\"s\" Lx L'c' L\n",     "#if X && Lq\nint y; /* c */ L\n", "a\\\n b\t\tc",
      "#define M(a) L\"x\" a \\\n  int\n  x", "\tif (L) return, 1;\n#include <L.h>\nLL'x'",
  };
  for (unsigned language : {unsigned(QDB_CODE_C), unsigned(QDB_CODE_CPP)}) {
    for (const char *text : texts) {
      TextLexer writer(language, text, 8, 1, {}, 0, lexerWriterFilter);
      TextLexer plain(language, text);
      std::vector<std::pair<int, std::string>> want, got;
      for (const SourceLexeme *l : plain.all())
        if (!lexerWriterFilter(const_cast<SourceLexeme *>(l)) || l->token == LEXER_EOF)
          want.emplace_back(l->token == LEXER_KEYWORD ? LEXER_IDENTIFIER : l->token, l->text);
      for (const SourceLexeme *l : writer.all()) got.emplace_back(l->token, l->text);
      EXPECT_EQ(got, want) << language << " [" << text << "]";
    }
  }
}

TEST(LexerLayer, NextLexemeRefusals) {
  TextLexer t(QDB_CODE_C, "a");
  const char *text = "b";
  const char *cursor = text;
  int line = 1, column = 0;
  SourceLexeme *eof = t.all().back()->previous->next;  // the end of file
  EXPECT_EQ(lexerNextLexeme(t.lexer, &cursor, &line, &column, eof), nullptr);
  EXPECT_EQ(lexerNextLexeme(t.lexer, &cursor, &line, &column, nullptr), nullptr);  // the list is not empty
  EXPECT_EQ(lexerNextLexeme(t.lexer, nullptr, &line, &column, eof->previous), nullptr);
  EXPECT_EQ(lexerNextLexeme(nullptr, &cursor, &line, &column, nullptr), nullptr);
  EXPECT_EQ(cursor, text);
}

TEST(LexerLayer, MarksOfTheWriter) {
  TextLexer t(QDB_CODE_CPP, "int x;\n");
  SourceLexeme *x = lexerLexeme(t.lexer, 1, 4);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(lexemeMarkEntity(x), nullptr);
  EXPECT_EQ(lexemeMarkKind(x), 0);
  auto *entity = reinterpret_cast<QdbWEntity *>(&t);
  lexemeSetMark(x, entity, 534);
  EXPECT_EQ(lexemeMarkEntity(x), entity);
  EXPECT_EQ(lexemeMarkKind(x), 534);
  lexemeSetMark(nullptr, entity, 1);
  EXPECT_EQ(lexemeMarkKind(nullptr), 0);
}

TEST(LexerLayer, OtherLanguagesGiveNoLexer) {
  for (unsigned language : {0u, 9u, 10u, 11u}) EXPECT_EQ(lexerNew("x", language, 8, 0, 0, 1), nullptr) << language;
}

// The texts of the identifier lexemes, in order.
std::vector<std::string> identifiersOf(SourceLexer *lexer) {
  std::vector<std::string> identifiers;
  for (const SourceLexeme *l = lexerFirst(lexer); l; l = l->next)
    if (l->token == LEXER_IDENTIFIER) identifiers.push_back(l->text);
  return identifiers;
}

TEST(LexerLayer, FortranContinuedIdentifiersAreJoined) {
  SourceLexer *lexer = lexerNew("", QDB_CODE_FORTRAN90, 8, 0, 0, 1);
  lexerRunText(lexer, "x = abc&\n  &def\n");
  EXPECT_EQ(identifiersOf(lexer), (std::vector<std::string>{"x", "abcdef"}));
  const SourceLexeme *abc = lexerLexeme(lexer, 1, 4);
  ASSERT_NE(abc, nullptr);
  EXPECT_STREQ(abc->text, "abcdef");
  EXPECT_EQ(place(abc), (Place{1, 4, 1, 6}));  // the first part's positions
  lexerDelete(lexer);
}

TEST(LexerLayer, FixedFormContinuedIdentifiersAreJoined) {
  SourceLexer *lexer = lexerNew("", QDB_CODE_FORTRAN77, 8, 1, 72, 1);
  lexerRunText(lexer, "      X = ABC\n     &DEF + Y\n");
  const std::vector<std::string> identifiers = identifiersOf(lexer);
  ASSERT_GE(identifiers.size(), 2u);
  EXPECT_EQ(identifiers[1], "ABCDEF ");  // a fixed-form identifier keeps its trailing blanks
  EXPECT_EQ(lexerLexeme(lexer, 2, 6)->token, LEXER_CONTINUATION);  // the join leaves the mark
  lexerDelete(lexer);
}

TEST(LexerHolds, DeletionWaitsForTheLastUnlock) {
  SourceLexer *lexer = lexerNew("", QDB_CODE_C, 8, 0, 0, 1);
  lexerRunText(lexer, "a b");
  SourceLexeme *a = lexerFirst(lexer);
  SourceLexeme *b = a->next->next;
  qdbLexerLock(a);
  qdbLexerLock(b);
  EXPECT_EQ(lexer->holds, 2);
  lexerDelete(lexer);
  EXPECT_EQ(lexer->holds, -2);
  lexerDelete(lexer);  // still pending, nothing more
  EXPECT_EQ(lexer->holds, -2);
  qdbLexerLock(a);  // a hold while pending moves away from zero
  EXPECT_EQ(lexer->holds, -3);
  qdbLexerUnlock(a);
  qdbLexerUnlock(a);
  EXPECT_STREQ(b->text, "b");  // still readable
  qdbLexerUnlock(b);  // freed here; the sanitizer would see any later use or a leak
}

TEST(LexerHolds, UnlockAtZeroDoesNothing) {
  SourceLexer *lexer = lexerNew("", QDB_CODE_C, 8, 0, 0, 1);
  lexerRunText(lexer, "a");
  SourceLexeme *a = lexerFirst(lexer);
  qdbLexerUnlock(a);
  EXPECT_EQ(lexer->holds, 0);
  qdbLexerLock(a);
  qdbLexerUnlock(a);
  qdbLexerUnlock(a);
  EXPECT_EQ(lexer->holds, 0);
  lexerDelete(lexer);  // frees at once: nothing is pending, so nothing leaks
}

// --- the public lexer over a database ---

void writeFile(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

// A C++ project whose a.c names an included header, a destructor and two calls of f:
//   1 #include "sub/Foo.h"
//   2 class Widget {
//   3   ~Widget();
//   4 };
//   5 int v = f(x) +  f(y);
//   6 int w;
//   7 #include "
class PublicLexer : public ::testing::Test {
 protected:
  DbFixture db{4};
  QdbEntity *file = nullptr;
  const char *source = "#include \"sub/Foo.h\"\nclass Widget {\n  ~Widget();\n};\nint v = f(x) +  f(y);\nint w;\n#include \"\n";

  void SetUp() override {
    writeFile(db.path("a.c"), source);
    db.begin();
    QdbWEntity *own = db.file("a.c", "c code file");
    QdbWEntity *foo = db.entity("foo.h", "c header file", nullptr, db.path("sub/Foo.h").c_str());
    QdbWEntity *widget = db.entity("Widget", "c class type");
    QdbWEntity *dtor = db.entity("~Widget", "c public member function", widget, "Widget::~Widget");
    QdbWEntity *f = db.entity("f", "c function");
    QdbWEntity *v = db.entity("v", "c object global");
    QdbWEntity *other = db.entity("x.h", "c header file", nullptr, db.path("x.h").c_str());
    db.ref(own, foo, "c include", 1, 9);
    db.ref(own, widget, "c define", 2, 6);
    db.ref(widget, dtor, "c declare", 3, 2);  // at the "~"
    db.ref(v, f, "c call", 5, 12);            // between the two calls: a tie
    db.ref(own, v, "c define", 5, 4);
    db.ref(v, f, "c call", 99, 0);            // the file has changed since: no such line
    db.ref(own, other, "c inactive include", 7, 9);
    qdbWriteInactive(7, 7);
    db.endFile();
    db.end();
    file = dbEntity("a.c");
    ASSERT_NE(file, nullptr);
  }

  QdbLexer *open(int lookup, int keepInactive = 1) {
    QdbLexer *lexer = reinterpret_cast<QdbLexer *>(this);
    EXPECT_EQ(qdbLexerNew(file, lookup, &lexer, 8, keepInactive), QDB_OK);
    return lexer;
  }
};

TEST_F(PublicLexer, EntitiesAttachToTheLexemesThatNameThem) {
  QdbLexer *lexer = open(1);
  ASSERT_NE(lexer, nullptr);
  ASSERT_NE(lexer->lexer, nullptr);
  EXPECT_EQ(qdbLexerLines(lexer), 7);
  SourceLexeme *include = qdbLexerLexeme(lexer, 1, 9);
  EXPECT_EQ(qdbLexemeToken(include), LEXER_STRING);
  EXPECT_EQ(qdbLexemeEntity(include), dbEntity("foo.h"));
  ASSERT_NE(qdbLexemeReference(include), nullptr);
  EXPECT_EQ(qdbReferenceKind(qdbLexemeReference(include)), kindId("c includeby"));

  SourceLexeme *tilde = qdbLexerLexeme(lexer, 3, 2);
  EXPECT_STREQ(qdbLexemeText(tilde), "~");
  EXPECT_EQ(qdbLexemeEntity(tilde), nullptr);
  EXPECT_EQ(qdbLexemeEntity(qdbLexemeNext(tilde)), dbEntity("~Widget"));

  SourceLexeme *first = qdbLexerLexeme(lexer, 5, 8), *second = qdbLexerLexeme(lexer, 5, 16);
  EXPECT_STREQ(qdbLexemeText(first), "f");
  EXPECT_STREQ(qdbLexemeText(second), "f");
  EXPECT_EQ(qdbLexemeEntity(first), dbEntity("f"));  // the earlier one wins the tie
  EXPECT_EQ(qdbLexemeEntity(second), nullptr);
  EXPECT_EQ(qdbReferenceLine(qdbLexemeReference(first)), 5);
  EXPECT_EQ(qdbLexemeEntity(qdbLexerLexeme(lexer, 5, 4)), dbEntity("v"));
  EXPECT_EQ(qdbLexemeEntity(qdbLexerLexeme(lexer, 2, 6)), dbEntity("Widget"));

  // The one-character operand in inactive code matches nothing.
  SourceLexeme *quote = qdbLexerLexeme(lexer, 7, 9);
  EXPECT_STREQ(qdbLexemeText(quote), "\"");
  EXPECT_EQ(qdbLexemeInactive(quote), 1);
  EXPECT_EQ(qdbLexemeEntity(quote), nullptr);

  int attached = 0;
  for (SourceLexeme *l = qdbLexerFirst(lexer); l; l = qdbLexemeNext(l)) attached += qdbLexemeEntity(l) != nullptr;
  EXPECT_EQ(attached, 5);
  qdbLexerDelete(lexer);
}

TEST_F(PublicLexer, WithoutLookupNothingIsAttached) {
  QdbLexer *lexer = open(0);
  EXPECT_EQ(lexer->references, nullptr);
  for (SourceLexeme *l = qdbLexerFirst(lexer); l; l = qdbLexemeNext(l)) EXPECT_EQ(qdbLexemeEntity(l), nullptr);
  qdbLexerDelete(lexer);
}

TEST_F(PublicLexer, StoredInactiveRangesDropLexemes) {
  QdbLexer *lexer = open(1, 0);
  for (SourceLexeme *l = qdbLexerFirst(lexer); l; l = qdbLexemeNext(l)) EXPECT_NE(qdbLexemeLineBegin(l), 7);
  EXPECT_EQ(qdbLexemeToken(qdbLexerLexeme(lexer, 7, 0)), LEXER_EOF);
  qdbLexerDelete(lexer);
}

// A header's inactive lines are those stored with its own record, not with the
// record of a file that includes it and was written before it.
TEST(PublicLexerInactive, HeaderKeepsItsOwnRanges) {
  DbFixture db(4);
  writeFile(db.path("a.c"), "#include \"h.h\"\nint a;\nint b;\n");
  writeFile(db.path("h.h"), "int h1;\nint h2;\nint h3;\n");
  db.begin();
  QdbWEntity *own = db.file("a.c", "c code file");
  QdbWEntity *header = db.entity("h.h", "c header file", nullptr, db.path("h.h").c_str());
  db.ref(own, header, "c include", 1, 9);
  qdbWriteInactive(2, 3);
  db.endFile();
  db.file("h.h", "c header file");
  db.endFile();
  db.end();
  QdbEntity *h = dbEntity("h.h");
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->fentityCount, 2);
  ASSERT_NE(qdbLexer_ownFEntity(h), nullptr);
  QdbLexer *lexer = nullptr;
  // Whichever of the two file-entities comes first.
  for (int order = 0; order < 2; order++) {
    std::swap(h->fentities[0], h->fentities[1]);
    EXPECT_EQ(qdb_fFEntityIndex(qdbLexer_ownFEntity(h)), 0);
    ASSERT_EQ(qdbLexerNew(h, 0, &lexer, 8, 0), QDB_OK);
    EXPECT_EQ(lexer->lexer->inactiveCount, 0) << order;
    EXPECT_STREQ(qdbLexemeText(qdbLexerLexeme(lexer, 2, 4)), "h2") << order;
    EXPECT_STREQ(qdbLexemeText(qdbLexerLexeme(lexer, 3, 4)), "h3") << order;
    qdbLexerDelete(lexer);
  }

  // The includer still has its ranges.
  ASSERT_EQ(qdbLexerNew(dbEntity("a.c"), 0, &lexer, 8, 0), QDB_OK);
  EXPECT_EQ(lexer->lexer->inactiveCount, 1);
  EXPECT_EQ(qdbLexemeToken(qdbLexerLexeme(lexer, 2, 0)), LEXER_EOF);
  qdbLexerDelete(lexer);
}

TEST_F(PublicLexer, DefaultProjectLexesCAsCpp) {
  // A .c file lexes "class" as a keyword: nothing is set for it and the project defaults to C++.
  QdbLexer *lexer = nullptr;
  ASSERT_EQ(qdbLexerNewDefault(file, 0, &lexer), QDB_OK);
  EXPECT_EQ(lexer->lexer->language, QDB_CODE_CPP);
  EXPECT_EQ(lexer->lexer->keepInactive, 1);
  EXPECT_EQ(lexer->lexer->tabWidth, 8);
  EXPECT_EQ(qdbLexemeToken(qdbLexerLexeme(lexer, 2, 0)), LEXER_KEYWORD);
  qdbLexerDelete(lexer);
}

TEST_F(PublicLexer, CopiesAndHolds) {
  QdbLexer *lexer = open(1);
  SourceLexeme *include = qdbLexerLexeme(lexer, 1, 9);
  SourceLexeme *call = qdbLexerLexeme(lexer, 5, 8);
  qdbLexerLock(include);
  qdbLexerLock(call);
  EXPECT_EQ(qdbLexerCopy(lexer), lexer);
  qdbLexerDelete(lexer);  // lowers the count only
  EXPECT_EQ(qdbLexerLines(lexer), 7);
  qdbLexerDelete(lexer);  // the handle goes; the lexer waits for the unlocks
  QdbReference *reference = qdbLexemeReference(call);
  EXPECT_EQ(qdbLexemeEntity(call), dbEntity("f"));
  qdbLexerUnlock(include);
  EXPECT_EQ(qdbReferenceLine(reference), 5);  // references stay with the lexer
  EXPECT_EQ(qdbLexemeEntity(include), dbEntity("foo.h"));
  qdbLexerUnlock(call);
}

TEST_F(PublicLexer, NullHandlesAndLexemes) {
  SourceLexeme **array = nullptr;
  EXPECT_EQ(qdbLexerFirst(nullptr), nullptr);
  EXPECT_EQ(qdbLexerLexeme(nullptr, 1, 0), nullptr);
  EXPECT_EQ(qdbLexerLexemes(nullptr, 1, 1, &array), 0);
  EXPECT_EQ(array, nullptr);
  EXPECT_EQ(qdbLexerLines(nullptr), 0);
  EXPECT_EQ(qdbLexerCopy(nullptr), nullptr);
  qdbLexerDelete(nullptr);
  qdbLexerLock(nullptr);
  qdbLexerUnlock(nullptr);
  EXPECT_EQ(qdbLexemeText(nullptr), nullptr);
  EXPECT_EQ(qdbLexemeNext(nullptr), nullptr);
  EXPECT_EQ(qdbLexemeToken(nullptr), 0);
  EXPECT_EQ(qdbLexer_matchName(nullptr, "a", 0), 0);
}

TEST_F(PublicLexer, NotAReadableFile) {
  QdbLexer *lexer = reinterpret_cast<QdbLexer *>(this);
  EXPECT_EQ(qdbLexerNew(nullptr, 1, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);
  EXPECT_EQ(lexer, nullptr);
  EXPECT_EQ(qdbLexerNew(dbEntity("f"), 1, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);  // not a file
  // A header that is not on disk.
  EXPECT_EQ(qdbLexerNew(dbEntity("foo.h"), 1, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);
  std::remove(db.path("a.c").c_str());  // the source has gone
  lexer = reinterpret_cast<QdbLexer *>(this);
  EXPECT_EQ(qdbLexerNew(file, 1, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);
  EXPECT_EQ(lexer, nullptr);
}

TEST(PublicLexerLanguages, UnknownFileKind) {
  DbFixture db(4);
  writeFile(db.path("a.c"), "x\n");
  writeFile(db.path("u.h"), "y\n");
  db.begin();
  QdbWEntity *own = db.file("a.c", "c code file");
  QdbWEntity *unknown = db.entity("u.h", "c unknown header file", nullptr, db.path("u.h").c_str());
  db.ref(own, unknown, "c include", 1, 1);
  db.endFile();
  db.end();
  QdbLexer *lexer = nullptr;
  EXPECT_EQ(qdbLexerNew(dbEntity("u.h"), 0, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);
  EXPECT_EQ(lexer, nullptr);
}

TEST(PublicLexerPaths, HeadersNeedARecordOfTheirOwn) {
  DbFixture db(4);
  std::filesystem::create_directory(db.path("sub"));
  writeFile(db.path("sub/rel.h"), "int rel;\n");
  writeFile(db.path("a.c"), "#include \"sub/rel.h\"\n");
  db.begin();
  QdbWEntity *own = db.file("a.c", "c code file");
  QdbWEntity *header = db.entity("rel.h", "c header file", nullptr, "sub/rel.h");
  db.ref(own, header, "c include", 1, 9);
  db.endFile();
  db.end();
  // On disk but only named by its includer: no record of its own.
  QdbLexer *lexer = nullptr;
  EXPECT_EQ(qdbLexerNew(dbEntity("rel.h"), 0, &lexer, 8, 1), QDB_LEXER_FILE_UNREADABLE);
  EXPECT_EQ(lexer, nullptr);
  db.begin();
  db.file("sub/rel.h", "c header file");
  db.endFile();
  db.end();
  ASSERT_EQ(qdbLexerNew(dbEntity("rel.h"), 0, &lexer, 8, 1), QDB_OK);
  EXPECT_EQ(std::string(lexer->lexer->path), db.path("sub/rel.h"));
  EXPECT_EQ(qdbLexerLines(lexer), 1);
  qdbLexerDelete(lexer);
}

// One file of a kind in a database of a language code; the status of its lexer and the lexer language.
struct LanguageCase {
  const char *name;
  int code;             // database language code; 0: multi-language
  uint32_t mask;        // for multi-language
  const char *fileKind;
  int status;
  unsigned language;    // 0: a handle without a lexer (when the status is 0)
};

class PublicLexerLanguages : public testing::TestWithParam<LanguageCase> {};

TEST_P(PublicLexerLanguages, Choice) {
  const LanguageCase &c = GetParam();
  DbFixture db(c.code, c.mask);
  writeFile(db.path("src.txt"), "protected class x\n");
  db.begin();
  db.file("src.txt", c.fileKind);
  db.endFile();
  db.end();
  QdbEntity *file = dbEntity("src.txt");
  ASSERT_NE(file, nullptr);
  QdbLexer *lexer = reinterpret_cast<QdbLexer *>(&db);
  ASSERT_EQ(qdbLexerNew(file, 1, &lexer, 8, 1), c.status);
  if (c.status != QDB_OK) {
    EXPECT_EQ(lexer, nullptr);
    return;
  }
  ASSERT_NE(lexer, nullptr);
  if (!c.language) {
    // Every query survives a handle without a lexer.
    EXPECT_EQ(lexer->lexer, nullptr);
    SourceLexeme **array = nullptr;
    EXPECT_EQ(qdbLexerLines(lexer), 0);
    EXPECT_EQ(qdbLexerFirst(lexer), nullptr);
    EXPECT_EQ(qdbLexerLexeme(lexer, 1, 0), nullptr);
    EXPECT_EQ(qdbLexerLexemes(lexer, 1, 1, &array), 0);
    EXPECT_EQ(qdbLexerCopy(lexer), lexer);
    qdbLexerDelete(lexer);
  } else {
    ASSERT_NE(lexer->lexer, nullptr);
    EXPECT_EQ(lexer->lexer->language, c.language);
  }
  qdbLexerDelete(lexer);
}

const LanguageCase languageCases[] = {
    {"Ada95", 2, 0, "ada file", QDB_OK, QDB_CODE_ADA95},
    {"Ada83", 1, 0, "ada file", QDB_OK, QDB_CODE_ADA83},
    {"Cpp", 4, 0, "c code file", QDB_OK, QDB_CODE_CPP},
    {"Java", 8, 0, "java file", QDB_OK, QDB_CODE_JAVA},
    {"Jovial", 9, 0, "jovial file", QDB_LEXER_UNSUPPORTED_LANGUAGE, 0},
    {"Pascal", 10, 0, "pascal file", QDB_LEXER_UNSUPPORTED_LANGUAGE, 0},
    {"FortranWithoutFormat", 6, 0, "fortran file", QDB_LEXER_UNSUPPORTED_LANGUAGE, 0},
    // In a multi-language project no Ada file has a version set: a handle without a lexer.
    {"AdaWithoutVersion", 0, 1 | 2, "ada file", QDB_OK, 0},
};

INSTANTIATE_TEST_SUITE_P(Lexer, PublicLexerLanguages, testing::ValuesIn(languageCases),
                         [](const testing::TestParamInfo<LanguageCase> &info) { return std::string(info.param.name); });

TEST(PublicLexerLanguages, KeywordsFollowTheLanguage) {
  DbFixture db(1);
  writeFile(db.path("p.ada"), "protected begin\n");
  db.begin();
  db.file("p.ada", "ada file");
  db.endFile();
  db.end();
  QdbLexer *lexer = nullptr;
  ASSERT_EQ(qdbLexerNew(dbEntity("p.ada"), 0, &lexer, 8, 1), QDB_OK);
  SourceLexeme *first = qdbLexerFirst(lexer);
  EXPECT_EQ(qdbLexemeToken(first), LEXER_IDENTIFIER);  // Ada 83
  EXPECT_EQ(qdbLexemeToken(qdbLexerLexeme(lexer, 1, 10)), LEXER_KEYWORD);
  qdbLexerDelete(lexer);
}

TEST(PublicLexerLanguages, FortranFormats) {
  // Fixed (0), Free (1) and Auto (2) lex; an unset or unknown format gives no lexer.
  const struct {
    int format, wasSet, known;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 0, 0}, {0, 0, 0}, {3, 1, 0}, {-1, 1, 0}, {INT_MAX, 1, 0}};
  for (const auto &c : cases)
    EXPECT_EQ(qdbLexer_fortranFormatKnown(c.format, c.wasSet), c.known) << c.format << " " << c.wasSet;
}

// --- name matching ---

TEST(LexerMatchName, Rules) {
  // Line 3 is inactive, so its quote is a string of one character.
  TextLexer t(QDB_CODE_CPP, "Foo foo ~ Bar \"dir/Foo.h\"\n#include <X.h>\n\"\n", 8, 1, {{3, 3}});
  const int32_t cCall = kindId("c callby"), cInclude = kindId("c includeby"), adaCall = kindId("ada callby"),
                javaCall = kindId("java callby");
  struct Case {
    int line, column;
    const char *name;
    int32_t kind;
    int want;
  };
  const Case cases[] = {
      {1, 0, "Foo", cCall, 1},        {1, 0, "foo", cCall, 0},       {1, 0, "foo", adaCall, 1},
      {1, 0, "FOO", javaCall, 0},     {1, 0, nullptr, cCall, 0},     {1, 10, "~Bar", cCall, 1},
      {1, 10, "~bar", cCall, 0},      {1, 8, "~", cCall, 0},         {1, 4, "~foo", cCall, 0},
      {1, 14, "foo.h", cInclude, 1},  {1, 14, "FOO.H", cInclude, 1}, {1, 14, "foo.h", cCall, 0},
      {1, 14, "dir/Foo.h\"", cInclude, 0}, {2, 9, "x.h", cInclude, 1}, {2, 9, "X.h>", cInclude, 0},
      {3, 0, "x", cInclude, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(qdbLexer_matchName(lexerLexeme(t.lexer, c.line, c.column), c.name, c.kind), c.want)
        << c.line << ":" << c.column << " " << (c.name ? c.name : "(null)") << " " << c.kind;
  EXPECT_STREQ(lexerLexeme(t.lexer, 3, 0)->text, "\"");
}

}  // namespace
