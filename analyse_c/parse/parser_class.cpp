// Classes, enumerations, namespaces, typedefs, using and linkage
// specifications. A member function written inside its class is read only
// to its closing brace and parsed after the whole class, so its body sees
// members declared after it: the tokens are cut out of the stream and
// spliced back at the class end.
#include <cstring>
#include <string>
#include <vector>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/eval.h"
#include "base/mem.h"

namespace {

// The virtual kinds run in the same order as the plain ones, so a fixed shift converts them: a
// virtual public base is 88 - 86 + 90 = 92. Any access other than 1 or 2 counts as public.
int baseKind(int access, bool isVirtual) {
  int kind = access == 1 ? PR_PRIVATE_BASE : access == 2 ? PR_PROTECTED_BASE : PR_PUBLIC_BASE;
  return isVirtual ? kind - PR_PRIVATE_BASE + PR_VIRTUAL_PRIVATE_BASE : kind;
}

// "final" has no token code of its own and arrives as an ordinary identifier, so only its text
// tells it apart.
bool isFinalWord() { return parsTok() == PC_IDENT && strcmp(sTokenText(), "final") == 0; }

// The ": type" of an enumeration, when an enumerator list or the declaration's end follows it.
void skipUnderlyingType() {
  // The tokens are read on trial. Stopping at "{" or ";" keeps the new position; stopping anywhere
  // else goes back to the colon, which is then left for the caller.
  sPush();
  int code = parsTok();
  while (code != PC_EOF && code != PC_LBRACE && code != PC_SEMICOLON && code != PC_RBRACE && code != PC_COMMA &&
         code != PC_RPAREN) {
    sSkip();
    code = parsTok();
  }
  if (code == PC_LBRACE || code == PC_SEMICOLON) sPopIgnore();
  else sPop();
}

// Starts at the ":" and normally leaves the stream at the class's "{". It can also stop at ";" or
// the end of input when no body follows, so the caller has to test for the brace again.
void parsBaseList(int tag) {
  sSkip();
  for (int code = parsTok(); code != PC_EOF && code != PC_LBRACE; code = parsTok()) {
    // Without an access word, a base of a class is private, and a base of a struct or union is
    // public.
    int access = tag == 1 ? 1 : 3;
    bool isVirtual = false;
    // Access words and "virtual" may come in either order; if several access words are given, the
    // last one counts.
    for (;; code = parsTok()) {
      if (code == PC_PRIVATE) access = 1;
      else if (code == PC_PROTECTED) access = 2;
      else if (code == PC_PUBLIC) access = 3;
      else if (code == PC_VIRTUAL) isVirtual = true;
      else break;
      sSkip();
    }
    Id name = nullptr;
    if (parsName(&name, 0)) declRefId(baseKind(access, isVirtual), PK_CLASS, name, nullptr, 0, 1);
    else id_Free(name);
    // Whatever still follows the base's name is passed over, so one unreadable base does not lose
    // those after the next comma.
    parsSkipTo(PC_COMMA, PC_LBRACE, PC_SEMICOLON);
    if (parsTok() != PC_COMMA) break;
    sSkip();
  }
  parsSkipTo(PC_LBRACE, PC_SEMICOLON);
}

// The deferred bodies, in order, after the class's closing brace.
void parseDeferred(std::vector<ParsScope *> &bodies) {
  // Each body is put back in front of the token that follows the class, so parsing it to its end
  // brings the stream back to where it was. The saved scope must be restored before the member
  // initialisers are recorded, because their names are looked up from inside the function. Fields
  // are cleared once handed on, so that pars_scopeFree does not release them again.
  for (ParsScope *s : bodies) {
    sStreamInsert(s->tokens);
    s->tokens = nullptr;
    declScopeRestore(s->scope);
    s->scope = nullptr;
    parsExprRefs(s->memInit, nullptr, 0);
    s->memInit = nullptr;
    int line = 0, column = 0;
    parsFunctionBody(s->isTry, &line, &column);
    declEntityFunctionEnd(line, column);
    sResetLooks();
    pars_scopeFree(s);
  }
  bodies.clear();
}

// Reads members up to the class's "}" without consuming it. Passing the list on makes
// parsExternalDecl defer member function bodies, and the zero constructor test keeps a member with
// parentheses from being taken for an object built with arguments.
void parsMembers(std::vector<ParsScope *> &bodies) {
  for (int code = parsTok(); code != PC_EOF && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    // Only an access word directly followed by ":" is a label. The values 1, 2 and 3 are the same
    // private, protected and public numbering that baseKind uses.
    if ((code == PC_PRIVATE || code == PC_PROTECTED || code == PC_PUBLIC) && sPeek2() == PC_COLON) {
      declAccessSet(code == PC_PRIVATE ? 1 : code == PC_PROTECTED ? 2 : 3);
      sSkip();
      sSkip();
      continue;
    }
    parsExternalDecl(nullptr, 0, 0, &bodies);
    // An unchanged serial means nothing was consumed; dropping one token here keeps the loop from
    // running forever.
    if (sTokenSerial() == before && parsTok() != PC_EOF && parsTok() != PC_RBRACE) sSkip();
  }
}

}  // namespace

