// Specifiers, declarators and what hangs on them: pointer parts, parameter
// lists, array bounds, initialisers and constructor initialiser lists. A
// declarator is read as a chain of levels (an inner declarator in
// parentheses is one level further in); the declared name, the parameter
// list and the type text are then taken from the levels.
#include <cctype>
#include <cstring>
#include <string>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/eval.h"
#include "base/mem.h"

namespace {

bool isSpecifierWord(int code) {
  switch (code) {
    case PC_AUTO: case PC_BOOL: case PC_CHAR: case PC_CONST: case PC_DOUBLE: case PC_EXPLICIT: case PC_FLOAT:
    case PC_INT: case PC_LONG: case PC_MUTABLE: case PC_REGISTER: case PC_SHORT: case PC_SIGNED: case PC_STATIC:
    case PC_UNSIGNED: case PC_VIRTUAL: case PC_VOID: case PC_VOLATILE: case PC_WCHAR_T: case PC_EXTENSION_TYPE:
      return true;
    default:
      return false;
  }
}

// A location word's address: literals, operators, sizeof and parenthesised groups not starting "(*".
void parsAtAddress() {
  sSkip();
  for (;;) {
    int code = parsTok();
    if (parsIsLiteral(code) || code == PC_SIZEOF || code == PC_PLUS || code == PC_MINUS || code == PC_STAR ||
        code == PC_SLASH || code == PC_BAR || code == PC_AMP || code == PC_SHL || code == PC_SHR ||
        code == PC_TILDE || code == PC_COLON) {
      sSkip();
    } else if (code == PC_LPAREN && sPeek2() != PC_STAR) {
      // A group opening with "(*" is a declarator such as (*p) and is left for parsDeclarator; any
      // other group belongs to the address.
      parsSkipGroup();
    } else {
      break;
    }
  }
}

void parsTypeof(ParsSpecifier *spec) {
  spec->type = idAppendPosition(spec->type);
  sSkip();
  if (parsTok() != PC_LPAREN) return;
  sSkip();
  parsExprList(nullptr, 0, 1);
  parsSkipTo(PC_RPAREN);
  if (parsTok() == PC_RPAREN) sSkip();
}

void parsPtrOperators(Id *ptr) {
  for (;;) {
    int code = parsTok();
    if (code == PC_AMP) {
      *ptr = idAppendToken(*ptr);
      sSkip();
    } else if (code == PC_STAR) {
      *ptr = idAppendToken(*ptr);
      sSkip();
      while (parsTok() == PC_CONST || parsTok() == PC_VOLATILE) {
        *ptr = idAppendToken(*ptr);
        sSkip();
      }
    } else if (code == PC_SCOPE || (code == PC_IDENT && sPeek2() == PC_SCOPE)) {
      // A pointer to member: A::*.
      sPush();
      // A::* and a qualified declared name such as A::f start alike, so the name is read on trial.
      // If no "*" follows, sPop goes back to its first token and parsDeclarator reads it as the
      // declared name; if one does, the saved position is dropped and reading goes on behind it.
      Id name = nullptr;
      parsName(&name, 0);
      if (parsTok() == PC_STAR && name && name->code == PC_SCOPE) {
        sPopIgnore();
        *ptr = idJoin(*ptr, name);
        *ptr = idAppendToken(*ptr);
        sSkip();
      } else {
        id_Free(name);
        sPop();
        return;
      }
    } else {
      return;
    }
  }
}

constexpr int kRawTokens = 16;

// Parameters never take constructor arguments: inside a parameter list no declarator reads its
// parenthesised text as an expression, which would read nested lists again at every level.
struct ParamsScope {
  ParamsScope() { pars.inParams++; }
  ~ParamsScope() { pars.inParams--; }
};

// Reads from the "(" to behind the ")". The result is not null even for "()", which gives one
// blank ParsArg without decls, so a caller tells an empty list from a missing one by the pointer.
ParsArg *parsArgs(ParsExpr **argsExpr) {
  if (sPeek2() == PC_RPAREN) {
    sSkip();
    sSkip();
    return pars_argsAlloc();
  }
  // T x(a, b) and T f(int) cannot be told apart yet, so outside parameter lists C++ text is read
  // twice: first as an expression for *argsExpr, then, after sPop, as parameters. The expression
  // is only stored; no references are derived from it here.
  if (pars.cplusplus && pars.inParams == 0) {
    sPush();
    sSkip();
    ParsList inner;
    parsExprList(&inner, 0, 0);
    ParsExpr *paren = pars_exprAlloc(PE_PAREN);
    paren->child = inner.first;
    *argsExpr = paren;
    sPop();
  }
  sSkip();
  ParsArg *first = nullptr, *last = nullptr;
  while (parsTok() != PC_EOF) {
    ParsArg *arg = pars_argsAlloc();
    sPush();
    long depth = 0;
    // The constructor test reads only the first words of an argument: a few tokens do.
    for (int code = parsTok(), n = 0; code != PC_EOF && n < kRawTokens; code = parsTok(), n++) {
      // At depth 0 a comma or ")" ends the argument, deeper ones belong to it: for int (*f)(int,
      // int), x the raw text runs to the comma before x. An unmatched "]" or "}" takes depth below
      // 0 and ends it too.
      if (depth == 0 && (code == PC_COMMA || code == PC_RPAREN)) break;
      if (code == PC_LPAREN || code == PC_LBRACKET || code == PC_LBRACE) depth++;
      else if ((code == PC_RPAREN || code == PC_RBRACKET || code == PC_RBRACE) && --depth < 0) break;
      arg->raw = idAppendToken(arg->raw);
      sSkip();
    }
    sPop();
    if (parsTok() == PC_ELLIPSIS) {
      ParsDecl *d = pars_declAlloc();
      d->name = idAppendToken(nullptr);
      arg->decls = d;
      sSkip();
    } else if (arg->raw) {
      ParamsScope inParams;
      arg->spec = pars_specifierAlloc();
      parsSpecifiers(arg->spec, pars_findDeclarator(0, 1));
      ParsDeclarator *d = parsDeclarator();
      if (d) {
        arg->decls = pars_declFromDeclarator(arg->spec, d);
        if (parsTok() == PC_ASSIGN) parsInitializer(arg->decls);
      }
    }
    parsSkipTo(PC_COMMA, PC_RPAREN);
    if (last) last->next = arg;
    else first = arg;
    last = arg;
    if (parsTok() == PC_COMMA) {
      sSkip();
      continue;
    }
    if (parsTok() == PC_RPAREN) sSkip();
    break;
  }
  return first ? first : pars_argsAlloc();
}

// Adds one bracketed bound per dimension, so a[2][3] gives [2][3]. The "]" is appended even if the
// source lacks it, which keeps the type text balanced. The bound's text is taken before its list
// goes to parsExprRefs, and the list is not used after that.
void parsArrayDims(Id *array) {
  while (parsTok() == PC_LBRACKET) {
    *array = idAppendToken(*array);
    sSkip();
    ParsList bound;
    parsExprList(&bound, 0, 1);
    const char *text = pars_exprTextArray(bound.first);
    if (text && *text) *array = idAppendText(text, *array);
    parsExprRefs(bound.first, nullptr, 0);
    parsSkipTo(PC_RBRACKET);
    *array = idAppendCode(PC_RBRACKET, *array);
    if (parsTok() == PC_RBRACKET) sSkip();
  }
}

bool declaratorEmpty(const ParsDeclarator *d) {
  return !d->name && !d->pointer && !d->array && !d->args && !d->inner;
}

// Nested braces are flattened into the one list: {1, {2, 3}} gives 1, comma, 2, comma, 3. Past the
// depth limit the whole group is skipped and adds nothing.
void parseBraceList(ParsList &list) {
  ParsDepth depth;
  if (depth.over) {
    parsSkipGroup();
    return;
  }
  sSkip();
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    if (code == PC_RBRACE) {
      sSkip();
      return;
    }
    unsigned before = sTokenSerial();
    if (code == PC_LBRACE) {
      parseBraceList(list);
    } else if (code == PC_COMMA) {
      pars_listAdd(list, pars_exprAlloc(PE_COMMA));
      sSkip();
    } else {
      parsAssignExpr(list, 1, 0);
      // parsAssignExpr takes nothing at a token such as ")" or ";" that ends an expression;
      // skipping it here keeps the loop from standing still. A "}" is left for the top of the
      // loop.
      if (sTokenSerial() == before && parsTok() != PC_RBRACE && parsTok() != PC_EOF) sSkip();
    }
  }
}

}  // namespace

