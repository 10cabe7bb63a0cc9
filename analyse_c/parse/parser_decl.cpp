// External declarations: the file loop, one declaration at file, namespace,
// linkage or class level (or as a statement), its old-style parameter
// declarations, what follows its declarators, its function definition and
// the recording of each declared name. The parser's whole error recovery is
// here: a declaration that consumes nothing costs one token.
#include <cstring>
#include <string>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/decl/scope_refs.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/debug.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"

namespace {

struct Trailer {
  int isConst = 0, isTry = 0, interrupt = 0;
  std::vector<Id> throwTypes;  // owned
  bool throwSpec = false;
  ParsList memInit;
  int lastLine = 0;
};

void skipInterruptWords(int *interrupt) {
  while (parsTok() == PC_INTERRUPT) {
    *interrupt = 1;
    sSkip();
    if (parsTok() == PC_LPAREN || parsTok() == PC_LBRACKET) parsSkipGroup();
  }
}

// The exception specification after "throw": one Id per listed type.
void parsThrowSpec(Trailer &t) {
  sSkip();
  t.throwSpec = true;
  if (parsTok() != PC_LPAREN) return;
  sSkip();
  Id type = nullptr;
  long depth = 0;
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    if (depth == 0 && (code == PC_COMMA || code == PC_RPAREN)) {
      if (type) t.throwTypes.push_back(type);
      type = nullptr;
      sSkip();
      if (code == PC_RPAREN) return;
      continue;
    }
    if (code == PC_LPAREN) depth++;
    else if (code == PC_RPAREN) depth--;
    else if (code == PC_SEMICOLON || code == PC_LBRACE || code == PC_RBRACE) break;
    type = idAppendToken(type);
    sSkip();
  }
  id_Free(type);
}

// 1 when a type holds nothing but identifiers: a name that a typedef of the same name made look like a type.
bool identifiersOnly(Id type) {
  IdPart *p = type;
  do {
    p = p->next;
    if (p->code != 0 && p->code != PC_IDENT) return false;
  } while (p != type);
  return true;
}

// Old-style parameter declarations: a parameter with only a name or only a type votes yes, one with both no.
// A type with a keyword is no old-style name, so (void) and (int) vote no: int main(void) { } is a prototype.
bool oldStyleVote(ParsArg *args) {
  bool yes = false;
  for (ParsArg *a = args; a; a = a->next) {
    ParsDecl *d = a->decls;
    if (!d) continue;
    bool named = !idIsEmpty(d->name), typed = !idIsEmpty(d->type);
    if (named && typed) return false;
    if (typed && !identifiersOnly(d->type)) return false;
    if (named || typed) yes = true;
  }
  return yes;
}

void parsOldStyleParams(ParsDecl *fn) {
  // A parameter read as a type without a name is a name.
  for (ParsArg *a = fn->args; a; a = a->next) {
    ParsDecl *d = a->decls;
    if (d && idIsEmpty(d->name) && !idIsEmpty(d->type)) {
      id_Free(d->name);
      d->name = d->type;
      d->type = nullptr;
    }
  }
  for (int code = parsTok(); code != PC_EOF && code != PC_LBRACE && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    DeclFile *file = sTokenFile();
    int line = sTokenLine(), column = sTokenColumn();
    ParsSpecifier *spec = pars_specifierAlloc();
    parsSpecifiers(spec, pars_findDeclarator(0, 0));
    ParsDecl *list = parsDeclaratorList(spec);
    for (ParsDecl *d = list; d; d = d->next)
      for (ParsArg *a = fn->args; a; a = a->next) {
        ParsDecl *p = a->decls;
        if (!p || idCompare(p->name, d->name) != 0) continue;
        id_Free(p->type);
        p->type = d->type;
        d->type = nullptr;
        p->krLine = idLine(d->name) ? idLine(d->name) : line;
        p->krColumn = idLine(d->name) ? idColumn(d->name) : column;
        p->krFile = idFile(d->name) ? idFile(d->name) : file;
        break;
      }
    pars_declFree(list);
    pars_specifierFree(spec);
    parsSkipTo(PC_SEMICOLON, PC_LBRACE, PC_RBRACE);
    if (parsTok() == PC_SEMICOLON) sSkip();
    if (sTokenSerial() == before && parsTok() != PC_LBRACE && parsTok() != PC_RBRACE) sSkip();
  }
}