// Walks from "{" to the matching "}" counting braces, cuts those tokens out and saves the function
// scope the recorder has open. The caller adds the member initialisers afterwards. If input ends
// first, everything up to the end is captured.
ParsScope *pars_bodyDefer(int isTry) {
  sPush();
  long depth = 0;
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    if (code == PC_LBRACE) depth++;
    else if (code == PC_RBRACE && --depth == 0) {
      // In "try { a } catch (...) { b }" the depth falls to 0 twice; the first time a catch
      // follows, so the walk goes on and ends at the second brace.
      if (!isTry || sPeek2() != PC_CATCH) break;
      sSkip();  // a handler follows: its "catch (...)" and block belong to the body
      continue;
    }
    sSkip();
  }
  ParsScope *scope = pars_scopeAlloc();
  scope->isTry = isTry;
  scope->tokens = sCapture();
  scope->scope = declScopeSave(sTokenLine(), sTokenColumn());
  if (parsTok() == PC_RBRACE) sSkip();
  return scope;
}

// Handles "class X;", a mere use such as "struct X *p", and a full definition. The result goes
// back through spec: its type text, its classEntity and, for a definition without a name,
// unnamedClass. Declarators after the class are left to the caller.
void parsClass(ParsSpecifier *spec) {
  ParsDepth depth;
  int code = parsTok();
  int tag = code == PC_CLASS ? 1 : code == PC_STRUCT ? 2 : 3;
  DeclFile *file = sTokenFile();
  int line = sTokenLine();
  declMetLineCodeDecl(file, line, line);
  sSkip();
  Id name = idAppendPosition(nullptr);
  bool named = false;
  if (parsTok() == PC_IDENT || parsTok() == PC_SCOPE) {
    // class EXPORT_MACRO Name : ... { — the words before the last are passed over; a last word "final"
    // (class Name final : ...) is not the name but marks the class, so the word before it names it.
    sPush();
    // For "class API Name final :" the walk passes two words and stops at "final"; that lowers the
    // count to 1, so after going back only API is skipped. In "class final {" the count is 0 and
    // "final" stays the name.
    int words = 0;
    for (; parsTok() == PC_IDENT && sPeek2() == PC_IDENT; words++) sSkip();
    int after = sPeek2();
    // Words are skipped only when a body or base list follows. In "struct A b;" the second word is
    // a declarator, and A must remain the type's name.
    bool exportWords = parsTok() == PC_IDENT && (after == PC_COLON || after == PC_LBRACE);
    if (exportWords && words > 0 && isFinalWord()) words--;
    sPop();
    for (int i = 0; exportWords && i < words; i++) sSkip();
    named = parsName(&name, 0);
    // The same test on the following token keeps "struct S final;" a variable called final.
    if (named && isFinalWord() && (sPeek2() == PC_COLON || sPeek2() == PC_LBRACE)) sSkip();
  }
  code = parsTok();
  if (code == PC_SEMICOLON) {
    DeclEntity *e = declEntityClassDeclare(tag, name, spec->isFriend);
    // A friend declaration leaves classEntity unset, so the specifiers carry no class from it.
    if (!spec->isFriend) spec->classEntity = e;
    return;
  }
  // No definition follows, or nesting is past the limit: the tag and name just become part of the
  // type. A body that is too deep is skipped as one group, and its members are not recorded.
  if ((code != PC_COLON && code != PC_LBRACE) || depth.over) {
    spec->type = idAppendCode(tag == 1 ? PC_CLASS : tag == 2 ? PC_STRUCT : PC_UNION, spec->type);
    spec->type = idJoin(spec->type, name);
    if (depth.over && code == PC_LBRACE) parsSkipGroup();
    return;
  }
  if (named) {
    spec->type = idAppendCode(tag == 1 ? PC_CLASS : tag == 2 ? PC_STRUCT : PC_UNION, spec->type);
    // The name is needed twice, in the type and for declEntityClassBegin below, so the type gets a
    // copy.
    spec->type = idJoin(spec->type, idCopy(name));
  } else {
    spec->unnamedClass = 1;
  }
  DeclEntity *cls = declEntityClassBegin(tag, name, spec->isFriend);
  spec->classEntity = cls;
  if (code == PC_COLON) parsBaseList(tag);
  if (parsTok() != PC_LBRACE) {
    declEntityClassEnd(sTokenLine(), sTokenColumn());
    return;
  }
  sSkip();
  std::vector<ParsScope *> bodies;
  parsMembers(bodies);
  // The end position is taken at the closing brace, before the deferred bodies move the stream.
  // Those bodies are parsed before declEntityClassEnd, while the class is still open.
  int endLine = sTokenLine(), endColumn = sTokenColumn();
  if (parsTok() == PC_RBRACE) sSkip();
  parseDeferred(bodies);
  declEntityClassEnd(endLine, endColumn);
}

