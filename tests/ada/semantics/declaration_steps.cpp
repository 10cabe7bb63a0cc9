/*
 * Builds by hand the pieces that the parser would give to the declaration actions: a package P
 * with its scope, and in it type heads, subtypes, objects, names, literals and choices. The scope
 * made by the constructor is shared by the other steps, which enter symbols in it or resolve names
 * against it. Most expression steps clear the error state before they return, so a test sees only
 * the errors of the action it calls next. Nodes are returned as plain pointers, to be handed to an
 * action or released with drop or dropName.
 */
#include "tests/ada/semantics/declaration_steps.h"

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/resolve/rslv.h"

AdaDeclarationSteps::AdaDeclarationSteps(AdaAnalysis &a, const char *file) : analysis(a) {
  AdaModelBuilder &m = a.model;
  package = m.packageSpec(m.unit(a.path(file).c_str()), "P", {1, 9});
  // The scope is opened on the package, so the package has to be made first.
  scope = a.standard.scopes.unit(package, ASYM_PACKAGE_SPEC);
}

// Clears the error state and the lookup cache, both of which lie outside this object and would
// outlast it.
void AdaDeclarationSteps::finish() {
  expErrClear();
  asymLookupCacheFree();
}

// Declares a type that has a name and position but no definition yet. The handle returned is what
// a type definition action then completes.
ASYMHandle AdaDeclarationSteps::typeHead(const char *name, uint32_t line, uint16_t column) {
  AcDeclEntity *type = nullptr;
  acType(analysis.al, 0, package, name, nullptr, &type, nullptr);
  acDeclPosition(analysis.al, type, line, column);
  ASYMHandle h{};
  asymSymAdd(scope, name, type, type, ASYM_TYPE, &h);
  return h;
}

ASYMHandle AdaDeclarationSteps::subtype(const char *name, AcDeclEntity *of) {
  return analysis.standard.scopes.symbol(scope, analysis.model.subtype(package, name, of), ASYM_TYPE);
}

ASYMHandle AdaDeclarationSteps::object(const char *name, AcDeclEntity *type) {
  return analysis.standard.scopes.symbol(scope, analysis.model.object(package, name, type), ASYM_OBJECT);
}

LsList *AdaDeclarationSteps::identifiers(const AdaIds &ids) {
  LsList *list = nullptr;
  expStringRefListCreate(&list);
  // Adding at the end keeps the order in which the identifiers were written.
  for (const AdaId &id : ids) expStringRefListAdd(list, LS_LAST, expStringRefCreate(id.text, id.line, id.column));
  return list;
}

ExpNode *AdaDeclarationSteps::name(const char *text, uint32_t line, uint16_t column) {
  ExpNode *n = nullptr, *e = nullptr;
  // A name that can't be resolved is replaced by a plain name node with the same text and
  // position, so the primary below always has a name to work on.
  if (exp_NameSimN(scope, ASYMHandle{}, line, column, text, &n) != 0)
    n = reinterpret_cast<ExpNode *>(rslvCreateNameSimN(text, scope, line, column));
  expErrClear();
  expPriName(n, &e);
  return e;
}

// Finds a name in the same way as the step above, but returns the bare name, without making a
// primary expression of it.
ExpNode *AdaDeclarationSteps::mark(const char *text, uint32_t line, uint16_t column) {
  ExpNode *n = nullptr;
  if (exp_NameSimN(scope, ASYMHandle{}, line, column, text, &n) != 0) {
    expErrClear();
    return reinterpret_cast<ExpNode *>(rslvCreateNameSimN(text, scope, line, column));
  }
  return n;
}

ExpNode *AdaDeclarationSteps::indication(const char *markText, uint32_t line, uint16_t column) {
  ExpNode *n = mark(markText, line, column), *resolved = nullptr;
  expTyMkResolve(n, &resolved);
  expErrClear();
  RslvName *typeMark = reinterpret_cast<RslvName *>(resolved);
  RslvSubtyInd *indication = rslvCreateSubtyIndTyMkConstrt(typeMark, nullptr, nullptr);
  // The type mark is released only after the indication has been made from it.
  rslvFreeName(typeMark);
  return reinterpret_cast<ExpNode *>(indication);
}

ExpNode *AdaDeclarationSteps::literal(const char *text) {
  ExpNode *e = nullptr;
  expPriNumericLiteral(scope, text, &e);
  return e;
}

ExpNode *AdaDeclarationSteps::null() {
  ExpNode *e = nullptr;
  expPriNULL(scope, "null", &e);
  return e;
}

ExpNode *AdaDeclarationSteps::choice(ExpNode *expression) {
  ExpNode *c = nullptr;
  expChoiceSimExpr(expression, &c);
  // The error is dropped, so a null result is the only sign of a failed choice.
  expErrClear();
  return c;
}

ExpNode *AdaDeclarationSteps::choiceRange(const char *low, const char *high) {
  ExpNode *c = nullptr;
  expChoiceSimExprSimExpr(literal(low), literal(high), &c);
  expErrClear();
  return c;
}

ExpNode *AdaDeclarationSteps::others() {
  ExpNode *c = nullptr;
  expChoiceOthers(&c);
  return c;
}

LsList *AdaDeclarationSteps::choices(const std::vector<ExpNode *> &choices) {
  LsList *list = nullptr;
  expChoiceListCreate(&list);
  // Failed choices are null and are left out, so the list may be shorter than the vector.
  for (ExpNode *c : choices)
    if (c) lsAdd(list, LS_LAST, c);
  return list;
}

ExpNode *AdaDeclarationSteps::selected(const char *prefix, const char *selector) {
  ExpNode *p = nullptr, *s = nullptr, *out = nullptr;
  exp_NameSimN(scope, ASYMHandle{}, 9, 4, prefix, &p);
  expSelectorSimN(selector, 9, 8, &s);
  // When the selection fails, the error is cleared and the result is the null set above.
  if (expNameSelectedCmpon(p, s, &out) != 0) expErrClear();
  return out;
}

void AdaDeclarationSteps::drop(ExpNode *expression) { rslvFreeExpr(reinterpret_cast<RslvExpr *>(expression)); }
void AdaDeclarationSteps::dropName(ExpNode *name) { rslvFreeName(reinterpret_cast<RslvName *>(name)); }
