// Names and the look-ahead tests. Qualified, operator and destructor names
// are read into Id rings, template arguments are skipped when they balance,
// and the tests that settle the grammar's ambiguities (does this begin a
// declaration, a cast, a declarator, an object with constructor arguments?)
// read ahead and return the stream to where it was, asking the recorder
// which names are types or classes.
#include <cstring>
#include <string>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "base/mem.h"

namespace {

// A plain scan of a short list. The codes may come in any order, and an empty list gives false.
bool isOneOf(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// These operators are one token long, so parsOperatorName can append them as they stand. new,
// delete, () and [] are left out because each may need further tokens and has a branch of its own
// there.
bool isOperatorToken(int code) {
  return isOneOf(code, {PC_AMP, PC_AND_AND, PC_AMP_ASSIGN, PC_ARROW, PC_ARROW_STAR, PC_BAR, PC_OR_OR,
                        PC_BAR_ASSIGN, PC_CARET, PC_CARET_ASSIGN, PC_COMMA, PC_ASSIGN, PC_EQ, PC_NOT, PC_GT, PC_GE,
                        PC_SHR, PC_SHR_ASSIGN, PC_LT, PC_LE, PC_SHL, PC_SHL_ASSIGN, PC_MINUS, PC_MINUS_ASSIGN,
                        PC_DEC, PC_NE, PC_PERCENT, PC_PERCENT_ASSIGN, PC_PLUS, PC_PLUS_ASSIGN, PC_INC, PC_SLASH,
                        PC_SLASH_ASSIGN, PC_STAR, PC_STAR_ASSIGN, PC_TILDE});
}

// The text of a name read into an Id, as the recorder's lookups take it.
std::string nameText(Id name) {
  char *t = idText(name);
  std::string s = t ? t : "";
  memFree(t, "idText");
  return s;
}

// An Id points at the last part of a circular ring, so name->next is the first part. The loop
// tests its end after each step, which lets a ring of one part, whose next is itself, be looked at
// once. A null Id has no codes.
bool hasCode(Id name, int code) {
  if (!name) return false;
  IdPart *p = name->next;
  do {
    if (p->code == code) return true;
    p = p->next;
  } while (p != name->next);
  return false;
}

// Called with the stream on the word operator; leaves it after the last token of the name, before
// the parameter list. The branches run from the most particular spelling to the least: two-token
// operators, single tokens, new and delete, the bracket pairs, and whatever remains is read as a
// conversion to a type.
void parsOperatorName(Id *name) {
  *name = idAppendToken(*name);
  sSkip();
  int code = parsTok();
  if (pars.cplusplus && ((code == PC_LE && sPeek2() == PC_GT) || (code == PC_STRING_LIT && sPeek2() == PC_IDENT))) {
    // The three-way comparison (read as "<=" and ">") and a literal operator (operator"" _kb): one part each,
    // joined to "operator" as an operator's token is, operator<=> and operator""_kb.
    int line = sTokenLine(), column = sTokenColumn();
    // The position must be taken before the skips below, so that the joined part is placed at its
    // first token.
    DeclFile *file = sTokenFile();
    sSkip();
    // The stream now stands on the second token. For a literal operator that is the suffix, so
    // operator"" _kb gives the text ""_kb. Both forms then go into the ring as one part with the
    // code PC_LE.
    std::string text = code == PC_LE ? "<=>" : std::string("\"\"") + sTokenText();
    sSkip();
    *name = id_Alloc(text.c_str(), PC_LE, line, column, file, *name);
  } else if (isOperatorToken(code)) {
    *name = idAppendToken(*name);
    sSkip();
  } else if (code == PC_NEW || code == PC_DELETE) {
    *name = idAppendToken(*name);
    sSkip();
    // The brackets are taken only as a pair, for operator new[] and operator delete[]. Any other
    // "[" is left for the caller.
    if (parsTok() == PC_LBRACKET && sPeek2() == PC_RBRACKET) {
      *name = idAppendToken(*name);
      sSkip();
      *name = idAppendToken(*name);
      sSkip();
    }
  } else if ((code == PC_LPAREN && sPeek2() == PC_RPAREN) || (code == PC_LBRACKET && sPeek2() == PC_RBRACKET)) {
    *name = idAppendToken(*name);
    sSkip();
    *name = idAppendToken(*name);
    sSkip();
  } else {
    // A conversion function: its type, then pointer parts.
    ParsSpecifier *spec = pars_specifierAlloc();
    parsSpecifiers(spec, 0);
    *name = idJoin(*name, spec->type);
    // The type's parts now belong to the name's ring. Without this line pars_specifierFree would
    // free them while the name still uses them.
    spec->type = nullptr;
    pars_specifierFree(spec);
    // parsSpecifiers reads the base type and this loop what follows it: in operator const char *()
    // the "*" is appended here and "(" ends the loop.
    for (;;) {
      code = parsTok();
      if (code != PC_STAR && code != PC_AMP && code != PC_CONST && code != PC_VOLATILE) break;
      *name = idAppendToken(*name);
      sSkip();
    }
  }
}

}  // namespace

int parsIsLiteral(int code) {
  return isOneOf(code, {PC_CHAR_LIT, PC_FLOAT_LIT, PC_INT_LIT, PC_STRING_LIT, PC_TRUE, PC_FALSE});
}

// auto is not among these words; pars_findDeclarator and pars_testCast test for it themselves.
int parsIsTypeWord(int code) {
  return isOneOf(code, {PC_BOOL, PC_CHAR, PC_DOUBLE, PC_FLOAT, PC_INT, PC_LONG, PC_SHORT, PC_SIGNED, PC_UNSIGNED,
                        PC_VOID, PC_WCHAR_T});
}

// Skips from an opening bracket to just after its partner. Only the group's own kind of bracket is
// counted, so in (a[1](b)) the depth goes 1, 2, 1, 0 and the square brackets pass as ordinary
// tokens. On a token that opens no group it skips that one token. An unclosed group runs to the
// end of the stream.
void parsSkipGroup() {
  int open = parsTok();
  int close = open == PC_LPAREN ? PC_RPAREN : open == PC_LBRACKET ? PC_RBRACKET : open == PC_LBRACE ? PC_RBRACE : 0;
  if (!close) {
    if (open) sSkip();
    return;
  }
  long depth = 0;
  for (int code = open; code != PC_EOF; code = parsTok()) {
    if (code == open) depth++;
    else if (code == close) depth--;
    sSkip();
    if (depth == 0) return;
  }
}

// Moves to the first of three tokens that lies outside nested brackets and leaves the stream on
// it. One counter serves all three bracket kinds. Looking for a comma in f(a, b), c passes the
// first one at depth 1 and stops at the second.
void parsSkipTo(int a, int b, int c) {
  long depth = 0;
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    // This test comes before the counting, so a wanted token that is itself an opening bracket is
    // found and not entered.
    if (depth == 0 && (code == a || code == b || code == c)) return;
    if (code == PC_LPAREN || code == PC_LBRACKET || code == PC_LBRACE) depth++;
    else if (code == PC_RPAREN || code == PC_RBRACKET || code == PC_RBRACE) {
      if (depth == 0) return;  // the enclosing group ends here: never run past it
      depth--;
    }
    sSkip();
  }
}