void parsEnum(ParsSpecifier *spec) {
  DeclFile *file = sTokenFile();
  int firstLine = sTokenLine();
  declMetLineCodeDecl(file, firstLine, firstLine);
  sSkip();
  // A scoped enumeration (enum class E) and an enumeration's underlying type (enum E : int) are read
  // past, so that the braces that follow are still its enumerators.
  bool scoped = pars.cplusplus && (parsTok() == PC_CLASS || parsTok() == PC_STRUCT);
  if (scoped) sSkip();
  Id name = idAppendPosition(nullptr);
  bool named = parsTok() == PC_IDENT && parsName(&name, 0);
  if (pars.cplusplus && parsTok() == PC_COLON) skipUnderlyingType();
  if (named) {
    spec->type = idAppendCode(PC_ENUM, spec->type);
    spec->type = idJoin(spec->type, idCopy(name));
  }
  // Without an enumerator list this only names an enumeration as a type. The type holds its own
  // copy of the name, so this one is freed.
  if (parsTok() != PC_LBRACE) {
    id_Free(name);
    return;
  }
  if (!named) spec->unnamedClass = 1;
  spec->classEntity = declEntityEnumBegin(name);
  if (scoped) declEntityEnumScoped();
  sSkip();
  // Starting at -1 gives the first enumerator 0. In "A, B = 5, C" the values are 0, 5 and 6.
  int64_t counter = -1;
  bool counting = true;
  for (int code = parsTok(); code != PC_EOF && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    if (code == PC_IDENT) {
      Id enumerator = idAppendToken(nullptr);
      sSkip();
      char *value = nullptr;
      if (parsTok() == PC_ASSIGN) {
        sSkip();
        ParsList list;
        parsAssignExpr(list, 1, 1);
        // The text must be copied before parsExprRefs below, which frees the expression list.
        std::string text = pars_exprTextConstant(list.first) ? pars_exprTextConstant(list.first) : "";
        int64_t v = 0;
        if (!text.empty() && ppEvalExpr(text.c_str(), &v, pars_CBevalIdValue)) {
          counter = v;
          counting = true;
          value = memString(std::to_string(v).c_str(), "decl");
        } else {
          // With no known number to count from, this enumerator keeps its source text, and later
          // ones get no value until an initialiser evaluates again.
          counting = false;
          value = text.empty() ? nullptr : memString(text.c_str(), "decl");
        }
        parsExprRefs(list.first, nullptr, 0);
      } else if (counting) {
        // The counter wraps at the top of its type instead of overflowing.
        counter = int64_t(uint64_t(counter) + 1u);
        value = memString(std::to_string(counter).c_str(), "decl");
      }
      declEntityEnumerator(enumerator, value);
    }
    parsSkipTo(PC_COMMA, PC_RBRACE);
    if (parsTok() == PC_COMMA) sSkip();
    if (sTokenSerial() == before && parsTok() != PC_EOF && parsTok() != PC_RBRACE) sSkip();
  }
  // The end is recorded while the closing brace is still the current token.
  declEntityEnumEnd(sTokenLine(), sTokenColumn());
  declMetLineCodeDecl(file, firstLine, sTokenLine());
  if (parsTok() == PC_RBRACE) sSkip();
}

