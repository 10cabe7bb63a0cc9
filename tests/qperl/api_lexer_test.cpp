// The lexer and lexeme functions on a C file that lies on disk beside its
// database: the walk, line ranges, the lexeme at a position with its entity
// and reference, token names, ent_lexer's flags and failures, holds that
// outlive the lexer's handle, handles that die with the database, and the
// object layer over them.
#include <filesystem>
#include <set>
#include <string>

#include "project/fortran_settings.h"
#include "qdb/index/lexer.h"
#include "qperl/handles.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

// The tests' positions count lines from 1 and columns from 0: main is at 4,4, the call of f at 5,3
// and its parenthesis at 5,4. An edit here must be carried into the references, the inactive range
// and the expected answers.
const char *const kSource = "#if 0\nint dead;\n#endif\nint main(void) {\n   f();\n   return 0;\n}\n";

// The token classes' names, as scripts read them.
const char *const kTokenNames[] = {"EOF",        "Comment",  "Continuation", "EndOfStatement", "Identifier",
                                   "Keyword",    "Label",    "Literal",      "Newline",        "Operator",
                                   "Preprocessor", "Punctuation", "String",   "Whitespace"};

// Puts the source on disk, records its entities and references by position, and leaves the two ids
// in Perl globals for the test scripts. TearDown then demands that no script handle is left.
class ApiLexer : public PerlTest {
 protected:
  DbFixture db{4};

  void SetUp() override {
    PerlTest::SetUp();
    // The lexer reads the text from this file, not from the database, so it must lie at the path
    // the database knows.
    writeFile(db.path("a.c"), kSource);
    db.begin();
    QdbWEntity *file = db.file("a.c", "c code file");
    QdbWEntity *main = db.entity("main", "c function");
    QdbWEntity *f = db.entity("f", "c function");
    // A lexeme finds its entity and reference by position, so line and column must hit the name's
    // first character in kSource.
    db.ref(file, main, "c define", 4, 4);
    db.ref(main, f, "c call", 5, 3);
    qdbWriteInactive(2, 2);
    db.endFile();
    db.end();
    // Package globals, hence "no strict": a my variable would end with this one call. The final 1
    // gives the assertion a fixed answer.
    ASSERT_EQ(perl("no strict; ($a_c, $f) = (" + id("a.c") + ", " + id("f") + "); 1"), "1");
  }
  void TearDown() override {
    // Dropping $keep releases the handles its object holds. A plain handle number in $l or $x
    // releases nothing when undefined, so each test must destroy those itself before the counts
    // below.
    perl("no strict; undef $_ for ($a_c, $f, $l, $x, $keep); 1");
    EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXER), 0);
    EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXEME), 0);
    EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_REFERENCE), 0);
  }
  static std::string id(const char *name) { return std::to_string(qdbEntityId(dbEntity(name))); }
};

// What a call answers before Perl's " at FILE line N." tail.
std::string head(const std::string &answer) {
  size_t at = answer.rfind(" at (eval");
  return at == std::string::npos ? answer : answer.substr(0, at);
}