void readTrailer(Trailer &t, ParsDecl *decls) {
  for (int code = parsTok(); code != PC_EOF; code = parsTok()) {
    if (code == PC_SEMICOLON || code == PC_LBRACE || code == PC_RBRACE || code == PC_RPAREN) break;
    t.lastLine = sTokenLine();
    if (pars.cplusplus && parsIsWord("requires")) {
      sSkip();
      parsConstraint();
    } else if (code == PC_ASSIGN) {
      ParsDecl *last = decls;
      while (last && last->next) last = last->next;
      if (last) {
        parsInitializer(last);
      } else {
        ParsDecl scratch{};
        parsInitializer(&scratch);
        pars_exprFree(scratch.init);
        memFree(scratch.initText, "pars");
      }
    } else if (code == PC_COLON) {
      parsMemInitializers(t.memInit);
      t.lastLine = sTokenLine();
    } else if ((code == PC_PRIVATE || code == PC_PROTECTED || code == PC_PUBLIC) && sPeek2() == PC_COLON) {
      sSkip();
      sSkip();
      break;
    } else if (code == PC_THROW) {
      parsThrowSpec(t);
    } else if (code == PC_INTERRUPT) {
      skipInterruptWords(&t.interrupt);
    } else if (code == PC_CONST) {
      t.isConst = 1;
      sSkip();
    } else if (code == PC_TRY) {
      t.isTry = 1;
      sSkip();
    } else if (code == PC_LPAREN || code == PC_LBRACKET) {
      parsSkipGroup();  // an attribute-like macro's arguments: never end the declaration at its ")"
    } else {
      sSkip();
    }
  }
}

void declareParameters(ParsDecl *fn) {
  for (ParsArg *a = fn->args; a; a = a->next) {
    ParsDecl *p = a->decls;
    if (!p || (idIsEmpty(p->name) && idIsEmpty(p->type))) continue;
    DeclEntity *e = declEntityParameter(idCopy(p->name), idCopy(p->type));
    if (e && p->krLine) decl_refFromScope(PR_DEFINITION, e, p->krLine, p->krColumn, p->krFile);
  }
}

// A function's initialiser ("= 0"), recorded as an expression: 1 when there was one.
int recordPure(ParsDecl *fn) {
  if (!fn->hasInit) return 0;
  parsExprRefs(fn->init, nullptr, 0);
  fn->init = nullptr;
  return 1;
}

// A function definition: the recorder's function scope, the parameters, then the body here or deferred.
ParsScope *define(ParsDecl *fn, ParsSpecifier *spec, Trailer &t, int interrupt, int assembler,
                  std::vector<ParsScope *> *captures, DeclEntity **entity) {
  int pure = recordPure(fn);
  DeclEntity *e = declEntityFunctionBegin(idCopy(fn->name), idCopy(fn->type), pars_argsText(fn->args), t.isConst,
                                          pure, spec->linkage, spec->isInline, spec->isFriend);
  declEntityInterrupt(e, interrupt);
  *entity = e;
  declareParameters(fn);
  if (captures) {
    ParsScope *scope = pars_bodyDefer(t.isTry);
    scope->memInit = t.memInit.first;
    t.memInit = ParsList{};
    return scope;
  }
  parsExprRefs(t.memInit.first, nullptr, 0);
  t.memInit = ParsList{};
  int line = 0, column = 0;
  if (assembler && asmFunctionBody(&line, &column)) {
  } else {
    parsFunctionBody(t.isTry, &line, &column);
  }
  declEntityFunctionEnd(line, column);
  return nullptr;
}