void parsNamespace() {
  ParsDepth depth;
  DeclFile *file = sTokenFile();
  int firstLine = sTokenLine();
  sSkip();
  Id name = nullptr;
  // namespace a::b::inline c { } opens a, b and c, one inside the other.
  std::vector<Id> outer;
  if (parsTok() == PC_IDENT) {
    name = idAppendToken(nullptr);
    sSkip();
    // Each further name pushes the previous one to outer: "a::b::c" leaves a and b there and c in
    // name.
    while (parsTok() == PC_SCOPE) {
      sSkip();
      if (parsTok() == PC_INLINE) sSkip();
      if (parsTok() != PC_IDENT) break;
      outer.push_back(name);
      name = idAppendToken(nullptr);
      sSkip();
    }
  }
  if (parsTok() == PC_ASSIGN && outer.empty()) {
    sSkip();
    Id target = nullptr;
    parsName(&target, 0);
    declEntityNamespaceAlias(name, target);
    parsSkipTo(PC_SEMICOLON);
    declMetLineCodeDecl(file, firstLine, sTokenLine());
    if (parsTok() == PC_SEMICOLON) sSkip();
    return;
  }
  // No scope has taken the names yet, so they are freed here. An unopened or too deeply nested
  // namespace is passed over whole.
  if (parsTok() != PC_LBRACE || depth.over) {
    id_Free(name);
    for (Id o : outer) id_Free(o);
    if (parsTok() == PC_LBRACE) parsSkipGroup();
    else parsSkipTo(PC_SEMICOLON);
    return;
  }
  for (Id o : outer) declEntityNamespaceBegin(o);
  declEntityNamespaceBegin(name);
  declMetLineCodeDecl(file, sTokenLine(), sTokenLine());
  sSkip();
  for (int code = parsTok(); code != PC_EOF && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    // With no capture list, function bodies are parsed where they stand; only class members wait.
    // The constructor test is on, since an object built with arguments can be declared here.
    parsExternalDecl(nullptr, 0, 1, nullptr);
    if (sTokenSerial() == before && parsTok() != PC_EOF && parsTok() != PC_RBRACE) sSkip();
  }
  declEntityNamespaceEnd(sTokenLine(), sTokenColumn());
  // Every name opened needs its own end, and all of them close at the same brace.
  for (size_t i = 0; i < outer.size(); i++) declEntityNamespaceEnd(sTokenLine(), sTokenColumn());
  declMetLineCodeDecl(sTokenFile(), sTokenLine(), sTokenLine());
  if (parsTok() == PC_RBRACE) sSkip();
}