// Returns 1 with the stream after the closing ">", or 0 with the stream back on the "<". The "<"
// is skipped before the loop, so depth starts at 1: in <B<int>> it rises to 2 and the ">>" brings
// it to 0.
int parsTemplateArgs() {
  if (parsTok() != PC_LT) return 0;
  sPush();
  sSkip();
  long depth = 1, parens = 0;
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    // None of these tokens is accepted in an argument list, so meeting one means that the "<" was
    // a comparison. This also keeps a false start from reading far ahead.
    if (code == PC_LBRACE || code == PC_RBRACE || code == PC_SEMICOLON) break;
    if (code == PC_LPAREN) parens++;
    else if (code == PC_RPAREN && --parens < 0) break;
    else if (parens == 0 && code == PC_LT) depth++;
    else if (parens == 0 && code == PC_GT) depth--;
    else if (parens == 0 && code == PC_SHR) depth -= 2;
    sSkip();
    // A ">>" takes two off at once and can carry depth from 1 to -1, so the test is not for zero
    // alone.
    if (depth <= 0) {
      sPopIgnore();
      return 1;
    }
  }
  // The list did not balance, so the tokens read are handed back for the caller to read as an
  // expression.
  sPop();
  return 0;
}

// For words that arrive as ordinary identifiers, such as requires in parsConstraint. The token's
// literal is tested first because strcmp needs a string.
bool parsIsWord(const char *word) {
  return parsTok() == PC_IDENT && sTokenLiteral() && strcmp(sTokenLiteral(), word) == 0;
}

