// The expression reader. Expressions are not evaluated: they are read into
// flat lists of elements (names, operators, literals, markers) with nested
// lists for parentheses, subscripts, casts and the like, from which the
// derivation pass (parser_refs) takes the references and the declaration
// parser its constant and array texts.
#include <cstring>
#include <string>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "base/mem.h"

namespace {

// "*", "&", "+" and "-" get here only where a run has ended, as after a literal. In 4 - x
// parsPrimary stops behind the 4 and parsAssignExpr adds the "-"; in a - x parsPrimary takes it
// itself. The element is the same.
bool isInfix(int code) {
  switch (code) {
    case PC_AMP: case PC_AND_AND: case PC_ARROW_STAR: case PC_BAR: case PC_OR_OR: case PC_CARET: case PC_DOT_STAR:
    case PC_EQ: case PC_GT: case PC_GE: case PC_SHR: case PC_LT: case PC_LE: case PC_SHL: case PC_MINUS: case PC_NE:
    case PC_PERCENT: case PC_PLUS: case PC_SLASH: case PC_STAR:
      return true;
    default:
      return false;
  }
}

bool isCompoundAssign(int code) {
  switch (code) {
    case PC_AMP_ASSIGN: case PC_BAR_ASSIGN: case PC_CARET_ASSIGN: case PC_SHR_ASSIGN: case PC_SHL_ASSIGN:
    case PC_MINUS_ASSIGN: case PC_PERCENT_ASSIGN: case PC_PLUS_ASSIGN: case PC_SLASH_ASSIGN: case PC_STAR_ASSIGN:
      return true;
    default:
      return false;
  }
}

bool endsExpression(int code) {
  switch (code) {
    case PC_EOF: case PC_SEMICOLON: case PC_COLON: case PC_COMMA: case PC_LBRACE: case PC_RPAREN:
    case PC_RBRACKET: case PC_RBRACE:
      return true;
    default:
      return false;
  }
}

// Tokens that only an infix operator or a closer can be: they end a primary run.
bool endsPrimary(int code) {
  switch (code) {
    case PC_AND_AND: case PC_AMP_ASSIGN: case PC_ARROW_STAR: case PC_BAR: case PC_OR_OR: case PC_BAR_ASSIGN:
    case PC_CARET: case PC_CARET_ASSIGN: case PC_COLON: case PC_COMMA: case PC_DOT_STAR: case PC_ASSIGN:
    case PC_EQ: case PC_GT: case PC_GE: case PC_SHR: case PC_SHR_ASSIGN: case PC_LBRACE: case PC_LT: case PC_LE:
    case PC_SHL: case PC_SHL_ASSIGN: case PC_MINUS_ASSIGN: case PC_NE: case PC_PERCENT: case PC_PERCENT_ASSIGN:
    case PC_PLUS_ASSIGN: case PC_QUESTION: case PC_RBRACE: case PC_RPAREN: case PC_RBRACKET: case PC_SEMICOLON:
    case PC_SLASH: case PC_SLASH_ASSIGN: case PC_STAR_ASSIGN: case PC_EOF:
      return true;
    default:
      return false;
  }
}

ParsExpr *opElement(int code) {
  ParsExpr *e = pars_exprAlloc(PE_OPERATOR);
  e->code = code;
  return e;
}

// "(" list ")" as one parenthesis element; the ")" consumed.
ParsExpr *parenElement(int castTest) {
  ParsExpr *paren = pars_exprAlloc(PE_PAREN);
  sSkip();
  ParsList inner;
  parsExprList(&inner, 0, castTest);
  paren->child = inner.first;
  // The inner list may stop early at a token it does not take; going on to the ")" brings the
  // reader back in step.
  parsSkipTo(PC_RPAREN);
  if (parsTok() == PC_RPAREN) sSkip();
  return paren;
}

void parsNew(ParsList &list) {
  pars_listAdd(list, opElement(PC_NEW));
  sSkip();
  // new (buf) T and new (T) both start with "(". The look-ahead decides: a type is left for the
  // branch below, anything else is placement arguments and becomes a parenthesis element, after
  // which a parenthesised type can still follow.
  if (parsTok() == PC_LPAREN) {
    sPush();
    sSkip();
    bool type = pars_testCast();
    sPop();
    if (!type) pars_listAdd(list, parenElement(0));
  }
  if (parsTok() == PC_LPAREN) {
    sSkip();
    parsTypeId(0, nullptr);
    parsSkipTo(PC_RPAREN);
    if (parsTok() == PC_RPAREN) sSkip();
  } else {
    ParsSpecifier *spec = pars_specifierAlloc();
    parsSpecifiers(spec, 0);
    ParsExpr *name = pars_exprAlloc(PE_NAME);
    name->name = spec->type;
    spec->type = nullptr;
    pars_specifierFree(spec);
    if (name->name) pars_listAdd(list, name);
    else pars_exprFree(name);
    while (parsTok() == PC_STAR || parsTok() == PC_AMP) sSkip();
  }
  while (parsTok() == PC_LBRACKET) {
    // The array size of a new[]: read as an operand, not as a subscript.
    ParsExpr *size = pars_exprAlloc(PE_PAREN);
    sSkip();
    ParsList inner;
    parsExprList(&inner, 0, 1);
    size->child = inner.first;
    pars_listAdd(list, size);
    parsSkipTo(PC_RBRACKET);
    if (parsTok() == PC_RBRACKET) sSkip();
  }
  if (parsTok() == PC_LPAREN) {
    if (sPeek2() == PC_RPAREN) {
      sSkip();
      sSkip();
    } else {
      pars_listAdd(list, parenElement(0));
    }
  }
}

void parsCxxCast(ParsList &list) {
  sSkip();
  DeclEntity *type = nullptr;
  if (parsTok() == PC_LT) {
    sSkip();
    type = parsTypeId(1, nullptr);
    // Stopping at ";" as well keeps a missing ">" from running into later statements.
    parsSkipTo(PC_GT, PC_SEMICOLON);
    if (parsTok() == PC_GT) sSkip();
  }
  ParsExpr *cast = pars_exprAlloc(PE_CAST);
  cast->castType = type;
  pars_listAdd(list, cast);
  if (parsTok() == PC_LPAREN) {
    sSkip();
    ParsList operand;
    parsExprList(&operand, 0, 1);
    pars_listAdd(list, operand.first);
    parsSkipTo(PC_RPAREN);
    if (parsTok() == PC_RPAREN) sSkip();
  }
  // The list so far becomes one parenthesis element, so what follows applies to the cast's type.
  ParsExpr *paren = pars_exprAlloc(PE_PAREN);
  paren->child = list.first;
  list.first = list.last = paren;
}

// At "[": a lambda's captures follow, and after them what only a lambda has there: its parameters, its
// body, a template parameter list, mutable or a trailing return type. A subscript has none of these.
bool lambdaAhead() {
  sPush();
  parsSkipGroup();
  int next = parsTok();
  sPop();
  return next == PC_LPAREN || next == PC_LBRACE || next == PC_LT || next == PC_MUTABLE || next == PC_ARROW;
}

}  // namespace

