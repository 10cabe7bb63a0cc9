// A package P on the bench's mini Standard for the tests of calls, indexed components and
// attributes, and the actions that build names and expressions as the parser calls them.
//
//   package P is
//      type Vec is array (Integer) of Integer;     Arr_X : Vec;   X, A, B : Integer;
//      type Matrix is array (Integer, Integer) of Integer;   M2 : Matrix;
//      type T is range 1 .. 10;                    type Color is (Red, Green, Blue);  V : Color;
//      type Flags is array (Integer) of Boolean;
//      function F (I : Integer) return Integer;    function F return Flags;
//      function H (B : Boolean) return Integer;    function G return Vec;
//      procedure P1;  procedure Q (I : Integer);  procedure Q (B : Boolean);
//      type Shape is tagged record ... end record; procedure Draw (S : Shape);   C : Shape'Class;
//      package Inner is procedure Draw (S : Shape'Class); end Inner;
//      type PT is private;   type Inc;   S : String;
//      type Action is access procedure (I : Integer);
//      function Get_Action (I : Integer) return Action;
//      task type TT is entry E (1 .. 10) (X : Integer); entry E2 (X : Integer); end TT;
//   end P;
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ada/library/ac_type_decls.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

struct CallsFixture : testing::Test, AdaPackageP {
  AcDeclEntity *vec = m.arrayType(p, "Vec", {std.integer}, std.integer, nullptr, {2, 9});
  AcDeclEntity *arrX = m.object(p, "Arr_X", vec, {3, 4});
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.integer, nullptr, {3, 30});
  AcDeclEntity *t = m.integerType(p, "T", "range 1 .. 10", {4, 9});
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green", "Blue"}, {5, 9});
  AcDeclEntity *fInteger = m.functionSpec(p, "F", std.integer, {6, 13});
  AcDeclEntity *flags = m.arrayType(p, "Flags", {std.integer}, std.boolean, nullptr, {2, 40});
  AcDeclEntity *fFlags = m.functionSpec(p, "F", flags, {7, 13});
  AcDeclEntity *h = m.functionSpec(p, "H", std.integer, {8, 13});
  AcDeclEntity *g = m.functionSpec(p, "G", vec, {9, 13});
  AcDeclEntity *p1 = m.procedureSpec(p, "P1", {10, 14});
  AcDeclEntity *q1 = m.procedureSpec(p, "Q", {11, 14});
  AcDeclEntity *q2 = m.procedureSpec(p, "Q", {12, 14});
  AcDeclEntity *shape = m.recordType(p, "Shape", true, false, {13, 9});
  AcDeclEntity *draw = m.procedureSpec(p, "Draw", {14, 14});
  AcDeclEntity *pt = m.privateType(p, "PT", false, false, {15, 9});
  AcDeclEntity *inc = m.incompleteType(p, "Inc", {16, 9});
  AcDeclEntity *action = m.accessProcedureType(p, "Action", {17, 9});
  AcDeclEntity *getAction = m.functionSpec(p, "Get_Action", action, {18, 13});
  AcDeclEntity *task = m.taskSpec(p, "TT", true, {19, 14});
  AcDeclEntity *family = m.entry(task, "E", {20, 13});
  AcDeclEntity *e2 = m.entry(task, "E2", {21, 13});
  AcDeclEntity *inner = m.packageSpec(p, "Inner", {22, 12});
  AcDeclEntity *innerDraw = m.procedureSpec(inner, "Draw", {23, 17});
  ASYMHandle hShape{}, hInner{}, hTask{}, hClassWide{};
  AcDeclEntity *classWide = nullptr, *c = nullptr;

  CallsFixture() {
    const AdaMiniStandard &st = a.standard;
    for (AcDeclEntity *type : {vec, flags, matrix, t, color, shape, pt, inc}) s.symbol(hp, type, ASYM_TYPE);
    s.symbol(hp, m.object(p, "M2", matrix, {3, 50}), ASYM_OBJECT);
    hShape = asymLookupCompHandle(shape);
    s.symbol(hp, arrX, ASYM_OBJECT);
    for (const char *n : {"X", "A", "B"}) s.symbol(hp, m.object(p, n, std.integer, {3, 10}), ASYM_OBJECT);
    s.symbol(hp, m.object(p, "V", color, {5, 40}), ASYM_OBJECT);
    s.symbol(hp, m.object(p, "S", std.string, {5, 50}), ASYM_OBJECT);
    m.param(fInteger, "I", std.integer);
    m.param(h, "B", std.boolean);
    m.param(q1, "I", std.integer);
    m.param(q2, "B", std.boolean);
    m.param(draw, "S", shape);
    m.param(action, "I", std.integer);
    m.param(getAction, "I", std.integer);
    s.leave(s.subprogram(hp, action, ASYM_TYPE));  // its profile
    for (AcDeclEntity *f : {fInteger, fFlags, h, g, getAction}) s.leave(s.subprogram(hp, f, ASYM_FUNCTION));
    for (AcDeclEntity *pr : {p1, q1, q2, draw}) s.leave(s.subprogram(hp, pr, ASYM_PROCEDURE));
    // Shape'Class and an object of it.
    decCreateClassType(hShape, 13, 9, nullptr);
    alClassWideType(m.al, shape, &classWide);
    hClassWide = asymLookupCompHandle(classWide);
    c = m.object(p, "C", classWide, {13, 40});
    s.symbol(hp, c, ASYM_OBJECT);
    hInner = s.scope(hp, inner, ASYM_PACKAGE_SPEC);
    m.param(innerDraw, "S", classWide);
    s.leave(s.subprogram(hInner, innerDraw, ASYM_PROCEDURE));
    // The task type's entries: a family indexed by Integer and a plain one.
    hTask = s.scope(hp, task, ASYM_TASK_TYPE);
    m.run.relate(family, AC_REL_INDEX_TYPE, std.integer);
    for (AcDeclEntity *e : {family, e2}) {
      m.param(e, "X", std.integer);
      s.leave(s.subprogram(hTask, e, ASYM_ENTRY));
    }
    s.symbol(hTask, m.object(task, "Y", std.integer, {21, 30}), ASYM_OBJECT);
    for (ASYMHandle type : {st.integer, st.boolean}) {
      asymDeclareIntegerOps(type);
      asymDeclareAddingOps(type);
      asymDeclareEqualityOps(type);
    }
  }
  ~CallsFixture() override {
    expErrClear();
    adaattErrClear();
    rslvErrClear();
    asymErrClear();
    asymLookupCacheFree();
  }

  ASYMHandle in(ASYMHandle scope) const { return asymHandleIsNull(scope) ? hp : scope; }
  // Names as the parser makes them in a scope (P's unless given); prefix: an attribute follows.
  ExpNode *name(const char *text, bool prefix = false, ASYMHandle scope = {}) {
    ExpNode *n = nullptr;
    if (prefix) expCallMatchOff();
    exp_NameSimN(in(scope), ASYMHandle{}, 30, 4, text, &n);
    if (prefix) expCallMatchOn();
    expErrClear();
    return n;
  }
  // A simple name nothing declares, with unknown-entity creation off.
  ExpNode *unresolved(const char *text) {
    const int unknown = rslv_UnknownEntities();
    expUnknownEntitiesOff();
    ExpNode *n = name(text);
    if (unknown) expUnknownEntitiesOn();
    return n;
  }
  ExpNode *primary(const char *text, ASYMHandle scope = {}) {
    ExpNode *e = nullptr;
    expPriName(name(text, false, scope), &e);
    return e;
  }
  ExpNode *literal(const char *text) {
    ExpNode *e = nullptr;
    expPriNumericLiteral(hp, text, &e);
    return e;
  }
  // A parenthesised list of expressions, each positional; range() makes low .. high.
  ExpNode *list(std::initializer_list<ExpNode *> expressions) {
    LsList *associations = lsNew();
    for (ExpNode *e : expressions) {
      ExpNode *association = e;
      if (!isRange(e)) expCmponAscChoiceExpr(nullptr, e, &association);
      lsAdd(associations, LS_LAST, association);
    }
    ExpNode *aggregate = nullptr;
    expAggrCreate(nullptr, associations, &aggregate);
    lsDestroy(associations);
    return aggregate;
  }
  ExpNode *range(ExpNode *low, ExpNode *high) {
    ExpNode *association = nullptr;
    expCmponAscSimExprSimExpr(low, high, &association);
    ranges.push_back(association);
    return association;
  }
  // prefix'designator as the parser builds it; access: the reserved word.
  int attribute(ExpNode *prefix, const char *designator, ExpNode **out, bool access = false) {
    ExpNode *d = nullptr, *node = nullptr;
    if (access)
      expAttrDsgACCESS(designator, 30, 12, &d);
    else
      expAttrDsgSimN(designator, 30, 12, &d);
    *out = nullptr;
    if (const int code = expAttr(prefix, d, &node); code != 0) return code;
    return expNameAttr(node, out);
  }
  // The pending references of a scope from the n-th on, as "kind target line:column".
  std::vector<std::string> refsFrom(const AcDeclEntity *scope, size_t n) const {
    std::vector<std::string> out;
    const std::vector<AdaPendingRef> all = a.pendingRefs(scope);
    for (size_t i = n; i < all.size(); i++)
      out.push_back(all[i].kind + " " + all[i].to + " " + std::to_string(all[i].line) + ":" +
                    std::to_string(all[i].column));
    return out;
  }
  size_t refCount(const AcDeclEntity *scope) const { return a.pendingRefs(scope).size(); }

 private:
  std::vector<ExpNode *> ranges;
  bool isRange(ExpNode *e) const {
    for (ExpNode *r : ranges)
      if (r == e) return true;
    return false;
  }
};

// A name's outcome: the code (with the error text), its kind and text, whether it is resolved,
// and its static value.
struct NameResult {
  int code;
  std::string error;
  int kind;  // 0: no name
  std::string text;
  bool resolved;
  int staticKind;
  double value;
  bool operator==(const NameResult &) const = default;
};
inline std::ostream &operator<<(std::ostream &out, const NameResult &r) {
  return out << "code " << r.code << " \"" << r.error << "\" kind " << r.kind << " \"" << r.text << "\" "
             << (r.resolved ? "resolved" : "unresolved") << " static " << r.staticKind << " " << r.value;
}
// Read and released; the error cleared.
inline NameResult taken(int code, ExpNode *node) {
  auto *n = reinterpret_cast<RslvName *>(node);
  NameResult r{code, code ? expErrText() : "", n ? n->kind : 0, n && n->text ? n->text : "", n && n->resolution,
               n && n->resolution ? n->resolution->staticKind : 0, n && n->resolution ? n->resolution->staticValue : 0};
  rslvFreeName(n);
  expErrClear();
  return r;
}