ParsArg *pars_paramList() {
  // Entering the scope before parsArgs switches its expression reading off, so asExpression stays
  // null.
  ParamsScope inParams;
  ParsExpr *asExpression = nullptr;
  ParsArg *args = parsArgs(&asExpression);
  pars_exprFree(asExpression);
  return args;
}

// limit is the serial of the token where the declarator starts; 0 means it is unknown. With a
// limit, several names in a row are taken up to that token, as A and B in A B x. Without one,
// reading stops after the first name, since the next may be the declared one.
void parsSpecifiers(ParsSpecifier *spec, unsigned limit) {
  bool classTaken = false;
  for (;;) {
    int code = parsTok();
    if (code == PC_EOF || (limit && sTokenSerial() == limit)) break;
    if (isSpecifierWord(code)) {
      spec->type = idAppendToken(spec->type);
      sSkip();
    } else if (code == PC_CLASS || code == PC_STRUCT || code == PC_UNION) {
      parsClass(spec);
      classTaken = true;
    } else if (code == PC_ENUM) {
      parsEnum(spec);
      classTaken = true;
    } else if (code == PC_EXTERN || code == PC_FRIEND || code == PC_INLINE) {
      if (code == PC_EXTERN) spec->isExtern = 1;
      else if (code == PC_FRIEND) spec->isFriend = 1;
      else spec->isInline = 1;
      sSkip();
    } else if (code == PC_TYPENAME) {
      sSkip();
      parsName(&spec->type, 0);
      break;
    } else if (code == PC_IDENT || code == PC_SCOPE) {
      // After a class or enum a name is the declared one, as s in struct S {} s, and no part of
      // the type.
      if (classTaken) break;
      if (!parsName(&spec->type, 0) && code == PC_SCOPE) break;
      if (!limit) break;
    } else if (code == PC_LOCATION) {
      parsAtAddress();
    } else if (code == PC_TYPEOF) {
      parsTypeof(spec);
    } else {
      break;
    }
  }
}