TEST_F(ApiLexer, WalksAndPositions) {
  struct Case {
    std::string code, answer;
  };
  // Each case is an expression set between these two. Its values are copied into @v before the
  // lexer is destroyed, because lexemes without a hold do not outlive it.
  const std::string open = "no strict; my ($l, $s) = Qorvex::Api::ent_lexer($a_c); my @v = (";
  const std::string close = "); Qorvex::Api::lexer_destroy($l); @v";
  const Case cases[] = {
      // The walk ends with undef before the end-of-file lexeme; its texts give the file back.
      {open + "do { my ($t, $x) = ('', Qorvex::Api::lexer_first($l)); my $n;"
              " while (defined $x) { $t .= Qorvex::Api::lexeme_text($x); $n = $x; $x = Qorvex::Api::lexeme_next($x) }"
              " ($t eq \"#if 0\\nint dead;\\n#endif\\nint main(void) {\\n   f();\\n   return 0;\\n}\\n\" ? 1 : 0, Qorvex::Api::lexeme_token($n)) }" + close,
       "1|Newline"},
      {open + "defined Qorvex::Api::lexeme_previous(Qorvex::Api::lexer_first($l)) ? 1 : 0, $s" + close, "0|0"},
      {open + "join('', map { Qorvex::Api::lexeme_text($_) } Qorvex::Api::lexer_lexemes($l))" + close,
       std::string(kSource)},
      {open + "join('', map { Qorvex::Api::lexeme_text($_) } Qorvex::Api::lexer_lexemes($l, 2, 3))" + close,
       "int dead;\n#endif\n"},
      {open + "Qorvex::Api::lexer_lines($l)" + close, "7"},
      {open + "do { my $x = Qorvex::Api::lexer_lexeme($l, 5, 3); my $r = Qorvex::Api::lexeme_ref($x);"
              " my @w = (Qorvex::Api::lexeme_text($x), Qorvex::Api::lexeme_entity($x) == $f ? 'f' : 'other',"
              " Qorvex::Api::ref_line($r), Qorvex::Api::lexeme_token($x), Qorvex::Api::lexeme_linebegin($x),"
              " Qorvex::Api::lexeme_columnbegin($x), Qorvex::Api::lexeme_columnend($x));"
              " Qorvex::Api::ref_destroy($r); @w }" + close,
       "f|f|5|Identifier|5|3|3"},
      {open + "Qorvex::Api::lexeme_inactive(Qorvex::Api::lexer_lexeme($l, 2, 0)),"
              " defined Qorvex::Api::lexeme_entity(Qorvex::Api::lexer_lexeme($l, 2, 0)) ? 1 : 0" + close,
       "1|0"},
      // Without flags neither entities nor inactive code.
      {"no strict; my ($l) = Qorvex::Api::ent_lexer($a_c, 0, 0); my @x = Qorvex::Api::lexer_lexemes($l);"
       "my @v = ((grep { Qorvex::Api::lexeme_text($_) eq 'dead' } @x) ? 1 : 0,"
       " (grep { defined Qorvex::Api::lexeme_entity($_) } @x) ? 1 : 0); Qorvex::Api::lexer_destroy($l); @v",
       "0|0"},
      {"no strict; my ($l) = Qorvex::Api::ent_lexer($a_c); my @x = Qorvex::Api::lexer_lexemes($l);"
       "my @v = ((grep { Qorvex::Api::lexeme_text($_) eq 'dead' } @x) ? 1 : 0,"
       " (grep { defined Qorvex::Api::lexeme_entity($_) } @x) ? 1 : 0); Qorvex::Api::lexer_destroy($l); @v",
       "1|1"},
      {"join ',', Qorvex::Api::ent_lexer(0)", "0,FileUnreadable"},
      {"no strict; ($l) = Qorvex::Api::ent_lexer($a_c); my @v = eval { Qorvex::Api::lexer_lexemes($l, 2) };"
       "Qorvex::Api::lexer_destroy($l); die $@ if $@; @v",
       "error: Usage: Qorvex::Api::lexer_lexemes(lexer [,start,end])"},
  };
  for (const Case &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
}

TEST_F(ApiLexer, AFileRemovedSinceTheAnalysis) {
  // The entity is still in the database, so the id is valid and only reading the text fails. The
  // call does not die; it answers handle 0 with the reason.
  fs::remove(db.path("a.c"));
  EXPECT_EQ(perl("no strict; join ',', Qorvex::Api::ent_lexer($a_c)"), "0,FileUnreadable");
}

// A hold outlives the handle: the lexemes stay readable until the last release deletes the lexer.
TEST_F(ApiLexer, HoldsAndDeadHandles) {
  struct Case {
    const char *code, *answer;
  };
  // The cases share $l and $x, so their order counts. The first takes a hold and destroys the
  // lexer's handle, the second releases the hold, and the later ones use the dead handles.
  // Destroying a dead handle is silent, while reading through one dies, as it does for numbers
  // that were never handles.
  const Case cases[] = {
      {"no strict; ($l) = Qorvex::Api::ent_lexer($a_c); $x = Qorvex::Api::lexer_lexeme($l, 5, 3);"
       "Qorvex::Api::lexeme_new($x); Qorvex::Api::lexer_destroy($l); my $r = Qorvex::Api::lexeme_ref($x);"
       "my @v = (Qorvex::Api::lexeme_text($x), Qorvex::Api::lexeme_entity($x) == $f ? 1 : 0, Qorvex::Api::ref_line($r));"
       "Qorvex::Api::ref_destroy($r); @v",
       "f|1|5"},
      {"no strict; Qorvex::Api::lexeme_destroy($x); Qorvex::Api::lexeme_text($x)",
       "error: Qorvex::Api::lexeme_text: invalid lexeme handle"},
      {"no strict; scalar(() = (Qorvex::Api::lexeme_destroy($x), Qorvex::Api::lexer_destroy($l)))", "0"},
      {"no strict; Qorvex::Api::lexer_first($l)", "error: Qorvex::Api::lexer_first: invalid lexer handle"},
      {"Qorvex::Api::lexeme_next(12345)", "error: Qorvex::Api::lexeme_next: invalid lexeme handle"},
      {"Qorvex::Api::lexer_lines(-1)", "error: Qorvex::Api::lexer_lines: invalid lexer handle"},
  };
  for (const Case &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXER), 0);
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXEME), 0);
}