// Returns 0 with no token taken when the "[" is a subscript, so parsPrimary can try its next
// branch; 1 means the lambda has been read. The entity is begun with the position of the "[",
// which is why that is taken before the captures are skipped.
int parsLambda() {
  if (!lambdaAhead()) return 0;
  ParsDepth depth;
  if (depth.over) {
    parsSkipGroup();
    return 1;
  }
  Id position = idAppendPosition(nullptr);
  // The captures name what the body uses, where the body uses it.
  parsSkipGroup();
  if (parsTok() == PC_LT) parsSkipTo(PC_GT, PC_LPAREN, PC_LBRACE);
  if (parsTok() == PC_GT) sSkip();
  ParsArg *args = parsTok() == PC_LPAREN ? pars_paramList() : nullptr;
  DeclEntity *lambda = declEntityLambdaBegin(position, args ? pars_argsText(args) : nullptr);
  // Parameters are declared after the entity is begun and before its body is read. They are
  // copied, as args is freed before the body. If no entity was made, the body is still read to get
  // past it, but declEntityFunctionEnd is not called.
  for (ParsArg *a = args; lambda && a; a = a->next) {
    ParsDecl *p = a->decls;
    if (p && !(idIsEmpty(p->name) && idIsEmpty(p->type))) declEntityParameter(idCopy(p->name), idCopy(p->type));
  }
  pars_argsFree(args);
  // mutable, constexpr, noexcept(...), attributes, a trailing return type: read past to the body.
  parsSkipTo(PC_LBRACE, PC_SEMICOLON);
  int line = 0, column = 0;
  if (parsTok() == PC_LBRACE) parsFunctionBody(0, &line, &column);
  else sTokenPosition(nullptr, &line, &column);
  if (lambda) declEntityFunctionEnd(line, column);
  return 1;
}

// The token stays current; the caller moves on once its text has been copied.
ParsExpr *pars_exprLiteral() {
  ParsExpr *e = pars_exprAlloc(PE_LITERAL);
  e->code = parsTok();
  const char *text = sTokenText();
  e->text = memString(text ? text : "", "pars");
  return e;
}