// Returns null only past the depth limit; a declarator with nothing in it is still an object,
// which parsDeclaratorList tests for. For int (*fp)(int) the outer level holds the parameter list
// and the inner one the "*" and the name fp.
ParsDeclarator *parsDeclarator() {
  ParsDepth depth;
  if (depth.over) {
    parsSkipGroup();
    return nullptr;
  }
  ParsDeclarator *d = pars_declaratorAlloc();
  parsPtrOperators(&d->pointer);
  // A pack's declarator (Ts... ts, Ts &&...ts): the name after the ellipsis is the pack's.
  if (parsTok() == PC_ELLIPSIS && pars.cplusplus) sSkip();
  int code = parsTok();
  if (code == PC_LPAREN && sPeek2() != PC_RPAREN) {
    sSkip();
    d->inner = parsDeclarator();
    parsSkipTo(PC_RPAREN);
    if (parsTok() == PC_RPAREN) sSkip();
  } else if (code == PC_IDENT || code == PC_SCOPE || code == PC_OPERATOR || code == PC_THIS ||
             (code == PC_TILDE && sPeek2() == PC_IDENT)) {
    parsName(&d->name, 0);
  }
  for (;;) {
    code = parsTok();
    if (code == PC_LPAREN) {
      if (!d->args) d->args = parsArgs(&d->argsExpr);
      else parsSkipGroup();
    } else if (code == PC_LBRACKET) {
      parsArrayDims(&d->array);
    } else {
      break;
    }
  }
  return d;
}

