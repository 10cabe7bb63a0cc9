// The parser's records and switches. Each record kind comes from a free list
// of its own before the allocator is asked, since a file makes and drops
// thousands of them; parsReset empties the lists at the end of a run. The
// language switch is set per file by the preprocessor, the _CASM switch and
// the interrupt pragma state per run.
#include <cstring>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/front_end.h"  // parsSetCasm
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/preprocessor_hooks.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/debug.h"
#include "base/mem.h"

ParsState pars;

namespace {

template <typename T>
struct FreeList {
  std::vector<T *> items;
  T *get() {
    if (items.empty()) return new T{};
    T *t = items.back();
    items.pop_back();
    *t = T{};
    return t;
  }
  void put(T *t) { items.push_back(t); }
  void clear() {
    for (T *t : items) delete t;
    items.clear();
  }
};

FreeList<ParsSpecifier> specifiers;
FreeList<ParsDeclarator> declarators;
FreeList<ParsDecl> decls;
FreeList<ParsArg> args;
FreeList<ParsScope> scopes;
FreeList<ParsExpr> exprs;

}  // namespace

void parsInit() {
  static bool bound = false;
  if (bound) return;
  bound = true;
  debugSwitch("pars", "expr", DEBUG_BOOL, &pars.traceExpr);
  debugSwitch("pars", "constructor", DEBUG_BOOL, &pars.traceConstructor);
}

ParsSpecifier *pars_specifierAlloc() { return specifiers.get(); }

ParsSpecifier *pars_specifierCopy(const ParsSpecifier *spec) {
  ParsSpecifier *copy = specifiers.get();
  *copy = *spec;
  copy->type = idCopy(spec->type);
  return copy;
}

void pars_specifierFree(ParsSpecifier *spec) {
  if (!spec) return;
  id_Free(spec->type);
  specifiers.put(spec);
}

ParsDeclarator *pars_declaratorAlloc() { return declarators.get(); }

void pars_declaratorFree(ParsDeclarator *d) {
  while (d) {
    ParsDeclarator *inner = d->inner;
    id_Free(d->name);
    id_Free(d->pointer);
    id_Free(d->array);
    pars_argsFree(d->args);
    pars_exprFree(d->argsExpr);
    declarators.put(d);
    d = inner;
  }
}

ParsDecl *pars_declAlloc() { return decls.get(); }

void pars_declFree(ParsDecl *d) {
  while (d) {
    ParsDecl *next = d->next;
    id_Free(d->name);
    id_Free(d->type);
    pars_argsFree(d->args);
    pars_exprFree(d->ctorArgs);
    pars_exprFree(d->init);
    memFree(d->initText, "pars");
    decls.put(d);
    d = next;
  }
}

ParsArg *pars_argsAlloc() { return args.get(); }

void pars_argsFree(ParsArg *a) {
  while (a) {
    ParsArg *next = a->next;
    pars_specifierFree(a->spec);
    pars_declFree(a->decls);
    id_Free(a->raw);
    args.put(a);
    a = next;
  }
}

ParsScope *pars_scopeAlloc() { return scopes.get(); }

void pars_scopeFree(ParsScope *scope) {
  if (!scope) return;
  sStreamFree(scope->tokens);
  pars_exprFree(scope->memInit);
  scopes.put(scope);
}

ParsExpr *pars_exprAlloc(int type) {
  ParsExpr *e = exprs.get();
  e->type = type;
  return e;
}

// Children are walked with an explicit stack: a list may nest as deep as the parser allowed. The stack is
// kept between calls (every statement frees a few lists); a call only pops what it pushed.
namespace {
std::vector<ParsExpr *> exprsToFree;
}  // namespace

void pars_exprFree(ParsExpr *e) {
  std::vector<ParsExpr *> &work = exprsToFree;
  const size_t below = work.size();
  if (e) work.push_back(e);
  while (work.size() > below) {
    ParsExpr *x = work.back();
    work.pop_back();
    if (x->next) work.push_back(x->next);
    if (x->child) work.push_back(x->child);
    if (x->name) id_Free(x->name);
    if (x->text) memFree(x->text, "pars");
    exprs.put(x);
  }
}

void pars_listAdd(ParsList &list, ParsExpr *e) {
  if (!e) return;
  if (list.last) list.last->next = e;
  else list.first = e;
  list.last = e;
  while (list.last->next) list.last = list.last->next;
}

void pars_stackFree() {
  specifiers.clear();
  declarators.clear();
  decls.clear();
  args.clear();
  scopes.clear();
  exprs.clear();
}

void parsServicesSupply() {
  static const PpParserHooks hooks = {lexSetCplusplus,   parsSetCplusplus, parsPragmaInterrupt,
                                      asmDirectiveBlock, asmPragmaBlock,   parserInactive};
  ppParserHooksSet(hooks);
  static const DeclTokenSource tokens = {sTokenPosition};
  declTokenSourceSet(tokens);
}

void parsSetCplusplus(int flag) { pars.cplusplus = flag != 0; }

void parsSetCasm(const char *value) {
  if (value && strcasecmp(value, "_CASM") == 0) pars.casm = 1;
}

void parsPragmaInterrupt(int code) {
  if (code == 1) pars.pragmaInterrupt = 0;
  else if (code == 2) pars.pragmaInterrupt = 1;
  else if (code == 3) pars.pragmaInterrupt = -1;
  else if (code == 4) pars.pragmaInterrupt = pars.pragmaInterrupt ? 0 : 1;
  DeclEntity *fn = declCurrentFunction();
  if (fn) {
    declEntityInterrupt(fn, pars.pragmaInterrupt != 0);
    if (pars.pragmaInterrupt == -1) pars.pragmaInterrupt = 0;
  }
}