// Skips a constraint made of operands joined by && or ||, recording nothing. Each turn of the loop
// takes one operand, perhaps behind a "!". In Sized<T> && (N > 0) the first turn takes the name
// with its arguments and the second the parenthesised group.
void parsConstraint() {
  for (;;) {
    if (parsTok() == PC_NOT) sSkip();
    if (parsTok() == PC_LPAREN) {
      parsSkipGroup();
    } else if (parsIsWord("requires")) {
      // A requires expression: its parameters and its requirements.
      sSkip();
      // The parameter list may be absent, as in requires { ... }, so each group is skipped only if
      // it is there.
      if (parsTok() == PC_LPAREN) parsSkipGroup();
      if (parsTok() == PC_LBRACE) parsSkipGroup();
    } else if (parsTok() == PC_IDENT || parsTok() == PC_SCOPE || parsTok() == PC_TRUE || parsTok() == PC_FALSE) {
      // A concept's or a constant's name, qualified, with its template arguments.
      while (parsTok() == PC_IDENT || parsTok() == PC_SCOPE || parsTok() == PC_TRUE || parsTok() == PC_FALSE) {
        sSkip();
        if (parsTok() == PC_LT) parsTemplateArgs();
      }
    } else {
      return;
    }
    // Without a joining operator the constraint is over, and the token that follows stays unread.
    if (parsTok() != PC_AND_AND && parsTok() != PC_OR_OR) return;
    sSkip();
  }
}

// Skips a template header and reports the lines it covered to the recorder. A template without a
// "<" after it, as in an explicit instantiation, has only the leading words skipped.
void parsTemplate() {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  if (parsTok() == PC_EXPORT) sSkip();
  if (parsTok() == PC_TEMPLATE) sSkip();
  if (parsTok() == PC_LT) {
    // ">>" closes two lists (bool = __or_<A, B<T>>::value>), and a "<" or ">" in parentheses compares.
    long depth = 0, parens = 0;
    // Here the loop counts the opening "<" itself, so depth starts at 0 and is 1 by the time it is
    // first tested. Unlike parsTemplateArgs it keeps no mark: a list broken off by a brace or
    // semicolon is not read again.
    for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
      if (code == PC_SEMICOLON || code == PC_LBRACE || code == PC_RBRACE) break;
      if (code == PC_LPAREN) parens++;
      else if (code == PC_RPAREN && parens > 0) parens--;
      else if (parens == 0 && code == PC_LT) depth++;
      else if (parens == 0 && code == PC_GT) depth--;
      else if (parens == 0 && code == PC_SHR) depth -= 2;
      sSkip();
      if (depth <= 0) break;
    }
  }
  declMetLineCodeDecl(file, first, sTokenLine());
}