// Takes over d and frees it, so the name and lists handed to the result are first set to null in
// their level. spec is only copied from, because in int *a, b it serves both declarators. d must
// not be null: the search below relies on at least one level.
ParsDecl *pars_declFromDeclarator(ParsSpecifier *spec, ParsDeclarator *d) {
  std::vector<ParsDeclarator *> levels;
  for (ParsDeclarator *l = d; l; l = l->inner) levels.push_back(l);
  ParsDecl *decl = pars_declAlloc();
  size_t nameLevel = levels.size();
  for (size_t i = 0; i < levels.size(); i++)
    if (levels[i]->name) {
      nameLevel = i;
      decl->name = levels[i]->name;
      levels[i]->name = nullptr;
      break;
    }
  // The parameter list: the innermost level with arguments, from the name's level outwards, with no pointer
  // part in a level inside it (so int (f)(int) is a function, int (*fp)(int) an object).
  size_t fnLevel = levels.size();
  size_t start = nameLevel < levels.size() ? nameLevel : levels.size() - 1;
  for (size_t i = start + 1; i-- > 0;) {
    if (!levels[i]->args) continue;
    bool pointerInside = false;
    for (size_t j = i + 1; j < levels.size(); j++) pointerInside = pointerInside || levels[j]->pointer;
    if (!pointerInside) fnLevel = i;
    break;
  }
  if (fnLevel < levels.size()) {
    decl->args = levels[fnLevel]->args;
    levels[fnLevel]->args = nullptr;
    decl->ctorArgs = levels[fnLevel]->argsExpr;
    levels[fnLevel]->argsExpr = nullptr;
  }
  // Built from the innermost level outwards, each outer level wrapping a non-empty text in
  // parentheses. For int (*f(int a))(long) the inner level gives "*" and its list goes to the
  // declaration; the outer level makes "(*)" and adds "()" for its own list, so the type is
  // int(*)(). In int (x) the inner text is empty and the type stays int.
  Id text = nullptr;
  for (size_t i = levels.size(); i-- > 0;) {
    ParsDeclarator *l = levels[i];
    Id level = idCopy(l->pointer);
    if (!idIsEmpty(text)) {
      level = idAppendCode(PC_LPAREN, level);
      level = idJoin(level, text);
      level = idAppendCode(PC_RPAREN, level);
    } else {
      id_Free(text);
    }
    if (l->args && i != fnLevel) {
      level = idAppendCode(PC_LPAREN, level);
      level = idAppendCode(PC_RPAREN, level);
    }
    text = idJoin(level, idCopy(l->array));
  }
  decl->type = idJoin(idCopy(spec->type), text);
  decl->classEntity = spec->classEntity;
  pars_declaratorFree(d);
  return decl;
}

ParsDecl *parsDeclaratorList(ParsSpecifier *spec) {
  ParsDecl *first = nullptr, *last = nullptr;
  for (;;) {
    ParsDeclarator *d = parsDeclarator();
    if (!d) break;
    // An empty declarator ends the list, except before a ":", where it is an unnamed bit-field
    // such as int : 3.
    if (declaratorEmpty(d) && parsTok() != PC_COLON) {
      pars_declaratorFree(d);
      break;
    }
    ParsDecl *decl = pars_declFromDeclarator(spec, d);
    // With a parameter list before it, as in a constructor, the ":" starts member initialisers and
    // is left to the caller.
    if (parsTok() == PC_COLON && !decl->args) {
      // A bit-field width, read as a constant expression.
      sSkip();
      ParsList width;
      parsAssignExpr(width, 1, 1);
      parsExprRefs(width.first, nullptr, 0);
    }
    if (parsTok() == PC_ASSIGN) parsInitializer(decl);
    if (last) last->next = decl;
    else first = decl;
    last = decl;
    if (parsTok() != PC_COMMA) break;
    sSkip();
  }
  return first;
}