// With a list the caller gets the elements and sees to their references, and derive has no effect.
// Without one the elements are kept here and go to parsExprRefs at the end.
void parsExprList(ParsList *list, int derive, int castTest) {
  ParsDepth depth;
  ParsList own;
  ParsList &into = list ? *list : own;
  if (depth.over) {
    parsSkipGroup();
  } else {
    for (;;) {
      int code = parsTok();
      if (code == PC_LBRACE) {
        // A block inside an expression (a statement expression).
        int line = 0, column = 0;
        parsCompound(1, &line, &column);
        continue;
      }
      unsigned before = sTokenSerial();
      parsAssignExpr(into, castTest, 1);
      if (parsTok() != PC_COMMA) break;
      pars_listAdd(into, pars_exprAlloc(PE_COMMA));
      sSkip();
      if (sTokenSerial() == before) break;
    }
  }
  if (!list) parsExprRefs(own.first, nullptr, derive);
}

// Reads up to a token that ends an expression, without regard to precedence: a = b + 1 gives NAME
// a, SET, NAME b, "+", LITERAL 1. With literal 0 a plain literal is passed over and leaves no
// element.
void parsAssignExpr(ParsList &list, int castTest, int literal) {
  while (parsTok() == PC_THROW) {
    ParsDepth depth;
    if (depth.over) {
      parsSkipTo(PC_SEMICOLON);
      return;
    }
    ParsExpr *thrown = pars_exprAlloc(PE_THROW);
    sSkip();
    ParsList child;
    parsAssignExpr(child, castTest, literal);
    thrown->child = child.first;
    pars_listAdd(list, thrown);
  }
  ParsExpr *start = list.last;  // the elements after it are this expression's
  for (int code = parsTok(); !endsExpression(code); code = parsTok()) {
    unsigned before = sTokenSerial();
    parsPrimary(list, castTest, literal);
    code = parsTok();
    if (isInfix(code)) {
      pars_listAdd(list, opElement(code));
      sSkip();
    } else if (isCompoundAssign(code)) {
      pars_listAdd(list, pars_exprAlloc(PE_MODIFY));
      sSkip();
    } else if (code == PC_ASSIGN) {
      pars_listAdd(list, pars_exprAlloc(PE_SET));
      sSkip();
    } else if (code == PC_QUESTION) {
      ParsExpr *question = pars_exprAlloc(PE_QUESTION);
      // The condition is cut out of the list and hung under the question mark. In x, a ? b : c
      // start is the comma, so only a moves, giving x, comma, QUESTION with a below it, b, ":", c.
      // When start is null the whole list is the condition.
      ParsExpr *condition = start ? start->next : list.first;
      if (start) start->next = nullptr;
      else list.first = nullptr;
      question->child = condition;
      list.last = start;
      pars_listAdd(list, question);
      sSkip();
      ParsDepth depth;
      if (depth.over) {
        parsSkipTo(PC_SEMICOLON);
        return;
      }
      parsAssignExpr(list, castTest, literal);
      if (parsTok() == PC_COLON) {
        pars_listAdd(list, opElement(PC_COLON));
        sSkip();
        // The rest after ":" goes into the same list; read by a nested call, a following "?" takes only
        // what comes after this ":" as its condition, so a chain nests no deeper than it is written.
        parsAssignExpr(list, castTest, literal);
      }
      return;
    } else if (sTokenSerial() == before && !endsExpression(code)) {
      // Reached only if neither the run nor an operator took a token; without it the loop would
      // not end.
      sSkip();
    }
  }
}

