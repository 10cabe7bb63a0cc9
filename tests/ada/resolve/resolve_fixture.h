// The resolver tests' common ground: the mini Standard with a package P entered as a library
// unit, the semantic analysis's double installed, the resolver started on the model's store; the
// targets of a resolution's references; functions whose result type the symbol knows.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "ada/library/asym_internal.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"
#include "tests/ada/semantics_double.h"

inline std::vector<AcDeclEntity *> referenceTargets(RslvResolved *r) {
  std::vector<AcDeclEntity *> out;
  for (LsElement *e = r && r->references ? r->references->first : nullptr; e; e = e->next)
    out.push_back((*static_cast<AcDeclRef **>(e->datum))->target);
  return out;
}

struct ResolveFixture : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  const AdaStandard &std = m.standard();
  AdaSemanticsDouble dec{m.al};
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  ResolveFixture() { rslvInit(m.al); }
  ~ResolveFixture() override {
    rslvErrClear();
    rslvExcptnRefUse();
    rslv_Finish();
    asymLookupCacheFree();
  }
  // A value of a type, with a static kind and value.
  RslvExpr *typed(const char *text, AcDeclEntity *type, int16_t kind = 4, double value = 0.0) {
    return rslvCreateExprResolved(memString(text, "test"),
                                  rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, kind,
                                                     value),
                                  hp);
  }
  // A string literal as the actions make it: an operator symbol's name with a resolution of no type.
  RslvExpr *string(const char *text) {
    return rslvCreateExprName(rslvCreateNameOpSymbol(nullptr, memString(text, "test"), hp, 1, 1));
  }
  RslvAggr *positional(std::initializer_list<RslvExpr *> values) {
    LsList *list = rslvCmponAscListNew();
    for (RslvExpr *v : values) lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, v));
    return rslvCreateAggr(nullptr, list);
  }
  // A function of P, with one parameter X of paramType when given.
  ASYMHandle function(const char *name, AcDeclEntity *result, AcDeclEntity *paramType = nullptr) {
    AcDeclEntity *d = m.functionSpec(p, name, result);
    AcDeclEntity *param = paramType ? m.param(d, "X", paramType) : nullptr;
    ASYMHandle h = s.scope(hp, d, ASYM_FUNCTION);
    if (param) s.param(h, param);
    // The symbol layer does not yet take a function's result type from the model.
    if (AsymSymBody *body = asym_Body(h.symbol); body && !body->resultType) body->resultType = result;
    s.leave(h);
    return h;
  }
};