void parsInitializer(ParsDecl *decl) {
  DeclFile *file = sTokenFile();
  int firstLine = sTokenLine();
  sSkip();
  if (parsTok() == PC_DEFAULT || parsTok() == PC_DELETE) {
    // "= default" and "= delete" choose how a function is made: no initialiser, so not pure ("= 0").
    sSkip();
    return;
  }
  ParsList list;
  std::string text;
  if (parsTok() == PC_LBRACE) {
    parseBraceList(list);
    text = "{...}";
  } else {
    parsAssignExpr(list, 1, 1);
    const char *t = pars_exprTextConstant(list.first);
    text = t ? t : "";
  }
  // An initialiser that yields no element, such as {}, gets an empty one, so init is not null once
  // hasInit is set.
  if (!list.first) pars_listAdd(list, pars_exprAlloc(PE_EMPTY));
  pars_exprFree(decl->init);
  memFree(decl->initText, "pars");
  decl->init = list.first;
  decl->hasInit = 1;
  decl->initText = memString(text.c_str(), "pars");
  declMetLineCodeExe(file, firstLine, sTokenLine());
}

// Starts at the ":". Each member gives a name element followed by its arguments, so a(1), b{2}
// becomes MEMINIT a, PAREN 1, MEMINIT b, PAREN 2.
void parsMemInitializers(ParsList &list) {
  sSkip();
  for (;;) {
    Id name = nullptr;
    if (!parsName(&name, 0)) {
      id_Free(name);
      break;
    }
    ParsExpr *e = pars_exprAlloc(PE_MEMINIT);
    e->name = name;
    pars_listAdd(list, e);
    if (pars.cplusplus && parsTok() == PC_LBRACE) {
      // A braced initialiser (m{a, b}) is the member's arguments, as in parentheses: its "{" is no body.
      ParsExpr *arguments = pars_exprAlloc(PE_PAREN);
      sSkip();
      ParsList inner;
      parsExprList(&inner, 0, 1);
      arguments->child = inner.first;
      parsSkipTo(PC_RBRACE);
      if (parsTok() == PC_RBRACE) sSkip();
      pars_listAdd(list, arguments);
    } else {
      parsPrimary(list, 0, 1);
    }
    if (parsTok() != PC_COMMA) break;
    sSkip();
  }
}

// Joins the parameters as type;name, with "=" marking a default value but not giving it: (int a,
// long b = 2) becomes int;a,long;b=. A blank argument has no decls and is left out, so () gives an
// empty text.
char *pars_argsText(ParsArg *args) {
  std::string out;
  bool any = false;
  for (ParsArg *a = args; a; a = a->next) {
    ParsDecl *d = a->decls;
    if (!d) continue;
    char *type = idText(d->type), *name = idText(d->name);
    std::string piece;
    if (type && *type) {
      piece = type;
      if (name) piece += std::string(";") + name;
    } else if (name) {
      piece = name;
    }
    if (d->hasInit) piece += "=";
    memFree(type, "idText");
    memFree(name, "idText");
    out += (any ? "," : "") + piece;
    any = true;
  }
  return memString(out.c_str(), "decl");
}

namespace {
// No name has a value: a stored text that still holds one (`a+b`) is no constant, rather than 0.
int noNameValue(const char **, int64_t *) { return 0; }
}  // namespace

// On failure neither *cursor nor *value is changed. The stored text is evaluated with noNameValue,
// so the look-up goes one step deep and names that refer to each other cannot make it run on.
int pars_CBevalIdValue(const char **cursor, int64_t *value) {
  const char *p = *cursor;
  while (isalnum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '$') p++;
  if (p == *cursor) return 0;
  std::string name(*cursor, size_t(p - *cursor));
  const char *text = declLookupInitValue(name.c_str());
  int64_t v = 0;
  if (!text || !ppEvalExpr(text, &v, noNameValue)) return 0;
  *cursor = p;
  *value = v;
  return 1;
}

// With 4 stored for N, the text N+1 becomes 5. A text that cannot be evaluated is returned as it
// stands, and null or empty text gives null.
char *pars_valueText(ParsExpr *, const char *text) {
  if (!text || !*text) return nullptr;
  int64_t v = 0;
  if (ppEvalExpr(text, &v, pars_CBevalIdValue)) return memString(std::to_string(v).c_str(), "decl");
  return memString(text, "decl");
}