// Appends a possibly qualified name to the ring and returns 1 once an identifier, operator or
// destructor name was read. Template arguments are skipped and not stored, so
// std::vector<int>::iterator becomes std::vector::iterator. A leading "::" is appended even if 0
// is returned, so the caller has to free the ring in either case.
int parsName(Id *name, int exprMode) {
  int got = 0;
  if (parsTok() == PC_SCOPE) {
    *name = idAppendToken(*name);
    sSkip();
  }
  for (;;) {
    int code = parsTok();
    if (code == PC_IDENT || code == PC_THIS) {
      *name = idAppendToken(*name);
      sSkip();
      got = 1;
      if (pars.cplusplus && parsTok() == PC_LT) {
        if (exprMode) {
          // A second mark is needed because parsTemplateArgs drops its own when it succeeds. In a
          // < b > c the arguments balance, but c follows, so the stream must still be able to
          // return to the "<".
          sPush();
          // Template arguments before "::" or before a call's "(" (f<T>(x), o.template get<T>()); a
          // comparison is what else a "<" can start.
          if (parsTemplateArgs() && (parsTok() == PC_SCOPE || parsTok() == PC_LPAREN)) sPopIgnore();
          else sPop();
        } else {
          parsTemplateArgs();
        }
      }
      if (parsTok() != PC_SCOPE) break;
      *name = idAppendToken(*name);
      sSkip();
      // In T::template get the word template only guides parsing and is no part of the name.
      if (parsTok() == PC_TEMPLATE) sSkip();
    } else if (code == PC_OPERATOR) {
      parsOperatorName(name);
      return 1;
    } else if (code == PC_TILDE && sPeek2() == PC_IDENT) {
      *name = idAppendToken(*name);
      sSkip();
      *name = idAppendToken(*name);
      sSkip();
      return 1;
    } else {
      // After "A::" with no name behind it, as in int A::*p, the "::" stays in the ring and the
      // result is still 1.
      break;
    }
  }
  return got;
}

// Keeps only identifiers and "::", so const ns::A & gives ns::A, a text fit for a class lookup.
// Returns null when nothing is left; otherwise the caller frees the text with memFree under
// "pars".
char *pars_typeNameText(Id type) {
  if (!type) return nullptr;
  std::string text;
  IdPart *p = type->next;
  do {
    if (p->code == PC_IDENT && p->text) text += p->text;
    else if (p->code == PC_SCOPE) text += "::";
    p = p->next;
  } while (p != type->next);
  return text.empty() ? nullptr : memString(text.c_str(), "pars");
}

// Tells whether a declaration's specifiers begin here. Keywords answer at once, C asks only for
// typedefs, and C++ reads a whole qualified name before it asks the recorder. The stream ends
// where it began.
int pars_testSpecifier() {
  int code = parsTok();
  if (isOneOf(code, {PC_AUTO, PC_BOOL, PC_CHAR, PC_CLASS, PC_CONST, PC_DOUBLE, PC_ENUM, PC_EXPLICIT, PC_EXTERN,
                     PC_FLOAT, PC_FRIEND, PC_INLINE, PC_INT, PC_LONG, PC_MUTABLE, PC_REGISTER, PC_SHORT, PC_SIGNED,
                     PC_STATIC, PC_STRUCT, PC_TYPENAME, PC_UNION, PC_UNSIGNED, PC_VIRTUAL, PC_VOID, PC_VOLATILE,
                     PC_WCHAR_T, PC_LOCATION, PC_EXTENSION_TYPE, PC_TYPEOF}))
    return 1;
  // A lone name before ")" is taken as a value, even if a type has that name.
  if (code == PC_IDENT && sPeek2() == PC_RPAREN) return 0;
  if (!pars.cplusplus) return code == PC_IDENT && declLookupTypedef(sTokenText()) != nullptr;
  if (code != PC_IDENT && code != PC_SCOPE) return 0;
  sPush();
  Id name = nullptr;
  parsName(&name, 0);
  bool known = declLookupType(nameText(name).c_str()) != nullptr;
  id_Free(name);
  int result = known;
  // A known type before "(" may be a conversion or a declaration with a parenthesised declarator.
  // T(1) and T() are expressions. Otherwise the token after the group decides: T (*p)(int) has "("
  // there and is a declaration, while T(a) + b has "+" and is not.
  if (known && parsTok() == PC_LPAREN) {
    int next = sPeek2();
    if (parsIsLiteral(next) || next == PC_RPAREN) {
      result = 0;
    } else {
      parsSkipGroup();
      result = isOneOf(parsTok(), {PC_COMMA, PC_ASSIGN, PC_LPAREN, PC_LBRACKET, PC_SEMICOLON});
    }
  }
  sPop();
  return result;
}

