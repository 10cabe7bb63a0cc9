// A package P of the bench's mini Standard in which type declarations are made with the grammar
// actions in the parser's order, and what the tests read back: the predefined operators entered for
// a type (as "op(left,right)" by the operands' type names), its operator mask bits, and the texts
// of names, literals, ranges and subtype indications built on the way.
//
//   TypeBench t;
//   ASYMHandle h = t.type("T");                          // type T is
//   expIntegerTyDef(h, t.rangeConstraint("1", "10"), 3, 6);
//   EXPECT_EQ(t.maskBits(h), (std::vector<int>{0, 1, 3, 4, 7, 8}));
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

struct TypeBench : AdaPackageP {
  uint32_t line = 2;

  ~TypeBench() {
    expErrClear();
    decErrClear();
    rslvErrClear();
    asymLookupCacheFree();
  }

  // type name is  (the head; the handle the parser keeps, null when it failed)
  ASYMHandle type(const char *name, int *code = nullptr, ASYMHandle in = {}) {
    ASYMHandle h{};
    const int c = expTyD(asymHandleIsNull(in) ? hp : in, 0, name, ++line, 6, &h);
    if (code) *code = c;
    return h;
  }
  ExpNode *typeMark(const char *name) {
    ExpNode *n = nullptr, *r = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 20, name, &n);
    expTyMkResolve(n, &r);
    return r;
  }
  ExpNode *value(const char *text) {  // a name or a (signed) numeric literal as an expression
    ExpNode *e = nullptr;
    if (text[0] == '-') {
      expSimExprUnaryAddOpTerm(hp, line, 24, "-", value(text + 1), &e);
      return e;
    }
    if (text[0] >= '0' && text[0] <= '9') {
      expPriNumericLiteral(hp, text, &e);
      return e;
    }
    ExpNode *n = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 24, text, &n);
    expPriName(n, &e);
    return e;
  }
  ExpNode *range(const char *low, const char *high) {
    ExpNode *r = nullptr;
    expRngSimExprSimExpr(value(low), value(high), &r);
    return r;
  }
  ExpNode *rangeConstraint(const char *low, const char *high) {
    ExpNode *r = nullptr;
    expRngCRANGERng(range(low, high), &r);
    return r;
  }
  ExpNode *discreteRange(const char *low, const char *high) {
    ExpNode *r = nullptr;
    expDscrRngRng(range(low, high), &r);
    return r;
  }
  ExpNode *discreteName(const char *name) {  // (Color): a range given by a type mark
    ExpNode *n = nullptr, *r = nullptr, *d = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 24, name, &n);
    expRngName(n, &r);
    expDscrRngRng(r, &d);
    return d;
  }
  ExpNode *indication(const char *mark, ExpNode *constraint = nullptr, int *code = nullptr) {
    ExpNode *r = nullptr;
    const int c = expSubtyIndTyMkConstrt(typeMark(mark), constraint, &r);
    if (code) *code = c;
    return r;
  }
  // An index constraint of discrete ranges, in order.
  LsList *indexConstraint(std::initializer_list<ExpNode *> ranges) {
    LsList *c = nullptr;
    expIdxCCreate(&c);
    for (ExpNode *r : ranges) expIdxCAdd(c, r);
    return c;
  }
  AcDeclEntity *object(const char *name, AcDeclEntity *of) {
    AcDeclEntity *d = m.object(p, name, of, {++line, 4});
    s.symbol(hp, d, ASYM_OBJECT);
    return d;
  }
  // A symbol of the package for a declaration the model builder made.
  ASYMHandle enter(AcDeclEntity *d, int kind = ASYM_TYPE) { return s.symbol(hp, d, kind); }

  // The predefined operators entered for the type in its enclosing scope, sorted.
  std::vector<std::string> ops(ASYMHandle type) const {
    ASYMHandle scope{};
    asymContextParent(type, &scope);
    LsList *symbols = nullptr;
    asymScopeSymbolsList(scope, &symbols);
    std::vector<std::string> found;
    for (LsElement *e = symbols ? symbols->first : nullptr; e; e = e->next) {
      const ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
      const AsymSymBody *body = h.symbol ? asym_Body(h.symbol) : nullptr;
      if (h.declaration != a.al->predefOp || !body || body->operatorType != type.declaration) continue;
      std::string text = std::string(h.symbol->name) + "(";
      LsList *params = nullptr;
      asymParamList(h, &params);
      for (LsElement *q = params ? params->first : nullptr; q; q = q->next) {
        const auto *param = static_cast<const AsymParam *>(q->datum);
        text += std::string(q == params->first ? "" : ",") + (param->type && param->type->name ? param->type->name : "?");
      }
      found.push_back(text + ")");
    }
    lsDestroy(symbols);
    std::sort(found.begin(), found.end());
    return found;
  }
  // The operator names alone, once each, sorted.
  std::vector<std::string> opNames(ASYMHandle type) const {
    std::vector<std::string> names;
    for (const std::string &op : ops(type)) names.push_back(op.substr(0, op.find('(')));
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }
  static std::vector<int> maskBits(ASYMHandle type) {
    std::vector<int> bits;
    for (int b = 0; b < 32; b++)
      if (type.declaration && (type.declaration->operatorMask & (1u << b))) bits.push_back(b);
    return bits;
  }
  // The pending error's code and text, then cleared.
  std::pair<int, std::string> error() {
    std::pair<int, std::string> e{expErrCode(), expErrText() ? expErrText() : ""};
    expErrClear();
    return e;
  }
};

inline const char *textOf(AcDeclEntity *d) { return d && d->text ? d->text : ""; }
inline bool hasFlag(AcDeclEntity *d, int bit) { return d && (d->flags & (1u << bit)); }
// The targets of a declaration's relations of a code, in order.
inline std::vector<AcDeclEntity *> related(AcDeclEntity *d, int code) {
  std::vector<AcDeclEntity *> targets;
  for (AcDeclRef *r = d && d->relations ? d->relations->first : nullptr; r; r = r->next)
    if (r->kind == code) targets.push_back(r->target);
  return targets;
}
