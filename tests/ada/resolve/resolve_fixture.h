// The resolver tests' common ground: the mini Standard with a package P entered as a library
// unit, the semantic analysis's double installed, the resolver started on the model's store; the
// targets of a resolution's references; functions whose result type the symbol knows.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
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

// A formal parameter of a test subprogram; mode 2 in, 3 in out, 4 out.
struct TestFormal {
  const char *name;
  AcDeclEntity *type;
  int mode = 2;
  bool hasDefault = false;
  bool baseAttribute = false;  // written T'Base
};

// An actual parameter: named when name is given, else positional.
struct TestActual {
  const char *name;
  RslvExpr *value;
};

// An association of an aggregate: its choices (names, or "others"; none: positional) and value.
struct TestAsc {
  std::vector<const char *> choices;
  RslvExpr *value;
};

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
  RslvExpr *lit(double v) {
    return rslvCreateExprNumericLiteral(std::to_string(static_cast<int>(v)).c_str(), std.universalInteger, 3, v, hp);
  }
  // A procedure of P with its formals entered as parameters of its symbol.
  ASYMHandle procedure(const char *name, std::initializer_list<TestFormal> formals) {
    AcDeclEntity *d = m.procedureSpec(p, name);
    ASYMHandle h = s.scope(hp, d, ASYM_PROCEDURE);
    for (const TestFormal &f : formals)
      asymAddParam(h, m.param(d, f.name, f.type, f.mode), f.name, f.mode, f.type, f.hasDefault, f.baseAttribute);
    s.leave(h);
    return h;
  }
  // Actuals of a call; the formal names written at 9:4.
  RslvAggr *actuals(std::initializer_list<TestActual> list) {
    LsList *l = rslvCmponAscListNew();
    for (const TestActual &a : list) {
      LsList *choices = nullptr;
      if (a.name) {
        choices = rslvChoiceListNew();
        lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN(a.name, hp, 9, 4))));
      }
      lsAdd(l, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, a.value));
    }
    return rslvCreateAggr(nullptr, l);
  }
  // An overloaded name with the symbols as candidates, their result types from the symbols.
  RslvName *overloaded(const char *text, std::initializer_list<ASYMHandle> symbols, uint32_t line = 1,
                       int32_t column = 1) {
    LsList *candidates = lsCBNew(lsCBFree);
    for (ASYMHandle h : symbols) lsAdd(candidates, LS_LAST, rslvCreateSubprogram(h, asymSymType(h)));
    return rslvCreateNameSubprogram(text, hp, line, column, nullptr, candidates);
  }
  // An aggregate's associations; the choice names written at 3:7.
  RslvAggr *associations(std::initializer_list<TestAsc> list, RslvExpr *ancestor = nullptr) {
    LsList *l = rslvCmponAscListNew();
    for (const TestAsc &a : list) {
      LsList *choices = nullptr;
      if (!a.choices.empty()) {
        choices = rslvChoiceListNew();
        for (const char *c : a.choices)
          lsAdd(choices, LS_LAST,
                std::string(c) == "others"
                    ? rslvCreateChoiceOthers()
                    : rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN(c, hp, 3, 7))));
      }
      lsAdd(l, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, a.value));
    }
    return rslvCreateAggr(ancestor, l);
  }
  RslvExpr *aggr(std::initializer_list<TestAsc> list, RslvExpr *ancestor = nullptr) {
    return rslvCreateExprAggr(associations(list, ancestor), hp);
  }
  // A value naming the subtype mark sub (of Integer), and A'Range of Integer.
  RslvExpr *subtypeMark(ASYMHandle sub) {
    return rslvCreateExprResolved(memString("Index", "test"),
                                  rslvCreateResolved(std.integer, sub, rslv_NullHandle, nullptr, nullptr, 4, 0.0), hp);
  }
  RslvExpr *rangeAttribute() {
    RslvAttr *a = rslvCreateAttr(rslvCreateNameSimN("A", hp, 1, 1), rslvCreateAttrDsgRANGE("Range", 1, 3));
    return rslvCreateExprName(rslvCreateNameResolvedAttr(a, nullptr, 4, 0.0, std.integer, nullptr));
  }
  // array (1 .. 10) of component, constrained, indexed by index.
  AcDeclEntity *constrainedArray(const char *name, AcDeclEntity *index, AcDeclEntity *component) {
    AcDeclEntity *d = m.incompleteType(p, name);
    LsList *indexes = lsNew();
    lsAdd(indexes, LS_LAST, index);
    acTySpecArray(m.al, d, indexes, 0, nullptr, nullptr, "array (1 .. 10) of ...", 1, nullptr);
    lsDestroy(indexes);
    acTypedRelAdd(m.al, d, component, 0, 0);
    return d;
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