// All declarators share one specifier, so a class defined in the typedef is passed on with each
// name. Names and types are copied for the recorder because each declaration is freed within the
// loop.
void parsTypedef() {
  DeclFile *file = sTokenFile();
  int firstLine = sTokenLine();
  sSkip();
  ParsSpecifier *spec = pars_specifierAlloc();
  // The first type token is never the declarator; a __typeof__ or decltype is passed over whole by the search.
  parsSpecifiers(spec, pars_findDeclarator(parsTok() == PC_TYPEOF ? 0 : 1, 0));
  bool first = true;
  for (;;) {
    ParsDeclarator *d = parsDeclarator();
    if (!d) break;
    ParsDecl *decl = pars_declFromDeclarator(spec, d);
    if (!idIsEmpty(decl->name)) {
      if (first && spec->unnamedClass) {
        // typedef struct { ... } T, *PT: the first name stands for the class in the later ones.
        char *text = idText(decl->name);
        id_Free(spec->type);
        spec->type = idAppendText(text, nullptr);
        memFree(text, "idText");
      }
      declEntityTypedef(idCopy(decl->name), idCopy(decl->type), decl->classEntity);
      first = false;
    }
    pars_declFree(decl);
    if (parsTok() != PC_COMMA) break;
    sSkip();
  }
  pars_specifierFree(spec);
  parsSkipTo(PC_SEMICOLON);
  declMetLineCodeDecl(file, firstLine, sTokenLine());
  if (parsTok() == PC_SEMICOLON) sSkip();
}

void parsUsing() {
  DeclFile *file = sTokenFile();
  sSkip();
  Id name = nullptr;
  if (parsTok() == PC_NAMESPACE) {
    sSkip();
    parsName(&name, 0);
    declRefUsingDirective(name);
  } else if (pars.cplusplus && parsTok() == PC_IDENT && sPeek2() == PC_ASSIGN) {
    // An alias declaration (using T = type;, an alias template's too) declares T as typedef does.
    name = idAppendToken(nullptr);
    sSkip();
    sSkip();
    ParsSpecifier *spec = pars_specifierAlloc();
    parsSpecifiers(spec, 0);
    Id type = spec->type;
    // The type is taken out of the specifier so that freeing the specifier leaves it alone. The
    // tokens up to the end of the alias, such as "*" or a parameter list, are then appended as
    // written.
    spec->type = nullptr;
    for (int code = parsTok(); code != PC_EOF && code != PC_SEMICOLON && code != PC_RBRACE; code = parsTok()) {
      type = idAppendToken(type);
      sSkip();
    }
    declEntityTypedef(name, type, spec->classEntity);
    pars_specifierFree(spec);
  } else {
    if (parsTok() == PC_TYPENAME) sSkip();
    parsName(&name, 0);
    declRefUsingDeclaration(name);
  }
  parsSkipTo(PC_SEMICOLON);
  if (parsTok() == PC_SEMICOLON) sSkip();
  declMetStmtExe(file);
}

// Starts at "extern" with the string literal behind it, and takes ownership of spec, creating one
// when it is null.
void parsLinkage(ParsSpecifier *spec) {
  ParsDepth depth;
  if (!spec) spec = pars_specifierAlloc();
  spec->isExtern = 1;
  spec->linkage = 1;
  sSkip();
  sSkip();
  if (parsTok() != PC_LBRACE) {
    // parsExternalDecl takes over the specifier, so it is not freed on this path.
    parsExternalDecl(spec, 1, 1, nullptr);
    return;
  }
  if (depth.over) {
    pars_specifierFree(spec);
    parsSkipGroup();
    return;
  }
  declMetLineCodeDecl(sTokenFile(), sTokenLine(), sTokenLine());
  sSkip();
  for (int code = parsTok(); code != PC_EOF && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    // Each declaration adds to its specifier and frees it, so each gets a fresh copy and the
    // original stays unchanged for the next one.
    parsExternalDecl(pars_specifierCopy(spec), 1, 1, nullptr);
    if (sTokenSerial() == before && parsTok() != PC_EOF && parsTok() != PC_RBRACE) sSkip();
  }
  declMetLineCodeDecl(sTokenFile(), sTokenLine(), sTokenLine());
  if (parsTok() == PC_RBRACE) sSkip();
  pars_specifierFree(spec);
}