// Asked of the first token inside a parenthesis: is this a type, making the parenthesis a cast? It
// differs from pars_testSpecifier in what may follow the name.
int pars_testCast() {
  int code = parsTok();
  if (isOneOf(code, {PC_AUTO, PC_CLASS, PC_CONST, PC_ENUM, PC_EXPLICIT, PC_EXTERN, PC_MUTABLE, PC_REGISTER,
                     PC_STATIC, PC_STRUCT, PC_TYPENAME, PC_UNION, PC_VIRTUAL, PC_VOLATILE, PC_LOCATION,
                     PC_EXTENSION_TYPE, PC_TYPEOF}))
    return 1;
  // (int)x is a cast, but in (int(x)) the type word is itself applied to a value.
  if (parsIsTypeWord(code)) return sPeek2() != PC_LPAREN;
  if (!pars.cplusplus) return code == PC_IDENT && declLookupTypedef(sTokenText()) != nullptr;
  if (code != PC_IDENT && code != PC_SCOPE) return 0;
  sPush();
  Id name = nullptr;
  parsName(&name, 0);
  int after = parsTok();
  // A "." or "(" after the name shows an expression, so the recorder is not asked at all.
  bool known = after != PC_DOT && after != PC_LPAREN && declLookupType(nameText(name).c_str()) != nullptr;
  id_Free(name);
  sPop();
  return known;
}

int parsTestDeclStatement() {
  int code = parsTok();
  if (isOneOf(code, {PC_EXPORT, PC_EXTERN, PC_NAMESPACE, PC_TEMPLATE, PC_TYPEDEF, PC_USING})) return 1;
  if (code == PC_IDENT) {
    int next = sPeek2();
    // Two names in a row, or a name and a star, count as a declaration without a lookup, so types
    // the recorder has not met are accepted too.
    if (next == PC_IDENT || next == PC_STAR) return 1;
  }
  return pars_testSpecifier();
}