// Reads one run of prefix operators, names, member accesses, calls and subscripts: p->f(x)[0]
// gives NAME p, ARROW, NAME f, PAREN x, SUBSCRIPT 0. A literal, a C-style cast with its operand,
// new, delete, a lambda or sizeof(...) ends the run. Returns 0 when no token was taken.
int parsPrimary(ParsList &list, int castTest, int literal) {
  unsigned start = sTokenSerial();
  bool runStart = true;  // a "*" here is a dereference
  for (int code = parsTok(); !endsPrimary(code); code = parsTok()) {
    bool unary = false;
    if (parsIsLiteral(code)) {
      const char *text = sTokenText();
      // Line and end column are taken before the literal is skipped, because a suffix must touch
      // it: with 4 in column 10, end is 11 and _kb has to start there. In 4 _kb it is a separate
      // word.
      int line = sTokenLine(), column = sTokenColumn(), end = column + int(text ? strlen(text) : 0);
      DeclFile *file = sTokenFile();
      ParsExpr *value = literal ? pars_exprLiteral() : nullptr;
      sSkip();
      const char *suffix = parsTok() == PC_IDENT ? sTokenText() : nullptr;
      if (pars.cplusplus && suffix && suffix[0] == '_' && sTokenLine() == line && sTokenColumn() == end) {
        // A user-defined literal (4_kb): a call of its literal operator, operator""_kb (named as
        // parsOperatorName names it), with the literal.
        ParsExpr *name = pars_exprAlloc(PE_NAME);
        name->name = id_Alloc("operator", PC_OPERATOR, line, column, file, nullptr);
        name->name = id_Alloc((std::string("\"\"") + suffix).c_str(), PC_LE, line, column, file, name->name);
        sSkip();
        ParsExpr *argument = pars_exprAlloc(PE_PAREN);
        argument->child = value;
        pars_listAdd(list, name);
        pars_listAdd(list, argument);
      } else if (value) {
        pars_listAdd(list, value);
      }
      break;
    } else if (code == PC_STAR) {
      pars_listAdd(list, runStart ? pars_exprAlloc(PE_DEREF) : opElement(PC_STAR));
      // A dereference is a prefix, so an operand is still to come and runStart stays set. In *p *
      // 2 the first "*" is a DEREF; the second, behind p, is the operator.
      unary = runStart;
      sSkip();
    } else if (code == PC_TILDE && list.last && (list.last->type == PE_DOT || list.last->type == PE_ARROW) &&
               sPeek2() == PC_IDENT) {
      // Behind "." or "->" a "~" starts a destructor name, as in p->~T(), and is no complement.
      ParsExpr *name = pars_exprAlloc(PE_NAME);
      parsName(&name->name, 1);
      pars_listAdd(list, name);
    } else if (code == PC_AMP || code == PC_NOT || code == PC_MINUS || code == PC_PLUS || code == PC_TILDE ||
               code == PC_DEC || code == PC_INC) {
      pars_listAdd(list, opElement(code));
      unary = true;
      sSkip();
    } else if (code == PC_ARROW || code == PC_DOT) {
      pars_listAdd(list, pars_exprAlloc(code == PC_ARROW ? PE_ARROW : PE_DOT));
      sSkip();
    } else if (code == PC_SCOPE && sPeek2() == PC_NEW) {
      sSkip();
    } else if (code == PC_SCOPE && sPeek2() == PC_DELETE) {
      sSkip();
    } else if (code == PC_IDENT || code == PC_SCOPE || code == PC_OPERATOR || code == PC_THIS) {
      ParsExpr *name = pars_exprAlloc(PE_NAME);
      if (!parsName(&name->name, 1)) {
        pars_exprFree(name);
        sSkip();
      } else {
        pars_listAdd(list, name);
      }
    } else if (code == PC_NEW) {
      parsNew(list);
      break;
    } else if (code == PC_DELETE) {
      ParsExpr *del = pars_exprAlloc(PE_DELETE);
      // The position must be taken before "delete" is skipped. The brackets of delete[] are
      // dropped, so both forms give the same element, with the operand as its child.
      del->name = idAppendPosition(nullptr);
      sSkip();
      if (parsTok() == PC_LBRACKET && sPeek2() == PC_RBRACKET) {
        sSkip();
        sSkip();
      }
      ParsList operand;
      ParsDepth depth;
      if (!depth.over) parsPrimary(operand, castTest, literal);
      del->child = operand.first;
      pars_listAdd(list, del);
      break;
    } else if (code == PC_CONST_CAST || code == PC_DYNAMIC_CAST || code == PC_REINTERPRET_CAST ||
               code == PC_STATIC_CAST) {
      parsCxxCast(list);
    } else if (code == PC_LPAREN) {
      bool cast = false;
      // A "(" behind a name is a call, so f(x) is not tested as a cast even when x is a type.
      if (castTest && !(list.last && list.last->type == PE_NAME)) {
        sPush();
        sSkip();
        cast = pars_testCast();
        sPop();
      }
      if (cast) {
        sSkip();
        ParsExpr *element = pars_exprAlloc(PE_CAST);
        element->castType = parsTypeId(1, nullptr);
        parsSkipTo(PC_RPAREN);
        if (parsTok() == PC_RPAREN) sSkip();
        pars_listAdd(list, element);
        // (A)(B)(C)x goes one call deeper with each cast, so casts count towards the depth limit.
        ParsDepth depth;
        if (!depth.over) parsPrimary(list, castTest, literal);
        else parsSkipGroup();
        break;
      }
      ParsDepth depth;
      if (depth.over) parsSkipGroup();
      else pars_listAdd(list, parenElement(castTest));
    } else if (code == PC_LBRACKET && runStart && pars.cplusplus && parsLambda()) {
      // A lambda can stand only where an operand starts; behind one, "[" is a subscript. If
      // parsLambda returns 0, the branch below gets the same "[".
      break;
    } else if (code == PC_LBRACKET) {
      ParsExpr *sub = pars_exprAlloc(PE_SUBSCRIPT);
      // The element carries the name operator[] with the position of the "[", so it has to be
      // built before that token is skipped.
      sub->name = idAppendCode(PC_OPERATOR, idAppendPosition(nullptr));
      sub->name = idAppendCode(PC_LBRACKET, sub->name);
      sub->name = idAppendCode(PC_RBRACKET, sub->name);
      sSkip();
      ParsList index;
      parsExprList(&index, 0, castTest);
      sub->child = index.first;
      pars_listAdd(list, sub);
      parsSkipTo(PC_RBRACKET);
      if (parsTok() == PC_RBRACKET) sSkip();
    } else if (code == PC_SIZEOF) {
      pars_listAdd(list, opElement(PC_SIZEOF));
      sSkip();
      if (parsTok() == PC_LPAREN) {
        sSkip();
        ParsExpr *paren = pars_exprAlloc(PE_PAREN);
        ParsList inner;
        // A type goes in as its text, and parsTypeId records the reference to it; an expression
        // goes in as elements.
        if (pars_testCast()) parsTypeId(0, &inner);
        else parsExprList(&inner, 0, castTest);
        paren->child = inner.first;
        pars_listAdd(list, paren);
        parsSkipTo(PC_RPAREN);
        if (parsTok() == PC_RPAREN) sSkip();
        break;
      }
      // Without parentheses the operand follows, so the "*" in sizeof *p is a dereference.
      unary = true;
    } else if (code == PC_TYPEID) {
      pars_listAdd(list, opElement(PC_TYPEID));
      sSkip();
      if (parsTok() == PC_LPAREN) parsSkipGroup();
    } else {
      sSkip();
    }
    runStart = unary;
  }
  return sTokenSerial() != start;
}