// A class with a constructor has its constructor element derived from the current scope, not from
// inside the class: there the class's own name finds only the constructor, which a lookup for a class
// does not take, so no call would be recorded. Without a constructor the class stays the scope, where
// the name finds nothing, so no call of the class itself is recorded.
void recordConstructed(ParsDecl *d, int refKind) {
  char *className = pars_typeNameText(d->type);
  DeclEntity *cls = className ? declLookupClass(className) : nullptr;
  memFree(className, "pars");
  if (cls && decl_constructorOf(cls)) cls = nullptr;
  if (pars.traceConstructor) {
    char *name = idText(d->name);
    const char *path = pp_currentFileName();
    debugPrint(stdout, "Constructor: %s [%s:%d]\n", name ? name : "", path ? path : "", idLine(d->name));
    memFree(name, "idText");
  }
  ParsExpr *ctor = pars_exprAlloc(PE_CONSTRUCTOR);
  for (IdPart *p = d->type ? d->type->next : nullptr; p; p = p->next) {
    if (p->code == PC_IDENT || p->code == PC_SCOPE) ctor->name = idAppendPart(p, ctor->name);
    if (p == d->type) break;
  }
  ctor->next = d->ctorArgs;
  bool withArgs = d->ctorArgs != nullptr;
  d->ctorArgs = nullptr;
  parsExprRefs(ctor, cls, 0);
  int line = idLine(d->name), column = idColumn(d->name);
  DeclFile *file = idFile(d->name);
  DeclEntity *e = declEntityVariable(idCopy(d->name), idCopy(d->type), d->classEntity, refKind, nullptr);
  if (e && withArgs) decl_refFromScope(PR_INIT, e, line, column, file);
}

// The function a declaration declares, for its exception specification; null for anything else.
DeclEntity *recordDecl(ParsDecl *d, ParsSpecifier *spec, Trailer &t, int ctorTest, int interrupt) {
  if (idIsEmpty(d->name)) return nullptr;
  int refKind = PR_DEFINITION;
  if (spec->isExtern) {
    refKind = PR_DECLARATION;
    ctorTest = 0;
  }
  if (spec->isFriend) refKind = PR_FRIEND;
  if (ctorTest && pars_declTestConstructor(d)) {
    recordConstructed(d, refKind);
    return nullptr;
  }
  if (d->args) {
    if (spec->isFriend) return declRefId(PR_FRIEND, PK_FUNCTION, idCopy(d->name), nullptr, 0, 1);
    int pure = recordPure(d);
    DeclEntity *fn = declEntityFunctionDeclare(idCopy(d->name), idCopy(d->type), pars_argsText(d->args), t.isConst,
                                               pure, spec->linkage, spec->isInline);
    if (interrupt) declEntityInterrupt(fn, 1);
    for (ParsArg *a = d->args; a && fn; a = a->next)
      if (a->decls && !idIsEmpty(a->decls->type)) declRefType(PR_USE, fn, idCopy(a->decls->type));
    return fn;
  }
  if (spec->isFriend) {
    declEntityClassDeclare(1, idCopy(d->name), 1);
    return nullptr;
  }
  int line = idLine(d->name), column = idColumn(d->name);
  DeclFile *file = idFile(d->name);
  if (!d->hasInit) {
    declEntityVariable(idCopy(d->name), idCopy(d->type), d->classEntity, refKind, nullptr);
    return nullptr;
  }
  char *value = pars_valueText(d->init, d->initText);
  DeclEntity *e = declEntityVariable(idCopy(d->name), idCopy(d->type), d->classEntity, refKind, value);
  if (e) decl_refFromScope(PR_INIT, e, line, column, file);
  parsExprRefs(d->init, nullptr, 0);
  d->init = nullptr;
  return nullptr;
}

}  // namespace

void parsFile() {
  StageScope stage(STAGE_PARSER);
  parsInit();
  pars.depth = 0;
  pars.inParams = 0;
  while (parsTok() != PC_EOF) {
    unsigned before = sTokenSerial();
    parsExternalDecl(nullptr, 1, 1, nullptr);
    if (sTokenSerial() == before && parsTok() != PC_EOF) sSkip();
  }
}

// The run hooks (the driver's tests replace both together with a double).
void parsReset() {
  pars.casm = 0;
  pars.pragmaInterrupt = 0;
  pars.depth = 0;
  pars.inParams = 0;
  pars_stackFree();
}

