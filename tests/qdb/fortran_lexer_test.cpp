// Fortran lexing through the lexer layer: free and fixed form, statement
// ends, labels, continuations, split keywords, DO heads, Hollerith constants
// and preprocessor lines, each written out as a token stream and compared.
#include "qdb/lex/fortran_lexer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "qdb/index/lexer.h"

namespace {

// Feeds short Fortran texts to the lexer and checks the resulting lexemes as one readable string
// per text. Each call of lex makes its own lexer, runs it, renders the linked lexeme list and
// deletes it, so no state passes from one case to the next; runCases drives whole tables through
// that path. The classifier tests go below it and call the classify and directive functions
// themselves, keeping cursor and column by hand. The last test reads the keyword tables directly,
// for sizes, chosen rows and row order. Token numbers index the name array here, so that array has
// to follow the numbering of the token constants.
const char *shortName(int token) {
  static const char *const names[] = {"Eof", "Com", "Cont", "Eos", "Id",  "Kw",  "Lab",
                                      "Lit", "Nl",  "Op",   "Pre", "Pun", "Str", "Ws"};
  return token >= 0 && token <= 13 ? names[token] : "?";
}

// The lexemes as "Kw[DO] Ws[ ] ..." with LF shown as \n.
std::string render(SourceLexer *lexer) {
  std::string out;
  for (SourceLexeme *l = lexerFirst(lexer); l; l = l->next) {
    if (!out.empty()) out += ' ';
    out += shortName(l->token);
    out += '[';
    // A lexeme with null text renders like an empty one, as in Eos[]. Only LF is replaced; tabs go
    // out raw, which is why some expected strings contain a real tab between the brackets.
    for (const char *c = l->text; c && *c; c++) out += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    out += ']';
  }
  return out;
}

// The truncate column counts in fixed form only; free form passes 0 whatever the caller gives. In
// fixed form 0 means no truncate column at all.
std::string lex(const std::string &text, bool fixed, int truncate = 72) {
  SourceLexer *lexer = lexerNew("test.f", QDB_CODE_FORTRAN90, 8, fixed ? 1 : 0, fixed ? truncate : 0, 1);
  lexerRunText(lexer, text.c_str());
  // The text has to be copied out before the lexer is deleted, since render walks the lexer's own
  // list.
  std::string out = render(lexer);
  lexerDelete(lexer);
  return out;
}

// The texts are std::string rather than char pointers because fixed-form cases are put together at
// run time with spaces() to reach an exact column.
struct Case {
  const char *name;
  std::string text;
  std::string expected;
};

// EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name tells
// which row of the table failed.
void runCases(const Case *cases, size_t count, bool fixed) {
  for (size_t i = 0; i < count; i++) EXPECT_EQ(lex(cases[i].text, fixed), cases[i].expected) << cases[i].name;
}

TEST(FortranFree, Statements) {
  // A statement end is an empty lexeme standing after a trailing comment and before the newline.
  // It is missing on a blank line and on a line that ends in a continuation. When an identifier is
  // joined, the first lexeme takes the whole name: ABC&, LF, &DEF gives Id[ABCDEF], while both
  // Cont lexemes and the newline stay in the list after it.
  const Case cases[] = {
      {"statement end, then a label", "X = 1\n100 CONTINUE\n",
       "Id[X] Ws[ ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Lab[100] Ws[ ] Kw[CONTINUE] Eos[] Nl[\\n] Eof[]"},
      {"line-ending & continues, no label after it", "X = 1 + &\n  2\n",
       "Id[X] Ws[ ] Op[=] Ws[ ] Lit[1] Ws[ ] Op[+] Ws[ ] Cont[&] Nl[\\n] Ws[  ] Lit[2] Eos[] Nl[\\n] Eof[]"},
      {"comment", "X = 1 ! note\n", "Id[X] Ws[ ] Op[=] Ws[ ] Lit[1] Ws[ ] Com[! note] Eos[] Nl[\\n] Eof[]"},
      {"blank line: no statement end", "\nX\n", "Nl[\\n] Id[X] Eos[] Nl[\\n] Eof[]"},
      {"identifier cut by a continuation is joined", "ABC&\n&DEF = 1\n",
       "Id[ABCDEF] Cont[&] Nl[\\n] Cont[&] Ws[ ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), false);
}

TEST(FortranFree, Strings) {
  // A continued string comes out as separate Str pieces and is not joined as identifiers are. An
  // unterminated string swallows its LF, so neither Eos nor Nl follows it, yet the next line
  // starts afresh with Id[Y]. At the end of the text it goes straight to Eof, again without a
  // statement end.
  const Case cases[] = {
      {"string continued over a line", "S = 'abc&  \n  &def'\n",
       "Id[S] Ws[ ] Op[=] Ws[ ] Str['abc] Cont[&] Ws[  ] Nl[\\n] Ws[  ] Cont[&] Str[def'] Eos[] Nl[\\n] Eof[]"},
      {"continued without a leading &", "S = \"ab&\n  cd\"\n",
       "Id[S] Ws[ ] Op[=] Ws[ ] Str[\"ab] Cont[&] Nl[\\n] Ws[  ] Str[cd\"] Eos[] Nl[\\n] Eof[]"},
      {"doubled quote", "S = 'it''s'\n", "Id[S] Ws[ ] Op[=] Ws[ ] Str['it''s'] Eos[] Nl[\\n] Eof[]"},
      {"unterminated: ends with its LF", "X = 'abc\nY = 1\n",
       "Id[X] Ws[ ] Op[=] Ws[ ] Str['abc\\n] Id[Y] Ws[ ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
      {"unterminated at the end of the text", "X = 'abc", "Id[X] Ws[ ] Op[=] Ws[ ] Str['abc] Eof[]"},
  };
  runCases(cases, std::size(cases), false);
}

TEST(FortranFree, KeywordsAndNumbers) {
  // Run-together keywords split into one lexeme per word, but a second part can fall back to an
  // identifier, as WHILE does after END. For numbers, the characters after the digits decide: in
  // 1.EQ.2 the point belongs to the operator, so the literal is just 1, and in 2E no digits follow
  // the E, so it becomes an identifier.
  const Case cases[] = {
      {"ENDDO", "ENDDO\n", "Kw[END] Kw[DO] Eos[] Nl[\\n] Eof[]"},
      {"enddo without case", "enddo\n", "Kw[end] Kw[do] Eos[] Nl[\\n] Eof[]"},
      {"GOTO", "GOTO 10\n", "Kw[GO] Kw[TO] Ws[ ] Lit[10] Eos[] Nl[\\n] Eof[]"},
      {"ENDWHILE: second part is no keyword", "ENDWHILE\n", "Kw[END] Id[WHILE] Eos[] Nl[\\n] Eof[]"},
      {"EXITWHILEIF: three keywords", "EXITWHILEIF\n", "Kw[EXIT] Kw[WHILE] Kw[IF] Eos[] Nl[\\n] Eof[]"},
      {"ENDBLOCKDATA", "ENDBLOCKDATA\n", "Kw[END] Kw[BLOCK] Kw[DATA] Eos[] Nl[\\n] Eof[]"},
      {"not a keyword", "ENDX = 1\n", "Id[ENDX] Ws[ ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
      {"exponents", "Y = 1.5E+3 + 2D0\n",
       "Id[Y] Ws[ ] Op[=] Ws[ ] Lit[1.5E+3] Ws[ ] Op[+] Ws[ ] Lit[2D0] Eos[] Nl[\\n] Eof[]"},
      {"dot operator after a number", "Z = 1.EQ.2\n",
       "Id[Z] Ws[ ] Op[=] Ws[ ] Lit[1] Op[.EQ.] Lit[2] Eos[] Nl[\\n] Eof[]"},
      {"letter after digits is no exponent", "Z = 2E\n", "Id[Z] Ws[ ] Op[=] Ws[ ] Lit[2] Id[E] Eos[] Nl[\\n] Eof[]"},
      {"logical constants are operators", "L = .TRUE.\n", "Id[L] Ws[ ] Op[=] Ws[ ] Op[.TRUE.] Eos[] Nl[\\n] Eof[]"},
      {"operators and punctuation", "P => A(1:2)**2 :: B /= C\n",
       "Id[P] Ws[ ] Pun[=>] Ws[ ] Id[A] Pun[(] Lit[1] Pun[:] Lit[2] Pun[)] Op[**] Lit[2] Ws[ ] Pun[::] Ws[ ] "
       "Id[B] Ws[ ] Op[/=] Ws[ ] Id[C] Eos[] Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), false);
}

TEST(FortranFree, Preprocessor) {
  // The hash and the directive word are two Pre lexemes. While the directive flag is set, the word
  // if is Pre; on the following line the same word is a keyword again, which shows that the flag
  // was cleared at the line end.
  const Case cases[] = {
      {"define with a line comment", "#define N 10 // note\n",
       "Pre[#] Pre[define] Ws[ ] Id[N] Ws[ ] Lit[10] Ws[ ] Com[// note] Eos[] Nl[\\n] Eof[]"},
      {"block comment, and the flag ends with the line", "#if /* a */ X\nif\n",
       "Pre[#] Pre[if] Ws[ ] Com[/* a */] Ws[ ] Id[X] Eos[] Nl[\\n] Kw[if] Eos[] Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), false);
}

TEST(FortranFree, EndOfStatementPosition) {
  SourceLexer *lexer = lexerNew("test.f90", QDB_CODE_FORTRAN95, 8, 0, 0, 1);
  lexerRunText(lexer, "X = 1\n");
  SourceLexeme *eos = lexerFirst(lexer);
  while (eos && eos->token != LEXER_END_OF_STATEMENT) eos = eos->next;
  ASSERT_NE(eos, nullptr);
  // In X = 1 the digit stands in column 5 and the LF in column 6, counted from 1. The empty
  // statement end takes the position of the last character before it, not that of the newline.
  EXPECT_EQ(eos->lineBegin, 1);
  EXPECT_EQ(eos->columnBegin, 5);
  ASSERT_NE(eos->next, nullptr);
  EXPECT_EQ(eos->next->token, LEXER_NEWLINE);
  EXPECT_EQ(eos->next->columnBegin, 6);
  lexerDelete(lexer);
}

std::string spaces(int n) { return std::string(size_t(n), ' '); }

TEST(FortranFixed, LinesAndColumns) {
  // Blanks after an identifier belong to its lexeme in fixed form, hence Id[X ]. Whether Eos
  // precedes a newline depends on what follows: a mark in column 6 of the next line suppresses it,
  // even with a comment line between, whereas a 0 there does not. For the truncation case, six
  // blanks, five characters of code and 61 blanks fill columns 1 to 72, so SEQ001 starts in column
  // 73.
  const Case cases[] = {
      {"comment line", "C comment\n      X = 1\n",
       "Com[C comment] Nl[\\n] Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
      {"text from the 73rd character is comment", "      X = 1" + spaces(61) + "SEQ001\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Ws[" + spaces(61) + "] Com[SEQ001] Eos[] Nl[\\n] Eof[]"},
      {"label", "100   CONTINUE\n", "Lab[100] Ws[   ] Kw[CONTINUE] Eos[] Nl[\\n] Eof[]"},
      {"continuation mark", "      X = 1 +\n     1  2\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Ws[ ] Op[+] Nl[\\n] Ws[     ] Cont[1] Ws[  ] Lit[2] Eos[] Nl[\\n] Eof[]"},
      {"comment line between continued lines", "      X = 1 +\nC note\n     1  2\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Ws[ ] Op[+] Nl[\\n] Com[C note] Nl[\\n] Ws[     ] Cont[1] Ws[  ] "
       "Lit[2] Eos[] Nl[\\n] Eof[]"},
      {"0 in column 6 continues nothing", "      X = 1\n     0Y = 2\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Ws[     ] Lit[0] Id[Y ] Op[=] Ws[ ] Lit[2] Eos[] "
       "Nl[\\n] Eof[]"},
      {"lower case before column 6 is punctuation", " ab\n", "Ws[ ] Pun[a] Pun[b] Eos[] Nl[\\n] Eof[]"},
      {"identifier cut by a continuation is joined", "      ABC\n     1DEF = 1\n",
       "Ws[      ] Id[ABCDEF ] Nl[\\n] Ws[     ] Cont[1] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
      {"continued string", "      S = 'ABC\n     1DEF'\n",
       "Ws[      ] Id[S ] Op[=] Ws[ ] Str['ABC] Nl[\\n] Ws[     ] Cont[1] Str[DEF'] Eos[] Nl[\\n] Eof[]"},
      {"logical constants: capitals only", "      L = .TRUE.\n      M = .true.\n",
       "Ws[      ] Id[L ] Op[=] Ws[ ] Lit[.TRUE.] Eos[] Nl[\\n] Ws[      ] Id[M ] Op[=] Ws[ ] Op[.true.] Eos[] "
       "Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), true);
}

TEST(FortranFixed, Keywords) {
  // Keywords here are recognised by their place in the statement, so several cases differ only in
  // what surrounds the word. DOX = 1 has no label digits after DO and stays one identifier,
  // whereas DO10I splits into keyword, label and variable. THEN or CALL is expected only once the
  // parentheses of the IF balance, which A(1) inside ELSE IF exercises with a nested pair.
  const Case cases[] = {
      {"DO head with a comma", "      DO 10 I = 1, 10\n",
       "Ws[      ] Kw[DO] Ws[ ] Lit[10] Ws[ ] Id[I ] Op[=] Ws[ ] Lit[1] Pun[,] Ws[ ] Lit[10] Eos[] Nl[\\n] Eof[]"},
      {"DO head without blanks or comma", "      DO10I = 1.5\n",
       "Ws[      ] Kw[DO] Lit[10] Id[I ] Op[=] Ws[ ] Lit[1.5] Eos[] Nl[\\n] Eof[]"},
      {"assignment to a name beginning with DO", "      DOX = 1\n",
       "Ws[      ] Id[DOX ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]"},
      {"GO TO", "      GO TO 100\n", "Ws[      ] Kw[GO] Ws[ ] Kw[TO] Ws[ ] Lit[100] Eos[] Nl[\\n] Eof[]"},
      {"END DO", "      END DO\n", "Ws[      ] Kw[END] Ws[ ] Kw[DO] Eos[] Nl[\\n] Eof[]"},
      {"IF THEN", "      IF (X .GT. 0) THEN\n",
       "Ws[      ] Kw[IF] Ws[ ] Pun[(] Id[X ] Op[.GT.] Ws[ ] Lit[0] Pun[)] Ws[ ] Kw[THEN] Eos[] Nl[\\n] Eof[]"},
      {"logical IF", "      IF (X .GT. 0) CALL F\n",
       "Ws[      ] Kw[IF] Ws[ ] Pun[(] Id[X ] Op[.GT.] Ws[ ] Lit[0] Pun[)] Ws[ ] Kw[CALL] Ws[ ] Id[F] Eos[] "
       "Nl[\\n] Eof[]"},
      {"ELSE IF", "      ELSE IF (A(1)) THEN\n",
       "Ws[      ] Kw[ELSE] Ws[ ] Kw[IF] Ws[ ] Pun[(] Id[A] Pun[(] Lit[1] Pun[)] Pun[)] Ws[ ] Kw[THEN] Eos[] "
       "Nl[\\n] Eof[]"},
      {"typed function with RESULT", "      INTEGER FUNCTION F(X) RESULT(Y)\n",
       "Ws[      ] Kw[INTEGER] Ws[ ] Kw[FUNCTION] Ws[ ] Id[F] Pun[(] Id[X] Pun[)] Ws[ ] Kw[RESULT] Pun[(] Id[Y] "
       "Pun[)] Eos[] Nl[\\n] Eof[]"},
      {"RETURN", "      RETURN\n", "Ws[      ] Kw[RETURN] Eos[] Nl[\\n] Eof[]"},
      {"INTENT(INOUT) in an attribute list", "      INTEGER, INTENT(INOUT) :: X\n",
       "Ws[      ] Kw[INTEGER] Pun[,] Ws[ ] Kw[INTENT] Pun[(] Kw[IN] Kw[OUT] Pun[)] Ws[ ] Pun[::] Ws[ ] Id[X] "
       "Eos[] Nl[\\n] Eof[]"},
      {"USE ONLY", "      USE M, ONLY: X\n",
       "Ws[      ] Kw[USE] Ws[ ] Id[M] Pun[,] Ws[ ] Kw[ONLY] Pun[:] Ws[ ] Id[X] Eos[] Nl[\\n] Eof[]"},
      {"construct name", "      OUTER: IF (X) THEN\n",
       "Ws[      ] Id[OUTER] Pun[:] Ws[ ] Kw[IF] Ws[ ] Pun[(] Id[X] Pun[)] Ws[ ] Kw[THEN] Eos[] Nl[\\n] Eof[]"},
      {"ASSIGN TO", "      ASSIGN 10 TO L\n",
       "Ws[      ] Kw[ASSIGN] Ws[ ] Lit[10] Ws[ ] Kw[TO] Ws[ ] Id[L] Eos[] Nl[\\n] Eof[]"},
      {"DOUBLE PRECISION", "      DOUBLE PRECISION D\n",
       "Ws[      ] Kw[DOUBLE] Ws[ ] Kw[PRECISION] Ws[ ] Id[D] Eos[] Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), true);
}

TEST(FortranFixed, Hollerith) {
  // The nine characters up to the equals sign and 55 blanks fill 64 columns, so 10H takes 65 to 67
  // and ABCDE takes 68 to 72. Five of the ten characters are then still owed, and FGHIJ behind
  // column 72 is comment and does not count towards them.
  const std::string cutLine = "      X =" + spaces(55) + "10HABCDEFGHIJ\n";  // the count's H in column 67
  const std::string longLine = "     1" + std::string(66, 'A') + "TAIL\n";  // 72 characters, then comment
  // On a line that stops before the truncate column, the LF and the next line's first six columns
  // count as Hollerith characters. For 99HABC that makes 3 + 1 + 6 + 66 = 76, leaving 23, exactly
  // the run of B. After a cut at column 72 the LF and the continuation columns are not counted.
  // Characters still owed are forgotten when no continuation follows, so Y is an ordinary
  // identifier.
  const Case cases[] = {
      {"within the line", "      X = 5HHELLO\n", "Ws[      ] Id[X ] Op[=] Ws[ ] Str[5HHELLO] Eos[] Nl[\\n] Eof[]"},
      {"cut by the truncate column, rest on the continuation line", cutLine + "     1FGHIJ\n",
       "Ws[      ] Id[X ] Op[=] Ws[" + spaces(55) +
           "] Str[10HABCDE] Com[FGHIJ] Nl[\\n] Ws[     ] Cont[1] Str[FGHIJ] Eos[] Nl[\\n] Eof[]"},
      {"longer than a short line: takes the next line's characters", "      X = 10HABC\n     1DEFGHIJ\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Str[10HABC\\n     1] Id[DEFGHIJ] Eos[] Nl[\\n] Eof[]"},
      {"the next line's characters are cut at the truncate column too",
       "      X = 99HABC\n" + longLine + "     2" + std::string(23, 'B') + "\n",
       "Ws[      ] Id[X ] Op[=] Ws[ ] Str[99HABC\\n     1" + std::string(66, 'A') +
           "] Com[TAIL] Nl[\\n] Ws[     ] Cont[2] Str[" + std::string(23, 'B') + "] Eos[] Nl[\\n] Eof[]"},
      {"count past the end of the text", "      X = 20HABC\n", "Ws[      ] Id[X ] Op[=] Ws[ ] Str[20HABC\\n] Eof[]"},
      {"owed characters dropped without a continuation", cutLine + "      Y\n",
       "Ws[      ] Id[X ] Op[=] Ws[" + spaces(55) + "] Str[10HABCDE] Com[FGHIJ] Eos[] Nl[\\n] Ws[      ] Id[Y] Eos[] "
       "Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), true);
}

TEST(FortranFixed, StringCutAtTruncateColumn) {
  // Thirteen characters up to 'AB and 59 blanks make 72, so XY is comment although the quote is
  // still open. The string state outlives the newline and the continuation mark, and CD' closes
  // it.
  const std::string text = "      S = 'AB" + spaces(59) + "XY\n     1CD'\n";  // the quote's string reaches column 72
  EXPECT_EQ(lex(text, true), "Ws[      ] Id[S ] Op[=] Ws[ ] Str['AB" + spaces(59) +
                                 "] Com[XY] Nl[\\n] Ws[     ] Cont[1] Str[CD'] Eos[] Nl[\\n] Eof[]");
}

TEST(FortranFixed, Preprocessor) {
  // Since blanks do not end a fixed-form identifier, the 10 is drawn into the name instead of
  // becoming a literal as in free form. The blank before the line comment is drawn in as well.
  const Case cases[] = {
      {"define: N 10 is one run", "#define N 10\n", "Pre[#] Pre[define] Ws[ ] Id[N 10] Eos[] Nl[\\n] Eof[]"},
      {"line comment on a directive line", "#define N 10 // c\n",
       "Pre[#] Pre[define] Ws[ ] Id[N 10 ] Com[// c] Eos[] Nl[\\n] Eof[]"},
  };
  runCases(cases, std::size(cases), true);
}

TEST(FortranFixed, NoTruncateColumn) {
  // The code and the blanks again fill 72 columns, so Y in column 73 would be comment with the
  // usual truncate column.
  const std::string text = "      X = 1" + spaces(61) + "Y\n";
  EXPECT_EQ(lex(text, true, 0), "Ws[      ] Id[X ] Op[=] Ws[ ] Lit[1] Ws[" + spaces(61) + "] Id[Y] Eos[] Nl[\\n] Eof[]");
  // Nothing turns into comment however far the line goes; past column 100000 only
  // the two-character operators give way to one-character ones.
  const std::string far = "      X = " + spaces(100000) + "'ab' // 2\n";
  EXPECT_EQ(lex(far, true, 0), "Ws[      ] Id[X ] Op[=] Ws[" + spaces(100001) +
                                   "] Str['ab'] Ws[ ] Op[/] Op[/] Ws[ ] Lit[2] Eos[] Nl[\\n] Eof[]");
}

TEST(FortranFixed, HugeTabWidths) {
  // Capped tab stops: the first tab reaches column 1000, past a truncate column of 72; with none, code goes on.
  for (int width : {INT_MAX, 1 << 30}) {
    for (int truncate : {0, 72}) {
      SourceLexer *lexer = lexerNew("test.f", QDB_CODE_FORTRAN90, width, 1, truncate, 1);
      lexerRunText(lexer, "\t\tX = 1\n");
      // With truncation, the second tab already lies beyond column 72, so it and the code after it
      // form one comment. The line then holds no statement, and no Eos is expected.
      EXPECT_EQ(render(lexer), truncate ? "Ws[\t] Com[\tX = 1] Nl[\\n] Eof[]"
                                        : "Ws[\t\t] Id[X ] Op[=] Ws[ ] Lit[1] Eos[] Nl[\\n] Eof[]")
          << width << " " << truncate;
      lexerDelete(lexer);
    }
  }
}

TEST(FortranClassifier, ContractAtTheEdges) {
  SourceLexer *lexer = lexerNew("test.f", QDB_CODE_FORTRAN77, 8, 1, 72, 1);
  const char *end = "";
  // Empty text must give the end token on the very first call, before anything else has been read.
  EXPECT_EQ(lexerClassifyFortran(lexer, &end, 0), LEXER_EOF);
  const char *word = "foo bar";
  const char *cursor = word;
  EXPECT_EQ(lexerFortranDirective(lexer, &cursor), 0);  // not a directive word: declined
  EXPECT_EQ(cursor, word);
  const char *hash = "#";
  // These calls depend on their order: the hash sets the directive flag in the lexer, and the LF
  // call below finds it set and clears it. The LF itself stays unread for the ordinary classifier
  // to return as a newline.
  cursor = hash;
  EXPECT_EQ(lexerFortranDirective(lexer, &cursor), LEXER_PREPROCESSOR);
  EXPECT_EQ(lexer->fortran.directive, 1);
  const char *lf = "\n";
  cursor = lf;
  EXPECT_EQ(lexerFortranDirective(lexer, &cursor), 0);  // the line ends: flag off, LF left
  EXPECT_EQ(lexer->fortran.directive, 0);
  EXPECT_EQ(cursor, lf);
  lexerDelete(lexer);
}

// Every call moves on, except an empty statement end, which a Newline follows;
// 0 comes only at the end of the text.
void classifyAll(const std::string &text, bool fixed) {
  SourceLexer *lexer = lexerNew("test.f", QDB_CODE_FORTRAN77, 8, fixed ? 1 : 0, fixed ? 72 : 0, 1);
  const char *p = text.c_str();
  const char *end = p + text.size();
  // The classifier is handed a column counted from 0, unlike the lexeme positions, which count
  // from 1.
  int column = 0;
  bool stalled = false;
  for (;;) {
    const char *before = p;
    const int token = lexerClassifyFortran(lexer, &p, column);
    // An ASSERT returns from this helper only, so the caller has to ask for a fatal failure
    // itself.
    ASSERT_TRUE(p >= before && p <= end) << text;
    if (token == LEXER_EOF) {
      EXPECT_EQ(p, end) << text;
      break;
    }
    ASSERT_GE(token, 1);
    ASSERT_LE(token, 13);
    if (p == before) {
      ASSERT_EQ(token, LEXER_END_OF_STATEMENT) << text;
      ASSERT_FALSE(stalled) << text;
      // One empty statement end is allowed, but a second call without progress fails. This bounds
      // the loop, because the cursor has to advance at least every other call.
      stalled = true;
      continue;
    }
    stalled = false;
    // The column has to follow the same tab stops as the width of 8 given to lexerNew: a tab at
    // column 3 leads to 8, and one at column 8 leads to 16.
    for (const char *c = before; c < p; c++) column = *c == '\n' ? 0 : *c == '\t' ? (column / 8 + 1) * 8 : column + 1;
  }
  lexerDelete(lexer);
}

TEST(FortranClassifier, AnyTextIsRead) {
  const char alphabet[] = "ABCDHIFOTdoh0123456789  \t\n\n'\"&!.*()=,;:#/$_cC-+<>E";
  // The fixed seed gives the same texts on every run, so a failing text can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; round++) {
    std::string text;
    const size_t length = random() % 160;
    // Taking 1 from the size leaves out the terminating NUL. Inside a text it would end the C
    // string early, and the check that the cursor stops at the full length would fail. Characters
    // listed twice, such as blank and LF, are drawn more often.
    for (size_t i = 0; i < length; i++) text += alphabet[random() % (sizeof alphabet - 1)];
    // Six blanks put the first random character in column 7, where fixed-form statements begin;
    // otherwise few texts would get past the label columns on their first line.
    if (round % 3 == 0) text.insert(0, "      ");
    for (bool fixed : {false, true}) {
      classifyAll(text, fixed);
      if (::testing::Test::HasFatalFailure()) return;
      // The result is dropped on purpose: random text has no expected stream, so the run only has
      // to finish.
      lex(text, fixed);  // the whole lexer, joining included, over the same text
    }
  }
}

TEST(FortranClassifier, KeywordTables) {
  const FortranKeyword *rows = nullptr;
  struct Count {
    FortranKeywordTable table;
    int count;
  };
  // The exact row counts make an accidental loss or doubling of a row visible; adding a keyword
  // means changing the number here too.
  for (Count c : {Count{FORTRAN_TABLE_FREE, 150}, Count{FORTRAN_TABLE_SECOND, 26}, Count{FORTRAN_TABLE_START, 141},
                  Count{FORTRAN_TABLE_ATTRIBUTE, 12}})
    EXPECT_EQ(lexerFortranKeywords(c.table, &rows), c.count) << c.table;

  // The lookup overwrites the shared rows pointer, so the order checks further down fetch their
  // table again before using it.
  auto find = [&](FortranKeywordTable table, const char *word) -> const FortranKeyword * {
    int n = lexerFortranKeywords(table, &rows);
    for (int i = 0; i < n; i++)
      if (!std::strcmp(rows[i].word, word)) return &rows[i];
    return nullptr;
  };
  const FortranKeyword *row = find(FORTRAN_TABLE_FREE, "goto");
  ASSERT_NE(row, nullptr);
  // The letters field is the length of the first part of a split word: 2 for go in goto, 6 for
  // double in doubleprecision. The rest is read as a keyword of its own.
  EXPECT_EQ(row->letters, 2);
  EXPECT_TRUE(row->flags & FORTRAN_KEYWORD_SPLIT);
  row = find(FORTRAN_TABLE_START, "doubleprecision");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->letters, 6);
  // The flags are compared as a whole here, so an extra flag on this row fails the test, unlike
  // the single-bit check for goto.
  EXPECT_EQ(row->flags, FORTRAN_KEYWORD_SPLIT | FORTRAN_KEYWORD_TYPE);
  row = find(FORTRAN_TABLE_START, "elseif");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->context, 5);
  row = find(FORTRAN_TABLE_ATTRIBUTE, "intent");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->context, 7);
  EXPECT_EQ(find(FORTRAN_TABLE_FREE, "result") != nullptr, true);
  EXPECT_EQ(find(FORTRAN_TABLE_START, "result"), nullptr);  // fixed form reads RESULT only where expected

  // Fixed-form prefixes are tried longest first.
  int n = lexerFortranKeywords(FORTRAN_TABLE_START, &rows);
  // With prefix matching, a shorter word placed first would hide a longer one with the same
  // beginning, as else would hide elseif. Words of equal length may stand in any order, since two
  // different ones cannot both match at the same place.
  for (int i = 1; i < n; i++) EXPECT_GE(std::strlen(rows[i - 1].word), std::strlen(rows[i].word)) << rows[i].word;
  n = lexerFortranKeywords(FORTRAN_TABLE_SECOND, &rows);
  for (int i = 1; i < n; i++) EXPECT_GE(std::strlen(rows[i - 1].word), std::strlen(rows[i].word)) << rows[i].word;
}

}  // namespace