// Reads a type up to the ")" or ">" that closes it and leaves that token to the caller. cast only
// selects the kind of reference recorded. The result is the last entity that declRefType returned,
// or null if there was none.
DeclEntity *parsTypeId(int cast, ParsList *texts) {
  int kind = cast ? PR_CAST : PR_USE;
  if (texts) {
    // The text is gathered in a pass of its own, and the tokens are read again afterwards for the
    // references. In sizeof(int (*)(long)) the depth keeps the two inner ")" from ending the text.
    sPush();
    Id all = nullptr;
    long depth = 0;
    for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
      if (depth == 0 && (code == PC_RPAREN || code == PC_GT)) break;
      if (code == PC_LPAREN) depth++;
      else if (code == PC_RPAREN) depth--;
      else if (code == PC_SEMICOLON || code == PC_LBRACE || code == PC_RBRACE) break;
      all = idAppendToken(all);
      sSkip();
    }
    sPop();
    ParsExpr *text = pars_exprAlloc(PE_TYPETEXT);
    char *t = idText(all);
    text->text = memString(t ? t : "", "pars");
    memFree(t, "idText");
    id_Free(all);
    pars_listAdd(*texts, text);
  }
  ParsSpecifier *spec = pars_specifierAlloc();
  parsSpecifiers(spec, 0);
  DeclEntity *result = spec->type ? declRefType(kind, nullptr, spec->type) : nullptr;
  // The id has gone to declRefType, so spec gives it up before it is freed.
  spec->type = nullptr;
  pars_specifierFree(spec);
  Id name = nullptr;
  long depth = 0;
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    if (depth == 0 && (code == PC_RPAREN || code == PC_GT)) break;
    if (code == PC_SEMICOLON || code == PC_LBRACE || code == PC_RBRACE) break;
    if (code == PC_LPAREN) depth++;
    else if (code == PC_RPAREN) depth--;
    // With no limit parsSpecifiers stops after the first name, so the words after it are gathered
    // here, up to a "*", a "&" or the end, and referred to as one name. A null answer keeps the
    // earlier result.
    if (code == PC_STAR || code == PC_AMP) {
      if (name) {
        if (DeclEntity *e = declRefType(kind, nullptr, name)) result = e;
        name = nullptr;
      }
    } else if (code != PC_LPAREN && code != PC_RPAREN) {
      name = idAppendToken(name);
    }
    sSkip();
  }
  if (name)
    if (DeclEntity *e = declRefType(kind, nullptr, name)) result = e;
  return result;
}