// A close, or an update's end, frees every lexer a script holds, held or not (the sanitizers see no leak).
TEST_F(ApiLexer, HandlesDieWithTheDatabase) {
  for (int round = 0; round < 2; round++) {
    // Sets up both kinds of survivor: $l still has its handle and a lexeme without a hold, while
    // the second lexer has lost its handle and lives only by the two holds on $x.
    ASSERT_EQ(perl("no strict; ($l) = Qorvex::Api::ent_lexer($a_c); my ($m) = Qorvex::Api::ent_lexer($a_c);"
                   "$x = Qorvex::Api::lexer_lexeme($m, 5, 3); Qorvex::Api::lexeme_new($x); Qorvex::Api::lexeme_new($x);"
                   "Qorvex::Api::lexer_destroy($m); Qorvex::Api::lexer_first($l) ? 1 : 0"),
              "1");
    if (round == 0) {
      qdbDbClose();
    } else {
      // An update that writes nothing is enough to end the handles.
      db.begin();
      db.end();
    }
    EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXER), 0);
    EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXEME), 0);
    // The globals still carry the old numbers; they must be refused, not looked up in a lexer that
    // is gone.
    EXPECT_EQ(head(perl("no strict; Qorvex::Api::lexeme_text($x)")),
              "error: Qorvex::Api::lexeme_text: invalid lexeme handle");
    EXPECT_EQ(head(perl("no strict; Qorvex::Api::lexer_lines($l)")),
              "error: Qorvex::Api::lexer_lines: invalid lexer handle");
    // Cleanup that a script runs after the close therefore does not die.
    EXPECT_EQ(perl("no strict; scalar(() = (Qorvex::Api::lexeme_destroy($x), Qorvex::Api::lexer_destroy($l)))"), "0");
    // The second round needs an open database again, both for ent_lexer and for the update.
    if (round == 0) db.reopen();
  }
}