// Returns the serial number of the token where the declarator begins, having skipped the given
// number of tokens, or 0 if none is found. The last name that is no type is kept as the candidate
// and the last type as a fallback. In Foo bar; with Foo unknown, Foo is the candidate first, then
// bar replaces it and ";" ends the search.
unsigned pars_findDeclarator(int skip, int paramMode) {
  sPush();
  for (int i = 0; i < skip && parsTok() != PC_EOF; i++) sSkip();
  unsigned candidate = 0, lastType = 0, result = 0;
  bool decided = false, typed = false;
  while (!decided) {
    int code = parsTok();
    if (parsIsTypeWord(code) || code == PC_AUTO) typed = true;
    if (isOneOf(code, {PC_EOF, PC_RPAREN, PC_COMMA, PC_SEMICOLON, PC_LBRACKET, PC_ASSIGN, PC_COLON, PC_LBRACE,
                       PC_TRY}))
      break;
    // These tokens open the declarator themselves: for int *p the answer is the "*", not p.
    if (isOneOf(code, {PC_AMP, PC_STAR, PC_OPERATOR, PC_TILDE})) {
      result = sTokenSerial();
      decided = true;
    } else if (code == PC_IDENT || code == PC_SCOPE) {
      unsigned serial = sTokenSerial();
      if (code == PC_SCOPE && sPeek2() != PC_IDENT) {
        sSkip();
        if (parsTok() == PC_TEMPLATE) sSkip();
        if (parsTok() == PC_OPERATOR || parsTok() == PC_TILDE) {
          result = candidate;
          decided = true;
        }
        continue;
      }
      Id name = nullptr;
      parsName(&name, 0);
      if (hasCode(name, PC_OPERATOR) || hasCode(name, PC_TILDE)) {
        result = serial;  // A::operator=, A::~A
        decided = true;
      } else {
        std::string text = nameText(name);
        // A parameter's own name is never qualified, so in paramMode any name with "::" is a type
        // even if unknown. Elsewhere only typedefs count, which leaves class names as candidates.
        bool type = paramMode ? (hasCode(name, PC_SCOPE) || declLookupType(text.c_str()))
                              : declLookupTypedef(text.c_str()) != nullptr;
        // In C++ a function may take a type's name (Type type() const, bool Matches(...) where a template's
        // parameter made Matches a type): after a type, a type's name before "(" is the declarator.
        if (type && pars.cplusplus && !paramMode && typed && parsTok() == PC_LPAREN) type = false;
        if (type) lastType = serial;
        else candidate = serial;
        // A class's or an enumeration's name is a type too in C++, though still a candidate here (a
        // constructor's name is its class's).
        typed = typed || type || (pars.cplusplus && !paramMode && declLookupType(text.c_str()));
      }
      id_Free(name);
    } else if (code == PC_CLASS || code == PC_STRUCT || code == PC_UNION) {
      // The tag after class, struct or union is passed over, so that struct A b yields b and A is
      // never a candidate.
      sSkip();
      if (parsTok() == PC_IDENT) sSkip();
    } else if (code == PC_TYPEOF) {
      // __typeof__ (x) and decltype (x) are a type: the names in their operand are never the declarator.
      lastType = sTokenSerial();
      sSkip();
      if (parsTok() == PC_LPAREN) parsSkipGroup();
    } else if (code == PC_LPAREN && candidate) {
      // The token after the group tells a parameter list from a nested declarator. In f(int a);
      // the group is followed by ";" and f is the answer. In Foo (*fp)(int) another "(" follows,
      // so the search goes inside the group and finds the "*".
      sPush();
      parsSkipGroup();
      if (parsTok() == PC_LPAREN) {
        sPop();
        sSkip();
      } else {
        sPopIgnore();
        result = candidate;
        decided = true;
      }
    } else {
      sSkip();
    }
  }
  // With no name but a type's, that type's serial is the answer.
  if (!decided) result = candidate ? candidate : lastType;
  sPop();
  return result;
}

// Tells whether a declaration creates an object through a constructor instead of declaring a
// function. With arguments, A x(n) passes and A x(int) fails, because one argument that starts
// with a type makes it a function. The declared type is not looked up in that case.
int pars_declTestConstructor(ParsDecl *decl) {
  if (!pars.cplusplus || idIsEmpty(decl->name) || idIsEmpty(decl->type)) return 0;
  if (decl->args) {
    for (ParsArg *a = decl->args; a; a = a->next) {
      if (!a->raw) return 0;
      int code = a->raw->next->code;
      if (isOneOf(code, {PC_BOOL, PC_CHAR, PC_CLASS, PC_CONST, PC_DOUBLE, PC_ENUM, PC_FLOAT, PC_INT, PC_LONG,
                         PC_REGISTER, PC_SHORT, PC_SIGNED, PC_STRUCT, PC_TYPENAME, PC_UNION, PC_UNSIGNED, PC_VOID,
                         PC_WCHAR_T, PC_LOCATION, PC_EXTENSION_TYPE, PC_TYPEOF}))
        return 0;
      if (code == PC_IDENT || code == PC_SCOPE) {
        std::string text = nameText(a->raw);
        // The leading word alone is looked up: "T value" is cut to "T", and a text without a space
        // stays whole.
        text = text.substr(0, text.find(' '));
        if (declLookupType(text.c_str())) return 0;
      }
    }
    return 1;
  }
  if (decl->hasInit) return 0;
  // Without arguments only a class object held by value qualifies; a pointer or reference
  // constructs nothing.
  if (hasCode(decl->type, PC_STAR) || hasCode(decl->type, PC_AMP)) return 0;
  char *text = pars_typeNameText(decl->type);
  bool isClass = text && declLookupClass(text);
  memFree(text, "pars");
  return isClass;
}