void parsExternalDecl(ParsSpecifier *spec, int oldStyle, int ctorTest, std::vector<ParsScope *> *captures) {
  if (parsTok() == PC_EOF) {
    pars_specifierFree(spec);
    return;
  }
  DeclFile *file = sTokenFile();
  int line = sTokenLine();
  while (parsTok() == PC_EXPORT || parsTok() == PC_TEMPLATE) parsTemplate();
  // A requires clause guards the declaration after it; a concept's definition declares nothing the
  // database holds (its constraint is read past).
  if (pars.cplusplus && parsIsWord("requires")) {
    sSkip();
    parsConstraint();
  }
  int code = parsTok();
  if (pars.cplusplus && parsIsWord("concept")) {
    pars_specifierFree(spec);
    parsSkipTo(PC_SEMICOLON);
    if (parsTok() == PC_SEMICOLON) sSkip();
  } else if (code == PC_NAMESPACE) {
    pars_specifierFree(spec);
    parsNamespace();
  } else if (code == PC_TYPEDEF) {
    pars_specifierFree(spec);
    parsTypedef();
  } else if (code == PC_USING) {
    pars_specifierFree(spec);
    parsUsing();
  } else if (code == PC_EXTERN && sPeek2() == PC_STRING_LIT) {
    parsLinkage(spec);
  } else {
    if (pars_Entity(spec, oldStyle, ctorTest, captures) == 0 && parsTok() != PC_EOF) sSkip();
    if (parsTok() == PC_SEMICOLON) sSkip();
  }
  declMetStmtDecl(file, line);
}

int pars_Entity(ParsSpecifier *spec, int oldStyle, int ctorTest, std::vector<ParsScope *> *captures) {
  if (!spec) spec = pars_specifierAlloc();
  if (parsTok() == PC_SEMICOLON) {
    pars_specifierFree(spec);
    return 0;
  }
  unsigned startSerial = sTokenSerial();
  DeclFile *file = sTokenFile();
  int firstLine = sTokenLine();
  if (pars.cplusplus) oldStyle = 0;
  int interrupt = 0, assembler = 0;
  skipInterruptWords(&interrupt);
  if (pars.casm && (parsTok() == PC_ASM_FUNCTION || parsTok() == PC_CASM_FUNCTION)) {
    assembler = 1;
    sSkip();
    skipInterruptWords(&interrupt);
  }
  parsSpecifiers(spec, pars_findDeclarator(0, 0));
  skipInterruptWords(&interrupt);
  ParsDecl *decls = parsDeclaratorList(spec);
  if (!decls && sTokenSerial() == startSerial) {
    // Nothing here begins a declaration: the caller skips a token and parsing resumes after it.
    pars_specifierFree(spec);
    return 0;
  }
  ParsDecl *last = decls;
  while (last && last->next) last = last->next;
  Trailer t;
  t.interrupt = interrupt;
  int next = parsTok();
  if (oldStyle && last && last->args && oldStyleVote(last->args) && next != PC_SEMICOLON && next != PC_ASSIGN &&
      next != PC_THROW && next != PC_INTERRUPT && next != PC_CONST) {
    parsOldStyleParams(last);
  } else {
    readTrailer(t, decls);
  }
  interrupt = t.interrupt;
  int lastLine = t.lastLine ? t.lastLine : sTokenLine();
  DeclFile *declFile = decls && idFile(decls->name) ? idFile(decls->name) : file;
  declMetLineCodeDecl(declFile, firstLine, lastLine);
  if (pars.pragmaInterrupt) {
    interrupt = 1;
    if (pars.pragmaInterrupt == -1) pars.pragmaInterrupt = 0;
  }
  ParsDecl *defined = nullptr;
  DeclEntity *fn = nullptr;
  if (parsTok() == PC_LBRACE && last && last->args && !idIsEmpty(last->name)) {
    defined = last;
    ParsScope *deferred = define(last, spec, t, interrupt, assembler, captures, &fn);
    if (deferred) captures->push_back(deferred);
  }
  for (ParsDecl *d = decls; d; d = d->next)
    if (d != defined) {
      DeclEntity *e = recordDecl(d, spec, t, ctorTest, interrupt);
      if (d == last && !defined) fn = e;
    }
  if (t.throwSpec) {
    if (t.throwTypes.empty()) declRefExceptionAllow(fn, nullptr);
    for (Id type : t.throwTypes) declRefExceptionAllow(fn, type);
    t.throwTypes.clear();
  }
  for (Id type : t.throwTypes) id_Free(type);
  pars_exprFree(t.memInit.first);
  pars_declFree(decls);
  pars_specifierFree(spec);
  return sTokenSerial() != startSerial;
}