TEST_F(ApiLexer, ObjectLayer) {
  // The lexer object ends with the inner block, but $keep holds its lexeme, so text, neighbour,
  // entity and reference are all still read afterwards.
  EXPECT_EQ(perl("no strict; { my $lexer = Qorvex::Lexer->new((Qorvex::Api::ent_lexer($a_c))[0]);"
                 " $keep = $lexer->lexeme(5, 3); } my $r = $keep->ref;"
                 "join ',', $keep->text, $keep->next->text, $keep->entity == $f ? 1 : 0, $r->line"),
            "f,(,1,5");
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXER), 0);  // the object's lexer handle went with it
  EXPECT_GT(scriptHandleCount(SCRIPT_HANDLE_LEXEME), 0);
  EXPECT_EQ(perl("no strict; undef $keep; 1"), "1");
  EXPECT_EQ(scriptHandleCount(SCRIPT_HANDLE_LEXEME), 0);  // the last hold deleted the lexer
}

// Every token class a C and a fixed-form Fortran file produce reads its name from the list.
TEST(ApiLexerTokens, NamesOfTheClasses) {
  // This is a plain TEST without the PerlTest fixture, so it has to start the interpreter itself.
  startPerl();
  struct Fixture {
    int language;
    const char *file, *kind, *text;
  };
  // The Fortran text depends on its columns: C in column 1 makes a comment, 10 stands in the label
  // field, and & in column 6 continues the statement above.
  const Fixture fixtures[] = {
      {4, "t.c", "c code file", "#include <x.h>\n/* c */ int f(void) { return 1 + 'a' + \"s\"[0]; }\n"},
      {6, "t.f", "fortran file", "C     comment\n      PROGRAM P\n   10 X = 1 +\n     &    2\n      END\n"},
  };
  for (const Fixture &c : fixtures) {
    DbFixture db(c.language);
    writeFile(db.path(c.file), c.text);
    db.oneFile(c.file, c.kind, {});
    // Has to come before either lexer is made, since in free form the leading C would not start a
    // comment.
    if (c.language == 6) ftnProjSetFileFormat(db.path(c.file).c_str(), 0);  // fixed form
    QdbEntity *file = dbEntity(c.file);
    ASSERT_NE(file, nullptr);
    QdbLexer *lexer = nullptr;
    ASSERT_EQ(qdbLexerNew(file, 0, &lexer, 8, 1), 0) << c.file;
    std::string expected;
    std::set<int> classes;
    // Stops before the end-of-file lexeme, as the script's walk does; otherwise the expected list
    // would be one name longer.
    for (SourceLexeme *x = qdbLexerFirst(lexer); x && qdbLexemeToken(x) != LEXER_EOF; x = qdbLexemeNext(x)) {
      // The token value is the index, so kTokenNames must keep the order of the token constants.
      expected += std::string(expected.empty() ? "" : ",") + kTokenNames[qdbLexemeToken(x)];
      classes.insert(qdbLexemeToken(x));
    }
    // This lexer was made directly, not through a script handle, so closing it is up to the test.
    // The names are already copied into expected.
    qdbLexerDelete(lexer);
    // Guards the comparison below: two short or empty lists could agree without showing much.
    EXPECT_GE(classes.size(), 5u) << c.file;
    EXPECT_EQ(perl("my ($l) = Qorvex::Api::ent_lexer(" + std::to_string(qdbEntityId(file)) +
                   "); my @n; for (my $x = Qorvex::Api::lexer_first($l); defined $x; $x = Qorvex::Api::lexeme_next($x))"
                   " { push @n, Qorvex::Api::lexeme_token($x) } Qorvex::Api::lexer_destroy($l); join ',', @n"),
              expected)
        << c.file;
  }
  {
    // The file exists and is readable, yet the answer is handle 0 with reason 0, which a script
    // can tell from FileUnreadable.
    DbFixture pascal(10);
    writeFile(pascal.path("p.pas"), "begin end.\n");
    pascal.oneFile("p.pas", "pascal file", {});
    EXPECT_EQ(perl("join ',', Qorvex::Api::ent_lexer(" + std::to_string(qdbEntityId(dbEntity("p.pas"))) + ")"),
              "0,0");
  }
}

}  // namespace
